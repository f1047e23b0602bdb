/*
 * Compares the icons of the style LazyStyle makes with those of a fresh base style, pixel by
 * pixel. The first test asks the styles directly; the second installs the style for the
 * application and looks at the arrow of a real menu bar. QTest runs the slots in declaration
 * order, so the installing test comes after the one that reads the application's style as its
 * base.
 */
#include "platform/LazyStyle.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>

// The program's style draws what the style it stands on draws; the extension arrows are only
// read later.
class TestLazyStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void iconsAsTheBaseStyleDrawsThem_data();
    void iconsAsTheBaseStyleDrawsThem();
    void menuBarThatDoesNotFitShowsTheArrow();
};

void TestLazyStyle::iconsAsTheBaseStyleDrawsThem_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("menu bar and tool bar") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical tool bar") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("any other, as it is") << int(QStyle::SP_MessageBoxWarning);
}

void TestLazyStyle::iconsAsTheBaseStyleDrawsThem() {
    QFETCH(int, which);
    const auto pixmap = QStyle::StandardPixmap(which);
    std::unique_ptr<QStyle> lazy(LazyStyle::Make());
    // A second, independent instance of the base style; create returns null for a name it does not
    // know.
    std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    QVERIFY(base);
    const QIcon icon = lazy->standardIcon(pixmap);
    const QIcon expected = base->standardIcon(pixmap);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (const int size : {16, 32}) {
        QCOMPARE(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
        QCOMPARE(icon.pixmap(size).toImage(), expected.pixmap(size).toImage());
    }
    // A copy made before it was first drawn draws the same.
    const QIcon copy = lazy->standardIcon(pixmap);
    const QIcon copied = copy;
    QCOMPARE(copied.pixmap(16).toImage(), expected.pixmap(16).toImage());
    // One that outlives its style is empty, not a dangling reference.
    const QIcon orphan = lazy->standardIcon(pixmap);
    // The orphan has not been drawn yet, so it cannot fall back on pixels made while its style was
    // alive.
    lazy.reset();
    if (pixmap != QStyle::SP_MessageBoxWarning) QVERIFY(orphan.pixmap(16).isNull());
}

void TestLazyStyle::menuBarThatDoesNotFitShowsTheArrow() {
    // Read before Install, after which the application's style need not be the base any more.
    const QString baseName = QApplication::style()->name();
    LazyStyle::Install();
    QMainWindow window;
    // Twelve titles of 13 or 14 characters, 158 in all, cannot fit into 200 pixels, so the bar
    // must show its arrow.
    for (int i = 0; i < 12; ++i) window.menuBar()->addMenu(QStringLiteral("Menu number %1").arg(i));
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* arrow = window.menuBar()->findChild<QToolButton*>();
    QVERIFY(arrow);
    QTRY_VERIFY(arrow->isVisible());
    std::unique_ptr<QStyle> base(QStyleFactory::create(baseName));
    QCOMPARE(arrow->icon().pixmap(16).toImage(),
             base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
    QVERIFY(!arrow->grab().isNull());
}

QUORVIN_TEST_MAIN(TestLazyStyle)
#include "tst_lazystyle.moc"
