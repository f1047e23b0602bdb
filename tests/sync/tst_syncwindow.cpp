// The window's sync: File > Sync Settings... filled in and tested, Sync Now, the status bar,
// the sync a few seconds after a change, and the password where no secret store runs.
#include "common/sync/Sync.h"
#include "forms/dialogs/ForSyncSettings.h"
#include "forms/main/ForMain.h"
#include "forms/main/SyncDriver.h"
#include "platform/SecretStore.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "support/TestEnv.h"
#include "sync/SyncServers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

// A secret store that is there, or one that is not.
class TestSecrets final : public SecretStore {
public:
    Result Read(const QString& key, QString& secret) override {
        if (!running) return Result::NoStore;
        if (!kept.contains(key)) return Result::NotFound;
        secret = kept.value(key);
        return Result::Ok;
    }
    Result Write(const QString& key, const QString& secret) override {
        if (!running) return Result::NoStore;
        kept.insert(key, secret);
        return Result::Ok;
    }
    bool running = true;
    QHash<QString, QString> kept;
};

}  // namespace

class TestSyncWindow : public QObject {
    Q_OBJECT

    Server server_;
    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<ForMain> main_;
    TestSecrets secrets_;
    int collections_ = 0;

    QString Fresh() {
        ++collections_;
        const QString cal = server_.Home() + QStringLiteral("w%1/").arg(collections_);
        Phone(
            server_,
            {Op({{"op", "mkcalendar"}, {"collection", cal}, {"name", QStringLiteral("Window %1").arg(collections_)}})});
        return cal;
    }

    void Open() {
        main_ = std::make_unique<ForMain>(*env_->common);
        main_->Secrets = &secrets_;
        QVERIFY(main_->Form_Load(env_->MakeDataSet()));
    }

    // Fills in the dialog as a person does, Test finding the calendar named name.
    void FillIn(const QString& name) {
        env_->prompts.OnNextModal<ForSyncSettings>([this, name](ForSyncSettings& d) {
            QTest::keyClicks(d.TxtUrl, server_.Base());
            QTest::keyClicks(d.TxtUser, User);
            QTest::keyClicks(d.TxtPassword, Password);
            QTest::mouseClick(d.ComTest, Qt::LeftButton);
            QVERIFY2(d.LabResult->text().startsWith(QStringLiteral("Connected")), qPrintable(d.LabResult->text()));
            d.CmbCalendar->setCurrentIndex(d.CmbCalendar->findText(name));
            d.CmbAddressBook->setCurrentIndex(0);  // none
            QTest::mouseClick(d.ComOkay, Qt::LeftButton);
        });
    }

    Sync::Summary WaitForSync(int ms = 30000) {
        QSignalSpy synced(&main_->Syncing(), &SyncDriver::Synced);
        if (!synced.wait(ms)) return Sync::Summary{0, 0, {}, {}, QStringLiteral("no sync"), 0};
        return synced.first().first().value<Sync::Summary>();
    }

    int Count(const QString& text) {
        Recordset rs =
            env_->common->Db->OpenRecordset(QStringLiteral("select count(*) as n from appointments where text = ?"),
                                            RecordsetType::ForwardOnly, {text});
        return rs.Int(u"n");
    }

private Q_SLOTS:
    void initTestCase() {
        PinTestEnvironment();
        qRegisterMetaType<Sync::Summary>();
        server_.Start();
    }
    void init() {
        env_ = std::make_unique<TestEnv>();
        secrets_ = TestSecrets();
    }
    void cleanup() {
        main_.reset();
        env_->Check();
        env_.reset();
    }

    void menuItems() {
        Open();
        QStringList captions;
        for (QAction* a : main_->MenFile->actions()) captions << a->text();
        QVERIFY(captions.contains(QStringLiteral("S&ync Settings...")));
        QVERIFY(captions.contains(QStringLiteral("&Sync Now")));
        QCOMPARE(main_->MenFileSyncNow->shortcut(), QKeySequence(Qt::Key_F5));
    }

