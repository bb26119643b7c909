#pragma once
// The main form of the program: the menus, the popup menus of the grids and
// result tables, the tool bars, the tabs "Dati" (stock and order grids side
// by side), "Tagli" (the cutting plan shown and its table), "Totali" (the
// result views and their figures) and "Help", and the status bar.
//
// Every item and tool button names the handler it runs, as the command
// tables name them ("Salva_pan1Click" serves the stock menu item, its popup
// twin, the "Pannelli" item of " File " and the stock tool button). A handler
// is bound by the unit that builds its command (BindHandler); until then its
// items stay disabled whatever the state rules say, and run nothing.
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/TgPosiz.h"
#include "mainwindow/ui/Tg_pgm_Icons.h"
#include "platform/base/UnitState.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace talvem {

class TStringGrid;

// State of the main form's frame.
struct TgMainFrameState {
  // The tab shown last: 1 "Dati", 2 "Tagli", 3 "Totali", 4 "Help".
  std::int64_t ShownTab = 1;
  // Stored size divided by the size after the window scaling (1 unscaled).
  double ScaleRatioW = 1;
  double ScaleRatioH = 1;
  // The materials whose photos are shown beside the stock and the order grid.
  std::string StockPhotoName;
  std::string OrderPhotoName;
  // " - Tutti i materiali -" as the first entry of the results' material filter.
  std::string AllMaterialsEntry;
  // Base captions of the table boxes of "Totali" (GroupBox4) and "Tagli"
  // (GroupBox_TgRis); the result views change them.
  std::string TotalsBoxCaption;
  std::string CutsBoxCaption;
};
TALVEM_UNIT_STATE(TgMainFrameState, gMainFrame);

// The five values of a material for the plan drawing: none has a meaning,
// so all are 0.
void MaterialDrawExtras(const std::string& material, std::int64_t& v1, std::int64_t& v2, std::int64_t& v3,
                        std::int64_t& v4, std::int64_t& v5);

