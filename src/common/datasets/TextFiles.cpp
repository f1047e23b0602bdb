#include "common/datasets/TextFiles.h"

#include "base/Error.h"

#include <QFile>
#include <QSaveFile>

namespace TextFiles {

QString ReadField(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw Error(Error::FileNotFound, QStringLiteral("The file '%1' does not exist.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::PathAccess, QStringLiteral("The file '%1' cannot be read: %2.").arg(path, file.errorString()));
    QString line = QString::fromUtf8(file.readLine(64 * 1024));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    if (i < line.size() && line[i] == QLatin1Char('"')) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
        return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), i);
    return comma < 0 ? line.mid(i) : line.mid(i, comma - i);
}

void WriteField(const QString& path, const QString& value) {
    const bool quote = value.contains(QLatin1Char(',')) || value.startsWith(QLatin1Char(' ')) ||
                       value.startsWith(QLatin1Char('\t')) || value.startsWith(QLatin1Char('"'));
    if (quote && value.contains(QLatin1Char('"')))
        throw Error(Error::InvalidValue,
                    QStringLiteral("The path '%1' cannot be stored: it holds both a comma and a double quote.").arg(value));
    // The file holds one line; a second would be lost to the next read.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw Error(Error::InvalidValue, QStringLiteral("The path '%1' cannot be stored: it holds a line break.").arg(value));
    const QString text = (quote ? QLatin1Char('"') + value + QLatin1Char('"') : value) + QStringLiteral("\r\n");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw Error(Error::PathAccess, QStringLiteral("The file '%1' cannot be written: %2.").arg(path, file.errorString()));
}

}  // namespace TextFiles
