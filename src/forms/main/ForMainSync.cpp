// File > Sync Settings... and File > Sync Now: the window's side of the sync is the sync
// module's panel (forms/sync).
#include "ForMain.h"

#include "SyncPanel.h"
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "platform/Modules.h"

SyncPanel& ForMain::Syncing() {
    if (!sync_) {
        const auto make = reinterpret_cast<SyncPanel::Make*>(Modules::Entry(SyncPanel::Module, SyncPanel::MakeEntry));
        sync_.reset(make(common_, *this, Secrets));
        // What came in is shown at once, in the view that is up.
        connect(sync_.get(), &SyncPanel::Synced, this, [this](const Sync::Summary& summary) {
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
