#pragma once

#include "common/MainSheet.h"

#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class FileChooser;
class ForPrint;
namespace Print {
struct Document;
struct Request;
}  // namespace Print
class ForFind;
class FormSet;
class InstanceServer;
class ModCommon;
class Notifications;
class QCloseEvent;
class QDialog;
class QMenu;
class QTimer;
class SecretStore;
class SyncPanel;
class Tray;

// The main window: one sheet (FGrPaper) under the mode selector and the date, category or
// letter controls. Owns nothing but its controls (and the dialogs, when nobody else made
// them); the state is in ModCommon.
class ForMain final : public QMainWindow, public MainSheet {
    Q_OBJECT
public:
    explicit ForMain(ModCommon& common, QWidget* parent = nullptr);
    ~ForMain() override;

    // Start-up: arguments is the command-line text after the program name. False when the
    // program has to end (no data set could be located or opened).
    bool Form_Load(const QString& arguments);

    // The main window reset of start-up and of the New and Open commands.
    void Reset();

    // Where the editor of the current mode goes, in twips from the main window's top-left.
    struct EditorPlace {
        QString form;
        int top;
        int left;
    };
    EditorPlace EditorFor(bool isNew) const;

    QWidget* Window() override;
    int TopTwips() const override;
    int LeftTwips() const override;

    // The controls the routines write are those of MainSheet; these are the window's own.
    QPushButton* ComPrevWeek;
    QPushButton* ComPrevDay;
    QPushButton* ComNextDay;
    QPushButton* ComNextWeek;
    QPushButton* ComLastLetter;
    QPushButton* ComNextLetter;
    QTimer* TimMain;
    // The file dialogs of Export and Import; null for QFileDialog. Tests put their own in.
    FileChooser* Files = nullptr;
    // The last minute the alarm scan has scanned; none before the first tick on a data set.
    QDateTime LastScanMinute;

    QMenu* MenFile;
    QAction* MenFileNew;
    QAction* MenFileOpen;
    QAction* MenFileDefault;
    QAction* MenFileExport;
    QAction* MenFileImport;
    QAction* MenFileSyncSettings;
    QAction* MenFileSyncNow;
    QAction* MenFileRestore;
    QAction* MenFilePrint;
    QAction* MenFilePreview;
    QAction* MenFilePdf;
    QAction* MenFileAbout;
    QAction* MenFileExit;
    QMenu* MenEdit;
    QAction* MenEditCategories;
    QAction* MenEditDelete;
    QAction* MenEditFind;
    QMenu* MenOptions;
    QAction* MenOptionsAlarmsound;

    // Handlers, public so that the File commands can be run from start-up and tests.
    void CmbMode_Click();
    void CmbTasks_Click();
    void CmbContacts_Click();
    void ComPrevDay_Click();
    void ComNextDay_Click();
    void ComPrevWeek_Click();
    void ComNextWeek_Click();
    void LabDate_Click();
    void ComLastLetter_Click();
    void ComNextLetter_Click();
    void LabLetter_Click();
    void ComNew_Click();
    void ComEdit_Click();
    void ComDelete_Click();
    void ComInfoPlus_Click();
    void FGrPaper_Click();
    void ComSmallest_Click();
    void ComSmaller_Click();
    void ComLarger_Click();
    void ComLargest_Click();
    // True when a data set was created and opened.
    bool MenFileNew_Click();
    void MenFileOpen_Click();
    void MenFileDefault_Click();
    // Export and Import (ForMainInterchange.cpp).
    void MenFileExport_Click();
    void MenFileImport_Click();
    // Imports file, with the progress and the counts after (ForMainInterchange.cpp).
    void ImportFile(const QString& file);
    // Files given on the command line or dropped on the window: each import is asked for
    // first (ForMainFiles.cpp).
    void OfferImport(const QStringList& files);
    // Sync (ForMainSync.cpp).
    void MenFileSyncSettings_Click();
    void MenFileSyncNow_Click();
    // The sync module's panel, the module loaded on first use. Throws Error when it cannot be.
    SyncPanel& Syncing();
    // The secret store of the sync password; null for the desktop's. Tests put their own in.
    SecretStore* Secrets = nullptr;
    // Restore from Backup... (ForMainBackups.cpp).
    void MenFileRestore_Click();
    // Print, Print Preview and Export as PDF of the current view (ForMainPrint.cpp).
    void MenFilePrint_Click();
    void MenFilePreview_Click();
    void MenFilePdf_Click();
    void MenFileAbout_Click();
    void MenFileExit_Click();
    void MenEditFind_Click();
    void MenEditCategories_Click();
    void MenEditDelete_Click();
    void MenEditCopy_Click();
    void MenEditCopyemail_Click();
    void MenOptionsAlarmsound_Click();
    void TimMain_Timer();

