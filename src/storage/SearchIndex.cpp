#include "SearchIndex.h"

#include "Schema.h"
#include "StorageInternal.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace SearchIndex {

namespace {

using Storage::Connection;

// Each entry's place in the index (its FTS rowid) orders the results: its day above, then
// its table and code, and last whether the row holds the entry's fields (0) or its note (1).
// A search reads the index backwards and so meets the newest entries first, whatever the
// number of older ones. Days count from 1 January of the year 1; undated entries have day 0.
constexpr qint64 DayStep = qint64(1) << 35;  // above code * 8 + kind (codes below 2^31) times 2

struct KindDef {
    Kind kind;
    const char* table;
    const char* indexedFields;  // the fields an update must be re-indexed for
};

constexpr std::array<KindDef, 5> Kinds = {{
    {Kind::Appointment, "appointments", "date, text"},
    {Kind::DayNote, "day_notes", "date, text"},
    {Kind::Anniversary, "anniversaries", "text"},
    {Kind::Task, "tasks", "date, text"},
    {Kind::Contact, "contacts", "surname, names, address, work_tel, home_tel, mobile_tel, email"},
}};

const KindDef& DefOf(Kind kind) { return Kinds[size_t(int(kind) - 1)]; }

const char* const Telephones[] = {"work_tel", "home_tel", "mobile_tel"};
// What people put between the digits of a telephone number.
const char* const TelephoneSeparators = " -()+./";

QString Field(const QString& ref, const char* field) {
    return QStringLiteral("%1.\"%2\"").arg(ref, QLatin1String(field));
}

QString DayOf(const KindDef& def, const QString& ref) {
    if (def.kind == Kind::Anniversary || def.kind == Kind::Contact) return QStringLiteral("0");
    const QString date = Field(ref, "date");
    const QString day = QStringLiteral("coalesce(CAST(julianday(%1) - 1721424.5 AS INTEGER), 0)").arg(date);
    if (def.kind == Kind::Task)  // 1 January 9999 stands for no date
        return QStringLiteral("(CASE WHEN %1 >= '9999-01-01' THEN 0 ELSE %2 END)").arg(date, day);
    return day;
}

QString KeyOf(const KindDef& def, const QString& ref) {
    return QStringLiteral("(%1 * 8 + %2)").arg(Field(ref, "code")).arg(int(def.kind));
}

QString PlaceOf(const KindDef& def, const QString& ref) {
    return QStringLiteral("(%1 * %2 + %3 * 2)").arg(DayOf(def, ref)).arg(DayStep).arg(KeyOf(def, ref));
}

QString BodyOf(const KindDef& def, const QString& ref) {
    if (def.kind != Kind::Contact) return QStringLiteral("coalesce(%1, '')").arg(Field(ref, "text"));
    QStringList parts;
    for (const char* f : {"surname", "names", "address", "email", "work_tel", "home_tel", "mobile_tel"})
        parts << QStringLiteral("coalesce(%1, '')").arg(Field(ref, f));
    return parts.join(QStringLiteral(" || ' ' || "));
}

QString DigitsOnly(const QString& value) {
    QString sql = QStringLiteral("coalesce(%1, '')").arg(value);
    for (const char* c = TelephoneSeparators; *c; ++c)
        sql = QStringLiteral("replace(%1, '%2', '')").arg(sql, QString(QLatin1Char(*c)));
    return sql;
}

// Every tail of the digits of each telephone, as words: a search for the start of a word
// then finds a run of digits anywhere in the number ("4471" in "020 7946 4471").
QString DigitsOf(const KindDef& def, const QString& ref) {
    if (def.kind != Kind::Contact) return QStringLiteral("''");
    const Schema::FieldDef* field = Schema::FindField(*Schema::FindTable(u"contacts"), u"work_tel");
    QStringList positions;
    for (int i = 1; i <= field->size; ++i) positions << QStringLiteral("(%1)").arg(i);
    QStringList tails;
    for (const char* tel : Telephones)
        tails << QStringLiteral(
                     "coalesce((SELECT group_concat(substr(d, n), ' ') FROM (SELECT %1 AS d), "
                     "(SELECT column1 AS n FROM (VALUES %2)) WHERE n <= length(d)), '')")
                     .arg(DigitsOnly(Field(ref, tel)), positions.join(u','));
    return tails.join(QStringLiteral(" || ' ' || "));
}

QString AddRow(const KindDef& def, const QString& ref) {
    return QStringLiteral("INSERT INTO search_text (rowid, body, digits) VALUES (%1, %2, %3);")
        .arg(PlaceOf(def, ref), BodyOf(def, ref), DigitsOf(def, ref));
}

// The index takes its rows fastest in ascending order: one out of order makes it write what
// it holds at once. A deletion goes in the order of the table's codes, not of the places, so
// the rows of deleted entries are set aside and forgotten together, in order, before the next
// search (Purge). A place is never used again: codes are not.
QString SetAside(const KindDef& def, const QString& ref) {
    return QStringLiteral("INSERT OR IGNORE INTO search_gone (place, body, digits) VALUES (%1, %2, %3);")
        .arg(PlaceOf(def, ref), BodyOf(def, ref), DigitsOf(def, ref));
}

// A contentless index forgets a row only when told the values it was made from.
QString RemoveRow(const KindDef& def, const QString& ref) {
    return QStringLiteral("INSERT INTO search_text (search_text, rowid, body, digits) VALUES ('delete', %1, %2, %3);")
        .arg(PlaceOf(def, ref), BodyOf(def, ref), DigitsOf(def, ref));
}

void Exec(Connection& conn, const QString& sql) {
    conn.CheckOpen();
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(conn.db, utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) conn.Fail(rc, sql);
}

const std::shared_ptr<Connection>& ConnOf(Database& db) { return db.StatementCache().conn; }

// Steps a leased statement once; true while it gives a row.
bool Step(const Storage::Lease& lease) {
    const int rc = sqlite3_step(lease.Stmt());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) lease.Conn().Fail(rc, lease.Entry().sql);
    return false;
}

