/*
 * A modal parameters window. The left side holds a tree of groups and a search tab; the right side
 * holds a stack of numbered pages whose tab bar is hidden, so only a tree item or a search result
 * can switch the page. The constructor only lays out the controls, and Prepare must run before the
 * window is shown: it builds the tree, copies the values of gGlobal, gSysParams, gUnits and
 * gGlinou into the controls, then sets the captions and visibility. The mode decides which buttons
 * appear and what is stored: mode 1 stores the system parameters, mode 2 the general options and
 * mode 3 the company header lines. Length fields are registered in dims_ with pointers to their
 * values, and dimSources_ records what each field stood for, so a change of unit converts from the
 * value rather than from rounded text. On closing, done() settles any defaults backup and writes
 * the search index.
 */
#include "settings/ui/TgDatSys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgLibrer_Text.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatSys.h"
#include "settings/ui/TgDatSys_Widgets.h"

namespace talvem {
using namespace datsys;

// The constructor builds the widgets only; it puts no values in them, and Prepare does that.
// AddPage must create every numbered page before the BuildPage calls, because each builder reads
// its page straight from pages_.
TFormDatSys::TFormDatSys(int mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  setObjectName("FormDatSys");
  setWindowTitle(ToQ(ParamsWindowCaption(mode)));
  resize(900, 600);
  auto* top = new QVBoxLayout(this);
  auto* split = new QSplitter(this);
  top->addWidget(split, 1);

  // The order of the tabs matters: tab 0 holds the group tree and tab 1 the search, and the
  // currentChanged handler below relies on index 1 being the search.
  PageControl2 = Named(new QTabWidget(split), "PageControl2");
  TreeView1 = Named(new QTreeWidget(PageControl2), "TreeView1");
  TreeView1->setHeaderHidden(true);
  PageControl2->addTab(TreeView1, ToQ("Gruppi"));
  auto* search = Named(new QWidget(PageControl2), "TabSheet_Cerca");
  auto* sv = new QVBoxLayout(search);
  sv->addWidget(Label(search, "Label_Cerca", "Frase da ricercare"));
  Edit_Cerca = Named(new QLineEdit(search), "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(ToQ("Cerca ..."));
  sv->addWidget(Edit_Cerca);
  ListBox_Cerca = Named(new QListWidget(search), "ListBox_Cerca");
  sv->addWidget(ListBox_Cerca, 1);
  // This list is hidden and kept row for row with ListBox_Cerca. It holds the full index line for
  // each visible result, and OpenSearchResult reads the page number from that line.
  ListBox_CercaInt = Named(new QListWidget(search), "ListBox_CercaInt");
  ListBox_CercaInt->hide();
  PageControl2->addTab(search, ToQ("Cerca"));
  // The search runs again on every change of the text, so the results follow the typing.
  connect(Edit_Cerca, &QLineEdit::textChanged, this, [this] { SearchParams(); });
  connect(ListBox_Cerca, &QListWidget::itemClicked, this, [this] { OpenSearchResult(); });
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1) Edit_Cerca->setFocus();
  });
  split->addWidget(PageControl2);

  auto* right = new QWidget(split);
  auto* rv = new QVBoxLayout(right);
  Label_cf = Label(right, "Label_cf", "");
  QFont f = Label_cf->font();
  f.setBold(true);
  Label_cf->setFont(f);
  rv->addWidget(Label_cf);
  PageControl1 = Named(new QTabWidget(right), "PageControl1");
  // With the tab bar hidden, only ShowPage chooses the page shown, through the tree or a search
  // result.
  PageControl1->tabBar()->hide();
  rv->addWidget(PageControl1, 3);
  RichEdit_Otz = Named(new QTextEdit(right), "RichEdit_Otz");
  RichEdit_Otz->setReadOnly(true);
  RichEdit_Otz->setToolTip(ToQ(Translate("Fare doppio clic per ingrandire l'help")));
  rv->addWidget(RichEdit_Otz, 1);
  CheckBox1 = Check(right, "CheckBox1", "Visualizzare l'Help dei campi");
  // This box stays hidden, but its state, filled from ShowFieldHelp in the parameters, still
  // decides whether ShowFieldHelp loads any help text.
  CheckBox1->hide();
  split->addWidget(right);
  split->setStretchFactor(1, 1);

  auto* buttons = new QHBoxLayout;
  BitBtn3L = Named(new QToolButton(this), "BitBtn3L");
  BitBtn3L->setText(ToQ("Carica"));
  BitBtn3L->setToolTip(ToQ("Carica una configurazione precedentemente memorizzata"));
  BitBtn1S = Named(new QToolButton(this), "BitBtn1S");
  BitBtn1S->setText(ToQ("Salva"));
  BitBtn1S->setToolTip(ToQ("Salva parametri programma"));
  Button_RiprDef = Named(new QToolButton(this), "Button_RiprDef");
  Button_RiprDef->setText(ToQ("Default"));
  Button_RiprDef->setToolTip(ToQ("Riporta i valori di Default"));
  Button_def = Named(new QPushButton(ToQ("OK anche per i nuovi P.T."), this), "Button_def");
  BitBtn4_Pt = Named(new QPushButton(ToQ("OK solo per questo P.T."), this), "BitBtn4_Pt");
  Button_Sav = Named(new QPushButton(ToQ("Salva"), this), "Button_Sav");
  BitBtn2 = Named(new QPushButton(ToQ("Annulla"), this), "BitBtn2");
  Button_SavMat = Named(new QPushButton(this), "Button_SavMat");
  Button_DelMat = Named(new QPushButton(ToQ("Cancella"), this), "Button_DelMat");
  // None of these buttons is auto-default, so pressing Enter in a field cannot press one of them
  // and close the dialog by accident.
  for (QPushButton* b : {Button_def, BitBtn4_Pt, Button_Sav, BitBtn2, Button_SavMat, Button_DelMat})
    b->setAutoDefault(false);
  buttons->addWidget(BitBtn3L);
  buttons->addWidget(BitBtn1S);
  buttons->addWidget(Button_RiprDef);
  buttons->addWidget(Button_SavMat);
  buttons->addWidget(Button_DelMat);
  buttons->addStretch();
  buttons->addWidget(Button_Sav);
  buttons->addWidget(Button_def);
  buttons->addWidget(BitBtn4_Pt);
  buttons->addWidget(BitBtn2);
  top->addLayout(buttons);

  // Pages are created empty first; a page that no builder fills keeps no layout, so PageBuilt
  // reports it as not built.
  for (int page : ParamsPageNumbers()) AddPage(page);
  BuildPage10();
  BuildPage20();
  BuildPage30();
  BuildPage31();
  BuildPage40();
  // Page 70 is built before page 71 on purpose: BuildPage71 connects to OtzKindButtons, which
  // BuildPage70 fills.
  BuildPage41();
  BuildPage50();
  BuildPage51();
  BuildPage52();
  BuildPage60();
  BuildPage61();
  BuildPage62And63();
  BuildPage70();
  BuildPage71();
  BuildPage80();
  BuildPage81();
  BuildPage82();

  // The page number comes from the UserRole data that BuildTree stored on each item, and the item
  // text becomes the bold heading above the pages.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    Label_cf->setText(item->text(0));
    ShowPage(item->data(0, Qt::UserRole).toInt());
  });
  // Handles "OK anche per i nuovi P.T.". Each step can keep the dialog open: the unit
  // confirmation, the store (which asks about roundings), and the write of the parameters in
  // force. Clearing defaultsLoaded_ keeps any loaded defaults when done() ends the backup.
  connect(Button_def, &QPushButton::clicked, this, [this] {
    if (!ConfirmUnitChange() || !StoreSystemParams() || !WriteParamsInForce()) return;
    defaultsLoaded_ = false;
    okChosen_ = true;
    accept();
  });
  // Handles "OK solo per questo P.T.". It stores like the button above but skips
  // WriteParamsInForce, so only the session values change.
  connect(BitBtn4_Pt, &QPushButton::clicked, this, [this] {
    if (!ConfirmUnitChange() || !StoreSystemParams()) return;
    defaultsLoaded_ = false;
    okChosen_ = true;
    accept();
  });
  // In modes 2 and 3 Salva stores without any confirmation and always closes the dialog. Only the
  // default branch, for the other modes, can stop on a refused unit change or rounding.
  connect(Button_Sav, &QPushButton::clicked, this, [this] {
    if (mode_ == 2) {
      StoreGeneralOptions();
    } else if (mode_ == 3) {
      StoreHeaderLines();
    } else {
      // The measuring units: stored and written for the next runs as well.
      if (!ConfirmUnitChange() || !StoreSystemParams() || !WriteParamsInForce()) return;
    }
    // ShowParametersWindow reads okChosen_ to decide whether to restore the unit and decimals held
    // before the window opened.
    okChosen_ = true;
    accept();
  });
  // Annulla rejects the dialog, and done() still runs for it, so the defaults backup is read back
  // and the search index is written.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3L, &QToolButton::clicked, this, [this] { LoadParamSet(); });
  connect(BitBtn1S, &QToolButton::clicked, this, [this] { SaveParamSet(); });
  connect(Button_RiprDef, &QToolButton::clicked, this, [this] { LoadDefaults(); });
  connect(Button_SavMat, &QPushButton::clicked, this, [this] { SaveMaterialParamSet(); });
  connect(Button_DelMat, &QPushButton::clicked, this, [this] { DeleteMaterialParamSet(); });
  InstallHelpHandlers();
}

// Each new page gets its number as its tab text and as its key in pages_, which is how ShowPage,
// CurrentPage and the builders find it.
QWidget* TFormDatSys::AddPage(int page) {
  auto* w = new QWidget(PageControl1);
  w->setObjectName(QString("TabSheet%1").arg(page));
  PageControl1->addTab(w, QString::number(page));
  pages_[page] = w;
  return w;
}

// A page counts as built only once a builder has given it a layout. For example, a page that
// AddPage created but no builder filled has a null layout and returns false; a number that is not
// in pages_ also returns false.
bool TFormDatSys::PageBuilt(int page) const {
  const auto it = pages_.find(page);
  return it != pages_.end() && it->second->layout() != nullptr;
}

// --- Pages

