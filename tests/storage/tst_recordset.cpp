/*
 * Runs a Recordset through reading, converting, adding, editing, deleting and searching rows,
 * against a data set built anew for each case. init() makes the FreshDataSet and cleanup() drops
 * it, so codes start over at 1 and no row reaches the next case. Rows go in through AddNote(),
 * through the recordset under test or as plain SQL through Execute(), and are then read back by a
 * second recordset or counted with ds->Count(), so that a test sees what was stored and not just
 * what the recordset remembers. Expected failures run inside ErrorNumber(), whose result is
 * compared with a value of Error.
 */
#include "StorageFixture.h"

#include <QDate>
#include <QTest>
#include <QTime>

#include <sqlite3.h>

class TstRecordset : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void forwardOnlyReadsInQueryOrder();
    void emptyResultIsAtEofAtOnce();
    void fieldNamesIgnoreCase();
    void readsTypedValues();
    void textsBecomeDatesAndTimes_data();
    void textsBecomeDatesAndTimes();
    void unconvertibleTextIsRefused_data();
    void unconvertibleTextIsRefused();
    void addNewAssignsTheCodeAtOnce();
    void addNewKeepsTheCurrentRow();
    void editWritesOnlyChangedFields();
    void cancelUpdateDiscards();
    void deleteThenMoveNextReachesTheNextRow();
    void findFirstSearchesInMemory();
    void findFirstSeesChangesMadeElsewhere_data();
    void findFirstSeesChangesMadeElsewhere();
    void rowDeletedElsewhereIsNotWritten_data();
    void rowDeletedElsewhereIsNotWritten();
    void misuseThrows_data();
    void misuseThrows();
    void parametersAreBoundNotSpliced();
    void repeatedQueryReusesItsStatement();
    void recordsetOutlivingItsDatabaseFailsCleanly();

private:
    // Lives from init() to cleanup(), which Qt Test calls around each test function and, for
    // data-driven ones, around each data row. The recordsets in the tests are locals, so they are
    // gone before the data set is destroyed.
    std::unique_ptr<FreshDataSet> ds;
    // Dereferences without a check, so it may be used only between init() and cleanup().
    Database& Db() { return *ds->db; }
    int AddNote(const QDate& date, const QString& text);
};

void TstRecordset::init() { ds = std::make_unique<FreshDataSet>(); }
void TstRecordset::cleanup() { ds.reset(); }

// Adds one day note and returns the code it got. The first note in a new data set gets 1, which
// several tests rely on when they write codes out as numbers.
int TstRecordset::AddNote(const QDate& date, const QString& text) {
    Recordset rs = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"date", date);
    rs.SetField(u"text", text);
    // The code has to be read while the new row is still pending. After Update() the recordset is
    // back where it was before AddNew(), so the same call would read another row's code or, in an
    // empty table, fail for want of a current row.
    const int code = rs.Int(u"code");
    rs.Update();
    return code;
}

void TstRecordset::forwardOnlyReadsInQueryOrder() {
    AddNote(QDate(2024, 3, 2), "b");
    AddNote(QDate(2024, 3, 1), "a");
    AddNote(QDate(2024, 3, 3), "c");
    // Dates between # signs are written month first, and "between" includes both ends: 1 and 2
    // March are found and 3 March is not. The notes were added in the order b, a, c, so getting b
    // before a comes from "order by date desc", not from the order of insertion alone.
    Recordset rs = Db().OpenRecordset(
        "select text from day_notes where date between #03/01/2024# and #03/02/2024# "
        "order by date desc",
        RecordsetType::ForwardOnly);
    QStringList texts;
    for (; !rs.AtEOF(); rs.MoveNext()) texts << rs.Text(u"text");
    QCOMPARE(texts, QStringList({"b", "a"}));
    // Stepping on from the end is an error and not a silent no-op, so a loop has to test AtEOF()
    // before each MoveNext().
    QCOMPARE(ErrorNumber([&] { rs.MoveNext(); }), int(Error::NoCurrentRecord));
}

