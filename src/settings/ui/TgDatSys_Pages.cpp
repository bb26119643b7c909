// The parameters window: the pages of the printouts, of the customisation,
// of the DXF output and of the roundings, the general options of page 30,
// and the commands of the help pane, the colour samples, the rounding codes,
// the default material and the per-material parameter sets.
#include <QApplication>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLegNum.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "core/WindowHooks.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "platform/base/FileSystem.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatSys.h"
#include "settings/ui/TgDatSys.h"
#include "settings/ui/TgDatSys_Widgets.h"

namespace talvem {
using namespace datsys;

namespace {

// The rows of page 41: label, field, button.
struct RoundingRow {
  // The caption shown in the row's label, also passed as the title of the code chooser when
  // ChooseRoundingCode opens for this row; the "m " entry keeps its trailing space as written.
  const char* label;
  // Object names for the label, the read-only field and the "..." button built for this row.
  const char* labelName;
  const char* edit;
  const char* button;
};
// Five rows, whose order is the row index used everywhere on page 41: row i shows
// roundingCodes_[i], which FillMorePages copies from RoundingSettings()[i] and StoreMorePages
// writes back to the same pointer, so this table and RoundingSettings must stay in step.
constexpr RoundingRow kRoundingRows[] = {
    {"Prezzi", "Label_ArrPrz", "Edit_ArrPrz", "Button_ArrPrz"}, {"Kg", "Label_ArrKg", "Edit_ArrKg", "Button_ArrKg"},
    {"mc", "Label_ArrMc", "Edit_ArrMc", "Button_ArrMc"},         {"mq", "Label_ArrMq", "Edit_ArrMq", "Button_ArrMq"},
    {"m ", "Label_ArrMl", "Edit_ArrMl", "Button_ArrMl"},
};

// The settings of the five rounding codes, in the rows' order.
std::vector<int*> RoundingSettings() {
  // Pointers into the live settings, built fresh on each call. Entry i pairs with row i of
  // kRoundingRows: the "Kg" row edits Qty2Format and the "mc" row edits WeightFormat.
  return {&gSysParams.PriceFormat, &gSysParams.Qty2Format, &gSysParams.WeightFormat, &gUnits.AreaFormat,
          &gUnits.LengthFormat};
}

// Text put into Edit17 by the "Inizializza" button. setText does not emit editingFinished, so the
// value is reformatted only when the user leaves the field, and it is parsed in
// StoreMoreGeneralOptions.
constexpr const char* kBarcodeCounterStart = "21000001";

}  // namespace

// --- Page 30 "Personalizza" of the general options

void TFormDatSys::BuildPage30() {
  // pages_ is indexed by page number, so pages_[30] must already hold this page's widget. The
  // layout is created on it, so the page must not carry a layout already.
  QWidget* p = pages_[30];
  auto* v = new QVBoxLayout(p);
  // The name given to each helper is the widget's object name; ApplyMoreVisibility finds some
  // labels by these names, so renaming them would break it.
  CheckBox_Glob_Pdf = Check(p, "CheckBox_Glob_Pdf", "Visualizzare i documenti in Pdf dopo la loro creazione");
  v->addWidget(CheckBox_Glob_Pdf);
  auto* factor = new QHBoxLayout;
  // This box only shows or hides the factor field (see ApplyMoreVisibility) and is stored nowhere;
  // FillMorePages clears it on every fill, so the field starts hidden.
  CheckBox_Glob_FtPdf = Check(p, "CheckBox_Glob_FtPdf", "Fattore di scala per i PDF");
  Edit_Glob_FtPdf = Edit(p, "Edit_Glob_FtPdf");
  factor->addWidget(CheckBox_Glob_FtPdf);
  factor->addWidget(Edit_Glob_FtPdf);
  factor->addStretch();
  v->addLayout(factor);
  CheckBox13 = Check(p, "CheckBox13", "Raggruppare le voci con dimensioni uguali nelle tabelle");
  v->addWidget(CheckBox13);
  v->addWidget(Label(p, "Label_Clic", "Associare il clic sul disegno del PdT a ..."));
  // The combo's index is stored as gGlobal.LabelPrintMode, so this order of the four entries is
  // part of the stored setting.
  ComboBox1 = Combo(p, "ComboBox1",
                    {"Anteprima", "Stampa etichetta solo Pezzo", "Stampa etichetta Pezzo/Resto",
                     "Stampa etichetta Pezzo/Resto/Sfrido"});
  v->addWidget(ComboBox1);
  auto* barcode = Group(p, "GroupBox18", " Dati per la stampa del codice a barre nel disegno ");
  auto* form = new QFormLayout(barcode);
  // The margin accepts negative values down to -500; StoreMoreGeneralOptions writes it as is,
  // without clamping.
  SpinEdit_Marg = Spin(barcode, "SpinEdit_Marg", -500, 500);
  SpinEdit_Marg->setToolTip(ToQ("Valore che indica il margine di sinistra del modulo"));
  SpinEdit_RdCb = Spin(barcode, "SpinEdit_RdCb", 0, 100);
  SpinEdit_RdCb->setToolTip(ToQ("Serve nel caso di stampanti: ad aghi (30), InkJet (15), Laser (0) per compensare "
                                "l'effetto sbavatura dell'inchiostro"));
  Edit_SpCb2 = Edit(barcode, "Edit_SpCb2");
  Edit_SpCb2->setToolTip(ToQ("Indica lo spessore del modulo  nominale di default dei codici a barre (spessore della "
                             "singola barra verticale, es. 0,60)"));
  SpinEdit_Altz = Spin(barcode, "SpinEdit_Altz", 0, 1000);
  SpinEdit_Altz->setToolTip(ToQ("Indica l\x92" "altezza del codice a barre"));
  form->addRow(Label(barcode, "Label44", "Margine a sinistra"), SpinEdit_Marg);
  form->addRow(Label(barcode, "Label45", "Riduzione modulo in %"), SpinEdit_RdCb);
  form->addRow(Label(barcode, "Label56", "Spessore del modulo"), Edit_SpCb2);
  form->addRow(Label(barcode, "Label60", "Altezza"), SpinEdit_Altz);
  v->addWidget(barcode);
  auto* counter = new QHBoxLayout;
  // The label, field and button of the counter are shown or hidden together by
  // ApplyMoreVisibility, depending on whether barcodes go into the references (CheckBox14 on page
  // 50).
  Label17 = Label(p, "Label17", "Progressivo (8/13 cifre)");
  Edit17 = Edit(p, "Edit17");
  Button_InizCB = Named(new QToolButton(p), "Button_InizCB");
  Button_InizCB->setText(ToQ("Inizializza"));
  Button_InizCB->setToolTip(ToQ("Inizializza il progressivo del codice a barre al valore 21000001"));
  counter->addWidget(Label17);
  counter->addWidget(Edit17);
  counter->addWidget(Button_InizCB);
  counter->addStretch();
  v->addLayout(counter);
  CheckBox_IvaCompr =
      Check(p, "CheckBox_IvaCompr", "Nei Preventivi indicare gli importi a video e in stampa IVA compresa");
  v->addWidget(CheckBox_IvaCompr);
  v->addStretch();
  // Tag attaches the help number that eventFilter reads from the helpTag property when the pointer
  // enters the control. Controls sharing a number show the same help, as the four barcode controls
  // below do with 72.
  Tag(CheckBox_Glob_FtPdf, 70);
  Tag(Edit_Glob_FtPdf, 70);
  Tag(ComboBox1, 71);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_Marg, SpinEdit_RdCb, Edit_SpCb2, SpinEdit_Altz}) Tag(w, 72);
  Tag(Edit17, 73);
  Tag(Button_InizCB, 73);
  Tag(CheckBox_IvaCompr, 74);
  // Toggling re-runs the visibility pass, so the scale field appears or disappears at once.
  connect(CheckBox_Glob_FtPdf, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  connect(Button_InizCB, &QToolButton::clicked, this, [this] { Edit17->setText(kBarcodeCounterStart); });
  // On leaving the field, the typed text is rewritten in format code 26. This is the code
  // FillMorePages uses to show the factor and StoreMoreGeneralOptions uses to parse it, so the
  // field always shows what will be read back.
  connect(Edit_Glob_FtPdf, &QLineEdit::editingFinished, this,
          [this] { Edit_Glob_FtPdf->setText(ToQ(ReformatNumText(Text(Edit_Glob_FtPdf), true, 26))); });
  // Code 0 matches FormatNum(0, …) in FillMorePages and ParseNumFlag(…, 0) in
  // StoreMoreGeneralOptions.
  connect(Edit17, &QLineEdit::editingFinished, this,
          [this] { Edit17->setText(ToQ(ReformatNumText(Text(Edit17), true, 0))); });
}

