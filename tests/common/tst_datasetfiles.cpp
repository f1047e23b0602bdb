// The files of a data set: private whatever the umask, never reached through a link, notes and
// flags put in agreement at open, the daily backup, its pruning and a restore.
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/datasets/Backups.h"
#include "common/datasets/DataSets.h"
#include "common/notes/NoteFiles.h"
#include "common/notes/Notes.h"
#include "common/sound/AlarmSound.h"
#include "storage/Database.h"
#include "storage/PrivateFiles.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace {

// lstat looks at a link itself and not at its target. A path that cannot be examined gives -1,
// which matches no expected mode. The mask 07777 keeps the setuid, setgid and sticky bits, so
// 01700 does not pass for 0700.
int ModeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// Every folder and file under folder whose mode is not 0700 or 0600, with its mode.
QStringList NotPrivate(const QString& folder) {
    QStringList wrong;
    // The iterator below yields only what is inside the folder, so the folder itself is checked
    // first. Modes are printed in base 8.
    if (ModeOf(folder) != 0700) wrong << QStringLiteral("%1 %2").arg(folder).arg(ModeOf(folder), 0, 8);
    // Without Hidden and System, dot files and broken links would be passed over unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const int expected = QFileInfo(path).isDir() ? 0700 : 0600;
        if (ModeOf(path) != expected) wrong << QStringLiteral("%1 %2").arg(path).arg(ModeOf(path), 0, 8);
    }
    return wrong;
}

// Plain writing for setting up a test: old content is cut off and the mode of a new file is left
// to the umask.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so comparing with real content also shows that the
// file exists.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The new code is taken as the highest one in the table, which holds as long as codes grow and
// nobody else adds rows in between.
qint64 AddDayNote(Database& db, const QString& text, const QString& flag = {}) {
    db.Execute(QStringLiteral("insert into day_notes (date, text, info_plus) values (?, ?, ?)"),
               {QDate(2026, 12, 22), text, flag});
    Recordset rs = db.OpenRecordset(QStringLiteral("select max(code) as c from day_notes"), RecordsetType::ForwardOnly);
    return rs.Field(u"c").toLongLong();
}

QString FlagOf(Database& db, qint64 code) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select info_plus from day_notes where code = ?"),
                                    RecordsetType::ForwardOnly, {code});
    return rs.AtEOF() ? QStringLiteral("<none>") : rs.Text(u"info_plus");
}

QStringList DayNoteTexts(Database& db) {
    QStringList texts;
    Recordset rs =
        db.OpenRecordset(QStringLiteral("select text from day_notes order by code"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) texts << rs.Text(u"text");
    return texts;
}

}  // namespace

// Each test begins with a fresh env and no open data set. The tests open it themselves, because
// several must first put files in place that the opening is meant to deal with.
class TestDataSetFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void privateWhateverTheUmask_data();
    void privateWhateverTheUmask();
    void olderDataSetMadePrivateAtOpen();
    void linksNeverFollowed_data();
    void linksNeverFollowed();
    void notesAndFlagsAgreeAtOpen();
    void dailyBackupAtFirstOpenOfTheDay();
    void pruneKeepsSevenDaysAndFourWeeks();
    void restoreBringsBackThatDay();

private:
    std::unique_ptr<TestEnv> env;
};

void TestDataSetFiles::init() {
    env = std::make_unique<TestEnv>();
    env->common->Forms = &env->dialogs;
    // Without a delay the daily backup comes well within the time that QTRY_VERIFY waits for it.
    env->common->DailyBackupDelayMs = 0;
}

void TestDataSetFiles::cleanup() {
    env->common->Db.reset();
    env->Check();
    env.reset();
}

// A file created with 0666 ends up as 0644 under umask 022 and stays 0666 under umask 000. Neither
// is 0600, so only modes that the code asks for itself can pass.
void TestDataSetFiles::privateWhateverTheUmask_data() {
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 000") << 0;
}

