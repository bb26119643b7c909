#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Format.h"
#include "materials/TabMatTestSupport.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

using test::MaterialRows;
using test::Rows;
using test::ShownMessages;

class MaterialsFile : public test::MaterialsTable {
 protected:
  // The "Sm"/"Sb" backups that exist.
  std::vector<std::string> RandomBackups(const std::string& prefix) const {
    std::vector<std::string> found;
    for (int d = 0; d <= 9; ++d) {
      const std::string name = tmp_.File("Materiali." + prefix + std::to_string(d));
      if (fs::FileExists(name)) found.push_back(name);
    }
    return found;
  }
};

TEST_F(MaterialsFile, AnOldTableIsNormalisedOnLoad) {
  InstallTable("old-layout.TdM");
  LoadMaterialsTable({});

  EXPECT_EQ(gTabMat.MaterialsTablePath, tmp_.File("Materiali.TdM"));
  EXPECT_EQ(gTabMat.StringGrid1.ColCount(), 15);
  EXPECT_EQ(gTabMat.StringGrid1.RowTexts(0),
            (std::vector<std::string>{"N.", "Materiale", "Descrizione", "Numero", "Larghezza", "Altezza",
                                      "Prezzo a mq", "Rotazione", "Prezzo 2", "UM 2", "Fattore", "Note", "Pr",
                                      "L H", "C/V"}));
  // "S" in "Numero" and "N" in the price column move to "Rotazione"; a zero
  // quantity stays 0; numbers take their standard form; names and
  // codes are upper-cased and trimmed; rows are renumbered.
  const Rows expected = {
      {"1", "MDF 18", "MDF grezzo", "", "2.800", "2.070", "12,50", "S", "", "KG", "12", "nota uno", "", "", "V"},
      {"2", "TRU18", "Truciolare", "3", "2.800", "2.070", "10,00", "", "", "", "", "", "2", "300 200", ""},
      {"3", "TRU18", "Truciolare", "2", "2.800", "2.070", "10,00", "", "", "", "", "", "2", "300 200", ""},
      {"4", "LAM18", "Laminato", "0", "1.830", "2.500", "", "N", "n.d.", "", "0,25", "", "", "", "O"},
      {"5", "MDF10", "MDF 10 mm", "4", "2.440", "1.220", "", "S", "", "", "", "", "", "", ""},
  };
  EXPECT_EQ(MaterialRows(1, 5), expected);
  // Every row of the grid is numbered, the empty ones too.
  EXPECT_EQ(gTabMat.StringGrid1.Cell(0, 6), "6");
  EXPECT_EQ(gTabMat.StringGrid1.Cell(1, 6), "");
  // The price that is no number stays and is the only one reported.
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"ERRORE: Numero \"n.d.\" errato"}));
}

// A table cut short (a copy that stopped half-way) loads the rows it holds,
// and the message says which file to look at.
TEST_F(MaterialsFile, ATableCutShortIsNamedInTheMessage) {
  const std::string path = tmp_.File("Materiali.TdM");
  test::WriteBytes(path, "21\r\n3\r\n2\r\n\r\n\r\n0\r\n\r\n1\r\nMDF\r\n2\r\n");
  LoadMaterialsTable({});
  EXPECT_EQ(gTabMat.StringGrid1.Cell(1, 1), "MDF");
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"ERRORE: Dati numerici errati in: " + path}));
}

TEST_F(MaterialsFile, SavingMergesEqualRowsAndKeepsBothBackups) {
  InstallTable("old-layout.TdM");
  const std::string original = test::ReadBytes(TablePath());
  LoadMaterialsTable({});
  gTabMat.MatTableInGrid = true;
  gDatiCommessa.OrderTitle = "Magazzino";
  gDatiCommessa.OrderOperator = "Anna";
  gDatiCommessa.OrderDate = 45000.5;
  gDatiCommessa.OrderNotes = "inventario|";

  SaveMaterialsTable();

  EXPECT_EQ(test::ReadBytes(TablePath()), test::ReadBytes(test::DataDir() + "materials/old-layout-saved.TdM"));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Materiali.O_M")), original);
  const std::vector<std::string> random = RandomBackups("Sm");
  ASSERT_EQ(random.size(), 1u);
  EXPECT_EQ(test::ReadBytes(random[0]), original);
  EXPECT_FALSE(gTabMat.MatTableInGrid);

  // The next save backs up the table as the first save left it.
  const std::string saved = test::ReadBytes(TablePath());
  LoadMaterialsTable({});
  SaveMaterialsTable();
  EXPECT_EQ(test::ReadBytes(tmp_.File("Materiali.O_M")), saved);
  bool oneHoldsIt = false;
  for (const std::string& name : RandomBackups("Sm")) oneHoldsIt = oneHoldsIt || test::ReadBytes(name) == saved;
  EXPECT_TRUE(oneHoldsIt);
}

