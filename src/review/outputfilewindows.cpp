#include "outputfile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr int maxLinkDepth = 40;
} // namespace

// Windows paths are UTF-16 throughout, so QSaveFile's own temporary file and
// rename serve: it replaces the name only once the file is whole.
bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    // Followed here rather than by QSaveFile, which would rename over the
    // last link of a chain that loops.
    QFileInfo target(path);
    for (int depth = 0; target.isSymLink(); ++depth) {
        if (depth == maxLinkDepth) {
            return false;
        }
        target.setFile(target.symLinkTarget());
    }
    // A device or directory at the name is never replaced.
    if (target.exists() && !target.isFile()) {
        return false;
    }
    QSaveFile file(target.filePath());
    // A folder that takes no new file may still hold a file the user may
    // write; a plain write would succeed there, and so does this.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // commit() ignores a failed flush; one that fails here leaves the
    // temporary file to the destructor, which removes it.
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}
