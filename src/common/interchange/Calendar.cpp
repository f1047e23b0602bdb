// The diary, anniversaries and tasks as iCalendar, through libical.
#include "Calendar.h"

#include "base/Error.h"
#include "common/rules/TimeTexts.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>

#include "LazyIcal.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Interchange {

namespace {

// ---- libical handles, each freed by its owner
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;
struct ZoneFree {
    void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
};
using OwnZone = std::unique_ptr<icaltimezone, ZoneFree>;
struct PropertyFree {
    void operator()(icalproperty* p) const { icalproperty_free(p); }
};
using Property = std::unique_ptr<icalproperty, PropertyFree>;

const QDate NoDate(9999, 1, 1);
constexpr int DefaultLead = 10;     // minutes, as a new appointment has
constexpr int DefaultPriority = 5;  // for a to-do without one
constexpr int OpenEndedRepeats = 99;
constexpr int LongestSpan = 366;  // days of one all-day event

// Our own properties, so a round trip keeps what iCalendar has no place for.
const char* const FirstYearProperty = "X-QUORVIN-FIRST-YEAR";
const char* const LeadProperty = "X-QUORVIN-ALARM-MINUTES";

QByteArray Utf8(const QString& s) { return s.toUtf8(); }
QString FromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

icaltimetype DateValue(const QDate& d) {
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

icaltimetype DateTimeValue(const QDate& d, const QTime& time) {
    icaltimetype t = icaltime_null_time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    return t;
}

// ---- times

// Wall clock times as seconds from 1970 as if the clock were UTC.
qint64 WallSeconds(const QDate& d, const QTime& t) {
    return (d.toJulianDay() - 2440588) * 86400 + t.msecsSinceStartOfDay() / 1000;
}
QDateTime FromWallSeconds(qint64 wall) {
    const qint64 day = wall >= 0 ? wall / 86400 : (wall - 86399) / 86400;
    return QDateTime(QDate::fromJulianDay(day + 2440588), QTime(0, 0).addSecs(int(wall - day * 86400)), Qt::UTC);
}

// A zone's wall clock. A time in the hour that the clock skips is taken with the offset before
// the gap, so 02:30 is 03:30 summer time (as RFC 5545 reads it); a time that the clock shows
// twice is the first of the two. Each day's offsets are looked up once.
class WallClock {
public:
    explicit WallClock(std::function<int(qint64)> offsetAt) : offsetAt_(std::move(offsetAt)) {}

    qint64 ToUtc(const QDate& d, const QTime& t) {
        const qint64 wall = WallSeconds(d, t);
        const auto [before, after] = Around(d);
        if (before == after) return wall - before;
        const bool first = offsetAt_(wall - before) == before;
        const bool second = offsetAt_(wall - after) == after;
        if (second && !first) return wall - after;
        if (first && second) return std::min(wall - before, wall - after);
        return wall - before;  // the only one, or in the gap
    }
    // The wall clock at a moment.
    QDateTime At(qint64 utc) const { return FromWallSeconds(utc + offsetAt_(utc)); }
    // The wall clock time that d and t stand for: itself but in the hour that is skipped.
    QDateTime Existing(const QDate& d, const QTime& t) {
        const auto [before, after] = Around(d);
        return before == after ? QDateTime(d, t, Qt::UTC) : At(ToUtc(d, t));
    }

private:
    // The offsets a day and a half before and after the day's noon: the same unless the clock
    // changes near the day.
    std::pair<int, int> Around(const QDate& d) {
        const auto found = days_.constFind(d);
        if (found != days_.cend()) return *found;
        const qint64 noon = WallSeconds(d, QTime(12, 0));
        const std::pair<int, int> offsets(offsetAt_(noon - 36 * 3600), offsetAt_(noon + 36 * 3600));
        days_.insert(d, offsets);
        return offsets;
    }
    std::function<int(qint64)> offsetAt_;
    QHash<QDate, std::pair<int, int>> days_;
};

WallClock SystemClock() {
    const QTimeZone local = QTimeZone::systemTimeZone();
    if (local == QTimeZone::utc() || local.id() == "UTC" || local.id() == "Etc/UTC")
        return WallClock([](qint64) { return 0; });
    return WallClock([local](qint64 utc) { return local.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC)); });
}

// ---- export

// The system's zone as libical knows it, with the VTIMEZONE that names it by its plain id;
// nothing for UTC or a zone libical does not know (then times are written in UTC).
struct ExportZone {
    QByteArray tzid;
    Component vtimezone;
};

ExportZone SystemZone() {
    ExportZone zone;
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty() || id == "UTC" || id == "Etc/UTC") return zone;
    icaltimezone* builtin = icaltimezone_get_builtin_timezone(id.constData());
    if (!builtin) return zone;
    icalcomponent* vtz = icaltimezone_get_component(builtin);
    if (!vtz) return zone;
    zone.vtimezone.reset(icalcomponent_new_clone(vtz));
    icalproperty* tzidProperty = icalcomponent_get_first_property(zone.vtimezone.get(), ICAL_TZID_PROPERTY);
    if (tzidProperty) icalproperty_set_tzid(tzidProperty, id.constData());
    zone.tzid = id;
    return zone;
}

