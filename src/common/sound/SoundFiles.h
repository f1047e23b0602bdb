#pragma once

#include <QString>

// Where the alarm sound is found. A data set names it in wav_name.dat, either as a full path
// (a chosen sound) or as a bare name (the "ding.wav" of a new data set), which the program
// brings along in its installed data folder and beside its executable.
namespace SoundFiles {

// The full path of a sound named relative: the first of currentFolder, dataFolder and
// exeFolder that holds it as an ordinary file. A full path, an empty name,
// or one found nowhere is returned unchanged, so the caller's existence test decides.
QString FindSoundFile(const QString& name, const QString& currentFolder, const QString& dataFolder,
                      const QString& exeFolder);

// The installed data folder: <prefix>/share/quorvin of the build.
QString InstalledDataFolder();

// FindSoundFile with this process's folders: the current one, the installed data folder and
// the executable's.
QString LocateSoundFile(const QString& name);

}  // namespace SoundFiles
