#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;

// The desktop's system tray, where the program's icon stands while the main window is hidden.
// Tests put in one of their own.
class Tray : public QObject {
    Q_OBJECT
public:
    // True when the desktop has a tray (a StatusNotifierItem host or an XEmbed tray).
    virtual bool Available() const = 0;
    // The program's icon in the tray, with menu (not owned) as its menu.
    virtual void Show(QMenu* menu) = 0;
    virtual void Hide() = 0;
    virtual bool Shown() const = 0;

Q_SIGNALS:
    // The icon was clicked (not for its menu).
    void Clicked();
};

class SystemTray final : public Tray {
    Q_OBJECT
public:
    SystemTray();
    ~SystemTray() override;

    bool Available() const override;
    void Show(QMenu* menu) override;
    void Hide() override;
    bool Shown() const override;

private:
    QSystemTrayIcon* icon_ = nullptr;  // made when first shown
};