// --- Page 41 "Arrotondamenti"

void TFormDatSys::BuildPage41() {
  // Page 41 edits no setting directly: its fields show descriptions of roundingCodes_, the working
  // copies that only StoreMorePages commits.
  QWidget* p = pages_[41];
  auto* v = new QVBoxLayout(p);
  auto* group = Group(p, "GroupBox16", " Arrotondamenti ");
  auto* grid = new QGridLayout(group);
  int row = 0;
  // Each row gets a read-only field and a "..." button. The button opens ChooseRoundingCode
  // through the connection below, and a click on the field does the same through eventFilter's
  // mouse-press branch.
  for (const RoundingRow& r : kRoundingRows) {
    QLineEdit* e = Edit(group, r.edit);
    // Read-only, because the code is changed only through the chooser; the field shows the
    // chooser's description of the code, never a typed value.
    e->setReadOnly(true);
    e->setMaximumWidth(320);
    e->setMinimumWidth(240);
    e->setToolTip(ToQ("Consente la modifica del tipo di arrotondamento"));
    auto* b = Named(new QToolButton(group), r.button);
    b->setText("...");
    b->setToolTip(ToQ("Consente la modifica del tipo di arrotondamento"));
    grid->addWidget(Label(group, r.labelName, r.label), row, 0);
    grid->addWidget(e, row, 1);
    grid->addWidget(b, row, 2);
    // These vectors are filled in table order, so their index equals the row. eventFilter maps a
    // press on RoundingEdits[i] to ChooseRoundingCode(i), and FillMorePages writes
    // RoundingEdits[i] from roundingCodes_[i].
    RoundingEdits.push_back(e);
    RoundingButtons.push_back(b);
    Tag(e, 27);
    Tag(b, 27);
    // row is captured by value, so each button keeps its own index even though the loop increments
    // row afterwards.
    connect(b, &QToolButton::clicked, this, [this, row] { ChooseRoundingCode(row); });
    ++row;
  }
  v->addWidget(group);
  // The three items' indices are stored directly as gFormat.ThousandsSeparator (0 space, 1 point,
  // 2 none), so their order must not change.
  RadioGroup_Migl = Radios(p, "RadioGroup_Migl", " Separatore delle migliaia ", {"spazio", "punto", "niente"});
  Tag(RadioGroup_Migl, 28);
  v->addWidget(RadioGroup_Migl);
  v->addStretch();
}

// Works on the working copy only; nothing reaches the settings until StoreMorePages.
// roundingCodes_ is empty until FillMorePages runs, so a click before any fill returns here.
// Example: row 2 opens the chooser titled "mc" with roundingCodes_[2] and stores whatever code it
// returns.
void TFormDatSys::ChooseRoundingCode(int row) {
  if (row < 0 || row >= static_cast<int>(roundingCodes_.size())) return;
  auto& code = roundingCodes_[static_cast<std::size_t>(row)];
  code = ChooseNumFormatCode(kRoundingRows[row].label, code);
  // The field shows the code's description rather than the raw code, matching what FillMorePages
  // writes.
  RoundingEdits[static_cast<std::size_t>(row)]->setText(ToQ(DescribeNumFormatCode(code)));
}

// --- Page 50 "Personalizza"

