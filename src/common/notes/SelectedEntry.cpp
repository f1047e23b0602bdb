// The entry of the selected grid row, which Info Plus, Delete and Copy act on.
#include "Notes.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "platform/FlexGrid.h"
#include <QCoreApplication>

namespace {

// SelectedRow is compared with the grid's row count at each call, so an index below 0 or past the
// last row throws before TextMatrix is asked for it.
void RequireSelection(const ModCommon& common) {
    if (common.Window.SelectedRow < 0 || common.Window.SelectedRow >= common.Main->FGrPaper->Rows())
        throw Error(Error::NoCurrentRecord, QCoreApplication::translate("SelectedEntry", "No entry is selected."));
}

}  // namespace

QString ModCommon::SelectedEntryTable() const {
    RequireSelection(*this);
    return Notes::EntryTableOf(Window.CurrentMode, Main->FGrPaper->TextMatrix(Window.SelectedRow, 0));
}

qint64 ModCommon::SelectedEntryCode() const {
    RequireSelection(*this);
    bool ok = false;
    // Text that is empty or no number leaves ok false, and codes start at 1, so a row without a
    // usable code in column 2 is refused.
    const qint64 code = Main->FGrPaper->TextMatrix(Window.SelectedRow, 2).toLongLong(&ok);
    if (!ok || code < 1)
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("SelectedEntry", "The selected row holds no entry."));
    return code;
}
