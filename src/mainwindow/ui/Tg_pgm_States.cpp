// Which commands of the main form are visible and enabled: the grid
// commands as the data change, the result commands, the captions that name
// the current column, and the items that follow the mode and the settings.
#include <QCheckBox>
#include <QFrame>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// The stock grid's commands (main menu, popup) that follow "Salva" of the stock.
const char* const kStockCommands[] = {
    "ToolButton7", "Inserisciriga_pan1", "Seleziona_pan1", "Aggiungi_pan1", "Importaeaggiungi_pan1",
    "Incollaedaggiungidaappunti2_pan", "Salva_pan1", "Salvaconnome_pan1", "Ordina_pan1", "Ordina1p",
    "Ordinadecr_pan1", "Stampa_pan1", "AggiornaTabellaMateriali1", "CaricaPnellaTabellaMateriali1", "Trova_pan1",
    "Trovasucc_pan1", "Modificarapidadeidati_pan1", "RuotailPannellodi90_pan1", "AccorpaPannelliuguali1",
    "AccorpaPannelliuguali2", "RuotatuttiiPannellidi90_pan1", "Inserisciriga_pan2", "Seleziona_pan2", "Aggiungi_pan2",
    "Importaeaggiungi_pan2", "Incollaedaggiungidaappunti4_pan", "Salva_pan2", "Salvaconnome_pan2", "Ordina_pan2",
    "Ordina2p", "Ordinadecr_pan2", "Stampa_pan2", "AggiornaTabellaMateriali2", "CaricaPnellaTabellaMateriali2",
    "Trova_pan2", "Trovasucc_pan2", "Modificarapidadeidati_pan2", "RuotailPannellodi90_pan2",
    "RuotatuttiiPannellidi90_pan2"};

// The order grid's commands, main menu and popups, that UpdateOrderCommands turns on and off
// together, as kStockCommands does for the stock grid.
const char* const kOrderCommands[] = {
    "RicercaPannellidisponibili1", "RicercaPannellidisponibili2", "ToolButton83", "Inserisciriga_ord1",
    "Seleziona_ord1", "LeggiAgg_ord1", "Importaedaggiungi_ord1", "Incollaedaggiungidaappunti1_ord", "Salva_ord1",
    "Salvacon_ord1", "Ordina_ord1", "Ordina1o", "Ordinadecr_ord1", "Stampa_ord1", "Trova_ord1", "Trovasucc_ord1",
    "ToolButton73", "Modificarapidadati_ord1", "RuotailPezzodi90_ord1", "RuotatuttiiPezzidi90_ord1",
    "DifferenziaMateriali_ord1", "AccorpaPezziuguali1_Ord", "AccorpaPezziuguali2_Ord", "Inserisciriga_ord2",
    "Seleziona_ord2", "LeggiAgg_ord2", "Importaedaggiungi_ord2", "Incollaedaggiungidaappunti3_ord", "Salva_ord2",
    "Salvacon_ord2", "Ordina_ord2", "Ordina2o", "Ordinadecr_ord2", "Stampa_ord2", "Trova_ord2", "Trovasucc_ord2",
    "Modificarapidadati_ord2", "RuotailPezzodi90_ord2", "RuotatuttiiPezzidi90_ord2", "DifferenziaMateriali_ord2"};

// The items that follow the result tabs.
const char* const kResultCommands[] = {
    "aglio1", "otali1", "Stampa1", "StampaRiepilogo1", "CapovolgiVerticalmentesugi1",
    "CapovolgiOrizzontalmentedxsx1", "CreaPDF1", "EsportainDXF1", "Etichette1", "EtichetteperiResti1",
    "AnalisideiCosti1", "EsportatuttiiRisultati1", "CopiatabellaTotaliinappunti1", "Esporta1", "Salva2",
    "SalvaPianoditaglio1", "SalvaconNome1", "SalvaconNome2", "CaricaiPannellirimanenti1", "CaricaeSalvaiPrimanenti1",
    "Caricaipezzinonprodotti1", "ToolButton78", "ToolButton79", "ToolButton80", "ToolButton92", "ToolButton91b",
    "ToolButton94", "ToolButton47", "PDFdituttiidisegni_RisTot"};

// Items shown only in panel mode: rotation, top-bottom flip and grain.
const char* const kPanelModeItems[] = {
    "RuotailPezzodi90_ord1", "RuotailPezzodi90_ord2", "RuotatuttiiPezzidi90_ord1", "RuotatuttiiPezzidi90_ord2",
    "RuotailPannellodi90_pan1", "RuotailPannellodi90_pan2", "RuotatuttiiPannellidi90_pan1",
    "RuotatuttiiPannellidi90_pan2", "CapovolgiVerticalmentesugi1", "Venaturaorizzontalesututti1",
    "Venaturaorizzontalesututti2", "Venaturaorizzontalesututti3", "Venaturaverticalesututti1",
    "Venaturaverticalesututti2", "Venaturaverticalesututti3", "oglidatutti1", "oglidatutti2",
    "ToglieVenaturadalpezzo1", "NessunaVenatura1", "VenaturaOrizzontale1", "VenaturaVerticale1",
    "InsVenaturaOrizzontalesulpezzo1", "InsVenaturaVerticalesulpezzo1", "Venatura_ord2"};

