#pragma once

#include "Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;

// One open database file. Owns the connection; closing (or destroying) it ends the exclusive
// use. Recordsets opened on it must be closed before it.
class Database {
public:
    // Creates a new, empty database file, marked as this program's (Schema::ApplicationId),
    // so OpenDatabase accepts it. Throws Error (DatabaseExists) when anything exists
    // at path, or Error (PathAccess) when it cannot be written.
    static void CreateDatabase(const QString& path);

    // Opens an existing database file. Throws Error:
    //  FileNotFound     nothing at path;
    //  NotADataSet      not a database of this program (0 bytes, text, another program's file,
    //                   a folder, a named pipe or a device);
    //  DatabaseFailure  damaged where opening reads (the first pages, a last page cut short);
    //  InUse            exclusive was asked and another process has the file open;
    //  PathAccess       it cannot be read or written.
    // With exclusive, the file stays locked against every other process until Close. Opening
    // writes nothing. A data set's database is then checked with Schema::Verify.
    // With exclusive, the folder's lock file (LockFileName, 0600, never a link) is held with
    // flock until Close too, so a second program is refused even after the database file was
    // renamed or replaced. Every write then checks that the file at path is still the one
    // opened; once it is not, that write and every later one throws (DatabaseFailure).
    static std::unique_ptr<Database> OpenDatabase(const QString& path, bool exclusive = false);
    // Opens for reading only (SQLite's read-only open, so nothing is written even where the
    // system would allow it): for a copy on a read-only medium. Every write throws (PathAccess).
    static std::unique_ptr<Database> OpenReadOnly(const QString& path);
    // A private copy of source, in a temporary file of SQLite's that is removed at Close, for a
    // change the reader needs that may not reach source (indexes rebuilt). Path() is source's,
    // so messages name the file the user knows. Writes are taken until RefuseWrites(). Throws
    // Error (DatabaseFailure, PathAccess when the temporary folder is full or not writable).
    static std::unique_ptr<Database> OpenPrivateCopy(Database& source);
    // From now on every write throws as on a database opened read-only; IsReadOnly() is true.
    void RefuseWrites();

    static inline const QString LockFileName = QStringLiteral("quorvin.lock");

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const QString& Path() const { return path_; }
    // Opened with OpenReadOnly.
    bool IsReadOnly() const;

    // source is a table name or a select text in the Jet form (dates #mm/dd/yyyy#).
    Recordset OpenRecordset(const QString& source, RecordsetType type);
    // The same with values for the "?" placeholders of source, in order. A text the user
    // typed or chose reaches a query only this way, never inside the text.
    Recordset OpenRecordset(const QString& source, RecordsetType type, const QVariantList& params);

    // Runs statements that return no rows. Throws Error on failure.
    void Execute(const QString& sql);
    void Execute(const QString& sql, const QVariantList& params);

    // PRAGMA user_version: the schema version of the file.
    int SchemaVersion();

    // SQLite's check of the file's structure (PRAGMA quick_check): reads every page, so it
    // takes time in proportion to the file's size. Throws Error (DatabaseFailure) naming the
    // first fault when the file is damaged.
    void QuickCheck();
    // Brings the note beside a data set's database (opened exclusive) up to date with what its
    // checks found (QuickCheck, or the check on its thread): the file's present state is noted
    // once it was found sound, the note removed after a fault (SoundNote). From the first call
    // on, Close does the same, so an opening refused before it writes nothing.
    void NoteSound();
    // True while the file is still in the noted state: nothing has written it since, so its
    // check can be left to the background.
    bool UnchangedSinceSoundCheck() const;
    // SQLite's full check (PRAGMA integrity_check): the faults it finds, up to 100; none for a
    // sound file. Throws Error when the check cannot run.
    QStringList IntegrityCheck();
    // The same check on a thread of its own, through a read-only connection that takes no
    // locks, so it runs beside this one. Until its verdict is in, every write (Execute, a
    // Transaction, a dynaset's change) waits for it; once a fault is found every write throws
    // it, while reads go on. done, if given, is called on the checking thread with the verdict:
    // empty for a sound file, otherwise the fault; not at all when the database is closed first.
    void StartQuickCheck(std::function<void(const QString& fault)> done = {});
    // The same, begun by StartDueQuickCheck (once the window is up, say) or by the first write,
    // whichever comes first.
    void DeferQuickCheck(std::function<void(const QString& fault)> done = {});
    void StartDueQuickCheck();

    sqlite3* Handle() const { return db_; }

    class Statements;  // prepared-statement cache, internal
    Statements& StatementCache() { return *statements_; }

private:
    enum class Access { Shared, Exclusive, ReadOnly };
    static std::unique_ptr<Database> Open(const QString& path, Access access);
    Database(sqlite3* db, QString path);
    sqlite3* db_ = nullptr;
    QString path_;
    std::unique_ptr<Statements> statements_;
};

namespace Storage {
struct Connection;
}

// Writes that belong together: rolled back on destruction unless Commit() was called. On a
// database opened read-only, reads that see one state.
// Nests (savepoints), so a routine may open one inside a caller's.
// A rollback that fails cannot throw from the destructor; the database then refuses every
// further use with the reason, until it is closed and opened again (which lets SQLite undo
// the half-made change from its journal). Commit throws when the work was undone meanwhile.
class Transaction {
public:
    explicit Transaction(Database& db);
    explicit Transaction(std::shared_ptr<Storage::Connection> conn);  // for the storage layer
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    std::shared_ptr<Storage::Connection> conn_;
    QByteArray name_;
    bool done_ = false;
};

// A copy of an open database into a new file through SQLite's online backup, a few pages at a
// time, so a caller on the window's thread can go on between steps. Writes made meanwhile
// through the same connection reach the copy too: once done, it holds the state of that moment.
// The new file is made 0600; it is removed again when the copy is given up unfinished. It is
// not synced to disk: the caller does that (PrivateFiles::SyncFile), where waiting does no harm.
class DatabaseCopy {
public:
    // Throws Error (DatabaseExists when something is at path, PathAccess, DatabaseFailure).
    DatabaseCopy(Database& source, const QString& path);
    ~DatabaseCopy();
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    // Copies up to pages pages (-1: all that is left). True once the copy is whole and closed.
    // Throws Error; the copy is then given up.
    bool Step(int pages);
    // Pages left and in all, as of the last step.
    int Remaining() const;
    int PageCount() const;

    // The source is closing: the copy is given up (for the storage layer).
    void SourceClosing();

private:
    void GiveUp();
    std::shared_ptr<Storage::Connection> source_;
    QString path_;
    sqlite3* dest_ = nullptr;
    struct sqlite3_backup* backup_ = nullptr;
    bool done_ = false;
};
