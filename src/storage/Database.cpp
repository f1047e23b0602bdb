/*
 * Opens, creates, checks, copies and closes the SQLite file behind a data set, and runs statements
 * on it. A Database hands its handle to a shared Connection, which recordsets, transactions and
 * copies reach too, so the state that permits or refuses work lives there. Reads pass CheckOpen;
 * Execute and new transactions on a writable connection pass CheckWritable, which also waits for a
 * background check. Prepared statements travel between the Connection's idle list and a Lease,
 * which returns them on release. On closing, whatever depends on the handle is ended first, then
 * the handle, and the folder's lock last.
 */
#include "Database.h"

#include "Collation.h"
#include "PrivateFiles.h"
#include "Schema.h"
#include "SoundNote.h"
#include "StorageInternal.h"
#include "base/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include <QCoreApplication>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace Storage {

namespace {

QString Quoted(const QString& path) { return QStringLiteral("'%1'").arg(QDir::toNativeSeparators(path)); }

struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// sqlite3_open_v2 usually gives a handle even when it fails, so callers wrap it before looking at
// the result code. close_v2 accepts statements that are still unfinalized and puts off the real
// closing until they are gone.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, SqliteCloser>;

}  // namespace

namespace {

// The page size recorded in a database file's header (bytes 16 and 17, big-endian; 1 stands
// for 65536), or 0 when the header cannot be read.
int HeaderPageSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return 0;
    // Bytes 0x10 0x00 give 16 * 256 + 0 = 4096. The largest page, 65536, does not fit in two
    // bytes, so it is stored as 0x00 0x01 and read here as 1.
    const int size = (int(quint8(header[16])) << 8) | int(quint8(header[17]));
    return size == 1 ? 65536 : size;
}

}  // namespace

// Turns an SQLite failure into the program's Error and never returns: each case throws or falls
// out to the general messages at the end. Call it before anything else uses db, since the code and
// the text are those of the connection's latest call. Without a db, rc alone supplies both.
void Fail(sqlite3* db, int rc, const QString& path, const QString& sql) {
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const QString file = Quoted(path);
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067 =
    // 0x813, gives 0x13 = 19, SQLITE_CONSTRAINT. The full code is still passed to ConstraintError,
    // which can tell the kinds of constraint apart.
    switch (code & 0xFF) {
        case SQLITE_CONSTRAINT:
            if (auto refusal = ConstraintError(code, db ? sqlite3_errmsg(db) : "")) throw *refusal;
            throw Error(Error::DatabaseFailure,
                        QCoreApplication::translate("Database", "The database refused the change: %1.").arg(message));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw Error(Error::InUse,
                        QCoreApplication::translate("Database", "%1 is in use by another program.").arg(file));
        case SQLITE_FULL:
            throw Error(Error::DatabaseFailure,
                        QCoreApplication::translate("Database", "The disk is full: %1 cannot grow.").arg(file));
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            throw Error(Error::PathAccess, QCoreApplication::translate("Database", "%1 cannot be written.").arg(file));
        case SQLITE_CANTOPEN:
            throw Error(Error::PathAccess, QCoreApplication::translate("Database", "%1 cannot be opened.").arg(file));
        case SQLITE_NOTADB:
            throw Error(Error::NotADataSet,
                        QCoreApplication::translate("Database", "%1 is not a Quorvin data set.").arg(file));
        case SQLITE_CORRUPT:
            throw Error(Error::DatabaseFailure,
                        QCoreApplication::translate("Database", "%1 is damaged (%2).").arg(file, message));
        case SQLITE_IOERR:
            throw Error(
                Error::DatabaseFailure,
                QCoreApplication::translate("Database", "Reading or writing %1 failed (%2).").arg(file, message));
        case SQLITE_ERROR:
            // SQLITE_ERROR covers many unrelated mistakes, so the message text is the one thing
            // that separates an unknown field from bad syntax. Other texts go on to the general
            // message below.
            if (message.startsWith(QLatin1String("no such column")))
                throw Error(Error::UnknownField,
                            QStringLiteral("The query '%1' names a field that does not exist (%2).").arg(sql, message));
            if (message.contains(QLatin1String("syntax error")) ||
                message.startsWith(QLatin1String("incomplete input")))
                throw Error(Error::QuerySyntax, QStringLiteral("Syntax error in query '%1' (%2).").arg(sql, message));
            break;
        default:
            break;
    }
    if (sql.isEmpty())
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The database %1 reported: %2.").arg(file, message));
    throw Error(Error::DatabaseFailure,
                QCoreApplication::translate("Database", "The query '%1' failed: %2.").arg(sql, message));
}

Connection::~Connection() { CloseAll(); }

// Safe to repeat, as a second call finds db null. The background check is stopped and joined
// first. Each copy's SourceClosing takes the copy off the list, which is what ends the loop, and
// finishes its backup, which would otherwise keep the handle from closing.
void Connection::CloseAll() {
    check.reset();
    while (!copies.empty()) copies.back()->SourceClosing();
    if (!db) return;
    for (auto& entry : idle) sqlite3_finalize(entry->stmt);
    idle.clear();
    // Statements still held by open recordsets: those recordsets now find the database closed.
    for (CachedStatement* entry : leased) {
        // The Lease still owns the entry, so only the statement is ended here. The null left
        // behind is how Lease::Stmt and Lease::Release learn that the database has closed.
        sqlite3_finalize(entry->stmt);
        entry->stmt = nullptr;
    }
    leased.clear();
    // sqlite3_close refuses while something still uses the handle; close_v2 then leaves it to
    // SQLite to free once the last user is gone.
    if (sqlite3_close(db) != SQLITE_OK) sqlite3_close_v2(db);
    db = nullptr;
}

