/*
 * Shows the shared calendar dialog; common.PickedDate carries the starting date in and the result
 * out, so it is set before ShowModal.
 */
#include "common/ModCommon.h"

#include "common/pickers/PickDate.h"
#include "common/rules/DateFormats.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDialog>

QString Pickers::PickDate(ModCommon& common, int top, int left, const QDate& date) {
    QDialog& calendar = common.Forms->Calendar();
    calendar.move(Twips::Point(left, top));
    common.PickedDate = DateFormats::Format(date, u"dd/mmm/yyyy");
    common.Ui.ShowModal(calendar);
    return common.PickedDate;
}
