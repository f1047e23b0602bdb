#include "Frames.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Frames {

void WaitUntilPlaced(QWidget& window, int timeoutMs) {
    // Only an X11 window manager places a window after it is shown; elsewhere the position is
    // known at once (or, on Wayland, not the program's to know).
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

}  // namespace Frames
