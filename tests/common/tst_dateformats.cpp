/*
 * Pins how DateFormats turns dates and times into text by pattern, and how it reads the picker's
 * form of a date back. The tables of patterns and texts drive Format and ParseDate one row at a
 * time. The last test stands apart: it changes the application's default locale, which all tests
 * in the process share, and puts it back before it compares.
 */
#include "common/rules/DateFormats.h"
#include "support/TestEnv.h"

class TestDateFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void shortDateFollowsALocaleChange();
};

void TestDateFormats::format_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Day 9 and month 2 show both a missing zero and a swapped order, and 14:05 tells the 12-hour
    // clock from the 24-hour one.
    const QDateTime afternoon(QDate(2026, 2, 9), QTime(14, 5));
    QTest::newRow("picker date") << afternoon << "dd/mmm/yyyy"
                                 << "09/Feb/2026";
    QTest::newRow("query date, month first") << afternoon << "mm/dd/yyyy"
                                             << "02/09/2026";
    QTest::newRow("anniversary key") << afternoon << "mm/dd"
                                     << "02/09";
    QTest::newRow("day and month") << QDateTime(QDate(1996, 12, 31), QTime(0, 0)) << "dd/mm"
                                   << "31/12";
    QTest::newRow("month and year") << afternoon << "mmm/yyyy"
                                    << "Feb/2026";
    QTest::newRow("day without zero") << afternoon << "d/mmm/yyyy"
                                      << "9/Feb/2026";
    // The same letters mean the month in "mm/dd". After "hh:" they give the minute, so 14:05
    // becomes 02:05 and not a second 02.
    QTest::newRow("12-hour time, mm after hh: is the minute") << afternoon << "hh:mm am/pm"
                                                              << "02:05 pm";
    // nn is the minute wherever it stands, and mmm beside it stays the month's name.
    QTest::newRow("alarm text") << afternoon << "dd/mmm/yyyy hh:nn am/pm"
                                << "09/Feb/2026 02:05 pm";
    QTest::newRow("alarm text at midnight") << QDateTime(QDate(2031, 12, 31), QTime(0, 0)) << "dd/mmm/yyyy hh:nn am/pm"
                                            << "31/Dec/2031 12:00 am";
    QTest::newRow("alarm text at noon") << QDateTime(QDate(1000, 6, 1), QTime(12, 59)) << "dd/mmm/yyyy hh:nn am/pm"
                                        << "01/Jun/1000 12:59 pm";
    // The year is filled up to four digits, so 999 is shown as 0999.
    QTest::newRow("alarm text, year of three digits")
        << QDateTime(QDate(999, 6, 1), QTime(23, 1)) << "dd/mmm/yyyy hh:nn am/pm"
        << "01/Jun/0999 11:01 pm";
    QTest::newRow("midnight is 12 am") << QDateTime(QDate(2026, 1, 1), QTime(0, 7)) << "hh:mm am/pm"
                                       << "12:07 am";
    QTest::newRow("noon is 12 pm") << QDateTime(QDate(2026, 1, 1), QTime(12, 0)) << "hh:mm am/pm"
                                   << "12:00 pm";
    // The am/pm part of a pattern is what switches hh to twelve hours; without it 14 stays 14.
    QTest::newRow("24-hour without am/pm") << afternoon << "hh:nn"
                                           << "14:05";
    QTest::newRow("short time") << afternoon << "Short Time"
                                << "14:05";
    QTest::newRow("long date follows the locale") << afternoon << "Long Date"
                                                  << "Monday, 9 February 2026";
    QTest::newRow("year 9999") << QDateTime(QDate(9999, 1, 1), QTime(0, 0)) << "dd/mmm/yyyy"
                               << "01/Jan/9999";
}

void TestDateFormats::format() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(DateFormats::Format(moment, pattern), expected);
}

// An invalid QDate() as the expected value means that the text is refused.
void TestDateFormats::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("picker form") << "29/Feb/1996" << QDate(1996, 2, 29);
    QTest::newRow("one-digit day") << "1/Jan/9999" << QDate(9999, 1, 1);
    QTest::newRow("month any case") << "03/DEC/2026" << QDate(2026, 12, 3);
    // 1997 is no leap year. The same day in 1996 is accepted in the first row.
    QTest::newRow("no such day") << "29/Feb/1997" << QDate();
    QTest::newRow("two-digit year refused") << "03/Dec/26" << QDate();
    QTest::newRow("numeric month refused") << "03/12/2026" << QDate();
    QTest::newRow("empty") << "" << QDate();
    // "-033" is four characters long, so counting characters is not enough; each has to be a
    // digit, because number conversions commonly accept a sign.
    QTest::newRow("signed year refused") << "12/Mar/-033" << QDate();
    QTest::newRow("signed day refused") << "+1/Mar/2030" << QDate();
}

void TestDateFormats::parse() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(DateFormats::ParseDate(text), expected);
}

// Short dates are kept once made: a change of locale must not show those of the old one.
void TestDateFormats::shortDateFollowsALocaleChange() {
    const QDate date(2026, 2, 9);
    // Takes the default locale as it is now and keeps it, unaffected by the setDefault below.
    const QLocale pinned;
    // This first call is needed: it gives the code a short date to keep, which could then wrongly
    // outlive the change.
    QCOMPARE(DateFormats::Format(date, DateFormats::ShortDate), pinned.toString(date, QLocale::ShortFormat));
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    // If both locales wrote the date alike, the test could not notice a stale text.
    QVERIFY(american.toString(date, QLocale::ShortFormat) != pinned.toString(date, QLocale::ShortFormat));
    QLocale::setDefault(american);
    const QString shown = DateFormats::Format(date, DateFormats::ShortDate);
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // the American locale would stay for the tests that follow.
    QLocale::setDefault(pinned);
    QCOMPARE(shown, american.toString(date, QLocale::ShortFormat));
    // The change back counts as a change too: the American text must not be shown now.
    QCOMPARE(DateFormats::Format(date, DateFormats::ShortDate), pinned.toString(date, QLocale::ShortFormat));
}

QUORVIN_TEST_MAIN(TestDateFormats)
#include "tst_dateformats.moc"
