/*
 * Turns a sound's relative name into the path of an existing file by trying folders in a fixed
 * order, the first match winning.
 */
#include "SoundFiles.h"

#include "common/datasets/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QUORVIN_DATA_DIR
#define QUORVIN_DATA_DIR "/usr/local/share/quorvin"
#endif

namespace SoundFiles {

QString FindSoundFile(const QString& name, const QString& currentFolder, const QString& dataFolder,
                      const QString& exeFolder) {
    if (name.isEmpty() || !QFileInfo(name).isRelative()) return name;
    for (const QString* folder : {&currentFolder, &dataFolder, &exeFolder}) {
        // QDir takes an empty path as the current directory, so an unset folder is skipped rather
        // than probed there.
        if (folder->isEmpty()) continue;
        const QString candidate = QDir::cleanPath(QDir(*folder).filePath(name));
        if (FileExists(candidate)) return candidate;
    }
    return name;
}

QString InstalledDataFolder() { return QStringLiteral(QUORVIN_DATA_DIR); }

QString LocateSoundFile(const QString& name) {
    return FindSoundFile(name, QDir::currentPath(), InstalledDataFolder(), QCoreApplication::applicationDirPath());
}

}  // namespace SoundFiles
