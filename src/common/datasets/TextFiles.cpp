/*
 * Keeps one value in a one-line text file and gives it back. ReadField first checks what kind of
 * file it has, then reads a bounded first line, decodes it strictly and cuts the field out.
 * WriteField does its checking before it writes: it chooses the quoting, refuses what ReadField
 * would return altered, and only then hands the finished bytes to PrivateFiles::WriteWhole. Both
 * measure against LineLimit and report trouble by throwing Error.
 */
#include "common/datasets/TextFiles.h"

#include "base/Error.h"
#include "storage/PrivateFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TextFiles {

namespace {

// Far longer than any path; a longer first line is no file of ours.
constexpr qint64 LineLimit = 64 * 1024;

// Never returns, so ReadField can go on as if each check had passed. Both texts go into one arg
// call, so a "%2" inside the path is not taken for a placeholder.
[[noreturn]] void NotOurs(const QString& path, const QString& why) {
    throw Error(
        Error::InvalidValue,
        QCoreApplication::translate("TextFiles", "The file '%1' is not a one-line text file: %2.").arg(path, why));
}

}  // namespace

QString ReadField(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(Error::FileNotFound,
                    QCoreApplication::translate("TextFiles", "The file '%1' does not exist.").arg(path));
    // Reading a named pipe or a device would wait for a writer, or never end.
    if (!info.isFile()) NotOurs(path, QCoreApplication::translate("TextFiles", "it is a folder, a device or a pipe"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::PathAccess, QCoreApplication::translate("TextFiles", "The file '%1' cannot be read: %2.")
                                           .arg(path, file.errorString()));
    const QByteArray bytes = file.readLine(LineLimit + 2);  // at most LineLimit + 1 bytes
    // The read stops just past the limit, which is enough to tell a line that is too long without
    // loading a huge file.
    if (bytes.size() > LineLimit) NotOurs(path, QCoreApplication::translate("TextFiles", "its first line is too long"));
    if (bytes.contains('\0')) NotOurs(path, QCoreApplication::translate("TextFiles", "it holds binary data"));
    // Stateless makes a character cut off at the end of the bytes an error at once, instead of
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line = utf8(bytes);
    // Meaningful only after the assignment to line, which is what runs the conversion.
    if (utf8.hasError()) NotOurs(path, QCoreApplication::translate("TextFiles", "it is not UTF-8 text"));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t'))) ++i;
    if (i < line.size() && line[i] == QLatin1Char('"')) {
        // For a line of one blank and "a,b" in quotes, i is 1 and close is 5, so mid(2, 3) gives
        // a,b. Without a closing quote the rest of the line counts.
        const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
        return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
    }
    const qsizetype comma = line.indexOf(QLatin1Char(','), i);
    return comma < 0 ? line.mid(i) : line.mid(i, comma - i);
}

void WriteField(const QString& path, const QString& value) {
    // Trailing blanks need no quotes, since ReadField skips only leading ones. A double quote
    // further in, as in a"b, is also read back whole.
    const bool quote = value.contains(QLatin1Char(',')) || value.startsWith(QLatin1Char(' ')) ||
                       value.startsWith(QLatin1Char('\t')) || value.startsWith(QLatin1Char('"'));
    if (quote && value.contains(QLatin1Char('"')))
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate(
                        "TextFiles", "The path '%1' cannot be stored: it holds both a comma and a double quote.")
                        .arg(value));
    // What ReadField could not give back is refused here, before the old file is replaced.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("TextFiles", "The path '%1' cannot be stored: it holds a line break.")
                        .arg(value));
    if (value.contains(QChar(0)))
        throw Error(Error::InvalidValue, QCoreApplication::translate(
                                             "TextFiles", "The path '%1' cannot be stored: it holds a NUL character.")
                                             .arg(value));
    const QString text = (quote ? QLatin1Char('"') + value + QLatin1Char('"') : value) + QStringLiteral("\r\n");
    const QByteArray bytes = text.toUtf8();
    // The limit includes quotes and CR LF, so an unquoted value may take 65534 bytes. Decoding
    // again exposes unpaired surrogates, which UTF-8 cannot carry.
    if (bytes.size() > LineLimit || QString::fromUtf8(bytes) != text)
        throw Error(Error::InvalidValue, QCoreApplication::translate(
                                             "TextFiles", "The path '%1' cannot be stored: it is too long or not text.")
                                             .arg(value));

    PrivateFiles::WriteWhole(path, bytes, QCoreApplication::translate("PrivateFiles", "The file"));
}

}  // namespace TextFiles
