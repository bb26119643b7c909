/*
 * Tests the parameters window in its four modes, from the tree and buttons each mode shows to what
 * every closing button leaves in the session and on disk. Most tests change the unit and decimals
 * on page 40 and follow each length through the conversion, the rounding question, the limits and
 * the parameters file. Others cover the defaults and their backup, files changed on disk by
 * another copy, the company header lines, and the search with its index file. Each handler is
 * queued with OnNextDialog before ShowParametersWindow runs the window. ui::Scripted records what
 * is shown and answers questions in queued order.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgLegNum.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatSys.h"
#include "settings/ui/TgDatSys.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Texts shown as messages since the last ui::Scripted().Clear().
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// Finds a child control by name and type. A missing name records a non-fatal failure naming it.
template <typename T = QWidget>
T* W(QDialog& d, const char* name) {
  T* w = test::Child<T>(&d, name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}
void Click(QDialog& d, const char* name) { W<QAbstractButton>(d, name)->click(); }
void SetText(QDialog& d, const char* name, const std::string& text) { W<QLineEdit>(d, name)->setText(ToQ(text)); }
// Clicks the button at the given index of the radio group, so the group's click handling runs.
void Choose(QDialog& d, const char* group, int index) {
  W<TRadioGroup>(d, group)->Item(index)->click();
}
// Shown by the window's rules (its page need not be the one on view).
bool Shown(QDialog& d, const char* name) { return !W(d, name)->isHidden(); }

// QTreeWidgetItemIterator walks the tree in pre-order, so each group comes before its pages. That
// is the order the cases list.
std::vector<std::string> TreeTexts(QDialog& d) {
  std::vector<std::string> texts;
  auto* tree = W<QTreeWidget>(d, "TreeView1");
  for (QTreeWidgetItemIterator it(tree); *it; ++it) texts.push_back(FromQ((*it)->text(0)));
  return texts;
}

class ParamsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.DataFolder = f.SysFolder = f.TmpFolder = f.AltriFolder = f.ProgramFolder = tmp_.Path();
    // A relative archive folder, written into the settings by SetMode. A later test compares it
    // against a value changed on disk.
    f.ArchiveFolder = ".Archivi";
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    SetMode(false);
  }
  // Keeps LinearMode and PanelMode opposite and refreshes the stock words before writing the
  // settings.
  void SetMode(bool bar) {
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
    // The work-folder settings of a session started in this mode.
    ASSERT_TRUE(WriteDirLavoro());
  }
  void Open(int mode, std::function<void(QDialog&)> handler) {
    // Queued before the modal call, because the handler is what drives and closes the window.
    test::OnNextDialog(std::move(handler));
    ShowParametersWindow(mode);
  }
  // The system parameters file in the temporary folder.
  std::string SysFile() const { return tmp_.File(kSystemParamsName); }
  test::TempFolder tmp_;
};

TEST_F(ParamsWindow, EachModeHasItsTreeCaptionAndButtons) {
  // caption is the window title. tree lists the tree's texts in walk order. programme marks mode
  // 1, which shows the default buttons in place of Save.
  struct Case {
    int mode;
    std::string caption;
    std::vector<std::string> tree;
    bool programme;
  } cases[] = {
      {1, "Parametri Programma",
       {"Ottimizzazione", "Parametri", "Personalizza", "DXF", "Interfaccia", "Stampa", "Riportare", "Singola",
        "Completa", "Taglio", "Margini", "Resti", "Vari", "Arrotondamenti"},
       true},
      {2, "Parametri Generali", {"Generali", "Personalizza", "Interfaccia"}, false},
      {3, "Parametri Utente", {"Dati Utente"}, false},
      {4, "Parametri Misure", {"Misure"}, false},
  };
  for (const Case& c : cases) {
    Open(c.mode, [&](QDialog& d) {
      EXPECT_EQ(FromQ(d.windowTitle()), c.caption);
      EXPECT_EQ(TreeTexts(d), c.tree) << c.mode;
      // The label names the first tree item, since the window opens on its first group.
      EXPECT_EQ(FromQ(W<QLabel>(d, "Label_cf")->text()), c.tree.front());
      // isVisible serves here because the window is on screen while the handler runs.
      EXPECT_EQ(W(d, "Button_def")->isVisible(), c.programme);
      EXPECT_EQ(W(d, "Button_RiprDef")->isVisible(), c.programme);
      EXPECT_EQ(W(d, "Button_Sav")->isVisible(), !c.programme);
      Click(d, "BitBtn2");
    });
  }
}

TEST_F(ParamsWindow, AUnitShownOnPage80IsUndoneByAnnulla) {
  SetDecimals(1);
  gUnits.MeasureUnit = 1;
  Open(1, [](QDialog& d) {
    auto& form = static_cast<TFormDatSys&>(d);
    Choose(d, "RadioGroup7", 2);  // "mm/10": no decimals
    // Showing page 80 applies the chosen unit to gUnits at once and writes it into the cut group's
    // title.
    form.ShowPage(80);
    EXPECT_EQ(gUnits.MeasureUnit, 2);
    EXPECT_EQ(gUnits.Decimals, 0);
    EXPECT_NE(FromQ(W<QGroupBox>(d, "GroupBox_Taglio")->title()).find("mm/10"), std::string::npos);
    form.ShowPage(40);
    // Back to mm with decimals index 2, which gives 2 decimals once page 80 is shown.
    Choose(d, "RadioGroup7", 0);
    Choose(d, "RadioGroup3", 2);
    form.ShowPage(80);
    EXPECT_EQ(gUnits.MeasureUnit, 0);
    EXPECT_EQ(gUnits.Decimals, 2) << "the decimals choice is shown for mm";
    // BitBtn2 puts back unit 1, one decimal and factor 10, all of which the open window had
    // changed.
    Click(d, "BitBtn2");
  });
  EXPECT_EQ(gUnits.MeasureUnit, 1);
  EXPECT_EQ(gUnits.Decimals, 1);
  EXPECT_EQ(gUnits.UnitsFactor, 10);
}

// A new unit keeps the physical size of every length of the parameters,
// whether its page was on view (its text follows at once) or not, and in the
// units window, which shows none of them but the overlap. The smallest
// remnant area is an area.
TEST_F(ParamsWindow, ANewUnitKeepsThePhysicalSizeOfEveryLength) {
  // Each TDim counts the unit's smallest shown step. In cm with one decimal, 5 stands for 0,5 cm,
  // so "cm,1 to mm" keeps 5. "cm to mm" turns 5 into 50. The area of 300 grows by 10 squared to
  // 30000.
  struct Case {
    const char* name;
    int mode;
    int fromUnit, fromDecimals, toUnit, toDecimals;
    bool page80;
    const char* button;
    TDim kerf, remnant, trim, area;  // after; before: 5, 200, 20, 300
    const char* kerfText;            // on page 80 after the change
  } cases[] = {
      {"cm,1 to mm", 1, 1, 1, 0, 0, true, "BitBtn4_Pt", 5, 200, 20, 300, "5"},
      {"cm,1 to mm unseen", 1, 1, 1, 0, 0, false, "BitBtn4_Pt", 5, 200, 20, 300, nullptr},
      {"cm to mm", 1, 1, 0, 0, 0, true, "BitBtn4_Pt", 50, 2000, 200, 30000, "50"},
      {"mm to cm,2", 1, 0, 0, 1, 2, true, "BitBtn4_Pt", 50, 2000, 200, 30000, "0,50"},
      {"mm/10 to mm,1", 1, 2, 0, 0, 1, true, "BitBtn4_Pt", 5, 200, 20, 300, "0,5"},
      {"units window cm to mm", 4, 1, 0, 0, 0, false, "Button_Sav", 50, 2000, 200, 30000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDecimals(c.fromDecimals);
    gUnits.MeasureUnit = c.fromUnit;
    auto& p = gSysParams;
    p.Kerf = 5;
    p.RemnantMinW = p.LastRemnantMinW = 200;
    p.StockTrimLeft = p.StockTrimRight = p.ProductMarginL = p.EdgeThickH2 = p.SplitOverlap = 20;
    p.RemnantMinArea = 300;
    // A maximum cut width of 0 must stay 0 after every conversion.
    p.MaxCutWidth = 0;
    std::string shown;
    Open(c.mode, [&c, &shown](QDialog& d) {
      auto& form = static_cast<TFormDatSys&>(d);
      form.ShowPage(40);
      Choose(d, "RadioGroup7", c.toUnit);
      // Decimals are chosen only for units 0 and 1.
      if (c.toUnit <= 1) Choose(d, "RadioGroup3", c.toDecimals);
      if (c.page80) {
        form.ShowPage(80);
        // The kerf text on page 80 after the change. Cases that never show page 80 have no text to
        // check.
        shown = FromQ(W<QLineEdit>(d, "Edit5")->text());
      }
      // BitBtn4_Pt closes the parameters window; Button_Sav closes the units window of mode 4,
      // which shows no lengths but still converts them.
      Click(d, c.button);
    });
    EXPECT_EQ(gUnits.MeasureUnit, c.toUnit);
    if (c.kerfText) {
      EXPECT_EQ(shown, c.kerfText);
    }
    EXPECT_EQ(p.Kerf, c.kerf);
    EXPECT_EQ(p.RemnantMinW, c.remnant);
    EXPECT_EQ(p.LastRemnantMinW, c.remnant);
    EXPECT_EQ(p.StockTrimRight, c.trim);
    EXPECT_EQ(p.ProductMarginL, c.trim);
    EXPECT_EQ(p.EdgeThickH2, c.trim);
    EXPECT_EQ(p.SplitOverlap, c.trim);
    EXPECT_EQ(p.RemnantMinArea, c.area);
    EXPECT_EQ(p.MaxCutWidth, 0);
    // No message, because none of these conversions rounds a length.
    EXPECT_TRUE(Messages().empty());
  }
}

// A unit and decimals changed in steps, with the lengths' page seen between
// them, give what one change would: each length is converted from the value
// it stood for (at the opening, or as typed), never from the rounded text
// of a step between.
TEST_F(ParamsWindow, AUnitChangedInStepsKeepsEveryLengthFromItsValue) {
  struct Step {
    int unit, decimals;
    const char* typedKerf;  // typed on page 80 after the step, or nullptr
  };
  // Worked trace: in "mm/10, then cm with 2 decimals", 5 mm becomes 50 tenths of mm, then 0,50 cm,
  // stored as 50. The remnant of 200 mm becomes 20,00 cm, stored as 2000. In "typed in cm", 2
  // typed in whole cm stands for 20 mm and is stored at one decimal as 20, while the remnant stays
  // 200.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* kerfText;  // on page 80 after the last step
    TDim kerf, remnant;    // stored; before: 5 and 200 mm
  } cases[] = {
      {"cm, then 1 decimal", {{1, 0, nullptr}, {1, 1, nullptr}}, "0,5", 5, 200},
      {"1 decimal, then cm", {{0, 1, nullptr}, {1, 1, nullptr}}, "0,5", 5, 200},
      {"cm, then mm again", {{1, 0, nullptr}, {0, 0, nullptr}}, "5", 5, 200},
      {"mm/10, then cm with 2 decimals", {{2, 0, nullptr}, {1, 2, nullptr}}, "0,50", 50, 2000},
      {"typed in cm, then 1 decimal", {{1, 0, "2"}, {1, 1, nullptr}}, "2", 20, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDecimals(0);
    gUnits.MeasureUnit = 0;
    auto& p = gSysParams;
    p.Kerf = 5;
    p.RemnantMinW = p.LastRemnantMinW = 200;
    std::string shown;
    Open(1, [&c, &shown](QDialog& d) {
      auto& form = static_cast<TFormDatSys&>(d);
      for (const Step& step : c.steps) {
        // Each step shows page 40 to choose, then page 80, so the lengths' text is rewritten in
        // that step's unit before the next step.
        form.ShowPage(40);
        Choose(d, "RadioGroup7", step.unit);
        if (step.unit <= 1) Choose(d, "RadioGroup3", step.decimals);
        form.ShowPage(80);
        // A typed kerf becomes the value that later steps convert.
        if (step.typedKerf) SetText(d, "Edit5", step.typedKerf);
      }
      shown = FromQ(W<QLineEdit>(d, "Edit5")->text());
      Click(d, "BitBtn4_Pt");
    });
    EXPECT_EQ(shown, c.kerfText);
    EXPECT_EQ(p.Kerf, c.kerf);
    EXPECT_EQ(p.RemnantMinW, c.remnant);
    EXPECT_EQ(p.LastRemnantMinW, c.remnant);
    EXPECT_TRUE(Messages().empty());
  }
}

// A length the chosen unit and decimals cannot hold as it is (a blade of
// 5 mm in whole centimetres) is never rounded without a word: OK names it
// with what it would become (halves away from zero, as numbers are shown);
// "No" goes back to the window with nothing stored, "Si" takes the rounding.
// One more decimal holds it, and the file written keeps it.
TEST_F(ParamsWindow, OkKeepsALengthTheChosenUnitWouldRound) {
  // The kerf of 5 mm is 0,5 cm, and the remnant width of 205 is 20,5 cm. Whole cm would make them
  // 1 and 21, halves going away from zero. The last remnant width of 200 is exactly 20 cm, so it
  // is not named.
  const std::string question =
      "Con l'unit\xE0 di misura e i decimali scelti queste misure verrebbero arrotondate:\n"
      "Taglio, Spessore: 0,5 cm -> 1 cm\n"
      "Resti valori minimi, Larghezza: 20,5 cm -> 21 cm\n\n"
      "Salvarle arrotondate? Con No si torna ai parametri: pi\xF9 decimali le tengono come sono.";
  // Whole mm, with a kerf of 5, remnant widths of 205 and 200, and no recorded texts.
  const auto reset = [] {
    SetDecimals(0);
    gUnits.MeasureUnit = 0;
    gSysParams.Kerf = 5;
    gSysParams.RemnantMinW = 205;
    gSysParams.LastRemnantMinW = 200;
    ui::Scripted().Clear();
  };
  // Whole cm means unit 1 with decimals index 0.
  const auto toWholeCm = [](QDialog& d) {
    static_cast<TFormDatSys&>(d).ShowPage(40);
    Choose(d, "RadioGroup7", 1);
    Choose(d, "RadioGroup3", 0);
  };
  // "No": nothing stored; then one decimal more keeps every length.
  reset();
  ui::Scripted().QueueAnswer(ui::kNo);
  bool stillOpen = false;
  std::string shown;
  Open(1, [&](QDialog& d) {
    toWholeCm(d);
    static_cast<TFormDatSys&>(d).ShowPage(80);
    // The kerf reads "1" in whole cm. The later checks show this is not what gets stored on No.
    shown = FromQ(W<QLineEdit>(d, "Edit5")->text());
    // Button_def asks the question. The queued No keeps the window open with nothing stored.
    Click(d, "Button_def");
    stillOpen = d.result() != QDialog::Accepted;
    EXPECT_EQ(gSysParams.Kerf, 5) << "nothing stored yet";
    static_cast<TFormDatSys&>(d).ShowPage(40);
    // One decimal holds both lengths exactly, so the second Button_def asks nothing and closes the
    // window, as the single recorded question shows.
    Choose(d, "RadioGroup3", 1);
    Click(d, "Button_def");
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(shown, "1") << "0,5 shows as 1";
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), std::vector<std::string>{question});
  EXPECT_EQ(gUnits.MeasureUnit, 1);
  EXPECT_EQ(gUnits.Decimals, 1);
  EXPECT_EQ(gSysParams.Kerf, 5);
  EXPECT_EQ(gSysParams.RemnantMinW, 205);
  // A wrong value in memory, so the read shows what the file holds.
  gSysParams.Kerf = 99;
  ReadSystemParams(SysFile());
  EXPECT_EQ(gSysParams.Kerf, 5) << "0,5 cm in the file";

  // "Si" takes what the window showed.
  reset();
  ui::Scripted().QueueAnswer(ui::kYes);
  Open(1, [&](QDialog& d) {
    toWholeCm(d);
    // The queued Yes takes the rounding: a kerf of 1 cm and a remnant width of 21 cm, while the
    // exact 20 cm stays 20.
    Click(d, "BitBtn4_Pt");
  });
  EXPECT_EQ(gUnits.MeasureUnit, 1);
  EXPECT_EQ(gSysParams.Kerf, 1);
  EXPECT_EQ(gSysParams.RemnantMinW, 21);
  EXPECT_EQ(gSysParams.LastRemnantMinW, 20);

  // The units window, whose lengths are not on view, and bar mode alike.
  for (const bool bar : {false, true}) {
    SCOPED_TRACE(bar ? "bar mode" : "panel mode");
    // SetMode writes the settings for each mode before the units window opens.
    SetMode(bar);
    reset();
    ui::Scripted().QueueAnswer(ui::kNo);
    Open(4, [&](QDialog& d) {
      Choose(d, "RadioGroup7", 1);
      Choose(d, "RadioGroup3", 0);
      // Save asks, and No keeps the window open, so BitBtn2 closes it. The unit and the lengths
      // stay as they were.
      Click(d, "Button_Sav");
      Click(d, "BitBtn2");
    });
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
    EXPECT_EQ(gUnits.MeasureUnit, 0);
    EXPECT_EQ(gSysParams.Kerf, 5);
    EXPECT_EQ(gSysParams.RemnantMinW, 205);
  }
}

// The open plan's grids keep their numbers, which the new unit then reads:
// the person is told before the change and may go back to the window.
TEST_F(ParamsWindow, ANewUnitIsConfirmedWhileTheGridsHoldRows) {
  // A grid cell holds a value, so the grids count as holding rows.
  gMainGrids.StringGrid_ord.SetSize(8, 3);
  gMainGrids.StringGrid_ord.SetCell(3, 1, "2");
  SetDecimals(0);
  gUnits.MeasureUnit = 1;
  gSysParams.Kerf = 1;
  // Answers in order: No to the first OK, Yes to the second.
  ui::Scripted().QueueAnswer(ui::kNo);
  ui::Scripted().QueueAnswer(ui::kYes);
  bool stillOpen = false;
  Open(1, [&stillOpen](QDialog& d) {
    static_cast<TFormDatSys&>(d).ShowPage(40);
    Choose(d, "RadioGroup7", 0);
    // The first OK asks about the grids. No leaves the window open with nothing stored.
    Click(d, "BitBtn4_Pt");
    stillOpen = d.result() != QDialog::Accepted;
    EXPECT_EQ(gSysParams.Kerf, 1) << "nothing stored yet";
    Click(d, "BitBtn4_Pt");
  });
  EXPECT_TRUE(stillOpen);
  const std::vector<std::string> asked = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0],
            "Le misure scritte nelle griglie non vengono convertite: saranno lette in mm\n"
            "Confermi il cambio dell'unit\xE0 di misura?");
  EXPECT_EQ(gUnits.MeasureUnit, 0);
  // Worked value: a kerf of 1 cm becomes 10 mm.
  EXPECT_EQ(gSysParams.Kerf, 10);
  // The decimals alone leave the unit: nothing to ask.
  ui::Scripted().Clear();
  Open(1, [](QDialog& d) {
    static_cast<TFormDatSys&>(d).ShowPage(40);
    // One decimal in mm turns the kerf of 10 into 100. No question is asked, since the unit stays.
    Choose(d, "RadioGroup3", 1);
    Click(d, "BitBtn4_Pt");
  });
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
  EXPECT_EQ(gUnits.Decimals, 1);
  EXPECT_EQ(gSysParams.Kerf, 100);
}

TEST_F(ParamsWindow, DefaultsThenAnnullaGiveBackEveryParameter) {
  gSysParams.Kerf = 7;
  gSysParams.RemnantMinW = 333;
  gSysParams.SelectedOtzKind = 5;
  Open(1, [](QDialog& d) {
    // Default sets the session parameters at once, the kerf to the default-constructed value, and
    // fills the fields, so Edit6 shows 200.
    Click(d, "Button_RiprDef");
    EXPECT_EQ(gSysParams.Kerf, TgSysParamsState{}.Kerf);
    EXPECT_EQ(FromQ(W<QLineEdit>(d, "Edit6")->text()), "200");
    // BitBtn2 gives back the values the parameters held before the window opened.
    Click(d, "BitBtn2");
  });
  EXPECT_EQ(gSysParams.Kerf, 7);
  EXPECT_EQ(gSysParams.RemnantMinW, 333);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 5);
}

// The backup the defaults keep for an "Annulla" goes once the choice is
// made, whichever it is: "Annulla" leaves the program folder as it was and
// gives back every parameter (also after "Default" pressed twice), either
// OK keeps the defaults.
TEST_F(ParamsWindow, TheBackupOfTheDefaultsGoesOnceTheChoiceIsMade) {
  // A snapshot of the program folder, mapping each file name to its bytes.
  const auto folder = [this] {
    std::map<std::string, std::string> files;
    for (const std::string& name : fs::ListFiles(tmp_.Path())) files[name] = test::ReadBytes(tmp_.File(name));
    return files;
  };
  const struct {
    const char* name;
    int defaults;  // presses of "Default"
    const char* button;
    TDim kerf;  // after
  } cases[] = {
      {"Annulla", 1, "BitBtn2", 7},
      {"Default twice, Annulla", 2, "BitBtn2", 7},
      {"OK anche per i nuovi P.T.", 1, "Button_def", 5},
      {"OK solo per questo P.T.", 1, "BitBtn4_Pt", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Defaults with a kerf of 7, written and read back, so memory and file agree before the window
    // opens.
    SetSystemParamsDefaults();
    gSysParams.Kerf = 7;
    ASSERT_TRUE(WriteSystemParams(SysFile()));
    ReadSystemParams(SysFile());
    Open(1, [](QDialog& d) { Click(d, "BitBtn2"); });  // the window's own files
    // Taken after the first opening has made the window's own files, so only the second opening is
    // compared.
    const auto before = folder();
    Open(1, [&c](QDialog& d) {
      for (int i = 0; i < c.defaults; ++i) Click(d, "Button_RiprDef");
      // The backup exists while the window is open after Default. After any closing button it must
      // be gone.
      EXPECT_TRUE(fs::FileExists(GetParamsBackupPath()));
      EXPECT_EQ(FromQ(W<QLineEdit>(d, "Edit5")->text()), "5");
      Click(d, c.button);
    });
    EXPECT_EQ(gSysParams.Kerf, c.kerf);
    EXPECT_FALSE(fs::FileExists(GetParamsBackupPath()));
    // For Annulla, the folder must match the snapshot byte for byte.
    if (c.kerf == 7) EXPECT_EQ(folder(), before);
  }
}

// Read with a value outside the window's limits (a length, the blade, a
// choice), the parameters file is named and the window shows the defaults:
// its OK writes them there, so the next reading is silent.
TEST_F(ParamsWindow, OkWritesTheValuesTheWindowShowsOverOnesItWouldNotKeep) {
  for (const bool defaultsFirst : {false, true}) {
    SCOPED_TRACE(defaultsFirst ? "Default, then OK" : "OK");
    SetSystemParamsDefaults();
    ASSERT_TRUE(WriteSystemParams(SysFile()));
    // The lines of the defaults' file, kept to compare against after OK.
    const std::vector<std::string> defaults = ReadTextLines(SysFile()).value();
    std::vector<std::string> lines = defaults;
    lines[10] = "-1";   // the maximum cut width
    lines[8] = "400";   // the blade
    lines[24] = "7";    // the sheet
    // Three lines outside the window's limits.
    ASSERT_TRUE(WriteTextLines(SysFile(), lines));
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    // Reading the file reports it by name in a numeric error.
    ReadSystemParams(GetSystemParamsPath(false));
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati in: " + SysFile()});
    Open(1, [&](QDialog& d) {
      if (defaultsFirst) Click(d, "Button_RiprDef");
      // The blade shows 5, the default, whether or not Default was pressed.
      EXPECT_EQ(FromQ(W<QLineEdit>(d, "Edit5")->text()), "5");
      Click(d, "Button_def");
    });
    // Button_def rewrites the file to exactly the defaults, so the next read shows no message.
    EXPECT_EQ(ReadTextLines(SysFile()).value(), defaults);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    ReadSystemParams(GetSystemParamsPath(false));
    EXPECT_TRUE(Messages().empty());
  }
}

// The units window of an English first start converts every length within
// the window's limits, as typed ones are kept: a blade of 300 mm is 1181,1
// in/100, beyond the 300 the window takes, so it is named with the 300 it
// becomes; "No" goes back with nothing stored. Back to mm the blade is
// 76,2 mm, rounded to 76. The file written reads back without a message.
TEST_F(ParamsWindow, TheUnitsWindowKeepsEveryConvertedLengthWithinTheLimits) {
  // Steps run in order on the same session, each starting from what the last one left.
  const struct {
    const char* name;
    int unit;
    int answer;
    const char* named;  // in the question
    TDim kerf;          // after
    int unitAfter;
  } steps[] = {
      {"mm to in/100, No", 3, ui::kNo, "Taglio, Spessore: 1 181,102362 in/100 -> 300 in/100", 300, 0},
      {"mm to in/100", 3, ui::kYes, "Taglio, Spessore: 1 181,102362 in/100 -> 300 in/100", 300, 3},
      {"in/100 to mm", 0, ui::kYes, "Taglio, Spessore: 76,2 mm -> 76 mm", 76, 0},
      {"76 mm to mm/10", 2, ui::kYes, "Taglio, Spessore: 760 mm/10 -> 300 mm/10", 300, 2},
  };
  SetDecimals(0);
  gUnits.MeasureUnit = 0;
  SetSystemParamsDefaults();
  // A kerf of 300 mm in whole mm, written and read back.
  gSysParams.Kerf = 300;
  ASSERT_TRUE(WriteSystemParams(SysFile()));
  ReadSystemParams(GetSystemParamsPath(false));
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(step.answer);
    Open(4, [&step](QDialog& d) {
      // Worked trace: 300 mm is 1181,1 in/100 (300 / 0,254), over the limit of 300, so it becomes
      // 300. No leaves unit 0 with the kerf at 300. Yes stores 300 in/100. Back in mm, 300 in/100
      // is 76,2 mm, rounded to 76. In mm/10, 76 mm is 760, cut to 300.
      Choose(d, "RadioGroup7", step.unit);
      if (step.unit == 0) Choose(d, "RadioGroup3", 0);
      Click(d, "Button_Sav");
      // After Yes the window has closed as accepted. After No it is still open, so BitBtn2 closes
      // it.
      if (d.result() != QDialog::Accepted) Click(d, "BitBtn2");
    });
    const std::vector<std::string> asked = ui::Scripted().Texts(ui::Shown::kQuestion);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find(step.named), std::string::npos) << "[" << asked[0] << "]";
    EXPECT_EQ(gSysParams.Kerf, step.kerf);
    EXPECT_EQ(gUnits.MeasureUnit, step.unitAfter);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;
    // The file written reads back silently, with the same kerf.
    ReadSystemParams(GetSystemParamsPath(false));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(gSysParams.Kerf, step.kerf);
  }
}

TEST_F(ParamsWindow, DefaultsAreRefusedWhenTheBackupCannotBeWritten) {
  // A temp folder that does not exist, so the backup that the defaults need cannot be written.
  gFolders.TmpFolder = tmp_.File("missing/folder/");
  gSysParams.Kerf = 7;
  Open(1, [](QDialog& d) {
    Click(d, "Button_RiprDef");
    EXPECT_EQ(gSysParams.Kerf, 7) << "no backup, no defaults";
    EXPECT_EQ(FromQ(W<QLineEdit>(d, "Edit5")->text()), "7");
    Click(d, "BitBtn2");
  });
  EXPECT_EQ(gSysParams.Kerf, 7);
  // The failed backup is reported as a message.
  EXPECT_FALSE(Messages().empty()) << "the failed backup is reported";
}

TEST_F(ParamsWindow, OkForNewPlansWritesTheFileWithTheLimitsApplied) {
  SetDecimals(0);
  gUnits.MeasureUnit = 0;
  // The kerf is kept between 0 and 300: "500" stores 300, "-1" stores 0, and "4" stays 4.
  struct Case {
    std::string kerf;
    TDim stored;
  } cases[] = {{"500", 300}, {"-1", 0}, {"4", 4}};
  for (const Case& c : cases) {
    Open(1, [&](QDialog& d) {
      SetText(d, "Edit5", c.kerf);
      // RadioButton1 is stored as kind 2.
      Click(d, "RadioButton1");  // "Elaborata"
      Click(d, "Button_def");
    });
    EXPECT_EQ(gSysParams.Kerf, c.stored) << c.kerf;
    EXPECT_EQ(gSysParams.SelectedOtzKind, 2);
    // A wrong value in memory, so the read proves what the file holds.
    gSysParams.Kerf = 99;
    ReadSystemParams(SysFile());
    EXPECT_EQ(gSysParams.Kerf, c.stored) << "read back from " << kSystemParamsName;
  }
  // The next opening shows kind 2 with RadioButton1 checked.
  Open(1, [](QDialog& d) {
    EXPECT_TRUE(W<QRadioButton>(d, "RadioButton1")->isChecked()) << "2 shows Elaborata";
    Click(d, "BitBtn2");
  });
}

TEST_F(ParamsWindow, BarModeStoresTheFixedValuesOfThePanelOnlyFields) {
  // Bar mode, with the panel-only fields set to values the window does not keep.
  SetMode(true);
  gSysParams.RemnantMinH = 500;
  gSysParams.StockTrimTop = 9;
  gSysParams.ProductMarginH = 9;
  gSysParams.EdgeThickL1 = 3;
  gSysParams.LastRemnantMinH = 9;
  Open(1, [](QDialog& d) {
    // The panel-only fields are hidden.
    EXPECT_FALSE(Shown(d, "Edit7"));
    EXPECT_FALSE(Shown(d, "Edit9"));
    Click(d, "BitBtn4_Pt");
  });
  const auto& s = gSysParams;
  // They are stored with fixed values. The maximum cut height becomes 100000000. The remnant
  // height, area and side become 1. The trims, height margin, last remnant height and edge
  // thickness become 0.
  EXPECT_EQ(s.MaxCutHeight, 100000000);
  EXPECT_EQ(s.RemnantMinH, 1);
  EXPECT_EQ(s.RemnantMinArea, 1);
  EXPECT_EQ(s.RemnantMinSide, 1);
  EXPECT_EQ(s.StockTrimTop, 0);
  EXPECT_EQ(s.StockTrimBottom, 0);
  EXPECT_EQ(s.ProductMarginH, 0);
  EXPECT_EQ(s.LastRemnantMinH, 0);
  EXPECT_EQ(s.EdgeThickL1, 0);
  // BitBtn4_Pt writes no bars parameters file.
  EXPECT_FALSE(fs::FileExists(tmp_.File(kSystemParamsNameL))) << "only for this plan";
}

TEST_F(ParamsWindow, ACustomUnitFactorOfZeroOrLessIsRefused) {
  gUnits.UnitsPerMetreCustom = 2000;
  // Each factor is refused with the numeric error and leaves 2000 in place.
  for (const char* factor : {"0", "-3", "abc"}) {
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error is shown again at once
    Open(1, [&](QDialog& d) {
      // Index 3 is chosen before the custom factor is typed.
      Choose(d, "RadioGroup7", 3);
      SetText(d, "Edit_UmFatt", factor);
      Click(d, "BitBtn4_Pt");
    });
    EXPECT_EQ(gUnits.UnitsPerMetreCustom, 2000) << factor;
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati"}) << factor;
  }
  // A factor above zero is stored.
  Open(1, [](QDialog& d) {
    SetText(d, "Edit_UmFatt", "1000");
    Click(d, "BitBtn4_Pt");
  });
  EXPECT_EQ(gUnits.UnitsPerMetreCustom, 1000);
}

TEST_F(ParamsWindow, GeneralOptionsSaveTheScaleAndTheRowHeight) {
  // Worked cases: the scale texts store 120, 100 and 80. A row height of 0 with a font delta of 3
  // comes back as 24, 0 with a delta of 1 stays 0, and 60 comes back as 50.
  struct Case {
    std::string scale;
    int fontDelta, rowHeight;
    int storedScale, storedHeight;
  } cases[] = {{"120 %", 3, 0, 120, 24}, {"100%  (scelta consigliata)", 1, 0, 100, 0}, {"80%", 0, 60, 80, 50}};
  for (const Case& c : cases) {
    Open(2, [&](QDialog& d) {
      W<QCheckBox>(d, "CheckBox_ScaleBy")->setChecked(true);
      W<QComboBox>(d, "ComboBox_ScaleBy")->setCurrentText(ToQ(c.scale));
      W<QSpinBox>(d, "SpinEdit_car")->setValue(c.fontDelta);
      // The box's maximum is raised, so that 60 reaches the window's own limit.
      W<QSpinBox>(d, "SpinEdit_Htab")->setMaximum(100);
      W<QSpinBox>(d, "SpinEdit_Htab")->setValue(c.rowHeight);
      Click(d, "Button_Sav");
    });
    // Set to -1, so the values checked come from the file.
    gGlobal.FormScalePercent = gGlobal.GridRowHeight = -1;
    ReadDirLavoro();
    EXPECT_EQ(gGlobal.FormScalePercent, c.storedScale) << c.scale;
    EXPECT_EQ(gGlobal.GridRowHeight, c.storedHeight) << c.scale;
    EXPECT_TRUE(gGlobal.FormScaleOn);
  }
}

// A job of bars started by another program under settings that say panels:
// the window opens in bars and leaves the session in bars however it is
// closed; the parameters go to the file of bars, the general options to the
// settings, which keep the mode they hold.
TEST_F(ParamsWindow, AJobOfTheOtherModeKeepsItsModeThroughTheWindow) {
  // The settings are written in panels, then the session switches to bars without writing, as a
  // job of bars started elsewhere would.
  SetMode(false);
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetPanelWords();
  // Every mode, with its cancel button and its storing buttons.
  const struct {
    int mode;
    const char* button;
  } cases[] = {{1, "BitBtn2"}, {2, "BitBtn2"}, {2, "Button_Sav"}, {4, "BitBtn2"}, {1, "BitBtn4_Pt"}, {1, "Button_def"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.button);
    bool panelFields = true;
    Open(c.mode, [&](QDialog& d) {
      // Edit9 is a panel-only field, so its being hidden means the window is in bars.
      panelFields = Shown(d, "Edit9");
      Click(d, c.button);
    });
    EXPECT_FALSE(panelFields) << "the window is in bars";
    EXPECT_TRUE(gGlobal.LinearMode);
    EXPECT_FALSE(gGlobal.PanelMode);
    // The settings on disk still say panels.
    EXPECT_FALSE(ReadStoredLinearMode());
  }
  // The parameters went only to the bars file.
  EXPECT_TRUE(fs::FileExists(tmp_.File(kSystemParamsNameL)));
  EXPECT_FALSE(fs::FileExists(SysFile()));
}

// The window shows the session's settings: a settings file changed on disk
// while the program runs (the work folder set by hand on its first line,
// another copy's options) moves neither the folders in force nor the options
// shown, and "Salva" writes only what the window changed: the file keeps the
// rest as it holds it.
TEST_F(ParamsWindow, ASettingsFileChangedOnDiskKeepsWhatTheWindowDidNotChange) {
  constexpr std::size_t kFolder = 0, kFontDelta = 26;
  std::vector<std::string> lines = ReadTextLines(tmp_.File(kWorkFolderSettingsName)).value();
  ASSERT_GT(lines.size(), kFontDelta);
  lines[kFolder] = ".Altro";
  lines[kFontDelta] = "4";
  // Changed on disk after the session read the file, with CR LF line ends.
  test::WriteBytes(tmp_.File(kWorkFolderSettingsName), test::CrLf(lines));
  gGlobal.AutoPdf = false;
  for (const char* button : {"BitBtn2", "Button_Sav"}) {
    SCOPED_TRACE(button);
    int shown = -1;
    Open(2, [&](QDialog& d) {
      shown = W<QSpinBox>(d, "SpinEdit_car")->value();
      W<QCheckBox>(d, "CheckBox_CreaPdf")->setChecked(true);
      Click(d, button);
    });
    // The window shows the session's 0, not the file's 4. Neither closing moves the folder or the
    // delta in force.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
    EXPECT_EQ(gGlobal.GridFontDelta, 0);
  }
  // AutoPdf was stored by Save in the second pass.
  EXPECT_TRUE(gGlobal.AutoPdf);
  // Reading the file gives the folder and delta from disk, next to the AutoPdf the window wrote.
  ReadDirLavoro();
  EXPECT_EQ(gFolders.ArchiveFolder, ".Altro");
  EXPECT_EQ(gGlobal.GridFontDelta, 4);
  EXPECT_TRUE(gGlobal.AutoPdf);
}

// "Salva" of the general options with nothing changed leaves the file byte
// for byte: a scale of 0, which the box shows as 100%, stays 0.
TEST_F(ParamsWindow, GeneralOptionsSavedUnchangedLeaveTheFileAsItWas) {
  const struct {
    const char* name;
    std::function<void()> set;
  } cases[] = {
      {"scale 0", [] { gGlobal.FormScaleOn = false; }},
      {"scale 0 on", [] { gGlobal.FormScaleOn = true; }},
      {"scale 100 on", [] { gGlobal.FormScalePercent = 100; gGlobal.FormScaleOn = true; }},
      {"every option of the window set",
       [] {
         auto& g = gGlobal;
         g.UseWindowsFileDialogs = g.ShowFullPaths = true;
         g.SwapLHColumns = g.ReadMatParams = g.WasteByProduced = g.ShowExtraColumns = g.RemnantsToMaterials = true;
         g.MaterialPhotos = g.AutoHistory = g.GridRowHighlight = false;
         g.SaveOnExit = g.GridBoldHeaders = g.AutoPdf = g.PdfNameWithDate = true;
         g.PdfScaleFactor = 2.5;
         g.GridRowHeight = 22;
         g.GridMarginLeft = 3;
         g.GridMarginRight = 4;
         g.GridFontDelta = 1;
         g.GridCurCellColour = 255;
         g.GridCurRowColour = 65280;
         g.GridHeaderColour = 12632256;
         g.CutSequenceMode = 2;
         g.FormScalePercent = 125;
         g.FormScaleOn = true;
         g.AutoPdfName = "Piano 7";
         g.BarcodeHeight = 45;
         g.LabelPrintMode = 3;
       }},
  };
  const std::string file = tmp_.File(kWorkFolderSettingsName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a scale of 0 and a row height of 30, then applies its own values. They
    // are written and read, so the file and the session agree.
    gGlobal.FormScalePercent = 0;
    gGlobal.GridRowHeight = 30;
    c.set();
    const int scale = gGlobal.FormScalePercent;
    ASSERT_TRUE(WriteDirLavoro());
    ReadDirLavoro();
    const std::vector<std::string> before = ReadTextLines(file).value();
    Open(2, [](QDialog& d) { Click(d, "Button_Sav"); });
    // Save with nothing changed leaves every line as it was, and the scale in memory as set.
    EXPECT_EQ(ReadTextLines(file).value(), before);
    EXPECT_EQ(gGlobal.FormScalePercent, scale);
  }
}

// Two copies' parameter windows: copy B stored its lines after copy A read
// the file; A's "OK anche per i nuovi P.T." writes only what A's window
// changed, so each keeps the lines the other changed, and a window closed
// with nothing changed leaves B's file as it is.
TEST_F(ParamsWindow, TwoCopiesWindowsEachKeepTheLinesTheOtherChanged) {
  // Lines of the parameters file: 8 the kerf, 12 the kind, 14 the coverage, 107 the coverage
  // level.
  constexpr std::size_t kKerf = 8, kKind = 12, kCoverage = 14, kLevel = 107;
  const struct {
    const char* name;
    std::size_t theirLine;
    const char* theirs;
    std::function<void(QDialog&)> change;
    std::size_t myLine;
    const char* mine;
  } cases[] = {
      {"nothing", kKind, "0", [](QDialog&) {}, kKerf, "5"},
      {"the coverage", kKind, "0", [](QDialog& d) { Choose(d, "RadioGroup1_Cop", 2); }, kLevel, "2"},
      {"the kind", kLevel, "2", [](QDialog& d) { Click(d, "RadioButton0"); }, kKind, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copy A starts from the defaults with a kerf of 3, written and read.
    SetSystemParamsDefaults();
    gSysParams.Kerf = 3;
    ASSERT_TRUE(WriteSystemParams(SysFile()));
    ReadSystemParams(GetSystemParamsPath(false));  // copy A starts
    std::vector<std::string> lines = ReadTextLines(SysFile()).value();
    // Copy B's value must differ from the file's, or the case would prove nothing.
    ASSERT_NE(lines[c.theirLine], c.theirs);
    lines[c.theirLine] = c.theirs;  // copy B's window
    // B also sets a kerf of 5 and a coverage of 87,5, lines A's window never touches.
    lines[kKerf] = "5";
    lines[kCoverage] = "87,5";
    test::WriteBytes(SysFile(), test::CrLf(lines));
    Open(1, [&](QDialog& d) {
      // A's window makes its change, if any, and stores with Button_def.
      c.change(d);
      Click(d, "Button_def");
    });
    // Expected: B's file plus A's one change. In "nothing" the kerf line stays B's 5. Coverage
    // choice 2 writes level "2". The kind button writes kind "0".
    lines[c.myLine] = c.mine;
    EXPECT_EQ(ReadTextLines(SysFile()).value(), lines);
    // Nothing is shown or asked, since writing only the changed lines needs no question.
    EXPECT_TRUE(ui::Scripted().shown.empty());
  }
}

// The parameters window closed by its storing button with nothing changed
// leaves the file as it was, however the parameters are set: no value is
// written back that a field rounds or a rule of the window makes of it.
TEST_F(ParamsWindow, ParametersStoredUnchangedLeaveTheFileAsItWas) {
  const struct {
    const char* name;
    std::function<void()> set;
  } sessions[] = {
      {"defaults", [] {}},
      {"many set",
       [] {
         auto& p = gSysParams;
         // One decimal: a maximum cut width of 25005 then stands for 2500,5, a value a field shows
         // rounded or reformatted.
         SetDecimals(1);
         p.Kerf = 35;
         p.MaxCutWidth = 25005;
         p.Coverage = 87.5;
         p.MaxMinutes = 2.5;
         p.MaxTrials = 12500;
         p.FixMaxTrials = true;
         p.RemnantWeightPct = 12.5;
         p.FourSideTrims = true;
         p.StockTrimLeft = 10;
         p.StockTrimRight = 11;
         p.StockTrimTop = 12;
         p.StockTrimBottom = 13;
         p.SelectedOtzKind = 3;
         p.CoverageLevel = 1;
         p.SimpleParams = false;
         p.RandomPieceOrder = false;
         p.EdgeBanding = false;
         p.RemnantMinArea = 2500;
         p.SplitBigPieces = 1;
         p.SplitOverlap = 50;
         p.PieceSizesShown = 2;
         gUnits.UnitsPerMetreCustom = 2000;
       }},
  };
  // Button_def of mode 1 and Button_Sav of mode 4.
  const struct {
    int mode;
    const char* button;
  } buttons[] = {{1, "Button_def"}, {4, "Button_Sav"}};
  for (const auto& session : sessions) {
    for (const auto& b : buttons) {
      SCOPED_TRACE(std::string(session.name) + " " + b.button);
      SetDecimals(0);
      gUnits.MeasureUnit = 0;
      SetSystemParamsDefaults();
      session.set();
      ASSERT_TRUE(WriteSystemParams(SysFile()));
      ReadSystemParams(GetSystemParamsPath(false));
      const std::vector<std::string> before = ReadTextLines(SysFile()).value();
      Open(b.mode, [&](QDialog& d) { Click(d, b.button); });
      // Nothing was changed, so the file must match line for line.
      EXPECT_EQ(ReadTextLines(SysFile()).value(), before);
    }
  }
}

// A new unit, stored over a file another copy changed since this copy read
// it, asks first: Si closes the window and writes this copy's parameters
// whole, No reads the file again into the window, which stays open, and
// Annulla keeps the window as it was; both write nothing.
TEST_F(ParamsWindow, ANewUnitOverAFileChangedMeanwhileAsksFirst) {
  // Lines of the parameters file: 8 the kerf, 12 the kind, 22 the decimals.
  constexpr std::size_t kKerf = 8, kKind = 12, kDecimals = 22;
  const struct {
    int mode;
    const char* button;
    int answer;
  } cases[] = {{1, "Button_def", ui::kYes}, {1, "Button_def", ui::kNo}, {1, "Button_def", ui::kCancel},
               {4, "Button_Sav", ui::kYes}, {4, "Button_Sav", ui::kNo}, {4, "Button_Sav", ui::kCancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.answer));
    SetDecimals(0);
    gUnits.MeasureUnit = 0;
    SetSystemParamsDefaults();
    gSysParams.Kerf = 4;
    ASSERT_TRUE(WriteSystemParams(SysFile()));
    ReadSystemParams(GetSystemParamsPath(false));
    std::vector<std::string> theirs = ReadTextLines(SysFile()).value();
    // Another copy's change to the kind, written after this copy read the file.
    theirs[kKind] = "0";
    test::WriteBytes(SysFile(), test::CrLf(theirs));
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(c.answer);
    bool open = false;
    int decimalsShown = -1;
    Open(c.mode, [&](QDialog& d) {
      // One decimal changes every length, so the kerf of 4 becomes 40.
      Choose(d, "RadioGroup3", 1);
      Click(d, c.button);
      // result() is 0, QDialog::Rejected, while the window is still open.
      open = d.isVisible() && d.result() == 0;
      decimalsShown = W<TRadioGroup>(d, "RadioGroup3")->ItemIndex();
      // A window left open is closed with BitBtn2.
      if (open) Click(d, "BitBtn2");
    });
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
    const std::vector<std::string> lines = ReadTextLines(SysFile()).value();
    // Yes writes this copy's whole file: decimals 1, kerf 40, and its own kind over the other
    // copy's 0.
    if (c.answer == ui::kYes) {
      EXPECT_FALSE(open);
      EXPECT_EQ(lines[kDecimals], "1");
      EXPECT_EQ(lines[kKerf], "40");
      EXPECT_EQ(lines[kKind], "4") << "the whole file is this copy's";
    } else {
      EXPECT_TRUE(open);
      EXPECT_EQ(lines, theirs);
      // No reads the file again, so the decimals choice goes back to index 0. Annulla keeps the
      // choice of 1. Neither writes.
      EXPECT_EQ(decimalsShown, c.answer == ui::kNo ? 0 : 1);
    }
    if (c.answer == ui::kNo) {
      EXPECT_EQ(gSysParams.SelectedOtzKind, 0) << "read again";
    }
  }
}

TEST_F(ParamsWindow, HeadingLinesAreSavedAndSurviveARestartButNotMode4) {
  Open(3, [](QDialog& d) {
    SetText(d, "Edit16_r2", "Falegnameria Rossi s.r.l.");
    SetText(d, "Edit23_r8", "P.IVA 01234567890");
    Click(d, "Button_Sav");
  });
  // Cleared, so the read proves what the file holds.
  gCompanyHeader = {};
  ReadCompanyHeaderLines();
  EXPECT_EQ(CompanyHeaderLine(2), "Falegnameria Rossi s.r.l.");
  EXPECT_EQ(CompanyHeaderLine(8), "P.IVA 01234567890");
  EXPECT_EQ(CompanyHeaderLine(1), "");
  EXPECT_EQ(test::ReadBytes(GetCompanyHeaderPath()).substr(0, 29), "\r\nFalegnameria Rossi s.r.l.\r\n");

  gSysParams.Kerf = 10;  // whole centimetres hold it: nothing to ask
  Open(4, [](QDialog& d) {
    // Mode 4 switches to whole cm. A kerf of 10 mm is exactly 1 cm, so nothing rounds.
    Choose(d, "RadioGroup7", 1);
    Click(d, "Button_Sav");
  });
  EXPECT_EQ(gUnits.MeasureUnit, 1);
  // The header lines are untouched, both in memory and on disk.
  EXPECT_EQ(CompanyHeaderLine(2), "Falegnameria Rossi s.r.l.");
  ReadCompanyHeaderLines();
  EXPECT_EQ(CompanyHeaderLine(2), "Falegnameria Rossi s.r.l.");
  EXPECT_TRUE(fs::FileExists(SysFile())) << "mode 4 keeps the units for the next runs";

  Open(3, [](QDialog& d) {
    // Button_CancDt empties the fields on screen. BitBtn2 then closes without storing.
    Click(d, "Button_CancDt");
    EXPECT_EQ(W<QLineEdit>(d, "Edit16_r2")->text(), "");
    Click(d, "BitBtn2");
  });
  EXPECT_EQ(CompanyHeaderLine(2), "Falegnameria Rossi s.r.l.") << "Annulla keeps them";
}

TEST_F(ParamsWindow, TheAdvancedParametersShowTheirFields) {
  // Simple parameters, with the trials not fixed.
  gSysParams.SimpleParams = true;
  gSysParams.FixMaxTrials = false;
  Open(1, [](QDialog& d) {
    EXPECT_FALSE(Shown(d, "Edit10"));
    EXPECT_TRUE(Shown(d, "RadioGroup1_Cop"));
    // The advanced parameters show Edit10. Fixing the trials with CheckBox4 then shows Edit12 and
    // hides the coverage choice.
    Click(d, "RadioButton_Avanzati");
    EXPECT_TRUE(Shown(d, "Edit10"));
    EXPECT_FALSE(Shown(d, "Edit12"));
    Click(d, "CheckBox4");
    EXPECT_TRUE(Shown(d, "Edit12"));
    EXPECT_FALSE(Shown(d, "RadioGroup1_Cop"));
    Click(d, "BitBtn4_Pt");
  });
  EXPECT_FALSE(gSysParams.SimpleParams);
  EXPECT_TRUE(gSysParams.FixMaxTrials);
}

TEST_F(ParamsWindow, ThePanelsNeededAndTheRollLengthExcludeEachOther) {
  // Roll length on, panels needed off, standard kind 0.
  gSysParams.PanelsNeededMode = false;
  gSysParams.CalcRollLength = true;
  gSysParams.SelectedOtzKind = 0;
  Open(1, [](QDialog& d) {
    EXPECT_EQ(FromQ(W<QCheckBox>(d, "CheckBox20")->text()), "Calcolo Pannelli occorrenti");
    EXPECT_FALSE(Shown(d, "CheckBox20")) << "hidden while the roll length is ticked";
    EXPECT_FALSE(Shown(d, "CheckBox11")) << "hidden for the standard kind";
    // The combined kind shows CheckBox11 and is stored as kind 4.
    Click(d, "RadioButton3_Comb");
    EXPECT_TRUE(Shown(d, "CheckBox11"));
    // After CheckBox2 and then CheckBox20 are clicked, the panels needed is stored on and the roll
    // length off. With the panels needed ticked, CheckBox2 is hidden.
    Click(d, "CheckBox2");
    Click(d, "CheckBox20");
    EXPECT_FALSE(Shown(d, "CheckBox2"));
    Click(d, "BitBtn4_Pt");
  });
  EXPECT_TRUE(gSysParams.PanelsNeededMode);
  EXPECT_FALSE(gSysParams.CalcRollLength);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 4);
}

// --- The search

std::vector<std::string> Found(QDialog& d, const std::string& text) {
  // Cleared first, because setText with the same text changes nothing, and the search must run
  // each time.
  W<QLineEdit>(d, "Edit_Cerca")->clear();
  W<QLineEdit>(d, "Edit_Cerca")->setText(ToQ(text));
  std::vector<std::string> found;
  auto* list = W<QListWidget>(d, "ListBox_Cerca");
  for (int i = 0; i < list->count(); ++i) found.push_back(FromQ(list->item(i)->text()));
  return found;
}

TEST_F(ParamsWindow, APageNumberFindsItsLinesAndAHiddenControlIsNotFound) {
  gSysParams.SimpleParams = true;
  Open(1, [](QDialog& d) {
    auto& form = static_cast<TFormDatSys&>(d);
    // "|82" finds page 82's lines. The hidden list behind the results holds index lines, and
    // SearchIndexPage reads page 82 from each of them.
    const auto page82 = Found(d, "|82");
    EXPECT_GE(page82.size(), 4u);
    auto* hidden = W<QListWidget>(d, "ListBox_CercaInt");
    for (int i = 0; i < hidden->count(); ++i) EXPECT_EQ(SearchIndexPage(FromQ(hidden->item(i)->text())), 82);
    // The maximum time field is hidden with simple parameters, so the search skips it.
    EXPECT_TRUE(Found(d, "tempo max").empty()) << "hidden with the simple parameters";
    Click(d, "RadioButton_Avanzati");
    EXPECT_EQ(Found(d, "tempo max"), std::vector<std::string>{"Tempo max di calcolo in minuti  "});
    const auto kinds = Found(d, "Copertura >");
    EXPECT_TRUE(kinds.empty()) << "the coverage choice is hidden now";
    Found(d, "tempo max");
    // A blank search text keeps the single result of the search before it.
    W<QLineEdit>(d, "Edit_Cerca")->setText("   ");
    EXPECT_EQ(W<QListWidget>(d, "ListBox_Cerca")->count(), 1) << "a blank text keeps the results";
    EXPECT_FALSE(form.SearchIndex().empty());
    Click(d, "BitBtn2");
  });
}

TEST_F(ParamsWindow, AResultShowsItsPageWithItsTitle) {
  Open(2, [](QDialog& d) {
    auto& form = static_cast<TFormDatSys&>(d);
    // Three results, in the order of the index.
    ASSERT_EQ(Found(d, "finestre"),
              (std::vector<std::string>{
                  "Gestire l'apertura e il salvataggio dei file con le finestre di dialogo di Windows  ",
                  "Apertura delle finestre  ", "Modifica la dimensione delle finestre  "}));
    auto* list = W<QListWidget>(d, "ListBox_Cerca");
    // Row 1 opens page 31 and shows its path in Label_cf.
    list->setCurrentRow(1);
    form.OpenSearchResult();
    EXPECT_EQ(form.CurrentPage(), 31);
    EXPECT_EQ(FromQ(W<QLabel>(d, "Label_cf")->text()), "Personalizza -> Interfaccia");
    Click(d, "BitBtn2");
  });
}

TEST_F(ParamsWindow, TheIndexFileIsRewrittenOnlyWhenItExisted) {
  // The Help folder exists, so only the file's absence keeps it from being written.
  fs::CreateDirectory(tmp_.File("Help"));
  const std::string path = GetParamsSearchIndexPath();
  Open(2, [](QDialog& d) { Click(d, "BitBtn2"); });
  EXPECT_FALSE(fs::FileExists(path)) << "missing at the first close: never made in this run";
  // An existing file is rewritten at the next close, with one line per indexed control: caption,
  // group path and 3, separated by "   |   ".
  test::WriteBytes(path, "old\r\n");
  Open(2, [](QDialog& d) { Click(d, "BitBtn2"); });
  const std::string bytes = test::ReadBytes(path);
  EXPECT_NE(bytes.find("Apertura delle finestre   |   Personalizza -> Interfaccia   |   3\r\n"), std::string::npos);
  // Mode 3 has no index, so the file is left empty.
  Open(3, [](QDialog& d) { Click(d, "BitBtn2"); });
  EXPECT_EQ(test::ReadBytes(path), "") << "mode 3 has no index";
}

TEST_F(ParamsWindow, TheIndexFileListsTheIndexedControlsInTheirOrder) {
  fs::CreateDirectory(tmp_.File("Help"));
  const std::string path = GetParamsSearchIndexPath();
  test::WriteBytes(path, "old\r\n");
  Open(2, [](QDialog& d) {
    // Looking up each listed name checks that every indexed control exists in the window.
    for (const std::string& name : SearchIndexedControlNames(2)) W(d, name.c_str());
    // An optional screenshot of the search results on the second tab.
    if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR")) {
      W<QTabWidget>(d, "PageControl2")->setCurrentIndex(1);
      Found(d, "tabelle");
      test::PumpEvents();
      d.grab().save(QString::fromUtf8(dir) + "/params_search.png");
    }
    Click(d, "BitBtn2");
  });
  // The line format the index file uses for each control.
  auto line = [](const std::string& caption, const std::string& title) {
    return caption + "   |   " + title + "   |   3";
  };
  const std::string general = "Generali", custom = "Personalizza", iface = "Personalizza -> Interfaccia";
  EXPECT_EQ(test::ReadBytes(path),
            test::CrLf({
                line("Gestire l'apertura e il salvataggio dei file con le finestre di dialogo di Windows", general),
                line("Invertire l\x92ordine delle colonne Larghezza con Altezza", general),
                line("Visualizzare il percorso completo dei file", general),
                line("Leggere i parametri del materiale ad ogni ottimizzazione", general),
                line("Gestire le foto dei materiali", general),
                line("Gestire il calcolo delle percentuali di sfrido anche in base al totale dei pezzi prodotti",
                     general),
                line("Memorizzare automaticamente i Piani di Taglio nello storico", general),
                line("Salvare i dati all'uscita del programma", general),
                line("Riportare anche i resti come rimanenze nella Tabella dei Materiali", general),
                line("Visualizzare nelle tabelle dei tagli e dei totali le informazioni aggiuntive", general),
                line("Creare l'ordine progressivo dei Tagli da effettuare", general),
                line("Gestire le rimanenze nella Tabella dei Materiali", general),
                line("Crea PDF del Piano di Taglio ad ogni ottimizzazione in modo automatico", general),
                line("Nome da dare al file PDF", general),
                line("Raggruppare le voci con dimensioni uguali nelle tabelle", custom),
                line("Visualizzare i documenti in Pdf dopo la loro creazione", custom),
                line("Nei Preventivi indicare gli importi a video e in stampa IVA compresa", custom),
                line("Progressivo (8/13 cifre)", custom),
                line("Fattore di scala per i PDF", custom),
                line("Dati per la stampa del codice a barre nel disegno", custom),
                line("Margine a sinistra", custom),
                line("Riduzione modulo in %", custom),
                line("Spessore del modulo", custom),
                line("Altezza", custom),
                line("Apertura delle finestre", iface),
                line("Tabelle", iface),
                line("Evidenziare la riga attiva nelle tabelle", iface),
                line("Modifica la dimensione delle finestre", iface),
                line("Prima riga e colonna delle tabelle in Neretto", iface),
                line("Altezza righe tabelle (15-30)", iface),
                line("Margini testo nelle celle: sx", iface),
                line("Aumentare il carattere nelle tabelle di punti", iface),
                line("dx", iface),
                line("Colore tabelle", iface),
            }));

  Open(1, [](QDialog& d) {
    for (const std::string& name : SearchIndexedControlNames(1)) W(d, name.c_str());
    Click(d, "BitBtn2");
  });
  std::vector<std::string> lines;
  const std::string bytes = test::ReadBytes(path);
  // Splits on CR LF. Text after the last CR LF is not collected.
  for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bytes.substr(at, end - at));
  // One line per listed control.
  ASSERT_EQ(lines.size(), SearchIndexedControlNames(1).size()) << "one line per listed control";
  EXPECT_EQ(lines.front(), line("Ottimizzazione di default", "Ottimizzazione"));
  EXPECT_EQ(lines[1], line("Standard", "Ottimizzazione"));
  EXPECT_EQ(lines.back(), line("mq", "Vari -> Arrotondamenti"));
  for (const std::string& l : lines) {
    // No line sits under the group "Parametri", and no general option of mode 2 appears in mode
    // 1's file.
    EXPECT_NE(l.rfind("Parametri   |", 0), 0u) << "the group of the parameters is not a setting: " << l;
    EXPECT_EQ(l.find("Spessore del modulo"), std::string::npos) << "a general option in mode 1: " << l;
  }
}

}  // namespace
}  // namespace talvem
