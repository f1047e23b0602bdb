/*
 * Shows the letters A to Z in a small grid and writes the clicked one straight into the main
 * window's LabLetter. The constructor builds and wires the controls, then calls Form_Load to fill
 * the grid once. A letter and a cancel both end in hide(), but only the letter changes anything
 * outside the dialog.
 */
#include "ForAlphabet.h"

#include "common/ModCommon.h"
#include "forms/Wire.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QPushButton>

namespace {

constexpr int LetterRows = 4;
constexpr int LetterCols = 7;
// Seven columns of 400 twips make 2800 and four rows 1600, which fits the grid's 2840 by 1620;
// with the scroll bars off, larger cells would be cut off.
constexpr int CellTwips = 400;

}  // namespace

ForAlphabet::ForAlphabet(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForAlphabet"));
    setWindowTitle(tr("Alphabet"));
    setFixedSize(Twips::Size(3090, 2415));
    setModal(true);

    FGrAlphabet = new FlexGrid(LetterRows, LetterCols, this);
    FGrAlphabet->setObjectName(QStringLiteral("FGrAlphabet"));
    FGrAlphabet->setGeometry(Twips::Rect(120, 120, 2840, 1620));
    FGrAlphabet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrAlphabet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ComCancel = new QPushButton(tr("&Cancel"), this);
    ComCancel->setObjectName(QStringLiteral("ComCancel"));
    ComCancel->setGeometry(Twips::Rect(960, 1920, 1215, 375));
    // Otherwise QDialog would let Enter press this button.
    ComCancel->setAutoDefault(false);

    Wire(common_, FGrAlphabet, &FlexGrid::Click, this, &ForAlphabet::FGrAlphabet_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForAlphabet::ComCancel_Click);

    Form_Load();
}

void ForAlphabet::Form_Load() {
    FGrAlphabet->SetColWidth(-1, CellTwips);
    FGrAlphabet->SetRowHeight(-1, CellTwips);
    for (int col = 0; col < LetterCols; ++col) FGrAlphabet->SetColAlignment(col, FlexGrid::Centre);
    // For "Z", i = 25 gives row 3, column 4.
    for (int i = 0; i < 26; ++i) FGrAlphabet->SetTextMatrix(i / LetterCols, i % LetterCols, QString(QChar(u'A' + i)));
}

void ForAlphabet::FGrAlphabet_Click() {
    const QString letter = FGrAlphabet->Text();
    if (letter.isEmpty()) return;  // one of the two cells after "Z"
    common_.Main->LabLetter->setText(letter);
    hide();
}

void ForAlphabet::ComCancel_Click() { hide(); }

void ForAlphabet::reject() { ComCancel_Click(); }
