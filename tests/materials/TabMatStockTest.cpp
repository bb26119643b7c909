#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "materials/TabMatTestSupport.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

using test::MaterialRows;
using test::Rows;
using test::ShownMessages;

const std::string kRemnantsMessage = "Le rimanenze sono state riportate nella Tabella dei Materiali (5)";

std::vector<TStockRowUse> Uses(const Rows& rows) {
  std::vector<TStockRowUse> uses;
  for (const auto& r : rows) uses.push_back({r[0], r[1], r[2], r[3], std::stoll(r[4]), std::stoll(r[5])});
  return uses;
}

class MaterialsStock : public test::MaterialsTable {
 protected:
  // The table file as the next load sees it.
  Rows TableOnFile(int lastRow) {
    LoadMaterialsTable({});
    return MaterialRows(1, lastRow);
  }
};

// --- Remaining panels written back

// remnants.TdM: LAM18 "Laminato bianco" 4 x 2.800 x 2.070, MDF10 6, LAM18
// "Laminato" 2 x 1.830 x 2.500, TRU18 5 x 2.800 x 2.070.
const std::vector<TStockRowUse> kLamAndTru = Uses({{"lam18 ", "Laminato bianco", "2.800", "2.070", "4", "1"},
                                                    {"TRU18", "Truciolare", "2800", "2070", "5", "5"}});

TEST_F(MaterialsStock, TheRowsTheStockCameFromLoseWhatThePlansUsed) {
  InstallTable("remnants.TdM");
  EXPECT_TRUE(ReturnRemnantsToMaterials(kLamAndTru, {{"LAM18", "Laminato bianco {R}", "1.200", "800", 2}}));

  // LAM18's other row and MDF10 stay. The offcut follows LAM18's rows with
  // every other value of the first of them that had one: price, rotation
  // and "Pr" of the first row, the rest of the second. TRU18 was used up and
  // keeps its one row with "Numero" 0.
  const Rows expected = {
      {"1", "LAM18", "Laminato bianco", "3", "2.800", "2.070", "10,00", "S", "", "", "", "", "1", "", ""},
      {"2", "MDF10", "MDF 10 mm", "6", "2.440", "1.220", "7,00", "", "", "", "", "", "", "", "3"},
      {"3", "LAM18", "Laminato", "2", "1.830", "2.500", "12,00", "", "3,00", "KG", "4", "scaffale B", "2",
       "300 200", "V"},
      {"4", "LAM18", "Laminato bianco {R}", "2", "1.200", "800", "10,00", "S", "3,00", "KG", "4", "scaffale B", "1",
       "300 200", "V"},
      {"5", "TRU18", "Truciolare", "0", "2.800", "2.070", "8,00", "S", "", "", "", "Nota T", "", "", ""},
  };
  EXPECT_EQ(MaterialRows(1, 5), expected);
  EXPECT_EQ(gTabMat.RemnantTotal, 5);
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{kRemnantsMessage}));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
  EXPECT_TRUE(fs::FileExists(tmp_.File("Materiali.O_M")));

  // Saved: the next load shows the used-up material with its 0.
  EXPECT_EQ(TableOnFile(5), expected);
}

TEST_F(MaterialsStock, ARowUsedUpGoesWhileItsMaterialHasOthers) {
  InstallTable("remnants.TdM");
  // Both rows of LAM18 used up: the first stays with 0. A new offcut of
  // TRU18 takes the place of its used-up row.
  ReturnRemnantsToMaterials(Uses({{"LAM18", "Laminato bianco", "2.800", "2.070", "4", "4"},
                                  {"LAM18", "Laminato", "1.830", "2.500", "2", "2"},
                                  {"TRU18", "Truciolare", "2.800", "2.070", "5", "5"}}),
                            {{"TRU18", "Truciolare {R}", "900", "700", 1}});
  Rows rows;
  for (const auto& row : TableOnFile(4)) rows.push_back({row[1], row[2], row[3], row[4], row[5]});
  EXPECT_EQ(rows, (Rows{{"LAM18", "Laminato bianco", "0", "2.800", "2.070"},
                        {"MDF10", "MDF 10 mm", "6", "2.440", "1.220"},
                        {"TRU18", "Truciolare {R}", "1", "900", "700"},
                        {"", "", "", "", ""}}));
}

