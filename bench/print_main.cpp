// quorvin_bench_print: the address book of 10,000 contacts and months of the data set of
// 1,000,000 appointments written as PDF files, as File > Export as PDF... writes them.
//
//   quorvin_bench_print [--sizes=1000000] [--contacts=10000] [--datasets=DIR] [Google Benchmark flags]
//
// The data sets are made on first use and kept in DIR (default "datasets" beside the program,
// shared with quorvin_bench). Each figure has its reading beside it: the entries read through
// the views' routines against the same rows read through the SQLite C API with its statements
// kept, the two run in turn.
#include "BenchFlags.h"
#include "BenchSupport.h"
#include "Generator.h"

#include "base/Error.h"
#include "common/print/Print.h"
#include "common/rules/Letters.h"
#include "storage/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Each repetition adds one value to every list in Figures. Being odd, the number makes the median
// a time that was really measured.
constexpr int Repetitions = 5;

// Gives -1 when nothing was measured. With an even number of values it takes the upper of the
// middle two: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The address book's rows of every letter through the C API, its statement kept: the columns
// the card is made of, converted into QStrings as the view does.
class ContactStatement {
public:
    explicit ContactStatement(sqlite3* db) {
        // Run reads these columns by position, the code as a number and columns 1 to 8 as text, so
        // a change to this list needs the same change in its loop.
        const char* sql =
            "select code, surname, names, address, work_tel, home_tel, mobile_tel, email, info_plus from contacts "
            "where file_under = ?1 order by surname";
        // Prepared once here, so that Run pays only for binding and stepping. The flag tells
        // SQLite that the statement will be kept for long.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw Error(Error::DatabaseFailure, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~ContactStatement() { sqlite3_finalize(stmt_); }
    // The object owns its statement; a copy would finalize the same one twice.
    ContactStatement(const ContactStatement&) = delete;
    ContactStatement& operator=(const ContactStatement&) = delete;
    // Reads the contacts letter by letter and returns how many rows it met. The sizes go into sink
    // so that the conversions have a result that is used.
    int Run() {
        int rows = 0;
        std::size_t sink = 0;
        QString letter = QStringLiteral("A");
        do {
            // SQLite refuses to bind to a statement that is still being stepped, so it is reset
            // first; on the first pass this does nothing.
            sqlite3_reset(stmt_);
            const QByteArray text = letter.toUtf8();
            // SQLITE_TRANSIENT makes SQLite keep its own copy, since text is gone by the next pass
            // while the binding is still in place.
            sqlite3_bind_text(stmt_, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(stmt_) == SQLITE_ROW) {
                sink += std::size_t(sqlite3_column_int(stmt_, 0));
                // A NULL column gives a null pointer and 0 bytes, which becomes an empty QString
                // and adds nothing.
                for (int c = 1; c <= 8; ++c)
                    sink += std::size_t(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                                          sqlite3_column_bytes(stmt_, c))
                                            .size());
                ++rows;
            }
            // The walk ends when NextLetter comes round to "A" again. The test stands at the end
            // because the letter is already "A" at the start.
            letter = Letters::NextLetter(letter);
        } while (letter != u"A");
        benchmark::DoNotOptimize(sink);
        return rows;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The cached name holds both the count and the generator's version, so a change in either leads to
// another data set instead of an old one being reused. For 10,000 it begins
// "print-contacts10000-v".
QString EnsureContacts(const QString& cacheRoot, std::int64_t n) {
    return Bench::CachedDataSet(cacheRoot, QStringLiteral("print-contacts%1-v%2").arg(n).arg(Generator::Version),
                                QStringLiteral("%1 contacts").arg(n), [n](const QString& folder) {
                                    Generator::Options options;
                                    options.contacts = n;
                                    Generator::Generate(folder, options);
                                });
}

// The three lists grow together, one value per repetition, while pages and rows keep the last
// run's numbers.
struct Figures {
    std::vector<double> pdf;      // seconds, the whole file
    std::vector<double> reading;  // seconds, Print::Build
    std::vector<double> raw;      // seconds, the C API with statements kept
    int pages = 0;
    qint64 rows = 0;
};
// Filled by Measure under the benchmark's name and read by main once all runs are over.
std::map<std::string, Figures> figures;

// One repetition: the PDF, then the reading and the C API in turn.
void Measure(const std::string& name, Print::DataSet set, const Print::Request& request, const QString& file,
             const std::function<int()>& raw) {
    Figures& f = figures[name];
    QElapsedTimer timer;
    timer.start();
    // WritePdf and Build get the same fixed date, so the figures do not depend on the day of the
    // run.
    f.pages = Print::WritePdf(set, request, file, QDate(2026, 6, 15));
    f.pdf.push_back(timer.nsecsElapsed() / 1e9);
    // Restarting the timer before each part keeps the three times separate; the PDF's time is not
    // carried into the reading's.
    timer.restart();
    const Print::Document document = Print::Build(set, request, QDate(2026, 6, 15));
    f.reading.push_back(timer.nsecsElapsed() / 1e9);
    timer.restart();
    f.rows = raw();
    f.raw.push_back(timer.nsecsElapsed() / 1e9);
    // Uses the document, so the compiler cannot drop the work of building it.
    benchmark::DoNotOptimize(document.blocks.size());
}

// Called anew for each repetition, with its timings gathered in figures. The benchmark's own time
// covers all three parts of Measure together, so the report in main relies on the separate lists.
void BM_Pdf(benchmark::State& state, std::string name, Print::DataSet set, Print::Request request, QString file,
            std::function<int()> raw) {
    for (auto _ : state) Measure(name, set, request, file, raw);
    const Figures& f = figures[name];
    state.counters["pages"] = f.pages;
    state.counters["rows"] = double(f.rows);
}

}  // namespace

// Opens the data sets and prepares the statements while registering, runs everything in one go,
// then prints the medians against their limits. A failure during the preparation ends the program
// with 1 before anything is measured.
int main(int argc, char* argv[]) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Lets the program run without a display, unless the user has chosen a platform. It must come
    // before QGuiApplication, which picks the platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string sizesText = "1000000";
    std::string contactsText = "10000";
    std::string dataDir;
    BenchFlags::Take(argc, argv, "--sizes", sizesText);
    BenchFlags::Take(argc, argv, "--contacts", contactsText);
    BenchFlags::Take(argc, argv, "--datasets", dataDir);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    const QString cacheRoot = dataDir.empty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datasets")
                                              : QString::fromLocal8Bit(dataDir.c_str());
    QTemporaryDir out;
    // Declared before the statements, so destroyed after them: each statement is finalized while
    // its database is still open.
    std::vector<std::unique_ptr<Database>> open;
    std::vector<std::unique_ptr<ContactStatement>> contactStatements;
    std::vector<std::unique_ptr<Bench::DiaryStatements>> diaryStatements;
    // The names in order of registration, which the report follows; the map of figures would sort
    // them as text.
    std::vector<std::string> contactNames, monthNames;
    try {
        for (const std::int64_t n : BenchFlags::Sizes(contactsText)) {
            const QString folder = EnsureContacts(cacheRoot, n);
            open.push_back(Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true));
            Database& db = *open.back();
            contactStatements.push_back(std::make_unique<ContactStatement>(db.Handle()));
            // The benchmark keeps this plain pointer until it runs. It stays good while the vector
            // grows, because only the unique_ptr moves and not the object it owns.
            ContactStatement* kept = contactStatements.back().get();
            Print::Request request;
            request.view = Print::View::Contacts;
            const std::string name = "ContactsPdf/" + std::to_string(n);
            contactNames.push_back(name);
            benchmark::RegisterBenchmark(name.c_str(), BM_Pdf, name, Print::DataSet{db, folder}, request,
                                         out.filePath(QStringLiteral("contacts.pdf")), [kept] { return kept->Run(); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(Repetitions)
                ->ReportAggregatesOnly(true);
        }
        for (const std::int64_t n : BenchFlags::Sizes(sizesText)) {
            const QString folder = Bench::EnsureDataSet(cacheRoot, n, 1);
            open.push_back(Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true));
            Database& db = *open.back();
            diaryStatements.push_back(std::make_unique<Bench::DiaryStatements>(db.Handle()));
            Bench::DiaryStatements* kept = diaryStatements.back().get();
            // The month of the fixed days, and the months of days in use.
            std::vector<QDate> months{QDate(2030, 3, 1)};
            // Each sampled day is turned into the first of its month, so 2014-05-17 stands for
            // 2014-05-01.
            for (const QDate& day : Bench::SampleBusyDays(db.Handle(), 3, 7))
                months.emplace_back(day.year(), day.month(), 1);
            for (const QDate& month : months) {
                Print::Request request;
                request.view = Print::View::Month;
                request.date = month;
                const std::string name =
                    "MonthPdf/" + std::to_string(n) + "/" + month.toString(u"yyyy-MM").toStdString();
                monthNames.push_back(name);
                benchmark::RegisterBenchmark(name.c_str(), BM_Pdf, name, Print::DataSet{db, folder}, request,
                                             out.filePath(QStringLiteral("month.pdf")),
                                             [kept, month] {
                                                 int rows = 0;
                                                 // Counts from the first of the month: in March 2030
                                                 // d runs from 0 to 30, which gives the 1st to the
                                                 // 31st.
                                                 for (int d = 0; d < month.daysInMonth(); ++d)
                                                     rows += kept->Run(month.addDays(d));
                                                 return rows;
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(Repetitions)
                    ->ReportAggregatesOnly(true);
            }
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "quorvin_bench_print: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nTargets (medians of %d runs)\n", Repetitions);
    const auto verdict = [](bool ok) { return ok ? "met" : "MISSED"; };
    // Prints nothing for a benchmark that did not run, as when a filter left it out. The limit is
    // in seconds and is printed in milliseconds.
    const auto line = [&](const std::string& name, double limit) {
        const auto it = figures.find(name);
        if (it == figures.end() || it->second.pdf.empty()) return;
        const Figures& f = it->second;
        const double pdf = Median(f.pdf), reading = Median(f.reading), raw = Median(f.raw);
        // The ratio sets the reading, not the whole PDF, against the C API: 12 ms over 8 ms prints
        // 1.50x. A raw time of 0 prints 0.00x instead of dividing by zero.
        std::printf(
            "  %-28s %lld rows, %d pages: the PDF in %.1f ms — under %.0f ms: %s; its reading %.1f ms, "
            "the C API with statements kept %.1f ms (%.2fx)\n",
            name.c_str(), static_cast<long long>(f.rows), f.pages, pdf * 1e3, limit * 1e3, verdict(pdf < limit),
            reading * 1e3, raw * 1e3, raw > 0 ? reading / raw : 0.0);
    };
    // An address book may take 2 seconds, a month 200 ms.
    for (const std::string& name : contactNames) line(name, 2.0);
    for (const std::string& name : monthNames) line(name, 0.2);
    return 0;
}
