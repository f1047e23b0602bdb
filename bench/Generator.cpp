/*
 * Builds a database folder and fills it with random but plausible diary rows, using prepared
 * statements on the raw SQLite handle. Generate runs the whole path: it creates the folder and
 * schema, reopens the database, fills it and closes it, while Fill and PlantFixedDays work on a
 * database that is already open. Both put a Filler to work inside a Batch, so an exception on the
 * way rolls the rows back. The random tables draw from one shared Random, so adding, removing or
 * reordering a draw, a table or a word changes the rows that follow and calls for a new Version.
 */
#include "Generator.h"

#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace Generator {

namespace {

// CreateDataSet makes the database under this name and Generate opens it again by the same name.
const QString DatabaseFile = QStringLiteral("quorvin.mdb");
const QString SoundSettingFile = QStringLiteral("wav_name.dat");
// Marks a row in info_plus as having a note. Each row given this text also gets a file from
// NoteWriter, and the two must stay in step.
constexpr const char* NotEmpty = "Not empty";
constexpr int AlarmLeadMinutes = 10;

// ---- made-up words; a few carry letters beyond ASCII, as real diaries do.

constexpr std::array<const char*, 40> Surnames = {
    "Okafor",   "Smith",  "Nakamura", "Müller",   "García",  "Kowalski",  "O'Brien",  "Lindqvist",
    "Dubois",   "Rossi",  "Novák",    "Petersen", "Haddad",  "Fernández", "Byrne",    "Yilmaz",
    "Walsh",    "Tanaka", "Ivanova",  "Jensen",   "Quinn",   "Abara",     "Erikson",  "Moreau",
    "Schulz",   "Ueda",   "Vargas",   "Zhang",    "Fischer", "Kaur",      "Lefèvre",  "Mensah",
    "Dimitrov", "Clarke", "Horvath",  "Ng",       "Ramos",   "Virtanen",  "van Dijk", "de Souza"};

// FixedDay takes the first twelve of these by position, as it does from Surnames, so reordering
// changes the planted days as well as the random rows.
constexpr std::array<const char*, 24> FirstNames = {
    "Ada",  "Ben",  "Chloé", "Dmitri", "Elif", "Femi",  "Greta", "Hiro", "Ines", "Jonas", "Kemi", "Lars",
    "Maya", "Nils", "Olu",   "Priya",  "Rhys", "Sofía", "Tomás", "Uma",  "Vera", "Wim",   "Yara", "Zoë"};

constexpr std::array<const char*, 16> Places = {
    "the office", "the town hall", "Lisbon", "the clinic", "Kraków", "the station", "the library", "Gdańsk",
    "the school", "the bank",      "Malmö",  "the garage", "Porto",  "the gym",     "the airport", "Zürich"};

// FixedDay indexes this table up to FixedAppointments - 1, which is exactly its last word. Raising
// FixedAppointments above 12 needs more words here first.
constexpr std::array<const char*, 12> WithSomeone = {
    "Meeting with", "Lunch with",  "Call",       "Coffee with",      "Review with",   "Interview with",
    "Dinner with",  "Tennis with", "Visit from", "Appointment with", "Catch-up with", "Drinks with"};

// Must read well both alone and before " at " and a place, as in "Dentist at the clinic".
constexpr std::array<const char*, 16> Errands = {
    "Dentist",          "Doctor",        "Haircut",           "Car service",    "Piano lesson", "Yoga",
    "Team stand-up",    "Budget review", "Parents' evening",  "Flu jab",        "Book club",    "Choir practice",
    "Quarterly report", "Eye test",      "Boiler inspection", "Swimming lesson"};

// The first FixedDayNotes entries are also the day-notes of every planted day.
constexpr std::array<const char*, 16> Notes = {
    "Bin day",          "Pay the electricity bill", "Office closed",        "Renew the passport",
    "Water the plants", "Library books due",        "School holidays",      "Bank holiday",
    "Rent due",         "Working from home",        "Send the invoices",    "Dry cleaning ready",
    "Clocks change",    "Back up the laptop",       "Recycling collection", "Order the groceries"};

// Each ends in a colon because a first name and a surname follow, as in "Birthday: Ada Smith".
constexpr std::array<const char*, 6> Occasions = {
    "Birthday:", "Wedding anniversary:", "Name day:", "Started at the firm:", "Graduation:", "Moved house:"};

constexpr std::array<const char*, 16> Chores = {
    "Write the report",    "Fix the gate",        "Book the holiday",     "Call the plumber",
    "Reply to the letter", "File the tax return", "Clear the loft",       "Update the CV",
    "Plan the party",      "Renew the insurance", "Sort the photographs", "Repaint the shed",
    "Return the parcel",   "Learn the new song",  "Service the bicycle",  "Read the contract"};

constexpr std::array<const char*, 12> Streets = {"High Street", "Station Road", "Church Lane", "Mill Road",
                                                 "Kingsway",    "Park Avenue",  "Rue Lepic",   "Via Roma",
                                                 "Hauptstraße", "Calle Mayor",  "Elm Close",   "Quay Street"};

constexpr std::array<const char*, 12> Towns = {"Bristol", "Leeds",  "Cork", "Lyon", "Turin", "Bremen",
                                               "Sevilla", "Aarhus", "Brno", "Oslo", "Tartu", "Graz"};

const char* EnglishMonth(int month) {
    static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // month must be 1 to 12, as QDate gives for a valid date; the index is not checked.
    return months[std::size_t(month - 1)];
}

// ---- randomness

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // 0 .. n-1; the bias of the modulo is far below anything a benchmark could notice.
    std::uint64_t Below(std::uint64_t n) { return engine_() % n; }
    // Both ends are included: Between(100, 999) is 100 + Below(900). high must not be less than
    // low, since high = low - 1 would divide by zero.
    int Between(int low, int high) { return low + int(Below(std::uint64_t(high - low + 1))); }
    // Chance(30) holds for the draws 0 to 29 out of 0 to 99. It uses up one draw whatever the
    // answer.
    bool Chance(int percent) { return Below(100) < std::uint64_t(percent); }
    template <typename Array>
    const char* Pick(const Array& words) {
        // The table must not be empty, as Below(0) would divide by zero.
        return words[std::size_t(Below(words.size()))];
    }

private:
    std::mt19937_64 engine_;
};

