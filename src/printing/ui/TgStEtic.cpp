/*
 * Builds and drives the label-printing dialog: the constructor lays out eight tabs of widgets
 * through small factory helpers, and the member methods keep that layout in step with the user's
 * choices. The "Campi" and "Costanti" tabs each hold a slot grid whose row 0 carries headers and
 * column 0 row numbers. The row commands (clear, copy, paste, font, alignment) act on the current
 * row of whichever of those two grids is on the visible tab, and all of them share one CopyBuffer;
 * clear, paste and font also set LayoutChanged. ApplyVisibility works out which widgets show from
 * checkbox, radio, spin and global settings, and ends by refreshing the command buttons through
 * UpdateSlotButtons.
 */
#include "printing/ui/TgStEtic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgGriglie_Look.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/Named.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Rtf.h"
#include "platform/qt/StringGrid.h"
#include "printing/ui/TgLeggiPdp.h"

namespace talvem {
namespace {

// Creates a push button with a translated caption and an optional translated tooltip. Auto-default
// is turned off so that pressing Enter in one of the dialog's line edits does not fire whichever
// button last had focus.
QPushButton* Button(QWidget* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  auto* b = Named(new QPushButton(ToQ(Translate(caption)), parent), name);
  if (!hint.empty()) b->setToolTip(ToQ(Translate(hint)));
  b->setAutoDefault(false);
  return b;
}

// Check and Radio only translate the caption and pass the new widget through Named. Neither sets
// an initial state, so every default tick is set explicitly in the constructor.
QCheckBox* Check(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QCheckBox(ToQ(Translate(caption)), parent), name);
}

QRadioButton* Radio(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QRadioButton(ToQ(Translate(caption)), parent), name);
}

// Line edits made here are capped at 90 pixels wide. The file-name, formula and filter edits are
// created directly instead, so they can stretch.
QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setMaximumWidth(90);
  return e;
}

// The range is set before any value, so a later setValue is held inside [low, high]. The same
// 90-pixel cap as Edit applies.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
  auto* s = Named(new QSpinBox(parent), name);
  s->setRange(low, high);
  s->setMaximumWidth(90);
  return s;
}

// Captions are labels that do not wrap. The ones ApplyVisibility must hide later are either passed
// through Named by the caller or handed back through the Dimensioni add lambda's label pointer.
QLabel* Caption(QWidget* parent, const std::string& text) {
  auto* l = new QLabel(ToQ(Translate(text)), parent);
  l->setWordWrap(false);
  return l;
}

// Sets up a grid with one fixed header row and one fixed column, applies the shared grid look and
// painter, and alternates row colours. No header text is written here: the slot grids get theirs
// from PrepareSlotGrid, while StringGrid3 gets none in this file.
TStringGrid* MakeGrid(QWidget* parent, const char* name, int cols, int rows) {
  auto* g = new TStringGrid(parent, QString::fromLatin1(name));
  GridData& d = g->Data();
  d.Name = name;
  d.SetSize(cols, rows);
  d.FixedCols = 1;
  d.FixedRows = 1;
  ApplyGridStyle(*g);
  SetStandardGridPainter(*g);
  g->setAlternatingRowColors(true);
  return g;
}

// Entry c becomes the header of column c of the Campi grid through PrepareSlotGrid, so the order
// must match the grid's column constants.
const char* const kFieldHeaders[kFieldGridCols] = {"N.",     "Campo",   "Lung",     "X",    "Y",    "Carattere",
                                                  "Stile",  "Dim",     "Colore",   "Allinea", "Disattiva", "H cb",
                                                  "X cb",   "Y cb",    "S cb",     "Dis cb", "Prefisso", "Suffisso"};
// Costanti counterpart of kFieldHeaders. From column 2 onward its columns match the Campi columns,
// which is why the font and "Allinea" columns are shared. Column 1 holds the constant's value
// instead of the field name, and there are no prefix or suffix columns.
const char* const kConstHeaders[kConstGridCols] = {"N.",    "Valore costante", "Lung",    "X",         "Y",
                                                  "Carattere", "Stile",       "Dim",     "Colore",    "Allinea",
                                                  "Disattiva", "H cb",        "X cb",    "Y cb",      "S cb",
                                                  "Dis cb"};

// The header words that are translated (the one-letter column codes stay; the
// barcode columns' "cb" is a word).
std::string Header(const char* text) {
  const std::string t = text;
  // So "X" reaches the grid unchanged, while "Lung" goes through Translate.
  if (t == "N." || t == "X" || t == "Y") return t;
  return Translate(t);
}

// Fills in a slot grid's frame. Row 0 gets the headers and column 0 gets the numbers 1 to
// kLabelSlotRows-1, so row 1 shows "1". The current cell is then set to (1,1), so the row commands
// have a data row to work on from the start. SetSize repeats the size MakeGrid gave, and cols must
// not exceed the length of the header array passed in.
void PrepareSlotGrid(GridData& d, const char* const* headers, int cols) {
  d.SetSize(cols, kLabelSlotRows);
  for (int c = 0; c < cols; ++c) d.SetCell(c, 0, Header(headers[c]));
  for (int r = 1; r < kLabelSlotRows; ++r) d.SetCell(0, r, std::to_string(r));
  d.SetCurrent(1, 1);
}

}  // namespace