// The gate for every use of the connection, reading included. A null db means closed, and broken
// holds the message of an undo that failed, after which nothing more is allowed until the data set
// is opened again.
void Connection::CheckOpen() const {
    if (!db)
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The database %1 is closed.").arg(Quoted(path)));
    if (!broken.isEmpty()) throw Error(Error::DatabaseFailure, broken);
    // SQLite undoes a whole transaction after some failures (an I/O error, say). Work that
    // belonged to it must not go on outside it, committed piece by piece.
    if (transactions > 0 && sqlite3_get_autocommit(db))
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The changes to %1 were undone after an earlier failure.")
                        .arg(Quoted(path)));
}

// The gate for writes, in a fixed order: open, not read-only, still the same file, and found
// undamaged. The first write after a check was started or put off blocks here until the verdict is
// in; later writes find no check left and pass at once.
void Connection::CheckWritable() {
    CheckOpen();
    if (readOnly)
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database", "%1 was opened read-only; nothing is written to it.")
                        .arg(Quoted(path)));
    CheckSameFile();
    // The check put off by DeferQuickCheck was not started in time, so it starts now and is waited
    // for just below. The flag is cleared first, so the check runs once.
    if (checkDue) {
        checkDue = false;
        check = std::make_unique<BackgroundCheck>(path, std::move(dueDone));
    }
    if (check) {
        TakeVerdict(check->Verdict());
        check.reset();
    }
    if (!damaged.isEmpty())
        throw Error(Error::DatabaseFailure,
                    damaged + QCoreApplication::translate("Database", " Nothing is written to it."));
}

// The first fault found is kept and later ones do not replace it. A sound verdict does not clear
// an earlier fault, so damaged outweighs sound wherever both are set.
void Connection::TakeVerdict(const QString& fault) {
    if (fault.isEmpty())
        sound = true;
    else if (damaged.isEmpty())
        damaged = fault;
}

// Device and inode name the file itself, whatever its path. A file renamed over the path has
// another inode, and a removed one makes stat fail; both give false.
bool Connection::SameFile() const {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

void Connection::CheckSameFile() {
    // A private copy carries its source's path for messages, but its pages are in a temporary
    // file, so the file at that path says nothing about it.
    if (privateCopy) return;
    // Once set, the message stays: putting the old file back does not allow writes again, only
    // opening the data set anew does.
    if (moved.isEmpty() && !SameFile())
        moved = QCoreApplication::translate(
                    "Database",
                    "The database file %1 was removed, renamed or replaced while the data set was open. "
                    "Nothing more is written, so that no change lands in the wrong file; what was saved "
                    "before is kept in the file that was open. Close the data set and open it again.")
                    .arg(Quoted(path));
    if (!moved.isEmpty()) throw Error(Error::DatabaseFailure, moved);
}

// Members are initialised in the order the class declares them, not the order written here, so
// thread_ must be declared after everything Run touches. The future is shared because get() on a
// plain one works only once.
BackgroundCheck::BackgroundCheck(const QString& path, std::function<void(const QString&)> done) :
      verdict_(promise_.get_future().share()), thread_([this, path, done = std::move(done)] { Run(path, done); }) {}

// Under the mutex db_ is either null or a handle Run has not closed yet, so the interrupt cannot
// reach a freed connection. The join then waits for Run to end, a running done callback included,
// so done must not wait for the thread that destroys this object.
BackgroundCheck::~BackgroundCheck() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        if (db_) sqlite3_interrupt(db_);
    }
    thread_.join();
}

// Blocks until Run has finished; empty means no fault was found or the check was stopped.
QString BackgroundCheck::Verdict() { return verdict_.get(); }

// Does not wait: no value means the check is still running or was stopped, while an empty string
// means it ended and found nothing.
std::optional<QString> BackgroundCheck::Given() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return given_;
}

// Runs on the check's own thread with its own connection, so it shares nothing with the main one
// but the file. Errors are caught and become the fault text, since an exception leaving a thread
// would end the program.
void BackgroundCheck::Run(const QString& path, const std::function<void(const QString&)>& done) {
    QString fault;
    sqlite3* raw = nullptr;
    // Percent-encoding keeps a '?' or '#' in the path from ending the file name: /data/a?b.db
    // becomes file:/data/a%3Fb.db?immutable=1. With immutable SQLite takes no locks, so it can
    // read beside a connection that holds the file exclusively, but it relies on the file not
    // changing. That is why CheckWritable waits for the verdict before a write.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?immutable=1";
    int rc =
        sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = raw;
        if (stopped_ && raw) sqlite3_interrupt(raw);
    }
    try {
        if (rc != SQLITE_OK) Fail(raw, rc, path);
        sqlite3_extended_result_codes(raw, 1);
        // The indexes' order is checked, so the check needs the collation they were built with.
        if (Collation::Register(raw) != SQLITE_OK) Fail(raw, sqlite3_errcode(raw), path);
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
        StmtHandle guard(stmt);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) Fail(raw, rc, path);
        const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        if (verdict != QLatin1String("ok"))
            fault = QCoreApplication::translate("Database", "%1 is damaged (%2).").arg(Quoted(path), verdict);
    } catch (const Error& e) {
        fault = e.description();
    }
    bool stopped;
    {
        // db_ is cleared under the mutex before the handle is closed, so the destructor cannot
        // interrupt a closed one. given_ is set in the same step, and stays empty when the check
        // was stopped.
        const std::lock_guard<std::mutex> lock(mutex_);
        db_ = nullptr;
        stopped = stopped_;
        if (!stopped) given_ = fault;
    }
    db.reset();
    if (stopped) fault.clear();  // closed before the verdict: nothing was found
    // Reported before the verdict is given, so a writer that waited for it finds the report made.
    if (!stopped && done) done(fault);
    // Reached on every path, the stopped one included; without it a caller of Verdict would wait
    // for a value that never comes.
    promise_.set_value(fault);
}

