/*
 * Places the calendar, shows it modally and returns what PickedDate holds afterwards.
 */
#include "ModCommon.h"

#include "DateFormats.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

ForCalendar& ModCommon::Calendar() {
    if (!calendar_)
        calendar_ = new ForCalendar(*this, Main);
    return *calendar_;
}

QString ModCommon::PickDate(int top, int left, const QDate& date) {
    ForCalendar& calendar = Calendar();
    calendar.move(Twips::Point(left, top));
    // Set before the dialog opens: a calendar that leaves the field alone returns this date.
    PickedDate = DateFormats::Format(date, u"dd/mmm/yyyy");
    Ui.ShowModal(calendar);
    return PickedDate;
}