void TFormDatSys::BuildPage10() {
  // Makes one edit per company header line, named in order from names. HeaderEdits index i holds
  // line i+1, which is the order FillControls and StoreHeaderLines rely on.
  QWidget* p = pages_[10];
  auto* form = new QFormLayout(p);
  const char* names[] = {"Edit15_r1", "Edit16_r2", "Edit18_r3", "Edit19_r4",
                         "Edit20_r5", "Edit21_r6", "Edit22_r7", "Edit23_r8"};
  for (int i = 0; i < kCompanyHeaderLineCount; ++i) {
    auto* e = Named(new QLineEdit(p), names[i]);
    HeaderEdits.push_back(e);
    form->addRow(Label(p, ("Label_r" + std::to_string(i + 1)).c_str(), std::to_string(i + 1) + "\xB0"), e);
  }
  Button_CancDt = Named(new QPushButton(ToQ("Cancella"), p), "Button_CancDt");
  form->addRow(Button_CancDt);
  // Cancella only empties the edits. Nothing reaches gCompanyHeader until Salva runs
  // StoreHeaderLines.
  connect(Button_CancDt, &QPushButton::clicked, this, [this] {
    for (QLineEdit* e : HeaderEdits) e->clear();
  });
}

// Several of these check boxes are not kept as members. FillControls and StoreGeneralOptions look
// them up by object name through findChild, so the names given here must stay as written.
void TFormDatSys::BuildPage20() {
  QWidget* p = pages_[20];
  auto* v = new QVBoxLayout(p);
  auto& g = gGlobal;
  auto add = [&](const char* name, const char* caption) {
    QCheckBox* c = Check(p, name, caption);
    v->addWidget(c);
    return c;
  };
  // FillControls sets this box again from the same setting when Prepare runs.
  add("CheckBox_Glob_Inv", "Invertire l\x92ordine delle colonne Larghezza con Altezza")->setChecked(g.SwapLHColumns);
  CheckBox_Glob_Dlg =
      add("CheckBox_Glob_Dlg", "Gestire l'apertura e il salvataggio dei file con le finestre di dialogo di Windows");
  CheckBox_Glob_Pfile = add("CheckBox_Glob_Pfile", "Visualizzare il percorso completo dei file");
  add("CheckBox_Glob_ParMat", "Leggere i parametri del materiale ad ogni ottimizzazione");
  add("CheckBox_Glob_Foto", "Gestire le foto dei materiali");
  add("CheckBox_Glob_ppp",
      "Gestire il calcolo delle percentuali di sfrido anche in base al totale dei pezzi prodotti");
  add("CheckBox_Glob_AutoSav", "Memorizzare automaticamente i Piani di Taglio nello storico");
  v->addWidget(Label(p, "Label_Mag", "Gestire le rimanenze nella Tabella dei Materiali"));
  ComboBox_Mag = Combo(p, "ComboBox_Mag", {"No", "Si, manualmente", "Si, con conferma", "Si, in modo automatico"});
  v->addWidget(ComboBox_Mag);
  CheckBox35 = add("CheckBox35", "Riportare anche i resti come rimanenze nella Tabella dei Materiali");
  add("CheckBox36", "Visualizzare nelle tabelle dei tagli e dei totali le informazioni aggiuntive");
  add("CheckBox3", "Salvare i dati all'uscita del programma");
  v->addWidget(Label(p, "Label_Seq", "Creare l'ordine progressivo dei Tagli da effettuare"));
  ComboBox_Seq = Combo(p, "ComboBox_Seq",
                       {"No", "Si, taglia e processa le due parti (Tp 1)",
                        "Si, prima taglia e poi processa le parti  (Tp 2)"});
  v->addWidget(ComboBox_Seq);
  CheckBox_CreaPdf = add("CheckBox_CreaPdf", "Crea PDF del Piano di Taglio ad ogni ottimizzazione in modo automatico");
  GroupBox_NomePdf = Named(new QGroupBox(ToQ(" Nome da dare al file PDF "), p), "GroupBox_NomePdf");
  auto* gv = new QVBoxLayout(GroupBox_NomePdf);
  CheckBox_ggInPdf = Check(GroupBox_NomePdf, "CheckBox_ggInPdf", "Aggiungere al nome file la data e l'ora di creazione");
  Edit_CreaPdf = Named(new QLineEdit(GroupBox_NomePdf), "Edit_CreaPdf");
  gv->addWidget(CheckBox_ggInPdf);
  gv->addWidget(Edit_CreaPdf);
  v->addWidget(GroupBox_NomePdf);
  v->addStretch();
  // Turning the file dialogs or the automatic PDF on or off shows or hides the controls that
  // depend on them: the full-path box and the PDF name group.
  for (QCheckBox* c : {CheckBox_Glob_Dlg, CheckBox_CreaPdf}) connect(c, &QCheckBox::toggled, this, [this] {
      ApplyVisibility();
    });
  // Choosing any stock mode after "No" (index above 0) shows CheckBox35 through ApplyVisibility.
  connect(ComboBox_Mag, &QComboBox::currentIndexChanged, this, [this] { ApplyVisibility(); });
}

