#include "outputfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

bool writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The tail of the bytes waits in the file's buffer: a full disk or a file
    // size limit only shows when it is flushed. Closing clears an earlier
    // error, so each result is kept before the next step.
    bool whole = file.write(bytes) == bytes.size();
    whole = file.flush() && whole;
    file.close();
    return whole && file.error() == QFileDevice::NoError;
}

bool savePicture(const QImage &image, const QString &path)
{
    // Encoded in memory first: writing straight to the file, QImageWriter
    // leaves its last bytes to a flush whose failure nobody sees, so a picture
    // cut short by a full disk or a size limit would count as saved.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
    return writer.write(image) && writeWholeFile(path, encoded);
}
