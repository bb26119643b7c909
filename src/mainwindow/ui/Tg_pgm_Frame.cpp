// The frame of the main form: its placement, the tab shown, the splitters
// and panels, the photos beside the grids, the field help, the grids'
// widths, the remote support and the handlers the form runs itself.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "core/TgPosiz.h"
#include "core/TgTabMat.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgPosiz.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/TgDatiCommessa.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "materials/ui/TgFrVsFt.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Rtf.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// The maker's remote-support page. The remote-support program of the
// Windows installations is not run here: the page takes its place.
constexpr const char* kRemoteSupportPage = "https://www.talvem.com/assistenza/teleassistenza";
// Opened by the download command in BindFormHandlers.
constexpr const char* kRemoteSupportDownloadPage = "https://www.talvem.com/assistenza/download";

// Inserts at the end of the first paragraph, not at the end of the text; this is how the unit
// suffix follows the help's first line.
void AppendToFirstLine(QTextEdit& box, const std::string& text) {
  QTextCursor cursor(box.document()->firstBlock());
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText(ToQ(text));
}

// The list is RisColCount long, and set skips any column outside it. A column index that is
// negative or too large therefore writes nothing, and columns never set keep empty headers.
std::vector<std::string> ResultHeaders() {
  const auto& c = gColumns;
  std::vector<std::string> h(static_cast<std::size_t>(c.RisColCount));
  auto set = [&h](int col, const std::string& text) {
    if (col >= 0 && col < static_cast<int>(h.size())) h[static_cast<std::size_t>(col)] = text;
  };
  set(0, Translate("Cod."));
  set(1, Translate("Descrizione"));
  set(2, Translate("Materiale"));
  set(3, Translate("Numero"));
  set(4, GetFirstDimCaptionTr());
  // In linear mode the second-dimension column keeps an empty header.
  if (!gGlobal.LinearMode) set(c.RisColH, GetSecondDimCaptionTr());
  set(c.RisColMisure, Translate("Misure"));
  set(c.RisColPanel, c.PanelWord);
  set(c.RisColPanelDesc, Translate("Descrizione"));
  set(c.RisColNote, Translate("Note"));
  // The first four characters of PanelWord are used, so "Pannello" gives "L Pann"; a shorter word
  // is used whole.
  if (gGlobal.ShowExtraColumns) {
    set(c.RisColX, Translate("X"));
    set(c.RisColY, Translate("Y"));
    set(c.RisColPlacedL, Translate("L " + c.PanelWord.substr(0, 4)));
    if (!gGlobal.LinearMode) set(c.RisColPlacedH, Translate("H " + c.PanelWord.substr(0, 4)));
  }
  return h;
}

void LayOutGrid(GridData& grid, const std::vector<std::string>& headers, int rows) {
  // A grid that already has the same column count and more than two rows is left alone, keeping
  // its contents. Only otherwise is it resized, given headers on row 0, renumbered and put on cell
  // (1,1).
  if (grid.ColCount() == static_cast<int>(headers.size()) && grid.RowCount() > 2) return;
  grid.SetSize(static_cast<int>(headers.size()), rows);
  grid.SetRowTexts(0, headers);
  RenumberGridRows(grid, true);
  grid.SetCurrent(1, 1);
}

}  // namespace

// --- Placement and the tab shown

void TForm1::RestoreMainFormPlacement() {
  TFormPlacementMemo memo;
  // The flag is set only for the duration of the restore, so code reading gPosiz meanwhile can
  // tell that the main form is being placed.
  gPosiz.RestoringMainForm = true;
  RestoreWidgetPlacement(*this, "Form1", memo);
  gPosiz.RestoringMainForm = false;
  // The scale ratios are kept for SaveMainFormPlacement.
  gMainFrame.ScaleRatioW = memo.WidthFactor;
  gMainFrame.ScaleRatioH = memo.HeightFactor;
  // Remembers the restored placement, so a window left unchanged is not written back.
  placeKept_ = memo.Restored;
}

