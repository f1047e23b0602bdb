/*
 * Checks what a data set guarantees by its schema: its tables and defaults, the rules for values,
 * codes that are never given twice, and indexes that are used and sorted in the right order. Each
 * test builds its own FreshDataSet, so nothing is shared between them. Valid and invalid rows
 * mostly go in through AddRow(), which uses a dynaset, while the tests of stored forms also write
 * plain SQL to show that the rules hold there. The last test goes below Database and alters the
 * file with SQLite directly, then opens it again to see its indexes rebuilt.
 */
#include "StorageFixture.h"
#include "storage/Collation.h"
#include "storage/SearchIndex.h"

#include <QDate>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

class TstSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newDataSetHoldsOnlyTheBuiltInCategories();
    void definesEveryTable();
    void defaultsFillOmittedFields();
    void refusesRowsThatBreakTheRules_data();
    void refusesRowsThatBreakTheRules();
    void refusesBadValuesWrittenAsSql_data();
    void refusesBadValuesWrittenAsSql();
    void sizesCountCharactersNotBytes();
    void indexesAllowDuplicates();
    void codesAreNeverReused();
    void storedFormsKeepTheirType();
    void dateIndexServesEqualityAndBetween();
    void indexesOfAnotherOrderRebuiltAtOpen_data();
    void indexesOfAnotherOrderRebuiltAtOpen();
};

namespace {

using Fields = QList<QPair<QString, QVariant>>;

// Adds a row through a dynaset, as the program does.
int AddRow(Database& db, const QString& table, const Fields& fields) {
    // Errors from SetField() and Update() pass straight through to the caller, so a test can wrap
    // the whole call in ErrorNumber() without caring which step refuses the row.
    Recordset rs = db.OpenRecordset(table, RecordsetType::Dynaset);
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    // Read before Update(), which takes the recordset back to the row that was current before
    // AddNew().
    const int code = rs.Int(u"code");
    rs.Update();
    return code;
}

// Collects one field from each row in the order of the query. A query without rows gives an empty
// list, not an error.
QVariantList Column(Database& db, const QString& sql, QStringView field) {
    Recordset rs = db.OpenRecordset(sql, RecordsetType::ForwardOnly);
    QVariantList values;
    for (; !rs.AtEOF(); rs.MoveNext()) values << rs.Field(field);
    return values;
}

// A contact that is accepted as it stands, so a test can add one bad field and know that this
// field is the cause. cat_code 1 is the built-in category.
const Fields ValidContact = {{"cat_code", 1}, {"surname", "Smith"}, {"file_under", "S"}};

}  // namespace

void TstSchema::newDataSetHoldsOnlyTheBuiltInCategories() {
    FreshDataSet ds;
    // Comparing whole lists checks the number as well as the name: a second category would fail
    // here too.
    QCOMPARE(Column(*ds.db, "select name from task_cat", u"name"), QVariantList{"Tasks"});
    QCOMPARE(Column(*ds.db, "select name from contact_cat", u"name"), QVariantList{"Contacts"});
    for (const char* table : {"day_notes", "appointments", "anniversaries", "tasks", "contacts"})
        QCOMPARE(ds.Count(QStringLiteral("select * from ") + QLatin1String(table)), 0);
    QCOMPARE(ds.db->SchemaVersion(), Schema::Version);
    // The seven tables, and beside them the search index's own and the order of the indexes.
    QCOMPARE(ds.Count("select name from sqlite_master where type = 'table' and name not like 'sqlite%' "
                      "and name not like 'search_%' and name <> 'collation_version'"),
             7);
    // A new data set already records the order that the running collation sorts by, so opening it
    // again gives no cause for rebuilding.
    QCOMPARE(Schema::IndexOrder(*ds.db), QString::fromUtf8(Collation::Version()));
    QVERIFY(SearchIndex::Exists(*ds.db));
}

