#include "Recordset.h"

#include "base/Error.h"
#include "JetSql.h"
#include "StorageInternal.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Storage {

// ---- values ----

bool SameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if (ca == cb) continue;
        if (ca < 0x80 && cb < 0x80) {
            if ((ca | 0x20) != (cb | 0x20) || !((ca | 0x20) >= 'a' && (ca | 0x20) <= 'z')) return false;
            continue;
        }
        if (QChar::toCaseFolded(char32_t(ca)) != QChar::toCaseFolded(char32_t(cb))) return false;
    }
    return true;
}

Kind KindOfDecltype(const char* decl) {
    if (!decl) return Kind::Dynamic;
    const QByteArray type = QByteArray(decl).toUpper();
    if (type.startsWith("BOOL")) return Kind::Boolean;
    if (type == DeclDate) return Kind::Date;
    if (type == DeclTime) return Kind::Time;
    if (type.contains("INT")) return Kind::Integer;
    if (type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB")) return Kind::Text;
    if (type.startsWith("DATE")) return Kind::Date;
    if (type.startsWith("TIME")) return Kind::Time;
    return Kind::Dynamic;
}

namespace {

inline int Digit(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1; }

// Exactly n digits at s[at]; -1 otherwise.
int Digits(QStringView s, qsizetype at, int n) {
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const int d = Digit(s[at + i]);
        if (d < 0) return -1;
        value = value * 10 + d;
    }
    return value;
}

std::optional<QDate> ParseIsoDate(QStringView s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return std::nullopt;
    const int y = Digits(s, 0, 4), m = Digits(s, 5, 2), d = Digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> ParseIsoTime(QStringView s) {
    if (s.size() != 8 || s[2] != u':' || s[5] != u':') return std::nullopt;
    const int h = Digits(s, 0, 2), m = Digits(s, 3, 2), sec = Digits(s, 6, 2);
    if (h < 0 || m < 0 || sec < 0) return std::nullopt;
    const QTime time(h, m, sec);
    if (!time.isValid()) return std::nullopt;
    return time;
}

// English month names, whatever the user's language: stored texts never depend on the locale.
int EnglishMonth(QStringView name) {
    static const char* const months[] = {"january", "february", "march",     "april",   "may",      "june",
                                         "july",    "august",   "september", "october", "november", "december"};
    if (name.size() < 3) return 0;
    for (int i = 0; i < 12; ++i) {
        const QLatin1String full(months[i]);
        if (name.compare(full.left(3), Qt::CaseInsensitive) == 0 || name.compare(full, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

qint64 StoredBool(bool b) { return b ? -1 : 0; }

[[noreturn]] void Unconvertible(const QVariant& value, QStringView field, const char* what) {
    throw Error(Error::InvalidValue, QStringLiteral("'%1' is not %2, as the field '%3' needs.")
                                         .arg(value.toString(), QLatin1String(what), field.toString()));
}

bool IsNullValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    if (v.typeId() == QMetaType::QDate) return !v.toDate().isValid();
    if (v.typeId() == QMetaType::QTime) return !v.toTime().isValid();
    if (v.typeId() == QMetaType::QDateTime) return !v.toDateTime().isValid();
    return false;
}

bool IsIntegral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsFloating(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

// A whole number; halves go to the even neighbour, as the engine rounds.
std::optional<qint64> ToWhole(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return StoredBool(v.toBool());
    if (IsIntegral(v)) return v.toLongLong();
    double d;
    if (IsFloating(v)) {
        d = v.toDouble();
    } else if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok) return n;
        d = text.toDouble(&ok);
        if (!ok) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return std::nullopt;
    return qint64(std::nearbyint(d));
}

QVariant ReadInteger(qint64 n) {
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
    return n;
}

QString ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, index));
}

}  // namespace

std::optional<QDate> ParseDate(QStringView text) {
    text = text.trimmed();
    if (auto iso = ParseIsoDate(text)) return iso;
    // "dd/mmm/yyyy", the form the program exchanges dates in, e.g. "01/Jan/9999".
    const auto parts = text.split(u'/');
    if (parts.size() != 3) return std::nullopt;
    const QStringView dayText = parts[0], monthText = parts[1], yearText = parts[2];
    if (dayText.isEmpty() || dayText.size() > 2 || yearText.size() != 4) return std::nullopt;
    const int day = Digits(dayText, 0, int(dayText.size()));
    const int month = EnglishMonth(monthText);
    const int year = Digits(yearText, 0, 4);
    if (day < 0 || month == 0 || year < 0) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QTime> ParseTime(QStringView text) {
    text = text.trimmed();
    int pm = -1;  // -1: 24-hour clock
    if (text.endsWith(QLatin1String("am"), Qt::CaseInsensitive) || text.endsWith(QLatin1String("pm"), Qt::CaseInsensitive)) {
        pm = text.endsWith(QLatin1String("pm"), Qt::CaseInsensitive) ? 1 : 0;
        text = text.chopped(2).trimmed();
    }
    const auto parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    if (parts[0].isEmpty() || parts[0].size() > 2 || parts[1].size() != 2) return std::nullopt;
    if (parts.size() == 3 && parts[2].size() != 2) return std::nullopt;
    int hour = Digits(parts[0], 0, int(parts[0].size()));
    const int minute = Digits(parts[1], 0, 2);
    const int second = parts.size() == 3 ? Digits(parts[2], 0, 2) : 0;
    if (hour < 0 || minute < 0 || second < 0) return std::nullopt;
    if (pm >= 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid()) return std::nullopt;
    return time;
}

QString IsoDate(QDate date) { return date.toString(Qt::ISODate); }
QString IsoTime(QTime time) { return time.toString(Qt::ISODate); }

QVariant ReadColumn(sqlite3_stmt* stmt, int index, Kind kind) {
    const int type = sqlite3_column_type(stmt, index);
    if (type == SQLITE_NULL) return {};
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    switch (kind) {
    case Kind::Integer:
        if (numeric) return ReadInteger(sqlite3_column_int64(stmt, index));
        return ColumnText(stmt, index);
    case Kind::Boolean:
        if (numeric) return sqlite3_column_int64(stmt, index) != 0;
        return ColumnText(stmt, index);
    case Kind::Date: {
        const QString text = ColumnText(stmt, index);
        if (auto date = ParseIsoDate(text)) return *date;
        return text;  // not a date after all: show it as it is
    }
    case Kind::Time: {
        const QString text = ColumnText(stmt, index);
        if (auto time = ParseIsoTime(text)) return *time;
        return text;
    }
    case Kind::Text:
        return ColumnText(stmt, index);
    case Kind::Dynamic:
        switch (type) {
        case SQLITE_INTEGER:
            return ReadInteger(sqlite3_column_int64(stmt, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, index);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, index)),
                              sqlite3_column_bytes(stmt, index));
        default:
            return ColumnText(stmt, index);
        }
    }
    return {};
}

