/*
 * Drives the category dialog through the real main window and checks three places afterwards: the
 * dialog's own lists, the database, and the mode, selectors and grid of the main window. A test
 * first writes its rows straight into the tables and queues the answers to the input and message
 * boxes it expects. It then opens the dialog from the menu with a handler that clicks in it, and a
 * second handler for the deletion question where one can appear. The handlers copy what they see
 * into locals, which are compared once the dialogs are closed. Each test runs on its own
 * environment and main window, built before it and torn down after it.
 */
#include "common/ModCommon.h"
#include "common/categories/Categories.h"
#include "common/views/Views.h"
#include "forms/FormSet.h"
#include "forms/dialogs/ForCategories.h"
#include "forms/dialogs/ForCategoryDelete.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
}

// Gives an empty string when no widget has the focus, so a comparison with an object name fails
// normally instead of dereferencing null.
QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// One tab of the dialog: the list and its three buttons.
struct TabUi {
    QListWidget* list;
    QPushButton* add;
    QPushButton* rename;
    QPushButton* remove;
};

// Switches the dialog to the tab as well as returning its widgets. Click() needs this, because it
// sends a mouse event to a position in the list, and that list has to be on the page in front.
TabUi TabOf(ForCategories& dialog, bool tasks) {
    dialog.TabCategories->setCurrentIndex(tasks ? 0 : 1);
    if (tasks) return {dialog.LisTasks, dialog.ComTasksNew, dialog.ComTasksRename, dialog.ComTasksDelete};
    return {dialog.LisContacts, dialog.ComContactsNew, dialog.ComContactsRename, dialog.ComContactsDelete};
}

// A click on the entry, as a user selects it.
void Click(QListWidget& list, const QString& name) {
    // The match is on the whole text. QVERIFY2 returns from this helper only, so a missing name is
    // recorded as a failure while the calling handler carries on.
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    // visualItemRect() is in viewport coordinates, so the event goes to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.first()).center());
}

// The offsets are twips counted from the outer frame, title bar included, not from the client
// area. Offset(dialog, -380, 600) is a point 380 twips left of the frame's left edge and 600 below
// its top. The frame must still be where it was when the box opened, so callers use this while the
// dialog is up.
QPoint Offset(const QWidget& window, int left, int top) {
    const QRect frame = window.frameGeometry();
    return Twips::Point(Twips::FromPixels(frame.left()) + left, Twips::FromPixels(frame.top()) + top);
}

}  // namespace

// Edit > Categories...: the two tabs, New, Rename and Delete, the question for a category
// with entries, and what the main window shows afterwards.
class TestForCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void freshDataSetListsNothing();
    void newCategory_data();
    void newCategory();
    void emptyAnswerChangesNothing();
    void renameCategory_data();
    void renameCategory();
    void deleteEmptyCategory_data();
    void deleteEmptyCategory();
    void cancelledConfirmationKeepsCategory();
    void questionOffersDestinations_data();
    void questionOffersDestinations();
    void contactsMovedOrDeleted_data();
    void contactsMovedOrDeleted();
    void tasksMovedOrDeleted_data();
    void tasksMovedOrDeleted();
    void failedDeletionKeepsQuestionOpen();

private:
    // Reaches the dialog through the form set, so that its visibility can still be checked after
    // OpenCategories() has returned.
    ForCategories& Dialog() { return FormSet::Of(*env->common).Categories(); }
    // Edit > Categories... with action run on the open dialog (closed after it), and question
    // on the delete dialog when the action opens it.
    void OpenCategories(const std::function<void(ForCategories&)>& action,
                        const std::function<void(ForCategoryDelete&)>& question = {});
    int AddCategory(bool tasks, const QString& name);
    // 0 when no category has that name; the tests use this to tell a deleted category from a kept
    // one.
    int Code(bool tasks, const QString& name);
    int AddTask(const QString& category);
    int AddContact(const QString& surname, const QString& category, bool note = false);
    // The kind's mode in the main window, showing category; the selectors refilled first.
    void Show(bool tasks, const QString& category);
    QComboBox* Selector(bool tasks) const { return tasks ? main->CmbTasks : main->CmbContacts; }
    QStringList Listed(int col = 0) const;  // that column of the rows with an entry
    QStringList Rows(const QString& sql, QStringView field);

    // Declared before main so that main, which is built on env's common object, is destroyed first
    // even without cleanup().
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

