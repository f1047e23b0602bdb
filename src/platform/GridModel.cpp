/*
 * Serves a table of styled cells to Qt views from one row-major vector, with alignment kept per
 * column. The cell setters write through CellAt and then call Changed, which tells the views about
 * that one cell. Size changes are announced as inserted or removed rows and columns. Between
 * BeginFill and EndFill all of this is silent, because the model reset they bracket makes the
 * views read everything again. Callers pass rows and columns within the current size, since the
 * setters do not check them.
 */
#include "GridModel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace {
constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

// The vectors are sized from the clamped members, not the arguments, which relies on rows_ and
// cols_ being declared before them.
GridModel::GridModel(int rows, int cols, QObject* parent) :
      QAbstractTableModel(parent),
      rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(std::size_t(rows_) * std::size_t(cols_)),
      alignment_(std::size_t(cols_), DefaultAlignment) {}

// A valid parent is a cell, and cells have no children in a flat table.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // A view may ask while a fill is under way, with indexes from before it.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
    const Cell& cell = At(index.row(), index.column());
    const bool heading = index.row() < fixedRows_;
    switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::BackgroundRole:
            if (cell.back.isValid()) return QBrush(cell.back);
            // A cell without a colour of its own follows the palette's button in heading rows, and
            // is white elsewhere.
            return heading ? QGuiApplication::palette().button() : QBrush(Qt::white);
        case Qt::ForegroundRole:
            if (cell.fore.isValid()) return QBrush(cell.fore);
            return heading ? QGuiApplication::palette().buttonText() : QBrush(Qt::black);
        case Qt::FontRole:
            if (!cell.bold && !cell.strikeThrough) return {};
            {
                // Only the styles are set; the view resolves the rest from its own font.
                QFont font;
                if (cell.bold) font.setBold(true);
                if (cell.strikeThrough) font.setStrikeOut(true);
                return font;
            }
        case Qt::TextAlignmentRole:
            return int(alignment_[std::size_t(index.column())]);
        default:
            return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Enabled but not selectable or editable, so a view offers neither on these cells.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void GridModel::SetRows(int rows) {
    rows = std::max(rows, 0);
    if (rows == rows_) return;
    // Cells are stored row by row, so rows come and go at the end of the vector.
    const std::size_t size = std::size_t(rows) * std::size_t(cols_);
    // The reset begun by BeginFill already covers the change; row signals must not be nested
    // inside it.
    if (filling_) {
        cells_.resize(size);
        rows_ = rows;
        fixedRows_ = std::min(fixedRows_, rows_);
        return;
    }
    if (rows > rows_) {
        // Both ends are inclusive: growing from 3 to 5 rows announces rows 3 and 4.
        beginInsertRows({}, rows_, rows - 1);
        cells_.resize(size);
        rows_ = rows;
        endInsertRows();
    } else {
        beginRemoveRows({}, rows, rows_ - 1);
        cells_.resize(size);
        rows_ = rows;
        // Lowered before the removal is announced as done, so that the headings never reach past
        // the last row.
        fixedRows_ = std::min(fixedRows_, rows_);
        endRemoveRows();
    }
}

void GridModel::SetCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == cols_) return;
    // The column count is the stride, so cells move when it changes: cell (1, 0) goes from
    // position 3 to 5 when 3 columns become 5.
    std::vector<Cell> cells(std::size_t(rows_) * std::size_t(cols));
    const int kept = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < kept; ++c)
            cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = std::move(CellAt(r, c));
    // At computes positions from cols_, so the vector and the count have to change together.
    const auto replace = [&] {
        cells_ = std::move(cells);
        cols_ = cols;
        alignment_.resize(std::size_t(cols_), DefaultAlignment);
    };
    if (filling_)
        replace();
    else if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        replace();
        endInsertColumns();
    } else {
        beginRemoveColumns({}, cols, cols_ - 1);
        replace();
        endRemoveColumns();
    }
}

void GridModel::SetFixedRows(int rows) {
    // Limited by the present row count, so the rows must be set first: asking for 2 on an empty
    // grid leaves 0.
    rows = std::clamp(rows, 0, rows_);
    if (rows == fixedRows_) return;
    // Covers rows that gain or lose the heading look: going from 1 to 3, or back, repaints rows 0
    // to 2.
    const int changedTo = std::max(rows, fixedRows_);
    fixedRows_ = rows;
    if (!filling_ && cols_ > 0) Q_EMIT dataChanged(index(0, 0), index(changedTo - 1, cols_ - 1));
}

void GridModel::SetText(int row, int col, const QString& text) {
    CellAt(row, col).text = text;
    Changed(row, col);
}

void GridModel::SetBackColor(int row, int col, const QColor& colour) {
    CellAt(row, col).back = colour;
    Changed(row, col);
}

void GridModel::SetForeColor(int row, int col, const QColor& colour) {
    CellAt(row, col).fore = colour;
    Changed(row, col);
}

void GridModel::SetBold(int row, int col, bool on) {
    CellAt(row, col).bold = on;
    Changed(row, col);
}

void GridModel::SetStrikeThrough(int row, int col, bool on) {
    CellAt(row, col).strikeThrough = on;
    Changed(row, col);
}

void GridModel::SetAlignment(int col, Qt::Alignment alignment) {
    alignment_[std::size_t(col)] = alignment;
    if (!filling_ && rows_ > 0) Q_EMIT dataChanged(index(0, col), index(rows_ - 1, col), {Qt::TextAlignmentRole});
}

void GridModel::Clear() {
    // Column alignment belongs to the column, not to its cells, and stays.
    std::fill(cells_.begin(), cells_.end(), Cell{});
    // An empty grid has no corner cells to name in the signal.
    if (!filling_ && rows_ > 0 && cols_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

void GridModel::BeginFill() {
    // Fills do not nest: a second call is ignored, and the first EndFill ends the fill.
    if (filling_) return;
    beginResetModel();
    filling_ = true;
}

void GridModel::EndFill() {
    if (!filling_) return;
    // Cleared before the reset ends, so changes made by whoever reacts to the reset are signalled
    // again.
    filling_ = false;
    endResetModel();
}

void GridModel::Changed(int row, int col) {
    if (filling_) return;
    const QModelIndex cell = index(row, col);
    Q_EMIT dataChanged(cell, cell);
}
