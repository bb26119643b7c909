/*
 * Tests of how the main window sets its tabs, menu items and toolbar buttons: shown, hidden,
 * enabled or disabled. The inputs are the solution lists, the stock and order grids, the panel or
 * bar mode, global settings and files in the test's temporary folder. Other tests cover texts,
 * captions, the status bar, splitter sizes and the window placement file. Each test builds a fresh
 * form with Make, passing true for bar mode. Many also call BindAll so handlers exist. They then
 * set shared globals such as gListe, gSysParams or gGlobal, call the form's update method, and
 * check the result through Enabled, Shown, Text or Hint. The globals outlive a test, so tests that
 * fill them clear them at the end.
 */
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie_Look.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/Shell.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using MainForm = test::MainFormTest;

// Checks tab visibility, not existence: a hidden page stays inside PageControl1 and keeps its
// index.
bool TabShown(TForm1& form, QWidget* page) { return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page)); }

// A solution of one plan with one piece.
void MakeResult(std::int64_t plans) {
  // Fills the global solution lists with one placed piece and one used panel per plan. The loop
  // counter p is passed to each panel, so plans 1..plans each get a panel.
  auto& l = gListe;
  AddNode(l.PlacedPieceList, kSortNone, 100, 50, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  for (std::int64_t p = 1; p <= plans; ++p) AddNode(l.UsedPanelList, kSortNone, 1000, 500, 1, 1, p, 0, 0, 1, 0, 0, 0);
  // PlanCount is set to match the panels added, because the form's result commands read it
  // together with the lists.
  gOtzVal.PlanCount = plans;
}

// Without a solution, only the data and help tabs are shown and every result command is disabled.
// With a one-plan solution they appear, except the catalogue item.
TEST_F(MainForm, ResultTabsAreHiddenWithoutAResultAndShownWithOne) {
  TForm1& form = Make(false);
  BindAll();
  EXPECT_FALSE(TabShown(form, form.TabSheet2_Tagl));
  EXPECT_FALSE(TabShown(form, form.TabSheet3_Tot));
  EXPECT_TRUE(TabShown(form, form.TabSheet1_Dat));
  EXPECT_TRUE(TabShown(form, form.TabSheet4_Help));
  // Streaming the item name makes a failure report which of the listed commands was wrong.
  for (const char* item : {"aglio1", "otali1", "Stampa1", "CreaPDF1", "Salva2", "ToolButton78", "ToolButton94"})
    EXPECT_FALSE(Enabled(item)) << item;

  // The lists must be filled before EnableResultCommands(true), because the form reads them during
  // that call.
  MakeResult(1);
  form.EnableResultCommands(true);
  EXPECT_TRUE(TabShown(form, form.TabSheet2_Tagl));
  EXPECT_TRUE(TabShown(form, form.TabSheet3_Tot));
  for (const char* item : {"aglio1", "otali1", "Stampa1", "CreaPDF1", "Salva2", "ToolButton78", "ToolButton94",
                           "PDFdituttiidisegni_RisTot", "CaricaiPannellirimanenti1", "AnalisideiCosti1"})
    EXPECT_TRUE(Enabled(item)) << item;
  EXPECT_FALSE(Enabled("Anteprima1"));  // one plan: no catalogue

  // While the iterations of a run go on the results are hidden again.
  form.EnableResultCommands(false);
  EXPECT_FALSE(TabShown(form, form.TabSheet2_Tagl));
  EXPECT_FALSE(Enabled("aglio1"));
  // Empties the global lists so later tests start without a solution.
  FreeSolutionLists(false);
}

// With two plans the catalogue item Anteprima1 becomes available, unlike the one-plan case above.
TEST_F(MainForm, CatalogueNeedsTwoPlans) {
  TForm1& form = Make(false);
  BindAll();
  MakeResult(2);
  form.EnableResultCommands(true);
  EXPECT_TRUE(Enabled("Anteprima1"));
  FreeSolutionLists(false);
}

// Stock commands follow content in the stock grid, order commands follow content in the order
// grid, and a running optimisation (EnableResultCommands(false)) disables the order commands
// whatever the grid holds.
TEST_F(MainForm, GridCommandsFollowTheirGridsAndTheRun) {
  TForm1& form = Make(false);
  BindAll();
  // Result commands are enabled first, so any command left disabled below is disabled by an empty
  // grid, not by a run.
  form.EnableResultCommands(true);
  const char* stock[] = {"SalvaPannelli1", "ToolButton7", "Salva_pan1", "Salva_pan2", "Ordina1p", "Trova_pan2",
                         "RuotatuttiiPannellidi90_pan2", "AccorpaPannelliuguali2"};
  const char* order[] = {"SalvaOrdine1", "RicercaPannellidisponibili1", "RicercaPannellidisponibili2", "ToolButton83",
                         "ToolButton73", "Salva_ord2", "DifferenziaMateriali_ord2", "AccorpaPezziuguali2_Ord"};
  for (const char* item : stock) EXPECT_FALSE(Enabled(item)) << item;
  for (const char* item : order) EXPECT_FALSE(Enabled(item)) << item;

  // A row 2 counts as content (rows 1 and 2 are looked at).
  gMainGrids.StringGrid_pan.SetCell(1, 2, "Truciolare");
  form.UpdateStockCommands(true);
  for (const char* item : stock) EXPECT_TRUE(Enabled(item)) << item;
  for (const char* item : order) EXPECT_FALSE(Enabled(item)) << item;
  // A single cell in column 3, row 1 of the order grid is enough content to enable all the order
  // commands.
  gMainGrids.StringGrid_ord.SetCell(3, 1, "4");
  form.UpdateOrderCommands(true);
  for (const char* item : order) EXPECT_TRUE(Enabled(item)) << item;

  // A row 3 alone does not count.
  gMainGrids.StringGrid_pan.SetCell(1, 2, "");
  gMainGrids.StringGrid_pan.SetCell(1, 3, "Truciolare");
  form.UpdateStockCommands(true);
  EXPECT_FALSE(Enabled("Salva_pan1"));

  // During a run the order commands go off even though the order grid still has its cell.
  form.EnableResultCommands(false);
  for (const char* item : order) EXPECT_FALSE(Enabled(item)) << item;
}

// Without BindAll, an item can be wanted (its condition holds) yet stay disabled because no
// handler is bound. Binding one handler name then enables every item that shares it.
TEST_F(MainForm, ItemsOfAnUnboundHandlerStayDisabledUntilItIsBound) {
  TForm1& form = Make(false);
  gMainGrids.StringGrid_pan.SetCell(1, 1, "Truciolare");
  form.UpdateStockCommands(true);
  EXPECT_TRUE(form.ItemWanted("Salva_pan1"));
  EXPECT_FALSE(Enabled("Salva_pan1"));
  int runs = 0;
  // One binding serves four items, so each trigger below runs the same lambda and the count
  // reaches 4.
  form.BindHandler("Salva_pan1Click", [&runs] { ++runs; });
  std::vector<std::string> items = form.ItemsOfHandler("Salva_pan1Click");
  // Sorted before comparing, because the test makes no assumption about the order ItemsOfHandler
  // returns.
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<std::string>{"SalvaPannelli1", "Salva_pan1", "Salva_pan2", "ToolButton7"}));
  for (const std::string& item : items) {
    EXPECT_TRUE(Enabled(item)) << item;
    form.Item(item)->trigger();
  }
  EXPECT_EQ(runs, 4);
  // Services that are not built leave their commands disabled.
  for (const char* item : {"ToolButton20_Otz", "Lingua1"})
    EXPECT_FALSE(Enabled(item)) << item;
}