// ---- the days of the range, formatted once

struct Day {
    // Ten characters and the closing zero, which is enough for four-digit years; snprintf would
    // cut off anything longer.
    char iso[11];        // yyyy-MM-dd
    char alarmDate[12];  // dd/Mmm/yyyy
    int year;
};

// Formats both texts of a date together, so that the row loops can bind ready-made text instead of
// formatting dates again for each entry.
Day MakeDay(const QDate& date) {
    Day day{};
    std::snprintf(day.iso, sizeof day.iso, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    std::snprintf(day.alarmDate, sizeof day.alarmDate, "%02d/%s/%04d", date.day(), EnglishMonth(date.month()),
                  date.year());
    day.year = date.year();
    return day;
}

// The alarm text of the moment minutes after the start of day: "dd/mmm/yyyy hh:nn am/pm".
std::string AlarmText(const Day& day, int minutes) {
    // minutes must lie in 0 to 1439. Midnight and noon both show as 12: 5 gives "12:05 am", 725
    // gives "12:05 pm" and 785 gives "01:05 pm".
    const int hour = minutes / 60;
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%s %02d:%02d %s", day.alarmDate, hour12, minutes % 60, hour < 12 ? "am" : "pm");
    return text;
}

// ---- SQLite with errors as Error

[[noreturn]] void Fail(sqlite3* db, const char* what) {
    // The message belongs to the latest call on this connection, so Fail has to come straight
    // after the call that failed.
    throw Error(Error::DatabaseFailure, QStringLiteral("Generating test data failed (%1): %2.")
                                            .arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db))));
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, sql);
}

