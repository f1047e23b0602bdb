#pragma once

#include <QString>

// The one-line files def_dir.dat and wav_name.dat.
namespace TextFiles {

// The first field of the first line: leading blanks skipped; a field that begins with a double
// quote runs to the next one, any other to the first comma or the end of the line. An empty
// file gives "". Throws Error: FileNotFound, PathAccess; InvalidValue for anything but an
// ordinary file, a first line over 64 KiB, NUL bytes or text that is not UTF-8.
QString ReadField(const QString& path);

// Writes value and CR LF through a temporary file renamed over the old one, so a crash never
// leaves an empty or half-written file. A value with a comma (or a leading blank) is written in
// double quotes, which ReadField understands. Throws Error (PathAccess; InvalidValue for a value
// ReadField could not give back: a line break, a comma with a double quote, over 64 KiB).
void WriteField(const QString& path, const QString& value);

}  // namespace TextFiles
