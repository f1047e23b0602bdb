#pragma once

#include <QStringView>

struct sqlite3;

// Text order of the database: as a dictionary sorts, through ICU's root collation (the same on
// every machine, whatever its locale). Letters first, accents second, letter case not at all:
// "emile" < "Émile" < "McDonald". Texts that ICU ranks equal are ordered by their code points
// after Unicode simple case folding, so texts equal but for case, and only those, compare equal.
// An index is kept in this order: Version() names it, and a data set records it so that its
// indexes are rebuilt when another ICU orders differently.
namespace Collation {

inline constexpr const char* Name = "UNICODE_NOCASE";

// Negative, 0 or positive, as strcmp.
int Compare(QStringView a, QStringView b);
int CompareUtf8(const char* a, int lengthA, const char* b, int lengthB);

// Registers Name on the connection. Returns the SQLite result code.
int Register(sqlite3* db);

// The order's own version and ICU's collator version, e.g. "1 icu-153.112.32.8".
const char* Version();

}  // namespace Collation

// The same for a loadable SQLite extension or another program: C linkage, no Qt in the calls.
extern "C" {
int quorvin_collation_register(sqlite3* db);
const char* quorvin_collation_version(void);
}
