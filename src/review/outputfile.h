#pragma once

class QByteArray;
class QImage;
class QString;

// Writes bytes to path, replacing any file there. False when the file cannot
// be opened or the bytes did not reach it whole.
bool writeWholeFile(const QString &path, const QByteArray &bytes);

// Saves image to path in the format that the path's suffix names, as
// QImage::save picks it, at the default quality. False when the picture cannot
// be encoded or did not reach the file whole.
bool savePicture(const QImage &image, const QString &path);
