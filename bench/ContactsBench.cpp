/*
 * Measures the contacts view at several data set sizes on three levels: Views::ShowContacts on a
 * loaded main form, the queries through the recordset layer, and the same SQL through kept C API
 * statements. Open builds one Set per size, and the benchmarks, the paired comparisons and the
 * query plans all work on these sets. The contacts planted under one letter are alike at every
 * size, so a difference in their times comes from the rest of the table. The printing functions
 * find their results by rebuilding the names with Name.
 */
#include "ContactsBench.h"

#include "BenchSupport.h"
#include "Generator.h"
#include "Paired.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "forms/main/ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace ContactsBench {

namespace {

// The three texts are shared by Statements, RunRecordset and PrintPlans, so that the times and the
// plans concern the same SQL.
const char* const LookupSql = "select code from contact_cat where name = ?";
// The column order matters to Statements::Run, which reads code as column 0 and the texts as
// columns 1 to 8. RunRecordset goes by the names instead.
const char* const AllSql =
    "select code, surname, names, address, work_tel, home_tel, mobile_tel, email, info_plus from contacts "
    "where file_under = ? order by surname";
// The letter stays the first parameter, as in AllSql, which lets Statements::Run bind it in one
// place for both.
const char* const InCategorySql =
    "select code, surname, names, address, work_tel, home_tel, mobile_tel, email, info_plus from contacts "
    "where file_under = ? and cat_code = ? order by surname";

// The planted contacts: the same at every size.
void PlantFixedLetter(Database& db) {
    // A single transaction spares a commit for each of the inserts.
    Transaction transaction(db);
    db.Execute(QStringLiteral("insert into contact_cat (name) values ('Family')"));
    db.Execute(QStringLiteral("insert into contact_cat (name) values ('Work')"));
    static const char* const Surnames[] = {"Xu", "Xavier", "Ximénez", "Xiong", "Xenakis"};
    static const char* const Names[] = {"Ada", "Ben", "Chloé", "Dmitri"};
    for (const char* category : {"Contacts", "Family", "Work"}) {
        for (int i = 0; i < PlantedPerCategory; ++i) {
            // The pair of i % 5 and i / 5 keeps surnames distinct within a category: i = 7 gives
            // "Ximénez 1". The same surnames come back in the other two categories, so a query
            // over all categories meets each of them three times.
            const QString surname = QString::fromUtf8(Surnames[i % 5]) + QStringLiteral(" %1").arg(i / 5);
            // The category's code is selected by name, the last parameter. A name absent from
            // contact_cat would insert no row and raise no error. For i = 7 the work number ends
            // in 0007, the home number in 007 and info_plus stays empty.
            db.Execute(
                QStringLiteral("insert into contacts (cat_code, surname, file_under, names, address, work_tel, "
                               "home_tel, mobile_tel, email, info_plus) select code, ?, 'X', ?, ?, ?, ?, ?, ?, ? "
                               "from contact_cat where name = ?"),
                {surname, QString::fromUtf8(Names[i % 4]), QStringLiteral("%1 Harbour Road\r\nNewcastle").arg(i + 1),
                 QStringLiteral("020 7946 %1").arg(i, 4, 10, QLatin1Char('0')),
                 i % 2 ? QStringLiteral("01632 960%1").arg(i, 3, 10, QLatin1Char('0')) : QString(),
                 QStringLiteral("07700 900%1").arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("x%1@example.org").arg(i), i % 10 == 0 ? QStringLiteral("Not empty") : QString(),
                 QString::fromLatin1(category)});
        }
    }
    transaction.Commit();
}

QString EnsureDataSet(const QString& cacheRoot, std::int64_t n, std::uint64_t seed) {
    // Size, seed and generator version make up the folder name, so changing one of them leads to a
    // new data set. A change to PlantFixedLetter alone does not, and a cached set then keeps the
    // contacts planted before.
    return Bench::CachedDataSet(cacheRoot,
                                QStringLiteral("contacts%1-seed%2-v%3").arg(n).arg(seed).arg(Generator::Version),
                                QStringLiteral("%1 contacts").arg(n), [&](const QString& folder) {
                                    Generator::Options options;
                                    options.seed = seed;
                                    options.contacts = n;
                                    Generator::Generate(folder, options);
                                    // The planting needs the finished tables, so it follows the
                                    // generator. The database closes when the lambda returns,
                                    // before the folder is used for measuring.
                                    auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
                                    PlantFixedLetter(*db);
                                });
}

struct StmtDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// The message is that of the latest call on the connection, so no other call on db may come
// between the failure and this one.
[[noreturn]] void Fail(sqlite3* db, const char* sql) {
    throw Error(Error::DatabaseFailure,
                QStringLiteral("'%1' failed: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(db))));
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql);
    return Stmt(raw);
}

// A text read as the view reads it: converted into a QString.
std::size_t TextSize(sqlite3_stmt* stmt, int column) {
    // A null column gives a null pointer and zero bytes, which become an empty QString of size 0.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                           sqlite3_column_bytes(stmt, column));
    return std::size_t(text.size());
}

// The view's queries with the statements prepared once and reset for each call.
class Statements {
public:
    // If a later statement cannot be prepared, the ones already made are finalized as the
    // exception leaves the constructor. The connection must outlive the object.
    explicit Statements(sqlite3* db) :
          db_(db),
          lookup_(Prepare(db, LookupSql)),
          all_(Prepare(db, AllSql)),
          inCategory_(Prepare(db, InCategorySql)) {}

    // Rows read; category "" stands for all categories.
    int Run(const char* letter, const char* category) {
        // Assumes all categories; the branch below switches to the other statement once the
        // category's code is known.
        sqlite3_stmt* contacts = all_.get();
        if (*category) {
            sqlite3_stmt* lookup = lookup_.get();
            sqlite3_reset(lookup);
            sqlite3_bind_text(lookup, 1, category, -1, SQLITE_STATIC);
            if (sqlite3_step(lookup) != SQLITE_ROW) Fail(db_, LookupSql);
            const int code = sqlite3_column_int(lookup, 0);
            // The code has been copied out by now, as the row is no longer available after the
            // reset.
            sqlite3_reset(lookup);
            contacts = inCategory_.get();
            // SQLite refuses to bind to a statement that has been stepped and not reset, so both
            // branches reset first, which also covers an earlier call that ended in Fail.
            sqlite3_reset(contacts);
            sqlite3_bind_int(contacts, 2, code);
        } else {
            sqlite3_reset(contacts);
        }
        // SQLITE_STATIC stores the pointer without copying, and a reset does not clear it, so the
        // letter must stay valid until the next binding. The literals in Cases do.
        sqlite3_bind_text(contacts, 1, letter, -1, SQLITE_STATIC);
        int rows = 0;
        // Every value read goes into this sum, which DoNotOptimize then uses, so the compiler
        // cannot drop the conversions being timed.
        std::size_t sink = 0;
        int rc;
        while ((rc = sqlite3_step(contacts)) == SQLITE_ROW) {
            sink += std::size_t(sqlite3_column_int(contacts, 0));
            for (int column = 1; column <= 8; ++column) sink += TextSize(contacts, column);
            ++rows;
        }
        // The loop ends on an error as well as at the last row; only SQLITE_DONE means that all
        // rows were read.
        if (rc != SQLITE_DONE) Fail(db_, sqlite3_sql(contacts));
        sqlite3_reset(contacts);
        benchmark::DoNotOptimize(sink);
        return rows;
    }

private:
    sqlite3* db_;
    Stmt lookup_;
    Stmt all_;
    Stmt inCategory_;
};

// The same through the recordset layer, every field read as the view reads it.
int RunRecordset(Database& db, const char* letter, const char* category) {
    const QString letterText = QString::fromLatin1(letter);
    // Assigned in one of the two branches, so that a single loop reads either result.
    Recordset contacts;
    if (*category) {
        Recordset lookup = db.OpenRecordset(QString::fromLatin1(LookupSql), RecordsetType::ForwardOnly,
                                            {QString::fromLatin1(category)});
        const int code = lookup.Int(u"code");
        lookup.Close();
        contacts = db.OpenRecordset(QString::fromLatin1(InCategorySql), RecordsetType::ForwardOnly, {letterText, code});
    } else {
        contacts = db.OpenRecordset(QString::fromLatin1(AllSql), RecordsetType::ForwardOnly, {letterText});
    }
    int rows = 0;
    std::size_t sink = 0;
    for (; !contacts.AtEOF(); contacts.MoveNext(), ++rows) {
        sink += std::size_t(contacts.Int(u"code"));
        // These have to remain the same eight texts that Statements::Run reads, or the two sides
        // no longer do equal work.
        for (const char16_t* field :
             {u"surname", u"names", u"address", u"work_tel", u"home_tel", u"mobile_tel", u"email", u"info_plus"})
            sink += std::size_t(contacts.Text(field).size());
    }
    contacts.Close();
    benchmark::DoNotOptimize(sink);
    return rows;
}

// With 1000 contacts and letter X the ending is /contacts:1000/letter:X, and the category Work
// adds /cat:Work. Registration and lookup both go through here, so the format can change in this
// one place.
std::string Name(const char* bench, std::int64_t n, const char* letter, const char* category) {
    return std::string(bench) + "/contacts:" + std::to_string(n) + "/letter:" + letter + (*category ? "/cat:" : "") +
           category;
}

struct Case {
    const char* letter;
    const char* category;
};
// The order counts: PrintTargets takes the first two by position. The third is measured, paired
// and listed in the table, but has no target line.
constexpr Case Cases[] = {{FixedLetter, ""}, {FixedLetter, FixedCategory}, {DenseLetter, ""}};

}  // namespace

// ModCommon is given the prompts and the clock, and ForMain is given ModCommon. Destruction runs
// backwards through the members, so each goes before the things it was given.
struct Set {
    std::int64_t n = 0;
    Bench::QuietPrompts prompts;
    Bench::FixedClock clock;
    std::unique_ptr<ModCommon> common;
    std::unique_ptr<ForMain> main;
    std::unique_ptr<Statements> statements;  // finalized before the database closes
};

// Each Set has an allocation of its own, so the pointers that benchmarks and pairs keep stay valid
// when the vector grows or moves.
struct Sets {
    std::vector<std::unique_ptr<Set>> sets;
};

SetsPtr Open(const QString& cacheRoot, const std::vector<std::int64_t>& sizes, std::uint64_t seed) {
    SetsPtr all(new Sets);
    for (const std::int64_t n : sizes) {
        auto s = std::make_unique<Set>();
        s->n = n;
        const QString folder = EnsureDataSet(cacheRoot, n, seed);
        s->common = std::make_unique<ModCommon>(s->prompts, s->clock);
        s->main = std::make_unique<ForMain>(*s->common);
        // No dialog appears on a failure, so the messages kept by the prompts are put into the
        // error, where the reason can be read.
        if (!s->main->Form_Load(folder) || !s->common->Db)
            throw Error(Error::DatabaseFailure, QStringLiteral("The data set in %1 did not open: %2")
                                                    .arg(folder, s->prompts.shown.join(QStringLiteral("; "))));
        // Once stopped, the timer cannot fire while ShowContacts below processes events.
        s->main->TimMain->stop();
        s->main->ChooseItem(s->main->CmbMode, s->main->CmbMode->findText(Mode::Contacts));
        // Comes last because it needs the open handle. The kept statements run on the form's own
        // connection, the one RunRecordset uses too.
        s->statements = std::make_unique<Statements>(s->common->Db->Handle());
        all->sets.push_back(std::move(s));
    }
    return all;
}

namespace {

// Counts the rows with a text in column 2 rather than all grid rows, so blank rows do not raise
// the figure.
int Entries(const FlexGrid& grid) {
    int entries = 0;
    for (int row = 0; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 2).isEmpty()) ++entries;
    return entries;
}

void ShowContacts(benchmark::State& state, Set* s, Case c) {
    ForMain& main = *s->main;
    // Views::ShowContacts is passed neither letter nor category, so both are set on the form
    // first. Doing it before the loop keeps whatever the change sets off out of the timing.
    main.LabLetter->setText(QString::fromLatin1(c.letter));
    // The empty category is a sign used only among the cases here; the combo box lists that choice
    // under the text from AllCategories.
    const QString category = *c.category ? QString::fromLatin1(c.category) : AllCategories();
    main.CmbContacts->setCurrentIndex(main.CmbContacts->findText(category));
    for (auto _ : state) Views::ShowContacts(*s->common);
    QApplication::processEvents();  // the painting, which is not part of the timing
    state.counters["rows"] = Entries(*main.FGrPaper);
    // Any message shown makes the benchmark fail. The list is cleared afterwards, as the next
    // benchmark on this set would otherwise fail for the same message.
    if (!s->prompts.shown.isEmpty()) {
        const std::string text = s->prompts.shown.join(QStringLiteral("; ")).toStdString();
        s->prompts.shown.clear();
        state.SkipWithError(text.c_str());
    }
}

}  // namespace

