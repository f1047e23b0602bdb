#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

class QDialog;
class QMessageBox;
class QString;
class QWidget;

// The window frames of the forms. A window manager offers the buttons it is told of (Qt passes
// them on as Motif hints), not those that a fixed size rules out. The dialogs ask for a title
// and no button at all (Qt::CustomizeWindowHint | Qt::WindowTitleHint).
namespace Frames {

// The main window: minimise and close.
inline constexpr Qt::WindowFlags MainWindow = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Where a window's frame stands now, as the window system has it. QWidget::frameGeometry() keeps
// the frame's margins of the window's last move: a window shown again where it stood before keeps
// those of its hiding, when the window manager had taken its frame away, and so stands a title
// bar lower than it is. Every place computed from a window's frame comes from here.
QRect FrameGeometry(const QWidget& window);

// The window manager places a new window when it maps it; until then the window stands at
// the screen's corner, and so would anything placed from it. Returns once the window is shown
// on the screen, or after timeoutMs.
void WaitUntilPlaced(QWidget& window, int timeoutMs = 3000);

// A window shown before is placed by its frame's corner, as a new one is: the window manager
// is told that the position is the frame's, not the client's with the old frame's margins.
void PlaceFrame(QWidget& window, QPoint frameTopLeft);

// A window placed by the program (moved before it was shown) whose frame the window manager
// put elsewhere is moved, by its frame's corner, to where it was placed once it is framed on
// the screen. Call after show().
void KeepPlace(QWidget& window, QPoint frameTopLeft, int timeoutMs = 2000);

// The width a window needs for the window manager to show its title whole beside the frame's
// icon and buttons, in the desktop's font drawn bold as title bars draw it.
int TitleWidth(const QString& title);
// A dialog of fixed size narrower than its title grows to the title's width; one that may be
// resized (the input box) is made fixed at its own size, at least that wide.
void FitTitle(QDialog& dialog);
// The same for a message box, which sizes itself when it is shown.
void FitTitle(QMessageBox& box);

}  // namespace Frames
