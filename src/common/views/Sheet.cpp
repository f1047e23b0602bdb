// What every view build does first and last, and the date that the Diary and the
// Anniversaries are shown for.
#include "common/ModCommon.h"

#include "common/rules/DateFormats.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"

#include <QAction>
#include <QPushButton>

namespace {

constexpr int FirstRows = 11;
constexpr int RowTwips = 240;

}  // namespace

void ModCommon::BeginView(bool keepRows) {
    FlexGrid& grid = *Main->FGrPaper;
    grid.SetVisible(false);
    Main->MenEditCopy->setEnabled(false);
    Main->MenEditCopyemail->setEnabled(false);
    grid.Clear();
    if (!keepRows)
        grid.SetRows(FirstRows);
    grid.SetRowHeight(-1, RowTwips);
    SelectedRow = -1;
    for (QPushButton* button : {Main->ComSmallest, Main->ComSmaller, Main->ComLarger, Main->ComLargest,
                                Main->ComEdit, Main->ComDelete, Main->ComInfoPlus})
        button->setEnabled(false);
}

void ModCommon::EndView() { Main->FGrPaper->SetVisible(true); }

void ModCommon::ShowDate(const QDate& date) {
    CurrentDate = date;
    Main->LabDate->setText(DateFormats::Format(date, DateFormats::LongDate));
    if (CurrentMode == Mode::Diary)
        ShowDiary(CurrentDate);
    else
        ShowAnniversaries(CurrentDate);
}
