/*
 * Drives the main form against a fresh data set for each test row: contacts are written straight
 * into the tables, Contacts mode is entered, and the grid, the buttons, the menus and the shared
 * Window state are read back. EnterContacts refills the category lists and builds the view, so
 * categories and contacts are written before it. The letter is the text of LabLetter, which a test
 * sets before entering the mode or before stepping on from it. The letter picker is modal, so the
 * handler that answers it is queued with OnNextModal before the click that opens it.
 */
#include "common/ModCommon.h"
#include "common/views/Views.h"
#include "forms/main/ForMain.h"
#include "forms/pickers/ForAlphabet.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using ButtonStates = QList<bool>;  // Smallest, Smaller, Larger, Largest, Edit, Delete, Info Plus

// One contact as the tests write it into the table; the view only reads.
struct Contact {
    QString surname;
    // The letter the contact is listed under; it need not be the first letter of the surname.
    QString fileUnder;
    // The name of a row in contact_cat, which AddContact turns into its code. The default is used
    // without AddCategory, so a new data set must already have it.
    QString category = QStringLiteral("Contacts");
    QString names;
    QString address;
    QString workTel;
    QString homeTel;
    QString mobileTel;
    QString email;
    // Written as the text "Not empty" or as a null string; it shows as a "+" after the surname in
    // column 0.
    bool infoPlus = false;
};

// The least a contact needs to be listed. The letter is passed separately, not taken from the
// surname, so that a test can make the two differ.
Contact Filed(const QString& surname, const QString& letter, const QString& category = QStringLiteral("Contacts")) {
    Contact c;
    c.surname = surname;
    c.fileUnder = letter;
    c.category = category;
    return c;
}

// The address book in Contacts mode: the letter, the category, the cards, and the letter picker.
class TestContacts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void cards_data();
    void cards();
    void allCategoriesInOneSurnameOrder();
    void handSetLetterListedOnlyThere();
    void stepsRoundTheAlphabet_data();
    void stepsRoundTheAlphabet();
    void manyAndNone();
    void pickerLayout();
    void pickerSameLetterOrCancelChangesNothing_data();
    void pickerSameLetterOrCancelChangesNothing();
    void pickerOtherLetterRebuilds();
    void vanishedCategoryIsReported();

private:
    int AddCategory(const QString& name);
    int AddContact(const Contact& c);
    void EnterContacts(const QString& category = QString());
    QStringList Column(int col) const;
    ButtonStates States() const;

    // Declared before main so that it is destroyed after it: the form is built on *env->common.
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ForMain> main;
};

// Qt Test runs this before each data row, so no row sees the contacts or the selection of another.
void TestContacts::init() {
    env = std::make_unique<TestEnv>();
    main = std::make_unique<ForMain>(*env->common);
    QVERIFY(main->Form_Load(env->MakeDataSet()));
}

// Check runs while the form still exists, and the form goes before the environment it was built
// on.
void TestContacts::cleanup() {
    env->Check();
    main.reset();
    env.reset();
}

