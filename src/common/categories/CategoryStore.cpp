/*
 * Keeps the task and contact categories in the database, with one set of functions serving both
 * kinds. A CategoryKind is turned into table names by TablesOf, and these go into the SQL text,
 * while names and codes travel as bound values. NameRefusal judges a typed name and has to run
 * before Add or Rename, which store what they are given. HasEntries and Destinations supply what
 * is needed to choose between moving and deleting entries, and Delete then carries out that
 * choice, first in the database and afterwards among the note files.
 */
#include "CategoryStore.h"

#include "CategoryCodes.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/notes/Notes.h"
#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include <QCoreApplication>

// Both sets are built on the first call and live until the program ends, so callers may hold the
// returned reference.
const CategoryTables& TablesOf(CategoryKind kind) {
    static const CategoryTables tasks{QStringLiteral("task_cat"), QStringLiteral("tasks"),
                                      BuiltInCategory(u"task_cat")};
    static const CategoryTables contacts{QStringLiteral("contact_cat"), QStringLiteral("contacts"),
                                         BuiltInCategory(u"contact_cat")};
    return kind == CategoryKind::Task ? tasks : contacts;
}

namespace {

bool SameName(const QString& a, const QString& b) { return Collation::Compare(a, b) == 0; }

// The most characters the name field holds, as the schema defines it.
int NameSize(const CategoryTables& tables) {
    // A table or field absent from the schema gives a size of 0, and NameRefusal then turns down
    // every name that is not empty.
    const Schema::TableDef* table = Schema::FindTable(tables.categories);
    const Schema::FieldDef* name = table ? Schema::FindField(*table, u"name") : nullptr;
    return name ? name->size : 0;
}

// The database counts characters, not UTF-16 units.
qsizetype Characters(const QString& text) { return text.toUcs4().size(); }

bool Exists(Database& db, const CategoryTables& tables, const QString& name) {
    Recordset found =
        db.OpenRecordset(QStringLiteral("select code from ") + tables.categories + QStringLiteral(" where name = ?"),
                         RecordsetType::ForwardOnly, {name});
    return !found.AtEOF();
}

// Rename and Delete call this before they touch a row. The comparison goes through the collation,
// so the built-in name in other letter case is refused too, and the message shows it as it is
// stored.
void RefuseBuiltIn(const CategoryTables& tables, const QString& name) {
    if (SameName(name, tables.builtIn))
        throw Error(Error::NotUpdatable,
                    QCoreApplication::translate("Categories", "The category '%1' can be neither renamed nor deleted.")
                        .arg(tables.builtIn));
}

// The codes of a category's entries, for the category's code as the one value.
QString EntriesOf(const CategoryTables& tables) {
    // A bound value cannot stand for a table name, so that part is joined into the text; it comes
    // from the fixed sets in TablesOf, not from the user.
    return QStringLiteral("select code from ") + tables.entries + QStringLiteral(" where cat_code = ?");
}

}  // namespace