class CalendarWriter {
public:
    CalendarWriter(QIODevice& out, const Progress& progress, qint64 total) :
          out_(out), progress_(progress), total_(total), zone_(SystemZone()) {
        // The same DTSTAMP in every component: libical writes it once, and it is put in after
        // each component's BEGIN line.
        Property stamp(icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
        char* stampText = icalproperty_as_ical_string_r(stamp.get());
        stampLine_ = stampText;
        std::free(stampText);
        Write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvin//Quorvin 1.0//EN\r\nCALSCALE:GREGORIAN\r\n");
        if (zone_.vtimezone) Write(zone_.vtimezone.get());
    }
    void Finish() { Write("END:VCALENDAR\r\n"); }

    Component New(icalcomponent_kind kind, const QString& uid, const QString& text, const QString& note) {
        Component c(icalcomponent_new(kind));
        icalcomponent_add_property(c.get(), icalproperty_new_uid(Utf8(uid).constData()));
        icalcomponent_add_property(c.get(), icalproperty_new_summary(Utf8(ToFileLines(text)).constData()));
        if (!note.isEmpty())
            icalcomponent_add_property(c.get(), icalproperty_new_description(Utf8(ToFileLines(note)).constData()));
        return c;
    }

    // DTSTART at a local date and time: with the zone's TZID, or in UTC. A time in the hour
    // that the clock skips is written as the time after the gap, which is how it is read.
    icalproperty* LocalStart(const QDate& day, const QTime& time) {
        if (zone_.tzid.isEmpty()) {
            const QDateTime utc = FromWallSeconds(clock_.ToUtc(day, time));
            icaltimetype t = DateTimeValue(utc.date(), utc.time());
            t = icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
            return icalproperty_new_dtstart(t);
        }
        const QDateTime local = clock_.Existing(day, time);
        icalproperty* p = icalproperty_new_dtstart(DateTimeValue(local.date(), local.time()));
        icalproperty_add_parameter(p, icalparameter_new_tzid(zone_.tzid.constData()));
        return p;
    }

    // lines, when given, go before the component's END line.
    void Write(icalcomponent* c, bool stamped = false, const QByteArray& lines = {}) {
        char* text = icalcomponent_as_ical_string_r(c);
        qint64 n = qint64(std::strlen(text));
        bool ok;
        const char* afterBegin = stamped ? std::strchr(text, '\n') : nullptr;
        qint64 tail = 0;
        if (!lines.isEmpty()) {
            tail = n - qint64(QByteArrayView(text, n).lastIndexOf("END:"));
            n -= tail;
        }
        if (afterBegin) {
            const qint64 head = qint64(afterBegin + 1 - text);
            ok = out_.write(text, head) == head && out_.write(stampLine_) == stampLine_.size() &&
                 out_.write(text + head, n - head) == n - head;
        } else {
            ok = out_.write(text, n) == n;
        }
        if (ok && !lines.isEmpty()) ok = out_.write(lines) == lines.size() && out_.write(text + n, tail) == tail;
        std::free(text);
        if (!ok) CannotWrite(out_);
    }
    void Write(const char* text) {
        if (out_.write(text) != qint64(std::strlen(text))) CannotWrite(out_);
    }
    void Done() {
        if (progress_ && ++done_ % 1000 == 0 && !progress_(done_, total_))
            throw Error(Error::InvalidValue, QCoreApplication::translate("Interchange", "The export was stopped."));
    }

private:
    QIODevice& out_;
    const Progress& progress_;
    qint64 total_;
    qint64 done_ = 0;
    ExportZone zone_;
    // Qt's own zone data: a conversion through the C library's local time would look at the
    // system's zone file once for every entry.
    WallClock clock_ = SystemClock();
    QByteArray stampLine_;
};

QString NoteOf(const DataSet& set, Recordset& rs, Kind kind) {
    return rs.Text(u"info_plus").isEmpty() ? QString() : ExportedNote(set.folder, kind, rs.Int(u"code"));
}

// A content line with a TEXT value escaped (RFC 5545 3.3.11), folded. libical writes a CATEGORIES value's commas as
// they are, which makes one category with a comma two.
QByteArray TextLine(const char* name, const QString& value) {
    QString escaped;
    for (const QChar ch : ToFileLines(value)) {
        if (ch == u'\\' || ch == u';' || ch == u',') escaped += u'\\';
        if (ch == u'\n')
            escaped += QStringLiteral("\\n");
        else
            escaped += ch;
    }
    return FoldedLine(QByteArray(name) + ':' + escaped.toUtf8());
}

void AddCustom(icalcomponent* c, const char* name, const QString& value) {
    icalproperty* p = icalproperty_new_x(Utf8(value).constData());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

// ---- import: the file's structure, checked line by line before libical reads a component

struct Chunk {
    qint64 line;          // of its BEGIN
    QByteArrayView text;  // BEGIN to END, line ends included
    QByteArray name;      // VEVENT, VTODO, VTIMEZONE, ...
};

// The components inside the VCALENDARs of data; refuses what is no iCalendar text.
std::vector<Chunk> SplitCalendar(QByteArrayView data) {
    std::vector<Chunk> chunks;
    std::vector<std::pair<QByteArray, qint64>> open;  // components begun and not yet ended
    qsizetype chunkStart = 0;
    qint64 lineNo = 0;
    qsizetype pos = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool sawCalendar = false;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0) end = data.size();
        QByteArrayView line = data.sliced(pos, end - pos);
        const qsizetype lineStart = pos;
        pos = next;
        ++lineNo;
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > MaxCalendarLineBytes)
            Refuse(lineNo, QCoreApplication::translate("Interchange", "the line is %1 bytes long; at most %2 are read.")
                               .arg(line.size())
                               .arg(MaxCalendarLineBytes));
        if (!Interchange::IsValidUtf8(line))
            Refuse(lineNo, QCoreApplication::translate("Interchange", "the line is not valid UTF-8."));
        if (line.indexOf('\0') >= 0)
            Refuse(lineNo, QCoreApplication::translate("Interchange", "the line holds a NUL character."));
        if (line.trimmed().isEmpty() || line[0] == ' ' || line[0] == '\t') {
            if (open.empty() && !line.trimmed().isEmpty())
                Refuse(lineNo, QCoreApplication::translate(
                                   "Interchange", "the line stands outside BEGIN:VCALENDAR and END:VCALENDAR."));
            continue;
        }
        const QByteArray upper = line.toByteArray().toUpper();
        if (upper.startsWith("BEGIN:")) {
            const QByteArray name = upper.mid(6).trimmed();
            if (open.empty() && name != "VCALENDAR")
                Refuse(lineNo, QCoreApplication::translate("Interchange", "BEGIN:%1 stands outside a VCALENDAR.")
                                   .arg(QString::fromUtf8(name)));
            if (!open.empty() && name == "VCALENDAR")
                Refuse(lineNo,
                       QCoreApplication::translate("Interchange", "a VCALENDAR begins inside another component."));
            if (open.size() > 8)
                Refuse(lineNo, QCoreApplication::translate("Interchange", "the components are nested too deeply."));
            if (open.size() == 1) chunkStart = lineStart;
            open.emplace_back(name, lineNo);
            sawCalendar = true;
        } else if (upper.startsWith("END:")) {
            const QByteArray name = upper.mid(4).trimmed();
            if (open.empty())
                Refuse(lineNo, QCoreApplication::translate("Interchange", "END:%1 ends nothing that began.")
                                   .arg(QString::fromUtf8(name)));
            const bool outer =
                std::any_of(open.begin(), open.end() - 1, [&](const auto& o) { return o.first == name; });
            if (open.back().first != name && outer)
                Refuse(open.back().second, QCoreApplication::translate("Interchange", "BEGIN:%1 is never ended.")
                                               .arg(QString::fromUtf8(open.back().first)));
            if (open.back().first != name)
                Refuse(lineNo,
                       QCoreApplication::translate("Interchange", "END:%1 where %2 begun at line %3 should end.")
                           .arg(QString::fromUtf8(name), QString::fromUtf8(open.back().first))
                           .arg(open.back().second));
            if (open.size() == 2)
                chunks.push_back({open.back().second, data.sliced(chunkStart, next - chunkStart), name});
            open.pop_back();
        } else if (open.empty()) {
            Refuse(lineNo, QCoreApplication::translate("Interchange",
                                                       "the line stands outside BEGIN:VCALENDAR and END:VCALENDAR."));
        }
    }
    if (!open.empty())
        Refuse(open.back().second, QCoreApplication::translate("Interchange", "BEGIN:%1 is never ended.")
                                       .arg(QString::fromUtf8(open.back().first)));
    if (!sawCalendar) Refuse(QCoreApplication::translate("Interchange", "The file holds no VCALENDAR."));
    return chunks;
}

// A value libical took in but that names no day or time: libical keeps 13th months and
// 30th Februaries as they are written.
QString CheckTime(const icaltimetype& t) {
    if (icaltime_is_null_time(t))
        return QCoreApplication::translate("Interchange", "the date is missing or not a date.");
    if (!QDate(t.year, t.month, t.day).isValid())
        return QCoreApplication::translate("Interchange", "%1-%2-%3 is no date.").arg(t.year).arg(t.month).arg(t.day);
    if (!t.is_date && (t.hour > 23 || t.minute > 59 || t.second > 60))
        return QCoreApplication::translate("Interchange", "%1:%2:%3 is no time of day.")
            .arg(t.hour)
            .arg(t.minute)
            .arg(t.second);
    return QString();
}