// A highlight set by a search lasts only until the next UpdateStockCommands, which resets both
// column and row to -1.
TEST_F(MainForm, FindingACellHighlightsItUntilTheCommandsAreRefreshed) {
  TForm1& form = Make(false);
  form.SetStockHighlight(2, 5);
  EXPECT_EQ(gMainLook.StockHighlightRow, 5);
  form.UpdateStockCommands(true);
  EXPECT_EQ(gMainLook.StockHighlightCol, -1);
  EXPECT_EQ(gMainLook.StockHighlightRow, -1);
}

// Sort, edit and paste captions carry the header of the grid's current column. Column 2 of the
// stock grid is "Materiale", column 4 of the order grid "Larghezza", column 3 of the totals grid
// "Numero". Ordina_pan3b keeps its plain caption.
TEST_F(MainForm, SortAndEditItemsNameTheCurrentColumn) {
  TForm1& form = Make(false);
  gMainGrids.StringGrid_pan.SetCurrent(2, 1);
  gMainGrids.StringGrid_ord.SetCurrent(4, 1);
  form.UpdateStockColumnCaptions();
  form.UpdateOrderColumnCaptions();
  EXPECT_EQ(Text("Ordina_pan1"), "Ordina (Materiale)");
  EXPECT_EQ(Text("Ordinadecr_pan2"), "Ordina (Materiale)");
  EXPECT_EQ(Text("Ordina_pan3b"), "Ordina");
  EXPECT_EQ(Text("Modificarapidadeidati_pan1"), "Modifica rapida (Materiale)");
  EXPECT_EQ(Text("Incollacolonnadaappunti_pan2"), "Incolla nella colonna \"Materiale\"");
  EXPECT_EQ(Text("Ordina_ord2"), "Ordina (Larghezza)");
  EXPECT_EQ(Text("Insxcolonna1"), "Differenzia x Larghezza");
  gMainGrids.StringGrid_RisTot.SetCurrent(3, 1);
  form.UpdateRisTotSortHints();
  EXPECT_EQ(Hint("ToolButton85"), "Ordinamento crescente 1..9 (Numero)");
  EXPECT_EQ(Hint("ToolButton86"), "Ordinamento decrescente 9..1 (Numero)");
}

