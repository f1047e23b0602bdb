/*
 * Reads, writes, copies and syncs files through POSIX calls; the reads and writes refuse symbolic
 * links and whatever else is not a regular file. WriteWhole, WriteUnsynced and CopyWhole share
 * WriteThrough, which fills a temporary file and renames it over the target, so the old content
 * stays in place until the new is complete. WriteBatched writes straight into the target without
 * syncing, and SyncBatch can then flush a whole list of such paths. Most failures leave as an
 * Error built by Refuse or NotOrdinary, while MakePrivate gathers its failures as texts and goes
 * on.
 */
#include "PrivateFiles.h"

#include "base/Error.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

namespace {

QString Reason(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// The result must outlive the system call that takes its constData(). A temporary inside the
// call's own argument list does, as it lives to the end of the full expression.
QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

[[noreturn]] void Refuse(const QString& what, const QString& path, const QString& why) {
    // All three texts go into one arg() call, so a "%1" or "%3" that happens to be part of a file
    // name is not taken for a placeholder.
    throw Error(Error::PathAccess, QStringLiteral("%1 '%2' %3.").arg(what, QDir::toNativeSeparators(path), why));
}

// A symbolic link is never followed; anything else but an ordinary file is left alone too.
[[noreturn]] void NotOrdinary(const QString& what, const QString& path, const QString& verb) {
    const QString shown = QDir::toNativeSeparators(path);
    // The path is looked at again only to choose the message; both branches throw. lstat describes
    // the link itself, where stat would describe its target and the first message could not be
    // reached.
    struct stat st {};
    if (::lstat(Encoded(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        throw Error(Error::InvalidValue,
                    QCoreApplication::translate(
                        "PrivateFiles", "%1 '%2' is a symbolic link; it is left as it is and nothing is %3 through it.")
                        .arg(what, shown, verb));
    throw Error(Error::InvalidValue,
                QCoreApplication::translate("PrivateFiles",
                                            "%1 '%2' cannot be %3: it is not an ordinary file (a folder, a "
                                            "device or a pipe); it is left as it is.")
                    .arg(what, shown, verb));
}

// Returns true once every byte is handed to the kernel, at once for an empty array. On false,
// error holds an errno value and part of the bytes may already be in the file, so the caller has
// to discard it.
bool WriteAll(int fd, const QByteArray& bytes, int& error) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without an error is a full disk or a size limit.
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        // A write may take less than it was offered: of 10 bytes it may take 6, and the next round
        // then offers the remaining 4 from where it stopped.
        data += n;
        left -= n;
    }
    return true;
}

// What lstat finds at path: 0 for nothing, else its mode.
mode_t ModeAt(const QString& path) {
    struct stat st {};
    // Any lstat failure counts as nothing there, also a missing permission on a parent folder. The
    // open or rename that follows then reports the real reason.
    if (::lstat(Encoded(path).constData(), &st) != 0) return 0;
    return st.st_mode;
}

// Sets the folder's own mode first, since the owner may need those bits to list it, then goes
// through its entries. A failed chmod is noted and the work continues; a folder that cannot be
// listed is passed over.
void MakePrivateIn(const QString& folder, int depth, QStringList& failures) {
    const QByteArray name = Encoded(folder);
    if (::chmod(name.constData(), FolderMode) != 0)
        failures << QStringLiteral("'%1': %2").arg(QDir::toNativeSeparators(folder), Reason(errno));
    DIR* dir = ::opendir(name.constData());
    if (!dir) return;
    QStringList folders;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray child = entry->d_name;
        if (child == "." || child == "..") continue;
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(child);
        struct stat st {};
        if (::lstat(Encoded(path).constData(), &st) != 0) continue;
        // lstat keeps links out of both branches, so neither the chmod nor the descent leaves the
        // tree through one. Subfolders are only collected here and entered after closedir, which
        // keeps a single directory stream open at a time however deep the descent.
        if (S_ISDIR(st.st_mode)) {
            folders << path;
        } else if (S_ISREG(st.st_mode) && (st.st_mode & 07777) != FileMode) {
            if (::chmod(Encoded(path).constData(), FileMode) != 0)
                failures << QStringLiteral("'%1': %2").arg(QDir::toNativeSeparators(path), Reason(errno));
        }
    }
    ::closedir(dir);
    // At depth 0 the files of this folder have been handled, but its subfolders are neither
    // entered nor changed.
    if (depth > 0) {
        for (const QString& sub : folders) MakePrivateIn(sub, depth - 1, failures);
    }
}

}  // namespace

// Keeps the closing slash, so "a/b" gives "a/" and "/b" gives "/" rather than an empty text. A
// bare name gives "./", the current folder.
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral("./") : path.left(slash + 1);
}

