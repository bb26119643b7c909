/*
 * Tests the plan catalogue window, TFormCatMulti, which shows cutting plans as a grid of
 * thumbnails split into pages. The fixture builds seven panel plans, points every folder at a temp
 * folder, and installs Qt draw targets whose printer records the jobs. Show queues a modal handler
 * that plays the user, then returns what ShowPlanCatalogue reported. The tests cover the page
 * counter and the paging buttons, picking a plan by clicking its cell, printing, the options file
 * written on closing, a bad value in that file, the layout for bars, and screenshots.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <cstdlib>
#include <string>

#include "../PlanFixture.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "printing/PrintingServices.h"
#include "printing/TgCatMul.h"
#include "printing/ui/TgCatMulUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Pictures drawn by Qt, the printer a recording one.
class QtPicturesRecordedPrinter : public QtDrawTargets {
 public:
  // Print jobs from the window end up in this member, which the print test reads back as
  // targets_.printer.
  PrinterDevice& Printer() override { return printer; }
  RecordingPrinter printer;
};

// The grab is always checked not to be null. The image is saved only when TALVEM_SCREENSHOT_DIR is
// set.
void Screenshot(QWidget& w, const char* name) {
  const QImage image = w.grab().toImage();
  EXPECT_FALSE(image.isNull());
  if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"))
    image.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromLatin1(name)));
}

class CatalogueWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The targets are installed before the plans are built. PlanFontSize 7 is the main window's
    // size, which the window must restore when it closes.
    SetDrawTargets(&targets_);
    test::PlanFixture::Prepare();
    auto& f = gFolders;
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    for (std::int64_t key = 1; key <= 7; ++key) fx_.BuildPanelPlan(key);
    gSysParams.PlanFontSize = 7;
  }
  void TearDown() override {
    // targets_ is a member of the fixture, so it is detached before the fixture is destroyed.
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }

  // Runs the window with the handler in place of the user; what it returned.
  bool Show(const std::function<void(TFormCatMulti&)>& handler) {
    bool ran = false;
    // A failed ASSERT_NE leaves only the handler lambda, so ran stays false and the EXPECT_TRUE
    // below reports it.
    ui::QueueModalHandler([&](QDialog& d) {
      auto* form = dynamic_cast<TFormCatMulti*>(&d);
      ASSERT_NE(form, nullptr);
      ran = true;
      handler(*form);
    });
    const bool picked = ShowPlanCatalogue(900);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ui::UnhandledModalCount(), 0);
    return picked;
  }

  QtPicturesRecordedPrinter targets_;
  test::TempFolder tmp_;
  test::PlanFixture fx_;
};

TEST_F(CatalogueWindow, AClickOnAThumbnailNamesItsPlanAndTheOptionsAreKept) {
  const bool picked = Show([](TFormCatMulti& f) {
    EXPECT_EQ(FromQ(f.windowTitle()), "Elenco Piani di Taglio");
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    // With 3 columns and 2 rows, a page holds 6 of the 7 plans. The previous-page button is off
    // and the next-page button is on.
    EXPECT_EQ(FromQ(f.Label4->text()), "6/7");  // 3 columns, 2 rows
    EXPECT_FALSE(f.SpeedButton1->isEnabled());
    EXPECT_TRUE(f.SpeedButton2->isEnabled());
    // The plans are drawn: the picture is not blank inside the first cell.
    const QImage& page = f.Image1->Image();
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    const auto& l = gCatMul.Screen;
    // Every second pixel of the first cell is sampled. More than 50 dark samples show that a plan
    // was drawn there.
    for (int x = l.OriginX; x < l.OriginX + l.CellWidth; x += 2)
      for (int y = l.OriginY; y < l.OriginY + l.CellHeight; y += 2) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
    // While the window is open, the font size is the thumbnail size computed for the layout, not
    // the main window's 7.
    EXPECT_EQ(gSysParams.PlanFontSize, CatalogueThumbnailFontSize(l, 900, 7));
    f.SpinEdit1_St->setValue(2);
    int x = 0, y = 0;
    CatalogueCellPosition(l, 5, x, y);
    // Clicking the middle of the cell that holds plan 5 picks that plan, closes the window and
    // makes it return true.
    f.PictureClicked(x + l.CellWidth / 2, y + l.CellHeight / 2);
  });
  EXPECT_TRUE(picked);
  EXPECT_EQ(gPrintingServices.CataloguePickedPlan, 5);
  EXPECT_EQ(gSysParams.PlanFontSize, 7);  // the main window's again
  const auto lines = ReadTextLines(tmp_.File("FormCatMulti.dat"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 44u);
  EXPECT_EQ((*lines)[11], "2");
  EXPECT_EQ(lines->back(), "#FineDati#");
}

TEST_F(CatalogueWindow, PagesOfOneRowAndAClickBetweenCellsThatPicksNothing) {
  // The options file is written before opening, with one row per page, so each page holds 3 plans:
  // 3/7, then 6/7, then 7/7, where the next-page button turns off.
  TCatalogueOptions o = DefaultCatalogueOptions(false);
  o.ScreenMaxRows = 1;
  ASSERT_TRUE(WriteCatalogueOptions(CatalogueSettingsFile(false), o));
  const bool picked = Show([](TFormCatMulti& f) {
    EXPECT_EQ(f.SpinEdit3->value(), 1);
    EXPECT_EQ(FromQ(f.Label4->text()), "3/7");
    f.SpeedButton2->click();
    EXPECT_EQ(FromQ(f.Label4->text()), "6/7");
    f.SpeedButton2->click();
    EXPECT_EQ(FromQ(f.Label4->text()), "7/7");
    EXPECT_FALSE(f.SpeedButton2->isEnabled());
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
    const auto& l = gCatMul.Screen;
    f.PictureClicked(l.OriginX + l.CellWidth + 2, l.OriginY + 10);  // right of the only cell
    // A click that misses every cell picks nothing and leaves the window open.
    EXPECT_TRUE(f.isVisible());
    // The parameters tab and back draws the page again, with the new columns.
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.SpinEdit1->setValue(4);
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    EXPECT_EQ(gCatMul.Screen.Columns, 4);
    // Closing with BitBtn1 returns false, because no plan was picked.
    f.BitBtn1->click();
  });
  EXPECT_FALSE(picked);
}

TEST_F(CatalogueWindow, PrintSendsEveryPlanToThePrinterTheUserConfirms) {
  Show([](TFormCatMulti& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.SpinEdit1_St->setValue(4);
    test::OnNextDialog([](QDialog& d) { d.accept(); });  // the print dialog
    f.BitBtn2->click();
    EXPECT_EQ(FromQ(f.Label4->text()), "Stampa effettuata");
    f.reject();
  });
  const RecordingPrinter& p = targets_.printer;
  ASSERT_FALSE(p.events.empty());
  EXPECT_EQ(p.events.front(), "BeginDoc:Stampa Elenco Piani di Taglio");
  EXPECT_EQ(p.events.back(), "EndDoc");
  std::size_t frames = 0;
  // One rectangle frame is drawn for each plan over all printed pages, which makes 7. On page 0
  // there is one bitmap per frame, up to 7.
  for (const auto& page : p.pages) frames += page->OfKind("Rectangle").size();
  EXPECT_EQ(frames, 7u);
  EXPECT_EQ(p.pages[0]->OfKind("Bitmap").size(), std::min<std::size_t>(7, p.pages[0]->OfKind("Rectangle").size()));
}

TEST_F(CatalogueWindow, ABadNumberInTheSettingsIsReportedAfterClosing) {
  // The second line is not a number. The first value, 2, is still read, and the message naming
  // FormCatMulti appears only after the window has closed.
  test::WriteBytes(CatalogueSettingsFile(false), "2\r\nsei\r\n");
  Show([](TFormCatMulti& f) {
    EXPECT_EQ(f.SpinEdit1->value(), 2);
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
    f.reject();
  });
  const auto errors = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("FormCatMulti"), std::string::npos);
}

TEST_F(CatalogueWindow, BarsGetOneColumnOfLongCells) {
  // In bar mode the layout is one column of 4 rows, and each cell is about a tenth as tall as it
  // is wide, rounded: a width of 795 gives 80. The options go to FormCatMultiL.dat instead of
  // FormCatMulti.dat.
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  Show([](TFormCatMulti& f) {
    EXPECT_EQ(f.SpinEdit1->value(), 1);
    EXPECT_EQ(f.SpinEdit3->value(), 4);
    const auto& l = gCatMul.Screen;
    EXPECT_EQ(l.CellHeight, (l.CellWidth + 5) / 10);
    f.reject();
  });
  EXPECT_TRUE(fs::FileExists(tmp_.File("FormCatMultiL.dat")));
  EXPECT_FALSE(fs::FileExists(tmp_.File("FormCatMulti.dat")));
}

TEST_F(CatalogueWindow, Screenshot) {
  Show([](TFormCatMulti& f) {
    f.resize(900, 640);
    test::PumpEvents();
    // The screen layout is 45 pixels narrower than the window.
    f.PaintPage();  // as the resize timer does
    EXPECT_EQ(gCatMul.Screen.Width, f.width() - 45);
    test::PumpEvents();
    Screenshot(f, "elenco-piani.png");
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    test::PumpEvents();
    Screenshot(f, "elenco-piani-parametri.png");
    f.reject();
  });
}

}  // namespace
}  // namespace talvem
