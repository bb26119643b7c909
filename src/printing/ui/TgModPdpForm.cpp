/*
 * Builds and runs the window that edits a document print template: seven tabs (sheet sizes and
 * tools, three field grids, a shape grid, images, preferences) above a two-row command panel. The
 * shared gModPdpEdit records which grid, column and row were last clicked. SetCurrentCell keeps it
 * up to date, and UpdateCommands enables the command buttons from it. FillFromTemplate copies
 * gModPdp into the controls and ReadIntoTemplate copies them back; CurrentTemplate and
 * ShownTemplateLines read the controls only briefly and then restore gModPdp. EditDocTemplate is
 * the entry point: it loads the template into the one window kept for the run, takes a snapshot
 * that reject compares against, and reports whether a save happened.
 */
#include "printing/ui/TgModPdpForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgScFile.h"
#include "core/ui/TgSceltaFile.h"
#include "core/ui/TgTabell2.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgModPdp_Edit.h"
#include "printing/TgModPdp_Render.h"
#include "printing/ui/TgLeggiPdp.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// Every FormatNum and ParseNumFlag call in this file passes this code, so all the numeric edits
// show and read numbers in the same way.
constexpr TNumFormatCode kCode = 11;

// Auto-default is turned off so that no button becomes the dialog's default; Enter typed in a grid
// or an edit then cannot press a button, which matters because Enter commits grid cells. The
// tooltip is set only when a hint is given.
QPushButton* Btn(QWidget* parent, const char* name, const std::string& caption, const std::string& hint = {}) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  if (!hint.empty()) b->setToolTip(ToQ(hint));
  return b;
}
QCheckBox* Check(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* c = new QCheckBox(ToQ(caption), parent);
  c->setObjectName(ToQ(name));
  return c;
}
// The default range is 0..9999; callers widen it where negative values are allowed.
QSpinBox* Spin(QWidget* parent, const std::string& name, int lo = 0, int hi = 9999) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(ToQ(name));
  s->setRange(lo, hi);
  return s;
}
// A width of 0 sets no maximum, so the edit stretches with its layout, as the font name, image
// names and notes do.
QLineEdit* Edit(QWidget* parent, const std::string& name, int width = 70) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(ToQ(name));
  if (width > 0) e->setMaximumWidth(width);
  return e;
}
QLabel* Lbl(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(ToQ(name));
  return l;
}
QRadioButton* Radio(QWidget* parent, const char* name, const std::string& caption) {
  auto* r = new QRadioButton(ToQ(caption), parent);
  r->setObjectName(QString::fromLatin1(name));
  return r;
}

// ReadNum passes the caller's flag through, so a caller can run a series of reads and then check a
// single flag.
std::string NumText(double v) { return FormatNum(kCode, true, v); }
double ReadNum(const QLineEdit* e, bool& bad) { return ParseNumFlag(FromQ(e->text()), bad, kCode); }
void SetNum(QLineEdit* e, double v) { e->setText(ToQ(NumText(v))); }
// Truncates toward zero, as the language cast does: 12.9 gives 12 and -3.7 gives -3.
int Trunc(double v) { return static_cast<int>(v); }

// The data, detail and constants grids share the kFc column layout. The schema grid uses the kSc
// columns and is handled separately.
bool IsFieldGridNo(int g) { return g == kEdDataGrid || g == kEdDetailGrid || g == kEdConstGrid; }

// A tab bar whose tabs can all be given one width (0: each its own).
class TEvenTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  // Returns early when the width is unchanged, so the frequent calls from FitGridColumns do not
  // force a new layout each time.
  void SetTabWidth(int width) {
    if (width == width_) return;
    width_ = width;
    // Setting the icon size again is what makes the bar lay its tabs out anew.
    setIconSize(iconSize());
  }

 protected:
  // Keeps the height the base bar computes and replaces only the width, and only when a shared
  // width is set.
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    if (width_ > 0) size.setWidth(width_);
    return size;
  }

 private:
  // 0 means each tab keeps its natural width.
  int width_ = 0;
};

// Installs the even tab bar in its constructor. Bar()'s static_cast is valid only because nothing
// replaces that bar afterwards.
class TPageControl : public QTabWidget {
 public:
  explicit TPageControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new TEvenTabBar(this)); }
  TEvenTabBar* Bar() const { return static_cast<TEvenTabBar*>(tabBar()); }
};

}  // namespace

// Order matters here. The tab pages must exist before the Build* calls lay out into them,
// BuildCommands appends to the main layout made here, and the translation and state updates run
// last, once every control exists.
TFormModPdP::TFormModPdP(QWidget* parent) : QDialog(parent) {
  setObjectName("FormModPdP");
  setWindowTitle(ToQ(Translate("Modifica Parametri Modello di Stampa")));
  resize(1220, 720);
  auto* main = new QVBoxLayout(this);
  PageControl1 = new TPageControl(this);
  PageControl1->setObjectName("PageControl1");
  main->addWidget(PageControl1, 1);
  // The captions are translated with the other controls below, once: "Dati"
  // translated twice would read "Date".
  auto tab = [this](QWidget*& w, const char* name, const char* caption) {
    w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    PageControl1->addTab(w, ToQ(caption));
  };
  // The captions are passed in untranslated; the single translation pass at the end of the
  // constructor handles them.
  tab(TabSheet1, "TabSheet1", "Dimensioni");
  tab(TabSheet2, "TabSheet2", "Dati");
  tab(TabSheet3, "TabSheet3", " Dettaglio ");
  tab(TabSheet4, "TabSheet4", "Costanti ");
  tab(TabSheet5, "TabSheet5", " Schema ");
  tab(TabSheet6, "TabSheet6", "Immagini");
  tab(TabSheet7, "TabSheet7", "Preferenze");
  BuildDimensions();
  BuildGrids();
  BuildImages();
  BuildPreferences();
  BuildCommands();

  // The renderer's companions: the detail rows, the split descriptions and
  // the fonts of the barcode digits.
  StringGrid_DatiDett = new TStringGrid(this, "StringGrid_DatiDett");
  StringGrid_dd2 = new TStringGrid(this, "StringGrid_dd2");
  // These grids and labels are never shown. As children of this dialog they last as long as it
  // does, and ModPdpForm keeps the dialog for the whole run.
  StringGrid_DatiDett->setVisible(false);
  StringGrid_dd2->setVisible(false);
  Label19 = Lbl(this, "Label19", "1234567890");
  Label19->setFont(QFont(QStringLiteral("Arial"), 8));
  Label19->setVisible(false);
  FontSize = Lbl(this, "FontSize", "1234567890");
  FontSize->setFont(QFont(QStringLiteral("Small Fonts"), 12));
  FontSize->setVisible(false);

  // CurrentRow and CurrentCol keep their old values. Every check in UpdateCommands also requires a
  // grid, so after this reset those values enable nothing.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    // No grid command until a cell is clicked.
    gModPdpEdit.CurrentGrid = kEdNoGrid;
    UpdateCommands();
  });
  // Runs after every control and caption exists; a control added after this line would stay
  // untranslated.
  TranslateFormControls(this);
  // The Trasla radio was checked before its toggled handler was connected, so the captions and
  // visibility must be set once by hand.
  UpdateCoordTool();
  // gModPdpEdit may still hold a grid from an earlier use, so the buttons are set from the state
  // as it is now.
  UpdateCommands();
}

