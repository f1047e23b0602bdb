#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Positions and sizes of the forms are given in twips: 1440 to the inch, so 15 to a pixel
// at 96 dots per inch. Qt's device-independent pixels already scale for high-DPI screens.
namespace Twips {

inline constexpr int PerPixel = 15;

constexpr int ToPixels(int twips) { return twips >= 0 ? (twips + PerPixel / 2) / PerPixel : -((-twips + PerPixel / 2) / PerPixel); }
constexpr int FromPixels(int pixels) { return pixels * PerPixel; }

inline QRect Rect(int left, int top, int width, int height) {
    return QRect(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}
inline QSize Size(int width, int height) { return QSize(ToPixels(width), ToPixels(height)); }
inline QPoint Point(int left, int top) { return QPoint(ToPixels(left), ToPixels(top)); }

}  // namespace Twips
