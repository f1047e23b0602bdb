#pragma once

#include "common/interchange/Interchange.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Database;

// What the data set keeps of its sync: the settings, each synced resource (href, ETag, the
// hash of what was last agreed, the entries it became) and the entries changed here since.
// Edits are recorded by triggers in the transaction of the edit itself, whoever makes it; new
// entries are those linked to no resource, deleted ones the links whose entry has gone.
namespace Sync {

enum Collection { CalendarCollection = 0, AddressBookCollection = 1 };

struct Settings {
    QString url;  // of the account
    QString user;
    QString calendar;            // collection URL, empty for none
    QString addressBook;         // collection URL, empty for none
    QString trusted;             // SHA-256 fingerprint of a certificate trusted for this server
    bool syncCollection = true;  // use RFC 6578 where the server offers it
    bool Configured() const { return !url.isEmpty() && (!calendar.isEmpty() || !addressBook.isEmpty()); }
};

using EntryKey = std::pair<Interchange::Kind, qint64>;

struct Resource {
    QString href;  // path, decoded
    QString uid;
    QByteArray etag;
    QByteArray remoteHash;  // of the server's text as last seen
    QByteArray localHash;   // of the entry's text as last agreed; empty for one of many entries
    QString refused;        // why the server's text was not taken in, else empty
    std::vector<EntryKey> entries;
    // For the occurrences of a repeating event, where each began (local ISO date or date and
    // time) when it came: its RECURRENCE-ID.
    QStringList occurrences;
};

// A repeating event without end, kept so that its later occurrences are made as the days go
// by without asking the server: its text and the day before which they are made.
struct Series {
    QString href;
    QByteArray text;
    QDate horizon;
};

namespace State {

// Makes the tables and triggers when missing. Throws Error.
void Install(Database& db);
bool Installed(Database& db);

Settings ReadSettings(Database& db);
// Keeps settings; a collection that changed forgets what was synced with the old one.
void WriteSettings(Database& db, const Settings& settings);

QByteArray Token(Database& db, Collection collection);
void SetToken(Database& db, Collection collection, const QByteArray& token);

QHash<QString, Resource> Resources(Database& db, Collection collection);
void Save(Database& db, Collection collection, const Resource& resource);
void Forget(Database& db, const QString& href);

// Keeps the text of the series at href and its horizon; an empty text keeps none.
void KeepSeries(Database& db, const QString& href, const QByteArray& text, const QDate& horizon);
// The series of collection whose horizon is before day.
std::vector<Series> SeriesBefore(Database& db, Collection collection, const QDate& day);
// The text kept of the series at href, when one is kept, becomes text.
void SetSeriesText(Database& db, const QString& href, const QByteArray& text);
// The entry linked to no resource any more.
void Unlink(Database& db, const EntryKey& entry);
// Links entries, occurrences of the resource at href that began where occurrences say, to it.
void Link(Database& db, const QString& href, const std::vector<EntryKey>& entries, const QStringList& occurrences);

// The hrefs of resources whose entries have all gone here; a series without end is not among
// them, as the days to come are still to be made: its occurrences go as EXDATEs.
QList<QString> Gone(Database& db, Collection collection);
// Entries linked to no resource.
std::vector<EntryKey> Unlinked(Database& db, Collection collection);
// Entries edited here since their last sync, linked to a resource of collection: href -> entry.
std::vector<std::pair<QString, EntryKey>> Edited(Database& db, Collection collection);
void ClearEdited(Database& db, const EntryKey& entry);

}  // namespace State

// What a text says once the lines every writer stamps afresh (DTSTAMP, LAST-MODIFIED, PRODID,
// REV) are left out: two texts with the same hash hold the same entry.
QByteArray ContentHash(QByteArrayView text);
// The first UID of an iCalendar or vCard text; empty when it has none.
QString UidOf(QByteArrayView text);

}  // namespace Sync
