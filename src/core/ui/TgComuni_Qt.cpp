/*
 * Gives the core code Qt's picture decoding and the width of the primary screen.
 */
#include "core/ui/TgComuni_Qt.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "core/TgComuni.h"
#include "platform/qt/QtCanvas.h"

namespace talvem {
namespace {

bool ReadImageWithQt(const std::string& bytes, const char* format, Bitmap& picture) {
  QImage image;
  // The format is passed to Qt as given; a decode that Qt rejects, or an empty converted bitmap,
  // gives false.
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), format))
    return false;
  picture = FromQImage(image);
  return !picture.Empty();
}

}  // namespace

void InstallImageReader() { SetImageReader(&ReadImageWithQt); }

int GetScreenWidthMax1024() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the width counts as 1024.
  const int width = screen ? screen->geometry().width() : 1024;
  return std::min(width, 1024);
}

}  // namespace talvem
