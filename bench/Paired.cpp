/*
 * Times two pieces of work against each other in alternating batches and reports the median ratio
 * of the first to the second. Add stores comparisons in a list that lasts until Clear; RunAll goes
 * through it, measures each with Run and counts the missed targets.
 */
#include "Paired.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace Paired {

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy because it sorts. An even count gives the mean of the middle two, an empty list 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Calls work(from), work(from + 1), ... calls times; the microseconds they took.
double Batch(const Work& work, std::size_t from, int calls) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i) work(from + std::size_t(i));
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// A target above 0 is a limit on a's time divided by b's; otherwise the ratio is just printed.
struct Comparison {
    std::string what;
    double target;
    Work a;
    Work b;
    Guard around;
};

// Created on first use, so Add works even during static initialization.
std::vector<Comparison>& Registered() {
    static std::vector<Comparison> all;
    return all;
}

}  // namespace

Result Run(const Work& a, const Work& b, int pairs, double batchMs) {
    // Size the batch from the baseline.
    std::size_t next = 0;
    int calls = 1;
    while (calls < (1 << 20)) {
        // Untimed, so that b is measured after a has already touched the same items.
        Batch(a, next, calls);
        const double us = Batch(b, next, calls);
        next += std::size_t(calls);
        if (us >= batchMs * 1000 / 4) {
            // With batchMs 2 the trial must reach 500 us: 16 calls in 800 us give 16 * 2000 / 800
            // = 40 calls. Slow work still gets one call.
            calls = std::max(1, int(double(calls) * batchMs * 1000 / us));
            break;
        }
        calls *= 4;
    }
    std::vector<double> as, bs, ratios;
    for (int i = 0; i < pairs; ++i, next += std::size_t(calls)) {
        // Both sides do the same calls. Once untimed first, so that neither finds the pages the
        // other has just read while the other paid for reading them; then the side that goes
        // first alternates.
        Batch(a, next, calls);
        double ta, tb;
        if (i % 2 == 0) {
            ta = Batch(a, next, calls);
            tb = Batch(b, next, calls);
        } else {
            tb = Batch(b, next, calls);
            ta = Batch(a, next, calls);
        }
        as.push_back(ta / calls);
        bs.push_back(tb / calls);
        // Taken pair by pair, so a slowdown that hits both sides of a pair largely cancels out.
        // The result may differ from the ratio of the two medians.
        ratios.push_back(ta / tb);
    }
    return {Median(as), Median(bs), Median(ratios)};
}

Result Run(const std::function<void()>& a, const std::function<void()>& b, int pairs, double batchMs) {
    // References are enough here because Run finishes before a and b go away; Add stores its
    // functions and has to move them in.
    return Run([&a](std::size_t) { a(); }, [&b](std::size_t) { b(); }, pairs, batchMs);
}

void Add(std::string what, double target, Work a, Work b, Guard around) {
    Registered().push_back({std::move(what), target, std::move(a), std::move(b), std::move(around)});
}

void Add(std::string what, double target, std::function<void()> a, std::function<void()> b, Guard around) {
    Add(std::move(what), target, Work([a = std::move(a)](std::size_t) { a(); }),
        Work([b = std::move(b)](std::size_t) { b(); }), std::move(around));
}

int RunAll(const std::string& filter) {
    int missed = 0;
    bool header = false;
    for (const Comparison& c : Registered()) {
        // The filter is a plain, case-sensitive part of the name; an empty one runs everything.
        if (!filter.empty() && c.what.find(filter) == std::string::npos) continue;
        if (!header) {
            std::printf(
                "\nPaired targets (21 pairs, batches of about 2 ms each side, the program's run once untimed first, "
                "the median of the pairs' ratios)\n");
            header = true;
        }
        // Keeps whatever the guard returns alive until this comparison has been printed.
        const std::shared_ptr<void> held = c.around ? c.around() : nullptr;
        const Result r = Run(c.a, c.b);
        const bool met = r.ratio <= c.target;
        if (c.target > 0) missed += met ? 0 : 1;
        const auto time = [](double us) {
            char text[32];
            if (us >= 1000)
                std::snprintf(text, sizeof text, "%.2f ms", us / 1000);
            else
                std::snprintf(text, sizeof text, "%.2f us", us);
            return std::string(text);
        };
        if (c.target > 0)
            std::printf("  %s: %s / %s, %.2fx (target %.1fx)  %s\n", c.what.c_str(), time(r.a).c_str(),
                        time(r.b).c_str(), r.ratio, c.target, met ? "met" : "MISSED");
        else
            std::printf("  %s: %s / %s, %.2fx (information)\n", c.what.c_str(), time(r.a).c_str(), time(r.b).c_str(),
                        r.ratio);
        std::fflush(stdout);
    }
    return missed;
}

std::string Said(const std::string& what, long long n, const std::string& detail) {
    // Said("open", 5, "cold") gives "open (n 5, cold)".
    return what + " (n " + std::to_string(n) + (detail.empty() ? "" : ", " + detail) + ")";
}

// Also destroys whatever the stored functions captured.
void Clear() { Registered().clear(); }

}  // namespace Paired
