// quorvin_bench: the day view, the anniversaries view, the month calendar, the grid and the alarm
// scan, timed on data sets of growing size.
//
//   quorvin_bench [--sizes=1000,100000,1000000] [--contacts=10000,100000] [--datasets=DIR]
//                 [--pragma=NAME=VALUE] [--paired=TEXT|none] [Google Benchmark flags]
//
// The data sets are made on the first run and kept in DIR (default: "datasets" beside the
// program). Each holds n appointments, n/10 day-notes and anniversaries, n/100 tasks and contacts,
// plus the fixed days of Bench::FixedDays, which carry the same entries at every size. The
// contacts view has data sets of its own, of --contacts contacts each (ContactsBench).
// plus the fixed days of Bench::FixedDays, which carry the same entries at every size.
// The anniversaries view has data sets of its own, with a hundredth as many anniversaries as
// appointments (10,000 in the largest) and Bench::AnniversaryWindowDays as their fixed days.
// After the benchmarks, the targets against the C API run again as paired comparisons
// (Paired.h): all of them, those whose description holds TEXT, or none.
// --pragma runs "PRAGMA NAME=VALUE" on every data set after opening: a what-if for settings the
// program does not make, such as mmap_size.
#include "AlarmsBench.h"
#include "BenchFlags.h"
#include "BenchSupport.h"
#include "CategoriesBench.h"
#include "ContactsBench.h"
#include "Paired.h"
#include "TasksBench.h"

#include "Generator.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/deletion/Deletion.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "forms/FormSet.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/FlexGrid.h"
#include "platform/Progress.h"
#include "storage/Database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The data sets take the seed itself, the busy days Seed + 1 and the anniversary windows Seed + 2,
// so the draws are independent of one another and yet repeat from run to run. Another seed makes
// the times incomparable with earlier ones.
constexpr std::uint64_t Seed = 1;
// Unless the command line says otherwise: each benchmark runs three times for at least 0.2 s,
// and the median counts.
constexpr double DefaultMinTime = 0.2;
constexpr int DefaultRepetitions = 3;
constexpr double DefaultWarmUp = 0.1;  // so the first benchmark does not pay for cold caches
// How many days, and how many anniversary windows, are asked for as samples. The loops below
// divide by the actual size of the list, not by this number.
constexpr int SampledDays = 64;

// One data set, opened by a main window as the program opens it.
struct Sized {
    std::int64_t n = 0;
    QString folder;
    // The prompts and the clock stand before common because it is built on them, and main after
    // common for the same reason. Members are destroyed from the last to the first, so this order
    // is also the order of a correct close.
    Bench::QuietPrompts prompts;
    Bench::FixedClock clock;
    std::unique_ptr<ModCommon> common;
    std::unique_ptr<ForMain> main;
    std::vector<QDate> fixedDays;
    std::vector<QDate> busyDays;
    std::vector<QDate> fixedMonth{QDate(2030, 3, 15)};   // the month of the fixed days
    std::unique_ptr<Bench::DiaryStatements> statements;  // finalized before the database closes
};

// Returns the set on the heap because the benchmarks keep pointers to it and to its lists of days;
// these stay valid while the owning vector grows. Any failure throws, and what was built so far is
// closed by the unique_ptr.
std::unique_ptr<Sized> Open(std::int64_t n, const QString& folder) {
    auto s = std::make_unique<Sized>();
    s->n = n;
    s->folder = folder;
    s->common = std::make_unique<ModCommon>(s->prompts, s->clock);
    s->main = std::make_unique<ForMain>(*s->common);
    if (!s->main->Form_Load(folder) || !s->common->Db)
        throw Error(Error::DatabaseFailure, QStringLiteral("The data set in %1 did not open: %2")
                                                .arg(folder, s->prompts.shown.join(QStringLiteral("; "))));
    s->main->TimMain->stop();  // no alarm scan between the timings
    s->fixedDays = Bench::FixedDays();
    s->busyDays = Bench::SampleBusyDays(s->common->Db->Handle(), SampledDays, Seed + 1);
    // The benchmarks take their day by i % size, which would divide by zero on an empty list.
    if (s->busyDays.empty())
        throw Error(Error::DatabaseFailure, QStringLiteral("No day with entries in %1").arg(folder));
    s->statements = std::make_unique<Bench::DiaryStatements>(s->common->Db->Handle());
    return s;
}

// Rows of the sheet that hold an entry (column 2 carries its code).
int Entries(const FlexGrid& grid) {
    int entries = 0;
    for (int row = 0; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 2).isEmpty()) ++entries;
    return entries;
}

// A view tells of a failure by a prompt, which nobody sees here, so any prompt collected makes the
// benchmark an error. The list is emptied because the set is shared, and the next benchmark on it
// would otherwise fail for the same text.
void FailOnPrompts(benchmark::State& state, Sized& s) {
    if (s.prompts.shown.isEmpty()) return;
    const std::string text = s.prompts.shown.join(QStringLiteral("; ")).toStdString();
    s.prompts.shown.clear();
    state.SkipWithError(text.c_str());
}

