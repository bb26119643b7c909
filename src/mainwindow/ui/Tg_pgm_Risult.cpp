/*
 * Moves the result views' state between the Totali and Tagli widgets and the shared models
 * gResultViews, gSummary and gTotalsTexts. ReadResultOptions copies the widgets' options into the
 * models, and SwitchResultView rebuilds a view from them. The callbacks set by
 * ConnectResultWidgets then show the outcome: ViewChanged fills the view's widgets, TotalsChanged
 * the figures, FitGridColumns the column widths. Widgets set from the models have their signals
 * blocked, so that setting them does not fire their handlers. The callbacks hold a QPointer to the
 * form and do nothing once it is gone.
 */
#include "mainwindow/ui/Tg_pgm_Risult.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgInterp.h"
#include "core/TgListe.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// The width the "Totali" tab gives the column of the figures when it is built.
constexpr int kFiguresMinimumWidth = 313;

// Checks one radio item of a group with its signals blocked, so the choice is shown without
// running its handler. An index out of range, -1 included, changes nothing.
void CheckItem(const QGroupBox* group, int index) {
  const auto items = RadioGroupItems(group);
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  QRadioButton* b = items[static_cast<std::size_t>(index)];
  const QSignalBlocker block(b);
  b->setChecked(true);
}

void SetText(QLabel* label, const std::string& text) { label->setText(ToQ(text)); }

// A missing action is skipped here, as in SetHint.
void ShowItem(TForm1& form, const char* name, bool visible) {
  if (QAction* a = form.Item(name)) a->setVisible(visible);
}

void SetHint(TForm1& form, const char* name, const std::string& hint) {
  if (QAction* a = form.Item(name)) a->setToolTip(ToQ(hint));
}

// Shows, hides and labels the result commands as gResultViews.Commands says. The save pair follows
// SaveTableEnabled through SetItemWanted, and the four remaining-panels commands share
// LoadRemainingVisible.
void ShowResultCommands(TForm1& form) {
  const TResultCommands& c = gResultViews.Commands;
  form.SetItemWanted("ToolButton32", c.SaveTableEnabled);
  form.SetItemWanted("Salvacome_RisTot", c.SaveTableEnabled);
  for (const char* name : {"CaricaiPannellirimanenti1", "CaricaeSalvaiPrimanenti1", "ToolButton87",
                           "Salvalerimanenze_RisTot"})
    ShowItem(form, name, c.LoadRemainingVisible);
  ShowItem(form, "Caricaipezzinonprodotti1", c.LoadUnproducedVisible);
  ShowItem(form, "Riportalerimanenzeintabella_RisTot", c.ReturnToInputVisible);
  ShowItem(form, "ToolButton43", c.ReturnToInputVisible);
  SetHint(form, "ToolButton43", c.ReturnToInputHint);
  if (QAction* a = form.Item("Riportalerimanenzeintabella_RisTot")) a->setText(ToQ(c.ReturnToInputCaption));
  SetHint(form, "ToolButton32", c.SaveTableHint);
  SetHint(form, "ToolButton37", c.PrintTableHint);
  SetHint(form, "ToolButton16", c.PrintTableSummaryHint);
  if (QAction* a = form.Item("Esporta1")) a->setText(ToQ(c.ExportCaption));
}

// The column of the figures is as wide as its texts need (a large job's
// figures are long), never narrower than it was built.
void FitTotalsFigures(TForm1& form) {
  QScrollArea* area = form.ScrollBox2;
  QWidget* figures = area->widget();
  // With no figures widget or no layout there is nothing to measure, and the width stays as it is.
  if (!figures || !figures->layout()) return;
  // The boxes inside take their new texts' sizes first, innermost first: on
  // a tab not shown (a run ends on the plans' tab) they would not do it by
  // themselves, and the column would keep the measure of the texts before.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QList<QWidget*> inner = figures->findChildren<QWidget*>();
  // findChildren lists a parent before its descendants, so walking the list backwards reaches each
  // child's layout before its parent's.
  for (auto it = inner.rbegin(); it != inner.rend(); ++it)
    if (QLayout* layout = (*it)->layout()) layout->activate();
  figures->layout()->activate();
  // The needed width is the figures' minimum width hint, plus both frame sides, plus the vertical
  // scroll bar's width. For example, 300 + 2×1 + 15 = 317 is above 313, so 317 is set; a need of
  // 290 still gets 313.
  const int needed = figures->minimumSizeHint().width() + 2 * area->frameWidth() +
                     area->verticalScrollBar()->sizeHint().width();
  area->setMinimumWidth(std::max(kFiguresMinimumWidth, needed));
}

}  // namespace

// Copies the Totali options into gResultViews, gSummary and gTotalsTexts. A combo or radio group
// with nothing chosen (-1) is read as 0.
void ReadResultOptions(TForm1& form) {
  auto& rv = gResultViews;
  rv.GroupRows = form.CheckBox1_Raggr->isChecked();
  rv.GroupPerPanel = form.CheckBox_RgxPan->isChecked();
  rv.RemainingFilter = std::max(form.ComboBox2->currentIndex(), 0);
  rv.MaterialItemIndex = std::max(RadioGroupIndex(form.RadioGroup_Mat), 0);
  rv.TotaliTabVisible = form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet3_Tot));
  // The table's title names the view as its item reads (stock words, language).
  const auto items = RadioGroupItems(form.RadioGroup2);
  // Only as many captions as both the radio items and ViewCaptions hold are copied; any extra
  // entry on either side keeps its old value.
  for (std::size_t i = 0; i < items.size() && i < rv.ViewCaptions.size(); ++i)
    rv.ViewCaptions[i] = FromQ(items[i]->text());
  gSummary.NoLastChecked = form.CheckBox_NoUltm->isChecked();
  auto& tt = gTotalsTexts;
  // NoRst passes its checked state even while hidden, with its visibility beside it; ppp counts as
  // unchecked while hidden.
  tt.NoRstVisible = !form.CheckBox_NoRst->isHidden();
  tt.NoRstChecked = form.CheckBox_NoRst->isChecked();
  tt.PppChecked = !form.CheckBox_ppp->isHidden() && form.CheckBox_ppp->isChecked();
}