void TFormDatSys::BuildPage50() {
  QWidget* p = pages_[50];
  auto* v = new QVBoxLayout(p);
  // These page 50 boxes are filled and stored through the sysChecks_ entries added below, not
  // through FillMorePages and StoreMorePages.
  CheckBox23 = Check(p, "CheckBox23", "Differenziare con colori diversi i materiali in modo automatico");
  CheckBox7 = Check(p, "CheckBox7", "Aggiornare in modo automatico la lista dei materiali");
  CheckBox31 = Check(p, "CheckBox31", "Indicare Larghezza e Altezza originali nei pezzi ruotati");
  v->addWidget(CheckBox23);
  v->addWidget(CheckBox7);
  v->addWidget(CheckBox31);
  auto* row = new QHBoxLayout;
  auto* material = Group(p, "GroupBox7", " Materiale di default ");
  auto* mh = new QHBoxLayout(material);
  // The default material is plain text; it can be typed here or picked with SpeedButton1, and
  // StoreMorePages stores it unchanged.
  Edit13 = Named(new QLineEdit(material), "Edit13");
  SpeedButton1 = Named(new QToolButton(material), "SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setToolTip(ToQ("Materiale di default"));
  mh->addWidget(Edit13, 1);
  mh->addWidget(SpeedButton1);
  row->addWidget(material, 1);
  // Index 1 ("si") means rotation on; FillMorePages and ChooseDefaultMaterial both map true to 1.
  RadioGroup2 = Radios(p, "RadioGroup2", " Rotazione pezzi ", {"no", "si"});
  row->addWidget(RadioGroup2);
  v->addLayout(row);
  // The empty caption is set by UpdateMoreCaptions: a 45° cut in linear mode, edge banding
  // otherwise.
  CheckBox21 = Check(p, "CheckBox21", "");
  CheckBox14 = Check(p, "CheckBox14", "Inserire un codice a barre nei \"Riferimento\"");
  v->addWidget(CheckBox21);
  v->addWidget(CheckBox14);
  CheckBox_Glob_Toll = Check(p, "CheckBox_Glob_Toll", "Gestire la tolleranza produttiva in %");
  v->addWidget(CheckBox_Glob_Toll);
  auto* tol = new QFormLayout;
  // The spin boxes accept negative values, but StoreMorePages clamps tolerance, minimum and
  // multiple to zero or more.
  SpinEdit_Glob_Toll = Spin(p, "SpinEdit_Glob_Toll", -100, 1000);
  CheckBox_Glob_TollMin = Check(p, "CheckBox_Glob_TollMin", "produrre il minimo necessario");
  SpinEdit_MinPdT = Spin(p, "SpinEdit_MinPdT", -1000, 100000);
  SpinEdit_MultPdT = Spin(p, "SpinEdit_MultPdT", -1000, 100000);
  tol->addRow(Label(p, "Label_Glob_Toll", "Tolleranza in %"), SpinEdit_Glob_Toll);
  tol->addRow(CheckBox_Glob_TollMin);
  tol->addRow(Label(p, "Label_MinPdT", "Minimo numero di Piani di Taglio uguali da non eliminare"), SpinEdit_MinPdT);
  tol->addRow(Label(p, "Label_MultPdT", "Multiplo dei Piani di Taglio uguali da applicare"), SpinEdit_MultPdT);
  v->addLayout(tol);
  v->addStretch();
  auto& s = gSysParams;
  // Each entry ties a box to a gSysParams flag. That is why FillMorePages and StoreMorePages never
  // touch these boxes.
  sysChecks_.push_back({CheckBox23, &s.AutoMaterialColours});
  sysChecks_.push_back({CheckBox7, &s.AutoUpdateMaterials});
  sysChecks_.push_back({CheckBox31, &s.RotatedOriginalSizes, true});
  sysChecks_.push_back({CheckBox21, &s.EdgeBanding});
  sysChecks_.push_back({CheckBox14, &s.BarcodeInReference});
  Tag(CheckBox23, 56);
  Tag(CheckBox7, 56);
  Tag(Edit13, 50);
  Tag(SpeedButton1, 50);
  Tag(RadioGroup2, 51);
  // The extra true marks this box for the linear-mode shift in eventFilter: in linear mode its
  // help is 1052, not 52.
  Tag(CheckBox21, 52, true);
  Tag(CheckBox14, 53);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox_Glob_Toll, SpinEdit_Glob_Toll, CheckBox_Glob_TollMin})
    Tag(w, 54);
  Tag(SpinEdit_MinPdT, 55);
  Tag(SpinEdit_MultPdT, 55);
  // These boxes drive other controls: CheckBox21 the edge controls of page 81, CheckBox14 the
  // barcode counter of page 30, and CheckBox_Glob_Toll the tolerance fields below.
  for (QCheckBox* c : {CheckBox21, CheckBox14, CheckBox_Glob_Toll})
    connect(c, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  // InstallHelpHandlers later wraps OnClick and keeps this handler as the one it calls, so it must
  // run after this method or the visibility update would be lost.
  RadioGroup2->OnClick = [this] { ApplyVisibility(); };
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ChooseDefaultMaterial(); });
}

// If the table is closed without a choice (false), neither field changes.
void TFormDatSys::ChooseDefaultMaterial() {
  if (!gWindowHooks.ShowMaterialsTable("Materiale di default", false, true)) return;
  // Only the first field of the chosen names and of their rotation flags is used. A rotation read
  // as yes selects "si" (index 1), anything else "no".
  Edit13->setText(ToQ(GetFirstField(gTabMat.ChosenMatNames)));
  RadioGroup2->SetItemIndex(IsYes(GetFirstField(gTabMat.ChosenMatRot)) ? 1 : 0);
}

// --- Page 51 "Interfaccia"

void TFormDatSys::BuildPage51() {
  QWidget* p = pages_[51];
  auto* v = new QVBoxLayout(p);
  // The group's title is empty here; UpdateMoreCaptions fills it according to the linear mode.
  GroupBox17 = Group(p, "GroupBox17", "");
  auto* form = new QFormLayout(GroupBox17);
  Edit1 = Edit(GroupBox17, "Edit1");
  Edit2 = Edit(GroupBox17, "Edit2");
  form->addRow(Label(GroupBox17, "Label20", "singolare"), Edit1);
  form->addRow(Label(GroupBox17, "Label40", "plurale"), Edit2);
  v->addWidget(GroupBox17);
  RadioGroup1 = Radios(p, "RadioGroup1", " Genere ", {"Maschile", "Femminile"});
  v->addWidget(RadioGroup1);
  CheckBox_DisVt = Check(p, "CheckBox_DisVt", "Disegno in Verticale");
  CheckBox26 = Check(p, "CheckBox26", "Indicare sulla larghezza del materiale la venatura -> Largh.(V)");
  v->addWidget(CheckBox_DisVt);
  v->addWidget(CheckBox26);
  // The help of the fields is always offered: its box is kept, never shown.
  CheckBox1->setParent(p);
  v->addWidget(CheckBox1);
  CheckBox1->hide();
  v->addStretch();
  auto& s = gSysParams;
  sysChecks_.push_back({CheckBox_DisVt, &s.DrawVertical, true});
  sysChecks_.push_back({CheckBox26, &s.GrainOnWidth, true});
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, RadioGroup1}) Tag(w, 57);
  // Typing either word re-runs visibility, because the gender group is offered only while both
  // words are non-blank.
  for (QLineEdit* e : {Edit1, Edit2}) connect(e, &QLineEdit::textChanged, this, [this] { ApplyVisibility(); });
  // This group is not in InstallHelpHandlers' list, so a click only shows help 57 and never the
  // kind help.
  RadioGroup1->OnClick = [this] { ShowFieldHelp(57); };
}

// --- Page 52 "DXF"