// The rate is rows per second, and kInvert turns it into seconds per row. With 20 rows per call
// and 1,000 iterations in one second, 20,000 rows give 50 microseconds per row.
void PerRow(benchmark::State& state, double rowsPerCall) {
    state.counters["rows"] = rowsPerCall;
    state.counters["per_row"] = benchmark::Counter(rowsPerCall * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- the diary day view

void ShowDiary(benchmark::State& state, Sized* s, const std::vector<QDate>* days) {
    ModCommon& common = *s->common;
    double rows = 0;
    // One untimed pass over all days counts the rows, so the counting stays out of the loop below.
    // It also means that every day has been shown once before the timing starts.
    for (const QDate& day : *days) {
        common.Window.CurrentDate = day;
        Views::ShowDiary(common, day);
        rows += Entries(*s->main->FGrPaper);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // Walks round the list: with 64 days, iteration 64 is back at the first. A single day
        // would time nothing but the repetition of that day.
        const QDate& day = (*days)[i++ % days->size()];
        common.Window.CurrentDate = day;
        Views::ShowDiary(common, day);
    }
    QApplication::processEvents();  // the painting, which is not part of the timing
    // The average over the list and not over the iterations, so it does not depend on where the
    // timed walk stopped.
    PerRow(state, rows / double(days->size()));
    FailOnPrompts(state, *s);
}

// Times any query that takes a day and returns its number of rows; the anniversary queries go
// through it too. As in ShowDiary, a first untimed pass counts the rows and warms the caches.
template <typename Work>
void DiaryQueries(benchmark::State& state, const std::vector<QDate>* days, Work work) {
    double rows = 0;
    for (const QDate& day : *days) rows += work(day);
    std::size_t i = 0;
    // The returned count is the only use of the work's result, so it is handed to DoNotOptimize to
    // keep the call from being removed.
    for (auto _ : state) benchmark::DoNotOptimize(work((*days)[i++ % days->size()]));
    PerRow(state, rows / double(days->size()));
}

// ---- what a user feels: a first visit to a day, and a day switch with its painting

// Days the process has not shown: each benchmark of a first visit takes the next ones of a
// shared walk through the generated years, the layer the even places and the C API the odd,
// so neither finds the other's pages in SQLite's cache (the file cache is warm either way).
struct FreshDays {
    std::vector<QDate> days;
    // One position per side, kept for the whole process: a repetition goes on where the last one
    // stopped instead of seeing its days again.
    std::size_t next[2] = {0, 0};
    QDate Take(int side) {
        // Side 0 gets places 0, 2, 4 and so on, side 1 places 1, 3, 5. Past the end the walk
        // starts over with days already seen. Three repetitions of 200 visits use 600 days a side,
        // so the list must hold 1,200 for all of them to be fresh.
        const std::size_t at = 2 * next[side]++ + std::size_t(side);
        return days[at % days.size()];
    }
};

FreshDays MakeFreshDays() {
    FreshDays fresh;
    // Every third day backwards from the last generated one: the sampled days are few enough
    // not to matter, and neighbours share fewer pages.
    for (QDate day = Generator::LastDay; day >= Generator::FirstDay; day = day.addDays(-3)) fresh.days.push_back(day);
    return fresh;
}

// There is deliberately no counting pass before the loop, as DiaryQueries has one: it would visit
// the days first and leave nothing fresh to time.
void FirstVisit(benchmark::State& state, FreshDays* fresh, int side, const std::function<int(const QDate&)>& work) {
    for (auto _ : state) benchmark::DoNotOptimize(work(fresh->Take(side)));
}

// Paints the widget now, as the screen would show it: offscreen, repaint() on a window that
// is never exposed may paint nothing, so it is rendered into a pixmap instead.
void Paint(QWidget& widget) {
    // Kept between calls and replaced only when the size changes, so the painting is timed without
    // a new pixmap for each frame.
    static QPixmap pixmap;
    if (pixmap.size() != widget.size()) pixmap = QPixmap(widget.size());
    widget.render(&pixmap);
}

// ShowDiary and the synchronous repaint of the sheet, as a click on the next day costs.
void DaySwitchPainted(benchmark::State& state, Sized* s, const std::vector<QDate>* days) {
    ModCommon& common = *s->common;
    common.Window.CurrentMode = QStringLiteral("Diary");
    // The window has to be laid out at its real size before the sheet is rendered, since the size
    // of the viewport decides how much is painted.
    s->main->show();
    FlexGrid& grid = *s->main->FGrPaper;
    std::size_t i = 0;
    for (auto _ : state) {
        const QDate& day = (*days)[i++ % days->size()];
        common.Window.CurrentDate = day;
        Views::ShowDiary(common, day);
        // Only the viewport, the area of the cells, is painted. PlainTablePainted does the same,
        // so frames and scroll bars count on neither side.
        Paint(*grid.viewport());
    }
    FailOnPrompts(state, *s);
}

// The same cells written into a plain QTableView of the same size and painted the same way.
void PlainTablePainted(benchmark::State& state, Sized* s, const std::vector<QDate>* days) {
    ModCommon& common = *s->common;
    FlexGrid& grid = *s->main->FGrPaper;
    // Collected before the timing by showing each day in the real sheet, so the plain table gets
    // the very same texts without paying for the queries.
    std::vector<std::vector<QString>> sheets;  // each day's cells, row by row
    for (const QDate& day : *days) {
        common.Window.CurrentDate = day;
        Views::ShowDiary(common, day);
        std::vector<QString> cells;
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col) cells.push_back(grid.TextMatrix(row, col));
        sheets.push_back(std::move(cells));
    }
    // Each day's cells are cut into rows by this one number, which requires that ShowDiary leaves
    // the number of columns the same for every day.
    const int cols = grid.Cols();
    QStandardItemModel model;
    QTableView table;
    table.setModel(&model);
    table.resize(grid.size());
    table.setFont(grid.font());
    table.show();
    std::size_t k = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::vector<QString>& cells = sheets[i++ % sheets.size()];
        const int rows = int(cells.size()) / cols;
        // Days may differ in their number of rows, so the model is resized on each switch, as part
        // of the work that is timed.
        model.setRowCount(rows);
        model.setColumnCount(cols);
        // Only on the first iteration. The widths and heights can be set only once the model has
        // its rows and columns, which is why this stands inside the loop.
        if (k++ == 0) {
            // The sheet's own geometry, so both paint the same area of the same cells.
            for (int col = 0; col < cols; ++col) table.setColumnWidth(col, grid.columnWidth(col));
            for (int row = 0; row < rows; ++row) table.setRowHeight(row, grid.rowHeight(row));
        }
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                // A cell that was never set has no item. It is created once and owned by the
                // model, and later visits only change its text; rows dropped by a smaller day get
                // new items when they come back.
                QStandardItem* item = model.item(row, col);
                if (!item) model.setItem(row, col, item = new QStandardItem);
                item->setText(cells[std::size_t(row * cols + col)]);
            }
        Paint(*table.viewport());
    }
}

// ---- the anniversaries view

// One data set of the anniversaries view and the windows it is timed on: the window of 1 March
// 2030, which holds the same 28 anniversaries at every size, and windows from sampled days.
struct AnniversarySet {
    // Declared first and so destroyed last: the statement below belongs to the connection inside
    // it.
    std::unique_ptr<Sized> sized;
    std::vector<QDate> fixedWindow{QDate(2030, 3, 1)};
    std::vector<QDate> sampledWindows;
    std::unique_ptr<Bench::AnniversaryStatement> statement;  // finalized before the database closes
};

// The ordinary data set opening, with the windows and the one kept statement added. Open also
// samples busy days here, so a set without any entries is refused in the same way.
std::unique_ptr<AnniversarySet> OpenAnniversarySet(std::int64_t n, const QString& folder) {
    auto a = std::make_unique<AnniversarySet>();
    a->sized = Open(n, folder);
    a->sampledWindows = Bench::SampleWindows(SampledDays, 2030, Seed + 2);
    a->statement = std::make_unique<Bench::AnniversaryStatement>(a->sized->common->Db->Handle());
    return a;
}

void ShowAnniversaries(benchmark::State& state, Sized* s, const std::vector<QDate>* windows) {
    ModCommon& common = *s->common;
    FlexGrid& grid = *s->main->FGrPaper;
    // The mode is set by hand because the view is called directly and not through the window's own
    // mode list.
    common.Window.CurrentMode = QStringLiteral("Anniversaries");
    // The view keeps the rows the previous one left: start each benchmark from a Diary's 11.
    grid.SetRows(11);
    double rows = 0;
    // As for the day view, an untimed pass over the windows gives the average number of rows and
    // leaves the timed calls with warm caches.
    for (const QDate& day : *windows) {
        common.Window.CurrentDate = day;
        Views::ShowAnniversaries(common, day);
        rows += Entries(grid);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const QDate& day = (*windows)[i++ % windows->size()];
        common.Window.CurrentDate = day;
        Views::ShowAnniversaries(common, day);
    }
    QApplication::processEvents();
    PerRow(state, rows / double(windows->size()));
    FailOnPrompts(state, *s);
}

// ---- the month calendar

void FillMonth(benchmark::State& state, Sized* s, const std::vector<QDate>* days) {
    ModCommon& common = *s->common;
    common.Window.CurrentMode = QStringLiteral("Diary");
    // The calendar form comes from the FormSet of this data set's ModCommon, so it searches this
    // set's database.
    ForCalendar& calendar = FormSet::Of(common).Calendar();
    common.PickedDate = QStringLiteral("15/Mar/2030");
    calendar.show();  // as PickDate shows it, but without waiting
    FlexGrid& grid = *calendar.FGrCalendar;
    std::size_t i = 0;
    for (auto _ : state) {
        // Hiding and showing the grid are part of the timing: they bracket the fill, so that the
        // cells are not painted one by one.
        grid.SetVisible(false);
        calendar.FillMonth((*days)[i++ % days->size()]);
        grid.SetVisible(true);
    }
    // The last month drawn, as a check that the days with entries were found.
    int bold = 0;
    // Counts from row 1, so row 0 does not enter. This is the count of the last month alone, while
    // MonthSearch publishes an average under the same counter name.
    for (int row = 1; row < grid.Rows(); ++row)
        for (int col = 0; col < grid.Cols(); ++col)
            if (grid.Model().At(row, col).bold) ++bold;
    state.counters["bold_days"] = bold;
    calendar.hide();
    QApplication::processEvents();
    FailOnPrompts(state, *s);
}