// The reverse of ReadResultOptions after a view change: the models' state goes back onto the
// widgets.
void ShowResultViewWidgets(TForm1& form) {
  const auto& rv = gResultViews;
  CheckItem(form.RadioGroup2, rv.RadioGroup2Index);
  {
    // These three stay blocked until the closing brace, so the model's values are not taken back
    // as user changes.
    const QSignalBlocker a(form.CheckBox1_Raggr), b(form.CheckBox_RgxPan), c(form.ComboBox2);
    form.CheckBox1_Raggr->setChecked(rv.GroupRows);
    form.CheckBox_RgxPan->setChecked(rv.GroupPerPanel);
    form.CheckBox_RgxPan->setVisible(rv.GroupPerPanelVisible);
    // Clamped into the combo's range: a filter of 5 with three items shows item 2.
    form.ComboBox2->setCurrentIndex(std::clamp(rv.RemainingFilter, 0, form.ComboBox2->count() - 1));
    form.ComboBox2->setVisible(rv.RemainingFilterVisible);
  }
  CheckItem(form.RadioGroup_Mat, rv.MaterialItemIndex);
  // The table title becomes the Totali box caption before the captions are refreshed.
  gMainFrame.TotalsBoxCaption = rv.TableTitle;
  form.UpdateResultBoxCaptions();
  ShowResultCommands(form);
  SetText(form.Label26, gSummary.TableTotals);
  // The grid's highlight is set to -1, -1 for the new view, its sort hints are redone and its
  // viewport is repainted.
  form.SetRisTotHighlight(-1, -1);
  form.UpdateRisTotSortHints();
  form.StringGrid_RisTot->viewport()->update();
}

// Shows the gSummary figures and the extra captions of gTotalsTexts. Label4 keeps its text when no
// used-stock caption is given.
void ShowTotalsWidgets(TForm1& form) {
  const auto& s = gSummary;
  const auto& tt = gTotalsTexts;
  form.GroupBox2->setTitle(ToQ(Translate(s.BoxCaption)));
  if (!tt.UsedStockCountCaption.empty()) SetText(form.Label4, tt.UsedStockCountCaption);
  SetText(form.Label5, s.UsedStock);
  SetText(form.Label8, s.PiecesQty);
  SetText(form.Label9, s.PiecesArea);
  SetText(form.Label17t, s.CutsA);
  SetText(form.Label18t, s.CutsB);
  SetText(form.Label14, s.RemnantsA);
  SetText(form.Label15, s.RemnantsB);
  SetText(form.Label17, s.ScrapA);
  SetText(form.Label18, s.ScrapB);
  SetText(form.Label17r, s.TrimsA);
  SetText(form.Label18r, s.TrimsB);
  // The trims row (its label and both figures) is shown or hidden as one.
  for (QLabel* label : {form.Label16r, form.Label17r, form.Label18r}) label->setVisible(s.TrimsVisible);
  SetText(form.Label11, s.TotalA);
  SetText(form.Label12, s.TotalB);
  SetText(form.Label12_Prec, tt.Label12_Prec);
  SetText(form.Label26, s.TableTotals);
  // The second status panel repeats the TotalB figure.
  form.StatusPanel[1]->setText(ToQ(s.TotalB));
  form.CheckBox_NoUltm->setVisible(s.NoLastVisible);
  // Called last, so the width is measured on the new texts.
  FitTotalsFigures(form);
}

void RefreshResultViews(TForm1& form) {
  ReadResultOptions(form);
  const auto& rv = gResultViews;
  // SwitchResultView gets a material item only when material items are visible and an item past 0
  // is chosen. For example, visible items with item 2 chosen pass 2; item 0, or hidden items, pass
  // -1.
  SwitchResultView(-1, rv.MaterialItemsVisible && rv.MaterialItemIndex > 0 ? rv.MaterialItemIndex : -1);
}

void RefreshShownResults(TForm1& form) {
  // When UsedPanelList tests false there is no result on show, and nothing is refreshed.
  if (!gListe.UsedPanelList) return;
  RefreshResultViews(form);
  ShowTotalsWidgets(form);
  // The plan table is shown again following the state of CheckBox1_TgRis.
  ShowPlanTableView(form, false, form.CheckBox1_TgRis->isChecked(), -1);
}

void ConnectResultWidgets(TForm1& form) {
  // Each callback checks this pointer first, so a call made after the form is destroyed does
  // nothing.
  QPointer<TForm1> f(&form);
  auto& rv = gResultViews;
  // Only the two result grids are fitted; any other grid passed in is left alone.
  rv.FitGridColumns = [f](GridData& grid) {
    if (!f) return;
    if (&grid == &gMainGrids.StringGrid_RisTot) f->FitRisTotColumns();
    if (&grid == &gMainGrids.StringGrid_TgRis) f->FitTgRisColumns();
  };
  rv.ViewChanged = [f] {
    if (f) ShowResultViewWidgets(*f);
  };
  rv.TotalsChanged = [f] {
    if (f) ShowTotalsWidgets(*f);
  };
  // The totals-options hook is set only when empty, so one set earlier stays; the three callbacks
  // above are replaced on every call.
  if (!form.OnTotalsOptions)
    form.OnTotalsOptions = [f] {
      if (f) RefreshResultViews(*f);
    };
}

}  // namespace talvem