// Creates every member widget before ConnectCommands runs at the end. The order in which tabs are
// added here, "Stampa" first and "Help" last, is the order PageControl1 shows them in.
TFormStEtic::TFormStEtic(QWidget* parent) : QDialog(parent) {
  setObjectName("FormStEtic");
  setWindowTitle(ToQ(Translate("Stampa Etichette")));
  resize(1040, 700);
  auto* main = new QVBoxLayout(this);

  // ---- The layout name and the window's own buttons
  auto* top = new QHBoxLayout;
  Label_NomeFile = Named(Caption(this, "File parametri etichette"), "Label_NomeFile");
  Edit_NomeFile = Named(new QLineEdit(this), "Edit_NomeFile");
  Edit_NomeFile->setMinimumWidth(220);
  Button_Cambia = Button(this, "Button_Cambia", "Cambia ...", "Sceglie un altro file parametri etichette");
  Button_Importa = Button(this, "Button_Importa", "Importa da", "Copia i parametri da un altro file");
  BitBtn_MemConf = Button(this, "BitBtn_MemConf", "Memorizza",
                          "Memorizza la configurazione dei parametri utilizzati nella finestra");
  BitBtn_CarConf = Button(this, "BitBtn_CarConf", "Carica", "Carica una configurazione precedentemente memorizzata");
  Button_Calc = Button(this, "Button_Calc", "Calcolatrice");
  top->addWidget(Label_NomeFile);
  // The file-name edit takes stretch factor 1, so it absorbs any extra width while the buttons
  // keep their natural size.
  top->addWidget(Edit_NomeFile, 1);
  for (auto* b : {Button_Cambia, Button_Importa, BitBtn_MemConf, BitBtn_CarConf, Button_Calc}) top->addWidget(b);
  main->addLayout(top);

  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  main->addWidget(PageControl1, 1);
  // Each page is created without a parent; addTab reparents it into PageControl1, which then owns
  // it.
  auto tab = [this](const char* name, const char* caption) {
    auto* w = Named(new QWidget, name);
    PageControl1->addTab(w, ToQ(Translate(caption)));
    return w;
  };
  TabSheet_Stampa = tab("TabSheet_Stampa", "Stampa");
  TabSheet_Campi = tab("TabSheet_Campi", "Campi");
  TabSheet_Cost = tab("TabSheet_Cost", "Costanti");
  TabSheet_CodBar = tab("TabSheet_CodBar", "Codice a Barre");
  TabSheet_Dim = tab("TabSheet_Dim", "Dimensioni");
  TabSheet_Img = tab("TabSheet_Img", "Immagini");
  TabSheet_Dati = tab("TabSheet_Dati", "Dati");
  TabSheet_Help = tab("TabSheet_Help", "Help");

  // ---- "Stampa"
  {
    QWidget* p = TabSheet_Stampa;
    auto* l = new QGridLayout(p);
    // Copies group. ApplyVisibility shows SpinEdit_Copie only in exact mode and CheckBox_NoDupl
    // only in piece-count mode. It shows the divisor edit and its two options only while
    // CheckBox_Dividi is ticked.
    auto* copies = Named(new QGroupBox(ToQ(Translate(" Numero di copie per ogni etichetta ")), p), "GroupBox_Copie");
    auto* cl = new QGridLayout(copies);
    RadioButton_Esatt = Radio(copies, "RadioButton_Esatt", "esattamente:");
    SpinEdit_Copie = Spin(copies, "SpinEdit_Copie", 0, 99999);
    RadioButton_NPz = Radio(copies, "RadioButton_NPz", "pari al numero dei pezzi");
    CheckBox_NoDupl = Check(copies, "CheckBox_NoDupl", "Non considerare i Pezzi duplicati");
    cl->addWidget(RadioButton_Esatt, 0, 0);
    cl->addWidget(SpinEdit_Copie, 0, 1);
    cl->addWidget(RadioButton_NPz, 1, 0);
    cl->addWidget(CheckBox_NoDupl, 1, 1);
    // Starts in exact mode with one copy, even though the spin range allows 0.
    RadioButton_Esatt->setChecked(true);
    SpinEdit_Copie->setValue(1);
    CheckBox_Dividi = Check(copies, "CheckBox_Dividi", "Dividere il numero di copie per ...");
    Edit_Divisore = Edit(copies, "Edit_Divisore");
    CheckBox_Eccesso = Check(copies, "CheckBox_Eccesso", "arrotonda per eccesso");
    CheckBox_SoloMagg = Check(copies, "CheckBox_SoloMagg", "dividi solo se maggiore");
    cl->addWidget(CheckBox_Dividi, 2, 0);
    cl->addWidget(Edit_Divisore, 2, 1);
    cl->addWidget(CheckBox_Eccesso, 3, 0);
    cl->addWidget(CheckBox_SoloMagg, 3, 1);
    // The copies group spans rows 0 and 1 of column 0, beside the sheets group (row 0) and the
    // guides group (row 1) in column 1.
    l->addWidget(copies, 0, 0, 2, 1);

    auto* sheet = Named(new QGroupBox(ToQ(Translate(" Fogli ")), p), "GroupBox_Fogli");
    auto* sl = new QGridLayout(sheet);
    CheckBox_PrimoFoglio = Check(sheet, "CheckBox_PrimoFoglio", "Primo foglio etichette utilizzato in parte");
    // Kept as a member so ApplyVisibility can hide it together with SpinEdit_Usate while the first
    // sheet is not marked as partly used.
    Label_Usate = Named(Caption(sheet, "Numero di etichette gi\xE0 utilizzate"), "Label_Usate");
    SpinEdit_Usate = Spin(sheet, "SpinEdit_Usate", 0, 9999);
    CheckBox_Pausa = Check(sheet, "CheckBox_Pausa", "Effettuare una pausa durante la stampa");
    // The pause interval counts sheets, is at least 1 and defaults to 10.
    SpinEdit_Fogli = Spin(sheet, "SpinEdit_Fogli", 1, 9999);
    SpinEdit_Fogli->setValue(10);
    sl->addWidget(CheckBox_PrimoFoglio, 0, 0, 1, 3);
    sl->addWidget(Label_Usate, 1, 0);
    sl->addWidget(SpinEdit_Usate, 1, 1);
    sl->addWidget(CheckBox_Pausa, 2, 0, 1, 3);
    auto* every = new QHBoxLayout;
    every->addWidget(Caption(sheet, "ogni"));
    every->addWidget(SpinEdit_Fogli);
    every->addWidget(Caption(sheet, "fogli"));
    every->addStretch();
    sl->addLayout(every, 3, 0, 1, 3);
    l->addWidget(sheet, 0, 1);

    auto* guides = Named(new QGroupBox(ToQ(Translate(" Visualizza ")), p), "GroupBox_Vis");
    auto* gl = new QVBoxLayout(guides);
    CheckBox_Spazio = Check(guides, "CheckBox_Spazio", "Lo spazio dei dati");
    CheckBox_Taglio = Check(guides, "CheckBox_Taglio", "Il taglio delle etichette");
    CheckBox_DimPag = Check(guides, "CheckBox_DimPag", "Dimensione utile pagina");
    CheckBox_AncheSt = Check(guides, "CheckBox_AncheSt", "anche in stampa");
    // Cut marks and the usable page size start ticked; the data area and "also when printing"
    // start unticked.
    CheckBox_Taglio->setChecked(true);
    CheckBox_DimPag->setChecked(true);
    for (auto* c : {CheckBox_Spazio, CheckBox_Taglio, CheckBox_DimPag, CheckBox_AncheSt}) gl->addWidget(c);
    l->addWidget(guides, 1, 1);

    CheckBox_Tronca = Check(p, "CheckBox_Tronca", "Tronca dati");
    CheckBox_Chiudi = Check(p, "CheckBox_Chiudi", "Chiudi finestra dopo la stampa");
    // Starts ticked. SetPrintMode shows this box only in print mode.
    CheckBox_Chiudi->setChecked(true);
    l->addWidget(CheckBox_Tronca, 2, 0);
    l->addWidget(CheckBox_Chiudi, 2, 1);
    // The counter label is bold and starts empty.
    Label_Contatore = Named(new QLabel(p), "Label_Contatore");
    QFont bold = Label_Contatore->font();
    bold.setBold(true);
    Label_Contatore->setFont(bold);
    l->addWidget(Label_Contatore, 3, 0, 1, 2);
    // Row 4 takes the spare height, so the groups stay packed at the top.
    l->setRowStretch(4, 1);
  }

  // ---- "Campi" and "Costanti"
  {
    auto* l = new QVBoxLayout(TabSheet_Campi);
    // Both slot grids are built with the same row count, so a given row number means the same
    // label slot in either tab.
    StringGrid_Campi = MakeGrid(TabSheet_Campi, "StringGrid_Campi", kFieldGridCols, kLabelSlotRows);
    PrepareSlotGrid(StringGrid_Campi->Data(), kFieldHeaders, kFieldGridCols);
    l->addWidget(StringGrid_Campi);
    auto* k = new QVBoxLayout(TabSheet_Cost);
    StringGrid_Cost = MakeGrid(TabSheet_Cost, "StringGrid_Cost", kConstGridCols, kLabelSlotRows);
    PrepareSlotGrid(StringGrid_Cost->Data(), kConstHeaders, kConstGridCols);
    k->addWidget(StringGrid_Cost);
  }

  // ---- "Codice a Barre"
  {
    QWidget* p = TabSheet_CodBar;
    auto* l = new QGridLayout(p);
    // ApplyVisibility shows the value and data groups only while this box is ticked.
    CheckBox_CodBar = Check(p, "CheckBox_CodBar", "Stampare un codice a barre sull'etichetta");
    l->addWidget(CheckBox_CodBar, 0, 0, 1, 2);
    GroupBox_Valore = Named(new QGroupBox(ToQ(Translate(" Valore del codice a barre ")), p), "GroupBox_Valore");
    auto* vl = new QGridLayout(GroupBox_Valore);
    RadioButton_Rif = Radio(GroupBox_Valore, "RadioButton_Rif", "il valore del Riferimento");
    RadioButton_Formula = Radio(GroupBox_Valore, "RadioButton_Formula", "il dato ...");
    // Defaults: the value comes from the reference, and the type is EAN.
    RadioButton_Rif->setChecked(true);
    Edit_Formula = Named(new QLineEdit(GroupBox_Valore), "Edit_Formula");
    Button_TabFormula = Button(GroupBox_Valore, "Button_TabFormula", "...",
                               "Chiavi e Valori per la creazione del Codice a Barre");
    Button_HelpCodBar = Button(GroupBox_Valore, "Button_HelpCodBar", "?", "Help");
    vl->addWidget(RadioButton_Rif, 0, 0, 1, 4);
    vl->addWidget(RadioButton_Formula, 1, 0);
    vl->addWidget(Edit_Formula, 1, 1);
    vl->addWidget(Button_TabFormula, 1, 2);
    vl->addWidget(Button_HelpCodBar, 1, 3);
    l->addWidget(GroupBox_Valore, 1, 0, 1, 2);

    // Shown only when the barcode box is ticked and GeneratorPresent is true. Without a generator,
    // ApplyVisibility forces the EAN radio back on.
    GroupBox_Tipo = Named(new QGroupBox(ToQ(Translate("Tipo di \"Codice\" da stampare ...")), p), "GroupBox_Tipo");
    auto* tl = new QHBoxLayout(GroupBox_Tipo);
    RadioButton_Ean = Radio(GroupBox_Tipo, "RadioButton_Ean", "EAN8 o EAN13");
    RadioButton_Altro = Radio(GroupBox_Tipo, "RadioButton_Altro", "Altro ---");
    RadioButton_Ean->setChecked(true);
    ComboBox_Tipo = Named(new QComboBox(GroupBox_Tipo), "ComboBox_Tipo");
    ComboBox_Tipo->setMinimumWidth(200);
    tl->addWidget(RadioButton_Ean);
    tl->addWidget(RadioButton_Altro);
    tl->addWidget(ComboBox_Tipo);
    tl->addStretch();
    l->addWidget(GroupBox_Tipo, 2, 0, 1, 2);

    GroupBox_DatiCb = Named(new QGroupBox(ToQ(Translate(" Dati del codice a barre ")), p), "GroupBox_DatiCb");
    auto* dl = new QGridLayout(GroupBox_DatiCb);
    // Barcode position and size allow negative values, from -9999 to 9999.
    SpinEdit_CbX = Spin(GroupBox_DatiCb, "SpinEdit_CbX", -9999, 9999);
    SpinEdit_CbY = Spin(GroupBox_DatiCb, "SpinEdit_CbY", -9999, 9999);
    SpinEdit_CbH = Spin(GroupBox_DatiCb, "SpinEdit_CbH", -9999, 9999);
    SpinEdit_CbW = Spin(GroupBox_DatiCb, "SpinEdit_CbW", -9999, 9999);
    // Member labels, because the width row shows only for the "Altro" type with a combo index
    // above 0, while the module row shows only for EAN.
    Label_CbW = Named(Caption(GroupBox_DatiCb, "Larghezza codice"), "Label_CbW");
    Edit_Modulo = Edit(GroupBox_DatiCb, "Edit_Modulo");
    Label_Modulo = Named(Caption(GroupBox_DatiCb, "Spessore modulo nominale"), "Label_Modulo");
    // The reduction percentage runs from -100 to 100.
    SpinEdit_Riduz = Spin(GroupBox_DatiCb, "SpinEdit_Riduz", -100, 100);
    CheckBox_Cifre = Check(GroupBox_DatiCb, "CheckBox_Cifre", "Stampare cifre codice a barre");
    dl->addWidget(Caption(GroupBox_DatiCb, "Distanza dal bordo sinistro"), 0, 0);
    dl->addWidget(SpinEdit_CbX, 0, 1);
    dl->addWidget(Caption(GroupBox_DatiCb, "Distanza dal bordo superiore"), 1, 0);
    dl->addWidget(SpinEdit_CbY, 1, 1);
    dl->addWidget(Caption(GroupBox_DatiCb, "Altezza codice"), 2, 0);
    dl->addWidget(SpinEdit_CbH, 2, 1);
    dl->addWidget(Label_CbW, 3, 0);
    dl->addWidget(SpinEdit_CbW, 3, 1);
    dl->addWidget(Label_Modulo, 0, 2);
    dl->addWidget(Edit_Modulo, 0, 3);
    dl->addWidget(Caption(GroupBox_DatiCb, "% di riduzione modulo: per st. aghi (30), InkJet (15), Laser (0)"), 1, 2);
    dl->addWidget(SpinEdit_Riduz, 1, 3);
    dl->addWidget(CheckBox_Cifre, 2, 2, 1, 2);
    l->addWidget(GroupBox_DatiCb, 3, 0, 1, 2);

    SpinEdit_MaxCar = Spin(p, "SpinEdit_MaxCar", 0, 9999);
    l->addWidget(Caption(p, "Lunghezza max in caratteri del codice a barre"), 4, 0);
    l->addWidget(SpinEdit_MaxCar, 4, 1);
    // Row 5 absorbs spare height and column 1 spare width, so the spin boxes stay top-left.
    l->setRowStretch(5, 1);
    l->setColumnStretch(1, 1);
  }

  // ---- "Dimensioni"
  {
    QWidget* p = TabSheet_Dim;
    auto* l = new QGridLayout(p);
    int row = 0;
    // Places a caption and its field side by side on the current row: caption in column col*2,
    // field in column col*2+1. For example, with row 2 and col 1 the caption goes to column 2 and
    // the field to column 3. row is captured by reference, so the ++row lines between pairs move
    // to the next line. The optional label pointer hands back captions that must be toggled later.
    auto add = [&](QWidget* field, const std::string& caption, int col, QLabel** label = nullptr) {
      QLabel* c = Caption(p, caption);
      if (label) *label = c;
      l->addWidget(c, row, col * 2);
      l->addWidget(field, row, col * 2 + 1);
    };
    Edit_AltPag = Edit(p, "Edit_AltPag");
    Edit_LarPag = Edit(p, "Edit_LarPag");
    Edit_SpazioIniz = Edit(p, "Edit_SpazioIniz");
    Edit_SpazioSin = Edit(p, "Edit_SpazioSin");
    SpinEdit_Col = Spin(p, "SpinEdit_Col", 0, 999);
    SpinEdit_Righe = Spin(p, "SpinEdit_Righe", 0, 999);
    Edit_LarEtic = Edit(p, "Edit_LarEtic");
    Edit_AltEtic = Edit(p, "Edit_AltEtic");
    Edit_MargSup1 = Edit(p, "Edit_MargSup1");
    Edit_MargSupN = Edit(p, "Edit_MargSupN");
    Edit_MargSin1 = Edit(p, "Edit_MargSin1");
    Edit_MargSinN = Edit(p, "Edit_MargSinN");
    add(Edit_AltPag, "Altezza utile pagina", 0);
    add(Edit_LarPag, "Larghezza utile pagina", 1);
    ++row;
    add(Edit_SpazioIniz, "Spazio iniziale", 0);
    add(Edit_SpazioSin, "Spazio a sinistra", 1);
    ++row;
    add(SpinEdit_Righe, "Numero di righe per pagina", 0);
    add(SpinEdit_Col, "Numero di colonne", 1);
    ++row;
    add(Edit_AltEtic, "Altezza etichette", 0);
    add(Edit_LarEtic, "Larghezza etichette", 1);
    ++row;
    add(Edit_MargSup1, "Margine superiore prima riga", 0);
    add(Edit_MargSin1, "Margine sinistro prima etichetta", 1);
    ++row;
    // These two captions are kept because ApplyVisibility hides the subsequent-row margin unless
    // there is more than one row, and the subsequent-label margin unless there is more than one
    // column.
    add(Edit_MargSupN, "Margine superiore successive righe", 0, &Label_MargSupN);
    add(Edit_MargSinN, "Margine sinistro successive etichette", 1, &Label_MargSinN);
    // The row after the last pair stretches, so the pairs stay at the top.
    l->setRowStretch(row + 1, 1);
    l->setColumnStretch(4, 1);
  }

  // ---- "Immagini"
  {
    QWidget* p = TabSheet_Img;
    auto* l = new QGridLayout(p);
    // Object names of the four image boxes, indexed like Img.
    static const char* const boxNames[] = {"GroupBox_Img1", "GroupBox_Img2", "GroupBox_Img3", "GroupBox_Img4"};
    // Four image boxes are laid out two per row: box i goes to grid cell (i / 2, i % 2), so image
    // 3 lands at (1,0).
    for (int i = 0; i < 4; ++i) {
      TLabelImageControls& c = Img[static_cast<size_t>(i)];
      const std::string n = std::to_string(i + 1);
      c.Box = new QGroupBox(ToQ(" " + Translate("Immagine") + " " + n + " "), p);
      c.Box->setObjectName(QString::fromLatin1(boxNames[i]));
      auto* bl = new QGridLayout(c.Box);
      // Appends the box number to a base name, so the second box's checkbox is named
      // "CheckBox_Ins2" and the fourth box's name edit "Edit_Img4".
      auto named = [&](QWidget* w, const std::string& base) { w->setObjectName(ToQ(base + n)); };
      c.Insert = new QCheckBox(ToQ(Translate("Inserire")), c.Box);
      named(c.Insert, "CheckBox_Ins");
      bl->addWidget(c.Insert, 0, 0, 1, 2);
      auto* coords = new QHBoxLayout;
      // Takes the spin box pointer by reference, so c.X1, c.X2, c.Y1 and c.Y2 are assigned in
      // place. Each spin box gets the range -9999 to 9999 and a translated caption ahead of it on
      // the coordinates row.
      auto coord = [&](QSpinBox*& s, const char* base, const char* caption) {
        s = new QSpinBox(c.Box);
        s->setRange(-9999, 9999);
        named(s, base);
        coords->addWidget(new QLabel(ToQ(Translate(caption)), c.Box));
        coords->addWidget(s);
      };
      coord(c.X1, "SpinEdit_X1_", "da X");
      coord(c.X2, "SpinEdit_X2_", "a X");
      coord(c.Y1, "SpinEdit_Y1_", "da Y");
      coord(c.Y2, "SpinEdit_Y2_", "a Y (=0 auto)");
      coords->addStretch();
      bl->addLayout(coords, 1, 0, 1, 4);
      // Only images 1 to 3 get source radios. ApplyVisibility reads these members only for i < 3,
      // and gives image 4 its own branch.
      if (i < 3) {
        c.FromPhoto = new QRadioButton(ToQ(Translate("Foto del materiale")), c.Box);
        // The second source's caption depends on gGlobal.LinearMode.
        c.FromEdge = new QRadioButton(ToQ(Translate(gGlobal.LinearMode ? "Tagli a 45\xB0 sul pezzo"
                                                                        : "Bordatura del pezzo")),
                                      c.Box);
        c.FromNote = new QRadioButton(ToQ(Translate("File indicato nelle Note")), c.Box);
        c.FromFile = new QRadioButton(ToQ(Translate("Immagine da file")), c.Box);
        named(c.FromPhoto, "RadioButton_Foto");
        named(c.FromEdge, "RadioButton_Bordo");
        named(c.FromNote, "RadioButton_Note");
        named(c.FromFile, "RadioButton_File");
        // "From file" starts checked, so with no other source shown the name row is the one that
        // applies.
        c.FromFile->setChecked(true);
        bl->addWidget(c.FromPhoto, 2, 0);
        bl->addWidget(c.FromEdge, 2, 1);
        bl->addWidget(c.FromNote, 2, 2);
        bl->addWidget(c.FromFile, 2, 3);
      }
      c.NameCaption = new QLabel(ToQ(Translate("Nome")), c.Box);
      c.Name = new QLineEdit(c.Box);
      named(c.Name, "Edit_Img");
      c.Name->setToolTip(ToQ(Translate("Nome del file immagine da inserire nel caso non venga indicato altro file")));
      c.Browse = new QPushButton(ToQ(Translate("Sfoglia...")), c.Box);
      c.Browse->setAutoDefault(false);
      named(c.Browse, "Button_Sfoglia");
      bl->addWidget(c.NameCaption, 3, 0);
      bl->addWidget(c.Name, 3, 1, 1, 2);
      bl->addWidget(c.Browse, 3, 3);
      l->addWidget(c.Box, i / 2, i % 2);
    }
    // The photo hint goes into row 4 of image 4's box. Casting that box's layout to QGridLayout
    // holds because bl was created as a QGridLayout for every box.
    Label_Img4Foto = Named(Caption(Img[3].Box, "oppure con la foto del materiale di cui \xE8 composto il pezzo."),
                           "Label_Img4Foto");
    static_cast<QGridLayout*>(Img[3].Box->layout())->addWidget(Label_Img4Foto, 4, 0, 1, 4);
    CheckBox_Percorso = Check(p, "CheckBox_Percorso", "Riporta percorso file");
    l->addWidget(CheckBox_Percorso, 2, 0);
    l->setRowStretch(3, 1);
  }

  // ---- "Dati"
  {
    QWidget* p = TabSheet_Dati;
    auto* l = new QVBoxLayout(p);
    // A 5 by 2 data grid with one fixed row and one fixed column; no headers are written to it
    // here.
    StringGrid3 = MakeGrid(p, "StringGrid3", 5, 2);
    l->addWidget(StringGrid3, 1);
    PageControl_Dati = Named(new QTabWidget(p), "PageControl_Dati");
    TabSheet_Azioni = Named(new QWidget, "TabSheet_Azioni");
    TabSheet_Param = Named(new QWidget, "TabSheet_Param");
    PageControl_Dati->addTab(TabSheet_Azioni, ToQ(Translate("Azioni")));
    PageControl_Dati->addTab(TabSheet_Param, ToQ(Translate("Parametri")));
    l->addWidget(PageControl_Dati);

    auto* al = new QGridLayout(TabSheet_Azioni);
    Button_Ripristina = Button(TabSheet_Azioni, "Button_Ripristina", "Ripristina valori Iniziali");
    Button_RaggrCod = Button(TabSheet_Azioni, "Button_RaggrCod", "Raggruppa Codici uguali");
    Button_RaggrMis = Button(TabSheet_Azioni, "Button_RaggrMis", "Raggruppa Misure uguali");
    Button_ElimNulle = Button(TabSheet_Azioni, "Button_ElimNulle", "Elimina le righe nulle");
    al->addWidget(Button_Ripristina, 0, 0);
    al->addWidget(Button_RaggrCod, 0, 1);
    al->addWidget(Button_RaggrMis, 0, 2);
    al->addWidget(Button_ElimNulle, 0, 3);
    auto* filters = Named(new QGroupBox(ToQ(Translate(" Filtri ")), TabSheet_Azioni), "GroupBox_Filtri");
    auto* fl = new QGridLayout(filters);
    RadioButton_FiltroElim = Radio(filters, "RadioButton_FiltroElim", "Elimina le righe che contengono ...");
    RadioButton_FiltroSolo = Radio(filters, "RadioButton_FiltroSolo", "Considera solo le righe che contengono ...");
    // The filter starts in "only rows that contain" mode.
    RadioButton_FiltroSolo->setChecked(true);
    Edit_Filtro = Named(new QLineEdit(filters), "Edit_Filtro");
    Button_Applica = Button(filters, "Button_Applica", "Applica");
    fl->addWidget(RadioButton_FiltroElim, 0, 0);
    fl->addWidget(RadioButton_FiltroSolo, 1, 0);
    fl->addWidget(Edit_Filtro, 0, 1, 2, 1);
    fl->addWidget(Button_Applica, 0, 2, 2, 1);
    al->addWidget(filters, 1, 0, 1, 3);
    Label_Totali = Named(new QLabel(TabSheet_Azioni), "Label_Totali");
    al->addWidget(Label_Totali, 1, 3);
    // The sort caption names profiles or panels depending on gGlobal.LinearMode.
    CheckBox_Ordina = Check(TabSheet_Azioni, "CheckBox_Ordina",
                            gGlobal.LinearMode ? "Ordina le etichette rispetto ai Profili"
                                               : "Ordina le etichette rispetto ai Pannelli");
    al->addWidget(CheckBox_Ordina, 2, 0, 1, 4);

    auto* pl = new QGridLayout(TabSheet_Param);
    auto* seq = Named(new QGroupBox(ToQ(Translate("Applica in successione le seguenti \"Azioni\" ...")),
                                    TabSheet_Param),
                      "GroupBox_Seq");
    auto* ql = new QVBoxLayout(seq);
    CheckBox_ActFiltri = Check(seq, "CheckBox_ActFiltri", "Applica i \"Filtri\"");
    CheckBox_ActMis = Check(seq, "CheckBox_ActMis", "Raggruppa Misure uguali");
    CheckBox_ActCod = Check(seq, "CheckBox_ActCod", "Raggruppa Codici uguali");
    CheckBox_ActNulle = Check(seq, "CheckBox_ActNulle", "Elimina le righe con N.pz = 0");
    for (auto* c : {CheckBox_ActFiltri, CheckBox_ActMis, CheckBox_ActCod, CheckBox_ActNulle}) ql->addWidget(c);
    pl->addWidget(seq, 0, 0, 3, 1);
    CheckBox_Auto = Check(TabSheet_Param, "CheckBox_Auto", "Applica in modo automatico");
    Button_Prova = Button(TabSheet_Param, "Button_Prova", "Prova");
    pl->addWidget(CheckBox_Auto, 0, 1);
    pl->addWidget(Button_Prova, 1, 1);
    pl->setColumnStretch(2, 1);
  }

  // ---- "Help"
  {
    auto* l = new QVBoxLayout(TabSheet_Help);
    RichEdit_Help = Named(new QTextEdit(TabSheet_Help), "RichEdit_Help");
    // The help page is display only; LoadHelpTab fills it.
    RichEdit_Help->setReadOnly(true);
    l->addWidget(RichEdit_Help);
  }

  // ---- The commands
  auto* bar = new QHBoxLayout;
  Button_Carattere = Button(this, "Button_Carattere", "Carattere", "Carattere della riga attiva");
  Button_CancRiga = Button(this, "Button_CancRiga", "Cancella riga", "Cancella i dati della riga attiva");
  Button_Allinea = Button(this, "Button_Allinea", "Allinea", "Allineamento del testo della riga attiva");
  Button_Copia = Button(this, "Button_Copia", "Copia", "Copia i dati della riga attiva");
  Button_Incolla = Button(this, "Button_Incolla", "Incolla", "Incolla i dati copiati nella riga attiva");
  Button_Ordina = Button(this, "Button_Ordina", "Ordina", "Ordina le righe della tabella");
  Button_SelImg = Button(this, "Button_SelImg", "Seleziona immagine",
                         "Sceglie l'immagine 4 per la riga attiva della tabella");
  for (auto* b : {Button_Carattere, Button_CancRiga, Button_Allinea, Button_Copia, Button_Incolla, Button_Ordina,
                  Button_SelImg})
    bar->addWidget(b);
  bar->addStretch();
  BitBtn_Anteprima = Button(this, "BitBtn_Anteprima", "Anteprima", "Anteprima di stampa delle etichette");
  BitBtn_Stampa = Button(this, "BitBtn_Stampa", "Stampa", "Stampa le etichette");
  BitBtn_Salva = Button(this, "BitBtn_Salva", "Salva", "Salva i parametri delle etichette");
  BitBtn_Chiudi = Button(this, "BitBtn_Chiudi", "Chiudi", "Esce senza salvare");
  for (auto* b : {BitBtn_Anteprima, BitBtn_Stampa, BitBtn_Salva, BitBtn_Chiudi}) bar->addWidget(b);
  main->addLayout(bar);
  // Starts disabled because nothing has been copied yet. UpdateSlotButtons recomputes it from
  // CopyBuffer on every refresh.
  Button_Incolla->setEnabled(false);
  // Called last, once every member widget pointer is assigned.
  ConnectCommands();
}

