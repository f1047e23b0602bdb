/*
 * Drives FlexGrid, a table view with a current cell, row and column sizes in twips, and a fill
 * mode between SetVisible(false) and SetVisible(true). The tests change the grid through its own
 * calls, then compare three places that must agree: the grid's getters, the model's data by Qt
 * role, and the view's headers and pixel sizes. Several repeat the order of a rebuild: hide,
 * clear, set rows, write cells, show. Others cover clicks, bad indexes and the signals the model
 * sends.
 */
#include "base/Error.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each cell gets a text of its own, row first, so a cell that moved or was mixed up shows in the
// comparison.
QString Label(int row, int col) { return QStringLiteral("%1,%2").arg(row).arg(col); }

void FillLabels(FlexGrid& grid) {
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(r, c, Label(r, c));
}

// Reads what the view would be given for drawing, past the grid's own getters. An invalid value
// means the cell sets nothing for that role.
QVariant Role(const FlexGrid& grid, int row, int col, int role) {
    return grid.Model().data(grid.Model().index(row, col), role);
}

// A missing brush would read as black, the colour of a default QBrush, so a match with white shows
// that the model did supply one.
QColor Back(const FlexGrid& grid, int row, int col) {
    return Role(grid, row, col, Qt::BackgroundRole).value<QBrush>().color();
}

QColor Fore(const FlexGrid& grid, int row, int col) {
    return Role(grid, row, col, Qt::ForegroundRole).value<QBrush>().color();
}

// Counts what the view actually paints.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    // Returning false passes the event on, so the watched widget still paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class TstFlexGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setRowsKeepsOtherCells_data();
    void setRowsKeepsOtherCells();
    void clearDropsContentKeepsCounts();
    void cellOperationsActOnCurrentCellOnly();
    void clickMakesCellCurrentBeforeClick_data();
    void clickMakesCellCurrentBeforeClick();
    void sizesSurviveFillAndAllRows();
    void fillSendsNoCellSignalsAndDrawsOnceAtEnd();
    void badIndexesThrow();
    void modelStaysConsistent();
    void refillShowsFirstRow();
    void textTwipsHoldsTextOnOneLine_data();
    void textTwipsHoldsTextOnOneLine();
};

// A sheet scrolled down and then refilled must not keep showing the old rows' place.
void TstFlexGrid::refillShowsFirstRow() {
    FlexGrid grid(40, 3);
    grid.resize(200, 100);
    FillLabels(grid);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    // The sheet must really have been scrolled, or the 0 expected at the end would prove nothing.
    QVERIFY(grid.verticalScrollBar()->value() > 0);
    grid.SetVisible(false);
    grid.Clear();
    grid.SetRows(11);
    FillLabels(grid);
    grid.SetVisible(true);
    QCOMPARE(grid.verticalScrollBar()->value(), 0);
    QCOMPARE(grid.rowAt(0), 0);
}

void TstFlexGrid::textTwipsHoldsTextOnOneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("alarmed time with note") << "02:05 pm ! +";
    QTest::newRow("year count with note") << "(100th) +";
    QTest::newRow("wide letters") << "WWWWWW MMM";
    QTest::newRow("non-ASCII") << "f\u00fcr \u00c5se \u65e5";
}

// Laid out as the cells lay it out: word-wrapped, in the width less margins and the grid line.
void TstFlexGrid::textTwipsHoldsTextOnOneLine() {
    QFETCH(QString, text);
    FlexGrid grid(1, 1);
    grid.SetColWidth(0, grid.TextTwips(text));
    const QFontMetrics metrics = grid.fontMetrics();
    // The 5 pixels stand for the margins and the grid line. If the width from TextTwips were too
    // small, the text would wrap and its height would exceed that of the one line compared below.
    const QRect laid = metrics.boundingRect(QRect(0, 0, grid.columnWidth(0) - 5, 1000), Qt::TextWordWrap, text);
    QCOMPARE(laid.height(), metrics.height());
}

// The rows cut, add and cut to nothing; the filling flag repeats a cut and an addition while the
// grid holds back its updates.
void TstFlexGrid::setRowsKeepsOtherCells_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("filling");
    QTest::newRow("cut") << 11 << 5 << false;
    QTest::newRow("add") << 5 << 9 << false;
    QTest::newRow("cut to none") << 4 << 0 << false;
    QTest::newRow("cut while filling") << 11 << 5 << true;
    QTest::newRow("add while filling") << 5 << 9 << true;
}