// --- The menus from the mode and the settings

const char* const kPanelOnly[] = {"RuotailPezzodi90_ord1", "RuotatuttiiPezzidi90_ord2", "RuotailPannellodi90_pan2",
                                  "RuotatuttiiPannellidi90_pan1", "CapovolgiVerticalmentesugi1",
                                  "Venaturaorizzontalesututti1", "Venaturaverticalesututti2",
                                  "Venaturaorizzontalesututti3", "oglidatutti1", "ToglieVenaturadalpezzo1",
                                  "NessunaVenatura1", "VenaturaOrizzontale1", "VenaturaVerticale1",
                                  "InsVenaturaOrizzontalesulpezzo1", "InsVenaturaVerticalesulpezzo1", "Venatura_ord2"};

// The same form built in panel mode shows every item of kPanelOnly, and in bar mode hides each of
// them. The horizontal flip and oglidatutti3 stay in both modes.
TEST_F(MainForm, BarModeHidesRotationTopBottomFlipAndGrainEverywhere) {
  Make(false);
  for (const char* item : kPanelOnly) EXPECT_TRUE(Shown(item)) << item;
  Make(true);
  for (const char* item : kPanelOnly) EXPECT_FALSE(Shown(item)) << item;
  EXPECT_TRUE(Shown("CapovolgiOrizzontalmentedxsx1"));
  EXPECT_TRUE(Shown("oglidatutti3"));  // it clears the colours too
}

// The form is rebuilt for each mode. The two export menus are visible in both modes but enabled
// only for bars. The toolbar buttons and totals-grid items are both shown and enabled only for
// bars.
TEST_F(MainForm, SawExportsWorkOnlyOnBars) {
  for (bool bar : {false, true}) {
    TForm1& form = Make(bar);
    BindAll();
    for (const char* menu : {"EsportaperCURSAL1", "EsportaperXSMART1"}) {
      EXPECT_TRUE(Shown(menu)) << menu;
      EXPECT_EQ(Enabled(menu), bar) << menu;
    }
    for (const char* other : {"ToolButton97", "ToolButton98", "EsportaperCURSAL_RisTot", "EsportaperXSMART_RisTot"}) {
      EXPECT_EQ(Shown(other), bar) << other;
      EXPECT_EQ(Enabled(other), bar) << other;
    }
    // The button object exists in panel mode too; only its visibility and state change.
    EXPECT_NE(form.Button("ToolButton97"), nullptr);
  }
}

// The barcode items appear only when the setting is on and the counter is usable. Setting on with
// 21000001 shows them. Setting off with the same counter hides them. Setting on with 5 hides them.
TEST_F(MainForm, BarcodeItemsNeedTheSettingAndACounterThatCanBeAnEan) {
  struct Case {
    bool on;
    double counter;
    bool shown;
  };
  for (const Case& c : {Case{true, 21000001, true}, Case{false, 21000001, false}, Case{true, 5, false}}) {
    gSysParams.BarcodeInReference = c.on;
    gGlinou.BarcodeCounter = c.counter;
    // Both globals are set before Make, because the form reads them while it is built.
    Make(false);
    for (const char* item : {"InsCodiceaBarre_ord1", "InsCodiceaBarre_ord2", "ToolButton70"})
      EXPECT_EQ(Shown(item), c.shown) << item << " " << c.on << " " << c.counter;
  }
}

