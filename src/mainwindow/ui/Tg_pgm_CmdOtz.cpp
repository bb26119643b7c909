/*
 * Binds the run commands, the "Piano di taglio" menu commands and the handlers of the "Tagli" and
 * "Totali" tabs onto the form. Most go through BindHandler by handler name; the radio buttons,
 * check boxes and combo box are connected as Qt signals. A "Totali" handler first calls
 * ReadResultControls, which copies the widgets' state into the shared globals gResultViews,
 * gSummary and gTotalsTexts. Only then does it check ResultExists and call logic that reads those
 * globals. ResultEvents is an event filter parented to the form: it catches the double click on
 * the previous-result label and connects the material filter's buttons as they appear.
 */
#include "mainwindow/ui/Tg_pgm_CmdOtz.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOrdina.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgTabOrd.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_CmdOtz.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// The "Totali" table's data, used by the find, sort, save and copy handlers below.
GridData& Totals() { return gMainGrids.StringGrid_RisTot; }

// Looks the page up by its index in PageControl1 and asks whether that tab is shown.
bool TabVisible(TForm1& form, QWidget* page) {
  return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page));
}

// The view of the "Tagli" table; "Sfridi" until one is chosen.
int TagliView(TForm1& form) {
  const int item = RadioGroupIndex(form.RadioGroup1);
  // A negative index falls back to kViewScrap: -1 gives kViewScrap, while 2 stays 2.
  return item < 0 ? kViewScrap : item;
}

// Redraws the plan at gOtzVal.ShownPlanIndex after a flip or a renumbering has changed its
// content.
void RedrawShownPlan(TForm1& form) { ShowCutPlanByIndex(form, true, gOtzVal.ShownPlanIndex); }

// --- "Tagli"

void RadioGroup1Click(TForm1& form) {
  // While the "Tagli" tab is hidden the click changes nothing.
  if (!TabVisible(form, form.TabSheet2_Tagl)) return;
  RefreshCutPlanTab(form);
  // The refreshed view may hold other rows, so focus moves to the grid and its current row goes
  // back to 1, the first row under the header.
  form.StringGrid_TgRis->setFocus();
  gMainGrids.StringGrid_TgRis.SetRow(1);
}

// "Pannello" and "Piano di Taglio" act as a pair, set here without their
// click handlers; the first view is named after the choice.
void SetRemnantsViewCaption(TForm1& form, bool single) {
  {
    // Both boxes' signals are silenced while the pair is set, so nothing connected to them sees
    // one box changed and the other not yet.
    const QSignalBlocker a(form.CheckBox_VisSing);
    const QSignalBlocker b(form.CheckBox_VisPdT);
    // Afterwards exactly one of the two boxes is checked.
    form.CheckBox_VisSing->setChecked(single);
    form.CheckBox_VisPdT->setChecked(!single);
  }
  const auto items = RadioGroupItems(form.RadioGroup1);
  // Only the first item of RadioGroup1 is renamed; a group with no items is left alone.
  if (!items.empty()) items.front()->setText(ToQ(RemnantsViewCaption(form.CheckBox_VisSing->isChecked())));
}

void CheckBox_VisSingClick(TForm1& form, QCheckBox* sender) {
  // The sender's tag decides, not which box it is: tag 2 unchecks CheckBox_VisSing and checks
  // CheckBox_VisPdT, and any other tag does the reverse.
  SetRemnantsViewCaption(form, sender->property("tag").toInt() != 2);
  RadioGroup1Click(form);
}

// --- "Totali"

void RadioGroup2Click(TForm1& form) {
  // The result-view logic reads gResultViews rather than the widgets, so the controls are copied
  // in before anything else.
  ReadResultControls(form);
  if (!ResultExists()) return;
  const auto& rv = gResultViews;
  // The material filter applies only while its group is shown and an item past index 0 is picked;
  // otherwise -1 is passed in place of an item index.
  const bool filter = rv.MaterialItemsVisible && rv.MaterialItemIndex > 0;
  SwitchResultView(-1, filter ? rv.MaterialItemIndex : -1);
}

