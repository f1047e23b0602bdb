/*
 * Tests the Anniversaries sheet through the grid it fills, and the check of a typed first year on
 * its own. Each test opens a fresh data set with a TestSheet as main window; Add stores an
 * anniversary from a short text, Show has the view drawn for a date, and Listed reads the filled
 * rows back. The grid is not reset between two views of one test, and some tests rely on that to
 * see what a view leaves of the one before.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/rules/FirstYear.h"
#include "common/views/Views.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/TestEnv.h"
#include "support/TestSheet.h"

#include <QAction>
#include <QPushButton>

// The Anniversaries sheet: the 14 days from the main window's date, and the first-year rule
// of its editor.
class TestAnniversaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstYearOf_data();
    void firstYearOf();

    void window_data();
    void window();
    void clearsButKeepsRowsOfThePreviousView();
    void growsOneRowPerFurtherAnniversary();
    void failedQueryStopsWithMessage();

private:
    // "dd/mm first_year text", with " +" at the end for an anniversary with a note.
    void Add(const QString& entry);
    void Show(const QDate& date);
    QStringList Listed() const;  // "column 0 | column 1" of the rows with an entry

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TestSheet> sheet;
};

void TestAnniversaries::init() {
    env = std::make_unique<TestEnv>();
    sheet = std::make_unique<TestSheet>();
    // A plain pointer: the sheet stays owned by this class and has to live as long as Main names
    // it.
    env->common->Main = sheet.get();
    env->common->Forms = &env->dialogs;
    QVERIFY(DataSets::OpenDataSet(*env->common, env->MakeDataSet()));
    env->common->Window.CurrentMode = Mode::Anniversaries;
}

void TestAnniversaries::cleanup() {
    env->Check();
    env->common->Db.reset();
    // Cleared before the sheet is destroyed, so that the environment is not left pointing at a
    // deleted window.
    env->common->Main = nullptr;
    sheet.reset();
    env.reset();
}

void TestAnniversaries::Add(const QString& entry) {
    const QStringList parts = entry.split(QLatin1Char(' '));
    const QStringList dayMonth = parts[0].split(QLatin1Char('/'));
    // A last word of "+" stands for a note and is kept out of the text.
    const bool infoPlus = parts.last() == QLatin1String("+");
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("anniversaries"), RecordsetType::Dynaset);
    rs.AddNew();
    // 1996 is a leap year, so 29/02 can be stored as a valid date. The year itself does not matter
    // to the view, which goes by day and month.
    rs.SetField(u"date", QDate(1996, dayMonth[1].toInt(), dayMonth[0].toInt()));
    rs.SetField(u"first_year", parts[1].toInt());
    // The text is what lies between the first year and the optional "+". "02/06 0 Ann +" has 4
    // parts, so mid(2, 1) gives "Ann"; a text of several words is joined again with spaces.
    rs.SetField(u"text", parts.mid(2, parts.size() - 2 - (infoPlus ? 1 : 0)).join(QLatin1Char(' ')));
    rs.SetField(u"info_plus", infoPlus ? QStringLiteral("an.ip") : QString());
    rs.Update();
}

void TestAnniversaries::Show(const QDate& date) { Views::ShowDate(*env->common, date); }

QStringList TestAnniversaries::Listed() const {
    QStringList rows;
    const FlexGrid& grid = *sheet->FGrPaper;
    // The grid has blank rows below its entries. Column 2 is filled only in rows that hold an
    // entry, so it tells the two apart.
    for (int row = 0; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 2).isEmpty())
            rows << grid.TextMatrix(row, 0) + QStringLiteral(" | ") + grid.TextMatrix(row, 1);
    return rows;
}

// Both limits, 1000 and 3000, are accepted and their outer neighbours refused. The value has to be
// whole, not merely written without a point: "1990." passes, "19.5" does not.
void TestAnniversaries::firstYearOf_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("year");  // 0: refused
    QTest::newRow("999") << "999" << 0;
    QTest::newRow("3001") << "3001" << 0;
    QTest::newRow("not whole") << "19.5" << 0;
    QTest::newRow("a word") << "word" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("1000") << "1000" << 1000;
    QTest::newRow("3000") << "3000" << 3000;
    QTest::newRow("a whole number written with a point") << "1990." << 1990;
}

void TestAnniversaries::firstYearOf() {
    QFETCH(QString, typed);
    QFETCH(int, year);
    // 0 can stand for a refusal because it lies outside the accepted years.
    QCOMPARE(FirstYearOf(typed).value_or(0), year);
}

// The window counts the current day as its first: from 25 December the 14 days end on 7 January,
// so the entries of 24 December and 8 January lie just outside. An entry's day is named Today or
// Tomorrow for the first two days and by its date after that.
void TestAnniversaries::window_data() {
    QTest::addColumn<QDate>("current");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");

    // Stored out of order: the rows follow the days of the window, late December before January.
    QTest::newRow("across the year's end")
        << QDate(2026, 12, 25) << QStringList{"01/01 0 New Year",  "24/12 0 Eve, before the window", "07/01 0 Last day",
                                              "25/12 0 Christmas", "08/01 0 After the window",       "31/12 0 Hogmanay",
                                              "26/12 0 Boxing Day"}
        << QStringList{"Today | Christmas", "Tomorrow | Boxing Day", "31 Dec | Hogmanay", "01 Jan | New Year",
                       "07 Jan | Last day"};
    // The window walks 1996: 29 February is in it and 1 March is the day after the 28th.
    QTest::newRow("29 February in a year that has none")
        << QDate(2027, 2, 28)
        << QStringList{"13/03 0 After the window", "01/03 0 March", "29/02 1980 Leap", "12/03 0 Last day",
                       "28/02 0 Eve"}
        << QStringList{"Today | Eve", "29 Feb | Leap", "Tomorrow | March", "12 Mar | Last day"};
    // Here the 29th really is the next day, so it is called Tomorrow and 1 March gets its date; in
    // 2027 it is the other way round.
    QTest::newRow("29 February in a leap year") << QDate(2028, 2, 28) << QStringList{"29/02 0 Leap", "01/03 0 March"}
                                                << QStringList{"Tomorrow | Leap", "01 Mar | March"};
    // Always against the current date's year, also for the days that fall in the next one.
    QTest::newRow("first years") << QDate(2026, 12, 25)
                                 << QStringList{"26/12 2027 Next year", "27/12 2026 This year", "28/12 2025 Last year",
                                                "29/12 0 Unknown", "03/01 2027 Next January"}
                                 << QStringList{"27 Dec | This year", "28 Dec | Last year", "29 Dec | Unknown"};
    // The three entries of 2 June keep the order they were stored in, and the plus sign belongs to
    // each row, not to the day.
    QTest::newRow("several on one day, with and without a note")
        << QDate(2026, 6, 1)
        << QStringList{"02/06 0 Ann +", "02/06 1950 Bob", "02/06 0 Cy +", "01/06 0 Dee +", "05/06 0 Eve +"}
        << QStringList{"Today + | Dee", "Tomorrow + | Ann", "Tomorrow | Bob", "Tomorrow + | Cy", "05 Jun + | Eve"};
    // Add splits at spaces only, so the line break stays inside the text and has to reach the grid
    // unchanged.
    QTest::newRow("text of several lines")
        << QDate(2026, 6, 1) << QStringList{"03/06 0 One\nTwo"} << QStringList{"03 Jun | One\nTwo"};
}

void TestAnniversaries::window() {
    QFETCH(QDate, current);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    for (const QString& entry : stored) Add(entry);
    Show(current);
    QCOMPARE(Listed(), listed);
    // The grid has 11 rows even when fewer entries are listed; the rest stay blank.
    QCOMPARE(sheet->FGrPaper->Rows(), 11);
    // The entries fill the rows from 0 without a gap, each with a number above 0 in column 2.
    for (int row = 0; row < listed.size(); ++row) QVERIFY(sheet->FGrPaper->TextMatrix(row, 2).toInt() > 0);
}

void TestAnniversaries::clearsButKeepsRowsOfThePreviousView() {
    // A Diary day of 14 entries leaves 14 rows, one of them selected and raised.
    Recordset notes = env->common->Db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
    // 14 notes are more than the 11 rows of a short list, so the Diary view has to enlarge the
    // grid.
    for (int i = 0; i < 14; ++i) {
        notes.AddNew();
        notes.SetField(u"date", QDate(2026, 6, 1));
        notes.SetField(u"text", QStringLiteral("note %1").arg(i));
        notes.Update();
    }
    notes.Close();
    env->common->Window.CurrentMode = Mode::Diary;
    Show(QDate(2026, 6, 1));
    FlexGrid& grid = *sheet->FGrPaper;
    QCOMPARE(grid.Rows(), 14);
    // A height other than the usual 240, so that the check below shows that the view sets it back.
    grid.SetRowHeight(5, 1950);
    env->common->Window.SelectedRow = 5;
    // Switched on by hand: the checks below then prove that the new view switches them off, and
    // not that they were off already.
    for (QPushButton* b : {sheet->ComSmallest, sheet->ComSmaller, sheet->ComEdit, sheet->ComDelete, sheet->ComInfoPlus})
        b->setEnabled(true);
    sheet->MenEditCopy->setEnabled(true);
    sheet->MenEditCopyemail->setEnabled(true);

    env->common->Window.CurrentMode = Mode::Anniversaries;
    Show(QDate(2026, 6, 1));  // an empty anniversaries table
    // The rows stay, but their texts, heights and selection must not.
    QCOMPARE(grid.Rows(), 14);
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 3; ++col) QVERIFY(grid.TextMatrix(row, col).isEmpty());
        QCOMPARE(grid.RowHeight(row), 240);
    }
    // -1 means that no row is selected. The cast gives both sides the one type QCOMPARE asks for.
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    for (QPushButton* b : {sheet->ComSmallest, sheet->ComSmaller, sheet->ComLarger, sheet->ComLargest, sheet->ComEdit,
                           sheet->ComDelete, sheet->ComInfoPlus})
        QVERIFY(!b->isEnabled());
    QVERIFY(!sheet->MenEditCopy->isEnabled());
    QVERIFY(!sheet->MenEditCopyemail->isEnabled());
    QVERIFY(grid.Visible());

    Add(QStringLiteral("02/06 0 Ann"));
    Show(QDate(2026, 6, 1));
    QCOMPARE(Listed(), QStringList{"Tomorrow | Ann"});
    QCOMPARE(grid.Rows(), 14);
}

void TestAnniversaries::growsOneRowPerFurtherAnniversary() {
    // The 13 entries fall on 1 to 13 June, all within the window of 1 to 14 June. The day is
    // padded to two digits, so 1 becomes "01".
    for (int i = 0; i < 13; ++i)
        Add(QStringLiteral("%1/06 0 Person %2").arg(1 + i % 14, 2, 10, QLatin1Char('0')).arg(i));
    Show(QDate(2026, 6, 1));
    // One row for each entry, two more than the 11 of a short list.
    QCOMPARE(sheet->FGrPaper->Rows(), 13);
    QCOMPARE(Listed().size(), 13);
    // A view with fewer anniversaries does not give the rows back.
    Show(QDate(2026, 7, 1));
    // The window of 1 to 14 July holds none of the June entries, yet the grid keeps its 13 rows,
    // now blank.
    QCOMPARE(sheet->FGrPaper->Rows(), 13);
    QVERIFY(Listed().isEmpty());
}

void TestAnniversaries::failedQueryStopsWithMessage() {
    Add(QStringLiteral("01/06 0 Ann"));
    // With its table renamed the view's query fails, while the database itself stays open.
    env->common->Db->Execute(QStringLiteral("alter table anniversaries rename to gone"));
    Show(QDate(2026, 6, 1));
    // The failure is told once, in a message box, and is not thrown on to the caller of Show.
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(env->prompts.Shown[0].title, QStringLiteral("Quorvin"));
    QVERIFY(!env->prompts.Shown[0].text.isEmpty());
    env->prompts.TakeTexts();
    // A failed view must still leave the grid visible, and without entries.
    QVERIFY(sheet->FGrPaper->Visible());
    QVERIFY(Listed().isEmpty());
}

QUORVIN_TEST_MAIN(TestAnniversaries)
#include "tst_anniversaries.moc"
