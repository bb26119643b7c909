// The whole summary table of a small job in both modes, under the option sets
// that change what it merges, groups and orders: every row, every column and
// every text, and the export file written from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "PlanFixture.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "exchange/TgExpTot.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "printing/TgStRiep.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A piece as the plan lists it: l and w are its cut size and x its offset along the stock.
// BuildJob places it 5 larger in length (and in width in panel mode), and the expected rows print
// it at the listed size, so 800 x 400 reads "800x400".
struct Part {
  std::int64_t item;  // negative: turned on the plan
  TDim l, w, x;
};

// One cutting plan. stock indexes the three-entry stock table of BuildJob (0 to 2), and plans that
// share it share the same items. Scraps and remnants, like pieces, are placed 5 longer than
// listed, so a scrap of 100 prints "100x50".
struct Plan {
  std::int64_t stock;
  std::vector<Part> pieces;
  std::vector<TDim> scraps;     // lengths (panel: l x 55)
  std::vector<TDim> remnants;   // lengths (panel: l x 305)
};

// Three materials on three stock items; plans 2 and 5 alike, plans 3 and 6
// alike but for a remnant, pieces of one size in several plans.
struct GoldenCase;

// The same fixture serves the parameterised golden cases and the plain TEST_F tests below. SetUp
// clears the summary state and options, so each test starts from defaults and its own option
// lambda changes only what it names.
class SummaryGolden : public ::testing::TestWithParam<const GoldenCase*> {
 protected:
  // The resets follow Prepare, so they hold whatever Prepare leaves in these globals. Tolerance is
  // off unless a case turns it on.
  void SetUp() override {
    test::PlanFixture::Prepare();
    gSysParams.TolEnabled = false;
    gStRiep = TgStRiepState{};
    gStRiep.Options = TSummaryOptions{};
  }

  // Builds the seven-plan job in the given mode. The two mode flags are always set opposite, and
  // SetPanelWords runs after them.
  void BuildJob(bool bars) {
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    SetPanelWords();
    // In bar mode every width is 105, the width of each bar stock, so pieces, scraps and remnants
    // span the whole bar. In panel mode the ternaries below never read this 0.
    const TDim across = bars ? 105 : 0;
    struct Stock {
      const char* material;
      TDim l, w;
    } stock[] = {{"ROVERE", 3005, 1505}, {"NOCE", 2805, 2075}, {"BIANCO", 4205, 2075}};
    // Bar mode keeps the three indices, so each plan keeps its stock slot with a new material.
    // 6005 x 105 prints "6.000", 5 less, as the panel sizes do (3005 x 1505 reads "3.000x1.500").
    if (bars) stock[0] = {"ALLUMINIO", 6005, 105}, stock[1] = {"ACCIAIO", 6505, 105}, stock[2] = {"OTTONE", 3005, 105};
    const struct {
      std::int64_t id;
      const char* ref;
      int stock;
      TDim l, w;
    } items[] = {{1, "Anta", 0, 805, 405}, {2, "Fianco", 0, 1205, 605}, {3, "Ripiano", 1, 905, 305},
                 {4, "Top", 1, 1505, 455}, {5, "Schiena", 2, 2005, 1005}, {6, "Zoccolo", 2, 605, 105}};
    // Seven plans in list order. Their keys 1 to 7 give the "N." column and the "-k-" tags of the
    // expected rows. Plans 2 and 5 grouped give the "-2-5-" row with Numero 2.
    const std::vector<Plan> plans = {
        {0, {{1, 800, 400, 0}, {2, 1200, 600, 805}, {1, 800, 400, 2010}}, {100, 250}, {900}},
        {1, {{3, 900, 300, 0}, {-4, 450, 1500, 905}, {3, 900, 300, 1360}}, {300}, {1100, 700}},
        {0, {{2, 1200, 600, 0}, {2, 1200, 600, 1205}, {1, 800, 400, 2410}}, {}, {400}},
        {2, {{5, 2000, 1000, 0}, {6, 600, 100, 2005}, {6, 600, 100, 2610}, {6, 600, 100, 3215}}, {150}, {}},
        {1, {{3, 900, 300, 0}, {-4, 450, 1500, 905}, {3, 900, 300, 1360}}, {300}, {1100, 700}},
        {0, {{2, 1200, 600, 0}, {2, 1200, 600, 1205}, {1, 800, 400, 2410}}, {}, {500}},
        {2, {{6, 600, 100, 0}, {5, 2000, 1000, 605}}, {150, 80}, {1200}},
    };
    // Incremented before use, so the first plan gets key 1.
    std::int64_t key = 0;
    for (const Plan& p : plans) {
      ++key;
      const Stock& s = stock[p.stock];
      fx.AddPanel(s.l, s.w, s.material, key, p.stock + 1);
      // Adds the items of this plan's stock once. The FindItemRecord guard keeps plans 1, 3 and 6,
      // which all use stock 0, from adding items 1 and 2 again. Items of the stock go in even when
      // this plan has none of their pieces.
      for (const auto& it : items)
        if (it.stock == p.stock && !FindItemRecord(gListe.PieceItemList, it.id))
          fx.AddItem(it.id, it.ref, it.l, bars ? across : it.w, 3);
      // Pieces are placed in list order. The drawing-order cases print them in that order, for
      // example plan 3 as "1.200x600 - 1.200x600 - 800x400".
      for (const Part& piece : p.pieces) {
        const TDim l = piece.l + 5, w = bars ? across : piece.w + 5;
        test::PlanFixture::Node(gListe.PlacedPieceList, l, w, piece.item, key, piece.x, 0, fx.mat);
      }
      // x grows before each use, so scraps sit at 2300, 2600 and so on. Plan 1's scraps {100, 250}
      // print as "100x50 - 250x50" in drawing order.
      TDim x = 2000;
      for (TDim l : p.scraps) test::PlanFixture::Node(gListe.ScrapList, l + 5, bars ? across : 55, 0, key, x += 300, 0, fx.mat);
      // Remnants sit at x 400, 800, ... on y 700. Plan 2's {1100, 700} keep that order only when
      // the drawing order is kept; merged rows read "700x300 + 1.100x300".
      x = 0;
      for (TDim l : p.remnants) test::PlanFixture::Node(gListe.FreePanelList, l + 5, bars ? across : 305, 0, key, x += 400, 700, fx.mat);
    }
  }