// Every listed item is hidden while its setting is off. UpdateMenusFromSettings then re-reads the
// changed settings on the same form without rebuilding it.
TEST_F(MainForm, SettingsShowTheirItems) {
  gGlinou.ShowAboutAtStart = false;
  gGlobal.AutoHistory = false;
  gGlinou.StockTableUpdate = 0;
  gSysParams.EdgeBanding = false;
  gGlobal.WasteByProduced = false;
  TForm1& form = Make(false);
  for (const char* item : {"ToolButton_Test3", "ApriStorico1", "ToolButton96", "AggiornaRimanenzenellaTabellaMateriali1",
                           "Bordatura1", "Bordatura2", "ToolButton82_BrTg"})
    EXPECT_FALSE(Shown(item)) << item;
  EXPECT_TRUE(form.CheckBox_ppp->isHidden());

  gGlinou.ShowAboutAtStart = true;
  gGlobal.AutoHistory = true;
  gSysParams.EdgeBanding = true;
  gGlobal.WasteByProduced = true;
  // StockTableUpdate 1 and 2 show the two stock-update items, while 3 hides them. The first half
  // of the test shows 0 hides them too.
  for (int mode : {1, 2, 3}) {
    gGlinou.StockTableUpdate = mode;
    form.UpdateMenusFromSettings();
    EXPECT_EQ(Shown("ToolButton96"), mode != 3) << mode;
    EXPECT_EQ(Shown("AggiornaRimanenzenellaTabellaMateriali1"), mode != 3) << mode;
  }
  for (const char* item : {"ToolButton_Test3", "ApriStorico1", "Bordatura1", "Bordatura2", "ToolButton82_BrTg"})
    EXPECT_TRUE(Shown(item)) << item;
  EXPECT_FALSE(form.CheckBox_ppp->isHidden());
}

// With CutSequenceMode 3 the numbering items are shown in panel mode, and the checkbox text
// carries the mode number ("N. 3"). Bar mode hides them, and so does mode 0 in panel mode.
TEST_F(MainForm, CutNumberingShowsTheSequenceItemsInPanelModeOnly) {
  gGlobal.CutSequenceMode = 3;
  TForm1& form = Make(false);
  EXPECT_TRUE(Shown("CreaProgressivoTagli1"));
  EXPECT_TRUE(Shown("CreailProgressivoTaglidelPannelloattivo1"));
  EXPECT_EQ(FromQ(form.CheckBox_NumVisTgl->text()), "N. 3");
  Make(true);
  EXPECT_FALSE(Shown("CreaProgressivoTagli1"));
  EXPECT_FALSE(Shown("CreailProgressivoTaglidelPannelloattivo1"));
  gGlobal.CutSequenceMode = 0;
  Make(false);
  EXPECT_FALSE(Shown("CreaProgressivoTagli1"));
}

// Traced cases: panel mode with 300x200 and the last panel counted shows the option, while leaving
// the last panel out hides it. A zero width or a zero height hides it in panel mode. Bar mode with
// height 0 still shows it.
TEST_F(MainForm, LastRemnantOptionNeedsLimitsAndTheLastPanelCounted) {
  struct Case {
    bool bar;
    TDim w, h;
    bool lastLeftOut;
    bool shown;
  };
  const Case cases[] = {{false, 300, 200, false, true}, {false, 300, 200, true, false}, {false, 0, 200, false, false},
                        {false, 300, 0, false, false},  {true, 300, 0, false, true}};
  for (const Case& c : cases) {
    gSysParams.LastRemnantMinW = c.w;
    gSysParams.LastRemnantMinH = c.h;
    TForm1& form = Make(c.bar);
    // The checkbox is changed after Make, so UpdateMenusFromSettings must run again for the option
    // to reflect it.
    form.CheckBox_NoUltm->setChecked(c.lastLeftOut);
    form.UpdateMenusFromSettings();
    EXPECT_EQ(!form.CheckBox_NoRst->isHidden(), c.shown) << c.bar << " " << c.w << " " << c.h << " " << c.lastLeftOut;
  }
}

// With photos off, both photo panels and their checkbox are hidden. With photos on, the stock and
// order splitters give their second pane the same width, computed by PhotoPanelWidth from the
// stock splitter's size.
TEST_F(MainForm, PhotoPanelsFollowTheSettingAndShareTheStockSidesDefaultWidth) {
  gGlobal.MaterialPhotos = false;
  TForm1& off = Make(false);
  EXPECT_TRUE(off.Panel_FotoPan->isHidden());
  EXPECT_TRUE(off.Panel_FotoOrd->isHidden());
  EXPECT_TRUE(off.CheckBox_VisFto->isHidden());

  gGlobal.MaterialPhotos = true;
  TForm1& form = Make(false);
  // The window is sized, shown and given events so the splitters have real geometry before their
  // sizes are read.
  form.resize(1366, 768);
  form.show();
  test::PumpEvents(5);
  EXPECT_FALSE(form.Panel_FotoPan->isHidden());
  const int expected = PhotoPanelWidth(0, form.Panel_HlpPan->width(), form.Panel_HlpPan->height());
  EXPECT_EQ(form.Panel_HlpPan->sizes().at(1), expected);
  EXPECT_EQ(form.Panel_HlpOrd->sizes().at(1), expected);
}

