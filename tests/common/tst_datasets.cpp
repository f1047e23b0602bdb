/*
 * Puts the making, opening and locating of a data set through success and failure, along with the
 * one-field text files kept beside the database. A data set here is a folder holding quorvin.mdb
 * and wav_name.dat. Each test works in folders of a TestEnv that init makes anew and cleanup
 * checks and drops; it passes env->common to DataSets and then reads what was left in Db,
 * AlarmSoundFile, DataDir or PendingOpen. Messages for the user are read back through
 * env->prompts. Several tests compare the database file's bytes before and after, to show that a
 * refused opening writes nothing.
 */
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/datasets/TextFiles.h"
#include "common/sound/AlarmSound.h"
#include "faults/FaultVfs.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/SoundNote.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

// Finding, creating and opening data sets, and the small files they use.
class TestDataSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function, and around each row of a function
    // that has rows, so each row gets an environment of its own.
    void init();
    void cleanup();

    // Qt Test pairs these by name: a slot ending in _data fills the rows for the slot without that
    // ending, so both must be renamed together.
    void folderNameOf_data();
    void folderNameOf();
    void readField_data();
    void readField();
    void writeFieldRoundTrips_data();
    void writeFieldRoundTrips();
    void writeFieldRefuses_data();
    void writeFieldRefuses();

    void createDataSetContent();
    void createDataSetRefusesExistingDatabase();
    void createDataSetLeavesNothingOnFailure_data();
    void createDataSetLeavesNothingOnFailure();

    void openDataSetFailures_data();
    void openDataSetFailures();
    void openDataSetInUse();
    void openDataSetTakesOverPendingOpening_data();
    void openDataSetTakesOverPendingOpening();
    void openDataSetReadsSound();
    void openDataSetOnAFile();
    void openDataSetRefusesUnusableDatabases_data();
    void openDataSetRefusesUnusableDatabases();
    void openDataSetChecksForDamage_data();
    void openDataSetChecksForDamage();
    void openDataSetAddsMissingIndexes_data();
    void openDataSetAddsMissingIndexes();

    void locateReadsDefaultFile();

private:
    // A check that fails inside this helper marks the test as failed but returns only from the
    // helper; the calling test runs on.
    void WriteFile(const QString& path, const QByteArray& bytes);
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike to the caller.
    QByteArray ReadFile(const QString& path);
    std::unique_ptr<TestEnv> env;
};

void TestDataSets::init() {
    env = std::make_unique<TestEnv>();
    // Points into the environment made one line earlier, so it is set again for each new one.
    env->common->Forms = &env->dialogs;
}

void TestDataSets::cleanup() {
    // Has to come before the reset, which destroys the environment being checked.
    env->Check();
    env.reset();
}

void TestDataSets::WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly empties an existing file first. The file is closed, and its buffer written out,
    // when the local QFile goes at the end of the function, so callers can read the path at once.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // write returns the number of bytes taken, or -1 on failure, so a short write fails here too.
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestDataSets::ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The name is the last part of the path, whether or not a separator follows it.
void TestDataSets::folderNameOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("nested folder") << "/Data/Work/"
                                   << "Work";
    QTest::newRow("without final separator") << "/Data/Work"
                                             << "Work";
    QTest::newRow("top-level folder") << "/Work/"
                                      << "Work";
    QTest::newRow("relative name") << "Work/"
                                   << "Work";
    // Dropping the final separator would leave nothing to show here, so the root gives "/". An
    // empty path, in contrast, stays empty.
    QTest::newRow("root names itself") << "/"
                                       << "/";
    QTest::newRow("blank in name") << "/home/ann/My Diary/"
                                   << "My Diary";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDataSets::folderNameOf() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(FolderNameOf(path), name);
}

