// The plan commands of the main form: saved under a name, the recent item,
// a new plan and the recent item again; the drawing options travel with the
// plan; several orders through the real open dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <deque>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgListe.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Plans.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

// Fixture for the main form whose file chooser is scripted: each test queues in picks_ the paths
// that the next "choose a file" calls return, one path per call.
class PlanCommandsUi : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fs::CreateDirectory(tmp_.File("Archivi"));
    // Each call takes the front of picks_, stores it in gSceltaFile.LastChosenFile and returns
    // true only for a non-empty path. An empty queue behaves as a cancelled choice: the hook
    // returns false and LastChosenFile is empty.
    gPgmFilesHooks.ChooseFile = [this](const std::string&, const std::string&, const std::string&, bool,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&) {
      const std::string pick = picks_.empty() ? std::string() : picks_.front();
      if (!picks_.empty()) picks_.pop_front();
      gSceltaFile.LastChosenFile = pick;
      return !pick.empty();
    };
  }
  // Full path of a file in the Archivi folder that SetUp creates inside the temporary folder.
  std::string Archive(const std::string& name) const { return tmp_.File("Archivi/" + name); }
  // Paths still to be returned by ChooseFile, consumed front first.
  std::deque<std::string> picks_;
};

// Saves a plan that has a solution, empties everything with "Nuovo", then reopens the plan from
// the first recent item and checks that grids, drawing options and result commands come back.
TEST_F(PlanCommandsUi, SaveNewAndTheRecentItemBringThePlanBack) {
  TForm1& form = Make(false);
  BindPlanCommands(form);
  gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Fondo", "ROVERE", "2", "2800", "2070", "", ""});
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Anta", "ROVERE", "2", "700", "400", "", "", ""});
  // Set so the save can be shown to clear it.
  gCurrentFiles.OrderModified = true;
  // Both options are unchecked before saving and re-checked after "Nuovo", so only the reloaded
  // plan can make them unchecked again.
  form.CheckBox_VisFto->setChecked(false);
  form.CheckBox_VisTgl->setChecked(false);
  // "Salva" is offered with a solution.
  AddNode(gListe.UsedPanelList, kSortNone, 2804, 2074, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  // One used panel and one placed piece form a solution, which enables the result commands,
  // "Salva" among them.
  AddNode(gListe.PlacedPieceList, kSortNone, 704, 404, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  form.EnableResultCommands(true);
  ASSERT_TRUE(Enabled("SalvaPianoditaglio1"));

  // Never saved: "Salva" asks for the name.
  picks_.push_back(Archive("Cucina.pdt"));
  // The plan was never saved, so "Salva" asks for a name and takes the queued Cucina.pdt. The
  // checks below expect Cucina.pdo to be written too, the order to be marked unmodified and
  // exactly one recent item whose text and hint are the full .pdt path.
  form.Item("SalvaPianoditaglio1")->trigger();
  EXPECT_TRUE(fs::FileExists(Archive("Cucina.pdo")));
  EXPECT_FALSE(gCurrentFiles.OrderModified);
  ASSERT_TRUE(Shown("RCN1"));
  EXPECT_FALSE(Shown("RCN2"));
  EXPECT_EQ(Text("RCN1"), Archive("Cucina.pdt"));
  EXPECT_EQ(Hint("RCN1"), Archive("Cucina.pdt"));

  // "Nuovo" must drop the solution, disable "Salva con nome" and empty the first row of both
  // grids.
  form.Item("Nuovo2")->trigger();
  EXPECT_EQ(gListe.UsedPanelList, nullptr);
  EXPECT_FALSE(Enabled("SalvaconNome1"));
  EXPECT_EQ(gMainGrids.StringGrid_pan.Cell(1, 1), "");
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "");
  // Re-checked here so the next step can prove that the plan file restores them.
  form.CheckBox_VisFto->setChecked(true);
  form.CheckBox_VisTgl->setChecked(true);

  form.Item("RCN1")->trigger();
  EXPECT_EQ(gMainGrids.StringGrid_pan.Cell(1, 1), "Fondo");
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
  EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Cucina.pdt"));
  EXPECT_FALSE(form.CheckBox_VisFto->isChecked()) << "the drawing options come with the plan";
  EXPECT_FALSE(form.CheckBox_VisTgl->isChecked());
  // VisPez was never changed, and it stays checked after the reload.
  EXPECT_TRUE(form.CheckBox_VisPez->isChecked());
  EXPECT_NE(gListe.UsedPanelList, nullptr);
  EXPECT_TRUE(Enabled("SalvaconNome1"));
  // Reopening through a recent item shows no message or question.
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// SaveCutPlan is given names without an extension, and the recent items get ".pdt" appended. The
// newest save is RCN1, so "Uno" moves down to RCN2. Opening RCN2 loads "Primo" and moves that
// entry back to RCN1.
TEST_F(PlanCommandsUi, TheSecondRecentItemOpensItsOwnPlan) {
  TForm1& form = Make(false);
  BindPlanCommands(form);
  gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Primo", "ROVERE", "1", "100", "100", "", ""});
  ASSERT_TRUE(SaveCutPlan(Archive("Uno")));
  gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Secondo", "ROVERE", "1", "100", "100", "", ""});
  ASSERT_TRUE(SaveCutPlan(Archive("Due")));
  EXPECT_EQ(Text("RCN2"), Archive("Uno.pdt"));
  form.Item("RCN2")->trigger();
  EXPECT_EQ(gMainGrids.StringGrid_pan.Cell(1, 1), "Primo");
  EXPECT_EQ(Text("RCN1"), Archive("Uno.pdt"));
}

// Goes through the real QFileDialog rather than the ChooseFile hook. The dialog must be in
// ExistingFiles mode, and typing two quoted names in its line edit selects both files. Their rows
// land one after another in the order grid, and the order becomes modified.
TEST_F(PlanCommandsUi, SeveralOrdersAreChosenInOneOpenDialog) {
  TForm1& form = Make(false);
  BindPlanCommands(form);
  for (const char* ref : {"Anta", "Fianco"}) {
    gMainGrids.StringGrid_ord.ClearAll();
    gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", ref, "ROVERE", "1", "700", "400", "", "", ""});
    ASSERT_TRUE(SaveGridFile(gMainGrids.StringGrid_ord, Archive(std::string(ref) + ".ord"), 3));
  }
  // Cleared so that any row seen afterwards can only come from the opened files.
  gMainGrids.StringGrid_ord.ClearAll();
  QString title;
  test::OnNextDialog([&](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    title = fd->windowTitle();
    EXPECT_EQ(fd->fileMode(), QFileDialog::ExistingFiles);
    // A QFileDialog reads several files typed in "fileNameEdit" as space-separated quoted names.
    fd->findChild<QLineEdit*>("fileNameEdit")->setText("\"Anta.ord\" \"Fianco.ord\"");
    d.accept();
  });
  form.Item("Apriconselezionemultipla1")->trigger();
  EXPECT_EQ(title, QString("Commesse di lavorazione..."));
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 2), "Fianco");
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

}  // namespace
}  // namespace talvem
