#include "base/Descriptor.h"
#include "platform/Instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A descriptor of the test's own sockets, closed when it goes.
sockaddr_un AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min(sizeof address.sun_path - 1, size_t(name.size())));
    return address;
}

// A socket bound at path, listening when listening is set.
int Bound(const QString& path, bool listening) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 4) != 0)) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

int Connected(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(path);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Sends what fits without waiting: a flood stops where the other side's buffer is full.
void SendWhatFits(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count <= 0) return;
        sent += count;
    }
}

// What the other side sends until it closes, up to limit bytes, waiting no more than withinMs in all;
// closed tells whether it closed.
QByteArray ReadUntilClosed(int fd, int withinMs, bool& closed, qsizetype limit = 64) {
    QByteArray bytes;
    closed = false;
    QElapsedTimer clock;
    clock.start();
    while (bytes.size() <= limit && clock.elapsed() < withinMs) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, int(std::max<qint64>(1, withinMs - clock.elapsed()))) <= 0) break;
        char buffer[64];
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count <= 0) {
            closed = true;
            break;
        }
        bytes.append(buffer, count);
    }
    return bytes;
}

}  // namespace

// One program per data set. The listening side runs on a thread of its own, as it would in
// another process: the asking side waits for its answer.
class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void socketNamedAfterTheCanonicalFolder();
    void socketFolderOnlyTheUsers();
    void holderShowsItsWindow_data();
    void holderShowsItsWindow();
    void peerThatMisbehaves_data();
    void peerThatMisbehaves();
    void nobodyListens_data();
    void nobodyListens();
    void holderThatDoesNotAnswer_data();
    void holderThatDoesNotAnswer();

private:
    // Runs work on the server's thread and waits for it.
    template <typename Work>
    void OnServerThread(QObject* object, Work work) {
        QMetaObject::invokeMethod(object, work, Qt::BlockingQueuedConnection);
    }
    // server listening for folder on its thread, counting in asked the starts it was asked by.
    bool ListenOnThread(InstanceServer& server, std::atomic<int>& asked) {
        server.moveToThread(&thread);
        connect(
            &server, &InstanceServer::ShowAsked, &server, [&asked] { ++asked; }, Qt::DirectConnection);
        bool listening = false;
        OnServerThread(&server, [&] { listening = server.Listen(folder); });
        return listening;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString folder;
    QByteArray runtime;
    QThread thread;
};

void TestInstance::init() {
    dir = std::make_unique<QTemporaryDir>();
    folder = dir->filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    // A runtime folder of the test's own: 0700, as the session gives it.
    runtime = QFile::encodeName(dir->filePath(QStringLiteral("run")));
    QVERIFY(::mkdir(runtime.constData(), 0700) == 0);
    qputenv("XDG_RUNTIME_DIR", runtime);
    thread.start();
}

void TestInstance::cleanup() {
    thread.quit();
    thread.wait();
    qunsetenv("XDG_RUNTIME_DIR");
    dir.reset();
}

void TestInstance::socketNamedAfterTheCanonicalFolder() {
    const QString path = Instance::SocketPath(folder);
    QVERIFY(path.startsWith(QString::fromLocal8Bit(runtime) + QStringLiteral("/quorvin-")));
    QCOMPARE(Instance::SocketPath(folder + QStringLiteral("/")), path);
    QCOMPARE(Instance::SocketPath(folder + QStringLiteral("/../data")), path);
    const QString link = dir->filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(folder, link));
    QCOMPARE(Instance::SocketPath(link), path);
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("other"))));
    QVERIFY(Instance::SocketPath(dir->filePath(QStringLiteral("other"))) != path);
    // The folder's name does not show in the socket's.
    QVERIFY(!QFileInfo(path).fileName().contains(QStringLiteral("data")));
}

void TestInstance::socketFolderOnlyTheUsers() {
    // A runtime folder others can enter is not used: the socket goes to a folder of the user's own.
    QVERIFY(::chmod(runtime.constData(), 0755) == 0);
    const QString path = Instance::SocketPath(folder);
    QVERIFY(!path.startsWith(QString::fromLocal8Bit(runtime)));
    const QByteArray own = QFile::encodeName(QFileInfo(path).path());
    struct stat info {};
    QVERIFY(::lstat(own.constData(), &info) == 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_uid, ::getuid());
    QCOMPARE(info.st_mode & 0077, 0u);

    QVERIFY(::chmod(runtime.constData(), 0700) == 0);
    InstanceServer server;
    QVERIFY(server.Listen(folder));
    QVERIFY(::stat(QFile::encodeName(Instance::SocketPath(folder)).constData(), &info) == 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    QCOMPARE(info.st_mode & 0077, 0u);
    server.Close();
    QVERIFY(!QFileInfo::exists(Instance::SocketPath(folder)));
}

void TestInstance::holderShowsItsWindow_data() {
    QTest::addColumn<bool>("sameUser");
    QTest::newRow("the same user's start: shown") << true;
    // The peer check: as if the asking process were another user's.
    QTest::newRow("another user's: not answered") << false;
}

void TestInstance::holderShowsItsWindow() {
    QFETCH(bool, sameUser);
    InstanceServer server;
    if (!sameUser) server.AllowedUser = ::getuid() + 1;
    std::atomic<int> asked = 0;
    QVERIFY(ListenOnThread(server, asked));
    QCOMPARE(Instance::AskToShow(folder, 500), sameUser ? Instance::Reply::Shown : Instance::Reply::NoAnswer);
    if (sameUser)
        QTRY_COMPARE(asked.load(), 1);
    else
        QCOMPARE(asked.load(), 0);
    // Another data set's holder is not this one.
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("other"))));
    QCOMPARE(Instance::AskToShow(dir->filePath(QStringLiteral("other"))), Instance::Reply::NoProgram);
    OnServerThread(&server, [&] { server.Close(); });
}