void TstFlexGrid::setRowsKeepsOtherCells() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, filling);
    FlexGrid grid(from, 3);
    // The height for all rows comes first, since -1 overwrites single heights too. It also holds
    // for rows added later: from 5 to 9, rows 5 to 8 must be 240 high and empty.
    grid.SetRowHeight(-1, 240);
    grid.SetRowHeight(1, 430);
    FillLabels(grid);
    // The current row is the last one, so each cut removes it and the grid has to move it.
    grid.SetRow(from - 1);

    if (filling) grid.SetVisible(false);
    grid.SetRows(to);
    if (filling) grid.SetVisible(true);

    QCOMPARE(grid.Rows(), to);
    QCOMPARE(grid.Cols(), 3);
    // The header belongs to the view, so its count shows that the view has followed the model,
    // also after a fill.
    QCOMPARE(grid.verticalHeader()->count(), to);
    // With no rows left the bound is 1, so row 0 is still accepted as the current row.
    QVERIFY(grid.Row() < std::max(to, 1));
    for (int r = 0; r < to; ++r) {
        for (int c = 0; c < 3; ++c) QCOMPARE(grid.TextMatrix(r, c), r < from ? Label(r, c) : QString());
        QCOMPARE(grid.RowHeight(r), r == 1 ? 430 : 240);
    }
}

void TstFlexGrid::clearDropsContentKeepsCounts() {
    FlexGrid grid(4, 3);
    grid.SetRowHeight(2, 620);
    grid.SetColAlignment(1, FlexGrid::Centre);
    FillLabels(grid);
    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetCellBackColor(Qt::red);
    grid.SetCellForeColor(Qt::blue);
    grid.SetCellFontBold(true);
    grid.SetCellFontStrikeThrough(true);

    grid.Clear();

    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(grid.Cols(), 3);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(grid.TextMatrix(r, c), QString());
            // No row is fixed here, so row 0 must be white as well.
            QCOMPARE(Back(grid, r, c), QColor(Qt::white));
            QCOMPARE(Fore(grid, r, c), QColor(Qt::black));
            QVERIFY(!Role(grid, r, c, Qt::FontRole).isValid());
        }
    QVERIFY(!grid.CellFontBold());
    QVERIFY(!grid.CellFontStrikeThrough());
    // Sizes and alignment belong to rows and columns, not to the cells.
    QCOMPARE(grid.RowHeight(2), 620);
    QCOMPARE(Role(grid, 3, 1, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

void TstFlexGrid::cellOperationsActOnCurrentCellOnly() {
    FlexGrid grid(4, 3);
    grid.SetFixedRows(1);
    FillLabels(grid);
    grid.SetRow(2);
    grid.SetCol(1);
    QCOMPARE(grid.Text(), Label(2, 1));

    grid.SetCellBackColor(Qt::red);
    grid.SetCellForeColor(Qt::blue);
    grid.SetCellFontBold(true);
    grid.SetCellFontStrikeThrough(true);
    // Reading and writing other cells leaves the current cell where it is.
    grid.SetTextMatrix(3, 2, QStringLiteral("x"));
    QCOMPARE(grid.TextMatrix(0, 0), Label(0, 0));
    QCOMPARE(grid.Row(), 2);
    QCOMPARE(grid.Col(), 1);

    QCOMPARE(grid.CellBackColor(), QColor(Qt::red));
    QCOMPARE(grid.CellForeColor(), QColor(Qt::blue));
    const QFont font = Role(grid, 2, 1, Qt::FontRole).value<QFont>();
    QVERIFY(font.bold());
    QVERIFY(font.strikeOut());
    // Fixed rows take the palette's button colour as background, without any cell colour being
    // set.
    const QColor heading = QApplication::palette().color(QPalette::Button);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            if (r == 2 && c == 1) continue;
            QCOMPARE(Back(grid, r, c), r == 0 ? heading : QColor(Qt::white));
            QVERIFY(!Role(grid, r, c, Qt::FontRole).isValid());
        }
    QCOMPARE(Fore(grid, 3, 1), QColor(Qt::black));
}

// A click on the fixed heading row counts too: it makes that cell current like any other.
void TstFlexGrid::clickMakesCellCurrentBeforeClick_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("day cell") << 3 << 4;
    QTest::newRow("last cell") << 6 << 6;
    QTest::newRow("heading row") << 0 << 2;
}

