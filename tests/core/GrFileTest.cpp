#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::vector<std::string> kStockCaptions = {"", "Descrizione", "Materiale", "Numero", "Lungh.", "Altezza", "Pr.", "Note"};

GridData StockGrid(const Rows& rows, int rowCount = 20) {
  GridData g(8, rowCount);
  g.Tag = 1;
  g.SetRowTexts(0, kStockCaptions);
  for (std::size_t r = 0; r < rows.size(); ++r) g.SetRowTexts(static_cast<int>(r) + 1, rows[r]);
  return g;
}

Rows RowsOf(const GridData& g, int first, int last) {
  Rows out;
  for (int r = first; r <= last; ++r) out.push_back(g.RowTexts(r));
  return out;
}

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
const std::string kBadNumbers = "ERRORE: Dati numerici errati";

void SetOrderData(const std::string& title, const std::string& op, double date, const std::string& notes) {
  gDatiCommessa.OrderTitle = title;
  gDatiCommessa.OrderOperator = op;
  gDatiCommessa.OrderDate = date;
  gDatiCommessa.OrderNotes = notes;
}

class GridFile : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGridColumnLayout();
    gFolders.DataFolder = tmp_.Path();  // the error log goes there
  }
  test::TempFolder tmp_;
};

// --- Saving

TEST_F(GridFile, StockGridIsSavedByteForByte) {
  const GridData g = StockGrid({
      {"1", "Truciolare", "TRU18", "4", "2800", "2070", "", "bordo\tA"},
      {"*2", "MDF", "MDF10", "2", "2440", "1220", "1", ""},
      {"3", "Senza numero", "X", "  ", "100", "100", "", ""},
      {"4", " Noce Citt\xE0 ", "MULTI", "1", "1000", "500", "", "riga\r\ndue"},
  });
  SetOrderData("Cucina Rossi", "Mario", 45000.5, "riga 1|riga 2|");
  const std::string path = tmp_.File("stock.pnl");
  ASSERT_TRUE(SaveGridFile(g, path, 3));

  // The row with a blank quantity is left out and counts for nothing; the
  // deactivated row is kept as it is; every cell is one line, its TABs,
  // line breaks and outer blanks gone; the date has no thousands grouping.
  const std::string expected = test::CrLf({
      "21", "3", "8", "Cucina Rossi", "Mario", "45000,5", "riga 1|riga 2|",
      "1", "Truciolare", "TRU18", "4", "2800", "2070", "", "bordoA",
      "*2", "MDF", "MDF10", "2", "2440", "1220", "1", "",
      "4", "Noce Citt\xE0", "MULTI", "1", "1000", "500", "", "rigadue",
  });
  EXPECT_EQ(test::ReadBytes(path), expected);

  SetOrderData("", "", 0, "");
  GridData back = StockGrid({{"x", "stale", "", "9"}}, 5);
  LoadGridFile(back, path, false, 3, true);
  // The sizes as the grid shows them under the separator in force.
  EXPECT_EQ(RowsOf(back, 1, 4), (Rows{
                                    {"1", "Truciolare", "TRU18", "4", "2.800", "2.070", "", "bordoA"},
                                    {"*2", "MDF", "MDF10", "2", "2.440", "1.220", "1", ""},
                                    {"4", "Noce Citt\xE0", "MULTI", "1", "1.000", "500", "", "rigadue"},
                                    {"", "", "", "", "", "", "", ""},
                                }));
  EXPECT_EQ(back.RowTexts(0), kStockCaptions);
  EXPECT_EQ(back.RowCount(), 1 + 3 + 300);
  EXPECT_EQ(back.Row(), 1);
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Mario");
  EXPECT_DOUBLE_EQ(gDatiCommessa.OrderDate, 45000.5);
  EXPECT_EQ(gDatiCommessa.OrderNotes, "riga 1|riga 2|");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GridFile, GridWithoutKeysSavesTheHeadOnly) {
  const GridData g = StockGrid({{"1", "senza numero", "X", ""}});
  const std::string path = tmp_.File("vuoto.pnl");
  ASSERT_TRUE(SaveGridFile(g, path, 3));
  EXPECT_EQ(test::ReadBytes(path), test::CrLf({"21", "0", "8", "", "", "0", ""}));
}

