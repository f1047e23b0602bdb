/*
 * Presses New in the main window, fills the dialog in as a user would, and reads the appointments
 * and day_notes tables back to see what was stored. Fill turns an Entry into clicks and typed
 * text, and an Entry left at its defaults is a valid day note. New queues the test's lambda before
 * it presses the button; the lambda runs inside the open dialog and has to leave it closed. Each
 * test function and each data row starts from a new environment and a newly loaded window, so row
 * counts can be compared with fixed numbers.
 */
#include "common/ModCommon.h"
#include "common/rules/DateFormats.h"
#include "forms/FormSet.h"
#include "forms/editors/ForDiaryNew.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// A dialog's twips, converted as its dialog converts them.
static QSize DialogSize(int width, int height) {
    // Nothing reads this object; it has to live until the conversion below has been made, so that
    // the dialog's scale applies to it.
    const Twips::DialogScale scale;
    return Twips::Size(width, height);
}

namespace {

// What the user sets in the dialog before pressing OK.
struct Entry {
    // The defaults for time, lead, period and total are the texts the dialog opens with, so a test
    // sets just the fields it is about.
    bool timeOn = false;
    QString time = QStringLiteral("09:30");
    bool alarmOn = false;
    QString alarm = QStringLiteral("10");
    QString text = QStringLiteral("entry");
    bool repeat = false;
    // Counts only together with repeat. Left false, the run is monthly, which is the choice the
    // dialog opens with.
    bool everyDays = false;
    QString days = QStringLiteral("7");
    QString total = QStringLiteral("5");
    QDate date;  // invalid: the date the dialog opens with
};

// Fills the dialog as a user does: ticking, choosing, typing over each box's text.
void Fill(ForDiaryNew& f, const Entry& e) {
    // Sets the date directly, without the calendar; pickedDateIsTheEntrysDate covers the way
    // through the calendar.
    if (e.date.isValid()) f.SetEntryDate(e.date);
    // The clicks toggle, so this expects a freshly opened dialog with its boxes unticked.
    if (e.timeOn) f.CheTime->click();
    f.TexTime->setText(e.time);
    // Has to follow the time: the alarm box is disabled until then, and click() does nothing on a
    // disabled button. With the time off, alarmOn therefore has no effect here.
    if (e.alarmOn) f.CheAlarm->click();
    // Set even when the box is disabled, which lets a test leave a bad value behind in a box that
    // should not count.
    f.TexAlarm->setText(e.alarm);
    f.TexText->setPlainText(e.text);
    if (e.repeat) {
        f.CheRepeat->click();
        // The two options are enabled by the click on CheRepeat, so this cannot come before it.
        if (e.everyDays) f.OptDays->click();
    }
    f.TexDays->setText(e.days);
    f.TexTotal->setText(e.total);
}

// One stored row of either table, without its code. A day note has an invalid time, an empty alarm
// text and alarmed false.
struct Row {
    QDate date;
    QTime time;
    QString alarm;
    bool alarmed = false;
    QString text;
    QString infoPlus;
};

}  // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name; init and
// cleanup run around each row, not once for the whole set.
class TestForDiaryNew : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void resetsEveryControlAndIsPlaced();
    void limitsAndTabOrder();
    void enablingRulesAndFocus();
    void checksInOrder_data();
    void checksInOrder();
    void saves_data();
    void saves();
    void repeatRuns_data();
    void repeatRuns();
    void runIsAllOrNothing();
    void leadThatIsNoNumberWithAlarmOffStoresNothing();
    void viewIsTheMainWindowsDate();
    void pickedDateIsTheEntrysDate();
    void cancelWritesNothing();

private:
    // Presses New, runs action in the dialog, and returns once it has closed.
    void New(std::function<void(ForDiaryNew&)> action);
    QList<Row> Rows(const QString& table);

    // Must outlive the window below, which is built on its common object; the order of the two
    // members sees to that on destruction.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

void TestForDiaryNew::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

