/*
 * Supplies what the benchmarks need: data sets made once and cached on disk, prompts that answer
 * without a user, and the program's queries, through the Recordset layer and straight through the
 * SQLite C API. The view queries count their rows and add the values they read to a sink, so that
 * the compiler cannot drop the reading. The raw forms either prepare their statements on each call
 * or keep them in a class, whose Run binds them again. Kept statements must be gone before their
 * connection closes. QueryPlans tells whether the lookups use an index.
 */
#include "BenchSupport.h"

#include "common/rules/DateFormats.h"

#include "Generator.h"
#include "base/Error.h"
#include "storage/Database.h"
#include "storage/JetSql.h"
#include "storage/Recordset.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace Bench {

// ---- services

Prompts::Answer QuietPrompts::MsgBox(QWidget*, const QString& text, Buttons, Icon, const QString&) {
    shown << text;
    return Answer::Ok;
}

std::optional<QString> QuietPrompts::InputBox(QWidget*, const QString& prompt, const QString&, const QString&,
                                              std::optional<QPoint>) {
    shown << prompt;
    return std::nullopt;
}

void QuietPrompts::ShowModal(QDialog& dialog) {
    // CatchUp in the alarm benchmark counts these entries, so the wording, as in dialog
    // ForQuorvin, has to match there. The dialog is hidden and control returns at once.
    shown << QStringLiteral("dialog ") + dialog.objectName();
    dialog.hide();
}

// ---- data sets

std::vector<QDate> FixedDays() {
    std::vector<QDate> days;
    // The odd days from 1 to 31 March 2030, 16 in all. SampleBusyDays leaves out March, so its
    // days do not meet these.
    for (int day = 1; day <= 31; day += 2) days.emplace_back(2030, 3, day);
    return days;
}

// The folder name is the only key: a folder with the stamp is used as it is, so the name has to
// carry everything that shapes the data. The result ends in a slash, and callers append file names
// to it directly. make gets a path where no folder exists, since a half-made one is removed first,
// so it has to create it. If make throws, no stamp is written and the next call starts again.
QString CachedDataSet(const QString& cacheRoot, const QString& name, const QString& what,
                      const std::function<void(const QString& folder)>& make) {
    const QString folder = QDir(cacheRoot).absoluteFilePath(name) + QLatin1Char('/');
    // Written last: a folder without it was left half-made by an interrupted run.
    const QString complete = folder + QStringLiteral("complete");
    if (QFileInfo::exists(complete)) return folder;
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        throw Error(Error::PathAccess, QStringLiteral("The half-made data set '%1' cannot be removed.").arg(folder));
    std::printf("Making the data set of %s in %s ...\n", qPrintable(what), qPrintable(folder));
    std::fflush(stdout);
    make(folder);
    QFile stamp(complete);
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write("made by the benchmarks\n") < 0)
        throw Error(Error::PathAccess, QStringLiteral("'%1' cannot be written.").arg(complete));
    return folder;
}

namespace {

QString EnsureDataSet(const QString& cacheRoot, const QString& name, const Generator::Options& options,
                      const std::vector<QDate>& fixedDays) {
    return CachedDataSet(
        cacheRoot, name, QStringLiteral("%1 appointments").arg(options.appointments), [&](const QString& folder) {
            const Generator::Made made = Generator::Generate(folder, options);
            {
                auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
                Generator::PlantFixedDays(*db, folder, fixedDays);
            }
            std::printf("  %lld rows made in %.1f s\n", static_cast<long long>(made.rows), made.seconds);
            std::fflush(stdout);
        });
}

}  // namespace

QString EnsureDataSet(const QString& cacheRoot, std::int64_t n, std::uint64_t seed) {
    // With n 1000 and seed 7 the name starts n1000-seed7-v. The generator's version is part of it,
    // so a new version gets a new folder instead of old data.
    return EnsureDataSet(cacheRoot, QStringLiteral("n%1-seed%2-v%3").arg(n).arg(seed).arg(Generator::Version),
                         Generator::Options::InProportion(n, seed), FixedDays());
}

