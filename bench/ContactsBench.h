#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>

// The address book view on data sets of 10,000 and 100,000 contacts: the whole ShowContacts,
// and its query through the recordset layer against the same query through the SQLite C API
// with its statements kept.
namespace ContactsBench {

// The letter that holds the same contacts at every size: the generator files nobody under
// it, and each data set gets PlantedPerCategory contacts under it in each of three categories.
inline constexpr const char* FixedLetter = "X";
inline constexpr int PlantedPerCategory = 20;
// The category of the filtered benchmarks, one of the three.
inline constexpr const char* FixedCategory = "Family";
// A letter as generated, whose contacts grow with the data set.
inline constexpr const char* DenseLetter = "S";

struct Sets;
struct SetsDeleter {
    void operator()(Sets* sets) const;
};
using SetsPtr = std::unique_ptr<Sets, SetsDeleter>;

// Opens (making them on first use under cacheRoot) a data set of each size, each in a main
// window of its own. Throws Error.
SetsPtr Open(const QString& cacheRoot, const std::vector<std::int64_t>& sizes, std::uint64_t seed);
// Registers the benchmarks on them.
void Register(Sets& sets);
void PrintPlans(Sets& sets);
// Their queries as paired comparisons (Paired.h).
void AddPairs(Sets& sets);

// The summary lines of the Targets section, and a table of the figures; us gives the median
// time of a benchmark by name in microseconds, or a negative number when it did not run.
void PrintTargets(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes);
void PrintTable(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes);

}  // namespace ContactsBench
