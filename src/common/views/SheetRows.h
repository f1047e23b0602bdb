#pragma once

#include "base/Error.h"
#include "platform/FlexGrid.h"

#include <QCoreApplication>
#include <QString>

// What the view builders share: the mark of an entry with a note, the rows they count and
// the three cells of an entry's row.
namespace SheetRows {

inline const QString InfoPlusMark = QStringLiteral(" +");

// The grid's row counter is 16 bits wide: rows 0 to 32,767.
class RowCounter {
public:
    explicit RowCounter(FlexGrid& grid) : grid_(grid) {}
    int Next() {
        if (row_ == 32767)
            throw Error(Error::Overflow, QCoreApplication::translate(
                                             "Sheet", "Overflow: the sheet cannot show more than 32,768 entries."));
        ++row_;
        if (row_ == grid_.Rows()) grid_.SetRows(row_ + 1);
        return row_;
    }

private:
    FlexGrid& grid_;
    int row_ = -1;
};

// Column 0 the kind's own text, column 1 the entry's text, column 2 its code.
inline void WriteRow(FlexGrid& grid, int row, const QString& first, const QString& text, int code) {
    grid.SetTextMatrix(row, 0, first);
    grid.SetTextMatrix(row, 1, text);
    grid.SetTextMatrix(row, 2, QString::number(code));
}

}  // namespace SheetRows