std::vector<QDate> AnniversaryWindowDays() {
    std::vector<QDate> days;
    for (int day = 1; day <= 14; ++day) days.emplace_back(2030, 3, day);
    return days;
}

QString EnsureAnniversaryDataSet(const QString& cacheRoot, std::int64_t n, std::uint64_t seed) {
    Generator::Options options = Generator::Options::InProportion(n, seed);
    // One anniversary for each 100 appointments: 100000 gives 1000, and below 100 the whole-number
    // division gives 0. The ann part of the name keeps this set apart from the ordinary one of the
    // same n and seed.
    options.anniversaries = n / 100;
    return EnsureDataSet(
        cacheRoot,
        QStringLiteral("n%1-ann%2-seed%3-v%4").arg(n).arg(options.anniversaries).arg(seed).arg(Generator::Version),
        options, AnniversaryWindowDays());
}

std::vector<QDate> SampleWindows(int count, int year, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<QDate> days;
    const QDate first(year, 1, 1);
    // The remainder is 0 to 364, or up to 365 in a leap year, so the day stays in the year; a day
    // can come twice. The C++ standard fixes the numbers of mt19937_64, so a seed gives the same
    // days with any standard library.
    for (int i = 0; i < count; ++i) days.push_back(first.addDays(qint64(random() % std::uint64_t(first.daysInYear()))));
    return days;
}

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Reads the connection's last error, so it has to run before another call on db replaces that
// message.
[[noreturn]] void Fail(sqlite3* db, const char* sql) {
    throw Error(Error::DatabaseFailure,
                QStringLiteral("'%1' failed: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(db))));
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql);
    return Stmt(raw);
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call. Callers count on this when they
// pass a temporary, such as AnniversaryIsoOf(day).text, that is gone right afterwards.
void BindText(sqlite3* db, sqlite3_stmt* stmt, int index, const char* text) {
    if (sqlite3_bind_text(stmt, index, text, -1, SQLITE_TRANSIENT) != SQLITE_OK) Fail(db, sqlite3_sql(stmt));
}

struct Iso {
    char text[11];
};
Iso IsoOf(const QDate& date) {
    Iso iso{};
    std::snprintf(iso.text, sizeof iso.text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return iso;
}
// Anniversaries are looked up under the year 1996, whatever year the date has: 5 March 2030 gives
// 1996-03-05. As a leap year, 1996 has room for 29 February.
Iso AnniversaryIsoOf(const QDate& date) {
    Iso iso{};
    std::snprintf(iso.text, sizeof iso.text, "1996-%02d-%02d", date.month(), date.day());
    return iso;
}

// A text the program reads as a QString, converted as it is.
std::size_t ConvertedSize(sqlite3_stmt* stmt, int column) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                           sqlite3_column_bytes(stmt, column));
    return std::size_t(text.size());
}

// A stored "hh:mm:ss" or "yyyy-mm-dd" read into a QTime or QDate, as the program reads it.
std::size_t TimeValue(sqlite3_stmt* stmt, int column) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // A NULL or a value not 8 bytes long gives 0 before any digit is read. 09:30:00 gives 9 and
    // 30, so 34200000 milliseconds.
    if (!t || sqlite3_column_bytes(stmt, column) != 8) return 0;
    const QTime time((t[0] - '0') * 10 + t[1] - '0', (t[3] - '0') * 10 + t[4] - '0', (t[6] - '0') * 10 + t[7] - '0');
    return std::size_t(time.msecsSinceStartOfDay());
}
std::size_t DateValue(sqlite3_stmt* stmt, int column) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!t || sqlite3_column_bytes(stmt, column) != 10) return 0;
    // atoi stops at the first dash, so 2030-03-05 gives 2030; month and day come from fixed
    // places.
    const QDate date(std::atoi(t), (t[5] - '0') * 10 + t[6] - '0', (t[8] - '0') * 10 + t[9] - '0');
    return std::size_t(date.day());
}