    // Choosing an item in code raises the list's Click as a user's choice does.
    void ChooseItem(QComboBox* list, int index) override;

    // ---- the tray, desktop notifications, starting with the desktop, one program per data
    // set (ForMainTray.cpp)
    QAction* MenFileKeepRunning;
    QAction* MenFileAutostart;
    QAction* MenOptionsNotifyAlways;
    QMenu* TrayMenu;  // the tray icon's menu
    QAction* TraShow;
    QMenu* TraToday;
    QAction* TraQuit;
    // The desktop's tray and notifications, given before Form_Load (main gives the real ones,
    // tests their own). Without them the window neither hides in a tray nor notifies, and a
    // second start on its data set is refused.
    void UseDesktop(Tray& tray, Notifications& notices);
    // The tray's icon, the desktop's settings and the socket a second start asks: set up after
    // the window's first frame (Form_Load queues it), so that the window does not wait for them.
    // Once; true from then on.
    void SetUpDesktop();
    bool DesktopSetUp = false;
    // --background: the window is not shown at start (minimised where there is no tray).
    bool StartInBackground = false;
    // Form_Load found the data set held by another Quorvin of the user, which showed its window.
    bool ShownOther = false;
    // Where the autostart entry is written; "" for the user's configuration folder.
    QString ConfigFolder;
    // Closing hides the window instead of ending the program: a tray holds the icon and the
    // user keeps running for alarms.
    bool KeepsRunning() const;
    void MenFileKeepRunning_Click();
    void MenFileAutostart_Click();
    void MenOptionsNotifyAlways_Click();
    // Also a click on the tray icon and a second start's request.
    void TraShow_Click();
    void TraToday_Show();
    // The window shown in Diary mode at day: a notification's default action, the Today menu.
    void ShowAtDay(const QDate& day);

protected:
    void closeEvent(QCloseEvent* event) override;
    // An iCalendar or vCard file dropped on the window (ForMainFiles.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

Q_SIGNALS:
    // The program ends: Exit, or a data set command that cannot go on.
    void EndProgram(int exitCode);
    // SetUpDesktop begins: the window has painted, and the tray's icon is about to be shown.
    void SettingUpDesktop();

private:
    void BuildControls();
    void BuildMenus();
    void BuildPrintMenus();
    // What to print of the current view, asked in ForPrint; nothing when cancelled.
    std::optional<Print::Request> AskPrintRequest();
    // That choice's pages on the printer, or in the print preview.
    void PrintOnPaper(bool preview);
    void FitModeList();
    void ShowModeControls(const QString& mode);
    void ChooseCategory(QComboBox* list, const QString& builtIn);
    void ShowCaption();
    bool SwitchDataSet(const QString& failure);
    void Reveal();
    void ShowFirstTime();
    // ForMainTray.cpp
    void BuildTrayMenus();
    bool AskHolderToShow(const QString& arguments);
    void ShowAtStart();
    void HoldDataSet();
    void SetUpDesktopAfterFirstFrame();
    Tray* tray_ = nullptr;
    Notifications* notices_ = nullptr;
    InstanceServer* instance_ = nullptr;

    ModCommon& common_;
    std::unique_ptr<FormSet> ownForms_;
    ForFind* find_ = nullptr;          // made on first use, a child of the window
    std::unique_ptr<SyncPanel> sync_;  // made on first use
    ForPrint* print_ = nullptr;        // the same
    bool shown_ = false;               // shown once: in Form_Load, or for a message before
    bool placed_ = false;              // the window manager has placed the window once
};
