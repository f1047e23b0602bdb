#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class ModCommon;

class Database;
class Progress;

// Taking entries out of a data set together with their note files.
namespace Deletion {

// Deletes the row code of table and its note file. The note is set aside first and put back
// when the row cannot be deleted, so the two go together or not at all; a note file that is
// not there counts as deleted. Throws Error: the row is missing, the note file cannot be
// moved (the system's reason), or the database refuses.
void DeleteEntry(Database& db, const QString& dataDir, const QString& table, qint64 code);

struct RangeDeleted {
    qint64 rows = 0;
    qint64 notes = 0;       // note files deleted
    QStringList notesLeft;  // the reasons why other note files are still there
};

// Deletes every row of table (appointments or day_notes) dated first to last, both included,
// in one transaction, then the note files of those rows. A failure before the commit throws
// Error and leaves every row in place; a note file that cannot be deleted afterwards is
// listed in notesLeft. The work grows with the rows deleted, not with the size of the table.
// progress, when given, is stepped throughout.
RangeDeleted DeleteRange(Database& db, const QString& dataDir, const QString& table, const QDate& first,
                         const QDate& last, Progress* progress = nullptr);

}  // namespace Deletion

class DeleteForm;

namespace Deletion {

// ComDelete: asks, then deletes the selected entry and its note and rebuilds the view.
void DeleteSelectedEntry(ModCommon& common);
// MenEditDelete: ForDelete on the current date.
void ShowDeleteRange(ModCommon& common);
// A click on LabDate1 (second false) or LabDate2 of ForDelete.
void PickDeleteDate(ModCommon& common, DeleteForm& form, bool second);
// OK of ForDelete: the chosen kind between the two dates, then the dialog hidden. Throws Error.
void DeleteChosenRange(ModCommon& common, DeleteForm& form);

}  // namespace Deletion
