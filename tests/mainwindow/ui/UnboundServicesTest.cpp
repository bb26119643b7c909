// Every hook and command handler of the wired program form must be bound. A
// step whose hook is empty is skipped without a word, and a command without a
// handler stays disabled: this test is where both show. The list of what may
// stay unbound is empty; a hook or handler added without its service fails
// here until it is bound.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgLibrer_Text.h"
#include "core/WindowHooks.h"
#include "exchange/TgImpVpr.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// What may stay unbound, one hook or handler a line (none now). Hooks are
// named "<unit state>.<hook>", handlers by their own name.
const char* const kStillToCome = R"(
)";

std::set<std::string> StillToCome() {
  std::set<std::string> names;
  std::istringstream lines(kStillToCome);
  for (std::string line; std::getline(lines, line);) {
    line = TrimText(line);
    if (!line.empty() && line[0] != '#') names.insert(line);
  }
  return names;
}

using Hook = std::pair<const char*, bool>;

// The hooks of the units, each by name. A struct that grows has a hook this
// table does not know yet: its size check fails until the hook is added.
std::vector<Hook> Hooks() {
  const auto& s = gStartHooks;
  const auto& p = gPlanFilesHooks;
  const auto& f = gPgmFilesHooks;
  const auto& g = gGridsView;
  const auto& w = gWindowHooks;
  return {
      {"gWindowHooks.PrintGrid", bool(w.PrintGrid)},
      {"gWindowHooks.ShowCalculator", bool(w.ShowCalculator)},
      {"gWindowHooks.ShowMaterialsTable", bool(w.ShowMaterialsTable)},
      {"gStartHooks.OpenPlan", bool(s.OpenPlan)},
      {"gStartHooks.SavePlan", bool(s.SavePlan)},
      {"gStartHooks.NewPlan", bool(s.NewPlan)},
      {"gStartHooks.AskSavePlan", bool(s.AskSavePlan)},
      {"gStartHooks.ClearPlanModified", bool(s.ClearPlanModified)},
      {"gStartHooks.ImportGrid", bool(s.ImportGrid)},
      {"gStartHooks.RunOptimise", bool(s.RunOptimise)},
      {"gStartHooks.RunInProgress", bool(s.RunInProgress)},
      {"gStartHooks.StopForClose", bool(s.StopForClose)},
      {"gStartHooks.Login", bool(s.Login)},
      {"gStartHooks.AppendAccessLog", bool(s.AppendAccessLog)},
      {"gStartHooks.ShowAbout", bool(s.ShowAbout)},
      {"gStartHooks.ShowParameters", bool(s.ShowParameters)},
      // The form's own language and mode commands stand in for these two.
      {"gStartHooks.AskLanguage", bool(s.AskLanguage) || bool(gStartForm.AskLanguage)},
      {"gStartHooks.AskMode", bool(s.AskMode) || bool(gStartForm.AskMode)},
      {"gStartHooks.ShowNews", bool(s.ShowNews)},
      {"gStartHooks.ClearPreviousResult", bool(s.ClearPreviousResult)},
      {"gStartHooks.EnableTestControls", bool(s.EnableTestControls) || bool(gStartForm.EnableTestControls)},
      {"gStartHooks.BindCommands", bool(s.BindCommands)},
      {"gPlanFilesHooks.ShowResults", bool(p.ShowResults)},
      {"gPlanFilesHooks.SelectResultViews", bool(p.SelectResultViews)},
      {"gPlanFilesHooks.ShowResultHeaders", bool(p.ShowResultHeaders)},
      {"gPlanFilesHooks.SetPreviousResultText", bool(p.SetPreviousResultText)},
      {"gPlanFilesHooks.FillResultMaterialFilter", bool(p.FillResultMaterialFilter)},
      {"gPlanFilesHooks.ShowCutPlanByIndex", bool(p.ShowCutPlanByIndex)},
      {"gPlanFilesHooks.ResetPlanZoom", bool(p.ResetPlanZoom)},
      {"gPlanFilesHooks.StoreImprovementList", bool(p.StoreImprovementList)},
      {"gPlanFilesHooks.LoadImprovementList", bool(p.LoadImprovementList)},
      {"gPlanFilesHooks.EnableResultCommands", bool(p.EnableResultCommands)},
      {"gPlanFilesHooks.ActivateCutsTab", bool(p.ActivateCutsTab)},
      {"gPlanFilesHooks.ActivateDataTab", bool(p.ActivateDataTab)},
      {"gPlanFilesHooks.ApplyMainFormTexts", bool(p.ApplyMainFormTexts)},
      {"gPlanFilesHooks.ShowCutParamsStatus", bool(p.ShowCutParamsStatus)},
      {"gPlanFilesHooks.UpdateMenusFromSettings", bool(p.UpdateMenusFromSettings)},
      {"gPlanFilesHooks.StoreDrawingOptions", bool(p.StoreDrawingOptions)},
      {"gPlanFilesHooks.RestoreDrawingOptions", bool(p.RestoreDrawingOptions)},
      {"gPlanFilesHooks.ChooseSeveralFiles", bool(p.ChooseSeveralFiles)},
      {"gPgmFilesHooks.ChooseFile", bool(f.ChooseFile)},
      {"gPgmFilesHooks.SetStockGridHeaders", bool(f.SetStockGridHeaders)},
      {"gPgmFilesHooks.RefreshStockTotalsAndPhoto", bool(f.RefreshStockTotalsAndPhoto)},
      {"gPgmFilesHooks.RefreshOrderTotalsAndPhoto", bool(f.RefreshOrderTotalsAndPhoto)},
      {"gPgmFilesHooks.FitStockGridColumns", bool(f.FitStockGridColumns)},
      {"gPgmFilesHooks.FitOrderGridColumns", bool(f.FitOrderGridColumns)},
      {"gPgmFilesHooks.FitOrderGridAndShowColours", bool(f.FitOrderGridAndShowColours)},
      {"gPgmFilesHooks.ShowCurrentFiles", bool(f.ShowCurrentFiles)},
      {"gPgmFilesHooks.ShowRecentPlansMenu", bool(f.ShowRecentPlansMenu)},
      {"gPgmFilesHooks.FocusGrid", bool(f.FocusGrid)},
      {"gGridsView.ShowStockTotals", bool(g.ShowStockTotals)},
      {"gGridsView.ShowOrderTotals", bool(g.ShowOrderTotals)},
      {"gGridsView.ShowStockActivation", bool(g.ShowStockActivation)},
      {"gGridsView.ShowOrderActivation", bool(g.ShowOrderActivation)},
      {"gGridsView.UpdateStockCommands", bool(g.UpdateStockCommands)},
      {"gGridsView.UpdateOrderCommands", bool(g.UpdateOrderCommands)},
      {"gGridsView.ShowEdgeBandingItems", bool(g.ShowEdgeBandingItems)},
      {"gGridsView.FitGridColumns", bool(g.FitGridColumns)},
      {"gGridsView.FitAllGridColumns", bool(g.FitAllGridColumns)},
      {"gGridsView.RefreshPhotos", bool(g.RefreshPhotos)},
      {"gGridsView.CellEntered", bool(g.CellEntered)},
      {"gGridsView.ClearFileLabels", bool(g.ClearFileLabels)},
      {"gPrevVersionReaders.LabelLayout", bool(gPrevVersionReaders.LabelLayout)},
      {"gPrevVersionReaders.DocTemplate", bool(gPrevVersionReaders.DocTemplate)},
      {"gPrintFileHooks.RefusesFile", bool(gPrintFileHooks.RefusesFile)},
  };
}

