/*
 * Checks the search index against a real data set: rows go in through the storage layer, and what
 * a search returns is compared with the codes those rows got. Add, AddAppointment and AddContact
 * return the code of the new row, and Hits reduces a search to kind and code in the order found,
 * so a comparison covers order, duplicates and stray results together. No test tells the index
 * about a row it adds, edits or deletes; the index has to follow the tables by itself. Only notes
 * are handed over, with SetNote, after their entry exists. DropIndex removes the index, so that
 * Build can be tried on rows that were stored without it.
 */
#include "StorageFixture.h"

#include "storage/SearchIndex.h"

#include <QDate>
#include <QTest>

#include <utility>
#include <vector>

using SearchIndex::Kind;

// Lets a Kind travel through the QVariant that holds a test data column. It has to stand at global
// scope, before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(SearchIndex::Kind)

namespace {

using Fields = std::vector<std::pair<QString, QVariant>>;

// Adds a row as the editors do, through a dynaset; returns its code.
int Add(Database& db, const QString& table, const Fields& fields) {
    Recordset rs = db.OpenRecordset(table, RecordsetType::Dynaset);
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    // Read between AddNew and Update, while the new row is still being edited: the code is already
    // set by then, and nothing here relies on where the recordset stands after Update.
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

// Calls without a date share one day, so tests that check the order of appointments give their own
// dates.
int AddAppointment(Database& db, const QString& text, QDate date = QDate(2026, 3, 4)) {
    return Add(db, QStringLiteral("appointments"),
               {{QStringLiteral("date"), date},
                {QStringLiteral("time"), QTime(9, 30)},
                {QStringLiteral("alarmed"), false},
                {QStringLiteral("alarm"), QStringLiteral("04/Mar/2026 09:20 am")},
                {QStringLiteral("text"), text}});
}

// The defaults let a test name just the field it is about; a field in extra replaces the default
// of the same name.
int AddContact(Database& db, const Fields& extra) {
    Fields fields{{QStringLiteral("cat_code"), 1},
                  {QStringLiteral("surname"), QStringLiteral("Nobody")},
                  {QStringLiteral("file_under"), QStringLiteral("N")}};
    // Replacing in place keeps one value for a field: surname Marsh takes the place of Nobody,
    // while mobile_tel, which has no default, is appended.
    for (const auto& f : extra) {
        auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& g) { return g.first == f.first; });
        if (it != fields.end())
            it->second = f.second;
        else
            fields.push_back(f);
    }
    return Add(db, QStringLiteral("contacts"), fields);
}

using Hit = std::pair<Kind, int>;

// The order of the search is kept and nothing is merged, so an entry returned twice shows up as
// two hits.
std::vector<Hit> Hits(Database& db, const QString& words) {
    std::vector<Hit> hits;
    for (const SearchIndex::Found& f : SearchIndex::Search(db, words)) hits.emplace_back(f.kind, f.code);
    return hits;
}

// A data set as it was before the index existed.
void DropIndex(Database& db) {
    // Makes fifteen names, from search_appointments_insert to search_contacts_delete. The triggers
    // go before the three tables, so that none of them outlives the index for even a step.
    for (const char* table : {"appointments", "day_notes", "anniversaries", "tasks", "contacts"})
        for (const char* what : {"insert", "update", "delete"})
            db.Execute(QStringLiteral("drop trigger search_%1_%2").arg(QLatin1String(table), QLatin1String(what)));
    db.Execute(QStringLiteral("drop table search_notes"));
    db.Execute(QStringLiteral("drop table search_gone"));
    db.Execute(QStringLiteral("drop table search_text"));
}

}  // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function, and again for each row of its data, so no
    // entry carries over from one row to the next.
    void init() { data = std::make_unique<FreshDataSet>(); }
    void cleanup() { data.reset(); }

    // Qt Test pairs a test with its data by name: the slot ending in _data runs first and fills
    // the table that QFETCH reads from.
    void eachKindByEachField_data();
    void eachKindByEachField();
    void caseAndAccentsIgnored_data();
    void caseAndAccentsIgnored();
    void prefixesAndEveryWord();
    void longWordsFindEveryWordTheyBegin();
    void editedEntryByItsNewTextOnly();
    void deletedEntryGone();
    void manyDeletedOutOfDateOrder();
    void noteTextFound();
    void specialCharactersAreText_data();
    void specialCharactersAreText();
    void newestFirstUndatedLast();
    void olderDataSetIndexedAtOnce();