void TstSchema::definesEveryTable() {
    FreshDataSet ds;
    for (const Schema::TableDef& table : Schema::Tables()) {
        Recordset rs = ds.db->OpenRecordset(
            QStringLiteral("select name from pragma_table_info('%1')").arg(QLatin1String(table.name)),
            RecordsetType::ForwardOnly);
        QStringList columns;
        for (; !rs.AtEOF(); rs.MoveNext()) columns << rs.Text(u"name");
        QStringList expected;
        for (const auto& field : table.fields) expected << QLatin1String(field.name);
        QCOMPARE(columns, expected);
    }
    // Lookups in the definitions ignore case, as field names in a recordset do, and an unknown
    // name gives a result that tests as false.
    QVERIFY(Schema::FindTable(u"CONTACTS"));
    QVERIFY(Schema::FindField(*Schema::FindTable(u"contacts"), u"File_Under"));
    QVERIFY(!Schema::FindTable(u"nosuch"));
}

void TstSchema::defaultsFillOmittedFields() {
    FreshDataSet ds;
    AddRow(*ds.db, "tasks", {{"cat_code", 1}, {"priority", 5}, {"completed", false}, {"text", "Buy milk"}});
    Recordset task = ds.db->OpenRecordset("select * from tasks", RecordsetType::Snapshot);
    // A task without a date gets 1 January 9999 and not a null. Day notes differ: their date stays
    // null when it is left out.
    QCOMPARE(task.Field(u"date"), QVariant(QDate(9999, 1, 1)));
    QCOMPARE(task.Field(u"info_plus"), QVariant(QString()));
    QCOMPARE(task.Field(u"completed"), QVariant(false));
    QCOMPARE(task.Field(u"priority"), QVariant(5));

    AddRow(*ds.db, "contacts", ValidContact);
    Recordset contact = ds.db->OpenRecordset("select * from contacts", RecordsetType::Snapshot);
    for (const char* field : {"names", "address", "work_tel", "home_tel", "mobile_tel", "email", "info_plus"}) {
        const QVariant value = contact.Field(QString::fromLatin1(field));
        // The type is checked along with the emptiness because an invalid QVariant also converts
        // to an empty string, so a null would otherwise pass as the default.
        QVERIFY2(value.typeId() == QMetaType::QString && value.toString().isEmpty(), field);
    }
}

void TstSchema::refusesRowsThatBreakTheRules_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("number");
    // The field that the error message must name, which is not always one that the row sets: for a
    // missing value it is the field left out.
    QTest::addColumn<QString>("field");

    // A surname of 30 characters is accepted in sizesCountCharactersNotBytes(), so 31 is the
    // shortest that is too long.
    const QString long31(31, u'x');
    QTest::newRow("note without text") << "day_notes" << Fields{{"date", QDate(2024, 1, 1)}}
                                       << int(Error::RequiredField) << "text";
    // Leaving a text out and giving an empty one are different errors, RequiredField above and
    // ZeroLength here.
    QTest::newRow("note with empty text") << "day_notes" << Fields{{"text", ""}} << int(Error::ZeroLength) << "text";
    QTest::newRow("appointment without alarm flag")
        << "appointments" << Fields{{"text", "Dentist"}} << int(Error::RequiredField) << "alarmed";
    // The alarm text may be left out, but it may not be empty when given. The other fields are
    // valid, so that this is the only rule broken.
    QTest::newRow("appointment with empty alarm text")
        << "appointments" << Fields{{"text", "Dentist"}, {"alarmed", false}, {"alarm", ""}} << int(Error::ZeroLength)
        << "alarm";
    QTest::newRow("contact without surname")
        << "contacts" << Fields{{"cat_code", 1}, {"file_under", "S"}} << int(Error::RequiredField) << "surname";
    QTest::newRow("contact without file_under")
        << "contacts" << Fields{{"cat_code", 1}, {"surname", "Smith"}} << int(Error::RequiredField) << "file_under";
    QTest::newRow("contact with empty surname")
        << "contacts" << Fields{{"cat_code", 1}, {"surname", ""}, {"file_under", "S"}} << int(Error::ZeroLength)
        << "surname";
    QTest::newRow("surname too long") << "contacts" << Fields{{"cat_code", 1}, {"surname", long31}, {"file_under", "S"}}
                                      << int(Error::ValueTooLong) << "surname";
    QTest::newRow("file_under of two letters")
        << "contacts" << Fields{{"cat_code", 1}, {"surname", "Smith"}, {"file_under", "SM"}} << int(Error::ValueTooLong)
        << "file_under";
    // Appends to a copy, so the shared ValidContact stays as it is for the other tests.
    QTest::newRow("email too long") << "contacts"
                                    << (Fields(ValidContact)
                                        << qMakePair(QString("email"), QVariant(QString(61, u'e'))))
                                    << int(Error::ValueTooLong) << "email";
    QTest::newRow("info_plus too long") << "day_notes" << Fields{{"text", "x"}, {"info_plus", QString(21, u'i')}}
                                        << int(Error::ValueTooLong) << "info_plus";
    QTest::newRow("category name too long")
        << "task_cat" << Fields{{"name", long31}} << int(Error::ValueTooLong) << "name";
    QTest::newRow("category without name") << "contact_cat" << Fields{} << int(Error::RequiredField) << "name";
    // A byte holds 0 to 255, so 256 is the first value beyond it. It is refused and not wrapped
    // round to 0.
    QTest::newRow("priority beyond a byte")
        << "tasks" << Fields{{"cat_code", 1}, {"priority", 256}, {"completed", false}, {"text", "x"}}
        << int(Error::InvalidValue) << "priority";
    // 40000 fits easily in a C++ int and in an SQLite integer, so the refusal has to come from the
    // narrower range of the field.
    QTest::newRow("first year beyond an integer")
        << "anniversaries" << Fields{{"first_year", 40000}, {"text", "x"}} << int(Error::InvalidValue) << "first_year";
}