QString CheckProperty(icalproperty* p) {
    if (icalproperty_isa(p) == ICAL_XLICERROR_PROPERTY) return FromUtf8(icalproperty_get_xlicerror(p));
    icalvalue* v = icalproperty_get_value(p);
    if (!v) return QCoreApplication::translate("Interchange", "the property has no value.");
    switch (icalvalue_isa(v)) {
        case ICAL_DATE_VALUE:
        case ICAL_DATETIME_VALUE:
            return CheckTime(icalvalue_get_datetime(v));
        case ICAL_DATETIMEDATE_VALUE:
            return CheckTime(icalvalue_get_datetimedate(v));
        case ICAL_DATETIMEPERIOD_VALUE: {
            const icaldatetimeperiodtype dp = icalvalue_get_datetimeperiod(v);
            return CheckTime(icaltime_is_null_time(dp.time) ? dp.period.start : dp.time);
        }
        case ICAL_PERIOD_VALUE:
            return CheckTime(icalvalue_get_period(v).start);
        case ICAL_TRIGGER_VALUE: {
            const icaltriggertype t = icalvalue_get_trigger(v);
            return icaltime_is_null_time(t.time) ? QString() : CheckTime(t.time);
        }
        case ICAL_RECUR_VALUE: {
            const icalrecurrencetype r = icalvalue_get_recur(v);
            if (r.freq == ICAL_NO_RECURRENCE)
                return QCoreApplication::translate("Interchange", "the repeat rule has no frequency.");
            return icaltime_is_null_time(r.until) ? QString() : CheckTime(r.until);
        }
        default:
            return QString();
    }
}

bool HasFault(icalcomponent* c) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        if (!CheckProperty(p).isEmpty()) return true;
    for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
         s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        if (HasFault(s)) return true;
    return false;
}

// Takes out what is still faulty once every line has read well alone, at the component's line.
void RemoveFaults(icalcomponent* c, qint64 line, ImportedFile* read) {
    std::vector<icalproperty*> faulty;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        if (!CheckProperty(p).isEmpty()) faulty.push_back(p);
    for (icalproperty* p : faulty) {
        if (read) read->Unread(line, FromUtf8(icalproperty_get_property_name(p)));
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
    for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
         s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        RemoveFaults(s, line, read);
}

Component ParseText(const QByteArray& text, const Chunk& chunk) {
    Component c(icalparser_parse_string(text.constData()));
    if (!c)
        Refuse(
            chunk.line,
            QCoreApplication::translate("Interchange", "the %1 cannot be read.").arg(QString::fromLatin1(chunk.name)));
    return c;
}

// The component of a chunk. A property that libical cannot read, or that names no day or time,
// is left out (and named in read, when given): each content line is read alone, and the chunk
// read again without the ones that fail.
Component Parse(const Chunk& chunk, ImportedFile* read) {
    Component c = ParseText(chunk.text.toByteArray(), chunk);
    if (!HasFault(c.get())) return c;
    QByteArray kept;
    kept.reserve(chunk.text.size());
    qint64 lineNo = chunk.line - 1;
    qint64 logicalLine = 0;
    QByteArray logical;  // unfolded
    QByteArrayView raw;  // as written, folds and line ends included
    const auto finish = [&] {
        if (raw.isEmpty()) return;
        const QByteArray upper = logical.left(6).toUpper();
        bool good = logical.trimmed().isEmpty() || upper.startsWith("BEGIN:") || upper.startsWith("END:");
        if (!good) {
            Property p(icalproperty_new_from_string(logical.constData()));
            good = p && CheckProperty(p.get()).isEmpty();
        }
        if (good) {
            kept += raw;
        } else if (read) {
            qsizetype end = 0;
            while (end < logical.size() && logical[end] != ';' && logical[end] != ':') ++end;
            read->Unread(logicalLine, QString::fromUtf8(logical.left(end)).toUpper());
        }
    };
    for (qsizetype pos = 0; pos < chunk.text.size();) {
        qsizetype end = chunk.text.indexOf('\n', pos);
        end = end < 0 ? chunk.text.size() : end + 1;
        const QByteArrayView physical = chunk.text.sliced(pos, end - pos);
        ++lineNo;
        QByteArrayView line = physical;
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t') && !raw.isEmpty()) {
            logical += line.sliced(1);
            raw = QByteArrayView(raw.data(), raw.size() + physical.size());
        } else {
            finish();
            logical = line.toByteArray();
            logicalLine = lineNo;
            raw = physical;
        }
        pos = end;
    }
    finish();
    c = ParseText(kept, chunk);
    RemoveFaults(c.get(), chunk.line, read);
    return c;
}

// ---- import: times

// The changes of one VTIMEZONE that libical is given to work out and keep.
constexpr qint64 MostZoneChanges = 5000;

class Zones {
public:
    Zones() : system_(SystemClock()) {}

    // A VTIMEZONE of the file. One that changes more often than on a few days a year is left
    // out: libical works out and keeps each change from the first on, which such a rule makes
    // millions of.
    void Add(Component vtimezone, const Chunk& chunk, ImportedFile& read) {
        icalproperty* p = icalcomponent_get_first_property(vtimezone.get(), ICAL_TZID_PROPERTY);
        if (!p) return;
        const QByteArray tzid = icalproperty_get_tzid(p);
        if (Changes(vtimezone.get()) > MostZoneChanges) {
            read.counts.notes << QCoreApplication::translate(
                                     "Interchange",
                                     "The time zone \"%1\" (line %2) changes more often than on a few "
                                     "days a year and was left out.")
                                     .arg(QString::fromUtf8(tzid))
                                     .arg(chunk.line);
            return;
        }
        OwnZone zone(icaltimezone_new());
        if (icaltimezone_set_component(zone.get(), vtimezone.get()))
            vtimezone.release();  // the zone owns it now
        else
            return;
        zones_.emplace_back(tzid, std::move(zone));
    }