// Print mode hides "Importa da" and shows the "Stampa" button and the close-after-printing box;
// turning it off reverses all three.
void TFormStEtic::SetPrintMode(bool on) {
  printMode_ = on;
  Button_Importa->setVisible(!on);
  BitBtn_Stampa->setVisible(on);
  CheckBox_Chiudi->setVisible(on);
}

// Picks the grid by the page currently shown in PageControl1. On any page other than "Campi" or
// "Costanti" it returns nullptr, and every row command checks for that first.
TStringGrid* TFormStEtic::CurrentSlotGrid() const {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheet_Campi) return StringGrid_Campi;
  if (page == TabSheet_Cost) return StringGrid_Cost;
  return nullptr;
}

// When no slot grid is current this yields kCcText. Callers only use it after CurrentSlotGrid has
// returned a grid.
int TFormStEtic::SlotFirstCol() const { return CurrentSlotGrid() == StringGrid_Campi ? int(kFcLung) : int(kCcText); }

// "Allinea" is the same column in both grids.
int TFormStEtic::SlotAlignCol() const { return kFcAlign; }

// Row commands are visible only on a slot-grid tab, and enabled only when that grid's current row
// is a data row (1 or more).
void TFormStEtic::UpdateSlotButtons() {
  TStringGrid* grid = CurrentSlotGrid();
  const bool onSlots = grid != nullptr;
  const bool row = onSlots && grid->Data().Row() >= 1;
  for (QPushButton* b : {Button_Carattere, Button_CancRiga, Button_Allinea, Button_Copia, Button_Incolla}) {
    b->setVisible(onSlots);
    // Paste gets enabled here like the others, and is then narrowed below by the buffer check.
    b->setEnabled(row);
  }
  bool buffer = false;
  // The buffer counts as full when at least one copied cell is not blank; an all-blank copy leaves
  // "Incolla" disabled.
  for (const std::string& s : CopyBuffer) buffer = buffer || IsNotBlank(s);
  Button_Incolla->setEnabled(row && buffer);
  const bool data = PageControl1->currentWidget() == TabSheet_Dati;
  Button_Ordina->setVisible(data);
  // "Seleziona immagine" needs the "Dati" tab, image 4's Insert box ticked and a data row selected
  // in StringGrid3.
  Button_SelImg->setVisible(data && Img[3].Insert->isChecked() && StringGrid3->Data().Row() >= 1);
}

