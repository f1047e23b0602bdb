// Snapshots and dynasets: every row is read at once and held in memory; a dynaset writes its
// changes through to the table it reads.
#include "RecordsetImpl.h"

#include "FieldValues.h"
#include "JetSql.h"
#include "base/Error.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QVarLengthArray>

#include <map>

namespace Storage {

namespace {

class InMemory final : public Recordset::Impl {
public:
    InMemory(const std::shared_ptr<Connection>& conn, const QString& source, const QVariantList& params, bool dynaset) :
          conn_(conn), dynaset_(dynaset) {
        source_ = source;
        {
            Lease lease = PrepareJet(conn, SelectOf(source), params);
            columns_ = lease.Entry().columns;
            sqlite3_stmt* stmt = lease.Stmt();
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ReadRow(stmt);
            if (rc != SQLITE_DONE) conn->Fail(rc, lease.Entry().sql);
        }
        if (dynaset_) FindTable();
    }

    bool AtEOF() const override { return pos_ >= deleted_.size(); }

    void MoveNext() override {
        if (AtEOF()) NoCurrentRow();
        DropPending();
        ++pos_;
        while (pos_ < deleted_.size() && deleted_[pos_]) ++pos_;
    }

    QVariant Field(QStringView name) const override {
        const size_t i = Index(name);
        if (mode_ == Mode::Adding) {
            if (i == size_t(codeIndex_)) return ReadInteger(newCode_);
            return changed_[i] ? FromStorage(columns_[i].kind, buffer_[i]) : defaults_[i];
        }
        const QVariant* row = Values(CurrentRow());
        if (mode_ == Mode::Editing && changed_[i]) return FromStorage(columns_[i].kind, buffer_[i]);
        return row[i];
    }

