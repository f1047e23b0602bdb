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

// The work of one import: the rows it adds, the note files it writes and the UIDs it takes in.
// Until Commit, everything it did is undone when it goes (the rows by the transaction the
// caller holds, the note files here).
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

    // Adds a row of kind with fields and values, and its note when note is not empty. The rows
    // go in by the hundred, one INSERT each, as preparing a statement for every row would take
    // most of the import's time. Throws Error.
    void Add(Kind kind, const QStringList& fields, const QVariantList& values, const QString& note);
    // Stores what is still waiting; before the transaction commits. Throws Error.
    void Flush();

    // The code of the category named name in table (task_cat or contact_cat), made when
    // missing; names compare as the database compares them.
    qint64 Category(const char* table, const QString& name);

    Database& Db() { return set_.db; }
    Counts& Tally() { return counts_; }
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

    QString identity_;
    QSet<QString> seen_;
    QStringList written_;
    std::vector<Batch> batches_;
    QStringList remembered_;  // UIDs waiting to be stored
    bool committed_ = false;
};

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

}  // namespace Interchange
