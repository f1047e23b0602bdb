#pragma once

#include <QDialog>

class FlexGrid;
class ModCommon;
class QPushButton;

// The letter picker of the address book: the 26 letters, seven to a row. A click on a letter
// makes it the caption of the main window's LabLetter and closes the picker; Cancel closes it
// and leaves the letter alone. Hidden, not destroyed, so the grid keeps its letters.
class ForAlphabet final : public QDialog {
    Q_OBJECT
public:
    ForAlphabet(ModCommon& common, QWidget* parent);

    FlexGrid* FGrAlphabet;
    QPushButton* ComCancel;

    // Escape and closing the window are a Cancel.
    void reject() override;

private:
    void Form_Load();
    void FGrAlphabet_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
