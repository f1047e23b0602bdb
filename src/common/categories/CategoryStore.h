#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Database;

// Task categories (task_cat, over tasks) and contact categories (contact_cat, over contacts).
enum class CategoryKind { Task, Contact };

struct CategoryTables {
    QString categories;  // "task_cat"
    QString entries;     // "tasks"
    QString builtIn;     // "Tasks": made with the data set, never renamed or deleted
};
const CategoryTables& TablesOf(CategoryKind kind);

// The categories in the database, without widgets: every name the user typed or chose is a
// bound value, and names compare as the database compares them (letter case ignored).
// Every failure throws Error.
namespace CategoryStore {

// The user's categories, the built-in one left out, in the database's name order.
QStringList UserNames(Database& db, CategoryKind kind);

// Why a name typed for a new or renamed category cannot be taken, or nothing when it can.
// An empty name is the caller's business: it ends the command without a word.
std::optional<QString> NameRefusal(Database& db, CategoryKind kind, const QString& name);

// A new category; the name has passed NameRefusal.
void Add(Database& db, CategoryKind kind, const QString& name);
// Gives the category `from` the name `to` (which has passed NameRefusal); its entries keep
// their category, since they refer to it by code.
void Rename(Database& db, CategoryKind kind, const QString& from, const QString& to);

int Code(Database& db, CategoryKind kind, const QString& name);
bool HasEntries(Database& db, CategoryKind kind, const QString& name);

// Where the entries of a deleted category can go: the built-in category first, then the
// user's in name order, never the one being deleted.
QStringList Destinations(Database& db, CategoryKind kind, const QString& deleted);

// Deletes a user category in one transaction with its entries, which move to moveTo or,
// without it, are deleted. Once the rows are committed, the note files of the deleted
// entries in dataDir go too; returns why those that could not be removed are still there.
QStringList Delete(Database& db, const QString& dataDir, CategoryKind kind, const QString& name,
                   const std::optional<QString>& moveTo);

}  // namespace CategoryStore