void TstFlexGrid::clickMakesCellCurrentBeforeClick() {
    QFETCH(int, row);
    QFETCH(int, col);
    // The calendar's layout: 7 x 7, one fixed row of weekday names.
    FlexGrid grid(7, 7);
    grid.SetFixedRows(1);
    // Seven columns of 450 twips make the 3150 of the width and seven rows of 300 the 2100 of the
    // height, so the whole grid is meant to show without scrolling.
    grid.SetColWidth(-1, 450);
    grid.SetRowHeight(-1, 300);
    grid.setGeometry(Twips::Rect(120, 600, 3150, 2100));
    FillLabels(grid);
    // The starting cell is none of those clicked, so the position seen in the handler can only
    // come from the click.
    grid.SetRow(1);
    grid.SetCol(0);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    QList<QPoint> seen;
    QString text;
    connect(&grid, &FlexGrid::Click, this, [&] {
        // Read inside the handler: a grid that sent Click before moving the current cell would
        // record the old one. The point holds the column as x and the row as y.
        seen << QPoint(grid.Col(), grid.Row());
        text = grid.Text();
    });
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    QVERIFY(grid.viewport()->rect().contains(cell));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());

    QCOMPARE(seen, QList<QPoint>{QPoint(col, row)});
    QCOMPARE(text, Label(row, col));

    // A click made from code follows the same path: the cell becomes current, then Click is sent
    // once.
    grid.ClickCell(1, 5);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.last(), QPoint(5, 1));
}

void TstFlexGrid::sizesSurviveFillAndAllRows() {
    FlexGrid grid(11, 3);
    grid.SetRowHeight(-1, 240);
    grid.SetColWidth(0, 1200);
    grid.SetColWidth(1, 3775);
    grid.SetRowHeight(3, 1950);
    grid.SetRowHeight(4, 250);  // not a whole number of pixels
    QCOMPARE(grid.RowHeight(3), 1950);
    // The height must come back as it was set. At 15 twips a pixel, 250 is 16.67 pixels, and a
    // value worked back from whole pixels would be 240 or 255.
    QCOMPARE(grid.RowHeight(4), 250);
    QCOMPARE(grid.rowHeight(3), Twips::ToPixels(1950));
    QCOMPARE(grid.rowHeight(4), Twips::ToPixels(250));
    QCOMPARE(grid.columnWidth(1), Twips::ToPixels(3775));

    // A rebuild as the views do it: cut, all rows back to 240, grow, one row set while hidden.
    grid.SetVisible(false);
    grid.Clear();
    // The cut drops rows 3 and 4 with their own heights, so the rows that grow in their place must
    // take the 240 and not 1950 or 250.
    grid.SetRows(2);
    grid.SetRowHeight(-1, 240);
    grid.SetRows(14);
    grid.SetRowHeight(5, 620);
    grid.SetVisible(true);

    QCOMPARE(grid.verticalHeader()->count(), 14);
    for (int r = 0; r < 14; ++r) {
        const int twips = r == 5 ? 620 : 240;
        QCOMPARE(grid.RowHeight(r), twips);
        QCOMPARE(grid.rowHeight(r), Twips::ToPixels(twips));
    }
    // Column widths are not part of the refill and must outlast Clear and both changes of the row
    // count.
    QCOMPARE(grid.ColWidth(0), 1200);
    QCOMPARE(grid.columnWidth(0), Twips::ToPixels(1200));
    QCOMPARE(grid.columnWidth(1), Twips::ToPixels(3775));

    // Setting all rows again also replaces the single 620 of row 5, and the two rows added next
    // take 300.
    grid.SetRowHeight(-1, 300);
    grid.SetRows(16);
    for (int r = 0; r < 16; ++r) {
        QCOMPARE(grid.RowHeight(r), 300);
        QCOMPARE(grid.rowHeight(r), Twips::ToPixels(300));
    }
}

