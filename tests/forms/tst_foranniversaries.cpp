/*
 * Drives the anniversary editor through the main window's New and Edit buttons and checks the
 * dialog, the anniversaries table and the rebuilt grid. The main window is loaded on a new data
 * set for each test. Scripts queued with OnNextModal act inside the modal dialog, so they must be
 * queued before the button is clicked and must end by closing the dialog. Rows added behind the
 * window's back show up only after a day step has rebuilt the grid. Dates are kept in the year
 * 1996, with the real first year in a field of its own.
 */
#include "common/ModCommon.h"
#include "forms/editors/ForAnniversaries.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The anniversary editor, opened from the main window as the user opens it.
class TestForAnniversaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newIsPrefilledFromTheMainWindowDate();
    void firstYearChecks_data();
    void firstYearChecks();
    void emptyTextRefused();
    void tickMovesFocusOnlyInTheOpenDialog();
    void pickedDateKeepsDayAndMonth_data();
    void pickedDateKeepsDayAndMonth();
    void editChangesTheSelectedOne();
    void editFromTheDiaryRebuildsTheDiary();
    void cancelWritesNothingAndNextOpeningStartsAfresh();
    void editOfAVanishedAnniversary();

private:
    // One table row as the tests compare it. A firstYear of 0 stands for no first year.
    struct Stored {
        QDate date;
        int firstYear;
        QString text;
        QString infoPlus;
    };
    // Sorted by code, which lets the tests address rows by the order in which they were added.
    QList<Stored> StoredRows() const;
    // Writes to the table directly, so the grid does not show the row until the window is rebuilt.
    int Add(const QDate& date, int firstYear, const QString& text, const QString& infoPlus = QString());
    void ChooseMode(const QString& mode);
    // Clicks the grid row that shows text in column 1.
    void Select(const QString& text);
    // Replaces the content of the box through key events, as a user would, where setText would
    // bypass the keyboard handling.
    void Type(QLineEdit* box, const QString& text);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

void TestForAnniversaries::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));  // the clock says 22 December 2026
}

// Check needs the environment alive, and the window must go before the common object it refers to.
void TestForAnniversaries::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

QList<TestForAnniversaries::Stored> TestForAnniversaries::StoredRows() const {
    QList<Stored> rows;
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select date, first_year, text, info_plus from anniversaries order by code"),
        RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows.append({rs.Date(u"date"), rs.Int(u"first_year"), rs.Text(u"text"), rs.Text(u"info_plus")});
    return rows;
}

int TestForAnniversaries::Add(const QDate& date, int firstYear, const QString& text, const QString& infoPlus) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("anniversaries"), RecordsetType::Dynaset);
    rs.AddNew();
    // The code is already filled in between AddNew and Update, so it can be read before the row is
    // saved.
    const int code = rs.Int(u"code");
    rs.SetField(u"date", date);
    rs.SetField(u"first_year", firstYear);
    rs.SetField(u"text", text);
    rs.SetField(u"info_plus", infoPlus);
    rs.Update();
    return code;
}

void TestForAnniversaries::ChooseMode(const QString& mode) {
    // The entry is looked up by its text, so the tests do not depend on the order of the modes in
    // the list.
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(mode));
}

void TestForAnniversaries::Select(const QString& text) {
    // The first match wins, so texts used in one test should differ. Line breaks count: an
    // anniversary of two lines must be given with its line break.
    for (int row = 0; row < main->FGrPaper->Rows(); ++row) {
        if (main->FGrPaper->TextMatrix(row, 1) == text) {
            main->FGrPaper->ClickCell(row, 1);
            return;
        }
    }
    // QFAIL returns from this helper only; the test goes on with whatever row was selected before.
    QFAIL(qPrintable(QStringLiteral("no row shows ") + text));
}

void TestForAnniversaries::Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Without the selection the keys would be added to the old text, giving 19902001 instead of
    // 2001.
    box->selectAll();
    QTest::keyClicks(box, text);
}

