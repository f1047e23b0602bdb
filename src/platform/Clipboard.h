#pragma once

#include <QString>

// The clipboard's plain-text format. Forms and routines never reach QClipboard themselves, so
// tests read and fill a clipboard of their own instead of the desktop's.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void Clear() = 0;
    virtual void SetText(const QString& text) = 0;
    // True when the clipboard holds plain text (an empty text counts).
    virtual bool HasText() const = 0;
    virtual QString Text() const = 0;
};

// The desktop's clipboard, through QGuiApplication::clipboard().
class QtClipboard final : public Clipboard {
public:
    void Clear() override;
    void SetText(const QString& text) override;
    bool HasText() const override;
    QString Text() const override;
};
