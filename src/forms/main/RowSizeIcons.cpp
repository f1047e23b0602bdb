#include "RowSizeIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int W = 11;
constexpr int H = 17;

// Arrows pointing the way the row goes; the outer buttons add a bar: "all the way".
QPixmap Draw(RowSize size, qreal ratio) {
    QPixmap pixmap(QSize(W, H) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QGuiApplication::palette().color(QPalette::ButtonText);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);

    const bool up = size == RowSize::Smallest || size == RowSize::Smaller;
    const bool bar = size == RowSize::Smallest || size == RowSize::Largest;
    const qreal tipY = up ? 4.0 : H - 4.0;
    const qreal baseY = up ? 11.0 : H - 11.0;
    QPainterPath arrow;
    arrow.moveTo(W / 2.0, tipY);
    arrow.lineTo(0.5, baseY);
    arrow.lineTo(W - 0.5, baseY);
    arrow.closeSubpath();
    p.drawPath(arrow);
    if (bar)
        p.drawRect(QRectF(0.5, up ? 1.0 : H - 3.0, W - 1.0, 2.0));
    return pixmap;
}

}  // namespace

QIcon RowSizeIcon(RowSize size) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        icon.addPixmap(Draw(size, ratio));
    }
    return icon;
}

QSize RowSizeIconSize() { return QSize(W, H); }
