/*
 * Binds the main window's input commands for the stock and order grids and connects the form to
 * the grid and file units. BindInputCommands first fills the still-empty slots of gPgmFilesHooks,
 * gGridsView and gCmdInputHooks. It then wraps the grids' key and edit handlers and installs one
 * event filter. Last it binds the file, stock and order handlers by name through BindHandler. The
 * handlers read the current row and column of the shared GridData in gMainGrids when they run, not
 * when they are bound, and many of them mark the list as modified and refresh its totals after
 * changing it.
 */
#include "mainwindow/ui/Tg_pgm_CmdInput.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgModCol.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgTabOrd.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/ui/TgGrids.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "materials/TgTabMat_Edit.h"
#include "optimisation/ui/TgAttMat.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// Both accessors hand out the GridData of gMainGrids that the grid and file units also work on, so
// a command edits the same data the grids display.
GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

// Double clicks on the file-name labels and the grids losing the focus.
// The widgets are kept from the start: a grid may lose the focus while the
// form is being destroyed.
class InputEventFilter : public QObject {
 public:
  // Parented to the form, the filter is destroyed with it. The pointers are taken once here and
  // only compared by address in eventFilter, never dereferenced, so a widget already half
  // destroyed while the form closes is never touched.
  InputEventFilter(TForm1& form)
      : QObject(&form),
        stockLabels_{form.StaticText_nf_pan, form.Label_RpPan, form.Label_Help},
        orderLabel_(form.StaticText_nf_ord),
        stockGrid_(form.StringGrid_pan),
        orderGrid_(form.StringGrid_ord) {}

 protected:
  // Always ends with the base class result, so every event still reaches the watched widget; the
  // filter only adds side effects.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      // Label_Help counts as a stock label, so a double click on it also shortens the stock file
      // name. An empty name is left as it is.
      if (watched == stockLabels_[0] || watched == stockLabels_[1] || watched == stockLabels_[2]) {
        // With full paths off the name keeps only its base, in the archive folder.
        if (!gCurrentFiles.StockFileName.empty())
          SetStockFileName(GetDisplayFileName(gCurrentFiles.StockFileName));
      } else if (watched == orderLabel_) {
        if (!gCurrentFiles.OrderFileName.empty())
          SetOrderFileName(GetDisplayFileName(gCurrentFiles.OrderFileName));
      }
    } else if (event->type() == QEvent::FocusOut) {
      // The two checks are independent: a grid losing the focus has its last cell checked, as a
      // click elsewhere would.
      if (watched == stockGrid_) CheckStockCellLeft();
      if (watched == orderGrid_) CheckOrderCellLeft();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Held as const pointers only for the identity tests above.
  const QObject* stockLabels_[3];
  const QObject* orderLabel_;
  const QObject* stockGrid_;
  const QObject* orderGrid_;
};

// Typing and Enter change the list the save questions ask about too.
void MarkEdits(TStringGrid& grid, void (*mark)()) {
  // The earlier key handler runs first and takes k by reference, so whether Enter was pressed is
  // read before it can change k.
  auto key = grid.OnKeyDown;
  grid.OnKeyDown = [key, mark](int& k, Qt::KeyboardModifiers modifiers) {
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (key) key(k, modifiers);
    if (enter) mark();
  };
  auto edit = grid.OnSetEditText;
  // Every text change marks the list, even when an earlier handler rejects or reformats the text.
  grid.OnSetEditText = [edit, mark](int col, int row, const std::string& text) {
    if (edit) edit(col, row, text);
    mark();
  };
}

