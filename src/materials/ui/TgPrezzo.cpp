// The cost analysis window: its components, the visibility rules, the
// layout, the grids' look and the context help.
#include "materials/ui/TgPrezzo.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgPrezzo_Quote.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgGriglie_Look.h"
#include "platform/base/Clock.h"
#include "platform/qt/Named.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"

namespace talvem {

namespace {

// Creates a push button with a translated caption and gives it an object name. An empty hint
// leaves the tooltip unset.
QPushButton* Button(QWidget* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  auto* b = Named(new QPushButton(ToQ(Translate(caption)), parent), name);
  if (!hint.empty()) b->setToolTip(ToQ(Translate(hint)));
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QCheckBox(ToQ(Translate(caption)), parent), name);
}

QLineEdit* Edit(QWidget* parent, const char* name, int width = 0) {
  auto* e = Named(new QLineEdit(parent), name);
  if (width > 0) e->setFixedWidth(width);
  return e;
}

// Labels used only as headings pass no name and keep an empty object name.
QLabel* Label(QWidget* parent, const std::string& caption, const char* name = nullptr) {
  auto* l = new QLabel(ToQ(Translate(caption)), parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Actions are parented to the form and get the same translated caption and optional tooltip as the
// buttons.
QAction* Act(QObject* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  auto* a = new QAction(ToQ(Translate(caption)), parent);
  a->setObjectName(QString::fromLatin1(name));
  if (!hint.empty()) a->setToolTip(ToQ(Translate(hint)));
  return a;
}

// Colours of the grid cells (Windows colour values: blue, green, red bytes).
constexpr TColor kLightYellow = 0xDEFFFF;  // red 255, green 255, blue 222
constexpr TColor kLightBeige = 0xE3EFF2;   // red 242, green 239, blue 227
constexpr TColor kBlue = 0xFF0000;

// Help numbers of the components.
enum HelpTag {
  // eventFilter passes these values to ShowCostHelp. A widget tagged with barVariant true gets
  // 1000 added in bar mode, so kHelpWaste 2 becomes 1002.
  kHelpMat = 1, kHelpWaste = 2, kHelpWholePanel = 3, kHelpCutArea = 4, kHelpCut = 5, kHelpEdging = 6,
  kHelpMinimum = 7, kHelpMarkup = 8, kHelpVat = 9, kHelpOtherCosts = 10, kHelpMaterials = 11, kHelpVari = 12,
  kHelpTemplate = 13, kHelpClient = 14, kHelpTotals = 15, kHelpGroupPanels = 16, kHelpTools = 20,
  kHelpSaveQuote = 38, kHelpSaveMaterial = 44,
};

}  // namespace

// ---- Construction

TFormPrezzo::TFormPrezzo(QWidget* parent) : QDialog(parent) {
  setObjectName("FormPrezzo");
  setWindowTitle(ToQ(Translate("Analisi dei Costi")));
  resize(1100, 720);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(4, 4, 4, 4);
  // BuildMenus must run first because it creates MainMenu1 and ToolBar1, which are added to the
  // layout on the next two lines.
  BuildMenus();
  main->setMenuBar(MainMenu1);
  main->addWidget(ToolBar1);

  Panel_Main = Named(new QWidget(this), "Panel_Main");
  auto* top = new QHBoxLayout(Panel_Main);
  top->setContentsMargins(0, 0, 0, 0);
  PageControl1 = Named(new QTabWidget(Panel_Main), "PageControl1");
  top->addWidget(PageControl1, 1);
  // The order matters. BuildParamsTab assigns bools_ and texts_ outright, while the later builders
  // push_back onto them, so calling it after them would drop their entries.
  BuildParamsTab();
  BuildOtherCostsTab();
  BuildOtherTabs();
  // BuildTotals parents Panel5 to Panel_Main, and the next line places it beside the tab widget.
  BuildTotals();
  top->addWidget(Panel5);
  // The parameters take what they need; the pieces grid the rest.
  Panel_Main->setMaximumHeight(330);
  main->addWidget(Panel_Main);

  StringGrid_Pez = new TStringGrid(this, "StringGrid_Pez");
  main->addWidget(StringGrid_Pez, 1);
  RichEdit1 = Named(new QTextEdit(this), "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setFixedHeight(90);
  RichEdit1->setToolTip(ToQ(Translate("Fare doppio clic per ingrandire l'help")));
  RichEdit1->viewport()->installEventFilter(this);
  main->addWidget(RichEdit1);

  // SetupGrids needs both grids to exist, so it runs after StringGrid_Mat (built in
  // BuildOtherTabs) and StringGrid_Pez have been created.
  SetupGrids();
  ConnectCommands();
  // The hook copies the stored values into the controls and applies the visibility rules. It then
  // copies the controls back, so that whatever UpdateCostControls forced (unticked boxes in bar
  // mode, a fallback radio button) is stored too.
  gPrezzo.UpdateCostControls = [this] {
    CostToControls();
    UpdateCostControls();
    ControlsToCost();
  };
}

// The hook is cleared so that gPrezzo never calls into a destroyed form.
TFormPrezzo::~TFormPrezzo() { gPrezzo.UpdateCostControls = nullptr; }

void TFormPrezzo::BuildMenus() {
  MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
  QMenu* file = MainMenu1->addMenu(ToQ(Translate("File")));
  file->setObjectName("File1");
  AnteprimadiStampa1 = Act(this, "AnteprimadiStampa1", "Anteprima di Stampa");
  StampasuModulo1 = Act(this, "StampasuModulo1", "Stampa su Modulo");
  StampainPDF1 = Act(this, "StampainPDF1", "Stampa in PDF");
  StampaTabellare1 = Act(this, "StampaTabellare1", "Stampa Tabellare");
  SalvaPreventivo1 = Act(this, "SalvaPreventivo1", "Salva Preventivo e Piano di Taglio");
  SalvaParametridiStampa1 = Act(this, "SalvaParametridiStampa1", "Salva Parametri di Stampa");
  Esci1 = Act(this, "Esci1", "Esci");
  for (QAction* a : {AnteprimadiStampa1, StampasuModulo1, StampainPDF1, StampaTabellare1}) file->addAction(a);
  // Separators collected in QuoteSeparators are hidden in material mode by SetCostModeControls.
  // Those added without push_back, such as the one above Esci1, stay visible in both modes.
  QuoteSeparators.push_back(file->addSeparator());
  file->addAction(SalvaPreventivo1);
  file->addAction(SalvaParametridiStampa1);
  file->addSeparator();
  file->addAction(Esci1);

  QMenu* edit = MainMenu1->addMenu(ToQ(Translate("Modifica")));
  edit->setObjectName("Modifica1");
  AttivaModifica1 = Act(this, "AttivaModifica1", "Attiva Modifica dati Tabella");
  ImportadaaltroMateriale1 = Act(this, "ImportadaaltroMateriale1", "Importa da altro Materiale");
  CopiaPreventivosu1 = Act(this, "CopiaPreventivosu1", "Copia Preventivo su");
  IncollaPreventivoda1 = Act(this, "IncollaPreventivoda1", "Incolla Preventivo da");
  SalvaConfigurazione1 = Act(this, "SalvaConfigurazione1", "Salva Configurazione");
  CaricaConfigurazione1 = Act(this, "CaricaConfigurazione1", "Carica Configurazione");
  edit->addAction(AttivaModifica1);
  QuoteSeparators.push_back(edit->addSeparator());
  edit->addAction(ImportadaaltroMateriale1);
  edit->addAction(CopiaPreventivosu1);
  edit->addAction(IncollaPreventivoda1);
  QuoteSeparators.push_back(edit->addSeparator());
  edit->addAction(SalvaConfigurazione1);
  edit->addAction(CaricaConfigurazione1);

  QMenu* util = MainMenu1->addMenu(ToQ(Translate("Utilit\xE0")));
  util->setObjectName("Utilita1");
  RicalcolaPreventivo1 = Act(this, "RicalcolaPreventivo1", "Ricalcola Preventivo");
  // The trailing space is kept because SetShownColumnCaption appends the quoted column heading to
  // this caption.
  Visualizzafinoa1 = Act(this, "Visualizzafinoa1", "Visualizza fino a ");
  Automatica1 = Act(this, "Automatica1", "Automatica");
  BloccaeMemorizza1 = Act(this, "BloccaeMemorizza1", "Blocca e Memorizza");
  Ripartiscisoloora1 = Act(this, "Ripartiscisoloora1", "Ripartisci solo ora");
  AzzeraParametri1 = Act(this, "AzzeraParametri1", "Azzera Parametri");
  Calcolatrice1 = Act(this, "Calcolatrice1", "Calcolatrice");
  CambiaModulodiStampa1 = Act(this, "CambiaModulodiStampa1", "Cambia Modulo di Stampa");
  ModificaModulodiStampa1 = Act(this, "ModificaModulodiStampa1", "Modifica Modulo di Stampa");
  util->addAction(RicalcolaPreventivo1);
  QuoteSeparators.push_back(util->addSeparator());
  util->addAction(Visualizzafinoa1);
  QMenu* widths = util->addMenu(ToQ(Translate("Larghezza Colonne")));
  widths->setObjectName("LarghezzaColonne1");
  for (QAction* a : {Automatica1, BloccaeMemorizza1, Ripartiscisoloora1}) widths->addAction(a);
  util->addSeparator();
  util->addAction(AzzeraParametri1);
  util->addAction(Calcolatrice1);
  QuoteSeparators.push_back(util->addSeparator());
  util->addAction(CambiaModulodiStampa1);
  util->addAction(ModificaModulodiStampa1);

  PopupMenu_Pez = Named(new QMenu(this), "PopupMenu_Pez");
  AttivaModifica_Pez = Act(this, "AttivaModifica_Pez", "Attiva Modifica dati Tabella");
  Calcola_Pez = Act(this, "Calcola_Pez", "Calcola");
  StampaTabellare_Pez = Act(this, "StampaTabellare_Pez", "Stampa Tabellare");
  Visualizzafinoa_Pez = Act(this, "Visualizzafinoa_Pez", "Visualizza fino a ");
  Automatica_Pez = Act(this, "Automatica_Pez", "Automatica");
  BloccaeMemorizza_Pez = Act(this, "BloccaeMemorizza_Pez", "Blocca e Memorizza");
  Ripartiscisoloora_Pez = Act(this, "Ripartiscisoloora_Pez", "Ripartisci solo ora");
  CancellaRiga_Pez = Act(this, "CancellaRiga_Pez", "Cancella Riga");
  // These popup items repeat menu commands. They are separate actions, so captions changed on one
  // set, as in ApplyQuoteEditMode, must also be set on the other.
  for (QAction* a : {AttivaModifica_Pez, Calcola_Pez, StampaTabellare_Pez, Visualizzafinoa_Pez})
    PopupMenu_Pez->addAction(a);
  QMenu* pezWidths = PopupMenu_Pez->addMenu(ToQ(Translate("Larghezza Colonne")));
  for (QAction* a : {Automatica_Pez, BloccaeMemorizza_Pez, Ripartiscisoloora_Pez}) pezWidths->addAction(a);
  PopupMenu_Pez->addAction(CancellaRiga_Pez);

  PopupMenu_Mat = Named(new QMenu(this), "PopupMenu_Mat");
  StampaTabellare_Mat = Act(this, "StampaTabellare_Mat", "Stampa Tabellare");
  Calcola_Mat = Act(this, "Calcola_Mat", "Calcola");
  Automatica_Mat = Act(this, "Automatica_Mat", "Automatica");
  BloccaeMemorizza_Mat = Act(this, "BloccaeMemorizza_Mat", "Blocca e Memorizza");
  Ripartiscisoloora_Mat = Act(this, "Ripartiscisoloora_Mat", "Ripartisci solo ora");
  PopupMenu_Mat->addAction(StampaTabellare_Mat);
  PopupMenu_Mat->addAction(Calcola_Mat);
  QMenu* matWidths = PopupMenu_Mat->addMenu(ToQ(Translate("Larghezza Colonne")));
  for (QAction* a : {Automatica_Mat, BloccaeMemorizza_Mat, Ripartiscisoloora_Mat}) matWidths->addAction(a);

  ToolBar1 = Named(new QToolBar(this), "ToolBar1");
  // Text-only buttons, so each action's caption is what the tool bar shows.
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButton_Antp = Act(this, "ToolButton_Antp", "Anteprima", "Anteprima di stampa del preventivo");
  ToolButton_StMd = Act(this, "ToolButton_StMd", "Stampa", "Stampa il preventivo sul modulo di stampa");
  ToolButton_ImpPar = Act(this, "ToolButton_ImpPar", "Importa da",
                          "Consente di importare i parametri associati ad un altro materiale");
  ToolButton3_PDF = Act(this, "ToolButton3_PDF", "  PDF  ", "Crea il preventivo in formato PDF");
  ToolButton_StTab = Act(this, "ToolButton_StTab", "St. Tab", "Stampa tabellare del preventivo");
  ToolButton_Canc = Act(this, "ToolButton_Canc", "Cancella",
                        "Consente di cancellare i parametri associati al materiale attivo");
  ToolButton_Copy = Act(this, "ToolButton_Copy", "Copia", "Copia il preventivo su un file");
  ToolButton_Inc = Act(this, "ToolButton_Inc", "Incolla", "Carica un preventivo salvato in precedenza");
  ToolButton_calc = Act(this, "ToolButton_calc", "Calcolatrice", "Calcolatrice");
  ToolButton_Calcola = Act(this, "ToolButton_Calcola", "Calcola", "Ricalcola il preventivo");
  // No hint is given here; TranslateCostWindow sets this tooltip according to the cost mode.
  ToolButton_SalvaPdT = Act(this, "ToolButton_SalvaPdT", "Salva");
  ToolButton_Esci = Act(this, "ToolButton_Esci", "Esci", "Chiude la finestra senza salvare");
  ToolBar1->addAction(ToolButton_Antp);
  ToolBar1->addAction(ToolButton_StMd);
  ToolBar1->addAction(ToolButton_ImpPar);
  ToolBar1->addAction(ToolButton3_PDF);
  ToolBar1->addAction(ToolButton_StTab);
  QuoteSeparators.push_back(ToolBar1->addSeparator());
  ToolBar1->addAction(ToolButton_Canc);
  ToolBar1->addAction(ToolButton_Copy);
  ToolBar1->addAction(ToolButton_Inc);
  QuoteSeparators.push_back(ToolBar1->addSeparator());
  ToolBar1->addAction(ToolButton_calc);
  ToolBar1->addAction(ToolButton_Calcola);
  ToolBar1->addSeparator();
  ToolBar1->addAction(ToolButton_SalvaPdT);
  ToolBar1->addAction(ToolButton_Esci);
}

void TFormPrezzo::BuildParamsTab() {
  TabSheet1 = Named(new QWidget, "TabSheet1");
  PageControl1->addTab(TabSheet1, ToQ(Translate("Parametri")));
  auto* outer = new QVBoxLayout(TabSheet1);
  GroupBox_Par = Named(new QGroupBox(ToQ(TranslatePadded("Parametri per l'analisi dei Costi")), TabSheet1),
                       "GroupBox_Par");
  outer->addWidget(GroupBox_Par);
  auto* g = new QGridLayout(GroupBox_Par);
  g->setVerticalSpacing(2);
  QWidget* p = GroupBox_Par;

  CheckBox_Mat = Check(p, "CheckBox_Mat", "Costo del Materiale");
  g->addWidget(CheckBox_Mat, 0, 0);
  GroupBox_Sfr = Named(new QGroupBox(ToQ(TranslatePadded("sfrido")), p), "GroupBox_Sfr");
  auto* sl = new QHBoxLayout(GroupBox_Sfr);
  sl->setContentsMargins(4, 0, 4, 0);
  RadioButton_Mat_sno = Named(new QRadioButton(ToQ(Translate("nessuno")), GroupBox_Sfr), "RadioButton_Mat_sno");
  RadioButton_Mat_spa = Named(new QRadioButton(ToQ(Translate("pari al")), GroupBox_Sfr), "RadioButton_Mat_spa");
  Edit_Mat_sfr = Edit(GroupBox_Sfr, "Edit_Mat_sfr", 50);
  Label_Mat_sfr = Label(GroupBox_Sfr, "%", "Label_Mat_sfr");
  RadioButton_Mat_sca = Named(new QRadioButton(ToQ(Translate("tutto")), GroupBox_Sfr), "RadioButton_Mat_sca");
  sl->addWidget(RadioButton_Mat_sno);
  sl->addWidget(RadioButton_Mat_spa);
  sl->addWidget(Edit_Mat_sfr);
  sl->addWidget(Label_Mat_sfr);
  sl->addWidget(RadioButton_Mat_sca);
  sl->addStretch();
  // The waste group spans columns 1 to 3 of row 0, which is why the "intero" box sits in column 4.
  g->addWidget(GroupBox_Sfr, 0, 1, 1, 3);
  CheckBox_Mat_InP = Check(p, "CheckBox_Mat_InP", "intero ");
  g->addWidget(CheckBox_Mat_InP, 0, 4);
  CheckBox_Tgl_sfr = Check(p, "CheckBox_Tgl_sfr", "+ area del taglio");
  g->addWidget(CheckBox_Tgl_sfr, 0, 5);

  CheckBox_Tgl = Check(p, "CheckBox_Tgl", "Costo del Taglio");
  g->addWidget(CheckBox_Tgl, 1, 0);
  CheckBox_Tgl_pam = Check(p, "CheckBox_Tgl_pam", "parte a ");
  Edit_Tgl_pam = Edit(p, "Edit_Tgl_pam", 80);
  CheckBox_Tgl_pfs = Check(p, "CheckBox_Tgl_pfs", "parte fissa");
  Edit_tgl_pfs = Edit(p, "Edit_tgl_pfs", 80);
  g->addWidget(CheckBox_Tgl_pam, 1, 1);
  g->addWidget(Edit_Tgl_pam, 1, 2);
  g->addWidget(CheckBox_Tgl_pfs, 1, 3);
  g->addWidget(Edit_tgl_pfs, 1, 4);

  CheckBox_Brd = Check(p, "CheckBox_Brd", "Costo della Bordatura");
  Label_Brd = Label(p, "costo al", "Label_Brd");
  Edit_Brd = Edit(p, "Edit_Brd", 80);
  g->addWidget(CheckBox_Brd, 2, 0);
  g->addWidget(Label_Brd, 2, 1);
  g->addWidget(Edit_Brd, 2, 2);

  CheckBox_Min = Check(p, "CheckBox_Min", "Minimo fatturabile");
  Edit_Min = Edit(p, "Edit_Min", 80);
  g->addWidget(CheckBox_Min, 3, 0);
  g->addWidget(Edit_Min, 3, 1);

  CheckBox_Ric = Check(p, "CheckBox_Ric", "Ricarico");
  Edit_Ric1 = Edit(p, "Edit_Ric1", 60);
  Label_Ric1 = Label(p, "%", "Label_Ric1");
  Edit_Ric2 = Edit(p, "Edit_Ric2", 60);
  Label_Ric2 = Label(p, "%", "Label_Ric2");
  Edit_Ric1->setToolTip(ToQ(Translate("Ricarico sui pezzi")));
  Edit_Ric2->setToolTip(ToQ(Translate("Ricarico sugli altri costi")));
  auto* ric = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Ric1, Label_Ric1, Edit_Ric2, Label_Ric2}) ric->addWidget(w);
  ric->addStretch();
  g->addWidget(CheckBox_Ric, 4, 0);
  g->addLayout(ric, 4, 1, 1, 2);

  CheckBox_Iva = Check(p, "CheckBox_Iva", "Aliquota IVA");
  Edit_Iva = Edit(p, "Edit_Iva", 60);
  Label_Iva = Label(p, "%", "Label_Iva");
  auto* iva = new QHBoxLayout;
  iva->addWidget(Edit_Iva);
  iva->addWidget(Label_Iva);
  iva->addStretch();
  g->addWidget(CheckBox_Iva, 5, 0);
  g->addLayout(iva, 5, 1, 1, 2);
  // Only the empty column 6 stretches, so the parameter columns keep their natural widths on the
  // left.
  g->setColumnStretch(6, 1);

  auto* buttons = new QHBoxLayout;
  Button_Calcola = Button(TabSheet1, "Button_Calcola", "Calcola");
  Button_Carica = Button(TabSheet1, "Button_Carica", "Carica", "Carica una configurazione dei parametri");
  Button_Salva = Button(TabSheet1, "Button_Salva", "Salva", "Salva la configurazione dei parametri");
  Button_RidCol = Button(TabSheet1, "Button_RidCol", "Colonne",
                         "Visualizza tutte le colonne della tabella o solo le principali");
  Button_Azz1 = Button(TabSheet1, "Button_Azz1", "Azzera", "Azzera i parametri");
  for (QAbstractButton* b : {Button_Calcola, Button_Carica, Button_Salva, Button_RidCol, Button_Azz1})
    buttons->addWidget(b);
  buttons->addStretch();
  outer->addLayout(buttons);
  outer->addStretch();

  // Each pair links a control to a TCostControls member that ControlsToCost and CostToControls
  // copy in both directions. The assignment resets the list, so this builder must run before those
  // that append to it.
  bools_ = {{CheckBox_Mat, &TCostControls::CheckBox_Mat},
            {RadioButton_Mat_sno, &TCostControls::RadioButton_Mat_sno},
            {RadioButton_Mat_spa, &TCostControls::RadioButton_Mat_spa},
            {RadioButton_Mat_sca, &TCostControls::RadioButton_Mat_sca},
            {CheckBox_Mat_InP, &TCostControls::CheckBox_Mat_InP},
            {CheckBox_Tgl_sfr, &TCostControls::CheckBox_Tgl_sfr},
            {CheckBox_Tgl, &TCostControls::CheckBox_Tgl},
            {CheckBox_Tgl_pam, &TCostControls::CheckBox_Tgl_pam},
            {CheckBox_Tgl_pfs, &TCostControls::CheckBox_Tgl_pfs},
            {CheckBox_Brd, &TCostControls::CheckBox_Brd},
            {CheckBox_Min, &TCostControls::CheckBox_Min},
            {CheckBox_Ric, &TCostControls::CheckBox_Ric},
            {CheckBox_Iva, &TCostControls::CheckBox_Iva}};
  // The text pairs start here. Edit_Tot, Edit12, the client fields and the totals are appended by
  // the later builders.
  texts_ = {{Edit_Mat_sfr, &TCostControls::Edit_Mat_sfr}, {Edit_Tgl_pam, &TCostControls::Edit_Tgl_pam},
            {Edit_tgl_pfs, &TCostControls::Edit_tgl_pfs}, {Edit_Brd, &TCostControls::Edit_Brd},
            {Edit_Min, &TCostControls::Edit_Min},         {Edit_Ric1, &TCostControls::Edit_Ric1},
            {Edit_Ric2, &TCostControls::Edit_Ric2},       {Edit_Iva, &TCostControls::Edit_Iva}};

  // Tags marked true show a different help page in bar mode. The cutting and edging tags are
  // marked false, so their page number is the same in both modes.
  SetTag(CheckBox_Mat, kHelpMat);
  for (QWidget* w : std::initializer_list<QWidget*>{GroupBox_Sfr, RadioButton_Mat_sno, RadioButton_Mat_spa,
                                                    RadioButton_Mat_sca, Edit_Mat_sfr})
    SetTag(w, kHelpWaste, true);
  SetTag(CheckBox_Mat_InP, kHelpWholePanel, true);
  SetTag(CheckBox_Tgl_sfr, kHelpCutArea, true);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Tgl, CheckBox_Tgl_pam, Edit_Tgl_pam, CheckBox_Tgl_pfs,
                                                    Edit_tgl_pfs})
    SetTag(w, kHelpCut);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Brd, Edit_Brd}) SetTag(w, kHelpEdging);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Min, Edit_Min}) SetTag(w, kHelpMinimum);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Ric, Edit_Ric1, Edit_Ric2}) SetTag(w, kHelpMarkup);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Iva, Edit_Iva}) SetTag(w, kHelpVat);
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Calcola, Button_Carica, Button_Salva, Button_RidCol,
                                                    Button_Azz1})
    SetTag(w, kHelpTools);
}

