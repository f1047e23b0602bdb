#pragma once

#include "common/MainSheet.h"

#include <QWidget>

// A main window for the tests of the routines, which link no form: the real controls that the
// routines write, on a plain widget, and no handlers. ChooseItem only chooses the item, as no
// list has a Click here.
class TestSheet final : public QWidget, public MainSheet {
public:
    TestSheet();

    QWidget* Window() override { return this; }
    int TopTwips() const override;
    int LeftTwips() const override;
    void ChooseItem(QComboBox* list, int index) override;
};
