#include "Notes.h"

#include "base/Error.h"
#include "common/ModCommon.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <QCoreApplication>

namespace Notes {

namespace {

constexpr std::array<QStringView, 5> EntryTables = {u"appointments", u"day_notes", u"anniversaries", u"tasks",
                                                     u"contacts"};

}  // namespace

QString EntryTableOf(QStringView mode, QStringView column0) {
    if (mode == Mode::Anniversaries)
        return QStringLiteral("anniversaries");
    if (mode == Mode::Tasks)
        return QStringLiteral("tasks");
    if (mode == Mode::Contacts)
        return QStringLiteral("contacts");
    if (column0.startsWith(u'('))
        return QStringLiteral("anniversaries");
    if (!column0.isEmpty() && column0.front() >= u'0' && column0.front() <= u'9')
        return QStringLiteral("appointments");
    return QStringLiteral("day_notes");
}

QString NoteFileName(const QString& dataDir, QStringView table, qint64 code) {
    if (std::find(EntryTables.begin(), EntryTables.end(), table) == EntryTables.end())
        throw Error(Error::InvalidValue, QCoreApplication::translate("Notes", "The table '%1' has no notes.").arg(table));
    if (code < 1)
        throw Error(Error::InvalidValue, QCoreApplication::translate("Notes", "%1 is not the code of an entry.").arg(code));
    return dataDir + table.left(2).toString() + QString::number(code) + QStringLiteral(".ip");
}

QString ReadNote(const QString& path) {
    QFile file(path);
    if (!QFileInfo::exists(path))
        throw Error(Error::FileNotFound, QCoreApplication::translate("Notes", "The note file '%1' does not exist.").arg(path));
    // Reading a named pipe would wait for a writer for good, a device might never end.
    if (!QFileInfo(path).isFile())
        throw Error(Error::InvalidValue, QCoreApplication::translate("Notes", "The note file '%1' is not an ordinary file; it is left as it is.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be read: %2.").arg(path, file.errorString()));
    if (file.size() > MaxBytes)
        throw Error(Error::InvalidValue, QCoreApplication::translate("Notes", "The note file '%1' is too large to open: %2 bytes, at most %3.")
                                             .arg(path)
                                             .arg(file.size())
                                             .arg(MaxBytes));
    // One byte more than allowed, so a file that grew since its size was read is caught too.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() < file.size() && file.error() != QFileDevice::NoError)
        throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be read: %2.").arg(path, file.errorString()));
    if (bytes.size() > MaxBytes)
        throw Error(Error::InvalidValue, QCoreApplication::translate("Notes", "The note file '%1' is too large to open.").arg(path));

    // A byte order mark stays in the text, so it is written back as it was. Stateless: the
    // file is the whole input, so a character cut off at its end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Notes", "The note file '%1' is not a text in UTF-8; it is left as it is.").arg(path));
    // The text box takes a lone CR as a line break too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void WriteNote(const QString& path, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = lines.toUtf8();
    if (bytes.size() > MaxBytes)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Notes", "The note is too long to be kept: %1 bytes, at most %2.").arg(bytes.size()).arg(MaxBytes));

    // Unbuffered, so the count is the system's: on a full disk it may take part of the bytes
    // without an error, and a buffered write would commit the cut note over the whole one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be written: %2.").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.error() == QFileDevice::NoError ? QCoreApplication::translate("Notes", "the disk is full") : file.errorString();
        file.cancelWriting();
        throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be written: %2.").arg(path, reason));
    }
    if (!file.commit())
        throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be written: %2.").arg(path, file.errorString()));
}

bool RemoveNote(const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return false;
    QFile file(path);
    if (file.remove())
        return true;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return false;  // removed meanwhile
    throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be deleted: %2.").arg(path, file.errorString()));
}

}  // namespace Notes