// Builds the page of window placement, form scaling and table look. Its values are stored only by
// StoreGeneralOptions, in mode 2.
void TFormDatSys::BuildPage31() {
  QWidget* p = pages_[31];
  auto* v = new QVBoxLayout(p);
  v->addWidget(Label(p, "Label_Apertura", "Apertura delle finestre"));
  ComboBox3sc = Combo(p, "ComboBox3sc",
                      {"nello schermo principale", "nella finestra principale", "libera", "nel 1\xB0 e/o 2\xB0 schermo",
                       "agganciate alla principale"});
  v->addWidget(ComboBox3sc);
  CheckBox_ScaleBy = Check(p, "CheckBox_ScaleBy", "Modifica la dimensione delle finestre");
  v->addWidget(CheckBox_ScaleBy);
  std::vector<std::string> scales;
  // Adds entries from 75 to 150 in steps of 5, which gives 16 entries. The combo is editable, so
  // StoredScalePercent later reads whatever text is in it, whether picked or typed.
  for (int s = 75; s <= 150; s += 5) scales.push_back(ScalePercentText(s));
  ComboBox_ScaleBy = Combo(p, "ComboBox_ScaleBy", scales);
  ComboBox_ScaleBy->setEditable(true);
  v->addWidget(ComboBox_ScaleBy);
  auto* tables = Named(new QGroupBox(ToQ(" Tabelle "), p), "GroupBox_Tabelle");
  auto* form = new QFormLayout(tables);
  // The font change in the tables is a signed step from -5 to 19; the other three spin boxes run
  // from 0 to 50.
  SpinEdit_car = Spin(tables, "SpinEdit_car", -5, 19);
  SpinEdit_Htab = Spin(tables, "SpinEdit_Htab", 0, 50);
  SpinEdit_sxTab = Spin(tables, "SpinEdit_sxTab", 0, 50);
  SpinEdit_dxTab = Spin(tables, "SpinEdit_dxTab", 0, 50);
  form->addRow(Label(tables, "Label_car", "Aumentare il carattere nelle tabelle di punti"), SpinEdit_car);
  form->addRow(Label(tables, "Label_Htab", "Altezza righe tabelle (15-30)"), SpinEdit_Htab);
  auto* margins = new QHBoxLayout;
  margins->addWidget(SpinEdit_sxTab);
  margins->addWidget(Label(tables, "Label_dxTab", "dx"));
  margins->addWidget(SpinEdit_dxTab);
  form->addRow(Label(tables, "Label_sxTab", "Margini testo nelle celle: sx"), margins);
  auto* colours = new QHBoxLayout;
  // The three swatches keep their colour as an int in a dynamic "colour" property and show it
  // through a style sheet. StoreGeneralOptions reads the property back, not the style sheet.
  Panel6 = Label(tables, "Panel6", "");
  Panel6f = Label(tables, "Panel6f", "");
  Panel6T = Label(tables, "Panel6T", "");
  for (QLabel* s : {Panel6, Panel6f, Panel6T}) {
    s->setFixedSize(28, 20);
    colours->addWidget(s);
  }
  Button_ColDef = Named(new QToolButton(tables), "Button_ColDef");
  Button_ColDef->setText(ToQ("Default"));
  Button_ColDef->setToolTip(ToQ("Ripristina il colore di Default"));
  colours->addWidget(Button_ColDef);
  colours->addStretch();
  form->addRow(Label(tables, "Label_Colore", "Colore tabelle"), colours);
  form->addRow(Check(tables, "CheckBox46", "Prima riga e colonna delle tabelle in Neretto"));
  form->addRow(Check(tables, "CheckBox_RigaEv", "Evidenziare la riga attiva nelle tabelle"));
  v->addWidget(tables);
  v->addStretch();
  connect(CheckBox_ScaleBy, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  // Default changes only the three swatches and their properties. The table colours in gGlobal
  // change only when the options are stored.
  connect(Button_ColDef, &QToolButton::clicked, this, [this] {
    Panel6->setProperty("colour", 0xB0FFFF);
    Panel6f->setProperty("colour", 0xD6E3FE);
    Panel6T->setProperty("colour", 0xFFFFFF);
    for (QLabel* s : {Panel6, Panel6f, Panel6T}) s->setStyleSheet(ColourStyle(s->property("colour").toInt()));
  });
}

// Builds the units page. RadioGroup7 gives the measure unit index, and ApplyVisibility uses it:
// only indexes 0 and 1 show the decimals, and only index 3 shows the custom unit box.
void TFormDatSys::BuildPage40() {
  QWidget* p = pages_[40];
  auto* v = new QVBoxLayout(p);
  auto* row = new QHBoxLayout;
  RadioGroup3 = Radios(p, "RadioGroup3", " N. decimali nelle misure ", {"0", "1", "2"});
  RadioGroup7 = Radios(p, "RadioGroup7", " Unit\xE0 di Misura ", {"mm", "cm", "mm/10", "Personalizzata"});
  RadioGroup_Pez = Radios(p, "RadioGroup_Pez", " Misure Pezzi ", {"con margini", "senza margini", "entrambi"});
  row->addWidget(RadioGroup7);
  row->addWidget(RadioGroup3);
  row->addWidget(RadioGroup_Pez);
  v->addLayout(row);
  GroupBox_UmPers = Named(new QGroupBox(ToQ(" Unit\xE0 di Misura Personalizzata "), p), "GroupBox_UmPers");
  auto* form = new QFormLayout(GroupBox_UmPers);
  Edit_UmSup = Edit(GroupBox_UmPers, "Edit_UmSup");
  Edit_UmLung = Edit(GroupBox_UmPers, "Edit_UmLung");
  Edit_UmPz = Edit(GroupBox_UmPers, "Edit_UmPz");
  Edit_UmFatt = Edit(GroupBox_UmPers, "Edit_UmFatt");
  form->addRow(Label(GroupBox_UmPers, "Label_UmSup", "UM superficie"), Edit_UmSup);
  form->addRow(Label(GroupBox_UmPers, "Label_UmLung", "UM lunghezze"), Edit_UmLung);
  // Its caption holds the stock word as shown: set with the other such captions.
  form->addRow(Label(GroupBox_UmPers, "Label_UmPz", ""), Edit_UmPz);
  form->addRow(Label(GroupBox_UmPers, "Label_UmFatt", "Fattore di conversione"), Edit_UmFatt);
  v->addWidget(GroupBox_UmPers);
  RadioGroup4 = Radios(p, "RadioGroup4", " Spezzettare i pezzi di dimensioni grandi ",
                       {"No", "Si, con conferma", "Si, in automatico"});
  v->addWidget(RadioGroup4);
  auto* svr = new QHBoxLayout;
  Label_Svr = Label(p, "Label_Svr", "Margine di sovrapposizione fra due pezzi sdoppiati");
  Edit_Svr = Edit(p, "Edit_Svr");
  svr->addWidget(Label_Svr);
  svr->addWidget(Edit_Svr);
  svr->addStretch();
  v->addLayout(svr);
  v->addStretch();
  // These radio groups take a callback assigned to OnClick instead of a Qt connection.
  RadioGroup7->OnClick = [this] { ApplyVisibility(); };
  RadioGroup4->OnClick = [this] { ApplyVisibility(); };
  // The overlap field is registered as a length like the others. It is the only length field that
  // modes other than 1 store from its text, because both ConfirmRoundedLengths and
  // StoreSystemParams make an exception for Edit_Svr.
  dims_.push_back({Edit_Svr, &gSysParams.SplitOverlap, false});
  // When editing ends, the factor text is parsed and written back through ReformatNumText, so it
  // always shows in a normalised form.
  connect(Edit_UmFatt, &QLineEdit::editingFinished, this, [this] {
    Edit_UmFatt->setText(ToQ(ReformatNumText(Text(Edit_UmFatt), false, 26)));
  });
}

// Builds the page of the optimisation parameters. Advanced versus simple decides what
// ApplyVisibility shows: advanced shows the coverage, time and trial fields, and simple shows only
// the coverage level group.
void TFormDatSys::BuildPage70() {
  QWidget* p = pages_[70];
  auto* v = new QVBoxLayout(p);
  auto* params = Named(new QGroupBox(ToQ(" Parametri "), p), "GroupBox_Parametri");
  auto* grid = new QGridLayout(params);
  RadioButton_Avanzati = Named(new QRadioButton(ToQ("Utilizza parametri Avanzati"), params), "RadioButton_Avanzati");
  RadioButton_Semplici = Named(new QRadioButton(ToQ("Utilizza parametri Semplici"), params), "RadioButton_Semplici");
  grid->addWidget(RadioButton_Avanzati, 0, 0);
  grid->addWidget(RadioButton_Semplici, 0, 1);
  Label_Cop = Label(params, "Label_Cop", "");
  Edit10 = Edit(params, "Edit10");
  Label_Tempo = Label(params, "Label_Tempo", "Tempo max di calcolo in minuti");
  Edit11 = Edit(params, "Edit11");
  CheckBox4 = Check(params, "CheckBox4", "Fissare il massimo numero di prove");
  Label_Prove = Label(params, "Label_Prove", "Numero massimo di prove");
  Edit12 = Edit(params, "Edit12");
  RadioGroup1_Cop = Radios(params, "RadioGroup1_Cop", " Copertura ", {"Minima", "Media", "Massima"});
  grid->addWidget(Label_Cop, 1, 0);
  grid->addWidget(Edit10, 1, 1);
  grid->addWidget(Label_Tempo, 2, 0);
  grid->addWidget(Edit11, 2, 1);
  grid->addWidget(CheckBox4, 3, 0, 1, 2);
  grid->addWidget(Label_Prove, 4, 0);
  grid->addWidget(Edit12, 4, 1);
  grid->addWidget(RadioGroup1_Cop, 5, 0, 1, 2);
  v->addWidget(params);
  auto* kinds = Named(new QGroupBox(ToQ(" Ottimizzazione di default "), p), "GroupBox_Default");
  auto* kv = new QVBoxLayout(kinds);
  const char* names[] = {"RadioButton0", "RadioButton1", "RadioButton2_Auto", "RadioButton3_Comb", "RadioButton4"};
  const char* captions[] = {"Standard", "Elaborata", "Automatica", "Combinata", "A scelta"};
  // The five kind buttons keep this order in OtzKindButtons. OtzKindToChoice and OtzKindFromChoice
  // turn a stored kind into a button index and back, and index 0 (Standard) is the one that hides
  // CheckBox11.
  for (int i = 0; i < 5; ++i) {
    auto* b = Named(new QRadioButton(ToQ(captions[i]), kinds), names[i]);
    OtzKindButtons.push_back(b);
    kv->addWidget(b);
  }
  v->addWidget(kinds);
  v->addStretch();
  for (QRadioButton* b : {RadioButton_Avanzati, RadioButton_Semplici})
    connect(b, &QRadioButton::toggled, this, [this] { ApplyVisibility(); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
}

// Four of these boxes start with empty captions. UpdateUnitCaptions fills them with the panel
// words of gColumns or with texts that depend on the linear mode.
void TFormDatSys::BuildPage71() {
  QWidget* p = pages_[71];
  auto* v = new QVBoxLayout(p);
  auto* weight = new QHBoxLayout;
  Edit_Peso = Edit(p, "Edit_Peso");
  weight->addWidget(Label(p, "Label_Peso", "Peso in % dei Resti utilizzabili"));
  weight->addWidget(Edit_Peso);
  weight->addStretch();
  v->addLayout(weight);
  auto add = [&](const char* name, const std::string& caption) {
    QCheckBox* c = Check(p, name, caption);
    v->addWidget(c);
    return c;
  };
  CheckBox19 = add("CheckBox19", "Ridurre il programma ad icona durante l'elaborazione");
  CheckBox20 = add("CheckBox20", "");
  CheckBox11 = add("CheckBox11", "");
  CheckBox24 = add("CheckBox24", "");
  CheckBox5 = add("CheckBox5", "Ordinamento casuale dei pezzi da produrre");
  CheckBox6 = add("CheckBox6", "");
  CheckBox2 = add("CheckBox2", "Calcolo lunghezza \"Rotoli\"");
  CheckBox12 = add("CheckBox12", "Utilizzo di \"Rotoli\"");
  v->addStretch();
  auto& s = gSysParams;
  // Each pair in sysChecks_ links a box to a bool in gSysParams. FillControls copies the bool into
  // the box, and StoreSystemParams copies it back in mode 1. CheckBox24, CheckBox2 and CheckBox12
  // are kept out because their stored value also depends on the panel mode.
  sysChecks_.push_back({CheckBox19, &s.MinimiseWhileRunning});
  sysChecks_.push_back({CheckBox20, &s.PanelsNeededMode});
  sysChecks_.push_back({CheckBox11, &s.EqualPlansPriority});
  sysChecks_.push_back({CheckBox5, &s.RandomPieceOrder});
  sysChecks_.push_back({CheckBox6, &s.RandomPanelUse});
  // CheckBox20 and CheckBox2 exclude each other. Checking 20 clears 2, and ApplyVisibility hides
  // 20 while 2 is checked and hides 2 while 20 is checked.
  connect(CheckBox20, &QCheckBox::toggled, this, [this](bool on) {
    if (on) CheckBox2->setChecked(false);
    ApplyVisibility();
  });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  for (QRadioButton* b : OtzKindButtons) connect(b, &QRadioButton::toggled, this, [this] { ApplyVisibility(); });
  // The weight percentage is normalised in place when editing ends, in the same way as the unit
  // factor on page 40.
  connect(Edit_Peso, &QLineEdit::editingFinished, this,
          [this] { Edit_Peso->setText(ToQ(ReformatNumText(Text(Edit_Peso), true, 26))); });
}

// The third member of each dims_ entry marks a panel-only length. In linear mode the maximum cut
// height is neither checked for rounding nor stored from its field.
void TFormDatSys::BuildPage80() {
  QWidget* p = pages_[80];
  auto* v = new QVBoxLayout(p);
  GroupBox_Taglio = Named(new QGroupBox(p), "GroupBox_Taglio");
  auto* form = new QFormLayout(GroupBox_Taglio);
  Edit5 = Edit(GroupBox_Taglio, "Edit5");
  Edit8 = Edit(GroupBox_Taglio, "Edit8");
  Edit9 = Edit(GroupBox_Taglio, "Edit9");
  Label_Max1 = Label(GroupBox_Taglio, "Label_Max1", "");
  Label_Max2 = Label(GroupBox_Taglio, "Label_Max2", "");
  form->addRow(Label(GroupBox_Taglio, "Label_Spessore", "Spessore"), Edit5);
  form->addRow(Label_Max1, Edit8);
  form->addRow(Label_Max2, Edit9);
  v->addWidget(GroupBox_Taglio);
  RadioGroup8 = Radios(p, "RadioGroup8", " Dare priorit\xE0 al taglio orizzontale o verticale ",
                       {"No", "Si al taglio orizzontale", "Si al taglio verticale"});
  v->addWidget(RadioGroup8);
  v->addStretch();
  auto& s = gSysParams;
  dims_.push_back({Edit5, &s.Kerf, false});
  dims_.push_back({Edit8, &s.MaxCutWidth, false});
  dims_.push_back({Edit9, &s.MaxCutHeight, true});
}

// Builds the trim and margin page. In a trim row, the first edit matters only when four different
// sides are chosen (CheckBox30); otherwise the second edit stands for the whole dimension, as
// ApplyVisibility relabels it.
void TFormDatSys::BuildPage81() {
  QWidget* p = pages_[81];
  auto* v = new QVBoxLayout(p);
  GroupBox_MargPan = Named(new QGroupBox(p), "GroupBox_MargPan");
  auto* grid = new QGridLayout(GroupBox_MargPan);
  Label_Larg1 = Label(GroupBox_MargPan, "Label_Larg1", "sx");
  Label_Larg2 = Label(GroupBox_MargPan, "Label_Larg2", "dx");
  Label_Altz1 = Label(GroupBox_MargPan, "Label_Altz1", "sopra");
  Label_Altz2 = Label(GroupBox_MargPan, "Label_Altz2", "sotto");
  Edit_Larg1 = Edit(GroupBox_MargPan, "Edit_Larg1");
  Edit_Larg2 = Edit(GroupBox_MargPan, "Edit_Larg2");
  Edit_Altz1 = Edit(GroupBox_MargPan, "Edit_Altz1");
  Edit_Altz2 = Edit(GroupBox_MargPan, "Edit_Altz2");
  grid->addWidget(Label_Larg1, 0, 0);
  grid->addWidget(Edit_Larg1, 0, 1);
  grid->addWidget(Label_Larg2, 0, 2);
  grid->addWidget(Edit_Larg2, 0, 3);
  grid->addWidget(Label_Altz1, 1, 0);
  grid->addWidget(Edit_Altz1, 1, 1);
  grid->addWidget(Label_Altz2, 1, 2);
  grid->addWidget(Edit_Altz2, 1, 3);
  CheckBox30 = Check(GroupBox_MargPan, "CheckBox30", "");
  CheckBox27 = Check(GroupBox_MargPan, "CheckBox27", "Aggiungere il margine durante il Riporto");
  grid->addWidget(CheckBox30, 2, 0, 1, 4);
  grid->addWidget(CheckBox27, 3, 0, 1, 4);
  v->addWidget(GroupBox_MargPan);
  GroupBox_MargProd = Named(new QGroupBox(p), "GroupBox_MargProd");
  auto* form = new QFormLayout(GroupBox_MargProd);
  Edit3 = Edit(GroupBox_MargProd, "Edit3");
  Edit4 = Edit(GroupBox_MargProd, "Edit4");
  form->addRow(Label(GroupBox_MargProd, "Label_Edit3", GetFirstDimCaption()), Edit3);
  form->addRow(Label(GroupBox_MargProd, "Label_Edit4", GetSecondDimCaption()), Edit4);
  CheckBox32 = Check(GroupBox_MargProd, "CheckBox32", "Sottrarre lo spessore della bordatura");
  form->addRow(CheckBox32);
  auto* edges = new QGridLayout;
  const char* edgeNames[] = {"Edit_L0su", "Edit_H1dx", "Edit_l2gi", "Edit_h3sx"};
  const char* edgeLabels[] = {"Label_L0su", "Label_H1dx", "Label_l2gi", "Label_h3sx"};
  const char* edgeCaptions[] = {"sopra", "dx", "sotto", "sx"};
  // The four edge edits fill a 2x2 grid of label-and-edit pairs. The row is i/2 and the label
  // column is (i%2)*2: i=0 goes to row 0, columns 0-1; i=1 to row 0, columns 2-3; i=2 to row 1,
  // columns 0-1; i=3 to row 1, columns 2-3.
  for (int i = 0; i < 4; ++i) {
    QLineEdit* e = Edit(GroupBox_MargProd, edgeNames[i]);
    EdgeEdits.push_back(e);
    edges->addWidget(Label(GroupBox_MargProd, edgeLabels[i], edgeCaptions[i]), i / 2, (i % 2) * 2);
    edges->addWidget(e, i / 2, (i % 2) * 2 + 1);
  }
  form->addRow(edges);
  v->addWidget(GroupBox_MargProd);
  v->addStretch();
  auto& s = gSysParams;
  dims_.push_back({Edit_Larg1, &s.StockTrimLeft, false});
  dims_.push_back({Edit_Larg2, &s.StockTrimRight, false});
  dims_.push_back({Edit_Altz1, &s.StockTrimTop, true});
  dims_.push_back({Edit_Altz2, &s.StockTrimBottom, true});
  dims_.push_back({Edit3, &s.ProductMarginL, false});
  dims_.push_back({Edit4, &s.ProductMarginH, true});
  // The order of edgeValues must match edgeNames, since entry i of EdgeEdits is paired with entry
  // i here.
  TDim* edgeValues[] = {&s.EdgeThickL1, &s.EdgeThickH1, &s.EdgeThickL2, &s.EdgeThickH2};
  for (int i = 0; i < 4; ++i) dims_.push_back({EdgeEdits[static_cast<std::size_t>(i)], edgeValues[i], true});
  sysChecks_.push_back({CheckBox30, &s.FourSideTrims});
  // Marked panel-only, so in linear mode StoreSystemParams leaves SubtractEdgeThick as it was
  // instead of taking the box state.
  sysChecks_.push_back({CheckBox32, &s.SubtractEdgeThick, true});
  connect(CheckBox32, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  connect(CheckBox30, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  // Typing in a trim field can show or hide CheckBox27, which ApplyVisibility shows only when some
  // visible trim is not zero.
  for (QLineEdit* e : {Edit_Larg1, Edit_Larg2, Edit_Altz1, Edit_Altz2})
    connect(e, &QLineEdit::textChanged, this, [this] { ApplyVisibility(); });
}

// Builds the page of the minimum remnants. Only the first dimensions (Edit6 and Edit6a) are kept
// in linear mode; the area and minimum-side rule applies only in panel mode.
void TFormDatSys::BuildPage82() {
  QWidget* p = pages_[82];
  auto* v = new QVBoxLayout(p);
  GroupBox_Resti = Named(new QGroupBox(p), "GroupBox_Resti");
  auto* form = new QFormLayout(GroupBox_Resti);
  Edit6 = Edit(GroupBox_Resti, "Edit6");
  Edit7 = Edit(GroupBox_Resti, "Edit7");
  form->addRow(Label(GroupBox_Resti, "Label_Edit6", GetFirstDimCaption()), Edit6);
  form->addRow(Label(GroupBox_Resti, "Label_Edit7", GetSecondDimCaption()), Edit7);
  CheckBox25 = Check(GroupBox_Resti, "CheckBox25", "Dare priorit\xE0 ai resti rispetto agli sfridi");
  CheckBox29 = Check(GroupBox_Resti, "CheckBox29", "Considerare anche l\x92" "area degli scarti");
  form->addRow(CheckBox25);
  form->addRow(CheckBox29);
  Edit26 = Edit(GroupBox_Resti, "Edit26");
  Edit27 = Edit(GroupBox_Resti, "Edit27");
  form->addRow(Label(GroupBox_Resti, "Label_Edit26", "Area"), Edit26);
  form->addRow(Label(GroupBox_Resti, "Label_Edit27", "Dim.Min."), Edit27);
  v->addWidget(GroupBox_Resti);
  GroupBox_UltResto = Named(new QGroupBox(p), "GroupBox_UltResto");
  auto* last = new QFormLayout(GroupBox_UltResto);
  Edit6a = Edit(GroupBox_UltResto, "Edit6a");
  Edit7a = Edit(GroupBox_UltResto, "Edit7a");
  last->addRow(Label(GroupBox_UltResto, "Label_Edit6a", GetFirstDimCaption()), Edit6a);
  last->addRow(Label(GroupBox_UltResto, "Label_Edit7a", GetSecondDimCaption()), Edit7a);
  v->addWidget(GroupBox_UltResto);
  v->addStretch();
  auto& s = gSysParams;
  dims_.push_back({Edit6, &s.RemnantMinW, false});
  dims_.push_back({Edit7, &s.RemnantMinH, true});
  dims_.push_back({Edit26, &s.RemnantMinArea, true});
  dims_.push_back({Edit27, &s.RemnantMinSide, true});
  dims_.push_back({Edit6a, &s.LastRemnantMinW, false});
  dims_.push_back({Edit7a, &s.LastRemnantMinH, true});
  sysChecks_.push_back({CheckBox25, &s.RemnantPriority});
  sysChecks_.push_back({CheckBox29, &s.RemnantAreaRule});
  connect(CheckBox29, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
}

// --- Tree, texts and visibility

void TFormDatSys::BuildTree() {
  // Builds the tree from ParamsTreeOfMode(mode_) to two levels only, top nodes and their direct
  // children. PageBuilt must already see the built pages, since it decides which items are
  // disabled.
  TreeView1->clear();
  auto add = [this](const TParamsNode& node, QTreeWidgetItem* parent) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    item->setText(0, ToQ(Translate(node.Text)));
    item->setData(0, Qt::UserRole, node.Page);
    // A group whose page the window has not built cannot be chosen.
    if (!PageBuilt(node.Page)) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    return item;
  };
  for (const TParamsNode& node : ParamsTreeOfMode(mode_)) {
    QTreeWidgetItem* top = add(node, nullptr);
    for (const TParamsNode& child : node.Children) add(child, top);
  }
  TreeView1->expandAll();
}

// Every length group title ends in " (unit)". LengthFieldCaption cuts that suffix off again at the
// last " (", so a title such as "Taglio (mm)" reads "Taglio" in messages. Call this again after
// any change of the unit.
void TFormDatSys::UpdateUnitCaptions() {
  const std::string unit = " (" + GetUnitName() + ")";
  GroupBox_Taglio->setTitle(ToQ(TranslatePadded("Taglio") + unit));
  GroupBox_MargProd->setTitle(ToQ(TranslatePadded("Margini dei Prodotti") + unit));
  GroupBox_Resti->setTitle(ToQ(TranslatePadded("Resti valori minimi") + unit));
  GroupBox_UltResto->setTitle(ToQ(TranslatePadded("Ultimo resto") + unit));
  GroupBox_MargPan->setTitle(ToQ(Translate(" Margini ") + gColumns.PanelWordPlural + unit));
  Label_Max1->setText(ToQ("Max " + GetFirstDimCaptionTr()));
  Label_Max2->setText(ToQ("Max " + GetSecondDimCaptionTr()));
  Label_Cop->setText(ToQ(Translate("Copertura ottimale ") + gColumns.PanelWordArt + Translate(" in %")));
  const auto& w = gColumns;
  CheckBox20->setText(ToQ(Translate("Calcolo ") + w.PanelWordPlural + Translate(" occorrenti")));
  CheckBox11->setText(ToQ(Translate("Dare priorit\xE0 ai piani di taglio uguali per ") + w.PanelWord));
  CheckBox6->setText(ToQ(Translate("Utilizzo casuale ") + w.PanelWordPlural + Translate(" disponibili")));
  // Label_UmPz is not kept as a member, so it is found by its object name on each call.
  if (auto* l = findChild<QLabel*>("Label_UmPz")) l->setText(ToQ(Translate("UM Pezzi e ") + w.PanelWordPlural));
  CheckBox24->setText(
      ToQ(Translate(gGlobal.LinearMode ? "Elaborata se sono molti pezzi" : "Standard se sono molti pezzi")));
  CheckBox30->setText(ToQ(Translate(gGlobal.LinearMode ? "Differenziare le due estremit\xE0" : "Differenziare i quattro lati")));
  UpdateMoreCaptions();
}

// Marks the search index stale first, because the visible controls decide what
// BuildSearchIndex(false) includes. The panel flag is the inverse of the linear mode, and in
// linear mode the fields for the second dimension, the one that is not a length, are hidden.
void TFormDatSys::ApplyVisibility() {
  searchIndexStale_ = true;
  const bool panel = !gGlobal.LinearMode;
  // Page 20.
  CheckBox_Glob_Pfile->setVisible(CheckBox_Glob_Dlg->isChecked());
  CheckBox35->setVisible(ComboBox_Mag->currentIndex() > 0);
  ComboBox_Seq->setVisible(panel);
  pages_[20]->findChild<QLabel*>("Label_Seq")->setVisible(panel);
  GroupBox_NomePdf->setVisible(CheckBox_CreaPdf->isChecked());
  // Page 31.
  ComboBox_ScaleBy->setVisible(CheckBox_ScaleBy->isChecked());
  // Page 40.
  const int unit = RadioGroup7->ItemIndex();
  // Decimals apply only to mm and cm. For indexes 2 and 3 the group is hidden, and
  // ApplyUnitChoice, ChosenUnitScale and StoreSystemParams then use 0 decimals, since they test
  // isVisibleTo.
  RadioGroup3->setVisible(unit == 0 || unit == 1);
  GroupBox_UmPers->setVisible(unit == 3);
  Label_Svr->setVisible(RadioGroup4->ItemIndex() > 0);
  Edit_Svr->setVisible(RadioGroup4->ItemIndex() > 0);
  // Page 70.
  const bool advanced = RadioButton_Avanzati->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Cop, Edit10, Label_Tempo, Edit11, CheckBox4})
    w->setVisible(advanced);
  // The trial count appears only when both advanced parameters and a fixed number of trials are
  // chosen.
  Label_Prove->setVisible(advanced && CheckBox4->isChecked());
  Edit12->setVisible(advanced && CheckBox4->isChecked());
  RadioGroup1_Cop->setVisible(!advanced);
  // Page 71.
  CheckBox20->setVisible(!CheckBox2->isChecked());
  // CheckBox11 is hidden while the Standard kind, button 0, is checked.
  CheckBox11->setVisible(!OtzKindButtons[0]->isChecked());
  CheckBox24->setVisible(panel && advanced);
  CheckBox5->setVisible(advanced);
  CheckBox6->setVisible(advanced);
  CheckBox2->setVisible(panel && !CheckBox20->isChecked());
  CheckBox12->setVisible(panel);
  // Page 80.
  Label_Max2->setVisible(panel);
  Edit9->setVisible(panel);
  RadioGroup8->setVisible(panel);
  // Page 81.
  const bool four = CheckBox30->isChecked();
  Label_Larg1->setVisible(four);
  Edit_Larg1->setVisible(four);
  Label_Altz1->setVisible(panel && four);
  Edit_Altz1->setVisible(panel && four);
  Label_Altz2->setVisible(panel);
  Edit_Altz2->setVisible(panel);
  // With four different sides off, the right and bottom edits stand for the whole first and second
  // dimension, so they take the dimension captions instead of "dx" and "sotto".
  Label_Larg2->setText(ToQ(four ? Translate("dx") : GetFirstDimCaptionTr()));
  Label_Altz2->setText(ToQ(four ? Translate("sotto") : GetSecondDimCaptionTr()));
  // CheckBox27 is shown only if a trim field that is not hidden holds text other than blank or
  // "0". For example, "5" in Edit_Larg2 shows it, while "0" in every field hides it. isHidden is
  // used rather than isVisible, so fields on pages that are not current still count.
  bool anyTrim = false;
  for (QLineEdit* e : {Edit_Larg1, Edit_Larg2, Edit_Altz1, Edit_Altz2}) {
    if (e->isHidden()) continue;
    const std::string t = TrimText(Text(e));
    if (!t.empty() && t != "0") anyTrim = true;
  }
  CheckBox27->setVisible(anyTrim);
  Edit4->setVisible(panel);
  pages_[81]->findChild<QLabel*>("Label_Edit4")->setVisible(panel);
  // Page 82.
  for (const char* n : {"Label_Edit7", "Label_Edit7a"}) pages_[82]->findChild<QLabel*>(n)->setVisible(panel);
  Edit7->setVisible(panel);
  Edit7a->setVisible(panel);
  CheckBox29->setVisible(panel);
  const bool area = panel && CheckBox29->isChecked();
  for (const char* n : {"Label_Edit26", "Label_Edit27"}) pages_[82]->findChild<QLabel*>(n)->setVisible(area);
  Edit26->setVisible(area);
  Edit27->setVisible(area);
  ApplyMoreVisibility();
}

// Shows the help of the optimisation kind that is checked, translating the button index into the
// kind number with OtzKindFromChoice.
void TFormDatSys::ShowKindHelp() {
  for (int i = 0; i < static_cast<int>(OtzKindButtons.size()); ++i)
    if (OtzKindButtons[static_cast<std::size_t>(i)]->isChecked()) ShowFieldHelp(static_cast<int>(OtzKindFromChoice(i)));
}

// Does nothing while the help box is off or when the asked number is the one already shown, so
// repeated calls do not reload the same text. In linear mode help 2 is replaced by 1002.
void TFormDatSys::ShowFieldHelp(int number) {
  if (!CheckBox1->isChecked()) return;
  if (number < 0) number = lastFieldHelp_;
  if (number < 0 || number == lastFieldHelp_) return;
  if (number == 2 && gGlobal.LinearMode) number = 1002;
  lastFieldHelp_ = number;
  LoadHelpRtfEx("FormDatSys", number, *RichEdit_Otz, fieldHelpPath_);
}

// The steps run in order. openScale_ is captured before anything can change gUnits, for
// ConfirmUnitChange. The tree is built before FillControls, and FillControls sets the scales that
// conversions compare against. Captions and visibility come last, because they read the filled
// values.
void TFormDatSys::Prepare() {
  gDatSys.ParamsWindowMode = mode_;
  openScale_ = CurrentUnitScale();
  setWindowTitle(ToQ(ParamsWindowCaption(mode_)));
  TranslateFormControls(this);
  PageControl2->setTabText(0, ToQ(Translate("Gruppi")));
  PageControl2->setTabText(1, ToQ(Translate("Cerca")));
  BuildTree();
  FillControls();
  UpdateUnitCaptions();
  ApplyVisibility();
  // Only mode 1 offers the two OK buttons, load, save and defaults; the other modes have just
  // Salva and Annulla.
  const bool programme = mode_ == 1;
  for (QWidget* w : std::initializer_list<QWidget*>{Button_def, BitBtn4_Pt, BitBtn3L, BitBtn1S, Button_RiprDef})
    w->setVisible(programme);
  Button_Sav->setVisible(!programme);
  PageControl2->setCurrentIndex(0);
  if (QTreeWidgetItem* first = TreeView1->topLevelItem(0)) TreeView1->setCurrentItem(first);
  // Resetting lastFieldHelp_ makes sure the first help is loaded even when its number matches the
  // help of an earlier showing.
  lastFieldHelp_ = -1;
  ShowFieldHelp(mode_ == 2 ? 104 : mode_ == 3 ? 33 : 103);
}

// Page numbers that are not in pages_ are ignored. Opening page 80 applies the unit chosen on page
// 40 first, so its lengths appear in the new unit.
void TFormDatSys::ShowPage(int page) {
  const auto it = pages_.find(page);
  if (it == pages_.end()) return;
  PageControl1->setCurrentWidget(it->second);
  if (page == 80) ApplyUnitChoice();
  if (page == 10) ShowFieldHelp(33);
}

// Finds the number of the page now shown by searching pages_; it returns 0 when none matches.
int TFormDatSys::CurrentPage() const {
  for (const auto& [number, page] : pages_)
    if (page == PageControl1->currentWidget()) return number;
  return 0;
}

// Writes the chosen decimals and unit straight into gUnits. ShowParametersWindow restores both if
// the window closes without OK. The field texts are then converted and the captions renamed.
void TFormDatSys::ApplyUnitChoice() {
  SetDecimals(RadioGroup3->isVisibleTo(pages_[40]) ? RadioGroup3->ItemIndex() : 0);
  gUnits.MeasureUnit = RadioGroup7->ItemIndex();
  ConvertDimFields();
  UpdateUnitCaptions();
}

// Converts the shown length texts from fieldScale_ to the current scale, and does nothing when
// they match. A field whose text changed since it was last shown is parsed in the old scale;
// ParseDimFlag reads with the applied scale, so the old one is applied around it. Each text is
// then rebuilt from its kept value. For example, 12 mm shown as 1 in cm with no decimals shows 12
// again on a return to mm, not 10.
void TFormDatSys::ConvertDimFields() {
  const TUnitScale now = CurrentUnitScale();
  if (now == fieldScale_) return;
  // Keeps dimSources_ index-aligned with dims_, so entry i always describes field i.
  dimSources_.resize(dims_.size());
  for (std::size_t i = 0; i < dims_.size(); ++i) {
    const DimField& d = dims_[i];
    DimSource& source = dimSources_[i];
    const std::string text = Text(d.edit);
    if (text != source.shown) {
      // Typed since: the number it reads as in the scale it was typed in. A
      // text that is not a number stays as typed, to be reported when stored.
      bool bad = false;
      ApplyUnitScale(fieldScale_);
      const TDim typed = ParseDimFlag(text, bad);
      ApplyUnitScale(now);
      // A text that does not parse is left on screen as typed. Its source and its text are not
      // touched, but fieldScale_ still moves to the new scale.
      if (bad) continue;
      source = {typed, fieldScale_, text};
    }
    // One rounding, from the value: a change in two steps (the unit, then
    // the decimals) shows what a change in one would.
    source.shown = FormatDim(ConvertDimScale(source.value, source.scale, now, SystemParamPower(d.value)));
    d.edit->setText(ToQ(source.shown));
  }
  fieldScale_ = now;
}

// Records, for every length field, the value in memory at the current scale together with the text
// now shown. Later a field whose text still equals that text is taken to mean that value.
void TFormDatSys::KeepDimSources() {
  const TUnitScale now = CurrentUnitScale();
  dimSources_.clear();
  for (const DimField& d : dims_) dimSources_.push_back({*d.value, now, Text(d.edit)});
}

// Converts every length parameter in memory, including those without a field, from valueScale_ to
// the current scale. Since valueScale_ then moves, calling it again does not convert twice.
void TFormDatSys::ConvertParamLengths() {
  const TUnitScale now = CurrentUnitScale();
  if (now == valueScale_) return;
  ConvertSystemParamLengths(valueScale_, now);
  valueScale_ = now;
}

// Works out the scale that the page 40 controls choose without leaving it applied. It writes the
// decimals, the unit and a valid custom factor into gUnits, reads CurrentUnitScale, and then
// reapplies the scale held before.
TUnitScale TFormDatSys::ChosenUnitScale() {
  const TUnitScale keep = CurrentUnitScale();
  SetDecimals(RadioGroup3->isVisibleTo(pages_[40]) ? RadioGroup3->ItemIndex() : 0);
  gUnits.MeasureUnit = RadioGroup7->ItemIndex();
  bool bad = false;
  const double factor = ParseNumFlag(Text(Edit_UmFatt), bad, 26);
  if (!bad && IsValidUnitFactor(factor)) gUnits.UnitsPerMetreCustom = factor;
  const TUnitScale chosen = CurrentUnitScale();
  ApplyUnitScale(keep);
  return chosen;
}

// Only UnitsPerMetre is compared, so a change of decimals alone never asks. The question comes
// only when open plan grids hold rows, because their numbers are not converted, and a No keeps the
// dialog open.
bool TFormDatSys::ConfirmUnitChange() {
  const TUnitScale chosen = ChosenUnitScale();
  if (chosen.UnitsPerMetre == openScale_.UnitsPerMetre || !OpenPlanGridsHoldRows()) return true;
  return ConfirmYes(Translate("Le misure scritte nelle griglie non vengono convertite: saranno lette in") + " " +
                    chosen.UnitName + "\n" + Translate("Confermi il cambio dell'unit\xE0 di misura?"));
}

namespace {

// The label beside a field in its layout, or nullptr.
QLabel* FieldLabel(QLayout* layout, QWidget* field) {
  if (!layout) return nullptr;
  if (auto* form = qobject_cast<QFormLayout*>(layout))
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(field))) return label;
  const int at = layout->indexOf(field);
  if (at >= 0) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
      int row = 0, col = 0, rows = 0, cols = 0;
      grid->getItemPosition(at, &row, &col, &rows, &cols);
      QLayoutItem* left = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
      return left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
    }
    QLayoutItem* before = at > 0 ? layout->itemAt(at - 1) : nullptr;
    return before ? qobject_cast<QLabel*>(before->widget()) : nullptr;
  }
  for (int i = 0; i < layout->count(); ++i)
    if (QLabel* label = FieldLabel(layout->itemAt(i)->layout(), field)) return label;
  return nullptr;
}

