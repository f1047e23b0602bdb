#include "Backups.h"

#include "base/Error.h"
#include "common/notes/NoteFiles.h"
#include "common/sound/AlarmSound.h"
#include "storage/Database.h"
#include "storage/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace Backups {

namespace {

const QString DatabaseFile = QStringLiteral("quorvin.mdb");
// Larger than any note the program opens; a bigger file in the folder is no note of ours.
constexpr qint64 SmallFileLimit = 16 * 1024 * 1024;

QString BackupsOf(const QString& dataDir) { return dataDir + FolderName; }

QDate DateOfName(const QString& name) { return QDate::fromString(name.left(10), QStringLiteral("yyyy-MM-dd")); }

// The files beside the database that a backup holds: the sound setting and the notes.
QStringList SmallFiles(const QString& folder) {
    QStringList files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (name == Sound::SettingFile || Notes::IsNoteFileName(name)) files << name;
    }
    return files;
}

// Unsynced: a backup syncs its files together; a restore syncs the folder after them.
void CopySmallFile(const QString& from, const QString& to) {
    const PrivateFiles::ReadResult read =
        PrivateFiles::ReadRegular(from, SmallFileLimit, QCoreApplication::translate("PrivateFiles", "The file"));
    if (read.bytes.size() > SmallFileLimit)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Backups", "The file '%1' is too large to be backed up.").arg(from));
    PrivateFiles::WriteUnsynced(to, read.bytes, QCoreApplication::translate("PrivateFiles", "The file"));
}

void RemoveFolder(const QString& path) {
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) QDir(path).removeRecursively();
}

}  // namespace

QString DailyPath(const QString& dataDir, const QDate& date) {
    return BackupsOf(dataDir) + QLatin1Char('/') + date.toString(QStringLiteral("yyyy-MM-dd"));
}

Job::Job(Database& db, const QString& dataDir, const QString& dest) :
      dataDir_(dataDir), dest_(dest), partial_(dest + PartialSuffix) {
    if (QFileInfo::exists(dest) || QFileInfo(dest).isSymLink())
        throw Error(Error::DatabaseExists, QCoreApplication::translate("Backups", "The backup '%1' already exists.")
                                               .arg(QDir::toNativeSeparators(dest)));
    const QString parent = PrivateFiles::FolderOf(dest);
    if (!QFileInfo(parent).isDir()) PrivateFiles::CreateFolder(parent);
    RemoveFolder(partial_);  // left by a backup that was cut off
    PrivateFiles::CreateFolder(partial_);
    try {
        copy_ = std::make_unique<DatabaseCopy>(db, partial_ + QLatin1Char('/') + DatabaseFile);
    } catch (const Error&) {
        RemoveFolder(partial_);
        throw;
    }
    files_ = SmallFiles(dataDir_);
}

Job::~Job() {
    stop_ = true;
    if (files_done_.valid()) files_done_.wait();
    if (!done_) {
        copy_.reset();
        RemoveFolder(partial_);
    }
}

