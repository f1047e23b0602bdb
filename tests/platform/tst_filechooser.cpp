#include "platform/FileChooser.h"
#include "support/TestEnv.h"

// The name the Export dialog gives back: the chosen filter's extension added where none was typed.
class TestFileChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterSuffixAdded_data();
    void filterSuffixAdded();
};

void TestFileChooser::filterSuffixAdded_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    const QString ics = QStringLiteral("iCalendar files (*.ics)");
    const QString vcf = QStringLiteral("vCard files (*.vcf)");
    QTest::newRow("calendar") << "/home/a/diary" << ics << "/home/a/diary.ics";
    QTest::newRow("contacts") << "/home/a/people" << vcf << "/home/a/people.vcf";
    QTest::newRow("typed extension kept") << "/home/a/people.vcf" << ics << "/home/a/people.vcf";
    QTest::newRow("dot in the folder only") << "/home/a.b/diary" << ics << "/home/a.b/diary.ics";
    QTest::newRow("cancelled") << "" << ics << "";
    QTest::newRow("no filter") << "/home/a/diary"
                               << ""
                               << "/home/a/diary";
}

void TestFileChooser::filterSuffixAdded() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(WithFilterSuffix(name, filter), result);
}

QUORVIN_TEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
