#pragma once

#include <QIcon>

// The small pictures of the four row-size buttons, drawn rather than shipped as files.
enum class RowSize { Smallest, Smaller, Larger, Largest };
QIcon RowSizeIcon(RowSize size);
