/*
 * Exercises the item-list helpers: material ids kept in a list that takes each new entry at its
 * head, order and stock records built by AddItemRecord, limit texts read into a record, lookups
 * that fill the current-item fields of gElenchi, shortened references for drawings, and edge codes
 * turned for rotated pieces. Each test starts with a kerf of 3, fixed piece and panel order and a
 * fresh temporary data folder; TearDown frees the solution lists. Piece turns net sizes into the
 * gross ones a record holds, and the lookups report them net again.
 */
#include "core/TgElenchi.h"

#include <gtest/gtest.h>

#include "core/TgGlobal_Columns.h"

#include "core/TgGlobal_Units.h"

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/TgTabMat.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Walks MaterialList from its head; new entries go first, so the names come out newest first, as
// the expected list of the first test shows.
std::vector<std::string> MaterialNames() {
  std::vector<std::string> names;
  for (const TMaterialEntry* e = gListe.MaterialList; e; e = e->Next) names.push_back(e->Name);
  return names;
}

class ItemLists : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 3;
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
    gFolders.DataFolder = tmp_.Path();  // the error log of the edge-code errors
  }
  void TearDown() override { FreeSolutionLists(true); }

  // An order row with its sizes given net of the kerf.
  rProdIniz* Piece(std::int64_t id, const std::string& ref, TDim netL = 600, TDim netH = 400, std::int64_t qty = 2) {
    // AddItemRecord takes the height before the length, then two counts; the record gets qty + 1
    // and qty, so the default quantity 2 shows up as the text "3" in GetItemInfo.
    const TDim k = gSysParams.Kerf;
    return AddItemRecord(gListe.PieceItemList, ref, "Rovere", "S", "", "nota " + std::to_string(id), netH + k,
                         netL + k, qty + 1, qty, id);
  }

  // Texts the scripted UI has shown as messages since it was last cleared, used to see which edge
  // codes raised the decoding error.
  static std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

// ---- Material ids -----------------------------------------------------------

TEST_F(ItemLists, MaterialIdsAreGivenInOrderOfFirstUseWhateverTheCase) {
  struct Step {
    std::string name;
    std::int64_t id;
  };
  // Lookup ignores case, as names are stored upper-cased, but not blanks; ids follow first use,
  // and the empty name gets an id of its own like any other.
  const std::vector<Step> steps = {
      {"rovere", 1}, {"ROVERE", 1}, {"Noce", 2}, {"noce", 2},
      {"ROVERE ", 3},                    // names are not trimmed
      {"citt\xE0", 4}, {"CITT\xC0", 4},  // accented letters are upper-cased too
      {"", 5}, {"", 5},
  };
  for (const Step& s : steps) EXPECT_EQ(GetMaterialId(s.name), s.id) << "[" << s.name << "]";
  EXPECT_EQ(MaterialNames(), (std::vector<std::string>{"", "CITT\xC0", "ROVERE ", "NOCE", "ROVERE"}));
}

// Only GetMaterialId adds entries: FindMaterialId answers 0 for an unknown name and the count
// stays 2, and GetMaterialName answers an empty text for an id of no entry, 0 included.
TEST_F(ItemLists, FindMaterialIdAndNameOnlyLookUp) {
  GetMaterialId("Rovere");
  GetMaterialId("Noce");
  EXPECT_EQ(FindMaterialId("noce"), 2);
  EXPECT_EQ(FindMaterialId("Faggio"), 0);
  EXPECT_EQ(LiveMaterialEntries(), 2);
  EXPECT_EQ(GetMaterialName(1), "ROVERE");
  EXPECT_EQ(GetMaterialName(2), "NOCE");
  EXPECT_EQ(GetMaterialName(3), "");
  EXPECT_EQ(GetMaterialName(0), "");
}

TEST_F(ItemLists, ALongMaterialNameKeepsOneHundredCharactersAndFindsItsOwnId) {
  // 100 'a' then 20 'b'; Noce takes id 1, so this name gets 2 and is stored as its first 100
  // characters upper-cased, all 'A'.
  const std::string name120 = std::string(100, 'a') + std::string(20, 'b');
  GetMaterialId("Noce");
  EXPECT_EQ(GetMaterialId(name120), 2);
  EXPECT_EQ(gListe.MaterialList->Name, std::string(100, 'A'));
  // Asked again, the same name finds the entry it made instead of adding one.
  EXPECT_EQ(GetMaterialId(name120), 2);
  EXPECT_EQ(FindMaterialId(name120), 2);
  EXPECT_EQ(LiveMaterialEntries(), 2);
  // Only the stored characters count.
  EXPECT_EQ(GetMaterialId(std::string(100, 'a')), 2);
  EXPECT_EQ(GetMaterialId(std::string(99, 'a')), 3);
}