// Works like DiaryQueries but has no time per row: work returns the number of days found in the
// month, and the counter is their average over the list.
template <typename Work>
void MonthSearch(benchmark::State& state, const std::vector<QDate>* days, Work work) {
    double found = 0;
    for (const QDate& day : *days) found += work(day);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(work((*days)[i++ % days->size()]));
    state.counters["bold_days"] = found / double(days->size());
}

// ---- range deletion, on a copy of each data set

// The year of the generated appointments that is deleted (some n / 30 rows, a hundredth of
// them with a note), and the month whose fixed days carry the same 192 appointments at every
// size. Each call deletes the same rows: they are put back, untimed, after it.
constexpr int DeletedYear = 2015;
// One year after the fixed days that every data set already has, so the deletion works on days
// planted for it alone.
const QDate FixedMonth(2031, 3, 1);

// Made on the first call of a range deletion benchmark, so other runs pay nothing for it.
struct Scratch {
    std::int64_t n = 0;
    QString original;
    QString folder;
    std::unique_ptr<Database> db;
    std::unique_ptr<Bench::RangeDeleteStatements> raw;  // finalized before the database closes

    // The open database doubles as the mark that the copy exists, so each benchmark can call this
    // and only the first one pays. The copy is made before anything is opened, as the planting and
    // the deletions must not touch the original.
    void Open() {
        if (db) return;
        Bench::CopyDataSet(original, folder);
        db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        std::vector<QDate> days;
        // Only the day number is kept: 15 March 2030 becomes 15 March 2031.
        for (const QDate& day : Bench::FixedDays()) days.emplace_back(FixedMonth.year(), FixedMonth.month(), day.day());
        Generator::PlantFixedDays(*db, folder, days);
        // Prepared after the planting, on the same connection that the program's side uses, so
        // both delete from one database.
        raw = std::make_unique<Bench::RangeDeleteStatements>(db->Handle(), folder);
    }
    // Works for a copy that was never opened as well: the resets then do nothing, and the folder
    // is looked for first. The database has to be closed before its files are removed.
    void Remove() {
        raw.reset();
        db.reset();
        if (QFileInfo::exists(folder)) QDir(folder).removeRecursively();
    }
};

