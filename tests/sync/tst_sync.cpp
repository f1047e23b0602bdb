// Two-way sync against real servers on 127.0.0.1: Radicale (with htpasswd logins) and
// Xandikos, with python3-caldav playing a phone that shares the calendar and address book.
#include "base/Error.h"
#include "common/interchange/Interchange.h"
#include "common/notes/Notes.h"
#include "common/sync/Sync.h"
#include "common/sync/Keychain.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/Schema.h"
#include "storage/SearchIndex.h"
#include "support/Entries.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnv.h"
#include "sync/SyncServers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

using Sync::Settings;
using Sync::Summary;

namespace {

// Sorted, so that a check does not depend on the order in which a server lists its cards. A card
// without a name gives an empty string and still counts.
QStringList Names(const QJsonArray& cards) {
    QStringList out;
    for (const QJsonValue& v : cards) out << v.toObject().value(u"fn").toString();
    out.sort();
    return out;
}

// A data set of its own for each test.
struct Local {
    // Declared before db, so it is destroyed after it: the database is closed before its folder is
    // removed.
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<Database> db;
    // The tables are made only here, so Open can be called again on the same file after Close and
    // finds the rows as they were.
    Local() {
        folder = dir.path() + u'/';
        Database::CreateDatabase(folder + QStringLiteral("quorvin.mdb"));
        Open();
        Schema::Create(*db);
    }
    void Open() { db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true); }
    // Lets another process open the file, which the tests need before they start the program on
    // this folder. Set, Texts and Execute use db without a check, so Open has to come before them
    // again.
    void Close() { db.reset(); }
    Interchange::DataSet Set() { return {*db, folder}; }

    // Table and field go into the SQL as they stand, so they must be plain names from the tests.
    // The alias t lets one loop read whichever column was asked for. The result is sorted as
    // strings, with empty ones first: a contact without a mobile number and one with 0700 give ""
    // and then "0700".
    QStringList Texts(const char* table, const char* field = "text") {
        QStringList out;
        Recordset rs =
            db->OpenRecordset(QStringLiteral("select %1 as t from %2").arg(QLatin1String(field), QLatin1String(table)),
                              RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext()) out << rs.Text(u"t");
        out.sort();
        return out;
    }
    void Execute(const QString& sql, const QVariantList& params = {}) { db->Execute(sql, params); }
};

}  // namespace

// Both shared servers run for the whole program, so tests are kept apart by collections of their
// own from Fresh and data sets of their own from Local. A typical test writes rows, calls Run,
// looks at the server through Phone as a second client would, and ends with Settled to show that
// nothing is left to send or fetch.
class TestSync : public QObject {
    Q_OBJECT

    Server radicale_, xandikos_;
    // Counts on over both servers and all data rows and never goes back, so a name such as cal7 is
    // not used twice and leftovers of one test cannot show up in the next.
    int collections_ = 0;

    Server& ServerOf(const QString& name) { return name.startsWith(u"xandikos") ? xandikos_ : radicale_; }

    // A new calendar and address book on server, named after the test; their settings.
    Settings Fresh(Server& server, const QString& calendarName = QString()) {
        // Counted up first, so the calendar and the address book of one call share a number, even
        // when the calendar has a name of its own.
        ++collections_;
        const QString cal =
            server.Home() + (calendarName.isEmpty() ? QStringLiteral("cal%1").arg(collections_) : calendarName) + u'/';
        const QString book = server.Home() + QStringLiteral("book%1/").arg(collections_);
        Phone(server, {Op({{"op", "mkcalendar"}, {"collection", cal}, {"name", "Diary"}}),
                       Op({{"op", "mkaddressbook"}, {"collection", book}, {"name", "People"}})});
        // The calendar's address is stored encoded, so "my cal@home" has a plain space in the call
        // above and %20 in the settings.
        Settings s;
        s.url = server.Base();
        // Xandikos is started without any login, so its user name stays empty; Run hands over the
        // password all the same.
        s.user = server.kind == Server::Radicale ? User : QString();
        s.calendar = QUrl(cal).toString(QUrl::FullyEncoded);
        s.addressBook = book;
        return s;
    }

    // Makes a new Runner each time, so nothing carries over in memory from one sync to the next,
    // just as after a restart of the program. Only openEndedSeries passes a clock, because how far
    // a series is made ahead depends on the day.
    Summary Run(Local& local, const Settings& s, const QString& password = Password, const Clock* clock = nullptr) {
        Sync::Runner runner(local.Set());
        runner.SetClock(clock);
        return runner.Run(s, password);
    }

    // Conflicts are left alone here, since a sync that met some has still done its work. QVERIFY2
    // returns from this function only: a failure is recorded, but the calling test goes on to its
    // next line.
    static void Clean(const Summary& s) {
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        QVERIFY2(s.refused.isEmpty(), qPrintable(s.refused.join(u'\n')));
    }

    // Three syncs after one that did the work: nothing in, nothing out, at most two requests
    // per collection.
    void Settled(Local& local, const Settings& s) {
        for (int i = 0; i < 3; ++i) {
            const Summary again = Run(local, s);
            Clean(again);
            QCOMPARE(again.in, 0);
            QCOMPARE(again.out, 0);
            // Two collections at two requests each make 4, however many entries they hold.
            // interruptedSyncs comes here with 400 appointments, where a sync that asked for
            // entries one at a time would go far beyond it.
            QVERIFY2(again.requests <= 4, qPrintable(QString::number(again.requests)));
        }
    }

    // One row for each server; ServersRows also forces the ETag path on each.
    void EachServer() {
        QTest::addColumn<QString>("server");
        QTest::newRow("radicale") << QStringLiteral("radicale");
        QTest::newRow("xandikos") << QStringLiteral("xandikos");
    }
    void ServersRows() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("syncCollection");
        QTest::newRow("radicale") << QStringLiteral("radicale") << true;
        QTest::newRow("radicale, ETags compared") << QStringLiteral("radicale") << false;
        QTest::newRow("xandikos") << QStringLiteral("xandikos") << true;
        QTest::newRow("xandikos, ETags compared") << QStringLiteral("xandikos") << false;
    }

