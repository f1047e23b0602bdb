/*
 * Finds a function by name, first among those registered with Provide, then in a shared library
 * that is opened on first request and kept open. One mutex guards both tables and is held during
 * loading, so a module must not call back into Provide or Entry while it loads.
 */
#include "Modules.h"

#include "base/Error.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex lock;
// Built on first use, so even a call during static initialisation finds a ready map.
std::map<std::string, void*>& Provided() {
    static std::map<std::string, void*> entries;
    return entries;
}
// Never closed: the module's classes and their meta-objects are in use until the end.
std::map<std::string, void*>& Loaded() {
    static std::map<std::string, void*> handles;
    return handles;
}

QString ProgramFolder() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath(); }

}  // namespace

namespace Modules {

void Provide(const char* entry, void* function) {
    const std::lock_guard<std::mutex> guard(lock);
    Provided()[entry] = function;
}

void* Entry(const char* module, const char* entry) {
    const std::lock_guard<std::mutex> guard(lock);
    // Matched by entry name alone; the module name plays no part here.
    if (const auto built = Provided().find(entry); built != Provided().end()) return built->second;
    // A new slot starts null and stays so when loading fails, so the next call tries again.
    void*& handle = Loaded()[module];
    if (!handle) {
        const QString file = QLatin1String(module) + QStringLiteral(".so");
        const QString beside = ProgramFolder() + QStringLiteral("/modules/") + file;
        const QString path = QFileInfo::exists(beside) ? beside : QStringLiteral(QUORVIN_MODULE_DIR "/") + file;
        // RTLD_NOW makes unresolved functions fail here, not at some later call.
        handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw Error(
                Error::FileNotFound,
                QStringLiteral("The module %1 cannot be loaded: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    }
    void* function = dlsym(handle, entry);
    if (!function)
        throw Error(Error::FileNotFound,
                    QStringLiteral("The module %1 has no %2.").arg(QLatin1String(module), QLatin1String(entry)));
    return function;
}

}  // namespace Modules
