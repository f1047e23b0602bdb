/*
 * Builds one line of text from a file's stat fields and keeps it beside the file. The file counts
 * as unchanged only when a newly built line equals the stored one byte for byte, so a difference
 * in one field is enough.
 */
#include "SoundNote.h"

#include "PrivateFiles.h"
#include "base/Error.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr qint64 NoteLimit = 256;

QString NotePath(const QString& path) { return path + SoundNote::Suffix; }

QByteArray Number(qint64 n) { return QByteArray::number(n); }

}  // namespace

QByteArray SoundNote::StateOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return "1 " + Number(st.st_size) + ' ' + Number(st.st_mtim.tv_sec) + '.' + Number(st.st_mtim.tv_nsec) + ' ' +
           Number(st.st_ctim.tv_sec) + '.' + Number(st.st_ctim.tv_nsec) + ' ' + Number(qint64(st.st_dev)) + ' ' +
           Number(qint64(st.st_ino)) + '\n';
}

bool SoundNote::Matches(const QString& path) {
    try {
        const QByteArray state = StateOf(path);
        // An unreadable file has an empty state; without the first test it would match an empty
        // note.
        return !state.isEmpty() && PrivateFiles::ReadRegular(NotePath(path), NoteLimit, {}).bytes == state;
    } catch (const Error&) {
        return false;
    }
}

void SoundNote::Write(const QString& path) noexcept {
    try {
        const QByteArray state = StateOf(path);
        if (state.isEmpty())
            Remove(path);
        else
            PrivateFiles::WriteUnsynced(NotePath(path), state, {});
    } catch (...) {
        // An earlier note must not outlive a failed write, so it is removed here too.
        Remove(path);
    }
}

void SoundNote::Remove(const QString& path) noexcept { QFile::remove(NotePath(path)); }