void TFormPrezzo::BuildOtherCostsTab() {
  TabSheet2 = Named(new QWidget, "TabSheet2");
  PageControl1->addTab(TabSheet2, ToQ(Translate("Altri Costi")));
  auto* outer = new QVBoxLayout(TabSheet2);
  outer->setContentsMargins(2, 2, 2, 2);
  auto* scroll = Named(new QScrollArea(TabSheet2), "ScrollBox_Cst");
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* g = new QGridLayout(inner);
  g->setVerticalSpacing(1);
  const char* headings[] = {"Descrizione", "Quantit\xE0", "UM", "Prezzo Unitario", "Importo"};
  // The headings go in grid row 0, columns 1 to 5; column 0 holds the lines' tick boxes and has no
  // heading.
  for (int i = 0; i < 5; ++i) {
    OtherHeadings[static_cast<std::size_t>(i)] = Label(inner, headings[i]);
    g->addWidget(OtherHeadings[static_cast<std::size_t>(i)], 0, i + 1);
  }
  // Line n goes in grid row n+1 and its names use k = n+1. For n = 0 the names are "CheckBox1c",
  // "Edit1d", "Edit1q", "Edit1u", "Edit1p" and "Edit1i".
  for (int n = 0; n < kOtherCostLineCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const std::string k = std::to_string(n + 1);
    OtherTick[i] = new QCheckBox(ToQ(k + "\xB0"), inner);
    OtherTick[i]->setObjectName(ToQ("CheckBox" + k + "c"));
    OtherDesc[i] = Edit(inner, ("Edit" + k + "d").c_str());
    OtherQty[i] = Edit(inner, ("Edit" + k + "q").c_str(), 80);
    OtherUnit[i] = Edit(inner, ("Edit" + k + "u").c_str(), 50);
    OtherPrice[i] = Edit(inner, ("Edit" + k + "p").c_str(), 90);
    OtherAmount[i] = Edit(inner, ("Edit" + k + "i").c_str(), 100);
    // The amount cannot be typed. It only changes through CostToControls, from the value stored
    // for the line.
    OtherAmount[i]->setReadOnly(true);
    g->addWidget(OtherTick[i], n + 1, 0);
    g->addWidget(OtherDesc[i], n + 1, 1);
    g->addWidget(OtherQty[i], n + 1, 2);
    g->addWidget(OtherUnit[i], n + 1, 3);
    g->addWidget(OtherPrice[i], n + 1, 4);
    g->addWidget(OtherAmount[i], n + 1, 5);
    for (QWidget* w : std::initializer_list<QWidget*>{OtherTick[i], OtherDesc[i], OtherQty[i], OtherUnit[i],
                                                      OtherPrice[i], OtherAmount[i]})
      SetTag(w, kHelpOtherCosts);
  }
  // The description column takes the spare width; the numeric boxes keep their fixed widths.
  g->setColumnStretch(1, 1);
  scroll->setWidget(inner);
  outer->addWidget(scroll, 1);
  auto* bottom = new QHBoxLayout;
  Button_InzCst = Button(TabSheet2, "Button_InzCst", "Predefiniti", "Riporta gli \"Altri Costi\" predefiniti");
  Button_AzzCst = Button(TabSheet2, "Button_AzzCst", "Azzera", "Azzera gli \"Altri Costi\"");
  Button_SavCst = Button(TabSheet2, "Button_SavCst", "Salva in default", "Salva in default gli \"Altri Costi\"");
  bottom->addWidget(Button_InzCst);
  bottom->addWidget(Button_AzzCst);
  bottom->addWidget(Button_SavCst);
  bottom->addStretch();
  Label_Tot = Label(TabSheet2, "Totale", "Label_Tot");
  Edit_Tot = Edit(TabSheet2, "Edit_Tot", 100);
  bottom->addWidget(Label_Tot);
  bottom->addSpacing(50);
  bottom->addWidget(Edit_Tot);
  outer->addLayout(bottom);
  // This entry is appended, so it survives only if BuildParamsTab has already assigned texts_.
  texts_.push_back({Edit_Tot, &TCostControls::Edit_Tot});
}

