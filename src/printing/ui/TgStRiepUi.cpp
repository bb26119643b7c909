/*
 * Builds and drives a modal dialog with four tabs: a cutting-plan summary table with grouping,
 * sorting and layout options; an order table recalculated from that summary; a page of total
 * labels; and a text-export page. The constructor creates every widget and wires its signals to
 * members. Those members read the controls into option structs (Options, Recount, ExportJob), put
 * them into the shared gStRiep state or pass them to library functions, and refresh the grids from
 * the results. ShowPlanSummary is the entry point: it resets gStRiep, then either exports straight
 * to a file in batch mode, or loads stored settings into the form, builds the summary, fills the
 * order grid and shows the dialog. Column widths are fitted only once a grid has a real viewport
 * width, so showEvent and several isVisible checks gate that step.
 */
#include "printing/ui/TgStRiepUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLegTxt.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOrdina.h"
#include "core/TgOtzVal.h"
#include "core/TgStampaGriglia.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "exchange/ExchangeServices.h"
#include "platform/qt/Named.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"

namespace talvem {
namespace {

// Creates a grid widget whose data name matches its object name, with no fixed columns, the shared
// style and the standard painter. The Qt parent owns the widget.
TStringGrid* MakeGrid(QWidget* parent, const char* name) {
  auto* g = new TStringGrid(parent, QString::fromLatin1(name));
  g->Data().Name = name;
  g->Data().FixedCols = 0;
  ApplyGridStyle(*g);
  SetStandardGridPainter(*g);
  return g;
}

// Creates a named push button with a translated caption. The tooltip is set only when a hint is
// given, so an empty hint leaves the button with none.
QPushButton* Button(QWidget* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  auto* b = Named(new QPushButton(ToQ(Translate(caption)), parent), name);
  if (!hint.empty()) b->setToolTip(ToQ(Translate(hint)));
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QCheckBox(ToQ(Translate(caption)), parent), name);
}

// Creates a titled radio group with translated items, then sizes it so that no caption is clipped.
TRadioGroup* Radio(QWidget* parent, const char* name, const std::string& caption,
                   const std::vector<std::string>& items) {
  auto* g = new TRadioGroup(parent, name, Translate(caption));
  std::vector<std::string> tr;
  for (const auto& i : items) tr.push_back(Translate(i));
  g->SetItems(tr);
  // The items are placed by the group itself and do not follow its width:
  // give each its full caption and the group room for all of them.
  int itemWidth = 0, bottom = 0;
  // One pass finds the widest item size hint and the lowest item bottom edge. For example, items
  // 80, 120 and 95 pixels wide are all widened to 120 in the next loop.
  for (int i = 0; i < g->Count(); ++i) {
    QRadioButton* item = g->Item(i);
    itemWidth = std::max(itemWidth, item->sizeHint().width());
    bottom = std::max(bottom, item->geometry().bottom());
  }
  for (int i = 0; i < g->Count(); ++i) g->Item(i)->resize(itemWidth, g->Item(i)->height());
  // The minimum width is the larger of the widest item plus 20 and the title text plus 24. The
  // minimum height reaches 8 pixels below the lowest item.
  const int titleWidth = g->fontMetrics().horizontalAdvance(g->title()) + 24;
  g->setMinimumSize(std::max(itemWidth + 20, titleWidth), bottom + 8);
  return g;
}

// These are the headings of the three value columns on the totals tab. Heading c sits above
// TotLabels column c.
const char* const kTotCaptions[] = {"Inclusi", "Esclusi", "Totali"};

}  // namespace

