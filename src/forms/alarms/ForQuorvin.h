#pragma once

#include "common/alarms/AlarmScan.h"

#include <QDialog>

class ModCommon;
class Multimedia;
class QLabel;
class QPushButton;
class QTimer;

// The alert window: the due appointments, and the alarm sound (or a beep every 500 ms when
// there is none) until OK. OK is allowed once the sound has ended.
class ForQuorvin final : public QDialog, public AlertForm {
    Q_OBJECT
public:
    ForQuorvin(ModCommon& common, QWidget* parent);

    QLabel* ImaIcon;
    QLabel* LabMsg;
    Multimedia* MMC;
    QPushButton* ComOkay;
    QTimer* TimQuorvin;

    QDialog& Dialog() override { return *this; }
    void RingAgain() override;

    // Replaces the multimedia control (tests give one that plays nothing); takes ownership.
    void UseMultimedia(Multimedia* control);

    void TimQuorvin_Timer();
    void MMC_Done(int code);
    void ComOkay_Click();

    // There is no Cancel: Escape and closing do nothing; only OK ends the alert.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void StandAlone();
    void AllowOkay();

    ModCommon& common_;
    bool playing_ = false;  // a Play waits for its Done
};