void TstRecordset::emptyResultIsAtEofAtOnce() {
    for (RecordsetType type : {RecordsetType::ForwardOnly, RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        Recordset rs = Db().OpenRecordset("select * from day_notes where date = #01/01/2000#", type);
        QVERIFY(rs.AtEOF());
        QCOMPARE(ErrorNumber([&] { rs.Field(u"text"); }), int(Error::NoCurrentRecord));
        // The field name is checked before the row. Even with no current row, a misspelt name
        // reports UnknownField instead of hiding behind NoCurrentRecord.
        QCOMPARE(ErrorNumber([&] { rs.Field(u"nosuch"); }), int(Error::UnknownField));
    }
}

void TstRecordset::fieldNamesIgnoreCase() {
    AddNote(QDate(2024, 3, 1), "a");
    for (RecordsetType type : {RecordsetType::ForwardOnly, RecordsetType::Snapshot, RecordsetType::Dynaset}) {
        // The query spells the columns in one way and the reads below in others, so the match
        // cannot come from either side merely repeating the other's spelling.
        Recordset rs = Db().OpenRecordset("SELECT Code, TEXT from day_notes", type);
        QCOMPARE(rs.Field(u"code"), QVariant(1));
        QCOMPARE(rs.Text(u"Text"), QString("a"));
        QCOMPARE(rs.Text(u"tExT"), QString("a"));
    }
    Recordset rs = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
    rs.Edit();
    rs.SetField(u"TEXT", "b");
    rs.Update();
    // The current row shows the saved value straight after Update(), without the query being
    // opened again.
    QCOMPARE(rs.Text(u"text"), QString("b"));
}

void TstRecordset::readsTypedValues() {
    // Plain SQL has to use the stored forms itself: the date as year-month-day, the time with
    // seconds and -1 for yes. The alarm column is ordinary text, although its value looks like a
    // date and time.
    Db().Execute(
        "insert into appointments (date, time, alarmed, alarm, text) "
        "values ('2024-05-06', '14:30:00', -1, '06/May/2024 02:20 pm', 'Dentist')");
    // "missing" is a computed column that belongs to no table. It provides a null, and shows that
    // reading also works where there is no field definition to look up.
    Recordset rs = Db().OpenRecordset(
        "select code, date, time, alarmed, alarm, text, info_plus, "
        "null as missing from appointments",
        RecordsetType::ForwardOnly);
    QCOMPARE(rs.Field(u"code").typeId(), int(QMetaType::Int));
    QCOMPARE(rs.Field(u"date"), QVariant(QDate(2024, 5, 6)));
    QCOMPARE(rs.Field(u"time"), QVariant(QTime(14, 30)));
    QCOMPARE(rs.Field(u"alarmed"), QVariant(true));
    // The same field gives true through Field() but -1 through Int(). Code that compares Int()
    // with 1 to test for yes would therefore fail.
    QCOMPARE(rs.Int(u"alarmed"), -1);
    QCOMPARE(rs.Field(u"alarm"), QVariant(QString("06/May/2024 02:20 pm")));
    // info_plus was left out of the insert, so this is the column's default, an empty string and
    // not a null.
    QCOMPARE(rs.Field(u"info_plus"), QVariant(QString("")));
    // Only Field() tells a null from a real value: Text() turns it into an empty string and Int()
    // into 0, neither of which can be told from a stored "" or 0.
    QVERIFY(rs.Field(u"missing").isNull());
    QCOMPARE(rs.Text(u"missing"), QString());
    QCOMPARE(rs.Int(u"missing"), 0);
    QCOMPARE(rs.Date(u"date"), QDate(2024, 5, 6));
    QCOMPARE(rs.Time(u"time"), QTime(14, 30));
}

// Each row names a field, the value handed to SetField() and the value that must come back, both
// from the pending row and from storage.
void TstRecordset::textsBecomeDatesAndTimes_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("read");

    QTest::newRow("ISO date") << "date" << QVariant("2024-02-29") << QVariant(QDate(2024, 2, 29));
    // The year 9999 is an ordinary date here, read back as 1 January 9999 and not turned into a
    // null.
    QTest::newRow("no-date sentinel") << "date" << QVariant("01/Jan/9999") << QVariant(QDate(9999, 1, 1));
    // Day, month name, year. The month is matched without regard to case, and the day needs no
    // leading zero.
    QTest::newRow("picker form, any case") << "date" << QVariant("5/dec/2023") << QVariant(QDate(2023, 12, 5));
    QTest::newRow("date value") << "date" << QVariant(QDate(1996, 2, 29)) << QVariant(QDate(1996, 2, 29));
    // A date field keeps only the date part: 3:04 on 2 January 2001 reads back as just 2 January
    // 2001.
    QTest::newRow("date and time value") << "date" << QVariant(QDateTime(QDate(2001, 1, 2), QTime(3, 4)))
                                         << QVariant(QDate(2001, 1, 2));
    QTest::newRow("hh:mm") << "time" << QVariant("14:30") << QVariant(QTime(14, 30));
    QTest::newRow("hh:mm:ss") << "time" << QVariant("07:05:09") << QVariant(QTime(7, 5, 9));
    QTest::newRow("single-digit hour") << "time" << QVariant("7:05") << QVariant(QTime(7, 5));
    QTest::newRow("am/pm") << "time" << QVariant("02:30 pm") << QVariant(QTime(14, 30));
    QTest::newRow("time value") << "time" << QVariant(QTime(23, 59, 59)) << QVariant(QTime(23, 59, 59));
    // A null is accepted where an empty string is not: unconvertibleTextIsRefused() expects "" in
    // the same field to fail. Clearing a date therefore takes a null QVariant.
    QTest::newRow("null clears") << "date" << QVariant() << QVariant();
    QTest::newRow("yes/no from true") << "alarmed" << QVariant(true) << QVariant(true);
    QTest::newRow("yes/no from -1") << "alarmed" << QVariant(-1) << QVariant(true);
    QTest::newRow("yes/no from 0") << "alarmed" << QVariant(0) << QVariant(false);
    // The field's type decides and not the value's: 42 goes in as a number and comes back as the
    // string "42".
    QTest::newRow("number into text") << "text" << QVariant(42) << QVariant("42");
}

