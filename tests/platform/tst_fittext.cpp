#include "platform/ClickLabel.h"
#include "platform/FitText.h"
#include "support/TestEnv.h"

#include <QFontMetrics>
#include <QTest>

#include <cmath>

// The size a text that does not fit is drawn at: the first of the half-point steps down from
// the size its width predicts that fits, and a label drawn at it.
class TestFitText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStepDownThatFits_data();
    void firstStepDownThatFits();
    void labelDrawsTheFittingSize();
};

namespace {

// The plain walk down in half points from the first step at or under `under`, which the search
// must agree with.
qreal Walked(qreal from, const std::function<bool(qreal)>& fits, qreal under = 1e9) {
    qreal size = from;
    while (size > 6.0) {
        size -= 0.5;
        if (size <= under + 1e-9 && fits(size)) break;
    }
    return size;
}

}  // namespace

void TestFitText::firstStepDownThatFits_data() {
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("widest");  // the largest size whose text fits
    QTest::newRow("one step") << 9.0 << 8.7;
    QTest::newRow("several steps") << 9.0 << 7.2;
    QTest::newRow("on a step") << 9.0 << 7.5;
    QTest::newRow("never fits: the smallest step") << 9.0 << 1.0;
    QTest::newRow("off the half-point grid") << 9.3 << 6.1;
    QTest::newRow("off the grid, never fits: under 6") << 9.3 << 1.0;
    QTest::newRow("large font") << 20.0 << 11.4;
    QTest::newRow("just over 6") << 6.2 << 1.0;
}

void TestFitText::firstStepDownThatFits() {
    QFETCH(qreal, from);
    QFETCH(qreal, widest);
    const auto fits = [widest](qreal size) { return size <= widest + 1e-9; };
    // Guesses wide of the mark on both sides, and beyond both ends of the steps: none above the
    // guess is tried.
    for (const qreal guess : {from + 3, from, from - 0.5, widest, widest - 0.25, widest + 0.75, 6.0, 2.0, -50.0}) {
        const qreal expected = Walked(from, fits, guess);
        QList<qreal> tried;
        const qreal got = FitText::PointSize(from, guess, [&](qreal size) {
            tried.append(size);
            return fits(size);
        });
        QVERIFY2(qFuzzyCompare(got, expected),
                 qPrintable(QStringLiteral("guess %1: %2 against %3").arg(guess).arg(got).arg(expected)));
        // Only the steps themselves are measured, each at most once.
        for (const qreal size : tried) {
            QVERIFY2(size < from && size > from - 0.5 * 30 && qFuzzyIsNull(std::fmod(from - size, 0.5)) &&
                         size <= qMax(guess, from - 0.5) + 1e-9,
                     qPrintable(QString::number(size)));
            QCOMPARE(tried.count(size), 1);
        }
    }
    // A good guess finds the first step down that fits, measuring that one size.
    int measured = 0;
    const qreal got = FitText::PointSize(from, widest, [&](qreal size) { return ++measured, fits(size); });
    QCOMPARE(got, Walked(from, fits));
    QVERIFY2(measured <= 1, qPrintable(QString::number(measured)));
    // Nothing is shrunk at 6 points or under.
    QCOMPARE(FitText::PointSize(6.0, 5.0, [](qreal) { return false; }), 6.0);
}

void TestFitText::labelDrawsTheFittingSize() {
    FitLabel label;
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    const qreal from = label.font().pointSizeF();
    // Down from the size at which the text's width in proportion would fit.
    const auto walked = [&label, from] {
        const int room = label.contentsRect().adjusted(2, 0, -2, 0).width();
        QFont font = label.font();
        const qreal predicted = from * room / label.fontMetrics().horizontalAdvance(label.text());
        return Walked(
            from,
            [&](qreal size) {
                font.setPointSizeF(size);
                return QFontMetrics(font).horizontalAdvance(label.text()) <= room;
            },
            predicted);
    };
    const QString longer = QStringLiteral("Wednesday, 30 September 2026");
    const QString longest = QStringLiteral("Wednesday, 30 September 2026, week 40");
    // A little narrower than the longer text, which is then drawn a step or two smaller.
    const int wide = label.fontMetrics().horizontalAdvance(longer);
    label.resize(wide * 9 / 10, 30);
    label.setText(longer);
    QVERIFY(label.Shrinks());
    const qreal shrunk = label.DrawnPointSize();
    QVERIFY(shrunk < from);
    QCOMPARE(shrunk, walked());
    // A longer text, a wider label, a wider font: each fitted again, not drawn at the size the
    // last one needed.
    label.setText(longest);
    const qreal smaller = label.DrawnPointSize();
    QVERIFY(smaller < shrunk);
    QCOMPARE(smaller, walked());
    label.resize(wide * 12 / 10, 30);
    const qreal wider = label.DrawnPointSize();
    QVERIFY(wider > smaller);
    QCOMPARE(wider, walked());
    QFont spaced = label.font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    label.setFont(spaced);
    QVERIFY(label.DrawnPointSize() < wider);
    QCOMPARE(label.DrawnPointSize(), walked());
    // A text that fits keeps the font's own size.
    label.setText(QStringLiteral("Mon"));
    QVERIFY(!label.Shrinks());
    QCOMPARE(label.DrawnPointSize(), from);
}

QUORVIN_TEST_MAIN(TestFitText)
#include "tst_fittext.moc"
