#pragma once

#include <QString>
#include <QStringView>

// The letters of the address book: A to Z, and the letter each contact is filed under.
namespace Letters {

// True when text begins with one of "A" to "Z" or "a" to "z", compared by code, so no other
// letter counts. A letter that carries a combining accent ("e" followed by U+0301, the
// decomposed form of "é") is no plain letter, so both spellings of a word behave alike.
bool StartsWithLetter(QStringView text);

// The File Under letter of a surname, as typed: its first character for which
// StartsWithLetter is true, or "A" when it has none.
QString FileUnderLetter(QStringView surname);

// Whether the surname has such a character at all (a surname needs one).
bool HasFileLetter(QStringView surname);

// The letter as stored: always a capital.
QString StoredLetter(QStringView letter);

// One step round the alphabet: after "Z" comes "A", before "A" comes "Z".
QString NextLetter(QStringView letter);
QString PreviousLetter(QStringView letter);

}  // namespace Letters
