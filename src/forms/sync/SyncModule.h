#pragma once

#include "forms/main/SyncPanel.h"

// The entries of the sync module, which the program looks up by name once it has loaded it.
extern "C" {
// SyncPanel::MakeEntry, a SyncPanel::Make.
SyncPanel* quorvin_make_sync_panel(ModCommon& common, QMainWindow& window, SecretStore* secrets);
// SyncPanel::CommandLineEntry, a SyncPanel::CommandLine.
int quorvin_sync_command_line(int argc, char* argv[]);
}
