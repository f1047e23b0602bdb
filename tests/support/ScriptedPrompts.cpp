#include "ScriptedPrompts.h"

Prompts::Answer ScriptedPrompts::MsgBox(QWidget*, const QString& text, Buttons buttons, Icon icon,
                                        const QString& title) {
    Shown.append({text, icon, buttons, title});
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (boxAnswers_.empty()) {
        Unexpected << QStringLiteral("message box: ") + text;
        return Answer::Cancel;
    }
    const Answer answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::InputBox(QWidget*, const QString& prompt, const QString&, const QString&,
                                                 std::optional<QPoint>) {
    if (inputAnswers_.empty()) {
        Unexpected << QStringLiteral("input box: ") + prompt;
        return std::nullopt;
    }
    const auto [typed, text] = inputAnswers_.front();
    inputAnswers_.pop_front();
    if (!typed)
        return std::nullopt;
    return text;
}

void ScriptedPrompts::ShowModal(QDialog& dialog) {
    if (modalActions_.empty()) {
        Unexpected << QStringLiteral("modal dialog: ") + dialog.objectName() + QStringLiteral(" \"") +
                          dialog.windowTitle() + QStringLiteral("\"");
        return;
    }
    auto action = std::move(modalActions_.front());
    modalActions_.pop_front();
    dialog.show();
    action(dialog);
    if (dialog.isVisible()) {
        Unexpected << QStringLiteral("modal dialog left open: ") + dialog.objectName();
        dialog.hide();
    }
}

QStringList ScriptedPrompts::TakeTexts() {
    QStringList texts;
    for (const auto& m : Shown)
        texts << m.text;
    Shown.clear();
    return texts;
}
