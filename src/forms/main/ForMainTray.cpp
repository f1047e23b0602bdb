// What keeps the alarms ringing while the window is closed: the tray icon and its menu, closing
// that hides the window, the desktop's notifications, starting with the desktop, and a second
// start on the same data set that shows this window instead of being refused.
#include "ForMain.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/datasets/TextFiles.h"
#include "common/tray/TrayRoutines.h"
#include "common/views/Views.h"
#include "forms/Wire.h"
#include "platform/Autostart.h"
#include "platform/Clock.h"
#include "platform/Frames.h"
#include "platform/Instance.h"
#include "platform/Notifications.h"
#include "platform/Tray.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

QAction* CheckItem(QMenu* menu, QAction* before, const char* name, const QString& caption) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    menu->insertAction(before, action);
    return action;
}

}  // namespace

void ForMain::BuildTrayMenus() {
    // A group of their own before About and Exit.
    MenFileKeepRunning = CheckItem(MenFile, MenFileAbout, "MenFileKeepRunning", tr("&Keep Running for Alarms"));
    MenFileAutostart = CheckItem(MenFile, MenFileAbout, "MenFileAutostart", tr("Start &with the Desktop"));
    MenFile->insertSeparator(MenFileAbout)->setObjectName(QStringLiteral("MenFileSepTray"));
    MenOptionsNotifyAlways = CheckItem(MenOptions, nullptr, "MenOptionsNotifyAlways", tr("&Notify of Every Alarm"));
    MenFileKeepRunning->setEnabled(false);      // until there is a tray
    MenOptionsNotifyAlways->setEnabled(false);  // until there are notifications

    TrayMenu = new QMenu(this);
    TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
    TraShow = TrayMenu->addAction(tr("&Show Quorvin"));
    TraShow->setObjectName(QStringLiteral("TraShow"));
    TraToday = TrayMenu->addMenu(tr("&Today"));
    TraToday->setObjectName(QStringLiteral("TraToday"));
    TrayMenu->addSeparator();
    TraQuit = TrayMenu->addAction(tr("&Quit"));
    TraQuit->setObjectName(QStringLiteral("TraQuit"));

    Wire(common_, MenFileKeepRunning, &QAction::triggered, this, &ForMain::MenFileKeepRunning_Click);
    Wire(common_, MenFileAutostart, &QAction::triggered, this, &ForMain::MenFileAutostart_Click);
    Wire(common_, MenOptionsNotifyAlways, &QAction::triggered, this, &ForMain::MenOptionsNotifyAlways_Click);
    Wire(common_, TraShow, &QAction::triggered, this, &ForMain::TraShow_Click);
    Wire(common_, TraToday, &QMenu::aboutToShow, this, &ForMain::TraToday_Show);
    Wire(common_, TraQuit, &QAction::triggered, this, &ForMain::MenFileExit_Click);
}

void ForMain::UseDesktop(Tray& tray, Notifications& notices) {
    tray_ = &tray;
    notices_ = &notices;
    common_.Notices = &notices;
    // The window may be hidden while the program runs on: the program ends by File > Exit, the
    // tray's Quit, or a close that does not hide.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Wire(common_, &tray, &Tray::Clicked, this, &ForMain::TraShow_Click);
    connect(&notices, &Notifications::DefaultAction, this,
            [this](const QString& key) { common_.Trapped([&] { ShowAtDay(QDate::fromString(key, Qt::ISODate)); }); });
    instance_ = new InstanceServer(this);
    Wire(common_, instance_, &InstanceServer::ShowAsked, this, &ForMain::TraShow_Click);
}

void ForMain::SetUpDesktop() {
    if (DesktopSetUp || !tray_) return;
    DesktopSetUp = true;
    Q_EMIT SettingUpDesktop();
    const TrayRoutines::Settings settings = TrayRoutines::LoadSettings();
    common_.NotifyAlways = settings.notifyAlways;
    MenFileKeepRunning->setEnabled(tray_->Available());
    MenFileKeepRunning->setChecked(settings.keepRunning);
    MenOptionsNotifyAlways->setEnabled(true);
    MenOptionsNotifyAlways->setChecked(settings.notifyAlways);
    MenFileAutostart->setChecked(Autostart::Enabled(ConfigFolder));
    if (common_.Db) HoldDataSet();
}

