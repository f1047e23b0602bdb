/*
 * Takes one flag at a time out of argv and turns a list of sizes into numbers.
 */
#include "BenchFlags.h"

#include <algorithm>
#include <cstring>

namespace BenchFlags {

bool Take(int& argc, char** argv, const char* name, std::string& value) {
    const std::string prefix = std::string(name) + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) != 0) continue;
        value = argv[i] + prefix.size();
        // Closes the gap, so later arguments move down one; a second flag of the same name stays.
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

std::vector<std::int64_t> Sizes(const std::string& text) {
    std::vector<std::int64_t> sizes;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma find gives npos, and min turns that into the text's end.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) sizes.push_back(std::stoll(part));
        start = end + 1;
    }
    return sizes;
}

}  // namespace BenchFlags
