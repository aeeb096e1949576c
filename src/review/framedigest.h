#pragma once

#include <QByteArray>

class QImage;
class QRegion;

// SHA-256 over the pixels of frame with textRegion cleared to transparent, so
// that changing texts do not count as a moving background. frame is 32-bit ARGB.
QByteArray frameDigest(const QImage &frame, const QRegion &textRegion);
