// Finding, creating and opening data sets, and the path rules they rely on.
#include "common/ModCommon.h"

#include "common/datasets/TextFiles.h"
#include "common/sound/AlarmSound.h"
#include "common/find/Find.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "base/Error.h"
#include "storage/Schema.h"
#include "common/datasets/DataSets.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {

const QString DatabaseFile = QStringLiteral("quorvin.mdb");
const QString& SoundSettingFile = Sound::SettingFile;
const QString DefaultDataSetFile = QStringLiteral("def_dir.dat");
constexpr int DeferredCheckDelayMs = 250;

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QDir::separator(); }

// A name in folder that nothing has, for a database being built.
QString UnfinishedDatabaseName(const QString& folder) {
    for (;;) {
        const QString name = folder + DatabaseFile + QStringLiteral(".unfinished-") +
                             QString::number(QRandomGenerator::global()->generate(), 16);
        if (FolderMissing(name) && FolderMissing(name + QStringLiteral("-journal")))
            return name;
    }
}

// Renames within one folder in one step, never over an existing file and never by copying.
void MoveIntoPlace(const QString& from, const QString& to) {
    if (!FolderMissing(to))
        throw Error(Error::DatabaseExists, QStringLiteral("'%1' already exists.").arg(QDir::toNativeSeparators(to)));
    if (!QDir().rename(from, to))
        throw Error(Error::PathAccess, QStringLiteral("'%1' cannot be renamed to '%2'.")
                                           .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
}

}  // namespace

namespace Paths {

QString WithSeparator(const QString& path) {
    if (!path.isEmpty() && IsSeparator(path.back()))
        return path;
    return path + QDir::separator();
}

void CreateFolder(const QString& path) {
    std::error_code error;
    const std::filesystem::path folder(path.toStdString());
    if (!std::filesystem::create_directory(folder, error) || error) {
        const QString reason = error ? QString::fromStdString(error.message()) : QStringLiteral("it already exists");
        throw Error(Error::PathAccess, QStringLiteral("The folder '%1' cannot be created: %2.").arg(path, reason));
    }
}

}  // namespace Paths

QString FolderNameOf(const QString& path) {
    qsizetype end = path.size();
    if (end > 0 && IsSeparator(path[end - 1]))
        --end;
    if (end == 0)
        return path;  // the root itself: a data set there is named by it
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            return path.mid(i + 1, end - i - 1);
    }
    return path.left(end);
}

