#include "common/ModCommon.h"

#include "common/rules/DateFormats.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDialog>

QString ModCommon::PickDate(int top, int left, const QDate& date) {
    QDialog& calendar = Forms->Calendar();
    calendar.move(Twips::Point(left, top));
    PickedDate = DateFormats::Format(date, u"dd/mmm/yyyy");
    Ui.ShowModal(calendar);
    return PickedDate;
}
