/*
 * Triggers the three printing items of the File menu and checks which dialogs follow and what ends
 * up on the pages. The dialogs are modal, so each test queues its answers first, in the order the
 * dialogs will open, and only then calls trigger(), which returns when they are closed.
 * ScriptedFiles stands in for the file chooser: it hands out the names a test gave it and records
 * each request to save. Finished PDF files are read back as plain text with the pdftotext program,
 * which must be installed for those tests to pass.
 */
#include "forms/dialogs/ForPrint.h"
#include "forms/main/ForMain.h"
#include "forms/print/PrintModule.h"
#include "platform/ClickLabel.h"
#include "platform/FileChooser.h"
#include "platform/Modules.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Answers the save dialog with the next name (or "" for Cancel) and remembers the captions.
class ScriptedFiles final : public FileChooser {
public:
    QString SaveFileName(QWidget*, const QString& caption, const QString& filter) override {
        // Recorded before the answer is known, so the number of captions counts the cancelled
        // requests too. Each name serves one request; a test that exports twice has to fill the
        // list again.
        captions << caption;
        filters << filter;
        return names.isEmpty() ? QString() : names.takeFirst();
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return QString(); }
    QStringList names;
    QStringList captions;
    QStringList filters;
};

// Returns the text of a PDF file with every run of spaces and line breaks folded into one space,
// so that a time and the entry set apart from it on the page can be looked for as "06:00 pm
// Sonntagsessen". If the tool can't start, fails or takes over 30 seconds, the result is empty. An
// empty text would satisfy any check that something is absent, so such checks come after one that
// something is present.
QString PdfText(const QString& file) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return QString();
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

}  // namespace

// File > Print..., Print Preview... and Export as PDF... in the main window, their dialogs
// answered through the seams.
class TestPrintMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void itemsAfterImport();
    void choicesFollowTheMode_data();
    void choicesFollowTheMode();
    void pdfOfTheWeek();
    void pdfOfTheLetterOrAll();
    void cancelledChoiceAsksNothingMore();
    void previewOpensAndCloses();
    void printDialogCancelledOrAccepted();

private:
    void Mode(const QString& mode);
    // The next ForPrint answered: option checked (if any), notes, then OK or Cancel.
    void AnswerChoice(const char* option, bool notes = false, bool ok = true);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    ScriptedFiles files;
    QString folder;
};

void TestPrintMenu::init() {
    // The print module's code is linked into this test.
    Modules::Provide(PrintModule::OnPaperEntry, reinterpret_cast<void*>(&quorvin_print_on_paper));
    env = std::make_unique<TestEnv>();
    // Qt Test runs all the functions on one object, so names and captions of the test before must
    // go. The object is assigned to, not replaced, and its address stays good for main->Files.
    files = ScriptedFiles();
    // The set is called Kitchen, which the PDF of the week must show. The folder is later joined
    // directly with file names, so it has to end in a separator.
    folder = env->MakeDataSet(QStringLiteral("Kitchen"));
    main = std::make_unique<ForMain>(*env->common);
    main->Files = &files;
    QVERIFY(main->Form_Load(folder));
}

void TestPrintMenu::cleanup() {
    env->Check();
    // The window goes first, while the database and the common object it was built on still exist;
    // then the database, and the environment last.
    main.reset();
    env->common->Db.reset();
    env.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                         [](QWidget* w) { return w->isVisible(); }));
}

void TestPrintMenu::Mode(const QString& mode) { main->ChooseItem(main->CmbMode, main->CmbMode->findText(mode)); }

// Only queues the answer; the handler runs when a later trigger() opens the dialog. By then this
// call has returned, hence the captures by value. A null option leaves the choice as the dialog
// set it, and any other must be the object name of a radio button in ForPrint, as the result of
// findChild is used unchecked.
void TestPrintMenu::AnswerChoice(const char* option, bool notes, bool ok) {
    const QString name = option ? QString::fromLatin1(option) : QString();
    env->prompts.OnNextModal<ForPrint>([name, notes, ok](ForPrint& form) {
        if (!name.isEmpty()) form.findChild<QRadioButton*>(name)->setChecked(true);
        form.ChkNotes->setChecked(notes);
        (ok ? form.ComOK : form.ComCancel)->click();
    });
}

