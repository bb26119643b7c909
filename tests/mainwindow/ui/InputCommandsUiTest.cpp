// The commands of the stock and order lists, menus, popups and tool bars of
// the main form, each triggered by its item and checked by its effect.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGriglie.h"
#include "core/TgGrFile.h"
#include "core/TgLegTxt.h"
#include "core/TgPrezzo_Quote.h"
#include "core/TgSceltaFile.h"
#include "core/TgTabMat.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgModCol.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_CmdInput.h"
#include "optimisation/ui/TgAttMat.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "settings/ui/TgCalcol.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

Texts Column(const GridData& g, int col, int rows) {
  Texts t;
  for (int r = 1; r <= rows; ++r) t.push_back(g.Cell(col, r));
  return t;
}

class InputCommandsUi : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
    gTabMat.MatTableInGrid = true;  // an empty materials table, no file
    gGlinou.AutoFindStock = false;
    Make(false);
    ResetInputGrids(false);
    for (GridData* g : {&Stock(), &Order()}) {
      g->SetRowCount(10);
      RenumberGridRows(*g, true);
    }
    // Panel mode. Stock: code, description, material, quantity, L, H, Pr, note.
    Stock().SetRowTexts(1, {"1", "Truciolare", "TRU", "2", "2800", "2070", "", "nota A"});
    Stock().SetRowTexts(2, {"2", "Mdf", "MDF", "1", "3000", "1500", "", ""});
    Stock().SetRowTexts(3, {"*3", "Mdf2", "MDF", "3", "2000", "1000", "", ""});
    // Order: code, reference, material, quantity, L, H, Rot, note, colour.
    Order().SetRowTexts(1, {"1", "Anta", "TRU", "4", "600", "400", "", "vetro", ""});
    Order().SetRowTexts(2, {"2", "Fianco", "MDF", "2", "700", "500", "", "", ""});
    Order().SetRowTexts(3, {"*3", "Ripiano", "TRU", "1", "800", "300", "", "", ""});
    Order().SetRowTexts(4, {"4", "Top", "MDF", "", "900", "600", "", "", ""});
    BindInputCommands(Form());
    Form().UpdateStockCommands(true);
    Form().UpdateOrderCommands(true);
  }
  void TearDown() override {
    SetAskTextDialog({});
    MainFormTest::TearDown();
  }

  void Trigger(const std::string& item) {
    MainFormTest::Trigger(item);
    test::PumpEvents(1);
  }
  // A materials table file of one row, ten of the material; its path.
  std::string SaveTableOf(const std::string& material) {
    fs::CreateDirectory(tmp_.File("Archivi"));
    gTabMat.StringGrid1.SetCell(1, 1, material);
    gTabMat.StringGrid1.SetCell(3, 1, "10");
    EXPECT_TRUE(SaveMaterialsTable());
    return GetArchiveFilePath("Materiali.TdM");
  }
};

// --- Commands that change a grid: the item, the cell it starts from, and the
// grid afterwards as the command's rule gives it.

struct GridCase {
  const char* item;
  bool stock;     // the grid the cursor is put in
  int col, row;   // the current cell before the command
  std::function<void()> before;
  std::function<void()> check;
};

void ExpectCodes(const GridData& g, const Texts& codes) { EXPECT_EQ(Column(g, 0, int(codes.size())), codes); }