void TFormPrezzo::BuildOtherTabs() {
  // "Materiali".
  TabSheet3 = Named(new QWidget, "TabSheet3");
  PageControl1->addTab(TabSheet3, ToQ(Translate("Materiali")));
  auto* ml = new QVBoxLayout(TabSheet3);
  GroupBox_Mat = Named(new QGroupBox(TabSheet3), "GroupBox_Mat");
  auto* gl = new QVBoxLayout(GroupBox_Mat);
  StringGrid_Mat = new TStringGrid(GroupBox_Mat, "StringGrid_Mat");
  gl->addWidget(StringGrid_Mat);
  ml->addWidget(GroupBox_Mat);
  SetTag(StringGrid_Mat, kHelpMaterials, true);

  // "Vari".
  TabSheet4 = Named(new QWidget, "TabSheet4");
  PageControl1->addTab(TabSheet4, ToQ(Translate("Vari")));
  auto* vl = new QVBoxLayout(TabSheet4);
  auto* copies = new QHBoxLayout;
  copies->addWidget(Label(TabSheet4, "N. di copie nella stampa su Modulo parametrizzabile"));
  SpinEdit1 = Named(new QSpinBox(TabSheet4), "SpinEdit1");
  // The spin box never goes below 1, and CostToControls also raises a stored value under 1 to 1
  // before setting it.
  SpinEdit1->setRange(1, 999);
  copies->addWidget(SpinEdit1);
  copies->addStretch();
  vl->addLayout(copies);
  GroupBox_Rgr = Named(new QGroupBox(ToQ(TranslatePadded("Raggruppa")), TabSheet4), "GroupBox_Rgr");
  auto* rl = new QVBoxLayout(GroupBox_Rgr);
  CheckBox_RgPz = Check(GroupBox_Rgr, "CheckBox_RgPz", "Gli articoli simili nel preventivo");
  CheckBox_RgMt = Check(GroupBox_Rgr, "CheckBox_RgMt", "I pannelli simili nella tabella dei materiali");
  // Both grouping boxes start ticked until CostToControls sets the stored values.
  CheckBox_RgPz->setChecked(true);
  CheckBox_RgMt->setChecked(true);
  rl->addWidget(CheckBox_RgPz);
  rl->addWidget(CheckBox_RgMt);
  vl->addWidget(GroupBox_Rgr);
  CheckBox1_StPar = Check(TabSheet4, "CheckBox1_StPar",
                          "Stampare le informazioni relative ai parametri impostati nella prima scheda");
  CheckBox2_Mod = Check(TabSheet4, "CheckBox2_Mod", "Modifica Tabella");
  CheckBox_IvaCompr = Check(TabSheet4, "CheckBox_IvaCompr", "Indicare gli importi a video e in stampa IVA compresa");
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1_StPar, CheckBox2_Mod, CheckBox_IvaCompr})
    vl->addWidget(w);
  vl->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit1, CheckBox_RgPz, CheckBox1_StPar, CheckBox2_Mod,
                                                    CheckBox_IvaCompr})
    SetTag(w, kHelpVari);
  // Only the materials grouping box has a bar-mode page; the other "Vari" controls share kHelpVari
  // in both modes.
  SetTag(CheckBox_RgMt, kHelpGroupPanels, true);
  bools_.push_back({CheckBox_RgPz, &TCostControls::CheckBox_RgPz});
  bools_.push_back({CheckBox_RgMt, &TCostControls::CheckBox_RgMt});
  bools_.push_back({CheckBox1_StPar, &TCostControls::CheckBox1_StPar});
  bools_.push_back({CheckBox_IvaCompr, &TCostControls::CheckBox_IvaCompr});

  // "Stampa".
  TabSheet5 = Named(new QWidget, "TabSheet5");
  PageControl1->addTab(TabSheet5, ToQ(Translate("Stampa")));
  auto* pl = new QVBoxLayout(TabSheet5);
  auto* model = Named(new QGroupBox(ToQ(TranslatePadded("Modulo di Stampa")), TabSheet5), "GroupBox_Mod");
  auto* mdl = new QGridLayout(model);
  mdl->addWidget(Label(model, "Modulo di stampa da utilizzare"), 0, 0);
  Edit12 = Edit(model, "Edit12");
  mdl->addWidget(Edit12, 0, 1, 1, 3);
  Button_Pdf = Button(model, "Button_Pdf", "-> PDF");
  Button_StMd = Button(model, "Button_StMd", "Stampa");
  Button_Antp = Button(model, "Button_Antp", "Anteprima");
  Button_Sfoglia = Button(model, "Button_Sfoglia", "Sfoglia ...");
  Button_ModMod = Button(model, "Button_ModMod", "Modifica");
  Button_Def = Button(model, "Button_Def", "Salva", "Salva Parametri di Stampa");
  auto* mb = new QHBoxLayout;
  for (QAbstractButton* b : {Button_Pdf, Button_StMd, Button_Antp, Button_Sfoglia, Button_ModMod, Button_Def})
    mb->addWidget(b);
  // The row of buttons spans all four columns under the template name.
  mdl->addLayout(mb, 1, 0, 1, 4);
  pl->addWidget(model);
  texts_.push_back({Edit12, &TCostControls::Edit12});
  for (QWidget* w : std::initializer_list<QWidget*>{Edit12, Button_Pdf, Button_StMd, Button_Antp, Button_Sfoglia,
                                                    Button_ModMod, Button_Def})
    SetTag(w, kHelpTemplate);

  Panel_Stampa = Named(new QWidget(TabSheet5), "Panel_Stampa");
  auto* cl = new QHBoxLayout(Panel_Stampa);
  cl->setContentsMargins(0, 0, 0, 0);
  GroupBox_Cliente = Named(new QGroupBox(ToQ(TranslatePadded("Dati Cliente")), Panel_Stampa), "GroupBox_Cliente");
  auto* cg = new QGridLayout(GroupBox_Cliente);
  Edit_ClNom = Edit(GroupBox_Cliente, "Edit_ClNom");
  Edit_ClInd = Edit(GroupBox_Cliente, "Edit_ClInd");
  Edit_ClCit = Edit(GroupBox_Cliente, "Edit_ClCit");
  // Room for a name or an address, whatever the width of the window.
  for (QLineEdit* e : {Edit_ClNom, Edit_ClInd, Edit_ClCit}) e->setMinimumWidth(180);
  cg->addWidget(Label(GroupBox_Cliente, "Nome"), 0, 0);
  cg->addWidget(Edit_ClNom, 0, 1);
  cg->addWidget(Label(GroupBox_Cliente, "Indirizzo"), 1, 0);
  cg->addWidget(Edit_ClInd, 1, 1);
  cg->addWidget(Label(GroupBox_Cliente, "Citt\xE0"), 2, 0);
  cg->addWidget(Edit_ClCit, 2, 1);
  // The client group takes 45 % of the panel through the stretch factors:
  // a width worked out while the tab is hidden would be that of a panel not
  // laid out yet, and the boxes would be squeezed to nothing.
  cl->addWidget(GroupBox_Cliente, 45);
  GroupBox_Altri = Named(new QGroupBox(ToQ(TranslatePadded("Altri Dati")), Panel_Stampa), "GroupBox_Altri");
  auto* ag = new QGridLayout(GroupBox_Altri);
  Edit_Ann1 = Edit(GroupBox_Altri, "Edit_Ann1");
  Edit_Ann2 = Edit(GroupBox_Altri, "Edit_Ann2");
  Edit_Ann3 = Edit(GroupBox_Altri, "Edit_Ann3");
  Edit_Rif = Edit(GroupBox_Altri, "Edit_Rif");
  DateTimePicker1 = Named(new QDateEdit(GroupBox_Altri), "DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat("dd/MM/yyyy");
  Button_Azz3 = Button(GroupBox_Altri, "Button_Azz3", "Azzera");
  ag->addWidget(Label(GroupBox_Altri, "Annotazioni"), 0, 0);
  ag->addWidget(Edit_Ann1, 0, 1, 1, 3);
  ag->addWidget(Edit_Ann2, 1, 1, 1, 3);
  ag->addWidget(Edit_Ann3, 2, 1, 1, 3);
  // The reference gets a row of its own: beside the date it was squeezed.
  ag->addWidget(Label(GroupBox_Altri, "Riferimento"), 3, 0);
  ag->addWidget(Edit_Rif, 3, 1, 1, 3);
  ag->addWidget(Label(GroupBox_Altri, "Data"), 4, 0);
  ag->addWidget(DateTimePicker1, 4, 1);
  ag->addWidget(Button_Azz3, 4, 3);
  ag->setColumnStretch(2, 1);
  // With the client group's 45, the stretch factors split Panel_Stampa 45 to 55 whatever its
  // width.
  cl->addWidget(GroupBox_Altri, 55);
  pl->addWidget(Panel_Stampa);
  pl->addStretch();
  // Each client and notes box is bound to its value and tagged for the client help, in one pass.
  for (auto [e, m] : std::initializer_list<std::pair<QLineEdit*, std::string TCostControls::*>>{
           {Edit_ClNom, &TCostControls::Edit_ClNom},
           {Edit_ClInd, &TCostControls::Edit_ClInd},
           {Edit_ClCit, &TCostControls::Edit_ClCit},
           {Edit_Ann1, &TCostControls::Edit_Ann1},
           {Edit_Ann2, &TCostControls::Edit_Ann2},
           {Edit_Ann3, &TCostControls::Edit_Ann3},
           {Edit_Rif, &TCostControls::Edit_Rif}}) {
    texts_.push_back({e, m});
    SetTag(e, kHelpClient);
  }
}

