// What every view build does first and last, and the date that the Diary and the
// Anniversaries are shown for.
#include "common/ModCommon.h"

#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"

#include <QAction>
#include <QPushButton>

namespace {

// The grid starts with this many rows and RowCounter adds more one at a time: the twelfth entry,
// row 11, is the first to grow it.
constexpr int FirstRows = 11;
constexpr int RowTwips = 240;

}  // namespace

void Views::BeginView(ModCommon& common, bool keepRows) {
    FlexGrid& grid = *common.Main->FGrPaper;
    // Hidden before it is emptied, so the rows are not painted while they are being filled; each
    // builder must reach EndView to show them again.
    grid.SetVisible(false);
    common.Main->MenEditCopy->setEnabled(false);
    common.Main->MenEditCopyemail->setEnabled(false);
    grid.Clear();
    if (!keepRows) grid.SetRows(FirstRows);
    grid.SetRowHeight(-1, RowTwips);
    // Rows count from 0, so -1 means that none is selected.
    common.Window.SelectedRow = -1;
    for (QPushButton* button :
         {common.Main->ComSmallest, common.Main->ComSmaller, common.Main->ComLarger, common.Main->ComLargest,
          common.Main->ComEdit, common.Main->ComDelete, common.Main->ComInfoPlus})
        button->setEnabled(false);
}

void Views::EndView(ModCommon& common) { common.Main->FGrPaper->SetVisible(true); }

void Views::ShowDate(ModCommon& common, const QDate& date) {
    // Stored before the build, so the window's date and the sheet agree.
    common.Window.CurrentDate = date;
    common.Main->LabDate->setText(DateFormats::Format(date, DateFormats::LongDate));
    // Any mode but Diary gets the Anniversaries sheet.
    if (common.Window.CurrentMode == Mode::Diary)
        Views::ShowDiary(common, common.Window.CurrentDate);
    else
        Views::ShowAnniversaries(common, common.Window.CurrentDate);
}
