#pragma once

#include "base/Descriptor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files of a data set as the system sees them: private to their owner whatever the umask
// (folders 0700, files 0600), never reached through a symbolic link, written whole or not at
// all. Linux and other POSIX systems.
namespace PrivateFiles {

inline constexpr int FolderMode = 0700;
inline constexpr int FileMode = 0600;

// The storage's name for the descriptor holder.
using Fd = Descriptor;

// The suffix of the temporary file that WriteWhole writes before its rename.
inline const QString WritingSuffix = QStringLiteral(".writing");

struct ReadResult {
    QByteArray bytes;  // at most limit + 1 bytes
    qint64 size = 0;   // the file's size when it was opened
};

// Reads an ordinary file, refusing a symbolic link, a folder, a pipe or a device; reads at most
// limit + 1 bytes, so a caller sees a file that is too long. what names the file in messages
// ("The note file"). Throws Error: FileNotFound, PathAccess, InvalidValue for a link or anything
// but an ordinary file.
ReadResult ReadRegular(const QString& path, qint64 limit, const QString& what);

// Writes bytes to path + WritingSuffix (made 0600, never through a link, synced to disk), renames
// it over path and syncs the folder, so path holds either the old bytes or the new ones. A link or
// anything but an ordinary file at path or at the temporary name is refused with a message naming
// it, and nothing is written. Throws Error (PathAccess; InvalidValue for a link).
void WriteWhole(const QString& path, const QByteArray& bytes, const QString& what);

// Copies an ordinary file (never a link) to path as WriteWhole writes, a block at a time, so the
// memory used does not grow with the file. Throws Error.
void CopyWhole(const QString& from, const QString& path, const QString& what);

// Renames from to to in one step (same folder), then syncs the folder. Throws Error (PathAccess).
void RenameSynced(const QString& from, const QString& to);

// Syncs a file's content to disk. Throws Error (PathAccess).
void SyncFile(const QString& path);

// WriteWhole without syncing the file or its folder, for many files synced together later.
void WriteUnsynced(const QString& path, const QByteArray& bytes, const QString& what);

// Many files of one piece of work, written straight under their names, synced together and then
// renamed to their own names once the work is kept: each written 0600 and never through a link,
// but not synced. A file of that name already there is written over; a link or anything but an
// ordinary file is refused with a message naming it. Throws Error (PathAccess; InvalidValue for a
// link).
void WriteBatched(const QString& path, const QByteArray& bytes, const QString& what);

// Syncs the files of a batch to disk, several at a time, so the system puts them in few journal
// commits. Throws Error (PathAccess) naming a file that could not be synced.
void SyncBatch(const QStringList& paths, const QString& what);

// Syncs a folder's entries (a rename, a new or a removed file) to disk. Throws Error (PathAccess).
void SyncFolder(const QString& folder);

// Makes one new folder, 0700 whatever the umask. Throws Error (PathAccess) with the system's reason.
void CreateFolder(const QString& path);

// Makes a new, empty file, 0600, refusing anything already there (a link too). Throws Error
// (DatabaseExists when something is there, PathAccess).
void CreateEmpty(const QString& path);

// Gives folder 0700 and each ordinary file directly in it 0600, and the same two levels down in
// subfolders (the backups); links are left alone. A folder that is 0700 already is left as it is:
// nobody else reaches what it holds. Returns one line for each file that could not be changed,
// naming it.
QStringList MakePrivate(const QString& folder);

// The folder of path, with its separator.
QString FolderOf(const QString& path);

}  // namespace PrivateFiles
