#pragma once

#include "storage/SearchIndex.h"

#include <QString>

#include <vector>

class Database;
class ModCommon;

// Finding entries by their words: the routines behind the Find window.
namespace Find {

// The most results a search lists.
inline constexpr int MostResults = 100;

// Builds the search index of the data set in folder when it was made before the index
// existed, its note files included, in one transaction, with a progress dialog on the main
// window; does nothing when the index is there. A note that cannot be read is left out.
// Throws Error (and nothing is changed).
void EnsureIndex(ModCommon& common, Database& db, const QString& folder);

// The entries of the open data set matching every word, newest first.
std::vector<SearchIndex::Found> Search(ModCommon& common, const QString& words);

// "Appointment", "Day-note", "Anniversary", "Task", "Contact".
QString KindName(SearchIndex::Kind kind);
// How a result's date reads: "dd/mmm/yyyy", an anniversary's "dd/mmm", or "".
QString DateText(const SearchIndex::Found& entry);

// Shows the entry in its view, as the user would reach it, with its row selected as a click
// on it selects it: an appointment or day-note in the Diary at its day, an anniversary in the
// Anniversaries view from its next day, a task in the Tasks list of its category, a contact
// in the Contacts at its letter and category. False when it is no longer there (deleted
// meanwhile). Throws Error.
bool ShowFound(ModCommon& common, const SearchIndex::Found& entry);

}  // namespace Find
