/*
 * Each test takes a text dump of a database file, makes a change while a chosen write fails, and
 * compares the dump with one taken later. Dump reads through the raw SQLite handle, so the
 * comparison does not rest on the recordset code that made the change. Change carries out one of
 * five kinds of change, which the first test repeats with the fault one write later each round.
 * The other two tests cover a rollback that fails and a failure inside an open transaction. The
 * fault scope is declared before the database opened under it, so that the database is destroyed
 * first, and the file is then opened again outside the scope.
 */
#include "StorageFixture.h"

#include "faults/FaultVfs.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

// Writes that fail half-way (a full disk, a failing device) through the fault file system:
// each is reported, and the data set keeps what it held before, exactly.
class TstFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first to fill a table, then runs the slot of the same
    // name once for each row.
    void failedWriteLeavesTheDataAsBefore_data();
    void failedWriteLeavesTheDataAsBefore();
    void failedRollbackIsReported();
    void failureInsideACallersTransaction_data();
    void failureInsideACallersTransaction();
};

namespace {

// The schema, every table's rows and the code sequences, straight from SQLite.
QStringList Dump(sqlite3* db) {
    QStringList lines;
    // Appends one line per row, its cells joined by a bar. A failure becomes a line of its own
    // instead of ending the dump, so it shows up in the comparison.
    const auto run = [&](const QByteArray& sql) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        // A failed prepare skips the loop and leaves stmt null, which sqlite3_finalize accepts.
        // Otherwise the loop ends at the first result that is not a row, and SQLITE_DONE is the
        // one that counts as success.
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
            QStringList cells;
            // The type is asked before the text, since sqlite3_column_text may convert the value.
            // NULL is spelled out because its text pointer is null and would read like an empty
            // string.
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                cells << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                              ? QStringLiteral("NULL")
                              : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
            lines << cells.join(u'|');
        }
        if (rc != SQLITE_DONE) lines << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    };
    run("pragma user_version");
    run("select type, name, sql from sqlite_master order by name");
    // The names are collected and their statement finalized before the tables themselves are read.
    QList<QByteArray> tables;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' order by name", -1, &stmt,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW) tables << reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    // The fixed order makes two dumps comparable line by line. It needs tables that have a rowid;
    // one without would give an error line here.
    for (const QByteArray& table : tables) run("select * from \"" + table + "\" order by rowid");
    return lines;
}

// The change under test. For a transaction, committing is set when Commit begins.
void Change(const QString& kind, Database& db, bool* committing) {
    if (kind == "schema") {
        Schema::Create(db);
        return;
    }
    if (kind == "transaction") {
        // If a statement throws, the transaction leaves its scope without Commit and is rolled
        // back.
        Transaction transaction(db);
        db.Execute("insert into task_cat (name) values ('Work')");
        db.Execute("update day_notes set text = 'changed' where code = 2");
        db.Execute("delete from day_notes where code = 3");
        *committing = true;
        // The three statements have succeeded by now, so an error that arrives with the flag set
        // comes from the commit itself.
        transaction.Commit();
        return;
    }
    Recordset rs = db.OpenRecordset("day_notes", RecordsetType::Dynaset);
    if (kind == "add") {
        rs.AddNew();
        rs.SetField(u"date", QDate(2024, 5, 1));
        rs.SetField(u"text", QStringLiteral("added"));
    } else {
        rs.FindFirst("code = 2");
        // On failure this returns from Change only; the test function goes on, with the failure
        // already recorded.
        QVERIFY(!rs.NoMatch());
        if (kind == "delete") {
            // A delete takes effect without Update, so it returns early; add and edit share the
            // Update at the end.
            rs.Delete();
            return;
        }
        rs.Edit();
        rs.SetField(u"text", QStringLiteral("changed"));
    }
    rs.Update();
}

}  // namespace

void TstFaults::failedWriteLeavesTheDataAsBefore_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FaultVfs::Fault>("fault");
    QTest::addColumn<bool>("andAfter");
    // Five kinds with four faults each give 20 rows. With andAfter false one write fails and later
    // ones work, so the undoing can succeed at once; with true the undoing meets the fault as
    // well.
    for (const char* kind : {"add", "edit", "delete", "transaction", "schema"}) {
        QTest::addRow("%s, I/O error", kind) << QString(kind) << FaultVfs::Fault::IoError << false;
        QTest::addRow("%s, disk full", kind) << QString(kind) << FaultVfs::Fault::DiskFull << false;
        QTest::addRow("%s, I/O errors from then on", kind) << QString(kind) << FaultVfs::Fault::IoError << true;
        QTest::addRow("%s, disk stays full", kind) << QString(kind) << FaultVfs::Fault::DiskFull << true;
    }
}

