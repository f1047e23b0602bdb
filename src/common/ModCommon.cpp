#include "ModCommon.h"

#include "base/Error.h"
#include "platform/Prompts.h"

#include <QDir>
#include <QObject>

ModCommon::ModCommon(Prompts& prompts, Clock& clock)
    : Ui(prompts), Time(clock), CurrentFolder(Paths::WithSeparator(QDir::currentPath())),
      Replies(std::make_unique<QObject>()) {}

ModCommon::~ModCommon() {
    EditRecordset.Close();
    Db.reset();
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

void ModCommon::Warn(const QString& text) { Ui.Warn(Parent(), text); }

QWidget* ModCommon::Parent() const { return Main ? Main->Window() : nullptr; }
