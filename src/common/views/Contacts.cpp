// The address book at one letter: the contacts filed under the letter of LabLetter, of the
// category of CmbContacts or of all, in surname order, one card a row.
#include "common/ModCommon.h"

#include "common/categories/CategoryCodes.h"
#include "SheetRows.h"
#include "base/Error.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "common/views/Views.h"

#include <QComboBox>

using SheetRows::InfoPlusMark;
using SheetRows::RowCounter;
using SheetRows::WriteRow;

namespace {

const QString Fields = QStringLiteral(
    "select code, surname, names, address, work_tel, home_tel, mobile_tel, email, info_plus from contacts ");

// Names and surname on the first line; then each part that is not empty, in a fixed order.
QString Card(const Recordset& contact) {
    const QString surname = contact.Text(u"surname");
    const QString names = contact.Text(u"names");
    QString card = names.isEmpty() ? surname : names + QLatin1Char(' ') + surname;
    const auto line = [&card](const QString& prefix, const QString& value) {
        if (!value.isEmpty())
            card += QStringLiteral("\r\n") + prefix + value;
    };
    line(QString(), contact.Text(u"address"));
    line(QStringLiteral("Work: "), contact.Text(u"work_tel"));
    line(QStringLiteral("Home: "), contact.Text(u"home_tel"));
    line(QStringLiteral("Mobile: "), contact.Text(u"mobile_tel"));
    line(QStringLiteral("Email: "), contact.Text(u"email"));
    return card;
}

}  // namespace

void Views::ShowContacts(ModCommon& common) {
    common.Trapped([&] {
        Views::BeginView(common);
        FlexGrid& grid = *common.Main->FGrPaper;
        RowCounter rows(grid);

        const QString letter = common.Main->LabLetter->text();
        const QString category = common.Main->CmbContacts->currentText();
        Recordset contacts =
            category == AllCategories
                ? common.Db->OpenRecordset(Fields + QStringLiteral("where file_under = ? order by surname"),
                                    RecordsetType::ForwardOnly, {letter})
                : common.Db->OpenRecordset(Fields + QStringLiteral("where file_under = ? and cat_code = ? order by surname"),
                                    RecordsetType::ForwardOnly, {letter, CategoryCode(*common.Db, u"contact_cat", category)});
        for (; !contacts.AtEOF(); contacts.MoveNext()) {
            QString first = contacts.Text(u"surname");
            if (!contacts.Text(u"info_plus").isEmpty())
                first += InfoPlusMark;
            WriteRow(grid, rows.Next(), first, Card(contacts), contacts.Int(u"code"));
        }
        contacts.Close();
    });
    Views::EndView(common);
}
