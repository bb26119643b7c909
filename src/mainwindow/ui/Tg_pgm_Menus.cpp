// The main menu and the popup menus of the main form. Captions are the
// Italian design texts; "{Pl}" / "{Sg}" stand for the plural / singular stock
// word (lower case "{pl}" / "{sg}"), "{W}" for the plural stock word as shown.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "core/TgGlobal_Codes.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

using I = TMainIcon;

// Colour codes of the grain items (their tags).
constexpr TColourCode kColourGrainH = 15;
// The grain codes sit just above the colour codes 0 to 14 given to the colour popup's items, so
// the shared handler "p1Click" gets a tag that never collides between a colour and a grain. Tag 0
// serves both "no colour" and "no grain".
constexpr TColourCode kColourGrainV = 16;

// The name of an item in the grid's menu (twin 1) or in its popup (twin 2).
const char* T(int twin, const char* menu, const char* popup) { return twin == 1 ? menu : popup; }
// Shortcuts belong to the main menu's item only, so that no key is claimed twice.
const char* K(int twin, const char* keys) { return twin == 1 ? keys : nullptr; }

}  // namespace

// Adds a top-level menu to the menu bar, which owns it, and registers its action under the given
// name with no handler name. The bar shows menus in the order they are added, and MainMenu1 must
// already exist.
QMenu* TForm1::AddTopMenu(const char* name, const std::string& caption) {
  auto* menu = new QMenu(MainMenu1);
  menu->setObjectName(QString::fromLatin1(name));
  MainMenu1->addMenu(menu);
  Register(menu->menuAction(), name, caption, nullptr);
  return menu;
}

// Works like AddTopMenu but nests the menu under parent, which owns it. The icon is set on the
// submenu's action only when one is given, so TMainIcon::None leaves the entry without a picture.
QMenu* TForm1::AddSubmenu(QMenu* parent, const char* name, const std::string& caption, TMainIcon icon) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QString::fromLatin1(name));
  parent->addMenu(menu);
  Register(menu->menuAction(), name, caption, nullptr);
  if (icon != TMainIcon::None) menu->menuAction()->setIcon(MainIcon(icon));
  return menu;
}