void TestForDiaryNew::cleanup() {
    env->Check();
    // The window is released before the environment it works on.
    main.reset();
    env.reset();
}

void TestForDiaryNew::New(std::function<void(ForDiaryNew&)> action) {
    // Queued before the click, because the click returns only when the dialog has closed.
    env->prompts.OnNextModal<ForDiaryNew>(std::move(action));
    main->ComNew->click();
}

// Returns the rows in code order, so a repeat run comes back in the order in which it was stored.
QList<Row> TestForDiaryNew::Rows(const QString& table) {
    QList<Row> rows;
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select * from ") + table + QStringLiteral(" order by code"), RecordsetType::ForwardOnly);
    // The time, alarm and alarmed fields are read from appointments alone; for day_notes the
    // conditions below stop before the read.
    const bool timed = table == QLatin1String("appointments");
    for (; !rs.AtEOF(); rs.MoveNext())
        rows.append({rs.Date(u"date"), timed ? rs.Time(u"time") : QTime(), timed ? rs.Text(u"alarm") : QString(),
                     timed && rs.Bool(u"alarmed"), rs.Text(u"text"), rs.Text(u"info_plus")});
    rs.Close();
    return rows;
}

void TestForDiaryNew::resetsEveryControlAndIsPlaced() {
    // A first use leaves every control changed; the second opening starts afresh.
    New([](ForDiaryNew& f) {
        Entry e;
        // Each tick box is turned on and each value differs from its default (14:00, 5, 3 and 9
        // against 09:30, 10, 7 and 5), so whatever survives the first use shows up in the second.
        e.timeOn = e.alarmOn = e.repeat = e.everyDays = true;
        e.time = QStringLiteral("14:00");
        e.alarm = QStringLiteral("5");
        e.days = QStringLiteral("3");
        e.total = QStringLiteral("9");
        e.date = QDate(2027, 3, 1);
        Fill(f, e);
        f.ComCancel->click();
    });
    // Filled while the second dialog is open and compared after it has closed.
    struct Seen {
        QString date, time, alarm, days, total, text;
        QList<bool> checked, enabled;
        QPoint place;
        QString caption;
    } seen;
    New([&seen](ForDiaryNew& f) {
        seen = {f.LabDate->text(),
                f.TexTime->text(),
                f.TexAlarm->text(),
                f.TexDays->text(),
                f.TexTotal->text(),
                f.TexText->toPlainText(),
                {f.CheTime->isChecked(), f.CheAlarm->isChecked(), f.CheRepeat->isChecked(), f.OptMonthly->isChecked(),
                 f.OptDays->isChecked()},
                {f.TexTime->isEnabled(), f.CheAlarm->isEnabled(), f.TexAlarm->isEnabled(), f.OptMonthly->isEnabled(),
                 f.OptDays->isEnabled(), f.TexDays->isEnabled(), f.TexTotal->isEnabled()},
                f.pos(),
                f.windowTitle()};
        f.ComCancel->click();
    });
    QCOMPARE(seen.date, QStringLiteral("22/12/2026"));
    QCOMPARE(seen.time, QStringLiteral("09:30"));
    QCOMPARE(seen.alarm, QStringLiteral("10"));
    QCOMPARE(seen.days, QStringLiteral("7"));
    QCOMPARE(seen.total, QStringLiteral("5"));
    QCOMPARE(seen.text, QString());
    // Monthly is the one choice that is set on opening, and the list below shows that it is
    // disabled until a repeat is asked for.
    QCOMPARE(seen.checked, (QList<bool>{false, false, false, true, false}));
    QCOMPARE(seen.enabled, QList<bool>(7, false));
    QCOMPARE(seen.caption, QStringLiteral("New Diary Entry"));
    // The offset is 480 twips to the right of the main window's corner and 65 down.
    QCOMPARE(seen.place, Twips::Point(main->LeftTwips() + 480, main->TopTwips() + 65));
    // Both dialogs were cancelled, the first with a complete entry in it, so neither table may
    // hold a row.
    QCOMPARE(Rows(QStringLiteral("appointments")).size() + Rows(QStringLiteral("day_notes")).size(), 0);
}

