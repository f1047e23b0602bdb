/*
 * Pins the platform, time zone and locale of a test program and builds the fixture around
 * ModCommon, which gets the prompts, clock and clipboard that the fixture owns and the temporary
 * folder as its current one. For a program with windows the pinning has to come before the
 * application object, as Qt chooses its platform plugin there.
 */
#include "TestEnv.h"
#include "common/datasets/DataSets.h"

#include <QDir>
#include <QPlainTextEdit>

void PinTestEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A run in a zone of its own (the zoned runs of tests/CMakeLists.txt) keeps it.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TestEnv::TestEnv() {
    common = std::make_unique<ModCommon>(prompts, clock, clipboard);
    common->CurrentFolder = dir.path() + QLatin1Char('/');
}

TestEnv::~TestEnv() = default;

QString TestEnv::PathOf(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

QString TestEnv::MakeDataSet(const QString& name) {
    const QString folder = PathOf(name) + QLatin1Char('/');
    if (!QDir().mkpath(folder) || !DataSets::CreateDataSet(*common, folder))
        qFatal("cannot make a data set in %s", qPrintable(folder));
    return folder;
}

void TestEnv::Check() {
    // Copied and emptied first, because QVERIFY2 returns at a failure and the same lines would
    // otherwise turn up in the next Check.
    const QStringList unexpected = prompts.Unexpected;
    prompts.Unexpected.clear();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unscripted: ") + unexpected.join(QStringLiteral("; "))));
    QCOMPARE(prompts.PendingScripts(), 0);
    const QStringList left = prompts.TakeTexts();
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("message boxes nobody checked: ") + left.join(QStringLiteral("; "))));
}

TestAlert::TestAlert() { TexWarning = new QPlainTextEdit(this); }