// Builds the tabs in a fixed order, so the summary tab is index 0, which ShowPlanSummary selects
// before showing the dialog. Commands are connected only after every widget exists, because the
// lambdas reach the widgets through member pointers. Widgets made with new belong to their Qt
// parents, or to the widgets whose layouts reparent them.
TFormStRiep::TFormStRiep(QWidget* parent) : QDialog(parent) {
  setObjectName("FormStRiep");
  setWindowTitle(ToQ(Translate("Riepilogo del Piano di Taglio")));
  resize(1000, 660);
  setMinimumWidth(640);
  auto* main = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  main->addWidget(PageControl1);

  // ---- "Piano di Taglio"
  TabSheet1_PdT = Named(new QWidget, "TabSheet1_PdT");
  PageControl1->addTab(TabSheet1_PdT, ToQ(Translate("Piano di Taglio")));
  auto* pl = new QVBoxLayout(TabSheet1_PdT);
  // Stretch factor 1 lets the summary grid take all spare height, while the options and button
  // rows keep their size hints.
  StringGrid1_Riep = MakeGrid(TabSheet1_PdT, "StringGrid1_Riep");
  pl->addWidget(StringGrid1_Riep, 1);
  // This nested tab widget is held only locally. Later code reaches its contents through the check
  // box and radio group members.
  auto* options = Named(new QTabWidget(TabSheet1_PdT), "PageControl2");
  auto* par = Named(new QWidget, "TabSheet_Par");
  auto* mis = Named(new QWidget, "TabSheet_Mis");
  options->addTab(par, ToQ(Translate("Parametri")));
  options->addTab(mis, ToQ(Translate("Misure")));
  auto* parL = new QGridLayout(par);
  auto* merge = Named(new QGroupBox(ToQ(Translate(" Unisci misure: ")), par), "GroupBox_Unisci");
  auto* mergeL = new QHBoxLayout(merge);
  CheckBox1_Pz = Check(merge, "CheckBox1_Pz", "Pezzi");
  CheckBox2_Sc = Check(merge, "CheckBox2_Sc", "Scarti");
  CheckBox3_Rs = Check(merge, "CheckBox3_Rs", "Resti");
  for (auto* c : {CheckBox1_Pz, CheckBox2_Sc, CheckBox3_Rs}) mergeL->addWidget(c);
  // The merge box spans two grid rows in column 0. The six single check boxes then fill columns 1
  // to 3 in two rows beside it.
  parL->addWidget(merge, 0, 0, 2, 1);
  CheckBox4_Ord = Check(par, "CheckBox4_Ord", "Mantenere lo stesso ordine del disegno");
  CheckBox5_Rggr = Check(par, "CheckBox5_Rggr", "Raggruppare considerando solo i Pezzi");
  CheckBox6_VsDscr = Check(par, "CheckBox6_VsDscr", "Visualizzare la descrizione dei profili");
  CheckBox7_OrdPz = Check(par, "CheckBox7_OrdPz", "Ordinare le misure dei Pezzi in modo crescente");
  CheckBox_OrdNum = Check(par, "CheckBox_OrdNum", "Ordinare la colonna Numero");
  CheckBox_Auto = Check(par, "CheckBox_Auto", "Raggruppare in modo automatico");
  parL->addWidget(CheckBox4_Ord, 0, 1);
  parL->addWidget(CheckBox7_OrdPz, 1, 1);
  parL->addWidget(CheckBox5_Rggr, 0, 2);
  parL->addWidget(CheckBox6_VsDscr, 1, 2);
  parL->addWidget(CheckBox_OrdNum, 0, 3);
  parL->addWidget(CheckBox_Auto, 1, 3);
  auto* misL = new QHBoxLayout(mis);
  // The item index (0 to 2) of each of these three groups maps to PanelSizes, PieceSizes and
  // Separator in Options and LoadOptions.
  RadioGroup_Pan = Radio(mis, "RadioGroup_Pan", " Misure Pannelli ", {"con margini", "senza margini", "entrambi"});
  RadioGroup_Pez = Radio(mis, "RadioGroup_Pez", " Misure Pezzi ", {"con margini", "senza margini", "entrambi"});
  RadioGroup_Sep = Radio(mis, "RadioGroup_Sep", " Separatore ", {"+", "|", "-"});
  for (auto* g : {RadioGroup_Pan, RadioGroup_Pez, RadioGroup_Sep}) misL->addWidget(g);
  misL->addStretch();
  pl->addWidget(options);
  auto* bar1 = new QHBoxLayout;
  Button_St1 = Button(TabSheet1_PdT, "Button_St1", "Stampa", "Stampa il Riepilogo");
  Button_Rag = Button(TabSheet1_PdT, "Button_Rag", "Raggruppa");
  Button_Sep = Button(TabSheet1_PdT, "Button_Sep", "Separa");
  Button_Rivis = Button(TabSheet1_PdT, "Button_Rivis", "Rivisualizza");
  Button_SavPar = Button(TabSheet1_PdT, "Button_SavPar", "Salva parametri");
  Button_ordCre1 = Button(TabSheet1_PdT, "Button_ordCre1", "Ordinamento Crescente");
  Button_ordDec1 = Button(TabSheet1_PdT, "Button_ordDec1", "Ordinamento Decrescente");
  Button_su = Button(TabSheet1_PdT, "Button_su", "Sposta su", "Sposta la riga attuale nella posizione precedente");
  Button_giu = Button(TabSheet1_PdT, "Button_giu", "Sposta gi\xF9", "Sposta la riga attuale nella posizione successiva");
  Button_InizRiep = Button(TabSheet1_PdT, "Button_InizRiep", "Inizio", "Si posiziona all'inizio della tabella");
  Button_FineRiep = Button(TabSheet1_PdT, "Button_FineRiep", "Fine", "Si posiziona alla fine della tabella");
  BitBtn1 = Button(TabSheet1_PdT, "BitBtn1", "Chiudi");
  Button_trov1 = Button(TabSheet1_PdT, "Button_trov1", "Trova",
                        "Consente la ricerca di una frase all'interno della tabella");
  Button_succ1 = Button(TabSheet1_PdT, "Button_succ1", "Successivo",
                        "Continua la ricerca della frase all'interno della tabella");
  Button_col = Button(TabSheet1_PdT, "Button_col", "Colonne",
                      "Consente di ottimizzare la larghezza delle colonne nella tabella");
  // Two rows of buttons, so that the window can be narrow.
  auto* bar1b = new QHBoxLayout;
  // The buttons are split over two rows: build and sort commands first, then navigation, search
  // and column commands.
  for (auto* b : {Button_St1, Button_Rag, Button_Sep, Button_Rivis, Button_SavPar, Button_ordCre1, Button_ordDec1})
    bar1->addWidget(b);
  bar1->addStretch();
  for (auto* b : {Button_su, Button_giu, Button_InizRiep, Button_FineRiep, Button_trov1, Button_succ1, Button_col})
    bar1b->addWidget(b);
  bar1b->addStretch();
  // Placed after the stretch, so the close button sits at the right edge of the second row.
  bar1b->addWidget(BitBtn1);
  pl->addLayout(bar1);
  pl->addLayout(bar1b);
  // The table's menu: its print and its column widths.
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  QAction* printItem = PopupMenu1->addAction(ToQ(Translate("Stampa Tabellare")));
  printItem->setObjectName("StampaTabellare1");
  QMenu* widths = PopupMenu1->addMenu(ToQ(Translate("Larghezza Colonne")));
  widths->menuAction()->setObjectName("LarghezzaColonne1");
  QAction* automatic = widths->addAction(ToQ(Translate("Automatica")));
  automatic->setObjectName("Automatica1");
  QAction* keep = widths->addAction(ToQ(Translate("Blocca e Memorizza")));
  keep->setObjectName("BloccaeMemorizza1");
  QAction* once = widths->addAction(ToQ(Translate("Ripartisci solo ora")));
  once->setObjectName("Ripartiscisoloora1");
  // With a custom policy the grid only emits the request. The lambda maps the point to screen
  // coordinates and pops up the menu there.
  StringGrid1_Riep->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid1_Riep, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(StringGrid1_Riep->mapToGlobal(at)); });
  // The menu print does the same as the Stampa button. Automatica clears stored widths and refits.
  // Blocca e Memorizza saves the current widths. Ripartisci solo ora refits without storing
  // anything.
  connect(printItem, &QAction::triggered, this, [this] { PrintSummary(); });
  connect(automatic, &QAction::triggered, this, [this] { AutomaticWidths(); });
  connect(keep, &QAction::triggered, this, [this] { KeepWidths(); });
  connect(once, &QAction::triggered, this, [this] { FitColumns(); });

  // ---- "Commessa"
  TabSheet2_Ord = Named(new QWidget, "TabSheet2_Ord");
  PageControl1->addTab(TabSheet2_Ord, ToQ(Translate("Commessa")));
  auto* ol = new QVBoxLayout(TabSheet2_Ord);
  StringGrid2_Ord = MakeGrid(TabSheet2_Ord, "StringGrid2_Ord");
  ol->addWidget(StringGrid2_Ord, 1);
  auto* oc = new QGridLayout;
  oc->addWidget(new QLabel(ToQ(Translate("Numero minimo di Piani di Taglio uguali da non eliminare"))), 0, 0);
  SpinEdit_MinPdT = Named(new QSpinBox(TabSheet2_Ord), "SpinEdit_MinPdT");
  // A range from 0 up; Recount reads the value into MinPlans.
  SpinEdit_MinPdT->setRange(0, 999999);
  oc->addWidget(SpinEdit_MinPdT, 0, 1);
  oc->addWidget(new QLabel(ToQ(Translate("Includi anche i seguenti piani di taglio"))), 1, 0);
  Edit_AggPdT = Named(new QLineEdit(TabSheet2_Ord), "Edit_AggPdT");
  oc->addWidget(Edit_AggPdT, 1, 1);
  NumberBox_AggPdT = Named(new QSpinBox(TabSheet2_Ord), "NumberBox_AggPdT");
  // The extra-plan count may be negative down to -9999 and starts at 1. LoadRecount overwrites it
  // with the stored ExtraCount.
  NumberBox_AggPdT->setRange(-9999, 9999);
  NumberBox_AggPdT->setValue(1);
  oc->addWidget(NumberBox_AggPdT, 1, 2);
  oc->addWidget(new QLabel(ToQ(Translate("volte"))), 1, 3);
  auto* multBox = Named(new QGroupBox(ToQ(Translate(" Applicare ai Piani di Taglio un ... ")), TabSheet2_Ord),
                        "GroupBox_Mult");
  auto* multL = new QHBoxLayout(multBox);
  RadioButton_Mult = Named(new QRadioButton(ToQ(Translate("Multiplo")), multBox), "RadioButton_Mult");
  RadioButton_Molt = Named(new QRadioButton(ToQ(Translate("Moltiplicatore")), multBox), "RadioButton_Molt");
  // This is only the default; LoadRecount sets the pair from the stored Multiplier flag, with
  // exactly one of the two checked.
  RadioButton_Mult->setChecked(true);
  SpinEdit_MultPdT = Named(new QSpinBox(multBox), "SpinEdit_MultPdT");
  SpinEdit_MultPdT->setRange(0, 999999);
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton_Mult, RadioButton_Molt, SpinEdit_MultPdT})
    multL->addWidget(w);
  oc->addWidget(multBox, 2, 0, 1, 2);
  // The rounding group is shown only while SpinEdit_MultPdT is above zero (see ApplyVisibility).
  // Its index becomes Rounding in Recount.
  RadioGroup_ArrMultp = Radio(TabSheet2_Ord, "RadioGroup_ArrMultp",
                              " Arrotondamento quando si applica il \"Multiplo\" ... ",
                              {"normale", "per eccesso", "per difetto"});
  oc->addWidget(RadioGroup_ArrMultp, 2, 2, 2, 3);
  CheckBox_OrdDiff = Check(TabSheet2_Ord, "CheckBox_OrdDiff", "Ordinare la colonna Differenza");
  oc->addWidget(CheckBox_OrdDiff, 3, 0);
  ol->addLayout(oc);
  auto* bar2 = new QHBoxLayout;
  Button_Rical = Button(TabSheet2_Ord, "Button_Rical", "Ricalcola");
  Button_CopyNeg = Button(TabSheet2_Ord, "Button_CopyNeg", "Copia < 0");
  Button_DelPdT = Button(TabSheet2_Ord, "Button_DelPdT", "Elimina esclusi",
                         "Elimina tutti i Piani di Taglio esclusi dalla produzione");
  Button_St2 = Button(TabSheet2_Ord, "Button_St2", "Stampa", "Stampa la tabella relativa alla commessa");
  Button_ordCre2 = Button(TabSheet2_Ord, "Button_ordCre2", "Ordinamento Crescente");
  Button_ordDec2 = Button(TabSheet2_Ord, "Button_ordDec2", "Ordinamento Decrescente");
  Button_trov2 = Button(TabSheet2_Ord, "Button_trov2", "Trova",
                        "Consente la ricerca di una frase all'interno della tabella");
  Button_succ2 = Button(TabSheet2_Ord, "Button_succ2", "Successivo",
                        "Continua la ricerca della frase all'interno della tabella");
  Button_InizOrd = Button(TabSheet2_Ord, "Button_InizOrd", "Inizio", "Si posiziona all'inizio della tabella");
  Button_FineOrd = Button(TabSheet2_Ord, "Button_FineOrd", "Fine", "Si posiziona alla fine della tabella");
  BitBtn2 = Button(TabSheet2_Ord, "BitBtn2", "Chiudi");
  auto* bar2b = new QHBoxLayout;
  // Recalculation, copy, delete, print and sort go in the first row; search and navigation go in
  // the second, with the close button at the right.
  for (auto* b : {Button_Rical, Button_CopyNeg, Button_DelPdT, Button_St2, Button_ordCre2, Button_ordDec2})
    bar2->addWidget(b);
  bar2->addStretch();
  for (auto* b : {Button_trov2, Button_succ2, Button_InizOrd, Button_FineOrd}) bar2b->addWidget(b);
  bar2b->addStretch();
  bar2b->addWidget(BitBtn2);
  ol->addLayout(bar2);
  ol->addLayout(bar2b);

  // ---- "Totali"
  TabSheet_Tot = Named(new QWidget, "TabSheet_Tot");
  PageControl1->addTab(TabSheet_Tot, ToQ(Translate("Totali")));
  auto* tl = new QGridLayout(TabSheet_Tot);
  const char* rowsCaptions[] = {"Iniziali", "Finali", " Differenza (Finali - Iniziali) "};
  // Row 0 holds the three column headings, at grid columns 1 to 3; column 0 is left for the row
  // captions.
  for (int c = 0; c < 3; ++c) tl->addWidget(new QLabel(ToQ(Translate(kTotCaptions[c]))), 0, c + 1);
  // Creates a 3-by-3 block of value labels in grid rows 1 to 3, indexed r*3+c. For example, row
  // Finali (r=1) and column Totali (c=2) give TotLabels[5], which ShowTotals fills with FinTot.
  for (int r = 0; r < 3; ++r) {
    tl->addWidget(new QLabel(ToQ(Translate(rowsCaptions[r]))), r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      TotLabels[r * 3 + c] = Named(new QLabel(TabSheet_Tot), ("Label_Tot" + std::to_string(r * 3 + c)).c_str());
      tl->addWidget(TotLabels[r * 3 + c], r + 1, c + 1);
    }
  }
  tl->addWidget(new QLabel(ToQ(Translate(" di Progetto ") + " " + Translate("Numero"))), 4, 0);
  tl->addWidget(new QLabel(ToQ(Translate(" Differenza (Finali - Progetto) "))), 5, 0);
  // Labels 9 to 11 sit outside the 3-by-3 block: 9 in row 4 and 10 and 11 in row 5, matching
  // Project, ProjectDiff and ProjectPercent in ShowTotals.
  for (int i = 9; i < 12; ++i) TotLabels[i] = Named(new QLabel(TabSheet_Tot), ("Label_Tot" + std::to_string(i)).c_str());
  tl->addWidget(TotLabels[9], 4, 1);
  tl->addWidget(TotLabels[10], 5, 1);
  tl->addWidget(TotLabels[11], 5, 2);
  tl->addWidget(new QLabel(ToQ(Translate(" Numero di  pezzi in Commessa "))), 6, 0);
  const char* ordCaptions[] = {"Iniziali", "Totali", "Prodotti", "Eliminati", "Differenza", "%"};
  for (int i = 0; i < 6; ++i) {
    // The last heading is the literal "%", left untranslated. The six order-total labels sit one
    // grid row below their headings.
    tl->addWidget(new QLabel(ToQ(i == 5 ? std::string("%") : Translate(ordCaptions[i]))), 7, i);
    OrdTotLabels[i] = Named(new QLabel(TabSheet_Tot), ("Label_OrdTot" + std::to_string(i)).c_str());
    tl->addWidget(OrdTotLabels[i], 8, i);
  }
  // The stretch row and column push all labels to the top left when the tab is larger than its
  // content.
  tl->setRowStretch(9, 1);
  tl->setColumnStretch(6, 1);

  // ---- "Esporta"
  TabSheet_Exp = Named(new QWidget, "TabSheet_Exp");
  PageControl1->addTab(TabSheet_Exp, ToQ(Translate("Esporta")));
  auto* el = new QGridLayout(TabSheet_Exp);
  RadioGroup1 = Radio(TabSheet_Exp, "RadioGroup1", "Riga testo dell'archivio su disco",
                      {"Delimitata. I campi sono separati con un carattere (tabulazione ecc.)",
                       "A larghezza fissa. I campi sono allineati in colonne utilizzando spazi."});
  // The delimiter captions come from kExpDelimiterItems; the selected index becomes the Delimiter
  // option in ExportJob.
  std::vector<std::string> delimiters(kExpDelimiterItems.begin(), kExpDelimiterItems.end());
  RadioGroup3 = Radio(TabSheet_Exp, "RadioGroup3", " Delimitatore di campo ", delimiters);
  RadioGroup2 = Radio(TabSheet_Exp, "RadioGroup2", " Separatore di testo ",
                      {"{niente}", "' {singolo apice}", "\" {doppio apice}"});
  RadioGroup5_Est = Radio(TabSheet_Exp, "RadioGroup5_Est", " Estensione file ", {"txt", "csv"});
  // This grid holds one field width per exported column. Its box is shown only for fixed-width
  // export (UpdateExportButtons).
  StringGrid2_Exp = MakeGrid(TabSheet_Exp, "StringGrid2_Exp");
  GroupBox2_Exp = Named(new QGroupBox(ToQ(Translate(" Lunghezza campi ")), TabSheet_Exp), "GroupBox2_Exp");
  (new QVBoxLayout(GroupBox2_Exp))->addWidget(StringGrid2_Exp);
  StringGrid3_Exp = MakeGrid(TabSheet_Exp, "StringGrid3_Exp");
  auto* box3 = Named(new QGroupBox(ToQ(Translate(" Ordine di esportazione dei campi ")), TabSheet_Exp), "GroupBox3_Exp");
  (new QVBoxLayout(box3))->addWidget(StringGrid3_Exp);
  // PrepareExportTab fills this list with one checkable item per summary column. An item's
  // position equals its column index, which ExportJob relies on.
  CheckListBox1 = Named(new QListWidget(TabSheet_Exp), "CheckListBox1");
  auto* box1 = Named(new QGroupBox(ToQ(Translate("Dati da esportare")), TabSheet_Exp), "GroupBox1_Exp");
  (new QVBoxLayout(box1))->addWidget(CheckListBox1);
  StringGrid1_Exp = MakeGrid(TabSheet_Exp, "StringGrid1_Exp");
  auto* box4 = Named(new QGroupBox(ToQ(Translate(" Dati Riepilogo ")), TabSheet_Exp), "GroupBox4_Exp");
  (new QVBoxLayout(box4))->addWidget(StringGrid1_Exp);
  CheckBox2 = Check(TabSheet_Exp, "CheckBox2", "Esportare anche i nomi dei campi");
  CheckBox1 = Check(TabSheet_Exp, "CheckBox1", "Numero progressivo iniziale");
  CheckBox3 = Check(TabSheet_Exp, "CheckBox3", "Decimali con il punto");
  Edit1 = Named(new QLineEdit(TabSheet_Exp), "Edit1");
  Edit2 = Named(new QLineEdit(TabSheet_Exp), "Edit2");
  BitBtn_sav = Button(TabSheet_Exp, "BitBtn_sav", "Salva");
  BitBtn_exp = Button(TabSheet_Exp, "BitBtn_exp", "Esporta");
  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup3);
  auto* g2 = new QVBoxLayout;
  g2->addWidget(RadioGroup2);
  g2->addWidget(RadioGroup5_Est);
  g2->addWidget(CheckBox2);
  g2->addWidget(CheckBox1);
  g2->addWidget(CheckBox3);
  g2->addStretch();
  groups->addLayout(g2);
  left->addLayout(groups);
  left->addWidget(new QLabel(ToQ(Translate("Nome del file"))));
  left->addWidget(Edit1);
  left->addWidget(new QLabel(ToQ(Translate("Cartella"))));
  left->addWidget(Edit2);
  auto* eb = new QHBoxLayout;
  eb->addWidget(BitBtn_sav);
  eb->addWidget(BitBtn_exp);
  left->addLayout(eb);
  // The left column spans both grid rows. On the right, the field list and the width and order
  // boxes share the top row, and the data preview fills the bottom row.
  el->addLayout(left, 0, 0, 2, 1);
  el->addWidget(box1, 0, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(GroupBox2_Exp);
  right->addWidget(box3);
  el->addLayout(right, 0, 2);
  el->addWidget(box4, 1, 1, 1, 2);

  // ---- Commands
  auto& st = gStRiep;
  // Both close buttons end the modal loop through accept.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  // Stop keeps the table as it was, and with it the grouping.
  const auto rebuildGrouped = [this, &st](bool grouping) {
    // The previous flag is kept so that a Rebuild returning false puts it back. The Raggruppa and
    // Separa buttons are switched only inside a successful Rebuild, so the flag and the buttons
    // stay in step.
    const bool before = st.Grouping;
    st.Grouping = grouping;
    if (!Rebuild(true)) st.Grouping = before;
  };
  connect(Button_Rag, &QPushButton::clicked, this, [rebuildGrouped] { rebuildGrouped(true); });
  connect(Button_Sep, &QPushButton::clicked, this, [rebuildGrouped] { rebuildGrouped(false); });
  // Rebuilds with messages and keeps the current grouping.
  connect(Button_Rivis, &QPushButton::clicked, this, [this] { Rebuild(true); });
  // Stores the current state of the controls, which may differ from the options used by the last
  // rebuild.
  connect(Button_SavPar, &QPushButton::clicked, this, [this] { StoreSummaryOptions(Options()); });
  // These toggles only change which controls are visible; the table itself waits for a rebuild
  // command.
  for (auto* c : {CheckBox1_Pz, CheckBox2_Sc, CheckBox3_Rs, CheckBox_OrdDiff})
    connect(c, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  connect(SpinEdit_MultPdT, &QSpinBox::valueChanged, this, [this] { ApplyVisibility(); });
  // The size groups rebuild at once, without messages. The isVisible check means a click while the
  // dialog is hidden, such as during setup in ShowPlanSummary, rebuilds nothing.
  for (TRadioGroup* g : {RadioGroup_Pan, RadioGroup_Pez})
    g->OnClick = [this] {
      if (isVisible()) Rebuild(false);
    };
  connect(Button_ordCre1, &QPushButton::clicked, this, [this] { SortSummary(true); });
  connect(Button_ordDec1, &QPushButton::clicked, this, [this] { SortSummary(false); });
  connect(Button_ordCre2, &QPushButton::clicked, this, [this] { SortOrder(true); });
  connect(Button_ordDec2, &QPushButton::clicked, this, [this] { SortOrder(false); });
  connect(Button_su, &QPushButton::clicked, this, [this] { MoveRow(-1); });
  connect(Button_giu, &QPushButton::clicked, this, [this] { MoveRow(1); });
  // Row 0 holds the headings, so row 1 is the first data row.
  connect(Button_InizRiep, &QPushButton::clicked, this, [this] { StringGrid1_Riep->Data().SetRow(1); });
  connect(Button_FineRiep, &QPushButton::clicked, this, [this] {
    // Goes to the last row with text in the count column. std::max keeps the target at row 1 when
    // the table is empty.
    StringGrid1_Riep->Data().SetRow(std::max(1, LastSummaryRowWith(StringGrid1_Riep->Data(), kSumColCount)));
  });
  connect(Button_InizOrd, &QPushButton::clicked, this, [this] { StringGrid2_Ord->Data().SetRow(1); });
  connect(Button_FineOrd, &QPushButton::clicked, this, [this] {
    StringGrid2_Ord->Data().SetRow(std::max(1, LastSummaryRowWith(StringGrid2_Ord->Data(), kOrdColRef)));
  });
  connect(Button_St1, &QPushButton::clicked, this, [this] { PrintSummary(); });
  connect(Button_St2, &QPushButton::clicked, this, [this] { PrintOrder(); });
  connect(Button_trov1, &QPushButton::clicked, this, [this] { Search(true, true); });
  connect(Button_succ1, &QPushButton::clicked, this, [this] { Search(true, false); });
  connect(Button_trov2, &QPushButton::clicked, this, [this] { Search(false, true); });
  connect(Button_succ2, &QPushButton::clicked, this, [this] { Search(false, false); });
  connect(Button_col, &QPushButton::clicked, this, [this] { FitColumns(); });
  // SummaryCellLook chooses alignment and colours, and receives FoundCol1 and FoundRow1 so it can
  // mark the last search hit. These are -1 when there is none.
  StringGrid1_Riep->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    const GridData& g = StringGrid1_Riep->Data();
    const TSummaryCellLook look = SummaryCellLook(g, col, row, FoundCol1, FoundRow1);
    DrawGridCell(canvas, g, col, row, look.Centre, look.Right, rect, look.Background, look.Text, -1);
  };
  StringGrid2_Ord->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    const GridData& g = StringGrid2_Ord->Data();
    const TSummaryCellLook look = OrderCellLook(g, col, row, FoundCol2, FoundRow2);
    DrawGridCell(canvas, g, col, row, look.Centre, look.Right, rect, look.Background, look.Text, -1);
  };
  // Passing false recalculates every row, unlike the initial FillOrder(true) in ShowPlanSummary.
  connect(Button_Rical, &QPushButton::clicked, this, [this] { FillOrder(false); });
  connect(Button_CopyNeg, &QPushButton::clicked, this, [this] {
    // Does nothing when the tolerance setting is off, the same condition that hides the order tab.
    if (!gSysParams.TolEnabled) return;
    GridData scratch;
    int last = 0;
    // The clipboard is written only when CopyNegativeOrderRows reports a result. Both the scratch
    // grid and last come from that call.
    if (CopyNegativeOrderRows(StringGrid2_Ord->Data(), scratch, last))
      CopyGridRangeToClipboard(scratch, 0, scratch.ColCount() - 1, last, 1);
  });
  connect(Button_DelPdT, &QPushButton::clicked, this, [this] {
    // Deletion works on the summary grid data. The totals labels are refreshed afterwards because
    // the plan counts change.
    DeleteExcludedPlans(StringGrid1_Riep->Data());
    ShowTotals();
  });
  // The export tab is refreshed each time it becomes current, so its data copy follows the latest
  // summary.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl1->widget(index) == TabSheet_Exp) PrepareExportTab();
  });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { UpdateExportButtons(); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateExportButtons(); });
  RadioGroup1->OnClick = [this] { UpdateExportButtons(); };
  // Enter or Tab in the width and order grids first reformats the cell as a whole number
  // (IntegerCellKey).
  StringGrid2_Exp->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { IntegerCellKey(StringGrid2_Exp, key); };
  StringGrid3_Exp->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { IntegerCellKey(StringGrid3_Exp, key); };
  // A cell left by a click, another tab or window is taken as Enter takes it.
  StringGrid2_Exp->OnEditorClosed = [this](int col, int row) { TakeIntegerCell(StringGrid2_Exp, col, row); };
  StringGrid3_Exp->OnEditorClosed = [this](int col, int row) { TakeIntegerCell(StringGrid3_Exp, col, row); };
  // Replaces the text after the last dot with the chosen extension, or appends one when there is
  // no dot. For example, "piano.txt" becomes "piano.csv", and "a.b.txt" becomes "a.b.csv" because
  // rfind finds only the final dot.
  RadioGroup5_Est->OnClick = [this] {
    std::string name = FromQ(Edit1->text());
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    Edit1->setText(ToQ(name + "." + (RadioGroup5_Est->ItemIndex() == 1 ? "csv" : "txt")));
  };
  // Salva only stores the options, the column layout, the extension choice and the export folder;
  // it writes no file.
  connect(BitBtn_sav, &QPushButton::clicked, this, [this] {
    const TTextExportJob job = ExportJob();
    StoreExportOptions(job.Options);
    StoreExportLayout(kSummaryExportSlot, MakeExportLayout(job));
    // The extension is stored as 1 for csv and 0 otherwise, which PrepareExportTab reads back on
    // its first call.
    gGlobal.ExpExtension = RadioGroup5_Est->ItemIndex() == 1 ? 1 : 0;
    gFolders.ExportFolder = FromQ(Edit2->text());
  });
  // The job is built from the controls at the moment of the click, so unsaved changes are exported
  // too.
  connect(BitBtn_exp, &QPushButton::clicked, this, [this] { ExportSummaryText(ExportJob(), true); });
}