void TstRecordset::textsBecomeDatesAndTimes() {
    QFETCH(QString, field);
    QFETCH(QVariant, given);
    QFETCH(QVariant, read);
    Recordset rs = Db().OpenRecordset("appointments", RecordsetType::Dynaset);
    rs.AddNew();
    // An appointment cannot be saved without alarmed and text, so both get valid values first. The
    // field under test is set last and replaces that value when it is one of the two.
    rs.SetField(u"alarmed", false);
    rs.SetField(u"text", "x");
    rs.SetField(field, given);
    QCOMPARE(rs.Field(field), read);  // the edit buffer already reads converted
    rs.Update();
    // A second recordset reads the row from the table, so the comparison covers the trip through
    // storage and not only the edit buffer.
    Recordset back = Db().OpenRecordset("appointments", RecordsetType::Snapshot);
    QCOMPARE(back.Field(field), read);
}

// These values must fail in SetField() itself, before any Update(). A value that was accepted here
// and stored as it stands would later come back as something other than a date, time or yes/no.
void TstRecordset::unconvertibleTextIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("given");
    QTest::newRow("not a date") << "date" << QVariant("tomorrow");
    QTest::newRow("impossible date") << "date" << QVariant("30/Feb/2023");
    // This could be 2 March or 3 February, so it is refused and not guessed. Slashes are accepted
    // in a value only with a month name, while a # literal in a query is always month first.
    QTest::newRow("month first is ambiguous") << "date" << QVariant("02/03/2023");
    QTest::newRow("empty date") << "date" << QVariant("");
    QTest::newRow("not a time") << "time" << QVariant("noon");
    QTest::newRow("hour 25") << "time" << QVariant("25:00");
    QTest::newRow("not yes/no") << "alarmed" << QVariant("maybe");
    QTest::newRow("not a number") << "code" << QVariant("x");
}

void TstRecordset::unconvertibleTextIsRefused() {
    QFETCH(QString, field);
    QFETCH(QVariant, given);
    Recordset rs = Db().OpenRecordset("appointments", RecordsetType::Dynaset);
    rs.AddNew();
    const int number = ErrorNumber([&] { rs.SetField(field, given); });
    // The code is the database's: setting it is refused before its value is looked at.
    QCOMPARE(number, field == "code" ? int(Error::NotUpdatable) : int(Error::InvalidValue));
}