// The grids' own handlers are attached before MarkEdits so that the marking wraps them and runs
// after them. The click hooks get a default only when no other unit has set one. Labels that are
// null are skipped when the filter is installed.
void AttachGrids(TForm1& form) {
  AttachStockGridHandlers(*form.StringGrid_pan);
  AttachOrderGridHandlers(*form.StringGrid_ord);
  MarkEdits(*form.StringGrid_pan, &MarkStockModified);
  MarkEdits(*form.StringGrid_ord, &MarkOrderModified);
  if (!form.OnStockGridClick) form.OnStockGridClick = [] { CheckStockCellLeft(); RefreshStockTotals(); };
  if (!form.OnOrderGridClick) form.OnOrderGridClick = [] { CheckOrderCellLeft(); RefreshOrderTotals(); };
  auto* filter = new InputEventFilter(form);
  for (QObject* watched : std::initializer_list<QObject*>{form.StaticText_nf_pan, form.Label_RpPan, form.Label_Help,
                                                          form.StaticText_nf_ord, form.StringGrid_pan,
                                                          form.StringGrid_ord})
    if (watched) watched->installEventFilter(filter);
}

// The "Attiva solo" / "Attiva anche" items of a grid's menu and popup
// (suffix "pan" or "ord"): shown with their captions or hidden, and the
// grid's tool buttons enabled to match. The stock grid offers the material
// items only.
void ShowActivationItems(TForm1& form, const std::string& grid, const TActivationItems& items) {
  // An item name the form does not have is skipped silently. A null caption changes visibility
  // only and keeps the current text.
  const auto show = [&form](const std::string& name, bool visible, const std::string* caption) {
    QAction* item = form.Item(name);
    if (!item) return;
    item->setVisible(visible);
    if (caption) item->setText(ToQ(*caption));
  };
  // Each item exists twice, with suffix "1" for the menu and "2" for the popup. For example, the
  // material pair touches Solo_pan1, Solo_pan2, Attivaanche_pan1 and Attivaanche_pan2. A parent
  // submenu is only shown or hidden.
  const auto pair = [&](const TActivationItem& a, const char* only, const char* also, const char* parent) {
    for (const char* n : {"1", "2"}) {
      show(std::string(only) + n, a.Visible, &a.OnlyCaption);
      show(std::string(also) + n, a.Visible, &a.AlsoCaption);
      if (parent) show(std::string(parent) + n, a.Visible, nullptr);
    }
  };
  // The stock grid has no reference or note items here, so the material pair and its tool button
  // are all it sets.
  if (grid == "pan") {
    pair(items.Material, "Solo_pan", "Attivaanche_pan", nullptr);
    form.SetItemWanted("ToolButton59", items.MaterialButtonEnabled);
    return;
  }
  pair(items.Material, "Solo_ord", "Attivaanche_ord", nullptr);
  pair(items.Reference, "AttivasoloRif_ord", "AttivaancheRif_ord", "Riferimenti_ord");
  // The popup's note items are spelt in lower case.
  show("AttivasoloNote_ord1", items.Note.Visible, &items.Note.OnlyCaption);
  show("Attivasolonote_ord2", items.Note.Visible, &items.Note.OnlyCaption);
  show("AttivaancheNote_ord1", items.Note.Visible, &items.Note.AlsoCaption);
  show("Attivaanchenote_ord2", items.Note.Visible, &items.Note.AlsoCaption);
  show("Note_ord1", items.Note.Visible, nullptr);
  show("Note_ord2", items.Note.Visible, nullptr);
  // The order grid has two tool buttons: ToolButton60 follows the material flag and ToolButton95
  // follows the first-row flag.
  form.SetItemWanted("ToolButton60", items.MaterialButtonEnabled);
  form.SetItemWanted("ToolButton95", items.FirstRowButtonEnabled);
}