TEST_F(InputCommandsUi, GridCommandsTable) {
  const std::vector<GridCase> cases = {
      // Stock.
      {"Inserisciriga_pan1", true, 1, 2, {}, [] {
         EXPECT_EQ(Column(Stock(), 1, 4), (Texts{"Truciolare", "", "Mdf", "Mdf2"}));
       }},
      // The rows below move up and come back active; the codes stay put.
      {"Cancellariga_pan1", true, 2, 1, [] { Stock().SetCell(0, 9, "*9"); }, [] {
         EXPECT_EQ(Column(Stock(), 1, 3), (Texts{"Mdf", "Mdf2", ""}));
         ExpectCodes(Stock(), {"1", "2", "3"});
         EXPECT_EQ(Stock().Cell(0, 9), "*9");  // beyond the rows that moved
       }},
      {"ToolButton_CancPan", true, 1, 3, {}, [] {
         EXPECT_EQ(Column(Stock(), 1, 3), (Texts{"Truciolare", "Mdf", ""}));
         ExpectCodes(Stock(), {"1", "2", "3"});
       }},
      {"Disattiva_pan1", true, 1, 1, {}, [] { ExpectCodes(Stock(), {"*1", "*2", "*3"}); }},
      {"Tutti_pan2", true, 1, 1, {}, [] { ExpectCodes(Stock(), {"1", "2", "3"}); }},
      {"Solo_pan1", true, 1, 1, [] { gGrids.StockMaterial = "MDF"; },
       [] { ExpectCodes(Stock(), {"*1", "2", "3"}); }},
      {"Attivaanche_pan2", true, 1, 1,
       [] {
         gGrids.StockMaterial = "TRU";
         Stock().SetCell(0, 2, "*2");
       },
       [] { ExpectCodes(Stock(), {"1", "*2", "*3"}); }},
      {"AttivasoloRif_pan1", true, 1, 1, [] { gGrids.StockDescription = "Mdf"; },
       [] { ExpectCodes(Stock(), {"*1", "2", "*3"}); }},
      {"AttivasoloNote_pan2", true, 1, 1, [] { gGrids.StockNote = "nota A"; },
       [] { ExpectCodes(Stock(), {"1", "*2", "*3"}); }},
      {"ToolButton59", true, 1, 2, {}, [] { ExpectCodes(Stock(), {"1", "*2", "*3"}); }},
      // Sorting moves the cells from column 1 and then activates every row with a quantity.
      {"Ordina_pan1", true, 4, 1, {}, [] {
         EXPECT_EQ(Column(Stock(), 1, 3), (Texts{"Mdf2", "Truciolare", "Mdf"}));
         ExpectCodes(Stock(), {"1", "2", "3"});
       }},
      {"Ordinadecr_pan2", true, 1, 1, {}, [] {
         EXPECT_EQ(Column(Stock(), 1, 3), (Texts{"Truciolare", "Mdf2", "Mdf"}));
       }},
      {"Vaiallultimariga1_pan", true, 1, 1, {}, [] { EXPECT_EQ(Stock().Row(), 3); }},
      {"Vaiallaprimariga2_pan", true, 1, 3, {}, [] { EXPECT_EQ(Stock().Row(), 1); }},
      {"RuotailPannellodi90_pan1", true, 1, 2, {}, [] {
         EXPECT_EQ(Column(Stock(), 4, 3), (Texts{"2800", "1500", "2000"}));
         EXPECT_EQ(Column(Stock(), 5, 3), (Texts{"2070", "3000", "1000"}));
       }},
      {"RuotatuttiiPannellidi90_pan2", true, 1, 1, {}, [] {
         EXPECT_EQ(Column(Stock(), 4, 3), (Texts{"2070", "1500", "1000"}));
       }},
      {"AccorpaPannelliuguali1", true, 1, 1, [] { Stock().SetRowTexts(3, {"3", "Mdf", "MDF", "3", "3000", "1500", "", ""}); },
       [] {
         EXPECT_EQ(Stock().Cell(3, 2), "4");
         EXPECT_EQ(Stock().Cell(1, 3), "");
       }},
      // Order.
      {"Inserisciriga_ord2", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 1, 3), (Texts{"", "Anta", "Fianco"}));
       }},
      {"Cancellariga_ord1", false, 1, 2, {}, [] {
         EXPECT_EQ(Column(Order(), 1, 4), (Texts{"Anta", "Ripiano", "Top", ""}));
         ExpectCodes(Order(), {"1", "2", "3"});
       }},
      // Only the rows down to the last one with a quantity take part.
      {"Tutto_ord1", false, 1, 1, [] { Order().SetCell(0, 4, "*4"); },
       [] { ExpectCodes(Order(), {"1", "2", "3", "*4"}); }},
      {"Disattiva_ord2", false, 1, 1, {}, [] { ExpectCodes(Order(), {"*1", "*2", "*3"}); }},
      {"Solo_ord2", false, 1, 1, [] { gGrids.OrderMaterial = "TRU"; },
       [] { ExpectCodes(Order(), {"1", "*2", "3", "4"}); }},
      {"AttivaancheRif_ord1", false, 1, 1,
       [] {
         gGrids.OrderReference = "Ripiano";
         Order().SetCell(0, 2, "*2");
       },
       [] { ExpectCodes(Order(), {"1", "*2", "3"}); }},
      {"AttivasoloNote_ord1", false, 1, 1, [] { gGrids.OrderNote = "vetro"; },
       [] { ExpectCodes(Order(), {"1", "*2", "*3"}); }},
      {"ToolButton60", false, 1, 3, {}, [] { ExpectCodes(Order(), {"1", "2", "3"}); }},
      // A row without a quantity ends deactivated after a sort.
      {"Ordinadecr_ord1", false, 4, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 1, 4), (Texts{"Top", "Ripiano", "Fianco", "Anta"}));
         ExpectCodes(Order(), {"*1", "2", "3", "4"});
       }},
      {"Vaiallultimariga2_ord", false, 1, 1, {}, [] { EXPECT_EQ(Order().Row(), 4); }},
      {"RuotatuttiiPezzidi90_ord1", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 4, 4), (Texts{"400", "500", "300", "600"}));
       }},
      {"RuotailPezzodi90_ord2", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 4, 2), (Texts{"400", "700"}));
       }},
      {"AccorpaPezziuguali1_Ord", false, 1, 1,
       [] { Order().SetRowTexts(3, {"3", "Fianco", "MDF", "5", "700", "500", "", "", ""}); },
       [] { EXPECT_EQ(Order().Cell(3, 2), "7"); }},
      // Bar code before the reference: 2100000 has the EAN-8 check digit 3.
      {"ToolButton70", false, 1, 1,
       [] {
         gSysParams.BarcodeInReference = true;
         gGlinou.BarcodeCounter = 21000001;
       },
       [] {
         EXPECT_EQ(Order().Cell(1, 1), "21000003 Anta");
         EXPECT_EQ(gGlinou.BarcodeCounter, 21000003);
         EXPECT_EQ(Order().Col(), 2);
       }},
      // Colours: 1 to 14 in turn; by column, rows with equal text share one.
      {"Inssututti1", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 8, 4), (Texts{GetColourValueText(1), GetColourValueText(2),
                                                  GetColourValueText(3), GetColourValueText(4)}));
       }},
      {"Insxcolonna1", false, 2, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 8, 4), (Texts{GetColourValueText(1), GetColourValueText(2),
                                                  GetColourValueText(1), GetColourValueText(2)}));
       }},
      {"DifferenziaMateriali_ord2", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 8, 4), (Texts{GetColourValueText(1), GetColourValueText(2),
                                                  GetColourValueText(1), GetColourValueText(2)}));
       }},
      {"Venaturaverticalesututti3", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 8, 2), (Texts{GetColourValueText(16), GetColourValueText(16)}));
       }},
      {"Venaturaorizzontalesututti1", false, 1, 1, {}, [] {
         EXPECT_EQ(Column(Order(), 8, 2), (Texts{GetColourValueText(15), GetColourValueText(15)}));
       }},
      {"oglidatutti2", false, 1, 1, [] { Order().SetCell(8, 2, GetColourValueText(5)); },
       [] { EXPECT_EQ(Column(Order(), 8, 3), (Texts{"", "", ""})); }},
      {"Colore7", false, 1, 2, {}, [] {
         EXPECT_EQ(Column(Order(), 8, 3), (Texts{"", GetColourValueText(7), ""}));
       }},
      {"InsVenaturaVerticalesulpezzo1", false, 1, 1, {}, [] {
         EXPECT_EQ(Order().Cell(8, 1), GetColourValueText(16));
       }},
  };
  const Texts stockRows[] = {Stock().RowTexts(1), Stock().RowTexts(2), Stock().RowTexts(3)};
  const Texts orderRows[] = {Order().RowTexts(1), Order().RowTexts(2), Order().RowTexts(3), Order().RowTexts(4)};
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.item);
    ClearGrid(Stock(), 0);
    ClearGrid(Order(), 0);
    for (int r = 0; r < 3; ++r) Stock().SetRowTexts(r + 1, stockRows[r]);
    for (int r = 0; r < 4; ++r) Order().SetRowTexts(r + 1, orderRows[r]);
    for (int r = 5; r < 10; ++r) Order().SetCell(0, r, std::to_string(r));
    for (int r = 4; r < 10; ++r) Stock().SetCell(0, r, std::to_string(r));
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = false;
    (c.stock ? Stock() : Order()).SetCurrent(c.col, c.row);
    if (c.before) c.before();
    Trigger(c.item);
    c.check();
    const bool changed = c.stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified;
    const std::string item = c.item;
    if (item.rfind("Vaiall", 0) != 0 && item != "Disattiva_pan1" && item != "Tutti_pan2" && item != "Solo_pan1" &&
        item.find("Attiva") == std::string::npos && item != "ToolButton59" && item != "ToolButton60" &&
        item != "Tutto_ord1" && item != "Disattiva_ord2" && item != "Solo_ord2") {
      EXPECT_TRUE(changed) << "the list counts as changed";
    }
  }
}