void TstRecordset::addNewAssignsTheCodeAtOnce() {
    AddNote(QDate(2024, 1, 1), "first");
    Recordset rs = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
    rs.AddNew();
    // The first note took code 1, so the pending row already shows 2 although nothing has been
    // saved yet. Callers can use the code before Update().
    QCOMPARE(rs.Field(u"code"), QVariant(2));
    QCOMPARE(rs.Field(u"info_plus"), QVariant(QString()));  // the default shows before Update
    rs.SetField(u"text", "second");
    rs.Update();
    QCOMPARE(ds->Count("select * from day_notes where code = 2 and text = 'second'"), 1);

    // Two AddNew open at once on the same table never get the same code.
    Recordset other = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
    // The numbers are handed out by AddNew() and not by Update(): this recordset gets 3 and the
    // other 4 while neither row is in the table. Taking the highest stored code plus one would
    // give 3 to both.
    rs.AddNew();
    other.AddNew();
    QCOMPARE(rs.Int(u"code"), 3);
    QCOMPARE(other.Int(u"code"), 4);
    // Saved in the opposite order on purpose. Code 4 reaches the table before code 3, and neither
    // Update() renumbers its row or collides with the other.
    other.SetField(u"text", "fourth");
    other.Update();
    rs.SetField(u"text", "third");
    rs.Update();
    QCOMPARE(ds->Count("select * from day_notes"), 4);
}

void TstRecordset::addNewKeepsTheCurrentRow() {
    AddNote(QDate(2024, 1, 1), "one");
    AddNote(QDate(2024, 1, 2), "two");
    Recordset rs = Db().OpenRecordset("select * from day_notes order by code", RecordsetType::Dynaset);
    QCOMPARE(rs.Text(u"text"), QString("one"));
    rs.AddNew();
    rs.SetField(u"text", "three");
    rs.Update();
    // Adding does not move the recordset: it still stands on "one", and the new row has to be
    // looked for, as the next step does.
    QCOMPARE(rs.Text(u"text"), QString("one"));
    rs.FindFirst("code = 3");  // the added row is part of the dynaset
    QVERIFY(!rs.NoMatch());
    QCOMPARE(rs.Text(u"text"), QString("three"));
    QCOMPARE(rs.Field(u"date"), QVariant());

    // At the end before AddNew, at the end after it.
    Recordset tail = Db().OpenRecordset("select * from day_notes where code = 0", RecordsetType::Dynaset);
    QVERIFY(tail.AtEOF());
    tail.AddNew();
    tail.SetField(u"text", "four");
    tail.Update();
    QVERIFY(tail.AtEOF());
}

void TstRecordset::editWritesOnlyChangedFields() {
    const int code = AddNote(QDate(2024, 1, 1), "before");
    // Opened before the outside update, so this recordset read the row with the date 1 January
    // 2024.
    Recordset rs =
        Db().OpenRecordset(QStringLiteral("select * from day_notes where code = %1").arg(code), RecordsetType::Dynaset);
    // Another writer changes the date meanwhile; an edit of the text alone must not undo that.
    Db().Execute("update day_notes set date = '2030-06-07'");
    // If Update() wrote back each field as it was read at opening, 1 January 2024 would replace 7
    // June 2030. Only text was set during the edit, so only text may be written.
    rs.Edit();
    rs.SetField(u"text", "after");
    QCOMPARE(rs.Text(u"text"), QString("after"));
    rs.Update();
    Recordset back = Db().OpenRecordset("day_notes", RecordsetType::Snapshot);
    QCOMPARE(back.Text(u"text"), QString("after"));
    QCOMPARE(back.Date(u"date"), QDate(2030, 6, 7));

    // A refused change leaves the row as it was and the edit open for another try.
    rs.Edit();
    // SetField() takes the empty string without complaint, and the rule against it is applied at
    // Update(). Compare a value of the wrong kind, which SetField() refuses at once.
    rs.SetField(u"text", "");
    QCOMPARE(ErrorNumber([&] { rs.Update(); }), int(Error::ZeroLength));
    // There is no second Edit() before this: the failed Update() left the edit pending, and
    // SetField() would throw NotUpdatable without one.
    rs.SetField(u"text", "fixed");
    rs.Update();
    QCOMPARE(ds->Count("select * from day_notes where text = 'fixed'"), 1);
}

