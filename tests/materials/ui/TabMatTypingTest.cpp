// Typing rows into the materials table's window: Tab walks the columns as in
// the main grids, every opening starts on the first column, "Salva" names a
// row it could not keep, and a quantity 0 stays 0.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGrFile.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Materials.h"
#include "materials/TgTabMat_Edit.h"
#include "materials/ui/TgTabMat.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Panel-mode columns of the table.
enum Col { kMat = 1, kDesc, kQty, kL, kH, kPrice, kRot, kPrice2, kUnit2, kFactor };

std::string TableFile(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> lines = {"21", std::to_string(rows.size()), "15", "", "", "", ""};
  int n = 0;
  for (const auto& row : rows) {
    lines.push_back(std::to_string(++n));
    for (int c = 1; c < 15; ++c) lines.push_back(c - 1 < static_cast<int>(row.size()) ? row[c - 1] : "");
  }
  return test::CrLf(lines);
}

TFormTabMat& Window(QDialog& d) { return dynamic_cast<TFormTabMat&>(d); }
const GridData& G() { return gTabMat.StringGrid1; }

// The digits of a number as the grid writes it, without its thousands separator.
std::string Digits(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '.'; }), text.end());
  return text;
}

class MaterialsTyping : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    gFolders.ImageFolder = tmp_.File("Img/");
    ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
    ASSERT_TRUE(fs::CreateDirectories(gFolders.ImageFolder));
    Make(false);
    BindMaterialsCommands(Form());
  }
  void TearDown() override {
    ui::ClearModalHandlers();
    MainFormTest::TearDown();
  }
  std::string TablePath() const { return gFolders.ArchiveFolder + "Materiali.TdM"; }
  void WriteTable(const std::vector<std::vector<std::string>>& rows) { test::WriteBytes(TablePath(), TableFile(rows)); }
  // The table as the file holds it.
  GridData OnDisk() {
    GridData g(15, 2);
    LoadGridFile(g, TablePath(), false, 1, false);
    return g;
  }
  bool EditTable(std::function<void(TFormTabMat&)> fn) {
    test::OnNextDialog([fn](QDialog& d) { fn(Window(d)); });
    return ShowMaterialsTable("Modifica tabella Materiali", true, true);
  }
};

// A row typed with Tab between its fields, as the main grids take one.
TEST_F(MaterialsTyping, ARowTypedWithTabLandsInItsColumns) {
  WriteTable({{"MDF", "Medio", "3", "2800", "2070"}});
  EXPECT_TRUE(EditTable([](TFormTabMat& w) {
    gTabMat.StringGrid1.SetCurrent(kMat, 2);
    for (const char* field : {"tru", "Truciolare", "5", "2800", "2070"}) test::TypeInCell(w.StringGrid1, field, Qt::Key_Tab);
    EXPECT_EQ(G().Col(), kPrice);
    EXPECT_EQ(G().Row(), 2);
    w.BitBtn1_Sav->click();
  }));
  const GridData g = OnDisk();
  EXPECT_EQ((std::vector<std::string>{g.Cell(kMat, 2), g.Cell(kDesc, 2), g.Cell(kQty, 2), Digits(g.Cell(kL, 2)),
                                      Digits(g.Cell(kH, 2))}),
            (std::vector<std::string>{"TRU", "Truciolare", "5", "2800", "2070"}));
}

// Tab from the last column shown goes on to the first column of the next row.
TEST_F(MaterialsTyping, TabFromTheLastColumnGoesToTheNextRow) {
  WriteTable({{"MDF", "Medio"}});
  EXPECT_FALSE(EditTable([](TFormTabMat& w) {
    const int last = G().ColCount() - 1;
    ASSERT_GT(G().ColWidth(last), 0);
    gTabMat.StringGrid1.SetCurrent(last, 1);
    test::TypeInCell(w.StringGrid1, "V", Qt::Key_Tab);
    EXPECT_EQ(G().Col(), kMat);
    EXPECT_EQ(G().Row(), 2);
    w.Item("Esci2_Esci")->trigger();
  }));
}

