/*
 * Times the lookup of one minute's alarms in two ways, through Alarms::DueAt and through a SQLite
 * statement prepared once, and times a scan over a day of missed minutes. Register and AddPairs
 * each prepare ScanSql and leave the statement in the Registry, which finalizes it. The benchmarks
 * run later on pointers to that statement and to the caller's objects, so all of these must
 * outlive the run. The print functions look results up by name, so their labels must match those
 * in Register.
 */
#include "AlarmsBench.h"

#include "BenchSupport.h"
#include "Paired.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/alarms/AlarmScan.h"
#include "storage/Database.h"

#include <QDateTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace AlarmsBench {

namespace {

// A day after the generated years: nothing on it but what the benchmark plants there, so
// every size scans the same rows.
const QDate PlantedDay(2031, 6, 17);
// Built from PlantedDay, so it must stay below it: globals of one file are set up in the order
// they are written. 03:17 matches neither planted row, so the query finds nothing.
const QDateTime QuietMinute(PlantedDay, QTime(3, 17), Qt::UTC);
const QDateTime BusyMinute(PlantedDay, QTime(8, 50), Qt::UTC);

// The alarm column holds the minute as text, so a match needs the exact spelling, such as
// 17/Jun/2031 08:50 am. KeptOnce reads the columns by number: time is 0, text is 1.
const char* const ScanSql = "select time, text from appointments where alarm = ?1 and alarmed = -1 order by time";

std::string Name(const char* bench, std::int64_t n, const char* what) {
    return std::string(bench) + "/n:" + std::to_string(n) + "/" + what;
}

// Two alarms in BusyMinute, planted for one benchmark and rolled back after it, so the data
// set on disk stays as the other benchmarks know it.
class Planted {
public:
    // The transaction begins before the insert, since members are set up ahead of the
    // constructor's body. The rows go in as 09:30, then 09:00, so order by time has to turn them
    // round.
    explicit Planted(Database& db) : transaction_(db) {
        db.Execute(
            QStringLiteral("insert into appointments (date, time, alarmed, alarm, text, info_plus) values "
                           "('2031-06-17', '09:30:00', -1, '17/Jun/2031 08:50 am', 'Dentist', ''), "
                           "('2031-06-17', '09:00:00', -1, '17/Jun/2031 08:50 am', 'Call Ada', '')"));
    }

private:
    Transaction transaction_;
};

}  // namespace

// Sits outside the unnamed namespace because the header declares it in AlarmsBench. A SQLite
// connection cannot close fully while statements on it are left, so this has to go first.
class Registry {
public:
    ~Registry() {
        for (sqlite3_stmt* stmt : kept) sqlite3_finalize(stmt);
    }
    std::vector<sqlite3_stmt*> kept;
};

void RegistryDeleter::operator()(Registry* registry) const { delete registry; }

RegistryPtr MakeRegistry() { return RegistryPtr(new Registry); }

