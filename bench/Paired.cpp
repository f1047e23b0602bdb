#include "Paired.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace Paired {

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double Batch(const std::function<void()>& work, int calls) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i) work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Comparison {
    std::string what;
    double target;
    std::function<void()> a;
    std::function<void()> b;
    Guard around;
};

std::vector<Comparison>& Registered() {
    static std::vector<Comparison> all;
    return all;
}

}  // namespace

Result Run(const std::function<void()>& a, const std::function<void()>& b, int pairs, double batchMs) {
    // Warm both, then size the batch from the baseline; each side makes as many calls as the
    // other, so sides that walk through a list of days stay on the same days.
    a();
    b();
    int calls = 1;
    while (calls < (1 << 20)) {
        Batch(a, calls);
        const double us = Batch(b, calls);
        if (us >= batchMs * 1000 / 4) {
            calls = std::max(1, int(double(calls) * batchMs * 1000 / us));
            break;
        }
        calls *= 4;
    }
    std::vector<double> as, bs, ratios;
    for (int i = 0; i < pairs; ++i) {
        // Which side goes first alternates: the first may leave the caches warm for the second.
        double ta, tb;
        if (i % 2 == 0) {
            ta = Batch(a, calls);
            tb = Batch(b, calls);
        } else {
            tb = Batch(b, calls);
            ta = Batch(a, calls);
        }
        as.push_back(ta / calls);
        bs.push_back(tb / calls);
        ratios.push_back(ta / tb);
    }
    return {Median(as), Median(bs), Median(ratios)};
}

void Add(std::string what, double target, std::function<void()> a, std::function<void()> b, Guard around) {
    Registered().push_back({std::move(what), target, std::move(a), std::move(b), std::move(around)});
}

int RunAll(const std::string& filter) {
    int missed = 0;
    bool header = false;
    for (const Comparison& c : Registered()) {
        if (!filter.empty() && c.what.find(filter) == std::string::npos) continue;
        if (!header) {
            std::printf("\nPaired targets (21 pairs, batches of about 2 ms each side, the median of the pairs' ratios)\n");
            header = true;
        }
        const std::shared_ptr<void> held = c.around ? c.around() : nullptr;
        const Result r = Run(c.a, c.b);
        const bool met = r.ratio <= c.target;
        missed += met ? 0 : 1;
        const auto time = [](double us) {
            char text[32];
            if (us >= 1000) std::snprintf(text, sizeof text, "%.2f ms", us / 1000);
            else std::snprintf(text, sizeof text, "%.2f us", us);
            return std::string(text);
        };
        std::printf("  %s: %s / %s, %.2fx (target %.1fx)  %s\n", c.what.c_str(), time(r.a).c_str(), time(r.b).c_str(),
                    r.ratio, c.target, met ? "met" : "MISSED");
        std::fflush(stdout);
    }
    return missed;
}

std::string Said(const std::string& what, long long n, const std::string& detail) {
    return what + " (n " + std::to_string(n) + (detail.empty() ? "" : ", " + detail) + ")";
}

void Clear() { Registered().clear(); }

}  // namespace Paired
