// quorvin_bench_interchange: export of the data sets of 100,000 and 1,000,000 appointments to
// iCalendar, with the memory the export takes beyond SQLite's own page cache, and import of a
// file of 100,000 events into a new data set.
//
//   quorvin_bench_interchange [--sizes=100000,1000000] [--datasets=DIR] [Google Benchmark flags]
//
// The data sets are those of quorvin_bench, made on first use and kept in DIR (default
// "datasets" beside the program).
#include "BenchFlags.h"
#include "BenchSupport.h"
#include "Generator.h"

#include "base/Error.h"
#include "common/interchange/Interchange.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The benchmark's name, "Import/100000", spells this number out as text, so the two have to change
// together.
constexpr std::int64_t ImportEvents = 100000;

// Peak resident memory since the last reset, and the reset (Linux: clear_refs 5).
qint64 StatusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // A line such as "VmRSS:   5120 kB" loses its field name and is trimmed, and its first word
    // gives 5120. A field that isn't found gives -1, as does a system without this file.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
// Takes a copy, so sorting leaves the caller's runs in their order. It needs at least one value,
// and both callers add one first. {3, 1, 2} gives 2, and {1, 2, 3, 4} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Brings VmHWM down to the present resident size. Without it, an earlier and higher peak, such as
// one from making the data sets, would hide the export's growth. Where the file cannot be opened
// nothing is reset.
void ResetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The seconds are a median over the runs, while the memory figures and the entries are those of
// the last run. A value of -1 means not measured.
struct Figures {
    double seconds = -1;  // the median of the runs
    std::vector<double> runs;
    double peakMiB = -1;    // peak resident growth during the export
    double sqliteMiB = -1;  // of which SQLite's own (its page cache is bounded by the storage layer)
    double growthMiB = -1;  // the rest: what the export itself holds
    std::int64_t entries = 0;
};
// Outlives the single calls of BM_Export, so repetitions add up under their size. The map is
// ordered by size, which lets main take its first entry as the smallest and its last as the
// largest.
std::map<std::int64_t, Figures> exported;
Figures imported;

// The folder must end in a slash, since the file name is joined straight onto it. Opening the
// database and making the output directory stay outside the timed loop.
void BM_Export(benchmark::State& state, QString folder, std::int64_t n) {
    auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("all.ics"));
    for (auto _ : state) {
        // The peak is reset before the starting size is read, so both begin from about the same
        // level and their difference is the growth of this export alone.
        ResetPeak();
        const qint64 before = StatusKiB("VmRSS:");
        // With 1, SQLite's high-water mark drops to its present use; the later call with 0 reads
        // the mark without resetting it.
        sqlite3_memory_highwater(1);
        const qint64 sqliteBefore = sqlite3_memory_used();
        QElapsedTimer timer;
        timer.start();
        const Interchange::Counts counts = Interchange::Export({*db, folder}, file);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double sqliteGrowth = double(sqlite3_memory_highwater(0) - sqliteBefore) / (1024.0 * 1024.0);
        Figures& f = exported[n];
        f.runs.push_back(seconds);
        f.seconds = Median(f.runs);
        // Both readings are in KiB: a start of 51200 and a peak of 81920 give 30 MiB.
        f.peakMiB = double(StatusKiB("VmHWM:") - before) / 1024.0;
        f.sqliteMiB = sqliteGrowth;
        // Freed memory that SQLite's pages reuse can make the rest come out below zero.
        f.growthMiB = std::max(0.0, f.peakMiB - sqliteGrowth);
        f.entries = counts.Added();
        state.counters["entries"] = double(counts.Added());
        state.counters["growth_MiB"] = f.growthMiB;
    }
}

// Each iteration imports into a data set of its own, newly made, so no run meets the entries of
// the one before.
void BM_Import(benchmark::State& state, QString file) {
    for (auto _ : state) {
        // Keeps making and opening the data set out of the benchmark's time. The targets use the
        // separate QElapsedTimer, which spans the import alone.
        state.PauseTiming();
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/set/");
        Generator::CreateDataSet(folder);
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const Interchange::Counts counts = Interchange::Import({*db, folder}, file, QDate(2026, 6, 15));
        const double seconds = timer.nsecsElapsed() / 1e9;
        imported.runs.push_back(seconds);
        imported.seconds = Median(imported.runs);
        imported.entries = counts.Added();
        state.PauseTiming();
        // Closes the database while timing is paused and before its temporary directory is removed
        // at the end of the iteration.
        db.reset();
        state.ResumeTiming();
    }
}

}  // namespace

