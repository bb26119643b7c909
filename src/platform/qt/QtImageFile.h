#pragma once
// A picture written to a file by the platform's one way: encoded in memory,
// then written whole to a temporary made new beside the file and put in
// place by one rename (WriteFileAtomic), never under a name of its own; and
// read by it.
#include <QImage>
#include <string>

#include "platform/base/FileWrite.h"

namespace talvem {

// format as QImage::save takes it ("BMP", "JPEG"); quality -1 for the
// format's default. False when the picture cannot be encoded or the file
// not written (LastFileError says why for the latter).
bool SaveImageFile(const QImage& image, const FilePath& path, const char* format, int quality = -1);
// The picture of a file, read by the platform's one way as its form says (a
// program's own picture never through a link) and decoded (format as
// QImage::load takes it; nullptr decides from the bytes). A null image when
// it cannot be read or decoded.
QImage LoadImageFile(const FilePath& path, const char* format = nullptr);

}  // namespace talvem