// Loads stored summary options into the controls. Each radio index is clamped to 0–2, so an
// out-of-range stored value picks the nearest item; for example, 5 becomes 2 and -1 becomes 0.
void TFormStRiep::LoadOptions(const TSummaryOptions& o) {
  CheckBox1_Pz->setChecked(o.MergePieces);
  CheckBox2_Sc->setChecked(o.MergeScraps);
  CheckBox3_Rs->setChecked(o.MergeRemnants);
  CheckBox4_Ord->setChecked(o.KeepOrder);
  CheckBox5_Rggr->setChecked(o.GroupPiecesOnly);
  CheckBox6_VsDscr->setChecked(o.ShowDesc);
  CheckBox7_OrdPz->setChecked(o.SortPiecesAsc);
  CheckBox_OrdDiff->setChecked(o.SortDiff);
  CheckBox_OrdNum->setChecked(o.SortNum);
  CheckBox_Auto->setChecked(o.AutoGroup);
  RadioGroup_Pan->SetItemIndex(std::clamp(o.PanelSizes, 0, 2));
  RadioGroup_Pez->SetItemIndex(std::clamp(o.PieceSizes, 0, 2));
  RadioGroup_Sep->SetItemIndex(std::clamp(o.Separator, 0, 2));
}

// Reads the controls back into a TSummaryOptions. A negative radio index, which can occur when no
// item is selected, is stored as 0, so the result always holds 0 to 2.
TSummaryOptions TFormStRiep::Options() const {
  TSummaryOptions o;
  o.MergePieces = CheckBox1_Pz->isChecked();
  o.MergeScraps = CheckBox2_Sc->isChecked();
  o.MergeRemnants = CheckBox3_Rs->isChecked();
  o.KeepOrder = CheckBox4_Ord->isChecked();
  o.GroupPiecesOnly = CheckBox5_Rggr->isChecked();
  o.ShowDesc = CheckBox6_VsDscr->isChecked();
  o.SortPiecesAsc = CheckBox7_OrdPz->isChecked();
  o.SortDiff = CheckBox_OrdDiff->isChecked();
  o.SortNum = CheckBox_OrdNum->isChecked();
  o.AutoGroup = CheckBox_Auto->isChecked();
  o.PanelSizes = std::max(RadioGroup_Pan->ItemIndex(), 0);
  o.PieceSizes = std::max(RadioGroup_Pez->ItemIndex(), 0);
  o.Separator = std::max(RadioGroup_Sep->ItemIndex(), 0);
  return o;
}

