#pragma once

#include "platform/Twips.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// How every form makes its controls: placed in twips, named as the control, with captions that
// fit and text boxes that select their whole text on focus.
namespace FormControls {

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::Rect(left, top, width, height));
    return widget;
}

// Caption, fixed client size in twips, no control box.
void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, int width, int height);

// A one-line box of the given place and maximum length (0: none) that selects its text on focus.
QLineEdit* TextBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength = 0);

// A command button that answers Enter only where the form makes it its default button.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);

// A caption wider than its place in the form's font first takes the free room to its right on
// its line, and what still does not fit is drawn smaller rather than cut off.
void FitCaption(QAbstractButton* button);
// FitCaption on every captioned button of a form, once its texts are set (in any language).
void FitCaptions(QWidget& form);
QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

// Every editor's text box selects its whole text when it receives the focus.
void SelectAllOnFocus(QWidget* box);

}  // namespace FormControls
