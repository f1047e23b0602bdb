/*
 * Defines the tables of a data set once, in Tables(), and derives the rest from that list: the SQL
 * that creates them, the check that an opened database fits them, and the wording of a refused
 * value. Constraint names tie the last part to the first, since ConstraintError finds the field
 * and rule by the name that ColumnSql wrote into the database. Text columns and their indexes
 * depend on a collation whose version is stored in the database; KeepIndexOrder and InIndexOrder
 * rebuild the indexes when that version differs from the running one. Create builds a new database
 * in one transaction, while Verify only reads.
 */
#include "Schema.h"

#include "Collation.h"
#include "Database.h"
#include "SearchIndex.h"
#include "StorageInternal.h"
#include "base/Error.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include <QCoreApplication>
#include <map>

namespace Schema {

namespace {

using T = FieldType;

// The key of each table. ColumnSql treats an auto-increment field apart and ignores its other
// settings.
FieldDef Code() { return FieldDef{"code", T::Long, 0, true, true, false, nullptr, false, false}; }
// Zero-length allowed, default the empty text, and required.
FieldDef Blank(const char* name, T type, int size = 0) {
    return FieldDef{name, type, size, false, true, true, "''", false, false};
}
// NOT NULL with no default, so an insert that leaves the field out fails. A text field of this
// sort also refuses the empty text through its ZeroLength check.
FieldDef Required(const char* name, T type, int size = 0) {
    return FieldDef{name, type, size, false, true, false, nullptr, false, false};
}
// May be NULL, but a text field still refuses the empty text: the alarm of an appointment is
// either NULL or 1 to 20 characters long.
FieldDef Plain(const char* name, T type, int size = 0) {
    return FieldDef{name, type, size, false, false, false, nullptr, false, false};
}
// This and the next two take a copy, change one setting and return it, so they can be nested, as
// in Indexed(TimeOfDay(Plain(...))).
FieldDef Indexed(FieldDef field) {
    field.indexed = true;
    return field;
}
FieldDef Defaulting(FieldDef field, const char* value) {
    // The value goes into the SQL as it stands after DEFAULT, so a text or date must bring its own
    // single quotes, as '9999-01-01' does.
    field.defaultValue = value;
    return field;
}
FieldDef TimeOfDay(FieldDef field) {
    field.timeOfDay = true;
    return field;
}

std::vector<FieldDef> CategoryFields() { return {Code(), Required("name", T::Text, 30)}; }

bool IsText(const FieldDef& f) { return f.type == T::Text || f.type == T::Memo; }

// ColumnSql writes this type and Verify later compares it with what the database reports, so
// changing a name here makes existing databases fail verification. The size of a Text field is not
// included; both callers add it.
const char* DeclaredType(const FieldDef& f) {
    using namespace Storage;
    switch (f.type) {
        case T::Boolean:
            return DeclBoolean;
        case T::Byte:
            return DeclByte;
        case T::Integer:
            return DeclSmallInt;
        case T::Long:
            return DeclInteger;
        case T::Date:
            // Dates and times of day share one FieldType; only the timeOfDay flag tells them
            // apart.
            return f.timeOfDay ? DeclTime : DeclDate;
        case T::Text:
            return DeclText;
        case T::Memo:
            return DeclMemo;
    }
    return "";
}

// The rules a field's CHECK constraints stand for; each constraint is named
// <table>_<field>_<rule>, so a refusal can be told back in words.
enum class Rule { Size, ZeroLength, YesNo, Range, Date, Time };

// These words become part of constraint names stored in each database. If one changes,
// ConstraintError no longer recognises that rule in databases created earlier.
const char* RuleName(Rule rule) {
    switch (rule) {
        case Rule::Size:
            return "size";
        case Rule::ZeroLength:
            return "zerolength";
        case Rule::YesNo:
            return "yesno";
        case Rule::Range:
            return "range";
        case Rule::Date:
            return "date";
        case Rule::Time:
            return "time";
    }
    return "";
}

struct Check {
    Rule rule;
    QString expression;
};

// Does not double quotes inside the name, so it is meant for the fixed names of the definitions,
// not for names from outside.
QString Q(const char* name) { return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"'); }

// Builds the conditions a stored value must meet. NULL passes them all, because SQLite accepts a
// CHECK whose result is NULL and the date rules compare with IS; refusing NULL is left to NOT
// NULL. The category name, a Text of 30, gets length("name") <= 30 and length("name") > 0. For a
// date, '2023-02-30' is normalised to '2023-03-02', which differs from the value given, so the row
// is refused.
std::vector<Check> ChecksOf(const FieldDef& f) {
    const QString c = Q(f.name);
    std::vector<Check> checks;
    if (f.type == T::Text && f.size > 0)
        checks.push_back({Rule::Size, QStringLiteral("length(%1) <= %2").arg(c).arg(f.size)});
    if (IsText(f) && !f.allowZeroLength) checks.push_back({Rule::ZeroLength, QStringLiteral("length(%1) > 0").arg(c)});
    if (f.type == T::Boolean) checks.push_back({Rule::YesNo, QStringLiteral("%1 IN (-1, 0)").arg(c)});
    if (f.type == T::Byte) checks.push_back({Rule::Range, QStringLiteral("%1 BETWEEN 0 AND 255").arg(c)});
    if (f.type == T::Integer) checks.push_back({Rule::Range, QStringLiteral("%1 BETWEEN -32768 AND 32767").arg(c)});
    // Dates and times only in the one stored form, so they compare and index correctly. The
    // "+0" makes SQLite normalise, so an impossible day (30 February) comes back changed.
    if (f.type == T::Date && !f.timeOfDay)
        checks.push_back({Rule::Date, QStringLiteral("date(%1, '+0 days') IS %1").arg(c)});
    if (f.type == T::Date && f.timeOfDay)
        checks.push_back({Rule::Time, QStringLiteral("time(%1, '+0 seconds') IS %1").arg(c)});
    return checks;
}

// Gives, for example, tasks_priority_range. The name is written unquoted into the SQL and is also
// the key in Constraints(), so it must stay a plain identifier and be unique across the tables.
QString ConstraintName(const TableDef& t, const FieldDef& f, Rule rule) {
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(t.name), QLatin1String(f.name), QLatin1String(RuleName(rule)));
}

QString IndexName(const TableDef& t, const FieldDef& f) {
    // Index names are shared by all tables of a database, so ind_date of each table carries its table.
    return QStringLiteral("%1_ind_%2").arg(QLatin1String(t.name), QLatin1String(f.name));
}

QString ColumnSql(const TableDef& t, const FieldDef& f) {
    // SQLite makes a column the table's row id only when its type is exactly INTEGER with PRIMARY
    // KEY, so the declared type is not used here. AUTOINCREMENT keeps the code of a deleted row
    // from being given out again.
    if (f.autoIncrement) return Q(f.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = Q(f.name) + u' ' + QLatin1String(DeclaredType(f));
    if (f.type == T::Text) sql += QStringLiteral("(%1)").arg(f.size);
    // An index on the column takes over this collation, which is how the REINDEX in KeepIndexOrder
    // finds the indexes to rebuild.
    if (IsText(f)) sql += QStringLiteral(" COLLATE ") + QLatin1String(Collation::Name);
    if (f.required) sql += QStringLiteral(" NOT NULL");
    if (f.defaultValue) sql += QStringLiteral(" DEFAULT ") + QLatin1String(f.defaultValue);
    // For the priority of a task this adds CONSTRAINT tasks_priority_range CHECK ("priority"
    // BETWEEN 0 AND 255).
    for (const Check& check : ChecksOf(f))
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(ConstraintName(t, f, check.rule), check.expression);
    return sql;
}

QString CreateTableSql(const TableDef& t) {
    QStringList columns;
    for (const FieldDef& f : t.fields) columns << ColumnSql(t, f);
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(Q(t.name), columns.join(QStringLiteral(",\n  ")));
}

// Indexes of more than one field, each for the order of a view's list.
struct CompositeIndex {
    const char* name;
    const char* table;
    // SQL text used as it stands, with its own quotes and sort directions.
    const char* columns;
};

// The Tasks view's order: with it the list is read in order instead of sorted afresh.
constexpr CompositeIndex CompositeIndexes[] = {
    {"tasks_ind_order", "tasks", "\"priority\", \"completed\" DESC, \"date\""},
};

// Has no IF NOT EXISTS, so it fails on an index already there: AddMissingIndexes asks IndexExists
// first, and Create runs on a new database.
QString CreateIndexSql(const CompositeIndex& index) {
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(QLatin1String(index.name), Q(index.table), QLatin1String(index.columns));
}

bool IndexExists(Database& db, const char* name) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select name from sqlite_master where type = 'index' and name = ?"),
                                    RecordsetType::ForwardOnly, {QLatin1String(name)});
    return !rs.AtEOF();
}

// The pointers lead into the static list of Tables(), which is never changed after it is built, so
// they stay valid.
struct ConstraintInfo {
    const TableDef* table;
    const FieldDef* field;
    Rule rule;
};

// Built at the first call from the same ChecksOf and ConstraintName that ColumnSql uses, so each
// constraint written into a new table has its entry here.
const std::map<QString, ConstraintInfo>& Constraints() {
    static const std::map<QString, ConstraintInfo> constraints = [] {
        std::map<QString, ConstraintInfo> map;
        for (const TableDef& t : Tables())
            for (const FieldDef& f : t.fields)
                for (const Check& check : ChecksOf(f)) map[ConstraintName(t, f, check.rule)] = {&t, &f, check.rule};
        return map;
    }();
    return constraints;
}

}  // namespace

