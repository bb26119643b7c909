#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "exchange/TgExpCursal.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Every file under the folder by its bytes and every folder as "<folder>",
// by their paths below it.
void AddTree(const std::string& folder, const std::string& below, std::map<std::string, std::string>& tree) {
  for (const std::string& name : fs::ListFiles(folder)) tree[below + name] = test::ReadBytes(folder + name);
  for (const std::string& name : fs::ListFolders(folder)) {
    tree[below + name + "/"] = "<folder>";
    AddTree(folder + name + "/", below + name + "/", tree);
  }
}
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  AddTree(folder, "", tree);
  return tree;
}

class CursalExport : public ::testing::Test {
 protected:
  void SetUp() override {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    gSysParams.Kerf = 0;
    gSysParams.StockTrimLeft = 10;
    mat_ = GetMaterialId("ALU");
    AddItemRecord(gListe.PanelItemList, "Profilo [40x20]", "ALU", "", "", "", 0, 6000, 9, 9, 1);
    settings_.Folder = tmp_.Path();
    settings_.OrderName = "Ordine1";
    settings_.ProfilesAtOnce = 7;
    settings_.Ejector3Above = 2000;
    settings_.Ejector2Above = 1000;
  }
  // A plan on a bar of the given length with pieces of the given lengths;
  // plans are added oldest first, as a run makes them.
  void Plan(TDim bar, const std::vector<TDim>& pieces) {
    const std::int64_t key = ++gOtzVal.PlanCount;
    AddNode(gListe.UsedPanelList, kSortNone, bar, 0, 1, 1, key, 0, 0, mat_, 0, 0, 0);
    TDim x = 0;
    for (TDim l : pieces) {
      AddNode(gListe.PlacedPieceList, kSortNone, l, 0, 10, 1, key, x, 0, mat_, 0, 0, 0);
      x += l;
    }
  }
  void Build(bool longestFirst = false) {
    SetCursalHeaders(programs_, udf_, monitor_);
    BuildCursalPrograms(programs_, udf_, longestFirst);
  }
  std::string Golden(const std::string& name) { return test::ReadBytes(test::DataDir() + "/exchange/" + name); }

  test::TempFolder tmp_;
  std::int64_t mat_ = 0;
  TCursalSettings settings_;
  GridData programs_, udf_, monitor_;
};

TEST_F(CursalExport, TwoEqualPlansBecomeOneProgramAndTheFilesMatch) {
  Plan(6000, {1200, 800, 1200});
  Plan(6000, {800, 1200, 1200});
  Build();
  ASSERT_EQ(programs_.RowCount(), 2);
  EXPECT_EQ(programs_.Cell(kCpDuplicates, 1), "2");
  EXPECT_EQ(programs_.Cell(kCpCode, 1), "ALU");
  EXPECT_EQ(programs_.Cell(kCpDesc, 1), "Profilo [40x20]");
  EXPECT_EQ(programs_.Cell(kCpWidth, 1), "40");
  EXPECT_EQ(programs_.Cell(kCpThickness, 1), "20");
  ASSERT_EQ(udf_.RowCount(), 2);
  EXPECT_EQ(udf_.Cell(kCuName, 1), "P1-6000 1x800 2x1200");
  EXPECT_EQ(udf_.Cell(kCuLengths, 1), "800|1200|");
  EXPECT_EQ(udf_.Cell(kCuRepeats, 1), "1|2|");
  EXPECT_EQ(udf_.Cell(kCuTotals, 1), "2|4|");

  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Ordine1.UDF")), Golden("cursal_order.udf"));
  const std::string program = tmp_.File("Ordine1/P1-6000 1x800 2x1200.UDF");
  EXPECT_EQ(test::ReadBytes(program), Golden("cursal_program.udf"));
  ASSERT_EQ(monitor_.RowCount(), 2);
  EXPECT_EQ(monitor_.Cell(kCmPath, 1), program);
  EXPECT_EQ(monitor_.Cell(kCmName, 1), "P1-6000 1x800 2x1200");
  EXPECT_EQ(monitor_.Cell(kCmToDo, 1), "-");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Esportazione dati terminata"});
}

