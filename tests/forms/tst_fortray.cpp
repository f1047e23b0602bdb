/*
 * Runs the main window against a fake tray and a fake notification service, and checks closing,
 * the tray menu, alarm notices, a start in the background and the autostart entry. Each test gets
 * a new environment and window from init, then calls Load, which hands over the fakes, opens a new
 * data set and waits for the desktop set-up. Time stands at a fixed day in env's clock; the alarm
 * test moves it and calls the timer's handler itself. Results are read from the fakes, the
 * window's widgets and the state in env->common.
 */
#include "common/ModCommon.h"
#include "common/rules/TimeTexts.h"
#include "common/tray/TrayRoutines.h"
#include "forms/FormSet.h"
#include "forms/alarms/ForQuorvin.h"
#include "forms/main/ForMain.h"
#include "platform/Autostart.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/FakeDesktop.h"
#include "support/FakeMultimedia.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A fixed day, so that the tests can write dates out: the day after is the "2026-12-23" expected
// as a notice's key.
const QDate Today(2026, 12, 22);

}  // namespace

class TestForTray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void closing_data();
    void closing();
    void trayMenu();
    void todayListsTheDaysAppointments();
    void alarmNotifies_data();
    void alarmNotifies();
    void notificationActionShowsItsDay();
    void backgroundStart_data();
    void backgroundStart();
    void autostartEntryWrittenAndRemoved();

private:
    void Load(bool trayAvailable);
    void AddAppointment(const QTime& time, int lead, const QString& text, const QDate& day = Today);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    std::unique_ptr<FakeTray> trayOwn;
    std::unique_ptr<FakeNotifications> noticesOwn;
};

void TestForTray::init() {
    env = std::make_unique<TestEnv>();
    // Nine o'clock makes the 08:30 appointment of the today list a past one, and the list is still
    // expected to show it.
    env->clock.now = QDateTime(Today, QTime(9, 0));
    // The per-user settings and the autostart entry in the test's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, env->PathOf(QStringLiteral("config")));
    trayOwn = std::make_unique<FakeTray>();
    noticesOwn = std::make_unique<FakeNotifications>();
    // Built only after the settings path is redirected, so that the window cannot read or write
    // the settings of the user running the tests.
    main = std::make_unique<ForMain>(*env->common);
    main->ConfigFolder = env->PathOf(QStringLiteral("config"));
}

void TestForTray::cleanup() {
    env->Check();
    // The window goes first: it was built on env->common and was handed both fakes, so these have
    // to outlive it.
    main.reset();
    env.reset();
    noticesOwn.reset();
    trayOwn.reset();
}

// Has to run before a test touches the database or the tray. What the start itself depends on,
// such as StartInBackground, is set before the call.
void TestForTray::Load(bool trayAvailable) {
    // Set before the window is given the tray, so that it finds the wanted state whenever it asks.
    trayOwn->available = trayAvailable;
    main->UseDesktop(*trayOwn, *noticesOwn);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    // The tray and the desktop's settings come once the window has painted.
    QVERIFY(!main->DesktopSetUp);
    // Runs the event loop until the flag turns true or the wait times out. Without it the tests
    // would look at the tray before the window had set it up.
    QTRY_VERIFY(main->DesktopSetUp);
    // The alert gets a fake player, so an alarm raised by a test plays no real sound.
    FormSet::Of(*env->common).Quorvin().UseMultimedia(new FakeMultimedia);
}

// Writes the row straight into the table, past the window's own editing, so the alarm text must be
// worked out here. The lead counts minutes back from the time: 00:05 with a lead of 10 rings at
// 23:55 the evening before.
void TestForTray::AddAppointment(const QTime& time, int lead, const QString& text, const QDate& day) {
    Entries::Add(*env->common->Db, QStringLiteral("appointments"),
                 {{QStringLiteral("date"), day},
                  {QStringLiteral("time"), time},
                  {QStringLiteral("alarmed"), true},
                  {QStringLiteral("alarm"), TimeTexts::AlarmText(day, time, lead)},
                  {QStringLiteral("text"), text}});
}

// Closing hides the window only if there is a tray and the user keeps the program running. The
// last row leaves the option ticked, to show that it has no effect without a tray.
void TestForTray::closing_data() {
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("keepRunning");
    QTest::addColumn<bool>("hides");
    QTest::newRow("a tray: hidden") << true << true << true;
    QTest::newRow("a tray, not kept running: ends") << true << false << false;
    QTest::newRow("no tray: ends") << false << true << false;
}