// One field is read from the first line: leading blanks go, an unquoted field ends at a comma, and
// a quoted one keeps the comma and loses its quotes.
void TestDataSets::readField_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain line") << QByteArray("/data/diary/\r\n") << "/data/diary/";
    QTest::newRow("no line end") << QByteArray("ding.wav") << "ding.wav";
    QTest::newRow("leading blanks skipped") << QByteArray("   ding.wav\r\n") << "ding.wav";
    // Without quotes "/a,b/" is read as "/a". The next row has the same text in quotes and gets it
    // back whole, which is why WriteField must quote such a value.
    QTest::newRow("comma ends the field") << QByteArray("/a,b/\r\n") << "/a";
    QTest::newRow("quoted field keeps its comma") << QByteArray("\"/a,b/\"\r\n") << "/a,b/";
    QTest::newRow("only the first line") << QByteArray("/one/\r\n/two/\r\n") << "/one/";
    QTest::newRow("empty file") << QByteArray() << "";
    // The two bytes c3 a9 are U+00E9 in UTF-8, so this row fails if the file is read in a one-byte
    // encoding.
    QTest::newRow("non-ASCII path") << QByteArray("/home/\xc3\xa9lise/\r\n") << QStringLiteral("/home/\u00e9lise/");
}

void TestDataSets::readField() {
    QFETCH(QByteArray, content);
    QFETCH(QString, field);
    const QString path = env->PathOf(QStringLiteral("field.dat"));
    WriteFile(path, content);
    QCOMPARE(TextFiles::ReadField(path), field);
}

// The written bytes are pinned as well as the value: quotes appear where ReadField would otherwise
// cut or trim the text, and a plain path goes without them.
void TestDataSets::writeFieldRoundTrips_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "/data/diary/" << QByteArray("/data/diary/\r\n");
    QTest::newRow("comma is quoted") << "/data/smith, ann/" << QByteArray("\"/data/smith, ann/\"\r\n");
    QTest::newRow("leading blank is quoted") << " /x/" << QByteArray("\" /x/\"\r\n");
}

void TestDataSets::writeFieldRoundTrips() {
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    const QString path = env->PathOf(QStringLiteral("def_dir.dat"));
    // These 45 bytes must be replaced, not just overwritten from the start: "/data/diary/" with
    // its line end takes 14, and a leftover tail would show in the comparison of the whole file.
    WriteFile(path, "old content that is longer than the new one\r\n");
    TextFiles::WriteField(path, value);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
    QCOMPARE(TextFiles::ReadField(path), value);
}

// A value ReadField could not give back is refused, and the old file stays.
void TestDataSets::writeFieldRefuses_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("line feed") << "/data/two\nlines/";
    QTest::newRow("carriage return at the end") << "/data/diary/\r";
    // The comma calls for quotes, as the round-trip rows show, yet the value already holds quote
    // marks of its own.
    QTest::newRow("comma and quote") << "/data/\"a\", b/";
    // Put together from pieces because a QString made from a plain C string would end at the NUL.
    QTest::newRow("NUL") << QStringLiteral("/data/a") + QChar(0) + QStringLiteral("b/");
    QTest::newRow("longer than a line is read") << QString(70000, QLatin1Char('p'));
}

void TestDataSets::writeFieldRefuses() {
    QFETCH(QString, value);
    const QString path = env->PathOf(QStringLiteral("def_dir.dat"));
    WriteFile(path, "/old/\r\n");
    QVERIFY_THROWS_EXCEPTION(Error, TextFiles::WriteField(path, value));
    // Read after the throw: a WriteField that opened the file for writing before it judged the
    // value would already have emptied it.
    QCOMPARE(TextFiles::ReadField(path), QStringLiteral("/old/"));
}

void TestDataSets::createDataSetContent() {
    const QString folder = env->PathOf(QStringLiteral("new")) + QLatin1Char('/');
    // The folder is made by the test; CreateDataSet is given one that exists and is empty.
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(DataSets::CreateDataSet(*env->common, folder));

    QFile wav(folder + QStringLiteral("wav_name.dat"));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    QCOMPARE(wav.readAll(), QByteArray("ding.wav\r\n"));

    // Closed again: an exclusive open succeeds at once.
    auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    // Collects the name column of a table in the order the rows come. The table's name is joined
    // into the SQL as it is, so pass only fixed names.
    auto names = [&](const QString& table) {
        QStringList list;
        for (Recordset rs = db->OpenRecordset(QStringLiteral("select name from ") + table, RecordsetType::Snapshot);
             !rs.AtEOF(); rs.MoveNext())
            list << rs.Text(u"name");
        return list;
    };
    // Comparing whole lists checks the count too: a second category, or none, fails as surely as a
    // wrong name.
    QCOMPARE(names(QStringLiteral("task_cat")), QStringList{QStringLiteral("Tasks")});
    QCOMPARE(names(QStringLiteral("contact_cat")), QStringList{QStringLiteral("Contacts")});
    // Being at the end right after opening means the table exists but has no rows. QVERIFY2 prints
    // the table's name, which the loop would otherwise hide.
    for (const char* table : {"day_notes", "appointments", "anniversaries", "tasks", "contacts"}) {
        Recordset rs = db->OpenRecordset(QLatin1String(table), RecordsetType::Snapshot);
        QVERIFY2(rs.AtEOF(), table);
    }
}

