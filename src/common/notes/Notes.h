#pragma once

#include <QString>
#include <QStringView>

// The Info Plus note of an entry: one text file in the data set folder, named from the entry's
// table and code. The entry's info_plus says NotEmpty exactly while the file exists, and the
// views end the entry's column 0 with the mark (views/SheetRows.h).
namespace Notes {

inline const QString NotEmpty = QStringLiteral("Not empty");

// The longest note file that opens, and the longest note that is saved. A note is never cut
// to fit: a longer file is refused when it is opened, so nothing of it is lost by a save.
inline constexpr qint64 MaxBytes = 1024 * 1024;

// The table of an entry shown in the main grid: in the Anniversaries, Tasks and Contacts modes
// that of the mode; in Diary mode the first character of the row's column 0 decides: "(" an
// anniversary, a digit an appointment (its time), anything else (nothing, or only the mark) a
// day-note.
QString EntryTableOf(QStringView mode, QStringView column0);

// dataDir, the first two letters of table, code in decimal and ".ip": "ap17.ip" for the
// appointment 17. Each of the five entry tables has its own prefix, so the moves of an entry
// between tables rename its file by this rule. Throws Error (InvalidValue) for any other
// table and for a code below 1.
QString NoteFileName(const QString& dataDir, QStringView table, qint64 code);

// The note as the text box holds it: UTF-8 text, line breaks as "\n". Throws Error:
// FileNotFound when there is no file; PathAccess when it cannot be read; InvalidValue when it
// is larger than MaxBytes, not UTF-8 text, a symbolic link or not an ordinary file.
QString ReadNote(const QString& path);

// Writes text in UTF-8 with CR LF line breaks and no line end after it, so an unchanged note
// saved again stays the same bytes; through a temporary file renamed over the old one, so a
// failed save leaves the old note whole (PrivateFiles::WriteWhole: 0600, no link followed).
// Throws Error (PathAccess; InvalidValue when the text takes more than MaxBytes, or a link).
void WriteNote(const QString& path, const QString& text);

// Deletes the note file. One that is not there counts as deleted already (false): a file
// removed by hand must not keep its entry from being deleted. Any other failure throws Error
// (PathAccess) with the system's reason.
bool RemoveNote(const QString& path);

}  // namespace Notes
