/*
 * Converts values between SQLite columns and QVariants according to a field's Kind, which
 * KindOfDecltype derives from the column's declared type. On the way in, ToStorage checks a value
 * and brings it into storage form, throwing Error when it does not fit, and Bind hands the result
 * to a statement. On the way out, ReadColumn turns a column into a value for the program, and
 * FromStorage does the same for a value already in storage form. Dates and times are stored as ISO
 * text and truth values as -1 and 0. Reading is lenient where writing is strict: text that does
 * not fit its column's kind comes back as text.
 */
#include "FieldValues.h"

#include "base/Error.h"

#include <QDateTime>

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace Storage {

// Compares names without regard to case, one UTF-16 unit at a time, so names of different length
// never match, even where full case folding would equate them (ß and ss).
bool SameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[i].unicode();
        if (ca == cb) continue;
        if (ca < 0x80 && cb < 0x80) {
            // Setting bit 0x20 maps ASCII capitals to small letters, but it also joins other pairs
            // such as '[' (0x5B) and '{' (0x7B). The range test keeps those apart.
            if ((ca | 0x20) != (cb | 0x20) || !((ca | 0x20) >= 'a' && (ca | 0x20) <= 'z')) return false;
            continue;
        }
        // Reached as soon as one of the two units is outside ASCII. The other may still be ASCII:
        // the Kelvin sign U+212A folds to 'k'.
        if (QChar::toCaseFolded(char32_t(ca)) != QChar::toCaseFolded(char32_t(cb))) return false;
    }
    return true;
}

// The order of the tests decides. The exact date and time declarations come before the substring
// tests, so that no fragment inside them can claim them first. After that VARCHAR(50) becomes Text
// through CHAR, and REAL, which matches nothing, becomes Dynamic.
Kind KindOfDecltype(const char* decl) {
    // SQLite gives no declared type for an expression such as COUNT(*), so the value's own storage
    // class has to decide later.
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

// Accepts ASCII digits only. QChar's own digit test would also take digits of other scripts, for
// which subtracting '0' gives nonsense.
inline int Digit(QChar c) { return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1; }

// Exactly n digits at s[at]; -1 otherwise.
int Digits(QStringView s, qsizetype at, int n) {
    // There is no bounds check here: the caller must have made sure that at + n lies within s.
    // With the four digits at most that callers ask for, value cannot overflow.
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const int d = Digit(s[at + i]);
        if (d < 0) return -1;
        value = value * 10 + d;
    }
    return value;
}

