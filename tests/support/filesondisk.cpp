/*
 * Helpers that prepare the place where output goes and then read it back: a pipe, a device check,
 * a file's bytes, a sorted tree listing.
 */
#include "filesondisk.h"

#include <QDir>
#include <QDirIterator>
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
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // Empty both for an empty file and for one that cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesBelow(const QString &dir)
{
    QStringList entries;
    // Hidden and System flags are needed so dotfiles, pipes and broken links are listed too.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Paths come out relative to dir, for example "sub/a.txt".
        entries.append(QDir(dir).relativeFilePath(it.next()));
    }
    // Sorting makes the list independent of the order the directory returns, so two listings
    // compare directly.
    entries.sort();
    return entries;
}
