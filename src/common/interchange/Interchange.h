#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Database;

// Export and import of a data set's entries as iCalendar (the diary, anniversaries and tasks)
// and vCard (the contacts) files, for the menu and the command line. Knows no widget: the work
// reports its progress through a callback, returns what it did and throws Error.
namespace Interchange {

enum class Format { ICalendar, VCard };

// By the file's extension, .ics or .vcf in any letter case. Throws Error (InvalidValue) for
// any other name.
Format FormatOf(const QString& file);

enum Kind { Appointments, DayNotes, Anniversaries, Tasks, Contacts };
inline constexpr int KindCount = 5;

// The bounds of the work one file can cause, checked before the work is done.
inline constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;  // a larger file is not read
inline constexpr int MostOccurrences = 10000;                // entries of one event, its days counted
inline constexpr qint64 MostEntries = 100000;                // entries of one file

struct Counts {
    std::array<qint64, KindCount> added{};
    std::array<qint64, KindCount> skipped{};  // import: already there, or nothing to make of it
    QStringList unread;                       // import: the properties left out as unreadable, "line 163 DESCRIPTION"
    QStringList notes;                        // import: a sentence for each bound reached or part left out
    qint64 Added() const;
    qint64 Skipped() const;
    // "12 appointments, 1 task added; 2 appointments skipped." and the like, then what was
    // left out: "3 properties could not be read and were left out: line 163 DESCRIPTION, ..."
    QString Summary(bool import) const;
};

// Called now and then with the work done and the whole work (entries or bytes). Returning
// false stops the work: an export writes no file, an import stores nothing.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// A data set: its open database and its folder (ending in the separator), where the Info Plus
// notes are.
struct DataSet {
    Database& db;
    QString folder;
};

// Writes the entries of the file's format to file, replacing it only once the whole file is
// written. Streamed: the memory used does not grow with the number of entries. Throws Error.
Counts Export(DataSet set, const QString& file, const Progress& progress = {});

// Adds the entries of file to the data set, in one transaction: a file that is no calendar or
// address book is refused with its line number and the reason, and nothing of it is stored; a
// property that cannot be read is left out and named in the counts. Entries already taken in
// from the same file, or exported from this very data set, are skipped. today is where a
// repeating event without end starts to be taken in. Throws Error. ReadImport and then
// StoreImport.
Counts Import(DataSet set, const QString& file, const QDate& today, const Progress& progress = {});

// The entries of a file as read and checked, not yet stored.
struct ImportedFile;
// Reads file without touching any data set, so a worker thread may do it. Throws Error (a
// refusal, or the progress callback said stop).
std::shared_ptr<ImportedFile> ReadImport(const QString& file, const QDate& today, const Progress& progress = {});
// Stores what ReadImport gave, in one transaction, on the thread that owns the database.
// Throws Error; then nothing is stored.
Counts StoreImport(DataSet set, ImportedFile& read, const Progress& progress = {});

// "quorvin --export FILE FOLDER" and "quorvin --import FILE FOLDER": runs the command without
// any window and returns the exit code (the reason of a failure on standard error, the counts
// on standard output); nothing when the arguments are not such a command.
std::optional<int> RunCommandLine(int argc, char* argv[]);

}  // namespace Interchange
