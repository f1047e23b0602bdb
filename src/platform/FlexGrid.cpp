/*
 * Puts a checked, twip-based grid interface over a Qt table view. Cell contents live in the
 * GridModel member, while row heights and column widths are kept here in twips and turned into
 * header pixels by ApplyRowHeights and ApplyColWidths. Cell operations act on the current cell,
 * which SetRow, SetCol and clicks move. Between SetVisible(false) and SetVisible(true) the model
 * is filling: size changes are only recorded, and they reach the headers when the fill ends.
 */
#include "FlexGrid.h"

#include <cmath>

#include "Twips.h"
#include "base/Error.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// A twip is a twentieth of a point, so 240 is 12 points and 960 is 48 points.
constexpr int StartRowHeight = 240;  // twips
constexpr int StartColWidth = 960;
constexpr int TextMargin = 2;  // pixels each side of a cell's text

// The numbers and texts the grid control reports for bad arguments.
constexpr int InvalidPropertyValue = 380;
constexpr int SubscriptOutOfRange = 381;
constexpr int InvalidRowValue = 30009;
constexpr int InvalidColumnValue = 30010;

// The argument checks below call this before they change anything, so a rejected call leaves the
// grid as it was.
[[noreturn]] void Fail(int number, const QString& description) { throw Error(number, description); }

// The cell colours are the only marks a cell gets: no focus rectangle, no selection or
// hover highlight drawn over them. Text is clipped at the cell, never elided: a narrow
// calendar column must still show "Wed", not "...".
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws in two passes: the style paints the cell with its text removed, then the text is drawn
    // here, because the style would elide text that is too wide.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // With these states left in, the style would draw its own focus, selection and hover marks
        // over the cell's colours.
        cell.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
        const QString text = cell.text;
        cell.text.clear();
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

        // Clip, font and pen are changed for this cell only; without the save and restore they
        // would carry over to the next one painted.
        painter->save();
        painter->setClipRect(cell.rect);
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(QPalette::Text));
        int flags = int(cell.displayAlignment);
        // The view passes this feature on because the constructor turns word wrap on.
        if (cell.features & QStyleOptionViewItem::WrapText) flags |= Qt::TextWordWrap;
        painter->drawText(cell.rect.adjusted(TextMargin, 0, -TextMargin, 0), flags, text);
        painter->restore();
    }
};

}  // namespace

// The size vectors take their lengths from model_, so model_ must stay declared before them in the
// class. The scale is read once, here, and used for every later conversion.
FlexGrid::FlexGrid(int rows, int cols, QWidget* parent) :
      QTableView(parent),
      model_(rows, cols),
      rowHeights_(std::size_t(model_.Rows()), StartRowHeight),
      colWidths_(std::size_t(model_.Cols()), StartColWidth),
      defaultRowHeight_(StartRowHeight),
      defaultColWidth_(StartColWidth),
      scale_(Twips::CurrentScale()) {
    // A view does not own its delegate; the parent given here is what deletes it.
    setItemDelegate(new CellDelegate(this));
    setModel(&model_);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        // Lets a section shrink to nothing, so that a height or width of 0 twips can take effect.
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
    }
    verticalHeader()->setDefaultSectionSize(Twips::ToPixels(defaultRowHeight_, scale_));
    horizontalHeader()->setDefaultSectionSize(Twips::ToPixels(defaultColWidth_, scale_));
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(true);
    setShowGrid(true);
    // The forms size their grids to the cells exactly; a frame would cost the last pixels.
    setFrameShape(QFrame::NoFrame);
    // Columns past the visible width (the entry code) are not for reading.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click must not scroll the sheet sideways to show all of a wide cell.
    setAutoScroll(false);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Clicks during a fill are dropped. The range test keeps the check in ClickCell from
        // throwing out of a Qt event handler.
        if (!model_.Filling() && index.isValid() && index.row() < Rows() && index.column() < Cols())
            ClickCell(index.row(), index.column());
    });
}

void FlexGrid::SetRows(int rows) {
    if (rows < 0) Fail(InvalidPropertyValue, QCoreApplication::translate("FlexGrid", "Invalid property value"));
    model_.SetRows(rows);
    rowHeights_.resize(std::size_t(rows), defaultRowHeight_);
    // Keeps the current row inside the grid: with row 7 current, cutting to 5 rows makes it 4.
    // With no rows left it is 0, which CheckCell then rejects.
    row_ = std::clamp(row_, 0, std::max(rows - 1, 0));
}

