#pragma once

#include <QStringView>

struct sqlite3;

// Text order of the database: letter case is ignored for every alphabet (Unicode simple
// case folding), independent of the locale, so an index built on one machine stays valid
// on every other. Texts equal but for case compare equal.
namespace Collation {

inline constexpr const char* Name = "UNICODE_NOCASE";

// Negative, 0 or positive, as strcmp.
int Compare(QStringView a, QStringView b);
int CompareUtf8(const char* a, int lengthA, const char* b, int lengthB);

// Registers Name on the connection. Returns the SQLite result code.
int Register(sqlite3* db);

}  // namespace Collation
