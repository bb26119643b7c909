/*
 * Checks the main form's menus and tool buttons against written expectations, in panel and in bar
 * mode. The expected main menu is a text table of depth, object name and caption; Walk and
 * MenuLines flatten the real menu bar into the same pipe-separated lines, skipping separators, so
 * one vector comparison catches a missing, extra, renamed, recaptioned or moved item. For bar mode
 * each expected line is first rewritten by ForBars. Other tests compare the stock popup with the
 * stock menu by depth and caption, check that the order popup holds every caption of the order
 * menu, and look up tool buttons, tabs, grids and popups by object name.
 */
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>
#include <sstream>
#include <vector>

#include "core/MainWindowState.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// The main menu with the captions the program gives it, one line per item:
// depth, component name, Italian caption (separators left out). The kind
// items of "Ottimizza" and "Tagli" / "Totali" under "Visualizza Dati" carry
// their continuation marks.
const char* const kMainMenu = R"(0|File1| File 
1|PianoditaglioFile1|Piano di taglio
2|Nuovo2|Nuovo
2|LeggiSoluzione1|Apri
2|SalvaPianoditaglio1|Salva
2|SalvaconNome1|Salva con Nome
2|ApriStorico1|Apri da Storico
1|PannelliFile1|Pannelli
2|NuovoPannelli1|Nuovo
2|ApriPannelli1|Apri
2|SalvaPannelli1|Salva
1|CommessaFile1|Commessa
2|NuovaCommessa1|Nuova
2|ApriCommessa1|Apri
2|SalvaOrdine1|Salva
1|TestAutomatico1|Test Automatico
1|Esci1|Esci
0|Ottimizza1|Ottimizza
1|AvviaOttimizzazione1|Avvia Ottimizzazione
1|Standard1|"          "   Standard
1|Elaborata1|"          "   Elaborata
1|Automatica1|"          "   Automatica
1|Combinata1|"          "   Combinata
1|Ascelta1|"          "   a scelta
1|Rapida2|"          "   Rapida
1|StopOttimizzazione1|Stop Ottimizzazione
0|Pannelli1|Pannelli
1|Seleziona_pan1|Seleziona Materiale
1|Inserisciriga_pan1|Inserisci riga
1|Calcolatrice_pan1|Calcolatrice
1|AttivaDisattiva_pan1|Attiva / Disattiva
2|Disattiva_pan1|Disattiva tutti
2|Attivaanche_pan1|Attiva anche
2|Riferimenti_pan1|Riferimenti
3|AttivasoloRif_pan1|Attiva solo Rif
3|AttivaancheRif_pan1|Attiva anche Rif
2|Materiali_pan1|Materiali
3|Solo_pan1|Solo
3|Tutti_pan1|Attiva tutti
2|Note_pan1|Note
3|AttivasoloNote_pan1|Attiva solo Note
3|AttivaancheNote_pan1|Attiva anche Note
1|RicercaPannellidisponibili1|Ricerca Pannelli disponibili
1|Nuovo_pan1|Nuovo
1|Leggi_pan1|Apri
1|Aggiungi_pan1|Apri ed aggiungi
1|CaricaiPannellirimanenti1|Carica i Pannelli rimanenti
1|CaricaeSalvaiPrimanenti1|Carica e Salva i P. rimanenti
1|Importa_pan1|Importa
1|Importaeaggiungi_pan1|Importa ed aggiungi
1|Incolladaappunti2_pan|Incolla da appunti
1|Incollaedaggiungidaappunti2_pan|Incolla ed aggiungi da appunti
1|Incollacolonnadaappunti_pan1|Incolla nella colonna
1|Salva_pan1|Salva
1|Salvaconnome_pan1|Salva con nome
1|Ordina1p|Ordina
2|Ordina_pan3|Ordina
2|Ordina_pan1|Ordina
2|Ordinadecr_pan1|Ordina
1|Stampa_pan1|Stampa
1|AggiornaTabellaMateriali1|Aggiorna Tabella Materiali
1|CaricaPnellaTabellaMateriali1|Carica P. nella Tabella Materiali
1|AccorpaPannelliuguali1|Accorpa Pannelli uguali
1|Trova_pan1|Trova
1|Trovasucc_pan1|Trova successivo
1|Vaiallaprimariga1_pan|Vai alla prima riga
1|Vaiallultimariga1_pan|Vai all'ultima riga
1|Modificarapidadeidati_pan1|Modifica rapida dei dati
1|RuotailPannellodi90_pan1|Ruota il Pannello di 90°
1|RuotatuttiiPannellidi90_pan1|Ruota tutti i Pannelli di 90°
1|Cancellariga_pan1|Cancella riga
0|Commessa1|Commessa
1|Seleziona_ord1|Seleziona Materiale
1|InsCodiceaBarre_ord2|Ins. Codice a Barre
1|Inserisciriga_ord1|Inserisci riga
1|Calcolatrice_ord1|Calcolatrice
1|Cancellariga_ord1|Cancella riga
1|AttivaDisattiva_ord1|Attiva / Disattiva
2|Tutto_ord1|Attiva tutte
2|Disattiva_ord1|Disattiva tutte
2|Riferimenti_ord1|Riferimenti
3|AttivasoloRif_ord1|Attiva solo Rif
3|AttivaancheRif_ord1|Attiva anche Rif
2|Materiali_ord1|Materiali
3|Solo_ord1|Solo
3|Attivaanche_ord1|Attiva anche
3|Scegli1|Scegli ...
2|Note_ord1|Note
3|AttivasoloNote_ord1|Attiva solo note
3|AttivaancheNote_ord1|Attiva anche note
1|Nuovo_ord1|Nuova
1|Leggi_ord1|Apri
1|LeggiAgg_ord1|Apri ed aggiungi
1|Apriconselezionemultipla1|Apri e carica più commesse
1|Caricaipezzinonprodotti1|Carica i pezzi non prodotti
1|Importa_ord1|Importa
1|Importaedaggiungi_ord1|Importa ed aggiungi
1|Incolladaappunti1_ord|Incolla da appunti
1|Incollaedaggiungidaappunti1_ord|Incolla ed aggiungi da appunti
1|Incollacolonnadaappunti_ord1|Incolla nella colonna
1|Salva_ord1|Salva
1|Salvacon_ord1|Salva con nome
1|Ordina1o|Ordina
2|Ordina_ord3|Ordina
2|Ordina_ord1|Ordina
2|Ordinadecr_ord1|Ordina
1|Stampa_ord1|Stampa
1|DatiCommessa_ord1|Dati Commessa
1|Trova_ord1|Trova
1|Trovasucc_ord1|Trova successivo
1|Vaiallaprimariga1_ord|Vai alla prima riga
1|Vaiallultimariga1_ord|Vai all'ultima riga
1|Modificarapidadati_ord1|Modifica rapida dei dati
1|RuotailPezzodi90_ord1|Ruota il Pezzo di 90°
1|RuotatuttiiPezzidi90_ord1|Ruota tutti i Pezzi di 90°
1|AccorpaPezziuguali1_Ord|Accorpa Pezzi uguali
1|DifferenziaMateriali_ord1|Differenzia Materiali
1|Bordatura1|Bordatura
1|Venaturaorizzontalesututti1|Ins. Venatura orizzontale su tutti
1|Venaturaverticalesututti1|Ins. Venatura verticale su tutti
1|oglidatutti1|Togli da tutti i pezzi la Venatura
0|Pianoditaglio1|Piano di taglio
1|Nuovo3|Nuovo
1|LeggiSoluzione2|Apri
1|Recenti1|Recenti ...
2|RCN1|
2|RCN2|
2|RCN3|
2|RCN4|
2|RCN5|
2|RCN6|
2|RCN7|
2|RCN8|
2|RCN9|
2|RCN10|
2|RCN11|
2|RCN12|
1|Salva2|Salva
1|SalvaconNome2|Salva con Nome
1|Dati1|Visualizza Dati
1|aglio1|      "        Tagli
1|otali1|      "        Totali
1|CapovolgiVerticalmentesugi1|Capovolgi Verticalmente (su-giù)
2|SingoloPannello1|Solo il Pannello Attivo
2|uttiiPannelli2|Tutti i Pannelli
1|CapovolgiOrizzontalmentedxsx1|Capovolgi Orizzontalmente (dx-sx)
2|SingoloPannello2|Solo il Pannello Attivo
2|uttiiPannelli1|Tutti i Pannelli
1|Stampa1|Stampa
1|StampaRiepilogo1|Riepilogo
1|CreaPDF1|Crea PDF
1|Etichette1|Etichette per i Pezzi Prodotti
1|EtichetteperiResti1|Etichette per i Resti
1|Anteprima1|Anteprima
1|AnalisideiCosti1|Analisi dei Costi / Preventivo
1|AggiornaRimanenzenellaTabellaMateriali1|Aggiorna Rimanenze nella Tabella Materiali
1|Esportazioni1|Esporta ...
2|EsportainDXF1|Esporta in DXF
2|Esporta1|Esporta ...
2|EsportatuttiiRisultati1|Esporta tutti i Risultati
2|ParametriEsporta1|Parametri Esporta
2|CopiatabellaTotaliinappunti1|Copia tabella Totali negli appunti
2|EsportaperCURSAL1|Esporta per Troncatrice CURSAL
2|EsportaperXSMART1|Esporta per Macchina Aut. XSMART
2|CreaProgressivoTagli1|Crea il Progressivo di tutti i Tagli
2|CreailProgressivoTaglidelPannelloattivo1|Crea il Progressivo Tagli del Pannello attivo
1|DatiCommessa1|Dati Commessa
0|Utilit1|Utilità
1|Materiali1|Materiali
1|Parametri1|Parametri ...
2|DatiSistema1|Programma
2|Generali1|Generali
2|Utente1|Utente
1|CartelladiLavoro1|Cartelle di Lavoro
1|Disponibilit1|Controllo Disponibilità
1|Lingua1|Lingua
1|PersonalizzaLingua1|Personalizza Lingua
1|Calcolatrice1|Calcolatrice
1|MettiinPausa1|Metti in Pausa
1|ControlloAccessi1|Controllo Accessi
1|ListaErrori1|Lista Errori
1|ImportaDatidallaVersionePrecedente1|Importa Dati Versione Precedente
1|OttLineareRettangolare1|Ott. Lineare/Rettangolare
1|ApriCartella1|Apri Cartella …
2|Livellosuperiore1|Livello superiore
2|Programma1|Programma
2|ApriCartelladiLavoro1|di Lavoro
2|ApriCartellaPdf1|Archivi Pdf
2|DisegniDXF1|Disegni DXF
2|FileEsportati1|File Esportati
0|Help1|Help
1|AvviasoftwareperTeleassistenza1|Avvia Teleassistenza
1|ScaricasoftwareperTeleassistenza1|Scarica software per Teleassistenza
1|Versione1|Versione
1|Aggiornamentionline1|Aggiornamenti online
1|Info1|Assistenza Telefonica
1|ComeutilizzarlosuunachiavettaUSB1|Come utilizzarlo su una chiavetta USB
1|ComedisinstallareilProgramma1|Come disinstallare il Programma
1|Aggiornamenti1|Aggiornamenti
1|Manuale1|Manuale
1|ManualeinPDF1|Manuale in PDF
1|Caratteristichedelprogramma1|Caratteristiche del programma
1|VideoCorsisuYouTube1|Video Corsi su YouTube
0|Assistenza1|Assistenza
1|AvviaTeleassistenza2|Avvia Teleassistenza
1|Informazioni1|Informazioni
)";