// Qt Test calls this before every test function and again for every data row, so rows cannot
// influence one another. If the QVERIFY fails, the test function itself is not run.
void TestForCategories::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

// Runs after failed tests too. The check comes while the main window and the environment both
// still exist; then the window goes before the environment it was built on.
void TestForCategories::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Both handlers are registered before the menu is triggered, because trigger() returns only when
// the dialog has closed again. The question's handler runs inside the action, during its click on
// Delete, so whatever the action reads after that click is the state after the question was
// answered.
void TestForCategories::OpenCategories(const std::function<void(ForCategories&)>& action,
                                       const std::function<void(ForCategoryDelete&)>& question) {
    env->prompts.OnNextModal<ForCategories>([action](ForCategories& dialog) {
        action(dialog);
        // An action may close the dialog itself, as the Esc test does; otherwise it is closed
        // here, so that trigger() can return.
        if (dialog.isVisible()) dialog.ComOkay->click();
    });
    if (question) env->prompts.OnNextModal<ForCategoryDelete>(question);
    main->MenEditCategories->trigger();
}

// Writes to the table without going through the dialog, so the main window's selectors do not show
// the new category until they are refilled, by Show() or by a Views call.
int TestForCategories::AddCategory(bool tasks, const QString& name) {
    Recordset rs = env->common->Db->OpenRecordset(tasks ? QStringLiteral("task_cat") : QStringLiteral("contact_cat"),
                                                  RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"name", name);
    // Read between AddNew() and Update(), while the new record is the one being edited; the code
    // has to be assigned by then. AddTask() and AddContact() rely on the same order.
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

int TestForCategories::Code(bool tasks, const QString& name) {
    // Only the table name is pasted into the SQL, and it is one of two literals; the category name
    // is bound to the placeholder, so quotes in it do no harm.
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select code from %1 where name = ?").arg(tasks ? "task_cat" : "contact_cat"),
        RecordsetType::ForwardOnly, {name});
    return rs.AtEOF() ? 0 : rs.Int(u"code");
}

// The category must already exist, since Code() gives 0 for an unknown name and that would be
// stored as cat_code. The text names the original category, for example "task of Home", so a task
// can be recognised after it has been moved.
int TestForCategories::AddTask(const QString& category) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("tasks"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"cat_code", Code(true, category));
    rs.SetField(u"priority", 5);
    rs.SetField(u"completed", false);
    rs.SetField(u"text", QStringLiteral("task of ") + category);
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

// With note set, the contact gets both a filled info_plus and a note file in the data directory,
// and the grid then lists it with a plus sign, as in "Adams +". The category must exist
// beforehand, as for AddTask().
int TestForCategories::AddContact(const QString& surname, const QString& category, bool note) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("contacts"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"cat_code", Code(false, category));
    rs.SetField(u"surname", surname);
    rs.SetField(u"file_under", surname.left(1));
    rs.SetField(u"info_plus", note ? QStringLiteral("Not empty") : QString());
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    if (note) {
        // The file name is built from the contact's code: code 12 gives co12.ip. A failure ends
        // the program through qFatal because QVERIFY returns without a value, which does not fit a
        // function returning int.
        QFile file(env->common->DataDir + QStringLiteral("co%1.ip").arg(code));
        if (!file.open(QIODevice::WriteOnly) || file.write("a note") < 0) qFatal("cannot write a note");
    }
    return code;
}

// Without the refill, findText() would give -1 for a category that AddCategory() has just written.
// The closing comparison catches a category that was not selected, but it leaves only this helper,
// not the calling test.
void TestForCategories::Show(bool tasks, const QString& category) {
    Views::FillTaskCategories(*env->common);
    Views::FillContactCategories(*env->common);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(tasks ? Mode::Tasks : Mode::Contacts));
    main->ChooseItem(Selector(tasks), Selector(tasks)->findText(category));
    QCOMPARE(Selector(tasks)->currentText(), category);
}