void TstSchema::refusesRowsThatBreakTheRules() {
    QFETCH(QString, table);
    QFETCH(Fields, fields);
    QFETCH(int, number);
    QFETCH(QString, field);
    FreshDataSet ds;
    QString description;
    // The refusal may come from SetField() or from Update(), depending on the rule. Both run
    // inside this call, so either counts.
    QCOMPARE(ErrorNumber([&] { AddRow(*ds.db, table, fields); }, &description), number);
    // The message has to name both the field and the table, each in single quotes, so that a user
    // can tell which entry was refused.
    QVERIFY2(description.contains("'" + field + "'") && description.contains("'" + table + "'"),
             qPrintable(description));
    // A refused row leaves nothing behind. The two category tables still hold their one built-in
    // row, hence 1 for them and 0 for the others.
    QCOMPARE(ds.Count("select * from " + table), table.endsWith("_cat") ? 1 : 0);
}

void TstSchema::refusesBadValuesWrittenAsSql_data() {
    QTest::addColumn<QString>("sql");
    // Plain SQL gets none of the conversion that SetField() does. A recordset takes true and
    // stores -1, but a 1 written directly is refused, so that yes has a single stored form.
    QTest::newRow("yes/no other than -1 or 0")
        << "insert into tasks (cat_code, priority, completed, text) values (1, 1, 1, 'x')";
    QTest::newRow("date not in the stored form") << "insert into day_notes (date, text) values ('31/12/1999', 'x')";
    QTest::newRow("impossible date") << "insert into day_notes (date, text) values ('1997-02-30', 'x')";
    // The digits would make 28 February 1997, but a date is stored as text, and a number in its
    // place would not compare or sort with the others.
    QTest::newRow("date as a number") << "insert into day_notes (date, text) values (19970228, 'x')";
    QTest::newRow("hour 24") << "insert into appointments (time, alarmed, text) values ('24:00:00', 0, 'x')";
    QTest::newRow("time without seconds") << "insert into appointments (time, alarmed, text) values ('14:30', 0, 'x')";
}

void TstSchema::refusesBadValuesWrittenAsSql() {
    QFETCH(QString, sql);
    FreshDataSet ds;
    QCOMPARE(ErrorNumber([&] { ds.db->Execute(sql); }), int(Error::InvalidValue));
}