    // The changes of a VTIMEZONE's observances up to 2037, counted up to just past
    // MostZoneChanges through libical's iterator (a yearly rule of a change or two a year from
    // 1601 makes a few hundred). Rules by the time of day or the day of the year are not
    // followed at all: they are counted as too many.
    static qint64 Changes(icalcomponent* vtimezone) {
        qint64 changes = 0;
        for (icalcomponent* o = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); o;
             o = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
            changes += icalcomponent_count_properties(o, ICAL_RDATE_PROPERTY) + 1;
            const icaltimetype start = icalcomponent_get_dtstart(o);
            for (icalproperty* r = icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY); r;
                 r = icalcomponent_get_next_property(o, ICAL_RRULE_PROPERTY)) {
                icalrecurrencetype rule = icalproperty_get_rrule(r);
                const auto used = [](const short* list) { return list[0] != ICAL_RECURRENCE_ARRAY_MAX; };
                if (rule.freq != ICAL_YEARLY_RECURRENCE || used(rule.by_second) || used(rule.by_minute) ||
                    used(rule.by_hour) || used(rule.by_year_day) || used(rule.by_week_no) ||
                    icaltime_is_null_time(start))
                    return MostZoneChanges + 1;
                icaltimetype last = icaltime_null_time();
                last.year = 2038;
                last.month = 1;
                last.day = 1;
                if (rule.count == 0 && (icaltime_is_null_time(rule.until) || icaltime_compare(rule.until, last) > 0))
                    rule.until = last;
                std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> it(
                    icalrecur_iterator_new(rule, start), icalrecur_iterator_free);
                for (icaltimetype t = it ? icalrecur_iterator_next(it.get()) : icaltime_null_time();
                     !icaltime_is_null_time(t) && changes <= MostZoneChanges; t = icalrecur_iterator_next(it.get()))
                    ++changes;
            }
        }
        return changes;
    }

    // The zone of a property's TZID: the file's own, else a system zone of that name.
    icaltimezone* Of(icalproperty* p) const {
        icalparameter* param = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        if (!param) return nullptr;
        const char* tzid = icalparameter_get_tzid(param);
        if (!tzid) return nullptr;
        for (const auto& [id, zone] : zones_)
            if (id == tzid) return zone.get();
        if (icaltimezone* builtin = icaltimezone_get_builtin_timezone(tzid)) return builtin;
        return icaltimezone_get_builtin_timezone_from_tzid(tzid);
    }

    // The moment of a time of the file, in seconds from 1970 UTC. A time in UTC or in a zone
    // is converted; a floating time or a date is the system's local time.
    qint64 ToUtc(icaltimetype t, icaltimezone* zone) {
        const QDate d(t.year, t.month, t.day);
        const QTime time = t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, std::min(t.second, 59));
        if (!t.is_date && icaltime_is_utc(t)) return WallSeconds(d, time);
        if (t.is_date || !zone) return system_.ToUtc(d, time);
        auto found = clocks_.find(zone);
        if (found == clocks_.end()) {
            icaltimezone* utc = icaltimezone_get_utc_timezone();
            found = clocks_
                        .emplace(zone, WallClock([zone, utc](qint64 seconds) {
                                     icaltimetype at = icaltime_from_timet_with_zone(time_t(seconds), 0, utc);
                                     int daylight = 0;
                                     return icaltimezone_get_utc_offset_of_utc_time(zone, &at, &daylight);
                                 }))
                        .first;
        }
        return found->second.ToUtc(d, time);
    }
    // The same as the system's local date and time (a date stays its day).
    QDateTime ToLocal(icaltimetype t, icaltimezone* zone) {
        if (t.is_date) return QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0), Qt::UTC);
        return system_.At(ToUtc(t, zone));
    }
    QDateTime LocalAt(qint64 utc) const { return system_.At(utc); }

private:
    std::vector<std::pair<QByteArray, OwnZone>> zones_;
    WallClock system_;
    std::map<icaltimezone*, WallClock> clocks_;
};

// ---- import: the mapping

// How far libical's iterator may go, in steps of a rule (its frequency times its interval): for
// one event, the steps its entries need and a budget of steps without an occurrence; for a
// file, the steps its entries can need and that budget ten times. Without a bound a rule like
// FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30 keeps the iterator stepping for ever.
constexpr qint64 EventStepBudget = 50000;
constexpr qint64 FileSteps = MostEntries + 10 * EventStepBudget;
constexpr int NamedCuts = 3;  // events cut by a bound that the summary names
const QDate FirstAlarmDay(1000, 1, 1);
const QDate LastAlarmDay(9999, 12, 31);

// A rule's steps as a span of the wall clock: a step is its frequency times its interval.
QDateTime AfterSteps(const QDateTime& from, icalrecurrencetype_frequency freq, qint64 steps) {
    const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
    const qint64 most = from.secsTo(last);
    qint64 seconds = 0;
    switch (freq) {
        case ICAL_SECONDLY_RECURRENCE:
            seconds = steps;
            break;
        case ICAL_MINUTELY_RECURRENCE:
            seconds = steps * 60;
            break;
        case ICAL_HOURLY_RECURRENCE:
            seconds = steps * 3600;
            break;
        case ICAL_DAILY_RECURRENCE:
            seconds = steps * 86400;
            break;
        case ICAL_WEEKLY_RECURRENCE:
            seconds = steps * 7 * 86400;
            break;
        case ICAL_MONTHLY_RECURRENCE:
            seconds = steps * 31 * 86400;
            break;
        default:
            seconds = steps * 366 * 86400;
            break;
    }
    return seconds >= most ? last : from.addSecs(seconds);
}

qint64 StepsBetween(const QDateTime& from, const QDateTime& to, icalrecurrencetype_frequency freq) {
    const qint64 seconds = std::max<qint64>(0, from.secsTo(to));
    switch (freq) {
        case ICAL_SECONDLY_RECURRENCE:
            return seconds;
        case ICAL_MINUTELY_RECURRENCE:
            return seconds / 60;
        case ICAL_HOURLY_RECURRENCE:
            return seconds / 3600;
        case ICAL_DAILY_RECURRENCE:
            return seconds / 86400;
        case ICAL_WEEKLY_RECURRENCE:
            return seconds / (7 * 86400);
        case ICAL_MONTHLY_RECURRENCE:
            return seconds / (28 * 86400);
        default:
            return seconds / (365 * 86400);
    }
}

icaltimetype WithWall(icaltimetype t, const QDateTime& wall) {
    t.year = wall.date().year();
    t.month = wall.date().month();
    t.day = wall.date().day();
    if (!t.is_date) {
        t.hour = wall.time().hour();
        t.minute = wall.time().minute();
        t.second = wall.time().second();
    }
    return t;
}

QDateTime WallOf(const icaltimetype& t) {
    return QDateTime(QDate(t.year, t.month, t.day),
                     t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, std::min(t.second, 59)), Qt::UTC);
}

QString Thousands(qint64 n) { return QLocale(QLocale::English).toString(n); }

class Mapper {
public:
    Mapper(ImportedFile& read, Zones& zones, const QDate& today, const QSet<QString>& overridden) :
          read_(read), zones_(zones), today_(today), overridden_(overridden) {}

    void Map(icalcomponent* c, const Chunk& chunk) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind == ICAL_VEVENT_COMPONENT)
            Event(c, chunk);
        else if (kind == ICAL_VTODO_COMPONENT && !again_)
            Todo(c, chunk);
    }

    // A repeating event without end made from today up to the day before until, not a fixed
    // number of times; with again, nothing but the occurrences of such events, the rest having
    // been made before.
    void Window(const QDate& until, bool again) {
        until_ = until;
        reached_ = until;
        again_ = again;
    }
    // The day before which the occurrences of the events without end are made (until, or
    // earlier where a bound stopped them); invalid when there was no such event.
    QDate Reached() const { return windowed_ ? reached_ : QDate(); }

    // What the bounds left out, said once for the whole file.
    void Finish() {
        if (cuts_ > NamedCuts)
            read_.counts.notes << QCoreApplication::translate("Interchange", "%1 more events were cut the same way.")
                                      .arg(cuts_ - NamedCuts);
        if (alarmsLeftOff_ > 0)
            read_.counts.notes << (alarmsLeftOff_ == 1
                                       ? QCoreApplication::translate(
                                             "Interchange",
                                             "1 alarm would ring outside the years 1000 to 9999 and was left off.")
                                       : QCoreApplication::translate(
                                             "Interchange",
                                             "%1 alarms would ring outside the years 1000 to 9999 and were left off.")
                                             .arg(alarmsLeftOff_));
    }