// Returns the new category's code, read between AddNew and Update while the new record is still
// the one being edited. The combo box lists the category after the next EnterContacts.
int TestContacts::AddCategory(const QString& name) {
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("contact_cat"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"name", name);
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

// The category must exist before the call, since its code is looked up by name. The name is bound
// as a parameter, so an apostrophe as in "Tom's club" does no harm. The new contact's code is
// returned, for comparison with column 2 of the grid.
int TestContacts::AddContact(const Contact& c) {
    Recordset cat = env->common->Db->OpenRecordset(QStringLiteral("select code from contact_cat where name = ?"),
                                                   RecordsetType::ForwardOnly, {c.category});
    const int catCode = cat.Int(u"code");
    cat.Close();
    Recordset rs = env->common->Db->OpenRecordset(QStringLiteral("contacts"), RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"cat_code", catCode);
    rs.SetField(u"surname", c.surname);
    rs.SetField(u"file_under", c.fileUnder);
    rs.SetField(u"names", c.names);
    rs.SetField(u"address", c.address);
    rs.SetField(u"work_tel", c.workTel);
    rs.SetField(u"home_tel", c.homeTel);
    rs.SetField(u"mobile_tel", c.mobileTel);
    rs.SetField(u"email", c.email);
    rs.SetField(u"info_plus", c.infoPlus ? QStringLiteral("Not empty") : QString());
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    return code;
}

// Contacts mode, with the category lists refilled from what the test wrote.
void TestContacts::EnterContacts(const QString& category) {
    Views::FillContactCategories(*env->common);
    main->ChooseItem(main->CmbMode, main->CmbMode->findText(QStringLiteral("Contacts")));
    // Without a category the selection stays as it is. findText gives -1 for a name that is not in
    // the list, so a category has to be added before this call.
    if (!category.isEmpty()) main->ChooseItem(main->CmbContacts, main->CmbContacts->findText(category));
}

// Column 2 holds the entry's code and is blank in the rows that merely fill the grid. Reading
// stops at the first blank code, so a letter without contacts gives an empty list although the
// grid has eleven rows.
QStringList TestContacts::Column(int col) const {
    QStringList texts;
    for (int row = 0; row < main->FGrPaper->Rows() && !main->FGrPaper->TextMatrix(row, 2).isEmpty(); ++row)
        texts << main->FGrPaper->TextMatrix(row, col);
    return texts;
}

// The order must match the one given at ButtonStates, because the lists are compared by position.
ButtonStates TestContacts::States() const {
    return {main->ComSmallest->isEnabled(), main->ComSmaller->isEnabled(), main->ComLarger->isEnabled(),
            main->ComLargest->isEnabled(),  main->ComEdit->isEnabled(),    main->ComDelete->isEnabled(),
            main->ComInfoPlus->isEnabled()};
}

// ---- the view

void TestContacts::cards_data() {
    QTest::addColumn<Contact>("contact");
    QTest::addColumn<QString>("column0");
    QTest::addColumn<QString>("card");
    Contact bare = Filed(QStringLiteral("Lee"), QStringLiteral("L"));
    QTest::newRow("only a surname: a one-line card") << bare << "Lee"
                                                     << "Lee";
    Contact work = bare;
    work.names = QStringLiteral("Ann");
    work.workTel = QStringLiteral("0123 456");
    QTest::newRow("names and the work telephone") << work << "Lee"
                                                  << "Ann Lee\r\nWork: 0123 456";
    // The note must show in column 0 alone: "Lee +" there, but plain "Lee" as the first line of
    // the card.
    Contact noNames = bare;
    noNames.email = QStringLiteral("lee@example.org");
    noNames.infoPlus = true;
    QTest::newRow("no names, a note: the mark in column 0 only") << noNames << "Lee +"
                                                                 << "Lee\r\nEmail: lee@example.org";
    // Filled by position, in the order the fields are declared in Contact. Nearly all are strings,
    // so reordering the fields would still compile and put the values in the wrong places.
    Contact full{QStringLiteral("Lee"),
                 QStringLiteral("L"),
                 QStringLiteral("Contacts"),
                 QStringLiteral("Ann Mary"),
                 QStringLiteral("1 High Street\r\nLeeds"),
                 QStringLiteral("0113 1"),
                 QStringLiteral("0113 2"),
                 QStringLiteral("07700 3"),
                 QStringLiteral("ann@example.org"),
                 true};
    QTest::newRow("full") << full << "Lee +"
                          << "Ann Mary Lee\r\n1 High Street\r\nLeeds\r\nWork: 0113 1\r\nHome: 0113 2\r\n"
                             "Mobile: 07700 3\r\nEmail: ann@example.org";
}

void TestContacts::cards() {
    QFETCH(Contact, contact);
    QFETCH(QString, column0);
    QFETCH(QString, card);
    const int code = AddContact(contact);
    EnterContacts();
    // The mode is entered first, then the label is set to K and stepped once, so the view of L
    // that is checked comes from the letter button and not from entering the mode.
    main->LabLetter->setText(QStringLiteral("K"));
    main->ComNextLetter->click();
    QCOMPARE(Column(0), QStringList{column0});
    QCOMPARE(Column(1), QStringList{card});
    QCOMPARE(Column(2), QStringList{QString::number(code)});
    // The row keeps the height of 240 whatever the card holds: the full contact has seven lines,
    // the bare one a single line.
    QCOMPARE(main->FGrPaper->RowHeight(0), 240);
}

// Contacts of three categories are added out of order and in mixed case. The expected Lamb, LAW,
// lee, Lord ignores case; by character code LAW would come first and lee last. Smith is filed
// under S and must not appear.
void TestContacts::allCategoriesInOneSurnameOrder() {
    AddCategory(QStringLiteral("Family"));
    AddCategory(QStringLiteral("Tom's club"));  // a name that would break a spliced query
    AddContact(Filed(QStringLiteral("lee"), QStringLiteral("L"), QStringLiteral("Family")));
    AddContact(Filed(QStringLiteral("Lamb"), QStringLiteral("L"), QStringLiteral("Tom's club")));
    AddContact(Filed(QStringLiteral("LAW"), QStringLiteral("L")));
    AddContact(Filed(QStringLiteral("Lord"), QStringLiteral("L"), QStringLiteral("Family")));
    AddContact(Filed(QStringLiteral("Smith"), QStringLiteral("S"), QStringLiteral("Family")));
    main->LabLetter->setText(QStringLiteral("L"));
    EnterContacts();
    QCOMPARE(main->CmbContacts->currentText(), QStringLiteral("[All categories]"));
    QCOMPARE(Column(0), (QStringList{"Lamb", "LAW", "lee", "Lord"}));

    main->ChooseItem(main->CmbContacts, main->CmbContacts->findText(QStringLiteral("Family")));
    QCOMPARE(Column(0), (QStringList{"lee", "Lord"}));
    main->ChooseItem(main->CmbContacts, main->CmbContacts->findText(QStringLiteral("Tom's club")));
    QCOMPARE(Column(0), QStringList{"Lamb"});
    // The category stays while the letter changes.
    main->ComNextLetter->click();
    QCOMPARE(main->LabLetter->text(), QStringLiteral("M"));
    QCOMPARE(main->CmbContacts->currentText(), QStringLiteral("Tom's club"));
    QCOMPARE(Column(0), QStringList());
}

// Lyle begins with L but is filed under M, so L must stay empty and the step to M must show it:
// the view goes by file_under, not by the surname.
void TestContacts::handSetLetterListedOnlyThere() {
    AddContact(Filed(QStringLiteral("Lyle"), QStringLiteral("M")));
    main->LabLetter->setText(QStringLiteral("L"));
    EnterContacts();
    QCOMPARE(Column(0), QStringList());
    main->ComNextLetter->click();
    QCOMPARE(Column(0), QStringList{"Lyle"});
}

// The button column holds object names for findChild, which gives null for a name no button has,
// so a renamed button needs its row changed too.
void TestContacts::stepsRoundTheAlphabet_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("to");
    QTest::newRow("< on A") << "A"
                            << "ComLastLetter"
                            << "Z";
    QTest::newRow("> on Z") << "Z"
                            << "ComNextLetter"
                            << "A";
    QTest::newRow("> in the middle") << "A"
                                     << "ComNextLetter"
                                     << "B";
}

