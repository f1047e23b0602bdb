/*
 * Loads and stores the tray's per-user switches, and supplies the texts that the tray shows: a
 * day's appointments, their menu lines and a notice. Nothing is cached, so each call reads the
 * settings or the database anew.
 */
#include "TrayRoutines.h"

#include "common/rules/DateFormats.h"
#include "storage/Database.h"
#include "storage/Recordset.h"

#include <QCoreApplication>
#include <QSettings>

namespace TrayRoutines {
namespace {

// LoadSettings and SaveSettings share these keys; changing one would make a user's stored choice
// fall back to its default.
const QString KeepRunning = QStringLiteral("tray/keepRunning");
const QString NotifyAlways = QStringLiteral("tray/notifyAlways");
const QString ToldKeepsRunning = QStringLiteral("tray/toldKeepsRunning");

}  // namespace

Settings LoadSettings() {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quorvin"),
                          QStringLiteral("quorvin"));
    Settings settings;
    // The defaults for keys not yet stored repeat the initial values in Settings, so the two must
    // be changed together.
    settings.keepRunning = store.value(KeepRunning, true).toBool();
    settings.notifyAlways = store.value(NotifyAlways, false).toBool();
    settings.toldKeepsRunning = store.value(ToldKeepsRunning, false).toBool();
    return settings;
}

void SaveSettings(const Settings& settings) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quorvin"),
                    QStringLiteral("quorvin"));
    store.setValue(KeepRunning, settings.keepRunning);
    store.setValue(NotifyAlways, settings.notifyAlways);
    store.setValue(ToldKeepsRunning, settings.toldKeepsRunning);
}

// The date goes into the query as a #month/day/year# literal, so 5 March 2025 becomes
// #03/05/2025#.
QList<Alarms::DueAlarm> AppointmentsOf(Database& db, const QDate& day) {
    QList<Alarms::DueAlarm> appointments;
    Recordset rs = db.OpenRecordset(QStringLiteral("select date, time, text from appointments where date = #") +
                                        DateFormats::Format(day, u"mm/dd/yyyy") + QStringLiteral("# order by time"),
                                    RecordsetType::ForwardOnly);
    // The fields are filled by position: time, text, date, which is not the order of the select.
    for (; !rs.AtEOF(); rs.MoveNext()) appointments.append({rs.Time(u"time"), rs.Text(u"text"), rs.Date(u"date")});
    rs.Close();
    return appointments;
}

QString MenuText(const Alarms::DueAlarm& appointment) {
    QString text = appointment.text;
    // Qt menus take a single & as the mark of a shortcut letter, so "Q&A" must become "Q&&A".
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return DateFormats::Format(appointment.time, u"hh:nn am/pm") + QStringLiteral("  ") + text;
}

// Only builds the notice; toldKeepsRunning is left for the caller to set and save.
Notifications::Notice KeepsRunningNotice() {
    Notifications::Notice notice;
    notice.summary = QCoreApplication::translate("TrayRoutines", "Quorvin keeps running");
    notice.body =
        QCoreApplication::translate("TrayRoutines",
                                    "Quorvin stays in the tray to ring its alarms. To end it, choose Quit in its tray "
                                    "menu, or Exit in the File menu.");
    return notice;
}

}  // namespace TrayRoutines
