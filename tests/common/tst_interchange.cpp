/*
 * Fills small data sets, passes them through Interchange::Export and Interchange::Import, and
 * compares what arrives; it also imports hand-written, broken and oversized calendar and vCard
 * texts. Rows turns a data set into sorted text lines, so that content can be compared without
 * codes. init makes a new environment for a test, MakeSet and Open put databases in it, cleanup
 * closes them, and Import fixes the current day. The time zone is process-wide state: ZoneFor
 * changes it for a scope, and StartZone picks the expected values of zone-dependent tests. Work
 * that might hang runs through RunBounded, in a child process with its own database.
 */
#include <sys/resource.h>

#include "base/Error.h"
#include "common/interchange/Calendar.h"
#include "common/interchange/Interchange.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/SearchIndex.h"
#include "support/TestEnv.h"
#include <csignal>
#include <cstring>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <ctime>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Interchange::Counts;
using Interchange::DataSet;

namespace {

// Every row of the five entry tables as text, codes left out and categories named, in a
// fixed order, so two data sets compare by content.
QStringList Rows(Database& db, const QString& folder) {
    QStringList rows;
    // Gives the note text of one row with its own leading blank, which is why the patterns below
    // have no blank before their last place marker. A row whose info_plus is empty adds nothing,
    // even if a note file exists. A row that claims a note without a readable file shows " note
    // missing", so a lost file makes the comparison fail instead of passing unnoticed.
    const auto note = [&](const char* prefix, int code, const QString& infoPlus) {
        if (infoPlus.isEmpty()) return QString();
        QFile file(folder + QLatin1String(prefix) + QString::number(code) + QStringLiteral(".ip"));
        if (!file.open(QIODevice::ReadOnly)) return QStringLiteral(" note missing");
        return QStringLiteral(" note=") + QString::fromUtf8(file.readAll());
    };
    // The queries ask for no order, because the sort at the end decides it. Texts are filled in by
    // one arg call with several strings, which replaces its markers in a single pass, so a "%1"
    // inside an entry's own text is not taken for a marker.
    Recordset rs = db.OpenRecordset(QStringLiteral("select * from appointments"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("ap %1 %2 %3 %4 %5%6")
                    .arg(rs.Date(u"date").toString(Qt::ISODate), rs.Time(u"time").toString(u"HH:mm"),
                         rs.Bool(u"alarmed") ? QStringLiteral("on") : QStringLiteral("off"), rs.Text(u"alarm"),
                         rs.Text(u"text"), note("ap", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs = db.OpenRecordset(QStringLiteral("select * from day_notes"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("da %1 %2%3")
                    .arg(rs.Date(u"date").toString(Qt::ISODate), rs.Text(u"text"),
                         note("da", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs = db.OpenRecordset(QStringLiteral("select * from anniversaries"), RecordsetType::ForwardOnly);
    // The year is a number and needs an arg call of its own, which breaks the single pass. Date
    // and year therefore go in first, as they can't contain a percent sign, and the free text and
    // note go in last, together.
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("an %1 %2 %3%4")
                    .arg(rs.Date(u"date").toString(Qt::ISODate))
                    .arg(rs.Int(u"first_year"))
                    .arg(rs.Text(u"text"), note("an", rs.Int(u"code"), rs.Text(u"info_plus")));
    // Codes of categories may differ between two data sets, so the name is joined in and compared
    // instead. The join is an inner one: a task whose cat_code matches no category drops out of
    // the list and shows up as a missing line. The contacts below work the same way.
    rs = db.OpenRecordset(QStringLiteral("select t.*, k.name from tasks t join task_cat k on k.code = t.cat_code"),
                          RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("ta %1 %2 %3 [%4] %5%6")
                    .arg(rs.Int(u"priority"))
                    .arg(rs.Date(u"date").toString(Qt::ISODate),
                         rs.Bool(u"completed") ? QStringLiteral("done") : QStringLiteral("open"), rs.Text(u"name"),
                         rs.Text(u"text"), note("ta", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs =
        db.OpenRecordset(QStringLiteral("select c.*, k.name from contacts c join contact_cat k on k.code = c.cat_code"),
                         RecordsetType::ForwardOnly);
    // The note is glued to the e-mail address to share the ninth marker. A contact with neither
    // ends in "| ", and that trailing blank belongs to the expected text.
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("co [%1] %2 %3 %4 | %5 | %6 | %7 | %8 | %9")
                    .arg(rs.Text(u"name"), rs.Text(u"surname"), rs.Text(u"file_under"), rs.Text(u"names"),
                         rs.Text(u"address"), rs.Text(u"work_tel"), rs.Text(u"home_tel"), rs.Text(u"mobile_tel"),
                         rs.Text(u"email") + note("co", rs.Int(u"code"), rs.Text(u"info_plus")));
    // Sorting by text groups the lines by prefix: an, ap, co, da, ta. Within a, p, d and similar
    // prefixes that are followed by an ISO date, text order is also date order. Expected lists
    // written out in the tests have to be in this order, and letters beyond ASCII come after the
    // ASCII ones, as "Ä" after "Only" among the contacts.
    rows.sort();
    return rows;
}

// A failed check in here is recorded and leaves just this helper, not the test that called it. The
// caller goes on, and the test still counts as failed. An existing file is replaced.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that is missing or can't be opened gives the same empty array as an empty file. Callers
// look for certain text in the result, so either case fails their check.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The system's time zone for one test, restored after it.
class ZoneFor {
public:
    explicit ZoneFor(const char* zone) : before_(qgetenv("TZ")) { Set(zone); }
    ~ZoneFor() { Set(before_.constData()); }
    static void Set(const char* zone) {
        // Changing the variable is not enough by itself: tzset makes the C library take over the
        // new zone. Both are process-wide, so nested ZoneFor objects have to end in the reverse
        // order of their making, as scopes do, or the wrong zone would be restored.
        qputenv("TZ", zone);
        tzset();
    }

private:
    QByteArray before_;
};

// The files of other programs in tests/data/interchange.
QString DataFile(const QString& name) { return QStringLiteral(QUORVIN_TEST_DATA "/interchange/") + name; }

// The system zone's name, as the test was started: its time rows differ by zone.
QByteArray StartZone() {
    // The value is read at the first call and kept for the rest of the process. That first call
    // must not happen while a ZoneFor is alive, or the pinned zone would be kept as the starting
    // one. An empty or unset TZ counts as UTC.
    static const QByteArray zone = qgetenv("TZ").isEmpty() ? QByteArray("UTC") : qgetenv("TZ");
    return zone;
}

// The sanitizers make the work slower and bigger; the bounds are the plain build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SanitizerFactor = 4;
#else
constexpr int SanitizerFactor = 1;
#endif

// work run in a child process, killed when it takes longer than seconds: a hang fails the
// test instead of holding it. What work returns comes back through a file.
// The bound is for a hang, not a timing: the busiest of these files takes 2 s on a quiet
// machine, and a loaded one with two cores may take several times that.
constexpr int HangSeconds = 30;
// What the parent learns about the child. finished is true just for a child that ended by itself
// with status 0, so a crash and a kill both leave it false. peakKb is the child's largest resident
// size, which Linux reports in kilobytes. said stays empty if the child never got as far as
// writing its file.
struct ChildRun {
    bool finished = false;
    qint64 milliseconds = 0;
    long peakKb = 0;
    QString said;
};

// The child runs work and writes its text to outFile, while the parent polls until the child ends
// or the time is up, then reads the file back. outFile should be a new path: text left there by an
// earlier run would be read as this child's answer if the child died before writing.
ChildRun RunBounded(const QString& outFile, int seconds, const std::function<QString()>& work) {
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        QString said;
        try {
            // After the fork the child has its own copy of memory, so nothing that work changes in
            // variables reaches the parent. Callers open their database inside work, and the
            // parent opens the same data set only after the child has ended, so no open database
            // is used by both processes.
            said = work();
        } catch (const Error& e) {
            // The prefix tells a refusal apart from a summary returned by work, as both come back
            // through the same file.
            said = QStringLiteral("refused: ") + e.description();
        }
        QFile out(outFile);
        if (out.open(QIODevice::WriteOnly)) out.write(said.toUtf8());
        // The close has to be explicit: _exit runs no destructors, so text still in the file
        // object's buffer would be lost.
        out.close();
        // Leaves without returning into the test runner, which would otherwise carry on with the
        // remaining tests a second time in the child. Unlike exit, it also skips exit handlers and
        // the flushing of output buffers copied from the parent, which could print lines twice.
        _exit(0);
    }
    rusage usage{};
    int status = 0;
    for (;;) {
        // With WNOHANG the call returns 0 while the child is still running, so the loop can watch
        // the clock. wait4 is used because it hands over the resource usage of this one child;
        // getrusage for children would give the largest peak of all children waited for so far.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        if (clock.elapsed() > seconds * 1000) {
            kill(pid, SIGKILL);
            // This wait blocks, which is fine as SIGKILL can't be caught or ignored. It collects
            // the dead child, so that no zombie is left, and fills in usage, so the peak is known
            // for a killed run too. finished stays false.
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    run.milliseconds = clock.elapsed();
    run.peakKb = usage.ru_maxrss;
    QFile in(outFile);
    if (in.open(QIODevice::ReadOnly)) run.said = QString::fromUtf8(in.readAll());
    return run;
}

QByteArray Calendar(const QByteArray& body) {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
    return text.replace("\n", "\r\n").replace("\r\r\n", "\r\n");
}

}  // namespace

// Export and import of iCalendar and vCard files.
class TestInterchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function, and for a function with a
    // _data table once for each of its rows. Rows of a table therefore never see each other's data
    // sets or files.
    void init();
    void cleanup();

    void roundTripOfEveryKind();
    void reimportAddsNothing();
    void manyEntriesKeepTheirNotes();
    void appointmentJustAfterMidnight();
    void exportedInOneZoneImportedInAnother();
    void anotherProgramsCalendar();
    void openEndedRepeatFromToday();
    void seriesWindow_data();
    void seriesWindow();
    void malformedCalendarRefused_data();
    void malformedCalendarRefused();
    void vcardsOfEveryVersion();
    void malformedVCardRefused_data();
    void malformedVCardRefused();
    void formatByExtension();
    void fullDiskNamesTheFileAndReason_data();
    void fullDiskNamesTheFileAndReason();
    void realWorldFiles_data();
    void realWorldFiles();
    void timesInTheSystemZone_data();
    void timesInTheSystemZone();
    void skippedHourExported();
    void categoryWithCommas();
    void hostileFilesBounded_data();
    void hostileFilesBounded();
    void largeFileRefusedUnread();
    void stoppedImportStoresNothing();

private:
    QString MakeSet(const QString& name);
    Database& Open(const QString& folder);
    void Fill(Database& db, const QString& folder);
    Counts Import(const QString& folder, const QString& file);

    std::unique_ptr<TestEnv> env;
    // Open databases by folder. Keeping them behind pointers in a map means that a reference
    // returned by Open stays valid while further data sets are opened, until cleanup clears the
    // map.
    std::map<QString, std::unique_ptr<Database>> open;
};

void TestInterchange::init() { env = std::make_unique<TestEnv>(); }

// The databases lie in folders made by the environment, so they are closed before it is checked
// and destroyed.
void TestInterchange::cleanup() {
    open.clear();
    env->Check();
    env.reset();
}

QString TestInterchange::MakeSet(const QString& name) { return env->MakeDataSet(name); }

Database& TestInterchange::Open(const QString& folder) {
    // Asking the map for a new folder inserts an empty pointer, which the next line fills; later
    // calls for that folder get the same open database. If opening throws, the pointer stays empty
    // and the next call tries again. The folder is joined directly to the file name, so it has to
    // end with a separator.
    auto& db = open[folder];
    if (!db) db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    return *db;
}

Counts TestInterchange::Import(const QString& folder, const QString& file) {
    // 22 December 2026 is passed as the current day. Repeats without an end are made from that day
    // on, so a real clock here would change the expected entries from one day to the next.
    return Interchange::Import(DataSet{Open(folder), folder}, file, QDate(2026, 12, 22));
}

// Entries of every kind, with notes, several lines and letters beyond ASCII.
void TestInterchange::Fill(Database& db, const QString& folder) {
    // Expects a new data set: the notes are named by code, and codes count up from 1 in the order
    // of the inserts below. "an2.ip" thus belongs to the second anniversary. The file alone is not
    // enough, as the row's info_plus must be filled as well for Rows to look for the note.
    const auto note = [&](const char* name, const QByteArray& text) { WriteFile(folder + QLatin1String(name), text); };
    // The alarm is kept as text with a 12-hour clock and has its own date, since it may ring on
    // the day before, as the one for 00:05 on New Year's Day does. The second appointment has its
    // alarm off but still has an alarm time. Rows lists that time too, so a round trip has to
    // bring it back.
    db.Execute(
        QStringLiteral("insert into appointments (date, time, alarmed, alarm, text, info_plus) values "
                       "('2026-12-24', '14:30:00', -1, '24/Dec/2026 02:20 pm', 'Bescherung für Jürgen', 'Not empty'), "
                       "('2026-03-29', '08:00:00', 0, '29/Mar/2026 07:35 am', 'Zug nach Köln\nGleis 5', ''), "
                       "('2027-01-01', '00:05:00', -1, '31/Dec/2026 11:55 pm', 'Новый год', '')"));
    note("ap1.ip", "Geschenke: Buch, Schal\r\n«Zeile zwei»");
    db.Execute(QStringLiteral(
        "insert into day_notes (date, text, info_plus) values ('2026-12-25', 'Weihnachten ☃', 'Not empty'), "
        "('2026-02-28', 'Quote \"a; b, c\\d\"', '')"));
    note("da1.ip", "Familie");
    // The date always holds the year 1996 here, while the year of the event stands in first_year,
    // with 0 where none is given. 1996 is a leap year, so 29 February is a valid date in it. Two
    // entries share that day and must come back as two.
    db.Execute(
        QStringLiteral("insert into anniversaries (date, first_year, text, info_plus) values "
                       "('1996-02-29', 0, 'Leap day', ''), ('1996-02-29', 1981, 'Born on the 29th', 'Not empty'), "
                       "('1996-07-14', 1789, 'Fête nationale', '')"));
    note("an2.ip", "née 1981");
    // A new data set already has a category with code 1, so the one added here gets code 2, which
    // the second task refers to. The contact categories below follow the same pattern.
    db.Execute(QStringLiteral("insert into task_cat (name) values ('Garten')"));
    // 9999-01-01 is the date of a task without a due date; a to-do imported without one gets the
    // same value.
    db.Execute(QStringLiteral(
        "insert into tasks (cat_code, priority, date, completed, text, info_plus) values "
        "(1, 1, '9999-01-01', 0, 'Steuer', ''), (2, 9, '2026-05-01', -1, 'Rosen schneiden', 'Not empty')"));
    note("ta2.ip", "mit Handschuhen");
    db.Execute(QStringLiteral("insert into contact_cat (name) values ('Familie')"));
    // The first contact fills every field, and its address holds a line break and a semicolon,
    // which both have a meaning of their own in a vCard. The second has little more than a
    // surname, so that empty fields are tested as well.
    db.Execute(
        QStringLiteral("insert into contacts (cat_code, surname, file_under, names, address, work_tel, home_tel, "
                       "mobile_tel, email, info_plus) values "
                       "(2, 'Øster', 'O', 'Åse Marie', 'Storgata 1\r\n0155 Oslo; Norge', '+47 1', '+47 2', '+47 3', "
                       "'ase@example.no', 'Not empty'), (1, 'Smith', 'S', '', '', '', '', '', '', '')"));
    note("co1.ip", "Cousin\r\nrings on Sundays");
}

void TestInterchange::roundTripOfEveryKind() {
    const QString from = MakeSet(QStringLiteral("from"));
    Fill(Open(from), from);
    const QString ics = env->PathOf(QStringLiteral("all.ics"));
    const QString vcf = env->PathOf(QStringLiteral("all.vcf"));
    // One data set makes two files: contacts go to the .vcf alone, and the calendar's summary
    // doesn't count them. The flag given to Summary picks the closing word, "exported" for false
    // and "added" for true.
    const Counts exported = Interchange::Export({Open(from), from}, ics);
    QCOMPARE(exported.Summary(false),
             QStringLiteral("3 appointments, 2 day-notes, 3 anniversaries, 2 tasks exported."));
    QCOMPARE(Interchange::Export({Open(from), from}, vcf).added[Interchange::Contacts], 2);

    const QString to = MakeSet(QStringLiteral("to"));
    QCOMPARE(Import(to, ics).Summary(true),
             QStringLiteral("3 appointments, 2 day-notes, 3 anniversaries, 2 tasks added."));
    QCOMPARE(Import(to, vcf).Summary(true), QStringLiteral("2 contacts added."));
    QCOMPARE(Rows(Open(to), to), Rows(Open(from), from));
    // 3 appointments, 2 day-notes, 3 anniversaries, 2 tasks and 2 contacts make 12. Without this
    // count, two lists that were both empty would pass the comparison above.
    QCOMPARE(Rows(Open(from), from).size(), 12);

    // The UIDs stay the same from one export to the next.
    const QByteArray first = ReadFile(ics);
    // Overwrites the same file, which is why its first content was read before. The UIDs are
    // compared as lists, so the entries must also come out in the same order. The pattern stops at
    // the carriage return that ends a line.
    Interchange::Export({Open(from), from}, ics);
    static const QRegularExpression uid(QStringLiteral("UID:[^\r]*"));
    QStringList before, after;
    for (const auto& m : uid.globalMatch(QString::fromUtf8(first))) before << m.captured();
    for (const auto& m : uid.globalMatch(QString::fromUtf8(ReadFile(ics)))) after << m.captured();
    QCOMPARE(after, before);
    // The set drops duplicates, so a size of 10 shows that the 3 + 2 + 3 + 2 calendar entries have
    // ten different UIDs.
    QCOMPARE(QSet<QString>(before.begin(), before.end()).size(), 10);
}

void TestInterchange::reimportAddsNothing() {
    const QString from = MakeSet(QStringLiteral("from"));
    Fill(Open(from), from);
    const QString ics = env->PathOf(QStringLiteral("all.ics"));
    const QString vcf = env->PathOf(QStringLiteral("all.vcf"));
    Interchange::Export({Open(from), from}, ics);
    Interchange::Export({Open(from), from}, vcf);
    // Taken before the imports, as the state to which both data sets are compared. An import that
    // counted an entry as skipped but changed its text or note would still fail on these rows.
    const QStringList rows = Rows(Open(from), from);

    // Into the data set it came from: everything is there already.
    QCOMPARE(Import(from, ics).Summary(true),
             QStringLiteral("No entries added; 3 appointments, 2 day-notes, 3 anniversaries, 2 tasks skipped."));
    QCOMPARE(Import(from, vcf).Summary(true), QStringLiteral("No entries added; 2 contacts skipped."));
    QCOMPARE(Rows(Open(from), from), rows);

    // Into another one, twice.
    const QString to = MakeSet(QStringLiteral("to"));
    Import(to, ics);
    Import(to, vcf);
    QCOMPARE(Import(to, ics).Added(), 0);
    QCOMPARE(Import(to, vcf).Added(), 0);
    QCOMPARE(Rows(Open(to), to), rows);
}

// Rows go in by the hundred: each note must still find its own entry, past the first batch. The
// notes are private whatever the umask.
void TestInterchange::manyEntriesKeepTheirNotes() {
    const QString from = MakeSet(QStringLiteral("from"));
    Database& db = Open(from);
    for (int i = 1; i <= 250; ++i) {
        // Every third entry has a note, 83 of the 250, so entries with and without one are mixed
        // in any batch. A note that slipped to a neighbour would change the rows. The file can be
        // named by i because the table starts out empty and the codes follow the loop.
        const bool noted = i % 3 == 0;
        db.Execute(QStringLiteral("insert into day_notes (date, text, info_plus) values (?, ?, ?)"),
                   {QDate(2026, 1, 1).addDays(i), QStringLiteral("note %1").arg(i),
                    noted ? QStringLiteral("Not empty") : QString(QLatin1String(""))});
        if (noted) WriteFile(from + QStringLiteral("da%1.ip").arg(i), QStringLiteral("the note of %1").arg(i).toUtf8());
    }
    const QString ics = env->PathOf(QStringLiteral("many.ics"));
    Interchange::Export({db, from}, ics);
    const QString to = MakeSet(QStringLiteral("to"));
    // The row already there takes a code, so the imported entries get other codes than they had at
    // the source. A note stored under its old number would end up beside the wrong entry.
    Open(to).Execute(QStringLiteral("insert into day_notes (date, text) values ('2020-01-01', 'already there')"));
    // Under umask 022 a file created in the usual way is readable by group and others, so the
    // private permissions checked below have to come from the import itself. The variable hides
    // the function of the same name, hence the :: in both calls.
    const mode_t umask = ::umask(022);
    QCOMPARE(Import(to, ics).added[Interchange::DayNotes], 250);
    ::umask(umask);
    // The loop would also pass with no note files at all; the comparison of rows after it catches
    // that, since each missing note would show there.
    for (const QFileInfo& note : QDir(to).entryInfoList({QStringLiteral("*.ip")}, QDir::Files))
        QVERIFY2(!(note.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)),
                 qPrintable(note.fileName()));
    QStringList expected = Rows(db, from);
    expected << QStringLiteral("da 2020-01-01 already there");
    expected.sort();
    QCOMPARE(Rows(Open(to), to), expected);
}

void TestInterchange::appointmentJustAfterMidnight() {
    // With UTC pinned, the start is written as a plain UTC time ending in Z and can be searched
    // for literally. The trigger is the distance from the alarm to the start, 11:55 pm to 00:05,
    // which makes ten minutes across midnight and the turn of the year. The import has to count
    // back over the same border.
    ZoneFor utc("UTC");
    const QString from = MakeSet(QStringLiteral("from"));
    Open(from).Execute(
        QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values "
                       "('2027-01-01', '00:05:00', -1, '31/Dec/2026 11:55 pm', 'Sekt')"));
    const QString ics = env->PathOf(QStringLiteral("a.ics"));
    Interchange::Export({Open(from), from}, ics);
    const QString text = QString::fromUtf8(ReadFile(ics));
    QVERIFY2(text.contains(QStringLiteral("DTSTART:20270101T000500Z")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("TRIGGER:-PT10M")));

    const QString to = MakeSet(QStringLiteral("to"));
    Import(to, ics);
    QCOMPARE(Rows(Open(to), to), QStringList{QStringLiteral("ap 2027-01-01 00:05 on 31/Dec/2026 11:55 pm Sekt")});
}

void TestInterchange::exportedInOneZoneImportedInAnother() {
    const QString from = MakeSet(QStringLiteral("from"));
    Open(from).Execute(
        QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values "
                       "('2026-07-01', '14:30:00', -1, '01/Jul/2026 02:15 pm', 'Sommer'), "
                       "('2026-12-01', '00:30:00', 0, '01/Dec/2026 12:20 am', 'Winter')"));
    Open(from).Execute(QStringLiteral("insert into day_notes (date, text) values ('2026-07-01', 'All day')"));
    const QString ics = env->PathOf(QStringLiteral("zones.ics"));
    {
        // The braces limit the zone to the export. The database holds dates and times without a
        // zone, so the file alone carries the knowledge that 14:30 was meant in Berlin. The import
        // below then runs in a zone six hours behind.
        ZoneFor berlin("Europe/Berlin");
        Interchange::Export({Open(from), from}, ics);
    }
    const QString text = QString::fromUtf8(ReadFile(ics));
    QVERIFY2(text.contains(QStringLiteral("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("DTSTART;TZID=Europe/Berlin:20260701T143000")));

    const QString to = MakeSet(QStringLiteral("to"));
    {
        ZoneFor newYork("America/New_York");
        Import(to, ics);
    }
    // 14:30 in Berlin's summer is 08:30 in New York's; 00:30 in Berlin's winter is 18:30 the
    // day before. The alarm keeps its lead; the day-note keeps its day.
    QCOMPARE(Rows(Open(to), to), (QStringList{QStringLiteral("ap 2026-07-01 08:30 on 01/Jul/2026 08:15 am Sommer"),
                                              QStringLiteral("ap 2026-11-30 18:30 off 30/Nov/2026 06:20 pm Winter"),
                                              QStringLiteral("da 2026-07-01 All day")}));
}

// A calendar as other programs write it: a zone of its own with daylight saving, a weekly
// repeat with an exception, an all-day event over three days, a to-do without due date.
void TestInterchange::anotherProgramsCalendar() {
    // Fixes the zone in which the expected rows are written. The calendar's zone name is not one
    // of the usual Region/City names, so its offsets have to come from the VTIMEZONE in the file.
    ZoneFor utc("UTC");
    const QString ics = env->PathOf(QStringLiteral("other.ics"));
    WriteFile(ics, Calendar(R"(BEGIN:VTIMEZONE
TZID:Eastern Standard Time
BEGIN:STANDARD
DTSTART:16011104T020000
RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:16010311T020000
RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
UID:weekly-1@other
DTSTAMP:20261101T120000Z
DTSTART;TZID=Eastern Standard Time:20261026T090000
DTEND;TZID=Eastern Standard Time:20261026T100000
RRULE:FREQ=WEEKLY;COUNT=4
EXDATE;TZID=Eastern Standard Time:20261102T090000
SUMMARY:Stand-up
BEGIN:VALARM
ACTION:AUDIO
TRIGGER:-PT15M
END:VALARM
END:VEVENT
BEGIN:VEVENT
UID:conf@other
DTSTAMP:20261101T120000Z
DTSTART;VALUE=DATE:20261209
DTEND;VALUE=DATE:20261212
SUMMARY:Conference\, Lisbon
DESCRIPTION:Hotel near\nthe river
END:VEVENT
BEGIN:VEVENT
UID:mum@other
DTSTAMP:20261101T120000Z
DTSTART;VALUE=DATE:19520317
RRULE:FREQ=YEARLY
SUMMARY:Mum's birthday
END:VEVENT
BEGIN:VTODO
UID:todo@other
DTSTAMP:20261101T120000Z
SUMMARY:Call the plumber
PRIORITY:0
CATEGORIES:Home,Urgent
END:VTODO
BEGIN:VJOURNAL
UID:journal@other
DTSTAMP:20261101T120000Z
SUMMARY:Not for us
END:VJOURNAL
)"));
    const QString to = MakeSet(QStringLiteral("to"));
    // The weekly rule gives 26 October and 2, 9 and 16 November, less the exception on the 2nd: 3
    // appointments. A repeat with a count is made from its own start, even though these dates lie
    // before the current day. DTEND of an all-day event is the first day after it, so 9 to 12
    // December makes 3 day-notes. The journal entry is passed over and not counted.
    QCOMPARE(Import(to, ics).Summary(true),
             QStringLiteral("3 appointments, 3 day-notes, 1 anniversary, 1 task added."));
    // 9:00 New York: 13:00 UTC in daylight time, 14:00 after the clocks went back on 1 November.
    QCOMPARE(Rows(Open(to), to),
             (QStringList{QStringLiteral("an 1996-03-17 1952 Mum's birthday"),
                          QStringLiteral("ap 2026-10-26 13:00 on 26/Oct/2026 12:45 pm Stand-up"),
                          QStringLiteral("ap 2026-11-09 14:00 on 09/Nov/2026 01:45 pm Stand-up"),
                          QStringLiteral("ap 2026-11-16 14:00 on 16/Nov/2026 01:45 pm Stand-up"),
                          QStringLiteral("da 2026-12-09 Conference, Lisbon note=Hotel near\r\nthe river"),
                          QStringLiteral("da 2026-12-10 Conference, Lisbon note=Hotel near\r\nthe river"),
                          QStringLiteral("da 2026-12-11 Conference, Lisbon note=Hotel near\r\nthe river"),
                          QStringLiteral("ta 5 9999-01-01 open [Home] Call the plumber")}));
    // The notes are found by Find as those typed here are.
    QCOMPARE(SearchIndex::Search(Open(to), QStringLiteral("river hotel")).size(), size_t(3));
}

void TestInterchange::openEndedRepeatFromToday() {
    const QString ics = env->PathOf(QStringLiteral("daily.ics"));
    // No zone is pinned here, and none is needed for the zones the tests run in: 07:00 UTC falls
    // on the same day in Berlin and New York, so the dates below agree.
    WriteFile(ics, Calendar("BEGIN:VEVENT\nUID:daily@other\nDTSTAMP:20200101T000000Z\nDTSTART:20200101T070000Z\n"
                            "RRULE:FREQ=DAILY\nSUMMARY:Run\nEND:VEVENT\n"));
    const QString to = MakeSet(QStringLiteral("to"));
    // An endless daily repeat gives 99 entries, the first on the current day. The last is
    // therefore 98 days later, 30 March 2027; the years from 2020 on are left out.
    QCOMPARE(Import(to, ics).added[Interchange::Appointments], 99);
    Recordset rs = Open(to).OpenRecordset(
        QStringLiteral("select min(date) as first, max(date) as last from appointments"), RecordsetType::ForwardOnly);
    QCOMPARE(rs.Date(u"first"), QDate(2026, 12, 22));
    QCOMPARE(rs.Date(u"last"), QDate(2026, 12, 22).addDays(98));
}

// A sync makes a series without end over a window of days, and later only the days after it.
void TestInterchange::seriesWindow_data() {
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<bool>("again");
    QTest::addColumn<QStringList>("days");  // the first and last, and how many
    // The first day not yet made, so that the next window can start on it. The minutely rule shows
    // this: six whole days of 1,440 entries make 8,640, while a seventh would make 10,080 and pass
    // the 10,000 that one event may give. The row ends on 15 June and reaches the 16th.
    QTest::addColumn<QDate>("reached");     // from when it did not get past it
    const QByteArray weekly =
        "BEGIN:VEVENT\nUID:w\nDTSTAMP:20270101T000000Z\nDTSTART:20270104T090000Z\nRRULE:FREQ=WEEKLY\n"
        "SUMMARY:Weekly\nEND:VEVENT\n";
    // Mondays from 15 March 2027 to 6 March 2028, 52 of them. The row after this one continues
    // from 10 March 2028. Its Monday, 13 March, was replaced by a single occurrence and is not
    // made again, which leaves 20 and 27 March and 3 April. 10 April is a Monday as well but is
    // the end of the window, and the end is not included.
    QTest::newRow("a year ahead") << weekly << QDate(2027, 3, 10) << QDate(2028, 3, 10) << false
                                  << QStringList({"2027-03-15", "2028-03-06", "52"}) << QDate(2028, 3, 10);
    // The single occurrences and the task were made with the first window.
    QTest::newRow("again: the rule's further days only")
        << weekly +
               "BEGIN:VEVENT\nUID:w\nDTSTAMP:20270101T000000Z\nRECURRENCE-ID:20280313T090000Z\n"
               "DTSTART:20280313T090000Z\nSUMMARY:Renamed\nEND:VEVENT\n"
               "BEGIN:VTODO\nUID:t\nDTSTAMP:20270101T000000Z\nSUMMARY:Task\nEND:VTODO\n"
        << QDate(2028, 3, 10) << QDate(2028, 4, 10) << true << QStringList({"2028-03-20", "2028-04-03", "3"})
        << QDate(2028, 4, 10);
    // The replacement stands at the very time of the occurrence it replaces. 15, 22 and 29 March
    // must give 3 entries, not 4, so the rule's own 15 March has to make way for it.
    QTest::newRow("a single occurrence at its first time, the first window")
        << weekly +
               "BEGIN:VEVENT\nUID:w\nDTSTAMP:20270101T000000Z\nRECURRENCE-ID:20270315T090000Z\n"
               "DTSTART:20270315T090000Z\nSUMMARY:Renamed\nEND:VEVENT\n"
        << QDate(2027, 3, 10) << QDate(2027, 4, 1) << false << QStringList({"2027-03-15", "2027-03-29", "3"})
        << QDate(2027, 4, 1);
    // Whole days up to the entries' bound, so the next window starts where this one stopped.
    QTest::newRow("minutely: cut at a day")
        << QByteArray(
               "BEGIN:VEVENT\nUID:m\nDTSTAMP:20270101T000000Z\nDTSTART:20270101T000000Z\n"
               "RRULE:FREQ=MINUTELY\nSUMMARY:Often\nEND:VEVENT\n")
        << QDate(2027, 6, 10) << QDate(2028, 6, 10) << false << QStringList({"2027-06-10", "2027-06-15", "8640"})
        << QDate(2027, 6, 16);
    // February has no 30th day, so the search for a first occurrence could go on for ever. Giving
    // up makes no entries and gains no days, and the day reached stays at the start of the window.
    QTest::newRow("a rule that never occurs is bounded")
        << QByteArray(
               "BEGIN:VEVENT\nUID:n\nDTSTAMP:20270101T000000Z\nDTSTART:20270101T000000Z\n"
               "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\nSUMMARY:Never\nEND:VEVENT\n")
        << QDate(2027, 6, 10) << QDate(2028, 6, 10) << false << QStringList({"", "", "0"}) << QDate(2027, 6, 10);
    // With COUNT=3 the series is 4, 11 and 18 January, and all of it is made although the window
    // opens in June. An invalid date as the day reached says that no later window is needed.
    QTest::newRow("a series that ends is made whole")
        << QByteArray(
               "BEGIN:VEVENT\nUID:c\nDTSTAMP:20270101T000000Z\nDTSTART:20270104T090000Z\n"
               "RRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Three\nEND:VEVENT\n")
        << QDate(2027, 6, 10) << QDate(2028, 6, 10) << false << QStringList({"2027-01-04", "2027-01-18", "3"})
        << QDate();
}

void TestInterchange::seriesWindow() {
    QFETCH(QByteArray, events);
    QFETCH(QDate, from);
    QFETCH(QDate, until);
    QFETCH(bool, again);
    QFETCH(QStringList, days);
    QFETCH(QDate, reached);
    Interchange::ImportedFile read;
    QDate got = Interchange::ReadSeries(read, Calendar(events), from, until, again);
    // A search that gave up early may report a day before the window, which counts as its start.
    // An invalid date has to be left alone: it compares as lower than any valid one, so std::max
    // would turn "nothing left to make" into from.
    if (got.isValid()) got = std::max(got, from);
    QCOMPARE(got, reached);
    QStringList dates;
    for (const Interchange::PlannedEntry& entry : read.entries)
        for (const Interchange::PlannedRow& row : entry.rows)
            dates << row.values.value(0).toDate().toString(Qt::ISODate);
    // The first value of each planned row is its date, and ISO dates sort by time when sorted as
    // text. value(0) gives an empty string for an empty list, but last() needs an entry, hence the
    // test for emptiness below.
    dates.sort();
    QCOMPARE((QStringList{dates.value(0), dates.isEmpty() ? QString() : dates.last(), QString::number(dates.size())}),
             days);
}

void TestInterchange::malformedCalendarRefused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QByteArray good =
        "BEGIN:VEVENT\nUID:1\nDTSTAMP:20261101T120000Z\nDTSTART:20261101T120000Z\nSUMMARY:Fine\nEND:VEVENT\n";
    QTest::newRow("unterminated component")
        << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261101T120000Z\nSUMMARY:Open\n")
        << QStringLiteral("Line 10: BEGIN:VEVENT is never ended.");
    QTest::newRow("unterminated calendar") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + good)
                                           << QStringLiteral("Line 1: BEGIN:VCALENDAR is never ended.");
    QTest::newRow("invalid UTF-8")
        << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261101T120000Z\nSUMMARY:caf\xE9\nEND:VEVENT\n")
        << QStringLiteral("Line 13: the line is not valid UTF-8.");
    // The length counts the whole line without its line break: 8 bytes of "SUMMARY:" and 1,048,576
    // of text make 1,048,584.
    QTest::newRow("1 MB line") << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261101T120000Z\nSUMMARY:" +
                                           QByteArray(1024 * 1024, 'x') + "\nEND:VEVENT\n")
                               << QStringLiteral("Line 13: the line is 1048584 bytes long; at most 262144 are read.");
    QTest::newRow("mismatched end") << Calendar(good + "BEGIN:VEVENT\nUID:2\nEND:VTODO\n")
                                    << QStringLiteral("Line 12: END:VTODO where VEVENT begun at line 10 should end.");
    QTest::newRow("no calendar") << QByteArray("hello\r\n")
                                 << QStringLiteral(
                                        "Line 1: the line stands outside BEGIN:VCALENDAR and END:VCALENDAR.");
}

// Refused with the line and the reason; nothing of the file is stored, the good entry before
// the fault included.
void TestInterchange::malformedCalendarRefused() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const QString ics = env->PathOf(QStringLiteral("bad.ics"));
    WriteFile(ics, text);
    const QString to = MakeSet(QStringLiteral("to"));
    try {
        Import(to, ics);
        // QFAIL records the failure and returns from the test; it is not an Error, so the handler
        // below doesn't swallow it. The expected message has the file's name without its folder.
        QFAIL("the file was taken in");
    } catch (const Error& e) {
        QCOMPARE(e.description(), QStringLiteral("'bad.ics' was not imported. ") + reason);
    }
    QCOMPARE(Rows(Open(to), to), QStringList());
    QCOMPARE(QDir(to).entryList({QStringLiteral("*.ip")}, QDir::Files), QStringList());
}

void TestInterchange::vcardsOfEveryVersion() {
    const QString vcf = env->PathOf(QStringLiteral("cards.vcf"));
    // The first card writes its line breaks in two ways: "=0D=0A" is a break inside the street,
    // while "=" at the end of a line just joins it to the next. In the third card's predecessor,
    // the folded note loses one leading blank or tab per line: of the two blanks before "folded"
    // one remains, and "again" is joined without any, giving "onagain".
    WriteFile(vcf,
              "BEGIN:VCARD\r\nVERSION:2.1\r\n"
              "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen\r\n"
              "TEL;WORK;VOICE:+49 30 1\r\nTEL;WORK:+49 30 2\r\nTEL;CELL:+49 170 3\r\nTEL;HOME:+49 30 4\r\n"
              "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe 1=0D=0A=\r\nHinterhaus;Berlin;;10115;\r\n"
              "EMAIL;INTERNET:j@example.de\r\nEMAIL;INTERNET:juergen@example.com\r\n"
              "NOTE:Met in 2019\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:card-2\r\nFN:Anne-Marie O'Neil\r\n"
              "N:O'Neil;Anne-Marie;;Dr.;\r\nORG:Acme\\, Inc.\r\nCATEGORIES:Work,Golf\r\n"
              "NOTE:First line\\nsecond\\, with comma\\; and semicolon\r\n"
              "  folded on\r\n\tagain\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Zoë Ä\r\nTEL;VALUE=uri;TYPE=\"voice,cell\":tel:+44-7700-900123\r\n"
              "EMAIL;TYPE=work:mailto:zoe@example.org\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Only a Company\r\nEND:VCARD\r\n");
    const QString to = MakeSet(QStringLiteral("to"));
    QCOMPARE(Import(to, vcf).Summary(true), QStringLiteral("4 contacts added."));
    // A contact has one field for each kind of number and one for e-mail, so the second work
    // number and address go to the end of the note with a label. Empty address parts are dropped
    // and the others put on lines of their own. Without N, the last word of FN becomes the
    // surname, and a card with just ORG uses the company as surname. Of "Work,Golf" the first
    // category is taken.
    QCOMPARE(Rows(Open(to), to),
             (QStringList{
                 QStringLiteral(
                     "co [Contacts] Müller M Jürgen | Hauptstraße 1\r\nHinterhaus\r\nBerlin\r\n10115 | +49 30 1 | "
                     "+49 30 4 | +49 170 3 | j@example.de note=Met in 2019\r\n\r\n"
                     "Telephone (work): +49 30 2\r\nE-mail: juergen@example.com"),
                 QStringLiteral("co [Contacts] Only a Company O  |  |  |  |  | "),
                 QStringLiteral("co [Contacts] Ä A Zoë |  |  |  | +44-7700-900123 | zoe@example.org"),
                 QStringLiteral("co [Work] O'Neil O Anne-Marie |  |  |  |  |  note=First line\r\nsecond, with comma; "
                                "and semicolon folded onagain")}));
}

void TestInterchange::malformedVCardRefused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QByteArray good = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Good;One\r\nEND:VCARD\r\n";
    QTest::newRow("unterminated") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Open;One\r\n"
                                  << QStringLiteral("Line 5: the vCard beginning here has no END:VCARD.");
    QTest::newRow("nested") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nBEGIN:VCARD\r\n"
                            << QStringLiteral("Line 7: a vCard begins inside another one, which has no END:VCARD.");
    QTest::newRow("no version") << good + "BEGIN:VCARD\r\nN:A;B\r\nEND:VCARD\r\n"
                                << QStringLiteral("Line 7: the vCard beginning at line 5 has no VERSION.");
    QTest::newRow("version 5") << good + "BEGIN:VCARD\r\nVERSION:5.0\r\nEND:VCARD\r\n"
                               << QStringLiteral("Line 6: vCard version \"5.0\" is not read (2.1, 3.0 and 4.0 are).");
    QTest::newRow("undecodable BEGIN") << good + "BEGIN:VCARD\xFF\r\nVERSION:3.0\r\nEND:VCARD\r\n"
                                       << QStringLiteral("Line 5: the line cannot be decoded as text.");
    QTest::newRow("no colon") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN Smith\r\nEND:VCARD\r\n"
                              << QStringLiteral("Line 7: the line has no name and value (\"N Smith\").");
    QTest::newRow("outside") << "N:Loose\r\n" + good
                             << QStringLiteral("Line 1: \"N\" stands outside BEGIN:VCARD and END:VCARD.");
    QTest::newRow("1 MB line") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:" + QByteArray(1024 * 1024, 'x') +
                                      "\r\nEND:VCARD\r\n"
                               << QStringLiteral("Line 7: the line is 1048581 bytes long; at most 262144 are read.");
    QByteArray phones;
    for (int i = 0; i < 100000; ++i) phones += "TEL:0123 " + QByteArray::number(i) + "\r\n";
    QTest::newRow("100,000 TEL lines") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Many;Phones\r\n" + phones +
                                              "END:VCARD\r\n"
                                       << QStringLiteral(
                                              "Line 46082: the vCard of \"Phones Many\" beginning at line 5 holds "
                                              "more notes and numbers or addresses without a field of their own "
                                              "than its note can keep (1048576 bytes).");
}

void TestInterchange::malformedVCardRefused() {
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const QString vcf = env->PathOf(QStringLiteral("bad.vcf"));
    WriteFile(vcf, text);
    const QString to = MakeSet(QStringLiteral("to"));
    try {
        Import(to, vcf);
        QFAIL("the file was taken in");
    } catch (const Error& e) {
        QCOMPARE(e.description(), QStringLiteral("'bad.vcf' was not imported. ") + reason);
    }
    QCOMPARE(Rows(Open(to), to), QStringList());
}

void TestInterchange::formatByExtension() {
    // Upper and lower case don't matter in the extension, and an unknown one throws instead of
    // falling back to one of the two formats.
    QVERIFY(Interchange::FormatOf(QStringLiteral("a/b.ICS")) == Interchange::Format::ICalendar);
    QVERIFY(Interchange::FormatOf(QStringLiteral("b.vcf")) == Interchange::Format::VCard);
    QVERIFY_THROWS_EXCEPTION(Error, Interchange::FormatOf(QStringLiteral("b.csv")));
}

void TestInterchange::fullDiskNamesTheFileAndReason_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("calendar") << QStringLiteral("full.ics");
    QTest::newRow("contacts") << QStringLiteral("full.vcf");
}

// A file size limit stands in for a full disk: the write fails as it would there (EFBIG in
// place of ENOSPC), and the message gives the system's reason rather than Qt's "Unknown error".
void TestInterchange::fullDiskNamesTheFileAndReason() {
    QFETCH(QString, name);
    const QString from = MakeSet(QStringLiteral("from"));
    Fill(Open(from), from);
    // The limit set below holds for every file this process writes, the database included. What
    // the first export stores in the data set has to be written before that, or the limit could
    // stop this write instead of the one to the target file.
    Interchange::Export({Open(from), from}, env->PathOf(QStringLiteral("first.ics")));  // the identity made
    const QString file = env->PathOf(name);
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that passes the
    // limit fails with EFBIG, and the export can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered. The hard limit keeps its value, so the process may raise the
    // soft one again without special rights.
    rlimit small = before;
    small.rlim_cur = 200;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    // The message is kept and compared only after the limit and the signal handler are back in
    // place. A failing check returns from the test at once, and from in here it would leave later
    // tests with a limit of 200 bytes.
    try {
        Interchange::Export({Open(from), from}, file);
    } catch (const Error& e) {
        message = e.description();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(message,
             QStringLiteral("'%1' cannot be written: %2.").arg(file, QString::fromLocal8Bit(std::strerror(EFBIG))));
    // A write that failed half way must not leave a cut-off file under the target name.
    QVERIFY(!QFile::exists(file));
}

// Files in the shapes other programs write, each with the entries it must give. The zone is
// pinned: the rows of times in every zone are the next test's.
void TestInterchange::realWorldFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("summary");
    // Written in the order that Rows sorts by, not in that of the file. Appointments in this table
    // whose alarm is off still have an alarm time ten minutes ahead, such as 08:50 am for 09:00.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("empty DESCRIPTION and LOCATION")
        << QStringLiteral("web_calendar_empty_fields.ics")
        << QStringLiteral(
               "1 appointment, 1 day-note added. 3 properties could not be read and were left out: "
               "line 14 DESCRIPTION, line 16 LOCATION, line 28 LOCATION.")
        << QStringList{QStringLiteral("ap 2026-12-04 09:00 off 04/Dec/2026 08:50 am Team meeting"),
                       QStringLiteral("da 2026-12-24 Christmas Eve note=Bring the presents")};
    QTest::newRow("RDATE forms")
        << QStringLiteral("rdate_forms.ics")
        << QStringLiteral(
               "8 appointments, 2 day-notes added. 2 properties could not be read and were left out: "
               "line 32 RDATE, line 33 RDATE.")
        << QStringList{QStringLiteral("ap 2026-01-05 10:00 off 05/Jan/2026 09:50 am Rule and one RDATE"),
                       QStringLiteral("ap 2026-01-12 10:00 off 12/Jan/2026 09:50 am Rule and one RDATE"),
                       QStringLiteral("ap 2026-01-19 10:00 off 19/Jan/2026 09:50 am Rule and one RDATE"),
                       QStringLiteral("ap 2026-01-20 15:00 off 20/Jan/2026 02:50 pm Rule and one RDATE"),
                       QStringLiteral("ap 2026-03-01 08:00 off 01/Mar/2026 07:50 am Two RDATEs"),
                       QStringLiteral("ap 2026-03-02 08:00 off 02/Mar/2026 07:50 am Two RDATEs"),
                       QStringLiteral("ap 2026-03-03 08:00 off 03/Mar/2026 07:50 am Two RDATEs"),
                       QStringLiteral("ap 2026-05-01 12:00 off 01/May/2026 11:50 am Broken RDATEs"),
                       QStringLiteral("da 2026-04-01 All-day with a PERIOD"),
                       QStringLiteral("da 2026-04-15 All-day with a PERIOD")};
    QTest::newRow("escaped semicolon in RRULE")
        << QStringLiteral("escaped_rrule.ics")
        << QStringLiteral("1 appointment added. 1 property could not be read and was left out: line 8 RRULE.")
        << QStringList{QStringLiteral("ap 2026-06-01 07:00 off 01/Jun/2026 06:50 am Run")};
    QTest::newRow("-P300S trigger")
        << QStringLiteral("terminal_calendar_trigger.ics")
        << QStringLiteral("2 appointments added. 1 property could not be read and was left out: line 13 TRIGGER.")
        << QStringList{QStringLiteral("ap 2026-07-10 14:00 off 10/Jul/2026 01:50 pm Dentist"),
                       QStringLiteral("ap 2026-07-11 08:00 on 11/Jul/2026 07:55 am Train")};
    // The two meetings differ by an hour in UTC, 07:00 in July and 08:00 in December, which shows
    // that the daylight saving of the file's zone is applied.
    QTest::newRow("Windows zone name with its VTIMEZONE")
        << QStringLiteral("windows_zone.ics") << QStringLiteral("2 appointments added.")
        << QStringList{QStringLiteral("ap 2026-07-15 07:00 off 15/Jul/2026 06:50 am Summer review"),
                       QStringLiteral("ap 2026-12-15 08:00 off 15/Dec/2026 07:50 am Winter review")};
    QTest::newRow("2.1 quoted-printable with broken fields")
        << QStringLiteral("phone_export_21.vcf")
        << QStringLiteral(
               "3 contacts added. 2 properties could not be read and were left out: line 5 ORG, line 18 ADR.")
        << QStringList{QStringLiteral("co [Contacts] Müller M Jürgen |  |  |  | +49 170 1 | "),
                       QStringLiteral("co [Contacts] Nguyen N Van |  |  |  |  | van@example.org"),
                       QStringLiteral("co [Contacts] Smith S Anna |  |  | +44 20 1 |  |  note=Line one\r\nline two")};
}

void TestInterchange::realWorldFiles() {
    QFETCH(QString, file);
    QFETCH(QString, summary);
    QFETCH(QStringList, rows);
    ZoneFor utc("UTC");
    const QString to = MakeSet(QStringLiteral("to"));
    QCOMPARE(Import(to, DataFile(file)).Summary(true), summary);
    QCOMPARE(Rows(Open(to), to), rows);
}

// The times of a file as the system's local time, in whatever zone the test runs (each CTest
// run has its own: UTC, Europe/Berlin, America/New_York): one expected row a zone.
void TestInterchange::timesInTheSystemZone_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("berlin");
    QTest::addColumn<QString>("newYork");
    // start is joined directly to DTSTART, so it brings its own ":" or its parameters with a
    // leading ";". more has to end with a line break, as SUMMARY follows it at once.
    const auto event = [](const QByteArray& start, const QByteArray& more = {}) {
        return Calendar("BEGIN:VEVENT\nUID:t\nDTSTAMP:20260101T000000Z\nDTSTART" + start + "\n" + more +
                        "SUMMARY:T\nEND:VEVENT\n");
    };
    QTest::newRow("Z time") << event(":20260701T120000Z") << QStringLiteral("2026-07-01 12:00")
                            << QStringLiteral("2026-07-01 14:00") << QStringLiteral("2026-07-01 08:00");
    // 02:30 on the day Berlin's clocks go from 02:00 to 03:00: the time after the gap.
    QTest::newRow("skipped hour in its zone")
        << event(";TZID=Europe/Berlin:20260329T023000") << QStringLiteral("2026-03-29 01:30")
        << QStringLiteral("2026-03-29 03:30") << QStringLiteral("2026-03-28 21:30");
    // 02:30 on the day they go back from 03:00 to 02:00: the first, in summer time.
    QTest::newRow("repeated hour in its zone")
        << event(";TZID=Europe/Berlin:20261025T023000") << QStringLiteral("2026-10-25 00:30")
        << QStringLiteral("2026-10-25 02:30") << QStringLiteral("2026-10-24 20:30");
    // A time without Z or TZID means the local time wherever it is read, so it stays 02:30 in each
    // zone whose clocks don't skip that hour on that day. Berlin skips it on 29 March and New
    // York, in the next row, on 8 March; there it becomes 03:30.
    QTest::newRow("floating time in Berlin's gap")
        << event(":20260329T023000") << QStringLiteral("2026-03-29 02:30") << QStringLiteral("2026-03-29 03:30")
        << QStringLiteral("2026-03-29 02:30");
    QTest::newRow("floating time in New York's gap")
        << event(":20260308T023000") << QStringLiteral("2026-03-08 02:30") << QStringLiteral("2026-03-08 02:30")
        << QStringLiteral("2026-03-08 03:30");
    // Tokyo's 08:00 is the evening before in UTC and New York: the first occurrence on or after
    // today (22 December) there, and 99 of them.
    QTest::newRow("open-ended repeat east of UTC")
        << event(";TZID=Asia/Tokyo:20200101T080000", "RRULE:FREQ=DAILY\n") << QStringLiteral("2026-12-22 23:00 x99")
        << QStringLiteral("2026-12-22 00:00 x99") << QStringLiteral("2026-12-22 18:00 x99");
    // A capital \N is a line break just like \n. The bars stand for the line breaks of the stored
    // address, and the three columns agree because an address has no time in it.
    QTest::newRow("\\N in an address")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane\r\nADR;TYPE=HOME:;;Street 1\\NBuilding B;Town;;12345;\r\n"
               "END:VCARD\r\n")
        << QStringLiteral("Street 1|Building B|Town|12345") << QStringLiteral("Street 1|Building B|Town|12345")
        << QStringLiteral("Street 1|Building B|Town|12345");
}

void TestInterchange::timesInTheSystemZone() {
    QFETCH(QByteArray, text);
    QFETCH(QString, utc);
    QFETCH(QString, berlin);
    QFETCH(QString, newYork);
    const QByteArray zone = StartZone();
    // Any zone other than these two is compared with the UTC column, so a run in a fourth zone
    // would need a column of its own.
    const QString expected = zone == "Europe/Berlin" ? berlin : zone == "America/New_York" ? newYork : utc;
    const bool card = text.startsWith("BEGIN:VCARD");
    const QString path = env->PathOf(card ? QStringLiteral("t.vcf") : QStringLiteral("t.ics"));
    WriteFile(path, text);
    const QString to = MakeSet(QStringLiteral("to"));
    Import(to, path);
    QString got;
    if (card) {
        Recordset rs =
            Open(to).OpenRecordset(QStringLiteral("select address from contacts"), RecordsetType::ForwardOnly);
        got = rs.Text(u"address").replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    } else {
        // Sorted by date and time, so the first row is the earliest appointment, and that is the
        // one read. The subquery puts the total number in each row, so a single row is enough for
        // both the time and the "x99" behind it.
        Recordset rs = Open(to).OpenRecordset(
            QStringLiteral(
                "select date, time, (select count(*) from appointments) as n from appointments order by date, time"),
            RecordsetType::ForwardOnly);
        got = rs.Date(u"date").toString(Qt::ISODate) + u' ' + rs.Time(u"time").toString(u"HH:mm");
        if (rs.Int(u"n") > 1) got += QStringLiteral(" x%1").arg(rs.Int(u"n"));
    }
    QCOMPARE(got, expected);
}

// A time the user typed into the hour the clock skips goes out as the time after the gap, the
// way it is read back (here and by other programs).
void TestInterchange::skippedHourExported() {
    const QByteArray zone = StartZone();
    // Each zone gets the day on which its clocks skip 02:00 to 03:00: 29 March in Berlin, 8 March
    // in New York. UTC has no such day and uses the same date as New York, to show that 02:30 is
    // left as it is there.
    const QDate gapDay = zone == "Europe/Berlin" ? QDate(2026, 3, 29) : QDate(2026, 3, 8);
    const QString from = MakeSet(QStringLiteral("from"));
    Open(from).Execute(
        QStringLiteral(
            "insert into appointments (date, time, alarmed, alarm, text) values (?, '02:30:00', 0, ?, 'Gap')"),
        {gapDay, gapDay.toString(u"dd/MMM/yyyy") + QStringLiteral(" 02:20 am")});
    const QString ics = env->PathOf(QStringLiteral("gap.ics"));
    Interchange::Export({Open(from), from}, ics);
    const QString text = QString::fromUtf8(ReadFile(ics));
    const bool hasGap = zone != "UTC";
    const QString day = gapDay.toString(u"yyyyMMdd");
    if (zone == "UTC")
        QVERIFY2(text.contains(QStringLiteral("DTSTART:%1T023000Z").arg(day)), qPrintable(text));
    else
        QVERIFY2(text.contains(QStringLiteral("DTSTART;TZID=%1:%2T033000").arg(QString::fromLatin1(zone), day)),
                 qPrintable(text.right(600)));
    const QString to = MakeSet(QStringLiteral("to"));
    Import(to, ics);
    Recordset rs = Open(to).OpenRecordset(QStringLiteral("select time from appointments"), RecordsetType::ForwardOnly);
    // In a zone with a gap the round trip doesn't give back what was typed: 02:30 went out as
    // 03:30 and is stored as that.
    QCOMPARE(rs.Time(u"time"), hasGap ? QTime(3, 30) : QTime(2, 30));
}

// A category with a comma is one category, on the way out and back in.
void TestInterchange::categoryWithCommas() {
    const QString from = MakeSet(QStringLiteral("from"));
    Open(from).Execute(QStringLiteral("insert into task_cat (name) values ('Büro, privat; mehr')"));
    Open(from).Execute(
        QStringLiteral("insert into tasks (cat_code, priority, completed, text) values (2, 3, 0, 'Akten')"));
    const QString ics = env->PathOf(QStringLiteral("cat.ics"));
    Interchange::Export({Open(from), from}, ics);
    // Commas separate categories in this property, so the one inside the name has to be escaped,
    // as does the semicolon. The search text includes the line break before and the END after, so
    // it also shows that the whole name stands on one line.
    QVERIFY(QString::fromUtf8(ReadFile(ics))
                .contains(QStringLiteral("\r\nCATEGORIES:Büro\\, privat\\; mehr\r\nEND:VTODO")));
    const QString to = MakeSet(QStringLiteral("to"));
    Import(to, ics);
    QCOMPARE(Rows(Open(to), to), Rows(Open(from), from));
}

// Files made to keep an import busy: each is bounded or refused within seconds and a small
// amount of memory, its summary saying what was left out. Run in a child process, so that a
// hang fails here instead of holding the test run.
void TestInterchange::hostileFilesBounded_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("said");
    QTest::addColumn<qint64>("rows");
    // 2020 is a leap year, so one occurrence covers 366 days and makes 366 day-notes. 27
    // occurrences make 9,882, and a 28th would make 10,248 and pass the 10,000 allowed for one
    // event. An occurrence is taken whole or not at all, hence the odd number.
    QTest::newRow("a year-long all-day event a billion times, with a note")
        << Calendar(
               "BEGIN:VEVENT\nUID:a\nDTSTART;VALUE=DATE:20200101\nDTEND;VALUE=DATE:20210101\n"
               "RRULE:FREQ=DAILY;COUNT=1000000000\nSUMMARY:Year\nDESCRIPTION:Its note\nEND:VEVENT\n")
        << QStringLiteral(
               "9882 day-notes added. \"Year\" makes more than 9,882 entries: 9,882 of them taken, the rest left out.")
        << qint64(9882);
    QTest::newRow("every second of 30 February")
        << Calendar(
               "BEGIN:VEVENT\nUID:b\nDTSTART:20200101T000000Z\nRRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\n"
               "SUMMARY:Never\nEND:VEVENT\n")
        << QStringLiteral(
               "No entries added. The repeat rule of \"Never\" was followed no further than 2026-12-22: 0 of "
               "its occurrences taken, the rest left out.")
        << qint64(0);
    // Each of these rules is cut, so together they test that neither the time nor the summary
    // grows with their number. The first three are named, and the other 297 are counted in one
    // sentence. With a COUNT they are followed from their own start in 2020, not from the current
    // day.
    QByteArray many;
    for (int i = 0; i < 300; ++i)
        many += "BEGIN:VEVENT\nUID:n" + QByteArray::number(i) +
                "\nDTSTART:20200101T000000Z\nRRULE:FREQ=SECONDLY;COUNT=5000;BYMONTH=2;BYMONTHDAY=30\nSUMMARY:"
                "Never\nEND:VEVENT\n";
    QTest::newRow("300 rules that never meet")
        << Calendar(many)
        << QStringLiteral(
               "No entries added. The repeat rule of \"Never\" was followed no further than 2020-01-01: 0 of its "
               "occurrences taken, the rest left out. The repeat rule of \"Never\" was followed no further than "
               "2020-01-01: 0 of its occurrences taken, the rest left out. The repeat rule of \"Never\" was followed "
               "no further than 2020-01-01: 0 of its occurrences taken, the rest left out. 297 more events were "
               "cut the same way.")
        << qint64(0);
    // Unlike the rules above, this one is turned down as a rule instead of being searched. The
    // event is still a valid one, so its first date is kept.
    QTest::newRow("a rule libical finds impossible")
        << Calendar(
               "BEGIN:VEVENT\nUID:i\nDTSTART:20260101T100000Z\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\n"
               "SUMMARY:Impossible\nEND:VEVENT\n")
        << QStringLiteral(
               "1 appointment added. The repeat rule of \"Impossible\" cannot be followed: its first date taken.")
        << qint64(1);
    QTest::newRow("a zone that changes every minute since 1601")
        << Calendar(
               "BEGIN:VTIMEZONE\nTZID:Busy\nBEGIN:STANDARD\nDTSTART:16010101T000000\nRRULE:FREQ=MINUTELY\n"
               "TZOFFSETFROM:+0100\nTZOFFSETTO:+0100\nEND:STANDARD\nEND:VTIMEZONE\nBEGIN:VEVENT\nUID:c\n"
               "DTSTART;TZID=Busy:20260101T100000\nSUMMARY:Busy\nEND:VEVENT\n")
        << QStringLiteral(
               "1 appointment added. The time zone \"Busy\" (line 4) changes more often than on a few days a "
               "year and was left out.")
        << qint64(1);
    // Two changes a day, from the year 1 to an event in the year 9000, would come to more than six
    // million changes to work out for a single time.
    QTest::newRow("a zone that changes twice a day since the year 1")
        << Calendar(
               "BEGIN:VTIMEZONE\nTZID:Daily\nBEGIN:STANDARD\nDTSTART:00010101T000000\n"
               "RRULE:FREQ=YEARLY;BYDAY=MO,TU,WE,TH,FR,SA,SU\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
               "BEGIN:DAYLIGHT\nDTSTART:00010101T120000\nRRULE:FREQ=YEARLY;BYDAY=MO,TU,WE,TH,FR,SA,SU\n"
               "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\nBEGIN:VEVENT\nUID:c\n"
               "DTSTART;TZID=Daily:90000101T100000\nSUMMARY:Far\nEND:VEVENT\n")
        << QStringLiteral(
               "1 appointment added. The time zone \"Daily\" (line 4) changes more often than on a few days a "
               "year and was left out.")
        << qint64(1);
    // That many weeks are about 1.9 million years, far beyond any date that can be stored. The
    // alarm is dropped and the appointment kept.
    QTest::newRow("an alarm 99,999,999 weeks before")
        << Calendar(
               "BEGIN:VEVENT\nUID:d\nDTSTART:20260101T100000Z\nSUMMARY:Early\nBEGIN:VALARM\nACTION:DISPLAY\n"
               "TRIGGER:-P99999999W\nEND:VALARM\nEND:VEVENT\n")
        << QStringLiteral("1 appointment added. 1 alarm would ring outside the years 1000 to 9999 and was left off.")
        << qint64(1);
    QTest::newRow("daily until the year 7006")
        << Calendar(
               "BEGIN:VEVENT\nUID:e\nDTSTART:20200101T070000Z\nRRULE:FREQ=DAILY;UNTIL=70060101T000000Z\n"
               "SUMMARY:Run\nEND:VEVENT\n")
        << QStringLiteral(
               "10000 appointments added. \"Run\" makes more than 10,000 entries: 10,000 of them taken, the rest "
               "left out.")
        << qint64(10000);
    // 10,000 times a note of 4,000 bytes: 40 MB of notes from a file of 4 kB.
    QTest::newRow("a long note on every day of a repeat")
        << Calendar(
               "BEGIN:VEVENT\nUID:g\nDTSTART:20200101T070000Z\nRRULE:FREQ=DAILY;COUNT=10000\nSUMMARY:Day\n"
               "DESCRIPTION:" +
               QByteArray(4000, 'n') + "\nEND:VEVENT\n")
        << QStringLiteral("10000 appointments added. The notes would take more than 16 MB: the rest of them left out.")
        << qint64(10000);
    QByteArray full;
    // Each event alone keeps within the 10,000 entries allowed for one, but eleven of them make
    // 110,000, which passes the bound of 100,000 for the whole file.
    for (int i = 0; i < 11; ++i)
        full += "BEGIN:VEVENT\nUID:f" + QByteArray::number(i) +
                "\nDTSTART;VALUE=DATE:20200101\nRRULE:FREQ=DAILY;COUNT=10000\nSUMMARY:Day\nEND:VEVENT\n";
    QTest::newRow("more entries than a file may give")
        << Calendar(full)
        << QStringLiteral(
               "100000 day-notes added. The file holds more than 100,000 entries: 100,000 of them taken, the rest "
               "left out.")
        << qint64(100000);
}

void TestInterchange::hostileFilesBounded() {
    QFETCH(QByteArray, text);
    QFETCH(QString, said);
    QFETCH(qint64, rows);
    const QString ics = env->PathOf(QStringLiteral("hostile.ics"));
    WriteFile(ics, text);
    const QString to = MakeSet(QStringLiteral("to"));
    // The data set is made by the parent, but its database is opened in the child and closed there
    // when work returns. The test opens it again afterwards to count what was stored.
    const ChildRun run = RunBounded(env->PathOf(QStringLiteral("said.txt")), HangSeconds * SanitizerFactor, [&] {
        auto db = Database::OpenDatabase(to + QStringLiteral("quorvin.mdb"), true);
        return Interchange::Import(DataSet{*db, to}, ics, QDate(2026, 12, 22)).Summary(true);
    });
    QVERIFY2(run.finished, qPrintable(QStringLiteral("stopped after %1 ms").arg(run.milliseconds)));
    // The plain build allows 200 MB. With the address sanitizer both bounds are multiplied by 4,
    // to 800 MB and 120 seconds.
    QVERIFY2(run.peakKb < 200 * 1024 * SanitizerFactor, qPrintable(QStringLiteral("%1 kB").arg(run.peakKb)));
    QCOMPARE(run.said, said);
    Recordset rs = Open(to).OpenRecordset(
        QStringLiteral("select (select count(*) from appointments) + (select count(*) from day_notes) as n"),
        RecordsetType::ForwardOnly);
    // Counts appointments and day-notes in the database itself, so a summary that claims a bound
    // which the stored rows don't keep would fail here.
    QCOMPARE(rs.Field(u"n").toLongLong(), rows);
    qDebug("%lld ms, %ld kB", run.milliseconds, run.peakKb);
}

// Refused by its size alone: nothing of it is read.
void TestInterchange::largeFileRefusedUnread() {
    const QString ics = env->PathOf(QStringLiteral("huge.ics"));
    {
        // The scope closes the file before the import. One byte over the limit is enough to be
        // refused.
        QFile file(ics);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(Interchange::MaxFileBytes + 1));  // sparse: no disk used
    }
    const QString to = MakeSet(QStringLiteral("to"));
    const ChildRun run = RunBounded(env->PathOf(QStringLiteral("said.txt")), HangSeconds * SanitizerFactor, [&] {
        auto db = Database::OpenDatabase(to + QStringLiteral("quorvin.mdb"), true);
        return Interchange::Import(DataSet{*db, to}, ics, QDate(2026, 12, 22)).Summary(true);
    });
    QVERIFY(run.finished);
    // The bound of the plain build, 200 MB, is below the 256 MB of the file, so an import that
    // read it into memory would fail here even if its message were right.
    QVERIFY2(run.peakKb < 200 * 1024 * SanitizerFactor, qPrintable(QStringLiteral("%1 kB").arg(run.peakKb)));
    QCOMPARE(run.said,
             QStringLiteral("refused: 'huge.ics' was not imported. The file is larger than 256 MB; no calendar or "
                            "address book is."));
}

// Stopped while reading or while storing: nothing stored, no note file left, staged or not.
void TestInterchange::stoppedImportStoresNothing() {
    QByteArray body;
    for (int i = 0; i < 1200; ++i)
        body += "BEGIN:VEVENT\nUID:s" + QByteArray::number(i) +
                "\nDTSTART:20260101T100000Z\nSUMMARY:S\nDESCRIPTION:N\nEND:VEVENT\n";
    const QString ics = env->PathOf(QStringLiteral("stop.ics"));
    WriteFile(ics, Calendar(body));
    const QString to = MakeSet(QStringLiteral("to"));
    // Until the commit, the notes written so far have only their staged names, which the next
    // opening removes if the import is killed.
    QStringList staged, final;
    // Makes a progress callback that lets the import go on by returning true and stops it at the
    // first report at or past the given percentage. at is captured by value because the callback
    // outlives this call. The folder is listed inside the callback, since the note files are gone
    // again by the time the error arrives.
    const auto stopAt = [&](qint64 at) {
        return [&, at](qint64 done, qint64 total) {
            if (done < at * total / 100) return true;
            staged = QDir(to).entryList({QStringLiteral("*.ip.importing")}, QDir::Files);
            final = QDir(to).entryList({QStringLiteral("*.ip")}, QDir::Files);
            return false;
        };
    };
    // Both stops use the same data set and the same open database, so the second also shows that a
    // stopped import leaves them fit for another one.
    for (const qint64 percent : {25, 75}) {  // the first half is the reading, the second the storing
        try {
            Interchange::Import(DataSet{Open(to), to}, ics, QDate(2026, 12, 22), stopAt(percent));
            QFAIL("the import went on");
        } catch (const Error& e) {
            QCOMPARE(e.description(), QStringLiteral("'stop.ics' was not imported. The import was stopped."));
        }
        QCOMPARE(Rows(Open(to), to), QStringList());
        // The pattern with the second star matches the staged names as well as the final ones.
        QCOMPARE(QDir(to).entryList({QStringLiteral("*.ip*")}, QDir::Files), QStringList());
        QCOMPARE(final, QStringList());
        // At 25 percent no note may be staged yet, and at 75 percent there must be some. Without
        // the latter, a stop that came too early would pass the checks above without having tested
        // the removal of staged notes.
        QCOMPARE(staged.isEmpty(), percent < 50);  // the storing had staged its first notes
    }
}

QUORVIN_TEST_MAIN(TestInterchange)
#include "tst_interchange.moc"
