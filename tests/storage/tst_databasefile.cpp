// The database file as the system sees it: its lock held against a second process even after
// the file was renamed, a file replaced under an open database, the read-only open, the copy.
#include "StorageFixture.h"
#include "storage/PrivateFiles.h"
#include "storage/SoundNote.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void AddDayNote(Database& db, const QString& text) {
    db.Execute(QStringLiteral("insert into day_notes (date, text) values (?, ?)"), {QDate(2026, 3, 1), text});
}

int CountOf(Database& db, const QString& text) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select count(*) as n from day_notes where text = ?"),
                                    RecordsetType::ForwardOnly, {text});
    return rs.Field(u"n").toInt();
}

}  // namespace

class TstDatabaseFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdPrivate_data();
    void createdPrivate();
    void secondProcessRefusedAfterRename();
    void lockFileLinkRefused();
    void replacedFileRefusesWrites_data();
    void replacedFileRefusesWrites();
    void soundNoteGoesStale_data();
    void soundNoteGoesStale();
    void readOnlyWritesNothing();
    void copyBetweenWritesHoldsTheLastState();
    void copyGivenUpWhenItsDatabaseCloses();
};

void TstDatabaseFile::createdPrivate_data() {
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 000") << 0;
}

// The database and its journal are 0600 whatever the umask.
void TstDatabaseFile::createdPrivate() {
    QFETCH(int, mask);
    const mode_t old = ::umask(mode_t(mask));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quorvin.mdb"));
    Database::CreateDatabase(path);
    auto db = Database::OpenDatabase(path, true);
    Schema::Create(*db);
    {
        Transaction transaction(*db);
        AddDayNote(*db, QStringLiteral("journalled"));
        struct stat journal {};
        QCOMPARE(::stat(QFile::encodeName(path + "-journal").constData(), &journal), 0);
        QCOMPARE(int(journal.st_mode & 0777), 0600);
        transaction.Commit();
    }
    ::umask(old);
    for (const QString& file : {path, dir.filePath(Database::LockFileName)}) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }
}

// The folder's lock is held by the first process: a second is refused even when another
// database file now stands at the name, and the first still writes into its own.
void TstDatabaseFile::secondProcessRefusedAfterRename() {
    const QString holder = HolderProgram();
    QVERIFY2(!holder.isEmpty(), "hold_dataset not found beside the test");
    FreshDataSet ds;
    ds.db->Close();
    QProcess process;
    process.start(holder, {ds.path});
    QVERIFY(process.waitForStarted());
    QByteArray line;
    QVERIFY(ReadLine(process, &line));
    QCOMPARE(line, QByteArray("ready"));

    const QString moved = ds.dir.filePath(QStringLiteral("moved.mdb"));
    QVERIFY(QFile::rename(ds.path, moved));
    QVERIFY(QFile::copy(moved, ds.path));
    const QByteArray copy = Digest(ds.path);
    QString description;
    QCOMPARE(ErrorNumber([&] { Database::OpenDatabase(ds.path, true); }, &description), int(Error::InUse));
    QCOMPARE(description, "'" + ds.path + "' is in use by another program.");

    // The holder writes no more: its file is no longer the one at its name.
    process.write("add\n");
    QVERIFY(ReadLine(process, &line));
    QVERIFY2(line.startsWith("failed:") && line.contains("renamed or replaced"), line.constData());
    process.write("quit\n");
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(Digest(ds.path), copy);

    auto db = Database::OpenDatabase(ds.path, true);  // free once the holder has gone
    QCOMPARE(CountOf(*db, QStringLiteral("held")), 0);
}

void TstDatabaseFile::lockFileLinkRefused() {
    FreshDataSet ds;
    ds.db->Close();
    const QString target = ds.dir.filePath(QStringLiteral("target"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    QVERIFY(QFile::link(target, ds.dir.filePath(Database::LockFileName)));
    QString description;
    QCOMPARE(ErrorNumber([&] { Database::OpenDatabase(ds.path, true); }, &description), int(Error::PathAccess));
    QVERIFY2(description.contains(Database::LockFileName) && description.contains(QLatin1String("link")),
             qPrintable(description));
    QCOMPARE(Digest(target), QCryptographicHash::hash("keep", QCryptographicHash::Sha256));
}

void TstDatabaseFile::replacedFileRefusesWrites_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("renamed away") << "renamed";
    QTest::newRow("removed") << "removed";
    QTest::newRow("replaced by another file") << "replaced";
}

void TstDatabaseFile::soundNoteGoesStale_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("nothing") << "";
    QTest::newRow("written by another connection") << "written";
    QTest::newRow("written, its times set back") << "times set back";
    QTest::newRow("replaced by a copy with its times") << "copied";
}

// A sound check's note names the file only until anything writes it or takes its place, even
// where the file's times were set back.
void TstDatabaseFile::soundNoteGoesStale() {
    QFETCH(QString, how);
    FreshDataSet ds;
    ds.db->Close();
    {
        auto db = Database::OpenDatabase(ds.path, true);
        QVERIFY(!db->UnchangedSinceSoundCheck());
        db->NoteSound();
        QVERIFY(!db->UnchangedSinceSoundCheck());  // no check yet
        db->QuickCheck();
        db->NoteSound();
        QVERIFY(db->UnchangedSinceSoundCheck());
        AddDayNote(*db, QStringLiteral("later"));
        QVERIFY(!db->UnchangedSinceSoundCheck());
    }
    QVERIFY(SoundNote::Matches(ds.path));  // renewed as the use ended
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(ds.path).constData(), &before), 0);
    if (how == QLatin1String("written") || how == QLatin1String("times set back")) {
        auto db = Database::OpenDatabase(ds.path);
        AddDayNote(*db, QStringLiteral("elsewhere"));
    } else if (how == QLatin1String("copied")) {
        const QString copy = ds.path + QStringLiteral(".copy");
        QVERIFY(QFile::copy(ds.path, copy));
        QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(ds.path).constData()), 0);
    }
    if (how == QLatin1String("times set back") || how == QLatin1String("copied")) {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(ds.path).constData(), times, 0), 0);
    }
    QCOMPARE(SoundNote::Matches(ds.path), how.isEmpty());
}

