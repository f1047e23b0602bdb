/*
 * Decides when a sync runs and with which password, and leaves the sync itself to a Sync::Runner.
 * Attach ties the driver to the open database and Detach undoes it. The timers and Sync Now all
 * lead to Start, which does nothing while a sync is running. A poll of SQLite's change counter
 * sets off a delayed sync after edits, and Finished reports the runner's summary and passes it on
 * as Synced.
 */
#include "SyncDriver.h"

#include "ForSyncSettings.h"
#include "common/ModCommon.h"
#include "common/sync/Keychain.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "storage/Database.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

#include <QCoreApplication>
#include <sqlite3.h>

SyncDriver::SyncDriver(ModCommon& common, QMainWindow& window, SecretStore& secrets) :
      common_(common), window_(window), secrets_(secrets) {
    // The timers are only set up here; they start once a database with configured settings is
    // attached.
    periodic_.setInterval(PeriodMs);
    connect(&periodic_, &QTimer::timeout, this, [this] { Start(false); });
    afterChange_.setSingleShot(true);
    afterChange_.setInterval(AfterChangeMs);
    connect(&afterChange_, &QTimer::timeout, this, [this] { Start(false); });
    watch_.setInterval(1000);
    connect(&watch_, &QTimer::timeout, this, &SyncDriver::WatchChanges);
}

SyncDriver::~SyncDriver() { Detach(); }

// Detaching first makes this fit for a second call, as when another database has been opened.
void SyncDriver::Attach() {
    Detach();
    if (!common_.Db) return;
    attached_ = common_.Db.get();
    settings_ = Sync::State::ReadSettings(*common_.Db);
    // Made even when sync is not configured, so that ShowSettings can start a sync later without
    // attaching again.
    runner_ = std::make_unique<Sync::Runner>(Interchange::DataSet{*common_.Db, common_.DataDir});
    runner_->SetClock(&common_.Time);
    connect(runner_.get(), &Sync::Runner::Finished, this, &SyncDriver::Finished);
    if (!settings_.Configured()) return;
    // The count so far is the baseline; only changes after it set off a sync.
    seenChanges_ = Changes();
    periodic_.start();
    watch_.start();
    Start(false);
}

void SyncDriver::Detach() {
    periodic_.stop();
    afterChange_.stop();
    watch_.stop();
    // Stopped before it is destroyed, and before attached_ is given up.
    if (runner_) runner_->Stop();
    runner_.reset();
    attached_ = nullptr;
}

qint64 SyncDriver::Changes() const {
    // Counts the rows inserted, updated or deleted through this connection since it was opened, so
    // writes by another process do not show.
    return common_.Db && common_.Db->Handle() ? sqlite3_total_changes64(common_.Db->Handle()) : 0;
}

void SyncDriver::WatchChanges() {
    // Not looked at during a sync; Finished takes the count anew, so rows the sync wrote through
    // this connection do not set off the next one.
    if (Running() || !common_.Db) return;
    const qint64 now = Changes();
    if (now != seenChanges_) {
        seenChanges_ = now;
        // Each new change restarts the five seconds, so a run of edits leads to one sync after it
        // ends.
        afterChange_.start();  // a few seconds after the last change
    }
}

// Tries the password held in memory, then the secret store, and last the settings dialog, if
// mayAsk. Timed syncs pass false, so they never open a window.
bool SyncDriver::KnowPassword(bool mayAsk) {
    if (havePassword_) return true;
    QString secret;
    const SecretStore::Result r = secrets_.Read(SyncSecretKey(settings_.url, settings_.user), secret);
    if (r == SecretStore::Result::Ok) {
        password_ = secret;
        havePassword_ = true;
        return true;
    }
    if (!mayAsk) return false;
    if (r == SecretStore::Result::NoStore && !toldNoStore_) {
        toldNoStore_ = true;
        common_.Ui.Inform(
            &window_, QCoreApplication::translate("SyncDriver",
                                                  "No secret store is running, so the sync password cannot be kept. "
                                                  "It is asked for once, and kept until Quorvin ends."));
    }
    ShowSettings();
    return havePassword_;
}

void SyncDriver::SyncNow() {
    if (!common_.Db) return;
    if (attached_ != common_.Db.get()) Attach();
    if (!settings_.Configured()) {
        ShowSettings();
        // ShowSettings starts the sync itself once the settings are accepted and complete.
        return;
    }
    Start(true);
}

void SyncDriver::Start(bool mayAsk) {
    if (!runner_ || Running() || !settings_.Configured()) return;
    if (!KnowPassword(mayAsk)) {
        // The person was just asked and gave no password, so there is nothing to tell them.
        if (mayAsk) return;
        window_.statusBar()->showMessage(
            QCoreApplication::translate("SyncDriver", "Sync waits for its password: File > Sync Now."));
        return;
    }
    // This sync takes in the changes that the countdown was waiting for.
    afterChange_.stop();
    window_.statusBar()->showMessage(QCoreApplication::translate("SyncDriver", "Syncing..."));
    runner_->Start(settings_, password_);
}

void SyncDriver::Finished(const Sync::Summary& summary) {
    seenChanges_ = Changes();
    // Forgotten, so that the next start looks for a password again instead of repeating this one.
    if (summary.failure == Sync::Failure::WrongLogin) havePassword_ = false;
    window_.statusBar()->showMessage(summary.Text(common_.Time.Now().time()));
    Q_EMIT Synced(summary);
}

void SyncDriver::ShowSettings() {
    if (!common_.Db) return;
    if (attached_ != common_.Db.get()) Attach();
    // Made at first use and kept; Fill renews its contents at each showing.
    if (!dialog_) dialog_ = std::make_unique<ForSyncSettings>(common_, &window_);
    dialog_->Fill(settings_, havePassword_ ? password_ : QString());
    common_.Ui.ShowModal(*dialog_);
    if (!dialog_->accepted) return;
    const Sync::Settings chosen = dialog_->Chosen();
    const QString password = dialog_->TxtPassword->text();
    Sync::State::WriteSettings(*common_.Db, chosen);
    password_ = password;
    havePassword_ = true;
    // The flag is shared with KnowPassword, so a missing store is reported once, not at both
    // places.
    if (secrets_.Write(SyncSecretKey(chosen.url, chosen.user), password) != SecretStore::Result::Ok && !toldNoStore_) {
        toldNoStore_ = true;
        common_.Ui.Inform(
            &window_, QCoreApplication::translate("SyncDriver",
                                                  "No secret store is running, so the sync password is kept only until "
                                                  "Quorvin ends."));
    }
    // Read before settings_ is replaced: the timers are started here only when they were not
    // running for an earlier configuration.
    const bool wasConfigured = settings_.Configured();
    settings_ = chosen;
    if (settings_.Configured() && !wasConfigured) {
        seenChanges_ = Changes();
        periodic_.start();
        watch_.start();
    }
    if (settings_.Configured()) Start(false);
}
