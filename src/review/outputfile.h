#pragma once

class QByteArray;
class QImage;
class QString;

// Writes bytes to path, or through a symbolic link at path to its target. The
// bytes go to a new file beside the target, which replaces it only once they
// are all on disk; the new file keeps the permission bits of the one it
// replaces. False, with any earlier file left as it was, when the target is
// anything but a regular file the caller may write (a device, a pipe, a
// directory) or the bytes did not reach the disk whole.
bool writeWholeFile(const QString &path, const QByteArray &bytes);

// Saves image to path in the format that the path's suffix names, as
// QImage::save picks it, at the default quality, through writeWholeFile.
// False when the picture cannot be encoded or was not written whole.
bool savePicture(const QImage &image, const QString &path);
