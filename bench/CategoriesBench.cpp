/*
 * Times the deletion of a task category in two ways, through CategoryStore::Delete and through
 * kept C API statements on the same connection, over one database that Open makes in a temporary
 * folder. Both timed loops call Fill with the timer paused, since a deletion uses up its category,
 * and end in Check, which marks the run as failed when tasks or notes are not as expected.
 * Register comes before the benchmarks run and PrintTargets after them; the two agree on the
 * result names through Name and RunName.
 */
#include "CategoriesBench.h"

#include "base/Error.h"
#include "common/categories/CategoryStore.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace CategoriesBench {

namespace {

// The category that Fill inserts and each call deletes. DeleteRawKept looks it up by a literal of
// its own, so the two have to change together.
const QString Deleted = QStringLiteral("Old");

struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

[[noreturn]] void Fail(sqlite3* db, const char* sql) {
    throw Error(Error::DatabaseFailure,
                QStringLiteral("'%1' failed: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(db))));
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // The length -1 makes SQLite read up to the terminating zero. On an error raw stays null, so
    // there is nothing to finalize before Fail throws.
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql);
    return Stmt(raw);
}

// Takes one step only, which is enough for the writes and the savepoint statements run through it,
// as they finish within a single step.
void Step(sqlite3* db, sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(db, sqlite3_sql(stmt));
}

// Each call needs a category filled afresh, which takes longer than the call itself: a fixed
// count of calls keeps the run short.
constexpr int Iterations = 5;

// For example, 1000 tasks to be moved give BM_DeleteCategory_Store/n:1000/entries:move.
std::string Name(const char* bench, int n, bool move) {
    return std::string(bench) + "/n:" + std::to_string(n) + (move ? "/entries:move" : "/entries:delete");
}

// As the results name it.
std::string RunName(const char* bench, int n, bool move) {
    // The library adds the count to the name of a benchmark registered with fixed iterations, so a
    // lookup without this ending would find nothing.
    return Name(bench, n, move) + "/iterations:" + std::to_string(Iterations);
}

}  // namespace

// Members are destroyed in reverse order: the database closes first, then the temporary folder
// removes itself with the files in it.
struct Set {
    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    std::unique_ptr<Database> db;
};

void SetDeleter::operator()(Set* set) const { delete set; }

OwnedSet Open(const QString& cacheRoot) {
    OwnedSet s(new Set);
    // QTemporaryDir creates only the last folder of its template, so the parent has to exist
    // beforehand.
    QDir().mkpath(cacheRoot);
    s->dir = std::make_unique<QTemporaryDir>(cacheRoot + QStringLiteral("/categories-XXXXXX"));
    if (!s->dir->isValid())
        throw Error(Error::PathAccess, QStringLiteral("No temporary folder for the categories data set."));
    // The separator belongs to folder, because file names are appended to it directly here and in
    // the functions below.
    s->folder = s->dir->path() + QLatin1Char('/');
    const QString path = s->folder + QStringLiteral("quorvin.mdb");
    Database::CreateDatabase(path);
    s->db = Database::OpenDatabase(path, true);
    Schema::Create(*s->db);
    return s;
}

namespace {

// The category "Old" with n tasks, every tenth with a note file; no other tasks.
QStringList Notes(const Set& s) { return QDir(s.folder).entryList({QStringLiteral("ta*.ip")}, QDir::Files); }

// Clears the notes and the whole tasks table first, so tasks moved to another category by the last
// call do not add up. The category is inserted without a check, which relies on the call before
// having deleted it.
void Fill(Set& s, int n) {
    Database& db = *s.db;
    for (const QString& note : Notes(s)) QFile::remove(s.folder + note);
    db.Execute(QStringLiteral("delete from tasks"));
    db.Execute(QStringLiteral("insert into task_cat (name) values (?)"), {Deleted});
    const int code = CategoryStore::Code(db, CategoryKind::Task, Deleted);
    Transaction transaction(db);
    // The recursive query counts from 1 to n inside SQLite, so one statement writes every row.
    // With n = 25, tasks 10 and 20 get a text in info_plus and later a note file.
    db.Execute(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < ?) "
                              "insert into tasks (cat_code, priority, completed, text, info_plus) "
                              "select ?, 5, 0, 'task ' || i, case when i % 10 = 0 then 'Not empty' else '' end from k"),
               {n, code});
    transaction.Commit();
    // The database hands out the codes, so the notes can be named only once the rows exist. The
    // name has to fit the pattern in Notes and the one DeleteRawKept removes.
    Recordset noted =
        db.OpenRecordset(QStringLiteral("select code from tasks where info_plus <> ''"), RecordsetType::ForwardOnly);
    for (; !noted.AtEOF(); noted.MoveNext()) {
        QFile note(s.folder + QStringLiteral("ta%1.ip").arg(noted.Int(u"code")));
        if (!note.open(QIODevice::WriteOnly) || note.write("a note") < 0)
            throw Error(Error::PathAccess, QStringLiteral("Cannot write %1.").arg(note.fileName()));
    }
}

int Left(Set& s) {
    Recordset count =
        s.db->OpenRecordset(QStringLiteral("select count(*) as n from tasks"), RecordsetType::ForwardOnly);
    return count.Int(u"n");
}

// Judges the state after the last call: a move must leave n tasks and at least one note, a
// deletion neither. Since every tenth task has a note, a move passes only with n of 10 or more.
void Check(benchmark::State& state, Set& s, int n, bool move) {
    state.counters["entries"] = n;
    const bool notesKept = !Notes(s).isEmpty();
    if (Left(s) != (move ? n : 0) || notesKept != move)
        state.SkipWithError("the category's entries were not moved or deleted");
}

