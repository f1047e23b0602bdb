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

}  // namespace Interchange
