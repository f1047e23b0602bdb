#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <vector>

// The cells of a FlexGrid: texts, colours and font styles, held in one flat vector so that
// filling a sheet costs little more than the string copies. While a fill is under way
// (BeginFill .. EndFill) no per-cell signals are sent; the view is reset once at the end.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        QColor back;  // invalid: the grid's default
        QColor fore;
        bool bold = false;
        bool strikeThrough = false;
    };

    explicit GridModel(int rows, int cols, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void SetRows(int rows);
    void SetCols(int cols);
    void SetFixedRows(int rows);

    const Cell& At(int row, int col) const { return cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)]; }
    void SetText(int row, int col, const QString& text);
    void SetBackColor(int row, int col, const QColor& colour);
    void SetForeColor(int row, int col, const QColor& colour);
    void SetBold(int row, int col, bool on);
    void SetStrikeThrough(int row, int col, bool on);
    // Qt alignment flags of a column.
    void SetAlignment(int col, Qt::Alignment alignment);
    void Clear();

    void BeginFill();
    void EndFill();
    bool Filling() const { return filling_; }

private:
    Cell& CellAt(int row, int col) { return cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)]; }
    void Changed(int row, int col);

    int rows_;
    int cols_;
    int fixedRows_ = 0;
    std::vector<Cell> cells_;
    std::vector<Qt::Alignment> alignment_;
    bool filling_ = false;
};
