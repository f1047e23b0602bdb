#pragma once

#include <QString>

#include <memory>
#include <optional>

class Database;
class ModCommon;

// Finding, opening and making the data set a ModCommon works on.
namespace DataSets {

// Sets DataDir at start when no folder is on the command line. False: the program ends.
bool LocateDataSet(ModCommon& common);
// Opens the data set in folder (ending in the separator): sets Db and AlarmSoundFile.
// A database this version cannot use (newer, unfinished, lacking a table, damaged) is
// refused. On failure shows "Fatal: " and the description, and leaves Db and
// AlarmSoundFile alone.
bool OpenDataSet(ModCommon& common, const QString& folder);
// What of an opening needs no window (the folder's and the file's checks, the schema, the
// sound setting), begun on a thread of its own for the folder as the command line names it;
// nothing when there is no such folder. OpenDataSet takes it over when it opens that folder
// (it then reports as it would have), else it is closed. Its thread is waited for when dropped.
class PendingOpening;
std::shared_ptr<PendingOpening> BeginOpening(const QString& commandLineFolder, qint64 quickCheckAtOpenBytes);
// Makes quorvin.mdb and wav_name.dat in an existing folder, quorvin.mdb last, so that the
// folder holds a data set only once it is complete. On failure removes what it made and
// shows its message.
bool CreateDataSet(ModCommon& common, const QString& folder);
// The same without a window: the rename that finishes it synced to disk; throws Error.
void Create(const QString& folder);
// Writes DataDir to def_dir.dat in CurrentFolder. Throws Error.
void WriteDefaultDataSet(ModCommon& common);
// Puts the open data set (in DataDir) back as the backup in folder backup holds it, after
// taking the current state as a backup of its own ("yyyy-MM-dd-before-restore-HHmmss"), and
// opens it again. On failure shows the reason; false when no data set could be opened.
bool RestoreBackup(ModCommon& common, const QString& backup);

// Opens the data set in folder (ending in the separator) with the checks the window makes (a
// folder, a database of this program, the schema of this version): exclusive for a command that
// writes, else read-only, so a copy on a read-only medium serves too. Throws Error.
std::unique_ptr<Database> OpenForCommand(const QString& folder, bool readOnly);

// "quorvin --check FOLDER", "--new FOLDER" and "--backup FOLDER DEST": runs the command without
// any window and returns the exit code (each fault or the reason of a failure on standard
// error); nothing when the arguments are not such a command.
std::optional<int> RunCommandLine(int argc, char* argv[]);
// def_dir.dat in CurrentFolder.
QString DefaultDataSetPath(const ModCommon& common);

}  // namespace DataSets