void TestDataSets::createDataSetRefusesExistingDatabase() {
    const QString folder = env->MakeDataSet();
    QVERIFY(!DataSets::CreateDataSet(*env->common, folder));
    // The list must hold this one text, so a second message for the same failure would fail the
    // test as well.
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("Failed to create new Quorvin data set.")});
    // The data set that was there is untouched.
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
}

void TestDataSets::createDataSetLeavesNothingOnFailure_data() {
    QTest::addColumn<FaultVfs::Fault>("fault");
    // Passed on to FailWrite: with true the disk is still full after the nth write, so clearing up
    // has to work on a full disk too.
    QTest::addColumn<bool>("andAfter");
    QTest::newRow("disk full") << FaultVfs::Fault::DiskFull << false;
    QTest::newRow("disk stays full") << FaultVfs::Fault::DiskFull << true;
    QTest::newRow("I/O error") << FaultVfs::Fault::IoError << false;
}

// The nth write of the database fails, for n = 1, 2, ... until the data set gets made.
void TestDataSets::createDataSetLeavesNothingOnFailure() {
    QFETCH(FaultVfs::Fault, fault);
    QFETCH(bool, andAfter);
    // Has no end condition of its own. If making a data set takes k writes, rounds 1 to k each hit
    // the fault, and round k+1 meets none, succeeds and breaks out.
    for (int nth = 1;; ++nth) {
        // Stops a creation that fails for some lasting reason from looping without end.
        QVERIFY2(nth < 200, "the data set was never made");
        // A folder for each round (new1/, new2/ and so on), so what one attempt might leave cannot
        // disturb the next.
        const QString folder = env->PathOf(QStringLiteral("new%1").arg(nth)) + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        // Declared outside the block because faults, which knows whether the write failed, is gone
        // when the block ends.
        bool made = false;
        bool failed = false;
        {
            // The faults last only as long as this object. The checks and openings after the block
            // must run on a disk that works again.
            FaultVfs::Scope faults;
            faults.FailWrite(nth, fault, andAfter);
            made = DataSets::CreateDataSet(*env->common, folder);
            failed = faults.Failed();
        }
        if (made) {
            // Success together with a failed write would mean that the error was swallowed and the
            // data set may lack something.
            QVERIFY2(!failed, qPrintable(QStringLiteral("write %1 failed, yet the data set was made").arg(nth)));
            QVERIFY(DataSets::OpenDataSet(*env->common, folder));
            break;
        }
        // The other way round, a refusal must come from the planted fault; if no write failed,
        // CreateDataSet gave up for another reason.
        QVERIFY(failed);
        // Taking the text here also clears it away, so the list taken after the opening below
        // holds the opening's message alone.
        QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("Failed to create new Quorvin data set.")});
        // Nothing is left behind, neither a data set nor a part of one.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList());
        // The emptied folder must not pass for a data set, and opening it must report one fatal
        // message.
        QVERIFY(!DataSets::OpenDataSet(*env->common, folder));
        const QStringList shown = env->prompts.TakeTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")), qPrintable(shown[0]));
    }
}

