#pragma once

#include <QString>

class ModCommon;

namespace Sound {

// The file of the alarm sound dialog: the folder list's path, the separator unless that path
// ends in one already (a root), and the file list's name.
QString FullPath(const QString& folder, const QString& fileName);

// The file of a data set that names its alarm sound.
inline const QString SettingFile = QStringLiteral("wav_name.dat");

}  // namespace Sound

namespace Sound {

// MenOptionsAlarmsound: ForWavSelect, placed below the main window's menu.
void ShowAlarmSound(ModCommon& common);
// OK of ForWavSelect: writes path to the data set's wav_name.dat, then makes it
// AlarmSoundFile. Throws Error, and the previous sound stays in force.
void SaveAlarmSound(ModCommon& common, const QString& path);

}  // namespace Sound
