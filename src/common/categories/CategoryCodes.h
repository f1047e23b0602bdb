#pragma once

#include <QString>
#include <QStringView>

class Database;

// The code of the category called name in table (task_cat or contact_cat). Names are unique
// as the database compares them, letter case ignored. Throws Error when there is none.
int CategoryCode(Database& db, QStringView table, const QString& name);
