#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// The rules the two diary dialogs share: the time a user typed, the numbers of the alarm lead
// and of a repeat run, and the alarm text by which the scan finds a due appointment.
namespace TimeTexts {

// Every "." becomes ":", so 9.30 reads as 9:30.
QString DotsToColons(const QString& text);

// The time of day in a typed time: hours and minutes with optional seconds (9:30, 21:15:30),
// or an hour alone with am or pm (9 am); "am"/"pm" with or without a blank before it, in any
// letter case. Nothing for an empty text, a word or an impossible time (25:00, 9:60, 13:00 pm).
std::optional<QTime> ReadTime(const QString& text);

// A whole number of at least minimum that fits in 16 bits, as the lead, period and total
// boxes hold it ("10", " 7 ", "1e2"); nothing for a fraction, a word or a number out of range.
std::optional<int> WholeNumber(const QString& text, int minimum);

// The alarm lead as the save converts it when the alarm is off and nothing checked it: any
// number, rounded to whole minutes. Throws Error (TypeMismatch) for a text that is no number.
int LeadMinutes(const QString& text);

// The alarm text: the moment day + time - lead minutes, written "dd/mmm/yyyy hh:nn am/pm".
QString AlarmText(const QDate& day, const QTime& time, int leadMinutes);
// The minute a text of that form names (English month names); invalid when it names none.
QDateTime ReadAlarmText(const QString& text);
// The whole minutes from the alarm to day + time, counting the minute boundaries between them.
// Throws Error (TypeMismatch) when alarm is no alarm text.
int LeadOf(const QString& alarm, const QDate& day, const QTime& time);

}  // namespace TimeTexts