void TestDataSets::openDataSetFailures_data() {
    QTest::addColumn<QByteArray>("database");  // "-" for no file
    QTest::addColumn<bool>("withSound");
    QTest::addColumn<QString>("expected");  // a part of the message
    QTest::newRow("text file") << QByteArray("Dear diary,\r\n") << true << "is not a Quorvin data set";
    QTest::newRow("random bytes") << QByteArray("\x8f\x01\xfe\x22\x90\x7a\x00\x13 and more bytes of noise") << true
                                  << "is not a Quorvin data set";
    // An empty array means a file of 0 bytes. A folder without the file needs the separate mark
    // "-", and "dataset" asks for a complete data set.
    QTest::newRow("0-byte file") << QByteArray() << true << "is not a Quorvin data set";
    QTest::newRow("no database") << QByteArray("-") << true << "quorvin.mdb";
    QTest::newRow("no sound setting") << QByteArray("dataset") << false << "wav_name.dat is missing";
}

void TestDataSets::openDataSetFailures() {
    QFETCH(QByteArray, database);
    QFETCH(bool, withSound);
    QFETCH(QString, expected);
    QString folder;
    // Only this branch starts from a working data set; the others get a bare folder with at most
    // the broken database in it.
    if (database == "dataset") {
        folder = env->MakeDataSet();
    } else {
        folder = env->PathOf(QStringLiteral("broken")) + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        if (database != "-") WriteFile(folder + QStringLiteral("quorvin.mdb"), database);
    }
    // Where the sound setting is not what the row is about, it is put in place, so that the
    // database is the one thing wrong.
    if (!withSound)
        QVERIFY(QFile::remove(folder + QStringLiteral("wav_name.dat")));
    else if (!QFile::exists(folder + QStringLiteral("wav_name.dat")))
        WriteFile(folder + QStringLiteral("wav_name.dat"), "ding.wav\r\n");

    QVERIFY(!DataSets::OpenDataSet(*env->common, folder));
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")), qPrintable(shown[0]));
    // Only a part is compared, since the full message may hold the path of this run's folder.
    QVERIFY2(shown[0].contains(expected), qPrintable(shown[0]));
    // After a failure no database may be left in common, or later code would take the data set for
    // open.
    QVERIFY(!env->common->Db);
    // The file is left as it was: nothing is repaired or overwritten.
    if (database != "-" && database != "dataset") {
        QFile file(folder + QStringLiteral("quorvin.mdb"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), database);
    }
}

void TestDataSets::openDataSetInUse() {
    const QString folder = env->MakeDataSet();
    // Not used again, but it has to live until the function ends: its exclusive opening is what
    // keeps the folder in use.
    auto holder = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    QVERIFY(!DataSets::OpenDataSet(*env->common, folder));
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")) &&
                 shown[0].contains(QStringLiteral("in use by another program")),
             qPrintable(shown[0]));
}

// Three cases: the pending opening is for the wanted folder and works, is for it and fails, or is
// for another folder and has to make way.
void TestDataSets::openDataSetTakesOverPendingOpening_data() {
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<bool>("withSound");
    QTest::newRow("its folder: taken over") << true << true;
    QTest::newRow("its folder's failure reported") << true << false;
    QTest::newRow("another folder's: closed") << false << true;
}

// The opening begun on a thread before the window is built ends as an opening on the spot would.
void TestDataSets::openDataSetTakesOverPendingOpening() {
    QFETCH(bool, sameFolder);
    QFETCH(bool, withSound);
    const QString folder = env->MakeDataSet(QStringLiteral("opened"));
    const QString other = env->MakeDataSet(QStringLiteral("begun"));
    // Not the ding.wav that CreateDataSet writes, so the check of AlarmSoundFile below cannot pass
    // on the usual name.
    WriteFile(folder + QStringLiteral("wav_name.dat"), "bell.wav\r\n");
    // Must come before BeginOpening, so that the pending opening already finds the file gone.
    if (!withSound) QVERIFY(QFile::remove(folder + QStringLiteral("wav_name.dat")));
    env->common->PendingOpen = DataSets::BeginOpening(sameFolder ? folder : other, env->common->QuickCheckAtOpenBytes);
    QVERIFY(env->common->PendingOpen);

    // The sound setting alone decides the result: a pending opening of another folder must not
    // make this one fail.
    QCOMPARE(DataSets::OpenDataSet(*env->common, folder), withSound);
    // Holds in all three rows, failure included; a pending opening left behind could be taken up
    // by the next OpenDataSet.
    QVERIFY(!env->common->PendingOpen);
    const QStringList shown = env->prompts.TakeTexts();
    if (!withSound) {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")) && shown[0].contains(QStringLiteral("wav_name.dat")),
                 qPrintable(shown[0]));
        QVERIFY(!env->common->Db);
        // Closed with its error: nothing holds the folder.
        QVERIFY(Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true));
        return;
    }
    QCOMPARE(shown, QStringList());
    QVERIFY(env->common->Db);
    // Tells the two folders apart: in the third row a database is already being opened, but it is
    // the other one.
    QCOMPARE(env->common->Db->Path(), folder + QStringLiteral("quorvin.mdb"));
    QCOMPARE(env->common->AlarmSoundFile, QStringLiteral("bell.wav"));
    // The other folder's opening was closed, its lock let go.
    QVERIFY(Database::OpenDatabase(other + QStringLiteral("quorvin.mdb"), true));
    env->common->Db.reset();
}