void TstRecordset::cancelUpdateDiscards() {
    AddNote(QDate(2024, 1, 1), "kept");
    Recordset rs = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
    rs.Edit();
    rs.SetField(u"text", "lost");
    rs.CancelUpdate();
    QCOMPARE(rs.Text(u"text"), QString("kept"));
    // CancelUpdate() ends the edit as well as dropping its values, so an Update() after it has
    // nothing to save and is an error.
    QCOMPARE(ErrorNumber([&] { rs.Update(); }), int(Error::NotUpdatable));
    rs.AddNew();
    rs.SetField(u"text", "lost too");
    rs.CancelUpdate();
    QCOMPARE(ds->Count("select * from day_notes"), 1);
    QCOMPARE(ds->Count("select * from day_notes where text = 'kept'"), 1);
}

void TstRecordset::deleteThenMoveNextReachesTheNextRow() {
    // Four notes with the texts "1" to "4", of which the query below covers the middle two.
    for (int day = 1; day <= 4; ++day) AddNote(QDate(2024, 1, day), QString::number(day));
    Recordset rs = Db().OpenRecordset("select * from day_notes where date between #01/02/2024# and #01/03/2024#",
                                      RecordsetType::Dynaset);
    QStringList deleted;
    // Delete() leaves the recordset on the deleted row, which can no longer be read, and
    // MoveNext() steps from there to the next one. If Delete() moved on by itself, the loop's
    // MoveNext() would jump over "3" and only "2" would be deleted.
    for (; !rs.AtEOF(); rs.MoveNext()) {
        deleted << rs.Text(u"text");
        rs.Delete();
        QCOMPARE(ErrorNumber([&] { rs.Field(u"text"); }), int(Error::NoCurrentRecord));
    }
    QCOMPARE(deleted, QStringList({"2", "3"}));
    QCOMPARE(ds->Count("select * from day_notes"), 2);
}

void TstRecordset::findFirstSearchesInMemory() {
    Db().Execute(
        "insert into anniversaries (date, first_year, text) values "
        "('1996-03-01', 0, 'a'), ('1996-03-02', 1990, 'b'), ('1996-03-02', 0, 'c')");
    Recordset rs = Db().OpenRecordset(
        "select date, first_year, text from anniversaries "
        "where date between #03/01/1996# and #03/31/1996#",
        RecordsetType::Snapshot);
    // Row b has the right date, but 1990 is neither 0 nor at most 1980. Row c has the same date
    // and a first_year of 0, so it is the first to meet the whole condition; without the brackets
    // honoured the answer could differ.
    rs.FindFirst("date = #03/02/1996# and (first_year = 0 or first_year <= 1980)");
    QVERIFY(!rs.NoMatch());
    QCOMPARE(rs.Text(u"text"), QString("c"));
    rs.FindFirst("date = #03/05/1996#");
    QVERIFY(rs.NoMatch());
    QCOMPARE(rs.Text(u"text"), QString("c"));  // a failed search leaves the current row
    // The current row is c, the third, yet a is found: the search starts from the first row and
    // not from the current one. The capital A also shows that texts compare without regard to
    // case.
    rs.FindFirst("text = 'A'");
    QVERIFY(!rs.NoMatch());
    QCOMPARE(rs.Field(u"date"), QVariant(QDate(1996, 3, 1)));
    // The date elsewhere in the row than first.
    Recordset reordered = Db().OpenRecordset(
        "select text, first_year, date from anniversaries where date between #03/01/1996# and #03/31/1996#",
        RecordsetType::Snapshot);
    // Rows b and c both have this date, and the earlier of them has to be chosen.
    reordered.FindFirst("date = #03/02/1996#");
    QVERIFY(!reordered.NoMatch());
    QCOMPARE(reordered.Text(u"text"), QString("b"));
    // The two mistakes are told apart: a name that is not a column gives UnknownField, while a #
    // literal that is no real date, such as 30 February, makes the condition itself invalid.
    QCOMPARE(ErrorNumber([&] { rs.FindFirst("nosuch = 1"); }), int(Error::UnknownField));
    QCOMPARE(ErrorNumber([&] { rs.FindFirst("date = #02/30/1996#"); }), int(Error::QuerySyntax));
}