TEST_F(MaterialsStock, AnOffcutEqualToARowAddsToIt) {
  InstallTable("remnants.TdM");
  ReturnRemnantsToMaterials({}, {{"lam18", "Laminato", "1.830", "2.500", 3}});
  EXPECT_EQ(TableOnFile(3)[2][3], "5");
  EXPECT_EQ(GetGridLastFilledRow(gTabMat.StringGrid1, 1), 4);
}

TEST_F(MaterialsStock, TheRowWithTheSameDescriptionIsTakenFirst) {
  WriteTable({"21", "2", "15", "", "", "0", "", "1", "LAM18", "Laminato", "4", "2.800", "2.070", "", "", "", "", "",
              "", "", "", "", "2", "LAM18", "Laminato bianco", "4", "2.800", "2.070", "", "", "", "", "", "", "", "",
              ""});
  ReturnRemnantsToMaterials(Uses({{"LAM18", "Laminato bianco", "2.800", "2.070", "4", "1"}}), {});
  EXPECT_EQ(TableOnFile(2)[0][3], "4");
  EXPECT_EQ(TableOnFile(2)[1][3], "3");
  // Another description of the same sizes still finds its row, an offcut
  // row ("{R}") does not.
  ReturnRemnantsToMaterials(Uses({{"LAM18", "Laminato grezzo", "2.800", "2.070", "4", "1"}}), {});
  EXPECT_EQ(TableOnFile(2)[0][3], "3");
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(ReturnRemnantsToMaterials(Uses({{"LAM18", "Laminato {R}", "2.800", "2.070", "1", "1"}}), {}));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
}

TEST_F(MaterialsStock, TheDifferencesAreNamedAndNoChangesNothing) {
  const struct {
    const char* what;
    std::vector<TStockRowUse> uses;
    std::string lines;
  } cases[] = {
      {"fewer in the table", Uses({{"LAM18", "Laminato bianco", "2.800", "2.070", "6", "1"}}),
       "LAM18  Laminato bianco  2.800 x 2.070: nel piano 6, nella tabella 4"},
      {"row gone", Uses({{"LAM18", "Laminato bianco", "2.800", "2.100", "1", "1"}}),
       "LAM18  Laminato bianco  2.800 x 2.100: non \xE8 nella tabella"},
      {"both", Uses({{"TRU18", "Truciolare", "2.800", "2.070", "9", "2"}, {"X", "Y", "10", "20", "1", "1"}}),
       "X  Y  10 x 20: non \xE8 nella tabella\nTRU18  Truciolare  2.800 x 2.070: nel piano 9, nella tabella 5"},
      // An offcut typed into the stock that the table never held: the table
      // has not changed, it just does not hold that stock.
      {"offcut never in the table", Uses({{"LAM18", "Sfrido {R}", "2.350", "600", "2", "2"}}),
       "LAM18  Sfrido {R}  2.350 x 600: non \xE8 nella tabella"},
  };
  for (const auto& c : cases) {
    ui::Scripted().Clear();
    InstallTable("remnants.TdM");
    const std::string before = test::ReadBytes(TablePath());
    ui::Scripted().QueueAnswer(ui::kNo);
    EXPECT_FALSE(ReturnRemnantsToMaterials(c.uses, {{"LAM18", "Laminato {R}", "100", "100", 1}})) << c.what;
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
              (std::vector<std::string>{"La Tabella dei Materiali non contiene tutto lo stock su cui \xE8 stato "
                                        "calcolato il piano di taglio:\n" +
                                        c.lines +
                                        "\n\nAnche i resti del piano saranno aggiunti, pure se gi\xE0 riportati (1)."
                                        "\n\nRiportare comunque le rimanenze nella Tabella dei Materiali?"}))
        << c.what;
    EXPECT_EQ(test::ReadBytes(TablePath()), before) << c.what;
    EXPECT_TRUE(ShownMessages().empty()) << c.what;
    EXPECT_FALSE(fs::FileExists(tmp_.File("Materiali.O_M"))) << c.what;
  }
  // Yes: what is there loses what was used, never below 0.
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(ReturnRemnantsToMaterials(Uses({{"TRU18", "Truciolare", "2.800", "2.070", "9", "7"}}), {}));
  EXPECT_EQ(TableOnFile(4)[3][3], "0");
}

