/*
 * Loads the distributor's logo picture into the help tab's image and opens the online updates
 * page; each step reports success as a bool so the caller can react.
 */
#include "mainwindow/ui/Tg_pgm_Update.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "mainwindow/Tg_pgm_Update.h"
#include "platform/qt/QtImageFile.h"
#include "core/ui/TgApriDoc.h"

namespace talvem {

bool LoadDistributorLogo(QLabel& image3) {
  if (!HasDistributorLogo()) return false;
  const QImage picture = LoadImageFile(GetDistributorLogoPath(), "PNG");
  if (picture.isNull()) return false;
  image3.setPixmap(QPixmap::fromImage(picture));
  return true;
}

bool OpenOnlineUpdatePage() { return OpenWebPageOrSay(OnlineUpdateAddress()); }

}  // namespace talvem