// Splits the text at each newline; because getline stops at the end of input, the newline after
// the table's last item adds no empty line, while spaces inside a caption, as in " File ", are
// kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Writes one "depth|name|caption" line per non-separator action, then recurses into the action's
// submenu at depth + 1, so a submenu's items follow right after the item that opens it, as the
// expected table lists them.
void Walk(const QMenu* menu, int depth, std::vector<std::string>& out) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    out.push_back(std::to_string(depth) + "|" + a->objectName().toStdString() + "|" + FromQ(a->text()));
    if (a->menu()) Walk(a->menu(), depth + 1, out);
  }
}

// Each top-level item of the bar is written at depth 0 and its menu walked from depth 1, matching
// the table's numbering.
std::vector<std::string> MenuLines(const QMenuBar* bar) {
  std::vector<std::string> out;
  for (QAction* a : bar->actions()) {
    out.push_back("0|" + a->objectName().toStdString() + "|" + FromQ(a->text()));
    Walk(a->menu(), 1, out);
  }
  return out;
}

// In bar mode the stock word is "Profili" / "Profilo" and banding is the 45-degree cut.
std::string ForBars(std::string line) {
  // Only the part after the last '|' is searched, so object names such as "PannelliFile1" stay as
  // they are while captions change: "1|PannelliFile1|Pannelli" becomes "1|PannelliFile1|Profili"
  // and "Solo il Pannello Attivo" becomes "Solo il Profilo Attivo". The search restarts from the
  // caption after every replacement, which ends because neither replacement word contains a
  // searched word.
  const std::size_t caption = line.rfind('|');
  for (const auto& [from, to] : {std::pair{"Pannelli", "Profili"}, std::pair{"Pannello", "Profilo"}})
    for (std::size_t at = line.find(from, caption); at != std::string::npos; at = line.find(from, caption))
      line.replace(at, std::string(from).size(), to);
  // The banding item's whole caption is swapped rather than a single word replaced.
  if (line == "1|Bordatura1|Bordatura") line = "1|Bordatura1|Taglio a 45\xB0";
  return line;
}