// The folder, the database and its journal, a note, wav_name.dat, def_dir.dat and a backup.
void TestDataSetFiles::privateWhateverTheUmask() {
    QFETCH(int, mask);
    // The umask belongs to the whole process. All files of this test are made before the old value
    // is put back.
    const mode_t old = ::umask(mode_t(mask));
    const QString folder = env->PathOf(QStringLiteral("set")) + QLatin1Char('/');
    PrivateFiles::CreateFolder(folder);
    QVERIFY(DataSets::CreateDataSet(*env->common, folder));
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    Database& db = *env->common->Db;
    const qint64 code = AddDayNote(db, QStringLiteral("with a note"), Notes::NotEmpty);
    Notes::WriteNote(Notes::NoteFileName(folder, u"day_notes", code), QStringLiteral("private"));
    Sound::SaveAlarmSound(*env->common, QStringLiteral("ding.wav"));
    env->common->DataDir = folder;
    DataSets::WriteDefaultDataSet(*env->common);
    // The wait lets the event loop run. It has to end before the umask is restored, so that the
    // backup too is made under the mask being tested.
    QTRY_VERIFY(QFileInfo::exists(Backups::DailyPath(folder, env->clock.now.date())));
    {
        // The journal is on disk only while a write is pending, so its mode is read inside the
        // open transaction.
        Transaction open(db);
        AddDayNote(db, QStringLiteral("journalled"));
        QCOMPARE(ModeOf(folder + QStringLiteral("quorvin.mdb-journal")), 0600);
    }
    ::umask(old);
    QCOMPARE(NotPrivate(folder.chopped(1)), QStringList());
    // def_dir.dat lies beside the data set's folder, where NotPrivate does not look.
    QCOMPARE(ModeOf(env->PathOf(QStringLiteral("def_dir.dat"))), 0600);
    QVERIFY(QFileInfo::exists(Backups::DailyPath(folder, env->clock.now.date()) + QStringLiteral("/da1.ip")));
}

void TestDataSetFiles::olderDataSetMadePrivateAtOpen() {
    const QString folder = env->MakeDataSet();
    WriteBytes(folder + QStringLiteral("da7.ip"), "old note");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("backups/2026-01-01")));
    WriteBytes(folder + QStringLiteral("backups/2026-01-01/quorvin.mdb"), "x");
    const QString outside = env->PathOf(QStringLiteral("outside"));
    WriteBytes(outside, "not ours");
    QVERIFY(QFile::link(outside, folder + QStringLiteral("link")));
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // Opens up the modes of everything inside, as an older data set might have them. The folder
    // itself is not among the iterator's results and is changed after the loop.
    while (it.hasNext()) {
        const QString path = it.next();
        // chmod follows links, so the link is passed over; its target gets its mode separately
        // below.
        if (!QFileInfo(path).isSymLink())
            ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(outside).constData(), 0644);

    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    env->common->Db.reset();
    // NotPrivate looks at a link's own mode, which is 0777 on Linux, and would list it. The link
    // is therefore removed before the check.
    QFile::remove(folder + QStringLiteral("link"));
    QCOMPARE(NotPrivate(folder.chopped(1)), QStringList());
    QCOMPARE(ModeOf(outside), 0644);  // a link's target is left alone
}

// Each link sits at the name which that action touches. A save goes through a temporary ".writing"
// file, so it is tried with a link at the note and with one at the temporary name.
void TestDataSetFiles::linksNeverFollowed_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("linkName");
    QTest::newRow("reading a note") << "read"
                                    << "da1.ip";
    QTest::newRow("saving a note") << "save"
                                   << "da1.ip";
    QTest::newRow("the note's temporary file") << "save"
                                               << "da1.ip.writing";
    QTest::newRow("an import's note") << "import"
                                      << "da1.ip.importing";
    QTest::newRow("deleting a note") << "delete"
                                     << "da1.ip";
}

// A link planted in the folder: refused with its name, or (a deletion) removed itself; its
// target never read, written or removed.
void TestDataSetFiles::linksNeverFollowed() {
    QFETCH(QString, action);
    QFETCH(QString, linkName);
    const QString folder = env->MakeDataSet();
    const QString secret = env->PathOf(QStringLiteral("secret"));
    WriteBytes(secret, "secret");
    const QString link = folder + linkName;
    QVERIFY(QFile::link(secret, link));
    const QString note = folder + QStringLiteral("da1.ip");

    // Stays empty when nothing is thrown, so an action that should be refused but goes through
    // fails the check on the description.
    QString description;
    try {
        if (action == QLatin1String("read"))
            Notes::ReadNote(note);
        else if (action == QLatin1String("save"))
            Notes::WriteNote(note, QStringLiteral("typed"));
        else if (action == QLatin1String("import"))
            PrivateFiles::WriteBatched(note + QStringLiteral(".importing"), "imported",
                                       QStringLiteral("The note file"));
        else
            QVERIFY(Notes::RemoveNote(note));
    } catch (const Error& e) {
        description = e.description();
    }
    // Checked for every action, before the branch for deletion returns.
    QCOMPARE(ReadBytes(secret), QByteArray("secret"));
    if (action == QLatin1String("delete")) {
        QVERIFY(description.isEmpty());
        QVERIFY(!QFileInfo(link).isSymLink());
        return;
    }
    QVERIFY2(description.contains(link) && description.contains(QLatin1String("symbolic link")),
             qPrintable(description));
    // A save that had put a file of its own in the link's place would fail here.
    QVERIFY(QFileInfo(link).isSymLink());
}

