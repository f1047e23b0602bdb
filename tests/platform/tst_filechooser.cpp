/*
 * Checks the file name that saving gives back, at two levels. WithFilterSuffix is called directly
 * with names and filter texts; then QtFileChooser opens its modal dialog while a timer, running
 * inside the dialog's own event loop, types a name, accepts it and notes any question box that
 * appears.
 */
#include "platform/FileChooser.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

// The name the Export dialog gives back: the chosen filter's extension added where none was typed.
class TestFileChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterSuffixAdded_data();
    void filterSuffixAdded();
    void dialogAsksNothingOfTheTypedName();
};

void TestFileChooser::filterSuffixAdded_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    const QString ics = QStringLiteral("iCalendar files (*.ics)");
    const QString vcf = QStringLiteral("vCard files (*.vcf)");
    QTest::newRow("calendar") << "/home/a/diary" << ics << "/home/a/diary.ics";
    QTest::newRow("contacts") << "/home/a/people" << vcf << "/home/a/people.vcf";
    // An extension already typed wins even where it does not belong to the chosen filter.
    QTest::newRow("typed extension kept") << "/home/a/people.vcf" << ics << "/home/a/people.vcf";
    // Only the last part of the path counts: the dot in a.b is no extension, so .ics is still
    // added.
    QTest::newRow("dot in the folder only") << "/home/a.b/diary" << ics << "/home/a.b/diary.ics";
    // An empty name means the dialog was cancelled and must stay empty, not become ".ics".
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

// The real dialog, a name typed without an extension where a file of that very name exists: the
// dialog's own question would be about that file, not the one written. It asks nothing, and
// gives the name with the chosen filter's extension.
void TestFileChooser::dialogAsksNothingOfTheTypedName() {
    QTemporaryDir dir;
    QFile typedFile(dir.filePath(QStringLiteral("diary")));
    QVERIFY(typedFile.open(QIODevice::WriteOnly));
    typedFile.close();
    const QString vcf = QStringLiteral("vCard files (*.vcf)");
    QStringList boxes;
    bool typed = false;
    QTimer answer;
    answer.setInterval(20);
    // SaveFileName blocks until the dialog closes, so the test can act only from this timer. A
    // message box is recorded and answered No, which lets the run go on to the comparisons.
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // A later tick that still finds the dialog open closes it, so a name that was not
            // accepted cannot hang the test.
            if (typed) {
                dialog->reject();
                return;
            }
            // Set before the QVERIFY below, which on failure leaves only this lambda: the next
            // tick then closes the dialog.
            typed = true;
            dialog->setDirectory(dir.path());
            dialog->selectNameFilter(vcf);
            // This is the object name inside Qt's own widget dialog; a native dialog has no such
            // child.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(QStringLiteral("diary"));
            // Queued so that this slot returns first. A box opened by accept runs its own event
            // loop, and the timer must be free to fire there and answer it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    answer.start();
    QtFileChooser chooser;
    const QString name =
        chooser.SaveFileName(nullptr, QStringLiteral("Export"), QStringLiteral("iCalendar files (*.ics);;") + vcf);
    answer.stop();
    QCOMPARE(boxes, QStringList());
    QCOMPARE(name, dir.filePath(QStringLiteral("diary.vcf")));
}

QUORVIN_TEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