// Loads stored recount settings into the order-tab controls. The two radio buttons are set
// opposite each other, so exactly one ends up checked.
void TFormStRiep::LoadRecount(const TRecountOptions& r) {
  SpinEdit_MinPdT->setValue(r.MinPlans);
  Edit_AggPdT->setText(ToQ(r.ExtraPlans));
  NumberBox_AggPdT->setValue(static_cast<int>(r.ExtraCount));
  RadioButton_Molt->setChecked(r.Multiplier);
  RadioButton_Mult->setChecked(!r.Multiplier);
  SpinEdit_MultPdT->setValue(r.Multiple);
  RadioGroup_ArrMultp->SetItemIndex(std::clamp(r.Rounding, 0, 2));
}

// Reads the order-tab controls. Multiplier is true only when Moltiplicatore is checked, and a
// negative rounding index becomes 0.
TRecountOptions TFormStRiep::Recount() const {
  TRecountOptions r;
  r.MinPlans = SpinEdit_MinPdT->value();
  r.ExtraPlans = FromQ(Edit_AggPdT->text());
  r.ExtraCount = NumberBox_AggPdT->value();
  r.Multiplier = RadioButton_Molt->isChecked();
  r.Multiple = SpinEdit_MultPdT->value();
  r.Rounding = std::max(RadioGroup_ArrMultp->ItemIndex(), 0);
  return r;
}