QString ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, col)) : QString();
}

void BindInt(const Storage::Lease& lease, int index, qint64 value) {
    const int rc = sqlite3_bind_int64(lease.Stmt(), index, value);
    if (rc != SQLITE_OK) lease.Conn().Fail(rc, lease.Entry().sql);
}

bool IsTelephoneSeparator(QChar c) {
    return c.unicode() < 128 && std::strchr(TelephoneSeparators, char(c.unicode())) != nullptr;
}

// Forgets the rows set aside by deletions, in the order of their places.
void Purge(Database& db) {
    const auto& conn = ConnOf(db);
    {
        Storage::Lease pending = Storage::Prepare(conn, QStringLiteral("SELECT 1 FROM search_gone LIMIT 1"));
        if (!Step(pending)) return;
    }
    Transaction transaction(db);
    Exec(*conn, QStringLiteral("INSERT INTO search_text (search_text, rowid, body, digits) "
                               "SELECT 'delete', place, body, digits FROM search_gone ORDER BY place"));
    Exec(*conn, QStringLiteral("DELETE FROM search_gone"));
    transaction.Commit();
}

}  // namespace

const char* TableOf(Kind kind) { return DefOf(kind).table; }

Kind KindOf(QStringView table) {
    for (const KindDef& def : Kinds)
        if (table.compare(QLatin1String(def.table), Qt::CaseInsensitive) == 0) return def.kind;
    throw Error(Error::InvalidValue, QStringLiteral("The table '%1' holds no entries.").arg(table));
}

