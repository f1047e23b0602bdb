#pragma once

#include "Dialogs.h"
#include "MainSheet.h"
#include "datasets/Paths.h"
#include "rules/OrdinalSuffix.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class Clipboard;
class Clock;
class QObject;
class DeleteForm;
class InfoPlusForm;
class Prompts;

// The four modes of the main window: the values of CurrentMode and the items of CmbMode.
namespace Mode {
inline const QString Diary = QStringLiteral("Diary");
inline const QString Anniversaries = QStringLiteral("Anniversaries");
inline const QString Tasks = QStringLiteral("Tasks");
inline const QString Contacts = QStringLiteral("Contacts");
}  // namespace Mode

// The first item of a category list that holds two categories or more.
inline const QString AllCategories = QStringLiteral("[All categories]");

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
    QString DataDir;                 // ends in the separator
    std::unique_ptr<Database> Db;
    QString AlarmSoundFile;
    QDate CurrentDate;
    QString CurrentMode = Mode::Diary;
    QString TaskCategory;
    QString ContactCategory;
    qint16 SelectedRow = -1;
    qint16 SelectedRowHeight = 240;
    QString TimeFormat = QStringLiteral("hh:mm am/pm");
    qint16 AnniversaryDays = 14;
    QString PickedDate;
    bool EditingAppointment = false;
    Recordset EditRecordset;

    // ---- the main window and the dialogs: each registers itself when it is made.
    MainSheet* Main = nullptr;
    Dialogs* Forms = nullptr;

    // ---- data sets
    // Sets DataDir at start when no folder is on the command line. False: the program ends.
    bool LocateDataSet();
    // Opens the data set in folder (ending in the separator): sets Db and AlarmSoundFile.
    // A database this version cannot use (newer, unfinished, lacking a table, damaged) is
    // refused. On failure shows "Fatal: " and the description, and leaves Db and
    // AlarmSoundFile alone.
    bool OpenDataSet(const QString& folder);
    // A database file up to this size is checked for damage as it opens (some 75 ms at the
    // limit); a larger one in the background once it is open, its writes waiting for the verdict.
    qint64 QuickCheckAtOpenBytes = 16 * 1024 * 1024;
    // The day's first opening of a data set backs it up into its backups/ folder, begun this long
    // after the event loop runs and taken a few pages at a time (common/datasets/Backups.h).
    int DailyBackupDelayMs = 1000;
    // Receives, on this thread, what the background check of the data set reports.
    std::unique_ptr<QObject> Replies;
    // Makes quorvin.mdb and wav_name.dat in an existing folder, quorvin.mdb last, so that the
    // folder holds a data set only once it is complete. On failure removes what it made and
    // shows its message.
    bool CreateDataSet(const QString& folder);
    // Writes DataDir to def_dir.dat in CurrentFolder. Throws Error.
    void WriteDefaultDataSet();
    // Puts the open data set (in DataDir) back as the backup in folder backup holds it, after
    // taking the current state as a backup of its own ("yyyy-MM-dd-before-restore-HHmmss"), and
    // opens it again. On failure shows the reason; false when no data set could be opened.
    bool RestoreBackup(const QString& backup);

    // ---- views
    void ShowDate(const QDate& date);
    void ShowDiary(const QDate& date);
    void ShowAnniversaries(const QDate& date);
    void ShowTasks();
    void ShowContacts();
    // What every view build does first and last: the grid hidden and emptied to 11 rows of
    // 240 twips, nothing selected, the commands on a selection disabled; then shown again.
    // keepRows leaves the row count as the previous view left it (the Anniversaries view).
    void BeginView(bool keepRows = false);
    void EndView();
    void FillTaskCategories();
    void FillContactCategories();

    // ---- pickers
    // "dd/mmm/yyyy" of the picked day, or "". top and left are screen positions in twips.
    QString PickDate(int top, int left, const QDate& date);

    // ---- editors' entry routines (built by the editors; until then they do nothing)
    void NewDiaryEntry();
    void EditDiaryEntry();
    void EditAnniversary(const QString& action);
    void EditTask(const QString& action);
    void EditContact(const QString& action);
    // OK of the contact editor: checks, writes the contact, rebuilds the view and hides it.
    void SaveContact();
    // OK and Cancel of the diary dialogs. False: a check or the save failed, the dialog stays.
    bool SaveNewDiaryEntry();
    bool SaveDiaryEdit();
    void CancelDiaryEdit();

    // ---- alarms
    // A tick of TimMain: scans the minutes since lastScanMinute (the main window keeps it) and
    // shows their due alarms.
    void ScanAlarms(QDateTime& lastScanMinute);

    // ---- the selected entry: Info Plus notes and deletion (common/notes/, common/deletion/)
    // The table of the entry in row SelectedRow: by the mode, in Diary mode by column 0.
    QString SelectedEntryTable() const;
    // The code in column 2 of row SelectedRow. Throws Error when the row holds no entry.
    qint64 SelectedEntryCode() const;
    // ComInfoPlus: reads the selected entry's note into ForInfoPlus and shows it; a note
    // that cannot be read is reported and the dialog stays closed.
    void EditInfoPlus();
    // The Activate, OK and Delete of ForInfoPlus. Throw Error.
    void OpenInfoPlus(InfoPlusForm& form);
    void SaveInfoPlus(InfoPlusForm& form);
    void DeleteInfoPlus(InfoPlusForm& form);
    // ComDelete: asks, then deletes the selected entry and its note and rebuilds the view.
    void DeleteSelectedEntry();
    // MenEditDelete: ForDelete on the current date.
    void ShowDeleteRange();
    // A click on LabDate1 (second false) or LabDate2 of ForDelete.
    void PickDeleteDate(DeleteForm& form, bool second);
    // OK of ForDelete: the chosen kind between the two dates, then the dialog hidden. Throws Error.
    void DeleteChosenRange(DeleteForm& form);
    // The builder of the current mode, as after a deletion.
    void RebuildView();

    // ---- the clipboard (common/copy/)
    // MenEditCopy: the selected entry as text. MenEditCopyemail: the selected contact's email,
    // an empty one too. Both read the row afresh; a row gone leaves the clipboard alone. Throw Error.
    void CopySelectedEntry();
    void CopySelectedEmail();

    // ---- the alarm sound (common/sound/)
    // MenOptionsAlarmsound: ForWavSelect, placed below the main window's menu.
    void ShowAlarmSound();
    // OK of ForWavSelect: writes path to the data set's wav_name.dat, then makes it
    // AlarmSoundFile. Throws Error, and the previous sound stays in force.
    void SaveAlarmSound(const QString& path);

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