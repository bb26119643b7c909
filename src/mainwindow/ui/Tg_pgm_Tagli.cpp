/*
 * Runs the cut-plan tab of the main window: moving between plans, the table of plan lists, the
 * drawing of the shown plan, zoom, the enlarged or reduced layout, and printing and export.
 * BindTagliCommands connects the buttons, menus, radio buttons and mouse events to the handlers
 * here. Most handlers change shared state in gTagli, gGlobal or gOtzVal and then call
 * RefreshCutPlanTab. That call goes to ShowPlanTableView, which fills the table through
 * FillPlanTable, draws with DrawCutPlan and puts the bitmap on Image1 through ShowDrawnPlan.
 * ReadDrawOptions must copy the checkboxes into gTagli before each drawing or output.
 */
#include "mainwindow/ui/Tg_pgm_Tagli.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgLegNum.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Output.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgGrafic.h"
#include "printing/ui/TgGraficUi.h"

namespace talvem {
namespace {

// Number of table views, one per list in ShowPlanTableView; a requested view is taken modulo this,
// so 7 selects view 1.
constexpr int kViewCount = 6;

bool TabVisible(TForm1& form, QWidget* page) {
  return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page));
}

// An index outside the group's buttons leaves the current selection unchanged.
void SetRadioIndex(QGroupBox* group, int index) {
  const auto items = RadioGroupItems(group);
  if (index >= 0 && index < static_cast<int>(items.size())) items[index]->setChecked(true);
}

// Where the drawing lies in Image1 (the label's top-left margins).
QPoint ImageOrigin(TForm1& form) {
  const QMargins m = form.Image1->contentsMargins();
  return {m.left(), m.top()};
}

// A null bitmap returns early, leaving the previous pixmap and status texts in place.
void ShowDrawnPlan(TForm1& form) {
  const QImage image = PlanBitmapImage();
  if (image.isNull()) return;
  const QPixmap pixmap = QPixmap::fromImage(image);
  QLabel* label = form.Image1;
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setPixmap(pixmap);
  form.SetCutsStatusText(gTagli.PlanStatusText);
  form.StatusBar2Panel[1]->setText(ToQ(gTagli.PlanPartsText));
  // A drawing smaller than its panel sits a quarter of the free room in.
  const QWidget* panel = form.ScrollBox1->viewport();
  const int statusHeight = form.StatusBar2->height();
  // The 12 pixels are slack: with less free room than that the margin is 0. Example: a 600-high
  // panel, a 300-high pixmap and a 20-high status bar give 332 < 600, so top = (600-300-20)/4 =
  // 70.
  const int top = pixmap.height() + statusHeight + 12 < panel->height()
                      ? (panel->height() - pixmap.height() - statusHeight) / 4
                      : 0;
  const int left = pixmap.width() + 12 < panel->width() ? (panel->width() - pixmap.width()) / 4 : 0;
  label->setContentsMargins(left, top, 0, 0);
  // The minimum size includes the margins, so the scroll area can reach the drawing's far edges.
  label->setMinimumSize(pixmap.width() + left, pixmap.height() + top);
}

// Counts the "Tagli" tab being shown, and draws it the first times.
void TagliTabShown(TForm1& form) {
  auto& t = gTagli;
  // Only the first three showings redraw, and only while the tab is visible; TagliShowCount > 0
  // also lets ShowCutPlanByIndex redraw.
  if (t.TagliShowCount >= 3 || !TabVisible(form, form.TabSheet2_Tagl)) return;
  ++t.TagliShowCount;
  RefreshCutPlanTab(form);
}

void AskPlanToShow(TForm1& form) {
  const auto& v = gOtzVal;
  if (v.PlanCount <= 0) return;
  // The current plan index is offered as the default answer.
  const double answer = AskNumber(Translate("Piano di taglio da visualizzare"), 0,
                                  static_cast<double>(v.ShownPlanIndex));
  // The answer is rounded and clamped to 1..PlanCount, so 7.6 with 5 plans shows plan 5 and 0
  // shows plan 1.
  const auto index = ClampInt64(static_cast<std::int64_t>(std::nearbyint(answer)), 1, v.PlanCount);
  ShowCutPlanByIndex(form, true, index);
}

