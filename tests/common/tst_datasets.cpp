#include "common/ModCommon.h"
#include "common/datasets/TextFiles.h"
#include "storage/Database.h"
#include "base/Error.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

// Finding, creating and opening data sets, and the small files they use.
class TestDataSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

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

    void openDataSetFailures_data();
    void openDataSetFailures();
    void openDataSetInUse();
    void openDataSetReadsSound();
    void openDataSetOnAFile();

    void locateReadsDefaultFile();

private:
    void WriteFile(const QString& path, const QByteArray& bytes);
    std::unique_ptr<TestEnv> env;
};

void TestDataSets::init() {
    env = std::make_unique<TestEnv>();
    env->common->Forms = &env->dialogs;
}

void TestDataSets::cleanup() {
    env->Check();
    env.reset();
}

void TestDataSets::WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestDataSets::folderNameOf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("nested folder") << "/Data/Work/" << "Work";
    QTest::newRow("without final separator") << "/Data/Work" << "Work";
    QTest::newRow("top-level folder") << "/Work/" << "Work";
    QTest::newRow("relative name") << "Work/" << "Work";
    QTest::newRow("root names itself") << "/" << "/";
    QTest::newRow("blank in name") << "/home/ann/My Diary/" << "My Diary";
    QTest::newRow("empty") << "" << "";
}

void TestDataSets::folderNameOf() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(FolderNameOf(path), name);
}

void TestDataSets::readField_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain line") << QByteArray("/data/diary/\r\n") << "/data/diary/";
    QTest::newRow("no line end") << QByteArray("ding.wav") << "ding.wav";
    QTest::newRow("leading blanks skipped") << QByteArray("   ding.wav\r\n") << "ding.wav";
    QTest::newRow("comma ends the field") << QByteArray("/a,b/\r\n") << "/a";
    QTest::newRow("quoted field keeps its comma") << QByteArray("\"/a,b/\"\r\n") << "/a,b/";
    QTest::newRow("only the first line") << QByteArray("/one/\r\n/two/\r\n") << "/one/";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("non-ASCII path") << QByteArray("/home/\xc3\xa9lise/\r\n") << QStringLiteral("/home/\u00e9lise/");
}

void TestDataSets::readField() {
    QFETCH(QByteArray, content);
    QFETCH(QString, field);
    const QString path = env->PathOf(QStringLiteral("field.dat"));
    WriteFile(path, content);
    QCOMPARE(TextFiles::ReadField(path), field);
}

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
    QTest::newRow("comma and quote") << "/data/\"a\", b/";
    QTest::newRow("NUL") << QStringLiteral("/data/a") + QChar(0) + QStringLiteral("b/");
    QTest::newRow("longer than a line is read") << QString(70000, QLatin1Char('p'));
}

void TestDataSets::writeFieldRefuses() {
    QFETCH(QString, value);
    const QString path = env->PathOf(QStringLiteral("def_dir.dat"));
    WriteFile(path, "/old/\r\n");
    QVERIFY_THROWS_EXCEPTION(Error, TextFiles::WriteField(path, value));
    QCOMPARE(TextFiles::ReadField(path), QStringLiteral("/old/"));
}

void TestDataSets::createDataSetContent() {
    const QString folder = env->PathOf(QStringLiteral("new")) + QLatin1Char('/');
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(env->common->CreateDataSet(folder));

    QFile wav(folder + QStringLiteral("wav_name.dat"));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    QCOMPARE(wav.readAll(), QByteArray("ding.wav\r\n"));

    // Closed again: an exclusive open succeeds at once.
    auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    auto names = [&](const QString& table) {
        QStringList list;
        for (Recordset rs = db->OpenRecordset(QStringLiteral("select name from ") + table, RecordsetType::Snapshot);
             !rs.AtEOF(); rs.MoveNext())
            list << rs.Text(u"name");
        return list;
    };
    QCOMPARE(names(QStringLiteral("task_cat")), QStringList{QStringLiteral("Tasks")});
    QCOMPARE(names(QStringLiteral("contact_cat")), QStringList{QStringLiteral("Contacts")});
    for (const char* table : {"day_notes", "appointments", "anniversaries", "tasks", "contacts"}) {
        Recordset rs = db->OpenRecordset(QLatin1String(table), RecordsetType::Snapshot);
        QVERIFY2(rs.AtEOF(), table);
    }
}

