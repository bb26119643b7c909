// The import parameter sets that a new program folder receives (share/):
// stock and order, panel and bar mode, one line per row, TAB-separated, field
// k of a line going into column k of the grid. This file is also their
// generator: with TALVEM_WRITE_SEED=1 the sets are written into share/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "exchange/TgImpTxt.h"
#include "platform/base/FileSystem.h"
#include "platform/base/GridData.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

bool Regenerate() {
  const char* v = std::getenv("TALVEM_WRITE_SEED");
  return v && *v == '1';
}

std::string KeptFolder() { return test::SourceDir() + "/share/"; }

std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// The edge-banding rows of a panel order are kept but not read: read, they
// would give every imported reference an edge code.
TImportParams SeedImportParams(bool stock) {
  TImportParams p = DefaultImportParams(stock);
  p.Qualifier = 2;  // spreadsheets quote a text holding the delimiter
  p.Delimiter = kDelimTab;
  p.AutoLoad = true;  // remembered for the next import
  if (!stock && !gGlobal.LinearMode) p.RtzText = "S";
  GridData& f = p.Fields;
  const int banding = ImportBandingPossible(stock) ? ImportFieldCount(stock) - 4 : ImportFieldCount(stock);
  for (int r = 1; r < f.RowCount(); ++r) {
    f.SetCell(kImpColPos, r, std::to_string(r));
    f.SetCell(kImpColLen, r, "100");
    f.SetCell(kImpColRead, r, r <= banding ? "S" : "N");
  }
  return p;
}

struct Case {
  bool bars;
  bool stock;
  const char* file;
  int rows;  // field rows, as the grid has columns after its row code
};
constexpr Case kCases[] = {{false, true, "ImpDtPan.fpi", 7},
                           {false, false, "ImpDtOrd.fpi", 12},
                           {true, true, "ImpDtPan.fpL", 6},
                           {true, false, "ImpDtOrd.fpL", 6}};

TEST(SeedImport, KeptSetsAreWhatTheGeneratorWritesAndReadBackByteForByte) {
  test::TempFolder out;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    gGlobal.LinearMode = c.bars;
    const TImportParams made = SeedImportParams(c.stock);
    ASSERT_EQ(made.Fields.RowCount() - 1, c.rows);
    const std::string target = (Regenerate() ? KeptFolder() : out.Path()) + c.file;
    ASSERT_TRUE(SaveImportParams(target, made));
    if (Regenerate()) continue;
    const std::string kept = KeptFolder() + c.file;
    EXPECT_EQ(test::ReadBytes(target), test::ReadBytes(kept));

    TImportParams read = DefaultImportParams(c.stock);
    ASSERT_TRUE(LoadImportParams(kept, read));
    ASSERT_TRUE(SaveImportParams(out.File("again"), read));
    EXPECT_EQ(test::ReadBytes(out.File("again")), test::ReadBytes(kept));
  }
  EXPECT_TRUE(Errors().empty());
}

// A new program folder, seeded as at start, imports a TAB-separated file of
// the grid's columns with the remembered default sets, in either language's
// yes letter.
TEST(SeedImport, SeededFolderImportsATabFileIntoTheGridColumns) {
  test::ScopedHome home;
  const std::string cwd = fs::CurrentDirectory();
  ASSERT_TRUE(SeedProgramFolder(test::SourceDir() + "/share", home.Path()));
  SetupWorkFolders();
  // Sizes come in as the grid shows a typed size: here without grouping.
  gFormat.ThousandsSeparator = 2;
  struct Run {
    bool bars;
    bool stock;
    const char* yes;
    std::string line;
    std::vector<std::string> cells;  // grid columns 1..
  };
  const Run runs[] = {
      {false, true, "S", "Truciolare 18\tTR18\t5\t2800\t2070\t1\tbianco", {"Truciolare 18", "TR18", "5", "2800", "2070"}},
      {false, false, "Y", "Fianco\tTR18\t2\t720\t560\tS\tnota\tbianco", {"Fianco", "TR18", "2", "720", "560", "Y", "nota"}},
      {true, true, "S", "Tubo 40\tAL40\t10\t6000\t1\t", {"Tubo 40", "AL40", "10", "6000"}},
      {true, false, "Y", "Traverso\tAL40\t4\t1250\tnota\tgrigio", {"Traverso", "AL40", "4", "1250", "nota"}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.line);
    gGlobal.LinearMode = r.bars;
    gText.YesLetter = r.yes;
    test::WriteBytes(home.File("dati.txt"), test::CrLf({r.line}));
    TImportParams params = DefaultImportParams(r.stock);
    ASSERT_TRUE(LoadImportParams(
        ImportParamsPath(r.stock ? gGlinou.ImportParamsStock : gGlinou.ImportParamsOrder), params));
    EXPECT_TRUE(params.AutoLoad);
    params.TextFile = "dati.txt";
    gImpTxt.ImportIntoStock = r.stock;
    gImpTxt.ImportUnattended = true;  // no closing message box
    SetGridColumnLayout();
    SetPanelWords();
    GridData grid(r.stock ? gColumns.PanColCount : gColumns.OrdColCount, 20);
    grid.Tag = r.stock ? 1 : 2;
    for (int row = 1; row < grid.RowCount(); ++row) grid.SetCell(0, row, std::to_string(row));
    EXPECT_EQ(ImportTextRecords(grid, params, nullptr), 1);
    for (std::size_t k = 0; k < r.cells.size(); ++k)
      EXPECT_EQ(grid.Cell(static_cast<int>(k) + 1, 1), r.cells[k]) << "column " << k + 1;
  }
  EXPECT_TRUE(Errors().empty());
  fs::SetCurrentDirectory(cwd);
}