// "Taglio, Spessore": the group of a length field (without its unit) and
// the label beside it.
std::string LengthFieldCaption(QLineEdit* field) {
  std::string caption;
  if (auto* group = qobject_cast<QGroupBox*>(field->parentWidget())) {
    std::string title = FromQ(group->title());
    const std::size_t unit = title.rfind(" (");
    if (unit != std::string::npos) title.resize(unit);
    caption = TrimText(title);
  }
  if (QLabel* label = FieldLabel(field->parentWidget()->layout(), field)) {
    const std::string text = TrimText(FromQ(label->text()));
    if (!text.empty()) caption += (caption.empty() ? "" : ", ") + text;
  }
  return caption;
}

}  // namespace

// Before storing, works out for each length what the chosen scale would store. Those that would
// not convert exactly are listed as rounded, and those ClampParamLength would change are listed as
// limited. A single question covers both lists, and with nothing listed it returns true without
// asking.
bool TFormDatSys::ConfirmRoundedLengths() {
  const TUnitScale chosen = ChosenUnitScale();
  const bool panel = !gGlobal.LinearMode;
  std::vector<std::string> rounded, limited;
  for (std::size_t i = 0; i < dims_.size() && i < dimSources_.size(); ++i) {
    const DimField& d = dims_[i];
    // Bar mode gives these their fixed values.
    if (d.panelOnly && !panel) continue;
    const int power = SystemParamPower(d.value);
    const std::string text = Text(d.edit);
    TDim value = dimSources_[i].value;
    TUnitScale from = dimSources_[i].scale;
    // Outside mode 1 only Edit_Svr is stored from its field, so the other lengths are checked from
    // their values in memory at valueScale_.
    if (mode_ != 1 && d.edit != Edit_Svr) {
      // Stored from the value in memory, not from the field.
      value = *d.value;
      from = valueScale_;
    } else if (text != dimSources_[i].shown) {
      // Typed: taken as typed, unless the unit changed after the typing.
      if (fieldScale_ == chosen) continue;
      bool bad = false;
      const TUnitScale keep = CurrentUnitScale();
      ApplyUnitScale(fieldScale_);
      value = ParseDimFlag(text, bad);
      ApplyUnitScale(keep);
      if (bad) continue;
      from = fieldScale_;
    }
    const TDim converted = ConvertDimScale(value, from, chosen, power);
    const TDim stored = ClampParamLength(d.value, converted, chosen);
    // A length that converts exactly and is within its limits is not reported.
    if (stored == converted && ConvertsExactly(value, from, chosen, power)) continue;
    // Area lengths (power 2) get an extra mark after the unit name.
    const std::string unit = chosen.UnitName + (power == 2 ? "\xB2" : "");
    const TUnitScale keep = CurrentUnitScale();
    // FormatDim writes in the applied scale, so the chosen scale is applied only while the stored
    // value is formatted.
    ApplyUnitScale(chosen);
    const std::string storedText = FormatDim(stored);
    ApplyUnitScale(keep);
    (stored == converted ? rounded : limited)
        .push_back(LengthFieldCaption(d.edit) + ": " + ExactDimText(value, from, chosen, power) + " " + unit +
                   " -> " + storedText + " " + unit);
  }
  if (rounded.empty() && limited.empty()) return true;
  std::string text;
  if (!rounded.empty()) {
    text = Translate("Con l'unit\xE0 di misura e i decimali scelti queste misure verrebbero arrotondate:");
    for (const std::string& line : rounded) text += "\n" + line;
  }
  if (!limited.empty()) {
    if (!text.empty()) text += "\n\n";
    text += Translate("Con l'unit\xE0 di misura scelta queste misure superano il limite dei parametri e verrebbero "
                      "portate al limite:");
    for (const std::string& line : limited) text += "\n" + line;
  }
  text += "\n\n" + (limited.empty() ? Translate("Salvarle arrotondate? Con No si torna ai parametri: pi\xF9 decimali "
                                                 "le tengono come sono.")
                                     : Translate("Salvarle cos\xEC? Con No si torna ai parametri."));
  return ConfirmYes(text);
}

