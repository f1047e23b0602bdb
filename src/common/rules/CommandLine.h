#pragma once

#include <QString>
#include <QStringList>

// The command line: the whole text after the program's name names the data set folder, so a
// folder with blanks needs no quotes; only --help and --version, alone, are answered instead,
// and iCalendar and vCard files are offered for import into the default data set.
namespace CommandLine {

enum class Request { Open, Help, Version };

// arguments: the words after the program's name, as the system split them.
Request RequestOf(const QStringList& arguments);
// The words joined with single blanks; "" when there are none.
QString FolderText(const QStringList& arguments);

// Whether path names an existing file the program imports: an iCalendar (.ics) or vCard
// (.vcf) file, by its extension in any letter case.
bool IsImportFile(const QString& path);
// The files to offer for import instead of a folder to open: the whole text when it names
// such a file, or every word when each names one (a menu entry's %F); else none.
QStringList ImportFiles(const QStringList& arguments);

}  // namespace CommandLine
