#pragma once

#include <QString>

// ---- path rules (one place for each)
namespace Paths {
// Appends the separator unless path already ends in one (a root).
QString WithSeparator(const QString& path);
// Makes one new folder. Throws Error (PathAccess) with the system's reason.
void CreateFolder(const QString& path);
}  // namespace Paths

// The name of the last folder of path (ending in the separator); a root gives the root itself.
QString FolderNameOf(const QString& path);
// True when nothing, neither folder nor file, exists at path.
bool FolderMissing(const QString& path);
// True when an ordinary file (not hidden, not a folder) exists at path.
bool FileExists(const QString& path);