// Verify holds every database against this list: a table or field added here, or a changed type or
// text size, makes existing databases be refused. Names must be in lower case, because Verify
// looks them up among lower-cased names. The optional third value is the name of a first row that
// Create inserts.
const std::vector<TableDef>& Tables() {
    static const std::vector<TableDef> tables = {
        {"day_notes",
         {Code(), Indexed(Plain("date", T::Date)), Required("text", T::Memo), Blank("info_plus", T::Text, 20)}},
        {"appointments",
         {Code(), Indexed(Plain("date", T::Date)), Indexed(TimeOfDay(Plain("time", T::Date))),
          Required("alarmed", T::Boolean), Indexed(Plain("alarm", T::Text, 20)), Required("text", T::Memo),
          Blank("info_plus", T::Text, 20)}},
        {"anniversaries",
         {Code(), Indexed(Plain("date", T::Date)), Required("first_year", T::Integer), Required("text", T::Memo),
          Blank("info_plus", T::Text, 20)}},
        {"task_cat", CategoryFields(), "Tasks"},
        {"tasks",
         {Code(), Required("cat_code", T::Long), Required("priority", T::Byte),
          Indexed(Defaulting(Plain("date", T::Date), "'9999-01-01'")), Required("completed", T::Boolean),
          Required("text", T::Memo), Blank("info_plus", T::Text, 20)}},
        {"contact_cat", CategoryFields(), "Contacts"},
        {"contacts",
         {Code(), Required("cat_code", T::Long), Indexed(Required("surname", T::Text, 30)),
          Indexed(Required("file_under", T::Text, 1)), Blank("names", T::Text, 30), Blank("address", T::Memo),
          Blank("work_tel", T::Text, 30), Blank("home_tel", T::Text, 30), Blank("mobile_tel", T::Text, 30),
          Blank("email", T::Text, 60), Blank("info_plus", T::Text, 20)}},
    };
    return tables;
}