void RadioGroup_MatClick(TForm1& form) {
  ReadResultControls(form);
  if (!ResultExists()) return;
  // Unlike RadioGroup2Click, the material index is passed on unfiltered, whether or not the group
  // is visible and even when it is 0.
  SwitchResultView(-1, gResultViews.MaterialItemIndex);
}

void CheckBox_NoUltmClick(TForm1& form) {
  ReadResultControls(form);
  // The controls are read every time, but the totals are shown again only when a result exists.
  if (ResultExists()) ShowOtzTotals(gSummary.NoLastChecked);
}

void Label12_PrecDblClick(TForm1& form) {
  ReadResultControls(form);
  // There is no ResultExists check here: the previous-result text is set from gSummary.TotalB
  // whenever the label is double-clicked.
  SetPreviousResultText(gSummary.TotalB);
}

void FindInTotals(TForm1& form, bool askNew) {
  // FindInGrid fills col and row through the references; if it leaves them unset, the starting -1
  // values go to the highlight unchanged.
  int col = -1, row = -1;
  FindInGrid(Totals(), askNew, col, row);
  form.SetRisTotHighlight(col, row);
}

void SortTotals(TForm1& form, bool ascending) {
  GridData& g = Totals();
  const int col = g.Col();
  // Sorts on the grid's current column, as numbers or as text according to
  // IsResultSortColumnNumeric. The viewport is then repainted because the data changed under the
  // view.
  SortGridRows(g, col, 0, ascending, IsResultSortColumnNumeric(g, col), 2, 1);
  form.StringGrid_RisTot->viewport()->update();
}

void SortTotalsDialog(TForm1& form) {
  GridData& g = Totals();
  const int col = g.Col();
  // The trimmed title of GroupBox4 both follows "Ordina " in the dialog's title and serves as its
  // caption; the grid is repainted only when the dialog returns true.
  const std::string caption = TrimText(FromQ(form.GroupBox4->title()));
  if (ShowGridSortDialog(g, Translate("Ordina ") + caption, caption, col, 0, 1, 2, IsResultSortColumnNumeric(g, col),
                         true))
    form.StringGrid_RisTot->viewport()->update();
}

// The double click on the previous result's label, and the items of the
// material filter, which are made anew with every result: each new one is
// connected once it is ready.
class ResultEvents : public QObject {
 public:
  // Parented to the form, so the form deletes it. The label and the group are stored as plain
  // pointers, so eventFilter can compare against them without going through form_.
  explicit ResultEvents(TForm1& form)
      : QObject(&form), form_(form), label_(form.Label12_Prec), materials_(form.RadioGroup_Mat) {}

  void ConnectMaterialItems() {
    // The "tgClickBound" property marks buttons already connected, so each ChildPolished can call
    // this again without a button ever being connected twice. For example, in a group of three
    // buttons where two are already marked, only the third gains a connection.
    for (QRadioButton* b : RadioGroupItems(materials_)) {
      if (b->property("tgClickBound").toBool()) continue;
      b->setProperty("tgClickBound", true);
      QObject::connect(b, &QRadioButton::clicked, &form_, [this] { RadioGroup_MatClick(form_); });
    }
  }

 protected:
  // The form is not touched before the event is known to be ours: its
  // children still send events while it is being destroyed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick && watched == label_) Label12_PrecDblClick(form_);
    // ChildPolished on the group arrives as a new radio button is added to it, and that is when
    // the new item gets connected.
    if (event->type() == QEvent::ChildPolished && watched == materials_) ConnectMaterialItems();
    // No event is consumed here; each one goes on to the base class.
    return QObject::eventFilter(watched, event);
  }

 private:
  // The form whose handlers run on these events.
  TForm1& form_;
  // The previous-result label, watched for double clicks.
  QObject* label_;
  // The material filter group, watched for new children.
  QGroupBox* materials_;
};

