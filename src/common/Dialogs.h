#pragma once

class AlertForm;
class AnniversaryForm;
class CategoriesForm;
class CategoryDeleteForm;
class ContactsForm;
class DeleteForm;
class DiaryEditForm;
class DiaryNewForm;
class InfoPlusForm;
class QDialog;
class TaskForm;

// The dialogs that the routines of ModCommon open. src/forms implements it (FormSet); each
// dialog is made on first use and afterwards only hidden and shown again. The routines place
// a dialog, show it through Prompts::ShowModal and read what it left in the globals.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The folder dialog: OK puts the folder into DataDir, Cancel leaves DataDir alone.
    virtual QDialog& NameDataDir() = 0;
    // The folder dialog's Help button serves the first start only.
    virtual void HideNameDataDirHelp() = 0;
    // The month calendar: works on PickedDate, "" when nothing was picked.
    virtual QDialog& Calendar() = 0;
    // The note editor of the selected entry (common/notes/InfoPlus.h).
    virtual InfoPlusForm& InfoPlus() = 0;
    // The deletion of a date range (common/deletion/DeleteForm.h).
    virtual DeleteForm& Delete() = 0;
    // The letter picker: a click on a letter makes it the caption of the main window's LabLetter.
    virtual QDialog& Alphabet() = 0;
    // The contact editor, filled by EditContact and saved by SaveContact.
    virtual ContactsForm& Contacts() = 0;
    // The anniversary editor (ForAnniversaries).
    virtual AnniversaryForm& Anniversaries() = 0;
    // The Categories dialog (ForCategories) and its question on deleting a category with entries.
    virtual CategoriesForm& Categories() = 0;
    virtual CategoryDeleteForm& CategoryDelete() = 0;
    // The task editor (ForTasks).
    virtual TaskForm& Tasks() = 0;
    // The choice of the alarm sound (ForWavSelect): OK has called SaveAlarmSound.
    virtual QDialog& WavSelect() = 0;
    // The diary editors (common/editors/DiaryEntries.h).
    virtual DiaryNewForm& DiaryNew() = 0;
    virtual DiaryEditForm& DiaryEdit() = 0;
    // The alert window of the alarm scan (common/alarms/AlarmScan.h).
    virtual AlertForm& Quorvin() = 0;
};
