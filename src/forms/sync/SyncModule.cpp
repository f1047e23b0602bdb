/*
 * Gives the program its two ways into the sync module: one makes the panel for the window, the
 * other runs the sync from the command line.
 */
#include "SyncModule.h"

#include "SyncDriver.h"
#include "common/sync/Keychain.h"

#include <cstdlib>
#include <type_traits>

// Entries looked up by name escape the compiler's check at the call, so a signature that differs
// from the type the program uses must fail here.
static_assert(std::is_same_v<decltype(quorvin_make_sync_panel), SyncPanel::Make>);
static_assert(std::is_same_v<decltype(quorvin_sync_command_line), SyncPanel::CommandLine>);

SyncPanel* quorvin_make_sync_panel(ModCommon& common, QMainWindow& window, SecretStore* secrets) {
    // Static because the driver keeps a reference to the store for its whole life.
    static KeychainStore desktop;  // stateless
    return new SyncDriver(common, window, secrets ? *secrets : desktop);
}

int quorvin_sync_command_line(int argc, char* argv[]) {
    return Sync::RunCommandLine(argc, argv).value_or(EXIT_FAILURE);
}
