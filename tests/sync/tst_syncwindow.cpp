// The window's sync: File > Sync Settings... filled in and tested, Sync Now, the status bar,
// the sync a few seconds after a change, the password where no secret store runs, and an
// https server whose certificate only the person trusts.
#include "common/sync/Keychain.h"
#include "common/sync/Sync.h"
#include "forms/main/ForMain.h"
#include "forms/sync/ForSyncSettings.h"
#include "forms/sync/SyncDriver.h"
#include "forms/sync/SyncModule.h"
#include "platform/Modules.h"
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
    // Whether the store runs is asked first, so a stopped store answers NoStore even for a key in
    // kept. A running store without the key answers NotFound and leaves secret as the caller had
    // it.
    Result Read(const QString& key, QString& secret) override {
        if (!running) return Result::NoStore;
        if (!kept.contains(key)) return Result::NotFound;
        secret = kept.value(key);
        return Result::Ok;
    }
    // Writing a key again replaces its earlier secret. With the store stopped nothing is kept.
    Result Write(const QString& key, const QString& secret) override {
        if (!running) return Result::NoStore;
        kept.insert(key, secret);
        return Result::Ok;
    }
    bool running = true;
    QHash<QString, QString> kept;
};

// A throwaway self-signed certificate for 127.0.0.1 in dir; returns its SHA-256 fingerprint as
// openssl gives it ("AB:CD:...").
QString MakeCertificate(const QTemporaryDir& dir, const QString& name, Server& server) {
    // Both paths are set first because the openssl call below writes its files to them. A new name
    // for each call keeps an earlier pair of files from being overwritten.
    server.certificate = dir.filePath(name + QStringLiteral(".pem"));
    server.key = dir.filePath(name + QStringLiteral(".key"));
    // Runs openssl to its end and returns its trimmed standard output. Error output goes straight
    // to the test's own, so it can't mix with the fingerprint. A failure, or more than 30 seconds,
    // ends the whole test program, since nothing can be tested without the certificate.
    const auto openssl = [](const QStringList& arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral("openssl"), arguments);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("openssl failed");
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    };
    // -nodes leaves the key without a passphrase, which nobody would be there to type. The address
    // stands in subjectAltName as an IP entry, because the server is reached by number and not by
    // a host name.
    openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
             "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", server.key, "-out",
             server.certificate});
    // "sha256 Fingerprint=AB:CD:..."
    return openssl({"x509", "-in", server.certificate, "-noout", "-fingerprint", "-sha256"}).section(u'=', 1);
}

}  // namespace

// One server runs for all the tests, while each test gets its own environment, secret store and
// window. A test queues what a person would do in the next dialog, clicks the menu item that opens
// it, waits for the Synced signal, then compares the status bar, the database and the server's own
// list.
class TestSyncWindow : public QObject {
    Q_OBJECT

    Server server_;
    // The window is built on this environment's common object, so the environment has to outlive
    // the window.
    std::unique_ptr<TestEnv> env_;
    std::unique_ptr<ForMain> main_;
    // The window gets a plain pointer to this, so it stays the same object and init only assigns
    // it a new value.
    TestSecrets secrets_;
    // Not reset between tests: the server goes on running, so each calendar needs a new number.
    // The second one made is w2/, named "Window 2".
    int collections_ = 0;

    // Makes an empty calendar directly on the server, without the window, and returns its address.
    // collections_ then still holds its number, from which the tests build the name to choose in
    // the dialog.
    QString Fresh() {
        ++collections_;
        const QString cal = server_.Home() + QStringLiteral("w%1/").arg(collections_);
        Phone(
            server_,
            {Op({{"op", "mkcalendar"}, {"collection", cal}, {"name", QStringLiteral("Window %1").arg(collections_)}})});
        return cal;
    }

    // The secret store is put in before Form_Load, so that loading and the sync attached after it
    // already meet the test's store.
    void Open() {
        main_ = std::make_unique<ForMain>(*env_->common);
        main_->Secrets = &secrets_;
        QVERIFY(main_->Form_Load(env_->MakeDataSet()));
    }

