#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "exchange/TgEspDxf.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "printing/PlanFixture.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// One entity as ezdxf read it, or as the drawing's group codes give it.
struct Entity {
  std::string kind;  // "LINE", "TEXT", or what else was found
  std::string layer;
  std::vector<double> v;  // LINE: x1 y1 x2 y2; TEXT: x y height
  std::string text;
};

Entity Line(const std::string& layer, double x1, double y1, double x2, double y2) {
  return {"LINE", layer, {x1, y1, x2, y2}, ""};
}
Entity Text(const std::string& layer, double x, double y, double height, const std::string& text) {
  return {"TEXT", layer, {x, y, height}, text};
}

std::string Describe(const Entity& e) {
  std::string s = e.kind + " " + e.layer;
  for (double x : e.v) s += " " + std::to_string(x);
  return s + (e.text.empty() ? "" : " \"" + e.text + "\"");
}

void ExpectEntities(const std::vector<Entity>& got, const std::vector<Entity>& want) {
  ASSERT_EQ(got.size(), want.size()) << "first entity: " << (got.empty() ? "none" : Describe(got[0]));
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("entity " + std::to_string(i) + ": got " + Describe(got[i]) + ", want " + Describe(want[i]));
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].layer, want[i].layer);
    EXPECT_EQ(got[i].text, want[i].text);
    ASSERT_EQ(got[i].v.size(), want[i].v.size());
    for (std::size_t k = 0; k < want[i].v.size(); ++k) EXPECT_NEAR(got[i].v[k], want[i].v[k], 1e-9);
  }
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
    f.push_back(line.substr(start, bar - start));
  f.push_back(line.substr(start));
  return f;
}

// The entities of a drawing's lines, read by group code pairs as a DXF
// reader would; a line that is not a pair breaks the test.
std::vector<Entity> ParseDrawing(const std::vector<std::string>& lines) {
  std::vector<Entity> out;
  EXPECT_EQ(lines.size() % 2, 0u);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    if (code == "0") {
      if (value == "LINE" || value == "TEXT") out.push_back({value, "", {}, ""});
      continue;
    }
    if (out.empty()) continue;
    Entity& e = out.back();
    if (code == "8") {
      e.layer = value;
    } else if (code == "1") {
      e.text = value;
    } else if (code == "10" || code == "20" || code == "11" || code == "21" || code == "40") {
      e.v.push_back(std::stod(value));
    }
  }
  return out;
}

// --- ezdxf

enum class Ezdxf { kRead, kMissing };

// The drawings read by ezdxf through the helper script, one listing each;
// kMissing when /usr/bin/python3 or its ezdxf is not installed. Any other
// failure of the run fails the test.
Ezdxf ReadWithEzdxf(const std::vector<std::string>& drawings, const std::string& folder,
                    std::vector<std::vector<Entity>>& read) {
  const std::string python = "/usr/bin/python3";
  if (!fs::FileExists(python)) return Ezdxf::kMissing;
  const std::string script = test::SourceDir() + "/tests/exchange/dxf_entities.py";
  std::vector<std::string> listings;
  // Our own paths, each quoted for the shell.
  const auto quoted = [](const std::string& path) {
    EXPECT_EQ(path.find('\''), std::string::npos) << path;
    return " '" + path + "'";
  };
  std::string command = python + quoted(script);
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    listings.push_back(folder + "listing" + std::to_string(i) + ".txt");
    command += quoted(drawings[i]) + quoted(listings.back());
  }
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return Ezdxf::kMissing;
  EXPECT_EQ(status, 0) << command;
  read.clear();
  for (const std::string& listing : listings) {
    std::vector<Entity>& out = read.emplace_back();
    const auto rows = ReadTextLines(listing);
    EXPECT_TRUE(rows.has_value()) << listing;
    if (!rows) continue;
    for (const std::string& row : *rows) {
      const auto f = Split(row);
      if (f[0] == "LINE" && f.size() == 6) {
        out.push_back(Line(f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5])));
      } else if (f[0] == "TEXT" && f.size() >= 6) {
        // A text holding "|" comes in more fields: join them again.
        std::string text = f[5];
        for (std::size_t k = 6; k < f.size(); ++k) text += "|" + f[k];
        out.push_back(Text(f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), text));
      } else {
        out.push_back({f[0], f.size() > 1 ? f[1] : "", {}, ""});
      }
    }
  }
  return Ezdxf::kRead;
}

