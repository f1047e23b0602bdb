/*
 * Sorts the program's arguments into a request, a folder name or files to import; only the import
 * check looks at the disk.
 */
#include "CommandLine.h"

#include <QFileInfo>

#include <algorithm>

namespace CommandLine {

Request RequestOf(const QStringList& arguments) {
    if (arguments.size() == 1) {
        if (arguments.front() == QLatin1String("--help")) return Request::Help;
        if (arguments.front() == QLatin1String("--version")) return Request::Version;
    }
    // Anything else, other options included, is the folder's name.
    return Request::Open;
}

QString FolderText(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

bool IsImportFile(const QString& path) {
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    return file.isFile() && (suffix == QLatin1String("ics") || suffix == QLatin1String("vcf"));
}

QStringList ImportFiles(const QStringList& arguments) {
    if (arguments.isEmpty()) return {};
    // The joined text is tried first, so "my" and "trip.ics" count as the one file "my trip.ics";
    // two files "a.ics" and "b.ics" normally fail here and are tested word by word.
    if (const QString whole = FolderText(arguments); IsImportFile(whole)) return {whole};
    if (std::all_of(arguments.begin(), arguments.end(), IsImportFile)) return arguments;
    return {};
}

}  // namespace CommandLine
