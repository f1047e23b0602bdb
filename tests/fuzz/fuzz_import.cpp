// The import's mapping of calendar and address-book files onto the five tables: the first byte
// picks the format (even: iCalendar, odd: vCard), the rest is the file. Any file is taken in
// or refused; a refused one stores nothing, and a taken one adds as many entries as it reports.
#include "base/Error.h"
#include "common/interchange/Interchange.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The entry tables in the order of Interchange::Kind, then what an import may add beside them.
constexpr std::array<const char*, 7> Tables{"appointments", "day_notes", "anniversaries", "tasks",
                                            "contacts",     "task_cat",  "contact_cat"};

qint64 RowCount(Database& db, const char* table) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("select count(*) from ") + table;
    if (sqlite3_prepare_v2(db.Handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
    if (sqlite3_step(statement) != SQLITE_ROW) std::abort();
    const qint64 count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

std::array<qint64, Tables.size()> RowCounts(Database& db) {
    std::array<qint64, Tables.size()> counts{};
    for (std::size_t i = 0; i < Tables.size(); ++i) counts[i] = RowCount(db, Tables[i]);
    return counts;
}

// A fresh data set now and then, so that the runs stay quick however many entries they add.
struct Set {
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<Database> db;
    int uses = 0;

    Database& Fresh() {
        if (db && ++uses < 500) return *db;
        db.reset();
        uses = 0;
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path() + QStringLiteral("/set"));
        folder = dir.path() + QStringLiteral("/set/");
        const QString path = folder + QStringLiteral("quorvin.mdb");
        Database::CreateDatabase(path);
        db = Database::OpenDatabase(path, true);
        Schema::Create(*db);
        return *db;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static Set set;
    Database& db = set.Fresh();
    const QString file = set.dir.path() + ((data[0] & 1) ? QStringLiteral("/in.vcf") : QStringLiteral("/in.ics"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        out.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    }
    const auto before = RowCounts(db);
    const QStringList notesBefore = QDir(set.folder).entryList({QStringLiteral("*.ip")}, QDir::Files, QDir::Name);
    try {
        const Interchange::Counts counts = Interchange::Import({db, set.folder}, file, QDate(2026, 12, 22));
        const auto after = RowCounts(db);
        for (int kind = 0; kind < Interchange::KindCount; ++kind)
            if (after[std::size_t(kind)] - before[std::size_t(kind)] != counts.added[std::size_t(kind)]) std::abort();
    } catch (const Error&) {
        if (RowCounts(db) != before) std::abort();
        if (QDir(set.folder).entryList({QStringLiteral("*.ip")}, QDir::Files, QDir::Name) != notesBefore) std::abort();
    }
    // Taken in or refused, no staged note is left behind.
    if (!QDir(set.folder).entryList({QStringLiteral("*.importing")}, QDir::Files).isEmpty()) std::abort();
    return 0;
}