// The text in row 0 of the grid's current column, which is that column's header. With column 2
// current, it returns Cell(2, 0). The caption, hint and sort texts below are built from it.
std::string Header(const TStringGrid* grid) { return grid->Data().Cell(grid->Data().Col(), 0); }

}  // namespace

// --- Grid commands

void TForm1::UpdateStockCommands(bool enabled) {
  // The commands are wanted only when the caller allows them and IsGridEmptyUpTo finds the stock
  // grid not empty, checked with the limit 3. A false `enabled` turns them all off, whatever the
  // grid holds.
  const bool on = enabled && !IsGridEmptyUpTo(StringGrid_pan->Data(), 3);
  SetWanted("SalvaPannelli1", on);
  for (const char* name : kStockCommands) SetWanted(name, on);
  // Every call clears the grid's highlight by setting it to (-1, -1). SetStockHighlight skips the
  // repaint when the highlight is already cleared.
  SetStockHighlight(-1, -1);
}

// Works the same way as UpdateStockCommands, on the order grid and its own list and highlight.
void TForm1::UpdateOrderCommands(bool enabled) {
  const bool on = enabled && !IsGridEmptyUpTo(StringGrid_ord->Data(), 3);
  SetWanted("SalvaOrdine1", on);
  for (const char* name : kOrderCommands) SetWanted(name, on);
  SetOrderHighlight(-1, -1);
}

// The result tabs are hidden rather than removed, so the tab pages stay in PageControl1 and keep
// their indices. Each one is found again with indexOf.
void TForm1::SetResultTabsVisible(bool visible) {
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2_Tagl), visible);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3_Tot), visible);
}

// The result commands need both the caller's permission and a solution with placed pieces. The
// tabs are shown or hidden first, because ApplyPlanNavigation reads the cuts tab's visibility to
// decide on the preview items.
void TForm1::EnableResultCommands(bool enabled) {
  const bool on = enabled && SolutionPlacedPieces();
  SetResultTabsVisible(on);
  for (const char* name : kResultCommands) SetWanted(name, on);
  const auto& v = gOtzVal;
  // ShownPlanIndex counts from 1. Example: with PlanCount 3 and plan 1 shown, the items that go
  // towards the first plan are off, the items towards the last are on, and the all-plans items are
  // on. With a single plan, all three groups are off.
  ApplyPlanNavigation(on && v.ShownPlanIndex > 1, on && v.ShownPlanIndex < v.PlanCount, on && v.PlanCount > 1);
  // The sort hints name the current column of the totals grid, so they are only rebuilt while
  // there are results.
  if (on) UpdateRisTotSortHints();
  // The stock and order commands get the caller's `enabled` and not `on`. They follow their own
  // grid's data even when there is no solution.
  UpdateStockCommands(enabled);
  UpdateOrderCommands(enabled);
}

// Sets three groups of navigation items at once: the items that move towards the first plan, those
// that move towards the last, and those that act on every plan.
void TForm1::ApplyPlanNavigation(bool towardsFirst, bool towardsLast, bool allPlans) {
  for (const char* name : {"ToolButton_Iniz", "Iniziale1", "ToolButton_Prec", "Precedente1", "ToolButton_PrecDiv",
                           "Precedentediverso1"})
    SetWanted(name, towardsFirst);
  for (const char* name : {"ToolButton_Succ", "Successivo1", "ToolButton_SuccDiv", "Successivodiverso1",
                           "ToolButton_Fine", "Finale1"})
    SetWanted(name, towardsLast);
  for (const char* name : {"ToolButton27", "ToolButton39", "ToolButton63", "ToolButton77", "ToolButton89",
                           "Stampatuttiidisegni1", "PDFdituttiidisegni1", "DXFdituttiidisegni1",
                           "Etichettetuttiidisegni1"})
    SetWanted(name, allPlans);
  // The previews need more than one plan and a visible cuts tab. EnableResultCommands sets that
  // tab's visibility before calling here.
  const bool preview = allPlans && PageControl1->isTabVisible(PageControl1->indexOf(TabSheet2_Tagl));
  SetWanted("Anteprima1", preview);
  SetWanted("Anteprimamultipla1", preview);
}