TEST_F(GridFile, KeyColumnChosenByTheCaller) {
  // The materials table is keyed on its name in column 1.
  const GridData g = StockGrid({{"", "ROVERE", "", ""}, {"", "", "", "5"}});
  const std::string path = tmp_.File("Materiali.TdM");
  ASSERT_TRUE(SaveGridFile(g, path, 1));
  EXPECT_EQ(test::ReadBytes(path),
            test::CrLf({"21", "1", "8", "", "", "0", "", "", "ROVERE", "", "", "", "", "", ""}));
}

TEST_F(GridFile, BareNameGoesToTheArchiveFolder) {
  gFolders.DataFolder = tmp_.Path();
  gFolders.ArchiveFolder = ".Archivi";
  ASSERT_TRUE(fs::CreateDirectory(tmp_.File("Archivi")));
  const GridData g = StockGrid({{"1", "A", "B", "2"}});
  ASSERT_TRUE(SaveGridFile(g, "lista.pnl", 3));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Archivi/lista.pnl")));
  GridData back = StockGrid({});
  LoadGridFile(back, "lista.pnl", false, 3, false);
  EXPECT_EQ(back.Cell(1, 1), "A");
}

TEST_F(GridFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
  // The message names the file and gives the system's reason.
  struct Case {
    const char* name;
    bool folderInTheWay;
    const char* why;
  } const cases[] = {{"manca/lista.pnl", false, "No such file or directory"}, {"lista.pnl", true, "Is a directory"}};
  for (const Case& c : cases) {
    ui::Scripted().Clear();
    const std::string path = tmp_.File(c.name);
    if (c.folderInTheWay) {
      ASSERT_TRUE(fs::CreateDirectory(path));
    }
    EXPECT_FALSE(SaveGridFile(StockGrid({{"1", "A", "B", "2"}}), path, 3));
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Salvataggio: " + path + " (" + c.why + ")"});
    EXPECT_EQ(fs::DirectoryExists(path), c.folderInTheWay);
  }
}

// --- Loading

TEST_F(GridFile, AppendGoesAfterTheLastFilledKeyRow) {
  const std::string path = tmp_.File("due.pnl");
  ASSERT_TRUE(SaveGridFile(StockGrid({{"1", "P", "M", "1"}, {"2", "Q", "M", "2"}}), path, 3));

  Rows rows;
  for (int i = 1; i <= 12; ++i) rows.push_back({std::to_string(i), "R" + std::to_string(i), "M", "1"});
  rows[11][3] = "7";
  rows[4][3] = "";  // a gap does not matter: the last filled row counts
  GridData g = StockGrid(rows, 40);
  g.SetCell(1, 14, "dopo");  // text past the last key row is overwritten
  SetOrderData("Tenuto", "", 0, "");
  LoadGridFile(g, path, true, 3, false);

  EXPECT_EQ(g.Cell(1, 12), "R12");
  EXPECT_EQ(g.RowTexts(13), (std::vector<std::string>{"1", "P", "M", "1", "", "", "", ""}));
  EXPECT_EQ(g.RowTexts(14), (std::vector<std::string>{"2", "Q", "M", "2", "", "", "", ""}));
  EXPECT_EQ(g.RowCount(), 13 + 2 + 300);
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Tenuto");  // not asked for
}

