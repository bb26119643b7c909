// The first "Importa" of a new program folder: the window opens without a
// message, seeded or not, and the seeded set imports a TAB-separated file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgImpTxt.h"
#include "exchange/ui/TgImpTxt.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Each test starts with every program folder pointing at one fresh temporary folder, the
// dictionary marked as loaded and language index 1, so the import window sees only what the test
// itself seeds or writes.
class SeedImportUi : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    f.ArchiveFolder = tmp_.Path() + "Archivi/";
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    SetGridColumnLayout();
    SetPanelWords();
  }

  // The grid that the import fills: built from gColumns.OrdColCount and 10, and tagged 2.
  static GridData OrderGrid() {
    GridData g(gColumns.OrdColCount, 10);
    g.Tag = 2;
    return g;
  }

  test::TempFolder tmp_;
};

TEST_F(SeedImportUi, WithoutTheDefaultSetTheWindowOpensOnItsDefaultsWithoutAMessage) {
  GridData order = OrderGrid();
  std::string name = gGlinou.ImportParamsOrder;
  bool opened = false;
  // Runs on the modal import window when it opens; reject() cancels the import.
  test::OnNextDialog([&](QDialog& d) {
    auto& form = dynamic_cast<TFormImpTxt&>(d);
    opened = true;
    EXPECT_EQ(FromQ(form.Edit2->text()), "ImpDtOrd");
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty()) << "nothing shown before the window";
    d.reject();
  });
  // With nothing seeded, a cancelled window makes the import return false.
  EXPECT_FALSE(ImportFromTextFile(order, name, false));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
  EXPECT_EQ(name, "ImpDtOrd") << "the set stays remembered";
}

TEST_F(SeedImportUi, TheSeededSetImportsATabSeparatedFile) {
  // Copies the source tree's share folder into the temporary folder, so the default import set
  // exists.
  ASSERT_TRUE(SeedProgramFolder(test::SourceDir() + "/share", tmp_.Path()));
  // Two rows, each holding name, material, quantity and two sizes.
  ASSERT_TRUE(WriteTextLines(tmp_.File("commessa.txt"), {"Anta\tMDF\t2\t600\t400", "Fianco\tMDF\t4\t700\t500"}));
  GridData order = OrderGrid();
  std::string name = gGlinou.ImportParamsOrder;
  test::OnNextDialog([](QDialog& d) {
    auto& form = dynamic_cast<TFormImpTxt&>(d);
    EXPECT_TRUE(form.CheckBox8->isChecked());
    EXPECT_FALSE(form.BitBtn2->isVisibleTo(&form)) << "no text file chosen yet";
    form.Edit1->setText("commessa.txt");
    // Runs the field's exit handler by hand; the next check shows that BitBtn2 appears only after
    // it.
    form.Edit1Exit();
    ASSERT_TRUE(form.BitBtn2->isVisibleTo(&form));
    form.BitBtn2->click();
  });
  EXPECT_TRUE(ImportFromTextFile(order, name, false));
  // A rotation field that does not hold the "Rtz" text reads as a blank.
  EXPECT_EQ(order.RowTexts(2), (std::vector<std::string>{"", "Fianco", "MDF", "4", "700", "500", " ", "", ""}));
  EXPECT_EQ(name, "ImpDtOrd");
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  // Messages may appear, but none of them may contain "ERR".
  for (const std::string& m : messages) EXPECT_EQ(m.find("ERR"), std::string::npos) << m;
}

}  // namespace
}  // namespace talvem