  // Size, then every row with a text: its cells up to the last non-empty one,
  // each closed by "~".
  static std::vector<std::string> Dump(const GridData& g) {
    // The first line is "columns x rows". The grid holds 13 rows, but only the heading and one row
    // per plan or group carry text, so the empty rows drop out of the dump.
    std::vector<std::string> out{std::to_string(g.ColCount()) + " x " + std::to_string(g.RowCount())};
    for (int r = 0; r < g.RowCount(); ++r) {
      // Scans left from the last column to the last non-empty cell. A row with no text ends with
      // last = -1 and is skipped.
      int last = g.ColCount() - 1;
      while (last >= 0 && g.Cell(last, r).empty()) --last;
      if (last < 0) continue;
      std::string line = std::to_string(r) + ":";
      // Every cell up to the last one is closed by "~", empty ones too, so inner empty columns
      // keep their place (the "~~" after the size columns).
      for (int c = 0; c <= last; ++c) line += g.Cell(c, r) + "~";
      out.push_back(line);
    }
    return out;
  }

  // A job of many plans in a few repeating patterns: equal plans far apart,
  // plans equal in their pieces but not in their remnants, groups of many
  // sizes (so the grouped rows sort on many equal counts). Plan k of 1..plans.
  void BuildManyPlans(bool bars, int plans) {
    // Each plan's stock, pieces, scraps and remnants come only from its key. The job is therefore
    // the same on every run, and its digest can be fixed.
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    SetPanelWords();
    const TDim across = bars ? 105 : 0;
    const char* const materials[] = {"ROVERE", "NOCE", "BIANCO"};
    for (int key = 1; key <= plans; ++key) {
      // Worked numbers: key 1 gives 7 % 11 = 7, and 7 % 3 = 1 (NOCE). Key 2 gives 14 % 11 = 3, and
      // 3 % 3 = 0 (ROVERE). Key 3 gives 21 % 11 = 10, and 10 % 3 = 1 (NOCE).
      const int stock = (key * 7 % 11) % 3;
      // Every plan uses the same stock size; only the material and its number change.
      fx.AddPanel(bars ? 6005 : 2805, bars ? across : 2075, materials[stock], key, stock + 1);
      // 1 + key % 5 patterns of pieces, the rarer ones on later plans.
      const int pattern = (key % 17 == 0) ? 5 : (key * 3 % 7) % (1 + key % 5);
      // pattern % 3 + 1 pieces: pattern 0 gives one piece, and patterns 2 and 5 give three.
      for (int p = 0; p <= pattern % 3; ++p) {
        // Item ids are 10 to 13, 20 to 23 or 30 to 33 by stock, and lengths 400 to 700. Key 3
        // (stock 1, pattern 2) places items 22, 23 and 20, of lengths 600, 700 and 400.
        const std::int64_t item = 10 * (stock + 1) + (pattern + p) % 4;
        const TDim l = 400 + 100 * ((pattern + p) % 4);
        // Each item is recorded once, at its first plan, with the placed size. That is why the
        // headings read 400x300 to 700x300.
        if (!FindItemRecord(gListe.PieceItemList, item)) fx.AddItem(item, "Pezzo " + std::to_string(item), l + 5, bars ? across : 305, 9);
        test::PlanFixture::Node(gListe.PlacedPieceList, l + 5, bars ? across : 305, item, key, 600 * p, 0, fx.mat);
      }
      // Plans whose key is not a multiple of 4 get one scrap, 55 or 60 long. It prints as "50x50"
      // or "55x50", the two scrap columns of the tolerance case.
      if (key % 4 != 0) test::PlanFixture::Node(gListe.ScrapList, 55 + 5 * (pattern % 2), bars ? across : 55, 0, key, 3000, 0, fx.mat);
      // Keys with key % 6 of 0 or 1 get a remnant of 705 or 805. It prints as "700x300" or
      // "800x300".
      if (key % 6 < 2) test::PlanFixture::Node(gListe.FreePanelList, 705 + 100 * (key % 6), bars ? across : 305, 0, key, 4000, 700, fx.mat);
    }
  }

  // The dump of a table as one number (FNV-1a over its lines).
  static std::string Digest(const std::vector<std::string>& lines) {
    // FNV-1a 64-bit offset basis and prime. Each line is hashed with a trailing newline, so moving
    // text across a line boundary changes the digest.
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& line : lines)
      for (const char ch : line + "\n") h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    char text[17];
    // Always 16 hex digits, zero-padded, so the expected strings have one fixed width.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
  }

  test::PlanFixture fx;
};