    void SetField(QStringView name, const QVariant& value) override {
        if (!dynaset_) ReadOnly();
        if (mode_ == Mode::None)
            throw Error(Error::NotUpdatable, QStringLiteral("A field can be set only after AddNew or Edit."));
        const size_t i = Index(name);
        if (int(i) == codeIndex_)
            throw Error(Error::NotUpdatable,
                        QStringLiteral("The code of a row is given by the database and never changes."));
        if (!updatableColumn_[i])
            throw Error(
                Error::NotUpdatable,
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
        const size_t r = CurrentRow();
        // Another recordset may have changed or deleted the row since it was read.
        if (!Reread(Values(r), Values(r)[codeIndex_])) GoneMeanwhile(r);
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
        const size_t r = CurrentRow();
        Lease lease = Prepare(conn_, QStringLiteral("delete from %1 where code = ?").arg(QuoteName(table_)));
        Run(lease, {Values(r)[codeIndex_]});
        if (sqlite3_changes(conn_->db) == 0) GoneMeanwhile(r);
        deleted_[r] = true;  // MoveNext goes on to the next row
    }

    void FindFirst(const QString& condition) override {
        // Parsed once for each text: the month calendar asks the same 31 conditions each time.
        const auto parsed = conn_->conditions.Get(condition, [&] { return JetSql::Condition(condition); });
        QVarLengthArray<int, 4> columns;
        bool known = true;
        for (const QString& name : parsed->Fields()) {
            columns.push_back(ColumnOf(name));
            known = known && columns.back() >= 0;
        }
        DropPending();
        const auto matches = [&](const QVariant* row) {
            if (known) return parsed->MatchesRow(row, columns.data());
            // An unknown name fails where a row reads it, as the condition is evaluated.
            return parsed->Matches([&](const QString& name) { return row[Index(name)]; });
        };
        const QVariant* cells = cells_.constData();  // no row is added while it searches
        const size_t width = columns_.size();
        for (size_t r = 0; r < deleted_.size(); ++r) {
            if (deleted_[r] || !matches(cells + r * width)) continue;
            // A dynaset shows the table as it is now: a row that another recordset deleted or
            // changed since it was read is not a match any more.
            if (dynaset_ && notUpdatable_.isEmpty()) {
                if (!Reread(Values(r), Values(r)[codeIndex_])) {
                    deleted_[r] = true;
                    continue;
                }
                if (!matches(cells + r * width)) continue;
            }
            pos_ = r;
            noMatch_ = false;
            return;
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
    void ReadRow(sqlite3_stmt* stmt) {
        for (size_t i = 0; i < columns_.size(); ++i) cells_.push_back(ReadColumn(stmt, int(i), columns_[i].kind));
        deleted_.push_back(false);
    }

    // The values of row r; valid until a row is added.
    QVariant* Values(size_t r) { return cells_.data() + r * columns_.size(); }

    int ColumnOf(QStringView name) const {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (SameName(columns_[i].name, name)) return int(i);
        return -1;
    }
    size_t Index(QStringView name) const {
        const int i = ColumnOf(name);
        if (i < 0) UnknownField(name);
        return size_t(i);
    }

    size_t CurrentRow() const {
        if (AtEOF()) NoCurrentRow();
        if (deleted_[pos_]) throw Error(Error::NoCurrentRecord, QStringLiteral("The current row was deleted."));
        return pos_;
    }
    const QVariant* Values(size_t r) const { return cells_.constData() + r * columns_.size(); }

    // The table the rows come from, when there is exactly one and the rows carry its code.
    void FindTable() {
        QString table;
        if (IsTableName(source_)) {
            table = TableName(source_);
        } else {
            static const QRegularExpression single(
                QStringLiteral(
                    "^\\s*select\\s+.+?\\s+from\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*(?:$|where\\b|order\\s+by\\b)"),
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
        BindOrFail(info, 1, table);
        sqlite3_stmt* stmt = info.Stmt();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            defaults[ColumnTextLower(stmt, 0)] =
                sqlite3_column_type(stmt, 1) == SQLITE_NULL
                    ? QVariant()
                    : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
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
        if (codeIndex_ < 0)
            notUpdatable_ = QStringLiteral("The rows can be changed only when the query reads their code.");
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
        Lease lease = Prepare(
            conn_,
            QStringLiteral("select max(coalesce((select seq from sqlite_sequence where name = ? collate nocase), 0), "
                           "coalesce((select max(code) from %1), 0))")
                .arg(QuoteName(table_)));
        BindOrFail(lease, 1, table_);
        sqlite3_stmt* stmt = lease.Stmt();
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) conn_->Fail(rc, lease.Entry().sql);
        qint64 next = sqlite3_column_int64(stmt, 0) + 1;
        qint64& reserved = conn_->reservedCodes[table_.toLower()];
        if (next <= reserved) next = reserved + 1;
        reserved = next;
        return next;
    }

    void Run(Lease& lease, const std::vector<QVariant>& values) {
        conn_->CheckWritable();
        for (size_t i = 0; i < values.size(); ++i) BindOrFail(lease, int(i + 1), values[i]);
        const int rc = sqlite3_step(lease.Stmt());
        if (rc != SQLITE_DONE) conn_->Fail(rc, lease.Entry().sql);
    }

    // Reads the stored fields of the row with code into row; false when the table has no such row.
    bool Reread(QVariant* row, const QVariant& code) {
        Lease lease = Prepare(conn_, QStringLiteral("select * from %1 where code = ?").arg(QuoteName(table_)));
        BindOrFail(lease, 1, code);
        sqlite3_stmt* stmt = lease.Stmt();
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) conn_->Fail(rc, lease.Entry().sql);
        const auto& stored = lease.Entry().columns;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (!updatableColumn_[i]) continue;
            for (size_t j = 0; j < stored.size(); ++j)
                if (SameName(stored[j].name, columns_[i].name)) row[i] = ReadColumn(stmt, int(j), columns_[i].kind);
        }
        return true;
    }

    [[noreturn]] void GoneMeanwhile(size_t r) {
        deleted_[r] = true;
        DropPending();
        throw Error(Error::NoCurrentRecord, QStringLiteral("The row was deleted meanwhile."));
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
        // The row and its read-back in one transaction: a failure leaves neither in the table.
        Transaction transaction(conn_);
        {
            Lease lease = Prepare(conn_, QStringLiteral("insert into %1 (%2) values (%3)")
                                             .arg(QuoteName(table_), names.join(u','), marks.join(u',')));
            Run(lease, values);
        }
        // Read the row back, so the defaults the database filled in show too.
        std::vector<QVariant> row(columns_.size());
        if (!Reread(row.data(), newCode_))
            throw Error(Error::DatabaseFailure,
                        QStringLiteral("The row added to the table '%1' could not be read back.").arg(table_));
        transaction.Commit();
        // The current row stays the one that was current before AddNew.
        const bool wasAtEnd = AtEOF();
        for (QVariant& value : row) cells_.push_back(std::move(value));
        deleted_.push_back(false);
        if (wasAtEnd) pos_ = deleted_.size();
        DropPending();
    }

    void Store() {
        const size_t r = CurrentRow();
        QVariant* row = Values(r);
        QStringList sets;
        std::vector<QVariant> values;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (!changed_[i]) continue;
            sets << QuoteName(columns_[i].name) + QStringLiteral(" = ?");
            values.push_back(buffer_[i]);
        }
        if (!sets.isEmpty()) {
            values.push_back(row[codeIndex_]);
            Lease lease = Prepare(conn_, QStringLiteral("update %1 set %2 where code = ?")
                                             .arg(QuoteName(table_), sets.join(QLatin1String(", "))));
            Run(lease, values);
            if (sqlite3_changes(conn_->db) == 0) GoneMeanwhile(r);
            for (size_t i = 0; i < columns_.size(); ++i)
                if (changed_[i]) row[i] = FromStorage(columns_[i].kind, buffer_[i]);
        }
        DropPending();
    }

    std::shared_ptr<Connection> conn_;
    bool dynaset_;
    std::vector<Column> columns_;
    // The rows' values in one block, each row's columns in turn: FindFirst reads them in a row
    // (the calendar asks 31 times of a month's rows). A QList, as it grows by moving its block
    // where a std::vector would move each value.
    QList<QVariant> cells_;
    std::vector<char> deleted_;  // one for each row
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

std::unique_ptr<Recordset::Impl> MakeInMemory(const std::shared_ptr<Connection>& conn, const QString& source,
                                              const QVariantList& params, bool dynaset) {
    return std::make_unique<InMemory>(conn, source, params, dynaset);
}

}  // namespace Storage