// The DXF writer on the plans of PlanFixture.h and a plan of its own, with
// the files in the DXF folder of a temporary data folder.
class EspDxf : public ::testing::Test {
 protected:
  void SetUp() override {
    test::PlanFixture::Prepare();
    gFolders.DataFolder = tmp_.Path();
    gFolders.DxfFolder = ".Archivi\\Dxf";
    ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Archivi/Dxf")));
  }

  static void OnlyOptions(bool panel, bool cutAxes, bool references, bool measures) {
    auto& p = gSysParams;
    p.DxfPanel = panel;
    p.DxfAxesCorner = false;
    p.DxfPieces = false;
    p.DxfRemnants = false;
    p.DxfHatch = false;
    p.DxfCutAxes = cutAxes;
    p.DxfCutEdges = false;
    p.DxfReferences = references;
    p.DxfMeasures = measures;
  }

  std::string DxfFolder() const { return tmp_.File("Archivi/Dxf/"); }

  // Writes the plan; the path of its file.
  std::string Export(const std::string& title) {
    const std::int64_t before = gEspDxf.DxfFileCount;
    ExportPlanDxf(title, *f_.Stock());
    EXPECT_EQ(gEspDxf.DxfFileCount, before + 1);
    return DxfFolder() + gEspDxf.DxfFileName;
  }

  Ezdxf Read(const std::vector<std::string>& drawings, std::vector<std::vector<Entity>>& read) {
    return ReadWithEzdxf(drawings, tmp_.Path(), read);
  }

  test::PlanFixture f_;
  test::TempFolder tmp_;
};

// The panel plan 3000 x 1500 with no trims, in whole units.
const std::vector<Entity> kPanelOutline = {
    Line("Pannello", 0, 0, 3000, 0), Line("Pannello", 3000, 0, 3000, 1500), Line("Pannello", 3000, 1500, 0, 1500),
    Line("Pannello", 0, 1500, 0, 0)};

constexpr const char* kNoEzdxf = "/usr/bin/python3 with ezdxf is not installed";

TEST_F(EspDxf, WithOnlyThePanelTheFileHoldsFourLines) {
  f_.BuildPanelPlan();
  OnlyOptions(true, false, false, false);
  std::vector<std::vector<Entity>> read;
  if (Read({Export("1/1")}, read) == Ezdxf::kMissing) GTEST_SKIP() << kNoEzdxf;
  ExpectEntities(read.at(0), kPanelOutline);
}

// The start options: panel, cut axes, references and sizes, each on its layer
// or all on layer "0". The cuts come newest first: x 2005, x 1000, then the
// full cut at y 600; each axis runs half a kerf past its ends and stops at the
// panel's edge. Texts: height 3000 div 150 = 20, at (x1 + 20, y2 - 40).
void ExpectStartOptionsDrawing(const std::vector<Entity>& got, bool layers) {
  const auto layer = [&](const char* name) { return std::string(layers ? name : "0"); };
  std::vector<Entity> want;
  for (Entity e : kPanelOutline) {
    e.layer = layer("Pannello");
    want.push_back(e);
  }
  want.push_back(Line(layer("Assi Tagli"), 2007.5, 0, 2007.5, 602.5));
  want.push_back(Line(layer("Assi Tagli"), 1002.5, 0, 1002.5, 602.5));
  want.push_back(Line(layer("Assi Tagli"), 0, 602.5, 3000, 602.5));
  want.push_back(Text(layer("Scritte"), 1025, 560, 20, "Fianco-1.000x600"));
  want.push_back(Text(layer("Scritte"), 20, 560, 20, "Anta-1.000x600"));
  ExpectEntities(got, want);
}