TEST_F(GridFile, FileWithMoreColumnsThanTheGridDropsTheRest) {
  const std::string path = tmp_.File("largo.pnl");
  test::WriteBytes(path, test::CrLf({"21", "1", "4", "", "", "0", "", "1", "A", "B", "3"}));
  GridData g(3, 5);
  LoadGridFile(g, path, false, 2, false);
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"1", "A", "B"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GridFile, OldOrderFileMovesNotesToTheColourColumn) {
  // Version "6": no order-data lines; 8 cells per row against 9 columns.
  const std::string path = tmp_.File("vecchio.ord");
  test::WriteBytes(path, test::CrLf({"6", "2", "8",
                                      "1", "Anta", "MDF", "4", "716", "397", "", "3",
                                      "2", "Fianco", "MDF", "2", "700", "560", "S", "V"}));
  GridData order(9, 10);
  order.Tag = 2;
  SetOrderData("Commessa attuale", "Op", 0, "");
  LoadGridFile(order, path, false, 3, false);
  EXPECT_EQ(RowsOf(order, 1, 2), (Rows{{"1", "Anta", "MDF", "4", "716", "397", "", "", "3"},
                                      {"2", "Fianco", "MDF", "2", "700", "560", "S", "", "V"}}));
  EXPECT_EQ(order.RowCount(), 1 + 2 + 300);
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Commessa attuale");
  EXPECT_TRUE(Messages().empty());

  // A stock grid keeps the cells where they are.
  GridData stock(9, 10);
  stock.Tag = 1;
  LoadGridFile(stock, path, false, 3, false);
  EXPECT_EQ(stock.Cell(7, 1), "3");
  EXPECT_EQ(stock.Cell(8, 1), "");
}

// Nothing to load leaves the grid cleared, with the rows to type in that an
// empty file gives (a new materials table is typed in before its first save).
TEST_F(GridFile, MissingOrBlankFileLeavesTheGridCleared) {
  const std::string empty = tmp_.File("vuoto.pnl");
  test::WriteBytes(empty, test::CrLf({"21", "0", "8", "", "", "0", ""}));
  GridData loaded = StockGrid({}, 2);
  LoadGridFile(loaded, empty, false, 3, false);
  EXPECT_GT(loaded.RowCount(), 100);
  for (const std::string& name : {tmp_.File("nessuno.pnl"), std::string("  ")}) {
    SCOPED_TRACE(name);
    GridData g = StockGrid({{"1", "A", "B", "2"}}, 2);
    LoadGridFile(g, name, false, 3, true);
    EXPECT_EQ(g.Cell(1, 1), "");
    EXPECT_EQ(g.Cell(0, 1), "");
    EXPECT_EQ(g.RowTexts(0), kStockCaptions);
    EXPECT_EQ(g.RowCount(), loaded.RowCount());
  }

  GridData h = StockGrid({{"1", "A", "B", "2"}});
  LoadGridFile(h, "  ", true, 3, true);  // append keeps what is there
  EXPECT_EQ(h.Cell(1, 1), "A");
  EXPECT_TRUE(Messages().empty());
}

// Broken files: each is reported once and loads at most what it holds.
struct BrokenCase {
  const char* name;
  std::string bytes;
  Rows rows;  // rows 1 .. expected after loading
  int maxRowCount;
};

