/*
 * Keeps the record that ties local entries to server resources, in SQLite tables beside the
 * entries themselves. Triggers made by Install fill sync_changes as entries are edited. Edited
 * joins those marks to the links in sync_entries, Unlinked looks for entries without a link, and
 * Gone looks for resources whose linked entries have all vanished. Save and Link write links and
 * wipe the marks of the entries they take, so Edited then shows only later edits. Install must
 * have run before the State functions other than Installed, ReadSettings and WriteSettings, which
 * runs it itself. The text functions at the end work on unfolded content lines and touch no table.
 */
#include "SyncState.h"

#include "base/Error.h"
#include "common/interchange/Exchange.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QCryptographicHash>
#include <QList>

namespace Sync {

namespace {

using Interchange::Kind;

// Decides which entry tables Gone and Unlinked look in. Any value other than AddressBookCollection
// gets the four calendar kinds.
QList<Kind> KindsOf(Collection collection) {
    if (collection == AddressBookCollection) return {Interchange::Contacts};
    return {Interchange::Appointments, Interchange::DayNotes, Interchange::Anniversaries, Interchange::Tasks};
}

// A table name cannot be bound to a ? in SQL, so callers put this one into the statement text with
// arg().
QString Table(Kind kind) { return QLatin1String(Interchange::TableOf(kind)); }

// A missing key and a stored empty value both come back empty, so callers cannot tell them apart.
QString Value(Database& db, const QString& key) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select value from sync_settings where key = ?"),
                                    RecordsetType::ForwardOnly, {key});
    return rs.AtEOF() ? QString() : rs.Text(u"value");
}

// The key is the table's primary key, so OR REPLACE overwrites the old value and leaves one row a
// key.
void SetValue(Database& db, const QString& key, const QString& value) {
    db.Execute(QStringLiteral("INSERT OR REPLACE INTO sync_settings (key, value) VALUES (?, ?)"), {key, value});
}

// The links and series carry no collection of their own and are found through sync_resources, so
// the resource rows must be deleted last. Marks in sync_changes stay, but without a link Edited
// passes over them, and Save or Link wipes them when the entry is linked again.
void ForgetCollection(Database& db, Collection collection) {
    db.Execute(
        QStringLiteral("DELETE FROM sync_entries WHERE href IN (SELECT href FROM sync_resources WHERE collection = ?)"),
        {int(collection)});
    db.Execute(
        QStringLiteral("DELETE FROM sync_series WHERE href IN (SELECT href FROM sync_resources WHERE collection = ?)"),
        {int(collection)});
    db.Execute(QStringLiteral("DELETE FROM sync_resources WHERE collection = ?"), {int(collection)});
    // A token belongs to the collection it was given for, so it is emptied along with the
    // resources.
    State::SetToken(db, collection, QByteArray());
}

// SQLite lists its own schema in sqlite_master, so this works on a data set that has no sync
// tables yet.
bool HasTable(Database& db, const QString& name) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select name from sqlite_master where type = 'table' and name = ?"),
                                    RecordsetType::ForwardOnly, {name});
    return !rs.AtEOF();
}

// Added after the first tables: made where they are missing.
void InstallSeries(Database& db) {
    if (HasTable(db, QStringLiteral("sync_series"))) return;
    db.Execute(
        QStringLiteral("CREATE TABLE sync_series (href TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL, horizon TEXT "
                       "NOT NULL)"));
}

}  // namespace