// Registering only notes the benchmarks down; they run in RunSpecifiedBenchmarks, so the data sets
// and the file to import are made first. The verdicts are then read from exported and imported.
int main(int argc, char* argv[]) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    std::string sizesText = "100000,1000000";
    std::string dataDir;
    // The program's own flags are dealt with before Google Benchmark checks the command line,
    // since any flag it does not know ends the run with 2.
    BenchFlags::Take(argc, argv, "--sizes", sizesText);
    BenchFlags::Take(argc, argv, "--datasets", dataDir);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    const QString cacheRoot = dataDir.empty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datasets")
                                              : QString::fromLocal8Bit(dataDir.c_str());
    const std::vector<std::int64_t> sizes = BenchFlags::Sizes(sizesText);
    // Has to live until the benchmarks have run, as BM_Import reads the events file from it.
    QTemporaryDir work;
    const QString eventsFile = work.filePath(QStringLiteral("events.ics"));
    try {
        for (const std::int64_t n : sizes) {
            const QString folder = Bench::EnsureDataSet(cacheRoot, n, 1);
            // One iteration per repetition keeps each run a single export. From 1,000,000 up there
            // is one repetition, so the median there is just that run.
            benchmark::RegisterBenchmark(("Export/" + std::to_string(n)).c_str(), BM_Export, folder, n)
                ->Unit(benchmark::kSecond)
                ->Iterations(1)
                ->Repetitions(n >= 1000000 ? 1 : 3);
        }
        // The file to import: 100,000 appointments, exported by the program itself.
        Generator::Options events;
        events.appointments = ImportEvents;
        const QString source = work.path() + QStringLiteral("/events/");
        Generator::Generate(source, events);
        auto db = Database::OpenDatabase(source + QStringLiteral("quorvin.mdb"), true);
        Interchange::Export({*db, source}, eventsFile);
    } catch (const Error& e) {
        std::fprintf(stderr, "quorvin_bench_interchange: %s\n", e.what());
        return 1;
    }
    benchmark::RegisterBenchmark("Import/100000", BM_Import, eventsFile)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nTargets\n");
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    // Only sizes from 1,000,000 up carry a time verdict. The temporary string behind c_str() lives
    // until printf returns, so the pointer stays valid for the call.
    for (const auto& [n, f] : exported)
        std::printf(
            "  export of %lld appointments (%lld entries) in %.2f s, peak memory +%.1f MiB (SQLite +%.1f MiB, "
            "the export +%.1f MiB)%s\n",
            static_cast<long long>(n), static_cast<long long>(f.entries), f.seconds, f.peakMiB, f.sqliteMiB,
            f.growthMiB,
            n >= 1000000 ? (std::string(" — under 10 s: ") + verdict(f.seconds >= 0 && f.seconds < 10)).c_str() : "");
    // Flatness needs two sizes to compare. Growth of 12 MiB at the smallest and 20 MiB at the
    // largest differs by 8 and is met; a difference of 16 or more is missed.
    if (exported.size() >= 2) {
        const Figures& small = exported.begin()->second;
        const Figures& large = exported.rbegin()->second;
        std::printf("  memory flat (growth at %lld within 16 MiB of growth at %lld): %s\n",
                    static_cast<long long>(exported.rbegin()->first), static_cast<long long>(exported.begin()->first),
                    verdict(large.growthMiB - small.growthMiB < 16));
    }
    // When a filter leaves the import out, seconds is still -1, so this prints MISSED with 0 runs
    // instead of passing.
    std::printf("  import of %lld events in %.2f s (the median of %zu runs) — under 10 s: %s\n",
                static_cast<long long>(imported.entries), imported.seconds, imported.runs.size(),
                verdict(imported.seconds >= 0 && imported.seconds < 10));
    return 0;
}