void TFormDatSys::BuildPage52() {
  QWidget* p = pages_[52];
  auto* v = new QVBoxLayout(p);
  auto* group = Group(p, "GroupBox11", " Esportazione in DXF ");
  auto* gv = new QVBoxLayout(group);
  gv->addWidget(Label(group, "Label21", "Esportare:"));
  auto& s = gSysParams;
  // Each export box is created, tied to its gSysParams flag, tagged 58 and made to re-run
  // visibility. The box is returned so that callers needing it later keep it in a member. The
  // lambda captures gv and s by reference, which is fine because it is only called inside this
  // method.
  auto add = [&](const char* name, const std::string& caption, bool* value) {
    QCheckBox* c = Check(group, name, caption);
    gv->addWidget(c);
    sysChecks_.push_back({c, value});
    Tag(c, 58);
    connect(c, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
    return c;
  };
  // Caption filled by UpdateMoreCaptions with the plural panel word. While this box is ticked,
  // ApplyMoreVisibility hides the axes-corner box.
  CheckBox_Dpan = add("CheckBox_Dpan", "", &s.DxfPanel);
  CheckBox_Dang = add("CheckBox_Dang", "Angolo assi", &s.DxfAxesCorner);
  CheckBox_Dpez = add("CheckBox_Dpez", "Pezzi", &s.DxfPieces);
  add("CheckBox_Dtas", "Tagli (asse)", &s.DxfCutAxes);
  add("CheckBox_Dtbo", "Tagli (bordi)", &s.DxfCutEdges);
  add("CheckBox_Drif", "Riferimenti", &s.DxfReferences);
  add("CheckBox_Dmis", "Misure", &s.DxfMeasures);
  // Kept in members because ApplyMoreVisibility offers the hatch box only while remnants or pieces
  // are exported.
  CheckBox_Dres = add("CheckBox_Dres", "Resti", &s.DxfRemnants);
  CheckBox_Dtra = add("CheckBox_Dtra", "Tratteggio", &s.DxfHatch);
  add("CheckBox_Dliv", "su differenti Livelli", &s.DxfLayers);
  auto* size = new QHBoxLayout;
  // Neither FillMorePages nor StoreMorePages clamps the DXF size change: -1000..1000 is the whole
  // range.
  SpinEdit_SizeCarDxf = Spin(group, "SpinEdit_SizeCarDxf", -1000, 1000);
  Tag(SpinEdit_SizeCarDxf, 58);
  size->addWidget(Label(group, "Label15", "Aumento / Riduzione caratteri"));
  size->addWidget(SpinEdit_SizeCarDxf);
  size->addStretch();
  gv->addLayout(size);
  v->addWidget(group);
  v->addStretch();
}

// --- Page 60 "Stampa"

void TFormDatSys::BuildPage60() {
  QWidget* p = pages_[60];
  auto* v = new QVBoxLayout(p);
  auto* fonts = Group(p, "GroupBox12", " Caratteri di stampa ");
  auto* form = new QFormLayout(fonts);
  // Font size 1..72, print change -20..20, reference length 0..255. FillMorePages casts the stored
  // values to int to set them, and StoreMorePages writes them back unclamped.
  SpinEdit3 = Spin(fonts, "SpinEdit3", 1, 72);
  SpinEdit2 = Spin(fonts, "SpinEdit2", -20, 20);
  SpinEdit1 = Spin(fonts, "SpinEdit1", 0, 255);
  form->addRow(Label(fonts, "Label10", "Dimensione carattere riferimenti e misure"), SpinEdit3);
  form->addRow(Label(fonts, "Label14", "Aumento / Riduzione caratteri in stampa"), SpinEdit2);
  form->addRow(Label(fonts, "Label16", "Numero di caratteri max per i riferimenti"), SpinEdit1);
  v->addWidget(fonts);
  auto* sheet = Group(p, "GroupBox15", " Foglio ");
  auto* sv = new QFormLayout(sheet);
  // The index is stored as PrintSheetOrientation, with 0 meaning any orientation; FillMorePages
  // passes the stored value through Mod with 3.
  ComboBox_St = Combo(sheet, "ComboBox_St", {"< Qualsiasi >", "Orizzontale", "Verticale"});
  sv->addRow(Label(sheet, "Label36", "Foglio di stampa"), ComboBox_St);
  CheckBox28 = Check(sheet, "CheckBox28", "Invertire nella stampa le colonne Larghezza con Altezza");
  CheckBox22 = Check(sheet, "CheckBox22", "Riportare le misure sui lati dei pezzi");
  sv->addRow(CheckBox28);
  sv->addRow(CheckBox22);
  v->addWidget(sheet);
  v->addStretch();
  auto& s = gSysParams;
  sysChecks_.push_back({CheckBox28, &s.PrintSwapLH, true});
  sysChecks_.push_back({CheckBox22, &s.PrintSizesOnSides, true});
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit3, SpinEdit2, SpinEdit1}) Tag(w, 60);
  Tag(ComboBox_St, 61);
}

// --- Page 61 "Riportare"

void TFormDatSys::BuildPage61() {
  QWidget* p = pages_[61];
  auto* v = new QVBoxLayout(p);
  auto& s = gSysParams;
  auto* marks = Group(p, "GroupBox10", " Evidenziare ... ");
  auto* grid = new QGridLayout(marks);
  grid->addWidget(Label(marks, "Label18", "nelle Stampe"), 0, 0);
  grid->addWidget(Label(marks, "Label19", "nei Pdf"), 0, 1);
  // Each mark gets one box for prints and one for PDFs, sharing a caption and each tied to its own
  // flag.
  struct Mark {
    const char* print;
    const char* pdf;
    const char* caption;
    bool* printValue;
    bool* pdfValue;
  } rows[] = {
      {"CheckBox_ResSt", "CheckBox_ResPdf", "i resti e gli sfridi", &s.MarkRemnantsPrint, &s.MarkRemnantsPdf},
      {"CheckBox_PezSt", "CheckBox_PezPdf", "i pezzi", &s.MarkPiecesPrint, &s.MarkPiecesPdf},
      {"CheckBox_ColSt", "CheckBox_ColPdf", "i colori", &s.MarkColoursPrint, &s.MarkColoursPdf},
  };
  // Grid row 0 holds the two column headings, so the marks start at row 1.
  int row = 1;
  for (const Mark& m : rows) {
    QCheckBox* a = Check(marks, m.print, m.caption);
    QCheckBox* b = Check(marks, m.pdf, m.caption);
    grid->addWidget(a, row, 0);
    grid->addWidget(b, row, 1);
    sysChecks_.push_back({a, m.printValue});
    sysChecks_.push_back({b, m.pdfValue});
    Tag(a, 62);
    Tag(b, 62);
    ++row;
  }
  v->addWidget(marks);
  auto* heading = Group(p, "GroupBox8", " Riportare nelle stampe ");
  auto* hv = new QVBoxLayout(heading);
  struct Head {
    const char* name;
    const char* caption;
    bool* value;
  } heads[] = {{"CheckBox15", "Titolo Commessa", &s.HeadOrderTitle},
               {"CheckBox16", "Data Commessa", &s.HeadOrderDate},
               {"CheckBox17", "Nome Operatore", &s.HeadOperator},
               {"CheckBox18", "Annotazioni", &s.HeadNotes}};
  for (const Head& h : heads) {
    QCheckBox* c = Check(heading, h.name, h.caption);
    hv->addWidget(c);
    sysChecks_.push_back({c, h.value});
    Tag(c, 62);
  }
  v->addWidget(heading);
  v->addStretch();
}

// --- Pages 62 "Singola" and 63 "Completa"

