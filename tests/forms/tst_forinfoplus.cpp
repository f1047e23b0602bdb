/*
 * Drives the note dialog through a real main window and checks that three traces of a note agree
 * afterwards: the file on disk, the entry's field in the database and the " +" at the end of
 * column 0 in the grid. A test inserts an entry, scripts what happens inside the modal form, then
 * presses the button that shows it. The script has to be registered before the press, because the
 * form runs inside that click. Values seen in the form are copied into locals and compared once it
 * has closed.
 */
#include "common/ModCommon.h"
#include "common/notes/Notes.h"
#include "common/views/Views.h"
#include "forms/editors/ForInfoPlus.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

// Info Plus: the note of the selected entry, opened from the main window.
class TestForInfoPlus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void lifecycle_data();
    void lifecycle();
    void unchangedNoteKeepsItsBytes();
    void keysTypeTheNote();
    void unreadableNoteDoesNotOpen_data();
    void unreadableNoteDoesNotOpen();
    void missingNoteOpensEmpty();
    void markInEveryView_data();
    void markInEveryView();
    void anniversaryHasOneNoteInBothViews();
    void editMenu_data();
    void editMenu();

private:
    // The one entry of a kind on the shown day, in row 0; its code.
    int MakeEntry(const QString& table, bool marked);
    QString Note(const QString& table, int code) const { return Notes::NoteFileName(dataDir, table, code); }
    void OpenNote(std::function<void(ForInfoPlus&)> action);

    // Declared before main so that, members being destroyed in reverse order, the window goes
    // before the environment it was built on. cleanup() keeps the same order by hand.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    // Filled after Form_Load() has succeeded. Note() builds its paths from it, so it must not be
    // called earlier.
    QString dataDir;
    // The date given to the dated entries. Anniversaries are made with the year 2001, which gives
    // the "(25th)" seen in the tests: 2026 - 2001 = 25.
    const QDate today{2026, 12, 22};
};

// Leaves a window with an open, newly made data set, so an entry added by a test lands in row 0
// and not behind the rows of an earlier test.
void TestForInfoPlus::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    dataDir = env->common->DataDir;
}

void TestForInfoPlus::cleanup() {
    // Runs while the window and the environment both still exist; after the two resets there would
    // be nothing left to check.
    env->Check();
    main.reset();
    env.reset();
}

// Returns the code that, together with the table name, identifies the note file. The marked
// argument concerns the database entry alone: a test that wants a file as well writes it itself,
// and missingNoteOpensEmpty() depends on there being none.
int TestForInfoPlus::MakeEntry(const QString& table, bool marked) {
    Database& db = *env->common->Db;
    int code = 0;
    if (table == QLatin1String("appointments"))
        code = Entries::Appointment(db, today, QTime(9, 30), QStringLiteral("Standup"), marked);
    else if (table == QLatin1String("day_notes"))
        code = Entries::DayNote(db, today, QStringLiteral("Bins"), marked);
    else
        code = Entries::Anniversary(db, today, 2001, QStringLiteral("Ann's birthday"), marked);
    // The entry was written straight to the database, so the grid has to be filled again before
    // row 0 can be clicked.
    Views::ShowDate(*env->common, today);
    return code;
}

// Selects row 0 and presses Info Plus; action runs in the dialog.
void TestForInfoPlus::OpenNote(std::function<void(ForInfoPlus&)> action) {
    // A second call on a row that is already selected is harmless, which lets markInEveryView()
    // open the form twice in a row.
    main->FGrPaper->ClickCell(0, 0);
    env->prompts.OnNextModal<ForInfoPlus>(std::move(action));
    // The click returns after the modal form has closed. By then action has run, so locals it
    // captured by reference hold their final values.
    main->ComInfoPlus->click();
}