// An empty VersStore.txt in the program folder marks a store installation, which hides the update,
// USB and uninstall items but keeps the other help items.
TEST_F(MainForm, StoreInstallationsHideTheUpdateItems) {
  const char* storeHidden[] = {"Aggiornamentionline1", "ComeutilizzarlosuunachiavettaUSB1",
                               "ComedisinstallareilProgramma1"};
  Make(false);
  for (const char* item : storeHidden) EXPECT_TRUE(Shown(item)) << item;
  test::WriteBytes(tmp_.File("VersStore.txt"), "");
  // gComuni is reset so the next Make reads the folder afresh instead of reusing what the first
  // form found.
  gComuni = {};
  Make(false);
  for (const char* item : storeHidden) EXPECT_FALSE(Shown(item)) << item;
  for (const char* item : {"Info1", "VideoCorsisuYouTube1", "Livellosuperiore1", "Programma1"})
    EXPECT_TRUE(Shown(item)) << item;
}

TEST_F(MainForm, RemoteSupportOpensTheSupportPageAndRunsNothing) {
  Make(false);
  ASSERT_TRUE(Enabled("AvviasoftwareperTeleassistenza1"));
  Form().Item("AvviaTeleassistenza2")->trigger();
  EXPECT_EQ(shell::LastOpened().rfind("https://", 0), 0u) << shell::LastOpened();
  Form().BitBtn_Tele->click();
  EXPECT_EQ(shell::LastOpened().rfind("https://", 0), 0u);
}

// Programma1 opens the temporary folder itself. The Pdf folder is set to a path that is never
// created, so its item shows exactly one message naming it.
TEST_F(MainForm, FolderItemsOpenTheirFoldersAndReportAMissingOne) {
  gFolders.PdfFolder = tmp_.Path() + "Pdf/";
  Make(false);
  Form().Item("Programma1")->trigger();
  EXPECT_EQ(shell::LastOpened(), tmp_.Path());
  // The scripted UI is cleared so the count below includes only the message from the Pdf item.
  ui::Scripted().Clear();
  Form().Item("ApriCartellaPdf1")->trigger();
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_NE(ui::Scripted().shown[0].text.find("Pdf"), std::string::npos);
}

// Dati1 is wanted only while another tab is shown. Changing the current page updates
// gMainFrame.ShownTab (4 for help), and triggering Dati1 returns to the data tab and sets it back
// to 1.
TEST_F(MainForm, ShownTabEnablesVisualizzaDatiElsewhere) {
  TForm1& form = Make(false);
  form.SetShownTab(1);
  EXPECT_FALSE(form.ItemWanted("Dati1"));
  form.PageControl1->setCurrentWidget(form.TabSheet4_Help);
  EXPECT_EQ(gMainFrame.ShownTab, 4);
  EXPECT_TRUE(Enabled("Dati1"));
  form.Item("Dati1")->trigger();
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1_Dat);
  EXPECT_EQ(gMainFrame.ShownTab, 1);
}

// At rest both stop commands are disabled. Esci1 still requests a stop before closing, and the
// form is shown first so its hiding can be observed.
TEST_F(MainForm, StopIsDisabledAtRestAndEsciStopsAndCloses) {
  TForm1& form = Make(false);
  EXPECT_FALSE(Enabled("ToolButton_Stop"));
  EXPECT_FALSE(Enabled("StopOttimizzazione1"));
  form.show();
  test::PumpEvents();
  form.Item("Esci1")->trigger();
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_FALSE(form.isVisible());
}

// --- Texts

TEST_F(MainForm, TextsFollowTheStockWords) {
  // In panel mode the labels use the panel words, some letter-spaced. Bar mode switches them to
  // the bar words. User words with the feminine flag also change the agreement, so "utilizzati"
  // becomes "utilizzate".
  TForm1& panels = Make(false);
  EXPECT_EQ(FromQ(panels.Label1->text()), "  P a n n e l l i ");
  EXPECT_EQ(FromQ(panels.Label2->text()), "  C o m m e s s a ");
  EXPECT_EQ(FromQ(panels.Label4->text()), "Pannelli utilizzati");
  EXPECT_EQ(FromQ(panels.GroupBox4->title()), " Pannelli");
  EXPECT_EQ(gMainFrame.AllMaterialsEntry, "  - Tutti i materiali -");
  TForm1& bars = Make(true);
  EXPECT_EQ(FromQ(bars.Label1->text()), "  P r o f i l i ");
  EXPECT_EQ(FromQ(bars.Label4->text()), "Profili utilizzati");
  gSysParams.PanelWordUserSg = "Lastra";
  gSysParams.PanelWordUserPl = "Lastre";
  gSysParams.PanelWordFeminine = true;
  TForm1& user = Make(false);
  EXPECT_EQ(FromQ(user.Label4->text()), "Lastre utilizzate");
  EXPECT_EQ(Text("Pannelli1"), "Lastre");
}

