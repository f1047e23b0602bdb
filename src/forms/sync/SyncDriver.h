#pragma once

#include "common/sync/Sync.h"
#include "forms/main/SyncPanel.h"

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
class SyncDriver final : public SyncPanel {
    Q_OBJECT
public:
    SyncDriver(ModCommon& common, QMainWindow& window, SecretStore& secrets);
    ~SyncDriver() override;

    void Attach() override;
    void Detach() override;
    void SyncNow() override;
    void ShowSettings() override;
    bool Running() const override { return runner_ && runner_->Running(); }
    ForSyncSettings* Dialog() const { return dialog_.get(); }
    static constexpr int PeriodMs = 15 * 60 * 1000;
    static constexpr int AfterChangeMs = 5000;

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