void TestInstance::peerThatMisbehaves_data() {
    QTest::addColumn<QByteArrayList>("sends");
    QTest::addColumn<bool>("answered");
    const QByteArray flood(256 * 1024, 'x');
    QTest::newRow("nothing: dropped in time") << QByteArrayList() << false;
    QTest::newRow("half the question, then nothing") << QByteArrayList{"sho"} << false;
    QTest::newRow("another question") << QByteArrayList{"hello\n"} << false;
    QTest::newRow("a flood") << QByteArrayList{flood} << false;
    QTest::newRow("the question in pieces") << QByteArrayList{"sh", "ow", "\n"} << true;
    QTest::newRow("the question, then a flood") << QByteArrayList{"show\n" + flood} << true;
}

// Whatever one peer sends or holds back, the holder answers it only for the question, drops it
// within a bounded time, and answers another start in the meantime.
void TestInstance::peerThatMisbehaves() {
    QFETCH(QByteArrayList, sends);
    QFETCH(bool, answered);
    InstanceServer server;
    std::atomic<int> asked = 0;
    QVERIFY(ListenOnThread(server, asked));

    Descriptor peer(Connected(Instance::SocketPath(folder)));
    QVERIFY(peer.Get() >= 0);
    for (const QByteArray& piece : sends) {
        SendWhatFits(peer.Get(), piece);
        QTest::qWait(20);
    }
    QCOMPARE(Instance::AskToShow(folder, 1000), Instance::Reply::Shown);
    QTRY_COMPARE(asked.load(), answered ? 2 : 1);
    bool closed = false;
    QCOMPARE(ReadUntilClosed(peer.Get(), 5000, closed), answered ? QByteArray("shown\n") : QByteArray());
    QVERIFY(closed);
    QCOMPARE(asked.load(), answered ? 2 : 1);
    OnServerThread(&server, [&] { server.Close(); });
}

void TestInstance::nobodyListens_data() {
    QTest::addColumn<QString>("leftOver");
    QTest::newRow("nothing") << QString();
    // What a killed program left at the socket's place: nobody answers, and the next holder
    // takes the place over.
    QTest::newRow("a file") << QStringLiteral("file");
    QTest::newRow("a socket nobody listens on") << QStringLiteral("socket");
    // A link is replaced, never followed: neither its target is asked nor a socket made there.
    QTest::newRow("a link to a listening socket") << QStringLiteral("link");
}

void TestInstance::nobodyListens() {
    QFETCH(QString, leftOver);
    const QString path = Instance::SocketPath(folder);
    const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
    Descriptor other;
    if (leftOver == QStringLiteral("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (leftOver == QStringLiteral("socket")) {
        Descriptor dead(Bound(path, false));
        QVERIFY(dead.Get() >= 0);
    } else if (leftOver == QStringLiteral("link")) {
        other = Descriptor(Bound(elsewhere, true));
        QVERIFY(other.Get() >= 0);
        QVERIFY(QFile::link(elsewhere, path));
    }
    QCOMPARE(Instance::AskToShow(folder), Instance::Reply::NoProgram);

    InstanceServer server;
    QVERIFY(server.Listen(folder));
    struct stat info {};
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &info) == 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    if (other.Get() >= 0) {
        pollfd pending{other.Get(), POLLIN, 0};
        QCOMPARE(::poll(&pending, 1, 0), 0);  // nobody connected to the link's target
        QVERIFY(QFileInfo(elsewhere).exists());
    }
    QCOMPARE(Instance::AskToShow(folder, 300), Instance::Reply::NoAnswer);  // this thread cannot answer itself
    server.Close();
    QVERIFY(!QFileInfo::exists(path));
}

void TestInstance::holderThatDoesNotAnswer_data() {
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("shown");
    // Listening, but it never takes the connection: a hung program.
    QTest::newRow("never accepts") << false << QByteArray() << false;
    QTest::newRow("closes at once") << true << QByteArray() << false;
    QTest::newRow("half the answer") << true << QByteArray("sho") << false;
    QTest::newRow("another answer") << true << QByteArray("nope!\n") << false;
    QTest::newRow("a flood") << true << QByteArray(64 * 1024, 'x') << false;
    QTest::newRow("the answer, then more") << true << QByteArray("shown\n" + QByteArray(64 * 1024, 'x')) << true;
}

void TestInstance::holderThatDoesNotAnswer() {
    QFETCH(bool, accepts);
    QFETCH(QByteArray, reply);
    QFETCH(bool, shown);
    Descriptor holder(Bound(Instance::SocketPath(folder), true));
    QVERIFY(holder.Get() >= 0);
    QByteArray question;
    std::thread answering;
    if (accepts)
        answering = std::thread([&] {
            pollfd pending{holder.Get(), POLLIN, 0};
            if (::poll(&pending, 1, 5000) != 1) return;
            Descriptor peer(::accept4(holder.Get(), nullptr, nullptr, SOCK_CLOEXEC));
            bool closed = false;
            question = ReadUntilClosed(peer.Get(), 200, closed, 4);
            ::send(peer.Get(), reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
        });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(Instance::AskToShow(folder, 300), shown ? Instance::Reply::Shown : Instance::Reply::NoAnswer);
    QVERIFY(clock.elapsed() < 3000);  // bounded by its timeout, give or take a loaded machine
    if (answering.joinable()) answering.join();
    if (accepts) QCOMPARE(question, QByteArray("show\n"));
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