bool Exists(Database& db) {
    Storage::Lease lease =
        Storage::Prepare(ConnOf(db), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'search_text'"));
    return Step(lease);
}

void Create(Database& db) {
    Connection& conn = *ConnOf(db);
    Transaction transaction(db);
    Exec(conn, QStringLiteral("CREATE VIRTUAL TABLE search_text USING fts5(body, digits, content = '', "
                              "tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3 4', columnsize = 0)"));
    // The indexed text of each entry's note, so the index can be told it again to forget it.
    Exec(conn, QStringLiteral("CREATE TABLE search_notes (entry INTEGER PRIMARY KEY, place INTEGER NOT NULL, "
                              "text TEXT NOT NULL)"));
    Exec(conn, QStringLiteral("CREATE TABLE search_gone (place INTEGER PRIMARY KEY, body TEXT NOT NULL, "
                              "digits TEXT NOT NULL)"));
    Exec(conn,
         QStringLiteral(
             "CREATE TRIGGER search_notes_insert AFTER INSERT ON search_notes BEGIN "
             "INSERT INTO search_text (rowid, body, digits) VALUES (new.place, new.text, ''); END;"
             "CREATE TRIGGER search_notes_delete AFTER DELETE ON search_notes BEGIN "
             "INSERT OR IGNORE INTO search_gone (place, body, digits) VALUES (old.place, old.text, ''); END;"
             "CREATE TRIGGER search_notes_update AFTER UPDATE ON search_notes BEGIN "
             "INSERT INTO search_text (search_text, rowid, body, digits) VALUES ('delete', old.place, old.text, ''); "
             "INSERT INTO search_text (rowid, body, digits) VALUES (new.place, new.text, ''); END;"));
    const QString oldRef = QStringLiteral("old");
    const QString newRef = QStringLiteral("new");
    for (const KindDef& def : Kinds) {
        const QString table = QLatin1String(def.table);
        Exec(conn, QStringLiteral("CREATE TRIGGER search_%1_insert AFTER INSERT ON %1 BEGIN %2 END")
                       .arg(table, AddRow(def, newRef)));
        Exec(conn, QStringLiteral("CREATE TRIGGER search_%1_delete AFTER DELETE ON %1 BEGIN %2 "
                                  "DELETE FROM search_notes WHERE entry = %3; END")
                       .arg(table, SetAside(def, oldRef), KeyOf(def, oldRef)));
        // A new date moves the entry, and its note with it.
        Exec(conn, QStringLiteral("CREATE TRIGGER search_%1_update AFTER UPDATE OF %2 ON %1 BEGIN %3 %4 "
                                  "UPDATE search_notes SET place = %5 + 1 WHERE entry = %6 AND place <> %5 + 1; END")
                       .arg(table, QLatin1String(def.indexedFields), RemoveRow(def, oldRef), AddRow(def, newRef),
                            PlaceOf(def, newRef), KeyOf(def, newRef)));
    }
    transaction.Commit();
}

void Build(Database& db, const Progress& progress) {
    Transaction transaction(db);
    Create(db);
    const auto& conn = ConnOf(db);
    qint64 total = 0;
    for (const KindDef& def : Kinds) {
        Storage::Lease count =
            Storage::Prepare(conn, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(def.table)));
        if (Step(count)) total += sqlite3_column_int64(count.Stmt(), 0);
    }
    if (progress) progress(0, total);
    constexpr qint64 Batch = 20000;
    qint64 done = 0;
    const QString ref = QStringLiteral("e");
    for (const KindDef& def : Kinds) {
        Storage::Lease add = Storage::Prepare(
            conn, QStringLiteral("INSERT INTO search_text (rowid, body, digits) SELECT %1, %2, %3 FROM %4 AS e "
                                 "WHERE e.code > ? AND e.code <= ? ORDER BY 1")
                      .arg(PlaceOf(def, ref), BodyOf(def, ref), DigitsOf(def, ref), QLatin1String(def.table)));
        Storage::Lease last = Storage::Prepare(
            conn, QStringLiteral("SELECT coalesce(max(code), 0) FROM %1").arg(QLatin1String(def.table)));
        const qint64 maxCode = Step(last) ? sqlite3_column_int64(last.Stmt(), 0) : 0;
        last.Release();
        for (qint64 from = 0; from < maxCode; from += Batch) {
            BindInt(add, 1, from);
            BindInt(add, 2, from + Batch);
            Step(add);
            done += sqlite3_changes(conn->db);
            sqlite3_reset(add.Stmt());  // its outcome was the step's, checked there
            if (progress) progress(done, total);
        }
    }
    transaction.Commit();
}