// Each row names the action carried out in the form and the state expected around it. The rows mix
// the three tables with notes that exist or not, because column 0 starts with a different text for
// each kind: a time, nothing, or an ordinal in brackets.
void TestForInfoPlus::lifecycle_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("hadNote");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("before");  // column 0
    QTest::addColumn<QString>("after");
    // Null and empty differ here. QByteArray() means that no file may exist, while QByteArray("")
    // means a file of zero bytes, as after OK on an empty text.
    QTest::addColumn<QByteArray>("file");  // after; empty: no file
    QTest::newRow("appointment: no note, OK -> note") << "appointments" << false << "ok"
                                                      << "09:30 am"
                                                      << "09:30 am +" << QByteArray("Typed\r\nnote");
    QTest::newRow("day-note: no note, OK on an empty text -> note") << "day_notes" << false << "ok empty"
                                                                    << ""
                                                                    << " +" << QByteArray("");
    QTest::newRow("anniversary: note, OK -> the same note") << "anniversaries" << true << "ok"
                                                            << "(25th) +"
                                                            << "(25th) +" << QByteArray("Typed\r\nnote");
    QTest::newRow("day-note: note, Delete confirmed -> none") << "day_notes" << true << "delete"
                                                              << " +"
                                                              << "" << QByteArray();
    // Answering Cancel returns to the form, so the test has to close it with a second button
    // afterwards.
    QTest::newRow("appointment: note, Delete answered Cancel -> unchanged")
        << "appointments" << true << "delete cancelled"
        << "09:30 am +"
        << "09:30 am +" << QByteArray("Old\r\nnote");
    QTest::newRow("anniversary: no note, Cancel -> nothing written") << "anniversaries" << false << "cancel"
                                                                     << "(25th)"
                                                                     << "(25th)" << QByteArray();
}

// Plays one row: entry and file first, then the answer to the confirmation, then the form, and at
// the end the comparison of file, database and grid.
void TestForInfoPlus::lifecycle() {
    QFETCH(QString, table);
    QFETCH(bool, hadNote);
    QFETCH(QString, action);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QByteArray, file);
    const int code = MakeEntry(table, hadNote);
    // Written after MakeEntry() because the file name depends on the code that call returns.
    if (hadNote) Entries::WriteFile(Note(table, code), "Old\r\nnote");
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), before);
    // The confirmation appears inside the click on Delete, deep within OpenNote(), so its answer
    // must be waiting before the form opens.
    if (action == QLatin1String("delete")) env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    if (action == QLatin1String("delete cancelled")) env->prompts.AnswerNextBox(Prompts::Answer::Cancel);

    // Collected in the form and compared later, since a failing QCOMPARE returns just from the
    // function it stands in. Inside the lambda it would skip the closing click and let the test
    // run on.
    QString shownText;
    bool deleteEnabled = false;
    bool focused = false;
    QPoint place;
    bool openAfterCancel = false;
    QString textAfterCancel;
    OpenNote([&](ForInfoPlus& form) {
        shownText = form.TexText->toPlainText();
        deleteEnabled = form.ComDelete->isEnabled();
        // focusWidget() tells which child the form gives the focus to even when the window is not
        // active, so the check does not depend on the desktop.
        focused = form.focusWidget() == form.TexText;
        place = form.pos();
        if (action == QLatin1String("ok")) {
            form.TexText->setPlainText(QStringLiteral("Typed\nnote"));
            form.ComOkay->click();
        } else if (action == QLatin1String("ok empty")) {
            form.ComOkay->click();
        } else if (action == QLatin1String("delete")) {
            form.ComDelete->click();
        } else if (action == QLatin1String("delete cancelled")) {
            form.ComDelete->click();
            openAfterCancel = form.isVisible();
            textAfterCancel = form.TexText->toPlainText();
            form.ComCancel->click();
        } else {
            // The row for this branch expects no file, so this text would show up as a failure if
            // Cancel saved it.
            form.TexText->setPlainText(QStringLiteral("not kept"));
            form.ComCancel->click();
        }
    });

    // The file has "\r\n" line ends and the text box "\n": "Old\r\nnote" on disk is shown as
    // "Old\nnote", and "Typed\nnote" comes back as "Typed\r\nnote".
    QCOMPARE(shownText, hadNote ? QStringLiteral("Old\nnote") : QString());
    QCOMPARE(deleteEnabled, hadNote);
    QVERIFY(focused);
    // The form opens 110 twips to the right of and 220 twips below the main window's corner;
    // Twips::Point turns the sum into the position compared with pos().
    QCOMPARE(place, Twips::Point(main->LeftTwips() + 110, main->TopTwips() + 220));
    if (action.startsWith(QLatin1String("delete"))) {
        const QList<ScriptedPrompts::Message> shown = env->prompts.Shown;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Delete Info Plus from selected entry?"));
        QCOMPARE(shown[0].buttons, Prompts::Buttons::OkCancel);
        QCOMPARE(shown[0].icon, Prompts::Icon::None);
        env->prompts.TakeTexts();
    }
    if (action == QLatin1String("delete cancelled")) {
        QVERIFY(openAfterCancel);
        QCOMPARE(textAfterCancel, QStringLiteral("Old\nnote"));
    }

    // isNull() and not isEmpty() decides, otherwise the row that expects an empty file would be
    // taken for one that expects no file.
    QCOMPARE(Entries::ReadFile(Note(table, code)), file.isNull() ? std::nullopt : std::optional(file));
    // The database does not hold the note itself, just the fixed text "Not empty" or an empty
    // string. The entry must still be there in both cases, hence an optional with a value.
    QCOMPARE(Entries::InfoPlus(*env->common->Db, table, code),
             std::optional(file.isNull() ? QString() : QStringLiteral("Not empty")));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), after);
    // The grid is not rebuilt: the row stays selected.
    QCOMPARE(env->common->Window.SelectedRow, qint16(0));
}

