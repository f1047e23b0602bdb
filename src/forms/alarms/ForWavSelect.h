#pragma once

#include <QDialog>

class DirList;
class DriveList;
class FileList;
class ModCommon;
class Multimedia;
class QPushButton;

// The choice of the alarm sound: a folder, drive and file list of WAV files, a preview through
// the multimedia control, and OK, which makes the chosen file the data set's alarm sound at
// once. Made on first use and then only hidden; each showing starts again at the process's
// current folder.
class ForWavSelect final : public QDialog {
    Q_OBJECT
public:
    ForWavSelect(ModCommon& common, QWidget* parent);
    ~ForWavSelect() override;

    DirList* Dir;
    DriveList* Dri;
    FileList* FLBWav;
    QPushButton* ComPlay;
    QPushButton* ComOkay;
    QPushButton* ComCancel;
    // The dialog's own multimedia control, as the alert window has its own.
    Multimedia* MMC = nullptr;

    // Replaces the multimedia control (tests give one that plays nothing); takes ownership.
    void UseMultimedia(Multimedia* control);

    qint16 LastDriveIndex = 0;

    // Escape: during a preview it stops the sound and the dialog stays open (Cancel is
    // disabled then); otherwise it is Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void Dri_Change();
    void Dir_Change();
    void Dir_Click();
    void FLBWav_Click();
    void ComPlay_Click();
    void MMC_Done(int code);
    void ComOkay_Click();
    void ComCancel_Click();

    // OK and Cancel, and Play when a file is chosen.
    void EnableButtons();

    ModCommon& common_;
    bool previewing_ = false;
};
