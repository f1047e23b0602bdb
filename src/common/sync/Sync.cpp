/*
 * Keeps the local calendar and contacts in step with CalDAV and CardDAV collections on a server.
 * Discovery looks up which collections an account offers, and one is then picked by name. A sync
 * runs on a worker thread that makes the HTTP requests, while its database work is handed back to
 * the thread of the object that started it, which must be serving an event loop. Each collection
 * is listed, its changes and removals are taken in, and then local changes go out, with etags and
 * content hashes telling which side changed. The outcome gathers in one summary, delivered when
 * the thread has ended.
 */
#include "Sync.h"

#include "base/Error.h"
#include "common/interchange/Calendar.h"
#include "common/interchange/Contacts.h"
#include "common/interchange/Exchange.h"
#include "common/notes/Notes.h"
#include "platform/Clock.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/SearchIndex.h"

#include <QEventLoop>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace Sync {

namespace {

using Interchange::Kind;

[[noreturn]] void Fail(const QString& message) { throw Error(Error::InvalidValue, message); }

// Why an answer is not the one asked for, in words.
QString Problem(const Response& r, const QString& what) {
    // Status 0 means there is no usable HTTP answer, so the client's own error text is all there
    // is to show.
    if (r.status == 0) return r.error;
    if (r.status == 401) return QStringLiteral("Wrong user name or password.");
    if (r.status == 403) return QStringLiteral("The server refuses access to %1 (403).").arg(what);
    if (r.status == 404) return QStringLiteral("%1 is not on the server (404).").arg(what);
    return QStringLiteral("The server answered %1 for %2.").arg(r.status).arg(what);
}

// A failure that ends the whole sync: the server cannot be reached, refuses the login, or is
// in trouble. Other refusals concern one resource only.
bool Ends(const Response& r) { return r.status == 0 || r.status == 401 || r.status >= 500; }

// Sync tokens and paths go into request bodies through this, since an ampersand or angle bracket
// in them would break the XML.
QByteArray Xml(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

const QList<std::pair<QByteArray, QByteArray>> XmlBody = {{"Content-Type", "application/xml; charset=utf-8"}};
// Depth "0" asks about the addressed resource alone, "1" about it and its direct children.
QList<std::pair<QByteArray, QByteArray>> WithDepth(const char* depth) {
    QList<std::pair<QByteArray, QByteArray>> headers = XmlBody;
    headers.append(std::pair<QByteArray, QByteArray>("Depth", depth));
    return headers;
}

// One query serves each step of discovery, so whichever address answers may supply the principal,
// the homes or a collection itself.
const QByteArray FindProps =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:r=\"urn:ietf:params:xml:ns:carddav\">"
    "<d:prop><d:resourcetype/><d:displayname/><d:current-user-principal/><c:calendar-home-set/>"
    "<r:addressbook-home-set/><d:supported-report-set/></d:prop></d:propfind>";

// "/cal/work/" gives "work": the closing slashes go first, as otherwise the last section would be
// empty. A path of slashes alone gives an empty string.
QString LastPart(const QString& path) {
    QString p = path;
    while (p.endsWith(u'/')) p.chop(1);
    return p.section(u'/', -1);
}

// The closing slash makes one collection compare equal however it was written, and keeps a prefix
// test on "/cal/" from also matching "/calendar2/x.ics".
QString AsCollection(QString path) {
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

// A collection without a display name is called by the last part of its path. The same collection
// can turn up in more than one lookup, so it is added only when its full URL is not in the list
// yet.
void AddFound(Collections& found, const QUrl& base, const Member& m) {
    const QString url = WithPath(base, AsCollection(m.href)).toString(QUrl::FullyEncoded);
    const Found f{m.name.isEmpty() ? LastPart(m.href) : m.name, url};
    QList<Found>& list = m.calendar ? found.calendars : found.addressBooks;
    for (const Found& known : list)
        if (known.url == f.url) return;
    list.append(f);
}

}  // namespace

// Goes from the account address to the principal, from there to the calendar and address book
// homes, and lists the collections in those homes. Collections met on the way count too, so the
// address of a single calendar works as an account address. Throws when nothing is found, so a
// result holds at least one collection.
Collections Discover(DavClient& client, const QUrl& account) {
    QUrl url = account;
    if (url.scheme() != u"https" && url.scheme() != u"http")
        Fail(QStringLiteral("The server's address must begin with https:// or http://."));
    if (url.path().isEmpty()) url.setPath(QStringLiteral("/"));
    Collections found;
    QString principal, calendarHome, addressBookHome;
    // The address is taken by value, so url stays as the base for later paths. The first value
    // found for the principal and for each home is kept; later answers only fill what is still
    // empty.
    const auto look = [&](QUrl at) -> Response {
        Response r = client.Follow("PROPFIND", at, FindProps, WithDepth("0"));
        if (r.status != 207) return r;
        for (const Member& m : ReadMultistatus(r.body, client.Bounds()).members) {
            if (m.calendar || m.addressBook) AddFound(found, at, m);
            if (principal.isEmpty()) principal = m.principal;
            if (calendarHome.isEmpty()) calendarHome = m.calendarHome;
            if (addressBookHome.isEmpty()) addressBookHome = m.addressBookHome;
        }
        return r;
    };
    const Response first = look(url);
    // With no connection or a refused login the other addresses are not tried. Another status,
    // such as 404 at the root, still leaves the well-known addresses to ask.
    if (first.status == 401 || first.status == 0) Fail(Problem(first, url.toString()));
    if (principal.isEmpty() && calendarHome.isEmpty() && addressBookHome.isEmpty()) {
        // These are the standard places where a host points to its CalDAV and CardDAV services.
        // Their answers may fail without harm, since the check at the end judges by what was
        // found.
        look(WithPath(url, QStringLiteral("/.well-known/caldav")));
        look(WithPath(url, QStringLiteral("/.well-known/carddav")));
    }
    // Asked only when a home is still missing, which saves a request when the first answer named
    // both.
    if (!principal.isEmpty() && (calendarHome.isEmpty() || addressBookHome.isEmpty())) look(WithPath(url, principal));
    // A server may use one home for both kinds; it is then listed once.
    QStringList homes;
    for (const QString& home : {calendarHome, addressBookHome})
        if (!home.isEmpty() && !homes.contains(home)) homes << home;
    for (const QString& home : homes) {
        QUrl at = WithPath(url, AsCollection(home));
        // Depth 1 reports the home together with its direct children, and the children are the
        // collections. A home that cannot be listed is passed over, so the other one still counts.
        const Response r = client.Follow("PROPFIND", at, FindProps, WithDepth("1"));
        if (r.status != 207) continue;
        for (const Member& m : ReadMultistatus(r.body, client.Bounds()).members)
            if (m.calendar || m.addressBook) AddFound(found, at, m);
    }
    // When the first address did answer, the account simply has nothing to offer; otherwise the
    // reason that first answer gave is the more useful one.
    if (found.calendars.isEmpty() && found.addressBooks.isEmpty())
        Fail(first.status == 207
                 ? QStringLiteral("The server offers no calendar and no address book at %1.").arg(url.toString())
                 : Problem(first, url.toString()));
    return found;
}

// An empty name takes the first collection. Display names are tried through the whole list before
// path parts, so a path that happens to match does not win over a collection really called that.
// The result is empty when nothing matches.
QString Choose(const QList<Found>& list, const QString& name) {
    if (name.isEmpty()) return list.isEmpty() ? QString() : list.first().url;
    for (const Found& f : list)
        if (f.name == name) return f.url;
    // The path is decoded before comparing, so "My%20Plans" in the URL matches the name "My
    // Plans".
    for (const Found& f : list)
        if (LastPart(QUrl(f.url).path(QUrl::FullyDecoded)) == name) return f.url;
    return QString();
}

// An error replaces the counts altogether. Without one the text grows by what there is to tell,
// for example "Synced 14:05: 3 in, 1 out" and then the conflicts and what was left out.
QString Summary::Text(const QTime& finished) const {
    if (!error.isEmpty()) return QStringLiteral("Sync failed: %1").arg(error);
    QString text =
        QStringLiteral("Synced %1: %2 in, %3 out").arg(finished.toString(QStringLiteral("hh:mm"))).arg(in).arg(out);
    // The labels are the last argument put in, so a "%1" inside an entry's own text is not taken
    // for a placeholder.
    if (!conflicts.isEmpty())
        text += QStringLiteral("; %1 conflict%2 kept as \"Conflict: \" copies: %3")
                    .arg(conflicts.size())
                    .arg(conflicts.size() == 1 ? "" : "s")
                    .arg(conflicts.join(QStringLiteral(", ")));
    if (!refused.isEmpty()) text += QStringLiteral("; left out: ") + refused.join(QStringLiteral("; "));
    return text;
}

namespace {

// ---- the sync itself, on the worker thread

struct Upload {
    // Create is a PUT that must not meet an existing resource, Change a PUT over the known
    // version, Remove a DELETE. Series is handled apart by SendSeries. The fields are filled by
    // position where uploads are made, so their order matters there.
    enum What { Create, Change, Remove, Series } what;
    QString href;
    QByteArray etag;  // If-Match
    // Left at its default for Remove and Series, which concern a whole resource.
    EntryKey entry{};
    QString uid;
    // Empty in a new Create until its text is made; still empty afterwards when there is no entry
    // left to send.
    QByteArray body;
    QByteArray hash;
    // A null label marks a Create whose text has not been made yet. An empty but not null label
    // means it was made and the entry had no text to show.
    QString label;
    // Series: the occurrences deleted and edited here, with where each began.
    std::vector<std::pair<EntryKey, QString>> gone, edited;
};

// Note files written for work that may still be undone: removed unless kept.
class StagedNotes {
public:
    StagedNotes() = default;
    // The exchange leaves the other list empty, so the destructor of the object moved from does
    // not remove files that now belong here.
    StagedNotes(StagedNotes&& other) noexcept : paths_(std::exchange(other.paths_, {})) {}
    // Files already held are removed before the new list is taken over. Assigning a fresh Taken
    // thereby clears away the note copies of an abandoned attempt.
    StagedNotes& operator=(StagedNotes&& other) noexcept {
        Drop();
        paths_ = std::exchange(other.paths_, {});
        return *this;
    }
    ~StagedNotes() { Drop(); }
    void Add(const QString& path) { paths_ << path; }
    // Called once the entries that own the files are committed; the destructor then has nothing
    // left to remove.
    void Keep() { paths_.clear(); }

private:
    // Runs from the destructor too, where an exception getting out would end the program, so a
    // note that cannot be removed is passed over and the rest are still tried.
    void Drop() {
        for (const QString& path : paths_) {
            try {
                Notes::RemoveNote(path);
            } catch (const Error&) {
                // A note left over names no entry; it harms nothing.
            }
        }
        paths_.clear();
    }
    QStringList paths_;
};

// What one resource taken in left to be finished once its transaction commits.
struct Taken {
    // The session is built on this object. Being on the heap, it keeps its address when a Taken is
    // moved into the list of its batch.
    std::unique_ptr<Interchange::Counts> counts;
    // Its own Commit comes only after the database transaction of the whole batch has been
    // committed.
    std::unique_ptr<Interchange::ImportSession> session;
    QStringList oldNotes;  // of the entries replaced, removed after the commit
    StagedNotes newNotes;  // of the conflict copies
    QStringList conflicts;
};

// One sync from start to end, used once. Requests are made directly on the worker thread, while
// what touches the database is wrapped in Db. The caller's part is to keep home, the data set and
// the stop flag alive until Run returns.
class Engine {
public:
    Engine(QObject* home, Interchange::DataSet set, Settings settings, const QString& password, Limits limits,
           const std::atomic_bool* stop, const QDate& today) :
          home_(home),
          set_(set),
          settings_(std::move(settings)),
          client_(settings_.user, password, settings_.trusted, limits, stop),
          today_(today) {}

    // Errors end up in the summary instead of leaving the thread. Both collections share one try
    // block, so a failure in the calendar leaves the address book for the next sync, while the
    // counts reached until then stay in the summary.
    Summary Run() {
        try {
            if (!settings_.calendar.isEmpty()) SyncCollection(CalendarCollection, QUrl(settings_.calendar));
            if (!settings_.addressBook.isEmpty()) SyncCollection(AddressBookCollection, QUrl(settings_.addressBook));
        } catch (const Error& e) {
            summary_.error = e.description();
        } catch (const std::exception& e) {
            summary_.error = QString::fromUtf8(e.what());
        }
        summary_.requests = client_.Requests();
        return summary_;
    }

private:
    // Runs work on the thread of home_ and waits until it is done. An exception must not pass
    // through Qt's event delivery, so it is caught over there, carried back and thrown again here,
    // where callers see it as from a plain call. Work may use the caller's locals by reference
    // because the caller waits.
    template <typename F>
    void Db(F&& work) {
        std::exception_ptr failure;
        const auto run = [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        };
        // A blocking queued call to one's own thread would wait for itself forever, hence the
        // direct call.
        if (QThread::currentThread() == home_->thread())
            run();
        else
            QMetaObject::invokeMethod(home_, run, Qt::BlockingQueuedConnection);
        if (failure) std::rethrow_exception(failure);
    }

    QString What(Collection which) const {
        return which == CalendarCollection ? QStringLiteral("the calendar") : QStringLiteral("the address book");
    }

    // The entries of a repeating event: each knows where it began, its RECURRENCE-ID.
    static bool IsSeries(const Resource& r) {
        // A single entry still counts when its occurrence is recorded, as for a series without end
        // of which the window holds one day. A plain event has one entry and an empty occurrence
        // list.
        return r.entries.size() > 1 || (!r.occurrences.isEmpty() && !r.occurrences.first().isEmpty());
    }

    // How far ahead the occurrences of a series without end are made.
    QDate Horizon() const { return today_.addYears(1); }

    // Gives the text as it goes to the server, vCard for contacts and iCalendar otherwise. Callers
    // take an empty result to mean there is nothing to send, as when the entry has been deleted.
    QByteArray Export(const EntryKey& entry, const QString& uid) {
        if (entry.first == Interchange::Contacts) return Interchange::ContactEntry(set_, entry.second, uid);
        return Interchange::CalendarEntry(set_, entry.first, entry.second, uid);
    }

    // Takes the first line, cut to 60 characters: "Buy milk" from a text whose second line is "2
    // litres". A missing row gives a null string, which Send tells apart from an empty label.
    QString LabelOf(const EntryKey& entry) {
        const QString field = entry.first == Interchange::Contacts ? QStringLiteral("surname") : QStringLiteral("text");
        Recordset rs = set_.db.OpenRecordset(QStringLiteral("select %1 as label from %2 where code = ?")
                                                 .arg(field, QLatin1String(Interchange::TableOf(entry.first))),
                                             RecordsetType::ForwardOnly, {entry.second});
        return rs.AtEOF() ? QString() : rs.Text(u"label").section(u'\n', 0, 0).left(60);
    }

    // ---- the listing of what changed on the server

    struct Listing {
        QHash<QString, QByteArray> etags;  // changed or (full) all
        // Paths the server reported as gone, or, after a full listing, known paths it no longer
        // names.
        QSet<QString> removed;
        QByteArray token;
        // True when etags holds the whole collection. Only then does a path's absence mean that it
        // was removed.
        bool full = true;
    };

    // For a path_ of "/cal/work/" this accepts "/cal/work/a.ics" but neither the collection itself
    // nor "/cal/work/sub/" nor anything outside.
    bool Inside(const QString& href) const { return href.startsWith(path_) && href != path_ && !href.endsWith(u'/'); }

    // Tries the cheapest way first: changes since the token, then the same report without a token,
    // which gives everything, and last a plain PROPFIND of the collection. The first two are used
    // only when the settings allow the report.
    Listing List(Collection which, const QUrl& url, const QByteArray& token, const QHash<QString, Resource>& state) {
        Listing listing;
        bool listed = false;
        if (settings_.syncCollection) {
            // With a token there are two attempts, the token and then an empty one; without a
            // token just the empty one. The first 207 ends the loop.
            for (const QByteArray& from :
                 token.isEmpty() ? QList<QByteArray>{QByteArray()} : QList<QByteArray>{token, QByteArray()}) {
                const QByteArray body =
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                    Xml(QString::fromUtf8(from)) +
                    "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
                const Response r = client_.Send("REPORT", url, body, XmlBody);
                if (Ends(r)) Fail(Problem(r, What(which)));
                // Here it is the collection itself that is not found, so the other ways of listing
                // are not tried.
                if (r.status == 404) Fail(Problem(r, What(which) + u' ' + url.toString()));
                if (r.status != 207) continue;  // the token is no longer valid, or the report is not offered
                const Multistatus ms = ReadMultistatus(r.body, client_.Bounds());
                for (const Member& m : ms.members) {
                    if (!Inside(m.href)) continue;
                    // In this report a member with status 404 is one deleted since the token was
                    // given out.
                    if (m.status == 404)
                        listing.removed.insert(m.href);
                    else
                        listing.etags.insert(m.href, m.etag);
                }
                listing.token = ms.syncToken;
                // An answer to an empty token covers the whole collection, so known paths missing
                // from it count as removed below.
                listing.full = from.isEmpty();
                listed = true;
                break;
            }
        }
        // This listing brings no token. The empty one is what gets stored, so the next sync starts
        // with a full listing again.
        if (!listed) {
            const QByteArray body =
                "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                "<d:getetag/><d:resourcetype/></d:prop></d:propfind>";
            const Response r = client_.Send("PROPFIND", url, body, WithDepth("1"));
            if (r.status != 207) Fail(Problem(r, What(which) + u' ' + url.toString()));
            for (const Member& m : ReadMultistatus(r.body, client_.Bounds()).members)
                if (Inside(m.href) && !m.collection && m.status < 300) listing.etags.insert(m.href, m.etag);
            listing.full = true;
        }
        // With "a" and "b" known and only "a" in a full listing, "b" was removed. In a partial
        // listing the same absence merely means that "b" did not change.
        if (listing.full)
            for (auto it = state.begin(); it != state.end(); ++it)
                if (!listing.etags.contains(it.key())) listing.removed.insert(it.key());
        return listing;
    }

    // ---- taking in what the server holds

    // Replaces the entries of old by what data makes, the local entries first copied as
    // "Conflict: " entries when copy is set. Inside the caller's transaction.
    Taken Replace(Collection which, const Resource& old, Resource& res, const QByteArray& data, bool copyAll,
                  const QSet<EntryKey>& copyOnly = {}) {
        // The order matters: local entries are copied while they still exist, then deleted, then
        // the server's text is imported and the rows it made are looked up. With no entries in old
        // this is a plain first import. On return res holds the new entries, hashes and
        // occurrences, already saved.
        Taken t;
        Database& db = set_.db;
        for (const EntryKey& entry : old.entries) {
            const bool copy = copyAll || copyOnly.contains(entry);
            const QString table = QLatin1String(Interchange::TableOf(entry.first));
            Recordset rs = db.OpenRecordset(QStringLiteral("select info_plus from %1 where code = ?").arg(table),
                                            RecordsetType::ForwardOnly, {entry.second});
            // The entry was deleted here already, so there is nothing to copy or delete.
            if (rs.AtEOF()) continue;
            const bool hasNote = !rs.Text(u"info_plus").isEmpty();
            rs.Close();
            const QString note = Notes::NoteFileName(set_.folder, table, entry.second);
            if (copy) {
                // The label is read now because the row is deleted further down.
                t.conflicts << LabelOf(entry);
                CopyAsConflict(entry);
                // The copy was inserted just before in the same transaction, so the highest code
                // in the table is taken to be its own.
                const qint64 code = db.OpenRecordset(QStringLiteral("select max(code) as code from %1").arg(table),
                                                     RecordsetType::ForwardOnly)
                                        .Field(u"code")
                                        .toLongLong();
                // The row only tells that there is a note; its text is in a file named after the
                // code, so the copy needs a file of its own. A missing file gives an empty note,
                // while other read errors abandon this resource.
                if (hasNote) {
                    QString text;
                    try {
                        text = Notes::ReadNote(note);
                    } catch (const Error& e) {
                        if (e.number() != Error::FileNotFound) throw;
                    }
                    const QString copyNote = Notes::NoteFileName(set_.folder, table, code);
                    // Registered before it is written, so even a half-written file is removed when
                    // the attempt fails.
                    t.newNotes.Add(copyNote);
                    Notes::WriteNote(copyNote, text);
                    if (SearchIndex::Exists(db)) SearchIndex::SetNote(db, SearchIndex::KindOf(table), int(code), text);
                }
            }
            // Only noted here. If the transaction is undone the row comes back and still needs its
            // note.
            if (hasNote) t.oldNotes << note;
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(table), {entry.second});
            State::ClearEdited(db, entry);
        }
        db.Execute(QStringLiteral("DELETE FROM sync_entries WHERE href = ?"), {res.href});

        t.counts = std::make_unique<Interchange::Counts>();
        t.session = std::make_unique<Interchange::ImportSession>(set_, *t.counts);
        t.session->TakeOwnEntries();
        // Taken in before: taken in again, as the server's version of it.
        if (!res.uid.isEmpty())
            db.Execute(
                QStringLiteral(
                    "DELETE FROM interchange_imported WHERE uid = ? OR substr(uid, 1, length(?) + 1) = ? || '/'"),
                {res.uid, res.uid, res.uid});
        // One calendar resource may become entries of different kinds. The order of this list is
        // also the order in which before and res.entries are filled.
        const QList<Kind> kinds = which == AddressBookCollection
                                      ? QList<Kind>{Interchange::Contacts}
                                      : QList<Kind>{Interchange::Appointments, Interchange::DayNotes,
                                                    Interchange::Anniversaries, Interchange::Tasks};
        // The highest code in each table before the import, 0 for an empty one. If it is 41 and
        // the import makes 42 and 43, the query for codes above 41 finds exactly those two.
        QList<qint64> before;
        for (Kind kind : kinds)
            before << db.OpenRecordset(QStringLiteral("select coalesce(max(code), 0) as code from %1")
                                           .arg(QLatin1String(Interchange::TableOf(kind))),
                                       RecordsetType::ForwardOnly)
                          .Field(u"code")
                          .toLongLong();
        Interchange::ImportedFile read;
        read.name = LastPart(res.href);
        // As for a file: its notes may take twice its size, and room for those of a series.
        read.noteBound = 2 * qint64(data.size()) + 16 * 1024 * 1024;
        // Remains invalid for contacts. A valid date marks a series without end and tells how far
        // its occurrences have been made.
        QDate horizon;
        if (which == AddressBookCollection)
            Interchange::ReadContacts(read, data, {});
        else
            horizon = Interchange::ReadSeries(read, data, today_, Horizon(), false);
        // The session's rows must be in the tables before the queries below look for them.
        t.session->Take(read, {});
        t.session->Flush();
        t.session->Sync();
        res.entries.clear();
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            Recordset rs = db.OpenRecordset(QStringLiteral("select code from %1 where code > ? order by code")
                                                .arg(QLatin1String(Interchange::TableOf(kinds[k]))),
                                            RecordsetType::ForwardOnly, {before[k]});
            for (; !rs.AtEOF(); rs.MoveNext()) res.entries.emplace_back(kinds[k], rs.Field(u"code").toLongLong());
        }
        // A series without end is one however few of its days the window holds.
        const bool series = res.entries.size() > 1 || horizon.isValid();
        // Hashes this program's own export of the entry, not the server's text, because the two
        // may differ in form. A later edit is compared with this value to see whether it really
        // changed anything. A series has no single text to compare, so its hash stays empty.
        res.localHash =
            !series && res.entries.size() == 1 ? ContentHash(Export(res.entries.front(), res.uid)) : QByteArray();
        // Runs parallel to res.entries, the same index meaning the same occurrence. Code that
        // removes from one list must remove from the other.
        res.occurrences.clear();
        if (series)
            for (const EntryKey& entry : res.entries) res.occurrences << OccurrenceOf(entry);
        State::Save(db, which, res);
        // Only a series without end keeps its text, for Roll to continue from. Other resources
        // pass an empty text and an invalid date.
        State::KeepSeries(db, res.href, horizon.isValid() ? data : QByteArray(), horizon);
        return t;
    }

    // Where an occurrence of a series begins now, in local time: its RECURRENCE-ID later.
    QString OccurrenceOf(const EntryKey& entry) {
        // An appointment on 5 March 2024 at 09:30 gives "2024-03-05T09:30:00", a day note
        // "2024-03-05". The result is empty for other kinds and for a row that no longer exists,
        // and Send relies on the latter to find deleted occurrences.
        if (entry.first != Interchange::Appointments && entry.first != Interchange::DayNotes) return QString();
        const bool timed = entry.first == Interchange::Appointments;
        Recordset rs = set_.db.OpenRecordset(
            QStringLiteral("select date%1 from %2 where code = ?")
                .arg(timed ? QStringLiteral(", time") : QString(), QLatin1String(Interchange::TableOf(entry.first))),
            RecordsetType::ForwardOnly, {entry.second});
        if (rs.AtEOF()) return QString();
        const QString day = rs.Date(u"date").toString(Qt::ISODate);
        return timed ? day + u'T' + rs.Time(u"time").toString(QStringLiteral("HH:mm:ss")) : day;
    }

    // The column lists leave out code, so the copy gets a new one from the database. With
    // info_plus copied, the new row claims a note as well, and Replace writes the file for it.
    void CopyAsConflict(const EntryKey& entry) {
        const char* sql = "";
        switch (entry.first) {
            case Interchange::Appointments:
                sql =
                    "INSERT INTO appointments (date, time, alarmed, alarm, text, info_plus) SELECT date, time, "
                    "alarmed, alarm, "
                    "'Conflict: ' || text, info_plus FROM appointments WHERE code = ?";
                break;
            case Interchange::DayNotes:
                sql =
                    "INSERT INTO day_notes (date, text, info_plus) SELECT date, 'Conflict: ' || text, info_plus FROM "
                    "day_notes "
                    "WHERE code = ?";
                break;
            case Interchange::Anniversaries:
                sql =
                    "INSERT INTO anniversaries (date, first_year, text, info_plus) SELECT date, first_year, 'Conflict: "
                    "' || text, "
                    "info_plus FROM anniversaries WHERE code = ?";
                break;
            case Interchange::Tasks:
                sql =
                    "INSERT INTO tasks (cat_code, priority, date, completed, text, info_plus) SELECT cat_code, "
                    "priority, date, "
                    "completed, 'Conflict: ' || text, info_plus FROM tasks WHERE code = ?";
                break;
            case Interchange::Contacts:
                // The surname is cut to 30 characters. "Conflict: " takes 10 of them, so 20 of the
                // original remain.
                sql =
                    "INSERT INTO contacts (cat_code, surname, file_under, names, address, work_tel, home_tel, "
                    "mobile_tel, email, "
                    "info_plus) SELECT cat_code, substr('Conflict: ' || surname, 1, 30), file_under, names, address, "
                    "work_tel, "
                    "home_tel, mobile_tel, email, info_plus FROM contacts WHERE code = ?";
                break;
        }
        set_.db.Execute(QString::fromLatin1(sql), {entry.second});
    }

    // The entry of this data set that uid was made for, when it is linked to no resource.
    std::optional<EntryKey> OwnEntry(const QString& uid) {
        // Such a uid is a two-character prefix for the kind, the code, and a tail holding the
        // identity of the data set. The tail must match, or the same code in another data set
        // would be taken for this entry.
        const QString tail = QLatin1Char('-') + Interchange::DataSetIdentity(set_.db) + QStringLiteral("@quorvin");
        if (!uid.endsWith(tail)) return std::nullopt;
        for (int k = 0; k < Interchange::KindCount; ++k) {
            const Kind kind = Kind(k);
            if (!uid.startsWith(QLatin1String(Interchange::PrefixOf(kind)))) continue;
            bool ok = false;
            // A uid of 15 characters with a tail of 11 leaves 15 - 11 - 2 = 2 characters from
            // position 2, for example "17".
            const qint64 code = uid.mid(2, uid.size() - tail.size() - 2).toLongLong(&ok);
            if (!ok) return std::nullopt;
            // An entry already linked to a resource does not qualify, since it would then belong
            // to two.
            Recordset rs = set_.db.OpenRecordset(
                QStringLiteral("select code from %1 t where code = ? and not exists "
                               "(select 1 from sync_entries e where e.kind = ? and e.code = t.code)")
                    .arg(QLatin1String(Interchange::TableOf(kind))),
                RecordsetType::ForwardOnly, {code, k});
            if (!rs.AtEOF()) return EntryKey(kind, code);
        }
        return std::nullopt;
    }

    // One resource as it was answered. The two flags tell Take that data is not to be used, and
    // are looked at before it.
    struct Fetched {
        QString href;
        QByteArray etag;
        QByteArray data;
        bool tooLarge = false;
        bool missing = false;
    };

    // Takes in the resources of batch, in one transaction. localHashes: the entries edited here
    // too, by href, with the hash of their text now.
    void Take(Collection which, const std::vector<Fetched>& batch, QHash<QString, Resource>& state,
              const QHash<QString, QByteArray>& localHashes, const QHash<QString, QSet<EntryKey>>& editedSeries = {}) {
        // There are two levels of transaction: the outer one makes the batch a unit, the inner one
        // lets a single bad resource be undone while the others stay. Note files are outside the
        // database, so they are finished only after the outer commit.
        Db([&] {
            Transaction transaction(set_.db);
            std::vector<Taken> taken;
            QStringList refused, conflicts;
            int in = 0;
            for (const Fetched& f : batch) {
                // A path not known yet gives a default Resource without uid or entries, which
                // needs its href filled in before it can be saved.
                Resource old = state.value(f.href);
                old.href = f.href;
                Resource res;
                res.href = f.href;
                res.etag = f.etag;
                const QString name = LastPart(f.href);
                // Gone between the listing and the fetch, so nothing is written for it here.
                if (f.missing) continue;
                QString why;
                if (f.tooLarge)
                    why = QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(client_.Bounds().resourceBytes);
                else if (!Interchange::IsValidUtf8(f.data))
                    why = QStringLiteral("%1 is not valid UTF-8").arg(name);
                if (!why.isEmpty()) {
                    // The entries it was stay as they are, and it is not fetched again until it changes.
                    old.etag = f.etag;
                    old.refused = why;
                    State::Save(set_.db, which, old);
                    state.insert(old.href, old);
                    refused << why;
                    continue;
                }
                res.uid = UidOf(f.data);
                res.remoteHash = ContentHash(f.data);
                // The etag alone does not prove a change, so the content hash decides. A resource
                // refused earlier does not take this shortcut.
                if (!old.uid.isEmpty() && old.refused.isEmpty() && old.remoteHash == res.remoteHash) {
                    old.etag = f.etag;  // rewritten by the server, not changed
                    State::Save(set_.db, which, old);
                    continue;
                }
                bool editedHere = localHashes.contains(f.href);
                QByteArray hereHash = localHashes.value(f.href);
                if (old.uid.isEmpty()) {
                    // Sent by a sync that was cut short before it could note so: the entry
                    // it came from is linked, not doubled.
                    if (const std::optional<EntryKey> own = OwnEntry(res.uid)) {
                        old.uid = res.uid;
                        old.entries = {*own};
                        editedHere = true;
                        hereHash = ContentHash(Export(*own, res.uid));
                    }
                }
                try {
                    std::optional<Transaction> one(std::in_place, set_.db);
                    // Occurrences of a series edited here while the series changed there: kept as copies.
                    Taken t = Replace(which, old, res, f.data, false, editedSeries.value(f.href));
                    // The first import also shows what the server's version looks like when
                    // exported from here. If its hash equals that of the local text, both sides
                    // made the same change and no copy is needed. Otherwise, or when the result is
                    // a series and has no hash, the attempt is undone and repeated with copies.
                    if (editedHere && (res.localHash.isEmpty() || res.localHash != hereHash)) {
                        // Changed on both sides: the server's version goes into the entry,
                        // this one is kept beside it.
                        t = Taken();
                        one.reset();
                        one.emplace(set_.db);
                        t = Replace(which, old, res, f.data, true);
                    }
                    one->Commit();
                    // Added only after the inner commit, so a resource that fails reports no
                    // conflict copies that do not exist.
                    conflicts << t.conflicts;
                    taken.push_back(std::move(t));
                    state.insert(res.href, res);
                    ++in;
                } catch (const Error& e) {
                    // The inner transaction and its note copies went away when the try block was
                    // left, so this save goes into the outer transaction. The old entries stay
                    // linked, and the new etag keeps the resource from being fetched again until
                    // it changes.
                    old.etag = f.etag;
                    old.refused = QStringLiteral("%1: %2").arg(name, e.description());
                    State::Save(set_.db, which, old);
                    state.insert(old.href, old);
                    refused << old.refused;
                }
            }
            transaction.Commit();
            // The rows are permanent from here on, so files of replaced entries can go and those
            // of the conflict copies can stay.
            for (Taken& t : taken) {
                t.session->Commit();
                for (const QString& note : t.oldNotes) {
                    try {
                        Notes::RemoveNote(note);
                    } catch (const Error&) {
                        // A note left over names no entry; it harms nothing.
                    }
                }
                t.newNotes.Keep();
            }
            // Counted after the commit, so a batch that was undone adds nothing to the summary.
            summary_.in += in;
            summary_.refused << refused;
            summary_.conflicts << conflicts;
        });
    }

    // The resources of hrefs from the server, a batch at a time; one too large for a batch's
    // answer is fetched alone.
    std::vector<Fetched> Fetch(Collection which, const QUrl& url, const QStringList& hrefs) {
        const bool card = which == AddressBookCollection;
        QByteArray body =
            card ? "<?xml version=\"1.0\" encoding=\"utf-8\"?><r:addressbook-multiget xmlns:d=\"DAV:\" "
                   "xmlns:r=\"urn:ietf:params:xml:ns:carddav\"><d:prop><d:getetag/><r:address-data/></d:prop>"
                 : "<?xml version=\"1.0\" encoding=\"utf-8\"?><c:calendar-multiget xmlns:d=\"DAV:\" "
                   "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/><c:calendar-data/></d:prop>";
        // The paths are kept decoded, so each is percent-encoded first and then escaped for the
        // XML.
        for (const QString& href : hrefs) body += "<d:href>" + Xml(QString::fromUtf8(EncodedPath(href))) + "</d:href>";
        body += card ? "</r:addressbook-multiget>" : "</c:calendar-multiget>";
        // Room for each resource at its limit and 1 MiB for the XML around them, but no more than
        // a response may have. For 50 paths and a limit of 1 MiB each that is at most 51 MiB.
        const qint64 most = std::min(client_.Bounds().responseBytes,
                                     client_.Bounds().resourceBytes * qint64(hrefs.size()) + 1024 * 1024);
        const Response r = client_.Send("REPORT", url, body, WithDepth("1"), most);
        std::vector<Fetched> fetched;
        if (r.status == 207) {
            std::optional<Multistatus> ms;
            try {
                ms = ReadMultistatus(r.body, client_.Bounds());
            } catch (const Error&) {
                // An answer that cannot be read as a whole: each resource is fetched alone.
            }
            if (ms) {
                // Each path is accepted once, so repeated members and ones not asked for are
                // ignored.
                QSet<QString> asked(hrefs.begin(), hrefs.end());
                for (const Member& m : ms->members) {
                    if (!asked.remove(m.href)) continue;
                    Fetched f{m.href, m.etag, m.data, m.dataTooLarge, m.status == 404};
                    // A member without data and with an error status other than 404 is treated as
                    // missing too, not as an empty resource.
                    if (!f.missing && !f.tooLarge && f.data.isEmpty()) f.missing = m.status >= 300;
                    fetched.push_back(std::move(f));
                }
                return fetched;
            }
        }
        // A server error may come of one resource it cannot put into the answer (text that is
        // not UTF-8): then each is fetched alone, and a server really in trouble fails there.
        if (r.status == 401) Fail(Problem(r, What(which)));
        // Too large an answer is known only by the start of its message, here and below. The
        // wording in the client and these tests must stay the same, or a large batch would end the
        // sync instead of being split up.
        if (r.status == 0 && !r.error.startsWith(QStringLiteral("The server's answer is larger"))) Fail(r.error);
        // One at a time, each bounded alone.
        for (const QString& href : hrefs) {
            // The limit for one resource applies here, so an oversized one is noted as such and
            // the others still arrive.
            const Response one = client_.Send("GET", WithPath(url, href), {}, {}, client_.Bounds().resourceBytes);
            if (one.status == 0 && one.error.startsWith(QStringLiteral("The server's answer is larger"))) {
                fetched.push_back(Fetched{href, {}, {}, true, false});
                continue;
            }
            if (Ends(one)) Fail(Problem(one, What(which)));
            fetched.push_back(Fetched{href, one.etag, one.body, false, one.status == 404 || one.status == 410});
        }
        return fetched;
    }

    // Asks for the etag after a PUT whose answer carried none. If this gives none either, the
    // resource is stored without one, differs from the next listing and is fetched again then.
    QByteArray EtagOf(const QUrl& url) {
        const Response r =
            client_.Send("PROPFIND", url,
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                         "<d:getetag/></d:prop></d:propfind>",
                         WithDepth("0"));
        if (r.status != 207) return {};
        const Multistatus ms = ReadMultistatus(r.body, client_.Bounds());
        return ms.members.isEmpty() ? QByteArray() : ms.members.first().etag;
    }

    // Letters and digits outside ASCII and most punctuation become "_", so the name cannot bring a
    // slash into the path: "a b/ü@x" gives "a_b___x". It is cut to 200 characters.
    static QString SafeName(const QString& uid) {
        QString name;
        for (QChar c : uid)
            name +=
                (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' || c == u'.' ? c : QChar(u'_');
        return name.left(200);
    }

    // Reads the local state, lists the server, takes in changes and then removals, sends local
    // changes and last extends the series. Taking in comes before sending so that edits on both
    // sides are settled first and uploads can carry the etags just learned.
    void SyncCollection(Collection which, const QUrl& url) {
        // Inside and the names of new resources depend on this, so it is set before anything is
        // listed or sent.
        path_ = AsCollection(DecodedPath(url));
        QHash<QString, Resource> state;
        QByteArray token;
        QHash<QString, QByteArray> localHashes;       // edited here: href -> the hash of its text now
        QHash<QString, QSet<EntryKey>> editedSeries;  // occurrences of a series edited here
        Db([&] {
            State::Install(set_.db);
            state = State::Resources(set_.db, which);
            token = State::Token(set_.db, which);
            Transaction transaction(set_.db);
            for (const auto& [href, entry] : State::Edited(set_.db, which)) {
                const Resource& r = state[href];
                if (IsSeries(r)) editedSeries[href].insert(entry);
                // Edits in a series are tracked by occurrence, not by one hash, so only resources
                // with a single entry go further.
                if (IsSeries(r) || r.entries.size() != 1) continue;
                const QByteArray body = Export(entry, r.uid);
                const QByteArray hash = body.isEmpty() ? QByteArray() : ContentHash(body);
                // The entry was touched, but its text is the one last synced, so the mark is
                // dropped and the edit neither causes a conflict nor gets sent.
                if (!hash.isEmpty() && hash == r.localHash)
                    State::ClearEdited(set_.db, entry);
                else if (!hash.isEmpty())
                    localHashes.insert(href, hash);
            }
            transaction.Commit();
        });
        // Looking up with [] above adds an empty Resource for a path that is not known; one under
        // an empty path stands for no resource.
        state.remove(QString());

        const Listing listing = List(which, url, token, state);

        // What the server changed, taken in a batch at a time.
        QStringList wanted;
        for (auto it = listing.etags.begin(); it != listing.etags.end(); ++it) {
            const auto known = state.constFind(it.key());
            // Fetched when it is new, when its etag differs, or when the server gives no etag and
            // so nothing shows that it stayed the same.
            if (known == state.constEnd() || known->etag != it.value() || it.value().isEmpty()) wanted << it.key();
        }
        // A hash has no fixed order; sorting makes the batches predictable.
        wanted.sort();
        constexpr qsizetype BatchSize = 50;
        // 120 paths make batches of 50, 50 and 20. Each is committed on its own, so a failure in
        // the third keeps the first two.
        for (qsizetype i = 0; i < wanted.size(); i += BatchSize) {
            const std::vector<Fetched> batch = Fetch(which, url, wanted.mid(i, BatchSize));
            Take(which, batch, state, localHashes, editedSeries);
        }

        // What the server removed: removed here too, unless edited here since.
        QStringList restore;
        QStringList removed(listing.removed.begin(), listing.removed.end());
        removed.sort();
        Db([&] {
            Transaction transaction(set_.db);
            QStringList notes;
            int in = 0;
            for (const QString& href : removed) {
                const auto known = state.constFind(href);
                if (known == state.constEnd()) continue;
                // The local edit wins over the removal. The resource stays in state, and Send
                // creates it again on the server.
                if (localHashes.contains(href) && known->entries.size() == 1) {
                    restore << href;
                    continue;
                }
                for (const EntryKey& entry : known->entries) {
                    const QString table = QLatin1String(Interchange::TableOf(entry.first));
                    Recordset rs =
                        set_.db.OpenRecordset(QStringLiteral("select info_plus from %1 where code = ?").arg(table),
                                              RecordsetType::ForwardOnly, {entry.second});
                    if (rs.AtEOF()) continue;
                    if (!rs.Text(u"info_plus").isEmpty())
                        notes << Notes::NoteFileName(set_.folder, table, entry.second);
                    rs.Close();
                    set_.db.Execute(QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(table), {entry.second});
                    State::ClearEdited(set_.db, entry);
                }
                State::Forget(set_.db, href);
                state.remove(href);
                ++in;
            }
            // Stored only after the changes have been taken in: a sync cut short before this point
            // gets the same changes listed again. A partial listing without a new token keeps the
            // old one, while a full listing replaces it even with an empty one.
            if (!listing.token.isEmpty() || listing.full) State::SetToken(set_.db, which, listing.token);
            transaction.Commit();
            // Files go after the commit, because an undone deletion would bring back rows that
            // need them.
            for (const QString& note : notes) {
                try {
                    Notes::RemoveNote(note);
                } catch (const Error&) {
                    // Its entry is gone; a note left over harms nothing.
                }
            }
            summary_.in += in;
        });

        Send(which, url, state, restore);
        if (which == CalendarCollection) Roll(state);
    }

    // ---- series without end, made a year ahead as the days go by

    // From the series' text kept here, without a request. What was deleted or edited here lies
    // before the horizon, so none of it is made again.
    void Roll(QHash<QString, Resource>& state) {
        // With today at 10 March 2024 and a series made up to 1 March 2025, only the stretch from
        // there to 10 March 2025 is read from the stored text. Each series has a transaction of
        // its own, so an error in a later one does not undo it.
        Db([&] {
            const QList<QString> gone = State::Gone(set_.db, CalendarCollection);  // deleted here, not yet there
            for (const Series& series : State::SeriesBefore(set_.db, CalendarCollection, Horizon())) {
                const auto known = state.find(series.href);
                // A series no longer in state, or deleted here and still to be deleted there, is
                // not extended.
                if (known == state.end() || gone.contains(series.href)) continue;
                Transaction transaction(set_.db);
                Interchange::ImportedFile read;
                read.name = LastPart(series.href);
                read.noteBound = 2 * qint64(series.text.size()) + 16 * 1024 * 1024;
                const QDate reached = Interchange::ReadSeries(read, series.text, series.horizon, Horizon(), true);
                // Nothing further was reached, so the transaction is left without a commit and the
                // stored horizon stays.
                if (!reached.isValid() || reached <= series.horizon) continue;
                Interchange::Counts counts;
                Interchange::ImportSession session(set_, counts);
                session.TakeOwnEntries();
                // As in Replace, the record of the earlier import is removed so that the same uid
                // is taken in again.
                set_.db.Execute(QStringLiteral("DELETE FROM interchange_imported WHERE uid = ?"), {known->uid});
                const QList<Kind> kinds{Interchange::Appointments, Interchange::DayNotes};
                QList<qint64> before;
                // Marks the end of each table, so the rows added by this import can be told from
                // the ones already there.
                for (Kind kind : kinds) before << LastCode(kind);
                session.Take(read, {});
                session.Flush();
                session.Sync();
                std::vector<EntryKey> made;
                QStringList occurrences;
                for (qsizetype k = 0; k < kinds.size(); ++k) {
                    Recordset rs =
                        set_.db.OpenRecordset(QStringLiteral("select code from %1 where code > ? order by code")
                                                  .arg(QLatin1String(Interchange::TableOf(kinds[k]))),
                                              RecordsetType::ForwardOnly, {before[k]});
                    for (; !rs.AtEOF(); rs.MoveNext()) made.emplace_back(kinds[k], rs.Field(u"code").toLongLong());
                }
                for (const EntryKey& entry : made) occurrences << OccurrenceOf(entry);
                // The new occurrences are added to the links the series has, whereas Replace
                // starts from none.
                State::Link(set_.db, series.href, made, occurrences);
                State::KeepSeries(set_.db, series.href, series.text, reached);
                transaction.Commit();
                session.Commit();
                // Keeps the copy in memory in step with the database; both lists grow by the same
                // number, so their indexes still match.
                known->entries.insert(known->entries.end(), made.begin(), made.end());
                known->occurrences << occurrences;
            }
        });
    }

    // An empty table gives 0, so a query for higher codes then finds whatever is added.
    qint64 LastCode(Kind kind) {
        return set_.db
            .OpenRecordset(QStringLiteral("select coalesce(max(code), 0) as code from %1")
                               .arg(QLatin1String(Interchange::TableOf(kind))),
                           RecordsetType::ForwardOnly)
            .Field(u"code")
            .toLongLong();
    }

    // ---- sending what changed here

    void Send(Collection which, const QUrl& url, QHash<QString, Resource>& state, const QStringList& restore) {
        // First collects the whole work list in one database call, then sends it in windows.
        // Removals come first, then changes, series and new entries. What the server accepted is
        // recorded in portions, so a sync that breaks off does not send it all again.
        std::vector<Upload> uploads;
        Db([&] {
            Transaction transaction(set_.db);
            for (const QString& href : State::Gone(set_.db, which)) {
                const Resource& r = state[href];
                uploads.push_back(Upload{Upload::Remove, href, r.etag, {}, r.uid, {}, {}, LastPart(href), {}, {}});
            }
            QHash<QString, QSet<EntryKey>> seriesEdited;
            for (const auto& [href, entry] : State::Edited(set_.db, which)) {
                Resource& r = state[href];
                if (IsSeries(r) && r.refused.isEmpty()) {
                    seriesEdited[href].insert(entry);
                    continue;
                }
                if (r.entries.empty()) {
                    // The mark belongs to a resource without entries, so there is nothing to send
                    // for it.
                    State::ClearEdited(set_.db, entry);
                    continue;
                }
                const QByteArray body = Export(entry, r.uid);
                if (body.isEmpty()) continue;
                const QByteArray hash = ContentHash(body);
                if (!IsSeries(r) && hash == r.localHash) {
                    State::ClearEdited(set_.db, entry);
                    continue;
                }
                if (!r.refused.isEmpty()) {
                    // The server's version cannot be taken in to settle it: this one goes up
                    // as an entry of its own, made below, and neither is lost.
                    const auto it = std::find(r.entries.begin(), r.entries.end(), entry);
                    if (it != r.entries.end()) {
                        r.occurrences.removeAt(qsizetype(it - r.entries.begin()));
                        r.entries.erase(it);
                    }
                    // Without its link the entry turns up among the unlinked ones further down,
                    // which is why this has to happen before they are read.
                    State::Unlink(set_.db, entry);
                    summary_.refused << QStringLiteral(
                                            "%1: changed here while the server's version is left out, so sent "
                                            "as an entry of its own")
                                            .arg(LabelOf(entry));
                    continue;
                }
                // The server deleted this one while it was edited here. It goes up as new under
                // its old path and without an etag, since no version is left there to match.
                const bool again = restore.contains(href);
                uploads.push_back(Upload{again ? Upload::Create : Upload::Change,
                                         href,
                                         again ? QByteArray() : r.etag,
                                         entry,
                                         r.uid,
                                         body,
                                         hash,
                                         LabelOf(entry),
                                         {},
                                         {}});
            }
            // Occurrences of a series deleted or edited here: EXDATEs and RECURRENCE-IDs.
            const QList<QString> allGone = State::Gone(set_.db, which);
            for (const Resource& r : state) {
                if (!IsSeries(r) || !r.refused.isEmpty() || allGone.contains(r.href)) continue;
                Upload u{Upload::Series, r.href, r.etag, {}, r.uid, {}, {}, LastPart(r.href), {}, {}};
                const QSet<EntryKey> edited = seriesEdited.value(r.href);
                for (size_t i = 0; i < r.entries.size(); ++i) {
                    const EntryKey& entry = r.entries[i];
                    const QString occurrence = r.occurrences.value(qsizetype(i));
                    if (occurrence.isEmpty()) continue;
                    // The link is still there but the row is not, so this occurrence was deleted
                    // here.
                    if (OccurrenceOf(entry).isEmpty())
                        u.gone.emplace_back(entry, occurrence);
                    else if (edited.contains(entry))
                        u.edited.emplace_back(entry, occurrence);
                }
                if (!u.gone.empty() || !u.edited.empty()) uploads.push_back(std::move(u));
            }
            // An entry's usual uid may already be in use, for instance by a refused resource it
            // was just unlinked from. It then gets a random one, so that two resources do not
            // share a uid.
            QSet<QString> uids;
            for (const Resource& r : state) uids.insert(r.uid);
            const Interchange::UidMaker maker(set_.db);
            const QString suffix = which == AddressBookCollection ? QStringLiteral(".vcf") : QStringLiteral(".ics");
            for (const EntryKey& entry : State::Unlinked(set_.db, which)) {
                QString uid = maker.Of(entry.first, entry.second);
                if (uids.contains(uid))
                    uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@quorvin");
                uids.insert(uid);
                // Its text is made shortly before it is sent, a few hundred at a time, so
                // the window never waits long on a first sync of many entries.
                uploads.push_back(
                    Upload{Upload::Create, path_ + SafeName(uid) + suffix, {}, entry, uid, {}, {}, {}, {}, {}});
            }
            transaction.Commit();
        });
        // Fills in up to 200 uploads from the given index on, in one database call. Those already
        // made are skipped, so it can be called again from any index.
        const auto prepare = [&](size_t from) {
            Db([&] {
                for (size_t i = from, made = 0; i < uploads.size() && made < 200; ++i) {
                    Upload& u = uploads[i];
                    if (u.what != Upload::Create || !u.body.isEmpty() || !u.label.isNull()) continue;
                    u.body = Export(u.entry, u.uid);
                    u.hash = u.body.isEmpty() ? QByteArray() : ContentHash(u.body);
                    u.label = LabelOf(u.entry);
                    // Null would mean "not made yet" and have the entry tried again, so a deleted
                    // entry gets an empty label instead.
                    if (u.label.isNull()) u.label = QStringLiteral("");
                    ++made;
                }
            });
        };

        const QByteArray type =
            which == AddressBookCollection ? "text/vcard; charset=utf-8" : "text/calendar; charset=utf-8";
        // Results the server has confirmed but the database does not know yet; record writes and
        // empties them together.
        std::vector<Resource> done;
        QStringList forgotten;
        int out = 0;
        const auto record = [&] {
            Db([&] {
                Transaction transaction(set_.db);
                for (const Resource& r : done) State::Save(set_.db, which, r);
                for (const QString& href : forgotten) State::Forget(set_.db, href);
                transaction.Commit();
            });
            // The copy in memory follows only after the commit, so it does not run ahead of the
            // database.
            for (const Resource& r : done) state.insert(r.href, r);
            for (const QString& href : forgotten) state.remove(href);
            summary_.out += out;
            done.clear();
            forgotten.clear();
            out = 0;
        };
        try {
            size_t index = 0;
            while (index < uploads.size()) {
                // A series needs a GET before its PUT, so it goes alone between the windows.
                if (uploads[index].what == Upload::Series) {
                    SendSeries(which, url, uploads[index++], state, done);
                    ++out;
                    continue;
                }
                // A window of single resources, several of them in flight at once.
                std::vector<size_t> window;
                // window and requests grow together: answer k belongs to the upload at window[k].
                // Skipped uploads enter neither.
                QList<Request> requests;
                for (; index < uploads.size() && uploads[index].what != Upload::Series &&
                       window.size() < size_t(8 * DavClient::InFlight);
                     ++index) {
                    if (uploads[index].what == Upload::Create && uploads[index].body.isEmpty() &&
                        uploads[index].label.isNull())
                        prepare(index);
                    const Upload& u = uploads[index];
                    if (u.what == Upload::Create && u.body.isEmpty()) continue;  // deleted meanwhile
                    Request q{u.what == Upload::Remove ? "DELETE" : "PUT", WithPath(url, u.href), {}, {}, -1};
                    if (u.what == Upload::Remove) {
                        // With If-Match the server refuses with 412 when its version is no longer
                        // the one known here. Without a known etag the request goes out
                        // unconditionally.
                        if (!u.etag.isEmpty()) q.headers.append(std::pair<QByteArray, QByteArray>("If-Match", u.etag));
                    } else {
                        q.body = u.body;
                        q.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", type));
                        // The star lets the PUT succeed only where nothing exists yet, so a
                        // resource made by another client is not overwritten.
                        if (u.what == Upload::Create)
                            q.headers.append(std::pair<QByteArray, QByteArray>("If-None-Match", "*"));
                        else if (!u.etag.isEmpty())
                            q.headers.append(std::pair<QByteArray, QByteArray>("If-Match", u.etag));
                    }
                    window.push_back(index);
                    requests.append(std::move(q));
                }
                const QList<Response> answers = client_.SendAll(requests);
                // What came back is kept even when the server failed meanwhile, so the next
                // sync sends again only what did not arrive.
                QString failure;
                for (size_t k = 0; k < window.size(); ++k) {
                    const Upload& u = uploads[window[k]];
                    const Response& r = answers[qsizetype(k)];
                    // The first failure is kept for the message, and the remaining answers are
                    // still gone through.
                    if (Ends(r)) {
                        if (failure.isEmpty()) failure = Problem(r, What(which));
                        continue;
                    }
                    if (u.what == Upload::Remove) {
                        // 412: changed there meanwhile, so it comes back at the next sync.
                        if (r.Ok() || r.status == 404 || r.status == 410) {
                            forgotten << u.href;
                            ++out;
                        } else if (r.status != 412) {
                            summary_.refused << QStringLiteral("%1: %2").arg(u.label, Problem(r, u.href));
                        }
                        continue;
                    }
                    if (r.Ok()) {
                        const QUrl at = WithPath(url, u.href);
                        Resource res;
                        res.href = u.href;
                        res.uid = u.uid;
                        res.etag = r.etag.isEmpty() ? EtagOf(at) : r.etag;
                        // The text sent is at once the server's version and the local one, so both
                        // hashes are the same. If the server rewrites it, the next fetch shows a
                        // different remote hash.
                        res.remoteHash = u.hash;
                        res.localHash = u.hash;
                        res.entries = {u.entry};
                        done.push_back(std::move(res));
                        ++out;
                    } else if (r.status == 412 && u.what == Upload::Create) {
                        if (!failure.isEmpty()) continue;  // left for the next sync
                        // There already, from a sync that was cut short or from another client:
                        // taken in as if edited on both sides, so nothing is doubled or lost.
                        record();
                        // Has neither etag nor hashes, so the server's text counts as changed, and
                        // the hash passed to Take counts as a local edit. If both texts come to
                        // the same hash the entry is just linked; otherwise the local one is kept
                        // as a copy.
                        Resource here;
                        here.href = u.href;
                        here.uid = u.uid;
                        here.entries = {u.entry};
                        state.insert(u.href, here);
                        const std::vector<Fetched> fetched = Fetch(which, url, {u.href});
                        Take(which, fetched, state, {{u.href, u.hash}});
                    } else if (r.status != 412) {
                        summary_.refused << QStringLiteral("%1: %2").arg(u.label, Problem(r, u.href));
                    }
                }
                if (!failure.isEmpty()) Fail(failure);
                // Checked once per window, so the results may exceed 100 a little before they are
                // written.
                if (done.size() + size_t(forgotten.size()) >= 100) record();
            }
        } catch (...) {
            // Whatever was thrown, what the server has already accepted is recorded before the
            // error goes on.
            record();
            throw;
        }
        record();
    }

    // The series as the server has it, with the occurrences deleted here excluded and those
    // edited here as exceptions. Left for the next sync when the server changed it meanwhile.
    void SendSeries(Collection which, const QUrl& url, const Upload& u, const QHash<QString, Resource>& state,
                    std::vector<Resource>& done) {
        const QUrl at = WithPath(url, u.href);
        // The changes are made in the server's own current text instead of a new one, so the parts
        // of the series not held here are kept.
        const Response now = client_.Send("GET", at, {}, {{"Accept", "text/calendar"}}, client_.Bounds().resourceBytes);
        if (Ends(now)) Fail(Problem(now, What(which)));
        if (!now.Ok() || (!now.etag.isEmpty() && now.etag != u.etag)) return;
        QByteArray body = now.body;
        // Done in Db because exporting an edited occurrence reads the database. Without a text
        // WithOccurrence excludes the occurrence; with one it puts that text in its place.
        Db([&] {
            for (const auto& [entry, occurrence] : u.gone) body = Interchange::WithOccurrence(body, When(occurrence));
            for (const auto& [entry, occurrence] : u.edited)
                body = Interchange::WithOccurrence(body, When(occurrence), Export(entry, u.uid));
        });
        // The same etag again, so a change made between the GET and this PUT is refused and not
        // overwritten.
        const Response r =
            client_.Send("PUT", at, body, {{"Content-Type", "text/calendar; charset=utf-8"}, {"If-Match", u.etag}});
        if (Ends(r)) Fail(Problem(r, What(which)));
        if (!r.Ok()) return;  // 412: changed there meanwhile; the next sync takes it in
        Resource res = state.value(u.href);
        // Deleted occurrences leave the resource together with their place in the parallel list.
        // Edited ones stay linked as they are.
        for (const auto& [entry, occurrence] : u.gone) {
            const auto it = std::find(res.entries.begin(), res.entries.end(), entry);
            if (it == res.entries.end()) continue;
            res.occurrences.removeAt(qsizetype(it - res.entries.begin()));
            res.entries.erase(it);
        }
        res.etag = r.etag.isEmpty() ? EtagOf(at) : r.etag;
        res.remoteHash = ContentHash(body);
        done.push_back(std::move(res));
        // Roll later extends the series from this text, so it must hold the exclusions and
        // exceptions just sent.
        Db([&] { State::SetSeriesText(set_.db, u.href, body); });
    }

    // "2024-03-05T09:30:00" gives that moment in local time, "2024-03-05" midnight at the start of
    // the day. The "T" tells the two forms apart, as OccurrenceOf writes them.
    static QDateTime When(const QString& occurrence) {
        if (occurrence.contains(u'T')) return QDateTime::fromString(occurrence, Qt::ISODate);
        return QDateTime(QDate::fromString(occurrence, Qt::ISODate), QTime(0, 0));
    }

    // Its thread is where Db runs the database work; it has to outlive the engine.
    QObject* home_;
    Interchange::DataSet set_;
    Settings settings_;
    DavClient client_;
    Summary summary_;
    QString path_;  // of the collection being synced, decoded, ending in "/"
    // Fixed when the sync starts, so one that runs past midnight uses a single date throughout.
    QDate today_;
};

}  // namespace

Runner::Runner(Interchange::DataSet set, QObject* parent) : QObject(parent), set_(set) {}

// The worker uses this object for its database calls, so it has to end before the object goes.
Runner::~Runner() { Stop(); }

// Returns false while a sync is running, including the time until Done has cleaned up after it.
// The result comes through Finished on this object's thread.
bool Runner::Start(const Settings& settings, const QString& password, const Limits& limits) {
    if (thread_) return false;
    stop_ = std::make_shared<std::atomic_bool>(false);
    // The thread's function holds its own share of the flag, so the plain pointer given to the
    // engine stays valid for as long as it runs.
    std::shared_ptr<std::atomic_bool> stop = stop_;
    const QDate today = clock_ ? clock_->Today() : QDate::currentDate();
    thread_ = QThread::create([this, settings, password, limits, stop, today] {
        Engine engine(this, set_, settings, password, limits, stop.get(), today);
        const Summary summary = engine.Run();
        // Queued to this object's thread, because Done waits for the worker and so cannot run on
        // it.
        QMetaObject::invokeMethod(
            this, [this, summary] { Done(summary); }, Qt::QueuedConnection);
    });
    thread_->start();
    return true;
}

void Runner::Done(const Summary& summary) {
    if (thread_) {
        // The queued call can arrive before the worker has quite ended, and a thread object must
        // not be deleted while it runs.
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    // Emitted after thread_ is cleared, so a receiver can start the next sync straight away.
    Q_EMIT Finished(summary);
}

// Waits for the result in an event loop of its own. A plain wait would deadlock, since the
// worker's database calls need this thread to process events.
Summary Runner::Run(const Settings& settings, const QString& password, const Limits& limits) {
    Summary result;
    QEventLoop loop;
    const QMetaObject::Connection c = connect(this, &Runner::Finished, &loop, [&](const Summary& s) {
        result = s;
        loop.quit();
    });
    if (!Start(settings, password, limits)) {
        // The lambda refers to locals of this call, so it is disconnected before they go;
        // otherwise the sync already running would reach it when it finishes.
        disconnect(c);
        result.error = QStringLiteral("A sync is running already.");
        return result;
    }
    loop.exec();
    disconnect(c);
    return result;
}

// Asks the worker to end and returns once Finished has been emitted, by which time the thread is
// joined and deleted. Does nothing when no sync is running.
void Runner::Stop() {
    if (!thread_) return;
    stop_->store(true);
    // The worker may be waiting for a database call on this thread: serve it until it ends.
    QEventLoop loop;
    const QMetaObject::Connection c = connect(this, &Runner::Finished, &loop, &QEventLoop::quit);
    if (thread_) loop.exec();
    disconnect(c);
}

}  // namespace Sync
