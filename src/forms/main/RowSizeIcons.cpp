#include "RowSizeIcons.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace {

// The drawing's own grid: 11 x 17 units.
constexpr qreal W = 11;
constexpr qreal H = 17;

// Arrows pointing the way the row goes; the outer buttons add a bar: "all the way". Drawn
// as shapes at whatever size is asked, so the picture is sharp at every scale and resolution.
class RowSizeEngine final : public QIconEngine {
public:
    explicit RowSizeEngine(RowSize size) : size_(size) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        painter->setPen(Qt::NoPen);
        painter->setBrush(QGuiApplication::palette().color(group, QPalette::ButtonText));
        const qreal scale = std::min(rect.width() / W, rect.height() / H);
        painter->translate(rect.x() + (rect.width() - W * scale) / 2, rect.y() + (rect.height() - H * scale) / 2);
        painter->scale(scale, scale);

        const bool up = size_ == RowSize::Smallest || size_ == RowSize::Smaller;
        const bool bar = size_ == RowSize::Smallest || size_ == RowSize::Largest;
        const qreal tipY = up ? 4.0 : H - 4.0;
        const qreal baseY = up ? 11.0 : H - 11.0;
        QPainterPath arrow;
        arrow.moveTo(W / 2.0, tipY);
        arrow.lineTo(0.5, baseY);
        arrow.lineTo(W - 0.5, baseY);
        arrow.closeSubpath();
        painter->drawPath(arrow);
        if (bar) painter->drawRect(QRectF(0.5, up ? 1.0 : H - 3.0, W - 1.0, 2.0));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new RowSizeEngine(size_); }

private:
    RowSize size_;
};

}  // namespace

QIcon RowSizeIcon(RowSize size) { return QIcon(new RowSizeEngine(size)); }

// In twips like the buttons, so the picture keeps its share of them at every resolution.
QSize RowSizeIconSize() { return Twips::Size(int(W) * 15, int(H) * 15); }
