// The anniversary editor's routines: preparing it for a new or the selected anniversary,
// the first-year tick, the date label, and storing what OK confirms.
#include "Anniversaries.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/pickers/PickDate.h"
#include "common/rules/DateFormats.h"
#include "common/rules/FirstYear.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Frames.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// This text is also state: SaveAnniversary compares the window title with it to choose between
// adding and editing. The two captions must therefore differ in every translation.
QString NewCaption() { return QCoreApplication::translate("AnniversaryEditor", "New Anniversary"); }
QString EditCaption() { return QCoreApplication::translate("AnniversaryEditor", "Edit Anniversary"); }
// Anniversaries are stored in this leap year, so that 29 February can be.
constexpr int StoredYear = 1996;

// The label shows "dd mmm": read in the stored year, never in the current one, where
// 29 February may not exist.
QDate LabelDay(const AnniversaryForm& form) {
    // A copy, because replace changes the string in place and the error below quotes the label as
    // shown. "29 Feb" becomes "29/Feb/1996", a valid date because 1996 is a leap year.
    QString text = form.LabDate->text();
    const QDate day = DateFormats::ParseDate(text.replace(QLatin1Char(' '), QLatin1Char('/')) +
                                             QStringLiteral("/%1").arg(StoredYear));
    if (!day.isValid())
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("AnniversaryEditor", "The date '%1' is not a day and month.")
                        .arg(form.LabDate->text()));
    return day;
}

// "code = " and the code in column 2 of the main window's selected row.
QString SelectedCodeCondition(const ModCommon& common) {
    const QString text = common.Main->FGrPaper->TextMatrix(common.Window.SelectedRow, 2);
    bool ok = false;
    // A cell that is empty or not a number clears ok and ends in an Error, so it is never searched
    // for as code 0.
    const int code = text.toInt(&ok);
    if (!ok)
        throw Error(Error::NoCurrentRecord, QCoreApplication::translate("AnniversaryEditor", "No current record."));
    return QStringLiteral("code = ") + QString::number(code);
}

// Makes the selected anniversary the current record, which the callers then read or edit. The row
// may have gone since the grid was filled, hence the check for no match.
void FindSelected(const ModCommon& common, Recordset& anniversaries) {
    anniversaries.FindFirst(SelectedCodeCondition(common));
    if (anniversaries.NoMatch())
        throw Error(Error::NoCurrentRecord, QCoreApplication::translate("AnniversaryEditor", "No current record."));
}

}  // namespace

// Fills the dialog completely before showing it; if a step of that fails, the dialog is not shown.
// Every action other than "New" is treated as an edit of the selected row.
void Editors::EditAnniversary(ModCommon& common, const QString& action) {
    AnniversaryForm& form = common.Forms->Anniversaries();
    QDialog& dialog = form.Dialog();
    const bool prepared = common.Trapped([&] {
        if (action == QLatin1String("New")) {
            dialog.setWindowTitle(NewCaption());
            // LabelDay reads this label back, so every text set here must keep the "dd mmm" form.
            form.LabDate->setText(DateFormats::Format(common.Window.CurrentDate, u"dd mmm"));
            form.CheFirstYear->setChecked(false);
            // Filled in although the box is unticked, so that a later tick offers the current
            // date's year as a start.
            form.TexFirstYear->setText(DateFormats::Format(common.Window.CurrentDate, u"yyyy"));
            form.TexText->setPlainText(QCoreApplication::translate("AnniversaryEditor", "birthday"));
        } else {
            dialog.setWindowTitle(EditCaption());
            // A snapshot is enough for reading; SaveAnniversary opens its own dynaset to write.
            Recordset anniversary = common.Db->OpenRecordset(QStringLiteral("anniversaries"), RecordsetType::Snapshot);
            FindSelected(common, anniversary);
            form.LabDate->setText(DateFormats::Format(anniversary.Date(u"date"), u"dd mmm"));
            form.TexText->setPlainText(anniversary.Text(u"text"));
            // 0 stands for no first year: it unticks the box here, and SaveAnniversary stores it
            // when the box is unticked.
            const int firstYear = anniversary.Int(u"first_year");
            form.CheFirstYear->setChecked(firstYear != 0);
            form.TexFirstYear->setText(firstYear == 0 ? DateFormats::Format(common.Window.CurrentDate, u"yyyy")
                                                      : QString::number(firstYear));
            anniversary.Close();
        }
        // Called directly because setChecked signals nothing when the state does not change, and
        // the year box could then keep the wrong enabled state.
        CheFirstYearClick(form);
    });
    if (!prepared) return;
    common.Ui.ShowModal(dialog);
}