// The Read functions below take columns by number, so the order in these lists has to stay in step
// with them. DiaryQueriesRaw and DiaryStatements use the same texts, so what differs between them
// is when the statements are prepared.
const char* const AnniversariesSql = "select code, first_year, text, info_plus from anniversaries where date = ?1";
const char* const DayNotesSql = "select code, text, info_plus from day_notes where date = ?1";
const char* const AppointmentsSql =
    "select code, time, alarmed, alarm, text, info_plus from appointments where date = ?1 order by time";

// Steps one bound statement to its end, reading what the diary view reads.
int ReadAnniversaries(sqlite3* db, sqlite3_stmt* stmt, std::size_t& sink) {
    int rows = 0;
    int rc;
    // The loop ends on anything but a row, so rc tells a normal end, SQLITE_DONE, from an error.
    // The caller has to bind first and to reset or finalize after.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        sink += std::size_t(sqlite3_column_int(stmt, 0)) + std::size_t(sqlite3_column_int(stmt, 1)) +
                ConvertedSize(stmt, 2) + ConvertedSize(stmt, 3);
        ++rows;
    }
    if (rc != SQLITE_DONE) Fail(db, sqlite3_sql(stmt));
    return rows;
}

int ReadDayNotes(sqlite3* db, sqlite3_stmt* stmt, std::size_t& sink) {
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        sink += std::size_t(sqlite3_column_int(stmt, 0)) + ConvertedSize(stmt, 1) + ConvertedSize(stmt, 2);
        ++rows;
    }
    if (rc != SQLITE_DONE) Fail(db, sqlite3_sql(stmt));
    return rows;
}

int ReadAppointments(sqlite3* db, sqlite3_stmt* stmt, std::size_t& sink) {
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Column 3, alarm, is selected but not read; DiaryQueriesRecordset leaves it out too, so
        // both read the same columns.
        sink += std::size_t(sqlite3_column_int(stmt, 0)) + TimeValue(stmt, 1) +
                std::size_t(sqlite3_column_int(stmt, 2)) + ConvertedSize(stmt, 4) + ConvertedSize(stmt, 5);
        ++rows;
    }
    if (rc != SQLITE_DONE) Fail(db, sqlite3_sql(stmt));
    return rows;
}

}  // namespace

// Draws a random code between 1 and the highest and takes the date of that appointment, so a day
// with ten appointments is ten times as likely as a day with one. Unused codes, March days and
// days after Generator::LastDay cost an attempt. A count of 5 allows 500 attempts, after which
// fewer days than asked may come back; a day can also come twice.
std::vector<QDate> SampleBusyDays(sqlite3* db, int count, std::uint64_t seed) {
    Stmt max = Prepare(db, "select max(code) from appointments");
    if (sqlite3_step(max.get()) != SQLITE_ROW) Fail(db, "select max(code) from appointments");
    // max over an empty table still gives one row, holding NULL, which reads as 0. The return
    // below then keeps % highest from dividing by zero.
    const std::uint64_t highest = std::uint64_t(sqlite3_column_int64(max.get(), 0));
    std::vector<QDate> days;
    if (highest == 0) return days;
    Stmt dateOf = Prepare(db, "select date from appointments where code = ?1");
    std::mt19937_64 random(seed);
    for (int attempt = 0; int(days.size()) < count && attempt < count * 100; ++attempt) {
        // The last step may have stopped on a row, and SQLite does not bind to a statement in that
        // state.
        sqlite3_reset(dateOf.get());
        sqlite3_bind_int64(dateOf.get(), 1, sqlite3_int64(1 + random() % highest));
        if (sqlite3_step(dateOf.get()) != SQLITE_ROW) continue;
        const QDate day = QDate::fromString(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(dateOf.get(), 0))), Qt::ISODate);
        if (day.isValid() && day.month() != 3 && day <= Generator::LastDay) days.push_back(day);
    }
    return days;
}