void TstRecordset::findFirstSeesChangesMadeElsewhere_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("found");  // the text of the row found, "" for no match
    const int sn = int(RecordsetType::Snapshot), dy = int(RecordsetType::Dynaset);
    // A dynaset shows the table as it is now; a snapshot is a copy of the rows as they were.
    QTest::newRow("dynaset, first match deleted") << dy << "delete"
                                                  << "second";
    QTest::newRow("dynaset, first match changed") << dy << "change"
                                                  << "second";
    QTest::newRow("dynaset, every match deleted") << dy << "delete both"
                                                  << "";
    QTest::newRow("snapshot, first match deleted") << sn << "delete"
                                                   << "first";
    QTest::newRow("snapshot, first match changed") << sn << "change"
                                                   << "first";
}

void TstRecordset::findFirstSeesChangesMadeElsewhere() {
    QFETCH(int, type);
    QFETCH(QString, change);
    QFETCH(QString, found);
    const int first = AddNote(QDate(2024, 6, 1), "first");
    const int second = AddNote(QDate(2024, 6, 1), "second");
    AddNote(QDate(2024, 6, 2), "other");
    // Opened while the three notes are still in place, so that what happens in the block below
    // goes on behind this recordset's back.
    Recordset rs = Db().OpenRecordset("select * from day_notes order by code", RecordsetType(type));
    {
        // Another recordset, as another routine would use.
        Recordset other = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
        other.FindFirst(QStringLiteral("code = %1").arg(first));
        // The first note is moved to 3 June, so it stays in the table but no longer meets the
        // search for 1 June.
        if (change == "change") {
            other.Edit();
            other.SetField(u"date", QDate(2024, 6, 3));
            other.Update();
        } else {
            other.Delete();
        }
        if (change == "delete both") {
            other.FindFirst(QStringLiteral("code = %1").arg(second));
            other.Delete();
        }
    }
    rs.FindFirst("date = #06/01/2024#");
    // Two notes were on 1 June. Once the first is deleted or moved, a dynaset has to land on
    // "second"; with both deleted nothing matches; a snapshot still answers "first".
    QCOMPARE(rs.NoMatch(), found.isEmpty());
    if (!found.isEmpty()) QCOMPARE(rs.Text(u"text"), found);
    if (type == int(RecordsetType::Dynaset)) {
        // The row deleted elsewhere is passed over as one deleted here.
        rs.FindFirst("text = 'other'");
        QVERIFY(!rs.NoMatch());
        // Changed and deleted rows part ways here. The moved note still exists and is found by its
        // code, while a deleted one gives no match.
        rs.FindFirst(QStringLiteral("code = %1").arg(first));
        QCOMPARE(rs.NoMatch(), change != "change");
    }
}

void TstRecordset::rowDeletedElsewhereIsNotWritten_data() {
    QTest::addColumn<QString>("when");
    QTest::newRow("before Edit") << "edit";
    QTest::newRow("between Edit and Update") << "update";
    QTest::newRow("before Delete") << "delete";
}

void TstRecordset::rowDeletedElsewhereIsNotWritten() {
    QFETCH(QString, when);
    const int gone = AddNote(QDate(2024, 6, 1), "gone");
    AddNote(QDate(2024, 6, 2), "next");
    Recordset rs = Db().OpenRecordset("select * from day_notes order by code", RecordsetType::Dynaset);
    // Deletes through plain SQL, so that rs gets no notice from its own methods and can learn of
    // it only when it next touches the row.
    const auto deleteElsewhere = [&] { Db().Execute("delete from day_notes where code = ?", {gone}); };
    QString description;
    if (when == "edit") {
        deleteElsewhere();
        QCOMPARE(ErrorNumber([&] { rs.Edit(); }, &description), int(Error::NoCurrentRecord));
    } else if (when == "update") {
        rs.Edit();
        rs.SetField(u"text", "changed");
        deleteElsewhere();
        // The edit began while the row existed, so Update() is the first chance to notice. An
        // update that matches no row is no error to SQLite, so the loss has to be detected and
        // reported.
        QCOMPARE(ErrorNumber([&] { rs.Update(); }, &description), int(Error::NoCurrentRecord));
    } else {
        deleteElsewhere();
        QCOMPARE(ErrorNumber([&] { rs.Delete(); }, &description), int(Error::NoCurrentRecord));
    }
    QCOMPARE(description, QString("The row was deleted meanwhile."));
    // The row is not written back, and the recordset treats it as deleted.
    QCOMPARE(ds->Count("select * from day_notes"), 1);
    QCOMPARE(ds->Count("select * from day_notes where text = 'next'"), 1);
    QCOMPARE(ErrorNumber([&] { rs.Field(u"text"); }), int(Error::NoCurrentRecord));
    // Unlike a refused value, which leaves the edit open for another try, a vanished row ends it.
    // No further Update() could succeed, so nothing stays pending.
    QCOMPARE(ErrorNumber([&] { rs.Update(); }), int(Error::NotUpdatable));  // nothing pending
    // The deleted row still marks the position, so moving on reaches "next" and does not skip it.
    rs.MoveNext();
    QCOMPARE(rs.Text(u"text"), QString("next"));
}

