/*
 * Works the task editor as a user would, from the main window's New and Edit buttons, and checks
 * the dialog, the stored rows and the list in the window. ShowCategory() brings the window into
 * Tasks mode, then Open() or EditFirst() scripts the dialog and presses the button, which returns
 * when the script has closed it. Scripts copy what they see into a Seen or locals, and the
 * comparisons follow once the dialog is closed. Tasks() reads the database and Column() the grid,
 * so a save is checked in both places.
 */
#include "common/ModCommon.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "forms/FormSet.h"
#include "forms/editors/ForTasks.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TaskData.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using TaskData::Task;

namespace {

// What the editor showed at one moment, read inside the scripted action, checked after.
struct Seen {
    // Plain copies of the widgets' state, so they can be compared after the dialog has closed.
    QString caption;
    QString priority;
    QStringList categories;
    QString category;
    bool dated = false;
    QString label;
    bool labelEnabled = false;
    bool completed = false;
    QString text;
    bool red = false;
    bool struck = false;
    bool focusInPriority = false;
    QString selectedPriority;
    QPoint place;
};

// Changes nothing in the dialog, so a script can call it several times to compare the steps.
Seen Read(ForTasks& f) {
    Seen s;
    s.caption = f.windowTitle();
    s.priority = f.TexPriority->text();
    for (int i = 0; i < f.CmbCategory->count(); ++i) s.categories << f.CmbCategory->itemText(i);
    s.category = f.CmbCategory->currentText();
    s.dated = f.CheDate->isChecked();
    s.label = f.LabDate->text();
    s.labelEnabled = f.LabDate->isEnabled();
    s.completed = f.CheCompleted->isChecked();
    s.text = f.TexText->toPlainText();
    // Overdue shows as the colour of the whole text box, not of single characters.
    s.red = f.TexText->palette().color(QPalette::Text) == TaskStyle::Red;
    s.struck = f.TexText->font().strikeOut();
    // The form's own focusWidget() names the child that has or would get the focus, so this does
    // not depend on the window being active.
    s.focusInPriority = f.focusWidget() == f.TexPriority;
    s.selectedPriority = f.TexPriority->selectedText();
    s.place = f.pos();
    return s;
}

// Formats with the day first: 5 January 2027 is 05/01/2027.
QString Short(const QDate& date) { return DateFormats::Format(date, DateFormats::ShortDate); }

// A stored task, read back.
struct Stored {
    // Tasks() fills these by position, so their order must match the list of columns read there.
    int category = 0;
    int priority = 0;
    QDate date;
    bool completed = false;
    QString text;
    QString infoPlus;
};

}  // namespace

// The task editor, opened from the main window's New and Edit in Tasks mode.
class TestForTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newTaskDefaults_data();
    void newTaskDefaults();
    void checks_data();
    void checks();
    void newTaskWithoutDateStoresNone();
    void pickedPastDateTurnsTextRed();
    void openingShowsTheTask_data();
    void openingShowsTheTask();
    void untickingTheDateStoresNone();
    void editStoresEveryFieldAndMovesTheTask();
    void goneTaskIsReportedNotOpened();
    void failedSaveKeepsTheDialogOpen();

private:
    // Name must be an entry of the window's category list, "[All categories]" included.
    void ShowCategory(const QString& name);
    // New or Edit pressed; action works the dialog and must close it.
    void Open(QPushButton* command, std::function<void(ForTasks&)> action);
    // Edit on the first row of the list.
    void EditFirst(std::function<void(ForTasks&)> action);
    QList<Stored> Tasks() const;
    QStringList Column(int col) const;

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    // Codes of the two categories that init() adds, for comparing with Stored::category.
    int home = 0;
    int work = 0;
};

// The categories go straight into the database after the window has loaded, which is why
// ShowCategory() refills the lists before choosing one.
void TestForTasks::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    home = TaskData::AddCategory(*env->common->Db, QStringLiteral("Home"));
    work = TaskData::AddCategory(*env->common->Db, QStringLiteral("Work"));
}

