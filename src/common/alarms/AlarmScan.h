#pragma once

#include "platform/Notifications.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

class ModCommon;

class Database;
class QDialog;
class QPlainTextEdit;

// The alert window as the scan sees it: the list of due appointments, and a way to ring again
// for alarms that join the list while the window is still open.
class AlertForm {
public:
    virtual ~AlertForm() = default;

    QPlainTextEdit* TexWarning = nullptr;

    virtual QDialog& Dialog() = 0;
    // More alarms were added to the list of the window already shown: sound them too.
    virtual void RingAgain() = 0;
};

namespace Alarms {

// The longest time the scan looks back after a late tick: a day of minutes.
inline constexpr int CatchUpMinutes = 1440;

// The minutes a tick at now has to scan, oldest first, and lastScanMinute moved on to now's
// minute. Minutes are those of the wall clock. The first tick (lastScanMinute invalid) scans
// the current minute only; a late tick also the minutes it missed, at most CatchUpMinutes in
// all; a clock that stepped back scans nothing until it passes the last scanned minute again
// (unless it went back more than that day, when it starts afresh with the current minute).
QList<QDateTime> MinutesToScan(QDateTime& lastScanMinute, const QDateTime& now);

struct DueAlarm {
    QTime time;
    QString text;
    QDate date;  // the appointment's day
};

// The switched-on alarms of appointments that ring in minute, in order of time.
QList<DueAlarm> DueAt(Database& db, const QDateTime& minute);

// The file the alarm sound setting names: a relative name is looked up in the current folder,
// then in the installed data folder, then beside the program (where the build puts its own
// ding.wav); see SoundFiles::FindSoundFile. "" when the setting is empty.
QString SoundPath(const QString& setting, const QString& currentFolder);

// The alert's list: for each alarm "At hh:nn am/pm:" and its text on the next line.
QString AlertText(const QList<DueAlarm>& alarms);

// The desktop notification of alarms (not empty): the alert's list, critical, its default action
// showing the first alarm's day (its key the day as yyyy-MM-dd).
Notifications::Notice NoticeOf(const QList<DueAlarm>& alarms);

}  // namespace Alarms

namespace Alarms {

// A tick of TimMain: scans the minutes since lastScanMinute (the main window keeps it) and
// shows their due alarms.
void ScanAlarms(ModCommon& common, QDateTime& lastScanMinute);

}  // namespace Alarms