// In English the headings of the three tables are English; the files for
// the saw are the same as in Italian: the program names, the fixed keys and
// the values, none of them a heading.
TEST_F(CursalExport, HeadingsFollowTheLanguageAndTheFilesStayTheSaws) {
  test::TempFolder data;
  gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = data.Path();
  test::WriteBytes(data.File("Dizionario.dat"), test::ReadBytes(test::SourceDir() + "/share/Dizionario.dat"));
  test::WriteBytes(data.File("Lingua.dat"), "2\r\n");
  gInterp.LanguageIndex = kEnglish;
  gInterp.DictNeedsLoading = true;
  Plan(6000, {1200, 800, 1200});
  Plan(6000, {800, 1200, 1200});
  Build();
  const auto headings = [](const GridData& g) {
    std::vector<std::string> row;
    for (int c = 0; c < g.ColCount(); ++c) row.push_back(g.Cell(c, 0));
    return row;
  };
  EXPECT_EQ(headings(programs_), (std::vector<std::string>{"N.", "Duplicates", "Pieces", "Bar", "Board-Code",
                                                           "Board-Descr", "Board-Len", "Board-Wid", "Board-Thick"}));
  EXPECT_EQ(headings(udf_), (std::vector<std::string>{"N.", "Programs", "Duplicates", "Pieces", "Pc-Length",
                                                      "Pc-Repeat", "Pc-TotQty", "Bar", "Board-Code", "Board-Descr",
                                                      "Board-Len", "Board-Wid", "Board-Thick"}));
  EXPECT_EQ(headings(monitor_), (std::vector<std::string>{"N.", "Path", "Program", "Total Cycles", "Cycles Done",
                                                          "Cycles to Do"}));
  EXPECT_EQ(udf_.Cell(kCuName, 1), "P1-6000 1x800 2x1200");
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Ordine1.UDF")), Golden("cursal_order.udf"));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Ordine1/P1-6000 1x800 2x1200.UDF")), Golden("cursal_program.udf"));
}

TEST_F(CursalExport, PlansDifferInBarOrPiecesStayApartAndLongestFirstSortsDown) {
  Plan(6000, {1200, 800});
  Plan(5000, {1200, 800});
  Plan(6000, {1200, 700});
  Plan(6000, {1200, 800, 500});
  Build(true);
  ASSERT_EQ(udf_.RowCount(), 5);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(udf_.Cell(kCuDuplicates, r), "1") << r;
  EXPECT_EQ(udf_.Cell(kCuName, 4), "P4-6000 1x1200 1x800 1x500");
  EXPECT_FALSE(PlansHaveSamePieces(1, 1));
}