using MainForm = test::MainFormTest;

// The bool parameter is the bar flag passed to Make.
class MainFormMenus : public test::MainFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MainFormMenus, MainMenuHoldsEveryItemInOrderWithItsNameAndCaption) {
  const bool bar = GetParam();
  TForm1& form = Make(bar);
  // The table is converted with Utf8ToCp1252 before any comparison, so captions with non-ASCII
  // letters are expected in that encoding.
  std::vector<std::string> expected = Lines(Utf8ToCp1252(kMainMenu));
  if (bar)
    for (std::string& line : expected) line = ForBars(line);
  // One comparison of whole vectors, so the order of items and their depths count as well as their
  // names and captions.
  EXPECT_EQ(MenuLines(form.MainMenu1), expected);
  for (const std::string& line : expected) {
    // The name lies between the first and last '|': for "2|Nuovo2|Nuovo" the first '|' is at 1 and
    // the last at 8, so substr(2, 6) gives "Nuovo2". Empty captions, as in the recent-file items,
    // still work since the last '|' ends the line.
    const std::string name = line.substr(line.find('|') + 1, line.rfind('|') - line.find('|') - 1);
    // findChild searches the whole form, so this also proves each menu item can be reached by name
    // from the form, not only through the menu bar.
    QAction* found = form.findChild<QAction*>(QString::fromStdString(name));
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(FromQ(found->text()), line.substr(line.rfind('|') + 1)) << name;
  }
  // MissingNames is expected to be empty in both modes; its contents are printed when it is not.
  EXPECT_TRUE(form.MissingNames().empty()) << ::testing::PrintToString(form.MissingNames());
}