TEST_F(MaterialsFile, AMissingTableLoadsEmptyAndSavesWithoutBackups) {
  LoadMaterialsTable({});
  EXPECT_EQ(GetGridLastFilledRow(gTabMat.StringGrid1, 1), 0);
  EXPECT_TRUE(ShownMessages().empty());

  gTabMat.StringGrid1.SetRowTexts(1, {"1", "abete", "Abete", "2", "3.000"});
  SaveMaterialsTable();
  EXPECT_FALSE(fs::FileExists(tmp_.File("Materiali.O_M")));
  EXPECT_TRUE(RandomBackups("Sm").empty());
  EXPECT_EQ(test::ReadBytes(TablePath()),
            test::CrLf({"21", "1", "15", "", "", "0", "", "1", "ABETE", "Abete", "2", "3000", "", "", "", "", "", "",
                        "", "", "", ""}));
}

// The table of a shop that works under the point separator, saved by this
// version or by an earlier one (grouped as shown), loads the same sizes,
// quantities and prices after the setting changed to the blank or to none,
// and saves the same again; before, "2.800" read as 2,8 and was shown as 3.
TEST_F(MaterialsFile, ATableSavedUnderThePointReadsTheSameUnderEverySeparator) {
  gFormat.ThousandsSeparator = 1;
  SetTableRows({{"HDF3", "Pannello HDF 3 mm", "1.500", "2.800", "2.070", "1.234,50", "", "", "", "", "", "", "", ""}});
  SaveMaterialsTable();
  const std::vector<std::string> head = {"21", "1", "15", "", "", "0", ""};
  std::vector<std::string> lines = head;
  for (const char* cell : {"1", "HDF3", "Pannello HDF 3 mm", "1500", "2800", "2070", "1234,50", "", "", "", "", "",
                           "", "", ""})
    lines.push_back(cell);
  const std::string saved = test::ReadBytes(TablePath());
  EXPECT_EQ(saved, test::CrLf(lines));

  std::vector<std::string> old = head;
  for (const char* cell : {"1", "HDF3", "Pannello HDF 3 mm", "1.500", "2.800", "2.070", "1.234,50", "", "", "", "",
                           "", "", "", ""})
    old.push_back(cell);
  const struct {
    int separator;
    const char *qty, *first, *second, *price;
  } cases[] = {{0, "1 500", "2 800", "2 070", "1 234,50"},
               {2, "1500", "2800", "2070", "1234,50"},
               {1, "1.500", "2.800", "2.070", "1.234,50"}};
  for (const auto& c : cases) {
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::to_string(c.separator) + (earlier ? " earlier version" : " this version"));
      gFormat.ThousandsSeparator = c.separator;
      test::WriteBytes(TablePath(), earlier ? test::CrLf(old) : saved);
      LoadMaterialsTable({});
      EXPECT_EQ(MaterialRows(1, 1), (Rows{{"1", "HDF3", "Pannello HDF 3 mm", c.qty, c.first, c.second, c.price, "",
                                           "", "", "", "", "", "", ""}}));
      gTabMat.MatTableInGrid = true;
      SaveMaterialsTable();
      EXPECT_EQ(test::ReadBytes(TablePath()), saved);
    }
  }
  EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(MaterialsFile, ANamedFileTakesTheTableExtension) {
  test::WriteBytes(tmp_.File("Altro.TdM"), test::CrLf({"21", "1", "15", "", "", "0", "", "1", "pino", "Pino", "1",
                                                        "100", "50", "", "", "", "", "", "", "", "", ""}));
  LoadMaterialsTable("Altro");
  EXPECT_EQ(gTabMat.StringGrid1.Cell(1, 1), "PINO");
  // The table of the mode stays the file that saves go to.
  EXPECT_EQ(gTabMat.MaterialsTablePath, tmp_.File("Materiali.TdM"));
}