void TstSchema::sizesCountCharactersNotBytes() {
    FreshDataSet ds;
    const QString thirty(30, QChar(0x00C9));  // 60 bytes in UTF-8, 30 characters
    // The surname is 30 characters but 60 bytes, and file_under is one character but two bytes. A
    // limit counted in bytes would refuse both, as "SM" is refused for file_under.
    AddRow(*ds.db, "contacts", {{"cat_code", 1}, {"surname", thirty}, {"file_under", "É"}});
    Recordset rs = ds.db->OpenRecordset("contacts", RecordsetType::Snapshot);
    QCOMPARE(rs.Text(u"surname"), thirty);
}

void TstSchema::indexesAllowDuplicates() {
    FreshDataSet ds;
    AddRow(*ds.db, "contacts", ValidContact);
    AddRow(*ds.db, "contacts", ValidContact);
    AddRow(*ds.db, "contacts", {{"cat_code", 1}, {"surname", "SMITH"}, {"file_under", "S"}});
    // Two identical contacts and one in capitals are all kept, and the lower-case search finds the
    // three of them because these columns compare without regard to case.
    QCOMPARE(ds.Count("select * from contacts where surname = 'smith' and file_under = 's'"), 3);
    // Looks at the SQL text of the indexes. Those that SQLite makes by itself have no text there,
    // so they do not count.
    QCOMPARE(ds.Count("select name from sqlite_master where type = 'index' and sql like '%UNIQUE%'"), 0);
    QCOMPARE(ds.Count("select name from sqlite_master where type = 'index' and name like '%ind_%'"), 9);
}

void TstSchema::codesAreNeverReused() {
    FreshDataSet ds;
    const Fields note{{"text", "x"}};
    QCOMPARE(AddRow(*ds.db, "day_notes", note), 1);
    QCOMPARE(AddRow(*ds.db, "day_notes", note), 2);
    QCOMPARE(AddRow(*ds.db, "day_notes", note), 3);
    {
        // Deletes the row with the highest code. Numbering by the highest stored code plus one
        // would now give 3 again, while the next row must get 4.
        Recordset rs = ds.db->OpenRecordset("select * from day_notes where code = 3", RecordsetType::Dynaset);
        rs.Delete();
    }
    QCOMPARE(AddRow(*ds.db, "day_notes", note), 4);
    // Even an empty table goes on counting: five codes have been used by the end of the next line,
    // though only one row is left.
    ds.db->Execute("delete from day_notes");
    QCOMPARE(AddRow(*ds.db, "day_notes", note), 5);

    // Also across closing and opening again, and for the first row a category table gets.
    ds.db->Execute("delete from day_notes");
    // Removes the built-in category with code 1. The first category added later must get 2,
    // although that table is empty and has had no row from AddNew() before.
    ds.db->Execute("delete from task_cat");
    ds.db->Close();
    ds.db = Database::OpenDatabase(ds.path);
    QCOMPARE(AddRow(*ds.db, "day_notes", note), 6);
    ds.db->Execute("delete from day_notes");
    ds.db->Close();
    // The file is opened a second time with the table empty again, so the last code has to be
    // remembered in the file and cannot be worked out from the rows.
    ds.db = Database::OpenDatabase(ds.path);
    QCOMPARE(AddRow(*ds.db, "DAY_NOTES", note), 7);  // table names ignore case too
    QCOMPARE(AddRow(*ds.db, "task_cat", {{"name", "Work"}}), 2);
}

