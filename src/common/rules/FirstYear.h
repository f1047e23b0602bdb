#pragma once

#include <QString>

#include <optional>

// The first year of an anniversary as typed: a number that is whole and from 1000 to 3000.
// Nothing when the text is not a number ("Invalid first year.").
std::optional<int> FirstYearOf(const QString& text);
