// The Diary day: the day's anniversaries with their year counts, its day-notes, and its
// appointments in time order.
#include "common/ModCommon.h"

#include "SheetRows.h"
#include "common/rules/DateFormats.h"
#include "platform/FlexGrid.h"
#include "common/views/Views.h"

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

void Views::ShowDiary(ModCommon& common, const QDate& date) {
    common.Trapped([&] {
        Views::BeginView(common);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);

        const QString day = DateFormats::Format(date, u"mm/dd/yyyy");
        Recordset anniversaries = common.Db->OpenRecordset(
            QStringLiteral("select code, first_year, text, info_plus from anniversaries where date = #") +
                DateFormats::Format(date, u"mm/dd") + QStringLiteral("/1996#"),
            RecordsetType::ForwardOnly);
        for (; !anniversaries.AtEOF(); anniversaries.MoveNext()) {
            const int firstYear = anniversaries.Int(u"first_year");
            if (date.year() < (firstYear == 0 ? date.year() : firstYear))
                continue;  // not begun yet
            QString years;
            if (firstYear == 0) {
                years = QStringLiteral("(?th)");
            } else {
                const int n = date.year() - firstYear;
                years = QLatin1Char('(') + QString::number(n) + OrdinalSuffix(n) + QLatin1Char(')');
            }
            if (!anniversaries.Text(u"info_plus").isEmpty())
                years += InfoPlusMark;
            WriteRow(grid, rows.Next(), years, anniversaries.Text(u"text"), anniversaries.Int(u"code"));
        }
        anniversaries.Close();

        Recordset notes = common.Db->OpenRecordset(
            QStringLiteral("select code, text, info_plus from day_notes where date = #") + day + QLatin1Char('#'),
            RecordsetType::ForwardOnly);
        for (; !notes.AtEOF(); notes.MoveNext()) {
            const QString mark = notes.Text(u"info_plus").isEmpty() ? QString() : InfoPlusMark;
            WriteRow(grid, rows.Next(), mark, notes.Text(u"text"), notes.Int(u"code"));
        }
        notes.Close();

        Recordset appointments = common.Db->OpenRecordset(
            QStringLiteral("select code, time, alarmed, alarm, text, info_plus from appointments where date = #") + day +
                QStringLiteral("# order by time"),
            RecordsetType::ForwardOnly);
        for (; !appointments.AtEOF(); appointments.MoveNext()) {
            QString first = DateFormats::Format(appointments.Time(u"time"), common.TimeFormat);
            if (appointments.Bool(u"alarmed"))
                first += QStringLiteral(" !");
            if (!appointments.Text(u"info_plus").isEmpty())
                first += InfoPlusMark;
            WriteRow(grid, rows.Next(), first, appointments.Text(u"text"), appointments.Int(u"code"));
        }
        appointments.Close();
    });
    Views::EndView(common);
}

