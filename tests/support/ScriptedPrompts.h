#pragma once

#include "platform/Clock.h"
#include "platform/Prompts.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <deque>
#include <functional>

// Prompts for tests. Message boxes with only OK are recorded and answered at once; a box
// with a choice, an input box or a modal dialog takes the next scripted answer, and one that
// nobody scripted is recorded in Unexpected and answered with Cancel, so nothing ever waits.
class ScriptedPrompts final : public Prompts {
public:
    struct Message {
        QString text;
        Icon icon;
        Buttons buttons;
        QString title;
    };

    Answer MsgBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& initial, std::optional<QPoint> position) override;
    void Beep() override { ++Beeps; }
    // Shows the dialog in a local event loop, as exec() does, runs the next scripted action on
    // it inside that loop, and expects the action to have hidden it. Assert on what the dialog
    // left behind after this returns, not inside the action.
    void ShowModal(QDialog& dialog) override;

    void AnswerNextBox(Answer answer) { boxAnswers_.push_back(answer); }
    void AnswerNextInput(std::optional<QString> text) {
        inputAnswers_.push_back({text.has_value(), text.value_or(QString())});
    }
    void OnNextModal(std::function<void(QDialog&)> action) { modalActions_.push_back(std::move(action)); }
    template <typename Form>
    void OnNextModal(std::function<void(Form&)> action) {
        OnNextModal([action](QDialog& d) { action(dynamic_cast<Form&>(d)); });
    }

    // The texts of the boxes shown since the last call; a test takes what it expects.
    QStringList TakeTexts();
    QList<Message> Shown;
    // The input boxes asked, each with its prompt, title and screen position in pixels.
    struct Input {
        QString prompt;
        QString title;
        std::optional<QPoint> position;
    };
    QList<Input> Asked;
    QStringList Unexpected;
    int Beeps = 0;
    // Left over at the end of a test: scripted answers that nothing asked for.
    int PendingScripts() const { return int(boxAnswers_.size() + inputAnswers_.size() + modalActions_.size()); }

private:
    std::deque<Answer> boxAnswers_;
    std::deque<std::pair<bool, QString>> inputAnswers_;  // typed?, text
    std::deque<std::function<void(QDialog&)>> modalActions_;
};

class FakeClock final : public Clock {
public:
    QDateTime Now() const override { return now; }
    QDateTime now = QDateTime(QDate(2026, 12, 22), QTime(9, 0));
};
