/*
 * Builds the modal task editor and links its controls to the task routines in Editors, which
 * receive the form itself to read or restyle. Showing the dialog puts the focus on the priority,
 * and an event filter selects a field's text when it gains focus. The date label can be used only
 * while its check box is ticked. OK hides the dialog only if the save succeeds.
 */
#include "ForTasks.h"

#include "common/ModCommon.h"
#include "common/editors/Tasks.h"
#include "forms/FormControls.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

using FormControls::Place;

// Right-aligns the captions so that they end just before their fields: 120 + 732 = 852, with the
// fields starting at 960.
QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    return FormControls::Caption(parent, name, text, left, top, width, height, Qt::AlignRight | Qt::AlignTop);
}

}  // namespace

ForTasks::ForTasks(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForTasks"));
    setWindowTitle(Editors::NewTaskCaption());
    setFixedSize(Twips::Size(4680, 3135));
    setModal(true);

    LabPriority = Caption(this, "LabPriority", tr("Priority:"), 120, 120, 732, 252);
    TexPriority = Place(new QLineEdit(this), "TexPriority", 960, 120, 1215, 285);
    TexPriority->setMaxLength(1);
    CmbCategory = Place(new QComboBox(this), "CmbCategory", 2280, 120, 2295, 315);

    CheDate = Place(new QCheckBox(tr(" &Date:"), this), "CheDate", 120, 480, 735, 255);
    LabDate = Place(new ClickLabel(this), "LabDate", 960, 480, 1215, 255);
    QPalette white = LabDate->palette();
    white.setColor(QPalette::Window, Qt::white);
    LabDate->setPalette(white);
    CheCompleted = Place(new QCheckBox(tr("Co&mpleted"), this), "CheCompleted", 2280, 480, 2292, 255);

    LabText = Caption(this, "LabText", tr("Text:"), 120, 840, 732, 252);
    TexText = Place(new QPlainTextEdit(this), "TexText", 960, 840, 3615, 1575);
    TexText->setTabChangesFocus(true);

    ComOkay = Place(new QPushButton(tr("&OK"), this), "ComOkay", 960, 2640, 1215, 375);
    // Enter in the priority field presses OK, while in the text box it starts a new line.
    ComOkay->setDefault(true);
    ComCancel = Place(new QPushButton(tr("&Cancel"), this), "ComCancel", 2520, 2640, 1215, 375);

    // Each call links one pair, so the chain has to be built from first to last.
    setTabOrder(TexPriority, CmbCategory);
    setTabOrder(CmbCategory, CheDate);
    setTabOrder(CheDate, CheCompleted);
    setTabOrder(CheCompleted, TexText);
    setTabOrder(TexText, ComOkay);
    setTabOrder(ComOkay, ComCancel);

    // Focus events go to the fields and not to the dialog, so eventFilter sees them only through
    // these two calls.
    TexPriority->installEventFilter(this);
    TexText->installEventFilter(this);

    // clicked, unlike toggled, does not fire on setChecked(). Code that fills the form must
    // therefore set LabDate's enabled state and the text style itself.
    Wire(common_, CheDate, &QCheckBox::clicked, this, &ForTasks::CheDate_Click);
    Wire(common_, CheCompleted, &QCheckBox::clicked, this, &ForTasks::CheCompleted_Click);
    Wire(common_, LabDate, &ClickLabel::Click, this, &ForTasks::LabDate_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForTasks::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForTasks::ComCancel_Click);
}

void ForTasks::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show by the window system (a restore) is no new opening.
    if (!event->spontaneous()) Form_Activate();
}

// Any gain of focus counts, including a return from another window, and typing then replaces the
// selected text. The event is passed on to the base class so that the field still handles it.
bool ForTasks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == TexPriority)
            TexPriority->selectAll();
        else if (watched == TexText)
            TexText->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

void ForTasks::Form_Activate() {
    TexPriority->setFocus();
    // Needed besides setFocus(): a field that already has the focus gets no new FocusIn, so the
    // filter would not select its text.
    TexPriority->selectAll();
}

void ForTasks::CheDate_Click() {
    LabDate->setEnabled(CheDate->isChecked());
    Editors::ApplyTextStyle(common_, *this);
}

void ForTasks::CheCompleted_Click() { Editors::ApplyTextStyle(common_, *this); }

void ForTasks::LabDate_Click() {
    // CheDate_Click ties this state to the check box, so a click without a due date opens no
    // calendar.
    if (!LabDate->isEnabled()) return;
    Editors::PickDueDate(common_, *this);
    // Runs whether or not a date was picked, so the focus returns to the priority either way.
    Form_Activate();
}

void ForTasks::ComOkay_Click() {
    // A save that returns false leaves the dialog open with what was entered.
    if (Editors::SaveTask(common_, *this)) hide();
}

// Takes the same path as Escape, since QDialog::reject() is not overridden here.
void ForTasks::ComCancel_Click() { reject(); }