namespace {

// Queues its call once the window has painted: the frame is flushed, and what the paint of
// its controls queued has run, before the call runs.
class AfterPaint final : public QObject {
public:
    AfterPaint(QWidget& window, std::function<void()> call) : QObject(&window), call_(std::move(call)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    call_();
                    deleteLater();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> call_;
};

// A window that is never painted (started in the background, or covered) still gets its tray.
constexpr int DesktopAtLatestMs = 1000;

}  // namespace

void ForMain::SetUpDesktopAfterFirstFrame() {
    if (!tray_ || DesktopSetUp) return;
    const auto setUp = [this] { common_.Trapped([this] { SetUpDesktop(); }); };
    if (isVisible()) new AfterPaint(*this, setUp);
    QTimer::singleShot(isVisible() ? DesktopAtLatestMs : 0, this, setUp);
}

bool ForMain::KeepsRunning() const { return tray_ && tray_->Shown() && TrayRoutines::LoadSettings().keepRunning; }

void ForMain::closeEvent(QCloseEvent* event) {
    if (!KeepsRunning()) {
        QMainWindow::closeEvent(event);
        if (tray_) Q_EMIT EndProgram(0);
        return;
    }
    event->ignore();
    hide();
    TrayRoutines::Settings settings = TrayRoutines::LoadSettings();
    if (!settings.toldKeepsRunning) {
        notices_->Notify(TrayRoutines::KeepsRunningNotice());
        settings.toldKeepsRunning = true;
        TrayRoutines::SaveSettings(settings);
    }
}

// ---- start-up

// The data set's folder as start-up will find it: the command line's, else def_dir.dat's.
bool ForMain::AskHolderToShow(const QString& arguments) {
    if (!instance_) return false;
    QString folder = arguments;
    if (folder.isEmpty()) {
        const QString defaultFile = DataSets::DefaultDataSetPath(common_);
        try {
            if (FileExists(defaultFile)) folder = TextFiles::ReadField(defaultFile);
        } catch (const Error&) {
            return false;  // start-up reports it
        }
    }
    if (folder.isEmpty() || FolderMissing(folder)) return false;
    ShownOther = Instance::AskToShow(folder) == Instance::Reply::Shown;
    return ShownOther;
}

// Once, with the day shown or for the first message placed from the window (ShowFirstTime).
void ForMain::ShowAtStart() {
    if (StartInBackground && tray_ && tray_->Available()) return;  // the tray's icon only
    show();
    // Minimised only once mapped: a window mapped minimised is shown normal by Qt's X11 side.
    if (StartInBackground) {
        Frames::WaitUntilPlaced(*this);
        showMinimized();
    }
}

// Called whenever a data set has been opened.
void ForMain::HoldDataSet() {
    if (!instance_ || !DesktopSetUp) return;  // SetUpDesktop holds it
    // Without the socket the program still works; a second start is then refused as in use.
    instance_->Listen(common_.DataDir);
    if (tray_->Available() && !tray_->Shown()) tray_->Show(TrayMenu);
}

// ---- File and Options

void ForMain::MenFileKeepRunning_Click() {
    TrayRoutines::Settings settings = TrayRoutines::LoadSettings();
    settings.keepRunning = MenFileKeepRunning->isChecked();
    TrayRoutines::SaveSettings(settings);
}

void ForMain::MenFileAutostart_Click() {
    const bool wanted = MenFileAutostart->isChecked();
    common_.Trapped([&] {
        if (wanted)
            Autostart::Enable(Autostart::ExecLine(QCoreApplication::applicationFilePath(), common_.DataDir),
                              ConfigFolder);
        else
            Autostart::Disable(ConfigFolder);
    });
    MenFileAutostart->setChecked(Autostart::Enabled(ConfigFolder));
}

void ForMain::MenOptionsNotifyAlways_Click() {
    TrayRoutines::Settings settings = TrayRoutines::LoadSettings();
    settings.notifyAlways = MenOptionsNotifyAlways->isChecked();
    TrayRoutines::SaveSettings(settings);
    common_.NotifyAlways = settings.notifyAlways;
}

// ---- the tray's menu

void ForMain::TraShow_Click() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void ForMain::TraToday_Show() {
    TraToday->clear();
    QList<Alarms::DueAlarm> appointments;
    if (common_.Db)
        common_.Trapped([&] { appointments = TrayRoutines::AppointmentsOf(*common_.Db, common_.Time.Today()); });
    if (appointments.isEmpty()) TraToday->addAction(tr("No appointments"))->setEnabled(false);
    for (const Alarms::DueAlarm& appointment : appointments) {
        QAction* item = TraToday->addAction(TrayRoutines::MenuText(appointment));
        connect(item, &QAction::triggered, this,
                [this] { common_.Trapped([this] { ShowAtDay(common_.Time.Today()); }); });
    }
}

void ForMain::ShowAtDay(const QDate& day) {
    TraShow_Click();
    if (!day.isValid() || !common_.Db) return;
    if (common_.Window.CurrentMode != Mode::Diary) ChooseItem(CmbMode, CmbMode->findText(Mode::Diary));
    Views::ShowDate(common_, day);
}
