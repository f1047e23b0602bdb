#pragma once

// How field values pass between callers (QVariant) and SQLite: the stored forms of dates,
// times, yes/no and numbers, and the read forms they come back as. Internal to src/storage.

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <sqlite3.h>

#include <optional>

namespace Storage {

// How a column's values are read and written, from its declared type.
enum class Kind { Integer, Boolean, Date, Time, Text, Dynamic };

// The declared column types the schema uses; each has the SQLite affinity its values need
// (dates, times and memos TEXT, so "123" or "1996" stays text).
inline constexpr const char* DeclInteger = "INTEGER";
inline constexpr const char* DeclSmallInt = "SMALLINT";
inline constexpr const char* DeclByte = "TINYINT";
inline constexpr const char* DeclBoolean = "BOOLEAN";
inline constexpr const char* DeclDate = "DATE TEXT";
inline constexpr const char* DeclTime = "TIME TEXT";
inline constexpr const char* DeclMemo = "MEMO TEXT";
inline constexpr const char* DeclText = "VARCHAR";  // followed by (size)

Kind KindOfDecltype(const char* decltype_);

// Letter case ignored, no allocation.
bool SameName(QStringView a, QStringView b);

// No value: an invalid or null variant, or an invalid date, time or date-time.
bool IsNullValue(const QVariant& v);
// A whole number read back: int where it fits, otherwise qint64.
QVariant ReadInteger(qint64 n);

// A column's text as SQLite gives it.
QString ColumnText(sqlite3_stmt* stmt, int index);
// "yyyy-MM-dd" and "hh:mm:ss" as stored, read from SQLite's bytes without making a text first.
std::optional<QDate> StoredDate(sqlite3_stmt* stmt, int index);
std::optional<QTime> StoredTime(sqlite3_stmt* stmt, int index);

// The value in the form callers read (int, bool, QDate, QTime, QString, null).
QVariant ReadColumn(sqlite3_stmt* stmt, int index, Kind kind);
// The value as it is stored for kind; throws Error (InvalidValue) when it does not convert.
QVariant ToStorage(Kind kind, const QVariant& value, QStringView fieldName);
// The stored form back to the read form.
QVariant FromStorage(Kind kind, const QVariant& stored);
// Binds value to the "?" at index (1-based); returns SQLite's result code.
[[nodiscard]] int Bind(sqlite3_stmt* stmt, int index, const QVariant& value);

std::optional<QDate> ParseDate(QStringView text);
std::optional<QTime> ParseTime(QStringView text);
QString IsoDate(QDate date);
QString IsoTime(QTime time);

}  // namespace Storage
