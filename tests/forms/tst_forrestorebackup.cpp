// File > Restore from Backup...: the list with dates and counts, the confirmation, the restore.
#include "common/ModCommon.h"
#include "common/datasets/Backups.h"
#include "common/datasets/DataSets.h"
#include "forms/dialogs/ForRestoreBackup.h"
#include "forms/main/ForMain.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

namespace {

// Counts in whichever database is passed in, so the caller can look again after a restore.
int DayNotes(Database& db) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select count(*) as n from day_notes"), RecordsetType::ForwardOnly);
    return rs.Field(u"n").toInt();
}

// Every call adds a row for the same date, so the number of calls is the number of entries.
void AddDayNote(Database& db) {
    db.Execute(QStringLiteral("insert into day_notes (date, text) values (?, ?)"),
               {QDate(2026, 12, 1), QStringLiteral("x")});
}

}  // namespace

class TestForRestoreBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void restoresTheChosenBackup_data();
    void restoresTheChosenBackup();
    void noBackupsSaysSo();

private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

// Form_Load() is left to each test.
void TestForRestoreBackup::init() {
    env = std::make_unique<TestEnv>();
    env->common->DailyBackupDelayMs = 60000;  // none of its own during the test
    main = std::make_unique<ForMain>(*env->common);
}

void TestForRestoreBackup::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

void TestForRestoreBackup::restoresTheChosenBackup_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled at the confirmation") << false;
}

// The notes and backups alternate: one note goes into the backup of 1 December, two into that of 2
// December, and the third exists only in the live data. The counts 1, 2 and 3 thus tell which
// state is open at the end.
void TestForRestoreBackup::restoresTheChosenBackup() {
    QFETCH(bool, confirmed);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    const QString folder = env->common->DataDir;
    AddDayNote(*env->common->Db);
    Backups::Take(*env->common->Db, folder, Backups::DailyPath(folder, QDate(2026, 12, 1)));
    AddDayNote(*env->common->Db);
    Backups::Take(*env->common->Db, folder, Backups::DailyPath(folder, QDate(2026, 12, 2)));
    AddDayNote(*env->common->Db);

    QStringList listed;
    env->prompts.OnNextModal<ForRestoreBackup>([&](ForRestoreBackup& dialog) {
        for (int i = 0; i < dialog.LstBackups->count(); ++i) listed << dialog.LstBackups->item(i)->text();
        // The newest backup is listed first, so row 1 is the one of 1 December.
        dialog.LstBackups->setCurrentRow(1);
        dialog.ComOkay->click();
    });
    // Queued before the trigger, because the dialog and the confirmation both run inside it.
    env->prompts.AnswerNextBox(confirmed ? Prompts::Answer::Ok : Prompts::Answer::Cancel);
    main->MenFileRestore->trigger();
    QCOMPARE(listed, QStringList({"02/12/2026 (2 entries)", "01/12/2026 (1 entry)"}));
    const QStringList asked = env->prompts.TakeTexts();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QLatin1String("01/12/2026")), qPrintable(asked[0]));
    // Db is read again from env->common rather than kept from before the restore, and must be set
    // before it is used below.
    QVERIFY(env->common->Db);
    QCOMPARE(DayNotes(*env->common->Db), confirmed ? 1 : 3);
    // A confirmed restore leaves one backup more than the two made here; a cancelled one adds
    // none.
    QCOMPARE(Backups::List(folder).size(), size_t(confirmed ? 3 : 2));
}

// No dialog is scripted, as only the message is expected.
void TestForRestoreBackup::noBackupsSaysSo() {
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    main->MenFileRestore->trigger();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"This data set has no backups yet."});
}

QUORVIN_TEST_MAIN(TestForRestoreBackup)
#include "tst_forrestorebackup.moc"
