#pragma once
// Shared by the driver's tests: the two input grids of a small job, window
// hooks that record what the driver asks, and a scripted engine that leaves
// solutions of known score in the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem::test {

// Every call the driver makes on the window, in order, as short texts.
class RecordingHooks : public OtzWindowHooks {
 public:
  std::vector<std::string> calls;
  bool grant = true;
  bool stockSearch = false;
  bool barSaw = false;
  bool grouped = false;
  // The after-run steps whose file is not written ("ExportAllResults"...).
  std::vector<std::string> notWritten;
  std::function<void(const std::string&)> onCall;  // runs after each call is recorded

  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  // Position of the first such call, or -1.
  int IndexOf(const std::string& call) const {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
  }
  // The calls that are after-run steps, in order.
  std::vector<std::string> Only(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
    return out;
  }

  bool CheckModuleAccess(int module, bool editing, bool showMessage) override {
    Note("CheckModuleAccess(" + std::to_string(module) + "," + B(editing) + "," + B(showMessage) + ")");
    return grant;
  }
  bool AccessLogin(bool pause) override {
    Note("AccessLogin(" + B(pause) + ")");
    return true;
  }
  bool StockSearchAvailable() override { return stockSearch; }
  bool FillStockFromMaterials() override {
    Note("FillStockFromMaterials");
    return true;
  }
  void RefreshGridTotals() override { Note("RefreshGridTotals"); }
  void ApplyCustomPanelWords() override { Note("ApplyCustomPanelWords"); }
  void AutoColourMaterials() override { Note("AutoColourMaterials"); }
  void KeepPreviousResultText() override { Note("KeepPreviousResultText"); }
  void ShowDataTab() override { Note("ShowDataTab"); }
  void SetOtzControlsEnabled(bool enabled) override { Note("SetOtzControlsEnabled(" + B(enabled) + ")"); }
  void EnableMainMenus(bool enabled) override { Note("EnableMainMenus(" + B(enabled) + ")"); }
  void EnableResultCommands(bool enabled) override { Note("EnableResultCommands(" + B(enabled) + ")"); }
  void ShowCutParamsStatus() override { Note("ShowCutParamsStatus"); }
  void MinimiseMainWindow() override { Note("MinimiseMainWindow"); }
  void RestoreMainWindow() override { Note("RestoreMainWindow"); }
  void ShowOtzResults() override { Note("ShowOtzResults"); }
  void SelectResultView(int item) override { Note("SelectResultView(" + std::to_string(item) + ")"); }
  void ShowOtzTotals() override { Note("ShowOtzTotals"); }
  int CurrentMainTab() override { return 2; }
  void ShowHelpTab() override { Note("ShowHelpTab"); }
  void SetCurrentMainTab(int tab) override { Note("SetCurrentMainTab(" + std::to_string(tab) + ")"); }
  void CloseMainWindow() override { Note("CloseMainWindow"); }
  bool GroupRowsChecked() override { return grouped; }
  void SetGroupRowsChecked(bool checked) override {
    grouped = checked;
    Note("SetGroupRowsChecked(" + B(checked) + ")");
  }
  bool ExportAllResults() override { return Output("ExportAllResults"); }
  bool BarSawExportAvailable() override { return barSaw; }
  bool ExportXSmartFromResults(bool batch) override { return Output("ExportXSmartFromResults(" + B(batch) + ")"); }
  void StoreDrawingOptions() override { Note("StoreDrawingOptions"); }
  bool UpdateRemnantsInMaterialsTable() override { return Output("UpdateRemnantsInMaterialsTable"); }
  bool ExportPlansToPdf(bool all, bool filter, bool automatic) override {
    return Output("ExportPlansToPdf(" + B(all) + "," + B(filter) + "," + B(automatic) + ")");
  }
  void ShowPlanTableView(int item) override { Note("ShowPlanTableView(" + std::to_string(item) + ")"); }
  void ShowLabelPrinting(GridData& grid, bool fromResults) override {
    labelGrid = grid;
    Note("ShowLabelPrinting(" + B(fromResults) + ")");
  }
  GridData labelGrid;

