/*
 * Builds a fixed-size modal dialog with two like tabs and hands each click to the Categories
 * functions, along with the kind of category the tab stands for. The lists and tab buttons are
 * stored in members inherited from CategoriesForm, so those functions can work on the dialog
 * without knowing its class; the constructor must therefore fill them before the first showing. A
 * showing loads both lists, and the handlers keep no state of their own. The same object and
 * widgets serve the next opening.
 */
#include "ForCategories.h"

#include "common/ModCommon.h"
#include "common/categories/Categories.h"
#include "forms/Wire.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

namespace {

// Places are given from the tabbed control's corner; a page starts below its tab bar.
constexpr int PageLeft = 120;
// Subtracted from a place to get page coordinates: a list at 240, 480 in the tabbed control lands
// at 120, 120 on its page.
constexpr int PageTop = 360;

// Returns the pointer it was given, so that a widget can be made, named, placed and stored in one
// expression. The measures are twips, relative to the widget's parent.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(Twips::Rect(left, top, width, height));
    return widget;
}

// Only carries the pointers out of MakeTab; the widgets belong to their page through Qt's parent
// ownership.
struct Tab {
    QListWidget* list;
    QPushButton* add;
    QPushButton* rename;
    QPushButton* remove;
};

// One tab's list and buttons; the two tabs are alike but for the names.
Tab MakeTab(QTabWidget* tabs, const QString& caption, const char* list, const char* add, const char* rename,
            const char* remove) {
    auto* page = new QWidget(tabs);
    tabs->addTab(page, caption);
    // All three buttons share one row, 1920 - 360 = 1560 down the page; only the left edge
    // differs, so 1560 becomes 1440.
    auto button = [page](const char* name, const QString& text, int left) {
        return Place(new QPushButton(text, page), name, left - PageLeft, 1920 - PageTop, 1215, 375);
    };
    Tab tab;
    tab.list = Place(new QListWidget(page), list, 240 - PageLeft, 480 - PageTop, 3855, 1230);
    tab.list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A free function has no tr(), so the context is spelled out; it must stay equal to the class
    // name for these captions to be found beside the tr() texts.
    tab.add = button(add, QCoreApplication::translate("ForCategories", "&New"), 240);
    tab.rename = button(rename, QCoreApplication::translate("ForCategories", "&Rename"), 1560);
    tab.remove = button(remove, QCoreApplication::translate("ForCategories", "&Delete"), 2880);
    return tab;
}

}  // namespace

ForCategories::ForCategories(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), common_(common) {
    setObjectName(QStringLiteral("ForCategories"));
    setWindowTitle(tr("Categories"));
    setFixedSize(Twips::Size(4575, 3255));
    setModal(true);

    TabCategories = Place(new QTabWidget(this), "TabCategories", 120, 120, 4365, 2535);
    const Tab tasks =
        MakeTab(TabCategories, tr("&Tasks"), "LisTasks", "ComTasksNew", "ComTasksRename", "ComTasksDelete");
    LisTasks = tasks.list;
    ComTasksNew = tasks.add;
    ComTasksRename = tasks.rename;
    ComTasksDelete = tasks.remove;
    const Tab contacts = MakeTab(TabCategories, tr("&Contacts"), "LisContacts", "ComContactsNew", "ComContactsRename",
                                 "ComContactsDelete");
    LisContacts = contacts.list;
    ComContactsNew = contacts.add;
    ComContactsRename = contacts.rename;
    ComContactsDelete = contacts.remove;

    ComOkay = Place(new QPushButton(tr("C&lose"), this), "ComOkay", 1680, 2760, 1215, 375);
    ComOkay->setDefault(true);

    // The selection signal also reports changes made with the keyboard, which a click signal would
    // miss.
    Wire(common_, LisTasks, &QListWidget::itemSelectionChanged, this, &ForCategories::LisTasks_Click);
    Wire(common_, LisContacts, &QListWidget::itemSelectionChanged, this, &ForCategories::LisContacts_Click);
    Wire(common_, ComTasksNew, &QPushButton::clicked, this, &ForCategories::ComTasksNew_Click);
    Wire(common_, ComTasksRename, &QPushButton::clicked, this, &ForCategories::ComTasksRename_Click);
    Wire(common_, ComTasksDelete, &QPushButton::clicked, this, &ForCategories::ComTasksDelete_Click);
    Wire(common_, ComContactsNew, &QPushButton::clicked, this, &ForCategories::ComContactsNew_Click);
    Wire(common_, ComContactsRename, &QPushButton::clicked, this, &ForCategories::ComContactsRename_Click);
    Wire(common_, ComContactsDelete, &QPushButton::clicked, this, &ForCategories::ComContactsDelete_Click);
    Wire(common_, ComOkay, &QPushButton::clicked, this, &ForCategories::ComOkay_Click);
}

// Every opening reads both lists afresh; the delete dialog reloads them when it closes.
void ForCategories::showEvent(QShowEvent* event) {
    // Qt calls this directly rather than through Wire, so the load is wrapped in Trapped here. A
    // spontaneous show, such as restoring the window, keeps the lists and the selection as they
    // are.
    QDialog::showEvent(event);
    if (!event->spontaneous()) common_.Trapped([this] { Categories::LoadCategories(common_, *this); });
}

void ForCategories::LisTasks_Click() { Categories::CategorySelected(*this, CategoryKind::Task); }
void ForCategories::LisContacts_Click() { Categories::CategorySelected(*this, CategoryKind::Contact); }
void ForCategories::ComTasksNew_Click() { Categories::NewCategory(common_, *this, CategoryKind::Task); }
void ForCategories::ComTasksRename_Click() { Categories::RenameCategory(common_, *this, CategoryKind::Task); }
void ForCategories::ComTasksDelete_Click() { Categories::DeleteCategory(common_, *this, CategoryKind::Task); }
void ForCategories::ComContactsNew_Click() { Categories::NewCategory(common_, *this, CategoryKind::Contact); }
void ForCategories::ComContactsRename_Click() { Categories::RenameCategory(common_, *this, CategoryKind::Contact); }
void ForCategories::ComContactsDelete_Click() { Categories::DeleteCategory(common_, *this, CategoryKind::Contact); }
void ForCategories::ComOkay_Click() { hide(); }
// Overridden so that Escape takes the same way out as the Close button.
void ForCategories::reject() { ComOkay_Click(); }
