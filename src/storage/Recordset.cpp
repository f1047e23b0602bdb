/*
 * Opens a table or select as one of three kinds of recordset and passes the row operations on to
 * the implementation behind it. OpenRecordsetImpl chooses the kind; from then on the Recordset
 * owns that implementation, and a closed recordset is simply one whose pointer is null. The
 * helpers before it tell a table name from a select text, quote names for SQL, and convert field
 * values for the typed reads, so that the kinds can share one set of conversions.
 */
#include "Recordset.h"

#include "FieldValues.h"
#include "RecordsetImpl.h"
#include "base/Error.h"

#include <QDateTime>

namespace Storage {

// Spaces, an optional "[", a letter or "_", letters, digits or "_", an optional "]", spaces.
bool IsTableName(const QString& source) {
    // The first character that is not allowed settles it: "select * from tasks" fails at its first
    // space, while " [tasks] " passes as a table name.
    const QStringView text = QStringView(source).trimmed();
    qsizetype i = 0, end = text.size();
    if (i < end && text[i] == u'[') ++i;
    if (end > i && text[end - 1] == u']') --end;
    const auto ascii = [](QChar c, bool digits) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || (digits && u >= '0' && u <= '9');
    };
    if (i >= end || !ascii(text[i], false)) return false;
    for (qsizetype k = i + 1; k < end; ++k)
        if (!ascii(text[k], true)) return false;
    return true;
}

QString TableName(const QString& source) {
    // Expects a source that IsTableName accepts. For " [tasks] " the trimmed text has 7
    // characters, and mid(1, 5) leaves "tasks".
    QString name = source.trimmed();
    if (name.startsWith(u'[')) name = name.mid(1, name.size() - 2);
    return name;
}

QString QuoteName(const QString& name) {
    // A quote inside the name is doubled, as SQL asks, so a"b becomes "a""b" and cannot end the
    // name early.
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString SelectOf(const QString& source) {
    if (IsTableName(source)) return QStringLiteral("select * from ") + QuoteName(TableName(source));
    return source;
}

QString TextOf(const QVariant& v) {
    if (IsNullValue(v)) return {};
    // True reads as -1, the value the yes/no fields store, where QVariant's own conversion would
    // give "true".
    if (v.typeId() == QMetaType::Bool) return QString::number(v.toBool() ? -1 : 0);
    if (v.typeId() == QMetaType::QDate) return IsoDate(v.toDate());
    if (v.typeId() == QMetaType::QTime) return IsoTime(v.toTime());
    return v.toString();
}

int IntOf(const QVariant& v) {
    if (IsNullValue(v)) return 0;
    // QVariant would turn true into 1; the stored form is -1.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    return v.toInt();
}

bool BoolOf(const QVariant& v) {
    if (IsNullValue(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        // Text needs its own rule, since QVariant takes nearly any non-empty text as true. Here
        // "0" and "0.0" are false, "-1" and "Yes" are true, and a text that is neither a number
        // nor one of the two words is false.
        const QString text = v.toString().trimmed();
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (ok) return n != 0;
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}

QDate DateOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // A text that does not parse gives an invalid date, not an error.
    if (v.typeId() == QMetaType::QString) return ParseDate(v.toString()).value_or(QDate());
    return {};
}

QTime TimeOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
    if (v.typeId() == QMetaType::QString) return ParseTime(v.toString()).value_or(QTime());
    return {};
}

Recordset OpenRecordsetImpl(const std::shared_ptr<Connection>& conn, const QString& source, RecordsetType type,
                            const QVariantList& params) {
    conn->CheckOpen();
    switch (type) {
        case RecordsetType::ForwardOnly:
            return Recordset(MakeForwardOnly(conn, source, params));
        case RecordsetType::Snapshot:
            return Recordset(MakeInMemory(conn, source, params, false));
        case RecordsetType::Dynaset:
            return Recordset(MakeInMemory(conn, source, params, true));
    }
    // Reached when an integer cast to RecordsetType matches none of the kinds.
    throw Error(Error::DatabaseFailure, QStringLiteral("Unknown recordset type %1.").arg(int(type)));
}

}  // namespace Storage

using namespace Storage;

namespace {

// Stands before every use of the implementation, so a recordset that was default-constructed,
// closed or moved from throws an Error instead of dereferencing null.
Recordset::Impl& Live(const std::unique_ptr<Recordset::Impl>& impl) {
    if (!impl) throw Error(Error::DatabaseFailure, QStringLiteral("The recordset is closed."));
    return *impl;
}

}  // namespace

// The destructor and the moves are defined here because unique_ptr needs the complete Impl to
// delete it, and Recordset.h only declares that class.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

bool Recordset::AtEOF() const { return Live(impl_).AtEOF(); }
void Recordset::MoveNext() { Live(impl_).MoveNext(); }
QVariant Recordset::Field(QStringView name) const { return Live(impl_).Field(name); }

// The typed reads go to the implementation's own versions and not through Field, so a kind that
// overrides them can skip building a QVariant.
QString Recordset::Text(QStringView name) const { return Live(impl_).Text(name); }
int Recordset::Int(QStringView name) const { return Live(impl_).Int(name); }
bool Recordset::Bool(QStringView name) const { return Live(impl_).Bool(name); }
QDate Recordset::Date(QStringView name) const { return Live(impl_).Date(name); }
QTime Recordset::Time(QStringView name) const { return Live(impl_).Time(name); }

// A kind that does not override one of the writing calls throws from its ReadOnly.
void Recordset::SetField(QStringView name, const QVariant& value) { Live(impl_).SetField(name, value); }
void Recordset::AddNew() { Live(impl_).AddNew(); }
void Recordset::Edit() { Live(impl_).Edit(); }
void Recordset::Update() { Live(impl_).Update(); }
void Recordset::CancelUpdate() { Live(impl_).CancelUpdate(); }
void Recordset::Delete() { Live(impl_).Delete(); }
void Recordset::FindFirst(const QString& condition) { Live(impl_).FindFirst(condition); }
bool Recordset::NoMatch() const { return Live(impl_).NoMatch(); }

// Destroys the implementation with whatever it holds; closing again does nothing.
void Recordset::Close() { impl_.reset(); }
bool Recordset::IsOpen() const { return impl_ != nullptr; }
