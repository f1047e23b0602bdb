#pragma once

#include <QObject>

class DiaryEntryForm;
class QAbstractButton;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

// What the two diary dialogs share: the frame of an editor dialog and the controls from the
// date to the text, made in tab order.
namespace DiaryControls {

// Caption, fixed client size in twips, no control box.
void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, int width, int height);

// LabDateCap, LabDate, CheTime, TexTime, CheAlarm, TexAlarm, LabText and TexText.
void MakeEntryControls(QDialog& dialog, DiaryEntryForm& form);

// A one-line box of the given place and maximum length (0: none).
QLineEdit* TextBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength = 0);

// A caption wider than its place in the form's font is drawn smaller rather than cut off:
// FitCaption (platform/ClickLabel.h).
QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

// Every editor's text box selects its whole text when it receives the focus.
void SelectAllOnFocus(QWidget* box);

}  // namespace DiaryControls