// The first release after DisarmPlanImageClick only arms the image; later releases act.
void PlanImageReleased(TForm1& form, const QPoint& at) {
  auto& t = gTagli;
  if (!t.ImageClickArmed) {
    t.ImageClickArmed = true;
    return;
  }
  // Outside label mode, a click triggers the preview action, if it exists and is enabled.
  if (gGlobal.LabelPrintMode <= 0) {
    if (QAction* preview = form.Item("ToolButton71"); preview && preview->isEnabled()) preview->trigger();
    return;
  }
  // The click is moved into drawing coordinates by removing the margins set in ShowDrawnPlan: a
  // click at (150,90) with margins (100,70) gives (50,20).
  const QPoint p = at - ImageOrigin(form);
  LabelPlanItemAt(p.x(), p.y());
}

// Printing of the plans on the printer the user confirms.
void PrintPlans(TForm1& form, bool allPlans) {
  // Pages are prepared, and run options reset at the end, even when no printer is confirmed.
  PreparePlanPages(allPlans);
  if (ChoosePrinter(&form)) {
    ReadDrawOptions(form);
    if (allPlans) {
      OutputAllPlans(false, false, false);
    } else {
      // A single plan takes its title from Label3 and its plan from ShownPlanKey.
      DrawCutPlan(FromQ(form.Label3->text()), false, false, gOtzVal.ShownPlanKey, 0, true, true, false);
    }
  }
  ResetRunOptions();
}

// Event filter for left-button releases on Label3 (asks for a plan number) and Image1 (image
// click). It passes every event on to the base filter, so the widgets still receive them. It is
// parented to the form, so the form deletes it.
class TagliEvents : public QObject {
 public:
  explicit TagliEvents(TForm1& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        if (watched == form_.Label3) AskPlanToShow(form_);
        if (watched == form_.Image1) PlanImageReleased(form_, mouse->position().toPoint());
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TForm1& form_;
};

}  // namespace

// --- The plan shown

void ReadDrawOptions(TForm1& form) {
  auto& t = gTagli;
  t.DrawRemnants = form.CheckBox_VisRes->isChecked();
  t.DrawPieces = form.CheckBox_VisPez->isChecked();
  t.DrawCuts = form.CheckBox_VisTgl->isChecked();
  t.DrawTexts = form.CheckBox_VisScr->isChecked();
  t.DrawColours = form.CheckBox_VisCol->isChecked();
  t.DrawPhoto = form.CheckBox_VisFto->isChecked();
  t.TableOnlyShownPlan = form.CheckBox_VisSing->isChecked();
  // The view size is stored so the drawing can be made for the room its panel has.
  t.ViewWidth = form.ScrollBox1->width();
  t.ViewHeight = form.ScrollBox1->height();
  // Cut numbers are drawn only while their checkbox is both shown and checked.
  gMainCaptions.ShowCutNumbers = !form.CheckBox_NumVisTgl->isHidden() && form.CheckBox_NumVisTgl->isChecked();
}

void ShowCutPlanByIndex(TForm1& form, bool force, std::int64_t index) {
  // When SelectShownPlan refuses the index, nothing changes: not the navigation, the title or the
  // drawing.
  if (!SelectShownPlan(force, index)) return;
  const TPlanNavigation nav = PlanNavigationState();
  form.ApplyPlanNavigation(nav.first, nav.last, nav.allOutputs);
  // The title of the drawing is the counter.
  form.Label3->setText(ToQ(nav.counter));
  // The drawing is refreshed only after the tab has been shown at least once.
  if (gTagli.TagliShowCount > 0) RefreshCutPlanTab(form);
}

void RefreshCutPlanTab(TForm1& form) {
  // The hit regions bracket the drawing, so the regions are recorded while the plan is drawn; -1
  // keeps the radio selection.
  StartHitRegions();
  ShowPlanTableView(form, true, form.CheckBox1_TgRis->isChecked(), -1);
  StopHitRegions();
}

