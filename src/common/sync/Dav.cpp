/*
 * Sends WebDAV requests through Qt's network layer and turns the XML answers into plain records.
 * Send and Follow both come down to SendAll, which waits in a local event loop and reports trouble
 * in the Response: status 0, an error text and an empty body. ReadMultistatus then parses a body
 * and throws on bad input. Hrefs leave the parser percent-decoded, so they compare with
 * DecodedPath and go back into a URL through WithPath or EncodedPath.
 */
#include "Dav.h"

#include "base/Error.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace Sync {

// A SHA-256 digest is 32 bytes, so the result is 32 upper-case pairs: bytes 0a and ff become
// 0A:FF. The trusted fingerprint is compared with this text exactly, so it must have the same
// form.
QString Fingerprint(const QByteArray& der) {
    const QByteArray hex = QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) pairs << QString::fromLatin1(hex.mid(i, 2));
    return pairs.join(u':');
}

// The access manager belongs to the thread that constructs the client, so requests must be sent
// from that thread. stop is kept as a bare pointer and must stay valid while requests run.
DavClient::DavClient(QString user, QString password, QString trustedFingerprint, Limits limits,
                     const std::atomic_bool* stop) :
      trusted_(std::move(trustedFingerprint)),
      limits_(limits),
      stop_(stop),
      network_(std::make_unique<QNetworkAccessManager>()) {
    if (!user.isEmpty()) authorization_ = "Basic " + (user + u':' + password).toUtf8().toBase64();
    // Nothing of an answer is kept on disk.
    network_->setCache(nullptr);
}

DavClient::~DavClient() = default;

namespace {

// One request under way: its answer gathered within its bounds.
struct Pending {
    std::unique_ptr<QNetworkReply> reply;
    QTimer deadline;
    qint64 maxBytes = 0;
    bool tooLarge = false, timedOut = false, stopped = false, finished = false;
    QString untrusted;  // the fingerprint of a certificate refused for it
    Response response;

