// quorvin_bench_find: Find's search index on data sets of 10,000, 100,000 and 1,000,000
// appointments (the other kinds in the generator's proportions).
//
//   quorvin_bench_find [--sizes=10000,100000,1000000] [--datasets=DIR] [--build=yes|no]
//                      [--paired=TEXT|none] [Google Benchmark flags]
//
// Each data set is made on the first run and kept in DIR (default: "datasets" beside the
// program), with RareCount entries holding a word nothing else holds, so that a search for it
// finds the same entries at every size. Measured: a search of a common word, of a rare one and
// of two words, to its first 100 results, through the program's routine and through the SQLite
// C API with the statement kept; an appointment's save and edit through the recordset layer on
// a copy of the middle set with the index and on a copy without it; and (with --build=yes, the
// default) the first indexing of each set, once per run.
#include "BenchFlags.h"
#include "BenchSupport.h"
#include "Generator.h"
#include "Paired.h"
#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/SearchIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t Seed = 1;
constexpr int RareCount = 20;
const QString RareWord = QStringLiteral("Zanzibar");
// Common: "with" is in about half of the generated appointments.
const QString CommonWord = QStringLiteral("with");
const QString TwoWords = QStringLiteral("lunch lisb");
constexpr int Shown = 100;

void Exec(Database& db, const char* sql) { db.Execute(QString::fromUtf8(sql)); }

// As a data set was before the index existed.
void DropIndex(Database& db) {
    Transaction transaction(db);
    for (const char* table : {"appointments", "day_notes", "anniversaries", "tasks", "contacts"})
        for (const char* what : {"insert", "update", "delete"})
            db.Execute(QStringLiteral("drop trigger search_%1_%2").arg(QLatin1String(table), QLatin1String(what)));
    Exec(db, "drop table search_notes");
    Exec(db, "drop table if exists search_gone");  // older sets of this benchmark lack it
    Exec(db, "drop table search_text");
    transaction.Commit();
}

QString EnsureDataSet(const QString& cacheRoot, std::int64_t n) {
    return Bench::CachedDataSet(
        cacheRoot, QStringLiteral("find-n%1-seed%2-v%3").arg(n).arg(Seed).arg(Generator::Version),
        QStringLiteral("%1 appointments").arg(n), [n](const QString& folder) {
            const Generator::Made made = Generator::Generate(folder, Generator::Options::InProportion(n, Seed));
            {
                auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
                Transaction transaction(*db);
                // The rare entries, spread over the years of the generated ones.
                for (int i = 0; i < RareCount; ++i)
                    db->Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text, info_plus) "
                                               "values (?, ?, 0, '01/Jan/2000 09:50 am', ?, '')"),
                                {Generator::FirstDay.addDays(i * 500), QTime(10, 0),
                                 QStringLiteral("Slides of %1 for the club").arg(RareWord)});
                transaction.Commit();
            }
            std::printf("  %lld rows made in %.1f s (the index kept by its triggers)\n",
                        static_cast<long long>(made.rows), made.seconds);
            std::fflush(stdout);
        });
}

struct Set {
    std::int64_t n = 0;
    QString folder;
    std::unique_ptr<Database> db;
    double buildSeconds = -1;
    std::int64_t entries = 0;
};

// The search through the C API, the statement kept: the same query as the program's, then the
// 100 entries' texts by their codes.
class RawSearch {
public:
    explicit RawSearch(sqlite3* db) : db_(db) {
        Prepare("SELECT rowid FROM search_text WHERE search_text MATCH ? ORDER BY rowid DESC LIMIT ?", &match_);
        Prepare("SELECT date, text FROM appointments WHERE code = ?", &row_);
    }
    ~RawSearch() {
        sqlite3_finalize(match_);
        sqlite3_finalize(row_);
    }
    RawSearch(const RawSearch&) = delete;
    RawSearch& operator=(const RawSearch&) = delete;

