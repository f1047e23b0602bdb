/*
 * Drives the contact editor through the main window and checks what reaches the contacts table. A
 * typical test enters the Contacts mode, queues a callback for the next modal dialog and clicks
 * New or Edit. That click returns after the dialog has closed, so the callback does the work in
 * the editor and hands its findings back in captured locals. The checks that follow read the
 * database directly as well as the main window's sheet. The keyboard helpers act on whatever
 * widget has the focus, so the dialog has to be activated before they are used.
 */
#include "common/ModCommon.h"
#include "common/rules/Letters.h"
#include "common/views/Views.h"
#include "forms/editors/ForContacts.h"
#include "forms/main/ForMain.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Keystrokes into the focused box; QTest::keyClicks cannot send characters outside ASCII.
void Type(const QString& text) {
    // The focus is looked up again for each character, so a keystroke that moves the focus sends
    // the rest elsewhere. Empty text sends nothing.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The editor on screen, as a user finds it.
bool Activate(ForContacts& dialog) {
    // Focus follows the active window. Without this wait Type and Tab could run before the editor
    // can take keystrokes.
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

}  // namespace

// The contact editor: what New and Edit show, the File Under letter, the checks, and the
// category the main window moves to.
class TestForContacts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init and cleanup around every test function and every row of its _data table,
    // so each row starts with its own TestEnv and main window.
    void init();
    void cleanup();

    void newContactFiledUnder_data();
    void newContactFiledUnder();
    void refused_data();
    void refused();
    void handSetLetterKeptOnlyWhileTicked_data();
    void handSetLetterKeptOnlyWhileTicked();
    void editKeepsCodeAndNote();
    void savingSwitchesCategory_data();
    void savingSwitchesCategory();
    void tabOrderLimitsAndCancel();
    void failedSaveKeepsWhatWasTyped();
    void vanishedContactIsNotOpened();

private:
    void AddCategory(const QString& name);
    void EnterContacts(const QString& category);
    // The one contact of the table, field by field.
    QVariantMap Stored();
    int Count();

    // Declared before main because main is built on env->common. Members are destroyed in reverse
    // order, so main goes first, as it does in cleanup.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

void TestForContacts::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

void TestForContacts::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Writes straight to the table, so it belongs before EnterContacts, which refills the category
// list.
void TestForContacts::AddCategory(const QString& name) {
    env->common->Db->Execute(QStringLiteral("insert into contact_cat (name) values (?)"), {name});
}

// Refills the category list first so that names added by AddCategory can be found, then picks mode
// and category in the window. findText gives -1 for an unknown name, and the last comparison turns
// that into a failure.
void TestForContacts::EnterContacts(const QString& category) {
    Views::FillContactCategories(*env->common);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Contacts")));
    main->ChooseItem(main->CmbContacts, main->CmbContacts->findText(category));
    QCOMPARE(main->CmbContacts->currentText(), category);
}

// Reads the first row without looking for the end, so a contact has to exist. The join supplies
// the category by name, and a contact whose cat_code matches no category would not be found.
QVariantMap TestForContacts::Stored() {
    QVariantMap fields;
    Recordset rs = env->common->Db->OpenRecordset(
        QStringLiteral("select c.*, k.name as category from contacts c, contact_cat k where k.code = c.cat_code"),
        RecordsetType::ForwardOnly);
    for (const char* name : {"code", "category", "surname", "file_under", "names", "address", "work_tel", "home_tel",
                             "mobile_tel", "email", "info_plus"})
        fields[QLatin1String(name)] = rs.Field(QString::fromLatin1(name));
    return fields;
}

int TestForContacts::Count() {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("select count(*) as n from contacts"),
                                                  RecordsetType::ForwardOnly);
    return rs.Int(u"n");
}