QVariant ToStorage(Kind kind, const QVariant& value, QStringView field) {
    if (IsNullValue(value)) return {};
    switch (kind) {
    case Kind::Integer: {
        const auto n = ToWhole(value);
        if (!n) Unconvertible(value, field, "a number");
        if (*n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
            throw Error(Error::Overflow,
                        QStringLiteral("The value %1 is too large for the field '%2'.").arg(*n).arg(field.toString()));
        return *n;
    }
    case Kind::Boolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            for (const char* yes : {"true", "yes", "on"})
                if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return StoredBool(true);
            for (const char* no : {"false", "no", "off"})
                if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return StoredBool(false);
        }
        const auto n = ToWhole(value);
        if (!n) Unconvertible(value, field, "Yes or No");
        return StoredBool(*n != 0);
    }
    case Kind::Date:
        if (value.typeId() == QMetaType::QDate) return IsoDate(value.toDate());
        if (value.typeId() == QMetaType::QDateTime) return IsoDate(value.toDateTime().date());
        if (value.typeId() == QMetaType::QString) {
            if (auto date = ParseDate(value.toString())) return IsoDate(*date);
        }
        Unconvertible(value, field, "a date");
    case Kind::Time:
        if (value.typeId() == QMetaType::QTime) return IsoTime(value.toTime());
        if (value.typeId() == QMetaType::QDateTime) return IsoTime(value.toDateTime().time());
        if (value.typeId() == QMetaType::QString) {
            if (auto time = ParseTime(value.toString())) return IsoTime(*time);
        }
        Unconvertible(value, field, "a time of day");
    case Kind::Text:
        if (value.typeId() == QMetaType::QString) return value;
        if (value.typeId() == QMetaType::Bool) return QString::number(StoredBool(value.toBool()));
        if (value.typeId() == QMetaType::QDate) return IsoDate(value.toDate());
        if (value.typeId() == QMetaType::QTime) return IsoTime(value.toTime());
        if (!value.canConvert<QString>()) Unconvertible(value, field, "a text");
        return value.toString();
    case Kind::Dynamic:
        if (value.typeId() == QMetaType::Bool) return StoredBool(value.toBool());
        if (IsIntegral(value)) return value.toLongLong();
        if (IsFloating(value)) return value.toDouble();
        if (value.typeId() == QMetaType::QDate) return IsoDate(value.toDate());
        if (value.typeId() == QMetaType::QTime) return IsoTime(value.toTime());
        if (value.typeId() == QMetaType::QByteArray) return value;
        return value.toString();
    }
    return {};
}

