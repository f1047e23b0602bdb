#pragma once

#include "common/editors/DiaryEntries.h"

#include <QDialog>

class ModCommon;

// Edit Diary Entry: one day-note or appointment; switching its time on or off moves it to the
// other table. Prepared by EditDiaryEntry, saved by SaveDiaryEdit (routines of ModCommon).
class ForDiaryEdit final : public QDialog, public DiaryEditForm {
    Q_OBJECT
public:
    ForDiaryEdit(ModCommon& common, QWidget* parent);

    QDialog& Dialog() override { return *this; }

    // Escape and closing are a Cancel: the recordset is closed, nothing is written.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LabDate_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