TEST_F(GridFile, BrokenFilesAreReportedAndNeverCrash) {
  const std::string head = "21\r\n";
  const std::string od = "T\r\nO\r\n0\r\nN\r\n";
  const std::vector<BrokenCase> cases = {
      {"empty file", "", {}, 400},
      {"version line only", "21\r\n", {}, 400},
      {"cut inside the order data", head + "0\r\n2\r\nT\r\n", {}, 400},
      {"negative rows", head + "-3\r\n2\r\n" + od + "1\r\nA\r\n", {{"", ""}}, 400},
      {"negative columns", head + "1\r\n-2\r\n" + od + "1\r\nA\r\n", {{"", ""}}, 400},
      {"letters for rows", head + "due\r\n2\r\n" + od + "1\r\nA\r\n", {{"", ""}}, 400},
      {"letters for columns", head + "1\r\nxyz\r\n" + od + "1\r\nA\r\n", {{"", ""}}, 400},
      {"absurd rows", head + "999999999999\r\n2\r\n" + od + "1\r\nA\r\n", {{"", ""}}, 400},
      {"absurd columns", head + "1\r\n2000000000\r\n" + od + "1\r\nA\r\n", {{"", ""}}, 400},
      {"rows beyond the file", head + "50000000\r\n2\r\n" + od + "1\r\nA\r\n2\r\nB\r\n",
       {{"1", "A"}, {"2", "B"}, {"", ""}}, 1 + 2 + 300},
      {"cut inside a row", head + "2\r\n2\r\n" + od + "1\r\nA\r\n2\r\n", {{"1", "A"}, {"2", ""}}, 1 + 2 + 300},
      {"bad date", head + "1\r\n2\r\nT\r\nO\r\nieri\r\nN\r\n1\r\nA\r\n", {{"1", "A"}}, 1 + 1 + 300},
      {"binary bytes", std::string("\x00\xff{\x01\r\n\xfe", 7), {}, 400},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    gMessages = {};
    const std::string path = tmp_.File("rotto.pnl");
    test::WriteBytes(path, c.bytes);
    GridData g(2, 4);
    g.SetCell(0, 1, "vecchio");
    g.SetCell(1, 1, "dato");
    LoadGridFile(g, path, false, 1, true);
    EXPECT_EQ(Messages(), std::vector<std::string>{kBadNumbers + " in: " + path});
    EXPECT_LE(g.RowCount(), c.maxRowCount);
    EXPECT_EQ(RowsOf(g, 1, static_cast<int>(c.rows.size())), c.rows);
    EXPECT_EQ(g.Cell(1, static_cast<int>(c.rows.size()) + 1), "");
  }
}

// An order date the writer could not write back ("Errore...", or digits
// beyond the precision of a real that read back as another text) is a bad
// number and leaves the date held; the rest of the file loads.
TEST_F(GridFile, AnOrderDateTheWriterCannotWriteIsRefused) {
  for (const char* date : {"1e50", "-1E30", "9223372036854775000"}) {
    SCOPED_TRACE(date);
    ui::Scripted().Clear();
    gMessages = {};
    SetOrderData("Vecchio", "Anna", 45000, "");
    const std::string path = tmp_.File("data.pnl");
    test::WriteBytes(path, test::CrLf({"21", "1", "2", "T", "O", date, "N", "1", "A"}));
    GridData g(2, 4);
    LoadGridFile(g, path, false, 1, true);
    EXPECT_EQ(Messages(), std::vector<std::string>{kBadNumbers + " in: " + path});
    EXPECT_EQ(gDatiCommessa.OrderTitle, "T");
    EXPECT_EQ(gDatiCommessa.OrderDate, 45000);
    EXPECT_EQ(RowsOf(g, 1, 1), (Rows{{"1", "A"}}));
  }
}

TEST_F(GridFile, BrokenFileAppendedAddsNothingAndKeepsTheGrid) {
  const std::string path = tmp_.File("rotto.pnl");
  test::WriteBytes(path, test::CrLf({"21", "-1", "8", "", "", "0", ""}));
  GridData g = StockGrid({{"1", "A", "B", "2"}}, 50);
  LoadGridFile(g, path, true, 3, false);
  EXPECT_EQ(g.Cell(1, 1), "A");
  EXPECT_EQ(g.RowCount(), 50);
  EXPECT_EQ(Messages(), std::vector<std::string>{kBadNumbers + " in: " + path});
}

// --- Numbers under the thousands separator setting

struct NumberCellCase {
  int separator;  // the setting in force: 0 blank, 1 point, 2 none
  std::string cell;
  std::string expected;
};

// What goes to a file reads as the same number under every setting; a text
// that is no plain number is kept as it is.
TEST_F(GridFile, NumberCellsGoToTheFileWithoutGrouping) {
  const std::vector<NumberCellCase> cases = {
      {1, "2.800", "2800"},       {1, "1.234.567,5", "1234567,5"}, {1, "-12.345", "-12345"},
      {1, "2800", "2800"},        {1, "2 800", "2800"},            {1, "1.2", "1,2"},
      {1, "1.2345", "12345"},     {1, "0,5", "0,5"},               {0, "2 800", "2800"},
      {0, "12 345 678", "12345678"}, {0, "2.800", "2,8"},          {0, "1.234,5", "1234,5"},
      {2, "2800", "2800"},        {2, "2.800", "2,8"},             {1, "", ""},
      {1, "n.d.", "n.d."},        {1, "12+", "12+"},               {1, "2.8x", "2.8x"},
      {1, "Errore...", "Errore..."}, {1, "2.800*2", "2.800*2"},
  };
  for (const NumberCellCase& c : cases) {
    gFormat.ThousandsSeparator = c.separator;
    EXPECT_EQ(NumberCellForFile(c.cell), c.expected) << c.separator << " " << c.cell;
  }
}

