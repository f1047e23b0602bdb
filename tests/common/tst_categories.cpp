/*
 * Checks which category names the store takes and what renaming or deleting a category does to
 * entries and their note files. Each test and each data row gets its own data set on disk, opened
 * in init and dropped in cleanup. A test first adds categories, then files entries under the codes
 * it got back, then calls CategoryStore and reads the outcome from the database and from the note
 * files. The kind, task or contact, selects the tables and the prefix of the note files, so the
 * same test body can serve both.
 */
#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/categories/Categories.h"
#include "common/categories/CategoryStore.h"
#include "common/datasets/DataSets.h"
#include "storage/Database.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

// The categories in the database: which names can be taken, and what deleting a category
// does to its entries and their notes.
class TestCategories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void freshDataSetHasNoUserCategories();
    void nameRefusal_data();
    void nameRefusal();
    void renameKeepsEntriesAndSpareBuiltIn();
    void destinationsStartWithBuiltInAndLeaveOutDeleted();
    void deleteMovesOrDeletesEntries_data();
    void deleteMovesOrDeletesEntries();
    void failedDeletionChangesNothing();
    void noteThatStaysIsReported();

private:
    // The reference holds only as long as env->common->Db keeps this database, that is from init
    // to cleanup.
    Database& Db() { return *env->common->Db; }
    int AddCategory(CategoryKind kind, const QString& name);
    // An entry of the category, with a note file when note is given.
    int AddEntry(CategoryKind kind, int category, const QString& note = QString());
    QString NoteOf(CategoryKind kind, int code) const;
    // The codes of the entries, each with its category's name: "code:category".
    QStringList Entries(CategoryKind kind);

    std::unique_ptr<TestEnv> env;
};

// Qt Test runs this before each test and before each data row, so no categories or codes carry
// over from one row to the next. DataDir has to end in a separator, because NoteOf appends the
// file name straight to it.
void TestCategories::init() {
    env = std::make_unique<TestEnv>();
    env->common->DataDir = env->MakeDataSet();
    QVERIFY(DataSets::OpenDataSet(*env->common, env->common->DataDir));
}

// Db is reset by hand before env is destroyed, so the database goes first, whatever the order in
// which env's own members are torn down.
void TestCategories::cleanup() {
    env->Check();
    env->common->Db.reset();
    env.reset();
}

// The code is looked up by name after the insert, so the helper also depends on Code finding the
// name just added.
int TestCategories::AddCategory(CategoryKind kind, const QString& name) {
    CategoryStore::Add(Db(), kind, name);
    return CategoryStore::Code(Db(), kind, name);
}

