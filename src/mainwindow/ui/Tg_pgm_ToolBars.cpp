// The tool bars of the main form: the main bar, the bars above the stock and
// the order grid, and the bars of the "Tagli" and "Totali" tabs.
#include <QLabel>
#include <QMenu>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/ui/Tg_pgm.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

using I = TMainIcon;

// Bars are fixed in place, cannot float, and use square icons of the given size.
QToolBar* MakeBar(QWidget* parent, const char* name, int iconSize, Qt::ToolButtonStyle style) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(iconSize, iconSize));
  bar->setToolButtonStyle(style);
  return bar;
}

void AddStretch(QToolBar* bar) {
  // The expanding spacer pushes every widget added after it to the bar's right end.
  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);
}

}  // namespace

// The handler may be null for buttons that only open a menu. The raw hint is kept in "tgHint" so
// ApplyMainFormTexts can translate it, and resolve tokens such as "{pl}", on each pass. Until then
// the tooltip shows it untranslated.
QAction* TForm1::AddButton(QToolBar* bar, const char* name, const std::string& caption, const std::string& hint,
                           const char* handler, TMainIcon icon) {
  auto* action = new QAction(bar);
  Register(action, name, caption, handler);
  action->setProperty("tgHint", QByteArray::fromStdString(hint));
  action->setToolTip(ToQ(hint));
  action->setIcon(MainIcon(icon));
  bar->addAction(action);
  // The tool button exists only once the action is on the bar, so this lookup must follow
  // addAction. It is then stored in buttons_ under the same name, for lookups such as the pop-up
  // setup below.
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  button->setObjectName(QString::fromLatin1(name));
  buttons_[name] = button;
  return action;
}