// --- Settings to controls and back

void TFormDatSys::FillControls() {
  auto& g = gGlobal;
  auto& s = gSysParams;
  auto& u = gUnits;
  // Page 10.
  for (int i = 0; i < kCompanyHeaderLineCount; ++i)
    HeaderEdits[static_cast<std::size_t>(i)]->setText(ToQ(CompanyHeaderLine(i + 1)));
  // Page 20.
  QWidget* p20 = pages_[20];
  // The lookup depends on the object names given in BuildPage20; a name with no matching child
  // gives a null pointer here.
  auto check = [](QWidget* page, const char* name, bool value) { page->findChild<QCheckBox*>(name)->setChecked(value); };
  check(p20, "CheckBox_Glob_Inv", g.SwapLHColumns);
  check(p20, "CheckBox_Glob_Dlg", g.UseWindowsFileDialogs);
  check(p20, "CheckBox_Glob_Pfile", g.ShowFullPaths);
  check(p20, "CheckBox_Glob_ParMat", g.ReadMatParams);
  check(p20, "CheckBox_Glob_Foto", g.MaterialPhotos);
  check(p20, "CheckBox_Glob_ppp", g.WasteByProduced);
  check(p20, "CheckBox_Glob_AutoSav", g.AutoHistory);
  ComboBox_Mag->setCurrentIndex(Mod(gGlinou.StockTableUpdate, 4));
  check(p20, "CheckBox35", g.RemnantsToMaterials);
  check(p20, "CheckBox36", g.ShowExtraColumns);
  check(p20, "CheckBox3", g.SaveOnExit);
  ComboBox_Seq->setCurrentIndex(Mod(g.CutSequenceMode, 3));
  CheckBox_CreaPdf->setChecked(g.AutoPdf);
  CheckBox_ggInPdf->setChecked(g.PdfNameWithDate);
  Edit_CreaPdf->setText(ToQ(g.AutoPdfName));
  // Page 31.
  ComboBox3sc->setCurrentIndex(Mod(gGlinou.WindowPlacementMode, 5));
  CheckBox_ScaleBy->setChecked(g.FormScaleOn);
  ComboBox_ScaleBy->setCurrentText(ToQ(Translate(ScalePercentText(g.FormScalePercent))));
  SpinEdit_car->setValue(g.GridFontDelta);
  SpinEdit_Htab->setValue(g.GridRowHeight);
  SpinEdit_sxTab->setValue(g.GridMarginLeft);
  SpinEdit_dxTab->setValue(g.GridMarginRight);
  Panel6->setProperty("colour", g.GridCurCellColour);
  Panel6f->setProperty("colour", g.GridCurRowColour);
  Panel6T->setProperty("colour", g.GridHeaderColour);
  for (QLabel* c : {Panel6, Panel6f, Panel6T}) c->setStyleSheet(ColourStyle(c->property("colour").toInt()));
  check(pages_[31], "CheckBox46", g.GridBoldHeaders);
  check(pages_[31], "CheckBox_RigaEv", g.GridRowHighlight);
  // Page 40.
  RadioGroup3->SetItemIndex(Mod(u.Decimals, 3));
  RadioGroup7->SetItemIndex(Mod(u.MeasureUnit, 4));
  RadioGroup_Pez->SetItemIndex(Mod(s.PieceSizesShown, 3));
  Edit_UmSup->setText(ToQ(u.UnitNameArea));
  Edit_UmLung->setText(ToQ(u.UnitNameLength));
  Edit_UmPz->setText(ToQ(u.UnitNameCustom));
  Edit_UmFatt->setText(ToQ(FormatNum(26, false, u.UnitsPerMetreCustom)));
  RadioGroup4->SetItemIndex(Mod(s.SplitBigPieces, 3));
  // Page 70.
  Edit10->setText(ToQ(RoundAndFormatNum(s.Coverage, true, 26)));
  Edit11->setText(ToQ(RoundAndFormatNum(s.MaxMinutes, true, 20)));
  CheckBox4->setChecked(s.FixMaxTrials);
  Edit12->setText(ToQ(RoundAndFormatNum(s.MaxTrials, true, 3)));
  (s.SimpleParams ? RadioButton_Semplici : RadioButton_Avanzati)->setChecked(true);
  RadioGroup1_Cop->SetItemIndex(Mod(s.CoverageLevel, 3));
  // OtzKindToChoice turns the stored kind into the index of the button to check.
  OtzKindButtons[static_cast<std::size_t>(OtzKindToChoice(s.SelectedOtzKind))]->setChecked(true);
  // Page 71.
  Edit_Peso->setText(ToQ(RoundAndFormatNum(s.RemnantWeightPct, true, 26)));
  CheckBox24->setChecked(s.StandardIfManyPieces);
  CheckBox2->setChecked(s.CalcRollLength);
  CheckBox12->setChecked(s.UseRolls);
  // Page 80.
  RadioGroup8->SetItemIndex(Mod(s.CutPriority, 3));
  // Dimensions and system check boxes.
  for (const DimField& d : dims_) d.edit->setText(ToQ(FormatDim(*d.value)));
  fieldScale_ = valueScale_ = CurrentUnitScale();
  KeepDimSources();
  for (const CheckField& c : sysChecks_) c.box->setChecked(*c.value);
  CheckBox27->setChecked(s.MarginOnCarryBack);
  CheckBox1->setChecked(s.ShowFieldHelp);
  FillMorePages();
}

