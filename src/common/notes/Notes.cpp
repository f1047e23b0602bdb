/*
 * Works out which table an entry of the main grid belongs to, names the entry's note file, and
 * reads, writes and deletes that file. The usual path runs from a table and a code through
 * NoteFileName to a path, which is then given to ReadNote, WriteNote or RemoveNote. In memory a
 * line break is "\n" and in the file it is CR LF, and the reading and writing functions convert at
 * that border. MaxBytes limits both directions. The functions keep no state between calls and
 * report failures by throwing Error.
 */
#include "Notes.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "storage/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <QCoreApplication>
#include <algorithm>
#include <array>

namespace Notes {

namespace {

// The first two letters (ap, da, an, ta, co) differ from table to table. That alone keeps the
// notes of entries with the same code apart, so a table added here needs a pair of its own.
constexpr std::array<QStringView, 5> EntryTables = {u"appointments", u"day_notes", u"anniversaries", u"tasks",
                                                    u"contacts"};

}  // namespace

QString EntryTableOf(QStringView mode, QStringView column0) {
    if (mode == Mode::Anniversaries) return QStringLiteral("anniversaries");
    if (mode == Mode::Tasks) return QStringLiteral("tasks");
    if (mode == Mode::Contacts) return QStringLiteral("contacts");
    if (column0.startsWith(u'(')) return QStringLiteral("anniversaries");
    // The emptiness test has to come first, because front() may not be called on an empty view.
    // "09:30" gives appointments, while an empty column 0 falls through to day_notes.
    if (!column0.isEmpty() && column0.front() >= u'0' && column0.front() <= u'9') return QStringLiteral("appointments");
    return QStringLiteral("day_notes");
}

QString NoteFileName(const QString& dataDir, QStringView table, qint64 code) {
    if (std::find(EntryTables.begin(), EntryTables.end(), table) == EntryTables.end())
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Notes", "The table '%1' has no notes.").arg(table));
    if (code < 1)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Notes", "%1 is not the code of an entry.").arg(code));
    // dataDir is joined as it is, so it must end with a separator: "/d/", "tasks" and 5 give
    // "/d/ta5.ip".
    return dataDir + table.left(2).toString() + QString::number(code) + QStringLiteral(".ip");
}

QString ReadNote(const QString& path) {
    const PrivateFiles::ReadResult read =
        PrivateFiles::ReadRegular(path, MaxBytes, QCoreApplication::translate("PrivateFiles", "The note file"));
    if (read.size > MaxBytes)
        throw Error(Error::InvalidValue, QCoreApplication::translate(
                                             "Notes", "The note file '%1' is too large to open: %2 bytes, at most %3.")
                                             .arg(path)
                                             .arg(read.size)
                                             .arg(MaxBytes));
    // One byte more than allowed was asked for, so a file that grew since its size was read is caught too.
    if (read.bytes.size() > MaxBytes)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Notes", "The note file '%1' is too large to open.").arg(path));
    const QByteArray& bytes = read.bytes;

    // A byte order mark stays in the text, so it is written back as it was. Stateless: the
    // file is the whole input, so a character cut off at its end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is turned into a QString, so hasError() has an
    // answer only after this line.
    QString text = decoder(bytes);
    if (decoder.hasError())
        throw Error(Error::InvalidValue, QCoreApplication::translate(
                                             "Notes", "The note file '%1' is not a text in UTF-8; it is left as it is.")
                                             .arg(path));
    // The text box takes a lone CR as a line break too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pairs were replaced first; in the other order each CR LF would become two line breaks.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void WriteNote(const QString& path, const QString& text) {
    QString lines = text;
    // Every kind of break is brought to "\n" before it is widened, otherwise a CR LF already in
    // the text would come out as CR CR LF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = lines.toUtf8();
    // The limit counts the bytes of the file, not characters: "é" and a line break are two
    // characters but four bytes. The check comes before the write, so a refused note leaves the
    // old file untouched.
    if (bytes.size() > MaxBytes)
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate("Notes", "The note is too long to be kept: %1 bytes, at most %2.")
                        .arg(bytes.size())
                        .arg(MaxBytes));

    PrivateFiles::WriteWhole(path, bytes, QCoreApplication::translate("PrivateFiles", "The note file"));
}

bool RemoveNote(const QString& path) {
    // exists() follows links and is false for a link whose target is gone, so isSymLink() is asked
    // as well; such a link is still there to be removed.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return false;
    QFile file(path);
    if (file.remove()) return true;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return false;  // removed meanwhile
    throw Error(Error::PathAccess, QCoreApplication::translate("Notes", "The note file '%1' cannot be deleted: %2.")
                                       .arg(path, file.errorString()));
}

}  // namespace Notes