// A number of a file, ungrouped or grouped as this or an earlier version
// wrote it under any setting, is shown as the setting in force shows it.
TEST_F(GridFile, NumberCellsOfAFileAreShownUnderTheSettingInForce) {
  const std::vector<NumberCellCase> cases = {
      {0, "2.800", "2 800"},       {2, "2.800", "2800"},         {1, "2.800", "2.800"},
      {0, "2800", "2 800"},        {1, "2800", "2.800"},         {2, "2 800", "2800"},
      {1, "2 800", "2.800"},       {1, "1234567,25", "1.234.567,25"}, {0, "-1.234", "-1 234"},
      {0, "12.345.678", "12 345 678"}, {1, "12", "12"},          {0, "1.2", "1.2"},
      {1, "2.80", "2.80"},         {0, "1.2345", "1.2345"},      {0, "12.34.567", "12.34.567"},
      {1, "n.d.", "n.d."},         {1, "", ""},                  {0, "1.234,", "1.234,"},
      // As the formatter shows them: past 24 characters without separators.
      {1, "123456789012345678", "123.456.789.012.345.678"},
      {1, "1234567890123456789", "1234567890123456789"},
  };
  for (const NumberCellCase& c : cases) {
    gFormat.ThousandsSeparator = c.separator;
    EXPECT_EQ(NumberCellFromFile(c.cell), c.expected) << c.separator << " " << c.cell;
  }
}