// Column 2 decides whether a row counts, whichever column is returned. The tests read column 0 for
// contact names and column 1 for task texts.
QStringList TestForCategories::Listed(int col) const {
    QStringList texts;
    for (int row = 0; row < main->FGrPaper->Rows(); ++row)
        if (!main->FGrPaper->TextMatrix(row, 2).isEmpty()) texts << main->FGrPaper->TextMatrix(row, col);
    return texts;
}

// The field must be the name of a result column, so a computed column needs an alias in the SQL.
// The order is that of the query.
QStringList TestForCategories::Rows(const QString& sql, QStringView field) {
    QStringList rows;
    Recordset rs = env->common->Db->OpenRecordset(sql, RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) rows << rs.Field(field).toString();
    return rows;
}

// ---- the dialog

void TestForCategories::freshDataSetListsNothing() {
    // Filled inside the handler and compared after it: a failing QCOMPARE in the lambda would
    // leave only the lambda, and the test would go on with the dialog half used.
    QStringList tabs, tasks, contacts;
    QList<bool> enabled;
    QPoint place;
    OpenCategories([&](ForCategories& dialog) {
        place = dialog.pos();
        tabs << dialog.windowTitle() << dialog.TabCategories->tabText(0) << dialog.TabCategories->tabText(1);
        tasks = Items(*dialog.LisTasks);
        contacts = Items(*dialog.LisContacts);
        enabled = {dialog.ComTasksNew->isEnabled(),       dialog.ComTasksRename->isEnabled(),
                   dialog.ComTasksDelete->isEnabled(),    dialog.ComContactsNew->isEnabled(),
                   dialog.ComContactsRename->isEnabled(), dialog.ComContactsDelete->isEnabled()};
        QTest::keyClick(&dialog, Qt::Key_Escape);  // Esc is Close
    });
    QCOMPARE(tabs, (QStringList{"Categories", "&Tasks", "&Contacts"}));
    // The dialog opens 530 twips to the right of and 305 below the main window's top left corner.
    QCOMPARE(place, Twips::Point(main->LeftTwips() + 530, main->TopTwips() + 305));
    // The tables are not empty here: the built-in category has a row of its own, as
    // emptyAnswerChangesNothing() shows for tasks. The dialog leaves it out, so it can be neither
    // renamed nor deleted there.
    QCOMPARE(tasks, QStringList());
    QCOMPARE(contacts, QStringList());
    // In the order New, Rename, Delete for each tab: without a selection only New can be used.
    QCOMPARE(enabled, (QList<bool>{true, false, false, true, false, false}));
    QVERIFY(!Dialog().isVisible());
}

// ---- New

void TestForCategories::newCategory_data() {
    QTest::addColumn<bool>("tasks");
    QTest::newRow("task category") << true;
    QTest::newRow("contact category") << false;
}

// The built-in name in other letter case and a name too long for the field are refused, and the
// box comes back empty each time; the name taken joins the list in the database's order and the
// main window shows its (empty) category.
void TestForCategories::newCategory() {
    QFETCH(bool, tasks);
    AddCategory(tasks, QStringLiteral("apple"));
    AddCategory(tasks, QStringLiteral("Zoo"));
    // One click on New uses up all three answers, since the dialog asks again after each refusal.
    // The answers must be queued in the order in which the boxes appear.
    env->prompts.AnswerNextInput(tasks ? QStringLiteral("tasks") : QStringLiteral("CONTACTS"));
    // 31 characters, one more than the longest name allowed.
    env->prompts.AnswerNextInput(QString(31, QLatin1Char('w')));
    env->prompts.AnswerNextInput(QStringLiteral("Work"));
    QStringList listed;
    QPoint boxPlace;
    OpenCategories([&](ForCategories& dialog) {
        TabOf(dialog, tasks).add->click();
        listed = Items(*TabOf(dialog, tasks).list);
        boxPlace = Offset(dialog, -380, 600);
    });

    QCOMPARE(env->prompts.TakeTexts(),
             (QStringList{"That category already exists.", "A category name can be at most 30 characters long."}));
    QCOMPARE(env->prompts.Asked.size(), 3);
    const ScriptedPrompts::Input& asked = env->prompts.Asked.last();
    QCOMPARE(asked.prompt, tasks ? QStringLiteral("Please name the new task category:")
                                 : QStringLiteral("Please name the new contact category:"));
    QCOMPARE(asked.title, tasks ? QStringLiteral("New Task Category") : QStringLiteral("New Contact Category"));
    QCOMPARE(asked.position, std::optional<QPoint>(boxPlace));
    // Letter case does not count in the order: by character code "Work" and "Zoo" would come
    // before "apple".
    QCOMPARE(listed, (QStringList{"apple", "Work", "Zoo"}));

    const QString builtIn = tasks ? QStringLiteral("Tasks") : QStringLiteral("Contacts");
    // The selector sorts only the user's categories. The entry for all of them stays first and the
    // built-in one last, even though "Tasks" would sort before "Work".
    QCOMPARE(Items(*Selector(tasks)), (QStringList{"[All categories]", "apple", "Work", "Zoo", builtIn}));
    QCOMPARE(Selector(tasks)->currentText(), QStringLiteral("Work"));
    // The main window started in Diary mode, so taking a name also switches it to the mode of the
    // new category's kind. The combo box, the shared window state and the visible selector must
    // all agree on it.
    QCOMPARE(main->CmbMode->currentText(), tasks ? Mode::Tasks : Mode::Contacts);
    QCOMPARE(env->common->Window.CurrentMode, tasks ? Mode::Tasks : Mode::Contacts);
    QCOMPARE(tasks ? env->common->Window.TaskCategory : env->common->Window.ContactCategory, QStringLiteral("Work"));
    QVERIFY(Selector(tasks)->isVisible());
}

