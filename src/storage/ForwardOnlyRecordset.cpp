// Forward-only recordsets: read-only, each row read from the statement as MoveNext reaches it.
#include "RecordsetImpl.h"

#include "base/Error.h"
#include "FieldValues.h"

namespace Storage {

namespace {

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

}  // namespace

std::unique_ptr<Recordset::Impl> MakeForwardOnly(const std::shared_ptr<Connection>& conn, const QString& source,
                                                 const QVariantList& params) {
    return std::make_unique<ForwardOnly>(conn, source, params);
}

}  // namespace Storage