// ---- the diary view's queries

namespace {

// "mm/dd/yyyy" as the program writes dates into queries, made here without the program's date
// patterns, so that the timings below are those of the database layer alone.
QString JetDate(const QDate& date) {
    char text[11];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month(), date.day(), date.year());
    return QString::fromLatin1(text);
}

}  // namespace

// Runs the three lookups of one day in turn and returns their rows together: 1 anniversary, 2
// notes and 5 appointments give 8. Each recordset is read once from front to back, so ForwardOnly
// is enough, and is closed before the next opens.
int DiaryQueriesRecordset(Database& db, const QDate& date) {
    int rows = 0;
    std::size_t sink = 0;
    const QString day = JetDate(date);

    Recordset anniversaries =
        db.OpenRecordset(QStringLiteral("select code, first_year, text, info_plus from anniversaries where date = #") +
                             JetDate(QDate(1996, date.month(), date.day())) + QStringLiteral("#"),
                         RecordsetType::ForwardOnly);
    for (; !anniversaries.AtEOF(); anniversaries.MoveNext(), ++rows) {
        const int code = anniversaries.Int(u"code");
        const int firstYear = anniversaries.Int(u"first_year");
        const QString text = anniversaries.Text(u"text");
        const QString infoPlus = anniversaries.Text(u"info_plus");
        sink += std::size_t(code + firstYear) + std::size_t(text.size() + infoPlus.size());
    }
    anniversaries.Close();

    Recordset notes = db.OpenRecordset(
        QStringLiteral("select code, text, info_plus from day_notes where date = #") + day + QLatin1Char('#'),
        RecordsetType::ForwardOnly);
    for (; !notes.AtEOF(); notes.MoveNext(), ++rows) {
        const QString infoPlus = notes.Text(u"info_plus");
        const QString text = notes.Text(u"text");
        const int code = notes.Int(u"code");
        sink += std::size_t(code) + std::size_t(text.size() + infoPlus.size());
    }
    notes.Close();

    Recordset appointments = db.OpenRecordset(
        QStringLiteral("select code, time, alarmed, alarm, text, info_plus from appointments where date = #") + day +
            QStringLiteral("# order by time"),
        RecordsetType::ForwardOnly);
    for (; !appointments.AtEOF(); appointments.MoveNext(), ++rows) {
        const QTime time = appointments.Time(u"time");
        const bool alarmed = appointments.Bool(u"alarmed");
        const QString infoPlus = appointments.Text(u"info_plus");
        const QString text = appointments.Text(u"text");
        const int code = appointments.Int(u"code");
        sink += std::size_t(time.msecsSinceStartOfDay() + alarmed + code) + std::size_t(text.size() + infoPlus.size());
    }
    appointments.Close();

    benchmark::DoNotOptimize(sink);
    return rows;
}

// Prepares each statement anew, so the time includes compiling the SQL; DiaryStatements::Run
// leaves that out. Each block finalizes its statement before the next is prepared.
int DiaryQueriesRaw(sqlite3* db, const QDate& date) {
    std::size_t sink = 0;
    int rows = 0;
    const Iso anniversary = AnniversaryIsoOf(date);
    const Iso day = IsoOf(date);
    {
        Stmt stmt = Prepare(db, AnniversariesSql);
        BindText(db, stmt.get(), 1, anniversary.text);
        rows += ReadAnniversaries(db, stmt.get(), sink);
    }
    {
        Stmt stmt = Prepare(db, DayNotesSql);
        BindText(db, stmt.get(), 1, day.text);
        rows += ReadDayNotes(db, stmt.get(), sink);
    }
    {
        Stmt stmt = Prepare(db, AppointmentsSql);
        BindText(db, stmt.get(), 1, day.text);
        rows += ReadAppointments(db, stmt.get(), sink);
    }
    benchmark::DoNotOptimize(sink);
    return rows;
}

