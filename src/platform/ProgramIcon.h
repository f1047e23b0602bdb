#pragma once

#include <QIcon>
#include <QString>

namespace ProgramIcon {

// The program's icon from the desktop's icon theme, else from the pictures beside the program:
// those the build made (programDir/data/icons/NxN/) or those installed under its prefix
// (programDir/../share/icons/hicolor/NxN/apps/). Null when there is none.
QIcon Find(const QString& name, const QString& programDir);

}  // namespace ProgramIcon
