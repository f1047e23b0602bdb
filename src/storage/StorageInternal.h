#pragma once

// Pieces shared by the files of the storage layer; not for use outside src/storage.

#include "Database.h"
#include "FieldValues.h"
#include "JetSql.h"
#include "PrivateFiles.h"
#include "Recordset.h"
#include "base/Error.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <sqlite3.h>

#include <QHash>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace Storage {

struct Column {
    QString name;
    Kind kind;
};

// Throws the Error for a failed SQLite call on db: constraint failures become the refusals
// of the schema, the rest a description naming the file.
[[noreturn]] void Fail(sqlite3* db, int rc, const QString& path, const QString& sql = {});

// A date literal or a "?" the caller fills, in the order of the "?" in sql.
struct Slot {
    bool isDate;
    QString date;        // ISO, for a date
    QByteArray isoUtf8;  // the same as SQLite binds it
    int param;           // index into the caller's values, otherwise
};
struct TranslatedSlots {
    QString sql;
    std::vector<Slot> slots;
    int callerParams = 0;
};
TranslatedSlots TranslateWithSlots(const QString& jetSql);

// One prepared statement with its columns, mapped once.
struct CachedStatement {
    QString sql;
    sqlite3_stmt* stmt = nullptr;
    std::vector<Column> columns;
    int ColumnIndex(QStringView name) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name.size() == name.size() && SameName(columns[i].name, name)) return int(i);
        return -1;
    }
};

// Keeps what was made from a text, by the text, for texts that come again; forgets everything
// once it holds Max, so a long session of distinct texts cannot grow it without bound.
template <typename T>
class TextCache {
public:
    static constexpr qsizetype Max = 4096;  // some 130 months of the calendar, or 11 years of days
    template <typename Make>
    std::shared_ptr<const T> Get(const QString& text, Make make) {
        const auto it = entries_.constFind(text);
        if (it != entries_.cend()) return *it;
        auto made = std::make_shared<const T>(make());
        if (entries_.size() >= Max) entries_.clear();
        entries_.insert(text, made);
        return made;
    }
    void Clear() { entries_.clear(); }

private:
    QHash<QString, std::shared_ptr<const T>> entries_;
};

// PRAGMA quick_check of a database file on a thread of its own, through a read-only connection
// that takes no locks (immutable), so it runs beside the exclusive connection; sound because the
// file is not written until the verdict is in.
class BackgroundCheck {
public:
    // done is called on the checking thread with the verdict, unless the check was stopped.
    BackgroundCheck(const QString& path, std::function<void(const QString& fault)> done);
    ~BackgroundCheck();  // stops the check and waits for the thread
    // Waits for the verdict: empty when the file is sound, otherwise the fault.
    QString Verdict();
    // The verdict once the check has given it (already when done runs); nothing until then.
    std::optional<QString> Given();

private:
    void Run(const QString& path, const std::function<void(const QString&)>& done);
    std::mutex mutex_;
    sqlite3* db_ = nullptr;  // while the check runs, so that it can be stopped
    bool stopped_ = false;
    std::optional<QString> given_;
    std::promise<QString> promise_;
    std::shared_future<QString> verdict_;
    std::thread thread_;
};

// The connection and what hangs off it. Recordsets share it, so one that outlives Close
// finds the connection gone instead of a dangling handle.
struct Connection {
    sqlite3* db = nullptr;
    QString path;
    std::vector<std::unique_ptr<CachedStatement>> idle;  // most recently used last
    std::vector<CachedStatement*> leased;
    // The translations of the Jet texts opened so far, and the FindFirst conditions parsed.
    TextCache<TranslatedSlots> translations;
    TextCache<JetSql::Condition> conditions;
    std::map<QString, qint64> reservedCodes;  // per table, the last code AddNew handed out
    static constexpr size_t MaxIdle = 48;

    // Set when a failed change could not be undone; every later use then throws it.
    QString broken;
    // The check of the file's structure still running, and the fault it found.
    std::unique_ptr<BackgroundCheck> check;
    QString damaged;
    // A check found the file sound; NoteSound was called, so Close notes the verdicts too.
    bool sound = false;
    bool noting = false;
    // A check asked for and not begun yet: the first write begins it, and waits.
    bool checkDue = false;
    std::function<void(const QString&)> dueDone;
    // Transactions begun and not yet committed or rolled back.
    int transactions = 0;
    // Opened read-only: every write is refused.
    bool readOnly = false;
    // The file opened, to tell it from one put at its path later, and the reason once that happened.
    dev_t device = 0;
    ino_t inode = 0;
    QString moved;
    // A private copy of another file (Database::OpenPrivateCopy): path names that file, which
    // this connection never writes, so no write need check that it is still the one opened.
    bool privateCopy = false;
    // The folder's lock, for an exclusive open.
    PrivateFiles::Fd lock;
    // Copies being taken from this connection: given up before it closes.
    std::vector<DatabaseCopy*> copies;

    ~Connection();
    void CloseAll();
    [[noreturn]] void Fail(int rc, const QString& sql = {}) const { Storage::Fail(db, rc, path, sql); }
    // Throws when the database is closed or broken.
    void CheckOpen() const;
    // Before every write: waits for a check still running; throws when the file is damaged,
    // read-only, or no longer the file at path.
    void CheckWritable();
    // Throws (for good) once the file at path is not the one opened.
    void CheckSameFile();
    // The file at path is the one opened.
    bool SameFile() const;
    // A check's verdict: sound, or the fault every later write throws.
    void TakeVerdict(const QString& fault);
};

// A statement taken from the cache; goes back, reset, when released.
class Lease {
public:
    Lease() = default;
    Lease(std::shared_ptr<Connection> conn, std::unique_ptr<CachedStatement> entry);
    ~Lease() { Release(); }
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    void Release();
    // The statement, or an Error when the database was closed meanwhile.
    sqlite3_stmt* Stmt() const;
    const CachedStatement& Entry() const { return *entry_; }
    Connection& Conn() const { return *conn_; }
    explicit operator bool() const { return entry_ != nullptr; }

private:
    std::shared_ptr<Connection> conn_;
    std::unique_ptr<CachedStatement> entry_;
};

// Binds value to the "?" at index of the leased statement; throws Error when SQLite refuses it.
void BindOrFail(const Lease& lease, int index, const QVariant& value);

// Prepares sql (already translated) or takes it from the cache.
Lease Prepare(const std::shared_ptr<Connection>& conn, const QString& sql);
// Translates jetSql, prepares it and binds dates and the caller's values.
Lease PrepareJet(const std::shared_ptr<Connection>& conn, const QString& jetSql, const QVariantList& params);

Recordset OpenRecordsetImpl(const std::shared_ptr<Connection>& conn, const QString& source, RecordsetType type,
                            const QVariantList& params);

// The refusal for a failed constraint of the schema, from SQLite's message.
std::optional<Error> ConstraintError(int extendedCode, const char* message);

}  // namespace Storage

class Database::Statements {
public:
    explicit Statements(std::shared_ptr<Storage::Connection> c) : conn(std::move(c)) {}
    std::shared_ptr<Storage::Connection> conn;
};
