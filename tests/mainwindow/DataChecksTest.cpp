#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
std::vector<std::string> Confirms() { return ui::Scripted().Texts(ui::Shown::kConfirm); }
std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }

class DataChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();  // the error log
    gSysParams.Kerf = 5;
    SetGridColumnLayout();
    SetPanelWords();
    order_.SetSize(gColumns.OrdColCount, 10);
    stock_.SetSize(gColumns.PanColCount, 10);
  }
  void TearDown() override { FreeSolutionLists(true); }

  void OrderRow(int r, const std::string& code, const std::string& material, const std::string& l,
                const std::string& h, const std::string& rot = "", const std::string& reference = "Anta") {
    order_.SetCell(0, r, code);
    order_.SetCell(1, r, reference);
    order_.SetCell(2, r, material);
    order_.SetCell(3, r, "2");
    order_.SetCell(4, r, l);
    if (!gGlobal.LinearMode) {
      order_.SetCell(gColumns.OrdColH, r, h);
      order_.SetCell(gColumns.OrdColRot, r, rot);
    }
    order_.SetCell(gColumns.OrdColNote, r, "nota");
  }
  void StockRow(int r, const std::string& code, const std::string& material, const std::string& l,
                const std::string& h) {
    stock_.SetCell(0, r, code);
    stock_.SetCell(1, r, "Pannello");
    stock_.SetCell(2, r, material);
    stock_.SetCell(3, r, "5");
    stock_.SetCell(4, r, l);
    if (!gGlobal.LinearMode) stock_.SetCell(gColumns.PanColH, r, h);
  }
  void BarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    SetGridColumnLayout();
    SetPanelWords();
    order_.SetSize(gColumns.OrdColCount, 10);
    stock_.SetSize(gColumns.PanColCount, 10);
  }
  std::string Note(int r) const { return order_.Cell(gColumns.OrdColNote, r); }

  test::TempFolder tmp_;
  GridData order_;
  GridData stock_;
};

// ---- The check of the grids

TEST_F(DataChecks, APieceWithoutMaterialIsNamedByItsRow) {
  StockRow(1, "1", "ROVERE", "2800", "2070");
  OrderRow(1, "1", "ROVERE", "800", "400");
  OrderRow(2, "2", "  ", "800", "400");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"ERRORE: Il pezzo della commessa alla riga 2 non ha il codice materiale."}));
}

TEST_F(DataChecks, AMaterialThatOnlyDeactivatedStockHoldsHasNoStock) {
  StockRow(1, "*1", "ROVERE", "2800", "2070");
  StockRow(2, "2", "FAGGIO", "2800", "2070");
  OrderRow(1, "1", "faggio ", "800", "400");
  OrderRow(2, "2", "Rovere", "800", "400");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non esiste un Pannello con lo stesso codice Materiale "
                                                  "del pezzo contenuto nella riga 2 della commessa."}));
  // The materials are compared trimmed and upper-cased, and stay so.
  EXPECT_EQ(order_.Cell(2, 1), "FAGGIO");
  EXPECT_EQ(order_.Cell(2, 2), "ROVERE");
}

TEST_F(DataChecks, APieceLargerThanEveryStockFailsUnlessItFitsTurned) {
  StockRow(1, "1", "ROVERE", "2800", "2070");
  StockRow(2, "2", "ROVERE", "2000", "2500");
  const struct {
    std::string l, h, rot;
    bool fits;
  } cases[] = {
      {"2800", "2070", "", true},   // exactly the stock
      {"2000", "2600", "", false},  // too high for both
      {"2600", "2100", "", false},  // too high for the first, too long for the second
      {"2000", "2600", "S", true},  // turned it fits the first
      {"2900", "1000", "S", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.l + "x" + k.h + " rot " + k.rot);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    OrderRow(1, "1", "ROVERE", "800", "400");
    OrderRow(2, "2", "ROVERE", k.l, k.h, k.rot);
    EXPECT_EQ(CheckOrderMaterials(stock_, order_), k.fits);
    if (k.fits) {
      EXPECT_TRUE(Messages().empty());
    } else {
      EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non esiste un Pannello di grandezza sufficiente a "
                                                      "produrre il pezzo a riga 2 della commessa."}));
    }
  }
}

TEST_F(DataChecks, StockMarginsAndEdgeMarginsCountInTheSizeCheck) {
  gSysParams.StockTrimLeft = 10;
  gSysParams.StockTrimRight = 10;
  StockRow(1, "1", "ROVERE", "2800", "2070");
  OrderRow(1, "1", "ROVERE", "2780", "400");
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  gSysParams.ProductMarginL = 1;  // 2 more to cut
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
}