void TstSchema::storedFormsKeepTheirType() {
    FreshDataSet ds;
    // The text "123" and the info_plus "0042" look like numbers. In a column with numeric affinity
    // SQLite would turn them into integers, and "0042" would lose its zeros.
    AddRow(*ds.db, "appointments",
           {{"date", QDate(1996, 2, 29)},
            {"time", QTime(9, 5)},
            {"alarmed", true},
            {"alarm", "29/Feb/1996 08:55 am"},
            {"text", "123"},
            {"info_plus", "0042"}});
    // typeof() gives the type SQLite really stored, before Recordset converts anything, so it
    // tells a date kept as text from one kept as a number.
    Recordset rs = ds.db->OpenRecordset(
        "select typeof(date) as d, typeof(time) as t, typeof(alarmed) as a, typeof(text) as x, date, time, text, "
        "info_plus, alarmed from appointments",
        RecordsetType::ForwardOnly);
    QCOMPARE(rs.Text(u"d"), QString("text"));
    QCOMPARE(rs.Text(u"t"), QString("text"));
    QCOMPARE(rs.Text(u"a"), QString("integer"));
    QCOMPARE(rs.Text(u"x"), QString("text"));
    QCOMPARE(rs.Field(u"text"), QVariant(QString("123")));
    QCOMPARE(rs.Field(u"info_plus"), QVariant(QString("0042")));
    QCOMPARE(rs.Field(u"date"), QVariant(QDate(1996, 2, 29)));
    QCOMPARE(rs.Field(u"time"), QVariant(QTime(9, 5)));
    QCOMPARE(rs.Field(u"alarmed"), QVariant(true));
    // In SQLite a bare true is the integer 1, while yes is stored as -1. Finding the row shows
    // that the query's true is matched to the stored form.
    QCOMPARE(ds.Count("select * from appointments where alarmed = true and date = '1996-02-29' and time = '09:05:00'"),
             1);
}

void TstSchema::dateIndexServesEqualityAndBetween() {
    FreshDataSet ds;
    for (const char* sql : {"select code from day_notes where date = #01/02/2024#",
                            "select code from day_notes where date between #01/02/2024# and #01/09/2024#",
                            "select * from tasks order by date"}) {
        // The plan is a result like any other, with one row for each step, and its detail column
        // names the index that SQLite would use. Nothing is read from the table itself.
        Recordset plan = ds.db->OpenRecordset(QStringLiteral("explain query plan ") + QLatin1String(sql),
                                              RecordsetType::ForwardOnly);
        QString detail;
        for (; !plan.AtEOF(); plan.MoveNext()) detail += plan.Text(u"detail") + u'\n';
        // Checks for the common ending of the index name, since the queries use two different
        // tables. A failure prints the query and the plan.
        QVERIFY2(detail.contains("_ind_date"), qPrintable(QLatin1String(sql) + u'\n' + detail));
    }
}