// The sets are delivered with the Italian yes letter. A new program folder in
// a language with another one gets them in that letter, so that an order file
// written with the letter the grid shows keeps its rotations; a set that is
// not as delivered keeps what it says, and Italian leaves every set alone.
TEST(SeedImport, ANewFolderTakesTheYesLetterOfItsLanguage) {
  const std::string shipped = test::SourceDir() + "/share/";
  const std::string cwd = fs::CurrentDirectory();
  for (const char* yes : {"S", "Y"}) {
    SCOPED_TRACE(yes);
    test::ScopedHome home;
    // A stock set of the user's, already there: seeding does not replace it.
    const std::string own = test::ReadBytes(shipped + "ImpDtPan.fpi") + "\r\n";
    test::WriteBytes(home.File("ImpDtPan.fpi"), own);
    ASSERT_TRUE(SeedProgramFolder(shipped, home.Path()));
    SetupWorkFolders();
    gText.YesLetter = yes;
    ASSERT_TRUE(LocaliseSeededImportSets(shipped, home.Path()));
    EXPECT_EQ(test::ReadBytes(home.File("ImpDtPan.fpi")), own);
    for (const Case& c : kCases) {
      if (std::string(c.file) == "ImpDtPan.fpi") continue;
      SCOPED_TRACE(c.file);
      gGlobal.LinearMode = c.bars;
      TImportParams delivered = DefaultImportParams(c.stock), kept = DefaultImportParams(c.stock);
      ASSERT_TRUE(LoadImportParams(shipped + c.file, delivered));
      ASSERT_TRUE(LoadImportParams(home.File(c.file), kept));
      const auto local = [&](const std::string& t) { return t == "S" ? std::string(yes) : t; };
      EXPECT_EQ(kept.RtzText, local(delivered.RtzText));
      for (int r = 1; r < kept.Fields.RowCount(); ++r)
        for (int col = kImpColPos; col < kImpFieldCols; ++col)
          EXPECT_EQ(kept.Fields.Cell(col, r), col == kImpColRead || col == kImpColInit
                                                  ? local(delivered.Fields.Cell(col, r))
                                                  : delivered.Fields.Cell(col, r))
              << "row " << r << " column " << col;
      delivered.RtzText = kept.RtzText;
      delivered.Fields = kept.Fields;
      EXPECT_EQ(ImportParamsLines(kept), ImportParamsLines(delivered)) << "nothing else changes";
    }

    // The order file of a new folder, in the letter its grid shows.
    gGlobal.LinearMode = false;
    test::WriteBytes(home.File("ordine.txt"),
                     test::CrLf({std::string("Door\tMDF\t6\t700\t400\t") + yes, "Side\tMDF\t4\t720\t560\tN"}));
    TImportParams params = DefaultImportParams(false);
    ASSERT_TRUE(LoadImportParams(ImportParamsPath(gGlinou.ImportParamsOrder), params));
    params.TextFile = "ordine.txt";
    gImpTxt.ImportIntoStock = false;
    gImpTxt.ImportUnattended = true;
    SetGridColumnLayout();
    SetPanelWords();
    GridData grid(gColumns.OrdColCount, 20);
    grid.Tag = 2;
    EXPECT_EQ(ImportTextRecords(grid, params, nullptr), 2);
    EXPECT_EQ(grid.Cell(gColumns.OrdColRot, 1), yes);
    EXPECT_EQ(grid.Cell(gColumns.OrdColRot, 2), " ");

    // Once localised, a set is the user's: a second pass changes nothing.
    const std::string once = test::ReadBytes(home.File("ImpDtOrd.fpi"));
    ASSERT_TRUE(LocaliseSeededImportSets(shipped, home.Path()));
    EXPECT_EQ(test::ReadBytes(home.File("ImpDtOrd.fpi")), once);
    if (std::string(yes) == "S") EXPECT_EQ(once, test::ReadBytes(shipped + "ImpDtOrd.fpi"));
  }
  EXPECT_TRUE(Errors().empty());
  fs::SetCurrentDirectory(cwd);
}

}  // namespace
}  // namespace talvem