// ---- Item records -----------------------------------------------------------

TEST_F(ItemLists, AddItemRecordFillsTheRecordAndPutsItAtTheHead) {
  // The arguments map as the checks below show: 2003 to Altz, 3003 to Larg, 5 to both nPez4t and
  // nPez5p, 4 to nPez3i, 11 to idP.
  rProdIniz* first = AddItemRecord(gListe.PanelItemList, "Pannello grezzo", "Noce", "2", "300 300", "lotto 7", 2003,
                                   3003, 5, 4, 11);
  rProdIniz* second = AddItemRecord(gListe.PanelItemList, "Altro", "Faggio", "", "", "", 10, 20, 1, 1, 12);
  EXPECT_EQ(gListe.PanelItemList, second);
  EXPECT_EQ(second->pSucc, first);
  EXPECT_EQ(first->idP, 11);
  EXPECT_EQ(first->nPez3i, 4);
  EXPECT_EQ(first->nPez4t, 5);
  EXPECT_EQ(first->nPez5p, 5);
  EXPECT_EQ(first->Larg, 3003);
  EXPECT_EQ(first->Altz, 2003);
  EXPECT_EQ(first->sRif3, "Pannello grezzo");
  EXPECT_EQ(first->sMat, "Noce");
  EXPECT_EQ(first->sNote3, "lotto 7");
  EXPECT_EQ(first->sRotPr, "2");
  // Without limits in the materials table the limit text is not read.
  EXPECT_EQ(first->rmLarg, 0);
  EXPECT_EQ(first->rmAltz, 0);
  EXPECT_FALSE(gElenchi.ItemLimitsFound);
}

struct LimitCase {
  const char* what;
  std::int64_t decimals;
  std::string text;
  TDim larg, altz, area, minD;
  bool found;
};

class ItemLimits : public ItemLists, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ItemLimits, AreReadFromTheLimitTextWhenTheMaterialsTableHasThem) {
  const LimitCase& c = GetParam();
  // Limit texts are read only when the materials table has limits; with one decimal the factor of
  // 10 turns "12,5" into 125 and 40 into 400.
  gTabMat.MatHasLimits = true;
  if (c.decimals == 1) {
    gUnits.Decimals = 1;
    gUnits.UnitsFactor = 10;
    gUnits.DimFormat = 21;
  }
  const rProdIniz* r = AddItemRecord(gListe.PanelItemList, "P", "Noce", "", c.text, "", 2003, 3003, 1, 1, 1);
  EXPECT_EQ(r->rmLarg, c.larg);
  EXPECT_EQ(r->rmAltz, c.altz);
  EXPECT_EQ(r->rmArea, c.area);
  EXPECT_EQ(r->rmMinD, c.minD);
  EXPECT_EQ(gElenchi.ItemLimitsFound, c.found);
}

