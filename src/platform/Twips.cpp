#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Twips {

qreal PixelsPerInch() {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int ToPixels(int twips) { return int(std::lround(twips * PixelsPerInch() / PerInch)); }
int FromPixels(int pixels) { return int(std::lround(pixels * PerInch / PixelsPerInch())); }

}  // namespace Twips