// The connection lists the entry by its bare address while the lease owns it. Moving a lease moves
// only the pointer, so the address in the list stays right until Release takes it out.
Lease::Lease(std::shared_ptr<Connection> conn, std::unique_ptr<CachedStatement> entry) :
      conn_(std::move(conn)), entry_(std::move(entry)) {
    conn_->leased.push_back(entry_.get());
}

// The statement held so far goes back to its connection before the other is taken over. The
// moved-from lease has no entry left, so its own Release does nothing.
Lease& Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        Release();
        conn_ = std::move(other.conn_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

// Gives the statement back for reuse, or drops the entry when the database has closed, whose
// CloseAll has already finalized the statement. Calling it again does nothing.
void Lease::Release() {
    if (!entry_) return;
    auto& leased = conn_->leased;
    // Gone from the list when the database closed meanwhile.
    if (const auto it = std::find(leased.begin(), leased.end(), entry_.get()); it != leased.end()) leased.erase(it);
    if (entry_->stmt && conn_->db) {
        // The reset ends the statement's read, which would otherwise keep its transaction open,
        // and clearing the bindings keeps old values from showing up in the next use.
        sqlite3_reset(entry_->stmt);
        sqlite3_clear_bindings(entry_->stmt);
        auto& idle = conn_->idle;
        // New arrivals go to the back, so the front is the statement unused for longest, and it
        // makes room when the list is full.
        if (idle.size() >= Connection::MaxIdle) {
            sqlite3_finalize(idle.front()->stmt);
            idle.erase(idle.begin());
        }
        idle.push_back(std::move(entry_));
    }
    entry_.reset();
    conn_.reset();
}

sqlite3_stmt* Lease::Stmt() const {
    if (!entry_ || !entry_->stmt)
        throw Error(Error::DatabaseFailure, QStringLiteral("The database of this recordset is closed."));
    return entry_->stmt;
}

void BindOrFail(const Lease& lease, int index, const QVariant& value) {
    const int rc = Bind(lease.Stmt(), index, value);
    if (rc != SQLITE_OK) lease.Conn().Fail(rc, lease.Entry().sql);
}

// Reuses an idle statement with exactly the same text, searching from the most recently used, or
// compiles a new one. A reused entry leaves the idle list, so two recordsets open on the same
// query have a statement each and do not disturb each other's position.
Lease Prepare(const std::shared_ptr<Connection>& conn, const QString& sql) {
    conn->CheckOpen();
    for (auto it = conn->idle.rbegin(); it != conn->idle.rend(); ++it) {
        if ((*it)->sql == sql) {
            auto entry = std::move(*it);
            // A reverse iterator's base() points one element further on, so it takes the next
            // one's base() to name the same element. With three entries and it at the last,
            // it.base() is index 3 and std::next(it).base() is index 2, the entry wanted.
            conn->idle.erase(std::next(it).base());
            return Lease(conn, std::move(entry));
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(conn->db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) conn->Fail(rc, sql);
    // SQLite reports success but gives no statement for a text that is blank or only a comment.
    if (!stmt) throw Error(Error::QuerySyntax, QStringLiteral("The query '%1' is empty.").arg(sql));
    StmtHandle guard(stmt);
    // The tail is what follows the first statement. "SELECT 1;" leaves nothing and "SELECT 1;;"
    // leaves ";", both accepted; "SELECT 1; SELECT 2" is refused, because the second would
    // silently never run.
    const QByteArray rest = QByteArray(tail).trimmed();
    if (!rest.isEmpty() && rest != ";")
        throw Error(Error::QuerySyntax, QStringLiteral("The query '%1' holds more than one statement.").arg(sql));
    auto entry = std::make_unique<CachedStatement>();
    entry->sql = sql;
    const int count = sqlite3_column_count(stmt);
    entry->columns.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        entry->columns.push_back(
            Column{QString::fromUtf8(sqlite3_column_name(stmt, i)), KindOfDecltype(sqlite3_column_decltype(stmt, i))});
    // Until here the guard finalizes the statement if anything throws; from now on the entry and
    // its lease answer for it.
    entry->stmt = guard.release();
    return Lease(conn, std::move(entry));
}

namespace {

[[noreturn]] void WrongParamCount(const QString& sql, qsizetype expected, qsizetype given) {
    throw Error(
        Error::QuerySyntax,
        QStringLiteral("The query '%1' expects %2 values, but %3 were given.").arg(sql).arg(expected).arg(given));
}

void BindSlots(const std::shared_ptr<Connection>& conn, sqlite3_stmt* stmt, const std::vector<Slot>& slots,
               size_t first, size_t count, const QVariantList& params, const QString& sql) {
    // SQLite counts parameters from 1 and the slots from 0. A date slot brings its value from the
    // translated text, the others take the caller's value at slot.param: with a date and then
    // caller value 0, parameter 1 is the ISO text and parameter 2 is params[0].
    for (size_t i = 0; i < count; ++i) {
        const Slot& slot = slots[first + i];
        const int rc = slot.isDate ? sqlite3_bind_text(stmt, int(i + 1), slot.isoUtf8.constData(),
                                                       int(slot.isoUtf8.size()), SQLITE_TRANSIENT)
                                   : Bind(stmt, int(i + 1), params[slot.param]);
        if (rc != SQLITE_OK) conn->Fail(rc, sql);
    }
}

}  // namespace

Lease PrepareJet(const std::shared_ptr<Connection>& conn, const QString& jetSql, const QVariantList& params) {
    // The program opens the same texts again and again (a day shown before, a month's search).
    const auto cached = conn->translations.Get(jetSql, [&] { return TranslateWithSlots(jetSql); });
    const TranslatedSlots& translated = *cached;
    // Dates written in the query become placeholders of their own, so the two counts differ: a
    // query with one date and one caller value has callerParams 1 but two slots. The caller's
    // count is checked here, SQLite's against the slots below.
    if (translated.callerParams != params.size()) WrongParamCount(jetSql, translated.callerParams, params.size());
    Lease lease = Prepare(conn, translated.sql);
    sqlite3_stmt* stmt = lease.Stmt();
    if (size_t(sqlite3_bind_parameter_count(stmt)) != translated.slots.size())
        WrongParamCount(jetSql, sqlite3_bind_parameter_count(stmt), qsizetype(translated.slots.size()));
    BindSlots(conn, stmt, translated.slots, 0, translated.slots.size(), params, jetSql);
    return lease;
}

}  // namespace Storage

using namespace Storage;

namespace {

[[noreturn]] void NotADataSet(const QString& path) {
    throw Error(Error::NotADataSet,
                QCoreApplication::translate("Database", "%1 is not a Quorvin data set.").arg(Quoted(path)));
}

// Returns the result code instead of throwing, so that callers can clean up, carry on or pass it
// to Fail; the message stays on db meanwhile.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The first 100 bytes of an SQLite file: the magic text, and at 68 the application id.
void CheckHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Database", "%1 cannot be read: %2.").arg(Quoted(path), file.errorString()));
    const QByteArray header = file.read(100);
    // The length is given because the magic ends in a zero byte, which a plain C string would
    // lose.
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic)) NotADataSet(path);
    const auto byte = [&](int i) { return quint32(quint8(header[i])); };
    // The id is stored big-endian: bytes 00 00 01 02 give 1 * 256 + 2 = 258. The casts through
    // quint8 keep a byte of 0x80 or more from being sign-extended over the others.
    const quint32 id = (byte(68) << 24) | (byte(69) << 16) | (byte(70) << 8) | byte(71);
    if (id != quint32(Schema::ApplicationId)) NotADataSet(path);
}