// Adds the row through a recordset and fills only the fields its kind has. Without a note the row
// gets an empty flag and no file; with one it gets both, so flag and file agree from the start.
int TestCategories::AddEntry(CategoryKind kind, int category, const QString& note) {
    Recordset rs = Db().OpenRecordset(TablesOf(kind).entries, RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField(u"cat_code", category);
    if (kind == CategoryKind::Task) {
        rs.SetField(u"priority", 1);
        rs.SetField(u"completed", false);
        rs.SetField(u"text", QStringLiteral("a task"));
    } else {
        rs.SetField(u"surname", QStringLiteral("Lee"));
        rs.SetField(u"file_under", QStringLiteral("L"));
    }
    rs.SetField(u"info_plus", note.isEmpty() ? QString() : QStringLiteral("Not empty"));
    // The code is read while the new row is still pending, before Update, because it is both the
    // return value and part of the note's file name.
    const int code = rs.Field(u"code").toInt();
    rs.Update();
    if (!note.isEmpty()) {
        QFile file(NoteOf(kind, code));
        // QVERIFY returns without a value and so cannot be used in a function that returns int; a
        // note that cannot be written ends the run instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(note.toUtf8()) < 0) qFatal("cannot write a note");
    }
    return code;
}

// The name is built from kind and code alone: the task with code 3 has "ta3.ip", the contact with
// code 3 has "co3.ip". The category plays no part, so moving an entry leaves its note where it is.
QString TestCategories::NoteOf(CategoryKind kind, int code) const {
    return env->common->DataDir + (kind == CategoryKind::Task ? QStringLiteral("ta") : QStringLiteral("co")) +
           QString::number(code) + QStringLiteral(".ip");
}

// The left join keeps an entry whose category row is missing. An entry left behind by a deletion
// therefore still shows up in the list and fails the comparison, where an inner join would hide
// it. Ordering by code makes the list comparable as a whole.
QStringList TestCategories::Entries(CategoryKind kind) {
    const CategoryTables& tables = TablesOf(kind);
    QStringList entries;
    const QString filed =
        QStringLiteral("select e.code, c.name from %1 e left join %2 c on c.code = e.cat_code order by e.code");
    Recordset rs = Db().OpenRecordset(filed.arg(tables.entries, tables.categories), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        entries << QString::number(rs.Int(u"code")) + QLatin1Char(':') + rs.Text(u"name");
    return entries;
}

// The built-in category of each kind exists from the start, but UserNames leaves it out.
void TestCategories::freshDataSetHasNoUserCategories() {
    QCOMPARE(CategoryStore::UserNames(Db(), CategoryKind::Task), QStringList());
    QCOMPARE(CategoryStore::UserNames(Db(), CategoryKind::Contact), QStringList());
}

// The rows count on the two task categories that nameRefusal adds first, "Home" and "été". That is
// why "hOME" is refused for tasks while "Home" is free for contacts.
void TestCategories::nameRefusal_data() {
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");  // empty: the name can be taken
    const QString exists = QStringLiteral("That category already exists.");
    const QString tooLong = QStringLiteral("A category name can be at most 30 characters long.");
    QTest::newRow("the built-in task category in lower case") << true << "tasks" << exists;
    QTest::newRow("the built-in contact category in capitals") << false << "CONTACTS" << exists;
    QTest::newRow("a user's category in other letter case") << true << "hOME" << exists;
    QTest::newRow("a user's category is one kind's only") << false << "Home"
                                                          << "";
    QTest::newRow("the other kind's built-in name") << false << "Tasks"
                                                    << "";
    // Folding only ASCII letters would keep É and é apart and let this name through.
    QTest::newRow("a case-folded non-ASCII name") << true << QString::fromUtf8("ÉTÉ") << exists;
    QTest::newRow("30 characters") << true << QString(30, QLatin1Char('x')) << "";
    QTest::newRow("31 characters") << true << QString(31, QLatin1Char('x')) << tooLong;
    // The field counts characters: 30 outside the BMP are 60 UTF-16 units.
    QString clefs;
    for (int i = 0; i < 30; ++i) clefs += QString::fromUcs4(U"\U0001D11E", 1);
    QTest::newRow("30 characters outside the BMP") << true << clefs << "";
    // Refused although no category of that name is in the database.
    QTest::newRow("the list's name for all categories") << true << "[all categories]"
                                                        << "That name is reserved.";
}

void TestCategories::nameRefusal() {
    QFETCH(bool, tasks);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    AddCategory(CategoryKind::Task, QStringLiteral("Home"));
    AddCategory(CategoryKind::Task, QString::fromUtf8("été"));
    const CategoryKind kind = tasks ? CategoryKind::Task : CategoryKind::Contact;
    // No refusal comes back as an empty optional, which value_or turns into the empty string that
    // the rows use for "can be taken".
    QCOMPARE(CategoryStore::NameRefusal(Db(), kind, name).value_or(QString()), refusal);
    if (refusal.isEmpty()) {
        CategoryStore::Add(Db(), kind, name);  // what was not refused, the database takes
        // The comparison is exact, so the name must come back unchanged: a 30-character name cut
        // short on the way in would fail here.
        QVERIFY(CategoryStore::UserNames(Db(), kind).contains(name));
    }
}

// The old name is given as "home" to show that the lookup ignores letter case. The entry is never
// touched, yet it reads ":House" afterwards, since it refers to its category by code.
void TestCategories::renameKeepsEntriesAndSpareBuiltIn() {
    const int home = AddCategory(CategoryKind::Task, QStringLiteral("Home"));
    const int task = AddEntry(CategoryKind::Task, home);
    CategoryStore::Rename(Db(), CategoryKind::Task, QStringLiteral("home"), QStringLiteral("House"));
    QCOMPARE(CategoryStore::UserNames(Db(), CategoryKind::Task), QStringList{QStringLiteral("House")});
    QCOMPARE(Entries(CategoryKind::Task), QStringList{QString::number(task) + QStringLiteral(":House")});

    // Both spellings are tried, as a check that compared exactly would let "tasks" slip past and
    // change the built-in category.
    for (const QString& builtIn : {QStringLiteral("Tasks"), QStringLiteral("tasks")}) {
        QVERIFY_THROWS_EXCEPTION(Error,
                                 CategoryStore::Rename(Db(), CategoryKind::Task, builtIn, QStringLiteral("Chores")));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 CategoryStore::Delete(Db(), env->common->DataDir, CategoryKind::Task, builtIn, {}));
    }
    // After the refused calls the built-in category is still there under code 1.
    QCOMPARE(CategoryStore::Code(Db(), CategoryKind::Task, QStringLiteral("Tasks")), 1);
}

// The built-in name comes first and the rest are sorted without regard to case: "work" stands
// between "Archive" and "Zoo", where a sort by character code would put it last. "Bills", the one
// about to be deleted, is missing.
void TestCategories::destinationsStartWithBuiltInAndLeaveOutDeleted() {
    for (const char* name : {"work", "Archive", "Zoo", "Bills"})
        AddCategory(CategoryKind::Contact, QLatin1String(name));
    QCOMPARE(CategoryStore::Destinations(Db(), CategoryKind::Contact, QStringLiteral("Bills")),
             (QStringList{"Contacts", "Archive", "work", "Zoo"}));
}

void TestCategories::deleteMovesOrDeletesEntries_data() {
    QTest::addColumn<bool>("tasks");
    QTest::addColumn<bool>("move");
    QTest::newRow("tasks moved") << true << true;
    QTest::newRow("tasks deleted") << true << false;
    QTest::newRow("contacts moved") << false << true;
    QTest::newRow("contacts deleted") << false << false;
}

// The entries of one category go, or go elsewhere; the others and every other note stay.
void TestCategories::deleteMovesOrDeletesEntries() {
    QFETCH(bool, tasks);
    QFETCH(bool, move);
    const CategoryKind kind = tasks ? CategoryKind::Task : CategoryKind::Contact;
    const QString builtIn = TablesOf(kind).builtIn;
    const int old = AddCategory(kind, QStringLiteral("Old"));
    const int kept = AddCategory(kind, QStringLiteral("Kept"));
    const int a = AddEntry(kind, old, QStringLiteral("note a"));
    // An entry without a note file: its deletion must not be reported as a note that could not be
    // removed.
    const int b = AddEntry(kind, old);
    const int c = AddEntry(kind, kept, QStringLiteral("note c"));
    // The other kind's entry of the same code keeps its note too.
    const CategoryKind other = tasks ? CategoryKind::Contact : CategoryKind::Task;
    const int foreign = AddEntry(other, 1, QStringLiteral("foreign"));
    // Each kind numbers its entries by itself, so the first of each gets the same code. Only then
    // does the foreign note show that the deletion goes by kind as well as by code.
    QCOMPARE(foreign, a);

    // An empty optional deletes the entries; a name moves them there.
    const QStringList left = CategoryStore::Delete(Db(), env->common->DataDir, kind, QStringLiteral("old"),
                                                   move ? std::optional<QString>(builtIn) : std::nullopt);
    QCOMPARE(left, QStringList());
    QCOMPARE(CategoryStore::UserNames(Db(), kind), QStringList{QStringLiteral("Kept")});
    const QString n = QStringLiteral("%1:%2");
    if (move) {
        QCOMPARE(Entries(kind),
                 (QStringList{n.arg(a).arg(builtIn), n.arg(b).arg(builtIn), n.arg(c).arg(QStringLiteral("Kept"))}));
        QVERIFY(QFile::exists(NoteOf(kind, a)));
    } else {
        QCOMPARE(Entries(kind), QStringList{n.arg(c).arg(QStringLiteral("Kept"))});
        QVERIFY(!QFile::exists(NoteOf(kind, a)));
    }
    QVERIFY(QFile::exists(NoteOf(kind, c)));
    QVERIFY(QFile::exists(NoteOf(other, foreign)));
}

// A refusal after the entries were already moved or deleted: the whole deletion is undone and
// no note file is touched.
void TestCategories::failedDeletionChangesNothing() {
    const int old = AddCategory(CategoryKind::Task, QStringLiteral("Old"));
    const int a = AddEntry(CategoryKind::Task, old, QStringLiteral("note a"));
    const QStringList before = Entries(CategoryKind::Task);
    // The trigger makes only the delete on task_cat fail; the statements that move or delete
    // entries still succeed, so there is something to undo.
    Db().Execute(
        QStringLiteral("create trigger keep_categories before delete on task_cat "
                       "begin select raise(abort, 'categories are kept'); end"));
    // Both ways run on the same data, so the second pass also depends on the first having left
    // everything as it was.
    for (const std::optional<QString>& moveTo :
         {std::optional<QString>(QStringLiteral("Tasks")), std::optional<QString>()}) {
        QVERIFY_THROWS_EXCEPTION(Error, CategoryStore::Delete(Db(), env->common->DataDir, CategoryKind::Task,
                                                              QStringLiteral("Old"), moveTo));
        QCOMPARE(Entries(CategoryKind::Task), before);
        QCOMPARE(CategoryStore::UserNames(Db(), CategoryKind::Task), QStringList{QStringLiteral("Old")});
        QVERIFY(QFile::exists(NoteOf(CategoryKind::Task, a)));
    }
}

// The rows are gone for good by then: a note that cannot be removed is only reported, and
// the other notes still go.
void TestCategories::noteThatStaysIsReported() {
    const int old = AddCategory(CategoryKind::Contact, QStringLiteral("Old"));
    const int stuck = AddEntry(CategoryKind::Contact, old, QStringLiteral("note"));
    const int other = AddEntry(CategoryKind::Contact, old, QStringLiteral("note"));
    // A folder in place of the note file: it cannot be removed as a file.
    QVERIFY(QFile::remove(NoteOf(CategoryKind::Contact, stuck)));
    // The inner folder keeps this one from being empty, so removing it as an empty folder would
    // fail too.
    QVERIFY(QDir().mkpath(NoteOf(CategoryKind::Contact, stuck) + QStringLiteral("/inside")));
    const QStringList left =
        CategoryStore::Delete(Db(), env->common->DataDir, CategoryKind::Contact, QStringLiteral("Old"), std::nullopt);
    QCOMPARE(left.size(), 1);
    // Only the file name is looked for, which leaves the wording around it free.
    QVERIFY2(left[0].contains(QStringLiteral("co%1.ip").arg(stuck)), qPrintable(left[0]));
    QCOMPARE(Entries(CategoryKind::Contact), QStringList());
    QVERIFY(!QFile::exists(NoteOf(CategoryKind::Contact, other)));
}

QUORVIN_TEST_MAIN(TestCategories)
#include "tst_categories.moc"
