#pragma once

// Radicale and Xandikos on 127.0.0.1 for the sync tests, and python3-caldav as the second
// client that plays a phone.
#include "support/Entries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace {

const QString User = QStringLiteral("alice");
const QString Password = QStringLiteral("s3cret pass");

inline int FreePort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) qFatal("no free port");
    return server.serverPort();
}

inline bool Answers(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}

// A server in a folder of its own, ended with the test program.
struct Server {
    enum Kind { Radicale, Xandikos } kind = Radicale;
    QTemporaryDir dir;
    int port = 0;
    std::unique_ptr<QProcess> process;
    // Radicale only: served over https with this certificate and key (PEM files) when set.
    QString certificate, key;

    QString Base() const {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(certificate.isEmpty() ? "http" : "https").arg(port);
    }
    // The user's home, where the tests make their collections.
    QString Home() const { return Base() + (kind == Radicale ? User + u'/' : QStringLiteral("user/")); }

    void Start() {
        if (port == 0) port = FreePort();
        process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        if (kind == Xandikos) {
            process->setProcessChannelMode(QProcess::SeparateChannels);
            process->setStandardErrorFile(QProcess::nullDevice());  // it logs every request
        }
        // Ends with the test program, even one that aborts.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        if (kind == Radicale) {
            Entries::WriteFile(dir.filePath(QStringLiteral("users")), (User + u':' + Password + u'\n').toUtf8());
            const QString tls = certificate.isEmpty()
                                    ? QString()
                                    : QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n").arg(certificate, key);
            Entries::WriteFile(
                dir.filePath(QStringLiteral("config")),
                QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%4[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                               "htpasswd_encryption = plain\ndelay = 0\n[storage]\nfilesystem_folder = %3\n"
                               "[rights]\ntype = owner_only\n[logging]\nlevel = warning\n")
                    .arg(port)
                    .arg(dir.filePath(QStringLiteral("users")), dir.filePath(QStringLiteral("collections")), tls)
                    .toUtf8());
            process->start(QStringLiteral("/usr/bin/radicale"),
                           {QStringLiteral("--config"), dir.filePath(QStringLiteral("config"))});
        } else {
            process->start(QStringLiteral("/usr/bin/xandikos"),
                           {QStringLiteral("-d"), dir.path(), QStringLiteral("-p"), QString::number(port),
                            QStringLiteral("-l"), QStringLiteral("127.0.0.1"), QStringLiteral("--defaults")});
        }
        if (!process->waitForStarted(5000)) qFatal("the server does not start");
        for (int i = 0; i < 100 && !Answers(port); ++i) QThread::msleep(100);
        if (!Answers(port)) qFatal("the server does not answer");
    }
    void Kill() {
        if (!process) return;
        process->kill();
        process->waitForFinished(5000);
        process.reset();
    }
    ~Server() { Kill(); }
};

// python3-caldav as a second client: ops run in one process, their results in order.
inline QJsonArray Phone(const Server& server, const QJsonArray& ops) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUORVIN_SOURCE_DIR "/tests/sync/phone.py"),
                                                 server.Base(), server.kind == Server::Radicale ? User : QString(),
                                                 server.kind == Server::Radicale ? Password : QString()});
    p.write(QJsonDocument(ops).toJson());
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("the second client failed");
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

inline QJsonObject Op(std::initializer_list<std::pair<QString, QJsonValue>> fields) {
    QJsonObject o;
    for (const auto& [k, v] : fields) o.insert(k, v);
    return o;
}

// What the phone sees of a calendar: "SUMMARY" of every object, sorted.
inline QStringList Summaries(const QJsonArray& list) {
    QStringList out;
    for (const QJsonValue& v : list) out << v.toObject().value(u"summary").toString();
    out.sort();
    return out;
}

}  // namespace
