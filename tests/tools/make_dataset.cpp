// make_dataset FOLDER/: makes a new, empty data set in an existing folder, as the program does.
#include "base/Error.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const char* usage = "usage: make_dataset FOLDER/\nMakes a new, empty data set in an existing folder.\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    // The count is tested first, so argv[1] is read only when it exists. A folder whose name
    // starts with a dash must be given as ./-name/.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        // The name is appended with no separator, hence the slash in the usage: "data" would give
        // "dataquorvin.mdb" beside the folder.
        Database::CreateDatabase(folder + QStringLiteral("quorvin.mdb"));
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        Schema::Create(*db);
    } catch (const Error& e) {
        std::fprintf(stderr, "make_dataset: %s\n", e.what());
        return 1;
    }
    // Opened without QIODevice::Text, so the \r\n is written unchanged on every platform;
    // WriteOnly empties a file already there.
    QFile wav(folder + QStringLiteral("wav_name.dat"));
    if (!wav.open(QIODevice::WriteOnly) || wav.write("ding.wav\r\n") < 0) return 1;
    return 0;
}