// Recomputes every dependent widget's visibility from the current control states and the global
// settings. It reads state only; apart from forcing the EAN radio when there is no generator, it
// changes no values.
void TFormStEtic::ApplyVisibility() {
  const bool exact = RadioButton_Esatt->isChecked();
  SpinEdit_Copie->setVisible(exact);
  CheckBox_NoDupl->setVisible(!exact);
  const bool partial = CheckBox_PrimoFoglio->isChecked();
  Label_Usate->setVisible(partial);
  SpinEdit_Usate->setVisible(partial);
  const bool divide = CheckBox_Dividi->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Divisore, CheckBox_Eccesso, CheckBox_SoloMagg})
    w->setVisible(divide);
  // The manual "delete null rows" button is hidden while the action sequence already includes that
  // step.
  Button_ElimNulle->setVisible(!CheckBox_ActNulle->isChecked());

  // With one row per page, for example, the subsequent-row margin is hidden; with 2 or more it
  // shows. The same rule applies to columns and the subsequent-label margin.
  const bool rows = SpinEdit_Righe->value() > 1;
  Label_MargSupN->setVisible(rows);
  Edit_MargSupN->setVisible(rows);
  const bool cols = SpinEdit_Col->value() > 1;
  Label_MargSinN->setVisible(cols);
  Edit_MargSinN->setVisible(cols);

  const bool barcode = CheckBox_CodBar->isChecked();
  GroupBox_Valore->setVisible(barcode);
  GroupBox_DatiCb->setVisible(barcode);
  GroupBox_Tipo->setVisible(barcode && GeneratorPresent);
  // Without a generator, only EAN can be chosen, even though the type group is hidden.
  if (!GeneratorPresent) RadioButton_Ean->setChecked(true);
  const bool other = RadioButton_Altro->isChecked();
  ComboBox_Tipo->setVisible(other);
  const bool formula = RadioButton_Formula->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Formula, Button_TabFormula, Button_HelpCodBar})
    w->setVisible(formula);
  // The width row needs "Altro" and a combo index above 0. So "Altro" with index 0 shows neither
  // the width row nor the EAN-only module, reduction caption and digits controls.
  const bool width = other && ComboBox_Tipo->currentIndex() > 0;
  Label_CbW->setVisible(width);
  SpinEdit_CbW->setVisible(width);
  Label_Modulo->setVisible(!other);
  Edit_Modulo->setVisible(!other);
  CheckBox_Cifre->setVisible(!other);

  // Photo and edge sources depend on global settings, not on controls in this dialog.
  const bool photos = gGlobal.MaterialPhotos;
  const bool edges = gSysParams.EdgeBanding;
  for (int i = 0; i < 4; ++i) {
    TLabelImageControls& c = Img[static_cast<size_t>(i)];
    const bool insert = c.Insert->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{c.X1, c.X2, c.Y1, c.Y2})
      w->setVisible(insert);
    if (i < 3) {
      c.FromPhoto->setVisible(insert && photos);
      c.FromEdge->setVisible(insert && edges);
      c.FromNote->setVisible(insert);
      // isVisibleTo(c.Box) ignores whether the box or tab is on screen, so the result holds while
      // the page is hidden. FromNote shows whenever insert is true, so in effect FromFile follows
      // insert.
      c.FromFile->setVisible(c.FromPhoto->isVisibleTo(c.Box) || c.FromEdge->isVisibleTo(c.Box) ||
                             c.FromNote->isVisibleTo(c.Box));
      // The file name row applies only when insertion is on and the file source is chosen.
      const bool file = insert && c.FromFile->isChecked();
      c.NameCaption->setVisible(file);
      c.Name->setVisible(file);
      c.Browse->setVisible(file);
    } else {
      // Image 4 has no source radios: its name row follows Insert alone, and the photo hint also
      // needs gGlobal.MaterialPhotos.
      c.NameCaption->setVisible(insert);
      c.Name->setVisible(insert);
      c.Browse->setVisible(insert);
      Label_Img4Foto->setVisible(insert && photos);
    }
  }
  // Refreshes the command bar last, since it depends on image 4's Insert box as well as the
  // current tab.
  UpdateSlotButtons();
}