// Fills the first tab: seven sheet and detail measures, the field-box check, the schema extent
// labels, the coordinate tool, the global font and the font scaling groups.
void TFormModPdP::BuildDimensions() {
  auto* lay = new QGridLayout(TabSheet1);
  auto* sheet = new QGroupBox(TabSheet1);
  sheet->setObjectName("GroupBox_Dim");
  auto* g = new QGridLayout(sheet);
  struct SpinDef {
    QSpinBox** box;
    const char* name;
    const char* label;
  };
  const SpinDef defs[] = {{&SpinEdit1, "SpinEdit1", "Altezza foglio"},
                          {&SpinEdit2, "SpinEdit2", "Larghezza foglio"},
                          {&SpinEdit3, "SpinEdit3", "Spazio iniziale"},
                          {&SpinEdit4, "SpinEdit4", "Spazio a sx"},
                          {&SpinEdit5, "SpinEdit5", "Y inizio dettaglio"},
                          {&SpinEdit6, "SpinEdit6", "Y fine dettaglio"},
                          {&SpinEdit7, "SpinEdit7", "Passo fra due righe del dettaglio"}};
  int row = 0;
  for (const auto& d : defs) {
    // Each label is named after its spin edit, for example Label_SpinEdit3. Only the first label
    // is renamed below.
    QLabel* l = Lbl(sheet, std::string("Label_") + d.name, Translate(d.label));
    // Only the sheet-height label becomes Label1 and gets the event filter; eventFilter reacts to
    // a double-click on it.
    if (row == 0) {
      Label1 = l;
      Label1->setObjectName("Label1");
      Label1->installEventFilter(this);
    }
    *d.box = Spin(sheet, d.name, -9999, 9999);
    g->addWidget(l, row, 0);
    g->addWidget(*d.box, row, 1);
    ++row;
  }
  // FillFromTemplate and ReadIntoTemplate do not touch this box. EditDocTemplate sets it from
  // gModPdpRender.DocShowFieldBoxes and stores it back after the window closes.
  CheckBox3 = Check(sheet, "CheckBox3",
                    Translate("Stampare rettangolo intorno ai dati (utile per vedere la lunghezza effettiva dei dati "
                              "durante la creazione del modello)"));
  g->addWidget(CheckBox3, row++, 0, 1, 2);
  // These stay empty until FillFromTemplate writes the schema extent and the position of the SEGUE
  // text into them.
  Label_SchemaX = Lbl(sheet, "Label_SchemaX", "");
  Label_SchemaY = Lbl(sheet, "Label_SchemaY", "");
  Label_Segue = Lbl(sheet, "Label_Segue", "");
  g->addWidget(Label_SchemaX, row++, 0, 1, 2);
  g->addWidget(Label_SchemaY, row++, 0, 1, 2);
  g->addWidget(Label_Segue, row++, 0, 1, 2);
  JvXPButton1 = Btn(sheet, "JvXPButton1", Translate("Centra schema"), Translate("Centra lo schema rispetto al foglio"));
  JvXPButton2 = Btn(sheet, "JvXPButton2", Translate("Fine dettaglio"),
                    Translate("Imposta la fine del dettaglio al limite della scritta \x93Segue\x94"));
  g->addWidget(JvXPButton1, row, 0);
  g->addWidget(JvXPButton2, row++, 1);
  lay->addWidget(sheet, 0, 0, 2, 1);

  // The coordinate tool. TransformCoords reads the chosen mode, the from/to ranges, the X/Y boxes
  // and the amounts.
  GroupBox_Trasla = new QGroupBox(ToQ(TranslatePadded("Trasla / Riduci / Azzera le coordinate")), TabSheet1);
  GroupBox_Trasla->setObjectName("GroupBox_Trasla");
  auto* t = new QGridLayout(GroupBox_Trasla);
  RadioButton_Trasla = Radio(GroupBox_Trasla, "RadioButton_Trasla", Translate("Trasla"));
  RadioButton_Riduci = Radio(GroupBox_Trasla, "RadioButton_Riduci", Translate("Riduci"));
  RadioButton_Azzera = Radio(GroupBox_Trasla, "RadioButton_Azzera", Translate("Azzera"));
  RadioButton_Trasla->setChecked(true);
  t->addWidget(RadioButton_Trasla, 0, 0);
  t->addWidget(RadioButton_Riduci, 0, 1);
  t->addWidget(RadioButton_Azzera, 0, 2);
  Edit_daX = Edit(GroupBox_Trasla, "Edit_daX");
  Edit_aX = Edit(GroupBox_Trasla, "Edit_aX");
  Edit_daY = Edit(GroupBox_Trasla, "Edit_daY");
  Edit_aY = Edit(GroupBox_Trasla, "Edit_aY");
  t->addWidget(Lbl(GroupBox_Trasla, "Label_daX", Translate("da X")), 1, 0);
  t->addWidget(Edit_daX, 1, 1);
  t->addWidget(Lbl(GroupBox_Trasla, "Label_aX", Translate(" a X")), 1, 2);
  t->addWidget(Edit_aX, 1, 3);
  t->addWidget(Lbl(GroupBox_Trasla, "Label_daY", Translate("da Y")), 2, 0);
  t->addWidget(Edit_daY, 2, 1);
  t->addWidget(Lbl(GroupBox_Trasla, "Label_aY", Translate(" a Y")), 2, 2);
  t->addWidget(Edit_aY, 2, 3);
  CheckBox_X = Check(GroupBox_Trasla, "CheckBox_X", "X");
  CheckBox_Y = Check(GroupBox_Trasla, "CheckBox_Y", "Y");
  Label_TrX = Lbl(GroupBox_Trasla, "Label_TrX", "");
  Label_TrY = Lbl(GroupBox_Trasla, "Label_TrY", "");
  Edit_TrX = Edit(GroupBox_Trasla, "Edit_TrX");
  Edit_TrY = Edit(GroupBox_Trasla, "Edit_TrY");
  t->addWidget(CheckBox_X, 3, 0);
  t->addWidget(Label_TrX, 3, 1);
  t->addWidget(Edit_TrX, 3, 2);
  t->addWidget(CheckBox_Y, 4, 0);
  t->addWidget(Label_TrY, 4, 1);
  t->addWidget(Edit_TrY, 4, 2);
  Button_Trasla = Btn(GroupBox_Trasla, "Button_Trasla", Translate("Trasla"));
  t->addWidget(Button_Trasla, 5, 0, 1, 4);
  lay->addWidget(GroupBox_Trasla, 0, 1);
  // Any change of mode or of the X/Y boxes reruns UpdateCoordTool, so the button caption, the
  // visible inputs and the enabled state always match.
  for (auto* r : {RadioButton_Trasla, RadioButton_Riduci, RadioButton_Azzera})
    connect(r, &QRadioButton::toggled, this, [this] { UpdateCoordTool(); });
  for (auto* c : {CheckBox_X, CheckBox_Y}) connect(c, &QCheckBox::toggled, this, [this] { UpdateCoordTool(); });
  connect(Button_Trasla, &QPushButton::clicked, this, [this] { TransformCoords(); });

  GroupBox_Car =
      new QGroupBox(ToQ(Translate(" Utilizza per tutti i dati il seguente carattere ... ")), TabSheet1);
  GroupBox_Car->setObjectName("GroupBox_Car");
  auto* c = new QHBoxLayout(GroupBox_Car);
  Edit_Car = Edit(GroupBox_Car, "Edit_Car", 0);
  Edit_Car->setText("Arial");
  Button_Car = Btn(GroupBox_Car, "Button_Car", "...");
  Button_AssCar = Btn(GroupBox_Car, "Button_AssCar", Translate("Assegna"));
  c->addWidget(Edit_Car, 1);
  c->addWidget(Button_Car);
  c->addWidget(Button_AssCar);
  lay->addWidget(GroupBox_Car, 1, 1);
  // The picker writes only the family name into the edit; the grids change only when Assegna is
  // pressed.
  connect(Button_Car, &QPushButton::clicked, this, [this] {
    QFontDialog dialog(QFont(Edit_Car->text()), this);
    if (ui::ExecModal(dialog) == QDialog::Accepted) Edit_Car->setText(dialog.selectedFont().family());
  });
  connect(Button_AssCar, &QPushButton::clicked, this, [this] { AssignFontClick(); });

  GroupBox_RidCar = new QGroupBox(ToQ(Translate(" Riduci / Aumenta i caratteri ")), TabSheet1);
  GroupBox_RidCar->setObjectName("GroupBox_RidCar");
  auto* r = new QHBoxLayout(GroupBox_RidCar);
  RadioButton_RidCar = Radio(GroupBox_RidCar, "RadioButton_RidCar", Translate("riduci"));
  RadioButton_AumCar = Radio(GroupBox_RidCar, "RadioButton_AumCar", Translate("aumenta"));
  RadioButton_RidCar->setChecked(true);
  // The percentage goes from 0 to 99 and is passed to ResizeFieldFonts with the reduce/enlarge
  // choice.
  SpinEdit_RidCar = Spin(GroupBox_RidCar, "SpinEdit_RidCar", 0, 99);
  Button_RidCar = Btn(GroupBox_RidCar, "Button_RidCar", Translate("Esegui"));
  r->addWidget(RadioButton_RidCar);
  r->addWidget(RadioButton_AumCar);
  r->addWidget(SpinEdit_RidCar);
  r->addWidget(Lbl(GroupBox_RidCar, "Label_RidCar", "%"));
  r->addWidget(Button_RidCar);
  lay->addWidget(GroupBox_RidCar, 2, 1);
  // The stretch row below the groups keeps them packed at the top of the tab.
  lay->setRowStretch(3, 1);
  connect(Button_RidCar, &QPushButton::clicked, this, [this] { ResizeFontsClick(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { CentreSchema(); });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] { SegueLimit(); });
}

// Each of the four grid tabs gets a QVBoxLayout holding one grid that is prepared for its grid
// number and wired through AttachGrid.
void TFormModPdP::BuildGrids() {
  auto grid = [this](QWidget* tab, const char* name, int number) {
    auto* lay = new QVBoxLayout(tab);
    auto* g = new TStringGrid(tab, QString::fromLatin1(name));
    PrepareDocEditGrid(g->Data(), number);
    g->Refresh();
    lay->addWidget(g, 1);
    AttachGrid(g, number);
    return g;
  };
  StringGrid1 = grid(TabSheet2, "StringGrid1", kEdDataGrid);
  StringGrid3 = grid(TabSheet3, "StringGrid3", kEdDetailGrid);
  StringGrid6 = grid(TabSheet4, "StringGrid6", kEdConstGrid);
  StringGrid7 = grid(TabSheet5, "StringGrid7", kEdSchemaGrid);
  // This cast is valid only because the grid lambda gave TabSheet4 a QVBoxLayout. The description
  // box and the Tabella button go below the constants grid.
  auto* lay = static_cast<QVBoxLayout*>(TabSheet4->layout());
  auto* row = new QHBoxLayout;
  RichEdit1 = new QTextEdit(TabSheet4);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(140);
  // A QTextEdit receives its mouse events on its viewport, so the double-click filter must sit
  // there and not on RichEdit1 itself.
  RichEdit1->viewport()->installEventFilter(this);
  Button_Tab = Btn(TabSheet4, "Button_Tab", Translate("Tabella"), Translate("Tabella delle Descrizioni"));
  row->addWidget(RichEdit1, 1);
  row->addWidget(Button_Tab);
  lay->addLayout(row);
  // Acts only when the constants grid is current and a data row (not the header row 0) is
  // selected. It replaces that row's name cell with the value picked from the table.
  connect(Button_Tab, &QPushButton::clicked, this, [this] {
    auto& e = gModPdpEdit;
    if (e.CurrentGrid != kEdConstGrid || e.CurrentRow < 1) return;
    GridData& d = StringGrid6->Data();
    d.SetCell(kFcName, e.CurrentRow,
              PickFromValueTable(Translate("delle Descrizioni"), "DescPdP.tab", d.Cell(kFcName, e.CurrentRow), true,
                                 true));
    StringGrid6->Refresh();
  });
}

