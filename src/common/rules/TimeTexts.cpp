#include "common/rules/TimeTexts.h"

#include "base/Error.h"
#include "common/rules/DateFormats.h"

#include <QRegularExpression>

#include <QCoreApplication>
#include <cmath>

namespace TimeTexts {
namespace {

constexpr int TypeMismatch = 13;
const QString AlarmPattern = QStringLiteral("dd/mmm/yyyy hh:nn am/pm");

// Alarm moments are counted on a clock without time zone: a lead of ten minutes is ten
// minutes also across a change of summer time.
QDateTime Moment(const QDate& day, const QTime& time) { return QDateTime(day, time, Qt::UTC); }

// A number as the boxes take it: blanks around it allowed, a decimal point, an exponent.
std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

QString DotsToColons(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('.'), QLatin1Char(':'));
    return out;
}

std::optional<QTime> ReadTime(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*([ap]m)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const bool hasMinutes = m.capturedLength(2) > 0;
    const QString half = m.captured(4).toLower();
    if (!hasMinutes && half.isEmpty()) return std::nullopt;  // a lone number is no time
    int hour = m.captured(1).toInt();
    const int minute = hasMinutes ? m.captured(2).toInt() : 0;
    const int second = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return QTime(hour, minute, second);
}

std::optional<int> WholeNumber(const QString& text, int minimum) {
    const auto value = Number(text);
    if (!value || *value != std::floor(*value) || *value < -32768 || *value > 32767 || *value < minimum)
        return std::nullopt;
    return int(*value);
}

int LeadMinutes(const QString& text) {
    const auto value = Number(text);
    // Leads beyond a few years are no alarm a day can show; they would only overflow the date.
    if (!value || std::fabs(*value) > 1.0e7)
        throw Error(TypeMismatch,
                    QCoreApplication::translate(
                        "TimeTexts", "Type mismatch: the alarm lead \"%1\" is not a usable number of minutes.")
                        .arg(text));
    return int(std::lround(*value));
}

QString AlarmText(const QDate& day, const QTime& time, int leadMinutes) {
    return DateFormats::Format(Moment(day, time).addSecs(-qint64(leadMinutes) * 60), AlarmPattern);
}

// Read by position, not by a pattern match: an export reads the alarm text of every one of a
// million appointments.
QDateTime ReadAlarmText(const QString& text) {
    if (text.size() != 20 || text[2] != u'/' || text[6] != u'/' || text[11] != u' ' || text[14] != u':' ||
        text[17] != u' ')
        return {};
    const auto number = [&](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            if (text[i] < u'0' || text[i] > u'9') return -1;
            n = n * 10 + (text[i].unicode() - u'0');
        }
        return n;
    };
    static const QLatin1String months[] = {QLatin1String("Jan"), QLatin1String("Feb"), QLatin1String("Mar"),
                                           QLatin1String("Apr"), QLatin1String("May"), QLatin1String("Jun"),
                                           QLatin1String("Jul"), QLatin1String("Aug"), QLatin1String("Sep"),
                                           QLatin1String("Oct"), QLatin1String("Nov"), QLatin1String("Dec")};
    int month = 0;
    for (int m = 0; m < 12 && month == 0; ++m)
        if (QStringView(text).sliced(3, 3).compare(months[m], Qt::CaseInsensitive) == 0) month = m + 1;
    const int year = number(7, 4);
    const int dayOfMonth = number(0, 2);
    const QDate day = month == 0 || year < 0 || dayOfMonth < 0 ? QDate() : QDate(year, month, dayOfMonth);
    const int hour = number(12, 2);
    const int minute = number(15, 2);
    const QStringView half = QStringView(text).sliced(18);
    if (!day.isValid() || hour < 1 || hour > 12 || minute < 0 || minute > 59 || (half != u"am" && half != u"pm"))
        return {};
    return Moment(day, QTime(hour % 12 + (half == u"pm" ? 12 : 0), minute));
}

int LeadOf(const QString& alarm, const QDate& day, const QTime& time) {
    const QDateTime ringing = ReadAlarmText(alarm);
    if (!ringing.isValid())
        throw Error(TypeMismatch, QCoreApplication::translate(
                                      "TimeTexts", "Type mismatch: the stored alarm \"%1\" is no date and time.")
                                      .arg(alarm));
    const QTime minute(time.hour(), time.minute());  // boundaries: the seconds do not count
    return int(ringing.secsTo(Moment(day, minute)) / 60);
}

}  // namespace TimeTexts
