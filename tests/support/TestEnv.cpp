#include "TestEnv.h"

#include "storage/Database.h"
#include "storage/Schema.h"

#include <QDir>
#include <QFile>

void PinTestEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TestEnv::TestEnv() {
    common = std::make_unique<ModCommon>(prompts, clock);
    common->CurrentFolder = dir.path() + QLatin1Char('/');
}

TestEnv::~TestEnv() = default;

QString TestEnv::PathOf(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

QString TestEnv::MakeDataSet(const QString& name) {
    const QString folder = PathOf(name) + QLatin1Char('/');
    QDir().mkpath(folder);
    Database::CreateDatabase(folder + QStringLiteral("quorvin.mdb"));
    {
        auto db = Database::OpenDatabase(folder + QStringLiteral("quorvin.mdb"));
        Schema::Create(*db);
    }
    QFile wav(folder + QStringLiteral("wav_name.dat"));
    if (!wav.open(QIODevice::WriteOnly) || wav.write("ding.wav\r\n") < 0)
        qFatal("cannot write wav_name.dat");
    return folder;
}

void TestEnv::Check() {
    const QStringList unexpected = prompts.Unexpected;
    prompts.Unexpected.clear();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unscripted: ") + unexpected.join(QStringLiteral("; "))));
    QCOMPARE(prompts.PendingScripts(), 0);
    const QStringList left = prompts.TakeTexts();
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("message boxes nobody checked: ") + left.join(QStringLiteral("; "))));
}