// The window's side of the refreshes the list commands ask for.
void SetWindowHooks(TForm1& form) {
  // The hooks are globals and may run after the form is gone; the QPointer turns null then, and
  // each hook below returns early. A slot already filled by another unit is never replaced.
  QPointer<TForm1> f(&form);
  auto& h = gPgmFilesHooks;
  if (!h.RefreshStockTotalsAndPhoto)
    h.RefreshStockTotalsAndPhoto = [f] {
      RefreshStockTotals();
      if (f) f->RefreshStockPhoto();
    };
  if (!h.RefreshOrderTotalsAndPhoto)
    h.RefreshOrderTotalsAndPhoto = [f] {
      RefreshOrderTotals();
      if (f) f->RefreshOrderPhoto();
    };
  if (!h.FitStockGridColumns)
    h.FitStockGridColumns = [f] {
      if (f) f->FitStockGridColumns();
    };
  if (!h.FitOrderGridColumns)
    h.FitOrderGridColumns = [f] {
      if (f) f->FitOrderGridColumns();
    };
  if (!h.FitOrderGridAndShowColours)
    h.FitOrderGridAndShowColours = [f] {
      // The repaint of the order viewport makes the colours show at once, because the tick above
      // does not go through the box's own handler.
      if (!f) return;
      f->FitOrderGridColumns();
      // Ticked without its click handler.
      f->CheckBox_VisCol->setChecked(true);
      f->StringGrid_ord->viewport()->update();
    };
  if (!h.FocusGrid)
    h.FocusGrid = [f](GridData& grid) {
      if (!f) return;
      // The grid is matched by the address of its GridData. Any grid other than stock or order is
      // ignored, and nothing gets the focus.
      TStringGrid* widget = &grid == &gMainGrids.StringGrid_pan   ? f->StringGrid_pan
                            : &grid == &gMainGrids.StringGrid_ord ? f->StringGrid_ord
                                                                  : nullptr;
      if (!widget) return;
      // The tab switches to "Dati" only when that tab is visible; the focus is set in either case.
      const int index = f->PageControl1->indexOf(f->TabSheet1_Dat);
      if (f->PageControl1->isTabVisible(index)) f->PageControl1->setCurrentIndex(index);
      widget->setFocus();
    };
  // The window side of the two grids: totals lines, commands, widths,
  // photos, the cell the user moved into, the file labels.
  auto& v = gGridsView;
  if (!v.ShowStockTotals)
    v.ShowStockTotals = [f](const std::string& text) {
      if (f) f->Label_RpPan->setText(ToQ(text));
    };
  if (!v.ShowOrderTotals)
    v.ShowOrderTotals = [f](const std::string& text) {
      if (f) f->Label_RpOrd->setText(ToQ(text));
    };
  if (!v.UpdateStockCommands)
    v.UpdateStockCommands = [f](bool enabled) {
      if (f) f->UpdateStockCommands(enabled);
    };
  if (!v.UpdateOrderCommands)
    v.UpdateOrderCommands = [f](bool enabled) {
      if (f) f->UpdateOrderCommands(enabled);
    };
  // One hook serves all four grids, dispatched by address; an unknown grid leaves the widths as
  // they are.
  if (!v.FitGridColumns)
    v.FitGridColumns = [f](GridData& grid) {
      if (!f) return;
      if (&grid == &gMainGrids.StringGrid_pan) f->FitStockGridColumns();
      if (&grid == &gMainGrids.StringGrid_ord) f->FitOrderGridColumns();
      if (&grid == &gMainGrids.StringGrid_TgRis) f->FitTgRisColumns();
      if (&grid == &gMainGrids.StringGrid_RisTot) f->FitRisTotColumns();
    };
  if (!v.RefreshPhotos)
    v.RefreshPhotos = [f] {
      if (!f) return;
      f->RefreshStockPhoto();
      f->RefreshOrderPhoto();
    };
  // The row is not used: the field help and the column captions depend on the column only, and the
  // photo is refreshed from the grid's state.
  if (!v.CellEntered)
    v.CellEntered = [f](GridData& grid, int col, int) {
      if (!f) return;
      if (&grid == &gMainGrids.StringGrid_pan) {
        f->ShowStockFieldHelp(col);
        f->UpdateStockColumnCaptions();
        f->RefreshStockPhoto();
      } else if (&grid == &gMainGrids.StringGrid_ord) {
        f->ShowOrderFieldHelp(col);
        f->UpdateOrderColumnCaptions();
        f->RefreshOrderPhoto();
      }
    };
  if (!v.ShowStockActivation)
    v.ShowStockActivation = [f](const TActivationItems& items) {
      if (f) ShowActivationItems(*f, "pan", items);
    };
  if (!v.ShowOrderActivation)
    v.ShowOrderActivation = [f](const TActivationItems& items) {
      if (f) ShowActivationItems(*f, "ord", items);
    };
  if (!v.ShowEdgeBandingItems)
    v.ShowEdgeBandingItems = [f](bool visible) {
      if (!f) return;
      for (const char* name : {"Bordatura1", "Bordatura2", "ToolButton82_BrTg"})
        if (QAction* item = f->Item(name)) item->setVisible(visible);
    };
  // This hook needs no form, so it does not capture the QPointer.
  if (!h.SetStockGridHeaders) h.SetStockGridHeaders = [] { SetStockGridHeaders(); };
  if (!v.ClearFileLabels)
    v.ClearFileLabels = [f] {
      if (!f) return;
      for (QLabel* label : {f->StaticText_nf_pan, f->StaticText_nf_ord, f->Label_nf_Ord}) label->clear();
    };
  // Same tab switch as FocusGrid but without moving the focus to a grid.
  if (!gCmdInputHooks.ShowDataTab)
    gCmdInputHooks.ShowDataTab = [f] {
      if (!f) return;
      const int index = f->PageControl1->indexOf(f->TabSheet1_Dat);
      if (f->PageControl1->isTabVisible(index)) f->PageControl1->setCurrentIndex(index);
    };
}

