/*
 * Builds the program's main window (menus, tool bars, the four tabs and the status bar) and routes
 * its commands by name. Each command is a QAction registered in items_ with an optional handler
 * name. Handlers are bound later as functions in handlers_, so an item is enabled only when it is
 * wanted, its handler is bound and the form is not locked. Whether it comes from an action, a
 * help-tab push button carrying a tgHandler property or an event filter, a command first takes the
 * cell being typed in the stock and order grids and then runs. Names that are not found are
 * collected in missing_. Grid painting and clicks are connected by callbacks that the destructor
 * removes.
 */
#include "mainwindow/ui/Tg_pgm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <set>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/ui/TgGrids.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"

namespace talvem {

void MaterialDrawExtras(const std::string&, std::int64_t& v1, std::int64_t& v2, std::int64_t& v3, std::int64_t& v4,
                        std::int64_t& v5) {
  // All five outputs are zeroed, whatever material name is passed.
  v1 = v2 = v3 = v4 = v5 = 0;
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(ToQ("Talvem - Ottimizzazione del Taglio"));
  setWindowIcon(MainIcon(TMainIcon::Optimise));
  resize(1024, 700);

  BuildMainMenu();
  BuildPopupMenus();
  BuildToolBars();
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  setCentralWidget(PageControl1);
  BuildDataTab();
  BuildCutsTab();
  BuildTotalsTab();
  BuildHelpTab();
  BuildStatusBar();
  // The utilities tool button opens the Utilit1 submenu as soon as it is pressed.
  if (QToolButton* utilities = Button("ToolButton_Utl")) {
    utilities->setMenu(MainMenu1->findChild<QMenu*>("Utilit1"));
    utilities->setPopupMode(QToolButton::InstantPopup);
  }
  // ConnectFormEvents disables the help-tab buttons, and BindHandler enables them again, so any
  // handler bound before this call would leave its button disabled.
  ConnectFormEvents();
  BindFormHandlers();

  // The grids show the program's grid models with their painting rules.
  StringGrid_pan->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    DrawStockGridCell(canvas, StringGrid_pan->Data(), col, row, rect);
  };
  StringGrid_ord->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    DrawOrderGridCell(canvas, StringGrid_ord->Data(), col, row, rect);
  };
  StringGrid_TgRis->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    // Cut numbers are drawn only when their check box is both shown and checked.
    DrawTgRisGridCell(canvas, StringGrid_TgRis->Data(), col, row, rect,
                      !CheckBox_NumVisTgl->isHidden() && CheckBox_NumVisTgl->isChecked(), CheckBox_VisCol->isChecked());
  };
  StringGrid_RisTot->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    DrawRisTotGridCell(canvas, StringGrid_RisTot->Data(), col, row, rect);
  };
  StringGrid_pan->OnCellClick = [this](int, int) { StringGrid_panClick(); };
  StringGrid_ord->OnCellClick = [this](int, int) { StringGrid_ordClick(); };

  // What the creation of the form does with the settings already read.
  SetResultTabsVisible(false);
  CheckBox1_Raggr->setChecked(gGlobal.GroupEqualRows);
  CheckBox1_TgRis->setChecked(gGlobal.GroupEqualRows);
  SetDesignGridLayout();
  ApplyMainFormTexts();
  ShowOptimisationKindItems();
  UpdateMenusFromSettings();
  // Stop stays off until a run enables it.
  SetWanted("ToolButton_Stop", false);
  SetWanted("StopOttimizzazione1", false);
  // While long work runs only its Stop and the close of the program act.
  for (const char* name : {"ToolButton_Stop", "StopOttimizzazione1", "Esci1", "ToolButton_Esci"})
    ui::TakeDuringWork(Item(name));
  // F8 stops a run whichever window of the program has the keyboard: the
  // wait window, which takes it as it shows, among them.
  if (QAction* stop = Item("StopOttimizzazione1")) stop->setShortcutContext(Qt::ApplicationShortcut);
  SetShown("ToolButton_TestVexo", false);
  SetHelpMenuByInstallation();
  EnableResultCommands(true);
  ShowCutParamsStatus();
  UpdateDrawOptionBoxes();
  ApplyMainGridStyles();
  UpdateModeIndicator();
  // Set last, so resize events raised while the form is built neither fit columns nor save the
  // placement; resizeEvent and eventFilter both check this flag.
  layoutReady_ = true;
}