// --- Commands whose service is not built yet: their items stay disabled.

// The totals refresh shows the "Attiva solo" / "Attiva anche" items of the
// current row with its values, and hides those whose value is blank.
TEST_F(InputCommandsUi, ActivationItemsFollowTheCurrentRow) {
  Order().SetCell(1, 2, "Fianco sinistro del mobile alto di cucina");
  Order().SetCurrent(1, 2);
  RefreshOrderTotals();
  for (const char* name : {"Solo_ord1", "Solo_ord2", "Attivaanche_ord1", "Riferimenti_ord2"})
    EXPECT_TRUE(Shown(name)) << name;
  EXPECT_EQ(Text("Solo_ord1"), "Attiva solo \"MDF\"");
  EXPECT_EQ(Text("Attivaanche_ord2"), "Attiva anche \"MDF\"");
  // A long reference is cut at a blank within 30 characters.
  EXPECT_EQ(Text("AttivasoloRif_ord1"), "Attiva solo \"Fianco sinistro del mobile ...\"");
  // Row 2 has no note: its items and their parents are hidden.
  for (const char* name : {"AttivasoloNote_ord1", "Attivaanchenote_ord2", "Note_ord1", "Note_ord2"})
    EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Form().ItemWanted("ToolButton60"));

  Order().SetCell(2, 2, "");
  RefreshOrderTotals();
  EXPECT_FALSE(Shown("Solo_ord2"));
  EXPECT_FALSE(Form().ItemWanted("ToolButton60"));
  EXPECT_TRUE(Form().ItemWanted("ToolButton95"));  // row 1 keeps its material

  Stock().SetCurrent(1, 2);
  RefreshStockTotals();
  EXPECT_TRUE(Shown("Solo_pan1"));
  EXPECT_EQ(Text("Attivaanche_pan2"), "Attiva anche \"MDF\"");
  EXPECT_TRUE(Form().ItemWanted("ToolButton59"));
}

