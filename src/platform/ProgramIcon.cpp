/*
 * Looks for an icon in the desktop's theme first, then in two folders placed relative to the
 * program. The first folder with a picture wins, and every size found there goes into the one
 * QIcon.
 */
#include "ProgramIcon.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramIcon {

QIcon Find(const QString& name, const QString& programDir) {
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        return icon;
    const QDir dir(programDir);
    for (const QString& root : {dir.filePath(QStringLiteral("data/icons")), dir.filePath(QStringLiteral("../share/icons/hicolor"))}) {
        const QDir sizes(root);
        // For a folder 48x48 this tries 48x48/name.png and 48x48/apps/name.png, so both layouts
        // work under either root.
        for (const QString& size : sizes.entryList({QStringLiteral("*x*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString& file : {sizes.filePath(size + QLatin1Char('/') + name + QStringLiteral(".png")),
                                        sizes.filePath(size + QStringLiteral("/apps/") + name + QStringLiteral(".png"))})
                if (QFileInfo::exists(file))
                    icon.addFile(file);
        }
        if (!icon.isNull())
            return icon;
    }
    return icon;
}

}  // namespace ProgramIcon