// One handler serves several items that differ by their "tag" property. This gives 0 when the
// handler was not started by an item, because TriggeredItem is then nullptr.
int ItemTag(const TForm1& form) {
  const QAction* item = form.TriggeredItem();
  return item ? item->property("tag").toInt() : 0;
}

// Row 0 is the header, so the calculator runs only on a data cell. When the result text equals the
// old cell (for example "12" in, "12" back), nothing is written and the list is not marked as
// modified.
void RunCalculator(GridData& grid, void (*refresh)(), void (*mark)()) {
  if (grid.Row() < 1 || grid.Col() < 0) return;
  const std::string old = grid.Cell(grid.Col(), grid.Row());
  const std::string text = CalculatorCellText(grid, ShowCalculator(CalculatorStartText(grid), true));
  if (text == old) return;
  grid.SetCell(grid.Col(), grid.Row(), text);
  mark();
  refresh();
}

// These handlers only forward to the file unit, which asks about unsaved changes itself.
void BindFileCommands(TForm1& form) {
  form.BindHandler("Nuovo_pan1Click", [] { NewStockList(); });
  form.BindHandler("Leggi_pan1Click", [] { OpenStockFile(); });
  form.BindHandler("Salva_pan1Click", [] { SaveStockList(); });
  form.BindHandler("Nuovo_ord1Click", [] { NewOrderList(); });
  form.BindHandler("Leggi_ord1Click", [] { OpenOrderFile(); });
  form.BindHandler("Salva_ord1Click", [] { SaveOrderList(); });
}