// Equal plans anywhere in the run make one program, counted on the first of
// them; the programs keep the order of their first plans and are numbered
// after it. Plans that differ in the bar or in one piece (its length, width,
// material or, with edge banding, its 45-degree cuts) stay apart; plans of no
// piece make a row of the programs table but no program.
TEST_F(CursalExport, EqualPlansAnywhereCountOnTheirFirstInPlanOrder) {
  const std::int64_t pvc = GetMaterialId("PVC");
  AddItemRecord(gListe.PieceItemList, "Telaio #S", "ALU", "", "", "", 0, 800, 1, 1, 21);
  AddItemRecord(gListe.PieceItemList, "Telaio #S", "ALU", "", "", "", 0, 800, 1, 1, 22);
  struct Piece {
    TDim L;
    TDim W = 0;
    std::int64_t Mat = 0;  // 0: the bar's
    std::int64_t Item = 10;
  };
  const std::vector<std::pair<TDim, std::vector<Piece>>> plans = {
      {6000, {{1200}, {800}, {1200}}},              // 1
      {5000, {{1200}, {800}, {1200}}},              // 2: another bar
      {6000, {{800}, {1200}, {1200}}},              // 3 = 1
      {6000, {{1200}, {800}}},                      // 4: one piece fewer
      {6000, {{1200}, {800, 0, pvc}, {1200}}},      // 5: another material
      {5000, {{800}, {1200}, {1200}}},              // 6 = 2
      {6000, {{800}, {1200}}},                      // 7 = 4
      {6000, {{1200}, {1200}, {800}}},              // 8 = 1
      {6000, {{1200}, {801}, {1200}}},              // 9: one millimetre more
      {4000, {}},                                   // 10: no piece
      {6000, {{1200}, {800, 10}, {1200}}},          // 11: another width
      {4000, {}},                                   // 12 = 10
      {6000, {{1200}, {800, 0, 0, 21}, {1200}}},    // 13: a 45-degree cut
      {6000, {{800, 0, 0, 22}, {1200}, {1200}}},    // 14 = 13
  };
  struct Row {
    std::int64_t Plan, Duplicates;
    const char* Name;  // nullptr: no program
  };
  struct Case {
    bool Banding;
    std::vector<Row> Rows;
  } cases[] = {
      {false,
       {{1, 5, "P1-6000 1x800 2x1200"}, {2, 2, "P2-5000 1x800 2x1200"}, {4, 2, "P3-6000 1x800 1x1200"},
        {5, 1, "P4-6000 1x800 2x1200"}, {9, 1, "P5-6000 1x801 2x1200"}, {10, 2, nullptr},
        {11, 1, "P6-6000 1x800 2x1200"}}},
      {true,
       {{1, 3, "P1-6000 1x800 2x1200"}, {2, 2, "P2-5000 1x800 2x1200"}, {4, 2, "P3-6000 1x800 1x1200"},
        {5, 1, "P4-6000 1x800 2x1200"}, {9, 1, "P5-6000 1x801 2x1200"}, {10, 2, nullptr},
        {11, 1, "P6-6000 1x800 2x1200"}, {13, 2, "P7-6000 1x800 2x1200"}}},
  };
  for (const Case& c : cases) {
    FreeSolutionLists(false);
    gOtzVal.PlanCount = 0;
    gSysParams.EdgeBanding = c.Banding;
    for (const auto& [bar, pieces] : plans) {
      const std::int64_t key = ++gOtzVal.PlanCount;
      AddNode(gListe.UsedPanelList, kSortNone, bar, 0, 1, 1, key, 0, 0, mat_, 0, 0, 0);
      for (const Piece& p : pieces)
        AddNode(gListe.PlacedPieceList, kSortNone, p.L, p.W, p.Item, 1, key, 0, 0, p.Mat ? p.Mat : mat_, 0, 0, 0);
    }
    Build();
    ASSERT_EQ(programs_.RowCount(), static_cast<int>(c.Rows.size()) + 1) << c.Banding;
    int program = 0;
    for (std::size_t i = 0; i < c.Rows.size(); ++i) {
      const Row& row = c.Rows[i];
      const int r = static_cast<int>(i) + 1;
      EXPECT_EQ(programs_.Cell(kCpNum, r), std::to_string(r)) << c.Banding << " row " << r;
      EXPECT_EQ(programs_.Cell(kCpProfile, r), std::to_string(row.Plan)) << c.Banding << " row " << r;
      EXPECT_EQ(programs_.Cell(kCpDuplicates, r), std::to_string(row.Duplicates)) << c.Banding << " row " << r;
      EXPECT_EQ(programs_.Cell(kCpLength, r), std::to_string(plans[static_cast<std::size_t>(row.Plan - 1)].first));
      if (!row.Name) {
        EXPECT_EQ(programs_.Cell(kCpPieces, r), "") << c.Banding << " row " << r;
        continue;
      }
      ++program;
      ASSERT_LT(program, udf_.RowCount()) << c.Banding;
      EXPECT_EQ(udf_.Cell(kCuNum, program), std::to_string(program));
      EXPECT_EQ(udf_.Cell(kCuProfile, program), std::to_string(row.Plan)) << c.Banding << " program " << program;
      EXPECT_EQ(udf_.Cell(kCuDuplicates, program), std::to_string(row.Duplicates)) << c.Banding;
      EXPECT_EQ(udf_.Cell(kCuName, program), row.Name) << c.Banding << " program " << program;
    }
    EXPECT_EQ(udf_.RowCount(), program + 1) << c.Banding;
  }
  // The pieces as the plan lists them, newest first.
  EXPECT_EQ(programs_.Cell(kCpPieces, 1), " 1200 | 800 | 1200 |");
  EXPECT_EQ(programs_.Cell(kCpPieces, 3), " 800 | 1200 |");
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
}