// The popup must list the stock menu's items at the same depths and in the same order, followed by
// the column-width submenu and its three items. Object names are left out because the popup's
// actions carry their own.
TEST_P(MainFormMenus, StockPopupRepeatsTheStockMenuAndAddsTheColumnWidths) {
  TForm1& form = Make(GetParam());
  std::vector<std::string> menu, popup;
  Walk(form.MainMenu1->findChild<QMenu*>("Pannelli1"), 1, menu);
  Walk(form.PopupMenu_pan, 1, popup);
  auto captions = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Keeps the depth digit and its '|' plus everything from the last '|', so
    // "2|Ordina_pan3|Ordina" becomes "2||Ordina"; this relies on depths staying single digits.
    for (const std::string& l : lines) out.push_back(l.substr(0, 2) + l.substr(l.rfind('|')));
    return out;
  };
  std::vector<std::string> expected = captions(menu);
  // The extra lines are written already without names and passed through the same lambda, so they
  // compare in the same form as the walked lines.
  for (const char* extra : {"1||Larghezza Colonne", "2||Automatica", "2||Blocca e Memorizza", "2||Ripartisci solo ora"})
    expected.push_back(captions({extra}).front());
  EXPECT_EQ(captions(popup), expected);
}

// Unlike the stock popup, only presence is checked here: each caption of the order menu must
// appear somewhere in the popup, at any depth and in any order.
TEST_P(MainFormMenus, OrderPopupHoldsEveryItemOfTheOrderMenu) {
  TForm1& form = Make(GetParam());
  std::vector<std::string> menu, popup;
  Walk(form.MainMenu1->findChild<QMenu*>("Commessa1"), 1, menu);
  Walk(form.PopupMenu_ord, 1, popup);
  std::vector<std::string> popupCaptions;
  for (const std::string& l : popup) popupCaptions.push_back(l.substr(l.rfind('|') + 1));
  for (const std::string& l : menu) {
    std::string caption = l.substr(l.rfind('|') + 1);
    // The popup's wording differs from the menu's on these captions: "Nuova" there is "Nuovo"
    // here, and "Attiva tutte" / "Disattiva tutte" end in 'i', so they are mapped before the
    // lookup.
    if (caption == "Nuova") caption = "Nuovo";
    if (caption == "Attiva tutte" || caption == "Disattiva tutte") caption.back() = 'i';
    EXPECT_NE(std::find(popupCaptions.begin(), popupCaptions.end(), caption), popupCaptions.end()) << caption;
  }
  // Items the popup has beyond the menu are looked up by object name, searching through its
  // submenus too.
  for (const char* name : {"Venatura_ord2", "InsVenaturaOrizzontalesulpezzo1", "InsVenaturaVerticalesulpezzo1",
                           "ToglieVenaturadalpezzo1", "Automatica_Ord", "BloccaeMemorizza_Ord",
                           "OttimizzaLarghezzacolonne1_Ord"})
    EXPECT_NE(form.PopupMenu_ord->findChild<QAction*>(name), nullptr) << name;
}

