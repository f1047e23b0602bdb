/*
 * Runs the search for a data set at program start against a fresh test environment, with scripted
 * answers standing in for the user. Each test queues a script for the folder dialog, or sets a
 * valid default beforehand, and then calls LocateDataSet. The scripts run while the dialog is
 * modal, so they note what they see in local variables that are compared after the call returns.
 * The lasting results are DataDir in the shared common object and the path stored in def_dir.dat.
 */
#include "common/ModCommon.h"
#include "common/datasets/DataSets.h"
#include "common/datasets/TextFiles.h"
#include "forms/FormSet.h"
#include "forms/main/ForMain.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

// The first start: the folder dialog names a new data set, which is created and made the default.
class TestFirstRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void locateFirstRunCreatesDataSet();
    void locateFirstRunCancelled();
    void locateFirstRunFolderCannotBeCreated();
    void helpButtonHiddenAfterLocate();

private:
    void WriteFile(const QString& path, const QByteArray& bytes);
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

// The environment comes first because the main window is built on its common object.
void TestFirstRun::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
}

void TestFirstRun::cleanup() {
    // Check runs while the window and the environment still exist; then the window goes before the
    // common object it was built on.
    env->Check();
    main.reset();
    env.reset();
}

void TestFirstRun::WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed QVERIFY leaves this helper only, and the calling test carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestFirstRun::locateFirstRunCreatesDataSet() {
    const QString folder = env->PathOf(QStringLiteral("first"));
    QString title;
    bool help = false;
    bool okEnabled = false;
    env->prompts.OnNextModal<ForNameDataDir>([&](ForNameDataDir& dialog) {
        title = dialog.windowTitle();
        help = dialog.ComHelp->isVisibleTo(&dialog);
        dialog.TexDirName->setText(folder);
        okEnabled = dialog.ComOkay->isEnabled();
        dialog.ComOkay->click();
    });
    QVERIFY(DataSets::LocateDataSet(*env->common));
    QCOMPARE(title, QStringLiteral("New Data - Quorvin"));
    QVERIFY(help);
    QVERIFY(okEnabled);
    // The folder was typed without a closing slash, but DataDir and def_dir.dat both hold it with
    // one.
    QCOMPARE(env->common->DataDir, folder + QLatin1Char('/'));
    QVERIFY(QFile::exists(folder + QStringLiteral("/quorvin.mdb")));
    QCOMPARE(TextFiles::ReadField(env->PathOf(QStringLiteral("def_dir.dat"))), folder + QLatin1Char('/'));
}

void TestFirstRun::locateFirstRunCancelled() {
    env->prompts.OnNextModal<ForNameDataDir>([](ForNameDataDir& dialog) { dialog.ComCancel->click(); });
    QVERIFY(!DataSets::LocateDataSet(*env->common));
    // Nothing was chosen, so no default is recorded and the next start has to ask again.
    QVERIFY(!QFile::exists(env->PathOf(QStringLiteral("def_dir.dat"))));
}

void TestFirstRun::locateFirstRunFolderCannotBeCreated() {
    // A parent that is a file cannot hold a folder, whoever runs the test (root ignores modes).
    const QString parent = env->PathOf(QStringLiteral("not-a-folder"));
    WriteFile(parent, "x");
    env->prompts.OnNextModal<ForNameDataDir>([&](ForNameDataDir& dialog) {
        dialog.TexDirName->setText(parent + QStringLiteral("/diary"));
        dialog.ComOkay->click();
    });
    QVERIFY(!DataSets::LocateDataSet(*env->common));
    const QStringList shown = env->prompts.TakeTexts();
    // One message is expected, and LocateDataSet returns false instead of asking for another
    // folder.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Fatal: ")) && shown[0].contains(QStringLiteral("cannot be created")),
             qPrintable(shown[0]));
    QVERIFY(!QFile::exists(env->PathOf(QStringLiteral("def_dir.dat"))));
}

void TestFirstRun::helpButtonHiddenAfterLocate() {
    const QString folder = env->MakeDataSet();
    // With a data set in place and recorded as the default, no folder dialog is scripted here.
    env->common->DataDir = folder;
    DataSets::WriteDefaultDataSet(*env->common);
    QVERIFY(DataSets::LocateDataSet(*env->common));
    QVERIFY(FormSet::Of(*env->common).NameDataDir().ComHelp->isHidden());
}

QUORVIN_TEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
