#include "fileattributesunix.h"
#include "filedescriptorunix.h"
#include "outputfile.h"
#include "outputtargetunix.h"
#include "writeoutcomeunix.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Every output is written whole beside its name and only then renamed over
// it: a full disk or a file size limit leaves the earlier file as it was, and
// no picture or report cut short ever stands under the real name. Where that
// route is closed but a plain write would succeed (a folder that takes no new
// file, a name another user owns in a sticky folder, a file mounted over the
// name), the earlier file is written in place, as a plain write would. Paths
// stay bytes from start to end, so a folder whose name is no valid text is
// still the folder it is.

namespace {

constexpr int maxNameAttempts = 100;

// Whether the name is free or holds a regular file this process may write;
// a device, pipe, socket or directory is never opened, renamed over or given
// a neighbour, and a file the user may not write stays unwritten even where
// the folder would allow a rename. Fills earlier when a file is there.
bool mayWrite(const OutputTarget &target, struct stat *earlier, bool *exists)
{
    const int folder = target.folder.get();
    const char *name = target.name.constData();
    if (::fstatat(folder, name, earlier, AT_SYMLINK_NOFOLLOW) != 0) {
        *exists = false;
        return errno == ENOENT;
    }
    *exists = true;
    return S_ISREG(earlier->st_mode) && ::faccessat(folder, name, W_OK, AT_EACCESS) == 0;
}

// A hidden name beside the target for the bytes on their way, unique to this
// process. The part taken from the target's name is cut short, never inside
// a UTF-8 sequence, so the whole fits in a name however long the target's is.
QByteArray temporaryName(const QByteArray &name, int attempt)
{
    const QByteArray suffix =
            ".part-" + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(attempt);
    int stemLength = qMin(name.size(), NAME_MAX - 1 - suffix.size());
    while (stemLength > 0 && stemLength < name.size()
           && (uchar(name.at(stemLength)) & 0xc0) == 0x80) {
        --stemLength;
    }
    return '.' + name.left(stemLength) + suffix;
}

// A new file beside the target; two runs writing into one folder never share
// one. The mode a plain new file gets, less the umask; O_EXCL never follows a
// link and never opens anything already there.
FileDescriptor createTemporary(const OutputTarget &target, QByteArray *name)
{
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        *name = temporaryName(target.name, attempt);
        FileDescriptor fd(::openat(target.folder.get(), name->constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.isValid() || errno != EEXIST) {
            return fd;
        }
    }
    return FileDescriptor();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Fills the new file and makes it what the earlier one was. Synced before the
// rename: after a crash the name holds the old file or the new one, never one
// the disk had not yet taken whole.
WriteOutcome fill(const OutputTarget &target, const struct stat *earlier, FileDescriptor fd,
                  const QByteArray &bytes)
{
    if (earlier) {
        const WriteOutcome owner = copyOwner(*earlier, fd.get());
        if (owner != WriteOutcome::Done) {
            return owner;
        }
    }
    if (!writeAll(fd.get(), bytes)) {
        return WriteOutcome::Failed;
    }
    if (earlier) {
        const WriteOutcome attributes = copyAttributes(target, *earlier, fd.get());
        if (attributes != WriteOutcome::Done) {
            return attributes;
        }
    }
    const bool synced = ::fsync(fd.get()) == 0;
    return fd.close() && synced ? WriteOutcome::Done : WriteOutcome::Failed;
}

WriteOutcome replace(const OutputTarget &target, const struct stat *earlier,
                     const QByteArray &bytes)
{
    QByteArray temporary;
    FileDescriptor fd = createTemporary(target, &temporary);
    if (!fd.isValid()) {
        return refusedOrFailed();
    }
    WriteOutcome outcome = fill(target, earlier, std::move(fd), bytes);
    if (outcome == WriteOutcome::Done) {
        // The name may have changed hands while the bytes were written.
        struct stat now = {};
        bool exists = false;
        if (!mayWrite(target, &now, &exists)) {
            outcome = WriteOutcome::Failed;
        } else if (::renameat(target.folder.get(), temporary.constData(), target.folder.get(),
                              target.name.constData())
                   != 0) {
            outcome = refusedOrFailed();
        }
    }
    if (outcome != WriteOutcome::Done) {
        ::unlinkat(target.folder.get(), temporary.constData(), 0);
    }
    return outcome;
}

// What a plain write does, checked: the name is opened without following a
// link and without waiting on a pipe, must still be a regular file, and only
// then loses its old bytes.
bool writeInPlace(const OutputTarget &target, const QByteArray &bytes)
{
    FileDescriptor fd(::openat(target.folder.get(), target.name.constData(),
                               O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status = {};
    if (!fd.isValid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const bool written =
            ::ftruncate(fd.get(), 0) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    return fd.close() && written;
}

// A file whose other names would keep the old bytes, or whose set-user-ID,
// set-group-ID or sticky bits no new file of ours may carry, is written in
// place as a plain write would: every name then shows the new bytes, and the
// kernel treats those bits as it does for any write.
bool keepsInPlace(const struct stat &earlier)
{
    return earlier.st_nlink > 1 || (earlier.st_mode & (S_ISUID | S_ISGID | S_ISVTX));
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    OutputTarget target;
    struct stat earlier = {};
    bool exists = false;
    if (!resolveOutputTarget(QFile::encodeName(path), &target)
        || !mayWrite(target, &earlier, &exists)) {
        return false;
    }
    if (exists && keepsInPlace(earlier)) {
        return writeInPlace(target, bytes);
    }
    switch (replace(target, exists ? &earlier : nullptr, bytes)) {
    case WriteOutcome::Done:
        return true;
    case WriteOutcome::Refused:
        // A full disk never lands here: only a closed route falls back.
        return exists && writeInPlace(target, bytes);
    case WriteOutcome::Failed:
        break;
    }
    return false;
}