TEST_F(DataChecks, APieceTooLongIsSplitWithTheOverlapOnTheSecondPart) {
  gSysParams.SplitBigPieces = 2;
  gSysParams.SplitOverlap = 10;
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "3000", "400");
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_TRUE(gDataChecks.OrderRowsSplit);
  EXPECT_EQ(order_.Cell(4, 1), "2.500");  // written as the program writes sizes
  EXPECT_EQ(order_.Cell(4, 2), "510");  // 3000 - 2500 + 10
  EXPECT_EQ(order_.Cell(gColumns.OrdColH, 2), "400");
  EXPECT_EQ(order_.Cell(2, 2), "ROVERE");
  EXPECT_EQ(order_.Cell(3, 2), "2");
  EXPECT_EQ(order_.Cell(0, 2), "2");  // an unnamed row is named by its number
  EXPECT_EQ(Note(1), "nota [UL2 L=3000]");
  EXPECT_EQ(Note(2), "nota [UL1 L=3000]");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Questions().empty());  // automatic
}

TEST_F(DataChecks, ALongPieceIsSplitAgainUntilEveryPartFits) {
  gSysParams.SplitBigPieces = 2;
  gSysParams.SplitOverlap = 10;
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "6000", "400");
  order_.SetCell(1, 2, "riga senza quantit\xE0");  // typed, no quantity yet: moves down
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  // 6000 -> 2500 + 3510; 3510 -> 2500 + 1020.
  EXPECT_EQ(order_.Cell(4, 1), "2.500");
  EXPECT_EQ(order_.Cell(4, 2), "2.500");
  EXPECT_EQ(order_.Cell(4, 3), "1.020");
  EXPECT_EQ(order_.Cell(1, 4), "riga senza quantit\xE0");
  EXPECT_EQ(Note(1), "nota [UL2 L=6000]");
  EXPECT_EQ(Note(2), "nota [UL1 L=6000] [UL3 L=3.510]");
  EXPECT_EQ(Note(3), "nota [UL1 L=6000] [UL2 L=3.510]");
}

TEST_F(DataChecks, APieceTooHighIsSplitAlongTheSecondSize) {
  gSysParams.SplitBigPieces = 2;
  StockRow(1, "1", "ROVERE", "2800", "2070");
  OrderRow(1, "1", "ROVERE", "800", "2500");
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(order_.Cell(gColumns.OrdColH, 1), "2.070");
  EXPECT_EQ(order_.Cell(gColumns.OrdColH, 2), "430");
  EXPECT_EQ(order_.Cell(4, 2), "800");
  EXPECT_EQ(Note(1), "nota [UH2 H=2500]");
}

TEST_F(DataChecks, ASplitThatCouldNeverEndIsRefusedAndTheRowReported) {
  gSysParams.SplitBigPieces = 2;
  gSysParams.SplitOverlap = 2500;  // each rest would be as long as the piece
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "3000", "400");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(order_.Cell(4, 1), "3000");
  EXPECT_TRUE(IsGridRowEmpty(order_, 2));
  EXPECT_FALSE(gDataChecks.OrderRowsSplit);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non esiste un Pannello di grandezza sufficiente a "
                                                  "produrre il pezzo a riga 1 della commessa."}));
}

TEST_F(DataChecks, AnEdgeMarginAsLongAsTheStockIsNotSplitEither) {
  gSysParams.SplitBigPieces = 2;
  gSysParams.ProductMarginL = 1250;  // 2500 to add: nothing of the stock is left for the piece
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "3000", "400");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_TRUE(IsGridRowEmpty(order_, 2));
}

// The run goes on and leaves the piece that fits nowhere unproduced.
TEST_F(DataChecks, AfterASplitARowThatFitsNoStockDoesNotFailTheCheck) {
  gSysParams.SplitBigPieces = 2;
  gSysParams.SplitOverlap = 10;
  StockRow(1, "1", "ROVERE", "2500", "2070");
  StockRow(2, "2", "FAGGIO", "10", "2070");
  OrderRow(1, "1", "ROVERE", "3000", "400");
  OrderRow(2, "2", "FAGGIO", "300", "400");  // 10 of stock cannot hold a part longer than the overlap
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_TRUE(gDataChecks.OrderRowsSplit);
  EXPECT_EQ(order_.Cell(4, 3), "510");
  EXPECT_TRUE(Messages().empty());
}

// Every such row is named at once: going on, none of them is cut.
TEST_F(DataChecks, APieceWithoutAnAreaIsNamedByItsRow) {
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "600", "400");
  OrderRow(2, "2", "ROVERE", "0", "400");
  OrderRow(3, "3", "ROVERE", "600", "-5");
  OrderRow(4, "4", "ROVERE", "600", "400");
  OrderRow(5, "5", "ROVERE", "0", "0");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "ERRORE: I pezzi della commessa alle righe 2, 3, 5 hanno dimensioni nulle o negative."}));
  order_.SetCell(4, 5, "600");
  order_.SetCell(gColumns.OrdColH, 5, "400");
  order_.SetCell(4, 2, "600");
  ui::Scripted().Clear();
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"ERRORE: Il pezzo della commessa alla riga 3 ha dimensioni nulle o negative."}));
}

