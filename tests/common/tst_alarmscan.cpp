/*
 * Tests which minutes an alarm scan covers and what the alert then shows. Each test starts with a
 * fresh data set and no last scan; it stores appointments, then moves the test clock and scans,
 * mostly through Tick, which returns the alert's text. The last scanned minute carries over from
 * one tick to the next, so the order of the ticks is part of each case. One table calls
 * MinutesToScan directly, without appointments or an alert.
 */
#include "common/alarms/AlarmScan.h"
#include "common/datasets/DataSets.h"
#include "common/rules/TimeTexts.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

namespace {

// A moment of the local clock in December 2026, as the scan is given it.
QDateTime At(int day, int hour, int minute) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute)); }

// The wall-clock minutes as the scan counts them.
QDateTime Minute(int day, int hour, int minute) {
    // The same digits as the local time but labelled UTC: 09:00 on the local clock becomes 09:00
    // UTC, with no conversion. Days in UTC have no clock change, so neighbouring minutes are
    // always 60 seconds apart.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
}

// The next change of the local clock's offset after from (a summer time's start or end), or an
// invalid moment in a zone without one.
QDateTime NextClockChange(const QDateTime& from) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.hasTransitions()) return {};
    // When no further change is known the transition is an invalid one and so is its moment, which
    // the caller has to test.
    return zone.nextTransition(from).atUtc;
}

}  // namespace

class TestAlarmScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void minutesToScan_data();
    void minutesToScan();

    void twoAlarmsOfOneMinuteInOneAlertInTimeOrder();
    void alarmOffNeverRings();
    void firstTickScansOnlyItsMinute();
    void secondTickInTheSameMinuteDoesNothing();
    void lateTickRaisesSkippedMinutesInOrderOnce();
    void alarmBeforeMidnightOfTheDayBefore();
    void clockSteppedBackScansNothingTwice();
    void alarmWhileTheAlertIsOpenJoinsIt();
    void clockChangesRingEachAlarmOnce_data();
    void clockChangesRingEachAlarmOnce();

private:
    void AddAppointment(const QDate& day, const QTime& time, int lead, bool alarmed, const QString& text);
    // One tick at now; the alert's text when it was shown, else "".
    QString Tick(const QDateTime& now);

    std::unique_ptr<TestEnv> env;
    // The last minute scanned, handed to every scan of a test and updated by it. Invalid means
    // that no scan has taken place yet.
    QDateTime lastScan;
};

void TestAlarmScan::init() {
    env = std::make_unique<TestEnv>();
    // The alert the scan shows is the one in env->dialogs, so the tests can read its text from
    // there.
    env->common->Forms = &env->dialogs;
    const QString folder = env->MakeDataSet();
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    // Qt Test runs all the test functions on one object. Without this the last minute of the
    // previous test would remain and the first tick would not count as a first one.
    lastScan = QDateTime();
}

void TestAlarmScan::cleanup() {
    env->Check();
    env.reset();
}

void TestAlarmScan::AddAppointment(const QDate& day, const QTime& time, int lead, bool alarmed, const QString& text) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"date", day);
    rs.SetField(u"time", time);
    // What is stored is the moment to ring, worked out from the appointment's time and the lead in
    // minutes: 10:00 with a lead of 40 rings at 09:20.
    rs.SetField(u"alarm", TimeTexts::AlarmText(day, time, lead));
    rs.SetField(u"alarmed", alarmed);
    rs.SetField(u"text", text);
    rs.Update();
    rs.Close();
}

QString TestAlarmScan::Tick(const QDateTime& now) {
    env->clock.now = now;
    // Emptied before the scan, so that the text returned cannot be left from an earlier tick.
    env->dialogs.alert.TexWarning->clear();
    // Nothing is scripted, so a showing is recorded instead of waiting for an answer.
    Alarms::ScanAlarms(*env->common, lastScan);
    QStringList& unexpected = env->prompts.Unexpected;
    if (unexpected.isEmpty()) return QString();
    // Taken out of the list, so that the next tick does not read the same showing again.
    const QString shown = unexpected.takeFirst();
    // A prompt of another kind comes back under a prefix, so a comparison with the alert's text
    // fails and prints what appeared.
    if (!shown.startsWith(QLatin1String("modal dialog: "))) return QStringLiteral("unexpected: ") + shown;
    return env->dialogs.alert.TexWarning->toPlainText();
}