void Register(Sets& all) {
    for (const auto& owned : all.sets) {
        // The benchmarks keep this bare pointer and run after Register has returned, so the Sets
        // must live until they are done.
        Set* s = owned.get();
        for (const Case& c : Cases) {
            benchmark::RegisterBenchmark(Name("BM_ShowContacts", s->n, c.letter, c.category).c_str(), ShowContacts, s,
                                         c)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name("BM_ContactQuery_Recordset", s->n, c.letter, c.category).c_str(),
                                         [s, c](benchmark::State& state) {
                                             int rows = 0;
                                             for (auto _ : state)
                                                 rows = RunRecordset(*s->common->Db, c.letter, c.category);
                                             state.counters["rows"] = rows;
                                         })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name("BM_ContactQuery_RawSqliteKept", s->n, c.letter, c.category).c_str(),
                                         [s, c](benchmark::State& state) {
                                             int rows = 0;
                                             for (auto _ : state) rows = s->statements->Run(c.letter, c.category);
                                             state.counters["rows"] = rows;
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

void AddPairs(Sets& all) {
    for (const auto& owned : all.sets) {
        Set* s = owned.get();
        for (const Case& c : Cases) {
            // Reads "letter X" for all categories and "letter X, Work" for a single one.
            const std::string detail =
                std::string("letter ") + c.letter + (*c.category ? std::string(", ") + c.category : "");
            // The two functions follow the order in the title, recordset first and kept statements
            // second. Both hold s, so the Sets must outlive the paired run.
            Paired::Add(
                Paired::Said("contacts query, recordset / C API kept", s->n, detail), 1.5,
                [s, c] { RunRecordset(*s->common->Db, c.letter, c.category); },
                [s, c] { s->statements->Run(c.letter, c.category); });
        }
    }
}

void PrintPlans(Sets& all) {
    if (all.sets.empty()) return;
    // Only the last set is asked, which is the largest one if the sizes were given in rising
    // order.
    Set& s = *all.sets.back();
    std::printf("Query plans of the contacts view (EXPLAIN QUERY PLAN, %lld contacts)\n", static_cast<long long>(s.n));
    for (const char* sql : {LookupSql, AllSql, InCategorySql}) {
        // The parameters stay unbound, since EXPLAIN QUERY PLAN describes the statement without
        // running it. The readable detail is column 3 of each row.
        Stmt stmt = Prepare(s.common->Db->Handle(), (std::string("EXPLAIN QUERY PLAN ") + sql).c_str());
        QStringList steps;
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 3)));
        std::printf("  %s\n    %s\n", sql, qPrintable(steps.join(QStringLiteral(" | "))));
    }
    std::printf("\n");
    // Flushed so that the plans come out ahead of later output that does not pass through this
    // buffer.
    std::fflush(stdout);
}