namespace {

// The scan's query through the recordset layer, as the scan runs it.
int RecordsetOnce(ModCommon* common, const QDateTime& minute) {
    const QList<Alarms::DueAlarm> due = Alarms::DueAt(*common->Db, minute);
    benchmark::DoNotOptimize(due);
    return int(due.size());
}

void ScanRecordset(benchmark::State& state, ModCommon* common, QDateTime minute) {
    Planted planted(*common->Db);
    int rows = 0;
    for (auto _ : state) rows = RecordsetOnce(common, minute);
    state.counters["rows"] = rows;
}

// The same through the C API with the statement prepared once: bind the minute's text, read
// each row's time and text.
// Throws Error when the query fails.
int KeptOnce(sqlite3* db, sqlite3_stmt* stmt, const QDateTime& minute) {
    // The minute's text as the scan makes it: the C API gets the same work to do.
    char text[24];
    const QTime t = minute.time();
    // Turns 24 hours into 12: 0 and 12 both give 12, 13 gives 1 and 8 stays 8. The am or pm below
    // comes from the 24-hour value.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = minute.date();
    // BusyMinute gives 17/Jun/2031 08:50 am, 20 characters, which with the closing zero fits the
    // 24 bytes. Months count from 1, so June takes Months[5].
    std::snprintf(text, sizeof text, "%02d/%s/%04d %02d:%02d %s", d.day(), Months[d.month() - 1], d.year(), hour12,
                  t.minute(), t.hour() < 12 ? "am" : "pm");
    // SQLITE_STATIC makes SQLite read text where it lies, without a copy. That holds because text
    // lives through all the steps below, and the next call binds a new one before it steps.
    sqlite3_bind_text(stmt, 1, text, -1, SQLITE_STATIC);
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Read into the values the scan keeps: the time and the text.
        const char* time = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Digits are taken by position: 09:30:00 gives 0 * 10 + 9 hours and 3 * 10 + 0 minutes. A
        // value of another length, NULL included, gives a null QTime and is not indexed.
        const QTime at = sqlite3_column_bytes(stmt, 0) == 8
                             ? QTime((time[0] - '0') * 10 + time[1] - '0', (time[3] - '0') * 10 + time[4] - '0',
                                     (time[6] - '0') * 10 + time[7] - '0')
                             : QTime();
        const QString said = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                               sqlite3_column_bytes(stmt, 1));
        benchmark::DoNotOptimize(at);
        benchmark::DoNotOptimize(said);
        ++rows;
    }
    // Done before the error check, so the statement is ready for the next bind even when this
    // throws; SQLite refuses to bind to one that is still running.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db)));
    return rows;
}

void ScanKept(benchmark::State& state, sqlite3* db, sqlite3_stmt* stmt, ModCommon* common, QDateTime minute) {
    Planted planted(*common->Db);
    int rows = 0;
    try {
        for (auto _ : state) rows = KeptOnce(db, stmt, minute);
    } catch (const Error& e) {
        // Ends this benchmark with the message; rows keeps the count of the last pass that worked.
        state.SkipWithError(e.what());
    }
    state.counters["rows"] = rows;
}

// A tick after a day without ticks: 1,440 minutes scanned and their alarms shown in one alert.
void CatchUp(benchmark::State& state, ModCommon* common, Bench::QuietPrompts* prompts) {
    Planted planted(*common->Db);
    const QDateTime now = common->Time.Now();
    const QDateTime dayAgo = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute()), Qt::UTC)
                                 .addSecs(-qint64(Alarms::CatchUpMinutes) * 60);
    for (auto _ : state) {
        // A new copy for each pass, so that every pass starts from the same moment whatever the
        // scan does with last.
        QDateTime last = dayAgo;
        Alarms::ScanAlarms(*common, last);
    }
    // Each scan showed one alert (the prompts take it at once); anything else is an error.
    const qsizetype alerts = prompts->shown.removeAll(QStringLiteral("dialog ForQuorvin"));
    state.counters["alerts_per_scan"] = double(alerts) / double(state.iterations());
    if (!prompts->shown.isEmpty()) {
        const std::string text = prompts->shown.join(QStringLiteral("; ")).toStdString();
        prompts->shown.clear();
        state.SkipWithError(text.c_str());
    }
}

}  // namespace

void Register(Registry& registry, std::int64_t n, ModCommon& common, Bench::QuietPrompts& prompts) {
    sqlite3* db = common.Db->Handle();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ScanSql, -1, &stmt, nullptr) != SQLITE_OK)
        throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db)));
    registry.kept.push_back(stmt);
    ModCommon* c = &common;
    for (const auto& [label, minute] : {std::pair{"minute:none", QuietMinute}, std::pair{"minute:two", BusyMinute}}) {
        benchmark::RegisterBenchmark(Name("BM_AlarmScan_Recordset", n, label).c_str(), ScanRecordset, c, minute)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("BM_AlarmScan_RawSqliteKept", n, label).c_str(), ScanKept, db, stmt, c,
                                     minute)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(Name("BM_AlarmCatchUp", n, "minutes:1440").c_str(), CatchUp, c, &prompts)
        ->Unit(benchmark::kMillisecond);
}

