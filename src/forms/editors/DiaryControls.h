#pragma once

#include <QObject>

class DiaryEntryForm;
class QAbstractButton;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

// What the two diary dialogs share: the controls from the date to the text, made in tab order.
namespace DiaryControls {

// LabDateCap, LabDate, CheTime, TexTime, CheAlarm, TexAlarm, LabText and TexText.
void MakeEntryControls(QDialog& dialog, DiaryEntryForm& form);

}  // namespace DiaryControls