void TFormDatSys::BuildPage62And63() {
  auto& s = gSysParams;
  // Index i of all five arrays describes one option. ApplyMoreVisibility depends on these
  // positions: 0 is the only-plan box, 1 the separator and 5 the barcode.
  const char* captions[] = {"solo il piano di taglio", "la linea separatrice", "riferimenti",
                            "codici",                  "note",                 "codice a barre"};
  const char* singleNames[] = {"CheckBox12s", "CheckBox13s", "CheckBox2_Rifs",
                               "CheckBox2_Cods", "CheckBox2_Nots", "CheckBox2s"};
  const char* allNames[] = {"CheckBox12a", "CheckBox13a", "CheckBox2_Rifa", "CheckBox2_Coda", "CheckBox2_Nota", "CheckBox2a"};
  bool* singleValues[] = {&s.PlanPrtOnlyPlanOne, &s.PlanPrtSeparatorOne, &s.PlanPrtRefsOne,
                          &s.PlanPrtCodesOne,    &s.PlanPrtNotesOne,     &s.PlanPrtBarcodeOne};
  bool* allValues[] = {&s.PlanPrtOnlyPlanAll, &s.PlanPrtSeparatorAll, &s.PlanPrtRefsAll,
                       &s.PlanPrtCodesAll,    &s.PlanPrtNotesAll,     &s.PlanPrtBarcodeAll};

  QWidget* p62 = pages_[62];
  auto* v62 = new QVBoxLayout(p62);
  // The title is left empty; UpdateMoreCaptions builds it from the singular panel word.
  GroupBox13s = Group(p62, "GroupBox13s", "");
  auto* g62 = new QVBoxLayout(GroupBox13s);
  QWidget* p63 = pages_[63];
  auto* v63 = new QVBoxLayout(p63);
  auto* all = Group(p63, "GroupBox13a", " Stampare ");
  auto* g63 = new QVBoxLayout(all);
  // 6 is the length of each parallel array above; changing one array means changing all five.
  for (int i = 0; i < 6; ++i) {
    QCheckBox* one = Check(GroupBox13s, singleNames[i], captions[i]);
    QCheckBox* every = Check(all, allNames[i], captions[i]);
    g62->addWidget(one);
    g63->addWidget(every);
    // SinglePlanChecks and AllPlansChecks keep this array order, so [0], [1] and [5] in
    // ApplyMoreVisibility and AllPlansChecks[0] in StoreMorePages mean the same options as here.
    SinglePlanChecks.push_back(one);
    AllPlansChecks.push_back(every);
    sysChecks_.push_back({one, singleValues[i]});
    sysChecks_.push_back({every, allValues[i]});
    Tag(one, 63);
    Tag(every, 64);
    for (QCheckBox* c : {one, every}) connect(c, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  }
  v62->addWidget(GroupBox13s);
  v62->addStretch();
  CheckBox33 = Check(all, "CheckBox33", "il riepilogo dei pezzi");
  // CheckBox34 has no sysChecks_ entry: StoreMorePages derives SummaryNewPage from it and from the
  // only-plan box through StoredSummaryNewPage.
  CheckBox34 = Check(all, "CheckBox34", "su una nuova pagina");
  CheckBox37 = Check(all, "CheckBox37", "in formato sintetico");
  for (QCheckBox* c : {CheckBox33, CheckBox34, CheckBox37}) {
    g63->addWidget(c);
    Tag(c, 64);
    connect(c, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  }
  // The left margins indent the two summary options under CheckBox33, whose state decides whether
  // they are shown.
  CheckBox34->setContentsMargins(20, 0, 0, 0);
  CheckBox37->setContentsMargins(20, 0, 0, 0);
  sysChecks_.push_back({CheckBox33, &s.PrintPieceSummary});
  sysChecks_.push_back({CheckBox37, &s.SummaryCompact});
  v63->addWidget(all);
  auto* group = Group(p63, "GroupBox14", " Raggruppare ");
  auto* gv = new QVBoxLayout(group);
  auto* perSheet = new QHBoxLayout;
  std::vector<std::string> counts;
  // The entries are "  1" to "  9" and then "10", so index k stands for k+1 plans per sheet. The
  // index itself is what is stored as PlansPerSheet.
  for (int i = 1; i <= 9; ++i) counts.push_back("  " + std::to_string(i));
  counts.push_back("10");
  ComboBox4 = Combo(group, "ComboBox4", counts);
  perSheet->addWidget(Label(group, "Label37", "N. di piani di taglio per foglio"));
  perSheet->addWidget(ComboBox4);
  perSheet->addStretch();
  gv->addLayout(perSheet);
  CheckBox8 = Check(group, "CheckBox8", "Raggruppare i piani di tagli uguali nella stampa");
  CheckBox10 = Check(group, "CheckBox10", "considerando anche la posizione dei pezzi");
  CheckBox10b = Check(group, "CheckBox10b", "considerando anche il riferimento");
  CheckBox9 = Check(group, "CheckBox9", "raggruppare anche in DXF");
  for (QCheckBox* c : {CheckBox8, CheckBox10, CheckBox10b, CheckBox9}) {
    gv->addWidget(c);
    Tag(c, 65);
  }
  Tag(ComboBox4, 65);
  sysChecks_.push_back({CheckBox8, &s.GroupEqualPlansPrint});
  sysChecks_.push_back({CheckBox10, &s.GroupByPosition});
  sysChecks_.push_back({CheckBox10b, &s.GroupByReference});
  sysChecks_.push_back({CheckBox9, &s.GroupEqualPlansDxf});
  v63->addWidget(group);
  v63->addStretch();
  // CheckBox8 offers its three sub-options, and ComboBox4 decides the only-plan box of page 63, so
  // both re-run visibility.
  connect(CheckBox8, &QCheckBox::toggled, this, [this] { ApplyVisibility(); });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ApplyVisibility(); });
}

// --- Settings to the controls of these pages and back

void TFormDatSys::FillMorePages() {
  // Copies the settings of these pages into their controls, except the sysChecks_ boxes and the
  // panel words' captions. The rounding codes go into working copies, so cancelling the window
  // leaves the settings untouched.
  auto& g = gGlobal;
  auto& s = gSysParams;
  // Page 30.
  CheckBox_Glob_Pdf->setChecked(g.OpenPdfAfterCreate);
  // Always cleared, whatever the factor, so the factor field starts hidden.
  CheckBox_Glob_FtPdf->setChecked(false);
  Edit_Glob_FtPdf->setText(ToQ(RoundAndFormatNum(g.PdfScaleFactor, true, 26)));
  CheckBox13->setChecked(g.GroupEqualRows);
  // The stored mode goes through Mod with the combo's 4 entries before becoming the index.
  ComboBox1->setCurrentIndex(Mod(g.LabelPrintMode, 4));
  SpinEdit_Marg->setValue(g.PrintLeftMargin);
  SpinEdit_RdCb->setValue(g.BarcodeInkReduction);
  // Format code 11 matches the ParseNumMsg(…, 11) that reads the module back.
  Edit_SpCb2->setText(ToQ(FormatNum(11, true, g.BarcodeModule)));
  SpinEdit_Altz->setValue(g.BarcodeHeight);
  Edit17->setText(ToQ(FormatNum(0, true, gGlinou.BarcodeCounter)));
  CheckBox_IvaCompr->setChecked(s.QuoteVatIncluded);
  // Page 41: the working copies.
  roundingCodes_.clear();
  for (int* code : RoundingSettings()) roundingCodes_.push_back(*code);
  // Bounded by the field count; RoundingSettings yields one code per row, so roundingCodes_ has as
  // many entries.
  for (std::size_t i = 0; i < RoundingEdits.size(); ++i)
    RoundingEdits[i]->setText(ToQ(DescribeNumFormatCode(roundingCodes_[i])));
  const int separator = gFormat.ThousandsSeparator;
  // Out-of-range values fall back to the point: a stored 7 selects index 1.
  RadioGroup_Migl->SetItemIndex(separator >= 0 && separator <= 2 ? separator : 1);
  // Page 50.
  Edit13->setText(ToQ(s.DefaultMaterial));
  RadioGroup2->SetItemIndex(s.DefaultRotation ? 1 : 0);
  CheckBox_Glob_Toll->setChecked(s.TolEnabled);
  SpinEdit_Glob_Toll->setValue(static_cast<int>(s.TolPercent));
  CheckBox_Glob_TollMin->setChecked(s.TolProduceMin);
  SpinEdit_MinPdT->setValue(s.SumMinPlansDefault);
  SpinEdit_MultPdT->setValue(s.SumMultipleDefault);
  // Page 51.
  Edit1->setText(ToQ(s.PanelWordUserSg));
  Edit2->setText(ToQ(s.PanelWordUserPl));
  RadioGroup1->SetItemIndex(s.PanelWordFeminine ? 1 : 0);
  // Page 52.
  SpinEdit_SizeCarDxf->setValue(s.DxfTextSize);
  // Page 60.
  SpinEdit3->setValue(static_cast<int>(s.PlanFontSize));
  SpinEdit2->setValue(static_cast<int>(s.PrinterFontDelta));
  SpinEdit1->setValue(static_cast<int>(s.DescMaxChars));
  ComboBox_St->setCurrentIndex(Mod(s.PrintSheetOrientation, 3));
  // Page 63.
  CheckBox34->setChecked(s.SummaryNewPage);
  ComboBox4->setCurrentIndex(Mod(s.PlansPerSheet, 10));
}

