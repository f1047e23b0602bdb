/*
 * Asks what becomes of the entries of a category being deleted, and starts the deletion when OK is
 * pressed. The window title doubles as state: it tells ComOkay_Click whether a task or a contact
 * category is meant, so whoever opens the dialog must have set the right caption first. The option
 * buttons and the combo box are members inherited from CategoryDeleteForm, through which the
 * Categories functions reach them.
 */
#include "ForCategoryDelete.h"

#include "common/ModCommon.h"
#include "common/categories/Categories.h"
#include "forms/Wire.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::Rect(left, top, width, height));
    return widget;
}

}  // namespace

// The radio buttons share the dialog as parent, so Qt keeps them exclusive without a button group.
// "Move" is checked before the signals are wired, so CategoryDeleteChoice does not run during
// construction.
ForCategoryDelete::ForCategoryDelete(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForCategoryDelete"));
    setWindowTitle(DeleteTaskCategoryCaption());
    setFixedSize(Twips::Size(3135, 1935));
    setModal(true);

    OptMove = Place(new QRadioButton(tr("Move all category entries to:"), this), "OptMove", 120, 120, 2892, 195);
    CmbCategories = Place(new QComboBox(this), "CmbCategories", 480, 480, 2535, 315);
    OptDelete = Place(new QRadioButton(tr("Delete all category entries."), this), "OptDelete", 120, 960, 2892, 195);
    // Captions set in twips would be clipped at this font's height.
    for (QRadioButton* option : {OptMove, OptDelete}) option->setMinimumHeight(option->sizeHint().height());
    OptMove->setChecked(true);
    ComOkay = Place(new QPushButton(tr("OK"), this), "ComOkay", 240, 1440, 1215, 375);
    ComCancel = Place(new QPushButton(tr("Cancel"), this), "ComCancel", 1680, 1440, 1215, 375);

    // Switching the choice toggles both buttons, so CategoryDeleteChoice runs twice for one
    // change.
    Wire(common_, OptMove, &QRadioButton::toggled, this, &ForCategoryDelete::OptMove_Click);
    Wire(common_, OptDelete, &QRadioButton::toggled, this, &ForCategoryDelete::OptDelete_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForCategoryDelete::ComOkay_Click);
    Wire(common_, ComCancel, &QPushButton::clicked, this, &ForCategoryDelete::ComCancel_Click);
}

// Each opening starts on Cancel, so that Enter deletes nothing.
void ForCategoryDelete::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A push button in a QDialog is auto-default, so the one with the focus is the one Enter
    // presses.
    if (!event->spontaneous()) ComCancel->setFocus();
}

void ForCategoryDelete::OptMove_Click() { Categories::CategoryDeleteChoice(*this); }
void ForCategoryDelete::OptDelete_Click() { Categories::CategoryDeleteChoice(*this); }

// A failed deletion changes nothing and leaves the question open.
void ForCategoryDelete::ComOkay_Click() {
    // Both sides come from the same function, so the test holds in a translated program too. Any
    // other caption counts as a contact category.
    if (windowTitle() == DeleteTaskCategoryCaption())
        Categories::DeleteTaskCategory(common_);
    else
        Categories::DeleteContactCategory(common_);
    // An exception from the deletion skips this line, which is what keeps the dialog open.
    hide();
}

void ForCategoryDelete::ComCancel_Click() { hide(); }
void ForCategoryDelete::reject() { ComCancel_Click(); }