// Returns at most limit + 1 bytes, together with the size the file had when it was opened. The
// type is checked on the open descriptor, not on the path, so the file checked is the file read
// even if the name is changed meanwhile.
ReadResult ReadRegular(const QString& path, qint64 limit, const QString& what) {
    // Non-blocking, so a named pipe planted here cannot hold the open; it is refused below.
    Fd fd(::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        const int error = errno;
        if (error == ENOENT)
            throw Error(Error::FileNotFound,
                        QCoreApplication::translate("PrivateFiles", "%1 '%2' does not exist.").arg(what, path));
        // With O_NOFOLLOW, open answers ELOOP when the last part of the path is a symbolic link.
        if (error == ELOOP) NotOrdinary(what, path, QCoreApplication::translate("PrivateFiles", "read"));
        Refuse(what, path, QCoreApplication::translate("PrivateFiles", "cannot be read: ") + Reason(error));
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        Refuse(what, path, QCoreApplication::translate("PrivateFiles", "cannot be read: ") + Reason(errno));
    if (!S_ISREG(st.st_mode)) NotOrdinary(what, path, QCoreApplication::translate("PrivateFiles", "read"));
    ReadResult result;
    result.size = qint64(st.st_size);
    // The extra byte shows that there is more than expected. With a limit of 4, a file of 10 bytes
    // yields 5, which tells the caller the limit was passed; with a limit of 100, 11 are asked
    // for, 10 arrive and the next read returns 0.
    const qint64 wanted = std::min<qint64>(result.size, limit) + 1;
    result.bytes.resize(wanted);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd.Get(), result.bytes.data() + got, size_t(wanted - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Refuse(what, path, QCoreApplication::translate("PrivateFiles", "cannot be read: ") + Reason(errno));
        if (n == 0) break;
        got += n;
    }
    // Cuts the buffer to what arrived, as the file may have shrunk since fstat and the unread tail
    // is not content.
    result.bytes.truncate(got);
    return result;
}

namespace {

// The body of WriteWhole and CopyWhole: write(fd, error) writes the content, false on failure.
template <typename Writer>
void WriteThrough(const QString& path, const QString& what, Writer write, bool sync = true) {
    // Checked before anything is created, so a folder, link or device at the target is refused
    // without leaving a temporary file behind.
    const mode_t existing = ModeAt(path);
    if (existing != 0 && !S_ISREG(existing))
        NotOrdinary(what, path, QCoreApplication::translate("PrivateFiles", "written"));
    const QString temporary = path + WritingSuffix;
    const mode_t left = ModeAt(temporary);
    if (left != 0) {
        if (!S_ISREG(left)) NotOrdinary(what, temporary, QCoreApplication::translate("PrivateFiles", "written"));
        ::unlink(Encoded(temporary).constData());  // left by a save that was cut off
    }
    const QByteArray tempName = Encoded(temporary);
    // O_EXCL makes the open fail if anything has appeared under the temporary name since the check
    // above, so the content goes only into a file created here.
    Fd fd(::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FileMode));
    if (!fd.Valid()) {
        const int error = errno;
        if (error == EEXIST || error == ELOOP)
            NotOrdinary(what, temporary, QCoreApplication::translate("PrivateFiles", "written"));
        Refuse(what, path, QCoreApplication::translate("PrivateFiles", "cannot be written: ") + Reason(error));
    }
    // Never returns, because Refuse throws. The errno value is passed in as an argument, so the
    // unlink cannot overwrite the reason before it is reported.
    const auto fail = [&](int error) {
        fd = Fd();
        ::unlink(tempName.constData());
        Refuse(what, path,
               QCoreApplication::translate("PrivateFiles", "cannot be written: ") +
                   (error == ENOSPC || error == EFBIG || error == EDQUOT
                        ? QCoreApplication::translate("PrivateFiles", "the disk is full")
                        : Reason(error)));
    };
    // The mode given to open is reduced by the umask; fchmod sets exactly FileMode, and does so
    // before any content is written.
    if (::fchmod(fd.Get(), FileMode) != 0) fail(errno);
    int error = 0;
    if (!write(fd.Get(), error)) fail(error);
    // The content has to reach the disk before the rename does. Otherwise a power cut could leave
    // the target's name on a file whose data was never stored.
    if (sync && ::fsync(fd.Get()) != 0) fail(errno);
    // Some file systems report a failed write only at close, so its result counts too. Release
    // gives up the descriptor first, which keeps it from being closed a second time.
    if (::close(fd.Release()) != 0) fail(errno);
    // Checked again: a link put in place meanwhile is replaced by the rename, never written through.
    const mode_t now = ModeAt(path);
    if (now != 0 && !S_ISREG(now)) {
        ::unlink(tempName.constData());
        NotOrdinary(what, path, QCoreApplication::translate("PrivateFiles", "written"));
    }
    if (::rename(tempName.constData(), Encoded(path).constData()) != 0) {
        const int renameError = errno;
        ::unlink(tempName.constData());
        Refuse(what, path, QCoreApplication::translate("PrivateFiles", "cannot be written: ") + Reason(renameError));
    }
    // Makes the rename itself durable. If this throws, the new content is already in place under
    // path, so an error here does not mean that the old file is still there.
    if (sync) SyncFolder(FolderOf(path));
}

}  // namespace