// One tool button's expectation, looked up by object name; a null caption skips the caption check
// just as a null hint skips the hint check.
struct ButtonCase {
  const char* name;
  const char* caption;
  const char* hint;  // nullptr: not checked
};

// Captions and hints of the tool buttons as the command tables give them.
const ButtonCase kButtons[] = {
    {"ToolButton_Nuovo", "Nuovo", "Crea un nuovo piano di taglio"},
    {"ToolButton_Apri", "  Apri  ", "Legge un piano di taglio dal disco"},
    {"ToolButton_Salva", "  Salva  ", "Salva l'attuale piano di taglio su disco"},
    {"ToolButton20_Otz", "Ottimizza", "Avvia l'ottimizzazione del taglio"},
    {"ToolButton57", " Scelta ", nullptr},
    {"ToolButton58", " Rapida ", "Ottimizza in modo rapido"},
    {"ToolButton_Stop", "Stop", "Blocca l'ottimizzazione del taglio"},
    {"ToolButton_Test3", "Test", nullptr},
    {"ToolButton78", "Stampa", "Stampa il disegno di tutti i pannelli"},
    {"ToolButton79", "Riepilogo", nullptr},
    {"ToolButton80", "PDF", nullptr},
    {"ToolButton92", "Etichette", nullptr},
    {"ToolButton91b", "Costi", nullptr},
    {"ToolButton_Mat", "Materiali", "Visualizza la tabella dei materiali"},
    {"ToolButton28", "Parametri", "Consente la modifica dei parametri del programma"},
    {"ToolButton_Disp", "Controllo", "Controlla la disponibilita' dei Pannelli per evadere la commessa"},
    {"ToolButton_Utl", " Utilit\xE0 ", nullptr},
    {"ToolButton_Esci", "Esci", "Esce dal programma"},
    {"ToolButton_LeggiPan", nullptr, "Leggi da file i pannelli"},
    {"ToolButton7", nullptr, "Salva su file l'elenco dei pannelli"},
    {"ToolButton_pm", nullptr, "Consente di scegliere il materiale"},
    {"ToolButton59", nullptr, "Attiva / disattiva l'utilizzo del pannello"},
    {"ToolButton_CancPan", nullptr, "Cancella il contenuto della riga attiva"},
    {"ToolButton_TrovaPan", nullptr, "Cerca la ricorrenza successiva"},
    {"ToolButton83", nullptr, "Ricerca Pannelli disponibili"},
    {"ToolButton_om", nullptr, "Consente di scegliere il materiale"},
    {"ToolButton60", nullptr, "Attiva / disattiva la produzione dell'articolo"},
    {"ToolButton_CancOrd", nullptr, "Cancella il contenuto della riga attiva"},
    {"ToolButton_DatiOrd", nullptr, "Visualizza i dati della commessa"},
    {"ToolButton73", nullptr, "Cerca la ricorrenza successiva"},
    {"ToolButton82_BrTg", nullptr, "Definisci la Bordatura dei pezzi da produrre"},
    {"ToolButton_Iniz", nullptr, "Visualizza primo pannello"},
    {"ToolButton_Fine", nullptr, "Visualizza ultimo pannello"},
    {"ToolButton27", nullptr, "Stampa tutti i disegni"},
    {"ToolButton26", nullptr, "Stampa il disegno del solo pannello attivo"},
    {"ToolButton39", nullptr, "Crea un documento PDF con tutti i disegni dei pannelli"},
    {"ToolButton90", nullptr, "Esporta in DXF il disegno del solo pannello attivo"},
    {"ToolButton63", nullptr, "Stampa le etichette di tutti i pezzi prodotti"},
    {"ToolButton52", nullptr, "Stampa le etichette dei pezzi prodotti con il Pannello attivo"},
    {"ToolButton53", nullptr, "Stampa le etichette per i pezzi contenuti in tabella"},
    {"ToolButton_SingEt", nullptr, "Stampa la singola etichetta corrispondente alla riga attiva della tabella"},
    {"ToolButton77", nullptr, "Visualizza le anteprime dei diversi piani di taglio"},
    {"ToolButton_RidIngr", nullptr, "Ingrandisce il disegno nascondendo la tabella con l'elenco dei pezzi"},
    {"ToolButton32", nullptr, "Consente di salvare i dati visualizzati in tabella"},
    {"ToolButton37", nullptr, "Consente la stampa dei dati visualizzati in tabella"},
    {"ToolButton16", nullptr, "Consente la stampa dei dati visualizzati in tabella e del riepilogo"},
    {"ToolButton43", nullptr, "Riporta i pannelli rimanenti nella tabella dei pannelli"},
    {"ToolButton50", nullptr, "Stampa le etichette per i pezzi prodotti"},
    {"ToolButton51", nullptr, "Stampa le etichette per i pezzi contenuti in tabella"},
    {"ToolButton75", nullptr, "Cerca una frase all'interno della tabella"},
    {"ToolButton76", nullptr, "Cerca la ricorrenza successiva"},
    {"ToolButton100", nullptr, "Serve per ordinare la tabella sottostante rispetto ad una qualsiasi colonna"},
    {"ToolButton15", nullptr, "Consente di effettuare l'analisi dei costi sui pezzi prodotti"},
    {"ToolButton67", nullptr, "Consente l'esportazione su file di testo dei dati riportati in tabella"},
    {"ToolButton97", nullptr, "Esporta i dati per la Troncatrice CURSAL"},
    {"ToolButton98", nullptr, "Esporta i dati per la macchina automatica XSMART"},
};