TEST_F(MaterialsStock, TheRemnantMessageFollowsTheSetting) {
  const struct {
    int setting;
    bool shown;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    ui::Scripted().Clear();
    InstallTable("remnants.TdM");
    gGlinou.StockTableUpdate = c.setting;
    ReturnRemnantsToMaterials(Uses({{"LAM18", "Laminato bianco", "2.800", "2.070", "4", "4"}}),
                              {{"LAM18", "Resto", "1.200", "800", 5}});
    EXPECT_EQ(ShownMessages(), c.shown ? std::vector<std::string>{kRemnantsMessage} : std::vector<std::string>{})
        << c.setting;
  }
}

// The rows carry the sizes to write (the caller gives the trims back where an
// offcut still has them): the margin option does not add to them again.
TEST_F(MaterialsStock, TheRowsGoBackAtTheSizesTheyCarryWhateverTheMarginOption) {
  for (const bool margin : {false, true}) {
    InstallTable("remnants.TdM");
    gSysParams.MarginOnCarryBack = margin;
    ReturnRemnantsToMaterials({}, {{"TRU18", "Resto", "500", "300", 1}});
    EXPECT_EQ(MaterialRows(5, 5)[0][4], "500") << margin;
    EXPECT_EQ(MaterialRows(5, 5)[0][5], "300") << margin;
  }
}

TEST_F(MaterialsStock, BarModeWritesTheLengthAndTheCarriedValuesInItsOwnColumns) {
  UseBarMode();
  WriteTable({"21", "2", "13", "", "", "0", "", "1", "PROF40", "Profilo", "3", "6.000", "4,50", "", "", "", "",
              "", "", "", "2", "PROF40", "Profilo", "1", "3.000", "5,00", "", "", "", "n", "", "", ""});
  gSysParams.MarginOnCarryBack = true;
  EXPECT_TRUE(ReturnRemnantsToMaterials(Uses({{"PROF40", "Profilo", "6.000", "", "3", "1"}}),
                                        {{"PROF40", "Profilo {R}", "1.530", "", 2}}));
  EXPECT_EQ(MaterialRows(1, 4),
            (Rows{{"1", "PROF40", "Profilo", "2", "6.000", "4,50", "", "", "", "", "", "", ""},
                  {"2", "PROF40", "Profilo", "1", "3.000", "5,00", "", "", "", "n", "", "", ""},
                  {"3", "PROF40", "Profilo {R}", "2", "1.530", "4,50", "", "", "", "n", "", "", ""},
                  {"4", "", "", "", "", "", "", "", "", "", "", "", ""}}));
}

// --- Stock grid rows into the table

TEST_F(MaterialsStock, AStockRowAddsToTheRowOfTheSameMaterialAndSizes) {
  InstallTable("remnants.TdM");
  int added = 0;
  int updated = 0;
  EXPECT_TRUE(UpdateMaterialStock({{" lam18", "Laminato", "3", "2.800", "2.070"}}, added, updated));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(1)[0][3], "7");

  // Another second size is another row.
  EXPECT_TRUE(UpdateMaterialStock({{"LAM18", "Laminato alto", "2", "2.800", "2.100"}}, added, updated));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(5)[4], (std::vector<std::string>{"5", "LAM18", "Laminato alto", "2", "2.800", "2.100", "",
                                                          "", "", "", "", "", "", "", ""}));

  // A sum of zero empties "Numero"; a blank material does nothing.
  EXPECT_TRUE(UpdateMaterialStock({{"TRU18", "", "-5", "2.800", "2.070"}}, added, updated));
  EXPECT_EQ(TableOnFile(4)[3][3], "");
  EXPECT_TRUE(UpdateMaterialStock({{"  ", "x", "1", "1", "1"}}, added, updated));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(updated, 2);
}