// The letter is the first one from A to Z in the surname, in either case: the 3 of "3m" and an
// accented first letter are passed over, and "de Souza" goes by its d, not its S. The box shows
// the case typed, while the table gets the capital.
void TestForContacts::newContactFiledUnder_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("shown");  // in the File Under box once the surname is left
    QTest::addColumn<QString>("stored");
    QTest::newRow("small first letter shown small, stored capital") << "smith"
                                                                    << "s"
                                                                    << "S";
    QTest::newRow("3m under M") << "3m"
                                << "m"
                                << "M";
    QTest::newRow("\u00e9mile under M") << QStringLiteral("\u00e9mile") << "m"
                                        << "M";
    QTest::newRow("de Souza under D") << "de Souza"
                                      << "d"
                                      << "D";
}

void TestForContacts::newContactFiledUnder() {
    QFETCH(QString, surname);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    EnterContacts(QStringLiteral("Contacts"));
    QString title, firstFocus, letter;
    QPoint place;
    // Starts at the value the test rejects, so a callback that did not run cannot pass for a
    // disabled box.
    bool letterEnabled = true;
    // Has to be queued before the click on ComNew, which opens the editor. The locals are captured
    // by reference and outlive that click.
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        title = dialog.windowTitle();
        place = dialog.pos();
        firstFocus = Focused();
        letterEnabled = dialog.TexFileUnder->isEnabled();
        Type(surname);
        Tab();
        letter = dialog.TexFileUnder->text();
        dialog.TexNames->setText(QStringLiteral("Ann"));
        dialog.ComOkay->click();
    });
    main->ComNew->click();
    QCOMPARE(title, QStringLiteral("New Contact"));
    QCOMPARE(place, Twips::Point(main->LeftTwips() + 480, main->TopTwips()));
    QCOMPARE(firstFocus, QStringLiteral("TexSurname"));
    QVERIFY(!letterEnabled);
    QCOMPARE(letter, shown);
    const QVariantMap row = Stored();
    QCOMPARE(row["surname"].toString(), surname);
    QCOMPARE(row["file_under"].toString(), stored);
    QCOMPARE(row["names"].toString(), QStringLiteral("Ann"));
    QCOMPARE(row["address"].toString(), QString());
    QCOMPARE(row["info_plus"].toString(), QString());  // a new contact starts without a note
    QCOMPARE(row["category"].toString(), QStringLiteral("Contacts"));
    // The view stays at its letter: the contact is listed only there.
    QCOMPARE(main->LabLetter->text(), QStringLiteral("A"));
    // Column 2 is empty in a row without an entry, so this means that nothing is listed under A.
    QVERIFY(main->FGrPaper->TextMatrix(0, 2).isEmpty());
    // Puts the label one letter back and lets the button step forward, so the window itself fills
    // the sheet. For "smith" the label goes to R and the click leads to S.
    main->LabLetter->setText(Letters::PreviousLetter(stored));
    main->ComNextLetter->click();
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), surname);
}

// The first three rows have no letter in the surname. The last two have a good surname, so the
// refusal has to come from the File Under box.
void TestForContacts::refused_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("digits only") << "12345" << false << ""
                                 << "Invalid surname."
                                 << "TexSurname";
    QTest::newRow("punctuation only") << "--" << false << ""
                                      << "Invalid surname."
                                      << "TexSurname";
    QTest::newRow("empty") << "" << false << ""
                           << "Invalid surname."
                           << "TexSurname";
    QTest::newRow("File Under ticked, box empty") << "Okafor" << true << ""
                                                  << "Invalid 'File Under' value."
                                                  << "TexFileUnder";
    QTest::newRow("File Under ticked, a digit") << "Okafor" << true << "7"
                                                << "Invalid 'File Under' value."
                                                << "TexFileUnder";
}