// One prepared insert, reused for every row.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) : db_(db), sql_(sql) {
        // The persistent flag tells SQLite that the statement will be kept and reused many times.
        // If preparing fails, stmt_ stays null and there is nothing to finalize.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) Fail(db, sql);
    }
    // Finalizing must happen before the connection closes, so an Insert may not outlive the
    // database it was made on.
    ~Insert() { sqlite3_finalize(stmt_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // The text must live until Run.
    Insert& Text(int index, std::string_view text) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. Bindings also
        // survive the reset in Run, so each row must bind every parameter again, or the old
        // pointer would be read. Indexes start at 1. An empty string is stored as empty text,
        // while a view with a null pointer would be stored as NULL.
        Check(sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_STATIC));
        return *this;
    }
    Insert& Int(int index, int value) {
        Check(sqlite3_bind_int(stmt_, index, value));
        return *this;
    }
    // The code the database gave the row.
    std::int64_t Run() {
        // A statement without result rows finishes in a single step, so anything but SQLITE_DONE
        // is an error.
        if (sqlite3_step(stmt_) != SQLITE_DONE) Fail(db_, sql_);
        // Without the reset, the bindings for the next row would be refused.
        sqlite3_reset(stmt_);
        // This is the rowid of the latest insert on the connection, so it has no meaning after a
        // delete.
        return sqlite3_last_insert_rowid(db_);
    }

private:
    void Check(int rc) const {
        // Turns a failed binding into an Error at once, which is what lets callers chain the calls
        // without checking each one.
        if (rc != SQLITE_OK) Fail(db_, sql_);
    }
    sqlite3* db_;
    const char* sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction of our own on the raw handle: rolled back unless committed.
