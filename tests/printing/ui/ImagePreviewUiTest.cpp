// The image preview "Anteprima di Stampa" in plan mode and in page-image mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <functional>
#include <QTest>
#include <QToolButton>
#include <string>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgPrintPreview.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/PlanFixture.h"
#include "printing/PrintingServices.h"
#include "printing/TgAntpSt.h"
#include "printing/TgGrafic.h"
#include "printing/ui/TgAntpSt.h"
#include "printing/ui/TgGraficUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class ImagePreview : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtDrawTargets();
    InstallImageReader();
    test::PlanFixture::Prepare();
    auto& f = gFolders;
    // The program, data, other, system, temporary, archive and PDF folders all share the temporary
    // folder, so saved pictures and plans land where the checks look.
    f.ProgramFolder = f.DataFolder = f.AltriFolder = f.SysFolder = f.TmpFolder = tmp_.Path();
    f.ArchiveFolder = f.PdfFolder = tmp_.Path();
    // ImageFolder is a subfolder of the temporary folder, so it has to be created here.
    f.ImageFolder = tmp_.Path() + "Img/";
    ASSERT_TRUE(fs::CreateDirectories(f.ImageFolder));
    // LastPictureFile keeps the last saved picture's name across calls, so it is cleared to start
    // each test with none.
    LastPictureFile().clear();
  }
  void TearDown() override {
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }
  // EXPECT_NE does not stop the test: a missing action is reported by name and null is returned.
  static QAction* Item(QDialog& d, const char* name) {
    auto* a = d.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  void ShowPlan(std::function<void(TFormAntpSt&)> fn) {
    // The handler is queued first because ShowImagePreview opens the dialog modally and returns
    // only once it closes; the cast relies on the plan preview being a TFormAntpSt.
    test::OnNextDialog([fn](QDialog& d) { fn(static_cast<TFormAntpSt&>(d)); });
    ShowImagePreview(true, false, "1/1", 1, 1, 1, 1, f_.planKey, true, true, true, true, true, true);
  }

  test::PlanFixture f_;
  test::TempFolder tmp_;
};

TEST_F(ImagePreview, ZoomStaysWithinItsLimitsAndTheMainViewComesBack) {
  f_.BuildPanelPlan();
  // Caller values are set before showing, so the last checks can prove the window restores them on
  // closing, even after the zoom, the font scale and PlanFontSize were changed inside.
  gGlobal.PreviewZoom = 1.25;
  gGlobal.PreviewFontScale = 0.8;
  gSysParams.PlanFontSize = 9;
  ShowPlan([](TFormAntpSt& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Anteprima di Stampa");
    EXPECT_FALSE(d.Image1->Picture().isNull()) << "the plan was drawn on show";
    const int before = d.Image1->width();
    gGlobal.PreviewZoom = 8;
    Item(d, "Ingrandisci1")->trigger();
    EXPECT_DOUBLE_EQ(gGlobal.PreviewZoom, 10) << "the limit, not 12";
    EXPECT_GT(d.Image1->width(), before);
    gGlobal.PreviewZoom = 0.6;
    QTest::mouseClick(d.SpeedButton1_zoomMeno, Qt::LeftButton);
    // Zoom 0.6 steps down to 0.5, and the tooltip then reads 50%.
    EXPECT_DOUBLE_EQ(gGlobal.PreviewZoom, 0.5);
    EXPECT_EQ(FromQ(d.SpeedButton1_zoomMeno->toolTip()), "Zoom - (50%)");
    gGlobal.PreviewFontScale = 5;
    Item(d, "IngrandisciCarattere1")->trigger();
    EXPECT_DOUBLE_EQ(gGlobal.PreviewFontScale, 6);
    // N3001 sets the zoom to 3 and N251 the font scale to 0.25; Normale1 brings both back to 1.
    Item(d, "N3001")->trigger();
    EXPECT_DOUBLE_EQ(gGlobal.PreviewZoom, 3);
    Item(d, "N251")->trigger();
    EXPECT_DOUBLE_EQ(gGlobal.PreviewFontScale, 0.25);
    Item(d, "Normale1")->trigger();
    EXPECT_DOUBLE_EQ(gGlobal.PreviewZoom, 1);
    EXPECT_DOUBLE_EQ(gGlobal.PreviewFontScale, 1);
    gSysParams.PlanFontSize = 20;
    Item(d, "Chiudi1")->trigger();
  });
  EXPECT_DOUBLE_EQ(gGlobal.PreviewZoom, 1.25);
  EXPECT_DOUBLE_EQ(gGlobal.PreviewFontScale, 0.8);
  EXPECT_EQ(gSysParams.PlanFontSize, 9);
}

