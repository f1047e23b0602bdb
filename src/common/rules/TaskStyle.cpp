/*
 * Completion decides both flags, so no task is red and struck through at once.
 */
#include "TaskStyle.h"

namespace TaskStyle {

bool HasDate(const QDate& due) { return due.isValid() && due != NoDate; }

Look Of(bool completed, const QDate& due, const QDate& today) {
    return {!completed && HasDate(due) && due < today, completed};
}

}  // namespace TaskStyle
