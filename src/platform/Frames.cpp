#include "Frames.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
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

void KeepPlace(QWidget& window, QPoint frameTopLeft, int timeoutMs) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QElapsedTimer waited;
    waited.start();
    // Framed: the window manager's frame is known, so a move places the frame, not the client.
    while (!(handle->isExposed() && window.frameGeometry().height() > window.height()) && waited.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (window.isVisible() && window.frameGeometry().topLeft() != frameTopLeft)
        window.move(frameTopLeft);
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
    if (fixed && dialog.width() >= need)
        return;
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