// Gives the first column of the first row as an int; a query that yields no row counts as a
// failure.
int PragmaInt(sqlite3* db, const char* sql, const QString& path) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) Fail(db, rc, path);
    return sqlite3_column_int(raw, 0);
}

}  // namespace

void Database::CreateDatabase(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone, so links are asked for
    // separately.
    if (info.exists() || info.isSymLink())
        throw Error(Error::DatabaseExists,
                    QCoreApplication::translate("Database", "%1 already exists.").arg(Quoted(path)));
    if (!info.absoluteDir().exists())
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database", "The folder of %1 does not exist.").arg(Quoted(path)));
    // Made by us, 0600 and never through a link: SQLite would make it by the umask, and its
    // journal takes the database file's mode.
    PrivateFiles::CreateEmpty(path);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        db.reset();
        QFile::remove(path);
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database", "%1 cannot be created.").arg(Quoted(path)));
    }
    sqlite3_extended_result_codes(raw, 1);
    // SQLite reads a last page cut short as if padded with zeros; only whole pages are sound.
    // The page size comes from the file's header: SQLite's own pragma reads the schema first,
    // which the zeros of a cut page may already have spoilt.
    if (const int pageSize = HeaderPageSize(path); pageSize > 0 && QFileInfo(path).size() % pageSize != 0)
        throw Error(
            Error::DatabaseFailure,
            QCoreApplication::translate("Database", "%1 is damaged (its last page is cut short).").arg(Quoted(path)));
    // Writing the id writes the first page, so the file is a database from here on.
    const QByteArray stamp = "PRAGMA application_id = " + QByteArray::number(Schema::ApplicationId);
    int stamped = Collation::Register(raw);
    if (stamped == SQLITE_OK) stamped = Exec(raw, stamp.constData());
    if (stamped != SQLITE_OK) {
        // Fail reads its message from the open connection, so it runs first; the handler then
        // closes the handle, removes the file and passes the same error on.
        try {
            Fail(raw, stamped, path);
        } catch (...) {
            db.reset();
            QFile::remove(path);  // ours, made a moment ago, and useless half-made
            throw;
        }
    }
    // The handle stays in db until the close has succeeded: on failure its deleter still closes
    // it, and on success release() below prevents a second close.
    if (sqlite3_close(db.get()) != SQLITE_OK)
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "%1 could not be closed.").arg(Quoted(path)));
    db.release();
}

