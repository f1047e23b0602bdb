#pragma once

#include "common/notes/InfoPlus.h"

#include <QDialog>

class ModCommon;
class QMenu;
class QMenuBar;

// The note editor of the selected entry. ModCommon::EditInfoPlus fills it and shows it; OK
// saves the note, Delete removes it, Cancel leaves it as it was. Neither Enter nor Esc
// answers the dialog: Enter starts a new line of the note, and Esc must not drop what was typed.
class ForInfoPlus final : public QDialog, public InfoPlusForm {
    Q_OBJECT
public:
    ForInfoPlus(ModCommon& common, QWidget* parent);

    QMenuBar* MenuBar;
    QMenu* MenEdit;

    QDialog& Dialog() override { return *this; }

    void reject() override {}

private:
    void ComOkay_Click();
    void ComDelete_Click();
    void ComCancel_Click();
    void MenEditCut_Click();
    void MenEditCopy_Click();
    void MenEditPaste_Click();
    void MenEditSelectall_Click();

    ModCommon& common_;
};
