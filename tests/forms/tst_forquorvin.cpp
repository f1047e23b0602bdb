/*
 * Drives the alarm alert through the main window's timer handler, with a settable clock, a fake
 * multimedia control and scripted prompts. A test stores appointments, gives OnNextModal a script
 * for the next alert, then calls Tick(), which returns once the script has closed the alert; one
 * test lets the real timer run instead. The script must be in place before the tick. It only
 * collects what it sees into locals or a Seen, and the test compares these afterwards. Several
 * scripts call the alert's own timer handler by hand rather than wait for its 500 ms interval.
 */
#include "common/ModCommon.h"
#include "common/rules/TimeTexts.h"
#include "forms/FormSet.h"
#include "forms/alarms/ForQuorvin.h"
#include "forms/main/ForMain.h"
#include "storage/Database.h"
#include "support/FakeMultimedia.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixed day shared by At() and the default of AddAppointment(), so no expected text depends on the
// date of the run.
const QDate Today(2026, 12, 22);

QDateTime At(int hour, int minute, int second = 0) { return QDateTime(Today, QTime(hour, minute, second)); }

// What the alert showed and allowed, read in the window and checked after it closed.
struct Seen {
    // The defaults are the opposite of what the test expects, so a script that never ran fails the
    // checks.
    QString message;
    QString list;
    bool okayAtFirst = true;
    bool soundTimer = false;
    int interval = 0;
    bool okayWhilePlaying = true;
    bool okayAfter = false;
    QString focusAfter;
    bool soundTimerAfter = true;
};

}  // namespace

class TestForQuorvin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void alertPlaysTheSoundThenAllowsOkay();
    void failedSoundBeepsOnce();
    void withoutSoundItBeepsUntilOkay_data();
    void withoutSoundItBeepsUntilOkay();
    void relativeSoundNameIsFoundInTheCurrentFolder();
    void alarmDueWhileOpenJoinsTheListAndRingsAgain();
    void mainTimerTicksWhileTheAlertIsOpen();
    void aWholeDayOfTicks();
    void newDataSetScansFromTheCurrentMinute();

private:
    // The lead is in minutes before the time: 09:30 with a lead of 10 is due at 09:20.
    void AddAppointment(const QTime& time, int lead, bool alarmed, const QString& text, const QDate& day = Today);
    void Tick(const QDateTime& now);
    QString SoundFile();

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    // Renewed by init() and shared with the alert form; the tests use it to end a sound and to see
    // what was played.
    FakeMultimedia* mmc = nullptr;
};

// The window is built on env->common, so env comes first. The fake control and the sound file are
// set before any tick, ready for the first alert.
void TestForQuorvin::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    mmc = new FakeMultimedia;
    FormSet::Of(*env->common).Quorvin().UseMultimedia(mmc);
    env->common->AlarmSoundFile = SoundFile();
}

// The window goes before env, because it was built on env->common.
void TestForQuorvin::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// The first call creates the file and later ones return the same path, so a test can compare it
// with what was played.
QString TestForQuorvin::SoundFile() {
    const QString path = env->PathOf(QStringLiteral("chime.wav"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) file.write("RIFF");  // the fake control reads nothing
    return path;
}

void TestForQuorvin::AddAppointment(const QTime& time, int lead, bool alarmed, const QString& text, const QDate& day) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"date", day);
    rs.SetField(u"time", time);
    // The due moment may fall on the day before: 00:05 with a lead of 10 gives 23:55.
    rs.SetField(u"alarm", TimeTexts::AlarmText(day, time, lead));
    rs.SetField(u"alarmed", alarmed);
    rs.SetField(u"text", text);
    rs.Update();
    rs.Close();
}

// The clock is moved before the handler runs, so that the scan works with the new time.
void TestForQuorvin::Tick(const QDateTime& now) {
    env->clock.now = now;
    main->TimMain_Timer();
}

