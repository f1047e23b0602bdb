/*
 * Makes QtKeychain's asynchronous jobs behave as blocking calls: Read and Write each set up a job,
 * Finished waits for it in a local event loop, and ResultOf reduces its error to a Result.
 */
#include "Keychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

const QString Service = QStringLiteral("Quorvin");
constexpr int AnswerMs = 10000;

// Runs job and waits for it, at most AnswerMs.
bool Finished(QKeychain::Job& job) {
    // The jobs are local variables of Read and Write, so the library must not delete them itself.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(AnswerMs, &loop, &QEventLoop::quit);
    job.start();
    // If finished came during start, quit had no running loop to end, and exec would wait out the
    // timer.
    if (!done) loop.exec();
    return done;
}

SecretStore::Result ResultOf(const QKeychain::Job& job) {
    switch (job.error()) {
        case QKeychain::NoError:
            return SecretStore::Result::Ok;
        case QKeychain::EntryNotFound:
            return SecretStore::Result::NotFound;
        default:
            return SecretStore::Result::NoStore;
    }
}

}  // namespace

SecretStore::Result KeychainStore::Read(const QString& key, QString& secret) {
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    if (!Finished(job)) return Result::NoStore;
    const Result result = ResultOf(job);
    if (result == Result::Ok) secret = job.textData();
    return result;
}

SecretStore::Result KeychainStore::Write(const QString& key, const QString& secret) {
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(secret);
    if (!Finished(job)) return Result::NoStore;
    return ResultOf(job);
}

// One arg call fills both places, so a %2 inside user is not itself replaced.
QString SyncSecretKey(const QString& url, const QString& user) { return QStringLiteral("sync %1 %2").arg(user, url); }
