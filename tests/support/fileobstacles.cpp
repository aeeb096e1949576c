/*
 * Thin wrappers over POSIX mkfifo and lstat, with paths encoded for the file system the way QFile
 * encodes them.
 */
#include "fileobstacles.h"

#include <QFile>
#include <QString>

#include <sys/stat.h>

bool makeNamedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool isCharacterDevice(const QString &path)
{
    struct stat status = {};
    // lstat does not follow links, so a link to a device counts as a link, not a device.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}