// Returns null for an unknown name; letter case does not matter.
const TableDef* FindTable(QStringView name) {
    for (const TableDef& t : Tables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// The result points into the given table, so it lives only as long as that table does.
const FieldDef* FindField(const TableDef& table, QStringView field) {
    for (const FieldDef& f : table.fields)
        if (field.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

namespace {

// Not part of Tables(), so Verify does not demand it; IndexOrder copes with its absence.
const QString IndexOrderTable = QStringLiteral("collation_version");

// Leaves exactly one row however often it runs. Both callers have a transaction open, so the
// recorded version is committed together with the indexes it describes.
void RecordIndexOrder(Database& db) {
    db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (version TEXT NOT NULL)").arg(IndexOrderTable));
    db.Execute(QStringLiteral("DELETE FROM %1").arg(IndexOrderTable));
    db.Execute(QStringLiteral("INSERT INTO %1 (version) VALUES (?)").arg(IndexOrderTable),
               {QString::fromUtf8(Collation::Version())});
}

}  // namespace

// Returns the collation version the indexes were last built with, or a null text when the table or
// its row is missing. The table is looked up first, since selecting from one that does not exist
// would be an error.
QString IndexOrder(Database& db) {
    {
        Recordset exists =
            db.OpenRecordset(QStringLiteral("select name from sqlite_master where type = 'table' and name = ?"),
                             RecordsetType::ForwardOnly, {IndexOrderTable});
        // The inner block ends the lookup's statement before the next one opens.
        if (exists.AtEOF()) return QString();
    }
    Recordset rs =
        db.OpenRecordset(QStringLiteral("select version from %1").arg(IndexOrderTable), RecordsetType::ForwardOnly);
    return rs.AtEOF() ? QString() : rs.Text(u"version");
}

// An index holds its rows in the order the collation gave when they were written. If a different
// version orders texts differently, searches through the old index can miss rows, so the indexes
// are rebuilt. Returns true when that was done and false when the versions already agreed, in
// which case nothing is written.
bool KeepIndexOrder(Database& db) {
    if (IndexOrder(db) == QString::fromUtf8(Collation::Version())) return false;
    Transaction transaction(db);
    // Given a collation's name, REINDEX rebuilds every index that uses it and leaves the others
    // alone.
    db.Execute(QStringLiteral("REINDEX %1").arg(QLatin1String(Collation::Name)));
    RecordIndexOrder(db);
    transaction.Commit();
    return true;
}

// Takes over the database and returns one whose indexes fit the running collation. A writable
// database is rebuilt in place and a read-only one that already fits comes back as it is.
// Otherwise the caller gets a private copy in its place, so the returned object need not be the
// one passed in.
std::unique_ptr<Database> InIndexOrder(std::unique_ptr<Database> db) {
    if (!db->IsReadOnly()) {
        KeepIndexOrder(*db);
        return db;
    }
    if (IndexOrder(*db) == QString::fromUtf8(Collation::Version())) return db;
    auto copy = Database::OpenPrivateCopy(*db);
    // The original is let go only after the copy has been taken from it.
    db.reset();
    KeepIndexOrder(*copy);
    // Must come after KeepIndexOrder, which writes to the copy; from here on the copy refuses
    // writes as the read-only original did.
    copy->RefuseWrites();
    return copy;
}

void Create(Database& db) {
    Transaction transaction(db);
    for (const TableDef& t : Tables()) {
        db.Execute(CreateTableSql(t));
        for (const FieldDef& f : t.fields)
            if (f.indexed)
                db.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(IndexName(t, f), Q(t.name), Q(f.name)));
        // Gives task_cat the row "Tasks" and contact_cat the row "Contacts"; as the first row of a
        // new table, each gets code 1.
        if (t.initialName)
            db.Execute(QStringLiteral("INSERT INTO %1 (name) VALUES (?)").arg(Q(t.name)),
                       {QString::fromLatin1(t.initialName)});
    }
    for (const CompositeIndex& index : CompositeIndexes) db.Execute(CreateIndexSql(index));
    SearchIndex::Create(db);
    RecordIndexOrder(db);
    db.Execute(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId));
    db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(Version));
    transaction.Commit();
}

// Throws NotADataSet at the first thing that does not fit. The order decides which message the
// user sees: a newer version comes first, because its tables may rightly differ; then a database
// with none of the tables, then a missing table, a missing field or another type. Tables and
// fields beyond the definitions are accepted, and indexes and constraints are not examined.
void Verify(Database& db) {
    const QString file =
        QCoreApplication::translate("Schema", "The data set's database '%1'").arg(QDir::toNativeSeparators(db.Path()));
    const int version = db.SchemaVersion();
    if (version > Version)
        throw Error(Error::NotADataSet,
                    QCoreApplication::translate(
                        "Schema", "%1 was made by a newer version of Quorvin (schema %2; this version knows up to %3).")
                        .arg(file)
                        .arg(version)
                        .arg(Version));

    QSet<QString> tables;  // lower case, as names compare in SQL
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("select name from sqlite_master where type = 'table'"),
                                        RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext()) tables.insert(rs.Text(u"name").toLower());
    }
    const bool none = std::none_of(Tables().begin(), Tables().end(),
                                   [&](const TableDef& t) { return tables.contains(QLatin1String(t.name)); });
    if (none)
        throw Error(
            Error::NotADataSet,
            QCoreApplication::translate("Schema", "%1 holds none of its tables; it was never finished.").arg(file));

    for (const TableDef& t : Tables()) {
        const QString table = QLatin1String(t.name);
        if (!tables.contains(table))
            throw Error(Error::NotADataSet,
                        QCoreApplication::translate("Schema", "%1 lacks the table '%2'.").arg(file, table));
        QHash<QString, QString> fields;  // name -> declared type, both in lower case
        Recordset rs = db.OpenRecordset(QStringLiteral("select name, type from pragma_table_info(?)"),
                                        RecordsetType::ForwardOnly, {table});
        for (; !rs.AtEOF(); rs.MoveNext()) fields.insert(rs.Text(u"name").toLower(), rs.Text(u"type").toLower());
        for (const FieldDef& f : t.fields) {
            const auto found = fields.constFind(QLatin1String(f.name));
            if (found == fields.cend())
                throw Error(Error::NotADataSet,
                            QCoreApplication::translate("Schema", "%1 lacks the field '%2' of the table '%3'.")
                                .arg(file, QLatin1String(f.name), table));
            // The stored values are read by their declared type: another type is another database.
            QString declared = f.autoIncrement ? QStringLiteral("INTEGER") : QLatin1String(DeclaredType(f));
            // Must add the size just as ColumnSql does: a surname is expected with "(30)" after
            // its type, so a column made with another size is refused.
            if (f.type == T::Text && !f.autoIncrement) declared += QStringLiteral("(%1)").arg(f.size);
            if (*found != declared.toLower())
                throw Error(
                    Error::NotADataSet,
                    QCoreApplication::translate("Schema", "%1 holds the field '%2' of the table '%3' as %4, not as %5.")
                        .arg(file, QLatin1String(f.name), table, found->toUpper(), declared));
        }
    }
    // Comes last, so that an older database lacking something is described by what it lacks and
    // not only by its number.
    if (version < Version)
        throw Error(
            Error::NotADataSet,
            QCoreApplication::translate("Schema", "%1 has the unknown schema version %2.").arg(file).arg(version));
}

