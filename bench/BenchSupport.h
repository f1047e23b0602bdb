#pragma once

#include "platform/Clock.h"
#include "platform/Prompts.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Database;
struct sqlite3;
struct sqlite3_stmt;

namespace Bench {

// Prompts that never wait: every message is kept, so a benchmark can fail on one.
class QuietPrompts final : public Prompts {
public:
    Answer MsgBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& initial, std::optional<QPoint> position) override;
    void Beep() override {}
    void ShowModal(QDialog& dialog) override;

    QStringList shown;
};

class FixedClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); }
};

// The days planted with the same entries in every data set: the odd days of March 2030.
std::vector<QDate> FixedDays();

// The data set cacheRoot/name, made by make (given the folder, ending in the separator) on
// first use and kept for later runs; what says what it holds ("1000 contacts"). A folder left
// half-made by an interrupted run is made again. Returns the folder. Throws Error.
QString CachedDataSet(const QString& cacheRoot, const QString& name, const QString& what,
                      const std::function<void(const QString& folder)>& make);

// A data set of n appointments (and the rest in proportion) under cacheRoot, made on first use
// and kept for later runs. Returns its folder, ending in the separator. Throws Error.
QString EnsureDataSet(const QString& cacheRoot, std::int64_t n, std::uint64_t seed);

// The days the anniversary data sets fill alike at every size: 1 to 14 March 2030, so that the
// window of 1 March holds the same 28 anniversaries whatever the size.
std::vector<QDate> AnniversaryWindowDays();

// As EnsureDataSet, but with a hundredth as many anniversaries as appointments (10,000 in the
// set of 1,000,000), and AnniversaryWindowDays as its fixed days.
QString EnsureAnniversaryDataSet(const QString& cacheRoot, std::int64_t n, std::uint64_t seed);

// count first days of windows, spread over the year and deterministic.
std::vector<QDate> SampleWindows(int count, int year, std::uint64_t seed);

// count days that carry entries, taken from the appointments of the data set (a day with many
// entries is picked more often, as it is in use) and deterministic. Days in March are left out,
// as the fixed days took the anniversaries of some of them.
std::vector<QDate> SampleBusyDays(sqlite3* db, int count, std::uint64_t seed);

// ---- the work being measured, outside the forms

// The three queries of the diary view through the recordset layer, every field used read.
// Returns the rows read.
int DiaryQueriesRecordset(Database& db, const QDate& date);

// The same through the SQLite C API: statements prepared for each call ...
int DiaryQueriesRaw(sqlite3* db, const QDate& date);

// ... or prepared once and kept (the fastest the C API allows).
class DiaryStatements {
public:
    explicit DiaryStatements(sqlite3* db);
    ~DiaryStatements();
    DiaryStatements(const DiaryStatements&) = delete;
    DiaryStatements& operator=(const DiaryStatements&) = delete;
    int Run(const QDate& date);

private:
    sqlite3_stmt* stmts_[3] = {};
};

// The month calendar's data work in Diary mode: one snapshot of the month's day-notes and a
// search in it for each day, through the recordset layer. Returns the days found.
int MonthSearchRecordset(Database& db, const QDate& anyDay);
// The same through the C API: one query, rows kept in memory, a search per day.
int MonthSearchRaw(sqlite3* db, const QDate& anyDay);

// ---- range deletion

// A copy of the data set in folder, made afresh in copyFolder (ending in the separator): the
// database, the sound file and the appointments' notes, which a deletion may take away.
// Returns the number of note files copied. Throws Error.
int CopyDataSet(const QString& folder, const QString& copyFolder);

// Deleting the appointments of a date range through the C API, its statements prepared once:
// the codes of the rows with a note, then every row of the range, in one transaction; then
// the note files. The least work the program's range deletion can do. Returns the rows deleted.
class RangeDeleteStatements {
public:
    RangeDeleteStatements(sqlite3* db, QString folder);
    ~RangeDeleteStatements();
    RangeDeleteStatements(const RangeDeleteStatements&) = delete;
    RangeDeleteStatements& operator=(const RangeDeleteStatements&) = delete;
    std::int64_t Run(const QDate& first, const QDate& last);

private:
    sqlite3* db_;
    QString folder_;
    sqlite3_stmt* noted_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

// The anniversaries view's query for each of the days of the window from first, through the
// recordset layer, every field used read. Returns the rows read.
int AnniversaryQueriesRecordset(Database& db, const QDate& first, int days);

// The same through the C API with the statement prepared once and kept.
class AnniversaryStatement {
public:
    explicit AnniversaryStatement(sqlite3* db);
    ~AnniversaryStatement();
    AnniversaryStatement(const AnniversaryStatement&) = delete;
    AnniversaryStatement& operator=(const AnniversaryStatement&) = delete;
    int Run(const QDate& first, int days);

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// ---- query plans

struct Plan {
    QString query;           // as the program writes it
    QStringList steps;       // EXPLAIN QUERY PLAN details
    bool usesIndex = false;  // every table reached through an index, no full scan
};
std::vector<Plan> QueryPlans(sqlite3* db);

}  // namespace Bench