void TestDataSets::openDataSetReadsSound() {
    const QString folder = env->MakeDataSet();
    // The setting is a one-field file like the others, so a name with a comma stands in quotes,
    // and the quotes must not reach AlarmSoundFile.
    WriteFile(folder + QStringLiteral("wav_name.dat"), "\"/sounds/bell, loud.wav\"\r\n");
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    QVERIFY(env->common->Db);
    QCOMPARE(env->common->AlarmSoundFile, QStringLiteral("/sounds/bell, loud.wav"));
}

// A file named where a folder is expected is said to be a file, not a missing folder.
void TestDataSets::openDataSetOnAFile() {
    const QString file = env->PathOf(QStringLiteral("diary.txt"));
    WriteFile(file, "not a folder");
    // Folders are passed with a final separator. The message below names the path without it, as
    // the user knows the file.
    QVERIFY(!DataSets::OpenDataSet(*env->common, file + QLatin1Char('/')));
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral("Fatal: '%1' is a file, not a data set folder.").arg(file)});
    QVERIFY(!env->common->Db);
}

void TestDataSets::openDataSetRefusesUnusableDatabases_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");  // %1 is the database's path
    // This %1 must survive until the test puts the path in. In the first row .arg binds tighter
    // than +, so it fills only the %1 and %2 of the second text, with the two schema numbers,
    // before the pieces are joined.
    const QString dataSet = QStringLiteral("Fatal: The data set's database '%1'");
    QTest::newRow("newer schema") << "newer"
                                  << dataSet + QStringLiteral(
                                                   " was made by a newer version of Quorvin (schema %1; this "
                                                   "version knows up to %2).")
                                                   .arg(Schema::Version + 1)
                                                   .arg(Schema::Version);
    QTest::newRow("unfinished") << "unfinished" << dataSet + " holds none of its tables; it was never finished.";
    QTest::newRow("a table missing") << "no contacts" << dataSet + " lacks the table 'contacts'.";
    QTest::newRow("cut short") << "cut short"
                               << "Fatal: '%1' is damaged (its last page is cut short).";
}

void TestDataSets::openDataSetRefusesUnusableDatabases() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    const QString folder = env->MakeDataSet();
    const QString path = folder + QStringLiteral("quorvin.mdb");
    if (kind == "unfinished") {
        // Removed first so that CreateDatabase starts from nothing; the result is a valid database
        // without any tables.
        QVERIFY(QFile::remove(path));
        Database::CreateDatabase(path);
    } else if (kind == "cut short") {
        // One byte is enough, since a database file is made of whole pages: ten pages of 4096
        // bytes would shrink from 40960 to 40959.
        QVERIFY(QFile::resize(path, QFileInfo(path).size() - 1));
    } else {
        // Lives only in this block, so the database is closed before its bytes are read for the
        // comparison.
        auto db = Database::OpenDatabase(path);
        db->Execute(kind == "newer" ? QStringLiteral("pragma user_version = %1").arg(Schema::Version + 1)
                                    : QStringLiteral("drop table contacts"));
        // A refused file gets no missing index either.
        db->Execute(QStringLiteral("drop index tasks_ind_order"));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // A QFile that is open cannot be opened again, and the same object is reopened after the
    // refusal.
    file.close();

    QVERIFY(!DataSets::OpenDataSet(*env->common, folder));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{expected.arg(path)});
    QVERIFY(!env->common->Db);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Shows that the opening changed neither the schema number nor the missing index nor the
    // file's length.
    QCOMPARE(file.readAll(), before);
}