// The whole stock goes in with one save: its backup is the table as it was
// before the command, and a row alike to one just added adds to it.
TEST_F(MaterialsStock, TheStockIsSavedOnceItsBackupTheTableBefore) {
  InstallTable("remnants.TdM");
  const std::string before = test::ReadBytes(TablePath());
  int added = 0;
  int updated = 0;
  EXPECT_TRUE(UpdateMaterialStock({{"ABETE", "Abete", "1", "1.000", "500"},
                                   {"ABETE", "Abete", "2", "1.000", "500"},
                                   {"PINO", "Pino", "4", "1.200", "600"}},
                                  added, updated));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Materiali.O_M")), before);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(6)[4][3], "3");
}

TEST_F(MaterialsStock, BarModeComparesTheLengthOnly) {
  UseBarMode();
  WriteTable({"21", "1", "13", "", "", "0", "", "1", "PROF40", "Profilo", "3", "6.000", "", "", "", "", "", "",
              "", ""});
  int added = 0;
  int updated = 0;
  EXPECT_TRUE(UpdateMaterialStock({{"prof40", "Profilo", "2", "6.000", "999"}}, added, updated));
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(1)[0][3], "5");
}

TEST_F(MaterialsStock, OnlyMissingMaterialsAreAdded) {
  InstallTable("remnants.TdM");
  EXPECT_EQ(AddMaterialIfMissing({{" lam18 ", "Altro", "9", "1", "1"}, {" ", "Altro", "9", "1", "1"}}), 0);
  // Nothing was saved, so nothing was backed up.
  EXPECT_FALSE(fs::FileExists(tmp_.File("Materiali.O_M")));

  EXPECT_EQ(AddMaterialIfMissing({{"mdf 16", "MDF 16", "3", "2.440", "1.220"}}), 1);
  EXPECT_EQ(TableOnFile(5)[4], (std::vector<std::string>{"5", "MDF 16", "MDF 16", "3", "2.440", "1.220", "", "",
                                                          "", "", "", "", "", "", ""}));
}

TEST_F(MaterialsStock, AMissingTableGetsItsFirstMaterial) {
  EXPECT_EQ(AddMaterialIfMissing({{"Abete", "Abete", "2", "1.000", "500"}}), 1);
  EXPECT_EQ(TableOnFile(1)[0], (std::vector<std::string>{"1", "ABETE", "Abete", "2", "1.000", "500", "", "", "", "",
                                                          "", "", "", "", ""}));
}

// A new material goes in with every row the stock holds of it (two
// deliveries of one sheet become one row of both), a known one gains none;
// a row whose numbers do not read puts nothing into the table.
TEST_F(MaterialsStock, ANewMaterialGoesInWithAllItsStockRows) {
  InstallTable("remnants.TdM");
  bool saved = false;
  EXPECT_EQ(AddMaterialIfMissing({{"ABETE", "Abete", "3", "1.000", "500"},
                                  {"LAM18", "Laminato", "9", "1.000", "500"},
                                  {"abete", "Abete", "2", "1.000", "500"},
                                  {"ABETE", "Abete {R}", "1", "400", "500"},
                                  {"ABETE", "Abete", "due", "1.000", "500"},
                                  {"PINO", "Pino", "?", "1.000", "500"},
                                  {"PINO", "Pino", "1", "mille", "500"}},
                                 &saved),
            1);
  EXPECT_TRUE(saved);
  const Rows table = TableOnFile(7);
  EXPECT_EQ(Rows(table.begin() + 4, table.end()),
            (Rows{{"5", "ABETE", "Abete", "5", "1.000", "500", "", "", "", "", "", "", "", "", ""},
                  {"6", "ABETE", "Abete {R}", "1", "400", "500", "", "", "", "", "", "", "", "", ""},
                  {"7", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}}));
}