private:
    std::unique_ptr<FreshDataSet> data;
};

void TestSearchIndex::eachKindByEachField_data() {
    // The values of each row below must follow these columns in number, order and type. A plain
    // literal is stored as a QString, which is why it fits the first four.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("search");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("appointment") << "appointments"
                                 << "text"
                                 << "Dentist at noon"
                                 << "dentist" << Kind::Appointment;
    QTest::newRow("day-note") << "day_notes"
                              << "text"
                              << "Bins go out"
                              << "bins" << Kind::DayNote;
    QTest::newRow("anniversary") << "anniversaries"
                                 << "text"
                                 << "Wedding of Ann"
                                 << "wedding" << Kind::Anniversary;
    QTest::newRow("task") << "tasks"
                          << "text"
                          << "Paint the fence"
                          << "fence" << Kind::Task;
    QTest::newRow("surname") << "contacts"
                             << "surname"
                             << "Fairweather"
                             << "fairweather" << Kind::Contact;
    QTest::newRow("names") << "contacts"
                           << "names"
                           << "Jo Ann"
                           << "jo" << Kind::Contact;
    QTest::newRow("address") << "contacts"
                             << "address"
                             << "12 Mill Lane\r\nDurham"
                             << "durham" << Kind::Contact;
    // The word searched for starts in the middle of the address, and a match inside a word does
    // not count, so this passes only if the address is split at its punctuation.
    QTest::newRow("email") << "contacts"
                           << "email"
                           << "jo.fair@example.org"
                           << "example" << Kind::Contact;
    // The same address typed with its punctuation, and cut off before the end, must be found too.
    QTest::newRow("email whole") << "contacts"
                                 << "email"
                                 << "jo.fair@example.org"
                                 << "jo.fair@example" << Kind::Contact;
    QTest::newRow("work tel end") << "contacts"
                                  << "work_tel"
                                  << "+44 (0)20 7946-4471"
                                  << "4471" << Kind::Contact;
    // The digits run across a space in the stored number: 020 7946 4471 is 02079464471 without
    // spaces, and 794644 lies inside it. For telephone numbers, unlike words, a match need not be
    // at the beginning.
    QTest::newRow("home tel inside") << "contacts"
                                     << "home_tel"
                                     << "020 7946 4471"
                                     << "794644" << Kind::Contact;
    // Brackets, space and hyphen sit elsewhere than in the stored number. Only the digits agree:
    // 077009001 begins 07700900123.
    QTest::newRow("mobile as typed") << "contacts"
                                     << "mobile_tel"
                                     << "07700 900123"
                                     << "(07700) 900-1" << Kind::Contact;
}

void TestSearchIndex::eachKindByEachField() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, search);
    QFETCH(Kind, kind);
    Database& db = *data->db;
    // This appointment and the contact after it match none of the searches. They are there so that
    // a search returning too much fails the comparison.
    AddAppointment(db, QStringLiteral("Something else entirely"));
    AddContact(db, {{QStringLiteral("work_tel"), QStringLiteral("0161 496 0000")}});
    int code = 0;
    if (table == QLatin1String("contacts")) {
        code = AddContact(db, {{field, value}});
    } else if (table == QLatin1String("appointments")) {
        code = AddAppointment(db, value);
    } else {
        // Day notes need no more than these two fields; the other two tables get theirs added
        // below.
        Fields fields{{QStringLiteral("date"), QDate(1996, 5, 6)}, {QStringLiteral("text"), value}};
        if (table == QLatin1String("anniversaries")) fields.emplace_back(QStringLiteral("first_year"), 0);
        if (table == QLatin1String("tasks"))
            fields.insert(fields.end(), {{QStringLiteral("cat_code"), 1},
                                         {QStringLiteral("priority"), 1},
                                         {QStringLiteral("completed"), false}});
        code = Add(db, table, fields);
    }
    // Expects exactly one hit, so a right code under the wrong kind fails as well.
    QCOMPARE(Hits(db, search), (std::vector<Hit>{{kind, code}}));
}

