#include "ClickLabel.h"

#include "FitText.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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

QRect FitLabel::Room() const { return contentsRect().adjusted(2, 0, -2, 0); }

bool FitLabel::Shrinks() const { return fontMetrics().horizontalAdvance(text()) > Room().width(); }

qreal FitLabel::DrawnPointSize() const { return Shrinks() ? FittedPointSize() : OwnPointSize(font()); }

qreal FitLabel::OwnPointSize(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : 9.0; }

qreal FitLabel::FittedPointSize() const {
    const QFont font = this->font();
    const int room = Room().width();
    // Worked out again only when the text, the room or the font changes: each size tried costs
    // a font of that size.
    if (fitted_.text != text() || fitted_.width != room || fitted_.font != font) {
        const qreal from = OwnPointSize(font);
        const int wide = std::max(1, fontMetrics().horizontalAdvance(text()));
        QFont trial = font;
        fitted_ = {text(), room, font, FitText::PointSize(from, from * room / wide, [&](qreal size) {
                       trial.setPointSizeF(size);
                       return QFontMetrics(trial).horizontalAdvance(text()) <= room;
                   })};
    }
    return fitted_.size;
}

void FitLabel::paintEvent(QPaintEvent* event) {
    if (!Shrinks()) {
        QLabel::paintEvent(event);
        return;
    }
    // Shrunk until the text fits, but kept readable.
    QFont font = this->font();
    font.setPointSizeF(FittedPointSize());
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(Room(), int(alignment()), text());
}
