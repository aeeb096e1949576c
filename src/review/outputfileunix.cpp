#include "outputfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Every output is written whole beside its name and only then renamed over
// it: a full disk or a file size limit leaves the earlier file as it was, and
// no picture or report cut short ever stands under the real name. Paths stay
// bytes from start to end, so a folder whose name is no valid text is still
// the folder it is.

namespace {

constexpr int maxLinkDepth = 40; // the kernel's own limit for one lookup
constexpr int maxNameAttempts = 100;
// Only the permission bits carry over: set-user-ID or set-group-ID copied
// from another owner's file onto ours would hand out our rights.
constexpr mode_t permissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// Where writing to path lands: path itself or, where it is a symbolic link,
// the end of its chain, which need not exist yet. Empty when the chain loops
// or a link cannot be read.
QByteArray finalTarget(QByteArray path)
{
    for (int depth = 0; depth < maxLinkDepth; ++depth) {
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length <= 0 || length >= target.size()) {
            return QByteArray();
        }
        target.truncate(int(length));
        // A relative link counts from the folder that holds it.
        const int slash = path.lastIndexOf('/');
        path = target.startsWith('/') || slash < 0 ? target : path.left(slash + 1) + target;
    }
    return QByteArray();
}

struct Destination
{
    bool replaceable = false;
    bool exists = false;
    mode_t mode = 0;
};

// Whether target is a file this writer may replace: none yet, or a regular
// file. A device, pipe, socket or directory is never renamed over, and
// nothing is put beside it; opening a pipe would also wait for a reader.
Destination inspect(const QByteArray &target)
{
    Destination destination;
    struct stat status = {};
    if (::lstat(target.constData(), &status) != 0) {
        destination.replaceable = errno == ENOENT;
        return destination;
    }
    destination.exists = true;
    destination.mode = status.st_mode & permissionBits;
    // A file the caller may not write stays unwritten, as it would be if it
    // were opened in place, though the folder may allow a rename.
    destination.replaceable = S_ISREG(status.st_mode) && ::access(target.constData(), W_OK) == 0;
    return destination;
}

// A hidden name beside target for the bytes on their way, new to the folder:
// two runs writing into one folder never share one.
int createTemporary(const QByteArray &target, QByteArray *name)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray stem = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".part-"
            + QByteArray::number(qint64(::getpid())) + '-';
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        *name = stem + QByteArray::number(attempt);
        // The mode a plain new file gets, less the umask; O_EXCL never
        // follows a link and never opens anything already there.
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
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

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = finalTarget(QFile::encodeName(path));
    const Destination destination = target.isEmpty() ? Destination() : inspect(target);
    if (!destination.replaceable) {
        return false;
    }
    QByteArray temporary;
    const int fd = createTemporary(target, &temporary);
    if (fd < 0) {
        return false;
    }
    // Synced before the rename: after a crash the name holds the old file or
    // the new one, never one the disk had not yet taken whole.
    bool whole = (!destination.exists || ::fchmod(fd, destination.mode) == 0) && writeAll(fd, bytes)
            && ::fsync(fd) == 0;
    whole = ::close(fd) == 0 && whole;
    // The name may have changed hands while the bytes were written.
    whole = whole && inspect(target).replaceable
            && std::rename(temporary.constData(), target.constData()) == 0;
    if (!whole) {
        ::unlink(temporary.constData());
    }
    return whole;
}