void TstRecordset::misuseThrows_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("number");

    // The types travel through the data table as int and are turned back into RecordsetType when
    // the recordset is opened.
    const int fo = int(RecordsetType::ForwardOnly), sn = int(RecordsetType::Snapshot), dy = int(RecordsetType::Dynaset);
    QTest::newRow("set without AddNew or Edit") << dy << "set" << int(Error::NotUpdatable);
    QTest::newRow("update without AddNew or Edit") << dy << "update" << int(Error::NotUpdatable);
    QTest::newRow("set unknown field") << dy << "setUnknown" << int(Error::UnknownField);
    QTest::newRow("set the code") << dy << "setCode" << int(Error::NotUpdatable);
    QTest::newRow("snapshot AddNew") << sn << "addNew" << int(Error::NotUpdatable);
    QTest::newRow("snapshot Edit") << sn << "edit" << int(Error::NotUpdatable);
    QTest::newRow("snapshot Delete") << sn << "delete" << int(Error::NotUpdatable);
    QTest::newRow("forward-only AddNew") << fo << "addNew" << int(Error::NotUpdatable);
    QTest::newRow("forward-only Delete") << fo << "delete" << int(Error::NotUpdatable);
    QTest::newRow("forward-only FindFirst") << fo << "find" << int(Error::NotUpdatable);
    QTest::newRow("read unknown field") << fo << "readUnknown" << int(Error::UnknownField);
    QTest::newRow("closed recordset") << fo << "closed" << int(Error::DatabaseFailure);
}

void TstRecordset::misuseThrows() {
    QFETCH(int, type);
    QFETCH(QString, action);
    QFETCH(int, number);
    AddNote(QDate(2024, 1, 1), "x");
    Recordset rs = Db().OpenRecordset("day_notes", RecordsetType(type));
    // Exactly one of these conditions holds for each data row, so one action runs. An action name
    // matching none of them would run nothing and throw nothing.
    const int got = ErrorNumber([&] {
        if (action == "set") rs.SetField(u"text", "y");
        if (action == "update") rs.Update();
        // Edit() comes first so that the error can come only from the field name. Without it
        // SetField() could fail for the missing edit instead.
        if (action == "setUnknown") rs.Edit(), rs.SetField(u"nosuch", "y");
        // The capitals make sure that the code field is also protected when it is spelt in another
        // case.
        if (action == "setCode") rs.Edit(), rs.SetField(u"CODE", 5);
        if (action == "addNew") rs.AddNew();
        if (action == "edit") rs.Edit();
        if (action == "delete") rs.Delete();
        if (action == "find") rs.FindFirst("code = 1");
        if (action == "readUnknown") rs.Field(u"nosuch");
        // Even asking for the end of a closed recordset throws, so AtEOF() cannot be used to test
        // whether one is open.
        if (action == "closed") rs.Close(), rs.AtEOF();
    });
    QCOMPARE(got, number);
    // Whatever was tried, the note must still be there with its code and text unchanged, including
    // where an Edit() was begun and never saved.
    QCOMPARE(ds->Count("select * from day_notes where code = 1 and text = 'x'"), 1);
}

