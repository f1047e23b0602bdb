#pragma once

#include "common/editors/Anniversaries.h"

#include <QDialog>

class ModCommon;
class QLabel;
class QPushButton;

// The anniversary editor: a new anniversary ("New Anniversary") or the selected one ("Edit
// Anniversary"). ModCommon::EditAnniversary fills it and shows it; OK and Cancel only hide it.
class ForAnniversaries final : public QDialog, public AnniversaryForm {
    Q_OBJECT
public:
    ForAnniversaries(ModCommon& common, QWidget* parent);

    QLabel* LabDateCap;
    QLabel* LabText;
    QPushButton* ComOkay;
    QPushButton* ComCancel;

    QDialog& Dialog() override { return *this; }

    // Escape is the Cancel button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CheFirstYear_Click();
    void LabDate_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
