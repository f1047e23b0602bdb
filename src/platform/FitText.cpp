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
    // The first step at or under the guess, then down until one fits.
    int k = std::clamp(int(std::ceil((from - guess) / Step - 1e-9)), 1, steps);
    while (k < steps && !fits(size(k))) ++k;
    return size(k);
}

}  // namespace FitText
