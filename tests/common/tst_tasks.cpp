/*
 * Runs the Tasks view on a fresh data set and reads the result back from the grid of a test main
 * window. init() connects the environment, the window and the database; the tests add categories
 * and tasks, call ShowCategory() and compare grid cells, button states and prompts. Tasks have to
 * be stored before the view is shown, because the tests read what that one call filled in. Column
 * 0 holds priority, date and note mark, column 1 the text, and column 2 tells filled rows from
 * blank ones.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/views/Views.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/TaskData.h"
#include "support/TestEnv.h"
#include "support/TestSheet.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using TaskData::Task;

// QTest keeps column values as meta types, so Task and lists of it must be declared before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(TaskData::Task)
Q_DECLARE_METATYPE(QList<TaskData::Task>)

// The Tasks view: the order of the list, column 0, and the red and struck-through texts.
class TestTasks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void order_data();
    void order();
    void rowLooks_data();
    void rowLooks();
    void oneCategoryOrAll_data();
    void oneCategoryOrAll();
    void emptyCategory();
    void growsBeyondElevenRows();
    void unknownCategoryIsReported();
    void moreTasksThanTheSheetHolds();

private:
    // Tasks mode, on the category shown in CmbTasks.
    void ShowCategory(const QString& name);
    // Texts of one column from the top down to the first row whose column 2 is empty. The grid
    // keeps blank rows, so Rows() alone does not tell how many tasks are listed.
    QStringList Column(int col) const;
    // Code of the built-in category "Tasks", looked up in the open data set, so it can be called
    // only after init().
    int Builtin() const { return TaskData::CodeOf(*env->common->Db, QStringLiteral("Tasks")); }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestSheet> main;
};

// The common state gets a plain pointer to the window, while the unique_ptr here stays its owner.
// Window and dialogs are connected before the data set is opened, and Tasks mode is set last.
void TestTasks::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<TestSheet>();
    env->common->Main = main.get();
    env->common->Forms = &env->dialogs;
    QVERIFY(DataSets::OpenDataSet(*env->common, env->MakeDataSet()));
    env->common->Window.CurrentMode = Mode::Tasks;
}

// The database goes first, then the plain pointer is cleared before the window it points to is
// destroyed. The environment is released last, since the steps before it still reach through it.
void TestTasks::cleanup() {
    env->Check();
    env->common->Db.reset();
    env->common->Main = nullptr;
    main.reset();
    env.reset();
}

// Fills the category list from the data set, picks the name and draws the view. A category added
// after this call is not in the list until the next one.
void TestTasks::ShowCategory(const QString& name) {
    Views::FillTaskCategories(*env->common);
    const int index = main->CmbTasks->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    main->CmbTasks->setCurrentIndex(index);
    Views::ShowTasks(*env->common);
}

QStringList TestTasks::Column(int col) const {
    QStringList texts;
    for (int row = 0; row < main->FGrPaper->Rows() && !main->FGrPaper->TextMatrix(row, 2).isEmpty(); ++row)
        texts << main->FGrPaper->TextMatrix(row, col);
    return texts;
}

void TestTasks::order_data() {
    QTest::addColumn<QList<Task>>("tasks");
    QTest::addColumn<QStringList>("listed");
    const QDate d(2027, 3, 1);
    // Priority decides first and the date second: "two" has the earliest date of the three but
    // still comes last.
    QTest::newRow("priorities 1, 2, 1 with dates") << QList<Task>{{1, d.addDays(9), false, "one late"},
                                                                  {2, d, false, "two"},
                                                                  {1, d.addDays(2), false, "one early"}}
                                                   << QStringList{"one early", "one late", "two"};
    // A completed task dated 60 days before the open one still comes second, so the completed
    // state outranks the date.
    QTest::newRow("open before completed, whatever the dates")
        << QList<Task>{{3, d.addDays(-30), true, "done long ago"}, {3, d.addDays(30), false, "open, later"}}
        << QStringList{"open, later", "done long ago"};
    QTest::newRow("undated last within their priority, before the next priority")
        << QList<Task>{{2, d, false, "two dated"},
                       {1, TaskStyle::NoDate, false, "one undated"},
                       {1, d.addDays(400), false, "one next year"},
                       {1, d.addDays(-400), false, "one last year"}}
        << QStringList{"one last year", "one next year", "one undated", "two dated"};
    // The same date rule holds among completed tasks: dated before undated, but both after the
    // open one, even though that has no date.
    QTest::newRow("completed and undated come after completed and dated")
        << QList<Task>{{5, TaskStyle::NoDate, true, "done, undated"},
                       {5, TaskStyle::NoDate, false, "open, undated"},
                       {5, d, true, "done, dated"}}
        << QStringList{"open, undated", "done, dated", "done, undated"};
    // The texts run against the priorities, so a list sorted by text would put "a" first and fail.
    QTest::newRow("priority 9 after priority 1, not by text")
        << QList<Task>{{9, d, false, "a"}, {1, d, false, "z"}} << QStringList{"z", "a"};
}

void TestTasks::order() {
    QFETCH(QList<Task>, tasks);
    QFETCH(QStringList, listed);
    // Tasks are stored in the order of the row, which differs from the expected order, so listing
    // them as they were added does not pass.
    for (const Task& task : tasks) TaskData::AddTask(*env->common->Db, Builtin(), task);
    ShowCategory(QStringLiteral("Tasks"));
    QCOMPARE(Column(1), listed);
}

void TestTasks::rowLooks_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("column0");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("struck");
    const QDate today(2026, 12, 22);  // the test clock's
    QTest::newRow("due today") << Task{1, today} << "(1) 22/12/2026" << false << false;
    QTest::newRow("due yesterday") << Task{2, today.addDays(-1)} << "(2) 21/12/2026" << true << false;
    // Completion wins over being overdue: the text is struck through and not red.
    QTest::newRow("due yesterday, completed") << Task{2, today.addDays(-1), true} << "(2) 21/12/2026" << false << true;
    QTest::newRow("no date") << Task{7} << "(7)" << false << false;
    QTest::newRow("no date, completed") << Task{7, TaskStyle::NoDate, true} << "(7)" << false << true;
    // The last Task field gives the task a note, shown as " +" at the end of column 0. The date is
    // 22 + 5 = 27 December; without a date the mark follows the priority directly.
    QTest::newRow("note, dated") << Task{3, today.addDays(5), false, {}, true} << "(3) 27/12/2026 +" << false << false;
    QTest::newRow("note, no date") << Task{3, TaskStyle::NoDate, false, {}, true} << "(3) +" << false << false;
}

// Stores one task and checks both of its visible cells. The window's date is set to 1 January
// 2026, before the dated rows, so a view comparing with that date would leave the task due on
// 21/12/2026 black and fail.
void TestTasks::rowLooks() {
    QFETCH(Task, task);
    QFETCH(QString, column0);
    QFETCH(bool, red);
    QFETCH(bool, struck);
    task.text = QStringLiteral("Renew passport");
    TaskData::AddTask(*env->common->Db, Builtin(), task);
    // Overdue is against the system's date, whatever day the main window was showing.
    env->common->Window.CurrentDate = QDate(2026, 1, 1);
    ShowCategory(QStringLiteral("Tasks"));

    QCOMPARE(Column(0), QStringList{column0});
    QCOMPARE(Column(1), QStringList{QStringLiteral("Renew passport")});
    const GridModel::Cell& text = main->FGrPaper->Model().At(0, 1);
    QCOMPARE(text.fore == TaskStyle::Red, red);
    QCOMPARE(text.strikeThrough, struck);
    const GridModel::Cell& first = main->FGrPaper->Model().At(0, 0);
    QVERIFY(!first.fore.isValid() && !first.strikeThrough);  // only the text cell is styled
}

void TestTasks::oneCategoryOrAll_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("Home") << "Home" << QStringList{"paint fence", "mow lawn"};
    QTest::newRow("Work") << "Work" << QStringList{"send report"};
    QTest::newRow("the built-in Tasks") << "Tasks" << QStringList{"misc"};
    // Across categories the usual order applies: priority 1 by date (1 January, 2 January,
    // undated), then priority 2. Grouping by category would bring "mow lawn" up next to "paint
    // fence".
    QTest::newRow("[All categories], in the same order")
        << "[All categories]" << QStringList{"paint fence", "send report", "misc", "mow lawn"};
}

void TestTasks::oneCategoryOrAll() {
    QFETCH(QString, shown);
    QFETCH(QStringList, listed);
    Database& db = *env->common->Db;
    const int home = TaskData::AddCategory(db, QStringLiteral("Home"));
    const int work = TaskData::AddCategory(db, QStringLiteral("Work"));
    TaskData::AddTask(db, home, {2, TaskStyle::NoDate, false, QStringLiteral("mow lawn")});
    TaskData::AddTask(db, work, {1, QDate(2027, 1, 2), false, QStringLiteral("send report")});
    TaskData::AddTask(db, home, {1, QDate(2027, 1, 1), false, QStringLiteral("paint fence")});
    TaskData::AddTask(db, Builtin(), {1, TaskStyle::NoDate, false, QStringLiteral("misc")});
    ShowCategory(shown);
    QCOMPARE(Column(1), listed);
}

// Shows a category with a task first and then an empty one, so the second call has something to
// clear: the old row, the selection and the enabled commands.
void TestTasks::emptyCategory() {
    Database& db = *env->common->Db;
    TaskData::AddCategory(db, QStringLiteral("Empty"));
    TaskData::AddTask(db, Builtin(), {1, TaskStyle::NoDate, false, QStringLiteral("elsewhere")});
    ShowCategory(QStringLiteral("Tasks"));
    // As a selection leaves them.
    env->common->Window.SelectedRow = 0;
    // Switched on by hand, as the checks below would prove nothing if these buttons were already
    // disabled.
    for (QPushButton* b : {main->ComSmallest, main->ComSmaller, main->ComLarger, main->ComLargest, main->ComEdit,
                           main->ComDelete, main->ComInfoPlus})
        b->setEnabled(true);
    main->MenEditCopy->setEnabled(true);
    main->MenEditCopyemail->setEnabled(true);

    ShowCategory(QStringLiteral("Empty"));
    // With no tasks the grid still has 11 rows, with columns 0 to 2 blank in each.
    QCOMPARE(main->FGrPaper->Rows(), 11);
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 3; ++col) QVERIFY(main->FGrPaper->TextMatrix(row, col).isEmpty());
    // -1 means that no row is selected; row 0 was set above, so the view itself must have reset
    // it.
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    for (QPushButton* b : {main->ComSmallest, main->ComSmaller, main->ComLarger, main->ComLargest, main->ComEdit,
                           main->ComDelete, main->ComInfoPlus})
        QVERIFY(!b->isEnabled());
    QVERIFY(!main->MenEditCopy->isEnabled());
    QVERIFY(!main->MenEditCopyemail->isEnabled());
    QVERIFY(main->FGrPaper->Visible());
}

// Fourteen tasks exceed the 11 rows an empty view shows, so the grid must grow to fit. The
// priorities 1 + i % 9 stay within 1 to 9: i = 8 gives 9, i = 9 starts again at 1 and i = 13 gives
// 5.
void TestTasks::growsBeyondElevenRows() {
    for (int i = 0; i < 14; ++i)
        TaskData::AddTask(*env->common->Db, Builtin(),
                          {1 + i % 9, TaskStyle::NoDate, false, QStringLiteral("task %1").arg(i)});
    ShowCategory(QStringLiteral("Tasks"));
    QCOMPARE(main->FGrPaper->Rows(), 14);
    QCOMPARE(Column(1).size(), 14);
}

void TestTasks::unknownCategoryIsReported() {
    // A name the list still shows but the data set no longer has.
    const int gone = TaskData::AddCategory(*env->common->Db, QStringLiteral("Garden"));
    // The list is filled while "Garden" exists and the row is deleted afterwards. ShowCategory()
    // would not do here, because it fills the list again and the name would be missing.
    Views::FillTaskCategories(*env->common);
    env->common->Db->Execute(QStringLiteral("delete from task_cat where code = ?"), {gone});
    main->CmbTasks->setCurrentIndex(main->CmbTasks->findText(QStringLiteral("Garden")));
    Views::ShowTasks(*env->common);
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown.last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("There is no category called \"Garden\".")});
    // After the message the view has no tasks but is visible again, not left hidden halfway
    // through.
    QVERIFY(Column(1).isEmpty());
    QVERIFY(main->FGrPaper->Visible());
}

// The recursive query counts from 1 to 32,769, one task more than the rows 0 to 32,767 can take.
// One statement inserts them all, with the same priority and none completed. The view must report
// the overflow once and keep the rows that did fit.
void TestTasks::moreTasksThanTheSheetHolds() {
    // Rows 0 to 32,767 fit the 16-bit row number; the next task does not.
    env->common->Db->Execute(
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 32769) "
                       "insert into tasks (cat_code, priority, completed, text, info_plus) "
                       "select ?, 1, 0, 'task ' || i, '' from n"),
        {Builtin()});
    ShowCategory(QStringLiteral("Tasks"));
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral("Overflow: the sheet cannot show more than 32,768 entries.")});
    QVERIFY(main->FGrPaper->Visible());
    QCOMPARE(main->FGrPaper->Rows(), 32768);
    // Both the last and the first row are filled, so the overflow neither cut off the final row
    // nor emptied the sheet.
    QVERIFY(!main->FGrPaper->TextMatrix(32767, 2).isEmpty());
    QVERIFY(!main->FGrPaper->TextMatrix(0, 2).isEmpty());
}

QUORVIN_TEST_MAIN(TestTasks)
#include "tst_tasks.moc"
