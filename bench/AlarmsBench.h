#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ModCommon;

namespace Bench {
class QuietPrompts;
}

// The alarm scan on the diary's data sets: the query of one minute through the recordset
// layer against the same query through the SQLite C API with its statement kept, for a minute
// without alarms and one with two; and the scan routine catching up a day of missed minutes.
namespace AlarmsBench {

class Registry;
struct RegistryDeleter {
    void operator()(Registry* registry) const;
};
// Holds the kept statements: reset before the data sets close.
using RegistryPtr = std::unique_ptr<Registry, RegistryDeleter>;

RegistryPtr MakeRegistry();
// Registers the benchmarks on the open data set of n appointments.
void Register(Registry& registry, std::int64_t n, ModCommon& common, Bench::QuietPrompts& prompts);

// The paired comparisons of the scan's query on the open data set of n (Paired.h).
void AddPairs(Registry& registry, std::int64_t n, ModCommon& common);
// The summary lines of the Targets section; us gives the median time of a benchmark by name in
// microseconds, or a negative number when it did not run.
void PrintTargets(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes);
void PrintTable(const std::function<double(const std::string&)>& us, const std::vector<std::int64_t>& sizes);

}  // namespace AlarmsBench
