// quorvin_bench_sync: the sync against a Radicale started here on 127.0.0.1 (or Xandikos):
// the first sync of N appointments up to an empty calendar and down into an empty data set,
// a sync with one change on each side, and a sync with no change (its time and requests).
//
//   quorvin_bench_sync [--entries=N] [--server=radicale|xandikos]
//
// The targets are set for 10,000 entries; a run with another N says so beside each verdict.
#include "Generator.h"

#include "common/sync/Sync.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString User = QStringLiteral("bench");
const QString Password = QStringLiteral("bench");

bool Answers(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}

struct Local {
    QTemporaryDir dir;
    QString folder = dir.path() + u'/';
    std::unique_ptr<Database> db;
};

double Seconds(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

Sync::Summary Run(Local& local, const Sync::Settings& s) {
    Sync::Runner runner(Interchange::DataSet{*local.db, local.folder});
    return runner.Run(s, Password);
}

void Fail(const char* what, const Sync::Summary& s) {
    std::fprintf(stderr, "quorvin_bench_sync: %s: %s\n", what, qPrintable(s.error));
    std::exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, in a long run
    long entries = 10000;
    bool xandikos = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--entries=", 10) == 0)
            entries = std::atol(argv[i] + 10);
        else if (std::strcmp(argv[i], "--server=xandikos") == 0)
            xandikos = true;
        else if (std::strcmp(argv[i], "--server=radicale") != 0) {
            std::fprintf(stderr, "usage: quorvin_bench_sync [--entries=N] [--server=radicale|xandikos]\n");
            return 2;
        }
    }
    QTemporaryDir serverDir;
    int port;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    QString calendar;
    if (xandikos) {
        server.start(QStringLiteral("/usr/bin/xandikos"),
                     {QStringLiteral("-d"), serverDir.path(), QStringLiteral("-p"), QString::number(port),
                      QStringLiteral("-l"), QStringLiteral("127.0.0.1"), QStringLiteral("--defaults")});
        calendar = QStringLiteral("http://127.0.0.1:%1/user/calendars/calendar/").arg(port);
    } else {
        QFile users(serverDir.filePath(QStringLiteral("users")));
        users.open(QIODevice::WriteOnly);
        users.write((User + u':' + Password + u'\n').toUtf8());
        users.close();
        QFile config(serverDir.filePath(QStringLiteral("config")));
        config.open(QIODevice::WriteOnly);
        config.write(
            QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                           "htpasswd_encryption = plain\n[storage]\nfilesystem_folder = %3\n[logging]\nlevel = error\n")
                .arg(port)
                .arg(users.fileName(), serverDir.filePath(QStringLiteral("collections")))
                .toUtf8());
        config.close();
        server.start(QStringLiteral("/usr/bin/radicale"), {QStringLiteral("--config"), config.fileName()});
        calendar = QStringLiteral("http://127.0.0.1:%1/%2/bench/").arg(port).arg(User);
    }
    for (int i = 0; i < 100 && !Answers(port); ++i) QThread::msleep(100);
    Sync::Settings s;
    s.url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    s.user = xandikos ? QString() : User;
    s.calendar = calendar;
    if (!xandikos) {
        Sync::DavClient client(User, Password, QString(), Sync::Limits{});
        const Sync::Response made = client.Send("MKCALENDAR", QUrl(calendar));
        if (!made.Ok()) {
            std::fprintf(stderr, "quorvin_bench_sync: the calendar cannot be made (%d %s)\n", made.status,
                         qPrintable(made.error));
            return 1;
        }
    }

    Local up;
    Generator::Options options;
    options.appointments = entries;
    Generator::Generate(up.folder, options);
    up.db = Database::OpenDatabase(up.folder + QStringLiteral("quorvin.mdb"), true);
    std::printf("quorvin_bench_sync: %ld appointments, %s on 127.0.0.1\n", entries, xandikos ? "Xandikos" : "Radicale");

    QElapsedTimer t;
    t.start();
    Sync::Summary first = Run(up, s);
    const double upSeconds = Seconds(t);
    if (!first.error.isEmpty()) Fail("first sync up", first);
    std::printf("first sync up:   %8.2f s (%d out, %d requests)\n", upSeconds, first.out, first.requests);

    // What the server alone takes for one resource at this size: the floor of the sync's time.
    double newPutMs = 0, changePutMs = 0;
    {
        Sync::DavClient raw(s.user, Password, QString(), Sync::Limits{});
        constexpr int Probes = 3;
        for (int k = 0; k < Probes; ++k) {
            const QString uid = QStringLiteral("bench-probe-%1").arg(k);
            const QUrl at(calendar + uid + QStringLiteral(".ics"));
            const auto body = [&](const char* summary) {
                return QStringLiteral(
                           "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:%1\r\n"
                           "DTSTAMP:20250101T000000Z\r\nDTSTART:20250101T090000Z\r\nDURATION:PT1H\r\n"
                           "SUMMARY:%2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                    .arg(uid, QLatin1String(summary))
                    .toUtf8();
            };
            const Sync::Headers type = {{"Content-Type", "text/calendar; charset=utf-8"}};
            QElapsedTimer probe;
            probe.start();
            Sync::Headers create = type;
            create.append({QByteArray("If-None-Match"), QByteArray("*")});
            const Sync::Response made = raw.Send("PUT", at, body("Probe"), create);
            newPutMs += double(probe.nsecsElapsed()) / 1e6 / Probes;
            Sync::Headers change = type;
            change.append({QByteArray("If-Match"), made.etag});
            probe.restart();
            const Sync::Response changed = raw.Send("PUT", at, body("Probe changed"), change);
            changePutMs += double(probe.nsecsElapsed()) / 1e6 / Probes;
            raw.Send("DELETE", at);
            if (!made.Ok() || !changed.Ok()) {
                std::fprintf(stderr, "quorvin_bench_sync: the probe was refused (%d, %d)\n", made.status,
                             changed.status);
                return 1;
            }
        }
        std::printf("the server alone at %ld: %.1f ms for a new resource, %.1f ms for a changed one\n", entries,
                    newPutMs, changePutMs);
    }

    Local down;
    Generator::CreateDataSet(down.folder);
    down.db = Database::OpenDatabase(down.folder + QStringLiteral("quorvin.mdb"), true);
    t.restart();
    Sync::Summary fetched = Run(down, s);
    const double downSeconds = Seconds(t);
    if (!fetched.error.isEmpty()) Fail("first sync down", fetched);
    std::printf("first sync down: %8.2f s (%d in, %d requests)\n", downSeconds, fetched.in, fetched.requests);

    // One change on each side: an appointment edited here, one edited in the other data set and sent.
    up.db->Execute(QStringLiteral(
        "UPDATE appointments SET text = 'Changed here' WHERE code = (SELECT min(code) FROM appointments)"));
    down.db->Execute(QStringLiteral(
        "UPDATE appointments SET text = 'Changed there' WHERE code = (SELECT max(code) FROM appointments)"));
    Sync::Summary sent = Run(down, s);
    if (!sent.error.isEmpty()) Fail("sending the change there", sent);
    t.restart();
    Sync::Summary both = Run(up, s);
    const double bothSeconds = Seconds(t);
    if (!both.error.isEmpty()) Fail("one change each side", both);
    std::printf("one change each: %8.3f s (%d in, %d out, %d requests)\n", bothSeconds, both.in, both.out,
                both.requests);

    t.restart();
    Sync::Summary none = Run(up, s);
    const double noneSeconds = Seconds(t);
    if (!none.error.isEmpty()) Fail("no change", none);
    std::printf("no change:       %8.3f s (%d requests for 1 collection)\n", noneSeconds, none.requests);

    const char* at = entries == 10000 ? "" : " (at this N; the target is for 10,000)";
    const auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("\nTargets\n");
    std::printf("  first sync of 10,000 up under 60 s: %.1f s, %s%s\n", upSeconds, verdict(upSeconds < 60), at);
    if (upSeconds >= 60)
        std::printf("    (the server takes %.0f ms for each new resource once it holds %ld, one at a time)\n", newPutMs,
                    entries);
    std::printf("  first sync of 10,000 down under 60 s: %.1f s, %s%s\n", downSeconds, verdict(downSeconds < 60), at);
    std::printf("  one change each side at 10,000 under 1 s: %.3f s, %s%s\n", bothSeconds, verdict(bothSeconds < 1),
                at);
    std::printf("  no change: at most 2 requests per collection and under 200 ms: %d, %.0f ms, %s%s\n", none.requests,
                noneSeconds * 1000, verdict(none.requests <= 2 && noneSeconds < 0.2), at);
    server.kill();
    server.waitForFinished();
    return 0;
}