// Opens a note and presses OK without touching the text, so a difference in the file can come only
// from loading, showing or saving.
void TestForInfoPlus::unchangedNoteKeepsItsBytes() {
    // No-break spaces, other scripts and empty lines: the text box must hand back every character.
    const QByteArray bytes(
        "Caf\xc3\xa9\xc2\xa0noir \xe2\x80\x94 \xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0\r\n\r\n"
        "\xe2\x86\x92 \xe6\x9d\xb1\xe4\xba\xac\r\n  indented\t tab");
    const int code = MakeEntry(QStringLiteral("day_notes"), true);
    Entries::WriteFile(Note(QStringLiteral("day_notes"), code), bytes);
    OpenNote([](ForInfoPlus& form) { form.ComOkay->click(); });
    // QPlainTextEdit::toPlainText() gives plain spaces for no-break ones, so saving what it
    // returns would change this file although nobody typed anything.
    QCOMPARE(Entries::ReadFile(Note(QStringLiteral("day_notes"), code)), std::optional(bytes));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral(" +"));
}

void TestForInfoPlus::keysTypeTheNote() {
    const int code = MakeEntry(QStringLiteral("appointments"), false);
    bool openAfterKeys = false;
    OpenNote([&](ForInfoPlus& form) {
        QTest::keyClicks(form.TexText, QStringLiteral("Line one"));
        // Enter starts a new line, Esc keeps what was typed: neither answers the dialog.
        QTest::keyClick(form.TexText, Qt::Key_Return);
        // A QDialog closes on Esc by default. Typing "two" afterwards shows that the text box
        // still has the keyboard and that the first line was kept.
        QTest::keyClick(form.TexText, Qt::Key_Escape);
        QTest::keyClicks(form.TexText, QStringLiteral("two"));
        openAfterKeys = form.isVisible();
        form.ComOkay->click();
    });
    QVERIFY(openAfterKeys);
    QCOMPARE(Entries::ReadFile(Note(QStringLiteral("appointments"), code)),
             std::optional(QByteArray("Line one\r\ntwo")));
}

// Both rows must be refused before the form appears, one for its content and one for its size.
void TestForInfoPlus::unreadableNoteDoesNotOpen_data() {
    QTest::addColumn<QByteArray>("bytes");
    // In UTF-8 the byte E9 opens a three-byte character and needs two continuation bytes; a space
    // follows it, so decoding fails.
    QTest::newRow("not UTF-8") << QByteArray("Caf\xe9 au lait\r\n");
    // Plain letters make the size the sole reason to refuse, and 10 bytes over the limit is
    // enough.
    QTest::newRow("larger than the text box takes") << QByteArray(Notes::MaxBytes + 10, 'x');
}

// A note that cannot be shown in full must not be opened, because OK would then overwrite it with
// something else. File and mark therefore have to be the same afterwards.
void TestForInfoPlus::unreadableNoteDoesNotOpen() {
    QFETCH(QByteArray, bytes);
    const int code = MakeEntry(QStringLiteral("anniversaries"), true);
    const QString path = Note(QStringLiteral("anniversaries"), code);
    Entries::WriteFile(path, bytes);
    main->FGrPaper->ClickCell(0, 0);
    main->ComInfoPlus->click();  // no dialog is scripted: showing one fails the test
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::Exclamation);
    const QStringList texts = env->prompts.TakeTexts();
    // The message is expected to name the file, so the user can find it.
    QVERIFY2(texts[0].contains(path), qPrintable(texts[0]));
    QCOMPARE(Entries::ReadFile(path), std::optional(bytes));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("(25th) +"));
}

