// A caption longer than its control, as a translation may be: a check box or option button takes
// the free room to its right, never a neighbour's, and what still does not fit is drawn smaller.
#include "forms/FormControls.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace {

// Measures the caption in the button's current font, so a caption shrunk by FitCaptions is judged
// at its new size. For a check box or option button the style gives the room left beside the
// indicator; for a command button the full width counts. Every ampersand is removed first, as it
// marks the shortcut letter and takes no width.
bool Fits(QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const bool check = qobject_cast<QCheckBox*>(&button) != nullptr;
    const int room = qobject_cast<QPushButton*>(&button)
                         ? button.width()
                         : button.style()
                               ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                &option, &button)
                               .width();
    return button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&'))) <= room;
}

}  // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captions_data();
    void captions();
};

void TestCaptionFit::captions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("neighbourLeft");  // twips; 0: no neighbour
    QTest::addColumn<bool>("widened");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("fits as it is") << "check"
                                   << "&Date:" << 0 << false << false;
    QTest::newRow("takes the free room") << "check"
                                         << "&Wiederholungen:" << 0 << true << false;
    QTest::newRow("option button too") << "option"
                                       << "&Monatlich wiederholen" << 0 << true << false;
    // The button spans 120 to 1215 twips and the neighbour starts at 1500, so 285 twips are free:
    // the button may grow into them, and the font must still shrink.
    QTest::newRow("stops at a neighbour, then smaller") << "check"
                                                        << "&Première année :" << 1500 << true << true;
    // The neighbour starts at 1095, before the button's right edge at 1215. They overlap from the
    // start, so there is no room to take.
    QTest::newRow("a neighbour at once: only smaller") << "check"
                                                       << "&Première année :" << 1095 << false << true;
    QTest::newRow("a command button is only drawn smaller") << "button"
                                                            << "Supprimer" << 0 << false << true;
}

void TestCaptionFit::captions() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(int, neighbourLeft);
    QFETCH(bool, widened);
    QFETCH(bool, smaller);
    QWidget form;
    form.setFixedSize(Twips::Size(4680, 1000));
    QAbstractButton* button = kind == u"check"    ? static_cast<QAbstractButton*>(new QCheckBox(caption, &form))
                              : kind == u"option" ? static_cast<QAbstractButton*>(new QRadioButton(caption, &form))
                                                  : new QPushButton(caption, &form);
    const int width = kind == u"button" ? 615 : 1095;
    FormControls::Place(button, "Button", 120, 120, width, 255);
    // The neighbour covers 100 to 385 twips vertically and the button 120 to 375, so they share a
    // line and the neighbour limits growth to the right.
    QLineEdit* neighbour = nullptr;
    if (neighbourLeft)
        neighbour = FormControls::Place(new QLineEdit(&form), "Neighbour", neighbourLeft, 100, 1215, 285);
    const QRect before = button->geometry();
    const qreal size = button->font().pointSizeF();

    FormControls::FitCaptions(form);

    QCOMPARE(button->width() > before.width(), widened);
    // Growth may move the right edge only.
    QCOMPARE(button->geometry().topLeft(), before.topLeft());
    QCOMPARE(button->font().pointSizeF() < size, smaller);
    QVERIFY(button->font().pointSizeF() >= 6.0);
    // The second condition is for the row whose controls overlap before fitting: there an
    // unchanged button is accepted.
    if (neighbour) QVERIFY(!button->geometry().intersects(neighbour->geometry()) || button->geometry() == before);
    // Six points is the floor for the font. A caption that is too wide even at that size may stay
    // so; any other must fit.
    QVERIFY2(Fits(*button) || button->font().pointSizeF() == 6.0, qPrintable(caption));
    // Fitted again, as FormSet does once more after the form's own fitting: the same result.
    const QRect fitted = button->geometry();
    const qreal fittedSize = button->font().pointSizeF();
    FormControls::FitCaptions(form);
    QCOMPARE(button->geometry(), fitted);
    QCOMPARE(button->font().pointSizeF(), fittedSize);
}

QUORVIN_TEST_MAIN(TestCaptionFit)
#include "tst_captionfit.moc"
