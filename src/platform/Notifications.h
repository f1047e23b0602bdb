#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Desktop notifications (org.freedesktop.Notifications). Where no notification service runs,
// a notice is dropped and nothing fails. Tests put in one of their own.
class Notifications : public QObject {
    Q_OBJECT
public:
    struct Notice {
        QString summary;
        QString body;  // plain text
        bool critical = false;
        // Given back by DefaultAction when the user takes the notice's default action; a notice
        // without a key offers none.
        QString key;
    };

    virtual void Notify(const Notice& notice) = 0;

Q_SIGNALS:
    void DefaultAction(const QString& key);
};

// The desktop's service on the session bus. Calls are asynchronous: a service that hangs
// never blocks the window.
class DesktopNotifications final : public Notifications {
    Q_OBJECT
public:
    void Notify(const Notice& notice) override;

private Q_SLOTS:
    // Bound by name: Qt D-Bus connects signals of the bus to slots by their names only.
    void OnActionInvoked(uint id, const QString& action);
    void OnClosed(uint id, uint reason);

private:
    bool Listen();

    bool listening_ = false;
    QHash<uint, QString> keys_;  // the notices on screen that offer a default action
};