// The keep-order option is hidden once any merge box is checked, and the ascending piece sort
// shows only while pieces are merged. The order tab, the totals tab and the delete button appear
// only when the tolerance setting is on, each time this runs.
void TFormStRiep::ApplyVisibility() {
  const bool anyMerge = CheckBox1_Pz->isChecked() || CheckBox2_Sc->isChecked() || CheckBox3_Rs->isChecked();
  CheckBox4_Ord->setVisible(!anyMerge);
  CheckBox7_OrdPz->setVisible(CheckBox1_Pz->isChecked());
  RadioGroup_ArrMultp->setVisible(SpinEdit_MultPdT->value() > 0);
  const bool tol = gSysParams.TolEnabled;
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2_Ord), tol);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Tot), tol);
  Button_DelPdT->setVisible(tol);
}

// Stores the current options in gStRiep.Options, then rebuilds the summary grid. It returns false
// when BuildPlanSummary does; in that case the buttons, widths and totals are left untouched.
bool TFormStRiep::Rebuild(bool messages) {
  gStRiep.Options = Options();
  if (!BuildPlanSummary(StringGrid1_Riep->Data(), messages)) return false;
  // Exactly one of Raggruppa and Separa is visible: the one that switches to the other mode.
  Button_Rag->setVisible(!gStRiep.Grouping);
  Button_Sep->setVisible(gStRiep.Grouping);
  // Stored widths stay; otherwise the columns follow their texts once the
  // table has its width on the screen.
  if (isVisible() && !GridWidthsFixed(StringGrid1_Riep->Data())) FitColumns();
  ShowTotals();
  return true;
}