QVariant FromStorage(Kind kind, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return {};
    switch (kind) {
    case Kind::Integer:
    case Kind::Dynamic:
        if (stored.typeId() == QMetaType::LongLong) return ReadInteger(stored.toLongLong());
        return stored;
    case Kind::Boolean:
        return stored.toLongLong() != 0;
    case Kind::Date:
        if (auto date = ParseIsoDate(stored.toString())) return *date;
        return stored;
    case Kind::Time:
        if (auto time = ParseIsoTime(stored.toString())) return *time;
        return stored;
    case Kind::Text:
        return stored;
    }
    return stored;
}

int Bind(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (IsNullValue(value)) return sqlite3_bind_null(stmt, index);
    if (value.typeId() == QMetaType::Bool) return sqlite3_bind_int64(stmt, index, StoredBool(value.toBool()));
    if (IsIntegral(value)) return sqlite3_bind_int64(stmt, index, value.toLongLong());
    if (IsFloating(value)) return sqlite3_bind_double(stmt, index, value.toDouble());
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    QString text;
    if (value.typeId() == QMetaType::QDate) text = IsoDate(value.toDate());
    else if (value.typeId() == QMetaType::QTime) text = IsoTime(value.toTime());
    else text = value.toString();
    // An empty text binds as '' (constData is never null), not as NULL.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

}  // namespace Storage

using namespace Storage;

// ---- the three kinds of recordset ----

class Recordset::Impl {
public:
    virtual ~Impl() = default;
    virtual bool AtEOF() const = 0;
    virtual void MoveNext() = 0;
    virtual QVariant Field(QStringView name) const = 0;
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

namespace {

bool IsTableName(const QString& source) {
    static const QRegularExpression name(QStringLiteral("^\\s*\\[?[A-Za-z_][A-Za-z0-9_]*\\]?\\s*$"));
    return name.match(source).hasMatch();
}

QString TableName(const QString& source) {
    QString name = source.trimmed();
    if (name.startsWith(u'[')) name = name.mid(1, name.size() - 2);
    return name;
}

QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

// The select a source stands for: a table name reads the whole table.
QString SelectOf(const QString& source) {
    if (IsTableName(source)) return QStringLiteral("select * from ") + QuoteName(TableName(source));
    return source;
}

class ForwardOnly final : public Recordset::Impl {
public:
    ForwardOnly(const std::shared_ptr<Connection>& conn, const QString& source, const QVariantList& params) {
        source_ = source;
        lease_ = PrepareJet(conn, SelectOf(source), params);
        Step();
    }

    bool AtEOF() const override { return eof_; }