void TestSearchIndex::caseAndAccentsIgnored_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("search");
    QTest::newRow("capitals with accent") << QStringLiteral("lunch with émile") << QStringLiteral("ÉMILE");
    QTest::newRow("plain letters") << QStringLiteral("Lunch with Émile") << QStringLiteral("emile");
    QTest::newRow("accented prefix") << QStringLiteral("Café Noir") << QStringLiteral("CAFÉ");
    // Accents differ on both sides: Zoë is searched without its accent, and malagá has one on
    // another letter than Málaga. Both sides have to be reduced to plain letters before they meet.
    QTest::newRow("other accents") << QStringLiteral("Zoë in Málaga") << QStringLiteral("ZOE malagá");
}

void TestSearchIndex::caseAndAccentsIgnored() {
    QFETCH(QString, stored);
    QFETCH(QString, search);
    const int code = AddAppointment(*data->db, stored);
    QCOMPARE(Hits(*data->db, search), (std::vector<Hit>{{Kind::Appointment, code}}));
}

void TestSearchIndex::prefixesAndEveryWord() {
    Database& db = *data->db;
    const int dentist = AddAppointment(db, QStringLiteral("Dentist on Tuesday"));
    const int dental = AddAppointment(db, QStringLiteral("Dental plan renewal"));
    AddAppointment(db, QStringLiteral("Accident report"));  // "dent" inside a word is no match
    // Both entries are on the same day, so just the number of hits is checked, not their order.
    QCOMPARE(Hits(db, QStringLiteral("dent")).size(), size_t(2));
    // The words are typed in the opposite order to the text. Each may match anywhere in the entry,
    // but all must match, which leaves out the dental plan.
    QCOMPARE(Hits(db, QStringLiteral("tues dent")), (std::vector<Hit>{{Kind::Appointment, dentist}}));
    QCOMPARE(Hits(db, QStringLiteral("  dent   renew ")), (std::vector<Hit>{{Kind::Appointment, dental}}));
    // Two entries have a word beginning with dent, but none has friday, and one missing word is
    // enough to rule an entry out.
    QVERIFY(Hits(db, QStringLiteral("dent friday")).empty());
    QVERIFY(Hits(db, QStringLiteral("")).empty());
}

