// The windows of the program built in English with the collect mode on: every
// text they translate is found in the shipped dictionary, none is collected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/ui/TgInterp.h"
#include "exchange/ui/TgExpCursal.h"
#include "exchange/ui/TgExpTot.h"
#include "exchange/ui/TgExpXSmart.h"
#include "exchange/ui/TgImpVpr.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "materials/ui/TgPrezzo.h"
#include "materials/ui/TgTabMat.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "printing/ui/TgAnteprimaSt.h"
#include "printing/ui/TgCatMulUi.h"
#include "printing/ui/TgLeggiPdp.h"
#include "printing/ui/TgStEtic.h"
#include "printing/ui/TgStRiepUi.h"
#include "settings/ui/TgDatSys.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

const std::string kShipped = test::SourceDir() + "/share/";

class DialogsDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SeedProgramFolder(kShipped, home.Path()));
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "2\r\n");
    gInterp.DeveloperSwitch = true;
    form = CreateMainForm({});
    ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
    ASSERT_TRUE(gInterp.CollectMode);
    const auto lines = ReadTextLines(kShipped + kDictionaryFileName);
    ASSERT_TRUE(lines);
    shipped = lines->size();
  }
  void TearDown() override {
    form.reset();
    gInterp.DeveloperSwitch = false;
    gInterp.CollectMode = false;
  }
  // The texts translated since the start and missing from the dictionary.
  std::vector<std::string> Collected() const {
    return {gInterp.DictItalian.begin() + static_cast<std::ptrdiff_t>(shipped), gInterp.DictItalian.end()};
  }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
  std::size_t shipped = 0;
};

TEST_F(DialogsDictionary, EveryWindowFindsEveryTextInBothModes) {
  for (const bool bar : {false, true}) {
    SCOPED_TRACE(bar ? "bars" : "panels");
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
    SetGridColumnLayout();
    { TFormStEtic w; }
    { TFormPrezzo w; }
    { TFormAnteprimaSt w; }
    { TFormTabMat w; }
    { TFormStRiep w; }
    { TFormExpTot w; }
    { TFormExpCursal w; }
    { TFormExpXSmart w; }
    { TForm_ImpVersPr w; }
    { TFormCatMulti w; }
    { TFormLeggiPdp w(""); }
    { TFormInterprete w; w.Prepare(false); }
    form->ApplyMainFormTexts();
  }
  std::string missing;
  for (const std::string& text : Collected()) missing += text + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace talvem
