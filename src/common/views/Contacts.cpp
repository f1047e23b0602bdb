// The address book at one letter: the contacts filed under the letter of LabLetter, of the
// category of CmbContacts or of all, in surname order, one card a row.
#include "common/ModCommon.h"

#include "SheetRows.h"
#include "ViewRows.h"
#include "base/Error.h"
#include "common/categories/CategoryCodes.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"

#include <QComboBox>
#include <QCoreApplication>

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

namespace {

// Both queries of ViewRows::Contacts add their where clause straight to this, so the space at the
// end is needed. A column that Card reads must be listed here.
const QString Fields = QStringLiteral(
    "select code, surname, names, address, work_tel, home_tel, mobile_tel, email, info_plus from contacts ");

// Names and surname on the first line; then each part that is not empty, in a fixed order.
QString Card(const Recordset& contact) {
    const QString surname = contact.Text(u"surname");
    const QString names = contact.Text(u"names");
    // Without names the surname stands alone, with no space before it.
    QString card = names.isEmpty() ? surname : names + QLatin1Char(' ') + surname;
    // The line break goes before each part and not after it, so an empty part leaves no blank line
    // and the card does not end in one.
    const auto line = [&card](const QString& prefix, const QString& value) {
        if (!value.isEmpty()) card += QStringLiteral("\r\n") + prefix + value;
    };
    line(QString(), contact.Text(u"address"));
    line(QCoreApplication::translate("Contacts", "Work: "), contact.Text(u"work_tel"));
    line(QCoreApplication::translate("Contacts", "Home: "), contact.Text(u"home_tel"));
    line(QCoreApplication::translate("Contacts", "Mobile: "), contact.Text(u"mobile_tel"));
    line(QCoreApplication::translate("Contacts", "Email: "), contact.Text(u"email"));
    return card;
}

}  // namespace

// One Row is refilled for each contact, so a sink that wants to keep it after returning must copy
// it.
void ViewRows::Contacts(Database& db, const QString& letter, const QString& category, const Sink& sink) {
    Recordset contacts =
        category == AllCategories()
            ? db.OpenRecordset(Fields + QStringLiteral("where file_under = ? order by surname"),
                               RecordsetType::ForwardOnly, {letter})
            : db.OpenRecordset(Fields + QStringLiteral("where file_under = ? and cat_code = ? order by surname"),
                               RecordsetType::ForwardOnly, {letter, CategoryCode(db, u"contact_cat", category)});
    Row row;
    row.table = u"contacts";
    for (; !contacts.AtEOF(); contacts.MoveNext()) {
        row.surname = contacts.Text(u"surname");
        row.noted = !contacts.Text(u"info_plus").isEmpty();
        // The mark is added to first only; surname stays as stored for sinks that need it plain.
        row.first = row.noted ? row.surname + InfoPlusMark : row.surname;
        row.text = Card(contacts);
        row.code = contacts.Int(u"code");
        sink(row);
    }
    contacts.Close();
}

// Letter and category are read from the window's controls at the time of the call, so the controls
// must be set before the view is shown.
void Views::ShowContacts(ModCommon& common) {
    common.Trapped([&] {
        Views::BeginView(common);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);
        ViewRows::Contacts(
            *common.Db, common.Main->LabLetter->text(), common.Main->CmbContacts->currentText(),
            [&](const ViewRows::Row& row) { WriteRow(grid, rows.Next(), row.first, row.text, row.code); });
    });
    // Stands outside the trapped block, after the rows have been written.
    Views::EndView(common);
}