void TFormPrezzo::BuildTotals() {
  Panel5 = Named(new QWidget(Panel_Main), "Panel5");
  auto* outer = new QVBoxLayout(Panel5);
  outer->setContentsMargins(0, 0, 0, 0);
  GroupBox6 = Named(new QGroupBox(ToQ(TranslatePadded("Totali")), Panel5), "GroupBox6");
  auto* g = new QGridLayout(GroupBox6);
  // The totals are packed tightly, since Panel_Main's height is capped at 330.
  g->setVerticalSpacing(2);
  Edit_Pez = Edit(GroupBox6, "Edit_Pez", 110);
  Edit_Mq = Edit(GroupBox6, "Edit_Mq", 110);
  Edit_Kg = Edit(GroupBox6, "Edit_Kg", 110);
  Edit_Mc = Edit(GroupBox6, "Edit_Mc", 110);
  Edit_Imp = Edit(GroupBox6, "Edit_Imp", 110);
  Edit_Tax = Edit(GroupBox6, "Edit_Tax", 110);
  Edit_Prv = Edit(GroupBox6, "Edit_Prv", 110);
  Edit_ScP = Edit(GroupBox6, "Edit_ScP", 50);
  Edit_ScV = Edit(GroupBox6, "Edit_ScV", 110);
  Edit_Ntt = Edit(GroupBox6, "Edit_Ntt", 110);
  Label_Mq = Label(GroupBox6, "Superficie", "Label_Mq");
  Label_Imp = Label(GroupBox6, "Imponibile", "Label_Imp");
  Label_Tax = Label(GroupBox6, "Imposta", "Label_Tax");
  Label_ScP = Label(GroupBox6, "Sc", "Label_ScP");
  Label_ScP->setToolTip(ToQ(Translate("Sconto")));
  int row = 0;
  // Each call fills one row, with the label in column 0 and the box spanning columns 1 and 2, and
  // then moves to the next row.
  auto add = [&](QLabel* l, QWidget* e) {
    g->addWidget(l, row, 0);
    g->addWidget(e, row, 1, 1, 2);
    ++row;
  };
  add(Label(GroupBox6, "N. Pezzi"), Edit_Pez);
  add(Label_Mq, Edit_Mq);
  add(Label(GroupBox6, "Peso Kg"), Edit_Kg);
  add(Label(GroupBox6, "Volume mc"), Edit_Mc);
  add(Label_Imp, Edit_Imp);
  add(Label_Tax, Edit_Tax);
  add(Label(GroupBox6, "Totale"), Edit_Prv);
  // The discount row does not fit the add pattern: the percentage box with its "%" goes in column
  // 1 and the discount value in column 2, so it is placed by hand.
  auto* disc = new QHBoxLayout;
  disc->addWidget(Edit_ScP);
  disc->addWidget(Label(GroupBox6, "%"));
  g->addWidget(Label_ScP, row, 0);
  g->addLayout(disc, row, 1);
  g->addWidget(Edit_ScV, row, 2);
  ++row;
  add(Label(GroupBox6, "Netto"), Edit_Ntt);
  outer->addWidget(GroupBox6);
  outer->addStretch();
  // The totals are bound like the other text boxes, so ControlsToCost and CostToControls move them
  // to and from the stored values.
  for (auto [e, m] : std::initializer_list<std::pair<QLineEdit*, std::string TCostControls::*>>{
           {Edit_Pez, &TCostControls::Edit_Pez},
           {Edit_Mq, &TCostControls::Edit_Mq},
           {Edit_Kg, &TCostControls::Edit_Kg},
           {Edit_Mc, &TCostControls::Edit_Mc},
           {Edit_Imp, &TCostControls::Edit_Imp},
           {Edit_Tax, &TCostControls::Edit_Tax},
           {Edit_Prv, &TCostControls::Edit_Prv},
           {Edit_ScP, &TCostControls::Edit_ScP},
           {Edit_ScV, &TCostControls::Edit_ScV},
           {Edit_Ntt, &TCostControls::Edit_Ntt}}) {
    texts_.push_back({e, m});
    SetTag(e, kHelpTotals);
  }
}