void TstRecordset::parametersAreBoundNotSpliced() {
    // The quote would end an SQL string literal if the text were pasted into the statement, and
    // what follows it would be read as SQL.
    const QString tricky = "O'Brien'); drop table contacts";
    Db().Execute("insert into contact_cat (name) values (?)", {tricky});
    // The upper-case form must still find the name, since texts compare without regard to case.
    // The built-in category has code 1, so "code > ?" with 1 leaves only the new one, code 2.
    Recordset rs = Db().OpenRecordset("select code from contact_cat where name = ? and code > ?",
                                      RecordsetType::ForwardOnly, {tricky.toUpper(), 1});
    QVERIFY(!rs.AtEOF());
    QCOMPARE(rs.Int(u"code"), 2);
    // Zero rows is not the only point: if the table had been dropped, the query would fail instead
    // of counting.
    QCOMPARE(ds->Count("select * from contacts"), 0);
    // Dates and values mix in the order they appear.
    AddNote(QDate(2024, 1, 2), "x");
    // One condition is a # literal and the other a placeholder. The single value given must go to
    // text and not to the date, however the literal is passed on to SQLite.
    QCOMPARE(ds->Count("select * from day_notes where date = #01/02/2024# and text = ?", {"X"}), 1);
    // A placeholder without a value is refused. SQLite itself would treat it as null, and the
    // query would quietly find nothing.
    QCOMPARE(ErrorNumber([&] { ds->Count("select * from day_notes where text = ?"); }), int(Error::QuerySyntax));
}

namespace {

// Counts the statements that are prepared on the connection and not yet finalized, including idle
// ones kept for reuse. Passing nullptr to sqlite3_next_stmt() starts the walk at the first.
int PreparedStatements(sqlite3* db) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++n;
    return n;
}

}  // namespace

void TstRecordset::repeatedQueryReusesItsStatement() {
    AddNote(QDate(2024, 1, 15), "x");
    // Taken after AddNote(), so statements left prepared by adding the note are already in the
    // count.
    const int before = PreparedStatements(Db().Handle());
    int found = 0;
    // The 31 query texts differ only in their date, and together they may add one statement, not
    // 31. Each recordset is destroyed at the end of its turn, which leaves the statement free for
    // the next day.
    for (QDate day(2024, 1, 1); day <= QDate(2024, 1, 31); day = day.addDays(1)) {
        Recordset rs = Db().OpenRecordset(
            "select code, text, info_plus from day_notes where date = #" + day.toString("MM/dd/yyyy") + "#",
            RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext()) ++found;
    }
    QCOMPARE(found, 1);
    QCOMPARE(PreparedStatements(Db().Handle()), before + 1);

    // Two open at once on the same text each get a statement of their own.
    Recordset a = Db().OpenRecordset("select text from day_notes", RecordsetType::ForwardOnly);
    Recordset b = Db().OpenRecordset("select text from day_notes", RecordsetType::ForwardOnly);
    // Stepping b to its end must not disturb a. If they shared one statement, a would have been
    // moved past its only row, and the read below would fail.
    b.MoveNext();
    QVERIFY(b.AtEOF());
    QCOMPARE(a.Text(u"text"), QString("x"));
}

void TstRecordset::recordsetOutlivingItsDatabaseFailsCleanly() {
    AddNote(QDate(2024, 1, 1), "x");
    Recordset forward = Db().OpenRecordset("day_notes", RecordsetType::ForwardOnly);
    Recordset dynaset = Db().OpenRecordset("day_notes", RecordsetType::Dynaset);
    // Closes the connection under two open recordsets. They are destroyed only when the test
    // returns, so their clean-up has to cope with a closed database too.
    Db().Close();
    QVERIFY(!Db().IsOpen());
    // The two types differ after closing: the forward-only recordset can no longer read even its
    // current row, while the dynaset still can. Anything that needs the database, such as
    // Delete(), fails for both kinds alike with DatabaseFailure.
    QCOMPARE(ErrorNumber([&] { forward.Field(u"text"); }), int(Error::DatabaseFailure));
    QCOMPARE(dynaset.Text(u"text"), QString("x"));  // what was read stays readable
    QCOMPARE(ErrorNumber([&] { dynaset.Delete(); }), int(Error::DatabaseFailure));
    QCOMPARE(ErrorNumber([&] { Db().OpenRecordset("day_notes", RecordsetType::Snapshot); }),
             int(Error::DatabaseFailure));
}

// Provides a main() without a GUI, so the tests need no display. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
