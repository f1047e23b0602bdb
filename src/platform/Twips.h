#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Positions and sizes of the forms are given in twips: 1440 to the inch. An inch is the
// screen's logical inch, the one its fonts are sized by (96 pixels on most screens, more on a
// desktop set to larger text), so controls grow with their captions. Qt's device-independent
// pixels already take a scale factor (QT_SCALE_FACTOR, high-DPI screens) into account.
//
// The dialogs were drawn for a narrower font than most desktops use. While a DialogScale is
// alive (a dialog being made), twips are converted with DialogFactor() as well, as dialog
// units follow their font: a dialog grows a little where the desktop's font is wider and keeps
// its proportions. The main window and the places of windows keep plain twips.
namespace Twips {

inline constexpr int PerInch = 1440;

// The primary screen's logical dots per inch; 96 before there is a screen.
qreal PixelsPerInch();

// The desktop font's average character width (of A to Z and a to z) against that of the font
// the dialogs were drawn for, 90 twips; never below 1.
qreal DialogFactor();

// The factor conversions use now: DialogFactor() inside a DialogScale, else 1.
qreal CurrentScale();

class DialogScale {
public:
    DialogScale();
    ~DialogScale();
    DialogScale(const DialogScale&) = delete;
    DialogScale& operator=(const DialogScale&) = delete;

private:
    qreal saved_;
};

// Rounded to the nearest pixel or twip, halves away from zero.
int ToPixels(int twips);
int ToPixels(int twips, qreal scale);
int FromPixels(int pixels);

inline QRect Rect(int left, int top, int width, int height) {
    return QRect(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}
inline QSize Size(int width, int height) { return QSize(ToPixels(width), ToPixels(height)); }
inline QPoint Point(int left, int top) { return QPoint(ToPixels(left), ToPixels(top)); }

}  // namespace Twips
