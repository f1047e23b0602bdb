#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

class Database;

// Test data for benchmarks and manual trials: a data set made exactly as the program makes
// one, then filled with made-up but plausible entries. The same seed always gives the same
// rows, on every machine (std::mt19937_64 is fully specified, and no std:: distribution is
// used, since those differ between standard libraries).
namespace Generator {

// Raise when the rows made from a seed change, so cached data sets are made again.
inline constexpr int Version = 1;

// Entries are spread over these 30 years; the years after them stay free for days of a
// known shape (PlantFixedDays).
inline const QDate FirstDay{2000, 1, 1};
inline const QDate LastDay{2029, 12, 31};

struct Options {
    std::uint64_t seed = 1;
    std::int64_t appointments = 0;
    std::int64_t dayNotes = 0;
    std::int64_t anniversaries = 0;
    std::int64_t tasks = 0;
    std::int64_t contacts = 0;

    // The usual mix for a number of appointments: a day-note and an anniversary for every ten,
    // a task and a contact for every hundred.
    static Options InProportion(std::int64_t appointments, std::uint64_t seed = 1);
};

struct Made {
    std::int64_t rows = 0;       // in all tables
    std::int64_t noteFiles = 0;  // Info Plus notes written
    double seconds = 0;
};

// Makes folder (and its parents) when missing, then a new data set in it: Database::CreateDatabase,
// Database::OpenDatabase, Schema::Create and wav_name.dat, as the program does. Throws Error,
// also when the folder already holds a database.
void CreateDataSet(const QString& folder);

// Adds the rows of options to the open data set in folder (ending in the separator), in one
// transaction through prepared statements, and writes the Info Plus note of every entry marked
// "Not empty". Throws Error.
Made Fill(Database& db, const QString& folder, const Options& options);

// CreateDataSet and Fill.
Made Generate(const QString& folder, const Options& options);

// Gives each day the same entries whatever the size of the data set, so that timings of
// different sizes compare like with like: the day's appointments and day-notes, and the
// anniversaries of its day and month, are replaced by 2 anniversaries, 3 day-notes and 12
// appointments. Meant for days after LastDay, where the generator puts nothing. Throws Error.
void PlantFixedDays(Database& db, const QString& folder, const std::vector<QDate>& days);

// What PlantFixedDays puts on each day.
inline constexpr int FixedAnniversaries = 2;
inline constexpr int FixedDayNotes = 3;
inline constexpr int FixedAppointments = 12;

}  // namespace Generator