void TestForDiaryNew::limitsAndTabOrder() {
    // The dialog is taken from the form set without being opened; its limits, size and focus chain
    // are already in place.
    ForDiaryNew& f = FormSet::Of(*env->common).DiaryNew();
    QCOMPARE(f.TexAlarm->maxLength(), 3);
    QCOMPARE(f.TexDays->maxLength(), 3);
    QCOMPARE(f.TexTotal->maxLength(), 2);
    QCOMPARE(f.size(), DialogSize(4680, 3735));
    // Otherwise Tab would insert a tab character in the text, and the keyboard could not get past
    // this box to the ones after it.
    QVERIFY(f.TexText->tabChangesFocus());
    QStringList order;
    // Follows the ring of widgets from the first box and keeps those that Tab can reach, until it
    // has twelve names. A stop too few would bring the first names round again and fail the
    // comparison.
    for (QWidget* w = f.CheTime; order.size() < 12; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
    QCOMPARE(order, (QStringList{"CheTime", "TexTime", "CheAlarm", "TexAlarm", "TexText", "CheRepeat", "OptMonthly",
                                 "OptDays", "TexDays", "TexTotal", "ComOkay", "ComCancel"}));
}

// Records the state after each of eight clicks and compares afterwards, so the checks run outside
// the modal dialog.
void TestForDiaryNew::enablingRulesAndFocus() {
    struct Step {
        QList<bool> enabled;  // TexTime, CheAlarm, TexAlarm, OptMonthly, OptDays, TexDays, TexTotal
        QString focus;
        QString selected;
    };
    QList<Step> steps;
    New([&steps](ForDiaryNew& f) {
        f.activateWindow();
        // Focus and text selection depend on the window being active, so the clicks wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto note = [&] {
            QWidget* focus = f.focusWidget();
            QCoreApplication::processEvents();  // the box selects its text after taking the focus
            // Null when there is no focus widget or it is not a one-line box; the selected text is
            // then recorded as empty.
            const auto* box = qobject_cast<QLineEdit*>(focus);
            steps.append(
                {{f.TexTime->isEnabled(), f.CheAlarm->isEnabled(), f.TexAlarm->isEnabled(), f.OptMonthly->isEnabled(),
                  f.OptDays->isEnabled(), f.TexDays->isEnabled(), f.TexTotal->isEnabled()},
                 focus ? focus->objectName() : QString(),
                 box ? box->selectedText() : QString()});
        };
        f.CheTime->click();
        note();
        f.CheAlarm->click();
        note();
        f.CheTime->click();  // off: the alarm goes with it
        note();
        f.CheTime->click();  // on again: the ticked alarm's box comes back
        note();
        f.CheRepeat->click();
        note();
        f.OptDays->click();
        note();
        f.OptMonthly->click();
        note();
        f.CheRepeat->click();
        note();
        f.ComCancel->click();
    });
    // Checked first, because the lines below index the list directly.
    QCOMPARE(steps.size(), 8);
    QCOMPARE(steps[0].enabled, (QList<bool>{true, true, false, false, false, false, false}));
    QCOMPARE(steps[0].focus, QStringLiteral("TexTime"));
    QCOMPARE(steps[0].selected, QStringLiteral("09:30"));
    // The lead box opens only when both time and alarm are on, and ticking the alarm moves the
    // focus to it with its text selected, ready to be typed over.
    QCOMPARE(steps[1].enabled, (QList<bool>{true, true, true, false, false, false, false}));
    QCOMPARE(steps[1].focus, QStringLiteral("TexAlarm"));
    QCOMPARE(steps[1].selected, QStringLiteral("10"));
    // Turning the time off disables the alarm's tick box but does not untick it: in the next step
    // the lead box is back without another click on the alarm.
    QCOMPARE(steps[2].enabled, (QList<bool>{false, false, false, false, false, false, false}));
    QCOMPARE(steps[3].enabled, (QList<bool>{true, true, true, false, false, false, false}));
    // Repeating starts as monthly, so the total can be typed but the number of days cannot.
    QCOMPARE(steps[4].enabled, (QList<bool>{true, true, true, true, true, false, true}));
    QCOMPARE(steps[5].enabled, (QList<bool>{true, true, true, true, true, true, true}));
    QCOMPARE(steps[5].focus, QStringLiteral("TexDays"));
    QCOMPARE(steps[5].selected, QStringLiteral("7"));
    // Going back to monthly closes the period box again and leaves the total open.
    QCOMPARE(steps[6].enabled, (QList<bool>{true, true, true, true, true, false, true}));
    // Ending the repeat disables its four controls and leaves the time and alarm as they were.
    QCOMPARE(steps[7].enabled, (QList<bool>{true, true, true, false, false, false, false}));
}