namespace State {

// The settings table stands for the whole first set of tables and triggers, as Install makes them
// in one transaction. sync_series is checked for separately.
bool Installed(Database& db) { return HasTable(db, QStringLiteral("sync_settings")); }

// May be called again at any time: on a data set already installed it only adds sync_series where
// that is missing.
void Install(Database& db) {
    if (Installed(db)) {
        InstallSeries(db);
        return;
    }
    Transaction transaction(db);
    InstallSeries(db);
    db.Execute(QStringLiteral("CREATE TABLE sync_settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"));
    // href identifies a resource across both collections, so a path can be held by only one of
    // them.
    db.Execute(QStringLiteral(
        "CREATE TABLE sync_resources (href TEXT PRIMARY KEY NOT NULL, collection INTEGER NOT NULL, uid TEXT NOT NULL, "
        "etag TEXT NOT NULL, remote_hash TEXT NOT NULL, local_hash TEXT NOT NULL, refused TEXT NOT NULL)"));
    db.Execute(QStringLiteral("CREATE INDEX sync_resources_uid ON sync_resources (uid)"));
    // The key (kind, code) lets an entry be linked to one resource at most, while a resource may
    // have many entries, as a repeating event does. The numbers of Kind are stored here and built
    // into the triggers, so renumbering the enum would make existing data sets point at the wrong
    // tables.
    db.Execute(
        QStringLiteral("CREATE TABLE sync_entries (kind INTEGER NOT NULL, code INTEGER NOT NULL, href TEXT NOT NULL, "
                       "occurrence TEXT NOT NULL DEFAULT '', PRIMARY KEY (kind, code)) WITHOUT ROWID"));
    // The primary key starts with kind and is no help in finding links by href, which Save, Forget
    // and Gone do.
    db.Execute(QStringLiteral("CREATE INDEX sync_entries_href ON sync_entries (href)"));
    // A mark says only that an entry changed, not how or how often: OR IGNORE in the triggers
    // leaves one row however many edits follow.
    db.Execute(
        QStringLiteral("CREATE TABLE sync_changes (kind INTEGER NOT NULL, code INTEGER NOT NULL, "
                       "PRIMARY KEY (kind, code)) WITHOUT ROWID"));
    // An edit of an entry, of its note (through the search index's copy of it) or of its
    // category's name is recorded in the edit's own transaction.
    for (int k = 0; k < Interchange::KindCount; ++k) {
        const QString table = Table(Kind(k));
        // Only updates are recorded. A new entry shows by having no link and a deleted one by a
        // link that leads nowhere, so neither needs a trigger here.
        db.Execute(QStringLiteral("CREATE TRIGGER sync_%1_update AFTER UPDATE ON %1 BEGIN "
                                  "INSERT OR IGNORE INTO sync_changes (kind, code) VALUES (%2, new.code); END")
                       .arg(table)
                       .arg(k));
    }
    // The search index packs kind and code into one number: code * 8 + kind + 1. An entry of 43
    // gives 43 % 8 - 1 = 2 as the kind and 43 / 8 = 5 as the code. Remainders outside 1 to 5
    // belong to no kind and are passed over.
    const QString notes = QStringLiteral(
        "INSERT OR IGNORE INTO sync_changes (kind, code) SELECT %1.entry % 8 - 1, %1.entry / 8 "
        "WHERE %1.entry % 8 BETWEEN 1 AND 5;");
    db.Execute(QStringLiteral("CREATE TRIGGER sync_notes_insert AFTER INSERT ON search_notes BEGIN %1 END")
                   .arg(notes.arg(QStringLiteral("new"))));
    db.Execute(QStringLiteral("CREATE TRIGGER sync_notes_update AFTER UPDATE ON search_notes BEGIN %1 END")
                   .arg(notes.arg(QStringLiteral("new"))));
    // After a delete there is no new row, so the entry is read from old.
    db.Execute(QStringLiteral("CREATE TRIGGER sync_notes_delete AFTER DELETE ON search_notes BEGIN %1 END")
                   .arg(notes.arg(QStringLiteral("old"))));
    // Renaming a category touches no row of tasks, so the update trigger of that table would not
    // see it. One rename marks every task filed under the category.
    db.Execute(QStringLiteral("CREATE TRIGGER sync_task_cat_update AFTER UPDATE OF name ON task_cat BEGIN "
                              "INSERT OR IGNORE INTO sync_changes (kind, code) SELECT %1, code FROM tasks "
                              "WHERE cat_code = new.code; END")
                   .arg(int(Interchange::Tasks)));
    db.Execute(QStringLiteral("CREATE TRIGGER sync_contact_cat_update AFTER UPDATE OF name ON contact_cat BEGIN "
                              "INSERT OR IGNORE INTO sync_changes (kind, code) SELECT %1, code FROM contacts "
                              "WHERE cat_code = new.code; END")
                   .arg(int(Interchange::Contacts)));
    transaction.Commit();
}

Settings ReadSettings(Database& db) {
    Settings s;
    // Without the tables the queries would fail, so a data set that never synced gets the defaults
    // of Settings.
    if (!Installed(db)) return s;
    s.url = Value(db, QStringLiteral("url"));
    s.user = Value(db, QStringLiteral("user"));
    s.calendar = Value(db, QStringLiteral("calendar"));
    s.addressBook = Value(db, QStringLiteral("addressbook"));
    s.trusted = Value(db, QStringLiteral("trusted"));
    // Only a stored "0" turns this off. A missing row reads as empty, which is not "0", so the
    // default stays true.
    s.syncCollection = Value(db, QStringLiteral("sync_collection")) != u"0";
    return s;
}

void WriteSettings(Database& db, const Settings& settings) {
    // Install comes first because it may open and commit a transaction of its own, and because
    // ReadSettings and SetValue below need the table.
    Install(db);
    Transaction transaction(db);
    // The old settings must be read before any SetValue, or the comparisons would find no change
    // and links to the former collection would remain. Forgetting and the new values are committed
    // together.
    const Settings old = ReadSettings(db);
    if (old.calendar != settings.calendar) ForgetCollection(db, CalendarCollection);
    if (old.addressBook != settings.addressBook) ForgetCollection(db, AddressBookCollection);
    SetValue(db, QStringLiteral("url"), settings.url);
    SetValue(db, QStringLiteral("user"), settings.user);
    SetValue(db, QStringLiteral("calendar"), settings.calendar);
    SetValue(db, QStringLiteral("addressbook"), settings.addressBook);
    SetValue(db, QStringLiteral("trusted"), settings.trusted);
    SetValue(db, QStringLiteral("sync_collection"),
             settings.syncCollection ? QStringLiteral("1") : QStringLiteral("0"));
    transaction.Commit();
}

// The key is built from the enum's number, "token0" for the calendar and "token1" for the address
// book. Empty means that none is held.
QByteArray Token(Database& db, Collection collection) {
    return Value(db, QStringLiteral("token%1").arg(int(collection))).toUtf8();
}

void SetToken(Database& db, Collection collection, const QByteArray& token) {
    SetValue(db, QStringLiteral("token%1").arg(int(collection)), QString::fromUtf8(token));
}

// Works in two passes: first the resources by href, then their links, added to the resource they
// name. A resource without links is still returned, with empty entries.
QHash<QString, Resource> Resources(Database& db, Collection collection) {
    QHash<QString, Resource> resources;
    {
        Recordset rs = db.OpenRecordset(
            QStringLiteral(
                "select href, uid, etag, remote_hash, local_hash, refused from sync_resources where collection = ?"),
            RecordsetType::ForwardOnly, {int(collection)});
        for (; !rs.AtEOF(); rs.MoveNext()) {
            Resource r;
            r.href = rs.Text(u"href");
            r.uid = rs.Text(u"uid");
            r.etag = rs.Text(u"etag").toUtf8();
            r.remoteHash = rs.Text(u"remote_hash").toUtf8();
            r.localHash = rs.Text(u"local_hash").toUtf8();
            r.refused = rs.Text(u"refused");
            resources.insert(r.href, std::move(r));
        }
    }
    Recordset rs = db.OpenRecordset(
        QStringLiteral(
            "select e.kind, e.code, e.href, e.occurrence from sync_entries e join sync_resources r on r.href = e.href "
            "where r.collection = ? order by e.kind, e.code"),
        RecordsetType::ForwardOnly, {int(collection)});
    for (; !rs.AtEOF(); rs.MoveNext()) {
        auto it = resources.find(rs.Text(u"href"));
        if (it == resources.end()) continue;
        // entries and occurrences grow together, so the same index in both speaks of the same
        // entry. The order is by kind and code, not the order in which they were saved.
        it->entries.emplace_back(Kind(rs.Int(u"kind")), rs.Field(u"code").toLongLong());
        it->occurrences << rs.Text(u"occurrence");
    }
    return resources;
}

// Makes the stored resource equal to r, links included. It opens no transaction, so a caller that
// needs all of its statements or none must hold one.
void Save(Database& db, Collection collection, const Resource& r) {
    db.Execute(
        QStringLiteral(
            "INSERT OR REPLACE INTO sync_resources (href, collection, uid, etag, remote_hash, local_hash, refused) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {r.href, int(collection), r.uid, QString::fromUtf8(r.etag), QString::fromUtf8(r.remoteHash),
         QString::fromUtf8(r.localHash), r.refused});
    // All old links go first, so an entry no longer in r.entries ends up unlinked.
    db.Execute(QStringLiteral("DELETE FROM sync_entries WHERE href = ?"), {r.href});
    for (size_t i = 0; i < r.entries.size(); ++i) {
        const auto& [kind, code] = r.entries[i];
        // OR REPLACE takes an entry over from another resource if it was linked there. value()
        // gives an empty string past the end, so occurrences may be shorter than entries or empty.
        db.Execute(
            QStringLiteral("INSERT OR REPLACE INTO sync_entries (kind, code, href, occurrence) VALUES (?, ?, ?, ?)"),
            {int(kind), code, r.href, r.occurrences.value(qsizetype(i))});
        // The saved state counts as agreed, so the mark goes. An edit made to the entry after this
        // call marks it afresh.
        db.Execute(QStringLiteral("DELETE FROM sync_changes WHERE kind = ? AND code = ?"), {int(kind), code});
    }
}

// Removes one resource only; the entries in their own tables, their marks and the collection's
// token are left alone.
void Forget(Database& db, const QString& href) {
    db.Execute(QStringLiteral("DELETE FROM sync_entries WHERE href = ?"), {href});
    db.Execute(QStringLiteral("DELETE FROM sync_resources WHERE href = ?"), {href});
    db.Execute(QStringLiteral("DELETE FROM sync_series WHERE href = ?"), {href});
}

void KeepSeries(Database& db, const QString& href, const QByteArray& text, const QDate& horizon) {
    // An invalid horizon is treated like an empty text: the row is deleted, and Gone may then
    // report the resource once its entries have vanished.
    if (text.isEmpty() || !horizon.isValid()) {
        db.Execute(QStringLiteral("DELETE FROM sync_series WHERE href = ?"), {href});
        return;
    }
    // ISO dates sort as text in the order of the days, which the comparison in SeriesBefore relies
    // on.
    db.Execute(QStringLiteral("INSERT OR REPLACE INTO sync_series (href, text, horizon) VALUES (?, ?, ?)"),
               {href, QString::fromUtf8(text), horizon.toString(Qt::ISODate)});
}

// The comparison is strict: for 2025-03-10 a horizon of 2025-03-09 is found and one of 2025-03-10
// is not. Series of refused resources are left out.
std::vector<Series> SeriesBefore(Database& db, Collection collection, const QDate& day) {
    std::vector<Series> found;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("select s.href, s.text, s.horizon from sync_series s join sync_resources r on r.href = s.href "
                       "where r.collection = ? and r.refused = '' and s.horizon < ? order by s.href"),
        RecordsetType::ForwardOnly, {int(collection), day.toString(Qt::ISODate)});
    for (; !rs.AtEOF(); rs.MoveNext())
        found.push_back(
            Series{rs.Text(u"href"), rs.Text(u"text").toUtf8(), QDate::fromString(rs.Text(u"horizon"), Qt::ISODate)});
    return found;
}

