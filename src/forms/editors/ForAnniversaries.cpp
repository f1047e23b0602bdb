/*
 * Builds the anniversary editor and routes its events. The button, date and tick handlers hold no
 * logic of their own: they pass the form on to shared anniversary routines, or just hide it on
 * Cancel. The dialog itself looks after the focus, the selection of text and the FormActive flag,
 * which follows whether its window is the active one. Because Cancel hides the dialog and does not
 * destroy it, the controls keep their contents until something refills them.
 */
#include "ForAnniversaries.h"

#include "common/ModCommon.h"
#include "common/editors/Anniversaries.h"
#include "forms/FormControls.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace {

using FormControls::Place;

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top) {
    QLabel* label = Place(new QLabel(text, parent), name, left, top, 972, 252);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left) {
    QPushButton* button = Place(new QPushButton(caption, parent), name, left, 2640, 1215, 375);
    button->setAutoDefault(false);  // the dialog has no default button: Enter is a new line
    return button;
}

}  // namespace

ForAnniversaries::ForAnniversaries(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForAnniversaries"));
    setWindowTitle(tr("New Anniversary"));
    setFixedSize(Twips::Size(4680, 3135));
    setModal(true);

    LabDateCap = Caption(this, "LabDateCap", tr("Date:"), 120, 120);
    LabDate = Place(new ClickLabel(this), "LabDate", 1200, 120, 1215, 255);
    QPalette white = LabDate->palette();
    white.setColor(QPalette::Window, Qt::white);
    LabDate->setPalette(white);

    CheFirstYear = Place(new QCheckBox(tr("&First Year:"), this), "CheFirstYear", 120, 480, 1095, 255);
    TexFirstYear = Place(new QLineEdit(this), "TexFirstYear", 1200, 480, 1215, 285);
    TexFirstYear->setMaxLength(4);

    LabText = Caption(this, "LabText", tr("Text:  "), 120, 840);
    TexText = Place(new QPlainTextEdit(this), "TexText", 1200, 840, 3375, 1575);
    TexText->setTabChangesFocus(true);

    ComOkay = Button(this, "ComOkay", tr("&OK"), 960);
    ComCancel = Button(this, "ComCancel", tr("&Cancel"), 2520);

    setTabOrder(CheFirstYear, TexFirstYear);
    setTabOrder(TexFirstYear, TexText);
    setTabOrder(TexText, ComOkay);
    setTabOrder(ComOkay, ComCancel);

    // eventFilter sees the events of these two boxes only; another box that should select its text
    // on focus has to be added both here and there.
    for (QWidget* box : {static_cast<QWidget*>(TexFirstYear), static_cast<QWidget*>(TexText)})
        box->installEventFilter(this);

    // Unlike toggled, clicked is not emitted by setChecked, so ticking the box from code does not
    // run CheFirstYear_Click.
    Wire(common_, CheFirstYear, &QCheckBox::clicked, this, &ForAnniversaries::CheFirstYear_Click);
    Wire(common_, LabDate, &ClickLabel::Click, this, &ForAnniversaries::LabDate_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForAnniversaries::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForAnniversaries::ComCancel_Click);
}

// Every opening starts in the text, whichever box had the focus when the dialog was last hidden.
void ForAnniversaries::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; the focus is then left where the user had it.
    if (!event->spontaneous()) TexText->setFocus();
}

bool ForAnniversaries::event(QEvent* event) {
    // FormActive drops to false while another window, such as a modal one opened from here, has
    // the activation.
    if (event->type() == QEvent::WindowActivate)
        FormActive = true;
    else if (event->type() == QEvent::WindowDeactivate)
        FormActive = false;
    return QDialog::event(event);
}

// A box that receives the focus selects its whole text, so typing replaces it. A mouse
// press places the caret after the focus has come, so the selection is made once more after it.
bool ForAnniversaries::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == TexFirstYear) {
            TexFirstYear->selectAll();
            QTimer::singleShot(0, TexFirstYear, &QLineEdit::selectAll);
        } else if (watched == TexText) {
            TexText->selectAll();
            QTimer::singleShot(0, TexText, &QPlainTextEdit::selectAll);
        }
    }
    // The base class returns false, so the box still handles its own focus event after this.
    return QDialog::eventFilter(watched, event);
}

void ForAnniversaries::CheFirstYear_Click() { CheFirstYearClick(*this); }
void ForAnniversaries::LabDate_Click() { Editors::PickAnniversaryDate(common_, *this); }
void ForAnniversaries::ComOkay_Click() { Editors::SaveAnniversary(common_, *this); }
void ForAnniversaries::ComCancel_Click() { hide(); }
// Goes through hide() and not QDialog::reject, so neither rejected nor finished is emitted.
void ForAnniversaries::reject() { ComCancel_Click(); }
