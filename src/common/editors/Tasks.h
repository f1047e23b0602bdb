#pragma once

#include <QDate>

class ClickLabel;
class ModCommon;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The task editor as its routines see it: the controls they fill and read. ForTasks makes
// the controls; its caption, "New Task" or "Edit Task", tells the two uses apart.
class TaskForm {
public:
    virtual ~TaskForm() = default;

    QLineEdit* TexPriority = nullptr;
    QComboBox* CmbCategory = nullptr;
    QCheckBox* CheDate = nullptr;
    ClickLabel* LabDate = nullptr;
    QCheckBox* CheCompleted = nullptr;
    QPlainTextEdit* TexText = nullptr;
    QPushButton* ComOkay = nullptr;
    QPushButton* ComCancel = nullptr;

    // The date that LabDate shows, kept as a value: the label's text is in the user's short
    // format, which is never read back (a two-digit year would land in the wrong century).
    QDate DueDate;

    virtual QDialog& Dialog() = 0;
};

namespace Editors {

inline constexpr QStringView NewTaskCaption = u"New Task";
inline constexpr QStringView EditTaskCaption = u"Edit Task";

// LabDate shows date in the short format, and DueDate holds it.
void ShowDueDate(TaskForm& form, const QDate& date);

// The preview of TexText: struck through when completed; red when not completed and the
// ticked date lies before the system's date; black otherwise.
void ApplyTextStyle(const ModCommon& common, TaskForm& form);

// A click on LabDate: the calendar beside the dialog; a picked day becomes the due date.
void PickDueDate(ModCommon& common, TaskForm& form);

// OK: the checks in order (the first failure is shown, with the focus in the box at fault),
// then the task is stored and the Tasks view rebuilt. True when it was stored; an Error
// from the database goes to the caller, the dialog's error trap.
bool SaveTask(ModCommon& common, TaskForm& form);

}  // namespace Editors

namespace Editors {

// New or Edit (action) of the Tasks view: ForTasks prepared and shown.
void EditTask(ModCommon& common, const QString& action);

}  // namespace Editors
