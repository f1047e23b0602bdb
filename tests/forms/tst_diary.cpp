/*
 * Writes anniversaries, day-notes and appointments straight into their tables, lets
 * Views::ShowDate build the sheet for a day, and reads the grid back. Column 0 holds the year
 * count or time with its marks, column 1 the text and column 2 the entry's code. Entries have to
 * be written before ShowDate, which is what brings them into the grid. The sheet has eleven rows
 * unless the day has more entries. OrdinalSuffix, which needs no form, is tested directly.
 */
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QPushButton>

// The Diary day sheet.
class TestDiary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void ordinalSuffix_data();
    void ordinalSuffix();
    void yearCounts_data();
    void yearCounts();
    void leapDayOnlyInLeapYears_data();
    void leapDayOnlyInLeapYears();
    void kindsInOrderWithTheirColumnZero();
    void emptyDay();
    void growsBeyondElevenRows();

private:
    void AddAnniversary(int month, int day, int firstYear, const QString& text, bool infoPlus = false);
    void AddNote(const QDate& date, const QString& text, bool infoPlus = false);
    void AddAppointment(const QDate& date, const QTime& time, bool alarmed, const QString& text, bool infoPlus = false);
    QStringList Column(int col) const;

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

void TestDiary::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

// The form goes first, since it was built on the environment's common object.
void TestDiary::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

void TestDiary::AddAnniversary(int month, int day, int firstYear, const QString& text, bool infoPlus) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("anniversaries"), RecordsetType::Dynaset);
    rs.AddNew();
    // Month and day are what matter here; the count of years starts from first_year. The year must
    // be a leap year, as 1996 is, or 29 February would give an invalid date.
    rs.SetField(u"date", QDate(1996, month, day));
    rs.SetField(u"first_year", firstYear);
    rs.SetField(u"text", text);
    rs.SetField(u"info_plus", infoPlus ? QStringLiteral("Not empty") : QString());
    rs.Update();
}

void TestDiary::AddNote(const QDate& date, const QString& text, bool infoPlus) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("day_notes"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"date", date);
    rs.SetField(u"text", text);
    rs.SetField(u"info_plus", infoPlus ? QStringLiteral("Not empty") : QString());
    rs.Update();
}

void TestDiary::AddAppointment(const QDate& date, const QTime& time, bool alarmed, const QString& text, bool infoPlus) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"date", date);
    rs.SetField(u"time", time);
    rs.SetField(u"alarmed", alarmed);
    // The same text whether or not the alarm is on: the "!" in column 0 is expected from the
    // alarmed field.
    rs.SetField(u"alarm", QStringLiteral("01/Jan/2000 12:00 am"));
    rs.SetField(u"text", text);
    rs.SetField(u"info_plus", infoPlus ? QStringLiteral("Not empty") : QString());
    rs.Update();
}

// Stops at the first row without a code. The test is on column 2 because column 0 may be blank for
// a real entry, such as a day-note without a note mark.
QStringList TestDiary::Column(int col) const {
    QStringList texts;
    for (int row = 0; row < main->FGrPaper->Rows() && !main->FGrPaper->TextMatrix(row, 2).isEmpty(); ++row)
        texts << main->FGrPaper->TextMatrix(row, col);
    return texts;
}

void TestDiary::ordinalSuffix_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
    // The last digit decides, except that numbers ending in 11, 12 or 13 take "th": 21 gives "st"
    // but 111 gives "th", and 121 is "st" again. 1013 shows that the exception looks at the last
    // two digits, not at the whole number.
    const std::pair<int, const char*> rows[] = {
        {0, "th"},  {1, "st"},  {2, "nd"},  {3, "rd"},   {4, "th"},   {11, "th"},  {12, "th"},  {13, "th"},
        {21, "st"}, {22, "nd"}, {23, "rd"}, {101, "st"}, {111, "th"}, {112, "th"}, {121, "st"}, {1013, "th"}};
    for (const auto& [number, suffix] : rows)
        QTest::newRow(qPrintable(QString::number(number))) << number << QString::fromLatin1(suffix);
}

void TestDiary::ordinalSuffix() {
    QFETCH(int, number);
    QFETCH(QString, suffix);
    QCOMPARE(OrdinalSuffix(number), suffix);
}

void TestDiary::yearCounts_data() {
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<QString>("column0");  // "" when not listed
    // The count is the shown year less the first year: 2001 - 1990 = 11.
    QTest::newRow("11th") << 1990 << 2001 << "(11th)";
    QTest::newRow("12th") << 1990 << 2002 << "(12th)";
    QTest::newRow("23rd") << 1990 << 2013 << "(23rd)";
    QTest::newRow("121st") << 1990 << 2111 << "(121st)";
    QTest::newRow("its own first year") << 1990 << 1990 << "(0th)";
    // The first year lies after the shown one, so the anniversary is left out instead of getting a
    // negative count.
    QTest::newRow("not begun yet") << 2030 << 2026 << "";
    // A first year of 0 means unknown, so it is still listed, with a question mark for the number.
    QTest::newRow("first year unknown") << 0 << 2026 << "(?th)";
}