// Each row breaks the entry in one or more ways; the first check in the dialog's order speaks,
// the focus goes to its box, the dialog stays open and nothing is written.
void TestForDiaryNew::checksInOrder_data() {
    // The marks in these columns are turned into an Entry by checksInOrder; a dash there leaves
    // the matching tick box off.
    QTest::addColumn<QString>("time");   // "-": time off
    QTest::addColumn<QString>("alarm");  // "-": alarm off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("days");  // "-": no repeat, "M": monthly, else every that many days
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty time") << ""
                                << "10"
                                << "x"
                                << "-"
                                << "5"
                                << "Invalid time."
                                << "TexTime";
    // Time and text are both wrong here, and the time is the one reported.
    QTest::newRow("a word, before the empty text") << "noon"
                                                   << "10"
                                                   << ""
                                                   << "-"
                                                   << "5"
                                                   << "Invalid time."
                                                   << "TexTime";
    QTest::newRow("25:00") << "25:00"
                           << "-"
                           << "x"
                           << "-"
                           << "5"
                           << "Invalid time."
                           << "TexTime";
    // A lead has to be a whole number of minutes; 1.5 is a number and is still refused.
    QTest::newRow("alarm 1.5") << "9:30"
                               << "1.5"
                               << "x"
                               << "-"
                               << "5"
                               << "Invalid alarm."
                               << "TexAlarm";
    // Negative leads are refused, whereas saves_data shows that 0 is accepted.
    QTest::newRow("alarm -1") << "9:30"
                              << "-1"
                              << "x"
                              << "-"
                              << "5"
                              << "Invalid alarm."
                              << "TexAlarm";
    QTest::newRow("alarm a word, before the text") << "9:30"
                                                   << "ten"
                                                   << ""
                                                   << "-"
                                                   << "5"
                                                   << "Invalid alarm."
                                                   << "TexAlarm";
    QTest::newRow("no text") << "-"
                             << "-"
                             << ""
                             << "-"
                             << "5"
                             << "Please supply text."
                             << "TexText";
    // A period of 0 days would never leave the first date; repeatRuns_data has 1 as a period that
    // is accepted.
    QTest::newRow("period 0") << "-"
                              << "-"
                              << "x"
                              << "0"
                              << "5"
                              << "Invalid repeat period."
                              << "TexDays";
    // Both repeat boxes are wrong, since a total of 1 is refused as well; the period is checked
    // first.
    QTest::newRow("period a word, before the total") << "-"
                                                     << "-"
                                                     << "x"
                                                     << "ab"
                                                     << "1"
                                                     << "Invalid repeat period."
                                                     << "TexDays";
    // One entry is no repeat: 2 is accepted in repeatRuns_data, and 1 is not. The monthly choice
    // does not exempt the total from its check.
    QTest::newRow("total 1") << "-"
                             << "-"
                             << "x"
                             << "M"
                             << "1"
                             << "Invalid repeat total."
                             << "TexTotal";
    QTest::newRow("total a word") << "-"
                                  << "-"
                                  << "x"
                                  << "3"
                                  << "xx"
                                  << "Invalid repeat total."
                                  << "TexTotal";
}