// The window is destroyed before env, whose common data it was built on.
void TestForTasks::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// The last comparison catches a name that was not found. It leaves only this helper, so the
// calling test runs on after a failure.
void TestForTasks::ShowCategory(const QString& name) {
    Views::FillTaskCategories(*env->common);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Tasks")));
    main->ChooseItem(main->CmbTasks, main->CmbTasks->findText(name));
    QCOMPARE(main->CmbTasks->currentText(), name);
}

// The script is registered before the click, because the dialog runs inside it. A disabled button
// ignores click(), so the command must be enabled by then.
void TestForTasks::Open(QPushButton* command, std::function<void(ForTasks&)> action) {
    env->prompts.OnNextModal<ForTasks>(std::move(action));
    command->click();
}

// Selecting a row is what makes Edit available. If the button is still disabled, the check returns
// before a script is registered that no dialog would use up.
void TestForTasks::EditFirst(std::function<void(ForTasks&)> action) {
    main->FGrPaper->ClickCell(0, 1);
    QVERIFY(main->ComEdit->isEnabled());
    Open(main->ComEdit, std::move(action));
}

// Ordered by code, so that stored[0] and stored[1] keep their meaning after an edit changes
// category or priority.
QList<Stored> TestForTasks::Tasks() const {
    QList<Stored> all;
    Recordset rs =
        env->common->Db->OpenRecordset(QStringLiteral("select * from tasks order by code"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        all.append({rs.Int(u"cat_code"), rs.Int(u"priority"), rs.Date(u"date"), rs.Bool(u"completed"), rs.Text(u"text"),
                    rs.Text(u"info_plus")});
    return all;
}

// Stops at the first row whose column 2 is empty, so blank rows of the grid are not returned.
// Column 0 holds the priority in brackets with the date, if there is one, and column 1 the text.
QStringList TestForTasks::Column(int col) const {
    QStringList texts;
    for (int row = 0; row < main->FGrPaper->Rows() && !main->FGrPaper->TextMatrix(row, 2).isEmpty(); ++row)
        texts << main->FGrPaper->TextMatrix(row, col);
    return texts;
}

void TestForTasks::newTaskDefaults_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("category");
    QTest::newRow("a category of the user's") << "Home"
                                              << "Home";
    // This entry is a view over all categories and cannot own a task, so the editor falls back to
    // a real one.
    QTest::newRow("[All categories] gives the built-in one") << "[All categories]"
                                                             << "Tasks";
    QTest::newRow("the built-in one") << "Tasks"
                                      << "Tasks";
}

void TestForTasks::newTaskDefaults() {
    QFETCH(QString, shown);
    QFETCH(QString, category);
    ShowCategory(shown);
    Seen seen;
    Open(main->ComNew, [&](ForTasks& f) {
        seen = Read(f);
        f.ComCancel->click();
    });
    QCOMPARE(seen.caption, QStringLiteral("New Task"));
    // The built-in category comes last, after the user's own; sorted by name it would stand
    // between them.
    QCOMPARE(seen.categories, (QStringList{"Home", "Work", "Tasks"}));
    QCOMPARE(seen.category, category);
    QCOMPARE(seen.priority, QStringLiteral("1"));
    QVERIFY(!seen.dated);
    // The label shows today even without a date, but stays disabled until the box is ticked.
    QCOMPARE(seen.label, Short(env->clock.Today()));
    QVERIFY(!seen.labelEnabled);
    QVERIFY(!seen.completed);
    QCOMPARE(seen.text, QString());
    QVERIFY(!seen.red && !seen.struck);
    QVERIFY(seen.focusInPriority);
    // The digit is selected, so typing replaces it.
    QCOMPARE(seen.selectedPriority, QStringLiteral("1"));
    // The dialog opens relative to the main window. A twip is 1/1440 inch, so 480 twips are a
    // third of an inch to the right.
    QCOMPARE(seen.place, Twips::Point(main->LeftTwips() + 480, main->TopTwips() + 365));
    QVERIFY(Tasks().isEmpty());  // Cancel writes nothing
}

// Covers both ends of the accepted range, 1 and 9, and values outside it. Where both fields are
// wrong, only the priority is reported.
void TestForTasks::checks_data() {
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // "" when the task is stored
    QTest::addColumn<bool>("focusInText");
    QTest::newRow("0") << "0"
                       << "Call plumber"
                       << "Invalid priority." << false;
    QTest::newRow("empty") << ""
                           << "Call plumber"
                           << "Invalid priority." << false;
    QTest::newRow("a letter") << "x"
                              << "Call plumber"
                              << "Invalid priority." << false;
    QTest::newRow("a sign") << "-"
                            << "Call plumber"
                            << "Invalid priority." << false;
    QTest::newRow("priority checked before text") << "x"
                                                  << ""
                                                  << "Invalid priority." << false;
    QTest::newRow("no text") << "5"
                             << ""
                             << "Please supply text." << true;
    QTest::newRow("1") << "1"
                       << "Call plumber"
                       << "" << false;
    QTest::newRow("9") << "9"
                       << "Call plumber"
                       << "" << false;
}

// One test for both outcomes: an empty message means the task must be stored and the dialog
// closed, any other that the dialog stays open and nothing is written.
void TestForTasks::checks() {
    QFETCH(QString, priority);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, focusInText);
    ShowCategory(QStringLiteral("Home"));
    bool stayedOpen = false;
    QWidget* focus = nullptr;
    // Only compared with focus, never used to reach the widget, as the script has closed the
    // dialog by then.
    QWidget* textBox = nullptr;
    Open(main->ComNew, [&](ForTasks& f) {
        // Removes the default 1 first. The characters are then typed as key presses, so they pass
        // through the field's own input handling.
        f.TexPriority->clear();
        QTest::keyClicks(f.TexPriority, priority);
        QTest::keyClicks(f.TexText, text);
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        focus = f.focusWidget();
        textBox = f.TexText;
        // After a refused OK the dialog is still open and has to be closed here, or the click in
        // Open() would not return.
        if (stayedOpen) f.ComCancel->click();
    });
    if (message.isEmpty()) {
        QVERIFY(!stayedOpen);
        QCOMPARE(Tasks().size(), 1);
        QCOMPARE(Tasks().first().priority, priority.toInt());
        QCOMPARE(Column(0), QStringList{QLatin1Char('(') + priority + QLatin1Char(')')});
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(env->prompts.Shown.size(), 1);
        QCOMPARE(env->prompts.Shown.first().icon, Prompts::Icon::Exclamation);
        QCOMPARE(env->prompts.Shown.first().title, QStringLiteral("Quorvin"));
        QCOMPARE(env->prompts.TakeTexts(), QStringList{message});
        // The focus goes to the text box only when the text is what was missing.
        QCOMPARE(focus == textBox, focusInText);
        QVERIFY(Tasks().isEmpty());
    }
}