// Creates one command item owned by its menu and registers it with name, caption and handler name.
// The handler name is the key that the Bind functions pass to BindHandler, so several items naming
// one handler run one command. The tag is stored as the dynamic property "tag" on every item;
// items sharing a handler differ only by it (colour codes, grain codes, zoom percent).
QAction* TForm1::AddItem(QMenu* menu, const char* name, const std::string& caption, const char* handler,
                         TMainIcon icon, const char* shortcut, int tag) {
  auto* action = new QAction(menu);
  Register(action, name, caption, handler);
  if (icon != TMainIcon::None) action->setIcon(MainIcon(icon));
  // Keys are parsed from portable text such as "Ctrl+Shift+G"; a null shortcut leaves the item
  // with none.
  if (shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  action->setProperty("tag", tag);
  menu->addAction(action);
  return action;
}

// Builds the menu bar in its shown order: File, Ottimizza, the stock word, Commessa, Piano di
// taglio, the utilities menu, Help and Assistenza. The stock and order menus are built as twin 1,
// the twin that alone receives the keys passed through K.
void TForm1::BuildMainMenu() {
  // MainMenu1 has to exist before the first AddTopMenu call, which adds each menu to it.
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  setMenuBar(MainMenu1);
  BuildFileMenu(AddTopMenu("File1", " File "));
  QMenu* otz = AddTopMenu("Ottimizza1", "Ottimizza");
  AddItem(otz, "AvviaOttimizzazione1", "Avvia Ottimizzazione", "ToolButton20_OtzClick", I::Optimise, "F10");
  // The six optimisation-mode items all carry tgDitto 1, which sets them apart as a group from the
  // plan menu's Tagli and Totali items, which carry 2. AddItem returns the action so the property
  // can be chained.
  AddItem(otz, "Standard1", "Standard", "Standard1Click")->setProperty("tgDitto", 1);
  AddItem(otz, "Elaborata1", "Elaborata", "Elaborata1Click")->setProperty("tgDitto", 1);
  AddItem(otz, "Automatica1", "Automatica", "Automatica1Click", I::None, "Shift+F11")->setProperty("tgDitto", 1);
  AddItem(otz, "Combinata1", "Combinata", "Combinata1Click")->setProperty("tgDitto", 1);
  AddItem(otz, "Ascelta1", "a scelta", "Ascelta1Click", I::Choice, "F11")->setProperty("tgDitto", 1);
  AddItem(otz, "Rapida2", "Rapida", "Rapida2Click", I::Quick)->setProperty("tgDitto", 1);
  otz->addSeparator();
  AddItem(otz, "StopOttimizzazione1", "Stop Ottimizzazione", "ToolButton_StopClick", I::Stop, "F8");
  BuildStockMenu(AddTopMenu("Pannelli1", "{W}"), 1);
  BuildOrderMenu(AddTopMenu("Commessa1", "Commessa"), 1);
  BuildPlanMenu(AddTopMenu("Pianoditaglio1", "Piano di taglio"));
  BuildUtilitiesMenu(AddTopMenu("Utilit1", "Utilit\xE0"));
  QMenu* help = AddTopMenu("Help1", "Help");
  // Help is created first, so it sits left of Assistenza. Both are filled by one call because the
  // Assistenza items repeat Help's commands.
  BuildHelpMenus(help, AddTopMenu("Assistenza1", "Assistenza"));
}

// File holds three submenus, for the plan, the stock and the order. Each New, Open and Save item
// uses the same handler name as its counterpart in the plan, stock or order menu, so both routes
// run the same command. Only the plan submenu has Save As and the history item here.
void TForm1::BuildFileMenu(QMenu* menu) {
  QMenu* plan = AddSubmenu(menu, "PianoditaglioFile1", "Piano di taglio", I::Catalogue);
  AddItem(plan, "Nuovo2", "Nuovo", "Nuovo2Click", I::New);
  AddItem(plan, "LeggiSoluzione1", "Apri", "LeggiSoluzione1Click", I::Open);
  AddItem(plan, "SalvaPianoditaglio1", "Salva", "SalvaSoluzione1Click", I::Save);
  AddItem(plan, "SalvaconNome1", "Salva con Nome", "SalvaconNome1Click", I::SaveAs);
  AddItem(plan, "ApriStorico1", "Apri da Storico", "ApriStorico1Click", I::History);
  QMenu* stock = AddSubmenu(menu, "PannelliFile1", "{W}", I::Materials);
  AddItem(stock, "NuovoPannelli1", "Nuovo", "Nuovo_pan1Click", I::New);
  AddItem(stock, "ApriPannelli1", "Apri", "Leggi_pan1Click", I::Open);
  AddItem(stock, "SalvaPannelli1", "Salva", "Salva_pan1Click", I::Save);
  QMenu* order = AddSubmenu(menu, "CommessaFile1", "Commessa", I::OrderData);
  AddItem(order, "NuovaCommessa1", "Nuova", "Nuovo_ord1Click", I::New);
  AddItem(order, "ApriCommessa1", "Apri", "Leggi_ord1Click", I::Open);
  AddItem(order, "SalvaOrdine1", "Salva", "Salva_ord1Click", I::Save);
  menu->addSeparator();
  AddItem(menu, "TestAutomatico1", "Test Automatico", "TestAutomatico1Click", I::Test, "Ctrl+A");
  menu->addSeparator();
  AddItem(menu, "Esci1", "Esci", "Esci1Click", I::Exit);
}

// Fills either the stock grid's main menu (tw 1) or its popup (tw 2) with the same items in the
// same order. T picks a distinct object name per twin, so each name is registered once, while the
// handler name is shared, so an item and its twin run the same command.
void TForm1::BuildStockMenu(QMenu* m, int tw) {
  AddItem(m, T(tw, "Seleziona_pan1", "Seleziona_pan2"), "Seleziona Materiale", "ToolButton_pmClick", I::MaterialSelect);
  // Handler names need not match the twin. "Inserisciriga_pan1" and "Inserisciriga_pan2" both use
  // the "_pan1Click" handler, and several items below use a "_pan2Click" handler from both twins.
  AddItem(m, T(tw, "Inserisciriga_pan1", "Inserisciriga_pan2"), "Inserisci riga", "Inserisciriga_pan1Click",
          I::InsertRow);
  AddItem(m, T(tw, "Calcolatrice_pan1", "Calcolatrice_pan2"), "Calcolatrice", "Calcolatrice_pan1Click",
          I::Calculator);
  // This activation submenu holds three nested submenus (Riferimenti, Materiali, Note), each named
  // per twin like its items.
  QMenu* act = AddSubmenu(m, T(tw, "AttivaDisattiva_pan1", "AttivaDisattiva_pan2"), "Attiva / Disattiva",
                          I::ToggleRow);
  AddItem(act, T(tw, "Disattiva_pan1", "Disattiva_pan2"), "Disattiva tutti", "Disattiva_pan2Click");
  AddItem(act, T(tw, "Attivaanche_pan1", "Attivaanche_pan2"), "Attiva anche", "Attivaanche_pan2Click");
  QMenu* refs = AddSubmenu(act, T(tw, "Riferimenti_pan1", "Riferimenti_pan2"), "Riferimenti");
  AddItem(refs, T(tw, "AttivasoloRif_pan1", "AttivasoloRif_pan2"), "Attiva solo Rif", "AttivasoloRif_pan1Click");
  AddItem(refs, T(tw, "AttivaancheRif_pan1", "AttivaancheRif_pan2"), "Attiva anche Rif", "AttivaancheRif_pan1Click");
  QMenu* mats = AddSubmenu(act, T(tw, "Materiali_pan1", "Materiali_pan2"), "Materiali");
  AddItem(mats, T(tw, "Solo_pan1", "Solo_pan2"), "Solo", "Solo_pan2Click");
  AddItem(mats, T(tw, "Tutti_pan1", "Tutti_pan2"), "Attiva tutti", "Tutti_pan2Click");
  QMenu* notes = AddSubmenu(act, T(tw, "Note_pan1", "Note_pan2"), "Note");
  AddItem(notes, T(tw, "AttivasoloNote_pan1", "AttivasoloNote_pan2"), "Attiva solo Note", "AttivasoloNote_pan1Click");
  AddItem(notes, T(tw, "AttivaancheNote_pan1", "AttivaancheNote_pan2"), "Attiva anche Note",
          "AttivaancheNote_pan1Click");
  AddItem(m, T(tw, "RicercaPannellidisponibili1", "RicercaPannellidisponibili2"), "Ricerca {Pl} disponibili",
          "RicercaPannellidisponibili1Click", I::FindStock);
  m->addSeparator();
  AddItem(m, T(tw, "Nuovo_pan1", "Nuovo_pan2"), "Nuovo", "Nuovo_pan1Click", I::New);
  AddItem(m, T(tw, "Leggi_pan1", "Leggi_pan2"), "Apri", "Leggi_pan1Click", I::Open);
  AddItem(m, T(tw, "Aggiungi_pan1", "Aggiungi_pan2"), "Apri ed aggiungi", "Aggiungi_pan1Click");
  // ToolButton43Click is the same handler as the order menu's "Carica i pezzi non prodotti" and
  // the Totali popup's "Riporta le rimanenze in tabella".
  AddItem(m, T(tw, "CaricaiPannellirimanenti1", "CaricaiPannellirimanenti2"), "Carica i {Pl} rimanenti",
          "ToolButton43Click", I::CarryBack);
  AddItem(m, T(tw, "CaricaeSalvaiPrimanenti1", "CaricaeSalvaiPrimanenti2"), "Carica e Salva i P. rimanenti",
          "CaricaeSalvaiPrimanenti1Click");
  AddItem(m, T(tw, "Importa_pan1", "Importa_pan2"), "Importa", "Importa_pan1Click", I::Import);
  AddItem(m, T(tw, "Importaeaggiungi_pan1", "Importaeaggiungi_pan2"), "Importa ed aggiungi",
          "Importaeaggiungi_pan1Click");
  // The paste items carry the twin number in the middle of the name ("2" and "4" for the stock),
  // not at the end; these names must be used exactly as written.
  AddItem(m, T(tw, "Incolladaappunti2_pan", "Incolladaappunti4_pan"), "Incolla da appunti",
          "Incolladaappunti2_panClick", I::Paste);
  AddItem(m, T(tw, "Incollaedaggiungidaappunti2_pan", "Incollaedaggiungidaappunti4_pan"),
          "Incolla ed aggiungi da appunti", "Incollaedaggiungidaappunti2_panClick");
  AddItem(m, T(tw, "Incollacolonnadaappunti_pan1", "Incollacolonnadaappunti_pan2"), "Incolla nella colonna",
          "Incollacolonnadaappunti_pan2Click");
  AddItem(m, T(tw, "Salva_pan1", "Salva_pan2"), "Salva", "Salva_pan1Click", I::Save);
  AddItem(m, T(tw, "Salvaconnome_pan1", "Salvaconnome_pan2"), "Salva con nome", "Salvaconnome_pan1Click", I::SaveAs);
  m->addSeparator();
  // The three sort items share the caption "Ordina" and differ by icon and handler: plain,
  // ascending and descending.
  QMenu* sort = AddSubmenu(m, T(tw, "Ordina1p", "Ordina2p"), "Ordina", I::Sort);
  AddItem(sort, T(tw, "Ordina_pan3", "Ordina_pan3b"), "Ordina", "Ordina_pan3Click", I::Sort);
  AddItem(sort, T(tw, "Ordina_pan1", "Ordina_pan2"), "Ordina", "Ordina_pan1Click", I::SortAsc);
  AddItem(sort, T(tw, "Ordinadecr_pan1", "Ordinadecr_pan2"), "Ordina", "Ordinadecr_pan1Click", I::SortDesc);
  AddItem(m, T(tw, "Stampa_pan1", "Stampa_pan2"), "Stampa", "Stampa_pan1Click", I::Print);
  AddItem(m, T(tw, "AggiornaTabellaMateriali1", "AggiornaTabellaMateriali2"), "Aggiorna Tabella Materiali",
          "AggiornaTabellaMateriali1Click", I::UpdateMaterials);
  AddItem(m, T(tw, "CaricaPnellaTabellaMateriali1", "CaricaPnellaTabellaMateriali2"),
          "Carica P. nella Tabella Materiali", "CaricaPnellaTabellaMateriali1Click");
  AddItem(m, T(tw, "AccorpaPannelliuguali1", "AccorpaPannelliuguali2"), "Accorpa {Pl} uguali",
          "AccorpaPannelliuguali1Click", I::Merge);
  m->addSeparator();
  // Ctrl+G and Ctrl+Shift+G belong to the stock menu's find items. The order menu uses Ctrl+F and
  // the Totali popup Ctrl+H, so the three tables each have their own find keys.
  AddItem(m, T(tw, "Trova_pan1", "Trova_pan2"), "Trova", "Trova_pan1Click", I::Find, K(tw, "Ctrl+G"));
  AddItem(m, T(tw, "Trovasucc_pan1", "Trovasucc_pan2"), "Trova successivo", "Trovasucc_pan1Click", I::FindNext,
          K(tw, "Ctrl+Shift+G"));
  AddItem(m, T(tw, "Vaiallaprimariga1_pan", "Vaiallaprimariga2_pan"), "Vai alla prima riga",
          "Vaiallaprimariga1_panClick", I::FirstRow);
  AddItem(m, T(tw, "Vaiallultimariga1_pan", "Vaiallultimariga2_pan"), "Vai all'ultima riga",
          "Vaiallultimariga1_panClick", I::LastRow);
  AddItem(m, T(tw, "Modificarapidadeidati_pan1", "Modificarapidadeidati_pan2"), "Modifica rapida dei dati",
          "Modificarapidadeidati_pan1Click", I::Params);
  // There are two rotation items, one for the single panel and one for all of them; only the first
  // has an icon.
  AddItem(m, T(tw, "RuotailPannellodi90_pan1", "RuotailPannellodi90_pan2"), "Ruota il {Sg} di 90\xB0",
          "RuotailPannellodi90_pan1Click", I::Rotate);
  AddItem(m, T(tw, "RuotatuttiiPannellidi90_pan1", "RuotatuttiiPannellidi90_pan2"), "Ruota tutti i {Pl} di 90\xB0",
          "RuotatuttiiPannellidi90_pan1Click");
  m->addSeparator();
  AddItem(m, T(tw, "Cancellariga_pan1", "Cancellariga_pan2"), "Cancella riga", "Cancellariga_pan1Click", I::DeleteRow);
}

// Order twin of BuildStockMenu, with the same T and K pairing. It adds barcode entry, material
// choice, order data, colour and banding items. In the popup only, it adds per-piece grain items
// in a submenu.
void TForm1::BuildOrderMenu(QMenu* m, int tw) {
  AddItem(m, T(tw, "Seleziona_ord1", "Seleziona_ord2"), "Seleziona Materiale", "ToolButton_omClick", I::MaterialSelect);
  // The popup's barcode item came first, so the names run the other way.
  AddItem(m, T(tw, "InsCodiceaBarre_ord2", "InsCodiceaBarre_ord1"), "Ins. Codice a Barre", "ToolButton70Click",
          I::Barcode);
  AddItem(m, T(tw, "Inserisciriga_ord1", "Inserisciriga_ord2"), "Inserisci riga", "Inserisciriga_ord1Click",
          I::InsertRow);
  AddItem(m, T(tw, "Calcolatrice_ord1", "Calcolatrice_ord2"), "Calcolatrice", "Calcolatrice_ord1Click", I::Calculator);
  // Both twins run the "_ord2Click" handler here, whichever name the item has.
  AddItem(m, T(tw, "Cancellariga_ord1", "Cancellariga_ord2"), "Cancella riga", "Cancellariga_ord2Click", I::DeleteRow);
  QMenu* act = AddSubmenu(m, T(tw, "AttivaDisattiva_ord1", "AttivaDisattiva_ord2"), "Attiva / Disattiva",
                          I::ToggleRow);
  // Here the twins differ in caption as well as in name, as they do for Nuovo and Nuova below; the
  // handler stays shared.
  AddItem(act, T(tw, "Tutto_ord1", "Tutto_ord2"), tw == 1 ? "Attiva tutte" : "Attiva tutti", "Tutto_ord1Click");
  AddItem(act, T(tw, "Disattiva_ord1", "Disattiva_ord2"), tw == 1 ? "Disattiva tutte" : "Disattiva tutti",
          "Disattiva_ord1Click");
  QMenu* refs = AddSubmenu(act, T(tw, "Riferimenti_ord1", "Riferimenti_ord2"), "Riferimenti");
  AddItem(refs, T(tw, "AttivasoloRif_ord1", "AttivasoloRif_ord2"), "Attiva solo Rif", "AttivasoloRif_ord1Click");
  AddItem(refs, T(tw, "AttivaancheRif_ord1", "AttivaancheRif_ord2"), "Attiva anche Rif", "AttivaancheRif_ord1Click");
  QMenu* mats = AddSubmenu(act, T(tw, "Materiali_ord1", "Materiali_ord2"), "Materiali");
  AddItem(mats, T(tw, "Solo_ord1", "Solo_ord2"), "Solo", "Solo_ord1Click");
  AddItem(mats, T(tw, "Attivaanche_ord1", "Attivaanche_ord2"), "Attiva anche", "Attivaanche_ord2Click");
  // "Scegli ..." appears only in the order's Materiali submenu; the stock's Materiali submenu has
  // no choice item.
  AddItem(mats, T(tw, "Scegli1", "Scegli2"), "Scegli ...", "Scegli1Click", I::ChooseMaterial);
  QMenu* notes = AddSubmenu(act, T(tw, "Note_ord1", "Note_ord2"), "Note");
  // The popup twin's note names are spelled with a lower-case n ("Attivasolonote_ord2"); any
  // lookup by name must use that spelling.
  AddItem(notes, T(tw, "AttivasoloNote_ord1", "Attivasolonote_ord2"), "Attiva solo note", "AttivasoloNote_ord1Click");
  AddItem(notes, T(tw, "AttivaancheNote_ord1", "Attivaanchenote_ord2"), "Attiva anche note",
          "AttivaancheNote_ord1Click");
  m->addSeparator();
  AddItem(m, T(tw, "Nuovo_ord1", "Nuovo_ord2"), tw == 1 ? "Nuova" : "Nuovo", "Nuovo_ord1Click", I::New);
  AddItem(m, T(tw, "Leggi_ord1", "Leggi_ord2"), "Apri", "Leggi_ord1Click", I::Open);
  AddItem(m, T(tw, "LeggiAgg_ord1", "LeggiAgg_ord2"), "Apri ed aggiungi", "LeggiAgg_ord1Click");
  // Shift+F3 goes to twin 1 only, so the popup item shows no key.
  AddItem(m, T(tw, "Apriconselezionemultipla1", "Apriconselezionemultipla2"), "Apri e carica pi\xF9 commesse",
          "Apriconselezionemultipla1Click", I::None, K(tw, "Shift+F3"));
  AddItem(m, T(tw, "Caricaipezzinonprodotti1", "Caricaipezzinonprodotti2"), "Carica i pezzi non prodotti",
          "ToolButton43Click", I::CarryBack);
  AddItem(m, T(tw, "Importa_ord1", "Importa_ord2"), "Importa", "Importa_ord1Click", I::Import);
  AddItem(m, T(tw, "Importaedaggiungi_ord1", "Importaedaggiungi_ord2"), "Importa ed aggiungi",
          "Importaedaggiungi_ord1Click");
  AddItem(m, T(tw, "Incolladaappunti1_ord", "Incolladaappunti3_ord"), "Incolla da appunti",
          "Incolladaappunti1_ordClick", I::Paste);
  AddItem(m, T(tw, "Incollaedaggiungidaappunti1_ord", "Incollaedaggiungidaappunti3_ord"),
          "Incolla ed aggiungi da appunti", "Incollaedaggiungidaappunti1_ordClick");
  AddItem(m, T(tw, "Incollacolonnadaappunti_ord1", "Incollacolonnadaappunti_ord2"), "Incolla nella colonna",
          "Incollacolonnadaappunti_ord1Click");
  AddItem(m, T(tw, "Salva_ord1", "Salva_ord2"), "Salva", "Salva_ord1Click", I::Save);
  AddItem(m, T(tw, "Salvacon_ord1", "Salvacon_ord2"), "Salva con nome", "Salvacon_ord1Click", I::SaveAs);
  m->addSeparator();
  QMenu* sort = AddSubmenu(m, T(tw, "Ordina1o", "Ordina2o"), "Ordina", I::Sort);
  AddItem(sort, T(tw, "Ordina_ord3", "Ordina_ord3b"), "Ordina", "Ordina_ord3Click", I::Sort);
  AddItem(sort, T(tw, "Ordina_ord1", "Ordina_ord2"), "Ordina", "Ordina_ord1Click", I::SortAsc);
  AddItem(sort, T(tw, "Ordinadecr_ord1", "Ordinadecr_ord2"), "Ordina", "Ordinadecr_ord1Click", I::SortDesc);
  AddItem(m, T(tw, "Stampa_ord1", "Stampa_ord2"), "Stampa", "Stampa_ord1Click", I::Print);
  // The plan menu also has a Dati Commessa item that uses this same handler.
  AddItem(m, T(tw, "DatiCommessa_ord1", "DatiCommessa_ord2"), "Dati Commessa", "DatiCommessa_ord1Click", I::OrderData);
  m->addSeparator();
  AddItem(m, T(tw, "Trova_ord1", "Trova_ord2"), "Trova", "Trova_ord1Click", I::Find, K(tw, "Ctrl+F"));
  AddItem(m, T(tw, "Trovasucc_ord1", "Trovasucc_ord2"), "Trova successivo", "Trovasucc_ord1Click", I::FindNext,
          K(tw, "Ctrl+Shift+F"));
  AddItem(m, T(tw, "Vaiallaprimariga1_ord", "Vaiallaprimariga2_ord"), "Vai alla prima riga",
          "Vaiallaprimariga1_ordClick", I::FirstRow);
  AddItem(m, T(tw, "Vaiallultimariga1_ord", "Vaiallultimariga2_ord"), "Vai all'ultima riga",
          "Vaiallultimariga1_ordClick", I::LastRow);
  AddItem(m, T(tw, "Modificarapidadati_ord1", "Modificarapidadati_ord2"), "Modifica rapida dei dati",
          "Modificarapidadati_ord1Click", I::Params);
  AddItem(m, T(tw, "RuotailPezzodi90_ord1", "RuotailPezzodi90_ord2"), "Ruota il Pezzo di 90\xB0",
          "RuotailPezzodi90_ord1Click", I::Rotate);
  AddItem(m, T(tw, "RuotatuttiiPezzidi90_ord1", "RuotatuttiiPezzidi90_ord2"), "Ruota tutti i Pezzi di 90\xB0",
          "RuotatuttiiPezzidi90_ord1Click");
  AddItem(m, T(tw, "AccorpaPezziuguali1_Ord", "AccorpaPezziuguali2_Ord"), "Accorpa Pezzi uguali",
          "AccorpaPezziuguali1_OrdClick", I::Merge);
  AddItem(m, T(tw, "DifferenziaMateriali_ord1", "DifferenziaMateriali_ord2"), "Differenzia Materiali",
          "DifferenziaMateriali_ord1Click", I::Colours);
  AddItem(m, T(tw, "Bordatura1", "Bordatura2"), "Bordatura", "Bordatura1Click", I::Banding);
  // In the popup the grain items of every piece live in its "Venatura" submenu.
  QMenu* grain = m;
  if (tw == 2) {
    m->addSeparator();
    grain = AddSubmenu(m, "Venatura_ord2", "Venatura", I::Grain);
    // The per-piece items run p1Click, the colour popup's handler, with grain tags 15, 16 and 0,
    // the same tags as the colour popup's Venatura items. They have fixed names because they exist
    // in twin 2 only.
    AddItem(grain, "InsVenaturaOrizzontalesulpezzo1", "Ins. Venatura Orizzontale sul pezzo", "p1Click", I::None,
            nullptr, kColourGrainH);
    AddItem(grain, "InsVenaturaVerticalesulpezzo1", "Ins. Venatura Verticale sul pezzo", "p1Click", I::None, nullptr,
            kColourGrainV);
    AddItem(grain, "ToglieVenaturadalpezzo1", "Togli Venatura dal pezzo", "p1Click", I::None, nullptr, 0);
    grain->addSeparator();
  }
  // The horizontal and vertical "su tutti" items share the handler
  // Venaturaorizzontalesututti3Click and differ only in tag, 15 against 16. The colour popup holds
  // the same pair with the same tags.
  AddItem(grain, T(tw, "Venaturaorizzontalesututti1", "Venaturaorizzontalesututti2"),
          "Ins. Venatura orizzontale su tutti", "Venaturaorizzontalesututti3Click", I::Grain, nullptr, kColourGrainH);
  AddItem(grain, T(tw, "Venaturaverticalesututti1", "Venaturaverticalesututti2"), "Ins. Venatura verticale su tutti",
          "Venaturaorizzontalesututti3Click", I::None, nullptr, kColourGrainV);
  // oglidatutti1Click also runs the colour popup's "Togli da tutti Venatura / Colore".
  AddItem(grain, T(tw, "oglidatutti1", "oglidatutti2"), "Togli da tutti i pezzi la Venatura", "oglidatutti1Click");
}

// Builds the plan menu once, with no twin. F3, F2, F9 and F5 to F7 are set here. Nuovo, Apri,
// Salva and Salva con Nome reuse the handlers of the File menu's plan submenu, which carries no
// keys.
void TForm1::BuildPlanMenu(QMenu* m) {
  AddItem(m, "Nuovo3", "Nuovo", "Nuovo2Click", I::New);
  AddItem(m, "LeggiSoluzione2", "Apri", "LeggiSoluzione1Click", I::Open, "F3");
  QMenu* recent = AddSubmenu(m, "Recenti1", "Recenti ...", I::History);
  // Twelve slots for recent plans, RCN1 to RCN12, are made hidden, with empty captions and the one
  // shared handler RCN1Click. They are given no tag, so they differ only by name; for example, i =
  // 7 gives "RCN7".
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "RCN" + std::to_string(i);
    AddItem(recent, name.c_str(), "", "RCN1Click")->setVisible(false);
  }
  // The Recenti submenu starts hidden too; nothing in this function shows it or its slots.
  recent->menuAction()->setVisible(false);
  AddItem(m, "Salva2", "Salva", "SalvaSoluzione1Click", I::Save, "F2");
  AddItem(m, "SalvaconNome2", "Salva con Nome", "SalvaconNome1Click", I::SaveAs, "F9");
  m->addSeparator();
  AddItem(m, "Dati1", "Visualizza Dati", "Dati1Click", I::Table, "F5");
  AddItem(m, "aglio1", "Tagli", "aglio1Click", I::None, "F6")->setProperty("tgDitto", 2);
  AddItem(m, "otali1", "Totali", "otali1Click", I::None, "F7")->setProperty("tgDitto", 2);
  m->addSeparator();
  // Each flip submenu has one item for the active panel and one for all panels, and each of the
  // four items has its own handler.
  QMenu* flipV = AddSubmenu(m, "CapovolgiVerticalmentesugi1", "Capovolgi Verticalmente (su-gi\xF9)", I::FlipVertical);
  AddItem(flipV, "SingoloPannello1", "Solo il {Sg} Attivo", "SingoloPannello1Click");
  AddItem(flipV, "uttiiPannelli2", "Tutti i {Pl}", "uttiiPannelli2Click");
  QMenu* flipH =
      AddSubmenu(m, "CapovolgiOrizzontalmentedxsx1", "Capovolgi Orizzontalmente (dx-sx)", I::FlipHorizontal);
  AddItem(flipH, "SingoloPannello2", "Solo il {Sg} Attivo", "SingoloPannello2Click");
  AddItem(flipH, "uttiiPannelli1", "Tutti i {Pl}", "uttiiPannelli1Click");
  m->addSeparator();
  // Stampa, Crea PDF, the produced-piece labels and Anteprima share their handlers with the Tagli
  // popup's "tutti i disegni" and multiple-preview items.
  AddItem(m, "Stampa1", "Stampa", "ToolButton27Click", I::Print);
  AddItem(m, "StampaRiepilogo1", "Riepilogo", "StampaRiepilogo1Click", I::Summary, "Shift+F4");
  AddItem(m, "CreaPDF1", "Crea PDF", "ToolButton39Click", I::Pdf);
  // BindLabelCommands binds ToolButton63Click to the labels of the produced-pieces view. The Resti
  // item below asks for the remaining-panels view through its own handler,
  // EtichetteperiResti1Click.
  AddItem(m, "Etichette1", "Etichette per i Pezzi Prodotti", "ToolButton63Click", I::Labels);
  AddItem(m, "EtichetteperiResti1", "Etichette per i Resti", "EtichetteperiResti1Click", I::Label);
  AddItem(m, "Anteprima1", "Anteprima", "ToolButton77Click", I::Catalogue);
  AddItem(m, "AnalisideiCosti1", "Analisi dei Costi / Preventivo", "ToolButton15Click", I::Costs, "Shift+F5");
  AddItem(m, "AggiornaRimanenzenellaTabellaMateriali1", "Aggiorna Rimanenze nella Tabella Materiali",
          "AggiornaRimanenzenellaTabellaMateriali1Click", I::UpdateMaterials);
  // In this export submenu, the DXF and "Copia tabella Totali" items share handlers with the Tagli
  // and Totali popups. Two of its items carry keys: Shift+F10 and Shift+F12.
  QMenu* exp = AddSubmenu(m, "Esportazioni1", "Esporta ...", I::Export);
  AddItem(exp, "EsportainDXF1", "Esporta in DXF", "EsportainDXF1Click", I::Dxf);
  AddItem(exp, "Esporta1", "Esporta ...", "ToolButton67Click", I::Export);
  AddItem(exp, "EsportatuttiiRisultati1", "Esporta tutti i Risultati", "ToolButton68Click", I::ExportAll,
          "Shift+F10");
  AddItem(exp, "ParametriEsporta1", "Parametri Esporta", "ParametriEsporta1Click", I::Params);
  AddItem(exp, "CopiatabellaTotaliinappunti1", "Copia tabella Totali negli appunti",
          "CopiatabellaTotaliinappunti1Click", I::Copy);
  // One key for both saw exports would run neither: only one of them has it.
  AddItem(exp, "EsportaperCURSAL1", "Esporta per Troncatrice CURSAL", "EsportaperCURSAL1Click", I::Cursal,
          "Shift+F12");
  AddItem(exp, "EsportaperXSMART1", "Esporta per Macchina Aut. XSMART", "EsportaperXSMART1Click", I::XSmart);
  AddItem(exp, "CreaProgressivoTagli1", "Crea il Progressivo di tutti i Tagli", "CreaProgressivoTagli1Click",
          I::CutSequence);
  AddItem(exp, "CreailProgressivoTaglidelPannelloattivo1", "Crea il Progressivo Tagli del {Sg} attivo",
          "CreailProgressivoTaglidelPannelloattivo1Click");
  m->addSeparator();
  AddItem(m, "DatiCommessa1", "Dati Commessa", "DatiCommessa_ord1Click", I::OrderData);
}