void AddPairs(Registry& registry, std::int64_t n, ModCommon& common) {
    sqlite3* db = common.Db->Handle();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, ScanSql, -1, &stmt, nullptr) != SQLITE_OK)
        throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db)));
    registry.kept.push_back(stmt);
    ModCommon* c = &common;
    for (const auto& [label, minute] :
         {std::pair{"minute without alarms", QuietMinute}, std::pair{"minute with two", BusyMinute}}) {
        // minute = minute makes a copy under its own name, as lambdas before C++20 cannot capture
        // a structured binding. The last function plants the alarms; the shared_ptr<void> still
        // destroys a Planted, and with it the transaction, when the last holder lets go.
        Paired::Add(
            Paired::Said("alarm scan query, recordset / C API kept", n, label), 1.5,
            [c, minute = minute] { RecordsetOnce(c, minute); },
            [db, stmt, minute = minute] { KeptOnce(db, stmt, minute); },
            [c] { return std::shared_ptr<void>(std::make_shared<Planted>(*c->Db)); });
    }
}

void PrintTargets(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes) {
    if (sizes.empty()) return;
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    // A benchmark that did not run gives a negative time, so the ratio becomes -1 and its line is
    // left out. 60 over 25 gives 2.4.
    const auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : -1.0; };
    // Relies on the caller listing sizes in ascending order; nothing here sorts them.
    const std::int64_t smallest = sizes.front();
    const std::int64_t largest = sizes.back();
    for (const char* minute : {"minute:none", "minute:two"}) {
        const double layer = ratio(us(Name("BM_AlarmScan_Recordset", largest, minute)),
                                   us(Name("BM_AlarmScan_RawSqliteKept", largest, minute)));
        if (layer > 0)
            std::printf(
                "  alarm scan query, recordset within 3x of the C API with statements kept (n %lld, %s): %.2fx  %s\n",
                static_cast<long long>(largest), minute, layer, verdict(layer <= 3.0));
        if (sizes.size() >= 2) {
            const double growth = ratio(us(Name("BM_AlarmScan_Recordset", largest, minute)),
                                        us(Name("BM_AlarmScan_Recordset", smallest, minute)));
            if (growth > 0)
                std::printf("  alarm scan query flat as n grows (%s, n %lld vs %lld): %.2fx  %s\n", minute,
                            static_cast<long long>(largest), static_cast<long long>(smallest), growth,
                            verdict(growth <= 1.5));
        }
    }
    // The time is in microseconds, so 20 ms is 20000: 12500 prints as 12.5 ms and is met.
    const double catchUp = us(Name("BM_AlarmCatchUp", largest, "minutes:1440"));
    if (catchUp > 0)
        std::printf("  catch-up scan of 1,440 missed minutes under 20 ms (n %lld): %.1f ms  %s\n",
                    static_cast<long long>(largest), catchUp / 1000, verdict(catchUp < 20000));
}

void PrintTable(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes) {
    const auto cell = [](double value, const char* format) {
        // A negative time prints as a dash. Dividing the catch-up time by 1000 keeps the sign, so
        // -1 becomes -0.001 and still gives a dash.
        if (value < 0) return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    std::printf("\nAlarm scan: real time per call; query in microseconds, catch-up in milliseconds\n");
    std::printf("%-12s %12s %12s %12s %12s %12s\n", "appointments", "none-rs", "none-kept", "two-rs", "two-kept",
                "catch-up");
    for (const std::int64_t n : sizes) {
        std::printf("%-12lld %12s %12s %12s %12s %12s\n", static_cast<long long>(n),
                    cell(us(Name("BM_AlarmScan_Recordset", n, "minute:none")), "%.2f").c_str(),
                    cell(us(Name("BM_AlarmScan_RawSqliteKept", n, "minute:none")), "%.2f").c_str(),
                    cell(us(Name("BM_AlarmScan_Recordset", n, "minute:two")), "%.2f").c_str(),
                    cell(us(Name("BM_AlarmScan_RawSqliteKept", n, "minute:two")), "%.2f").c_str(),
                    cell(us(Name("BM_AlarmCatchUp", n, "minutes:1440")) / 1000, "%.2f").c_str());
    }
}

}  // namespace AlarmsBench