// Takes exactly yyyy-mm-dd. The length test comes first because the indexing after it relies on
// it.
std::optional<QDate> ParseIsoDate(QStringView s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-') return std::nullopt;
    const int y = Digits(s, 0, 4), m = Digits(s, 5, 2), d = Digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const QDate date(y, m, d);
    // The digits alone do not make a date: 2024-02-29 passes, while 2023-02-29 and anything in
    // year 0 are refused here.
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Takes exactly hh:mm:ss on the 24-hour clock; 24:00:00 has the right shape but fails isValid.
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
        // Only the three-letter form or the whole name counts: "Sep" and "September" give 9,
        // "Sept" gives 0, which callers treat as no month.
        if (name.compare(full.left(3), Qt::CaseInsensitive) == 0 || name.compare(full, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// True is written as -1, not 1. Readers test for non-zero, so a 1 in a file reads as true as well.
qint64 StoredBool(bool b) { return b ? -1 : 0; }

// Never returns, which is why the cases in ToStorage can end with a call to it and need no break.
// The callers only mark the text in what for translation; the lookup happens here.
[[noreturn]] void Unconvertible(const QVariant& value, QStringView field, const char* what) {
    throw Error(Error::InvalidValue,
                QCoreApplication::translate("FieldValues", "'%1' is not %2, as the field '%3' needs.")
                    .arg(value.toString(), QCoreApplication::translate("FieldValues", what), field.toString()));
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
    // Text such as "inf" or "nan" parses as a double, so it must be stopped here. The limit stays
    // below 2^63 (about 9.22e18), beyond which the cast to qint64 would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(d));
}

// Exactly n ASCII digits at s; -1 otherwise.
int Digits(const unsigned char* s, int n) {
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

}  // namespace

// The text is fetched before its length: sqlite3_column_text may convert the value to UTF-8, and
// the byte count must be that of the converted form. Passing the length also keeps text with an
// embedded NUL whole.
QString ColumnText(sqlite3_stmt* stmt, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, index));
}

// Reads the date straight from SQLite's buffer, which spares a QString for each row. ReadColumn
// calls it only for TEXT values; the result is empty when the bytes are not a valid ISO date.
std::optional<QDate> StoredDate(sqlite3_stmt* stmt, int index) {
    const unsigned char* s = sqlite3_column_text(stmt, index);
    // The length is tested before s[4] and s[7] are touched, so a shorter text is never read past
    // its end.
    if (!s || sqlite3_column_bytes(stmt, index) != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    const int y = Digits(s, 4), m = Digits(s + 5, 2), d = Digits(s + 8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// The counterpart of StoredDate for hh:mm:ss, with the same order of null, length and separator
// tests.
std::optional<QTime> StoredTime(sqlite3_stmt* stmt, int index) {
    const unsigned char* s = sqlite3_column_text(stmt, index);
    if (!s || sqlite3_column_bytes(stmt, index) != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
    const int h = Digits(s, 2), m = Digits(s + 3, 2), sec = Digits(s + 6, 2);
    if (h < 0 || m < 0 || sec < 0) return std::nullopt;
    const QTime time(h, m, sec);
    if (!time.isValid()) return std::nullopt;
    return time;
}

// Decides what is stored as NULL. An empty, non-null text is a value and not NULL.
bool IsNullValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    // In Qt 6 QVariant::isNull does not look inside the value, so a variant holding an invalid
    // date or time needs its own test. Otherwise it would be written as empty text.
    if (v.typeId() == QMetaType::QDate) return !v.toDate().isValid();
    if (v.typeId() == QMetaType::QTime) return !v.toTime().isValid();
    if (v.typeId() == QMetaType::QDateTime) return !v.toDateTime().isValid();
    return false;
}

// Gives int whenever the number fits, so callers see one type for ordinary values: 2147483647
// comes back as int, 2147483648 as qint64.
QVariant ReadInteger(qint64 n) {
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
    return n;
}

// Accepts the ISO form or day/month name/year, with one or two day digits and four year digits. A
// numeric month is refused, so 01/02/2024, which could be read two ways, gives no date.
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

// Accepts h:mm or h:mm:ss, with an optional am or pm in any case, with or without a space before
// it. Missing seconds count as 0.
std::optional<QTime> ParseTime(QStringView text) {
    text = text.trimmed();
    int pm = -1;  // -1: 24-hour clock
    if (text.endsWith(QLatin1String("am"), Qt::CaseInsensitive) ||
        text.endsWith(QLatin1String("pm"), Qt::CaseInsensitive)) {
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
        // The remainder turns 12 into 0 before the half day is added: 12:05 am gives 00:05, 12:05
        // pm gives 12:05 and 1:30 pm gives 13:30.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid()) return std::nullopt;
    return time;
}

QString IsoDate(QDate date) { return date.toString(Qt::ISODate); }
// This form has whole seconds, so milliseconds are dropped.
QString IsoTime(QTime time) { return time.toString(Qt::ISODate); }

QVariant ReadColumn(sqlite3_stmt* stmt, int index, Kind kind) {
    // The type must be read before any text is fetched, since SQLite leaves it undefined after a
    // conversion.
    const int type = sqlite3_column_type(stmt, index);
    if (type == SQLITE_NULL) return {};
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    switch (kind) {
        case Kind::Integer:
            if (numeric) return ReadInteger(sqlite3_column_int64(stmt, index));
            // SQLite lets a column hold values of another type than declared, so text in a number
            // column is shown rather than turned into 0.
            return ColumnText(stmt, index);
        case Kind::Boolean:
            if (numeric) return sqlite3_column_int64(stmt, index) != 0;
            return ColumnText(stmt, index);
        case Kind::Date: {
            if (type == SQLITE_TEXT)
                if (auto date = StoredDate(stmt, index)) return *date;
            // Reached by text that is no valid date and by values not stored as TEXT, for example
            // a blob whose bytes spell 2024-05-01.
            const QString text = ColumnText(stmt, index);
            if (auto date = ParseIsoDate(text)) return *date;
            return text;  // not a date after all: show it as it is
        }
        case Kind::Time: {
            if (type == SQLITE_TEXT)
                if (auto time = StoredTime(stmt, index)) return *time;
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

// Returns the form that Bind writes and FromStorage understands. A null value passes for every
// kind, so whether a field may be empty is not decided here. field serves only the error messages.
QVariant ToStorage(Kind kind, const QVariant& value, QStringView field) {
    if (IsNullValue(value)) return {};
    switch (kind) {
        case Kind::Integer: {
            const auto n = ToWhole(value);
            if (!n) Unconvertible(value, field, QT_TRANSLATE_NOOP("FieldValues", "a number"));
            // ToWhole works in 64 bits, but an Integer field holds 32: 2147483648 converts and is
            // then refused as Overflow, not as InvalidValue.
            if (*n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
                throw Error(Error::Overflow,
                            QCoreApplication::translate("FieldValues", "The value %1 is too large for the field '%2'.")
                                .arg(*n)
                                .arg(field.toString()));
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
            // Numbers and numeric text end up here once the words have failed to match. Rounding
            // comes before the test for zero, so 0.4 is stored as false.
            const auto n = ToWhole(value);
            if (!n) Unconvertible(value, field, QT_TRANSLATE_NOOP("FieldValues", "Yes or No"));
            return StoredBool(*n != 0);
        }
        case Kind::Date:
            if (value.typeId() == QMetaType::QDate) return IsoDate(value.toDate());
            // The time part of a QDateTime is dropped; the Time case drops the date part in the
            // same way.
            if (value.typeId() == QMetaType::QDateTime) return IsoDate(value.toDateTime().date());
            if (value.typeId() == QMetaType::QString) {
                if (auto date = ParseDate(value.toString())) return IsoDate(*date);
            }
            Unconvertible(value, field, QT_TRANSLATE_NOOP("FieldValues", "a date"));
        case Kind::Time:
            if (value.typeId() == QMetaType::QTime) return IsoTime(value.toTime());
            if (value.typeId() == QMetaType::QDateTime) return IsoTime(value.toDateTime().time());
            if (value.typeId() == QMetaType::QString) {
                if (auto time = ParseTime(value.toString())) return IsoTime(*time);
            }
            Unconvertible(value, field, QT_TRANSLATE_NOOP("FieldValues", "a time of day"));
        case Kind::Text:
            if (value.typeId() == QMetaType::QString) return value;
            // A truth value in a text field becomes "-1" or "0", matching the number a Boolean
            // field would store.
            if (value.typeId() == QMetaType::Bool) return QString::number(StoredBool(value.toBool()));
            if (value.typeId() == QMetaType::QDate) return IsoDate(value.toDate());
            if (value.typeId() == QMetaType::QTime) return IsoTime(value.toTime());
            if (!value.canConvert<QString>()) Unconvertible(value, field, QT_TRANSLATE_NOOP("FieldValues", "a text"));
            return value.toString();
        // Without a declared kind nothing is refused: the value's own type picks the storage form,
        // and types without a form of their own become text.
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

// Expects what ToStorage returned and gives the types ReadColumn would give for it: a true stored
// as -1 becomes true again, and a 5 held as qint64 becomes an int.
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

// Returns SQLite's result code, which the caller has to check. Parameter indexes start at 1,
// unlike the column indexes in the reading functions, which start at 0.
int Bind(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (IsNullValue(value)) return sqlite3_bind_null(stmt, index);
    // Values may arrive without having passed through ToStorage, so truth values, dates and times
    // get the same storage form here. A query parameter then compares equal to what the columns
    // hold.
    if (value.typeId() == QMetaType::Bool) return sqlite3_bind_int64(stmt, index, StoredBool(value.toBool()));
    if (IsIntegral(value)) return sqlite3_bind_int64(stmt, index, value.toLongLong());
    if (IsFloating(value)) return sqlite3_bind_double(stmt, index, value.toDouble());
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy at once. That is needed because bytes is
        // destroyed on return, before the statement runs; the same holds for utf8 below.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    QString text;
    if (value.typeId() == QMetaType::QDate)
        text = IsoDate(value.toDate());
    else if (value.typeId() == QMetaType::QTime)
        text = IsoTime(value.toTime());
    else
        text = value.toString();
    // An empty text binds as '' (constData is never null), not as NULL.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

}  // namespace Storage