// An opening left on a far column: the next one starts on the material of
// the first row, the grid scrolled back to it.
TEST_F(MaterialsTyping, EveryOpeningStartsOnTheFirstColumn) {
  WriteTable({{"MDF", "Medio", "3", "2800", "2070"}, {"TRU", "Truciolare"}});
  int range = 0;
  EXPECT_FALSE(EditTable([&range](TFormTabMat& w) {
    w.resize(420, w.height());
    test::PumpEvents();
    gTabMat.StringGrid1.SetCurrent(kFactor, 2);
    range = w.StringGrid1->horizontalScrollBar()->maximum();
    w.StringGrid1->horizontalScrollBar()->setValue(range);
    w.Item("Esci2_Esci")->trigger();
  }));
  ASSERT_GT(range, 0) << "the grid must be wider than the window";
  int col = -1, row = -1, scrolled = -1;
  EXPECT_FALSE(EditTable([&](TFormTabMat& w) {
    col = G().Col();
    row = G().Row();
    scrolled = w.StringGrid1->horizontalScrollBar()->value();
    w.Item("Esci2_Esci")->trigger();
  }));
  EXPECT_EQ(col, kMat);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(scrolled, 0);
}

// "Salva" with a row that holds data but no material: the row is named, the
// window stays with the cursor on its material, nothing is written; once the
// material is there the row is saved.
TEST_F(MaterialsTyping, SalvaNamesARowWithoutMaterialAndKeepsTheWindow) {
  WriteTable({{"MDF", "Medio", "3", "2800", "2070"}});
  const std::string before = test::ReadBytes(TablePath());
  bool stayed = false;
  EXPECT_TRUE(EditTable([&stayed](TFormTabMat& w) {
    GridData& g = gTabMat.StringGrid1;
    g.SetCell(kDesc, 3, "Truciolare");
    g.SetCell(kQty, 3, "5");
    w.BitBtn1_Sav->click();
    stayed = w.isVisible();
    EXPECT_EQ(G().Col(), kMat);
    EXPECT_EQ(G().Row(), 3);
    g.SetCell(kMat, 3, "TRU");
    w.BitBtn1_Sav->click();
  }));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"ERRORE: Riga 3 non ha il codice materiale."}));
  EXPECT_NE(test::ReadBytes(TablePath()), before);
  const GridData g = OnDisk();
  EXPECT_EQ(g.Cell(kMat, 2), "TRU");
  EXPECT_EQ(g.Cell(kDesc, 2), "Truciolare");
}

// A quantity 0 in the file, or typed, is shown as 0 and saved as 0; an empty
// one stays empty.
TEST_F(MaterialsTyping, AQuantityZeroIsShownAndKept) {
  WriteTable({{"MDF", "Medio", "0", "2800", "2070"}, {"TRU", "Truciolare", "", "2800", "2070"},
              {"LAM", "Laminato", "4", "3050", "1300"}});
  std::vector<std::string> shown;
  EXPECT_TRUE(EditTable([&shown](TFormTabMat& w) {
    for (int r = 1; r <= 3; ++r) shown.push_back(G().Cell(kQty, r));
    gTabMat.StringGrid1.SetCurrent(kQty, 3);
    test::TypeInCell(w.StringGrid1, "0", Qt::Key_Return);
    shown.push_back(G().Cell(kQty, 3));
    w.BitBtn1_Sav->click();
  }));
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "", "4", "0"}));
  const GridData g = OnDisk();
  EXPECT_EQ((std::vector<std::string>{g.Cell(kQty, 1), g.Cell(kQty, 2), g.Cell(kQty, 3)}),
            (std::vector<std::string>{"0", "", "0"}));
}

}  // namespace
}  // namespace talvem