// A plain UPDATE leaves the horizon as it was and adds no row when the href has none.
void SetSeriesText(Database& db, const QString& href, const QByteArray& text) {
    db.Execute(QStringLiteral("UPDATE sync_series SET text = ? WHERE href = ?"), {QString::fromUtf8(text), href});
}

// The entry itself stays in its table. If it still exists there, Unlinked will list it from now on
// as a new one.
void Unlink(Database& db, const EntryKey& entry) {
    db.Execute(QStringLiteral("DELETE FROM sync_entries WHERE kind = ? AND code = ?"),
               {int(entry.first), entry.second});
    ClearEdited(db, entry);
}

// Adds to the links the resource already has, where Save replaces them. The resource row must
// exist, since Resources and Edited reach links by joining with it.
void Link(Database& db, const QString& href, const std::vector<EntryKey>& entries, const QStringList& occurrences) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [kind, code] = entries[i];
        db.Execute(
            QStringLiteral("INSERT OR REPLACE INTO sync_entries (kind, code, href, occurrence) VALUES (?, ?, ?, ?)"),
            {int(kind), code, href, occurrences.value(qsizetype(i))});
        db.Execute(QStringLiteral("DELETE FROM sync_changes WHERE kind = ? AND code = ?"), {int(kind), code});
    }
}

