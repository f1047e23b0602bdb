#pragma once

#include <QDate>
#include <QDateTime>

// The time of day as the program sees it; tests advance a clock of their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
    QDate Today() const { return Now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime Now() const override;
};
