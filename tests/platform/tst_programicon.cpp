/*
 * Checks the icon lookup against a throw-away folder tree holding at most one PNG. Each row names
 * where that picture lies; the test creates it, asks WindowIcon::Load for the icon with the tree's
 * bin folder as starting point, and compares whether one came back with the row's found. No row
 * moves the starting folder, so both the build and the installed layout must be reached from bin.
 */
#include "platform/WindowIcon.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

// The program's icon where no icon theme knows it: beside the build or under its prefix.
class TestProgramIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foundBesideTheProgram_data();
    void foundBesideTheProgram();
};

void TestProgramIcon::foundBesideTheProgram_data() {
    QTest::addColumn<QString>("picture");  // relative to the program's folder; empty: none
    QTest::addColumn<bool>("found");
    QTest::newRow("build") << QStringLiteral("bin/data/icons/hicolor/32x32/apps/test.quorvin.Icon.png") << true;
    QTest::newRow("installed") << QStringLiteral("share/icons/hicolor/48x48/apps/test.quorvin.Icon.png") << true;
    QTest::newRow("other name") << QStringLiteral("bin/data/icons/hicolor/32x32/apps/other.png") << false;
    QTest::newRow("none") << QString() << false;
}

void TestProgramIcon::foundBesideTheProgram() {
    QFETCH(QString, picture);
    QFETCH(bool, found);
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    if (!picture.isEmpty()) {
        const QString file = root.filePath(picture);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));
    }
    const QIcon icon = WindowIcon::Load(QStringLiteral("test.quorvin.Icon"), root.filePath(QStringLiteral("bin")));
    QCOMPARE(!icon.isNull(), found);
    // A QIcon that is not null may still be unable to draw, so a pixmap is asked for too.
    if (found) QVERIFY(!icon.pixmap(16, 16).isNull());
}

QUORVIN_TEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
