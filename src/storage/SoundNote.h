#pragma once

#include <QByteArray>
#include <QString>

// A note beside a database file (its path + Suffix) of the state the file was in when a check
// last found it sound: its size, its times of change and its identity. The system renews the
// change time on every write, whoever makes it, and no program can set it back; so while the
// file is still in the noted state nothing has written it since, and its check can wait.
namespace SoundNote {

inline const QString Suffix = QStringLiteral(".checked");

// The file's state as the note holds it; empty when it cannot be read.
QByteArray StateOf(const QString& path);
// The note is there and names the state the file is in now.
bool Matches(const QString& path);
// Notes the file's present state, or removes the note. Neither throws: a note missing or
// left stale only means that the next opening checks the file.
void Write(const QString& path) noexcept;
void Remove(const QString& path) noexcept;

}  // namespace SoundNote