void TestForCategories::emptyAnswerChangesNothing() {
    AddCategory(true, QStringLiteral("Home"));
    env->prompts.AnswerNextInput(QString());     // OK on an empty box
    env->prompts.AnswerNextInput(std::nullopt);  // Cancel
    // For Rename; the first two answers go to New on the tasks tab and New on the contacts tab.
    env->prompts.AnswerNextInput(std::nullopt);
    QStringList listed;
    OpenCategories([&](ForCategories& dialog) {
        dialog.ComTasksNew->click();
        dialog.ComContactsNew->click();
        Click(*dialog.LisTasks, QStringLiteral("Home"));
        dialog.ComTasksRename->click();
        listed = Items(*dialog.LisTasks) + Items(*dialog.LisContacts);
    });
    // Both lists joined: "Home" from the tasks and nothing from the contacts.
    QCOMPARE(listed, QStringList{QStringLiteral("Home")});
    QCOMPARE(Rows(QStringLiteral("select name from task_cat order by name"), u"name"), (QStringList{"Home", "Tasks"}));
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
}

// ---- Rename

void TestForCategories::renameCategory_data() {
    QTest::addColumn<bool>("tasks");
    QTest::newRow("task category") << true;
    QTest::newRow("contact category") << false;
}

// Its own name and another's, in any letter case, are refused; the new name takes its place in
// the list, selected, and the main window shows it with the entries it had.
void TestForCategories::renameCategory() {
    QFETCH(bool, tasks);
    AddCategory(tasks, QStringLiteral("Home"));
    AddCategory(tasks, QStringLiteral("Work"));
    const int entry =
        tasks ? AddTask(QStringLiteral("Home")) : AddContact(QStringLiteral("Ash"), QStringLiteral("Home"));
    // Puts the main window on the very category to be renamed, so its selector has to follow the
    // change of name.
    Show(tasks, QStringLiteral("Home"));
    // Three answers for one click on Rename: the current name, then another category's name in
    // capitals, then a free one.
    env->prompts.AnswerNextInput(QStringLiteral("Home"));
    env->prompts.AnswerNextInput(QStringLiteral("WORK"));
    env->prompts.AnswerNextInput(QStringLiteral("Yard"));
    bool enabledOnClick = false;
    QStringList listed;
    QString selected;
    OpenCategories([&](ForCategories& dialog) {
        const TabUi tab = TabOf(dialog, tasks);
        Click(*tab.list, QStringLiteral("Home"));
        enabledOnClick = tab.rename->isEnabled() && tab.remove->isEnabled();
        tab.rename->click();
        listed = Items(*tab.list);
        // value(0) gives null for an empty selection where first() would not be allowed; the
        // comparison then fails on an empty string.
        selected = tab.list->selectedItems().value(0) ? tab.list->selectedItems().value(0)->text() : QString();
    });
    QVERIFY(enabledOnClick);
    QCOMPARE(env->prompts.TakeTexts(), (QStringList{"That category already exists.", "That category already exists."}));
    QCOMPARE(env->prompts.Asked.last().prompt, tasks ? QStringLiteral("Change task category name to:")
                                                     : QStringLiteral("Change contact category name to:"));
    QCOMPARE(env->prompts.Asked.last().title,
             tasks ? QStringLiteral("Rename Task Category") : QStringLiteral("Rename Contact Category"));
    // The list is sorted again and not just relabelled: "Home" stood before "Work", "Yard" stands
    // after it.
    QCOMPARE(listed, (QStringList{"Work", "Yard"}));
    QCOMPARE(selected, QStringLiteral("Yard"));
    QCOMPARE(Selector(tasks)->currentText(), QStringLiteral("Yard"));
    QCOMPARE(Selector(tasks)->findText(QStringLiteral("Home")), -1);
    const QString entries = tasks ? QStringLiteral("tasks") : QStringLiteral("contacts");
    const QString filed = QStringLiteral("select code from %1 where cat_code = %2");
    // Looks the entry up by the code that now belongs to "Yard", so it proves that the entry is
    // still filed under the renamed category.
    QCOMPARE(Rows(filed.arg(entries).arg(Code(tasks, QStringLiteral("Yard"))), u"code"),
             QStringList{QString::number(entry)});
    if (!tasks) QCOMPARE(Listed(), QStringList{QStringLiteral("Ash")});
}

