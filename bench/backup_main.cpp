// quorvin_bench_backup: the daily backup of a large data set as the window's thread takes it,
// a step on each pass of the event loop, against a probe timer that stands for the window's
// events: the longest any of them waits while the backup runs (target: 50 ms). The baseline is
// SQLite's backup of the whole file in one call, through the C API.
#include "Generator.h"

#include "base/Error.h"
#include "common/datasets/Backups.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int ProbeMs = 5;
constexpr qint64 TargetMs = 50;

struct Run {
    double seconds = 0;
    double longestStepMs = 0;
    double longestWaitMs = 0;
    int steps = 0;
};

Run Stepped(Database& db, const QString& folder, const QString& dest) {
    Run run;
    Backups::Job job(db, folder, dest);
    QElapsedTimer clock;
    clock.start();
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        QElapsedTimer step;
        step.start();
        const bool done = job.Step(Backups::PagesPerStep);
        run.longestStepMs = std::max(run.longestStepMs, step.nsecsElapsed() / 1e6);
        ++run.steps;
        if (done) QCoreApplication::quit();
    });
    // The window's events: each probe should come ProbeMs after the last; what it comes later waited.
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(ProbeMs);
    QElapsedTimer sinceProbe;
    sinceProbe.start();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        run.longestWaitMs = std::max(run.longestWaitMs, sinceProbe.nsecsElapsed() / 1e6 - ProbeMs);
        sinceProbe.restart();
    });
    stepper.start();
    probe.start();
    QCoreApplication::exec();
    run.seconds = clock.nsecsElapsed() / 1e9;
    return run;
}

double Whole(Database& db, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    sqlite3* dest = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(dest, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db.Handle(), "main");
    if (backup) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    sqlite3_close(dest);
    return clock.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/')
                                    : QStringLiteral("bench/datasets/n1000000/");
    try {
        if (!QFileInfo::exists(folder + QStringLiteral("quorvin.mdb"))) {
            std::printf("making %s (about 80 s)\n", qPrintable(folder));
            Generator::Generate(folder, Generator::Options::InProportion(1000000));
        }
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
        QTemporaryDir out;
        // Pairs interleaved, so the file cache treats both alike.
        Run worst;
        double stepped = 0, whole = 0;
        for (int i = 0; i < 3; ++i) {
            whole += Whole(*db, out.filePath(QStringLiteral("whole%1.mdb").arg(i)));
            const Run run = Stepped(*db, folder, out.filePath(QStringLiteral("stepped%1").arg(i)));
            stepped += run.seconds;
            worst.longestStepMs = std::max(worst.longestStepMs, run.longestStepMs);
            worst.longestWaitMs = std::max(worst.longestWaitMs, run.longestWaitMs);
            worst.steps = run.steps;
        }
        std::printf("backup of %s: %d steps of %d pages\n", qPrintable(folder), worst.steps, Backups::PagesPerStep);
        std::printf("  stepped on the event loop / C API whole in one call: %.2f / %.2f s (%.2fx)\n", stepped / 3,
                    whole / 3, stepped / whole);
        std::printf("  longest step %.1f ms; longest wait of an event while it ran %.1f ms (target %lld ms): %s\n",
                    worst.longestStepMs, worst.longestWaitMs, TargetMs,
                    worst.longestWaitMs <= TargetMs ? "met" : "MISSED");
        return 0;
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
