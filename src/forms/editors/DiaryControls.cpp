#include "DiaryControls.h"

#include "common/editors/DiaryEntries.h"
#include "platform/ClickLabel.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace DiaryControls {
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

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::Rect(left, top, width, height));
    return widget;
}

}  // namespace

QLabel* Caption(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                Qt::Alignment alignment) {
    auto* label = Place(new FitLabel(parent), name, left, top, width, height);
    label->setText(text);
    label->setAlignment(alignment);
    return label;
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
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    SelectAllOnFocus(box);
    return box;
}

void SelectAllOnFocus(QWidget* box) { box->installEventFilter(new SelectAll(box)); }

void MakeEntryControls(QDialog& dialog, DiaryEntryForm& form) {
    Caption(&dialog, "LabDateCap", QStringLiteral("Date:"), 120, 120, 732, 252);
    form.LabDate = Place(new ClickLabel(&dialog), "LabDate", 960, 120, 1215, 255);
    // White, boxed: the date is chosen in the calendar, not typed.
    QPalette white = form.LabDate->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    form.LabDate->setPalette(white);

    form.CheTime = Place(new QCheckBox(QStringLiteral(" &Time:"), &dialog), "CheTime", 120, 480, 735, 255);
    form.TexTime = TextBox(&dialog, "TexTime", 960, 480, 1215, 285);
    form.CheAlarm = Place(new QCheckBox(QStringLiteral("&Alarm:"), &dialog), "CheAlarm", 2520, 480, 735, 255);
    form.TexAlarm = TextBox(&dialog, "TexAlarm", 3360, 480, 1215, 285, 3);
    FitCaption(form.CheTime);
    FitCaption(form.CheAlarm);

    Caption(&dialog, "LabText", QStringLiteral("Text:"), 120, 840, 732, 252);
    form.TexText = Place(new QPlainTextEdit(&dialog), "TexText", 960, 840, 3615, 1575);
    form.TexText->setTabChangesFocus(true);
    SelectAllOnFocus(form.TexText);
}

}  // namespace DiaryControls