// ---- Delete of an empty category

void TestForCategories::deleteEmptyCategory_data() {
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("shown");  // in the main window; empty: the main window stays in Diary
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QStringList>("selectorAfter");
    const QStringList two{"Home", "Work"};
    // Deleting the category on display sends the main window back to the built-in one.
    QTest::newRow("the one shown") << true << two << "Home"
                                   << "Home"
                                   << "Tasks" << QStringList{"[All categories]", "Work", "Tasks"};
    QTest::newRow("another one") << true << two << "Home"
                                 << "Work"
                                 << "Home" << QStringList{"[All categories]", "Home", "Tasks"};
    QTest::newRow("one of two under all") << true << two << "[All categories]"
                                          << "Work"
                                          << "[All categories]" << QStringList{"[All categories]", "Home", "Tasks"};
    // With the last user category gone only the built-in one is left. The selector then drops
    // "[All categories]", and the display that stood on it has to fall back to "Tasks".
    QTest::newRow("the last under all") << true << QStringList{"Home"} << "[All categories]"
                                        << "Home"
                                        << "Tasks" << QStringList{"Tasks"};
    // Here the main window leaves the diary for Tasks mode, although the deleted category was
    // never on display.
    QTest::newRow("from the diary") << true << two << ""
                                    << "Work"
                                    << "Tasks" << QStringList{"[All categories]", "Home", "Tasks"};
    QTest::newRow("contacts: the last under all") << false << QStringList{"Friends"} << "[All categories]"
                                                  << "Friends"
                                                  << "Contacts" << QStringList{"Contacts"};
    QTest::newRow("contacts: another one") << false << two << "Work"
                                           << "Home"
                                           << "Work" << QStringList{"[All categories]", "Work", "Contacts"};
}