void SetsDeleter::operator()(Sets* sets) const { delete sets; }

void PrintTargets(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes) {
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    for (const Case& c : {Cases[0], Cases[1]}) {
        const char* what = *c.category ? "one letter in one category" : "one letter";
        for (const std::int64_t n : sizes) {
            // Both times are needed for a ratio: 300 against 120 microseconds gives 2.50x, which
            // is met.
            const double layer = us(Name("BM_ContactQuery_Recordset", n, c.letter, c.category));
            const double kept = us(Name("BM_ContactQuery_RawSqliteKept", n, c.letter, c.category));
            if (layer > 0 && kept > 0)
                std::printf(
                    "  contacts query, %s, recordset within 3x of the C API with statements kept (%lld "
                    "contacts): %.2fx  %s\n",
                    what, static_cast<long long>(n), layer / kept, verdict(layer / kept <= 3.0));
        }
        // Compares the last size with the first, so the sizes have to be in rising order for the
        // ratio to show growth. 420 microseconds at the largest against 300 at the smallest gives
        // 1.40x, within the limit of 1.5.
        if (sizes.size() >= 2) {
            const double small = us(Name("BM_ShowContacts", sizes.front(), c.letter, c.category));
            const double large = us(Name("BM_ShowContacts", sizes.back(), c.letter, c.category));
            if (small > 0 && large > 0)
                std::printf(
                    "  ShowContacts, %s, flat in the contacts of other letters (%lld vs %lld contacts): "
                    "%.2fx  %s\n",
                    what, static_cast<long long>(sizes.back()), static_cast<long long>(sizes.front()), large / small,
                    verdict(large / small <= 1.5));
        }
    }
}