void ShowPlanTableView(TForm1& form, bool redraw, bool group, std::int64_t view) {
  const auto& l = gListe;
  int item = RadioGroupIndex(form.RadioGroup1);
  // A requested view overrides the radio selection and checks the matching button.
  if (view >= 0) {
    item = static_cast<int>(view % kViewCount);
    SetRadioIndex(form.RadioGroup1, item);
  }
  // With no button checked the view falls back to 4, the scrap list.
  if (item < 0) item = 4;
  TPlanNode* const lists[kViewCount] = {l.FreePanelList, l.PlacedPieceList, l.UsedPanelList,
                                        l.OrderPieceList, l.ScrapList,       l.CutList};
  gGlinou.LastPlanView = item;

  // The names of the table's commands follow the view.
  const auto buttons = RadioGroupItems(form.RadioGroup1);
  // A view beyond the group's buttons gets an empty caption.
  const std::string caption = item < static_cast<int>(buttons.size()) ? FromQ(buttons[item]->text()) : "";
  const std::string title = " " + caption;
  gMainFrame.CutsBoxCaption = title;
  form.UpdateResultBoxCaptions();
  if (QAction* a = form.Item("ToolButton33")) a->setToolTip(ToQ(Translate("Stampa la tabella") + title));
  // Views 0, 2 and 4 list panels or scraps, so their save commands name the panel word instead of
  // an order.
  const bool stock = item == 0 || item == 2 || item == 4;
  const std::string saveHint = stock ? Translate("Salva come ") + gColumns.PanelWord + Translate(" i dati visualizzati in tabella")
                                     : Translate("Salva come commessa i dati visualizzati in tabella");
  const std::string saveCaption =
      stock ? Translate("Salva come ") + gColumns.PanelWord : Translate("Salva come commessa");
  if (QAction* a = form.Item("ToolButton25")) a->setToolTip(ToQ(saveHint));
  for (const char* name : {"Salvacome1", "Salvacome_RisTot"})
    if (QAction* a = form.Item(name)) a->setText(ToQ(saveCaption));

  ReadDrawOptions(form);
  // FillPlanTable may be unset; then the table keeps its contents but the plan is still drawn. The
  // third argument asks for all plans unless only the shown plan is wanted.
  if (gTagli.FillPlanTable) {
    gTagli.FillPlanTable(gMainGrids.StringGrid_TgRis, lists[item], !gTagli.TableOnlyShownPlan, item, item == 5,
                         group, item == 2, item == 1 || item == 3);
    form.StringGrid_TgRis->viewport()->update();
  }
  if (!redraw) return;
  // The print sequence and the old bitmap are cleared so DrawCutPlan starts a fresh bitmap for the
  // screen.
  gGlobal.PlanPrintSeq = 0;
  gGrafic.PlanBitmap.reset();
  DrawCutPlan(FromQ(form.Label3->text()), true, false, gOtzVal.ShownPlanKey, 0, true, true, false);
  ShowDrawnPlan(form);
}

// --- Zoom and layout

void RefreshZoomCaptions(TForm1& form) {
  ClampPreviewScales();
  // The zoom is shown as a rounded percentage: 1.5 gives " (150%)".
  const std::string z = " (" + std::to_string(std::lround(gGlobal.PreviewZoom * 100)) + "%)";
  for (const auto& [name, text] : {std::pair{"ToolButton54", "Zoom -"}, std::pair{"ToolButton55", "Zoom +"},
                                   std::pair{"ToolButton20_zoom", "Zoom"}})
    if (QAction* a = form.Item(name)) a->setToolTip(ToQ(text + z));
  if (QAction* a = form.Item("Attuale1_Dis")) a->setText(ToQ(Translate("Attuale  ") + z));
  const std::string f = " (" + std::to_string(std::lround(gGlobal.PreviewFontScale * 100)) + "%)";
  for (const auto& [name, text] : {std::pair{"ToolButton8_CarMeno", "Diminuisce il carattere delle scritte"},
                                   std::pair{"ToolButton8_CarPiu", "Aumenta il carattere delle scritte"},
                                   std::pair{"ToolButton8_CarZoom", "Zoom carattere scritte"}})
    if (QAction* a = form.Item(name)) a->setToolTip(ToQ(Translate(text) + f));
  if (QAction* a = form.Item("Attuale1_Car")) a->setText(ToQ(Translate("Attuale  ") + f));
}