void TestForAnniversaries::newIsPrefilledFromTheMainWindowDate() {
    ChooseMode(Mode::Anniversaries);
    // Moving away from the clock's day tells the two possible sources of the date apart.
    main->ComNextWeek->click();  // 29 December, not the system's date
    struct {
        QString caption, date, year, text;
        // The starting values are the opposite of what is expected, so a script that never ran
        // makes the checks fail.
        bool ticked = true, yearEnabled = true, yearEnabledAfterTick = false;
        QPoint place;
    } seen;
    // Everything is read before the script changes the dialog; only yearEnabledAfterTick is filled
    // in later.
    env->prompts.OnNextModal<ForAnniversaries>([&seen](ForAnniversaries& d) {
        seen = {d.windowTitle(),
                d.LabDate->text(),
                d.TexFirstYear->text(),
                d.TexText->toPlainText(),
                d.CheFirstYear->isChecked(),
                d.TexFirstYear->isEnabled(),
                false,
                d.pos()};
        d.TexText->selectAll();
        QTest::keyClicks(d.TexText, "Ann");
        d.CheFirstYear->click();  // keeps the year the box shows
        seen.yearEnabledAfterTick = d.TexFirstYear->isEnabled();
        d.ComOkay->click();
    });
    main->ComNew->click();

    QCOMPARE(seen.caption, QStringLiteral("New Anniversary"));
    QCOMPARE(seen.date, QStringLiteral("29 Dec"));
    QVERIFY(!seen.ticked);
    QCOMPARE(seen.year, QStringLiteral("2026"));
    QVERIFY(!seen.yearEnabled);
    QCOMPARE(seen.text, QStringLiteral("birthday"));
    QVERIFY(seen.yearEnabledAfterTick);
    // The dialog opens at a fixed offset from the main window's corner, 480 twips to the right and
    // 365 down.
    QCOMPARE(seen.place, Twips::Point(main->LeftTwips() + 480, main->TopTwips() + 365));

    const QList<Stored> rows = StoredRows();
    QCOMPARE(rows.size(), 1);
    // Day and month come from the label and the year is replaced: 29 December 2026 is stored as 29
    // December 1996. The 2026 ends up in first_year.
    QCOMPARE(rows[0].date, QDate(1996, 12, 29));
    QCOMPARE(rows[0].firstYear, 2026);
    QCOMPARE(rows[0].text, QStringLiteral("Ann"));
    QCOMPARE(rows[0].infoPlus, QString());
    // The view was rebuilt with it.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("Today"));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 1), QStringLiteral("Ann"));
}

void TestForAnniversaries::firstYearChecks_data() {
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");  // -1: refused with "Invalid first year."
    // Both limits are tried from each side: 999 and 3001 are refused, 1000 and 3000 are accepted.
    QTest::newRow("999") << true << "999" << -1;
    QTest::newRow("3001") << true << "3001" << -1;
    QTest::newRow("19.5") << true << "19.5" << -1;
    QTest::newRow("a word") << true << "word" << -1;
    QTest::newRow("1000") << true << "1000" << 1000;
    QTest::newRow("3000") << true << "3000" << 3000;
    // With the box unticked the year is not examined at all, so even a word passes and 0 is
    // stored.
    QTest::newRow("unticked, a word is ignored") << false << "word" << 0;
    QTest::newRow("unticked, a year is not kept") << false << "1990" << 0;
}

void TestForAnniversaries::firstYearChecks() {
    QFETCH(bool, tick);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    ChooseMode(Mode::Anniversaries);
    bool stayedOpen = false;
    QWidget* focus = nullptr;
    env->prompts.OnNextModal<ForAnniversaries>([&](ForAnniversaries& d) {
        // A new anniversary opens unticked with the year box disabled, so the tick must come
        // before the typing.
        d.CheFirstYear->click();
        Type(d.TexFirstYear, typed);
        // Unticking after the typing leaves the typed text in the box, which is the case the
        // unticked rows are about.
        if (!tick) d.CheFirstYear->click();
        d.ComOkay->click();
        // An accepted entry has closed the dialog by now. A refused one has left it open, and the
        // script must cancel it or the modal call would not end.
        stayedOpen = d.isVisible();
        focus = d.focusWidget();
        if (stayedOpen) d.ComCancel->click();
    });
    main->ComNew->click();

    // The form set still holds the dialog after it has closed, so its year box can be compared
    // with the widget that had the focus.
    ForAnniversaries& dialog = static_cast<ForAnniversaries&>(env->common->Forms->Anniversaries());
    if (stored < 0) {
        QCOMPARE(env->prompts.TakeTexts(), QStringList{"Invalid first year."});
        QVERIFY(stayedOpen);
        // The cast gives both sides of QCOMPARE the same type, which it requires.
        QCOMPARE(focus, static_cast<QWidget*>(dialog.TexFirstYear));
        QVERIFY(StoredRows().isEmpty());
    } else {
        QVERIFY(!stayedOpen);
        QCOMPARE(StoredRows().size(), 1);
        QCOMPARE(StoredRows()[0].firstYear, stored);
    }
}

