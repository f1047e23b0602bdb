/*
 * Tests the database layer on real files in temporary folders: what it refuses to open or create,
 * how it keeps a data set to one process, and how transactions and queries behave. Files are
 * damaged or altered behind the layer's back, through plain file writes or SQLite itself, and then
 * opened through it to compare the error number and message. The locking tests run a helper
 * program as the second process and talk to it over its standard streams, so they depend on
 * waiting for its answers before going on.
 */
#include "StorageFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include "faults/FaultVfs.h"
#include "storage/Collation.h"

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class TstDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesForeignFiles_data();
    void refusesForeignFiles();
    void damagedFileIsRefusedAtOpen();
    void dataSetOpenRefuses_data();
    void dataSetOpenRefuses();
    void quickCheckFindsADamagedIndex();
    void missingFileIsNotFound();
    void createRefusesAnExistingPath();
    void createdFileIsOursAndEmpty();
    void exclusiveUseKeepsASecondProcessOut();
    void exclusiveUseKeepsAnotherProcessOutOfOurs();
    void exclusiveUseLastsThroughWorkAndFailures_data();
    void exclusiveUseLastsThroughWorkAndFailures();
    void transactionRollsBackOnException();
    void nestedTransactions();
    void executeRunsSeveralStatements();
    void queryErrorsAreReadable_data();
    void queryErrorsAreReadable();
};

