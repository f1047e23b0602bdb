/*
 * Checks two ways of deleting from the main window: the selected entry, after a question, and the
 * entries of one kind in a range of days, through a dialog. Answers and callbacks are queued
 * before the click or menu call that needs them, because that call returns after the box or dialog
 * has closed. The tests then compare places that have to agree: the table, the note file in the
 * data folder, and the sheet with its selection. Two tests make the deletion fail and expect the
 * rows to stay.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/notes/Notes.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "faults/FaultVfs.h"
#include "forms/editors/ForDelete.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

// Delete on the main window, and Edit > Delete... for a range of days.
class TestForDelete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void deleteSelected_data();
    void deleteSelected();
    void deleteCancelled();
    void deleteInContactsRebuildsItsView();
    void deleteFailureKeepsSelection();

    void rangeDialogOpens();
    void rangeDeletesChosenKind_data();
    void rangeDeletesChosenKind();
    void rangeInOtherModeLeavesSheet();
    void rangeOnAFullDiskDeletesNothing();
    void rangeDatesFromCalendar();

private:
    QString Note(const QString& table, int code) const { return Notes::NoteFileName(dataDir, table, code); }
    QStringList Column(int col) const;
    QStringList Texts(const QString& table) const;
    void Question();

    // Declared before main so that it outlives it: main is built on env->common.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    QString dataDir;
    // Also the day the main window shows after loading: rangeDialogOpens expects 22/12/2026
    // without calling ShowDate. Other tests write dates of this month out in full, so a change
    // here means changing them too.
    const QDate today{2026, 12, 22};
};

void TestForDelete::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    dataDir = env->common->DataDir;
}

void TestForDelete::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Collects one column from the top down to the first row with nothing in column 2, where the code
// of the entry stands. The blank rows below are left out, and a sheet without entries gives an
// empty list.
QStringList TestForDelete::Column(int col) const {
    QStringList texts;
    for (int row = 0; row < main->FGrPaper->Rows() && !main->FGrPaper->TextMatrix(row, 2).isEmpty(); ++row)
        texts << main->FGrPaper->TextMatrix(row, col);
    return texts;
}

// The table name is joined into the SQL because a name cannot be bound as a parameter; the callers
// pass fixed names. Sorting by code makes the result comparable with a written-out list.
QStringList TestForDelete::Texts(const QString& table) const {
    QStringList texts;
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select text from ") + table + QStringLiteral(" order by code"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) texts << rs.Text(u"text");
    return texts;
}

// The question Delete asks, as it must look.
void TestForDelete::Question() {
    // Expects the question to be the one box shown so far, so it suits a delete that raised no
    // error. deleteFailureKeepsSelection gets two boxes and checks them itself.
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].buttons, Prompts::Buttons::OkCancel);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::None);
    QCOMPARE(env->prompts.Shown[0].title, QStringLiteral("Quorvin"));
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral("Are you sure you want to delete the current entry?")});
}

// The column marked says whether the entry claims to have a note, and file whether the note file
// is really there. In the last row the file is missing, and the deletion has to succeed all the
// same.
void TestForDelete::deleteSelected_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("file");
    QTest::newRow("appointment without a note") << "appointments" << false << false;
    QTest::newRow("day-note with a note, column 0 only the mark") << "day_notes" << true << true;
    QTest::newRow("anniversary shown in the diary, with a note") << "anniversaries" << true << true;
    QTest::newRow("note file removed by hand") << "appointments" << true << false;
}

void TestForDelete::deleteSelected() {
    QFETCH(QString, table);
    QFETCH(bool, marked);
    QFETCH(bool, file);
    Database& db = *env->common->Db;
    Entries::DayNote(db, today, QStringLiteral("stays"));
    const int code = table == QLatin1String("appointments")
                         ? Entries::Appointment(db, today, QTime(9, 30), QStringLiteral("gone"), marked)
                     : table == QLatin1String("day_notes")
                         ? Entries::DayNote(db, today, QStringLiteral("gone"), marked)
                         : Entries::Anniversary(db, today, 2001, QStringLiteral("gone"), marked);
    if (file) Entries::WriteFile(Note(table, code), "note");
    Views::ShowDate(*env->common, today);
    // Looked up by text, so the test does not depend on where the sheet lists each kind.
    const int row = int(Column(1).indexOf(QStringLiteral("gone")));
    main->FGrPaper->ClickCell(row, 0);

    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    main->ComDelete->click();
    Question();
    QCOMPARE(Entries::InfoPlus(db, table, code), std::nullopt);
    QVERIFY(!QFileInfo::exists(Note(table, code)));
    QCOMPARE(Column(1), QStringList{QStringLiteral("stays")});
    // -1 stands for no selection. Delete is disabled along with it, so another click cannot act on
    // the row that is gone.
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    QVERIFY(!main->ComDelete->isEnabled());
    // An anniversary is gone from every year, and from its own view.
    Views::ShowDate(*env->common, today.addYears(3));
    QVERIFY(!Column(1).contains(QStringLiteral("gone")));
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Anniversaries")));
    QVERIFY(!Column(1).contains(QStringLiteral("gone")));
}

void TestForDelete::deleteInContactsRebuildsItsView() {
    Database& db = *env->common->Db;
    // Both surnames begin with A, so the view lists them together when it opens. The + after
    // Atkins marks a contact with a note.
    Entries::Contact(db, QStringLiteral("Adams"));
    const int code = Entries::Contact(db, QStringLiteral("Atkins"), true);
    Entries::WriteFile(Note(QStringLiteral("contacts"), code), "note");
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Contacts")));
    QCOMPARE(Column(0), (QStringList{QStringLiteral("Adams"), QStringLiteral("Atkins +")}));
    main->FGrPaper->ClickCell(1, 0);
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    main->ComDelete->click();
    Question();
    QCOMPARE(Column(0), QStringList{QStringLiteral("Adams")});
    QVERIFY(!QFileInfo::exists(Note(QStringLiteral("contacts"), code)));
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
}

void TestForDelete::deleteCancelled() {
    Database& db = *env->common->Db;
    const int code = Entries::Appointment(db, today, QTime(9, 30), QStringLiteral("kept"), true);
    Entries::WriteFile(Note(QStringLiteral("appointments"), code), "note");
    Views::ShowDate(*env->common, today);
    main->FGrPaper->ClickCell(0, 1);
    // Cancel has to leave everything as it was: the row, the note file, the selection and the
    // enabled button.
    env->prompts.AnswerNextBox(Prompts::Answer::Cancel);
    main->ComDelete->click();
    Question();
    QCOMPARE(Texts(QStringLiteral("appointments")), QStringList{QStringLiteral("kept")});
    QVERIFY(QFileInfo::exists(Note(QStringLiteral("appointments"), code)));
    QCOMPARE(env->common->Window.SelectedRow, qint16(0));
    QVERIFY(main->ComDelete->isEnabled());
}

void TestForDelete::deleteFailureKeepsSelection() {
    Database& db = *env->common->Db;
    Entries::DayNote(db, today, QStringLiteral("first"));
    const int code = Entries::DayNote(db, today, QStringLiteral("stuck"), true);
    // A folder where the note file should be: it cannot be deleted as a note.
    const QString note = Note(QStringLiteral("day_notes"), code);
    // The folder inside keeps the outer one from being empty, so it could not be removed as an
    // empty folder either.
    QVERIFY(QDir(dataDir).mkpath(QFileInfo(note).fileName() + QStringLiteral("/inside")));
    Views::ShowDate(*env->common, today);
    main->FGrPaper->ClickCell(1, 1);
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    main->ComDelete->click();

    // The question comes first and the error second. The row has to be in the table afterwards, so
    // an entry is not lost when its note cannot be deleted.
    QCOMPARE(env->prompts.Shown.size(), 2);
    QCOMPARE(env->prompts.Shown[1].icon, Prompts::Icon::Exclamation);
    const QStringList texts = env->prompts.TakeTexts();
    QVERIFY2(texts[1].contains(note), qPrintable(texts[1]));
    QCOMPARE(Texts(QStringLiteral("day_notes")), (QStringList{QStringLiteral("first"), QStringLiteral("stuck")}));
    QCOMPARE(env->common->Window.SelectedRow, qint16(1));
    QVERIFY(main->ComDelete->isEnabled());
}

void TestForDelete::rangeDialogOpens() {
    Entries::Appointment(*env->common->Db, today, QTime(9, 0), QStringLiteral("kept"));
    QPoint place;
    QString caption, date1, date2;
    bool appointments = false;
    env->prompts.OnNextModal<ForDelete>([&](ForDelete& form) {
        place = form.pos();
        caption = form.windowTitle();
        date1 = form.LabDate1->text();
        date2 = form.LabDate2->text();
        appointments = form.OptAppointments->isChecked();
        // Changes the kind and then cancels: the choice has to be remembered although nothing is
        // deleted.
        form.OptDayNotes->click();
        form.ComCancel->click();
    });
    main->MenEditDelete->trigger();
    QCOMPARE(place, Twips::Point(main->LeftTwips() + 1430, main->TopTwips() + 845));
    QCOMPARE(caption, QStringLiteral("Delete"));
    QCOMPARE(date1, QStringLiteral("22/12/2026"));
    QCOMPARE(date2, date1);
    QVERIFY(appointments);
    QCOMPARE(Texts(QStringLiteral("appointments")), QStringList{QStringLiteral("kept")});

    // The kind chosen stays for the next opening; the dates are those of the day shown.
    Views::ShowDate(*env->common, today.addDays(3));
    bool dayNotes = false;
    env->prompts.OnNextModal<ForDelete>([&](ForDelete& form) {
        dayNotes = form.OptDayNotes->isChecked();
        date1 = form.LabDate1->text();
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    main->MenEditDelete->trigger();
    QVERIFY(dayNotes);
    QCOMPARE(date1, QStringLiteral("25/12/2026"));
}

// Each of the three days has one appointment and one day-note, named after the day, such as A21
// and N21. Both ends of the range count: 21 to 22 takes A21 and A22 and leaves A23. With 23 given
// before 22 the dates are exchanged, so N22 and N23 go. The kind not chosen stays whole.
void TestForDelete::rangeDeletesChosenKind_data() {
    QTest::addColumn<bool>("appointments");
    QTest::addColumn<QDate>("date1");
    QTest::addColumn<QDate>("date2");
    QTest::addColumn<QStringList>("appointmentsLeft");
    QTest::addColumn<QStringList>("dayNotesLeft");
    QTest::newRow("appointments of two days")
        << true << QDate(2026, 12, 21) << QDate(2026, 12, 22) << QStringList{"A23"} << QStringList{"N21", "N22", "N23"};
    QTest::newRow("day-notes, later date first") << false << QDate(2026, 12, 23) << QDate(2026, 12, 22)
                                                 << QStringList{"A21", "A22", "A23"} << QStringList{"N21"};
    QTest::newRow("one day") << false << QDate(2026, 12, 22) << QDate(2026, 12, 22) << QStringList{"A21", "A22", "A23"}
                             << QStringList{"N21", "N23"};
    QTest::newRow("a range without entries") << true << QDate(2027, 1, 1) << QDate(2027, 1, 31)
                                             << QStringList{"A21", "A22", "A23"} << QStringList{"N21", "N22", "N23"};
}

void TestForDelete::rangeDeletesChosenKind() {
    QFETCH(bool, appointments);
    QFETCH(QDate, date1);
    QFETCH(QDate, date2);
    QFETCH(QStringList, appointmentsLeft);
    QFETCH(QStringList, dayNotesLeft);
    Database& db = *env->common->Db;
    for (int day : {21, 22, 23}) {
        Entries::Appointment(db, QDate(2026, 12, day), QTime(10, 0), QStringLiteral("A%1").arg(day));
        Entries::DayNote(db, QDate(2026, 12, day), QStringLiteral("N%1").arg(day));
    }
    Views::ShowDate(*env->common, today);

    QString label1, label2;
    env->prompts.OnNextModal<ForDelete>([&](ForDelete& form) {
        (appointments ? form.OptAppointments : form.OptDayNotes)->click();
        // false sets the first date and true the second. They go in as given, even in reverse; the
        // labels are read after ComOkay, when the exchange has been made.
        form.SetDate(false, date1);
        form.SetDate(true, date2);
        form.ComOkay->click();
        label1 = form.LabDate1->text();
        label2 = form.LabDate2->text();
    });
    main->MenEditDelete->trigger();
    QCOMPARE(Texts(QStringLiteral("appointments")), appointmentsLeft);
    QCOMPARE(Texts(QStringLiteral("day_notes")), dayNotesLeft);
    // The earlier date is put first.
    const QDate earlier = std::min(date1, date2);
    QCOMPARE(label1, DateFormats::Format(earlier, DateFormats::ShortDate));
    QCOMPARE(label2, DateFormats::Format(std::max(date1, date2), DateFormats::ShortDate));
    // The Diary is shown again from the database.
    QStringList shown;
    for (const QString& text : Texts(QStringLiteral("day_notes")) + Texts(QStringLiteral("appointments")))
        if (text.endsWith(QStringLiteral("22"))) shown << text;
    // The sheet shows the 22nd with day-notes above appointments. The first row of data leaves N22
    // there, the next two leave A22, and the range without entries leaves both, N22 first.
    QCOMPARE(Column(1), shown);
}

void TestForDelete::rangeInOtherModeLeavesSheet() {
    Database& db = *env->common->Db;
    Entries::DayNote(db, today, QStringLiteral("gone"));
    const int task = Entries::Task(db, QStringLiteral("Buy milk"));
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Tasks")));
    FlexGrid& grid = *main->FGrPaper;
    // The row is filled by hand with a number, the text and the code, so that ClickCell has an
    // entry to select.
    grid.SetTextMatrix(0, 0, QStringLiteral("1"));
    grid.SetTextMatrix(0, 1, QStringLiteral("Buy milk"));
    grid.SetTextMatrix(0, 2, QString::number(task));
    grid.ClickCell(0, 0);

    env->prompts.OnNextModal<ForDelete>([](ForDelete& form) {
        form.OptDayNotes->click();
        form.ComOkay->click();
    });
    main->MenEditDelete->trigger();
    QCOMPARE(Texts(QStringLiteral("day_notes")), QStringList());
    // The day-note is gone from the table, but the Tasks sheet, its selection and the Delete
    // button have to stay as they were.
    QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("Buy milk"));
    QCOMPARE(env->common->Window.SelectedRow, qint16(0));
    QVERIFY(main->ComDelete->isEnabled());
}

void TestForDelete::rangeOnAFullDiskDeletesNothing() {
    FaultVfs::Scope faults;
    // Closes the database opened by init and opens it again while faults is in scope, so that its
    // writes can be made to fail. The old Database object is gone after this, which is why db is
    // taken only afterwards.
    env->common->Db.reset();
    QVERIFY(DataSets::OpenDataSet(*env->common, dataDir));
    Database& db = *env->common->Db;
    {
        // One transaction for all 700 rows instead of one for each. It is committed before any
        // fault is armed.
        Transaction fill(db);
        for (int i = 0; i < 700; ++i) Entries::Appointment(db, today, QTime(9, 0), QStringLiteral("row %1").arg(i));
        fill.Commit();
    }
    const int noted = Entries::Appointment(db, today, QTime(10, 0), QStringLiteral("noted"), true);
    Entries::WriteFile(Note(QStringLiteral("appointments"), noted), "note");

    bool openAfterFailure = false;
    env->prompts.OnNextModal<ForDelete>([&](ForDelete& form) {
        // Armed right before OK and disarmed right after, so that opening the dialog and the later
        // attempt run without faults. The dialog is left at its defaults, appointments on the day
        // shown, which covers the rows just added.
        faults.FailWrite(1, FaultVfs::Fault::DiskFull, true);
        form.ComOkay->click();
        faults.Disarm();
        openAfterFailure = form.isVisible();
        form.ComCancel->click();
    });
    main->MenEditDelete->trigger();
    QVERIFY(faults.Failed());
    QVERIFY(openAfterFailure);
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::Exclamation);
    env->prompts.TakeTexts();
    // The 700 rows and the noted one: a range is deleted whole or not at all, and the note file
    // stays with its row.
    QCOMPARE(Entries::Count(db, QStringLiteral("appointments")), 701);
    QVERIFY(QFileInfo::exists(Note(QStringLiteral("appointments"), noted)));

    // Space again: the same range goes whole.
    env->prompts.OnNextModal<ForDelete>([](ForDelete& form) { form.ComOkay->click(); });
    main->MenEditDelete->trigger();
    QCOMPARE(Entries::Count(db, QStringLiteral("appointments")), 0);
    QVERIFY(!QFileInfo::exists(Note(QStringLiteral("appointments"), noted)));
}

void TestForDelete::rangeDatesFromCalendar() {
    // Starting points that neither check accepts, so a calendar that did not open is noticed.
    QPoint nearCorner(-1, -1), elsewhere(-1, -1);
    QString picked, kept;
    // The dialogs are nested. This callback runs first, and its clicks on the two labels open the
    // calendars, whose callbacks are queued below in the order of those clicks.
    env->prompts.OnNextModal<ForDelete>([&](ForDelete& form) {
        form.move(0, 0);
        form.LabDate1->Click();  // the calendar below picks the 3rd
        picked = form.LabDate1->text();
        form.move(200, 300);
        form.LabDate2->Click();  // and is cancelled
        kept = form.LabDate2->text();
        form.ComCancel->click();
    });
    env->prompts.OnNextModal<ForCalendar>([&](ForCalendar& calendar) {
        nearCorner = calendar.pos();
        // 3 December 2026 is a Thursday, which is column 4 when Sunday is column 0, and row 1
        // holds the first week of the month.
        calendar.FGrCalendar->ClickCell(1, 4);
    });
    env->prompts.OnNextModal<ForCalendar>([&](ForCalendar& calendar) {
        elsewhere = calendar.pos();
        calendar.ComCancel->click();
    });
    main->MenEditDelete->trigger();
    // Above and left of the dialog, but never off the screen.
    QCOMPARE(nearCorner, QPoint(0, 0));
    // At 15 twips to the pixel, 200 and 300 pixels are 3000 and 4500 twips. Less 300 and 600 that
    // gives 2700 and 3900, so the calendar stands at 180, 260, which is 20 pixels left of the
    // dialog and 40 above it.
    QCOMPARE(elsewhere, Twips::Point(200 * 15 - 300, 300 * 15 - 600));
    QCOMPARE(picked, QStringLiteral("03/12/2026"));
    QCOMPARE(kept, QStringLiteral("22/12/2026"));
}

QUORVIN_TEST_MAIN(TestForDelete)
#include "tst_fordelete.moc"