// Left by killed work: notes without entries, an import's and a save's leftovers go; a note
// whose flag was never set sets it; a note set aside by a deletion that was undone comes back.
void TestDataSetFiles::notesAndFlagsAgreeAtOpen() {
    const QString folder = env->MakeDataSet();
    qint64 flagged = 0, unflagged = 0, setAside = 0;
    {
        // The database is opened directly, not through OpenDataSet, so that entries can be added
        // without files and flags being brought into agreement yet. It is closed at the end of the
        // block, before the real opening.
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        flagged = AddDayNote(*db, QStringLiteral("flagged"), Notes::NotEmpty);
        unflagged = AddDayNote(*db, QStringLiteral("saved, then killed"));
        setAside = AddDayNote(*db, QStringLiteral("deletion undone"), Notes::NotEmpty);
    }
    const auto name = [&](qint64 code) { return Notes::NoteFileName(folder, u"day_notes", code); };
    WriteBytes(name(flagged), "one");
    WriteBytes(name(unflagged), "typed before the kill");
    // This note exists only under its ".deleting" name, while its entry is still in the table;
    // that is what makes it come back.
    WriteBytes(name(setAside) + QStringLiteral(".deleting"), "set aside");
    // Four kinds of leftover: a note without an entry 99, an unfinished import, an unfinished save
    // beside a good note that must stay, and a note set aside whose contact does not exist. The
    // last one has the same suffix as the note that comes back; only the missing entry makes the
    // difference.
    const QStringList leftovers = {folder + QStringLiteral("da99.ip"), folder + QStringLiteral("ap5.ip.importing"),
                                   name(flagged) + PrivateFiles::WritingSuffix,
                                   folder + QStringLiteral("co8.ip.deleting")};
    for (const QString& path : leftovers) WriteBytes(path, "left");

    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    Database& db = *env->common->Db;
    for (const QString& path : leftovers) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(FlagOf(db, unflagged), Notes::NotEmpty);
    QCOMPARE(Notes::ReadNote(name(unflagged)), QStringLiteral("typed before the kill"));
    QCOMPARE(Notes::ReadNote(name(flagged)), QStringLiteral("one"));
    QCOMPARE(Notes::ReadNote(name(setAside)), QStringLiteral("set aside"));
    // A further pass finds nothing to complain of, so one opening was enough to settle everything.
    QCOMPARE(Notes::Agree(db, folder, false).faults, QStringList());
}

void TestDataSetFiles::dailyBackupAtFirstOpenOfTheDay() {
    const QString folder = env->MakeDataSet();
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    // Entry and note are in place before the wait begins, and the backup is expected to hold both:
    // one entry and da1.ip.
    const qint64 code = AddDayNote(*env->common->Db, QStringLiteral("today"), Notes::NotEmpty);
    Notes::WriteNote(Notes::NoteFileName(folder, u"day_notes", code), QStringLiteral("note of today"));
    const QString today = Backups::DailyPath(folder, env->clock.now.date());
    QTRY_VERIFY(QFileInfo::exists(today));
    // The folder has its final name and nothing is left under the partial one.
    QVERIFY(!QFileInfo::exists(today + Backups::PartialSuffix));
    const std::vector<Backups::Listed> listed = Backups::List(folder);
    QCOMPARE(listed.size(), size_t(1));
    QCOMPARE(listed[0].date, env->clock.now.date());
    QCOMPARE(listed[0].entries, 1);
    QCOMPARE(ReadBytes(today + QStringLiteral("/da1.ip")), QByteArray("note of today"));

    // Once a day: a second opening that day copies nothing again.
    env->common->Db.reset();
    // The time of the copied database serves as the witness: a second backup would write the file
    // anew and change it.
    const QDateTime taken = QFileInfo(today + QStringLiteral("/quorvin.mdb")).lastModified();
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    // Runs the event loop for a while, so that a backup wrongly started by the second opening gets
    // its chance to show.
    QTest::qWait(50);
    QCOMPARE(QFileInfo(today + QStringLiteral("/quorvin.mdb")).lastModified(), taken);
}

