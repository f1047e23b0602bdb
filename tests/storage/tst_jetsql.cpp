/*
 * Tables of cases check two parts of JetSql. TranslateDates turns literals such as #02/29/1996#
 * into placeholders and returns the dates as separate parameters. Condition parses a filter when
 * constructed, and Matches then evaluates it against a row whose values it gets by name from a
 * callback, here Lookup over the fixed Row. Malformed text is refused with QuerySyntax while
 * translating or constructing, whereas an unknown field is noticed only in Matches.
 */
#include "base/Error.h"
#include "storage/JetSql.h"

#include <QDate>
#include <QTest>
#include <QTime>

#include <map>

class TstJetSql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translatesDates_data();
    void translatesDates();
    void refusesBadDates_data();
    void refusesBadDates();
    void evaluatesConditions_data();
    void evaluatesConditions();
    void refusesBadConditions_data();
    void refusesBadConditions();
    void unknownFieldInConditionThrows();
};

// Each row gives the input, the expected SQL and the expected parameters, listed in the order of
// their placeholders.
void TstJetSql::translatesDates_data() {
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("params");

    QTest::newRow("no literal") << "select * from tasks"
                                << "select * from tasks" << QStringList{};
    QTest::newRow("one date") << "select code from day_notes where date = #02/29/1996#"
                              << "select code from day_notes where date = ?" << QStringList{"1996-02-29"};
    // Month and day may have one digit, but the parameter is padded to the year-month-day form.
    QTest::newRow("single digits") << "where date = #2/9/1996#"
                                   << "where date = ?" << QStringList{"1996-02-09"};
    QTest::newRow("space inside") << "where date = #01/05/1996 #"
                                  << "where date = ?" << QStringList{"1996-01-05"};
    QTest::newRow("between, in order") << "where date between #12/31/1999# and #01/01/2000#"
                                       << "where date between ? and ?" << QStringList{"1999-12-31", "2000-01-01"};
    QTest::newRow("no date sentinel") << "where date = #01/01/9999#"
                                      << "where date = ?" << QStringList{"9999-01-01"};
    // A # inside quoted text opens no date, even where the characters after it would form a valid
    // one.
    QTest::newRow("hash in quoted text") << "where text = 'room #4 at #01/02/2003#' and date = #03/04/2005#"
                                         << "where text = 'room #4 at #01/02/2003#' and date = ?"
                                         << QStringList{"2005-03-04"};
    // The doubled quote belongs to the text, so the # after it is still quoted and only the last
    // literal is translated.
    QTest::newRow("doubled quote stays inside") << "where text = 'it''s #1' and date = #1/1/2000#"
                                                << "where text = 'it''s #1' and date = ?" << QStringList{"2000-01-01"};
    // The keywords are matched in any case and become the numbers -1 and 0 in the SQL itself,
    // without a parameter.
    QTest::newRow("true and false are the stored yes/no") << "where alarmed = True and completed = false"
                                                          << "where alarmed = -1 and completed = 0" << QStringList{};
    // Only a whole word counts as the keyword: not quoted text, not part of a longer name, and not
    // a name after a dot.
    QTest::newRow("true inside text or a name stays")
        << "where text = 'true' and untrue_x = 1 and t.true = 2"
        << "where text = 'true' and untrue_x = 1 and t.true = 2" << QStringList{};
    // The parameters hold translated dates only. Here two placeholders stand against one entry, so
    // the value for name has to be supplied separately, ahead of the date.
    QTest::newRow("placeholder kept") << "where name = ? and date = #1/1/2000#"
                                      << "where name = ? and date = ?" << QStringList{"2000-01-01"};
}

void TstJetSql::translatesDates() {
    QFETCH(QString, jet);
    QFETCH(QString, sql);
    QFETCH(QStringList, params);
    const JetSql::Translated t = JetSql::TranslateDates(jet);
    QCOMPARE(t.sql, sql);
    // The parameters are copied into a string list so that they compare directly with the expected
    // column.
    QCOMPARE(QStringList(t.params.begin(), t.params.end()), params);
}

void TstJetSql::refusesBadDates_data() {
    QTest::addColumn<QString>("jet");
    QTest::newRow("30 February") << "where date = #02/30/1997#";
    // 1997 is not a leap year; the same day in 1996 is accepted above.
    QTest::newRow("29 February, no leap year") << "where date = #02/29/1997#";
    QTest::newRow("month 13") << "where date = #13/01/1997#";
    // The month comes first, so 25 is read as a month and refused rather than swapped with the
    // day.
    QTest::newRow("day first is not accepted") << "where date = #25/12/1997#";
    QTest::newRow("two-digit year") << "where date = #01/01/97#";
    QTest::newRow("letters") << "where date = #Jan/01/1997#";
    QTest::newRow("a fourth part") << "where date = #01/01/1997/5#";
    QTest::newRow("five-digit year") << "where date = #01/01/19970#";
    QTest::newRow("three-digit month") << "where date = #001/01/1997#";
    QTest::newRow("no day") << "where date = #01//1997#";
    QTest::newRow("empty") << "where date = ##";
    QTest::newRow("unclosed literal") << "where date = #01/01/1997";
    QTest::newRow("unclosed text") << "where text = 'abc";
}

