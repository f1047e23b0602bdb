#include "Dav.h"

#include "base/Error.h"

#include <QCoreApplication>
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

namespace Sync {

QString Fingerprint(const QByteArray& der) {
    const QByteArray hex = QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) pairs << QString::fromLatin1(hex.mid(i, 2));
    return pairs.join(u':');
}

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

Response DavClient::Send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                         const QList<std::pair<QByteArray, QByteArray>>& headers, qint64 maxBytes) {
    Response response;
    if (stop_ && stop_->load()) {
        response.error = QCoreApplication::translate("Sync", "The sync was stopped.");
        response.failure = Failure::Stopped;
        return response;
    }
    if (maxBytes < 0) maxBytes = limits_.responseBytes;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(limits_.requestMs);
    if (!authorization_.isEmpty()) request.setRawHeader("Authorization", authorization_);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    ++requests_;
    QNetworkReply* reply = network_->sendCustomRequest(request, verb, body);
    std::unique_ptr<QNetworkReply> owner(reply);

    QEventLoop loop;
    bool tooLarge = false, timedOut = false, stopped = false;
    const auto take = [&] {
        const QByteArray part = reply->readAll();
        if (response.body.size() + part.size() > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        response.body += part;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        const QString fingerprint = Fingerprint(reply->sslConfiguration().peerCertificate().toDer());
        if (!trusted_.isEmpty() && fingerprint == trusted_)
            reply->ignoreSslErrors(errors);
        else
            untrusted_ = fingerprint;
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(limits_.requestMs);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (stop_ && stop_->load()) {
            stopped = true;
            reply->abort();
        }
    });
    if (stop_) watch.start(100);
    if (!reply->isFinished()) loop.exec();
    if (!tooLarge && !timedOut && !stopped) take();

    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.etag = reply->rawHeader("ETag");
    response.location = reply->rawHeader("Location");
    if (tooLarge) {
        response.status = 0;
        response.failure = Failure::TooLarge;
        response.error =
            QCoreApplication::translate("Sync", "The server's answer is larger than %1 bytes.").arg(maxBytes);
    } else if (timedOut) {
        response.status = 0;
        response.failure = Failure::TimedOut;
        response.error = QCoreApplication::translate("Sync", "The server did not answer within %1 seconds.")
                             .arg(limits_.requestMs / 1000);
    } else if (stopped) {
        response.status = 0;
        response.failure = Failure::Stopped;
        response.error = QCoreApplication::translate("Sync", "The sync was stopped.");
    } else if (!untrusted_.isEmpty() && response.status == 0) {
        response.failure = Failure::Untrusted;
        response.error =
            QCoreApplication::translate("Sync", "The server's certificate is not trusted (SHA-256 fingerprint %1).")
                .arg(untrusted_);
    } else if (response.status == 0) {
        response.failure = Failure::Unreachable;
        response.error =
            QCoreApplication::translate("Sync", "The server cannot be reached: %1.").arg(reply->errorString());
    } else if (response.status == 401) {
        response.failure = Failure::WrongLogin;
    }
    if (response.status == 0) response.body.clear();
    return response;
}

Response DavClient::Follow(const QByteArray& verb, QUrl& url, const QByteArray& body,
                           const QList<std::pair<QByteArray, QByteArray>>& headers) {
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
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Sync", "The server's answer is no WebDAV multistatus."));
    while (r.readNextStartElement()) {
        if (Is(r, DavNs, QLatin1StringView("sync-token"))) {
            result.syncToken = r.readElementText().trimmed().toUtf8();
            continue;
        }
        if (!Is(r, DavNs, QLatin1StringView("response"))) {
            r.skipCurrentElement();
            continue;
        }
        if (result.members.size() >= limits.members)
            throw Error(Error::InvalidValue,
                        QCoreApplication::translate("Sync", "The server names more than %1 resources in one answer.")
                            .arg(limits.members));
        Member m;
        bool haveOwnStatus = false;
        while (r.readNextStartElement()) {
            if (Is(r, DavNs, QLatin1StringView("href"))) {
                m.href = HrefPath(r.readElementText());
            } else if (Is(r, DavNs, QLatin1StringView("status"))) {
                m.status = StatusOf(r.readElementText());
                haveOwnStatus = true;
            } else if (Is(r, DavNs, QLatin1StringView("propstat"))) {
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
    if (r.hasError())
        throw Error(
            Error::InvalidValue,
            QCoreApplication::translate("Sync", "The server's answer cannot be read: %1.").arg(r.errorString()));
    return result;
}

QByteArray EncodedPath(const QString& path) {
    QUrl url;
    url.setPath(path, QUrl::DecodedMode);
    return url.toEncoded();
}

QString DecodedPath(const QUrl& url) { return url.path(QUrl::FullyDecoded); }

QUrl WithPath(const QUrl& url, const QString& path) {
    QUrl result = url;
    result.setPath(path, QUrl::DecodedMode);
    result.setQuery(QString());
    result.setFragment(QString());
    return result;
}

}  // namespace Sync