// Recalculates the order grid from the summary, but only with the tolerance setting on. Both
// option sets are written to gStRiep first.
void TFormStRiep::FillOrder(bool skipUnchanged) {
  if (!gSysParams.TolEnabled) return;
  gStRiep.Options = Options();
  gStRiep.Recount = Recount();
  FillSummaryOrderGrid(StringGrid1_Riep->Data(), StringGrid2_Ord->Data(), skipUnchanged);
  // The spin box is set from gStRiep.Recount.Multiple after the fill, so whatever value the fill
  // leaves there is shown.
  SpinEdit_MultPdT->setValue(gStRiep.Recount.Multiple);
  if (isVisible()) FitGridColumnsToText(*StringGrid2_Ord, 0, StringGrid2_Ord->Data().ColCount() - 1, 40, -1, 0);
  ShowTotals();
}

// Copies the precomputed total strings from gStRiep into the labels. The order of the pointer
// arrays must match the label indexes laid out in the constructor.
void TFormStRiep::ShowTotals() {
  const auto& t = gStRiep.PlanTotals;
  const std::string* v[] = {&t.InitIncl, &t.InitExcl, &t.InitTot,  &t.FinIncl, &t.FinExcl,     &t.FinTot,
                            &t.DiffIncl, &t.DiffExcl, &t.DiffTot, &t.Project, &t.ProjectDiff, &t.ProjectPercent};
  for (int i = 0; i < 12; ++i) TotLabels[i]->setText(ToQ(*v[i]));
  const auto& o = gStRiep.OrderTotals;
  const std::string* w[] = {&o.Initial, &o.Total, &o.Produced, &o.Removed, &o.Diff, &o.Percent};
  for (int i = 0; i < 6; ++i) OrdTotLabels[i]->setText(ToQ(*w[i]));
}

