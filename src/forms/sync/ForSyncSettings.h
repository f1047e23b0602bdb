#pragma once

#include "common/sync/SyncState.h"

#include <QDialog>

class ModCommon;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// File > Sync Settings...: the server's address, the user name and password, and the calendar
// and address book chosen from those the server offers (Test finds them).
class ForSyncSettings final : public QDialog {
    Q_OBJECT
public:
    ForSyncSettings(ModCommon& common, QWidget* parent);

    QLineEdit* TxtUrl;
    QLineEdit* TxtUser;
    QLineEdit* TxtPassword;
    QPushButton* ComTest;
    QComboBox* CmbCalendar;
    QComboBox* CmbAddressBook;
    QLabel* LabResult;
    QPushButton* ComOkay;
    QPushButton* ComCancel;

    // Shows settings and password; a collection not offered yet is listed as it is.
    void Fill(const Sync::Settings& settings, const QString& password);
    // What the controls say; the trusted certificate and the switches as Fill gave them.
    Sync::Settings Chosen() const;
    // True when OK closed it.
    bool accepted = false;

    // Test: finds the collections on a worker thread, the window staying usable.
    void ComTest_Click();

private:
    ModCommon& common_;
    Sync::Settings shown_;
};
