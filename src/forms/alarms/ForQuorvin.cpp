/*
 * Shows a modal alarm alert that rings until it is answered. Showing it disables OK and starts a
 * timer; a tick then either plays the alarm sound once or beeps, and the beeps go on with each
 * tick. OK becomes available after a beep or when the sound ends, and clicking it silences
 * everything and hides the dialog. The playing_ flag and the running timer together tell whether
 * the alert is ringing, so each step has to keep them in line.
 */
#include "ForQuorvin.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "forms/Wire.h"
#include "platform/Multimedia.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>

ForQuorvin::ForQuorvin(ModCommon& common, QWidget* parent) : QDialog(parent), common_(common) {
    setObjectName(QStringLiteral("ForQuorvin"));
    setWindowTitle(QStringLiteral("Quorvin"));
    // Naming only the title among the hints leaves the window without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Twips::Size(3975, 2895));
    setModal(true);

    ImaIcon = new QLabel(this);
    ImaIcon->setObjectName(QStringLiteral("ImaIcon"));
    ImaIcon->setGeometry(Twips::Rect(120, 120, 480, 480));
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                           : QApplication::windowIcon();
    ImaIcon->setPixmap(icon.pixmap(ImaIcon->size()));

    LabMsg = new QLabel(tr("Sorry to interrupt..."), this);
    LabMsg->setObjectName(QStringLiteral("LabMsg"));
    LabMsg->setGeometry(Twips::Rect(720, 240, 3132, 252));

    TexWarning = new QPlainTextEdit(this);
    TexWarning->setObjectName(QStringLiteral("TexWarning"));
    TexWarning->setGeometry(Twips::Rect(120, 720, 3735, 1455));
    TexWarning->setReadOnly(true);
    TexWarning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TexWarning->setTabChangesFocus(true);

    ComOkay = new QPushButton(tr("&OK"), this);
    ComOkay->setObjectName(QStringLiteral("ComOkay"));
    ComOkay->setGeometry(Twips::Rect(1440, 2400, 1215, 375));
    ComOkay->setDefault(true);

    TimQuorvin = new QTimer(this);
    TimQuorvin->setObjectName(QStringLiteral("TimQuorvin"));
    // The timer repeats, so the first ring comes half a second after the alert is shown and beeps
    // follow at that pace.
    TimQuorvin->setInterval(500);

    // Set first because UseMultimedia closes and deletes whatever non-null control it finds here.
    MMC = nullptr;
    UseMultimedia(new AlsaMultimedia(this));

    Wire(common_, TimQuorvin, &QTimer::timeout, this, &ForQuorvin::TimQuorvin_Timer);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForQuorvin::ComOkay_Click);
}

// Takes ownership of control, which must be neither null nor the one already in use, since the old
// one is deleted first.
void ForQuorvin::UseMultimedia(Multimedia* control) {
    if (MMC) {
        MMC->Close();
        delete MMC;
    }
    playing_ = false;
    MMC = control;
    MMC->setParent(this);
    MMC->setObjectName(QStringLiteral("MMC"));
    // Connected by hand because Wire takes only handlers without arguments, while Done brings a
    // code; Trapped is used just the same.
    connect(MMC, &Multimedia::Done, this, [this](int code) { common_.Trapped([this, code] { MMC_Done(code); }); });
}

void ForQuorvin::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and must not start the alert afresh.
    if (!event->spontaneous()) StandAlone();
    QDialog::showEvent(event);
    if (!event->spontaneous()) Form_Activate();
}

// With the main window hidden (in the tray) or minimised, the alert must not follow it: a window
// manager keeps a window transient for another beside it, on its desktop and below it.
void ForQuorvin::StandAlone() {
    QWidget* main = common_.Main ? common_.Main->Window() : nullptr;
    // Qt counts a minimised window as visible, so both tests are needed.
    const bool inSight = main && main->isVisible() && !main->isMinimized();
    if (QWindow* window = windowHandle()) window->setTransientParent(inSight ? main->windowHandle() : nullptr);
}

void ForQuorvin::Form_Activate() {
    raise();
    activateWindow();
    setFocus();
    // With OK disabled, an Enter typed just as the alert pops up does not press it.
    ComOkay->setEnabled(false);
    TimQuorvin->start();
}

void ForQuorvin::AllowOkay() {
    ComOkay->setEnabled(true);
    ComOkay->setFocus();
}

void ForQuorvin::TimQuorvin_Timer() {
    try {
        const QString sound = Alarms::SoundPath(common_.AlarmSoundFile, common_.CurrentFolder);
        if (!sound.isEmpty() && FileExists(sound)) {
            // The sound plays on the control's own thread; its Done allows OK.
            TimQuorvin->stop();
            MMC->Open(sound);
            // Set before Play, since MMC_Done ignores an end reported while it is false.
            playing_ = true;
            MMC->Play();
        } else {
            // The timer is left running here, so the beep repeats until OK is clicked.
            common_.Ui.Beep();
            AllowOkay();
        }
    } catch (const Error&) {
        // The next tick tries again.
        playing_ = false;
        TimQuorvin->start();
        common_.Ui.Beep();
        // OK is allowed after a failure too, so a file that can never be played does not block the
        // alert.
        AllowOkay();
    }
}

void ForQuorvin::MMC_Done(int code) {
    if (!playing_) return;  // the end of a sound that OK already stopped
    playing_ = false;
    // A failed playback gets one beep in place of the sound; the timer stays stopped either way.
    if (code == Multimedia::Failure) common_.Ui.Beep();
    MMC->Close();
    AllowOkay();
}

void ForQuorvin::RingAgain() {
    // A sound playing or the beeps going on already ring for the new alarms too.
    if (!playing_ && !TimQuorvin->isActive()) TimQuorvin->start();
}

void ForQuorvin::ComOkay_Click() {
    TimQuorvin->stop();
    if (playing_) {
        // Cleared before Close, so a Done that still arrives is ignored.
        playing_ = false;
        MMC->Close();
    }
    hide();
}