// Example: with header H, the first four items read the translated "Ordina" followed by " (H)".
// The other sort items keep the plain translated word, whatever column is current.
void TForm1::UpdateStockColumnCaptions() {
  const std::string header = Header(StringGrid_pan);
  const std::string sort = Translate("Ordina") + " (" + header + ")";
  for (const char* name : {"Ordina_pan1", "Ordina_pan2", "Ordinadecr_pan1", "Ordinadecr_pan2"}) SetCaption(name, sort);
  for (const char* name : {"Ordina_pan3", "Ordina_pan3b", "Ordina1p", "Ordina2p"}) SetCaption(name, Translate("Ordina"));
  for (const char* name : {"Modificarapidadeidati_pan1", "Modificarapidadeidati_pan2"})
    SetCaption(name, Translate("Modifica rapida") + " (" + header + ")");
  for (const char* name : {"Incollacolonnadaappunti_pan1", "Incollacolonnadaappunti_pan2"})
    SetCaption(name, Translate("Incolla nella colonna") + " \"" + header + "\"");
}

// Same captions as for the stock grid, on the order grid's items.
void TForm1::UpdateOrderColumnCaptions() {
  const std::string header = Header(StringGrid_ord);
  const std::string sort = Translate("Ordina") + " (" + header + ")";
  for (const char* name : {"Ordina_ord1", "Ordina_ord2", "Ordinadecr_ord1", "Ordinadecr_ord2"}) SetCaption(name, sort);
  for (const char* name : {"Ordina_ord3", "Ordina_ord3b", "Ordina1o", "Ordina2o"}) SetCaption(name, Translate("Ordina"));
  for (const char* name : {"Modificarapidadati_ord1", "Modificarapidadati_ord2"})
    SetCaption(name, Translate("Modifica rapida") + " (" + header + ")");
  for (const char* name : {"Incollacolonnadaappunti_ord1", "Incollacolonnadaappunti_ord2"})
    SetCaption(name, Translate("Incolla nella colonna") + " \"" + header + "\"");
  // Only the order grid has the "Differenzia" item. Its caption names the current column too.
  SetCaption("Insxcolonna1", Translate("Differenzia") + " x " + header);
}

// The hints of the two sort buttons of the totals grid name its current column. The grid's
// highlight is cleared as well.
void TForm1::UpdateRisTotSortHints() {
  const std::string header = Header(StringGrid_RisTot);
  SetHint("ToolButton85", Translate("Ordinamento crescente") + " 1..9 (" + header + ")");
  SetHint("ToolButton86", Translate("Ordinamento decrescente") + " 9..1 (" + header + ")");
  SetRisTotHighlight(-1, -1);
}

// --- Highlights

void TForm1::SetStockHighlight(int col, int row) {
  // The highlight is kept in gMainLook. The viewport is repainted only when the cell really
  // changes, so repeated clears cost nothing.
  auto& l = gMainLook;
  if (l.StockHighlightCol == col && l.StockHighlightRow == row) return;
  l.StockHighlightCol = col;
  l.StockHighlightRow = row;
  StringGrid_pan->viewport()->update();
}

void TForm1::SetOrderHighlight(int col, int row) {
  auto& l = gMainLook;
  if (l.OrderHighlightCol == col && l.OrderHighlightRow == row) return;
  l.OrderHighlightCol = col;
  l.OrderHighlightRow = row;
  StringGrid_ord->viewport()->update();
}

void TForm1::SetRisTotHighlight(int col, int row) {
  auto& l = gMainLook;
  if (l.RisTotHighlightCol == col && l.RisTotHighlightRow == row) return;
  l.RisTotHighlightCol = col;
  l.RisTotHighlightRow = row;
  StringGrid_RisTot->viewport()->update();
}

// --- Menus from the mode and the settings

