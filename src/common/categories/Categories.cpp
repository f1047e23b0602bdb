// The Categories dialog and its delete dialog: what their buttons do to the categories and
// to the main window's selectors.
#include "Categories.h"

#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "platform/Frames.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "storage/Collation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// What tells one tab from the other.
struct Side {
    // Both tabs run through the same routines below; what differs between them belongs here, not
    // in a branch there. The pointers refer to controls of the dialog and the main window and own
    // nothing.
    CategoryKind kind;
    QListWidget* list;
    QPushButton* rename;
    QPushButton* remove;
    QString newPrompt;
    QString newTitle;
    QString renamePrompt;
    QString renameTitle;
    QString deleteCaption;
    int deleteTop;  // twips below the Categories dialog's top edge
    QComboBox* selector;
    QString mode;
    void (*fill)(ModCommon&);
    void (*show)(ModCommon&);
};

// Reads the selectors out of common.Main, so the main window must exist before any routine here
// runs.
Side SideOf(ModCommon& common, CategoriesForm& form, CategoryKind kind) {
    MainSheet& main = *common.Main;
    if (kind == CategoryKind::Task)
        return {kind,
                form.LisTasks,
                form.ComTasksRename,
                form.ComTasksDelete,
                QCoreApplication::translate("Categories", "Please name the new task category:"),
                QCoreApplication::translate("Categories", "New Task Category"),
                QCoreApplication::translate("Categories", "Change task category name to:"),
                QCoreApplication::translate("Categories", "Rename Task Category"),
                DeleteTaskCategoryCaption(),
                1000,
                main.CmbTasks,
                Mode::Tasks,
                &Views::FillTaskCategories,
                &Views::ShowTasks};
    return {kind,
            form.LisContacts,
            form.ComContactsRename,
            form.ComContactsDelete,
            QCoreApplication::translate("Categories", "Please name the new contact category:"),
            QCoreApplication::translate("Categories", "New Contact Category"),
            QCoreApplication::translate("Categories", "Change contact category name to:"),
            QCoreApplication::translate("Categories", "Rename Contact Category"),
            DeleteContactCategoryCaption(),
            660,
            main.CmbContacts,
            Mode::Contacts,
            &Views::FillContactCategories,
            &Views::ShowContacts};
}

