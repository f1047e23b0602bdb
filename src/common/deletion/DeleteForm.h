#pragma once

#include <QDate>

class ClickLabel;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;

// ForDelete as the deletion routines of ModCommon see it (ShowDeleteRange, PickDeleteDate,
// DeleteChosenRange). The two dates are kept as values beside the labels that show them in
// the short date format, so a two-digit year is never read back into the wrong century.
class DeleteForm {
public:
    virtual ~DeleteForm() = default;

    QRadioButton* OptAppointments = nullptr;
    QRadioButton* OptDayNotes = nullptr;
    QLabel* LabBetween = nullptr;
    ClickLabel* LabDate1 = nullptr;
    QLabel* LabAnd = nullptr;
    ClickLabel* LabDate2 = nullptr;
    QPushButton* ComOkay = nullptr;
    QPushButton* ComCancel = nullptr;

    QDate Date1;
    QDate Date2;

    // Sets the first (second false) or the second date and its label.
    void SetDate(bool second, const QDate& date);

    virtual QDialog& Dialog() = 0;
};