bool Job::Step(int pages) {
    if (done_) return true;
    try {
        if (!files_done_.valid()) {
            if (!copy_->Step(pages)) return false;
            // Many small files and the syncs of all: on a thread, so no step of the window waits for the disk.
            files_done_ = std::async(std::launch::async, [this] {
                try {
                    PrivateFiles::SyncFile(partial_ + QLatin1Char('/') + DatabaseFile);
                    QStringList copied;
                    for (const QString& name : files_) {
                        if (stop_) return QCoreApplication::translate("Backups", "The backup was given up.");
                        // A note deleted since the list was made is no longer part of the data set.
                        if (!QFileInfo::exists(dataDir_ + name)) continue;
                        CopySmallFile(dataDir_ + name, partial_ + QLatin1Char('/') + name);
                        copied << name;
                    }
                    for (const QString& name : copied) {
                        if (stop_) return QCoreApplication::translate("Backups", "The backup was given up.");
                        PrivateFiles::SyncFile(partial_ + QLatin1Char('/') + name);
                    }
                    PrivateFiles::SyncFolder(partial_ + QLatin1Char('/'));
                    return QString();
                } catch (const Error& e) {
                    return e.description();
                }
            });
        }
        if (files_done_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        if (const QString fault = files_done_.get(); !fault.isEmpty()) throw Error(Error::PathAccess, fault);
        Finish();
        return true;
    } catch (const Error&) {
        copy_.reset();
        RemoveFolder(partial_);
        done_ = true;  // given up: nothing is left to remove
        throw;
    }
}

void Job::Finish() {
    PrivateFiles::RenameSynced(partial_, dest_);
    done_ = true;
}

void Take(Database& db, const QString& dataDir, const QString& dest) {
    Job job(db, dataDir, dest);
    while (!job.Step(-1)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool Due(const QString& dataDir, const QDate& date) {
    const QString path = DailyPath(dataDir, date);
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

QStringList Prune(const QString& dataDir) {
    QStringList failures;
    const QString folder = BackupsOf(dataDir);
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    QStringList finished;
    for (const QString& name : names) {
        if (name.endsWith(PartialSuffix))
            continue;  // one may be being written now; the next backup of its name clears it
        if (DateOfName(name).isValid()) finished << name;
    }
    QSet<QString> kept;
    // Weeks that a daily backup already stands for count for nothing among the weekly ones.
    QSet<QPair<int, int>> weeks;
    const auto weekOf = [](const QString& name) {
        int year = 0;
        const int week = DateOfName(name).weekNumber(&year);
        return QPair<int, int>(year, week);
    };
    for (int i = 0; i < finished.size() && i < DailyKept; ++i) {
        kept.insert(finished[i]);
        weeks.insert(weekOf(finished[i]));
    }
    int weekly = 0;
    for (int i = DailyKept; i < finished.size() && weekly < WeeklyKept; ++i) {
        if (weeks.contains(weekOf(finished[i]))) continue;
        weeks.insert(weekOf(finished[i]));
        kept.insert(finished[i]);
        ++weekly;
    }
    for (const QString& name : finished) {
        if (kept.contains(name)) continue;
        if (!QDir(folder + QLatin1Char('/') + name).removeRecursively())
            failures << QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    }
    return failures;
}

QString Describe(const Listed& backup) {
    QString text = QLocale().toString(backup.date, QLocale::ShortFormat);
    const QString rest = backup.name.mid(10);  // "-before-restore-HHmmss" of a restore's own backup
    if (!rest.isEmpty())
        text += QStringLiteral(" (") + rest.mid(1).replace(QLatin1Char('-'), QLatin1Char(' ')) + QLatin1Char(')');
    if (backup.entries < 0) return text + QCoreApplication::translate("Backups", " (cannot be read)");
    return text +
           (backup.entries == 1 ? QStringLiteral(" (1 entry)") : QStringLiteral(" (%1 entries)").arg(backup.entries));
}

std::vector<Listed> List(const QString& dataDir) {
    std::vector<Listed> listed;
    const QString folder = BackupsOf(dataDir);
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& name : names) {
        const QDate date = DateOfName(name);
        if (!date.isValid() || name.endsWith(PartialSuffix)) continue;
        Listed item{folder + QLatin1Char('/') + name, name, date, -1};
        try {
            auto db = Database::OpenReadOnly(item.path + QLatin1Char('/') + DatabaseFile);
            qint64 entries = 0;
            for (const char* table : {"appointments", "day_notes", "anniversaries", "tasks", "contacts"}) {
                Recordset rs = db->OpenRecordset(QStringLiteral("select count(*) as n from ") + QLatin1String(table),
                                                 RecordsetType::ForwardOnly);
                entries += rs.Field(u"n").toLongLong();
            }
            item.entries = entries;
        } catch (const Error&) {
            // Listed all the same, as one that cannot be read: the choice is the user's.
        }
        listed.push_back(std::move(item));
    }
    return listed;
}

void Restore(const QString& dataDir, const QString& backup) {
    const QString from = backup + QLatin1Char('/');
    // The backup must be a whole data set of this program before anything here is touched.
    { auto db = Database::OpenReadOnly(from + DatabaseFile); }
    const QString restoring = dataDir + DatabaseFile + QStringLiteral(".restoring");
    QFile::remove(restoring);
    PrivateFiles::CopyWhole(from + DatabaseFile, restoring,
                            QCoreApplication::translate("PrivateFiles", "The backup file"));
    // The notes of the current state go; those of the backup come in.
    for (const QString& name : SmallFiles(dataDir)) {
        if (Notes::IsNoteFileName(name) && !QFile::remove(dataDir + name))
            throw Error(
                Error::PathAccess,
                QCoreApplication::translate("Backups", "The note file '%1' cannot be removed.").arg(dataDir + name));
    }
    for (const QString& name : SmallFiles(from)) {
        CopySmallFile(from + name, dataDir + name);
        PrivateFiles::SyncFile(dataDir + name);
    }
    QFile::remove(dataDir + DatabaseFile + QStringLiteral("-journal"));
    PrivateFiles::RenameSynced(restoring, dataDir + DatabaseFile);
}

}  // namespace Backups
