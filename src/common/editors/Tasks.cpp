// New and changed tasks.
#include "Tasks.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/categories/CategoryCodes.h"
#include "common/pickers/PickDate.h"
#include "common/rules/DateFormats.h"
#include "common/rules/TaskStyle.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Frames.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Handed to BuiltInCategory and CategoryCode. The query in PrepareEdit spells the same table name
// out itself, so the two have to change together.
const QString TaskCategories = QStringLiteral("task_cat");

// The list of the main window without its "[All categories]", so the order is the same.
void CopyCategories(const QComboBox& from, QComboBox& to) {
    // EditTask fills the list on each call, so items from an earlier call have to go first or they
    // would appear twice.
    to.clear();
    for (int i = 0; i < from.count(); ++i) {
        // Only the first item is tested, so a category further down with the same name is kept.
        // "[All categories]", "Home", "Work" becomes "Home", "Work".
        if (i == 0 && from.itemText(0) == AllCategories()) continue;
        to.addItem(from.itemText(i));
    }
}

// A name that is not in the list is an error, not a silent fallback: the throw ends the
// preparation in EditTask, so the dialog is not shown with a category the task does not have.
void ChooseCategory(QComboBox& list, const QString& name) {
    const int index = list.findText(name);
    if (index < 0)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("TaskEditor", "The category \"%1\" is not in the list.").arg(name));
    list.setCurrentIndex(index);
}

// The code in column 2 of the selected row: written by the view, so it is a number unless
// the row holds no entry.
int SelectedCode(const ModCommon& common) {
    bool ok = false;
    const int code = common.Main->FGrPaper->TextMatrix(common.Window.SelectedRow, 2).toInt(&ok);
    if (!ok) throw Error(Error::NoCurrentRecord, QCoreApplication::translate("TaskEditor", "No task is selected."));
    return code;
}

// Copies the stored task into the controls and closes both recordsets before the dialog opens, so
// no row is held while the user types. SaveTask opens the row again by its code.
void PrepareEdit(ModCommon& common, TaskForm& form) {
    form.Dialog().setWindowTitle(Editors::EditTaskCaption());
    const int code = SelectedCode(common);
    Recordset task = common.Db->OpenRecordset(
        QStringLiteral("select * from tasks where code = ") + QString::number(code), RecordsetType::Snapshot);
    if (task.AtEOF())
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("TaskEditor", "The task is no longer in the data set."));
    form.TexPriority->setText(QString::number(task.Int(u"priority")));
    form.TexText->setPlainText(task.Text(u"text"));
    const QDate due = task.Date(u"date");
    const bool dated = TaskStyle::HasDate(due);
    // An undated task still gets today as its DueDate, behind a disabled label, so ticking CheDate
    // later starts from a usable day. SaveTask ignores that day while the box is unticked.
    Editors::ShowDueDate(form, dated ? due : common.Time.Today());
    form.LabDate->setEnabled(dated);
    form.CheDate->setChecked(dated);
    form.CheCompleted->setChecked(task.Bool(u"completed"));
    const int category = task.Int(u"cat_code");
    task.Close();

    // The task stores its category as a code but the list holds names, so the name is looked up
    // before it can be chosen.
    Recordset name =
        common.Db->OpenRecordset(QStringLiteral("select name from task_cat where code = ") + QString::number(category),
                                 RecordsetType::ForwardOnly);
    if (name.AtEOF())
        throw Error(
            Error::NoCurrentRecord,
            QCoreApplication::translate("TaskEditor", "The category of the task is no longer in the data set."));
    ChooseCategory(*form.CmbCategory, name.Text(u"name"));
    name.Close();
}

void PrepareNew(ModCommon& common, TaskForm& form) {
    // A new task starts in the category the main window is showing, if it shows a single one.
    QString category = common.Main->CmbTasks->currentText();
    // A list left without a choice is taken as all categories, not as a category called "".
    if (category == AllCategories() || category.isEmpty()) category = BuiltInCategory(TaskCategories);
    ChooseCategory(*form.CmbCategory, category);
    form.Dialog().setWindowTitle(Editors::NewTaskCaption());
    form.TexPriority->setText(QStringLiteral("1"));
    form.CheDate->setChecked(false);
    Editors::ShowDueDate(form, common.Time.Today());
    form.LabDate->setEnabled(false);
    form.CheCompleted->setChecked(false);
    form.TexText->clear();
}

// One digit, 1 to 9: the box holds one character, and only an ASCII digit is a number.
bool ValidPriority(const QString& text) {
    return text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('9');
}

}  // namespace

