#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QDialog;
class QWidget;

// Every prompt, beep and modal dialog of the program goes through here, so that tests can
// script the answers and read back what was shown. Forms never call QMessageBox,
// QInputDialog, QApplication::beep or QDialog::exec themselves.
class Prompts {
public:
    enum class Icon { None, Exclamation, Information };
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    virtual ~Prompts() = default;

    virtual Answer MsgBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon, const QString& title) = 0;
    // The text typed, or nothing when cancelled. position is a screen position in pixels.
    virtual std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                            const QString& initial, std::optional<QPoint> position) = 0;
    virtual void Beep() = 0;
    // Shows dialog modally and returns when it has been hidden.
    virtual void ShowModal(QDialog& dialog) = 0;

    // The program's usual boxes: title "Quorvin", OK, with the exclamation or information icon.
    void Warn(QWidget* parent, const QString& text);
    void Inform(QWidget* parent, const QString& text);
};

// The real thing: QMessageBox, QInputDialog, QApplication::beep, QDialog::exec.
class QtPrompts final : public Prompts {
public:
    Answer MsgBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> InputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& initial, std::optional<QPoint> position) override;
    void Beep() override;
    void ShowModal(QDialog& dialog) override;
};
