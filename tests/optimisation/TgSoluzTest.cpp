// The solution file: the golden file read into exact lists and written back
// byte for byte, round trips under other decimals and separators, the layout
// of an empty solution, the older layout, and broken files that must leave
// the solution in memory alone.
#include "optimisation/TgSoluz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgPrezzo_Quote.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {

// What the file keeps of a node, and what a reading derives from it.
struct NodeRow {
  // Field order is the order of the brace lists in Rows and N, so moving a field shifts values
  // between columns without a compile error; NetL and NetW are derived net sizes, which N sets to
  // the gross size less 40.
  TDim L, W;
  std::int64_t ItemId, Qty;
  double SortKey;
  std::int64_t PlanKey;
  TDim X, Y;
  std::int64_t MatId, TwinState;
  TDim Aux2, Aux1;
  std::int64_t Colour;
  TDim NetL, NetW;
  std::int64_t QtyAsked, QtyTotal;
  // The defaulted comparison lets one EXPECT_EQ check a whole row; SortKey, a double, is compared
  // exactly, so a key that changes in its last bit on a round trip fails.
  bool operator==(const NodeRow&) const = default;
};

// Googletest finds this PrintTo by argument-dependent lookup in namespace talvem, so a failed
// comparison prints every field by name instead of raw bytes.
void PrintTo(const NodeRow& n, std::ostream* os) {
  *os << "{L " << n.L << " W " << n.W << " id " << n.ItemId << " q " << n.Qty << " key " << n.SortKey << " plan "
      << n.PlanKey << " x " << n.X << " y " << n.Y << " mat " << n.MatId << " twin " << n.TwinState << " aux2 "
      << n.Aux2 << " aux1 " << n.Aux1 << " col " << n.Colour << " net " << n.NetL << "x" << n.NetW << " asked "
      << n.QtyAsked << " total " << n.QtyTotal << "}";
}

// One item record as Rows copies it; the three texts come first, matching the record's first file
// line, which holds them joined by bars.
struct ItemRow {
  std::string Rif, Note, RotPr;
  std::int64_t idP, nPez3i;
  TDim Larg, Altz;
  std::string Mat;
  TDim rmLarg, rmAltz, rmArea, rmMinD;
  std::int64_t nPez4t, nPez5p;
  bool operator==(const ItemRow&) const = default;
};

void PrintTo(const ItemRow& r, std::ostream* os) {
  *os << "{" << r.Rif << "|" << r.Note << "|" << r.RotPr << "| id " << r.idP << " n " << r.nPez3i << " " << r.Larg
      << "x" << r.Altz << " " << r.Mat << " rm " << r.rmLarg << "," << r.rmAltz << "," << r.rmArea << ","
      << r.rmMinD << " t " << r.nPez4t << " p " << r.nPez5p << "}";
}

struct MaterialRow {
  std::string Name;
  std::int64_t Id;
  bool operator==(const MaterialRow&) const = default;
};

void PrintTo(const MaterialRow& m, std::ostream* os) { *os << "{" << m.Name << " " << m.Id << "}"; }

namespace {

using Nodes = std::vector<NodeRow>;
using Items = std::vector<ItemRow>;

// Walks the list through Next up to the null end, head first, so a null list gives an empty
// vector; the copies outlive FreeSolutionLists, which lets a test compare a solution after the
// lists are freed and read again.
Nodes Rows(const TPlanNode* list) {
  Nodes rows;
  for (const TPlanNode* n = list; n; n = n->Next) {
    rows.push_back({n->L, n->W, n->ItemId, n->Qty, n->SortKey, n->PlanKey, n->X, n->Y, n->MatId, n->TwinState,
                    n->Aux2, n->Aux1, n->Colour, n->NetL, n->NetW, n->QtyAsked, n->QtyTotal});
  }
  return rows;
}

// The same walk for item records, which link through pSucc.
Items Rows(const rProdIniz* list) {
  Items rows;
  for (const rProdIniz* r = list; r; r = r->pSucc) {
    rows.push_back({r->sRif3, r->sNote3, r->sRotPr, r->idP, r->nPez3i, r->Larg, r->Altz, r->sMat, r->rmLarg,
                    r->rmAltz, r->rmArea, r->rmMinD, r->nPez4t, r->nPez5p});
  }
  return rows;
}

// Reads the global material list in its stored order; the golden file's two materials come back as
// NOCE then ROVERE.
std::vector<MaterialRow> MaterialRows() {
  std::vector<MaterialRow> rows;
  for (const TMaterialEntry* e = gListe.MaterialList; e; e = e->Next) rows.push_back({e->Name, e->Id});
  return rows;
}

// Every list in memory, for comparing whole solutions.
struct Solution {
  // The seven node lists in the fixed order of Current: order pieces, free panels, loaded panels,
  // placed pieces, used panels, scrap and cuts.
  std::vector<Nodes> nodes;
  std::vector<MaterialRow> materials;
  Items panelItems, pieceItems;
  bool operator==(const Solution&) const = default;
};

// Copies every list into values, so the result can still be compared after the globals are freed,
// refilled or left alone by a failed reading.
Solution Current() {
  const auto& g = gListe;
  return {{Rows(g.OrderPieceList), Rows(g.FreePanelList), Rows(g.LoadedPanelList), Rows(g.PlacedPieceList),
           Rows(g.UsedPanelList), Rows(g.ScrapList), Rows(g.CutList)},
          MaterialRows(),
          Rows(g.PanelItemList),
          Rows(g.PieceItemList)};
}

// A node as the golden file holds it, with the file's kerf of 40 units.
NodeRow N(TDim l, TDim w, std::int64_t id, double key, std::int64_t plan, TDim x, TDim y, std::int64_t mat,
          std::int64_t twin = 0, TDim aux2 = 0, TDim aux1 = 0, std::int64_t colour = 0) {
  // Quantity, quantity asked and total are always 1 here and the net sizes are the gross ones less
  // the kerf; for example N(7245, 3540, ...) gives NetL 7205 and NetW 3500.
  return {l, w, id, 1, key, plan, x, y, mat, twin, aux2, aux1, colour, l - 40, w - 40, 1, 1};
}

// kMarker closes each padded block and kListEnd closes each list; an empty solution has the marker
// after its parameter padding, then one list end for each of its ten lists.
const char* const kMarker = "@#\xA7";
const char* const kListEnd = "[FineListaSoluz]";

class SolutionFile : public ::testing::Test {
 protected:
  // Both folders point at the temporary folder, so a bare name such as Righe.pdt is written and
  // read there.
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
  }
  // Frees the global lists after each test, so nodes and records made by one test are not seen by
  // the next.
  void TearDown() override { FreeSolutionLists(true); }