// The minute in last is already done, so a scan starts with the one after it and ends with the
// minute of now. When nothing is scanned, first is invalid and is not compared.
void TestAlarmScan::minutesToScan_data() {
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("first");  // invalid: nothing scanned
    QTest::addColumn<int>("count");
    QTest::addColumn<QDateTime>("lastAfter");
    const QDateTime none;
    QTest::newRow("first tick: its minute")
        << none << At(22, 9, 0).addSecs(40) << Minute(22, 9, 0) << 1 << Minute(22, 9, 0);
    QTest::newRow("same minute: nothing")
        << Minute(22, 9, 0) << At(22, 9, 0).addSecs(59) << none << 0 << Minute(22, 9, 0);
    QTest::newRow("next minute") << Minute(22, 9, 0) << At(22, 9, 1) << Minute(22, 9, 1) << 1 << Minute(22, 9, 1);
    // From 09:01 to 09:06, both included, makes six minutes: the five missed and the present one.
    QTest::newRow("5 minutes late") << Minute(22, 9, 0) << At(22, 9, 6) << Minute(22, 9, 1) << 6 << Minute(22, 9, 6);
    // The three minutes are 23:59, 00:00 and 00:01; the change of date makes no gap.
    QTest::newRow("over midnight") << Minute(22, 23, 58) << At(23, 0, 1) << Minute(22, 23, 59) << 3 << Minute(23, 0, 1);
    QTest::newRow("24 hours late: all of them")
        << Minute(21, 9, 0) << At(22, 9, 0) << Minute(21, 9, 1) << 1440 << Minute(22, 9, 0);
    // 30 hours are 1800 minutes, more than the limit of 1440. The oldest 360 are dropped, which
    // moves the first minute from 03:01 to 09:01.
    QTest::newRow("30 hours late: the last 24")
        << Minute(21, 3, 0) << At(22, 9, 0) << Minute(21, 9, 1) << 1440 << Minute(22, 9, 0);
    // The last minute stays at 10:00, so the hour that now comes again is not scanned a second
    // time.
    QTest::newRow("clock back an hour: nothing") << Minute(22, 10, 0) << At(22, 9, 0) << none << 0 << Minute(22, 10, 0);
    // After so long a step back the old last minute is given up and the scan begins as on a first
    // tick. Keeping it would silence the alarms until the clock had caught up two days.
    QTest::newRow("clock back two days: afresh")
        << Minute(24, 9, 0) << At(22, 9, 0) << Minute(22, 9, 0) << 1 << Minute(22, 9, 0);
}

void TestAlarmScan::minutesToScan() {
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, first);
    QFETCH(int, count);
    QFETCH(QDateTime, lastAfter);
    // MinutesToScan changes the moment it is given, so it gets a copy.
    QDateTime kept = last;
    const QList<QDateTime> minutes = Alarms::MinutesToScan(kept, now);
    QCOMPARE(minutes.size(), count);
    if (count > 0) {
        QCOMPARE(minutes.first(), first);
        QCOMPARE(minutes.last(), lastAfter);
        // With the count and both ends checked, steps of exactly 60 seconds rule out a gap or a
        // repeated minute.
        for (int i = 1; i < minutes.size(); ++i) QCOMPARE(minutes[i - 1].secsTo(minutes[i]), 60);
    }
    QCOMPARE(kept, lastAfter);
}

void TestAlarmScan::twoAlarmsOfOneMinuteInOneAlertInTimeOrder() {
    const QDate today(2026, 12, 22);
    // The first two ring at 09:20 (10:00 less 40 minutes, 09:30 less 10), the third at 09:19. The
    // later appointment is stored first, so the expected text shows sorting by time and not the
    // order of storing.
    AddAppointment(today, QTime(10, 0), 40, true, QStringLiteral("dentist"));
    AddAppointment(today, QTime(9, 30), 10, true, QStringLiteral("call Ann"));
    AddAppointment(today, QTime(9, 25), 6, true, QStringLiteral("another minute"));
    QCOMPARE(Tick(At(22, 9, 20).addSecs(5)), QStringLiteral("At 09:30 am:\ncall Ann\nAt 10:00 am:\ndentist"));
}

