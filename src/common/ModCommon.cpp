#include "ModCommon.h"

#include "forms/dialogs/ForNameDataDir.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForCalendar.h"
#include "platform/Prompts.h"
#include "base/Error.h"

#include <QDir>

ModCommon::ModCommon(Prompts& prompts, Clock& clock)
    : Ui(prompts), Time(clock), CurrentFolder(Paths::WithSeparator(QDir::currentPath())) {}

ModCommon::~ModCommon() {
    // Dialogs made without a main window have no parent to delete them.
    delete nameDataDir_.data();
    delete calendar_.data();
    EditRecordset.Close();
    Db.reset();
}

ForNameDataDir& ModCommon::NameDataDir() {
    if (!nameDataDir_)
        nameDataDir_ = new ForNameDataDir(*this, Main);
    return *nameDataDir_;
}

bool ModCommon::Trapped(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const Error& e) {
        Warn(e.description());
        return false;
    }
}

void ModCommon::Warn(const QString& text) { Ui.Warn(Main, text); }

// The editors come with their own forms; until then New and Edit have nothing to open.
void ModCommon::NewDiaryEntry() {}
void ModCommon::EditDiaryEntry() {}
void ModCommon::EditAnniversary(const QString&) {}
void ModCommon::EditTask(const QString&) {}
void ModCommon::EditContact(const QString&) {}