  static std::string GoldenPath() { return test::DataDir() + "/optimisation/Soluzione.pdt"; }
  // The golden file as lines without their ends: the base that GoldenWith edits and Put writes
  // back with CR LF ends.
  static std::vector<std::string> GoldenLines() { return *ReadTextLines(GoldenPath()); }

  // The lines as a file in the temporary folder; its path.
  std::string Put(const std::string& name, const std::vector<std::string>& lines) const {
    const std::string path = tmp_.File(name);
    test::WriteBytes(path, test::CrLf(lines));
    return path;
  }

  // The bytes that WriteSolutions gives now: every list and parameter kept.
  std::string Snapshot(const std::string& name) const {
    // EXPECT rather than ASSERT because a fatal googletest assertion cannot be used in a function
    // that returns a value; comparing two snapshots compares every saved list and parameter at
    // once.
    const std::string path = tmp_.File(name);
    EXPECT_TRUE(WriteSolutions(path));
    return test::ReadBytes(path);
  }

  // Texts the scripted interface showed as messages, in order; read and write errors are checked
  // through it.
  static std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

// ---- The golden file --------------------------------------------------------

TEST_F(SolutionFile, GoldenFileReadsIntoTheExactListsWithTheFilesDecimalsAndKerf) {
  // The program runs with other decimals, kerf and separator than the file.
  SetDecimals(0);
  // Different from the file's decimals 1, kerf 40 and separator 1, so each expectation below shows
  // the value came from the file.
  gSysParams.Kerf = 5;
  gFormat.ThousandsSeparator = 0;

  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  EXPECT_TRUE(Messages().empty());

  // The only order piece: twin state 1 and colour 3, with the net size 7205 by 3500 derived from
  // the file's kerf of 40.
  EXPECT_EQ(Rows(gListe.OrderPieceList), (Nodes{N(7245, 3540, 2, 25647300, 0, 0, 0, 2, 1, 0, 0, 3)}));
  EXPECT_EQ(Rows(gListe.FreePanelList),
            (Nodes{N(25040, 12540, 2, 12.5, 0, 0, 0, 2), N(28040, 16700, 1, 0, 1, 0, 4040, 1)}));
  EXPECT_EQ(Rows(gListe.LoadedPanelList),
            (Nodes{N(25040, 12540, 2, 12.5, 0, 0, 0, 2), N(28040, 20740, 1, 7.5, 0, 0, 0, 1)}));
  // The two placed pieces share a sort key; the second has id -1, the first's sizes swapped and
  // twin state 2, and each gross size is 40 above its aux value.
  EXPECT_EQ(Rows(gListe.PlacedPieceList), (Nodes{N(6040, 4040, 1, 24401600, 1, 6040, 0, 1, 1, 6000, 4000),
                                                 N(4040, 6040, -1, 24401600, 1, 12080, 0, 1, 2, 4000, 6000)}));
  EXPECT_EQ(Rows(gListe.UsedPanelList), (Nodes{N(28040, 20740, 1, 0, 1, 0, 0, 1)}));
  EXPECT_EQ(Rows(gListe.ScrapList), (Nodes{N(11960, 4040, 1, 0, 1, 16120, 0, 1)}));
  // Cuts carry sort key -1 and are numbered 1 to 3 in the colour field; the third starts at X -40,
  // left of the panel's origin.
  EXPECT_EQ(Rows(gListe.CutList), (Nodes{N(28040, 80, 0, -1, 1, 0, 4000, 1, 0, 0, 0, 1),
                                         N(80, 4040, 0, -1, 1, 6000, 0, 1, 0, 0, 0, 2),
                                         N(80, 4040, 0, -1, 1, -40, 0, 1, 0, 0, 0, 3)}));
  // Material names come back upper case, while the item records keep the mixed case Rovere and
  // Noce.
  EXPECT_EQ(MaterialRows(), (std::vector<MaterialRow>{{"NOCE", 2}, {"ROVERE", 1}}));
  EXPECT_EQ(Rows(gListe.PanelItemList),
            (Items{{"Rovere 19", "lotto A", "1", 1, 1, 28040, 20740, "Rovere", 3000, 2500, 0, 0, 1, 1},
                   {"Noce canaletto", "", "2", 2, 1, 25040, 12540, "Noce", 0, 0, 0, 0, 1, 0}}));
  EXPECT_EQ(Rows(gListe.PieceItemList),
            (Items{{"Anta cucina", "qualit\xE0 A", "S", 1, 2, 6040, 4040, "Rovere", 0, 0, 0, 0, 2, 2},
                   {"Fianco", "", "N", 2, 1, 7245, 3540, "Noce", 0, 0, 0, 0, 1, 0}}));
  // Nodes read keep no twin link and no remnant mark.
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
    EXPECT_EQ(n->Twin, nullptr);
    EXPECT_FALSE(n->RemnantMark);
  }
}

