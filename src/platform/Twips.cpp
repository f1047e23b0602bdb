/*
 * Converts between twips and pixels by the primary screen's logical resolution. ToPixels with one
 * argument also applies Scale, which a DialogScale sets for its lifetime; FromPixels never does.
 */
#include "Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace Twips {
namespace {

qreal Scale = 1.0;  // the user-interface thread's alone

// The average character width of the dialogs' design font (8 points, 96 dots per inch).
constexpr qreal DesignAverageTwips = 90.0;

}  // namespace

qreal PixelsPerInch() {
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

qreal DialogFactor() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1.0;
    static const QLatin1String letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const qreal average = QFontMetricsF(QApplication::font()).horizontalAdvance(letters) / letters.size();
    // At 96 dots per inch the design width is 90 * 96 / 1440 = 6 pixels, so a font averaging 7.2
    // pixels gives a factor of 1.2.
    const qreal design = DesignAverageTwips * PixelsPerInch() / PerInch;
    return std::max(1.0, average / design);
}

qreal CurrentScale() { return Scale; }

// Each object restores the value it found, so nested ones must end in reverse order, as locals do.
DialogScale::DialogScale() : saved_(Scale) { Scale = DialogFactor(); }
DialogScale::~DialogScale() { Scale = saved_; }

// At 96 dots per inch and scale 1, 120 twips give 8 pixels.
int ToPixels(int twips, qreal scale) { return int(std::lround(twips * scale * PixelsPerInch() / PerInch)); }
int ToPixels(int twips) { return ToPixels(twips, Scale); }
int FromPixels(int pixels) { return int(std::lround(pixels * PerInch / PixelsPerInch())); }

}  // namespace Twips
