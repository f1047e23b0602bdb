#pragma once

#include "GridModel.h"

#include <QColor>
#include <QTableView>

#include <vector>

// The grid control of the forms: rows and columns numbered from 0, sizes in twips, a current
// cell (Row, Col) that the cell operations act on and that a click moves before Click is
// raised. Selection highlighting is the caller's business (cell colours), not the view's.
class FlexGrid final : public QTableView {
    Q_OBJECT
public:
    enum Alignment { LeftTop = 0, Centre = 4 };

    explicit FlexGrid(int rows, int cols, QWidget* parent = nullptr);

    int Rows() const { return model_.Rows(); }
    void SetRows(int rows);  // cuts rows off at the end or adds empty ones there
    int Cols() const { return model_.Cols(); }
    void SetCols(int cols);
    // Drawn as headings. A click on one still moves Row and raises Click; callers ignore it.
    void SetFixedRows(int rows);

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);

    QString Text() const;  // of the current cell
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    void SetRowHeight(int row, int twips);  // row -1: every row
    int RowHeight(int row) const;           // twips
    void SetColWidth(int col, int twips);   // col -1: every column
    int ColWidth(int col) const;
    void SetColAlignment(int col, Alignment alignment);
    // The column width, in twips, that shows text on one line in the grid's font.
    int TextTwips(const QString& text) const;

    // The current cell only.
    void SetCellBackColor(const QColor& colour);
    void SetCellForeColor(const QColor& colour);
    void SetCellFontBold(bool on);
    void SetCellFontStrikeThrough(bool on);
    QColor CellBackColor() const;
    QColor CellForeColor() const;
    bool CellFontBold() const;
    bool CellFontStrikeThrough() const;

    // Empties every cell and drops colours and font styles; rows and columns stay.
    void Clear();

    // Visible(false) while a sheet is refilled: nothing is drawn or laid out until
    // Visible(true). The control keeps its place on the form, so the window does not flicker.
    // A refilled sheet shows its first row: the old scroll position belongs to other rows.
    void SetVisible(bool visible);
    bool Visible() const { return !model_.Filling(); }

    // Test and benchmark hook: what a click on (row, col) does.
    void ClickCell(int row, int col);

    const GridModel& Model() const { return model_; }

Q_SIGNALS:
    void Click();

private:
    void ApplyRowHeights();
    void ApplyColWidths();
    void CheckCell(int row, int col) const;

    GridModel model_;
    std::vector<int> rowHeights_;  // twips
    std::vector<int> colWidths_;   // twips
    int defaultRowHeight_;         // twips, given to rows added later
    int defaultColWidth_;
    qreal scale_;  // of the twips: a dialog's grid grows with its dialog
    int row_ = 0;
    int col_ = 0;
};