void TForm1::SaveMainFormPlacement() {
  // A run nobody watches leaves the place where the user last left it.
  if (gStart.UnattendedClose) return;
  // A maximised or full-screen window keeps the placement it returns to: the
  // frame of a maximised window may lie partly off the screen.
  QRect place(x(), y(), width(), height());
  // The frame offset is geometry's top-left minus pos, i.e. the border and title bar. Example: pos
  // (100,100) and geometry (108,131) give a frame of (8,31), so a normal geometry at (50,60) is
  // saved as (42,29), matching what x() and y() report for a normal window.
  if (isMaximized() || isFullScreen()) {
    const QRect normal = normalGeometry();
    // An invalid normal geometry writes nothing.
    if (!normal.isValid()) return;
    const QPoint frame = geometry().topLeft() - pos();
    place = QRect(normal.x() - frame.x(), normal.y() - frame.y(), normal.width(), normal.height());
  }
  // The file keeps the unscaled size; a window as it was restored or last
  // written does not write it again.
  TFormPlace kept{place.width(), place.height(), place.y(), place.x()};
  // The compared size is scaled and rounded: a width of 1000 with a ratio of 1.25 gives 1250.
  if (IsFormScaling()) {
    kept.Width = static_cast<int>(std::nearbyint(place.width() * gMainFrame.ScaleRatioW));
    kept.Height = static_cast<int>(std::nearbyint(place.height() * gMainFrame.ScaleRatioH));
  }
  // Returns only when a placement was restored or written before and it equals this one.
  if (placeKept_ && *placeKept_ == kept) return;
  // The file receives the window's own size and position together with both ratios.
  WriteFormPosFile("Form1", place.width(), place.height(), gMainFrame.ScaleRatioH, gMainFrame.ScaleRatioW, place.x(),
                   place.y());
  // The written placement becomes the one compared against on the next save.
  placeKept_ = kept;
}

void TForm1::SetShownTab(int n) {
  gMainFrame.ShownTab = n;
  // "Dati1" is wanted only while a tab other than 1 is shown.
  SetWanted("Dati1", n != 1);
}

void TForm1::FormShow() {
  RestoreMainFormPlacement();
  SetShownTab(1);
  PageControl1->setCurrentWidget(TabSheet1_Dat);
  const int tabHeight = PageControl1->height();
  // The table pane is capped at 80% of the tab height but never below 132. A tab of 500 with a
  // stored 600 gives 400; a tab of 150 gives 132. The other pane gets the rest, at least 1.
  const auto most = static_cast<std::int64_t>(std::nearbyint(0.8 * tabHeight));
  const int table = static_cast<int>(std::max<std::int64_t>(std::min(gGlinou.DrawPanelHeight, most), 132));
  Panel_TgDis->setSizes({std::max(Panel_TgDis->height() - table, 1), table});
  EnableResultCommands(true);
  ShowCutParamsStatus();
  SetWanted("ToolButton_Stop", false);
  SetWanted("StopOttimizzazione1", false);
  UpdateDrawOptionBoxes();
  CentreInputSplitter();
  ShowResultsPanelByHeight();
  // The stored filter is clamped to positions 0 to 2. The model then takes the combo's actual
  // index, which may differ if the combo has fewer items.
  ComboBox2->setCurrentIndex(std::clamp(gGlinou.RemainingFilter, 0, 2));
  gResultViews.RemainingFilter = ComboBox2->currentIndex();
  UpdateModeIndicator();
  SetShown("ToolButton_TestVexo", false);
  SetHelpMenuByInstallation();
  // Each photo frame's own CheckBox_VisFoto is hidden in both frames.
  for (QFrame* frame : {FrameVsFt1_Pan, FrameVsFt1_Ord}) frame->findChild<QCheckBox*>("CheckBox_VisFoto")->hide();
  UpdateOrderColumnCaptions();
  ApplyMainGridStyles();
  ShowPhotoPanels();
  FitAllGridColumns();
  // Runs after FitAllGridColumns, so stored widths are applied on top of the fitted ones.
  for (TStringGrid* grid : {StringGrid_ord, StringGrid_pan, StringGrid_TgRis, StringGrid_RisTot})
    LoadGridColumnWidths(grid->Data(), GridWidthsKey(grid->Data().Name));
}

void TForm1::CentreInputSplitter() {
  const int handle = PanelDati->handleWidth();
  // The odd pixel goes to the right pane: a width of 405 with a handle of 5 gives 200 and 200,
  // while 406 gives 200 and 201.
  const int half = (PanelDati->width() - handle) / 2;
  PanelDati->setSizes({half, PanelDati->width() - handle - half});
}

