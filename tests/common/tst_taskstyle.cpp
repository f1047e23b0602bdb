/*
 * Checks the rule that decides whether a task's text is red or struck through, with the current
 * date passed in, so no clock or database is involved. The rows pair a completed state and a due
 * date with the two expected flags.
 */
#include "common/rules/TaskStyle.h"
#include "support/TestEnv.h"

// The look of a task's text, shared by the Tasks view and the task editor.
class TestTaskStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void look_data();
    void look();
};

void TestTaskStyle::look_data() {
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("struck");
    // Must stay the same date as the one look() passes to TaskStyle::Of, as the rows are relative
    // to it.
    const QDate today(2026, 12, 22);
    QTest::newRow("due yesterday") << false << today.addDays(-1) << true << false;
    QTest::newRow("due today is not overdue") << false << today << false << false;
    QTest::newRow("due tomorrow") << false << today.addDays(1) << false << false;
    QTest::newRow("due years ago") << false << QDate(1999, 1, 1) << true << false;
    QTest::newRow("no date") << false << TaskStyle::NoDate << false << false;
    QTest::newRow("completed, due yesterday: black") << true << today.addDays(-1) << false << true;
    QTest::newRow("completed, no date") << true << TaskStyle::NoDate << false << true;
    QTest::newRow("completed, due tomorrow") << true << today.addDays(1) << false << true;
    // An invalid QDate orders before any valid one, so a bare "due < today" would make this row
    // red.
    QTest::newRow("date not read (null field)") << false << QDate() << false << false;
}

void TestTaskStyle::look() {
    QFETCH(bool, completed);
    QFETCH(QDate, due);
    QFETCH(bool, red);
    QFETCH(bool, struck);
    const TaskStyle::Look look = TaskStyle::Of(completed, due, QDate(2026, 12, 22));
    QCOMPARE(look.red, red);
    QCOMPARE(look.struckThrough, struck);
}

QUORVIN_TEST_MAIN(TestTaskStyle)
#include "tst_taskstyle.moc"