void TestDataSets::openDataSetChecksForDamage_data() {
    QTest::addColumn<bool>("inBackground");  // as a large file is checked
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("loopFirst");  // the event loop runs before the write: the check is under way
    QTest::addColumn<QString>("note");    // of the last sound check: "", "before the damage", "as it is"
    QTest::newRow("at open, damaged") << false << true << false << "";
    // The note was true when written, but the bytes changed after it, so it must not spare the
    // file the check at opening.
    QTest::newRow("at open, damaged after a sound check") << false << true << false << "before the damage";
    QTest::newRow("in background, damaged, begun by the write") << true << true << false << "";
    QTest::newRow("in background, damaged, begun by the loop") << true << true << true << "";
    QTest::newRow("in background, sound") << true << false << true << "";
    // Damage no write made (the disk's own): found once the window is up.
    QTest::newRow("unchanged since its note, damaged") << false << true << true << "as it is";
    QTest::newRow("unchanged since its note, sound") << false << false << false << "as it is";
}

// A damaged index is found whether the file is checked as it opens or later, and nothing is
// written to it either way. A sound verdict leaves the note; after a fault none names the file.
void TestDataSets::openDataSetChecksForDamage() {
    QFETCH(bool, inBackground);
    QFETCH(bool, damaged);
    QFETCH(bool, loopFirst);
    QFETCH(QString, note);
    const QString folder = env->MakeDataSet();
    const QString path = folder + QStringLiteral("quorvin.mdb");
    const QString notePath = path + SoundNote::Suffix;
    {
        auto db = Database::OpenDatabase(path, true);
        // Gives the date index 28 entries to damage. The row inserted later is for 1 March,
        // outside these days.
        for (int day = 1; day <= 28; ++day)
            db->Execute("insert into day_notes (date, text) values (?, 'note')", {QDate(2024, 2, day)});
        if (!note.isEmpty()) {  // a session that found it sound
            db->QuickCheck();
            db->NoteSound();
        }
        if (damaged) {
            // SQLite's own catalogue gives the number of the page at which the index begins.
            Recordset root = db->OpenRecordset("select rootpage from sqlite_master where name = 'day_notes_ind_date'",
                                               RecordsetType::ForwardOnly);
            const qint64 page = root.Int(u"rootpage");
            Recordset size = db->OpenRecordset("pragma page_size", RecordsetType::ForwardOnly);
            const qint64 pageSize = size.Int(u"page_size");
            // Both recordsets and then the database are closed before the file is written behind
            // SQLite's back.
            root.Close();
            size.Close();
            db->Close();
            // Makes sure the row has the start it describes: a note lies there only if the session
            // above left one.
            QCOMPARE(QFile::exists(notePath), !note.isEmpty());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Pages count from 1: page 5 of 4096 bytes each starts at 4 * 4096 = 16384, and 8 more
            // skip the header of a leaf page, giving 16392.
            QVERIFY(file.seek((page - 1) * pageSize + 8));  // the index page's cell pointers
            // Sixteen bytes cover eight two-byte pointers. Each becomes 65535, far past the end of
            // a 4096-byte page, while the file keeps its length and its header.
            QCOMPARE(file.write(QByteArray(16, '\xff')), qint64(16));
        }
    }
    // Written after the damage, so the note fits the damaged bytes and the opening has no reason
    // to doubt them.
    if (note == QLatin1String("as it is")) SoundNote::Write(path);
    // Checks the set-up: a note from before the damage must no longer match, and without a note
    // nothing matches.
    QCOMPARE(SoundNote::Matches(path), note == QLatin1String("as it is"));
    // Taken after the damage, since this is the state in which the file has to stay.
    const QByteArray before = ReadFile(path);
    // With the limit at 0 even this small file is left to the background check.
    if (inBackground) env->common->QuickCheckAtOpenBytes = 0;

    const bool opened = DataSets::OpenDataSet(*env->common, folder);
    // Only the first two rows are refused here: the file is damaged, is checked at opening, and
    // has no matching note. In the others the damage comes out later.
    QCOMPARE(opened, inBackground || !damaged || note == QLatin1String("as it is"));
    if (opened) {
        if (loopFirst) QCoreApplication::processEvents();
        // A write waits for the verdict.
        QString description;
        bool refused = false;
        try {
            env->common->Db->Execute("insert into day_notes (date, text) values ('2024-03-01', 'later')");
        } catch (const Error& e) {
            refused = true;
            description = e.description();
        }
        // The write must fail exactly when the file is damaged, also in the rows where the loop
        // has not run before it.
        QCOMPARE(refused, damaged);
        if (damaged) QVERIFY2(description.contains(QStringLiteral("is damaged")), qPrintable(description));
        QCoreApplication::processEvents();  // the verdict's report, queued before the write went on
    }
    const QStringList shown = env->prompts.TakeTexts();
    if (damaged) {
        // One message in all, whether it came from the refused opening or from the later verdict;
        // the failed write adds none.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: '%1' is damaged (").arg(path)), qPrintable(shown[0]));
        QCOMPARE(ReadFile(path), before);
    } else {
        QCOMPARE(shown, QStringList());
    }
    // Closes the database before the note is looked at, as at the end of a session.
    env->common->Db.reset();
    // The next opening checks a file found damaged at once, and only that one.
    QCOMPARE(SoundNote::Matches(path), !damaged);
}