// In panel mode the sheet's width counts as well as its length.
TEST_F(CursalExport, InPanelModeEqualPlansShareTheSheetsWidth) {
  gGlobal.LinearMode = false;
  gGlobal.PanelMode = true;
  const std::vector<std::pair<TDim, TDim>> sheets = {{2800, 2070}, {2800, 1830}, {2800, 2070}, {2800, 1830}};
  for (const auto& [l, w] : sheets) {
    const std::int64_t key = ++gOtzVal.PlanCount;
    AddNode(gListe.UsedPanelList, kSortNone, l, w, 1, 1, key, 0, 0, mat_, 0, 0, 0);
    AddNode(gListe.PlacedPieceList, kSortNone, 600, 400, 10, 1, key, 0, 0, mat_, 0, 0, 0);
  }
  Build();
  ASSERT_EQ(programs_.RowCount(), 3);
  EXPECT_EQ(programs_.Cell(kCpProfile, 1), "1");
  EXPECT_EQ(programs_.Cell(kCpDuplicates, 1), "2");
  EXPECT_EQ(programs_.Cell(kCpProfile, 2), "2");
  EXPECT_EQ(programs_.Cell(kCpDuplicates, 2), "2");
}

TEST_F(CursalExport, CyclesFollowTheProfilesCutAtOnce) {
  struct Case {
    std::string duplicates;
    double atOnce;
    std::string cycles;
  } cases[] = {{"7", 7, " 1"}, {"8", 7, " 2"}, {"1", 7, " 1"}, {"3", 0, " 0"}};
  for (const Case& c : cases) {
    settings_.ProfilesAtOnce = c.atOnce;
    const auto lines = CursalProgramFileLines(c.duplicates, "", "", "", "", {}, settings_).value();
    ASSERT_EQ(lines.size(), 57u);
    EXPECT_EQ(lines[27], c.cycles) << c.duplicates;
    EXPECT_EQ(lines[38], " 0.000");  // no width
  }
}

// A count typed beyond what a whole number holds stops the export: one error
// names the cell (or the field), and no file is written.
TEST_F(CursalExport, ACountBeyondTheWholeNumbersWritesNothing) {
  struct Case {
    const char* name;
    std::string duplicates;  // of the second program
    double atOnce;
    std::string message;
  };
  const Case cases[] = {
      {"duplicates 1e300", "1e300", 7, "Dati numerici errati: riga 2, colonna \"Duplicati\" = \"1e300\""},
      {"duplicates that make too many cycles", "9000000000000000000", 0.5,
       "Dati numerici errati: riga 2, colonna \"Duplicati\" = \"9000000000000000000\""},
      {"profiles at once 1e300", "1", 1e300,
       "Dati numerici errati in: N. Max Profili tagliati contemporaneamente"},
  };
  Plan(6000, {1000});
  Plan(5000, {900});
  Build();
  ASSERT_EQ(udf_.RowCount(), 3);
  EXPECT_EQ(ParseNumQuiet("1e300", 0), 1e300) << "the text reads as the number";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    udf_.SetCell(kCuDuplicates, 2, c.duplicates);
    settings_.ProfilesAtOnce = c.atOnce;
    EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n" + c.message});
    EXPECT_FALSE(fs::FileExists(tmp_.File("Ordine1.UDF")));
    EXPECT_FALSE(fs::DirectoryExists(tmp_.File("Ordine1")));
    EXPECT_FALSE(CursalProgramFileLines(c.duplicates, "", "", "", "", {}, settings_).has_value());
  }
  // The largest count that still fits is written as it stands.
  ui::Scripted().Clear();
  settings_.ProfilesAtOnce = 1;
  udf_.SetCell(kCuDuplicates, 2, "9000000000000000000");
  ASSERT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  const auto lines = *ReadTextLines(monitor_.Cell(kCmPath, 2));
  EXPECT_EQ(lines[27], " 9000000000000000000");
}

