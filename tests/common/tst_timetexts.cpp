/*
 * Checks the conversions between typed text and the times, numbers and alarm texts of an
 * appointment. Typed times pass through DotsToColons before ReadTime, and AlarmText and LeadOf are
 * tested as opposites: one subtracts a lead from an appointment, the other recovers the lead from
 * the text. Refused input shows up in two ways, as an empty optional or as a thrown Error,
 * depending on the function.
 */
#include "base/Error.h"
#include "common/rules/TimeTexts.h"
#include "support/TestEnv.h"

#include <QTest>

using namespace TimeTexts;

class TestTimeTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dotsToColons_data();
    void dotsToColons();
    void typedTimes_data();
    void typedTimes();
    void wholeNumbers_data();
    void wholeNumbers();
    void leadWithAlarmOff();
    void alarmTexts_data();
    void alarmTexts();
    void leadReadBack_data();
    void leadReadBack();
};

void TestTimeTexts::dotsToColons_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("one dot") << "9.30"
                             << "9:30";
    // All three dots change, including the two in a row, while the colon and the blank already
    // there stay.
    QTest::newRow("every dot, the rest kept") << "a.b..c: d"
                                              << "a:b::c: d";
}

void TestTimeTexts::dotsToColons() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DotsToColons(text), expected);
}

// The time check reads a text after its dots became colons, as OK does.
void TestTimeTexts::typedTimes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("expected");  // invalid: refused
    QTest::newRow("9:30") << "9:30" << QTime(9, 30);
    QTest::newRow("09:30 am") << "09:30 am" << QTime(9, 30);
    QTest::newRow("9.30") << "9.30" << QTime(9, 30);
    QTest::newRow("21:15") << "21:15" << QTime(21, 15);
    // In 12-hour time, 12 am is hour 0 and 12 pm is hour 12, so adding 12 for every pm would break
    // the next row.
    QTest::newRow("12:00 am is midnight") << "12:00 am" << QTime(0, 0);
    QTest::newRow("12:30 pm is past noon") << "12:30 pm" << QTime(12, 30);
    QTest::newRow("9 am") << "9 am" << QTime(9, 0);
    QTest::newRow("9:30PM, no blank") << "9:30PM" << QTime(21, 30);
    QTest::newRow("21:15:30 keeps seconds") << "21:15:30" << QTime(21, 15, 30);
    QTest::newRow("blanks around") << " 7:05 " << QTime(7, 5);
    QTest::newRow("empty") << "" << QTime();
    QTest::newRow("a word") << "lunch" << QTime();
    QTest::newRow("25:00") << "25:00" << QTime();
    QTest::newRow("9:60") << "9:60" << QTime();
    // An hour above 12 is accepted alone, as in 21:15, but not together with am or pm.
    QTest::newRow("13:00 pm") << "13:00 pm" << QTime();
    // A number without minutes needs am or pm to count as a time: "9 am" is read above, "9" is
    // refused.
    QTest::newRow("a lone number") << "9" << QTime();
    QTest::newRow("a date") << "1/1/96" << QTime();
}

void TestTimeTexts::typedTimes() {
    QFETCH(QString, typed);
    QFETCH(QTime, expected);
    // A refusal becomes an invalid QTime, which is what the refused rows expect. Midnight is a
    // valid QTime(0, 0), so the two cannot be confused.
    QCOMPARE(ReadTime(DotsToColons(typed)).value_or(QTime()), expected);
}

void TestTimeTexts::wholeNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("expected");  // -1: refused
    // the alarm lead, at least 0
    QTest::newRow("lead 0") << "0" << 0 << 0;
    QTest::newRow("lead 999") << "999" << 0 << 999;
    QTest::newRow("lead 1.5") << "1.5" << 0 << -1;
    QTest::newRow("lead -1") << "-1" << 0 << -1;
    QTest::newRow("lead a word") << "ten" << 0 << -1;
    QTest::newRow("lead empty") << "" << 0 << -1;
    // The text is judged by its numeric value, not by its digits: 1e2 is exactly 100 and passes,
    // while 1.5 is no whole number.
    QTest::newRow("lead 1e2 is a hundred") << "1e2" << 0 << 100;
    // 40000 is above 32,767, the largest signed 16-bit value, and is refused rather than wrapped
    // to a negative number.
    QTest::newRow("lead beyond 16 bits") << "40000" << 0 << -1;
    // the repeat period, at least 1
    QTest::newRow("period 0") << "0" << 1 << -1;
    QTest::newRow("period 1") << "1" << 1 << 1;
    // the repeat total, at least 2
    QTest::newRow("total 1") << "1" << 2 << -1;
    QTest::newRow("total 2") << "2" << 2 << 2;
    QTest::newRow("total 99") << "99" << 2 << 99;
}