void TestForTasks::newTaskWithoutDateStoresNone() {
    ShowCategory(QStringLiteral("Home"));
    Open(main->ComNew, [&](ForTasks& f) {
        QTest::keyClicks(f.TexText, QStringLiteral("Fix gate"));
        f.ComOkay->click();
    });
    const QList<Stored> stored = Tasks();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].category, home);
    QCOMPARE(stored[0].priority, 1);
    // A task without a date is stored with 1 January 9999 rather than null.
    QCOMPARE(stored[0].date, QDate(9999, 1, 1));
    QVERIFY(!stored[0].completed);
    QCOMPARE(stored[0].text, QStringLiteral("Fix gate"));
    QCOMPARE(stored[0].infoPlus, QString());
    QCOMPARE(Column(0), QStringList{"(1)"});
    QCOMPARE(Column(1), QStringList{"Fix gate"});
}

// Follows one new task through four states: dated today, dated last month, completed and reopened.
// Red needs a past date and an open task; completing replaces it with strike-out, and reopening
// brings it back.
void TestForTasks::pickedPastDateTurnsTextRed() {
    ShowCategory(QStringLiteral("Work"));
    const QDate lastMonth = env->clock.Today().addMonths(-1);
    Seen ticked, picked, completed, reopened;
    QPoint calendarPlace;
    Open(main->ComNew, [&](ForTasks& f) {
        QTest::keyClicks(f.TexText, QStringLiteral("Expenses"));
        f.CheDate->click();
        ticked = Read(f);
        // Scripted from within the editor's own script, because the calendar opens on top of it.
        env->prompts.OnNextModal<ForCalendar>([&](ForCalendar& calendar) {
            calendarPlace = calendar.pos();
            calendar.ComPrevMonth->click();
            calendar.ComOkay->click();
        });
        // Takes the focus away from the priority first, so the check below shows that returning
        // from the calendar puts it back.
        f.TexText->setFocus();
        // Returns only after the calendar has closed, so the next read sees the picked date.
        QTest::mouseClick(f.LabDate, Qt::LeftButton);
        picked = Read(f);
        f.CheCompleted->click();
        completed = Read(f);
        f.CheCompleted->click();
        reopened = Read(f);
        f.ComOkay->click();
    });
    QVERIFY(ticked.labelEnabled);
    QCOMPARE(ticked.label, Short(env->clock.Today()));
    QVERIFY(!ticked.red);  // today is not overdue
    QCOMPARE(picked.label, Short(lastMonth));
    QVERIFY(picked.red && !picked.struck);
    QVERIFY(picked.focusInPriority);                               // back from the calendar
    QCOMPARE(calendarPlace, picked.place + Twips::Point(650, 0));  // level with the dialog, 650 twips right
    QVERIFY(!completed.red && completed.struck);
    QVERIFY(reopened.red && !reopened.struck);

    const QList<Stored> stored = Tasks();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].date, lastMonth);
    QCOMPARE(stored[0].category, work);
    QCOMPARE(Column(0), QStringList{QStringLiteral("(1) ") + Short(lastMonth)});
    // The list marks the overdue task in the same red as the editor.
    QCOMPARE(main->FGrPaper->Model().At(0, 1).fore, TaskStyle::Red);
}