void TestForDiaryNew::checksInOrder() {
    QFETCH(QString, time);
    QFETCH(QString, alarm);
    QFETCH(QString, text);
    QFETCH(QString, days);
    QFETCH(QString, total);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    bool stayedOpen = false;
    QString focused;
    New([&](ForDiaryNew& f) {
        Entry e;
        e.timeOn = time != QLatin1String("-");
        // A field marked as off gets its valid default, so the message can come only from the
        // boxes the row is about.
        e.time = e.timeOn ? time : QStringLiteral("09:30");
        e.alarmOn = alarm != QLatin1String("-");
        e.alarm = e.alarmOn ? alarm : QStringLiteral("10");
        e.text = text;
        e.repeat = days != QLatin1String("-");
        // For example, M gives a monthly repeat with 7 in the unused period box, 0 gives a repeat
        // by days with that 0 typed in, and a dash gives no repeat.
        e.everyDays = e.repeat && days != QLatin1String("M");
        e.days = e.everyDays ? days : QStringLiteral("7");
        e.total = total;
        Fill(f, e);
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        // Read before Cancel is pressed, while the dialog still shows where the failed check put
        // the focus.
        focused = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        f.ComCancel->click();
    });
    // Exactly one message: the first check that fails ends the attempt, even when a later box is
    // wrong too.
    QCOMPARE(env->prompts.TakeTexts(), QStringList{message});
    QCOMPARE(env->prompts.Shown.size(), 0);
    QVERIFY(stayedOpen);
    QCOMPARE(focused, focus);
    QCOMPARE(Rows(QStringLiteral("appointments")).size() + Rows(QStringLiteral("day_notes")).size(), 0);
}

void TestForDiaryNew::saves_data() {
    QTest::addColumn<bool>("timeOn");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("alarmOn");
    QTest::addColumn<QString>("alarm");
    QTest::addColumn<QString>("shownTime");  // TexTime after OK
    QTest::addColumn<QTime>("storedTime");   // invalid: a day-note
    QTest::addColumn<QString>("alarmText");
    // With the time off, whatever the time and alarm boxes hold, a day-note.
    QTest::newRow("day-note") << false << "nonsense" << true << "x"
                              << "nonsense" << QTime() << "";
    // The alarm text is 14:30 less ten minutes although the alarm is off; only the alarmed flag
    // tells the two cases apart.
    QTest::newRow("alarm off still writes its text") << true << "14:30" << false << "10"
                                                     << "14:30" << QTime(14, 30) << "22/Dec/2026 02:20 pm";
    QTest::newRow("alarm 0 rings at the minute") << true << "14:30" << true << "0"
                                                 << "14:30" << QTime(14, 30) << "22/Dec/2026 02:30 pm";
    // Ten minutes before 00:05 is 23:55 on the previous date, so the date in the alarm text has to
    // go back with the time.
    QTest::newRow("00:05 lead 10 rings the day before") << true << "00:05" << true << "10"
                                                        << "00:05" << QTime(0, 5) << "21/Dec/2026 11:55 pm";
    // The lead box takes three digits, so 999 is its largest value: 16 hours 39 minutes before
    // 09:30 is 16:51 on the day before. After OK the box shows the time rewritten with a colon.
    QTest::newRow("9.30 becomes 9:30") << true << "9.30" << true << "999"
                                       << "9:30" << QTime(9, 30) << "21/Dec/2026 04:51 pm";
    // The box keeps 21:15:30 as typed, but the row gets 21:15, and the alarm is counted from
    // there: 15 minutes earlier is 09:00 pm.
    QTest::newRow("typed seconds are dropped") << true << "21:15:30" << true << "15"
                                               << "21:15:30" << QTime(21, 15) << "22/Dec/2026 09:00 pm";
}