// The order suffix is appended after the stock word. GroupBox4 keeps a leading space that
// GroupBox_TgRis does not have.
TEST_F(MainForm, ResultBoxesShowTheOrderName) {
  TForm1& form = Make(false);
  gCurrentFiles.OrderCaptionSuffix = " [Cucina] ";
  form.UpdateResultBoxCaptions();
  EXPECT_EQ(FromQ(form.GroupBox4->title()), " Pannelli [Cucina] ");
  EXPECT_EQ(FromQ(form.GroupBox_TgRis->title()), "Pannelli [Cucina] ");
}

// The PDF manual item appears only once a file exists at GetManualPdfPath and the texts are
// applied again. Language index 3 hides the manual and update items, shows PersonalizzaLingua1,
// and gives Lingua1 the Spanish flag.
TEST_F(MainForm, LanguageDecidesTheFlagAndTheItalianOnlyItems) {
  Make(false);
  // No manual in PDF in the help folder: the item is not offered.
  EXPECT_FALSE(Shown("ManualeinPDF1"));
  const std::string manual = GetManualPdfPath();
  ASSERT_TRUE(fs::CreateDirectories(GetFileDir(manual)));
  test::WriteBytes(manual, "%PDF-1.4\n");
  Form().ApplyMainFormTexts();
  EXPECT_TRUE(Shown("ManualeinPDF1"));
  EXPECT_TRUE(Shown("Aggiornamenti1"));
  EXPECT_FALSE(Shown("PersonalizzaLingua1"));
  EXPECT_FALSE(Shown("Caratteristichedelprogramma1"));
  gInterp.LanguageIndex = 3;
  Form().ApplyMainFormTexts();
  EXPECT_FALSE(Shown("ManualeinPDF1"));
  EXPECT_FALSE(Shown("Aggiornamenti1"));
  EXPECT_TRUE(Shown("PersonalizzaLingua1"));
  // Icons are compared as 16-pixel images, because two QIcon objects built separately are not
  // compared by content.
  EXPECT_EQ(Form().Item("Lingua1")->icon().pixmap(16).toImage(),
            MainIcon(TMainIcon::FlagSpanish).pixmap(16).toImage());
}

// The lambda reads visibility from the toolbar action that holds the widget, since hiding is done
// on the action. At width 1000 both the indicator and the logo show. At 880 only the indicator is
// dropped, and at 860 the logo is dropped too. Returning to 1000 brings them back.
TEST_F(MainForm, ModeIndicatorAndLogoNeedRoom) {
  TForm1& form = Make(false);
  auto shown = [&form](QWidget* w) {
    for (QAction* a : form.ToolBar1->actions())
      if (form.ToolBar1->widgetForAction(a) == w) return a->isVisible();
    return false;
  };
  form.resize(1000, 700);
  form.UpdateModeIndicator();
  EXPECT_TRUE(shown(form.Label28));
  EXPECT_EQ(FromQ(form.Label28->text()), " R");
  EXPECT_EQ(FromQ(form.Label28->toolTip()), "L'ottimizzazione attiva \xE8 quella \"Rettangolare\"");
  form.resize(880, 700);
  form.UpdateModeIndicator();
  EXPECT_FALSE(shown(form.Label28));
  EXPECT_TRUE(shown(form.Image2));
  form.resize(860, 700);
  form.UpdateModeIndicator();
  EXPECT_FALSE(shown(form.Image2));
  form.resize(1000, 700);
  form.UpdateModeIndicator();
  EXPECT_TRUE(shown(form.Image2));
  TForm1& bars = Make(true);
  EXPECT_EQ(FromQ(bars.Label28->text()), " L");
  EXPECT_EQ(FromQ(bars.Image2->toolTip()).rfind("Talvem Versione del ", 0), 0u);
}

// Panel 0 shows the unit. Panel 2 composes the limits: 90 minutes prints as T=01:30:00, 12500
// trials as "12.500", and the cut limits as L=800 H=600.
TEST_F(MainForm, StatusBarShowsTheUnitAndTheRunParameters) {
  gSysParams.SelectedOtzKind = 1;
  gSysParams.MaxMinutes = 90;
  gSysParams.Coverage = 96;
  gSysParams.FixMaxTrials = true;
  gSysParams.MaxTrials = 12500;
  gSysParams.MaxCutWidth = 800;
  gSysParams.MaxCutHeight = 600;
  TForm1& form = Make(false);
  EXPECT_EQ(FromQ(form.StatusPanel[0]->text()), " U.M. mm");
  EXPECT_EQ(FromQ(form.StatusPanel[2]->text()),
            "Ottimizzazione Elaborata - Limitatori: T=01:30:00 C=96%  I=12.500 - Taglio: (S=5) L=800 H=600 \xB0");
}

