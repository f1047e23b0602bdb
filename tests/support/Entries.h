#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariantMap>

#include <optional>

class Database;

// Entries made through the storage layer, for the tests that need rows of every kind whatever
// views and editors exist. A marked entry only carries "Not empty" in info_plus: the test
// writes its note file itself when it wants one.
namespace Entries {

int Add(Database& db, const QString& table, const QVariantMap& fields);

int Appointment(Database& db, const QDate& date, const QTime& time, const QString& text, bool marked = false);
int DayNote(Database& db, const QDate& date, const QString& text, bool marked = false);
// Only the day and month of date count.
int Anniversary(Database& db, const QDate& date, int firstYear, const QString& text, bool marked = false);
int Task(Database& db, const QString& text, bool marked = false);
int Contact(Database& db, const QString& surname, bool marked = false);

// The info_plus of the row, or nothing when there is no such row.
std::optional<QString> InfoPlus(Database& db, const QString& table, int code);
int Count(Database& db, const QString& table);

// Writes bytes to path as they are; the test fails when it cannot.
void WriteFile(const QString& path, const QByteArray& bytes);
// The bytes at path, or nothing when there is no file.
std::optional<QByteArray> ReadFile(const QString& path);

}  // namespace Entries