// A 0 typed in a size cell shows blank: on a row that asks for pieces a
// blank size is no size, in both modes. A row without a count is named by
// the number check; a count of 0 asks for nothing.
TEST_F(DataChecks, ABlankSizeOnARowThatAsksForPiecesIsNamedByItsRow) {
  const std::string named = "ERRORE: Il pezzo della commessa alla riga 1 ha dimensioni nulle o negative.";
  struct Case {
    const char* name;
    bool bars;
    const char* qty;
    const char* l;
    const char* h;
    std::string expected;  // empty: the check passes
  };
  const std::vector<Case> cases = {
      {"panels, second size blank", false, "2", "400", "", named},
      {"panels, first size blank", false, "2", "", "400", named},
      {"panels, negative count", false, "-1", "400", "", named},
      {"bars, length blank", true, "2", "", "", named},
      {"panels, count 0", false, "0", "400", "", ""},
      {"panels, no count", false, "", "400", "",
       "ERRORE: Dati numerici errati: Commessa, riga 1, colonna \"Numero\" = \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllUnits();
    order_ = GridData();
    stock_ = GridData();
    SetUp();
    if (c.bars) BarMode();
    ui::Scripted().Clear();
    order_.SetCell(3, 0, "Numero");
    StockRow(1, "1", "ROVERE", "2500", "2070");
    OrderRow(1, "1", "ROVERE", c.l, c.h);
    order_.SetCell(3, 1, c.qty);
    OrderRow(2, "2", "ROVERE", "600", "400");
    EXPECT_EQ(CheckOrderMaterials(stock_, order_), c.expected.empty());
    EXPECT_EQ(Messages(), c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
  }
}

// A number that does not read is named by its grid, its row and its column,
// and fails the check (the run then asks whether to go on).
TEST_F(DataChecks, AnUnreadableNumberIsNamedByItsGridRowAndColumn) {
  struct Case {
    const char* name;
    bool bars;
    bool inOrder;
    int row;
    int col;  // -1: the second size
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"order quantity, bars", true, true, 2, 3, "abc",
       "ERRORE: Dati numerici errati: Commessa, riga 2, colonna \"Numero\" = \"abc\""},
      {"stock quantity, panels", false, false, 1, 3, "cinque",
       "ERRORE: Dati numerici errati: Pannelli, riga 1, colonna \"Numero\" = \"cinque\""},
      {"order second size, panels", false, true, 1, -1, "4OO",
       "ERRORE: Dati numerici errati: Commessa, riga 1, colonna \"Altezza\" = \"4OO\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    gMessages = {};
    if (c.bars) {
      BarMode();
    } else {
      gGlobal.LinearMode = false;
      gGlobal.PanelMode = true;
      SetGridColumnLayout();
      SetPanelWords();
      order_.SetSize(gColumns.OrdColCount, 10);
      stock_.SetSize(gColumns.PanColCount, 10);
    }
    for (GridData* g : {&order_, &stock_}) {
      g->SetCell(3, 0, "Numero");
      if (!c.bars) g->SetCell(c.inOrder ? gColumns.OrdColH : gColumns.PanColH, 0, "Altezza");
    }
    StockRow(1, "1", "ROVERE", "2800", "2070");
    OrderRow(1, "1", "ROVERE", "800", "400");
    OrderRow(2, "2", "ROVERE", "600", "400");
    GridData& grid = c.inOrder ? order_ : stock_;
    grid.SetCell(c.col >= 0 ? c.col : (c.inOrder ? gColumns.OrdColH : gColumns.PanColH), c.row, c.text);
    EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
    EXPECT_EQ(Messages(), std::vector<std::string>{c.expected});
  }
}

// An order row of a piece whose quantity was left empty is named like a
// quantity that does not read; the row a person is typing after the last
// quantity is not a row of pieces yet.
TEST_F(DataChecks, AnOrderRowOfAPieceWithoutAQuantityIsNamed) {
  order_.SetCell(3, 0, "Numero");
  StockRow(1, "1", "ROVERE", "2800", "2070");
  OrderRow(1, "1", "ROVERE", "800", "400");
  OrderRow(2, "2", "ROVERE", "600", "400");
  OrderRow(3, "3", "ROVERE", "500", "400");
  order_.SetRowTexts(4, {"4", "typed, no quantity yet"});
  order_.SetCell(3, 2, "");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati: Commessa, riga 2, colonna \"Numero\" = \"\""});
  // An explicit 0 is a row of no pieces.
  order_.SetCell(3, 2, "0");
  ui::Scripted().Clear();
  gMessages = {};
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_TRUE(Messages().empty());
}

// A row of quantity 0 asks for no piece, first, in the middle or last: it
// needs no material, no stock of its material, no sheet large enough and no
// size, and the stock's rows of no panels are no stock.
TEST_F(DataChecks, ARowOfQuantityZeroNeedsNothingWhereverItStands) {
  struct Case {
    const char* name;
    const char* material;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{"a material without stock", "PINO", "600", "400"},
                        {"no material", "", "600", "400"},
                        {"larger than every sheet", "ROVERE", "3000", "2500"},
                        {"no size", "ROVERE", "", ""},
                        {"a material whose only stock row has no panels", "FAGGIO", "600", "400"}};
  for (const Case& c : cases) {
    for (const int at : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(at));
      ui::Scripted().Clear();
      gMessages = {};
      ClearGrid(order_, 0);
      ClearGrid(stock_, 0);
      StockRow(1, "1", "ROVERE", "2800", "2070");
      StockRow(2, "2", "FAGGIO", "2800", "2070");
      stock_.SetCell(3, 2, "0");
      int r = 0;
      for (int i = 1; i <= 3; ++i) {
        ++r;
        if (i == at) {
          OrderRow(r, std::to_string(r), c.material, c.first, c.second, "", "Zero");
          order_.SetCell(3, r, "0");
        } else {
          OrderRow(r, std::to_string(r), "ROVERE", "800", "400");
        }
      }
      EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
      EXPECT_TRUE(Messages().empty());
      EXPECT_EQ(order_.Cell(3, at), "0");
    }
  }
  // A piece of a material whose only stock row has no panels has no stock.
  ui::Scripted().Clear();
  ClearGrid(order_, 0);
  OrderRow(1, "1", "FAGGIO", "800", "400");
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non esiste un Pannello con lo stesso codice Materiale "
                                                  "del pezzo contenuto nella riga 1 della commessa."}));
}

