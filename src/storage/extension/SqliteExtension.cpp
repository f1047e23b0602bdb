// The loadable SQLite extension libquorvin_sqlite: the program's text order for the sqlite3
// shell, Python's sqlite3 and database browsers, so they can check, query and change a data set.
//   sqlite3 -cmd '.load /usr/lib/x86_64-linux-gnu/quorvin/libquorvin_sqlite' quorvin.mdb
// Built from the storage layer's own Collation.cpp: one implementation of the order.
#include "storage/Collation.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

int Init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = Collation::Register(db);
    if (rc != SQLITE_OK && error) *error = sqlite3_mprintf("the collation %s cannot be registered", Collation::Name);
    return rc;
}

}  // namespace

// The entry point SQLite derives from the file's name, and the one it tries when none matches.
extern "C" {
__attribute__((visibility("default"))) int sqlite3_quorvinsqlite_init(sqlite3* db, char** error,
                                                                      const sqlite3_api_routines* api) {
    return Init(db, error, api);
}
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error,
                                                                  const sqlite3_api_routines* api) {
    return Init(db, error, api);
}
}
