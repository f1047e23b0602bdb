// The data set commands of the command line: --check, --new and --backup, without a window.
#include "common/datasets/Backups.h"
#include "common/datasets/DataSets.h"

#include "base/Error.h"
#include "common/datasets/Paths.h"
#include "common/notes/NoteFiles.h"
#include "common/sound/AlarmSound.h"
#include "platform/Translations.h"
#include "storage/Database.h"
#include "storage/PrivateFiles.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace DataSets {

namespace {

// Appended straight to the folder, so each folder passed to the functions below must already end
// in a separator.
const QString DatabaseFile = QStringLiteral("quorvin.mdb");

// A relative argument is resolved against the working directory: "sets" given in /home/x becomes
// "/home/x/sets/", while the root "/" stays as it is.
QString FolderArgument(const char* argument) {
    return Paths::WithSeparator(QDir(QString::fromLocal8Bit(argument)).absolutePath());
}

void Print(std::FILE* stream, const QString& text) { std::fprintf(stream, "%s\n", text.toLocal8Bit().constData()); }

// Every fault of the data set, one a line; none for a sound one.
QStringList FaultsOf(const QString& folder) {
    // An open that fails is returned as the only fault, since the later checks need the database.
    // After that each check has its own try, so one that throws adds a line and the next still
    // runs.
    QStringList faults;
    std::unique_ptr<Database> db;
    try {
        db = OpenForCommand(folder, true);
    } catch (const Error& e) {
        return {e.description()};
    }
    try {
        faults << db->IntegrityCheck();
    } catch (const Error& e) {
        faults << e.description();
    }
    // Only the file's existence is tested; what it holds is not read.
    if (!QFileInfo::exists(folder + Sound::SettingFile))
        faults << QCoreApplication::translate("DataSetCommands", "The alarm sound setting %1 is missing.")
                      .arg(Sound::SettingFile);
    try {
        // Passes false where an opening in the window passes true to put the notes in order.
        faults << Notes::Agree(*db, folder, false).faults;
    } catch (const Error& e) {
        faults << e.description();
    }
    return faults;
}

int Check(const QString& folder) {
    const QStringList faults = FaultsOf(folder);
    for (const QString& fault : faults) Print(stderr, QStringLiteral("quorvin: ") + fault);
    if (!faults.isEmpty()) return 1;
    Print(stdout, QCoreApplication::translate("DataSetCommands", "The data set in '%1' is sound.")
                      .arg(QDir::toNativeSeparators(folder)));
    return 0;
}

int New(const QString& folder) {
    // An existing folder is used as it stands; Create then throws if it already holds a database.
    if (!QFileInfo(folder).isDir()) PrivateFiles::CreateFolder(folder);
    Create(folder);
    Print(stdout, QCoreApplication::translate("DataSetCommands", "A new data set was made in '%1'.")
                      .arg(QDir::toNativeSeparators(folder)));
    return 0;
}

int Backup(const QString& folder, const QString& dest) {
    auto db = OpenForCommand(folder, false);
    Backups::Take(*db, folder, dest);
    Print(stdout, QCoreApplication::translate("DataSetCommands", "The data set in '%1' was backed up to '%2'.")
                      .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(dest)));
    return 0;
}

}  // namespace

// Throws if the folder, the open or the schema check fails; a database already opened is closed as
// its pointer unwinds.
std::unique_ptr<Database> OpenForCommand(const QString& folder, bool readOnly) {
    if (!QFileInfo(folder).isDir())
        throw Error(
            Error::FileNotFound,
            QCoreApplication::translate("DataSetCommands", "The data set folder '%1' does not exist.").arg(folder));
    auto db =
        readOnly ? Database::OpenReadOnly(folder + DatabaseFile) : Database::OpenDatabase(folder + DatabaseFile, true);
    Schema::Verify(*db);
    return Schema::InIndexOrder(std::move(db));  // the commands read through the indexes too
}

std::optional<int> RunCommandLine(int argc, char* argv[]) {
    if (argc < 2) return std::nullopt;
    const QByteArray command = argv[1];
    // Counts argv with the program name: "--check FOLDER" needs 3, "--backup FOLDER DEST" 4. Zero
    // marks anything else, which goes back to the caller as no command.
    const int wanted = command == "--check" || command == "--new" ? 3 : command == "--backup" ? 4 : 0;
    if (wanted == 0) return std::nullopt;
    // "quorvin --backup A" has 3 arguments, not 4, so it prints the usage and returns 2, apart
    // from the 1 of a command that failed.
    if (argc != wanted) {
        std::fprintf(stderr, "quorvin: usage: quorvin %s FOLDER%s\n", command.constData(), wanted == 4 ? " DEST" : "");
        return 2;
    }
    // Made only once a command is recognised, because a process may hold just one application
    // object. It must exist before the translations are installed.
    QCoreApplication app(argc, argv);
    Translations::Install();
    const QString folder = FolderArgument(argv[2]);
    try {
        if (command == "--check") return Check(folder);
        if (command == "--new") return New(folder);
        // The destination gets no final separator, the form DailyPath gives too.
        return Backup(folder, QDir(QString::fromLocal8Bit(argv[3])).absolutePath());
    } catch (const Error& e) {
        Print(stderr, QStringLiteral("quorvin: ") + e.description());
        return 1;
    }
}

}  // namespace DataSets