void TestForCategories::deleteEmptyCategory() {
    QFETCH(bool, tasks);
    QFETCH(QStringList, categories);
    QFETCH(QString, shown);
    QFETCH(QString, deleted);
    QFETCH(QString, shownAfter);
    QFETCH(QStringList, selectorAfter);
    for (const QString& name : categories) AddCategory(tasks, name);
    // Show() would change the mode, so the row that starts in the diary only refills the selector.
    // That row is a tasks row, hence the task selector alone.
    if (!shown.isEmpty())
        Show(tasks, shown);
    else
        Views::FillTaskCategories(*env->common);
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    QStringList listed;
    QList<bool> enabled;
    OpenCategories([&](ForCategories& dialog) {
        const TabUi tab = TabOf(dialog, tasks);
        Click(*tab.list, deleted);
        tab.remove->click();
        listed = Items(*tab.list);
        enabled = {tab.rename->isEnabled(), tab.remove->isEnabled()};
    });
    // Exactly one box: a category without entries needs just a confirmation, and no handler for
    // the question about its entries is registered.
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].buttons, Prompts::Buttons::OkCancel);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::None);
    QCOMPARE(env->prompts.Shown[0].title, QStringLiteral("Quorvin"));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("Delete selected category?")});
    // The rows name their categories in sorted order, so removing one from this list gives the
    // expected order directly.
    QStringList left = categories;
    left.removeAll(deleted);
    QCOMPARE(listed, left);
    // Nothing is selected after the deletion, so Rename and Delete are disabled again.
    QCOMPARE(enabled, (QList<bool>{false, false}));
    QCOMPARE(Code(tasks, deleted), 0);
    QCOMPARE(Items(*Selector(tasks)), selectorAfter);
    QCOMPARE(Selector(tasks)->currentText(), shownAfter);
    QCOMPARE(env->common->Window.CurrentMode, tasks ? Mode::Tasks : Mode::Contacts);
    QCOMPARE(main->CmbMode->currentText(), env->common->Window.CurrentMode);
}

void TestForCategories::cancelledConfirmationKeepsCategory() {
    AddCategory(false, QStringLiteral("Friends"));
    env->prompts.AnswerNextBox(Prompts::Answer::Cancel);
    QStringList listed;
    OpenCategories([&](ForCategories& dialog) {
        const TabUi tab = TabOf(dialog, false);
        Click(*tab.list, QStringLiteral("Friends"));
        tab.remove->click();
        listed = Items(*tab.list);
    });
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("Delete selected category?")});
    QCOMPARE(listed, QStringList{QStringLiteral("Friends")});
    QVERIFY(Code(false, QStringLiteral("Friends")) != 0);
    // A cancelled deletion must not switch the main window either, whereas a completed one does.
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
}

// ---- Delete of a category with entries

void TestForCategories::questionOffersDestinations_data() {
    QTest::addColumn<bool>("tasks");
    QTest::newRow("task category") << true;
    QTest::newRow("contact category") << false;
}

// The question opens on Move, with the built-in category chosen first and the deleted one
// nowhere in the list; Cancel changes nothing and the lists come back with nothing selected.
void TestForCategories::questionOffersDestinations() {
    QFETCH(bool, tasks);
    // Added out of order and in mixed case, so the order of the lists must come from sorting and
    // not from insertion.
    for (const char* name : {"Zed", "Old", "alpha"}) AddCategory(tasks, QLatin1String(name));
    // A single entry is enough for the dialog to put the question instead of the plain
    // confirmation.
    tasks ? AddTask(QStringLiteral("Old")) : AddContact(QStringLiteral("Ash"), QStringLiteral("Old"));
    QString caption, focus, chosen;
    QStringList offered, listed;
    QPoint place, expected;
    QList<bool> states;  // OptMove, list enabled; after Delete: list enabled; after Move: list enabled
    QList<bool> buttons;
    OpenCategories(
        [&](ForCategories& dialog) {
            const TabUi tab = TabOf(dialog, tasks);
            Click(*tab.list, QStringLiteral("Old"));
            // Worked out before the click, while the dialog is in front. The question opens 770
            // twips to the right in both cases, but 1000 down for tasks and 660 for contacts.
            expected = Offset(dialog, 770, tasks ? 1000 : 660);
            tab.remove->click();
            listed = Items(*tab.list);
            buttons = {tab.rename->isEnabled(), tab.remove->isEnabled(), !tab.list->selectedItems().isEmpty()};
        },
        [&](ForCategoryDelete& question) {
            caption = question.windowTitle();
            // QApplication reports a focus widget only for an active window, so the question must
            // be active before its first focus can be read.
            question.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&question));
            focus = Focused();
            offered = Items(*question.CmbCategories);
            chosen = question.CmbCategories->currentText();
            place = question.pos();
            states << question.OptMove->isChecked() << question.CmbCategories->isEnabled();
            // The list of destinations makes sense only for a move: choosing Delete disables it
            // and choosing Move enables it again, which gives the last two values of true, true,
            // false, true.
            question.OptDelete->click();
            states << question.CmbCategories->isEnabled();
            question.OptMove->click();
            states << question.CmbCategories->isEnabled();
            question.ComCancel->click();
        });
    QCOMPARE(caption, tasks ? QStringLiteral("Delete Task Category") : QStringLiteral("Delete Contact Category"));
    QCOMPARE(focus, QStringLiteral("ComCancel"));
    const QString builtIn = tasks ? QStringLiteral("Tasks") : QStringLiteral("Contacts");
    QCOMPARE(offered, (QStringList{builtIn, "alpha", "Zed"}));
    QCOMPARE(chosen, builtIn);
    QCOMPARE(place, expected);
    QCOMPARE(states, (QList<bool>{true, true, false, true}));
    QCOMPARE(listed, (QStringList{"alpha", "Old", "Zed"}));
    QCOMPARE(buttons, (QList<bool>{false, false, false}));
    QVERIFY(Code(tasks, QStringLiteral("Old")) != 0);
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
}