namespace {

// The lock of the data set's folder, held for the whole session: SQLite's own lock lives on the
// database file, so a second program would otherwise open a file put at its name meanwhile and
// share the folder's note files.
PrivateFiles::Fd LockFolder(const QString& path) {
    const QString lockPath = PrivateFiles::FolderOf(QFileInfo(path).absoluteFilePath()) + Database::LockFileName;
    // O_NOFOLLOW makes the open fail with ELOOP when the name is a link, which the first check
    // below reports. O_CLOEXEC keeps the descriptor out of programs started from this one: a flock
    // lasts as long as any copy of the descriptor is open, so a child could hold the folder after
    // this program ended.
    PrivateFiles::Fd fd(::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                               PrivateFiles::FileMode));
    struct stat st {};
    if (!fd.Valid() && errno == ELOOP)
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database",
                                                "The lock file %1 is a link; the data set is not opened through it.")
                        .arg(Quoted(lockPath)));
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0)
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database", "The lock file %1 cannot be opened: %2.")
                        .arg(Quoted(lockPath), QString::fromStdString(std::generic_category().message(errno))));
    if (!S_ISREG(st.st_mode))
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Database", "The lock file %1 is not an ordinary file.").arg(Quoted(lockPath)));
    // LOCK_NB returns at once instead of waiting for the other holder. The lock lasts until the
    // returned Fd is closed, and the lock file itself is left in place.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            throw Error(Error::InUse,
                        QCoreApplication::translate("Database", "%1 is in use by another program.").arg(Quoted(path)));
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database", "The lock file %1 cannot be locked: %2.")
                        .arg(Quoted(lockPath), QString::fromStdString(std::generic_category().message(errno))));
    }
    return fd;
}

}  // namespace

std::unique_ptr<Database> Database::OpenDatabase(const QString& path, bool exclusive) {
    return Open(path, exclusive ? Access::Exclusive : Access::Shared);
}

std::unique_ptr<Database> Database::OpenReadOnly(const QString& path) { return Open(path, Access::ReadOnly); }

// The checks that need no connection come first, then the folder's lock, then SQLite. Until the
// Database exists, the local handles undo everything when a step throws.
std::unique_ptr<Database> Database::Open(const QString& path, Access access) {
    const bool exclusive = access == Access::Exclusive;
    const bool readOnly = access == Access::ReadOnly;
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(Error::FileNotFound,
                    QCoreApplication::translate("Database", "The file %1 was not found.").arg(Quoted(path)));
    // Only a regular file: reading a named pipe or a device would wait or never end.
    if (!info.isFile()) NotADataSet(path);
    // SQLite does not look into a file when opening it, so a foreign one would be noticed only
    // later. Checking before LockFolder also means no lock file is made beside it.
    CheckHeader(path);
    // Declared before the connection's handle, so a failure below closes the connection first and
    // unlocks the folder afterwards. Only exclusive opening takes it; for the other modes it stays
    // invalid, and NoteSound then does nothing.
    PrivateFiles::Fd lock;
    if (exclusive) lock = LockFolder(path);

    sqlite3* raw = nullptr;
    // Never create: a file that vanished since the check must not come back empty. One thread
    // uses a connection, so SQLite needs no mutex of its own on it.
    // Read-only: SQLite then writes nothing at all, even where the system would let it (root).
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        if (!raw)
            throw Error(Error::DatabaseFailure,
                        QCoreApplication::translate("Database", "Out of memory opening %1.").arg(Quoted(path)));
        Fail(raw, rc, path);
    }
    sqlite3_extended_result_codes(raw, 1);
    // SQLite reads a last page cut short as if padded with zeros; only whole pages are sound.
    // The page size comes from the file's header: SQLite's own pragma reads the schema first,
    // which the zeros of a cut page may already have spoilt.
    if (const int pageSize = HeaderPageSize(path); pageSize > 0 && QFileInfo(path).size() % pageSize != 0)
        throw Error(
            Error::DatabaseFailure,
            QCoreApplication::translate("Database", "%1 is damaged (its last page is cut short).").arg(Quoted(path)));
    // Asked to open for reading and writing, SQLite quietly falls back to read-only when the
    // system forbids writing, and still reports success.
    if (!readOnly && sqlite3_db_readonly(raw, "main") == 1)
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Database", "%1 is read-only; a data set must be writable.").arg(Quoted(path)));
    // Must come before any query that uses an index or column in this order, since SQLite fails on
    // a collation it does not know.
    if (Collation::Register(raw) != SQLITE_OK) Fail(raw, sqlite3_errcode(raw), path);

    // No busy timeout: a second program fails at once instead of waiting.
    if (exclusive) {
        int step = Exec(raw, "PRAGMA locking_mode=EXCLUSIVE");
        if (step == SQLITE_OK) step = Exec(raw, "BEGIN EXCLUSIVE");
        if (step == SQLITE_OK) step = Exec(raw, "COMMIT");
        if (step != SQLITE_OK) Fail(raw, step, path);
    }
    if (const int sync = Exec(raw, "PRAGMA synchronous=FULL"); !readOnly && sync != SQLITE_OK) Fail(raw, sync, path);
    // Decades of entries make a file of hundreds of MB whose rows for one day lie on scattered
    // pages; a 64 MiB page cache (SQLite's default is 2 MB) keeps the days already seen in memory.
    if (const int cache = Exec(raw, "PRAGMA cache_size=-65536"); cache != SQLITE_OK) Fail(raw, cache, path);
    // Asked again through the connection, because the file could have been replaced between
    // CheckHeader and the open.
    if (PragmaInt(raw, "PRAGMA application_id", path) != Schema::ApplicationId) NotADataSet(path);
    PragmaInt(raw, "SELECT count(*) FROM sqlite_master", path);  // a damaged file fails here, not later

    auto opened = std::unique_ptr<Database>(new Database(db.release(), path));
    Connection& conn = *opened->statements_->conn;
    conn.readOnly = readOnly;
    conn.lock = std::move(lock);
    // The file as it is now: a write finds out whether another has taken its place.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        conn.device = st.st_dev;
        conn.inode = st.st_ino;
    }
    return opened;
}

