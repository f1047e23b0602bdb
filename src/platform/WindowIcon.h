#pragma once

#include <QIcon>
#include <QString>

// The program's icon for its windows, read from the files installed for the icon theme (or
// made beside the program in a build folder) by their known names: asking the theme for it
// first reads and searches the theme's folders, some milliseconds of every start. Only when
// none of those files is there is the theme asked.
namespace WindowIcon {

// The bitmaps name.png of hicolorFolder ("<prefix>/share/icons/hicolor"), one per size that is
// there; a null icon when there is none.
QIcon FromFolder(const QString& hicolorFolder, const QString& name);

// The program's icon: the installed files, else those beside the program in programDir (a build
// folder, or a prefix the program was moved to), else the theme's.
QIcon Load(const QString& name, const QString& programDir);

}  // namespace WindowIcon