void TestForDiaryNew::saves() {
    QFETCH(bool, timeOn);
    QFETCH(QString, time);
    QFETCH(bool, alarmOn);
    QFETCH(QString, alarm);
    QFETCH(QString, shownTime);
    QFETCH(QTime, storedTime);
    QFETCH(QString, alarmText);
    QString timeAfterOkay;
    bool closed = false;
    New([&](ForDiaryNew& f) {
        Entry e;
        e.timeOn = timeOn;
        e.time = time;
        e.alarmOn = alarmOn;
        e.alarm = alarm;
        // The line break has to survive both in the table and in the grid's cell.
        e.text = QStringLiteral("two\nlines");
        Fill(f, e);
        // Fill's click had no effect on the disabled box, so the tick is forced here with
        // setChecked.
        if (!timeOn) f.CheAlarm->setChecked(true);  // left over in a disabled box: does not count
        f.ComOkay->click();
        timeAfterOkay = f.TexTime->text();
        closed = !f.isVisible();
        // If OK was refused, this still closes the dialog, so that New returns and the check on
        // closed can report the failure.
        if (!closed) f.ComCancel->click();
    });
    QVERIFY(closed);
    QCOMPARE(timeAfterOkay, shownTime);
    const QList<Row> notes = Rows(QStringLiteral("day_notes"));
    const QList<Row> appointments = Rows(QStringLiteral("appointments"));
    // The time box alone decides the table: one row in the chosen one and none in the other. The
    // indexing below relies on these counts.
    QCOMPARE(notes.size(), timeOn ? 0 : 1);
    QCOMPARE(appointments.size(), timeOn ? 1 : 0);
    const Row row = timeOn ? appointments[0] : notes[0];
    QCOMPARE(row.date, QDate(2026, 12, 22));
    QCOMPARE(row.text, QStringLiteral("two\nlines"));
    QCOMPARE(row.infoPlus, QString());
    QCOMPARE(row.time, storedTime);
    QCOMPARE(row.alarm, alarmText);
    // A ticked alarm counts only together with a time, so the day-note row, which also has alarmOn
    // set, expects false.
    QCOMPARE(row.alarmed, timeOn && alarmOn);
    // The view shows it at once.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 1), QStringLiteral("two\nlines"));
}

void TestForDiaryNew::repeatRuns_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("days");  // "M": monthly
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QList<QDate>>("dates");
    // Each date is reckoned from the one before, not from the start: 31 January gives 28 February,
    // and from there the 28th stays.
    QTest::newRow("monthly from the 31st drifts to the 28th")
        << QDate(1999, 1, 31) << "M"
        << "4"
        << "08:00" << QList<QDate>{{1999, 1, 31}, {1999, 2, 28}, {1999, 3, 28}, {1999, 4, 28}};
    // 2028 has a 29 February, so the 30th drops to the 29th and remains there in March.
    QTest::newRow("monthly from 30 Jan in a leap year")
        << QDate(2028, 1, 30) << "M"
        << "3"
        << "08:00" << QList<QDate>{{2028, 1, 30}, {2028, 2, 29}, {2028, 3, 29}};
    // Seven days after 30 December is 6 January of the next year, then 13 January.
    QTest::newRow("every 7 days across a year end")
        << QDate(1998, 12, 30) << "7"
        << "3"
        << "08:00" << QList<QDate>{{1998, 12, 30}, {1999, 1, 6}, {1999, 1, 13}};
    // The smallest total the dialog accepts, with a period of one day.
    QTest::newRow("a total of 2") << QDate(2026, 12, 22) << "1"
                                  << "2"
                                  << "08:00" << QList<QDate>{{2026, 12, 22}, {2026, 12, 23}};
    // Wall-clock times: the hour that summer time skips (8 and 29 March 2026 in New York and
    // Berlin) and the one it repeats (1 November, 25 October) are stored as typed, every day.
    const auto days = [](QDate from, int count) {
        // For example, 10 days from 24 October end on 2 November and so take in both 25 October
        // and 1 November.
        QList<QDate> list;
        for (int i = 0; i < count; ++i) list << from.addDays(i);
        return list;
    };
    // The 24 days run from 7 to 30 March and so include both dates on which 02:30 is skipped.
    QTest::newRow("daily across the start of summer time, 02:30") << QDate(2026, 3, 7) << "1"
                                                                  << "24"
                                                                  << "02:30" << days(QDate(2026, 3, 7), 24);
    // In Berlin 02:30 comes twice on 25 October; the next row does the same for New York, where
    // 01:30 comes twice on 1 November.
    QTest::newRow("daily across the end of summer time, 02:30") << QDate(2026, 10, 24) << "1"
                                                                << "10"
                                                                << "02:30" << days(QDate(2026, 10, 24), 10);
    QTest::newRow("daily across the end of summer time, 01:30") << QDate(2026, 10, 24) << "1"
                                                                << "10"
                                                                << "01:30" << days(QDate(2026, 10, 24), 10);
    // From 29 January the run drops to 28 February, as 2026 is no leap year, and stays on the
    // 28th. Each alarm falls at 11:55 pm on the date before its entry.
    QTest::newRow("monthly across both changes at 00:05, its alarm on the day before")
        << QDate(2026, 1, 29) << "M"
        << "11"
        << "00:05"
        << QList<QDate>{{2026, 1, 29}, {2026, 2, 28}, {2026, 3, 28}, {2026, 4, 28},  {2026, 5, 28}, {2026, 6, 28},
                        {2026, 7, 28}, {2026, 8, 28}, {2026, 9, 28}, {2026, 10, 28}, {2026, 11, 28}};
}

