/*
 * Checks that an entry's row and its note file leave the data set together, or that both stay when
 * the row or the note cannot go. DeleteEntry handles one entry and reports trouble by throwing;
 * DeleteRange handles all entries of a table between two dates and returns counts and a list of
 * the notes it could not remove. Each test opens a fresh data set in init, plants rows and files
 * through Entries, and forces failures with SQL triggers or with folders put where a note file
 * belongs.
 */
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/deletion/Deletion.h"
#include "common/notes/Notes.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TestEnv.h"

#include <QDir>

#include <sqlite3.h>

// Entries taken out of the data set with their note files: one by one, and by date range.
class TestDeletion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void deleteEntry_data();
    void deleteEntry();
    void deleteEntryRefusedKeepsNote();
    void deleteEntryRefusedNoteNotPutBack();
    void deleteEntryNoteCannotGo();

    void deleteRange_data();
    void deleteRange();
    void deleteRangeIsOneTransaction();
    void deleteRangeNoteFilesAfterCommit();

private:
    // The path depends on table and code together, so entries of two tables may share a code
    // without sharing a note.
    QString Note(const QString& table, int code) const { return Notes::NoteFileName(dataDir, table, code); }
    QStringList Texts(const QString& table) const;
    void RefuseDeleting(const QString& table, const QString& text);
    int Make(const QString& table, bool marked);

    std::unique_ptr<TestEnv> env;
    // Owned by env->common, so it is valid only from the end of init until cleanup drops the
    // environment.
    Database* db = nullptr;
    QString dataDir;
};

void TestDeletion::init() {
    env = std::make_unique<TestEnv>();
    dataDir = env->MakeDataSet();
    QVERIFY(DataSets::OpenDataSet(*env->common, dataDir));
    db = env->common->Db.get();
}

void TestDeletion::cleanup() {
    // The data set is still open here; resetting env afterwards takes it along with the rest.
    env->Check();
    env.reset();
}

QStringList TestDeletion::Texts(const QString& table) const {
    QStringList texts;
    // Sorted by code so that the expected lists have one fixed order.
    Recordset rs = db->OpenRecordset(QStringLiteral("select text from ") + table + QStringLiteral(" order by code"),
                                     RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) texts << rs.Text(u"text");
    return texts;
}

// An entry of any table, with or without the mark of a note.
int TestDeletion::Make(const QString& table, bool marked) {
    const QString text = QStringLiteral("entry");
    if (table == QLatin1String("appointments"))
        return Entries::Appointment(*db, QDate(2026, 3, 1), QTime(9, 0), text, marked);
    if (table == QLatin1String("day_notes")) return Entries::DayNote(*db, QDate(2026, 3, 1), text, marked);
    if (table == QLatin1String("anniversaries")) return Entries::Anniversary(*db, QDate(1996, 3, 1), 0, text, marked);
    if (table == QLatin1String("tasks")) return Entries::Task(*db, text, marked);
    return Entries::Contact(*db, text, marked);
}

// The database refuses to delete the row with that text, as it refuses on a full disk.
void TestDeletion::RefuseDeleting(const QString& table, const QString& text) {
    // raise(abort) undoes the current statement but leaves a transaction open, so undoing earlier
    // statements is up to the caller. The text goes into the SQL as it is and must hold no quote
    // mark. The trigger's name is fixed, so a second one needs the first dropped.
    db->Execute(QStringLiteral("create trigger refuse before delete on %1 when old.text = '%2' "
                               "begin select raise(abort, 'the disk is full'); end")
                    .arg(table, text));
}

void TestDeletion::deleteEntry_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("file");
    QTest::newRow("appointment with a note") << "appointments" << true << true;
    QTest::newRow("day-note with a note") << "day_notes" << true << true;
    QTest::newRow("anniversary with a note") << "anniversaries" << true << true;
    QTest::newRow("task with a note") << "tasks" << true << true;
    QTest::newRow("contact with a note") << "contacts" << true << true;
    // The row says there is a note but no file exists; the entry must still be deletable.
    QTest::newRow("note file removed by hand") << "tasks" << true << false;
    QTest::newRow("without a note") << "contacts" << false << false;
}