void TestForAnniversaries::emptyTextRefused() {
    ChooseMode(Mode::Anniversaries);
    env->prompts.OnNextModal<ForAnniversaries>([](ForAnniversaries& d) {
        d.TexText->clear();
        d.ComOkay->click();
        // Cancel is clicked only if the refusal kept the dialog open and put the focus on the text
        // box.
        if (d.isVisible() && d.focusWidget() == d.TexText) d.ComCancel->click();
    });
    main->ComNew->click();
    // The whole record is checked first, because TakeTexts below removes the messages from the
    // list.
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(env->prompts.Shown[0].title, QStringLiteral("Quorvin"));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"Please supply text."});
    QVERIFY(StoredRows().isEmpty());
}

void TestForAnniversaries::tickMovesFocusOnlyInTheOpenDialog() {
    ChooseMode(Mode::Anniversaries);
    Add(QDate(1996, 12, 24), 1990, QStringLiteral("Wedding"));
    main->ComPrevDay->click();  // rebuilt with it
    Select(QStringLiteral("Wedding"));
    // Both start at the value that fails, so the test cannot pass without the script having run.
    bool focusOnOpen = true, focusAfterTick = false;
    env->prompts.OnNextModal<ForAnniversaries>([&](ForAnniversaries& d) {
        // Edit ticked the box while the dialog was hidden: the focus did not move.
        focusOnOpen = d.focusWidget() == d.TexFirstYear;
        d.activateWindow();
        // The focus can only follow the tick in an active window. If the window system never
        // activates the dialog, focusAfterTick stays false and the test fails.
        if (QTest::qWaitForWindowActive(&d)) {
            d.TexText->setFocus();
            // The box opens ticked because the row has a first year. The first click clears it,
            // and the second ticks it again and must move the focus from the text to the year.
            d.CheFirstYear->click();
            d.CheFirstYear->click();
            focusAfterTick = d.FormActive && d.focusWidget() == d.TexFirstYear;
        }
        d.ComCancel->click();
    });
    main->ComEdit->click();
    QVERIFY(!focusOnOpen);
    QVERIFY(focusAfterTick);
}

void TestForAnniversaries::pickedDateKeepsDayAndMonth_data() {
    QTest::addColumn<int>("months");  // moved in the calendar from the label's day in 1996
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QDate>("stored");
    // The calendar opens on 22 December 1996, so one month on is January 1997. Picking the 5th
    // there must still be stored as 5 January 1996.
    QTest::newRow("a day of 1997") << 1 << 5 << "05 Jan" << QDate(1996, 1, 5);
    // Ten months back from December 1996 is February 1996. As 1996 is a leap year, the 29th can be
    // both picked and stored.
    QTest::newRow("29 February") << -10 << 29 << "29 Feb" << QDate(1996, 2, 29);
}

void TestForAnniversaries::pickedDateKeepsDayAndMonth() {
    QFETCH(int, months);
    QFETCH(int, day);
    QFETCH(QString, label);
    QFETCH(QDate, stored);
    ChooseMode(Mode::Anniversaries);
    QString openedOn, labelAfter;
    QPoint calendarAt, expectedAt;
    env->prompts.OnNextModal<ForAnniversaries>([&](ForAnniversaries& d) {
        const QRect frame = d.frameGeometry();
        // The calendar is expected 640 twips to the right of the dialog's frame and level with its
        // top.
        expectedAt = Twips::Point(Twips::FromPixels(frame.left()) + 640, Twips::FromPixels(frame.top()));
        // Opens the calendar and returns when that has closed, so the second script runs in the
        // middle of this one and the label can be read straight afterwards.
        d.LabDate->Click();
        labelAfter = d.LabDate->text();
        d.ComOkay->click();
    });
    env->prompts.OnNextModal<ForCalendar>([&](ForCalendar& c) {
        // PickedDate is the text the calendar works on while it is open; it shows the label's day
        // completed with the year 1996.
        openedOn = env->common->PickedDate;
        calendarAt = c.pos();
        for (int i = 0; i < std::abs(months); ++i) (months > 0 ? c.ComNextMonth : c.ComPrevMonth)->click();
        // Row 0 holds the weekday names, so the search for the day number starts at row 1.
        for (int row = 1; row < c.FGrCalendar->Rows(); ++row)
            for (int col = 0; col < c.FGrCalendar->Cols(); ++col)
                if (c.FGrCalendar->TextMatrix(row, col) == QString::number(day))
                    return c.FGrCalendar->ClickCell(row, col);
    });
    main->ComNew->click();

    QCOMPARE(openedOn, QStringLiteral("22/Dec/1996"));
    QCOMPARE(calendarAt, expectedAt);
    QCOMPARE(labelAfter, label);
    QCOMPARE(StoredRows().size(), 1);
    QCOMPARE(StoredRows()[0].date, stored);
}