namespace CategoryStore {

QStringList UserNames(Database& db, CategoryKind kind) {
    const CategoryTables& tables = TablesOf(kind);
    QStringList names;
    Recordset rows =
        db.OpenRecordset(QStringLiteral("select name from ") + tables.categories + QStringLiteral(" order by name"),
                         RecordsetType::ForwardOnly);
    for (; !rows.AtEOF(); rows.MoveNext()) {
        const QString name = rows.Text(u"name");
        if (name != tables.builtIn) names << name;
    }
    rows.Close();
    return names;
}

std::optional<QString> NameRefusal(Database& db, CategoryKind kind, const QString& name) {
    const CategoryTables& tables = TablesOf(kind);
    const int size = NameSize(tables);
    // The limit itself is allowed: with a size of 50, a name of 50 characters passes and one of 51
    // is refused. A character outside the basic plane, such as an emoji, counts as one although
    // QString stores it as two units.
    if (Characters(name) > size)
        return QCoreApplication::translate("Categories", "A category name can be at most %1 characters long.")
            .arg(size);
    // The category lists put this first to stand for every category: a category of that name
    // could never be chosen on its own.
    if (SameName(name, AllCategories()) || SameName(name, QStringLiteral("[All categories]")))
        return QCoreApplication::translate("Categories", "That name is reserved.");
    // The query comes last, after the checks that need no database. It looks in this kind's table
    // alone, so a task category and a contact category may share a name.
    if (Exists(db, tables, name)) return QCoreApplication::translate("Categories", "That category already exists.");
    return std::nullopt;
}

void Add(Database& db, CategoryKind kind, const QString& name) {
    Recordset categories = db.OpenRecordset(TablesOf(kind).categories, RecordsetType::Dynaset);
    categories.AddNew();
    categories.SetField(u"name", name);
    categories.Update();
    categories.Close();
}

void Rename(Database& db, CategoryKind kind, const QString& from, const QString& to) {
    const CategoryTables& tables = TablesOf(kind);
    RefuseBuiltIn(tables, from);
    Recordset category =
        db.OpenRecordset(QStringLiteral("select * from ") + tables.categories + QStringLiteral(" where name = ?"),
                         RecordsetType::Dynaset, {from});
    // Checked before Edit, which needs a current row to work on.
    if (category.AtEOF())
        throw Error(Error::NoCurrentRecord,
                    QCoreApplication::translate("Categories", "There is no category '%1'.").arg(from));
    category.Edit();
    category.SetField(u"name", to);
    category.Update();
    category.Close();
}

int Code(Database& db, CategoryKind kind, const QString& name) {
    return CategoryCode(db, TablesOf(kind).categories, name);
}

// Looks for a first row instead of counting them all. A name that no category has throws in Code
// and is not reported as empty.
bool HasEntries(Database& db, CategoryKind kind, const QString& name) {
    const int code = Code(db, kind, name);
    Recordset entries = db.OpenRecordset(EntriesOf(TablesOf(kind)), RecordsetType::ForwardOnly, {code});
    const bool any = !entries.AtEOF();
    entries.Close();
    return any;
}

// The list is never empty, because the built-in category is put in without a condition and
// UserNames leaves it out, so it does not appear twice.
QStringList Destinations(Database& db, CategoryKind kind, const QString& deleted) {
    QStringList names{TablesOf(kind).builtIn};
    for (const QString& name : UserNames(db, kind))
        if (!SameName(name, deleted)) names << name;
    return names;
}

QStringList Delete(Database& db, const QString& dataDir, CategoryKind kind, const QString& name,
                   const std::optional<QString>& moveTo) {
    const CategoryTables& tables = TablesOf(kind);
    RefuseBuiltIn(tables, name);
    // Declared outside the transaction's block because the codes are needed after the commit, when
    // the rows that held them are gone.
    QList<int> noted;  // the deleted entries that have a note
    {
        Transaction transaction(db);
        const int code = Code(db, kind, name);
        if (moveTo) {
            const int destination = Code(db, kind, *moveTo);
            // Codes are compared, not names, so the same category typed in other letter case is
            // caught as well. Without this check the entries would keep the code of a category
            // whose row is deleted below.
            if (destination == code)
                throw Error(Error::InvalidValue,
                            QCoreApplication::translate("Categories", "The entries of '%1' cannot be moved into it.")
                                .arg(name));
            // The values follow the order of the question marks, destination first: moving
            // category 7 into category 1 binds 1, then 7.
            db.Execute(
                QStringLiteral("update ") + tables.entries + QStringLiteral(" set cat_code = ? where cat_code = ?"),
                {destination, code});
        } else {
            // The notes have to be gathered before the delete below, since info_plus can't be read
            // from a deleted row.
            Recordset entries = db.OpenRecordset(
                QStringLiteral("select code, info_plus from ") + tables.entries + QStringLiteral(" where cat_code = ?"),
                RecordsetType::ForwardOnly, {code});
            for (; !entries.AtEOF(); entries.MoveNext())
                if (!entries.Text(u"info_plus").isEmpty()) noted << entries.Int(u"code");
            entries.Close();
            db.Execute(QStringLiteral("delete from ") + tables.entries + QStringLiteral(" where cat_code = ?"), {code});
        }
        // By now the entries have been moved or deleted, so none is left referring to this code
        // when the category's own row goes.
        db.Execute(QStringLiteral("delete from ") + tables.categories + QStringLiteral(" where code = ?"), {code});
        transaction.Commit();
    }
    // Only now: a failed transaction leaves every entry with its note. The rows are gone for
    // good, so a note file that stays is only reported.
    QStringList left;
    // Each removal has its own try, so one file that fails does not keep the rest from being
    // removed. After a move the list is empty and the notes stay with their entries, whose codes
    // have not changed.
    for (int code : noted) {
        try {
            Notes::RemoveNote(Notes::NoteFileName(dataDir, tables.entries, code));
        } catch (const Error& e) {
            left << e.description();
        }
    }
    return left;
}

}  // namespace CategoryStore
