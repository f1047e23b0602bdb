#pragma once

#include <QDate>
#include <QDialog>

class ModCommon;
class ClickLabel;
class FlexGrid;
class QPushButton;

// The month calendar through which every date of the program is chosen (ModCommon::PickDate).
// It works on PickedDate: PickDate sets it before the window is shown and reads it after the
// window was hidden; "" means nothing was picked. The form keeps the date as a value too, so
// the text is only ever written, never re-read, while the window is open.
class ForCalendar final : public QDialog {
    Q_OBJECT
public:
    ForCalendar(ModCommon& common, QWidget* parent);

    QPushButton* ComPrevMonth;
    ClickLabel* LabDate;
    QPushButton* ComNextMonth;
    FlexGrid* FGrCalendar;
    QPushButton* ComOkay;
    QPushButton* ComCancel;

    // Redraws the label and the grid for the month of d, with d marked.
    void FillMonth(const QDate& d);

    // The date the window is on (the value behind PickedDate while it is shown).
    QDate Picked() const { return picked_; }

    // Escape and closing the window are a Cancel: they must not hand back the date on show.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void ComPrevMonth_Click();
    void ComNextMonth_Click();
    void LabDate_Click();
    void FGrCalendar_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    // Makes date the picked one, redraws, and allows OK only for a day other than CurrentDate.
    void MoveTo(const QDate& date);
    void Redraw();

    ModCommon& common_;
    QDate picked_;
};
