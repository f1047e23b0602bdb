// The to-do list of one task category or of all: most urgent first, the open tasks of a
// priority before its completed ones, then by due date with the undated last.
#include "common/ModCommon.h"

#include "SheetRows.h"
#include "common/categories/CategoryCodes.h"
#include "common/rules/DateFormats.h"
#include "common/rules/TaskStyle.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QHash>

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

void ModCommon::ShowTasks() {
    Trapped([&] {
        BeginView();
        FlexGrid& grid = *Main->FGrPaper;
        RowCounter rows(grid);

        const QString category = Main->CmbTasks->currentText();
        QString where;
        if (category != AllCategories)
            where = QStringLiteral("where cat_code = ") + QString::number(CategoryCode(*Db, u"task_cat", category)) +
                    QLatin1Char(' ');
        Recordset tasks = Db->OpenRecordset(QStringLiteral("select code, priority, date, completed, text, info_plus from tasks ") +
                                                where + QStringLiteral("order by priority, completed desc, date"),
                                            RecordsetType::ForwardOnly);
        // Overdue is against the system's date, not the day the main window shows.
        const QDate today = Time.Today();
        // The locale's date format is slow to apply, and a long list repeats its dates.
        QHash<qint64, QString> shortDates;
        for (; !tasks.AtEOF(); tasks.MoveNext()) {
            const int row = rows.Next();
            const QDate due = tasks.Date(u"date");
            // Appended in place: a list of thousands of rows feels each temporary string.
            QString first;
            first.reserve(24);
            first.append(u'(').append(QString::number(tasks.Int(u"priority"))).append(u')');
            if (TaskStyle::HasDate(due)) {
                QString& shown = shortDates[due.toJulianDay()];
                if (shown.isEmpty())
                    shown = DateFormats::Format(due, DateFormats::ShortDate);
                first.append(u' ').append(shown);
            }
            if (!tasks.Text(u"info_plus").isEmpty())
                first.append(InfoPlusMark);
            WriteRow(grid, row, first, tasks.Text(u"text"), tasks.Int(u"code"));

            const TaskStyle::Look look = TaskStyle::Of(tasks.Bool(u"completed"), due, today);
            if (look.red || look.struckThrough) {
                grid.SetRow(row);
                grid.SetCol(1);
                if (look.red)
                    grid.SetCellForeColor(TaskStyle::Red);
                if (look.struckThrough)
                    grid.SetCellFontStrikeThrough(true);
            }
        }
        tasks.Close();
    });
    EndView();
}