void ResetZoom(TForm1& form) {
  gGlobal.PreviewZoom = 1;
  gGlobal.PreviewFontScale = 1;
  RefreshZoomCaptions(form);
}

void SetPreviewZoom(TForm1& form, double zoom) {
  const auto& v = gOtzVal;
  // A crowded plan takes a while to draw.
  const bool wait = v.PlanCount > 0 && gGrids.Totals.OrderTotalPieces / v.PlanCount > 300;
  gGlobal.PreviewZoom = std::clamp(zoom, 0.5, 10.0);
  RefreshZoomCaptions(form);
  if (wait) ShowWaitMessage(Translate("Elaboro Disegno"));
  // The wait window is closed before an exception is passed on, so it never stays open after a
  // failed redraw.
  try {
    RefreshCutPlanTab(form);
  } catch (...) {
    if (wait) CloseWaitWindow();
    throw;
  }
  if (wait) CloseWaitWindow();
}

void ToggleDrawingSize(TForm1& form, bool reset) {
  QAction* button = form.Item("ToolButton_RidIngr");
  auto& t = gTagli;
  // Icon 91 on the button marks the enlarged state; reset always takes the restoring branch.
  bool enlarged = button && button->property("tgImage").toInt() == 91;
  if (reset) enlarged = true;
  // The enlarged layout has larger buttons; the normal one is the bar as it
  // was built, whatever size its buttons took then.
  auto setBar = [&](bool large) {
    const auto fix = [large](QWidget* w, int height, int width) {
      if (large) {
        if (height > 0) w->setFixedHeight(height);
        if (width > 0) w->setFixedWidth(width);
      } else {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      }
    };
    fix(form.ToolBar4, 40, 0);
    for (QToolButton* b : form.ToolBar4->findChildren<QToolButton*>()) fix(b, 36, 39);
  };
  QSplitter* split = form.Panel_TgDis;
  int image = 92;
  std::string hint, caption;
  // The splitter keeps a panel at least as high as its contents ask: the
  // table goes first, then the panel takes its new height.
  if (!enlarged) {
    // The table panel's height is kept so that restoring can give it back.
    t.TablePanelHeightBefore = form.Panel_Tg->height();
    const int total = split->height();
    form.Panel9->hide();
    form.GroupBox_TgRis->hide();
    form.Panel_Tg->setFixedHeight(44);
    setBar(true);
    // The drawing gets everything but the 44-pixel bar; the max keeps its size positive when the
    // splitter is shorter than 44.
    split->setSizes({std::max(total - 44, 1), 44});
    image = 91;
    hint = Translate("Riduce il disegno visualizzando in basso la tabella con l'elenco dei pezzi");
    caption = Translate("Visualizza tabella");
  } else {
    form.Panel_Tg->setMinimumHeight(0);
    form.Panel_Tg->setMaximumHeight(QWIDGETSIZE_MAX);
    setBar(false);
    form.Panel9->show();
    form.GroupBox_TgRis->show();
    if (t.TablePanelHeightBefore > 0) {
      // A stored height is raised to at least 132: a saved 80 gives back 132.
      const int height = std::clamp(t.TablePanelHeightBefore, 132, 9999);
      split->setSizes({std::max(split->height() - height, 1), height});
    }
    hint = Translate("Ingrandisce il disegno nascondendo la tabella con l'elenco dei pezzi");
    caption = Translate("Nascondi tabella");
  }

  if (button) {
    button->setProperty("tgImage", image);
    button->setIcon(MainIconByIndex(image));
    button->setToolTip(ToQ(hint));
  }
  if (QAction* item = form.Item("IngrandisciRiduci1")) {
    item->setText(ToQ(caption));
    item->setIcon(MainIconByIndex(image));
  }
  form.ShowResultsPanelByHeight();
  // The drawing is made for the room its panel has: the layouts take the
  // new sizes before it is drawn again.
  for (QWidget* w : {static_cast<QWidget*>(form.TabSheet2_Tagl), form.Panel_TgDis->widget(0), form.Panel_Tg})
    if (w && w->layout()) w->layout()->activate();
  // A reset only restores the layout; it does not redraw.
  if (!reset) ShowCutPlanByIndex(form, true, gOtzVal.ShownPlanIndex);
}

