/*
 * Puts categories and tasks into an open database through dynaset recordsets, with no dialog
 * involved, and returns the code of each new row so that a test can refer to it later. AddCategory
 * or CodeOf supplies the category code that AddTask needs.
 */
#pragma once

#include "common/ModCommon.h"
#include "common/rules/TaskStyle.h"
#include "storage/Database.h"

#include <QDate>
#include <QString>

// Task categories and tasks written straight into the data set, as the categories dialog and
// the task editor would leave them.
namespace TaskData {

inline int AddCategory(Database& db, const QString& name) {
    Recordset rs = db.OpenRecordset(QStringLiteral("task_cat"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"name", name);
    // Read between AddNew and Update, while the recordset still stands on the new row.
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

inline int CodeOf(Database& db, const QString& category) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select code from task_cat where name = ?"),
                                    RecordsetType::ForwardOnly, {category});
    return rs.Int(u"code");
}

struct Task {
    Task(int priority_ = 1, QDate due_ = TaskStyle::NoDate, bool completed_ = false, QString text_ = {},
         bool infoPlus_ = false) :
          priority(priority_), due(due_), completed(completed_), text(std::move(text_)), infoPlus(infoPlus_) {}
    int priority;
    QDate due;
    bool completed;
    QString text;
    bool infoPlus;
};

inline int AddTask(Database& db, int category, const Task& task) {
    Recordset rs = db.OpenRecordset(QStringLiteral("tasks"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"cat_code", category);
    rs.SetField(u"priority", task.priority);
    rs.SetField(u"date", task.due);
    rs.SetField(u"completed", task.completed);
    rs.SetField(u"text", task.text);
    // The column holds only a mark that the task has a note; the text of a note is not written
    // here.
    rs.SetField(u"info_plus", task.infoPlus ? QStringLiteral("Not empty") : QString());
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

}  // namespace TaskData