void FlexGrid::SetCols(int cols) {
    if (cols < 0) Fail(InvalidPropertyValue, QCoreApplication::translate("FlexGrid", "Invalid property value"));
    model_.SetCols(cols);
    colWidths_.resize(std::size_t(cols), defaultColWidth_);
    col_ = std::clamp(col_, 0, std::max(cols - 1, 0));
    // During a fill this is left to SetVisible(true), which applies the widths for the final set
    // of columns.
    if (!model_.Filling()) ApplyColWidths();
}

void FlexGrid::SetFixedRows(int rows) {
    if (rows < 0 || rows > Rows())
        Fail(InvalidPropertyValue, QCoreApplication::translate("FlexGrid", "Invalid property value"));
    model_.SetFixedRows(rows);
}

// Moves the current cell without raising Click. In a grid with no rows every value is refused, 0
// included.
void FlexGrid::SetRow(int row) {
    if (row < 0 || row >= Rows()) Fail(InvalidRowValue, QCoreApplication::translate("FlexGrid", "Invalid Row value"));
    row_ = row;
}

void FlexGrid::SetCol(int col) {
    if (col < 0 || col >= Cols())
        Fail(InvalidColumnValue, QCoreApplication::translate("FlexGrid", "Invalid Column value"));
    col_ = col;
}

// Guards each access to a cell. The current cell needs it too, since row_ and col_ stay 0 when the
// grid has no rows or columns.
void FlexGrid::CheckCell(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        Fail(SubscriptOutOfRange, QCoreApplication::translate("FlexGrid", "Subscript out of range"));
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

QString FlexGrid::TextMatrix(int row, int col) const {
    CheckCell(row, col);
    return model_.At(row, col).text;
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    CheckCell(row, col);
    model_.SetText(row, col, text);
}

void FlexGrid::SetRowHeight(int row, int twips) {
    if (twips < 0) Fail(InvalidPropertyValue, QCoreApplication::translate("FlexGrid", "Invalid property value"));
    if (row == -1) {
        defaultRowHeight_ = twips;
        // Replaces heights set for single rows as well; rows that SetRows adds later start from
        // the new default.
        std::fill(rowHeights_.begin(), rowHeights_.end(), twips);
    } else {
        if (row < 0 || row >= Rows())
            Fail(SubscriptOutOfRange, QCoreApplication::translate("FlexGrid", "Subscript out of range"));
        rowHeights_[std::size_t(row)] = twips;
    }
    // During a fill the view's rows are those of before it; the sizes follow at its end.
    if (!model_.Filling()) ApplyRowHeights();
}

// Gives the stored twips rather than the header's pixels, so the answer is free of pixel rounding
// and already right during a fill.
int FlexGrid::RowHeight(int row) const {
    if (row < 0 || row >= Rows())
        Fail(SubscriptOutOfRange, QCoreApplication::translate("FlexGrid", "Subscript out of range"));
    return rowHeights_[std::size_t(row)];
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (twips < 0) Fail(InvalidPropertyValue, QCoreApplication::translate("FlexGrid", "Invalid property value"));
    if (col == -1) {
        defaultColWidth_ = twips;
        std::fill(colWidths_.begin(), colWidths_.end(), twips);
    } else {
        if (col < 0 || col >= Cols())
            Fail(SubscriptOutOfRange, QCoreApplication::translate("FlexGrid", "Subscript out of range"));
        colWidths_[std::size_t(col)] = twips;
    }
    if (!model_.Filling()) ApplyColWidths();
}

int FlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= Cols())
        Fail(SubscriptOutOfRange, QCoreApplication::translate("FlexGrid", "Subscript out of range"));
    return colWidths_[std::size_t(col)];
}

