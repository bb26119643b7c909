#pragma once
// The main form's side of an optimisation run: what the driver asks of the
// window (Tg_pgm_Otz.h, OtzWindowHooks) done on TForm1, and the window's side
// of showing a solution after a run or an open (the plan files' result
// hooks).
//
// Every service of the driver is done here, the export of the results and of
// the plan summary included; the label window of a plan click is opened in
// Tg_pgm_Labels.cpp.
#include <QObject>
#include <QPointer>
#include <string>

#include "mainwindow/Tg_pgm_Otz.h"

namespace talvem {

class TForm1;

class TOtzWindow : public QObject, public OtzWindowHooks {
 public:
  // Lives as long as the form; installs itself as the driver's window and
  // gives the defaults back when it goes.
  explicit TOtzWindow(TForm1& form);
  ~TOtzWindow() override;

  bool StockSearchAvailable() override;
  void ApplyCustomPanelWords() override;
  void AutoColourMaterials() override;
  void KeepPreviousResultText() override;
  void ShowDataTab() override;

  void SetOtzControlsEnabled(bool enabled) override;
  void EnableMainMenus(bool enabled) override;
  void EnableResultCommands(bool enabled) override;
  void ShowCutParamsStatus() override;
  void MinimiseMainWindow() override;
  void RestoreMainWindow() override;
  void ImprovementsChanged() override;

  void ShowOtzResults() override;
  void SelectResultView(int item) override;
  void ShowOtzTotals() override;
  int CurrentMainTab() override;
  void ShowHelpTab() override;
  void SetCurrentMainTab(int tab) override;
  void CloseMainWindow() override;
  void LockMainWindow(bool locked) override;

  bool GroupRowsChecked() override;
  void SetGroupRowsChecked(bool checked) override;
  bool ExportAllResults() override;
  bool BarSawExportAvailable() override;
  bool ExportXSmartFromResults(bool batch) override;
  void StoreDrawingOptions() override;
  bool UpdateRemnantsInMaterialsTable() override;
  bool ExportPlansToPdf(bool allPlans, bool materialFilter, bool automatic) override;
  void ShowPlanTableView(int item) override;
  void ShowLabelPrinting(GridData& grid, bool fromResults) override;

 private:
  // One result view into StringGrid_RisTot and exported without the window.
  bool ExportResultView(int view, const std::string& titleSuffix);

  QPointer<TForm1> form_;
};

// The driver's window (TOtzWindow, owned by the form), the plan files' hooks
// that show a solution, the Tagli tab's table and the result views' refresh
// of the Totali and Tagli widgets, all on this form.
void ConnectResultWindow(TForm1& form);

// "Risultati dell'Ottimizzazione" with the kind, the iterations, the time of
// the run and the cut priority beside the Totali figures.
void ShowResultLabels(TForm1& form);
// The elapsed time of a run (in days) as hours, minutes and seconds.
std::string FormatRunTime(double days);

}  // namespace talvem
