#pragma once

#include <QString>

class Database;

// The code of the contact category of that name (the database compares names ignoring letter
// case); the name is a bound value. Throws Error when there is no such category.
int ContactCategoryCode(Database& db, const QString& name);
