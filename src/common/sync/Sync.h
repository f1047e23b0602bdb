#pragma once

#include "Dav.h"
#include "SyncState.h"

#include "common/interchange/Interchange.h"

#include <QObject>
#include <QStringList>
#include <QTime>

#include <atomic>
#include <memory>
#include <optional>

class Clock;
class QThread;

// Two-way sync of a data set with one calendar and one address book on a CalDAV / CardDAV
// server. The network runs on a worker thread; every read and write of the database runs on
// the thread that owns the data set (the window's), in short transactions.
namespace Sync {

struct Found {
    QString name;  // displayname, else the last part of the path
    QString url;
};

struct Collections {
    QList<Found> calendars;
    QList<Found> addressBooks;
};

// The calendars and address books of the account at url: the URL itself when it is one, else
// through /.well-known/, current-user-principal and the home sets. Throws Error.
Collections Discover(DavClient& client, const QUrl& url);

// The collection of list named name (its displayname or the last part of its path), or the
// first one when name is empty; empty when there is none.
QString Choose(const QList<Found>& list, const QString& name);

struct Summary {
    int in = 0;             // resources taken in, or removed here as the server removed them
    int out = 0;            // resources sent, or removed from the server
    QStringList conflicts;  // texts of the entries kept as "Conflict: " copies
    QStringList refused;    // why a resource was left out
    QString error;          // empty when the sync finished
    int requests = 0;
    Failure failure = Failure::None;  // why it did not finish, as a code
    // "Synced 12:04: 3 in, 1 out" with the conflicts and refusals, or "Sync failed: ...".
    QString Text(const QTime& finished) const;
};

}  // namespace Sync

Q_DECLARE_METATYPE(Sync::Summary)

namespace Sync {

// Runs one sync at a time. Lives on the data set's thread.
class Runner : public QObject {
    Q_OBJECT
public:
    explicit Runner(Interchange::DataSet set, QObject* parent = nullptr);
    ~Runner() override;

    bool Running() const { return thread_ != nullptr; }
    // Where the day is read from at the start of each sync; the system's clock when none.
    void SetClock(const Clock* clock) { clock_ = clock; }
    // Starts a sync with settings; Finished comes when it is over. False when one runs already.
    bool Start(const Settings& settings, const QString& password, const Limits& limits = {});
    // Runs a sync and waits for it, the event loop running meanwhile.
    Summary Run(const Settings& settings, const QString& password, const Limits& limits = {});
    // Asks a running sync to stop at once and waits for it: what it did is kept.
    void Stop();

Q_SIGNALS:
    void Finished(const Sync::Summary& summary);

private:
    void Done(const Summary& summary);
    Interchange::DataSet set_;
    const Clock* clock_ = nullptr;
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic_bool> stop_;
};

}  // namespace Sync

class SecretStore;

namespace Sync {

// "quorvin --sync-setup FOLDER URL USER [--calendar NAME] [--addressbook NAME]" and
// "quorvin --sync FOLDER [--password-stdin]": the password always from standard input or the
// secret store. Returns the exit code; nothing when the arguments are no such command.
std::optional<int> RunCommandLine(int argc, char* argv[]);
// Whether the arguments are one of those commands.
inline bool IsCommandLine(int argc, char* argv[]) {
    return argc >= 2 && (qstrcmp(argv[1], "--sync-setup") == 0 || qstrcmp(argv[1], "--sync") == 0);
}
// The same with the secret store given, for the tests.
int RunSyncCommand(const QStringList& arguments, SecretStore& secrets);

}  // namespace Sync