void TestForTray::closing() {
    QFETCH(bool, trayAvailable);
    QFETCH(bool, keepRunning);
    QFETCH(bool, hides);
    Load(trayAvailable);
    QCOMPARE(trayOwn->shown, trayAvailable);
    QCOMPARE(main->MenFileKeepRunning->isEnabled(), trayAvailable);
    QVERIFY(main->MenFileKeepRunning->isChecked());  // the default
    // The item starts ticked, so a single trigger unticks it.
    if (!keepRunning) main->MenFileKeepRunning->trigger();
    QSignalSpy ended(main.get(), &ForMain::EndProgram);

    main->close();
    QCOMPARE(main->isVisible(), false);
    // EndProgram is what tells the two outcomes apart, since the window is invisible after either
    // one.
    QCOMPARE(ended.count(), hides ? 0 : 1);
    if (!hides) {
        QCOMPARE(ended.at(0).at(0).toInt(), 0);
        QVERIFY(noticesOwn->Shown.isEmpty());
        return;
    }
    // Told once, the first time ever: the setting outlives the window.
    QCOMPARE(noticesOwn->Shown.size(), 1);
    QCOMPARE(noticesOwn->Shown[0].summary, QStringLiteral("Quorvin keeps running"));
    QVERIFY(noticesOwn->Shown[0].body.contains(QStringLiteral("Quit")));
    // An alarm's notice has its day as the key; this one belongs to no day.
    QVERIFY(noticesOwn->Shown[0].key.isEmpty());
    main->TraShow_Click();
    QVERIFY(main->isVisible());
    // The second close hides the window again but adds no notice, so the count stays at 1.
    main->close();
    QVERIFY(!main->isVisible());
    QCOMPARE(noticesOwn->Shown.size(), 1);
    QCOMPARE(ended.count(), 0);
}

void TestForTray::trayMenu() {
    Load(true);
    QCOMPARE(trayOwn->menu, main->TrayMenu);
    QStringList items;
    for (QAction* action : main->TrayMenu->actions())
        if (!action->isSeparator()) items << action->text();
    QCOMPARE(items, (QStringList{QStringLiteral("&Show Quorvin"), QStringLiteral("&Today"), QStringLiteral("&Quit")}));
    main->close();
    // The window was hidden by the close above, as keeping it running is the default; a click on
    // the icon brings it back.
    Q_EMIT trayOwn->Clicked();
    QVERIFY(main->isVisible());
    main->hide();
    main->TraShow->trigger();
    QVERIFY(main->isVisible());
    QSignalSpy ended(main.get(), &ForMain::EndProgram);
    main->TraQuit->trigger();
    QCOMPARE(ended.count(), 1);
    main->MenFileExit->trigger();
    // The spy counts on from the tray's Quit, so Exit in the File menu makes it 2. The signal is
    // only recorded here, and the window stays usable between the two.
    QCOMPARE(ended.count(), 2);
}

void TestForTray::todayListsTheDaysAppointments() {
    Load(true);
    // The submenu is filled when it is about to show. It never opens here, so the signal is sent
    // by hand, and again after the rows are added, to have the list made anew.
    Q_EMIT main->TraToday->aboutToShow();
    QCOMPARE(main->TraToday->actions().size(), 1);
    QCOMPARE(main->TraToday->actions()[0]->text(), QStringLiteral("No appointments"));
    // The placeholder is disabled, so it cannot be chosen like an appointment.
    QVERIFY(!main->TraToday->actions()[0]->isEnabled());

    // Added out of order, with one row for the next day: the list must sort by time and leave out
    // tomorrow. The ampersand comes back doubled, because a menu takes a single one as the mark of
    // a shortcut letter.
    AddAppointment(QTime(15, 0), 10, QStringLiteral("Dentist & co"));
    AddAppointment(QTime(8, 30), 0, QStringLiteral("Breakfast"));
    AddAppointment(QTime(10, 0), 0, QStringLiteral("Tomorrow's"), Today.addDays(1));
    Q_EMIT main->TraToday->aboutToShow();
    QStringList items;
    for (QAction* action : main->TraToday->actions()) items << action->text();
    QCOMPARE(items, (QStringList{QStringLiteral("08:30 am  Breakfast"), QStringLiteral("03:00 pm  Dentist && co")}));

    // An item shows the window at today, in Diary mode.
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(Mode::Tasks));
    main->hide();
    main->TraToday->actions()[1]->trigger();
    QVERIFY(main->isVisible());
    // Tasks was chosen above, so finding Diary here proves that the item switched the mode.
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
    QCOMPARE(env->common->Window.CurrentDate, Today);
}

void TestForTray::alarmNotifies_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("notified");
    QTest::newRow("hidden") << "hidden" << false << true;
    QTest::newRow("minimised") << "minimised" << false << true;
    QTest::newRow("shown") << "shown" << false << false;
    QTest::newRow("shown, always notified") << "shown" << true << true;
}