// The edge-banding items come and go with the option.
TEST_F(InputCommandsUi, EdgeBandingItemsFollowTheOption) {
  for (const bool banding : {true, false}) {
    gSysParams.EdgeBanding = banding;
    SetReferenceColumnHeader();
    for (const char* name : {"Bordatura1", "Bordatura2", "ToolButton82_BrTg"})
      EXPECT_EQ(Shown(name), banding) << name;
    EXPECT_EQ(Order().Cell(1, 0), banding ? "Riferimento-bordatura" : "Riferimento");
  }
}

TEST_F(InputCommandsUi, CommandsWithoutTheirServiceStayDisabled) {
  const struct {
    const char* item;
    const char* handler;
    const char* service;
  } cases[] = {
      {"TestAutomatico1", "TestAutomatico1Click", "RunAutoTest"},
      {"Apriconselezionemultipla1", "Apriconselezionemultipla1Click", "OpenSeveralOrders"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Form().IsHandlerBound(c.handler)) << c.item << " needs " << c.service;
    EXPECT_FALSE(Enabled(c.item)) << c.item << " needs " << c.service;
  }
}

// --- Enter and Tab keys of the grids.

TEST_F(InputCommandsUi, EnterOnTheLastCellGoesOnToTheNextRowAddedWhenNeeded) {
  struct {
    bool stock;
    int col;
    bool lastRow;
    int expectCol, expectRow;  // expectRow -1: the next row
  } cases[] = {
      {true, 5, true, 1, -1},  // the second size is the stock's last Enter column
      {true, 5, false, 1, -1},
      {true, 4, false, 5, 0},
      {false, 7, true, 1, -1},  // the note, before the hidden colour column
      {false, 7, false, 1, -1},
      {false, 6, true, 7, 0},
  };
  for (const auto& c : cases) {
    TStringGrid* widget = c.stock ? Form().StringGrid_pan : Form().StringGrid_ord;
    GridData& g = widget->Data();
    const int row = c.lastRow ? g.RowCount() - 1 : 2;
    g.SetCurrent(c.col, row);
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = false;
    QTest::keyClick(widget, Qt::Key_Return);
    test::PumpEvents(1);
    EXPECT_EQ(g.Col(), c.expectCol) << c.stock << " " << c.col;
    EXPECT_EQ(g.Row(), c.expectRow == -1 ? row + 1 : row) << c.stock << " " << c.col;
    EXPECT_GT(g.RowCount(), g.Row());
    EXPECT_TRUE(c.stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified);
  }
}

TEST_F(InputCommandsUi, TabInTheLastVisibleOrderColumnGoesToTheNextRow) {
  Order().SetCurrent(7, 2);
  QTest::keyClick(Form().StringGrid_ord, Qt::Key_Tab);
  EXPECT_EQ(Order().Col(), 1);
  EXPECT_EQ(Order().Row(), 3);
}

// --- Lists and files.

