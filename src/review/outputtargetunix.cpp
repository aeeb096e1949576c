#include "outputtargetunix.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <utility>

namespace {

constexpr int maxLinkDepth = 40; // the kernel's own limit for one lookup

// Opens the folder part of path, relative to base unless it is absolute, and
// takes the last name. A path that ends in a slash names no file.
bool openFolderOf(int base, const QByteArray &path, OutputTarget *target)
{
    const int slash = path.lastIndexOf('/');
    target->name = path.mid(slash + 1);
    QByteArray folder = QByteArrayLiteral(".");
    if (slash == 0) {
        folder = QByteArrayLiteral("/");
    } else if (slash > 0) {
        folder = path.left(slash);
    }
    target->folder =
            FileDescriptor(::openat(base, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return target->folder.isValid() && !target->name.isEmpty();
}

// The rule of the kernel's fs.protected_symlinks, kept whatever the machine
// sets: in a folder that is sticky and writable by all, a link is followed
// only when its owner is this process's user or the folder's owner.
bool mayFollow(int folder, const struct stat &link)
{
    struct stat folderStatus = {};
    if (::fstat(folder, &folderStatus) != 0) {
        return false;
    }
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folderStatus.st_uid;
}

} // namespace

bool resolveOutputTarget(const QByteArray &path, OutputTarget *target)
{
    if (!openFolderOf(AT_FDCWD, path, target)) {
        return false;
    }
    for (int depth = 0; depth <= maxLinkDepth; ++depth) {
        struct stat status = {};
        const int folder = target->folder.get();
        if (::fstatat(folder, target->name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return errno == ENOENT;
        }
        if (!S_ISLNK(status.st_mode)) {
            return true;
        }
        if (depth == maxLinkDepth || !mayFollow(folder, status)) {
            return false;
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
                ::readlinkat(folder, target->name.constData(), link.data(), size_t(link.size()));
        if (length <= 0 || length >= link.size()) {
            return false;
        }
        link.truncate(int(length));
        // A relative link counts from the folder that holds it.
        OutputTarget next;
        if (!openFolderOf(folder, link, &next)) {
            return false;
        }
        *target = std::move(next);
    }
    return false;
}
