#include "platform/Twips.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFont>

// Twips in dialogs follow the desktop font's width; elsewhere they are plain.
class TestTwips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogsGrowWithTheFont();
};

void TestTwips::dialogsGrowWithTheFont() {
    const QFont desktop = QApplication::font();
    const qreal factor = Twips::DialogFactor();
    QVERIFY(factor >= 1.0);
    QCOMPARE(Twips::CurrentScale(), 1.0);
    const QSize plain = Twips::Size(4680, 3735);
    QSize scaled;
    {
        const Twips::DialogScale scale;
        QCOMPARE(Twips::CurrentScale(), factor);
        scaled = Twips::Size(4680, 3735);
    }
    QCOMPARE(Twips::CurrentScale(), 1.0);  // the main window's twips again
    QCOMPARE(scaled, QSize(Twips::ToPixels(4680, factor), Twips::ToPixels(3735, factor)));
    // The same factor both ways: the proportions stay.
    QVERIFY(qAbs(qreal(scaled.width()) / scaled.height() - qreal(plain.width()) / plain.height()) < 0.01);

    // A font twice as large makes the dialogs about twice as large.
    QFont large = desktop;
    large.setPointSizeF(desktop.pointSizeF() * 2);
    QApplication::setFont(large);
    const qreal larger = Twips::DialogFactor();
    QApplication::setFont(desktop);
    QVERIFY2(larger > factor * 1.6, qPrintable(QStringLiteral("%1 against %2").arg(larger).arg(factor)));
}

QUORVIN_TEST_MAIN(TestTwips)
#include "tst_twips.moc"