// One golden case. options runs after BuildJob and may also set gSysParams. expected is the Dump
// of the whole table.
struct GoldenCase {
  const char* name;
  bool bars;
  void (*options)(TgStRiepState&);
  std::vector<std::string> expected;
};

// Eight cases, five in panel mode and three in bar mode. The instantiation names them by index, 0
// to 7.
const GoldenCase kCases[] = {
    {"panel, pieces merged", false, [](TgStRiepState&) {}, {
        "17 x 13",
        "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~800x400~1.200x600~900x300~450x1.500~600x100~2.000x1.000~",
        "1:1~ROVERE~1~3.000x1.500~~2=800x400   1=1.200x600   ~250x50 + 100x50~900x300~~3.000x1.500 ---> 2=800x400   1=1.200x600    (250x50 + 100x50) [900x300]~-1-~2~1~",
        "2:2~NOCE~1~2.800x2.070~~2=900x300   1=450x1.500   ~300x50~700x300 + 1.100x300~~2.800x2.070 ---> 2=900x300   1=450x1.500    (300x50) [700x300 + 1.100x300]~-2-~~~2~1~",
        "3:3~ROVERE~1~3.000x1.500~~1=800x400   2=1.200x600   ~~400x300~~3.000x1.500 ---> 1=800x400   2=1.200x600    () [400x300]~-3-~1~2~",
        "4:4~BIANCO~1~4.200x2.070~~3=600x100   1=2.000x1.000   ~150x50~~~4.200x2.070 ---> 3=600x100   1=2.000x1.000    (150x50) []~-4-~~~~~3~1~",
        "5:5~NOCE~1~2.800x2.070~~2=900x300   1=450x1.500   ~300x50~700x300 + 1.100x300~~2.800x2.070 ---> 2=900x300   1=450x1.500    (300x50) [700x300 + 1.100x300]~-5-~~~2~1~",
        "6:6~ROVERE~1~3.000x1.500~~1=800x400   2=1.200x600   ~~500x300~~3.000x1.500 ---> 1=800x400   2=1.200x600    () [500x300]~-6-~1~2~",
        "7:7~BIANCO~1~4.200x2.070~~1=600x100   1=2.000x1.000   ~80x50 + 150x50~1.200x300~~4.200x2.070 ---> 1=600x100   1=2.000x1.000    (80x50 + 150x50) [1.200x300]~-7-~~~~~1~1~",
     }},
    {"panel, all merged, descending, bar separator", false,
     [](TgStRiepState& s) {
       // Merged scraps and remnants print as "count=size" and each new size adds a column: 27
       // columns against 17. Descending sort puts 1.200x600 before 800x400.
       s.Options.MergeScraps = s.Options.MergeRemnants = true;
       s.Options.SortPiecesAsc = false;
       s.Options.Separator = 1;
     },
     {
        "27 x 13",
        "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~1.200x600~800x400~250x50~100x50~900x300~450x1.500~300x50~1.100x300~700x300~400x300~2.000x1.000~600x100~150x50~500x300~80x50~1.200x300~",
        "1:1~ROVERE~1~3.000x1.500~~1=1.200x600   2=800x400   ~1=250x50   1=100x50   ~1=900x300   ~~3.000x1.500 ---> 1=1.200x600   2=800x400    (1=250x50   1=100x50   ) [1=900x300   ]~-1-~1~2~1~1~1~",
        "2:2~NOCE~1~2.800x2.070~~1=450x1.500   2=900x300   ~1=300x50   ~1=1.100x300   1=700x300   ~~2.800x2.070 ---> 1=450x1.500   2=900x300    (1=300x50   ) [1=1.100x300   1=700x300   ]~-2-~~~~~2~1~1~1~1~",
        "3:3~ROVERE~1~3.000x1.500~~2=1.200x600   1=800x400   ~~1=400x300   ~~3.000x1.500 ---> 2=1.200x600   1=800x400    () [1=400x300   ]~-3-~2~1~~~~~~~~1~",
        "4:4~BIANCO~1~4.200x2.070~~1=2.000x1.000   3=600x100   ~1=150x50   ~~~4.200x2.070 ---> 1=2.000x1.000   3=600x100    (1=150x50   ) []~-4-~~~~~~~~~~~1~3~1~",
        "5:5~NOCE~1~2.800x2.070~~1=450x1.500   2=900x300   ~1=300x50   ~1=1.100x300   1=700x300   ~~2.800x2.070 ---> 1=450x1.500   2=900x300    (1=300x50   ) [1=1.100x300   1=700x300   ]~-5-~~~~~2~1~1~1~1~",
        "6:6~ROVERE~1~3.000x1.500~~2=1.200x600   1=800x400   ~~1=500x300   ~~3.000x1.500 ---> 2=1.200x600   1=800x400    () [1=500x300   ]~-6-~2~1~~~~~~~~~~~~1~",
        "7:7~BIANCO~1~4.200x2.070~~1=2.000x1.000   1=600x100   ~1=150x50   1=80x50   ~1=1.200x300   ~~4.200x2.070 ---> 1=2.000x1.000   1=600x100    (1=150x50   1=80x50   ) [1=1.200x300   ]~-7-~~~~~~~~~~~1~1~1~~1~1~",
     }},
    {"panel, drawing order", false,
     [](TgStRiepState& s) {
       // Unmerged pieces in drawing order. Plan 7 reads "600x100 - 2.000x1.000" as placed, where
       // the merged case lists "1=600x100   1=2.000x1.000".
       s.Options.MergePieces = false;
       s.Options.KeepOrder = true;
       // With this separator the pieces, scraps and remnants are joined by " - ". The
       // default-separator cases join unmerged items with " + ".
       s.Options.Separator = 2;
     },
     {
        "11 x 13",
        "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~",
        "1:1~ROVERE~1~3.000x1.500~~800x400 - 1.200x600 - 800x400~100x50 - 250x50~900x300~~3.000x1.500 ---> 800x400 - 1.200x600 - 800x400 (100x50 - 250x50) [900x300]~-1-~",
        "2:2~NOCE~1~2.800x2.070~~900x300 - 450x1.500 - 900x300~300x50~1.100x300 - 700x300~~2.800x2.070 ---> 900x300 - 450x1.500 - 900x300 (300x50) [1.100x300 - 700x300]~-2-~",
        "3:3~ROVERE~1~3.000x1.500~~1.200x600 - 1.200x600 - 800x400~~400x300~~3.000x1.500 ---> 1.200x600 - 1.200x600 - 800x400 () [400x300]~-3-~",
        "4:4~BIANCO~1~4.200x2.070~~2.000x1.000 - 600x100 - 600x100 - 600x100~150x50~~~4.200x2.070 ---> 2.000x1.000 - 600x100 - 600x100 - 600x100 (150x50) []~-4-~",
        "5:5~NOCE~1~2.800x2.070~~900x300 - 450x1.500 - 900x300~300x50~1.100x300 - 700x300~~2.800x2.070 ---> 900x300 - 450x1.500 - 900x300 (300x50) [1.100x300 - 700x300]~-5-~",
        "6:6~ROVERE~1~3.000x1.500~~1.200x600 - 1.200x600 - 800x400~~500x300~~3.000x1.500 ---> 1.200x600 - 1.200x600 - 800x400 () [500x300]~-6-~",
        "7:7~BIANCO~1~4.200x2.070~~600x100 - 2.000x1.000~150x50 - 80x50~1.200x300~~4.200x2.070 ---> 600x100 - 2.000x1.000 (150x50 - 80x50) [1.200x300]~-7-~",
     }},
    {"panel, grouped with tolerance", false,
     [](TgStRiepState& s) {
       // Grouping puts plans 2 and 5 into the first row, with Numero 2. Plans 3 and 6 stay apart
       // because their remnants differ (400 against 500). Each expected heading with tolerance on
       // carries the extra "N.Iniz." column.
       s.Grouping = true;
       gSysParams.TolEnabled = true;
       s.Options.MergeRemnants = true;
     },
     {
        "23 x 13",
        "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~N.Iniz.~800x400~1.200x600~900x300~450x1.500~700x300~1.100x300~400x300~600x100~2.000x1.000~500x300~1.200x300~",
        "1:2~NOCE~2~2.800x2.070~~2=900x300   1=450x1.500   ~300x50~1=700x300   1=1.100x300   ~~2 x 2.800x2.070 ---> 2=900x300   1=450x1.500    (300x50) [1=700x300   1=1.100x300   ]~-2-5-~2~~~2~1~1~1~",
        "2:1~ROVERE~1~3.000x1.500~~2=800x400   1=1.200x600   ~250x50 + 100x50~1=900x300   ~~1 x 3.000x1.500 ---> 2=800x400   1=1.200x600    (250x50 + 100x50) [1=900x300   ]~-1-~1~2~1~1~",
        "3:3~ROVERE~1~3.000x1.500~~1=800x400   2=1.200x600   ~~1=400x300   ~~1 x 3.000x1.500 ---> 1=800x400   2=1.200x600    () [1=400x300   ]~-3-~1~1~2~~~~~1~",
        "4:4~BIANCO~1~4.200x2.070~~3=600x100   1=2.000x1.000   ~150x50~~~1 x 4.200x2.070 ---> 3=600x100   1=2.000x1.000    (150x50) []~-4-~1~~~~~~~~3~1~",
        "5:5~ROVERE~1~3.000x1.500~~1=800x400   2=1.200x600   ~~1=500x300   ~~1 x 3.000x1.500 ---> 1=800x400   2=1.200x600    () [1=500x300   ]~-6-~1~1~2~~~~~~~~1~",
        "6:6~BIANCO~1~4.200x2.070~~1=600x100   1=2.000x1.000   ~80x50 + 150x50~1=1.200x300   ~~1 x 4.200x2.070 ---> 1=600x100   1=2.000x1.000    (80x50 + 150x50) [1=1.200x300   ]~-7-~1~~~~~~~~1~1~~1~",
     }},
    {"panel, grouped on pieces, descriptions, both sizes", false,
     [](TgStRiepState& s) {
       // Grouping on pieces only joins plans 3 and 6 into "-3-6-", whose remnants differ. With
       // SortNum off the rows keep plan order instead of putting groups first, and the description
       // column fills in.
       s.Grouping = true;
       s.Options.GroupPiecesOnly = true;
       s.Options.ShowDesc = true;
       s.Options.PanelSizes = 2;
       s.Options.PieceSizes = 2;
       s.Options.SortNum = false;
     },
     {
        "17 x 13",
        "0:N.~Materiale~Numero~Pannello~Descrizione~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~800x400~1.200x600~900x300~450x1.500~600x100~2.000x1.000~",
        "1:1~ROVERE~1~3.000x1.500~Truciolare 1~2=800x400   1=1.200x600   ~250x50 + 100x50~900x300~~1 x 3.000x1.500 ---> 2=800x400   1=1.200x600    (250x50 + 100x50) [900x300]~-1-~2~1~",
        "2:2~NOCE~2~2.800x2.070~Truciolare 2~2=900x300   1=450x1.500   ~300x50~700x300 + 1.100x300~~2 x 2.800x2.070 ---> 2=900x300   1=450x1.500    (300x50) [700x300 + 1.100x300]~-2-5-~~~2~1~",
        "3:3~ROVERE~2~3.000x1.500~Truciolare 1~1=800x400   2=1.200x600   ~~400x300~~2 x 3.000x1.500 ---> 1=800x400   2=1.200x600    () [400x300]~-3-6-~1~2~",
        "4:4~BIANCO~1~4.200x2.070~Truciolare 3~3=600x100   1=2.000x1.000   ~150x50~~~1 x 4.200x2.070 ---> 3=600x100   1=2.000x1.000    (150x50) []~-4-~~~~~3~1~",
        "5:5~BIANCO~1~4.200x2.070~Truciolare 3~1=600x100   1=2.000x1.000   ~80x50 + 150x50~1.200x300~~1 x 4.200x2.070 ---> 1=600x100   1=2.000x1.000    (80x50 + 150x50) [1.200x300]~-7-~~~~~1~1~",
     }},
    {"bar, pieces merged", true, [](TgStRiepState&) {}, {
        "17 x 13",
        "0:N.~Materiale~Numero~Profilo~~Pezzi~Scarti~Resti~Pr~Riepilogo~Profili~800~1.200~450~900~600~2.000~",
        "1:1~ALLUMINIO~1~6.000~~2=800   1=1.200   ~250 + 100~900~~6.000 ---> 2=800   1=1.200    (250 + 100) [900]~-1-~2~1~",
        "2:2~ACCIAIO~1~6.500~~1=450   2=900   ~300~700 + 1.100~~6.500 ---> 1=450   2=900    (300) [700 + 1.100]~-2-~~~1~2~",
        "3:3~ALLUMINIO~1~6.000~~1=800   2=1.200   ~~400~~6.000 ---> 1=800   2=1.200    () [400]~-3-~1~2~",
        "4:4~OTTONE~1~3.000~~3=600   1=2.000   ~150~~~3.000 ---> 3=600   1=2.000    (150) []~-4-~~~~~3~1~",
        "5:5~ACCIAIO~1~6.500~~1=450   2=900   ~300~700 + 1.100~~6.500 ---> 1=450   2=900    (300) [700 + 1.100]~-5-~~~1~2~",
        "6:6~ALLUMINIO~1~6.000~~1=800   2=1.200   ~~500~~6.000 ---> 1=800   2=1.200    () [500]~-6-~1~2~",
        "7:7~OTTONE~1~3.000~~1=600   1=2.000   ~80 + 150~1.200~~3.000 ---> 1=600   1=2.000    (80 + 150) [1.200]~-7-~~~~~1~1~",
     }},
    {"bar, all merged, grouped", true,
     [](TgStRiepState& s) {
       // Merged and grouped in bar mode: seven plans give six rows, the "-2-5-" group first with
       // Numero 2.
       s.Options.MergeScraps = s.Options.MergeRemnants = true;
       s.Grouping = true;
     },
     {
        "26 x 13",
        "0:N.~Materiale~Numero~Profilo~~Pezzi~Scarti~Resti~Pr~Riepilogo~Profili~800~1.200~100~250~900~450~300~700~1.100~400~600~2.000~150~500~80~",
        "1:2~ACCIAIO~2~6.500~~1=450   2=900   ~1=300   ~1=700   1=1.100   ~~2 x 6.500 ---> 1=450   2=900    (1=300   ) [1=700   1=1.100   ]~-2-5-~~~~~2~1~1~1~1~",
        "2:1~ALLUMINIO~1~6.000~~2=800   1=1.200   ~1=100   1=250   ~1=900   ~~1 x 6.000 ---> 2=800   1=1.200    (1=100   1=250   ) [1=900   ]~-1-~2~1~1~1~1~",
        "3:3~ALLUMINIO~1~6.000~~1=800   2=1.200   ~~1=400   ~~1 x 6.000 ---> 1=800   2=1.200    () [1=400   ]~-3-~1~2~~~~~~~~1~",
        "4:4~OTTONE~1~3.000~~3=600   1=2.000   ~1=150   ~~~1 x 3.000 ---> 3=600   1=2.000    (1=150   ) []~-4-~~~~~~~~~~~3~1~1~",
        "5:5~ALLUMINIO~1~6.000~~1=800   2=1.200   ~~1=500   ~~1 x 6.000 ---> 1=800   2=1.200    () [1=500   ]~-6-~1~2~~~~~~~~~~~~1~",
        "6:6~OTTONE~1~3.000~~1=600   1=2.000   ~1=80   1=150   ~1=1.200   ~~1 x 3.000 ---> 1=600   1=2.000    (1=80   1=150   ) [1=1.200   ]~-7-~~1~~~~~~~~~1~1~1~~1~",
     }},
    {"bar, nothing merged, drawing order, tolerance", true,
     [](TgStRiepState& s) {
       // Nothing merged in bar mode: pieces joined by " + " in placing order, plus the N.Iniz.
       // column of tolerance.
       s.Options.MergePieces = false;
       s.Options.KeepOrder = true;
       gSysParams.TolEnabled = true;
     },
     {
        "12 x 13",
        "0:N.~Materiale~Numero~Profilo~~Pezzi~Scarti~Resti~Pr~Riepilogo~Profili~N.Iniz.~",
        "1:1~ALLUMINIO~1~6.000~~800 + 1.200 + 800~100 + 250~900~~6.000 ---> 800 + 1.200 + 800 (100 + 250) [900]~-1-~1~",
        "2:2~ACCIAIO~1~6.500~~900 + 450 + 900~300~1.100 + 700~~6.500 ---> 900 + 450 + 900 (300) [1.100 + 700]~-2-~1~",
        "3:3~ALLUMINIO~1~6.000~~1.200 + 1.200 + 800~~400~~6.000 ---> 1.200 + 1.200 + 800 () [400]~-3-~1~",
        "4:4~OTTONE~1~3.000~~2.000 + 600 + 600 + 600~150~~~3.000 ---> 2.000 + 600 + 600 + 600 (150) []~-4-~1~",
        "5:5~ACCIAIO~1~6.500~~900 + 450 + 900~300~1.100 + 700~~6.500 ---> 900 + 450 + 900 (300) [1.100 + 700]~-5-~1~",
        "6:6~ALLUMINIO~1~6.000~~1.200 + 1.200 + 800~~500~~6.000 ---> 1.200 + 1.200 + 800 () [500]~-6-~1~",
        "7:7~OTTONE~1~3.000~~600 + 2.000~150 + 80~1.200~~3.000 ---> 600 + 2.000 (150 + 80) [1.200]~-7-~1~",
     }},
};

