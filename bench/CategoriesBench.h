#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Deleting a task category that holds n tasks, a tenth of them with a note file: its tasks
// moved to the built-in category, or deleted with their notes. CategoryStore::Delete against
// the same work through the C API with its statements kept, both in one transaction.
namespace CategoriesBench {

struct Set;
struct SetDeleter {
    void operator()(Set* set) const;
};
using OwnedSet = std::unique_ptr<Set, SetDeleter>;

// An empty data set in a temporary folder under cacheRoot, removed again at the end. Throws Error.
OwnedSet Open(const QString& cacheRoot);

// BM_DeleteCategory_Store and BM_DeleteCategory_RawSqliteKept, entries:move and entries:delete,
// for each size. The set must outlive the run of the benchmarks.
void Register(Set* set, const std::vector<int>& sizes);

// The Targets lines; us gives a benchmark's real time per call in microseconds, or a negative
// value when it did not run.
void PrintTargets(const std::function<double(const std::string&)>& us, const std::vector<int>& sizes);

}  // namespace CategoriesBench
