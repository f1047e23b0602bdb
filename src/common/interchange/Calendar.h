#pragma once

#include "Exchange.h"

#include <QByteArrayView>

class QIODevice;

namespace Interchange {

// The longest physical line of a calendar file that is read.
inline constexpr qsizetype MaxCalendarLineBytes = 256 * 1024;

qint64 CalendarCount(Database& db);
// Writes the appointments, day-notes, anniversaries and tasks as one VCALENDAR to out:
// the VTIMEZONE of the system's time zone first, then one component an entry. Throws Error.
void ExportCalendar(DataSet set, QIODevice& out, Counts& counts, const Progress& progress);
// Reads the VCALENDAR text data into read. Throws Error.
void ReadCalendar(ImportedFile& read, QByteArrayView data, const QDate& today, const Progress& progress);

}  // namespace Interchange