void TestContacts::stepsRoundTheAlphabet() {
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, to);
    AddContact(Filed(QStringLiteral("Abara"), QStringLiteral("A")));
    AddContact(Filed(QStringLiteral("Byrne"), QStringLiteral("B")));
    AddContact(Filed(QStringLiteral("Zhang"), QStringLiteral("Z")));
    main->LabLetter->setText(from);
    EnterContacts();
    main->findChild<QPushButton*>(button)->click();
    QCOMPARE(main->LabLetter->text(), to);
    // Each of the three letters has one contact whose surname starts with it. Stepping back from A
    // must therefore show just Zhang, which proves that the grid moved along with the label.
    QCOMPARE(Column(0).size(), 1);
    QCOMPARE(Column(0).first().left(1), to);
}

void TestContacts::manyAndNone() {
    // The number is padded to two digits so that surname order equals numeric order: "Quinn 02"
    // sorts before "Quinn 10", and the last row is "Quinn 12". Thirteen entries also exceed the
    // eleven rows of an empty view.
    for (int i = 0; i < 13; ++i)
        AddContact(Filed(QStringLiteral("Quinn %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Q")));
    main->LabLetter->setText(QStringLiteral("Q"));
    EnterContacts();
    QCOMPARE(main->FGrPaper->Rows(), 13);
    QCOMPARE(Column(0).size(), 13);
    QCOMPARE(Column(0).last(), QStringLiteral("Quinn 12"));
    // A row is selected first, so that the checks on the empty letter below show a selection being
    // cleared and not one that never existed.
    main->FGrPaper->ClickCell(3, 0);
    QVERIFY(main->MenEditCopyemail->isEnabled());

    // A letter without contacts: eleven empty rows, nothing to act on.
    main->ComNextLetter->click();
    QCOMPARE(main->FGrPaper->Rows(), 11);
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 3; ++col) QVERIFY(main->FGrPaper->TextMatrix(row, col).isEmpty());
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    // Seven times false, one for each button in States.
    QCOMPARE(States(), ButtonStates(7, false));
    QVERIFY(!main->MenEditCopy->isEnabled());
    QVERIFY(!main->MenEditCopyemail->isEnabled());
    QVERIFY(main->FGrPaper->Visible());
}

