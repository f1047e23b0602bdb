/*
 * Lets the user choose a kind of entry and two dates, then hands the form to the Deletion
 * routines. Each date label calls PickDeleteDate with a flag that says which of the two was
 * clicked, and ComOkay passes the whole form to DeleteChosenRange. The work on dates and entries
 * happens in those routines; the code here builds the controls, sets the first choice and forwards
 * clicks.
 */
#include "ForDelete.h"

#include "common/ModCommon.h"
#include "common/deletion/Deletion.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Returns the widget with its own type, so one expression can create it, place it and assign it to
// a typed member.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, QRect place) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

ClickLabel* DateLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = Place(new ClickLabel(parent), name, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    label->setPalette(colours);
    return label;
}

}  // namespace

ForDelete::ForDelete(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForDelete"));
    setWindowTitle(tr("Delete"));
    setModal(true);
    setFixedSize(Twips::Size(2775, 2175));

    OptAppointments =
        Place(new QRadioButton(tr("&Appointments"), this), "OptAppointments", Twips::Rect(960, 120, 1692, 195));
    // The two options need no button group: radio buttons with the same parent exclude each other.
    OptDayNotes = Place(new QRadioButton(tr("&Day-notes"), this), "OptDayNotes", Twips::Rect(960, 480, 1692, 195));
    LabBetween = Place(new FitLabel(this), "LabBetween", Twips::Rect(120, 840, 735, 255));
    LabBetween->setText(tr("Between:"));
    LabBetween->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabDate1 = DateLabel(this, "LabDate1", Twips::Rect(960, 840, 1215, 255));
    LabAnd = Place(new QLabel(tr("and:"), this), "LabAnd", Twips::Rect(120, 1200, 732, 252));
    LabAnd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabDate2 = DateLabel(this, "LabDate2", Twips::Rect(960, 1200, 1215, 255));
    // Both buttons fit the 2775 width with 120 to spare at each side: this one runs from 120 to
    // 1335, ComCancel from 1440 to 2655.
    ComOkay = Place(new QPushButton(tr("&OK"), this), "ComOkay", Twips::Rect(120, 1680, 1215, 375));
    ComOkay->setDefault(true);
    ComCancel = Place(new QPushButton(tr("&Cancel"), this), "ComCancel", Twips::Rect(1440, 1680, 1215, 375));

    // The first control of the tab order takes the focus at the first showing, and with it the choice.
    OptAppointments->setChecked(true);
    setTabOrder(OptAppointments, OptDayNotes);
    setTabOrder(OptDayNotes, ComOkay);
    setTabOrder(ComOkay, ComCancel);
    OptAppointments->setFocus();

    Wire(common_, LabDate1, &ClickLabel::Click, this, &ForDelete::LabDate1_Click);
    Wire(common_, LabDate2, &ClickLabel::Click, this, &ForDelete::LabDate2_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForDelete::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForDelete::ComCancel_Click);
}

// The flag tells the two labels apart: false for LabDate1, true for LabDate2.
void ForDelete::LabDate1_Click() { Deletion::PickDeleteDate(common_, *this, false); }
void ForDelete::LabDate2_Click() { Deletion::PickDeleteDate(common_, *this, true); }
void ForDelete::ComOkay_Click() { Deletion::DeleteChosenRange(common_, *this); }
void ForDelete::ComCancel_Click() { hide(); }
