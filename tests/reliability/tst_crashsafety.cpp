// A process killed (SIGKILL) at random moments while the program's own routines write: after
// every kill the data set opens again and holds each piece of work whole or not at all. And a
// second process on an open data set is refused at once while the first goes on writing.
#include "Driver.h"
#include "support/TestEnv.h"

#include <algorithm>
#include <csignal>

#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

// Starts the driver and waits for its "ready"; false when it did not get there.
bool StartWriter(QProcess& process, const QString& folder, int timeoutMs = 15000) {
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(DriverPath(), {QStringLiteral("write"), folder});
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (process.canReadLine() || process.waitForReadyRead(100)) {
            while (process.canReadLine())
                if (process.readLine().startsWith("ready")) return true;
        }
        if (process.state() == QProcess::NotRunning) return false;
    }
    return false;
}

void Kill(QProcess& process) {
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(10000);
}

// The seed of a test's kill schedule: QUORVIN_SEED when set, so that a failing schedule can be
// replayed, else a fresh one; printed either way.
quint32 KillSchedule() {
    bool given = false;
    quint32 seed = qEnvironmentVariable("QUORVIN_SEED").toUInt(&given);
    if (!given) seed = QRandomGenerator::global()->generate();
    qInfo("kill schedule: QUORVIN_SEED=%u", seed);
    return seed;
}

}  // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private Q_SLOTS:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        env->Check();
        env.reset();
    }

    // Repeat runs, moves between the diary tables, note saves, range and category deletions.
    void killedWhileWriting() {
        const QString folder = env->MakeDataSet();
        QRandomGenerator random(KillSchedule());
        const int kills = 160;
        int committed = 0;
        for (int i = 0; i < kills; ++i) {
            QProcess writer;
            QVERIFY2(StartWriter(writer, folder), qPrintable(QString::fromUtf8(writer.readAll())));
            QThread::msleep(random.bounded(1, 120));
            Kill(writer);
            committed += int(writer.readAllStandardOutput().count("committed"));
            const DriverRun check = RunDriver({QStringLiteral("check"), folder});
            QVERIFY2(check.finished && check.exitCode == 0,
                     qPrintable(QStringLiteral("after kill %1: ").arg(i + 1) + check.Describe()));
        }
        qInfo("kills survived while writing: %d (%d pieces of work committed between them)", kills, committed);
        QVERIFY(committed > kills);  // the kills landed among real writes
    }

    // Data set creation: a set cut off half-way opens whole or is refused with its message.
    void killedWhileCreating() {
        QRandomGenerator random(KillSchedule());
        const int kills = 50;
        int whole = 0, refused = 0;
        for (int i = 0; i < kills; ++i) {
            const QString base = env->PathOf(QStringLiteral("k%1").arg(i)) + QLatin1Char('/');
            QVERIFY(QDir().mkpath(base));
            QProcess creator;
            creator.start(DriverPath(), {QStringLiteral("create"), base});
            QVERIFY(creator.waitForStarted());
            QThread::msleep(random.bounded(5, 150));
            Kill(creator);
            // The last one may be half-made; the one before it was finished.
            QStringList sets = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            std::sort(sets.begin(), sets.end(),
                      [](const QString& a, const QString& b) { return a.mid(3).toInt() < b.mid(3).toInt(); });
            for (const QString& set : sets.mid(std::max<qsizetype>(0, sets.size() - 2))) {
                const DriverRun open = RunDriver({QStringLiteral("open"), base + set});
                QVERIFY2(open.finished && (open.exitCode == 0 || open.exitCode == 1), qPrintable(open.Describe()));
                if (open.exitCode == 1) {
                    QVERIFY2(open.Message().startsWith(QLatin1String("Fatal: ")), qPrintable(open.Describe()));
                    ++refused;
                } else {
                    ++whole;
                }
            }
        }
        qInfo(
            "kills survived while creating: %d (of the last two data sets of each: %d opened whole, %d half-made "
            "ones refused)",
            kills, whole, refused);
    }

    void secondProcessRefused() {
        const QString folder = env->MakeDataSet();
        QProcess writer;
        QVERIFY(StartWriter(writer, folder));
        const int tries = 50;
        qint64 slowest = 0;
        QByteArray written;
        for (int i = 0; i < tries; ++i) {
            const DriverRun second = RunDriver({QStringLiteral("open"), folder}, 5000);  // no waiting for the lock
            QVERIFY2(second.finished && second.exitCode == 1, qPrintable(second.Describe()));
            QVERIFY2(second.Message().startsWith(QLatin1String("Fatal: ")) &&
                         second.Message().contains(QLatin1String("in use by another program")),
                     qPrintable(second.Describe()));
            slowest = std::max(slowest, second.ms);
            written += writer.readAllStandardOutput();
        }
        QVERIFY(writer.state() == QProcess::Running);
        ::kill(pid_t(writer.processId()), SIGTERM);
        QVERIFY(writer.waitForFinished(15000));
        written += writer.readAllStandardOutput();
        QCOMPARE(writer.exitCode(), 0);
        QVERIFY(written.endsWith("stopped\n"));
        const int committed = int(written.count("committed"));
        QVERIFY2(committed > tries, qPrintable(QString::number(committed)));  // the first kept writing throughout
        qInfo(
            "second processes refused: %d of %d, slowest refusal %lld ms; the first committed %d pieces of work "
            "meanwhile",
            tries, tries, slowest, committed);
        const DriverRun check = RunDriver({QStringLiteral("check"), folder});
        QVERIFY2(check.exitCode == 0, qPrintable(check.Describe()));
    }
};

QUORVIN_TEST_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
