#include "Frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Frames {

void WaitUntilPlaced(QWidget& window, int timeoutMs) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible())
        return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The frame's size comes in a message of its own, right after the window is shown.
    QCoreApplication::processEvents();
}

}  // namespace Frames