 private:
  static std::string B(bool b) { return b ? "1" : "0"; }
  void Note(const std::string& call) {
    calls.push_back(call);
    if (onCall) onCall(call);
  }
  bool Output(const std::string& call) {
    Note(call);
    return std::find(notWritten.begin(), notWritten.end(), call) == notWritten.end();
  }
};

// What one call of the scripted engine leaves. A complete step produces every
// piece on two plans of one material, each 1000 x 1000 net with one placed
// piece; plan 1 gets a scrap strip of scrap1 (net area, a multiple of 1000)
// and plan 2, the newest, one of scrap2. The score of such a solution, plan 2
// left out, is 1000000 - scrap1; with every plan counted it is 1000000 -
// (scrap1 + scrap2) / 2. A one-plan solution without leftover scores
// Coverage - 1, and two of them never tie on a second score.
struct EngineStep {
  bool complete = true;
  std::int64_t scrap1 = 0;
  std::int64_t scrap2 = 0;
  std::int64_t work = 1;         // work units added to the engines' counter
  bool stop = false;             // a stop request arrives during the call
  bool clearSingleIter = false;  // the search drew a cut order at random
  bool mixedStrip = false;       // plan 1 gets a second piece on the same row, lower
  std::int64_t free2 = 0;        // a usable offcut in plan 2, full width, of this length
  bool placed = true;            // the plans carry their pieces
  bool onePlan = false;          // plan 1 only: its score is Coverage - 1
};

class ScriptedEngine {
 public:
  std::vector<EngineStep> steps;   // the last step repeats
  std::vector<std::int64_t> kinds;  // the kind of every call
  std::vector<std::int64_t> strategies;  // OtzStrategy at every call
  std::vector<std::string> materials;    // the material of the pieces at every call
  std::function<EngineStep(std::int64_t call)> script;  // overrides steps when set

  void Install() {
    gOtzDriver.Engine = [this](std::int64_t kind, double) { Call(kind); };
  }
  std::size_t Calls() const { return kinds.size(); }
  // The strategies in the order they ran.
  std::vector<std::int64_t> StrategiesRun() const {
    std::vector<std::int64_t> out;
    for (std::int64_t s : strategies)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }
  void Clear() {
    kinds.clear();
    strategies.clear();
    materials.clear();
  }

  static void Leave(const EngineStep& s) {
    const TDim k = gSysParams.Kerf;
    for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) n->Qty = 0;
    FreeNodeList(gListe.FreePanelList);
    const std::int64_t mat = gListe.OrderPieceList ? gListe.OrderPieceList->MatId : 1;
    for (std::int64_t key = 1; key <= (s.onePlan ? 1 : 2); ++key) {
      AddNode(gListe.UsedPanelList, kSortNone, 1000 + k, 1000 + k, 1, 1, key, 0, 0, mat, 0, 0, 0);
      if (s.placed) AddNode(gListe.PlacedPieceList, kSortNone, 100 + k, 100 + k, 1, 1, key, 0, 0, mat, 0, 0, 0);
      const std::int64_t scrap = key == 1 ? s.scrap1 : s.scrap2;
      // Short across the plan: too small for an offcut in either mode.
      if (scrap > 0) AddNode(gListe.ScrapList, kSortNone, scrap / 1000 + k, 1000 + k, 0, 1, key, 900, 0, mat, 0, 0, 0);
    }
    if (s.mixedStrip) AddNode(gListe.PlacedPieceList, kSortNone, 100 + k, 50 + k, 1, 1, 1, 200, 0, mat, 0, 0, 0);
    if (s.free2 > 0) AddNode(gListe.FreePanelList, kSortPanels, s.free2 + k, 1000 + k, 0, 1, 2, 0, 500, mat, 0, 0, 0);
    gOtzVal.PlanKeyCounter = 2;
  }

 private:
  void Call(std::int64_t kind) {
    auto& v = gOtzVal;
    v.StopRequested = false;  // as the engines do when they start
    const std::int64_t n = static_cast<std::int64_t>(kinds.size());
    kinds.push_back(kind);
    strategies.push_back(gOtzDriver.OtzStrategy);
    materials.push_back(gListe.OrderPieceList ? GetMaterialName(gListe.OrderPieceList->MatId) : std::string());
    const EngineStep s = script ? script(n) : steps[std::min<std::size_t>(n, steps.size() - 1)];
    v.IterationCounter += s.work;
    if (s.complete) Leave(s);
    if (s.clearSingleIter) v.ElbSingleIterFlag = false;
    if (s.stop) v.StopRequested = true;
  }
};

