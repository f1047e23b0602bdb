#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include "base/Error.h"
#include "common/interchange/Interchange.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <ctime>

using Interchange::Counts;
using Interchange::DataSet;

namespace {

// Every row of the five entry tables as text, codes left out and categories named, in a
// fixed order, so two data sets compare by content.
QStringList Rows(Database& db, const QString& folder) {
    QStringList rows;
    const auto note = [&](const char* prefix, int code, const QString& infoPlus) {
        if (infoPlus.isEmpty())
            return QString();
        QFile file(folder + QLatin1String(prefix) + QString::number(code) + QStringLiteral(".ip"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral(" note missing");
        return QStringLiteral(" note=") + QString::fromUtf8(file.readAll());
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("select * from appointments"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("ap %1 %2 %3 %4 %5%6")
                    .arg(rs.Date(u"date").toString(Qt::ISODate), rs.Time(u"time").toString(u"HH:mm"),
                         rs.Bool(u"alarmed") ? QStringLiteral("on") : QStringLiteral("off"), rs.Text(u"alarm"),
                         rs.Text(u"text"), note("ap", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs = db.OpenRecordset(QStringLiteral("select * from day_notes"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("da %1 %2%3").arg(rs.Date(u"date").toString(Qt::ISODate), rs.Text(u"text"),
                                                 note("da", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs = db.OpenRecordset(QStringLiteral("select * from anniversaries"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("an %1 %2 %3%4")
                    .arg(rs.Date(u"date").toString(Qt::ISODate))
                    .arg(rs.Int(u"first_year"))
                    .arg(rs.Text(u"text"), note("an", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs = db.OpenRecordset(QStringLiteral("select t.*, k.name from tasks t join task_cat k on k.code = t.cat_code"),
                          RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("ta %1 %2 %3 [%4] %5%6")
                    .arg(rs.Int(u"priority"))
                    .arg(rs.Date(u"date").toString(Qt::ISODate), rs.Bool(u"completed") ? QStringLiteral("done") : QStringLiteral("open"),
                         rs.Text(u"name"), rs.Text(u"text"), note("ta", rs.Int(u"code"), rs.Text(u"info_plus")));
    rs = db.OpenRecordset(QStringLiteral("select c.*, k.name from contacts c join contact_cat k on k.code = c.cat_code"),
                          RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        rows << QStringLiteral("co [%1] %2 %3 %4 | %5 | %6 | %7 | %8 | %9")
                    .arg(rs.Text(u"name"), rs.Text(u"surname"), rs.Text(u"file_under"), rs.Text(u"names"),
                         rs.Text(u"address"), rs.Text(u"work_tel"), rs.Text(u"home_tel"), rs.Text(u"mobile_tel"),
                         rs.Text(u"email") + note("co", rs.Int(u"code"), rs.Text(u"info_plus")));
    rows.sort();
    return rows;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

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
        qputenv("TZ", zone);
        tzset();
    }

private:
    QByteArray before_;
};

QByteArray Calendar(const QByteArray& body) {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
    return text.replace("\n", "\r\n").replace("\r\r\n", "\r\n");
}

}  // namespace

// Export and import of iCalendar and vCard files.
class TestInterchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void roundTripOfEveryKind();
    void reimportAddsNothing();
    void manyEntriesKeepTheirNotes();
    void appointmentJustAfterMidnight();
    void exportedInOneZoneImportedInAnother();
    void anotherProgramsCalendar();
    void openEndedRepeatFromToday();
    void malformedCalendarRefused_data();
    void malformedCalendarRefused();
    void vcardsOfEveryVersion();
    void malformedVCardRefused_data();
    void malformedVCardRefused();
    void formatByExtension();
    void fullDiskNamesTheFileAndReason_data();
    void fullDiskNamesTheFileAndReason();

private:
    QString MakeSet(const QString& name);
    Database& Open(const QString& folder);
    void Fill(Database& db, const QString& folder);
    Counts Import(const QString& folder, const QString& file);

    std::unique_ptr<TestEnv> env;
    std::map<QString, std::unique_ptr<Database>> open;
};

void TestInterchange::init() { env = std::make_unique<TestEnv>(); }

void TestInterchange::cleanup() {
    open.clear();
    env->Check();
    env.reset();
}

QString TestInterchange::MakeSet(const QString& name) { return env->MakeDataSet(name); }

Database& TestInterchange::Open(const QString& folder) {
    auto& db = open[folder];
    if (!db)
        db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"), true);
    return *db;
}

Counts TestInterchange::Import(const QString& folder, const QString& file) {
    return Interchange::Import(DataSet{Open(folder), folder}, file, QDate(2026, 12, 22));
}

// Entries of every kind, with notes, several lines and letters beyond ASCII.
void TestInterchange::Fill(Database& db, const QString& folder) {
    const auto note = [&](const char* name, const QByteArray& text) { WriteFile(folder + QLatin1String(name), text); };
    db.Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text, info_plus) values "
                              "('2026-12-24', '14:30:00', -1, '24/Dec/2026 02:20 pm', 'Bescherung für Jürgen', 'Not empty'), "
                              "('2026-03-29', '08:00:00', 0, '29/Mar/2026 07:35 am', 'Zug nach Köln\nGleis 5', ''), "
                              "('2027-01-01', '00:05:00', -1, '31/Dec/2026 11:55 pm', 'Новый год', '')"));
    note("ap1.ip", "Geschenke: Buch, Schal\r\n«Zeile zwei»");
    db.Execute(QStringLiteral("insert into day_notes (date, text, info_plus) values ('2026-12-25', 'Weihnachten ☃', 'Not empty'), "
                              "('2026-02-28', 'Quote \"a; b, c\\d\"', '')"));
    note("da1.ip", "Familie");
    db.Execute(QStringLiteral("insert into anniversaries (date, first_year, text, info_plus) values "
                              "('1996-02-29', 0, 'Leap day', ''), ('1996-02-29', 1981, 'Born on the 29th', 'Not empty'), "
                              "('1996-07-14', 1789, 'Fête nationale', '')"));
    note("an2.ip", "née 1981");
    db.Execute(QStringLiteral("insert into task_cat (name) values ('Garten')"));
    db.Execute(QStringLiteral("insert into tasks (cat_code, priority, date, completed, text, info_plus) values "
                              "(1, 1, '9999-01-01', 0, 'Steuer', ''), (2, 9, '2026-05-01', -1, 'Rosen schneiden', 'Not empty')"));
    note("ta2.ip", "mit Handschuhen");
    db.Execute(QStringLiteral("insert into contact_cat (name) values ('Familie')"));
    db.Execute(QStringLiteral("insert into contacts (cat_code, surname, file_under, names, address, work_tel, home_tel, "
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
    const Counts exported = Interchange::Export({Open(from), from}, ics);
    QCOMPARE(exported.Summary(false), QStringLiteral("3 appointments, 2 day-notes, 3 anniversaries, 2 tasks exported."));
    QCOMPARE(Interchange::Export({Open(from), from}, vcf).added[Interchange::Contacts], 2);

    const QString to = MakeSet(QStringLiteral("to"));
    QCOMPARE(Import(to, ics).Summary(true), QStringLiteral("3 appointments, 2 day-notes, 3 anniversaries, 2 tasks added."));
    QCOMPARE(Import(to, vcf).Summary(true), QStringLiteral("2 contacts added."));
    QCOMPARE(Rows(Open(to), to), Rows(Open(from), from));
    QCOMPARE(Rows(Open(from), from).size(), 12);

    // The UIDs stay the same from one export to the next.
    const QByteArray first = ReadFile(ics);
    Interchange::Export({Open(from), from}, ics);
    static const QRegularExpression uid(QStringLiteral("UID:[^\r]*"));
    QStringList before, after;
    for (const auto& m : uid.globalMatch(QString::fromUtf8(first))) before << m.captured();
    for (const auto& m : uid.globalMatch(QString::fromUtf8(ReadFile(ics)))) after << m.captured();
    QCOMPARE(after, before);
    QCOMPARE(QSet<QString>(before.begin(), before.end()).size(), 10);
}

void TestInterchange::reimportAddsNothing() {
    const QString from = MakeSet(QStringLiteral("from"));
    Fill(Open(from), from);
    const QString ics = env->PathOf(QStringLiteral("all.ics"));
    const QString vcf = env->PathOf(QStringLiteral("all.vcf"));
    Interchange::Export({Open(from), from}, ics);
    Interchange::Export({Open(from), from}, vcf);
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

// Rows go in by the hundred: each note must still find its own entry, past the first batch.
void TestInterchange::manyEntriesKeepTheirNotes() {
    const QString from = MakeSet(QStringLiteral("from"));
    Database& db = Open(from);
    for (int i = 1; i <= 250; ++i) {
        const bool noted = i % 3 == 0;
        db.Execute(QStringLiteral("insert into day_notes (date, text, info_plus) values (?, ?, ?)"),
                   {QDate(2026, 1, 1).addDays(i), QStringLiteral("note %1").arg(i),
                    noted ? QStringLiteral("Not empty") : QString(QLatin1String(""))});
        if (noted)
            WriteFile(from + QStringLiteral("da%1.ip").arg(i), QStringLiteral("the note of %1").arg(i).toUtf8());
    }
    const QString ics = env->PathOf(QStringLiteral("many.ics"));
    Interchange::Export({db, from}, ics);
    const QString to = MakeSet(QStringLiteral("to"));
    Open(to).Execute(QStringLiteral("insert into day_notes (date, text) values ('2020-01-01', 'already there')"));
    QCOMPARE(Import(to, ics).added[Interchange::DayNotes], 250);
    QStringList expected = Rows(db, from);
    expected << QStringLiteral("da 2020-01-01 already there");
    expected.sort();
    QCOMPARE(Rows(Open(to), to), expected);
}

void TestInterchange::appointmentJustAfterMidnight() {
    const QString from = MakeSet(QStringLiteral("from"));
    Open(from).Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values "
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
    Open(from).Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values "
                                      "('2026-07-01', '14:30:00', -1, '01/Jul/2026 02:15 pm', 'Sommer'), "
                                      "('2026-12-01', '00:30:00', 0, '01/Dec/2026 12:20 am', 'Winter')"));
    Open(from).Execute(QStringLiteral("insert into day_notes (date, text) values ('2026-07-01', 'All day')"));
    const QString ics = env->PathOf(QStringLiteral("zones.ics"));
    {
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
    QCOMPARE(Import(to, ics).Summary(true), QStringLiteral("3 appointments, 3 day-notes, 1 anniversary, 1 task added."));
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
}

void TestInterchange::openEndedRepeatFromToday() {
    const QString ics = env->PathOf(QStringLiteral("daily.ics"));
    WriteFile(ics, Calendar("BEGIN:VEVENT\nUID:daily@other\nDTSTAMP:20200101T000000Z\nDTSTART:20200101T070000Z\n"
                            "RRULE:FREQ=DAILY\nSUMMARY:Run\nEND:VEVENT\n"));
    const QString to = MakeSet(QStringLiteral("to"));
    QCOMPARE(Import(to, ics).added[Interchange::Appointments], 99);
    Recordset rs = Open(to).OpenRecordset(QStringLiteral("select min(date) as first, max(date) as last from appointments"),
                                          RecordsetType::ForwardOnly);
    QCOMPARE(rs.Date(u"first"), QDate(2026, 12, 22));
    QCOMPARE(rs.Date(u"last"), QDate(2026, 12, 22).addDays(98));
}

void TestInterchange::malformedCalendarRefused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QByteArray good = "BEGIN:VEVENT\nUID:1\nDTSTAMP:20261101T120000Z\nDTSTART:20261101T120000Z\nSUMMARY:Fine\nEND:VEVENT\n";
    QTest::newRow("unterminated component")
        << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261101T120000Z\nSUMMARY:Open\n")
        << QStringLiteral("Line 10: BEGIN:VEVENT is never ended.");
    QTest::newRow("unterminated calendar") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + good)
                                           << QStringLiteral("Line 1: BEGIN:VCALENDAR is never ended.");
    QTest::newRow("month 13") << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261301T120000Z\nSUMMARY:x\nEND:VEVENT\n")
                              << QStringLiteral("Line 12: 2026-13-1 is no date.");
    QTest::newRow("30 February") << Calendar(good + "BEGIN:VTODO\nUID:2\nSUMMARY:x\nDUE;VALUE=DATE:20260230\nEND:VTODO\n")
                                 << QStringLiteral("Line 13: 2026-2-30 is no date.");
    QTest::newRow("invalid UTF-8") << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261101T120000Z\nSUMMARY:caf\xE9\nEND:VEVENT\n")
                                   << QStringLiteral("Line 13: the line is not valid UTF-8.");
    QTest::newRow("1 MB line") << Calendar(good + "BEGIN:VEVENT\nUID:2\nDTSTART:20261101T120000Z\nSUMMARY:" +
                                           QByteArray(1024 * 1024, 'x') + "\nEND:VEVENT\n")
                               << QStringLiteral("Line 13: the line is 1048584 bytes long; at most 262144 are read.");
    QTest::newRow("mismatched end") << Calendar(good + "BEGIN:VEVENT\nUID:2\nEND:VTODO\n")
                                    << QStringLiteral("Line 12: END:VTODO where VEVENT begun at line 10 should end.");
    QTest::newRow("no calendar") << QByteArray("hello\r\n") << QStringLiteral("Line 1: the line stands outside BEGIN:VCALENDAR and END:VCALENDAR.");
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
        QFAIL("the file was taken in");
    } catch (const Error& e) {
        QCOMPARE(e.description(), QStringLiteral("'bad.ics' was not imported. ") + reason);
    }
    QCOMPARE(Rows(Open(to), to), QStringList());
    QCOMPARE(QDir(to).entryList({QStringLiteral("*.ip")}, QDir::Files), QStringList());
}

void TestInterchange::vcardsOfEveryVersion() {
    const QString vcf = env->PathOf(QStringLiteral("cards.vcf"));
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
    QCOMPARE(Rows(Open(to), to),
             (QStringList{
                 QStringLiteral("co [Contacts] Müller M Jürgen | Hauptstraße 1\r\nHinterhaus\r\nBerlin\r\n10115 | +49 30 1 | "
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
    QTest::newRow("invalid UTF-8") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xFCller\r\nEND:VCARD\r\n"
                                   << QStringLiteral("Line 7: the line is not valid UTF-8.");
    QTest::newRow("broken quoted-printable")
        << good + "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:M=ZZller\r\nEND:VCARD\r\n"
        << QStringLiteral("Line 7: a quoted-printable value holds \"=ZZ\", which is no escape.");
    QTest::newRow("no colon") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN Smith\r\nEND:VCARD\r\n"
                              << QStringLiteral("Line 7: the line has no name and value (\"N Smith\").");
    QTest::newRow("outside") << "N:Loose\r\n" + good
                             << QStringLiteral("Line 1: \"N\" stands outside BEGIN:VCARD and END:VCARD.");
    QTest::newRow("1 MB line") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:" + QByteArray(1024 * 1024, 'x') + "\r\nEND:VCARD\r\n"
                               << QStringLiteral("Line 7: the line is 1048581 bytes long; at most 262144 are read.");
    QByteArray phones;
    for (int i = 0; i < 100000; ++i)
        phones += "TEL:0123 " + QByteArray::number(i) + "\r\n";
    QTest::newRow("100,000 TEL lines") << good + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Many;Phones\r\n" + phones + "END:VCARD\r\n"
                                       << QStringLiteral("Line 46082: the vCard of \"Phones Many\" beginning at line 5 holds "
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
    Interchange::Export({Open(from), from}, env->PathOf(QStringLiteral("first.ics")));  // the identity made
    const QString file = env->PathOf(name);
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 200;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        Interchange::Export({Open(from), from}, file);
    } catch (const Error& e) {
        message = e.description();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(message, QStringLiteral("'%1' cannot be written: %2.").arg(file, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QVERIFY(!QFile::exists(file));
}

QUORVIN_TEST_MAIN(TestInterchange)
#include "tst_interchange.moc"