// Makes a second, independent database with the content of the source as it is now. It keeps the
// source's path for its messages only.
std::unique_ptr<Database> Database::OpenPrivateCopy(Database& source) {
    source.StatementCache().conn->CheckOpen();
    sqlite3* raw = nullptr;
    // An empty name is a temporary file of SQLite's own, deleted when the connection closes.
    const int rc = sqlite3_open_v2("", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        if (!raw)
            throw Error(
                Error::DatabaseFailure,
                QCoreApplication::translate("Database", "Out of memory opening %1.").arg(Quoted(source.Path())));
        Fail(raw, rc, source.Path());
    }
    sqlite3_extended_result_codes(raw, 1);
    if (Collation::Register(raw) != SQLITE_OK) Fail(raw, sqlite3_errcode(raw), source.Path());
    Exec(raw, "PRAGMA journal_mode=OFF");
    Exec(raw, "PRAGMA synchronous=OFF");
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", source.Handle(), "main");
    if (!backup) Fail(raw, sqlite3_errcode(raw), source.Path());
    sqlite3_backup_step(backup, -1);
    if (const int done = sqlite3_backup_finish(backup); done != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errstr(done));
        // The extended code is cut to its primary one before comparing: SQLITE_IOERR_WRITE, 778 =
        // 0x30A, becomes 10, SQLITE_IOERR. Trouble with space or the temporary file is thus told
        // apart from a database failure.
        const int primary = done & 0xff;
        throw Error(
            primary == SQLITE_FULL || primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ? Error::PathAccess
                                                                                            : Error::DatabaseFailure,
            QCoreApplication::translate("Database", "%1 cannot be copied: %2.").arg(Quoted(source.Path()), reason));
    }
    if (const int cache = Exec(raw, "PRAGMA cache_size=-65536"); cache != SQLITE_OK) Fail(raw, cache, source.Path());
    auto copy = std::unique_ptr<Database>(new Database(db.release(), source.Path()));
    // Keeps CheckSameFile from comparing the source's path with a file this connection does not
    // use.
    copy->statements_->conn->privateCopy = true;
    return copy;
}

// Only the flag changes, not the SQLite handle: writes are refused where CheckWritable is asked,
// and reading goes on as before.
void Database::RefuseWrites() { statements_->conn->readOnly = true; }

// db_ and the Connection's db are the same handle, but only the Connection closes it. Recordsets
// may keep the Connection alive after this object is gone; they then find its db null.
Database::Database(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {
    auto conn = std::make_shared<Connection>();
    conn->db = db;
    conn->path = path_;
    statements_ = std::make_unique<Statements>(std::move(conn));
}

Database::~Database() { Close(); }

bool Database::IsReadOnly() const { return statements_->conn->readOnly; }

void Database::Close() {
    if (!db_) return;
    // Noted while the folder is still locked, so no other program's write can come between. Not
    // checked yet: no write came (it would have waited for the check), so a note still names the
    // file as it is and is left.
    if (statements_->conn->noting) NoteSound();
    // The handle is closed while the folder is still locked; the other way round, another program
    // could open the data set before this one had let go of the file.
    statements_->conn->CloseAll();
    statements_->conn->lock = PrivateFiles::Fd();  // the folder's lock last
    db_ = nullptr;
}

Recordset Database::OpenRecordset(const QString& source, RecordsetType type) { return OpenRecordset(source, type, {}); }

Recordset Database::OpenRecordset(const QString& source, RecordsetType type, const QVariantList& params) {
    return OpenRecordsetImpl(statements_->conn, source, type, params);
}

void Database::Execute(const QString& sql) { Execute(sql, {}); }

// Runs one or more statements in turn. Each commits on its own unless a Transaction is open, so
// when a later one fails the earlier ones stay.
void Database::Execute(const QString& sql, const QVariantList& params) {
    statements_->conn->CheckWritable();
    const TranslatedSlots translated = TranslateWithSlots(sql);
    if (translated.callerParams != params.size()) {
        throw Error(Error::QuerySyntax, QStringLiteral("The query '%1' expects %2 values, but %3 were given.")
                                            .arg(sql)
                                            .arg(translated.callerParams)
                                            .arg(params.size()));
    }
    const QByteArray utf8 = translated.sql.toUtf8();
    const char* next = utf8.constData();
    const char* end = next + utf8.size();
    size_t slot = 0;
    // Each round compiles one statement and moves next to the text after it. The slots are
    // numbered across the whole text while SQLite counts each statement's parameters from 1, so
    // slot keeps the offset: after a statement with 2 parameters, the next one's first parameter
    // takes slot 2.
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db_, next, int(end - next), &raw, &tail);
        StmtHandle stmt(raw);
        if (rc != SQLITE_OK) Fail(db_, rc, path_, sql);
        next = tail;
        if (!raw) continue;  // blank or a comment
        const size_t count = size_t(sqlite3_bind_parameter_count(raw));
        if (slot + count > translated.slots.size())
            throw Error(Error::QuerySyntax,
                        QStringLiteral("The query '%1' has placeholders of an unknown kind.").arg(sql));
        for (size_t i = 0; i < count; ++i) {
            const Slot& s = translated.slots[slot + i];
            rc = s.isDate ? Bind(raw, int(i + 1), s.date) : Bind(raw, int(i + 1), params[s.param]);
            if (rc != SQLITE_OK) Fail(db_, rc, path_, sql);
        }
        slot += count;
        // Rows are read and dropped, since a statement that returns some has done its work only
        // once it is stepped to the end.
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) Fail(db_, rc, path_, sql);
    }
}