// Words longer than the prefix indexes are searched by their first letters and the rows then
// read again: the results are those of the index's own prefix search, in its order.
void TestSearchIndex::longWordsFindEveryWordTheyBegin() {
    Database& db = *data->db;
    // Day 0 is 1 January 2026, so on(9) is the 10th. The days below fall from 9 to 4 as the rows
    // are added, which makes the expected order, newest first, the order of adding.
    const auto on = [](int day) { return QDate(2026, 1, 1).addDays(day); };
    const int reviews = AddAppointment(db, QStringLiteral("Reviews of the plan"), on(9));
    const int review = AddAppointment(db, QStringLiteral("Review with Maya"), on(8));
    const int revisit = AddAppointment(db, QStringLiteral("Revisit the garden"), on(7));
    AddAppointment(db, QStringLiteral("Preview of the play"), on(6));  // inside a word: no match
    const int accented = AddAppointment(db, QStringLiteral("Révisé: the REVIEWER's notes"), on(5));
    const int task = Add(db, QStringLiteral("tasks"),
                         {{QStringLiteral("cat_code"), 1},
                          {QStringLiteral("priority"), 2},
                          {QStringLiteral("completed"), false},
                          {QStringLiteral("date"), on(4)},
                          {QStringLiteral("text"), QStringLiteral("Lease")}});
    // The task's own text, Lease, matches none of the searches here; it can be found through this
    // note alone.
    SearchIndex::SetNote(db, Kind::Task, task, QStringLiteral("Reviewing it with the agent"));
    const auto appointment = [](int code) { return Hit{Kind::Appointment, code}; };
    // Reviews, Review, REVIEWER and Reviewing all begin with the word. Revisit parts from it at
    // the fifth letter, and Preview only contains it.
    QCOMPARE(Hits(db, QStringLiteral("review")),
             (std::vector<Hit>{appointment(reviews), appointment(review), appointment(accented), {Kind::Task, task}}));
    QCOMPARE(Hits(db, QStringLiteral("REVIEWS")), (std::vector<Hit>{appointment(reviews)}));
    // Without accents this is revis, which begins Revisit and Révisé but not Review.
    QCOMPARE(Hits(db, QStringLiteral("révis")), (std::vector<Hit>{appointment(revisit), appointment(accented)}));
    QCOMPARE(Hits(db, QStringLiteral("reviewing agent")), (std::vector<Hit>{{Kind::Task, task}}));
    QCOMPARE(Hits(db, QStringLiteral("review maya")), (std::vector<Hit>{appointment(review)}));
    // REVIEWER shares the first seven letters, reviewe, and still must not be found: agreeing on
    // the first letters is not enough, the whole typed word has to begin the stored one.
    QVERIFY(Hits(db, QStringLiteral("reviewed")).empty());

    // Hundreds of newer rows that begin alike and do not match: the index's own search then
    // answers, with the same result.
    {
        // One transaction for all 450 rows; the block ends it before the searches that follow.
        Transaction together(db);
        for (int i = 0; i < 450; ++i) AddAppointment(db, QStringLiteral("Revisit %1").arg(i), on(100 + i));
        together.Commit();
    }
    // The one match is older than all the 450 new rows, so a search that looked at just the newest
    // rows beginning alike would miss it.
    QCOMPARE(Hits(db, QStringLiteral("reviewer")), (std::vector<Hit>{appointment(accented)}));
    // Entry i is on day 100 + i, so the newest is number 449, and a hundred hits reach down to 449
    // - 99 = 350. The limit must keep the newest rows, not the first ones added.
    const std::vector<SearchIndex::Found> limited = SearchIndex::Search(db, QStringLiteral("revisit"), 100);
    QCOMPARE(limited.size(), std::size_t(100));
    QCOMPARE(limited.front().text, QStringLiteral("Revisit 449"));
    QCOMPARE(limited.back().text, QStringLiteral("Revisit 350"));
}

void TestSearchIndex::editedEntryByItsNewTextOnly() {
    Database& db = *data->db;
    const int code = AddAppointment(db, QStringLiteral("Call the plumber"));
    const int contact = AddContact(db, {{QStringLiteral("mobile_tel"), QStringLiteral("07700 900123")}});
    // Changed by plain SQL instead of a recordset: the index has to follow the table whichever way
    // a row is written.
    db.Execute(
        QStringLiteral("update appointments set text = 'Call the electrician', date = #05/01/2026# where code = ?"),
        {code});
    db.Execute(QStringLiteral("update contacts set mobile_tel = '07700 900777' where code = ?"), {contact});
    QCOMPARE(Hits(db, QStringLiteral("electrician")), (std::vector<Hit>{{Kind::Appointment, code}}));
    QVERIFY(Hits(db, QStringLiteral("plumber")).empty());
    QCOMPARE(Hits(db, QStringLiteral("900777")), (std::vector<Hit>{{Kind::Contact, contact}}));
    // 123 ended the old number, 07700900123, and does not occur in 07700900777. A hit would mean
    // that the old digits are still indexed.
    QVERIFY(Hits(db, QStringLiteral("123")).empty());
    // A change to another field leaves the index alone, and the entry still found.
    db.Execute(QStringLiteral("update appointments set info_plus = 'Not empty' where code = ?"), {code});
    QCOMPARE(Hits(db, QStringLiteral("call")), (std::vector<Hit>{{Kind::Appointment, code}}));
    // The date literal in the update is month first, so #05/01/2026# is 1 May. The search must
    // return the new date along with the new text.
    QCOMPARE(SearchIndex::Search(db, QStringLiteral("call")).front().date, QDate(2026, 5, 1));
}

