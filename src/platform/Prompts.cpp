/*
 * Shows the program's message boxes, text prompts and modal dialogs with Qt's own widgets. Warn
 * and Inform go through the virtual MsgBox, so a replacement of it receives them too. MsgBox,
 * InputBox and ShowModal each run an event loop and return only when their window is closed, and
 * each passes it to Frames::FitTitle before that.
 */
#include "Prompts.h"

#include "Frames.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace {
const QString ProgramTitle = QStringLiteral("Quorvin");
}

void Prompts::Warn(QWidget* parent, const QString& text) {
    MsgBox(parent, text, Buttons::Ok, Icon::Exclamation, ProgramTitle);
}

void Prompts::Inform(QWidget* parent, const QString& text) {
    MsgBox(parent, text, Buttons::Ok, Icon::Information, ProgramTitle);
}

Prompts::Answer QtPrompts::MsgBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                                  const QString& title) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Error descriptions and typed names may hold "<": never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    if (buttons == Buttons::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // Escape or closing the window counts as Cancel here. In a box with OK alone it counts as
        // OK, so such a box answers Ok however it is closed.
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setDefaultButton(QMessageBox::Ok);
    Frames::FitTitle(box);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> QtPrompts::InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                           const QString& initial, std::optional<QPoint> position) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // A moved dialog is not centred over its parent when shown.
    if (position) dialog.move(*position);
    Frames::FitTitle(dialog);
    // A cancelled prompt gives nullopt, while an empty text confirmed with OK gives an empty
    // string; callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

void QtPrompts::Beep() { QApplication::beep(); }

void QtPrompts::ShowModal(QDialog& dialog) {
    Frames::FitTitle(dialog);
    // Qt sets this attribute once a widget has been moved explicitly; a dialog without it is left
    // for Qt to place.
    if (dialog.testAttribute(Qt::WA_Moved)) {
        const QPoint place = dialog.pos();
        Frames::PlaceFrame(dialog, place);
        // The zero timer fires only when the event loop of exec below is running, so KeepPlace
        // acts on a dialog already shown. With the dialog as its context, the call is dropped if
        // the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&dialog, place] { Frames::KeepPlace(dialog, place); });
    }
    dialog.exec();
}