QTEST_GUILESS_MAIN(TstSchema)
// Another order stands in for another ICU, or the code point order of earlier versions.
int Reversed(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // Negating keeps equal names equal and turns the rest round, so the resulting index is well
    // formed but in the wrong order for the real collation.
    return -Collation::CompareUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

void TstSchema::indexesOfAnotherOrderRebuiltAtOpen_data() {
    QTest::addColumn<QString>("recorded");  // empty: none, as in a data set of an earlier version
    QTest::addColumn<bool>("readOnly");     // a copy on a read-only medium: read from a rebuilt copy
    QTest::newRow("none recorded") << QString() << false;
    QTest::newRow("another ICU") << QStringLiteral("1 icu-0.0") << false;
    QTest::newRow("none recorded, read-only") << QString() << true;
    QTest::newRow("another ICU, read-only") << QStringLiteral("1 icu-0.0") << true;
}

void TstSchema::indexesOfAnotherOrderRebuiltAtOpen() {
    QFETCH(QString, recorded);
    QFETCH(bool, readOnly);
    FreshDataSet ds;
    // Accents, ligatures and mixed case are included because those are the names on which orders
    // disagree; plain capitals would sort alike in many of them.
    const QStringList surnames{"McDonald", "Émile", "emile", "Zoë", "Abbot", "Ørsted", "Ægir", "Olsen"};
    for (const QString& surname : surnames)
        ds.db->Execute(QStringLiteral("insert into contacts (cat_code, surname, file_under) values (1, ?, 'A')"),
                       {surname});
    // Gives up the only connection before the file is opened below with SQLite directly.
    ds.db.reset();
    {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(ds.path).constData(), &raw), SQLITE_OK);
        // Registers the reversed order under the real collation's name, but for this connection
        // only. The file stores just the name, so another connection will read the same index with
        // the real order.
        QCOMPARE(sqlite3_create_collation(raw, Collation::Name, SQLITE_UTF8, nullptr, &Reversed), SQLITE_OK);
        // Given a collation's name, REINDEX rebuilds the indexes that use it. They are now sorted
        // backwards, as if written by a program with another order.
        QCOMPARE(sqlite3_exec(raw, "REINDEX UNICODE_NOCASE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Makes the record of the order agree with the case under test: the table is dropped where
        // nothing was recorded, and otherwise gets the foreign version.
        const QByteArray order = recorded.isEmpty()
                                     ? QByteArray("DROP TABLE collation_version")
                                     : "UPDATE collation_version SET version = '" + recorded.toUtf8() + "'";
        QCOMPARE(sqlite3_exec(raw, order.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    const auto fileBytes = [&ds] {
        QFile file(ds.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken after the tampering and before the file is opened again, so it can show later whether
    // opening or rebuilding wrote to it.
    const QByteArray stored = fileBytes();
    if (readOnly) {
        ds.db = Database::OpenReadOnly(ds.path);
        // Opening alone repairs nothing: the old record is still reported until InIndexOrder() is
        // called.
        QCOMPARE(Schema::IndexOrder(*ds.db), recorded);
        // Hands over the database and takes back one that can be used in its place. It must still
        // report the original path and refuse writing, so callers need not know about a rebuilt
        // copy.
        ds.db = Schema::InIndexOrder(std::move(ds.db));
        QVERIFY(ds.db->IsReadOnly());
        QCOMPARE(ds.db->Path(), ds.path);
        QVERIFY_THROWS_EXCEPTION(Error, ds.db->Execute(QStringLiteral("delete from contacts")));
        QCOMPARE(Schema::IndexOrder(*ds.db), QString::fromUtf8(Collation::Version()));
    } else {
        ds.db = Database::OpenDatabase(ds.path);
        QCOMPARE(Schema::IndexOrder(*ds.db), recorded);
        // The result tells whether a rebuild took place: true the first time, and false once the
        // recorded order matches the running one.
        QVERIFY(Schema::KeepIndexOrder(*ds.db));
        QCOMPARE(Schema::IndexOrder(*ds.db), QString::fromUtf8(Collation::Version()));
        QVERIFY(!Schema::KeepIndexOrder(*ds.db));  // once only
    }
    // Besides the file's structure, this compares the entries of each index by its collation, so
    // an index still in the reversed order would be reported instead of "ok".
    Recordset check = ds.db->OpenRecordset(QStringLiteral("PRAGMA integrity_check"), RecordsetType::ForwardOnly);
    QCOMPARE(check.Text(u"integrity_check"), QStringLiteral("ok"));
    check.Close();
    // Read through the index: every name found by itself, the range in the dictionary's order.
    for (const QString& surname : surnames)
        QCOMPARE(ds.Count(QStringLiteral("select code from contacts indexed by contacts_ind_surname where surname = ?"),
                          {surname}),
                 1);
    // "indexed by" makes SQLite use this index or fail. Without it a scan and a sort could give
    // the right answer and hide a wrongly ordered index.
    Recordset rs = ds.db->OpenRecordset(
        QStringLiteral(
            "select surname from contacts indexed by contacts_ind_surname where surname > 'A' order by surname"),
        RecordsetType::ForwardOnly);
    QStringList sorted;
    for (; !rs.AtEOF(); rs.MoveNext()) sorted << rs.Text(u"surname");
    // Accented letters sort beside their base letters: Émile right after emile, Ørsted after
    // Olsen. By code points Ægir, Émile and Ørsted would all come after Zoë.
    QCOMPARE(sorted, (QStringList{"Abbot", "Ægir", "emile", "Émile", "McDonald", "Olsen", "Ørsted", "Zoë"}));
    rs.Close();
    // The database is released before the bytes are compared, so anything written on closing would
    // show up as well.
    ds.db.reset();
    // Nothing of the rebuilding reached a file opened read-only.
    if (readOnly) QCOMPARE(fileBytes(), stored);
}

#include "tst_schema.moc"