void DeleteStore(benchmark::State& state, Set* s, int n, bool move) {
    for (auto _ : state) {
        state.PauseTiming();
        Fill(*s, n);
        state.ResumeTiming();
        // The last argument picks the case: a category name moves the tasks there, no value
        // deletes them with their notes.
        const QStringList left =
            CategoryStore::Delete(*s->db, s->folder, CategoryKind::Task, Deleted,
                                  move ? std::optional<QString>(QStringLiteral("Tasks")) : std::nullopt);
        benchmark::DoNotOptimize(left);
    }
    Check(state, *s, n, move);
}

// The same work straight on the C API: the codes looked up, the entries moved, or the codes of
// those with a note read and the rows deleted, the category deleted, committed, then the notes
// removed.
void DeleteRawKept(benchmark::State& state, Set* s, int n, bool move) {
    sqlite3* db = s->db->Handle();
    // Outside a transaction a savepoint begins one, and releasing it commits, so the timed release
    // includes the cost of the commit.
    Stmt begin = Prepare(db, "savepoint bench");
    Stmt commit = Prepare(db, "release bench");
    Stmt code = Prepare(db, "select code from task_cat where name = ?1");
    Stmt moveAll = Prepare(db, "update tasks set cat_code = ?1 where cat_code = ?2");
    Stmt codes = Prepare(db, "select code, info_plus from tasks where cat_code = ?1");
    Stmt deleteAll = Prepare(db, "delete from tasks where cat_code = ?1");
    Stmt deleteCategory = Prepare(db, "delete from task_cat where code = ?1");
    const auto codeOf = [&](const char* name) {
        sqlite3_reset(code.get());
        sqlite3_bind_text(code.get(), 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(code.get()) != SQLITE_ROW) Fail(db, sqlite3_sql(code.get()));
        return sqlite3_column_int(code.get(), 0);
    };
    const auto run = [&](sqlite3_stmt* stmt) {
        sqlite3_reset(stmt);
        Step(db, stmt);
    };
    for (auto _ : state) {
        state.PauseTiming();
        Fill(*s, n);
        state.ResumeTiming();
        run(begin.get());
        const int old = codeOf("Old");
        std::vector<int> deleted;
        if (move) {
            const int destination = codeOf("Tasks");
            sqlite3_reset(moveAll.get());
            sqlite3_bind_int(moveAll.get(), 1, destination);
            sqlite3_bind_int(moveAll.get(), 2, old);
            Step(db, moveAll.get());
        } else {
            // The codes are collected before the rows go, as they are needed afterwards to name
            // the note files.
            sqlite3_reset(codes.get());
            sqlite3_bind_int(codes.get(), 1, old);
            while (sqlite3_step(codes.get()) == SQLITE_ROW)
                if (sqlite3_column_bytes(codes.get(), 1) > 0) deleted.push_back(sqlite3_column_int(codes.get(), 0));
            sqlite3_reset(deleteAll.get());
            sqlite3_bind_int(deleteAll.get(), 1, old);
            Step(db, deleteAll.get());
        }
        sqlite3_reset(deleteCategory.get());
        sqlite3_bind_int(deleteCategory.get(), 1, old);
        Step(db, deleteCategory.get());
        run(commit.get());
        // Files are removed after the commit, so a statement that fails throws before any note is
        // touched. After a move the list is empty.
        for (const int entry : deleted) {
            const QString file = s->folder + QStringLiteral("ta%1.ip").arg(entry);
            // A file that was already gone is accepted; only one still there after the attempt is
            // a failure.
            if (!QFile::remove(file) && QFile::exists(file)) Fail(db, "removing a note file");
        }
    }
    // codeOf stops on the row it found and leaves that read open; the reset ends it before Check
    // uses the same connection.
    sqlite3_reset(code.get());
    sqlite3_reset(codes.get());
    Check(state, *s, n, move);
}

}  // namespace

void Register(Set* s, const std::vector<int>& sizes) {
    for (const int n : sizes) {
        for (const bool move : {true, false}) {
            benchmark::RegisterBenchmark(Name("BM_DeleteCategory_Store", n, move).c_str(),
                                         [s, n, move](benchmark::State& state) { DeleteStore(state, s, n, move); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Iterations);
            benchmark::RegisterBenchmark(Name("BM_DeleteCategory_RawSqliteKept", n, move).c_str(),
                                         [s, n, move](benchmark::State& state) { DeleteRawKept(state, s, n, move); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(Iterations);
        }
    }
}

void PrintTargets(const std::function<double(const std::string&)>& us, const std::vector<int>& sizes) {
    for (const int n : sizes) {
        for (const bool move : {true, false}) {
            const char* what = move ? "moved" : "deleted with their notes";
            const double store = us(RunName("BM_DeleteCategory_Store", n, move));
            const double kept = us(RunName("BM_DeleteCategory_RawSqliteKept", n, move));
            // A benchmark that did not run yields a negative time and prints no line. With 900 for
            // the store and 500 for the kept statements the ratio is 1.80x, which is met.
            if (store > 0 && kept > 0)
                std::printf(
                    "  category deletion within 2x of the C API with statements kept (%d tasks %s): %.2fx  %s\n", n,
                    what, store / kept, store / kept <= 2.0 ? "met" : "MISSED");
            // Times are in microseconds: 150000 prints as 150.0 ms and lies under the limit of
            // 200000.
            if (store > 0)
                std::printf("  a category of %d tasks deleted, its tasks %s, under 200 ms: %.1f ms  %s\n", n, what,
                            store / 1000, store < 200000 ? "met" : "MISSED");
        }
    }
}

}  // namespace CategoriesBench
