#pragma once

#include <QDate>

class ModCommon;

class ClickLabel;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The controls of the two diary dialogs as their prepare and save routines see them; the
// forms make the controls and implement the rest. The date is kept as a value beside the
// label that shows it, so it is never read back from a text.
class DiaryEntryForm {
public:
    virtual ~DiaryEntryForm() = default;

    ClickLabel* LabDate = nullptr;
    QCheckBox* CheTime = nullptr;
    QLineEdit* TexTime = nullptr;
    QCheckBox* CheAlarm = nullptr;
    QLineEdit* TexAlarm = nullptr;
    QPlainTextEdit* TexText = nullptr;
    QPushButton* ComOkay = nullptr;
    QPushButton* ComCancel = nullptr;

    // True from the dialog's Activate to its Deactivate: only then may a click move the focus.
    bool FormActive = false;

    virtual QDialog& Dialog() = 0;

    // The entry's day, shown in LabDate in the "Short Date" format.
    QDate EntryDate() const { return entryDate_; }
    void SetEntryDate(const QDate& date);

    // The enabling rules of the time and alarm boxes.
    void CheTime_Click();
    void CheAlarm_Click();

private:
    QDate entryDate_;
};

// The New Diary Entry dialog: one entry or a run of them.
class DiaryNewForm : public DiaryEntryForm {
public:
    QCheckBox* CheRepeat = nullptr;
    QRadioButton* OptMonthly = nullptr;
    QRadioButton* OptDays = nullptr;
    QLineEdit* TexDays = nullptr;
    QLineEdit* TexTotal = nullptr;

    void CheRepeat_Click();
    void OptMonthly_Click();
    void OptDays_Click();
};

// The Edit Diary Entry dialog: one day-note or appointment, moved between the two when its
// time is switched on or off.
class DiaryEditForm : public DiaryEntryForm {};

namespace Editors {

// New and Edit of the Diary: ForDiaryNew on the current date, ForDiaryEdit on the selected entry.
void NewDiaryEntry(ModCommon& common);
void EditDiaryEntry(ModCommon& common);
// OK and Cancel of the diary dialogs. False: a check or the save failed, the dialog stays.
bool SaveNewDiaryEntry(ModCommon& common);
bool SaveDiaryEdit(ModCommon& common);
void CancelDiaryEdit(ModCommon& common);

}  // namespace Editors