void TestDataSets::createDataSetRefusesExistingDatabase() {
    const QString folder = env->MakeDataSet();
    QVERIFY(!env->common->CreateDataSet(folder));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("Failed to create new Quorvin data set.")});
    // The data set that was there is untouched.
    QVERIFY(env->common->OpenDataSet(folder));
}

void TestDataSets::openDataSetFailures_data() {
    QTest::addColumn<QByteArray>("database");  // "-" for no file
    QTest::addColumn<bool>("withSound");
    QTest::addColumn<QString>("expected");  // a part of the message
    QTest::newRow("text file") << QByteArray("Dear diary,\r\n") << true << "is not a Quorvin data set";
    QTest::newRow("random bytes") << QByteArray("\x8f\x01\xfe\x22\x90\x7a\x00\x13 and more bytes of noise") << true
                                  << "is not a Quorvin data set";
    QTest::newRow("0-byte file") << QByteArray() << true << "is not a Quorvin data set";
    QTest::newRow("no database") << QByteArray("-") << true << "quorvin.mdb";
    QTest::newRow("no sound setting") << QByteArray("dataset") << false << "wav_name.dat is missing";
}

void TestDataSets::openDataSetFailures() {
    QFETCH(QByteArray, database);
    QFETCH(bool, withSound);
    QFETCH(QString, expected);
    QString folder;
    if (database == "dataset") {
        folder = env->MakeDataSet();
    } else {
        folder = env->PathOf(QStringLiteral("broken")) + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        if (database != "-")
            WriteFile(folder + QStringLiteral("quorvin.mdb"), database);
    }
    if (!withSound)
        QVERIFY(QFile::remove(folder + QStringLiteral("wav_name.dat")));
    else if (!QFile::exists(folder + QStringLiteral("wav_name.dat")))
        WriteFile(folder + QStringLiteral("wav_name.dat"), "ding.wav\r\n");

    QVERIFY(!env->common->OpenDataSet(folder));
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")), qPrintable(shown[0]));
    QVERIFY2(shown[0].contains(expected), qPrintable(shown[0]));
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
    auto holder = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    QVERIFY(!env->common->OpenDataSet(folder));
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")) && shown[0].contains(QStringLiteral("in use by another program")),
             qPrintable(shown[0]));
}

void TestDataSets::openDataSetReadsSound() {
    const QString folder = env->MakeDataSet();
    WriteFile(folder + QStringLiteral("wav_name.dat"), "\"/sounds/bell, loud.wav\"\r\n");
    QVERIFY(env->common->OpenDataSet(folder));
    QVERIFY(env->common->Db);
    QCOMPARE(env->common->AlarmSoundFile, QStringLiteral("/sounds/bell, loud.wav"));
}

// A file named where a folder is expected is said to be a file, not a missing folder.
void TestDataSets::openDataSetOnAFile() {
    const QString file = env->PathOf(QStringLiteral("diary.txt"));
    WriteFile(file, "not a folder");
    QVERIFY(!env->common->OpenDataSet(file + QLatin1Char('/')));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("Fatal: '%1' is a file, not a data set folder.").arg(file)});
    QVERIFY(!env->common->Db);
}

void TestDataSets::locateReadsDefaultFile() {
    const QString folder = env->MakeDataSet(QStringLiteral("smith, ann"));
    env->common->DataDir = folder;
    env->common->WriteDefaultDataSet();
    env->common->DataDir.clear();
    QVERIFY(env->common->LocateDataSet());
    QCOMPARE(env->common->DataDir, folder);
}

QUORVIN_TEST_MAIN(TestDataSets)
#include "tst_datasets.moc"
