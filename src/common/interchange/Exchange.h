#pragma once

// What the iCalendar and vCard halves share: the entry kinds as tables, the notes, the UIDs,
// the rows added by an import and the error of a refused file.
#include "Interchange.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class Database;

namespace Interchange {

// The table of a kind and the prefix of its note files.
const char* TableOf(Kind kind);
const char* PrefixOf(Kind kind);

// Texts in a file separate lines with LF; the address and the notes keep CR LF as the program
// writes them, the entry texts LF as their text boxes give it.
QString ToFileLines(QString text);
QString ToStoredLines(QString text);

// A content line folded at 75 octets, never inside a UTF-8 sequence, and ended with CR LF
// (RFC 5545 3.1, RFC 6350 3.2).
QByteArray FoldedLine(QByteArrayView line);

// Strict UTF-8: no overlong forms, surrogates, code points past U+10FFFF or cut sequences.
bool IsValidUtf8(QByteArrayView bytes);

// A refusal of the file at a line: "Line 12: <reason>".
[[noreturn]] void Refuse(qint64 line, const QString& reason);
// The same without a line of its own (a file that cannot be read at all).
[[noreturn]] void Refuse(const QString& reason);
// A write to the exported file failed: its name and the system's reason ("No space left on device").
[[noreturn]] void CannotWrite(const QIODevice& out);

// The Info Plus note of an entry for an export; "" when its file has gone missing. Throws
// Error when it cannot be read.
QString ExportedNote(const QString& folder, Kind kind, qint64 code);

// One row that a file gives: its table's fields and values and its note. Tasks and contacts name
// their category, whose code is found or made when the row is stored and goes first.
struct PlannedRow {
    Kind kind;
    QStringList fields;
    QVariantList values;
    QString note;
    QString category;
};

// What one component or card gives, under the key that tells whether it was taken in before
// (its UID, or what stands for one), and the kind it counts as when it is skipped.
struct PlannedEntry {
    QString key;
    Kind kind;
    std::vector<PlannedRow> rows;
};

}  // namespace Interchange

struct Interchange::ImportedFile {
    QString name;   // the file's name, for the messages
    Counts counts;  // what reading skipped and left out
    std::vector<PlannedEntry> entries;
    qint64 rows = 0;
    bool full = false;  // the file's bound was reached and said
    // The bytes its notes may take on the disk: the notes of an event that repeats are written
    // once for each entry, which would let a small file fill the disk.
    qint64 noteBound = 0;
    qint64 noteBytes = 0;
    bool notesFull = false;

    // Starts the entry that the rows added after it belong to.
    void Begin(const QString& key, Kind kind) { entries.push_back({key, kind, {}}); }
    // Whether a further row is over the file's bound; the first time, that is said in the counts.
    bool Full();
    // Adds a row to the entry begun last; false, and the row left out, when the file is Full.
    // A note past noteBound is left out (said once in the counts).
    bool Add(PlannedRow row);
    // A property that could not be read, left out.
    void Unread(qint64 line, const QString& property);
};

namespace Interchange {

// The work of one import: the rows it adds, the note files it writes and the UIDs it takes in.
// Until Commit, everything it did is undone when it goes (the rows by the transaction the
// caller holds, the note files here). Note files are written under a name ending in
// ".importing" and get their own name only at Commit, after the transaction committed, so a
// killed import leaves no file that an entry could be taken to own.
class ImportSession {
public:
    ImportSession(DataSet set, Counts& counts);
    ~ImportSession();
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    // False when key (a UID, or what stands for one) was taken in before or names an entry
    // exported from this data set that is still there; then it counts as skipped for kind.
    bool IsNew(const QString& key, Kind kind);
    // Marks key as taken in.
    void Remember(const QString& key);
    // For a sync, which links entries to the server's resources itself: an entry exported
    // from this data set is taken in like any other.
    void TakeOwnEntries() { takeOwn_ = true; }

    // Adds a row of kind with fields and values, and its note when note is not empty. The rows
    // go in by the hundred, one INSERT each, as preparing a statement for every row would take
    // most of the import's time. Throws Error.
    void Add(Kind kind, const QStringList& fields, const QVariantList& values, const QString& note);
    // Stores what is still waiting; before the transaction commits. Throws Error.
    void Flush();
    // Puts the staged note files on the disk; after Flush, before the transaction commits.
    // Throws Error.
    void Sync();

    // The code of the category named name in table (task_cat or contact_cat), made when
    // missing; names compare as the database compares them.
    qint64 Category(const char* table, const QString& name);

    // Stores the entries read from a file, as they come. Throws Error.
    void Take(const ImportedFile& read, const Progress& progress);

    Database& Db() { return set_.db; }
    Counts& Tally() { return counts_; }
    // After the transaction committed: the note files get their names.
    void Commit();

private:
    DataSet set_;
    Counts& counts_;
    struct Batch {
        Kind kind;
        QStringList fields;
        QVariantList values;
        int rows = 0;
        std::vector<std::pair<int, QString>> notes;  // the row in the batch, its note
    };
    void Store(Batch& batch);
    void Stage(const QString& path, const QString& note);

    QString identity_;
    QSet<QString> seen_;
    QStringList written_;  // the final names; each is staged under its name + StagedSuffix
    std::vector<Batch> batches_;
    QStringList remembered_;  // UIDs waiting to be stored
    bool committed_ = false;
    bool indexKnown_ = false, indexed_ = false;  // whether the data set has its search index
    bool takeOwn_ = false;
};

// What a note file of an import is called until the import committed.
inline const QString StagedSuffix = QStringLiteral(".importing");

// The UIDs of exported entries: derived from the kind, the code and the identity of the data set,
// which is made on the first export and kept in the data set.
class UidMaker {
public:
    explicit UidMaker(Database& db);
    QString Of(Kind kind, qint64 code) const;

private:
    QString identity_;
};

// The identity kept in db, made when missing.
QString DataSetIdentity(Database& db);
// True once the data set keeps its identity.
bool HasIdentity(Database& db);

}  // namespace Interchange
