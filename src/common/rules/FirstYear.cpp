#include "FirstYear.h"

#include <cmath>

std::optional<int> FirstYearOf(const QString& text) {
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    // Written so that a NaN fails too.
    if (!numeric || !(value >= 1000 && value <= 3000) || value != std::round(value)) return std::nullopt;
    return int(value);
}
