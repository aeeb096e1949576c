#include "outputfile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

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