TEST_F(SolutionFile, GoldenFileSetsTheRunParameters) {
  // Cleared first so the expectation below shows that reading turns field help on.
  gSysParams.ShowFieldHelp = false;
  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  const auto& p = gSysParams;
  // One decimal means ten stored units per shown unit: the file's first node length, written
  // 724,5, is stored as 7245.
  EXPECT_EQ(gUnits.Decimals, 1);
  EXPECT_EQ(gUnits.UnitsFactor, 10);
  EXPECT_EQ(gOtzVal.IterationCounter, 18734);
  EXPECT_EQ(p.SelectedOtzKind, 4);
  EXPECT_EQ(gOtzVal.RunOtzKind, 1);
  EXPECT_DOUBLE_EQ(gOtzVal.RunStartTime, 0.000741);
  EXPECT_EQ(p.Kerf, 40);
  EXPECT_EQ(gOtzVal.OtzKindList, "iMax=1 *187 ^9120|");
  EXPECT_TRUE(p.ShowFieldHelp);
  EXPECT_EQ(p.DefaultMaterial, "Rovere");
  EXPECT_EQ(p.StockTrimRight, 100);
  EXPECT_EQ(p.StockTrimLeft, 100);
  EXPECT_EQ(p.StockTrimBottom, 50);
  EXPECT_EQ(p.ProductMarginL, 5);
  EXPECT_EQ(p.RemnantMinW, 3000);
  EXPECT_EQ(p.RemnantMinH, 2500);
  EXPECT_EQ(p.MaxCutHeight, 21000);
  EXPECT_DOUBLE_EQ(p.Coverage, 95.5);
  EXPECT_DOUBLE_EQ(p.MaxMinutes, 1440);
  EXPECT_DOUBLE_EQ(p.MaxTrials, 3000);
  EXPECT_EQ(p.SumMinPlans, 2);
  EXPECT_EQ(p.SumMultiple, 3);
  EXPECT_TRUE(p.PlanPrtSeparatorAll);  // inverted "0"
  EXPECT_TRUE(p.CostUseMarkup);
  EXPECT_EQ(p.CostMarkup1, "15%");
  EXPECT_EQ(p.PriceFormat, 0);         // stored as 999
  EXPECT_EQ(p.CutPriority, 1);
  EXPECT_TRUE(p.StandardIfManyPieces);  // inverted "0"
  EXPECT_EQ(gOtzVal.OtzKindShort, "ELB");
  EXPECT_EQ(p.CostOtherLines1, "Trasporto|25|");
  EXPECT_TRUE(p.RemnantAreaRule);
  EXPECT_EQ(p.RemnantMinArea, 900000);
  EXPECT_EQ(gQuote.QuoteClientData, "Falegnameria Rossi|");
  EXPECT_EQ(gQuote.QuoteState, 2);
  EXPECT_EQ(p.CoverageLevel, 2);
  EXPECT_EQ(p.Qty2Format, 12);
  EXPECT_EQ(gUnits.AreaFormat, 0);
  EXPECT_EQ(gUnits.LengthFormat, 13);
  EXPECT_TRUE(gGlinou.DrawPhoto);
  EXPECT_FALSE(gGlinou.DrawPieces);  // inverted "1"
  EXPECT_TRUE(gGlinou.DrawCuts);
  EXPECT_EQ(p.PanelWordUserPl, "Lastre");
  EXPECT_FALSE(p.GroupEqualPlansDxf);
  EXPECT_EQ(gFormat.ThousandsSeparator, 1);
  EXPECT_DOUBLE_EQ(gUnits.UnitsPerMetreCustom, 3937.007874);
  EXPECT_TRUE(p.PlanPrtCodesOne);
  EXPECT_EQ(p.SplitOverlap, 20);  // an integer line: not scaled
  EXPECT_EQ(p.TolPercent, 5);
  EXPECT_EQ(p.SumRounding, 1);
  // The limits just read are the limits in force.
  EXPECT_EQ(gOtzVal.CurRemnantMinW, 3000);
  EXPECT_EQ(gOtzVal.CurRemnantMinArea, 900000);
  EXPECT_TRUE(gOtzVal.CurRemnantAreaRule);
}

TEST_F(SolutionFile, GoldenListsWrittenGiveTheGoldenBytes) {
  // Reading and writing back must give the golden bytes exactly, line ends and padding included.
  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  // The file's separator is "."; its large numbers must still be written
  // without grouping.
  ASSERT_EQ(gFormat.ThousandsSeparator, 1);
  EXPECT_EQ(Snapshot("Copia.pdt"), test::ReadBytes(GoldenPath()));
}

// ---- Round trips ------------------------------------------------------------

