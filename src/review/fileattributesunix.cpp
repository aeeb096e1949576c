#include "fileattributesunix.h"

#include "outputtargetunix.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Only the permission bits are copied: a file with set-user-ID, set-group-ID
// or sticky bits is written in place instead.
constexpr mode_t permissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// The earlier file's name as a path that the l-calls can take however deep
// its folder is: through the descriptor of the folder that was checked.
QByteArray pathThroughFolder(const OutputTarget &target)
{
    return "/proc/self/fd/" + QByteArray::number(target.folder.get()) + '/' + target.name;
}

// Reads a list or a value with a call that takes a buffer and its size,
// asking for the size first; retried when it grows in between.
template <typename Read> bool readSized(Read read, QByteArray *bytes)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return false;
        }
        bytes->resize(int(size));
        const ssize_t length = read(bytes->data(), size_t(size));
        if (length >= 0) {
            bytes->truncate(int(length));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

QList<QByteArray> namesIn(const QByteArray &list)
{
    QList<QByteArray> names = list.split('\0');
    names.removeAll(QByteArray());
    return names;
}

} // namespace

WriteOutcome copyOwner(const struct stat &earlier, int fd)
{
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        return WriteOutcome::Failed;
    }
    if (status.st_uid == earlier.st_uid && status.st_gid == earlier.st_gid) {
        return WriteOutcome::Done;
    }
    return ::fchown(fd, earlier.st_uid, earlier.st_gid) == 0 ? WriteOutcome::Done
                                                             : refusedOrFailed();
}

WriteOutcome copyAttributes(const OutputTarget &target, const struct stat &earlier, int fd)
{
    const QByteArray path = pathThroughFolder(target);
    QByteArray earlierList;
    const bool listed =
            readSized([&path](char *buffer,
                              size_t size) { return ::llistxattr(path.constData(), buffer, size); },
                      &earlierList);
    // A file system without extended attributes has none to keep.
    if (!listed && errno != ENOTSUP) {
        return refusedOrFailed();
    }
    QByteArray newList;
    if (!readSized([fd](char *buffer, size_t size) { return ::flistxattr(fd, buffer, size); },
                   &newList)
        && errno != ENOTSUP) {
        return refusedOrFailed();
    }

    const QList<QByteArray> earlierNames = namesIn(earlierList);
    for (const QByteArray &name : namesIn(newList)) {
        if (!earlierNames.contains(name) && ::fremovexattr(fd, name.constData()) != 0) {
            return refusedOrFailed();
        }
    }
    for (const QByteArray &name : earlierNames) {
        QByteArray value;
        QByteArray present;
        if (!readSized(
                    [&path, &name](char *buffer, size_t size) {
                        return ::lgetxattr(path.constData(), name.constData(), buffer, size);
                    },
                    &value)) {
            return refusedOrFailed();
        }
        const bool same = readSized(
                                  [fd, &name](char *buffer, size_t size) {
                                      return ::fgetxattr(fd, name.constData(), buffer, size);
                                  },
                                  &present)
                && present == value;
        if (!same
            && ::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0) {
            return refusedOrFailed();
        }
    }
    // Last: setting an access control list sets the group bits to its mask,
    // which the earlier file's group bits already are.
    return ::fchmod(fd, earlier.st_mode & permissionBits) == 0 ? WriteOutcome::Done
                                                               : refusedOrFailed();
}