    void settingsThenSyncNow() {
        const QString cal = Fresh();
        Open();
        const int here =
            Entries::Appointment(*env_->common->Db, QDate(2027, 7, 1), QTime(9, 0), QStringLiteral("Made here"));
        QVERIFY(here > 0);
        FillIn(QStringLiteral("Window %1").arg(collections_));
        QSignalSpy synced(&main_->Syncing(), &SyncDriver::Synced);
        main_->MenFileSyncSettings_Click();
        QVERIFY(synced.wait(30000));
        QVERIFY2(main_->statusBar()->currentMessage().endsWith(QStringLiteral(": 0 in, 1 out")),
                 qPrintable(main_->statusBar()->currentMessage()));
        QCOMPARE(secrets_.kept.value(SyncSecretKey(server_.Base(), User)), Password);
        QVERIFY(
            Sync::State::ReadSettings(*env_->common->Db).calendar.endsWith(QStringLiteral("/w%1/").arg(collections_)));
        QCOMPARE(Summaries(Phone(server_, {Op({{"op", "list"}, {"collection", cal}})})[0].toArray()),
                 QStringList({"Made here"}));

        Phone(server_, {Op({{"op", "event"},
                            {"collection", cal},
                            {"uid", "w1"},
                            {"summary", "Made on the phone"},
                            {"start", "20270702T090000Z"}})});
        main_->MenFileSyncNow_Click();
        const Sync::Summary s = WaitForSync();
        QCOMPARE(s.in, 1);
        QCOMPARE(Count(QStringLiteral("Made on the phone")), 1);

        // A change here is sent a few seconds later without being asked.
        Entries::Appointment(*env_->common->Db, QDate(2027, 7, 3), QTime(9, 0), QStringLiteral("Sent by itself"));
        const Sync::Summary later = WaitForSync(SyncDriver::AfterChangeMs + 10000);
        QCOMPARE(later.out, 1);
        QCOMPARE(Summaries(Phone(server_, {Op({{"op", "list"}, {"collection", cal}})})[0].toArray()),
                 QStringList({"Made here", "Made on the phone", "Sent by itself"}));
    }

    // No secret store: said once, and the password is asked for once in the session.
    void noSecretStore() {
        Fresh();
        secrets_.running = false;
        Open();
        FillIn(QStringLiteral("Window %1").arg(collections_));
        QSignalSpy synced(&main_->Syncing(), &SyncDriver::Synced);
        main_->MenFileSyncSettings_Click();
        QVERIFY(synced.wait(30000));
        QCOMPARE(env_->prompts.TakeTexts(),
                 QStringList({"No secret store is running, so the sync password is kept only until Quorvin ends."}));
        // Sync Now asks nothing more in this session.
        main_->MenFileSyncNow_Click();
        const Sync::Summary s = WaitForSync();
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        // A window opened afresh (a new session) asks again, through the settings dialog.
        main_.reset();
        main_ = std::make_unique<ForMain>(*env_->common);
        main_->Secrets = &secrets_;
        env_->prompts.OnNextModal<ForSyncSettings>([](ForSyncSettings& d) {
            QCOMPARE(d.TxtPassword->text(), QString());
            QTest::keyClicks(d.TxtPassword, Password);
            QTest::mouseClick(d.ComOkay, Qt::LeftButton);
        });
        env_->common->Db.reset();
        QVERIFY(main_->Form_Load(env_->PathOf(QStringLiteral("data")) + u'/'));
        QVERIFY2(main_->statusBar()->currentMessage().startsWith(QStringLiteral("Sync waits for its password")),
                 qPrintable(main_->statusBar()->currentMessage()));
        main_->MenFileSyncNow_Click();
        QCOMPARE(env_->prompts.TakeTexts(),
                 QStringList({"No secret store is running, so the sync password cannot be kept. It is asked for once, "
                              "and kept until Quorvin ends."}));
        const Sync::Summary again = WaitForSync();
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    }

    void wrongPasswordInStatusBar() {
        Fresh();
        Open();
        env_->prompts.OnNextModal<ForSyncSettings>([this](ForSyncSettings& d) {
            QTest::keyClicks(d.TxtUrl, server_.Base());
            QTest::keyClicks(d.TxtUser, User);
            QTest::keyClicks(d.TxtPassword, QStringLiteral("wrong"));
            QTest::mouseClick(d.ComTest, Qt::LeftButton);
            QCOMPARE(d.LabResult->text(), QStringLiteral("Wrong user name or password."));
            QTest::mouseClick(d.ComCancel, Qt::LeftButton);
        });
        main_->MenFileSyncSettings_Click();
        QVERIFY(!Sync::State::ReadSettings(*env_->common->Db).Configured());
    }
};

QTEST_MAIN(TestSyncWindow)
#include "tst_syncwindow.moc"