void TForm1::ShowResultsPanelByHeight() {
  // At 123 pixels or less, Panel9 and the result group box are hidden.
  const bool room = Panel_Tg->height() > 123;
  Panel9->setHidden(!room);
  GroupBox_TgRis->setHidden(!room);
}

void TForm1::RepaintToolBars() {
  for (QToolBar* bar : {ToolBar1, ToolBar2, ToolBar3, ToolBar4}) bar->update();
  // ToolBar5 is repainted only while the "Totali" tab is shown.
  if (PageControl1->isTabVisible(PageControl1->indexOf(TabSheet3_Tot))) ToolBar5->update();
}

void TForm1::SetCutsStatusText(const std::string& text) {
  QLabel* panel = StatusBar2Panel[0];
  panel->setText(ToQ(text));
  // The panel is fixed at one and a half times the text's width: text 80 pixels wide gives 120.
  panel->setFixedWidth(static_cast<int>(std::nearbyint(1.5 * panel->fontMetrics().horizontalAdvance(panel->text()))));
}

void TForm1::OpenFolderInExplorer(const std::string& folder) {
  // A dot folder is expanded first; OpenFolderOrSay then opens the result.
  const std::string path = ExpandDotFolder(folder);
  OpenFolderOrSay(path);
}

void TForm1::StartRemoteSupport() { OpenWebPageOrSay(kRemoteSupportPage); }

// --- Photos beside the grids

namespace {
// The material's photo in a frame, centred; no picture without a material.
void ShowMaterialPhotoIn(QFrame* frame, const std::string& material) {
  auto* photo = qobject_cast<TFrameVsFt*>(frame);
  // A frame of another type is ignored.
  if (!photo) return;
  photo->Image_Foto->setVisible(!material.empty());
  // An empty material hides the picture and loads nothing.
  if (!material.empty()) photo->LeggiFoto(MaterialPhotoPath(material), true);
}
}  // namespace

void TForm1::RefreshStockPhoto() {
  // Nothing happens while the panel is hidden or narrower than 60 pixels. The cached name is left
  // as it was, so the photo loads on a later click once there is room.
  if (Panel_FotoPan->isHidden() || Panel_FotoPan->width() < 60) return;
  const GridData& grid = StringGrid_pan->Data();
  // Column 2 holds the material of the current row.
  const std::string material = TrimText(grid.Cell(2, grid.Row()));
  // The same material as last time is not loaded again.
  if (material == gMainFrame.StockPhotoName) return;
  gMainFrame.StockPhotoName = material;
  ShowMaterialPhotoIn(FrameVsFt1_Pan, material);
}

void TForm1::RefreshOrderPhoto() {
  // The same rules as RefreshStockPhoto, applied to the order grid and its own cached name.
  if (Panel_FotoOrd->isHidden() || Panel_FotoOrd->width() < 60) return;
  const GridData& grid = StringGrid_ord->Data();
  const std::string material = TrimText(grid.Cell(2, grid.Row()));
  if (material == gMainFrame.OrderPhotoName) return;
  gMainFrame.OrderPhotoName = material;
  ShowMaterialPhotoIn(FrameVsFt1_Ord, material);
}

// --- Grids

void TForm1::SetDesignGridLayout() {
  // The column layout is built on first use, while PanColCount is still 0.
  if (gColumns.PanColCount == 0) SetGridColumnLayout();
  const auto& c = gColumns;
  const bool panel = !gGlobal.LinearMode;
  std::vector<std::string> stock = {Translate("Cod."), Translate("Descrizione"), Translate("Materiale"),
                                    Translate("Numero"), GetFirstDimCaptionTr()};
  if (panel) stock.push_back(GetSecondDimCaptionTr());
  stock.push_back("Pr.");
  stock.push_back(Translate("Note"));
  std::vector<std::string> order = {Translate("Cod."), Translate("Riferimento"), Translate("Materiale"),
                                    Translate("Numero"), GetFirstDimCaptionTr()};
  if (panel) {
    order.push_back(GetSecondDimCaptionTr());
    order.push_back("Rot");
  }
  order.push_back(Translate("Note"));
  order.push_back("");
  // resize pads with empty headers or cuts the list. In panel mode the stock list has 8 entries,
  // so a PanColCount of 9 adds one empty header.
  stock.resize(static_cast<std::size_t>(c.PanColCount));
  order.resize(static_cast<std::size_t>(c.OrdColCount));
  // Input grids get a header row plus kInputGridSpareRows rows; the result grids get 31 rows.
  LayOutGrid(StringGrid_pan->Data(), stock, 1 + kInputGridSpareRows);
  LayOutGrid(StringGrid_ord->Data(), order, 1 + kInputGridSpareRows);
  // Because LayOutGrid leaves a grid already laid out, these headers are written only the first
  // time, or after the column count has changed.
  LayOutGrid(StringGrid_TgRis->Data(), ResultHeaders(), 31);
  LayOutGrid(StringGrid_RisTot->Data(), ResultHeaders(), 31);
}

