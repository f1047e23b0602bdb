#pragma once

#include "platform/Clipboard.h"

#include <optional>

// A clipboard of the test's own: nothing reaches the desktop's, and a test can leave it
// without text.
class FakeClipboard final : public Clipboard {
public:
    void Clear() override { text.reset(); }
    void SetText(const QString& value) override { text = value; }
    bool HasText() const override { return text.has_value(); }
    QString Text() const override { return text.value_or(QString()); }

    std::optional<QString> text;
};