// The help tab shows only when the help file exists and LoadRtfFile reports success. The && skips
// loading when the file is missing.
void TFormStEtic::LoadHelpTab() {
  const std::string path = GetHelpFilePath("FormStEtic_Opt.rtf");
  const bool shown = fs::FileExists(path) && LoadRtfFile(path, *RichEdit_Help->document());
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Help), shown);
}

// Blanks the current row from SlotFirstCol to the last column. The row-number column, and in
// "Campi" the columns before kFcLung, are kept. Header row 0 is never touched.
void TFormStEtic::ClearSlotRow() {
  TStringGrid* grid = CurrentSlotGrid();
  if (!grid) return;
  GridData& d = grid->Data();
  const int row = d.Row();
  if (row < 1) return;
  for (int c = SlotFirstCol(); c < d.ColCount(); ++c) d.SetCell(c, row, "");
  LayoutChanged = true;
}

// Copies every column after the row number into CopyBuffer, replacing any earlier copy.
// LayoutChanged is not set, because no cell changes.
void TFormStEtic::CopySlotRow() {
  TStringGrid* grid = CurrentSlotGrid();
  if (!grid) return;
  const GridData& d = grid->Data();
  const int row = d.Row();
  if (row < 1) return;
  CopyBuffer.clear();
  // Buffer index i holds column i+1 of the source row.
  for (int c = 1; c < d.ColCount(); ++c) CopyBuffer.push_back(d.Cell(c, row));
  UpdateSlotButtons();
}