    int Run(const QByteArray& expression) {
        sqlite3_bind_text(match_, 1, expression.constData(), int(expression.size()), SQLITE_STATIC);
        sqlite3_bind_int(match_, 2, Shown * 2);
        int found = 0;
        std::int64_t last = -1;
        while (found < Shown && sqlite3_step(match_) == SQLITE_ROW) {
            const std::int64_t key = (sqlite3_column_int64(match_, 0) % (std::int64_t(1) << 35)) / 2;
            if (key == last) continue;
            last = key;
            ++found;
            if (key % 8 != 1) continue;
            sqlite3_bind_int64(row_, 1, key / 8);
            if (sqlite3_step(row_) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(row_, 1));
            sqlite3_reset(row_);
        }
        sqlite3_reset(match_);
        return found;
    }

private:
    void Prepare(const char* sql, sqlite3_stmt** stmt) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    sqlite3* db_;
    sqlite3_stmt* match_ = nullptr;
    sqlite3_stmt* row_ = nullptr;
};

// The other plan for two words through the C API, its statements kept: the rows of the rarer
// word read newest first, each probed for the other word by its rowid, to the first 100 found.
class RawProbe {
public:
    explicit RawProbe(sqlite3* db) : db_(db) {
        Prepare("SELECT rowid FROM search_text WHERE search_text MATCH ? ORDER BY rowid DESC", &driver_);
        Prepare("SELECT rowid FROM search_text WHERE search_text MATCH ? AND rowid = ?", &probe_);
        Prepare("SELECT doc FROM temp.search_terms WHERE term = ?", &count_);
    }
    ~RawProbe() {
        sqlite3_finalize(driver_);
        sqlite3_finalize(probe_);
        sqlite3_finalize(count_);
    }
    RawProbe(const RawProbe&) = delete;
    RawProbe& operator=(const RawProbe&) = delete;

    // The index's rows that hold word (folded as the index holds it).
    std::int64_t Rows(const QByteArray& word) {
        sqlite3_bind_text(count_, 1, word.constData(), int(word.size()), SQLITE_STATIC);
        const std::int64_t n = sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : 0;
        sqlite3_reset(count_);
        return n;
    }

    int Run(const QByteArray& rare, const QByteArray& other) {
        sqlite3_bind_text(driver_, 1, rare.constData(), int(rare.size()), SQLITE_STATIC);
        sqlite3_bind_text(probe_, 1, other.constData(), int(other.size()), SQLITE_STATIC);
        int found = 0;
        std::int64_t last = -1;
        while (found < Shown && sqlite3_step(driver_) == SQLITE_ROW) {
            const std::int64_t rowid = sqlite3_column_int64(driver_, 0);
            sqlite3_bind_int64(probe_, 2, rowid);
            const bool both = sqlite3_step(probe_) == SQLITE_ROW;
            sqlite3_reset(probe_);
            const std::int64_t key = (rowid % (std::int64_t(1) << 35)) / 2;
            if (!both || key == last) continue;
            last = key;
            ++found;
        }
        sqlite3_reset(driver_);
        return found;
    }

    // The index's words and their rows, as a table of this connection only.
    static void MakeTermTable(sqlite3* db) {
        if (sqlite3_exec(db,
                         "CREATE VIRTUAL TABLE IF NOT EXISTS temp.search_terms USING fts5vocab(main, search_text, row)",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db)));
    }

private:
    void Prepare(const char* sql, sqlite3_stmt** stmt) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    sqlite3* db_;
    sqlite3_stmt* driver_ = nullptr;
    sqlite3_stmt* probe_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
};

std::string Name(const char* what, std::int64_t n, const QString& words) {
    return std::string(what) + "/" + std::to_string(n) + "/" + words.toStdString();
}

