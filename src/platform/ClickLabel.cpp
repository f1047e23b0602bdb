#include "ClickLabel.h"

#include <QMouseEvent>
#include <QPainter>

FitLabel::FitLabel(QWidget* parent) : QLabel(parent) {}

ClickLabel::ClickLabel(QWidget* parent) : FitLabel(parent) {
    // The look of the forms' date and letter labels: a single border, centred text, and the
    // title-bar text colour as background (Qt has no such role; highlighted text is the same
    // light colour on the usual themes).
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::HighlightedText));
    setPalette(colours);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label before release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Click();
}

bool FitLabel::Shrinks() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().adjusted(2, 0, -2, 0).width();
}

void FitLabel::paintEvent(QPaintEvent* event) {
    const QRect room = contentsRect().adjusted(2, 0, -2, 0);
    QFont font = this->font();
    if (!Shrinks()) {
        QLabel::paintEvent(event);
        return;
    }
    // Shrink until the text fits, but keep it readable.
    qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    while (size > 6.0) {
        size -= 0.5;
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text()) <= room.width()) break;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, int(alignment()), text());
}