namespace {

// Replaces whatever the file held. A failing QVERIFY leaves only this helper, not the test that
// called it, though the failure is still recorded. The bytes reach the disk when the file object
// is destroyed on return.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An SQLite file of another program: a table, no application id of ours.
void WriteForeignDatabase(const QString& path, int applicationId) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // Creating a table makes SQLite write a genuine first page, so the file is sound and only its
    // application id tells it apart from a data set.
    const QByteArray sql = "create table t (x); pragma application_id = " + QByteArray::number(applicationId);
    QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Runs sql on the closed database file at path, straight through SQLite.
void Alter(const QString& path, const QByteArray& sql) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // A bare SQLite connection does not know the program's collation, and a statement that needs
    // an unregistered one fails.
    QCOMPARE(Collation::Register(db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    // The text is copied before SQLite frees it, and the check waits until the connection is
    // closed, because a failing QVERIFY2 returns at once and would leave the file open.
    const QByteArray reason(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, reason.constData());
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page size written in an SQLite file's header.
int PageSize(const QString& path) {
    const QByteArray header = Contents(path).left(18);
    // The size is stored big-endian in bytes 16 and 17: 0x10 0x00 gives 16 * 256 = 4096. As 65536
    // does not fit in two bytes, SQLite writes 1 for it. A file too short to hold the field gives
    // 0.
    const int size = header.size() < 18 ? 0 : (quint8(header[16]) << 8) | quint8(header[17]);
    return size == 1 ? 65536 : size;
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
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        QRandomGenerator generator(42);
        for (char& c : bytes) c = char(generator.bounded(256));
        WriteFile(path, bytes);
    }
    if (kind == "other database") WriteForeignDatabase(path, 0);
    // The length is given because the terminating zero belongs to SQLite's 16-byte signature;
    // without it the array would stop at 15 bytes.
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
    // SQLite's file header is 100 bytes long, so it survives and the damage begins with the first
    // page's type byte. That byte becomes 700 mod 256 = 188, which is no valid page type (2, 5, 10
    // or 13).
    for (qsizetype i = 100; i < bytes.size(); ++i) bytes[i] = char(i * 7);  // our header, garbage after it
    file.seek(0);
    file.write(bytes);
    file.close();
    const int number = ErrorNumber([&] { Database::OpenDatabase(ds.path, true); });
    // Either number will do: the test asks that the file be refused, not at which stage.
    QVERIFY2(number == Error::NotADataSet || number == Error::DatabaseFailure, qPrintable(QString::number(number)));
}

// Opening as the program opens a data set: exclusive use, then the schema check.
void TstDatabase::dataSetOpenRefuses_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");  // %1 is the file's path
    const QString dataSet = QStringLiteral("The data set's database '%1'");
    // The two arg calls bind to the second literal before the + joins it, so the %1 for the path
    // in dataSet stays open until the test fills it in.
    QTest::newRow("newer schema") << "newer" << int(Error::NotADataSet)
                                  << dataSet + QStringLiteral(
                                                   " was made by a newer version of Quorvin (schema %1; this "
                                                   "version knows up to %2).")
                                                   .arg(Schema::Version + 1)
                                                   .arg(Schema::Version);
    QTest::newRow("no tables") << "empty" << int(Error::NotADataSet)
                               << dataSet + " holds none of its tables; it was never finished.";
    // One row for each table of the schema, with the table's name as the kind; the test drops the
    // table of that name.
    for (const Schema::TableDef& table : Schema::Tables())
        QTest::addRow("no %s", table.name) << QString(table.name) << int(Error::NotADataSet)
                                           << dataSet + QStringLiteral(" lacks the table '%1'.").arg(table.name);
    QTest::newRow("no field") << "field" << int(Error::NotADataSet)
                              << dataSet + " lacks the field 'email' of the table 'contacts'.";
    // One byte less leaves a size that is no multiple of the page size. The next row cuts a whole
    // page, so the size looks regular and only SQLite's own count of pages gives the loss away.
    QTest::newRow("one byte short") << "truncated" << int(Error::DatabaseFailure)
                                    << "'%1' is damaged (its last page is cut short).";
    QTest::newRow("one page short") << "page short" << int(Error::DatabaseFailure)
                                    << "'%1' is damaged (database disk image is malformed).";
    QTest::newRow("named pipe") << "pipe" << int(Error::NotADataSet) << "'%1' is not a Quorvin data set.";
    QTest::newRow("device") << "device" << int(Error::NotADataSet) << "'%1' is not a Quorvin data set.";
}

void TstDatabase::dataSetOpenRefuses() {
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    if (kind == "empty") {
        Database::CreateDatabase(path);
    } else if (kind == "pipe" || kind == "device") {
#ifdef Q_OS_UNIX
        // Opening a pipe for reading can block until a writer comes, and /dev/zero never ends, so
        // a refusal that first tried to read the file could hang here. The link gives a device
        // under the expected name without the rights needed to make one.
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QFile::link("/dev/zero", path));
#else
        QSKIP("no named pipes or devices here");
#endif
    } else {
        {
            // The data set is closed before it is copied, so that the copy is complete; its own
            // temporary folder goes at the end of this block.
            FreshDataSet ds;
            ds.db->Close();
            QVERIFY(QFile::copy(ds.path, path));
        }
        // Each change spoils one thing only. A kind not named in this chain is a table name and
        // ends in the drop at the bottom.
        if (kind == "newer")
            Alter(path, "pragma user_version = " + QByteArray::number(Schema::Version + 1));
        else if (kind == "field")
            Alter(path, "alter table contacts rename column email to e_mail");
        else if (kind == "truncated")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - 1));
        else if (kind == "page short")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - PageSize(path)));
        else
            Alter(path, "drop table " + kind.toLatin1());
    }
    // isFile follows the link, so it is false for the device as well as the pipe; reading either
    // for comparison might never finish.
    const bool regular = QFileInfo(path).isFile();
    const QByteArray before = regular ? Contents(path) : QByteArray();
    const QDateTime modified = QFileInfo(path).lastModified();

    QString description;
    QCOMPARE(ErrorNumber(
                 [&] {
                     // Both calls sit in one lambda because some kinds are refused by the open and
                     // others by the schema check. When the check throws, db is destroyed on the
                     // way out, so the file is closed before it is compared.
                     auto db = Database::OpenDatabase(path, true);
                     Schema::Verify(*db);
                 },
                 &description),
             number);
    QCOMPARE(description, message.arg(path));
    // Opening wrote nothing: the file as it was, and nothing beside it but the folder's empty lock.
    if (regular) {
        QCOMPARE(Contents(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }
    // QDir::System makes the list include the pipe and the device, which would otherwise be left
    // out and fail the comparison below.
    QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    beside.removeOne(Database::LockFileName);
    QCOMPARE(beside, QStringList{"quorvin.mdb"});
}

void TstDatabase::quickCheckFindsADamagedIndex() {
    FreshDataSet ds;
    ds.db->QuickCheck();  // a sound file passes
    // Enough rows that the index page has more than the eight cell pointers overwritten below.
    for (int day = 1; day <= 28; ++day)
        ds.db->Execute("insert into day_notes (date, text) values (?, 'note')", {QDate(2024, 2, day)});
    Recordset root = ds.db->OpenRecordset("select rootpage from sqlite_master where name = 'day_notes_ind_date'",
                                          RecordsetType::ForwardOnly);
    const int page = root.Int(u"rootpage");
    root.Close();
    ds.db->Close();
    const int pageSize = PageSize(ds.path);

    QFile file(ds.path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Pages count from 1, so page 5 of 4096 bytes starts at 4 * 4096 = 16384. A leaf page's header
    // takes 8 bytes, and the two-byte cell pointers follow it.
    QVERIFY(file.seek(qint64(page - 1) * pageSize + 8));  // past the page's header: its cell pointers
    // Sixteen bytes of 0xff turn eight pointers into 65535, far outside a page of 4096 bytes.
    QVERIFY(file.write(QByteArray(16, '\xff')) == 16);
    file.close();

    // Opening reads only the first pages; the check reads them all.
    auto db = Database::OpenDatabase(ds.path, true);
    Schema::Verify(*db);
    QString description;
    QCOMPARE(ErrorNumber([&] { db->QuickCheck(); }, &description), int(Error::DatabaseFailure));
    QVERIFY2(description.startsWith("'" + ds.path + "' is damaged ("), qPrintable(description));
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

    // A missing folder has a number of its own, so the caller can tell it from a file that is in
    // the way.
    QCOMPARE(ErrorNumber([&] { Database::CreateDatabase(dir.filePath("no/such/folder/quorvin.mdb")); }),
             int(Error::PathAccess));
}

void TstDatabase::createdFileIsOursAndEmpty() {
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    Database::CreateDatabase(path);
    auto db = Database::OpenDatabase(path, true);
    // Schema::Create has not run, so there is no schema version and no table yet, but the
    // application id is already in place. The file can therefore be opened as ours before it has
    // any content.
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
    // Waiting for "ready" matters: until the holder has the data set open, the attempts below
    // could get in first and succeed.
    QVERIFY(ReadLine(process, &line));
    QCOMPARE(line, QByteArray("ready"));

    // Asking for shared use does not help against a holder with exclusive use; both ways get the
    // same error.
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

    // This open succeeds only if the holder let go on leaving, and the row it finds shows that the
    // holder's write was kept.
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
    // No "ready" is awaited here: a holder that is refused reports the error and exits with 1 by
    // itself.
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

void TstDatabase::exclusiveUseLastsThroughWorkAndFailures_data() {
    QTest::addColumn<QString>("work");
    for (const char* work : {"none", "read", "write", "rollback", "failed write", "failed commit"})
        QTest::newRow(work) << work;
}

// A data set opened as the program opens it stays locked, whatever was done with it since.
void TstDatabase::exclusiveUseLastsThroughWorkAndFailures() {
    QFETCH(QString, work);
    const QString holder = HolderProgram();
    QVERIFY2(!holder.isEmpty(), "hold_dataset not found beside the test");
    FreshDataSet ds;
    ds.db->Close();

    // Declared before db, so it is in place when the file is opened and outlives the connection,
    // as locals are destroyed in reverse order.
    FaultVfs::Scope faults;
    auto db = Database::OpenDatabase(ds.path, true);
    Schema::Verify(*db);
    const auto addNote = [&] { db->Execute("insert into day_notes (date, text) values (#06/01/2024#, 'note')"); };
    if (work == "read") db->OpenRecordset("day_notes", RecordsetType::Snapshot);
    if (work == "write") addNote();
    if (work == "rollback") {
        // Never committed, so the destructor at the closing brace rolls the note back.
        Transaction transaction(*db);
        addNote();
    }
    if (work == "failed write" || work == "failed commit") {
        Transaction transaction(*db);
        // For a failed commit the insert must go through, so it runs before the fault is armed and
        // Commit meets the failing write. For a failed write the fault is armed first and the
        // insert runs under it.
        if (work == "failed commit") addNote();
        faults.FailWrite(1, FaultVfs::Fault::IoError);
        QCOMPARE(ErrorNumber([&] {
                     if (work == "failed write") addNote();
                     transaction.Commit();
                 }),
                 int(Error::DatabaseFailure));
        // Shows that the armed fault was really hit, so the error did not come from somewhere
        // else.
        QVERIFY(faults.Failed());
        // The transaction is still alive here and rolls back at the closing brace; disarming first
        // keeps the fault out of that rollback.
        faults.Disarm();
    }

    QProcess process;
    process.start(holder, {ds.path});
    QVERIFY(process.waitForStarted());
    process.closeWriteChannel();  // a holder that got in leaves at once
    QVERIFY(process.waitForFinished(20000));
    const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
    QVERIFY2(process.exitCode() == 1, output.constData());
    QVERIFY2(output.contains("is in use by another program."), output.constData());
}

void TstDatabase::transactionRollsBackOnException() {
    FreshDataSet ds;
    try {
        Transaction transaction(*ds.db);
        ds.db->Execute("insert into task_cat (name) values ('Work')");
        // The exception destroys the transaction before the catch block runs, and that undoes the
        // first insert too. One row is left below: the one a fresh data set starts with.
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
            // Leaving the block without Commit undoes this insert alone; the outer transaction
            // goes on and keeps its own row.
            ds.db->Execute("insert into task_cat (name) values ('Inner, undone')");
        }
        {
            Transaction inner(*ds.db);
            ds.db->Execute("insert into task_cat (name) values ('Inner, kept')");
            inner.Commit();
        }
        outer.Commit();
    }
    // Three rows could match, Outer and the two inner ones; 2 means that just the undone one is
    // gone.
    QCOMPARE(ds.Count("select * from task_cat where name like 'Inner%' or name = 'Outer'"), 2);
    QCOMPARE(ds.Count("select * from task_cat where name = 'Inner, undone'"), 0);

    {
        Transaction outer(*ds.db);
        // An inner commit is only provisional: the outer transaction ends without one, and the row
        // goes with it.
        Transaction inner(*ds.db);
        ds.db->Execute("insert into task_cat (name) values ('Lost with the outer one')");
        inner.Commit();
    }
    QCOMPARE(ds.Count("select * from task_cat where name = 'Lost with the outer one'"), 0);
}

void TstDatabase::executeRunsSeveralStatements() {
    FreshDataSet ds;
    // The first statement has no placeholders, so both values go to the second. The count also
    // shows that date literals are month first: read day first, the range would run from 1
    // February to 1 March and miss 3 January.
    ds.db->Execute(
        "insert into day_notes (date, text) values (#01/02/2024#, 'a'); "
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
    // Execute takes several statements, but a recordset stands for one query, so a second
    // statement is an error and not silently dropped.
    QTest::newRow("two statements") << "select 1; select 2" << int(Error::QuerySyntax);
    // The literal is well formed but 30 February does not exist, so it is refused as bad syntax
    // and not rolled over into March.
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