void CheFirstYearClick(AnniversaryForm& form) {
    const bool ticked = form.CheFirstYear->isChecked();
    form.TexFirstYear->setEnabled(ticked);
    // Comes after setEnabled, since a disabled box cannot take the focus.
    if (ticked && form.FormActive) form.TexFirstYear->setFocus();
}

void Editors::PickAnniversaryDate(ModCommon& common, AnniversaryForm& form) {
    const QRect frame = Frames::FrameGeometry(form.Dialog());
    // The calendar opens level with the dialog's top and 640 twips right of its left edge.
    const QString picked = Pickers::PickDate(common, Twips::FromPixels(frame.top()),
                                             Twips::FromPixels(frame.left()) + 640, LabelDay(form));
    // The picked year is dropped here. An empty result leaves the label alone.
    if (!picked.isEmpty()) form.LabDate->setText(DateFormats::Format(DateFormats::ParseDate(picked), u"dd mmm"));
}

// Input is checked first, and each fault returns before the database is opened. Storing and
// redrawing then run as one trapped step, whose result decides whether the dialog closes.
void Editors::SaveAnniversary(ModCommon& common, AnniversaryForm& form) {
    QDialog& dialog = form.Dialog();
    int firstYear = 0;
    // The year text is checked only while ticked, so whatever stands in the disabled box cannot
    // block OK.
    if (form.CheFirstYear->isChecked()) {
        const std::optional<int> year = FirstYearOf(form.TexFirstYear->text());
        if (!year) {
            common.Ui.Warn(&dialog, QCoreApplication::translate("AnniversaryEditor", "Invalid first year."));
            form.TexFirstYear->setFocus();
            return;
        }
        firstYear = *year;
    }
    const QString text = form.TexText->toPlainText();
    if (text.isEmpty()) {
        common.Ui.Warn(&dialog, QCoreApplication::translate("AnniversaryEditor", "Please supply text."));
        form.TexText->setFocus();
        return;
    }

    const bool saved = common.Trapped([&] {
        // Read before the recordset is opened, so a label that is no date stops the save before a
        // record is begun.
        const QDate day = LabelDay(form);
        Recordset anniversaries = common.Db->OpenRecordset(QStringLiteral("anniversaries"), RecordsetType::Dynaset);
        if (dialog.windowTitle() == NewCaption()) {
            anniversaries.AddNew();
            // A new entry starts without a note; an edit leaves this field untouched, so an
            // existing note stays attached.
            anniversaries.SetField(u"info_plus", QString());
        } else {
            // The row is looked up again by the main window's selection, which must still be the
            // one the dialog was filled from.
            FindSelected(common, anniversaries);
            anniversaries.Edit();
        }
        anniversaries.SetField(u"date", day);
        anniversaries.SetField(u"text", text);
        anniversaries.SetField(u"first_year", firstYear);
        // Writes the fields set since AddNew or Edit; without it the changes would not be stored.
        anniversaries.Update();
        anniversaries.Close();
        if (common.Window.CurrentMode == Mode::Diary)
            Views::ShowDiary(common, common.Window.CurrentDate);
        else
            Views::ShowAnniversaries(common, common.Window.CurrentDate);
    });
    // After a failure the dialog stays open with everything typed.
    if (saved) dialog.hide();
}
