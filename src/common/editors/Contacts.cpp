// The contact editor's routines: EditContact fills ForContacts for a new contact or the
// selected one and shows it; SaveContact checks what was typed and writes it.
#include "Contacts.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/categories/CategoryCodes.h"
#include "common/rules/Letters.h"
#include "common/views/Views.h"
#include "platform/FlexGrid.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString NewCaption() { return QCoreApplication::translate("ContactEditor", "New Contact"); }
QString EditCaption() { return QCoreApplication::translate("ContactEditor", "Edit Contact"); }

// Level with the main window's top, 480 twips right of its left.

// The address box shows its lines split by "\n"; the table keeps CR LF between them.
QString ShownAddress(QString stored) { return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString StoredAddress(QString shown) { return shown.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

void Choose(QComboBox& list, const QString& name) {
    const int index = list.findText(name);
    if (index < 0)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("ContactEditor", "The category '%1' is not in the list.").arg(name));
    list.setCurrentIndex(index);
}

// The code in column 2 of the selected row: a program-made number, so it may go into a query text.
int SelectedCode(const ModCommon& common) {
    bool ok = false;
    const int code = common.Main->FGrPaper->TextMatrix(common.Window.SelectedRow, 2).toInt(&ok);
    if (!ok)
        throw Error(Error::NoCurrentRecord, QCoreApplication::translate("ContactEditor", "No contact is selected."));
    return code;
}

QLineEdit* const ContactsForm::*const Boxes[] = {
    &ContactsForm::TexSurname, &ContactsForm::TexFileUnder, &ContactsForm::TexNames, &ContactsForm::TexWorkTel,
    &ContactsForm::TexHomeTel, &ContactsForm::TexMobileTel, &ContactsForm::TexEmail};

}  // namespace

void Editors::EditContact(ModCommon& common, const QString& action) {
    ContactsForm& form = common.Forms->Contacts();
    const bool ready = common.Trapped([&] {
        form.CmbCategory->clear();
        for (int i = 0; i < common.Main->CmbContacts->count(); ++i) {
            const QString item = common.Main->CmbContacts->itemText(i);
            if (i > 0 || item != AllCategories()) form.CmbCategory->addItem(item);
        }
        // Cleared first: a Click of the box derives a letter, which the texts below replace.
        form.CheFileUnder->setChecked(false);
        form.TexFileUnder->setEnabled(false);
        if (action != QLatin1String("New")) {
            form.Dialog().setWindowTitle(EditCaption());
            Recordset contact = common.Db->OpenRecordset(
                QStringLiteral("select * from contacts where code = ") + QString::number(SelectedCode(common)),
                RecordsetType::Snapshot);
            if (contact.AtEOF())
                throw Error(Error::NoCurrentRecord,
                            QCoreApplication::translate("ContactEditor", "The contact no longer exists."));
            form.TexSurname->setText(contact.Text(u"surname"));
            form.TexFileUnder->setText(contact.Text(u"file_under"));
            form.TexNames->setText(contact.Text(u"names"));
            form.TexAddress->setPlainText(ShownAddress(contact.Text(u"address")));
            form.TexWorkTel->setText(contact.Text(u"work_tel"));
            form.TexHomeTel->setText(contact.Text(u"home_tel"));
            form.TexMobileTel->setText(contact.Text(u"mobile_tel"));
            form.TexEmail->setText(contact.Text(u"email"));
            const int categoryCode = contact.Int(u"cat_code");
            contact.Close();

            Recordset category = common.Db->OpenRecordset(
                QStringLiteral("select name from contact_cat where code = ") + QString::number(categoryCode),
                RecordsetType::ForwardOnly);
            if (category.AtEOF())
                throw Error(Error::NoCurrentRecord,
                            QCoreApplication::translate("ContactEditor", "The contact's category no longer exists."));
            Choose(*form.CmbCategory, category.Text(u"name"));
            category.Close();
        } else {
            const QString shown = common.Main->CmbContacts->currentText();
            Choose(*form.CmbCategory, shown == AllCategories() ? BuiltInCategory(u"contact_cat") : shown);
            form.Dialog().setWindowTitle(NewCaption());
            for (QLineEdit* const ContactsForm::*box : Boxes) (form.*box)->clear();
            form.TexAddress->clear();
        }
    });
    if (!ready) return;
    common.Ui.ShowModal(form.Dialog());
}

void Editors::SaveContact(ModCommon& common) {
    ContactsForm& form = common.Forms->Contacts();
    const QString surname = form.TexSurname->text();
    if (!Letters::HasFileLetter(surname)) {
        common.Warn(QCoreApplication::translate("ContactEditor", "Invalid surname."));
        form.TexSurname->setFocus();
        return;
    }
    const bool byHand = form.CheFileUnder->isChecked();
    if (byHand && !Letters::StartsWithLetter(form.TexFileUnder->text())) {
        common.Warn(QCoreApplication::translate("ContactEditor", "Invalid 'File Under' value."));
        form.TexFileUnder->setFocus();
        return;
    }
    // Unticked, the letter always follows the surname, also when the focus never left its box.
    if (!byHand) form.TexFileUnder->setText(Letters::FileUnderLetter(surname));

    const QString categoryName = form.CmbCategory->currentText();
    const bool saved = common.Trapped([&] {
        const int category = CategoryCode(*common.Db, u"contact_cat", categoryName);
        const bool isNew = form.Dialog().windowTitle() == NewCaption();
        // Only the row being changed is read, not the whole table; a new contact reads none
        // (codes start at 1).
        const int code = isNew ? 0 : SelectedCode(common);
        Recordset contacts = common.Db->OpenRecordset(
            QStringLiteral("select * from contacts where code = ") + QString::number(code), RecordsetType::Dynaset);
        if (isNew) {
            contacts.AddNew();
            contacts.SetField(u"info_plus", QString());
        } else {
            contacts.FindFirst(QStringLiteral("code = ") + QString::number(code));
            if (contacts.NoMatch())
                throw Error(Error::NoCurrentRecord,
                            QCoreApplication::translate("ContactEditor", "The contact no longer exists."));
            contacts.Edit();
        }
        contacts.SetField(u"cat_code", category);
        contacts.SetField(u"surname", surname);
        contacts.SetField(u"file_under", Letters::StoredLetter(form.TexFileUnder->text()));
        contacts.SetField(u"names", form.TexNames->text());
        contacts.SetField(u"address", StoredAddress(form.TexAddress->toPlainText()));
        contacts.SetField(u"work_tel", form.TexWorkTel->text());
        contacts.SetField(u"home_tel", form.TexHomeTel->text());
        contacts.SetField(u"mobile_tel", form.TexMobileTel->text());
        contacts.SetField(u"email", form.TexEmail->text());
        contacts.Update();
        contacts.Close();
    });
    if (!saved) return;  // the dialog stays open with everything typed

    QComboBox& shown = *common.Main->CmbContacts;
    const int index = shown.findText(categoryName);
    if (shown.currentText() != AllCategories() && shown.currentText() != categoryName && index >= 0)
        common.Main->ChooseItem(&shown, index);  // its Click records the category and rebuilds the view
    else
        Views::ShowContacts(common);
    form.Dialog().hide();
}