// The names typed in the window are file names in the export folder: a
// program or order name that would leave it is named, and nothing is
// written anywhere. A name with its own extension keeps it.
TEST_F(CursalExport, ANameThatWouldLeaveTheFolderIsRefused) {
  test::TempFolder outer;
  settings_.Folder = outer.File("a/b/c/d/");
  fs::CreateDirectories(settings_.Folder);
  Plan(6000, {1000});
  Plan(5000, {900});
  Build();
  struct Case {
    std::string order, program, named;
  } cases[] = {
      {"Ordine1", "../../../../ESCAPED.txt",
       "Nome di file non valido: riga 1, colonna \"Programmi\" = \"../../../../ESCAPED.txt\""},
      {"Ordine1", "/tmp/ESCAPED", "Nome di file non valido: riga 1, colonna \"Programmi\" = \"/tmp/ESCAPED\""},
      {"Ordine1", "..", "Nome di file non valido: riga 1, colonna \"Programmi\" = \"..\""},
      {"../../ESCAPED", "P1", "Nome di file non valido: Nome Ordine = \"../../ESCAPED\""},
      {"", "P1", "Nome di file non valido: Nome Ordine = \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    ui::Scripted().Clear();
    settings_.OrderName = c.order;
    udf_.SetCell(kCuName, 1, c.program);
    EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n" + c.named});
    EXPECT_TRUE(fs::ListFiles(outer.Path()).empty());
    EXPECT_TRUE(fs::ListFiles(settings_.Folder).empty());
    EXPECT_TRUE(fs::ListFolders(settings_.Folder).empty());
    EXPECT_FALSE(fs::FileExists("/tmp/ESCAPED.UDF"));
  }
  ui::Scripted().Clear();
  settings_.OrderName = "Ordine 1";
  udf_.SetCell(kCuName, 1, "Taglio 1.udf");
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_TRUE(fs::FileExists(settings_.Folder + "Ordine 1/Taglio 1.udf"));
  EXPECT_EQ(ReadTextLines(settings_.Folder + "Ordine 1.UDF")->at(5), " \"Taglio 1.udf\"");
}

// Every cell the files take is what they need, or it is named (all of them
// at once) and nothing is written: no length " abc.000", no quoted field
// broken by a quote, no count read as 0.
TEST_F(CursalExport, ACellTheFilesCannotTakeIsNamedAndNothingIsWritten) {
  Plan(6000, {1000, 1000, 800});
  Build();
  ASSERT_EQ(udf_.Cell(kCuLengths, 1), "800|1000|");
  struct Case {
    int col;
    std::string text, named;
  } cases[] = {
      {kCuLengths, "abc|", "Dati numerici errati: riga 1, colonna \"Pz-Lungh\" = \"abc|\""},
      {kCuLengths, "800|0|", "Dati numerici errati: riga 1, colonna \"Pz-Lungh\" = \"800|0|\""},
      {kCuLengths, "800|", "Dati numerici errati: riga 1, colonna \"Pz-Ripet\" = \"1|2|\"\n"
                           "Dati numerici errati: riga 1, colonna \"Pz-TotQta\" = \"1|2|\""},
      {kCuRepeats, "1|2x|", "Dati numerici errati: riga 1, colonna \"Pz-Ripet\" = \"1|2x|\""},
      {kCuTotals, "1|tre|", "Dati numerici errati: riga 1, colonna \"Pz-TotQta\" = \"1|tre|\""},
      {kCuDuplicates, "abc", "Dati numerici errati: riga 1, colonna \"Duplicati\" = \"abc\""},
      {kCuWidth, "40,5", "Dati numerici errati: riga 1, colonna \"Larg-Tav\" = \"40,5\""},
      {kCuDesc, "Profilo 1\" [40x20]", "Testo non valido: riga 1, colonna \"Descriz-Tav\" = \"Profilo 1\" [40x20]\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    ui::Scripted().Clear();
    GridData udf = udf_;
    udf.SetCell(c.col, 1, c.text);
    EXPECT_FALSE(WriteCursalFiles(udf, settings_, monitor_));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n" + c.named});
    EXPECT_FALSE(fs::FileExists(tmp_.File("Ordine1.UDF")));
    EXPECT_FALSE(fs::DirectoryExists(tmp_.File("Ordine1")));
  }
  // Counts grouped by the thousands separator are what the table writes.
  ui::Scripted().Clear();
  udf_.SetCell(kCuDuplicates, 1, "1.200");
  udf_.SetCell(kCuTotals, 1, "1.200|2.400|");
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Esportazione dati terminata"});
}

// Two programs of one order whose names give one file: refused with nothing
// written, else the saw would cut one program twice and never the other.
// Names count as one with ".UDF" added and whatever their case, as the saw's
// folder opens them.
TEST_F(CursalExport, TwoProgramsOfOneFileNameAreRefusedWithNothingWritten) {
  Plan(6000, {1000});
  Plan(5000, {900});
  Plan(4000, {800});
  Build();
  ASSERT_EQ(udf_.RowCount(), 4);
  struct Case {
    std::string first, third, values;
  } cases[] = {
      {"P1", "P1", "\"P1\""},
      {"P1", "p1", "\"P1\", \"p1\""},
      {"P1", "P1.UDF", "\"P1\", \"P1.UDF\""},
      {"p1.udf", "P1", "\"p1.udf\", \"P1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " / " + c.third);
    ui::Scripted().Clear();
    udf_.SetCell(kCuName, 1, c.first);
    udf_.SetCell(kCuName, 2, "P2");
    udf_.SetCell(kCuName, 3, c.third);
    EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                                       "Nome di file ripetuto: righe 1, 3, colonna \"Programmi\" = " + c.values});
    EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());
    EXPECT_TRUE(fs::ListFolders(tmp_.Path()).empty());
  }
  // Another extension is another file.
  ui::Scripted().Clear();
  udf_.SetCell(kCuName, 1, "P1");
  udf_.SetCell(kCuName, 3, "P1.TXT");
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Ordine1/P1.UDF")));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Ordine1/P1.TXT")));
}