private Q_SLOTS:
    // The kind has to be set before Start, which chooses the program and its arguments by it;
    // Radicale is the default. The environment is pinned before the servers start because child
    // processes inherit it.
    void initTestCase() {
        PinTestEnvironment();
        xandikos_.kind = Server::Xandikos;
        radicale_.Start();
        xandikos_.Start();
    }

    void firstSyncBothWays_data() { ServersRows(); }
    // Follows the same entries through two data sets: up from the first, down into an empty second
    // one, then back to the first for what the phone added. Each count follows from the one before
    // it.
    void firstSyncBothWays() {
        QFETCH(QString, server);
        QFETCH(bool, syncCollection);
        Server& srv = ServerOf(server);
        Settings s = Fresh(srv);
        s.syncCollection = syncCollection;
        // Up: every kind into the empty collections.
        Local here;
        Entries::Appointment(*here.db, QDate(2027, 1, 5), QTime(10, 0), QStringLiteral("Dentist"));
        Entries::DayNote(*here.db, QDate(2027, 1, 6), QStringLiteral("Holiday"));
        Entries::Anniversary(*here.db, QDate(1980, 3, 7), 1980, QStringLiteral("Ann's birthday"));
        Entries::Task(*here.db, QStringLiteral("Buy milk"));
        Entries::Contact(*here.db, QStringLiteral("Smith"));
        const Summary first = Run(here, s);
        Clean(first);
        // One object for each row: the appointment, the day-note, the anniversary and the task go
        // to the calendar, the contact to the address book.
        QCOMPARE(first.out, 5);
        Settled(here, s);
        const QJsonArray seen = Phone(srv, {Op({{"op", "list"}, {"collection", s.calendar}}),
                                            Op({{"op", "vcards"}, {"collection", s.addressBook}})});
        // Four kinds share the one calendar, so the expected list mixes them in alphabetical order
        // and only the contact is missing from it.
        QCOMPARE(Summaries(seen[0].toArray()), QStringList({"Ann's birthday", "Buy milk", "Dentist", "Holiday"}));
        QCOMPARE(Names(seen[1].toArray()), QStringList({"Smith"}));

        // Down: the phone's entries, and those just sent, into an empty data set.
        Phone(srv, {Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "p1"},
                        {"summary", "Phone meeting"},
                        {"start", "20270110T090000Z"},
                        {"description", "Room 4"}}),
                    Op({{"op", "todo"}, {"collection", s.calendar}, {"uid", "p2"}, {"summary", "Call back"}}),
                    Op({{"op", "put"},
                        {"collection", s.addressBook},
                        {"name", "p3.vcf"},
                        {"type", "text/vcard"},
                        {"text",
                         "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:p3\r\nN:Jones;Ann;;;\r\nFN:Ann Jones\r\n"
                         "TEL;TYPE=CELL:0700\r\nEND:VCARD\r\n"}})});
        Local there;
        const Summary down = Run(there, s);
        Clean(down);
        // The five sent from the first data set and the phone's event, to-do and card make 5 + 3 =
        // 8.
        QCOMPARE(down.in, 8);
        // Rows that a sync has just written must not be taken for new local ones and sent straight
        // back.
        QCOMPARE(down.out, 0);
        QCOMPARE(there.Texts("appointments"), QStringList({"Dentist", "Phone meeting"}));
        QCOMPARE(there.Texts("day_notes"), QStringList({"Holiday"}));
        QCOMPARE(there.Texts("anniversaries"), QStringList({"Ann's birthday"}));
        QCOMPARE(there.Texts("tasks"), QStringList({"Buy milk", "Call back"}));
        QCOMPARE(there.Texts("contacts", "surname"), QStringList({"Jones", "Smith"}));
        QCOMPARE(there.Texts("contacts", "mobile_tel"), QStringList({"", "0700"}));
        // The server's DESCRIPTION is the note, found by Find as a note typed here is.
        const std::vector<SearchIndex::Found> found = SearchIndex::Search(*there.db, QStringLiteral("room 4"));
        // The note reads "Room 4" and the search is for "room 4", so the hit also depends on the
        // search ignoring case. What comes back is the text of the appointment, not that of the
        // note.
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found[0].text, QStringLiteral("Phone meeting"));
        Settled(there, s);
        // The first data set takes in the phone's three.
        const Summary back = Run(here, s);
        Clean(back);
        // Only what the phone made: the five entries that came from here are known by now and must
        // not be read in a second time.
        QCOMPARE(back.in, 3);
        QCOMPARE(back.out, 0);
        QCOMPARE(here.Texts("appointments"), QStringList({"Dentist", "Phone meeting"}));
    }

    void editsAndDeletes_data() { ServersRows(); }
    // Makes five changes between two syncs, each to a different entry, so that none can clash:
    // here one deletion and two edits, on the phone one edit and one deletion. Clashes are the
    // matter of conflicts().
    void editsAndDeletes() {
        QFETCH(QString, server);
        QFETCH(bool, syncCollection);
        Server& srv = ServerOf(server);
        Settings s = Fresh(srv);
        s.syncCollection = syncCollection;
        Local here;
        const int keep = Entries::Appointment(*here.db, QDate(2027, 2, 1), QTime(9, 0), QStringLiteral("Kept here"));
        const int gone = Entries::Appointment(*here.db, QDate(2027, 2, 2), QTime(9, 0), QStringLiteral("Deleted here"));
        const int task = Entries::Task(*here.db, QStringLiteral("Edited here"));
        const int person = Entries::Contact(*here.db, QStringLiteral("Brown"));
        // These two exist before the first sync, so the data set knows them and the later edit and
        // deletion are changes to known entries. An event made and deleted between two syncs would
        // never be seen here.
        Phone(srv, {Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "e1"},
                        {"summary", "Edited there"},
                        {"start", "20270203T090000Z"}}),
                    Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "e2"},
                        {"summary", "Deleted there"},
                        {"start", "20270204T090000Z"}})});
        Clean(Run(here, s));
        QCOMPARE(here.Texts("appointments"),
                 QStringList({"Deleted here", "Deleted there", "Edited there", "Kept here"}));

        here.Execute(QStringLiteral("DELETE FROM appointments WHERE code = ?"), {gone});
        here.Execute(QStringLiteral("UPDATE tasks SET text = 'Edited here, twice' WHERE code = ?"), {task});
        here.Execute(QStringLiteral("UPDATE contacts SET names = 'Bob' WHERE code = ?"), {person});
        Phone(srv, {Op({{"op", "edit"}, {"collection", s.calendar}, {"uid", "e1"}, {"summary", "Edited there, twice"}}),
                    Op({{"op", "delete"}, {"collection", s.calendar}, {"uid", "e2"}})});
        const Summary sync = Run(here, s);
        Clean(sync);
        // Deletions count like edits. The phone's edit and deletion make 2 in; the deleted
        // appointment, the task and the contact make 3 out.
        QCOMPARE(sync.in, 2);
        QCOMPARE(sync.out, 3);
        QVERIFY(sync.conflicts.isEmpty());
        QCOMPARE(here.Texts("appointments"), QStringList({"Edited there, twice", "Kept here"}));
        QCOMPARE(here.Texts("tasks"), QStringList({"Edited here, twice"}));
        const QJsonArray seen = Phone(srv, {Op({{"op", "list"}, {"collection", s.calendar}}),
                                            Op({{"op", "vcards"}, {"collection", s.addressBook}})});
        QCOMPARE(Summaries(seen[0].toArray()), QStringList({"Edited here, twice", "Edited there, twice", "Kept here"}));
        // The full name on the card is put together from names and surname, so setting names alone
        // turns Brown into Bob Brown.
        QCOMPARE(Names(seen[1].toArray()), QStringList({"Bob Brown"}));
        Settled(here, s);
        Q_UNUSED(keep);
    }

    // A move between the diary tables, a renamed category and a new note are all changes.
    void movesCategoriesAndNotes() {
        Settings s = Fresh(radicale_);
        Local here;
        const int moved =
            Entries::Appointment(*here.db, QDate(2027, 8, 1), QTime(9, 0), QStringLiteral("Moved to a day-note"));
        Entries::Task(*here.db, QStringLiteral("Filed under a category"));
        const int person = Entries::Contact(*here.db, QStringLiteral("Noted"));
        Clean(Run(here, s));
        {
            // The insert and the delete are committed together, so the entry is stored in exactly
            // one of the two tables. To the sync this is one appointment gone and one day-note
            // new, which gives two of the four objects going out below.
            Transaction move(*here.db);
            here.Execute(
                QStringLiteral("INSERT INTO day_notes (date, text) SELECT date, text FROM appointments WHERE code = ?"),
                {moved});
            here.Execute(QStringLiteral("DELETE FROM appointments WHERE code = ?"), {moved});
            move.Commit();
        }
        // The task row itself is not touched. It has to be sent again because the category's name
        // travels with it, so a sync that looked only at the row's own columns would miss the
        // change.
        here.Execute(QStringLiteral("UPDATE task_cat SET name = 'Renamed' WHERE code = 1"));
        {
            Transaction note(*here.db);
            // The note's text goes both into the search index and into a file. A transaction
            // covers the index only, so the commit waits until the file has been written; if
            // writing throws, the index is not committed with a note that has no file.
            SearchIndex::SetNote(*here.db, SearchIndex::Kind::Contact, person, QStringLiteral("Met at the fair"));
            Notes::WriteNote(Notes::NoteFileName(here.folder, u"contacts", person), QStringLiteral("Met at the fair"));
            note.Commit();
        }
        // The mark in the row says that there is a note; its text is in the file and the index.
        here.Execute(QStringLiteral("UPDATE contacts SET info_plus = ? WHERE code = ?"), {Notes::NotEmpty, person});
        const Summary sync = Run(here, s);
        Clean(sync);
        QCOMPARE(sync.out, 4);  // the appointment removed, the day-note, the task and the contact sent
        const QJsonArray seen = Phone(radicale_, {Op({{"op", "list"}, {"collection", s.calendar}}),
                                                  Op({{"op", "vcards"}, {"collection", s.addressBook}})});
        const QJsonArray events = seen[0].toArray();
        // The task and the day-note. A third object would mean that the appointment was left
        // behind when its text moved to the other table.
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0].toObject().value(u"categories").toString(), QStringLiteral("Renamed"));
        QCOMPARE(events[1].toObject().value(u"summary").toString(), QStringLiteral("Moved to a day-note"));
        // A start without a time of day is a whole-day event, which is how a day-note is sent. The
        // appointment it was made from began at 9:00, so the time has to be gone.
        QCOMPARE(events[1].toObject().value(u"start").toString(), QStringLiteral("20270801"));
        QCOMPARE(seen[1].toArray()[0].toObject().value(u"note").toString(), QStringLiteral("Met at the fair"));
        Settled(here, s);
    }

    void conflicts() {
        // Sets up one entry for each way two sides can clash: edited on both, deleted here but
        // edited there, edited here but deleted there. The checks pin down the rule: an edit wins
        // over a deletion, whichever side made it, and of two edits the server's keeps the entry
        // while the local one lives on as a copy marked "Conflict: ".
        Settings s = Fresh(radicale_);
        Local here;
        const int both = Entries::Appointment(*here.db, QDate(2027, 3, 1), QTime(8, 0), QStringLiteral("Original"));
        const int goneHere = Entries::Task(*here.db, QStringLiteral("Task deleted here"));
        const int goneThere = Entries::Task(*here.db, QStringLiteral("Task deleted there"));
        Clean(Run(here, s));
        const QJsonArray listed = Phone(radicale_, {Op({{"op", "list"}, {"collection", s.calendar}})})[0].toArray();
        // The phone addresses entries by uid, and these were given out during the first sync, so
        // they are looked up by summary while the summaries are still the original ones.
        QString uidOf[3];
        for (const QJsonValue& v : listed) {
            const QString summary = v.toObject().value(u"summary").toString();
            const QString uid = v.toObject().value(u"uid").toString();
            if (summary == u"Original") uidOf[0] = uid;
            if (summary == u"Task deleted here") uidOf[1] = uid;
            if (summary == u"Task deleted there") uidOf[2] = uid;
        }
        // Both sides change the same entry; each side deletes what the other changes.
        here.Execute(QStringLiteral("UPDATE appointments SET text = 'Changed here' WHERE code = ?"), {both});
        here.Execute(QStringLiteral("DELETE FROM tasks WHERE code = ?"), {goneHere});
        here.Execute(QStringLiteral("UPDATE tasks SET text = 'Task changed here' WHERE code = ?"), {goneThere});
        Phone(radicale_,
              {Op({{"op", "edit"}, {"collection", s.calendar}, {"uid", uidOf[0]}, {"summary", "Changed there"}}),
               Op({{"op", "edit"}, {"collection", s.calendar}, {"uid", uidOf[1]}, {"summary", "Task changed there"}}),
               Op({{"op", "delete"}, {"collection", s.calendar}, {"uid", uidOf[2]}})});
        const Summary sync = Run(here, s);
        Clean(sync);
        // Only the entry edited on both sides is reported, under its local text without the mark
        // that the stored copy carries. The two deletions that lost to an edit are settled without
        // a mention.
        QCOMPARE(sync.conflicts, QStringList({"Changed here"}));
        QVERIFY(sync.Text(QTime(12, 4)).contains(QStringLiteral("Changed here")));
        QCOMPARE(here.Texts("appointments"), QStringList({"Changed there", "Conflict: Changed here"}));
        QCOMPARE(here.Texts("tasks"), QStringList({"Task changed here", "Task changed there"}));
        const QJsonArray seen = Phone(radicale_, {Op({{"op", "list"}, {"collection", s.calendar}})});
        // The conflict copy and the task that the phone had deleted went up in the same sync, so
        // both sides hold the same four entries without another run.
        QCOMPARE(Summaries(seen[0].toArray()),
                 QStringList({"Changed there", "Conflict: Changed here", "Task changed here", "Task changed there"}));
        Settled(here, s);
    }

    // A series from the server becomes its occurrences; one edited here goes back as an
    // exception, one deleted here as an EXDATE, and the rest of the series stays as it was.
    void repeatingSeries_data() { EachServer(); }
    // Follows one weekly series of five, on 4, 11, 18 and 25 January and 1 February 2027, through
    // a local edit, a local deletion and at last a change on the server. The data set holds one
    // row for each day, while the server holds the series as one object.
    void repeatingSeries() {
        QFETCH(QString, server);
        Server& srv = ServerOf(server);
        Settings s = Fresh(srv);
        Phone(srv, {Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "weekly"},
                        {"summary", "Weekly"},
                        {"start", "20270104T090000Z"},
                        {"rrule", "FREQ=WEEKLY;COUNT=5"}})});
        Local here;
        const Summary first = Run(here, s);
        Clean(first);
        // Counted by objects on the server, not by rows: one series comes in and makes five
        // appointments.
        QCOMPARE(first.in, 1);
        QCOMPARE(here.Texts("appointments"), QStringList(5, QStringLiteral("Weekly")));
        // Changes the second occurrence and, below, removes the third, both found by date since
        // all five rows have the same text.
        here.Execute(QStringLiteral(
            "UPDATE appointments SET text = 'Moved and renamed', time = '10:30:00' WHERE date = '2027-01-11'"));
        here.Execute(QStringLiteral("DELETE FROM appointments WHERE date = '2027-01-18'"));
        const Summary sent = Run(here, s);
        Clean(sent);
        // The edit and the deletion belong to the same calendar object, so they go out together as
        // one.
        QCOMPARE(sent.out, 1);
        QCOMPARE(sent.in, 0);
        Settled(here, s);
        const QJsonArray seen = Phone(srv, {Op({{"op", "list"}, {"collection", s.calendar}})})[0].toArray();
        // The phone lists the exception and the series itself as separate events, with the
        // exception first.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].toObject().value(u"summary").toString(), QStringLiteral("Moved and renamed"));
        // The recurrence keeps the original start at 09:00, which is how an exception finds the
        // day it replaces, while its own start gives the new time of 10:30. If the edit changed
        // both, the occurrence of the 11th would appear twice.
        QCOMPARE(seen[0].toObject().value(u"recurrence").toString(), QStringLiteral("20270111T090000Z"));
        QCOMPARE(seen[0].toObject().value(u"start").toString(), QStringLiteral("20270111T103000Z"));
        QCOMPARE(seen[1].toObject().value(u"summary").toString(), QStringLiteral("Weekly"));
        // The deleted 18 January is the one excluded date; the start and the rule of the series
        // stay as the phone made them.
        QCOMPARE(seen[1].toObject().value(u"exdates").toInt(), 1);
        QCOMPARE(seen[1].toObject().value(u"start").toString(), QStringLiteral("20270104T090000Z"));
        // Another data set reads the series back as it now is.
        Local there;
        Clean(Run(there, s));
        // Five days less the excluded one make four rows, of which one carries its own text.
        QCOMPARE(there.Texts("appointments"), QStringList({"Moved and renamed", "Weekly", "Weekly", "Weekly"}));
        // A new version of the series from the server replaces its occurrences here.
        Phone(srv, {Op({{"op", "edit"}, {"collection", s.calendar}, {"uid", "weekly"}, {"summary", "Renamed there"}})});
        const Summary back = Run(here, s);
        Clean(back);
        QCOMPARE(back.in, 1);
        // The phone's edit renames the exception as well, so all four rows read alike. The 18th
        // does not come back, because its exclusion is part of the series that the server sent.
        QCOMPARE(here.Texts("appointments"), QStringList(4, QStringLiteral("Renamed there")));
    }

    // A series without end is made a year ahead and rolls on as the days go by, from its text
    // kept here: what was deleted or edited here is not made again, nothing is doubled.
    void openEndedSeries_data() { EachServer(); }
    // Runs on a clock that the test moves by hand, with a weekly, a monthly and a yearly series.
    // Each sync with this clock may make occurrences up to a year after its date, so the expected
    // counts all follow from the date set last.
    void openEndedSeries() {
        QFETCH(QString, server);
        Server& srv = ServerOf(server);
        Settings s = Fresh(srv);
        Phone(srv, {Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "mondays"},
                        {"summary", "Mondays"},
                        {"start", "20270301T090000Z"},
                        {"rrule", "FREQ=WEEKLY"},
                        {"description", "Standup notes"}}),
                    Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "rent"},
                        {"summary", "Rent"},
                        {"start", "20270101"},
                        {"rrule", "FREQ=MONTHLY"}}),
                    // One day in a year: a series still, though a single entry.
                    Op({{"op", "event"},
                        {"collection", s.calendar},
                        {"uid", "review"},
                        {"summary", "Review"},
                        {"start", "20260401T100000Z"},
                        {"rrule", "FREQ=YEARLY"}})});
        FakeClock clock;
        clock.now = QDateTime(QDate(2027, 3, 10), QTime(9, 0));
        Local here;
        // Looks for the exact text, so an occurrence renamed here drops out of its series' list.
        // With ISO dates in ascending order, first() and last() are the earliest and the latest
        // day.
        const auto dates = [&](const char* table, const QString& text) {
            QStringList out;
            Recordset rs = here.db->OpenRecordset(
                QStringLiteral("select date from %1 where text = ? order by date").arg(QLatin1String(table)),
                RecordsetType::ForwardOnly, {text});
            for (; !rs.AtEOF(); rs.MoveNext()) out << rs.Date(u"date").toString(Qt::ISODate);
            return out;
        };
        Clean(Run(here, s, Password, &clock));
        // Mondays from the 15th of March 2027 up to the last before the 10th of March 2028.
        QStringList mondays = dates("appointments", QStringLiteral("Mondays"));
        // From 15 March 2027 to 6 March 2028 there are 51 weeks, hence 52 Mondays. The 1st and 8th
        // of March 2027 are already past and are not made; 13 March 2028 lies beyond the year.
        QCOMPARE(mondays.size(), 52);
        QCOMPARE(mondays.first(), QStringLiteral("2027-03-15"));
        QCOMPARE(mondays.last(), QStringLiteral("2028-03-06"));
        // Its start has no time of day, so Rent is found among the day-notes: the first of each
        // month from April 2027 to March 2028, 12 in all.
        QStringList rent = dates("day_notes", QStringLiteral("Rent"));
        QCOMPARE(rent.size(), 12);
        QCOMPARE(rent.last(), QStringLiteral("2028-03-01"));
        // The occurrence of 2026 is past and that of 2028 beyond the year, which leaves a single
        // one.
        QCOMPARE(dates("appointments", QStringLiteral("Review")), QStringList({"2027-04-01"}));

        // One deleted and one edited here: an EXDATE and an exception.
        here.Execute(QStringLiteral("DELETE FROM appointments WHERE date = '2027-03-22'"));
        here.Execute(QStringLiteral("UPDATE appointments SET text = 'Moved standup' WHERE date = '2027-03-29'"));
        // This is the series' only row at the moment. The next one, due in 2028, can therefore
        // come only from the rule kept here and not from a neighbouring row.
        here.Execute(QStringLiteral("UPDATE appointments SET text = 'Review moved' WHERE text = 'Review'"));
        // Sends all three changes up now, so that the next sync, with the clock moved on, has
        // nothing of its own to send.
        Clean(Run(here, s, Password, &clock));

        // Weeks later: the horizon moves on without a request of its own.
        clock.now = QDateTime(QDate(2027, 4, 5), QTime(9, 0));
        const Summary later = Run(here, s, Password, &clock);
        Clean(later);
        // The occurrences added by the later date are made from the kept series, so they do not
        // count as in, and though their rows are new they must not be sent as entries of their own
        // either.
        QCOMPARE(later.in, 0);
        QCOMPARE(later.out, 0);
        QVERIFY2(later.requests <= 4, qPrintable(QString::number(later.requests)));
        mondays = dates("appointments", QStringLiteral("Mondays"));
        // The deleted and the renamed Monday are gone from the 52, and a horizon of 5 April 2028
        // adds 13, 20 and 27 March and 3 April 2028: 54 in all.
        QCOMPARE(mondays.size(), 52 - 2 + 4);
        // The clock now stands at 5 April, yet 15 March is still there: rolling on adds days at
        // the end and does not clear away those gone by.
        QCOMPARE(mondays.first(), QStringLiteral("2027-03-15"));
        QVERIFY(!mondays.contains(QStringLiteral("2027-03-22")));
        QVERIFY(!mondays.contains(QStringLiteral("2027-03-29")));
        QCOMPARE(mondays.last(), QStringLiteral("2028-04-03"));
        // A set drops repeated dates, so equal sizes mean that no Monday was made twice.
        QCOMPARE(QSet<QString>(mondays.begin(), mondays.end()).size(), mondays.size());
        QCOMPARE(dates("appointments", QStringLiteral("Moved standup")), QStringList({"2027-03-29"}));
        rent = dates("day_notes", QStringLiteral("Rent"));
        // 1 April 2028 has come within the year, one more than the 12 before.
        QCOMPARE(rent.size(), 13);
        QCOMPARE(rent.last(), QStringLiteral("2028-04-01"));
        // The new occurrence has the text of the series, while the one edited here, a year
        // earlier, keeps its own. An edit of one day must not pass to the days made after it.
        QCOMPARE(dates("appointments", QStringLiteral("Review")), QStringList({"2028-04-01"}));
        QCOMPARE(dates("appointments", QStringLiteral("Review moved")), QStringList({"2027-04-01"}));
        // The new occurrences carry the note, and Find finds them.
        QCOMPARE(SearchIndex::Search(*here.db, QStringLiteral("standup notes")).size(), size_t(mondays.size() + 1));
        Settled(here, s);
        // Settled passes no clock, so two more runs at the test's own date show that the Mondays
        // are still the same ones.
        for (int i = 0; i < 2; ++i) Clean(Run(here, s, Password, &clock));
        QCOMPARE(dates("appointments", QStringLiteral("Mondays")), mondays);

        // The server's series still holds the rule, one EXDATE and one exception; a data set
        // that comes now has the coming year of it.
        const QJsonArray seen = Phone(srv, {Op({{"op", "list"}, {"collection", s.calendar}})})[0].toArray();
        // Mondays with its exception, Rent, and Review with its exception. Rent, at index 2, was
        // not changed and is not checked further.
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen[0].toObject().value(u"summary").toString(), QStringLiteral("Mondays"));
        QCOMPARE(seen[0].toObject().value(u"exdates").toInt(), 1);
        QCOMPARE(seen[1].toObject().value(u"recurrence").toString(), QStringLiteral("20270329T090000Z"));
        QCOMPARE(seen[3].toObject().value(u"summary").toString(), QStringLiteral("Review"));
        // The series on the server still begins in 2026. That past days are not made here must not
        // shorten what others see.
        QCOMPARE(seen[3].toObject().value(u"start").toString(), QStringLiteral("20260401T100000Z"));
        QCOMPARE(seen[4].toObject().value(u"recurrence").toString(), QStringLiteral("20270401T100000Z"));
        Local there;
        Clean(Run(there, s, Password, &clock));
        // The 53 Mondays from 5 April 2027 to 3 April 2028, the renamed one of 29 March, and two
        // Reviews, the edited one of 2027 and the coming one of 2028. The two edited days are
        // taken in although they are already past.
        QCOMPARE(Entries::Count(*there.db, QStringLiteral("appointments")), 53 + 1 + 2);

        // A series changed there replaces its occurrences, and rolls on from its new text.
        Phone(srv, {Op({{"op", "edit"}, {"collection", s.calendar}, {"uid", "mondays"}, {"summary", "Standup"}})});
        Clean(Run(here, s, Password, &clock));
        // Not even the past Monday of 15 March keeps the old name: the new version replaces all
        // the rows of the series, and those made anew begin at the clock's date.
        QCOMPARE(dates("appointments", QStringLiteral("Mondays")), QStringList());
        // Renamed there with its exception.
        QCOMPARE(dates("appointments", QStringLiteral("Standup")).size(), 53 + 1);
        // A week on, the year reaches to 12 April 2028, and the last Monday in it is the 10th. It
        // carries the new name, so the text kept here for rolling on was replaced together with
        // the rows.
        clock.now = clock.now.addDays(7);
        Clean(Run(here, s, Password, &clock));
        QCOMPARE(dates("appointments", QStringLiteral("Standup")).last(), QStringLiteral("2028-04-10"));
    }

    // An entry whose server version is left out and that is then changed here goes up as an
    // entry of its own, said in the summary; the server's version is kept and taken in later.
    void changedHereWhileRefused() {
        // Goes through four states of one entry: in step on both sides, too large on the server,
        // edited here meanwhile, and readable again on the server. At no point may either side's
        // text be lost.
        Settings s = Fresh(radicale_);
        Local here;
        const int lunch = Entries::Appointment(*here.db, QDate(2027, 5, 4), QTime(12, 0), QStringLiteral("Lunch"));
        Clean(Run(here, s));
        const QJsonArray listed = Phone(radicale_, {Op({{"op", "list"}, {"collection", s.calendar}})})[0].toArray();
        const QString href = listed[0].toObject().value(u"href").toString();
        // The last part of the address is the name under which the first sync stored the entry.
        // The phone has to put to the same name and uid, so that the server gets a new version of
        // this entry and not a second one.
        const QString name = href.section(u'/', -1);
        const QString uid = listed[0].toObject().value(u"uid").toString();
        // Only the length of the description depends on bytes: 2 MiB of it goes over the limit of
        // 1048576, while 10 characters stay far below.
        const auto version = [&](const QString& summary, int bytes) {
            return QStringLiteral(
                       "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:%1\r\n"
                       "DTSTART:20270504T120000Z\r\nSUMMARY:%2\r\nDESCRIPTION:%3\r\nEND:VEVENT\r\n"
                       "END:VCALENDAR\r\n")
                .arg(uid, summary, QString(bytes, u'x'));
        };
        Phone(radicale_, {Op({{"op", "put"},
                              {"collection", s.calendar},
                              {"name", name},
                              {"text", version(QStringLiteral("Lunch with slides"), 2 * 1024 * 1024)}})});
        const Summary refused = Run(here, s);
        // Clean cannot be used here or after the next sync, since both are meant to report
        // something as left out.
        QCOMPARE(refused.refused, QStringList({name + QStringLiteral(" is larger than 1048576 bytes")}));
        here.Execute(QStringLiteral("UPDATE appointments SET text = 'Lunch at one' WHERE code = ?"), {lunch});
        const Summary sent = Run(here, s);
        QVERIFY2(sent.error.isEmpty(), qPrintable(sent.error));
        // The edit goes up beside the server's version and not over it, because that version was
        // never read here and would be wiped out unseen.
        QCOMPARE(sent.out, 1);
        QCOMPARE(sent.refused, QStringList({QStringLiteral("Lunch at one: changed here while the server's version is "
                                                           "left out, so sent as an entry of its own")}));
        QCOMPARE(Summaries(Phone(radicale_, {Op({{"op", "list"}, {"collection", s.calendar}})})[0].toArray()),
                 QStringList({"Lunch at one", "Lunch with slides"}));
        Settled(here, s);
        // Once the server's version can be read, it comes in beside the edit.
        Phone(radicale_, {Op({{"op", "put"},
                              {"collection", s.calendar},
                              {"name", name},
                              {"text", version(QStringLiteral("Lunch without slides"), 10)}})});
        Clean(Run(here, s));
        // The local edit belongs to the entry sent on its own by now, so the server's text comes
        // in as a second appointment and overwrites nothing.
        QCOMPARE(here.Texts("appointments"), QStringList({"Lunch at one", "Lunch without slides"}));
        Settled(here, s);
    }

    void collectionNamedWithAtAndSpace() {
        // One path can be written in several ways, for instance with @ or %40, and the server's
        // spelling need not be that of the settings. A sync that compared addresses as plain text
        // could take its own entries for strangers, which the counts below and Settled would show.
        Settings s = Fresh(radicale_, QStringLiteral("my cal@home"));
        QVERIFY(s.calendar.contains(u"%20"));
        Local here;
        Entries::Appointment(*here.db, QDate(2027, 4, 1), QTime(8, 0), QStringLiteral("At home"));
        Clean(Run(here, s));
        Phone(radicale_, {Op({{"op", "event"},
                              {"collection", s.calendar},
                              {"uid", "at1"},
                              {"summary", "From the phone"},
                              {"start", "20270402T090000Z"}})});
        const Summary sync = Run(here, s);
        Clean(sync);
        // Only the phone's event: the appointment sent before must be recognised under its address
        // and not read in again.
        QCOMPARE(sync.in, 1);
        QCOMPARE(here.Texts("appointments"), QStringList({"At home", "From the phone"}));
        Settled(here, s);
    }

    // Begins at each server's root address, with no collection given: Radicale with a login,
    // Xandikos without one, where the collections looked for are those it makes itself when
    // started with --defaults.
    void discovery() {
        Settings s = Fresh(radicale_);
        Sync::DavClient client(User, Password, QString(), Sync::Limits{});
        const Sync::Collections found = Sync::Discover(client, QUrl(radicale_.Base()));
        QStringList calendars;
        for (const Sync::Found& f : found.calendars) calendars << f.url;
        // Looks for this one address and not for an exact list, as the collections of other tests
        // are on the same server.
        QVERIFY2(calendars.contains(s.calendar), qPrintable(calendars.join(u' ')));
        // Fresh gives each address book the name People, so several may match; the check asks only
        // that the choice by name finds one.
        QVERIFY(!Sync::Choose(found.addressBooks, QStringLiteral("People")).isEmpty());
        Sync::DavClient open(QString(), QString(), QString(), Sync::Limits{});
        const Sync::Collections defaults = Sync::Discover(open, QUrl(xandikos_.Base()));
        QVERIFY(!defaults.calendars.isEmpty());
        QVERIFY(!defaults.addressBooks.isEmpty());
    }

    // A refused login comes out in two ways: a sync catches it and reports it in its Summary,
    // while Discover, called directly, throws an Error. Callers of Discover have to be ready for
    // that.
    void wrongPassword() {
        Settings s = Fresh(radicale_);
        Local here;
        Entries::Task(*here.db, QStringLiteral("Stays unsent"));
        const Summary sync = Run(here, s, QStringLiteral("wrong"));
        QCOMPARE(sync.error, QStringLiteral("Wrong user name or password."));
        QCOMPARE(sync.failure, Sync::Failure::WrongLogin);  // what the window acts on, in any language
        // The time is handed over as for a successful sync, but the line for a failure does not
        // show it.
        QCOMPARE(sync.Text(QTime(12, 4)), QStringLiteral("Sync failed: Wrong user name or password."));
        QCOMPARE(Entries::Count(*here.db, QStringLiteral("tasks")), 1);
        Sync::DavClient client(User, QStringLiteral("wrong"), QString(), Sync::Limits{});
        QVERIFY_THROWS_EXCEPTION(Error, Sync::Discover(client, QUrl(radicale_.Base())));
    }

    // A resource too large or not in UTF-8 is left out with a message; the rest is synced.
    void badResourcesRefusedAlone_data() { EachServer(); }
    // Puts good and bad entries side by side and expects the good ones to arrive. The two servers
    // differ in what they do with Latin-1, so the uploads and the expected results branch on the
    // kind of server.
    void badResourcesRefusedAlone() {
        QFETCH(QString, server);
        Server& srv = ServerOf(server);
        Settings s = Fresh(srv);
        // Five times the limit of 1048576 bytes that the message names, by the description alone.
        const QString big = QStringLiteral(
                                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:big\r\n"
                                "DTSTART:20270501T090000Z\r\nSUMMARY:Big\r\nDESCRIPTION:%1\r\nEND:VEVENT\r\n"
                                "END:VCALENDAR\r\n")
                                .arg(QString(5 * 1024 * 1024, u'x'));
        const QString latin = QStringLiteral(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:latin\r\n"
            "DTSTART:20270502T090000Z\r\nSUMMARY:Caf\u00e9\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        const QString latinCard =
            QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:lc\r\nN:Mu\u00f1oz;Ana;;;\r\nFN:Ana\r\nEND:VCARD\r\n");
        QJsonArray ops{
            Op({{"op", "put"}, {"collection", s.calendar}, {"name", "big.ics"}, {"text", big}}),
            Op({{"op", "event"},
                {"collection", s.calendar},
                {"uid", "fine"},
                {"summary", "Fine"},
                {"start", "20270503T090000Z"}}),
            Op({{"op", "put"},
                {"collection", s.addressBook},
                {"name", "fine.vcf"},
                {"type", "text/vcard"},
                {"text", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:fc\r\nN:Fine;;;;\r\nFN:Fine\r\nEND:VCARD\r\n"}})};
        if (srv.kind == Server::Radicale) {
            // Radicale mends a text in Latin-1 into UTF-8 as it takes it.
            ops.append(Op({{"op", "putbytes"}, {"collection", s.calendar}, {"name", "latin.ics"}, {"text", latin}}));
        } else {
            // Xandikos serves what its store holds: the bytes go straight into it.
            const auto folder = [&](const QString& url) {
                // Turns a collection's address into the folder that holds it: the decoded path
                // without its last slash is put after the server's own folder, so /user/cal7/ ends
                // in /user/cal7.
                return srv.dir.path() + QUrl(url).path(QUrl::FullyDecoded).chopped(1);
            };
            ops.append(Op({{"op", "commit"}, {"folder", folder(s.calendar)}, {"name", "latin.ics"}, {"text", latin}}));
            ops.append(
                Op({{"op", "commit"}, {"folder", folder(s.addressBook)}, {"name", "latin.vcf"}, {"text", latinCard}}));
        }
        Phone(srv, ops);
        Local here;
        const Summary sync = Run(here, s);
        // Something left out does not make the sync a failure: error stays empty and failure None,
        // and only refused names the entries. Clean wants that list empty, so the checks are
        // written out here.
        QVERIFY2(sync.error.isEmpty(), qPrintable(sync.error));
        QCOMPARE(sync.failure, Sync::Failure::None);
        QCOMPARE(here.Texts("contacts", "surname"), QStringList({"Fine"}));
        if (srv.kind == Server::Radicale) {
            // The name arrives with its accent, so only the large entry is left out.
            QCOMPARE(here.Texts("appointments"), QStringList({"Caf\u00e9", "Fine"}));
            QCOMPARE(sync.refused, QStringList({"big.ics is larger than 1048576 bytes"}));
            QVERIFY(
                sync.Text(QTime(12, 4)).endsWith(QStringLiteral("; left out: big.ics is larger than 1048576 bytes")));
        } else {
            QCOMPARE(here.Texts("appointments"), QStringList({"Fine"}));
            // The calendar's messages come before the address book's. Each bad entry has a line of
            // its own, and the good event and contact next to them still came in.
            QCOMPARE(sync.refused, QStringList({"big.ics is larger than 1048576 bytes", "latin.ics is not valid UTF-8",
                                                "latin.vcf is not valid UTF-8"}));
        }
        // Not fetched again while unchanged.
        const Summary again = Run(here, s);
        // A refusal is told once. The bad entries are still on the server, but while they stay the
        // same they are neither counted nor named again.
        QVERIFY(again.error.isEmpty());
        QCOMPARE(again.in, 0);
        QVERIFY(again.refused.isEmpty());
    }

    // The server killed half-way, then the program killed half-way: each time the next sync
    // finishes the work with nothing lost or doubled.
    void interruptedSyncs() {
        // A server of the test's own, because killing a shared one would take it away from the
        // other tests.
        Server own;
        own.Start();
        Settings s = Fresh(own);
        Local here;
        constexpr int Count = 400;
        // The dates repeat after 300 days, so Entry 0 and Entry 300 share day and time and differ
        // only in text. Repairing an interrupted sync by date alone would merge such pairs.
        for (int i = 0; i < Count; ++i)
            Entries::Appointment(*here.db, QDate(2027, 6, 1).addDays(i % 300), QTime(9, 0),
                                 QStringLiteral("Entry %1").arg(i));
        {
            Sync::Runner runner(here.Set());
            // Start returns while the sync is still at work, and the wait below keeps the event
            // loop going, so the server dies with part of the 400 entries sent.
            QVERIFY(runner.Start(s, Password));
            QTest::qWait(300);
            own.Kill();
            Summary result;
            QEventLoop loop;
            connect(&runner, &Sync::Runner::Finished, &loop, [&](const Summary& r) {
                result = r;
                loop.quit();
            });
            // The loop is entered only while the runner is still working; otherwise it would wait
            // for a signal that has already gone by.
            if (runner.Running()) loop.exec();
            QVERIFY(!result.error.isEmpty());
        }
        // Start keeps a port that is already set, and the folder is still there, so the addresses
        // in s stay good and the server comes back with what it had stored.
        own.Start();
        // The program itself, killed while it sends.
        Sync::State::WriteSettings(*here.db, s);
        // The program needs the data set to itself; commandLine shows that it refuses one that is
        // held open.
        here.Close();
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(QUORVIN_PROGRAM),
                      {QStringLiteral("--sync"), here.folder, QStringLiteral("--password-stdin")});
        program.write((Password + u'\n').toUtf8());
        program.closeWriteChannel();
        QVERIFY(program.waitForStarted());
        QTest::qWait(400);
        // Killing a program that has already ended would test nothing, so it must still be at work
        // after 400 ms. If it is not, its output becomes the failure message.
        QVERIFY2(program.state() == QProcess::Running, program.readAll().constData());
        const qint64 pid = program.processId();
        // QProcess gives 0 for a process that is not running, and kill with 0 would signal the
        // test's own process group.
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
        // Waits until the process is really gone, so that it no longer holds the database when it
        // is opened below.
        program.waitForFinished();
        here.Open();
        const Summary clean = Run(here, s);
        Clean(clean);
        // Entries may have reached the server without being noted here as sent. Too many rows here
        // would mean that they were read in as new, and too many on the server, checked next, that
        // they were sent twice.
        QCOMPARE(Entries::Count(*here.db, QStringLiteral("appointments")), Count);
        QCOMPARE(Phone(own, {Op({{"op", "list"}, {"collection", s.calendar}})})[0].toArray().size(), Count);
        Settled(here, s);
    }

    // Runs the real program as a user would from a shell: a setup that fails, one that works, a
    // sync, a sync with a wrong password, and one on a data set in use. Exit codes are checked
    // together with a piece of the output.
    void commandLine() {
        Settings s = Fresh(radicale_);
        Local here;
        Entries::Contact(*here.db, QStringLiteral("Grey"));
        here.Close();
        // Writes the input, closes the channel so that the program sees its end, and returns the
        // exit code. The output is put together as all of standard output followed by all of
        // standard error, not in the order it was written.
        const auto run = [&](const QStringList& args, const QByteArray& input, QByteArray* out = nullptr) {
            QProcess p;
            p.start(QStringLiteral(QUORVIN_PROGRAM), args);
            p.write(input);
            p.closeWriteChannel();
            p.waitForFinished(60000);
            if (out) *out = p.readAllStandardOutput() + p.readAllStandardError();
            return p.exitCode();
        };
        QByteArray said;
        // Takes the part before the last slash: /alice/book7/ gives book7.
        const QString book = QUrl(s.addressBook).path().section(u'/', -2, -2);
        QCOMPARE(run({QStringLiteral("--sync-setup"), here.folder, radicale_.Base(), User, QStringLiteral("--calendar"),
                      QStringLiteral("nothing such")},
                     (Password + u'\n').toUtf8(), &said),
                 1);
        QVERIFY2(said.contains("no calendar named 'nothing such'"), said.constData());
        // Each calendar from Fresh is shown as Diary, so the name in the address is what tells
        // this one from the others.
        const QString calendar = QUrl(s.calendar).path().section(u'/', -2, -2);
        QCOMPARE(run({QStringLiteral("--sync-setup"), here.folder, radicale_.Base(), User, QStringLiteral("--calendar"),
                      calendar, QStringLiteral("--addressbook"), book},
                     (Password + u'\n').toUtf8(), &said),
                 0);
        QVERIFY2(said.contains(s.addressBook.toUtf8()), said.constData());
        QCOMPARE(run({QStringLiteral("--sync"), here.folder, QStringLiteral("--password-stdin")},
                     (Password + u'\n').toUtf8(), &said),
                 0);
        // The contact Grey is the only row and the collections are new, hence nothing in and one
        // out.
        QVERIFY2(said.contains(": 0 in, 1 out"), said.constData());
        QCOMPARE(run({QStringLiteral("--sync"), here.folder, QStringLiteral("--password-stdin")}, "wrong\n", &said), 1);
        QVERIFY2(said.contains("Wrong user name or password."), said.constData());
        // A data set a running program holds is refused.
        here.Open();
        QCOMPARE(run({QStringLiteral("--sync"), here.folder, QStringLiteral("--password-stdin")},
                     (Password + u'\n').toUtf8(), &said),
                 1);
        QVERIFY2(!said.contains("Synced"), said.constData());
        // The syncs that were refused left the server alone: the one card from the successful run
        // is still all there is.
        QCOMPARE(Names(Phone(radicale_, {Op({{"op", "vcards"}, {"collection", s.addressBook}})})[0].toArray()),
                 QStringList({"Grey"}));
    }
};

// The tests need an event loop but no windows, so this main makes a QCoreApplication and no
// platform plugin is loaded. That is why pinning the environment as late as initTestCase is early
// enough here.
QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"