// The entry is marked but its file is gone. The user is told, then gets an empty form with Delete
// enabled, which is the way to remove the leftover mark.
void TestForInfoPlus::missingNoteOpensEmpty() {
    const int code = MakeEntry(QStringLiteral("appointments"), true);
    // Differs from the empty text expected below, so a form that was not opened cannot pass for
    // one that opened empty.
    QString shown = QStringLiteral("(not opened)");
    bool deleteEnabled = false;
    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    OpenNote([&](ForInfoPlus& form) {
        shown = form.TexText->toPlainText();
        deleteEnabled = form.ComDelete->isEnabled();
        form.ComDelete->click();
    });
    const QStringList texts = env->prompts.TakeTexts();
    // The order counts: the message about the missing file comes before the form, the delete
    // question from within it.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].contains(Note(QStringLiteral("appointments"), code)), qPrintable(texts[0]));
    QCOMPARE(texts[1], QStringLiteral("Delete Info Plus from selected entry?"));
    QCOMPARE(shown, QString());
    QVERIFY(deleteEnabled);
    QCOMPARE(Entries::InfoPlus(*env->common->Db, QStringLiteral("appointments"), code), std::optional(QString()));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("09:30 am"));
}

// The mode must match an item of the mode list exactly, as it is looked up with findText().
void TestForInfoPlus::markInEveryView_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("table");
    QTest::newRow("task") << "Tasks"
                          << "tasks";
    QTest::newRow("contact") << "Contacts"
                             << "contacts";
    QTest::newRow("anniversary in its own view") << "Anniversaries"
                                                 << "anniversaries";
}

// Whatever a view writes in column 0, the mark goes on its end and comes off again.
void TestForInfoPlus::markInEveryView() {
    QFETCH(QString, mode);
    QFETCH(QString, table);
    Database& db = *env->common->Db;
    // Created before the mode is chosen, so the view can pick the entry up when it is built.
    const int code = table == QLatin1String("tasks") ? Entries::Task(db, QStringLiteral("Buy milk"))
                     : table == QLatin1String("contacts")
                         ? Entries::Contact(db, QStringLiteral("Adams"))
                         : Entries::Anniversary(db, today, 2001, QStringLiteral("Ann"));
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(mode));
    FlexGrid& grid = *main->FGrPaper;
    // Column 2 carries the entry's code. When the view has left it empty, a row is put in by hand,
    // so the mark can be tested independently of what the view fills in.
    if (grid.TextMatrix(0, 2).isEmpty()) {
        // A view still to come: its row as it might write it.
        grid.SetTextMatrix(0, 0, QStringLiteral("1"));
        grid.SetTextMatrix(0, 1, QStringLiteral("the entry"));
        grid.SetTextMatrix(0, 2, QString::number(code));
    }
    QCOMPARE(grid.TextMatrix(0, 2), QString::number(code));
    // Remembered as it is, because the text differs from view to view; the test needs just this
    // text with and without " +".
    const QString column0 = grid.TextMatrix(0, 0);

    OpenNote([](ForInfoPlus& form) {
        form.TexText->setPlainText(QStringLiteral("x"));
        form.ComOkay->click();
    });
    QCOMPARE(grid.TextMatrix(0, 0), column0 + QStringLiteral(" +"));
    QCOMPARE(Entries::ReadFile(Note(table, code)), std::optional(QByteArray("x")));

    env->prompts.AnswerNextBox(Prompts::Answer::Ok);
    OpenNote([](ForInfoPlus& form) { form.ComDelete->click(); });
    env->prompts.TakeTexts();
    // The complete text has to return, so removing the mark must take its leading space along.
    QCOMPARE(grid.TextMatrix(0, 0), column0);
    QVERIFY(!QFileInfo::exists(Note(table, code)));
    QCOMPARE(Entries::InfoPlus(db, table, code), std::optional(QString()));
}

