/*
 * Checks what the two copy commands of the Edit menu put on the clipboard. A test writes an entry
 * into the data set, has the form build the view that lists it, clicks the row carrying the
 * entry's code and triggers the menu action. The entry has to be written before the view is built,
 * or there is no row to select. The clipboard starts with a known text in each test, so that one
 * left alone can be told from one that was cleared.
 */
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "forms/main/ForMain.h"
#include "platform/FlexGrid.h"
#include "storage/Database.h"
#include "support/Entries.h"
#include "support/TaskData.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>

// Edit > Copy and Edit > Copy Email: the selected entry, read from the data set, as the
// clipboard text of its kind.
class TestCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void copyText_data();
    void copyText();
    void copyEmail_data();
    void copyEmail();
    void entryGoneLeavesClipboard_data();
    void entryGoneLeavesClipboard();

private:
    // Makes the entry of kind, shows the view that lists it and selects its row; its table
    // and code.
    std::pair<QString, int> SelectEntry(const QString& kind);
    int AddContact(const QString& surname, const QString& email);
    void SelectRowOf(int code);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
    // A fixed day, not the system's date, so the expected texts stay constant.
    const QDate today{2026, 12, 22};
};

void TestCopy::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
    // The marker that entryGoneLeavesClipboard looks for; in the other tests it must be replaced.
    env->clipboard.SetText(QStringLiteral("held before"));
}

// The form is released before the environment whose common object it was built on.
void TestCopy::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Filed under A because no test here sets a letter: the contact must be under the one the form
// starts with. Category 1 is likewise taken to exist in the new data set.
int TestCopy::AddContact(const QString& surname, const QString& email) {
    return Entries::Add(*env->common->Db, QStringLiteral("contacts"),
                        {{QStringLiteral("cat_code"), 1},
                         {QStringLiteral("surname"), surname},
                         {QStringLiteral("file_under"), QStringLiteral("A")},
                         {QStringLiteral("email"), email}});
}

// Finds the row by the code in column 2, not by its text. The code does not tell the table, so in
// the diary, which mixes three kinds, the first row with that number wins.
void TestCopy::SelectRowOf(int code) {
    FlexGrid& grid = *main->FGrPaper;
    for (int row = 0; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 2) == QString::number(code)) {
            grid.ClickCell(row, 1);
            return;
        }
    }
    // QFAIL marks the test as failed but leaves just this function; the caller goes on with
    // whatever was selected before.
    QFAIL("the entry is not in the view");
}

// The kind is one of the names used in the data rows. An unknown one writes nothing and keeps code
// 0, so it ends in the failure reported by SelectRowOf.
std::pair<QString, int> TestCopy::SelectEntry(const QString& kind) {
    Database& db = *env->common->Db;
    QString table;
    QString mode = Mode::Diary;
    int code = 0;
    if (kind == QLatin1String("appointment")) {
        table = QStringLiteral("appointments");
        code = Entries::Appointment(db, today, QTime(9, 30), QStringLiteral("Dentist"));
    } else if (kind == QLatin1String("multi-line appointment")) {
        table = QStringLiteral("appointments");
        code = Entries::Appointment(db, today, QTime(14, 5), QStringLiteral("Bring:\r\n- the forms\r\n\r\n- a pen"));
    } else if (kind == QLatin1String("day-note")) {
        table = QStringLiteral("day_notes");
        code = Entries::DayNote(db, today, QStringLiteral("Bins out"));
    } else if (kind == QLatin1String("anniversary in the diary")) {
        table = QStringLiteral("anniversaries");
        code = Entries::Anniversary(db, today, 1990, QStringLiteral("Wedding day"));
    } else if (kind == QLatin1String("anniversary in its view")) {
        table = QStringLiteral("anniversaries");
        mode = Mode::Anniversaries;
        // Its day differs from the day shown, so the expected "25 Dec" can come only from the
        // entry itself.
        code = Entries::Anniversary(db, QDate(2026, 12, 25), 0, QStringLiteral("Christmas"));
    } else if (kind == QLatin1String("task")) {
        table = QStringLiteral("tasks");
        mode = Mode::Tasks;
        // The date and the state are filled in so that the test can show they are left out of the
        // copied text, which has just the priority 3 and the two lines.
        code =
            TaskData::AddTask(db, 1, TaskData::Task(3, QDate(2027, 1, 5), true, QStringLiteral("Call\r\nthe plumber")));
    } else if (kind == QLatin1String("contact")) {
        table = QStringLiteral("contacts");
        mode = Mode::Contacts;
        // Every part of the copied text has a value here. The note is set as well, although it
        // must not appear on the clipboard.
        code = Entries::Add(db, table,
                            {{QStringLiteral("cat_code"), 1},
                             {QStringLiteral("surname"), QStringLiteral("Ashby")},
                             {QStringLiteral("file_under"), QStringLiteral("A")},
                             {QStringLiteral("names"), QStringLiteral("Ann B.")},
                             {QStringLiteral("address"), QStringLiteral("1 High St\r\nLittle Town\r\nAB1 2CD")},
                             {QStringLiteral("work_tel"), QStringLiteral("01234 567")},
                             {QStringLiteral("home_tel"), QStringLiteral("01234 890")},
                             {QStringLiteral("mobile_tel"), QStringLiteral("07000 111")},
                             {QStringLiteral("email"), QStringLiteral("ann@example.org")},
                             {QStringLiteral("info_plus"), QStringLiteral("Not empty")}});
    } else if (kind == QLatin1String("contact with only a surname")) {
        table = QStringLiteral("contacts");
        mode = Mode::Contacts;
        code = AddContact(QStringLiteral("Adams"), QString());
    }
    // Called after the entry is written, so the day sheet is built with it. The other modes are
    // then chosen through the combo box, as a user would, and build their own view.
    Views::ShowDate(*env->common, today);
    if (mode != Mode::Diary) main->ChooseItem(main->CmbMode, main->CmbMode->findText(mode));
    SelectRowOf(code);
    return {table, code};
}