void TestDeletion::deleteEntry() {
    QFETCH(QString, table);
    QFETCH(bool, marked);
    QFETCH(bool, file);
    const int code = Make(table, marked);
    if (file) Entries::WriteFile(Note(table, code), "note");
    // A file of another kind with the same code stays.
    const QString other = table == QLatin1String("tasks") ? QStringLiteral("contacts") : QStringLiteral("tasks");
    // Written whether or not the entry has a note, since a deletion that went by code alone would
    // take this file.
    Entries::WriteFile(Note(other, code), "other");

    Deletion::DeleteEntry(*db, dataDir, table, code);
    // nullopt means that there is no such row, which differs from a row without the mark of a
    // note.
    QCOMPARE(Entries::InfoPlus(*db, table, code), std::nullopt);
    QVERIFY(!QFileInfo::exists(Note(table, code)));
    // The pattern ends in a star, so a note set aside under its name plus ".deleting" would be
    // listed too and fail the comparison.
    QCOMPARE(QDir(dataDir).entryList({QStringLiteral("*.ip*")}, QDir::Files),
             QStringList{QFileInfo(Note(other, code)).fileName()});
}

void TestDeletion::deleteEntryRefusedKeepsNote() {
    const int code = Entries::DayNote(*db, QDate(2026, 3, 1), QStringLiteral("stays"), true);
    Entries::WriteFile(Note(QStringLiteral("day_notes"), code), "kept");
    RefuseDeleting(QStringLiteral("day_notes"), QStringLiteral("stays"));
    QVERIFY_THROWS_EXCEPTION(Error, Deletion::DeleteEntry(*db, dataDir, QStringLiteral("day_notes"), code));
    // The row must come through with its mark unchanged, so that it still leads to the note
    // checked next.
    QCOMPARE(Entries::InfoPlus(*db, QStringLiteral("day_notes"), code), std::optional(QStringLiteral("Not empty")));
    QCOMPARE(Entries::ReadFile(Note(QStringLiteral("day_notes"), code)), std::optional(QByteArray("kept")));
    // One file only: the note is back under its own name and no set-aside copy remains.
    QCOMPARE(QDir(dataDir).entryList({QStringLiteral("*.ip*")}, QDir::Files).size(), 1);
}

// A note written under the entry's name while its row refused to go: the set-aside note cannot
// be put back, and the refusal says where it is instead of leaving it unreported.
void TestDeletion::deleteEntryRefusedNoteNotPutBack() {
    const QString table = QStringLiteral("day_notes");
    const int code = Entries::DayNote(*db, QDate(2026, 3, 1), QStringLiteral("stays"), true);
    const QString note = Note(table, code);
    Entries::WriteFile(note, "kept");
    // Static because SQLite takes a plain function pointer, and a lambda that captures cannot be
    // turned into one.
    static QString planted;
    planted = note;
    // Lets a trigger write a file in the middle of the deletion, at the moment when the old note
    // has been moved out of the way.
    QCOMPARE(sqlite3_create_function(
                 db->Handle(), "plant_note", 0, SQLITE_UTF8, nullptr,
                 [](sqlite3_context* context, int, sqlite3_value**) {
                     Entries::WriteFile(planted, "new");
                     sqlite3_result_null(context);
                 },
                 nullptr, nullptr),
             SQLITE_OK);
    // The order inside the trigger matters: raise ends it, so the file has to be planted first.
    db->Execute(
        QStringLiteral("create trigger refuse before delete on day_notes "
                       "begin select plant_note(); select raise(abort, 'refused'); end"));
    try {
        Deletion::DeleteEntry(*db, dataDir, table, code);
        // Reached only if nothing was thrown; QFAIL then leaves the test.
        QFAIL("the entry was deleted");
    } catch (const Error& e) {
        QVERIFY2(e.description().contains(note + QStringLiteral(".deleting")), qPrintable(e.description()));
    }
    // The earlier note survives under the name the message gives, and the newer file has not
    // replaced its content.
    QCOMPARE(Entries::ReadFile(note + QStringLiteral(".deleting")), std::optional(QByteArray("kept")));
    QVERIFY(Entries::InfoPlus(*db, table, code).has_value());
}

