// The diary, anniversaries and tasks as iCalendar, through libical.
#include "Calendar.h"

#include "base/Error.h"
#include "common/rules/TimeTexts.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>

#include <libical/ical.h>

#include <cstdlib>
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
constexpr int DefaultLead = 10;      // minutes, as a new appointment has
constexpr int DefaultPriority = 5;   // for a to-do without one
constexpr int OpenEndedRepeats = 99;
constexpr int MostRepeats = 10000;   // of one repeating event that ends
constexpr int LongestSpan = 366;     // days of one all-day event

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
    if (id.isEmpty() || id == "UTC" || id == "Etc/UTC")
        return zone;
    icaltimezone* builtin = icaltimezone_get_builtin_timezone(id.constData());
    if (!builtin)
        return zone;
    icalcomponent* vtz = icaltimezone_get_component(builtin);
    if (!vtz)
        return zone;
    zone.vtimezone.reset(icalcomponent_new_clone(vtz));
    icalproperty* tzidProperty = icalcomponent_get_first_property(zone.vtimezone.get(), ICAL_TZID_PROPERTY);
    if (tzidProperty)
        icalproperty_set_tzid(tzidProperty, id.constData());
    zone.tzid = id;
    return zone;
}

class CalendarWriter {
public:
    CalendarWriter(QIODevice& out, const Progress& progress, qint64 total)
        : out_(out), progress_(progress), total_(total), zone_(SystemZone()) {
        // The same DTSTAMP in every component: libical writes it once, and it is put in after
        // each component's BEGIN line.
        Property stamp(icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
        char* stampText = icalproperty_as_ical_string_r(stamp.get());
        stampLine_ = stampText;
        std::free(stampText);
        Write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvin//Quorvin 1.0//EN\r\nCALSCALE:GREGORIAN\r\n");
        if (zone_.vtimezone)
            Write(zone_.vtimezone.get());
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

    // DTSTART at a local date and time: with the zone's TZID, or in UTC.
    icalproperty* LocalStart(const QDate& day, const QTime& time) {
        if (zone_.tzid.isEmpty()) {
            const QDateTime utc = QDateTime(day, time, local_).toUTC();
            icaltimetype t = DateTimeValue(utc.date(), utc.time());
            t = icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
            return icalproperty_new_dtstart(t);
        }
        icalproperty* p = icalproperty_new_dtstart(DateTimeValue(day, time));
        icalproperty_add_parameter(p, icalparameter_new_tzid(zone_.tzid.constData()));
        return p;
    }

    void Write(icalcomponent* c, bool stamped = false) {
        char* text = icalcomponent_as_ical_string_r(c);
        const qint64 n = qint64(std::strlen(text));
        bool ok;
        const char* afterBegin = stamped ? std::strchr(text, '\n') : nullptr;
        if (afterBegin) {
            const qint64 head = qint64(afterBegin + 1 - text);
            ok = out_.write(text, head) == head && out_.write(stampLine_) == stampLine_.size() &&
                 out_.write(text + head, n - head) == n - head;
        } else {
            ok = out_.write(text, n) == n;
        }
        std::free(text);
        if (!ok)
            CannotWrite(out_);
    }
    void Write(const char* text) {
        if (out_.write(text) != qint64(std::strlen(text)))
            CannotWrite(out_);
    }
    void Done() {
        if (progress_ && ++done_ % 1000 == 0 && !progress_(done_, total_))
            throw Error(Error::InvalidValue, QStringLiteral("The export was stopped."));
    }

private:
    QIODevice& out_;
    const Progress& progress_;
    qint64 total_;
    qint64 done_ = 0;
    ExportZone zone_;
    // Qt's own zone data: a conversion through the C library's local time would look at the
    // system's zone file once for every entry.
    QTimeZone local_ = QTimeZone::systemTimeZone();
    QByteArray stampLine_;
};

QString NoteOf(const DataSet& set, Recordset& rs, Kind kind) {
    return rs.Text(u"info_plus").isEmpty() ? QString() : ExportedNote(set.folder, kind, rs.Int(u"code"));
}

void AddCustom(icalcomponent* c, const char* name, const QString& value) {
    icalproperty* p = icalproperty_new_x(Utf8(value).constData());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

// ---- import: the file's structure, checked line by line before libical reads a component

struct Chunk {
    qint64 line;           // of its BEGIN
    QByteArrayView text;   // BEGIN to END, line ends included
    QByteArray name;       // VEVENT, VTODO, VTIMEZONE, ...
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
        if (end < 0)
            end = data.size();
        QByteArrayView line = data.sliced(pos, end - pos);
        const qsizetype lineStart = pos;
        pos = next;
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > MaxCalendarLineBytes)
            Refuse(lineNo, QStringLiteral("the line is %1 bytes long; at most %2 are read.").arg(line.size()).arg(MaxCalendarLineBytes));
        if (!Interchange::IsValidUtf8(line))
            Refuse(lineNo, QStringLiteral("the line is not valid UTF-8."));
        if (line.indexOf('\0') >= 0)
            Refuse(lineNo, QStringLiteral("the line holds a NUL character."));
        if (line.trimmed().isEmpty() || line[0] == ' ' || line[0] == '\t') {
            if (open.empty() && !line.trimmed().isEmpty())
                Refuse(lineNo, QStringLiteral("the line stands outside BEGIN:VCALENDAR and END:VCALENDAR."));
            continue;
        }
        const QByteArray upper = line.toByteArray().toUpper();
        if (upper.startsWith("BEGIN:")) {
            const QByteArray name = upper.mid(6).trimmed();
            if (open.empty() && name != "VCALENDAR")
                Refuse(lineNo, QStringLiteral("BEGIN:%1 stands outside a VCALENDAR.").arg(QString::fromUtf8(name)));
            if (!open.empty() && name == "VCALENDAR")
                Refuse(lineNo, QStringLiteral("a VCALENDAR begins inside another component."));
            if (open.size() > 8)
                Refuse(lineNo, QStringLiteral("the components are nested too deeply."));
            if (open.size() == 1)
                chunkStart = lineStart;
            open.emplace_back(name, lineNo);
            sawCalendar = true;
        } else if (upper.startsWith("END:")) {
            const QByteArray name = upper.mid(4).trimmed();
            if (open.empty())
                Refuse(lineNo, QStringLiteral("END:%1 ends nothing that began.").arg(QString::fromUtf8(name)));
            const bool outer = std::any_of(open.begin(), open.end() - 1, [&](const auto& o) { return o.first == name; });
            if (open.back().first != name && outer)
                Refuse(open.back().second,
                       QStringLiteral("BEGIN:%1 is never ended.").arg(QString::fromUtf8(open.back().first)));
            if (open.back().first != name)
                Refuse(lineNo, QStringLiteral("END:%1 where %2 begun at line %3 should end.")
                                   .arg(QString::fromUtf8(name), QString::fromUtf8(open.back().first))
                                   .arg(open.back().second));
            if (open.size() == 2)
                chunks.push_back({open.back().second, data.sliced(chunkStart, next - chunkStart), name});
            open.pop_back();
        } else if (open.empty()) {
            Refuse(lineNo, QStringLiteral("the line stands outside BEGIN:VCALENDAR and END:VCALENDAR."));
        }
    }
    if (!open.empty())
        Refuse(open.back().second, QStringLiteral("BEGIN:%1 is never ended.").arg(QString::fromUtf8(open.back().first)));
    if (!sawCalendar)
        Refuse(QStringLiteral("The file holds no VCALENDAR."));
    return chunks;
}

// A value libical took in but that names no day or time: libical keeps 13th months and
// 30th Februaries as they are written.
QString CheckTime(const icaltimetype& t) {
    if (icaltime_is_null_time(t))
        return QStringLiteral("the date is missing or not a date.");
    if (!QDate(t.year, t.month, t.day).isValid())
        return QStringLiteral("%1-%2-%3 is no date.").arg(t.year).arg(t.month).arg(t.day);
    if (!t.is_date && (t.hour > 23 || t.minute > 59 || t.second > 60))
        return QStringLiteral("%1:%2:%3 is no time of day.").arg(t.hour).arg(t.minute).arg(t.second);
    return QString();
}

QString CheckProperty(icalproperty* p) {
    if (icalproperty_isa(p) == ICAL_XLICERROR_PROPERTY)
        return FromUtf8(icalproperty_get_xlicerror(p));
    icalvalue* v = icalproperty_get_value(p);
    if (!v)
        return QStringLiteral("the property has no value.");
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
    case ICAL_TRIGGER_VALUE: {
        const icaltriggertype t = icalvalue_get_trigger(v);
        return icaltime_is_null_time(t.time) ? QString() : CheckTime(t.time);
    }
    case ICAL_RECUR_VALUE: {
        const icalrecurrencetype r = icalvalue_get_recur(v);
        if (r.freq == ICAL_NO_RECURRENCE)
            return QStringLiteral("the repeat rule has no frequency.");
        return icaltime_is_null_time(r.until) ? QString() : CheckTime(r.until);
    }
    default:
        return QString();
    }
}