QString SelectedName(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    // Empty when nothing is selected, which RenameCategory and DeleteCategory take as nothing to
    // do.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The list keeps the database's order, which ignores letter case.
QListWidgetItem* AddSorted(QListWidget& list, const QString& name) {
    // Stops at the first name that sorts after the new one, so an equal name stays in front.
    // "Shop" put into "Home", "Work" gets row 1.
    int row = 0;
    while (row < list.count() && Collation::Compare(list.item(row)->text(), name) <= 0) ++row;
    list.insertItem(row, name);
    return list.item(row);
}

void RemoveSelected(Side& side) {
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete side.list->takeItem(side.list->row(side.list->selectedItems().value(0)));
    side.list->setCurrentRow(-1);
    side.rename->setEnabled(false);
    side.remove->setEnabled(false);
}

void Choose(ModCommon& common, QComboBox* list, const QString& text) {
    // The mode list shows the modes in the user's language; its item data are the modes.
    const int index = list == common.Main->CmbMode ? list->findData(text) : list->findText(text);
    // A text that the list does not hold changes nothing.
    if (index >= 0) common.Main->ChooseItem(list, index);
}

// After a new or renamed category: the main window shows the kind's view of that category.
void ShowCategoryInMain(ModCommon& common, const Side& side, const QString& name) {
    // The selector is refilled first, since the new name is not in it until then. The mode comes
    // last, when the category is already chosen.
    side.fill(common);
    Choose(common, side.selector, name);
    Choose(common, common.Main->CmbMode, side.mode);
}

// After a deletion: the selector keeps its category unless it was the deleted one or is gone
// (as "[All categories]" is when the last of the user's categories goes), else the built-in.
void MainAfterDeletion(ModCommon& common, const Side& side, const QString& deleted, bool entriesChanged) {
    // Noted before the refill, which clears the selector. If it showed "Home" and "Garden" was
    // deleted, "Home" is looked up and chosen again; if it showed "Garden", the index stays -1 and
    // the built-in category is taken.
    const QString noted = side.selector->currentText();
    side.fill(common);
    int index = noted.isEmpty() || noted == deleted ? -1 : side.selector->findText(noted);
    if (index < 0) index = side.selector->findText(TablesOf(side.kind).builtIn);
    if (index >= 0) common.Main->ChooseItem(side.selector, index);
    // With the kind's mode already on display, changed entries are redrawn directly; in the other
    // cases the mode is chosen in the mode list.
    if (entriesChanged && common.Main->CmbMode->currentData().toString() == side.mode)
        side.show(common);
    else
        Choose(common, common.Main->CmbMode, side.mode);
}

// The input box of New and Rename, asked again until the answer can be taken. Empty (also
// Cancel) gives nothing.
std::optional<QString> AskName(ModCommon& common, CategoriesForm& form, const Side& side, const QString& prompt,
                               const QString& title) {
    QDialog& dialog = form.Dialog();
    for (;;) {
        const QRect frame = Frames::FrameGeometry(dialog);
        // The frame is measured in pixels but the offsets are in twips, so the position is
        // converted to twips, shifted, and converted back.
        const QPoint place = Twips::Point(Twips::FromPixels(frame.left()) - 380, Twips::FromPixels(frame.top()) + 600);
        // Cancel becomes an empty answer here, so the next line handles both.
        const QString answer = common.Ui.InputBox(&dialog, prompt, title, QString(), place).value_or(QString());
        if (answer.isEmpty()) return std::nullopt;
        // No refusal means the name can be taken. Otherwise the reason is shown and the loop asks
        // again, with an empty box.
        const std::optional<QString> refusal = CategoryStore::NameRefusal(*common.Db, side.kind, answer);
        if (!refusal) return answer;
        common.Ui.Warn(&dialog, *refusal);
    }
}

// Carries out the choice made in the delete dialog. The category is the one still selected in the
// Categories dialog's list, so that selection must stand until this has run.
void DeleteSelectedCategory(ModCommon& common, CategoryKind kind) {
    CategoriesForm& form = common.Forms->Categories();
    CategoryDeleteForm& question = common.Forms->CategoryDelete();
    Side side = SideOf(common, form, kind);
    const QString name = SelectedName(*side.list);
    // Stays empty unless the move option is checked; Delete then gets no destination for the
    // entries.
    std::optional<QString> moveTo;
    if (question.OptMove->isChecked()) moveTo = question.CmbCategories->currentText();
    // Not trapped here: an Error goes to the caller before the lists and the main window are
    // touched.
    const QStringList left = CategoryStore::Delete(*common.Db, common.DataDir, kind, name, moveTo);
    // The category is already gone from the database, so a failure to rebuild the main window is
    // only shown, and the list below still drops the name.
    common.Trapped([&] { MainAfterDeletion(common, side, name, true); });
    RemoveSelected(side);
    // Delete returns the note files it could not remove; the warning gives their number and names
    // the first.
    if (!left.isEmpty())
        common.Ui.Warn(&question.Dialog(),
                       QCoreApplication::translate(
                           "Categories", "The category was deleted, but %1 of its entries' note files could not be: %2")
                           .arg(left.size())
                           .arg(left.front()));
}

}  // namespace