void TestForContacts::refused() {
    QFETCH(QString, surname);
    QFETCH(bool, ticked);
    QFETCH(QString, letter);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    EnterContacts(QStringLiteral("Contacts"));
    bool stayedOpen = false;
    QString focusAfter;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        Type(surname);
        // Ticking enables TexFileUnder and moves the focus there, so Type reaches it. The box may
        // already hold a letter from the surname: selectAll lets a typed one replace it, and the
        // empty case needs clear, because typing nothing leaves the old letter.
        if (ticked) {
            dialog.CheFileUnder->click();
            dialog.TexFileUnder->selectAll();
            Type(letter);
            if (letter.isEmpty()) dialog.TexFileUnder->clear();
        }
        dialog.ComOkay->click();
        // Visibility and focus are read before Cancel, which is still needed to end the dialog
        // after a refusal.
        stayedOpen = dialog.isVisible();
        focusAfter = Focused();
        dialog.ComCancel->click();
    });
    main->ComNew->click();
    QVERIFY(stayedOpen);
    QCOMPARE(focusAfter, focus);
    QCOMPARE(env->prompts.Shown.size(), 1);
    QCOMPARE(env->prompts.Shown[0].icon, Prompts::Icon::Exclamation);
    QCOMPARE(env->prompts.Shown[0].title, QStringLiteral("Quorvin"));
    QCOMPARE(env->prompts.TakeTexts(), QStringList{message});
    QCOMPARE(Count(), 0);
}

// Both rows first save Lyle under a hand-set M. On Edit the tick is gone: saving as it stands
// derives L from the surname again, while ticking and typing m keeps M.
void TestForContacts::handSetLetterKeptOnlyWhileTicked_data() {
    QTest::addColumn<bool>("tickAgain");
    QTest::addColumn<QString>("afterEdit");
    QTest::newRow("left clear: derived anew") << false << "L";
    QTest::newRow("ticked again: kept") << true << "M";
}

void TestForContacts::handSetLetterKeptOnlyWhileTicked() {
    QFETCH(bool, tickAgain);
    QFETCH(QString, afterEdit);
    EnterContacts(QStringLiteral("Contacts"));
    QString focusOnTick;
    bool enabledOnTick = false;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        Type(QStringLiteral("Lyle"));
        dialog.CheFileUnder->click();
        enabledOnTick = dialog.TexFileUnder->isEnabled();
        focusOnTick = Focused();
        Type(QStringLiteral("m"));  // replaces the selected "L"
        dialog.ComOkay->click();
    });
    main->ComNew->click();
    QVERIFY(enabledOnTick);
    QCOMPARE(focusOnTick, QStringLiteral("TexFileUnder"));
    QCOMPARE(Stored()["file_under"].toString(), QStringLiteral("M"));

    // Lyle is filed under M, not L, so the sheet has to be at M. Stepping back to L and forward
    // again makes the window list the saved contact.
    main->LabLetter->setText(QStringLiteral("M"));
    main->ComLastLetter->click();
    main->ComNextLetter->click();
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("Lyle"));
    main->FGrPaper->ClickCell(0, 0);

    QString shownLetter;
    bool shownTicked = true, shownEnabled = true;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        shownLetter = dialog.TexFileUnder->text();
        shownTicked = dialog.CheFileUnder->isChecked();
        shownEnabled = dialog.TexFileUnder->isEnabled();
        if (tickAgain) {
            // The tick selects the letter in the box, so the m replaces it instead of meeting the
            // limit of one character.
            dialog.CheFileUnder->click();
            Type(QStringLiteral("m"));
        }
        dialog.ComOkay->click();
    });
    main->ComEdit->click();
    QCOMPARE(shownLetter, QStringLiteral("M"));
    QVERIFY(!shownTicked);
    QVERIFY(!shownEnabled);
    QCOMPARE(Stored()["file_under"].toString(), afterEdit);
}