void TestForQuorvin::alertPlaysTheSoundThenAllowsOkay() {
    AddAppointment(QTime(9, 30), 10, true, QStringLiteral("dentist"));
    Seen seen;
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        seen.message = f.LabMsg->text();
        seen.list = f.TexWarning->toPlainText();
        seen.okayAtFirst = f.ComOkay->isEnabled();
        seen.soundTimer = f.TimQuorvin->isActive();
        seen.interval = f.TimQuorvin->interval();
        // Runs the event loop until the 500 ms timer has started the sound; OK must still be
        // disabled then.
        QTRY_VERIFY(mmc->Playing());  // the sound timer's first tick
        seen.okayWhilePlaying = f.ComOkay->isEnabled();
        mmc->Finish(Multimedia::Successful);
        // Handles whatever the finished sound left in the event queue before the button is read.
        QCoreApplication::processEvents();
        seen.okayAfter = f.ComOkay->isEnabled();
        seen.focusAfter = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        seen.soundTimerAfter = f.TimQuorvin->isActive();
        // The script has to close the alert, or the Tick() below would not return.
        f.ComOkay->click();
    });
    // Due at 09:20; the 30 seconds past the full minute make no difference.
    Tick(At(9, 20, 30));
    QCOMPARE(seen.message, QStringLiteral("Sorry to interrupt..."));
    QCOMPARE(seen.list, QStringLiteral("At 09:30 am:\ndentist"));
    QVERIFY(!seen.okayAtFirst);
    QVERIFY(seen.soundTimer);
    QCOMPARE(seen.interval, 500);
    QVERIFY(!seen.okayWhilePlaying);
    QVERIFY(seen.okayAfter);
    QCOMPARE(seen.focusAfter, QStringLiteral("ComOkay"));
    QVERIFY(!seen.soundTimerAfter);
    QCOMPARE(mmc->Played, QStringList{SoundFile()});
    QCOMPARE(env->prompts.Beeps, 0);
    QVERIFY(!FormSet::Of(*env->common).Quorvin().isVisible());
    // 40 seconds is less than a minute, so no clock minute passes without a tick while the timer
    // runs.
    QCOMPARE(main->TimMain->interval(), 40000);
}

void TestForQuorvin::failedSoundBeepsOnce() {
    AddAppointment(QTime(9, 30), 10, true, QStringLiteral("dentist"));
    bool okay = false;
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        // Starts the sound at once, so that there is one to fail.
        f.TimQuorvin_Timer();
        mmc->Finish(Multimedia::Failure);
        QCoreApplication::processEvents();
        okay = f.ComOkay->isEnabled();
        f.ComOkay->click();
    });
    Tick(At(9, 20));
    QVERIFY(okay);
    QCOMPARE(env->prompts.Beeps, 1);
}

void TestForQuorvin::withoutSoundItBeepsUntilOkay_data() {
    QTest::addColumn<QString>("sound");
    QTest::newRow("no setting") << "";
    QTest::newRow("a file that is gone") << "gone.wav";
}

void TestForQuorvin::withoutSoundItBeepsUntilOkay() {
    QFETCH(QString, sound);
    // No file is created at this path, which makes it the missing one.
    env->common->AlarmSoundFile = sound.isEmpty() ? sound : env->PathOf(sound);
    AddAppointment(QTime(9, 30), 10, true, QStringLiteral("dentist"));
    QList<bool> okay;
    bool timerAfterOkay = true;
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        for (int tick = 0; tick < 3; ++tick) {
            f.TimQuorvin_Timer();
            // Two values a tick, so three ticks give the six trues expected below: OK is usable
            // from the first beep while the timer keeps beeping.
            okay << f.ComOkay->isEnabled() << f.TimQuorvin->isActive();
        }
        f.ComOkay->click();
        timerAfterOkay = f.TimQuorvin->isActive();
    });
    Tick(At(9, 20));
    QCOMPARE(env->prompts.Beeps, 3);
    QCOMPARE(okay, QList<bool>(6, true));
    QVERIFY(!timerAfterOkay);
    QVERIFY(mmc->Played.isEmpty());
}

void TestForQuorvin::relativeSoundNameIsFoundInTheCurrentFolder() {
    QFile ding(env->common->CurrentFolder + QStringLiteral("ding.wav"));
    // Opening for writing creates the file; its content does not matter to the fake control.
    QVERIFY(ding.open(QIODevice::WriteOnly));
    ding.close();
    env->common->AlarmSoundFile = QStringLiteral("ding.wav");
    AddAppointment(QTime(9, 30), 10, true, QStringLiteral("dentist"));
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        f.TimQuorvin_Timer();
        mmc->Finish();
        QCoreApplication::processEvents();
        f.ComOkay->click();
    });
    Tick(At(9, 20));
    // The control must be given the full path, not the bare name from the setting.
    QCOMPARE(mmc->Played, QStringList{ding.fileName()});
}

void TestForQuorvin::alarmDueWhileOpenJoinsTheListAndRingsAgain() {
    AddAppointment(QTime(9, 30), 10, true, QStringLiteral("first"));
    // 09:45 less 24 minutes is 09:21, one minute after the first alarm falls due at 09:20.
    AddAppointment(QTime(9, 45), 24, true, QStringLiteral("second"));
    QString list;
    bool ringsAgain = false;
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        f.TimQuorvin_Timer();
        mmc->Finish();
        QCoreApplication::processEvents();
        // The next minute's tick comes while the alert is open: no second window.
        Tick(At(9, 21, 10));
        list = f.TexWarning->toPlainText();
        ringsAgain = f.TimQuorvin->isActive();
        // Plays and ends the second sound, which brings Played to two entries.
        f.TimQuorvin_Timer();
        mmc->Finish();
        QCoreApplication::processEvents();
        f.ComOkay->click();
    });
    Tick(At(9, 20, 50));
    QCOMPARE(list, QStringLiteral("At 09:30 am:\nfirst\nAt 09:45 am:\nsecond"));
    QVERIFY(ringsAgain);
    QCOMPARE(mmc->Played.size(), 2);
}