// The qualified name calls the free function rather than this member, which would call itself.
void TForm1::FitStockGridColumns() {
  ::talvem::FitStockGridColumns(StringGrid_pan->Data(), GridTextWidth(*StringGrid_pan));
}
void TForm1::FitOrderGridColumns() {
  ::talvem::FitOrderGridColumns(StringGrid_ord->Data(), GridTextWidth(*StringGrid_ord));
}
void TForm1::FitTgRisColumns() {
  ::talvem::FitTgRisColumns(StringGrid_TgRis->Data(), GridTextWidth(*StringGrid_TgRis));
}
void TForm1::FitRisTotColumns() {
  ::talvem::FitRisTotColumns(StringGrid_RisTot->Data(), GridTextWidth(*StringGrid_RisTot));
}

void TForm1::FitAllGridColumns() {
  FitStockGridColumns();
  FitOrderGridColumns();
  FitTgRisColumns();
  FitRisTotColumns();
}

void TForm1::ApplyMainGridStyles() {
  for (TStringGrid* grid : {StringGrid_pan, StringGrid_ord, StringGrid_TgRis, StringGrid_RisTot})
    ApplyGridStyle(*grid);
}

void TForm1::ShowStockFieldHelp(int col) {
  // With field help turned off, the help box is left as it is.
  if (!gSysParams.ShowFieldHelp) return;
  std::string path;
  // LoadHelpRtfEx reports the file it loaded through path.
  const bool loaded = LoadHelpRtfEx(StockFieldHelpPrefix(col), col, *RichEdit_pan, path);
  // The name is cleared when nothing loaded, so the shown file is never recorded wrongly.
  gMainLook.StockHelpShownFile = loaded ? path : std::string();
  if (loaded && StockFieldHelpShowsUnit(col)) AppendToFirstLine(*RichEdit_pan, GetUnitSuffix());
}

void TForm1::ShowOrderFieldHelp(int col) {
  if (!gSysParams.ShowFieldHelp) return;
  std::string path;
  const bool loaded = LoadHelpRtfEx(OrderFieldHelpPrefix(col), col, *RichEdit_ord, path);
  // Clearing on failure matters for ShowOrderSummaryHelp, which skips its rebuild only when this
  // name equals the summary's path.
  gMainLook.OrderHelpShownFile = loaded ? path : std::string();
  if (loaded && OrderFieldHelpShowsUnit(col)) AppendToFirstLine(*RichEdit_ord, GetUnitSuffix());
}

void TForm1::ShowOrderSummaryHelp() {
  if (!gSysParams.ShowFieldHelp) return;
  const std::string path = GetDataFilePath(kOrderSummaryFileName);
  // The summary is built only when it is not already shown.
  if (gMainLook.OrderHelpShownFile == path) return;
  QStringList lines;
  for (const std::string& line : BuildOrderSummaryLines()) lines << ToQ(line);
  RichEdit_ord->clear();
  RichEdit_ord->setPlainText(lines.join(QLatin1Char('\n')));
  // Saves the text as RTF at the data path, and that path is then recorded as the shown file.
  SaveRtfFile(path, *RichEdit_ord->document());
  gMainLook.OrderHelpShownFile = path;
}

void TForm1::StringGrid_panClick() {
  // The optional hook runs before the help, captions, commands and photo are updated.
  if (OnStockGridClick) OnStockGridClick();
  ShowStockFieldHelp(StringGrid_pan->Data().Col());
  UpdateStockColumnCaptions();
  UpdateStockCommands(true);
  RefreshStockPhoto();
  StringGrid_pan->viewport()->update();
}