TEST_F(InputCommandsUi, NewStockListEmptiesTheGridAndStartsANewQuote) {
  gCurrentFiles.StockFileName = tmp_.File("Archivi/a.pnl");
  gQuote.QuoteState = 2;
  Form().PageControl1->setCurrentIndex(Form().PageControl1->indexOf(Form().TabSheet4_Help));
  Trigger("NuovoPannelli1");
  EXPECT_EQ(Column(Stock(), 1, 3), (Texts{"", "", ""}));
  EXPECT_EQ(Column(Stock(), 0, 3), (Texts{"1", "2", "3"}));
  EXPECT_EQ(gCurrentFiles.StockFileName, "");
  EXPECT_EQ(gQuote.QuoteState, 1);
  EXPECT_EQ(Form().PageControl1->currentWidget(), Form().TabSheet1_Dat);
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
}

TEST_F(InputCommandsUi, NewListWithTheOtherGridEmptyStartsANewPlan) {
  int plans = 0;
  gCmdInputHooks.NewCutPlan = [&] {
    ++plans;
    return true;
  };
  ClearGrid(Order(), 1);
  Trigger("Nuovo_pan2");
  EXPECT_EQ(plans, 1);
  EXPECT_EQ(Stock().Cell(1, 1), "Truciolare");  // left to the plan command
}

TEST_F(InputCommandsUi, NewOrderAsksBeforeUnsavedChangesAreLost) {
  gCurrentFiles.OrderModified = true;
  ui::Scripted().QueueAnswer(ui::kCancel);
  Trigger("NuovaCommessa1");
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  ASSERT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion)[0], "Vuoi salvare le modifiche fatte sulla commessa?");
}

TEST_F(InputCommandsUi, SaveWritesTheListUnderItsCurrentName) {
  fs::CreateDirectory(tmp_.File("Archivi"));
  for (const auto& [item, file, stock] :
       {std::tuple{"ToolButton7", "Archivi/magazzino.pnl", true}, std::tuple{"SalvaOrdine1", "Archivi/cucina.ord", false}}) {
    (stock ? gCurrentFiles.StockFileName : gCurrentFiles.OrderFileName) = tmp_.File(file);
    (stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified) = true;
    ui::Scripted().Clear();
    // The order's fourth row has no quantity: it is named, and "Si" saves without it.
    if (!stock) ui::Scripted().QueueAnswer(ui::kYes);
    Trigger(item);
    EXPECT_TRUE(fs::FileExists(tmp_.File(file))) << item;
    EXPECT_FALSE(stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified) << item;
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), stock ? 0u : 1u) << item;
  }
}

TEST_F(InputCommandsUi, DoubleClickOnTheFileLabelShowsTheNameAgain) {
  gCurrentFiles.StockFileName = tmp_.File("Archivi/magazzino.pnl");
  gCurrentFiles.StockFileLabel = "Piano di Taglio: x";
  QTest::mouseDClick(Form().StaticText_nf_pan, Qt::LeftButton);
  EXPECT_EQ(gCurrentFiles.StockFileLabel, gCurrentFiles.StockFileName);
}

// --- Commands that open a dialog, answered by script.

TEST_F(InputCommandsUi, CalculatorReplacesASizeAndFollowsAText) {
  for (const auto& [item, col, expr] : {std::tuple{"Calcolatrice_pan1", 4, "2800+200"},
                                         std::tuple{"Calcolatrice_ord2", 2, "3*4"}}) {
    const bool stock = std::string(item).find("_pan") != std::string::npos;
    GridData& g = stock ? Stock() : Order();
    const std::string old = g.Cell(col, 1);
    g.SetCurrent(col, 1);
    std::string start, result;
    test::OnNextDialog([&](QDialog& d) {
      auto* calc = qobject_cast<TFormCalc*>(&d);
      ASSERT_NE(calc, nullptr);
      start = FromQ(calc->ComboBox_Espr->currentText());
      calc->ComboBox_Espr->setEditText(ToQ(expr));
      calc->BitBtn_Riporta->click();
      result = FromQ(calc->Edit_Ris->text());
    });
    Trigger(item);
    ASSERT_FALSE(result.empty()) << item;
    if (col >= 3) {
      EXPECT_EQ(start, old);
      EXPECT_EQ(g.Cell(col, 1), result);
    } else {
      EXPECT_EQ(start, "");
      EXPECT_EQ(result, "12");
      EXPECT_EQ(g.Cell(col, 1), old + " 12");
    }
  }
}