void Search(benchmark::State& state, Set* set, QString words) {
    std::size_t found = 0;
    for (auto _ : state) {
        const auto results = SearchIndex::Search(*set->db, words, Shown);
        found = results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["found"] = double(found);
}

void SearchRaw(benchmark::State& state, RawSearch* raw, QString words) {
    const QByteArray expression = SearchIndex::MatchExpression(words).toUtf8();
    int found = 0;
    for (auto _ : state) found = raw->Run(expression);
    state.counters["found"] = found;
}

// An appointment saved as the editors save one: a dynaset, AddNew, the fields, Update (its own
// transaction, so the disk is synchronised each time), or an edit of its text.
void SaveAppointment(benchmark::State& state, Database* db) {
    int i = 0;
    for (auto _ : state) {
        Recordset rs = db->OpenRecordset(QStringLiteral("appointments"), RecordsetType::Dynaset);
        rs.AddNew();
        rs.SetField(u"date", QDate(2031, 1, 1).addDays(i % 300));
        rs.SetField(u"time", QTime(9, 30));
        rs.SetField(u"alarmed", false);
        rs.SetField(u"alarm", QStringLiteral("01/Jan/2031 09:20 am"));
        rs.SetField(u"text", QStringLiteral("Dentist with Dr Lindqvist at the clinic %1").arg(i++));
        rs.Update();
    }
}

// The count goes on from one run to the next: a text written again unchanged is no change
// to SQLite, which then writes nothing, and the edit would cost nothing without the index.
void EditOnce(Database* db) {
    static std::map<Database*, int> edits;
    int& i = edits[db];
    Recordset rs = db->OpenRecordset(QStringLiteral("select * from appointments where code = ?"),
                                     RecordsetType::Dynaset, {1 + (i * 7919) % 5000});
    rs.Edit();
    rs.SetField(u"text", QStringLiteral("Budget review with Maya at the office %1").arg(i++));
    rs.Update();
}

void EditAppointment(benchmark::State& state, Database* db) {
    for (auto _ : state) EditOnce(db);
}

class Reporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && !single && !median) continue;
            shown.push_back(run);
            if (!run.error_occurred)
                seconds[run.run_name.str()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }
    double Us(const std::string& name) const {
        const auto it = seconds.find(name);
        return it == seconds.end() ? -1 : it->second * 1e6;
    }
    std::map<std::string, double> seconds;
};

