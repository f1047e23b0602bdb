/*
 * Drives Progress with fixed totals and looks for its dialog among the application's visible
 * top-level windows, so what the object reports is checked against what a user would see. The
 * delays are extremes, one minute or none, which keeps the outcome independent of the machine's
 * speed.
 */
#include "platform/Progress.h"
#include "support/TestEnv.h"

#include <QProgressDialog>
#include <QTimer>

// The progress of long work on the user-interface thread.
class TestProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownOnlyAfterItsDelay();
    void stepsLetTheProgramRun();

private:
    static QProgressDialog* Shown();
};

QProgressDialog* TestProgress::Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

void TestProgress::shownOnlyAfterItsDelay() {
    {
        Progress later(nullptr, QStringLiteral("Deleting appointments..."), 100, 60000);
        later.Step(50);
        QVERIFY(!later.Shown());
        QVERIFY(!Shown());
    }
    {
        Progress now(nullptr, QStringLiteral("Deleting day-notes..."), 100, 0);
        now.Step(40);
        QVERIFY(now.Shown());
        QProgressDialog* dialog = Shown();
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Deleting day-notes..."));
        QCOMPARE(dialog->value(), 40);
    }
    // The inner scope has ended, so the destructor must have taken the dialog down.
    QVERIFY(!Shown());
}

void TestProgress::stepsLetTheProgramRun() {
    bool ran = false;
    // A zero timer fires only when events are processed, which this test never does itself.
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    Progress progress(nullptr, QStringLiteral("Working"), 10, 0);
    progress.Step(1);
    QVERIFY(ran);
}

QUORVIN_TEST_MAIN(TestProgress)
#include "tst_progress.moc"