class Batch {
public:
    // SQLite does not nest BEGIN, so this throws if the connection already has a transaction open.
    explicit Batch(sqlite3* db) : db_(db) { Exec(db_, "BEGIN"); }
    ~Batch() {
        // The result is ignored because this may run while an exception is on its way, when a
        // destructor must not throw another.
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void Commit() {
        Exec(db_, "COMMIT");
        // Reached only when COMMIT has succeeded. If it throws, db_ is still set and the
        // destructor rolls back.
        db_ = nullptr;
    }

private:
    sqlite3* db_;
};

// Info Plus notes: a file "<two letters of the table><code>.ip" beside the database.
class NoteWriter {
public:
    // folder must end in a separator, because Write joins the file name straight onto it.
    explicit NoteWriter(const QString& folder) : folder_(folder) {}
    void Write(const char* prefix, std::int64_t code, std::string_view text) {
        // Prefix "ap" and code 17 give "ap17.ip". A file already under that name is overwritten,
        // and a short write counts as a failure.
        QFile file(folder_ + QLatin1String(prefix) + QString::number(code) + QStringLiteral(".ip"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            throw Error(Error::PathAccess,
                        QStringLiteral("The note %1 cannot be written: %2.").arg(file.fileName(), file.errorString()));
        ++written_;
    }
    std::int64_t Written() const { return written_; }

private:
    QString folder_;
    std::int64_t written_ = 0;
};

constexpr std::string_view NoteText = "Bring the papers.\r\nCall ahead if running late.";

// First letter of a surname that is A to Z or a to z, in capitals; "A" when there is none.
std::string FileUnder(std::string_view surname) {
    // Accented letters are skipped, not converted: "Müller" gives "M" and "de Souza" gives "D",
    // but a name starting with "É" would be filed under its next plain letter. No surname in the
    // table yields "X", which ContactsBench relies on for its FixedLetter.
    for (const char c : surname) {
        if (c >= 'a' && c <= 'z') return std::string(1, char(c - 'a' + 'A'));
        if (c >= 'A' && c <= 'Z') return std::string(1, c);
    }
    return "A";
}

// The ASCII letters of a name, in small letters, for an e-mail address.
std::string Mailbox(std::string_view name) {
    // "O'Brien" becomes "obrien" and "Lefèvre" becomes "lefvre", since accented letters are
    // dropped and not replaced.
    std::string out;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z')
            out += char(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            out += c;
    }
    return out;
}

std::string Phone(Random& random, const char* prefix) {
    // The number takes nine characters after the prefix, so a prefix of up to 14 characters fits
    // with the closing zero.
    char text[24];
    std::snprintf(text, sizeof text, "%s %03d %04d", prefix, random.Between(100, 999), random.Between(0, 9999));
    return text;
}

// Writes the rows of every table through one connection, one random stream and one note counter.
// It opens no transaction itself; the caller holds a Batch around the calls.
class Filler {
public:
    Filler(Database& db, const QString& folder, std::uint64_t seed) : db_(db.Handle()), random_(seed), notes_(folder) {
        // Starts a day early, so index 0 is 1999-12-31 and index 1 is 2000-01-01. Random days are
        // drawn from index 1 up, which means that index - 1 exists for each of them.
        for (QDate date = FirstDay.addDays(-1); date <= LastDay; date = date.addDays(1)) days_.push_back(MakeDay(date));
    }

    std::int64_t NotesWritten() const { return notes_.Written(); }

    // Index 0 is the day before FirstDay, for alarms that ring the evening before.
    const Day& RandomDay() { return days_[std::size_t(1 + random_.Below(days_.size() - 1))]; }

    void Appointments(std::int64_t count) {
        Insert insert(db_,
                      "insert into appointments (date, time, alarmed, alarm, text, info_plus) "
                      "values (?1, ?2, ?3, ?4, ?5, ?6)");
        std::string text;
        // Holds "hh:mm:00" and the closing zero. It lives outside the loop, and so does text,
        // because the statement keeps pointers to them.
        char time[9];
        for (std::int64_t i = 0; i < count; ++i) {
            // The same draw as RandomDay, but the index is kept because the alarm may need the day
            // before.
            const std::size_t dayIndex = std::size_t(1 + random_.Below(days_.size() - 1));
            // Mostly working hours, some early and late, always on a five-minute step.
            const int minutes =
                random_.Chance(90) ? 5 * random_.Between(7 * 12, 21 * 12 + 11) : 5 * random_.Between(0, 24 * 12 - 1);
            // The usual hours run from 07:00 to 21:55 (5 * 84 to 5 * 263 minutes), the others from
            // 00:00 to 23:55.
            std::snprintf(time, sizeof time, "%02d:%02d:00", minutes / 60, minutes % 60);
            // Negative for the first ten minutes of a day. An appointment at 00:05 on 2000-01-01
            // gives -5, which becomes minute 1435 of index 0: "31/Dec/1999 11:55 pm".
            const int alarmAt = minutes - AlarmLeadMinutes;
            const std::string alarm =
                alarmAt >= 0 ? AlarmText(days_[dayIndex], alarmAt) : AlarmText(days_[dayIndex - 1], alarmAt + 24 * 60);
            text.clear();
            // Three kinds of text, equally likely: something with a person, an errand at a place,
            // or an errand alone.
            switch (random_.Below(3)) {
                case 0:
                    text.append(random_.Pick(WithSomeone))
                        .append(" ")
                        .append(random_.Pick(FirstNames))
                        .append(" ")
                        .append(random_.Pick(Surnames));
                    break;
                case 1:
                    text.append(random_.Pick(Errands)).append(" at ").append(random_.Pick(Places));
                    break;
                default:
                    text.append(random_.Pick(Errands));
                    break;
            }
            // About one row in a hundred has a note. This is settled before the insert because the
            // row carries the mark, but the file has to wait until Run has returned the code that
            // names it.
            const bool note = random_.Chance(1);
            // alarmed is -1 for about 30 rows in a hundred and 0 for the rest. The alarm text is
            // filled in either way.
            insert.Text(1, days_[dayIndex].iso)
                .Text(2, time)
                .Int(3, random_.Chance(30) ? -1 : 0)
                .Text(4, alarm)
                .Text(5, text)
                .Text(6, note ? NotEmpty : "");
            const std::int64_t code = insert.Run();
            if (note) notes_.Write("ap", code, NoteText);
        }
    }

    void DayNotes(std::int64_t count) {
        Insert insert(db_, "insert into day_notes (date, text, info_plus) values (?1, ?2, ?3)");
        for (std::int64_t i = 0; i < count; ++i) {
            const bool note = random_.Chance(1);
            // The bound pointers lead to string literals and to days_, which does not change after
            // the constructor, so they are still valid in Run.
            insert.Text(1, RandomDay().iso).Text(2, random_.Pick(Notes)).Text(3, note ? NotEmpty : "");
            const std::int64_t code = insert.Run();
            if (note) notes_.Write("da", code, NoteText);
        }
    }

    void Anniversaries(std::int64_t count) {
        Insert insert(db_, "insert into anniversaries (date, first_year, text, info_plus) values (?1, ?2, ?3, ?4)");
        std::string text;
        char date[11];
        for (std::int64_t i = 0; i < count; ++i) {
            // Any day of the leap year 1996, 29 February included.
            const QDate day = QDate(1996, 1, 1).addDays(qint64(random_.Below(366)));
            // The date column holds just month and day under the fixed year 1996; the year of the
            // event goes into first_year. Offset 59 from 1 January gives 1996-02-29. FixedDay
            // looks rows up by the same form, so the two must agree.
            std::snprintf(date, sizeof date, "1996-%02d-%02d", day.month(), day.day());
            text.assign(random_.Pick(Occasions))
                .append(" ")
                .append(random_.Pick(FirstNames))
                .append(" ")
                .append(random_.Pick(Surnames));
            const bool note = random_.Chance(1);
            insert.Text(1, date)
                .Int(2, random_.Chance(30) ? 0 : random_.Between(1900, 2020))
                .Text(3, text)
                .Text(4, note ? NotEmpty : "");
            const std::int64_t code = insert.Run();
            if (note) notes_.Write("an", code, NoteText);
        }
    }

    void Tasks(std::int64_t count) {
        // The category is written into the statement as 1, so ?1 is the priority, and the
        // parameter numbers do not match the column positions.
        Insert insert(db_,
                      "insert into tasks (cat_code, priority, date, completed, text, info_plus) "
                      "values (1, ?1, ?2, ?3, ?4, ?5)");
        for (std::int64_t i = 0; i < count; ++i) {
            const bool note = random_.Chance(1);
            // About 30 tasks in a hundred get the date 9999-01-01, which sorts after every
            // generated day.
            insert.Int(1, random_.Between(1, 9))
                .Text(2, random_.Chance(30) ? "9999-01-01" : RandomDay().iso)
                .Int(3, random_.Chance(20) ? -1 : 0)
                .Text(4, random_.Pick(Chores))
                .Text(5, note ? NotEmpty : "");
            const std::int64_t code = insert.Run();
            if (note) notes_.Write("ta", code, NoteText);
        }
    }

    void Contacts(std::int64_t count) {
        Insert insert(db_,
                      "insert into contacts (cat_code, surname, file_under, names, address, work_tel, home_tel, "
                      "mobile_tel, email, info_plus) values (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        std::string address;
        std::string email;
        for (std::int64_t i = 0; i < count; ++i) {
            // These strings are named variables because the statement keeps pointers to them.
            // Temporaries in the chain of bindings would be gone before Run on the later line.
            const std::string surname = random_.Pick(Surnames);
            const std::string names = random_.Pick(FirstNames);
            const std::string fileUnder = FileUnder(surname);
            address =
                std::to_string(random_.Between(1, 250)) + " " + random_.Pick(Streets) + "\r\n" + random_.Pick(Towns);
            // An address, and likewise each phone number, is missing from some contacts; it is
            // then stored as empty text, not as NULL.
            email = random_.Chance(70) ? Mailbox(names) + "." + Mailbox(surname) + "@example.org" : std::string();
            const std::string work = random_.Chance(50) ? Phone(random_, "020") : std::string();
            const std::string home = random_.Chance(60) ? Phone(random_, "01632") : std::string();
            const std::string mobile = random_.Chance(80) ? Phone(random_, "07700") : std::string();
            const bool note = random_.Chance(1);
            insert.Text(1, surname)
                .Text(2, fileUnder)
                .Text(3, names)
                .Text(4, address)
                .Text(5, work)
                .Text(6, home)
                .Text(7, mobile)
                .Text(8, email)
                .Text(9, note ? NotEmpty : "");
            const std::int64_t code = insert.Run();
            if (note) notes_.Write("co", code, NoteText);
        }
    }

    // Draws nothing at random, so the result depends on the date alone. Clearing the day first
    // means that a second call leaves the same entries instead of doubling them.
    void FixedDay(const QDate& date) {
        const Day day = MakeDay(date);
        char annDate[11];
        std::snprintf(annDate, sizeof annDate, "1996-%02d-%02d", date.month(), date.day());
        {
            // Insert serves for a delete too, since that also finishes in one step. The code
            // returned by Run is ignored here.
            Insert wipe(db_, "delete from appointments where date = ?1");
            wipe.Text(1, day.iso).Run();
        }
        {
            Insert wipe(db_, "delete from day_notes where date = ?1");
            wipe.Text(1, day.iso).Run();
        }
        {
            // This also removes generated anniversaries, which fall on any day of the year. Of two
            // planted dates with the same month and day, the later call's anniversaries remain.
            Insert wipe(db_, "delete from anniversaries where date = ?1");
            wipe.Text(1, annDate).Run();
        }
        Insert anniversary(db_,
                           "insert into anniversaries (date, first_year, text, info_plus) values (?1, ?2, ?3, ?4)");
        // The row is inserted while the arguments are worked out, so its code is known before the
        // file is written. A day in 2030 gets the first year 2005.
        notes_.Write("an",
                     anniversary.Text(1, annDate)
                         .Int(2, date.year() - 25)
                         .Text(3, "Wedding anniversary: Ada and Femi")
                         .Text(4, NotEmpty)
                         .Run(),
                     NoteText);
        anniversary.Text(1, annDate).Int(2, 0).Text(3, "Name day: Zoë").Text(4, "").Run();

        Insert note(db_, "insert into day_notes (date, text, info_plus) values (?1, ?2, ?3)");
        for (int i = 0; i < FixedDayNotes; ++i) {
            // One of the day-notes, the first, has a note file.
            const bool marked = i == 0;
            const std::int64_t code =
                note.Text(1, day.iso).Text(2, Notes[std::size_t(i)]).Text(3, marked ? NotEmpty : "").Run();
            if (marked) notes_.Write("da", code, NoteText);
        }

        Insert appointment(db_,
                           "insert into appointments (date, time, alarmed, alarm, text, info_plus) "
                           "values (?1, ?2, ?3, ?4, ?5, ?6)");
        char time[9];
        for (int i = 0; i < FixedAppointments; ++i) {
            const int minutes = 8 * 60 + 45 * i;  // 08:00 to 16:15
            std::snprintf(time, sizeof time, "%02d:%02d:00", minutes / 60, minutes % 60);
            // The earliest alarm is 07:50, so it never falls on the day before.
            const std::string alarm = AlarmText(day, minutes - AlarmLeadMinutes);
            // Marks the appointments 1, 5 and 9. The alarm below is on for 0, 3, 6 and 9, so
            // number 9 has both.
            const bool marked = i % 4 == 1;
            const std::string text = std::string(WithSomeone[std::size_t(i)]) + " " + FirstNames[std::size_t(i)] + " " +
                                     Surnames[std::size_t(i)];
            const std::int64_t code = appointment.Text(1, day.iso)
                                          .Text(2, time)
                                          .Int(3, i % 3 == 0 ? -1 : 0)
                                          .Text(4, alarm)
                                          .Text(5, text)
                                          .Text(6, marked ? NotEmpty : "")
                                          .Run();
            if (marked) notes_.Write("ap", code, NoteText);
        }
    }

private:
    // Borrowed from the Database passed in, which must outlive the Filler.
    sqlite3* db_;
    Random random_;
    NoteWriter notes_;
    std::vector<Day> days_;
};

// The counts asked for equal the rows made, because each loop inserts exactly its count or throws.
std::int64_t Total(const Options& o) { return o.appointments + o.dayNotes + o.anniversaries + o.tasks + o.contacts; }

// A generous page cache while the indexes are built in random order; the program's own
// setting comes back with the next opening.
void FastFill(sqlite3* db) { Exec(db, "PRAGMA cache_size = -262144"); }

}  // namespace

Options Options::InProportion(std::int64_t appointments, std::uint64_t seed) {
    Options options;
    options.seed = seed;
    // The divisions round down: 25 appointments bring 2 day-notes, 2 anniversaries and no tasks or
    // contacts.
    options.appointments = appointments;
    options.dayNotes = appointments / 10;
    options.anniversaries = appointments / 10;
    options.tasks = appointments / 100;
    options.contacts = appointments / 100;
    return options;
}

void CreateDataSet(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw Error(Error::PathAccess, QStringLiteral("The folder '%1' cannot be created.").arg(folder));
    const QString path = QDir(folder).filePath(DatabaseFile);
    Database::CreateDatabase(path);
    {
        // The inner block lets go of this database before the function returns, as Generate opens
        // the file again.
        auto db = Database::OpenDatabase(path);
        Schema::Create(*db);
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves no
    // half-written file under the real name.
    QSaveFile wav(QDir(folder).filePath(SoundSettingFile));
    if (!wav.open(QIODevice::WriteOnly) || wav.write("ding.wav\r\n") < 0 || !wav.commit())
        throw Error(Error::PathAccess,
                    QStringLiteral("The file '%1' cannot be written: %2.").arg(wav.fileName(), wav.errorString()));
}

Made Fill(Database& db, const QString& folder, const Options& options) {
    QElapsedTimer timer;
    timer.start();
    // Set before the transaction starts. A negative cache_size counts in KiB, which makes this 256
    // MiB.
    FastFill(db.Handle());
    Filler filler(db, folder, options.seed);
    Batch batch(db.Handle());
    // The order of these five calls is part of what a seed means, as each goes on from where the
    // previous one left the random stream.
    filler.Appointments(options.appointments);
    filler.DayNotes(options.dayNotes);
    filler.Anniversaries(options.anniversaries);
    filler.Tasks(options.tasks);
    filler.Contacts(options.contacts);
    batch.Commit();
    return Made{Total(options), filler.NotesWritten(), double(timer.nsecsElapsed()) / 1e9};
}

Made Generate(const QString& folder, const Options& options) {
    QElapsedTimer timer;
    timer.start();
    CreateDataSet(folder);
    // Fill and the NoteWriter inside it need the closing separator, which absolutePath leaves out.
    const QString withSeparator = QDir(folder).absolutePath() + QLatin1Char('/');
    auto db = Database::OpenDatabase(withSeparator + DatabaseFile);
    Made made = Fill(*db, withSeparator, options);
    db->Close();
    // Replaces the time from Fill, so the figure also covers creating, opening and closing the
    // database.
    made.seconds = double(timer.nsecsElapsed()) / 1e9;
    return made;
}

void PlantFixedDays(Database& db, const QString& folder, const std::vector<QDate>& days) {
    // The seed has no effect, since FixedDay makes no random draws.
    Filler filler(db, folder, 0);
    Batch batch(db.Handle());
    for (const QDate& day : days) filler.FixedDay(day);
    batch.Commit();
}

}  // namespace Generator