// A resource with three entries is reported only when all three have gone; one that remains is
// enough to hold it back. One that never had links is not reported either, nor is a refused one.
QList<QString> Gone(Database& db, Collection collection) {
    QStringList conditions;
    // Each kind lives in its own table, so the test for a surviving entry is built as one
    // condition a kind, joined with OR.
    for (Kind kind : KindsOf(collection))
        conditions << QStringLiteral("(e.kind = %1 AND EXISTS (SELECT 1 FROM %2 t WHERE t.code = e.code))")
                          .arg(int(kind))
                          .arg(Table(kind));
    Recordset rs =
        db.OpenRecordset(QStringLiteral("select r.href from sync_resources r where r.collection = ? and r.refused = '' "
                                        "and exists (select 1 from sync_entries e where e.href = r.href) "
                                        "and not exists (select 1 from sync_series s where s.href = r.href) "
                                        "and not exists (select 1 from sync_entries e where e.href = r.href and (%1))")
                             .arg(conditions.join(QStringLiteral(" OR "))),
                         RecordsetType::ForwardOnly, {int(collection)});
    QList<QString> hrefs;
    for (; !rs.AtEOF(); rs.MoveNext()) hrefs << rs.Text(u"href");
    return hrefs;
}

// The result runs kind by kind in the order of KindsOf, and by code within each.
std::vector<EntryKey> Unlinked(Database& db, Collection collection) {
    std::vector<EntryKey> entries;
    for (Kind kind : KindsOf(collection)) {
        Recordset rs = db.OpenRecordset(
            QStringLiteral("select t.code from %1 t where not exists "
                           "(select 1 from sync_entries e where e.kind = %2 and e.code = t.code) order by t.code")
                .arg(Table(kind))
                .arg(int(kind)),
            RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext()) entries.emplace_back(kind, rs.Field(u"code").toLongLong());
    }
    return entries;
}

