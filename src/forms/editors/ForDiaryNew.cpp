/*
 * Builds the dialog for a new diary entry and passes its events on. The constructor makes the
 * entry controls through DiaryControls, adds the repeat options and wires everything last. The
 * handlers for the check boxes and repeat options are inherited, while those defined here pick the
 * date, start the save and hide the dialog. FormActive follows the dialog's show and hide events.
 */
#include "ForDiaryNew.h"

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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

using FormControls::TextBox;

namespace {

using FormControls::Place;

}  // namespace

ForDiaryNew::ForDiaryNew(ModCommon& common, QWidget* parent) : QDialog(parent), common_(common) {
    FormControls::SetUpDialog(*this, "ForDiaryNew", tr("New Diary Entry"), 4680, 3735);
    // Must come before the wiring: CheTime, CheAlarm and LabDate are used there but not created in
    // this constructor.
    DiaryControls::MakeEntryControls(*this, *this);

    CheRepeat = Place(new QCheckBox(tr("&Repeat:"), this), "CheRepeat", 120, 2520, 975, 255);
    OptMonthly = Place(new QRadioButton(tr("&Monthly"), this), "OptMonthly", 1080, 2520, 855, 255);
    OptDays = Place(new QRadioButton(tr("&Every"), this), "OptDays", 1080, 2880, 735, 195);
    TexDays = TextBox(this, "TexDays", 1920, 2880, 375, 285, 3);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    FormControls::Caption(this, "LabMsg1", tr("day(s)"), 2400, 2880, 852, 252, left);
    FormControls::Caption(this, "LabMsg2", tr("For a total of"), 120, 3240, 1692, 252);
    TexTotal = TextBox(this, "TexTotal", 1920, 3240, 375, 285, 2);
    FormControls::Caption(this, "LabMsg", tr("entries."), 2400, 3240, 852, 252, left);
    ComOkay = FormControls::Button(this, "ComOkay", tr("&OK"), 3360, 2760, 1215, 375);
    ComCancel = FormControls::Button(this, "ComCancel", tr("&Cancel"), 3360, 3240, 1215, 375);

    // toggled also fires when code changes the state with setChecked(), so filling or resetting
    // the form runs these handlers as a user's click does.
    Wire(common_, CheTime, &QCheckBox::toggled, this, &ForDiaryNew::CheTime_Click);
    Wire(common_, CheAlarm, &QCheckBox::toggled, this, &ForDiaryNew::CheAlarm_Click);
    Wire(common_, CheRepeat, &QCheckBox::toggled, this, &ForDiaryNew::CheRepeat_Click);
    Wire(common_, OptMonthly, &QRadioButton::toggled, this, &ForDiaryNew::OptMonthly_Toggled);
    Wire(common_, OptDays, &QRadioButton::toggled, this, &ForDiaryNew::OptDays_Toggled);
    Wire(common_, LabDate, &ClickLabel::Click, this, &ForDiaryNew::LabDate_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForDiaryNew::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForDiaryNew::ComCancel_Click);
}

void ForDiaryNew::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActive = true;
}

void ForDiaryNew::hideEvent(QHideEvent* event) {
    FormActive = false;
    QDialog::hideEvent(event);
}

// An option button's Click is its being chosen.
void ForDiaryNew::OptMonthly_Toggled() {
    // Moving from one option to the other toggles both buttons. The one being switched off is
    // dropped here, so only the chosen option's Click runs.
    if (OptMonthly->isChecked()) OptMonthly_Click();
}

void ForDiaryNew::OptDays_Toggled() {
    if (OptDays->isChecked()) OptDays_Click();
}

void ForDiaryNew::LabDate_Click() {
    const QRect frame = Frames::FrameGeometry(*this);
    // The calendar is placed relative to the window frame, top before left: a frame top at 1500
    // twips puts it at 1720.
    const QString picked = Pickers::PickDate(common_, Twips::FromPixels(frame.top()) + 220,
                                             Twips::FromPixels(frame.left()) + 650, EntryDate());
    // An empty result means no date was picked, and the entry keeps its date.
    if (!picked.isEmpty()) SetEntryDate(DateFormats::ParseDate(picked));
}

void ForDiaryNew::ComOkay_Click() { Editors::SaveNewDiaryEntry(common_); }

void ForDiaryNew::ComCancel_Click() { hide(); }

// Goes through hide(), so QDialog's rejected() signal is not emitted. ComCancel_Click must not
// call reject() in turn, or the two would recurse.
void ForDiaryNew::reject() { ComCancel_Click(); }