void SetNote(Database& db, Kind kind, int code, const QString& text) {
    const KindDef& def = DefOf(kind);
    const auto& conn = ConnOf(db);
    const qint64 key = qint64(code) * 8 + int(kind);
    Transaction transaction(db);
    {
        Storage::Lease remove = Storage::Prepare(conn, QStringLiteral("DELETE FROM search_notes WHERE entry = ?"));
        BindInt(remove, 1, key);
        Step(remove);
    }
    Purge(db);  // the old note is forgotten before the new one takes its place
    if (!text.trimmed().isEmpty()) {
        Storage::Lease place =
            Storage::Prepare(conn, QStringLiteral("SELECT %1 FROM %2 AS e WHERE e.code = ?")
                                       .arg(PlaceOf(def, QStringLiteral("e")), QLatin1String(def.table)));
        BindInt(place, 1, code);
        if (Step(place)) {  // a note of an entry that is gone is not indexed
            const qint64 notePlace = sqlite3_column_int64(place.Stmt(), 0) + 1;
            place.Release();
            Storage::Lease add = Storage::Prepare(
                conn, QStringLiteral("INSERT INTO search_notes (entry, place, text) VALUES (?, ?, ?)"));
            BindInt(add, 1, key);
            BindInt(add, 2, notePlace);
            Storage::BindOrFail(add, 3, text);
            Step(add);
        }
    }
    transaction.Commit();
}

namespace {

// Made once: a regular expression takes microseconds to make, a search a hundred or so.
const QRegularExpression& Blanks() {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return blanks;
}

}  // namespace

