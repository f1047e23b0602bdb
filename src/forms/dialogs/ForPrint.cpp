/*
 * Asks how much of the current view should be printed and turns the answer into a Print::View. The
 * constructor builds the controls once; Prepare then shows those that fit the mode, and after the
 * dialog is accepted ChosenView and AllLetters read the buttons. Prepare and ChosenView should be
 * given the same mode, since the dialog does not store it.
 */
#include "ForPrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton* Option(QWidget* parent, QVBoxLayout* layout, QButtonGroup* group, const char* name,
                     const QString& caption) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    layout->addWidget(option);
    group->addButton(option);
    return option;
}

}  // namespace

ForPrint::ForPrint(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ForPrint"));
    setWindowTitle(tr("Print - Quorvin"));
    auto* layout = new QVBoxLayout(this);
    // The fixed-size constraint ties the window to the layout's size, so it shrinks when Prepare
    // hides rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // All five radio buttons share one parent, so without separate groups Qt would treat them as
    // one exclusive set and checking OptLetter would uncheck OptDay.
    auto* days = new QButtonGroup(this);
    OptDay = Option(this, layout, days, "OptDay", tr("The &day"));
    OptWeek = Option(this, layout, days, "OptWeek", tr("The &week (seven days from the date)"));
    OptMonth = Option(this, layout, days, "OptMonth", tr("The &month"));
    auto* letters = new QButtonGroup(this);
    OptLetter = Option(this, layout, letters, "OptLetter", tr("The current &letter"));
    OptAllLetters = Option(this, layout, letters, "OptAllLetters", tr("&All letters"));
    OptDay->setChecked(true);
    OptLetter->setChecked(true);
    ChkNotes = new QCheckBox(tr("Each entry's &Info Plus note below it"), this);
    ChkNotes->setObjectName(QStringLiteral("ChkNotes"));
    layout->addWidget(ChkNotes);
    auto* buttons = new QDialogButtonBox(this);
    ComOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ComOK->setObjectName(QStringLiteral("ComOK"));
    ComOK->setDefault(true);
    ComCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    ComCancel->setObjectName(QStringLiteral("ComCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ForPrint::Prepare(const QString& mode) {
    const bool diary = mode == Mode::Diary;
    const bool contacts = mode == Mode::Contacts;
    for (QRadioButton* option : {OptDay, OptWeek, OptMonth}) option->setVisible(diary);
    // In a mode that is neither Diary nor Contacts both loops hide their buttons, and the focus
    // falls to ChkNotes.
    for (QRadioButton* option : {OptLetter, OptAllLetters}) option->setVisible(contacts);
    (diary ? OptDay : contacts ? OptLetter : static_cast<QWidget*>(ChkNotes))->setFocus();
    adjustSize();
}

Print::View ForPrint::ChosenView(const QString& mode) const {
    // Only Diary consults the buttons: with OptWeek checked the result is Week there, but still
    // Anniversaries in that mode. A mode matched by no test yields Contacts.
    if (mode == Mode::Diary)
        return OptMonth->isChecked() ? Print::View::Month : OptWeek->isChecked() ? Print::View::Week : Print::View::Day;
    if (mode == Mode::Anniversaries) return Print::View::Anniversaries;
    if (mode == Mode::Tasks) return Print::View::Tasks;
    return Print::View::Contacts;
}

bool ForPrint::AllLetters() const { return OptAllLetters->isChecked(); }
