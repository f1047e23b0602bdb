#pragma once

#include <QString>

#include <memory>
#include <vector>

class Database;

// The seven tables of a data set's database, defined once as data: the CREATE TABLE texts,
// the constraints and the readable refusals are all derived from these rows.
namespace Schema {

// Marks the file as ours (PRAGMA application_id), so another program's SQLite file is refused.
inline constexpr int ApplicationId = 0x51525631;
inline constexpr int Version = 1;  // PRAGMA user_version

enum class FieldType { Boolean = 1, Byte = 2, Integer = 3, Long = 4, Date = 8, Text = 10, Memo = 12 };

struct FieldDef {
    const char* name;
    FieldType type;
    int size = 0;                // Text fields: the most characters
    bool autoIncrement = false;  // the code field
    bool required = false;
    bool allowZeroLength = false;        // Text and Memo
    const char* defaultValue = nullptr;  // as stored, e.g. "''" or "'9999-01-01'"
    bool indexed = false;                // a plain index ind_<name>
    bool timeOfDay = false;              // a Date field that holds only the time ("HH:MM:SS")
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    const char* initialName = nullptr;  // the built-in category row, for the two category tables
};

const std::vector<TableDef>& Tables();
const TableDef* FindTable(QStringView name);
const FieldDef* FindField(const TableDef& table, QStringView field);

// Builds the tables, indexes and initial rows in db (a new, empty database) in one
// transaction, and stamps ApplicationId and Version. Throws Error.
void Create(Database& db);

// Refuses a data set's database that this version cannot use: one of a newer schema version,
// one that holds none of the tables (never finished), or one that lacks a table or a field.
// Reads only. Throws Error (NotADataSet) with a description that names what is wrong.
void Verify(Database& db);

// The indexes added since a schema version was stamped: a data set made before them lacks
// them. AddMissingIndexes creates those it lacks (reading only when none is missing); it is
// for a data set that passed every check at open, never for a refused one. Throws Error.
bool HasMissingIndexes(Database& db);

// The indexes of texts are kept in the order of Collation::Version(), which the data set
// records. An opening that finds none recorded (a data set of an earlier version) or another
// (another ICU) rebuilds them first, since an index read in another order than it was built in
// finds the wrong rows. Returns whether it rebuilt them. Throws Error.
bool KeepIndexOrder(Database& db);
// The same for a database opened read-only, where they cannot be rebuilt: one in another order
// is read from a private copy with its indexes rebuilt (Database::OpenPrivateCopy), which
// refuses writes as the original does, in place of db. Throws Error.
std::unique_ptr<Database> InIndexOrder(std::unique_ptr<Database> db);
// The order recorded; empty when none is.
QString IndexOrder(Database& db);
void AddMissingIndexes(Database& db);

}  // namespace Schema