void TFormDatSys::StoreMorePages() {
  auto& s = gSysParams;
  // panel is true outside linear mode; some page 50 values are stored only then.
  const bool panel = !gGlobal.LinearMode;
  QWidget* p63 = pages_[63];
  // Page 41.
  const std::vector<int*> codes = RoundingSettings();
  // Bounded by both sizes: if FillMorePages never ran, roundingCodes_ is empty and no rounding
  // setting is written.
  for (std::size_t i = 0; i < codes.size() && i < roundingCodes_.size(); ++i) *codes[i] = roundingCodes_[i];
  gFormat.ThousandsSeparator = RadioGroup_Migl->ItemIndex();
  // Page 50.
  s.DefaultMaterial = Text(Edit13);
  // In linear mode the rotation group is hidden and the previous rotation setting is kept.
  if (panel) s.DefaultRotation = RadioGroup2->ItemIndex() == 1;
  // isVisibleTo(page) checks the box's own visibility within the page, so the result does not
  // depend on which page is on screen. A box hidden there stores false even if ticked.
  s.TolEnabled = CheckBox_Glob_Toll->isChecked() && CheckBox_Glob_Toll->isVisibleTo(pages_[50]);
  // Negative spin values become 0, for example -20 stores 0.
  s.TolPercent = std::max(0, SpinEdit_Glob_Toll->value());
  s.TolProduceMin = CheckBox_Glob_TollMin->isChecked() && CheckBox_Glob_TollMin->isVisibleTo(pages_[50]);
  // Both the default and the current values of the minimum and the multiple get the same clamped
  // number.
  s.SumMinPlansDefault = s.SumMinPlans = std::max(0, SpinEdit_MinPdT->value());
  s.SumMultipleDefault = s.SumMultiple = std::max(0, SpinEdit_MultPdT->value());
  // Page 51.
  StorePanelWords(Text(Edit1), Text(Edit2), RadioGroup1->ItemIndex() == 1);
  // Page 52.
  s.DxfTextSize = SpinEdit_SizeCarDxf->value();
  // Page 60.
  s.PlanFontSize = SpinEdit3->value();
  s.PrinterFontDelta = SpinEdit2->value();
  s.DescMaxChars = SpinEdit1->value();
  s.PrintSheetOrientation = ComboBox_St->currentIndex();
  // Page 63.
  const QCheckBox* onlyPlan = AllPlansChecks[0];
  s.SummaryNewPage = StoredSummaryNewPage(CheckBox33->isChecked(), CheckBox34->isChecked(),
                                          CheckBox34->isVisibleTo(p63), onlyPlan->isVisibleTo(p63),
                                          onlyPlan->isChecked());
  // The combo index is stored, not the number of plans it shows.
  s.PlansPerSheet = ComboBox4->currentIndex();
}

// Writes the page 30 options into gGlobal; the VAT choice goes to its own file through
// WriteQuoteVatIncluded.
void TFormDatSys::StoreMoreGeneralOptions() {
  auto& g = gGlobal;
  g.OpenPdfAfterCreate = CheckBox_Glob_Pdf->isChecked();
  // Parsed with code 26, the code the field is shown in, and then passed through
  // StoredPdfScaleFactor before storing.
  g.PdfScaleFactor = StoredPdfScaleFactor(ParseNumMsg(Text(Edit_Glob_FtPdf), 26));
  g.GroupEqualRows = CheckBox13->isChecked();
  g.LabelPrintMode = ComboBox1->currentIndex();
  g.PrintLeftMargin = SpinEdit_Marg->value();
  g.BarcodeInkReduction = SpinEdit_RdCb->value();
  g.BarcodeModule = ParseNumMsg(Text(Edit_SpCb2), 11);
  g.BarcodeHeight = SpinEdit_Altz->value();
  // The barcode counter is kept in the session state, written when the
  // program closes; the VAT choice in the system parameters file.
  if (!Edit17->isHidden()) {
    bool bad = false;
    const double counter = ParseNumFlag(Text(Edit17), bad, 0);
    // Text that does not parse is reported, and the old counter is kept rather than overwritten.
    if (bad)
      ReportBadNumbers(true);
    else
      gGlinou.BarcodeCounter = counter;
  }
  // The file is written only when the choice differs from the loaded value, so an unchanged box
  // causes no write.
  if (CheckBox_IvaCompr->isChecked() != gSysParams.QuoteVatIncluded)
    WriteQuoteVatIncluded(CheckBox_IvaCompr->isChecked());
}

// --- Visibility and run-time captions of these pages