// Clicks, selection moves and double-clicks all go through SetCurrentCell, so gModPdpEdit and the
// enabled commands follow the grid cursor; a double-click then runs CellDoubleClick.
void TFormModPdP::AttachGrid(TStringGrid* grid, int number) {
  grid->OnCellClick = [this, number](int col, int row) { SetCurrentCell(number, col, row); };
  grid->OnSelectCell = [this, number](int col, int row, bool&) { SetCurrentCell(number, col, row); };
  grid->OnCellDblClick = [this, number](int col, int row) {
    SetCurrentCell(number, col, row);
    CellDoubleClick(number, col, row);
  };
  // Only Enter, Return and Tab are handled. The editor is closed first so the typed text is in the
  // cell, then the cell is post-processed; the enter flag is true only for Enter and Return.
  grid->OnKeyDown = [grid, number](int& key, Qt::KeyboardModifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Tab) return;
    grid->SetEditorMode(false);
    GridData& d = grid->Data();
    PostEditDocCell(d, number, d.Col(), d.Row(), enter);
    grid->Refresh();
  };
  // A cell left by a click, another tab or window is taken as Enter takes it
  // ("+" copies the cell above, numbers in their standard form).
  grid->OnEditorClosed = [grid, number](int col, int row) {
    // Treated as Enter, so a cell left in any way is post-processed the same way.
    PostEditDocCell(grid->Data(), number, col, row, true);
    grid->Refresh();
  };
}

