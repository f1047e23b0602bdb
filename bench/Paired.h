#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Comparisons run in pairs: a batch of the program's work, then a batch of its baseline's, then
// the program's again and so on, so that the machine's load of the moment weighs on both alike.
// The ratio is the median of the pairs' ratios, each printed with its target and "met" or
// "MISSED".
namespace Paired {

struct Result {
    double a = 0;      // the program's median time per call, in microseconds
    double b = 0;      // the baseline's
    double ratio = 0;  // the median of the pairs' ratios a / b
};

// One call of a side, given the call's number: both sides get the same numbers, so sides that
// walk through a list of days (number % days) stay on the same days.
using Work = std::function<void(std::size_t call)>;

// A batch is as many calls as take the baseline about batchMs.
Result Run(const Work& a, const Work& b, int pairs = 21, double batchMs = 2.0);
Result Run(const std::function<void()>& a, const std::function<void()>& b, int pairs = 21, double batchMs = 2.0);

// Registers a comparison for RunAll: what is compared (printed), the target ratio (0: none, the
// ratio printed for information); around, when given, makes what must hold while the
// comparison runs (data planted for it, say).
using Guard = std::function<std::shared_ptr<void>()>;
void Add(std::string what, double target, Work a, Work b, Guard around = {});
void Add(std::string what, double target, std::function<void()> a, std::function<void()> b, Guard around = {});

// Runs every registered comparison whose description contains filter (all when it is empty)
// and prints them under "Paired targets". The number that missed.
int RunAll(const std::string& filter);

// "what (n 1000, detail)": the description of a comparison on the data set of n.
std::string Said(const std::string& what, long long n, const std::string& detail);

// Forgets every registered comparison (before the data sets they use close).
void Clear();

}  // namespace Paired
