// Finding, creating and opening data sets, and the path rules they rely on.
#include "common/ModCommon.h"

#include "base/Error.h"
#include "common/datasets/Backups.h"
#include "common/datasets/DataSets.h"
#include "common/datasets/TextFiles.h"
#include "common/find/Find.h"
#include "common/notes/NoteFiles.h"
#include "common/sound/AlarmSound.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "storage/PrivateFiles.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QRandomGenerator>
#include <QTimer>

#include <optional>
#include <system_error>
#include <thread>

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
        if (FolderMissing(name) && FolderMissing(name + QStringLiteral("-journal"))) return name;
    }
}

// Renames within one folder in one step, never over an existing file and never by copying.
// The folder is synced after it, so the finished data set is on disk before anything uses it.
void MoveIntoPlace(const QString& from, const QString& to) {
    if (!FolderMissing(to))
        throw Error(Error::DatabaseExists,
                    QCoreApplication::translate("DataSets", "'%1' already exists.").arg(QDir::toNativeSeparators(to)));
    PrivateFiles::RenameSynced(from, to);
}

}  // namespace

namespace Paths {

QString WithSeparator(const QString& path) {
    if (!path.isEmpty() && IsSeparator(path.back())) return path;
    return path + QDir::separator();
}

void CreateFolder(const QString& path) { PrivateFiles::CreateFolder(path); }

}  // namespace Paths

QString FolderNameOf(const QString& path) {
    qsizetype end = path.size();
    if (end > 0 && IsSeparator(path[end - 1])) --end;
    if (end == 0) return path;  // the root itself: a data set there is named by it
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (IsSeparator(path[i])) return path.mid(i + 1, end - i - 1);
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
            if (!common.DataDir.isEmpty()) common.DataDir = Paths::WithSeparator(common.DataDir);
        } else {
            common.DataDir.clear();
            QDialog& dialog = common.Forms->NameDataDir();
            if (common.Main) dialog.move(Twips::Point(common.Main->LeftTwips() + 710, common.Main->TopTwips() + 425));
            common.Ui.ShowModal(dialog);
            if (common.DataDir.isEmpty()) return false;
            Paths::CreateFolder(common.DataDir);
            common.DataDir = Paths::WithSeparator(common.DataDir);
            if (!DataSets::CreateDataSet(common, common.DataDir)) return false;
            // Only once the data set it names exists.
            DataSets::WriteDefaultDataSet(common);
        }
        common.Forms->HideNameDataDirHelp();
        return true;
    } catch (const Error& e) {
        common.Warn(QCoreApplication::translate("DataSets", "Fatal: ") + e.description());
        return false;
    }
}

