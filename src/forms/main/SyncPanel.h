#pragma once

#include "common/sync/Sync.h"

#include <QObject>

class ModCommon;
class QMainWindow;
class SecretStore;

// The window's side of the sync as the window sees it. It lives in the sync module with what it
// needs (Qt Network, the keychain), which a start does not load: only a data set that syncs, or
// File > Sync Settings... and Sync Now, load it.
class SyncPanel : public QObject {
    Q_OBJECT
public:
    // The module's entry: a panel for window, asking secrets for the password (the desktop's
    // secret store when null).
    using Make = SyncPanel*(ModCommon& common, QMainWindow& window, SecretStore* secrets);
    static constexpr const char* Module = "sync";
    static constexpr const char* MakeEntry = "quorvin_make_sync_panel";
    // Its other entry: "quorvin --sync-setup ..." and "quorvin --sync ...", the exit code.
    using CommandLine = int(int argc, char* argv[]);
    static constexpr const char* CommandLineEntry = "quorvin_sync_command_line";

    // The data set just opened: its settings read, a first sync started when it has some.
    virtual void Attach() = 0;
    // Before the data set goes: a running sync ends, what it did is kept.
    virtual void Detach() = 0;
    // Sync Now: asks for the password when none is known yet.
    virtual void SyncNow() = 0;
    virtual void ShowSettings() = 0;
    virtual bool Running() const = 0;

Q_SIGNALS:
    // A sync ended; entries came in when summary.in > 0.
    void Synced(const Sync::Summary& summary);
};