    void MoveNext() override {
        if (eof_) NoCurrentRow();
        Step();
    }

    QVariant Field(QStringView name) const override {
        const CachedStatement& entry = lease_.Entry();
        const int index = entry.ColumnIndex(name);
        if (index < 0) UnknownField(name);
        if (eof_) NoCurrentRow();
        return ReadColumn(lease_.Stmt(), index, entry.columns[size_t(index)].kind);
    }

protected:
    [[noreturn]] void ReadOnly() const override {
        throw Error(Error::NotUpdatable, QStringLiteral("The rows of a forward-only recordset cannot be changed."));
    }

private:
    void Step() {
        sqlite3_stmt* stmt = lease_.Stmt();
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            eof_ = false;
        } else if (rc == SQLITE_DONE) {
            eof_ = true;
            sqlite3_reset(stmt);  // ends the read at once, not at Close
        } else {
            eof_ = true;
            lease_.Conn().Fail(rc, lease_.Entry().sql);
        }
    }

    Lease lease_;
    bool eof_ = true;
};

// Snapshots and dynasets: every row is read at once and held in memory.
class InMemory final : public Recordset::Impl {
public:
    InMemory(const std::shared_ptr<Connection>& conn, const QString& source, const QVariantList& params, bool dynaset)
        : conn_(conn), dynaset_(dynaset) {
        source_ = source;
        {
            Lease lease = PrepareJet(conn, SelectOf(source), params);
            columns_ = lease.Entry().columns;
            sqlite3_stmt* stmt = lease.Stmt();
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) rows_.push_back(ReadRow(stmt, columns_));
            if (rc != SQLITE_DONE) conn->Fail(rc, lease.Entry().sql);
        }
        if (dynaset_) FindTable();
    }

    bool AtEOF() const override { return pos_ >= rows_.size(); }

    void MoveNext() override {
        if (AtEOF()) NoCurrentRow();
        DropPending();
        ++pos_;
        while (pos_ < rows_.size() && rows_[pos_].deleted) ++pos_;
    }

    QVariant Field(QStringView name) const override {
        const size_t i = Index(name);
        if (mode_ == Mode::Adding) {
            if (i == size_t(codeIndex_)) return ReadInteger(newCode_);
            return changed_[i] ? FromStorage(columns_[i].kind, buffer_[i]) : defaults_[i];
        }
        const Row& row = CurrentRow();
        if (mode_ == Mode::Editing && changed_[i]) return FromStorage(columns_[i].kind, buffer_[i]);
        return row.values[i];
    }

    void SetField(QStringView name, const QVariant& value) override {
        if (!dynaset_) ReadOnly();
        if (mode_ == Mode::None)
            throw Error(Error::NotUpdatable, QStringLiteral("A field can be set only after AddNew or Edit."));
        const size_t i = Index(name);
        if (int(i) == codeIndex_)
            throw Error(Error::NotUpdatable, QStringLiteral("The code of a row is given by the database and never changes."));
        if (!updatableColumn_[i])
            throw Error(Error::NotUpdatable,
                        QStringLiteral("The field '%1' is not a field of the table '%2'.").arg(name.toString(), table_));
        buffer_[i] = ToStorage(columns_[i].kind, value, columns_[i].name);
        changed_[i] = true;
    }

    void AddNew() override {
        RequireUpdatable();
        DropPending();
        newCode_ = NextCode();
        Reset(Mode::Adding);
    }

    void Edit() override {
        RequireUpdatable();
        DropPending();
        CurrentRow();
        Reset(Mode::Editing);
    }

    void Update() override {
        if (!dynaset_) ReadOnly();
        switch (mode_) {
        case Mode::None:
            throw Error(Error::NotUpdatable, QStringLiteral("Update needs AddNew or Edit first."));
        case Mode::Adding:
            Insert();
            break;
        case Mode::Editing:
            Store();
            break;
        }
    }

    void CancelUpdate() override {
        if (!dynaset_) ReadOnly();
        DropPending();
    }