// ---- the letter picker

void TestContacts::pickerLayout() {
    EnterContacts();
    QString rows[4];
    QPoint shownAt;
    QString title;
    // The click below returns only once the picker has closed, so the handler copies out what it
    // sees and the checks follow. A failed QCOMPARE inside the handler would merely leave the
    // handler, before Cancel is clicked.
    env->prompts.OnNextModal<ForAlphabet>([&](ForAlphabet& picker) {
        shownAt = picker.pos();
        title = picker.windowTitle();
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 7; ++col)
                rows[row] += picker.FGrAlphabet->TextMatrix(row, col).isEmpty()
                                 ? QStringLiteral(".")
                                 : picker.FGrAlphabet->TextMatrix(row, col);
        picker.ComCancel->click();
    });
    main->LabLetter->Click();
    QCOMPARE(title, QStringLiteral("Alphabet"));
    QCOMPARE(shownAt, Twips::Point(main->LeftTwips() + 1275, main->TopTwips() + 725));
    // A dot stands for an empty cell. The grid has 4 x 7 = 28 cells for 26 letters, so the last
    // row ends in two dots.
    QCOMPARE(rows[0], QStringLiteral("ABCDEFG"));
    QCOMPARE(rows[1], QStringLiteral("HIJKLMN"));
    QCOMPARE(rows[2], QStringLiteral("OPQRSTU"));
    QCOMPARE(rows[3], QStringLiteral("VWXYZ.."));
}

void TestContacts::pickerSameLetterOrCancelChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the letter shown") << "same";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("an empty cell, then Cancel") << "empty";
}