// Each drawing option hides the ones that depend on it. Turning cuts off hides cut numbers and
// clears ShowCutNumbers. Turning pieces off as well hides colours. The remnants option goes only
// when CheckBox_VisRes is turned off.
TEST_F(MainForm, DrawingOptionsDependOnEachOther) {
  gGlobal.CutSequenceMode = 1;
  TForm1& form = Make(false);
  EXPECT_FALSE(form.CheckBox_NumVisTgl->isHidden());
  EXPECT_TRUE(gMainCaptions.ShowCutNumbers);
  form.CheckBox_VisTgl->click();  // "Tagli" off: no cut numbers
  EXPECT_TRUE(form.CheckBox_NumVisTgl->isHidden());
  EXPECT_FALSE(gMainCaptions.ShowCutNumbers);
  EXPECT_FALSE(form.CheckBox_VisScr->isHidden());
  form.CheckBox_VisPez->click();  // no pieces and no numbers: no colours
  EXPECT_TRUE(form.CheckBox_VisCol->isHidden());
  EXPECT_FALSE(form.CheckBox_VisScr->isHidden());  // the remnants are still drawn
  form.CheckBox_VisRes->click();
  EXPECT_TRUE(form.CheckBox_VisScr->isHidden());
}

// Help files are named by field number with two digits, so stock field 4 reads Form_pan04.rtf. Its
// first line gets "   (mm)" appended, while order field 1 is shown unchanged. A missing file
// empties the text and StockHelpShownFile.
TEST_F(MainForm, FieldHelpLoadsTheColumnsFileWithTheUnitOnSizes) {
  fs::CreateDirectory(tmp_.File("Help"));
  test::WriteBytes(tmp_.File("Help/Form_pan04.rtf"), "{\\rtf1 Larghezza del pannello\\par Seconda riga}");
  test::WriteBytes(tmp_.File("Help/Form_ordB01.rtf"), "{\\rtf1 Riferimento e bordatura}");
  TForm1& form = Make(false);
  form.ShowStockFieldHelp(4);
  EXPECT_EQ(form.RichEdit_pan->document()->firstBlock().text(), QString("Larghezza del pannello   (mm)"));
  EXPECT_NE(gMainLook.StockHelpShownFile.find("Form_pan04.rtf"), std::string::npos);
  form.ShowOrderFieldHelp(1);
  EXPECT_EQ(form.RichEdit_ord->toPlainText(), QString("Riferimento e bordatura"));
  form.ShowStockFieldHelp(2);  // no such file
  EXPECT_TRUE(form.RichEdit_pan->toPlainText().isEmpty());
  EXPECT_TRUE(gMainLook.StockHelpShownFile.empty());
}

// The current cell's material is trimmed, so " MDF " is looked up as "MDF". Moving to a row
// without material clears the name and hides the Image_Foto label.
TEST_F(MainForm, PhotoOfTheCurrentMaterialIsLookedUpOncePerMaterial) {
  gGlobal.MaterialPhotos = true;
  TForm1& form = Make(false);
  form.resize(1366, 768);
  form.show();
  test::PumpEvents(5);
  GridData& stock = gMainGrids.StringGrid_pan;
  stock.SetCell(2, 1, " MDF ");
  stock.SetCell(2, 2, "MDF");
  stock.SetCurrent(2, 1);
  form.RefreshStockPhoto();
  EXPECT_EQ(gMainFrame.StockPhotoName, "MDF");
  gMainFrame.StockPhotoName = "MDF";
  stock.SetCurrent(2, 3);  // no material: the picture goes
  form.RefreshStockPhoto();
  EXPECT_EQ(gMainFrame.StockPhotoName, "");
  EXPECT_TRUE(form.FrameVsFt1_Pan->findChild<QLabel*>("Image_Foto")->isHidden());
}

