/*
 * Tests the quick edit of a grid column. The column's kind, numeric or text, comes from the grid's
 * Tag and the column layout that SetUp loads into gColumns. The choices a dialog would make are
 * held in the global gModCol: kind, operation, operand, rounding, texts and row range.
 * SetQuickEditArithmetic checks an arithmetic request and stores it there, ApplyQuickEdit applies
 * the stored request to a range of rows in one column, and QuickEditGridColumn opens the installed
 * dialog on the current cell and then applies the request. Barcodes are taken from
 * gGlinou.BarcodeCounter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgModCol.h"
#include "core/TgTabMat.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A stock grid in panel mode: code, description, material, quantity, two
// sizes, "Pr.", notes.
GridData StockGrid(const std::vector<std::string>& column3) {
  // The grid has a header row, one row per value and two empty rows after them: four values give
  // seven rows, and Column then returns two trailing empty cells.
  GridData g(8, static_cast<int>(column3.size()) + 3);
  // Tag 1 gives the stock grid's column kinds, with column 3 "Numero" numeric.
  g.Tag = 1;
  g.SetRowTexts(0, {"N.", "Descrizione", "Materiale", "Numero", "Lunghezza", "Altezza", "Pr.", "Note"});
  for (std::size_t i = 0; i < column3.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    g.SetRowTexts(row, {std::to_string(row), "Anta", "MDF", column3[i], "", "", "", ""});
  }
  return g;
}

// Row 0 holds the headers and is skipped.
std::vector<std::string> Column(const GridData& g, int col) {
  std::vector<std::string> cells;
  for (int row = 1; row < g.RowCount(); ++row) cells.push_back(g.Cell(col, row));
  return cells;
}

class ModCol : public ::testing::Test {
 protected:
  void SetUp() override {
    // Errors shown by the edits are also logged, so the log goes to the temporary folder.
    gFolders.DataFolder = tmp_.Path();  // the error log
    SetGridColumnLayout();
  }
  // The dialog callbacks capture test locals by reference, so they are removed before those locals
  // go away.
  void TearDown() override { SetQuickEditDialog(nullptr); }
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

// --- Column kinds and formats

TEST_F(ModCol, ColumnKindsOfTheStockOrderAndMaterialsGrids) {
  // The cases below rely on this column layout; a layout that differs stops the test here.
  ASSERT_EQ(gColumns.PanColPr, 6);
  ASSERT_EQ(gColumns.OrdColRot, 6);
  ASSERT_EQ(gColumns.OrdColNote, 7);
  ASSERT_EQ(gColumns.OrdColColour, 8);
  struct Case {
    int tag;
    std::vector<int> kinds;  // columns 0 .. n
  };
  const int T = kTextColumn, N = kNumericColumn;
  // Tags 0 and 1 give the same kinds, and tag 2 adds one text column at the end.
  const Case cases[] = {
      {1, {T, T, T, N, N, N, T, T}},
      {2, {T, T, T, N, N, N, T, T, T}},
      {0, {T, T, T, N, N, N, T, T}},
      // Materials: "Numero", sizes, prices and "Fattore" are numbers; "Pr" is not.
      {5, {T, T, T, N, N, N, N, T, N, T, N, T, T, T, T}},
  };
  for (const Case& c : cases) {
    // The cells stay empty, so the kinds come from the Tag and the column index alone.
    GridData g(static_cast<int>(c.kinds.size()), 2);
    g.Tag = c.tag;
    for (std::size_t col = 0; col < c.kinds.size(); ++col)
      EXPECT_EQ(GetQuickEditColumnKind(g, static_cast<int>(col)), c.kinds[col]) << "tag " << c.tag << " col " << col;
  }
}

TEST_F(ModCol, MaterialsGridFormatFollowsTheCurrentColumn) {
  gUnits.DimFormat = 21;
  gSysParams.PriceFormat = 24;
  GridData g(15, 3);
  g.Tag = 5;
  // Columns 3 and 12 take format 1, columns 4 and 5 the dimension format (21) and columns 6 and 8
  // the price format (24); column 10 takes 26, which is neither setting.
  const std::pair<int, TNumFormatCode> cases[] = {{3, 1}, {12, 1}, {6, 24}, {8, 24}, {10, 26}, {4, 21}, {5, 21}};
  for (auto [col, code] : cases) {
    g.SetCurrent(col, 1);
    EXPECT_EQ(GetMatGridColumnFormat(g), code) << col;
  }
}

TEST_F(ModCol, OfferedOperationsAndPreselection) {
  EXPECT_TRUE(IsQuickEditKindOffered(kQuickEditArithmetic, kNumericColumn));
  EXPECT_FALSE(IsQuickEditKindOffered(kQuickEditArithmetic, kTextColumn));
  // The barcode edit is offered only while the counter is not zero.
  gGlinou.BarcodeCounter = 21000001;
  EXPECT_TRUE(IsQuickEditKindOffered(kQuickEditBarcode, kTextColumn));
  gGlinou.BarcodeCounter = 0;
  EXPECT_FALSE(IsQuickEditKindOffered(kQuickEditBarcode, kTextColumn));
  EXPECT_FALSE(IsQuickEditKindOffered(kQuickEditNone, kTextColumn));

  // The last kind used is preselected when it fits the column's kind; otherwise, or when none has
  // been used yet, Replace is preselected.
  EXPECT_EQ(PreselectedQuickEditKind(kTextColumn), kQuickEditReplace) << "nothing used yet";
  gModCol.QuickEditKind = kQuickEditArithmetic;
  EXPECT_EQ(PreselectedQuickEditKind(kNumericColumn), kQuickEditArithmetic);
  EXPECT_EQ(PreselectedQuickEditKind(kTextColumn), kQuickEditReplace);
  gModCol.QuickEditKind = kQuickEditSuffix;
  EXPECT_EQ(PreselectedQuickEditKind(kTextColumn), kQuickEditSuffix);
}

// --- The arithmetic request

TEST_F(ModCol, ArithmeticRequestIsCheckedBeforeItIsAccepted) {
  // Each case gives the typed number and the chosen entry, and checks whether the request is
  // accepted, what ends up in gModCol and which confirmation or error appeared.
  struct Case {
    std::string number, entry;
    int confirm;  // answer to the zero-multiplier question, -1 none asked
    bool accepted;
    int operation;
    double operand;
    std::string error;
  };
  // Numbers use a comma for decimals and a dot for thousands: "2,5" is 2.5 and "1.000" is 1000. A
  // percentage is stored as a multiplier: 10 gives 1.1 and -25 gives 0.75. An entry that begins
  // with no operation symbol, or is empty, is refused.
  const Case cases[] = {
      {"10", "% applicando la percentuale del", -1, true, kQuickEditPercent, 1.1, ""},
      {"-25", "% applicando la percentuale del", -1, true, kQuickEditPercent, 0.75, ""},
      {"4", "/  dividendo per il numero", -1, true, kQuickEditDivide, 4, ""},
      {"2,5", "*  moltiplicando per il numero", -1, true, kQuickEditMultiply, 2.5, ""},
      {"3", "+ addizionando il numero", -1, true, kQuickEditAdd, 3, ""},
      {"1.000", "-  sottraendo il numero", -1, true, kQuickEditSubtract, 1000, ""},
      {"dieci", "% applicando la percentuale del", -1, false, 0, 0, "Valore % errato"},
      {"0", "/  dividendo per il numero", -1, false, 0, 0, "Divisione per zero"},
      {"0", "*  moltiplicando per il numero", ui::kNo, false, 0, 0, ""},
      {"0", "*  moltiplicando per il numero", ui::kYes, true, kQuickEditMultiply, 0, ""},
      {"5", "x per", -1, false, 0, 0, "Operazione non valida"},
      {"5", "", -1, false, 0, 0, "Operazione non valida"},
  };
  for (const Case& c : cases) {
    // Each case starts from the same units, an empty screen record and the data folder for the
    // log.
    ResetAllUnits();
    ui::Scripted().Clear();
    gFolders.DataFolder = tmp_.Path();
    // Only a zero multiplier asks first; No refuses the request without an error, and Yes stores
    // it with operand 0.
    if (c.confirm >= 0) ui::Scripted().QueueAnswer(c.confirm);
    EXPECT_EQ(SetQuickEditArithmetic(c.number, c.entry), c.accepted) << c.number << " " << c.entry;
    if (c.accepted) {
      EXPECT_EQ(gModCol.QuickEditOperation, c.operation) << c.entry;
      EXPECT_DOUBLE_EQ(gModCol.QuickEditOperand, c.operand) << c.entry;
    }
    const auto confirms = ui::Scripted().Texts(ui::Shown::kConfirm);
    // Exactly one confirmation appears when an answer was queued, and none otherwise.
    EXPECT_EQ(confirms.size(), c.confirm >= 0 ? 1u : 0u) << c.number << " " << c.entry;
    if (!confirms.empty()) {
      EXPECT_EQ(confirms[0], "Attenzione: moltiplicatore uguale a zero. Confermi variazione prezzi?");
    }
    const auto errors = Errors();
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << c.number << " " << c.entry;
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.number << " " << c.entry;
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
}

// --- Applying a request

struct ArithmeticCase {
  std::string cell;
  int operation;
  double operand;
  // Rounding 0 takes the nearest value, 1 rounds up and 2 rounds down, as the cases below show.
  int rounding;
  TNumFormatCode f;
  std::string expected;
  int col = 3;  // "Numero"
};

TEST_F(ModCol, ArithmeticCombinesRoundsAndFormatsEachCell) {
  // 10,2+5 is 15,2: it rounds up to 16 and to nearest to 15. 1.000×2 is written back as "2.000". A
  // result of 0 shows "0" in the quantity column but empty in the size columns 4 and 5. Blank
  // cells are left exactly as they were.
  const ArithmeticCase cases[] = {
      {"200", kQuickEditPercent, 1.1, 0, 0, "220"},
      {"10,6", kQuickEditMultiply, 1, 2, 0, "10"},     // "per difetto"
      {"10,2", kQuickEditAdd, 5, 1, 0, "16"},          // "per eccesso"
      {"10,2", kQuickEditAdd, 5, 0, 0, "15"},          // "normale"
      {"1.000", kQuickEditMultiply, 2, 0, 0, "2.000"},
      {"10", kQuickEditDivide, 4, 0, 0, "3"},          // 2,5: rounding by the code takes halves up
      {"7", kQuickEditSubtract, 7, 0, 0, "0"},         // a quantity of 0: a row of no pieces
      {"3", kQuickEditMultiply, 0, 0, 0, "0"},
      {"", kQuickEditAdd, 5, 0, 0, ""},                // an empty cell stays empty
      {"  ", kQuickEditAdd, 5, 0, 0, "  "},
      {"3", kQuickEditDivide, 0, 0, 0, "0"},           // a division by zero gives 0
      {"700", kQuickEditSubtract, 700, 0, 0, "", 4},   // a size of 0 shows empty
      {"700", kQuickEditMultiply, 0, 0, 0, "", 5},
  };
  for (const ArithmeticCase& c : cases) {
    // A single data row, holding only the cell under test.
    GridData g = StockGrid({""});
    g.SetCell(c.col, 1, c.cell);
    gModCol.QuickEditKind = kQuickEditArithmetic;
    gModCol.QuickEditOperation = c.operation;
    gModCol.QuickEditOperand = c.operand;
    gModCol.QuickEditRounding = c.rounding;
    EXPECT_TRUE(ApplyQuickEdit(g, c.col, 1, 1, c.f));
    EXPECT_EQ(g.Cell(c.col, 1), c.expected)
        << "col " << c.col << " '" << c.cell << "' op " << c.operation << " " << c.operand;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ModCol, ArithmeticKeepsAndReportsOnceTheCellsThatAreNoNumbers) {
  GridData g = StockGrid({"2", "due", "3", "tre"});
  gModCol.QuickEditKind = kQuickEditArithmetic;
  gModCol.QuickEditOperation = kQuickEditMultiply;
  gModCol.QuickEditOperand = 10;
  // Rows 1..4 are edited: the numbers are multiplied, the words are kept, and one error covers
  // both bad cells.
  EXPECT_TRUE(ApplyQuickEdit(g, 3, 1, 4, 0));
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"20", "due", "30", "tre", "", ""}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Dati numerici errati"), std::string::npos);
}

// In a number column the match is by value, so "5", "5,0" and "05" all match 5; an empty cell does
// not.
TEST_F(ModCol, FromToComparesNumbersByValueAndTextsExactly) {
  gModCol.QuickEditKind = kQuickEditFromTo;
  gModCol.QuickEditFromText = "5";
  gModCol.QuickEditToText = "7";

  // "Numero" is a number column: 5 and 5,0 are the same value.
  GridData g = StockGrid({"5", "5,0", "6", "", "05"});
  EXPECT_TRUE(ApplyQuickEdit(g, 3, 1, 5, 0));
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"7", "7", "6", "", "7", "", ""}));

  // The description is text: only the same text, trimmed.
  GridData t = StockGrid({"", "", ""});
  // The description is text: "5,0" differs from "5", while " 5 " matches once trimmed.
  t.SetCell(1, 1, "5");
  t.SetCell(1, 2, "5,0");
  t.SetCell(1, 3, " 5 ");
  EXPECT_TRUE(ApplyQuickEdit(t, 1, 1, 3, 0));
  EXPECT_EQ(t.Cell(1, 1), "7");
  EXPECT_EQ(t.Cell(1, 2), "5,0");
  EXPECT_EQ(t.Cell(1, 3), "7");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ModCol, FromToWithAnyValueChangesEveryRow) {
  gModCol.QuickEditKind = kQuickEditFromTo;
  gModCol.QuickEditAnyValue = true;
  gModCol.QuickEditFromText = "not read";
  gModCol.QuickEditToText = "1500";
  GridData g = StockGrid({"5", "", "abc"});
  // With any value, every row in the range is set, the empty one and "abc" included, and 1500 is
  // written as "1.500"; rows outside the range stay empty.
  EXPECT_TRUE(ApplyQuickEdit(g, 3, 1, 3, 0));
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"1.500", "1.500", "1.500", "", ""}));
  EXPECT_TRUE(Errors().empty());
}

// A quantity set to 0 is a row of no pieces, as a 0 typed into the cell: it
// shows "0", never the blank of a quantity nobody gave; a size of 0 shows
// blank, as typed.
TEST_F(ModCol, FromToZeroIsZeroInTheQuantityAndBlankInASize) {
  struct Case {
    int col;
    bool anyValue;
    std::string from, expected;
  };
  const Case cases[] = {
      {3, false, "3", "0"},
      {3, true, "", "0"},
      {4, false, "3", ""},
      {4, true, "", ""},
  };
  // The same 3 is set to 0 in the quantity column and in the first size column, with and without
  // any value.
  for (const Case& c : cases) {
    GridData g = StockGrid({"3"});
    g.SetCell(4, 1, "3");
    gModCol.QuickEditKind = kQuickEditFromTo;
    gModCol.QuickEditAnyValue = c.anyValue;
    gModCol.QuickEditFromText = c.from;
    gModCol.QuickEditToText = "0";
    EXPECT_TRUE(ApplyQuickEdit(g, c.col, 1, 1, 0));
    EXPECT_EQ(g.Cell(c.col, 1), c.expected) << "col " << c.col << " any " << c.anyValue;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ModCol, FromToRefusesValuesThatDoNotReadOnANumberColumn) {
  // On a number column, a from or to value that does not read as a number refuses the whole edit:
  // it returns false, leaves every cell as it was and shows one error.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"cinque", "7"}, {"5", "sette"}}) {
    ResetAllUnits();
    ui::Scripted().Clear();
    gFolders.DataFolder = tmp_.Path();
    SetGridColumnLayout();
    gModCol.QuickEditKind = kQuickEditFromTo;
    gModCol.QuickEditFromText = from;
    gModCol.QuickEditToText = to;
    GridData g = StockGrid({"5", "6"});
    EXPECT_FALSE(ApplyQuickEdit(g, 3, 1, 2, 0));
    EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"5", "6", "", ""}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Valori da..a errati"), std::string::npos);
  }
}

TEST_F(ModCol, TextOperations) {
  struct Case {
    int kind;
    std::string from, to;
    std::vector<std::string> cells, expected;
  };
  // Replace changes every occurrence and matches case, so "anta anta" with an empty replacement
  // leaves " " and "Anta" is kept. Prefix and suffix are also added to empty cells.
  const Case cases[] = {
      {kQuickEditReplace, "A", "B", {"AXA", "xyz", "A"}, {"BXB", "xyz", "B"}},
      {kQuickEditReplace, "anta", "", {"anta anta", "Anta"}, {" ", "Anta"}},
      {kQuickEditPrefix, "", "P-", {"1", ""}, {"P-1", "P-"}},
      {kQuickEditSuffix, "", "/x", {"1", ""}, {"1/x", "/x"}},
      {kQuickEditAssign, "", "Rovere", {"1", ""}, {"Rovere", "Rovere"}},
  };
  // The grid's Tag is left unset, and column 1 holds the texts.
  for (const Case& c : cases) {
    GridData g(8, static_cast<int>(c.cells.size()) + 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i) g.SetCell(1, static_cast<int>(i) + 1, c.cells[i]);
    gModCol.QuickEditKind = c.kind;
    gModCol.QuickEditFromText = c.from;
    gModCol.QuickEditToText = c.to;
    EXPECT_TRUE(ApplyQuickEdit(g, 1, 1, static_cast<int>(c.cells.size()), 0));
    EXPECT_EQ(Column(g, 1), c.expected) << c.kind;
  }
}

TEST_F(ModCol, ProgressiveNumbers) {
  struct Case {
    std::int64_t start, step, minLength;
    bool replace, prefix;
    std::string separator;
    int firstRow;
    std::vector<std::string> expected;  // rows 1 .. 3
  };
  // The number is zero-padded to the minimum length with the sign outside the padding (-1 gives
  // "-01") and may grow longer (100). With replace off it sits before or after the old text,
  // joined by the separator in QuickEditFromText. A first row of 2 leaves row 1 unchanged and
  // starts there with the start value.
  const Case cases[] = {
      {1, 2, 3, false, true, "-", 1, {"001-A", "003-B", "005-C"}},
      {1, 2, 3, false, false, "-", 1, {"A-001", "B-003", "C-005"}},
      {1, 2, 3, true, true, "-", 1, {"001", "003", "005"}},
      {98, 1, 1, true, false, "", 1, {"98", "99", "100"}},
      {10, 5, 0, false, false, " ", 2, {"A", "B 10", "C 15"}},
      {1, -1, 2, true, false, "", 1, {"01", "00", "-01"}},
  };
  for (const Case& c : cases) {
    // Column 7 of rows 1..3 holds A, B and C; row 0 is the header.
    GridData g(8, 4);
    g.SetCell(7, 1, "A");
    g.SetCell(7, 2, "B");
    g.SetCell(7, 3, "C");
    gModCol.QuickEditKind = kQuickEditProgressive;
    gModCol.QuickEditStart = c.start;
    gModCol.QuickEditStep = c.step;
    gModCol.QuickEditMinLength = c.minLength;
    gModCol.QuickEditReplace = c.replace;
    gModCol.QuickEditPrefix = c.prefix;
    gModCol.QuickEditFromText = c.separator;
    EXPECT_TRUE(ApplyQuickEdit(g, 7, c.firstRow, 3, 0));
    EXPECT_EQ(Column(g, 7), c.expected) << c.start << " " << c.step << " " << c.minLength;
  }
}

TEST_F(ModCol, BarcodeNumbersCountOnFromTheCounter) {
  // 4000000 with the EAN-8 check digits 8, 5 and 2.
  struct Case {
    bool replace, prefix;
    std::vector<std::string> expected;
  };
  // Replace writes the number alone; otherwise it joins the old text with a space, before or after
  // it according to prefix.
  const Case cases[] = {
      {true, false, {"40000008", "40000015"}},
      {false, true, {"40000008 A", "40000015 B"}},
      {false, false, {"A 40000008", "B 40000015"}},
  };
  for (const Case& c : cases) {
    gGlinou.BarcodeCounter = 40000000;
    GridData g(8, 3);
    g.SetCell(1, 1, "A");
    g.SetCell(1, 2, "B");
    gModCol.QuickEditKind = kQuickEditBarcode;
    gModCol.QuickEditReplace = c.replace;
    gModCol.QuickEditPrefix = c.prefix;
    EXPECT_TRUE(ApplyQuickEdit(g, 1, 1, 2, 0));
    EXPECT_EQ(Column(g, 1), c.expected);
    // The counter is set again before each case, and two numbers move it from 40000000 to
    // 40000015.
    EXPECT_EQ(gGlinou.BarcodeCounter, 40000015);
  }

  // Out of the EAN range no number is handed out and no cell is emptied.
  gGlinou.BarcodeCounter = 99999990;
  GridData g(8, 2);
  g.SetCell(1, 1, "A");
  gModCol.QuickEditReplace = true;
  // The edit still returns true, yet neither the cell nor the counter changes.
  EXPECT_TRUE(ApplyQuickEdit(g, 1, 1, 1, 0));
  EXPECT_EQ(g.Cell(1, 1), "A");
  EXPECT_EQ(gGlinou.BarcodeCounter, 99999990);
}

// --- The command

struct DialogCall {
  // Records the caption, the value, the column kind and the last row with data that the command
  // passes to the dialog.
  std::string caption, value;
  int kind, lastRow;
};

TEST_F(ModCol, CommandAsksWithTheCurrentCellAndAppliesOverTheChosenRows) {
  std::vector<DialogCall> calls;
  bool allRows = true;
  int from = 0, to = 0;
  // The stub captures allRows, from and to by reference, so the range cases below can change them
  // without installing the stub again; it always asks to assign "9" and confirms.
  SetQuickEditDialog([&](const std::string& caption, const std::string& value, int kind, int lastRow) {
    calls.push_back({caption, value, kind, lastRow});
    gModCol.QuickEditKind = kQuickEditAssign;
    gModCol.QuickEditToText = "9";
    gModCol.QuickEditAllRows = allRows;
    gModCol.QuickEditFromRow = from;
    gModCol.QuickEditToRow = to;
    return true;
  });

  // Rows 1 .. 4 hold data (row 4 only a material); row 5 is empty.
  GridData g = StockGrid({"1", "2", "3", ""});
  // Row 5 is added empty, so the last row with data is 4, the one holding only a material.
  g.SetRowCount(6);
  // The current cell is column 3 "Numero" of row 2, so the dialog gets that header as caption and
  // "2" as value.
  g.SetCurrent(3, 2);
  EXPECT_TRUE(QuickEditGridColumn(g, 0));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].caption, "Numero");
  EXPECT_EQ(calls[0].value, "2");
  EXPECT_EQ(calls[0].kind, kNumericColumn);
  EXPECT_EQ(calls[0].lastRow, 4);
  EXPECT_TRUE(gModCol.QuickEditConfirmed);
  EXPECT_EQ(Column(g, 3), (std::vector<std::string>{"9", "9", "9", "9", ""}));

  struct Range {
    int from, to;
    std::vector<std::string> expected;
  };
  // A from of 0 counts as 1, a to beyond the data stops at row 4, and from greater than to changes
  // nothing, though the command still returns true.
  const Range ranges[] = {
      {2, 3, {"", "9", "9", "", ""}},
      {0, 1, {"9", "", "", "", ""}},    // from 0 counts as 1
      {3, 99, {"", "", "9", "9", ""}},  // not beyond the last row with data
      {5, 3, {"", "", "", "", ""}},
  };
  for (const Range& r : ranges) {
    // The quantities start empty but each row has a material, so rows 1..4 still count as data.
    GridData h = StockGrid({"", "", "", ""});
    h.SetRowCount(6);
    h.SetCurrent(3, 1);
    allRows = false;
    from = r.from;
    to = r.to;
    EXPECT_TRUE(QuickEditGridColumn(h, 0));
    EXPECT_EQ(Column(h, 3), r.expected) << r.from << ".." << r.to;
  }
}

TEST_F(ModCol, CommandDoesNothingWhenTheDialogIsCancelledOrMissing) {
  GridData g = StockGrid({"1"});
  g.SetCurrent(3, 1);
  // With no dialog installed, the command returns false at once.
  EXPECT_FALSE(QuickEditGridColumn(g, 0)) << "no dialog installed";
  const std::string typed = "9";
  // The stub fills in a request and then cancels, so the command must ignore what it set.
  SetQuickEditDialog([&typed](const std::string&, const std::string&, int, int) {
    gModCol.QuickEditKind = kQuickEditAssign;
    gModCol.QuickEditToText = typed;
    return false;
  });
  EXPECT_FALSE(QuickEditGridColumn(g, 0));
  // QuickEditConfirmed records the cancel, and the cell keeps its "1".
  EXPECT_FALSE(gModCol.QuickEditConfirmed);
  EXPECT_EQ(g.Cell(3, 1), "1");
}

}  // namespace
}  // namespace talvem