TEST_F(InputCommandsUi, ChosenMaterialIsActivatedAloneAndAllActivatesEveryRow) {
  for (int pick : {1, 0}) {
    test::OnNextDialog([&](QDialog& d) {
      auto* form = qobject_cast<TFormAttMat*>(&d);
      ASSERT_NE(form, nullptr);
      if (pick == 1) {
        int mdf = -1;
        for (int i = 0; i < form->RadioGroup_Mat->Count(); ++i)
          if (FromQ(form->RadioGroup_Mat->Item(i)->text()).rfind("MDF", 0) == 0) mdf = i;
        ASSERT_GT(mdf, 0);
        form->RadioGroup_Mat->SetItemIndex(mdf);
      } else {
        form->RadioGroup_Mat->SetItemIndex(0);  // "Tutti i materiali"
      }
      form->BitBtn1->click();
    });
    Trigger("Scegli1");
    if (pick == 1)
      ExpectCodes(Order(), {"*1", "2", "*3", "4"});
    else
      ExpectCodes(Order(), {"1", "2", "3", "4"});
  }
}

TEST_F(InputCommandsUi, FindHighlightsTheFoundCellOrNothing) {
  std::string phrase = "mdf2";
  SetAskTextDialog([&](const std::string&, const std::string&, const std::string&, bool) { return phrase; });
  Trigger("Trova_pan1");
  EXPECT_EQ(gMainLook.StockHighlightCol, 1);
  EXPECT_EQ(gMainLook.StockHighlightRow, 3);
  Trigger("Trovasucc_pan1");  // nothing further down
  EXPECT_EQ(gMainLook.StockHighlightCol, -1);
  EXPECT_EQ(gMainLook.StockHighlightRow, -1);
  phrase = "fianco";
  Trigger("Trova_ord2");
  EXPECT_EQ(gMainLook.OrderHighlightRow, 2);
}

TEST_F(InputCommandsUi, SortAndQuickEditDialogsOpenOnTheCurrentColumn) {
  InstallQuickEditDialog();
  std::string title;
  for (const char* item : {"Ordina_pan3", "Ordina_ord3b", "Modificarapidadeidati_pan1", "Modificarapidadati_ord2"}) {
    test::OnNextDialog([&](QDialog& d) {
      title = FromQ(d.windowTitle());
      d.reject();
    });
    Trigger(item);
    if (std::string(item) == "Ordina_ord3b") {
      EXPECT_EQ(title, "Ordina Commessa");
    }
    if (std::string(item) == "Ordina_pan3") {
      EXPECT_EQ(title, "Ordina " + FromQ(Form().windowTitle()));
    }
  }
  EXPECT_EQ(Stock().Cell(1, 1), "Truciolare");
  EXPECT_FALSE(gCurrentFiles.StockModified);
}

TEST_F(InputCommandsUi, LoadingTheStockIntoTheMaterialsTableIsAsked) {
  ui::Scripted().QueueAnswer(ui::kNo);
  Trigger("CaricaPnellaTabellaMateriali1");
  ASSERT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion)[0], "Carico tutti i Pannelli nella Tabella dei Materiali?");
  EXPECT_EQ(gTabMat.StringGrid1.Cell(2, 1), "");
}

TEST_F(InputCommandsUi, PasteReplacesOrAppendsTheClipboardRows) {
  QApplication::clipboard()->setText("Nuovo\tLAM\t5\t100\t200\n");
  Trigger("Incolladaappunti4_pan");
  EXPECT_EQ(Column(Stock(), 1, 2), (Texts{"Nuovo", ""}));
  EXPECT_TRUE(gCurrentFiles.StockModified);
  Trigger("Incollaedaggiungidaappunti1_ord");
  EXPECT_EQ(Column(Order(), 1, 5), (Texts{"Anta", "Fianco", "Ripiano", "Top", "Nuovo"}));
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

// A command that replaces a grid holding unsaved changes asks first, with the
// question of that grid's "Apri": "Annulla" keeps every row, "No" gives the
// changes up and the command goes ahead.
TEST_F(InputCommandsUi, ReplacingAChangedGridAsksFirst) {
  const struct {
    const char* item;
    bool stock;
    std::string question;
  } commands[] = {
      {"Incolladaappunti1_ord", false, "Vuoi salvare le modifiche fatte sulla commessa?"},
      {"Incolladaappunti4_pan", true, "Vuoi salvare le modifiche fatte alla tabella dei Pannelli?"},
      {"RicercaPannellidisponibili1", true, "Vuoi salvare le modifiche fatte alla tabella dei Pannelli?"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.item);
    GridData& g = c.stock ? Stock() : Order();
    bool& modified = c.stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified;
    const Texts before = Column(g, 1, 4);
    QApplication::clipboard()->setText("Nuovo\tLAM\t5\t100\t200\nAltro\tLAM\t1\t300\t200\n");
    modified = true;
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kCancel);
    Trigger(c.item);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), (Texts{c.question}));
    EXPECT_EQ(Column(g, 1, 4), before) << "Annulla: every row stays";
    EXPECT_TRUE(modified);

    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kNo);
    Trigger(c.item);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), (Texts{c.question}));
    EXPECT_NE(Column(g, 1, 4), before) << "No: the command goes ahead";
  }
}