TEST_F(MaterialsFile, BarModeHasThirteenColumnsAndItsOwnBackupNames) {
  UseBarMode();
  WriteTable({"21", "1", "13", "", "", "0", "", "9", " profilo ", "Profilo 40", "3", "6000", "4,5", "", "",
                    "1,5", "", "", "", "a"});
  LoadMaterialsTable({});
  EXPECT_EQ(gTabMat.StringGrid1.ColCount(), 13);
  EXPECT_EQ(gTabMat.StringGrid1.RowTexts(0),
            (std::vector<std::string>{"N.", "Materiale", "Descrizione", "Numero", "Lunghezza", "Prezzo a m",
                                      "Prezzo 2", "UM 2", "Fattore", "Note", "Pr", "L min", "C"}));
  EXPECT_EQ(MaterialRows(1, 1), (Rows{{"1", "PROFILO", "Profilo 40", "3", "6.000", "4,50", "", "", "1,5", "", "",
                                       "", "A"}}));
  const std::string original = test::ReadBytes(TablePath());
  SaveMaterialsTable();
  EXPECT_EQ(test::ReadBytes(tmp_.File("Materiali.O_B")), original);
  EXPECT_EQ(RandomBackups("Sb").size(), 1u);
  EXPECT_EQ(tmp_.File("Materiali.TdB"), gTabMat.MaterialsTablePath);
}

TEST_F(MaterialsFile, ColumnsFollowTheMode) {
  struct Case {
    bool bars;
    std::vector<int> cols;  // H, Price, Rot, Price2, Unit2, Factor, Note, Pr, Limits, Colour, Count
  };
  const Case cases[] = {{false, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                        {true, {4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13}}};
  for (const Case& c : cases) {
    gGlobal.LinearMode = c.bars;
    SetMaterialsTableColumns();
    const TgTabMatState& m = gTabMat;
    EXPECT_EQ((std::vector<int>{m.MatColH, m.MatColPrice, m.MatColRot, m.MatColPrice2, m.MatColUnit2, m.MatColFactor,
                                m.MatColNote, m.MatColPr, m.MatColLimits, m.MatColColour, m.MatColCount}),
              c.cols)
        << "bars " << c.bars;
  }
}

// Two copies of the program on one folder: this one read the table, the other
// one added a row and saved, this one changed a number and saves. The save
// asks before it replaces the other copy's table: "Si" replaces it, "No"
// keeps it and reads it again, "Annulla" writes nothing and keeps the edit.
TEST_F(MaterialsFile, ATableAnotherCopySavedMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
  auto table = [](const Rows& rows) {
    std::vector<std::string> lines = {"21", std::to_string(rows.size()), "15", "", "", "0", ""};
    for (const auto& row : rows) {
      std::vector<std::string> cells = row;
      cells.resize(15);
      lines.insert(lines.end(), cells.begin(), cells.end());
    }
    return lines;
  };
  const Rows ours = {{"1", "MDF", "Medio", "3", "2.800", "2.070"}};
  const Rows theirs = {{"1", "MDF", "Medio", "3", "2.800", "2.070"}, {"2", "TRU", "Truciolare", "1", "2.800", "2.070"}};
  struct Case {
    int answer;
    bool saved;
    std::string fileQty, gridQty, fileRow2, gridRow2;
  };
  const Case cases[] = {
      {ui::kCancel, false, "3", "7", "TRU", ""},
      {ui::kNo, false, "3", "3", "TRU", "TRU"},
      {ui::kYes, true, "7", "7", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ui::Scripted().Clear();
    WriteTable(table(ours));
    LoadMaterialsTable({});
    WriteTable(table(theirs));
    gTabMat.StringGrid1.SetCell(3, 1, "7");
    ui::Scripted().QueueAnswer(c.answer);

    EXPECT_EQ(SaveMaterialsTable(), c.saved);
    const std::vector<std::string> questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(TablePath()), std::string::npos) << questions[0];
    EXPECT_TRUE(ui::Scripted().shown.back().cancelShown);
    GridData onDisk(15, 2);
    LoadGridFile(onDisk, TablePath(), false, 1, false);
    EXPECT_EQ(onDisk.Cell(3, 1), c.fileQty);
    EXPECT_EQ(onDisk.RowCount() > 2 ? onDisk.Cell(1, 2) : "", c.fileRow2);
    EXPECT_EQ(gTabMat.StringGrid1.Cell(3, 1), c.gridQty);
    EXPECT_EQ(gTabMat.StringGrid1.Cell(1, 2), c.gridRow2);
  }
}

// A table nobody else touched is saved without a question, also when this
// copy saves it again after its own save.
TEST_F(MaterialsFile, SavesOfATableNobodyElseChangedAskNothing) {
  LoadMaterialsTable({});
  gTabMat.StringGrid1.SetRowTexts(1, {"1", "ABETE", "Abete", "2", "3.000"});
  EXPECT_TRUE(SaveMaterialsTable());
  gTabMat.StringGrid1.SetCell(3, 1, "4");
  EXPECT_TRUE(SaveMaterialsTable());
  EXPECT_TRUE(ui::Scripted().shown.empty());
  EXPECT_NE(test::ReadBytes(TablePath()).find("\r\n4\r\n"), std::string::npos);
}

}  // namespace
}  // namespace talvem