// ---- Controls and values

void TFormPrezzo::ControlsToCost() {
  // A cell still being typed in is taken as Enter takes it: a command of the
  // tool bar or a menu, or the window's close, leaves the editor open.
  for (TStringGrid* grid : {StringGrid_Pez, StringGrid_Mat})
    if (grid->EditorMode()) grid->SetEditorMode(false);
  // Writes go straight into the shared gPrezzo.Cost that the cost code reads.
  TCostControls& k = gPrezzo.Cost;
  for (auto& [w, m] : bools_) k.*m = w->isChecked();
  for (auto& [w, m] : texts_) k.*m = FromQ(w->text());
  // isHidden reports only an explicit hide by UpdateCostControls. isVisible would be false
  // whenever the parameters tab or the window is not on screen.
  k.CheckBox_Tgl_sfr_Visible = !CheckBox_Tgl_sfr->isHidden();
  // The loop indexes the fixed arrays of line widgets by the stored lines, so OtherCosts must not
  // hold more than kOtherCostLineCount entries.
  for (std::size_t i = 0; i < k.OtherCosts.size(); ++i) {
    TOtherCostLine& line = k.OtherCosts[i];
    line.Ticked = OtherTick[i]->isChecked();
    line.Desc = FromQ(OtherDesc[i]->text());
    line.Qty = FromQ(OtherQty[i]->text());
    line.Unit = FromQ(OtherUnit[i]->text());
    line.Price = FromQ(OtherPrice[i]->text());
    line.Amount = FromQ(OtherAmount[i]->text());
  }
  k.SpinEdit1 = SpinEdit1->value();
  const QDate d = DateTimePicker1->date();
  // The date is stored as a day count from DaysFromCivil, held in a double. CostToControls turns
  // it back with CivilFromDays.
  k.DateTimePicker1 = static_cast<double>(DaysFromCivil(d.year(), d.month(), d.day()));
}