void Exec(Database& db, const QString& sql) {
    char* message = nullptr;
    // SQLite allocates the message, so it is copied into a QString and freed before the throw.
    if (sqlite3_exec(db.Handle(), sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw Error(Error::DatabaseFailure, QStringLiteral("'%1' failed: %2").arg(sql, text));
    }
}

// Keeps the appointments of a range, with the codes of their notes, and puts them back.
class KeptRows {
public:
    // Must be made before the deletion, since it reads the rows from the table itself. They are
    // kept in a temporary table, which belongs to the connection and not to the data set's file.
    KeptRows(Scratch& s, const QDate& first, const QDate& last) : s_(s) {
        // The same connection serves every iteration, so the table of the previous one is still
        // there and would make the create fail.
        Exec(*s.db, QStringLiteral("drop table if exists temp.kept"));
        Exec(*s.db,
             QStringLiteral("create temp table kept as select * from appointments where date between '%1' and '%2'")
                 .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
        // Only rows with something in info_plus have a note file to restore. Their codes are
        // remembered here because the deletion takes the files along with the rows.
        Recordset noted = s.db->OpenRecordset(QStringLiteral("select code from temp.kept where info_plus <> ''"),
                                              RecordsetType::ForwardOnly);
        for (; !noted.AtEOF(); noted.MoveNext()) codes_.push_back(noted.Int(u"code"));
    }
    void PutBack() {
        // Both tables have the same columns in the same order, as kept was made by "select *" from
        // this one. The codes come back too, so the file names built from them below fit the rows
        // again.
        Exec(*s_.db, QStringLiteral("insert into appointments select * from temp.kept"));
        for (const int code : codes_) {
            // The note of appointment 42 is "ap42.ip". WriteOnly creates the file or empties an
            // existing one, so the result does not depend on what the deletion left.
            QFile note(s_.folder + QStringLiteral("ap%1.ip").arg(code));
            if (!note.open(QIODevice::WriteOnly) || note.write("Bring the papers.") < 0)
                throw Error(Error::PathAccess, QStringLiteral("'%1' cannot be written.").arg(note.fileName()));
        }
    }

private:
    // A reference, so the Scratch has to outlive this object; in DeleteRange it lives for one
    // iteration only.
    Scratch& s_;
    std::vector<int> codes_;
};

// The program's own deletion, with its progress shown as the program shows it, so that its cost is
// included. The KeptRows around the call undo it.
std::int64_t DeleteRangeAsProgram(Scratch& s, const QDate& first, const QDate& last) {
    Progress progress(nullptr, QStringLiteral("Deleting appointments..."), 0);
    const Deletion::RangeDeleted deleted =
        Deletion::DeleteRange(*s.db, s.folder, QStringLiteral("appointments"), first, last, &progress);
    // A note that could not be removed ends the benchmark: the deletion would have done less work
    // than the one it is compared with.
    if (!deleted.notesLeft.isEmpty()) throw Error(Error::PathAccess, deleted.notesLeft.front());
    return deleted.rows;
}

template <typename Work>
void DeleteRange(benchmark::State& state, Scratch* s, QDate first, QDate last, Work work) {
    double rows = 0;
    try {
        // The copying happens before the loop and is not timed, but inside the try, so a failure
        // marks this benchmark as an error and lets the run go on.
        s->Open();
        for (auto _ : state) {
            // Only the deletion itself is timed: the clock stands still while the rows are saved
            // before it and put back after it. It has to run again at the end of the iteration, as
            // the library expects it running there.
            state.PauseTiming();
            KeptRows kept(*s, first, last);
            state.ResumeTiming();
            rows += double(work(first, last));
            state.PauseTiming();
            kept.PutBack();
            state.ResumeTiming();
        }
    } catch (const Error& e) {
        state.SkipWithError(e.what());
        return;
    }
    // Here the sum is over the iterations, not over a list of days, so it is divided by their
    // number. Each call should delete the same rows, which makes this the count of one call.
    PerRow(state, rows / double(state.iterations()));
}

// ---- the grid

// Distinct texts, as a sheet gets them: each write releases the cell's old text.
std::vector<QString> CellTexts() {
    // 97 shares no factor with the 3 columns, so a cell does not meet its old text again on the
    // next round. In a grid of 1,000 rows the first cell gets text 0, then text 3000 % 97 = 90.
    std::vector<QString> texts;
    for (int i = 0; i < 97; ++i) texts.push_back(QStringLiteral("Meeting with Ada Okafor %1").arg(i));
    return texts;
}

void GridCellWrite(benchmark::State& state, bool inBracket) {
    FlexGrid grid(1000, 3);
    grid.show();
    const std::vector<QString> texts = CellTexts();
    // One bracket around the whole loop: the time is that of a write alone, without a share of the
    // hiding and showing that GridSheetFill includes.
    if (inBracket) grid.SetVisible(false);
    int row = 0, col = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        // One write per iteration, from left to right and then down, starting over after the last
        // row. The texts have a counter of their own.
        grid.SetTextMatrix(row, col, texts[k]);
        if (++k == texts.size()) k = 0;
        if (++col == 3) {
            col = 0;
            if (++row == grid.Rows()) row = 0;
        }
    }
    if (inBracket) grid.SetVisible(true);
    QApplication::processEvents();
    // An iteration is one cell, so the inverted rate is the seconds per cell; PrintSummary relies
    // on that unit.
    state.counters["per_cell"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole small sheet: hide, write every cell, show.
void GridSheetFill(benchmark::State& state) {
    // The number of rows comes from the Arg of the registration.
    const int rows = int(state.range(0));
    FlexGrid grid(rows, 3);
    grid.show();
    const std::vector<QString> texts = CellTexts();
    // Goes on from fill to fill. With 17 rows a fill writes 51 cells, so the next one starts at
    // text 51 and every cell changes.
    std::size_t k = 0;
    for (auto _ : state) {
        grid.SetVisible(false);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < 3; ++col) {
                grid.SetTextMatrix(row, col, texts[k]);
                if (++k == texts.size()) k = 0;
            }
        grid.SetVisible(true);
    }
    QApplication::processEvents();
    // An iteration writes rows * 3 cells, which brings the figure to the same unit as in
    // GridCellWrite.
    state.counters["per_cell"] = benchmark::Counter(double(state.iterations()) * rows * 3,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- the date patterns: the day view formats each appointment's time, the calendar each day

void FormatTime(benchmark::State& state) {
    // The minute of the day, in steps of five: 725 is 12:05, and after 1435 it returns to 0. That
    // makes 288 different times, before and after noon.
    int minute = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateFormats::Format(QTime(minute / 60, minute % 60), u"hh:mm am/pm"));
        minute = (minute + 5) % (24 * 60);
    }
}

// ---- naming and the summary

std::string Name(const char* bench, std::int64_t n, const char* what) {
    // For example "BM_ShowDiary/n:1000/day:fixed". Registration and summary both build their names
    // here, since the summary finds a result only by the exact name.
    return std::string(bench) + "/n:" + std::to_string(n) + "/" + what;
}

// The console output as usual, and the times kept for the summary.
class Reporter final : public benchmark::ConsoleReporter {
public:
    explicit Reporter(OutputOptions options) : ConsoleReporter(options) {}
    // With repetitions only the medians are shown and kept: the machine is shared and noisy.
    void ReportRuns(const std::vector<Run>& runs) override {
        // What is to be printed of this group; results keeps the same runs for the summary, apart
        // from the failed ones.
        std::vector<Run> shown;
        for (const Run& run : runs) {
            // A failed run is printed but not stored, so the summary treats it like a benchmark
            // that did not run.
            if (run.error_occurred) {
                shown.push_back(run);
                continue;
            }
            // Without repetitions the library reports one plain run and no median, so that run is
            // taken itself. With repetitions only the aggregate called "median" passes.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median) continue;
            shown.push_back(run);
            // The run's name carries no "_median" suffix, so a result is found under the same name
            // with and without repetitions.
            Result& result = results[run.run_name.str()];
            // The adjusted time is per iteration and in the benchmark's own unit. 250 in
            // microseconds divided by 1e6 gives 0.00025 seconds, so the unit chosen at
            // registration does not matter to the summary.
            result.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [key, counter] : run.counters) result.counters[key] = counter.value;
        }
        // The single repetitions may arrive as a group of which nothing is left; there is nothing
        // to print for them.
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    struct Result {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Result> results;

    // Null for a benchmark that was filtered out or failed. The pointer stays good while more
    // results arrive, because a map does not move its elements.
    const Result* Find(const std::string& name) const {
        const auto it = results.find(name);
        return it == results.end() ? nullptr : &it->second;
    }
};

// A time or counter for the summary, or "-" where that benchmark did not run.
std::string Cell(double value, const char* format = "%.1f") {
    // The summary marks a missing value by a negative number, which no time or count can be. So
    // 12.34 becomes "12.3" and -1 becomes "-".
    if (value < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The anniversaries view: a table of its times, and its lines of the targets.
void PrintAnniversaryTable(const Reporter& reporter, const std::vector<std::int64_t>& sizes) {
    // Microseconds, or -1 for a missing result, the value that Cell prints as a dash.
    const auto us = [&](const std::string& name) {
        const Reporter::Result* r = reporter.Find(name);
        return r ? r->seconds * 1e6 : -1.0;
    };
    std::printf(
        "\nAnniversaries (data sets with a hundredth as many anniversaries as appointments): real time per\n"
        "call in microseconds; queries = the 14 of a window, kept = C API with the statement prepared once\n");
    std::printf("%-12s %-14s %8s %18s %6s %10s %10s %7s\n", "appointments", "anniversaries", "window",
                "ShowAnniversaries", "rows", "recordset", "kept", "ratio");
    for (const std::int64_t n : sizes) {
        for (const char* window : {"window:fixed", "window:sampled"}) {
            const Reporter::Result* show = reporter.Find(Name("BM_ShowAnniversaries", n, window));
            const double queries = us(Name("BM_AnniversaryQueries_Recordset", n, window));
            const double kept = us(Name("BM_AnniversaryQueries_RawSqliteKept", n, window));
            // window + 7 skips "window:", leaving "fixed" or "sampled". The second column is
            // worked out and not counted: 1,000,000 appointments stand for 10,000 anniversaries.
            std::printf("%-12lld %-14lld %8s %18s %6s %10s %10s %7s\n", static_cast<long long>(n),
                        static_cast<long long>(n / 100), window + 7, Cell(show ? show->seconds * 1e6 : -1).c_str(),
                        Cell(show ? show->counters.at("rows") : -1).c_str(), Cell(queries).c_str(), Cell(kept).c_str(),
                        Cell(queries > 0 && kept > 0 ? queries / kept : -1, "%.2f").c_str());
        }
    }
}

void PrintAnniversaryTargets(const Reporter& reporter, const std::vector<std::int64_t>& sizes) {
    const auto us = [&](const std::string& name) {
        const Reporter::Result* r = reporter.Find(name);
        return r ? r->seconds * 1e6 : -1.0;
    };
    // Gives -1 unless both times are there and above zero, so a missing side neither divides by
    // zero nor prints a line.
    const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1.0; };
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    // Growth needs two data sets. The first size is taken for the smallest and the last for the
    // largest, so the list has to be in ascending order.
    if (sizes.size() >= 2) {
        const long long smallest = sizes.front();
        const long long largest = sizes.back();
        // The fixed window lists the same entries at every size, so only the size of the tables
        // can make a difference. 300 against 250 microseconds is 1.20x and passes the limit of
        // 1.5.
        const double growth = ratio(us(Name("BM_ShowAnniversaries", largest, "window:fixed")),
                                    us(Name("BM_ShowAnniversaries", smallest, "window:fixed")));
        if (growth > 0)
            std::printf("  ShowAnniversaries flat as n grows (window:fixed, n %lld vs %lld): %.2fx  %s\n", largest,
                        smallest, growth, verdict(growth <= 1.5));
    }
    for (const std::int64_t n : sizes) {
        for (const char* window : {"window:fixed", "window:sampled"}) {
            const double layer = ratio(us(Name("BM_AnniversaryQueries_Recordset", n, window)),
                                       us(Name("BM_AnniversaryQueries_RawSqliteKept", n, window)));
            if (layer > 0)
                std::printf(
                    "  anniversary queries, recordset within 3x of the C API with statements kept (n %lld, "
                    "%s): %.2fx  %s\n",
                    static_cast<long long>(n), window, layer, verdict(layer <= 3.0));
        }
    }
}

// Prints first the table and then one line for each target whose benchmarks ran. Everything is
// looked up by name in the reporter, so a filtered run gives dashes in the table and fewer lines
// below it.
void PrintSummary(const Reporter& reporter, const std::vector<std::int64_t>& sizes) {
    const auto us = [&](const std::string& name) {
        const Reporter::Result* r = reporter.Find(name);
        return r ? r->seconds * 1e6 : -1.0;
    };
    const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1.0; };
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };

    std::printf(
        "\nSummary: real time per call in microseconds; ratio = recordset / C API prepared per call,\n"
        "kept = C API with statements prepared once\n");
    std::printf("%-12s %-8s %10s %6s %10s %10s %7s %10s %7s %10s %10s %10s\n", "appointments", "days", "ShowDiary",
                "rows", "recordset", "C API", "ratio", "kept", "ratio", "FillMonth", "month-rs", "month-C");
    for (const std::int64_t n : sizes) {
        for (const char* days : {"day:fixed", "day:sampled"}) {
            // Compares the contents of the two texts, as equal literals need not share an address.
            // The day label then decides which month label belongs in the same row.
            const bool fixed = std::strcmp(days, "day:fixed") == 0;
            const char* month = fixed ? "month:fixed" : "month:sampled";
            const Reporter::Result* show = reporter.Find(Name("BM_ShowDiary", n, days));
            const double queries = us(Name("BM_DiaryQueries_Recordset", n, days));
            const double raw = us(Name("BM_DiaryQueries_RawSqlite", n, days));
            const double kept = us(Name("BM_DiaryQueries_RawSqliteKept", n, days));
            // days + 4 skips "day:". The first ratio is against statements prepared on every call,
            // the second against the kept ones.
            std::printf("%-12lld %-8s %10s %6s %10s %10s %7s %10s %7s %10s %10s %10s\n", static_cast<long long>(n),
                        days + 4, Cell(show ? show->seconds * 1e6 : -1).c_str(),
                        Cell(show ? show->counters.at("rows") : -1).c_str(), Cell(queries).c_str(), Cell(raw).c_str(),
                        Cell(ratio(queries, raw), "%.2f").c_str(), Cell(kept).c_str(),
                        Cell(ratio(queries, kept), "%.2f").c_str(), Cell(us(Name("BM_FillMonth", n, month))).c_str(),
                        Cell(us(Name("BM_MonthSearch_Recordset", n, month))).c_str(),
                        Cell(us(Name("BM_MonthSearch_RawSqlite", n, month))).c_str());
        }
    }

    PrintAnniversaryTable(reporter, sizes);

    std::printf("\nTargets\n");
    if (sizes.size() >= 2) {
        const long long smallest = sizes.front();
        const long long largest = sizes.back();
        for (const auto& [bench, what] :
             {std::pair{"BM_ShowDiary", "day:fixed"}, std::pair{"BM_FillMonth", "month:fixed"}}) {
            // The fixed days and the fixed month hold the same entries in every data set, so a
            // ratio well above 1 comes from the size alone.
            const double growth = ratio(us(Name(bench, largest, what)), us(Name(bench, smallest, what)));
            if (growth > 0)
                std::printf("  %s flat as n grows (%s, n %lld vs %lld): %.2fx  %s\n", bench + 3, what, largest,
                            smallest, growth, verdict(growth <= 1.5));
        }
    }
    if (!sizes.empty()) {
        const long long largest = sizes.back();
        for (const char* days : {"day:fixed", "day:sampled"}) {
            // Judged on the largest data set only. The limit of 1000 is in microseconds, the unit
            // that us returns.
            const double show = us(Name("BM_ShowDiary", largest, days));
            if (show > 0)
                std::printf("  whole ShowDiary under 1 ms (n %lld, %s): %.0f us  %s\n", largest, days, show,
                            verdict(show < 1000));
        }
    }
    // ---- the recordset layer against the C API with statements kept
    for (const std::int64_t n : sizes) {
        for (const char* days : {"day:fixed", "day:sampled"}) {
            // Against the kept statements, the stricter of the two baselines in the table, since
            // preparing on each call would hide part of the layer's cost.
            const double layer = ratio(us(Name("BM_DiaryQueries_Recordset", n, days)),
                                       us(Name("BM_DiaryQueries_RawSqliteKept", n, days)));
            if (layer > 0)
                std::printf(
                    "  diary queries, recordset within 1.5x of the C API with statements kept (n %lld, %s): "
                    "%.2fx  %s\n",
                    static_cast<long long>(n), days, layer, verdict(layer <= 1.5));
        }
        for (const char* month : {"month:fixed", "month:sampled"}) {
            const double search =
                ratio(us(Name("BM_MonthSearch_Recordset", n, month)), us(Name("BM_MonthSearch_RawSqlite", n, month)));
            if (search > 0)
                std::printf(
                    "  month search, snapshot and 31 FindFirst within 2x of plain C++ (n %lld, %s): %.2fx  %s\n",
                    static_cast<long long>(n), month, search, verdict(search <= 2.0));
        }
    }
    for (const std::int64_t n : sizes) {
        // The library appends "/iterations:200" to the name of a benchmark with a fixed count, so
        // this text must change together with the Iterations call in main. Only the last size has
        // these benchmarks; for the others the ratio is -1 and no line appears.
        const double first = ratio(us(Name("BM_FirstVisit_Recordset", n, "day:fresh/iterations:200")),
                                   us(Name("BM_FirstVisit_RawSqliteKept", n, "day:fresh/iterations:200")));
        if (first > 0)
            std::printf("  first visit to fresh days, recordset within 2x of the C API (n %lld): %.2fx  %s\n",
                        static_cast<long long>(n), first, verdict(first <= 2.0));
        const double paint =
            ratio(us(Name("BM_DaySwitchPainted", n, "day:fixed")), us(Name("BM_PlainTablePainted", n, "day:fixed")));
        if (paint > 0)
            std::printf(
                "  day switch with the repaint within 1.2x of a plain QTableView (n %lld, day:fixed): %.2fx  %s\n",
                static_cast<long long>(n), paint, verdict(paint <= 1.2));
    }
    if (!sizes.empty()) {
        const long long largest = sizes.back();
        // The result is used directly and not through us, as the line needs its rows counter too.
        if (const Reporter::Result* year = reporter.Find(Name("BM_DeleteRange", largest, "year"))) {
            std::printf("  range deletion of one year of appointments under 1 s (n %lld, %.0f rows): %.0f ms  %s\n",
                        largest, year->counters.at("rows"), year->seconds * 1e3, verdict(year->seconds < 1.0));
        }
        // Printed for information, without a target and so without a verdict.
        const double raw = ratio(us(Name("BM_DeleteRange", largest, "year")),
                                 us(Name("BM_DeleteRange_RawSqliteKept", largest, "year")));
        if (raw > 0)
            std::printf(
                "  range deletion, the program against the C API with statements kept (n %lld, a year): %.2fx\n",
                largest, raw);
    }
    if (sizes.size() >= 2) {
        const long long smallest = sizes.front();
        const long long largest = sizes.back();
        // The smallest set fits in a few pages, so against it the first pages touched show as growth:
        // the verdict compares with the next smaller size, the smallest is shown for reference.
        const long long next = sizes[sizes.size() - 2];
        // With sizes 1000, 100000 and 1000000 the verdict compares the last two. With only two
        // sizes next is the smallest itself, and the shorter line below avoids printing the same
        // ratio twice.
        const double fixed =
            ratio(us(Name("BM_DeleteRange", largest, "month:fixed")), us(Name("BM_DeleteRange", next, "month:fixed")));
        const double fromSmallest = ratio(us(Name("BM_DeleteRange", largest, "month:fixed")),
                                          us(Name("BM_DeleteRange", smallest, "month:fixed")));
        if (fixed > 0 && next == smallest)
            std::printf("  range deletion of the same 192 entries flat as n grows (n %lld vs %lld): %.2fx  %s\n",
                        largest, next, fixed, verdict(fixed <= 1.5));
        else if (fixed > 0)
            std::printf(
                "  range deletion of the same 192 entries flat as n grows (n %lld vs %lld): %.2fx; vs n %lld: %.2fx  "
                "%s\n",
                largest, next, fixed, smallest, fromSmallest, verdict(fixed <= 1.5));
        // Against the next smaller data set whose year holds enough rows to time.
        const auto perRow = [&](long long n) {
            // Below 1,000 rows the fixed cost of a call would outweigh the rows. About n / 30 rows
            // fall in the year: some 3,300 for n = 100,000, which is enough, but only about 33 for
            // n = 1,000, which gives -1.
            const Reporter::Result* r = reporter.Find(Name("BM_DeleteRange", n, "year"));
            return r && r->counters.at("rows") >= 1000 ? r->seconds / r->counters.at("rows") : -1.0;
        };
        // Starts just below the largest size and goes down, passes over those without a usable
        // time and stops after the first line printed.
        for (auto it = sizes.rbegin() + 1; it != sizes.rend(); ++it) {
            const double growth = ratio(perRow(largest), perRow(*it));
            if (growth < 0) continue;
            std::printf(
                "  range deletion grows with the rows deleted, not with n: time per row, n %lld vs %lld: %.2fx  %s\n",
                largest, static_cast<long long>(*it), growth, verdict(growth <= 1.5));
            break;
        }
    }
    if (const Reporter::Result* cell = reporter.Find("BM_GridCellWrite/in_bracket")) {
        // The counter holds seconds per cell, so 0.0000008 becomes 0.8 microseconds. The limit is
        // 1.2 because the target reads "about 1 us".
        const double perCell = cell->counters.at("per_cell") * 1e6;
        std::printf("  grid cell write in a fill bracket about 1 us or less: %.3f us  %s\n", perCell,
                    verdict(perCell <= 1.2));
    }
    PrintAnniversaryTargets(reporter, sizes);
    TasksBench::PrintTargets(us);
}

// Shows for each query whether SQLite uses an index, so a slow result can be told from a missing
// index. Flushed at the end so that the plans appear before the long run begins.
void PrintPlans(Sized& s) {
    std::printf("\nQuery plans (EXPLAIN QUERY PLAN, %lld appointments)\n", static_cast<long long>(s.n));
    for (const Bench::Plan& plan : Bench::QueryPlans(s.common->Db->Handle())) {
        std::printf("  %s\n    %s  [%s]\n", qPrintable(plan.query), qPrintable(plan.steps.join(QStringLiteral(" | "))),
                    plan.usesIndex ? "index" : "NO INDEX");
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt reads this when the application object is made, so it has to be set before that. The run
    // then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before any form exists, so that names of months and the like do not follow the settings
    // of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));

    std::string sizesText = "1000,100000,1000000";
    std::string dataDir;
    std::string pragma;
    std::string contactsText = "10000,100000";
    std::string paired;  // which paired comparisons run: all by default, "none" for none
    // These five are taken out before the library reads the command line, which would count them
    // as unrecognized and end the program with code 2.
    BenchFlags::Take(argc, argv, "--sizes", sizesText);
    BenchFlags::Take(argc, argv, "--contacts", contactsText);
    BenchFlags::Take(argc, argv, "--datasets", dataDir);
    BenchFlags::Take(argc, argv, "--pragma", pragma);
    BenchFlags::Take(argc, argv, "--paired", paired);

    // A default that keeps the whole run to a minute or two; MinTime() would rename the benchmarks.
    std::vector<char*> args(argv, argv + argc);
    // The three texts are named variables because args keeps pointers into them; a temporary would
    // be gone by the time Initialize reads it.
    std::string minTime = "--benchmark_min_time=" + std::to_string(DefaultMinTime);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(DefaultRepetitions);
    std::string warmUp = "--benchmark_min_warmup_time=" + std::to_string(DefaultWarmUp);
    // Colour codes only go to a terminal, not into a file or a pipe, and the flag can still turn
    // them off.
    bool colour = isatty(fileno(stdout)) != 0;
    bool minTimeGiven = false;
    bool repetitionsGiven = false;
    bool warmUpGiven = false;
    for (int i = 1; i < argc; ++i) {
        // Compares only the length of the flag's name, 20 characters here, so that any value after
        // it counts as given.
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) minTimeGiven = true;
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitionsGiven = true;
        if (std::strncmp(argv[i], "--benchmark_min_warmup_time", 27) == 0) warmUpGiven = true;
        if (std::strcmp(argv[i], "--benchmark_color=false") == 0 || std::strcmp(argv[i], "--benchmark_color=no") == 0)
            colour = false;
    }
    // Inserted right after the program's name, which has to stay at the front.
    if (!minTimeGiven) args.insert(args.begin() + 1, minTime.data());
    if (!repetitionsGiven) args.insert(args.begin() + 1, repetitions.data());
    if (!warmUpGiven) args.insert(args.begin() + 1, warmUp.data());
    // Counted before the closing null pointer is added, as argc does not include it. Qt keeps a
    // reference to count and to the array, so both must outlive app.
    int count = int(args.size());
    args.push_back(nullptr);

    // Qt takes out its own arguments first, then the library its own; whatever is still left
    // belongs to nobody and is refused.
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    const QString cacheRoot = dataDir.empty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datasets")
                                              : QString::fromLocal8Bit(dataDir.c_str());
    // Everything that the benchmarks point into is declared out here, because registration only
    // stores pointers and the calls come long after the try block.
    std::vector<std::int64_t> sizes;
    std::vector<std::unique_ptr<Sized>> sets;
    std::vector<std::int64_t> contactSizes;
    ContactsBench::SetsPtr contactSets;
    std::vector<std::unique_ptr<AnniversarySet>> anniversarySets;
    TasksBench::OwnedSet tasks;
    CategoriesBench::OwnedSet categories;
    const std::vector<int> categorySizes{1000, 10000};
    try {
        contactSizes = BenchFlags::Sizes(contactsText);
        contactSets = ContactsBench::Open(cacheRoot, contactSizes, Seed);
        sizes = BenchFlags::Sizes(sizesText);
        for (const std::int64_t n : sizes) {
            // The data set is made if needed before it is opened. Sets are added in the order of
            // sizes, so the last one belongs to the last size.
            sets.push_back(Open(n, Bench::EnsureDataSet(cacheRoot, n, Seed)));
            if (!pragma.empty()) {
                // A what-if: the same benchmarks with a setting the program does not make.
                const std::string sql = "PRAGMA " + pragma;
                if (sqlite3_exec(sets.back()->common->Db->Handle(), sql.c_str(), nullptr, nullptr, nullptr) !=
                    SQLITE_OK)
                    throw Error(Error::DatabaseFailure, QStringLiteral("%1 failed").arg(QString::fromStdString(sql)));
            }
        }
        for (const std::int64_t n : sizes) {
            anniversarySets.push_back(OpenAnniversarySet(n, Bench::EnsureAnniversaryDataSet(cacheRoot, n, Seed)));
            const std::string sql = "PRAGMA " + pragma;
            if (!pragma.empty() && sqlite3_exec(anniversarySets.back()->sized->common->Db->Handle(), sql.c_str(),
                                                nullptr, nullptr, nullptr) != SQLITE_OK)
                throw Error(Error::DatabaseFailure, QStringLiteral("%1 failed").arg(QString::fromStdString(sql)));
        }
        tasks = TasksBench::Open(cacheRoot);
        categories = CategoriesBench::Open(cacheRoot);
    } catch (const Error& e) {
        // Data that cannot be made or opened ends with code 1. Any other exception is taken for a
        // size that could not be read and ends with 2, as a wrong argument does.
        std::fprintf(stderr, "quorvin_bench: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvin_bench: bad --sizes: %s\n", e.what());
        return 2;
    }
    if (!pragma.empty()) std::printf("With PRAGMA %s on every data set\n", pragma.c_str());
    // The plans of the last data set stand for all, and with no sizes there is none to ask.
    if (!sets.empty()) PrintPlans(*sets.back());
    ContactsBench::PrintPlans(*contactSets);

    // Sets only the unit of the console output; the reporter converts to seconds anyway.
    const auto setUp = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); };
    // Given to both Register and AddPairs of the alarm benchmarks, and kept until all of them have
    // run.
    AlarmsBench::RegistryPtr alarms = AlarmsBench::MakeRegistry();
    for (const auto& owned : sets) {
        // The callbacks copy this raw pointer. It stays valid because sets holds its elements by
        // unique_ptr and is cleared only after the last run.
        Sized* s = owned.get();
        const std::vector<QDate>* fixed = &s->fixedDays;
        const std::vector<QDate>* sampled = &s->busyDays;
        for (const auto& [label, days] : {std::pair{"day:fixed", fixed}, std::pair{"day:sampled", sampled}}) {
            // The arguments after the function are stored and passed to it behind the State on
            // each run.
            setUp(benchmark::RegisterBenchmark(Name("BM_ShowDiary", s->n, label).c_str(), ShowDiary, s, days));
            setUp(benchmark::RegisterBenchmark(
                Name("BM_DiaryQueries_Recordset", s->n, label).c_str(), [s, days](benchmark::State& state) {
                    DiaryQueries(state, days,
                                 [s](const QDate& d) { return Bench::DiaryQueriesRecordset(*s->common->Db, d); });
                }));
            setUp(benchmark::RegisterBenchmark(
                Name("BM_DiaryQueries_RawSqlite", s->n, label).c_str(), [s, days](benchmark::State& state) {
                    DiaryQueries(state, days,
                                 [s](const QDate& d) { return Bench::DiaryQueriesRaw(s->common->Db->Handle(), d); });
                }));
            setUp(benchmark::RegisterBenchmark(
                Name("BM_DiaryQueries_RawSqliteKept", s->n, label).c_str(), [s, days](benchmark::State& state) {
                    DiaryQueries(state, days, [s](const QDate& d) { return s->statements->Run(d); });
                }));
        }
        // FillMonth draws the month of the date it is given: the fixed month, or the months of the sampled days.
        const std::vector<QDate>* fixedMonth = &s->fixedMonth;
        // The busy days serve again as months: any day of a month will do, and two of them may
        // well fall into the same one.
        for (const auto& [label, days] : {std::pair{"month:fixed", fixedMonth}, std::pair{"month:sampled", sampled}}) {
            setUp(benchmark::RegisterBenchmark(Name("BM_FillMonth", s->n, label).c_str(), FillMonth, s, days));
            setUp(benchmark::RegisterBenchmark(
                Name("BM_MonthSearch_Recordset", s->n, label).c_str(), [s, days](benchmark::State& state) {
                    MonthSearch(state, days,
                                [s](const QDate& d) { return Bench::MonthSearchRecordset(*s->common->Db, d); });
                }));
            setUp(benchmark::RegisterBenchmark(
                Name("BM_MonthSearch_RawSqlite", s->n, label).c_str(), [s, days](benchmark::State& state) {
                    MonthSearch(state, days,
                                [s](const QDate& d) { return Bench::MonthSearchRaw(s->common->Db->Handle(), d); });
                }));
        }
    }
    // Range deletion works on copies of the data sets above.
    std::vector<std::unique_ptr<Scratch>> copies;
    // Only notes where each copy comes from and goes to; no file is touched until a range deletion
    // benchmark calls Scratch::Open.
    for (const auto& owned : sets) {
        copies.push_back(std::make_unique<Scratch>());
        copies.back()->n = owned->n;
        copies.back()->original = owned->folder;
        copies.back()->folder =
            QDir(cacheRoot).absoluteFilePath(QStringLiteral("copy-n%1").arg(owned->n)) + QLatin1Char('/');
    }
    for (const auto& owned : copies) {
        Scratch* s = owned.get();
        const QDate yearFirst(DeletedYear, 1, 1), yearLast(DeletedYear, 12, 31);
        // The first of the next month less one day: 1 April 2031 gives 31 March 2031. Both ends
        // belong to the range.
        const QDate monthLast = FixedMonth.addMonths(1).addDays(-1);
        const auto asProgram = [s](const QDate& first, const QDate& last) {
            return DeleteRangeAsProgram(*s, first, last);
        };
        const auto inMs = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
        // Copies everything it uses, as the dates and asProgram are gone when the loop turns to
        // the next copy, long before the benchmark runs.
        inMs(benchmark::RegisterBenchmark(Name("BM_DeleteRange", s->n, "year").c_str(), [=](benchmark::State& state) {
            DeleteRange(state, s, yearFirst, yearLast, asProgram);
        }));
        inMs(benchmark::RegisterBenchmark(
            Name("BM_DeleteRange_RawSqliteKept", s->n, "year").c_str(), [=](benchmark::State& state) {
                // Reaches the statements through s at the time of the call. They do not exist yet
                // at registration, so the pointer itself must not be captured here.
                DeleteRange(state, s, yearFirst, yearLast,
                            [s](const QDate& first, const QDate& last) { return s->raw->Run(first, last); });
            }));
        inMs(benchmark::RegisterBenchmark(
            Name("BM_DeleteRange", s->n, "month:fixed").c_str(),
            [=](benchmark::State& state) { DeleteRange(state, s, FixedMonth, monthLast, asProgram); }));
    }
    ContactsBench::Register(*contactSets);
    // Static, so the two callbacks below can use it without a capture. Both sides draw from this
    // one walk, which is what keeps their days apart.
    static FreshDays fresh = MakeFreshDays();
    for (const auto& owned : sets) {
        Sized* s = owned.get();
        const std::vector<QDate>* fixed = &s->fixedDays;
        setUp(benchmark::RegisterBenchmark(Name("BM_DaySwitchPainted", s->n, "day:fixed").c_str(), DaySwitchPainted, s,
                                           fixed));
        setUp(benchmark::RegisterBenchmark(Name("BM_PlainTablePainted", s->n, "day:fixed").c_str(), PlainTablePainted,
                                           s, fixed));
    }
    if (!sets.empty()) {
        // A first visit only means something where the days do not all fit in the caches.
        Sized* s = sets.back().get();
        const auto once = [&](benchmark::internal::Benchmark* b) {
            setUp(b);
            // Also fixes the "/iterations:200" in the names that PrintSummary looks for.
            b->Iterations(200);  // fixed iterations: no warm-up visits
        };
        once(benchmark::RegisterBenchmark(
            Name("BM_FirstVisit_Recordset", s->n, "day:fresh").c_str(), [s](benchmark::State& state) {
                // Side 0 here and side 1 for the C API below; the same number in both would hand
                // them the same places of the walk.
                FirstVisit(state, &fresh, 0,
                           [s](const QDate& d) { return Bench::DiaryQueriesRecordset(*s->common->Db, d); });
            }));
        once(benchmark::RegisterBenchmark(
            Name("BM_FirstVisit_RawSqliteKept", s->n, "day:fresh").c_str(), [s](benchmark::State& state) {
                FirstVisit(state, &fresh, 1, [s](const QDate& d) { return s->statements->Run(d); });
            }));
    }
    for (const auto& owned : anniversarySets) {
        Sized* s = owned->sized.get();
        Bench::AnniversaryStatement* kept = owned->statement.get();
        // Read once at registration, so both sides are asked for windows of the same length.
        const int days = s->common->AnniversaryDays;
        for (const auto& [label, windows] :
             {std::pair{"window:fixed", &owned->fixedWindow}, std::pair{"window:sampled", &owned->sampledWindows}}) {
            setUp(benchmark::RegisterBenchmark(Name("BM_ShowAnniversaries", s->n, label).c_str(), ShowAnniversaries, s,
                                               windows));
            setUp(benchmark::RegisterBenchmark(Name("BM_AnniversaryQueries_Recordset", s->n, label).c_str(),
                                               [s, days, windows](benchmark::State& state) {
                                                   // DiaryQueries does not care what it times: it gets
                                                   // a window's first day and returns the number of
                                                   // rows found.
                                                   DiaryQueries(state, windows, [s, days](const QDate& d) {
                                                       return Bench::AnniversaryQueriesRecordset(*s->common->Db, d,
                                                                                                 days);
                                                   });
                                               }));
            setUp(benchmark::RegisterBenchmark(Name("BM_AnniversaryQueries_RawSqliteKept", s->n, label).c_str(),
                                               [kept, days, windows](benchmark::State& state) {
                                                   DiaryQueries(state, windows, [kept, days](const QDate& d) {
                                                       return kept->Run(d, days);
                                                   });
                                               }));
        }
    }
    // The same work in pairs, both sides walking through the same days.
    const auto cycle = [](const std::vector<QDate>* days, std::function<int(const QDate&)> work) {
        // Takes the day from the call's number and keeps no counter of its own, so both sides of a
        // pair work on the same days. With 64 days, call 70 takes the day at index 6.
        return Paired::Work([days, work = std::move(work)](std::size_t call) {
            benchmark::DoNotOptimize(work((*days)[call % days->size()]));
        });
    };
    for (const auto& owned : sets) {
        Sized* s = owned.get();
        for (const auto& [label, days] :
             {std::pair{"fixed days", &s->fixedDays}, std::pair{"sampled days", &s->busyDays}}) {
            // The comparison keeps only the pointer to the list of days, so the set has to stay
            // open until Paired::RunAll is done.
            Paired::Add(Paired::Said("diary queries, recordset / C API kept", s->n, label), 1.5,
                        cycle(days, [s](const QDate& d) { return Bench::DiaryQueriesRecordset(*s->common->Db, d); }),
                        cycle(days, [s](const QDate& d) { return s->statements->Run(d); }));
        }
        for (const auto& [label, days] :
             {std::pair{"fixed month", &s->fixedMonth}, std::pair{"sampled months", &s->busyDays}}) {
            // The limit is 1.5 here and 2 on the summary's line for the same search; the two are
            // set in different places.
            Paired::Add(Paired::Said("month snapshot and 31 FindFirst / plain C++", s->n, label), 1.5,
                        cycle(days, [s](const QDate& d) { return Bench::MonthSearchRecordset(*s->common->Db, d); }),
                        cycle(days, [s](const QDate& d) { return Bench::MonthSearchRaw(s->common->Db->Handle(), d); }));
        }
    }
    for (const auto& owned : anniversarySets) {
        Sized* s = owned->sized.get();
        Bench::AnniversaryStatement* kept = owned->statement.get();
        const int days = s->common->AnniversaryDays;
        for (const auto& [label, windows] :
             {std::pair{"fixed window", &owned->fixedWindow}, std::pair{"sampled windows", &owned->sampledWindows}}) {
            // Measured against 1.5 in pairs, while PrintAnniversaryTargets allows 3 for the
            // separately timed benchmarks.
            Paired::Add(Paired::Said("anniversary queries, recordset / C API kept", s->n, label), 1.5,
                        cycle(windows,
                              [s, days](const QDate& d) {
                                  return Bench::AnniversaryQueriesRecordset(*s->common->Db, d, days);
                              }),
                        cycle(windows, [kept, days](const QDate& d) { return kept->Run(d, days); }));
        }
    }
    ContactsBench::AddPairs(*contactSets);
    for (const auto& owned : sets) AlarmsBench::AddPairs(*alarms, owned->n, *owned->common);
    // Reads the sheet's column count straight away, so the set must be open by now.
    TasksBench::AddPairs(tasks.get());
    TasksBench::Register(tasks.get());
    CategoriesBench::Register(categories.get(), categorySizes);
    for (const auto& owned : sets) AlarmsBench::Register(*alarms, owned->n, *owned->common, owned->prompts);
    benchmark::RegisterBenchmark("BM_DateFormats_Time", FormatTime);
    // With and without the bracket, so the two lines show what hiding the grid saves on a single
    // write. The summary looks up the first of the names.
    setUp(benchmark::RegisterBenchmark("BM_GridCellWrite/in_bracket", GridCellWrite, true));
    setUp(benchmark::RegisterBenchmark("BM_GridCellWrite/no_bracket", GridCellWrite, false));
    setUp(benchmark::RegisterBenchmark("BM_GridSheetFill", GridSheetFill)->Arg(17)->Arg(200));

    Reporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular);
    // Runs all that was registered and passed the filter, and fills the reporter. The tables and
    // targets below have nothing to print before it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter, sizes);
    // The same rule as in PrintSummary: microseconds, or -1 when there is no result. The other
    // benchmark groups see the reporter only through this function.
    const auto us = [&reporter](const std::string& name) {
        const Reporter::Result* r = reporter.Find(name);
        return r ? r->seconds * 1e6 : -1.0;
    };
    ContactsBench::PrintTargets(us, contactSizes);
    CategoriesBench::PrintTargets(us, categorySizes);
    AlarmsBench::PrintTargets(us, sizes);
    ContactsBench::PrintTable(us, contactSizes);
    AlarmsBench::PrintTable(us, sizes);
    // Runs after the separate benchmarks, so the pairs find the caches warm. The number of missed
    // targets is not used, and the exit code stays 0.
    if (paired != "none") Paired::RunAll(paired);
    // The comparison in fresh processes is not registered with Paired, so the filter is applied by
    // hand here, by the same rule: "listing" selects it, and an empty text does too.
    if (paired != "none" && (paired.empty() || std::string("Tasks' first listing").find(paired) != std::string::npos)) {
        try {
            TasksBench::RunFirstListings(tasks.get());
        } catch (const Error& e) {
            // A failure here costs only this one line; the clearing up below still takes place.
            std::printf("  Tasks' first listing in a fresh process: %s\n", e.what());
        }
    }
    // The registered work points into the data sets and owns models of its own, so it is dropped
    // before the sets close and while the application still exists.
    Paired::Clear();
    benchmark::Shutdown();
    // Closes each copy and deletes its folder, so a run leaves only the reusable data sets behind.
    for (const auto& copy : copies) copy->Remove();
    copies.clear();
    contactSets.reset();
    anniversarySets.clear();
    // The alarm registry was given the ModCommon of each set, so it goes before the sets. The
    // windows in them are widgets and must be gone before app is destroyed.
    alarms.reset();
    sets.clear();
    tasks.reset();
    categories.reset();
    return 0;
}