const char* Verdict(bool ok) { return ok ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char* argv[]) {
    std::string sizesText = "10000,100000,1000000";
    std::string dataDir;
    std::string build = "yes";
    BenchFlags::Take(argc, argv, "--sizes", sizesText);
    BenchFlags::Take(argc, argv, "--datasets", dataDir);
    BenchFlags::Take(argc, argv, "--build", build);
    std::string paired;  // which paired comparisons run (Paired.h): all, those holding the text, or none
    BenchFlags::Take(argc, argv, "--paired", paired);
    std::vector<char*> args(argv, argv + argc);
    std::string minTime = "--benchmark_min_time=0.2";
    std::string repetitions = "--benchmark_repetitions=3";
    bool minGiven = false, repGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) minGiven = true;
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repGiven = true;
    }
    if (!minGiven) args.insert(args.begin() + 1, minTime.data());
    if (!repGiven) args.insert(args.begin() + 1, repetitions.data());
    int count = int(args.size());
    args.push_back(nullptr);
    QCoreApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    const QString cacheRoot = dataDir.empty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datasets")
                                              : QString::fromLocal8Bit(dataDir.c_str());
    std::vector<std::unique_ptr<Set>> sets;
    std::vector<std::unique_ptr<RawSearch>> raws;
    std::unique_ptr<QTemporaryDir> scratchDir;  // beside the data sets, once they exist
    std::unique_ptr<Database> withIndex, withoutIndex;
    try {
        for (const std::int64_t n : BenchFlags::Sizes(sizesText)) {
            auto set = std::make_unique<Set>();
            set->n = n;
            set->folder = EnsureDataSet(cacheRoot, n);
            set->db = Database::OpenDatabase(set->folder + QStringLiteral("quorvin.mdb"), true);
            Recordset rs = set->db->OpenRecordset(
                QStringLiteral("select (select count(*) from appointments) + (select count(*) from day_notes) + "
                               "(select count(*) from anniversaries) + (select count(*) from tasks) + "
                               "(select count(*) from contacts) as n"),
                RecordsetType::ForwardOnly);
            set->entries = rs.Field(u"n").toLongLong();
            rs.Close();
            if (build == "yes") {
                DropIndex(*set->db);
                QElapsedTimer timer;
                timer.start();
                SearchIndex::Build(*set->db);
                set->buildSeconds = double(timer.nsecsElapsed()) / 1e9;
                std::printf("First indexing of %lld entries (%lld appointments): %.1f s\n",
                            static_cast<long long>(set->entries), static_cast<long long>(n), set->buildSeconds);
                std::fflush(stdout);
            }
            raws.push_back(std::make_unique<RawSearch>(set->db->Handle()));
            sets.push_back(std::move(set));
        }
        // The saves: two copies of the smallest set, one without the index.
        if (!sets.empty()) {
            scratchDir = std::make_unique<QTemporaryDir>(cacheRoot + QStringLiteral("/find-saves-XXXXXX"));
            QTemporaryDir& scratch = *scratchDir;
            const QString original = sets.front()->folder + QStringLiteral("quorvin.mdb");
            raws.front().reset();       // its statements would keep the file open
            sets.front()->db->Close();  // copied closed, then opened again
            // Each in a folder of its own: a database opened for writing holds its folder's lock.
            for (const char* name : {"with", "without"})
                if (!QDir(scratch.path()).mkdir(QLatin1String(name)) ||
                    !QFile::copy(original, scratch.filePath(QLatin1String(name) + QStringLiteral("/quorvin.mdb"))))
                    throw Error(Error::PathAccess, QStringLiteral("The copy for the saves cannot be made."));
            sets.front()->db = Database::OpenDatabase(original, true);
            withIndex = Database::OpenDatabase(scratch.filePath(QStringLiteral("with/quorvin.mdb")), true);
            withoutIndex = Database::OpenDatabase(scratch.filePath(QStringLiteral("without/quorvin.mdb")), true);
            DropIndex(*withoutIndex);
            raws.front() = std::make_unique<RawSearch>(sets.front()->db->Handle());
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "quorvin_bench_find: %s\n", e.what());
        return 1;
    }

    const auto us = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        Set* set = sets[i].get();
        RawSearch* raw = raws[i].get();
        for (const QString& words : {CommonWord, RareWord, TwoWords}) {
            us(benchmark::RegisterBenchmark(Name("BM_Find", set->n, words).c_str(), Search, set, words));
            us(benchmark::RegisterBenchmark(Name("BM_Find_RawSqliteKept", set->n, words).c_str(), SearchRaw, raw,
                                            words));
        }
    }
    if (withIndex) {
        us(benchmark::RegisterBenchmark("BM_SaveAppointment/with_index", SaveAppointment, withIndex.get()));
        us(benchmark::RegisterBenchmark("BM_SaveAppointment/without_index", SaveAppointment, withoutIndex.get()));
        us(benchmark::RegisterBenchmark("BM_EditAppointment/with_index", EditAppointment, withIndex.get()));
        us(benchmark::RegisterBenchmark("BM_EditAppointment/without_index", EditAppointment, withoutIndex.get()));
    }
    // Paired: every word against the same word as an exact term through the C API, each size
    // against the smallest, the edit with the index against the edit without it.
    const std::vector<QString> pairedWords{
        CommonWord, QStringLiteral("lunch"),       QStringLiteral("review"), QStringLiteral("interview"),
        RareWord,   QStringLiteral("lunch lisbon")};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        Set* set = sets[i].get();
        RawSearch* raw = raws[i].get();
        for (const QString& words : pairedWords) {
            QStringList exact;
            for (const QString& word : words.split(u' ')) exact << QLatin1Char('"') + word + QLatin1Char('"');
            const QByteArray expression = exact.join(QStringLiteral(" AND ")).toUtf8();
            Paired::Add(
                Paired::Said("Find \"" + words.toStdString() + "\", first 100 / the exact term through the C API kept",
                             set->n, ""),
                3.0, [set, words] { SearchIndex::Search(*set->db, words, Shown); },
                [raw, expression] { raw->Run(expression); });
        }
    }
    std::vector<std::unique_ptr<RawProbe>> probes;
    if (sets.size() >= 2) {
        Set* small = sets.front().get();
        Set* big = sets.back().get();
        RawSearch* smallRaw = raws.front().get();
        RawSearch* bigRaw = raws.back().get();
        for (const QString& words : pairedWords) {
            const std::string flat =
                " flat: " + std::to_string(big->n) + " / " + std::to_string(small->n) + " appointments";
            const QStringList parts = words.split(u' ');
            // A word is flat in the entries that do not hold it. Two words are not, whoever
            // searches: the entries holding one of them grow with the set, and each is passed
            // over until one holds both; their growth is printed beside the C API's own.
            Paired::Add(
                "Find \"" + words.toStdString() + "\"" + flat, parts.size() == 1 ? 1.5 : 0,
                [big, words] { SearchIndex::Search(*big->db, words, Shown); },
                [small, words] { SearchIndex::Search(*small->db, words, Shown); });
            if (parts.size() != 2) continue;
            // Two words each common and seldom together: every row of one is passed over until
            // the rows of both are found, whatever the plan, so the C API's best grows alike.
            QStringList exact;
            for (const QString& word : parts) exact << QLatin1Char('"') + word + QLatin1Char('"');
            const QByteArray both = exact.join(QStringLiteral(" AND ")).toUtf8();
            Paired::Add(
                "  \"" + words.toStdString() + "\" as exact terms through the C API kept" + flat, 0,
                [bigRaw, both] { bigRaw->Run(both); }, [smallRaw, both] { smallRaw->Run(both); });
            try {
                for (Set* set : {small, big}) {
                    RawProbe::MakeTermTable(set->db->Handle());
                    probes.push_back(std::make_unique<RawProbe>(set->db->Handle()));
                }
            } catch (const Error& e) {
                std::fprintf(stderr, "quorvin_bench_find: %s\n", e.what());
                return 1;
            }
            RawProbe* smallProbe = probes[probes.size() - 2].get();
            RawProbe* bigProbe = probes.back().get();
            const QByteArray first = parts[0].toLower().toUtf8(), second = parts[1].toLower().toUtf8();
            const bool firstRarer = bigProbe->Rows(first) <= bigProbe->Rows(second);
            const QByteArray rare = exact[firstRarer ? 0 : 1].toUtf8(), other = exact[firstRarer ? 1 : 0].toUtf8();
            std::printf("\"%s\": %lld / %lld rows at %lld, %lld / %lld at %lld; the rarer drives the probe plan\n",
                        qPrintable(words), static_cast<long long>(smallProbe->Rows(first)),
                        static_cast<long long>(smallProbe->Rows(second)), static_cast<long long>(small->n),
                        static_cast<long long>(bigProbe->Rows(first)), static_cast<long long>(bigProbe->Rows(second)),
                        static_cast<long long>(big->n));
            for (Set* set : {small, big}) {
                RawProbe* probe = set == small ? smallProbe : bigProbe;
                RawSearch* raw = set == small ? smallRaw : bigRaw;
                Paired::Add(
                    Paired::Said("  \"" + words.toStdString() +
                                     "\" through the C API: the rarer word's rows, each probed for the other / "
                                     "the index's own AND",
                                 set->n, ""),
                    0, [probe, rare, other] { probe->Run(rare, other); }, [raw, both] { raw->Run(both); });
            }
        }
    }
    if (withIndex)
        Paired::Add(
            "an appointment's text edited, with the index / without it", 1.5, [db = withIndex.get()] { EditOnce(db); },
            [db = withoutIndex.get()] { EditOnce(db); });

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (paired != "none") Paired::RunAll(paired);
    Paired::Clear();
    probes.clear();

    std::printf("\nTargets\n");
    const Set* largest = nullptr;
    for (const auto& set : sets)
        if (set->n == 1000000) largest = set.get();
    if (largest) {
        for (const QString& words : {CommonWord, RareWord}) {
            const double t = reporter.Us(Name("BM_Find", largest->n, words));
            if (t >= 0)
                std::printf("  Find \"%s\", first 100 at 1,000,000 appointments: %.2f ms (target < 10 ms): %s\n",
                            qPrintable(words), t / 1000, Verdict(t < 10000));
        }
        if (largest->buildSeconds >= 0)
            std::printf("  First indexing of the 1,000,000 set: %.1f s (target < 60 s): %s\n", largest->buildSeconds,
                        Verdict(largest->buildSeconds < 60));
    }
    if (sets.size() >= 2) {
        // Flat: the same rare entries take no longer to find among a hundred times as many others.
        const double small = reporter.Us(Name("BM_Find", sets.front()->n, RareWord));
        const double big = reporter.Us(Name("BM_Find", sets.back()->n, RareWord));
        const double smallCommon = reporter.Us(Name("BM_Find", sets.front()->n, CommonWord));
        const double bigCommon = reporter.Us(Name("BM_Find", sets.back()->n, CommonWord));
        if (small > 0 && big > 0)
            std::printf("  Rare word, %lld against %lld appointments: %.0f vs %.0f us, x%.2f (target flat, < x2): %s\n",
                        static_cast<long long>(sets.back()->n), static_cast<long long>(sets.front()->n), big, small,
                        big / small, Verdict(big / small < 2));
        if (smallCommon > 0 && bigCommon > 0)
            std::printf(
                "  Common word, %lld against %lld appointments: %.0f vs %.0f us, x%.2f (target flat, < x2): %s\n",
                static_cast<long long>(sets.back()->n), static_cast<long long>(sets.front()->n), bigCommon, smallCommon,
                bigCommon / smallCommon, Verdict(bigCommon / smallCommon < 2));
    }
    for (const char* what : {"BM_SaveAppointment", "BM_EditAppointment"}) {
        const double with = reporter.Us(std::string(what) + "/with_index");
        const double without = reporter.Us(std::string(what) + "/without_index");
        if (with > 0 && without > 0)
            std::printf("  %s: %.0f us with the index, %.0f us without, x%.2f (target <= x1.5): %s\n", what + 3, with,
                        without, with / without, Verdict(with / without <= 1.5));
    }
    // What the triggers add to Edit > Delete... of a year of appointments: the deletion timed in
    // a transaction that is rolled back, with the index and then without it (dropped inside the
    // same transaction, so the data set is left as it was).
    if (!sets.empty() && sets.back()->db) {
        Database& db = *sets.back()->db;
        const QVariantList year{QDate(2015, 1, 1), QDate(2015, 12, 31)};
        double purge = 0;
        const auto timeDeletion = [&] {
            Transaction undone(db);
            QElapsedTimer timer;
            timer.start();
            db.Execute(QStringLiteral("delete from appointments where date between ? and ?"), year);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            if (SearchIndex::Exists(db)) {  // the next search forgets the rows set aside
                timer.restart();
                SearchIndex::Search(db, RareWord);
                purge = double(timer.nsecsElapsed()) / 1e9;
            }
            return seconds;
        };
        try {
            Transaction outer(db);
            timeDeletion();  // once to read the year's pages into the cache
            const double with = timeDeletion();
            DropIndex(db);
            const double without = timeDeletion();
            const double forgotten = purge;
            std::printf(
                "  Deleting the appointments of 2015 at %lld (not committed): %.2f s with the index, %.2f s "
                "without, x%.2f; the next search forgets them in %.2f s\n",
                static_cast<long long>(sets.back()->n), with, without, with / without, forgotten);
        } catch (const Error& e) {
            std::printf("  Deleting a year failed: %s\n", e.what());
        }
    }
    benchmark::Shutdown();
    withIndex.reset();
    withoutIndex.reset();
    return 0;
}
