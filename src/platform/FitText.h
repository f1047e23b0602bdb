#pragma once

#include <QtGlobal>

#include <functional>

namespace FitText {

// The point size a text is drawn at when it does not fit at `from`: the largest of from - 0.5,
// from - 1, ... (none under 6 points) at or under `guess` at which fits() holds, else the
// smallest of them; `from` itself when it is 6 points or less. `guess` is the size at which the
// text's width, in proportion to the size, would just fit: each size measured costs a font of
// that size, so a good guess measures one, and no size above it is tried.
qreal PointSize(qreal from, qreal guess, const std::function<bool(qreal)>& fits);

}  // namespace FitText
