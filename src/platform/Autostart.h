#pragma once

#include <QString>

// Starting with the desktop: the XDG autostart entry $XDG_CONFIG_HOME/autostart/quorvin.desktop.
namespace Autostart {

// Where the entry is: in configFolder, or in the user's configuration folder when it is empty.
QString EntryPath(const QString& configFolder = QString());
bool Enabled(const QString& configFolder = QString());

// The Exec line that starts program in the background on folder: "quorvin" when that name
// finds program on the PATH, else program's full path; each argument quoted as the desktop
// entry format asks. Throws Error for a path that a desktop entry cannot hold (a line break).
QString ExecLine(const QString& program, const QString& folder);

// Writes the entry (replacing one already there) or removes it. Throw Error.
void Enable(const QString& execLine, const QString& configFolder = QString());
void Disable(const QString& configFolder = QString());

}  // namespace Autostart