// A small job in the grids of the main form: material "A", one order row of
// ten pieces 100 x 100 and one stock row of 20 panels 2000 x 1000 (bar mode:
// lengths only).
class OtzJob : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
    gFolders.HistoryFolder = tmp_.Path() + "Storico/";
    fs::CreateDirectories(gFolders.HistoryFolder);
    gSysParams.Kerf = 5;
    gSysParams.SimpleParams = false;
    gSysParams.Coverage = 96;
    gSysParams.AutoUpdateMaterials = false;
    gGlobal.AutoHistory = false;
    Layout();
    SetOtzWindowHooks(&hooks_);
  }
  void TearDown() override {
    SetOtzWindowHooks(nullptr);
    FreeSolutionLists(true);
    SetClock(nullptr);
  }

  void Layout() {
    SetGridColumnLayout();
    SetPanelWords();
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 12);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 12);
  }
  void BarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    Layout();
  }

  void OrderRow(int r, const std::string& material, const std::string& qty, const std::string& l,
                const std::string& h = "", const std::string& rot = "") {
    GridData& g = gMainGrids.StringGrid_ord;
    g.SetCell(0, r, std::to_string(r));
    g.SetCell(1, r, "Rif " + std::to_string(r));
    g.SetCell(2, r, material);
    g.SetCell(3, r, qty);
    g.SetCell(4, r, l);
    if (gGlobal.PanelMode) {
      g.SetCell(gColumns.OrdColH, r, h);
      g.SetCell(gColumns.OrdColRot, r, rot);
    }
    gOtzRun.OtzOrderLastRow = std::max<std::int64_t>(gOtzRun.OtzOrderLastRow, r);
  }
  void StockRow(int r, const std::string& material, const std::string& qty, const std::string& l,
                const std::string& h = "") {
    GridData& g = gMainGrids.StringGrid_pan;
    g.SetCell(0, r, std::to_string(r));
    g.SetCell(1, r, "Pannello " + std::to_string(r));
    g.SetCell(2, r, material);
    g.SetCell(3, r, qty);
    g.SetCell(4, r, l);
    if (gGlobal.PanelMode) g.SetCell(gColumns.PanColH, r, h);
    gOtzRun.OtzStockLastRow = std::max<std::int64_t>(gOtzRun.OtzStockLastRow, r);
  }
  void SmallJob() {
    OrderRow(1, "A", "10", "100", "100");
    StockRow(1, "A", "20", "2000", "1000");
    gGrids.Totals.OrderTotalPieces = 10;
    gGrids.Totals.OrderRowFactor = 1;
  }

  // The temporary solution files of the session left in the data folder.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> out;
    for (const std::string& name : fs::ListFiles(tmp_.Path()))
      if (name.rfind("Slz_", 0) == 0) out.push_back(name);
    return out;
  }

  FakeClock clock_;
  TempFolder tmp_;
  RecordingHooks hooks_;
  ScriptedEngine engine_;
};

}  // namespace talvem::test
