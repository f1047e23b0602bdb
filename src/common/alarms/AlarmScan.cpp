// The minute-by-minute scan for due alarms.
#include "common/alarms/AlarmScan.h"

#include "common/ModCommon.h"
#include "common/rules/DateFormats.h"
#include "common/sound/SoundFiles.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QWidget>

namespace Alarms {
namespace {

// The wall-clock minute of a moment, on a clock without time zone, so that counting minutes
// never meets a summer-time gap.
QDateTime WallMinute(const QDateTime& moment) {
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()), Qt::UTC);
}

}  // namespace

QList<QDateTime> MinutesToScan(QDateTime& lastScanMinute, const QDateTime& now) {
    const QDateTime minute = WallMinute(now);
    constexpr qint64 day = qint64(CatchUpMinutes) * 60;
    if (!lastScanMinute.isValid() || minute.secsTo(lastScanMinute) > day) lastScanMinute = minute.addSecs(-60);
    if (minute <= lastScanMinute) return {};  // scanned already (or the clock went back)
    QDateTime first = lastScanMinute.addSecs(60);
    const QDateTime earliest = minute.addSecs(-(day - 60));
    if (first < earliest) first = earliest;
    QList<QDateTime> minutes;
    minutes.reserve(int(first.secsTo(minute) / 60 + 1));
    for (QDateTime m = first; m <= minute; m = m.addSecs(60)) minutes << m;
    lastScanMinute = minute;
    return minutes;
}

QList<DueAlarm> DueAt(Database& db, const QDateTime& minute) {
    QList<DueAlarm> due;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("select date, time, text from appointments where alarm = ? and alarmed = True order by time"),
        RecordsetType::ForwardOnly, {DateFormats::Format(minute, u"dd/mmm/yyyy hh:nn am/pm")});
    for (; !rs.AtEOF(); rs.MoveNext()) due.append({rs.Time(u"time"), rs.Text(u"text"), rs.Date(u"date")});
    rs.Close();
    return due;
}

QString SoundPath(const QString& setting, const QString& currentFolder) {
    if (setting.isEmpty() || QDir::isAbsolutePath(setting)) return setting;
    const QString found = SoundFiles::FindSoundFile(setting, currentFolder, SoundFiles::InstalledDataFolder(),
                                                    QCoreApplication::applicationDirPath());
    // Found nowhere: the current folder's file, which the existence test then refuses.
    return found == setting ? QDir(currentFolder).filePath(setting) : found;
}

QString AlertText(const QList<DueAlarm>& alarms) {
    QString text;
    for (const DueAlarm& alarm : alarms) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text +=
            QCoreApplication::translate("AlarmScan", "At %1:").arg(DateFormats::Format(alarm.time, u"hh:nn am/pm")) +
            QLatin1Char('\n') + alarm.text;
    }
    return text;
}

Notifications::Notice NoticeOf(const QList<DueAlarm>& alarms) {
    Notifications::Notice notice;
    notice.summary = QCoreApplication::translate("AlarmScan", "Sorry to interrupt...");
    notice.body = AlertText(alarms);
    notice.critical = true;
    notice.key = alarms.constFirst().date.toString(Qt::ISODate);
    return notice;
}

}  // namespace Alarms

void Alarms::ScanAlarms(ModCommon& common, QDateTime& lastScanMinute) {
    if (!common.Db) return;
    QList<Alarms::DueAlarm> due;
    for (const QDateTime& minute : Alarms::MinutesToScan(lastScanMinute, common.Time.Now()))
        due += Alarms::DueAt(*common.Db, minute);
    if (due.isEmpty()) return;
    AlertForm& alert = common.Forms->Quorvin();
    // Out of sight, the desktop tells of the alarm as well; the alert window rings all the same.
    const QWidget* window = common.Main ? common.Main->Window() : nullptr;
    if (common.Notices && (common.NotifyAlways || !window || window->isHidden() || window->isMinimized()))
        common.Notices->Notify(Alarms::NoticeOf(due));
    // An alert still open from an earlier minute takes the new alarms into its list.
    if (alert.Dialog().isVisible()) {
        alert.TexWarning->appendPlainText(Alarms::AlertText(due));
        alert.RingAgain();
        return;
    }
    alert.TexWarning->setPlainText(Alarms::AlertText(due));
    common.Ui.ShowModal(alert.Dialog());
}