// The rows listed with the pieces not produced: every active row up to the
// last with a quantity that asks for pieces no engine can make.
TEST_F(DataChecks, TheOrderRowsThatAskForPiecesNoEngineCanMakeAreListed) {
  struct Case {
    const char* name;
    const char* qty;
    const char* first;
    const char* second;
    bool listed;
  };
  const std::vector<Case> cases = {
      {"a piece", "2", "600", "400", false},
      {"a quantity of 0", "0", "600", "400", false},
      {"a quantity of 0, sizes unreadable", "0", "6OO", "400", false},
      {"a negative quantity", "-2", "600", "400", false},
      {"a quantity that does not read", "due", "600", "400", true},
      {"a size that does not read", "2", "600", "4OO", true},
      {"no quantity", "", "600", "400", true},
      {"the mark of a quantity a job's file did not give", "?", "600", "400", true},
      {"a size of 0", "2", "0", "400", true},
      {"a negative size", "2", "600", "-5", true},
      {"no size", "2", "600", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderRow(1, "1", "ROVERE", "800", "400");
    OrderRow(2, "2", "ROVERE", c.first, c.second);
    order_.SetCell(3, 2, c.qty);
    OrderRow(3, "3", "ROVERE", "500", "400");
    order_.SetRowTexts(4, {"*4", "Spenta", "ROVERE", "2", "0", "400"});  // deactivated: left out on purpose
    order_.SetRowTexts(5, {"5"});
    const auto rows = CollectUnreadableOrderRows(order_);
    ASSERT_EQ(rows.size(), c.listed ? 1u : 0u);
    if (c.listed) {
      EXPECT_EQ(rows[0][0], "2");
    }
  }
  // Bars have one size.
  BarMode();
  ClearGrid(order_, 0);
  OrderRow(1, "1", "ALU", "800", "");
  OrderRow(2, "2", "ALU", "0", "");
  const auto rows = CollectUnreadableOrderRows(order_);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "2");
}

// In another language a sentence that holds the stock word is translated as
// a whole, the word with it; without a translation it stays Italian, never
// an English word inside an Italian sentence.
TEST_F(DataChecks, ASentenceWithTheStockWordIsTranslatedWholeOrNotAtAll) {
  auto& dict = gInterp;
  const auto add = [&dict](const std::string& italian, const std::string& text) {
    dict.DictItalian.push_back(italian);
    dict.DictKey.push_back(MakeDictionaryKey(italian));
    dict.DictText.push_back(text);
    dict.DictCount = static_cast<int>(dict.DictItalian.size());
  };
  dict.LanguageIndex = kEnglish;
  dict.DictNeedsLoading = false;
  add("Profilo", "Bar");
  BarMode();
  gSysParams.SplitBigPieces = 0;
  ASSERT_EQ(gColumns.PanelWord, "Bar");
  StockRow(1, "1", "ALU", "2000", "");
  OrderRow(1, "1", "ALU", "3000", "");
  OrderRow(2, "2", "FERRO", "1000", "");

  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Non esiste un Profilo con lo stesso codice Materiale del "
                                                 "pezzo contenuto nella riga 2 della commessa."});
  order_.SetCell(0, 2, "*2");
  ui::Scripted().Clear();
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Non esiste un Profilo di grandezza sufficiente a "
                                                 "produrre il pezzo a riga 1 della commessa."});

  add("Non esiste un Profilo di grandezza sufficiente a produrre il pezzo a riga # della commessa",
      "There is no bar long enough for the piece in row # of the order");
  ui::Scripted().Clear();
  gMessages = {};
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: There is no bar long enough for the piece in row 1 of "
                                                 "the order."});
}

TEST_F(DataChecks, TheSplitQuestionIsAskedOnceAndItsAnswerKept) {
  gSysParams.SplitBigPieces = 1;
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "3000", "400");
  OrderRow(2, "2", "ROVERE", "2800", "400");
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Vi sono pezzi da produrre troppo grandi posso suddividerli?"}));
  EXPECT_EQ(order_.Cell(4, 3), "500");
  EXPECT_EQ(order_.Cell(4, 4), "300");

  // Declined: nothing changes and the row is reported.
  ui::Scripted().Clear();
  OrderRow(1, "1", "ROVERE", "3000", "400");
  ClearGridFrom(order_, 2, 1);
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(order_.Cell(4, 1), "3000");
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(DataChecks, TheGridGrowsWhenTheNewRowNeedsRoom) {
  gSysParams.SplitBigPieces = 2;
  order_.SetRowCount(2);  // captions and one row
  StockRow(1, "1", "ROVERE", "2500", "2070");
  OrderRow(1, "1", "ROVERE", "3000", "400");
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_GT(order_.RowCount(), 2);
  EXPECT_EQ(order_.Cell(4, 2), "500");
}

