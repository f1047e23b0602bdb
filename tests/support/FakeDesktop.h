#pragma once

#include "platform/Notifications.h"
#include "platform/Tray.h"

#include <QList>

// The desktop's tray for tests: there or not, as the test says; it records whether the icon
// stands in it and with which menu.
class FakeTray final : public Tray {
public:
    bool Available() const override { return available; }
    void Show(QMenu* shownMenu) override {
        menu = shownMenu;
        shown = available;
    }
    void Hide() override { shown = false; }
    bool Shown() const override { return shown; }

    bool available = true;
    bool shown = false;
    QMenu* menu = nullptr;
};

// The notification service for tests: keeps every notice; a test takes a notice's default
// action through Q_EMIT DefaultAction.
class FakeNotifications final : public Notifications {
public:
    void Notify(const Notice& notice) override { Shown.append(notice); }
    QList<Notice> Shown;
};