// The options run after BuildJob, so they override the defaults of SetUp for this case only.
TEST_P(SummaryGolden, TableStaysAsItIs) {
  const GoldenCase& c = *GetParam();
  BuildJob(c.bars);
  c.options(gStRiep);
  GridData grid;
  BuildPlanSummary(grid, true);
  const std::vector<std::string> got = Dump(grid);
  EXPECT_EQ(got, c.expected) << c.name;
  FreeSolutionLists(true);
}

// One cell merged at a time: measures already heading a column count there,
// new ones get a column at the end.
TEST_F(SummaryGolden, MergingOneCellFindsOrAddsItsColumns) {
  // With pieces unmerged each pieces cell holds the plain sizes, which MergeSummaryMeasures then
  // rewrites one cell at a time.
  BuildJob(false);
  gStRiep.Options.MergePieces = false;
  GridData grid;
  ASSERT_TRUE(BuildPlanSummary(grid, false));
  // Row 3 is plan 3, whose unmerged pieces read in ascending order.
  ASSERT_EQ(grid.Cell(kSumColPieces, 3), "800x400 + 1.200x600 + 1.200x600");
  // Rows 1 and 3 are merged, row 2 is left alone, and only row 1's scraps are merged.
  MergeSummaryMeasures(grid, kSumColPieces, 1);
  MergeSummaryMeasures(grid, kSumColPieces, 3);
  MergeSummaryMeasures(grid, kSumColScraps, 1);
  EXPECT_EQ(grid.Cell(kSumColPieces, 3), "1=800x400   2=1.200x600   ");
  EXPECT_EQ(grid.Cell(kSumColScraps, 1), "1=100x50   1=250x50   ");
  const std::vector<std::string> got = Dump(grid);
  // Row 1 adds 800x400 and 1.200x600, row 3 reuses both, and row 1's scraps add 100x50 and 250x50:
  // 11 + 4 = 15 columns.
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 2),
            (std::vector<std::string>{"15 x 13", "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~"
                                                 "800x400~1.200x600~100x50~250x50~"}));
  // Counts per column: row 1 has 2, 1 and scraps 1, 1; row 3 has 1 and 2, with nothing in the
  // scrap column. Row 2, never merged, stays empty.
  for (const auto& [col, row, count] : std::vector<std::tuple<int, int, const char*>>{
           {11, 1, "2"}, {12, 1, "1"}, {13, 1, "1"}, {14, 1, "1"}, {11, 3, "1"}, {12, 3, "2"}, {13, 3, ""}, {11, 2, ""}})
    EXPECT_EQ(grid.Cell(col, row), count) << col << ", " << row;
  FreeSolutionLists(true);
}

