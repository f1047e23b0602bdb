#include "Instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Ask = QByteArrayLiteral("show\n");
const QByteArray Answer = QByteArrayLiteral("shown\n");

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

// The user the process at the other end of a connected local socket runs as; -1 if unknown.
qint64 PeerUser(qintptr descriptor) {
#ifdef SO_PEERCRED
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer)
        return qint64(peer.uid);
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) == 0) return qint64(uid);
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
    const QString path = SocketPath(folder);
    if (path.isEmpty()) return Reply::NoProgram;
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return socket.error() == QLocalSocket::SocketTimeoutError ? Reply::NoAnswer : Reply::NoProgram;
    if (PeerUser(socket.socketDescriptor()) != qint64(::getuid())) return Reply::NoAnswer;
    socket.write(Ask);
    QByteArray reply;
    while (reply.size() < Answer.size() && clock.elapsed() < timeoutMs) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - clock.elapsed()))))
            break;
        reply += socket.read(Answer.size() - reply.size());
    }
    return reply == Answer ? Reply::Shown : Reply::NoAnswer;
}

}  // namespace Instance

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), AllowedUser(::getuid()) {}

InstanceServer::~InstanceServer() { Close(); }

bool InstanceServer::Listen(const QString& folder) {
    Close();
    const QString path = Instance::SocketPath(folder);
    if (path.isEmpty()) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Whoever held the data set before is gone, or we could not have opened it: its socket is stale.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        Close();
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
    return true;
}

void InstanceServer::Close() {
    if (!server_) return;
    server_->close();  // removes the socket file
    delete server_;
    server_ = nullptr;
}

void InstanceServer::Accept() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        if (PeerUser(peer->socketDescriptor()) != qint64(AllowedUser)) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { Read(peer); });
        // A peer that never asks is dropped.
        QTimer::singleShot(2000, peer, [peer] { peer->abort(); });
    }
}

void InstanceServer::Read(QLocalSocket* peer) {
    if (peer->bytesAvailable() < Ask.size()) return;
    // Only the few bytes of the question are read, whatever a peer sends.
    const QByteArray asked = peer->read(Ask.size());
    if (asked != Ask) {
        peer->abort();
        return;
    }
    peer->write(Answer);
    peer->flush();
    peer->disconnectFromServer();
    Q_EMIT ShowAsked();
}