void TestSearchIndex::deletedEntryGone() {
    Database& db = *data->db;
    const int kept = AddAppointment(db, QStringLiteral("Renew the passport"));
    const int gone = AddAppointment(db, QStringLiteral("Renew the car tax"));
    // Gives the entry about to be deleted a word that no other entry has, so the search for drawer
    // shows whether its note went with it.
    SearchIndex::SetNote(db, Kind::Appointment, gone, QStringLiteral("form V11 in the drawer"));
    db.Execute(QStringLiteral("delete from appointments where code = ?"), {gone});
    QCOMPARE(Hits(db, QStringLiteral("renew")), (std::vector<Hit>{{Kind::Appointment, kept}}));
    QVERIFY(Hits(db, QStringLiteral("drawer")).empty());
    // A search might hide a note whose entry is gone, so the table itself is looked at. The only
    // note belonged to the deleted entry, hence 0.
    QCOMPARE(data->Count(QStringLiteral("select entry from search_notes")), 0);
}

void TestSearchIndex::manyDeletedOutOfDateOrder() {
    // Codes and days run opposite ways; the deletion goes by code, with notes among the rows.
    Database& db = *data->db;
    std::vector<int> codes;
    for (int i = 0; i < 40; ++i) {
        // Entry 0 is on 31 December and entry 39 on 22 November, while the codes come in the order
        // of adding.
        codes.push_back(AddAppointment(db, QStringLiteral("Rehearsal %1").arg(i), QDate(2026, 12, 31).addDays(-i)));
        // Every third entry gets a note: 0, 3, 6 and so on to 39, fourteen in all.
        if (i % 3 == 0) SearchIndex::SetNote(db, Kind::Appointment, codes.back(), QStringLiteral("bring the score"));
    }
    // Entry 7 has no note, as 7 is not a multiple of 3, so after the deletion a search for the
    // notes' text must find nothing.
    const int kept = codes[7];
    {
        // The 39 deletions are committed together, and the index is searched only after that.
        Transaction transaction(db);
        for (const int code : codes)
            if (code != kept) db.Execute(QStringLiteral("delete from appointments where code = ?"), {code});
        transaction.Commit();
    }
    QCOMPARE(Hits(db, QStringLiteral("rehearsal")), (std::vector<Hit>{{Kind::Appointment, kept}}));
    QVERIFY(Hits(db, QStringLiteral("score")).empty());
    // Nothing may be left waiting in search_gone once the transaction is committed and the
    // searches are done.
    QCOMPARE(data->Count(QStringLiteral("select place from search_gone")), 0);
    // A new entry on a day of the deleted ones is found alone.
    const int again = AddAppointment(db, QStringLiteral("Rehearsal again"), QDate(2026, 12, 31));
    // Entry 0 was on this same day with a note about the score. If anything of it remained, this
    // search would return more than the new entry.
    SearchIndex::SetNote(db, Kind::Appointment, again, QStringLiteral("the score"));
    QCOMPARE(Hits(db, QStringLiteral("score")), (std::vector<Hit>{{Kind::Appointment, again}}));
    QCOMPARE(Hits(db, QStringLiteral("rehearsal")).size(), size_t(2));
}