private:
    static QString Key(icalcomponent* c, const Chunk& chunk) {
        const QString uid = FromUtf8(icalcomponent_get_uid(c)).trimmed();
        if (uid.isEmpty())
            return QStringLiteral("sha1:") +
                   QString::fromLatin1(QCryptographicHash::hash(chunk.text, QCryptographicHash::Sha1).toHex());
        icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
        if (!rid) return uid;
        char* value = icalproperty_get_value_as_string_r(rid);
        const QString key = uid + QStringLiteral("/") + FromUtf8(value);
        std::free(value);
        return key;
    }

    static QString TextOf(icalcomponent* c, icalproperty_kind kind) {
        icalproperty* p = icalcomponent_get_first_property(c, kind);
        if (!p) return QString();
        return FromUtf8(kind == ICAL_SUMMARY_PROPERTY ? icalproperty_get_summary(p) : icalproperty_get_description(p));
    }

    static icalproperty* Custom(icalcomponent* c, const char* name) {
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
            if (qstricmp(icalproperty_get_x_name(p), name) == 0) return p;
        return nullptr;
    }

    static std::optional<int> CustomNumber(icalcomponent* c, const char* name) {
        icalproperty* p = Custom(c, name);
        if (!p) return std::nullopt;
        bool ok = false;
        const int n = FromUtf8(icalproperty_get_x(p)).trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }

    // The lead of the first display or audio alarm, in minutes before the start, in 64 bits:
    // a lead of 99,999,999 weeks is written too.
    std::optional<qint64> AlarmLead(icalcomponent* event, qint64 startUtc, icaltimezone* zone) {
        for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
            const icalproperty_action what = action ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
            if (what != ICAL_ACTION_DISPLAY && what != ICAL_ACTION_AUDIO) continue;
            icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
            if (!trigger) continue;
            const icaltriggertype t = icalproperty_get_trigger(trigger);
            if (!icaltime_is_null_time(t.time))
                return (startUtc - zones_.ToUtc(t.time, zones_.Of(trigger) ? zones_.Of(trigger) : zone)) / 60;
            const icaldurationtype d = t.duration;
            const qint64 seconds =
                ((qint64(d.weeks) * 7 + d.days) * 24 + d.hours) * 3600 + qint64(d.minutes) * 60 + d.seconds;
            return (d.is_neg ? seconds : -seconds) / 60;
        }
        return std::nullopt;
    }

    void Cut(const QString& text, qint64 taken) {
        if (++cuts_ <= NamedCuts)
            read_.counts.notes << QStringLiteral(
                                      "\"%1\" makes more than %2 entries: %3 of them taken, the rest left out.")
                                      .arg(text.left(40), Thousands(taken), Thousands(taken));
    }

    void Event(icalcomponent* c, const Chunk& chunk) {
        icalproperty* startProperty = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        const QString text = ToFileLines(TextOf(c, ICAL_SUMMARY_PROPERTY));
        const QString note = TextOf(c, ICAL_DESCRIPTION_PROPERTY);
        const icaltimetype start = startProperty ? icalproperty_get_dtstart(startProperty) : icaltime_null_time();
        const Kind kind = start.is_date ? DayNotes : Appointments;
        icalproperty* status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
        if (!startProperty || text.trimmed().isEmpty() ||
            (status && icalproperty_get_status(status) == ICAL_STATUS_CANCELLED)) {
            ++read_.counts.skipped[kind];
            return;
        }
        icalproperty* rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
        const icalrecurrencetype recur = rule ? icalproperty_get_rrule(rule) : icalrecurrencetype{};
        const bool yearly = rule && recur.freq == ICAL_YEARLY_RECURRENCE && start.is_date;
        const bool endless = rule && recur.count == 0 && icaltime_is_null_time(recur.until);
        if (again_ && (!endless || yearly || icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))) return;
        const QString key = Key(c, chunk);
        read_.Begin(key, yearly ? Anniversaries : kind);

        if (yearly) {
            int firstYear = CustomNumber(c, FirstYearProperty).value_or(start.year);
            if (firstYear < 1000 || firstYear > 3000) firstYear = 0;
            static const QStringList fields{QStringLiteral("date"), QStringLiteral("first_year"),
                                            QStringLiteral("text")};
            read_.Add({Anniversaries, fields, {QDate(1996, start.month, start.day), firstYear, text}, note, {}});
            return;
        }

        icaltimezone* zone = zones_.Of(startProperty);
        const qint64 startUtc = zones_.ToUtc(start, zone);
        // An all-day event covers its days up to DTEND, which is the first day after it.
        int days = 1;
        if (start.is_date) {
            const icaltimetype end = icalcomponent_get_dtend(c);
            if (!icaltime_is_null_time(end) && end.is_date)
                days = int(std::clamp<qint64>(
                    QDate(start.year, start.month, start.day).daysTo(QDate(end.year, end.month, end.day)), 1,
                    LongestSpan));
        }
        const std::optional<qint64> alarm = start.is_date ? std::nullopt : AlarmLead(c, startUtc, zone);
        const qint64 lead = alarm.value_or(CustomNumber(c, LeadProperty).value_or(DefaultLead));

        const std::vector<QDateTime> occurrences = Occurrences(c, start, rule, recur, zone, key, days, text);
        bool alarmLeftOff = false;
        for (const QDateTime& at : occurrences) {
            for (int d = 0; d < days; ++d) {
                const QDate day = at.date().addDays(d);
                bool ok;
                if (kind == DayNotes) {
                    static const QStringList fields{QStringLiteral("date"), QStringLiteral("text")};
                    ok = read_.Add({DayNotes, fields, {day, text}, note, {}});
                } else {
                    static const QStringList fields{QStringLiteral("date"), QStringLiteral("time"),
                                                    QStringLiteral("alarmed"), QStringLiteral("alarm"),
                                                    QStringLiteral("text")};
                    const QTime time(at.time().hour(), at.time().minute());
                    // The alarm must be a moment the alarm text can hold.
                    const QDateTime ringing =
                        QDateTime(day, time, Qt::UTC).addSecs(-std::clamp<qint64>(lead, -(1LL << 40), 1LL << 40) * 60);
                    const bool fits = lead >= INT_MIN && lead <= INT_MAX && ringing.isValid() &&
                                      ringing.date() >= FirstAlarmDay && ringing.date() <= LastAlarmDay;
                    alarmLeftOff = alarmLeftOff || (alarm.has_value() && !fits);
                    ok = read_.Add({Appointments,
                                    fields,
                                    {day, time, alarm.has_value() && fits,
                                     TimeTexts::AlarmText(day, time, fits ? int(lead) : DefaultLead), text},
                                    note,
                                    {}});
                }
                if (!ok) return;
            }
        }
        if (alarmLeftOff) ++alarmsLeftOff_;
    }

    // The local times at which an event begins: DTSTART or the occurrences of its rule, and its
    // RDATEs, without its EXDATEs and the days that have components of their own. At most
    // MostOccurrences entries (their days counted) for a rule that ends, OpenEndedRepeats from
    // today for one that does not.
    std::vector<QDateTime> Occurrences(icalcomponent* c, icaltimetype start, icalproperty* rule,
                                       icalrecurrencetype recur, icaltimezone* zone, const QString& key, int days,
                                       const QString& text) {
        QSet<QDateTime> excluded;
        QSet<QDate> excludedDays;
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            if (t.is_date)
                excludedDays.insert(QDate(t.year, t.month, t.day));
            else
                excluded.insert(zones_.ToLocal(t, zones_.Of(p) ? zones_.Of(p) : zone));
        }
        const bool ends = !rule || recur.count > 0 || !icaltime_is_null_time(recur.until);
        const bool windowed = !ends && until_.isValid();
        windowed_ = windowed_ || windowed;
        eventUntil_ = until_;
        const qint64 most =
            std::max<qint64>(1, (ends || windowed ? MostOccurrences : OpenEndedRepeats * qint64(days)) / days);
        const QString uid = key.section(u'/', 0, 0);
        // A single occurrence is not left out for its own RECURRENCE-ID, at its first time or not.
        const bool single = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        QSet<QDateTime> seen;
        std::vector<QDateTime> taken;
        bool more = false;
        // false once enough are taken; one before today only when asked
        const auto take = [&](const QDateTime& local, bool beforeToday = false) {
            if (!ends && !(beforeToday && !again_) && local.date() < today_) return true;
            if (windowed && local.date() >= eventUntil_) return false;
            if (seen.contains(local) || excluded.contains(local) || excludedDays.contains(local.date())) return true;
            if (!single && overridden_.contains(uid + u'/' + local.toString(Qt::ISODate)))
                return true;  // its own component says what happens that day
            if (qint64(taken.size()) == most) {
                more = true;
                // Whole days only, so the next window starts where this one ended.
                if (windowed) eventUntil_ = local.date();
                return false;
            }
            seen.insert(local);
            taken.push_back(local);
            return true;
        };

        bool stopped = false;
        if (rule)
            stopped = !Repeat(start, recur, zone, most, take, text);
        else
            take(zones_.ToLocal(start, zone));
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p && (!more || windowed);
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype dp = icalproperty_get_rdate(p);
            icaltimetype t = icaltime_is_null_time(dp.time) ? dp.period.start : dp.time;
            if (icaltime_is_null_time(t)) continue;
            icaltimezone* at = zones_.Of(p) ? zones_.Of(p) : zone;
            if (t.is_date && !start.is_date) {  // a day at the event's time
                t.is_date = 0;
                t.hour = start.hour;
                t.minute = start.minute;
                t.second = start.second;
                t.zone = start.zone;
                at = zone;
            }
            QDateTime local = zones_.ToLocal(t, at);
            if (start.is_date) local = QDateTime(local.date(), QTime(0, 0), Qt::UTC);
            take(local);
        }
        if (more && ends && !stopped) Cut(text, qint64(taken.size()) * days);
        if (windowed) {
            std::erase_if(taken, [&](const QDateTime& at) { return at.date() >= eventUntil_; });
            reached_ = std::min(reached_, eventUntil_);
        }
        std::sort(taken.begin(), taken.end());
        return taken;
    }

    // Follows the rule through libical's iterator over a span of its steps: enough for most
    // occurrences and the event's budget of steps without one. False when the span ended
    // before the rule did (said in the counts).
    template <typename Take>
    bool Repeat(icaltimetype start, icalrecurrencetype recur, icaltimezone* zone, qint64 most, const Take& take,
                const QString& text) {
        const bool ends = recur.count > 0 || !icaltime_is_null_time(recur.until);
        const bool windowed = !ends && until_.isValid();
        const qint64 count = recur.count;  // counted here: libical takes COUNT or UNTIL, not both
        icaltimetype from = start;
        // A window's occurrences are told by their local day: its zone may be two days off the event's.
        const QDate begin = windowed ? today_.addDays(-2) : today_;
        if (!ends && QDate(start.year, start.month, start.day) < begin)
            from = WithWall(start, QDateTime(begin, QTime(0, 0), Qt::UTC));
        const qint64 span = std::min(most + 1 + EventStepBudget, fileSteps_);
        const qint64 interval = std::max<qint64>(1, recur.interval);
        const QDateTime first = WallOf(from);
        icaltimetype spanEnd = WithWall(from, AfterSteps(first, recur.freq, span * interval));
        if (windowed) {
            const QDateTime windowEnd(eventUntil_.addDays(2), QTime(0, 0), Qt::UTC);
            if (windowEnd < WallOf(spanEnd))
                spanEnd = WithWall(from, windowEnd);
            else  // the budget of steps ends first: the window up to there
                eventUntil_ = std::min(eventUntil_, WallOf(spanEnd).date().addDays(-2));
        }
        const bool spanFirst = icaltime_is_null_time(recur.until) || icaltime_compare(spanEnd, recur.until) < 0;
        recur.count = 0;
        if (spanFirst) recur.until = spanEnd;
        std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> it(icalrecur_iterator_new(recur, start),
                                                                              icalrecur_iterator_free);
        if (!it) {  // a rule libical finds impossible (FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30)
            read_.counts.notes << QCoreApplication::translate(
                                      "Interchange",
                                      "The repeat rule of \"%1\" cannot be followed: its first date taken.")
                                      .arg(text.left(40));
            take(zones_.ToLocal(start, zone), true);
            return true;
        }
        if (from.year != start.year || from.month != start.month || from.day != start.day)
            icalrecur_iterator_set_start(it.get(), from);
        qint64 produced = 0;
        QDateTime reached = first;
        bool more = true;
        for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t);
             t = icalrecur_iterator_next(it.get())) {
            if (count > 0 && produced == count) break;
            ++produced;
            reached = WallOf(t);
            if (!take(zones_.ToLocal(t, zone))) {
                more = false;
                break;
            }
        }
        if (count > 0 && produced == count) more = false;
        if (more) reached = WallOf(recur.until);  // the iterator went to the end of the span
        fileSteps_ -= std::min(fileSteps_, StepsBetween(first, reached, recur.freq) / interval + 1);
        if (more && spanFirst && !windowed) {
            if (++cuts_ <= NamedCuts)
                read_.counts.notes << QCoreApplication::translate(
                                          "Interchange",
                                          "The repeat rule of \"%1\" was followed no further than %2: "
                                          "%3 of its occurrences taken, the rest left out.")
                                          .arg(text.left(40), reached.date().toString(Qt::ISODate),
                                               Thousands(produced));
            return false;
        }
        return true;
    }

    void Todo(icalcomponent* c, const Chunk& chunk) {
        const QString text = ToFileLines(TextOf(c, ICAL_SUMMARY_PROPERTY));
        if (text.trimmed().isEmpty()) {
            ++read_.counts.skipped[Tasks];
            return;
        }
        const QString key = Key(c, chunk);
        int priority = DefaultPriority;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY))
            if (icalproperty_get_priority(p) >= 1 && icalproperty_get_priority(p) <= 9)
                priority = icalproperty_get_priority(p);
        QDate due = NoDate;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY))
            due = zones_.ToLocal(icalproperty_get_due(p), zones_.Of(p)).date();
        bool completed = icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY) != nullptr;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY))
            completed = completed || icalproperty_get_status(p) == ICAL_STATUS_COMPLETED;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY))
            completed = completed || icalproperty_get_percentcomplete(p) >= 100;
        // libical gives each category of the list as a property of its own, its escaped commas kept.
        QString category;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY))
            category = FromUtf8(icalproperty_get_categories(p)).trimmed().left(30);
        static const QStringList fields{QStringLiteral("priority"), QStringLiteral("date"), QStringLiteral("completed"),
                                        QStringLiteral("text")};
        read_.Begin(key, Tasks);
        read_.Add({Tasks,
                   fields,
                   {priority, due, completed, text},
                   TextOf(c, ICAL_DESCRIPTION_PROPERTY),
                   category.isEmpty() ? QStringLiteral("Tasks") : category});
    }

    ImportedFile& read_;
    Zones& zones_;
    QDate today_;
    const QSet<QString>& overridden_;
    qint64 fileSteps_ = FileSteps;
    int cuts_ = 0;
    qint64 alarmsLeftOff_ = 0;
    QDate until_;       // invalid: an event without end makes OpenEndedRepeats entries
    QDate eventUntil_;  // until_, or earlier for the event being read
    QDate reached_;
    bool again_ = false;
    bool windowed_ = false;
};