// In this utilities menu, Materiali1Click is bound by BindMaterialsCommands and
// ImportaDatidallaVersionePrecedente1Click by BindImportCommands.
void TForm1::BuildUtilitiesMenu(QMenu* m) {
  AddItem(m, "Materiali1", "Materiali", "Materiali1Click", I::Materials);
  // The Parametri submenu has three items with no icons: Programma, Generali and Utente.
  QMenu* params = AddSubmenu(m, "Parametri1", "Parametri ...", I::Params);
  AddItem(params, "DatiSistema1", "Programma", "DatiSistema1Click");
  AddItem(params, "Generali1", "Generali", "Generali1Click");
  AddItem(params, "Utente1", "Utente", "Utente1Click");
  AddItem(m, "CartelladiLavoro1", "Cartelle di Lavoro", "CartelladiLavoro1Click", I::Folder);
  // F4 is this menu's only key.
  AddItem(m, "Disponibilit1", "Controllo Disponibilit\xE0", "Disponibilit1Click", I::Check, "F4");
  m->addSeparator();
  AddItem(m, "Lingua1", "Lingua", "Lingua1Click", I::FlagItalian);
  AddItem(m, "PersonalizzaLingua1", "Personalizza Lingua", "PersonalizzaLingua1Click", I::Language);
  AddItem(m, "Calcolatrice1", "Calcolatrice", "Calcolatrice1Click", I::Calculator);
  AddItem(m, "MettiinPausa1", "Metti in Pausa", "MettiinPausa1Click", I::Pause);
  AddItem(m, "ControlloAccessi1", "Controllo Accessi", "ControlloAccessi1Click", I::Access);
  AddItem(m, "ListaErrori1", "Lista Errori", "ListaErrori1Click", I::ErrorList);
  AddItem(m, "ImportaDatidallaVersionePrecedente1", "Importa Dati Versione Precedente",
          "ImportaDatidallaVersionePrecedente1Click", I::Import);
  AddItem(m, "OttLineareRettangolare1", "Ott. Lineare/Rettangolare", "OttLineareRettangolare1Click", I::Mode);
  m->addSeparator();
  // The folder submenu has six items, each with its own handler and the folder icon.
  QMenu* open = AddSubmenu(m, "ApriCartella1", "Apri Cartella \x85", I::Folder);
  AddItem(open, "Livellosuperiore1", "Livello superiore", "Livellosuperiore1Click", I::Folder);
  AddItem(open, "Programma1", "Programma", "Programma1Click", I::Folder);
  AddItem(open, "ApriCartelladiLavoro1", "di Lavoro", "ApriCartelladiLavoro1Click", I::Folder);
  AddItem(open, "ApriCartellaPdf1", "Archivi Pdf", "ApriCartellaPdf1Click", I::Folder);
  AddItem(open, "DisegniDXF1", "Disegni DXF", "DisegniDXF1Click", I::Folder);
  AddItem(open, "FileEsportati1", "File Esportati", "FileEsportati1Click", I::Folder);
}