void TForm1::UpdateMenusFromSettings() {
  // Panel mode is the opposite of linear mode. The steps below show the items of one mode and hide
  // the other's.
  const bool panel = !gGlobal.LinearMode;
  const auto& s = gSysParams;
  const auto& u = gGlinou;

  // 1. Bar code into the reference.
  const bool barcode = s.BarcodeInReference && CanBeEanNumber(u.BarcodeCounter);
  // The barcode items are shown only when the setting is on and CanBeEanNumber accepts the current
  // counter.
  for (const char* name : {"InsCodiceaBarre_ord1", "ToolButton70", "InsCodiceaBarre_ord2"}) SetShown(name, barcode);
  // 2. Rotation, top-bottom flip and grain only for panels.
  for (const char* name : kPanelModeItems) SetShown(name, panel);
  // 3. Photos of the materials.
  ShowPhotoPanels();
  // 4. The order's reference header and the edge-banding items.
  SetReferenceColumnHeader();
  // 5. The automatic test.
  SetShown("ToolButton_Test3", u.ShowAboutAtStart);
  // 6. The last remnant.
  CheckBox_NoRst->setHidden(!((CheckBox_NoUltm->isHidden() || !CheckBox_NoUltm->isChecked()) &&
                              s.LastRemnantMinW > 0 && (s.LastRemnantMinH > 0 || !panel)));
  // 7. Waste over the pieces produced.
  const bool wasShown = !CheckBox_ppp->isHidden();
  // Before this, the checkbox's old visibility is taken. The box is then shown exactly when
  // WasteByProduced is set.
  CheckBox_ppp->setHidden(!gGlobal.WasteByProduced);
  if (wasShown == gGlobal.WasteByProduced && gOtzVal.PlanCount > 0 && OnTotalsOptions) OnTotalsOptions();
  // 8. The history of plans.
  SetShown("ApriStorico1", gGlobal.AutoHistory);
  // 9. Remaining stock into the materials table.
  const bool remnants = u.StockTableUpdate == 1 || u.StockTableUpdate == 2;
  // The remnant items are shown for the values 1 and 2 of StockTableUpdate. Any other value hides
  // both.
  SetShown("ToolButton96", remnants);
  SetShown("AggiornaRimanenzenellaTabellaMateriali1", remnants);
  // 10 and 12. The saw exports work on bars only.
  for (const auto& [menu, button, popup] : {std::tuple{"EsportaperCURSAL1", "ToolButton97", "EsportaperCURSAL_RisTot"},
                                            std::tuple{"EsportaperXSMART1", "ToolButton98", "EsportaperXSMART_RisTot"}}) {
    // For each of the two exports, the menu item is always shown but enabled only in linear mode.
    // The tool button and the popup item are shown and enabled only in linear mode.
    SetShown(menu, true);
    SetShown(button, !panel);
    SetWanted(button, !panel);
    SetWanted(menu, !panel);
    SetWanted(popup, !panel);
    SetShown(popup, !panel);
  }
  // 11. Cut numbering.
  const bool sequence = panel && gGlobal.CutSequenceMode > 0;
  // The cut numbering items need both panel mode and a positive CutSequenceMode.
  SetShown("CreaProgressivoTagli1", sequence);
  SetShown("CreailProgressivoTaglidelPannelloattivo1", sequence);
  // 13. The cut numbers drawn.
  CheckBox_NumVisTgl->setText(ToQ("N. " + std::to_string(gGlobal.CutSequenceMode)));
  // 14.
  RepaintToolBars();
}

// Shows or hides both photo panels and the photo checkbox, and sets the photo pane widths only
// while the photos are shown.
void TForm1::ShowPhotoPanels() {
  const bool photos = gGlobal.MaterialPhotos;
  Panel_FotoPan->setHidden(!photos);
  Panel_FotoOrd->setHidden(!photos);
  CheckBox_VisFto->setHidden(!photos);
  // Hidden panels keep the splitter sizes they had.
  if (!photos) return;
  // Both photo panels are measured against the stock side.
  const int width = Panel_HlpPan->width();
  const int height = Panel_HlpPan->height();
  // PhotoPanelWidth turns each side's stored width into pixels, using the stock side's width and
  // height.
  const int pan = PhotoPanelWidth(gGlinou.PhotoPanelWidthPan, width, height);
  const int ord = PhotoPanelWidth(gGlinou.PhotoPanelWidthOrd, width, height);
  // The help text gets what is left of the splitter, at least 1. Example: a width of 500 and a
  // photo of 120 give {380, 120}. A width of 100 and a photo of 150 give {1, 150}.
  Panel_HlpPan->setSizes({std::max(Panel_HlpPan->width() - pan, 1), pan});
  // The order split subtracts from its own splitter's width, while its photo width was measured
  // against the stock side.
  Panel_HlpOrd->setSizes({std::max(Panel_HlpOrd->width() - ord, 1), ord});
}

// Shows the edge-banding items with the setting, then runs the reference header hook. A hook that
// is not set is skipped.
void TForm1::SetReferenceColumnHeader() {
  const bool banding = gSysParams.EdgeBanding;
  for (const char* name : {"Bordatura1", "Bordatura2", "ToolButton82_BrTg"}) SetShown(name, banding);
  if (OnReferenceHeader) OnReferenceHeader();
}

// The three install and update items are shown only when IsNotStoreEdition is true. The rest are
// shown in every edition.
void TForm1::SetHelpMenuByInstallation() {
  const bool notStore = IsNotStoreEdition();
  for (const char* name : {"Aggiornamentionline1", "ComeutilizzarlosuunachiavettaUSB1", "ComedisinstallareilProgramma1"})
    SetShown(name, notStore);
  for (const char* name : {"Info1", "VideoCorsisuYouTube1", "Livellosuperiore1", "Programma1",
                           "ImportaDatidallaVersionePrecedente1"})
    SetShown(name, true);
}

}  // namespace talvem
