/*
 * Builds a temporary data set of TaskCount tasks and times listing it as the whole view, as its
 * queries through the recordset layer and as the same queries through the SQLite C API. Open makes
 * the Set that the rest works on; Register and AddPairs only store callbacks holding a raw pointer
 * to it, so it has to stay open until those have run. Both query paths build on the same column
 * and order texts, so that they read the same rows, and a listing that does not come to TaskCount
 * rows is reported as an error. PrintTargets finds the results again by the names that Register
 * gave out.
 */
#include "TasksBench.h"

#include "BenchSupport.h"
#include "Generator.h"
#include "Paired.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace TasksBench {

namespace {

const QString OtherCategory = QStringLiteral("Home");
// The trailing space lets a where clause or Order follow directly. QueryRawKept reads these
// columns by position, 0 for code to 5 for info_plus, so a change of their order has to be made
// there too.
const char* const Columns = "select code, priority, date, completed, text, info_plus from tasks ";
const char* const Order = "order by priority, completed desc, date";

struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Takes the message from the connection, which keeps only that of its latest call, so call it
// right after the failure and before anything else uses db.
[[noreturn]] void Fail(sqlite3* db, const char* sql) {
    throw Error(Error::DatabaseFailure,
                QStringLiteral("'%1' failed: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(db))));
}

// The length of -1 makes SQLite read up to the terminating null. On failure it leaves raw null, so
// there is nothing to finalize before Fail throws.
Stmt Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql.c_str());
    return Stmt(raw);
}

// A text read as the view reads it: converted into a QString.
std::size_t TextSize(sqlite3_stmt* stmt, int column) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                           sqlite3_column_bytes(stmt, column));
    return std::size_t(text.size());
}

}  // namespace

// The prompts and the clock are declared before common, which is built on them, and so outlive it.
// The folder comes first and is therefore destroyed last, when the database in it has been let go.
struct Set {
    std::unique_ptr<QTemporaryDir> dir;
    Bench::QuietPrompts prompts;
    Bench::FixedClock clock;
    std::unique_ptr<ModCommon> common;
    std::unique_ptr<ForMain> main;
    // The view's queries through the C API, prepared once and reset per call; finalized
    // before the database closes.
    Stmt categoryCode;
    Stmt all;
    Stmt oneCategory;

    // Statements first, then the window, then the ModCommon it was built on. Every reset also
    // works on a null pointer, so a Set that Open abandons halfway is taken down the same way.
    ~Set() {
        categoryCode.reset();
        all.reset();
        oneCategory.reset();
        main.reset();
        common.reset();
    }
};

// Defined here because the header only declares Set: the delete needs the complete type to run the
// destructor.
void SetDeleter::operator()(Set* set) const { delete set; }

OwnedSet Open(const QString& cacheRoot) {
    OwnedSet s(new Set);
    // Beside the other data sets, so it lands on the same disk.
    QDir().mkpath(cacheRoot);
    // QTemporaryDir replaces the XXXXXX with random characters and removes the folder when it is
    // destroyed.
    s->dir = std::make_unique<QTemporaryDir>(cacheRoot + QStringLiteral("/tasks-XXXXXX"));
    if (!s->dir->isValid())
        throw Error(Error::PathAccess, QStringLiteral("No temporary folder for the tasks data set."));
    // The closing slash is needed, as file names are appended to the folder without a separator.
    const QString folder = s->dir->path() + QStringLiteral("/data/");
    Generator::Options options;
    options.tasks = TaskCount;
    Generator::Generate(folder, options);
    {
        // The inner block ends this connection before the main window opens the same file below.
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        db->Execute(QStringLiteral("insert into task_cat (name) values (?)"), {OtherCategory});
    }

    s->common = std::make_unique<ModCommon>(s->prompts, s->clock);
    s->main = std::make_unique<ForMain>(*s->common);
    // Form_Load reports through the prompts, which here are collected instead of shown, so their
    // texts become the reason in the exception.
    if (!s->main->Form_Load(folder) || !s->common->Db)
        throw Error(
            Error::DatabaseFailure,
            QStringLiteral("The tasks data set did not open: %1").arg(s->prompts.shown.join(QStringLiteral("; "))));
    // Its ticks would otherwise run between the timed calls.
    s->main->TimMain->stop();
    s->main->ChooseItem(s->main->CmbMode, s->main->CmbMode->findText(Mode::Tasks));

    sqlite3* db = s->common->Db->Handle();
    // All three are compiled once here, so the timings of the kept statements hold only binding,
    // stepping and reading. The category's name and code are parameters, bound anew on each call.
    s->categoryCode = Prepare(db, "select code from task_cat where name = ?1");
    s->all = Prepare(db, std::string(Columns) + Order);
    s->oneCategory = Prepare(db, std::string(Columns) + "where cat_code = ?1 " + Order);
    return s;
}

