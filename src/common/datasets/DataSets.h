#pragma once

#include <QString>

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
// Makes quorvin.mdb and wav_name.dat in an existing folder, quorvin.mdb last, so that the
// folder holds a data set only once it is complete. On failure removes what it made and
// shows its message.
bool CreateDataSet(ModCommon& common, const QString& folder);
// Writes DataDir to def_dir.dat in CurrentFolder. Throws Error.
void WriteDefaultDataSet(ModCommon& common);
// def_dir.dat in CurrentFolder.
QString DefaultDataSetPath(const ModCommon& common);

}  // namespace DataSets
