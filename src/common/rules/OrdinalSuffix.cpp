/*
 * Chooses a number's English ending from its last two digits, sign ignored, and passes it through
 * the translator with a hint where languages may differ.
 */
#include "OrdinalSuffix.h"

#include <QCoreApplication>
#include <cstdlib>

QString OrdinalSuffix(int number) {
    const int lastTwo = std::abs(number) % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return QCoreApplication::translate("OrdinalSuffix", "th", "after 11, 12, 13, 111, ...");
    // Apart for the languages where 1 alone has a suffix of its own.
    if (std::abs(number) == 1) return QCoreApplication::translate("OrdinalSuffix", "st", "after 1");
    // The teens are gone by now, so the last digit decides: 111 has left with "th", while 122
    // leaves 22, then 2, "nd".
    switch (lastTwo % 10) {
        case 1:
            return QCoreApplication::translate("OrdinalSuffix", "st", "after 21, 31, 101, ...");
        case 2:
            return QCoreApplication::translate("OrdinalSuffix", "nd");
        case 3:
            return QCoreApplication::translate("OrdinalSuffix", "rd");
        default:
            return QCoreApplication::translate("OrdinalSuffix", "th");
    }
}
