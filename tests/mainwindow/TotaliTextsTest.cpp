/*
 * Checks the texts built from the shared summary figures: the one-line totals of the plan
 * printout, the summary grid, the notes under the totals table, the summary print title and the
 * caption of the remnants view. SetUp fills gSummary with fixed strings, sets the kerf and the
 * order title, and puts the program in panel mode before each test. SetMode switches between bar
 * and panel mode and reapplies the stock words. LeftOut sets how many plans or remnants the
 * figures exclude, and each count changes the phrase the texts put in brackets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Totali.h"

namespace talvem {
namespace {

// Builds the padding of the fixed-width columns that the expected notes text spells out.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class TotaliTexts : public ::testing::Test {
 protected:
  // The figures are kept as the strings the summary stores, with comma decimals, so each expected
  // text can quote them as they are; a kerf of 5 shows up as "(S=5)" at the end of the one-line
  // totals.
  void SetUp() override {
    SetMode(false);
    auto& s = gSummary;
    s.UsedStock = "3";
    s.PiecesQty = "12";
    s.PiecesArea = "1,234";
    s.CutsA = "18";
    s.CutsB = "7,5 m";
    s.RemnantsA = "2";
    s.RemnantsB = "0,8 mq";
    s.ScrapA = "5";
    s.ScrapB = "0,3 mq";
    s.TotalA = "7";
    s.TotalB = "1,1 mq";
    s.TableTotals = "Totale: 12 Pz";
    gSysParams.Kerf = 5;
    gSysParams.HeadOrderDate = gSysParams.HeadOperator = gSysParams.HeadNotes = false;
    gDatiCommessa.OrderTitle = "Cucina";
  }
  // Keeps LinearMode and PanelMode opposite and calls SetPanelWords, so the stock words follow the
  // mode; a test that changes mode should go through here.
  static void SetMode(bool bar) {
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
  }
  // What the figures of the box left out: the newest plan of so many
  // materials, or the last offcut of so many.
  static void LeftOut(std::int64_t plans, std::int64_t remnants = 0) {
    // Both counts are written on every call, so LeftOut(1) also clears a remnant count left by an
    // earlier call.
    gSummary.PlansLeftOut = plans;
    gSummary.RemnantsLeftOut = remnants;
  }
};

TEST_F(TotaliTexts, OneLineTextOfThePlanPrintout) {
  struct Case {
    bool bar;
    std::int64_t plansLeftOut, remnantsLeftOut;
    std::string text;
  };
  // With plans left out, only the areas stay ("Tagli 7,5 m" instead of "Tagli 18 7,5 m"): 1 plan
  // gives "(tranne l'ultimo)" and 3 give "di ogni materiale". Remnants left out keep both counts
  // and areas. Bar rows give the same texts as panel rows.
  const std::vector<Case> cases = {
      {false, 0, 0, "Totali: Tagli 18 7,5 m;   Resti 2 0,8 mq;   Sfridi 5 0,3 mq;   Totale 1,1 mq;    (S=5) "},
      {false, 1, 0,
       "Totali: (tranne l'ultimo) Tagli 7,5 m;   Resti 0,8 mq;   Sfridi 0,3 mq;   Totale 1,1 mq;    (S=5) "},
      // The newest plan of each of three materials.
      {false, 3, 0,
       "Totali: (tranne l'ultimo di ogni materiale) Tagli 7,5 m;   Resti 0,8 mq;   Sfridi 0,3 mq;   Totale 1,1 mq;  "
       "  (S=5) "},
      // The last offcut of two materials counted as stock not used: the areas stay.
      {false, 0, 2,
       "Totali: (tranne l'ultimo resto di ogni materiale) Tagli 18 7,5 m;   Resti 2 0,8 mq;   Sfridi 5 0,3 mq;   "
       "Totale 1,1 mq;    (S=5) "},
      // Bars have their cuts too: the parts add up to what was used.
      {true, 0, 0, "Totali: Tagli 18 7,5 m;   Resti 2 0,8 mq;   Sfridi 5 0,3 mq;   Totale 1,1 mq;    (S=5) "},
      {true, 1, 0, "Totali: (tranne l'ultimo) Tagli 7,5 m;   Resti 0,8 mq;   Sfridi 0,3 mq;   Totale 1,1 mq;    (S=5) "},
  };
  // BuildTotalsPrintText reads the mode and the counts from the globals, so they are set before
  // each build.
  for (const Case& c : cases) {
    SetMode(c.bar);
    LeftOut(c.plansLeftOut, c.remnantsLeftOut);
    BuildTotalsPrintText();
    EXPECT_EQ(gTotalsTexts.PlanPrintTotalsText, c.text);
  }
}

TEST_F(TotaliTexts, SummaryGridWithAFeminineStockWord) {
  gInterp.LanguageIndex = 1;
  gSysParams.PanelWordUserSg = "Lastra";
  gSysParams.PanelWordUserPl = "Lastre";
  gSysParams.PanelWordFeminine = true;
  SetMode(false);
  // A 3-by-4 grid with text in column 2, row 3: the fill grows it to at least 11 rows and blanks
  // that cell, which row 3 of the expected table checks.
  GridData grid(3, 4);
  grid.SetCell(2, 3, "old");
  FillSummaryGrid(grid);
  const std::vector<std::vector<std::string>> expected = {
      {"", "", ""},
      {"Lastre utilizzate", "3", ""},
      {"Pezzi prodotti", "12", "1,234"},
      {"", "", ""},
      {"Tagli", "18", "7,5 m"},
      {"Resti utilizzabili", "2", "0,8 mq"},
      {"Sfridi", "5", "0,3 mq"},
      {"", "", ""},
      {"Totale scarti", "7", "1,1 mq"},
      {"", "", ""},
      {"(considerando tutti le Lastre)", "", ""},
  };
  // The assert stops the test before RowTexts reads past a grid that did not grow.
  ASSERT_GE(grid.RowCount(), 11);
  for (int r = 0; r < 11; ++r)
    EXPECT_EQ(grid.RowTexts(r), expected[static_cast<std::size_t>(r)]) << "row " << r;

  // One plan gives the singular feminine "l'ultima Lastra", two give "di ogni materiale", and a
  // remnant alone gives the remnant phrase, all in the last row (row 10).
  LeftOut(1);
  FillSummaryGrid(grid);
  EXPECT_EQ(grid.Cell(0, 10), "(senza l'ultima Lastra)");
  LeftOut(2);
  FillSummaryGrid(grid);
  EXPECT_EQ(grid.Cell(0, 10), "(senza l'ultima Lastra di ogni materiale)");
  LeftOut(0, 1);
  FillSummaryGrid(grid);
  EXPECT_EQ(grid.Cell(0, 10), "(tranne l'ultimo resto)");
  EXPECT_EQ(SummaryPrintTitle(), "Riepilogo Commessa: Cucina");
}

// Lines are separated by '|'. Each label is padded to 30 characters (19+11, 14+16, 5+25), the
// count is right-aligned in 12 (11+"3", 10+"12") and the area in 9 (4+"1,234", 3+"0,8 mq"). The 30
// blanks plus 12+9 underscores of the rule line up with the columns.
TEST_F(TotaliTexts, NotesUnderTheTotalsTable) {
  const std::string notes = BuildSummaryNotes();
  const std::string expected =
      "Totale: 12 Pz|"
      " |"
      "Riepilogo  Commessa: Cucina|"
      "Pannelli utilizzati" + Blanks(11) + Blanks(11) + "3|"
      "Pezzi prodotti" + Blanks(16) + Blanks(10) + "12" + Blanks(4) + "1,234|"
      " |"
      "Tagli" + Blanks(25) + Blanks(10) + "18" + Blanks(4) + "7,5 m|"
      "Resti utilizzabili" + Blanks(12) + Blanks(11) + "2" + Blanks(3) + "0,8 mq|"
      "Sfridi" + Blanks(24) + Blanks(11) + "5" + Blanks(3) + "0,3 mq|" +
      Blanks(30) + "____________" + "_________|"
      "Totale scarti" + Blanks(17) + Blanks(11) + "7" + Blanks(3) + "1,1 mq|";
  EXPECT_EQ(notes, expected);

  // Each TakeField call removes the first '|' field. The third field is the title line, which
  // becomes the "senza considerare" phrase once plans are left out.
  LeftOut(1);
  std::string withoutLast = BuildSummaryNotes();
  TakeField(withoutLast);
  TakeField(withoutLast);
  EXPECT_EQ(TakeField(withoutLast), "Riepilogo (senza considerare l'ultimo Pannello)");
  LeftOut(3);
  withoutLast = BuildSummaryNotes();
  TakeField(withoutLast);
  TakeField(withoutLast);
  EXPECT_EQ(TakeField(withoutLast), "Riepilogo (senza considerare l'ultimo Pannello di ogni materiale)");
}

TEST_F(TotaliTexts, FirstResultView) {
  // True gives the remnants caption and false gives the stock-left caption.
  EXPECT_EQ(RemnantsViewCaption(true), "Resti utilizzabili");
  EXPECT_EQ(RemnantsViewCaption(false), "Pannelli Rimanenti");
}

}  // namespace
}  // namespace talvem
