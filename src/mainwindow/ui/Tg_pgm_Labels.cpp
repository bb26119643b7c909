#include "mainwindow/ui/Tg_pgm_Labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_OtzWindow.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "printing/PrintingServices.h"

namespace talvem {
namespace {

// The labels of every row of a result view, for all materials, ungrouped and
// with the offcuts only among the remaining panels; the view and its options
// come back afterwards.
void PrintResultLabels(TForm1& form, int view) {
  auto& rv = gResultViews;
  const int shownView = rv.RadioGroup2Index;
  const bool group = form.CheckBox1_Raggr->isChecked();
  const int remaining = form.ComboBox2->currentIndex();
  {
    const QSignalBlocker a(form.CheckBox1_Raggr), b(form.ComboBox2);
    form.CheckBox1_Raggr->setChecked(false);
    form.ComboBox2->setCurrentIndex(kRemainingOffcuts);
  }
  ReadResultOptions(form);
  rv.RadioGroup2Index = view;
  SwitchResultView(view, -1);
  ShowLabelPrinting(gMainGrids.StringGrid_RisTot, true);
  {
    const QSignalBlocker a(form.CheckBox1_Raggr), b(form.ComboBox2);
    form.CheckBox1_Raggr->setChecked(group);
    form.ComboBox2->setCurrentIndex(remaining);
  }
  rv.RadioGroup2Index = shownView;
  RefreshResultViews(form);
}

// The labels of the produced pieces of the plan on screen: the plan's table
// in that view for the time of the window.
void PrintShownPlanLabels(TForm1& form) {
  const auto shownView = static_cast<std::int64_t>(gGlinou.LastPlanView);
  const bool group = form.CheckBox1_TgRis->isChecked();
  ShowPlanTableView(form, false, group, kViewProducedPieces);
  ShowLabelPrinting(gMainGrids.StringGrid_TgRis, true);
  ShowPlanTableView(form, false, group, shownView);
}

}  // namespace

// The plan's clickable items (a piece or a remnant clicked in label mode).
void TOtzWindow::ShowLabelPrinting(GridData& grid, bool fromResults) { talvem::ShowLabelPrinting(grid, fromResults); }

void BindLabelCommands(TForm1& form) {
  const auto produced = [&form] { PrintResultLabels(form, kViewProducedPieces); };
  form.BindHandler("ToolButton63Click", produced);
  form.BindHandler("ToolButton50Click", produced);
  form.BindHandler("EtichetteperiResti1Click", [&form] { PrintResultLabels(form, kViewRemainingPanels); });
  form.BindHandler("ToolButton51Click", [] { ShowLabelPrinting(gMainGrids.StringGrid_RisTot, true); });
  form.BindHandler("ToolButton52Click", [&form] { PrintShownPlanLabels(form); });
  form.BindHandler("ToolButton53Click", [] { ShowLabelPrinting(gMainGrids.StringGrid_TgRis, true); });
  form.BindHandler("Singolaetichettarelativaallarigaattiva1Click", [] { PrintActiveResultRowLabel(); });
}

}  // namespace talvem