// Builds four identical image boxes, indexed 0..3 in the arrays and named 1..4. They are laid out
// two by two with i / 2 and i % 2: i=0 at (0,0), 1 at (0,1), 2 at (1,0), 3 at (1,1).
void TFormModPdP::BuildImages() {
  auto* lay = new QGridLayout(TabSheet6);
  for (int i = 0; i < 4; ++i) {
    const std::string k = std::to_string(i + 1);
    auto* box = new QGroupBox(ToQ(Translate("Immagine") + " " + k), TabSheet6);
    box->setObjectName(ToQ("GroupBox_Im" + k));
    auto* g = new QGridLayout(box);
    CheckBoxIm[i] = Check(box, "CheckBoxIm" + k, Translate("Inserire"));
    SpinEditImX1[i] = Spin(box, "SpinEditIm" + k + "x1");
    SpinEditImX2[i] = Spin(box, "SpinEditIm" + k + "x2");
    SpinEditImY1[i] = Spin(box, "SpinEditIm" + k + "y1");
    SpinEditImY2[i] = Spin(box, "SpinEditIm" + k + "y2");
    EditIm[i] = Edit(box, "EditIm" + k, 0);
    CheckBox_CtrX[i] = Check(box, "CheckBox_CtrX" + k, Translate("Centra"));
    CheckBox_CtrY[i] = Check(box, "CheckBox_CtrY" + k, Translate("Centra"));
    ButtonIm[i] = Btn(box, ("ButtonIm" + k).c_str(), Translate("Sfoglia..."));
    g->addWidget(CheckBoxIm[i], 0, 0);
    QLabel* name = Lbl(box, "Label_Im" + k + "Nome", Translate("Nome"));
    // The buddy link is what lets ShowWithCaption hide the caption along with its control.
    name->setBuddy(EditIm[i]);
    g->addWidget(name, 0, 1);
    g->addWidget(EditIm[i], 0, 2, 1, 3);
    g->addWidget(ButtonIm[i], 0, 5);
    // Each box with its caption: "da X1" [x1] "a X2 (=0 auto)" [x2] "Centra".
    auto coord = [&](int row, QSpinBox* from, const char* fromCaption, QSpinBox* to, const char* toCaption,
                     QCheckBox* centre) {
      auto* line = new QWidget(box);
      auto* h = new QHBoxLayout(line);
      h->setContentsMargins(0, 0, 0, 0);
      for (auto [spin, caption] : {std::pair{from, fromCaption}, std::pair{to, toCaption}}) {
        QLabel* l = Lbl(line, "Label_" + FromQ(spin->objectName()), Translate(caption));
        l->setBuddy(spin);
        h->addWidget(l);
        h->addWidget(spin);
      }
      h->addWidget(centre);
      h->addStretch(1);
      g->addWidget(line, row, 1, 1, 5);
    };
    coord(1, SpinEditImX1[i], "da X1", SpinEditImX2[i], "a X2 (=0 auto)", CheckBox_CtrX[i]);
    coord(2, SpinEditImY1[i], "da Y1", SpinEditImY2[i], "a Y2 (=0 auto)", CheckBox_CtrY[i]);
    lay->addWidget(box, i / 2, i % 2);
    // The Inserire box stays visible; it shows or hides the rest of its own box through
    // UpdateVisibility.
    connect(CheckBoxIm[i], &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
    // i is captured by value, so each Sfoglia button browses for its own image.
    connect(ButtonIm[i], &QPushButton::clicked, this, [this, i] { BrowseImage(i); });
  }
  auto* opts = new QWidget(TabSheet6);
  auto* o = new QGridLayout(opts);
  CheckBox2 = Check(opts, "CheckBox2", Translate("Stampa con Stretch-Draw"));
  CheckBox_cart = Check(opts, "CheckBox_cart", Translate("Riporta percorso file"));
  ButtonDefIm1sx = Btn(opts, "ButtonDefIm1sx", Translate("Logo a sinistra"));
  ButtonDefIm1dx = Btn(opts, "ButtonDefIm1dx", Translate("Logo a destra"));
  ButtonDefIm2 = Btn(opts, "ButtonDefIm2", Translate("Filigrana"),
                     Translate("Imposta i dati di Default per l\x92" "effetto filigrana"));
  Button_Int = Btn(opts, "Button_Int", Translate("Carta intestata"),
                   Translate("Sfondo a tutta pagina per la stampa su carta intestata"));
  Button_Pdf = Btn(opts, "Button_Pdf", Translate("Duplica per Pdf"),
                   Translate("Serve per creare il duplicato del documento esistente per la stampa in formato pdf"));
  o->addWidget(CheckBox2, 0, 0);
  o->addWidget(CheckBox_cart, 0, 1);
  o->addWidget(ButtonDefIm1sx, 1, 0);
  o->addWidget(ButtonDefIm1dx, 1, 1);
  o->addWidget(ButtonDefIm2, 1, 2);
  o->addWidget(Button_Int, 1, 3);
  o->addWidget(Button_Pdf, 1, 4);
  lay->addWidget(opts, 2, 0, 1, 2);
  GroupBox_Cb = new QGroupBox(ToQ(Translate(" Codice a Barre nel dettaglio dei documenti ")), TabSheet6);
  GroupBox_Cb->setObjectName("GroupBox_Cb");
  auto* cb = new QHBoxLayout(GroupBox_Cb);
  CheckBox_Cb = Check(GroupBox_Cb, "CheckBox_Cb", Translate("Inserire"));
  Edit_xCb = Edit(GroupBox_Cb, "Edit_xCb");
  Edit_suCb = Edit(GroupBox_Cb, "Edit_suCb");
  Edit_hCb = Edit(GroupBox_Cb, "Edit_hCb");
  Edit_SpCb = Edit(GroupBox_Cb, "Edit_SpCb");
  CheckBox_CfCb = Check(GroupBox_Cb, "CheckBox_CfCb", Translate("Stampare le cifre"));
  cb->addWidget(CheckBox_Cb);
  cb->addWidget(Lbl(GroupBox_Cb, "Label_xCb", Translate(" X ")));
  cb->addWidget(Edit_xCb);
  cb->addWidget(Lbl(GroupBox_Cb, "Label_suCb", Translate("Sopra")));
  cb->addWidget(Edit_suCb);
  cb->addWidget(Lbl(GroupBox_Cb, "Label_hCb", Translate(" H ")));
  cb->addWidget(Edit_hCb);
  cb->addWidget(Lbl(GroupBox_Cb, "Label_SpCb", Translate("Spessore")));
  cb->addWidget(Edit_SpCb);
  cb->addWidget(CheckBox_CfCb);
  // The names here must match the labels created just above, because findChild's result is used
  // without a check.
  for (auto [name, edit] : {std::pair{"Label_xCb", Edit_xCb}, std::pair{"Label_suCb", Edit_suCb},
                            std::pair{"Label_hCb", Edit_hCb}, std::pair{"Label_SpCb", Edit_SpCb}})
    GroupBox_Cb->findChild<QLabel*>(name)->setBuddy(edit);
  lay->addWidget(GroupBox_Cb, 3, 0, 1, 2);
  lay->setRowStretch(4, 1);
  connect(CheckBox_Cb, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  connect(ButtonDefIm1sx, &QPushButton::clicked, this, [this] { PresetImage1(false); });
  connect(ButtonDefIm1dx, &QPushButton::clicked, this, [this] { PresetImage1(true); });
  connect(ButtonDefIm2, &QPushButton::clicked, this, [this] { PresetWatermark(); });
  connect(Button_Int, &QPushButton::clicked, this, [this] { PresetLetterhead(); });
  // Switches the edited path to the twin path and retitles the window. UpdateVisibility then hides
  // this button, since it is shown only while the two paths differ.
  connect(Button_Pdf, &QPushButton::clicked, this, [this] {
    gModPdpEdit.TemplatePath = gModPdpEdit.TwinPath;
    SetTemplateName(gModPdpEdit.TemplatePath);
    UpdateVisibility();
  });
}

// Fills the preferences tab. Checkbox-driven rows (separator, columns) show their inputs only when
// checked, through UpdateVisibility.
void TFormModPdP::BuildPreferences() {
  auto* lay = new QGridLayout(TabSheet7);
  int row = 0;
  SpinEdit14 = Spin(TabSheet7, "SpinEdit14", -20, 20);
  lay->addWidget(Lbl(TabSheet7, "Label_SpinEdit14", Translate("Aumento/Riduzione del carattere utilizzato nella stampa")),
                 row, 0);
  lay->addWidget(SpinEdit14, row++, 1);
  auto* dp = new QGroupBox(ToQ(TranslatePadded("Stampa doppia")), TabSheet7);
  dp->setObjectName("GroupBox_StDp");
  auto* dpl = new QHBoxLayout(dp);
  RadioButton_StDpNo = Radio(dp, "RadioButton_StDpNo", Translate("No"));
  RadioButton_StDpVt = Radio(dp, "RadioButton_StDpVt", Translate("2 vert."));
  RadioButton_StDpOr = Radio(dp, "RadioButton_StDpOr", Translate("2 oriz."));
  // With No checked, ReadIntoTemplate clears both double-print flags.
  RadioButton_StDpNo->setChecked(true);
  for (auto* r : {RadioButton_StDpNo, RadioButton_StDpVt, RadioButton_StDpOr}) dpl->addWidget(r);
  lay->addWidget(dp, row++, 0, 1, 2);

  auto* sep = new QGroupBox(ToQ(TranslatePadded("Riga separatrice")), TabSheet7);
  sep->setObjectName("GroupBox_sep");
  auto* s = new QHBoxLayout(sep);
  CheckBox_sep = Check(sep, "CheckBox_sep", Translate("Inserire una Riga separatrice nel dettaglio"));
  Edit_sepX1 = Edit(sep, "Edit_sepX1");
  Edit_sepX2 = Edit(sep, "Edit_sepX2");
  Edit_sepSp = Edit(sep, "Edit_sepSp");
  // A button stands in for a colour swatch. Its background is set by SetSeparatorColour, and
  // sepColour_ is the only place the chosen colour is kept until ReadIntoTemplate.
  Panel_sep = Btn(sep, "Panel_sep", Translate("colore"));
  CheckBox_PrzDiv = Check(sep, "CheckBox_PrzDiv", Translate("solo su righe con Importi <> 0"));
  CheckBox_Dopo = Check(sep, "CheckBox_Dopo", Translate("dopo"));
  JvXPButton3 = Btn(sep, "JvXPButton3", Translate("Default"),
                    Translate("Imposta i parametri di default per la riga separatrice"));
  s->addWidget(CheckBox_sep);
  // Each caption is the buddy of its edit, so turning off the separator hides the captions with
  // the edits.
  for (auto [edit, name, caption] : {std::tuple{Edit_sepX1, "Label_sepX1", "da X1"},
                                     std::tuple{Edit_sepX2, "Label_sepX2", "a X2"},
                                     std::tuple{Edit_sepSp, "Label_sepSp", "spazio sotto"}}) {
    QLabel* l = Lbl(sep, name, Translate(caption));
    l->setBuddy(edit);
    s->addWidget(l);
    s->addWidget(edit);
  }
  s->addWidget(Panel_sep);
  s->addWidget(CheckBox_PrzDiv);
  s->addWidget(CheckBox_Dopo);
  s->addWidget(JvXPButton3);
  lay->addWidget(sep, row++, 0, 1, 2);
  connect(CheckBox_sep, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  connect(Panel_sep, &QPushButton::clicked, this, [this] { SetSeparatorColour(ChooseColour(sepColour_)); });
  connect(JvXPButton3, &QPushButton::clicked, this, [this] { SeparatorDefaults(); });

  CheckBox_DivDesc = Check(TabSheet7, "CheckBox_DivDesc", Translate("Dividere le descrizioni lunghe del dettaglio"));
  CheckBox8 = Check(TabSheet7, "CheckBox8", Translate("Ridurre i caratteri in modo automatico"));
  CheckBox_Retro = Check(TabSheet7, "CheckBox_Retro", Translate("Consente di stampare una pagina aggiuntiva finale"));
  lay->addWidget(CheckBox_DivDesc, row++, 0, 1, 2);
  lay->addWidget(CheckBox8, row++, 0, 1, 2);
  auto* cols = new QWidget(TabSheet7);
  auto* cl = new QHBoxLayout(cols);
  CheckBox9 = Check(cols, "CheckBox9", Translate("Dettaglio su pi\xF9 colonne"));
  SpinEdit10 = Spin(cols, "SpinEdit10", 0, 20);
  Edit2 = Edit(cols, "Edit2");
  cl->addWidget(CheckBox9);
  cl->addWidget(Lbl(cols, "Label_SpinEdit10", Translate("N. colonne")));
  cl->addWidget(SpinEdit10);
  cl->addWidget(Lbl(cols, "Label_Edit2", Translate("Larghezza")));
  cl->addWidget(Edit2);
  // These searches run from the dialog root and depend on the label names given in the two lines
  // above.
  findChild<QLabel*>("Label_SpinEdit10")->setBuddy(SpinEdit10);
  findChild<QLabel*>("Label_Edit2")->setBuddy(Edit2);
  cl->addStretch(1);
  lay->addWidget(cols, row++, 0, 1, 2);
  connect(CheckBox9, &QCheckBox::toggled, this, [this] { UpdateVisibility(); });
  // The final-page box is created with the two checks above but placed after the columns row.
  lay->addWidget(CheckBox_Retro, row++, 0, 1, 2);
  auto* bc = new QWidget(TabSheet7);
  auto* bl = new QHBoxLayout(bc);
  SpinEdit_RdCb = Spin(bc, "SpinEdit_RdCb", 0, 99);
  Edit_SpCb2 = Edit(bc, "Edit_SpCb2");
  SpinEdit_CaCb = Spin(bc, "SpinEdit_CaCb", 0, 999);
  bl->addWidget(Lbl(bc, "Label_RdCb", Translate("Riduzione modulo codice a barre in %")));
  bl->addWidget(SpinEdit_RdCb);
  bl->addWidget(Lbl(bc, "Label_SpCb2", Translate("Spessore modulo codice a barre")));
  bl->addWidget(Edit_SpCb2);
  bl->addWidget(Lbl(bc, "Label_CaCb", Translate("Lunghezza max in caratteri del codice a barre")));
  bl->addWidget(SpinEdit_CaCb);
  bl->addStretch(1);
  lay->addWidget(bc, row++, 0, 1, 2);
  Edit1 = Edit(TabSheet7, "Edit1", 0);
  // The filter lets a double-click on an empty notes edit copy in its placeholder; see
  // eventFilter.
  Edit1->installEventFilter(this);
  lay->addWidget(Lbl(TabSheet7, "Label_Edit1", Translate("Annotazioni")), row, 0);
  lay->addWidget(Edit1, row++, 1);
  lay->setRowStretch(row, 1);
}

// Lays the grid commands out in two rows, eight in the first and nine in the second. layout() is
// the main QVBoxLayout from the constructor, so this panel sits below the tabs and the constructor
// must build it after that layout exists.
void TFormModPdP::BuildCommands() {
  auto* box = new QWidget(this);
  box->setObjectName("Panel_Comandi");
  auto* g = new QGridLayout(box);
  BitBtn1 = Btn(box, "BitBtn1", Translate("OK"));
  BitBtn2 = Btn(box, "BitBtn2", Translate("Annulla"));
  BitBtn3 = Btn(box, "BitBtn3", Translate("Importa"), Translate("Copia i dati da un altro file parametri"));
  BitBtn4_car = Btn(box, "BitBtn4_car", Translate("Carattere"));
  BitBtn6_dis = Btn(box, "BitBtn6_dis", Translate("Disegno"));
  BitBtn7_Col = Btn(box, "BitBtn7_Col", Translate("Colore"));
  BitBtn7_All = Btn(box, "BitBtn7_All", Translate("Allinea"));
  Button_Dis = Btn(box, "Button_Dis", Translate("Disattiva"),
                   Translate("Consente di disattivare e non far stampare il parametro"));
  Button_Att = Btn(box, "Button_Att", Translate("Attiva"));
  BitBtn5_dupl = Btn(box, "BitBtn5_dupl", Translate("Duplica riga"));
  BitBtn8 = Btn(box, "BitBtn8", Translate("Cancella riga"));
  BitBtn13 = Btn(box, "BitBtn13", Translate("Copia riga in appunti"));
  BitBtn14 = Btn(box, "BitBtn14", Translate("Aggiungi riga in appunti"));
  CheckBox_Taglia = Check(box, "CheckBox_Taglia", Translate("Taglia"));
  BitBtn15 = Btn(box, "BitBtn15", Translate("Incolla da appunti"));
  Button_calc = Btn(box, "Button_calc", Translate("Calcolatrice"));
  Button_Adatta = Btn(box, "Button_Adatta", Translate("Adatta"),
                      Translate("Adatta la larghezza delle colonne al contenuto delle stesse nella tabella"));
  QWidget* first[] = {BitBtn4_car, BitBtn6_dis, BitBtn7_Col, BitBtn7_All, Button_Dis, Button_Att, BitBtn5_dupl, BitBtn8};
  QWidget* second[] = {BitBtn13, BitBtn14, CheckBox_Taglia, BitBtn15, Button_Adatta, Button_calc, BitBtn3, BitBtn1,
                       BitBtn2};
  int c = 0;
  for (auto* w : first) g->addWidget(w, 0, c++);
  c = 0;
  for (auto* w : second) g->addWidget(w, 1, c++);
  layout()->addWidget(box);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { SaveAndClose(); });
  // reject is virtual, so this connection reaches TFormModPdP::reject and its check for unsaved
  // changes.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ImportClick(); });
  connect(BitBtn4_car, &QPushButton::clicked, this, [this] { FontClick(); });
  connect(BitBtn6_dis, &QPushButton::clicked, this, [this] { ShapeKindClick(); });
  connect(BitBtn7_Col, &QPushButton::clicked, this, [this] { ColourClick(); });
  connect(BitBtn7_All, &QPushButton::clicked, this, [this] { AlignClick(); });
  connect(Button_Dis, &QPushButton::clicked, this, [this] { SetOffCell(true); });
  connect(Button_Att, &QPushButton::clicked, this, [this] { SetOffCell(false); });
  // GridOf gives null when no grid is current, and then nothing happens. The row is not checked
  // here because UpdateCommands enables the button only when rowOk.
  connect(BitBtn5_dupl, &QPushButton::clicked, this, [this] {
    auto& e = gModPdpEdit;
    if (TStringGrid* g = GridOf(e.CurrentGrid)) {
      DuplicateGridRow(g->Data(), e.CurrentGrid, e.CurrentRow);
      g->Refresh();
    }
  });
  connect(BitBtn8, &QPushButton::clicked, this, [this] {
    auto& e = gModPdpEdit;
    if (TStringGrid* g = GridOf(e.CurrentGrid)) {
      DeleteGridRow(g->Data(), e.CurrentGrid, e.CurrentRow);
      g->Refresh();
    }
  });
  connect(BitBtn13, &QPushButton::clicked, this, [this] { ClipboardClick(false); });
  connect(BitBtn14, &QPushButton::clicked, this, [this] { ClipboardClick(true); });
  // Only the captions change here; ClipboardClick reads the same box to decide whether to delete
  // the row after copying.
  connect(CheckBox_Taglia, &QCheckBox::toggled, this, [this](bool on) {
    BitBtn13->setText(ToQ(Translate(on ? "Taglia riga" : "Copia riga in appunti")));
    BitBtn14->setText(ToQ(Translate(on ? "Taglia e aggiungi riga" : "Aggiungi riga in appunti")));
  });
  // The row is noted before the paste, then the cursor is put back on it with a column of at least
  // 1, which also refreshes the enabled commands.
  connect(BitBtn15, &QPushButton::clicked, this, [this] {
    auto& e = gModPdpEdit;
    if (TStringGrid* g = GridOf(e.CurrentGrid)) {
      const int row = e.CurrentRow;
      PasteClipboardRows(g->Data(), e.CurrentGrid, row);
      g->Refresh();
      SetCurrentCell(e.CurrentGrid, std::max(e.CurrentCol, 1), row);
    }
  });
  connect(Button_calc, &QPushButton::clicked, this, [] { ShowCalculator("", false); });
  connect(Button_Adatta, &QPushButton::clicked, this, [this] { FitGridColumns(); });
}

// All three double-click cases return true, so the default double-click handling of these widgets
// (such as word selection in Edit1) never runs. For Label1, a height from 290 to 296, for example
// 293, becomes 297 and the top space becomes 4; 289 or 300 are left alone. Other events pass
// through to QDialog.
bool TFormModPdP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Label1) {
      if (SpinEdit1->value() >= 290 && SpinEdit1->value() <= 296) {
        SpinEdit1->setValue(297);
        SpinEdit3->setValue(4);
      }
      return true;
    }
    if (watched == Edit1) {
      // The placeholder is the first word of the template name, set by SetTemplateName.
      if (IsBlank(FromQ(Edit1->text()))) Edit1->setText(Edit1->placeholderText());
      return true;
    }
    if (watched == RichEdit1->viewport()) {
      // helpPath_ is filled by LoadHelp; while it is empty the double-click does nothing.
      if (!helpPath_.empty()) ShowHelpFile(helpPath_);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Column and tab widths depend on the window width, so they are recomputed on every resize.
void TFormModPdP::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitGridColumns();
}

void TFormModPdP::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The grid look may have changed in the parameters window since the last use.
  for (TStringGrid* g : {StringGrid1, StringGrid3, StringGrid6, StringGrid7}) {
    ApplyGridStyle(*g);
    g->Refresh();
  }
  FitGridColumns();
}