// The alert itself must appear in every row; only the additional desktop notice depends on the
// window's state and the option.
void TestForTray::alarmNotifies() {
    QFETCH(QString, window);
    QFETCH(bool, always);
    QFETCH(bool, notified);
    Load(true);
    if (always) main->MenOptionsNotifyAlways->trigger();
    // The appointment of 00:05 tomorrow rings at 23:55 today: the notice shows its own day.
    AddAppointment(QTime(0, 5), 10, QStringLiteral("Night <train>"), Today.addDays(1));
    AddAppointment(QTime(0, 5), 10, QStringLiteral("Pack"), Today.addDays(1));
    if (window == QLatin1String("hidden"))
        main->close();
    else if (window == QLatin1String("minimised"))
        main->showMinimized();
    // Closing to the tray sends a notice of its own, which must not be counted with the alarm's.
    noticesOwn->Shown.clear();
    bool alertShown = false;
    // Registered before the timer's handler runs, because the alert is modal and the handler would
    // otherwise wait for somebody to close it.
    env->prompts.OnNextModal([&](QDialog& alert) {
        alertShown = alert.isVisible();
        alert.hide();
    });
    env->clock.now = QDateTime(Today, QTime(23, 55, 10));
    main->TimMain_Timer();
    QVERIFY(alertShown);
    // Two appointments ring in the same minute but share a single notice, whose body lists both.
    QCOMPARE(noticesOwn->Shown.size(), notified ? 1 : 0);
    if (!notified) return;
    const Notifications::Notice& notice = noticesOwn->Shown[0];
    QCOMPARE(notice.summary, QStringLiteral("Sorry to interrupt..."));
    // The angle brackets arrive as typed: the text is expected without escaping.
    QCOMPARE(notice.body, QStringLiteral("At 12:05 am:\nNight <train>\nAt 12:05 am:\nPack"));
    QVERIFY(notice.critical);
    QCOMPARE(notice.key, QStringLiteral("2026-12-23"));
    // Reads the stored settings rather than the menu item, which shows that the trigger saved the
    // choice.
    QCOMPARE(TrayRoutines::LoadSettings().notifyAlways, always);
}

void TestForTray::notificationActionShowsItsDay() {
    Load(true);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(Mode::Contacts));
    main->close();
    // The fake sends back the key a notice was given, as a click on the notice would.
    Q_EMIT noticesOwn->DefaultAction(QStringLiteral("2026-12-23"));
    QVERIFY(main->isVisible());
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 23));
    // A key that is no day only shows the window.
    main->hide();
    Q_EMIT noticesOwn->DefaultAction(QStringLiteral("garbage"));
    QVERIFY(main->isVisible());
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 23));
}

void TestForTray::backgroundStart_data() {
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("a tray: the icon only") << true;
    QTest::newRow("no tray: minimised") << false;
}

void TestForTray::backgroundStart() {
    QFETCH(bool, trayAvailable);
    main->StartInBackground = true;
    Load(trayAvailable);
    QCOMPARE(trayOwn->shown, trayAvailable);
    // A minimised window still counts as visible in Qt, so both checks have the same expected
    // value: both true without a tray, both false with one.
    QCOMPARE(main->isVisible(), !trayAvailable);
    QCOMPARE(main->isMinimized(), !trayAvailable);
    QVERIFY(env->common->Db);  // the data set is open and its alarms ring
    QVERIFY(main->TimMain->isActive());
}

void TestForTray::autostartEntryWrittenAndRemoved() {
    Load(true);
    const QString entry = Autostart::EntryPath(main->ConfigFolder);
    QVERIFY(!main->MenFileAutostart->isChecked());
    main->MenFileAutostart->trigger();
    QVERIFY(main->MenFileAutostart->isChecked());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The newline belongs to the expected text: the data folder must be the last thing on its
    // line.
    QVERIFY2(text.contains(QStringLiteral(" --background ") + env->common->DataDir + QLatin1Char('\n')),
             qPrintable(text));
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator fails the test instead of skipping it.
    QVERIFY2(!validate.isEmpty(), "desktop-file-validate (desktop-file-utils) is needed");
    QProcess check;
    check.start(validate, {entry});
    QVERIFY(check.waitForFinished(30000));
    // Anything printed to standard output fails the check too, even if the exit code is 0.
    QVERIFY2(check.exitCode() == 0 && check.readAll().isEmpty(), qPrintable(check.readAllStandardError()));

    main->MenFileAutostart->trigger();
    QVERIFY(!main->MenFileAutostart->isChecked());
    // Unticking deletes the entry's file; it does not leave a disabled one behind.
    QVERIFY(!QFile::exists(entry));
}

QUORVIN_TEST_MAIN(TestForTray)
#include "tst_fortray.moc"