void TFormDatSys::ApplyMoreVisibility() {
  // Shows or hides the controls of these pages from the current control states. It uses isChecked
  // and isHidden rather than on-screen visibility, so it gives the same result whichever page is
  // showing.
  const bool panel = !gGlobal.LinearMode;
  // Page 30.
  Edit_Glob_FtPdf->setVisible(CheckBox_Glob_FtPdf->isChecked());
  // In mode 1 the live CheckBox14 decides, so ticking it on page 50 shows the counter at once;
  // other modes follow the stored setting.
  const bool counter = mode_ == 1 ? CheckBox14->isChecked() : gSysParams.BarcodeInReference;
  Label17->setVisible(counter);
  Edit17->setVisible(counter);
  Button_InizCB->setVisible(counter);
  // Page 50.
  CheckBox31->setVisible(panel);
  RadioGroup2->setVisible(panel);
  const bool tolerance = CheckBox_Glob_Toll->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_Glob_Toll, CheckBox_Glob_TollMin, SpinEdit_MinPdT,
                                                    SpinEdit_MultPdT})
    w->setVisible(tolerance);
  // The labels are found by the object names given in BuildPage50.
  for (const char* n : {"Label_Glob_Toll", "Label_MinPdT", "Label_MultPdT"})
    pages_[50]->findChild<QLabel*>(n)->setVisible(tolerance);
  // Page 51.
  const bool bothWords = !TrimText(Text(Edit1)).empty() && !TrimText(Text(Edit2)).empty();
  RadioGroup1->setVisible(bothWords);
  CheckBox_DisVt->setVisible(panel);
  CheckBox26->setVisible(panel);
  // Page 52.
  CheckBox_Dtra->setVisible(CheckBox_Dres->isChecked() || CheckBox_Dpez->isChecked());
  CheckBox_Dang->setVisible(!CheckBox_Dpan->isChecked());
  // Page 60.
  CheckBox28->setVisible(panel);
  CheckBox22->setVisible(panel);
  // Page 81: the edge thicknesses follow the edge banding of page 50.
  const bool banding = panel && CheckBox21->isChecked();
  CheckBox32->setVisible(banding);
  const bool edges = banding && CheckBox32->isChecked();
  for (QLineEdit* e : EdgeEdits) e->setVisible(edges);
  for (const char* n : {"Label_L0su", "Label_H1dx", "Label_l2gi", "Label_h3sx"})
    pages_[81]->findChild<QLabel*>(n)->setVisible(edges);
  // Pages 62 and 63.
  const bool barcodePossible = gGlobal.BarcodeHeight > 1 && gGlobal.BarcodeModule > 0.01;
  for (const auto* checks : {&SinglePlanChecks, &AllPlansChecks}) {
    // The single page always offers the only-plan box; the complete page offers it only at index 0
    // (one plan per sheet). For example, with "  3" chosen, the only-plan, separator and barcode
    // boxes of page 63 are all hidden.
    const bool onlyShown = checks == &SinglePlanChecks || ComboBox4->currentIndex() == 0;
    QCheckBox* only = (*checks)[0];
    QCheckBox* separator = (*checks)[1];
    only->setVisible(onlyShown);
    // The separator is offered only while the only-plan box is shown and unticked, and the barcode
    // box only with the separator and a usable barcode.
    const bool separatorShown = onlyShown && !only->isChecked();
    separator->setVisible(separatorShown);
    (*checks)[5]->setVisible(separatorShown && barcodePossible);
  }
  QCheckBox* onlyAll = AllPlansChecks[0];
  // isHidden reads the flag set just above, so it is correct even while page 63 is not on screen.
  const bool onlyShownNotTicked = !onlyAll->isHidden() && !onlyAll->isChecked();
  // The new-page option needs the summary ticked, and it is hidden when the only-plan box is
  // offered but unticked.
  CheckBox34->setVisible(CheckBox33->isChecked() && !onlyShownNotTicked);
  CheckBox37->setVisible(CheckBox33->isChecked());
  for (QCheckBox* c : {CheckBox10, CheckBox10b, CheckBox9}) c->setVisible(CheckBox8->isChecked());
  // The per-material buttons.
  const std::string& material = gOtzDriver.MatParamsFile;
  // Save and delete are offered only in mode 1, with per-material parameters enabled and a
  // material name present.
  const bool perMaterial = mode_ == 1 && gGlobal.ReadMatParams && !material.empty();
  Button_SavMat->setVisible(perMaterial);
  Button_DelMat->setVisible(perMaterial);
}

// Sets the captions that depend on the linear mode and on the panel words in gColumns; run again
// after these change.
void TFormDatSys::UpdateMoreCaptions() {
  const auto& w = gColumns;
  const bool bar = gGlobal.LinearMode;
  CheckBox21->setText(
      ToQ(Translate(bar ? "Gestire il taglio a 45\xB0 sui pezzi" : "Gestire il calcolo della bordatura dei pezzi")));
  CheckBox_Dpan->setText(ToQ(w.PanelWordPlural));
  // The single-plan group title ends with the panel word followed by a space.
  GroupBox13s->setTitle(ToQ(TranslatePadded("Stampare nella stampa/pdf del singolo") + w.PanelWord + " "));
  GroupBox17->setTitle(ToQ(Translate(bar ? "Cambiare il nome al \"Profilo\"" : "Cambiare il nome al \"Pannello\"")));
  Edit1->setToolTip(ToQ(Translate(bar ? "Profilo" : "Pannello")));
  Edit2->setToolTip(ToQ(Translate(bar ? "Profili" : "Pannelli")));
  // The placeholders repeat the default word, so an empty field shows what it stands for.
  Edit1->setPlaceholderText(Edit1->toolTip());
  Edit2->setPlaceholderText(Edit2->toolTip());
  // The save button names the material whose set it writes, in quotes.
  Button_SavMat->setText(ToQ(Translate("Salva parametri materiale ") + "\"" + gOtzDriver.MatParamsFile + "\""));
  Button_DelMat->setText(ToQ(Translate("Cancella")));
}

// --- Per-material parameter sets

void TFormDatSys::SaveMaterialParamSet() {
  // Saves the current parameters as the set of the job's material, at the path built from the
  // material's name.
  const std::string& material = gOtzDriver.MatParamsFile;
  if (material.empty()) {
    ShowErrorTr("Nessun materiale presente nella commessa");
    return;
  }
  // A material's name is anybody's text: its set is judged as a set chosen
  // by name is, this window's extension allowed. The set under the
  // material's name is the program's own: written as itself, never through
  // a link (refused and named).
  const std::string path = MaterialParamSetPath(material);
  // The path is checked like a user-chosen file with the parameter-set extension; a refusal stops
  // here with nothing written.
  if (!MayWriteChosenFile(path, true, GetParamSetExt())) return;
  gDatSys.LastParamSetPath = path;
  // The controls are stored into the settings first; if that fails, nothing is written.
  if (!StoreSystemParams()) return;
  WriteSystemParams(gDatSys.LastParamSetPath);
}

// Deletes the job material's parameter set after the path check and a yes/no confirmation.
void TFormDatSys::DeleteMaterialParamSet() {
  const std::string& material = gOtzDriver.MatParamsFile;
  if (material.empty()) {
    ShowErrorTr("Nessun materiale presente nella commessa");
    return;
  }
  const std::string path = MaterialParamSetPath(material);
  if (!MayDeleteChosenFile(path, GetParamSetExt())) return;
  if (!ConfirmYesTr("Confermi cancellazione file parametri materiale?")) return;
  // A file that is already missing (ENOENT) is treated as deleted; any other failure is shown with
  // the path and the link-refusal note.
  if (!fs::DeleteFile(path) && LastFileErrno() != ENOENT) ShowErrorTrDetail("Cancellazione:", " " + path + LinkRefusalNote());
}

// --- Colour samples and the help pane

void TFormDatSys::ChooseSampleColour(QLabel* sample) {
  // The sample keeps its colour in the "colour" property, which seeds the chooser and is replaced
  // by its result; the style sheet then repaints the label.
  const int colour = ChooseColour(sample->property("colour").toInt());
  sample->setProperty("colour", colour);
  sample->setStyleSheet(ColourStyle(colour));
}

// Opens the help file, then shows the last field help again, with lastFieldHelp_ cleared to -1
// before ShowFieldHelp receives the number.
void TFormDatSys::OpenFieldHelp() {
  ShowHelpFile(fieldHelpPath_);
  const int last = lastFieldHelp_;
  lastFieldHelp_ = -1;
  ShowFieldHelp(last);
}

