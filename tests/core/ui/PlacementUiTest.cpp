/*
 * Checks how ShowFormModal places a dialog from a per-form .pos file, which holds width, height,
 * top and left, one per line. The file is read from SysFolder or from DataFolder, and a changed
 * placement is written to SysFolder. Each test sets gGlobal's placement and scaling fields and
 * queues a handler with test::OnNextDialog that inspects or moves the dialog while it is shown. It
 * then checks the geometry seen and the file left behind. Scaling multiplies the stored size and
 * the font but not the position, and sizes are written back unscaled.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Lines = std::vector<std::string>;

class ModalPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both folders point into a fresh temporary folder for each test, so no .pos file survives
    // from one test to the next; SysFolder must exist before anything is written to it.
    gFolders.DataFolder = tmp_.Path();
    gFolders.SysFolder = tmp_.Path() + "Sys/";
    fs::CreateDirectories(gFolders.SysFolder);
  }
  std::string Sys(const std::string& name) const { return gFolders.SysFolder + name; }
  // A missing or unreadable file reads as no lines, so a missing write shows up as a failed
  // comparison.
  static Lines Read(const std::string& path) { return ReadTextLines(path).value_or(Lines{}); }
  test::TempFolder tmp_;
};

// Pairs x() and y(), the window's position, with its inner width and height; the expected
// rectangles below are written against these values.
QRect Geometry(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

TEST_F(ModalPlacement, DialogTakesItsPlacementAndKeepsTheNewOne) {
  gGlobal.WindowPlacementMode = kPlaceFree;
  // Width, height, top, left: 500x400 at y 50 and x 60, hence QRect(60, 50, 500, 400) below.
  WriteTextLines(Sys("TFormProva.pos"), {"500", "400", "50", "60"});
  QDialog dialog;
  QRect shown;
  test::OnNextDialog([&](QDialog& d) {
    shown = Geometry(d);
    d.move(70, 80);
    d.resize(520, 410);
    d.accept();
  });
  EXPECT_EQ(ShowFormModal(dialog, "TFormProva"), QDialog::Accepted);
  EXPECT_EQ(shown, QRect(60, 50, 500, 400));
  // The moved and resized dialog is stored in the same order: 520, 410, then top 80 and left 70.
  EXPECT_EQ(Read(Sys("TFormProva.pos")), (Lines{"520", "410", "80", "70"}));

  // Shown again, it opens where it was left.
  test::OnNextDialog([&](QDialog& d) { shown = Geometry(d); });
  EXPECT_EQ(ShowFormModal(dialog, "TFormProva"), QDialog::Rejected);
  EXPECT_EQ(shown, QRect(70, 80, 520, 410));
}

TEST_F(ModalPlacement, UnchangedDialogDoesNotRewriteItsFile) {
  gGlobal.WindowPlacementMode = kPlaceFree;
  // Only in the older place: a write would create it in SysFolder.
  WriteTextLines(gFolders.DataFolder + "TFormProva.pos", {"500", "400", "50", "60"});
  QDialog dialog;
  QRect shown;
  test::OnNextDialog([&](QDialog& d) { shown = Geometry(d); });
  ShowFormModal(dialog, "TFormProva");
  EXPECT_EQ(shown, QRect(60, 50, 500, 400));
  EXPECT_FALSE(fs::FileExists(Sys("TFormProva.pos")));
}

TEST_F(ModalPlacement, ScaledDialogKeepsUnscaledSizes) {
  gGlobal.WindowPlacementMode = kPlaceFree;
  gGlobal.FormScaleOn = true;
  gGlobal.FormScalePercent = 120;
  WriteTextLines(gFolders.DataFolder + "TFormProva.pos", {"500", "400", "50", "60"});
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Prova"));
  const qreal pointSize = dialog.font().pointSizeF();
  QRect shown;
  qreal shownPointSize = 0;
  test::OnNextDialog([&](QDialog& d) {
    shown = Geometry(d);
    shownPointSize = d.font().pointSizeF();
  });
  ShowFormModal(dialog, "TFormProva");
  // At 120% the stored 500x400 shows as 600x480 and the font grows by the same factor, while the
  // position 60, 50 is not scaled.
  EXPECT_EQ(shown, QRect(60, 50, 600, 480));
  EXPECT_DOUBLE_EQ(shownPointSize, pointSize * 1.2);
  EXPECT_FALSE(fs::FileExists(Sys("TFormProva.pos")));

  // Shown again: scaled from its own font, not twice.
  test::OnNextDialog([&](QDialog& d) {
    shownPointSize = d.font().pointSizeF();
    d.resize(720, 480);
  });
  ShowFormModal(dialog, "TFormProva");
  EXPECT_DOUBLE_EQ(shownPointSize, pointSize * 1.2);
  // The 720x480 set while scaled is stored divided by 1.2, as 600x400, with the unchanged top 50
  // and left 60.
  EXPECT_EQ(Read(Sys("TFormProva.pos")), (Lines{"600", "400", "50", "60"}));
}

TEST_F(ModalPlacement, DialogWithoutPlacementIsOnlyScaled) {
  gGlobal.FormScaleOn = true;
  gGlobal.FormScalePercent = 150;
  QDialog dialog;
  dialog.resize(200, 100);
  QSize shown;
  test::OnNextDialog([&](QDialog& d) {
    shown = d.size();
    d.move(5, 5);
  });
  ShowFormModal(dialog);
  // Without a form name the 200x100 dialog is still scaled by 150% to 300x150, but its move is
  // recorded nowhere.
  EXPECT_EQ(shown, QSize(300, 150));
  EXPECT_TRUE(fs::ListFiles(gFolders.SysFolder).empty());
  EXPECT_TRUE(fs::ListFiles(gFolders.DataFolder).empty());
}

TEST_F(ModalPlacement, PlacedByTheMainWindow) {
  QWidget main;
  main.setObjectName("Form1");
  main.resize(700, 500);
  main.move(10, 20);
  main.show();
  test::PumpEvents();
  const TPlacementScene scene = CurrentPlacementScene();
  // The scene's main window is the widget named Form1, recorded as width, height, top, left like a
  // .pos file.
  EXPECT_EQ(scene.Main, (TFormPlace{main.width(), main.height(), main.y(), main.x()}));

  gGlobal.WindowPlacementMode = kPlaceAtMainWindow;
  WriteTextLines(Sys("TFormProva.pos"), {"400", "300", "200", "200"});
  QDialog dialog;
  QRect shown;
  test::OnNextDialog([&](QDialog& d) { shown = Geometry(d); });
  ShowFormModal(dialog, "TFormProva");
  // In this mode the stored size is kept but the stored 200, 200 position is ignored: the dialog
  // opens 8 pixels right of and below the main window's corner.
  EXPECT_EQ(shown, QRect(main.x() + 8, main.y() + 8, 400, 300));
}

}  // namespace
}  // namespace talvem