void TestAlarmScan::alarmOffNeverRings() {
    // The stored alarm moment is 09:20, the very minute of the tick; only the alarmed flag keeps
    // it quiet.
    AddAppointment(QDate(2026, 12, 22), QTime(9, 30), 10, false, QStringLiteral("silent"));
    QCOMPARE(Tick(At(22, 9, 20)), QString());
}

void TestAlarmScan::firstTickScansOnlyItsMinute() {
    // Its minute, 09:19, lies before the first tick, which does not look back.
    AddAppointment(QDate(2026, 12, 22), QTime(9, 19), 0, true, QStringLiteral("before the first tick"));
    AddAppointment(QDate(2026, 12, 22), QTime(9, 20), 0, true, QStringLiteral("at the first tick"));
    QCOMPARE(Tick(At(22, 9, 20)), QStringLiteral("At 09:20 am:\nat the first tick"));
}

void TestAlarmScan::secondTickInTheSameMinuteDoesNothing() {
    AddAppointment(QDate(2026, 12, 22), QTime(9, 30), 10, true, QStringLiteral("once"));
    QVERIFY(!Tick(At(22, 9, 20)).isEmpty());
    QCOMPARE(Tick(At(22, 9, 20).addSecs(40)), QString());
}

// The tick at 09:19 only sets the last minute; the one at 09:26 then covers 09:20 to 09:26. The
// order is that of the alarm minutes, not of the appointments: 09:50 less 30 minutes rings at
// 09:20, ahead of the one at 09:24.
void TestAlarmScan::lateTickRaisesSkippedMinutesInOrderOnce() {
    AddAppointment(QDate(2026, 12, 22), QTime(9, 24), 0, true, QStringLiteral("skipped, later"));
    AddAppointment(QDate(2026, 12, 22), QTime(9, 50), 30, true, QStringLiteral("skipped, earlier"));
    AddAppointment(QDate(2026, 12, 22), QTime(9, 26), 0, true, QStringLiteral("now"));
    QCOMPARE(Tick(At(22, 9, 19)), QString());
    QCOMPARE(Tick(At(22, 9, 26)),
             QStringLiteral("At 09:50 am:\nskipped, earlier\nAt 09:24 am:\nskipped, later\nAt 09:26 am:\nnow"));
    QCOMPARE(Tick(At(22, 9, 27)), QString());
}

void TestAlarmScan::alarmBeforeMidnightOfTheDayBefore() {
    // Ten minutes before 00:05 is 23:55 on the 22nd, so the scan has to find an appointment dated
    // the day after the tick.
    AddAppointment(QDate(2026, 12, 23), QTime(0, 5), 10, true, QStringLiteral("early train"));
    QCOMPARE(Tick(At(22, 23, 55)), QStringLiteral("At 12:05 am:\nearly train"));
}

void TestAlarmScan::clockSteppedBackScansNothingTwice() {
    AddAppointment(QDate(2026, 12, 22), QTime(9, 30), 0, true, QStringLiteral("half past"));
    QVERIFY(!Tick(At(22, 9, 30)).isEmpty());
    QCOMPARE(Tick(At(22, 9, 31)), QString());
    // The last minute stays at 09:31 while the clock runs through 09:29 to 09:31 again, so the
    // alarm of 09:30 does not ring twice.
    QCOMPARE(Tick(At(22, 9, 29)), QString());  // back two minutes
    QCOMPARE(Tick(At(22, 9, 30)), QString());
    QCOMPARE(Tick(At(22, 9, 31)), QString());
}

