#pragma once

#include <QString>
#include <QStringList>

// The command line: the whole text after the program's name names the data set folder, so a
// folder with blanks needs no quotes; only --help and --version, alone, are answered instead.
namespace CommandLine {

enum class Request { Open, Help, Version };

// arguments: the words after the program's name, as the system split them.
Request RequestOf(const QStringList& arguments);
// The words joined with single blanks; "" when there are none.
QString FolderText(const QStringList& arguments);

}  // namespace CommandLine
