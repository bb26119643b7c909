#include "platform/qt/QtImageFile.h"

#include <QBuffer>
#include <QByteArray>

namespace talvem {

bool SaveImageFile(const QImage& image, const FilePath& path, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format, quality)) return false;
  buffer.close();
  return WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                         WriteDurability::kDurable);
}

}  // namespace talvem
