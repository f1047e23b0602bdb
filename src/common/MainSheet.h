#pragma once

class ClickLabel;
class FlexGrid;
class QAction;
class QComboBox;
class QPushButton;
class QWidget;

// The main window as the routines of ModCommon see it: the sheet the view builders fill and
// the controls they write, enable and disable. ForMain makes these controls and implements
// the rest; the routines never include a form.
class MainSheet {
public:
    virtual ~MainSheet() = default;

    QComboBox* CmbMode = nullptr;
    ClickLabel* LabDate = nullptr;
    QComboBox* CmbTasks = nullptr;
    ClickLabel* LabLetter = nullptr;
    QComboBox* CmbContacts = nullptr;
    QPushButton* ComSmallest = nullptr;
    QPushButton* ComSmaller = nullptr;
    QPushButton* ComLarger = nullptr;
    QPushButton* ComLargest = nullptr;
    FlexGrid* FGrPaper = nullptr;
    QPushButton* ComNew = nullptr;
    QPushButton* ComEdit = nullptr;
    QPushButton* ComDelete = nullptr;
    QPushButton* ComInfoPlus = nullptr;
    QAction* MenEditCopy = nullptr;
    QAction* MenEditCopyemail = nullptr;

    // The window that dialogs and message boxes are placed on.
    virtual QWidget* Window() = 0;
    // Screen position of the window's top-left corner, in twips.
    virtual int TopTwips() const = 0;
    virtual int LeftTwips() const = 0;
    // Choosing an item in code raises the list's Click as a user's choice does.
    virtual void ChooseItem(QComboBox* list, int index) = 0;
};
