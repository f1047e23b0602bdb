#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The benchmark programs' own flags ("--sizes=1000,100000"), taken out of argv before Google
// Benchmark reads the rest.
namespace BenchFlags {

// Takes "name=value" out of argv into value; false, and value unchanged, when it is not there.
bool Take(int& argc, char** argv, const char* name, std::string& value);

// "1000,100000" as its numbers; empty parts are skipped.
std::vector<std::int64_t> Sizes(const std::string& text);

}  // namespace BenchFlags