void TestDiary::yearCounts() {
    QFETCH(int, firstYear);
    QFETCH(int, shownYear);
    QFETCH(QString, column0);
    AddAnniversary(6, 15, firstYear, QStringLiteral("Wedding"));
    Views::ShowDate(*env->common, QDate(shownYear, 6, 15));
    // An empty expectation must become an empty list; a list with one empty string would mean a
    // row with a blank column 0.
    QCOMPARE(Column(0), column0.isEmpty() ? QStringList() : QStringList{column0});
}

// An anniversary of 29 February is not moved to a neighbouring day in other years: neither 28
// February nor 1 March of 2027 may list it.
void TestDiary::leapDayOnlyInLeapYears_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("listed");
    QTest::newRow("29 February 2028") << QDate(2028, 2, 29) << true;
    QTest::newRow("28 February 2027") << QDate(2027, 2, 28) << false;
    QTest::newRow("1 March 2027") << QDate(2027, 3, 1) << false;
}

void TestDiary::leapDayOnlyInLeapYears() {
    QFETCH(QDate, day);
    QFETCH(bool, listed);
    AddAnniversary(2, 29, 2000, QStringLiteral("Leap birthday"));
    Views::ShowDate(*env->common, day);
    QCOMPARE(Column(1).contains(QStringLiteral("Leap birthday")), listed);
}

// Entries are added out of order to show the sorting: anniversaries, then day-notes, then
// appointments by time. The count is 2026 - 2001 = 25, a quarter past midnight reads 12:15 am, and
// "!" comes before "+". A day-note has no label, so its mark is " +" with the leading blank. The
// entries of the days before and after must not appear.
void TestDiary::kindsInOrderWithTheirColumnZero() {
    const QDate day(2026, 12, 22);
    AddAppointment(day, QTime(14, 5), true, QStringLiteral("Dentist"), true);
    AddNote(day, QStringLiteral("Bins"), true);
    AddAppointment(day, QTime(9, 30), false, QStringLiteral("Standup"));
    AddAnniversary(12, 22, 2001, QStringLiteral("Ann's birthday"), true);
    AddNote(day, QStringLiteral("Call mum"));
    AddAppointment(day, QTime(0, 15), true, QStringLiteral("Night train"));
    AddNote(day.addDays(1), QStringLiteral("Tomorrow"));
    AddAppointment(day.addDays(-1), QTime(8, 0), false, QStringLiteral("Yesterday"));
    Views::ShowDate(*env->common, day);

    QCOMPARE(Column(0), (QStringList{"(25th) +", " +", "", "12:15 am !", "09:30 am", "02:05 pm ! +"}));
    QCOMPARE(Column(1), (QStringList{"Ann's birthday", "Bins", "Call mum", "Night train", "Standup", "Dentist"}));
    for (const QString& code : Column(2)) QVERIFY(code.toInt() > 0);
    // Six entries still leave the sheet at its eleven rows.
    QCOMPARE(main->FGrPaper->Rows(), 11);
}

void TestDiary::emptyDay() {
    AddNote(QDate(2026, 12, 22), QStringLiteral("Today"));
    Views::ShowDate(*env->common, QDate(2026, 12, 22));
    // An entry is selected on the first day, so that moving to the empty day has a selection and
    // enabled buttons to clear.
    main->FGrPaper->ClickCell(0, 0);
    QVERIFY(main->ComEdit->isEnabled());
    Views::ShowDate(*env->common, QDate(2026, 12, 23));
    QCOMPARE(main->FGrPaper->Rows(), 11);
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 3; ++col) QVERIFY(main->FGrPaper->TextMatrix(row, col).isEmpty());
        QCOMPARE(main->FGrPaper->RowHeight(row), 240);
    }
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    for (QPushButton* b : {main->ComSmallest, main->ComSmaller, main->ComLarger, main->ComLargest, main->ComEdit,
                           main->ComDelete, main->ComInfoPlus})
        QVERIFY(!b->isEnabled());
    QVERIFY(!main->MenEditCopy->isEnabled());
}

void TestDiary::growsBeyondElevenRows() {
    const QDate day(2026, 12, 22);
    // Two more than eleven, so the sheet has to add rows; the next day must bring it back down.
    for (int i = 0; i < 13; ++i) AddNote(day, QStringLiteral("note %1").arg(i));
    Views::ShowDate(*env->common, day);
    QCOMPARE(main->FGrPaper->Rows(), 13);
    QCOMPARE(Column(1).size(), 13);
    // Back to a day with fewer entries: eleven rows again.
    Views::ShowDate(*env->common, day.addDays(1));
    QCOMPARE(main->FGrPaper->Rows(), 11);
}

QUORVIN_TEST_MAIN(TestDiary)
#include "tst_diary.moc"