void TestPrintMenu::itemsAfterImport() {
    QStringList captions;
    for (QAction* a : main->MenFile->actions())
        if (!a->isSeparator()) captions << a->text();
    // Separators were left out of the captions, so the three items must follow Import in this
    // order, whether or not a line is drawn between them.
    const qsizetype import = captions.indexOf(QStringLiteral("&Import..."));
    QCOMPARE(captions.mid(import + 1, 3), (QStringList{QStringLiteral("&Print..."), QStringLiteral("Print Pre&view..."),
                                                       QStringLiteral("Export as P&DF...")}));
    QCOMPARE(main->MenFilePrint->shortcut(), QKeySequence(QKeySequence::Print));
    // The standard print key depends on the platform; this pins it to Ctrl+P.
    QCOMPARE(main->MenFilePrint->shortcut().toString(), QStringLiteral("Ctrl+P"));
}

// Modes with an empty list offer no choice of range, only the notes box. The other lists are in
// the order in which findChildren meets the buttons.
void TestPrintMenu::choicesFollowTheMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("diary") << QStringLiteral("Diary")
                           << QStringList{QStringLiteral("OptDay"), QStringLiteral("OptWeek"),
                                          QStringLiteral("OptMonth")};
    QTest::newRow("anniversaries") << QStringLiteral("Anniversaries") << QStringList{};
    QTest::newRow("tasks") << QStringLiteral("Tasks") << QStringList{};
    QTest::newRow("contacts") << QStringLiteral("Contacts")
                              << QStringList{QStringLiteral("OptLetter"), QStringLiteral("OptAllLetters")};
}

void TestPrintMenu::choicesFollowTheMode() {
    QFETCH(QString, mode);
    QFETCH(QStringList, shown);
    Mode(mode);
    QStringList visible;
    bool notes = false;
    // Visibility has to be read inside the handler, since a closed dialog shows none of its
    // controls. Capturing by reference is fine here because trigger() runs the handler before this
    // function ends. As notes starts out false, the test also fails if the dialog never opens.
    env->prompts.OnNextModal<ForPrint>([&](ForPrint& form) {
        for (QRadioButton* option : form.findChildren<QRadioButton*>())
            if (option->isVisible()) visible << option->objectName();
        notes = form.ChkNotes->isVisible();
        form.ComCancel->click();
    });
    main->MenFilePdf->trigger();
    QCOMPARE(visible, shown);
    QVERIFY(notes);
    QVERIFY(files.captions.isEmpty());
}

void TestPrintMenu::pdfOfTheWeek() {
    const QDate today = env->clock.Today();
    // This entry, on today + 6, must be in the export, and the one on today + 7 must not: together
    // they pin the last day of the week.
    Entries::Appointment(*env->common->Db, today.addDays(6), QTime(18, 0), QStringLiteral("Sonntagsessen bei Jürgen"));
    // The code returned names the file with the longer text of the note: code 7 would put it in
    // da7.ip in the set's folder.
    const int code = Entries::DayNote(*env->common->Db, today, QStringLiteral("Küche streichen"), true);
    Entries::WriteFile(folder + QStringLiteral("da%1.ip").arg(code), "Farbe: Weiß");
    Entries::Appointment(*env->common->Db, today.addDays(7), QTime(9, 0), QStringLiteral("Next week"));
    main->ComNextDay_Click();
    main->ComPrevDay_Click();  // the view as a person left it

    AnswerChoice("OptWeek", true);
    // Given without an extension on purpose: the export has to add ".pdf", and the text is read
    // from that name.
    const QString file = env->PathOf(QStringLiteral("week"));
    files.names = {file};
    main->MenFilePdf->trigger();
    QCOMPARE(files.captions, QStringList{QStringLiteral("Export as PDF - Quorvin")});
    QCOMPARE(files.filters, QStringList{QStringLiteral("PDF files (*.pdf)")});
    const QString text = PdfText(file + QStringLiteral(".pdf"));
    for (const QString& want :
         {QStringLiteral("Kitchen"), QStringLiteral("+ Küche streichen"), QStringLiteral("Farbe: Weiß"),
          QStringLiteral("06:00 pm Sonntagsessen bei Jürgen"), QStringLiteral("Page 1 of 1")})
        QVERIFY2(text.contains(want), qPrintable(want + QStringLiteral(" not in: ") + text));
    QVERIFY(!text.contains(QStringLiteral("Next week")));
}

