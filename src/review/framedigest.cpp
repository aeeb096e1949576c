/*
 * SHA-256 of a frame's pixels with the text areas cleared, so only the background can change it.
 */
#include "framedigest.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QRegion>

QByteArray frameDigest(const QImage &frame, const QRegion &textRegion)
{
    QImage blanked = frame;
    {
        QPainter painter(&blanked);
        painter.setClipRegion(textRegion);
        // Source writes transparent over the pixels instead of blending it, which would leave them
        // unchanged.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(blanked.rect(), Qt::transparent);
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(reinterpret_cast<const char *>(blanked.constBits()),
                 blanked.bytesPerLine() * blanked.height());
    return hash.result();
}