void TestTimeTexts::wholeNumbers() {
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, expected);
    // -1 can stand for a refusal because the minimums used are 0, 1 and 2, so no accepted number
    // equals it.
    QCOMPARE(WholeNumber(text, minimum).value_or(-1), expected);
}

// LeadMinutes is more lenient than WholeNumber: a fraction is rounded, 2.6 to 3, instead of
// refused. Text that is no number throws.
void TestTimeTexts::leadWithAlarmOff() {
    QCOMPARE(LeadMinutes(QStringLiteral("10")), 10);
    QCOMPARE(LeadMinutes(QStringLiteral("2.6")), 3);
    QVERIFY_THROWS_EXCEPTION(Error, LeadMinutes(QStringLiteral("soon")));
}

void TestTimeTexts::alarmTexts_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("lead");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning") << QDate(1998, 3, 5) << QTime(9, 30) << 10 << "05/Mar/1998 09:20 am";
    QTest::newRow("lead 0 is the appointment's minute")
        << QDate(1998, 3, 5) << QTime(14, 30) << 0 << "05/Mar/1998 02:30 pm";
    // 00:05 minus 10 minutes is 23:55 of the day before, so the date has to move along with the
    // time.
    QTest::newRow("00:05 lead 10 rings the day before")
        << QDate(2026, 12, 22) << QTime(0, 5) << 10 << "21/Dec/2026 11:55 pm";
    // 999 minutes are 16 hours 39 minutes; going back from 00:30 on 1 January gives 07:51 on 31
    // December, changing day, month and year together.
    QTest::newRow("across the year end") << QDate(2027, 1, 1) << QTime(0, 30) << 999 << "31/Dec/2026 07:51 am";
    QTest::newRow("noon") << QDate(2026, 6, 1) << QTime(12, 10) << 10 << "01/Jun/2026 12:00 pm";
    QTest::newRow("seconds do not show") << QDate(2026, 6, 1) << QTime(21, 15, 30) << 10 << "01/Jun/2026 09:05 pm";
}

void TestTimeTexts::alarmTexts() {
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(int, lead);
    QFETCH(QString, expected);
    const QString text = AlarmText(day, time, lead);
    QCOMPARE(text, expected);
    // The format has a fixed width: 11 characters of date, a blank, 5 of time, a blank and 2 for
    // am or pm. Days and hours therefore keep their leading zero.
    QCOMPARE(text.size(), 20);
}

void TestTimeTexts::leadReadBack_data() {
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("lead");
    QTest::newRow("ten minutes") << "05/Mar/1998 09:20 am" << QDate(1998, 3, 5) << QTime(9, 30) << 10;
    QTest::newRow("from the day before") << "21/Dec/2026 11:55 pm" << QDate(2026, 12, 22) << QTime(0, 5) << 10;
    // The text has no seconds, so the difference is really 10 minutes 30 seconds; the lead must be
    // 10, as it was when the alarm was made.
    QTest::newRow("seconds do not count") << "01/Jun/2026 09:05 pm" << QDate(2026, 6, 1) << QTime(21, 15, 30) << 10;
    // An alarm after the appointment gives a negative lead, 9:00 - 9:30 = -30, and is not clamped
    // to 0.
    QTest::newRow("alarm after the time") << "01/Jun/2026 09:30 am" << QDate(2026, 6, 1) << QTime(9, 0) << -30;
}

void TestTimeTexts::leadReadBack() {
    QFETCH(QString, alarm);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(int, lead);
    QCOMPARE(LeadOf(alarm, day, time), lead);
    // 31 February has the right shape but is no date, so it must throw instead of giving a lead.
    // The check does not depend on the row.
    QVERIFY_THROWS_EXCEPTION(Error, LeadOf(QStringLiteral("31/Feb/2026 09:00 am"), day, time));
}

QUORVIN_TEST_MAIN(TestTimeTexts)
#include "tst_timetexts.moc"