// In these cases a lone width or a zero height gives the height the width, a width that is no
// number reads as 0 while the height still reads, and ItemLimitsFound is true exactly where the
// width came out above 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ItemLimits,
    ::testing::Values(LimitCase{"WidthAndZeros", 0, "300 0 0 0", 300, 300, 0, 0, true},
                      LimitCase{"AllFour", 0, "300 200 90000 150", 300, 200, 90000, 150, true},
                      LimitCase{"WidthOnly", 0, "250", 250, 250, 0, 0, true},
                      LimitCase{"Empty", 0, "", 0, 0, 0, 0, false},
                      LimitCase{"BadWidth", 0, "abc 200", 0, 200, 0, 0, false},
                      LimitCase{"OneDecimal", 1, "12,5 40", 125, 400, 0, 0, true},
                      LimitCase{"ExtraBlanks", 0, "300   200  ", 300, 200, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

// The text up to the first blank is read as a size and the rest kept with its blanks trimmed; a
// word that is no number gives 0, a leading blank makes the first word empty, and "1.500" reads as
// 1500 in the default units.
TEST_F(ItemLists, TakeDimTokenTakesTheFirstWordAndKeepsTheTrimmedRest) {
  struct Case {
    std::string text;
    TDim value;
    std::string rest;
  };
  const std::vector<Case> cases = {
      {"", 0, ""},          {"300", 300, ""},       {"300  200 ", 300, "200"},
      {"x 5", 0, "5"},      {" 7 8", 0, "7 8"},     {"1.500 2", 1500, "2"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TakeDimToken(text), c.value) << "[" << c.text << "]";
    EXPECT_EQ(text, c.rest) << "[" << c.text << "]";
  }
}

// The id is matched by its absolute value, so -4 finds row 4; the current-item fields get the
// quantity text, notes and net sizes (603 - 3 = 600), and all are cleared when no row matches.
TEST_F(ItemLists, GetItemInfoFindsTheRowOfTheAbsoluteIdAndSetsTheCurrentItem) {
  Piece(4, "Anta", 600, 400, 2);
  Piece(5, "Fianco", 700, 300, 6);
  EXPECT_EQ(GetItemInfo(gListe.PieceItemList, -4), "Anta");
  EXPECT_EQ(gElenchi.ItemQtyText, "3");
  EXPECT_EQ(gElenchi.ItemNotesText, "nota 4");
  EXPECT_EQ(gElenchi.ItemNetL, 600);
  EXPECT_EQ(gElenchi.ItemNetH, 400);

  EXPECT_EQ(GetItemInfo(gListe.PieceItemList, 9), "");
  EXPECT_EQ(gElenchi.ItemQtyText, "");
  EXPECT_EQ(gElenchi.ItemNotesText, "");
  EXPECT_EQ(gElenchi.ItemNetL, 0);
  EXPECT_EQ(gElenchi.ItemNetH, 0);

  EXPECT_EQ(GetItemMaterialRef(gListe.PieceItemList, -5), "Rovere -> Fianco");
  EXPECT_EQ(GetItemMaterialRef(gListe.PieceItemList, 9), "");
  EXPECT_EQ(GetItemNotes(gListe.PieceItemList, 5), "nota 5");
  EXPECT_EQ(GetItemNotes(gListe.PieceItemList, 9), "");
}

TEST_F(ItemLists, ADuplicatedIdFindsTheRecordMadeLast) {
  Piece(4, "Vecchio");
  Piece(4, "Nuovo");
  EXPECT_EQ(GetItemInfo(gListe.PieceItemList, 4), "Nuovo");
  // Unlike GetItemInfo, FindItemRecord does not fold the sign: -4 finds nothing.
  EXPECT_EQ(FindItemRecord(gListe.PieceItemList, -4), nullptr);
  EXPECT_EQ(AbsItemId(-4), 4);
  EXPECT_EQ(AbsItemId(4), 4);
}

TEST_F(ItemLists, GetItemRefShortCutsTheReferenceForDrawings) {
  // 15 characters, two blanks after "Piano".
  Piece(1, "Piano  cucina X");
  struct Case {
    std::int64_t max;
    std::string ref;
  };
  // Traced from the expected values for this 15-character reference: up to 6 it is cut and trimmed
  // with no dots; from 7 to 14 it keeps two fewer characters than the maximum, trims them and adds
  // three dots, so 10 keeps "Piano  c" and 7 gives 8 characters; from 15 on it is whole.
  const std::vector<Case> cases = {
      {-1, ""},
      {0, ""},
      {5, "Piano"},
      {6, "Piano"},          // "Piano " trimmed
      {7, "Piano..."},       // five characters and the dots
      {9, "Piano..."},       // "Piano  " trimmed
      {10, "Piano  c..."},
      {14, "Piano  cucin..."},
      {15, "Piano  cucina X"},
      {20, "Piano  cucina X"},
  };
  for (const Case& c : cases) {
    gSysParams.DescMaxChars = c.max;
    EXPECT_EQ(GetItemRefShort(gListe.PieceItemList, -1), c.ref) << c.max;
  }
}

// With no characters allowed, the fields set by the earlier GetItemInfo stay as they were,
// ItemNetL 600 here.
TEST_F(ItemLists, GetItemRefShortWithoutCharactersLeavesTheCurrentItemAlone) {
  Piece(1, "Anta");
  GetItemInfo(gListe.PieceItemList, 1);
  gSysParams.DescMaxChars = 0;
  EXPECT_EQ(GetItemRefShort(gListe.PieceItemList, 7), "");
  EXPECT_EQ(gElenchi.ItemNetL, 600);
}

// ---- Edge codes of rotated pieces -----------------------------------------

TEST_F(ItemLists, RotateEdgeCodeTurnsEachSideOnePlaceOn) {
  struct Case {
    std::string ref;
    std::string turned;
    bool error;
  };
  // Each letter after a '#' moves on one side, L to H, H to l, l to h, h to L, in every '#' group;
  // N and n stay, five letters leave the code untouched with an error, and an unknown letter stays
  // while the others still turn, also with the error.
  const std::vector<Case> cases = {
      {"Anta #LH", "Anta #Hl", false},
      {"Anta #LHlh", "Anta #HlhL", false},
      {"Anta #hh bianca", "Anta #LL bianca", false},
      {"#L fianco #L", "#H fianco #H", false},
      {"Anta #N", "Anta #N", false},
      {"Anta #n", "Anta #n", false},
      {"Anta", "Anta", false},
      {"Anta #", "Anta #", false},
      {"Anta #LHlhL", "Anta #LHlhL", true},  // five letters: not turned
      {"Anta #Lx", "Anta #Hx", true},        // unknown letters stay
  };
  for (const Case& c : cases) {
    ui::Scripted().Clear();
    gMessages = TgMessagesState{};
    EXPECT_EQ(RotateEdgeCode(c.ref), c.turned) << c.ref;
    if (c.error) {
      EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: Nella decodifica della bordatura #" + c.ref});
    } else {
      EXPECT_TRUE(Errors().empty()) << c.ref;
    }
  }
}

TEST_F(ItemLists, APieceIsRotatedWhenItsLengthIsTheHeightOfItsRow) {
  Piece(1, "Anta #LH", 600, 400);
  const TDim k = gSysParams.Kerf;
  TPlanNode* flat = AddNode(gListe.PlacedPieceList, kSortNone, 600 + k, 400 + k, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  TPlanNode* turned = AddNode(gListe.PlacedPieceList, kSortNone, 400 + k, 600 + k, -1, 1, 1, 0, 0, 1, 0, 0, 0);
  TPlanNode* square = AddNode(gListe.PlacedPieceList, kSortNone, 400 + k, 400 + k, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  TPlanNode* orphan = AddNode(gListe.PlacedPieceList, kSortNone, 400 + k, 600 + k, 9, 1, 1, 0, 0, 1, 0, 0, 0);
  // turned is 403 long, the height of row 1 that id -1 reaches, so it is rotated; the square is
  // not though its length equals that height too, and the orphan id 9 has no row.
  EXPECT_FALSE(IsPieceRotated(flat));
  EXPECT_TRUE(IsPieceRotated(turned));
  EXPECT_FALSE(IsPieceRotated(square));  // square: never rotated, whatever its row says
  EXPECT_FALSE(IsPieceRotated(orphan));
  EXPECT_FALSE(IsPieceRotated(nullptr));

  // A rotated piece shows its edge code turned; with edge banding off, or in linear mode, the
  // reference comes back as written.
  EXPECT_EQ(GetPieceRefWithEdges(turned), "Anta #Hl");
  EXPECT_EQ(GetPieceRefWithEdges(flat), "Anta #LH");
  gSysParams.EdgeBanding = false;
  EXPECT_EQ(GetPieceRefWithEdges(turned), "Anta #LH");
  gSysParams.EdgeBanding = true;
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  EXPECT_EQ(GetPieceRefWithEdges(turned), "Anta #LH");
  EXPECT_EQ(GetPieceRefWithEdges(nullptr), "");
}

TEST_F(ItemLists, SwapIfRotatedShowsTheOriginalSizesWhenAsked) {
  Piece(1, "Anta", 600, 400);
  const TDim k = gSysParams.Kerf;
  TPlanNode* turned = AddNode(gListe.PlacedPieceList, kSortNone, 400 + k, 600 + k, -1, 1, 1, 0, 0, 1, 0, 0, 0);
  TPlanNode* flat = AddNode(gListe.PlacedPieceList, kSortNone, 600 + k, 400 + k, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  struct Case {
    bool panelMode, setting;
    TPlanNode* node;
    bool swapped;
  };
  // Only the first case swaps: panel mode, the setting on and a rotated node; lacking any one of
  // the three leaves both texts as they are.
  const std::vector<Case> cases = {
      {true, true, turned, true},
      {true, false, turned, false},
      {true, true, flat, false},
      {false, true, turned, false},
  };
  for (const Case& c : cases) {
    gGlobal.PanelMode = c.panelMode;
    gGlobal.LinearMode = !c.panelMode;
    gSysParams.RotatedOriginalSizes = c.setting;
    std::string w = "400", h = "600";
    SwapIfRotated(c.node, w, h);
    EXPECT_EQ(w, c.swapped ? "600" : "400");
    EXPECT_EQ(h, c.swapped ? "400" : "600");
  }
}

}  // namespace
}  // namespace talvem