// Programs of different order files go to different folders: one name in
// each is no clash.
TEST_F(CursalExport, OneNameInTwoOrderFilesIsNoClash) {
  for (int i = 0; i < 16; ++i) Plan(6000, {static_cast<TDim>(100 + i)});
  Build();
  udf_.SetCell(kCuName, 1, "P1");
  udf_.SetCell(kCuName, 16, "P1");
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_EQ(ReadTextLines(tmp_.File("Ordine1_A/P1.UDF"))->at(56), " 100.000");
  EXPECT_EQ(ReadTextLines(tmp_.File("Ordine1_B/P1.UDF"))->at(56), " 115.000");
  EXPECT_EQ(ReadTextLines(tmp_.File("Ordine1_A.UDF"))->at(5), " \"P1\"");
  EXPECT_EQ(ReadTextLines(tmp_.File("Ordine1_B.UDF"))->at(5), " \"P1\"");
}

// A file that cannot be written stops the export: one message, not one per
// program, and no end message.
TEST_F(CursalExport, TheFirstFileThatCannotBeWrittenStopsTheExport) {
  Plan(6000, {1000});
  Plan(5000, {900});
  Build();
  for (int r = 1; r <= 2; ++r) fs::CreateDirectories(tmp_.File("Ordine1/" + udf_.Cell(kCuName, r) + ".UDF"));
  EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
  const auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(udf_.Cell(kCuName, 1)), std::string::npos) << shown[0];
}

// The files of the programs' own names, the settings folder among them, are
// judged with the cells: the export is refused before its first file, so the
// saw never gets an order naming a program that was not written, and the
// folder stays byte for byte as the earlier export left it.
TEST_F(CursalExport, AProgramsOwnFileIsRefusedBeforeAnyFileIsWritten) {
  const test::TempFolder data;  // where the error log goes
  gFolders.DataFolder = data.Path();
  gFolders.SysFolder = tmp_.File("Sys/");
  fs::CreateDirectories(gFolders.SysFolder);
  Plan(6000, {1000});
  Plan(5000, {900});
  Build();
  udf_.SetCell(kCuName, 1, "P1");
  udf_.SetCell(kCuName, 2, "P2");
  ASSERT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  const auto before = Tree(tmp_.Path());
  ASSERT_EQ(before.count("Ordine1/P2.UDF"), 1u);
  struct Case {
    std::string folder, order, second, refused;
  } cases[] = {
      {tmp_.Path(), "Ordine1", "P2.poc", tmp_.File("Ordine1/P2.poc")},
      {tmp_.Path(), "Ordine1", "QelPkey.dat", tmp_.File("Ordine1/QelPkey.dat")},
      {tmp_.Path(), "Tg_Sys.dat", "P2", tmp_.File("Tg_Sys.dat")},
      {tmp_.Path(), "Sys", "P2", tmp_.File("Sys/P1.UDF")},
      {tmp_.File("Sys/"), "Ordine1", "P2", tmp_.File("Sys/Ordine1.UDF")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    ui::Scripted().Clear();
    settings_.Folder = c.folder;
    settings_.OrderName = c.order;
    udf_.SetCell(kCuName, 2, c.second);
    EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
    const auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("ERRORE: Esportazione dati non eseguita, nessun file scritto:\n", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("File riservato al programma, non scritto: " + c.refused), std::string::npos) << shown[0];
    EXPECT_EQ(Tree(tmp_.Path()), before);
  }
}

// A file that cannot be written half way (a full disk, a folder in the place
// of a program) leaves the folder as it was: the earlier order and its
// programs byte for byte, no new file and no new folder.
TEST_F(CursalExport, AFailedExportLeavesTheEarlierExportWhole) {
  for (int i = 0; i < 16; ++i) Plan(6000, {static_cast<TDim>(100 + i)});
  Build();
  ASSERT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  const auto before = Tree(tmp_.Path());
  ASSERT_EQ(before.count("Ordine1_B.UDF"), 1u);

  // The second job has more programs than the first: a third order file.
  for (int i = 0; i < 15; ++i) Plan(6000, {static_cast<TDim>(200 + i)});
  Build();
  ASSERT_EQ(udf_.RowCount(), 32);
  {
    ui::Scripted().Clear();
    const test::FullDisk full;
    EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
  }
  EXPECT_EQ(Tree(tmp_.Path()), before);
  auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("(File too large)\nEsportazione dati non eseguita, nessun file scritto"), std::string::npos)
      << shown[0];

  ui::Scripted().Clear();
  fs::CreateDirectories(tmp_.File("Ordine1_B/" + udf_.Cell(kCuName, 20) + ".UDF"));
  const auto blocked = Tree(tmp_.Path());
  EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_EQ(Tree(tmp_.Path()), blocked);
  shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(udf_.Cell(kCuName, 20) + ".UDF (Is a directory)"), std::string::npos) << shown[0];
  EXPECT_EQ(monitor_.RowCount(), 1);
}

