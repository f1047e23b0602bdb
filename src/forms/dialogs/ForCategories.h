#pragma once

#include "common/categories/Categories.h"

#include <QDialog>

class ModCommon;
class QPushButton;

// Edit > Categories...: the task and the contact categories on two tabs, each with New,
// Rename and Delete. "Close" (Enter and Esc as well) only hides it.
class ForCategories final : public QDialog, public CategoriesForm {
    Q_OBJECT
public:
    ForCategories(ModCommon& common, QWidget* parent);

    QPushButton* ComOkay;

    QDialog& Dialog() override { return *this; }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LisTasks_Click();
    void LisContacts_Click();
    void ComTasksNew_Click();
    void ComTasksRename_Click();
    void ComTasksDelete_Click();
    void ComContactsNew_Click();
    void ComContactsRename_Click();
    void ComContactsDelete_Click();
    void ComOkay_Click();

    ModCommon& common_;
};