void TestForCategories::contactsMovedOrDeleted_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("moved to another category") << true;
    QTest::newRow("deleted with it") << false;
}

// Through the address book: the main window on the deleted category goes back to the built-in
// one; moved contacts are listed under their new category, deleted ones nowhere, their notes gone.
void TestForCategories::contactsMovedOrDeleted() {
    QFETCH(bool, move);
    AddCategory(false, QStringLiteral("Friends"));
    AddCategory(false, QStringLiteral("Work"));
    const int adams = AddContact(QStringLiteral("Adams"), QStringLiteral("Friends"), true);
    AddContact(QStringLiteral("Avery"), QStringLiteral("Friends"));
    AddContact(QStringLiteral("Ames"), QStringLiteral("Work"));
    // In the built-in category and with a note of its own: neither the contact nor its file may be
    // touched when "Friends" is deleted.
    const int abbot = AddContact(QStringLiteral("Abbot"), QStringLiteral("Contacts"), true);
    Show(false, QStringLiteral("Friends"));
    QCOMPARE(Listed(), (QStringList{"Adams +", "Avery"}));

    QStringList listed;
    OpenCategories(
        [&](ForCategories& dialog) {
            const TabUi tab = TabOf(dialog, false);
            Click(*tab.list, QStringLiteral("Friends"));
            tab.remove->click();
            listed = Items(*tab.list);
        },
        [&](ForCategoryDelete& question) {
            // Work has to be picked, because the question starts with the built-in category. Move
            // itself is already chosen.
            if (move)
                question.CmbCategories->setCurrentIndex(question.CmbCategories->findText(QStringLiteral("Work")));
            else
                question.OptDelete->click();
            question.ComOkay->click();
        });
    QCOMPARE(listed, QStringList{QStringLiteral("Work")});
    QCOMPARE(Items(*main->CmbContacts), (QStringList{"[All categories]", "Work", "Contacts"}));
    QCOMPARE(main->CmbContacts->currentText(), QStringLiteral("Contacts"));
    // Only Abbot, in both rows: Adams and Avery are now either under Work or gone, and none of
    // them may end up in the built-in category.
    QCOMPARE(Listed(), QStringList{QStringLiteral("Abbot +")});

    main->ChooseItem(main->CmbContacts, main->CmbContacts->findText(QStringLiteral("Work")));
    // Moved contacts are sorted in among those already there, so Ames stands between Adams and
    // Avery. Adams keeps the plus sign of the note.
    QCOMPARE(Listed(), move ? (QStringList{"Adams +", "Ames", "Avery"}) : QStringList{QStringLiteral("Ames")});
    // The note file must exist exactly when the contact was moved, so its existence is compared
    // with the flag itself.
    QCOMPARE(QFile::exists(env->common->DataDir + QStringLiteral("co%1.ip").arg(adams)), move);
    QVERIFY(QFile::exists(env->common->DataDir + QStringLiteral("co%1.ip").arg(abbot)));
}

void TestForCategories::tasksMovedOrDeleted_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("mode");  // of the main window before
    QTest::newRow("moved, from the diary") << true << Mode::Diary;
    QTest::newRow("deleted, in Tasks mode") << false << Mode::Tasks;
}

