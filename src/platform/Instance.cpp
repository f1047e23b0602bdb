#include "Instance.h"

#include "base/Descriptor.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray Ask = QByteArrayLiteral("show\n");
const QByteArray Answer = QByteArrayLiteral("shown\n");

// A peer that has not asked by then is dropped.
constexpr int AskWithinMs = 2000;
// Connections accepted and not yet asked; more are closed at once, so a flood of them cannot
// take the descriptors the program needs.
constexpr qsizetype MaxWaiting = 16;

// A folder for the socket that nobody else can enter or replace: ours, 0700, no symbolic link.
bool OnlyOurs(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 0077) == 0;
}

QString SocketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && OnlyOurs(runtime)) return QString::fromLocal8Bit(runtime);
    const QByteArray own = "/tmp/quorvin-" + QByteArray::number(::getuid());
    ::mkdir(own.constData(), 0700);  // refused when it exists: then it has to pass the test
    return OnlyOurs(own) ? QString::fromLocal8Bit(own) : QString();
}

// The socket's address; false when there is none or the path does not fit.
bool AddressOf(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.contains('\0') || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// The user the process at the other end of a connected local socket runs as; -1 if unknown.
qint64 PeerUser(int descriptor) {
#ifdef SO_PEERCRED
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer)
        return qint64(peer.uid);
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(descriptor, &uid, &gid) == 0) return qint64(uid);
#endif
    return -1;
}

}  // namespace

namespace Instance {

QString SocketPath(const QString& folder) {
    const QString where = SocketFolder();
    if (where.isEmpty()) return QString();
    QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray name = canonical.toUtf8() + '\0' + QByteArray::number(::getuid());
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(32);
    return where + QStringLiteral("/quorvin-") + QString::fromLatin1(hash);
}

Reply AskToShow(const QString& folder, int timeoutMs) {
    sockaddr_un address;
    const QByteArray path = QFile::encodeName(SocketPath(folder));
    if (!AddressOf(path, address)) return Reply::NoProgram;
    // Only a socket is asked: a file or a link at its place was left by nobody who listens.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode)) return Reply::NoProgram;
    timeoutMs = std::max(timeoutMs, 1);
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return std::max<qint64>(0, timeoutMs - clock.elapsed()); };

    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.Valid()) return Reply::NoProgram;
    // A holder whose queue of connections is full keeps connect (and send) waiting: no longer
    // than the time left.
    for (;;) {
        const qint64 wait = std::max<qint64>(1, left());
        const timeval limit{time_t(wait / 1000), suseconds_t((wait % 1000) * 1000)};
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
        if (errno == EINTR && left() > 0) continue;
        return errno == EAGAIN || errno == EINTR ? Reply::NoAnswer : Reply::NoProgram;
    }
    if (PeerUser(socket.Get()) != qint64(::getuid())) return Reply::NoAnswer;
    if (::send(socket.Get(), Ask.constData(), size_t(Ask.size()), MSG_NOSIGNAL) != Ask.size()) return Reply::NoAnswer;

    // Only the few bytes of the answer are read, whatever the holder sends.
    char reply[8] = {};
    static_assert(sizeof reply >= 6);
    qsizetype got = 0;
    while (got < Answer.size()) {
        const qint64 wait = left();
        if (wait <= 0) break;
        pollfd ready{socket.Get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(wait));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        const ssize_t count = ::recv(socket.Get(), reply + got, size_t(Answer.size() - got), MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (count <= 0) break;  // closed, or an error
        got += count;
    }
    return QByteArray(reply, got) == Answer ? Reply::Shown : Reply::NoAnswer;
}

}  // namespace Instance

// The listening socket and the connections that have not asked yet.
class InstanceServer::Listening {
public:
    Listening(Descriptor listening, const QByteArray& where, const struct stat& file) :
          socket(std::move(listening)),
          path(where),
          device(file.st_dev),
          inode(file.st_ino),
          notifier(socket.Get(), QSocketNotifier::Read) {}
    ~Listening() {
        // Removed only while it is still ours.
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_dev == device &&
            info.st_ino == inode)
            ::unlink(path.constData());
    }

    Descriptor socket;
    const QByteArray path;
    const dev_t device;
    const ino_t inode;
    QSocketNotifier notifier;
    QObject peers;  // the Peers, deleted before the notifier and the socket
};

class InstanceServer::Peer final : public QObject {
public:
    Peer(Descriptor connected, QObject* parent) :
          QObject(parent), socket(std::move(connected)), notifier(socket.Get(), QSocketNotifier::Read, this) {}

    // Closed once control is back in the event loop: this may be inside its own notifier's signal.
    void Drop() {
        notifier.setEnabled(false);
        deleteLater();
    }

    Descriptor socket;
    QSocketNotifier notifier;  // declared after the socket: gone before it is closed
    QByteArray asked;
};

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), AllowedUser(::getuid()) {}

InstanceServer::~InstanceServer() { Close(); }

bool InstanceServer::Listen(const QString& folder) {
    Close();
    sockaddr_un address;
    const QByteArray path = QFile::encodeName(Instance::SocketPath(folder));
    if (!AddressOf(path, address)) return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.Valid()) return false;
    // Whoever held the data set before is gone, or we could not have opened it: what it left at
    // the socket's place is stale. unlink removes a link itself, and bind makes a new file (it
    // refuses one that is there), so nothing planted is followed. The folder is the user's alone,
    // so nobody comes between; the socket is made the user's alone too.
    ::unlink(path.constData());
    struct stat file {};
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::lstat(path.constData(), &file) != 0 ||
        !S_ISSOCK(file.st_mode) || ::listen(socket.Get(), int(MaxWaiting)) != 0) {
        ::unlink(path.constData());
        return false;
    }
    listening_ = std::make_unique<Listening>(std::move(socket), path, file);
    connect(&listening_->notifier, &QSocketNotifier::activated, this, &InstanceServer::Accept);
    return true;
}

void InstanceServer::Close() { listening_.reset(); }

void InstanceServer::Accept() {
    for (;;) {
        Descriptor connected(::accept4(listening_->socket.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!connected.Valid()) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors, say: the connection stays queued and the notifier would fire
                // again at once, so it rests a moment.
                listening_->notifier.setEnabled(false);
                QTimer::singleShot(200, &listening_->peers, [this] { listening_->notifier.setEnabled(true); });
            }
            return;
        }
        if (PeerUser(connected.Get()) != qint64(AllowedUser)) continue;  // closed unanswered
        if (listening_->peers.children().size() >= MaxWaiting) continue;
        auto* peer = new Peer(std::move(connected), &listening_->peers);
        connect(&peer->notifier, &QSocketNotifier::activated, this, [this, peer] { Read(peer); });
        QTimer::singleShot(AskWithinMs, peer, [peer] { peer->Drop(); });
    }
}

void InstanceServer::Read(Peer* peer) {
    // Only the few bytes of the question are read, whatever a peer sends.
    char bytes[8];
    static_assert(sizeof bytes >= 5);
    const ssize_t count = ::recv(peer->socket.Get(), bytes, size_t(Ask.size() - peer->asked.size()), 0);
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (count <= 0) {
        peer->Drop();  // closed before it asked
        return;
    }
    peer->asked.append(bytes, count);
    if (!Ask.startsWith(peer->asked)) {
        peer->Drop();
        return;
    }
    if (peer->asked.size() < Ask.size()) return;
    // A fresh connection has room for these few bytes; the asker reads them before it sees the close.
    ::send(peer->socket.Get(), Answer.constData(), size_t(Answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    peer->Drop();
    Q_EMIT ShowAsked();
}
