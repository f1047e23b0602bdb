// The one-field reader of def_dir.dat and wav_name.dat: any bytes give a field without a line
// break or an Error, and every value the writer accepts is read back unchanged.
#include "base/Error.h"
#include "common/datasets/TextFiles.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& Scratch() {
    static const QString path = [] {
        std::atexit([] { QFile::remove(Scratch()); });
        return QDir::tempPath() + QStringLiteral("/quorvin-fuzz-field-%1.dat").arg(::getpid());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(Scratch());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
    }
    try {
        const QString field = TextFiles::ReadField(Scratch());
        if (field.contains(QLatin1Char('\n'))) std::abort();
    } catch (const Error&) {}

    const QString value = QString::fromUtf8(bytes);
    bool written = false;
    try {
        TextFiles::WriteField(Scratch(), value);
        written = true;
    } catch (const Error&) {}
    if (written && TextFiles::ReadField(Scratch()) != value) std::abort();
    return 0;
}
