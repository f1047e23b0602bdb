#pragma once

#include "common/editors/Contacts.h"

#include <QDialog>

class ModCommon;
class QLabel;

// The contact editor: a new contact or the selected one, its category, and the letter it is
// filed under, derived from the surname unless File Under is ticked and a letter typed.
// EditContact fills it before each showing; OK runs SaveContact.
class ForContacts final : public QDialog, public ContactsForm {
    Q_OBJECT
public:
    ForContacts(ModCommon& common, QWidget* parent);

    QDialog& Dialog() override { return *this; }

    QLabel* LabSurname;
    QLabel* LabNames;
    QLabel* LabAddress;
    QLabel* LabWorkTel;
    QLabel* LabHomeTel;
    QLabel* LabMobileTel;
    QLabel* LabEmail;

    // Escape and closing the window are a Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void Form_Deactivate();
    void TexSurname_LostFocus();
    void CheFileUnder_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