    void Delete() override {
        RequireUpdatable();
        DropPending();
        Row& row = CurrentRow();
        Lease lease = Prepare(conn_, QStringLiteral("delete from %1 where code = ?").arg(QuoteName(table_)));
        Run(lease, {row.values[size_t(codeIndex_)]});
        row.deleted = true;  // MoveNext goes on to the next row
    }

    void FindFirst(const QString& condition) override {
        const JetSql::Condition parsed(condition);
        DropPending();
        for (size_t r = 0; r < rows_.size(); ++r) {
            if (rows_[r].deleted) continue;
            const Row& row = rows_[r];
            const bool match = parsed.Matches([&](const QString& name) { return row.values[Index(name)]; });
            if (match) {
                pos_ = r;
                noMatch_ = false;
                return;
            }
        }
        noMatch_ = true;  // the current row stays
    }

    bool NoMatch() const override { return noMatch_; }

protected:
    [[noreturn]] void ReadOnly() const override {
        throw Error(Error::NotUpdatable, QStringLiteral("The rows of a snapshot cannot be changed."));
    }

private:
    enum class Mode { None, Adding, Editing };
    struct Row {
        std::vector<QVariant> values;
        bool deleted = false;
    };

    static Row ReadRow(sqlite3_stmt* stmt, const std::vector<Column>& columns) {
        Row row;
        row.values.reserve(columns.size());
        for (size_t i = 0; i < columns.size(); ++i) row.values.push_back(ReadColumn(stmt, int(i), columns[i].kind));
        return row;
    }

    size_t Index(QStringView name) const {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (SameName(columns_[i].name, name)) return i;
        UnknownField(name);
    }

    Row& CurrentRow() {
        if (AtEOF()) NoCurrentRow();
        if (rows_[pos_].deleted) throw Error(Error::NoCurrentRecord, QStringLiteral("The current row was deleted."));
        return rows_[pos_];
    }
    const Row& CurrentRow() const { return const_cast<InMemory*>(this)->CurrentRow(); }