// A solution made the way a run makes it.
void BuildSolution() {
  auto& g = gListe;
  // The ids come from the material list, so these calls also fill MaterialRows for the solution
  // being built.
  const std::int64_t rovere = GetMaterialId("Rovere");
  const std::int64_t noce = GetMaterialId("Noce");
  // Several sizes end in digits other than 0, such as 3541 and 25043, so a round trip that dropped
  // or rounded a decimal would change them.
  AddNode(g.OrderPieceList, 77000001, 7245, 3541, 2, 3, 0, 0, 0, noce, 0, 0, 5);
  AddNode(g.FreePanelList, 87654321, 25043, 12541, 2, 1, 0, 0, 0, noce, 0, 0, 0);
  AddNode(g.FreePanelList, 0, 28040, 16705, 1, 1, 1, 0, 4041, rovere, 0, 0, 0);
  AddNode(g.LoadedPanelList, 12, 28040, 20745, 1, 2, 0, 0, 0, rovere, 0, 0, 0);
  TPlanNode* piece = AddNode(g.PlacedPieceList, 24401600, 6045, 4040, 1, 1, 1, 6045, 0, rovere, 6001, 3999, 7);
  // The twin states are set after AddNode, as on the golden placed pieces: 1 for the first piece
  // and 2 for the copy with swapped sizes.
  piece->TwinState = 1;
  TPlanNode* twin = AddNode(g.PlacedPieceList, 24401600, 4040, 6045, -1, 1, 1, 12085, 0, rovere, 3999, 6001, 7);
  twin->TwinState = 2;
  AddNode(g.UsedPanelList, 0, 28040, 20745, 1, 1, 1, 0, 0, rovere, 0, 0, 0);
  AddNode(g.ScrapList, 0, 11955, 4040, 1, 1, 1, 16125, 0, rovere, 0, 0, 0);
  AddNode(g.CutList, -1, 28040, 80, 0, 1, 1, 0, 4000, rovere, 0, 0, 1);
  AddNode(g.CutList, -1, 80, 4040, 0, 1, 1, 0, 0, rovere, 0, 0, 2);  // shifted back by a kerf
  AddItemRecord(g.PanelItemList, "Rovere 19", "Rovere", "1", "", "lotto A", 20745, 28040, 2, 2, 1);
  AddItemRecord(g.PieceItemList, "Anta cucina", "Rovere", "S", "", "qualit\xE0", 4040, 6045, 3, 2, 1);
  AddItemRecord(g.PieceItemList, "Fianco", "Noce", "N", "", "", 3541, 7245, 3, 3, 2);
  g.PieceItemList->nPez5p = 1;
}

// Values each reading must bring back; every round-trip case sets other values in between, so an
// unread parameter would show.
void SetRunParams() {
  auto& p = gSysParams;
  p.Kerf = 40;
  p.MaxCutHeight = 21005;
  p.RemnantMinW = 3000;
  p.MaxTrials = 3000;
  p.MaxMinutes = 1440;
  p.Coverage = 95.25;
  p.DefaultMaterial = "Rovere";
  p.PriceFormat = 0;
  p.SplitOverlap = 25;
  gUnits.UnitsPerMetreCustom = 1234.5;
  gOtzVal.IterationCounter = 1234567;
  gOtzVal.OtzKindShort = "MAT";
  gQuote.QuoteClientData = "Rossi|Via Roma 1|";
}

