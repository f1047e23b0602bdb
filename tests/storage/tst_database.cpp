#include "StorageFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>

class TstDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesForeignFiles_data();
    void refusesForeignFiles();
    void damagedFileIsRefusedAtOpen();
    void missingFileIsNotFound();
    void createRefusesAnExistingPath();
    void createdFileIsOursAndEmpty();
    void exclusiveUseKeepsASecondProcessOut();
    void exclusiveUseKeepsAnotherProcessOutOfOurs();
    void transactionRollsBackOnException();
    void nestedTransactions();
    void executeRunsSeveralStatements();
    void queryErrorsAreReadable_data();
    void queryErrorsAreReadable();
};

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An SQLite file of another program: a table, no application id of ours.
void WriteForeignDatabase(const QString& path, int applicationId) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QByteArray sql = "create table t (x); pragma application_id = " + QByteArray::number(applicationId);
    QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QString HolderProgram() {
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {dir + "/hold_dataset", dir + "/../hold_dataset", dir + "/../tools/hold_dataset"})
        if (QFile::exists(candidate)) return candidate;
    return {};
}

bool ReadLine(QProcess& process, QByteArray* line) {
    while (!process.canReadLine())
        if (!process.waitForReadyRead(20000)) return false;
    *line = process.readLine().trimmed();
    return true;
}

}  // namespace

void TstDatabase::refusesForeignFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exclusive");
    for (const char* kind : {"empty", "text", "random", "other database", "header only", "folder"}) {
        QTest::addRow("%s, shared", kind) << QString(kind) << false;
        QTest::addRow("%s, exclusive", kind) << QString(kind) << true;
    }
}

void TstDatabase::refusesForeignFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, exclusive);
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    if (kind == "empty") WriteFile(path, {});
    if (kind == "text") WriteFile(path, "Dear diary,\r\nthis is not a database.\r\n");
    if (kind == "random") {
        QByteArray bytes(4096, '\0');
        QRandomGenerator generator(42);
        for (char& c : bytes) c = char(generator.bounded(256));
        WriteFile(path, bytes);
    }
    if (kind == "other database") WriteForeignDatabase(path, 0);
    if (kind == "header only") WriteFile(path, QByteArray("SQLite format 3\0", 16));
    if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir("quorvin.mdb"));
    const QByteArray before = kind == "folder" ? QByteArray() : [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    QString description;
    QCOMPARE(ErrorNumber([&] { Database::OpenDatabase(path, exclusive); }, &description), int(Error::NotADataSet));
    QCOMPARE(description, "'" + path + "' is not a Quorvin data set.");
    if (kind != "folder") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);  // left exactly as it was
    }
}

void TstDatabase::damagedFileIsRefusedAtOpen() {
    FreshDataSet ds;
    ds.db->Close();
    QFile file(ds.path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (qsizetype i = 100; i < bytes.size(); ++i) bytes[i] = char(i * 7);  // our header, garbage after it
    file.seek(0);
    file.write(bytes);
    file.close();
    const int number = ErrorNumber([&] { Database::OpenDatabase(ds.path, true); });
    QVERIFY2(number == Error::NotADataSet || number == Error::DatabaseFailure, qPrintable(QString::number(number)));
}

void TstDatabase::missingFileIsNotFound() {
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    QString description;
    QCOMPARE(ErrorNumber([&] { Database::OpenDatabase(path, true); }, &description), int(Error::FileNotFound));
    QVERIFY2(description.contains(path), qPrintable(description));
    QVERIFY(!QFile::exists(path));  // opening never creates
}

void TstDatabase::createRefusesAnExistingPath() {
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    WriteFile(path, "keep me");
    QString description;
    QCOMPARE(ErrorNumber([&] { Database::CreateDatabase(path); }, &description), int(Error::DatabaseExists));
    QVERIFY2(description.contains(path), qPrintable(description));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));

    QCOMPARE(ErrorNumber([&] { Database::CreateDatabase(dir.filePath("no/such/folder/quorvin.mdb")); }),
             int(Error::PathAccess));
}

void TstDatabase::createdFileIsOursAndEmpty() {
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    Database::CreateDatabase(path);
    auto db = Database::OpenDatabase(path, true);
    QCOMPARE(db->SchemaVersion(), 0);
    Recordset rs = db->OpenRecordset("select count(*) as n from sqlite_master", RecordsetType::ForwardOnly);
    QCOMPARE(rs.Int(u"n"), 0);
    rs.Close();
    Recordset id = db->OpenRecordset("pragma application_id", RecordsetType::ForwardOnly);
    QCOMPARE(id.Int(u"application_id"), Schema::ApplicationId);
}

