#pragma once

#include "common/deletion/DeleteForm.h"

#include <QDialog>

class ModCommon;

// Deletes all appointments, or all day-notes, between two dates picked from the calendar.
// Only hidden after OK or Cancel, so the chosen kind stays for the next opening.
class ForDelete final : public QDialog, public DeleteForm {
    Q_OBJECT
public:
    ForDelete(ModCommon& common, QWidget* parent);

    QDialog& Dialog() override { return *this; }

    // Esc is Cancel.
    void reject() override { ComCancel_Click(); }

private:
    void LabDate1_Click();
    void LabDate2_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