// The tab width is client / 8 - 1 when the window is wider than 487 pixels: 1220 gives 152 - 1 =
// 151. At 487 or less each tab keeps its natural width. Each column is as wide as its widest cell,
// header rows included, plus 10, with a minimum of 24.
void TFormModPdP::FitGridColumns() {
  // A wide window shares its width among the tabs.
  const int client = width();
  static_cast<TPageControl*>(PageControl1)->Bar()->SetTabWidth(client > 487 ? client / 8 - 1 : 0);
  for (TStringGrid* g : {StringGrid1, StringGrid3, StringGrid6, StringGrid7}) {
    GridData& d = g->Data();
    const QFontMetrics fm = g->fontMetrics();
    // Narrow windows: no column wider than about ten characters.
    const int most = width() < 1200 ? fm.horizontalAdvance(QStringLiteral("0000000000")) + 10 : 100000;
    for (int c = 0; c < d.ColCount(); ++c) {
      int w = 24;
      for (int r = 0; r < d.RowCount(); ++r) w = std::max(w, fm.horizontalAdvance(ToQ(d.Cell(c, r))) + 10);
      d.SetColWidth(c, std::min(w, most));
    }
    g->Refresh();
  }
}

// Fills the description box and sets helpPath_, which the double-click in eventFilter opens.
void TFormModPdP::LoadHelp() { LoadHelpRtfEx("FormModPdP", 108, *RichEdit1, helpPath_); }

// Stores the colour for ReadIntoTemplate and shows it as the button's background through a style
// sheet.
void TFormModPdP::SetSeparatorColour(int colour) {
  sepColour_ = colour;
  const QColor q = ToQColor(static_cast<TColor>(colour));
  Panel_sep->setStyleSheet(QStringLiteral("background-color: %1").arg(q.name()));
}

// Gives null for kEdNoGrid and for any other number. Callers either test the result or are reached
// only after checking the grid.
TStringGrid* TFormModPdP::GridOf(int grid) const {
  switch (grid) {
    case kEdDataGrid: return StringGrid1;
    case kEdDetailGrid: return StringGrid3;
    case kEdConstGrid: return StringGrid6;
    case kEdSchemaGrid: return StringGrid7;
    default: return nullptr;
  }
}

// The shared state takes the given cell as is, but the grid cursor is clamped to the first
// non-fixed cell. A click on header row 0 (with one fixed row) leaves CurrentRow 0, so rowOk is
// false and the row commands stay off. OnSelectCell is detached while the cursor moves, so the
// move does not call back into this method.
void TFormModPdP::SetCurrentCell(int grid, int col, int row) {
  auto& e = gModPdpEdit;
  e.CurrentGrid = grid;
  e.CurrentCol = col;
  e.CurrentRow = row;
  if (TStringGrid* g = GridOf(grid)) {
    GridData& d = g->Data();
    if (d.Row() != row || d.Col() != col) {
      auto hook = g->OnSelectCell;
      g->OnSelectCell = nullptr;
      d.SetCurrent(std::max(col, d.FixedCols), std::max(row, d.FixedRows));
      g->OnSelectCell = hook;
    }
  }
  UpdateCommands();
}

// The font button is off on the two alignment columns, Disegno works on the schema columns up to
// kScY2, and Colore only on the line and fill columns. Each test also requires a current grid and
// a row of at least 1.
void TFormModPdP::UpdateCommands() {
  const auto& e = gModPdpEdit;
  const bool field = IsFieldGridNo(e.CurrentGrid);
  const bool schema = e.CurrentGrid == kEdSchemaGrid;
  const bool rowOk = e.CurrentGrid != kEdNoGrid && e.CurrentRow >= 1;
  const bool alignCol = e.CurrentCol == kFcAlign1 || e.CurrentCol == kFcAlign2;
  BitBtn4_car->setEnabled(field && rowOk && !alignCol);
  BitBtn7_All->setEnabled(field && rowOk);
  BitBtn6_dis->setEnabled(schema && rowOk && e.CurrentCol <= kScY2);
  BitBtn7_Col->setEnabled(schema && rowOk && (e.CurrentCol == kScLine || e.CurrentCol == kScFill));
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn5_dupl, BitBtn8, BitBtn13, BitBtn14, BitBtn15,
                                                    CheckBox_Taglia, Button_Adatta})
    w->setEnabled(rowOk);
  Button_Tab->setEnabled(e.CurrentGrid == kEdConstGrid && rowOk);
  bool off = false;
  // For a field row exactly one of Disattiva and Attiva is shown, chosen by the off cell; on any
  // other grid neither is shown.
  if (field && rowOk) off = IsYes(GridOf(e.CurrentGrid)->Data().Cell(kFcOff, e.CurrentRow));
  const bool align = field && rowOk;
  Button_Dis->setVisible(align && !off);
  Button_Att->setVisible(align && off);
}

// Scans every label in the dialog for each call, and hides or shows those whose buddy is box;
// labels without a buddy are never touched.
void TFormModPdP::ShowWithCaption(QWidget* box, bool on) {
  box->setVisible(on);
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == box) l->setVisible(on);
}

// Each image box shows its inputs only while its own Inserire box is checked. The separator,
// columns and barcode groups follow their checkboxes in the same way.
void TFormModPdP::UpdateVisibility() {
  for (int i = 0; i < 4; ++i) {
    const bool on = CheckBoxIm[i]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{SpinEditImX1[i], SpinEditImX2[i], SpinEditImY1[i],
                                                      SpinEditImY2[i], EditIm[i], CheckBox_CtrX[i], CheckBox_CtrY[i],
                                                      ButtonIm[i]}) {
      ShowWithCaption(w, on);
    }
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_sepX1, Edit_sepX2, Edit_sepSp, Panel_sep, CheckBox_PrzDiv,
                                                    CheckBox_Dopo, JvXPButton3})
    ShowWithCaption(w, CheckBox_sep->isChecked());
  ShowWithCaption(SpinEdit10, CheckBox9->isChecked());
  ShowWithCaption(Edit2, CheckBox9->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_xCb, Edit_suCb, Edit_hCb, Edit_SpCb, CheckBox_CfCb})
    ShowWithCaption(w, CheckBox_Cb->isChecked());
  const auto& e = gModPdpEdit;
  // The Pdf duplicate button needs image 1 inserted and a twin path different from the current
  // one.
  Button_Pdf->setVisible(CheckBoxIm[0]->isChecked() && e.TemplatePath != e.TwinPath);
}

// Azzera hides the amount inputs and leaves the button always enabled. Riduci shows only the X
// amount, captioned as a percentage. Trasla shows both amounts. Outside Azzera the button needs X
// or Y checked.
void TFormModPdP::UpdateCoordTool() {
  const bool clear = RadioButton_Azzera->isChecked();
  const bool scale = RadioButton_Riduci->isChecked();
  Button_Trasla->setText(ToQ(Translate(clear ? "Azzera" : scale ? "Riduci" : "Trasla")));
  Label_TrX->setText(ToQ(Translate(scale ? "riduci in % di" : "trasla la X di")));
  // The Y caption never changes, because its row is hidden in every mode except Trasla.
  Label_TrY->setText(ToQ(Translate("trasla la Y di")));
  CheckBox_X->setVisible(!clear);
  CheckBox_Y->setVisible(!clear);
  Label_TrX->setVisible(!clear);
  Edit_TrX->setVisible(!clear);
  Label_TrY->setVisible(!clear && !scale);
  Edit_TrY->setVisible(!clear && !scale);
  Button_Trasla->setEnabled(clear || CheckBox_X->isChecked() || CheckBox_Y->isChecked());
}

