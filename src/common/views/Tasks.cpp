// The to-do list of one task category or of all: most urgent first, the open tasks of a
// priority before its completed ones, then by due date with the undated last.
#include "common/ModCommon.h"

#include "SheetRows.h"
#include "common/categories/CategoryCodes.h"
#include "common/rules/DateFormats.h"
#include "common/rules/TaskStyle.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "common/views/Views.h"

#include <QComboBox>
#include <QHash>

#include <algorithm>

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

void Views::ShowTasks(ModCommon& common) {
    common.Trapped([&] {
        Views::BeginView(common);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);

        const QString category = common.Main->CmbTasks->currentText();
        QString where;
        if (category != AllCategories)
            where = QStringLiteral("where cat_code = ") + QString::number(CategoryCode(*common.Db, u"task_cat", category)) +
                    QLatin1Char(' ');
        Recordset tasks = common.Db->OpenRecordset(QStringLiteral("select code, priority, date, completed, text, info_plus from tasks ") +
                                                where + QStringLiteral("order by priority, completed desc, date"),
                                            RecordsetType::ForwardOnly);
        // Overdue is against the system's date, not the day the main window shows.
        const QDate today = common.Time.Today();
        // The texts of the first column are put together in one allocation each: a list of
        // thousands of rows feels every temporary string. A priority's "(n)" is made once.
        QHash<int, QString> priorities;
        for (; !tasks.AtEOF(); tasks.MoveNext()) {
            const int row = rows.Next();
            const QDate due = tasks.Date(u"date");
            const int priority = tasks.Int(u"priority");
            QString& prefix = priorities[priority];
            if (prefix.isNull())
                prefix = u'(' + QString::number(priority) + u')';
            const bool dated = TaskStyle::HasDate(due);
            const QString date = dated ? DateFormats::Format(due, DateFormats::ShortDate) : QString();
            const bool noted = !tasks.Text(u"info_plus").isEmpty();
            QString first(prefix.size() + (dated ? 1 + date.size() : 0) + (noted ? InfoPlusMark.size() : 0),
                          Qt::Uninitialized);
            QChar* out = first.data();
            out = std::copy(prefix.cbegin(), prefix.cend(), out);
            if (dated) {
                *out++ = u' ';
                out = std::copy(date.cbegin(), date.cend(), out);
            }
            if (noted)
                std::copy(InfoPlusMark.cbegin(), InfoPlusMark.cend(), out);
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
    Views::EndView(common);
}
