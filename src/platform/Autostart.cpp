/*
 * Turns starting with the desktop on and off by writing or removing one desktop entry file.
 * ExecLine builds the command with its arguments quoted, and Enable puts that line into the entry
 * as it stands, so a caller should pass it a line built that way. The file is the only state:
 * Enabled just checks whether it exists and does not read it.
 */
#include "Autostart.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Autostart {
namespace {

QString FolderOf(const QString& configFolder) {
    const QString config =
        configFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : configFolder;
    return config + QStringLiteral("/autostart");
}

// An argument of the Exec key: quoted when it holds a reserved character, with the double quote,
// backquote, dollar and backslash escaped inside the quotes; then, as in every string value, each
// backslash written twice, and % as %%.
QString ExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    // An empty argument needs its quotes, or it would vanish from the command.
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        // A line break would end the Exec key early and let the rest be read as another line of
        // the entry.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            throw Error(Error::InvalidValue,
                        QCoreApplication::translate(
                            "Autostart", "'%1' cannot be started with the desktop: its name holds a control character.")
                            .arg(argument));
        quote = quote || reserved.contains(c);
    }
    QString text;
    for (const QChar c : argument) {
        if (quote &&
            (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            text += QLatin1Char('\\');
        text += c;
    }
    if (quote) text = QLatin1Char('"') + text + QLatin1Char('"');
    // Comes after the quoting, so the backslashes added there are doubled as well: a$b becomes
    // "a\$b" and then "a\\$b", while a single backslash in the name ends up as four.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A lone % would start a field code such as %f; "50%" is written as "50%%".
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return text;
}

}  // namespace

QString EntryPath(const QString& configFolder) { return FolderOf(configFolder) + QStringLiteral("/quorvin.desktop"); }

bool Enabled(const QString& configFolder) { return QFileInfo::exists(EntryPath(configFolder)); }

QString ExecLine(const QString& program, const QString& folder) {
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("quorvin"));
    // Comparing canonical paths sees through links: when quorvin on the PATH is a link to this
    // program, the short name is used. Another copy found there does not match, and the full path
    // is written instead. A folder "/home/user/My Diary" then gives: quorvin --background
    // "/home/user/My Diary".
    const bool found =
        !onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == QFileInfo(program).canonicalFilePath();
    return (found ? QStringLiteral("quorvin") : ExecArgument(program)) + QStringLiteral(" --background ") +
           ExecArgument(folder);
}

void Enable(const QString& execLine, const QString& configFolder) {
    const QString folder = FolderOf(configFolder);
    if (!QDir().mkpath(folder))
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("Autostart", "Cannot make the folder %1.").arg(folder));
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier entry as it was.
    QSaveFile file(EntryPath(configFolder));
    const QByteArray text = QByteArrayLiteral(
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quorvin\n"
                                "Comment=Rings the alarms of the diary\n"
                                "Comment[de]=Meldet die Alarme des Tagebuchs\n"
                                "Comment[fr]=Fait sonner les alarmes de l'agenda\n"
                                "Exec=") +
                            execLine.toUtf8() +
                            QByteArrayLiteral(
                                "\n"
                                "Icon=org.quorvin.Quorvin\n"
                                "Terminal=false\n"
                                "X-GNOME-Autostart-enabled=true\n");
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Autostart", "Cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

void Disable(const QString& configFolder) {
    QFile file(EntryPath(configFolder));
    // An entry that is not there already counts as removed, so turning it off twice is no error.
    if (file.exists() && !file.remove())
        throw Error(
            Error::PathAccess,
            QCoreApplication::translate("Autostart", "Cannot remove %1: %2").arg(file.fileName(), file.errorString()));
}

}  // namespace Autostart