TEST_F(ImagePreview, ViewItemsTakeTheCallersOptionsAndToggle) {
  f_.BuildPanelPlan();
  // With MaterialPhotos off, the photo item is hidden but still takes its checked state from the
  // caller.
  gGlobal.MaterialPhotos = false;
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(Item(d, "VisualizzaResti1")->isChecked());
    EXPECT_FALSE(Item(d, "VisualizzaPezzi1")->isChecked());
    EXPECT_TRUE(Item(d, "VisualizzaTagli1")->isChecked());
    EXPECT_FALSE(Item(d, "VisualizzaScritte1")->isChecked());
    EXPECT_TRUE(Item(d, "VisualizzaColori1")->isChecked());
    EXPECT_FALSE(Item(d, "VisualizzaFoto1")->isVisible()) << "photos are not managed";
    EXPECT_TRUE(Item(d, "VisualizzaFoto1")->isChecked());
    Item(d, "VisualizzaPezzi1")->trigger();
    EXPECT_TRUE(Item(d, "VisualizzaPezzi1")->isChecked());
    Item(d, "VisualizzaFoto1")->trigger();
    EXPECT_FALSE(Item(d, "VisualizzaFoto1")->isChecked()) << "the photo item toggles like its siblings";
    d.reject();
  });
  // The six flags after the plan key are, in order, the checked states of VisualizzaResti1,
  // VisualizzaPezzi1, VisualizzaTagli1, VisualizzaScritte1, VisualizzaColori1 and VisualizzaFoto1.
  ShowImagePreview(true, false, "1/1", 1, 1, 1, 1, f_.planKey, true, false, true, false, true, true);
}

TEST_F(ImagePreview, SavesAreBitmapsWhateverTheFilterSays) {
  f_.BuildPanelPlan();
  struct Case {
    const char* item;
    int depth;
  } cases[] = {{"Salvaimmagine1", 1}, {"Salvaimmagineacolori1", 8}, {"Salvaimmagineacolori16bit1", 16},
               {"Salvaimmagineacolori32bit1", 32}};
  ShowPlan([&](TFormAntpSt& d) {
    int n = 0;
    for (const Case& c : cases) {
      const std::string name = tmp_.File("piano" + std::to_string(++n) + ".jpg");
      test::OnNextDialog([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        // The JPEG filter is chosen and a .jpg name typed, yet the file must come out as a BMP
        // under the same stem.
        files->selectNameFilter(QStringLiteral("JPEG Image File (*.jpg)"));
        EXPECT_EQ(files->selectedNameFilter(), QStringLiteral("JPEG Image File (*.jpg)"));
        files->findChild<QLineEdit*>("fileNameEdit")->setText(ToQ(name));
        dialog.accept();
      });
      Item(d, c.item)->trigger();
      const std::string bmp = SetFileExt(name, "bmp");
      EXPECT_FALSE(fs::FileExists(name)) << c.item;
      ASSERT_TRUE(fs::FileExists(bmp)) << c.item << " " << LastPictureFile() << " "
                                       << (ui::Scripted().shown.empty() ? "" : ui::Scripted().shown.back().text);
      EXPECT_EQ(test::ReadBytes(bmp).substr(0, 2), "BM");
      const std::string bytes = test::ReadBytes(bmp);
      ASSERT_GT(bytes.size(), 54u);
      // Bytes 28 and 29 of a BMP hold the bits per pixel, little-endian; 54 bytes are the 14-byte
      // file header plus the 40-byte info header.
      EXPECT_EQ(static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8), c.depth)
          << c.item;
      QImage saved(ToQ(bmp));
      EXPECT_EQ(saved.size(), d.Image1->Picture().size());
      EXPECT_EQ(LastPictureFile(), bmp);
    }
    // A cancelled dialog writes nothing.
    test::OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    Item(d, "Salvaimmagine1")->trigger();
    // Cancelling keeps the last name, piano4.bmp from the fourth case.
    EXPECT_EQ(LastPictureFile(), tmp_.File("piano4.bmp"));
    d.reject();
  });
}