void TestPrintMenu::pdfOfTheLetterOrAll() {
    // Two names under different letters: Müller belongs in both exports, Novák only in the one of
    // all letters.
    Entries::Contact(*env->common->Db, QStringLiteral("Müller"));
    Entries::Contact(*env->common->Db, QStringLiteral("Novák"));
    Mode(QStringLiteral("Contacts"));
    main->LabLetter->setText(QStringLiteral("M"));
    main->CmbContacts_Click();
    const QString file = env->PathOf(QStringLiteral("book.pdf"));

    AnswerChoice("OptLetter");
    files.names = {file};
    main->MenFilePdf->trigger();
    QString text = PdfText(file);
    QVERIFY2(text.contains(QStringLiteral("Letter M")) && text.contains(QStringLiteral("Müller")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Novák")));

    // The same file again: replaced once the user agrees.
    AnswerChoice("OptAllLetters");
    files.names = {file};
    // The file exists from the first export, so a question comes up this time, and its answer must
    // be queued before the trigger.
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    main->MenFilePdf->trigger();
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral("book.pdf already exists.\nDo you want to replace it?")});
    text = PdfText(file);
    QVERIFY2(text.contains(QStringLiteral("All letters")) && text.contains(QStringLiteral("Müller")) &&
                 text.contains(QStringLiteral("Novák")),
             qPrintable(text));
}

void TestPrintMenu::cancelledChoiceAsksNothingMore() {
    AnswerChoice(nullptr, false, false);
    main->MenFilePdf->trigger();
    AnswerChoice(nullptr, false, false);
    main->MenFilePreview->trigger();
    AnswerChoice(nullptr, false, false);
    main->MenFilePrint->trigger();
    QVERIFY(files.captions.isEmpty());
    // The file dialog cancelled writes nothing.
    AnswerChoice("OptDay");
    // No name was given, so the chooser answers as if cancelled. The one caption shows that it was
    // asked, and the empty list of texts that no message followed.
    main->MenFilePdf->trigger();
    QCOMPARE(files.captions.size(), 1);
    QCOMPARE(env->prompts.TakeTexts(), QStringList());
}

void TestPrintMenu::previewOpensAndCloses() {
    for (int i = 0; i < 3; ++i) Entries::Task(*env->common->Db, QStringLiteral("Aufgabe %1").arg(i));
    Mode(QStringLiteral("Tasks"));
    AnswerChoice(nullptr);
    int pages = -1;
    QString title;
    // Opens second, after the choice answered above. The page count starts at -1, so a dialog
    // without a preview widget fails the test, and updatePreview() has the pages made before they
    // are counted. Without reject() the dialog would stay open and trigger() would not return.
    env->prompts.OnNextModal([&](QDialog& preview) {
        title = preview.objectName();
        auto* widget = preview.findChild<QPrintPreviewWidget*>();
        if (widget) {
            widget->updatePreview();
            pages = widget->pageCount();
        }
        preview.reject();
    });
    main->MenFilePreview->trigger();
    QCOMPARE(title, QStringLiteral("PrintPreview"));
    QCOMPARE(pages, 1);
    QCOMPARE(env->prompts.TakeTexts(), QStringList());
}

void TestPrintMenu::printDialogCancelledOrAccepted() {
    Entries::DayNote(*env->common->Db, env->clock.Today(), QStringLiteral("Gedruckt"));
    AnswerChoice("OptDay");
    QString dialogName;
    env->prompts.OnNextModal([&](QDialog& dialog) {
        dialogName = dialog.objectName();
        dialog.reject();
    });
    main->MenFilePrint->trigger();
    QCOMPARE(dialogName, QStringLiteral("PrintDialog"));

    // Accepted with the printer made a PDF file: the pages go to it.
    const QString file = env->PathOf(QStringLiteral("printed.pdf"));
    AnswerChoice("OptDay");
    env->prompts.OnNextModal([&](QDialog& dialog) {
        // The cast to a reference throws if another kind of dialog opens, instead of carrying on
        // with a null pointer.
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        // Not every platform's print dialog has this field. Where it exists it is filled as well,
        // so that the dialog and its printer name the same file.
        if (auto* name = print.findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(file);
        print.printer()->setOutputFileName(file);
        print.accept();
    });
    main->MenFilePrint->trigger();
    QVERIFY2(PdfText(file).contains(QStringLiteral("Gedruckt")), qPrintable(PdfText(file)));
}

QUORVIN_TEST_MAIN(TestPrintMenu)
#include "tst_printmenu.moc"
