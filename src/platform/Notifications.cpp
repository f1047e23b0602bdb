/*
 * Sends notices to the desktop's service over the session bus and turns a click on one into
 * DefaultAction. Notify makes sure the service's signals are connected, then sends its call
 * without waiting for the answer. The reply brings the id the service chose, and keys_ ties that
 * id to the notice's key until OnClosed drops it.
 */
#include "Notifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString IconName = QStringLiteral("org.quorvin.Quorvin");

// A service may read the body as markup: a text's own "<" or "&" must stay text.
QString BodyOf(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

bool DesktopNotifications::Listen() {
    // Subscribes once. While there is no bus listening_ stays false, so the next Notify tries
    // again.
    if (listening_) return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    listening_ = bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                             SLOT(OnActionInvoked(uint, QString)));
    bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint, uint)));
    return listening_;
}

void DesktopNotifications::Notify(const Notice& notice) {
    if (!Listen()) return;  // no session bus
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    QStringList actions;
    if (!notice.key.isEmpty())
        actions << QStringLiteral("default") << QCoreApplication::translate("Notifications", "Show");
    QVariantMap hints;
    // The uchar makes the value travel as a D-Bus byte, the type the notification specification
    // gives urgency; a plain int would go out as a 32-bit integer.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(notice.critical ? 2 : 1)));
    hints.insert(QStringLiteral("desktop-entry"), IconName);
    // The order and types are those of the service's Notify method: the 0 replaces no earlier
    // notice, and the -1 leaves the display time to the service.
    call << QStringLiteral("Quorvin") << uint(0) << IconName << notice.summary << BodyOf(notice.body) << actions
         << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // Copied, since notice is only a reference and the reply comes after Notify has returned.
    const QString key = notice.key;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> reply = *finished;
        // No service, or one that refused: the alert window rings all the same.
        if (!reply.isError() && !key.isEmpty()) keys_.insert(reply.value(), key);
        finished->deleteLater();
    });
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
    // An id that is not in keys_, such as that of a notice without a key, is ignored.
    const auto found = keys_.constFind(id);
    if (found != keys_.cend() && action == QLatin1String("default")) Q_EMIT DefaultAction(*found);
}

void DesktopNotifications::OnClosed(uint id, uint) { keys_.remove(id); }