qint64 CountOf(Database& db, const char* table) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)),
                                    RecordsetType::ForwardOnly);
    return rs.Field(u"n").toLongLong();
}

}  // namespace

qint64 CalendarCount(Database& db) {
    return CountOf(db, "appointments") + CountOf(db, "day_notes") + CountOf(db, "anniversaries") + CountOf(db, "tasks");
}

namespace {

// One entry under a UID of its own, or every entry under the UIDs the data set gives them.
struct OnlyEntry {
    Kind kind;
    qint64 code;
    QString uid;
};

QString Selected(const OnlyEntry* only, Kind kind, const char* alias = "") {
    if (!only) return QString();
    return QStringLiteral(" where %1code = ?").arg(QLatin1String(alias)) + (only->kind == kind ? "" : " and 0");
}

QVariantList SelectedCode(const OnlyEntry* only) { return only ? QVariantList{only->code} : QVariantList{}; }

QString UidOf(const UidMaker& uids, const OnlyEntry* only, Kind kind, qint64 code) {
    return only ? only->uid : uids.Of(kind, code);
}

void ExportEntries(DataSet set, CalendarWriter& writer, Counts& counts, const OnlyEntry* only) {
    const UidMaker uids(set.db);

    Recordset rs = set.db.OpenRecordset(
        QStringLiteral("select code, date, time, alarmed, alarm, text, info_plus from appointments") +
            Selected(only, Appointments) + QStringLiteral(" order by code"),
        RecordsetType::ForwardOnly, SelectedCode(only));
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QDate day = rs.Date(u"date");
        const QTime time = rs.Time(u"time");
        Component c = writer.New(ICAL_VEVENT_COMPONENT, UidOf(uids, only, Appointments, rs.Int(u"code")),
                                 rs.Text(u"text"), NoteOf(set, rs, Appointments));
        icalcomponent_add_property(c.get(), writer.LocalStart(day, time));
        qint64 lead = DefaultLead;
        try {
            lead = TimeTexts::LeadOf(rs.Text(u"alarm"), day, time);
        } catch (const Error&) {
            // An alarm text that names no moment: the entry goes with the usual lead.
        }
        if (rs.Bool(u"alarmed")) {
            icalcomponent* a = icalcomponent_new_valarm();
            icalcomponent_add_property(a, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icaltriggertype trigger{};
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_from_int(int(-60 * lead));
            icalcomponent_add_property(a, icalproperty_new_trigger(trigger));
            icalcomponent_add_property(a,
                                       icalproperty_new_description(Utf8(ToFileLines(rs.Text(u"text"))).constData()));
            icalcomponent_add_component(c.get(), a);
        } else if (lead != DefaultLead) {
            AddCustom(c.get(), LeadProperty, QString::number(lead));
        }
        writer.Write(c.get(), true);
        ++counts.added[Appointments];
        writer.Done();
    }
    rs.Close();

    rs = set.db.OpenRecordset(QStringLiteral("select code, date, text, info_plus from day_notes") +
                                  Selected(only, DayNotes) + QStringLiteral(" order by code"),
                              RecordsetType::ForwardOnly, SelectedCode(only));
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QDate day = rs.Date(u"date");
        Component c = writer.New(ICAL_VEVENT_COMPONENT, UidOf(uids, only, DayNotes, rs.Int(u"code")), rs.Text(u"text"),
                                 NoteOf(set, rs, DayNotes));
        icalcomponent_add_property(c.get(), icalproperty_new_dtstart(DateValue(day)));
        icalcomponent_add_property(c.get(), icalproperty_new_dtend(DateValue(day.addDays(1))));
        icalcomponent_add_property(c.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        writer.Write(c.get(), true);
        ++counts.added[DayNotes];
        writer.Done();
    }
    rs.Close();

    rs = set.db.OpenRecordset(QStringLiteral("select code, date, first_year, text, info_plus from anniversaries") +
                                  Selected(only, Anniversaries) + QStringLiteral(" order by code"),
                              RecordsetType::ForwardOnly, SelectedCode(only));
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QDate day = rs.Date(u"date");
        const int firstYear = rs.Int(u"first_year");
        // From the first year; 29 February from the first leap year on.
        int year = firstYear == 0 ? 1996 : firstYear;
        while (!QDate(year, day.month(), day.day()).isValid()) ++year;
        const QDate start(year, day.month(), day.day());
        Component c = writer.New(ICAL_VEVENT_COMPONENT, UidOf(uids, only, Anniversaries, rs.Int(u"code")),
                                 rs.Text(u"text"), NoteOf(set, rs, Anniversaries));
        icalcomponent_add_property(c.get(), icalproperty_new_dtstart(DateValue(start)));
        icalcomponent_add_property(c.get(), icalproperty_new_dtend(DateValue(start.addDays(1))));
        icalrecurrencetype yearly;
        icalrecurrencetype_clear(&yearly);
        yearly.freq = ICAL_YEARLY_RECURRENCE;
        icalcomponent_add_property(c.get(), icalproperty_new_rrule(yearly));
        icalcomponent_add_property(c.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        AddCustom(c.get(), FirstYearProperty, QString::number(firstYear));
        writer.Write(c.get(), true);
        ++counts.added[Anniversaries];
        writer.Done();
    }
    rs.Close();

    rs = set.db.OpenRecordset(
        QStringLiteral("select t.code, t.priority, t.date, t.completed, t.text, t.info_plus, k.name as category "
                       "from tasks t left join task_cat k on k.code = t.cat_code") +
            Selected(only, Tasks, "t.") + QStringLiteral(" order by t.code"),
        RecordsetType::ForwardOnly, SelectedCode(only));
    for (; !rs.AtEOF(); rs.MoveNext()) {
        Component c = writer.New(ICAL_VTODO_COMPONENT, UidOf(uids, only, Tasks, rs.Int(u"code")), rs.Text(u"text"),
                                 NoteOf(set, rs, Tasks));
        icalcomponent_add_property(c.get(), icalproperty_new_priority(rs.Int(u"priority")));
        if (rs.Date(u"date") != NoDate)
            icalcomponent_add_property(c.get(), icalproperty_new_due(DateValue(rs.Date(u"date"))));
        const bool done = rs.Bool(u"completed");
        icalcomponent_add_property(c.get(),
                                   icalproperty_new_status(done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        if (done) icalcomponent_add_property(c.get(), icalproperty_new_percentcomplete(100));
        const QString category = rs.Text(u"category");
        writer.Write(c.get(), true, category.isEmpty() ? QByteArray() : TextLine("CATEGORIES", category));
        ++counts.added[Tasks];
        writer.Done();
    }
    rs.Close();
}

}  // namespace

void ExportCalendar(DataSet set, QIODevice& out, Counts& counts, const Progress& progress) {
    icalerror_set_errors_are_fatal(0);
    CalendarWriter writer(out, progress, CalendarCount(set.db));
    ExportEntries(set, writer, counts, nullptr);
    writer.Finish();
}

QByteArray CalendarEntry(DataSet set, Kind kind, qint64 code, const QString& uid) {
    icalerror_set_errors_are_fatal(0);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Counts counts;
    const Progress none;
    CalendarWriter writer(out, none, 1);
    const OnlyEntry only{kind, code, uid};
    ExportEntries(set, writer, counts, &only);
    writer.Finish();
    return counts.Added() == 0 ? QByteArray() : out.data();
}

namespace {

QDate Read(ImportedFile& read, QByteArrayView data, const QDate& today, const Progress& progress, const QDate& until,
           bool again) {
    icalerror_set_errors_are_fatal(0);
    const std::vector<Chunk> chunks = SplitCalendar(data);

    // First the zones, wherever they stand, and the days that have components of their own.
    Zones zones;
    QSet<QString> overridden;
    for (const Chunk& chunk : chunks) {
        if (chunk.name == "VTIMEZONE") zones.Add(Parse(chunk, &read), chunk, read);
    }
    for (const Chunk& chunk : chunks) {
        if (chunk.name != "VEVENT" || !chunk.text.contains("RECURRENCE-ID")) continue;
        Component c = Parse(chunk, nullptr);
        icalproperty* rid = icalcomponent_get_first_property(c.get(), ICAL_RECURRENCEID_PROPERTY);
        if (!rid) continue;
        const QDateTime local = zones.ToLocal(icalproperty_get_recurrenceid(rid), zones.Of(rid));
        overridden.insert(FromUtf8(icalcomponent_get_uid(c.get())).trimmed() + u'/' + local.toString(Qt::ISODate));
    }

    Mapper mapper(read, zones, today, overridden);
    if (until.isValid()) mapper.Window(until, again);
    qint64 done = 0;
    for (const Chunk& chunk : chunks) {
        if (progress && ++done % 500 == 0 && !progress(done, qint64(chunks.size())))
            throw Error(Error::InvalidValue, QCoreApplication::translate("Interchange", "The import was stopped."));
        if (chunk.name != "VEVENT" && chunk.name != "VTODO") continue;
        if (read.Full()) break;
        Component c = Parse(chunk, &read);
        mapper.Map(c.get(), chunk);
    }
    mapper.Finish();
    return mapper.Reached();
}

}  // namespace

void ReadCalendar(ImportedFile& read, QByteArrayView data, const QDate& today, const Progress& progress) {
    Read(read, data, today, progress, QDate(), false);
}

QDate ReadSeries(ImportedFile& read, QByteArrayView data, const QDate& from, const QDate& until, bool again) {
    return Read(read, data, from, {}, until, again);
}

QByteArray WithOccurrence(QByteArrayView series, const QDateTime& recurrence, QByteArrayView occurrence) {
    icalerror_set_errors_are_fatal(0);
    const QByteArray text = series.toByteArray();
    Component calendar(icalparser_parse_string(text.constData()));
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
        Refuse(QStringLiteral("The series cannot be read."));
    icalcomponent* master = nullptr;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
        if (icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) &&
            !icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            master = c;
    icalproperty* start = master ? icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY) : nullptr;
    if (!start) Refuse(QStringLiteral("The series holds no repeating event."));

    // The occurrence's start written as the series writes its own: a date, UTC, its zone or floating.
    const icaltimetype first = icalproperty_get_dtstart(start);
    icalparameter* tzid = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER);
    icaltimetype moment;
    if (first.is_date) {
        moment = DateValue(recurrence.date());
    } else if (icaltime_is_utc(first)) {
        const QDateTime utc = recurrence.toUTC();
        moment = DateTimeValue(utc.date(), utc.time());
        moment = icaltime_set_timezone(&moment, icaltimezone_get_utc_timezone());
    } else if (tzid) {
        icaltimezone* zone = icalcomponent_get_timezone(calendar.get(), icalparameter_get_tzid(tzid));
        if (!zone) zone = icaltimezone_get_builtin_timezone(icalparameter_get_tzid(tzid));
        moment = zone ? icaltime_from_timet_with_zone(time_t(recurrence.toSecsSinceEpoch()), 0, zone)
                      : DateTimeValue(recurrence.date(), recurrence.time());
        moment.zone = nullptr;
    } else {
        moment = DateTimeValue(recurrence.date(), recurrence.time());
    }
    const auto withZone = [&](icalproperty* p) {
        if (tzid && !first.is_date && !icaltime_is_utc(first))
            icalproperty_add_parameter(p, icalparameter_new_clone(tzid));
        if (first.is_date) icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
        return p;
    };
    const QByteArray uid = icalcomponent_get_uid(master) ? QByteArray(icalcomponent_get_uid(master)) : QByteArray();