QString CheckComponent(icalcomponent* c) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
        const QString problem = CheckProperty(p);
        if (!problem.isEmpty())
            return problem;
    }
    for (icalcomponent* s = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); s;
         s = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        const QString problem = CheckComponent(s);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// The line of the chunk that holds the fault: each content line read alone.
qint64 FaultLine(const Chunk& chunk) {
    qint64 lineNo = chunk.line - 1;
    qint64 logicalLine = 0;
    QByteArray logical;
    const auto check = [&]() -> bool {
        if (logical.isEmpty() || logical.toUpper().startsWith("BEGIN:") || logical.toUpper().startsWith("END:"))
            return false;
        Property p(icalproperty_new_from_string(logical.constData()));
        return !p || !CheckProperty(p.get()).isEmpty();
    };
    for (qsizetype pos = 0; pos < chunk.text.size();) {
        qsizetype end = chunk.text.indexOf('\n', pos);
        if (end < 0)
            end = chunk.text.size();
        QByteArrayView line = chunk.text.sliced(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            logical += line.sliced(1);
            continue;
        }
        if (check())
            return logicalLine;
        logical = line.toByteArray();
        logicalLine = lineNo;
    }
    return check() ? logicalLine : chunk.line;
}

Component Parse(const Chunk& chunk) {
    const QByteArray text = chunk.text.toByteArray();
    Component c(icalparser_parse_string(text.constData()));
    if (!c)
        Refuse(chunk.line, QStringLiteral("the %1 cannot be read.").arg(QString::fromLatin1(chunk.name)));
    const QString problem = CheckComponent(c.get());
    if (!problem.isEmpty())
        Refuse(FaultLine(chunk), problem);
    return c;
}