void TestContacts::pickerSameLetterOrCancelChangesNothing() {
    QFETCH(QString, how);
    AddContact(Filed(QStringLiteral("Fischer"), QStringLiteral("F")));
    AddContact(Filed(QStringLiteral("Fernández"), QStringLiteral("F")));
    main->LabLetter->setText(QStringLiteral("F"));
    EnterContacts();
    // Fernández sorts before Fischer, so this selects Fischer in row 1. Making the row larger
    // gives the test a selection, a height and button states that an unwanted rebuild would lose.
    main->FGrPaper->ClickCell(1, 0);
    main->ComLarger->click();
    const ButtonStates before = States();
    bool stayedOpen = false;
    env->prompts.OnNextModal<ForAlphabet>([&](ForAlphabet& picker) {
        if (how == QLatin1String("same")) {
            // Row 0 reads ABCDEFG, so column 5 is F, the letter already shown.
            picker.FGrAlphabet->ClickCell(0, 5);
        } else if (how == QLatin1String("cancel")) {
            picker.ComCancel->click();
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(&picker, Qt::Key_Escape);
        } else {
            // The last cell, after Z, is empty. Clicking it must neither choose a letter nor close
            // the picker, so visibility is noted before Cancel closes it.
            picker.FGrAlphabet->ClickCell(3, 6);
            stayedOpen = picker.isVisible();
            picker.ComCancel->click();
        }
    });
    main->LabLetter->Click();
    if (how == QLatin1String("empty")) QVERIFY(stayedOpen);
    QCOMPARE(main->LabLetter->text(), QStringLiteral("F"));
    QCOMPARE(env->common->Window.SelectedRow, qint16(1));
    QCOMPARE(main->FGrPaper->RowHeight(1), 430);
    QCOMPARE(States(), before);
    QVERIFY(main->MenEditCopyemail->isEnabled());
}

void TestContacts::pickerOtherLetterRebuilds() {
    AddContact(Filed(QStringLiteral("Fischer"), QStringLiteral("F")));
    AddContact(Filed(QStringLiteral("Walsh"), QStringLiteral("W")));
    main->LabLetter->setText(QStringLiteral("F"));
    EnterContacts();
    main->FGrPaper->ClickCell(0, 0);
    main->ComLarger->click();
    // Row 3 starts with V, so column 1 is W. The handler does not cancel; the click on a letter
    // has to close the picker by itself.
    env->prompts.OnNextModal<ForAlphabet>([](ForAlphabet& picker) { picker.FGrAlphabet->ClickCell(3, 1); });
    main->LabLetter->Click();
    QCOMPARE(main->LabLetter->text(), QStringLiteral("W"));
    QCOMPARE(Column(0), QStringList{"Walsh"});
    QCOMPARE(env->common->Window.SelectedRow, qint16(-1));
    // The rebuilt row is back at 240, while the remembered height of 430 outlives the lost
    // selection.
    QCOMPARE(main->FGrPaper->RowHeight(0), 240);
    QCOMPARE(States(), ButtonStates(7, false));
    QCOMPARE(env->common->Window.SelectedRowHeight, qint16(430));  // the next selection gets it again
}

void TestContacts::vanishedCategoryIsReported() {
    AddCategory(QStringLiteral("Family"));
    AddContact(Filed(QStringLiteral("Abara"), QStringLiteral("A"), QStringLiteral("Family")));
    EnterContacts(QStringLiteral("Family"));
    QCOMPARE(Column(0), QStringList{"Abara"});
    // Deleted directly in the table, so the combo box still offers the name and the form learns of
    // the loss at the next rebuild.
    env->common->Db->Execute(QStringLiteral("delete from contact_cat where name = 'Family'"));
    main->ComNextLetter->click();
    QCOMPARE(env->prompts.TakeTexts(), QStringList{"There is no category called \"Family\"."});
    QCOMPARE(env->prompts.Shown.size(), 0);
    // Even a rebuild that ends in a message must leave the grid visible, and without the contact
    // of the letter before.
    QVERIFY(main->FGrPaper->Visible());
    QCOMPARE(Column(0), QStringList());
}

QUORVIN_TEST_MAIN(TestContacts)
#include "tst_contacts.moc"
