#pragma once

#include "CategoryStore.h"

#include <QCoreApplication>
#include <QString>

class ModCommon;
class QComboBox;
class QDialog;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The Categories dialog as its routines see it: a tab of task categories and one of contact
// categories, each a list of the user's categories with New, Rename and Delete.
class CategoriesForm {
public:
    virtual ~CategoriesForm() = default;

    QTabWidget* TabCategories = nullptr;
    QListWidget* LisTasks = nullptr;  // kept in the database's name order
    QPushButton* ComTasksNew = nullptr;
    QPushButton* ComTasksRename = nullptr;
    QPushButton* ComTasksDelete = nullptr;
    QListWidget* LisContacts = nullptr;
    QPushButton* ComContactsNew = nullptr;
    QPushButton* ComContactsRename = nullptr;
    QPushButton* ComContactsDelete = nullptr;

    virtual QDialog& Dialog() = 0;
};

// The question asked when a category that holds entries is deleted: move them or delete them.
// Its caption tells the kind of category.
class CategoryDeleteForm {
public:
    virtual ~CategoryDeleteForm() = default;

    QRadioButton* OptMove = nullptr;
    QComboBox* CmbCategories = nullptr;  // the destination; enabled only while OptMove is chosen
    QRadioButton* OptDelete = nullptr;

    virtual QDialog& Dialog() = 0;
};

inline QString DeleteTaskCategoryCaption() { return QCoreApplication::translate("Categories", "Delete Task Category"); }
inline QString DeleteContactCategoryCaption() {
    return QCoreApplication::translate("Categories", "Delete Contact Category");
}

namespace Categories {

// Edit > Categories...: the dialog placed on the main window and shown.
void ShowCategories(ModCommon& common);

// Each activation of the Categories dialog: both lists read afresh, nothing selected, so
// Rename and Delete are disabled.
void LoadCategories(ModCommon& common, CategoriesForm& form);
// A selection in a list enables its Rename and Delete.
void CategorySelected(CategoriesForm& form, CategoryKind kind);

// New, Rename and Delete of one tab. A typed name is refused with a message and asked for
// again until it can be taken or the user gives none; each change refills the main window's
// selector and shows the kind's mode.
void NewCategory(ModCommon& common, CategoriesForm& form, CategoryKind kind);
void RenameCategory(ModCommon& common, CategoriesForm& form, CategoryKind kind);
// An empty category goes after a confirmation; one with entries through the delete dialog.
void DeleteCategory(ModCommon& common, CategoriesForm& form, CategoryKind kind);

// OK of the delete dialog for the category selected in the Categories dialog, as its
// caption tells. Throws Error, with nothing changed, when the deletion fails.
void DeleteTaskCategory(ModCommon& common);
void DeleteContactCategory(ModCommon& common);
// OptMove and OptDelete: the destination list is enabled only for a move.
void CategoryDeleteChoice(CategoryDeleteForm& form);

}  // namespace Categories
