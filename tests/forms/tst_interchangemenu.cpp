/*
 * Drives Export and Import in the File menu and drops on the window, with scripted answers in
 * place of the file dialogs and message boxes. Each test writes or exports a calendar or contact
 * file, hands its name over through ScriptedFiles, triggers the action, and then compares the
 * messages shown and the rows in the database. Start opens a data set in a new window and may be
 * called again to move on to another one. The script and its captions outlast such a change, so
 * one test can follow an export into one data set and out of the other.
 */
#include "forms/main/ForMain.h"
#include "platform/FileChooser.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

namespace {

// Answers the file dialogs with the next name (or "" for Cancel) and remembers the captions.
class ScriptedFiles final : public FileChooser {
public:
    // Saving and opening draw on the same list, so the names must be queued in the order in which
    // the dialogs will come.
    QString SaveFileName(QWidget*, const QString& caption, const QString&) override { return Next(caption); }
    QString OpenFileName(QWidget*, const QString& caption, const QString&) override { return Next(caption); }
    QStringList names;
    QStringList captions;

private:
    QString Next(const QString& caption) {
        captions << caption;
        // An exhausted list answers like Cancel. A test that queues one name can therefore let a
        // dialog come up a second time without hanging.
        return names.isEmpty() ? QString() : names.takeFirst();
    }
};

}  // namespace

// File > Export... and File > Import... in the main window.
class TestInterchangeMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void itemsFollowDefault();
    void exportThenImportElsewhere();
    void cancelledDialogDoesNothing();
    void replacingAsksAboutTheFinalName_data();
    void replacingAsksAboutTheFinalName();
    void refusedFileStoresNothing();
    void droppedFileImportedWhenAgreed();
    void cancelledImportStoresNothing();

private:
    void Start(const QString& folder);
    // Expects the name of an existing table, and a data set opened by Start.
    int Count(const char* table);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    ScriptedFiles files;
};

void TestInterchangeMenu::init() {
    env = std::make_unique<TestEnv>();
    // Clears names and captions left by the test before. There is no window yet: each test calls
    // Start with the data set it wants.
    files = ScriptedFiles();
}

void TestInterchangeMenu::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

void TestInterchangeMenu::Start(const QString& folder) {
    // The old window goes before the database is closed, since it works on that database; only
    // then is a new window made for the next folder.
    main.reset();
    env->common->Db.reset();
    main = std::make_unique<ForMain>(*env->common);
    // Has to be set before a menu item is triggered, otherwise the window would not use the
    // scripted names.
    main->Files = &files;
    QVERIFY(main->Form_Load(folder));
}

int TestInterchangeMenu::Count(const char* table) {
    // A table's name cannot be bound as a parameter in SQL, so it is put into the text. The names
    // come from the tests themselves, as plain literals.
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)), RecordsetType::ForwardOnly);
    return rs.Int(u"n");
}

void TestInterchangeMenu::itemsFollowDefault() {
    Start(env->MakeDataSet());
    QStringList captions;
    for (QAction* a : main->MenFile->actions()) captions << a->text();
    // Only the first five entries are compared, so the rest of the menu may change without
    // breaking this test.
    QCOMPARE(captions.mid(0, 5),
             (QStringList{QStringLiteral("&New..."), QStringLiteral("&Open..."), QStringLiteral("&Default"),
                          QStringLiteral("&Export..."), QStringLiteral("&Import...")}));
}

void TestInterchangeMenu::exportThenImportElsewhere() {
    Start(env->MakeDataSet(QStringLiteral("from")));
    // The umlauts here and below check that text outside ASCII survives the way through the file
    // and back.
    env->common->Db->Execute(QStringLiteral("insert into day_notes (date, text) values (?, 'Übergabe')"),
                             {env->clock.Today()});
    env->common->Db->Execute(QStringLiteral("insert into task_cat (name) values ('Büro')"));
    env->common->Db->Execute(
        QStringLiteral("insert into tasks (cat_code, priority, completed, text) values (2, 3, 0, 'Akten')"));
    const QString ics = env->PathOf(QStringLiteral("out.ics"));
    files.names = {ics};
    main->MenFileExport->trigger();
    // TakeTexts also empties the list of messages, so the next comparison sees only what came
    // after this one.
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("1 day-note, 1 task exported.")});
    QVERIFY(QFile::exists(ics));

    // An empty data set in place of the first, so whatever is found in it afterwards came from the
    // file.
    Start(env->MakeDataSet(QStringLiteral("to")));
    files.names = {ics};
    main->MenFileImport->trigger();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("1 day-note, 1 task added.")});
    // Both captions are there because Start leaves the script alone.
    QCOMPARE(files.captions, (QStringList{QStringLiteral("Export - Quorvin"), QStringLiteral("Import - Quorvin")}));
    // The view and the category lists are made again: today's note is listed, "Büro" offered.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 1), QStringLiteral("Übergabe"));
    QVERIFY(main->CmbTasks->findText(QStringLiteral("Büro")) >= 0);

    // The same file again: entries already present are counted as skipped, and the table still
    // holds one note.
    files.names = {ics};
    main->MenFileImport->trigger();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("No entries added; 1 day-note, 1 task skipped.")});
    QCOMPARE(Count("day_notes"), 1);
}