// Locking the column widths in bar mode writes a file whose name ends in _L and fixes the widths.
// The Automatica item deletes that file and frees the widths again.
TEST_F(MainForm, ColumnWidthItemsKeepAndForgetTheWidthsOfTheMode) {
  TForm1& form = Make(true);
  BindAll();
  form.Item("BloccaeMemorizza_pan")->trigger();
  const std::string file = tmp_.File("LCL_Form1_StringGrid_pan_L.dat");
  EXPECT_TRUE(fs::FileExists(file));
  EXPECT_TRUE(GridWidthsFixed(gMainGrids.StringGrid_pan));
  form.Item("Automatica_pan")->trigger();
  EXPECT_FALSE(fs::FileExists(file));
  EXPECT_FALSE(GridWidthsFixed(gMainGrids.StringGrid_pan));
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// Whatever the starting sizes, CentreInputSplitter gives the first pane half the width left after
// the handle, and the two panes differ by at most one pixel.
TEST_F(MainForm, InputGridsShareTheDataTabEqually) {
  TForm1& form = Make(false);
  form.resize(1366, 768);
  form.show();
  test::PumpEvents(5);
  form.PanelDati->setSizes({300, 1000});
  form.CentreInputSplitter();
  const QList<int> sizes = form.PanelDati->sizes();
  EXPECT_EQ(sizes[0], (form.PanelDati->width() - form.PanelDati->handleWidth()) / 2);
  EXPECT_LE(std::abs(sizes[0] - sizes[1]), 1);
}

// With 125% scaling, the stored 800x500 is restored as 1000x625. Saving writes 800 and 500 back,
// so the file never grows on repeated starts. The CRLF search starts at 5 to find the end of the
// second line.
TEST_F(MainForm, ScaledWindowIsStoredWithTheSizeItWasReadWith) {
  gGlobal.FormScaleOn = true;
  gGlobal.FormScalePercent = 125;
  test::WriteBytes(tmp_.File("Form1.pos"), test::CrLf({"800", "500", "10", "20"}));
  TForm1& form = Make(false);
  form.RestoreMainFormPlacement();
  EXPECT_EQ(form.width(), 1000);
  EXPECT_EQ(form.height(), 625);
  form.SaveMainFormPlacement();
  const std::string stored = test::ReadBytes(tmp_.File("Form1.pos"));
  EXPECT_EQ(stored.substr(0, stored.find("\r\n", 5)), "800\r\n500");
}

// Form1's file is written only when the window stands elsewhere than it was
// restored (kept on the desktop) or last written, and never by a run nobody
// watches.
TEST_F(MainForm, TheMainWindowsFileIsWrittenOnlyForAPlaceOfItsOwn) {
  // Mode 2 restores the window exactly as read, so any difference at save time comes from the
  // steps below.
  gGlobal.WindowPlacementMode = 2;  // " libera": restored as read
  // One save attempt: where the window stands at that moment and the lines the file must then
  // hold.
  struct Step {
    QRect place;                       // null: left where it was restored
    std::vector<std::string> written;  // empty: the file is not written
  };
  // The file lines are width, height, top, left. For example "30","40" restores to QRect(40, 30,
  // ...), and a move to (50, 60) writes "60","50".
  struct Case {
    const char* name;
    std::vector<std::string> file;
    bool unattended;
    std::vector<Step> steps;
  } cases[] = {
      {"left as restored", {"900", "600", "30", "40"}, false, {{QRect(40, 30, 900, 600), {}}}},
      {"left where the desktop put it", {"900", "600", "-20", "-1"}, false, {{QRect(), {}}}},
      {"moved, then left", {"900", "600", "30", "40"}, false,
       {{QRect(50, 60, 900, 600), {"900", "600", "60", "50"}}, {QRect(50, 60, 900, 600), {}}}},
      {"resized and back", {"900", "600", "30", "40"}, false,
       {{QRect(40, 30, 800, 600), {"800", "600", "30", "40"}}, {QRect(40, 30, 900, 600), {"900", "600", "30", "40"}}}},
      {"moved in a run nobody watches", {"900", "600", "30", "40"}, true, {{QRect(1, 1, 824, 800), {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own file and unattended flag before the form is built and
    // restored.
    test::WriteBytes(tmp_.File("Form1.pos"), test::CrLf(c.file));
    gStart.UnattendedClose = c.unattended;
    TForm1& form = Make(false);
    form.RestoreMainFormPlacement();
    // Every case's file holds 900x600, so a different size would mean the restore itself went
    // wrong.
    ASSERT_EQ(form.size(), QSize(900, 600));
    for (const Step& step : c.steps) {
      if (!step.place.isNull()) {
        form.resize(step.place.size());
        form.move(step.place.topLeft());
      }
      // The file is overwritten with a marker first, so an unchanged marker proves
      // SaveMainFormPlacement did not write.
      test::WriteBytes(tmp_.File("Form1.pos"), "not written");
      form.SaveMainFormPlacement();
      const std::string expected = step.written.empty() ? "not written" : test::CrLf(step.written);
      EXPECT_EQ(test::ReadBytes(tmp_.File("Form1.pos")), expected)
          << step.place.x() << " " << step.place.y() << " " << step.place.width();
    }
  }
  // The unattended flag is global, so it is reset for the tests that follow.
  gStart.UnattendedClose = false;
}

}  // namespace
}  // namespace talvem
