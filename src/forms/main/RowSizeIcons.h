#pragma once

#include <QIcon>
#include <QSize>

// The small pictures of the four row-size buttons, drawn rather than shipped as files, sharp
// at every scale of the screen.
enum class RowSize { Smallest, Smaller, Larger, Largest };
QIcon RowSizeIcon(RowSize size);
// Their size in device-independent pixels: 165 x 255 twips, inside the 255 x 615 of the buttons.
QSize RowSizeIconSize();