// The tasks side through the database, the task selector and the to-do list.
void TestForCategories::tasksMovedOrDeleted() {
    QFETCH(bool, move);
    QFETCH(QString, mode);
    AddCategory(true, QStringLiteral("Home"));
    AddCategory(true, QStringLiteral("Work"));
    const int chore = AddTask(QStringLiteral("Home"));
    const int report = AddTask(QStringLiteral("Work"));
    // Only the Tasks row changes the mode; the other one refills the selector and leaves the main
    // window in the diary.
    if (mode == Mode::Tasks)
        Show(true, QStringLiteral("[All categories]"));
    else
        Views::FillTaskCategories(*env->common);

    OpenCategories(
        [&](ForCategories& dialog) {
            Click(*dialog.LisTasks, QStringLiteral("Home"));
            dialog.ComTasksDelete->click();
        },
        [&](ForCategoryDelete& question) {
            // For a move OK is enough, since the question opens on Move with the built-in category
            // chosen. The task from Home therefore ends up under "Tasks".
            if (!move) question.OptDelete->click();
            question.ComOkay->click();
        });
    const QString row = QStringLiteral("%1:%2");
    // Joins code and category name into one column, because Rows() reads a single field. A task
    // with code 7 moved to the built-in category reads "7:Tasks".
    const QString filed = QStringLiteral(
        "select t.code || ':' || c.name as name from tasks t join task_cat c on c.code = t.cat_code order by t.code");
    QCOMPARE(Rows(filed, u"name"), move ? (QStringList{row.arg(chore).arg("Tasks"), row.arg(report).arg("Work")})
                                        : QStringList{row.arg(report).arg("Work")});
    QCOMPARE(Items(*main->CmbTasks), (QStringList{"[All categories]", "Work", "Tasks"}));
    // All categories can stay on display because "Work" still exists. Coming from the diary, the
    // window lands on the built-in category.
    QCOMPARE(main->CmbTasks->currentText(),
             mode == Mode::Tasks ? QStringLiteral("[All categories]") : QStringLiteral("Tasks"));
    QCOMPARE(env->common->Window.CurrentMode, Mode::Tasks);
    // Moved: the built-in category's list holds the task; deleted: all categories hold one fewer.
    QCOMPARE(Listed(1), QStringList{move ? QStringLiteral("task of Home") : QStringLiteral("task of Work")});
}

// The database refuses the deletion: the warning says why, nothing has changed, and the
// question stays open for another choice or Cancel.
void TestForCategories::failedDeletionKeepsQuestionOpen() {
    AddCategory(false, QStringLiteral("Friends"));
    // With a note, so that the test also sees whether the file outlives a deletion that fails.
    const int adams = AddContact(QStringLiteral("Adams"), QStringLiteral("Friends"), true);
    // The trigger blocks the removal of the category row alone. In SQLite raise(abort) undoes only
    // the statement that hit it, so changes made by earlier statements would stay unless they are
    // rolled back; that is why the contact is checked below as well.
    env->common->Db->Execute(
        QStringLiteral("create trigger keep_categories before delete on contact_cat "
                       "begin select raise(abort, 'categories are kept'); end"));
    bool openAfterOk = false;
    OpenCategories(
        [&](ForCategories& dialog) {
            Click(*dialog.LisContacts, QStringLiteral("Friends"));
            dialog.ComContactsDelete->click();
        },
        [&](ForCategoryDelete& question) {
            question.OptDelete->click();
            question.ComOkay->click();
            // Read between OK and Cancel, the only moment that shows whether the failure left the
            // question open.
            openAfterOk = question.isVisible();
            question.ComCancel->click();
        });
    QVERIFY(openAfterOk);
    const QStringList shown = env->prompts.TakeTexts();
    QCOMPARE(shown.size(), 1);
    // Checks only that the database's own message is part of the warning, so the wording around it
    // can change without breaking the test.
    QVERIFY2(shown[0].contains(QStringLiteral("categories are kept")), qPrintable(shown[0]));
    QCOMPARE(Rows(QStringLiteral("select code from contacts"), u"code"), QStringList{QString::number(adams)});
    QVERIFY(QFile::exists(env->common->DataDir + QStringLiteral("co%1.ip").arg(adams)));
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
}

// The class has Q_OBJECT in a source file and not in a header, so the moc output must be included
// after it for its meta-object code to be compiled.
QUORVIN_TEST_MAIN(TestForCategories)
#include "tst_forcategories.moc"
