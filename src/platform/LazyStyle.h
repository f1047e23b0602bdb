#pragma once

class QStyle;

// The program's style: the one Qt would pick (the desktop's, or QT_STYLE_OVERRIDE), but the
// arrows of the menu bar's and tool bars' extension buttons are read when first drawn. Qt
// makes them with every menu bar, and reading the first image of a start makes Qt read the
// list of its image plugins as well: some milliseconds before the first frame, for a button
// that shows only when the menus do not fit.
namespace LazyStyle {

// Before the first widget is made.
void Install();

// The style with those icons deferred, for a test.
QStyle* Make();

}  // namespace LazyStyle
