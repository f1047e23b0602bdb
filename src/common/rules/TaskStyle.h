#pragma once

#include <QColor>
#include <QDate>

// How a task's text is drawn, in the Tasks view and in the task editor's preview alike.
namespace TaskStyle {

// The date that a task without due date carries.
inline const QDate NoDate{9999, 1, 1};

inline const QColor Red{255, 0, 0};
inline const QColor Black{0, 0, 0};

struct Look {
    bool red = false;
    bool struckThrough = false;
    bool operator==(const Look&) const = default;
};

// False for NoDate (and for a date that is not one).
bool HasDate(const QDate& due);

// Struck through exactly when completed; red when not completed and due before today (today
// itself is not overdue). today is the system's date, whatever day the main window shows.
Look Of(bool completed, const QDate& due, const QDate& today);

}  // namespace TaskStyle
