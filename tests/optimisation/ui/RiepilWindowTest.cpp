/*
 * Tests the material-availability window. SetUp points the data folder at a temporary folder, sets
 * the panel words and creates the form, and TearDown frees it. Each test fills the summary with
 * InitRiepilGrid and AddRiepilRow: stock rows carry true, piece rows carry false, and all give
 * sheet or piece sizes. ShowRiepil then shows the window, and a handler registered beforehand
 * inspects the grid, the warning label and the two header bars. The form is kept between calls, so
 * a later ShowRiepil reuses the same dialog.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

#include "core/TgGlobal_Columns.h"
#include "core/TgLibrer_Folders.h"
#include "optimisation/TgRiepil.h"
#include "optimisation/ui/TgRiepil.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class AvailabilityWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    SetPanelWords();
    CreateFormRiepil(nullptr);
  }
  void TearDown() override { FreeFormRiepil(); }

  // ROVERE: 15 sheets of 5,796 m2 for 27 m2 of pieces: 5 sheets, 93,17 %.
  // NOCE: 3 sheets of 5 m2 for 16 m2 of pieces: 4 sheets, too few.
  static void FillJob() {
    InitRiepilGrid(6);
    bool bad = false;
    AddRiepilRow("ROVERE", "Rovere naturale", "10", bad, true, "2800", "2070");
    AddRiepilRow("ROVERE", "Rovere tinto", "5", bad, true, "2800", "2070");
    AddRiepilRow("NOCE", "Noce", "3", bad, true, "2500", "2000");
    AddRiepilRow("ROVERE", "", "6", bad, false, "1000", "1000");
    AddRiepilRow("NOCE", "", "8", bad, false, "2000", "1000");
    AddRiepilRow("ROVERE", "", "9", bad, false, "2000", "1000");
    AddRiepilRow("ROVERE", "", "12", bad, false, "500", "500");
  }

  test::TempFolder tmp_;
};

TEST_F(AvailabilityWindow, ShowsTheSummaryWithItsHeadingsAndTotals) {
  FillJob();
  bool seen = false;
  test::OnNextDialog([&seen](QDialog& d) {
    seen = true;
    EXPECT_EQ(FromQ(d.windowTitle()), "Disponibilità dei Materiali"_cp);
    auto* grid = test::Child<TStringGrid>(&d, "StringGrid1");
    ASSERT_NE(grid, nullptr);
    const GridData& g = grid->Data();
    EXPECT_EQ(g.Cell(1, 1), "ROVERE");
    // The two ROVERE stock rows share one summary row. It shows the first description followed by
    // " + ...".
    EXPECT_EQ(g.Cell(2, 1), "Rovere naturale + ...");
    EXPECT_EQ(g.Cell(7, 1), "5");
    EXPECT_EQ(g.Cell(8, 1), "93,17%");
    // NOCE needs 16 / 5 = 3.2, so 4 sheets, but only 3 are in stock. The count is marked and the
    // warning label is shown.
    EXPECT_EQ(g.Cell(7, 2), ">>>4<<<");
    EXPECT_EQ(g.Cell(9, 1), "3");

    auto* label = test::Child<QLabel>(&d, "Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(FromQ(label->text()), "Attenzione! Pannelli insufficienti");

    auto* head = test::Child<THeaderControl>(&d, "HeaderControl1");
    auto* totals = test::Child<THeaderControl>(&d, "HeaderControl2");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(head->SectionText(1), "Pannelli disponibili");
    EXPECT_EQ(head->SectionText(2), "Pezzi della commessa");
    EXPECT_EQ(head->SectionText(3), "Pannelli occorrenti");
    EXPECT_EQ(totals->SectionText(0), "Totali:");
    EXPECT_EQ(totals->SectionText(5), "9");
    // 9 = 5 + 4 sheets. The 43 m2 of pieces over 5 x 5.796 + 4 x 5 = 48.98 m2 of sheets gives
    // 87,79%.
    EXPECT_EQ(totals->SectionText(6), "87,79%");
    // The sections stand over their columns.
    EXPECT_EQ(head->SectionWidth(1), g.ColWidth(3) + g.ColWidth(4) + 2);
    EXPECT_EQ(totals->SectionWidth(3), g.ColWidth(5) + 1);
    EXPECT_EQ(head->SectionWidth(0), g.ColWidth(0) + g.ColWidth(1) + g.ColWidth(2) + 4);
    // The columns fit their texts.
    EXPECT_GT(g.ColWidth(2), g.ColWidth(0));

    // Even rows are cream, darker under the stock and minimum columns; the
    // texts are right-aligned, so a cell's left edge shows its background.
    const QImage image = grid->viewport()->grab().toImage();
    auto background = [&](int col, int row) {
      const QRect r = grid->CellRect(col, row);
      // Samples 3 pixels inside the left edge and drops the alpha byte, so only RGB is compared.
      return image.pixelColor(r.left() + 3, r.center().y()).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(background(5, 2), 0xF2F0E3u);  // red 242, green 240, blue 227
    EXPECT_EQ(background(4, 2), 0xE3E1D4u);
    // Row 3 is odd, so it lacks the cream.
    EXPECT_EQ(background(7, 3), 0xF0F0F0u);

    auto* close = test::Child<QPushButton>(&d, "BitBtn1");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(FromQ(close->text()), "Chiudi");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  ShowRiepil();
  // Shows that the handler ran, so the checks inside it were not skipped.
  EXPECT_TRUE(seen);
}

TEST_F(AvailabilityWindow, TheWarningIsHiddenWhileTheStockSuffices) {
  InitRiepilGrid(2);
  bool bad = false;
  // 4 sheets of 2 m2 against 3 x 2 m2 of pieces: exactly 3 sheets, 6 / 6 = 100%.
  AddRiepilRow("MDF", "Mdf", "4", bad, true, "2000", "1000");
  AddRiepilRow("MDF", "", "3", bad, false, "1000", "2000");
  // A computation that lacked stock earlier leaves no warning behind.
  gRiepil.WarningVisible = true;
  test::OnNextDialog([](QDialog& d) {
    EXPECT_FALSE(test::Child<QLabel>(&d, "Label1")->isVisible());
    EXPECT_EQ(test::Child<TStringGrid>(&d, "StringGrid1")->Data().Cell(8, 1), ">>> 100%");
  });
  ShowRiepil();
}

TEST_F(AvailabilityWindow, TheKeptWindowShowsEachNewSummary) {
  FillJob();
  test::OnNextDialog([](QDialog&) {});
  ShowRiepil();

  InitRiepilGrid(1);
  bool bad = false;
  AddRiepilRow("FAGGIO", "Faggio", "2", bad, true, "1000", "1000");
  test::OnNextDialog([](QDialog& d) {
    // The second show reuses the form created in SetUp. Row 2 from the earlier job is cleared,
    // while the heading row keeps "N.".
    EXPECT_EQ(&d, FormRiepil());
    const GridData& g = test::Child<TStringGrid>(&d, "StringGrid1")->Data();
    EXPECT_EQ(g.Cell(1, 1), "FAGGIO");
    EXPECT_EQ(g.Cell(1, 2), "");
    EXPECT_EQ(g.Cell(0, 0), "N.");
    EXPECT_FALSE(test::Child<QLabel>(&d, "Label1")->isVisible());
  });
  ShowRiepil();
}

}  // namespace
}  // namespace talvem