// Runs after the base show, when the viewports have their real width.
void TFormStRiep::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The widths are given when the tables have their size.
  GridData& g = StringGrid1_Riep->Data();
  // ClientWidth must be set before widths are loaded or fitted, because the fitting uses it for
  // the last column's share.
  g.ClientWidth = StringGrid1_Riep->viewport()->width();
  // Stored widths win; if none are loaded, the columns are fitted to their texts.
  if (!LoadGridColumnWidths(g, SummaryWidthsKey())) FitColumns();
  StringGrid1_Riep->Refresh();
  GridData& o = StringGrid2_Ord->Data();
  o.ClientWidth = StringGrid2_Ord->viewport()->width();
  // The order grid has no stored widths and is always fitted, each column up to 40 characters.
  FitGridColumnsToText(*StringGrid2_Ord, 0, o.ColCount() - 1, 40, -1, 0);
  StringGrid2_Ord->Refresh();
}

// Prints the summary grid with the window title as heading and notes built from the form's Title.
// SummaryPrintColumns supplies the left, right and centred column sets.
void TFormStRiep::PrintSummary() {
  const TSummaryPrintColumns c = SummaryPrintColumns();
  GridData& g = StringGrid1_Riep->Data();
  PrintGridForMode(g, true, FromQ(windowTitle()), BuildSummaryPrintNotes(g, Title), gGlinou.PrintTitleSummaryR,
                   gGlinou.PrintTitleSummaryL, 8, kSumColText, 0, c.left, c.right, c.centred);
}

// Prints the order grid like PrintSummary, but with no notes and its own title settings and column
// sets.
void TFormStRiep::PrintOrder() {
  const TSummaryPrintColumns c = OrderPrintColumns();
  PrintGridForMode(StringGrid2_Ord->Data(), true, FromQ(windowTitle()), "", gGlinou.PrintTitleSumOrderR,
                   gGlinou.PrintTitleSumOrderL, 9, kOrdColRef, 0, c.left, c.right, c.centred);
}

// Searches rows 1 to the last filled row of the chosen grid. askNew is true for Trova and false
// for Successivo. An empty table gives false without calling the search.
bool TFormStRiep::Search(bool summary, bool askNew) {
  TStringGrid* grid = summary ? StringGrid1_Riep : StringGrid2_Ord;
  GridData& g = grid->Data();
  const int last = LastSummaryRowWith(g, summary ? kSumColCount : kOrdColRef);
  const bool found = last > 0 && FindGridPhraseByCell(askNew, g, 1, last);
  int& col = summary ? FoundCol1 : FoundCol2;
  int& row = summary ? FoundRow1 : FoundRow2;
  // The hit cell is remembered for the cell painter; on a miss, -1 clears the mark.
  col = found ? g.Col() : -1;
  row = found ? g.Row() : -1;
  (summary ? Button_succ1 : Button_succ2)->setEnabled(found);
  grid->Refresh();
  return found;
}

// Clears the stored widths for this table, then fits the columns to their texts.
void TFormStRiep::AutomaticWidths() {
  ResetGridColumnWidths(StringGrid1_Riep->Data(), SummaryWidthsKey());
  FitColumns();
}

// Saves the current column widths under the summary key, so showEvent loads them instead of
// fitting.
void TFormStRiep::KeepWidths() { SaveGridColumnWidths(StringGrid1_Riep->Data(), SummaryWidthsKey()); }

void TFormStRiep::FitColumns() {
  GridData& g = StringGrid1_Riep->Data();
  // While hidden, the last known ClientWidth is kept, since the viewport has no reliable width
  // then.
  if (StringGrid1_Riep->isVisible()) g.ClientWidth = StringGrid1_Riep->viewport()->width();
  // Every column as wide as its longest text (up to 60 characters), the
  // rest of the width to the last column.
  FitGridColumnsToText(*StringGrid1_Riep, 0, g.ColCount() - 1, 60, -1, 0);
  StringGrid1_Riep->Refresh();
}

// Sorts the summary rows on the current column, and renumbers the rows afterwards. A negative
// current column counts as 0.
void TFormStRiep::SortSummary(bool ascending) {
  GridData& g = StringGrid1_Riep->Data();
  const int col = std::max(g.Col(), 0);
  // Columns 0, 2, 8 and 11 onward always compare as numbers. Columns 3, 6 and 7 compare as numbers
  // only in LinearMode; for example, column 3 sorts as text otherwise.
  const bool numeric = col == 0 || col == 2 || col == 8 || col >= 11 ||
                       (gGlobal.LinearMode && (col == 3 || col == 6 || col == 7));
  SortGridRows(g, col, 0, ascending, numeric, kSumColMaterial, 1);
  RenumberSummaryRows(g, true);
}

// Sorts the order rows on the current column, without renumbering.
void TFormStRiep::SortOrder(bool ascending) {
  GridData& g = StringGrid2_Ord->Data();
  const int col = std::max(g.Col(), 0);
  // Columns 0, 3 to 7 and 10 compare as numbers. Column 11 does so only when not in LinearMode.
  const bool numeric = col == 0 || (col >= 3 && col <= 7) || col == 10 || (!gGlobal.LinearMode && col == 11);
  SortGridRows(g, col, 0, ascending, numeric, kOrdColMaterial, 1);
}

// Swaps the current summary row with its neighbour. Row 0 never moves: from row 1, delta -1 gives
// 0 and is rejected. Moving down from the last row is rejected too.
void TFormStRiep::MoveRow(int delta) {
  GridData& g = StringGrid1_Riep->Data();
  const int row = g.Row();
  const int to = row + delta;
  if (row < 1 || to < 1 || to >= g.RowCount()) return;
  for (int c = 0; c < g.ColCount(); ++c) std::swap(g.CellRef(c, row), g.CellRef(c, to));
  g.Changed();
  // Selecting the moved row lets repeated clicks carry the same row further.
  g.SetRow(to);
}