namespace {

QString Category(bool all) { return all ? AllCategories() : BuiltInCategory(u"task_cat"); }

// What ShowTasks reads, through the recordset layer: the category's code, then every field
// of every task.
int QueryRecordset(Database& db, bool all) {
    // Stays empty for all categories, so that Order follows Columns directly. For one category
    // whose code is 1 it becomes "where cat_code = 1 ", again with the space that Order needs in
    // front.
    QString where;
    if (!all) {
        Recordset category = db.OpenRecordset(QStringLiteral("select code from task_cat where name = ?"),
                                              RecordsetType::ForwardOnly, {Category(false)});
        where = QStringLiteral("where cat_code = ") + QString::number(category.Int(u"code")) + QLatin1Char(' ');
        category.Close();
    }
    Recordset tasks =
        db.OpenRecordset(QLatin1String(Columns) + where + QLatin1String(Order), RecordsetType::ForwardOnly);
    // Every field goes into the sum and the sum into DoNotOptimize, so the compiler cannot drop a
    // read whose value nobody uses.
    std::size_t sink = 0;
    int rows = 0;
    for (; !tasks.AtEOF(); tasks.MoveNext(), ++rows) {
        const int code = tasks.Int(u"code");
        const int priority = tasks.Int(u"priority");
        const QDate date = tasks.Date(u"date");
        const bool completed = tasks.Bool(u"completed");
        const QString text = tasks.Text(u"text");
        const QString infoPlus = tasks.Text(u"info_plus");
        sink += std::size_t(code + priority + date.day() + completed) + std::size_t(text.size() + infoPlus.size());
    }
    tasks.Close();
    benchmark::DoNotOptimize(sink);
    return rows;
}

// The same through the C API with the statements kept.
int QueryRawKept(Set& s, bool all) {
    sqlite3* db = s.common->Db->Handle();
    sqlite3_stmt* tasks = s.all.get();
    if (!all) {
        sqlite3_stmt* category = s.categoryCode.get();
        // The previous call left this statement standing on its row, and SQLite refuses to bind to
        // a statement that has been stepped and not reset.
        sqlite3_reset(category);
        const QByteArray name = Category(false).toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the bytes, since name is gone at the end of this block.
        sqlite3_bind_text(category, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        // Exactly one row is expected; a category that is not in the table ends here as a failure
        // too.
        if (sqlite3_step(category) != SQLITE_ROW) Fail(db, sqlite3_sql(category));
        tasks = s.oneCategory.get();
        sqlite3_reset(tasks);
        // The code is read while the category statement still stands on its row; a reset before
        // this would take the value away.
        sqlite3_bind_int(tasks, 1, sqlite3_column_int(category, 0));
    } else {
        sqlite3_reset(tasks);
    }
    std::size_t sink = 0;
    int rows = 0;
    int rc;
    // rc outlives the loop, because a failed step ends it just as the last row does. Only
    // SQLITE_DONE means that the listing was complete.
    while ((rc = sqlite3_step(tasks)) == SQLITE_ROW) {
        sink += std::size_t(sqlite3_column_int(tasks, 0)) + std::size_t(sqlite3_column_int(tasks, 1)) +
                TextSize(tasks, 2) + std::size_t(sqlite3_column_int(tasks, 3)) + TextSize(tasks, 4) +
                TextSize(tasks, 5);
        ++rows;
    }
    if (rc != SQLITE_DONE) Fail(db, sqlite3_sql(tasks));
    benchmark::DoNotOptimize(sink);
    return rows;
}

// Publishes the count and turns a short or overlong listing into an error, so that its time is
// never taken for that of the full list.
void Rows(benchmark::State& state, int rows) {
    state.counters["rows"] = rows;
    if (rows != TaskCount) state.SkipWithError("not every task was listed");
}

void ShowTasks(benchmark::State& state, Set* s, bool all) {
    QComboBox* list = s->main->CmbTasks;
    // Chosen before the loop, so whatever the change of the list sets off is not timed.
    list->setCurrentIndex(list->findText(Category(all)));
    for (auto _ : state) Views::ShowTasks(*s->common);
    QApplication::processEvents();  // the painting, which is not part of the timing
    int rows = 0;
    const FlexGrid& grid = *s->main->FGrPaper;
    // A row counts when its column 2 is filled. Only the sheet left by the last call is checked.
    for (int row = 0; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 2).isEmpty()) ++rows;
    Rows(state, rows);
    if (!s->prompts.shown.isEmpty()) {
        const std::string text = s->prompts.shown.join(QStringLiteral("; ")).toStdString();
        // Emptied so that the next benchmark on this set does not report the same prompts again.
        s->prompts.shown.clear();
        state.SkipWithError(text.c_str());
    }
}

// Register and PrintTargets both build names here; a name that differs in one character would look
// like a benchmark that did not run.
std::string Name(const char* bench, bool all) { return std::string(bench) + (all ? "/category:all" : "/category:one"); }

}  // namespace