// Fills Help and, with two repeated items, Assistenza. The repeats reuse Help's handlers but take
// no key, so F12 stays on the Help item alone and F1 on Manuale.
void TForm1::BuildHelpMenus(QMenu* m, QMenu* support) {
  AddItem(m, "AvviasoftwareperTeleassistenza1", "Avvia Teleassistenza", "AvviasoftwareperTeleassistenza1Click",
          I::Remote, "F12");
  AddItem(m, "ScaricasoftwareperTeleassistenza1", "Scarica software per Teleassistenza",
          "ScaricasoftwareperTeleassistenza1Click", I::Web);
  m->addSeparator();
  AddItem(m, "Versione1", "Versione", "Versione1Click", I::Info);
  AddItem(m, "Aggiornamentionline1", "Aggiornamenti online", "Aggiornamentionline1Click", I::Update);
  AddItem(m, "Info1", "Assistenza Telefonica", "Info1Click", I::Remote);
  AddItem(m, "ComeutilizzarlosuunachiavettaUSB1", "Come utilizzarlo su una chiavetta USB",
          "ComeutilizzarlosuunachiavettaUSB1Click");
  AddItem(m, "ComedisinstallareilProgramma1", "Come disinstallare il Programma", "ComedisinstallareilProgramma1Click");
  AddItem(m, "Aggiornamenti1", "Aggiornamenti", "Aggiornamenti1Click");
  m->addSeparator();
  AddItem(m, "Manuale1", "Manuale", "Manuale1Click", I::Manual, "F1");
  AddItem(m, "ManualeinPDF1", "Manuale in PDF", "ManualeinPDF1Click", I::Pdf);
  AddItem(m, "Caratteristichedelprogramma1", "Caratteristiche del programma", "Caratteristichedelprogramma1Click",
          I::Info);
  AddItem(m, "VideoCorsisuYouTube1", "Video Corsi su YouTube", "VideoCorsisuYouTube1Click", I::Web);
  AddItem(support, "AvviaTeleassistenza2", "Avvia Teleassistenza", "AvviasoftwareperTeleassistenza1Click", I::Remote);
  AddItem(support, "Informazioni1", "Informazioni", "Info1Click", I::Info);
}