// Drops the folder first and then the extension, so dots in folder names do not count. For
// "modelli/Fattura_A.ext" the title ends in Fattura_A and the placeholder becomes "Fattura", the
// trimmed name cut at its first blank or underscore.
void TFormModPdP::SetTemplateName(const std::string& path) {
  std::string base = path;
  const auto sep = base.find_last_of("/\\");
  if (sep != std::string::npos) base = base.substr(sep + 1);
  const auto dot = base.find_last_of('.');
  if (dot != std::string::npos) base.resize(dot);
  setWindowTitle(ToQ(Translate("Modifica File Parametri ") + base));
  std::string word = TrimText(base);
  const auto blank = word.find_first_of(" _");
  if (blank != std::string::npos) word.resize(blank);
  Edit1->setPlaceholderText(ToQ(word));
}

// The top and left offsets come from gModPdp itself and not from the template. The extent computed
// at the end is stored in gModPdpEdit.Extent, so CentreSchema and SeparatorDefaults use the extent
// of the last fill, not unsaved grid edits.
void TFormModPdP::FillFromTemplate() {
  const TDocTemplate& t = gModPdp.Template;
  SpinEdit1->setValue(t.SheetHeight);
  SpinEdit2->setValue(t.SheetWidth);
  SpinEdit3->setValue(gModPdp.DocTopOffset);
  SpinEdit4->setValue(gModPdp.DocLeftOffset);
  SpinEdit5->setValue(t.DetailTop);
  SpinEdit6->setValue(t.DetailBottom);
  SpinEdit7->setValue(t.DetailPitch);
  FillFieldGrid(StringGrid1->Data(), kEdDataGrid, t);
  FillFieldGrid(StringGrid3->Data(), kEdDetailGrid, t);
  FillFieldGrid(StringGrid6->Data(), kEdConstGrid, t);
  FillShapeGrid(StringGrid7->Data(), t);
  for (TStringGrid* g : {StringGrid1, StringGrid3, StringGrid6, StringGrid7}) g->Refresh();
  for (int i = 0; i < 4; ++i) {
    const auto& im = t.Images[static_cast<std::size_t>(i)];
    CheckBoxIm[i]->setChecked(im.Insert);
    SpinEditImX1[i]->setValue(im.X1);
    SpinEditImX2[i]->setValue(im.X2);
    SpinEditImY1[i]->setValue(im.Y1);
    SpinEditImY2[i]->setValue(im.Y2);
    EditIm[i]->setText(ToQ(im.FileName));
    CheckBox_CtrX[i]->setChecked(im.CentreX);
    CheckBox_CtrY[i]->setChecked(im.CentreY);
  }
  CheckBox2->setChecked(t.StretchDraw);
  CheckBox_Cb->setChecked(t.DetailBarcodeOn);
  SetNum(Edit_xCb, t.DetailBarcodeX);
  SetNum(Edit_suCb, t.DetailBarcodeAbove);
  SetNum(Edit_hCb, t.DetailBarcodeHeight);
  SetNum(Edit_SpCb, t.DetailBarcodeModule);
  CheckBox_CfCb->setChecked(t.DetailBarcodeDigits);
  SpinEdit14->setValue(t.FontSizeDelta);
  // If both double flags are set, vertical wins.
  if (t.DoubleVertical)
    RadioButton_StDpVt->setChecked(true);
  else if (t.DoubleHorizontal)
    RadioButton_StDpOr->setChecked(true);
  else
    RadioButton_StDpNo->setChecked(true);
  CheckBox_sep->setChecked(t.SeparatorOn);
  SetNum(Edit_sepX1, t.SeparatorX1);
  SetNum(Edit_sepX2, t.SeparatorX2);
  SetNum(Edit_sepSp, t.SeparatorSpace);
  SetSeparatorColour(t.SeparatorColour);
  CheckBox_PrzDiv->setChecked(t.SeparatorOnlyWithAmount);
  CheckBox_Dopo->setChecked(t.SeparatorAfter);
  CheckBox_DivDesc->setChecked(t.SplitLongDescriptions);
  CheckBox8->setChecked(t.AutoShrink);
  CheckBox9->setChecked(t.MultiColumn);
  SpinEdit10->setValue(t.ColumnCount);
  SetNum(Edit2, t.ColumnWidth);
  CheckBox_Retro->setChecked(t.FinalPage);
  SpinEdit_RdCb->setValue(t.BarcodeReductionPct);
  SetNum(Edit_SpCb2, t.DefaultModule);
  SpinEdit_CaCb->setValue(t.BarcodeMaxChars);
  Edit1->setText(ToQ(t.TemplateNotes));

  const TSchemaExtent x = ComputeSchemaExtent(t);
  gModPdpEdit.Extent = x;
  auto num = [](double v) { return FormatNum(kCode, false, v); };
  Label_SchemaX->setText(
      ToQ(Translate("Dimensioni Schema: - Orizzontali Min ") + num(x.MinX) + "   Max " + num(x.MaxX)));
  Label_SchemaY->setText(ToQ(Translate("- Verticali Min ") + num(x.MinY) + "   Max " + num(x.MaxY)));
  const auto& segue = t.DataFields[13];
  Label_Segue->setText(
      ToQ(Translate("Scritta * * * SEGUE * * *") + " x1=" + num(segue.x1) + "  y1=" + num(segue.y1)));
  // Runs last so the visible groups match the checkboxes just set, whether or not their toggled
  // signals fired.
  UpdateVisibility();
}

// The mirror of FillFromTemplate. The single bad flag is passed to every grid and number read; the
// spin edits cannot produce a bad value.
void TFormModPdP::ReadIntoTemplate(bool& bad) {
  TDocTemplate& t = gModPdp.Template;
  t.SheetHeight = SpinEdit1->value();
  t.SheetWidth = SpinEdit2->value();
  gModPdp.DocTopOffset = SpinEdit3->value();
  gModPdp.DocLeftOffset = SpinEdit4->value();
  t.DetailTop = SpinEdit5->value();
  t.DetailBottom = SpinEdit6->value();
  t.DetailPitch = SpinEdit7->value();
  ReadFieldGrid(StringGrid1->Data(), kEdDataGrid, t, bad);
  ReadFieldGrid(StringGrid3->Data(), kEdDetailGrid, t, bad);
  ReadFieldGrid(StringGrid6->Data(), kEdConstGrid, t, bad);
  ReadShapeGrid(StringGrid7->Data(), t, bad);
  for (int i = 0; i < 4; ++i) {
    auto& im = t.Images[static_cast<std::size_t>(i)];
    im.Insert = CheckBoxIm[i]->isChecked();
    im.X1 = SpinEditImX1[i]->value();
    im.X2 = SpinEditImX2[i]->value();
    im.Y1 = SpinEditImY1[i]->value();
    im.Y2 = SpinEditImY2[i]->value();
    im.FileName = FromQ(EditIm[i]->text());
    im.CentreX = CheckBox_CtrX[i]->isChecked();
    im.CentreY = CheckBox_CtrY[i]->isChecked();
  }
  t.StretchDraw = CheckBox2->isChecked();
  t.DetailBarcodeOn = CheckBox_Cb->isChecked();
  t.DetailBarcodeX = ReadNum(Edit_xCb, bad);
  t.DetailBarcodeAbove = ReadNum(Edit_suCb, bad);
  t.DetailBarcodeHeight = ReadNum(Edit_hCb, bad);
  t.DetailBarcodeModule = ReadNum(Edit_SpCb, bad);
  t.DetailBarcodeDigits = CheckBox_CfCb->isChecked();
  t.FontSizeDelta = SpinEdit14->value();
  t.DoubleVertical = RadioButton_StDpVt->isChecked();
  t.DoubleHorizontal = RadioButton_StDpOr->isChecked();
  t.SeparatorOn = CheckBox_sep->isChecked();
  t.SeparatorX1 = ReadNum(Edit_sepX1, bad);
  t.SeparatorX2 = ReadNum(Edit_sepX2, bad);
  t.SeparatorSpace = ReadNum(Edit_sepSp, bad);
  t.SeparatorColour = sepColour_;
  t.SeparatorOnlyWithAmount = CheckBox_PrzDiv->isChecked();
  t.SeparatorAfter = CheckBox_Dopo->isChecked();
  t.SplitLongDescriptions = CheckBox_DivDesc->isChecked();
  t.AutoShrink = CheckBox8->isChecked();
  t.MultiColumn = CheckBox9->isChecked();
  t.ColumnCount = SpinEdit10->value();
  t.ColumnWidth = ReadNum(Edit2, bad);
  t.FinalPage = CheckBox_Retro->isChecked();
  t.BarcodeReductionPct = SpinEdit_RdCb->value();
  t.DefaultModule = ReadNum(Edit_SpCb2, bad);
  t.BarcodeMaxChars = SpinEdit_CaCb->value();
  t.TemplateNotes = FromQ(Edit1->text());
}

// Saves the whole gModPdp state, reads the controls into it, keeps the resulting template and
// restores the state. The presets thus see unsaved edits without the global template changing; bad
// numbers are ignored here.
TDocTemplate TFormModPdP::CurrentTemplate() {
  const TModPdpState saved = gModPdp;
  bool bad = false;
  ReadIntoTemplate(bad);
  TDocTemplate t = gModPdp.Template;
  gModPdp = saved;
  return t;
}