void PrintTable(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes) {
    if (sizes.empty()) return;
    // A negative time stands for a benchmark that did not run and prints as a dash.
    const auto cell = [](double v) {
        char text[32];
        if (v < 0) return std::string("-");
        std::snprintf(text, sizeof text, "%.1f", v);
        return std::string(text);
    };
    // Zero is turned away here too, since b is the divisor. 250 and 100 give "2.50".
    const auto ratio = [](double a, double b) {
        char text[32];
        if (a <= 0 || b <= 0) return std::string("-");
        std::snprintf(text, sizeof text, "%.2f", a / b);
        return std::string(text);
    };
    std::printf("\nContacts: real time per call in microseconds; ratio = recordset / C API with statements kept\n");
    // The widths are repeated in the row format below; the two must change together or the columns
    // no longer line up.
    std::printf("%-9s %-22s %12s %10s %10s %7s\n", "contacts", "letter", "ShowContacts", "recordset", "kept", "ratio");
    for (const std::int64_t n : sizes) {
        for (const Case& c : Cases) {
            const double show = us(Name("BM_ShowContacts", n, c.letter, c.category));
            const double layer = us(Name("BM_ContactQuery_Recordset", n, c.letter, c.category));
            const double kept = us(Name("BM_ContactQuery_RawSqliteKept", n, c.letter, c.category));
            const std::string letter = std::string(c.letter) + (*c.category ? std::string(", ") + c.category : "");
            std::printf("%-9lld %-22s %12s %10s %10s %7s\n", static_cast<long long>(n), letter.c_str(),
                        cell(show).c_str(), cell(layer).c_str(), cell(kept).c_str(), ratio(layer, kept).c_str());
        }
    }
}

}  // namespace ContactsBench