void TestCopy::copyText_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // The time is copied in 24-hour form, so the appointment at five past two reads 14:05.
    QTest::newRow("appointment: date and time, one blank, then the text") << "appointment"
                                                                          << "22/12/2026 09:30\r\nDentist";
    QTest::newRow("multi-line text: its line breaks unchanged")
        << "multi-line appointment"
        << "22/12/2026 14:05\r\nBring:\r\n- the forms\r\n\r\n- a pen";
    QTest::newRow("day-note: the short date") << "day-note"
                                              << "22/12/2026\r\nBins out";
    // The anniversary has 1990 as its first year, and neither that nor the year shown may appear.
    QTest::newRow("anniversary in the diary: day and month, no year") << "anniversary in the diary"
                                                                      << "22 Dec\r\nWedding day";
    QTest::newRow("anniversary in its view") << "anniversary in its view"
                                             << "25 Dec\r\nChristmas";
    QTest::newRow("task: the priority; no date, state or category") << "task"
                                                                    << "3\r\nCall\r\nthe plumber";
    // The address counts as one part but brings its own line breaks, so the six parts fill eight
    // lines.
    QTest::newRow("contact: six parts, the address on lines of its own")
        << "contact"
        << "Ashby, Ann B.\r\n1 High St\r\nLittle Town\r\nAB1 2CD\r\nWork Tel: 01234 567\r\nHome Tel: 01234 890\r\n"
           "Mobile Tel: 07000 111\r\nEmail: ann@example.org";
    // Empty fields are not skipped: the comma and blank stay after the surname, the address leaves
    // an empty line, and each label keeps its trailing blank.
    QTest::newRow("contact with only a surname: six lines, the labels kept")
        << "contact with only a surname"
        << "Adams, \r\n\r\nWork Tel: \r\nHome Tel: \r\nMobile Tel: \r\nEmail: ";
}

void TestCopy::copyText() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    SelectEntry(kind);
    QVERIFY(main->MenEditCopy->isEnabled());
    main->MenEditCopy->trigger();
    QCOMPARE(env->clipboard.Text(), expected);
}

void TestCopy::copyEmail_data() {
    QTest::addColumn<QString>("email");
    // The leading blank, the capitals and the plus sign would reveal any trimming or change of
    // case.
    QTest::newRow("the address exactly as stored") << " Ann.Ashby+home@Example.org";
    QTest::newRow("no address: the clipboard cleared to an empty text") << "";
}

void TestCopy::copyEmail() {
    QFETCH(QString, email);
    const int code = AddContact(QStringLiteral("Ashby"), email);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(Mode::Contacts));
    SelectRowOf(code);
    QVERIFY(main->MenEditCopyemail->isEnabled());
    main->MenEditCopyemail->trigger();
    // Needed for the row without an address: Text alone could not tell a clipboard holding an
    // empty text from one holding no text.
    QVERIFY(env->clipboard.HasText());
    QCOMPARE(env->clipboard.Text(), email);
}

void TestCopy::entryGoneLeavesClipboard_data() {
    QTest::addColumn<bool>("email");
    QTest::newRow("Copy") << false;
    QTest::newRow("Copy Email") << true;
}

// A row deleted since the view was built is reported, and the clipboard keeps what it held.
void TestCopy::entryGoneLeavesClipboard() {
    QFETCH(bool, email);
    const auto [table, code] = SelectEntry(QStringLiteral("contact"));
    // The row goes from the table only; the grid still shows it selected, so the command is
    // enabled and has to find out for itself that the entry is missing.
    env->common->Db->Execute(QStringLiteral("delete from contacts where code = ?"), {code});
    (email ? main->MenEditCopyemail : main->MenEditCopy)->trigger();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{QStringLiteral("The entry is no longer in the data set.")});
    QCOMPARE(env->clipboard.Text(), QStringLiteral("held before"));
}

QUORVIN_TEST_MAIN(TestCopy)
#include "tst_copy.moc"