void BindRunCommands(TForm1& form) {
  // Each run kind calls RunOtzCommand with the same false first argument and its own kind
  // constant.
  form.BindHandler("ToolButton20_OtzClick", [] { RunSelectedOtz(); });
  form.BindHandler("Standard1Click", [] { RunOtzCommand(false, kOtzKindStandard); });
  form.BindHandler("Elaborata1Click", [] { RunOtzCommand(false, kOtzKindElaborata); });
  form.BindHandler("Automatica1Click", [] { RunOtzCommand(false, kOtzKindAutomatica); });
  form.BindHandler("Combinata1Click", [] { RunOtzCommand(false, kOtzKindCombinata); });
  form.BindHandler("Ascelta1Click", [] { RunOtzCommand(false, kOtzKindChoice); });
  form.BindHandler("Rapida2Click", [] { RunQuickOtz(); });
}

void BindPlanMenuCommands(TForm1& form) {
  TForm1* f = &form;
  // Builds one handler per flag pair; each handler passes the pair to FlipPlans and then redraws
  // the plan on show.
  auto flip = [f](bool all, bool topToBottom) {
    return [f, all, topToBottom] {
      FlipPlans(all, topToBottom);
      RedrawShownPlan(*f);
    };
  };
  form.BindHandler("SingoloPannello1Click", flip(false, true));
  form.BindHandler("uttiiPannelli2Click", flip(true, true));
  form.BindHandler("SingoloPannello2Click", flip(false, false));
  form.BindHandler("uttiiPannelli1Click", flip(true, false));
  // true is used by the command over every plan, false by the one for the active panel; either way
  // the shown plan is redrawn afterwards.
  auto sequence = [f](bool all) {
    return [f, all] {
      SequenceCuts(all);
      RedrawShownPlan(*f);
    };
  };
  form.BindHandler("CreaProgressivoTagli1Click", sequence(true));
  form.BindHandler("CreailProgressivoTaglidelPannelloattivo1Click", sequence(false));
  form.BindHandler("AggiornaRimanenzenellaTabellaMateriali1Click", [f] {
    // The materials-table update works from the result model, so the controls are read first.
    ReadResultControls(*f);
    UpdateRemnantsInMaterialsTable();
  });
  // Copies the selection of the "Totali" grid, not of the "Tagli" one.
  form.BindHandler("CopiatabellaTotaliinappunti1Click", [] { CopyGridSelectionToClipboard(Totals()); });
}

void BindTagliTabCommands(TForm1& form) {
  TForm1* f = &form;
  // Saves the "Tagli" grid under the view chosen now, which is kViewScrap when none is chosen.
  form.BindHandler("Salvacome1Click", [f] { SaveResultViewAs(gMainGrids.StringGrid_TgRis, TagliView(*f)); });
  // Both boxes share one handler; each captures its own box, so the handler receives the sender.
  for (QCheckBox* box : {form.CheckBox_VisSing, form.CheckBox_VisPdT})
    QObject::connect(box, &QCheckBox::clicked, &form, [f, box] { CheckBox_VisSingClick(*f, box); });
  // A cell click only repaints the "Tagli" grid; the cell coordinates are ignored.
  form.StringGrid_TgRis->OnCellClick = [f](int, int) { f->StringGrid_TgRis->viewport()->update(); };
}

