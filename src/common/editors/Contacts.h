#pragma once

#include <QString>

class ModCommon;

class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The contact editor as EditContact and SaveContact see it: the controls they fill and read.
// ForContacts makes them and is the dialog.
class ContactsForm {
public:
    virtual ~ContactsForm() = default;

    QComboBox* CmbCategory = nullptr;
    QLineEdit* TexSurname = nullptr;
    QCheckBox* CheFileUnder = nullptr;
    QLineEdit* TexFileUnder = nullptr;
    QLineEdit* TexNames = nullptr;
    QPlainTextEdit* TexAddress = nullptr;
    QLineEdit* TexWorkTel = nullptr;
    QLineEdit* TexHomeTel = nullptr;
    QLineEdit* TexMobileTel = nullptr;
    QLineEdit* TexEmail = nullptr;
    QPushButton* ComOkay = nullptr;
    QPushButton* ComCancel = nullptr;

    // True while the dialog is on screen: only then may a click of CheFileUnder move the focus.
    bool FormActive = false;

    virtual QDialog& Dialog() = 0;
};

namespace Editors {

// New or Edit (action) of the Contacts view: ForContacts prepared and shown.
void EditContact(ModCommon& common, const QString& action);
// OK of the contact editor: checks, writes the contact, rebuilds the view and hides it.
void SaveContact(ModCommon& common);

}  // namespace Editors
