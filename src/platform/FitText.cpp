#include "FitText.h"

#include <algorithm>
#include <cmath>

namespace FitText {

namespace {
constexpr qreal Step = 0.5;
constexpr qreal Smallest = 6.0;
}  // namespace

qreal PointSize(qreal from, qreal guess, const std::function<bool(qreal)>& fits) {
    if (from <= Smallest) return from;
    // Sizes from - Step * k, for k = 1 .. steps: the last one is the first at or under Smallest.
    const int steps = std::max(1, int(std::ceil((from - Smallest) / Step - 1e-9)));
    const auto size = [from](int k) { return from - Step * k; };
    int k = std::clamp(int(std::lround((from - guess) / Step)), 1, steps);
    if (fits(size(k))) {
        while (k > 1 && fits(size(k - 1))) --k;
        return size(k);
    }
    while (k < steps) {
        ++k;
        if (fits(size(k))) return size(k);
    }
    return size(steps);
}

}  // namespace FitText