void TFormPrezzo::CostToControls() {
  const TCostControls& k = gPrezzo.Cost;
  // Radio buttons can be all off in the values: exclusivity is lifted while
  // they are set.
  for (QRadioButton* r : {RadioButton_Mat_sno, RadioButton_Mat_spa, RadioButton_Mat_sca}) r->setAutoExclusive(false);
  for (auto& [w, m] : bools_) w->setChecked(k.*m);
  for (QRadioButton* r : {RadioButton_Mat_sno, RadioButton_Mat_spa, RadioButton_Mat_sca}) r->setAutoExclusive(true);
  for (auto& [w, m] : texts_) {
    const QString text = ToQ(k.*m);
    // A box whose text already matches is not set again, so its cursor and selection are left as
    // they are.
    if (w->text() != text) w->setText(text);
  }
  for (std::size_t i = 0; i < k.OtherCosts.size(); ++i) {
    const TOtherCostLine& line = k.OtherCosts[i];
    OtherTick[i]->setChecked(line.Ticked);
    OtherDesc[i]->setText(ToQ(line.Desc));
    OtherQty[i]->setText(ToQ(line.Qty));
    OtherUnit[i]->setText(ToQ(line.Unit));
    OtherPrice[i]->setText(ToQ(line.Price));
    OtherAmount[i]->setText(ToQ(line.Amount));
  }
  // A stored count of 0 or less shows as 1.
  SpinEdit1->setValue(std::max<int>(1, k.SpinEdit1));
  int y = 0, m = 0, d = 0;
  // Any fraction of a day is dropped before the count is turned back into year, month and day.
  CivilFromDays(static_cast<std::int64_t>(std::floor(k.DateTimePicker1)), y, m, d);
  DateTimePicker1->setDate(QDate(y, m, d));
}

void TFormPrezzo::RefreshGrids() {
  StringGrid_Pez->Refresh();
  StringGrid_Mat->Refresh();
}

// ---- Visibility

void TFormPrezzo::SetCostModeControls() {
  // Material mode edits the parameters attached to one material. Quote mode shows the whole quote,
  // with printing, copying and the pieces grid.
  const bool material = gPrezzoForm.CostMaterialMode;
  const bool quote = !material;
  for (QAction* a : {ToolButton_ImpPar, ToolButton_Canc, ImportadaaltroMateriale1}) a->setVisible(material);
  for (QAction* a : {ToolButton_Antp, ToolButton_StMd, ToolButton3_PDF, ToolButton_StTab, ToolButton_Copy,
                     ToolButton_Inc, ToolButton_Calcola, AnteprimadiStampa1, StampasuModulo1, StampainPDF1,
                     StampaTabellare1, AttivaModifica1, CopiaPreventivosu1, IncollaPreventivoda1,
                     RicalcolaPreventivo1, CambiaModulodiStampa1, ModificaModulodiStampa1})
    a->setVisible(quote);
  for (QAction* a : QuoteSeparators) a->setVisible(quote);
  Button_RidCol->setVisible(quote);
  Button_Calcola->setVisible(quote);
  StringGrid_Pez->setVisible(quote);
  Panel5->setVisible(quote);
  // In material mode only the "Parametri" and "Altri Costi" tabs stay.
  for (QWidget* tab : {TabSheet3, TabSheet4, TabSheet5}) PageControl1->setTabVisible(PageControl1->indexOf(tab), quote);
  // The pieces grid never deletes a parameter file: its "Cancella Riga" is not offered.
  CancellaRiga_Pez->setVisible(false);
  SalvaPreventivo1->setText(ToQ(Translate(material ? "Salva ed Esci" : "Salva Preventivo e Piano di Taglio")));
  // widgetForAction gives the tool bar's button for the action, or null if there is none. The help
  // tag goes on that button so that hovering it shows the save page for the current mode.
  if (QWidget* save = ToolBar1->widgetForAction(ToolButton_SalvaPdT))
    SetTag(save, material ? kHelpSaveMaterial : kHelpSaveQuote);
}