TEST_F(DataChecks, ASplitDividesTheEdgeBanding) {
  gSysParams.SplitBigPieces = 2;
  StockRow(1, "1", "ROVERE", "2500", "2070");
  const struct {
    std::string reference, first, second;
  } cases[] = {
      {"Anta", "Anta#Llh", "Anta#LHl"},               // no code: every side banded
      {"Anta #LlHh bianco", "Anta #Llh bianco", "Anta #LlH bianco"},
      {"Anta #Lh", "Anta #Lh", "Anta #L"},            // banded only where the first part ends
      {"Anta #H", "Anta #N", "Anta #H"},              // only where the second part ends
      {"Anta #N", "Anta #N", "Anta #N"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reference);
    ClearGridFrom(order_, 1, 1);
    OrderRow(1, "1", "ROVERE", "3000", "400", "", k.reference);
    EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
    EXPECT_EQ(order_.Cell(1, 1), k.first);
    EXPECT_EQ(order_.Cell(1, 2), k.second);
  }
  // Along the second size the sides along the length are the cut ones.
  ClearGridFrom(order_, 1, 1);
  OrderRow(1, "1", "ROVERE", "800", "2500", "", "Anta");
  EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
  EXPECT_EQ(order_.Cell(1, 1), "Anta#LHh");
  EXPECT_EQ(order_.Cell(1, 2), "Anta#Hlh");
}

TEST_F(DataChecks, ASplitBarKeepsTheLeftCutOnTheFirstPartAndTheRightOnTheSecond) {
  BarMode();
  gSysParams.SplitBigPieces = 2;
  StockRow(1, "1", "ALU", "6000", "");
  const struct {
    std::string reference, first, second;
  } cases[] = {
      {"Profilo #SD", "Profilo #S", "Profilo #D"},
      {"Profilo #S", "Profilo #S", "Profilo "},
      {"Profilo #D", "Profilo ", "Profilo #D"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reference);
    ClearGridFrom(order_, 1, 1);
    OrderRow(1, "1", "ALU", "7000", "", "", k.reference);
    EXPECT_TRUE(CheckOrderMaterials(stock_, order_));
    EXPECT_EQ(order_.Cell(4, 1), "6.000");
    EXPECT_EQ(order_.Cell(4, 2), "1.000");
    EXPECT_EQ(order_.Cell(1, 1), k.first);
    EXPECT_EQ(order_.Cell(1, 2), k.second);
  }
}

TEST_F(DataChecks, RollsAndUnlimitedStockGetAQuantityOfOne) {
  StockRow(1, "1", "ROVERE", "2800", "2070");
  StockRow(2, "2", "ROVERE", "2800", "2070");
  StockRow(3, "3", "ROVERE", "2800", "2070");
  StockRow(4, "4", "", "2800", "2070");
  stock_.SetCell(3, 1, "");
  stock_.SetCell(3, 2, "0");
  stock_.SetCell(3, 3, "abc");
  stock_.SetCell(3, 4, "");
  DefaultStockQuantities(stock_);
  EXPECT_EQ(stock_.Cell(3, 1), "");  // neither mode on
  gSysParams.CalcRollLength = true;
  DefaultStockQuantities(stock_);
  EXPECT_EQ(stock_.Cell(3, 1), "1");
  EXPECT_EQ(stock_.Cell(3, 2), "1");
  EXPECT_EQ(stock_.Cell(3, 3), "abc");  // a typing error stays for the user to see
  EXPECT_EQ(stock_.Cell(3, 4), "");     // no material
}

// ---- The check of the lists

class ListChecks : public DataChecks {
 protected:
  void SetUp() override {
    DataChecks::SetUp();
    gSysParams.Kerf = 0;
    gOtzVal.UsableMaxX = 100000000;
    gOtzVal.UsableMaxY = 100000000;
  }
  TPlanNode* Panel(TDim l, TDim w, std::int64_t qty = 1) {
    return AddNode(gListe.FreePanelList, kSortNone, l, w, 1, qty, 0, 0, 0, 1, 0, 0, 0);
  }
  TPlanNode* Piece(TDim l, TDim w, std::int64_t qty = 1, bool twin = false) {
    TPlanNode* p = AddNode(gListe.OrderPieceList, kSortNone, l, w, 1, qty, 0, 0, 0, 1, 0, 0, 0);
    if (twin) {
      TPlanNode* t = AddNode(gListe.OrderPieceList, kSortNone, w, l, -1, qty, 0, 0, 0, 1, 0, 0, 0);
      p->TwinState = 1;
      p->Twin = t;
      t->TwinState = 2;
      t->Twin = p;
    }
    return p;
  }
};

