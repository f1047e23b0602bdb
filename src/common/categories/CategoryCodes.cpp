#include "CategoryCodes.h"

#include "base/Error.h"
#include "storage/Database.h"
#include <QCoreApplication>

int CategoryCode(Database& db, QStringView table, const QString& name) {
    // The name is the user's: it reaches the query only as a bound value.
    Recordset category =
        db.OpenRecordset(QStringLiteral("select code from ") + table.toString() + QStringLiteral(" where name = ?"),
                         RecordsetType::ForwardOnly, {name});
    if (category.AtEOF())
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("Categories", "There is no category called \"%1\".").arg(name));
    const int code = category.Int(u"code");
    category.Close();
    return code;
}