// Edits a contact written straight into the table, to see what the editor leaves alone and how it
// treats line breaks: the address is stored with CR LF, shown with LF and saved with CR LF again.
void TestForContacts::editKeepsCodeAndNote() {
    EnterContacts(QStringLiteral("Contacts"));
    env->common->Db->Execute(
        QStringLiteral("insert into contacts (cat_code, surname, file_under, names, address, email, info_plus) "
                       "values (1, 'Abara', 'A', 'Kemi', ?, 'kemi@example.org', 'Not empty')"),
        {QStringLiteral("1 High Street\r\nLeeds")});
    // Compared after the save to prove that the row was updated, not deleted and inserted anew.
    const QVariant code = Stored()["code"];
    // The window does not know of the inserted row yet; going to B and back to A lists it.
    main->ComNextLetter->click();
    main->ComLastLetter->click();
    main->FGrPaper->ClickCell(0, 1);
    QString title, address;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        title = dialog.windowTitle();
        address = dialog.TexAddress->toPlainText();
        dialog.TexNames->setText(QStringLiteral("Kemi Ada"));
        dialog.TexAddress->appendPlainText(QStringLiteral("LS1 1AA"));
        dialog.TexWorkTel->setText(QStringLiteral("0113 496 0000"));
        dialog.ComOkay->click();
    });
    main->ComEdit->click();
    QCOMPARE(title, QStringLiteral("Edit Contact"));
    QCOMPARE(address, QStringLiteral("1 High Street\nLeeds"));
    const QVariantMap row = Stored();
    QCOMPARE(Count(), 1);
    QCOMPARE(row["code"], code);
    QCOMPARE(row["info_plus"].toString(), QStringLiteral("Not empty"));
    QCOMPARE(row["names"].toString(), QStringLiteral("Kemi Ada"));
    QCOMPARE(row["address"].toString(), QStringLiteral("1 High Street\r\nLeeds\r\nLS1 1AA"));
    QCOMPARE(row["email"].toString(), QStringLiteral("kemi@example.org"));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("Abara +"));
    // Column 1 is put together from the names and surname, the address lines and the labelled
    // details. The home and mobile numbers are empty and give no line, and the last line ends with
    // CR LF too.
    QCOMPARE(main->FGrPaper->TextMatrix(0, 1),
             QStringLiteral("Kemi Ada Abara\r\n1 High Street\r\nLeeds\r\nLS1 1AA\r\nWork: 0113 496 0000\r\n"
                            "Email: kemi@example.org"));
}

// After a save into another category the main window moves there, unless it shows all categories.
// In that view the editor starts at Contacts, since [All categories] is not in its own list.
void TestForContacts::savingSwitchesCategory_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("offered");  // chosen in the editor at first
    QTest::addColumn<QString>("savedInto");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("another category: the main window follows") << "Family"
                                                               << "Family"
                                                               << "Work"
                                                               << "Work";
    QTest::newRow("the category shown") << "Family"
                                        << "Family"
                                        << "Family"
                                        << "Family";
    QTest::newRow("all categories stay") << "[All categories]"
                                         << "Contacts"
                                         << "Work"
                                         << "[All categories]";
}

void TestForContacts::savingSwitchesCategory() {
    QFETCH(QString, shown);
    QFETCH(QString, offered);
    QFETCH(QString, savedInto);
    QFETCH(QString, shownAfter);
    // Work goes in first, yet the editor is expected to list Family above it and Contacts last.
    AddCategory(QStringLiteral("Work"));
    AddCategory(QStringLiteral("Family"));
    EnterContacts(shown);
    // Walsh will be filed under W, so with the label already there the contact has to appear
    // without a change of letter.
    main->LabLetter->setText(QStringLiteral("W"));
    QStringList items;
    QString chosen;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        items = Items(*dialog.CmbCategory);
        chosen = dialog.CmbCategory->currentText();
        // Changing the index from code leaves the focus in the surname box, so the Type below
        // still goes there.
        dialog.CmbCategory->setCurrentIndex(dialog.CmbCategory->findText(savedInto));
        Type(QStringLiteral("Walsh"));
        dialog.ComOkay->click();
    });
    main->ComNew->click();
    QCOMPARE(items, (QStringList{"Family", "Work", "Contacts"}));
    QCOMPARE(chosen, offered);
    QCOMPARE(Stored()["category"].toString(), savedInto);
    QCOMPARE(main->CmbContacts->currentText(), shownAfter);
    QCOMPARE(env->common->Window.ContactCategory, shownAfter);
    QCOMPARE(main->LabLetter->text(), QStringLiteral("W"));
    QCOMPARE(main->FGrPaper->TextMatrix(0, 0), QStringLiteral("Walsh"));
}