// The items of one of the form's radio groups: its radio buttons named after
// the group with "_" and their index, in that order.
std::vector<QRadioButton*> RadioGroupItems(const QGroupBox* group);
// The index of the checked item; -1 when none is.
int RadioGroupIndex(const QGroupBox* group);

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // --- Components

  // A menu item, popup item, submenu or tool button action by its name; nullptr when none.
  QAction* Item(const std::string& name) const;
  QToolButton* Button(const std::string& name) const;
  // Names the form's routines asked for that the form does not have.
  const std::vector<std::string>& MissingNames() const { return missing_; }

  // --- Commands

  // Binds a handler (an event handler name such as "Salva_pan1Click"): every
  // item and tool button that runs it becomes usable as the state rules say.
  void BindHandler(const std::string& handler, std::function<void()> run);
  bool IsHandlerBound(const std::string& handler) const;
  // Runs a bound handler as its items would; false when it is not bound.
  bool RunHandler(const std::string& handler);
  // A cell still being typed in an input grid is taken as Enter takes it:
  // its text, checked and formatted, goes into the cell and the totals follow
  // (the list counts as changed when the text differs from the cell). Every
  // command does this before it runs, and so does the close: a command that
  // saves, replaces or asks about the grids sees what the person sees.
  void CommitGridEdits();
  // Every handler name the items run, each once.
  std::vector<std::string> HandlerNames() const;
  // The names of the items that run a handler.
  std::vector<std::string> ItemsOfHandler(const std::string& handler) const;
  // The enabled state the rules gave an item (the item itself is enabled
  // only when its handler is bound too).
  bool ItemWanted(const std::string& name) const;
  // Sets that state from outside the form (the run's controls, the result views).
  void SetItemWanted(const std::string& name, bool enabled) { SetWanted(name, enabled); }
  // While the program is paused nothing of the window is used: every item
  // (and its key), the menus, the tool bars, the tabs and grids; unlocked,
  // each is back as it was.
  void SetLocked(bool locked);
  bool IsLocked() const { return locked_; }
  // The item whose handler is running (one handler serves items that differ
  // by their "tag"); nullptr outside a handler run by an item.
  QAction* TriggeredItem() const { return triggered_; }

  // Hooks of the units that own the grids' behaviour and the result views:
  // each runs, when set, at its place in the form's own handlers.
  std::function<void()> OnStockGridClick;   // cell checks and totals of the stock grid
  std::function<void()> OnOrderGridClick;   // the same for the order grid
  std::function<void()> OnRefreshCutPlan;   // redraw of the shown plan ("Tagli")
  std::function<void()> OnTotalsOptions;    // the Totali figures again
  std::function<void()> OnReferenceHeader;  // the order's reference header
  // The start-up sequence of the first showing; without it FormShow runs.
  std::function<void()> OnFormShow;

  // --- Texts (captions, hints, status bar)

  void ApplyMainFormTexts();
  // "Metti in Pausa" is offered whenever access control is on: from the
  // login at start, and after the access-control window.
  void ShowPauseItem();
  void ShowOptimisationKindItems();
  void SetSideCaptions();
  void UpdateResultBoxCaptions();
  void ShowCutParamsStatus();
  void UpdateDrawOptionBoxes();
  void UpdateModeIndicator();

  // --- Frame

  void RestoreMainFormPlacement();
  void SaveMainFormPlacement();
  void SetShownTab(int n);
  void SetHelpMenuByInstallation();
  void OpenFolderInExplorer(const std::string& folder);
  void RepaintToolBars();
  void StartRemoteSupport();
  void ShowResultsPanelByHeight();
  void RefreshStockPhoto();
  void RefreshOrderPhoto();
  void CentreInputSplitter();
  void SetCutsStatusText(const std::string& text);
  // The form's own steps of its first showing.
  void FormShow();

  // --- Grids: widths, field help, highlights, commands

  void FitStockGridColumns();
  void FitOrderGridColumns();
  void FitTgRisColumns();
  void FitRisTotColumns();
  void FitAllGridColumns();
  void ApplyMainGridStyles();
  void ShowStockFieldHelp(int col);
  void ShowOrderFieldHelp(int col);
  // The order's totals in the order help panel, kept as the summary file.
  void ShowOrderSummaryHelp();
  void SetStockHighlight(int col, int row);
  void SetOrderHighlight(int col, int row);
  void SetRisTotHighlight(int col, int row);
  void UpdateStockCommands(bool enabled);
  void UpdateOrderCommands(bool enabled);
  void EnableResultCommands(bool enabled);
  // The moves between plans and the outputs of all plans as the shown plan
  // allows: back to the first, on to the last, all plans when there are two or more.
  void ApplyPlanNavigation(bool towardsFirst, bool towardsLast, bool allPlans);
  void UpdateStockColumnCaptions();
  void UpdateOrderColumnCaptions();
  void UpdateRisTotSortHints();
  void StringGrid_panClick();
  void StringGrid_ordClick();

  // --- Menus

  void UpdateMenusFromSettings();
  // The order's reference header and the edge-banding items.
  void SetReferenceColumnHeader();

  // --- Components used by the routines (named as the form has them)

  QMenuBar* MainMenu1 = nullptr;
  QMenu* PopupMenu_pan = nullptr;
  QMenu* PopupMenu_ord = nullptr;
  QMenu* PopupMenu_col = nullptr;
  QMenu* PopupMenu_TgRis = nullptr;
  QMenu* PopupMenu_RisTot = nullptr;
  QMenu* PopupMenu_zoom = nullptr;
  QMenu* PopupMenu_CarZoom = nullptr;
  QToolBar* ToolBar1 = nullptr;  // main
  QToolBar* ToolBar2 = nullptr;  // stock
  QToolBar* ToolBar3 = nullptr;  // order
  QToolBar* ToolBar4 = nullptr;  // "Tagli"
  QToolBar* ToolBar5 = nullptr;  // "Totali"
  QLabel* Label28 = nullptr;     // the mode indicator
  QLabel* Image2 = nullptr;      // the program's logo
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1_Dat = nullptr;
  QWidget* TabSheet2_Tagl = nullptr;
  QWidget* TabSheet3_Tot = nullptr;
  QWidget* TabSheet4_Help = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel[3] = {};

  // "Dati": stock on the left (Panel1), order on the right (Panel2).
  QSplitter* PanelDati = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QLabel* Label1 = nullptr;  // vertical side captions
  QLabel* Label2 = nullptr;
  QLabel* StaticText_nf_pan = nullptr;
  QLabel* StaticText_nf_ord = nullptr;
  TStringGrid* StringGrid_pan = nullptr;
  TStringGrid* StringGrid_ord = nullptr;
  QLabel* Label_RpPan = nullptr;
  QLabel* Label_RpOrd = nullptr;
  QSplitter* Panel_HlpPan = nullptr;
  QSplitter* Panel_HlpOrd = nullptr;
  QTextEdit* RichEdit_pan = nullptr;
  QTextEdit* RichEdit_ord = nullptr;
  QFrame* Panel_FotoPan = nullptr;
  QFrame* Panel_FotoOrd = nullptr;
  QFrame* FrameVsFt1_Pan = nullptr;
  QFrame* FrameVsFt1_Ord = nullptr;

  // "Tagli".
  QSplitter* Panel_TgDis = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QWidget* Panel7 = nullptr;
  QLabel* Image1 = nullptr;
  QStatusBar* StatusBar2 = nullptr;
  QLabel* StatusBar2Panel[2] = {};
  QWidget* Panel_Tg = nullptr;
  QLabel* Label3 = nullptr;
  QWidget* Panel9 = nullptr;
  QGroupBox* GroupBox_TgRis = nullptr;
  TStringGrid* StringGrid_TgRis = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QCheckBox* CheckBox1_TgRis = nullptr;
  QCheckBox* CheckBox_VisSing = nullptr;
  QCheckBox* CheckBox_VisPdT = nullptr;
  QGroupBox* GroupBox_Dis = nullptr;
  QCheckBox* CheckBox_VisPez = nullptr;
  QCheckBox* CheckBox_VisTgl = nullptr;
  QCheckBox* CheckBox_VisScr = nullptr;
  QCheckBox* CheckBox_VisRes = nullptr;
  QCheckBox* CheckBox_VisCol = nullptr;
  QCheckBox* CheckBox_VisFto = nullptr;
  QCheckBox* CheckBox_NumVisTgl = nullptr;

  // "Totali".
  QSplitter* Panel_TotDiv = nullptr;
  QScrollArea* ScrollBox2 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label16t = nullptr;
  QLabel* Label17t = nullptr;
  QLabel* Label18t = nullptr;
  QLabel* Label16r = nullptr;
  QLabel* Label17r = nullptr;
  QLabel* Label18r = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label12_Prec = nullptr;
  QPushButton* Button1 = nullptr;
  QCheckBox* CheckBox_NoUltm = nullptr;
  QCheckBox* CheckBox_ppp = nullptr;
  QCheckBox* CheckBox_NoRst = nullptr;
  QGroupBox* RadioGroup_Mat = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // the run: kind, iterations, time
  QLabel* Label29 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label27 = nullptr;
  QComboBox* ComboBox_Opt = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QGroupBox* RadioGroup2 = nullptr;
  QCheckBox* CheckBox1_Raggr = nullptr;
  QCheckBox* CheckBox_RgxPan = nullptr;
  QComboBox* ComboBox2 = nullptr;
  TStringGrid* StringGrid_RisTot = nullptr;
  TStringGrid* StringGrid_Riep = nullptr;
  QLabel* Label26 = nullptr;
  QLabel* Label_nf_Ord = nullptr;

  // "Help".
  QWidget* Panel16 = nullptr;
  QPushButton* BitBtn_Tele = nullptr;
  QPushButton* BitBtn_Man = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* Label_Help = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TItem {
    QAction* action = nullptr;
    std::string handler;
    bool wanted = true;
  };

  // Building (Tg_pgm_Menus.cpp, Tg_pgm_ToolBars.cpp, Tg_pgm_Tabs.cpp).
  void BuildMainMenu();
  void BuildFileMenu(QMenu* menu);
  void BuildStockMenu(QMenu* menu, int twin);
  void BuildOrderMenu(QMenu* menu, int twin);
  void BuildPlanMenu(QMenu* menu);
  void BuildUtilitiesMenu(QMenu* menu);
  void BuildHelpMenus(QMenu* help, QMenu* support);
  void BuildPopupMenus();
  void BuildToolBars();
  void BuildDataTab();
  void BuildCutsTab();
  void BuildTotalsTab();
  void BuildHelpTab();
  void BuildStatusBar();
  void ConnectFormEvents();
  void BindFormHandlers();

  // An item of a menu: its name, Italian caption, handler, shortcut and picture.
  QAction* AddItem(QMenu* menu, const char* name, const std::string& caption, const char* handler,
                   TMainIcon icon = TMainIcon::None, const char* shortcut = nullptr, int tag = 0);
  QMenu* AddSubmenu(QMenu* menu, const char* name, const std::string& caption, TMainIcon icon = TMainIcon::None);
  QMenu* AddTopMenu(const char* name, const std::string& caption);
  QAction* AddButton(QToolBar* bar, const char* name, const std::string& caption, const std::string& hint,
                     const char* handler, TMainIcon icon);
  void Register(QAction* action, const char* name, const std::string& caption, const char* handler);

  // The state rules (Tg_pgm_States.cpp).
  TItem* Find(const std::string& name);
  void SetWanted(const std::string& name, bool enabled);
  void SetShown(const std::string& name, bool visible);
  void SetCaption(const std::string& name, const std::string& text);
  void SetHint(const std::string& name, const std::string& text);
  void ApplyEnabled(TItem& item);
  bool IsShown(const std::string& name);
  void SetResultTabsVisible(bool visible);
  // Column counts, captions and rows of the four grids as the form starts
  // with them, until the grids' own unit lays them out.
  void SetDesignGridLayout();
  void ShowPhotoPanels();

  // Texts (Tg_pgm_Texts.cpp).
  std::string DesignText(const std::string& text) const;
  void SetModeTexts();

  std::map<std::string, TItem> items_;
  std::map<std::string, std::function<void()>> handlers_;
  std::map<std::string, QToolButton*> buttons_;
  std::vector<std::string> missing_;
  bool shown_ = false;
  bool layoutReady_ = false;
  // The placement (unscaled) restored or last written to Form1's file.
  std::optional<TFormPlace> placeKept_;
  QAction* triggered_ = nullptr;
  bool locked_ = false;
  // The parts of the window the lock turned off, to turn on again.
  std::vector<QPointer<QWidget>> lockedParts_;
};

}  // namespace talvem