// Nothing is written once the file at the name is not the one opened, in a transaction or not;
// what was committed before stays in the file that was open.
void TstDatabaseFile::replacedFileRefusesWrites() {
    QFETCH(QString, how);
    FreshDataSet ds;
    ds.db->Close();
    auto db = Database::OpenDatabase(ds.path, true);
    AddDayNote(*db, QStringLiteral("before"));
    const QString moved = ds.dir.filePath(QStringLiteral("moved.mdb"));
    QVERIFY(QFile::rename(ds.path, moved));
    if (how == QLatin1String("removed")) QVERIFY(QFile::remove(moved));
    if (how == QLatin1String("replaced")) QVERIFY(QFile::copy(moved, ds.path));
    const QByteArray replacement = Digest(ds.path);

    QString description;
    QCOMPARE(ErrorNumber([&] { AddDayNote(*db, QStringLiteral("after")); }, &description), int(Error::DatabaseFailure));
    QVERIFY2(description.contains(QLatin1String("removed, renamed or replaced")), qPrintable(description));
    QCOMPARE(ErrorNumber([&] { Transaction transaction(*db); }), int(Error::DatabaseFailure));
    QCOMPARE(ErrorNumber([&] {
                 Recordset rs = db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
                 rs.AddNew();
                 rs.SetField(u"date", QDate(2026, 3, 2));
                 rs.SetField(u"text", QStringLiteral("after"));
                 rs.Update();
             }),
             int(Error::DatabaseFailure));
    QCOMPARE(CountOf(*db, QStringLiteral("before")), 1);  // reads go on
    db->Close();
    QVERIFY(!QFile::exists(ds.path + "-journal"));
    QCOMPARE(Digest(ds.path), replacement);
    if (how != QLatin1String("removed")) {
        auto old = Database::OpenDatabase(moved);
        QCOMPARE(CountOf(*old, QStringLiteral("before")), 1);
        QCOMPARE(CountOf(*old, QStringLiteral("after")), 0);
    }
}

// Read-only: every write is refused and the file is not touched, even by root.
void TstDatabaseFile::readOnlyWritesNothing() {
    FreshDataSet ds;
    AddDayNote(*ds.db, QStringLiteral("kept"));
    ds.db->Close();
    const QByteArray before = Digest(ds.path);
    const QDateTime modified = QFileInfo(ds.path).lastModified();
    {
        auto db = Database::OpenReadOnly(ds.path);
        QVERIFY(db->IsReadOnly());
        Schema::Verify(*db);
        QCOMPARE(CountOf(*db, QStringLiteral("kept")), 1);
        QCOMPARE(ErrorNumber([&] { AddDayNote(*db, QStringLiteral("no")); }), int(Error::PathAccess));
        Transaction reading(*db);  // one snapshot; a write inside is refused all the same
        QCOMPARE(ErrorNumber([&] { AddDayNote(*db, QStringLiteral("no")); }), int(Error::PathAccess));
        reading.Commit();
        QVERIFY(db->IntegrityCheck().isEmpty());
    }
    QCOMPARE(Digest(ds.path), before);
    QCOMPARE(QFileInfo(ds.path).lastModified(), modified);
    QVERIFY(!QFile::exists(ds.dir.filePath(Database::LockFileName)));
}

// Writes between the copy's steps reach the copy: done, it holds the state of that moment,
// whole, and is 0600.
void TstDatabaseFile::copyBetweenWritesHoldsTheLastState() {
    FreshDataSet ds;
    {
        Transaction transaction(*ds.db);
        for (int i = 0; i < 3000; ++i) AddDayNote(*ds.db, QStringLiteral("row %1 ").arg(i).repeated(8));
        transaction.Commit();
    }
    const QString copyPath = ds.dir.filePath(QStringLiteral("copy.mdb"));
    DatabaseCopy copy(*ds.db, copyPath);
    int steps = 0;
    int written = 0;
    while (!copy.Step(4)) {
        AddDayNote(*ds.db, QStringLiteral("during"));
        ++written;
        ++steps;
    }
    QVERIFY2(steps > 5, "the copy took too few steps to show anything");
    auto copied = Database::OpenReadOnly(copyPath);
    QVERIFY(copied->IntegrityCheck().isEmpty());
    QCOMPARE(CountOf(*copied, QStringLiteral("during")), written);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(copyPath).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void TstDatabaseFile::copyGivenUpWhenItsDatabaseCloses() {
    FreshDataSet ds;
    const QString copyPath = ds.dir.filePath(QStringLiteral("copy.mdb"));
    DatabaseCopy copy(*ds.db, copyPath);
    ds.db->Close();
    QCOMPARE(ErrorNumber([&] { copy.Step(-1); }), int(Error::DatabaseFailure));
    QVERIFY(!QFile::exists(copyPath));
}

QTEST_GUILESS_MAIN(TstDatabaseFile)
#include "tst_databasefile.moc"
