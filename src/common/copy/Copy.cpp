// Edit > Copy and Edit > Copy Email: the selected entry, read afresh from the data set, as
// plain text on the clipboard.
#include "common/copy/Copy.h"
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/rules/DateFormats.h"
#include "platform/Clipboard.h"
#include <QCoreApplication>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The one row of table with code. A row gone since the view was built is an error, reported
// before the clipboard is touched.
Recordset EntryRow(Database& db, const QString& table, qint64 code) {
    Recordset row = db.OpenRecordset(
        QStringLiteral("select * from ") + table + QStringLiteral(" where code = ") + QString::number(code),
        RecordsetType::ForwardOnly);
    if (row.AtEOF())
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("Copy", "The entry is no longer in the data set."));
    return row;
}

// The text of each kind of entry; it ends with its last field, never with a line end.
QString CopyText(const QString& table, const Recordset& row) {
    using DateFormats::Format;
    if (table == QLatin1String("appointments"))
        return Format(row.Date(u"date"), DateFormats::ShortDate) + QLatin1Char(' ') +
               Format(row.Time(u"time"), DateFormats::ShortTime) + CrLf + row.Text(u"text");
    if (table == QLatin1String("day_notes"))
        return Format(row.Date(u"date"), DateFormats::ShortDate) + CrLf + row.Text(u"text");
    if (table == QLatin1String("anniversaries")) return Format(row.Date(u"date"), u"dd mmm") + CrLf + row.Text(u"text");
    if (table == QLatin1String("tasks")) return QString::number(row.Int(u"priority")) + CrLf + row.Text(u"text");
    if (table == QLatin1String("contacts"))
        return row.Text(u"surname") + QStringLiteral(", ") + row.Text(u"names") + CrLf + row.Text(u"address") + CrLf +
               QCoreApplication::translate("Copy", "Work Tel: ") + row.Text(u"work_tel") + CrLf +
               QCoreApplication::translate("Copy", "Home Tel: ") + row.Text(u"home_tel") + CrLf +
               QCoreApplication::translate("Copy", "Mobile Tel: ") + row.Text(u"mobile_tel") + CrLf +
               QCoreApplication::translate("Copy", "Email: ") + row.Text(u"email");
    throw Error(Error::InvalidValue,
                QCoreApplication::translate("Copy", "An entry of '%1' cannot be copied.").arg(table));
}

}  // namespace

void Copy::CopySelectedEntry(ModCommon& common) {
    const QString table = common.SelectedEntryTable();
    Recordset row = EntryRow(*common.Db, table, common.SelectedEntryCode());
    const QString text = CopyText(table, row);
    row.Close();
    common.Clip.Clear();
    common.Clip.SetText(text);
}

void Copy::CopySelectedEmail(ModCommon& common) {
    Recordset row = EntryRow(*common.Db, QStringLiteral("contacts"), common.SelectedEntryCode());
    const QString email = row.Text(u"email");
    row.Close();
    // An empty address still replaces what the clipboard held.
    common.Clip.Clear();
    common.Clip.SetText(email);
}