    // Fills in the dialog as a person does, Test finding the calendar named name.
    void FillIn(const QString& name) {
        // This only queues the steps; they run when the dialog opens, so FillIn has to be called
        // before MenFileSyncSettings_Click. name is captured by value because the steps run after
        // FillIn has returned.
        env_->prompts.OnNextModal<ForSyncSettings>([this, name](ForSyncSettings& d) {
            QTest::keyClicks(d.TxtUrl, server_.Base());
            QTest::keyClicks(d.TxtUser, User);
            QTest::keyClicks(d.TxtPassword, Password);
            QTest::mouseClick(d.ComTest, Qt::LeftButton);
            QVERIFY2(d.LabResult->text().startsWith(QStringLiteral("Connected")), qPrintable(d.LabResult->text()));
            // The calendar can be chosen only after Test has found it. A name that isn't in the
            // list gives -1, which leaves nothing chosen.
            d.CmbCalendar->setCurrentIndex(d.CmbCalendar->findText(name));
            d.CmbAddressBook->setCurrentIndex(0);  // none
            QTest::mouseClick(d.ComOkay, Qt::LeftButton);
        });
    }

    // The spy sees only what is emitted after this call, so call it directly after whatever starts
    // the sync. On a timeout the returned summary has zero counts and the text "no sync", so a
    // test comparing counts or checking for an empty error fails with a reason.
    Sync::Summary WaitForSync(int ms = 30000) {
        QSignalSpy synced(&main_->Syncing(), &SyncPanel::Synced);
        if (!synced.wait(ms)) return Sync::Summary{0, 0, {}, {}, QStringLiteral("no sync"), 0};
        return synced.first().first().value<Sync::Summary>();
    }

    int Count(const QString& text) {
        // The text has to match exactly. A count query gives a row even when nothing matches, so n
        // can be read at once and is then 0.
        Recordset rs =
            env_->common->Db->OpenRecordset(QStringLiteral("select count(*) as n from appointments where text = ?"),
                                            RecordsetType::ForwardOnly, {text});
        return rs.Int(u"n");
    }

private Q_SLOTS:
    void initTestCase() {
        // The sync module's code is linked into this test.
        Modules::Provide(SyncPanel::MakeEntry, reinterpret_cast<void*>(&quorvin_make_sync_panel));
        PinTestEnvironment();
        // Lets the signal spies keep a Summary argument as a QVariant, which
        // value<Sync::Summary>() reads back.
        qRegisterMetaType<Sync::Summary>();
        server_.Start();
    }
    void init() {
        env_ = std::make_unique<TestEnv>();
        secrets_ = TestSecrets();
    }
    void cleanup() {
        // The window goes first, while the environment and database it uses still exist.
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
        QSignalSpy synced(&main_->Syncing(), &SyncPanel::Synced);
        main_->MenFileSyncSettings_Click();
        // wait succeeds only for a signal that arrives while it is waiting, so this relies on the
        // sync ending from the event loop, after the click has returned.
        QVERIFY(synced.wait(30000));
        // The calendar was new and empty, so nothing comes in and only "Made here" goes out.
        QVERIFY2(main_->statusBar()->currentMessage().endsWith(QStringLiteral(": 0 in, 1 out")),
                 qPrintable(main_->statusBar()->currentMessage()));
        QCOMPARE(secrets_.kept.value(SyncSecretKey(server_.Base(), User)), Password);
        QVERIFY(
            Sync::State::ReadSettings(*env_->common->Db).calendar.endsWith(QStringLiteral("/w%1/").arg(collections_)));
        QCOMPARE(Summaries(Phone(server_, {Op({{"op", "list"}, {"collection", cal}})})[0].toArray()),
                 QStringList({"Made here"}));

        // Put on the server behind the window's back, so only a sync can bring it into the
        // database.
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
        // Nothing is clicked here. The wait covers the driver's own delay after a change, plus ten
        // seconds for the sync itself.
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
        QSignalSpy synced(&main_->Syncing(), &SyncPanel::Synced);
        main_->MenFileSyncSettings_Click();
        QVERIFY(synced.wait(30000));
        // The whole list is compared, so the message appearing twice would fail as well.
        QCOMPARE(env_->prompts.TakeTexts(),
                 QStringList({"No secret store is running, so the sync password is kept only until Quorvin ends."}));
        // Sync Now asks nothing more in this session.
        main_->MenFileSyncNow_Click();
        const Sync::Summary s = WaitForSync();
        QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
        // A window opened afresh (a new session) asks again, through the settings dialog.
        main_.reset();
        // Open is not used here, since it would make a data set; this window has to load the one
        // whose sync settings were just saved.
        main_ = std::make_unique<ForMain>(*env_->common);
        main_->Secrets = &secrets_;
        env_->prompts.OnNextModal<ForSyncSettings>([](ForSyncSettings& d) {
            // Only the password is missing: address and user come from the saved settings, so the
            // steps type nothing else.
            QCOMPARE(d.TxtPassword->text(), QString());
            QTest::keyClicks(d.TxtPassword, Password);
            QTest::mouseClick(d.ComOkay, Qt::LeftButton);
        });
        // Closed once the old window is gone, so that Form_Load opens the same data set afresh.
        env_->common->Db.reset();
        QVERIFY(main_->Form_Load(env_->PathOf(QStringLiteral("data")) + u'/'));
        // The sync is attached once the window is up.
        QTRY_VERIFY2(main_->statusBar()->currentMessage().startsWith(QStringLiteral("Sync waits for its password")),
                     qPrintable(main_->statusBar()->currentMessage()));
        main_->MenFileSyncNow_Click();
        QCOMPARE(env_->prompts.TakeTexts(),
                 QStringList({"No secret store is running, so the sync password cannot be kept. It is asked for once, "
                              "and kept until Quorvin ends."}));
        const Sync::Summary again = WaitForSync();
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
    }