// Returns false only when the rounding question is answered No. Numbers that do not parse set bad
// and are reported at the end, but the store still completes and returns true. Page 40 goes into
// gUnits first, then every length is converted, then mode 1 reads the other pages, and the lengths
// are read from their fields last.
bool TFormDatSys::StoreSystemParams() {
  if (!ConfirmRoundedLengths()) return false;
  auto& s = gSysParams;
  auto& u = gUnits;
  const bool panel = !gGlobal.LinearMode;
  bool bad = false;
  // Page 40 first: the decimals decide how every dimension reads.
  SetDecimals(RadioGroup3->isVisibleTo(pages_[40]) ? RadioGroup3->ItemIndex() : 0);
  u.MeasureUnit = RadioGroup7->ItemIndex();
  s.PieceSizesShown = RadioGroup_Pez->ItemIndex();
  u.UnitNameArea = Text(Edit_UmSup);
  u.UnitNameLength = Text(Edit_UmLung);
  u.UnitNameCustom = Text(Edit_UmPz);
  {
    // Every length conversion of the custom unit divides by its factor:
    // a factor of 0 or less is refused and the old one kept.
    bool badFactor = false;
    const double factor = ParseNumFlag(Text(Edit_UmFatt), badFactor, 26);
    if (badFactor || !IsValidUnitFactor(factor))
      bad = true;
    else
      u.UnitsPerMetreCustom = factor;
  }
  // A new unit keeps the physical size of every length: the texts the
  // window shows and the values it does not show alike.
  ConvertDimFields();
  ConvertParamLengths();
  s.SplitBigPieces = RadioGroup4->ItemIndex();
  if (mode_ == 1) {
    // Page 70.
    s.Coverage = ParseNumFlag(Text(Edit10), bad, 26);
    s.MaxMinutes = ParseNumFlag(Text(Edit11), bad, 20);
    s.FixMaxTrials = CheckBox4->isChecked();
    s.MaxTrials = ParseNumFlag(Text(Edit12), bad, 3);
    s.SimpleParams = RadioButton_Semplici->isChecked();
    s.CoverageLevel = RadioGroup1_Cop->ItemIndex();
    for (int i = 0; i < static_cast<int>(OtzKindButtons.size()); ++i)
      if (OtzKindButtons[static_cast<std::size_t>(i)]->isChecked()) s.SelectedOtzKind = OtzKindFromChoice(i);
    // Page 71.
    s.RemnantWeightPct = ParseNumFlag(Text(Edit_Peso), bad, 26);
    if (panel) s.StandardIfManyPieces = CheckBox24->isChecked();
    // Roll length is stored only if its box is also not hidden on page 71, which is the case while
    // CheckBox20 is unchecked.
    s.CalcRollLength = panel && CheckBox2->isChecked() && CheckBox2->isVisibleTo(pages_[71]);
    s.UseRolls = panel && CheckBox12->isChecked();
    // Page 80.
    s.CutPriority = panel ? RadioGroup8->ItemIndex() : 0;
    for (const CheckField& c : sysChecks_)
      if (panel || !c.panelOnly) *c.value = c.box->isChecked();
    s.MarginOnCarryBack = CheckBox27->isChecked();
    StoreMorePages();
  }
  const TUnitScale now = CurrentUnitScale();
  for (std::size_t i = 0; i < dims_.size(); ++i) {
    const DimField& d = dims_[i];
    // Outside mode 1 the other lengths are already converted in memory by ConvertParamLengths;
    // only Edit_Svr is taken from its field.
    if (mode_ != 1 && d.edit != Edit_Svr) continue;
    if (d.panelOnly && !panel) continue;
    // A field as the window showed it stands for its value, not for the
    // text that rounds it.
    const DimSource& source = dimSources_[i];
    // An untouched field is stored from its kept value converted to the current scale, so the
    // rounding of its shown text is not stored; an edited field is parsed as typed.
    // ClampParamLength then keeps the value within the parameter's limits.
    TDim v = Text(d.edit) == source.shown ? ConvertDimScale(source.value, source.scale, now, SystemParamPower(d.value))
                                          : ParseDimFlag(Text(d.edit), bad);
    *d.value = ClampParamLength(d.value, v, now);
  }
  // In linear mode the fixed values are set after the fields, so they win over whatever the fields
  // held.
  if (!panel) ApplyBarModeFixedValues();
  SyncTrimSettings();
  // What is stored is what the fields stand for from now on.
  KeepDimSources();
  ReportBadNumbers(bad);
  return true;
}

