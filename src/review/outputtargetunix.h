#pragma once

#include "filedescriptorunix.h"

#include <QByteArray>

#include <sys/stat.h>

// Where writing to a path lands: a name in a folder, held open, once every
// symbolic link at the end of the path has been followed. The folder is kept
// as a descriptor so that later steps work on the folder that was checked,
// and so that no step needs a path longer than the one it was given.
struct OutputTarget
{
    FileDescriptor folder;
    QByteArray name;
};

// Resolves path to its final target, which need not exist yet. False when the
// chain loops or runs past the kernel's own limit, a link cannot be read, a
// folder on the way is missing, or a link stands in a shared sticky folder
// (such as /tmp) and belongs neither to this process's user nor to the
// folder's owner: anyone may plant a link there, and following it would write
// wherever its owner chose.
bool resolveOutputTarget(const QByteArray &path, OutputTarget *target);