bool FolderMissing(const QString& path) {
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

bool DataSets::LocateDataSet(ModCommon& common) {
    try {
        const QString defaultFile = common.CurrentFolder + DefaultDataSetFile;
        if (FileExists(defaultFile)) {
            common.DataDir = TextFiles::ReadField(defaultFile);
            // A hand-edited file may have lost the final separator.
            if (!common.DataDir.isEmpty())
                common.DataDir = Paths::WithSeparator(common.DataDir);
        } else {
            common.DataDir.clear();
            QDialog& dialog = common.Forms->NameDataDir();
            if (common.Main)
                dialog.move(Twips::Point(common.Main->LeftTwips() + 710, common.Main->TopTwips() + 425));
            common.Ui.ShowModal(dialog);
            if (common.DataDir.isEmpty())
                return false;
            Paths::CreateFolder(common.DataDir);
            common.DataDir = Paths::WithSeparator(common.DataDir);
            DataSets::WriteDefaultDataSet(common);
            if (!DataSets::CreateDataSet(common, common.DataDir))
                return false;
        }
        common.Forms->HideNameDataDirHelp();
        return true;
    } catch (const Error& e) {
        common.Warn(QStringLiteral("Fatal: ") + e.description());
        return false;
    }
}

bool DataSets::OpenDataSet(ModCommon& common, const QString& folder) {
    try {
        if (folder.isEmpty())
            throw Error(Error::FileNotFound, QStringLiteral("No data set folder is named."));
        const QFileInfo place(folder.size() > 1 && IsSeparator(folder.back()) ? folder.chopped(1) : folder);
        if (place.exists() && !place.isDir())
            throw Error(Error::FileNotFound, QStringLiteral("'%1' is a file, not a data set folder.").arg(place.filePath()));
        if (!place.isDir())
            throw Error(Error::FileNotFound, QStringLiteral("The data set folder '%1' does not exist.").arg(folder));
        auto db = Database::OpenDatabase(folder + DatabaseFile, true);
        Schema::Verify(*db);
        Schema::KeepIndexOrder(*db);
        // Opening reads only the first pages; the check reads them all, about 1 s for 200 MB.
        const bool checkNow = QFileInfo(folder + DatabaseFile).size() <= common.QuickCheckAtOpenBytes;
        if (checkNow)
            db->QuickCheck();
        const QString soundFile = folder + SoundSettingFile;
        if (!QFileInfo::exists(soundFile))
            throw Error(Error::FileNotFound,
                        QStringLiteral("The data set in '%1' has no alarm sound setting (%2 is missing).").arg(folder, SoundSettingFile));
        QString sound = TextFiles::ReadField(soundFile);
        // A data set made before an index gets it only once every check has passed; without it
        // the lists are the same, only slower, so a failure here refuses nothing.
        if (checkNow) {
            try {
                Schema::AddMissingIndexes(*db);
            } catch (const Error&) {
            }
        }
        // Without its search index the data set is still whole: Find waits for the next opening.
        try {
            Find::EnsureIndex(*&common, *db, folder);
        } catch (const Error& e) {
            common.Warn(QStringLiteral("Find cannot search this data set until it is opened again: ") + e.description());
        }
        common.Db = std::move(db);
        common.AlarmSoundFile = std::move(sound);
        if (!checkNow) {
            const Database* opened = common.Db.get();
            QObject* replies = common.Replies.get();
            // Begun a moment after the event loop runs, once the window has been painted: begun at
            // once, its thread and its reading of the whole file slowed the first paint down. A
            // write before then begins it.
            QTimer::singleShot(DeferredCheckDelayMs, replies, [&common, opened] {
                if (common.Db.get() == opened)
                    common.Db->StartDueQuickCheck();
            });
            common.Db->DeferQuickCheck([&common, opened, replies](const QString& fault) {
                if (fault.isEmpty()) {
                    QMetaObject::invokeMethod(
                        replies,
                        [&common, opened] {
                            if (common.Db.get() != opened)
                                return;
                            try {
                                Schema::AddMissingIndexes(*common.Db);
                            } catch (const Error&) {
                            }
                        },
                        Qt::QueuedConnection);
                    return;
                }
                QMetaObject::invokeMethod(
                    replies,
                    [&common, opened, fault] {
                        if (common.Db.get() == opened)
                            common.Warn(QStringLiteral("Fatal: ") + fault + QStringLiteral(" Changes to it are refused."));
                    },
                    Qt::QueuedConnection);
            });
        }
        return true;
    } catch (const Error& e) {
        common.Warn(QStringLiteral("Fatal: ") + e.description());
        return false;
    }
}

bool DataSets::CreateDataSet(ModCommon& common, const QString& folder) {
    const QString path = folder + DatabaseFile;
    const QString soundFile = folder + SoundSettingFile;
    QString unfinished;  // the database being built, once it exists
    bool madeSoundFile = false;
    try {
        if (!FolderMissing(path))
            throw Error(Error::DatabaseExists, QStringLiteral("'%1' already exists.").arg(QDir::toNativeSeparators(path)));
        const QString name = UnfinishedDatabaseName(folder);
        Database::CreateDatabase(name);
        unfinished = name;
        {
            auto db = Database::OpenDatabase(unfinished);
            Schema::Create(*db);
        }
        const bool hadSoundFile = QFileInfo::exists(soundFile);
        TextFiles::WriteField(soundFile, QStringLiteral("ding.wav"));
        madeSoundFile = !hadSoundFile;
        // Last: from here on the folder holds a data set.
        MoveIntoPlace(unfinished, path);
        return true;
    } catch (const Error&) {
        if (!unfinished.isEmpty()) {
            QFile::remove(unfinished);
            QFile::remove(unfinished + QStringLiteral("-journal"));
        }
        if (madeSoundFile)
            QFile::remove(soundFile);
        common.Warn(QStringLiteral("Failed to create new Quorvin data set."));
        return false;
    }
}

void DataSets::WriteDefaultDataSet(ModCommon& common) { TextFiles::WriteField(common.CurrentFolder + DefaultDataSetFile, common.DataDir); }

QString DataSets::DefaultDataSetPath(const ModCommon& common) { return common.CurrentFolder + DefaultDataSetFile; }
