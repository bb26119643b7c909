// Typing rows into the materials table's window: Tab walks the columns as in
// the main grids, every opening starts on the first column, "Salva" names a
// row it could not keep, and a quantity 0 stays 0.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/SaveConflict.h"
#include "core/TgGrFile.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Materials.h"
#include "materials/TgTabMat_Edit.h"
#include "materials/ui/TgTabMat.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/QtTestSupport.h"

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

// Types into the cell at (col, row) and leaves its editor open.
void TypeAndStay(TStringGrid* grid, int col, int row, const std::string& text) {
  gTabMat.StringGrid1.SetCurrent(col, row);
  grid->setFocus();
  QTest::keyClicks(grid, QString::fromLatin1(text.substr(0, 1).c_str()));
  ASSERT_TRUE(grid->EditorMode());
  QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text.substr(1).c_str()));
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
    ui::Scripted().QueueAnswer(ui::kNo);  // the change not saved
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
    w.BitBtn1_Sav->setFocus();  // as its click gives it
    w.BitBtn1_Sav->click();
    stayed = w.isVisible();
    EXPECT_EQ(G().Col(), kMat);
    EXPECT_EQ(G().Row(), 3);
    EXPECT_EQ(w.focusWidget(), w.StringGrid1) << "Enter types into the row, not Salva again";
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

// A cell still in its editor when the person leaves it some other way than
// Enter is taken as Enter takes it: "Fattore" gives "Prezzo" = "Prezzo 2" x
// "Fattore", a "+" the cell above, whatever closes the editor.
TEST_F(MaterialsTyping, ACellLeftInItsEditorIsTakenAsEnterTakesIt) {
  struct Case {
    const char* how;
    std::function<void(TFormTabMat&)> leave;
  };
  const std::vector<Case> cases = {
      {"the Salva button", [](TFormTabMat& w) { w.BitBtn1_Sav->click(); }},
      {"the Salva tool button", [](TFormTabMat& w) { w.Item("ToolButton_Salva")->trigger(); }},
      {"a click on another cell, then Salva",
       [](TFormTabMat& w) {
         QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {},
                           w.StringGrid1->CellRect(kMat, 1).center());
         test::PumpEvents();
         EXPECT_FALSE(w.StringGrid1->EditorMode());
         EXPECT_EQ(G().Cell(kPrice, 1), "14,00") << "taken before any command";
         w.BitBtn1_Sav->click();
       }},
      {"Esci, saving the changes",
       [](TFormTabMat& w) {
         ui::Scripted().QueueAnswer(ui::kYes);
         w.Item("Esci2_Esci")->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    WriteTable({{"MDF", "Medio", "3", "2800", "2070", "7,00", "", "7,00", "", ""}, {"TRU"}});
    EXPECT_TRUE(EditTable([&c](TFormTabMat& w) {
      w.show();
      TypeAndStay(w.StringGrid1, kDesc, 2, "+");
      gTabMat.StringGrid1.SetCurrent(kMat, 1);
      test::PumpEvents();
      TypeAndStay(w.StringGrid1, kFactor, 1, "2");
      c.leave(w);
    }));
    const GridData g = OnDisk();
    EXPECT_EQ(g.Cell(kPrice, 1), "14,00");
    EXPECT_EQ(g.Cell(kDesc, 2), "Medio");
  }
}

// Leaving the window with rows typed asks, as the main window asks for its
// lists: Annulla keeps the window and the rows, No drops them, Si saves them;
// a window with nothing changed closes without a word.
TEST_F(MaterialsTyping, ClosingWithChangesAsks) {
  struct Case {
    const char* how;
    int answer;
    bool stays;
    bool saved;
  };
  for (const Case& c : {Case{"Annulla", ui::kCancel, true, false}, Case{"No", ui::kNo, false, false},
                        Case{"Si", ui::kYes, false, true}}) {
    SCOPED_TRACE(c.how);
    WriteTable({{"MDF", "Medio", "3", "2800", "2070"}});
    const std::string before = test::ReadBytes(TablePath());
    ui::Scripted().Clear();
    bool stayed = false;
    std::string kept;
    EditTable([&](TFormTabMat& w) {
      gTabMat.StringGrid1.SetCurrent(kMat, 2);
      test::TypeInCell(w.StringGrid1, "tru", Qt::Key_Tab);
      ui::Scripted().QueueAnswer(c.answer);
      QTest::keyClick(w.StringGrid1, Qt::Key_Escape);
      stayed = w.isVisible();
      kept = G().Cell(kMat, 2);
      if (stayed) {
        ui::Scripted().QueueAnswer(ui::kNo);
        w.Esci2_EsciClick();
      }
    });
    EXPECT_EQ(stayed, c.stays);
    EXPECT_EQ(kept, "TRU");
    const std::vector<std::string> questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions[0], "Vuoi salvare le modifiche fatte alla tabella dei Materiali?");
    EXPECT_EQ(test::ReadBytes(TablePath()) != before, c.saved);
    if (c.saved) {
      EXPECT_EQ(OnDisk().Cell(kMat, 2), "TRU");
    }
  }

  ui::Scripted().Clear();
  EXPECT_FALSE(EditTable([](TFormTabMat& w) {
    gTabMat.StringGrid1.SetCurrent(kRot, 1);
    w.RadioGroup2_no->click();  // a flag shown as it was
    QTest::keyClick(w.StringGrid1, Qt::Key_Escape);
  }));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
}

// A Salva that cannot write the table says so and keeps the window with
// every row typed; once the file can be written Salva saves them.
TEST_F(MaterialsTyping, AFailedSalvaKeepsTheWindowAndTheRows) {
  WriteTable({{"MDF", "Medio", "3", "2800", "2070"}});
  bool stayed = false;
  std::string kept;
  EXPECT_TRUE(EditTable([&](TFormTabMat& w) {
    // The table's name taken by a folder: no file can be written there.
    ASSERT_TRUE(fs::DeleteFile(TablePath()));
    ASSERT_TRUE(fs::CreateDirectories(TablePath() + "/x"));  // not empty
    RememberFiles({gTabMat.MaterialsTablePath});  // as if this copy had made it: nobody else's work
    gTabMat.StringGrid1.SetCurrent(kMat, 2);
    test::TypeInCell(w.StringGrid1, "tru", Qt::Key_Tab);
    w.BitBtn1_Sav->click();
    stayed = w.isVisible();
    kept = G().Cell(kMat, 2);
    fs::RemoveDirectory(TablePath() + "/x");
    fs::RemoveDirectory(TablePath());
    w.BitBtn1_Sav->click();
  }));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(kept, "TRU");
  const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("ERRORE: Salvataggio", 0), 0u) << messages[0];
  EXPECT_EQ(OnDisk().Cell(kMat, 2), "TRU");
}

}  // namespace
}  // namespace talvem