void TestDeletion::deleteEntryNoteCannotGo() {
    const int code = Entries::Anniversary(*db, QDate(1996, 6, 15), 1990, QStringLiteral("Wedding"), true);
    // A folder where the note file should be cannot be deleted as a note.
    QVERIFY(
        QDir(dataDir).mkpath(QFileInfo(Note(QStringLiteral("anniversaries"), code)).fileName() + QStringLiteral("/x")));
    try {
        Deletion::DeleteEntry(*db, dataDir, QStringLiteral("anniversaries"), code);
        QFAIL("the entry was deleted");
    } catch (const Error& e) {
        QVERIFY2(e.description().contains(Note(QStringLiteral("anniversaries"), code)), qPrintable(e.description()));
    }
    // A note that cannot go holds back its row as well. DeleteRange differs: there the rows go and
    // the note is reported.
    QVERIFY(Entries::InfoPlus(*db, QStringLiteral("anniversaries"), code).has_value());
}

void TestDeletion::deleteRange_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("left");
    const QString a = QStringLiteral("appointments");
    const QString d = QStringLiteral("day_notes");
    // Both ends belong to the range: 1 to 2 March takes A1 and A2 and leaves A3 and A5.
    QTest::newRow("appointments of two days") << a << QDate(2026, 3, 1) << QDate(2026, 3, 2) << QStringList{"A3", "A5"};
    QTest::newRow("appointments of one day")
        << a << QDate(2026, 3, 3) << QDate(2026, 3, 3) << QStringList{"A1", "A2", "A5"};
    QTest::newRow("no appointment on that day")
        << a << QDate(2026, 3, 4) << QDate(2026, 3, 4) << QStringList{"A1", "A2", "A3", "A5"};
    // Dates the wrong way round delete nothing; they are not swapped.
    QTest::newRow("later date first") << a << QDate(2026, 3, 5) << QDate(2026, 3, 1)
                                      << QStringList{"A1", "A2", "A3", "A5"};
    // N0 is of 31 December 2025 and N2 of 2 March 2026, so both go and N4 stays.
    QTest::newRow("day-notes over the year boundary")
        << d << QDate(2025, 12, 1) << QDate(2026, 3, 2) << QStringList{"N4"};
    QTest::newRow("every day-note") << d << QDate(1900, 1, 1) << QDate(9999, 12, 31) << QStringList{};
}

void TestDeletion::deleteRange() {
    QFETCH(QString, table);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, left);
    const QString a = QStringLiteral("appointments");
    const QString d = QStringLiteral("day_notes");
    Entries::Appointment(*db, QDate(2026, 3, 1), QTime(9, 0), QStringLiteral("A1"));
    const int a2 = Entries::Appointment(*db, QDate(2026, 3, 2), QTime(9, 0), QStringLiteral("A2"), true);
    // One minute before midnight and, below, midnight itself: the last day must count to its end,
    // and a time of 0:00 must not slip into the day before.
    Entries::Appointment(*db, QDate(2026, 3, 3), QTime(23, 59), QStringLiteral("A3"));
    Entries::Appointment(*db, QDate(2026, 3, 5), QTime(0, 0), QStringLiteral("A5"));
    Entries::DayNote(*db, QDate(2025, 12, 31), QStringLiteral("N0"));
    const int n2 = Entries::DayNote(*db, QDate(2026, 3, 2), QStringLiteral("N2"), true);
    Entries::DayNote(*db, QDate(2026, 3, 4), QStringLiteral("N4"));
    Entries::WriteFile(Note(a, a2), "a2");
    Entries::WriteFile(Note(d, n2), "n2");
    // The table that is not touched, read beforehand to show that the range stays within its own
    // table.
    const QStringList others = Texts(table == a ? d : a);

    const Deletion::RangeDeleted deleted = Deletion::DeleteRange(*db, dataDir, table, first, last);
    QCOMPARE(Texts(table), left);
    QCOMPARE(Texts(table == a ? d : a), others);
    const QStringList all = table == a ? QStringList{"A1", "A2", "A3", "A5"} : QStringList{"N0", "N2", "N4"};
    // In the first row four appointments less the two left make 2 deleted rows.
    QCOMPARE(deleted.rows, qint64(all.size() - left.size()));
    // Each table has one entry with a note, A2 or N2, so the count of removed notes is 0 or 1
    // depending on whether that entry is left.
    const bool noteKept = left.contains(table == a ? QStringLiteral("A2") : QStringLiteral("N2"));
    QCOMPARE(QFileInfo::exists(Note(table, table == a ? a2 : n2)), noteKept);
    QCOMPARE(deleted.notes, noteKept ? 0 : 1);
    QVERIFY(QFileInfo::exists(table == a ? Note(d, n2) : Note(a, a2)));
    QVERIFY(deleted.notesLeft.isEmpty());
}

