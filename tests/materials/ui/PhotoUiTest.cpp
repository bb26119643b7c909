// The material photo frame beside a grid and the photo window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "materials/ui/TgCatImg.h"
#include "materials/ui/TgFrVsFt.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Each test sets every folder to the temporary folder, with images under its Img/ subfolder.
class Photos : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.ProgramFolder = f.DataFolder = f.AltriFolder = f.SysFolder = f.TmpFolder = tmp_.Path();
    f.ImageFolder = tmp_.Path() + "Img/";
    ASSERT_TRUE(fs::CreateDirectories(f.ImageFolder));
    gInterp.LanguageIndex = 1;
  }
  // Saves a solid-colour JPEG of w by h pixels at the path MaterialPhotoPath gives for the
  // material, so later loads read a real picture; the path is returned.
  std::string Photo(const std::string& material, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    const std::string path = MaterialPhotoPath(material);
    EXPECT_TRUE(image.save(ToQ(path), "JPEG"));
    return path;
  }
  test::TempFolder tmp_;
};

TEST_F(Photos, ALargePhotoIsFittedAndCentredInThePanel) {
  TFrameVsFt frame;
  frame.resize(137, 134);
  const std::string path = Photo("MDF 18/2", 266, 200);
  // The "/" in the material name is dropped from the file name.
  EXPECT_EQ(GetFileNamePart(path), "MDF 182.jpg");
  frame.LeggiFoto(path, true);
  ASSERT_FALSE(frame.Image_Foto->isHidden());
  // The 266x200 photo is scaled by 133/266 to 133x100. It is then centred in the 137x134 frame at
  // (137 - 133) / 2 = 2 and (134 - 100) / 2 = 17.
  EXPECT_EQ(frame.Image_Foto->geometry(), QRect(2, 17, 133, 100));
  EXPECT_TRUE(frame.Image_Foto->hasScaledContents());

  // Without centring the picture keeps its own size.
  frame.LeggiFoto(path, false);
  // With centring off, the label takes the picture's own 266x200 size.
  EXPECT_EQ(frame.Image_Foto->size(), QSize(266, 200));
}

TEST_F(Photos, TheCheckBoxDecidesWhetherAnythingIsLoaded) {
  TFrameVsFt frame;
  frame.resize(137, 134);
  // The photo check box starts checked.
  EXPECT_TRUE(frame.CheckBox_VisFoto->isChecked());
  EXPECT_EQ(frame.CheckBox_VisFoto->toolTip(), QStringLiteral("Visualizza/Nasconde Foto"));
  // With the box unchecked, LeggiFoto loads nothing, so re-checking it has no picture to show.
  frame.CheckBox_VisFoto->setChecked(false);
  frame.LeggiFoto(Photo("Rovere", 60, 40), true);
  EXPECT_TRUE(frame.Picture().isNull());
  EXPECT_TRUE(frame.Image_Foto->isHidden());
  frame.CheckBox_VisFoto->setChecked(true);
  EXPECT_TRUE(frame.Image_Foto->isHidden()) << "nothing was loaded";
  frame.LeggiFoto(MaterialPhotoPath("Rovere"), true);
  // 60x40 fits without scaling and is centred at (137 - 60) / 2 = 38 (from 38.5) and (134 - 40) /
  // 2 = 47.
  EXPECT_EQ(frame.Image_Foto->geometry(), QRect(38, 47, 60, 40)) << "a small photo stays at its size";
  frame.CheckBox_VisFoto->setChecked(false);
  EXPECT_TRUE(frame.Image_Foto->isHidden());
  frame.CheckBox_VisFoto->setChecked(true);
  EXPECT_FALSE(frame.Image_Foto->isHidden()) << "the photo loaded last comes back";
}

TEST_F(Photos, AMissingOrBrokenFileShowsNothing) {
  TFrameVsFt frame;
  frame.resize(137, 134);
  // Both a missing file and bytes that are not an image leave the label hidden and no picture
  // kept.
  frame.LeggiFoto(MaterialPhotoPath("Nessuno"), true);
  EXPECT_TRUE(frame.Image_Foto->isHidden());
  test::WriteBytes(MaterialPhotoPath("Rotta"), "non una foto");
  frame.LeggiFoto(MaterialPhotoPath("Rotta"), true);
  EXPECT_TRUE(frame.Image_Foto->isHidden());
  EXPECT_TRUE(frame.Picture().isNull());
}

