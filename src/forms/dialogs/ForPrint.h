#pragma once

#include "common/print/Print.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

// What the File commands print of the current view: in Diary mode the day, the week or the
// month; in Contacts mode the current letter or all letters; in every mode whether each
// entry's Info Plus note goes below it. OK accepts, Cancel rejects.
class ForPrint final : public QDialog {
    Q_OBJECT
public:
    explicit ForPrint(QWidget* parent);

    QRadioButton* OptDay;
    QRadioButton* OptWeek;
    QRadioButton* OptMonth;
    QRadioButton* OptLetter;
    QRadioButton* OptAllLetters;
    QCheckBox* ChkNotes;
    QPushButton* ComOK;
    QPushButton* ComCancel;

    // Shows the choices of mode; the last ones made stay chosen.
    void Prepare(const QString& mode);
    // The view chosen for mode, and whether all letters were.
    Print::View ChosenView(const QString& mode) const;
    bool AllLetters() const;
};
