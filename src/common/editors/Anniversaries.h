#pragma once

#include <QString>

class ClickLabel;
class ModCommon;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;

// The anniversary editor as its routines see it: the controls they fill and read. The dialog
// (ForAnniversaries) makes them; New and Edit are told apart by the dialog's caption.
class AnniversaryForm {
public:
    virtual ~AnniversaryForm() = default;

    ClickLabel* LabDate = nullptr;  // "dd mmm"; the year does not count
    QCheckBox* CheFirstYear = nullptr;
    QLineEdit* TexFirstYear = nullptr;
    QPlainTextEdit* TexText = nullptr;

    // True while the dialog is the active window: only then does a tick move the focus.
    bool FormActive = false;

    virtual QDialog& Dialog() = 0;
};

// What a tick of CheFirstYear does, also when it is set while the dialog is prepared: the
// year box is enabled only while ticked, and takes the focus when ticked in the open dialog.
void CheFirstYearClick(AnniversaryForm& form);

// A click on the date label: the calendar opens on the label's day and month in 1996, and a
// picked day's day and month replace the label's.
namespace Editors {
void PickAnniversaryDate(ModCommon& common, AnniversaryForm& form);

// OK: checks the input (a message and the focus on the box at fault), stores the anniversary,
// rebuilds the main window's view and hides the dialog. On a failure the dialog stays open.
void SaveAnniversary(ModCommon& common, AnniversaryForm& form);
}  // namespace Editors

namespace Editors {

// New or Edit (action) of the Anniversaries view: ForAnniversaries prepared and shown.
void EditAnniversary(ModCommon& common, const QString& action);

}  // namespace Editors