    // An exception made before for the same occurrence goes.
    for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); c;) {
        icalcomponent* next = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
        if (rid && icaltime_compare(icalproperty_get_recurrenceid(rid), moment) == 0) {
            icalcomponent_remove_component(calendar.get(), c);
            icalcomponent_free(c);
        }
        c = next;
    }
    if (occurrence.isEmpty()) {
        icalcomponent_add_property(master, withZone(icalproperty_new_exdate(moment)));
    } else {
        const QByteArray own = occurrence.toByteArray();
        Component entry(icalparser_parse_string(own.constData()));
        icalcomponent* event = entry ? icalcomponent_get_first_component(entry.get(), ICAL_VEVENT_COMPONENT) : nullptr;
        if (!event) Refuse(QStringLiteral("The occurrence cannot be read."));
        Component exception(icalcomponent_new_clone(event));
        icalcomponent_set_uid(exception.get(), uid.constData());
        icalcomponent_add_property(exception.get(), withZone(icalproperty_new_recurrenceid(moment)));
        // The entry's own zone, when the series does not have it yet.
        for (icalcomponent* z = icalcomponent_get_first_component(entry.get(), ICAL_VTIMEZONE_COMPONENT); z;
             z = icalcomponent_get_next_component(entry.get(), ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty* id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            if (id && !icalcomponent_get_timezone(calendar.get(), icalproperty_get_tzid(id)))
                icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(z));
        }
        icalcomponent_add_component(calendar.get(), exception.release());
    }
    char* out = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray result(out);
    std::free(out);
    return result;
}

}  // namespace Interchange