// The callbacks run much later, so they copy s and all instead of referring to the loop variable.
// In the query benchmarks rows keeps the count of the last iteration, which Rows then checks.
void Register(Set* s) {
    for (const bool all : {true, false}) {
        benchmark::RegisterBenchmark(Name("BM_ShowTasks", all).c_str(), [s, all](benchmark::State& state) {
            ShowTasks(state, s, all);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("BM_TasksQuery_Recordset", all).c_str(), [s, all](benchmark::State& state) {
            int rows = 0;
            for (auto _ : state) rows = QueryRecordset(*s->common->Db, all);
            Rows(state, rows);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("BM_TasksQuery_RawSqliteKept", all).c_str(), [s,
                                                                                        all](benchmark::State& state) {
            int rows = 0;
            for (auto _ : state) rows = QueryRawKept(*s, all);
            Rows(state, rows);
        })->Unit(benchmark::kMillisecond);
    }
}

// The sheet's cells after ShowTasks, row by row.
std::vector<QString> SheetCells(Set& s, bool all) {
    // The list's choice stays as set here after the return, and AddPairs relies on that. Cell
    // (row, col) lands at row * Cols() + col.
    QComboBox* list = s.main->CmbTasks;
    list->setCurrentIndex(list->findText(Category(all)));
    Views::ShowTasks(*s.common);
    const FlexGrid& grid = *s.main->FGrPaper;
    std::vector<QString> cells;
    for (int row = 0; row < grid.Rows(); ++row)
        for (int col = 0; col < grid.Cols(); ++col) cells.push_back(grid.TextMatrix(row, col));
    return cells;
}

// The plain way to list them: the C API's query, then the cells written into a plain model.
void FillPlainModel(QStandardItemModel& model, const std::vector<QString>& cells, int cols) {
    // The cells must fill whole rows: with 3 columns, 6 cells make 2 rows and cell 5 is row 1,
    // column 2.
    const int rows = int(cells.size()) / cols;
    // Going down to no rows deletes the items of the previous call, so each call pays for a
    // complete fill. The model owns the items it is given.
    model.setRowCount(0);
    model.setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            model.setItem(row, col, new QStandardItem(cells[std::size_t(row * cols + col)]));
}

void AddPairs(Set* s) {
    for (const bool all : {true, false}) {
        const std::string what = all ? "[All categories]" : "one category";
        Paired::Add(
            Paired::Said("tasks query, recordset / C API kept", TaskCount, what), 1.5,
            [s, all] { QueryRecordset(*s->common->Db, all); }, [s, all] { QueryRawKept(*s, all); });
        // FillPlainModel cuts the cells into rows by this number, so it must still be the sheet's
        // column count when the guard collects them.
        const int cols = s->main->FGrPaper->Cols();
        // Shared between the guard, which fills the cells when the comparison starts, and the
        // baseline, which reads them. The guard returns an empty pointer as there is nothing to
        // undo afterwards.
        auto cells = std::make_shared<std::vector<QString>>();
        auto model = std::make_shared<QStandardItemModel>(0, cols);
        Paired::Add(
            Paired::Said("whole ShowTasks / C API kept and a plain QStandardItemModel filled", TaskCount, what), 1.3,
            [s] { Views::ShowTasks(*s->common); },
            [s, all, cells, model, cols] {
                QueryRawKept(*s, all);
                FillPlainModel(*model, *cells, cols);
            },
            [s, all, cells] {
                *cells = SheetCells(*s, all);  // the list chosen stays for the program's side
                return std::shared_ptr<void>();
            });
    }
}

void RunFirstListings(Set* s, int pairs) {
    // A copy: the set is open here, and a data set opens in one program at a time.
    const QString folder = s->dir->path() + QStringLiteral("/fresh/");
    Bench::CopyDataSet(s->common->DataDir, folder);
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/quorvin_tasks_first");
    const auto run = [&](const char* what) {
        QProcess process;
        process.start(tool, {QLatin1String(what), folder});
        // False after 60 seconds and also when the tool could not be started, so a missing program
        // ends here as well.
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            throw Error(Error::DatabaseFailure,
                        QStringLiteral("%1 %2 failed: %3")
                            .arg(tool, QLatin1String(what), QString::fromLocal8Bit(process.readAllStandardError())));
        // The tool prints the time in microseconds and the number of rows, for example "250000
        // 32767". Trimming takes off the line end, so that the split gives exactly two parts.
        const QList<QByteArray> said = process.readAllStandardOutput().trimmed().split(' ');
        if (said.size() != 2 || said[1].toInt() != TaskCount)
            throw Error(Error::DatabaseFailure,
                        QStringLiteral("%1 %2 did not list every task").arg(tool, QLatin1String(what)));
        return said[0].toDouble();
    };
    std::vector<double> programs, plains, ratios;
    for (int i = 0; i < pairs; ++i) {
        double program, plain;
        // The sides take turns at going first, so neither profits each time from what the other
        // left in the file cache. With 11 pairs the program starts 6 of them.
        if (i % 2 == 0) {
            program = run("program");
            plain = run("plain");
        } else {
            plain = run("plain");
            program = run("program");
        }
        programs.push_back(program);
        plains.push_back(plain);
        ratios.push_back(program / plain);
    }
    // Sorts a copy. For 11 values it takes index 5, the middle one; for an even number the upper
    // of the two in the middle. There must be at least one pair.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The median of the pairs' own ratios, so it need not equal the quotient of the two median
    // times printed beside it.
    const double ratio = median(ratios);
    std::printf(
        "  Tasks' first listing in a fresh process (%d tasks, %d pairs of processes): the program %.1f ms / the "
        "C API and a plain QStandardItemModel %.1f ms, %.2fx (target 1.3x)  %s\n",
        TaskCount, pairs, median(programs) / 1000, median(plains) / 1000, ratio, ratio <= 1.3 ? "met" : "MISSED");
    std::fflush(stdout);
}

void PrintTargets(const std::function<double(const std::string&)>& us) {
    for (const bool all : {true, false}) {
        const char* what = all ? "[All categories]" : "one category";
        const double layer = us(Name("BM_TasksQuery_Recordset", all));
        const double kept = us(Name("BM_TasksQuery_RawSqliteKept", all));
        // A benchmark that was filtered out gives a negative time, and its line is left out.
        if (layer > 0 && kept > 0)
            std::printf(
                "  tasks query, recordset within 3x of the C API with statements kept (%d tasks, %s): %.2fx  %s\n",
                TaskCount, what, layer / kept, layer / kept <= 3.0 ? "met" : "MISSED");
        // In microseconds: 42000 is printed as 42.0 ms and meets the limit of 50000.
        const double show = us(Name("BM_ShowTasks", all));
        if (show > 0)
            std::printf("  whole ShowTasks with the grid fill under 50 ms (%d tasks, %s): %.1f ms  %s\n", TaskCount,
                        what, show / 1000, show < 50000 ? "met" : "MISSED");
    }
}

}  // namespace TasksBench