// Stores one run of appointments with the alarm off and compares dates, times and alarm texts row
// by row; the alarm texts are there to compare because they are written even then.
void TestForDiaryNew::repeatRuns() {
    QFETCH(QDate, start);
    QFETCH(QString, days);
    QFETCH(QString, total);
    QFETCH(QString, time);
    QFETCH(QList<QDate>, dates);
    New([&](ForDiaryNew& f) {
        Entry e;
        e.timeOn = true;
        e.time = time;
        e.repeat = true;
        e.everyDays = days != QLatin1String("M");
        // Monthly: the period box is not checked even with letters in it.
        e.days = e.everyDays ? days : QStringLiteral("xyz");
        e.total = total;
        e.date = start;
        Fill(f, e);
        f.ComOkay->click();
    });
    QList<QDate> stored;
    QStringList alarms;
    QStringList expectedAlarms;
    // The time column must be in the form hh:mm, as anything else would parse to an invalid time
    // here.
    const QTime at = QTime::fromString(time, QStringLiteral("hh:mm"));
    for (const Row& row : Rows(QStringLiteral("appointments"))) {
        stored << row.date;
        alarms << row.alarm;
        QCOMPARE(row.time, at);
        // Each entry's alarm is on its own day, its lead of 10 minutes on the wall clock.
        const QDateTime ring = QDateTime(row.date, at, Qt::UTC).addSecs(-600);
        // The subtraction above is done in UTC, which has no summer time, so 600 seconds are
        // always ten minutes on the clock: 00:05 becomes 23:55 the day before. In this format nn
        // stands for the minutes, as mmm is the month.
        expectedAlarms << DateFormats::Format(ring, u"dd/mmm/yyyy hh:nn am/pm");
    }
    // Rows come in code order, so this also requires the run to be stored from the first date to
    // the last.
    QCOMPARE(stored, dates);
    QCOMPARE(alarms, expectedAlarms);
}

void TestForDiaryNew::runIsAllOrNothing() {
    // The third row of the run cannot be stored.
    env->common->Db->Execute(
        QStringLiteral("create trigger full before insert on day_notes when (select count(*) from day_notes) >= 2 "
                       "begin select raise(abort, 'The disk is full.'); end"));
    // The trigger lets two inserts through and refuses the next, so the run fails after part of it
    // has been written.
    bool stayedOpen = false;
    New([&](ForDiaryNew& f) {
        Entry e;
        // With the default total of 5 the run would be five monthly day notes.
        e.repeat = true;
        Fill(f, e);
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        f.ComCancel->click();
    });
    QVERIFY(stayedOpen);
    const QStringList texts = env->prompts.TakeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(QStringLiteral("The disk is full.")), qPrintable(texts[0]));
    // None may remain, not even the two rows that went in before the failure: the run is undone as
    // a whole.
    QCOMPARE(Rows(QStringLiteral("day_notes")).size(), 0);
}