// Writes CopyBuffer into the current row, starting at SlotFirstCol. Because CopyBuffer is shared
// by both grids, a row copied in one tab can be pasted in the other.
void TFormStEtic::PasteSlotRow() {
  TStringGrid* grid = CurrentSlotGrid();
  if (!grid || CopyBuffer.empty()) return;
  GridData& d = grid->Data();
  const int row = d.Row();
  if (row < 1) return;
  // In "Campi" the buffer's first value (the field name) stays where it was.
  const bool fields = grid == StringGrid_Campi;
  // For "Campi", writing starts from buffer index 1, skipping the copied field name. For
  // "Costanti", it starts from index 0.
  size_t from = fields ? 1 : 0;
  // Stops at whichever runs out first, the grid's columns or the buffered values, so buffer and
  // grid lengths need not match.
  for (int c = SlotFirstCol(); c < d.ColCount() && from < CopyBuffer.size(); ++c, ++from)
    d.SetCell(c, row, CopyBuffer[from]);
  LayoutChanged = true;
}

// Edits the "Allinea" cell of the current row. The parsed value is passed to ChooseAlignment, and
// only when that returns true is alignment written back, formatted by FormatIntOrBlank.
// LayoutChanged is not set here.
void TFormStEtic::ChooseSlotAlignment() {
  TStringGrid* grid = CurrentSlotGrid();
  if (!grid) return;
  GridData& d = grid->Data();
  const int row = d.Row();
  if (row < 1) return;
  const int col = SlotAlignCol();
  bool bad = false;
  // bad is not checked; whatever ParseIntFlag returns is used as the starting alignment.
  int alignment = static_cast<int>(ParseIntFlag(d.Cell(col, row), bad));
  if (!ChooseAlignment(alignment)) return;
  d.SetCell(col, row, FormatIntOrBlank(alignment));
}