void TestDeletion::deleteRangeIsOneTransaction() {
    const QString a = QStringLiteral("appointments");
    const QDate day(2026, 5, 20);
    // More rows than one statement deletes, so the refusal comes after other rows went.
    const int firstCode = Entries::Appointment(*db, day, QTime(8, 0), QStringLiteral("first"), true);
    Entries::WriteFile(Note(a, firstCode), "first");
    {
        // A single transaction spares the 1200 inserts a commit each.
        Transaction fill(*db);
        for (int i = 0; i < 1200; ++i) Entries::Appointment(*db, day, QTime(9, 0), QStringLiteral("row %1").arg(i));
        fill.Commit();
    }
    // Lies just outside the range and must outlive both attempts.
    Entries::Appointment(*db, day.addDays(1), QTime(9, 0), QStringLiteral("next day"));
    RefuseDeleting(a, QStringLiteral("row 1150"));

    QVERIFY_THROWS_EXCEPTION(Error, Deletion::DeleteRange(*db, dataDir, a, day, day));
    // 1 first row, 1200 numbered ones and 1 of the next day: everything deleted before the refusal
    // is back.
    QCOMPARE(Entries::Count(*db, a), 1202);
    // The first entry's row had its turn before the refusal, yet its note must still be there.
    QVERIFY(QFileInfo::exists(Note(a, firstCode)));

    // With the refusal gone the same call succeeds, so it was the trigger alone that stopped it.
    db->Execute(QStringLiteral("drop trigger refuse"));
    const Deletion::RangeDeleted deleted = Deletion::DeleteRange(*db, dataDir, a, day, day);
    // The 1202 rows less the one of the next day.
    QCOMPARE(deleted.rows, qint64(1201));
    QCOMPARE(Texts(a), QStringList{QStringLiteral("next day")});
    QVERIFY(!QFileInfo::exists(Note(a, firstCode)));
}

void TestDeletion::deleteRangeNoteFilesAfterCommit() {
    const QString d = QStringLiteral("day_notes");
    const QDate day(2026, 7, 1);
    // Marked as having a note, but no file is made for it. The three entries stand for a missing
    // file, one that cannot be deleted, and an ordinary one.
    const int gone = Entries::DayNote(*db, day, QStringLiteral("removed by hand"), true);
    const int stuck = Entries::DayNote(*db, day, QStringLiteral("a folder in its place"), true);
    const int plain = Entries::DayNote(*db, day, QStringLiteral("with its file"), true);
    QVERIFY(QDir(dataDir).mkpath(QFileInfo(Note(d, stuck)).fileName() + QStringLiteral("/x")));
    Entries::WriteFile(Note(d, plain), "note");

    const Deletion::RangeDeleted deleted = Deletion::DeleteRange(*db, dataDir, d, day, day);
    // All three rows go although one note is stuck: trouble with files no longer undoes the
    // deletion.
    QCOMPARE(deleted.rows, qint64(3));
    QCOMPARE(Entries::Count(*db, d), 0);
    // Counts files really removed, here the ordinary one. The missing file is neither counted nor
    // reported as left.
    QCOMPARE(deleted.notes, qint64(1));
    QCOMPARE(deleted.notesLeft.size(), 1);
    // The text names the path, so the user can find what stayed behind.
    QVERIFY2(deleted.notesLeft.front().contains(Note(d, stuck)), qPrintable(deleted.notesLeft.front()));
    QVERIFY(!QFileInfo::exists(Note(d, gone)));
    QVERIFY(!QFileInfo::exists(Note(d, plain)));
}

QUORVIN_TEST_MAIN(TestDeletion)
#include "tst_deletion.moc"
