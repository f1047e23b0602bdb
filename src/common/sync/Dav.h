#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class QNetworkAccessManager;

// A small WebDAV client for CalDAV and CardDAV, waited for on the calling thread (a worker
// thread: it runs an event loop of its own while it waits): one request, or a batch with a few
// in flight at once over kept-alive connections. Every answer is bounded in size and time, so no
// server can exhaust memory or hang the sync.
namespace Sync {

struct Limits {
    qint64 resourceBytes = 1024 * 1024;        // one calendar object or vCard
    qint64 responseBytes = 128 * 1024 * 1024;  // one answer (a listing, a batch of resources)
    int requestMs = 60000;                     // one request, start to end
    int members = 200000;                      // resources one listing may name
};

struct Response {
    int status = 0;  // HTTP status; 0 when no answer came
    QByteArray body;
    QByteArray etag;      // as sent, quotes included
    QByteArray location;  // of a redirect
    QString error;        // why no answer came (network, time, size, certificate)
    bool Ok() const { return status >= 200 && status < 300; }
};

using Headers = QList<std::pair<QByteArray, QByteArray>>;

struct Request {
    QByteArray verb;
    QUrl url;
    QByteArray body;
    Headers headers;
    qint64 maxBytes = -1;  // the answer's bound; the limits' responseBytes when negative
};

// The SHA-256 fingerprint of a certificate, "AB:CD:...".
QString Fingerprint(const QByteArray& der);

class DavClient {
public:
    // trustedFingerprint: an https server whose certificate the system does not trust is
    // accepted when its certificate has exactly this fingerprint.
    DavClient(QString user, QString password, QString trustedFingerprint, Limits limits,
              const std::atomic_bool* stop = nullptr);
    ~DavClient();
    DavClient(const DavClient&) = delete;
    DavClient& operator=(const DavClient&) = delete;

    // headers: name, value pairs. Redirects are not followed (see Follow).
    Response Send(const QByteArray& verb, const QUrl& url, const QByteArray& body = {}, const Headers& headers = {},
                  qint64 maxBytes = -1);
    // The requests with up to InFlight of them sent at once; the answers in the order asked.
    QList<Response> SendAll(const QList<Request>& requests);
    // As many as the network layer keeps connections open to one server.
    static constexpr int InFlight = 6;
    // The same, following up to five redirects that stay on the same scheme, host and port;
    // url becomes where the answer came from.
    Response Follow(const QByteArray& verb, QUrl& url, const QByteArray& body = {}, const Headers& headers = {});

    const Limits& Bounds() const { return limits_; }
    int Requests() const { return requests_; }
    // The fingerprint of the last untrusted certificate met, for the refusal's message.
    const QString& UntrustedFingerprint() const { return untrusted_; }

private:
    QByteArray authorization_;
    QString trusted_;
    Limits limits_;
    const std::atomic_bool* stop_;
    std::unique_ptr<QNetworkAccessManager> network_;
    int requests_ = 0;
    QString untrusted_;
};

// ---- the XML of the answers

struct Member {
    QString href;  // the path, decoded
    QByteArray etag;
    int status = 200;  // of the member's propstat (or its own status: 404 for one removed)
    bool collection = false;
    bool calendar = false;
    bool addressBook = false;
    bool syncCollection = false;  // offers the sync-collection report
    QString name;                 // displayname
    QByteArray data;              // calendar-data or address-data
    bool dataTooLarge = false;    // longer than the limit: left out
    QString principal;            // current-user-principal
    QString calendarHome;         // calendar-home-set
    QString addressBookHome;      // addressbook-home-set
};

struct Multistatus {
    QList<Member> members;
    QByteArray syncToken;
};

// Reads a 207 answer. Throws Error when it is no multistatus or names more than
// limits.members resources.
Multistatus ReadMultistatus(const QByteArray& xml, const Limits& limits);

// A path as it goes into a URL or an href element: percent-encoded.
QByteArray EncodedPath(const QString& path);
// The path of url, decoded, which is how hrefs are kept and compared.
QString DecodedPath(const QUrl& url);
// url with its path replaced by path (decoded).
QUrl WithPath(const QUrl& url, const QString& path);

}  // namespace Sync