void TestInterchangeMenu::cancelledDialogDoesNothing() {
    Start(env->MakeDataSet());
    main->MenFileExport->trigger();
    main->MenFileImport->trigger();
    // Two captions prove that both dialogs were opened; the empty script cancelled them, and no
    // message followed.
    QCOMPARE(files.captions.size(), 2);
    QCOMPARE(env->prompts.TakeTexts(), QStringList());
}

// The question names the file as it is written, the filter's extension added to a name typed
// without one; a file of the name as typed is no concern of it.
void TestInterchangeMenu::replacingAsksAboutTheFinalName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");  // a file there before
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("extension added, that file kept") << "diary"
                                                     << "diary.ics" << true << false;
    QTest::newRow("extension added, that file replaced") << "diary"
                                                         << "diary.ics" << true << true;
    // The export goes to "diary.ics", which does not exist, so nothing is asked, and the file
    // "diary" must keep its contents.
    QTest::newRow("only the typed name there") << "diary"
                                               << "diary" << false << false;
    QTest::newRow("typed with its extension") << "diary.ics"
                                              << "diary.ics" << true << true;
}

void TestInterchangeMenu::replacingAsksAboutTheFinalName() {
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, asked);
    QFETCH(bool, agreed);
    Start(env->MakeDataSet());
    // One note makes the export's message predictable: "1 day-note exported."
    env->common->Db->Execute(QStringLiteral("insert into day_notes (date, text) values (?, 'Note')"),
                             {env->clock.Today()});
    const QString final = env->PathOf(QStringLiteral("diary.ics"));
    QFile before(env->PathOf(existing));
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("before");
    before.close();
    // Kept: the dialog comes again, and is cancelled then.
    files.names = {env->PathOf(typed)};
    // An answer is queued only where a question is expected, so that none is left over for another
    // box.
    if (asked) env->prompts.AnswerNextBox(agreed ? Prompts::Answer::Ok : Prompts::Answer::Cancel);
    main->MenFileExport->trigger();
    QStringList texts;
    if (asked) texts << QStringLiteral("diary.ics already exists.\nDo you want to replace it?");
    // The message comes if nothing was asked or the user agreed; a refusal ends in the cancelled
    // dialog without one.
    if (!asked || agreed) texts << QStringLiteral("1 day-note exported.");
    QCOMPARE(env->prompts.TakeTexts(), texts);
    // After a refusal the dialog is shown once more. The single name has been used by then, so the
    // second showing is cancelled, which makes two captions.
    QCOMPARE(files.captions.size(), asked && !agreed ? 2 : 1);
    QFile written(final);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file exists in each row: it either still reads "before" or starts as a calendar, which
    // tells whether it was replaced.
    QCOMPARE(written.readAll().startsWith("BEGIN:VCALENDAR"), !asked || agreed);
    // Only in the row whose existing file is "diary" do the typed and the final name differ on
    // disk.
    if (existing != QStringLiteral("diary.ics")) {
        QFile typedFile(env->PathOf(existing));
        QVERIFY(typedFile.open(QIODevice::ReadOnly));
        QCOMPARE(typedFile.readAll(), QByteArray("before"));
    }
}