TForm1::~TForm1() {
  // The grid models outlive the form: they must not call back into it.
  for (TStringGrid* grid : {StringGrid_pan, StringGrid_ord, StringGrid_TgRis, StringGrid_RisTot}) {
    grid->OnDrawCell = nullptr;
    grid->OnCellClick = nullptr;
  }
}

// --- Components

void TForm1::Register(QAction* action, const char* name, const std::string& caption, const char* handler) {
  action->setObjectName(QString::fromLatin1(name));
  action->setProperty("tgText", QByteArray::fromStdString(caption));
  action->setText(ToQ(caption));
  // A name registered twice is recorded as "twice: name", and the later action takes the name in
  // items_.
  if (items_.count(name)) missing_.push_back(std::string("twice: ") + name);
  TItem& item = items_[name];
  item.action = action;
  item.handler = handler ? handler : "";
  if (!item.handler.empty()) {
    // The handler is looked up by name when the action fires, so a binding made after Register
    // still works. The action does nothing while locked, unbound or bound to an empty function.
    connect(action, &QAction::triggered, this, [this, action, h = item.handler] {
      auto it = handlers_.find(h);
      if (locked_ || it == handlers_.end() || !it->second) return;
      // The outer action is saved and put back, so a handler that triggers another action still
      // sees its own triggered_ once the inner one returns.
      QAction* outer = triggered_;
      triggered_ = action;
      CommitGridEdits();
      it->second();
      triggered_ = outer;
    });
  }
  // An item whose handler is not bound yet starts disabled; BindHandler re-evaluates it later.
  ApplyEnabled(item);
}

QAction* TForm1::Item(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second.action;
}

QToolButton* TForm1::Button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

TForm1::TItem* TForm1::Find(const std::string& name) {
  auto it = items_.find(name);
  if (it != items_.end()) return &it->second;
  // Each unknown name is recorded once; callers such as SetWanted then do nothing.
  if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
  return nullptr;
}

// --- Commands

void TForm1::ApplyEnabled(TItem& item) {
  // Bound means the name is present, not that the function is non-empty. For example, an item
  // wanted with handler X stays disabled until BindHandler("X", ...) runs, and then becomes
  // enabled.
  const bool bound = item.handler.empty() || handlers_.count(item.handler) > 0;
  item.action->setEnabled(item.wanted && bound && !locked_);
}

void TForm1::SetLocked(bool locked) {
  // Locking twice would overwrite lockedParts_ and lose what must be enabled again, so a repeated
  // state is ignored.
  if (locked == locked_) return;
  locked_ = locked;
  for (auto& [name, item] : items_) ApplyEnabled(item);
  if (locked) {
    lockedParts_.clear();
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Separate windows and parts that are already disabled are left alone, so unlocking
      // re-enables only what locking disabled.
      if (part->isWindow() || !part->isEnabled()) continue;
      part->setEnabled(false);
      lockedParts_.emplace_back(part);
    }
  } else {
    // QPointer skips parts deleted while the form was locked.
    for (const QPointer<QWidget>& part : lockedParts_)
      if (part) part->setEnabled(true);
    lockedParts_.clear();
  }
}

void TForm1::BindHandler(const std::string& handler, std::function<void()> run) {
  // A second binding for the same name replaces the first.
  handlers_[handler] = std::move(run);
  for (auto& [name, item] : items_)
    if (item.handler == handler) ApplyEnabled(item);
  for (QPushButton* button : findChildren<QPushButton*>())
    if (button->property("tgHandler").toString() == QString::fromStdString(handler)) button->setEnabled(true);
}

bool TForm1::IsHandlerBound(const std::string& handler) const { return handlers_.count(handler) > 0; }

bool TForm1::RunHandler(const std::string& handler) {
  auto it = handlers_.find(handler);
  // Returns false without running when locked, unknown or empty, and true after the handler ran.
  // Unlike an action's trigger, it leaves triggered_ unchanged.
  if (locked_ || it == handlers_.end() || !it->second) return false;
  CommitGridEdits();
  it->second();
  return true;
}

