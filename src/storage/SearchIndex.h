#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class Database;

// The full-text index over the five entry tables, kept inside the data set. Triggers on the
// tables keep it in step with every change, whoever makes it; note texts, which live in
// files, are handed to it by SetNote. Letter case and accents are ignored, every word of a
// search is required and may be the start of a longer word, and a run of digits is found
// anywhere inside a telephone number.
namespace SearchIndex {

// Order matters: it is part of each entry's place in the index.
enum class Kind { Appointment = 1, DayNote = 2, Anniversary = 3, Task = 4, Contact = 5 };

// The table a kind of entry lives in ("appointments", ...), and the kind of a table's
// entries (throws Error (InvalidValue) for a table that holds none).
const char* TableOf(Kind kind);
Kind KindOf(QStringView table);

struct Found {
    Kind kind;
    int code;
    QDate date;    // invalid when the entry has none (contacts, tasks without a date)
    QString text;  // the entry's text; for a contact its surname and names
};

// Whether db holds the index (data sets made before it existed do not).
bool Exists(Database& db);

// Makes the empty index and its triggers; Schema::Create calls it for every new data set.
void Create(Database& db);

// Makes the index for a data set made before it existed, over the rows already there, in
// one transaction: all or nothing. progress(done, total) is called now and then.
using Progress = std::function<void(qint64 done, qint64 total)>;
void Build(Database& db, const Progress& progress = {});

// Indexes the text of an entry's note in place of the one indexed before; an empty text
// removes it. A note goes with its entry when the entry is deleted.
void SetNote(Database& db, Kind kind, int code, const QString& text);

// The entries matching every word of words, newest first (undated ones last, the most
// recently made first), at most limit. Anything typed is taken as text to find: quotes,
// stars, minus signs and words like OR are no query syntax. Throws Error.
std::vector<Found> Search(Database& db, const QString& words, int limit = 100);

// The FTS5 query for words (exposed for the tests): each word a quoted prefix term, a
// telephone-like word its digits alone. Empty when nothing in words can be found.
QString MatchExpression(const QString& words);

}  // namespace SearchIndex