// With the alarm off the lead is not checked, so no message about an invalid alarm appears. The
// alarm text is still worked out from it, and the letters make that fail; the error is shown, the
// dialog stays open and no row is stored.
void TestForDiaryNew::leadThatIsNoNumberWithAlarmOffStoresNothing() {
    bool stayedOpen = false;
    New([&](ForDiaryNew& f) {
        Entry e;
        e.timeOn = true;
        e.alarm = QStringLiteral("ab");
        Fill(f, e);
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        f.ComCancel->click();
    });
    QVERIFY(stayedOpen);
    const QStringList texts = env->prompts.TakeTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith(QStringLiteral("Type mismatch")), qPrintable(texts[0]));
    QCOMPARE(Rows(QStringLiteral("appointments")).size(), 0);
}

// An entry saved under another date must not make the main window move there: it stays on 22
// December, and its first grid row holds no entry.
void TestForDiaryNew::viewIsTheMainWindowsDate() {
    New([](ForDiaryNew& f) {
        Entry e;
        e.text = QStringLiteral("next year");
        e.date = QDate(2027, 1, 5);
        Fill(f, e);
        f.ComOkay->click();
    });
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 22));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 2), QString());
    QCOMPARE(Rows(QStringLiteral("day_notes")).value(0).date, QDate(2027, 1, 5));
}

void TestForDiaryNew::pickedDateIsTheEntrysDate() {
    QPoint calendarAt;
    QString label;
    New([&](ForDiaryNew& f) {
        // Queued before the label is clicked, because the calendar opens on top of the running
        // dialog and is worked during that click.
        env->prompts.OnNextModal<ForCalendar>([&calendarAt](ForCalendar& c) {
            calendarAt = c.pos();
            c.ComNextMonth->click();
            c.ComOkay->click();
        });
        f.LabDate->Click();
        label = f.LabDate->text();
        // The default Entry has an invalid date, so Fill leaves the date picked in the calendar
        // alone.
        Fill(f, Entry{});
        f.ComOkay->click();
    });
    ForDiaryNew& f = FormSet::Of(*env->common).DiaryNew();
    // The calendar opens 650 twips to the right of the dialog's frame and 220 below its top; the
    // frame is in pixels and is turned back into twips first.
    QCOMPARE(calendarAt, Twips::Point(Twips::FromPixels(f.frameGeometry().left()) + 650,
                                      Twips::FromPixels(f.frameGeometry().top()) + 220));
    QCOMPARE(label, QStringLiteral("22/01/2027"));
    QCOMPARE(Rows(QStringLiteral("day_notes")).value(0).date, QDate(2027, 1, 22));
}

void TestForDiaryNew::cancelWritesNothing() {
    New([](ForDiaryNew& f) {
        Entry e;
        // Time, repeat and repeat by days are on so that the three boxes used below are enabled
        // and can take the focus.
        e.timeOn = e.repeat = e.everyDays = true;
        Fill(f, e);
        // No default button: Enter in a one-line box saves nothing and leaves the dialog open.
        for (QLineEdit* box : {f.TexTime, f.TexDays, f.TexTotal}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(f.isVisible());
        }
        f.ComCancel->click();
    });
    // A second opening, left through reject with a valid entry filled in, has to write as little
    // as the Cancel button did.
    New([](ForDiaryNew& f) {
        Fill(f, Entry{});
        f.reject();  // Escape
    });
    QCOMPARE(Rows(QStringLiteral("appointments")).size() + Rows(QStringLiteral("day_notes")).size(), 0);
}

// The moc output is included below because a class with Q_OBJECT defined in a source file needs it
// in the same file.
QUORVIN_TEST_MAIN(TestForDiaryNew)
#include "tst_fordiarynew.moc"
