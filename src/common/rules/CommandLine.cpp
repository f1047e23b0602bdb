#include "CommandLine.h"

namespace CommandLine {

Request RequestOf(const QStringList& arguments) {
    if (arguments.size() == 1) {
        if (arguments.front() == QLatin1String("--help"))
            return Request::Help;
        if (arguments.front() == QLatin1String("--version"))
            return Request::Version;
    }
    // Anything else, other options included, is the folder's name.
    return Request::Open;
}

QString FolderText(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

}  // namespace CommandLine
