#pragma once

#include "common/categories/Categories.h"

#include <QDialog>

class ModCommon;
class QPushButton;

// Asked when a category that holds entries is deleted: move them to another category or
// delete them with it. Its caption says which kind of category it is.
class ForCategoryDelete final : public QDialog, public CategoryDeleteForm {
    Q_OBJECT
public:
    ForCategoryDelete(ModCommon& common, QWidget* parent);

    QPushButton* ComOkay;
    QPushButton* ComCancel;

    QDialog& Dialog() override { return *this; }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OptMove_Click();
    void OptDelete_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
