/*
 * Drives the folder dialog ForNameDataDir with simulated keys and mouse clicks and checks its path
 * text, its OK button, its focus, its prompts and the DataDir it leaves behind. Each test
 * function, and each data row of one, gets a new TestEnv and a new dialog from init(), and
 * cleanup() takes them down again. A test usually picks the use by a window title, shows the
 * dialog, acts through the helpers and compares the dialog's state with paths built on root.
 * Prompts are not answered by hand: the tests read them back from env->prompts. In the closing
 * test a handler registered there works the modal dialog.
 */
#include "support/TestEnv.h"

#include "forms/dialogs/ForNameDataDir.h"
#include "platform/FileLists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The window title selects the use. Both New captions give NewPrompt and want a path that does not
// exist yet; the Open caption gives OpenPrompt and wants an existing folder.
const QString NewCaption = QStringLiteral("New Data - Quorvin");
const QString NewSetCaption = QStringLiteral("New Data Set - Quorvin");
const QString OpenCaption = QStringLiteral("Open Data Set - Quorvin");
const QString NewPrompt = QStringLiteral("Please specify a new folder for your Quorvin data.");
const QString OpenPrompt = QStringLiteral("Please specify the data set folder.");

}  // namespace

class TstForNameDataDir : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Built on *env->common, so it has to go before env does. Declaring it after env gives that
    // order in the destructor too.
    std::unique_ptr<ForNameDataDir> dialog;
    QString root;  // the process's current folder, with separator

    // The title is set before show() because prompt, OK state and focus are expected to match it
    // as soon as the dialog is up.
    void Show(const QString& caption) {
        dialog->setWindowTitle(caption);
        dialog->show();
    }
    // Types keys into TexDirName one by one; "\b" is a backspace.
    void Type(const QString& keys) {
        // Keys are sent to TexDirName itself, wherever the focus is. Characters above 127 go as
        // text with Key_unknown, since the char overload would cut them down: U+0416 would arrive
        // as 0x16.
        for (const QChar c : keys) {
            if (c.unicode() > 127)
                QTest::sendKeyEvent(QTest::Click, dialog->TexDirName, Qt::Key_unknown, QString(c), Qt::NoModifier);
            else
                QTest::keyClick(dialog->TexDirName, char(c.unicode()));
        }
    }
    // Returns null for no match and also for several, so a test never clicks an ambiguous row. The
    // list holds ancestor folders as well as subfolders.
    QListWidgetItem* Entry(const QString& name) {
        const auto found = dialog->Dir->findItems(name, Qt::MatchExactly);
        return found.size() == 1 ? found.front() : nullptr;
    }
    void ClickEntry(const QString& name) {
        QListWidgetItem* item = Entry(name);
        QVERIFY2(item, qPrintable(name));
        // visualItemRect() is in viewport coordinates, so the row must be scrolled into view
        // before its centre is a point that can be clicked. Item views take mouse events on the
        // viewport, not on the list widget itself.
        dialog->Dir->scrollToItem(item);
        QTest::mouseClick(dialog->Dir->viewport(), Qt::LeftButton, {}, dialog->Dir->visualItemRect(item).center());
    }
    void OpenEntry(const QString& name) {
        QListWidgetItem* item = Entry(name);
        QVERIFY2(item, qPrintable(name));
        dialog->Dir->scrollToItem(item);
        // Worked out once, before the first click, so that the click and the double click hit the
        // same spot even if the first one changes something in the dialog.
        const QPoint at = dialog->Dir->visualItemRect(item).center();
        QTest::mouseClick(dialog->Dir->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog->Dir->viewport(), Qt::LeftButton, {}, at);
    }
    // Asks the dialog for its own focus child. Unlike hasFocus(), this also works when the test
    // window is not the active one.
    bool FocusInName() const { return dialog->focusWidget() == dialog->TexDirName; }