void TestDataSets::openDataSetAddsMissingIndexes_data() {
    QTest::addColumn<bool>("inBackground");
    QTest::addColumn<bool>("refused");
    QTest::newRow("checked at open") << false << false;
    QTest::newRow("checked in the background") << true << false;
    QTest::newRow("refused: no sound setting") << false << true;
}

// A data set made before the tasks' order index gets it, after its checks have passed.
void TestDataSets::openDataSetAddsMissingIndexes() {
    QFETCH(bool, inBackground);
    QFETCH(bool, refused);
    const QString folder = env->MakeDataSet();
    const QString path = folder + QStringLiteral("quorvin.mdb");
    {
        auto db = Database::OpenDatabase(path);
        // Checked before and after the drop: otherwise a HasMissingIndexes that always gave the
        // same answer could pass unnoticed.
        QVERIFY(!Schema::HasMissingIndexes(*db));
        db->Execute("drop index tasks_ind_order");
        QVERIFY(Schema::HasMissingIndexes(*db));
    }
    if (refused) QVERIFY(QFile::remove(folder + Sound::SettingFile));
    if (inBackground) env->common->QuickCheckAtOpenBytes = 0;
    const QByteArray before = ReadFile(path);

    QCOMPARE(DataSets::OpenDataSet(*env->common, folder), !refused);
    if (refused) {
        // The kind of refusal is tested elsewhere; what counts here is that the index was not
        // added to a file that was turned down.
        QCOMPARE(env->prompts.TakeTexts().size(), 1);
        QCOMPARE(ReadFile(path), before);
        return;
    }
    // In the background the index arrives some time after OpenDataSet returns. QTRY_VERIFY runs
    // the event loop until it is there or the time is up.
    if (inBackground) QTRY_VERIFY(!Schema::HasMissingIndexes(*env->common->Db));
    // For a file checked at opening there is no waiting: the index must be there as soon as
    // OpenDataSet returns.
    QVERIFY(!Schema::HasMissingIndexes(*env->common->Db));
    QCOMPARE(env->prompts.TakeTexts(), QStringList());
    env->common->Db.reset();
}

void TestDataSets::locateReadsDefaultFile() {
    // The comma in the folder's name makes the path one that has to be quoted in the default file
    // and unquoted on the way back.
    const QString folder = env->MakeDataSet(QStringLiteral("smith, ann"));
    env->common->DataDir = folder;
    DataSets::WriteDefaultDataSet(*env->common);
    // Cleared so that LocateDataSet has to find the folder again and cannot pass on the value set
    // above.
    env->common->DataDir.clear();
    QVERIFY(DataSets::LocateDataSet(*env->common));
    QCOMPARE(env->common->DataDir, folder);
}

QUORVIN_TEST_MAIN(TestDataSets)
#include "tst_datasets.moc"