// Builds seven popup menus: stock, order, colour column, Tagli, drawing zoom, text zoom and
// Totali. All are owned by the form, and none is attached to a widget here. Stock and order reuse
// the grid menus as twin 2; the rest are built once with fixed names.
void TForm1::BuildPopupMenus() {
  PopupMenu_pan = new QMenu(this);
  PopupMenu_pan->setObjectName("PopupMenu_pan");
  // As twin 2, this popup has the same items as the stock menu under the popup names and without
  // keys. A column-width submenu that the main menu lacks follows it.
  BuildStockMenu(PopupMenu_pan, 2);
  PopupMenu_pan->addSeparator();
  // Each grid popup gets its own column-width submenu, with names and handlers suffixed by the
  // grid (_pan, _Ord, _TgRis, _RisTot).
  QMenu* wPan = AddSubmenu(PopupMenu_pan, "LarghezzaColonne_pan", "Larghezza Colonne", I::Columns);
  AddItem(wPan, "Automatica_pan", "Automatica", "Automatica_panClick");
  AddItem(wPan, "BloccaeMemorizza_pan", "Blocca e Memorizza", "BloccaeMemorizza_panClick");
  AddItem(wPan, "OttimizzaLarghezzacolonne_pan", "Ripartisci solo ora", "OttimizzaLarghezzacolonne_panClick");

  PopupMenu_ord = new QMenu(this);
  PopupMenu_ord->setObjectName("PopupMenu_ord");
  BuildOrderMenu(PopupMenu_ord, 2);
  PopupMenu_ord->addSeparator();
  QMenu* wOrd = AddSubmenu(PopupMenu_ord, "LarghezzaColonne_Ord", "Larghezza Colonne", I::Columns);
  AddItem(wOrd, "Automatica_Ord", "Automatica", "Automatica_OrdClick");
  AddItem(wOrd, "BloccaeMemorizza_Ord", "Blocca e Memorizza", "BloccaeMemorizza_OrdClick");
  AddItem(wOrd, "OttimizzaLarghezzacolonne1_Ord", "Ripartisci solo ora", "OttimizzaLarghezzacolonne1_OrdClick");

  // The colour column of the order grid.
  PopupMenu_col = new QMenu(this);
  PopupMenu_col->setObjectName("PopupMenu_col");
  QMenu* c = PopupMenu_col;
  // Tag 0 is no colour, tag 1 is "Inserisci colore", and tags 2 to 14 are fixed colours. Each
  // coloured item shows a swatch of GetColourRGB of its code; with code 5, the item "Colore5" has
  // tag 5 and the swatch of colour 5.
  AddItem(c, "Nessuncolore1", "Nessun colore", "p1Click", I::None, nullptr, 0);
  AddItem(c, "Inseriscicolore1", "Inserisci colore", "p1Click", I::None, nullptr, 1)
      ->setIcon(ColourSwatchIcon(static_cast<unsigned>(GetColourRGB(1))));
  // The loop covers 13 codes, 2 to 14, and both the name and the caption take the number; code 14
  // gives "Colore14" and "Colore 14".
  for (int code = 2; code <= 14; ++code) {
    const std::string name = "Colore" + std::to_string(code);
    AddItem(c, name.c_str(), "Colore " + std::to_string(code), "p1Click", I::None, nullptr, code)
        ->setIcon(ColourSwatchIcon(static_cast<unsigned>(GetColourRGB(code))));
  }
  c->addSeparator();
  // The grain items follow the colours with tags 15 and 16, and "Nessuna Venatura" with 0, all
  // under p1Click.
  AddItem(c, "VenaturaOrizzontale1", "Venatura Orizzontale", "p1Click", I::Grain, nullptr, kColourGrainH);
  AddItem(c, "VenaturaVerticale1", "Venatura Verticale", "p1Click", I::None, nullptr, kColourGrainV);
  AddItem(c, "NessunaVenatura1", "Nessuna Venatura", "p1Click", I::None, nullptr, 0);
  c->addSeparator();
  // These items act on the whole order, each with its own handler. The two grain items are the
  // exception: they share one handler and differ by tag, as in the order menu.
  AddItem(c, "Inssututti1", "Ins. colore su tutti", "Inssututti1Click", I::Colours);
  AddItem(c, "Insxcolonna1", "Differenzia", "Insxcolonna1Click");
  AddItem(c, "DifferenziaMateriali_ord3", "Differenzia Materiali", "DifferenziaMateriali_ord1Click");
  AddItem(c, "Venaturaorizzontalesututti3", "Ins. Venatura Orizzontale su tutti", "Venaturaorizzontalesututti3Click",
          I::None, nullptr, kColourGrainH);
  AddItem(c, "Venaturaverticalesututti3", "Ins. Venatura verticale su tutti", "Venaturaorizzontalesututti3Click",
          I::None, nullptr, kColourGrainV);
  AddItem(c, "oglidatutti3", "Togli da tutti Venatura / Colore", "oglidatutti1Click");

  // The "Tagli" tab.
  PopupMenu_TgRis = new QMenu(this);
  PopupMenu_TgRis->setObjectName("PopupMenu_TgRis");
  QMenu* t = PopupMenu_TgRis;
  // Navigation through the plans: first, previous different, previous, next, next different and
  // last, each on a tool-button handler.
  AddItem(t, "Iniziale1", "Iniziale", "ToolButton_InizClick", I::First);
  AddItem(t, "Precedentediverso1", "Precedente diverso", "ToolButton_PrecDivClick", I::PreviousDiff);
  AddItem(t, "Precedente1", "Precedente", "ToolButton_PrecClick", I::Previous);
  AddItem(t, "Successivo1", "Successivo", "ToolButton_SuccClick", I::Next);
  AddItem(t, "Successivodiverso1", "Successivo diverso", "ToolButton_SuccDivClick", I::NextDiff);
  AddItem(t, "Finale1", "Finale", "ToolButton_FineClick", I::Last);
  t->addSeparator();
  // Each print, PDF and DXF pair has an item for all drawings and one for the shown drawing only.
  AddItem(t, "Stampatuttiidisegni1", "Stampa tutti i disegni", "ToolButton27Click", I::Print);
  AddItem(t, "Stampasolodisegnovisualizzato1", "Stampa solo disegno visualizzato", "ToolButton26Click");
  AddItem(t, "PDFdituttiidisegni1", "PDF di tutti i disegni", "ToolButton39Click", I::Pdf);
  AddItem(t, "PDFdelsolodisegnovisualizzato1", "PDF del solo disegno visualizzato", "ToolButton38Click");
  AddItem(t, "DXFdituttiidisegni1", "DXF di tutti i disegni", "EsportainDXF1Click", I::Dxf);
  AddItem(t, "DXFdelsolodisegnovisualizzato1", "DXF del solo disegno visualizzato",
          "DXFdelsolodisegnovisualizzato1Click");
  t->addSeparator();
  AddItem(t, "Salvacome1", "Salva come {w}", "Salvacome1Click", I::SaveAs);
  AddItem(t, "StampaTabella1", "Stampa Tabella", "ToolButton33Click", I::Table);
  AddItem(t, "Stampariepilogopianoditaglio1", "Stampa Riepilogo Piano di Taglio", "StampaRiepilogo1Click",
          I::Summary);
  t->addSeparator();
  // BindLabelCommands binds ToolButton63Click to the produced pieces of the result view,
  // ToolButton52Click to the pieces of the plan on screen and ToolButton53Click to the rows of the
  // Tagli table.
  AddItem(t, "Etichettetuttiidisegni1", "Etichette tutti i disegni", "ToolButton63Click", I::Labels);
  AddItem(t, "Etichettesolodisegnovisualizzato1", "Etichette solo disegno visualizzato", "ToolButton52Click");
  AddItem(t, "Etichettepezzipresentiintabella1", "Etichette pezzi presenti in tabella", "ToolButton53Click");
  AddItem(t, "Singolaetichettarelativaallarigaattiva1", "Singola etichetta relativa alla riga attiva",
          "Singolaetichettarelativaallarigaattiva1Click", I::Label);
  t->addSeparator();
  AddItem(t, "Zoom1", "Zoom -", "ToolButton54Click", I::ZoomOut);
  AddItem(t, "Zoom2", "Zoom +", "ToolButton55Click", I::ZoomIn);
  AddItem(t, "Zoom1001", "Zoom 100%", "Zoom1001Click", I::Zoom);
  AddItem(t, "Diminuisceilcarattere1", "Diminuisce il carattere delle scritte", "ToolButton8_CarMenoClick",
          I::FontSmaller);
  AddItem(t, "Aumentailcarattere1", "Aumenta il carattere delle scritte", "ToolButton8_CarPiuClick", I::FontBigger);
  t->addSeparator();
  AddItem(t, "Anteprimasingola1", "Anteprima singola", "ToolButton71Click", I::Preview);
  AddItem(t, "Anteprimamultipla1", "Anteprima multipla", "ToolButton77Click", I::Catalogue);
  AddItem(t, "IngrandisciRiduci1", "Nascondi tabella", "ToolButton_RidIngrClick", I::Enlarge);
  AddItem(t, "CopiaidatinegliappuntidiWindows1", "Copia i dati negli appunti",
          "CopiaidatinegliappuntidiWindows1Click", I::Copy);
  t->addSeparator();
  QMenu* wTg = AddSubmenu(t, "LarghezzaColonne_TgRis", "Larghezza Colonne", I::Columns);
  AddItem(wTg, "Automatica_TgRis", "Automatica", "Automatica_TgRisClick");
  AddItem(wTg, "BloccaeMemorizza_TgRis", "Blocca e Memorizza", "BloccaeMemorizza_TgRisClick");
  AddItem(wTg, "Ottimizzasoloora_TgRis", "Ripartisci solo ora", "Ottimizzasoloora_TgRisClick");

  // Zoom of the drawing and of its texts.
  PopupMenu_zoom = new QMenu(this);
  PopupMenu_zoom->setObjectName("PopupMenu_zoom");
  // The "Attuale" line has no handler and no tag given; it only heads the list.
  AddItem(PopupMenu_zoom, "Attuale1_Dis", "Attuale  (100%)", nullptr);
  PopupMenu_zoom->addSeparator();
  // There is one item per zoom percent, all on handler N1001Click, with the percent as the tag.
  // The name is "N" + percent + "1", so 150 gives "N1501", caption "150%" and tag 150.
  for (int percent : {100, 150, 200, 300, 400, 500, 800, 1000}) {
    const std::string name = "N" + std::to_string(percent) + "1";
    AddItem(PopupMenu_zoom, name.c_str(), std::to_string(percent) + "%", "N1001Click", I::None, nullptr, percent);
  }
  PopupMenu_CarZoom = new QMenu(this);
  PopupMenu_CarZoom->setObjectName("PopupMenu_CarZoom");
  AddItem(PopupMenu_CarZoom, "Attuale1_Car", "Attuale  (100%)", nullptr);
  PopupMenu_CarZoom->addSeparator();
  // In the text zoom list the names end in "2" instead of "1", so 100 gives "N1002", clear of the
  // drawing list's "N1001"; the handler is N1002Click.
  for (int percent : {10, 25, 50, 75, 100, 125, 150, 200, 300, 400, 600}) {
    const std::string name = "N" + std::to_string(percent) + "2";
    AddItem(PopupMenu_CarZoom, name.c_str(), std::to_string(percent) + "%", "N1002Click", I::None, nullptr, percent);
  }

  // The "Totali" tab.
  PopupMenu_RisTot = new QMenu(this);
  PopupMenu_RisTot->setObjectName("PopupMenu_RisTot");
  QMenu* r = PopupMenu_RisTot;
  // Most Totali items reuse handlers of the plan menu or the Tagli popup (ToolButton43Click,
  // StampaRiepilogo1Click, ToolButton15Click, ToolButton67Click and ToolButton68Click, the saw
  // exports), but without the plan menu's keys.
  AddItem(r, "Salvacome_RisTot", "Salva come {w}", "ToolButton32Click", I::SaveAs);
  AddItem(r, "StampaTabella_RisTot", "Stampa Tabella", "ToolButton37Click", I::Table);
  AddItem(r, "StampaTabellaRiepilogo_RisTot", "Stampa Tabella + Riepilogo", "ToolButton16Click");
  AddItem(r, "PDFdituttiidisegni_RisTot", "PDF di tutti i disegni", "ToolButton94Click", I::Pdf);
  AddItem(r, "Stampariepilogo_RisTot", "Stampa riepilogo piano di taglio", "StampaRiepilogo1Click", I::Summary);
  r->addSeparator();
  AddItem(r, "Riportalerimanenzeintabella_RisTot", "Riporta le rimanenze in tabella", "ToolButton43Click",
          I::CarryBack);
  AddItem(r, "Salvalerimanenze_RisTot", "Salva le rimanenze", "CaricaeSalvaiPrimanenti1Click", I::Save);
  AddItem(r, "AggiornaTabelladeiMateriali_RisTot", "Aggiorna Tabella dei Materiali",
          "AggiornaRimanenzenellaTabellaMateriali1Click", I::UpdateMaterials);
  r->addSeparator();
  // ToolButton50Click runs the same produced-pieces labels as ToolButton63Click, and
  // ToolButton51Click prints the rows of the Totali table.
  AddItem(r, "Etichettepezziprodotti_RisTot", "Etichette pezzi prodotti", "ToolButton50Click", I::Labels);
  AddItem(r, "Etichettepezzipresentiintabella_RisTot", "Etichette pezzi presenti in tabella", "ToolButton51Click");
  r->addSeparator();
  // Ctrl+H and Ctrl+Shift+H are the Totali table's own find keys, and they exist on this popup
  // only.
  AddItem(r, "Trova_RisTot", "Trova  ...", "ToolButton75Click", I::Find, "Ctrl+H");
  AddItem(r, "Trovasucc_RisTot", "Trova successivo", "ToolButton76Click", I::FindNext, "Ctrl+Shift+H");
  AddItem(r, "Ordinacrescente_RisTot", "Ordina crescente", "ToolButton85Click", I::SortAsc);
  AddItem(r, "Ordinadecrescente_RisTot", "Ordina decrescente", "ToolButton86Click", I::SortDesc);
  AddItem(r, "Vaiallaprimariga1_RisTot", "Vai alla prima riga", "Vaiallaprimariga1_RisTotClick", I::FirstRow);
  AddItem(r, "Vaiallultimariga1_RisTot", "Vai all'ultima riga", "Vaiallultimariga1_RisTotClick", I::LastRow);
  r->addSeparator();
  AddItem(r, "AnalisideiCosti_RisTot", "Analisi dei Costi", "ToolButton15Click", I::Costs);
  AddItem(r, "Esportasingolorisultato_RisTot", "Esporta singolo risultato", "ToolButton67Click", I::Export);
  AddItem(r, "Esportatuttiirisultati_RisTot", "Esporta tutti i risultati", "ToolButton68Click", I::ExportAll);
  AddItem(r, "CopiatabellaTotaliinappunti2", "Copia tabella Totali negli appunti", "CopiatabellaTotaliinappunti1Click",
          I::Copy);
  AddItem(r, "EsportaperCURSAL_RisTot", "Esporta per Troncatrice CURSAL", "EsportaperCURSAL1Click", I::Cursal);
  AddItem(r, "EsportaperXSMART_RisTot", "Esporta per Macchina Aut. XSMART", "EsportaperXSMART1Click", I::XSmart);
  r->addSeparator();
  QMenu* wTot = AddSubmenu(r, "LarghezzaColonne_RisTot", "Larghezza Colonne", I::Columns);
  AddItem(wTot, "Automatica_RisTot", "Automatica", "Automatica_RisTotClick");
  AddItem(wTot, "BloccaeMemorizza_RisTot", "Blocca e Memorizza", "BloccaeMemorizza_RisTotClick");
  AddItem(wTot, "Ottimizzasoloora_RisTot", "Ottimizza solo ora", "Ottimizzasoloora_RisTotClick");

  // Keys of the popup-only items work window-wide.
  for (QMenu* popup : {PopupMenu_TgRis, PopupMenu_RisTot})
    for (QAction* action : popup->actions())
      if (!action->shortcut().isEmpty()) addAction(action);
}

}  // namespace talvem
