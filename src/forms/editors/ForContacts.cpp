/*
 * Builds the contact editor and keeps the File Under letter in step with the surname. While
 * CheFileUnder is unticked, leaving TexSurname recomputes the letter and TexFileUnder is disabled;
 * ticking the box opens TexFileUnder for typing and stops the recomputation. FormActive is true
 * from a showing to the next hiding, and it keeps the tick handler from moving the focus while the
 * form is being filled. Focus events of the text boxes come through eventFilter, the tick box and
 * buttons through Wire; saving is left to Editors::SaveContact.
 */
#include "ForContacts.h"

#include "common/ModCommon.h"
#include "common/editors/Contacts.h"
#include "common/rules/Letters.h"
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
#include <QTimer>

namespace {

using FormControls::Place;

// A caption wider than its place in the form's font is drawn smaller rather than cut off.
QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height) {
    auto* label = Place(new FitLabel(parent), name, left, top, width, height);
    label->setText(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

QLineEdit* Box(QWidget* parent, const char* name, int maxLength, int left, int top, int width, int height) {
    auto* box = Place(new QLineEdit(parent), name, left, top, width, height);
    box->setMaxLength(maxLength);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* button = Place(new QPushButton(caption, parent), name, left, top, 1215, 375);
    button->setAutoDefault(false);  // no button answers Enter
    return button;
}

// The two box types have no common base class that offers selectAll, so each is tried by cast; any
// other widget is left alone.
void SelectAll(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->selectAll();
}

}  // namespace

ForContacts::ForContacts(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForContacts"));
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(Twips::Size(4680, 4695));
    setModal(true);

    LabSurname = Label(this, "LabSurname", tr("Surname:"), 120, 600, 972, 252);
    TexSurname = Box(this, "TexSurname", 30, 1200, 600, 1695, 285);
    CheFileUnder = Place(new QCheckBox(tr("&File Under:"), this), "CheFileUnder", 3120, 600, 1095, 255);
    TexFileUnder = Box(this, "TexFileUnder", 1, 4200, 600, 375, 285);
    LabNames = Label(this, "LabNames", tr("Other Names:"), 0, 960, 1092, 252);
    TexNames = Box(this, "TexNames", 30, 1200, 960, 3375, 285);
    LabAddress = Label(this, "LabAddress", tr("Address:"), 120, 1320, 972, 252);
    TexAddress = Place(new QPlainTextEdit(this), "TexAddress", 1200, 1320, 3375, 1215);
    TexAddress->setTabChangesFocus(true);
    LabWorkTel = Label(this, "LabWorkTel", tr("Work Tel:"), 120, 2640, 972, 252);
    TexWorkTel = Box(this, "TexWorkTel", 30, 1200, 2640, 3375, 285);
    LabHomeTel = Label(this, "LabHomeTel", tr("Home Tel:"), 120, 3000, 972, 252);
    TexHomeTel = Box(this, "TexHomeTel", 30, 1200, 3000, 3375, 285);
    LabMobileTel = Label(this, "LabMobileTel", tr("Mobile Tel:"), 120, 3360, 972, 252);
    TexMobileTel = Box(this, "TexMobileTel", 30, 1200, 3360, 3375, 285);
    LabEmail = Label(this, "LabEmail", tr("Email:"), 120, 3720, 972, 252);
    TexEmail = Box(this, "TexEmail", 60, 1200, 3720, 3375, 285);
    ComOkay = Button(this, "ComOkay", tr("&OK"), 960, 4200);
    ComCancel = Button(this, "ComCancel", tr("Cancel"), 2520, 4200);
    CmbCategory = Place(new QComboBox(this), "CmbCategory", 1200, 120, 3375, 315);

    // The category list at the top comes last.
    QWidget* const order[] = {TexSurname, CheFileUnder, TexFileUnder, TexNames, TexAddress, TexWorkTel,
                              TexHomeTel, TexMobileTel, TexEmail,     ComOkay,  ComCancel,  CmbCategory};
    // Links neighbours pairwise: 12 controls give 11 calls, the last one joining ComCancel to
    // CmbCategory. The i + 1 bound keeps order[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    for (QWidget* box :
         {static_cast<QWidget*>(TexSurname), static_cast<QWidget*>(TexFileUnder), static_cast<QWidget*>(TexNames),
          static_cast<QWidget*>(TexAddress), static_cast<QWidget*>(TexWorkTel), static_cast<QWidget*>(TexHomeTel),
          static_cast<QWidget*>(TexMobileTel), static_cast<QWidget*>(TexEmail)})
        box->installEventFilter(this);
    // Matches the unticked CheFileUnder: toggled fires only on a change, so the handler would not
    // set this starting state.
    TexFileUnder->setEnabled(false);

    // toggled also fires when code changes the tick, so filling the form can run
    // CheFileUnder_Click too; that is why the handler checks FormActive.
    Wire(common_, CheFileUnder, &QCheckBox::toggled, this, &ForContacts::CheFileUnder_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForContacts::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForContacts::ComCancel_Click);
}

void ForContacts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) Form_Activate();
}

void ForContacts::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising sends a spontaneous hide, which leaves FormActive true because the editor is
    // still in use.
    if (!event->spontaneous()) Form_Deactivate();
}

void ForContacts::Form_Activate() {
    FormActive = true;
    TexSurname->setFocus();
    TexSurname->selectAll();  // also when it had the focus already
}

void ForContacts::Form_Deactivate() { FormActive = false; }

// GotFocus of the text boxes selects their whole text, so typing replaces it; LostFocus of the
// surname derives the letter. A switch to another window (a message box) is neither.
bool ForContacts::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QWidget*>(watched);
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup such as the box's context menu takes the focus for a moment; counting that as
        // leaving and returning would reselect the text or recompute the letter.
        const bool windowSwitch = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (event->type() == QEvent::FocusIn && !windowSwitch) {
            // A mouse press places the caret after the focus arrives: select once it has.
            if (reason == Qt::MouseFocusReason)
                QTimer::singleShot(0, box, [box] { SelectAll(box); });
            else
                SelectAll(box);
        } else if (event->type() == QEvent::FocusOut && box == TexSurname && !windowSwitch) {
            // This handler is called from an event filter and not connected by Wire, so it is
            // passed to Trapped explicitly.
            common_.Trapped([this] { TexSurname_LostFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ForContacts::TexSurname_LostFocus() {
    // A ticked box means the letter is chosen by hand, so a changed surname must not overwrite it.
    if (!CheFileUnder->isChecked()) TexFileUnder->setText(Letters::FileUnderLetter(TexSurname->text()));
}

void ForContacts::CheFileUnder_Click() {
    if (CheFileUnder->isChecked()) {
        TexFileUnder->setEnabled(true);
        // TexFileUnder has to be enabled before this, since a disabled widget cannot take the
        // focus.
        if (FormActive) TexFileUnder->setFocus();
    } else {
        TexFileUnder->setEnabled(false);
        // Unticking discards a typed letter at once: whatever was in TexFileUnder is replaced by
        // the one derived from the surname as it now stands.
        TexFileUnder->setText(Letters::FileUnderLetter(TexSurname->text()));
    }
}

void ForContacts::ComOkay_Click() { Editors::SaveContact(common_); }

void ForContacts::ComCancel_Click() { hide(); }

void ForContacts::reject() { ComCancel_Click(); }