// The joins drop marks of entries without a link, which Unlinked finds instead. The entry's own
// table is not consulted, so an entry edited and then deleted is listed too while its link and
// mark remain.
std::vector<std::pair<QString, EntryKey>> Edited(Database& db, Collection collection) {
    std::vector<std::pair<QString, EntryKey>> edited;
    Recordset rs = db.OpenRecordset(QStringLiteral("select c.kind, c.code, e.href from sync_changes c join "
                                                   "sync_entries e on e.kind = c.kind and e.code = c.code "
                                                   "join sync_resources r on r.href = e.href where r.collection = ?"),
                                    RecordsetType::ForwardOnly, {int(collection)});
    for (; !rs.AtEOF(); rs.MoveNext())
        edited.emplace_back(rs.Text(u"href"), EntryKey(Kind(rs.Int(u"kind")), rs.Field(u"code").toLongLong()));
    return edited;
}

void ClearEdited(Database& db, const EntryKey& entry) {
    db.Execute(QStringLiteral("DELETE FROM sync_changes WHERE kind = ? AND code = ?"),
               {int(entry.first), entry.second});
}

}  // namespace State

namespace {

// The content lines of text with folding undone.
QList<QByteArray> Unfolded(QByteArrayView text) {
    // A line that starts with a space or tab continues the one before, less that one character:
    // "SUMMARY:Lu" followed by " nch" gives "SUMMARY:Lunch". Both CRLF and LF endings are taken,
    // and blank lines are dropped.
    QList<QByteArray> lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0) end = text.size();
        QByteArrayView line = text.sliced(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        // With no line before it to continue, an indented first line is kept as it stands.
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t') && !lines.isEmpty())
            lines.last() += line.sliced(1);
        else if (!line.isEmpty())
            lines.append(line.toByteArray());
    }
    return lines;
}

// Cuts at the first ':' or ';' before looking for the dot, so dots in parameters or values do not
// matter. "item1.email;TYPE=home:x" gives "EMAIL".
QByteArray NameOf(const QByteArray& line) {
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';') ++end;
    QByteArray name = line.left(end).toUpper();
    const qsizetype dot = name.indexOf('.');  // a vCard group
    return dot >= 0 ? name.mid(dot + 1) : name;
}

}  // namespace

// Hashing unfolded lines makes the result independent of where a writer folds and of its line
// endings. The order of lines and the case of what is hashed still count.
QByteArray ContentHash(QByteArrayView text) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QByteArray& line : Unfolded(text)) {
        const QByteArray name = NameOf(line);
        if (name == "DTSTAMP" || name == "LAST-MODIFIED" || name == "PRODID" || name == "REV") continue;
        hash.addData(line);
        // The separator keeps line boundaries in the hash: "AB" then "C" must not equal "A" then
        // "BC".
        hash.addData("\n");
    }
    return hash.result().toHex();
}

QString UidOf(QByteArrayView text) {
    for (const QByteArray& line : Unfolded(text)) {
        if (NameOf(line) != "UID") continue;
        const qsizetype colon = line.indexOf(':');
        // The first UID line decides, even when it has no value; later ones are not looked at.
        return colon < 0 ? QString() : QString::fromUtf8(line.mid(colon + 1)).trimmed();
    }
    return QString();
}

}  // namespace Sync
