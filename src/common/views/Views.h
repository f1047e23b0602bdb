#pragma once

#include <QDate>

class ModCommon;

// The sheets of the main window, built from the data set into its grid.
namespace Views {

void ShowDate(ModCommon& common, const QDate& date);
void ShowDiary(ModCommon& common, const QDate& date);
void ShowAnniversaries(ModCommon& common, const QDate& date);
void ShowTasks(ModCommon& common);
void ShowContacts(ModCommon& common);
// What every view build does first and last: the grid hidden and emptied to 11 rows of
// 240 twips, nothing selected, the commands on a selection disabled; then shown again.
// keepRows leaves the row count as the previous view left it (the Anniversaries view).
void BeginView(ModCommon& common, bool keepRows = false);
void EndView(ModCommon& common);
void FillTaskCategories(ModCommon& common);
void FillContactCategories(ModCommon& common);
// The builder of the current mode, as after a deletion.
void RebuildView(ModCommon& common);

}  // namespace Views