// Panel mode only. The caption is read from the button's default action and the hint from the
// button's tooltip, and every listed button must have a default action and an icon whatever else
// is checked.
TEST_F(MainForm, ToolButtonsCarryTheirCaptionsAndHints) {
  TForm1& form = Make(false);
  for (const ButtonCase& c : kButtons) {
    auto* button = form.findChild<QToolButton*>(c.name);
    ASSERT_NE(button, nullptr) << c.name;
    ASSERT_NE(button->defaultAction(), nullptr) << c.name;
    if (c.caption) {
      EXPECT_EQ(FromQ(button->defaultAction()->text()), c.caption) << c.name;
    }
    if (c.hint) {
      EXPECT_EQ(FromQ(button->toolTip()), c.hint) << c.name;
    }
    EXPECT_FALSE(button->icon().isNull()) << c.name;
  }
}

// In bar mode the hints and the banding item's text use the bar wording; the fixture's Hint and
// Text look the action up by item name and fail the test when it is missing.
TEST_F(MainForm, ToolButtonTextsFollowTheBarWords) {
  Make(true);
  EXPECT_EQ(Hint("ToolButton59"), "Attiva / disattiva l'utilizzo del profilo");
  EXPECT_EQ(Hint("ToolButton52"), "Stampa le etichette dei pezzi prodotti con il Profilo attivo");
  EXPECT_EQ(Hint("ToolButton82_BrTg"),
            "Consente di definire se vanno fatti dei tagli a 45\xB0 alle estremit\xE0 dei pezzi da produrre");
  EXPECT_EQ(Text("Bordatura2"), "Taglio a 45\xB0");
}