namespace Categories {

void ShowCategories(ModCommon& common) {
    QDialog& dialog = common.Forms->Categories().Dialog();
    dialog.move(Twips::Point(common.Main->LeftTwips() + 530, common.Main->TopTwips() + 305));
    common.Ui.ShowModal(dialog);
}

void LoadCategories(ModCommon& common, CategoriesForm& form) {
    for (CategoryKind kind : {CategoryKind::Task, CategoryKind::Contact}) {
        Side side = SideOf(common, form, kind);
        // The lists are filled with nothing selected, so the buttons that need a selection start
        // disabled.
        side.rename->setEnabled(false);
        side.remove->setEnabled(false);
        side.list->clear();
        side.list->addItems(CategoryStore::UserNames(*common.Db, kind));
    }
}

void CategorySelected(CategoriesForm& form, CategoryKind kind) {
    QListWidget* list = kind == CategoryKind::Task ? form.LisTasks : form.LisContacts;
    // Both buttons follow the selection, as they act on the selected name.
    const bool selected = !list->selectedItems().isEmpty();
    (kind == CategoryKind::Task ? form.ComTasksRename : form.ComContactsRename)->setEnabled(selected);
    (kind == CategoryKind::Task ? form.ComTasksDelete : form.ComContactsDelete)->setEnabled(selected);
}

void NewCategory(ModCommon& common, CategoriesForm& form, CategoryKind kind) {
    const Side side = SideOf(common, form, kind);
    const std::optional<QString> name = AskName(common, form, side, side.newPrompt, side.newTitle);
    if (!name) return;
    // The database comes first: if Add throws, neither the list nor the main window shows a
    // category that was not stored.
    CategoryStore::Add(*common.Db, kind, *name);
    AddSorted(*side.list, *name);
    ShowCategoryInMain(common, side, *name);
}

void RenameCategory(ModCommon& common, CategoriesForm& form, CategoryKind kind) {
    Side side = SideOf(common, form, kind);
    const QString selected = SelectedName(*side.list);
    // Checked before the input box opens, so no name is asked for without a category to rename.
    if (selected.isEmpty()) return;
    const std::optional<QString> name = AskName(common, form, side, side.renamePrompt, side.renameTitle);
    if (!name) return;
    CategoryStore::Rename(*common.Db, kind, selected, *name);
    // Runs while the old name is still the selected row, because that is the row it takes out. The
    // new name then goes in where it sorts, which may be elsewhere in the list, and is selected.
    RemoveSelected(side);
    AddSorted(*side.list, *name)->setSelected(true);
    ShowCategoryInMain(common, side, *name);
}

// Takes one of two ways. A category without entries needs only an OK and is deleted here. One with
// entries opens the delete dialog, and DeleteSelectedCategory does the work from the choice made
// there.
void DeleteCategory(ModCommon& common, CategoriesForm& form, CategoryKind kind) {
    Side side = SideOf(common, form, kind);
    const QString name = SelectedName(*side.list);
    if (name.isEmpty()) return;
    QDialog& dialog = form.Dialog();
    if (!CategoryStore::HasEntries(*common.Db, kind, name)) {
        if (common.Ui.MsgBox(&dialog, QCoreApplication::translate("Categories", "Delete selected category?"),
                             Prompts::Buttons::OkCancel, Prompts::Icon::None,
                             QStringLiteral("Quorvin")) != Prompts::Answer::Ok)
            return;
        // With no entries there is nothing to move, hence no destination here and false for
        // changed entries on the next line.
        CategoryStore::Delete(*common.Db, common.DataDir, kind, name, std::nullopt);
        common.Trapped([&] { MainAfterDeletion(common, side, name, false); });
        RemoveSelected(side);
        return;
    }

    CategoryDeleteForm& question = common.Forms->CategoryDelete();
    QDialog& questionDialog = question.Dialog();
    // The dialog is reused, so the destinations of an earlier category must go before the new ones
    // are added.
    question.CmbCategories->clear();
    question.CmbCategories->addItems(CategoryStore::Destinations(*common.Db, kind, name));
    questionDialog.setWindowTitle(side.deleteCaption);
    question.CmbCategories->setCurrentIndex(0);
    question.OptMove->setChecked(true);
    // Called directly because setChecked signals nothing when the option was checked already; the
    // destination list would otherwise keep its earlier state.
    CategoryDeleteChoice(question);
    const QRect frame = Frames::FrameGeometry(dialog);
    questionDialog.move(
        Twips::Point(Twips::FromPixels(frame.left()) + 770, Twips::FromPixels(frame.top()) + side.deleteTop));
    // Both lists are reloaded after this returns, whether or not a category was deleted.
    common.Ui.ShowModal(questionDialog);
    // The Categories dialog is active again: both lists afresh, nothing selected.
    LoadCategories(common, form);
}

void DeleteTaskCategory(ModCommon& common) { DeleteSelectedCategory(common, CategoryKind::Task); }
void DeleteContactCategory(ModCommon& common) { DeleteSelectedCategory(common, CategoryKind::Contact); }

// The destination list can be used only while the move option is checked.
void CategoryDeleteChoice(CategoryDeleteForm& form) { form.CmbCategories->setEnabled(form.OptMove->isChecked()); }

}  // namespace Categories