// The same solution saved by another editor: LF or CR LF line ends, the last
// line with or without its end, Windows-1252 or UTF-8 (with or without a mark).
// Every form reads into the same lists and parameters, markers and all.
TEST_F(SolutionFile, OtherLineEndsAndUtf8ReadIntoTheSameLists) {
  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  const Solution golden = Current();
  const std::string params = Snapshot("Golden.pdt");
  // The golden lines with LF ends; lastOpen is the same text without the final LF.
  std::string lf;
  for (const std::string& line : GoldenLines()) lf += line + "\n";
  const std::string lastOpen = lf.substr(0, lf.size() - 1);
  std::string crlf = test::CrLf(GoldenLines());
  // CrLf ends the last line too; those two bytes are dropped to leave the last line open.
  ASSERT_EQ(crlf.substr(crlf.size() - 2), "\r\n");
  crlf.resize(crlf.size() - 2);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Cp1252ToUtf8 turns single bytes such as the accented letter in qualità into two-byte UTF-8;
  // the last case also puts the UTF-8 byte order mark in front.
  const Case cases[] = {{"lf", lf},
                        {"last line open", lastOpen},
                        {"utf-8", Cp1252ToUtf8(lf)},
                        {"utf-8 with mark, crlf, last line open", "\xEF\xBB\xBF" + Cp1252ToUtf8(crlf)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Freed and given a wrong kerf on every pass, so each reading must bring back lists and
    // parameters by itself.
    FreeSolutionLists(true);
    gSysParams.Kerf = 3;
    const std::string path = tmp_.File("Altro.pdt");
    test::WriteBytes(path, c.bytes);
    ASSERT_TRUE(ReadSolutions(path));
    EXPECT_EQ(Current(), golden);
    // Equal bytes from a fresh snapshot show that every parameter read matches the golden reading.
    EXPECT_EQ(Snapshot("Altro2.pdt"), params);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SolutionFile, SolutionReadsBackIdenticalUnderOtherDecimalsAndSeparators) {
  struct Case {
    std::int64_t writeDecimals;
    int writeSeparator;
    std::int64_t readDecimals;
    int readSeparator;
  };
  // Each case writes under one decimals and separator setting and reads under another: the first
  // writes with 0 decimals and separator 1 and reads with 2 and 0, and the reading must restore 0
  // and 1 from the file.
  const Case cases[] = {{0, 1, 2, 0}, {1, 0, 0, 2}, {2, 2, 1, 1}, {2, 1, 0, 0}, {1, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "decimals " << c.writeDecimals << "->" << c.readDecimals << ", separator "
                                    << c.writeSeparator << "->" << c.readSeparator);
    FreeSolutionLists(true);
    SetDecimals(c.writeDecimals);
    gFormat.ThousandsSeparator = c.writeSeparator;
    SetRunParams();
    BuildSolution();
    const Solution written = Current();
    const std::string bytes = Snapshot("Giro.pdt");

    // Another solution and other settings in memory before the reading.
    FreeSolutionLists(true);
    AddNode(gListe.CutList, 5, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    SetDecimals(c.readDecimals);
    gFormat.ThousandsSeparator = c.readSeparator;
    gSysParams.Kerf = 3;
    gSysParams.MaxTrials = 1;
    gSysParams.MaxCutHeight = 7;

    ASSERT_TRUE(ReadSolutions(tmp_.File("Giro.pdt")));
    EXPECT_EQ(Current(), written);
    // The reading adopts the writer's decimals and thousands separator, whatever was set before
    // it.
    EXPECT_EQ(gUnits.Decimals, c.writeDecimals);
    EXPECT_EQ(gFormat.ThousandsSeparator, c.writeSeparator);
    EXPECT_EQ(gSysParams.Kerf, 40);
    EXPECT_EQ(gSysParams.MaxCutHeight, 21005);
    EXPECT_DOUBLE_EQ(gSysParams.MaxTrials, 3000);
    EXPECT_DOUBLE_EQ(gSysParams.MaxMinutes, 1440);
    EXPECT_DOUBLE_EQ(gSysParams.Coverage, 95.25);
    EXPECT_DOUBLE_EQ(gUnits.UnitsPerMetreCustom, 1234.5);
    EXPECT_EQ(gOtzVal.IterationCounter, 1234567);
    EXPECT_EQ(gQuote.QuoteClientData, "Rossi|Via Roma 1|");
    // Every parameter line comes back the same.
    EXPECT_EQ(Snapshot("Ancora.pdt"), bytes);
    EXPECT_TRUE(Messages().empty());
  }
}

// A material may bear the name of the list end: it stays a material, and the
// item lists after it keep their places.
TEST_F(SolutionFile, AMaterialNamedLikeTheListEndReadsBackAsAMaterial) {
  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  ASSERT_NE(gListe.MaterialList, nullptr);
  // Renames the first material to the list end text, so a reader that ended the list at that text
  // would lose a material and shift the item lists after it.
  gListe.MaterialList->Name = kListEnd;
  const Solution before = Current();
  const std::string bytes = Snapshot("Fine.pdt");
  FreeSolutionLists(true);
  ASSERT_TRUE(ReadSolutions(tmp_.File("Fine.pdt")));
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(Snapshot("Ancora.pdt"), bytes);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SolutionFile, NumbersAreWrittenWithoutThousandsGrouping) {
  // With two decimals, stored 210055 is written 2100,55 and stored 123456 as 1234,56, with a
  // decimal comma; separator 1 must still leave 3000 ungrouped.
  SetDecimals(2);
  gFormat.ThousandsSeparator = 1;
  gSysParams.MaxTrials = 3000;
  gSysParams.MaxCutHeight = 210055;
  AddNode(gListe.OrderPieceList, 25647300, 123456, 2000, 1, 1, 0, 0, 0, 1, 0, 0, 0);
  // A bare name, written into the archive folder, which SetUp made the temporary folder.
  ASSERT_TRUE(WriteSolutions("Righe.pdt"));
  const auto lines = *ReadTextLines(tmp_.File("Righe.pdt"));
  EXPECT_EQ(lines[23], "3000");     // line 24, MaxTrials
  EXPECT_EQ(lines[16], "2100,55");  // line 17, MaxCutHeight
  EXPECT_EQ(lines[273], "1234,56");  // first node: L
  EXPECT_EQ(lines[277], "25647300");  // its sort key
}

TEST_F(SolutionFile, ReferenceWithSeparatorIsWrittenWithABlank) {
  // The bar separates the fields of the record's first line, so each bar inside a reference or
  // note is written as a blank and reads back as one.
  AddItemRecord(gListe.PieceItemList, "Anta|1", "Rovere", "S", "", "a|b", 400, 600, 1, 1, 1);
  ASSERT_TRUE(WriteSolutions("Rif.pdt"));
  const auto lines = *ReadTextLines(tmp_.File("Rif.pdt"));
  // Head, parameters and padding, seven empty lists, the empty materials list
  // and the empty panel items: the piece record starts on line 283.
  EXPECT_EQ(lines[282], "Anta 1|a b|S|");
  FreeSolutionLists(true);
  ASSERT_TRUE(ReadSolutions("Rif.pdt"));
  ASSERT_NE(gListe.PieceItemList, nullptr);
  EXPECT_EQ(gListe.PieceItemList->sRif3, "Anta 1");
  EXPECT_EQ(gListe.PieceItemList->sNote3, "a b");
}

TEST_F(SolutionFile, TinySortKeyWritesAnEmptyLineAndReadsBackAsZero) {
  TPlanNode* n = AddNode(gListe.FreePanelList, 0, 100, 100, 1, 1, 0, 0, 0, 1, 0, 0, 0);
  // A key this small is written as an empty line, and an empty line reads back as 0.
  n->SortKey = 0.000006;
  ASSERT_TRUE(WriteSolutions("Chiave.pdt"));
  const auto lines = *ReadTextLines(tmp_.File("Chiave.pdt"));
  // After the empty order list, line 5 of the first panel node.
  EXPECT_EQ(lines[274], "100");
  EXPECT_EQ(lines[278], "");
  ASSERT_TRUE(ReadSolutions("Chiave.pdt"));
  ASSERT_NE(gListe.FreePanelList, nullptr);
  EXPECT_EQ(gListe.FreePanelList->SortKey, 0);
}

// ---- Layout -----------------------------------------------------------------

TEST_F(SolutionFile, EmptySolutionHasTheHeadParametersPaddingAndTenListEnds) {
  // An empty solution: the head line, parameters through 152 lines, empty padding up to the marker
  // as the 273rd line, then ten list ends.
  ASSERT_TRUE(WriteSolutions("Vuota.pdt"));
  const auto lines = *ReadTextLines(tmp_.File("Vuota.pdt"));
  ASSERT_EQ(lines.size(), 283u);
  EXPECT_EQ(lines[0], "@2#");
  for (int i = 153; i <= 272; ++i) EXPECT_EQ(lines[i - 1], "") << "line " << i;
  EXPECT_EQ(lines[272], kMarker);
  for (int i = 274; i <= 283; ++i) EXPECT_EQ(lines[i - 1], kListEnd) << "line " << i;
  // The marker is the section sign of Windows-1252, one byte.
  EXPECT_NE(test::ReadBytes(tmp_.File("Vuota.pdt")).find("\r\n@#\xA7\r\n"), std::string::npos);

  // State that reading the empty file must clear: a cut node and a material entry.
  AddNode(gListe.CutList, 5, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0);
  GetMaterialId("Rovere");
  ASSERT_TRUE(ReadSolutions("Vuota.pdt"));
  EXPECT_EQ(Current(), (Solution{std::vector<Nodes>(7), {}, {}, {}}));
  // The live counters show the old node and material were freed, not only unlinked.
  EXPECT_EQ(LivePlanNodes(), 0);
  EXPECT_EQ(LiveMaterialEntries(), 0);
}

TEST_F(SolutionFile, BareNameGoesIntoTheArchiveFolder) {
  // Writing and reading with a bare name both go to the archive folder, which here differs from
  // the data folder.
  const std::string archive = tmp_.File("Archivio/");
  fs::CreateDirectories(archive);
  gFolders.ArchiveFolder = archive;
  ASSERT_TRUE(WriteSolutions("Piano.pdt"));
  EXPECT_TRUE(fs::FileExists(archive + "Piano.pdt"));
  EXPECT_TRUE(ReadSolutions("Piano.pdt"));
}

TEST_F(SolutionFile, FileThatCannotBeWrittenIsReported) {
  // The folder manca does not exist, so the write fails and the message carries the path and the
  // system's error text.
  const std::string name = tmp_.File("manca/Piano.pdt");
  EXPECT_FALSE(WriteSolutions(name));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"ERRORE: Salvataggio Soluzioni: " + name + " (No such file or directory)"});
}

// ---- Repairs while reading --------------------------------------------------

// The golden file with some lines replaced (line numbers from 1).
std::vector<std::string> GoldenWith(std::vector<std::string> lines,
                                    const std::vector<std::pair<int, std::string>>& changes) {
  // Takes the lines by value and edits the copy; numbers count from 1 as in the file.
  for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line - 1)] = text;
  return lines;
}

