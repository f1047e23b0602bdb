#pragma once

#include <QString>

namespace Sound {

// The file of the alarm sound dialog: the folder list's path, the separator unless that path
// ends in one already (a root), and the file list's name.
QString FullPath(const QString& folder, const QString& fileName);

// The file of a data set that names its alarm sound.
inline const QString SettingFile = QStringLiteral("wav_name.dat");

}  // namespace Sound