// Stop at any update of the wait window, in any stage (with the grouping):
// the table on screen and the summary's state stay as they were, the window
// closes and nothing is said. An update after the last one changes nothing.
TEST_F(SummaryGolden, StopAtAnyStageLeavesTheTableAsItWas) {
  // The before dump and the cursor at (3, 2) are taken from a plain build. Tolerance, merged
  // scraps and grouping are then turned on, so a build that ran through would change the table.
  BuildJob(false);
  GridData grid;
  ASSERT_TRUE(BuildPlanSummary(grid, false));
  const std::vector<std::string> before = Dump(grid);
  grid.SetCurrent(3, 2);
  gSysParams.TolEnabled = true;
  gStRiep.Options.MergeScraps = true;
  // 7 plans: "Tabella" 1-7, "Unisci Misure" 8-14, "Raggruppa 1" 15-21,
  // "Raggruppa 2" 22, "Dati Colonne" 23-29 (the texts), 30 (sorted, before
  // the table is taken over) and 31 (the new table made).
  for (const int update : {1, 5, 7, 8, 14, 15, 20, 22, 23, 26, 29, 30, 31}) {
    SCOPED_TRACE(update);
    // Set anew on each pass, so each stop point starts from the same state. The checks below prove
    // that a stopped build restores both values.
    gStRiep.Grouping = true;
    gStRiep.PlanTotals.Project = "prima";
    ui::Scripted().Clear();
    gMessag.StopAtUpdate = update;
    EXPECT_FALSE(BuildPlanSummary(grid, true));
    EXPECT_EQ(Dump(grid), before);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_TRUE(gStRiep.Grouping);
    EXPECT_EQ(gStRiep.PlanTotals.Project, "prima");
    EXPECT_FALSE(gMessag.Shown);
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
    // Placed pieces go back to Listed 0 after each stop.
    for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) ASSERT_EQ(n->Listed, 0);
  }
  // 32 lies past the last update, 31, so this build runs to its end. The result is the "-2-5-"
  // group on row 1, project "7", and the single message counting 7 plans into 6.
  gMessag.StopAtUpdate = 32;
  EXPECT_TRUE(BuildPlanSummary(grid, true));
  EXPECT_EQ(grid.Cell(kSumColTags, 1), "-2-5-");
  EXPECT_EQ(gStRiep.PlanTotals.Project, "7");
  EXPECT_FALSE(gMessag.Shown);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"Da 7 sono stati raggruppati in 6 piani di taglio distinti"});
  FreeSolutionLists(true);
}

