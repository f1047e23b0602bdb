// Delete on the main window, and Edit > Delete... with its dialog.
#include "DeleteForm.h"
#include "Deletion.h"

#include "common/ModCommon.h"
#include "common/pickers/PickDate.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/Frames.h"
#include "platform/Progress.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDialog>
#include <QRadioButton>

#include <QCoreApplication>
#include <algorithm>

// The routines below change the dates only through here, which keeps each value and its label in
// step.
void DeleteForm::SetDate(bool second, const QDate& date) {
    (second ? Date2 : Date1) = date;
    (second ? LabDate2 : LabDate1)->setText(DateFormats::Format(date, DateFormats::ShortDate));
}

// Draws the current mode's view again. Diary and Anniversaries are rebuilt on the current date, so
// the user stays where they were; a mode not named here falls through to Contacts.
void Views::RebuildView(ModCommon& common) {
    if (common.Window.CurrentMode == Mode::Diary)
        Views::ShowDiary(common, common.Window.CurrentDate);
    else if (common.Window.CurrentMode == Mode::Anniversaries)
        Views::ShowAnniversaries(common, common.Window.CurrentDate);
    else if (common.Window.CurrentMode == Mode::Tasks)
        Views::ShowTasks(common);
    else
        Views::ShowContacts(common);
}

void Deletion::DeleteSelectedEntry(ModCommon& common) {
    if (common.Ui.MsgBox(common.Parent(),
                         QCoreApplication::translate("Deletion", "Are you sure you want to delete the current entry?"),
                         Prompts::Buttons::OkCancel, Prompts::Icon::None,
                         QStringLiteral("Quorvin")) != Prompts::Answer::Ok)
        return;
    // On failure the view stays as it is, the selection with it.
    if (common.Trapped([&common] {
            // The table and code are looked up inside the trapped call, so a failure there is
            // handled like a failed deletion.
            Deletion::DeleteEntry(*common.Db, common.DataDir, common.SelectedEntryTable(), common.SelectedEntryCode());
        }))
        Views::RebuildView(common);
}

void Deletion::ShowDeleteRange(ModCommon& common) {
    DeleteForm& form = common.Forms->Delete();
    QDialog& dialog = form.Dialog();
    dialog.move(Twips::Point(common.Main->LeftTwips() + 1430, common.Main->TopTwips() + 845));
    // Both ends start on the current date. As the range includes both, confirming at once deletes
    // that single day's entries.
    form.SetDate(false, common.Window.CurrentDate);
    form.SetDate(true, common.Window.CurrentDate);
    common.Ui.ShowModal(dialog);
}

void Deletion::PickDeleteDate(ModCommon& common, DeleteForm& form, bool second) {
    // The calendar opens above and left of the dialog, but never off the top or left of the
    // screen; positions are 16-bit values.
    const QDialog& dialog = form.Dialog();
    // A frame top of 450 twips gives 450 - 600 = -150, which becomes 0.
    const auto place = [](int twips) { return std::clamp(twips, 0, 32767); };
    const QRect frame = Frames::FrameGeometry(dialog);
    const int top = place(Twips::FromPixels(frame.top()) - 600);
    const int left = place(Twips::FromPixels(frame.left()) - 300);
    const QString picked = Pickers::PickDate(common, top, left, second ? form.Date2 : form.Date1);
    // An empty result means no day was picked, and the old date stays.
    if (!picked.isEmpty()) form.SetDate(second, DateFormats::ParseDate(picked));
}

void Deletion::DeleteChosenRange(ModCommon& common, DeleteForm& form) {
    // The dates may be picked in either order, but DeleteRange expects the earlier first. With 10
    // May and 3 May, the 3rd is saved in earlier before SetDate overwrites Date2, then becomes
    // Date1. The labels change along with the values.
    if (form.Date2 < form.Date1) {
        const QDate earlier = form.Date2;
        form.SetDate(true, form.Date1);
        form.SetDate(false, earlier);
    }
    const bool appointments = form.OptAppointments->isChecked();
    // DeleteRange refuses any table name but these two.
    const QString table = appointments ? QStringLiteral("appointments") : QStringLiteral("day_notes");
    // Declared outside the block because the result is needed after the progress display has been
    // destroyed.
    Deletion::RangeDeleted deleted;
    {
        // The number of rows is not known yet; DeleteRange sets the maximum once it has collected
        // the codes.
        Progress progress(&form.Dialog(),
                          appointments ? QCoreApplication::translate("Deletion", "Deleting appointments...")
                                       : QCoreApplication::translate("Deletion", "Deleting day-notes..."),
                          0);
        // An Error thrown here leaves the routine before the hide below, so the dialog keeps the
        // chosen dates.
        deleted = Deletion::DeleteRange(*common.Db, common.DataDir, table, form.Date1, form.Date2, &progress);
    }
    // The other modes show no appointments or day-notes.
    if (common.Window.CurrentMode == Mode::Diary) Views::ShowDiary(common, common.Window.CurrentDate);
    form.Dialog().hide();
    // The rows are already committed, so this is a warning and not a failure. With three files
    // left it shows the count 3 and the first file's reason only.
    if (!deleted.notesLeft.isEmpty())
        common.Warn(QCoreApplication::translate("Deletion",
                                                "The entries were deleted, but %1 of their note files could not be: %2")
                        .arg(deleted.notesLeft.size())
                        .arg(deleted.notesLeft.front()));
}
