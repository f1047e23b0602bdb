#pragma once

#include <QLabel>

// A one-line label whose text, when wider than the label (a long date in some languages, a
// prompt in a wide font), is drawn in a smaller font rather than cut off.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    explicit FitLabel(QWidget* parent = nullptr);

    // Whether the text is wider than the label, and so drawn smaller.
    bool Shrinks() const;
    // The point size the text is drawn at.
    qreal DrawnPointSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the text is drawn: inside the frame, two pixels in from each side.
    QRect Room() const;
    // The size of a text too wide for the room.
    qreal FittedPointSize() const;
    static qreal OwnPointSize(const QFont& font);

    struct Fitted {
        QString text;
        int width = -1;
        QFont font;
        qreal size = 0;
    };
    mutable Fitted fitted_;
};

// A boxed label that raises Click: the date and letter labels of the forms.
class ClickLabel final : public FitLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