// With the real timer: its tick shows the alert, and its later ticks still come while the
// alert waits for OK.
void TestForQuorvin::mainTimerTicksWhileTheAlertIsOpen() {
    AddAppointment(QTime(9, 30), 10, true, QStringLiteral("first"));
    AddAppointment(QTime(9, 45), 24, true, QStringLiteral("second"));
    env->clock.now = At(9, 20, 50);
    QString list;
    int showings = 0;
    env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
        ++showings;
        // Moves the clock into the minute of the second alarm, so the next real tick finds it.
        env->clock.now = At(9, 21, 10);
        QTRY_VERIFY(f.TexWarning->toPlainText().contains(QStringLiteral("second")));
        list = f.TexWarning->toPlainText();
        // Both timers stop so that nothing more fires, and OK is enabled by hand because no sound
        // is finished here.
        main->TimMain->stop();
        f.TimQuorvin->stop();
        f.ComOkay->setEnabled(true);
        f.ComOkay->click();
    });
    // 20 ms instead of 40 seconds makes the real ticks come quickly.
    main->TimMain->start(20);
    QTRY_COMPARE(showings, 1);
    QCOMPARE(list, QStringLiteral("At 09:30 am:\nfirst\nAt 09:45 am:\nsecond"));
    QTRY_VERIFY(!FormSet::Of(*env->common).Quorvin().isVisible());
    main->TimMain->stop();
    main->TimMain->setInterval(40000);
    env->prompts.Beeps = 0;
}

// Ticks every 40 seconds for a day, with the machine asleep for two hours in the afternoon:
// each alarm rings once, the one of the sleep at waking, the silent one never.
void TestForQuorvin::aWholeDayOfTicks() {
    // Due at 23:55 today, although the appointment itself is tomorrow.
    AddAppointment(QTime(0, 5), 10, true, QStringLiteral("from the day before"), Today.addDays(1));
    AddAppointment(QTime(7, 0), 0, true, QStringLiteral("get up"));
    // Due in the same minute as the one above, so it would show up in the 07:00 alert if it were
    // not skipped.
    AddAppointment(QTime(7, 0), 0, false, QStringLiteral("silent"));
    AddAppointment(QTime(15, 0), 30, true, QStringLiteral("while asleep"));
    AddAppointment(QTime(21, 15), 15, true, QStringLiteral("evening"));
    QStringList alerts;
    QList<QDateTime> when;
    // One script for each of the four alerts expected.
    for (int i = 0; i < 4; ++i) {
        env->prompts.OnNextModal<ForQuorvin>([&](ForQuorvin& f) {
            alerts << f.TexWarning->toPlainText();
            when << env->clock.now;
            f.TimQuorvin_Timer();
            mmc->Finish();
            QCoreApplication::processEvents();
            f.ComOkay->click();
        });
    }
    // Ticks fall at 00:00:20, 00:01:00, 00:01:40 and so on, three in every two minutes.
    for (QDateTime now = At(0, 0, 20); now < At(23, 59, 59); now = now.addSecs(40)) {
        // The last tick before the gap is at 13:59:40 and the first after it at 16:00:20, while
        // the alarm was due at 14:30.
        if (now >= At(14, 0) && now < At(16, 0)) continue;
        Tick(now);
    }
    QCOMPARE(alerts, (QStringList{"At 07:00 am:\nget up", "At 03:00 pm:\nwhile asleep", "At 09:15 pm:\nevening",
                                  "At 12:05 am:\nfrom the day before"}));
    // The comparison above has already ensured four entries, so the index is in range.
    QCOMPARE(when[1].time().hour(), 16);
}

// The 09:00 alarm lies between the two ticks. A plain gap would still ring it, as after the sleep
// above, but Reset() makes the next scan start afresh at 10:00.
void TestForQuorvin::newDataSetScansFromTheCurrentMinute() {
    AddAppointment(QTime(9, 0), 0, true, QStringLiteral("an hour ago"));
    Tick(At(8, 59));
    main->Reset();    // as after New or Open
    Tick(At(10, 0));  // nothing is scripted: no alert may open
    // The scan minute carries the local wall clock time labelled as UTC, so the expected value
    // needs the same label to be equal.
    QCOMPARE(main->LastScanMinute, QDateTime(Today, QTime(10, 0), Qt::UTC));
}

QUORVIN_TEST_MAIN(TestForQuorvin)
#include "tst_forquorvin.moc"