void TestForContacts::tabOrderLimitsAndCancel() {
    EnterContacts(QStringLiteral("Contacts"));
    QStringList order;
    QList<int> limits;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        // There are eleven stops, so the twelfth name recorded shows the order coming round to
        // TexSurname. A QPlainTextEdit takes Tab as text by default, so the run also proves that
        // the address box passes it on.
        for (int i = 0; i < 12; ++i) {
            order << Focused();
            Tab();
        }
        // The order here is that of the expected limits, with 1 for the letter and 60 for the
        // email. TexAddress is left out because a QPlainTextEdit has no maxLength.
        for (QLineEdit* box : {dialog.TexSurname, dialog.TexFileUnder, dialog.TexNames, dialog.TexWorkTel,
                               dialog.TexHomeTel, dialog.TexMobileTel, dialog.TexEmail})
            limits << box->maxLength();
        // Gives Cancel something to throw away: the surname is valid, so the count of 0 shows that
        // neither Return nor Escape saved it.
        dialog.TexSurname->setText(QStringLiteral("Okafor"));
        dialog.TexEmail->setText(QStringLiteral("ada@example.org"));
        QTest::keyClick(&dialog, Qt::Key_Return);  // no button answers Enter
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    main->ComNew->click();
    // The File Under box is skipped while it is disabled; the category list comes last.
    QCOMPARE(order, (QStringList{"TexSurname", "CheFileUnder", "TexNames", "TexAddress", "TexWorkTel", "TexHomeTel",
                                 "TexMobileTel", "TexEmail", "ComOkay", "ComCancel", "CmbCategory", "TexSurname"}));
    QCOMPARE(limits, (QList<int>{30, 1, 30, 30, 30, 30, 60}));
    QCOMPARE(Count(), 0);
}

void TestForContacts::failedSaveKeepsWhatWasTyped() {
    AddCategory(QStringLiteral("Family"));
    EnterContacts(QStringLiteral("Family"));
    bool stayedOpen = false;
    QString surname;
    env->prompts.OnNextModal<ForContacts>([&](ForContacts& dialog) {
        QVERIFY(Activate(dialog));
        Type(QStringLiteral("Okafor"));
        // Done inside the callback, when the editor has already offered Family. The input is
        // valid, so it is the save itself that fails.
        env->common->Db->Execute(QStringLiteral("delete from contact_cat where name = 'Family'"));
        dialog.ComOkay->click();
        stayedOpen = dialog.isVisible();
        surname = dialog.TexSurname->text();
        dialog.ComCancel->click();
    });
    main->ComNew->click();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"There is no category called \"Family\"."});
    QVERIFY(stayedOpen);
    QCOMPARE(surname, QStringLiteral("Okafor"));
    QCOMPARE(Count(), 0);
}

// A contact deleted meanwhile: the editor says so and is not shown (an unscripted dialog fails).
void TestForContacts::vanishedContactIsNotOpened() {
    EnterContacts(QStringLiteral("Contacts"));
    env->common->Db->Execute(
        QStringLiteral("insert into contacts (cat_code, surname, file_under) values (1, 'Abara', 'A')"));
    // Lists and selects the row while it still exists. The sheet is not asked to refill after the
    // delete, so Edit starts from an entry that the table no longer has.
    main->ComNextLetter->click();
    main->ComLastLetter->click();
    main->FGrPaper->ClickCell(0, 0);
    env->common->Db->Execute(QStringLiteral("delete from contacts"));
    main->ComEdit->click();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"The contact no longer exists."});
}

QUORVIN_TEST_MAIN(TestForContacts)
#include "tst_forcontacts.moc"