// Line numbers of the golden file: the first node starts on line 274.
constexpr int kFirstNode = 274;
// Nine nodes come before the cuts (one order piece, two free, two loaded, two placed, one used,
// one scrap), each 30 lines, plus the six list ends of those lists: 274 + 270 + 6 = 550.
constexpr int kCutList = kFirstNode + 30 * 9 + 6;  // after nine nodes and six list ends
// Three cuts of 30 lines and the cut list end: 550 + 90 + 1 = 641, where the first material's name
// starts.
constexpr int kMaterials = kCutList + 30 * 3 + 1;
// Two materials of 17 lines, the material list end, two panel item records of 28 lines and their
// list end: 641 + 34 + 1 + 56 + 1 = 733.
constexpr int kPieceItems = kMaterials + 17 * 2 + 1 + 28 * 2 + 1;

// Lines of blanks or control characters in text lines read as the empty
// texts the writer makes of them; a number the writer cannot write back (the
// run time, line 6) is a bad number and the value held stays.
TEST_F(SolutionFile, WhatAReadingGivesIsWrittenAndReadBackTheSame) {
  const std::vector<std::string> golden = GoldenLines();
  // Set beforehand so the test can see that the bad run-time number leaves it as it was.
  gOtzVal.RunStartTime = 0.25;
  // The first material's name becomes blanks and the second material's first line becomes a list
  // end.
  const auto lines = GoldenWith(golden, {{6, "1e24"}, {8, "  \x01 "}, {kMaterials, " \t "}, {kMaterials + 17, kListEnd}});
  ASSERT_TRUE(ReadSolutions(Put("Sporco.pdt", lines)));
  // Only one report, for the bad number; the blank and control-character lines are repaired
  // without one.
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
  EXPECT_DOUBLE_EQ(gOtzVal.RunStartTime, 0.25);
  EXPECT_EQ(gOtzVal.OtzKindList, "");
  ASSERT_NE(gListe.MaterialList, nullptr);
  EXPECT_EQ(gListe.MaterialList->Name, "");
  // The repaired solution must be stable: writing it, reading it back and writing again gives the
  // same lists and bytes.
  const Solution once = Current();
  const std::string bytes = Snapshot("Una.pdt");
  FreeSolutionLists(true);
  ASSERT_TRUE(ReadSolutions(tmp_.File("Una.pdt")));
  EXPECT_EQ(Current(), once);
  EXPECT_EQ(Snapshot("Due.pdt"), bytes);
}