// Refreshes the export tab from a copy of the summary. Only the first call takes settings from
// MakeSummaryExportJob; later calls rebuild the job from the current controls, so user changes
// survive switching tabs.
void TFormStRiep::PrepareExportTab() {
  const GridData copy = CopySummaryForExport(StringGrid1_Riep->Data());
  StringGrid1_Exp->Data() = copy;
  StringGrid1_Exp->Data().Name = "StringGrid1_Exp";
  StringGrid1_Exp->Data().Changed();
  const int cols = copy.ColCount();
  TTextExportJob job;
  if (!exportPrepared_) {
    exportPrepared_ = true;
    job = MakeSummaryExportJob(StringGrid1_Riep->Data());
    const TTextExportOptions& o = job.Options;
    RadioGroup1->SetItemIndex(o.FixedWidth ? 1 : 0);
    RadioGroup3->SetItemIndex(o.Delimiter);
    RadioGroup2->SetItemIndex(o.Qualifier);
    CheckBox2->setChecked(o.FieldNames);
    CheckBox1->setChecked(o.Progressive);
    CheckBox3->setChecked(o.DecimalPoint);
    RadioGroup5_Est->SetItemIndex(gGlobal.ExpExtension == 1 ? 1 : 0);
    Edit1->setText(ToQ(job.FileName));
    Edit2->setText(ToQ(job.Folder));
  } else {
    job = ExportJob();
    ApplyExportLayout(job, MakeExportLayout(job), cols);
  }
  GridData& len = StringGrid2_Exp->Data();
  GridData& ord = StringGrid3_Exp->Data();
  // The width and order grids have two rows: the column names in row 0 and the editable values in
  // row 1.
  len.SetSize(cols, 2);
  ord.SetSize(cols, 2);
  // The blocker keeps itemChanged from firing for each item added. UpdateExportButtons runs once
  // at the end instead.
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  for (int c = 0; c < cols; ++c) {
    const auto i = static_cast<std::size_t>(c);
    len.SetCell(c, 0, copy.Cell(c, 0));
    ord.SetCell(c, 0, copy.Cell(c, 0));
    // When the job has fewer widths, positions or checks than columns, the extra cells are blank
    // and the extra items unchecked.
    len.SetCell(c, 1, i < job.Widths.size() ? job.Widths[i] : "");
    ord.SetCell(c, 1, i < job.Positions.size() ? job.Positions[i] : "");
    auto* item = new QListWidgetItem(ToQ(copy.Cell(c, 0)), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i < job.Checked.size() && job.Checked[i] ? Qt::Checked : Qt::Unchecked);
  }
  UpdateExportButtons();
}

// Enter or Tab in the widths or the order: the value is rewritten as a whole
// number; Enter moves on to the next field.
void TFormStRiep::IntegerCellKey(TStringGrid* grid, int& key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!enter && key != Qt::Key_Tab) return;
  grid->SetEditorMode(false);  // the typed text first goes into the cell
  GridData& d = grid->Data();
  const int col = d.Col(), row = d.Row();
  // TakeIntegerCell changes only row 1, so Enter on a name cell just moves on.
  TakeIntegerCell(grid, col, row);
  if (!enter) return;
  // Enter moves to the next column, but stops at the last one.
  if (col + 1 < d.ColCount()) d.SetCol(col + 1);
  // Clearing the key consumes Enter so the grid does not handle it again. Tab is passed on
  // unchanged.
  key = 0;
}

// Reformats a typed width or position in row 1 as a number. Cells outside the grid or row 1 are
// ignored, and a blank cell stays blank.
void TFormStRiep::TakeIntegerCell(TStringGrid* grid, int col, int row) {
  GridData& d = grid->Data();
  if (col < 0 || col >= d.ColCount() || row != 1 || row >= d.RowCount()) return;
  const std::string text = d.Cell(col, row);
  if (IsNotBlank(text)) d.SetCell(col, row, ReformatNumTextQuoted(TrimText(text), 1));
}

// Builds an export job from the current controls. Checked, Widths and Positions have one entry per
// summary column. A missing list item counts as unchecked, and a column beyond a grid's width
// gives a blank entry.
TTextExportJob TFormStRiep::ExportJob() const {
  TTextExportJob job;
  job.Data = CopySummaryForExport(StringGrid1_Riep->Data());
  job.Summary = true;
  const int cols = job.Data.ColCount();
  for (int c = 0; c < cols; ++c) {
    const QListWidgetItem* item = CheckListBox1->item(c);
    job.Checked.push_back(item && item->checkState() == Qt::Checked);
    job.Widths.push_back(c < StringGrid2_Exp->Data().ColCount() ? StringGrid2_Exp->Data().Cell(c, 1) : "");
    job.Positions.push_back(c < StringGrid3_Exp->Data().ColCount() ? StringGrid3_Exp->Data().Cell(c, 1) : "");
  }
  TTextExportOptions& o = job.Options;
  // Starting from the stored options keeps any setting without a control here at its stored value.
  o = StoredExportOptions();
  o.FixedWidth = RadioGroup1->ItemIndex() == 1;
  o.Delimiter = std::max(RadioGroup3->ItemIndex(), 0);
  o.Qualifier = std::max(RadioGroup2->ItemIndex(), 0);
  o.FieldNames = CheckBox2->isChecked();
  o.Progressive = CheckBox1->isChecked();
  o.DecimalPoint = CheckBox3->isChecked();
  job.FileName = FromQ(Edit1->text());
  job.Folder = FromQ(Edit2->text());
  return job;
}

// Export is enabled only when at least one column is checked and the file name is not blank. Fixed
// width shows the widths box and hides the text separator group; delimited does the opposite.
void TFormStRiep::UpdateExportButtons() {
  bool anyChecked = false;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) anyChecked = true;
  BitBtn_exp->setEnabled(anyChecked && IsNotBlank(FromQ(Edit1->text())));
  const bool fixed = RadioGroup1->ItemIndex() == 1;
  RadioGroup2->setVisible(!fixed);
  GroupBox2_Exp->setVisible(fixed);
}

// ---- The service

bool ShowPlanSummary(const std::string& title, bool batch) {
  // Every call resets the shared state: options from storage, grouping from AutoGroup, and the
  // Last* recount fields, so nothing from an earlier showing carries over.
  auto& st = gStRiep;
  st.Options = LoadSummaryOptions();
  st.Grouping = st.Options.AutoGroup;
  st.LastMinPlans = -33;
  st.LastExtraCount = -33;
  st.LastExtraPlans.clear();
  // Batch mode exports at once and returns that result, with no dialog created.
  if (batch) return ExportPlanSummaryFile();
  TFormStRiep form;
  form.Title = title;
  form.LoadOptions(st.Options);
  TRecountOptions recount;
  LoadRecountSettings(recount);
  form.LoadRecount(recount);
  // The grids are set up before the first Rebuild, which fills the summary grid.
  SetupSummaryGrid(form.StringGrid1_Riep->Data());
  SetupOrderGrid(form.StringGrid2_Ord->Data());
  form.ApplyVisibility();
  // Stopped before there was a summary: no window.
  if (!form.Rebuild(false)) return false;
  // The plan totals are computed after the summary exists. FillOrder(true) then fills the order
  // grid, and ShowTotals shows the final numbers.
  ComputeSummaryPlanTotals(form.StringGrid1_Riep->Data());
  form.FillOrder(true);
  form.ShowTotals();
  form.PageControl1->setCurrentIndex(0);
  // The dialog runs modally. Once it closes, the function returns true however it was closed.
  ShowFormModal(form, "FormStRiep");
  return true;
}

}  // namespace talvem
