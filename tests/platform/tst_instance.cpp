#include "platform/Instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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
    void nobodyListens();
    void holderThatDoesNotAnswer();

private:
    // Runs work on the server's thread and waits for it.
    template <typename Work>
    void OnServerThread(QObject* object, Work work) {
        QMetaObject::invokeMethod(object, work, Qt::BlockingQueuedConnection);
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
    server.moveToThread(&thread);
    std::atomic<int> asked = 0;
    connect(
        &server, &InstanceServer::ShowAsked, &server, [&asked] { ++asked; }, Qt::DirectConnection);
    bool listening = false;
    OnServerThread(&server, [&] { listening = server.Listen(folder); });
    QVERIFY(listening);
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

void TestInstance::nobodyListens() {
    QCOMPARE(Instance::AskToShow(folder), Instance::Reply::NoProgram);
    // What a killed program left at the socket's place: nobody answers, and the next holder
    // takes the place over.
    QFile leftOver(Instance::SocketPath(folder));
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    QCOMPARE(Instance::AskToShow(folder), Instance::Reply::NoProgram);
    InstanceServer server;
    QVERIFY(server.Listen(folder));
    QCOMPARE(Instance::AskToShow(folder, 300), Instance::Reply::NoAnswer);  // this thread cannot answer itself
}

void TestInstance::holderThatDoesNotAnswer() {
    // Listening, but its thread never runs its event loop for the connection: a hung program.
    QLocalServer hung;
    QVERIFY(hung.listen(Instance::SocketPath(folder)));
    QCOMPARE(Instance::AskToShow(folder, 300), Instance::Reply::NoAnswer);
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
