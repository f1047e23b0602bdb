#pragma once

#include "common/alarms/AlarmScan.h"
#include "platform/Notifications.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// What the program does while its window is closed: the per-user settings of the tray, the
// day's appointments of its menu and its notices.
namespace TrayRoutines {

// Kept per user (QSettings), not per data set.
struct Settings {
    bool keepRunning = true;        // File > Keep Running for Alarms: closing hides the window
    bool notifyAlways = false;      // every alarm a notification, also while the window is shown
    bool toldKeepsRunning = false;  // the first hiding's notice has been given
};
Settings LoadSettings();
void SaveSettings(const Settings& settings);

// The appointments of day in time order (date, time and text), for the tray's Today menu.
QList<Alarms::DueAlarm> AppointmentsOf(Database& db, const QDate& day);
// An item of that menu: "hh:nn am/pm  text", with & doubled so that it shows.
QString MenuText(const Alarms::DueAlarm& appointment);

// The notice given the first time that closing the window hides it.
Notifications::Notice KeepsRunningNotice();

}  // namespace TrayRoutines