TEST_F(SolutionFile, GoldenLineNumbersUsedByTheTests) {
  const auto lines = GoldenLines();
  EXPECT_EQ(lines[kFirstNode - 1], "724,5");
  EXPECT_EQ(lines[kCutList - 2], kListEnd);
  // X is the seventh line of a node, here of the third cut after two cuts of 30 lines.
  EXPECT_EQ(lines[kCutList + 60 + 6 - 1], "-40");  // X of the third cut
  EXPECT_EQ(lines[kMaterials - 1], "NOCE");
  EXPECT_EQ(lines[kPieceItems - 1], "Anta cucina|qualit\xE0 A|S|");
}

TEST_F(SolutionFile, ItemWithoutToleranceQuantityTakesTheQuantityEntered) {
  // The second piece record: nPez3i 1, nPez4t 0, nPez5p 7.
  const int record = kPieceItems + 28;
  const auto lines = GoldenWith(GoldenLines(), {{record + 10, "0"}, {record + 11, "7"}});
  ASSERT_TRUE(ReadSolutions(Put("Toll.pdt", lines)));
  const Items items = Rows(gListe.PieceItemList);
  ASSERT_EQ(items.size(), 2u);
  // A zero tolerance quantity takes nPez3i, 1, and nPez5p follows it, replacing the 7 in the file.
  EXPECT_EQ(items[1].nPez4t, 1);
  EXPECT_EQ(items[1].nPez5p, 1);
}

TEST_F(SolutionFile, FieldHelpIsOnAndTrimsFollowTheTrimRuleAfterReading) {
  // Line 9 says no field help; lines 94 and 95 differ from lines 11 and 12
  // without four-side trims.
  const auto lines = GoldenWith(GoldenLines(), {{9, "0"}, {94, "33"}, {95, "44"}});
  ASSERT_TRUE(ReadSolutions(Put("Rifili.pdt", lines)));
  // Field help is on after reading although the file's line says 0.
  EXPECT_TRUE(gSysParams.ShowFieldHelp);
  // Without four-side trims the left and top trims follow the earlier trim lines, 100 and 50, and
  // 33 and 44 are not used.
  EXPECT_EQ(gSysParams.StockTrimLeft, 100);
  EXPECT_EQ(gSysParams.StockTrimTop, 50);

  // With the four-side flag set, 33 and 44 are read with the file's one decimal: 330 and 440
  // units.
  const auto four = GoldenWith(GoldenLines(), {{93, "1"}, {94, "33"}, {95, "44"}});
  ASSERT_TRUE(ReadSolutions(Put("Rifili4.pdt", four)));
  EXPECT_EQ(gSysParams.StockTrimLeft, 330);
  EXPECT_EQ(gSysParams.StockTrimTop, 440);
}

TEST_F(SolutionFile, CutsWithoutNetSizeGoOnlyWhenThereIsAKerf) {
  // The third cut made as long as one kerf: no net length.
  const int thirdCut = kCutList + 60;
  struct Case {
    std::string kerfLine;
    std::size_t cuts;
  };
  // Kerf 4 is 40 units, equal to the cut's new length of 40, so its net length is 0 and the cut is
  // dropped; with kerf 0 all three cuts stay.
  for (const Case& c : {Case{"4", 2u}, Case{"0", 3u}}) {
    SCOPED_TRACE("kerf " + c.kerfLine);
    const auto lines = GoldenWith(GoldenLines(), {{7, c.kerfLine}, {thirdCut, "4"}});
    ASSERT_TRUE(ReadSolutions(Put("Tagli" + c.kerfLine + ".pdt", lines)));
    EXPECT_EQ(Rows(gListe.CutList).size(), c.cuts);
  }
}