// The note belongs to the table and the code, not to the view, so text saved from the Diary must
// appear when the same entry is opened in Anniversaries.
void TestForInfoPlus::anniversaryHasOneNoteInBothViews() {
    MakeEntry(QStringLiteral("anniversaries"), false);
    OpenNote([](ForInfoPlus& form) {
        form.TexText->setPlainText(QStringLiteral("from the diary"));
        form.ComOkay->click();
    });
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Anniversaries")));
    // Column 0 reads differently here than in the Diary, where the same entry shows "(25th)", yet
    // the mark follows it.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("Today +"));
    QString shown;
    OpenNote([&](ForInfoPlus& form) {
        shown = form.TexText->toPlainText();
        form.ComCancel->click();
    });
    QCOMPARE(shown, QStringLiteral("from the diary"));
}

// start and length count characters with "\n" as one. For the clipboard, no value means that it
// holds no text, which is not the same as an empty text.
void TestForInfoPlus::editMenu_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("item");
    QTest::addColumn<std::optional<QString>>("clipboardBefore");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<std::optional<QString>>("clipboardAfter");
    QTest::addColumn<QString>("selectedAfter");
    const std::optional<QString> none;
    // Qt Test requires a streamed value to have exactly the column's type, so the literals are
    // wrapped as optional strings.
    const auto text = [](const char* t) { return std::optional(QString::fromUtf8(t)); };
    QTest::newRow("copy a word") << "Hello world" << 6 << 5 << "MenEditCopy" << text("old") << "Hello world"
                                 << text("world") << "world";
    // Copying nothing still replaces the clipboard: "old" becomes an empty text.
    QTest::newRow("copy with nothing selected leaves an empty text")
        << "Hello" << 2 << 0 << "MenEditCopy" << text("old") << "Hello" << text("") << "";
    // Characters 2 to 7 are "e\ntwo\n". What remains is "on" and "three", joined into one line.
    QTest::newRow("cut across lines") << "one\ntwo\nthree" << 2 << 6 << "MenEditCut" << none << "onthree"
                                      << text("e\ntwo\n") << "";
    QTest::newRow("cut with nothing selected")
        << "abc" << 1 << 0 << "MenEditCut" << text("old") << "abc" << text("") << "";
    // The pasted "\r\n" becomes a single "\n" in the box, while the clipboard keeps its own line
    // ends.
    QTest::newRow("paste replaces the selection")
        << "Hello world" << 6 << 5 << "MenEditPaste" << text("th\u00e9re\r\nfriend") << "Hello th\u00e9re\nfriend"
        << text("th\u00e9re\r\nfriend") << "";
    // With no text to paste the selection must survive; replacing it with nothing would delete
    // "Hello".
    QTest::newRow("paste without text on the clipboard")
        << "Hello" << 0 << 5 << "MenEditPaste" << none << "Hello" << none << "Hello";
    QTest::newRow("select all") << "a\nb\u00a0c" << 1 << 0 << "MenEditSelectall" << none << "a\nb\u00a0c" << none
                                << "a\nb\u00a0c";
}

void TestForInfoPlus::editMenu() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, item);
    QFETCH(std::optional<QString>, clipboardBefore);
    QFETCH(QString, textAfter);
    QFETCH(std::optional<QString>, clipboardAfter);
    QFETCH(QString, selectedAfter);
    MakeEntry(QStringLiteral("day_notes"), false);
    // Set before the form opens, so a paste finds it and the copy rows can show that it was
    // replaced.
    env->clipboard.text = clipboardBefore;
    QString shownAfter;
    QString selected;
    OpenNote([&](ForInfoPlus& form) {
        form.TexText->setPlainText(text);
        QTextCursor cursor = form.TexText->textCursor();
        cursor.setPosition(start);
        // KeepAnchor leaves the anchor at start and moves the other end, which makes the
        // selection: 6 and 5 select characters 6 to 10.
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        form.TexText->setTextCursor(cursor);
        form.findChild<QAction*>(item)->trigger();
        // The TextBox helpers are used because Qt's own calls alter text: toPlainText() loses
        // no-break spaces, and selectedText() separates lines with U+2029 instead of "\n".
        shownAfter = TextBox::Text(*form.TexText);
        selected = TextBox::SelectedText(*form.TexText);
        form.ComCancel->click();
    });
    QCOMPARE(shownAfter, textAfter);
    QCOMPARE(env->clipboard.text, clipboardAfter);
    QCOMPARE(selected, selectedAfter);
}

QUORVIN_TEST_MAIN(TestForInfoPlus)
#include "tst_forinfoplus.moc"