void TestInterchangeMenu::refusedFileStoresNothing() {
    Start(env->MakeDataSet());
    const QString ics = env->PathOf(QStringLiteral("bad.ics"));
    QFile file(ics);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20261222\r\n"
        "SUMMARY:Kept?\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:2\r\nDTSTART:20261222T100000\r\nSUMMARY:x\r\n"
        "END:VCALENDAR\r\n");
    file.close();
    files.names = {ics};
    main->MenFileImport->trigger();
    // Checked first, because last() must not be called on an empty list.
    QVERIFY(!env->prompts.Shown.isEmpty());
    QCOMPARE(env->prompts.Shown.last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(env->prompts.TakeTexts(),
             QStringList{QStringLiteral("'bad.ics' was not imported. Line 8: BEGIN:VEVENT is never ended.")});
    // The good event before the bad one is not stored either: a file is taken whole or not at all.
    QCOMPARE(Count("day_notes"), 0);
}

// A file dropped on the window (or named on the command line) is imported once the user agrees.
void TestInterchangeMenu::droppedFileImportedWhenAgreed() {
    const QString folder = env->MakeDataSet();
    Start(folder);
    const QString vcf = env->PathOf(QStringLiteral("people.vcf"));
    {
        // The block closes the file, so its contents are on disk before the import reads them.
        QFile file(vcf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Okafor;Ada\r\nEND:VCARD\r\n");
    }
    // Sends the enter event and the drop itself, and returns whether the enter was accepted. The
    // drop is sent even after a refusal, so a file that is not taken must not be imported by that
    // way either.
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(main.get(), &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(main.get(), &dropped);
        return accepted;
    };
    // A text file, or a calendar among other files, is not taken.
    QVERIFY(!drop({QUrl::fromLocalFile(env->PathOf(QStringLiteral("x.txt")))}));
    // The same file is dropped twice, first refused and then agreed to, so the count of contacts
    // goes from 0 to 1.
    env->prompts.AnswerNextBox(Prompts::Answer::Cancel);
    QVERIFY(drop({QUrl::fromLocalFile(vcf)}));
    QCOMPARE(Count("contacts"), 0);
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    QVERIFY(drop({QUrl::fromLocalFile(vcf)}));
    const QString question = QStringLiteral("Import '%1' into the data set in '%2'?")
                                 .arg(QDir::toNativeSeparators(vcf), QDir::toNativeSeparators(folder));
    // One question for each drop of the contact file and a single result. The text file's drop
    // added no message.
    QCOMPARE(env->prompts.TakeTexts(), (QStringList{question, question, QStringLiteral("1 contact added.")}));
    QCOMPARE(Count("contacts"), 1);
}

// Cancel in the progress dialog, while the file is read on the worker or its rows are stored:
// the data set stays as it was, with no note file, and the window kept answering meanwhile.
void TestInterchangeMenu::cancelledImportStoresNothing() {
    const QString folder = env->MakeDataSet();
    Start(folder);
    const QString ics = env->PathOf(QStringLiteral("big.ics"));
    QFile file(ics);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
    // So many events that the import lasts long enough for the progress dialog to appear and be
    // cancelled. Each has a description, so that there are notes to store as well.
    for (int i = 0; i < 60000; ++i)
        file.write(QStringLiteral("BEGIN:VEVENT\r\nUID:big-%1\r\nDTSTART:20260101T100000Z\r\nSUMMARY:Entry %1\r\n"
                                  "DESCRIPTION:its note\r\nEND:VEVENT\r\n")
                       .arg(i)
                       .toUtf8());
    file.write("END:VCALENDAR\r\n");
    file.close();
    files.names = {ics};
    int ticks = 0;
    bool cancelled = false;
    QTimer clicker;
    // Runs inside the event loop that the import keeps going, since the trigger below returns only
    // when the import is over. The test could not reach the progress dialog in any other way from
    // this thread.
    connect(&clicker, &QTimer::timeout, this, [&] {
        ++ticks;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible() && !cancelled) {
                // The dialog's buttons are found by type, so the test does not depend on their
                // captions. The flag set below lets this happen only once.
                for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) button->click();
                cancelled = true;
            }
    });
    // Started before the import, because nothing after the trigger would run in time.
    clicker.start(20);
    main->MenFileImport->trigger();
    QVERIFY(cancelled);
    QVERIFY(ticks > 5);  // the timers ran while the file was read
    // Cancelling is silent: neither a result nor an error is shown.
    QCOMPARE(env->prompts.TakeTexts(), QStringList());
    QCOMPARE(Count("appointments"), 0);
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.ip*")}, QDir::Files), QStringList());
}

QUORVIN_TEST_MAIN(TestInterchangeMenu)
#include "tst_interchangemenu.moc"