// Looks only at CompositeIndexes; the single-field indexes that Create makes are not checked.
bool HasMissingIndexes(Database& db) {
    return std::any_of(std::begin(CompositeIndexes), std::end(CompositeIndexes),
                       [&](const CompositeIndex& index) { return !IndexExists(db, index.name); });
}

void AddMissingIndexes(Database& db) {
    // Returns before a transaction is opened, so a database that has its indexes is not written
    // to.
    if (!HasMissingIndexes(db)) return;
    Transaction transaction(db);
    for (const CompositeIndex& index : CompositeIndexes)
        if (!IndexExists(db, index.name)) db.Execute(CreateIndexSql(index));
    transaction.Commit();
}

}  // namespace Schema

namespace Storage {

// Turns SQLite's constraint failure into an Error in the user's words. It needs the extended
// result code, since the plain SQLITE_CONSTRAINT does not tell the kinds apart. Returns nullopt
// for other kinds, such as a unique constraint, and for a CHECK that is not in Constraints(),
// leaving the caller to report those.
std::optional<Error> ConstraintError(int extendedCode, const char* message) {
    const QString text = QString::fromUtf8(message);
    // SQLite puts the culprit after the first ": ". "CHECK constraint failed:
    // tasks_priority_range" leaves the constraint's name, and "NOT NULL constraint failed:
    // tasks.text" leaves table and field joined by a dot.
    const QString detail = text.section(QStringLiteral(": "), 1).trimmed();
    if (extendedCode == SQLITE_CONSTRAINT_NOTNULL) {
        const QString table = detail.section(u'.', 0, 0);
        const QString field = detail.section(u'.', 1);
        return Error(
            Error::RequiredField,
            QCoreApplication::translate("Schema", "The field '%1' of the table '%2' needs a value.").arg(field, table));
    }
    if (extendedCode != SQLITE_CONSTRAINT_CHECK) return std::nullopt;
    const auto& constraints = Schema::Constraints();
    const auto it = constraints.find(detail);
    if (it == constraints.end()) return std::nullopt;
    const QString field = QLatin1String(it->second.field->name);
    const QString table = QLatin1String(it->second.table->name);
    switch (it->second.rule) {
        case Schema::Rule::Size:
            return Error(Error::ValueTooLong,
                         QCoreApplication::translate("Schema",
                                                     "The text is too long for the field '%1' of the table '%2', "
                                                     "which holds at most %3 characters.")
                             .arg(field, table)
                             .arg(it->second.field->size));
        case Schema::Rule::ZeroLength:
            return Error(Error::ZeroLength, QCoreApplication::translate(
                                                "Schema", "The field '%1' of the table '%2' cannot hold an empty text.")
                                                .arg(field, table));
        case Schema::Rule::YesNo:
            return Error(Error::InvalidValue,
                         QCoreApplication::translate("Schema", "The field '%1' of the table '%2' holds only Yes or No.")
                             .arg(field, table));
        // ChecksOf gives this rule to Byte and Integer fields only, so whatever is not Byte is
        // Integer. The limits in these texts must be kept equal to those in ChecksOf.
        case Schema::Rule::Range:
            return Error(Error::InvalidValue,
                         QCoreApplication::translate(
                             "Schema", "The value is out of range for the field '%1' of the table '%2' (%3).")
                             .arg(field, table,
                                  it->second.field->type == Schema::FieldType::Byte
                                      ? QCoreApplication::translate("Schema", "0 to 255")
                                      : QCoreApplication::translate("Schema", "-32768 to 32767")));
        case Schema::Rule::Date:
            return Error(Error::InvalidValue,
                         QCoreApplication::translate("Schema", "The field '%1' of the table '%2' holds only dates.")
                             .arg(field, table));
        case Schema::Rule::Time:
            return Error(Error::InvalidValue, QCoreApplication::translate(
                                                  "Schema", "The field '%1' of the table '%2' holds only times of day.")
                                                  .arg(field, table));
    }
    return std::nullopt;
}

}  // namespace Storage