TEST_F(EspDxf, StartOptionsGiveOutlineCutAxesAndPieceTextsOnTheirLayersOrLayerZero) {
  f_.BuildPanelPlan();
  const std::string own = Export("1/2");
  gSysParams.DxfLayers = false;
  const std::string zero = Export("2/2");
  std::vector<std::vector<Entity>> read;
  if (Read({own, zero}, read) == Ezdxf::kMissing) GTEST_SKIP() << kNoEzdxf;
  ExpectStartOptionsDrawing(read.at(0), true);
  ExpectStartOptionsDrawing(read.at(1), false);
}

// A plan of its own in tenths of a millimetre (one decimal): net 1000 x 600
// with trims of 10 on the left and at the bottom, kerf 4, lengthwise cuts
// first. Outer rectangle (-10, -10)..(1000, 600): hatch step Round(1010 / 100)
// = 10; text height 10000 div 1500 = 6.
//   piece 1 "Anta" (notes "bordo") 25 x 12 at (0, 0), grain across: hatched across
//   piece 2 "Fianco destro lungo" 300 x 120.5 at (29, 0), no colour
//   remnant 50 x 15 at (980, 400), cut back to the panel's end: 20 x 15
//   scrap 28 x 18 at (970, 580) reaching both ends: 30 x 20
//   cuts: the full cut y 120.5..124.5 and the cut x 25..29 below it
TEST_F(EspDxf, EveryOptionWithTrimsDecimalsAndHatching) {
  SetDecimals(1);
  auto& p = gSysParams;
  p.Kerf = 40;
  p.StockTrimLeft = 100;
  p.StockTrimBottom = 100;
  p.CutPriority = 1;
  p.DxfPanel = p.DxfPieces = p.DxfRemnants = p.DxfHatch = true;
  p.DxfCutAxes = p.DxfCutEdges = p.DxfReferences = p.DxfMeasures = p.DxfLayers = true;
  gGlobal.PlanPrtCodes = gGlobal.PlanPrtNotes = gGlobal.PlanPrtRefs = true;
  f_.AddPanel(10040, 6040, "MDF 18");
  f_.AddItem(1, "Anta", 290, 160, 1, "bordo");
  f_.AddItem(2, "Fianco destro lungo", 3040, 1245, 1);
  using F = test::PlanFixture;
  F::Node(gListe.PlacedPieceList, 290, 160, 1, 1, 0, 0, f_.mat, GetColourRGB(16));
  F::Node(gListe.PlacedPieceList, 3040, 1245, 2, 1, 290, 0, f_.mat);
  F::Node(gListe.FreePanelList, 540, 190, 0, 1, 9800, 4000, f_.mat);
  F::Node(gListe.ScrapList, 320, 220, 0, 1, 9700, 5800, f_.mat);
  F::Node(gListe.CutList, 10040, 80, 0, 1, 0, 1205, f_.mat, 1);
  F::Node(gListe.CutList, 80, 1245, 0, 1, 250, 0, f_.mat, 2);

  const std::vector<Entity> want = {
      // The panel with its trims.
      Line("Pannello", -10, -10, 1000, -10), Line("Pannello", 1000, -10, 1000, 600),
      Line("Pannello", 1000, 600, -10, 600), Line("Pannello", -10, 600, -10, -10),
      // Piece 2, then piece 1 with its hatch across at x 10 and 20.
      Line("Pezzi", 29, 0, 329, 0), Line("Pezzi", 329, 0, 329, 120.5), Line("Pezzi", 329, 120.5, 29, 120.5),
      Line("Pezzi", 29, 120.5, 29, 0),
      Line("Pezzi", 0, 0, 25, 0), Line("Pezzi", 25, 0, 25, 12), Line("Pezzi", 25, 12, 0, 12),
      Line("Pezzi", 0, 12, 0, 0), Line("Pezzi", 10, 0, 10, 12), Line("Pezzi", 20, 0, 20, 12),
      // The remnant (980, 400)..(1000, 415), lines x + y = c for u = 10, 20, 30.
      Line("Resti e Scarti", 980, 400, 1000, 400), Line("Resti e Scarti", 1000, 400, 1000, 415),
      Line("Resti e Scarti", 1000, 415, 980, 415), Line("Resti e Scarti", 980, 415, 980, 400),
      Line("Resti e Scarti", 990, 400, 980, 410), Line("Resti e Scarti", 1000, 400, 985, 415),
      Line("Resti e Scarti", 1000, 410, 995, 415),
      // The scrap (970, 580)..(1000, 600), both families for u = 10 .. 40.
      Line("Resti e Scarti", 970, 580, 1000, 580), Line("Resti e Scarti", 1000, 580, 1000, 600),
      Line("Resti e Scarti", 1000, 600, 970, 600), Line("Resti e Scarti", 970, 600, 970, 580),
      Line("Resti e Scarti", 980, 580, 970, 590), Line("Resti e Scarti", 990, 580, 970, 600),
      Line("Resti e Scarti", 1000, 580, 980, 600), Line("Resti e Scarti", 1000, 590, 990, 600),
      Line("Resti e Scarti", 990, 580, 1000, 590), Line("Resti e Scarti", 980, 580, 1000, 600),
      Line("Resti e Scarti", 970, 580, 990, 600), Line("Resti e Scarti", 970, 590, 980, 600),
      // Trim axes half a kerf outside (bottom across the whole outer length,
      // left between them, clipped at the top), then the cut axes.
      Line("Assi Tagli", -10, -2, 1000, -2), Line("Assi Tagli", -2, -2, -2, 600),
      Line("Assi Tagli", 27, -2, 27, 122.5), Line("Assi Tagli", -2, 122.5, 1000, 122.5),
      // Trim edges at one kerf and at 0, then the edges of the cuts.
      Line("Bordi Tagli", -10, -4, 1000, -4), Line("Bordi Tagli", -4, 0, -4, 600),
      Line("Bordi Tagli", -10, 0, 1000, 0), Line("Bordi Tagli", 0, 0, 0, 600),
      Line("Bordi Tagli", 25, 0, 25, 120.5), Line("Bordi Tagli", 29, 0, 29, 120.5),
      Line("Bordi Tagli", 0, 120.5, 1000, 120.5), Line("Bordi Tagli", 0, 124.5, 1000, 124.5),
      // Code, notes, shortened reference and size; 18 characters do not fit
      // in 25 at height 6: Round(25 / 18) = 1.
      Text("Scritte", 35, 108.5, 6, "2-Fianco des...-300x120,5"), Text("Scritte", 1, 10, 1, "1 bordo-Anta-25x12")};
  const std::string file = Export("7\\15");
  EXPECT_EQ(gEspDxf.DxfFileName, "MDF 18_1000x600_7-15.dxf");
  std::vector<std::vector<Entity>> read;
  if (Read({file}, read) == Ezdxf::kMissing) GTEST_SKIP() << kNoEzdxf;
  ExpectEntities(read.at(0), want);
}