private Q_SLOTS:
    void init() {
        env = std::make_unique<TestEnv>();
        root = env->common->CurrentFolder;
        // The entries are made before the dialog, so they are on disk whenever its folder list
        // first reads the folder.
        QDir folder(root);
        QVERIFY(folder.mkdir(QStringLiteral("alpha")));
        QVERIFY(folder.mkdir(QStringLiteral("beta")));
        // Opening for writing creates the file, which stays empty. It serves as an existing path
        // that is no folder, in okEnabling and as a drive in driveChange.
        QFile file(root + QStringLiteral("notes.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        dialog = std::make_unique<ForNameDataDir>(*env->common, nullptr);
    }

    void cleanup() {
        // The dialog goes first, while the environment it refers to still exists. Check() then
        // runs with no dialog left, and env goes last.
        dialog.reset();
        env->Check();
        env.reset();
    }

    // The dialog is not shown here, so these values have to hold from construction alone. Path()
    // has no trailing separator while root has one, hence WithSeparator().
    void startsAtCurrentFolder() {
        QCOMPARE(Paths::WithSeparator(dialog->Dir->Path()), root);
        QCOMPARE(dialog->windowTitle(), NewCaption);
        QVERIFY(dialog->ComOkay->isDefault());
        QCOMPARE(dialog->ComHelp->text(), QStringLiteral("&?"));
        QCOMPARE(dialog->ComHelp->toolTip(), QStringLiteral("More information"));
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The drive shown is the one that holds the current folder.
        QVERIFY(root.startsWith(dialog->Dri->Drive()));
    }

    // All rows start with root as the text. That folder exists, which rules it out for the New use
    // and makes it valid at once for Open.
    void activate_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<bool>("focusInName");
        QTest::newRow("first run") << NewCaption << NewPrompt << false << true;
        QTest::newRow("New command") << NewSetCaption << NewPrompt << false << true;
        QTest::newRow("Open command") << OpenCaption << OpenPrompt << true << false;
    }
    void activate() {
        QFETCH(QString, caption);
        QFETCH(QString, prompt);
        QFETCH(bool, okEnabled);
        QFETCH(bool, focusInName);
        Show(caption);
        QCOMPARE(dialog->TexDirName->text(), root);
        QCOMPARE(dialog->LabPrompt->text(), prompt);
        // New use: the current folder exists, so it cannot be the new one.
        QCOMPARE(dialog->ComOkay->isEnabled(), okEnabled);
        QCOMPARE(FocusInName(), focusInName);
        // With the cursor at the end and nothing selected, the first key adds to the path. A
        // selection would let it replace the path.
        if (focusInName) {
            QCOMPARE(dialog->TexDirName->cursorPosition(), root.size());
            QVERIFY(!dialog->TexDirName->hasSelectedText());
        }
    }

    // Hiding keeps the dialog object, so the typed name of the last use has to be cleared when it
    // is shown again.
    void activateStartsAfresh() {
        Show(NewCaption);
        Type(QStringLiteral("abc"));
        QCOMPARE(dialog->TypedName, QStringLiteral("abc"));
        dialog->hide();
        Show(NewCaption);
        QCOMPARE(dialog->TypedName, QString());
        QCOMPARE(dialog->TexDirName->text(), root);
        QVERIFY(!dialog->ComOkay->isEnabled());
        QCOMPARE(dialog->LastDriveIndex, dialog->Dri->ListIndex());
        dialog->hide();
        // The same text as in the last use, but now the Open use: OK follows the use.
        Show(OpenCaption);
        // The text was root before this show as well, and QLineEdit emits no textChanged for an
        // equal text. The OK state therefore has to be worked out on activation, not only when the
        // text changes.
        QCOMPARE(dialog->TexDirName->text(), root);
        QVERIFY(dialog->ComOkay->isEnabled());
    }

    // The rows pin the filter: a name begins with an ASCII letter or an underscore, and digits and
    // dots are accepted after that. Blanks, separators, other punctuation and non-ASCII letters
    // are dropped without ending the input.
    void keyFilter_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("digit first is dropped") << "1abc"
                                                << "abc";
        QTest::newRow("dot first is dropped") << ".x"
                                              << "x";
        QTest::newRow("letters, dot, underscore, digit") << "my.data_2"
                                                         << "my.data_2";
        QTest::newRow("underscore first") << "_x"
                                          << "_x";
        QTest::newRow("blank") << "a b "
                               << "ab";
        QTest::newRow("slash") << "a/b"
                               << "ab";
        QTest::newRow("backslash") << "a\\b"
                                   << "ab";
        QTest::newRow("other punctuation") << "a-b:c*\""
                                           << "abc";
        QTest::newRow("non-ASCII letter") << QStringLiteral("a\u00e9b\u0416") << "ab";
        QTest::newRow("backspace first is dropped") << "\bx"
                                                    << "x";
        QTest::newRow("backspace removes typed") << "abc\b"
                                                 << "ab";
        // Two backspaces remove "b" and "a"; the other two do nothing, so the folder part of the
        // text stays whole.
        QTest::newRow("backspace stops at the path") << "ab\b\b\b\b"
                                                     << "";
        // After "a" is removed the name is empty again, so "1" counts as a first character and is
        // dropped, and only "b" stays.
        QTest::newRow("name begins afresh after backspaces") << "a\b1b"
                                                             << "b";
    }
    void keyFilter() {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        Show(NewCaption);
        Type(keys);
        QCOMPARE(dialog->TypedName, typed);
        QCOMPARE(dialog->TexDirName->text(), root + typed);
        // None of the typed names exists yet.
        QCOMPARE(dialog->ComOkay->isEnabled(), !typed.isEmpty());
    }

    // New refuses a path that exists, be it folder or file; Open needs a folder that exists.
    void okEnabling_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new: existing folder") << NewCaption << "alpha/" << false;
        QTest::newRow("new: existing file") << NewCaption << "notes.txt" << false;
        QTest::newRow("new: missing folder") << NewCaption << "gamma" << true;
        QTest::newRow("open: existing folder") << OpenCaption << "beta/" << true;
        QTest::newRow("open: missing folder") << OpenCaption << "gamma/" << false;
    }
    void okEnabling() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        Show(caption);
        // setText() goes round the key filter, so the text can hold a separator, and OK has to
        // follow the text itself rather than the typed name.
        dialog->TexDirName->setText(root + name);
        QCOMPARE(dialog->ComOkay->isEnabled(), enabled);
    }

    // The typed name is kept apart from the folder: clicking beta after alpha gives beta/abc, not
    // alpha/beta/abc.
    void typedNameFollowsFolder() {
        Show(NewCaption);
        Type(QStringLiteral("abc"));
        ClickEntry(QStringLiteral("alpha"));
        QCOMPARE(dialog->TexDirName->text(), root + QStringLiteral("alpha/abc"));
        QVERIFY(FocusInName());
        QCOMPARE(dialog->TexDirName->cursorPosition(), dialog->TexDirName->text().size());
        ClickEntry(QStringLiteral("beta"));
        QCOMPARE(dialog->TexDirName->text(), root + QStringLiteral("beta/abc"));

        // Opening moves the list itself into beta, where a single click only changed the path
        // shown.
        OpenEntry(QStringLiteral("beta"));
        QCOMPARE(dialog->Dir->Path(), root + QStringLiteral("beta"));
        QVERIFY(FocusInName());
        Type(QStringLiteral("d"));
        // Up again to the current folder, an ancestor now.
        ClickEntry(QDir(root).dirName());
        // The "d" typed after opening beta joined the kept "abc", so the whole name moves up to
        // root. Nothing exists at that path, so OK is on.
        QCOMPARE(dialog->TexDirName->text(), root + QStringLiteral("abcd"));
        QVERIFY(dialog->ComOkay->isEnabled());
    }

    void enterInFolderListOpensFolder() {
        // A marker value: had the dialog been accepted, DataDir would hold the chosen path
        // instead.
        env->common->DataDir = QStringLiteral("before");
        Show(NewCaption);
        Type(QStringLiteral("abc"));
        ClickEntry(QStringLiteral("alpha"));
        // Needed for the test to mean anything: a disabled default button could not take the Enter
        // anyway.
        QVERIFY(dialog->ComOkay->isEnabled());
        dialog->Dir->setFocus();
        QTest::keyClick(dialog->Dir, Qt::Key_Return);
        QCOMPARE(dialog->Dir->Path(), root + QStringLiteral("alpha"));
        // The default button did not take the Enter as well.
        QVERIFY(dialog->isVisible());
        QCOMPARE(env->common->DataDir, QStringLiteral("before"));
    }

    void openUseIgnoresTypingInReadOnlyName() {
        Show(OpenCaption);
        dialog->TexDirName->setReadOnly(true);
        Type(QStringLiteral("abc"));
        QCOMPARE(dialog->TypedName, QString());
        ClickEntry(QStringLiteral("alpha"));
        // No name was typed, so the text is the clicked folder with its separator and nothing
        // after it.
        QCOMPARE(dialog->TexDirName->text(), root + QStringLiteral("alpha/"));
        QVERIFY(dialog->ComOkay->isEnabled());
        // No focus move in the Open use.
        QVERIFY(!FocusInName());
    }

    void driveChange_data() {
        // An index into the list given to SetDrives(): 2 is "gone", which is never created, and 3
        // is notes.txt, which exists but is a file.
        QTest::addColumn<int>("badDrive");
        QTest::addColumn<QString>("warning");
        QTest::newRow("not ready") << 2 << "That device is not ready.";
        QTest::newRow("cannot be listed") << 3 << "Path/File access error";
    }
    void driveChange() {
        QFETCH(int, badDrive);
        QFETCH(QString, warning);
        // Plain folders under root act as drives, so the test does not depend on the machine's
        // real ones.
        QDir(root).mkpath(QStringLiteral("driveA/sub"));
        QDir(root).mkpath(QStringLiteral("driveB"));
        dialog->Dri->SetDrives({root + QStringLiteral("driveA"), root + QStringLiteral("driveB"),
                                root + QStringLiteral("gone"), root + QStringLiteral("notes.txt")});
        Show(NewCaption);
        QCOMPARE(dialog->LastDriveIndex, 0);

        Type(QStringLiteral("abc"));
        // A good change drops the typed "abc", moves the folder list and remembers the new index
        // without a prompt. OK goes off because driveB exists.
        dialog->Dri->setCurrentIndex(1);
        QCOMPARE(dialog->Dir->Path(), root + QStringLiteral("driveB"));
        QCOMPARE(dialog->TypedName, QString());
        QCOMPARE(dialog->TexDirName->text(), root + QStringLiteral("driveB/"));
        QCOMPARE(dialog->LastDriveIndex, 1);
        QVERIFY(!dialog->ComOkay->isEnabled());
        QVERIFY(env->prompts.Shown.isEmpty());

        // Typed so that the failed change has a name to clear: the text must end as driveB/
        // without the "x".
        Type(QStringLiteral("x"));
        dialog->Dri->setCurrentIndex(badDrive);
        QCOMPARE(env->prompts.Shown.size(), 1);
        QCOMPARE(env->prompts.Shown.front().icon, Prompts::Icon::Exclamation);
        QCOMPARE(env->prompts.Shown.front().title, QStringLiteral("Quorvin"));
        QCOMPARE(env->prompts.TakeTexts(), QStringList{warning});
        // After the one warning the selection is back at 1, the last drive that worked, and the
        // folder list has not moved.
        QCOMPARE(dialog->Dri->ListIndex(), 1);
        QCOMPARE(dialog->LastDriveIndex, 1);
        QCOMPARE(dialog->Dir->Path(), root + QStringLiteral("driveB"));
        QCOMPARE(dialog->TexDirName->text(), root + QStringLiteral("driveB/"));
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        // An empty value means that DataDir must keep what it held before.
        QTest::addColumn<QString>("dataDir");
        QTest::newRow("OK") << "ok"
                            << "abc";
        QTest::newRow("Enter in the name") << "enter"
                                           << "abc";
        QTest::newRow("Cancel") << "cancel"
                                << "";
        QTest::newRow("Esc") << "esc"
                             << "";
    }
    void closing() {
        QFETCH(QString, how);
        QFETCH(QString, dataDir);
        const QString before = QStringLiteral("before");
        env->common->DataDir = before;
        dialog->setWindowTitle(NewSetCaption);
        // Registered before ShowModal(), which returns only once the dialog is closed; the handler
        // does the typing and closing while it is open. The title is set directly above because
        // ShowModal() does the showing.
        env->prompts.OnNextModal([&](QDialog&) {
            Type(QStringLiteral("abc"));
            // "enter" and "esc" share the last branch. Both keys go to the name field, and the
            // dialog turns Return into its default button and Escape into a cancel.
            if (how == QLatin1String("ok"))
                dialog->ComOkay->click();
            else if (how == QLatin1String("cancel"))
                dialog->ComCancel->click();
            else
                QTest::keyClick(dialog->TexDirName, how == QLatin1String("esc") ? Qt::Key_Escape : Qt::Key_Return);
        });
        env->common->Ui.ShowModal(*dialog);
        QVERIFY(!dialog->isVisible());
        // OK takes the text as shown, with nothing appended.
        QCOMPARE(env->common->DataDir, dataDir.isEmpty() ? before : root + dataDir);
        // Hidden, not destroyed: the lists keep their place.
        QCOMPARE(Paths::WithSeparator(dialog->Dir->Path()), root);
    }

    void help_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("focusInName");
        QTest::newRow("new use") << NewCaption << true;
        QTest::newRow("open use") << OpenCaption << false;
    }
    void help() {
        QFETCH(QString, caption);
        QFETCH(bool, focusInName);
        Show(caption);
        // Focus starts in the folder list so that the final check shows what help does with it:
        // the New use brings it back to the name, the Open use does not.
        dialog->Dir->setFocus();
        dialog->ComHelp->click();
        QCOMPARE(env->prompts.Shown.size(), 1);
        // A copy, so the checks below do not depend on what TakeTexts() does to Shown.
        const auto shown = env->prompts.Shown.front();
        QCOMPARE(shown.icon, Prompts::Icon::Information);
        QCOMPARE(shown.buttons, Prompts::Buttons::Ok);
        QCOMPARE(shown.title, QStringLiteral("Quorvin"));
        QCOMPARE(env->prompts.TakeTexts(),
                 QStringList{QStringLiteral(
                     "Quorvin keeps its data files in a separate folder. This makes it easy for archiving and "
                     "backup, e.g., simply drag the whole folder in Explorer. If more than one set of Quorvin "
                     "data is required -- for more than one user, each with their own data, for instance -- "
                     "create as many additional folders as necessary later with the File-New menu choice.")});
        QCOMPARE(FocusInName(), focusInName);
        QVERIFY(dialog->isVisible());
    }
};

int main(int argc, char** argv) {
    // Called before QApplication is built, so that what it sets is in place when Qt starts.
    PinTestEnvironment();
    QApplication app(argc, argv);
    TstForNameDataDir test;
    // qExec() returns the number of failed tests, so the process exits with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fornamedatadir.moc"