// The places are fixed: 0 anniversaries, 1 day notes, 2 appointments. Run binds and reads by them,
// with the 1996 date for place 0 only.
DiaryStatements::DiaryStatements(sqlite3* db) {
    stmts_[0] = Prepare(db, AnniversariesSql).release();
    stmts_[1] = Prepare(db, DayNotesSql).release();
    stmts_[2] = Prepare(db, AppointmentsSql).release();
}

DiaryStatements::~DiaryStatements() {
    for (sqlite3_stmt* stmt : stmts_) sqlite3_finalize(stmt);
}

int DiaryStatements::Run(const QDate& date) {
    sqlite3* db = sqlite3_db_handle(stmts_[0]);
    std::size_t sink = 0;
    int rows = 0;
    const Iso anniversary = AnniversaryIsoOf(date);
    const Iso day = IsoOf(date);
    // Reset at the start, not the end, so a run that stopped on an error partway does not spoil
    // the next. The bindings below need it too: SQLite will not bind to a statement that is still
    // on a row.
    for (sqlite3_stmt* stmt : stmts_) sqlite3_reset(stmt);
    BindText(db, stmts_[0], 1, anniversary.text);
    BindText(db, stmts_[1], 1, day.text);
    BindText(db, stmts_[2], 1, day.text);
    rows += ReadAnniversaries(db, stmts_[0], sink);
    rows += ReadDayNotes(db, stmts_[1], sink);
    rows += ReadAppointments(db, stmts_[2], sink);
    benchmark::DoNotOptimize(sink);
    return rows;
}

// ---- the anniversaries view's queries

namespace {

const char* const WindowDaySql = "select code, date, first_year, text, info_plus from anniversaries where date = ?1";

}  // namespace

int AnniversaryQueriesRecordset(Database& db, const QDate& first, int days) {
    int rows = 0;
    std::size_t sink = 0;
    // Counts days in 1996, so a window from 28 February takes in 29 February whatever the asked
    // year. One from 25 December runs on into January 1997, but the query text keeps only month
    // and day and adds 1996, so those days are found as well.
    const QDate from(1996, first.month(), first.day());
    for (QDate day = from; day < from.addDays(days); day = day.addDays(1)) {
        // The query text as the view makes it.
        Recordset found = db.OpenRecordset(
            QStringLiteral("select code, date, first_year, text, info_plus from anniversaries where date = #") +
                DateFormats::Format(day, u"mm/dd") + QStringLiteral("/1996#"),
            RecordsetType::ForwardOnly);
        for (; !found.AtEOF(); found.MoveNext(), ++rows) {
            const int code = found.Int(u"code");
            const QDate date = found.Date(u"date");
            const int firstYear = found.Int(u"first_year");
            const QString text = found.Text(u"text");
            const QString infoPlus = found.Text(u"info_plus");
            sink += std::size_t(code + firstYear + date.day()) + std::size_t(text.size() + infoPlus.size());
        }
        found.Close();
    }
    benchmark::DoNotOptimize(sink);
    return rows;
}

AnniversaryStatement::AnniversaryStatement(sqlite3* db) : stmt_(Prepare(db, WindowDaySql).release()) {}

AnniversaryStatement::~AnniversaryStatement() { sqlite3_finalize(stmt_); }

// Walks the same days as AnniversaryQueriesRecordset with a single statement, reset and bound for
// each: 14 days are 14 queries but one compile. AnniversaryIsoOf drops the year of day, so a
// window past December wraps to January 1996.
int AnniversaryStatement::Run(const QDate& first, int days) {
    sqlite3* db = sqlite3_db_handle(stmt_);
    std::size_t sink = 0;
    int rows = 0;
    const QDate from(1996, first.month(), first.day());
    for (QDate day = from; day < from.addDays(days); day = day.addDays(1)) {
        sqlite3_reset(stmt_);
        BindText(db, stmt_, 1, AnniversaryIsoOf(day).text);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            sink += std::size_t(sqlite3_column_int(stmt_, 0)) + DateValue(stmt_, 1) +
                    std::size_t(sqlite3_column_int(stmt_, 2)) + ConvertedSize(stmt_, 3) + ConvertedSize(stmt_, 4);
            ++rows;
        }
        if (rc != SQLITE_DONE) Fail(db, WindowDaySql);
    }
    benchmark::DoNotOptimize(sink);
    return rows;
}

