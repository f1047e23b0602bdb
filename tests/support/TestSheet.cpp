/*
 * Fills the control pointers of MainSheet with real widgets and actions, each made with the sheet
 * as its parent. Nothing is connected or laid out; the position reported is that of the window's
 * frame, turned from pixels into twips.
 */
#include "TestSheet.h"

#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

TestSheet::TestSheet() {
    CmbMode = new QComboBox(this);
    LabDate = new ClickLabel(this);
    CmbTasks = new QComboBox(this);
    LabLetter = new ClickLabel(this);
    CmbContacts = new QComboBox(this);
    for (QPushButton** button :
         {&ComSmallest, &ComSmaller, &ComLarger, &ComLargest, &ComNew, &ComEdit, &ComDelete, &ComInfoPlus})
        *button = new QPushButton(this);
    FGrPaper = new FlexGrid(11, 3, this);
    MenEditCopy = new QAction(this);
    MenEditCopyemail = new QAction(this);
}

int TestSheet::TopTwips() const { return Twips::FromPixels(frameGeometry().top()); }
int TestSheet::LeftTwips() const { return Twips::FromPixels(frameGeometry().left()); }

void TestSheet::ChooseItem(QComboBox* list, int index) { list->setCurrentIndex(index); }