// The nth write fails, for n = 1, 2, ... until the change gets through: each write of the
// change, those of its commit included, fails in turn.
void TstFaults::failedWriteLeavesTheDataAsBefore() {
    QFETCH(QString, kind);
    QFETCH(FaultVfs::Fault, fault);
    QFETCH(bool, andAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvin.mdb");
    // Creating the schema needs a database without tables. The other kinds start from three notes,
    // so that codes 2 and 3 exist for the edit and the deletes.
    if (kind == "schema") {
        Database::CreateDatabase(path);
    } else {
        FreshDataSet ds;
        for (int day = 1; day <= 3; ++day)
            ds.db->Execute("insert into day_notes (date, text) values (?, 'note')", {QDate(2024, 4, day)});
        ds.db->Close();
        QVERIFY(QFile::copy(ds.path, path));
    }
    QStringList before;
    {
        auto db = Database::OpenDatabase(path, true);
        before = Dump(db->Handle());
    }
    const QString expected = fault == FaultVfs::Fault::DiskFull
                                 ? QStringLiteral("The disk is full: '%1' cannot grow.")
                                 : QStringLiteral("Reading or writing '%1' failed (disk I/O error).");

    bool failedInCommit = false;
    // If a change makes four writes, rounds 1 to 4 fail and round 5 gets through and leaves the
    // loop. The same file serves all rounds, which works because a failed round must leave it as
    // it was. The limit of 100 stops a change that keeps failing.
    for (int nth = 1;; ++nth) {
        QVERIFY2(nth < 100, "the change never got through");
        int number = 0;
        {
            FaultVfs::Scope faults;
            auto db = Database::OpenDatabase(path, true);
            // Armed only after the open, so that the count starts with the writes of the change.
            faults.FailWrite(nth, fault, andAfter);
            bool committing = false;
            QString description;
            number = ErrorNumber([&] { Change(kind, *db, &committing); }, &description);
            const bool failed = faults.Failed();
            // Disarmed before the checks, so that neither they nor the closing of the database run
            // into the fault.
            faults.Disarm();
            // Both directions are checked: success must not hide a failed write, and an error must
            // come from the injected fault and not from something else.
            if (number == 0) {
                QVERIFY2(!failed,
                         qPrintable(QStringLiteral("write %1 failed, yet the change was reported done").arg(nth)));
            } else {
                QVERIFY2(failed, qPrintable(description));
                QCOMPARE(number, int(Error::DatabaseFailure));
                QCOMPARE(description, expected.arg(path));
                // Collected over all rounds, since only the later values of nth reach the writes
                // of the commit.
                failedInCommit |= committing;
                // A single failure is undone at once, and the database goes on working.
                if (!andAfter) {
                    QCOMPARE(Dump(db->Handle()), before);
                    QCOMPARE(ErrorNumber([&] { db->Execute("select 1"); }), 0);
                }
            }
        }
        // Opened without the fault. Where writes kept failing, the connection could not be relied
        // on to undo the change, so the state is judged on the file as a new connection finds it.
        auto db = Database::OpenDatabase(path, true);
        db->QuickCheck();
        if (number == 0) {
            // The round that succeeds must have changed something, or the earlier comparisons
            // would prove nothing.
            QVERIFY(Dump(db->Handle()) != before);
            break;
        }
        QCOMPARE(Dump(db->Handle()), before);
    }
    if (kind == "transaction") QVERIFY2(failedInCommit, "no write of the commit failed");
}

// The rollback at the end of the inner block cannot write the old pages back. The failure shows at
// the next statement, and the connection then refuses further work until the file is opened again.
void TstFaults::failedRollbackIsReported() {
    FreshDataSet ds;
    ds.db->Close();
    QStringList before;
    {
        auto db = Database::OpenDatabase(ds.path, true);
        before = Dump(db->Handle());
    }
    {
        FaultVfs::Scope faults;
        auto db = Database::OpenDatabase(ds.path, true);
        // A small page cache, so that the transaction spills changed pages into the file and
        // undoing it has to write them back.
        db->Execute("pragma cache_size = 8");
        {
            Transaction transaction(*db);
            // 200 texts of 500 characters make about 100,000 bytes, while eight pages of SQLite's
            // default 4096 bytes hold 32,768.
            for (int i = 0; i < 200; ++i)
                db->Execute("insert into day_notes (date, text) values (#04/01/2024#, ?)", {QString(500, u'x')});
            // Armed after the inserts, so these succeed and the first write to fail belongs to the
            // rollback.
            faults.FailWrite(1, FaultVfs::Fault::IoError, true);
        }  // rolled back, and the rollback fails
        QVERIFY(faults.Failed());
        QString description;
        QCOMPARE(ErrorNumber([&] { db->Execute("select 1"); }, &description), int(Error::DatabaseFailure));
        QCOMPARE(description, "A failed change to '" + ds.path +
                                  "' could not be undone (disk I/O error); close the "
                                  "data set and open it again.");
        faults.Disarm();
        // The fault is gone, yet the connection still refuses: its view of the half-undone file is
        // not used again.
        QCOMPARE(ErrorNumber([&] { db->OpenRecordset("task_cat", RecordsetType::Snapshot); }),
                 int(Error::DatabaseFailure));
    }
    // Opened again, the database undoes the half-made change from its journal.
    auto db = Database::OpenDatabase(ds.path, true);
    db->QuickCheck();
    QCOMPARE(Dump(db->Handle()), before);
}

void TstFaults::failureInsideACallersTransaction_data() {
    QTest::addColumn<FaultVfs::Fault>("fault");
    QTest::newRow("I/O error") << FaultVfs::Fault::IoError;
    QTest::newRow("disk full") << FaultVfs::Fault::DiskFull;
}

// A routine's change fails inside its caller's transaction, and the caller goes on. SQLite
// undoes either the failed statement or the whole transaction; never is half of it kept.
void TstFaults::failureInsideACallersTransaction() {
    QFETCH(FaultVfs::Fault, fault);
    FreshDataSet ds;
    ds.db->Close();
    QStringList before;
    {
        auto db = Database::OpenDatabase(ds.path, true);
        before = Dump(db->Handle());
    }
    // Either outcome is accepted. It is set when the caller's next steps report that the whole
    // transaction is gone, and it decides what the file must hold at the end.
    bool lost = false;
    {
        FaultVfs::Scope faults;
        auto db = Database::OpenDatabase(ds.path, true);
        Transaction outer(*db);
        db->Execute("insert into task_cat (name) values ('Before')");
        faults.FailWrite(1, fault);
        // The day-note's pages are not in the journal yet, so adding it writes at once.
        QCOMPARE(ErrorNumber([&] {
                     Recordset rs = db->OpenRecordset("day_notes", RecordsetType::Dynaset);
                     rs.AddNew();
                     rs.SetField(u"date", QDate(2024, 4, 1));
                     rs.SetField(u"text", QStringLiteral("failed"));
                     rs.Update();
                 }),
                 int(Error::DatabaseFailure));
        QVERIFY(faults.Failed());
        faults.Disarm();
        QString description;
        // The insert and the commit share one call, because a lost transaction may be reported by
        // either of them.
        const int number = ErrorNumber(
            [&] {
                db->Execute("insert into task_cat (name) values ('After')");
                outer.Commit();
            },
            &description);
        lost = number != 0;
        if (lost) {
            QCOMPARE(number, int(Error::DatabaseFailure));
            QCOMPARE(description, "The changes to '" + ds.path + "' were undone after an earlier failure.");
        }
    }
    auto db = Database::OpenDatabase(ds.path, true);
    if (lost) {
        // With the transaction lost, 'Before' is gone too, although its insert had succeeded
        // before the fault.
        QCOMPARE(Dump(db->Handle()), before);
    } else {
        // Only the failed routine's change is gone.
        QStringList names;
        for (Recordset rs = db->OpenRecordset("task_cat", RecordsetType::ForwardOnly); !rs.AtEOF(); rs.MoveNext())
            names << rs.Text(u"name");
        // Tasks is already in a new data set; the other two are the caller's rows from before and
        // after the failure.
        QCOMPARE(names, QStringList({"Tasks", "Before", "After"}));
        QVERIFY(db->OpenRecordset("day_notes", RecordsetType::ForwardOnly).AtEOF());
    }
    // The database works on as before.
    db->Execute("insert into task_cat (name) values ('Later')");
}

QTEST_GUILESS_MAIN(TstFaults)
#include "tst_faults.moc"
