/*
 * Keeps one tray icon, made by the first Show and then only hidden and shown again, and passes its
 * clicks on as Clicked.
 */
#include "Tray.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

SystemTray::SystemTray() = default;
// The icon is created without a parent, so it is freed here; deleting null is harmless.
SystemTray::~SystemTray() { delete icon_; }

bool SystemTray::Available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void SystemTray::Show(QMenu* menu) {
    if (!icon_) {
        // The installed theme gives the program's icon; an uninstalled build shows a standard one.
        const QIcon own = QApplication::windowIcon();
        icon_ = new QSystemTrayIcon(own.isNull() ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                                 : own);
        icon_->setToolTip(QStringLiteral("Quorvin"));
        connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Other reasons, such as Context for the menu or a middle click, emit nothing.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) Q_EMIT Clicked();
        });
    }
    // Set on every call, so a later Show can bring another menu.
    icon_->setContextMenu(menu);
    icon_->show();
}

void SystemTray::Hide() {
    if (icon_) icon_->hide();
}

bool SystemTray::Shown() const { return icon_ && icon_->isVisible(); }