void Editors::EditTask(ModCommon& common, const QString& action) {
    TaskForm& form = common.Forms->Tasks();
    // The categories have to be copied before either routine chooses one, and the style comes last
    // because it reads the boxes and the date they have set. If a step fails, the dialog stays
    // closed.
    const bool ready = common.Trapped([&] {
        CopyCategories(*common.Main->CmbTasks, *form.CmbCategory);
        if (action == QLatin1String("New"))
            PrepareNew(common, form);
        else
            PrepareEdit(common, form);
        Editors::ApplyTextStyle(common, form);
    });
    if (ready) common.Ui.ShowModal(form.Dialog());
}

namespace Editors {

QString NewTaskCaption() { return QCoreApplication::translate("TaskEditor", "New Task"); }
QString EditTaskCaption() { return QCoreApplication::translate("TaskEditor", "Edit Task"); }

void ShowDueDate(TaskForm& form, const QDate& date) {
    form.DueDate = date;
    form.LabDate->setText(DateFormats::Format(date, DateFormats::ShortDate));
}

void ApplyTextStyle(const ModCommon& common, TaskForm& form) {
    // The date behind an unticked box does not count: with DueDate yesterday and CheDate off, the
    // preview is judged as undated and does not turn red.
    const QDate due = form.CheDate->isChecked() ? form.DueDate : TaskStyle::NoDate;
    const TaskStyle::Look look = TaskStyle::Of(form.CheCompleted->isChecked(), due, common.Time.Today());
    QFont font = form.TexText->font();
    font.setStrikeOut(look.struckThrough);
    form.TexText->setFont(font);
    QPalette palette = form.TexText->palette();
    palette.setColor(QPalette::Text, look.red ? TaskStyle::Red : TaskStyle::Black);
    form.TexText->setPalette(palette);
}

void PickDueDate(ModCommon& common, TaskForm& form) {
    const QRect frame = Frames::FrameGeometry(form.Dialog());
    const QString picked =
        Pickers::PickDate(common, Twips::FromPixels(frame.top()), Twips::FromPixels(frame.left()) + 650, form.DueDate);
    // Nothing was picked: the due date and the preview stay as they are.
    if (picked.isEmpty()) return;
    ShowDueDate(form, DateFormats::ParseDate(picked));
    ApplyTextStyle(common, form);
}

// Both checks come before any access to the database, so a refused entry leaves the data set
// untouched. New and changed tasks then share the same field writes and differ only in how the row
// is opened.
bool SaveTask(ModCommon& common, TaskForm& form) {
    QWidget* dialog = &form.Dialog();
    const QString priority = form.TexPriority->text();
    if (!ValidPriority(priority)) {
        common.Ui.Warn(dialog, QCoreApplication::translate("TaskEditor", "Invalid priority."));
        form.TexPriority->setFocus();
        return false;
    }
    const QString text = form.TexText->toPlainText();
    if (text.isEmpty()) {
        common.Ui.Warn(dialog, QCoreApplication::translate("TaskEditor", "Please supply text."));
        form.TexText->setFocus();
        return false;
    }

    const int category = CategoryCode(*common.Db, TaskCategories, form.CmbCategory->currentText());
    const bool isNew = form.Dialog().windowTitle() == NewTaskCaption();
    // A dynaset of the one row that changes; a new task starts from none (codes begin at 1).
    const int code = isNew ? 0 : SelectedCode(common);
    // For an edit the code was read from the selected row once more, so the selection must still
    // be on the task that PrepareEdit loaded.
    Recordset tasks = common.Db->OpenRecordset(
        QStringLiteral("select * from tasks where code = ") + QString::number(code), RecordsetType::Dynaset);
    // AddNew or Edit has to come before the first SetField, since it decides whether Update adds a
    // row or changes the current one.
    if (isNew) {
        tasks.AddNew();
        tasks.SetField(u"info_plus", QString());
    } else {
        // The task may have been deleted since the dialog was filled, and then there is no row to
        // edit.
        if (tasks.AtEOF())
            throw Error(Error::NoCurrentRecord,
                        QCoreApplication::translate("TaskEditor", "The task is no longer in the data set."));
        tasks.Edit();
    }
    tasks.SetField(u"cat_code", category);
    // ValidPriority let through a single digit from 1 to 9, so the conversion cannot fail: "5"
    // gives 5, while "0", "10" and an empty box were refused above.
    tasks.SetField(u"priority", priority.toInt());
    tasks.SetField(u"text", text);
    // Left out, a new task gets the field's default, which is no date.
    if (form.CheDate->isChecked())
        tasks.SetField(u"date", form.DueDate);
    else if (!isNew)
        tasks.SetField(u"date", TaskStyle::NoDate);
    tasks.SetField(u"completed", form.CheCompleted->isChecked());
    tasks.Update();
    tasks.Close();

    // Rebuilt only after Update, so that the view reads the stored task.
    Views::ShowTasks(common);
    return true;
}

}  // namespace Editors
