/*
 * Drives the Find window from the keyboard and checks the list, the count label and the selection
 * made in the main window. Entries are written straight to the database of a newly made data set,
 * so the search has to pick them up without any form having saved them. Each test gets its own
 * environment and main window from init(), and OpenFind() has to come before Type(). The note
 * tests ask Find::Search directly to see that the index follows saving, moving and deleting, and
 * the last two tests take index tables away and open the data set again.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/find/Find.h"
#include "common/notes/Notes.h"
#include "common/views/Views.h"
#include "forms/dialogs/ForFind.h"
#include "forms/editors/ForDiaryEdit.h"
#include "forms/editors/ForInfoPlus.h"
#include "forms/main/ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<QString, QVariant>>;

// Adds one record and returns its code, which tests use later to name the entry in the grid, in
// search results and in SQL.
int Add(Database& db, const QString& table, const Fields& fields) {
    Recordset rs = db.OpenRecordset(table, RecordsetType::Dynaset);
    rs.AddNew();
    for (const auto& [name, value] : fields) rs.SetField(name, value);
    // Read between AddNew and Update, while the new record is still the current one; this relies
    // on the code being given out by AddNew already.
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

// Only text and date vary. Each appointment is at 14:30 with its alarm off, so two on the same day
// can be told apart only by text or code.
int AddAppointment(Database& db, const QString& text, QDate date) {
    return Add(db, QStringLiteral("appointments"),
               {{QStringLiteral("date"), date},
                {QStringLiteral("time"), QTime(14, 30)},
                {QStringLiteral("alarmed"), false},
                {QStringLiteral("alarm"), QStringLiteral("04/Mar/2026 02:20 pm")},
                {QStringLiteral("text"), text}});
}

}  // namespace

// The Find window: typing lists the entries holding the words, and choosing one shows it
// selected in its view.
class TestForFind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void ctrlFOpensItBesideTheWindow();
    void listsKindDateAndTextAsTyped();
    void keysMoveChooseAndClose();
    void chosenEntrySelectedInItsView_data();
    void chosenEntrySelectedInItsView();
    void entryDeletedMeanwhile();
    void noteFoundOnceSavedAndGoneWithIt();
    void movedDiaryEntryKeepsItsNoteWords();
    void olderDataSetIndexedWhenOpened();
    void failedIndexingStillOpens();

private:
    ForFind& OpenFind();
    void Type(const QString& text);

    // main is built on env's common, so env has to outlive it. Members are destroyed in reverse
    // order, so this order of declaration keeps that true even when cleanup() has not reset them.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

// A failure here makes Qt Test skip the test function, so the tests can count on an open data set.
void TestForFind::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

// Check runs while the main window still exists; then main goes before env, because it was built
// on env's common.
void TestForFind::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Goes through the menu action, as a user would, and looks the window up among main's children.
// The reference is good until cleanup() resets main.
ForFind& TestForFind::OpenFind() {
    main->MenEditFind->trigger();
    auto* find = main->findChild<ForFind*>();
    // QVERIFY cannot be used here: it returns without a value on failure, and this function has to
    // return a reference. qFatal ends the whole run instead.
    if (!find) qFatal("Edit > Find... made no Find window");
    return *find;
}

// Replaces whatever the box holds. Each character travels as the text of a key event with no real
// key code, so "É" reaches the line edit whole. The window must already exist, so OpenFind comes
// first.
void TestForFind::Type(const QString& text) {
    ForFind& find = *main->findChild<ForFind*>();
    find.TexFind->clear();
    for (const QChar c : text)  // one key at a time, as typed; keyClicks cannot send accents
        QTest::sendKeyEvent(QTest::KeyAction::Click, find.TexFind, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void TestForFind::ctrlFOpensItBesideTheWindow() {
    QCOMPARE(main->MenEditFind->text(), QStringLiteral("&Find..."));
    QCOMPARE(main->MenEditFind->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QVERIFY(main->MenEdit->actions().contains(main->MenEditFind));
    ForFind& find = OpenFind();
    QVERIFY(find.isVisible());
    // Find must not block the main window, since a chosen entry is shown there while Find stays
    // open.
    QVERIFY(!find.isModal());
    QVERIFY(main->isEnabled());
    // Opened again: the same window, not a second one.
    OpenFind();
    // findChildren also counts hidden windows, so a second one would be noticed even if it were
    // not on screen.
    QCOMPARE(main->findChildren<ForFind*>().size(), 1);
    // A count longer than the window is wide, as a translation's may be: drawn smaller, the
    // window's width kept, nothing cut.
    const int width = find.width();
    // The sentence has 26 characters and gets 20 spaces after it; eight times 46 makes a text of
    // 368 characters.
    find.LabFound->setText(QString(20, u' ').prepend(QStringLiteral("Die neuesten 500 Einträge.")).repeated(8));
    // Lets pending layout work run first. Without it the width could be compared before the longer
    // text had any chance to change it.
    QApplication::processEvents();
    QCOMPARE(find.width(), width);
    auto* count = qobject_cast<FitLabel*>(find.LabFound);
    QVERIFY(count);
    QVERIFY(count->Shrinks());
}

void TestForFind::listsKindDateAndTextAsTyped() {
    Database& db = *env->common->Db;
    AddAppointment(db, QStringLiteral("Dentist, Dr Émile Roux"), QDate(2026, 3, 4));
    Add(db, QStringLiteral("anniversaries"),
        {{QStringLiteral("date"), QDate(1996, 7, 9)},
         {QStringLiteral("first_year"), 0},
         {QStringLiteral("text"), QStringLiteral("Émile's birthday")}});
    ForFind& find = OpenFind();
    // Three capitals, accent included, find "Émile" in both entries: case is ignored and the
    // beginning of a word is enough.
    Type(QStringLiteral("ÉMI"));
    QCOMPARE(find.LisFound->count(), 2);
    QCOMPARE(find.LisFound->item(0)->text(), QStringLiteral("Appointment  04/Mar/2026  Dentist, Dr Émile Roux"));
    // An anniversary is listed with day and month only, though the stored date has the year 1996.
    QCOMPARE(find.LisFound->item(1)->text(), QStringLiteral("Anniversary  09/Jul  Émile's birthday"));
    // The first row is current as soon as the list fills, so Return can choose it without an arrow
    // key.
    QCOMPARE(find.LisFound->currentRow(), 0);
    QCOMPARE(find.LabFound->text(), QStringLiteral("2 entries."));
    // Accents may be left out, and every word typed must match: both entries hold "Émile" but only
    // the appointment has a word starting with "dent".
    Type(QStringLiteral("emile dent"));
    QCOMPARE(find.LisFound->count(), 1);
    // A quote, OR and a star could be operators in a full-text query. Here they must give the
    // ordinary empty result, not an error or a list of everything.
    Type(QStringLiteral("\" OR *"));
    QCOMPARE(find.LisFound->count(), 0);
    QCOMPARE(find.LabFound->text(), QStringLiteral("No entry holds these words."));
}

void TestForFind::keysMoveChooseAndClose() {
    Database& db = *env->common->Db;
    for (int day = 1; day <= 3; ++day) AddAppointment(db, QStringLiteral("Walk %1").arg(day), QDate(2026, 12, day));
    ForFind& find = OpenFind();
    Type(QStringLiteral("walk"));
    QCOMPARE(find.LisFound->count(), 3);
    // The arrow keys are sent to the text box, which passes them on to the list, so the user never
    // has to leave the box. From row 0 the three presses give rows 1, 2 and 2.
    QTest::keyClick(find.TexFind, Qt::Key_Down);
    QTest::keyClick(find.TexFind, Qt::Key_Down);
    QTest::keyClick(find.TexFind, Qt::Key_Down);  // stays on the last
    QCOMPARE(find.LisFound->currentRow(), 2);
    QTest::keyClick(find.TexFind, Qt::Key_Up);
    QCOMPARE(find.LisFound->currentRow(), 1);
    QTest::keyClick(find.TexFind, Qt::Key_Return);
    // Row 1 is the walk on 2 December whether the list runs forwards or backwards in date, so this
    // does not depend on the sort order.
    QCOMPARE(env->common->Window.CurrentDate, QDate(2026, 12, 2));
    // Choosing leaves the window open for another choice; Escape is what hides it.
    QVERIFY(find.isVisible());
    QTest::keyClick(find.TexFind, Qt::Key_Escape);
    QVERIFY(!find.isVisible());
}

// Most rows start in a view other than the entry's own, so choosing must switch modes. The two
// "from another" rows start in the right view but on the wrong category or letter, so there the
// mode alone is not enough.
void TestForFind::chosenEntrySelectedInItsView_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("startMode");
    QTest::newRow("appointment") << "appointment"
                                 << "Tasks";
    QTest::newRow("day-note") << "day-note"
                              << "Contacts";
    QTest::newRow("anniversary") << "anniversary"
                                 << "Diary";
    QTest::newRow("task") << "task"
                          << "Diary";
    QTest::newRow("task from another category") << "task"
                                                << "Tasks";
    QTest::newRow("contact") << "contact"
                             << "Diary";
    QTest::newRow("contact from another letter") << "contact"
                                                 << "Contacts";
}

// Adds a neighbour and one entry to be found, moves the main window somewhere else, then chooses
// the entry in Find. The view, the selected row and the date, category or letter must all have
// followed.
void TestForFind::chosenEntrySelectedInItsView() {
    QFETCH(QString, kind);
    QFETCH(QString, startMode);
    ModCommon& common = *env->common;
    Database& db = *common.Db;
    const int garden = Add(db, QStringLiteral("task_cat"), {{QStringLiteral("name"), QStringLiteral("Garden")}});
    Add(db, QStringLiteral("task_cat"), {{QStringLiteral("name"), QStringLiteral("House")}});
    const int friends = Add(db, QStringLiteral("contact_cat"), {{QStringLiteral("name"), QStringLiteral("Friends")}});
    // The categories were written straight to the database, so the lists are filled again;
    // otherwise findText would not find "House" below.
    Views::FillTaskCategories(common);
    Views::FillContactCategories(common);
    // Neighbours, so that the row chosen is not simply the first.
    AddAppointment(db, QStringLiteral("Early call"), QDate(2027, 1, 15));
    Add(db, QStringLiteral("day_notes"),
        {{QStringLiteral("date"), QDate(2027, 1, 15)}, {QStringLiteral("text"), QStringLiteral("Bins")}});
    Add(db, QStringLiteral("tasks"),
        {{QStringLiteral("cat_code"), garden},
         {QStringLiteral("priority"), 1},
         {QStringLiteral("completed"), false},
         {QStringLiteral("text"), QStringLiteral("Mow")}});
    Add(db, QStringLiteral("contacts"),
        {{QStringLiteral("cat_code"), friends},
         {QStringLiteral("surname"), QStringLiteral("Marr")},
         {QStringLiteral("file_under"), QStringLiteral("M")}});

    QString mode;
    int code = 0;
    if (kind == QLatin1String("appointment")) {
        mode = Mode::Diary;
        code = AddAppointment(db, QStringLiteral("Zebra crossing survey"), QDate(2027, 1, 15));
    } else if (kind == QLatin1String("day-note")) {
        mode = Mode::Diary;
        code =
            Add(db, QStringLiteral("day_notes"),
                {{QStringLiteral("date"), QDate(2027, 1, 15)}, {QStringLiteral("text"), QStringLiteral("Zebra day")}});
    } else if (kind == QLatin1String("anniversary")) {
        mode = Mode::Anniversaries;
        Add(db, QStringLiteral("anniversaries"),
            {{QStringLiteral("date"), QDate(1996, 12, 23)},
             {QStringLiteral("first_year"), 0},
             {QStringLiteral("text"), QStringLiteral("Other day")}});
        // The other anniversary is a week earlier in the same month, so the right month alone does
        // not give the right row.
        code = Add(db, QStringLiteral("anniversaries"),
                   {{QStringLiteral("date"), QDate(1996, 12, 30)},
                    {QStringLiteral("first_year"), 1990},
                    {QStringLiteral("text"), QStringLiteral("Zebra wedding")}});
    } else if (kind == QLatin1String("task")) {
        mode = Mode::Tasks;
        code = Add(db, QStringLiteral("tasks"),
                   {{QStringLiteral("cat_code"), garden},
                    {QStringLiteral("priority"), 2},
                    {QStringLiteral("completed"), false},
                    {QStringLiteral("text"), QStringLiteral("Zebra grass")}});
    } else {
        mode = Mode::Contacts;
        code = Add(db, QStringLiteral("contacts"),
                   {{QStringLiteral("cat_code"), friends},
                    {QStringLiteral("surname"), QStringLiteral("Zebedee")},
                    {QStringLiteral("file_under"), QStringLiteral("Z")},
                    {QStringLiteral("mobile_tel"), QStringLiteral("07700 900 461")}});
    }
    // Puts the window where the entry is not showing: another mode, the House category for tasks,
    // or the next letter for contacts.
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(startMode));
    if (startMode == QLatin1String("Tasks"))
        main->ChooseItem(main->CmbTasks, main->CmbTasks->findText(QStringLiteral("House")));
    if (startMode == QLatin1String("Contacts")) main->ComNextLetter->click();

    ForFind& find = OpenFind();
    // The contact is sought by part of its telephone number. "900461" has to match "07700 900 461"
    // although the number is stored with spaces and the digits typed are not its beginning.
    Type(kind == QLatin1String("contact") ? QStringLiteral("900461") : QStringLiteral("zebra"));
    QCOMPARE(find.LisFound->count(), 1);
    QTest::keyClick(find.TexFind, Qt::Key_Return);

    QCOMPARE(common.Window.CurrentMode, mode);
    QCOMPARE(main->CmbMode->currentText(), mode);
    QVERIFY(common.Window.SelectedRow >= 0);
    // Column 2 of the grid holds the entry's code, so this tells the chosen entry from its
    // neighbour whatever the row order.
    QCOMPARE(main->FGrPaper->TextMatrix(common.Window.SelectedRow, 2), QString::number(code));
    // Being selected must also enable the commands that work on a selected entry, as a click in
    // the grid would.
    QVERIFY(main->ComEdit->isEnabled());
    QVERIFY(main->MenEditCopy->isEnabled());
    if (kind == QLatin1String("appointment") || kind == QLatin1String("day-note"))
        QCOMPARE(common.Window.CurrentDate, QDate(2027, 1, 15));
    // The day and month come from the entry, but the view goes to 2026, not to the stored 1996 or
    // the first year 1990.
    if (kind == QLatin1String("anniversary")) QCOMPARE(common.Window.CurrentDate, QDate(2026, 12, 30));
    if (kind == QLatin1String("task")) QCOMPARE(main->CmbTasks->currentText(), QStringLiteral("Garden"));
    if (kind == QLatin1String("contact")) {
        QCOMPARE(main->LabLetter->text(), QStringLiteral("Z"));
        QCOMPARE(main->CmbContacts->currentText(), QStringLiteral("Friends"));
        QVERIFY(main->MenEditCopyemail->isEnabled());
    }
}

// The list still shows the appointment when its record is deleted, so Return acts on a stale row.
// The choice must end in a message and an empty list, with nothing selected.
void TestForFind::entryDeletedMeanwhile() {
    Database& db = *env->common->Db;
    const int code = AddAppointment(db, QStringLiteral("Piano tuner"), QDate(2026, 12, 28));
    ForFind& find = OpenFind();
    Type(QStringLiteral("piano"));
    QCOMPARE(find.LisFound->count(), 1);
    db.Execute(QStringLiteral("delete from appointments where code = ?"), {code});
    QTest::keyClick(find.TexFind, Qt::Key_Return);
    QCOMPARE(find.LisFound->count(), 0);
    QCOMPARE(find.LabFound->text(), QStringLiteral("That entry is no longer there."));
    // The cast is there because QCOMPARE wants both sides to have the same type.
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
}

void TestForFind::noteFoundOnceSavedAndGoneWithIt() {
    ModCommon& common = *env->common;
    const QDate today(2026, 12, 22);
    const int code = Entries::Appointment(*common.Db, today, QTime(9, 30), QStringLiteral("Accountant"), false);
    Views::ShowDate(common, today);
    // Saves a note the way a user does. The handler is set before the click, because the click
    // opens a modal window and does not return until that window closes.
    auto saveNote = [&](const QString& text) {
        main->FGrPaper->ClickCell(0, 0);
        env->prompts.OnNextModal<ForInfoPlus>([text](ForInfoPlus& form) {
            form.TexText->setPlainText(text);
            form.ComOkay->click();
        });
        main->ComInfoPlus->click();
    };
    auto found = [&](const QString& words) { return Find::Search(common, words).size(); };
    saveNote(QStringLiteral("Bring the VAT receipts\nand the bank statements"));
    // The two words stand on different lines of the note, and together they still find the one
    // entry.
    QCOMPARE(found(QStringLiteral("receipts bank")), size_t(1));
    QCOMPARE(Find::Search(common, QStringLiteral("receipts")).front().code, code);
    // Saving again must replace the indexed words, not add to them: "receipts" goes and "invoices"
    // comes.
    saveNote(QStringLiteral("Only the invoices"));
    QCOMPARE(found(QStringLiteral("receipts")), size_t(0));
    QCOMPARE(found(QStringLiteral("invoices")), size_t(1));
    // Info Plus's Delete takes the note out of the index.
    main->FGrPaper->ClickCell(0, 0);
    // Delete asks for confirmation, so the answer is arranged before the form opens.
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    env->prompts.OnNextModal<ForInfoPlus>([](ForInfoPlus& form) { form.ComDelete->click(); });
    main->ComInfoPlus->click();
    env->prompts.TakeTexts();
    QCOMPARE(found(QStringLiteral("invoices")), size_t(0));
    // Only the note's words have gone; the appointment is still found by its own text.
    QCOMPARE(found(QStringLiteral("accountant")), size_t(1));
    // and so does the deletion of its entry
    saveNote(QStringLiteral("Ledger"));
    QCOMPARE(found(QStringLiteral("ledger")), size_t(1));
    // Deleted by SQL, with no form involved, so the database itself has to remove the note's words
    // from the index.
    common.Db->Execute(QStringLiteral("delete from appointments where code = ?"), {code});
    QCOMPARE(found(QStringLiteral("ledger")), size_t(0));
}

// Giving a day-note a time moves it to another table with another code. The note's words must then
// lead to the appointment, and exactly once, with nothing left under the old kind.
void TestForFind::movedDiaryEntryKeepsItsNoteWords() {
    ModCommon& common = *env->common;
    const QDate today(2026, 12, 22);
    const int code = Entries::DayNote(*common.Db, today, QStringLiteral("Rehearsal"), true);
    const QString note = QStringLiteral("Bring the violin");
    Notes::WriteNote(Notes::NoteFileName(common.DataDir, u"day_notes", code), note);
    SearchIndex::SetNote(*common.Db, SearchIndex::Kind::DayNote, code, note);  // as Info Plus left it
    Views::ShowDate(common, today);
    main->FGrPaper->ClickCell(0, 1);
    env->prompts.OnNextModal<ForDiaryEdit>([](ForDiaryEdit& f) {
        f.CheTime->click();  // a time makes the day-note an appointment, under a new code
        f.TexTime->setText(QStringLiteral("17:45"));
        f.ComOkay->click();
    });
    main->ComEdit->click();
    const auto found = Find::Search(common, QStringLiteral("violin"));
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found.front().kind, SearchIndex::Kind::Appointment);
    // The hit was made by a word in the note, but the text shown is the entry's own.
    QCOMPARE(found.front().text, QStringLiteral("Rehearsal"));
}

// Makes a data set without a search index by removing its triggers and tables, adds entries to it,
// and expects opening it to build the index from what is there.
void TestForFind::olderDataSetIndexedWhenOpened() {
    const QString folder = env->MakeDataSet(QStringLiteral("older"));
    {
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        // Five tables with three triggers each make 15. They have to go as well as the tables,
        // since a trigger writing to a dropped table would make the inserts below fail.
        for (const char* table : {"appointments", "day_notes", "anniversaries", "tasks", "contacts"})
            for (const char* what : {"insert", "update", "delete"})
                db->Execute(QStringLiteral("drop trigger search_%1_%2").arg(QLatin1String(table), QLatin1String(what)));
        db->Execute(QStringLiteral("drop table search_notes"));
        db->Execute(QStringLiteral("drop table search_gone"));
        db->Execute(QStringLiteral("drop table search_text"));
        // Three cases for the indexing: an entry with no note, one with a note file, and one
        // marked as having a note whose file does not exist.
        AddAppointment(*db, QStringLiteral("Harvest festival"), QDate(2019, 9, 29));
        const int noted = Entries::DayNote(*db, QDate(2019, 9, 30), QStringLiteral("Clear up"), true);
        Notes::WriteNote(Notes::NoteFileName(folder, u"day_notes", noted), QStringLiteral("Marrows for the show"));
        Entries::DayNote(*db, QDate(2019, 10, 1), QStringLiteral("Its note file is missing"), true);
    }
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    QVERIFY(SearchIndex::Exists(*env->common->Db));
    const auto found = Find::Search(*env->common, QStringLiteral("harvest"));
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found.front().date, QDate(2019, 9, 29));
    // This word is only in the note file, so the indexing must have read the file too.
    QCOMPARE(Find::Search(*env->common, QStringLiteral("marrows")).size(), size_t(1));
    // The word is in the entry's own text: a missing note file must not keep the entry out of the
    // index or stop the rest.
    QCOMPARE(Find::Search(*env->common, QStringLiteral("missing")).size(), size_t(1));
}

// A failed indexing may cost the user the search but not the data set. It must open, give one
// message, and leave no half-made index or trigger behind, or the appointment added at the end
// could not be saved.
void TestForFind::failedIndexingStillOpens() {
    const QString folder = env->MakeDataSet(QStringLiteral("older"));
    {
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        for (const char* table : {"appointments", "day_notes", "anniversaries", "tasks", "contacts"})
            for (const char* what : {"insert", "update", "delete"})
                db->Execute(QStringLiteral("drop trigger search_%1_%2").arg(QLatin1String(table), QLatin1String(what)));
        db->Execute(QStringLiteral("drop table search_text"));
        // search_notes and search_gone stay in the way, so making the index fails, and is undone.
    }
    QVERIFY(DataSets::OpenDataSet(*env->common, folder));
    const QStringList texts = env->prompts.TakeTexts();
    QCOMPARE(texts.size(), 1);
    // Only the start of the message is compared, as the reason for the failure follows the colon.
    QVERIFY2(texts.front().startsWith(QStringLiteral("Find cannot search this data set until it is opened again: ")),
             qPrintable(texts.front()));
    QCOMPARE(env->common->DataDir.isEmpty(), false);
    QVERIFY(!SearchIndex::Exists(*env->common->Db));
    // Find says so instead of failing on a missing table.
    ForFind& find = OpenFind();
    // One letter means one key event, and the comparison below expects exactly one message for it.
    Type(QStringLiteral("a"));
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral(
                 "This data set has no search index yet; it is made when the data set is opened again.")});
    QCOMPARE(find.LisFound->count(), 0);
    // The entries can still be saved.
    AddAppointment(*env->common->Db, QStringLiteral("Still saved"), QDate(2026, 12, 23));
}

// The test class is declared in this .cpp with Q_OBJECT, so its moc code has to be included here,
// after the class.
QUORVIN_TEST_MAIN(TestForFind)
#include "tst_forfind.moc"