void TestForAnniversaries::editChangesTheSelectedOne() {
    ChooseMode(Mode::Anniversaries);
    // A second, earlier anniversary makes sure that Edit follows the selection and does not simply
    // take the first row.
    Add(QDate(1996, 12, 23), 0, QStringLiteral("Other"));
    Add(QDate(1996, 12, 24), 1990, QStringLiteral("Wedding"), QStringLiteral("an2.ip"));
    // Going a day back and forward again rebuilds the grid with the added rows and ends on 22
    // December, where the window started.
    main->ComPrevDay->click();
    main->ComNextDay->click();
    Select(QStringLiteral("Wedding"));
    struct {
        QString caption, date, year, text;
        bool ticked = false, yearEnabled = false;
    } seen;
    env->prompts.OnNextModal<ForAnniversaries>([&seen](ForAnniversaries& d) {
        seen = {d.windowTitle(),          d.LabDate->text(),           d.TexFirstYear->text(),
                d.TexText->toPlainText(), d.CheFirstYear->isChecked(), d.TexFirstYear->isEnabled()};
        // The box was ticked for 1990, so this click clears it and OK must store 0 in place of the
        // year.
        d.CheFirstYear->click();  // no first year after all
        d.TexText->setPlainText(QStringLiteral("Wedding\nof Ann and Bob"));
        d.ComOkay->click();
    });
    main->ComEdit->click();

    QCOMPARE(seen.caption, QStringLiteral("Edit Anniversary"));
    QCOMPARE(seen.date, QStringLiteral("24 Dec"));
    QVERIFY(seen.ticked);
    QVERIFY(seen.yearEnabled);
    QCOMPARE(seen.year, QStringLiteral("1990"));
    QCOMPARE(seen.text, QStringLiteral("Wedding"));
    const QList<Stored> rows = StoredRows();
    // Still two rows: Edit changed the record in place and did not add another.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].text, QStringLiteral("Other"));
    QCOMPARE(rows[1].date, QDate(1996, 12, 24));
    QCOMPARE(rows[1].firstYear, 0);
    QCOMPARE(rows[1].text, QStringLiteral("Wedding\nof Ann and Bob"));
    QCOMPARE(rows[1].infoPlus, QStringLiteral("an2.ip"));  // not the editor's
    QCOMPARE(main->FGrPaper->TextMatrix(1, 1), QStringLiteral("Wedding\nof Ann and Bob"));
    // The plus sign is expected on this row, whose info_plus field holds a file name.
    QCOMPARE(main->FGrPaper->TextMatrix(1, 0), QStringLiteral("24 Dec +"));

    // Without a first year the box shows the current date's year, disabled.
    Select(QStringLiteral("Wedding\nof Ann and Bob"));
    // The same record is filled again. It still holds 1990 and two true values from the first
    // opening, so these checks fail if the second script does not run.
    env->prompts.OnNextModal<ForAnniversaries>([&seen](ForAnniversaries& d) {
        seen.year = d.TexFirstYear->text();
        seen.ticked = d.CheFirstYear->isChecked();
        seen.yearEnabled = d.TexFirstYear->isEnabled();
        d.ComCancel->click();
    });
    main->ComEdit->click();
    QCOMPARE(seen.year, QStringLiteral("2026"));
    QVERIFY(!seen.ticked);
    QVERIFY(!seen.yearEnabled);
}