void WriteWhole(const QString& path, const QByteArray& bytes, const QString& what) {
    WriteThrough(path, what, [&bytes](int fd, int& error) { return WriteAll(fd, bytes, error); });
}

// Still replaces the target by a rename, so other processes see the old or the new content whole,
// but after a power cut neither the data nor the rename is assured.
void WriteUnsynced(const QString& path, const QByteArray& bytes, const QString& what) {
    WriteThrough(
        path, what, [&bytes](int fd, int& error) { return WriteAll(fd, bytes, error); }, false);
}

// Opens the target itself and empties it at once, so earlier content is gone even if the write
// then fails, and a failure removes the file. Suited to files that can be produced again or that
// nobody relies on until the batch is finished.
void WriteBatched(const QString& path, const QByteArray& bytes, const QString& what) {
    Fd fd(::open(Encoded(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 FileMode));
    if (!fd.Valid()) {
        const int error = errno;
        // ELOOP stands for a symbolic link, EISDIR for a folder, and ENXIO for a named pipe
        // without a reader, which O_NONBLOCK turns into an error instead of a wait.
        if (error == ELOOP || error == EISDIR || error == ENXIO)
            NotOrdinary(what, path, QCoreApplication::translate("PrivateFiles", "written"));
        Refuse(what, path, QCoreApplication::translate("PrivateFiles", "cannot be written: ") + Reason(error));
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        NotOrdinary(what, path, QCoreApplication::translate("PrivateFiles", "written"));
    const auto fail = [&](int error) {
        fd = Fd();
        ::unlink(Encoded(path).constData());
        Refuse(what, path,
               QCoreApplication::translate("PrivateFiles", "cannot be written: ") +
                   (error == ENOSPC || error == EFBIG || error == EDQUOT
                        ? QCoreApplication::translate("PrivateFiles", "the disk is full")
                        : Reason(error)));
    };
    // One left over from earlier work may have had another mode.
    if ((st.st_mode & 07777) != FileMode && ::fchmod(fd.Get(), FileMode) != 0) fail(errno);
    int error = 0;
    if (!WriteAll(fd.Get(), bytes, error)) fail(error);
    if (::close(fd.Release()) != 0) fail(errno);
}

// Flushes the content of files already written, several at once. It does not sync their folders,
// so new names need a SyncFolder of their own. A failure does not stop the others: each path is
// still tried, and the last failure recorded is thrown at the end.
void SyncBatch(const QStringList& paths, const QString& what) {
    constexpr qsizetype Threads = 8;
    std::atomic<qsizetype> next{0};
    std::mutex failed;
    QString failure;
    const auto work = [&] {
        // The atomic counter hands each index to exactly one worker, and a worker ends when it
        // draws one past the end.
        for (qsizetype i = next++; i < paths.size(); i = next++) {
            Fd fd(::open(Encoded(paths[i]).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (fd.Valid() && ::fdatasync(fd.Get()) == 0) continue;
            const int reason = errno;
            const std::lock_guard lock(failed);
            failure =
                QStringLiteral("%1 '%2' %3.")
                    .arg(what, QDir::toNativeSeparators(paths[i]),
                         QCoreApplication::translate("PrivateFiles", "cannot be synced to disk: ") + Reason(reason));
        }
    };
    {
        // The calling thread works as well, so 3 paths start 2 threads, 20 start 7, and one or
        // none starts no thread. The closing brace joins them all, which is why failure can be
        // read below without the lock.
        std::vector<std::jthread> threads;
        for (qsizetype t = 1; t < std::min(Threads, paths.size()); ++t) threads.emplace_back(work);
        work();
    }
    if (!failure.isEmpty()) throw Error(Error::PathAccess, failure);
}

void SyncFile(const QString& path) {
    Fd fd(::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid() || ::fsync(fd.Get()) != 0)
        Refuse(QCoreApplication::translate("PrivateFiles", "The file"), path,
               QCoreApplication::translate("PrivateFiles", "cannot be synced to disk: ") + Reason(errno));
}

void CopyWhole(const QString& from, const QString& path, const QString& what) {
    Fd source(::open(Encoded(from).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!source.Valid() && errno == ELOOP) NotOrdinary(what, from, QCoreApplication::translate("PrivateFiles", "read"));
    // The source is opened and checked before WriteThrough runs, so a missing or unsuitable source
    // leaves the target and its temporary name untouched.
    if (!source.Valid() || ::fstat(source.Get(), &st) != 0)
        Refuse(what, from, QCoreApplication::translate("PrivateFiles", "cannot be read: ") + Reason(errno));
    if (!S_ISREG(st.st_mode)) NotOrdinary(what, from, QCoreApplication::translate("PrivateFiles", "read"));
    WriteThrough(path, what, [&source](int fd, int& error) {
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = ::read(source.Get(), block.data(), size_t(block.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = errno;
                return false;
            }
            if (n == 0) return true;
            // fromRawData wraps the block without copying it. That holds because WriteAll is done
            // with the bytes before the next read overwrites them.
            if (!WriteAll(fd, QByteArray::fromRawData(block.constData(), n), error)) return false;
        }
    });
}

// An existing file under the new name is replaced, as rename does. An Error from SyncFolder comes
// after the rename has taken effect.
void RenameSynced(const QString& from, const QString& to) {
    if (::rename(Encoded(from).constData(), Encoded(to).constData()) != 0)
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("PrivateFiles", "'%1' cannot be renamed to '%2': %3.")
                        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), Reason(errno)));
    SyncFolder(FolderOf(to));
}

void SyncFolder(const QString& folder) {
    Fd fd(::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened for reading still took the rename: only its sync is lost.
    if (!fd.Valid()) return;
    // EINVAL is let through because some file systems do not support syncing a folder at all.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("PrivateFiles", "The folder '%1' cannot be synced to disk: %2.")
                        .arg(QDir::toNativeSeparators(folder), Reason(errno)));
}

// Creates the last part of the path only; the parent must exist. Anything already under that name,
// even a folder, is an error and keeps its mode.
void CreateFolder(const QString& path) {
    const QByteArray name = Encoded(path);
    if (::mkdir(name.constData(), FolderMode) != 0) {
        const int error = errno;
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("PrivateFiles", "The folder '%1' cannot be created: %2.")
                        .arg(path, error == EEXIST ? QCoreApplication::translate("PrivateFiles", "it already exists")
                                                   : Reason(error)));
    }
    ::chmod(name.constData(), FolderMode);  // the umask may have taken the owner's bits too
}

// O_EXCL joins the check for an existing file and the creation into one step, so of two callers
// racing for the same name only one succeeds and the other gets DatabaseExists.
void CreateEmpty(const QString& path) {
    Fd fd(::open(Encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FileMode));
    if (!fd.Valid()) {
        const int error = errno;
        if (error == EEXIST)
            throw Error(Error::DatabaseExists, QCoreApplication::translate("PrivateFiles", "'%1' already exists.")
                                                   .arg(QDir::toNativeSeparators(path)));
        throw Error(Error::PathAccess, QCoreApplication::translate("PrivateFiles", "'%1' cannot be created: %2.")
                                           .arg(QDir::toNativeSeparators(path), Reason(error)));
    }
    ::fchmod(fd.Get(), FileMode);
}

// Trailing slashes are dropped first, because lstat on "link/" would describe the folder behind
// the link; a lone "/" is kept. The depth of 2 covers the folder, its subfolders and theirs. An
// empty list means that no chmod failed, or that there was nothing to do.
QStringList MakePrivate(const QString& folder) {
    QStringList failures;
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    // A folder that is 0700 already keeps everyone else out of all it holds: nothing to go through
    // at every opening of a data set with thousands of notes.
    struct stat st {};
    if (::lstat(Encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 07777) == FolderMode)
        return failures;
    MakePrivateIn(path, 2, failures);
    return failures;
}

}  // namespace PrivateFiles
