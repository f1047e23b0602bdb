#pragma once

// Runs tests/tools/crash_driver, the program's own data set routines in a process of their
// own, and reads what it printed. A driver that outlives its time is killed and reported as
// hung, so no test waits on it for good.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

struct DriverRun {
    bool finished = false;  // false: it hung and was killed
    bool crashed = false;
    int exitCode = -1;
    QString output;
    qint64 ms = 0;

    // The first "message: " line without its head, or "".
    QString Message() const {
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("message: "))) return line.mid(9);
        return {};
    }
    QString Describe() const {
        return QStringLiteral("finished %1, crashed %2, exit %3 after %4 ms, output:\n%5")
            .arg(finished)
            .arg(crashed)
            .arg(exitCode)
            .arg(ms)
            .arg(output);
    }
};

inline QString DriverPath() { return QStringLiteral(QUORVIN_CRASH_DRIVER); }

inline DriverRun RunDriver(const QStringList& args, int timeoutMs = 15000) {
    DriverRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(DriverPath(), args);
    if (!process.waitForStarted(timeoutMs)) {
        run.output = process.errorString();
        return run;
    }
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.ms = clock.elapsed();
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

// The SHA-256 of every ordinary file under folder, by relative path.
inline QMap<QString, QByteArray> Checksums(const QString& folder) {
    QMap<QString, QByteArray> sums;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).isFile()) continue;  // devices and pipes have no content to compare
        if (QFileInfo(path).fileName() == QLatin1String("quorvin.lock")) continue;  // the folder's lock, empty
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly)) hash.addData(&file);
        sums.insert(QDir(folder).relativeFilePath(path), hash.result().toHex());
    }
    return sums;
}