    // The table the rows come from, when there is exactly one and the rows carry its code.
    void FindTable() {
        QString table;
        if (IsTableName(source_)) {
            table = TableName(source_);
        } else {
            static const QRegularExpression single(
                QStringLiteral("^\\s*select\\s+.+?\\s+from\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*(?:$|where\\b|order\\s+by\\b)"),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            const auto match = single.match(source_);
            if (!match.hasMatch()) {
                notUpdatable_ = QStringLiteral("Only the rows of a single table can be changed.");
                return;
            }
            table = match.captured(1);
        }
        std::map<QString, QVariant> defaults;  // by lower-case name
        Lease info = Prepare(conn_, QStringLiteral("select name, dflt_value from pragma_table_info(?)"));
        sqlite3_stmt* stmt = info.Stmt();
        Bind(stmt, 1, table);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            defaults[ColumnTextLower(stmt, 0)] = sqlite3_column_type(stmt, 1) == SQLITE_NULL
                                                     ? QVariant()
                                                     : QVariant(QString::fromUtf8(
                                                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
        if (rc != SQLITE_DONE) conn_->Fail(rc);
        if (defaults.empty()) {
            notUpdatable_ = QStringLiteral("There is no table '%1'.").arg(table);
            return;
        }
        table_ = table;
        updatableColumn_.assign(columns_.size(), false);
        defaults_.assign(columns_.size(), QVariant());
        for (size_t i = 0; i < columns_.size(); ++i) {
            const auto it = defaults.find(columns_[i].name.toLower());
            if (it == defaults.end()) continue;
            updatableColumn_[i] = true;
            defaults_[i] = FromStorage(columns_[i].kind, DefaultLiteral(it->second));
            if (SameName(columns_[i].name, u"code")) codeIndex_ = int(i);
        }
        if (codeIndex_ < 0) notUpdatable_ = QStringLiteral("The rows can be changed only when the query reads their code.");
    }

    static QString ColumnTextLower(sqlite3_stmt* stmt, int index) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, index))).toLower();
    }

    // A default as the table declares it ('' or '9999-01-01' or -1), as a stored value.
    static QVariant DefaultLiteral(const QVariant& declared) {
        if (!declared.isValid()) return {};
        QString text = declared.toString().trimmed();
        if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\'')) {
            text = text.mid(1, text.size() - 2);
            text.replace(QLatin1String("''"), QLatin1String("'"));
            return text;
        }
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok) return n;
        return {};  // an expression: left to the database
    }

    void RequireUpdatable() const {
        if (!dynaset_) ReadOnly();
        if (!notUpdatable_.isEmpty()) throw Error(Error::NotUpdatable, notUpdatable_);
    }

    void Reset(Mode mode) {
        mode_ = mode;
        buffer_.assign(columns_.size(), QVariant());
        changed_.assign(columns_.size(), false);
    }

    void DropPending() {
        mode_ = Mode::None;
        buffer_.clear();
        changed_.clear();
    }

    // The next code of the table: AUTOINCREMENT's own rule, the highest ever used plus one,
    // also above codes handed out by an AddNew still open.
    qint64 NextCode() {
        Lease lease = Prepare(conn_, QStringLiteral("select max(coalesce((select seq from sqlite_sequence where name = ? collate nocase), 0), "
                                                    "coalesce((select max(code) from %1), 0))")
                                         .arg(QuoteName(table_)));
        sqlite3_stmt* stmt = lease.Stmt();
        Bind(stmt, 1, table_);
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) conn_->Fail(rc, lease.Entry().sql);
        qint64 next = sqlite3_column_int64(stmt, 0) + 1;
        qint64& reserved = conn_->reservedCodes[table_.toLower()];
        if (next <= reserved) next = reserved + 1;
        reserved = next;
        return next;
    }

    void Run(Lease& lease, const std::vector<QVariant>& values) {
        sqlite3_stmt* stmt = lease.Stmt();
        for (size_t i = 0; i < values.size(); ++i) {
            const int rc = Bind(stmt, int(i + 1), values[i]);
            if (rc != SQLITE_OK) conn_->Fail(rc, lease.Entry().sql);
        }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) conn_->Fail(rc, lease.Entry().sql);
    }

    void Insert() {
        QStringList names{QStringLiteral("code")};
        QStringList marks{QStringLiteral("?")};
        std::vector<QVariant> values{newCode_};
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (!changed_[i]) continue;  // the table's default applies
            names << QuoteName(columns_[i].name);
            marks << QStringLiteral("?");
            values.push_back(buffer_[i]);
        }
        {
            Lease lease = Prepare(conn_, QStringLiteral("insert into %1 (%2) values (%3)")
                                             .arg(QuoteName(table_), names.join(u','), marks.join(u',')));
            Run(lease, values);
        }
        // Read the row back, so the defaults the database filled in show too.
        Row row;
        row.values.assign(columns_.size(), QVariant());
        {
            Lease lease = Prepare(conn_, QStringLiteral("select * from %1 where code = ?").arg(QuoteName(table_)));
            sqlite3_stmt* stmt = lease.Stmt();
            Bind(stmt, 1, newCode_);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto& stored = lease.Entry().columns;
                for (size_t i = 0; i < columns_.size(); ++i) {
                    for (size_t j = 0; j < stored.size(); ++j)
                        if (updatableColumn_[i] && SameName(stored[j].name, columns_[i].name))
                            row.values[i] = ReadColumn(stmt, int(j), columns_[i].kind);
                }
            }
        }
        // The current row stays the one that was current before AddNew.
        const bool wasAtEnd = AtEOF();
        rows_.push_back(std::move(row));
        if (wasAtEnd) pos_ = rows_.size();
        DropPending();
    }

    void Store() {
        Row& row = CurrentRow();
        QStringList sets;
        std::vector<QVariant> values;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (!changed_[i]) continue;
            sets << QuoteName(columns_[i].name) + QStringLiteral(" = ?");
            values.push_back(buffer_[i]);
        }
        if (!sets.isEmpty()) {
            values.push_back(row.values[size_t(codeIndex_)]);
            Lease lease = Prepare(conn_, QStringLiteral("update %1 set %2 where code = ?")
                                             .arg(QuoteName(table_), sets.join(QLatin1String(", "))));
            Run(lease, values);
            if (sqlite3_changes(conn_->db) == 0)
                throw Error(Error::NoCurrentRecord, QStringLiteral("The row was deleted meanwhile."));
            for (size_t i = 0; i < columns_.size(); ++i)
                if (changed_[i]) row.values[i] = FromStorage(columns_[i].kind, buffer_[i]);
        }
        DropPending();
    }

    std::shared_ptr<Connection> conn_;
    bool dynaset_;
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    size_t pos_ = 0;
    bool noMatch_ = false;

    QString table_;
    QString notUpdatable_;
    int codeIndex_ = -1;
    std::vector<bool> updatableColumn_;
    std::vector<QVariant> defaults_;  // read form

    Mode mode_ = Mode::None;
    qint64 newCode_ = 0;
    std::vector<QVariant> buffer_;  // stored form
    std::vector<bool> changed_;
};

}  // namespace