    // Tests the sum before appending, so the body never grows past maxBytes: with a bound of 100
    // and 90 bytes held, 10 more are accepted and 11 abort the request. The flag is set before
    // abort, because abort can emit finished and so run done at once.
    void Take() {
        if (tooLarge) return;
        const QByteArray part = reply->readAll();
        if (response.body.size() + part.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        response.body += part;
    }
};

}  // namespace

Response DavClient::Send(const QByteArray& verb, const QUrl& url, const QByteArray& body, const Headers& headers,
                         qint64 maxBytes) {
    return SendAll({Request{verb, url, body, headers, maxBytes}}).first();
}

// Works as a sliding window: fill starts requests until InFlight are running, done files one
// answer and calls fill again. Each answer goes to its request's index, whatever the order in
// which they finish.
QList<Response> DavClient::SendAll(const QList<Request>& requests) {
    QList<Response> answers(requests.size());
    // Entries stay until the function returns, since done runs inside a reply's own signal and
    // must not destroy it. loop is declared later and so destroyed first, which cuts the
    // connections before the replies go.
    std::vector<std::unique_ptr<Pending>> pending(size_t(requests.size()));
    QEventLoop loop;
    qsizetype next = 0, running = 0;
    bool stopped = false;
    const auto stopWanted = [&] { return stopped || (stop_ && stop_->load()); };

    std::function<void()> fill;
    const auto done = [&](qsizetype i) {
        Pending& p = *pending[size_t(i)];
        // The finished signal and the queued call in start can both lead here; a second pass would
        // lower running twice.
        if (p.finished) return;
        p.finished = true;
        p.deadline.stop();
        // Bytes may still be buffered at the end. This last Take can itself find the answer too
        // large, so it comes before the flags are read.
        if (!p.tooLarge && !p.timedOut && !p.stopped) p.Take();
        Response& response = p.response;
        QNetworkReply* reply = p.reply.get();
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.etag = reply->rawHeader("ETag");
        response.location = reply->rawHeader("Location");
        // An aborted reply may already carry a 200 from its headers, so status goes back to 0 and
        // Ok fails. An HTTP refusal such as 404 keeps its status and body and gets no error text.
        if (p.tooLarge) {
            response.status = 0;
            response.error = QStringLiteral("The server's answer is larger than %1 bytes.").arg(p.maxBytes);
        } else if (p.timedOut) {
            response.status = 0;
            response.error =
                QStringLiteral("The server did not answer within %1 seconds.").arg(limits_.requestMs / 1000);
        } else if (p.stopped) {
            response.status = 0;
            response.error = QStringLiteral("The sync was stopped.");
        } else if (!p.untrusted.isEmpty() && response.status == 0) {
            response.error =
                QStringLiteral("The server's certificate is not trusted (SHA-256 fingerprint %1).").arg(p.untrusted);
        } else if (response.status == 0) {
            response.error = QStringLiteral("The server cannot be reached: %1.").arg(reply->errorString());
        }
        if (response.status == 0) response.body.clear();
        answers[i] = std::move(response);
        --running;
        fill();
    };
    const auto start = [&](qsizetype i) {
        const Request& q = requests[i];
        auto owned = std::make_unique<Pending>();
        Pending* p = owned.get();
        pending[size_t(i)] = std::move(owned);
        p->maxBytes = q.maxBytes < 0 ? limits_.responseBytes : q.maxBytes;
        QNetworkRequest request(q.url);
        // Qt 6 follows redirects by default. Handing them back lets Follow compare the servers
        // before the Authorization header is sent again.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setTransferTimeout(limits_.requestMs);
        // Sent with the first request: no round trip to be refused first, on each connection.
        if (!authorization_.isEmpty()) request.setRawHeader("Authorization", authorization_);
        for (const auto& [name, value] : q.headers) request.setRawHeader(name, value);
        ++requests_;
        ++running;
        p->reply.reset(network_->sendCustomRequest(request, q.verb, q.body));
        QNetworkReply* reply = p->reply.get();
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [p] {
            // An announced length over the bound ends the request early; where none is announced,
            // Take still counts the bytes.
            const QVariant length = p->reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > p->maxBytes) {
                p->tooLarge = true;
                p->reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [p] { p->Take(); });
        QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [this, p](const QList<QSslError>& errors) {
            const QString fingerprint = Fingerprint(p->reply->sslConfiguration().peerCertificate().toDer());
            // Unless the errors are ignored here, Qt drops the connection and the reply finishes
            // with status 0, where done reports the fingerprint noted below.
            if (!trusted_.isEmpty() && fingerprint == trusted_) {
                p->reply->ignoreSslErrors(errors);
            } else {
                p->untrusted = fingerprint;
                untrusted_ = fingerprint;
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&done, i] { done(i); });
        // The transfer timeout above restarts whenever data moves, so a server that trickles bytes
        // could outlast it. This timer runs from start to end regardless.
        p->deadline.setSingleShot(true);
        QObject::connect(&p->deadline, &QTimer::timeout, &loop, [p] {
            p->timedOut = true;
            p->reply->abort();
        });
        p->deadline.start(limits_.requestMs);
        // A reply that finished before the connections were made will not signal again. done is
        // queued rather than called, so that it does not re-enter fill while fill is still
        // starting requests.
        if (reply->isFinished())
            QMetaObject::invokeMethod(
                &loop, [&done, i] { done(i); }, Qt::QueuedConnection);
    };
    fill = [&] {
        while (running < InFlight && next < requests.size()) {
            // After a stop the waiting requests are answered without being sent, so next still
            // reaches the end and the loop can quit.
            if (stopWanted()) {
                stopped = true;
                answers[next++].error = QStringLiteral("The sync was stopped.");
                continue;
            }
            start(next++);
        }
        if (running == 0 && next == requests.size()) loop.quit();
    };

    // Setting the atomic flag wakes no event loop, so it is polled every 100 ms. stopped is set
    // before the aborts because each abort can run done and then fill, which must not start
    // another request.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (!stopWanted()) return;
        stopped = true;
        for (const std::unique_ptr<Pending>& p : pending) {
            if (!p || p->finished) continue;
            p->stopped = true;
            p->reply->abort();
        }
    });
    if (stop_) watch.start(100);
    fill();
    // With no requests, or a stop before the first, fill has already called quit; exec would then
    // wait for a quit that never comes.
    if (running > 0) loop.exec();
    return answers;
}