void TestSearchIndex::noteTextFound() {
    Database& db = *data->db;
    const int code = AddContact(db, {{QStringLiteral("surname"), QStringLiteral("Marsh")}});
    const int task = Add(db, QStringLiteral("tasks"),
                         {{QStringLiteral("cat_code"), 1},
                          {QStringLiteral("priority"), 2},
                          {QStringLiteral("completed"), false},
                          {QStringLiteral("text"), QStringLiteral("Taxes")}});
    SearchIndex::SetNote(db, Kind::Contact, code, QStringLiteral("Met at the Harrogate show"));
    SearchIndex::SetNote(db, Kind::Task, task, QStringLiteral("Receipts in the blue harrogate folder"));
    // Neither entry has a date, and the contact comes before the undated task.
    QCOMPARE(Hits(db, QStringLiteral("harrogate")), (std::vector<Hit>{{Kind::Contact, code}, {Kind::Task, task}}));
    // Found once, though both its fields and its note match.
    SearchIndex::SetNote(db, Kind::Contact, code, QStringLiteral("Marsh's cousin"));
    QCOMPARE(Hits(db, QStringLiteral("marsh")), (std::vector<Hit>{{Kind::Contact, code}}));
    // The second SetNote replaced the contact's first note instead of adding to it, so only the
    // task still has this word.
    QCOMPARE(Hits(db, QStringLiteral("harrogate")), (std::vector<Hit>{{Kind::Task, task}}));
    // A new date moves the entry, and its note with it.
    db.Execute(QStringLiteral("update tasks set date = #02/03/2027# where code = ?"), {task});
    // The note was set before the task had a date, here 3 February 2027, and must still lead to
    // the task afterwards without another SetNote.
    QCOMPARE(Hits(db, QStringLiteral("receipts")), (std::vector<Hit>{{Kind::Task, task}}));
    SearchIndex::SetNote(db, Kind::Task, task, QString());
    QVERIFY(Hits(db, QStringLiteral("receipts")).empty());
    QCOMPARE(Hits(db, QStringLiteral("taxes")), (std::vector<Hit>{{Kind::Task, task}}));
}

void TestSearchIndex::specialCharactersAreText_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("texts");  // those found, newest first
    // These three searches hold no letter or digit, so there is no word to look for. They must
    // give an empty result, even though a star and a hyphen do occur in one of the texts.
    QTest::newRow("quote") << "\"" << QStringList{};
    QTest::newRow("star") << "*" << QStringList{};
    QTest::newRow("minus") << "-" << QStringList{};
    QTest::newRow("unbalanced quote") << "\"dent" << QStringList{"Dentist - 5* service"};
    QTest::newRow("minus word") << "-dent" << QStringList{"Dentist - 5* service"};
    // As a wildcard this would find Dentist. As text it finds nothing, whether the star is dropped
    // or splits the word: no stored word begins with denist, and none with ist.
    QTest::newRow("star inside") << "den*ist" << QStringList{};
    QTest::newRow("OR as a word") << "OR" << QStringList{"Oranges or lemons"};
    // As an operator this would find two entries. As three plain words it finds none, since no
    // entry has them all.
    QTest::newRow("OR between words") << "lemons OR dentist" << QStringList{};
    QTest::newRow("NOT and NEAR") << "NOT NEAR(" << QStringList{"Not near the station"};
    // No entry has a word beginning with body, so dent alone does not make a match.
    QTest::newRow("column filter") << "body:dent" << QStringList{};
    QTest::newRow("caret and brackets") << "^(oranges)" << QStringList{"Oranges or lemons"};
    // A pasted NUL would end the expression's text inside the quotes.
    QTest::newRow("NUL inside a word") << QStringLiteral("den") + QChar(0) + QStringLiteral("tist")
                                       << QStringList{"Dentist - 5* service"};
    QTest::newRow("NUL alone") << QString(QChar(0)) << QStringList{};
}