void TForm1::CommitGridEdits() {
  // Stock grid first, then order grid; each call does nothing when that grid has no editor open.
  TakeTypedStockCell(*StringGrid_pan);
  TakeTypedOrderCell(*StringGrid_ord);
}

std::vector<std::string> TForm1::HandlerNames() const {
  // The set makes the names unique and sorted, whether they come from items or from push buttons.
  std::set<std::string> names;
  for (const auto& [name, item] : items_)
    if (!item.handler.empty()) names.insert(item.handler);
  for (QPushButton* button : findChildren<QPushButton*>()) {
    const QString handler = button->property("tgHandler").toString();
    if (!handler.isEmpty()) names.insert(handler.toStdString());
  }
  return {names.begin(), names.end()};
}

std::vector<std::string> TForm1::ItemsOfHandler(const std::string& handler) const {
  std::vector<std::string> names;
  for (const auto& [name, item] : items_)
    if (item.handler == handler) names.push_back(name);
  return names;
}

bool TForm1::ItemWanted(const std::string& name) const {
  auto it = items_.find(name);
  return it != items_.end() && it->second.wanted;
}

void TForm1::SetWanted(const std::string& name, bool enabled) {
  if (TItem* item = Find(name)) {
    item->wanted = enabled;
    ApplyEnabled(*item);
  }
}

void TForm1::SetShown(const std::string& name, bool visible) {
  if (TItem* item = Find(name)) item->action->setVisible(visible);
}

bool TForm1::IsShown(const std::string& name) {
  TItem* item = Find(name);
  return item && item->action->isVisible();
}

void TForm1::SetCaption(const std::string& name, const std::string& text) {
  if (TItem* item = Find(name)) item->action->setText(ToQ(text));
}

void TForm1::SetHint(const std::string& name, const std::string& text) {
  if (TItem* item = Find(name)) item->action->setToolTip(ToQ(text));
}

// --- Events

