#include "Frames.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace Frames {

QRect FrameGeometry(const QWidget& window) {
    if (QWindow* handle = window.windowHandle(); handle && window.isWindow() && window.isVisible())
        return handle->frameGeometry();
    return window.frameGeometry();
}

void WaitUntilPlaced(QWidget& window, int timeoutMs) {
    // Only an X11 window manager places a window after it is shown; elsewhere the position is
    // known at once (or, on Wayland, not the program's to know).
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft) {
    QWindow* handle = window.windowHandle();
    if (!handle || window.isVisible()) return;
    // At its size of now: a window resized while hidden (its title grew) would otherwise be
    // resized again as it is shown, and placed by its client's corner then, a title bar too high.
    handle->resize(window.size());
    handle->setFramePosition(frameTopLeft);
}

void KeepPlace(QWidget& window, QPoint frameTopLeft, int timeoutMs) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Framed (the window manager's frame known, so that a move places the frame) and still for
    // a moment: the window manager may move a frame once more after framing it.
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    QRect last;
    int moves = 0;
    while (waited.elapsed() < timeoutMs && window.isVisible()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        const QRect frame = FrameGeometry(window);
        if (!handle->isExposed() || frame.height() <= window.height() || frame != last) {
            last = frame;
            still.restart();
            continue;
        }
        if (still.elapsed() < 300) continue;
        if (frame.topLeft() == frameTopLeft || moves == 2) return;
        // By the frame's corner: the window manager adds the frame's margins itself.
        handle->setFramePosition(frameTopLeft);
        ++moves;
        still.restart();
    }
}

int TitleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The frame's icon and its three buttons are each about a title bar's height square, and
    // the margins take a little more.
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * bar + 8;
}

void FitTitle(QDialog& dialog) {
    const int need = TitleWidth(dialog.windowTitle());
    const bool fixed = dialog.minimumSize() == dialog.maximumSize();
    if (fixed && dialog.width() >= need) return;
    QSize size = fixed ? dialog.size() : dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
    size.setWidth(std::max(size.width(), need));
    dialog.setFixedSize(size);
}

void FitTitle(QMessageBox& box) {
    // The box computes its own size at showing from its layout's least width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()) - 2 * grid->contentsMargins().left(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace Frames