namespace {

// The steps of an opening, each its own routine; every one but the first three throws nothing
// it does not report.

void CheckDataSetFolder(const QString& folder) {
    if (folder.isEmpty())
        throw Error(Error::FileNotFound, QCoreApplication::translate("DataSets", "No data set folder is named."));
    const QFileInfo place(folder.size() > 1 && IsSeparator(folder.back()) ? folder.chopped(1) : folder);
    if (place.exists() && !place.isDir())
        throw Error(
            Error::FileNotFound,
            QCoreApplication::translate("DataSets", "'%1' is a file, not a data set folder.").arg(place.filePath()));
    if (!place.isDir())
        throw Error(Error::FileNotFound,
                    QCoreApplication::translate("DataSets", "The data set folder '%1' does not exist.").arg(folder));
}

// A data set made before its files were kept private gets 0700 and 0600 now; failures are
// what could not be.
void WarnNotPrivate(ModCommon& common, const QStringList& failures) {
    if (!failures.isEmpty())
        common.Warn(
            QCoreApplication::translate("DataSets",
                                        "These files of the data set could not be made private to you (readable by you "
                                        "alone):\n") +
            failures.join(QLatin1Char('\n')));
}

QString ReadSoundSetting(const QString& folder) {
    const QString soundFile = folder + SoundSettingFile;
    if (!QFileInfo::exists(soundFile))
        throw Error(
            Error::FileNotFound,
            QCoreApplication::translate("DataSets", "The data set in '%1' has no alarm sound setting (%2 is missing).")
                .arg(folder, SoundSettingFile));
    return TextFiles::ReadField(soundFile);
}

// A data set made before an index gets it only once every check has passed; without it the
// lists are the same, only slower, so a failure is reported and refuses nothing.
void MigrateIndexes(ModCommon& common, Database& db) {
    try {
        Schema::AddMissingIndexes(db);
    } catch (const Error& e) {
        common.Warn(QCoreApplication::translate("DataSets",
                                                "The lists of this data set stay slower until it is opened again: ") +
                    e.description());
    }
}

// Note files without their entry go, a note without its flag sets it; only on a sound file.
void AgreeNotes(ModCommon& common, Database& db, const QString& folder) {
    try {
        const Notes::Agreement agreement = Notes::Agree(db, folder, true);
        if (!agreement.faults.isEmpty())
            common.Warn(QCoreApplication::translate("DataSets",
                                                    "Some note files of this data set could not be put in order:\n") +
                        agreement.faults.join(QLatin1Char('\n')));
    } catch (const Error& e) {
        common.Warn(QCoreApplication::translate(
                        "DataSets", "The note files of this data set could not be compared with its entries: ") +
                    e.description());
    }
}

// What follows a sound verdict: the indexes a newer version added, the notes put in order.
void AfterSoundCheck(ModCommon& common, Database& db, const QString& folder) {
    MigrateIndexes(common, db);
    AgreeNotes(common, db, folder);
}

// Without its search index the data set is still whole: Find waits for the next opening.
void IndexForFind(ModCommon& common, Database& db, const QString& folder) {
    try {
        Find::EnsureIndex(common, db, folder);
    } catch (const Error& e) {
        common.Warn(
            QCoreApplication::translate("DataSets", "Find cannot search this data set until it is opened again: ") +
            e.description());
    }
}

// The day's backup, taken a few pages at a time on this thread once the window is up, so the
// window never waits for it; given up when the data set closes first.
void StartDailyBackup(ModCommon& common, const QString& folder) {
    const QDate today = common.Time.Now().date();
    if (!Backups::Due(folder, today)) return;
    const Database* opened = common.Db.get();
    auto* timer = new QTimer(common.Replies.get());
    timer->setInterval(0);
    QTimer::singleShot(common.DailyBackupDelayMs, timer, [timer] { timer->start(); });
    std::shared_ptr<Backups::Job> job;
    QObject::connect(timer, &QTimer::timeout, timer, [&common, opened, folder, today, timer, job]() mutable {
        bool finished = common.Db.get() != opened;
        if (!finished) {
            try {
                if (!job) job = std::make_shared<Backups::Job>(*common.Db, folder, Backups::DailyPath(folder, today));
                finished = job->Step(Backups::PagesPerStep);
                if (finished) {
                    if (const QStringList left = Backups::Prune(folder); !left.isEmpty())
                        common.Warn(
                            QCoreApplication::translate("DataSets", "These old backups could not be removed:\n") +
                            left.join(QLatin1Char('\n')));
                }
            } catch (const Error& e) {
                finished = true;
                common.Warn(QCoreApplication::translate("DataSets", "Today's backup of the data set failed: ") +
                            e.description());
            }
        }
        if (finished) {
            job.reset();
            timer->stop();
            timer->deleteLater();
        }
    });
}

// A large file, or one unchanged since its last sound check, is checked on a thread once the window
// is up; its verdict comes back here.
void StartBackgroundCheck(ModCommon& common, const QString& folder) {
    const Database* opened = common.Db.get();
    QObject* replies = common.Replies.get();
    // Begun a moment after the event loop runs, once the window has been painted: begun at
    // once, its thread and its reading of the whole file slowed the first paint down. A write
    // before then begins it.
    QTimer::singleShot(DeferredCheckDelayMs, replies, [&common, opened] {
        if (common.Db.get() == opened) common.Trapped([&common] { common.Db->StartDueQuickCheck(); });
    });
    common.Db->DeferQuickCheck([&common, opened, replies, folder](const QString& fault) {
        QMetaObject::invokeMethod(
            replies,
            [&common, opened, fault, folder] {
                if (common.Db.get() != opened) return;
                // The note follows the verdict: after what a sound one writes, as at the opening.
                if (fault.isEmpty()) {
                    AfterSoundCheck(common, *common.Db, folder);
                    common.Db->NoteSound();
                    StartDailyBackup(common, folder);
                } else {
                    common.Db->NoteSound();
                    common.Warn(QCoreApplication::translate("DataSets", "Fatal: ") + fault +
                                QCoreApplication::translate("DataSets", " Changes to it are refused."));
                }
            },
            Qt::QueuedConnection);
    });
}

// The steps of an opening that need no window, so that they can run on a thread: filled in as
// far as they get. Throws Error.
struct OpenedFiles {
    QStringList notPrivate;
    std::unique_ptr<Database> db;
    bool checked = false;  // the file's check passed, not left to the background
    QString sound;
};

void OpenFiles(const QString& folder, qint64 quickCheckAtOpenBytes, OpenedFiles& files) {
    CheckDataSetFolder(folder);
    files.notPrivate = PrivateFiles::MakePrivate(folder);
    files.db = Database::OpenDatabase(folder + DatabaseFile, true);
    Schema::Verify(*files.db);
    Schema::KeepIndexOrder(*files.db);
    // Opening reads only the first pages; the check reads them all, about 1 s for 200 MB. A file
    // nothing has written since its last sound check is checked too, but once the window is up.
    const bool checkNow =
        QFileInfo(folder + DatabaseFile).size() <= quickCheckAtOpenBytes && !files.db->UnchangedSinceSoundCheck();
    if (checkNow) files.db->QuickCheck();
    files.checked = checkNow;
    files.sound = ReadSoundSetting(folder);
}

}  // namespace

