#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include <sys/types.h>

// One program per data set: the program that holds a data set listens on a local socket named
// after its folder, and a second start on that folder asks it to show its window instead of
// being refused. The socket lives in a folder only the user can reach, and each side checks
// that the other is a process of the same user. Plain POSIX sockets: a start need not load a
// network library for this.
namespace Instance {

// The socket's path for the data set in folder: in $XDG_RUNTIME_DIR, or a folder of the user's
// own under /tmp, named from a hash of the folder's canonical path and the user id. "" when no
// folder that only the user can reach is to be had.
QString SocketPath(const QString& folder);

enum class Reply {
    Shown,      // the holder showed its window
    NoAnswer,   // a program listens but did not answer in time, or is not the user's
    NoProgram,  // nobody listens
};

// Asks the program that listens for folder to show its window, waiting up to timeoutMs.
Reply AskToShow(const QString& folder, int timeoutMs = 1000);

}  // namespace Instance

// The listening side, kept by the main window while it holds a data set. It answers in the
// event loop of its thread.
class InstanceServer final : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens for folder's data set, instead of any other; false when it cannot.
    bool Listen(const QString& folder);
    void Close();

    // Only a peer of this user is answered (tests name another).
    uid_t AllowedUser;

Q_SIGNALS:
    void ShowAsked();

private:
    class Listening;
    class Peer;

    void Accept();
    void Read(Peer* peer);

    std::unique_ptr<Listening> listening_;
};
