/*
 * Sets up the program's shared state and gives its routines one way to report failure. The
 * constructors bind the services and note the current folder; Trapped runs a piece of work and
 * passes an Error to Warn, which shows it over the window that Parent finds.
 */
#include "ModCommon.h"

#include "base/Error.h"
#include "platform/Clipboard.h"
#include "platform/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QObject>

namespace {

// Holds no state of its own: every call goes to the desktop's clipboard.
Clipboard& DesktopClipboard() {
    static QtClipboard desktop;
    return desktop;
}

}  // namespace

QString Mode::Caption(const QString& mode) {
    static const char* const names[] = {QT_TRANSLATE_NOOP("Mode", "Diary"), QT_TRANSLATE_NOOP("Mode", "Anniversaries"),
                                        QT_TRANSLATE_NOOP("Mode", "Tasks"), QT_TRANSLATE_NOOP("Mode", "Contacts")};
    for (const char* name : names)
        if (mode == QLatin1String(name)) return QCoreApplication::translate("Mode", name);
    // A mode outside the four comes back as it is.
    return mode;
}

ModCommon::ModCommon(Prompts& prompts, Clock& clock) : ModCommon(prompts, clock, DesktopClipboard()) {}
ModCommon::ModCommon(Prompts& prompts, Clock& clock, Clipboard& clipboard) :
      Ui(prompts),
      Time(clock),
      Clip(clipboard),
      CurrentFolder(Paths::WithSeparator(QDir::currentPath())),
      Replies(std::make_unique<QObject>()) {}

ModCommon::~ModCommon() {
    // Closed while Db still exists, as the recordset may be open on it.
    EditRecordset.Close();
    Db.reset();
}

bool ModCommon::Trapped(const std::function<void()>& work) {
    try {
        // Only Error is caught here; other exceptions go on to the caller.
        work();
        return true;
    } catch (const Error& e) {
        Warn(e.description());
        return false;
    }
}

void ModCommon::Warn(const QString& text) { Ui.Warn(Parent(), text); }

QWidget* ModCommon::Parent() const { return Main ? Main->Window() : nullptr; }
