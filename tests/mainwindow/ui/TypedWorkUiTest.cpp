// What a person types into the grids of the program's own main form: typed
// at once after the start, and still being typed when a command comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGrFile.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

class TypedWorkUi : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    gStartHooks.ShowAbout = [] { return false; };
    gStartHooks.AppendAccessLog = [](const std::string&) {};
  }
  void TearDown() override { form.reset(); }

  void Start() {
    form = CreateMainForm({});
    gGlinou.ShowAboutAtStart = false;
    gGlobal.SaveOnExit = false;
    form->show();
    test::PumpEvents();
  }

  // Keys as a person types them into whatever has the keyboard.
  static void TypeAtOnce(const std::string& text) {
    for (const char ch : text) {
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr) << "nothing takes the keys";
      if (ch == '\t')
        QTest::keyClick(target, Qt::Key_Tab);
      else if (ch == '\n')
        QTest::keyClick(target, Qt::Key_Return);
      else
        QTest::keyClicks(target, ToQ(std::string(1, ch)));
    }
  }

  // The cell's text without the blanks and dots that group thousands.
  static std::string Digits(const std::string& text) {
    std::string d;
    for (const char ch : text)
      if (ch != ' ' && ch != '.') d += ch;
    return d;
  }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
};

// A stock row typed as soon as the window is up, without a click into a
// cell: every field lands in its column, on the row after the list.
TEST_F(TypedWorkUi, ARowTypedAtOnceLandsInItsColumnsBelowTheList) {
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  GridData list(gColumns.PanColCount, 5);
  list.SetRowTexts(1, {"1", "Truciolare", "TRU", "2", "2800", "2070", "", ""});
  list.SetRowTexts(2, {"2", "Laminato", "LAM", "1", "3050", "1830", "", ""});
  const std::string file = home.File("Archivi/Lastre.pnl");
  ASSERT_TRUE(SaveGridFile(list, file, 3));
  gGlinou.StockFileName = file;
  form->show();
  test::PumpEvents();
  QApplication::setActiveWindow(form.get());
  test::PumpEvents();

  TypeAtOnce("Sheet\tMDF\t5\t2800\t2070\n");
  const GridData& g = gMainGrids.StringGrid_pan;
  EXPECT_EQ(g.Cell(1, 1), "Truciolare");
  EXPECT_EQ(g.Cell(1, 2), "Laminato");
  EXPECT_EQ((Texts{g.Cell(1, 3), g.Cell(2, 3), g.Cell(3, 3), Digits(g.Cell(4, 3)), Digits(g.Cell(5, 3))}),
            (Texts{"Sheet", "MDF", "5", "2800", "2070"}));
}

// A cell still being typed (no Enter) when a command that saves, replaces or
// asks about the grids comes, or the window closes: the text counts. The
// commands that replace the job ask about it, and "Annulla" keeps it.
TEST_F(TypedWorkUi, TheCellBeingTypedCountsForEveryCommand) {
  const char* const question = "Vuoi salvare le modifiche fatte sul piano di taglio attivo";
  struct Case {
    const char* name;
    std::function<void(TForm1&)> command;
  } cases[] = {
      {"close box", [](TForm1& f) { f.close(); }},
      {"File > Esci", [](TForm1& f) { f.Item("Esci1")->trigger(); }},
      {"plan > Nuovo", [](TForm1& f) { f.Item("Nuovo2")->trigger(); }},
      {"order > Importa", [](TForm1& f) { f.Item("Importa_ord1")->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    TStringGrid* grid = form->StringGrid_ord;
    grid->Data().SetCurrent(1, 1);
    grid->setFocus();
    QTest::keyClicks(grid, "A");
    QTest::keyClicks(QApplication::focusWidget(), "nta");
    ASSERT_TRUE(grid->EditorMode());
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kCancel);
    c.command(*form);
    test::PumpEvents();
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), (Texts{question}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
    form.reset();
    ResetAllUnits();
    ui::Scripted().Clear();
    SetUp();
  }

  // "Salva" writes the text being typed into the plan's order file.
  Start();
  gPgmFilesHooks.ChooseFile = [this](const std::string&, const std::string&, const std::string&, bool,
                                     const std::string&, const std::string&, const std::string&,
                                     const std::string&) {
    gSceltaFile.LastChosenFile = home.File("Archivi/Primo.pdt");
    return true;
  };
  TStringGrid* grid = form->StringGrid_ord;
  grid->Data().SetCurrent(1, 1);
  grid->setFocus();
  QTest::keyClicks(grid, "A");
  QTest::keyClicks(QApplication::focusWidget(), "nta");
  ASSERT_TRUE(grid->EditorMode());
  form->Item("SalvaPianoditaglio1")->trigger();
  GridData saved(gColumns.OrdColCount, 2);
  LoadGridFile(saved, home.File("Archivi/Primo.pdo"), false, 3, false);
  EXPECT_EQ(saved.Cell(1, 1), "Anta");
}

}  // namespace
}  // namespace talvem
