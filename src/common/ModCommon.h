#pragma once

#include "Dialogs.h"
#include "MainSheet.h"
#include "common/categories/Categories.h"
#include "common/views/Views.h"
#include "datasets/Paths.h"
#include "rules/OrdinalSuffix.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <QCoreApplication>
#include <functional>
#include <memory>

class Clipboard;
class Clock;
class QObject;
class DeleteForm;
class InfoPlusForm;
class Notifications;
class Prompts;
namespace DataSets {
class PendingOpening;
}

// The four modes of the main window: the values of CurrentMode and the items of CmbMode.
namespace Mode {
inline const QString Diary = QStringLiteral("Diary");
inline const QString Anniversaries = QStringLiteral("Anniversaries");
inline const QString Tasks = QStringLiteral("Tasks");
inline const QString Contacts = QStringLiteral("Contacts");
// The mode as the mode list shows it, in the user's language (the list's item data is the mode).
QString Caption(const QString& mode);
}  // namespace Mode

// The first item of a category list that holds two categories or more.
// Shown in the user's language: it is compared with the lists' items, never stored.
inline QString AllCategories() { return QCoreApplication::translate("ModCommon", "[All categories]"); }

// What the main window shows: its date, mode, category choices and selected row. The window
// and the routines that rebuild it write these fields here, and nowhere else keeps a copy.
struct MainState {
    QDate CurrentDate;
    QString CurrentMode = Mode::Diary;
    QString TaskCategory;
    QString ContactCategory;
    qint16 SelectedRow = -1;
    qint16 SelectedRowHeight = 240;
};

// The shared module: the program's global state, the data set routines and the view builders.
// One instance lives as long as the program (tests make one each), and every form reaches the
// platform services through it, so nothing is kept in static state.
class ModCommon {
public:
    // Without a clipboard of its own it uses the desktop's.
    ModCommon(Prompts& prompts, Clock& clock);
    ModCommon(Prompts& prompts, Clock& clock, Clipboard& clipboard);
    ~ModCommon();
    ModCommon(const ModCommon&) = delete;
    ModCommon& operator=(const ModCommon&) = delete;

    Prompts& Ui;
    Clock& Time;
    Clipboard& Clip;

    // The folder where def_dir.dat lives: the process's current folder at start.
    QString CurrentFolder;

    // ---- globals
    QString DataDir;  // ends in the separator
    std::unique_ptr<Database> Db;
    QString AlarmSoundFile;
    MainState Window;
    QString TimeFormat = QStringLiteral("hh:mm am/pm");
    qint16 AnniversaryDays = 14;
    QString PickedDate;
    bool EditingAppointment = false;
    Recordset EditRecordset;

    // ---- the main window and the dialogs: each registers itself when it is made.
    MainSheet* Main = nullptr;
    Dialogs* Forms = nullptr;

    // ---- the desktop's notifications (none: alarms ring in the alert window only). An alarm
    // that rings while the main window is hidden or minimised, or any alarm with NotifyAlways,
    // is also a notification.
    Notifications* Notices = nullptr;
    bool NotifyAlways = false;

    // ---- the data set (common/datasets/)
    // A database file up to this size is checked for damage as it opens (some 75 ms at the
    // limit); a larger one in the background once it is open, its writes waiting for the verdict.
    qint64 QuickCheckAtOpenBytes = 16 * 1024 * 1024;
    // The day's first opening of a data set backs it up into its backups/ folder, begun this long
    // after the event loop runs and taken a few pages at a time (common/datasets/Backups.h).
    int DailyBackupDelayMs = 1000;
    // The data set of the command line, being opened on a thread while the window is built
    // (DataSets::BeginOpening); OpenDataSet takes it over.
    std::shared_ptr<DataSets::PendingOpening> PendingOpen;
    // Receives, on this thread, what the background check of the data set reports.
    std::unique_ptr<QObject> Replies;

    // The routines of each subsystem are functions of its namespace taking this module:
    // DataSets::, Views::, Pickers::, Editors::, Alarms::, Notes::, Deletion::, Copy::, Sound::,
    // Categories::, Find::, Interchange:: (each declared in its folder's header).

    // ---- the selected entry (common/notes/SelectedEntry.cpp)
    // The table of the entry in row SelectedRow: by the mode, in Diary mode by column 0.
    QString SelectedEntryTable() const;
    // The code in column 2 of row SelectedRow. Throws Error when the row holds no entry.
    qint64 SelectedEntryCode() const;

    // The error trap of a view build, an editor or a deletion: runs work; an Error stops it
    // and its description is shown in a warning. False when it failed.
    bool Trapped(const std::function<void()>& work);
    void Warn(const QString& text);
    // The window that message boxes and dialogs belong to: the main window, once there is one.
    QWidget* Parent() const;
};

// The category made with every data set, which can be neither renamed nor deleted:
// "Tasks" for task_cat, "Contacts" for contact_cat.
QString BuiltInCategory(QStringView table);