TEST_F(Photos, AClickShowsThePhotoLargeFromTheTemporaryFile) {
  TFrameVsFt frame;
  frame.resize(137, 134);
  frame.show();
  // The 800x400 photo is larger than the panel, so the large window has to scale it.
  frame.LeggiFoto(Photo("Noce", 800, 400), true);
  gGlinou.PhotoFitWindow = true;
  bool shown = false;
  // The handler runs while the modal window is open, so every check on the window happens inside
  // it.
  test::OnNextDialog([&](QDialog& d) {
    shown = true;
    auto& window = static_cast<TFormCatImg&>(d);
    EXPECT_EQ(FromQ(d.windowTitle()), "Visualizza Foto");
    window.resize(404 + 0, 304 + 0);
    window.FitPhoto();
    const QSize area = window.ScrollBox1->viewport()->size();
    // Fitting scales by the smaller of the two ratios of the viewport, less 4 pixels, to the
    // photo's size.
    const double scale = std::min((area.width() - 4) / 800.0, (area.height() - 4) / 400.0);
    EXPECT_EQ(window.Image1->width(), static_cast<int>(800 * scale));
    // The button turns fitting off in gGlinou and shows the photo at its own size.
    QTest::mouseClick(window.SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(gGlinou.PhotoFitWindow);
    EXPECT_EQ(window.Image1->size(), QSize(800, 400)) << "its own size";
    // A click on the picture closes the window.
    QTest::mouseClick(window.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(d.isVisible());
  });
  QTest::mouseClick(frame.Image_Foto, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_TRUE(shown);
  // The large window is fed from FotoTemp.jpg in the image folder, which the click leaves behind.
  EXPECT_TRUE(fs::FileExists(tmp_.File("Img/FotoTemp.jpg")));
}

// The large photo's file is the program's own scratch file: links planted at
// its name or at the temporary's old name lead nowhere, and the file outside
// keeps its bytes.
TEST_F(Photos, TheLargePhotosFileIsNeverWrittenThroughALink) {
  test::TempFolder outside;
  // The file outside the temporary folder stands in as any file a link could point to; its bytes
  // must survive.
  const std::string users = outside.File("QelPkey.dat");
  test::WriteBytes(users, "utenti");
  TFrameVsFt frame;
  frame.resize(137, 134);
  frame.show();
  frame.LeggiFoto(Photo("Noce", 80, 40), true);
  for (const char* planted : {"Img/FotoTemp.jpg.tmp", "Img/FotoTemp.jpg"}) {
    SCOPED_TRACE(planted);
    ::unlink(tmp_.File(planted).c_str());
    ASSERT_EQ(::symlink(users.c_str(), tmp_.File(planted).c_str()), 0);
    // A link at the ".tmp" name still lets the window open on a freshly written file. A link at
    // the final name must open no window at all.
    const bool written = std::string(planted) == "Img/FotoTemp.jpg.tmp";
    bool shown = false;
    if (written) {
      test::OnNextDialog([&](QDialog& d) {
        shown = true;
        d.reject();
      });
    }
    // Counts modal windows that no OnNextDialog handler took, so any dialog the click opens
    // unhandled shows up as a change.
    const int unhandled = ui::UnhandledModalCount();
    QTest::mouseClick(frame.Image_Foto, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(shown, written) << "the window shows the file it wrote";
    EXPECT_EQ(ui::UnhandledModalCount(), unhandled) << "no window over a file not written";
    EXPECT_EQ(test::ReadBytes(users), "utenti");
  }
}

// With "fit to window" on, the window opens with the photo fitted to the
// window as it is shown, not to the scroll box before it was laid out; its
// button shows one double arrow.
TEST_F(Photos, TheWindowOpensWithThePhotoFittedToItsSize) {
  const std::string path = Photo("Noce", 800, 400);
  gGlinou.PhotoFitWindow = true;
  bool shown = false;
  test::OnNextDialog([&](QDialog& d) {
    shown = true;
    auto& window = static_cast<TFormCatImg&>(d);
    // The button's text is checked before events are pumped, so it is set when the window opens.
    EXPECT_EQ(window.SpeedButton1->text(), QString(QChar(0x21D4)));
    // Events are pumped so the viewport has its laid-out size. The width check below makes sure
    // layout took place before the scale is compared.
    test::PumpEvents();
    const QSize area = window.ScrollBox1->viewport()->size();
    ASSERT_GT(area.width(), 200);
    const double scale = std::min((area.width() - 4) / 800.0, (area.height() - 4) / 400.0);
    EXPECT_EQ(window.Image1->width(), static_cast<int>(800 * scale));
    // A fit to the viewport as sized before layout would give a much smaller picture, so the width
    // must exceed half the viewport.
    EXPECT_GT(window.Image1->width(), area.width() / 2);
    d.reject();
  });
  ShowMaterialPhoto(path);
  EXPECT_TRUE(shown);
}

TEST_F(Photos, TheWindowOnAMissingFileIsEmpty) {
  test::OnNextDialog([](QDialog& d) {
    // On a missing file the window opens with an empty pixmap rather than failing.
    EXPECT_TRUE(static_cast<TFormCatImg&>(d).Image1->pixmap().isNull());
    d.reject();
  });
  ShowMaterialPhoto(tmp_.File("Img/manca.jpg"));
}

}  // namespace
}  // namespace talvem