TEST_F(ListChecks, NoPiecesOrNoStockStopsTheRun) {
  Panel(2000, 2000);
  EXPECT_FALSE(CheckOtzInput());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non esistono pezzi da produrre"}));

  ui::Scripted().Clear();
  FreeSolutionLists(true);
  Piece(500, 500);
  EXPECT_FALSE(CheckOtzInput());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non esistono Pannelli da utilizzare per la produzione"}));

  ui::Scripted().Clear();
  Panel(2000, 2000);
  EXPECT_TRUE(CheckOtzInput());
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(ListChecks, StockAreaBelowTheOrderAsksWhetherToGoOn) {
  ASSERT_EQ(GetMaterialId("LAMINATO"), 1);  // the material of the nodes
  Panel(2000, 2000);        // 4 square metres
  Piece(1000, 1000, 5);     // 5
  Piece(1000, 900, 1, true);  // its twin is not counted twice
  const std::string question =
      "I Pannelli a disposizione non sono sufficienti per evadere la commessa del materiale LAMINATO. Continuo?";
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(CheckOtzInput());
  EXPECT_EQ(Confirms(), (std::vector<std::string>{question}));

  // The next pass of the same run takes that answer.
  ui::Scripted().Clear();
  EXPECT_TRUE(CheckOtzInput());
  EXPECT_TRUE(ui::Scripted().shown.empty());

  // A new run asks again.
  ForgetRunAnswers();
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(CheckOtzInput());
  EXPECT_EQ(Confirms(), (std::vector<std::string>{question}));

  // Unlimited stock: never short.
  ui::Scripted().Clear();
  gSysParams.PanelsNeededMode = true;
  EXPECT_TRUE(CheckOtzInput());
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// A piece goes only on a panel of its own material: each material of the
// order is measured against its own stock, and the question names it. The
// stock of a material the order does not ask for makes up for nothing.
TEST_F(ListChecks, EachMaterialIsMeasuredAgainstItsOwnStock) {
  const auto node = [](TPlanNode*& list, TDim l, TDim w, std::int64_t row, std::int64_t qty, const char* material) {
    AddNode(list, kSortNone, l, w, row, qty, 0, 0, 0, GetMaterialId(material), 0, 0, 0);
  };
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bars" : "panels");
    if (bars) BarMode();
    const std::string words = bars ? "I Profili" : "I Pannelli";
    const auto question = [&words](const std::string& material) {
      return words + " a disposizione non sono sufficienti per evadere la commessa del materiale " + material +
             ". Continuo?";
    };
    // Sheets of 2800 x 2070 and pieces of 1000 x 1000; bars of 2800 and
    // pieces of 1000 (a bar's second size is one unit).
    const TDim stockW = bars ? 1 : 2070;
    const TDim pieceW = bars ? 1 : 1000;
    const struct {
      const char* what;
      std::vector<std::string> stock;  // a row each: material and quantity
      std::vector<std::string> order;
      std::vector<std::string> asked;
    } cases[] = {
        // 10 pieces need two sheets or four bars: one of MDF is short, whatever PLY there is.
        {"another material's stock", {"MDF 1", "PLY 5"}, {"MDF 10"}, {"MDF"}},
        {"its own stock alone", {"MDF 1"}, {"MDF 10"}, {"MDF"}},
        {"enough of its own", {"MDF 5", "PLY 1"}, {"MDF 10"}, {}},
        // Each material short is named, in the order of the rows.
        {"two materials short", {"PLY 1", "MDF 1"}, {"PLY 10", "MDF 10"}, {"PLY", "MDF"}},
        {"one short of two", {"PLY 5", "MDF 1"}, {"MDF 10", "PLY 10"}, {"MDF"}},
        // A material without stock was named by the check of the grids.
        {"no stock of it at all", {"PLY 5"}, {"MDF 10", "PLY 1"}, {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      FreeSolutionLists(true);
      ForgetRunAnswers();
      ui::Scripted().Clear();
      std::int64_t row = 0;
      for (const std::string& s : c.stock)
        node(gListe.FreePanelList, 2800, stockW, ++row, std::stoll(s.substr(4)), s.substr(0, 3).c_str());
      row = 0;
      for (const std::string& s : c.order)
        node(gListe.OrderPieceList, 1000, pieceW, ++row, std::stoll(s.substr(4)), s.substr(0, 3).c_str());
      std::vector<std::string> expected;
      for (const std::string& m : c.asked) {
        expected.push_back(question(m));
        ui::Scripted().QueueAnswer(ui::kYes);
      }
      EXPECT_TRUE(CheckOtzInput());
      EXPECT_EQ(Confirms(), expected);
      EXPECT_EQ(ui::Scripted().unanswered, 0);
    }
  }
}

// The English question names the material too, after the translated words.
TEST_F(ListChecks, TheQuestionOfTooLittleStockInEnglish) {
  gFolders.SysFolder = gFolders.AltriFolder = tmp_.Path();
  test::WriteBytes(tmp_.File("Dizionario.dat"), test::ReadBytes(test::SourceDir() + "/share/Dizionario.dat"));
  test::WriteBytes(tmp_.File("Lingua.dat"), "2\r\n");
  gInterp.LanguageIndex = kEnglish;
  gInterp.DictNeedsLoading = true;
  SetPanelWords();
  Panel(2000, 2000);
  Piece(1000, 1000, 5);
  GetMaterialId("MDF");
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(CheckOtzInput());
  EXPECT_EQ(Confirms(), std::vector<std::string>{
                            "The available Panels are not enough to complete the order of the material MDF. Continue?"});
}

TEST_F(ListChecks, EnoughStockAskSNothing) {
  Panel(2000, 2000);
  Piece(1000, 1000, 3);
  Piece(1000, 1000, 1, true);  // 4 with the twin left out: exactly the stock
  EXPECT_TRUE(CheckOtzInput());
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(ListChecks, ASizeOfZeroOrLessIsRefused) {
  const struct {
    TDim panelL, pieceL;
    std::string message;
  } cases[] = {
      {-15, 500, "ERRORE: Attenzione. Vi \xE8 un Pannello con dimensioni nulle o negative"},
      {2000, 0, "ERRORE: Attenzione. Vi \xE8 un pezzo della commessa con dimensioni nulle o negative"},
      {2000, -3, "ERRORE: Attenzione. Vi \xE8 un pezzo della commessa con dimensioni nulle o negative"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message);
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    Panel(k.panelL, 2000);
    Piece(k.pieceL, 400);
    ui::Scripted().QueueAnswer(ui::kYes);  // a question would let it through
    EXPECT_FALSE(CheckOtzInput());
    EXPECT_EQ(Messages(), (std::vector<std::string>{k.message}));
    EXPECT_TRUE(Confirms().empty());
  }
}

TEST_F(ListChecks, AZeroQuantityAsksWhetherToGoOn) {
  Panel(2000, 2000, 1);
  Panel(1000, 1000, 0);
  Piece(500, 500);
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(CheckOtzInput());
  EXPECT_EQ(Confirms(), (std::vector<std::string>{"Attenzione. Vi \xE8 un Pannello con quantit\xE0 nulla. Continuo?"}));
}

// The question names the rows (a node's id is its row); a turned twin is
// the same row.
TEST_F(ListChecks, ANegativeQuantityIsCalledNegativeAndItsRowsNamed) {
  const struct {
    std::vector<std::int64_t> negativeRows;
    std::string question;
  } cases[] = {
      {{4}, "Attenzione. Vi \xE8 un pezzo della commessa con quantit\xE0 negativa (riga 4). Continuo?"},
      {{3, 7}, "Attenzione. Vi \xE8 un pezzo della commessa con quantit\xE0 negativa (righe 3, 7). Continuo?"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.question);
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    Panel(2000, 2000, 1);
    Piece(500, 500, 2);
    for (const std::int64_t row : k.negativeRows) {
      TPlanNode* p = AddNode(gListe.OrderPieceList, kSortNone, 500, 300, row, -2, 0, 0, 0, 1, 0, 0, 0);
      TPlanNode* t = AddNode(gListe.OrderPieceList, kSortNone, 300, 500, -row, -2, 0, 0, 0, 1, 0, 0, 0);
      p->TwinState = 1;
      p->Twin = t;
      t->TwinState = 2;
      t->Twin = p;
    }
    ui::Scripted().QueueAnswer(ui::kNo);
    EXPECT_FALSE(CheckOtzInput());
    EXPECT_EQ(Confirms(), (std::vector<std::string>{k.question}));
  }
}

TEST_F(ListChecks, MaximumCutSizes) {
  gOtzVal.UsableMaxX = 2000;
  gOtzVal.UsableMaxY = 1000;
  const std::string noPanel =
      "ERRORE: Non esistono Pannelli compatibili con la max larghezza/altezza del taglio";
  const std::string tooHigh = "ERRORE: Si vogliono produrre pezzi incompatibili con la max altezza del taglio";
  const std::string tooWide = "ERRORE: Si vogliono produrre pezzi incompatibili con la max larghezza del taglio";
  const struct {
    TDim panelL, panelW, pieceL, pieceW;
    bool twin;
    std::string message;  // empty: accepted
  } cases[] = {
      {3000, 1500, 500, 500, false, noPanel},
      {3000, 900, 500, 500, false, ""},    // too long only: usable along the other side
      {1500, 3000, 500, 1500, false, tooHigh},
      {1500, 3000, 500, 1500, true, ""},   // it fits turned
      {1500, 3000, 500, 2500, true, tooHigh},  // too high both ways
      {1500, 3000, 2500, 500, false, tooWide},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message.empty() ? "accepted" : k.message);
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    Panel(k.panelL, k.panelW, 10);
    Piece(k.pieceL, k.pieceW, 1, k.twin);
    EXPECT_EQ(CheckOtzInput(), k.message.empty());
    EXPECT_EQ(Messages(), k.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.message});
  }
}

// ---- Results back into the input grids

TEST_F(DataChecks, ResultsGoBackRenumberedWithTheMarginsAdded) {
  GridData results(gColumns.RisColCount, 5);
  const std::vector<std::vector<std::string>> rows = {
      {"12", "Anta", "ROVERE", "2", "800", "400"},
      {"*13", "Fianco", "ROVERE", "1", "700", "300"},
      {"14", "Ripiano", "FAGGIO", "4", "600", "200"},
  };
  for (int r = 1; r <= 3; ++r) {
    for (int c = 0; c <= 4; ++c) results.SetCell(c, r, rows[r - 1][c]);
    results.SetCell(gColumns.RisColH, r, rows[r - 1][5]);
    results.SetCell(gColumns.RisColNote, r, "resto");
  }
  GridData target(gColumns.PanColCount, 3);  // room for two rows only
  target.SetCell(gColumns.PanColNote, 1, "old");
  gSysParams.MarginOnCarryBack = true;
  ReturnResultsToInput(results, target, 10, 5, 10, 4);

  ASSERT_GE(target.RowCount(), 4);
  EXPECT_EQ(target.RowTexts(1)[0], "1");
  EXPECT_EQ(target.Cell(0, 2), "*2");
  EXPECT_EQ(target.Cell(0, 3), "3");
  EXPECT_EQ(target.Cell(1, 3), "Ripiano");
  EXPECT_EQ(target.Cell(3, 3), "4");
  EXPECT_EQ(target.Cell(4, 1), "820");
  EXPECT_EQ(target.Cell(gColumns.PanColH, 1), "409");
  EXPECT_EQ(target.Cell(gColumns.PanColNote, 1), "");  // cleared

  // Without the setting the sizes come back as they are.
  gSysParams.MarginOnCarryBack = false;
  ReturnResultsToInput(results, target, 10, 5, 10, 4);
  EXPECT_EQ(target.Cell(4, 1), "800");
}

// With a material, its active rows make way for the results where its first
// row was; the margins go to the results alone, and the rows of the other
// materials and the material's deactivated row keep their texts.
TEST_F(DataChecks, ResultsOfOneMaterialTakeThePlaceOfItsRowsAlone) {
  GridData results(gColumns.RisColCount, 4);
  results.SetRowTexts(1, {"7", "Anta", "ROVERE", "2", "800"});
  results.SetRowTexts(2, {"8", "Fianco", "ROVERE", "1", "700"});
  results.SetCell(gColumns.RisColH, 1, "400");
  results.SetCell(gColumns.RisColH, 2, "300");
  GridData target(gColumns.PanColCount, 6);
  target.SetRowTexts(1, {"1", "Faggio", "FAGGIO", "3", "900", "500", "", "nota"});
  target.SetRowTexts(2, {"2", "Rovere", "rovere ", "9", "2.800", "2.070"});
  target.SetRowTexts(3, {"*3", "Rovere chiuso", "ROVERE", "1", "1.000", "1.000"});
  target.SetRowTexts(5, {"5", "Rovere bis", "ROVERE", "4", "2.000", "1.000"});
  gSysParams.MarginOnCarryBack = true;
  ReturnResultsToInput(results, target, 10, 5, 10, 4, "Rovere");

  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < target.RowCount(); ++r) rows.push_back(target.RowTexts(r));
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "Faggio", "FAGGIO", "3", "900", "500", "", "nota"},
                        {"2", "Anta", "ROVERE", "2", "820", "409", "", ""},
                        {"3", "Fianco", "ROVERE", "1", "720", "309", "", ""},
                        {"*4", "Rovere chiuso", "ROVERE", "1", "1.000", "1.000", "", ""},
                        {"5", "", "", "", "", "", "", ""}}));
}