// ---- import: times

class Zones {
public:
    void Add(Component vtimezone) {
        icalproperty* p = icalcomponent_get_first_property(vtimezone.get(), ICAL_TZID_PROPERTY);
        if (!p)
            return;
        const QByteArray tzid = icalproperty_get_tzid(p);
        OwnZone zone(icaltimezone_new());
        if (icaltimezone_set_component(zone.get(), vtimezone.get()))
            vtimezone.release();  // the zone owns it now
        else
            return;
        zones_.emplace_back(tzid, std::move(zone));
    }

    // The zone of a property's TZID: the file's own, else a system zone of that name.
    icaltimezone* Of(icalproperty* p) const {
        icalparameter* param = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        if (!param)
            return nullptr;
        const char* tzid = icalparameter_get_tzid(param);
        if (!tzid)
            return nullptr;
        for (const auto& [id, zone] : zones_)
            if (id == tzid)
                return zone.get();
        if (icaltimezone* builtin = icaltimezone_get_builtin_timezone(tzid))
            return builtin;
        return icaltimezone_get_builtin_timezone_from_tzid(tzid);
    }

    // A time of the file as the system's local date and time. A time in UTC or in a zone is
    // converted; a floating time is taken as it stands.
    QDateTime ToLocal(icaltimetype t, icaltimezone* zone) const {
        if (t.is_date)
            return QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0), local_);
        if (icaltime_is_utc(t))
            zone = icaltimezone_get_utc_timezone();
        if (!zone)
            return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), local_);
        const time_t seconds = icaltime_as_timet_with_zone(t, zone);
        return QDateTime::fromSecsSinceEpoch(qint64(seconds), local_);
    }

private:
    std::vector<std::pair<QByteArray, OwnZone>> zones_;
    QTimeZone local_ = QTimeZone::systemTimeZone();  // read once: see CalendarWriter
};

// ---- import: the mapping