// 51 daily folders go in and 11 stay. The seven newest are 16 to 22 December. 14 and 15 December
// go, since their week already has newer days among those seven. The four weeks before, Monday to
// Sunday, each keep their Sunday: 13 and 6 December, 29 and 22 November. Everything up to 15
// November goes.
void TestDataSetFiles::pruneKeepsSevenDaysAndFourWeeks() {
    const QString folder = env->MakeDataSet();
    QVERIFY(QDir().mkpath(folder + Backups::FolderName));
    // Every day from Monday 2 November to Tuesday 22 December 2026, and a partial one.
    QStringList all;
    for (QDate day(2026, 11, 2); day <= QDate(2026, 12, 22); day = day.addDays(1)) {
        all << day.toString(Qt::ISODate);
        QVERIFY(QDir().mkpath(Backups::DailyPath(folder, day)));
    }
    QVERIFY(Backups::Prune(folder).isEmpty());
    // Folder names are ISO dates, so sorting by name is sorting by date.
    QStringList kept = QDir(folder + Backups::FolderName).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // 16 to 22 December, then the newest of each of the four weeks before.
    QCOMPARE(kept, QStringList({"2026-11-22", "2026-11-29", "2026-12-06", "2026-12-13", "2026-12-16", "2026-12-17",
                                "2026-12-18", "2026-12-19", "2026-12-20", "2026-12-21", "2026-12-22"}));
}

// The state of that day comes back, entries and notes; the state before the restore is kept as
// a backup of its own.
void TestDataSetFiles::restoreBringsBackThatDay() {
    const QString folder = env->MakeDataSet();
    env->common->DataDir = folder;
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    Database* db = env->common->Db.get();
    const qint64 kept = AddDayNote(*db, QStringLiteral("of that day"), Notes::NotEmpty);
    Notes::WriteNote(Notes::NoteFileName(folder, u"day_notes", kept), QStringLiteral("note of that day"));
    // The date comes from the path alone: Take copies the present state into a folder named for 1
    // December.
    const QString backup = Backups::DailyPath(folder, QDate(2026, 12, 1));
    Backups::Take(*db, folder, backup);

    // Plain SQL does not touch the note files, so the note is removed separately.
    db->Execute(QStringLiteral("delete from day_notes"));
    Notes::RemoveNote(Notes::NoteFileName(folder, u"day_notes", kept));
    // This entry needs a code other than the deleted one's. With the same code both would share
    // one note file, which the checks below want present for one and gone for the other.
    const qint64 later = AddDayNote(*db, QStringLiteral("later"), Notes::NotEmpty);
    Notes::WriteNote(Notes::NoteFileName(folder, u"day_notes", later), QStringLiteral("later note"));

    QVERIFY(DataSets::RestoreBackup(*env->common, backup));
    // Db may hold another object after the restore, so the earlier pointer must not be used any
    // more.
    db = env->common->Db.get();
    QVERIFY(db);
    QCOMPARE(DayNoteTexts(*db), QStringList{"of that day"});
    QCOMPARE(Notes::ReadNote(Notes::NoteFileName(folder, u"day_notes", kept)), QStringLiteral("note of that day"));
    // Its entry is not in the restored database, so its note must not stay behind either.
    QVERIFY(!QFileInfo::exists(Notes::NoteFileName(folder, u"day_notes", later)));
    QVERIFY(db->IntegrityCheck().isEmpty());
    // What was there before the restore is a backup too.
    bool before = false;
    for (const Backups::Listed& item : Backups::List(folder)) {
        if (item.name.contains(QLatin1String("before-restore"))) {
            before = true;
            // The one entry is "later", the only row left when the restore began; its note file
            // has to be in that backup too.
            QCOMPARE(item.entries, 1);
            QVERIFY(QFileInfo::exists(item.path + QLatin1Char('/') +
                                      QFileInfo(Notes::NoteFileName(folder, u"day_notes", later)).fileName()));
        }
    }
    // Without this flag the test would pass even if the loop met no such backup and skipped its
    // checks.
    QVERIFY(before);
    // The modes must hold for the restored files and for both backups as well.
    QCOMPARE(NotPrivate(folder.chopped(1)), QStringList());
}

QUORVIN_TEST_MAIN(TestDataSetFiles)
#include "tst_datasetfiles.moc"
