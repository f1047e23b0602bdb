// Forward-only recordsets: read-only, each row read from the statement as MoveNext reaches it.
#include "RecordsetImpl.h"

#include "FieldValues.h"
#include "base/Error.h"

#include <limits>

namespace Storage {

namespace {

// Keeps no row data of its own: the leased statement stands on the current row and each getter
// converts the asked column from there, so moving on gives up the earlier values. The constructor
// prepares the query and takes the first step, MoveNext takes each later one, and both go through
// Step, which updates the end flag. A getter first turns the name into a column index, which also
// checks that there is a row. It then takes a short path for the usual stored types or falls back
// to ReadColumn and a conversion.
class ForwardOnly final : public Recordset::Impl {
public:
    ForwardOnly(const std::shared_ptr<Connection>& conn, const QString& source, const QVariantList& params) {
        source_ = source;
        lease_ = PrepareJet(conn, SelectOf(source), params);
        // Needs lease_ in place. Stepping here puts the recordset on its first row, so AtEOF is
        // right before MoveNext is ever called.
        Step();
    }

    bool AtEOF() const override { return eof_; }

    void MoveNext() override {
        // Step resets the statement at the end, so one more step would run the query again from
        // its first row.
        if (eof_) NoCurrentRow();
        Step();
    }

    QVariant Field(QStringView name) const override {
        const int index = Index(name);
        return ReadColumn(lease_.Stmt(), index, KindAt(index));
    }

    // The usual cases straight from the statement, without a QVariant between; the rest as
    // the conversion of Field.
    QString Text(QStringView name) const override {
        const int index = Index(name);
        sqlite3_stmt* stmt = lease_.Stmt();
        const int type = sqlite3_column_type(stmt, index);
        if (type == SQLITE_NULL) return {};
        const Storage::Kind kind = KindAt(index);
        if (kind == Kind::Text || (kind == Kind::Dynamic && type == SQLITE_TEXT)) return ColumnText(stmt, index);
        return TextOf(ReadColumn(stmt, index, kind));
    }

    int Int(QStringView name) const override {
        const int index = Index(name);
        sqlite3_stmt* stmt = lease_.Stmt();
        const int type = sqlite3_column_type(stmt, index);
        if (type == SQLITE_NULL) return 0;
        const Storage::Kind kind = KindAt(index);
        // A yes reads as -1 whatever non-zero number is stored, so a stored 1 gives -1 too.
        if (type == SQLITE_INTEGER && kind == Kind::Boolean) return sqlite3_column_int64(stmt, index) != 0 ? -1 : 0;
        if (type == SQLITE_INTEGER && (kind == Kind::Integer || kind == Kind::Dynamic)) {
            // A number outside the range of int is not cut off here; it goes on to IntOf with the
            // others.
            const qint64 n = sqlite3_column_int64(stmt, index);
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
        }
        return IntOf(ReadColumn(stmt, index, kind));
    }

    bool Bool(QStringView name) const override {
        const int index = Index(name);
        sqlite3_stmt* stmt = lease_.Stmt();
        const int type = sqlite3_column_type(stmt, index);
        if (type == SQLITE_NULL) return false;
        const Storage::Kind kind = KindAt(index);
        if (type == SQLITE_INTEGER && (kind == Kind::Boolean || kind == Kind::Integer || kind == Kind::Dynamic))
            return sqlite3_column_int64(stmt, index) != 0;
        return BoolOf(ReadColumn(stmt, index, kind));
    }

    QDate Date(QStringView name) const override {
        const int index = Index(name);
        sqlite3_stmt* stmt = lease_.Stmt();
        // Text that StoredDate cannot read gives no date here and falls through to the general
        // conversion.
        if (KindAt(index) == Kind::Date && sqlite3_column_type(stmt, index) == SQLITE_TEXT)
            if (const auto date = StoredDate(stmt, index)) return *date;
        return DateOf(ReadColumn(stmt, index, KindAt(index)));
    }

    QTime Time(QStringView name) const override {
        const int index = Index(name);
        sqlite3_stmt* stmt = lease_.Stmt();
        if (KindAt(index) == Kind::Time && sqlite3_column_type(stmt, index) == SQLITE_TEXT)
            if (const auto time = StoredTime(stmt, index)) return *time;
        return TimeOf(ReadColumn(stmt, index, KindAt(index)));
    }

protected:
    [[noreturn]] void ReadOnly() const override {
        throw Error(Error::NotUpdatable, QStringLiteral("The rows of a forward-only recordset cannot be changed."));
    }

private:
    // The column of name on the current row; throws for an unknown name or past the end.
    int Index(QStringView name) const {
        const int index = lease_.Entry().ColumnIndex(name);
        // The name is checked before the position, so a misspelt field is reported as such even
        // when no row is left.
        if (index < 0) UnknownField(name);
        if (eof_) NoCurrentRow();
        return index;
    }
    Storage::Kind KindAt(int index) const { return lease_.Entry().columns[size_t(index)].kind; }

    void Step() {
        sqlite3_stmt* stmt = lease_.Stmt();
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            eof_ = false;
        } else if (rc == SQLITE_DONE) {
            eof_ = true;
            sqlite3_reset(stmt);  // ends the read at once, not at Close
        } else {
            // Set before Fail, so an exception leaves the recordset at its end and not on a
            // half-read row.
            eof_ = true;
            lease_.Conn().Fail(rc, lease_.Entry().sql);
        }
    }

    Lease lease_;
    bool eof_ = true;
};

}  // namespace

std::unique_ptr<Recordset::Impl> MakeForwardOnly(const std::shared_ptr<Connection>& conn, const QString& source,
                                                 const QVariantList& params) {
    return std::make_unique<ForwardOnly>(conn, source, params);
}

}  // namespace Storage