int Database::SchemaVersion() {
    statements_->conn->CheckOpen();
    return PragmaInt(db_, "PRAGMA user_version", path_);
}

// Checks on the calling thread and throws the fault instead of storing it in damaged, so later
// writes are not refused because of it. A sound result lets NoteSound write its note.
void Database::QuickCheck() {
    statements_->conn->CheckOpen();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) Fail(db_, rc, path_);
    const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    if (verdict != QLatin1String("ok"))
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "%1 is damaged (%2).").arg(Quoted(path_), verdict));
    statements_->conn->sound = true;
}

// Keeps the note about the last sound check in step with what is known. Without the folder's lock
// it does nothing, as another program could change the file meanwhile. After the first call here,
// Close brings the note up to date once more.
void Database::NoteSound() {
    Connection& conn = *statements_->conn;
    if (!db_ || !conn.lock.Valid()) return;
    conn.noting = true;
    // Takes the verdict of a finished check without waiting for a running one.
    if (const std::optional<QString> given = conn.check ? conn.check->Given() : std::nullopt) conn.TakeVerdict(*given);
    // Three outcomes: a fault, a failed undo or a replaced file removes the note; a sound check
    // writes it; with no verdict yet the note stays as it was. Faults are asked first because
    // sound may be set as well.
    if (!conn.damaged.isEmpty() || !conn.broken.isEmpty() || !conn.SameFile())
        SoundNote::Remove(path_);
    else if (conn.sound)
        SoundNote::Write(path_);
}

bool Database::UnchangedSinceSoundCheck() const { return SoundNote::Matches(path_); }

// Returns up to 100 faults, or an empty list when the database is sound, and throws only when the
// check itself cannot run. Neither sound nor damaged is changed by it.
QStringList Database::IntegrityCheck() {
    statements_->conn->CheckOpen();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(100)", -1, &raw, nullptr);
    StmtHandle stmt(raw);
    if (rc != SQLITE_OK) Fail(db_, rc, path_);
    QStringList faults;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        if (line != QLatin1String("ok"))
            faults << QCoreApplication::translate("Database", "%1 is damaged: %2").arg(Quoted(path_), line);
    }
    if (rc != SQLITE_DONE) Fail(db_, rc, path_);
    if (!faults.isEmpty() && statements_->conn->lock.Valid()) SoundNote::Remove(path_);
    return faults;
}

// done is called on the check's thread, before a waiting writer goes on. It is not called when the
// check is stopped early, as by Close or by starting another check.
void Database::StartQuickCheck(std::function<void(const QString& fault)> done) {
    Connection& conn = *statements_->conn;
    conn.CheckOpen();
    // An earlier check is stopped and joined before the new one starts, so two never run side by
    // side.
    conn.check.reset();
    conn.checkDue = false;
    conn.check = std::make_unique<BackgroundCheck>(path_, std::move(done));
}

// Only notes that a check is owed. It starts with StartDueQuickCheck or with the first write,
// whichever comes first, and that write then waits for its verdict.
void Database::DeferQuickCheck(std::function<void(const QString& fault)> done) {
    Connection& conn = *statements_->conn;
    conn.CheckOpen();
    conn.check.reset();
    conn.checkDue = true;
    conn.dueDone = std::move(done);
}