class Mapper {
public:
    Mapper(ImportSession& session, const Zones& zones, const QDate& today, const QSet<QString>& overridden)
        : session_(session), zones_(zones), today_(today), overridden_(overridden) {}

    void Map(icalcomponent* c, const Chunk& chunk) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind == ICAL_VEVENT_COMPONENT)
            Event(c, chunk);
        else if (kind == ICAL_VTODO_COMPONENT)
            Todo(c, chunk);
    }

private:
    static QString Key(icalcomponent* c, const Chunk& chunk) {
        const QString uid = FromUtf8(icalcomponent_get_uid(c)).trimmed();
        if (uid.isEmpty())
            return QStringLiteral("sha1:") +
                   QString::fromLatin1(QCryptographicHash::hash(chunk.text, QCryptographicHash::Sha1).toHex());
        icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
        if (!rid)
            return uid;
        char* value = icalproperty_get_value_as_string_r(rid);
        const QString key = uid + QStringLiteral("/") + FromUtf8(value);
        std::free(value);
        return key;
    }

    static QString TextOf(icalcomponent* c, icalproperty_kind kind) {
        icalproperty* p = icalcomponent_get_first_property(c, kind);
        if (!p)
            return QString();
        return FromUtf8(kind == ICAL_SUMMARY_PROPERTY ? icalproperty_get_summary(p) : icalproperty_get_description(p));
    }

    static icalproperty* Custom(icalcomponent* c, const char* name) {
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
            if (qstricmp(icalproperty_get_x_name(p), name) == 0)
                return p;
        return nullptr;
    }

    static std::optional<int> CustomNumber(icalcomponent* c, const char* name) {
        icalproperty* p = Custom(c, name);
        if (!p)
            return std::nullopt;
        bool ok = false;
        const int n = FromUtf8(icalproperty_get_x(p)).trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }

    // The lead of the first display or audio alarm, in minutes before the start.
    std::optional<qint64> AlarmLead(icalcomponent* event, const QDateTime& start, icaltimezone* zone) const {
        for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
            const icalproperty_action what = action ? icalproperty_get_action(action) : ICAL_ACTION_NONE;
            if (what != ICAL_ACTION_DISPLAY && what != ICAL_ACTION_AUDIO)
                continue;
            icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
            if (!trigger)
                continue;
            const icaltriggertype t = icalproperty_get_trigger(trigger);
            if (!icaltime_is_null_time(t.time)) {
                const QDateTime moment = zones_.ToLocal(t.time, zone);
                return moment.secsTo(start) / 60;
            }
            return -qint64(icaldurationtype_as_int(t.duration)) / 60;
        }
        return std::nullopt;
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
            ++session_.Tally().skipped[kind];
            return;
        }
        icalproperty* rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
        const icalrecurrencetype recur = rule ? icalproperty_get_rrule(rule) : icalrecurrencetype{};
        const bool yearly = rule && recur.freq == ICAL_YEARLY_RECURRENCE && start.is_date;
        const QString key = Key(c, chunk);
        if (!session_.IsNew(key, yearly ? Anniversaries : kind))
            return;
        session_.Remember(key);

        if (yearly) {
            int firstYear = CustomNumber(c, FirstYearProperty).value_or(start.year);
            if (firstYear < 1000 || firstYear > 3000)
                firstYear = 0;
            session_.Add(Anniversaries, {QStringLiteral("date"), QStringLiteral("first_year"), QStringLiteral("text")},
                         {QDate(1996, start.month, start.day), firstYear, text}, note);
            return;
        }

        icaltimezone* zone = zones_.Of(startProperty);
        const QDateTime localStart = zones_.ToLocal(start, zone);
        // An all-day event covers its days up to DTEND, which is the first day after it.
        int days = 1;
        if (start.is_date) {
            const icaltimetype end = icalcomponent_get_dtend(c);
            if (!icaltime_is_null_time(end) && end.is_date)
                days = int(std::clamp<qint64>(QDate(start.year, start.month, start.day)
                                                  .daysTo(QDate(end.year, end.month, end.day)),
                                              1, LongestSpan));
        }
        const qint64 lead = start.is_date ? 0
                                          : AlarmLead(c, localStart, zone)
                                                .value_or(CustomNumber(c, LeadProperty).value_or(DefaultLead));
        const bool alarmed = !start.is_date && AlarmLead(c, localStart, zone).has_value();

        const auto add = [&](const QDateTime& at) {
            for (int d = 0; d < days; ++d) {
                const QDate day = at.date().addDays(d);
                if (kind == DayNotes)
                    session_.Add(DayNotes, {QStringLiteral("date"), QStringLiteral("text")}, {day, text}, note);
                else
                    session_.Add(Appointments,
                                 {QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("alarmed"),
                                  QStringLiteral("alarm"), QStringLiteral("text")},
                                 {day, QTime(at.time().hour(), at.time().minute()), alarmed,
                                  TimeTexts::AlarmText(day, at.time(), int(lead)), text},
                                 note);
            }
        };
        if (!rule) {
            add(localStart);
            return;
        }
        Repeat(c, start, recur, zone, key, add);
    }

    template <typename Add>
    void Repeat(icalcomponent* c, icaltimetype start, const icalrecurrencetype& recur, icaltimezone* zone,
                const QString& key, const Add& add) {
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
        const bool ends = recur.count > 0 || !icaltime_is_null_time(recur.until);
        std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> it(icalrecur_iterator_new(recur, start),
                                                                               icalrecur_iterator_free);
        if (!it)
            Refuse(QStringLiteral("The repeat rule of \"%1\" cannot be followed.").arg(key));
        if (!ends && QDate(start.year, start.month, start.day) < today_) {
            icaltimetype from = start;
            from.year = today_.year();
            from.month = today_.month();
            from.day = today_.day();
            icalrecur_iterator_set_start(it.get(), from);
        }
        const int most = ends ? MostRepeats : OpenEndedRepeats;
        const QString uid = key.section(u'/', 0, 0);
        int taken = 0;
        for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t) && taken < most;
             t = icalrecur_iterator_next(it.get())) {
            const QDateTime local = zones_.ToLocal(t, zone);
            if (!ends && local.date() < today_)
                continue;
            if (excluded.contains(local) || excludedDays.contains(local.date()))
                continue;
            if (overridden_.contains(uid + u'/' + local.toString(Qt::ISODate)))
                continue;  // its own component says what happens that day
            add(local);
            ++taken;
        }
    }

    void Todo(icalcomponent* c, const Chunk& chunk) {
        const QString text = ToFileLines(TextOf(c, ICAL_SUMMARY_PROPERTY));
        if (text.trimmed().isEmpty()) {
            ++session_.Tally().skipped[Tasks];
            return;
        }
        const QString key = Key(c, chunk);
        if (!session_.IsNew(key, Tasks))
            return;
        session_.Remember(key);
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
        QString category;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY))
            category = FromUtf8(icalproperty_get_categories(p)).section(u',', 0, 0).trimmed().left(30);
        const qint64 cat = session_.Category("task_cat", category.isEmpty() ? QStringLiteral("Tasks") : category);
        session_.Add(Tasks,
                     {QStringLiteral("cat_code"), QStringLiteral("priority"), QStringLiteral("date"),
                      QStringLiteral("completed"), QStringLiteral("text")},
                     {cat, priority, due, completed, text}, TextOf(c, ICAL_DESCRIPTION_PROPERTY));
    }

    ImportSession& session_;
    const Zones& zones_;
    QDate today_;
    const QSet<QString>& overridden_;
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

