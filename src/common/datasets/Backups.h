#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

class Database;
class DatabaseCopy;

// Copies of a data set in its folder's backups/: the database through SQLite's online backup,
// the alarm sound setting and the note files. Each is made under a name ending in ".partial" and
// renamed when whole, so a backup under its final name is always complete.
namespace Backups {

inline const QString FolderName = QStringLiteral("backups");
inline const QString PartialSuffix = QStringLiteral(".partial");
// Kept: the newest daily backups, and the newest of each of as many weeks before them.
inline constexpr int DailyKept = 7;
inline constexpr int WeeklyKept = 4;
// Database pages one step of the daily backup copies: 256 KiB, a few milliseconds.
inline constexpr int PagesPerStep = 64;

// dataDir + "backups/" + the date as yyyy-MM-dd (no separator at the end).
QString DailyPath(const QString& dataDir, const QDate& date);

// One backup, taken a step at a time so the window goes on between steps.
class Job {
public:
    // dest is the backup's final folder, which must not exist yet. Throws Error.
    Job(Database& db, const QString& dataDir, const QString& dest);
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    // Copies pages database pages; once the database is copied, the note files are copied and
    // everything synced to disk on a thread of its own, which later steps wait for without
    // blocking. True when the backup is whole under its final name. Throws Error; what was made
    // is removed.
    bool Step(int pages = PagesPerStep);
    const QString& Destination() const { return dest_; }

private:
    void Finish();
    QString dataDir_;
    QString dest_;
    QString partial_;
    std::unique_ptr<DatabaseCopy> copy_;
    QStringList files_;                // the small files to copy
    std::future<QString> files_done_;  // the copying thread's fault, empty when it went well
    std::atomic<bool> stop_{false};
    bool done_ = false;
};

// A whole backup at once, for the command line and before a restore. Throws Error.
void Take(Database& db, const QString& dataDir, const QString& dest);

// True when the data set has no backup of date yet.
bool Due(const QString& dataDir, const QDate& date);

// Removes the backups beyond DailyKept and WeeklyKept, and unfinished ones. Returns what could
// not be removed.
QStringList Prune(const QString& dataDir);

struct Listed {
    QString path;  // the backup's folder
    QString name;  // its folder's name
    QDate date;
    qint64 entries = -1;  // rows of the five entry tables; -1 when it cannot be read
};

// "22/12/2026 (1234 entries)": the date in the locale's short form; "(cannot be read)" instead
// of the count for a backup that does not open.
QString Describe(const Listed& backup);

// The finished backups, newest first.
std::vector<Listed> List(const QString& dataDir);

// Replaces the data set's database, sound setting and note files by those of the backup in
// backup. The data set must be closed. Throws Error.
void Restore(const QString& dataDir, const QString& backup);

}  // namespace Backups
