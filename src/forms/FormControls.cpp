#include "FormControls.h"

#include "platform/ClickLabel.h"
#include "platform/FitText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <algorithm>

namespace FormControls {
namespace {

class SelectAll final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // After the event: a mouse press that gave the focus would place the caret again.
            QTimer::singleShot(0, watched, [watched] {
                if (auto* line = qobject_cast<QLineEdit*>(watched))
                    line->selectAll();
                else if (auto* text = qobject_cast<QPlainTextEdit*>(watched))
                    text->selectAll();
            });
        }
        return false;
    }
};

}  // namespace

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                Qt::Alignment alignment) {
    auto* label = Place(new FitLabel(parent), name, left, top, width, height);
    label->setText(text);
    label->setAlignment(alignment);
    return label;
}

namespace {

// Whether the caption has the room its control gives it: a check box or option button gives it
// what its indicator leaves.
bool CaptionFits(QAbstractButton* button) {
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    const bool push = !check && !qobject_cast<QRadioButton*>(button);
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement contents = push    ? QStyle::SE_PushButtonContents
                                        : check ? QStyle::SE_CheckBoxContents
                                                : QStyle::SE_RadioButtonContents;
    const int room = button->style()->subElementRect(contents, &option, button).width();
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) <= room;
}

// A check box or option button whose caption is too long takes the free room to its right, up
// to the width the caption wants: none of the controls beside it may lie in that room.
void Widen(QAbstractButton* button) {
    if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) return;
    QWidget* parent = button->parentWidget();
    if (!parent) return;
    QStyleOptionButton option;
    option.initFrom(button);
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    const int room =
        button->style()
            ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button)
            .width();
    const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
    QRect wanted = button->geometry();
    wanted.setWidth(std::min(button->width() + needed - room, parent->width() - wanted.left()));
    if (wanted.width() <= button->width()) return;
    for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != button && other->x() > button->x() && other->geometry().intersects(wanted))
            wanted.setRight(std::min(wanted.right(), other->x() - 1));
    if (wanted.width() > button->width()) button->setGeometry(wanted);
}

}  // namespace

void FitCaption(QAbstractButton* button) {
    QWidget* parent = button->parentWidget();
    const QRect place = button->geometry();
    if (CaptionFits(button)) return;
    const int need = button->sizeHint().width();
    // A command button keeps its place in its row of buttons: it is only drawn smaller. A check
    // box or option button takes the free room to its right on its line, up to the next
    // control or the form's edge.
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        int limit = parent ? parent->width() : place.right() + 1;
        if (parent)
            for (QObject* child : parent->children()) {
                auto* other = qobject_cast<QWidget*>(child);
                if (!other || other == button || other->isWindow()) continue;
                const QRect g = other->geometry();
                if (g.left() > place.left() && g.top() < place.bottom() && g.bottom() > place.top())
                    limit = std::min(limit, g.left());
            }
        button->resize(std::max(place.width(), std::min(need, limit - place.left())), place.height());
    }
    // Only what still does not fit (a longer translation) is drawn smaller.
    if (CaptionFits(button)) return;
    QFont font = button->font();
    const qreal from = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    const auto fitsAt = [&](qreal size) {
        font.setPointSizeF(size);
        button->setFont(font);
        return CaptionFits(button);
    };
    fitsAt(FitText::PointSize(from, from - 0.5, fitsAt));
}

void FitCaptions(QWidget& form) {
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) continue;
        // In the form's own font again: the room taken beside it may make it fit.
        button->setFont(QFont());
        if (!CaptionFits(button)) Widen(button);
        FitCaption(button);
    }
}

void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, int width, int height) {
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setFixedSize(Twips::Size(width, height));
    dialog.setModal(true);
}

QLineEdit* TextBox(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength) {
    auto* box = Place(new QLineEdit(parent), name, left, top, width, height);
    if (maxLength > 0) box->setMaxLength(maxLength);
    SelectAllOnFocus(box);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height) {
    auto* button = Place(new QPushButton(caption, parent), name, left, top, width, height);
    // A dialog makes its first auto-default button answer Enter, even from a one-line box.
    button->setAutoDefault(false);
    return button;
}

void SelectAllOnFocus(QWidget* box) { box->installEventFilter(new SelectAll(box)); }

}  // namespace FormControls