void FlexGrid::SetColAlignment(int col, Alignment alignment) {
    if (col < 0 || col >= Cols())
        Fail(SubscriptOutOfRange, QCoreApplication::translate("FlexGrid", "Subscript out of range"));
    // Any value other than Centre gives left and top.
    model_.SetAlignment(
        col, alignment == Centre ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
}

// An advance of 40 pixels asks for 40 + 1 + 4 + 1 = 46. The result is divided by scale_ because
// ApplyColWidths brings the scale in again when it converts the stored width.
int FlexGrid::TextTwips(const QString& text) const {
    // Advances are fractional: a line laid out in exactly the rounded width breaks. Then the
    // margins each side and the grid line.
    return int(std::lround(Twips::FromPixels(fontMetrics().horizontalAdvance(text) + 1 + 2 * TextMargin + 1) / scale_));
}

void FlexGrid::SetCellBackColor(const QColor& colour) {
    CheckCell(row_, col_);
    model_.SetBackColor(row_, col_, colour);
}

void FlexGrid::SetCellForeColor(const QColor& colour) {
    CheckCell(row_, col_);
    model_.SetForeColor(row_, col_, colour);
}

void FlexGrid::SetCellFontBold(bool on) {
    CheckCell(row_, col_);
    model_.SetBold(row_, col_, on);
}

void FlexGrid::SetCellFontStrikeThrough(bool on) {
    CheckCell(row_, col_);
    model_.SetStrikeThrough(row_, col_, on);
}

// The colours read back are those drawn, defaults included.
QColor FlexGrid::CellBackColor() const {
    CheckCell(row_, col_);
    return model_.data(model_.index(row_, col_), Qt::BackgroundRole).value<QBrush>().color();
}

QColor FlexGrid::CellForeColor() const {
    CheckCell(row_, col_);
    return model_.data(model_.index(row_, col_), Qt::ForegroundRole).value<QBrush>().color();
}

bool FlexGrid::CellFontBold() const {
    CheckCell(row_, col_);
    return model_.At(row_, col_).bold;
}

bool FlexGrid::CellFontStrikeThrough() const {
    CheckCell(row_, col_);
    return model_.At(row_, col_).strikeThrough;
}

void FlexGrid::Clear() { model_.Clear(); }

void FlexGrid::SetVisible(bool visible) {
    // Fills do not nest: a second SetVisible(false) does nothing, and the first SetVisible(true)
    // ends the fill.
    if (visible == Visible()) return;
    if (!visible) {
        // The widget stays shown; it only stops painting, so the form does not flicker.
        setUpdatesEnabled(false);
        model_.BeginFill();
        return;
    }
    // The order matters: the fill must end before the sizes are applied, as until then the headers
    // still count the old rows and columns. Painting comes back last, so the sheet first appears
    // with its final sizes and scroll position.
    model_.EndFill();
    ApplyRowHeights();
    ApplyColWidths();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    setUpdatesEnabled(true);
}

// Raises Click even if the cell was already the current one. Unlike a mouse click, a direct call
// is not dropped during a fill, and a cell outside the grid throws.
void FlexGrid::ClickCell(int row, int col) {
    CheckCell(row, col);
    row_ = row;
    col_ = col;
    Q_EMIT Click();
}

void FlexGrid::ApplyRowHeights() {
    QHeaderView* header = verticalHeader();
    // Must come before the loop: setting the default also resizes the sections already there, and
    // would wipe out heights applied earlier.
    header->setDefaultSectionSize(Twips::ToPixels(defaultRowHeight_, scale_));
    // The header may count fewer or more rows than the model, so only those that both have are
    // touched.
    const int rows = std::min(Rows(), header->count());
    for (int r = 0; r < rows; ++r) {
        const int pixels = Twips::ToPixels(rowHeights_[std::size_t(r)], scale_);
        // Rows already at the right size, such as those of default height, are skipped to spare
        // the header needless work.
        if (header->sectionSize(r) != pixels) header->resizeSection(r, pixels);
    }
}

void FlexGrid::ApplyColWidths() {
    QHeaderView* header = horizontalHeader();
    // As with the rows, the default goes first so that the single widths set below survive it.
    header->setDefaultSectionSize(Twips::ToPixels(defaultColWidth_, scale_));
    const int cols = std::min(Cols(), header->count());
    for (int c = 0; c < cols; ++c) {
        const int pixels = Twips::ToPixels(colWidths_[std::size_t(c)], scale_);
        if (header->sectionSize(c) != pixels) header->resizeSection(c, pixels);
    }
}