void TestForTasks::openingShowsTheTask_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("struck");
    // Has to be the day of env->clock, written out because data functions run before init(), when
    // env does not exist yet.
    const QDate today(2026, 12, 22);
    QTest::newRow("overdue") << Task(4, today.addDays(-3)) << true << false;
    // Completed wins over overdue: struck out and not red.
    QTest::newRow("overdue, completed") << Task(4, today.addDays(-3), true) << false << true;
    QTest::newRow("due today") << Task(4, today) << false << false;
    QTest::newRow("no date") << Task(4) << false << false;
}

// The list shows all categories, so the "Work" expected below must come from the task itself and
// not from the list's selection.
void TestForTasks::openingShowsTheTask() {
    QFETCH(Task, task);
    QFETCH(bool, red);
    QFETCH(bool, struck);
    // QFETCH made a local copy, so setting the text here leaves the data row alone.
    task.text = QStringLiteral("Book flights");
    TaskData::AddTask(*env->common->Db, work, task);
    ShowCategory(QStringLiteral("[All categories]"));
    Seen seen;
    EditFirst([&](ForTasks& f) {
        seen = Read(f);
        f.ComCancel->click();
    });
    const bool dated = task.due != TaskStyle::NoDate;
    QCOMPARE(seen.caption, QStringLiteral("Edit Task"));
    QCOMPARE(seen.priority, QStringLiteral("4"));
    QCOMPARE(seen.text, task.text);
    QCOMPARE(seen.category, QStringLiteral("Work"));
    QCOMPARE(seen.dated, dated);
    QCOMPARE(seen.labelEnabled, dated);
    // Without a date the label falls back to today, as in a new task.
    QCOMPARE(seen.label, Short(dated ? task.due : env->clock.Today()));
    QCOMPARE(seen.completed, task.completed);
    QCOMPARE(seen.red, red);
    QCOMPARE(seen.struck, struck);
    QVERIFY(seen.focusInPriority);
}

