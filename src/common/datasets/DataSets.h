#pragma once

#include <QString>

#include <memory>
#include <optional>

class Database;

// Data sets without a window: made, opened and checked for the command line and the scripts.
namespace DataSets {

// Makes quorvin.mdb and wav_name.dat in an existing folder, quorvin.mdb last, so that the folder
// holds a data set only once it is complete (its rename synced to disk). On failure removes what
// it made and throws Error.
void Create(const QString& folder);

// Opens the data set in folder (ending in the separator) with the checks the window makes (a
// folder, a database of this program, the schema of this version): exclusive for a command that
// writes, else read-only, so a copy on a read-only medium serves too. Throws Error.
std::unique_ptr<Database> OpenForCommand(const QString& folder, bool readOnly);

// "quorvin --check FOLDER", "--new FOLDER" and "--backup FOLDER DEST": runs the command without
// any window and returns the exit code (each fault or the reason of a failure on standard
// error); nothing when the arguments are not such a command.
std::optional<int> RunCommandLine(int argc, char* argv[]);

}  // namespace DataSets