// An order pasted, pasted and added, or imported, with the stock search
// after an import on, fills the stock again from the materials table, which
// replaces a row typed by hand of a material the table stocks. Over a stock
// list with unsaved changes the stock's own question comes first, whichever
// way the order came in: Annulla leaves the stock as it was, No gives the
// typed row up, Si writes it to the stock list's file before the fill. The
// order that came in stays whatever the answer.
TEST_F(InputCommandsUi, AnOrderBroughtInAsksBeforeAChangedStockIsFilledAgain) {
  const std::string question = "Vuoi salvare le modifiche fatte alla tabella dei Pannelli?";
  const auto import = [](bool append) {
    ImportOrderList(
        [](GridData& grid, std::string&) {
          const int row = GetGridLastFilledRow(grid, 3) + 1;
          grid.SetRowTexts(row, {"", "Anta", "MDF", "2", "600", "400", "", "", ""});
          return true;
        },
        append);
  };
  const struct {
    const char* name;
    std::function<void()> route;
  } routes[] = {
      {"Incolla da appunti", [this] { Trigger("Incolladaappunti1_ord"); }},
      {"Incolla ed aggiungi da appunti", [this] { Trigger("Incollaedaggiungidaappunti1_ord"); }},
      {"Importa", [import] { import(false); }},
      {"Importa ed aggiungi", [import] { import(true); }},
  };
  const std::string file = tmp_.File("magazzino.pnl");
  for (const auto& r : routes) {
    for (const int answer : {ui::kCancel, ui::kNo, ui::kYes}) {
      SCOPED_TRACE(std::string(r.name) + ", answer " + std::to_string(answer));
      // Nothing below the fixture's rows but the typed one.
      for (GridData* g : {&Stock(), &Order()}) ClearGridFrom(*g, 5, 1);
      gGlinou.AutoFindStock = true;
      gTabMat.StringGrid1.SetRowTexts(1, {"1", "MDF", "Mdf della tabella", "3", "3050", "1830"});
      Stock().SetRowTexts(4, {"4", "MioPannello", "MDF", "2", "3000", "2000", "", ""});
      gCurrentFiles.StockFileName = file;
      gCurrentFiles.StockModified = true;
      gCurrentFiles.OrderModified = false;
      fs::DeleteFile(file);
      QApplication::clipboard()->setText("Anta\tMDF\t2\t600\t400\n");
      const Texts stockBefore = Column(Stock(), 1, 6);

      ui::Scripted().Clear();
      ui::Scripted().QueueAnswer(answer);
      r.route();
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), (Texts{question}));
      // The row that came in is the only "Anta" of MDF.
      int cameIn = 0;
      for (int row = 1; row < Order().RowCount(); ++row)
        cameIn += Order().Cell(1, row) == "Anta" && Order().Cell(2, row) == "MDF";
      EXPECT_EQ(cameIn, 1) << "the order that came in was dropped";
      EXPECT_TRUE(gCurrentFiles.OrderModified);
      if (answer == ui::kCancel) {
        EXPECT_EQ(Column(Stock(), 1, 6), stockBefore);
        EXPECT_TRUE(gCurrentFiles.StockModified);
      } else {
        EXPECT_EQ(Column(Stock(), 1, 2), (Texts{"Truciolare", "Mdf della tabella"}));
      }
      if (answer == ui::kYes) {
        GridData saved(gColumns.PanColCount, 2);
        ASSERT_TRUE(LoadGridFile(saved, file, false, 3, false));
        EXPECT_EQ(saved.Cell(1, 4), "MioPannello");
      } else {
        EXPECT_FALSE(fs::FileExists(file));
      }
      SetUp();
    }
  }
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// "Salva con nome", "Apri ed aggiungi" and "Apri" of the stock through the
// shared file choice, answered with one file name.
TEST_F(InputCommandsUi, StockFileCommandsWriteAppendAndReadTheList) {
  fs::CreateDirectory(tmp_.File("Archivi"));
  const std::string file = tmp_.File("Archivi/magazzino.pnl");
  gPgmFilesHooks.ChooseFile = [&](const std::string&, const std::string&, const std::string&, bool,
                                  const std::string&, const std::string&, const std::string&, const std::string&) {
    gSceltaFile.LastChosenFile = file;
    return true;
  };
  Trigger("Salvaconnome_pan1");
  ASSERT_TRUE(fs::FileExists(file));
  EXPECT_EQ(gCurrentFiles.StockFileName, file);
  Trigger("Aggiungi_pan2");
  EXPECT_EQ(Column(Stock(), 1, 7), (Texts{"Truciolare", "Mdf", "Mdf2", "Truciolare", "Mdf", "Mdf2", ""}));
  EXPECT_TRUE(gCurrentFiles.StockModified);
  ui::Scripted().QueueAnswer(ui::kNo);  // the appended rows are given up
  Trigger("ToolButton_LeggiPan");
  EXPECT_EQ(Column(Stock(), 1, 4), (Texts{"Truciolare", "Mdf", "Mdf2", ""}));
}

