#pragma once

#include <Qt>

class QWidget;

// The window frames of the forms. A window manager offers the buttons it is told of (Qt passes
// them on as Motif hints), not those that a fixed size rules out. The dialogs ask for a title
// and no button at all (Qt::CustomizeWindowHint | Qt::WindowTitleHint).
namespace Frames {

// The main window: minimise and close.
inline constexpr Qt::WindowFlags MainWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The window manager places a new window when it maps it; until then the window stands at
// the screen's corner, and so would anything placed from it. Returns once the window is shown
// on the screen, or after timeoutMs.
void WaitUntilPlaced(QWidget& window, int timeoutMs = 3000);

}  // namespace Frames
