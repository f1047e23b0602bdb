// The Diary day: the day's anniversaries with their year counts, its day-notes, and its
// appointments in time order.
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

// Runs three queries in turn and passes each entry to sink in one reused Row, so a sink that wants
// to keep a row must copy it, and each loop must reset what the loop before it left behind.
void ViewRows::Diary(Database& db, const QDate& date, QStringView timeFormat, const Sink& sink) {
    Row row;
    row.day = date;
    const QString day = DateFormats::Format(date, u"mm/dd/yyyy");
    // The year in the condition is fixed at 1996, so only month and day come from date: 29
    // February 2024 asks for #02/29/1996#, which is valid because 1996 is a leap year.
    Recordset anniversaries =
        db.OpenRecordset(QStringLiteral("select code, first_year, text, info_plus from anniversaries where date = #") +
                             DateFormats::Format(date, u"mm/dd") + QStringLiteral("/1996#"),
                         RecordsetType::ForwardOnly);
    row.table = u"anniversaries";
    for (; !anniversaries.AtEOF(); anniversaries.MoveNext()) {
        const int firstYear = anniversaries.Int(u"first_year");
        // A first_year of 0 stands for an unknown year and compares date's year with itself, so
        // that entry is kept. A first_year of 2000 is skipped for a day in 1999, which keeps the
        // count below from going negative.
        if (date.year() < (firstYear == 0 ? date.year() : firstYear)) continue;  // not begun yet
        if (firstYear == 0) {
            row.first = QCoreApplication::translate("Diary", "(?th)");
        } else {
            // 2024 with a first_year of 1990 gives 34; the first year itself gives 0.
            const int n = date.year() - firstYear;
            row.first = QLatin1Char('(') + QString::number(n) + OrdinalSuffix(n) + QLatin1Char(')');
        }
        row.noted = !anniversaries.Text(u"info_plus").isEmpty();
        if (row.noted) row.first += InfoPlusMark;
        row.text = anniversaries.Text(u"text");
        row.code = anniversaries.Int(u"code");
        sink(row);
    }
    anniversaries.Close();

    // Day-notes belong to one date, so the full date with its own year is matched here.
    Recordset notes = db.OpenRecordset(
        QStringLiteral("select code, text, info_plus from day_notes where date = #") + day + QLatin1Char('#'),
        RecordsetType::ForwardOnly);
    row.table = u"day_notes";
    for (; !notes.AtEOF(); notes.MoveNext()) {
        row.noted = !notes.Text(u"info_plus").isEmpty();
        // Assigned even without a note, since row.first still holds the label of the row before.
        row.first = row.noted ? InfoPlusMark : QString();
        row.text = notes.Text(u"text");
        row.code = notes.Int(u"code");
        sink(row);
    }
    notes.Close();

    Recordset appointments = db.OpenRecordset(
        QStringLiteral("select code, time, alarmed, alarm, text, info_plus from appointments where date = #") + day +
            QStringLiteral("# order by time"),
        RecordsetType::ForwardOnly);
    row.table = u"appointments";
    for (; !appointments.AtEOF(); appointments.MoveNext()) {
        row.first = DateFormats::Format(appointments.Time(u"time"), timeFormat);
        const bool alarmed = appointments.Bool(u"alarmed");
        if (alarmed) row.first += QStringLiteral(" !");
        // Cleared when there is no alarm, or the row would carry the alarm text of an earlier
        // appointment.
        row.alarm = alarmed ? appointments.Text(u"alarm") : QString();
        row.noted = !appointments.Text(u"info_plus").isEmpty();
        // The marks follow the time in a fixed order: an alarmed entry with a note ends in " ! +".
        if (row.noted) row.first += InfoPlusMark;
        row.text = appointments.Text(u"text");
        row.code = appointments.Int(u"code");
        sink(row);
    }
    appointments.Close();
}

// EndView stands outside Trapped, so the grid is shown again even when an Error cut the build
// short.
void Views::ShowDiary(ModCommon& common, const QDate& date) {
    common.Trapped([&] {
        Views::BeginView(common);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);
        ViewRows::Diary(*common.Db, date, common.TimeFormat,
                        [&](const ViewRows::Row& row) { WriteRow(grid, rows.Next(), row.first, row.text, row.code); });
    });
    Views::EndView(common);
}