    // Refused with its fingerprint shown, trusted for this server by the person, kept; another
    // certificate on the same server is refused again.
    void httpsTrustedByThePerson() {
        QTemporaryDir certificates;
        Server tls;
        const QString first = MakeCertificate(certificates, QStringLiteral("first"), tls);
        // A SHA-256 fingerprint has 32 bytes, so 31 colons between them. An empty or cut-off
        // answer from openssl stops the test here.
        QVERIFY(first.count(u':') == 31);
        tls.Start();
        const QString cal = tls.Home() + QStringLiteral("secure/");
        {
            // Without a trusted fingerprint the connection ends before any HTTP answer, hence
            // status 0, and the error names the certificate. The second client is given the
            // fingerprint and gets 201, which also makes the calendar used below.
            Sync::DavClient untrusting(User, Password, QString(), Sync::Limits{});
            const Sync::Response refused = untrusting.Send("MKCALENDAR", QUrl(cal));
            QCOMPARE(refused.status, 0);
            QVERIFY2(refused.error.contains(first), qPrintable(refused.error));
            Sync::DavClient trusting(User, Password, first, Sync::Limits{});
            QCOMPARE(trusting.Send("MKCALENDAR", QUrl(cal)).status, 201);
        }
        Open();
        Entries::Appointment(*env_->common->Db, QDate(2027, 8, 1), QTime(9, 0), QStringLiteral("Sent over https"));
        const QString untrusted = QStringLiteral(
                                      "The server's certificate is not trusted by the system.\n\nSHA-256 "
                                      "fingerprint:\n%1\n\nTrust this certificate for 127.0.0.1?")
                                      .arg(first);
        // Capturing by reference works because these steps run inside the
        // MenFileSyncSettings_Click call below, while the locals still exist.
        env_->prompts.OnNextModal<ForSyncSettings>([&](ForSyncSettings& d) {
            QTest::keyClicks(d.TxtUrl, tls.Base());
            QTest::keyClicks(d.TxtUser, User);
            QTest::keyClicks(d.TxtPassword, Password);
            // The answer is queued before the click, because the box opens during it. After Cancel
            // the next Test asks the same question again, so a refusal is not remembered as trust.
            env_->prompts.AnswerNextBox(Prompts::Answer::Cancel);
            QTest::mouseClick(d.ComTest, Qt::LeftButton);
            QCOMPARE(env_->prompts.TakeTexts(), QStringList{untrusted});
            QVERIFY2(d.LabResult->text().contains(first), qPrintable(d.LabResult->text()));
            env_->prompts.AnswerNextBox(Prompts::Answer::Ok);
            QTest::mouseClick(d.ComTest, Qt::LeftButton);
            QCOMPARE(env_->prompts.TakeTexts(), QStringList{untrusted});
            QVERIFY2(d.LabResult->text().startsWith(QStringLiteral("Connected")), qPrintable(d.LabResult->text()));
            d.CmbCalendar->setCurrentIndex(d.CmbCalendar->findText(User + QStringLiteral("/secure")));
            // Index 0 is "none" and -1 means not found, so only a real calendar passes.
            QVERIFY(d.CmbCalendar->currentIndex() > 0);
            d.CmbAddressBook->setCurrentIndex(0);
            QTest::mouseClick(d.ComOkay, Qt::LeftButton);
        });
        QSignalSpy synced(&main_->Syncing(), &SyncPanel::Synced);
        main_->MenFileSyncSettings_Click();
        QVERIFY(synced.wait(30000));
        const Sync::Summary sent = synced.first().first().value<Sync::Summary>();
        QVERIFY2(sent.error.isEmpty(), qPrintable(sent.error));
        QCOMPARE(sent.out, 1);
        QCOMPARE(Sync::State::ReadSettings(*env_->common->Db).trusted, first);

        // Kept: the data set opened afresh syncs at start with no question asked.
        Entries::Appointment(*env_->common->Db, QDate(2027, 8, 2), QTime(9, 0), QStringLiteral("Sent again"));
        main_.reset();
        env_->common->Db.reset();
        main_ = std::make_unique<ForMain>(*env_->common);
        main_->Secrets = &secrets_;
        // Made before Form_Load, because this sync starts without a click.
        QSignalSpy started(&main_->Syncing(), &SyncPanel::Synced);
        QVERIFY(main_->Form_Load(env_->PathOf(QStringLiteral("data")) + u'/'));
        QVERIFY(started.wait(30000));
        const Sync::Summary again = started.first().first().value<Sync::Summary>();
        QVERIFY2(again.error.isEmpty(), qPrintable(again.error));
        QCOMPARE(again.out, 1);

        // Another certificate on the same server: refused, and asked about anew.
        tls.Kill();
        const QString second = MakeCertificate(certificates, QStringLiteral("second"), tls);
        QVERIFY(second != first);
        tls.Start();
        main_->MenFileSyncNow_Click();
        const Sync::Summary refused = WaitForSync();
        QVERIFY2(refused.error.contains(second), qPrintable(refused.error));
        QVERIFY2(main_->statusBar()->currentMessage().contains(second),
                 qPrintable(main_->statusBar()->currentMessage()));
        env_->prompts.OnNextModal<ForSyncSettings>([&](ForSyncSettings& d) {
            env_->prompts.AnswerNextBox(Prompts::Answer::Cancel);
            QTest::mouseClick(d.ComTest, Qt::LeftButton);
            // The same question as before, with only the fingerprint exchanged.
            QCOMPARE(env_->prompts.TakeTexts(), QStringList{QString(untrusted).replace(first, second)});
            QTest::mouseClick(d.ComCancel, Qt::LeftButton);
        });
        main_->MenFileSyncSettings_Click();
        // Neither the refused sync nor the cancelled dialog has changed the stored fingerprint.
        QCOMPARE(Sync::State::ReadSettings(*env_->common->Db).trusted, first);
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
        // Cancel saves nothing, so the data set still counts as having no sync set up.
        QVERIFY(!Sync::State::ReadSettings(*env_->common->Db).Configured());
    }
};

QTEST_MAIN(TestSyncWindow)
#include "tst_syncwindow.moc"