void Database::StartDueQuickCheck() {
    Connection& conn = *statements_->conn;
    if (conn.checkDue) StartQuickCheck(std::move(conn.dueDone));
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : Transaction(db.StatementCache().conn) {}

Transaction::Transaction(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) {
    static std::atomic<int> counter{0};
    // A name of its own for each savepoint makes nested transactions undo exactly their own part:
    // ROLLBACK TO goes to the latest savepoint of the given name. The counter is atomic because it
    // is shared by all connections, which may be on different threads.
    name_ = "quorvin_sp_" + QByteArray::number(++counter);
    // On a read-only connection it only reads in one snapshot; a write inside is still refused.
    if (conn_->readOnly)
        conn_->CheckOpen();
    else
        conn_->CheckWritable();
    // The outermost SAVEPOINT begins a transaction; one inside another only marks a point to
    // return to.
    const int rc = Exec(conn_->db, ("SAVEPOINT " + name_).constData());
    if (rc != SQLITE_OK) conn_->Fail(rc);
    // Counted only after success, because the destructor that counts down does not run when the
    // constructor throws.
    ++conn_->transactions;
}

// Undoes whatever was not committed. It must not throw, so a failure it cannot mend is left in
// broken for CheckOpen to report.
Transaction::~Transaction() {
    if (done_) return;
    --conn_->transactions;
    sqlite3* db = conn_->db;
    if (!db) return;
    // After an automatic rollback (a full disk, say) no transaction is left to undo.
    if (sqlite3_get_autocommit(db)) return;
    // ROLLBACK TO undoes the changes but leaves the savepoint standing, so RELEASE must follow to
    // remove it; for the outermost one this also ends the transaction.
    int rc = Exec(db, ("ROLLBACK TO " + name_).constData());
    if (rc == SQLITE_OK) rc = Exec(db, ("RELEASE " + name_).constData());
    if (rc == SQLITE_OK) return;
    // The savepoint could not be undone on its own: undo the whole transaction, so that no
    // caller's Commit keeps half of it (theirs then reports the loss).
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    if (!sqlite3_get_autocommit(db) && Exec(db, "ROLLBACK") == SQLITE_OK) return;
    if (conn_->broken.isEmpty())
        conn_->broken = QCoreApplication::translate(
                            "Database",
                            "A failed change to %1 could not be undone (%2); close the data set and open it "
                            "again.")
                            .arg(Quoted(conn_->path), reason);
}

// For a nested transaction this only hands the changes to the one around it; the RELEASE of the
// outermost savepoint is what writes them for good. When anything here throws, done_ stays false
// and the destructor undoes the work.
void Transaction::Commit() {
    if (done_) return;
    conn_->CheckOpen();
    // Refused before the commit, when its journal would be made beside another file.
    if (!conn_->readOnly) conn_->CheckSameFile();
    const int rc = Exec(conn_->db, ("RELEASE " + name_).constData());
    if (rc != SQLITE_OK) conn_->Fail(rc);
    done_ = true;
    --conn_->transactions;
}

// ---- DatabaseCopy ----

DatabaseCopy::DatabaseCopy(Database& source, const QString& path) : path_(path) {
    if (!source.IsOpen())
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The database %1 is closed.").arg(Quoted(source.Path())));
    source.StatementCache().conn->CheckOpen();
    PrivateFiles::CreateEmpty(path);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &dest_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so the handle and the empty file are
        // cleared away by hand, here and below.
        GiveUp();
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Database", "%1 cannot be created.").arg(Quoted(path)));
    }
    sqlite3_extended_result_codes(dest_, 1);
    // The copy's indexes are in the program's order; SQLite checks that it knows it.
    Collation::Register(dest_);
    // A new file that is thrown away unless whole: no journal, and synced once by the caller, off the
    // window's thread, instead of at the last step.
    Exec(dest_, "PRAGMA journal_mode=OFF");
    Exec(dest_, "PRAGMA synchronous=OFF");
    backup_ = sqlite3_backup_init(dest_, "main", source.Handle(), "main");
    if (!backup_) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(dest_));
        GiveUp();
        throw Error(
            Error::DatabaseFailure,
            QCoreApplication::translate("Database", "%1 cannot be copied: %2.").arg(Quoted(source.Path()), reason));
    }
    // Sharing the Connection keeps it alive as long as the copy needs it, and the entry in copies
    // lets CloseAll end the backup before the source's handle closes.
    source_ = source.StatementCache().conn;
    source_->copies.push_back(this);
}

void DatabaseCopy::SourceClosing() { GiveUp(); }

DatabaseCopy::~DatabaseCopy() {
    if (!done_) GiveUp();
}

// Works from any stage, since each part is skipped when it was never made or is already gone. The
// backup is finished before its target is closed, because an unfinished one holds the handle, and
// the half-made file is removed last.
void DatabaseCopy::GiveUp() {
    if (source_) {
        auto& copies = source_->copies;
        copies.erase(std::remove(copies.begin(), copies.end(), this), copies.end());
        source_.reset();
    }
    if (backup_) sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    if (dest_) sqlite3_close_v2(dest_);
    dest_ = nullptr;
    QFile::remove(path_);
    QFile::remove(path_ + QStringLiteral("-journal"));
}

// Copies up to the given number of pages and returns true once the copy is whole and closed, so it
// is called until then. With 2500 pages and 1000 a call, two calls return false and the third
// true. Writes made through the source's connection between calls are carried into the copy by
// SQLite, without starting over.
bool DatabaseCopy::Step(int pages) {
    if (done_) return true;
    if (!backup_)
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The copy %1 was given up: its database closed.")
                        .arg(Quoted(path_)));
    const int rc = sqlite3_backup_step(backup_, pages);
    // The source is held by this program alone: busy or locked only for a moment; the next step tries again.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return false;
    if (rc != SQLITE_DONE) {
        const QString reason = QString::fromUtf8(sqlite3_errstr(rc));
        GiveUp();
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The copy %1 failed: %2.").arg(Quoted(path_), reason));
    }
    sqlite3_backup_finish(backup_);
    backup_ = nullptr;
    // The copy no longer needs its source, so closing the source later must not reach GiveUp and
    // delete a finished file.
    if (source_) {
        auto& copies = source_->copies;
        copies.erase(std::remove(copies.begin(), copies.end(), this), copies.end());
        source_.reset();
    }
    const int closed = sqlite3_close(dest_);
    dest_ = nullptr;
    if (closed != SQLITE_OK) {
        GiveUp();
        throw Error(Error::DatabaseFailure,
                    QCoreApplication::translate("Database", "The copy %1 could not be closed.").arg(Quoted(path_)));
    }
    // Set only after the file is closed without error: from now on the destructor leaves it in
    // place.
    done_ = true;
    return true;
}

// SQLite updates this count and PageCount only during Step: 300 remaining of 1200 means three
// quarters are done. Both are 0 once the copy is finished or given up, so 0 alone does not mean
// success; Step's result does.
int DatabaseCopy::Remaining() const { return backup_ ? sqlite3_backup_remaining(backup_) : 0; }

int DatabaseCopy::PageCount() const { return backup_ ? sqlite3_backup_pagecount(backup_) : 0; }
