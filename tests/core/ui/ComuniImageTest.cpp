/*
 * Tests PrepareImageFile. A PNG or JPEG is converted into Tmp/Tmp.bmp, a bitmap path is returned
 * as given, and a file that cannot be read gives an empty path and one message. SetUp points the
 * data and temp folders at a fresh folder and installs the image reader, and TearDown removes the
 * reader again.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include "core/TgComuni.h"
#include "core/TgLibrer_Folders.h"
#include "core/ui/TgComuni_Qt.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class PreparedImages : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path() + "Tmp/";
    fs::CreateDirectory(gFolders.TmpFolder);
    InstallImageReader();
  }
  void TearDown() override { SetImageReader(nullptr); }

  QString Q(const std::string& path) const { return QString::fromStdString(path); }
  test::TempFolder tmp_;
};

TEST_F(PreparedImages, APngBecomesABitmapWithItsColoursOverWhite) {
  QImage png(3, 2, QImage::Format_ARGB32);
  png.fill(QColor(0, 128, 0));
  png.setPixelColor(0, 0, QColor(255, 0, 0));
  // Half-transparent blue over white must come out as (127, 127, 255).
  png.setPixelColor(2, 1, QColor(0, 0, 255, 128));
  ASSERT_TRUE(png.save(Q(tmp_.File("logo.png")), "PNG"));

  const std::string bmp = PrepareImageFile(tmp_.File("logo.png")).Path();
  EXPECT_EQ(bmp, tmp_.Path() + "Tmp/Tmp.bmp");
  QImage back;
  ASSERT_TRUE(back.load(Q(bmp), "BMP"));
  EXPECT_EQ(back.size(), QSize(3, 2));
  EXPECT_EQ(back.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(back.pixelColor(1, 0), QColor(0, 128, 0));
  EXPECT_EQ(back.pixelColor(2, 1), QColor(127, 127, 255));
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(PreparedImages, AJpegWhateverTheCaseOfItsExtension) {
  QImage jpg(16, 8, QImage::Format_RGB32);
  jpg.fill(QColor(200, 40, 40));
  // The extension is upper case and the long form, and both must still be recognised.
  ASSERT_TRUE(jpg.save(Q(tmp_.File("Foto.JPEG")), "JPEG", 100));
  const std::string bmp = PrepareImageFile(tmp_.File("Foto.JPEG")).Path();
  ASSERT_EQ(bmp, tmp_.Path() + "Tmp/Tmp.bmp");
  QImage back(Q(bmp), "BMP");
  EXPECT_EQ(back.size(), QSize(16, 8));
  const QColor c = back.pixelColor(8, 4);
  // JPEG is lossy, so the colour is checked within 6 per channel.
  EXPECT_NEAR(c.red(), 200, 6);
  EXPECT_NEAR(c.green(), 40, 6);
  EXPECT_NEAR(c.blue(), 40, 6);
}

TEST_F(PreparedImages, ABitmapIsUsedAsItIsAndABrokenPngIsReported) {
  // The bitmap does not even exist, so its path is returned without being read.
  EXPECT_EQ(PrepareImageFile(tmp_.File("qr.bmp")).Path(), tmp_.File("qr.bmp"));
  test::WriteBytes(tmp_.File("broken.png"), "not a picture");
  EXPECT_EQ(PrepareImageFile(tmp_.File("broken.png")).Path(), "");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
  // A JPEG named as PNG is read as PNG, and so is not read.
  QImage jpg(4, 4, QImage::Format_RGB32);
  jpg.fill(Qt::white);
  ASSERT_TRUE(jpg.save(Q(tmp_.File("wrong.png")), "JPEG"));
  // The decoder is chosen from the extension, not from the content.
  EXPECT_EQ(PrepareImageFile(tmp_.File("wrong.png")).Path(), "");
}

TEST(ScreenWidth, AtMost1024) {
  const int w = GetScreenWidthMax1024();
  EXPECT_GT(w, 0);
  EXPECT_LE(w, 1024);
}

}  // namespace
}  // namespace talvem
