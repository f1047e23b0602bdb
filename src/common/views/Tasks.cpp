// The to-do list of one task category or of all: most urgent first, the open tasks of a
// priority before its completed ones, then by due date with the undated last.
#include "common/ModCommon.h"

#include "SheetRows.h"
#include "ViewRows.h"
#include "common/categories/CategoryCodes.h"
#include "common/rules/DateFormats.h"
#include "common/rules/TaskStyle.h"
#include "common/views/Views.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QHash>

#include <algorithm>

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

void ViewRows::Tasks(Database& db, const QString& category, const QDate& today, const Sink& sink) {
    QString where;
    if (category != AllCategories())
        where = QStringLiteral("where cat_code = ") + QString::number(CategoryCode(db, u"task_cat", category)) +
                QLatin1Char(' ');
    Recordset tasks =
        db.OpenRecordset(QStringLiteral("select code, priority, date, completed, text, info_plus from tasks ") + where +
                             QStringLiteral("order by priority, completed desc, date"),
                         RecordsetType::ForwardOnly);
    Row row;
    row.table = u"tasks";
    // The texts of the first column are put together in one allocation each: a list of
    // thousands of rows feels every temporary string. A priority's "(n)" is made once.
    QHash<int, QString> priorities;
    for (; !tasks.AtEOF(); tasks.MoveNext()) {
        const QDate due = tasks.Date(u"date");
        const int priority = tasks.Int(u"priority");
        QString& prefix = priorities[priority];
        if (prefix.isNull()) prefix = u'(' + QString::number(priority) + u')';
        const bool dated = TaskStyle::HasDate(due);
        const QString date = dated ? DateFormats::Format(due, DateFormats::ShortDate) : QString();
        row.noted = !tasks.Text(u"info_plus").isEmpty();
        row.first = QString(prefix.size() + (dated ? 1 + date.size() : 0) + (row.noted ? InfoPlusMark.size() : 0),
                            Qt::Uninitialized);
        QChar* out = row.first.data();
        out = std::copy(prefix.cbegin(), prefix.cend(), out);
        if (dated) {
            *out++ = u' ';
            out = std::copy(date.cbegin(), date.cend(), out);
        }
        if (row.noted) std::copy(InfoPlusMark.cbegin(), InfoPlusMark.cend(), out);
        row.text = tasks.Text(u"text");
        row.code = tasks.Int(u"code");
        row.look = TaskStyle::Of(tasks.Bool(u"completed"), due, today);
        sink(row);
    }
    tasks.Close();
}

void Views::ShowTasks(ModCommon& common) {
    common.Trapped([&] {
        Views::BeginView(common);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);
        // Overdue is against the system's date, not the day the main window shows.
        ViewRows::Tasks(*common.Db, common.Main->CmbTasks->currentText(), common.Time.Today(),
                        [&](const ViewRows::Row& task) {
                            const int row = rows.Next();
                            WriteRow(grid, row, task.first, task.text, task.code);
                            if (task.look.red || task.look.struckThrough) {
                                grid.SetRow(row);
                                grid.SetCol(1);
                                if (task.look.red) grid.SetCellForeColor(TaskStyle::Red);
                                if (task.look.struckThrough) grid.SetCellFontStrikeThrough(true);
                            }
                        });
    });
    Views::EndView(common);
}