void TForm1::ConnectFormEvents() {
  // Push buttons of the help tab run handlers like the items.
  BitBtn_Tele->setProperty("tgHandler", QStringLiteral("AvviasoftwareperTeleassistenza1Click"));
  BitBtn_Man->setProperty("tgHandler", QStringLiteral("Manuale1Click"));
  // Disabled until BindHandler finds their tgHandler and enables them.
  for (QPushButton* button : {BitBtn_Tele, BitBtn_Man}) {
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this,
            [this, button] { RunHandler(button->property("tgHandler").toString().toStdString()); });
  }

  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    QWidget* page = PageControl1->widget(index);
    // SetShownTab gets 1 to 4 in tab order; entering the data tab also resets both grids' field
    // help.
    if (page == TabSheet1_Dat) {
      SetShownTab(1);
      ShowStockFieldHelp(0);
      ShowOrderFieldHelp(0);
    } else if (page == TabSheet2_Tagl) {
      SetShownTab(2);
    } else if (page == TabSheet3_Tot) {
      SetShownTab(3);
    } else if (page == TabSheet4_Help) {
      UpdateModeIndicator();
      SetShownTab(4);
    }
  });
  // Moving the input splitter changes the grids' widths, so their columns are fitted again.
  connect(PanelDati, &QSplitter::splitterMoved, this, [this] { FitAllGridColumns(); });
  connect(Panel_TgDis, &QSplitter::splitterMoved, this, [this] {
    if (OnRefreshCutPlan) OnRefreshCutPlan();
  });

  // The drawing options: their dependants, then the plan drawn again.
  for (QCheckBox* box : {CheckBox_VisPez, CheckBox_VisTgl, CheckBox_VisScr, CheckBox_VisRes, CheckBox_VisCol,
                         CheckBox_VisFto, CheckBox_NumVisTgl}) {
    connect(box, &QCheckBox::clicked, this, [this] {
      UpdateDrawOptionBoxes();
      StringGrid_TgRis->viewport()->update();
      // The plan is redrawn only while the cuts tab is visible and a redraw callback is set.
      if (PageControl1->isTabVisible(PageControl1->indexOf(TabSheet2_Tagl)) && OnRefreshCutPlan) OnRefreshCutPlan();
    });
  }
  for (QCheckBox* box : {CheckBox_NoUltm, CheckBox_ppp, CheckBox_NoRst}) {
    connect(box, &QCheckBox::clicked, this, [this] {
      UpdateMenusFromSettings();
      if (OnTotalsOptions) OnTotalsOptions();
    });
  }

  // Popup menus of the grids and of the drawing; the order grid's colour
  // column has its own.
  connect(StringGrid_pan, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu_pan->popup(StringGrid_pan->viewport()->mapToGlobal(at)); });
  connect(StringGrid_ord, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The view column is mapped to the data column before comparing. An OrdColColour of 0 means
    // there is no colour column, so the order menu opens even over column 0.
    const int col = StringGrid_ord->DataCol(StringGrid_ord->columnAt(at.x()));
    QMenu* menu = col == gColumns.OrdColColour && gColumns.OrdColColour > 0 ? PopupMenu_col : PopupMenu_ord;
    menu->popup(StringGrid_ord->viewport()->mapToGlobal(at));
  });
  connect(StringGrid_TgRis, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu_TgRis->popup(StringGrid_TgRis->viewport()->mapToGlobal(at)); });
  connect(Image1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu_TgRis->popup(Image1->mapToGlobal(at)); });
  connect(StringGrid_RisTot, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu_RisTot->popup(StringGrid_RisTot->viewport()->mapToGlobal(at)); });

  for (QObject* o : std::initializer_list<QObject*>{Label28, Image2, Panel_Tg, Panel16, Label_RpOrd, StaticText_nf_pan,
                                                    StaticText_nf_ord, ToolBar2, ToolBar3, StringGrid_TgRis,
                                                    StringGrid_RisTot})
    o->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Events are never consumed: every case falls through to the base filter, whose result is
  // returned.
  auto run = [this](const char* handler) { RunHandler(handler); };
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      if (watched == Label28) run("OttLineareRettangolare1Click");
      if (watched == Label_RpOrd) {
        // The summary, then the file shown in the order help panel in the viewer.
        ShowOrderSummaryHelp();
        ShowHelpFile(gMainLook.OrderHelpShownFile);
      }
      break;
    case QEvent::MouseButtonRelease:
      if (watched == Image2) run("Versione1Click");
      break;
    case QEvent::MouseMove:
    case QEvent::Enter:
      if (watched == StaticText_nf_pan || watched == ToolBar2) ShowStockFieldHelp(0);
      if (watched == StaticText_nf_ord || watched == ToolBar3) ShowOrderFieldHelp(0);
      if (watched == Label_RpOrd) ShowOrderSummaryHelp();
      break;
    case QEvent::Resize:
      if (watched == Panel_Tg) ShowResultsPanelByHeight();
      if (watched == Panel16) UpdateModeIndicator();
      // The result grids get their width only when their tab is first shown;
      // they are fitted once the grid has taken its new size.
      if (watched == StringGrid_TgRis && layoutReady_)
        QMetaObject::invokeMethod(this, [this] { FitTgRisColumns(); }, Qt::QueuedConnection);
      if (watched == StringGrid_RisTot && layoutReady_)
        QMetaObject::invokeMethod(this, [this] { FitRisTotColumns(); }, Qt::QueuedConnection);
      break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Unattended runs and previews resize without the user.
  if (!layoutReady_ || gMessages.ConfirmationsOff) return;
  CentreInputSplitter();
  // The placement is saved only after the first show, so the size set while the window is built is
  // not stored.
  if (shown_) SaveMainFormPlacement();
  UpdateModeIndicator();
  FitAllGridColumns();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first-show work runs once; OnFormShow, when set, replaces FormShow.
  if (shown_) return;
  if (OnFormShow)
    OnFormShow();
  else
    FormShow();
  // Set only after the show work, so resizes made during it do not save the placement.
  shown_ = true;
  // What is typed at once goes into the stock grid, each field in its column.
  PlaceTypingCursors();
  StringGrid_pan->setFocus();
}

}  // namespace talvem