// Returns true only when the window may close. When the file's parameters are kept, they are shown
// again so another choice can be made, and the OK handler stays open.
bool TFormDatSys::WriteParamsInForce() {
  switch (WriteSystemParamsInForce()) {
    case TSysParamsWrite::kKeptTheirs:
      // The file's parameters, read again, are shown for another choice.
      defaultsLoaded_ = false;
      FillControls();
      UpdateUnitCaptions();
      ApplyVisibility();
      return false;
    case TSysParamsWrite::kCancelled:
      return false;
    default:
      return true;  // a failed write was reported; the window closes as before
  }
}

// The window showed the session's options: they are what is stored. The
// work folders and the mode are not among them: the file keeps them, and
// every option this copy did not change, as it holds them now.
void TFormDatSys::StoreGeneralOptions() {
  // Some options are stored only with the option they depend on: full paths need the file dialogs,
  // the date in the PDF name needs the automatic PDF, and the cut sequence is 0 in linear mode.
  // The extra columns count only if their box is not hidden on the page.
  auto& g = gGlobal;
  QWidget* p20 = pages_[20];
  auto checked = [](QWidget* page, const char* name) { return page->findChild<QCheckBox*>(name)->isChecked(); };
  g.SwapLHColumns = checked(p20, "CheckBox_Glob_Inv");
  g.UseWindowsFileDialogs = checked(p20, "CheckBox_Glob_Dlg");
  g.ShowFullPaths = g.UseWindowsFileDialogs && checked(p20, "CheckBox_Glob_Pfile");
  g.ReadMatParams = checked(p20, "CheckBox_Glob_ParMat");
  g.MaterialPhotos = checked(p20, "CheckBox_Glob_Foto");
  g.WasteByProduced = checked(p20, "CheckBox_Glob_ppp");
  g.AutoHistory = checked(p20, "CheckBox_Glob_AutoSav");
  gGlinou.StockTableUpdate = ComboBox_Mag->currentIndex();
  g.RemnantsToMaterials = checked(p20, "CheckBox35");
  g.ShowExtraColumns = checked(p20, "CheckBox36") && p20->findChild<QCheckBox*>("CheckBox36")->isVisibleTo(p20);
  g.SaveOnExit = checked(p20, "CheckBox3");
  g.CutSequenceMode = gGlobal.LinearMode ? 0 : ComboBox_Seq->currentIndex();
  g.AutoPdf = CheckBox_CreaPdf->isChecked();
  g.PdfNameWithDate = g.AutoPdf && CheckBox_ggInPdf->isChecked();
  g.AutoPdfName = Text(Edit_CreaPdf);
  // Page 31.
  gGlinou.WindowPlacementMode = ComboBox3sc->currentIndex();
  // The placement mode is written to both gGlinou and gGlobal, so both hold the same value.
  g.WindowPlacementMode = gGlinou.WindowPlacementMode;
  g.FormScaleOn = CheckBox_ScaleBy->isChecked();
  // The percent held before is passed with the combo text, since an editable combo can hold any
  // text.
  g.FormScalePercent = StoredScalePercent(FromQ(ComboBox_ScaleBy->currentText()), g.FormScalePercent);
  g.GridFontDelta = SpinEdit_car->value();
  // The row height is worked out with the font delta, so the delta is stored just before it.
  g.GridRowHeight = StoredGridRowHeight(SpinEdit_Htab->value(), g.GridFontDelta);
  g.GridMarginLeft = SpinEdit_sxTab->value();
  g.GridMarginRight = SpinEdit_dxTab->value();
  g.GridCurCellColour = Panel6->property("colour").toInt();
  g.GridCurRowColour = Panel6f->property("colour").toInt();
  g.GridHeaderColour = Panel6T->property("colour").toInt();
  g.GridBoldHeaders = pages_[31]->findChild<QCheckBox*>("CheckBox46")->isChecked();
  g.GridRowHighlight = pages_[31]->findChild<QCheckBox*>("CheckBox_RigaEv")->isChecked();
  StoreMoreGeneralOptions();
  // Runs last, so the file is written with every option above already set.
  WriteDirLavoroKeepingMode();
}

// Copies the edits in line order into gCompanyHeader and writes them; the loop bound is the same
// line count BuildPage10 used.
void TFormDatSys::StoreHeaderLines() {
  for (int i = 0; i < kCompanyHeaderLineCount; ++i)
    gCompanyHeader.CompanyHeaderLines[static_cast<std::size_t>(i)] = Text(HeaderEdits[static_cast<std::size_t>(i)]);
  WriteCompanyHeaderLines();
}

// --- Commands

void TFormDatSys::LoadParamSet() {
  // Cancelling the file choice changes nothing. The chosen path is remembered before the read, and
  // the controls are then refreshed in the same order Prepare uses.
  const std::string ext = GetParamSetExt();
  if (!ChooseFileDialog("Parametri programma da caricare", "", gDatSys.LastParamSetPath, false, "",
                        Translate("Parametri") + " |*." + ext, ext, gFolders.ArchiveFolder))
    return;
  gDatSys.LastParamSetPath = gSceltaFile.LastChosenFile;
  ReadSystemParams(ChosenPath(gDatSys.LastParamSetPath));
  FillControls();
  UpdateUnitCaptions();
  ApplyVisibility();
}

// The store runs before the write, and it can convert lengths and ask about roundings. A refused
// overwrite or a No to the rounding question ends without writing.
void TFormDatSys::SaveParamSet() {
  const std::string ext = GetParamSetExt();
  if (!ChooseFileDialog("Salva parametri programma", "", gDatSys.LastParamSetPath, true, "",
                        Translate("Parametri") + " |*." + ext, ext, gFolders.ArchiveFolder))
    return;
  gDatSys.LastParamSetPath = gSceltaFile.LastChosenFile;
  if (!ConfirmOverwrite(gDatSys.LastParamSetPath) || !StoreSystemParams()) return;
  WriteSystemParams(ChosenPath(gDatSys.LastParamSetPath));
}