// Finds the element under a point of the document preview and shows it. Any grid number without a
// grid returns early, the schema tab is the fallback for the fourth grid, and column 1 of the hit
// row is selected and scrolled into view.
void TFormModPdP::SelectAt(int x, int y) {
  const TDocEditHit hit = FindDocElementAt(gModPdp.Template, x, y);
  TStringGrid* g = GridOf(hit.Grid);
  if (!g) return;
  QWidget* tab = hit.Grid == kEdDataGrid     ? TabSheet2
                 : hit.Grid == kEdDetailGrid ? TabSheet3
                 : hit.Grid == kEdConstGrid  ? TabSheet4
                                             : TabSheet5;
  PageControl1->setCurrentWidget(tab);
  SetCurrentCell(hit.Grid, 1, hit.Row);
  g->Refresh();
  g->scrollTo(g->IndexOf(1, hit.Row));
}

// Unlike CurrentTemplate, the read into gModPdp here is kept. The Y amount is read only in move
// mode and is 0 otherwise. When the tool succeeds, FillFromTemplate redraws every control and the
// extent labels.
void TFormModPdP::TransformCoords() {
  // The edits not yet confirmed go into the template first, so the tool
  // neither loses them nor works on stale values.
  bool bad = false;
  ReadIntoTemplate(bad);
  ReportBadNumbers(bad);
  TCoordTool tool;
  tool.Mode = RadioButton_Azzera->isChecked() ? kCoordClear : RadioButton_Riduci->isChecked() ? kCoordScale : kCoordMove;
  bool badTool = false;
  tool.FromX = ReadNum(Edit_daX, badTool);
  tool.ToX = ReadNum(Edit_aX, badTool);
  tool.FromY = ReadNum(Edit_daY, badTool);
  tool.ToY = ReadNum(Edit_aY, badTool);
  tool.AmountX = ReadNum(Edit_TrX, badTool);
  tool.AmountY = tool.Mode == kCoordMove ? ReadNum(Edit_TrY, badTool) : 0;
  tool.X = CheckBox_X->isChecked();
  tool.Y = CheckBox_Y->isChecked();
  if (badTool) {
    ShowErrorTr("Valori impostati non corretti");
    return;
  }
  if (!TransformTemplateCoords(gModPdp.Template, gModPdp.DocTopOffset, gModPdp.DocLeftOffset, tool)) return;
  FillFromTemplate();
}

// Header rows are ignored. The off column toggles, prefix and suffix columns and the schema note
// pick from tables, and any other cell presses the first enabled command. For example, on a data
// grid's alignment column the font button is off and the two schema buttons are off, so Allinea
// runs.
void TFormModPdP::CellDoubleClick(int grid, int col, int row) {
  if (row < 1) return;
  GridData& d = GridOf(grid)->Data();
  if (IsFieldGridNo(grid) && col == kFcOff) {
    SetOffCell(!IsYes(d.Cell(kFcOff, row)));
    return;
  }
  if (IsFieldGridNo(grid) && (col == kFcPrefix || col == kFcSuffix)) {
    const bool pre = col == kFcPrefix;
    d.SetCell(col, row, PickFromValueTable(Translate(pre ? "Prefisso" : "Suffisso"),
                                           pre ? "TabPdpPrefisso.tab" : "TabPdpSuffisso.tab", d.Cell(col, row), true,
                                           true));
    GridOf(grid)->Refresh();
    return;
  }
  if (grid == kEdSchemaGrid && col == kScNote) {
    d.SetCell(col, row, PickFromValueTable(Translate("Tipo Figura"), "TpFigura.tab", d.Cell(col, row), true, true));
    GridOf(grid)->Refresh();
    return;
  }
  for (QPushButton* b : {BitBtn4_car, BitBtn6_dis, BitBtn7_Col, BitBtn7_All})
    if (b->isEnabled()) {
      b->click();
      return;
    }
}

// Columns after kFcAlign1 edit the second font group, others the first. Each group is three cells:
// name, style bits (1 bold, 2 italic, 4 underline, 8 strike out) and size. A style of "5" opens
// the dialog bold and underlined.
void TFormModPdP::FontClick() {
  auto& e = gModPdpEdit;
  if (!IsFieldGridNo(e.CurrentGrid) || e.CurrentRow < 1) return;
  TStringGrid* g = GridOf(e.CurrentGrid);
  GridData& d = g->Data();
  const int base = e.CurrentCol > kFcAlign1 ? kFcFont2 : kFcFont1;
  const int r = e.CurrentRow;
  bool bad = false;
  const int style = static_cast<int>(ParseIntFlag(d.Cell(base + 1, r), bad));
  int size = static_cast<int>(ParseIntFlag(d.Cell(base + 2, r), bad));
  // Sizes outside 6..72 are pulled into range, so an empty or bad cell still opens a usable font.
  size = std::clamp(size, 6, 72);
  QFont f(IsBlank(d.Cell(base, r)) ? QStringLiteral("Arial") : ToQ(d.Cell(base, r)), size);
  f.setBold(style & 1);
  f.setItalic(style & 2);
  f.setUnderline(style & 4);
  f.setStrikeOut(style & 8);
  QFontDialog dialog(f, this);
  if (ui::ExecModal(dialog) != QDialog::Accepted) return;
  const QFont q = dialog.selectedFont();
  const int newStyle = (q.bold() ? 1 : 0) | (q.italic() ? 2 : 0) | (q.underline() ? 4 : 0) | (q.strikeOut() ? 8 : 0);
  d.SetCell(base, r, FromQ(q.family()));
  // Style 0 is stored as an empty cell. A font without a point size (pointSize() <= 0) keeps the
  // size shown before.
  d.SetCell(base + 1, r, newStyle ? std::to_string(newStyle) : std::string());
  d.SetCell(base + 2, r, std::to_string(std::clamp(q.pointSize() > 0 ? q.pointSize() : size, 6, 72)));
  g->Refresh();
}

// The current kind is the first character of the trimmed cell if it is 1 to 6, else 1: "3" gives
// 3, while "" and "9" give 1.
void TFormModPdP::ShapeKindClick() {
  auto& e = gModPdpEdit;
  if (e.CurrentGrid != kEdSchemaGrid || e.CurrentRow < 1) return;
  GridData& d = StringGrid7->Data();
  const std::string cur = TrimText(d.Cell(kScKind, e.CurrentRow));
  int kind = (!cur.empty() && cur[0] >= '1' && cur[0] <= '6') ? cur[0] - '0' : 1;
  if (!ChooseShapeKind(kind)) return;
  d.SetCell(kScKind, e.CurrentRow, ShapeKindText(kind));
  StringGrid7->Refresh();
}

// The fill column is edited only when it is current; in every other case the line column is used.
// A negative choice is an error, and 0 is stored as an empty cell.
void TFormModPdP::ColourClick() {
  auto& e = gModPdpEdit;
  if (e.CurrentGrid != kEdSchemaGrid || e.CurrentRow < 1) return;
  const int col = e.CurrentCol == kScFill ? kScFill : kScLine;
  GridData& d = StringGrid7->Data();
  bool bad = false;
  const int cur = static_cast<int>(ParseIntFlag(d.Cell(col, e.CurrentRow), bad));
  const int chosen = ChooseColour(cur);
  if (chosen < 0) {
    ShowErrorTr("Colore selezionato errato");
    return;
  }
  d.SetCell(col, e.CurrentRow, chosen == 0 ? std::string() : std::to_string(chosen));
  StringGrid7->Refresh();
}

// Columns after kFcAlign1 edit the second alignment, others the first. An alignment of 0 is stored
// as an empty cell.
void TFormModPdP::AlignClick() {
  auto& e = gModPdpEdit;
  if (!IsFieldGridNo(e.CurrentGrid) || e.CurrentRow < 1) return;
  const int col = e.CurrentCol > kFcAlign1 ? kFcAlign2 : kFcAlign1;
  GridData& d = GridOf(e.CurrentGrid)->Data();
  bool bad = false;
  int a = static_cast<int>(ParseIntFlag(d.Cell(col, e.CurrentRow), bad));
  if (!ChooseAlignment(a)) return;
  d.SetCell(col, e.CurrentRow, a == 0 ? std::string() : std::to_string(a));
  GridOf(e.CurrentGrid)->Refresh();
}

void TFormModPdP::SetOffCell(bool off) {
  auto& e = gModPdpEdit;
  if (!IsFieldGridNo(e.CurrentGrid) || e.CurrentRow < 1) return;
  // The off cell holds gText.YesLetter or nothing; UpdateCommands then swaps Disattiva and Attiva.
  GridOf(e.CurrentGrid)->Data().SetCell(kFcOff, e.CurrentRow, off ? gText.YesLetter : std::string());
  GridOf(e.CurrentGrid)->Refresh();
  UpdateCommands();
}

// With Taglia checked the row is deleted, but only after the copy succeeded.
void TFormModPdP::ClipboardClick(bool append) {
  auto& e = gModPdpEdit;
  TStringGrid* g = GridOf(e.CurrentGrid);
  if (!g || e.CurrentRow < 1) return;
  if (!CopyRowToClipboard(g->Data(), e.CurrentGrid, e.CurrentRow, append)) return;
  if (CheckBox_Taglia->isChecked()) {
    DeleteGridRow(g->Data(), e.CurrentGrid, e.CurrentRow);
    g->Refresh();
  }
}

// Loads the chosen file's parameters into gModPdp and refills the window. This function leaves
// gModPdpEdit.TemplatePath as is, so a later save goes to the template being edited.
void TFormModPdP::ImportClick() {
  const std::string ext = GetDocTemplateExt();
  if (!ChooseFileDialog(Translate("Parametri da copiare"), Translate("Copia"), "", false, "",
                        Translate("File parametri") + "|*." + ext + "|" + Translate("Tutti") + " *.*|*.*", ext,
                        GetArchiveFolder()))
    return;
  const std::string file = gSceltaFile.LastChosenFile;
  if (file.empty() || !LoadDocTemplate(ChosenPath(file))) return;
  FillFromTemplate();
}

