#pragma once

// The kinds of recordset behind Recordset, and what they share; internal to src/storage.

#include "Recordset.h"
#include "StorageInternal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <memory>

namespace Storage {

// The typed reads of a field's value, as Recordset describes them.
QString TextOf(const QVariant& v);
int IntOf(const QVariant& v);
bool BoolOf(const QVariant& v);
QDate DateOf(const QVariant& v);
QTime TimeOf(const QVariant& v);

}  // namespace Storage

// One kind of recordset. What a kind does not override, it refuses.
class Recordset::Impl {
public:
    virtual ~Impl() = default;
    virtual bool AtEOF() const = 0;
    virtual void MoveNext() = 0;
    virtual QVariant Field(QStringView name) const = 0;
    // A kind may read these straight from its storage, but the result is always that of the
    // conversion of Field.
    virtual QString Text(QStringView name) const { return Storage::TextOf(Field(name)); }
    virtual int Int(QStringView name) const { return Storage::IntOf(Field(name)); }
    virtual bool Bool(QStringView name) const { return Storage::BoolOf(Field(name)); }
    virtual QDate Date(QStringView name) const { return Storage::DateOf(Field(name)); }
    virtual QTime Time(QStringView name) const { return Storage::TimeOf(Field(name)); }
    virtual void SetField(QStringView, const QVariant&) { ReadOnly(); }
    virtual void AddNew() { ReadOnly(); }
    virtual void Edit() { ReadOnly(); }
    virtual void Update() { ReadOnly(); }
    virtual void CancelUpdate() { ReadOnly(); }
    virtual void Delete() { ReadOnly(); }
    virtual void FindFirst(const QString&) {
        throw Error(Error::NotUpdatable, QStringLiteral("A forward-only recordset cannot search its rows."));
    }
    virtual bool NoMatch() const { return false; }

protected:
    [[noreturn]] virtual void ReadOnly() const = 0;

    [[noreturn]] void UnknownField(QStringView name) const {
        throw Error(Error::UnknownField,
                    QStringLiteral("There is no field '%1' in '%2'.").arg(name.toString(), source_));
    }
    [[noreturn]] static void NoCurrentRow() {
        throw Error(Error::NoCurrentRecord, QStringLiteral("There is no current row."));
    }

    QString source_;
};

namespace Storage {

// A bare table name, possibly in brackets, rather than a select text.
bool IsTableName(const QString& source);
QString TableName(const QString& source);
// A name quoted for SQL text.
QString QuoteName(const QString& name);
// The select a source stands for: a table name reads the whole table.
QString SelectOf(const QString& source);

// Read-only, first to last, straight from the statement.
std::unique_ptr<Recordset::Impl> MakeForwardOnly(const std::shared_ptr<Connection>& conn, const QString& source,
                                                 const QVariantList& params);
// Snapshots and dynasets: every row read at once and held in memory.
std::unique_ptr<Recordset::Impl> MakeInMemory(const std::shared_ptr<Connection>& conn, const QString& source,
                                              const QVariantList& params, bool dynaset);

}  // namespace Storage
