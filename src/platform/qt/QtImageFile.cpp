/*
 * Encodes a QImage in memory with Qt's writer and hands the whole encoding to WriteFileAtomic as a
 * durable write. Loading reads the whole file with ReadBinaryFile and decodes those bytes, and
 * gives a null image when either step fails.
 */
#include "platform/qt/QtImageFile.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/base/TextFile.h"

namespace talvem {

bool SaveImageFile(const QImage& image, const FilePath& path, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The checks run in order and stop at the first failure, so nothing is written when the image is
  // null or encoding fails.
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)) return false;
  buffer.close();
  return WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                         WriteDurability::kDurable);
}

QImage LoadImageFile(const FilePath& path, const char* format) {
  const std::optional<std::string> bytes = ReadBinaryFile(path);
  QImage image;
  if (bytes)
    image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), format);
  return image;
}

}  // namespace talvem
