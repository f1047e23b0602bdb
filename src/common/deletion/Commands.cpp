// Delete on the main window, and Edit > Delete... with its dialog.
#include "DeleteForm.h"
#include "Deletion.h"

#include "common/ModCommon.h"
#include "common/rules/DateFormats.h"
#include "platform/ClickLabel.h"
#include "platform/Progress.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDialog>
#include <QRadioButton>

#include <algorithm>
#include <QCoreApplication>

void DeleteForm::SetDate(bool second, const QDate& date) {
    (second ? Date2 : Date1) = date;
    (second ? LabDate2 : LabDate1)->setText(DateFormats::Format(date, DateFormats::ShortDate));
}

void ModCommon::RebuildView() {
    if (CurrentMode == Mode::Diary)
        ShowDiary(CurrentDate);
    else if (CurrentMode == Mode::Anniversaries)
        ShowAnniversaries(CurrentDate);
    else if (CurrentMode == Mode::Tasks)
        ShowTasks();
    else
        ShowContacts();
}

void ModCommon::DeleteSelectedEntry() {
    if (Ui.MsgBox(Parent(), QCoreApplication::translate("Deletion", "Are you sure you want to delete the current entry?"),
                  Prompts::Buttons::OkCancel, Prompts::Icon::None, QStringLiteral("Quorvin")) != Prompts::Answer::Ok)
        return;
    // On failure the view stays as it is, the selection with it.
    if (Trapped([this] { Deletion::DeleteEntry(*Db, DataDir, SelectedEntryTable(), SelectedEntryCode()); }))
        RebuildView();
}

void ModCommon::ShowDeleteRange() {
    DeleteForm& form = Forms->Delete();
    QDialog& dialog = form.Dialog();
    dialog.move(Twips::Point(Main->LeftTwips() + 1430, Main->TopTwips() + 845));
    form.SetDate(false, CurrentDate);
    form.SetDate(true, CurrentDate);
    Ui.ShowModal(dialog);
}

void ModCommon::PickDeleteDate(DeleteForm& form, bool second) {
    // The calendar opens above and left of the dialog, but never off the top or left of the
    // screen; positions are 16-bit values.
    const QDialog& dialog = form.Dialog();
    const auto place = [](int twips) { return std::clamp(twips, 0, 32767); };
    const int top = place(Twips::FromPixels(dialog.frameGeometry().top()) - 600);
    const int left = place(Twips::FromPixels(dialog.frameGeometry().left()) - 300);
    const QString picked = PickDate(top, left, second ? form.Date2 : form.Date1);
    if (!picked.isEmpty())
        form.SetDate(second, DateFormats::ParseDate(picked));
}

void ModCommon::DeleteChosenRange(DeleteForm& form) {
    if (form.Date2 < form.Date1) {
        const QDate earlier = form.Date2;
        form.SetDate(true, form.Date1);
        form.SetDate(false, earlier);
    }
    const bool appointments = form.OptAppointments->isChecked();
    const QString table = appointments ? QStringLiteral("appointments") : QStringLiteral("day_notes");
    Deletion::RangeDeleted deleted;
    {
        Progress progress(&form.Dialog(),
                          appointments ? QCoreApplication::translate("Deletion", "Deleting appointments...") : QCoreApplication::translate("Deletion", "Deleting day-notes..."), 0);
        deleted = Deletion::DeleteRange(*Db, DataDir, table, form.Date1, form.Date2, &progress);
    }
    // The other modes show no appointments or day-notes.
    if (CurrentMode == Mode::Diary)
        ShowDiary(CurrentDate);
    form.Dialog().hide();
    if (!deleted.notesLeft.isEmpty())
        Warn(QCoreApplication::translate("Deletion", "The entries were deleted, but %1 of their note files could not be: %2")
                 .arg(deleted.notesLeft.size())
                 .arg(deleted.notesLeft.front()));
}