void TstDatabase::exclusiveUseKeepsASecondProcessOut() {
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

    for (bool exclusive : {true, false}) {
        QString description;
        QCOMPARE(ErrorNumber([&] { Database::OpenDatabase(ds.path, exclusive); }, &description), int(Error::InUse));
        QCOMPARE(description, "'" + ds.path + "' is in use by another program.");
    }

    // The holder is not disturbed by the refused attempts.
    process.write("add\n");
    QVERIFY(ReadLine(process, &line));
    QCOMPARE(line, QByteArray("added"));
    process.write("quit\n");
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    ds.db = Database::OpenDatabase(ds.path, true);
    QCOMPARE(ds.Count("select * from day_notes where text = 'held'"), 1);
}

void TstDatabase::exclusiveUseKeepsAnotherProcessOutOfOurs() {
    const QString holder = HolderProgram();
    QVERIFY2(!holder.isEmpty(), "hold_dataset not found beside the test");
    FreshDataSet ds;
    ds.db->Close();
    auto db = Database::OpenDatabase(ds.path, true);

    QProcess process;
    process.start(holder, {ds.path});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("is in use by another program."));

    // Closing ends the exclusive use.
    db->Close();
    process.start(holder, {ds.path});
    QByteArray line;
    QVERIFY(ReadLine(process, &line));
    QCOMPARE(line, QByteArray("ready"));
    process.closeWriteChannel();  // end of input closes it too
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
}

void TstDatabase::transactionRollsBackOnException() {
    FreshDataSet ds;
    try {
        Transaction transaction(*ds.db);
        ds.db->Execute("insert into task_cat (name) values ('Work')");
        ds.db->Execute("insert into task_cat (name) values ('')");  // refused: zero length
        transaction.Commit();
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(Error::ZeroLength));
    }
    QCOMPARE(ds.Count("select * from task_cat"), 1);

    {
        Transaction transaction(*ds.db);
        ds.db->Execute("insert into task_cat (name) values ('Work')");
        transaction.Commit();
    }
    QCOMPARE(ds.Count("select * from task_cat"), 2);
}

void TstDatabase::nestedTransactions() {
    FreshDataSet ds;
    {
        Transaction outer(*ds.db);
        ds.db->Execute("insert into task_cat (name) values ('Outer')");
        {
            Transaction inner(*ds.db);
            ds.db->Execute("insert into task_cat (name) values ('Inner, undone')");
        }
        {
            Transaction inner(*ds.db);
            ds.db->Execute("insert into task_cat (name) values ('Inner, kept')");
            inner.Commit();
        }
        outer.Commit();
    }
    QCOMPARE(ds.Count("select * from task_cat where name like 'Inner%' or name = 'Outer'"), 2);
    QCOMPARE(ds.Count("select * from task_cat where name = 'Inner, undone'"), 0);

    {
        Transaction outer(*ds.db);
        Transaction inner(*ds.db);
        ds.db->Execute("insert into task_cat (name) values ('Lost with the outer one')");
        inner.Commit();
    }
    QCOMPARE(ds.Count("select * from task_cat where name = 'Lost with the outer one'"), 0);
}

void TstDatabase::executeRunsSeveralStatements() {
    FreshDataSet ds;
    ds.db->Execute("insert into day_notes (date, text) values (#01/02/2024#, 'a'); "
                   "insert into day_notes (date, text) values (?, ?);",
                   {QDate(2024, 1, 3), "b"});
    QCOMPARE(ds.Count("select * from day_notes where date between #01/02/2024# and #01/03/2024#"), 2);
}

void TstDatabase::queryErrorsAreReadable_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("number");
    QTest::newRow("syntax") << "select from where" << int(Error::QuerySyntax);
    QTest::newRow("unknown column") << "select nosuch from tasks" << int(Error::UnknownField);
    QTest::newRow("unknown table") << "select * from nosuch" << int(Error::DatabaseFailure);
    QTest::newRow("two statements") << "select 1; select 2" << int(Error::QuerySyntax);
    QTest::newRow("bad date literal") << "select * from tasks where date = #02/30/2024#" << int(Error::QuerySyntax);
}

void TstDatabase::queryErrorsAreReadable() {
    QFETCH(QString, sql);
    QFETCH(int, number);
    FreshDataSet ds;
    QString description;
    QCOMPARE(ErrorNumber([&] { ds.db->OpenRecordset(sql, RecordsetType::ForwardOnly); }, &description), number);
    QVERIFY(description.endsWith('.'));
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