// ---- the month calendar's search

int MonthSearchRecordset(Database& db, const QDate& anyDay) {
    const QDate first(anyDay.year(), anyDay.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // Reads the notes of the month once and then searches that result for each day. FindFirst has
    // to search the same rows again and again, so this is a Snapshot and not ForwardOnly. The
    // count is of days with a note: three notes on one day count once.
    Recordset days =
        db.OpenRecordset(QStringLiteral("select date from day_notes where date between #") + JetDate(first) +
                             QStringLiteral("# and #") + JetDate(last) + QStringLiteral("#"),
                         RecordsetType::Snapshot);
    int found = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        days.FindFirst(QStringLiteral("date = #") + JetDate(day) + QStringLiteral("#"));
        if (!days.NoMatch()) ++found;
    }
    days.Close();
    return found;
}

int MonthSearchRaw(sqlite3* db, const QDate& anyDay) {
    const QDate first(anyDay.year(), anyDay.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    const Iso from = IsoOf(first);
    const Iso to = IsoOf(last);
    std::vector<std::string> rows;
    {
        static const char* const sql = "select date from day_notes where date between ?1 and ?2";
        Stmt stmt = Prepare(db, sql);
        BindText(db, stmt.get(), 1, from.text);
        BindText(db, stmt.get(), 2, to.text);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                              std::size_t(sqlite3_column_bytes(stmt.get(), 0)));
        if (rc != SQLITE_DONE) Fail(db, sql);
    }
    int found = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const Iso iso = IsoOf(day);
        // Looks through the list from the front for each day, in the place of FindFirst.
        if (std::find(rows.begin(), rows.end(), iso.text) != rows.end()) ++found;
    }
    return found;
}

// ---- range deletion

int CopyDataSet(const QString& folder, const QString& copyFolder) {
    // Clears the target first because QFile::copy does not overwrite. Both folder names have to
    // end in a slash, as file names are added straight on. The complete stamp is not copied, and
    // the result is the number of note files.
    QDir copy(copyFolder);
    if (copy.exists() && !copy.removeRecursively())
        throw Error(Error::PathAccess, QStringLiteral("The old copy '%1' cannot be removed.").arg(copyFolder));
    if (!QDir().mkpath(copyFolder))
        throw Error(Error::PathAccess, QStringLiteral("The folder '%1' cannot be made.").arg(copyFolder));
    const auto copyFile = [&](const QString& name) {
        if (!QFile::copy(folder + name, copyFolder + name))
            throw Error(Error::PathAccess,
                        QStringLiteral("'%1' cannot be copied to '%2'.").arg(folder + name, copyFolder));
    };
    copyFile(QStringLiteral("quorvin.mdb"));
    copyFile(QStringLiteral("wav_name.dat"));
    const QStringList notes = QDir(folder).entryList({QStringLiteral("ap*.ip")}, QDir::Files);
    for (const QString& name : notes) copyFile(name);
    return int(notes.size());
}

RangeDeleteStatements::RangeDeleteStatements(sqlite3* db, QString folder) : db_(db), folder_(std::move(folder)) {
    // Picks the codes whose note files have to go; Run reads it before deleting, since afterwards
    // the rows are gone. Both statements take the same two dates, both ends included.
    noted_ = Prepare(db, "select code from appointments where date between ?1 and ?2 and info_plus <> ''").release();
    delete_ = Prepare(db, "delete from appointments where date between ?1 and ?2").release();
}

RangeDeleteStatements::~RangeDeleteStatements() {
    sqlite3_finalize(noted_);
    sqlite3_finalize(delete_);
}