TEST_F(DataChecks, MarginsAreAddedInTheUnitsOfTheSizes) {
  SetDecimals(1);  // sizes in tenths: a margin of 15 is 1,5
  GridData results(gColumns.RisColCount, 3);
  results.SetCell(0, 1, "1");
  results.SetCell(3, 1, "1");
  results.SetCell(4, 1, "800");
  results.SetCell(gColumns.RisColH, 1, "400,5");
  GridData target(gColumns.PanColCount, 3);
  gSysParams.MarginOnCarryBack = true;
  ReturnResultsToInput(results, target, 15, 0, 0, 10);
  EXPECT_EQ(target.Cell(4, 1), "801,5");
  EXPECT_EQ(target.Cell(gColumns.PanColH, 1), "401,5");
}

TEST_F(DataChecks, RowsAreActiveAgainUpToOnePastTheLastWithAQuantity) {
  GridData grid(gColumns.PanColCount, 6);
  for (int r = 1; r <= 5; ++r) grid.SetCell(0, r, "*" + std::to_string(r));
  grid.SetCell(3, 1, "1");
  grid.SetCell(3, 2, "1");
  UnstarRowsFrom(grid, 5);  // beyond: nothing
  EXPECT_EQ(grid.Cell(0, 3), "*3");
  UnstarRowsFrom(grid, 2);
  EXPECT_EQ(grid.Cell(0, 1), "*1");
  EXPECT_EQ(grid.Cell(0, 2), "2");
  EXPECT_EQ(grid.Cell(0, 3), "3");
  EXPECT_EQ(grid.Cell(0, 4), "*4");
}

}  // namespace
}  // namespace talvem