// The picture goes by the one way: a link planted at the name the save once
// wrote first ("<name>.tmp") leads nowhere and the file outside keeps its
// bytes; a name that is a link to an ordinary file writes that file, the
// link kept.
TEST_F(ImagePreview, APictureIsNeverWrittenThroughAPlantedNameAndGoesThroughALinkToAnOrdinaryFile) {
  f_.BuildPanelPlan();
  test::TempFolder outside;
  const std::string users = outside.File("QelPkey.dat");
  const std::string ordinary = outside.File("Piano vero.bmp");
  test::WriteBytes(users, "utenti");
  test::WriteBytes(ordinary, "vecchia");
  ASSERT_EQ(::symlink(users.c_str(), tmp_.File("pic.bmp.tmp").c_str()), 0);
  ASSERT_EQ(::symlink(ordinary.c_str(), tmp_.File("link.bmp").c_str()), 0);
  const struct {
    const char* chosen;
    std::string written;
  } cases[] = {{"pic.bmp", tmp_.File("pic.bmp")}, {"link.bmp", ordinary}};
  ShowPlan([&](TFormAntpSt& d) {
    for (const auto& c : cases) {
      // Both a one-bit and a 32-bit save go to each name, so both ways of writing are checked
      // against the links.
      for (const char* item : {"Salvaimmagine1", "Salvaimmagineacolori32bit1"}) {
        SCOPED_TRACE(std::string(c.chosen) + ", " + item);
        test::OnNextDialog([&](QDialog& dialog) {
          qobject_cast<QFileDialog*>(&dialog)->findChild<QLineEdit*>("fileNameEdit")->setText(ToQ(tmp_.File(c.chosen)));
          dialog.accept();
        });
        // The file the link reaches is there: its replacement is asked.
        if (c.written == ordinary) ui::Scripted().QueueAnswer(ui::kYes);
        Item(d, item)->trigger();
        EXPECT_EQ(test::ReadBytes(users), "utenti");
        EXPECT_EQ(test::ReadBytes(c.written).substr(0, 2), "BM");
      }
    }
    d.reject();
  });
  struct stat st;
  // lstat looks at link.bmp itself, not at its target: it must still be a link.
  ASSERT_EQ(::lstat(tmp_.File("link.bmp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(ImagePreview, PageImageModeShowsTheStackedPagesWithThePositionHint) {
  auto& pages = PrintPreviewBitmap();
  // Three pages of 200 by 300 pixels; only the third is painted red, and the others stay white.
  pages.Create(200, 300, 3);
  {
    QPainter p(&pages.Page(2));
    p.fillRect(0, 0, 200, 300, Qt::red);
  }
  test::OnNextDialog([](QDialog& dialog) {
    auto& d = static_cast<TFormAntpSt&>(dialog);
    EXPECT_FALSE(d.Panel1->isVisible());
    for (const char* hidden : {"Riduci1", "Ingrandisci1", "Normale1", "VisualizzaPezzi1", "VisualizzaFoto1"})
      EXPECT_FALSE(Item(d, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(Item(d, "Copiainappunti1")->isVisible());
    // Stacked one under another, the three pages make 200 by 900.
    EXPECT_EQ(d.Image1->size(), QSize(200, 900));
    // The pointer's position in millimetres: 4 units per mm, origin (10, 5).
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 60), QPointF(80, 60), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // With 4 units per mm and origin (10, 5), the point (80, 60) becomes 80 / 4 − 10 = 10 and 60 /
    // 4 − 5 = 10.
    QApplication::sendEvent(d.Image1, &move);
    EXPECT_EQ(FromQ(d.Image1->toolTip()), "10,10");
    Item(d, "Copiainappunti1")->trigger();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(200, 900));
    // y 700 falls in the third page (rows 600 to 899), red; y 100 falls in the first, white.
    EXPECT_EQ(copied.pixelColor(10, 700), QColor(Qt::red));
    EXPECT_EQ(copied.pixelColor(10, 100), QColor(Qt::white));
    d.reject();
  });
  // Page-image mode with 4 units per mm both ways and origin (10, 5), the values the tooltip check
  // uses.
  ShowImagePreview(false, true, "", 4, 4, 10, 5, 0, true, true, true, true, true, true);
  ResetPrintPreviewBitmap();
  // The bitmap has just been reset, and no handler is queued for this call.
  ShowImagePreview(false, false, "", 1, 1, 1, 1, 0, true, true, true, true, true, true);  // nothing to show
}

// The material's photo in the strip left of the plan.
TEST_F(ImagePreview, ARecordedPlanHasThePhotoInItsStrip) {
  f_.BuildPanelPlan();
  QImage photo(40, 20, QImage::Format_RGB32);
  photo.fill(QColor(0, 0, 255));
  // A 40 by 20 blue JPEG is written at the path MaterialPhotoPath gives for LAMINATO.
  ASSERT_TRUE(photo.save(ToQ(MaterialPhotoPath("LAMINATO")), "JPEG"));
  gGlobal.MaterialPhotos = true;
  // The two renders differ only in the twelfth argument; with it true the drawing must get wider
  // for its height.
  RenderCutPlan("1/1", f_.Stock(), true, 660, 400, false, true, true, true, true, true, true, 0);
  const QImage with = PlanBitmapImage();
  RenderCutPlan("1/1", f_.Stock(), true, 660, 400, false, true, true, true, true, true, false, 0);
  const QImage without = PlanBitmapImage();
  EXPECT_GT(with.width() * 1.0 / with.height(), without.width() * 1.0 / without.height())
      << "the strip widens the drawing";
  int blue = 0;
  // Only the left eleventh of the picture is searched; a pixel counts as blue when blue is above
  // 200 and red and green are below 60, which leaves room for JPEG loss.
  for (int x = 0; x < with.width() / 11; ++x)
    for (int y = 0; y < with.height(); ++y) {
      const QColor c = with.pixelColor(x, y);
      blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
  EXPECT_GT(blue, 100) << "the photo lies left of the plan";
}

}  // namespace
}  // namespace talvem
