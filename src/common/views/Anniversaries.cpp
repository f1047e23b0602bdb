// The anniversaries of the days from the main window's date on, labelled "Today", "Tomorrow"
// or with their day and month.
#include "common/ModCommon.h"

#include "SheetRows.h"
#include "ViewRows.h"
#include "common/rules/DateFormats.h"
#include "common/views/Views.h"
#include "platform/FlexGrid.h"
#include <QCoreApplication>

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

void ViewRows::Anniversaries(Database& db, const QDate& date, int days, const Sink& sink) {
    const int year = date.year();
    const QString today = DateFormats::Format(date, u"dd/mm");
    const QString tomorrow = DateFormats::Format(date.addDays(1), u"dd/mm");

    Row row;
    row.table = u"anniversaries";
    // The window walks the 1996 calendar, so 29 February is in it every year; a day that
    // runs into 1997 is looked up as the same day of 1996, where anniversaries are stored.
    const QDate first(1996, date.month(), date.day());
    const QDate last = first.addDays(days - 1);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        Recordset found = db.OpenRecordset(
            QStringLiteral("select code, date, first_year, text, info_plus from anniversaries where date = #") +
                DateFormats::Format(day, u"mm/dd") + QStringLiteral("/1996#"),
            RecordsetType::ForwardOnly);
        for (; !found.AtEOF(); found.MoveNext()) {
            // Against the current date's year, also for the days that fall in the next year.
            const int firstYear = found.Int(u"first_year");
            if (year < (firstYear == 0 ? year : firstYear)) continue;
            const QDate stored = found.Date(u"date");
            const QString dayMonth = DateFormats::Format(stored, u"dd/mm");
            row.first = dayMonth == today      ? QCoreApplication::translate("Anniversaries", "Today")
                        : dayMonth == tomorrow ? QCoreApplication::translate("Anniversaries", "Tomorrow")
                                               : DateFormats::Format(stored, u"dd mmm");
            row.noted = !found.Text(u"info_plus").isEmpty();
            if (row.noted) row.first += InfoPlusMark;
            row.text = found.Text(u"text");
            row.code = found.Int(u"code");
            sink(row);
        }
        found.Close();
    }
}

void Views::ShowAnniversaries(ModCommon& common, const QDate& date) {
    common.Trapped([&] {
        // Unlike the other views this one keeps the row count the previous view left.
        Views::BeginView(common, true);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);
        ViewRows::Anniversaries(*common.Db, date, common.AnniversaryDays, [&](const ViewRows::Row& row) {
            WriteRow(grid, rows.Next(), row.first, row.text, row.code);
        });
    });
    Views::EndView(common);
}
