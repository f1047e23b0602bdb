/*
 * Tests the main window from start-up to exit: finding and opening a data set, switching modes,
 * moving the date, selecting and sizing rows, and the File menu. The window under test is built by
 * init() but loads nothing until a test calls Start() or Form_Load(), so the failing starts can be
 * tested as well. Actions go through the window's own controls, and results are read from those
 * controls and from env->common, the state the window shares with the views. Dialogs are scripted
 * before the action that opens them, as they run inside it.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/datasets/TextFiles.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "forms/FormSet.h"
#include "forms/dialogs/ForNameDataDir.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using ButtonStates = QList<bool>;  // Smallest, Smaller, Larger, Largest, Edit, Delete, Info Plus

class TestForMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startsOnCommandLineFolder();
    void relativeCommandLineFolderBecomesFull();
    void startRefusesMissingCommandLineFolder();
    void startWhenDataSetCannotBeOpened_data();
    void startWhenDataSetCannotBeOpened();

    void modeSwitchShowsItsControls_data();
    void modeSwitchShowsItsControls();
    void sameModeDoesNotRebuild();
    void diaryAndAnniversariesKeepTheDate();
    void firstEntryToTasksChoosesCategory_data();
    void firstEntryToTasksChoosesCategory();
    void returningToTasksKeepsCategory();
    void refillKeepsChoiceButNotAllCategories();

    void dateButtons_data();
    void dateButtons();
    void pickedDateIsShown();
    void cancelledPickerKeepsDate();

    void selection_data();
    void selection();
    void largestThenOtherRow();
    void rebuildClearsSelectionKeepsHeight();
    void copyEmailOnlyInContacts();
    void editorPlaces_data();
    void editorPlaces();

    void newCancelledChangesNothing();
    void newCreatesAndOpensDataSet();
    void newFolderCannotBeCreated();
    void openSameFolderDoesNothing();
    void openFolderWithoutDataSet();
    void openOtherDataSet();
    void openDataSetInUseEndsProgram();
    void defaultThenRestart();
    void aboutAndExit();

private:
    void Start(const QString& folder);
    // Needs a started window, since it uses the open database and the date shown at that moment.
    void AddRows(int count);
    ButtonStates States() const;
    void ChooseMode(const QString& mode);
    // Has to be called before the action that opens the folder dialog. With ok false the text is
    // ignored and Cancel is pressed.
    void ScriptFolder(const QString& text, bool ok = true);

    // Must stay ahead of main: members are destroyed in reverse order, and the window is built on
    // env->common.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    // The folder as it was after Start(). Tests compare env->common->DataDir with it to see
    // whether the window has moved to another data set.
    QString dataDir;
};

// Builds the window without loading it, because several tests put files in place first or expect
// the start to fail.
void TestForMain::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
}

void TestForMain::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Reads the folder back from env->common instead of keeping the argument, as Form_Load() completes
// it: a missing final separator is added and a relative path becomes a full one.
void TestForMain::Start(const QString& folder) {
    QVERIFY(main->Form_Load(folder));
    dataDir = env->common->DataDir;
}

// Adds day-notes "note 0", "note 1" and so on to the shown day. They are the sole entries there,
// so note i is found in row i of the Diary.
void TestForMain::AddRows(int count) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
    for (int i = 0; i < count; ++i) {
        rs.AddNew();
        rs.SetField(u"date", env->common->Window.CurrentDate);
        rs.SetField(u"text", QStringLiteral("note %1").arg(i));
        rs.Update();
    }
    rs.Close();
    // The rows were written behind the window's back, so the Diary is built again to show them.
    Views::ShowDiary(*env->common, env->common->Window.CurrentDate);
}

// The order must match the one given at ButtonStates, because the tests compare by position.
ButtonStates TestForMain::States() const {
    return {main->ComSmallest->isEnabled(), main->ComSmaller->isEnabled(), main->ComLarger->isEnabled(),
            main->ComLargest->isEnabled(),  main->ComEdit->isEnabled(),    main->ComDelete->isEnabled(),
            main->ComInfoPlus->isEnabled()};
}

// The text must be an existing item; findText() returns -1 for an unknown one.
void TestForMain::ChooseMode(const QString& mode) { main->ChooseItem(main->CmbMode, main->CmbMode->findText(mode)); }

void TestForMain::ScriptFolder(const QString& text, bool ok) {
    // text and ok are captured by value: the lambda runs when the dialog opens, after this
    // function has returned and its parameters are gone.
    env->prompts.OnNextModal<ForNameDataDir>([text, ok](ForNameDataDir& dialog) {
        if (!ok) {
            dialog.ComCancel->click();
            return;
        }
        // In the Open use the box is read-only to the user; the folder list fills it.
        dialog.TexDirName->setText(text);
        dialog.ComOkay->click();
    });
}

// ---- start-up

void TestForMain::startsOnCommandLineFolder() {
    const QString folder = env->MakeDataSet(QStringLiteral("My Diary"));
    Start(folder.chopped(1));  // without the final separator, as a user types it
    QCOMPARE(env->common->DataDir, folder);
    // The title shows the last folder name, not the whole path.
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - My Diary"));
    QVERIFY(env->common->Db);
    QCOMPARE(env->common->AlarmSoundFile, QStringLiteral("ding.wav"));
    QCOMPARE(env->common->Window.CurrentMode, QStringLiteral("Diary"));
    QCOMPARE(main->CmbMode->currentText(), QStringLiteral("Diary"));
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 22));
    QCOMPARE(main->LabDate->text(), QStringLiteral("Tuesday, 22 December 2026"));
    QVERIFY(main->TimMain->isActive());
    // In milliseconds, so the timer fires every 40 seconds.
    QCOMPARE(main->TimMain->interval(), 40000);
    // isVisibleTo() tells whether the control would be visible if the window were shown, so the
    // test does not need to show it.
    QVERIFY(main->LabDate->isVisibleTo(main.get()));
    QVERIFY(!main->CmbTasks->isVisibleTo(main.get()));
    // A day without entries still has 11 empty rows; clicking one of them selects nothing.
    QCOMPARE(main->FGrPaper->Rows(), 11);
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    // Round brackets make a list of seven times false. Curly ones would be read as a list of two
    // values.
    QCOMPARE(States(), ButtonStates(7, false));
    QVERIFY(!main->MenEditCopy->isEnabled());
    QCOMPARE(main->CmbTasks->count(), 1);
    QCOMPARE(main->CmbContacts->count(), 1);
}

// A relative folder is resolved against the current folder, so the test has to change that for the
// whole process while it loads.
void TestForMain::relativeCommandLineFolderBecomesFull() {
    env->MakeDataSet(QStringLiteral("rel"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(env->dir.path()));
    const bool started = main->Form_Load(QStringLiteral("rel"));
    // Put back before the result is checked: a failing QVERIFY returns at once and would leave the
    // later tests in the temporary folder.
    QDir::setCurrent(before);
    QVERIFY(started);
    QCOMPARE(env->common->DataDir, env->PathOf(QStringLiteral("rel/")));
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - rel"));
}

// A wrong folder on the command line ends the start with one message. It does not fall back on the
// default data set or offer to create a new one.
void TestForMain::startRefusesMissingCommandLineFolder() {
    QVERIFY(!main->Form_Load(env->PathOf(QStringLiteral("nowhere"))));
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral("Shortcut specifies an Quorvin data set folder name that doesn't exist.")});
    QVERIFY(!env->common->Db);
}

// Each way def_dir.dat can fail leads to a clear "Fatal: " message and the offer of a new
// data set; cancelling that ends the program, naming a folder goes on with the new data set.
void TestForMain::startWhenDataSetCannotBeOpened_data() {
    // The rows are made before init() has created the temporary folder, so its path cannot be
    // written here and is filled in by the test.
    QTest::addColumn<QByteArray>("defDir");  // %1 stands for the temporary folder
    QTest::addColumn<QString>("fatal");
    QTest::addColumn<bool>("createNew");
    QTest::newRow("missing folder") << QByteArray("%1/gone/\r\n") << "does not exist" << false;
    QTest::newRow("empty file") << QByteArray() << "No data set folder" << false;
    // Content that makes no sense is still taken as a folder name, so the complaint is the same as
    // for a missing folder.
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe garbage\r\n") << "does not exist" << false;
    QTest::newRow("not a data set") << QByteArray("%1/text/\r\n") << "is not a Quorvin data set" << false;
    QTest::newRow("in use") << QByteArray("%1/data/\r\n") << "in use by another program" << false;
    // Same file as in the first row; the difference is that the user names a folder instead of
    // cancelling.
    QTest::newRow("new data set instead") << QByteArray("%1/gone/\r\n") << "does not exist" << true;
}

// Prepares the files for all rows and lets def_dir.dat decide which failure occurs. Form_Load()
// gets no folder, which makes it read that file.
void TestForMain::startWhenDataSetCannotBeOpened() {
    QFETCH(QByteArray, defDir);
    QFETCH(QString, fatal);
    QFETCH(bool, createNew);
    const QString existing = env->MakeDataSet();
    // Declared at this level so that the database stays held until the end of the test. In a
    // narrower scope it would be released before Form_Load() runs.
    std::unique_ptr<Database> holder;
    if (QString::fromUtf8(defDir).contains(QStringLiteral("/data/")))
        holder = Database::OpenDatabase(existing + QStringLiteral("quorvin.mdb"), true);
    QDir().mkdir(env->PathOf(QStringLiteral("text")));
    // Has the right name but not the content of a database, so the file is found and opening it
    // has to fail.
    QFile text(env->PathOf(QStringLiteral("text/quorvin.mdb")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just text\n");
    text.close();
    QFile def(env->PathOf(QStringLiteral("def_dir.dat")));
    QVERIFY(def.open(QIODevice::WriteOnly));
    def.write(QString::fromLatin1(defDir).replace(QStringLiteral("%1"), env->dir.path()).toUtf8());
    def.close();

    const QString fresh = env->PathOf(QStringLiteral("fresh"));
    ScriptFolder(fresh, createNew);
    // The result follows the dialog: false after Cancel, true once the new data set is open.
    QCOMPARE(main->Form_Load(QString()), createNew);
    const QStringList shown = env->prompts.TakeTexts();
    // First the reason, then the general message. Both appear even when a new data set is created
    // afterwards.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")) && shown[0].contains(fatal), qPrintable(shown[0]));
    QCOMPARE(shown[1], QStringLiteral("Failed to open Quorvin data set."));
    if (createNew) {
        QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - fresh"));
        QCOMPARE(env->common->DataDir, fresh + QLatin1Char('/'));
        QVERIFY(env->common->Db);
    }
}

// ---- modes

void TestForMain::modeSwitchShowsItsControls_data() {
    // The three flags stand for groups of controls, and in each row exactly one group is shown.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("dates");
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<bool>("contacts");
    QTest::newRow("Anniversaries") << "Anniversaries" << true << false << false;
    QTest::newRow("Tasks") << "Tasks" << false << true << false;
    QTest::newRow("Contacts") << "Contacts" << false << false << true;
}

// Checks the hidden groups along with the shown one, so controls left over from the Diary would be
// noticed.
void TestForMain::modeSwitchShowsItsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, dates);
    QFETCH(bool, tasks);
    QFETCH(bool, contacts);
    Start(env->MakeDataSet());
    ChooseMode(mode);
    QCOMPARE(env->common->Window.CurrentMode, mode);
    for (QWidget* w : std::initializer_list<QWidget*>{main->ComPrevWeek, main->ComPrevDay, main->LabDate,
                                                      main->ComNextDay, main->ComNextWeek})
        QCOMPARE(w->isVisibleTo(main.get()), dates);
    QCOMPARE(main->CmbTasks->isVisibleTo(main.get()), tasks);
    for (QWidget* w :
         std::initializer_list<QWidget*>{main->ComLastLetter, main->LabLetter, main->ComNextLetter, main->CmbContacts})
        QCOMPARE(w->isVisibleTo(main.get()), contacts);

    // Back to the Diary: the date controls return, the others go.
    ChooseMode(QStringLiteral("Diary"));
    QVERIFY(main->LabDate->isVisibleTo(main.get()));
    QVERIFY(!main->CmbTasks->isVisibleTo(main.get()));
    QVERIFY(!main->CmbContacts->isVisibleTo(main.get()));
}

// Choosing the current mode again must have no effect. A rebuild would reset the selection to -1,
// so the row that stays selected is the proof.
void TestForMain::sameModeDoesNotRebuild() {
    Start(env->MakeDataSet());
    AddRows(2);
    main->FGrPaper->ClickCell(1, 1);
    QCOMPARE(env->common->Window.SelectedRow, qint16(1));
    ChooseMode(QStringLiteral("Diary"));
    QCOMPARE(env->common->Window.SelectedRow, qint16(1));
    QVERIFY(main->ComEdit->isEnabled());
}

// The two modes share one date. It is moved from the 22nd to the 29th first, since an unchanged
// date could also be a reset to today.
void TestForMain::diaryAndAnniversariesKeepTheDate() {
    Start(env->MakeDataSet());
    main->ComNextWeek->click();
    const QString shown = main->LabDate->text();
    ChooseMode(QStringLiteral("Anniversaries"));
    ChooseMode(QStringLiteral("Diary"));
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 29));
    QCOMPARE(main->LabDate->text(), shown);
}

// The user's categories are sorted by language and not by character code: the accented name comes
// before "Home", and lower-case "work" after it. The built-in "Tasks" stays last, and "[All
// categories]" appears just when there is more than one to combine.
void TestForMain::firstEntryToTasksChoosesCategory_data() {
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("only the built-in one") << QStringList() << QStringList{"Tasks"} << "Tasks";
    QTest::newRow("with categories of the user's")
        << QStringList{"work", "Home", "\u00e9t\u00e9"}
        << QStringList{"[All categories]", "\u00e9t\u00e9", "Home", "work", "Tasks"} << "[All categories]";
}

void TestForMain::firstEntryToTasksChoosesCategory() {
    QFETCH(QStringList, own);
    QFETCH(QStringList, items);
    QFETCH(QString, chosen);
    const QString folder = env->MakeDataSet();
    {
        // The list is filled during the start, so the categories must be in the file by then. The
        // enclosing block closes this connection before the window opens its own.
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        Recordset rs = db->OpenRecordset(QStringLiteral("task_cat"), RecordsetType::Dynaset);
        for (const QString& name : own) {
            rs.AddNew();
            rs.SetField(u"name", name);
            rs.Update();
        }
    }
    Start(folder);
    QStringList listed;
    for (int i = 0; i < main->CmbTasks->count(); ++i) listed << main->CmbTasks->itemText(i);
    QCOMPARE(listed, items);
    QCOMPARE(main->CmbTasks->currentIndex(), -1);  // nothing chosen before Tasks mode is entered
    ChooseMode(QStringLiteral("Tasks"));
    QCOMPARE(main->CmbTasks->currentText(), chosen);
    // The list and the shared state must agree, because the state holds the category in use.
    QCOMPARE(env->common->Window.TaskCategory, chosen);
}

// Leaving Tasks and coming back must not repeat the first-entry choice, which would be "[All
// categories]" here and would discard "Garden".
void TestForMain::returningToTasksKeepsCategory() {
    const QString folder = env->MakeDataSet();
    {
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        db->Execute(QStringLiteral("insert into task_cat (name) values ('Garden')"));
    }
    Start(folder);
    ChooseMode(QStringLiteral("Tasks"));
    main->ChooseItem(main->CmbTasks, main->CmbTasks->findText(QStringLiteral("Garden")));
    QCOMPARE(env->common->Window.TaskCategory, QStringLiteral("Garden"));
    ChooseMode(QStringLiteral("Diary"));
    ChooseMode(QStringLiteral("Tasks"));
    QCOMPARE(main->CmbTasks->currentText(), QStringLiteral("Garden"));
    QCOMPARE(env->common->Window.TaskCategory, QStringLiteral("Garden"));
}

// Filling the list again restores a chosen category by name if it still exists. "[All categories]"
// is not restored, and neither is a deleted category; both leave nothing chosen.
void TestForMain::refillKeepsChoiceButNotAllCategories() {
    const QString folder = env->MakeDataSet();
    {
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        db->Execute(QStringLiteral("insert into contact_cat (name) values ('Family')"));
    }
    Start(folder);
    ChooseMode(QStringLiteral("Contacts"));
    QCOMPARE(main->CmbContacts->currentText(), QStringLiteral("[All categories]"));
    Views::FillContactCategories(*env->common);
    QCOMPARE(main->CmbContacts->currentIndex(), -1);

    main->ChooseItem(main->CmbContacts, main->CmbContacts->findText(QStringLiteral("Family")));
    Views::FillContactCategories(*env->common);
    QCOMPARE(main->CmbContacts->currentText(), QStringLiteral("Family"));
    // "[All categories]", "Family" and the built-in category.
    QCOMPARE(main->CmbContacts->count(), 3);

    env->common->Db->Execute(QStringLiteral("delete from contact_cat where name = 'Family'"));
    Views::FillContactCategories(*env->common);
    QCOMPARE(main->CmbContacts->count(), 1);  // no "[All categories]" with one category
    QCOMPARE(main->CmbContacts->currentIndex(), -1);
}

// ---- dates

void TestForMain::dateButtons_data() {
    // The object name of the button, which findChild() looks up.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("next day over the year end") << "ComNextDay" << QDate(2026, 12, 31) << QDate(2027, 1, 1);
    // 2027 is not a leap year, so the day before 1 March is the 28th.
    QTest::newRow("previous day over a month") << "ComPrevDay" << QDate(2027, 3, 1) << QDate(2027, 2, 28);
    QTest::newRow("next week over the year end") << "ComNextWeek" << QDate(2026, 12, 29) << QDate(2027, 1, 5);
    // Seven days back from 3 March 2028 pass 29 February and end on the 25th; in an ordinary year
    // it would be the 24th.
    QTest::newRow("previous week into a leap February") << "ComPrevWeek" << QDate(2028, 3, 3) << QDate(2028, 2, 25);
}

void TestForMain::dateButtons() {
    QFETCH(QString, button);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    Start(env->MakeDataSet());
    // Moves to the start date directly, so the click on the button is the one step being tested.
    Views::ShowDate(*env->common, from);
    main->findChild<QPushButton*>(button)->click();
    QCOMPARE(env->common->Window.CurrentDate, to);
    QCOMPARE(main->LabDate->text(), QLocale().toString(to, QLocale::LongFormat));
}

void TestForMain::pickedDateIsShown() {
    Start(env->MakeDataSet());
    // The picker opens 1130 twips to the right of and 245 below the window's corner.
    const QPoint place = Twips::Point(main->LeftTwips() + 1130, main->TopTwips() + 245);
    QPoint shownAt;
    QString cell;
    env->prompts.OnNextModal<ForCalendar>([&](ForCalendar& calendar) {
        shownAt = calendar.pos();
        cell = calendar.FGrCalendar->TextMatrix(1, 4);
        // The script presses no other button: clicking a day is the choice itself.
        calendar.FGrCalendar->ClickCell(1, 4);
    });
    main->LabDate->Click();
    QCOMPARE(shownAt, place);
    // December 2026 starts on a Tuesday: the 3rd is in week row 1, Thursday's column.
    QCOMPARE(cell, QStringLiteral("3"));
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 3));
    QCOMPARE(main->LabDate->text(), QStringLiteral("Thursday, 3 December 2026"));
}

// The note of the day must still be in row 0 afterwards, not just the date in the label.
void TestForMain::cancelledPickerKeepsDate() {
    Start(env->MakeDataSet());
    AddRows(1);
    env->prompts.OnNextModal<ForCalendar>([](ForCalendar& calendar) { calendar.ComCancel->click(); });
    main->LabDate->Click();
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 22));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 1), QStringLiteral("note 0"));
}

// ---- selection and row sizing

void TestForMain::selection_data() {
    // Heights run from 240 to 1950 in steps of 190, so nine presses of Larger cover the range: 240
    // + 9 * 190 = 1950. At either end the two buttons that lead further that way are disabled.
    QTest::addColumn<int>("height");         // remembered height before the first click
    QTest::addColumn<QStringList>("steps");  // "click N" or a size button's name
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("finalHeight");
    QTest::addColumn<ButtonStates>("states");
    const ButtonStates none(7, false);
    // Three notes fill rows 0 to 2, so row 5 is empty and nothing becomes selected.
    QTest::newRow("empty row does nothing") << 240 << QStringList{"click 5"} << -1 << 240 << none;
    QTest::newRow("first selection at 240")
        << 240 << QStringList{"click 0"} << 0 << 240 << ButtonStates{false, false, true, true, true, true, true};
    QTest::newRow("first selection at 1950")
        << 1950 << QStringList{"click 1"} << 1 << 1950 << ButtonStates{true, true, false, false, true, true, true};
    QTest::newRow("first selection in between") << 810 << QStringList{"click 1"} << 1 << 810 << ButtonStates(7, true);
    // Larger takes the row from 240 to 430. The second click must neither deselect it nor set the
    // height back.
    QTest::newRow("same row again does nothing")
        << 240 << QStringList{"click 0", "ComLarger", "click 0"} << 0 << 430 << ButtonStates(7, true);
    QTest::newRow("nine times larger") << 240
                                       << QStringList{"click 0",   "ComLarger", "ComLarger", "ComLarger", "ComLarger",
                                                      "ComLarger", "ComLarger", "ComLarger", "ComLarger", "ComLarger"}
                                       << 0 << 1950 << ButtonStates{true, true, false, false, true, true, true};
    // 620 - 190 - 190 = 240, the lower end.
    QTest::newRow("smaller down to the smallest") << 620 << QStringList{"click 2", "ComSmaller", "ComSmaller"} << 2
                                                  << 240 << ButtonStates{false, false, true, true, true, true, true};
    QTest::newRow("largest then smallest") << 240 << QStringList{"click 0", "ComLargest", "ComSmallest"} << 0 << 240
                                           << ButtonStates{false, false, true, true, true, true, true};
}

// Plays the steps of a row in order. The remembered height is set beforehand because the first
// click applies it to the row it selects.
void TestForMain::selection() {
    QFETCH(int, height);
    QFETCH(QStringList, steps);
    QFETCH(int, selectedRow);
    QFETCH(int, finalHeight);
    QFETCH(ButtonStates, states);
    Start(env->MakeDataSet());
    AddRows(3);
    env->common->Window.SelectedRowHeight = qint16(height);
    for (const QString& step : steps) {
        // The row number follows the six characters of "click ", so "click 5" gives 5; other steps
        // are button names.
        if (step.startsWith(QStringLiteral("click ")))
            main->FGrPaper->ClickCell(step.mid(6).toInt(), 1);
        else
            main->findChild<QPushButton*>(step)->click();
    }
    QCOMPARE(env->common->Window.SelectedRow, qint16(selectedRow));
    QCOMPARE(int(env->common->Window.SelectedRowHeight), finalHeight);
    QCOMPARE(States(), states);
    QCOMPARE(main->MenEditCopy->isEnabled(), selectedRow >= 0);
    // Without a selection the row is -1, which has no height to ask for.
    if (selectedRow >= 0) QCOMPARE(main->FGrPaper->RowHeight(selectedRow), finalHeight);
}

// The height belongs to the selection and not to the row: the newly selected row takes over 1950,
// and the one left behind returns to 240 and to white.
void TestForMain::largestThenOtherRow() {
    Start(env->MakeDataSet());
    AddRows(3);
    FlexGrid& grid = *main->FGrPaper;
    grid.ClickCell(0, 0);
    main->ComLargest->click();
    grid.ClickCell(2, 1);
    QCOMPARE(grid.RowHeight(2), 1950);
    QCOMPARE(grid.RowHeight(0), 240);
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int col = 0; col <= 1; ++col) {
        // CellBackColor() reads the current cell, so row and column are set first. This moves the
        // cell without a click and leaves the selection alone.
        grid.SetRow(2);
        grid.SetCol(col);
        QCOMPARE(grid.CellBackColor(), face);
        grid.SetRow(0);
        QCOMPARE(grid.CellBackColor(), QColor(Qt::white));
    }
    QCOMPARE(States(), (ButtonStates{true, true, false, false, true, true, true}));
}

// A rebuild drops the selection and puts the rows back to 240 but remembers the chosen height.
// Larger makes it 430, the next day shows 240 throughout, and the next selected row has 430 again.
void TestForMain::rebuildClearsSelectionKeepsHeight() {
    Start(env->MakeDataSet());
    AddRows(2);
    main->FGrPaper->ClickCell(1, 0);
    main->ComLarger->click();
    main->ComNextDay->click();
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    QCOMPARE(States(), ButtonStates(7, false));
    QVERIFY(!main->MenEditCopy->isEnabled());
    for (int row = 0; row < main->FGrPaper->Rows(); ++row) QCOMPARE(main->FGrPaper->RowHeight(row), 240);
    main->ComPrevDay->click();
    main->FGrPaper->ClickCell(0, 0);
    QCOMPARE(main->FGrPaper->RowHeight(0), 430);
}

// The row in Contacts is filled in by hand because an empty row cannot be selected, and without a
// selection the menu item would be disabled anyway.
void TestForMain::copyEmailOnlyInContacts() {
    Start(env->MakeDataSet());
    AddRows(1);
    main->FGrPaper->ClickCell(0, 0);
    QVERIFY(main->MenEditCopy->isEnabled());
    QVERIFY(!main->MenEditCopyemail->isEnabled());

    ChooseMode(QStringLiteral("Contacts"));
    main->FGrPaper->SetTextMatrix(0, 1, QStringLiteral("Smith"));
    main->FGrPaper->SetTextMatrix(0, 2, QStringLiteral("1"));
    main->FGrPaper->ClickCell(0, 1);
    QVERIFY(main->MenEditCopyemail->isEnabled());
}

// In the Diary the form depends on the kind of entry, recognised by column 0: an ordinal in
// brackets is an anniversary, while a time or just a mark leads to the same form for appointments
// and day-notes.
void TestForMain::editorPlaces_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("column0");  // of the selected row, for Edit in the Diary
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("top");
    QTest::newRow("diary new") << "Diary" << true << ""
                               << "ForDiaryNew" << 65;
    QTest::newRow("diary edit anniversary") << "Diary" << false << "(25th) +"
                                            << "ForAnniversaries" << 365;
    QTest::newRow("diary edit appointment") << "Diary" << false << "02:05 pm !"
                                            << "ForDiaryEdit" << 365;
    QTest::newRow("diary edit day-note") << "Diary" << false << " +"
                                         << "ForDiaryEdit" << 365;
    QTest::newRow("anniversaries new") << "Anniversaries" << true << ""
                                       << "ForAnniversaries" << 365;
    QTest::newRow("tasks edit") << "Tasks" << false << ""
                                << "ForTasks" << 365;
    QTest::newRow("contacts new, level with the window") << "Contacts" << true << ""
                                                         << "ForContacts" << 0;
}

void TestForMain::editorPlaces() {
    QFETCH(QString, mode);
    QFETCH(bool, isNew);
    QFETCH(QString, column0);
    QFETCH(QString, form);
    QFETCH(int, top);
    Start(env->MakeDataSet());
    ChooseMode(mode);
    main->FGrPaper->SetTextMatrix(0, 0, column0);
    // Set directly instead of by a click, because some rows leave column 0 empty and a click on an
    // empty row selects nothing.
    env->common->Window.SelectedRow = 0;
    // Asks for name and place without opening the form, so no dialog has to be scripted.
    const ForMain::EditorPlace place = main->EditorFor(isNew);
    QCOMPARE(place.form, form);
    QCOMPARE(place.top, top);
    QCOMPARE(place.left, 480);
}

// ---- File menu

void TestForMain::newCancelledChangesNothing() {
    Start(env->MakeDataSet());
    ScriptFolder(QString(), false);
    main->MenFileNew->trigger();
    QCOMPARE(env->common->DataDir, dataDir);
    QVERIFY(env->common->Db);
    QVERIFY(main->TimMain->isActive());
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - data"));
}

void TestForMain::newCreatesAndOpensDataSet() {
    Start(env->MakeDataSet());
    env->common->DataDir = dataDir;
    // Makes the first folder the default, so the end of the test can tell whether creating another
    // data set has changed that.
    DataSets::WriteDefaultDataSet(*env->common);
    // Leaves the Diary so that the return to it with the new data set can be seen.
    ChooseMode(QStringLiteral("Tasks"));
    const QString other = env->PathOf(QStringLiteral("second"));
    QString title;
    // Starts as true, so the check below fails if the script has not run.
    bool timerRan = true;
    env->prompts.OnNextModal<ForNameDataDir>([&](ForNameDataDir& dialog) {
        title = dialog.windowTitle();
        timerRan = main->TimMain->isActive();
        dialog.TexDirName->setText(other);
        dialog.ComOkay->click();
    });
    main->MenFileNew->trigger();
    QCOMPARE(title, QStringLiteral("New Data Set - Quorvin"));
    QVERIFY(!timerRan);
    QCOMPARE(env->common->DataDir, other + QLatin1Char('/'));
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - second"));
    QCOMPARE(env->common->Window.CurrentMode, QStringLiteral("Diary"));
    QVERIFY(main->LabDate->isVisibleTo(main.get()));
    QVERIFY(!main->CmbTasks->isVisibleTo(main.get()));
    QVERIFY(main->TimMain->isActive());
    // The new data set is not the default; the old one is free again.
    QCOMPARE(TextFiles::ReadField(env->PathOf(QStringLiteral("def_dir.dat"))), dataDir);
    // The second argument asks for sole use, which fails while the window still holds the file.
    QVERIFY(Database::OpenDatabase(dataDir + QStringLiteral("quorvin.mdb"), true));
}

// An ordinary file stands where the parent folder should be, so creating "file/sub" fails whatever
// the user's rights. The open data set has to stay in use.
void TestForMain::newFolderCannotBeCreated() {
    Start(env->MakeDataSet());
    QFile blocker(env->PathOf(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptFolder(env->PathOf(QStringLiteral("file/sub")));
    main->MenFileNew->trigger();
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QStringLiteral("cannot be created")), qPrintable(shown[0]));
    QCOMPARE(env->common->DataDir, dataDir);
    QVERIFY(env->common->Db);
    QVERIFY(main->TimMain->isActive());
}

// Choosing the folder that is already open must not load it again, which would clear the
// selection.
void TestForMain::openSameFolderDoesNothing() {
    Start(env->MakeDataSet());
    AddRows(1);
    main->FGrPaper->ClickCell(0, 0);
    QString title;
    bool readOnly = false;
    env->prompts.OnNextModal<ForNameDataDir>([&](ForNameDataDir& dialog) {
        title = dialog.windowTitle();
        readOnly = dialog.TexDirName->isReadOnly();
        dialog.TexDirName->setText(dataDir);
        dialog.ComOkay->click();
    });
    main->MenFileOpen->trigger();
    QCOMPARE(title, QStringLiteral("Open Data Set - Quorvin"));
    QVERIFY(readOnly);
    // New and Open share one dialog, so the read-only setting made for Open must be undone, or no
    // name could be typed for a new data set.
    QVERIFY(!FormSet::Of(*env->common).NameDataDir().TexDirName->isReadOnly());
    QCOMPARE(env->common->Window.SelectedRow, qint16(0));  // no reset happened
    QVERIFY(main->TimMain->isActive());
}

// The folder is examined before the current data set is given up, so one without a database costs
// the user nothing but a message.
void TestForMain::openFolderWithoutDataSet() {
    Start(env->MakeDataSet());
    const QString empty = env->PathOf(QStringLiteral("empty")) + QLatin1Char('/');
    QVERIFY(QDir().mkdir(empty));
    ScriptFolder(empty);
    main->MenFileOpen->trigger();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("No Quorvin data set.")});
    QCOMPARE(env->common->DataDir, dataDir);
    QVERIFY(env->common->Db);
    QVERIFY(main->TimMain->isActive());
}

void TestForMain::openOtherDataSet() {
    Start(env->MakeDataSet());
    const QString other = env->MakeDataSet(QStringLiteral("other"));
    {
        auto db = Database::OpenDatabase(other + QStringLiteral("quorvin.mdb"));
        db->Execute(QStringLiteral("insert into task_cat (name) values ('Garden')"));
    }
    // Any value other than 240 will do; it shows that the remembered height is reset along with
    // the data set.
    env->common->Window.SelectedRowHeight = 1000;
    ScriptFolder(other);
    main->MenFileOpen->trigger();
    QCOMPARE(env->common->DataDir, other);
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - other"));
    // "[All categories]", "Garden" and the built-in category, so the list was filled from the new
    // database.
    QCOMPARE(main->CmbTasks->count(), 3);
    QCOMPARE(int(env->common->Window.SelectedRowHeight), 240);
    QVERIFY(Database::OpenDatabase(dataDir + QStringLiteral("quorvin.mdb"), true));  // the old one was closed
}

// Unlike a folder without a data set, one that exists but cannot be opened leaves nothing to go
// back to, so the program is asked to end.
void TestForMain::openDataSetInUseEndsProgram() {
    Start(env->MakeDataSet());
    const QString other = env->MakeDataSet(QStringLiteral("other"));
    // Must live until after the trigger, as it is what keeps the other database in use.
    auto holder = Database::OpenDatabase(other + QStringLiteral("quorvin.mdb"), true);
    QSignalSpy ended(main.get(), &ForMain::EndProgram);
    ScriptFolder(other);
    main->MenFileOpen->trigger();
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")) && shown[0].contains(QStringLiteral("in use")),
             qPrintable(shown[0]));
    QCOMPARE(shown[1], QStringLiteral("No Quorvin data set."));
    QCOMPARE(ended.count(), 1);
    // The signal carries the exit code: 1 for this failure, 0 for the Exit menu.
    QCOMPARE(ended.at(0).at(0).toInt(), 1);
}

void TestForMain::defaultThenRestart() {
    const QString first = env->MakeDataSet();
    const QString second = env->MakeDataSet(QStringLiteral("second"));
    Start(first);
    ScriptFolder(second);
    main->MenFileOpen->trigger();
    // Opening alone does not change the default; this command writes the current folder to
    // def_dir.dat.
    main->MenFileDefault->trigger();
    QCOMPARE(TextFiles::ReadField(env->PathOf(QStringLiteral("def_dir.dat"))), second);

    // A new start without a command line opens the default data set.
    main.reset();
    // A new shared state makes the window start as in a new process. It replaces the old one after
    // the window built on that has been destroyed.
    env->common = std::make_unique<ModCommon>(env->prompts, env->clock);
    // Points to the folder that holds def_dir.dat, from which the start without an argument takes
    // the data set.
    env->common->CurrentFolder = env->dir.path() + QLatin1Char('/');
    main = std::make_unique<ForMain>(*env->common);
    Start(QString());
    QCOMPARE(env->common->DataDir, second);
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvin - second"));
}

void TestForMain::aboutAndExit() {
    Start(env->MakeDataSet());
    main->MenFileAbout->trigger();
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].title, QStringLiteral("Quorvin 1-0"));
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::None);
    env->prompts.TakeTexts();
    // Attached after About has been handled, so the one signal counted comes from Exit.
    QSignalSpy ended(main.get(), &ForMain::EndProgram);
    main->MenFileExit->trigger();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 0);
}

QUORVIN_TEST_MAIN(TestForMain)
#include "tst_formain.moc"
