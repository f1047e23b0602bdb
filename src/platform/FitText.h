#pragma once

#include <QtGlobal>

#include <functional>

namespace FitText {

// The point size a text is drawn at when it does not fit at `from`: the largest of from - 0.5,
// from - 1, ... (none under 6 points) at which fits() holds, else the smallest of them; `from`
// itself when it is 6 points or less. Texts grow wider with the size, so the search starts at
// `guess` and steps from there: each size measured costs a font of that size.
qreal PointSize(qreal from, qreal guess, const std::function<bool(qreal)>& fits);

}  // namespace FitText