// An empty answer changes nothing. A name without an extension gets ".bmp", and unless Riporta
// percorso is checked the folder is dropped: "img/logo" becomes "logo.bmp".
void TFormModPdP::BrowseImage(int i) {
  std::string file =
      AskStandardFileName(Translate("File Immagine da inserire"), FromQ(EditIm[i]->text()), false,
                          "File|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;*.jpeg|File PNG|*.png|File BitMap|*.bmp",
                          GetArchiveFolder());
  if (file.empty()) return;
  if (GetExtNoDot(file).empty()) file += ".bmp";
  if (!CheckBox_cart->isChecked()) {
    const auto sep = file.find_last_of("/\\");
    if (sep != std::string::npos) file = file.substr(sep + 1);
  }
  EditIm[i]->setText(ToQ(file));
}

// A blank name does nothing. The font goes to the three field grids only, never to the schema
// grid.
void TFormModPdP::AssignFontClick() {
  const std::string font = FromQ(Edit_Car->text());
  if (IsBlank(font)) return;
  AssignFieldFont({&StringGrid1->Data(), &StringGrid3->Data(), &StringGrid6->Data()}, font);
  for (TStringGrid* g : {StringGrid1, StringGrid3, StringGrid6}) g->Refresh();
  ShowMsgTr("Operazione (Assegna caratteri) terminata");
}

// The refresh and the message happen only when ResizeFieldFonts reports success.
void TFormModPdP::ResizeFontsClick() {
  const bool reduce = RadioButton_RidCar->isChecked();
  if (!ResizeFieldFonts({&StringGrid1->Data(), &StringGrid3->Data(), &StringGrid6->Data()}, SpinEdit_RidCar->value(),
                        reduce))
    return;
  for (TStringGrid* g : {StringGrid1, StringGrid3, StringGrid6}) g->Refresh();
  ShowMsgTr(reduce ? "Riduzione dei caratteri effettuata" : "Aumento dei caratteri effettuato");
}

// Uses the shape extent of the unsaved grids. With MinX 10 and MaxX 190 the middle is 100, so the
// left logo spans 10..100 and the right one 100..190, always at Y 1..42 and centred only
// horizontally.
void TFormModPdP::PresetImage1(bool right) {
  const TSchemaExtent x = ComputeShapeExtent(CurrentTemplate());
  const int mid = Trunc((x.MinX + x.MaxX) / 2);
  CheckBoxIm[0]->setChecked(true);
  EditIm[0]->setText("Logo1.bmp");
  SpinEditImX1[0]->setValue(right ? mid : Trunc(x.MinX));
  SpinEditImX2[0]->setValue(right ? Trunc(x.MaxX) : mid);
  SpinEditImY1[0]->setValue(1);
  SpinEditImY2[0]->setValue(42);
  CheckBox_CtrX[0]->setChecked(true);
  CheckBox_CtrY[0]->setChecked(false);
  UpdateVisibility();
}

void TFormModPdP::PresetWatermark() {
  const TSchemaExtent x = ComputeShapeExtent(CurrentTemplate());
  CheckBoxIm[1]->setChecked(true);
  EditIm[1]->setText("Logo1-f.bmp");
  SpinEditImX1[1]->setValue(Trunc(x.MinX + 3));
  SpinEditImX2[1]->setValue(Trunc(x.MaxX));
  SpinEditImY1[1]->setValue(SpinEdit5->value() + 3);
  SpinEditImY2[1]->setValue(SpinEdit6->value() + 12);
  CheckBox_CtrX[1]->setChecked(true);
  CheckBox_CtrY[1]->setChecked(true);
  UpdateVisibility();
}

// Sets only the corners of image 1 and keeps its file name. clampTo raises hi to lo when it is
// lower, so std::clamp always gets lo <= hi. With width 200, X2 lies in 188..199: a MaxX of 180
// gives 188. With height 300, Y2 lies in 288..297.
void TFormModPdP::PresetLetterhead() {
  const TSchemaExtent x = ComputeShapeExtent(CurrentTemplate());
  const int w = SpinEdit2->value(), h = SpinEdit1->value();
  auto clampTo = [](double v, int lo, int hi) { return std::clamp(Trunc(v), lo, std::max(lo, hi)); };
  CheckBoxIm[0]->setChecked(true);
  SpinEditImX1[0]->setValue(clampTo(x.MinX, 1, 10));
  SpinEditImX2[0]->setValue(clampTo(x.MaxX, w - 12, w - 1));
  SpinEditImY1[0]->setValue(clampTo(x.MinY, 1, 6));
  SpinEditImY2[0]->setValue(clampTo(x.MaxY, h - 12, h - 3));
  CheckBox_CtrX[0]->setChecked(false);
  CheckBox_CtrY[0]->setChecked(false);
  UpdateVisibility();
}

// Left space = (w - MaxX - MinX + 1) / 2, truncated and kept within 0..w. With w 200, MinX 10 and
// MaxX 170 it is 21 / 2 = 10.5, so 10.
void TFormModPdP::CentreSchema() {
  const auto& x = gModPdpEdit.Extent;
  const int w = SpinEdit2->value();
  SpinEdit4->setValue(std::clamp(Trunc((w - x.MaxX - x.MinX + 1) / 2), 0, std::max(0, w)));
}

// Reads Y1 of data row 14 and X1 of detail row 2 with one flag, so either bad number stops the
// change. Y 250.4 sets the detail end to round(251.4) = 251, and data row 14's X1 becomes the
// detail X1 plus 1.
void TFormModPdP::SegueLimit() {
  GridData& data = StringGrid1->Data();
  bool bad = false;
  const double y = ParseNumFlag(data.Cell(kFcY1, 14), bad, kCode);
  const double x = ParseNumFlag(StringGrid3->Data().Cell(kFcX1, 2), bad, kCode);
  if (bad) {
    ReportBadNumbers(bad);
    return;
  }
  SpinEdit6->setValue(static_cast<int>(std::nearbyint(y + 1)));
  data.SetCell(kFcX1, 14, NumText(x + 1));
  StringGrid1->Refresh();
}

// The separator runs from one unit inside the left edge of the last computed extent to one unit
// inside its right edge, with a space of 1.2 below.
void TFormModPdP::SeparatorDefaults() {
  const auto& x = gModPdpEdit.Extent;
  SetSeparatorColour(0x808080);
  SetNum(Edit_sepX1, x.MinX + 1);
  SetNum(Edit_sepX2, x.MaxX - 1);
  Edit_sepSp->setText(ToQ(NumText(1.2)));
}

// ---- Saving and closing

std::vector<std::string> TFormModPdP::ShownTemplateLines() {
  // Same save and restore as CurrentTemplate, so comparing the window with its snapshot never
  // changes gModPdp.
  const TModPdpState kept = gModPdp;
  bool bad = false;
  ReadIntoTemplate(bad);
  std::vector<std::string> lines = DocTemplateLines();
  gModPdp = kept;
  return lines;
}

// The snapshot that reject compares against; it must be taken after the window is fully filled.
void TFormModPdP::NoteTemplateShown() { linesShown_ = ShownTemplateLines(); }

// If storing fails the window stays open and Ok stays false.
void TFormModPdP::SaveAndClose() {
  auto& e = gModPdpEdit;
  if (!StoreDocTemplateFromEditor(e.TemplatePath)) return;
  e.Ok = true;
  accept();
}

// Also reached by Escape and by closing the window. With confirmations off, a change is saved
// without asking; Cancel keeps the window open, No closes it without saving, and an unchanged
// template closes at once.
void TFormModPdP::reject() {
  if (ShownTemplateLines() != linesShown_) {
    const int answer = gMessages.ConfirmationsOff
                           ? ui::kYes
                           : AskQuestion("", Translate("Salvare le modifiche") + " " + gModPdpEdit.TemplatePath + "?",
                                         false, true);
    if (answer == ui::kCancel) return;
    if (answer == ui::kYes) {
      SaveAndClose();
      return;
    }
  }
  QDialog::reject();
}

// ---- The window of the run and its entry points

TFormModPdP& ModPdpForm() {
  // Kept for the whole run, as the documents use its companions.
  static TFormModPdP* form = new TFormModPdP;
  // Created on first use with no parent and never deleted; function-local static initialisation
  // makes the creation happen once.
  return *form;
}

// The templates are named by the person, in the editor or the settings.
void ShowDocTemplateInEditor(const std::string& path) {
  // The load result is not checked; the window is refilled from gModPdp in any case.
  LoadDocTemplate(ChosenPath(path));
  ModPdpForm().FillFromTemplate();
}

// Reads the controls into gModPdp for good. Bad numbers are reported but do not stop the save; the
// result is the save's result.
bool StoreDocTemplateFromEditor(const std::string& path) {
  bool bad = false;
  ModPdpForm().ReadIntoTemplate(bad);
  ReportBadNumbers(bad);
  return SaveDocTemplate(ChosenPath(path));
}

// Ok and the current grid are reset before anything else, so a cancelled run returns false and no
// stale grid enables commands.
bool EditDocTemplate(const std::string& name, const std::string& ext, int clickX, int clickY) {
  auto& e = gModPdpEdit;
  e.Ok = false;
  e.CurrentGrid = kEdNoGrid;
  SetDocTemplatePaths(name, ext);
  TFormModPdP& form = ModPdpForm();
  ShowDocTemplateInEditor(e.TemplatePath);
  form.SetTemplateName(e.TemplatePath);
  form.CheckBox3->setChecked(gModPdpRender.DocShowFieldBoxes);
  form.PageControl1->setCurrentWidget(form.TabSheet1);
  form.LoadHelp();
  form.UpdateVisibility();
  form.UpdateCommands();
  // Runs after the first tab is chosen, because SelectAt may switch to a grid tab. Both
  // coordinates must be positive.
  if (clickX > 0 && clickY > 0) form.SelectAt(clickX, clickY);
  // Taken after every fill and selection, so reject sees only what the person changed.
  form.NoteTemplateShown();
  ShowFormModal(form, "FormModPdP");
  // The field-box choice is kept whether the window was saved or cancelled.
  gModPdpRender.DocShowFieldBoxes = form.CheckBox3->isChecked();
  // Confirmed only once saved, before the window closed.
  return e.Ok;
}

}  // namespace talvem