void TestForTasks::untickingTheDateStoresNone() {
    TaskData::AddTask(*env->common->Db, home, {2, QDate(2027, 1, 5), false, QStringLiteral("Dentist")});
    ShowCategory(QStringLiteral("Home"));
    QCOMPARE(Column(0), QStringList{"(2) 05/01/2027"});
    bool labelEnabled = true;
    EditFirst([&](ForTasks& f) {
        // The task starts out dated, so this click clears the box.
        f.CheDate->click();
        labelEnabled = f.LabDate->isEnabled();
        f.ComOkay->click();
    });
    QVERIFY(!labelEnabled);
    QCOMPARE(Tasks().first().date, QDate(9999, 1, 1));
    QCOMPARE(Column(0), QStringList{"(2)"});
}

// Changes every field but the date of one of two tasks, so the second shows whether the save hit
// only its own row.
void TestForTasks::editStoresEveryFieldAndMovesTheTask() {
    Database& db = *env->common->Db;
    // Stored first and with the lower priority number, this is the task expected in row 0, which
    // EditFirst() opens.
    TaskData::AddTask(db, home, {3, TaskStyle::NoDate, false, QStringLiteral("Tax return")});
    TaskData::AddTask(db, home, {5, TaskStyle::NoDate, false, QStringLiteral("Clean windows")});
    ShowCategory(QStringLiteral("Home"));
    EditFirst([&](ForTasks& f) {
        f.CmbCategory->setCurrentIndex(f.CmbCategory->findText(QStringLiteral("Work")));
        QTest::keyClicks(f.TexPriority, QStringLiteral("7"));  // the focus selected the old digit
        f.TexText->setPlainText(QStringLiteral("Tax return, signed"));
        f.CheCompleted->click();
        f.ComOkay->click();
    });
    const QList<Stored> stored = Tasks();
    QCOMPARE(stored[0].category, work);
    QCOMPARE(stored[0].priority, 7);
    QCOMPARE(stored[0].text, QStringLiteral("Tax return, signed"));
    QVERIFY(stored[0].completed);
    QCOMPARE(stored[0].date, QDate(9999, 1, 1));
    QCOMPARE(stored[1].text, QStringLiteral("Clean windows"));  // the other one untouched
    QCOMPARE(stored[1].category, home);
    // Home no longer lists it.
    QCOMPARE(Column(1), QStringList{"Clean windows"});
    // The edited task has left the list, so no row may stay selected; -1 stands for none.
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
}

void TestForTasks::goneTaskIsReportedNotOpened() {
    TaskData::AddTask(*env->common->Db, home, {1, TaskStyle::NoDate, false, QStringLiteral("Gone soon")});
    ShowCategory(QStringLiteral("Home"));
    // Row and button are worked directly, because EditFirst() would script a dialog that must not
    // appear. The row is selected before the delete, while the grid still lists the task.
    main->FGrPaper->ClickCell(0, 1);
    env->common->Db->Execute(QStringLiteral("delete from tasks"));
    main->ComEdit->click();  // no dialog scripted: one shown would be reported
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"The task is no longer in the data set."});
}

// A refused save must cost the user nothing: the dialog stays open with its text, the message
// names the category, and no task is written.
void TestForTasks::failedSaveKeepsTheDialogOpen() {
    ShowCategory(QStringLiteral("Home"));
    bool stayedOpen = false;
    QString kept;
    Open(main->ComNew, [&](ForTasks& f) {
        QTest::keyClicks(f.TexText, QStringLiteral("Water plants"));
        // The category went away while the dialog was open.
        env->common->Db->Execute(QStringLiteral("delete from task_cat where code = ?"), {home});
        // The combo box still offers Home, so it is the save that finds the category missing.
        f.ComOkay->click();
        stayedOpen = f.isVisible();
        kept = f.TexText->toPlainText();
        f.ComCancel->click();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(kept, QStringLiteral("Water plants"));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"There is no category called \"Home\"."});
    QVERIFY(Tasks().isEmpty());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QUORVIN_TEST_MAIN(TestForTasks)
#include "tst_fortasks.moc"
