#pragma once

#include <QIcon>
#include <QSize>

// The small pictures of the four row-size buttons, drawn rather than shipped as files, sharp
// at every scale of the screen.
enum class RowSize { Smallest, Smaller, Larger, Largest };
QIcon RowSizeIcon(RowSize size);
// Their size in device-independent pixels: within the 255 twips of the buttons' width.
QSize RowSizeIconSize();
