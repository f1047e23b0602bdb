#pragma once

#include "common/editors/DiaryEntries.h"

#include <QDialog>

class ModCommon;

// New Diary Entry: a day-note, or an appointment with its alarm, once or as a run. Its
// reset (NewDiaryEntry) and its save (SaveNewDiaryEntry) are routines of ModCommon.
class ForDiaryNew final : public QDialog, public DiaryNewForm {
    Q_OBJECT
public:
    ForDiaryNew(ModCommon& common, QWidget* parent);

    QDialog& Dialog() override { return *this; }

    // Escape and closing are a Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OptMonthly_Toggled();
    void OptDays_Toggled();
    void LabDate_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