void BindTotaliTabCommands(TForm1& form) {
  TForm1* f = &form;
  form.BindHandler("ToolButton32Click", [f] {
    ReadResultControls(*f);
    // RadioGroup2Index changes only when a view button is checked, so with none checked the last
    // view read is saved.
    SaveResultViewAs(Totals(), gResultViews.RadioGroup2Index);
  });
  form.BindHandler("ToolButton43Click", [f] {
    ReadResultControls(*f);
    ReturnResultViewToInput();
  });
  form.BindHandler("CaricaeSalvaiPrimanenti1Click", [f] {
    ReadResultControls(*f);
    ReturnRemainingPanelsAndSave();
  });
  // askNew is true for ToolButton75 and false for ToolButton76.
  form.BindHandler("ToolButton75Click", [f] { FindInTotals(*f, true); });
  form.BindHandler("ToolButton76Click", [f] { FindInTotals(*f, false); });
  form.BindHandler("ToolButton85Click", [f] { SortTotals(*f, true); });
  form.BindHandler("ToolButton86Click", [f] { SortTotals(*f, false); });
  form.BindHandler("ToolButton100Click", [f] { SortTotalsDialog(*f); });
  form.BindHandler("Vaiallaprimariga1_RisTotClick", [] { GoToFirstRow(Totals()); });
  form.BindHandler("Vaiallultimariga1_RisTotClick", [] { GoToLastRow(Totals()); });

  // The view, its options and the material filter.
  for (QRadioButton* b : RadioGroupItems(form.RadioGroup2))
    QObject::connect(b, &QRadioButton::clicked, &form, [f] { RadioGroup2Click(*f); });
  // The grouping options rebuild the view the same way as choosing a view does.
  for (QCheckBox* box : {form.CheckBox1_Raggr, form.CheckBox_RgxPan})
    QObject::connect(box, &QCheckBox::clicked, &form, [f] { RadioGroup2Click(*f); });
  // activated fires only on a user's choice, so the setCurrentIndex in FormShow does not run this
  // handler.
  QObject::connect(form.ComboBox2, &QComboBox::activated, &form, [f] { RadioGroup2Click(*f); });
  // The form runs UpdateMenusFromSettings first.
  form.OnTotalsOptions = [f] { CheckBox_NoUltmClick(*f); };

  // The form owns the filter through its QObject parent. The explicit ConnectMaterialItems binds
  // the items already present, since those will not send a new ChildPolished.
  auto* events = new ResultEvents(form);
  form.Label12_Prec->installEventFilter(events);
  form.RadioGroup_Mat->installEventFilter(events);
  events->ConnectMaterialItems();

  // The sort hints are refreshed first, then the grid is repainted.
  form.StringGrid_RisTot->OnCellClick = [f](int, int) {
    f->UpdateRisTotSortHints();
    f->StringGrid_RisTot->viewport()->update();
  };
  // Off until the print commands are bound (BindPrintCommands enables it).
  form.Button1->setEnabled(false);
}

}  // namespace

// Reads the options through ReadResultOptions first, then the rest of the "Totali" controls.
void ReadResultControls(TForm1& form) {
  ReadResultOptions(form);
  auto& rv = gResultViews;
  // With no view checked, RadioGroupIndex is negative and the previous index is kept.
  if (const int view = RadioGroupIndex(form.RadioGroup2); view >= 0) rv.RadioGroup2Index = view;
  const auto materials = RadioGroupItems(form.RadioGroup_Mat);
  // The material list is rebuilt from scratch on every call. With no items it holds only
  // kAllMaterialsItem, so it is never empty.
  rv.MaterialItems.clear();
  for (const auto* item : materials) rv.MaterialItems.push_back(FromQ(item->text()));
  if (rv.MaterialItems.empty()) rv.MaterialItems.push_back(kAllMaterialsItem);
  // isHidden reads the widget's own flag, so a control counts as visible even while its tab or
  // window is not shown.
  rv.MaterialItemsVisible = !form.RadioGroup_Mat->isHidden();
  gSummary.NoLastVisible = !form.CheckBox_NoUltm->isHidden();
  gTotalsTexts.Label12Visible = !form.Label12->isHidden();
}

// The four binders run in order; the last one also leaves Button1 disabled.
void BindOtzCommands(TForm1& form) {
  BindRunCommands(form);
  BindPlanMenuCommands(form);
  BindTagliTabCommands(form);
  BindTotaliTabCommands(form);
}

}  // namespace talvem