// --- Results

void ShowResultMaterialFilter(TForm1& form) {
  const std::string all =
      gMainFrame.AllMaterialsEntry.empty() ? std::string("  - Tutti -") : gMainFrame.AllMaterialsEntry;
  // The default "all materials" entry is used when none is set.
  FillResultMaterialFilter(all, form.ScrollBox2->height());
  QGroupBox* group = form.RadioGroup_Mat;
  // Buttons are rebuilt on each call, so the old ones are deleted first.
  for (QRadioButton* b : RadioGroupItems(group)) delete b;
  auto* grid = qobject_cast<QGridLayout*>(group->layout());
  const auto& items = gResultViews.MaterialItems;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    auto* b = new QRadioButton(ToQ(items[i]), group);
    b->setObjectName(group->objectName() + "_" + QString::number(i));
    // The first button is checked before its handler is connected, so that check does not write
    // MaterialItemIndex.
    b->setChecked(i == 0);
    QObject::connect(b, &QRadioButton::toggled, group, [i](bool on) {
      if (on) gResultViews.MaterialItemIndex = i;
    });
    if (grid) grid->addWidget(b, i, 0);
  }
  // Each item takes 18 pixels plus 17 for the frame: 3 items give 71.
  group->setFixedHeight(18 * static_cast<int>(items.size()) + 17);
  group->setVisible(gResultViews.MaterialItemsVisible);
}

void CopyPlanPiecesToClipboard(TForm1&) {
  GridData& aux = gTabMat.StringGridAus;
  // n is the number of piece rows built into the auxiliary grid; zero gives an error and nothing
  // is copied.
  const int n = BuildPlanPiecesGrid(gMainGrids.StringGrid_TgRis, aux);
  if (n == 0) {
    ShowErrorTr("Non sono statie trovati pezzi");
    return;
  }
  CopyGridRangeToClipboard(aux, 0, aux.ColCount() - 1, n, 1);
}

// After this, the next release on the image only re-arms it.
void DisarmPlanImageClick() { gTagli.ImageClickArmed = false; }

// --- Commands

