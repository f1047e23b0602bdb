#pragma once

#include "common/editors/Tasks.h"

#include <QDialog>

class ModCommon;
class QLabel;

// The task editor: category, priority, optional due date, completion and text of one task.
// Made once and kept; ModCommon::EditTask fills it for "New Task" or "Edit Task" and shows it.
class ForTasks final : public QDialog, public TaskForm {
    Q_OBJECT
public:
    ForTasks(ModCommon& common, QWidget* parent);

    QLabel* LabPriority;
    QLabel* LabText;

    QDialog& Dialog() override { return *this; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each time the dialog becomes the active window: on opening and when the calendar closes.
    void Form_Activate();
    void CheDate_Click();
    void CheCompleted_Click();
    void LabDate_Click();
    void ComOkay_Click();
    void ComCancel_Click();

    ModCommon& common_;
};
