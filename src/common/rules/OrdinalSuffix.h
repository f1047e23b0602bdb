#pragma once

#include <QString>

// "st", "nd", "rd" or "th" for a count of years.
QString OrdinalSuffix(int number);