void TestForAnniversaries::editFromTheDiaryRebuildsTheDiary() {
    // Added while the window is in the diary, the mode it starts in. The two day steps then bring
    // the row into the grid and return to 22 December.
    Add(QDate(1996, 12, 22), 2000, QStringLiteral("Ann"));
    main->ComNextDay->click();
    main->ComPrevDay->click();
    // The count is the current year less the first year: 2026 - 2000 = 26.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("(26th)"));
    Select(QStringLiteral("Ann"));
    QString caption;
    QPoint place;
    env->prompts.OnNextModal<ForAnniversaries>([&](ForAnniversaries& d) {
        caption = d.windowTitle();
        place = d.pos();
        Type(d.TexFirstYear, QStringLiteral("2001"));
        d.ComOkay->click();
    });
    main->ComEdit->click();
    QCOMPARE(caption, QStringLiteral("Edit Anniversary"));
    QCOMPARE(place, Twips::Point(main->LeftTwips() + 480, main->TopTwips() + 365));
    QCOMPARE(env->common->Window.CurrentMode, Mode::Diary);
    // With the first year changed to 2001 the count drops to 2026 - 2001 = 25, which shows that
    // the grid was built anew.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("(25th)"));
    QCOMPARE(main->FGrPaper->Rows(), 11);
    // The rebuild drops the selection that Select made. The cast matches the type of the field, as
    // QCOMPARE needs.
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
}

void TestForAnniversaries::cancelWritesNothingAndNextOpeningStartsAfresh() {
    ChooseMode(Mode::Anniversaries);
    env->prompts.OnNextModal<ForAnniversaries>([](ForAnniversaries& d) {
        // Every input is changed, the label included, so that anything surviving the Cancel would
        // show at the next opening.
        d.CheFirstYear->click();
        d.TexFirstYear->setText(QStringLiteral("1970"));
        d.TexText->setPlainText(QStringLiteral("Changed"));
        d.LabDate->setText(QStringLiteral("01 Jan"));
        d.TexFirstYear->setFocus();
        QTest::keyClick(d.TexFirstYear, Qt::Key_Return);  // no default button
        QVERIFY(d.isVisible());
        d.ComCancel->click();
    });
    main->ComNew->click();
    QVERIFY(StoredRows().isEmpty());

    QStringList seen;
    env->prompts.OnNextModal<ForAnniversaries>([&seen](ForAnniversaries& d) {
        // The flags are turned into words so that one list comparison covers the whole dialog.
        seen = {d.LabDate->text(), d.TexFirstYear->text(), d.TexText->toPlainText(),
                d.CheFirstYear->isChecked() ? "ticked" : "unticked",
                d.TexFirstYear->isEnabled() ? "enabled" : "disabled"};
        QTest::keyClick(&d, Qt::Key_Escape);  // Esc is Cancel
    });
    main->ComNew->click();
    QCOMPARE(seen, (QStringList{"22 Dec", "2026", "birthday", "unticked", "disabled"}));
    QVERIFY(StoredRows().isEmpty());
}

void TestForAnniversaries::editOfAVanishedAnniversary() {
    ChooseMode(Mode::Anniversaries);
    Add(QDate(1996, 12, 22), 0, QStringLiteral("Ann"));
    Add(QDate(1996, 12, 23), 0, QStringLiteral("Bob"));
    main->ComNextDay->click();
    main->ComPrevDay->click();

    // Gone before Edit: the dialog is not shown.
    Select(QStringLiteral("Ann"));
    // The row is removed from the table only. The grid still shows it as selected, so Edit starts
    // from a record that no longer exists.
    env->common->Db->Execute(QStringLiteral("delete from anniversaries where text = 'Ann'"));
    main->ComEdit->click();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"No current record."});

    // Gone while the dialog is open: OK reports it and keeps the dialog and its input.
    Select(QStringLiteral("Bob"));
    bool stayedOpen = false;
    QString kept;
    env->prompts.OnNextModal<ForAnniversaries>([&](ForAnniversaries& d) {
        // This time the dialog has loaded the record already, so the loss is noticed only when OK
        // tries to save.
        env->common->Db->Execute(QStringLiteral("delete from anniversaries where text = 'Bob'"));
        d.TexText->setPlainText(QStringLiteral("Bob and Cy"));
        d.ComOkay->click();
        stayedOpen = d.isVisible();
        // Read before the Cancel, while the dialog still holds what was typed.
        kept = d.TexText->toPlainText();
        d.ComCancel->click();
    });
    main->ComEdit->click();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"No current record."});
    QVERIFY(stayedOpen);
    QCOMPARE(kept, QStringLiteral("Bob and Cy"));
    // The failed save must not have put the deleted anniversary back as a new row.
    QVERIFY(StoredRows().isEmpty());
}

QUORVIN_TEST_MAIN(TestForAnniversaries)
#include "tst_foranniversaries.moc"
