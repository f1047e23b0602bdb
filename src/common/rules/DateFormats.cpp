#include "common/rules/DateFormats.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>

namespace DateFormats {
namespace {

constexpr std::array<const char*, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void TwoDigits(QString& out, int value) {
    out += QLatin1Char(char('0' + value / 10 % 10));
    out += QLatin1Char(char('0' + value % 10));
}

}  // namespace

QString MonthAbbreviation(int month) {
    return month >= 1 && month <= 12 ? QString::fromLatin1(Months[std::size_t(month - 1)]) : QString();
}

namespace {

// The locale's short date takes microseconds to apply and the lists repeat their dates (the
// Tasks view thousands of times): each is made once for the locale in use and kept.
QString ShortDateText(const QDate& date) {
    thread_local QLocale madeIn;
    thread_local QHash<qint64, QString> texts;
    const QLocale locale;
    if (locale != madeIn || texts.size() >= 100000) {
        madeIn = locale;
        texts.clear();
    }
    QString& text = texts[date.toJulianDay()];
    if (text.isNull()) text = locale.toString(date, QLocale::ShortFormat);
    return text;
}

// The alarm texts ("17/Jun/2031 08:50 am"): the alarm scan makes one every minute and each
// save one per entry, so the pattern gets a writer of its own. Years of four digits only.
QString AlarmText(const QDate& date, const QTime& time) {
    QString out(20, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    const auto two = [&p](int value) {
        *p++ = char16_t(u'0' + value / 10 % 10);
        *p++ = char16_t(u'0' + value % 10);
    };
    two(date.day());
    *p++ = u'/';
    for (const char* m = Months[std::size_t(date.month() - 1)]; *m; ++m) *p++ = char16_t(*m);
    *p++ = u'/';
    two(date.year() / 100);
    two(date.year() % 100);
    *p++ = u' ';
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    two(hour);
    *p++ = u':';
    two(time.minute());
    *p++ = u' ';
    *p++ = time.hour() < 12 ? u'a' : u'p';
    *p++ = u'm';
    return out;
}

// Works on the date and the time apart: a QDateTime in local time would consult the time zone
// on every call, and a midnight that a clock change skips would not exist.
QString FormatParts(const QDate& date, const QTime& time, QStringView pattern) {
    if (pattern == ShortDate) return ShortDateText(date);
    if (pattern == LongDate) return QLocale().toString(date, QLocale::LongFormat);
    if (pattern == ShortTime) return time.toString(QStringLiteral("HH:mm"));
    // The anniversaries view writes these for each day and each row.
    if ((pattern == u"mm/dd" || pattern == u"dd/mm") && date.isValid()) {
        int year, month, day;
        date.getDate(&year, &month, &day);
        const bool monthFirst = pattern.front() == u'm';
        const int a = monthFirst ? month : day;
        const int b = monthFirst ? day : month;
        const char16_t text[5] = {char16_t(u'0' + a / 10), char16_t(u'0' + a % 10), u'/', char16_t(u'0' + b / 10),
                                  char16_t(u'0' + b % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 5);
    }
    if (pattern == u"dd/mmm/yyyy hh:nn am/pm" && date.isValid() && time.isValid() && date.year() >= 1000 &&
        date.year() <= 9999)
        return AlarmText(date, time);

    const bool twelveHour = pattern.contains(QLatin1String("am/pm"));
    QString out;
    out.reserve(pattern.size() + 8);
    bool afterHour = false;  // "mm" right after "hh:" is the minute
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = pattern.mid(i);
        if (rest.startsWith(QLatin1String("yyyy"))) {
            out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(QLatin1String("mmm"))) {
            out += MonthAbbreviation(date.month());
            i += 3;
        } else if (rest.startsWith(QLatin1String("mm"))) {
            TwoDigits(out, afterHour ? time.minute() : date.month());
            i += 2;
        } else if (rest.startsWith(QLatin1String("dd"))) {
            TwoDigits(out, date.day());
            i += 2;
        } else if (rest.startsWith(QLatin1String("d"))) {
            out += QString::number(date.day());
            i += 1;
        } else if (rest.startsWith(QLatin1String("hh"))) {
            int hour = time.hour();
            if (twelveHour) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            TwoDigits(out, hour);
            i += 2;
            afterHour = true;
            continue;
        } else if (rest.startsWith(QLatin1String("nn"))) {
            TwoDigits(out, time.minute());
            i += 2;
        } else if (rest.startsWith(QLatin1String("am/pm"))) {
            out += time.hour() < 12 ? QLatin1String("am") : QLatin1String("pm");
            i += 5;
        } else {
            out += pattern[i];
            if (pattern[i] != QLatin1Char(':')) afterHour = false;
            i += 1;
            continue;
        }
        afterHour = false;
    }
    return out;
}

}  // namespace

QString Format(const QDateTime& moment, QStringView pattern) {
    return FormatParts(moment.date(), moment.time(), pattern);
}

QString Format(const QDate& date, QStringView pattern) { return FormatParts(date, QTime(0, 0), pattern); }

QString Format(const QTime& time, QStringView pattern) { return FormatParts(QDate(1899, 12, 30), time, pattern); }

QDate ParseDate(QStringView text) {
    const auto parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[1].size() != 3) return {};
    // Digits only: toInt would also take a sign, and "-033" is no year this program writes.
    const auto digits = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (parts[0].isEmpty() || parts[0].size() > 2 || parts[2].size() != 4 || !digits(parts[0]) || !digits(parts[2]))
        return {};
    const int day = parts[0].toInt();
    const int year = parts[2].toInt();
    for (int m = 1; m <= 12; ++m) {
        if (parts[1].compare(QLatin1String(Months[std::size_t(m - 1)]), Qt::CaseInsensitive) == 0)
            return QDate(year, m, day);  // invalid for an impossible day
    }
    return {};
}

}  // namespace DateFormats