TEST_F(CursalExport, EjectorsFollowTheThresholds) {
  const auto lines = CursalProgramFileLines("1", "", "", "", "", {{"2500", "1", "1"}, {"1500", "1", "1"}, {"1000", "1", "1"}}, settings_).value();
  ASSERT_EQ(lines.size(), 55u + 60u + 2u);
  EXPECT_EQ(lines[55 + 8], " 3");
  EXPECT_EQ(lines[75 + 8], " 2");
  EXPECT_EQ(lines[95 + 8], " 1");
}

TEST_F(CursalExport, CountsReachTheFilesAsPlainDigits) {
  const auto lines = CursalProgramFileLines("1", "", "", "", "", {{"300", "1.000", "12.000"}}, settings_).value();
  EXPECT_EQ(lines[55 + 7], " 1000");
  EXPECT_EQ(lines[55 + 13], " 12000.000");
}

TEST_F(CursalExport, LengthsAreMillimetresWhateverTheUnit) {
  gUnits.MeasureUnit = 1;  // cm with two decimals: an internal unit is 0.1 mm
  SetDecimals(2);
  gSysParams.StockTrimLeft = 100;
  Plan(60000, {12000, 8005});
  Build();
  EXPECT_EQ(programs_.Cell(kCpLength, 1), "6000");
  EXPECT_EQ(udf_.Cell(kCuLengths, 1), "800|1200|");  // 800.5 mm halves to even
  const auto lines = CursalProgramFileLines("1", "", "", "", "", {}, settings_).value();
  EXPECT_EQ(lines[41], " 10.000");
}

TEST_F(CursalExport, ThirtyOneProgramsMakeThreeOrderFiles) {
  for (int i = 0; i < 31; ++i) Plan(6000, {static_cast<TDim>(100 + i)});
  Build();
  ASSERT_EQ(udf_.RowCount(), 32);
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  EXPECT_FALSE(fs::FileExists(tmp_.File("Ordine1.UDF")));
  for (const char* suffix : {"_A", "_B", "_C"}) {
    const auto lines = ReadTextLines(tmp_.File(std::string("Ordine1") + suffix + ".UDF"));
    ASSERT_TRUE(lines.has_value()) << suffix;
    EXPECT_EQ(lines->size(), 84u);
  }
  const auto last = *ReadTextLines(tmp_.File("Ordine1_C.UDF"));
  EXPECT_EQ(last[5], " \"P31-6000 1x130\"");
  for (int i = 6; i < 20; ++i) EXPECT_EQ(last[static_cast<std::size_t>(i)], " \"\"");
  EXPECT_TRUE(fs::FileExists(tmp_.File("Ordine1_C/P31-6000 1x130.UDF")));
  EXPECT_EQ(monitor_.RowCount(), 32);
}

