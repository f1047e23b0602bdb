#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

// The Tasks view on a list as long as the sheet can show: 32,767 tasks, all in the built-in
// category, beside a second, empty category so that "[All categories]" is offered too. Both
// choices list every task: one through the category lookup and "where cat_code =", one without.
namespace TasksBench {

inline constexpr int TaskCount = 32767;

struct Set;
struct SetDeleter {
    void operator()(Set* set) const;
};
using OwnedSet = std::unique_ptr<Set, SetDeleter>;

// Makes the data set in a temporary folder under cacheRoot (a second or so; removed again at
// the end) and opens it in a main window.
// Throws Error.
OwnedSet Open(const QString& cacheRoot);

// BM_ShowTasks, BM_TasksQuery_Recordset and BM_TasksQuery_RawSqliteKept, each for
// "[All categories]" (category:all) and for the built-in category (category:one). The set
// must outlive the run of the benchmarks.
void Register(Set* set);

// The query and the whole view as paired comparisons (Paired.h).
void AddPairs(Set* set);
// The first listing of the view in fresh processes of quorvin_tasks_first, the program's
// against the plain way, pairs of processes one after the other; prints the line of its target.
// Throws Error.
void RunFirstListings(Set* set, int pairs = 11);
// The Targets lines; us gives a benchmark's real time per call in microseconds, or a
// negative value when it did not run.
void PrintTargets(const std::function<double(const std::string&)>& us);

}  // namespace TasksBench