namespace Storage {

Recordset OpenRecordsetImpl(const std::shared_ptr<Connection>& conn, const QString& source, RecordsetType type,
                            const QVariantList& params) {
    conn->CheckOpen();
    switch (type) {
    case RecordsetType::ForwardOnly:
        return Recordset(std::make_unique<ForwardOnly>(conn, source, params));
    case RecordsetType::Snapshot:
        return Recordset(std::make_unique<InMemory>(conn, source, params, false));
    case RecordsetType::Dynaset:
        return Recordset(std::make_unique<InMemory>(conn, source, params, true));
    }
    throw Error(Error::DatabaseFailure, QStringLiteral("Unknown recordset type %1.").arg(int(type)));
}

}  // namespace Storage

// ---- Recordset ----

namespace {

Recordset::Impl& Live(const std::unique_ptr<Recordset::Impl>& impl) {
    if (!impl) throw Error(Error::DatabaseFailure, QStringLiteral("The recordset is closed."));
    return *impl;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

bool Recordset::AtEOF() const { return Live(impl_).AtEOF(); }
void Recordset::MoveNext() { Live(impl_).MoveNext(); }
QVariant Recordset::Field(QStringView name) const { return Live(impl_).Field(name); }

QString Recordset::Text(QStringView name) const {
    const QVariant v = Field(name);
    if (IsNullValue(v)) return {};
    if (v.typeId() == QMetaType::Bool) return QString::number(v.toBool() ? -1 : 0);
    if (v.typeId() == QMetaType::QDate) return IsoDate(v.toDate());
    if (v.typeId() == QMetaType::QTime) return IsoTime(v.toTime());
    return v.toString();
}

int Recordset::Int(QStringView name) const {
    const QVariant v = Field(name);
    if (IsNullValue(v)) return 0;
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    return v.toInt();
}

bool Recordset::Bool(QStringView name) const {
    const QVariant v = Field(name);
    if (IsNullValue(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (ok) return n != 0;
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}

QDate Recordset::Date(QStringView name) const {
    const QVariant v = Field(name);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) return ParseDate(v.toString()).value_or(QDate());
    return {};
}

QTime Recordset::Time(QStringView name) const {
    const QVariant v = Field(name);
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
    if (v.typeId() == QMetaType::QString) return ParseTime(v.toString()).value_or(QTime());
    return {};
}

void Recordset::SetField(QStringView name, const QVariant& value) { Live(impl_).SetField(name, value); }
void Recordset::AddNew() { Live(impl_).AddNew(); }
void Recordset::Edit() { Live(impl_).Edit(); }
void Recordset::Update() { Live(impl_).Update(); }
void Recordset::CancelUpdate() { Live(impl_).CancelUpdate(); }
void Recordset::Delete() { Live(impl_).Delete(); }
void Recordset::FindFirst(const QString& condition) { Live(impl_).FindFirst(condition); }
bool Recordset::NoMatch() const { return Live(impl_).NoMatch(); }

void Recordset::Close() { impl_.reset(); }
bool Recordset::IsOpen() const { return impl_ != nullptr; }