void TFormDatSys::InstallHelpHandlers() {
  // Hovering a control with a help number, a hint naming one, clicks on the
  // samples, on the rounding fields and on the coverage and time fields.
  // The window is the application's filter while it exists.
  qApp->installEventFilter(this);
  for (QLabel* sample : {Panel6, Panel6f, Panel6T}) sample->setCursor(Qt::PointingHandCursor);
  // Leaving a field, or Enter in it, writes its number again.
  for (const DimField& d : dims_)
    connect(d.edit, &QLineEdit::editingFinished, this,
            [edit = d.edit] { edit->setText(ToQ(ReformatNumText(Text(edit), false, gUnits.DimFormat))); });
  struct Coded {
    QLineEdit* edit;
    TNumFormatCode code;
  } coded[] = {{Edit10, 26}, {Edit11, 20}, {Edit12, 3}};
  for (const Coded& c : coded)
    connect(c.edit, &QLineEdit::editingFinished, this,
            [c] { c.edit->setText(ToQ(ReformatNumText(Text(c.edit), true, c.code))); });
  // Help numbers of the pages built first.
  Tag(Edit5, 10);
  Tag(CheckBox6, 11, true);
  Tag(CheckBox11, 12, true);
  Tag(CheckBox20, 13, true);
  Tag(Edit8, 14);
  Tag(Edit9, 14);
  Tag(RadioGroup8, 15);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Larg1, Edit_Larg2, Edit_Altz1, Edit_Altz2, CheckBox30})
    Tag(w, 16);
  Tag(CheckBox27, 17);
  Tag(Edit3, 18);
  Tag(Edit4, 18);
  Tag(CheckBox32, 19);
  for (QLineEdit* e : EdgeEdits) Tag(e, 19);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit6, Edit7, CheckBox29, Edit26, Edit27}) Tag(w, 20);
  Tag(CheckBox25, 21);
  Tag(Edit6a, 22);
  Tag(Edit7a, 22);
  Tag(RadioGroup7, 23);
  Tag(RadioGroup3, 23);
  Tag(RadioGroup_Pez, 24);
  Tag(RadioGroup4, 25);
  Tag(Edit_Svr, 25);
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_UmSup, Edit_UmLung, Edit_UmPz, Edit_UmFatt}) Tag(w, 26);
  Tag(CheckBox4, 34);
  Tag(Edit12, 34);
  Tag(RadioButton_Avanzati, 35);
  Tag(RadioButton_Semplici, 35);
  Tag(RadioGroup1_Cop, 36);
  Tag(Edit_Peso, 37);
  Tag(CheckBox5, 38);
  Tag(CheckBox24, 39);
  // OtzKindButtons[i] gets help number kinds[i]; for example, the second button gets 2.
  const int kinds[] = {0, 2, 3, 4, 5};
  for (std::size_t i = 0; i < OtzKindButtons.size(); ++i) Tag(OtzKindButtons[i], kinds[i]);
  // Clicking a radio group shows its help; those of pages 40, 50 and 80 then
  // leave the help of the default kind, but for the unit and its decimals,
  // which have nothing to do with it.
  for (TRadioGroup* g : {RadioGroup3, RadioGroup7, RadioGroup_Pez, RadioGroup4, RadioGroup8, RadioGroup1_Cop,
                         RadioGroup_Migl, RadioGroup2}) {
    // Reads the number Tag attached, so every group in this list must be tagged before this loop
    // runs.
    const int tag = g->property("helpTag").toInt();
    // Four groups skip the kind help: the unit group, the thousands separator and RadioGroup7 and
    // RadioGroup3.
    const bool kindAfter = g != RadioGroup1_Cop && g != RadioGroup_Migl && g != RadioGroup7 && g != RadioGroup3;
    // The group's existing handler is kept and called inside the new one. For example, a click on
    // RadioGroup2 shows help 51, re-runs visibility, then shows the kind help.
    std::function<void()> previous = g->OnClick;
    g->OnClick = [this, tag, previous, kindAfter] {
      ShowFieldHelp(tag);
      if (previous) previous();
      if (kindAfter) ShowKindHelp();
    };
  }
  // Every click on these buttons and boxes refreshes the kind help, after any handler connected
  // earlier.
  std::vector<QAbstractButton*> steering(OtzKindButtons.begin(), OtzKindButtons.end());
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioButton_Avanzati, RadioButton_Semplici,
                                                                    CheckBox4, CheckBox8, CheckBox14})
    steering.push_back(b);
  for (QCheckBox* c : SinglePlanChecks) steering.push_back(c);
  for (QCheckBox* c : AllPlansChecks) steering.push_back(c);
  for (QCheckBox* c : {CheckBox33, CheckBox34, CheckBox37}) steering.push_back(c);
  for (QAbstractButton* b : steering) connect(b, &QAbstractButton::clicked, this, [this] { ShowKindHelp(); });
  // activated fires only on a user's choice, so setting the index in FillMorePages does not
  // refresh the kind help.
  for (QComboBox* c : {ComboBox4, ComboBox_Mag, ComboBox_Seq})
    connect(c, &QComboBox::activated, this, [this] { ShowKindHelp(); });
}

// Removes the application-wide filter installed by InstallHelpHandlers, so no later event reaches
// this window.
TFormDatSys::~TFormDatSys() { qApp->removeEventFilter(this); }

// Handles the hover help, the clicks on samples and rounding fields, and the double click on the
// help pane; events it does not consume go on to their widgets.
bool TFormDatSys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Returns false, so the hovered widget still gets its Enter event.
  if (type == QEvent::Enter) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == this) {
      // An item of a radio group shows the group's help.
      QWidget* tagged = w;
      // An item without its own number takes its radio group's, so hovering any choice shows the
      // group's help.
      if (!w->property("helpTag").isValid() && dynamic_cast<TRadioGroup*>(w->parentWidget()))
        tagged = w->parentWidget();
      const QVariant tag = tagged->property("helpTag");
      if (tag.isValid()) {
        int number = tag.toInt();
        // Shifted controls in linear mode get their number plus 1000: 52 becomes 1052.
        if (tagged->property("helpBarShift").toBool() && gGlobal.LinearMode) number += 1000;
        ShowFieldHelp(number);
      }
      // A help number named in the tooltip is shown after the tagged one, so it is the one left in
      // the pane.
      const int hinted = HintHelpNumber(FromQ(w->toolTip()));
      if (hinted > 0) ShowFieldHelp(hinted);
    }
    return false;
  }
  // Presses on a sample or a rounding field are consumed (true) after opening their chooser.
  // Presses on Edit10 and Edit11 only show help 31 or 32 and then pass on, so the field still gets
  // the click.
  if (type == QEvent::MouseButtonPress) {
    for (QLabel* sample : {Panel6, Panel6f, Panel6T})
      if (watched == sample) {
        ChooseSampleColour(sample);
        return true;
      }
    for (std::size_t i = 0; i < RoundingEdits.size(); ++i)
      if (watched == RoundingEdits[i]) {
        ChooseRoundingCode(static_cast<int>(i));
        return true;
      }
    if (watched == Edit10) ShowFieldHelp(31);
    if (watched == Edit11) ShowFieldHelp(32);
    return false;
  }
  // A double click in the help pane's viewport opens the full help file, and the pane does not see
  // the click.
  if (type == QEvent::MouseButtonDblClick && watched == RichEdit_Otz->viewport()) {
    OpenFieldHelp();
    return true;
  }
  // Every other event follows the dialog's normal filtering.
  return QDialog::eventFilter(watched, event);
}

}  // namespace talvem