void TForm1::StringGrid_ordClick() {
  if (OnOrderGridClick) OnOrderGridClick();
  ShowOrderFieldHelp(StringGrid_ord->Data().Col());
  UpdateOrderColumnCaptions();
  UpdateOrderCommands(true);
  RefreshOrderPhoto();
  StringGrid_ord->viewport()->update();
}

// --- The handlers the form runs itself

void TForm1::BindFormHandlers() {
  auto showTab = [this](QWidget* page) {
    const int index = PageControl1->indexOf(page);
    // A command for a hidden tab does nothing.
    if (PageControl1->isTabVisible(index)) PageControl1->setCurrentIndex(index);
  };
  BindHandler("Dati1Click", [this, showTab] { showTab(TabSheet1_Dat); });
  BindHandler("aglio1Click", [this, showTab] { showTab(TabSheet2_Tagl); });
  BindHandler("otali1Click", [this, showTab] { showTab(TabSheet3_Tot); });
  // Held by the request until its end, so that no engine's start clears it.
  BindHandler("ToolButton_StopClick", [] { RequestOtzStop(false); });
  BindHandler("Esci1Click", [this] {
    // The stop flag is set before close, so an optimisation under way is asked to stop.
    gOtzVal.StopRequested = true;
    close();
  });
  BindHandler("Calcolatrice1Click", [] { ShowCalculator("", false); });
  BindHandler("DatiCommessa_ord1Click", [] { EditOrderData(); });
  BindHandler("AvviasoftwareperTeleassistenza1Click", [this] { StartRemoteSupport(); });
  BindHandler("ScaricasoftwareperTeleassistenza1Click", [] { OpenWebPageOrSay(kRemoteSupportDownloadPage); });
  // Opens the parent of the program folder.
  BindHandler("Livellosuperiore1Click",
              [this] { OpenFolderInExplorer(GetParentFolder(gFolders.ProgramFolder)); });
  BindHandler("Programma1Click", [this] { OpenFolderInExplorer(gFolders.ProgramFolder); });
  BindHandler("ApriCartelladiLavoro1Click", [this] { OpenFolderInExplorer(gFolders.ArchiveFolder); });
  BindHandler("ApriCartellaPdf1Click", [this] { OpenFolderInExplorer(gFolders.PdfFolder); });
  BindHandler("DisegniDXF1Click", [this] { OpenFolderInExplorer(gFolders.DxfFolder); });
  BindHandler("FileEsportati1Click", [this] { OpenFolderInExplorer(gFolders.ExportFolder); });

  // "Larghezza Colonne" of the four grids.
  struct Widths {
    // Each entry holds three handler names plus member pointers to a grid and its fit method, so
    // the loop binds twelve handlers.
    const char *automatic, *keep, *once;
    TStringGrid* TForm1::*grid;
    void (TForm1::*fit)();
  };
  for (const Widths& w :
       {Widths{"Automatica_panClick", "BloccaeMemorizza_panClick", "OttimizzaLarghezzacolonne_panClick",
               &TForm1::StringGrid_pan, &TForm1::FitStockGridColumns},
        Widths{"Automatica_OrdClick", "BloccaeMemorizza_OrdClick", "OttimizzaLarghezzacolonne1_OrdClick",
               &TForm1::StringGrid_ord, &TForm1::FitOrderGridColumns},
        Widths{"Automatica_TgRisClick", "BloccaeMemorizza_TgRisClick", "Ottimizzasoloora_TgRisClick",
               &TForm1::StringGrid_TgRis, &TForm1::FitTgRisColumns},
        Widths{"Automatica_RisTotClick", "BloccaeMemorizza_RisTotClick", "Ottimizzasoloora_RisTotClick",
               &TForm1::StringGrid_RisTot, &TForm1::FitRisTotColumns}}) {
    // Clears the grid's stored widths and fits the columns again.
    BindHandler(w.automatic, [this, w] {
      GridData& data = (this->*w.grid)->Data();
      ResetGridColumnWidths(data, GridWidthsKey(data.Name));
      (this->*w.fit)();
    });
    // Stores the current widths under the grid's key.
    BindHandler(w.keep, [this, w] {
      GridData& data = (this->*w.grid)->Data();
      SaveGridColumnWidths(data, GridWidthsKey(data.Name));
    });
    // Auto-sizes the columns once, leaving the stored widths untouched.
    BindHandler(w.once, [this, w] { AutoSizeAllGridColumns(*(this->*w.grid)); });
  }
}

}  // namespace talvem