// Past "_Z" the groups go on with two letters: every order file and its
// folder keep a name of their own, however many programs there are.
TEST_F(CursalExport, PastTwentySixOrderFilesTheSuffixTakesTwoLetters) {
  constexpr int kPrograms = 28 * 15 + 1;  // 29 groups
  for (int i = 0; i < kPrograms; ++i) Plan(6000, {static_cast<TDim>(100 + i)});
  Build();
  ASSERT_EQ(udf_.RowCount(), kPrograms + 1);
  ASSERT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  for (const char* suffix : {"_A", "_Z", "_AA", "_AB", "_AC"}) {
    EXPECT_TRUE(fs::FileExists(tmp_.File(std::string("Ordine1") + suffix + ".UDF"))) << suffix;
    EXPECT_TRUE(fs::DirectoryExists(tmp_.File(std::string("Ordine1") + suffix))) << suffix;
  }
  EXPECT_FALSE(fs::FileExists(tmp_.File("Ordine1_AD.UDF")));
  EXPECT_EQ(ReadTextLines(tmp_.File("Ordine1_AC.UDF"))->at(5), " \"P421-6000 1x520\"");
  EXPECT_EQ(monitor_.RowCount(), kPrograms + 1);
}

TEST_F(CursalExport, NoPlansGiveAnOrderFileOfEmptyNamesAndNoProgram) {
  Build();
  EXPECT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  const auto lines = *ReadTextLines(tmp_.File("Ordine1.UDF"));
  ASSERT_EQ(lines.size(), 84u);
  for (int i = 5; i < 20; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], " \"\"");
  EXPECT_EQ(monitor_.RowCount(), 1);
}

TEST_F(CursalExport, AFolderThatCannotBeMadeIsReportedWithoutTheEndMessage) {
  Plan(6000, {1000});
  Build();
  settings_.Folder = tmp_.File("none/deeper");
  EXPECT_FALSE(WriteCursalFiles(udf_, settings_, monitor_));
  const auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Nella creazione della directory"), std::string::npos);
}

TEST_F(CursalExport, OrderNameFromTheClock) {
  FakeClock clock;
  clock.SetNow({2026, 3, 7, 12, 0, 0, 0});
  SetClock(&clock);
  EXPECT_EQ(MakeCursalOrderName(), "Ordine 07-03-2026 4500");
  SetClock(nullptr);
}

TEST_F(CursalExport, MonitorFinishesWhenTheSawHasDoneEveryCycle) {
  Plan(6000, {1000});
  Build();
  ASSERT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  ui::Scripted().Clear();
  const std::string path = monitor_.Cell(kCmPath, 1);
  auto lines = *ReadTextLines(path);
  FakeClock clock;
  SetClock(&clock);
  int pumps = 0;
  ui::Scripted().onProcessEvents = [&] {
    clock.Advance(600);
    if (++pumps == 4) {  // the saw counts its cycles
      lines[27] = "3";
      lines[28] = "3";
      WriteTextLines(path, lines);
    }
  };
  EXPECT_TRUE(MonitorCursalPrograms(monitor_, [] { return true; }));
  SetClock(nullptr);
  EXPECT_EQ(monitor_.Cell(kCmTotal, 1), "3");
  EXPECT_EQ(monitor_.Cell(kCmDone, 1), "3");
  EXPECT_EQ(monitor_.Cell(kCmToDo, 1), "");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Lavorazione terminata"});
}

TEST_F(CursalExport, MonitorStopsWhenAsked) {
  Plan(6000, {1000});
  Build();
  ASSERT_TRUE(WriteCursalFiles(udf_, settings_, monitor_));
  ui::Scripted().Clear();
  FakeClock clock;
  SetClock(&clock);
  ui::Scripted().onProcessEvents = [&] { clock.Advance(1000); };
  EXPECT_FALSE(MonitorCursalPrograms(monitor_, [] { return false; }));
  SetClock(nullptr);
  EXPECT_EQ(monitor_.Cell(kCmTotal, 1), " 1");
  EXPECT_EQ(monitor_.Cell(kCmToDo, 1), "1");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

}  // namespace
}  // namespace talvem
