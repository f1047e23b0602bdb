// The category lists of the main window.
#include "common/ModCommon.h"

#include "common/views/Views.h"
#include "storage/Schema.h"

#include <QComboBox>

QString BuiltInCategory(QStringView table) {
    const Schema::TableDef* def = Schema::FindTable(table);
    return def && def->initialName ? QString::fromLatin1(def->initialName) : QString();
}

namespace {

// The user's categories in the database's order, then the built-in one, and "[All categories]"
// first once there are two or more. The remembered choice is chosen again (raising the
// list's Click); a remembered "[All categories]" is not, and the list is left unchosen.
void FillCategories(ModCommon& common, QComboBox* list, const char* table) {
    const QString builtIn = BuiltInCategory(QString::fromLatin1(table));
    const QString remembered = list->currentText();
    list->clear();
    int chosen = -1;
    auto add = [&](const QString& name) {
        list->addItem(name);
        if (name == remembered) {
            chosen = list->count() - 1;
            common.Main->ChooseItem(list, chosen);
        } else {
            list->setCurrentIndex(chosen);  // adding to an empty list must not choose
        }
    };
    Recordset names = common.Db->OpenRecordset(
        QStringLiteral("select name from ") + QLatin1String(table) + QStringLiteral(" order by name"),
        RecordsetType::ForwardOnly);
    for (; !names.AtEOF(); names.MoveNext()) {
        const QString name = names.Text(u"name");
        if (name != builtIn) add(name);
    }
    names.Close();
    add(builtIn);
    if (list->count() >= 2) {
        list->insertItem(0, AllCategories());
        list->setCurrentIndex(chosen < 0 ? -1 : chosen + 1);
    }
}

}  // namespace

void Views::FillTaskCategories(ModCommon& common) { FillCategories(common, common.Main->CmbTasks, "task_cat"); }

void Views::FillContactCategories(ModCommon& common) {
    FillCategories(common, common.Main->CmbContacts, "contact_cat");
}