void TestSearchIndex::specialCharactersAreText() {
    QFETCH(QString, search);
    QFETCH(QStringList, texts);
    Database& db = *data->db;
    // The three days run downwards, so the order of adding is also the order in which results
    // come.
    AddAppointment(db, QStringLiteral("Dentist - 5* service"), QDate(2026, 1, 3));
    AddAppointment(db, QStringLiteral("Oranges or lemons"), QDate(2026, 1, 2));
    AddAppointment(db, QStringLiteral("Not near the station"), QDate(2026, 1, 1));
    QStringList found;
    for (const SearchIndex::Found& f : SearchIndex::Search(db, search)) found << f.text;
    QCOMPARE(found, texts);
}

void TestSearchIndex::newestFirstUndatedLast() {
    Database& db = *data->db;
    const int old = AddAppointment(db, QStringLiteral("lunch"), QDate(2020, 1, 1));
    const int contact = AddContact(db, {{QStringLiteral("surname"), QStringLiteral("Lunch")}});
    const int undated = Add(db, QStringLiteral("tasks"),
                            {{QStringLiteral("cat_code"), 1},
                             {QStringLiteral("priority"), 1},
                             {QStringLiteral("completed"), false},
                             {QStringLiteral("text"), QStringLiteral("lunch")}});
    // Added before the appointment of the same day, yet expected after it: within a day the kind
    // decides, not the order of adding.
    const int note =
        Add(db, QStringLiteral("day_notes"),
            {{QStringLiteral("date"), QDate(2026, 12, 22)}, {QStringLiteral("text"), QStringLiteral("Lunch")}});
    const int sameDay = AddAppointment(db, QStringLiteral("lunch"), QDate(2026, 12, 22));
    // The appointment of 2020 still comes before the contact and the undated task, because an
    // entry without a date ranks below even the oldest dated one.
    QCOMPARE(Hits(db, QStringLiteral("lunch")), (std::vector<Hit>{{Kind::Appointment, sameDay},
                                                                  {Kind::DayNote, note},
                                                                  {Kind::Appointment, old},
                                                                  {Kind::Contact, contact},
                                                                  {Kind::Task, undated}}));
    // Position 3, counted from 0, is the contact, which has no date to give.
    QVERIFY(!SearchIndex::Search(db, QStringLiteral("lunch")).at(3).date.isValid());
    QCOMPARE(SearchIndex::Search(db, QStringLiteral("lunch"), 2).size(), size_t(2));
}

void TestSearchIndex::olderDataSetIndexedAtOnce() {
    Database& db = *data->db;
    DropIndex(db);
    QVERIFY(!SearchIndex::Exists(db));
    // Stored while the index is missing, so these rows can be found only if Build reads them from
    // the tables: 30 appointments and one contact, the total of 31 expected below.
    for (int i = 0; i < 30; ++i) AddAppointment(db, QStringLiteral("Walk %1").arg(i));
    const int contact = AddContact(db, {{QStringLiteral("home_tel"), QStringLiteral("01632 960 123")}});
    std::vector<std::pair<qint64, qint64>> steps;
    SearchIndex::Build(db, [&](qint64 done, qint64 total) { steps.emplace_back(done, total); });
    QVERIFY(SearchIndex::Exists(db));
    // Progress starts with a report of 0 done, with the total already known, and ends with done
    // equal to total. The steps between are left open.
    QCOMPARE(steps.front(), (std::pair<qint64, qint64>(0, 31)));
    QCOMPARE(steps.back(), (std::pair<qint64, qint64>(31, 31)));
    QCOMPARE(SearchIndex::Search(db, QStringLiteral("walk")).size(), size_t(30));
    QCOMPARE(Hits(db, QStringLiteral("960")), (std::vector<Hit>{{Kind::Contact, contact}}));
    // and kept in step from then on
    const int code = AddAppointment(db, QStringLiteral("Walk the dog"));
    QCOMPARE(Hits(db, QStringLiteral("dog")), (std::vector<Hit>{{Kind::Appointment, code}}));
    QCOMPARE(db.SchemaVersion(), Schema::Version);
    Schema::Verify(db);
}

// Runs the tests with a core application only, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
