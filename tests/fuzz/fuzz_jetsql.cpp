// The query texts in the Jet form: the date literals' translation and the conditions of
// FindFirst. A text either translates (or parses) or is refused with an Error; nothing else.
#include "base/Error.h"
#include "storage/JetSql.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const JetSql::Translated translated = JetSql::TranslateDates(text);
        if (translated.sql.count(QLatin1Char('?')) < translated.params.size())
            std::abort();  // a date taken out without a placeholder in its place
    } catch (const Error&) {}
    try {
        const JetSql::Condition condition(text);
        // One row of every kind of value the tables hold.
        (void)condition.Matches([](const QString& name) -> QVariant {
            const QString field = name.toLower();
            if (field == QLatin1String("code")) return 42;
            if (field == QLatin1String("date")) return QDate(1996, 2, 29);
            if (field == QLatin1String("time")) return QTime(14, 30);
            if (field == QLatin1String("alarmed")) return true;
            if (field == QLatin1String("text")) return QStringLiteral("Dentist");
            if (field == QLatin1String("info_plus")) return QString();
            if (field == QLatin1String("priority")) return 0.5;
            if (field == QLatin1String("names")) return QVariant();
            throw Error(Error::UnknownField, name);
        });
    } catch (const Error&) {}
    return 0;
}