void TstFlexGrid::fillSendsNoCellSignalsAndDrawsOnceAtEnd() {
    FlexGrid grid(11, 3);
    grid.resize(345, 160);
    PaintCounter counter;
    grid.viewport()->installEventFilter(&counter);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The first painting must be over before the counter is set to 0, or it could be counted as
    // part of the fill.
    QTRY_VERIFY(counter.paints > 0);

    QSignalSpy changed(&grid.Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&grid.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&grid.Model(), &QAbstractItemModel::rowsInserted);
    grid.SetVisible(false);
    counter.paints = 0;
    grid.Clear();
    grid.SetRowHeight(-1, 240);
    for (int r = 0; r < 40; ++r) {
        // The first 11 rows exist already; from r = 11 on the grid grows by one row each time, 29
        // times in all, and none of these may send rowsInserted.
        if (r == grid.Rows()) grid.SetRows(r + 1);
        grid.SetTextMatrix(r, 0, Label(r, 0));
        grid.SetRow(r);
        grid.SetCellForeColor(Qt::red);
        grid.SetCellFontStrikeThrough(true);
    }
    // An update is asked for and the events are run, so a grid that could still paint during the
    // fill would do so here.
    grid.viewport()->update();
    QCoreApplication::processEvents();
    // Two different things: Visible is the grid's own fill flag, while isVisible is Qt's state of
    // the widget.
    QVERIFY(!grid.Visible());
    QVERIFY(grid.isVisible());  // the control keeps its place: no flicker
    QCOMPARE(counter.paints, 0);

    grid.SetVisible(true);
    // The whole fill reaches the view as one model reset, in place of a signal for each cell and
    // each row.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(grid.verticalHeader()->count(), 40);
    QTRY_VERIFY(counter.paints > 0);

    // Outside a fill a write refreshes its own cell only.
    grid.SetTextMatrix(2, 1, QStringLiteral("x"));
    QCOMPARE(changed.size(), 1);
    const QModelIndex cell = grid.Model().index(2, 1);
    // The first and last index of the signal are the same cell, so the changed range is exactly
    // one cell.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), cell);
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), cell);
    QCOMPARE(reset.size(), 1);
}

// With 11 rows and 3 columns the valid indexes end at 10 and 2. For sizes -1 means all, so -2 is
// the first refused there, while the current column and a cell's text refuse -1 already.
void TstFlexGrid::badIndexesThrow() {
    FlexGrid grid(11, 3);
    QVERIFY_THROWS_EXCEPTION(Error, grid.TextMatrix(11, 0));
    QVERIFY_THROWS_EXCEPTION(Error, grid.TextMatrix(0, 3));
    QVERIFY_THROWS_EXCEPTION(Error, grid.SetTextMatrix(-1, 0, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(Error, grid.SetRow(11));
    QVERIFY_THROWS_EXCEPTION(Error, grid.SetCol(-1));
    QVERIFY_THROWS_EXCEPTION(Error, grid.SetRowHeight(11, 240));
    QVERIFY_THROWS_EXCEPTION(Error, grid.SetColWidth(-2, 240));
    QVERIFY_THROWS_EXCEPTION(Error, grid.ClickCell(0, 3));
    try {
        grid.TextMatrix(20, 0);
        QFAIL("no error");
    } catch (const Error& e) {
        // Callers can tell the error by its number, which the checks above, looking only at the
        // type, do not cover.
        QCOMPARE(e.number(), 381);
    }
    // Cutting rows below the current one moves the current cell into the grid.
    grid.SetRow(10);
    grid.SetRows(4);
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.Text(), QString());
}

// Qt's model tester checks every signal and count of the grid's model while a view's whole
// round of operations runs: a wrong rowCount or a missing change signal fails here.
void TstFlexGrid::modelStaysConsistent() {
    FlexGrid grid(11, 3);
    // Model gives a const reference but the tester takes a plain pointer, hence the cast. In
    // QtTest mode a broken model rule is reported as a failure of this test.
    QAbstractItemModelTester tester(const_cast<GridModel*>(&grid.Model()),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    FillLabels(grid);
    // From here the rows grow under a fill; the calls after SetVisible(true) send their own
    // signals, so the tester sees both ways of working.
    grid.SetVisible(false);
    grid.Clear();
    grid.SetRows(11);
    for (int row = 0; row < 40; ++row) {
        if (row == grid.Rows()) grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 1, Label(row, 1));
    }
    grid.SetRowHeight(-1, 240);
    grid.SetVisible(true);
    grid.SetRow(3);
    grid.SetCol(1);
    grid.SetCellBackColor(Qt::red);
    grid.SetCellForeColor(Qt::blue);
    grid.SetCellFontBold(true);
    grid.SetCellFontStrikeThrough(true);
    grid.SetRowHeight(3, 1950);
    grid.SetRows(5);
    grid.SetCols(7);
    grid.SetFixedRows(1);
    grid.SetCols(3);
    // Down to no rows and up again: the current cell was in row 3, and the grid must get through
    // having no row to put it in.
    grid.SetRows(0);
    grid.SetRows(2);
    QCOMPARE(grid.Model().rowCount(), 2);
}

QTEST_MAIN(TstFlexGrid)
#include "tst_flexgrid.moc"
