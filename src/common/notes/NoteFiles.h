#pragma once

#include <QString>
#include <QStringList>

class Database;

// The note files of a data set's folder against the entries of its database, as the folder is
// opened: what a killed import, save or deletion left behind.
namespace Notes {

struct Agreement {
    int removed = 0;     // note files (and leftovers) without their entry, removed
    int flagged = 0;     // entries whose note existed without the "has a note" flag, flagged
    int restored = 0;    // notes put back from a deletion that did not happen
    QStringList faults;  // what was found (fix false) or could not be mended (fix true)
};

// Every note file in folder whose entry does not exist is removed, and so is every leftover of
// an import (".importing"), a save (".writing") or a deletion (".deleting") that was cut off; a
// note whose entry exists but says it has none sets the entry's info_plus, so nothing typed is
// lost. With fix false nothing is changed and each disagreement is listed in faults.
// Throws Error when the database cannot be read or written.
Agreement Agree(Database& db, const QString& folder, bool fix);

}  // namespace Notes

namespace Notes {
// True for the name (no folder) of a note file: "ap17.ip" and the like.
bool IsNoteFileName(const QString& name);
}  // namespace Notes