void BindTagliCommands(TForm1& form) {
  InstallTagliPlanOutput();
  InstallPlanPdfDialogs();
  form.OnRefreshCutPlan = [&form] { RefreshCutPlanTab(form); };

  // The index is a callable run at click time, so each button uses the plan index current when it
  // is clicked; navigation does not force the selection.
  const auto show = [&form](auto index) { return [&form, index] { ShowCutPlanByIndex(form, false, index()); }; };
  form.BindHandler("ToolButton_InizClick", show([] { return std::int64_t{1}; }));
  form.BindHandler("ToolButton_PrecClick", show([] { return gOtzVal.ShownPlanIndex - 1; }));
  form.BindHandler("ToolButton_PrecDivClick", show([] { return PreviousDifferentPlan(gOtzVal.ShownPlanIndex); }));
  form.BindHandler("ToolButton_SuccClick", show([] { return gOtzVal.ShownPlanIndex + 1; }));
  form.BindHandler("ToolButton_SuccDivClick", show([] { return NextDifferentPlan(gOtzVal.ShownPlanIndex); }));
  form.BindHandler("ToolButton_FineClick", show([] { return gOtzVal.PlanCount; }));

  // Outputs of all plans and of the plan shown.
  form.BindHandler("ToolButton27Click", [&form] { PrintPlans(form, true); });
  form.BindHandler("ToolButton26Click", [&form] { PrintPlans(form, false); });
  form.BindHandler("ToolButton39Click", [&form] {
    ReadDrawOptions(form);
    ExportPlansToPdf(true, false, false, FromQ(form.Label3->text()));
  });
  form.BindHandler("ToolButton94Click", [&form] {
    ReadDrawOptions(form);
    ExportPlansToPdf(true, true, false, FromQ(form.Label3->text()));
  });
  form.BindHandler("ToolButton38Click", [&form] {
    ReadDrawOptions(form);
    ExportPlansToPdf(false, false, false, FromQ(form.Label3->text()));
  });
  form.BindHandler("EsportainDXF1Click", [&form] {
    // Exporting all plans loads the run options first; the single-plan export below resets them
    // before and after.
    LoadRunOptions();
    ExportPlansDxf(true, false, FromQ(form.Label3->text()));
    ResetRunOptions();
  });
  form.BindHandler("DXFdelsolodisegnovisualizzato1Click", [&form] {
    ResetRunOptions();
    ExportPlansDxf(false, false, FromQ(form.Label3->text()));
    ResetRunOptions();
  });

  // Zoom of the drawing and of its texts.
  form.BindHandler("ToolButton54Click", [&form] { SetPreviewZoom(form, gGlobal.PreviewZoom / 1.5); });
  form.BindHandler("ToolButton55Click", [&form] { SetPreviewZoom(form, gGlobal.PreviewZoom * 1.5); });
  form.BindHandler("Zoom1001Click", [&form] {
    ResetZoom(form);
    RefreshCutPlanTab(form);
  });
  form.BindHandler("ToolButton8_CarMenoClick", [&form] {
    // The font scale changes first, then the plan is redrawn at the unchanged zoom.
    gGlobal.PreviewFontScale /= 1.5;
    SetPreviewZoom(form, gGlobal.PreviewZoom);
  });
  form.BindHandler("ToolButton8_CarPiuClick", [&form] {
    gGlobal.PreviewFontScale *= 1.5;
    SetPreviewZoom(form, gGlobal.PreviewZoom);
  });
  // The percentage items pass their own tag; the handler names make them usable.
  form.BindHandler("N1001Click", [] {});
  form.BindHandler("N1002Click", [] {});
  for (QAction* a : form.PopupMenu_zoom->actions()) {
    // A tag is a percentage, so 200 sets zoom 2.0; items without a positive tag are skipped.
    const int tag = a->property("tag").toInt();
    if (tag > 0)
      QObject::connect(a, &QAction::triggered, &form, [&form, tag] { SetPreviewZoom(form, tag / 100.0); });
  }
  for (QAction* a : form.PopupMenu_CarZoom->actions()) {
    const int tag = a->property("tag").toInt();
    if (tag > 0)
      QObject::connect(a, &QAction::triggered, &form, [&form, tag] {
        gGlobal.PreviewFontScale = tag / 100.0;
        SetPreviewZoom(form, gGlobal.PreviewZoom);
      });
  }
  form.BindHandler("ToolButton_RidIngrClick", [&form] { ToggleDrawingSize(form, false); });
  form.BindHandler("CopiaidatinegliappuntidiWindows1Click", [&form] { CopyPlanPiecesToClipboard(form); });

  // The table's view and grouping.
  auto viewChanged = [&form] {
    // A view change while the tab is hidden is ignored; otherwise the grid gets focus with row 1
    // selected.
    if (!TabVisible(form, form.TabSheet2_Tagl)) return;
    RefreshCutPlanTab(form);
    form.StringGrid_TgRis->setFocus();
    gMainGrids.StringGrid_TgRis.SetRow(1);
  };
  for (QRadioButton* b : RadioGroupItems(form.RadioGroup1))
    QObject::connect(b, &QRadioButton::clicked, &form, viewChanged);
  QObject::connect(form.CheckBox1_TgRis, &QCheckBox::clicked, &form, viewChanged);

  QObject::connect(form.PageControl1, &QTabWidget::currentChanged, &form, [&form](int index) {
    // Each switch to the cut tab counts toward the first three redraws in TagliTabShown.
    if (form.PageControl1->widget(index) == form.TabSheet2_Tagl) TagliTabShown(form);
  });
  auto* events = new TagliEvents(form);
  form.Label3->installEventFilter(events);
  form.Image1->installEventFilter(events);
  RefreshZoomCaptions(form);
}

}  // namespace talvem