// A stock list saved under the point reads the same sizes under the blank
// and under no separator; so does one an earlier version saved grouped. The
// texts of the other columns are never touched.
TEST_F(GridFile, SizesReadBackTheSameUnderEverySeparatorSetting) {
  gFormat.ThousandsSeparator = 1;
  const GridData g = StockGrid({{"1", "1.200", "TRU18", "1.500", "2.800", "2.070", "", "2.800"}});
  const std::string path = tmp_.File("punto.pnl");
  ASSERT_TRUE(SaveGridFile(g, path, 3));
  const std::string head = "21\r\n1\r\n8\r\n\r\n\r\n0\r\n\r\n";
  EXPECT_EQ(test::ReadBytes(path), head + test::CrLf({"1", "1.200", "TRU18", "1500", "2800", "2070", "", "2.800"}));

  const std::string old = tmp_.File("vecchio.pnl");
  test::WriteBytes(old, head + test::CrLf({"1", "1.200", "TRU18", "1.500", "2.800", "2.070", "", "2.800"}));
  const std::string blanks = tmp_.File("spazio.pnl");
  test::WriteBytes(blanks, head + test::CrLf({"1", "1.200", "TRU18", "1 500", "2 800", "2 070", "", "2.800"}));
  const struct {
    int separator;
    std::vector<std::string> row;
  } cases[] = {
      {0, {"1", "1.200", "TRU18", "1 500", "2 800", "2 070", "", "2.800"}},
      {1, {"1", "1.200", "TRU18", "1.500", "2.800", "2.070", "", "2.800"}},
      {2, {"1", "1.200", "TRU18", "1500", "2800", "2070", "", "2.800"}},
  };
  for (const auto& c : cases) {
    gFormat.ThousandsSeparator = c.separator;
    for (const std::string& file : {path, old, blanks}) {
      GridData back = StockGrid({});
      LoadGridFile(back, file, false, 3, false);
      EXPECT_EQ(back.RowTexts(1), c.row) << c.separator << " " << file;
      EXPECT_EQ(ParseDimQuiet(back.Cell(4, 1)), 2800) << c.separator << " " << file;
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// The order and the result grids keep their quantities and sizes the same
// way; a grid of no kind the files know is written as it is.
TEST_F(GridFile, EveryGridKindStoresItsNumberColumnsUngrouped) {
  gFormat.ThousandsSeparator = 1;
  const std::string head = "21\r\n1\r\n9\r\n\r\n\r\n0\r\n\r\n";
  const std::vector<std::string> row = {"1", "Anta", "MDF", "1.000", "1.716", "1.397", "S", "1.200", ""};
  const struct {
    int tag;
    std::vector<std::string> written;
  } cases[] = {
      {2, {"1", "Anta", "MDF", "1000", "1716", "1397", "S", "1.200", ""}},
      {4, {"1", "Anta", "MDF", "1000", "1716", "1397", "S", "1.200", ""}},
      {0, row},
  };
  for (const auto& c : cases) {
    GridData g(9, 3);
    g.Tag = c.tag;
    g.SetRowTexts(1, row);
    const std::string path = tmp_.File("griglia.ord");
    ASSERT_TRUE(SaveGridFile(g, path, 3));
    EXPECT_EQ(test::ReadBytes(path), head + test::CrLf(c.written)) << c.tag;
  }
}

// --- Import of TAB-separated files

TEST_F(GridFile, ImportedOrderLineInMetres) {
  gUnits.MeasureUnit = 0;  // mm, no decimals
  const std::string path = tmp_.File("ordine.txt");
  test::WriteBytes(path, test::CrLf({"Anta\tMDF\t4\t0,716\t0,397"}));
  GridData order(9, 5);
  order.Tag = 2;
  order.SetCell(1, 3, "vecchio");
  ImportGridFromText(order, path, true);
  EXPECT_EQ(order.RowTexts(1), (std::vector<std::string>{"", "Anta", "MDF", "4", "716", "397", "", "", ""}));
  EXPECT_EQ(order.Cell(1, 3), "");
  EXPECT_EQ(order.RowCount(), 300);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(GridFile, ImportedStockAndOrderFieldsFindTheirColumns) {
  const std::string path = tmp_.File("dati.txt");
  // Field 5 in exponent form as another program writes it; field 7 is the
  // colour. The quantity of 0 shows.
  test::WriteBytes(path, test::CrLf({"Pannello\tTRU\t0\t2,8\t2.07000000E+00\t1\tO\tnota", "Solo"}));
  GridData stock(8, 5);
  ImportGridFromText(stock, path, false);
  EXPECT_EQ(stock.RowTexts(1), (std::vector<std::string>{"", "Pannello", "TRU", "0", "2.800", "2.070", "1", "nota"}));
  EXPECT_EQ(stock.RowTexts(2), (std::vector<std::string>{"", "Solo", "", "", "0", "0", "", ""}));

  // An order row without its quantity is a row not read (the stock's is not).
  GridData order(9, 5);
  ImportGridFromText(order, path, true);
  EXPECT_EQ(order.RowTexts(1), (std::vector<std::string>{"", "Pannello", "TRU", "0", "2.800", "2.070", "1", "nota", "O"}));
  EXPECT_EQ(order.Cell(3, 2), "?");
  EXPECT_EQ(Messages(), std::vector<std::string>{kBadNumbers + " in: " + path + "; riga 2: \"\""});
  ui::Scripted().Clear();
  gMessages.HasLastError = false;  // the same error again at once is shown again

  // Bar mode: no second size; the rotation field lands on the colour column,
  // then the colour field over it.
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetGridColumnLayout();
  GridData bars(7, 5);
  ImportGridFromText(bars, path, true);
  EXPECT_EQ(bars.RowTexts(1), (std::vector<std::string>{"", "Pannello", "TRU", "0", "2.800", "nota", "O"}));
  EXPECT_EQ(Messages().size(), 1u);  // row 2 again
}

TEST_F(GridFile, ImportGrowsPast300Rows) {
  const std::string path = tmp_.File("lungo.txt");
  const std::vector<std::string> lines(305, "P\tM\t1\t1");
  test::WriteBytes(path, test::CrLf(lines));
  GridData g(8, 5);
  ImportGridFromText(g, path, false);
  EXPECT_EQ(g.RowCount(), 600);  // row 300 reached the end: 300 more
  EXPECT_EQ(g.Cell(3, 305), "1");
  EXPECT_EQ(g.Cell(4, 305), "1.000");  // the grid shows the thousands separator
  EXPECT_TRUE(gGrFile.UnreadImportRows.empty());
  EXPECT_TRUE(Messages().empty());
}

// A number field that is no number: the row keeps the file's texts, in the
// grid and so in every copy saved of it, and the file and its row are named
// in one message, with the texts that could not be read.
TEST_F(GridFile, ImportKeepsTheRowsItCannotReadAndNamesThem) {
  struct Case {
    const char* line;
    std::vector<std::string> row;  // columns 1 to 5 of the grid
    std::string named;
  };
  const std::vector<Case> cases = {
      {"Anta\tMDF\tdue\t0.7\t0.4", {"Anta", "MDF", "due", "700", "400"}, "riga 2: \"due\""},
      {"Anta\tMDF\t3\tlungo\t0.4", {"Anta", "MDF", "3", "lungo", "400"}, "riga 2: \"lungo\""},
      {"Anta\tMDF\t1e300\t0.7\t1e300", {"Anta", "MDF", "1e300", "700", "1e300"}, "riga 2: \"1e300\", \"1e300\""},
      // No quantity: a mark that every save keeps and no reader takes for a count.
      {"Anta\tMDF\t\t0.7\t0.4", {"Anta", "MDF", "?", "700", "400"}, "riga 2: \"\""},
      {"Anta\tMDF", {"Anta", "MDF", "?", "0", "0"}, "riga 2: \"\""},
      // A fraction of a piece is not rounded away.
      {"Anta\tMDF\t2.5\t0.7\t0.4", {"Anta", "MDF", "2.5", "700", "400"}, "riga 2: \"2.5\""},
      {"Anta\tMDF\t5/2\t0.7\t0.4", {"Anta", "MDF", "5/2", "700", "400"}, "riga 2: \"5/2\""},
  };
  gUnits.MeasureUnit = 0;  // mm, no decimals
  const std::string path = tmp_.File("ordine.txt");
  for (const Case& c : cases) {
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    test::WriteBytes(path, test::CrLf({"Fianco\tMDF\t4\t0.5\t0.3", c.line, "Ripiano\tMDF\t2\t0.6\t0.3"}));
    GridData order(9, 5);
    order.Tag = 2;
    EXPECT_TRUE(ImportGridFromText(order, path, true));
    const std::vector<std::string> row = order.RowTexts(2);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 6), c.row) << c.line;
    EXPECT_EQ(order.Cell(3, 1), "4");
    EXPECT_EQ(order.Cell(3, 3), "2");
    EXPECT_EQ(gGrFile.UnreadImportRows, std::vector<int>{2}) << c.line;
    EXPECT_EQ(Messages(), std::vector<std::string>{kBadNumbers + " in: " + path + "; " + c.named}) << c.line;
  }
  // The next file read starts a list of its own.
  test::WriteBytes(path, test::CrLf({"Fianco\tMDF\t4\t0.5\t0.3"}));
  GridData order(9, 5);
  ImportGridFromText(order, path, true);
  EXPECT_TRUE(gGrFile.UnreadImportRows.empty());
}

// The file another program named for an unattended job: missing or not a
// file, it is named, and the caller learns that nothing was read.
// Blank lines are skipped wherever they are; a row not read is named by its
// line in the file. A quantity of 0 is a row of no pieces, not one not read.
TEST_F(GridFile, ImportSkipsBlankLinesAndNamesRowsByTheirLine) {
  gUnits.MeasureUnit = 0;  // mm, no decimals
  const std::string path = tmp_.File("ordine.txt");
  test::WriteBytes(path, test::CrLf({"Fianco\tMDF\t4\t0.5\t0.3", "", " \t\t ", "Quadro\tMDF\tdue\t0.5\t0.4",
                                     "Zero\tMDF\t0\t0.5\t0.3", "", "Ripiano\tMDF\t2\t0.6\t0.3"}));
  GridData order(9, 5);
  order.Tag = 2;
  EXPECT_TRUE(ImportGridFromText(order, path, true));
  for (const auto& [row, reference] : std::vector<std::pair<int, std::string>>{
           {1, "Fianco"}, {2, "Quadro"}, {3, "Zero"}, {4, "Ripiano"}, {5, ""}})
    EXPECT_EQ(order.Cell(1, row), reference) << row;
  EXPECT_EQ(order.Cell(3, 3), "0");
  EXPECT_EQ(order.Cell(3, 4), "2");
  EXPECT_EQ(gGrFile.UnreadImportRows, std::vector<int>{2});
  EXPECT_EQ(gGrFile.UnreadImportLines, std::vector<int>{4});
  EXPECT_EQ(Messages(), std::vector<std::string>{kBadNumbers + " in: " + path + "; riga 4: \"due\""});
}

// A stock row of quantity 0 shows its 0, a row of no panels; one without a
// quantity stays blank, as before.
TEST_F(GridFile, ImportedStockQuantityOfZeroShowsAndABlankOneStaysBlank) {
  gUnits.MeasureUnit = 0;
  const std::string path = tmp_.File("pannelli.txt");
  test::WriteBytes(path, test::CrLf({"Lastra\tMDF\t0\t2.8\t2.07", "Lastra\tMDF\t\t2.8\t2.07",
                                     "Lastra\tMDF\t3\t2.8\t2.07"}));
  GridData stock(9, 5);
  stock.Tag = 1;
  EXPECT_TRUE(ImportGridFromText(stock, path, false));
  EXPECT_EQ(stock.Cell(3, 1), "0");
  EXPECT_EQ(stock.Cell(3, 2), "");
  EXPECT_EQ(stock.Cell(3, 3), "3");
  EXPECT_TRUE(gGrFile.UnreadImportRows.empty());
}

TEST_F(GridFile, ImportFileThatCannotBeReadIsNamed) {
  const std::string missing = tmp_.File("manca.txt");
  const std::string folder = tmp_.Path();
  for (const std::string& path : {missing, folder}) {
    ui::Scripted().Clear();
    GridData g(9, 5);
    g.Tag = 2;
    g.SetCell(1, 1, "vecchio");
    EXPECT_FALSE(ImportGridFromText(g, path, true)) << path;
    EXPECT_EQ(g.Cell(1, 1), "") << path;
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Nell'apertura del file: " + path});
  }
  // A name left blank is no file: nothing to name.
  ui::Scripted().Clear();
  GridData g(9, 5);
  EXPECT_FALSE(ImportGridFromText(g, "", true));
  EXPECT_TRUE(Messages().empty());
  const std::string path = tmp_.File("ordine.txt");
  test::WriteBytes(path, test::CrLf({"Anta\tMDF\t4\t0,7\t0,4"}));
  EXPECT_TRUE(ImportGridFromText(g, path, true));
}

TEST_F(GridFile, EmptyImportFileLeavesAnEmptyGrid) {
  const std::string path = tmp_.File("vuoto.txt");
  test::WriteBytes(path, "");
  GridData g(8, 1000);
  g.SetCell(1, 500, "x");
  g.SetCell(1, 2, "y");
  ImportGridFromText(g, path, false);
  EXPECT_EQ(g.RowCount(), 300);
  EXPECT_EQ(g.Cell(1, 2), "");
}

// --- Order notes

TEST_F(GridFile, JobNotesAsLines) {
  gDatiCommessa.OrderNotes = "riga 1|riga 2||";
  EXPECT_EQ(GetJobNotesText(), "riga 1\r\nriga 2\r\n\r\n");
  gSysParams.HeadNotes = false;
  EXPECT_EQ(GetJobNotesText(), "");
}

}  // namespace
}  // namespace talvem