void TestAlarmScan::alarmWhileTheAlertIsOpenJoinsIt() {
    AddAppointment(QDate(2026, 12, 22), QTime(9, 30), 10, true, QStringLiteral("first"));
    AddAppointment(QDate(2026, 12, 22), QTime(9, 31), 10, true, QStringLiteral("second"));
    QString shown;
    int showings = 0;
    env->clock.now = At(22, 9, 20);
    // The handler runs inside the outer ScanAlarms call below, while its alert is showing, and
    // must be set before that call.
    env->prompts.OnNextModal([&](QDialog& alert) {
        ++showings;
        // The next tick comes while the alert is still open.
        env->clock.now = At(22, 9, 21);
        // The nested scan shares lastScan with the outer one and finds the alarm of 09:21, which
        // is 09:31 less 10 minutes.
        Alarms::ScanAlarms(*env->common, lastScan);
        shown = env->dialogs.alert.TexWarning->toPlainText();
        alert.hide();
    });
    Alarms::ScanAlarms(*env->common, lastScan);
    // The second alarm is added to the text of the open alert and rings it again; a second showing
    // would make this 2.
    QCOMPARE(showings, 1);
    QCOMPARE(shown, QStringLiteral("At 09:30 am:\nfirst\nAt 09:31 am:\nsecond"));
    QCOMPARE(env->dialogs.alert.ringsAgain, 1);
}

void TestAlarmScan::clockChangesRingEachAlarmOnce_data() {
    QTest::addColumn<bool>("autumn");
    QTest::addColumn<int>("minutesAfter");  // the alarm's wall time, from the change's wall time before it
    QTest::addColumn<int>("tickSeconds");
    // In spring the wall clock skips an hour: an alarm set inside it rings as the clock passes.
    QTest::newRow("spring, in the skipped hour, ticks each minute") << false << 30 << 60;
    QTest::newRow("spring, in the skipped hour, a tick every 7 minutes") << false << 30 << 420;
    QTest::newRow("spring, after the skipped hour") << false << 65 << 60;
    // In autumn an hour of the wall clock comes twice: an alarm in it rings the first time only.
    QTest::newRow("autumn, in the repeated hour, ticks each minute") << true << -30 << 60;
    QTest::newRow("autumn, in the repeated hour, a tick every 7 minutes") << true << -30 << 420;
    QTest::newRow("autumn, after the repeated hour") << true << 5 << 60;
}

// A real clock's ticks, moment by moment across a change of the local clock in 2026.
void TestAlarmScan::clockChangesRingEachAlarmOnce() {
    QFETCH(bool, autumn);
    QFETCH(int, minutesAfter);
    QFETCH(int, tickSeconds);
    // The first change after New Year serves the spring rows, the one after it the autumn rows.
    QDateTime change = NextClockChange(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    if (autumn && change.isValid()) change = NextClockChange(change);
    if (!change.isValid()) QSKIP("the local clock of this zone does not change");
    // The wall time just before the change: 02:00 where the clock then reads 03:00 (or 03:00
    // where it then reads 02:00 again).
    const QDateTime wallBefore = change.addSecs(-1).toLocalTime().addSecs(1);
    // Labelled UTC, the wall time can be moved by plain minutes without the local clock's change
    // altering the sum.
    const QDateTime alarmWall = QDateTime(wallBefore.date(), wallBefore.time(), Qt::UTC).addSecs(minutesAfter * 60);
    AddAppointment(alarmWall.date(), alarmWall.time(), 0, true, QStringLiteral("at the change"));
    const QString expected =
        QStringLiteral("At %1:\nat the change").arg(alarmWall.time().toString(QStringLiteral("hh:mm ap")).toLower());

    int rings = 0;
    // The steps are in real time and each is turned into local time for its tick. The run begins
    // two hours before the change, so the first tick, which scans a single minute, comes well
    // before it. With steps of 420 seconds no tick falls on the change itself: one comes 60
    // seconds before it, the next 360 seconds after.
    for (QDateTime now = change.addSecs(-2 * 3600); now <= change.addSecs(3 * 3600); now = now.addSecs(tickSeconds)) {
        const QString shown = Tick(now.toLocalTime());
        if (shown.isEmpty()) continue;
        QCOMPARE(shown, expected);
        ++rings;
    }
    // 0 would be an alarm lost at the change, 2 an alarm rung in both passes of a repeated hour.
    QCOMPARE(rings, 1);
}

QUORVIN_TEST_MAIN(TestAlarmScan)
#include "tst_alarmscan.moc"