QString MatchExpression(const QString& typed) {
    // SQLite reads the expression's text up to a NUL: a pasted one would cut it inside its quotes.
    QString words = typed;
    words.remove(QChar(0));
    QStringList terms;
    for (const QString& word : words.split(Blanks(), Qt::SkipEmptyParts)) {
        if (std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            continue;  // nothing the index holds: punctuation alone
        const bool telephone = std::all_of(word.begin(), word.end(),
                                           [](QChar c) { return (c >= u'0' && c <= u'9') || IsTelephoneSeparator(c); });
        QString term;
        if (telephone) {
            for (QChar c : word)
                if (c >= u'0' && c <= u'9') term += c;
        } else {
            term = word;
            term.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        }
        terms << QLatin1Char('"') + term + QStringLiteral("\"*");
    }
    return terms.join(QStringLiteral(" AND "));
}

namespace {

// The key of an index row: the entry's code * 8 + its kind.
qint64 KeyOfRow(qint64 rowid) { return (rowid % DayStep) / 2; }

// The newest keys of the rows that match, at most limit: the index's own prefix search, which
// for a word longer than its prefix indexes merges the rows of every word the typed one
// begins before giving the first.
std::vector<qint64> MatchedKeys(const std::shared_ptr<Connection>& conn, const QString& match, int limit) {
    std::vector<qint64> keys;
    // An entry has at most two rows (its fields and its note), which come one after the other.
    Storage::Lease lease = Storage::Prepare(
        conn, QStringLiteral("SELECT rowid FROM search_text WHERE search_text MATCH ? ORDER BY rowid DESC LIMIT ?"));
    Storage::BindOrFail(lease, 1, match);
    BindInt(lease, 2, qint64(limit) * 2);
    while (Step(lease) && int(keys.size()) < limit) {
        const qint64 key = KeyOfRow(sqlite3_column_int64(lease.Stmt(), 0));
        if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    return keys;
}

// The longest prefix index, in characters.
constexpr int LongestPrefixIndex = 4;
// Rows that the shorter search finds and the words then refuse, at most, before the index's
// own search takes over (the typed word's first letters are those of many other words).
constexpr int MostRefused = 400;

// The index's own tokenizer, to read texts exactly as the index read them.
class Tokenizer {
public:
    explicit Tokenizer(const std::shared_ptr<Connection>& conn) {
        fts5_api* api = nullptr;
        {
            Storage::Lease lease = Storage::Prepare(conn, QStringLiteral("SELECT fts5(?1)"));
            sqlite3_bind_pointer(lease.Stmt(), 1, &api, "fts5_api_ptr", nullptr);
            Step(lease);
            sqlite3_reset(lease.Stmt());
        }
        void* context = nullptr;
        if (!api || api->xFindTokenizer(api, "unicode61", &context, &calls_) != SQLITE_OK) return;
        const char* args[] = {"remove_diacritics", "2"};
        if (calls_.xCreate(context, args, 2, &tokenizer_) != SQLITE_OK) tokenizer_ = nullptr;
    }
    ~Tokenizer() {
        if (tokenizer_) calls_.xDelete(tokenizer_);
    }
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    explicit operator bool() const { return tokenizer_ != nullptr; }

    // The words of utf8 as the index holds them (folded); false when the tokenizer failed.
    bool Words(const QByteArray& utf8, int flags, std::vector<QByteArray>& words) {
        words.clear();
        const auto take = [](void* out, int, const char* token, int bytes, int, int) {
            static_cast<std::vector<QByteArray>*>(out)->emplace_back(token, bytes);
            return SQLITE_OK;
        };
        return calls_.xTokenize(tokenizer_, &words, flags, utf8.constData(), int(utf8.size()), take) == SQLITE_OK;
    }

private:
    fts5_tokenizer calls_{};
    Fts5Tokenizer* tokenizer_ = nullptr;
};

int Characters(const QByteArray& utf8) {
    int n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

QByteArray FirstCharacters(const QByteArray& utf8, int count) {
    qsizetype end = 0;
    for (int seen = 0; end < utf8.size(); ++end) {
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return utf8.left(end);
}

QString Quoted(const QByteArray& word) {
    QString term = QString::fromUtf8(word);
    term.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + term + QLatin1Char('"');
}

// The same keys as MatchedKeys(MatchExpression(words)) for words of which some are longer than
// the longest prefix index, without merging the rows of every word they begin: the rows found
// by those words' first letters (a prefix index, read newest first, as far as needed), each
// taken when it holds the word itself (a second search, read alongside) or, failing that, when
// its text holds a word that begins with it. Nothing when the words do not lend themselves to
// it; then the index's own search answers.
std::optional<std::vector<qint64>> KeysByPrefixIndex(const std::shared_ptr<Connection>& conn, const QString& words,
                                                     int limit) {
    Tokenizer tokenizer(conn);
    if (!tokenizer) return std::nullopt;
    QStringList shortTerms, exactTerms;
    std::vector<QByteArray> longWords;  // folded, each one to be the start of a word of the row
    std::vector<QByteArray> tokens;
    for (const QString& word : words.split(Blanks(), Qt::SkipEmptyParts)) {
        const QString term = MatchExpression(word);
        if (term.isEmpty()) continue;
        const bool telephone = std::all_of(word.begin(), word.end(),
                                           [](QChar c) { return (c >= u'0' && c <= u'9') || IsTelephoneSeparator(c); });
        if (!telephone) {
            if (!tokenizer.Words(word.toUtf8(), FTS5_TOKENIZE_QUERY, tokens)) return std::nullopt;
            if (tokens.size() == 1 && Characters(tokens.front()) > LongestPrefixIndex) {
                shortTerms << Quoted(FirstCharacters(tokens.front(), LongestPrefixIndex)) + QLatin1Char('*');
                exactTerms << Quoted(tokens.front());
                longWords.push_back(tokens.front());
                continue;
            }
        }
        shortTerms << term;
        exactTerms << term;
    }
    if (longWords.empty()) return std::nullopt;

    const QString and_ = QStringLiteral(" AND ");
    Storage::Lease candidates = Storage::Prepare(
        conn, QStringLiteral("SELECT rowid FROM search_text WHERE search_text MATCH ? ORDER BY rowid DESC"));
    Storage::BindOrFail(candidates, 1, shortTerms.join(and_));
    Storage::Lease exact = Storage::Prepare(
        conn, QStringLiteral("SELECT rowid FROM search_text WHERE search_text MATCH ? ORDER BY rowid DESC LIMIT -1"));
    Storage::BindOrFail(exact, 1, exactTerms.join(and_));
    bool exactLeft = Step(exact);

    std::vector<qint64> keys;
    int refused = 0;
    while (int(keys.size()) < limit && Step(candidates)) {
        const qint64 rowid = sqlite3_column_int64(candidates.Stmt(), 0);
        while (exactLeft && sqlite3_column_int64(exact.Stmt(), 0) > rowid) exactLeft = Step(exact);
        bool taken = exactLeft && sqlite3_column_int64(exact.Stmt(), 0) == rowid;
        if (!taken) {
            // The row's text, as it was indexed: the entry's fields, or its note.
            const qint64 key = KeyOfRow(rowid);
            const int kindNumber = int(key % 8);
            if (kindNumber < 1 || kindNumber > int(Kinds.size())) continue;
            const KindDef& def = Kinds[size_t(kindNumber - 1)];
            Storage::Lease text = Storage::Prepare(
                conn, rowid % 2 ? QStringLiteral("SELECT text FROM search_notes WHERE entry = ?")
                                : QStringLiteral("SELECT %1 FROM %2 AS e WHERE e.code = ?")
                                      .arg(BodyOf(def, QStringLiteral("e")), QLatin1String(def.table)));
            BindInt(text, 1, rowid % 2 ? key : key / 8);
            if (Step(text)) {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(text.Stmt(), 0));
                if (!tokenizer.Words(QByteArray(bytes ? bytes : "", sqlite3_column_bytes(text.Stmt(), 0)),
                                     FTS5_TOKENIZE_DOCUMENT, tokens))
                    return std::nullopt;
                taken = std::all_of(longWords.begin(), longWords.end(), [&tokens](const QByteArray& start) {
                    return std::any_of(tokens.begin(), tokens.end(),
                                       [&start](const QByteArray& token) { return token.startsWith(start); });
                });
            }
            if (!taken && ++refused > MostRefused) return std::nullopt;
        }
        if (!taken) continue;
        const qint64 key = KeyOfRow(rowid);
        if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    return keys;
}

}  // namespace

std::vector<Found> Search(Database& db, const QString& words, int limit) {
    std::vector<Found> found;
    const QString match = MatchExpression(words);
    if (match.isEmpty() || limit <= 0) return found;
    Purge(db);
    const auto& conn = ConnOf(db);
    std::optional<std::vector<qint64>> byPrefix = KeysByPrefixIndex(conn, words, limit);
    const std::vector<qint64> keys = byPrefix ? std::move(*byPrefix) : MatchedKeys(conn, match, limit);
    for (const qint64 key : keys) {
        const int kindNumber = int(key % 8);
        if (kindNumber < 1 || kindNumber > int(Kinds.size())) continue;
        const KindDef& def = Kinds[size_t(kindNumber - 1)];
        const bool contact = def.kind == Kind::Contact;
        Storage::Lease lease =
            Storage::Prepare(conn, QStringLiteral("SELECT %1 FROM %2 WHERE code = ?")
                                       .arg(contact ? QStringLiteral("surname, names") : QStringLiteral("date, text"),
                                            QLatin1String(def.table)));
        const int code = int(key / 8);
        BindInt(lease, 1, code);
        if (!Step(lease)) continue;
        Found entry{def.kind, code, {}, {}};
        if (contact) {
            const QString names = ColumnText(lease.Stmt(), 1);
            entry.text = names.isEmpty() ? ColumnText(lease.Stmt(), 0)
                                         : ColumnText(lease.Stmt(), 0) + QStringLiteral(", ") + names;
        } else {
            entry.date = QDate::fromString(ColumnText(lease.Stmt(), 0), Qt::ISODate);
            if (def.kind == Kind::Task && entry.date.year() == 9999) entry.date = QDate();
            entry.text = ColumnText(lease.Stmt(), 1);
        }
        found.push_back(std::move(entry));
    }
    return found;
}

}  // namespace SearchIndex