std::int64_t RangeDeleteStatements::Run(const QDate& first, const QDate& last) {
    const Iso from = IsoOf(first);
    const Iso to = IsoOf(last);
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_, "BEGIN");
    std::vector<std::int64_t> noted;
    for (sqlite3_stmt* stmt : {noted_, delete_}) {
        BindText(db_, stmt, 1, from.text);
        BindText(db_, stmt, 2, to.text);
    }
    int rc;
    while ((rc = sqlite3_step(noted_)) == SQLITE_ROW) noted.push_back(sqlite3_column_int64(noted_, 0));
    // Reset before rc is looked at, so the statement can be bound again on the next run and no
    // read stays open during the delete.
    sqlite3_reset(noted_);
    if (rc != SQLITE_DONE) Fail(db_, sqlite3_sql(noted_));
    rc = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    if (rc != SQLITE_DONE) Fail(db_, sqlite3_sql(delete_));
    // Read straight after the delete: sqlite3_changes64 gives the rows of the latest insert,
    // update or delete on the connection.
    const std::int64_t rows = sqlite3_changes64(db_);
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_, "COMMIT");
    // The files go only after the commit, as no rollback could bring them back. Code 42 takes away
    // ap42.ip; a file that is not there is passed over.
    for (const std::int64_t code : noted) QFile::remove(folder_ + QStringLiteral("ap%1.ip").arg(code));
    return rows;
}

// ---- query plans

std::vector<Plan> QueryPlans(sqlite3* db) {
    struct Query {
        const char* jet;
        const char* value;  // for the one "?" of the query, if any
    };
    // The lookups of the diary view, of the month calendar in both modes, of a day of the anniversaries
    // view, and the alarm scan's.
    static const Query queries[] = {
        {"select code, first_year, text, info_plus from anniversaries where date = #03/01/1996#", nullptr},
        {"select code, text, info_plus from day_notes where date = #03/01/2030#", nullptr},
        {"select code, time, alarmed, alarm, text, info_plus from appointments where date = #03/01/2030# order by time",
         nullptr},
        {"select date from day_notes where date between #03/01/2030# and #03/31/2030#", nullptr},
        {"select date, first_year from anniversaries where date between #03/01/1996# and #03/31/1996#", nullptr},
        {"select code, date, first_year, text, info_plus from anniversaries where date = #03/01/1996 #", nullptr},
        {"select * from appointments where alarm = ? and alarmed <> 0 order by time", "15/Jun/2026 11:50 am"},
    };
    std::vector<Plan> plans;
    for (const Query& query : queries) {
        // The queries are written with dates between # signs; the translation hands the dates back
        // in params, and these are bound like any text.
        const JetSql::Translated translated = JetSql::TranslateDates(QString::fromLatin1(query.jet));
        const QByteArray sql = "EXPLAIN QUERY PLAN " + translated.sql.toUtf8();
        Stmt stmt = Prepare(db, sql.constData());
        int index = 1;
        for (const QString& date : translated.params) BindText(db, stmt.get(), index++, date.toUtf8().constData());
        // Takes the next free place after the dates. Only the alarm query has a value, and it has
        // no date, so it gets place 1.
        if (query.value) BindText(db, stmt.get(), index++, query.value);
        Plan plan;
        plan.query = QString::fromLatin1(query.jet);
        bool searched = false;
        bool scanned = false;
        while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
            const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 3)));
            plan.steps << detail;
            if (detail.startsWith(QLatin1String("SEARCH")) && detail.contains(QLatin1String("INDEX"))) searched = true;
            if (detail.startsWith(QLatin1String("SCAN"))) scanned = true;
        }
        // One search by index is needed and a single scan spoils it, even a scan along an index. A
        // sort step for order by starts with neither word and changes nothing. A search by integer
        // primary key alone does not count, as its text lacks the word INDEX.
        plan.usesIndex = searched && !scanned;
        plans.push_back(plan);
    }
    return plans;
}

}  // namespace Bench