// --- Names and folders

TEST_F(EspDxf, FileNameJoinsMaterialSizeAndTitleInFileNameCharacters) {
  TPlanNode stock;
  stock.MatId = GetMaterialId("MDF 18");
  stock.NetL = 2800, stock.NetW = 2070;
  const struct {
    const char* title;
    const char* name;
  } cases[] = {{"1/5", "MDF 18_2800x2070_1-5.dxf"},
               {"7\\15", "MDF 18_2800x2070_7-15.dxf"},
               {"Piano 2/5 (prova)", "MDF 18_2800x2070_Piano 2-5 prova.dxf"}};
  for (const auto& c : cases) EXPECT_EQ(DxfPlanFileName(c.title, stock), c.name) << c.title;
  // 280,5 x 207,5 loses its decimal commas.
  SetDecimals(1);
  stock.NetL = 2805, stock.NetW = 2075;
  EXPECT_EQ(DxfPlanFileName("1/5", stock), "MDF 18_2805x2075_1-5.dxf");
  // Bars show one size.
  gGlobal.LinearMode = true, gGlobal.PanelMode = false;
  EXPECT_EQ(DxfPlanFileName("1/5", stock), "MDF 18_2805_1-5.dxf");
}

TEST_F(EspDxf, TitlesWithSeparatorsStayInTheDxfFolder) {
  f_.BuildPanelPlan();
  ExportPlanDxf("7/15", *f_.Stock());
  ExportPlanDxf("8\\15", *f_.Stock());
  EXPECT_EQ(fs::ListFiles(DxfFolder()),
            (std::vector<std::string>{"LAMINATO_3000x1500_7-15.dxf", "LAMINATO_3000x1500_8-15.dxf"}));
  EXPECT_TRUE(fs::ListFolders(DxfFolder()).empty());
  EXPECT_EQ(gEspDxf.DxfFileCount, 2);
  EXPECT_EQ(gEspDxf.DxfFileName, "LAMINATO_3000x1500_8-15.dxf");
  const std::string bytes = test::ReadBytes(DxfFolder() + "LAMINATO_3000x1500_8-15.dxf");
  const std::string start = "0\r\nSECTION\r\n2\r\nENTITIES\r\n", end = "0\r\nENDSEC\r\n0\r\nEOF\r\n";
  ASSERT_GT(bytes.size(), start.size() + end.size());
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
}