TEST_F(SolutionFile, BadNumbersReadAsZeroWithOneReport) {
  // Three bad numbers: the kerf, the first node's length and its quantity three lines later.
  const auto lines = GoldenWith(GoldenLines(), {{7, "abc"}, {kFirstNode, "zz"}, {kFirstNode + 3, "?"}});
  ASSERT_TRUE(ReadSolutions(Put("Numeri.pdt", lines)));
  // One report for the whole reading, however many bad numbers it meets.
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
  EXPECT_EQ(gSysParams.Kerf, 0);
  ASSERT_NE(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(gListe.OrderPieceList->L, 0);
  EXPECT_EQ(gListe.OrderPieceList->Qty, 0);
  // Fields next to the bad ones are read normally, and the later lists are not shifted.
  EXPECT_EQ(gListe.OrderPieceList->W, 3540);
  EXPECT_EQ(Rows(gListe.CutList).size(), 3u);
}

// ---- The older layout -------------------------------------------------------

TEST_F(SolutionFile, OlderLayoutTakesWholeUnitsAndItsParametersFromTheEnd) {
  // The older layout has no head line and reads in whole units, so decimals go to 0 whatever was
  // set; coverage is set so the test can see a line missing from the file clear it.
  SetDecimals(2);
  gSysParams.Coverage = 90;
  // The order piece's 13 lines in NodeRow order, then 16 empty lines and the marker: 30 lines per
  // node, as in the current layout.
  std::vector<std::string> lines = {"1200", "600", "3", "2", "1000", "0", "0", "0", "1", "0", "0", "0", "4"};
  lines.resize(lines.size() + 16);
  lines.push_back(kMarker);
  for (int i = 0; i < 7; ++i) lines.push_back(kListEnd);  // one order piece, six empty lists
  // One material in 17 lines: name, id, 14 empty lines and the marker.
  for (const char* l : {"ROVERE", "1"}) lines.push_back(l);
  lines.resize(lines.size() + 14);
  lines.push_back(kMarker);
  lines.push_back(kListEnd);
  lines.push_back(kListEnd);  // no panel items
  // One piece record in 28 lines: the text line, 11 values, 15 empty lines and the marker.
  for (const char* l : {"Anta||S|", "3", "2", "1200", "600", "Rovere", "0", "0", "0", "0", "0", "0"})
    lines.push_back(l);
  lines.resize(lines.size() + 15);
  lines.push_back(kMarker);
  lines.push_back(kListEnd);
  // Parameters from line 3 of the table, of a version that wrote only five.
  for (const char* l : {"55", "1", "0", "", "3"}) lines.push_back(l);

  ASSERT_TRUE(ReadSolutions(Put("Vecchio.pdt", lines)));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(gUnits.Decimals, 0);
  // Iteration counter 55, kind 1 and kerf 3 come from the trailing lines.
  EXPECT_EQ(gOtzVal.IterationCounter, 55);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 1);
  EXPECT_EQ(gSysParams.Kerf, 3);
  // The lines the file lacks read as empty lines.
  EXPECT_EQ(gSysParams.Coverage, 0);
  EXPECT_TRUE(gSysParams.ShowFieldHelp);
  EXPECT_TRUE(gSysParams.EdgeBanding);  // inverted
  EXPECT_EQ(gSysParams.PriceFormat, 24);
  EXPECT_EQ(gUnits.UnitNameArea, "mq");  // restored when empty

  // The net sizes use the kerf read from the end, 1200 - 3 = 1197 and 600 - 3 = 597; quantity
  // asked and total copy the quantity 2.
  EXPECT_EQ(Rows(gListe.OrderPieceList),
            (Nodes{{1200, 600, 3, 2, 1000, 0, 0, 0, 1, 0, 0, 0, 4, 1197, 597, 2, 2}}));
  EXPECT_EQ(MaterialRows(), (std::vector<MaterialRow>{{"ROVERE", 1}}));
  EXPECT_EQ(Rows(gListe.PieceItemList),
            (Items{{"Anta", "", "S", 3, 2, 1200, 600, "Rovere", 0, 0, 0, 0, 2, 2}}));
}

// ---- Broken files keep the solution in memory ----------------------------------

TEST_F(SolutionFile, TruncatedOrCorruptFileIsReportedAndLosesNothing) {
  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  // Reference state before the broken readings: lists, saved bytes and live object counts.
  const Solution before = Current();
  const std::string state = Snapshot("Prima.pdt");
  const std::int64_t nodes = LivePlanNodes();
  const std::int64_t items = LiveItemRecords();
  const std::int64_t materials = LiveMaterialEntries();

  const auto golden = GoldenLines();
  // first keeps the first n lines; withPadding inserts empty lines into the file after a given
  // line.
  auto first = [&](std::size_t n) { return std::vector<std::string>(golden.begin(), golden.begin() + n); };
  auto withPadding = [&](int afterLine, std::size_t extra) {
    auto lines = golden;
    lines.insert(lines.begin() + afterLine, extra, "");
    return lines;
  };
  // The head line followed by 599 zeros, with no marker anywhere.
  std::vector<std::string> noMarkers = {"@2#"};
  noMarkers.resize(600, "0");
  const std::vector<std::string> gridFile = {"21", "3", "8", "", "", "", "", "Codice", "Descrizione", "Materiale"};

  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"head only", first(1)},
      {"inside the parameters", first(100)},
      {"inside the parameter padding", first(200)},
      {"after the parameter block", first(273)},
      {"inside a node", first(kFirstNode + 5)},
      {"inside a node's padding", first(kFirstNode + 20)},
      {"inside the materials", first(kMaterials + 1)},
      {"without the last list end", first(golden.size() - 1)},
      {"node block without its marker", withPadding(kFirstNode + 14, 300)},
      {"parameters without their marker", noMarkers},
      {"a grid file", gridFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages are cleared so each case must give exactly one report of its own.
    ui::Scripted().Clear();
    const std::string path = Put(std::string("Rotto ") + c.name + ".pdt", c.lines);
    EXPECT_FALSE(ReadSolutions(path));
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Lettura Soluzioni: " + path});
    // A failed reading leaves the lists, decimals, kerf and separator as they were before it.
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(gUnits.Decimals, 1);
    EXPECT_EQ(gSysParams.Kerf, 40);
    EXPECT_EQ(gFormat.ThousandsSeparator, 1);
    // Nothing read from the broken file is left behind.
    EXPECT_EQ(LivePlanNodes(), nodes);
    EXPECT_EQ(LiveItemRecords(), items);
    EXPECT_EQ(LiveMaterialEntries(), materials);
  }
  // The summary values start again as after any reading; every other value
  // is the one held before.
  EXPECT_EQ(gSysParams.SumMinPlans, 0);
  gSysParams.SumMinPlans = 2;
  gSysParams.SumMultiple = 3;
  EXPECT_EQ(Snapshot("Dopo.pdt"), state);
}

TEST_F(SolutionFile, MissingFileIsReportedWithTheNameAsGiven) {
  ASSERT_TRUE(ReadSolutions(GoldenPath()));
  const Solution before = Current();
  ui::Scripted().Clear();
  // A bare name that does not exist is reported as given, not as a path in the archive folder.
  EXPECT_FALSE(ReadSolutions("Manca.pdt"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Lettura Soluzioni: Manca.pdt"});
  EXPECT_EQ(Current(), before);
}

}  // namespace
}  // namespace talvem
