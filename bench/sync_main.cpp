// quorvin_bench_sync: the sync against a Radicale started here on 127.0.0.1 (or Xandikos):
// the first sync of N appointments up to an empty calendar and down into an empty data set,
// a sync with one change on each side, and a sync with no change (its time and requests).
// The last two run in pairs with a bare client that sends the same requests straight, with no
// data set work: what the server alone makes them cost. --floor-up times such a client's PUTs
// of the first sync up too, into a second calendar, in one run beside the program's; it takes
// as long as the program's own run, so it is off unless asked for.
//
//   quorvin_bench_sync [--entries=N] [--server=radicale|xandikos] [--floor-up]
//
// The targets are set for 10,000 entries; a run with another N says so beside each verdict.
#include "Generator.h"

#include "base/Error.h"
#include "common/interchange/Calendar.h"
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString User = QStringLiteral("bench");
const QString Password = QStringLiteral("bench");
// The house's aim for the program against the bare client doing the same requests.
constexpr double CompassRatio = 1.5;
constexpr int Pairs = 7;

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

template <typename F>
double Timed(F&& work) {
    QElapsedTimer t;
    t.start();
    work();
    return Seconds(t);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

Sync::Summary Run(Local& local, const Sync::Settings& s) {
    Sync::Runner runner(Interchange::DataSet{*local.db, local.folder});
    return runner.Run(s, Password);
}

[[noreturn]] void Fail(const char* what, const Sync::Summary& s) {
    std::fprintf(stderr, "quorvin_bench_sync: %s: %s\n", what, qPrintable(s.error));
    std::exit(1);
}

void Check(const Sync::Response& r, const char* what) {
    if (r.Ok()) return;
    std::fprintf(stderr, "quorvin_bench_sync: %s: %d %s\n", what, r.status, qPrintable(r.error));
    std::exit(1);
}

// Whether a 207 answer names href (with its text, when withData), so that a bare client's
// requests are known to have done the work asked of them.
bool Names(const Sync::Response& r, const QString& href, bool withData) {
    try {
        for (const Sync::Member& m : Sync::ReadMultistatus(r.body, Sync::Limits{}).members)
            if (m.href == href && (!withData || !m.data.isEmpty())) return true;
    } catch (const Error&) {
        // Not a multistatus: it names nothing.
    }
    return false;
}

// ---- the requests the program's sync sends, each kind spelt once, with the same headers

const Sync::Headers XmlBody = {{"Content-Type", "application/xml; charset=utf-8"}};
const Sync::Headers CalendarBody = {{"Content-Type", "text/calendar; charset=utf-8"}};

Sync::Headers With(Sync::Headers headers, const QByteArray& name, const QByteArray& value) {
    headers.append({name, value});
    return headers;
}

QByteArray Xml(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

std::unique_ptr<Sync::DavClient> NewClient(const Sync::Settings& s) {
    return std::make_unique<Sync::DavClient>(s.user, Password, QString(), Sync::Limits{});
}

// sync-collection: what changed since token.
Sync::Response ChangesSince(Sync::DavClient& client, const QUrl& calendar, const QByteArray& token) {
    return client.Send("REPORT", calendar,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                           Xml(QString::fromUtf8(token)) +
                           "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                           "</d:sync-collection>",
                       XmlBody);
}

Sync::Response Multiget(Sync::DavClient& client, const QUrl& calendar, const QStringList& hrefs) {
    QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><c:calendar-multiget xmlns:d=\"DAV:\" "
        "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const QString& href : hrefs)
        body += "<d:href>" + Xml(QString::fromUtf8(Sync::EncodedPath(href))) + "</d:href>";
    body += "</c:calendar-multiget>";
    return client.Send("REPORT", calendar, body, With(XmlBody, "Depth", "1"));
}

Sync::Request NewResource(const QUrl& at, const QByteArray& body) {
    return {"PUT", at, body, With(CalendarBody, "If-None-Match", "*"), -1};
}

Sync::Response PutNew(Sync::DavClient& client, const QUrl& at, const QByteArray& body) {
    return client.SendAll({NewResource(at, body)}).first();
}

Sync::Response PutChanged(Sync::DavClient& client, const QUrl& at, const QByteArray& body, const QByteArray& etag) {
    return client.Send("PUT", at, body, With(CalendarBody, "If-Match", etag));
}

Sync::Response Get(Sync::DavClient& client, const QUrl& at) {
    return client.Send("GET", at, {}, {{"Accept", "text/calendar"}});
}

// A resource's text with its summary changed, as another device's edit would.
QByteArray Edited(QByteArray text, const char* mark) { return text.replace("SUMMARY:", QByteArray("SUMMARY:") + mark); }

// The resource at at, edited there by another device: a read and a PUT of the change.
void EditThere(const Sync::Settings& s, const QUrl& at) {
    const auto phone = NewClient(s);
    const Sync::Response now = Get(*phone, at);
    Check(now, "reading a resource to edit it there");
    Check(PutChanged(*phone, at, Edited(now.body, "Changed there: "), now.etag), "an edit there");
}

// ---- pairs

struct Compared {
    double program = 0;  // the medians of each side's seconds
    double bare = 0;
    double ratio = 0;  // the median of the pairs' ratios
};

// Each side makes its own state ready, then returns the seconds of the work compared. Which of
// them goes first takes turns, so neither always meets the server just after the other.
Compared InPairs(const std::function<double()>& program, const std::function<double()>& bare) {
    std::vector<double> a, b, ratios;
    for (int k = 0; k < Pairs; ++k) {
        double pa = 0, pb = 0;
        if (k % 2 == 0) {
            pa = program();
            pb = bare();
        } else {
            pb = bare();
            pa = program();
        }
        a.push_back(pa);
        b.push_back(pb);
        ratios.push_back(pa / pb);
    }
    return {Median(a), Median(b), Median(ratios)};
}

// The requests of a side's runs: "3 requests", or "3-5 requests" when they differed.
struct Requests {
    int least = 1 << 30, most = 0;
    void Add(int n) {
        least = std::min(least, n);
        most = std::max(most, n);
    }
    QByteArray Text() const {
        const QByteArray n =
            least == most ? QByteArray::number(most) : QByteArray::number(least) + '-' + QByteArray::number(most);
        return n + (least == 1 && most == 1 ? " request" : " requests");
    }
};

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintCompass(const char* what, double bareSeconds, double ratio) {
    std::printf("    against a bare client sending %s (the house's compass, under %.1fx): %.*f s, %.2fx, %s\n", what,
                CompassRatio, bareSeconds >= 10 ? 1 : 3, bareSeconds, ratio, Verdict(ratio < CompassRatio));
}

// The collection's URL as the server names it beside the one given: "floor/" next to "bench/".
QString Beside(const QString& calendar, const QString& name) {
    QString parent = calendar;
    parent.chop(1);
    return parent.left(parent.lastIndexOf(u'/') + 1) + name + u'/';
}

bool MakeCalendar(const Sync::Settings& s, const QString& url) {
    const Sync::Response made = NewClient(s)->Send("MKCALENDAR", QUrl(url));
    if (made.Ok()) return true;
    std::fprintf(stderr, "quorvin_bench_sync: the calendar %s cannot be made (%d %s)\n", qPrintable(url), made.status,
                 qPrintable(made.error));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, in a long run
    long entries = 10000;
    bool xandikos = false, floorUp = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--entries=", 10) == 0)
            entries = std::atol(argv[i] + 10);
        else if (std::strcmp(argv[i], "--server=xandikos") == 0)
            xandikos = true;
        else if (std::strcmp(argv[i], "--floor-up") == 0)
            floorUp = true;
        else if (std::strcmp(argv[i], "--server=radicale") != 0) {
            std::fprintf(stderr, "usage: quorvin_bench_sync [--entries=N] [--server=radicale|xandikos] [--floor-up]\n");
            return 2;
        }
    }
    // Each pair uses resources of its own: two edited there and one here on each side.
    if (entries < 4 * Pairs) {
        std::fprintf(stderr, "quorvin_bench_sync: --entries must be at least %d\n", 4 * Pairs);
        return 2;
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
    const QUrl calendarUrl(calendar);
    const auto at = [&](const QString& href) { return Sync::WithPath(calendarUrl, href); };
    if (!xandikos && !MakeCalendar(s, calendar)) return 1;

    Local up;
    Generator::Options options;
    options.appointments = entries;
    Generator::Generate(up.folder, options);
    up.db = Database::OpenDatabase(up.folder + QStringLiteral("quorvin.mdb"), true);
    std::printf("quorvin_bench_sync: %ld appointments, %s on 127.0.0.1\n", entries, xandikos ? "Xandikos" : "Radicale");

    Sync::Summary first;
    const double upSeconds = Timed([&] { first = Run(up, s); });
    if (!first.error.isEmpty()) Fail("first sync up", first);
    std::printf("first sync up:   %8.2f s (%d out, %d requests)\n", upSeconds, first.out, first.requests);

    // The same resources with the same texts into a second empty calendar, as many in flight
    // as the program has: against a server that takes one writer at a time that gains little,
    // against one that does not, much.
    double floorUpSeconds = 0;
    qsizetype floorUpRequests = 0;
    if (floorUp) {
        const QString floor = Beside(calendar, QStringLiteral("floor"));
        if (!MakeCalendar(s, floor)) return 1;
        const QUrl floorUrl(floor);
        QList<Sync::Request> puts;
        for (const Sync::Resource& r : Sync::State::Resources(*up.db, Sync::CalendarCollection)) {
            const Sync::EntryKey& entry = r.entries.front();
            puts.append(NewResource(
                Sync::WithPath(floorUrl, Sync::DecodedPath(floorUrl) + r.href.section(u'/', -1)),
                Interchange::CalendarEntry(Interchange::DataSet{*up.db, up.folder}, entry.first, entry.second, r.uid)));
        }
        QList<Sync::Response> answers;
        floorUpSeconds = Timed([&] { answers = NewClient(s)->SendAll(puts); });
        for (const Sync::Response& r : answers) Check(r, "a bare client's PUT");
        floorUpRequests = puts.size();
        std::printf("  a bare client: %8.2f s (%lld PUTs, up to %d in flight)\n", floorUpSeconds,
                    static_cast<long long>(floorUpRequests), Sync::DavClient::InFlight);
    }

    // What the server alone takes for one resource at this size: the floor of the sync's time.
    double newPutMs = 0, changePutMs = 0;
    {
        const auto raw = NewClient(s);
        constexpr int Probes = 3;
        for (int k = 0; k < Probes; ++k) {
            const QString uid = QStringLiteral("bench-probe-%1").arg(k);
            const QUrl probeAt(calendar + uid + QStringLiteral(".ics"));
            const QByteArray body =
                QStringLiteral(
                    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:%1\r\n"
                    "DTSTAMP:20250101T000000Z\r\nDTSTART:20250101T090000Z\r\nDURATION:PT1H\r\n"
                    "SUMMARY:Probe\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                    .arg(uid)
                    .toUtf8();
            Sync::Response made;
            newPutMs += Timed([&] { made = PutNew(*raw, probeAt, body); }) * 1000 / Probes;
            Check(made, "the probe's new resource");
            Sync::Response changed;
            changePutMs += Timed([&] { changed = PutChanged(*raw, probeAt, Edited(body, "Changed: "), made.etag); }) *
                           1000 / Probes;
            Check(changed, "the probe's changed resource");
            raw->Send("DELETE", probeAt);
        }
        std::printf("the server alone at %ld: %.1f ms for a new resource, %.1f ms for a changed one\n", entries,
                    newPutMs, changePutMs);
    }

    Local down;
    Generator::CreateDataSet(down.folder);
    down.db = Database::OpenDatabase(down.folder + QStringLiteral("quorvin.mdb"), true);
    Sync::Summary fetched;
    const double downSeconds = Timed([&] { fetched = Run(down, s); });
    if (!fetched.error.isEmpty()) Fail("first sync down", fetched);
    std::printf("first sync down: %8.2f s (%d in, %d requests)\n", downSeconds, fetched.in, fetched.requests);
    down.db.reset();

    // The probes' traces taken in, so that the pairs below start from a data set in step.
    const Sync::Summary settled = Run(up, s);
    if (!settled.error.isEmpty()) Fail("the sync after the probes", settled);
    const QHash<QString, Sync::Resource> synced = Sync::State::Resources(*up.db, Sync::CalendarCollection);
    QStringList hrefs = synced.keys();
    hrefs.sort();
    qsizetype next = 0;
    const auto take = [&] { return hrefs.at(next++); };

    // One change on each side: an appointment edited here and one edited there. The bare client
    // reads the changes since the token the program keeps, fetches the one changed there and
    // sends one changed here; the program then takes in what it did, untimed, so that its next
    // sync again meets one change on each side.
    Requests changeRequests, noneRequests;
    int changeIn = 0, changeOut = 0;
    const Compared change = InPairs(
        [&] {
            EditThere(s, at(take()));
            up.db->Execute(QStringLiteral("UPDATE appointments SET text = 'Changed here: ' || text WHERE code = ?"),
                           {synced.value(take()).entries.front().second});
            Sync::Summary both;
            const double seconds = Timed([&] { both = Run(up, s); });
            if (!both.error.isEmpty()) Fail("one change each side", both);
            changeRequests.Add(both.requests);
            changeIn = std::max(changeIn, both.in);
            changeOut = std::max(changeOut, both.out);
            return seconds;
        },
        [&] {
            const QByteArray token = Sync::State::Token(*up.db, Sync::CalendarCollection);
            const QString there = take();
            const QUrl here = at(take());
            EditThere(s, at(there));
            const Sync::Response mine = Get(*NewClient(s), here);
            Check(mine, "reading the resource to change here");
            const QByteArray body = Edited(mine.body, "Changed here: ");
            Sync::Response listed, got, sent;
            const double seconds = Timed([&] {
                const auto bare = NewClient(s);
                listed = ChangesSince(*bare, calendarUrl, token);
                got = Multiget(*bare, calendarUrl, {there});
                sent = PutChanged(*bare, here, body, mine.etag);
            });
            Check(listed, "the bare client's sync-collection");
            Check(got, "the bare client's multiget");
            Check(sent, "the bare client's PUT");
            if (!Names(listed, there, false) || !Names(got, there, true)) {
                std::fprintf(stderr, "quorvin_bench_sync: the bare client did not meet the change made there\n");
                std::exit(1);
            }
            const Sync::Summary caught = Run(up, s);
            if (!caught.error.isEmpty()) Fail("taking in the bare client's change", caught);
            return seconds;
        });
    std::printf(
        "one change each: %8.3f s (%d in, %d out, %s), a bare client %.3f s (3 requests): %.2fx, "
        "medians of %d pairs\n",
        change.program, changeIn, changeOut, changeRequests.Text().constData(), change.bare, change.ratio, Pairs);

    const Compared none = InPairs(
        [&] {
            Sync::Summary still;
            const double seconds = Timed([&] { still = Run(up, s); });
            if (!still.error.isEmpty()) Fail("no change", still);
            noneRequests.Add(still.requests);
            return seconds;
        },
        [&] {
            const QByteArray token = Sync::State::Token(*up.db, Sync::CalendarCollection);
            Sync::Response listed;
            const double seconds = Timed([&] { listed = ChangesSince(*NewClient(s), calendarUrl, token); });
            Check(listed, "the bare client's sync-collection");
            return seconds;
        });
    std::printf(
        "no change:       %8.3f s (%s for 1 collection), a bare client %.3f s (1 request): %.2fx, "
        "medians of %d pairs\n",
        none.program, noneRequests.Text().constData(), none.bare, none.ratio, Pairs);
    // A ratio compares like with like only when both sides sent the same requests.
    if (changeRequests.least != 3 || changeRequests.most != 3)
        std::printf("  (one change each side: the program sent %s where the bare client sent 3)\n",
                    changeRequests.Text().constData());
    if (noneRequests.least != 1 || noneRequests.most != 1)
        std::printf("  (no change: the program sent %s where the bare client sent 1)\n",
                    noneRequests.Text().constData());

    const char* size = entries == 10000 ? "" : " (at this N; the target is for 10,000)";
    std::printf(
        "\nTargets (absolute; beneath each, the house's compass: the program against a bare\n"
        "client sending the same requests, in the same run)\n");
    std::printf("  first sync of 10,000 up under 60 s (absolute): %.1f s, %s%s\n", upSeconds, Verdict(upSeconds < 60),
                size);
    if (upSeconds >= 60)
        std::printf("    (the server takes %.0f ms for each new resource once it holds %ld, one at a time)\n", newPutMs,
                    entries);
    if (floorUp)
        PrintCompass(QStringLiteral("the same %1 PUTs, one run each").arg(floorUpRequests).toUtf8().constData(),
                     floorUpSeconds, upSeconds / floorUpSeconds);
    else
        std::printf("    (--floor-up times a bare client's PUTs of the same resources beside it)\n");
    std::printf("  first sync of 10,000 down under 60 s (absolute): %.1f s, %s%s\n", downSeconds,
                Verdict(downSeconds < 60), size);
    std::printf("  one change each side at 10,000 under 1 s (absolute): %.3f s, %s%s\n", change.program,
                Verdict(change.program < 1), size);
    PrintCompass("the same 3 requests", change.bare, change.ratio);
    std::printf("  no change: at most 2 requests per collection and under 200 ms (absolute): %d, %.0f ms, %s%s\n",
                noneRequests.most, none.program * 1000, Verdict(noneRequests.most <= 2 && none.program < 0.2), size);
    PrintCompass("the same 1 request", none.bare, none.ratio);
    server.kill();
    server.waitForFinished();
    return 0;
}