// The first load makes a backup and records the scale the lengths had in memory, which done()
// restores if the defaults are not kept. Later loads only reset to the defaults, so the backup
// still holds the settings from before the first load; if the backup fails, nothing changes.
void TFormDatSys::LoadDefaults() {
  if (defaultsLoaded_) {
    // Again: the backup keeps the settings from before the first time.
    SetSystemParamsDefaults();
  } else {
    const TUnitScale held = valueScale_;
    if (!LoadParamsDefaultsWithBackup()) return;
    backupScale_ = held;
    defaultsLoaded_ = true;
    backupKept_ = true;
  }
  FillControls();
  UpdateUnitCaptions();
  ApplyVisibility();
}

namespace {

// The controls the search finds, page by page, in the order of their lines;
// the other captions of a page (units, field names repeated elsewhere) are
// left out so that a search lands on the setting itself.
struct IndexedPage {
  int mode;
  int page;
  std::vector<const char*> controls;
};

// Built once on first use. BuildSearchIndex skips rows of other modes, pages that are not built
// and names with no matching child.
const std::vector<IndexedPage>& SearchIndexedControls() {
  static const std::vector<IndexedPage> pages = {
      {1, 70, {"GroupBox_Default", "RadioButton0", "RadioButton1", "RadioButton2_Auto", "RadioButton3_Comb",
               "RadioButton4", "CheckBox4", "Label_Tempo", "Label_Prove", "Label_Cop", "RadioButton_Avanzati",
               "RadioButton_Semplici", "RadioGroup1_Cop"}},
      {1, 71, {"CheckBox2", "CheckBox5", "CheckBox6", "CheckBox11", "CheckBox12", "CheckBox19", "CheckBox20",
               "CheckBox24", "Label_Peso"}},
      {1, 50, {"CheckBox7", "CheckBox14", "CheckBox21", "CheckBox_Glob_TollMin", "Label_Glob_Toll", "Label_MinPdT",
               "Label_MultPdT", "CheckBox_Glob_Toll", "CheckBox23", "CheckBox31", "GroupBox7", "RadioGroup2"}},
      {1, 52, {"GroupBox11", "CheckBox_Dang", "CheckBox_Dpan", "CheckBox_Dpez", "CheckBox_Dtas", "CheckBox_Dtbo",
               "CheckBox_Drif", "CheckBox_Dliv", "CheckBox_Dmis", "CheckBox_Dres", "CheckBox_Dtra", "Label21",
               "Label15"}},
      {1, 51, {"CheckBox1", "CheckBox26", "CheckBox_DisVt", "GroupBox17", "Label20", "Label40", "RadioGroup1"}},
      {1, 60, {"GroupBox12", "GroupBox15", "Label10", "Label14", "Label16", "CheckBox22", "CheckBox28", "Label36"}},
      {1, 61, {"GroupBox10", "GroupBox8", "CheckBox_ColPdf", "CheckBox_ColSt", "CheckBox_PezPdf", "CheckBox_PezSt",
               "CheckBox_ResPdf", "CheckBox_ResSt", "Label18", "Label19", "CheckBox15", "CheckBox16", "CheckBox17",
               "CheckBox18"}},
      {1, 62, {"GroupBox13s", "CheckBox12s", "CheckBox13s", "CheckBox2_Cods", "CheckBox2_Nots", "CheckBox2_Rifs",
               "CheckBox2s"}},
      {1, 63, {"GroupBox13a", "CheckBox12a", "CheckBox13a", "CheckBox2_Coda", "CheckBox2_Nota", "CheckBox2_Rifa",
               "CheckBox2a", "CheckBox33", "CheckBox34", "CheckBox37", "GroupBox14", "CheckBox10", "CheckBox10b",
               "CheckBox8", "CheckBox9", "Label37"}},
      {1, 80, {"RadioGroup8", "GroupBox_Taglio", "Label_Spessore", "Label_Max1", "Label_Max2"}},
      {1, 81, {"GroupBox_MargPan", "CheckBox27", "CheckBox30", "Label_Altz1", "Label_Altz2", "Label_Larg1",
               "Label_Larg2", "GroupBox_MargProd", "CheckBox32", "Label_L0su", "Label_H1dx", "Label_l2gi",
               "Label_h3sx", "Label_Edit3", "Label_Edit4"}},
      {1, 82, {"GroupBox_Resti", "CheckBox25", "CheckBox29", "Label_Edit26", "Label_Edit27", "Label_Edit6",
               "Label_Edit7", "GroupBox_UltResto", "Label_Edit6a", "Label_Edit7a"}},
      {1, 40, {"RadioGroup3", "RadioGroup4", "RadioGroup7", "RadioGroup_Pez", "GroupBox_UmPers", "Label_UmSup",
               "Label_UmLung", "Label_UmPz", "Label_UmFatt", "Label_Svr"}},
      {1, 41, {"RadioGroup_Migl", "GroupBox16", "Label_ArrKg", "Label_ArrPrz", "Label_ArrMc", "Label_ArrMl",
               "Label_ArrMq"}},
      {2, 20, {"CheckBox_Glob_Dlg", "CheckBox_Glob_Inv", "CheckBox_Glob_Pfile", "CheckBox_Glob_ParMat",
               "CheckBox_Glob_Foto", "CheckBox_Glob_ppp", "CheckBox_Glob_AutoSav", "CheckBox3", "CheckBox35",
               "CheckBox36", "Label_Seq", "Label_Mag", "CheckBox_CreaPdf", "GroupBox_NomePdf"}},
      {2, 30, {"CheckBox13", "CheckBox_Glob_Pdf", "CheckBox_IvaCompr", "Label17", "CheckBox_Glob_FtPdf", "GroupBox18",
               "Label44", "Label45", "Label56", "Label60"}},
      {2, 31, {"Label_Apertura", "GroupBox_Tabelle", "CheckBox_RigaEv", "CheckBox_ScaleBy", "CheckBox46",
               "Label_Htab", "Label_sxTab", "Label_car", "Label_dxTab", "Label_Colore"}},
  };
  return pages;
}

// A TRadioGroup is tested first, so it gives its own text from GetRadioGroupText rather than a
// generic title. Widgets of other kinds give an empty caption, and the index leaves them out.
std::string IndexCaption(QWidget* w) {
  if (auto* group = dynamic_cast<TRadioGroup*>(w)) return GetRadioGroupText(*group);
  if (auto* box = qobject_cast<QGroupBox*>(w)) return FromQ(box->title());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQ(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQ(button->text());
  return {};
}

}  // namespace

// Concatenates the control names of every row for the mode, in table order, without removing
// repeats.
std::vector<std::string> SearchIndexedControlNames(int mode) {
  std::vector<std::string> names;
  for (const IndexedPage& p : SearchIndexedControls())
    if (p.mode == mode) names.insert(names.end(), p.controls.begin(), p.controls.end());
  return names;
}

// With allControls false, only controls not hidden on their page are indexed, which is what the
// live search wants. With true, as in done(), hidden ones are indexed too. Blank captions are
// never indexed.
void TFormDatSys::BuildSearchIndex(bool allControls) {
  searchIndex_.clear();
  searchIndexStale_ = false;
  for (const IndexedPage& indexed : SearchIndexedControls()) {
    if (indexed.mode != mode_ || !PageBuilt(indexed.page)) continue;
    QWidget* p = pages_[indexed.page];
    for (const char* name : indexed.controls) {
      QWidget* w = p->findChild<QWidget*>(QString::fromLatin1(name));
      if (!w || (!allControls && !w->isVisibleTo(p))) continue;
      const std::string caption = IndexCaption(w);
      if (TrimText(caption).empty()) continue;
      searchIndex_.push_back(SearchIndexLine(caption, indexed.page));
    }
  }
}

// The index is rebuilt when it is marked stale by ApplyVisibility or holds fewer than two lines.
// Results fill both lists row for row: the caption for the user and the full line for
// OpenSearchResult.
void TFormDatSys::SearchParams() {
  if (searchIndex_.size() < 2 || searchIndexStale_) BuildSearchIndex(false);
  const std::string text = FromQ(Edit_Cerca->text());
  if (TrimText(text).empty()) return;
  ListBox_Cerca->clear();
  ListBox_CercaInt->clear();
  for (const std::string& line : SearchIndexMatches(searchIndex_, text)) {
    ListBox_Cerca->addItem(ToQ(SearchIndexCaption(line)));
    ListBox_CercaInt->addItem(ToQ(line));
  }
}

// The clicked row is looked up in the hidden list at the same index. A page that is not built is
// ignored. The heading is set from the page title, because the tree selection does not change.
void TFormDatSys::OpenSearchResult() {
  const int row = ListBox_Cerca->currentRow();
  if (row < 0 || row >= ListBox_CercaInt->count()) return;
  const int page = SearchIndexPage(FromQ(ListBox_CercaInt->item(row)->text()));
  if (!PageBuilt(page)) return;
  ShowPage(page);
  Label_cf->setText(ToQ(ParamsPageTitle(page, mode_)));
}

// Runs for every close, OK or Annulla. If a defaults backup exists, EndParamsBackup is told
// whether the defaults are still on trial, and then the whole index, hidden controls included, is
// written for this mode.
void TFormDatSys::done(int result) {
  // Kept for an "Annulla": read back when the defaults are still on trial,
  // and removed either way once the choice is made.
  if (backupKept_) {
    backupKept_ = false;
    EndParamsBackup(defaultsLoaded_);
    // The lengths of the backup are those held when the defaults came.
    if (defaultsLoaded_) valueScale_ = backupScale_;
    defaultsLoaded_ = false;
  }
  BuildSearchIndex(true);
  WriteParamsSearchIndex(searchIndex_, mode_);
  QDialog::done(result);
}

// The argument is the window mode, not a page. The decimals and unit are saved first because the
// window writes them straight into gUnits. Without OK both are restored, and lengths left in
// memory at another scale, for example by a saved parameter set, are converted back to match.
void ShowParametersWindow(int page) {
  gDatSys.ParamsWindowMode = page;
  if (!CheckModuleAccess(2, true, true)) return;
  const std::int64_t decimals = gUnits.Decimals;
  const TMeasureUnit unit = gUnits.MeasureUnit;
  TFormDatSys form(page, QApplication::activeWindow());
  form.Prepare();
  ShowFormModal(form, "FormDatSys");
  if (!form.OkChosen()) {
    SetDecimals(decimals);
    gUnits.MeasureUnit = unit;
    // Lengths a saved parameter set converted go back with the unit.
    const TUnitScale restored = CurrentUnitScale();
    if (!(form.LengthsScale() == restored)) ConvertSystemParamLengths(form.LengthsScale(), restored);
  }
}

}  // namespace talvem
