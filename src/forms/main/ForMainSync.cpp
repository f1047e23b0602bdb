// File > Sync Settings... and File > Sync Now: the window's side of the sync is SyncDriver's.
#include "ForMain.h"

#include "SyncDriver.h"
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "platform/SecretStore.h"

SyncDriver& ForMain::Syncing() {
    if (!sync_) {
        static KeychainStore desktop;  // stateless
        sync_ = std::make_unique<SyncDriver>(common_, *this, Secrets ? *Secrets : desktop);
        // What came in is shown at once, in the view that is up.
        connect(sync_.get(), &SyncDriver::Synced, this, [this](const Sync::Summary& summary) {
            if (summary.in == 0) return;
            common_.Trapped([this] {
                const QString mode = common_.Window.CurrentMode;
                if (mode == Mode::Diary)
                    Views::ShowDiary(common_, common_.Window.CurrentDate);
                else if (mode == Mode::Anniversaries)
                    Views::ShowAnniversaries(common_, common_.Window.CurrentDate);
                else if (mode == Mode::Tasks)
                    Views::ShowTasks(common_);
                else if (mode == Mode::Contacts)
                    Views::ShowContacts(common_);
            });
        });
    }
    return *sync_;
}

void ForMain::MenFileSyncSettings_Click() { Syncing().ShowSettings(); }

void ForMain::MenFileSyncNow_Click() { Syncing().SyncNow(); }
