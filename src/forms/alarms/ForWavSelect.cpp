#include "ForWavSelect.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/sound/AlarmSound.h"
#include "forms/Wire.h"
#include "platform/FileLists.h"
#include "platform/Multimedia.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDir>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

const char* const NotReady = QT_TRANSLATE_NOOP("ForWavSelect", "That device is not ready.");

}  // namespace

ForWavSelect::ForWavSelect(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForWavSelect"));
    setWindowTitle(tr("Select Alarm Sound"));
    setModal(true);
    setFixedSize(Twips::Size(5625, 2100));

    Dir = new DirList(this);
    Dir->setObjectName(QStringLiteral("Dir"));
    Dir->setGeometry(Twips::Rect(120, 120, 1935, 1440));

    Dri = new DriveList(this);
    Dri->setObjectName(QStringLiteral("Dri"));
    Dri->setGeometry(Twips::Rect(120, 1680, 1935, 315));

    FLBWav = new FileList(this);
    FLBWav->setObjectName(QStringLiteral("FLBWav"));
    FLBWav->setGeometry(Twips::Rect(2160, 120, 2055, 1845));
    FLBWav->SetPattern(QStringLiteral("*.wav"));

    ComPlay = new QPushButton(tr("&Play"), this);
    ComPlay->setObjectName(QStringLiteral("ComPlay"));
    ComPlay->setGeometry(Twips::Rect(4320, 120, 1215, 375));
    ComPlay->setAutoDefault(false);

    ComOkay = new QPushButton(tr("&OK"), this);
    ComOkay->setObjectName(QStringLiteral("ComOkay"));
    ComOkay->setGeometry(Twips::Rect(4320, 1080, 1215, 375));
    ComOkay->setDefault(true);

    ComCancel = new QPushButton(tr("&Cancel"), this);
    ComCancel->setObjectName(QStringLiteral("ComCancel"));
    ComCancel->setGeometry(Twips::Rect(4320, 1560, 1215, 375));
    ComCancel->setAutoDefault(false);

    Wire(common_, Dri, &DriveList::Change, this, &ForWavSelect::Dri_Change);
    Wire(common_, Dir, &DirList::Change, this, &ForWavSelect::Dir_Change);
    Wire(common_, Dir, &DirList::Click, this, &ForWavSelect::Dir_Click);
    connect(Dir, &DirList::OpenFailed, this,
            [this](int, const QString& description) { common_.Ui.Warn(this, description); });
    Wire(common_, FLBWav, &FileList::Click, this, &ForWavSelect::FLBWav_Click);
    Wire(common_, ComPlay, &QPushButton::clicked, this, &ForWavSelect::ComPlay_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForWavSelect::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForWavSelect::ComCancel_Click);
    UseMultimedia(new AlsaMultimedia(this));
}

// The control is a child of the dialog and stops its sound when it goes.
ForWavSelect::~ForWavSelect() = default;

void ForWavSelect::UseMultimedia(Multimedia* control) {
    if (MMC) {
        MMC->Close();
        delete MMC;
    }
    previewing_ = false;
    MMC = control;
    MMC->setParent(this);
    MMC->setObjectName(QStringLiteral("MMC"));
    connect(MMC, &Multimedia::Done, this, [this](int code) { common_.Trapped([this, code] { MMC_Done(code); }); });
}

void ForWavSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window system's own show (restoring the window) is no new use of the dialog.
    if (!event->spontaneous()) Form_Activate();
}

void ForWavSelect::reject() {
    if (previewing_) {
        // The buttons come back with the control's report of the stopped sound.
        MMC->Close();
        return;
    }
    QDialog::reject();
}

void ForWavSelect::Form_Activate() {
    // The process's current folder, or the nearest folder that can be listed.
    for (const QString& folder : {common_.CurrentFolder, QDir::currentPath(), QDir::rootPath()}) {
        try {
            Dir->SetPath(folder);
            break;
        } catch (const Error&) {}
    }
    {
        const QSignalBlocker quiet(Dri);
        Dri->SetListIndex(Dri->IndexHolding(Dir->Path()));
    }
    LastDriveIndex = qint16(Dri->ListIndex());
    FLBWav->SetPath(Dir->Path());
    EnableButtons();
}

void ForWavSelect::Dri_Change() {
    try {
        // Back on the drive of the open folder (the previous drive restored), the folder stays.
        const QString folder = Dri->IndexHolding(Dir->Path()) == Dri->ListIndex() ? Dir->Path() : Dri->Drive();
        Dir->SetPath(folder);
        FLBWav->SetPath(Dir->Path());
        LastDriveIndex = qint16(Dri->ListIndex());
    } catch (const Error& error) {
        common_.Ui.Warn(this, error.number() == Error::DeviceUnavailable ? tr(NotReady) : error.description());
        Dri->SetListIndex(LastDriveIndex);
    }
}

void ForWavSelect::Dir_Change() {
    FLBWav->SetPath(Dir->Path());
    // The new folder's list has no file chosen, so there is nothing to play.
    if (!previewing_) ComPlay->setEnabled(false);
    // A folder opened on another volume moves the drive list along.
    const int drive = Dri->IndexHolding(Dir->Path());
    if (drive >= 0 && drive != Dri->ListIndex()) {
        const QSignalBlocker quiet(Dri);
        Dri->SetListIndex(drive);
        LastDriveIndex = qint16(drive);
    }
}

// A single click opens the folder.
void ForWavSelect::Dir_Click() { Dir->SetPath(Dir->CurrentEntryPath()); }

void ForWavSelect::FLBWav_Click() {
    if (!previewing_) ComPlay->setEnabled(true);
}

void ForWavSelect::ComPlay_Click() {
    for (QPushButton* button : {ComOkay, ComCancel, ComPlay}) button->setEnabled(false);
    const QString name = FLBWav->FileName();
    const QString path = Sound::FullPath(Dir->Path(), name);
    if (name.isEmpty() || !FileExists(path)) {
        common_.Ui.Beep();
        EnableButtons();
        return;
    }
    // The sound plays on while the window repaints; the control reports its end through
    // Done. No Close follows the Play: it would stop the sound at once.
    previewing_ = true;
    MMC->Open(path);
    MMC->Play();
}

void ForWavSelect::MMC_Done(int code) {
    if (!previewing_) return;  // the end of a sound Escape stopped is reported once; nothing else waits
    previewing_ = false;
    if (code == Multimedia::Failure) common_.Ui.Beep();
    EnableButtons();
}

void ForWavSelect::ComOkay_Click() {
    const QString name = FLBWav->FileName();
    if (name.isEmpty()) return;
    Sound::SaveAlarmSound(common_, Sound::FullPath(Dir->Path(), name));
    accept();
}

void ForWavSelect::ComCancel_Click() { reject(); }

void ForWavSelect::EnableButtons() {
    ComOkay->setEnabled(true);
    ComCancel->setEnabled(true);
    ComPlay->setEnabled(!FLBWav->FileName().isEmpty());
}