void TFormPrezzo::UpdateCostControls() {
  // Nothing is done until the cost values are marked ready, so the rules never run on controls
  // that CostToControls has not filled.
  if (!gPrezzo.CostControlsReady) return;
  const bool panel = !gGlobal.LinearMode;
  // 1. Edging only where the pieces are banded; bar mode has no per-metre parts.
  CheckBox_Brd->setVisible(IsEdgeBandingOn());
  // In bar mode these boxes are unticked as well as hidden, so their costs cannot stay on through
  // a hidden box.
  if (!panel) {
    CheckBox_Brd->setChecked(false);
    CheckBox_Tgl_pam->setChecked(false);
    CheckBox_Tgl_sfr->setChecked(false);
  }
  // 2.
  const bool edging = panel && !CheckBox_Brd->isHidden() && CheckBox_Brd->isChecked();
  Label_Brd->setVisible(edging);
  Edit_Brd->setVisible(edging);
  // 3.
  const bool mat = CheckBox_Mat->isChecked();
  const bool whole = CheckBox_Mat_InP->isChecked();
  // The waste choice is offered only when the material cost is on and the whole panel is not
  // charged.
  const bool wasteShown = mat && !whole;
  GroupBox_Sfr->setVisible(wasteShown);
  CheckBox_Mat_InP->setVisible(mat);
  // 4.
  Edit_Mat_sfr->setVisible(RadioButton_Mat_spa->isChecked());
  Label_Mat_sfr->setVisible(RadioButton_Mat_spa->isChecked());
  // CostToControls can leave all three radio buttons off. In that case "nessuno" is chosen, but
  // only while the waste group is shown.
  if (wasteShown && !RadioButton_Mat_sno->isChecked() && !RadioButton_Mat_sca->isChecked() &&
      !RadioButton_Mat_spa->isChecked())
    RadioButton_Mat_sno->setChecked(true);
  // 5.
  const bool cut = CheckBox_Tgl->isChecked();
  CheckBox_Tgl_pam->setVisible(cut && panel);
  // This does not test panel, but in bar mode CheckBox_Tgl_pam was unticked in step 1, so the box
  // stays hidden.
  Edit_Tgl_pam->setVisible(cut && CheckBox_Tgl_pam->isChecked());
  // 6.
  CheckBox_Tgl_sfr->setVisible(panel && wasteShown && RadioButton_Mat_sca->isChecked());
  // 7.
  CheckBox_Tgl_pfs->setVisible(cut);
  CheckBox_Tgl_pfs->setEnabled(panel);
  // In bar mode the fixed-part box is disabled and, when the cut cost is on, forced on, so a
  // bar-mode cut cost always has a fixed part and its box is shown.
  if (!panel && cut) CheckBox_Tgl_pfs->setChecked(true);
  Edit_tgl_pfs->setVisible(cut && CheckBox_Tgl_pfs->isChecked());
  // 8.
  Edit_Min->setVisible(CheckBox_Min->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Ric1, Edit_Ric2, Label_Ric1, Label_Ric2})
    w->setVisible(CheckBox_Ric->isChecked());
  // The VAT box also hides the taxable and tax totals, not just its own rate.
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Iva, Edit_Iva, Edit_Imp, Edit_Tax, Label_Imp, Label_Tax})
    w->setVisible(CheckBox_Iva->isChecked());
}

void TFormPrezzo::ApplyQuoteEditMode() {
  const bool editing = CheckBox2_Mod->isChecked();
  // The grid data's Editable flag follows the "Modifica Tabella" box, and the pieces grid is
  // refreshed at the end so it picks up the change.
  gPrezzo.StringGrid_Pez.Editable = editing;
  const QString caption =
      ToQ(Translate(editing ? "Disattiva Modifica dati Tabella" : "Attiva Modifica dati Tabella"));
  AttivaModifica1->setText(caption);
  AttivaModifica_Pez->setText(caption);
  CheckBox2_Mod->setToolTip(caption);
  ToolButton_Inc->setEnabled(editing);
  // Pasting a quote is offered only while the table is not being edited and only in quote mode.
  IncollaPreventivoda1->setVisible(!editing && !gPrezzoForm.CostMaterialMode);
  StringGrid_Pez->Refresh();
}

// ---- Columns

namespace {

// Clamps to the range from 3 to the last column. The max keeps that range valid for std::clamp
// when the grid is narrow: with 10 columns, col 1 gives 3 and col 12 gives 9; with 2 columns the
// range is [3, 3].
int ClampShownColumn(int col) {
  const int last = gPrezzo.StringGrid_Pez.ColCount() - 1;
  return std::clamp(col, 3, std::max(3, last));
}

}  // namespace

void TFormPrezzo::SetShownColumnCaption(int col) {
  const int c = ClampShownColumn(col);
  // The caption quotes the heading in row 0 of the clamped column, the same column that
  // SetShownColumn would store.
  const QString text = ToQ(Translate("Visualizza fino a ") + "\"" + gPrezzo.StringGrid_Pez.Cell(c, 0) + "\"");
  Visualizzafinoa1->setText(text);
  Visualizzafinoa_Pez->setText(text);
}

void TFormPrezzo::SetShownColumn(int col) {
  gGlinou.CostFormShownCols = ClampShownColumn(col);
  FitQuotePiecesColumns();
}

void TFormPrezzo::FitQuotePiecesColumns() {
  // A value of 0 or less means no column was chosen yet, so the amount column is used.
  if (gGlinou.CostFormShownCols <= 0) gGlinou.CostFormShownCols = gPrezzo.Col.Amount;
  GridData& pez = gPrezzo.StringGrid_Pez;
  // When the widths are fixed, they are left as they are and nothing is fitted.
  if (GridWidthsFixed(pez)) return;
  AutoSizeGridColumns(*StringGrid_Pez, 0, pez.ColCount() - 1, true, 60,
                      static_cast<int>(gGlinou.CostFormShownCols), GetGridLastFilledRow(pez, 0), 0);
}

void TFormPrezzo::FitQuoteMaterialsColumns() {
  GridData& mat = gPrezzo.StringGrid_Mat;
  if (GridWidthsFixed(mat)) return;
  FitGridColumnsToText(*StringGrid_Mat, 0, mat.ColCount() - 1, 48, -1, 0);
}

std::string TFormPrezzo::GridKey(const char* grid) const {
  // The "_L" suffix keeps bar-mode widths apart from panel-mode ones, giving
  // "FormPrezzo_StringGrid_Pez_L" for the pieces grid in bar mode.
  return std::string("FormPrezzo_") + grid + (gGlobal.LinearMode ? "_L" : "");
}

void TFormPrezzo::ColumnWidths(TStringGrid* grid, int action) {
  const bool pieces = grid == StringGrid_Pez;
  const std::string key = GridKey(pieces ? "StringGrid_Pez" : "StringGrid_Mat");
  GridData& data = grid->Data();
  // 0 forgets the stored widths and fits again, 1 stores the current widths, and any other value
  // refits every column once without storing anything.
  switch (action) {
    case 0:  // "Automatica"
      ResetGridColumnWidths(data, key);
      if (pieces) {
        FitQuotePiecesColumns();
      } else {
        FitQuoteMaterialsColumns();
      }
      break;
    case 1:  // "Blocca e Memorizza"
      SaveGridColumnWidths(data, key);
      break;
    default:  // "Ripartisci solo ora"
      AutoSizeAllGridColumns(*grid);
      break;
  }
  // Each of the three branches ends with a repaint of the grid.
  grid->Refresh();
}

void TFormPrezzo::FitAllColumns() {
  auto& f = gPrezzoForm;
  const int factor = gPrezzo.Col.Factor;
  // Each call alternates the fitted column. If QuoteFitColumn is not the factor column it becomes
  // the factor column, and the next call sets it back to the shown column.
  f.QuoteFitColumn = f.QuoteFitColumn == factor ? static_cast<int>(gGlinou.CostFormShownCols) : factor;
  GridData& pez = gPrezzo.StringGrid_Pez;
  // Unlike FitQuotePiecesColumns, this uses every row and ignores fixed widths.
  AutoSizeGridColumns(*StringGrid_Pez, 0, pez.ColCount() - 1, true, 60, f.QuoteFitColumn, pez.RowCount() - 1, 0);
  StringGrid_Pez->Refresh();
}

// ---- Texts and layout

void TFormPrezzo::TranslateCostWindow() {
  const auto& c = gColumns;
  const bool material = gPrezzoForm.CostMaterialMode;
  // The unit suffix is appended to the translated text, so these captions must be reset whenever
  // the unit changes.
  CheckBox_Tgl_pam->setText(ToQ(Translate("parte a ") + GetLengthUnitSuffix()));
  Label_Brd->setText(ToQ(Translate("costo al") + GetLengthUnitSuffix()));
  CheckBox_Mat_InP->setText(ToQ(Translate("intero ") + c.PanelWord));
  CheckBox_RgMt->setText(ToQ(c.PanelWordPluralArt + Translate(" simili nella tabella dei materiali")));
  CheckBox_RgMt->setToolTip(
      ToQ(Translate("Consente di raggruppare ") + c.PanelWordPluralArt + Translate(" simili nella tabella dei materiali")));
  GroupBox_Mat->setTitle(
      ToQ(" " + c.PanelWordPlural + Translate(ChoosePluralArticle(" Utilizzati ", " Utilizzate "))));
  // In bar mode this row shows a length instead of a surface.
  Label_Mq->setText(ToQ(Translate(gGlobal.LinearMode ? "Lunghezza" : "Superficie") + " " + GetAreaUnitName()));
  ToolButton_SalvaPdT->setToolTip(
      ToQ(Translate(material ? "Consente di salvare i parametri associati al materiale attivo"
                             : "Consente di salvare il preventivo e il relativo piano di taglio")));
  // The parameters tab's button copies the tool bar action's caption and tooltip, so it must run
  // after those have their final text.
  Button_Calcola->setText(ToolButton_Calcola->text());
  Button_Calcola->setToolTip(ToolButton_Calcola->toolTip());
  Button_Azz3->setToolTip(Button_Azz1->toolTip());
}