// Opens a font dialog seeded from the current row's font, style and size cells, and writes the
// chosen font back into those cells. The colour cell is rewritten only after clamping.
void TFormStEtic::ChooseSlotFont() {
  TStringGrid* grid = CurrentSlotGrid();
  if (!grid) return;
  GridData& d = grid->Data();
  const int row = d.Row();
  if (row < 1) return;
  // The font columns are the same in both grids.
  const int cFont = kFcFont, cStyle = kFcStyle, cSize = kFcSize, cColour = kFcColour;
  QFont font;
  const std::string name = TrimText(d.Cell(cFont, row));
  bool bad = false;
  // With a blank font name, the dialog opens on a default QFont and the style and size cells are
  // not read.
  if (!name.empty()) {
    font.setFamily(ToQ(name));
    const auto style = ParseIntFlag(d.Cell(cStyle, row), bad);
    font.setBold(style == 1 || style == 3);
    font.setItalic(style == 2 || style == 3);
    font.setUnderline(style == 4);
    // The size is clamped to 6..72, so a blank or zero cell opens the dialog at 6 points and a
    // cell of 100 opens it at 72.
    font.setPointSize(static_cast<int>(std::clamp<std::int64_t>(ParseIntFlag(d.Cell(cSize, row), bad), 6, 72)));
  }
  QFontDialog dialog(font, this);
  if (ui::ExecModal(dialog) != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  // Style code: underline gives 4, otherwise bold adds 1 and italic adds 2. Bold italic gives 3,
  // while an underlined bold font gives 4, so its bold flag is not stored.
  const int style = chosen.underline() ? 4 : (chosen.bold() ? 1 : 0) + (chosen.italic() ? 2 : 0);
  d.SetCell(cFont, row, FromQ(chosen.family()));
  d.SetCell(cStyle, row, FormatIntOrBlank(style));
  // QFont::pointSize returns -1 for a pixel-sized font; such a size is stored as 0.
  d.SetCell(cSize, row, FormatIntOrBlank(chosen.pointSize() > 0 ? chosen.pointSize() : 0));
  // The font dialog of this platform has no colour: the row keeps its own.
  const auto colour = ParseIntFlag(d.Cell(cColour, row), bad);
  // The existing colour value is clamped to the range 0 to 16777216 and written back.
  d.SetCell(cColour, row, FormatIntOrBlank(std::clamp<std::int64_t>(colour, 0, 16777216)));
  LayoutChanged = true;
}

}  // namespace talvem