// Checks that tab pages sit at indices 0 to 3 with their captions, that each grid widget found by
// name is bound to its global data model (compared by address), that the header rows match the
// mode, and that every popup menu exists.
TEST_P(MainFormMenus, TabsAndGridsAreFoundByName) {
  const bool bar = GetParam();
  TForm1& form = Make(bar);
  auto* tabs = form.findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(tabs, nullptr);
  const std::pair<const char*, const char*> pages[] = {
      {"TabSheet1_Dat", "Dati"}, {"TabSheet2_Tagl", "Tagli"}, {"TabSheet3_Tot", "Totali"}, {"TabSheet4_Help", "Help"}};
  for (int i = 0; i < 4; ++i) {
    QWidget* page = form.findChild<QWidget*>(pages[i].first);
    ASSERT_NE(page, nullptr) << pages[i].first;
    EXPECT_EQ(tabs->indexOf(page), i);
    EXPECT_EQ(FromQ(tabs->tabText(i)), pages[i].second);
  }
  const std::pair<const char*, GridData*> grids[] = {{"StringGrid_pan", &gMainGrids.StringGrid_pan},
                                                     {"StringGrid_ord", &gMainGrids.StringGrid_ord},
                                                     {"StringGrid_TgRis", &gMainGrids.StringGrid_TgRis},
                                                     {"StringGrid_RisTot", &gMainGrids.StringGrid_RisTot}};
  for (const auto& [name, model] : grids) {
    auto* grid = form.findChild<TStringGrid*>(name);
    ASSERT_NE(grid, nullptr) << name;
    EXPECT_EQ(&grid->Data(), model) << name;
  }
  const GridData& stock = gMainGrids.StringGrid_pan;
  const GridData& order = gMainGrids.StringGrid_ord;
  // Bar mode has the single "Lunghezza" size column, so the stock header has 7 texts and the order
  // header 7 with no "Rot"; panel mode has width and height, giving 8 and 9. The order grid's last
  // header is empty in both.
  if (bar) {
    EXPECT_EQ(stock.RowTexts(0), (std::vector<std::string>{"Cod.", "Descrizione", "Materiale", "Numero", "Lunghezza",
                                                            "Pr.", "Note"}));
    EXPECT_EQ(order.RowTexts(0), (std::vector<std::string>{"Cod.", "Riferimento", "Materiale", "Numero", "Lunghezza",
                                                            "Note", ""}));
  } else {
    EXPECT_EQ(stock.RowTexts(0), (std::vector<std::string>{"Cod.", "Descrizione", "Materiale", "Numero", "Larghezza",
                                                            "Altezza", "Pr.", "Note"}));
    EXPECT_EQ(order.RowTexts(0), (std::vector<std::string>{"Cod.", "Riferimento", "Materiale", "Numero", "Larghezza",
                                                            "Altezza", "Rot", "Note", ""}));
  }
  for (const char* name : {"PopupMenu_pan", "PopupMenu_ord", "PopupMenu_col", "PopupMenu_TgRis", "PopupMenu_RisTot",
                           "PopupMenu_zoom", "PopupMenu_CarZoom"})
    EXPECT_NE(form.findChild<QMenu*>(name), nullptr) << name;
}

// false builds the panel form and true the bar form; the instances are named "Panels" and "Bars".
INSTANTIATE_TEST_SUITE_P(Modes, MainFormMenus, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Bars") : std::string("Panels"); });

}  // namespace
}  // namespace talvem