void ExportCalendar(DataSet set, QIODevice& out, Counts& counts, const Progress& progress) {
    icalerror_set_errors_are_fatal(0);
    const UidMaker uids(set.db);
    CalendarWriter writer(out, progress, CalendarCount(set.db));

    Recordset rs = set.db.OpenRecordset(
        QStringLiteral("select code, date, time, alarmed, alarm, text, info_plus from appointments order by code"),
        RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QDate day = rs.Date(u"date");
        const QTime time = rs.Time(u"time");
        Component c = writer.New(ICAL_VEVENT_COMPONENT, uids.Of(Appointments, rs.Int(u"code")), rs.Text(u"text"),
                                 NoteOf(set, rs, Appointments));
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
            icalcomponent_add_property(a, icalproperty_new_description(Utf8(ToFileLines(rs.Text(u"text"))).constData()));
            icalcomponent_add_component(c.get(), a);
        } else if (lead != DefaultLead) {
            AddCustom(c.get(), LeadProperty, QString::number(lead));
        }
        writer.Write(c.get(), true);
        ++counts.added[Appointments];
        writer.Done();
    }
    rs.Close();

    rs = set.db.OpenRecordset(QStringLiteral("select code, date, text, info_plus from day_notes order by code"),
                              RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QDate day = rs.Date(u"date");
        Component c = writer.New(ICAL_VEVENT_COMPONENT, uids.Of(DayNotes, rs.Int(u"code")), rs.Text(u"text"),
                                 NoteOf(set, rs, DayNotes));
        icalcomponent_add_property(c.get(), icalproperty_new_dtstart(DateValue(day)));
        icalcomponent_add_property(c.get(), icalproperty_new_dtend(DateValue(day.addDays(1))));
        icalcomponent_add_property(c.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        writer.Write(c.get(), true);
        ++counts.added[DayNotes];
        writer.Done();
    }
    rs.Close();

    rs = set.db.OpenRecordset(QStringLiteral("select code, date, first_year, text, info_plus from anniversaries order by code"),
                              RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QDate day = rs.Date(u"date");
        const int firstYear = rs.Int(u"first_year");
        // From the first year; 29 February from the first leap year on.
        int year = firstYear == 0 ? 1996 : firstYear;
        while (!QDate(year, day.month(), day.day()).isValid()) ++year;
        const QDate start(year, day.month(), day.day());
        Component c = writer.New(ICAL_VEVENT_COMPONENT, uids.Of(Anniversaries, rs.Int(u"code")), rs.Text(u"text"),
                                 NoteOf(set, rs, Anniversaries));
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
                       "from tasks t left join task_cat k on k.code = t.cat_code order by t.code"),
        RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) {
        Component c = writer.New(ICAL_VTODO_COMPONENT, uids.Of(Tasks, rs.Int(u"code")), rs.Text(u"text"),
                                 NoteOf(set, rs, Tasks));
        icalcomponent_add_property(c.get(), icalproperty_new_priority(rs.Int(u"priority")));
        if (rs.Date(u"date") != NoDate)
            icalcomponent_add_property(c.get(), icalproperty_new_due(DateValue(rs.Date(u"date"))));
        const bool done = rs.Bool(u"completed");
        icalcomponent_add_property(c.get(), icalproperty_new_status(done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        if (done)
            icalcomponent_add_property(c.get(), icalproperty_new_percentcomplete(100));
        if (!rs.Text(u"category").isEmpty())
            icalcomponent_add_property(c.get(), icalproperty_new_categories(Utf8(rs.Text(u"category")).constData()));
        writer.Write(c.get(), true);
        ++counts.added[Tasks];
        writer.Done();
    }
    rs.Close();
    writer.Finish();
}

void ImportCalendar(ImportSession& session, QByteArrayView data, const QDate& today, const Progress& progress) {
    icalerror_set_errors_are_fatal(0);
    const std::vector<Chunk> chunks = SplitCalendar(data);

    // First the zones, wherever they stand, and the days that have components of their own.
    Zones zones;
    QSet<QString> overridden;
    for (const Chunk& chunk : chunks) {
        if (chunk.name == "VTIMEZONE") {
            zones.Add(Parse(chunk));
        }
    }
    for (const Chunk& chunk : chunks) {
        if (chunk.name != "VEVENT" || !chunk.text.contains("RECURRENCE-ID"))
            continue;
        Component c = Parse(chunk);
        icalproperty* rid = icalcomponent_get_first_property(c.get(), ICAL_RECURRENCEID_PROPERTY);
        if (!rid)
            continue;
        const QDateTime local = zones.ToLocal(icalproperty_get_recurrenceid(rid), zones.Of(rid));
        overridden.insert(FromUtf8(icalcomponent_get_uid(c.get())).trimmed() + u'/' + local.toString(Qt::ISODate));
    }

    Mapper mapper(session, zones, today, overridden);
    qint64 done = 0;
    for (const Chunk& chunk : chunks) {
        if (progress && ++done % 500 == 0 && !progress(done, qint64(chunks.size())))
            throw Error(Error::InvalidValue, QStringLiteral("The import was stopped."));
        if (chunk.name != "VEVENT" && chunk.name != "VTODO")
            continue;
        Component c = Parse(chunk);
        mapper.Map(c.get(), chunk);
    }
}

}  // namespace Interchange
