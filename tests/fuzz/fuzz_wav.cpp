// The reading of the alarm sound: any file gives its frames or "not a sound Play can use",
// without a crash, a hang or an allocation out of proportion.
#include "platform/Multimedia.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& Scratch() {
    static const QString path = [] {
        std::atexit([] { QFile::remove(Scratch()); });
        return QDir::tempPath() + QStringLiteral("/quorvin-fuzz-%1.wav").arg(::getpid());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = Scratch();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    (void)DecodeWav(path);
    return 0;
}