// Grouping a job of many plans: the whole table, as its size, its headings
// and a digest of every row, under the options that change the grouping.
TEST_F(SummaryGolden, GroupingManyPlansStaysAsItIs) {
  // Each case builds 420 plans. All four tables have 426 rows, while grouping leaves 20 or 75 text
  // lines.
  const struct {
    const char* name;
    bool bars;
    void (*options)(TgStRiepState&);
    std::vector<std::string> expected;  // size, headings, digest
  } cases[] = {
      {"panel, pieces merged, sorted", false, [](TgStRiepState&) {},
       {"15 x 426",
        "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~500x300~600x300~400x300~700x300~",
        "75 lines, 1dbf8e678287b339"}},
      {"panel, pieces only, all merged, tolerance", false,
       [](TgStRiepState& s) {
         s.Options.GroupPiecesOnly = true;
         s.Options.MergeScraps = s.Options.MergeRemnants = true;
         gSysParams.TolEnabled = true;
       },
       {"19 x 426",
        "0:N.~Materiale~Numero~Pannello~~Pezzi~Scarti~Resti~Pr~Riepilogo~Pannelli~N.Iniz.~500x300~600x300~55x50~800x300~400x300~50x50~700x300~",
        "20 lines, fbee0af0ee4da9fd"}},
      {"bar, nothing merged, unsorted", true,
       [](TgStRiepState& s) {
         s.Options.MergePieces = false;
         s.Options.SortNum = false;
       },
       {"11 x 426",
        "0:N.~Materiale~Numero~Profilo~~Pezzi~Scarti~Resti~Pr~Riepilogo~Profili~",
        "75 lines, 3b92023786df089b"}},
      {"bar, remnants merged, descending", true,
       [](TgStRiepState& s) {
         s.Options.MergeRemnants = true;
         s.Options.SortPiecesAsc = false;
       },
       {"16 x 426",
        "0:N.~Materiale~Numero~Profilo~~Pezzi~Scarti~Resti~Pr~Riepilogo~Profili~600~500~800~400~700~",
        "75 lines, 9e0e701e5c55fdfb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists, the plan count, tolerance and the options are reset before each case, because
    // BuildManyPlans adds to the lists and each case changes the options.
    FreeSolutionLists(true);
    gOtzVal.PlanCount = 0;
    gSysParams.TolEnabled = false;
    gStRiep = TgStRiepState{};
    BuildManyPlans(c.bars, 420);
    c.options(gStRiep);
    gStRiep.Grouping = true;
    GridData grid;
    ASSERT_TRUE(BuildPlanSummary(grid, false));
    const std::vector<std::string> dump = Dump(grid);
    ASSERT_GE(dump.size(), 2u);
    // Size, headings and "n lines, digest", so a change in any row shows without spelling out all
    // of them.
    const std::vector<std::string> got = {dump[0], dump[1], std::to_string(dump.size()) + " lines, " + Digest(dump)};
    EXPECT_EQ(got, c.expected);
  }
  FreeSolutionLists(true);
}

// "Esporta tutti i Risultati" stopped while the summary is made, in any
// stage ("Tabella" 1-7, "Unisci Misure" 8-14, "Dati Colonne" 15-23): no file,
// not even a temporary one, and the file is named as not written.
TEST_F(SummaryGolden, StoppedExportWritesNoFile) {
  // Exports go to an empty temporary folder, so is_empty shows that no file, not even a temporary
  // one, was left.
  test::TempFolder tmp;
  gFolders.ExportFolder = tmp.Path();
  BuildJob(true);
  // Stop points across the stages, including the last update of "Dati Colonne" (23).
  for (const int update : {1, 9, 15, 19, 22, 23}) {
    SCOPED_TRACE(update);
    gExpTot.FilesNotWritten.clear();
    gMessag.StopAtUpdate = update;
    EXPECT_FALSE(ExportPlanSummaryFile());
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path()));
    EXPECT_EQ(gExpTot.FilesNotWritten, std::vector<std::string>{"Riepilogo Piano di Taglio.txt"});
    EXPECT_FALSE(gMessag.Shown);
  }
  // With 0 the export runs through and the file appears under its name.
  gMessag.StopAtUpdate = 0;
  EXPECT_TRUE(ExportPlanSummaryFile());
  EXPECT_TRUE(fs::FileExists(tmp.File("Riepilogo Piano di Taglio.txt")));
  FreeSolutionLists(true);
}