void TFormPrezzo::LayoutCostWindow() {
  FitQuotePiecesColumns();
  FitQuoteMaterialsColumns();
  // The "Altri Costi" headings share the columns of the lines' boxes in
  // their grid layout, and "Totale" keeps 50 pixels from its box.
  RefreshGrids();
}

void TFormPrezzo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The grid style and the saved widths are loaded only at the first show; later shows and resizes
  // just lay the window out again.
  if (!shownOnce_) {
    shownOnce_ = true;
    // The caption is set only in quote mode, where the "Visualizza fino a" items are shown.
    if (!gPrezzoForm.CostMaterialMode) SetShownColumnCaption(static_cast<int>(gGlinou.CostFormShownCols));
    ApplyGridStyle(*StringGrid_Pez);
    ApplyGridStyle(*StringGrid_Mat);
    // The saved widths are loaded after the style, from the key of the current mode.
    LoadGridColumnWidths(gPrezzo.StringGrid_Pez, GridKey("StringGrid_Pez"));
    LoadGridColumnWidths(gPrezzo.StringGrid_Mat, GridKey("StringGrid_Mat"));
  }
  LayoutCostWindow();
}

void TFormPrezzo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Before the first show the saved widths have not been loaded, so no fitting is done.
  if (shownOnce_) LayoutCostWindow();
}

// ---- Grids

void TFormPrezzo::SetupGrids() {
  // Both views draw from gPrezzo's grid data, the same data that the cost code fills and that
  // OnDrawCell reads.
  StringGrid_Pez->SetData(gPrezzo.StringGrid_Pez);
  StringGrid_Mat->SetData(gPrezzo.StringGrid_Mat);
  gPrezzo.StringGrid_Pez.FixedCols = 0;
  gPrezzo.StringGrid_Mat.FixedCols = 0;
  gPrezzo.StringGrid_Pez.Editable = false;
  StringGrid_Pez->setContextMenuPolicy(Qt::CustomContextMenu);
  StringGrid_Mat->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid_Pez, &QWidget::customContextMenuRequested,
          [this](const QPoint& p) { PopupMenu_Pez->popup(StringGrid_Pez->viewport()->mapToGlobal(p)); });
  connect(StringGrid_Mat, &QWidget::customContextMenuRequested,
          [this](const QPoint& p) { PopupMenu_Mat->popup(StringGrid_Mat->viewport()->mapToGlobal(p)); });

  StringGrid_Pez->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    const GridData& g = gPrezzo.StringGrid_Pez;
    const TQuoteColumns& c = gPrezzo.Col;
    // Odd rows are white and even rows light yellow, so the header row 0 is light yellow.
    TColor bg = row % 2 == 1 ? clWhite : kLightYellow;
    // Rows whose reference cell contains the total label are darkened. The empty-label test
    // matters because find of an empty string matches every row.
    if (!gPrezzo.QuoteTotalLabel.empty() && g.Cell(c.Ref, row).find(gPrezzo.QuoteTotalLabel) != std::string::npos)
      bg = static_cast<TColor>(AdjustColour(static_cast<int>(bg), -21));
    const bool bar = gGlobal.LinearMode;
    TColor font = clBlack;
    if (col == c.Qty) {
      font = clNavy;
    } else if (col == c.Price || col == c.Amount) {
      font = clRed;
    } else if (col == c.First || (!bar && col == c.Second) || col == c.AreaU || col == c.AreaT ||
               col == c.PriceMpArea || col == c.PricePfArea) {
      font = kBlue;
    } else if (col == c.Unit2 || col == c.Qty2U || col == c.Qty2T || col == c.PriceMp2 || col == c.PricePf2) {
      font = clMaroon;
    }
    // Row 0 is never right-aligned, so the headings fall through to centring below.
    const bool right =
        row > 0 && (col == c.Qty || col == c.First || (!bar && col == c.Second) || col == c.Price ||
                    col == c.Amount || col == c.AreaU || col == c.AreaT || col == c.Qty2U || col == c.Qty2T ||
                    col == c.PricePfArea || col == c.PricePf2 || col == c.PriceMpArea || col == c.PriceMp2 ||
                    col == c.Factor || col == c.PuMp || col == c.PuL || col == c.ImpMp || col == c.ImpL);
    const bool centre = !right && (col == 0 || row == 0 || col == c.Mat || col == c.Vat || col == c.Disc ||
                                   col == c.Unit || col == c.Unit2 || col == c.MatSize);
    DrawGridCell(canvas, g, col, row, centre, right, rect, bg, font, -1);
  };
  StringGrid_Mat->OnDrawCell = [](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    const GridData& g = gPrezzo.StringGrid_Mat;
    const TColor bg = row % 2 == 1 ? clWhite : kLightBeige;
    // The materials grid uses fixed column numbers: 4 and 6 are red and right-aligned, and 3 and 8
    // are right-aligned too.
    const TColor font = col == 4 || col == 6 ? clRed : clBlack;
    const bool right = row > 0 && (col == 3 || col == 4 || col == 6 || col == 8);
    const bool centre = !right && (col == 0 || row == 0 || col == 2 || col == 5 || col == 7);
    DrawGridCell(canvas, g, col, row, centre, right, rect, bg, font, -1);
  };
  // A cell click updates the shown-column caption and loads that column's help page.
  StringGrid_Pez->OnCellClick = [this](int col, int) { GridClicked(col); };
}

void TFormPrezzo::GridClicked(int col) {
  SetShownColumnCaption(col);
  const TQuoteColumns& c = gPrezzo.Col;
  if (!gGlobal.LinearMode) {
    // In panel mode the page is 300 plus the column, so column 5 shows page 305.
    ShowCostHelp(300 + col);
    return;
  }
  // Help pages are numbered by the panel columns.
  const int panelCol = col <= c.First ? col : col + 1;
  if (col == c.First) {
    ShowCostHelp(1304);
  } else if (col == c.Plan || col == c.AreaU || col == c.AreaT || col == c.PriceMpArea || col == c.PricePfArea) {
    // These columns get the page 1300 plus the panel column; other columns use 300 plus it, and
    // the First column itself uses 1304.
    ShowCostHelp(1300 + panelCol);
  } else {
    ShowCostHelp(300 + panelCol);
  }
}

// ---- Help

void TFormPrezzo::SetTag(QWidget* w, int tag, bool barVariant) {
  // eventFilter reads both properties back when the mouse enters the widget, so installing the
  // filter here is what makes the tag take effect.
  w->setProperty("helpTag", tag);
  w->setProperty("helpBar", barVariant);
  w->installEventFilter(this);
}

void TFormPrezzo::ShowCostHelp(int number) {
  // Every help page is loaded into RichEdit1 from the single path held in gPrezzoForm.
  LoadHelpRtfEx("FormPrezzo", number, *RichEdit1, gPrezzoForm.CostHelpPath);
}

bool TFormPrezzo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    const QVariant tag = watched->property("helpTag");
    // A missing or zero tag shows nothing and leaves the current page.
    if (tag.isValid() && tag.toInt() > 0) {
      int n = tag.toInt();
      // A bar-variant tag in bar mode adds 1000, so kHelpWholePanel 3 becomes 1003.
      if (gGlobal.LinearMode && watched->property("helpBar").toBool()) n += 1000;
      ShowCostHelp(n);
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == RichEdit1->viewport()) {
    ShowHelpFile(gPrezzoForm.CostHelpPath);
    // The double click on the help box opens the full help file and is consumed.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace talvem
