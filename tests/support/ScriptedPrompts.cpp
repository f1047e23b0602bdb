/*
 * Answers the program's prompts from three queues that a test fills beforehand, one each for boxes
 * with a choice, input boxes and modal dialogs, so scripts of one kind are used up in the order
 * they were given. Boxes and inputs are logged before their queue is looked at, and a prompt that
 * finds its queue empty leaves a line in Unexpected. TestEnv::Check reads these logs and counts
 * what is left in the queues.
 */
#include "ScriptedPrompts.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

Prompts::Answer ScriptedPrompts::MsgBox(QWidget*, const QString& text, Buttons buttons, Icon icon,
                                        const QString& title) {
    Shown.append({text, icon, buttons, title});
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (boxAnswers_.empty()) {
        Unexpected << QStringLiteral("message box: ") + text;
        return Answer::Cancel;
    }
    const Answer answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::InputBox(QWidget*, const QString& prompt, const QString& title, const QString&,
                                                 std::optional<QPoint> position) {
    Asked.append({prompt, title, position});
    if (inputAnswers_.empty()) {
        Unexpected << QStringLiteral("input box: ") + prompt;
        return std::nullopt;
    }
    // A scripted nullopt stands for Cancel and is kept apart from an empty text, which comes back
    // as an empty string.
    const auto [typed, text] = inputAnswers_.front();
    inputAnswers_.pop_front();
    if (!typed) return std::nullopt;
    return text;
}

namespace {

// Ends a local event loop when the dialog it watches is hidden, as QDialog::exec returns.
class HideWatcher final : public QObject {
public:
    HideWatcher(QDialog& dialog, QEventLoop& loop) : loop_(loop) { dialog.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

// Like exec(), the dialog runs in a local event loop, so that posted events, timers and
// nested dialogs behave as they do for a user. The action runs inside that loop.
void ScriptedPrompts::ShowModal(QDialog& dialog) {
    if (modalActions_.empty()) {
        Unexpected << QStringLiteral("modal dialog: ") + dialog.objectName() + QStringLiteral(" \"") +
                          dialog.windowTitle() + QStringLiteral("\"");
        return;
    }
    auto action = std::move(modalActions_.front());
    modalActions_.pop_front();
    // The action may destroy the dialog, so it is looked at afterwards only while this pointer is
    // still set.
    QPointer<QDialog> alive(&dialog);
    QEventLoop loop;
    HideWatcher watcher(dialog, loop);
    // A zero timer fires only once the loop runs, so show() below comes first and the action finds
    // a visible dialog.
    QTimer::singleShot(0, &loop, [&] {
        action(dialog);
        if (alive && dialog.isVisible()) {
            Unexpected << QStringLiteral("modal dialog left open: ") + dialog.objectName();
            dialog.hide();
        }
        loop.quit();
    });
    dialog.show();
    loop.exec();
    if (alive) dialog.removeEventFilter(&watcher);
}

QStringList ScriptedPrompts::TakeTexts() {
    QStringList texts;
    for (const auto& m : Shown) texts << m.text;
    Shown.clear();
    return texts;
}