// A file that cannot be written (its folder missing, a folder of its name)
// is kept, with the system's reason, for the caller's one message; no other
// plan is written after it, and nothing is shown here.
TEST_F(EspDxf, AFileThatCannotBeWrittenIsKeptForTheCallerAndEndsTheExport) {
  f_.BuildPanelPlan();
  const struct {
    std::string folder, blocked, failure;
  } cases[] = {
      {".Archivi\\Manca", "", "Impossibile scrivere il file: " + tmp_.File("Archivi/Manca/LAMINATO_3000x1500_1-1.dxf") +
                                    " (No such file or directory)"},
      {".Archivi\\Dxf", "Archivi/Dxf/LAMINATO_3000x1500_1-1.dxf",
       "Impossibile scrivere il file: " + tmp_.File("Archivi/Dxf/LAMINATO_3000x1500_1-1.dxf") + " (Is a directory)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    gEspDxf = {};
    gFolders.DxfFolder = c.folder;
    if (!c.blocked.empty()) fs::CreateDirectories(tmp_.File(c.blocked));
    ExportPlanDxf("1/1", *f_.Stock());
    EXPECT_EQ(gEspDxf.DxfFailure, c.failure);
    ExportPlanDxf("2/2", *f_.Stock());
    EXPECT_EQ(gEspDxf.DxfFailure, c.failure);
    EXPECT_EQ(gEspDxf.DxfFileCount, 0);
    EXPECT_TRUE(gEspDxf.DxfFileName.empty());
    EXPECT_TRUE(ui::Scripted().shown.empty());
    EXPECT_FALSE(fs::DirectoryExists(tmp_.File("Archivi/Manca")));
    EXPECT_FALSE(fs::FileExists(tmp_.File("Archivi/Dxf/LAMINATO_3000x1500_2-2.dxf"))) << "no plan after it";
  }
}

// --- Numbers and text sizes

TEST_F(EspDxf, RealsHaveADecimalPointAndNoGrouping) {
  const struct {
    int separator;
    double x;
    const char* text;
  } cases[] = {{1, 1234.5, "1234.5"},      {0, 1234.5, "1234.5"},  {2, 1234567.25, "1234567.25"},
               {1, -2.5, "-2.5"},          {1, 0.1234567, "0.123457"}, {1, 0, "0"},
               {1, -0.0000001, "0"},       {1, 25.400000000000002, "25.4"}};
  for (const auto& c : cases) {
    gFormat.ThousandsSeparator = c.separator;
    EXPECT_EQ(FormatDxfReal(c.x), c.text) << c.x;
  }
}

TEST_F(EspDxf, PlanTextHeightFollowsTheSizeSetting) {
  const struct {
    std::int64_t decimals;
    TDim netL;
    std::int32_t size;
    std::int64_t height;
  } cases[] = {{0, 3000, 0, 20},   {0, 3000, -8, 8},   {0, 3000, 120, 20}, {0, 3000, 150, 40},
               {0, 3000, 250, 40}, {0, 3000, 300, 60}, {0, 3000, 50, 0},   {0, 100, 0, 1},
               {0, 30000, 0, 100}, {1, 30000, 0, 20},  {2, 30000, 0, 2}};
  for (const auto& c : cases) {
    SetDecimals(c.decimals);
    gSysParams.DxfTextSize = c.size;
    TPlanNode stock;
    stock.NetL = c.netL;
    EXPECT_EQ(DxfPlanTextHeight(stock), c.height) << c.netL << " / " << c.size << " / " << c.decimals;
  }
}

TDxfDrawing Drawing(double clipWidth, std::int64_t textHeight) {
  TDxfDrawing d;
  d.Layer = "Scritte";
  d.ClipX2 = clipWidth;
  d.ClipY2 = 1000;
  d.TextHeight = textHeight;
  return d;
}

TEST_F(EspDxf, TextShrinksToTheWidthOfItsPiece) {
  const struct {
    const char* text;
    double width;
    std::int64_t planHeight;
    double height;
  } cases[] = {{"Anta sinistra", 300, 20, 20},   // 13 x 20 fits in 300
               {"Fianco-60x40", 60, 20, 5},      // 12 characters in 60: Round(60 / 12)
               {"Anta-25x12", 25, 6, 2},         // Round(2.5) = 2
               {"Ripiano", 50, 8, 7},            // Round(7.14) = 7
               {"Schienale lungo", 3, 4, 1},     // never below 1
               {"", 10, 20, 20}};
  for (const auto& c : cases) {
    TDxfDrawing d = Drawing(1000, c.planHeight);
    WriteDxfText(d, c.text, {100, 200, 100 + c.width, 300});
    ExpectEntities(ParseDrawing(d.Lines), {Text("Scritte", 100 + c.height, 300 - 2 * c.height, c.height, c.text)});
  }
}

// --- Hatching (clip width 1000: step 10)

TEST_F(EspDxf, HatchAcrossStartsAtTheFirstStepRightOfTheEdge) {
  TDxfDrawing d = Drawing(1000, 1);
  WriteDxfHatch(d, 4, {23.5, 0, 50, 5});
  ExpectEntities(ParseDrawing(d.Lines), {Line("Scritte", 30, 0, 30, 5), Line("Scritte", 40, 0, 40, 5)});
  d.Lines.clear();
  WriteDxfHatch(d, 3, {0, 47, 8, 70});
  ExpectEntities(ParseDrawing(d.Lines), {Line("Scritte", 0, 50, 8, 50), Line("Scritte", 0, 60, 8, 60)});
}

TEST_F(EspDxf, HatchDiagonalsOfBothFamilies) {
  TDxfDrawing d = Drawing(1000, 1);
  WriteDxfHatch(d, 2, {0, 0, 15, 20});
  ExpectEntities(ParseDrawing(d.Lines), {Line("Scritte", 5, 0, 15, 10), Line("Scritte", 0, 5, 15, 20),
                                         Line("Scritte", 0, 15, 5, 20)});
  d.Lines.clear();
  WriteDxfHatch(d, 0, {0, 0, 15, 20});
  ExpectEntities(ParseDrawing(d.Lines), {Line("Scritte", 10, 0, 0, 10), Line("Scritte", 15, 5, 0, 20),
                                         Line("Scritte", 15, 15, 10, 20)});
}

TEST_F(EspDxf, HatchStepAndSmallRectangles) {
  TDxfDrawing d = Drawing(200, 1);  // Round(2) is below the smallest step 3
  WriteDxfHatch(d, 4, {0, 0, 7, 4});
  ExpectEntities(ParseDrawing(d.Lines), {Line("Scritte", 3, 0, 3, 4), Line("Scritte", 6, 0, 6, 4)});
  for (const TDxfRect& r : {TDxfRect{0, 0, 2.9, 50}, TDxfRect{0, 0, 50, 2.9}}) {
    d.Lines.clear();
    WriteDxfHatch(d, 1, r);
    EXPECT_TRUE(d.Lines.empty());
  }
  d.Lines.clear();
  WriteDxfHatch(d, -1, {0, 0, 50, 50});
  EXPECT_TRUE(d.Lines.empty());
  TDxfDrawing wide = Drawing(100000, 1);  // Round(1000) is above the largest step 300
  WriteDxfHatch(wide, 4, {0, 0, 700, 10});
  ExpectEntities(ParseDrawing(wide.Lines), {Line("Scritte", 300, 0, 300, 10), Line("Scritte", 600, 0, 600, 10)});
}

// --- Trims and cuts

TEST_F(EspDxf, TrimsRunBetweenTheSideLinesWithoutLengthwisePriority) {
  auto& p = gSysParams;
  p.StockTrimLeft = 100, p.StockTrimRight = 50, p.StockTrimTop = 30, p.StockTrimBottom = 100;
  TDxfDrawing d = Drawing(0, 1);
  d.ClipX1 = -100, d.ClipY1 = -100, d.ClipX2 = 10050, d.ClipY2 = 6030;
  TPlanNode stock;
  stock.NetL = 10000, stock.NetW = 6000;
  WriteDxfTrims(d, stock, 5, 20);
  d.Layer = "0";
  ExpectEntities(ParseDrawing(d.Lines),
                 {Line("Scritte", -15, -20, 10015, -20), Line("Scritte", -15, 6020, 10015, 6020),
                  Line("Scritte", -20, -100, -20, 6030), Line("Scritte", 10020, -100, 10020, 6030)});
  p.StockTrimTop = 0, p.StockTrimRight = 0;
  d.Lines.clear();
  WriteDxfTrims(d, stock, 0, 0);
  ExpectEntities(ParseDrawing(d.Lines), {Line("0", 0, 0, 10000, 0), Line("0", 0, -100, 0, 6000)});
}

TEST_F(EspDxf, CutsWithoutSizeAreSkippedOnlyWithAKerf) {
  TDxfDrawing d = Drawing(1000, 1);
  TPlanNode cut;
  cut.X = 100, cut.Y = 0, cut.NetL = 0, cut.NetW = 500;
  gSysParams.Kerf = 5;
  WriteDxfCut(d, true, cut);
  EXPECT_TRUE(d.Lines.empty());
  gSysParams.Kerf = 0;
  WriteDxfCut(d, true, cut);
  WriteDxfCut(d, false, cut);
  ExpectEntities(ParseDrawing(d.Lines), {Line("Scritte", 100, 0, 100, 500), Line("Scritte", 100, 0, 100, 500)});
}

// The axis of a cut lies half a blade past the piece before it (the cut
// starts where the piece ends), also where less than a blade is left before
// the next cut or the sheet's edge: there the blade reaches past the edge,
// never into the piece. Blade 5 on a sheet 2800 x 1000.
TEST_F(EspDxf, ACutAxisLiesHalfABladePastThePieceAlsoBesideANarrowStrip) {
  gSysParams.Kerf = 5;
  const struct {
    const char* name;
    TDim x, y, l, w;
    Entity axis;
  } cases[] = {
      {"a whole blade", 1000, 0, 5, 600, Line("Scritte", 1002.5, 0, 1002.5, 602.5)},
      {"1 left before the sheet's edge", 2799, 0, 1, 600, Line("Scritte", 2801.5, 0, 2801.5, 602.5)},
      {"3 left before the next cut", 0, 967, 500, 3, Line("Scritte", 0, 969.5, 502.5, 969.5)},
      {"4 left beside a shelf", 1145, 0, 4, 560, Line("Scritte", 1147.5, 0, 1147.5, 562.5)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TDxfDrawing d = Drawing(2800, 1);
    TPlanNode cut;
    cut.X = k.x, cut.Y = k.y, cut.NetL = k.l, cut.NetW = k.w;
    WriteDxfCut(d, true, cut);
    ExpectEntities(ParseDrawing(d.Lines), {k.axis});
  }
}

}  // namespace
}  // namespace talvem
