#include "WindowIcon.h"

#include <QFileInfo>

#ifndef QUORVIN_ICON_DIR
#define QUORVIN_ICON_DIR "/usr/local/share/icons/hicolor"
#endif

namespace WindowIcon {

namespace {

// What a window manager and a panel draw a window's icon at; the larger sizes are for the
// menus of the desktop, which take them from the theme by the desktop file.
constexpr int Sizes[] = {16, 24, 32, 48, 64};

}  // namespace

QIcon FromFolder(const QString& hicolorFolder, const QString& name) {
    QIcon icon;
    for (const int size : Sizes) {
        const QString file = QStringLiteral("%1/%2x%2/apps/%3.png").arg(hicolorFolder).arg(size).arg(name);
        if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QIcon Load(const QString& name, const QString& programDir) {
    for (const QString& folder : {QStringLiteral(QUORVIN_ICON_DIR), programDir + QStringLiteral("/data/icons/hicolor"),
                                  programDir + QStringLiteral("/../share/icons/hicolor")}) {
        const QIcon icon = FromFolder(folder, name);
        if (!icon.isNull()) return icon;
    }
    return QIcon::fromTheme(name);
}

}  // namespace WindowIcon