void BindStockCommands(TForm1& form) {
  TForm1* f = &form;
  // The list is marked only when the quick edit reports a change, but totals and photo are
  // refreshed every time.
  form.BindHandler("Modificarapidadeidati_pan1Click", [f] {
    GridData& g = Stock();
    if (QuickEditGridColumn(g, StockCellNumberFormat(g.Col()))) MarkStockModified();
    RefreshStockTotals();
    f->RefreshStockPhoto();
  });
  // Header row 0 takes no insertion; the new row goes at the current row.
  form.BindHandler("Inserisciriga_pan1Click", [] {
    if (Stock().Row() < 1) return;
    InsertGridRow(Stock(), Stock().Row());
    MarkStockModified();
  });
  form.BindHandler("Calcolatrice_pan1Click", [] { RunCalculator(Stock(), &RefreshStockTotals, &MarkStockModified); });
  form.BindHandler("Cancellariga_pan1Click", [] { DeleteStockRow(); });

  // Binds one activation command. The value is a pointer to a member of gGrids, read when the
  // command runs, so the current material or description is used. Null passes an empty string, as
  // "all" and "none" need. Column 2 is the material column here, and column 1 the description
  // column.
  auto activate = [&form](const char* handler, int mode, int col, std::string TgGridsState::*value) {
    form.BindHandler(handler, [mode, col, value] {
      SetStockRowActivation(value ? gGrids.*value : std::string(), mode, col);
    });
  };
  activate("Disattiva_pan2Click", kDeactivateAll, 2, nullptr);
  activate("Tutti_pan2Click", kActivateAll, 2, nullptr);
  activate("Solo_pan2Click", kActivateOnly, 2, &TgGridsState::StockMaterial);
  activate("Attivaanche_pan2Click", kActivateAlso, 2, &TgGridsState::StockMaterial);
  activate("AttivasoloRif_pan1Click", kActivateOnly, 1, &TgGridsState::StockDescription);
  activate("AttivaancheRif_pan1Click", kActivateAlso, 1, &TgGridsState::StockDescription);
  // The note column depends on the mode: read when the command runs.
  form.BindHandler("AttivasoloNote_pan1Click",
                   [] { SetStockRowActivation(gGrids.StockNote, kActivateOnly, gColumns.PanColNote); });
  form.BindHandler("AttivaancheNote_pan1Click",
                   [] { SetStockRowActivation(gGrids.StockNote, kActivateAlso, gColumns.PanColNote); });
  // Toggling a row's activation refreshes the totals but does not mark the list as modified.
  form.BindHandler("ToolButton59Click", [] {
    ToggleCurrentRowActivation(Stock());
    RefreshStockTotals();
  });
  // The commands that replace the whole grid ask first, as "Apri" does; the
  // fill asks itself, when it changes a stock list with unsaved changes.
  form.BindHandler("RicercaPannellidisponibili1Click", [] {
    if (FillStockFromMaterials()) MarkStockModified();
  });
  form.BindHandler("Aggiungi_pan1Click", [] { AppendStockFile(); });
  // Only the replacing paste asks to save first; the appending paste and the column paste keep the
  // rows that are already there.
  form.BindHandler("Incolladaappunti2_panClick", [f] {
    if (!AskSaveStockList()) return;
    PasteGridFromClipboard(Stock(), false);
    f->UpdateStockCommands(true);
    AfterStockPaste();
  });
  form.BindHandler("Incollaedaggiungidaappunti2_panClick", [] {
    PasteGridFromClipboard(Stock(), true);
    AfterStockPaste();
  });
  form.BindHandler("Incollacolonnadaappunti_pan2Click", [f] {
    GridData& g = Stock();
    // With the cursor on header row 0, the column paste starts at row 1.
    PasteGridColumnFromClipboard(g, std::max(1, g.Row()), g.Col());
    f->UpdateStockCommands(true);
    AfterStockPaste();
  });
  form.BindHandler("Salvaconnome_pan1Click", [] { SaveStockFileAs(); });
  // The sort dialog's title and caption come from the window title. Columns that
  // IsPanNumericColumn accepts are sorted as numbers.
  form.BindHandler("Ordina_pan3Click", [f] {
    GridData& g = Stock();
    const std::string caption = FromQ(f->windowTitle());
    if (ShowGridSortDialog(g, Translate("Ordina ") + caption, caption, g.Col(), 1, 1, 2, IsPanNumericColumn(g.Col()),
                           true))
      AfterInputGridSort(g);
  });
  form.BindHandler("Ordina_pan1Click", [] { SortStockGrid(true); });
  form.BindHandler("Ordinadecr_pan1Click", [] { SortStockGrid(false); });
  form.BindHandler("AggiornaTabellaMateriali1Click", [] { AddNewMaterialsFromStock(Stock(), true); });
  form.BindHandler("CaricaPnellaTabellaMateriali1Click", [] {
    // Translated whole, with the Italian stock words in it.
    if (CheckMaterialsTableRight() &&
        ConfirmYesTr("Carico tutti " + gColumns.PanelWordPlArt + " nella Tabella dei Materiali?"))
      LoadStockIntoMaterialsTable(Stock());
  });
  form.BindHandler("AccorpaPannelliuguali1Click", [] {
    MergeEqualStockRows();
    MarkStockModified();
    RefreshStockTotals();
  });
  // Both coordinates start at -1 and go to the highlight as FindInGrid leaves them.
  auto find = [f](bool askNew) {
    int col = -1, row = -1;
    FindInGrid(Stock(), askNew, col, row);
    f->SetStockHighlight(col, row);
  };
  // "Trova" asks for a new text (true); "Trova successivo" repeats the last search (false).
  form.BindHandler("Trova_pan1Click", [find] { find(true); });
  form.BindHandler("Trovasucc_pan1Click", [find] { find(false); });
  form.BindHandler("Vaiallaprimariga1_panClick", [] { GoToFirstRow(Stock()); });
  form.BindHandler("Vaiallultimariga1_panClick", [] { GoToLastRow(Stock()); });
  // Swaps the two sizes of the current row only; the next command swaps them on every row. Both
  // mark the list but do not refresh totals.
  form.BindHandler("RuotailPannellodi90_pan1Click", [] {
    SwapRowSizes(Stock(), Stock().Row());
    MarkStockModified();
  });
  form.BindHandler("RuotatuttiiPannellidi90_pan1Click", [] {
    SwapAllRowSizes(Stock());
    MarkStockModified();
  });
}