// A table that cannot be written (a full disk): one message, naming the
// table and why, and the table in memory is the file's.
TEST_F(MaterialsStock, ATableNotWrittenIsToldOnceAndKeptAsItWas) {
  for (const bool load : {false, true}) {
    SCOPED_TRACE(load ? "loaded" : "added");
    InstallTable("remnants.TdM");
    const std::string before = test::ReadBytes(TablePath());
    const Rows rows = TableOnFile(5);
    ui::Scripted().Clear();
    gMessages = {};  // the same error again at once is not shown twice
    bool saved = true;
    int added = 0;
    int updated = 0;
    {
      const test::FullDisk full;
      if (load)
        saved = UpdateMaterialStock({{"ABETE", "Abete", "3", "1.000", "500"}}, added, updated);
      else
        AddMaterialIfMissing({{"ABETE", "Abete", "3", "1.000", "500"}}, &saved);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"ERRORE: Salvataggio: " + TablePath() + " (File too large)"}));
    EXPECT_EQ(test::ReadBytes(TablePath()), before);
    EXPECT_EQ(MaterialRows(1, 5), rows);
  }
}

// Only a backup not written (the table was): that is told, once, with why.
TEST_F(MaterialsStock, ABackupNotWrittenIsToldOnce) {
  InstallTable("remnants.TdM");
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Materiali.O_M")));  // no file can take its place
  ui::Scripted().Clear();
  EXPECT_EQ(AddMaterialIfMissing({{"ABETE", "Abete", "3", "1.000", "500"}}), 1);
  const std::vector<std::string> messages = ShownMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("ERRORE: Nella copia sul file: " + tmp_.File("Materiali.O_M") + " (", 0), 0u)
      << messages[0];
  EXPECT_EQ(TableOnFile(5)[4][1], "ABETE");
}

// --- Stock rows of materials no plan used

TEST_F(MaterialsStock, StockOfUnusedMaterialsIsListedWithTheRemainingPanels) {
  InstallTable("remnants.TdM");
  GridData stock(gColumns.PanColCount, 10);
  stock.SetRowTexts(1, {"1", "Laminato", "LAM18", "2", "2800", "2070", "", ""});
  stock.SetRowTexts(2, {"2", "MDF", "mdf10", "3", "2440", "1220", "1", "note"});
  stock.SetRowTexts(3, {"*3", "Lam vecchio", "lam18", "1", "1000", "500", "", ""});
  stock.SetRowTexts(4, {"4", "Truciolare", "TRU18", "5", "2800", "2070", "", ""});
  stock.SetRowTexts(5, {"5", "Senza materiale", "", "1", "100", "100", "", ""});
  GridData result(gColumns.RisColCount, 3);
  result.SetRowTexts(1, {"", "Resto", "tru18", "1", "1000", "500"});
  AddNode(gListe.UsedPanelList, kSortNone, 2800, 2070, 1, 1, 1, 0, 0, GetMaterialId("LAM18"), 0, 0, 0);

  EXPECT_TRUE(AppendUnusedMaterialStockRows(stock, result));
  // LAM18 went into a plan and TRU18 has remaining panels; the deactivated
  // LAM18 row is listed all the same. The stock grid's last column carries
  // the mark.
  ASSERT_GE(result.RowCount(), 4);
  EXPECT_EQ(result.RowTexts(2), (std::vector<std::string>{"2", "MDF", "mdf10", "3", "2440", "1220", "1", "-m-",
                                                           "", ""}));
  EXPECT_EQ(result.RowTexts(3), (std::vector<std::string>{"*3", "Lam vecchio", "lam18", "1", "1000", "500", "",
                                                           "-m-", "", ""}));
  EXPECT_EQ(result.Cell(2, 4), "");

  // The table grid served as scratch: the next look-up reads the file.
  EXPECT_EQ(GetMaterialDescription("TRU18"), "Truciolare");
}

TEST_F(MaterialsStock, NothingIsListedWhenEveryMaterialWasUsed) {
  GridData stock(gColumns.PanColCount, 5);
  stock.SetRowTexts(1, {"1", "Laminato", "LAM18", "2", "2800", "2070", "", ""});
  GridData result(gColumns.RisColCount, 5);
  AddNode(gListe.UsedPanelList, kSortNone, 2800, 2070, 1, 1, 1, 0, 0, GetMaterialId("LAM18"), 0, 0, 0);
  EXPECT_FALSE(AppendUnusedMaterialStockRows(stock, result));
  EXPECT_EQ(GetGridLastFilledRow(result, 2), 0);
}

}  // namespace
}  // namespace talvem