// Buttons appear in the order of the AddButton calls. Captions and hints are stored as the Italian
// source text with "{pl}"/"{Sg}"-style tokens, for the later translation pass.
void TForm1::BuildToolBars() {
  // Main bar: captions under the pictures.
  ToolBar1 = MakeBar(this, "ToolBar1", 24, Qt::ToolButtonTextUnderIcon);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  QToolBar* b = ToolBar1;
  AddButton(b, "ToolButton_Nuovo", "Nuovo", "Crea un nuovo piano di taglio", "Nuovo2Click", I::New);
  AddButton(b, "ToolButton_Apri", "  Apri  ", "Legge un piano di taglio dal disco", "LeggiSoluzione1Click", I::Open);
  AddButton(b, "ToolButton_Salva", "  Salva  ", "Salva l'attuale piano di taglio su disco", "SalvaSoluzione1Click",
            I::Save);
  b->addSeparator();
  AddButton(b, "ToolButton20_Otz", "Ottimizza", "Avvia l'ottimizzazione del taglio", "ToolButton20_OtzClick",
            I::Optimise);
  // "tgPadded" makes the translation pass put a space on each side of the caption.
  AddButton(b, "ToolButton57", "Scelta", "Sceglie il tipo di ottimizzazione", "Ascelta1Click", I::Choice)
      ->setProperty("tgPadded", true);
  AddButton(b, "ToolButton58", "Rapida", "Ottimizza in modo rapido", "Rapida2Click", I::Quick)
      ->setProperty("tgPadded", true);
  AddButton(b, "ToolButton_Stop", "Stop", "Blocca l'ottimizzazione del taglio", "ToolButton_StopClick", I::Stop);
  AddButton(b, "ToolButton_Test3", "Test", "Test Automatico", "TestAutomatico1Click", I::Test);
  AddButton(b, "ToolButton_TestVexo", "Test", "Test Automatico", "ToolButton_TestVexoClick", I::Test);
  b->addSeparator();
  AddButton(b, "ToolButton78", "Stampa", "Stampa il disegno di tutti i {pl}", "ToolButton27Click", I::Print);
  AddButton(b, "ToolButton79", "Riepilogo", "Riepilogo del piano di taglio", "StampaRiepilogo1Click", I::Summary);
  AddButton(b, "ToolButton80", "PDF", "Crea un documento PDF con tutti i disegni dei {pl}", "ToolButton39Click",
            I::Pdf);
  AddButton(b, "ToolButton92", "Etichette", "Stampa le etichette dei pezzi prodotti", "ToolButton63Click", I::Labels);
  AddButton(b, "ToolButton91b", "Costi", "Analisi dei Costi / Preventivo", "ToolButton15Click", I::Costs);
  b->addSeparator();
  AddButton(b, "ToolButton_Mat", "Materiali", "Visualizza la tabella dei materiali", "Materiali1Click", I::Materials);
  AddButton(b, "ToolButton28", "Parametri", "Consente la modifica dei parametri del programma", "DatiSistema1Click",
            I::Params);
  AddButton(b, "ToolButton_Disp", "Controllo", "Controlla la disponibilita' dei {Pl} per evadere la commessa",
            "Disponibilit1Click", I::Check);
  // Utilities has no handler and uses its caption as its hint.
  QAction* utilities = AddButton(b, "ToolButton_Utl", "Utilit\xE0", "Utilit\xE0", nullptr, I::Utilities);
  utilities->setProperty("tgPadded", true);
  b->addSeparator();
  AddButton(b, "ToolButton_Esci", "Esci", "Esce dal programma", "Esci1Click", I::Exit);
  // The stretch puts the mode letter and the logo at the far right. UpdateModeIndicator later
  // hides them by form width through the actions that hold them.
  AddStretch(b);
  Label28 = new QLabel(b);
  Label28->setObjectName("Label28");
  Label28->setMinimumWidth(34);
  Label28->setAlignment(Qt::AlignCenter);
  Label28->setStyleSheet("QLabel { font-size: 17pt; font-weight: bold; color: #1f5fa8; }");
  b->addWidget(Label28);
  Image2 = new QLabel(b);
  Image2->setObjectName("Image2");
  Image2->setPixmap(ProgramLogo(34));
  Image2->setContentsMargins(6, 0, 8, 0);
  b->addWidget(Image2);

  // Stock and order bars: pictures only.
  ToolBar2 = MakeBar(this, "ToolBar2", 20, Qt::ToolButtonIconOnly);
  b = ToolBar2;
  AddButton(b, "ToolButton_LeggiPan", "Apri", "Leggi da file i {pl}", "Leggi_pan1Click", I::Open);
  AddButton(b, "ToolButton7", "Salva", "Salva su file l'elenco dei {pl}", "Salva_pan1Click", I::Save);
  b->addSeparator();
  AddButton(b, "ToolButton_pm", "Seleziona Materiale", "Consente di scegliere il materiale", "ToolButton_pmClick",
            I::MaterialSelect);
  AddButton(b, "ToolButton83", "Ricerca {Pl} disponibili", "Ricerca {Pl} disponibili",
            "RicercaPannellidisponibili1Click", I::FindStock);
  AddButton(b, "ToolButton59", "Attiva / Disattiva", "Attiva / disattiva l'utilizzo del {sg}", "ToolButton59Click",
            I::ToggleRow);
  AddButton(b, "ToolButton_CancPan", "Cancella riga", "Cancella il contenuto della riga attiva",
            "Cancellariga_pan1Click", I::DeleteRow);
  AddButton(b, "ToolButton_TrovaPan", "Trova successivo", "Cerca la ricorrenza successiva", "Trovasucc_pan1Click",
            I::FindNext);

  ToolBar3 = MakeBar(this, "ToolBar3", 20, Qt::ToolButtonIconOnly);
  b = ToolBar3;
  AddButton(b, "ToolButton_LeggiOrd", "Apri", "Leggi da file la commessa", "Leggi_ord1Click", I::Open);
  AddButton(b, "ToolButton_SalvaOrd", "Salva", "Salva su file la commessa", "Salva_ord1Click", I::Save);
  b->addSeparator();
  AddButton(b, "ToolButton_om", "Seleziona Materiale", "Consente di scegliere il materiale", "ToolButton_omClick",
            I::MaterialSelect);
  AddButton(b, "ToolButton95", "Scegli ...", "Scegli il materiale da ottimizzare", "Scegli1Click", I::ChooseMaterial);
  AddButton(b, "ToolButton60", "Attiva / Disattiva", "Attiva / disattiva la produzione dell'articolo",
            "ToolButton60Click", I::ToggleRow);
  AddButton(b, "ToolButton_CancOrd", "Cancella riga", "Cancella il contenuto della riga attiva",
            "Cancellariga_ord2Click", I::DeleteRow);
  AddButton(b, "ToolButton70", "Ins. Codice a Barre", "Inserisce il codice a barre nel riferimento",
            "ToolButton70Click", I::Barcode);
  AddButton(b, "ToolButton82_BrTg", "Bordatura", "Definisci la Bordatura dei pezzi da produrre", "Bordatura1Click",
            I::Banding);
  AddButton(b, "ToolButton_ImpOrd", "Importa", "Importa i pezzi da un file di testo", "Importa_ord1Click", I::Import);
  AddButton(b, "ToolButton_DatiOrd", "Dati Commessa", "Visualizza i dati della commessa", "DatiCommessa_ord1Click",
            I::OrderData);
  AddButton(b, "ToolButton73", "Trova successivo", "Cerca la ricorrenza successiva", "Trovasucc_ord1Click",
            I::FindNext);

  // "Tagli": the plan shown, its outputs and the zoom.
  ToolBar4 = MakeBar(this, "ToolBar4", 18, Qt::ToolButtonIconOnly);
  b = ToolBar4;
  AddButton(b, "ToolButton_Iniz", "Iniziale", "Visualizza primo {sg}", "ToolButton_InizClick", I::First);
  AddButton(b, "ToolButton_PrecDiv", "Precedente diverso", "Precedente diverso", "ToolButton_PrecDivClick",
            I::PreviousDiff);
  AddButton(b, "ToolButton_Prec", "Precedente", "Visualizza {sg} precedente", "ToolButton_PrecClick", I::Previous);
  // The counter sits between the backward and forward buttons and starts as " 0/0 ", before any
  // plan is shown.
  Label3 = new QLabel(QStringLiteral(" 0/0 "), b);
  Label3->setObjectName("Label3");
  Label3->setMinimumWidth(54);
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setStyleSheet("QLabel { font-weight: bold; }");
  b->addWidget(Label3);
  AddButton(b, "ToolButton_Succ", "Successivo", "Visualizza {sg} successivo", "ToolButton_SuccClick", I::Next);
  AddButton(b, "ToolButton_SuccDiv", "Successivo diverso", "Successivo diverso", "ToolButton_SuccDivClick",
            I::NextDiff);
  AddButton(b, "ToolButton_Fine", "Finale", "Visualizza ultimo {sg}", "ToolButton_FineClick", I::Last);
  b->addSeparator();
  AddButton(b, "ToolButton27", "Stampa tutti i disegni", "Stampa tutti i disegni", "ToolButton27Click", I::Print);
  AddButton(b, "ToolButton26", "Stampa solo disegno visualizzato", "Stampa il disegno del solo {sg} attivo",
            "ToolButton26Click", I::Print);
  AddButton(b, "ToolButton39", "PDF di tutti i disegni", "Crea un documento PDF con tutti i disegni dei {pl}",
            "ToolButton39Click", I::Pdf);
  AddButton(b, "ToolButton38", "PDF del solo disegno visualizzato", "PDF del solo disegno visualizzato",
            "ToolButton38Click", I::Pdf);
  AddButton(b, "ToolButton89", "DXF di tutti i disegni", "DXF di tutti i disegni", "EsportainDXF1Click", I::Dxf);
  AddButton(b, "ToolButton90", "DXF del solo disegno visualizzato", "Esporta in DXF il disegno del solo {sg} attivo",
            "DXFdelsolodisegnovisualizzato1Click", I::Dxf);
  b->addSeparator();
  AddButton(b, "ToolButton63", "Etichette tutti i disegni", "Stampa le etichette di tutti i pezzi prodotti",
            "ToolButton63Click", I::Labels);
  AddButton(b, "ToolButton52", "Etichette solo disegno visualizzato",
            "Stampa le etichette dei pezzi prodotti con il {Sg} attivo", "ToolButton52Click", I::Label);
  AddButton(b, "ToolButton53", "Etichette pezzi presenti in tabella",
            "Stampa le etichette per i pezzi contenuti in tabella", "ToolButton53Click", I::Labels);
  AddButton(b, "ToolButton_SingEt", "Singola etichetta relativa alla riga attiva",
            "Stampa la singola etichetta corrispondente alla riga attiva della tabella",
            "Singolaetichettarelativaallarigaattiva1Click", I::Label);
  b->addSeparator();
  AddButton(b, "ToolButton25", "Salva come", "Salva come {w} i dati visualizzati in tabella", "Salvacome1Click",
            I::SaveAs);
  AddButton(b, "ToolButton33", "Stampa Tabella", "Stampa la tabella", "ToolButton33Click", I::Table);
  AddButton(b, "ToolButton47", "Riepilogo", "Riepilogo del piano di taglio", "StampaRiepilogo1Click", I::Summary);
  AddButton(b, "ToolButton_CopiaTg", "Copia i dati negli appunti", "Copia i dati negli appunti",
            "CopiaidatinegliappuntidiWindows1Click", I::Copy);
  b->addSeparator();
  AddButton(b, "ToolButton54", "Zoom -", "Zoom -", "ToolButton54Click", I::ZoomOut);
  // The menu pointer is read now, so PopupMenu_zoom must already be built when the bars are built
  // for the button to get it.
  AddButton(b, "ToolButton20_zoom", "Zoom", "Zoom", nullptr, I::Zoom)->setMenu(PopupMenu_zoom);
  AddButton(b, "ToolButton55", "Zoom +", "Zoom +", "ToolButton55Click", I::ZoomIn);
  AddButton(b, "ToolButton8_CarMeno", "Diminuisce il carattere delle scritte", "Diminuisce il carattere delle scritte",
            "ToolButton8_CarMenoClick", I::FontSmaller);
  AddButton(b, "ToolButton8_CarZoom", "Zoom carattere scritte", "Zoom carattere scritte", nullptr, I::FontZoom)
      ->setMenu(PopupMenu_CarZoom);
  AddButton(b, "ToolButton8_CarPiu", "Aumenta il carattere delle scritte", "Aumenta il carattere delle scritte",
            "ToolButton8_CarPiuClick", I::FontBigger);
  b->addSeparator();
  AddButton(b, "ToolButton71", "Anteprima singola", "Anteprima singola", "ToolButton71Click", I::Preview);
  AddButton(b, "ToolButton77", "Anteprima multipla", "Visualizza le anteprime dei diversi piani di taglio",
            "ToolButton77Click", I::Catalogue);
  AddButton(b, "ToolButton_RidIngr", "Ingrandisci/Riduci",
            "Ingrandisce il disegno nascondendo la tabella con l'elenco dei pezzi", "ToolButton_RidIngrClick",
            I::Enlarge);
  // These two buttons have no handler, so InstantPopup opens their menu on a plain click instead
  // of needing the arrow. The names must match the ones registered above, or the buttons_ lookup
  // finds nothing.
  for (const char* name : {"ToolButton20_zoom", "ToolButton8_CarZoom"})
    buttons_[name]->setPopupMode(QToolButton::InstantPopup);

  // "Totali": the table shown, its outputs and the remaining stock.
  ToolBar5 = MakeBar(this, "ToolBar5", 20, Qt::ToolButtonIconOnly);
  b = ToolBar5;
  AddButton(b, "ToolButton32", "Salva come", "Consente di salvare i dati visualizzati in tabella",
            "ToolButton32Click", I::SaveAs);
  AddButton(b, "ToolButton37", "Stampa Tabella", "Consente la stampa dei dati visualizzati in tabella",
            "ToolButton37Click", I::Table);
  AddButton(b, "ToolButton16", "Stampa Tabella + Riepilogo",
            "Consente la stampa dei dati visualizzati in tabella e del riepilogo", "ToolButton16Click", I::Print);
  AddButton(b, "ToolButton94", "PDF di tutti i disegni", "PDF di tutti i disegni", "ToolButton94Click", I::Pdf);
  AddButton(b, "ToolButton48", "Riepilogo", "Riepilogo del piano di taglio", "StampaRiepilogo1Click", I::Summary);
  b->addSeparator();
  AddButton(b, "ToolButton43", "Riporta le rimanenze in tabella",
            "Riporta i {pl} rimanenti nella tabella dei {pl}", "ToolButton43Click", I::CarryBack);
  // The caption and hint differ here, so the tooltip and the text shown under translation differ
  // as well.
  AddButton(b, "ToolButton87", "Salva le rimanenze", "Carica e Salva i P. rimanenti", "CaricaeSalvaiPrimanenti1Click",
            I::Save);
  AddButton(b, "ToolButton96", "Aggiorna Tabella dei Materiali", "Aggiorna Tabella dei Materiali",
            "AggiornaRimanenzenellaTabellaMateriali1Click", I::UpdateMaterials);
  b->addSeparator();
  AddButton(b, "ToolButton50", "Etichette pezzi prodotti", "Stampa le etichette per i pezzi prodotti",
            "ToolButton50Click", I::Labels);
  AddButton(b, "ToolButton51", "Etichette pezzi presenti in tabella",
            "Stampa le etichette per i pezzi contenuti in tabella", "ToolButton51Click", I::Label);
  b->addSeparator();
  AddButton(b, "ToolButton75", "Trova  ...", "Cerca una frase all'interno della tabella", "ToolButton75Click",
            I::Find);
  AddButton(b, "ToolButton76", "Trova successivo", "Cerca la ricorrenza successiva", "ToolButton76Click",
            I::FindNext);
  AddButton(b, "ToolButton85", "Ordina crescente", "Ordinamento crescente", "ToolButton85Click", I::SortAsc);
  AddButton(b, "ToolButton86", "Ordina decrescente", "Ordinamento decrescente", "ToolButton86Click", I::SortDesc);
  AddButton(b, "ToolButton100", "Ordina",
            "Serve per ordinare la tabella sottostante rispetto ad una qualsiasi colonna", "ToolButton100Click",
            I::Sort);
  b->addSeparator();
  AddButton(b, "ToolButton15", "Analisi dei Costi",
            "Consente di effettuare l'analisi dei costi sui pezzi prodotti", "ToolButton15Click", I::Costs);
  AddButton(b, "ToolButton67", "Esporta ...",
            "Consente l'esportazione su file di testo dei dati riportati in tabella", "ToolButton67Click",
            I::Export);
  // Both machine exports are plain entries; only their handlers tell them apart from the generic
  // export above.
  AddButton(b, "ToolButton97", "Esporta per Troncatrice CURSAL", "Esporta i dati per la Troncatrice CURSAL",
            "EsportaperCURSAL1Click", I::Cursal);
  AddButton(b, "ToolButton98", "Esporta per Macchina Aut. XSMART", "Esporta i dati per la macchina automatica XSMART",
            "EsportaperXSMART1Click", I::XSmart);
}

}  // namespace talvem