void TstJetSql::refusesBadDates() {
    QFETCH(QString, jet);
    try {
        JetSql::TranslateDates(jet);
        // Reached only when nothing was thrown: it records the failure and returns. An exception
        // of a type other than Error is not caught here.
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(Error::QuerySyntax));
        QVERIFY(!e.description().isEmpty());
    }
}

namespace {

// A row: appointment-like fields as the recordset reads them.
const std::map<QString, QVariant>& Row() {
    // Static, so the returned reference stays valid between calls. The values cover the types that
    // conditions compare, with note as the null one.
    static const std::map<QString, QVariant> row = {
        {"code", 7},
        {"date", QDate(1996, 2, 29)},
        {"first_year", 0},
        {"name", QStringLiteral("Émile Zola")},
        {"completed", true},
        {"alarmed", false},
        {"time", QTime(14, 30)},
        {"note", QVariant()},
    };
    return row;
}

QVariant Lookup(const QString& name) {
    // The map's own search is case-sensitive, so the keys are compared one by one to let CODE find
    // code.
    for (const auto& [key, value] : Row())
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    throw Error(Error::UnknownField, "no field " + name);
}

}  // namespace

void TstJetSql::evaluatesConditions_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("matches");

    QTest::newRow("code =") << "code = 7" << true;
    QTest::newRow("code = other") << "code = 8" << false;
    QTest::newRow("code <>") << "code <> 8" << true;
    QTest::newRow("field name case") << "CODE = 7" << true;
    QTest::newRow("date = literal") << "date = #02/29/1996#" << true;
    QTest::newRow("date = other day") << "date = #02/28/1996#" << false;
    QTest::newRow("date between") << "date between #02/01/1996# and #03/01/1996#" << true;
    QTest::newRow("date between, outside") << "date between #03/01/1996# and #04/01/1996#" << false;
    QTest::newRow("date < compares as date, not text") << "date < #10/01/1996#" << true;
    // first_year is 0, so the part in parentheses holds, and the date matches as well.
    QTest::newRow("anniversary filter") << "date = #02/29/1996# and (first_year = 0 or first_year <= 2024)" << true;
    // Grouped as (code = 1 and code = 2) or code = 7, this is false or true, hence true. The next
    // row forces the other grouping with parentheses and gets false.
    QTest::newRow("and binds tighter than or") << "code = 1 and code = 2 or code = 7" << true;
    QTest::newRow("parentheses") << "code = 1 and (code = 2 or code = 7)" << false;
    QTest::newRow("text ignores case") << "name = 'émile zola'" << true;
    // With case ignored, the name starts with the whole of the other text and is longer, so it
    // sorts after it.
    QTest::newRow("text order ignores case") << "name > 'ÉMILE'" << true;
    // Ignoring case does not ignore accents: É and E remain different letters.
    QTest::newRow("text differs") << "name = 'Emile Zola'" << false;
    QTest::newRow("true is -1") << "completed = -1" << true;
    QTest::newRow("false is 0") << "alarmed = 0" << true;
    QTest::newRow("true keyword") << "completed = true" << true;
    // alarmed is false and counts as 0, so alarmed = -1 is false and the negation is true.
    QTest::newRow("not") << "not alarmed = -1" << true;
    QTest::newRow("time against text") << "time = '14:30:00'" << true;
    // A comparison with null gives no match for = and none for <> either; only is null finds such
    // a field.
    QTest::newRow("null never equals") << "note = ''" << false;
    QTest::newRow("null not unequal either") << "note <> ''" << false;
    QTest::newRow("is null") << "note is null" << true;
    QTest::newRow("is not null") << "code is not null" << true;
    QTest::newRow("number against text number") << "code = '7'" << true;
    QTest::newRow("negative literal") << "code > -1" << true;
    QTest::newRow("<=") << "code <= 7" << true;
    QTest::newRow(">=") << "code >= 8" << false;
}

void TstJetSql::evaluatesConditions() {
    QFETCH(QString, condition);
    QFETCH(bool, matches);
    const JetSql::Condition parsed(condition);
    QCOMPARE(parsed.Matches(&Lookup), matches);
}

// These texts must be refused by the constructor alone, before any row is looked at.
void TstJetSql::refusesBadConditions_data() {
    QTest::addColumn<QString>("condition");
    QTest::newRow("empty") << "";
    QTest::newRow("dangling and") << "code = 1 and";
    QTest::newRow("unclosed parenthesis") << "(code = 1";
    QTest::newRow("unclosed text") << "name = 'abc";
    QTest::newRow("bad date") << "date = #02/30/1997#";
    QTest::newRow("between without and") << "date between 1";
    QTest::newRow("stray operator") << "code = = 1";
    QTest::newRow("unknown character") << "code ; 1";
}

void TstJetSql::refusesBadConditions() {
    QFETCH(QString, condition);
    try {
        JetSql::Condition parsed(condition);
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(Error::QuerySyntax));
    }
}

void TstJetSql::unknownFieldInConditionThrows() {
    // Parsing accepts the name, since no fields are known yet. The error thrown by Lookup has to
    // pass through Matches with its number unchanged.
    const JetSql::Condition parsed(QStringLiteral("nosuch = 1"));
    try {
        parsed.Matches(&Lookup);
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(Error::UnknownField));
    }
}

QTEST_GUILESS_MAIN(TstJetSql)
#include "tst_jetsql.moc"
