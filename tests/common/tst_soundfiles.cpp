/*
 * Checks how a sound name is turned into a path by laying out real folders in a test environment
 * and asking SoundFiles::FindSoundFile. The data rows say where a file or a same-named folder is
 * put and which place must win; find() builds that layout and compares the returned path. A
 * separate test covers a full path, empty folder arguments and the installed data folder.
 */
#include "common/sound/SoundFiles.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The three folders a bare sound name is looked for in, each holding ding.wav or not.
class TestSoundFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void find_data();
    void find();
    void fullPathUnchanged();
};

void TestSoundFiles::find_data() {
    // Which of current/data/exe hold the file ("d" a folder of that name), and which is found.
    QTest::addColumn<QString>("holders");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("current folder first") << "current data exe"
                                          << "ding.wav"
                                          << "current";
    QTest::newRow("then the data folder") << "data exe"
                                          << "ding.wav"
                                          << "data";
    QTest::newRow("then beside the program") << "exe"
                                             << "ding.wav"
                                             << "exe";
    // Here current/ding.wav exists but is a folder, so a check for mere existence would stop
    // there; the search has to go on to exe.
    QTest::newRow("a folder of that name is no sound") << "current:d exe"
                                                       << "ding.wav"
                                                       << "exe";
    QTest::newRow("found nowhere: the name unchanged") << ""
                                                       << "ding.wav"
                                                       << "";
    QTest::newRow("relative with a subfolder") << "data"
                                               << "sounds/ding.wav"
                                               << "data";
    QTest::newRow("blanks and non-ASCII") << "exe"
                                          << "Glocke \u00e4 1.wav"
                                          << "exe";
    QTest::newRow("empty name stays empty") << ""
                                            << ""
                                            << "";
}

void TestSoundFiles::find() {
    QFETCH(QString, holders);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TestEnv env;
    QMap<QString, QString> folders;
    // The three folders are made in each row, even when they hold nothing, so rows differ only in
    // where the name itself exists.
    for (const QString& folder : {QStringLiteral("current"), QStringLiteral("data"), QStringLiteral("exe")}) {
        folders[folder] = env.PathOf(folder);
        QVERIFY(QDir().mkpath(folders[folder]));
    }
    for (const QString& holder : holders.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString folder = holder.section(QLatin1Char(':'), 0, 0);
        const QString path = folders[folder] + QLatin1Char('/') + name;
        if (holder.endsWith(QLatin1String(":d"))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // The name may bring its own subfolder: for sounds/ding.wav held by data, this makes
        // data/sounds before the file is created in it.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // An empty file is enough, since only the path is compared. The QFile closes at the end of
        // each pass, before the search runs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString found = SoundFiles::FindSoundFile(name, folders[QStringLiteral("current")],
                                                    folders[QStringLiteral("data")], folders[QStringLiteral("exe")]);
    // An empty expected value stands for "not found", where the name must come back exactly as
    // given. Otherwise the result is the winning folder, a slash and the name.
    QCOMPARE(found, expected.isEmpty() ? name : folders[expected] + QLatin1Char('/') + name);
    env.Check();
}

void TestSoundFiles::fullPathUnchanged() {
    TestEnv env;
    QVERIFY(QDir().mkpath(env.PathOf(QStringLiteral("exe"))));
    QFile sound(env.PathOf(QStringLiteral("exe/ding.wav")));
    QVERIFY(sound.open(QIODevice::WriteOnly));
    // This test never creates the chosen file, while exe does hold a ding.wav. A full path must
    // still come back as it is, not be replaced by the file of the same name.
    const QString chosen = env.PathOf(QStringLiteral("elsewhere/ding.wav"));
    QCOMPARE(SoundFiles::FindSoundFile(chosen, QString(), QString(), env.PathOf(QStringLiteral("exe"))), chosen);
    // The installed data folder is the build's <prefix>/share/quorvin.
    QVERIFY(QFileInfo(SoundFiles::InstalledDataFolder()).isAbsolute());
    QVERIFY(SoundFiles::InstalledDataFolder().endsWith(QLatin1String("/share/quorvin")));
    // An empty folder (none known) is passed over.
    QCOMPARE(
        SoundFiles::FindSoundFile(QStringLiteral("ding.wav"), QString(), QString(), env.PathOf(QStringLiteral("exe"))),
        env.PathOf(QStringLiteral("exe/ding.wav")));
    env.Check();
}

QUORVIN_TEST_MAIN(TestSoundFiles)
#include "tst_soundfiles.moc"