TEST_F(InputCommandsUi, EdgeBandingEditorOpensOnTheCurrentPiece) {
  gSysParams.EdgeBanding = true;
  Order().SetCurrent(1, 2);
  std::string name;
  test::OnNextDialog([&](QDialog& d) {
    name = d.objectName().toStdString();
    d.reject();
  });
  Trigger("ToolButton82_BrTg");
  EXPECT_EQ(name, "FormScegliBordo");
  EXPECT_EQ(Order().Cell(1, 2), "Fianco");
}

// A user whose materials table is locked changes it by no command of the
// lists: each is refused with the message of the materials window, before
// any question, and the table file stays as it was; the additions the
// program makes by itself when a list is read are not made for him either.
TEST_F(InputCommandsUi, ALockedMaterialsTableIsChangedByNoCommandOfTheLists) {
  const std::string table = SaveTableOf("MDF");
  const std::string before = test::ReadBytes(table);
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  gDatPwo.Users[0].UserName = "MARIO";
  gSysParams.AutoUpdateMaterials = true;
  const struct {
    std::string rights, message;
  } users[] = {
      {"LLBL", "Utente non autorizzato all'utilizzo del modulo \"Tabella dei Materiali\""},
      {"LLLB", "ERRORE: Accesso \"Prezzi e Analisi Costi\" non autorizzato e quindi non \xE8 possibile "
               "visualizzare la \"Tabella dei Materiali\""},
  };
  for (const auto& u : users) {
    SCOPED_TRACE(u.rights);
    gDatPwo.Users[0].Rights = u.rights;
    for (const char* item : {"CaricaPnellaTabellaMateriali1", "AggiornaTabellaMateriali1"}) {
      SCOPED_TRACE(item);
      ui::Scripted().Clear();
      gMessages = {};
      Trigger(item);
      EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), (Texts{u.message}));
      EXPECT_EQ(test::ReadBytes(table), before);
    }
    AddNewMaterialsFromStock(Stock(), false);
    EXPECT_EQ(test::ReadBytes(table), before);
  }
  // Free to him, the program adds the new materials by itself.
  gDatPwo.Users[0].Rights = "LLLL";
  AddNewMaterialsFromStock(Stock(), false);
  EXPECT_NE(test::ReadBytes(table), before);
}

TEST_F(InputCommandsUi, MaterialsOfTheStockAreAddedToTheTable) {
  fs::CreateDirectory(tmp_.File("Archivi"));
  Trigger("AggiornaTabellaMateriali1");
  const Texts messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Aggiornamento effettuato. ", 0), 0u) << messages[0];
  // Every material of the stock now has a row in the table.
  for (const std::string material : {"TRU", "MDF"}) {
    bool found = false;
    for (int r = 1; r < gTabMat.StringGrid1.RowCount(); ++r)
      for (int c = 0; c < gTabMat.StringGrid1.ColCount(); ++c) found |= gTabMat.StringGrid1.Cell(c, r) == material;
    EXPECT_TRUE(found) << material;
  }
}

// A materials table that cannot be written: each command that puts the
// stock into it says so once, naming the file and why, claims no update,
// and the file stays as it was.
TEST_F(InputCommandsUi, ATableThatCannotBeWrittenIsToldOnceAndNoUpdateIsClaimed) {
  const std::string table = SaveTableOf("PINO");
  const std::string before = test::ReadBytes(table);
  for (const char* item : {"AggiornaTabellaMateriali1", "CaricaPnellaTabellaMateriali1"}) {
    SCOPED_TRACE(item);
    ui::Scripted().Clear();
    gMessages = {};  // the same error again at once is not shown twice
    ui::Scripted().QueueAnswer(ui::kYes);  // "Carico tutti i Pannelli ...?"
    {
      const test::FullDisk full;
      Trigger(item);
    }
    const Texts messages = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0], "ERRORE: Salvataggio: " + table + " (File too large)");
    EXPECT_EQ(test::ReadBytes(table), before);
  }
}

}  // namespace
}  // namespace talvem