// Sends at most six requests: the first and five hops, each with the same verb and body. A
// redirect that is not followed is returned as the answer, and url stays at the address that gave
// it.
Response DavClient::Follow(const QByteArray& verb, QUrl& url, const QByteArray& body, const Headers& headers) {
    for (int hop = 0;; ++hop) {
        Response response = Send(verb, url, body, headers);
        const bool redirect = response.status == 301 || response.status == 302 || response.status == 303 ||
                              response.status == 307 || response.status == 308;
        if (!redirect || hop == 5 || response.location.isEmpty()) return response;
        const QUrl next = url.resolved(QUrl::fromEncoded(response.location));
        // The password goes to no other server than the one it was given for.
        if (next.scheme() != url.scheme() || next.host() != url.host() || next.port() != url.port()) return response;
        url = next;
    }
}

// ---- XML

namespace {

const QString DavNs = QStringLiteral("DAV:");
const QString CalNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");
const QString CardNs = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// Takes the second word, so "HTTP/1.1 404 Not Found" gives 404. A line without a number there
// gives 0, which no success test accepts.
int StatusOf(const QString& line) {
    // "HTTP/1.1 200 OK"
    const QStringList parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

QString HrefPath(const QString& href) {
    const QUrl url = QUrl::fromEncoded(href.trimmed().toUtf8());
    return url.path(QUrl::FullyDecoded);
}

bool Is(const QXmlStreamReader& r, const QString& ns, QLatin1StringView name) {
    return r.namespaceUri() == ns && r.name() == name;
}

// The href inside the current element, e.g. <current-user-principal><href>/u/</href>...
QString InnerHref(QXmlStreamReader& r) {
    QString href;
    const int start = 1;
    // Counts open elements, beginning with the property itself. readElementText consumes the
    // href's end tag, hence the extra decrement: 1, 2 at the href, 1 after its text, 0 at the
    // property's end tag, where the caller's loop goes on.
    int depth = start;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (Is(r, DavNs, QLatin1StringView("href")) && href.isEmpty()) {
                href = HrefPath(r.readElementText());
                --depth;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    return href;
}

}  // namespace

Multistatus ReadMultistatus(const QByteArray& xml, const Limits& limits) {
    Multistatus result;
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || !Is(r, DavNs, QLatin1StringView("multistatus")))
        throw Error(Error::InvalidValue, QStringLiteral("The server's answer is no WebDAV multistatus."));
    // readNextStartElement returns false at the parent's end tag. Every branch must therefore
    // consume its child completely, or the nested loops would lose their level.
    while (r.readNextStartElement()) {
        if (Is(r, DavNs, QLatin1StringView("sync-token"))) {
            result.syncToken = r.readElementText().trimmed().toUtf8();
            continue;
        }
        if (!Is(r, DavNs, QLatin1StringView("response"))) {
            r.skipCurrentElement();
            continue;
        }
        // Tested before the next member is read, so exactly limits.members are accepted and one
        // more throws.
        if (result.members.size() >= limits.members)
            throw Error(Error::InvalidValue,
                        QStringLiteral("The server names more than %1 resources in one answer.").arg(limits.members));
        Member m;
        bool haveOwnStatus = false;
        while (r.readNextStartElement()) {
            if (Is(r, DavNs, QLatin1StringView("href"))) {
                m.href = HrefPath(r.readElementText());
            } else if (Is(r, DavNs, QLatin1StringView("status"))) {
                m.status = StatusOf(r.readElementText());
                haveOwnStatus = true;
            } else if (Is(r, DavNs, QLatin1StringView("propstat"))) {
                // Gathered apart because the status may come after the properties it governs.
                // Servers commonly list found properties under 200 and missing ones under 404, and
                // only the former may reach m.
                Member props;
                int status = 200;
                while (r.readNextStartElement()) {
                    if (Is(r, DavNs, QLatin1StringView("status"))) {
                        status = StatusOf(r.readElementText());
                    } else if (Is(r, DavNs, QLatin1StringView("prop"))) {
                        while (r.readNextStartElement()) {
                            if (Is(r, DavNs, QLatin1StringView("getetag"))) {
                                props.etag = r.readElementText().trimmed().toUtf8();
                            } else if (Is(r, DavNs, QLatin1StringView("displayname"))) {
                                props.name = r.readElementText().trimmed();
                            } else if (Is(r, DavNs, QLatin1StringView("resourcetype"))) {
                                while (r.readNextStartElement()) {
                                    if (Is(r, DavNs, QLatin1StringView("collection"))) props.collection = true;
                                    if (Is(r, CalNs, QLatin1StringView("calendar"))) props.calendar = true;
                                    if (Is(r, CardNs, QLatin1StringView("addressbook"))) props.addressBook = true;
                                    r.skipCurrentElement();
                                }
                            } else if (Is(r, DavNs, QLatin1StringView("supported-report-set"))) {
                                // sync-collection lies some levels down, inside supported-report
                                // and report, so the whole subtree is walked by depth.
                                int depth = 1;
                                while (depth > 0 && !r.atEnd()) {
                                    r.readNext();
                                    if (r.isStartElement()) {
                                        ++depth;
                                        if (Is(r, DavNs, QLatin1StringView("sync-collection")))
                                            props.syncCollection = true;
                                    } else if (r.isEndElement()) {
                                        --depth;
                                    }
                                }
                            } else if (Is(r, DavNs, QLatin1StringView("current-user-principal"))) {
                                props.principal = InnerHref(r);
                            } else if (Is(r, CalNs, QLatin1StringView("calendar-home-set"))) {
                                props.calendarHome = InnerHref(r);
                            } else if (Is(r, CardNs, QLatin1StringView("addressbook-home-set"))) {
                                props.addressBookHome = InnerHref(r);
                            } else if (Is(r, CalNs, QLatin1StringView("calendar-data")) ||
                                       Is(r, CardNs, QLatin1StringView("address-data"))) {
                                const QString text = r.readElementText();
                                QByteArray data = text.toUtf8();
                                // Measured in UTF-8 bytes, not characters. An oversized object
                                // only sets a flag, so the other members of the answer remain
                                // usable.
                                if (data.size() > limits.resourceBytes)
                                    props.dataTooLarge = true;
                                else
                                    props.data = std::move(data);
                            } else {
                                r.skipCurrentElement();
                            }
                        }
                    } else {
                        r.skipCurrentElement();
                    }
                }
                // Empty values do not overwrite and flags are combined with or, so a second
                // successful propstat adds to the first.
                if (status >= 200 && status < 300) {
                    if (!props.etag.isEmpty()) m.etag = props.etag;
                    if (!props.name.isEmpty()) m.name = props.name;
                    m.collection = m.collection || props.collection;
                    m.calendar = m.calendar || props.calendar;
                    m.addressBook = m.addressBook || props.addressBook;
                    m.syncCollection = m.syncCollection || props.syncCollection;
                    if (!props.principal.isEmpty()) m.principal = props.principal;
                    if (!props.calendarHome.isEmpty()) m.calendarHome = props.calendarHome;
                    if (!props.addressBookHome.isEmpty()) m.addressBookHome = props.addressBookHome;
                    if (!props.data.isEmpty()) m.data = props.data;
                    m.dataTooLarge = m.dataTooLarge || props.dataTooLarge;
                }
                if (!haveOwnStatus) m.status = 200;
            } else {
                r.skipCurrentElement();
            }
        }
        if (!m.href.isEmpty()) result.members.append(std::move(m));
    }
    // Broken or cut-off XML ends the loops above just as a proper end does. Without this test a
    // partial listing would pass for a complete one.
    if (r.hasError())
        throw Error(Error::InvalidValue,
                    QStringLiteral("The server's answer cannot be read: %1.").arg(r.errorString()));
    return result;
}

// DecodedMode takes a percent sign literally, so "/50% a" becomes /50%25%20a. The path must not be
// encoded already, or it would be encoded twice.
QByteArray EncodedPath(const QString& path) {
    QUrl url;
    url.setPath(path, QUrl::DecodedMode);
    return url.toEncoded();
}

QString DecodedPath(const QUrl& url) { return url.path(QUrl::FullyDecoded); }

// Query and fragment belong to the old path and are dropped; scheme, host and port stay.
QUrl WithPath(const QUrl& url, const QString& path) {
    QUrl result = url;
    result.setPath(path, QUrl::DecodedMode);
    result.setQuery(QString());
    result.setFragment(QString());
    return result;
}

}  // namespace Sync
