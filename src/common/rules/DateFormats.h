#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The date and time patterns of the program. In a pattern "dd" is the two-digit day, "d" the
// day without a leading zero, "mm" the two-digit month (the minute when it follows "hh:"),
// "mmm" the three-letter English month name, "yyyy" the year, "hh" the two-digit hour, "nn"
// the two-digit minute, and "am/pm" makes the hour a 12-hour one followed by "am" or "pm".
// Any other character is written as it is.
//
// "mmm" is English whatever the user's language: such texts are stored and compared as data
// (the alarm moment, the picker's date), so a change of language must not change them.
// "Short Date" and "Long Date" are the user's formats (QLocale()); "Short Time" is "HH:mm".
namespace DateFormats {

inline constexpr QStringView ShortDate = u"Short Date";
inline constexpr QStringView LongDate = u"Long Date";
inline constexpr QStringView ShortTime = u"Short Time";

QString Format(const QDateTime& moment, QStringView pattern);
QString Format(const QDate& date, QStringView pattern);
QString Format(const QTime& time, QStringView pattern);

// Reads "d/mmm/yyyy" or "dd/mmm/yyyy" (English month names, any letter case); an invalid
// date when the text is not such a date.
QDate ParseDate(QStringView text);

// "Jan" .. "Dec" for 1 .. 12.
QString MonthAbbreviation(int month);

}  // namespace DateFormats
