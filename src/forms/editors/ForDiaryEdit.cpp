/*
 * Edits one diary entry: DiaryControls builds the shared entry controls, the Editors routines save
 * and cancel, and the code here connects them, tracks in FormActive whether the dialog is showing
 * and lets a click on the date open the picker.
 */
#include "ForDiaryEdit.h"

#include "DiaryControls.h"
#include "common/ModCommon.h"
#include "common/editors/DiaryEntries.h"
#include "common/pickers/PickDate.h"
#include "common/rules/DateFormats.h"
#include "forms/FormControls.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/Frames.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>

ForDiaryEdit::ForDiaryEdit(ModCommon& common, QWidget* parent) : QDialog(parent), common_(common) {
    FormControls::SetUpDialog(*this, "ForDiaryEdit", tr("Edit Diary Entry"), 4680, 3135);
    DiaryControls::MakeEntryControls(*this, *this);

    ComOkay = FormControls::Button(this, "ComOkay", tr("&OK"), 960, 2640, 1215, 375);
    ComCancel = FormControls::Button(this, "ComCancel", tr("&Cancel"), 2520, 2640, 1215, 375);

    Wire(common_, CheTime, &QCheckBox::toggled, this, &ForDiaryEdit::CheTime_Click);
    Wire(common_, CheAlarm, &QCheckBox::toggled, this, &ForDiaryEdit::CheAlarm_Click);
    Wire(common_, LabDate, &ClickLabel::Click, this, &ForDiaryEdit::LabDate_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForDiaryEdit::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForDiaryEdit::ComCancel_Click);
}

void ForDiaryEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActive = true;
}

void ForDiaryEdit::hideEvent(QHideEvent* event) {
    FormActive = false;
    QDialog::hideEvent(event);
}

void ForDiaryEdit::LabDate_Click() {
    const QRect frame = Frames::FrameGeometry(*this);
    // The 650 is added after the conversion from pixels, so it is an offset in twips from the left
    // edge of the dialog's frame.
    const QString picked =
        Pickers::PickDate(common_, Twips::FromPixels(frame.top()), Twips::FromPixels(frame.left()) + 650, EntryDate());
    // An empty string means no date was picked; the entry then keeps its date.
    if (!picked.isEmpty()) SetEntryDate(DateFormats::ParseDate(picked));
}

void ForDiaryEdit::ComOkay_Click() { Editors::SaveDiaryEdit(common_); }

// Cancel needs the Editors routine and not a bare hide(), because the entry's recordset has to be
// closed.
void ForDiaryEdit::ComCancel_Click() { Editors::CancelDiaryEdit(common_); }

void ForDiaryEdit::reject() { ComCancel_Click(); }
