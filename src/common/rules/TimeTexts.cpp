#include "common/rules/TimeTexts.h"

#include "base/Error.h"
#include "common/rules/DateFormats.h"

#include <QRegularExpression>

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
    if (!ok || !std::isfinite(value))
        return std::nullopt;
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
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasMinutes = m.capturedLength(2) > 0;
    const QString half = m.captured(4).toLower();
    if (!hasMinutes && half.isEmpty())
        return std::nullopt;  // a lone number is no time
    int hour = m.captured(1).toInt();
    const int minute = hasMinutes ? m.captured(2).toInt() : 0;
    const int second = m.capturedLength(3) > 0 ? m.captured(3).toInt() : 0;
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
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
        throw Error(TypeMismatch, QStringLiteral("Type mismatch: the alarm lead \"%1\" is not a usable number of minutes.").arg(text));
    return int(std::lround(*value));
}

QString AlarmText(const QDate& day, const QTime& time, int leadMinutes) {
    return DateFormats::Format(Moment(day, time).addSecs(-qint64(leadMinutes) * 60), AlarmPattern);
}

QDateTime ReadAlarmText(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{2}/[A-Za-z]{3}/\\d{4}) (\\d{2}):(\\d{2}) ([ap]m)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    const QDate day = DateFormats::ParseDate(m.captured(1));
    const int hour = m.captured(2).toInt();
    const int minute = m.captured(3).toInt();
    if (!day.isValid() || hour < 1 || hour > 12 || minute > 59)
        return {};
    return Moment(day, QTime(hour % 12 + (m.captured(4) == QLatin1String("pm") ? 12 : 0), minute));
}

int LeadOf(const QString& alarm, const QDate& day, const QTime& time) {
    const QDateTime ringing = ReadAlarmText(alarm);
    if (!ringing.isValid())
        throw Error(TypeMismatch, QStringLiteral("Type mismatch: the stored alarm \"%1\" is no date and time.").arg(alarm));
    const QTime minute(time.hour(), time.minute());  // boundaries: the seconds do not count
    return int(ringing.secsTo(Moment(day, minute)) / 60);
}

}  // namespace TimeTexts