constexpr std::size_t kHook = sizeof(std::function<void()>);

TEST(UnboundServices, EveryHookOfTheTableIsKnown) {
  EXPECT_EQ(sizeof(TgStartHooks), 19 * kHook);
  EXPECT_EQ(sizeof(TgPlanFilesHooks), 18 * kHook);
  EXPECT_EQ(sizeof(TgPgmFilesHooks), 10 * kHook);
  EXPECT_EQ(sizeof(TgGridsViewState), 12 * kHook);
  EXPECT_EQ(sizeof(TgWindowHooks), 3 * kHook);
  EXPECT_EQ(sizeof(TPrevVersionReaders), 2 * sizeof(std::function<bool(const std::string&)>));
  EXPECT_EQ(sizeof(TgPrintFileHooks), 1 * sizeof(std::function<bool(const std::string&)>));
}

TEST(UnboundServices, WhatTheProgramsFormLeavesUnboundIsTheListStillToCome) {
  test::ScopedHome home;
  test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
  for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
    ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
  // The test programs set the window hooks once for all tests: here the
  // program's own start must set them.
  gWindowHooks = {};
  gPrevVersionReaders = {};
  gPrintFileHooks = {};
  std::unique_ptr<TForm1> form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  form->show();
  test::PumpEvents(3);
  std::set<std::string> unbound;
  for (const auto& [name, bound] : Hooks())
    if (!bound) unbound.insert(name);
  for (const std::string& handler : form->HandlerNames())
    if (!form->IsHandlerBound(handler)) unbound.insert(handler);
  form.reset();

  const std::set<std::string> listed = StillToCome();
  std::vector<std::string> nowBound, notListed;
  for (const std::string& name : listed)
    if (!unbound.count(name)) nowBound.push_back(name);
  for (const std::string& name : unbound)
    if (!listed.count(name)) notListed.push_back(name);
  EXPECT_EQ(nowBound, std::vector<std::string>{}) << "bound now: take these out of the list";
  EXPECT_EQ(notListed, std::vector<std::string>{}) << "left unbound: list them under their service";
}

}  // namespace
}  // namespace talvem
