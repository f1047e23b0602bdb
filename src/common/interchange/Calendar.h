#pragma once

#include "Exchange.h"

#include <QByteArrayView>
#include <QDateTime>

class QIODevice;

namespace Interchange {

// The longest physical line of a calendar file that is read.
inline constexpr qsizetype MaxCalendarLineBytes = 256 * 1024;

qint64 CalendarCount(Database& db);
// Writes the appointments, day-notes, anniversaries and tasks as one VCALENDAR to out:
// the VTIMEZONE of the system's time zone first, then one component an entry. Throws Error.
void ExportCalendar(DataSet set, QIODevice& out, Counts& counts, const Progress& progress);
// One entry of kind as a VCALENDAR of its own under uid, as a calendar server keeps it; empty
// when there is no such entry. Throws Error.
QByteArray CalendarEntry(DataSet set, Kind kind, qint64 code, const QString& uid);
// The repeating event of series with its occurrence that began at the local moment recurrence
// (a date for an all-day series) excluded by an EXDATE, or, given occurrence (an entry's own
// VCALENDAR), replaced by that entry as a component with RECURRENCE-ID; nothing else of the
// series changes. Throws Error when series holds no repeating event.
QByteArray WithOccurrence(QByteArrayView series, const QDateTime& recurrence, QByteArrayView occurrence = {});
// Reads the VCALENDAR text data into read. Throws Error.
void ReadCalendar(ImportedFile& read, QByteArrayView data, const QDate& today, const Progress& progress);
// The same for a sync, where a repeating event without end is made from the day from up to the
// day before until (at most MostOccurrences entries) rather than a fixed number of times. With
// again, only the further occurrences of such events are read: the rest of data, its single
// occurrences (RECURRENCE-ID) among them, was made before. Returns the day before which those
// events are now made (until, or earlier where a bound stopped them), invalid when data holds
// none. Throws Error.
QDate ReadSeries(ImportedFile& read, QByteArrayView data, const QDate& from, const QDate& until, bool again);

}  // namespace Interchange