void BindOrderCommands(TForm1& form) {
  TForm1* f = &form;
  // Order commands mirror the stock ones, with the reference in column 1 and the order's own note
  // column.
  form.BindHandler("ToolButton70Click", [] { InsertBarcodeInReference(); });
  form.BindHandler("Modificarapidadati_ord1Click", [f] {
    GridData& g = Order();
    if (QuickEditGridColumn(g, OrderCellNumberFormat(g.Col()))) MarkOrderModified();
    RefreshOrderTotals();
    f->RefreshOrderPhoto();
  });
  form.BindHandler("Inserisciriga_ord1Click", [] {
    if (Order().Row() < 1) return;
    InsertGridRow(Order(), Order().Row());
    MarkOrderModified();
  });
  form.BindHandler("Calcolatrice_ord1Click", [] { RunCalculator(Order(), &RefreshOrderTotals, &MarkOrderModified); });
  form.BindHandler("Cancellariga_ord2Click", [] { DeleteOrderRow(); });

  auto activate = [&form](const char* handler, int mode, int col, std::string TgGridsState::*value) {
    form.BindHandler(handler, [mode, col, value] {
      SetOrderRowActivation(value ? gGrids.*value : std::string(), mode, col);
    });
  };
  activate("Tutto_ord1Click", kActivateAll, 2, nullptr);
  activate("Disattiva_ord1Click", kDeactivateAll, 2, nullptr);
  activate("Solo_ord1Click", kActivateOnly, 2, &TgGridsState::OrderMaterial);
  activate("Attivaanche_ord2Click", kActivateAlso, 2, &TgGridsState::OrderMaterial);
  activate("AttivasoloRif_ord1Click", kActivateOnly, 1, &TgGridsState::OrderReference);
  activate("AttivaancheRif_ord1Click", kActivateAlso, 1, &TgGridsState::OrderReference);
  form.BindHandler("AttivasoloNote_ord1Click",
                   [] { SetOrderRowActivation(gGrids.OrderNote, kActivateOnly, gColumns.OrdColNote); });
  form.BindHandler("AttivaancheNote_ord1Click",
                   [] { SetOrderRowActivation(gGrids.OrderNote, kActivateAlso, gColumns.OrdColNote); });
  // The activation changes only when a material was actually chosen.
  form.BindHandler("Scegli1Click", [] {
    std::string choice;
    if (ChooseMaterialToOptimize(Order(), choice)) ActivateChosenMaterial(choice);
  });
  form.BindHandler("ToolButton60Click", [] {
    ToggleCurrentRowActivation(Order());
    RefreshOrderTotals();
  });
  form.BindHandler("LeggiAgg_ord1Click", [] { AppendOrderFile(); });
  // The paste that replaces the order asks first, as "Apri" does; the stock
  // filled after it asks its own question.
  form.BindHandler("Incolladaappunti1_ordClick", [f] {
    if (!AskSaveOrderList()) return;
    PasteIntoOrder([](GridData& g) { PasteGridFromClipboard(g, false); }, true);
    f->UpdateOrderCommands(true);
  });
  form.BindHandler("Incollaedaggiungidaappunti1_ordClick",
                   [] { PasteIntoOrder([](GridData& g) { PasteGridFromClipboard(g, true); }, true); });
  form.BindHandler("Incollacolonnadaappunti_ord1Click", [f] {
    const int col = Order().Col();
    const auto paste = [col](GridData& g) { PasteGridColumnFromClipboard(g, std::max(1, g.Row()), col); };
    // The column is read before the paste, so the paste lambda uses the column under the cursor
    // when the command started.
    PasteIntoOrder(paste, col == 2);
    f->UpdateOrderCommands(true);
  });
  form.BindHandler("Salvacon_ord1Click", [] { SaveOrderFileAs(); });
  form.BindHandler("Ordina_ord3Click", [] {
    GridData& g = Order();
    if (ShowGridSortDialog(g, "Ordina Commessa", Translate("Commessa"), g.Col(), 1, 1, 2, IsOrdNumericColumn(g.Col()),
                           true))
      AfterInputGridSort(g);
  });
  form.BindHandler("Ordina_ord1Click", [] { SortOrderGrid(true); });
  form.BindHandler("Ordinadecr_ord1Click", [] { SortOrderGrid(false); });
  auto find = [f](bool askNew) {
    int col = -1, row = -1;
    FindInGrid(Order(), askNew, col, row);
    f->SetOrderHighlight(col, row);
  };
  form.BindHandler("Trova_ord1Click", [find] { find(true); });
  form.BindHandler("Trovasucc_ord1Click", [find] { find(false); });
  form.BindHandler("Vaiallaprimariga1_ordClick", [] { GoToFirstRow(Order()); });
  form.BindHandler("Vaiallultimariga1_ordClick", [] { GoToLastRow(Order()); });
  form.BindHandler("RuotailPezzodi90_ord1Click", [] {
    SwapRowSizes(Order(), Order().Row());
    MarkOrderModified();
  });
  form.BindHandler("RuotatuttiiPezzidi90_ord1Click", [] {
    SwapAllRowSizes(Order());
    MarkOrderModified();
  });
  form.BindHandler("AccorpaPezziuguali1_OrdClick", [] {
    MergeEqualOrderRows();
    MarkOrderModified();
    RefreshOrderTotals();
  });
  form.BindHandler("Bordatura1Click", [] { EditCurrentPieceCode(); });

  // Colours and grain.
  form.BindHandler("DifferenziaMateriali_ord1Click", [] {
    DifferentiateByColumn(2);
    RefitOrderColours(true);
  });
  // Shared by all colour items; the item's tag picks the colour.
  form.BindHandler("p1Click", [f] { SetPieceColourCommand(ItemTag(*f)); });
  form.BindHandler("Inssututti1Click", [] {
    CycleColoursOnAllPieces();
    RefitOrderColours(true);
  });
  form.BindHandler("Insxcolonna1Click", [] {
    DifferentiateByColumn(Order().Col());
    RefitOrderColours(true);
  });
  // The tag of the triggered item picks the value text that is set on every piece.
  form.BindHandler("Venaturaorizzontalesututti3Click", [f] {
    SetColourOnAllPieces(GetColourValueText(ItemTag(*f)));
    RefitOrderColours(false);
  });
  form.BindHandler("oglidatutti1Click", [] {
    ClearColourOnAllPieces();
    RefitOrderColours(false);
  });
}

}  // namespace

// Hooks are set first and the commands bound last. Each step only fills slots that are still
// empty, so hooks other units set earlier stay in force.
void BindInputCommands(TForm1& form) {
  SetWindowHooks(form);
  AttachGrids(form);
  BindFileCommands(form);
  BindStockCommands(form);
  BindOrderCommands(form);
}

}  // namespace talvem
