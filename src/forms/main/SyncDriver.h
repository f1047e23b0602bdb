#pragma once

#include "common/sync/Sync.h"

#include <QObject>
#include <QTimer>

#include <memory>

class Database;
class ForSyncSettings;
class ModCommon;
class QMainWindow;
class SecretStore;

// The window's side of the sync: File > Sync Settings... and Sync Now, the sync at start,
// every 15 minutes and a few seconds after a local change, and the status bar's report.
class SyncDriver final : public QObject {
    Q_OBJECT
public:
    SyncDriver(ModCommon& common, QMainWindow& window, SecretStore& secrets);
    ~SyncDriver() override;

    // The data set just opened: its settings read, a first sync started when it has some.
    void Attach();
    // Before the data set goes: a running sync ends, what it did is kept.
    void Detach();
    // Sync Now: asks for the password when none is known yet.
    void SyncNow();
    void ShowSettings();

    bool Running() const { return runner_ && runner_->Running(); }
    ForSyncSettings* Dialog() const { return dialog_.get(); }
    static constexpr int PeriodMs = 15 * 60 * 1000;
    static constexpr int AfterChangeMs = 5000;

Q_SIGNALS:
    // A sync ended; entries came in when summary.in > 0.
    void Synced(const Sync::Summary& summary);

private:
    bool KnowPassword(bool mayAsk);
    void Start(bool mayAsk);
    void Finished(const Sync::Summary& summary);
    void WatchChanges();
    qint64 Changes() const;

    ModCommon& common_;
    QMainWindow& window_;
    SecretStore& secrets_;
    std::unique_ptr<Sync::Runner> runner_;
    std::unique_ptr<ForSyncSettings> dialog_;
    Database* attached_ = nullptr;
    Sync::Settings settings_;
    QString password_;  // for this session only
    bool havePassword_ = false;
    bool toldNoStore_ = false;
    QTimer periodic_, afterChange_, watch_;
    qint64 seenChanges_ = 0;
};