// Pointers into the static kCases, which stay valid for the whole run.
std::vector<const GoldenCase*> AllCases() {
  std::vector<const GoldenCase*> out;
  for (const GoldenCase& c : kCases) out.push_back(&c);
  return out;
}

// The export file's text of the table, as "Esporta tutti i Risultati" writes it.
TEST_F(SummaryGolden, ExportTextStaysAsItIs) {
  const struct {
    bool bars;
    const char* expected;
  } cases[] = {{false,
                   "N.;Materiale;Numero;Pannello;;Pezzi;Scarti;Resti;Pr;Riepilogo;Pannelli;800x400;1.200x600;900x300;450x1.500;600x100;2.000x1.000;\r\n"
                   "1;ROVERE;1;3.000x1.500;;2=800x400   1=1.200x600   ;250x50 + 100x50;900x300;;3.000x1.500 ---> 2=800x400   1=1.200x600    (250x50 + 100x50) [900x300];-1-;2;1;;;;;\r\n"
                   "2;NOCE;1;2.800x2.070;;2=900x300   1=450x1.500   ;300x50;700x300 + 1.100x300;;2.800x2.070 ---> 2=900x300   1=450x1.500    (300x50) [700x300 + 1.100x300];-2-;;;2;1;;;\r\n"
                   "3;ROVERE;1;3.000x1.500;;1=800x400   2=1.200x600   ;;400x300;;3.000x1.500 ---> 1=800x400   2=1.200x600    () [400x300];-3-;1;2;;;;;\r\n"
                   "4;BIANCO;1;4.200x2.070;;3=600x100   1=2.000x1.000   ;150x50;;;4.200x2.070 ---> 3=600x100   1=2.000x1.000    (150x50) [];-4-;;;;;3;1;\r\n"
                   "5;NOCE;1;2.800x2.070;;2=900x300   1=450x1.500   ;300x50;700x300 + 1.100x300;;2.800x2.070 ---> 2=900x300   1=450x1.500    (300x50) [700x300 + 1.100x300];-5-;;;2;1;;;\r\n"
                   "6;ROVERE;1;3.000x1.500;;1=800x400   2=1.200x600   ;;500x300;;3.000x1.500 ---> 1=800x400   2=1.200x600    () [500x300];-6-;1;2;;;;;\r\n"
                   "7;BIANCO;1;4.200x2.070;;1=600x100   1=2.000x1.000   ;80x50 + 150x50;1.200x300;;4.200x2.070 ---> 1=600x100   1=2.000x1.000    (80x50 + 150x50) [1.200x300];-7-;;;;;1;1;\r\n"},
                  {true,
                   "N.;Materiale;Numero;Profilo;;Pezzi;Scarti;Resti;Pr;Riepilogo;Profili;800;1.200;450;900;600;2.000;\r\n"
                   "2;ACCIAIO;2;6.500;;1=450   2=900   ;300;700 + 1.100;;2 x 6.500 ---> 1=450   2=900    (300) [700 + 1.100];-2-5-;;;1;2;;;\r\n"
                   "1;ALLUMINIO;1;6.000;;2=800   1=1.200   ;250 + 100;900;;1 x 6.000 ---> 2=800   1=1.200    (250 + 100) [900];-1-;2;1;;;;;\r\n"
                   "3;ALLUMINIO;1;6.000;;1=800   2=1.200   ;;400;;1 x 6.000 ---> 1=800   2=1.200    () [400];-3-;1;2;;;;;\r\n"
                   "4;OTTONE;1;3.000;;3=600   1=2.000   ;150;;;1 x 3.000 ---> 3=600   1=2.000    (150) [];-4-;;;;;3;1;\r\n"
                   "5;ALLUMINIO;1;6.000;;1=800   2=1.200   ;;500;;1 x 6.000 ---> 1=800   2=1.200    () [500];-6-;1;2;;;;;\r\n"
                   "6;OTTONE;1;3.000;;1=600   1=2.000   ;80 + 150;1.200;;1 x 3.000 ---> 1=600   1=2.000    (80 + 150) [1.200];-7-;;;;;1;1;\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bars);
    FreeSolutionLists(true);
    gOtzVal.PlanCount = 0;
    BuildJob(c.bars);
    // Only the bar case is grouped: its text starts with the "2;ACCIAIO;2" group row, and the
    // panel text keeps plan order.
    gStRiep.Grouping = c.bars;
    GridData grid;
    BuildPlanSummary(grid, false);
    TTextExportJob job = MakeSummaryExportJob(grid);
    job.Options.FieldNames = true;
    // Delimiter 3 gives the ";" of the expected texts. FieldNames adds the heading line, and each
    // line ends in "\r\n". Unlike Dump, every row carries all its columns, empty ones included.
    job.Options.Delimiter = 3;
    std::fill(job.Checked.begin(), job.Checked.end(), true);
    const std::string text = BuildTextExport(job);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(job.FileName, "Riepilogo Piano di Taglio.txt");
  }
  FreeSolutionLists(true);
}

// Each case is named by its index in kCases.
INSTANTIATE_TEST_SUITE_P(Jobs, SummaryGolden, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace talvem