class DataSets::PendingOpening {
public:
    PendingOpening(QString folder, qint64 quickCheckAtOpenBytes) : folder_(std::move(folder)) {
        thread_ = std::thread([this, quickCheckAtOpenBytes] {
            try {
                OpenFiles(folder_, quickCheckAtOpenBytes, files_);
            } catch (const Error& e) {
                failure_ = e;
            }
        });
    }
    ~PendingOpening() { Wait(); }
    PendingOpening(const PendingOpening&) = delete;
    PendingOpening& operator=(const PendingOpening&) = delete;

    const QString& Folder() const { return folder_; }
    // What the thread opened, and its error if it stopped at one.
    std::optional<Error> TakeOver(OpenedFiles& files) {
        Wait();
        files = std::move(files_);
        return std::move(failure_);
    }

private:
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }
    const QString folder_;
    OpenedFiles files_;
    std::optional<Error> failure_;
    std::thread thread_;
};

std::shared_ptr<DataSets::PendingOpening> DataSets::BeginOpening(const QString& commandLineFolder,
                                                                 qint64 quickCheckAtOpenBytes) {
    // The folder as Form_Load takes it from the command line.
    if (commandLineFolder.isEmpty() || FolderMissing(commandLineFolder)) return nullptr;
    try {
        return std::make_shared<PendingOpening>(Paths::WithSeparator(QFileInfo(commandLineFolder).absoluteFilePath()),
                                                quickCheckAtOpenBytes);
    } catch (const std::system_error&) {
        return nullptr;  // no thread to be had: Form_Load opens it
    }
}

bool DataSets::OpenDataSet(ModCommon& common, const QString& folder) {
    // Taken over once, for its own folder; otherwise closed before this one opens.
    std::shared_ptr<PendingOpening> pending = std::move(common.PendingOpen);
    if (pending && pending->Folder() != folder) pending.reset();
    OpenedFiles files;
    std::optional<Error> failure;
    if (pending) {
        failure = pending->TakeOver(files);
        pending.reset();
    } else {
        try {
            OpenFiles(folder, common.QuickCheckAtOpenBytes, files);
        } catch (const Error& e) {
            failure = e;
        }
    }
    WarnNotPrivate(common, files.notPrivate);
    try {
        if (failure) throw *failure;
        std::unique_ptr<Database> db = std::move(files.db);
        const bool checkNow = files.checked;
        if (checkNow) AfterSoundCheck(common, *db, folder);
        IndexForFind(common, *db, folder);
        // From here the note follows the verdicts, so a session ended by a signal leaves it too.
        db->NoteSound();
        common.Db = std::move(db);
        common.AlarmSoundFile = std::move(files.sound);
        if (checkNow)
            StartDailyBackup(common, folder);
        else
            StartBackgroundCheck(common, folder);
        return true;
    } catch (const Error& e) {
        common.Warn(QCoreApplication::translate("DataSets", "Fatal: ") + e.description());
        return false;
    }
}

namespace DataSets {

void Create(const QString& folder) {
    const QString path = folder + DatabaseFile;
    const QString soundFile = folder + SoundSettingFile;
    QString unfinished;  // the database being built, once it exists
    bool madeSoundFile = false;
    try {
        if (!FolderMissing(path))
            throw Error(
                Error::DatabaseExists,
                QCoreApplication::translate("DataSets", "'%1' already exists.").arg(QDir::toNativeSeparators(path)));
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
    } catch (const Error&) {
        if (!unfinished.isEmpty()) {
            QFile::remove(unfinished);
            QFile::remove(unfinished + QStringLiteral("-journal"));
        }
        if (madeSoundFile) QFile::remove(soundFile);
        throw;
    }
}

}  // namespace DataSets

bool DataSets::CreateDataSet(ModCommon& common, const QString& folder) {
    try {
        DataSets::Create(folder);
        return true;
    } catch (const Error&) {
        common.Warn(QCoreApplication::translate("DataSets", "Failed to create new Quorvin data set."));
        return false;
    }
}

void DataSets::WriteDefaultDataSet(ModCommon& common) {
    TextFiles::WriteField(common.CurrentFolder + DefaultDataSetFile, common.DataDir);
}

QString DataSets::DefaultDataSetPath(const ModCommon& common) { return common.CurrentFolder + DefaultDataSetFile; }
