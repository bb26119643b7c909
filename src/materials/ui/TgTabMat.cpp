/*
 * Shows the program's shared materials grid in a modal dialog, for choosing a material or, in edit
 * mode, for editing, saving, printing, exporting, importing and keeping a photo per material. Open
 * binds the grid view to the shared data, checks access rights, reloads the table and runs the
 * window modally. Once it closes, Open either drops the unsaved edits or stores the choice. Each
 * menu, toolbar and popup command is a named QAction that is looked up again by its name, and each
 * one first takes the cell being typed, so it sees the edited text. Window results, the found cell
 * and the last photo live in the shared gTabMatWin state, which drawing, closing and the photo
 * code all read.
 */
#include "materials/ui/TgTabMat.h"

#include <cerrno>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/SaveConflict.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgGriglie_Look.h"
#include "core/TgInterp.h"
#include "core/TgLegTxt.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/TgModCol.h"
#include "core/TgSceltaFile.h"
#include "core/TgStampaGriglia.h"
#include "core/TgTabMat.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgSceltaFile.h"
#include "core/ui/TgTabOrd.h"
#include "materials/TgTabMat_Edit.h"
#include "materials/ui/TgPrezzo.h"
#include "materials/ui/TgFrVsFt.h"
#include "platform/base/AccessFiles.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtImageFile.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// The first form made becomes the shared instance. The QPointer clears itself when that form is
// destroyed, so Instance then returns null.
QPointer<TFormTabMat> gInstance;

// The browse and edit colours tint the even rows and the backgrounds in each mode; the two found
// colours mark the cell and the row of the last search hit.
constexpr TColor kBrowseColour = RGBColor(248, 248, 231);
constexpr TColor kEditColour = RGBColor(255, 255, 222);
constexpr TColor kFoundCellColour = RGBColor(0, 242, 0);
constexpr TColor kFoundRowColour = RGBColor(166, 255, 166);
constexpr TColor kMaroon = RGBColor(128, 0, 0);

// Captions go through std::string and ToQ, so they take the same text conversion as the rest of
// the program's text.
QString Q(const char* text) { return ToQ(std::string(text)); }

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Both the Base and the Window roles are set, with auto-fill on, so the colour shows on item views
// and on plain widgets alike.
void SetBackground(QWidget* w, TColor c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, ToQColor(c));
  p.setColor(QPalette::Window, ToQColor(c));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The Tag property is the help page that eventFilter shows while the mouse is over the button, and
// 0 means none. Auto-default is off so that Enter does not press a focused button as the dialog's
// default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int tag) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setProperty("Tag", tag);
  b->setAutoDefault(false);
  return b;
}

// Drawing and printing share these rules, so the screen and the print align the same columns. The
// rotation column is centred only outside linear mode.
bool IsCentredColumn(int col) {
  const TgTabMatState& m = gTabMat;
  return col == m.MatColPr || (!gGlobal.LinearMode && col == m.MatColRot) || col == m.MatColUnit2 ||
         col == m.MatColLimits || col == m.MatColColour;
}

}  // namespace

TFormTabMat* TFormTabMat::Instance() { return gInstance.data(); }

// The menus must be built before the toolbar and the popup, because both look menu actions up by
// name and reuse or trigger them.
TFormTabMat::TFormTabMat(QWidget* parent) : QDialog(parent) {
  setObjectName("FormTabMat");
  setWindowTitle(Q("Materiali"));
  if (!gInstance) gInstance = this;
  BuildBody();
  BuildMenus();
  BuildToolBar();
  BuildPopup();
  resize(980, 560);
}

TFormTabMat::~TFormTabMat() {
  // The grid shows the program's table: let go of it before it goes.
  static GridData detached;
  // The empty grid is static, so it still exists after the form is gone and the view holds nothing
  // from the shared table.
  StringGrid1->SetData(detached);
}

// Returns null when no action has that object name; the show and enable helpers then do nothing.
QAction* TFormTabMat::Item(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

void TFormTabMat::SetItemShown(const char* name, bool shown) {
  if (QAction* a = Item(name)) a->setVisible(shown);
}

void TFormTabMat::SetItemEnabled(const char* name, bool enabled) {
  if (QAction* a = Item(name)) a->setEnabled(enabled);
}

// --- Building

void TFormTabMat::BuildBody() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->setSpacing(2);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  outer->setMenuBar(MainMenu1);
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  outer->addWidget(ToolBar1);

  // Search box, moves and the row flags.
  auto* top = new QWidget(this);
  auto* topRow = new QHBoxLayout(top);
  topRow->setContentsMargins(0, 0, 0, 0);
  ComboBox_Ric = new QComboBox(top);
  ComboBox_Ric->setObjectName("ComboBox_Ric");
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->setInsertPolicy(QComboBox::NoInsert);
  ComboBox_Ric->setMinimumWidth(180);
  ComboBox_Ric->setToolTip(ToQ(Translate("Cerca")));
  JvXPButton_Ric = Button(top, "JvXPButton_Ric", ">>", 0);
  JvXPButton_Ric->setToolTip(Q("Continua la ricerca"));
  JvXPButton_su = Button(top, "JvXPButton_su", "Su", 0);
  JvXPButton_giu = Button(top, "JvXPButton_giu", "Gi\xF9", 0);
  // Tags 317 and 318 are the help pages shown on hover. The hover filter for these two buttons is
  // installed in BuildToolBar.
  Button_Iniz = Button(top, "Button_Iniz", "Inizio", 317);
  Button_Fine = Button(top, "Button_Fine", "Fine", 318);
  topRow->addWidget(ComboBox_Ric);
  topRow->addWidget(JvXPButton_Ric);
  topRow->addWidget(JvXPButton_su);
  topRow->addWidget(JvXPButton_giu);
  topRow->addWidget(Button_Iniz);
  topRow->addWidget(Button_Fine);

  RadioGroup2 = new QGroupBox(Q(" Rotazione pezzi "), top);
  RadioGroup2->setObjectName("RadioGroup2");
  auto* rot = new QHBoxLayout(RadioGroup2);
  RadioGroup2_no = new QRadioButton(Q("no"), RadioGroup2);
  RadioGroup2_no->setObjectName("RadioGroup2_0");
  RadioGroup2_si = new QRadioButton(Q("si"), RadioGroup2);
  RadioGroup2_si->setObjectName("RadioGroup2_1");
  rot->addWidget(RadioGroup2_no);
  rot->addWidget(RadioGroup2_si);
  RadioGroup_V = new QGroupBox(Q("Venatura"), top);
  RadioGroup_V->setObjectName("RadioGroup_V");
  auto* grain = new QHBoxLayout(RadioGroup_V);
  // The index of each grain button is the Grain value of the row flags: ShowRowFlags checks the
  // button at that index, and RadioGroup2Click writes back the checked index.
  const char* grains[3] = {"nessuna", "verticale", "orizzontale"};
  for (int i = 0; i < 3; ++i) {
    RadioGroup_V_items[i] = new QRadioButton(Q(grains[i]), RadioGroup_V);
    RadioGroup_V_items[i]->setObjectName(QString("RadioGroup_V_%1").arg(i));
    grain->addWidget(RadioGroup_V_items[i]);
  }
  topRow->addWidget(RadioGroup2);
  topRow->addWidget(RadioGroup_V);
  topRow->addStretch(1);
  outer->addWidget(top);

  // The grid and the photo beside it, the help box below.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName("Splitter1");
  auto* upper = new QSplitter(Qt::Horizontal, split);
  upper->setObjectName("Splitter2");
  StringGrid1 = new TStringGrid(upper, "StringGrid1");
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  Panel3_Foto = new QFrame(upper);
  Panel3_Foto->setObjectName("Panel3_Foto");
  auto* photoBox = new QVBoxLayout(Panel3_Foto);
  photoBox->setContentsMargins(0, 0, 0, 0);
  FrameVsFt1 = new TFrameVsFt(Panel3_Foto);
  FrameVsFt1->setObjectName("FrameVsFt1");
  photoBox->addWidget(FrameVsFt1, 1);
  Panel4_CmdFoto = new QFrame(Panel3_Foto);
  Panel4_CmdFoto->setObjectName("Panel4_CmdFoto");
  auto* cmd = new QGridLayout(Panel4_CmdFoto);
  cmd->setContentsMargins(0, 0, 0, 0);
  Button_Ins_Foto = Button(Panel4_CmdFoto, "Button_Ins_Foto", "Inserisci", 0);
  Button1_Copia_Foto = Button(Panel4_CmdFoto, "Button1_Copia_Foto", "Copia", 0);
  Button_Carica_Foto = Button(Panel4_CmdFoto, "Button_Carica_Foto", "Incolla", 0);
  Button1_Zoom_Foto = Button(Panel4_CmdFoto, "Button1_Zoom_Foto", "Zoom", 0);
  Button2_Canc_Foto = Button(Panel4_CmdFoto, "Button2_Canc_Foto", "Cancella", 0);
  // Two rows, so that the photo keeps the window's width for the grid.
  int at = 0;
  // Three buttons per row: at 0 to 2 fill row 0, while at 3 and 4 go to row 1, columns 0 and 1.
  for (QPushButton* b : {Button_Ins_Foto, Button1_Copia_Foto, Button_Carica_Foto, Button1_Zoom_Foto, Button2_Canc_Foto}) {
    cmd->addWidget(b, at / 3, at % 3);
    ++at;
  }
  photoBox->addWidget(Panel4_CmdFoto);
  // Hidden label that holds the last image pasted from the clipboard.
  Image_Incolla = new QLabel(Panel3_Foto);
  Image_Incolla->setObjectName("Image_Incolla");
  Image_Incolla->hide();
  // The grid takes five parts of the width to the photo panel's one, starting at 800 and 170
  // pixels.
  upper->setStretchFactor(0, 5);
  upper->setStretchFactor(1, 1);
  upper->setSizes({800, 170});
  RichEdit1 = new QTextEdit(split);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(110);
  // The filter on the help box's viewport lets a double-click open the full help file.
  RichEdit1->viewport()->installEventFilter(this);
  split->setStretchFactor(0, 5);
  split->setStretchFactor(1, 1);
  outer->addWidget(split, 1);
  // Either splitter moving reads the current material's photo again.
  connect(split, &QSplitter::splitterMoved, this, [this] { ShowCurrentMaterialPhoto(); });
  connect(upper, &QSplitter::splitterMoved, this, [this] { ShowCurrentMaterialPhoto(); });

  // Bottom buttons.
  auto* bottom = new QHBoxLayout;
  // Tags 315, 316, 319 and 314 are the hover help pages of the bottom buttons.
  BitBtn1_Ok = Button(this, "BitBtn1_Ok", "OK", 315);
  BitBtn1_Sav = Button(this, "BitBtn1_Sav", "Salva", 316);
  Button_OkTutti = Button(this, "Button_OkTutti", "OK tutti", 319);
  auto* esci = Button(this, "BitBtn2_Esci", "Esci", 314);
  bottom->addStretch(1);
  bottom->addWidget(Button_OkTutti);
  bottom->addWidget(BitBtn1_Ok);
  bottom->addWidget(BitBtn1_Sav);
  bottom->addWidget(esci);
  outer->addLayout(bottom);

  // Hidden helpers.
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->hide();
  StringGridAus = new TStringGrid(this, "StringGridAus");
  StringGridAus->hide();
  CheckListBox1_Aus = new QListWidget(this);
  CheckListBox1_Aus->setObjectName("CheckListBox1_Aus");
  CheckListBox1_Aus->hide();
  Label_font = new QLabel(this);
  Label_font->setObjectName("Label_font");
  Label_font->hide();

  // Grid hooks.
  StringGrid1->SetData(gTabMat.StringGrid1);
  StringGrid1->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& rect, GridCellState state) {
    DrawCell(canvas, col, row, rect, state);
  };
  // Selecting a cell runs StringGrid1Click from a zero timer, once the selection handler has
  // returned. The QPointer skips the call if the form was destroyed in between.
  StringGrid1->OnSelectCell = [this](int, int, bool&) {
    QPointer<TFormTabMat> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->StringGrid1Click();
    });
  };
  StringGrid1->OnCellClick = [this](int, int) { StringGrid1Click(); };
  StringGrid1->OnCellDblClick = [this](int, int) {
    // In browse mode a double-click chooses the material. In edit mode the double-click opens the
    // cell editor instead.
    if (!gTabMatWin.MatEditMode) SelezionaMateriale1_OkClick();
  };
  StringGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { StringGrid1KeyDown(key); };
  // An editor closed by anything but Enter or Tab (a click elsewhere, the
  // focus moving away) gave the cell its raw text: the cell is taken as Enter
  // takes it once the editor is gone; a command taken first takes it at once.
  StringGrid1->OnSetEditText = [this](int col, int row, const std::string&) {
    if (!gTabMatWin.MatEditMode) return;
    // A cell still pending from earlier is finished before the new one is recorded, so two typed
    // cells never merge into one. FinishTypedCell clears the record first, so the deferred call
    // does nothing if Enter, Tab or a command has already taken the cell.
    if (typedCol_ >= 0 && (typedCol_ != col || typedRow_ != row)) FinishTypedCell();
    typedCol_ = col;
    typedRow_ = row;
    QPointer<TFormTabMat> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->FinishTypedCell();
    });
  };
  // The click point is in viewport coordinates and is mapped to the screen for the popup.
  connect(StringGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu_col->popup(StringGrid1->viewport()->mapToGlobal(p)); });

  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] { ComboBox_RicChange(); });
  // The filter on the search line makes Enter choose the material instead of reaching the dialog.
  ComboBox_Ric->lineEdit()->installEventFilter(this);
  connect(JvXPButton_Ric, &QPushButton::clicked, this, [this] { JvXPButton_RicClick(); });
  connect(JvXPButton_su, &QPushButton::clicked, this, [this] {
    // The typed text is taken before the move, so it travels with its row. MoveMaterialRow returns
    // whether a move happened, and only then does the grid refresh.
    TakeTypedCell();
    if (MoveMaterialRow(gTabMat.StringGrid1.Row(), -1)) AfterGridChange();
  });
  connect(JvXPButton_giu, &QPushButton::clicked, this, [this] {
    TakeTypedCell();
    if (MoveMaterialRow(gTabMat.StringGrid1.Row(), 1)) AfterGridChange();
  });
  connect(Button_Iniz, &QPushButton::clicked, this, [this] { MoveToRow(1); });
  // End goes to the last row with a description. The Find menu's last-row item uses
  // LastMaterialRow instead.
  connect(Button_Fine, &QPushButton::clicked, this, [this] { MoveToRow(LastMaterialDescriptionRow()); });
  connect(RadioGroup2_no, &QRadioButton::clicked, this, [this] { RadioGroup2Click(); });
  connect(RadioGroup2_si, &QRadioButton::clicked, this, [this] { RadioGroup2Click(); });
  // All five flag buttons share one handler, which writes the rotation and the grain together.
  for (QRadioButton* b : RadioGroup_V_items) connect(b, &QRadioButton::clicked, this, [this] { RadioGroup2Click(); });
  connect(BitBtn1_Ok, &QPushButton::clicked, this, [this] { SelezionaMateriale1_OkClick(); });
  connect(BitBtn1_Sav, &QPushButton::clicked, this, [this] { Salva1Click(); });
  connect(Button_OkTutti, &QPushButton::clicked, this, [this] { Button_OkTuttiClick(); });
  connect(esci, &QPushButton::clicked, this, [this] { Esci2_EsciClick(); });

  connect(Button_Ins_Foto, &QPushButton::clicked, this, [this] {
    if (!PhotoChangeAllowed()) return;
    // The file dialog opens in the folder of the last photo picked, or in the image folder the
    // first time. An empty name means the dialog was cancelled.
    const std::string folder =
        gTabMatWin.LastPhotoFile.empty() ? gFolders.ImageFolder : GetFileDir(gTabMatWin.LastPhotoFile);
    const std::string file =
        AskStandardFileName(Translate("Inserisci"), {}, false,
                            "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
                            "(*.jpeg)|*.jpeg",
                            folder);
    if (!file.empty()) InsertMaterialPhotoFile(file);
  });
  connect(Button1_Copia_Foto, &QPushButton::clicked, this, [this] { CopyMaterialPhoto(); });
  connect(Button_Carica_Foto, &QPushButton::clicked, this, [this] { PasteMaterialPhoto(); });
  connect(Button1_Zoom_Foto, &QPushButton::clicked, this, [this] {
    // The frame's own enlargement: a click on its picture.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A left-button release at point (1, 1) is sent straight to the frame's picture, so the frame
    // runs its own click handling.
    QApplication::sendEvent(FrameVsFt1->Image_Foto, &press);
  });
  connect(Button2_Canc_Foto, &QPushButton::clicked, this, [this] { DeleteMaterialPhoto(); });
  // A photo stored while the box was off is read once it is ticked.
  connect(FrameVsFt1->CheckBox_VisFoto, &QCheckBox::toggled, this, [this](bool on) {
    if (on) ShowCurrentMaterialPhoto();
    RefreshMaterialPhoto();
  });
}

namespace {

// The action belongs to the owner form, and the menu may be null for actions placed later by hand.
// The typed cell is taken only when the owner is a TFormTabMat.
QAction* AddAction(QWidget* owner, QMenu* menu, const char* name, const char* caption,
                   std::function<void()> handler) {
  auto* a = new QAction(Q(caption), owner);
  a->setObjectName(name);
  if (menu) menu->addAction(a);
  // Every command works on the cell as Enter leaves it.
  QObject::connect(a, &QAction::triggered, owner, [owner, handler] {
    if (auto* form = qobject_cast<TFormTabMat*>(owner)) form->TakeTypedCell();
    handler();
  });
  return a;
}

}  // namespace

// The object names given here are the keys that Item, ShowCommands, SetMaterialsEditMode and the
// toolbar look up. A renamed action is silently skipped, because Item returns null.
void TFormTabMat::BuildMenus() {
  QMenu* file = MainMenu1->addMenu(Q("File"));
  file->setObjectName("File1");
  AddAction(this, file, "Salva1", "Salva", [this] { Salva1Click(); });
  AddAction(this, file, "SelezionaMateriale1", "Seleziona Materiale", [this] { SelezionaMateriale1_OkClick(); });
  AddAction(this, file, "SelezionaTutti1", "Seleziona Tutti", [this] { Button_OkTuttiClick(); });
  file->addSeparator();
  AddAction(this, file, "Stampa3_St", "Stampa", [this] { Stampa3_StClick(); });
  AddAction(this, file, "EsportaTabella1", "Esporta Tabella", [this] { EsportaTabella1Click(); });
  AddAction(this, file, "ImportaTabella1", "Importa Tabella", [this] { ImportaTabella1Click(); });
  file->addSeparator();
  AddAction(this, file, "Esci2_Esci", "Esci", [this] { Esci2_EsciClick(); });

  QMenu* edit = MainMenu1->addMenu(Q("Modifica"));
  edit->setObjectName("Modifica1");
  AddAction(this, edit, "AttivaModificaDatiTabella1", "Attiva Modifica dati Tabella",
            [this] { AttivaModificaDatiTabella1Click(); });
  AddAction(this, edit, "Ordina1", "Ordina", [this] {
    GridData& g = gTabMat.StringGrid1;
    const int col = g.Col();
    // The sort works on the current column and is told whether that column is numeric. The grid is
    // then marked changed and redrawn.
    ShowGridSortDialog(g, Translate("Ordina ") + FromQ(windowTitle()), FromQ(windowTitle()), col, 1, 1, 1,
                       IsMaterialNumericColumn(col), true);
    AfterGridChange();
  });
  AddAction(this, edit, "AssegnaPriorit1", "Assegna Priorit\xE0", [this] {
    AssignMaterialPriorities();
    AfterGridChange();
  });
  AddAction(this, edit, "DifferenziaMateriali1", "Differenzia Materiali", [this] {
    DifferentiateMaterialColours();
    AfterGridChange();
  });
  AddAction(this, edit, "oglidatutti1", "Togli C/V da tutti", [this] {
    ClearMaterialColours();
    AfterGridChange();
  });
  QMenu* others = edit->addMenu(Q("Aggiorna gli altri dati ..."));
  others->setObjectName("Aggiornaglialtridati1");
  AddAction(this, others, "di1", "di", [this] {
    CopyOtherDataToSameMaterial(gTabMat.StringGrid1.Row());
    AfterGridChange();
  });
  AddAction(this, others, "diTutti1", "di Tutti", [this] {
    CopyOtherDataToAllMaterials();
    AfterGridChange();
  });
  AddAction(this, edit, "Incolladaappunti1", "Incolla da appunti", [this] {
    PasteGridFromClipboard(gTabMat.StringGrid1, false);
    AfterGridChange();
  });
  AddAction(this, edit, "Incollaedaggiungidaappunti1", "Incolla ed aggiungi da appunti", [this] {
    PasteGridFromClipboard(gTabMat.StringGrid1, true);
    AfterGridChange();
  });
  AddAction(this, edit, "Modificarapidadeidati1", "Modifica rapida", [this] {
    GridData& g = gTabMat.StringGrid1;
    QuickEditGridColumn(g, GetMatGridColumnFormat(g));
    AfterGridChange();
  });
  edit->addSeparator();
  AddAction(this, edit, "CancellaRiga1", "Cancella Riga", [this] {
    GridData& g = gTabMat.StringGrid1;
    // Row 0 holds the headings and is never deleted. The remaining rows are numbered again after
    // the deletion.
    if (g.Row() < 1) return;
    DeleteGridRow(g, 1, g.Row(), true, 0);
    RenumberGridRows(g, true);
    AfterGridChange();
  });
  AddAction(this, edit, "AzzeralinteraTabella1", "Azzera l'intera Tabella", [this] {
    // The table is cleared only after the person confirms.
    if (!ConfirmYesTr("Confermi azzeramento Tabella dei Materiali?")) return;
    ClearGrid(gTabMat.StringGrid1, 1);
    AfterGridChange();
  });
  edit->addSeparator();
  AddAction(this, edit, "ParametriAnalisideiCosti1", "Parametri Analisi Costi",
            [this] { ParametriAnalisideiCosti1Click(); });
  AddAction(this, edit, "Calcolatrice1", "Calcolatrice", [] { ShowCalculator("", false); });

  QMenu* find = MainMenu1->addMenu(Q("Trova"));
  find->setObjectName("Trova1");
  QAction* f1 = AddAction(this, find, "rova2", "Trova", [this] { Find(true); });
  // Ctrl+F asks for a new phrase; Ctrl+Alt+F goes on with the previous one.
  f1->setShortcut(QKeySequence("Ctrl+F"));
  QAction* f2 = AddAction(this, find, "rovasucc1", "Trova successivo", [this] { Find(false); });
  f2->setShortcut(QKeySequence("Ctrl+Alt+F"));
  AddAction(this, find, "Vaiallaprimariga1", "Vai alla prima riga", [this] { MoveToRow(1); });
  AddAction(this, find, "Vaiallultimariga1", "Vai all'ultima riga", [this] { MoveToRow(LastMaterialRow()); });

  QMenu* cols = MainMenu1->addMenu(Q("Colonne"));
  cols->setObjectName("Colonne1");
  AddAction(this, cols, "Visualizzafinoa1", "Visualizza fino a ", [this] {
    // The shown columns stop at the current column, clamped, and the grid's HelpContext is reset
    // before the columns are fitted again.
    gGlinou.MatFormShownCols = ClampShownColumn(gTabMat.StringGrid1.Col());
    gTabMat.StringGrid1.HelpContext = 0;
    FitMaterialsColumns();
  });
  AddAction(this, cols, "Ottimizzasoloora2", "Ripartisci solo ora", [this] {
    // A one-off fit of every column with the colour column as the stretch column; nothing is
    // stored.
    AutoSizeGridColumns(*StringGrid1, 0, gTabMat.MatColCount - 1, true, 60, gTabMat.MatColColour, -1, 0);
  });
  AddAction(this, cols, "Automatica1", "Automatica", [this] {
    // Forgets the stored widths under the materials key and fits the columns again. Blocca e
    // Memorizza stores the current widths under the same key.
    ResetGridColumnWidths(gTabMat.StringGrid1, MaterialsWidthsKey());
    FitMaterialsColumns();
  });
  AddAction(this, cols, "BloccaeMemorizza1", "Blocca e Memorizza",
            [] { SaveGridColumnWidths(gTabMat.StringGrid1, MaterialsWidthsKey()); });

  // Made without a menu, then placed on the menu bar itself as a top-level item.
  AddAction(this, nullptr, "Visualizzatutti1", "Visualizza tutti", [this] { Visualizzatutti1Click(); });
  MainMenu1->addAction(Item("Visualizzatutti1"));

  // Kept as a member so that ShowCommands can hide the whole photo menu.
  Foto1 = MainMenu1->addMenu(Q(" Foto "));
  Foto1->setObjectName("Foto1");
  AddAction(this, Foto1, "Inserisci1", "Inserisci", [this] { Button_Ins_Foto->click(); });
  AddAction(this, Foto1, "Copia1", "Copia", [this] { CopyMaterialPhoto(); });
  AddAction(this, Foto1, "Incolla1", "Incolla", [this] { PasteMaterialPhoto(); });
  AddAction(this, Foto1, "zoom1", "Zoom", [this] { Button1_Zoom_Foto->click(); });
  AddAction(this, Foto1, "Cancella1", "Cancella", [this] { DeleteMaterialPhoto(); });
}

// Each toolbar button is its own action that triggers the menu action named in target. Its
// visibility and enabled state are therefore separate, which is why the show and enable code sets
// both names, for example Salva1 and ToolButton_Salva. Each target is looked up once, here, so
// BuildMenus must already have run.
void TFormTabMat::BuildToolBar() {
  struct {
    const char* name;
    const char* caption;
    const char* target;  // the menu item it repeats
    int tag;
  } const buttons[] = {
      {"ToolButton_Salva", "Salva", "Salva1", 301},
      {"ToolButton_Sel", "Seleziona", "SelezionaMateriale1", 302},
      {"ToolButton_OkTutti", "Ok tutti", "SelezionaTutti1", 303},
      {"ToolButton_Modifica", "Modifica", "AttivaModificaDatiTabella1", 304},
      {"ToolButton_Stampa", "Stampa", "Stampa3_St", 305},
      {"ToolButton_Esporta", "Esporta", "EsportaTabella1", 306},
      {"ToolButton_Importa", "Importa", "ImportaTabella1", 307},
      {"ToolButton_Assegna", "Assegna", "AssegnaPriorit1", 308},
      {"ToolButton_Parametri", "Parametri", "ParametriAnalisideiCosti1", 309},
      {"ToolButton_Canc", "Cancella", "CancellaRiga1", 310},
      {"ToolButton_Azzera", "Azzera", "AzzeralinteraTabella1", 311},
      {"ToolButton_VisTutti", "Vis. tutti", "Visualizzatutti1", 312},
      {"ToolButton_Colonne", "Colonne", "Ottimizzasoloora2", 313},
      {"ToolButton_Esci", "Esci", "Esci2_Esci", 314},
  };
  for (const auto& b : buttons) {
    QAction* target = Item(b.target);
    QAction* a = AddAction(this, nullptr, b.name, b.caption, [target] { target->trigger(); });
    a->setProperty("Tag", b.tag);
    ToolBar1->addAction(a);
    // The Tag and the hover filter go on the tool button widget, so hovering it shows the help
    // page for its number.
    if (QWidget* w = ToolBar1->widgetForAction(a)) {
      w->setObjectName(QString::fromLatin1(b.name));
      w->setProperty("Tag", b.tag);
      w->installEventFilter(this);
    }
  }
  // These buttons get the hover filter for their help pages.
  for (QPushButton* b : {BitBtn1_Ok, BitBtn1_Sav, Button_OkTutti, Button_Iniz, Button_Fine}) b->installEventFilter(this);
}

void TFormTabMat::BuildPopup() {
  PopupMenu_col = new QMenu(this);
  PopupMenu_col->setObjectName("PopupMenu_col");
  // The code is written into the colour cell of the current row: an empty string clears the cell,
  // while O and V are the grain codes.
  auto colour = [this](const char* name, const char* caption, std::string code) {
    AddAction(this, PopupMenu_col, name, caption, [this, code] {
      SetMaterialColourCell(gTabMat.StringGrid1.Row(), code);
      AfterGridChange();
    });
  };
  colour("Nessuncolore1", "Nessun colore", "");
  QMenu* insert = PopupMenu_col->addMenu(Q("Inserisci colore ..."));
  insert->setObjectName("Inseriscicolore1");
  // Fourteen numbered colours, each written as the digits of its number, from 1 to 14.
  for (int i = 1; i <= 14; ++i) {
    const std::string code = std::to_string(i);
    const QString name = QString("Colore%1").arg(i);
    auto* a = new QAction(ToQ(code), this);
    a->setObjectName(name);
    insert->addAction(a);
    connect(a, &QAction::triggered, this, [this, code] {
      SetMaterialColourCell(gTabMat.StringGrid1.Row(), code);
      AfterGridChange();
    });
  }
  PopupMenu_col->addSeparator();
  colour("NessunaVenatura1", "Nessuna Venatura", "");
  colour("Venaturaorizzontale1", "Venatura orizzontale", "O");
  colour("Venaturaverticale1", "Venatura verticale", "V");
  PopupMenu_col->addSeparator();
  // The popup adds the same two QAction objects as the Edit menu, so the edit-mode visibility set
  // on them applies in both places.
  PopupMenu_col->addAction(Item("oglidatutti1"));
  PopupMenu_col->addAction(Item("DifferenziaMateriali1"));
  PopupMenu_col->addSeparator();
  AddAction(this, PopupMenu_col, "AzzeralinteraTabella2", "Azzera l'intera Tabella",
            [this] { Item("AzzeralinteraTabella1")->trigger(); });
  AddAction(this, PopupMenu_col, "ParametriAnalisiCosti2", "Parametri Analisi Costi",
            [this] { ParametriAnalisideiCosti1Click(); });
}

// --- Opening

bool TFormTabMat::Open(const std::string& title, bool editMode, bool fullRows) {
  TgTabMatWinState& w = gTabMatWin;
  // The table state may have been renewed since the last opening.
  static GridData detached;
  // The view is unbound while the controls are translated and bound again afterwards, so the grid
  // headings are not translated with the controls.
  StringGrid1->SetData(detached);
  // The controls are translated at the first opening only, before the table
  // comes in: its headings are translated with the table.
  if (!translated_) TranslateFormControls(this);
  translated_ = true;
  StringGrid1->SetData(gTabMat.StringGrid1);

  w.MatFullRows = fullRows;
  SetMaterialsEditMode(editMode);
  // Module 4 gives the price right, and the table right also needs module 3. In edit mode without
  // the table right, the window does not open and Open returns false. The refusal message is shown
  // here only when the price right is missing.
  w.MatPriceRight = CheckModuleAccess(4, true, false);
  const bool tableRight = w.MatPriceRight && CheckModuleAccess(3, true, editMode);
  if (editMode && !tableRight) {
    if (!w.MatPriceRight) ShowError(MaterialsAccessRefusal());
    return false;
  }
  // Clearing the last photo material makes the first refresh read the photo again instead of
  // trusting a name left from an earlier opening.
  w.MatChoiceOk = false;
  w.MatChoiceAll = false;
  w.FoundCol = w.FoundRow = -1;
  w.LastPhotoMaterial.clear();
  tableRight_ = tableRight;
  // The default sizes are set before the reload and the height fit, which both use them.
  gTabMat.StringGrid1.DefaultRowHeight = 18;
  gTabMat.StringGrid1.DefaultColWidth = 120;
  ReloadMaterialsWindow({});
  NoteMaterialsTableRead();
  ShowCommands();

  setWindowTitle(ToQ(Translate(title)));
  FitMaterialsWindowHeight();
  // Every opening starts on the material of the first row, in sight.
  gTabMat.StringGrid1.SetCol(1);
  MoveToRow(1);
  StringGrid1->horizontalScrollBar()->setValue(0);
  StringGrid1->verticalScrollBar()->setValue(0);
  RefreshMaterialPhoto();
  ComboBox_Ric->setFocus();
  // Returns only after the window closes; everything below reads the results Close left in
  // gTabMatWin.
  ShowFormModal(*this, "FormTabMat");

  // The search text is added to the combo's history, in sorted order, for the next opening.
  const QString search = ComboBox_Ric->currentText().trimmed();
  if (!search.isEmpty() && ComboBox_Ric->findText(search) < 0) {
    ComboBox_Ric->addItem(search);
    ComboBox_Ric->model()->sort(0);
  }
  if (!w.MatChoiceOk) {
    // Nothing typed since the opening reaches a look-up or a stock update.
    DropUnsavedMaterialEdits();
    return false;
  }
  // In edit mode the table was saved before the window closed.
  StoreMaterialChoice(w.MatChoiceAll, gTabMat.StringGrid1.Row());
  return true;
}

void TFormTabMat::ShowCommands() {
  const TgTabMatWinState& w = gTabMatWin;
  const bool edit = w.MatEditMode;
  const bool panel = !gGlobal.LinearMode;
  const bool photos = gGlobal.MaterialPhotos;
  SetItemShown("ToolButton_Colonne", w.MatFullRows);
  RadioGroup2->setVisible(panel);
  RadioGroup_V->setVisible(panel);
  Panel4_CmdFoto->setVisible(edit);
  Foto1->menuAction()->setVisible(photos);
  Panel3_Foto->setVisible(photos);
  SetItemShown("Incolladaappunti1", edit);
  SetItemShown("Incollaedaggiungidaappunti1", edit);
  // Show all is offered only in a browse view without full rows, while the table filter's size is
  // above two.
  const bool all = !w.MatFullRows && !edit && gTabMat.MatTableFilter.size() > 2;
  SetItemShown("Visualizzatutti1", all);
  SetItemShown("ToolButton_VisTutti", all);
  // Editing can be switched on only from a browse view with full rows, and only with the table
  // right from the opening.
  const bool canEdit = w.MatFullRows && !edit && tableRight_;
  SetItemShown("AttivaModificaDatiTabella1", canEdit);
  SetItemShown("ToolButton_Modifica", canEdit);
  // Priorities can be assigned only when HasTwoPricedRows holds.
  const bool priced = HasTwoPricedRows();
  SetItemEnabled("AssegnaPriorit1", priced);
  SetItemEnabled("ToolButton_Assegna", priced);
  for (const char* name : {"NessunaVenatura1", "Venaturaorizzontale1", "Venaturaverticale1"}) SetItemShown(name, panel);
}

// Swaps Save for OK, shows the edit-only commands in edit mode and sets the grid's editability and
// colours. Open and AttivaModificaDatiTabella1Click both call ShowCommands after this, and its
// settings win wherever both set the same item.
void TFormTabMat::SetMaterialsEditMode(bool edit) {
  TgTabMatWinState& w = gTabMatWin;
  w.MatEditMode = edit;
  BitBtn1_Sav->setVisible(edit);
  SetItemShown("Salva1", edit);
  SetItemShown("ToolButton_Salva", edit);
  BitBtn1_Ok->setVisible(!edit);
  SetItemShown("SelezionaMateriale1", !edit);
  SetItemShown("ToolButton_Sel", !edit);
  const bool all = !edit && w.MatFullRows;
  Button_OkTutti->setVisible(all);
  SetItemShown("SelezionaTutti1", all);
  SetItemShown("ToolButton_OkTutti", all);
  JvXPButton_su->setVisible(edit);
  JvXPButton_giu->setVisible(edit);
  for (const char* name :
       {"EsportaTabella1", "ToolButton_Esporta", "ImportaTabella1", "ToolButton_Importa", "AssegnaPriorit1",
        "ToolButton_Assegna", "ParametriAnalisideiCosti1", "ToolButton_Parametri", "ParametriAnalisiCosti2",
        "CancellaRiga1", "ToolButton_Canc", "AzzeralinteraTabella1", "ToolButton_Azzera", "AzzeralinteraTabella2",
        "DifferenziaMateriali1", "oglidatutti1", "Ordina1", "Modificarapidadeidati1", "Incolladaappunti1",
        "Incollaedaggiungidaappunti1"})
    SetItemShown(name, edit);
  if (QMenu* m = findChild<QMenu*>("Aggiornaglialtridati1")) m->menuAction()->setVisible(edit);
  if (QMenu* m = findChild<QMenu*>("Inseriscicolore1")) m->menuAction()->setVisible(edit);
  for (const char* name : {"Nessuncolore1", "NessunaVenatura1", "Venaturaorizzontale1", "Venaturaverticale1"})
    SetItemShown(name, edit && (!gGlobal.LinearMode || std::string(name) == "Nessuncolore1"));
  if (edit) {
    SetItemShown("AttivaModificaDatiTabella1", false);
    SetItemShown("ToolButton_Modifica", false);
  }
  RadioGroup2->setEnabled(edit);
  RadioGroup_V->setEnabled(edit);
  gTabMat.StringGrid1.Editable = edit;
  // In edit mode any key, a double-click or the edit key opens the cell editor; in browse mode
  // nothing opens it.
  StringGrid1->setEditTriggers(edit ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                          QAbstractItemView::EditKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
  const TColor colour = edit ? kEditColour : kBrowseColour;
  SetBackground(StringGrid1->viewport(), colour);
  SetBackground(RichEdit1, colour);
  RichEdit1->viewport()->setAutoFillBackground(true);
  SetBackground(RichEdit1->viewport(), colour);
  // Help page 91 describes edit mode and page 90 browse mode.
  MaterialsHelpBox(edit ? 91 : 90);
  if (isVisible()) StringGrid1->setFocus();
  StringGrid1->viewport()->update();
}

void TFormTabMat::ReloadMaterialsWindow(const FilePath& fileName) {
  // An empty path reloads the usual table file. The stored widths, the column fit and the row
  // flags follow the new contents.
  ReloadMaterialsTable(fileName);
  LoadGridColumnWidths(gTabMat.StringGrid1, MaterialsWidthsKey());
  FitMaterialsColumns();
  ShowRowFlags();
  StringGrid1->Refresh();
}

// Every change to the table's contents ends here: the grid is marked changed and redrawn, and the
// controls that depend on the current cell are refreshed.
void TFormTabMat::AfterGridChange() {
  gTabMat.StringGrid1.Changed();
  StringGrid1->Refresh();
  StringGrid1Click();
}

void TFormTabMat::MoveToRow(int row) {
  GridData& g = gTabMat.StringGrid1;
  // Row 0 holds the headings, so the row stays between 1 and RowCount − 1, and never below 1. With
  // RowCount 10, row 50 becomes 9; with only the heading row, it becomes 1.
  g.SetRow(std::clamp(row, 1, std::max(1, g.RowCount() - 1)));
  StringGrid1Click();
}

// --- Moving in the grid

void TFormTabMat::StringGrid1Click() {
  // The common refresh after any move. It updates the flags, the photo, the help, the captions and
  // which commands are enabled.
  const GridData& g = gTabMat.StringGrid1;
  ShowRowFlags();
  RefreshMaterialPhoto();
  // A column without a help page of its own keeps the page shown.
  if (gSysParams.ShowFieldHelp && fs::FileExists(GetHelpRtfPath(MaterialsHelpPrefix(), g.Col())))
    MaterialsHelpBox(g.Col());
  UpdateMaterialsMenuCaptions();
  JvXPButton_Ric->setEnabled(!ComboBox_Ric->currentText().isEmpty());
  // The cost parameters need a non-blank current cell.
  const bool cell = IsNotBlank(g.Cell(g.Col(), g.Row()));
  SetItemEnabled("ParametriAnalisideiCosti1", cell);
  SetItemEnabled("ToolButton_Parametri", cell);
  SetItemEnabled("ParametriAnalisiCosti2", cell);
  // Up needs a row above; down is off on the last row. With RowCount 5, down is disabled on row 4.
  JvXPButton_su->setEnabled(g.Row() > 1);
  JvXPButton_giu->setEnabled(g.Row() < g.RowCount() - 1);
  StringGrid1->viewport()->update();
}

// The flags are shown only in panel mode, and never for the heading row.
void TFormTabMat::ShowRowFlags() {
  if (gGlobal.LinearMode) return;
  const int row = gTabMat.StringGrid1.Row();
  if (row < 1) return;
  const TMaterialRowFlags flags = ReadMaterialRowFlags(row);
  // While the flag is set, RadioGroup2Click returns without writing back the buttons being set
  // here.
  updatingFlags_ = true;
  (flags.Rotation ? RadioGroup2_si : RadioGroup2_no)->setChecked(true);
  RadioGroup_V_items[std::clamp(flags.Grain, 0, 2)]->setChecked(true);
  updatingFlags_ = false;
  // Bold marks a group whose value is set: rotation on, or any grain other than none.
  QFont f = RadioGroup2->font();
  f.setBold(flags.Rotation);
  RadioGroup2->setFont(f);
  f.setBold(flags.Grain != 0);
  RadioGroup_V->setFont(f);
}

void TFormTabMat::RadioGroup2Click() {
  // The typed cell is taken even when the click then changes nothing.
  TakeTypedCell();
  if (updatingFlags_ || !gTabMatWin.MatEditMode || !RadioGroup2->isEnabled()) return;
  const int row = gTabMat.StringGrid1.Row();
  if (row < 1) return;
  // When no grain button is checked, the grain keeps the default of TMaterialRowFlags.
  TMaterialRowFlags flags;
  flags.Rotation = RadioGroup2_si->isChecked();
  for (int i = 0; i < 3; ++i)
    if (RadioGroup_V_items[i]->isChecked()) flags.Grain = i;
  WriteMaterialRowFlags(row, flags);
  StringGrid1->Refresh();
  // The flags are read back from the table, so the buttons show what was stored.
  ShowRowFlags();
}

void TFormTabMat::StringGrid1KeyDown(int& key) {
  if (!gTabMatWin.MatEditMode) return;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Only Enter and Tab are handled, and only in edit mode; every other key goes to the grid.
  if (!enter && key != Qt::Key_Tab) return;
  if (StringGrid1->EditorMode()) StringGrid1->SetEditorMode(false);
  GridData& g = gTabMat.StringGrid1;
  int col = g.Col(), row = g.Row();
  // The current cell is taken here; another one left before, now.
  if (typedCol_ == col && typedRow_ == row) typedCol_ = typedRow_ = -1;
  FinishTypedCell();
  FinishMaterialCell(col, row);
  StringGrid1->Refresh();
  // Enter goes to the next entry cell; Tab goes to the next cell in tab order.
  if (enter)
    NextMaterialEntryCell(col, row);
  else
    NextMaterialTabCell(col, row);
  g.SetCurrent(col, row);
  // The key is consumed, so the grid does not also move on its own.
  key = 0;
  StringGrid1Click();
}

void TFormTabMat::TakeTypedCell() {
  // Closing the editor puts its text into the cell, which records the cell as pending; it is then
  // finished at once.
  if (StringGrid1->EditorMode()) StringGrid1->SetEditorMode(false);
  FinishTypedCell();
}

void TFormTabMat::FinishTypedCell() {
  const int col = typedCol_, row = typedRow_;
  // The record is cleared before the checks, so each pending cell is finished at most once, and
  // later calls do nothing. The range check rejects the heading row and column and any cell beyond
  // the grid, such as one on a row that was deleted.
  typedCol_ = typedRow_ = -1;
  const GridData& g = gTabMat.StringGrid1;
  if (!gTabMatWin.MatEditMode || col < 1 || row < 1 || col >= g.ColCount() || row >= g.RowCount()) return;
  FinishMaterialCell(col, row);
  // An editor opened meanwhile on another cell stays open.
  if (StringGrid1->EditorMode())
    StringGrid1->viewport()->update();
  else
    StringGrid1->Refresh();
}

// --- Help and captions

void TFormTabMat::MaterialsHelpBox(int number) {
  // Loads the numbered help page into the help box and records its file in MaterialsHelpPath,
  // which a double-click on the box opens.
  LoadHelpRtfEx(MaterialsHelpPrefix(), number, *RichEdit1, gTabMatWin.MaterialsHelpPath);
}

void TFormTabMat::UpdateMaterialsMenuCaptions() {
  const GridData& g = gTabMat.StringGrid1;
  // These captions name the current column or row, so they change as the cell moves.
  if (QAction* a = Item("Visualizzafinoa1")) a->setText(ToQ(ShownColumnsCaption(g.Col())));
  if (QAction* a = Item("Modificarapidadeidati1")) a->setText(ToQ(QuickEditCaption(g.Col())));
  if (QAction* a = Item("di1")) a->setText(ToQ(CopyDataCaption(g.Row())));
}

void TFormTabMat::FitMaterialsColumns() {
  GridData& g = gTabMat.StringGrid1;
  // Stored widths that are fixed are left as they are. Otherwise the columns are fitted with a
  // floor of 60, the stretch column taking the rest, measured up to the last material row.
  if (GridWidthsFixed(g)) return;
  AutoSizeGridColumns(*StringGrid1, 0, gTabMat.MatColCount - 1, true, 60, MaterialsStretchColumn(),
                      LastMaterialRow(), 0);
}

void TFormTabMat::FitMaterialsWindowHeight() {
  // With no screen, a height of 768 is assumed. The scale is the form scale percent only when
  // scaling is on.
  const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  const int screenHeight = screen ? screen->availableGeometry().height() : 768;
  const int scale = gGlobal.FormScaleOn ? gGlobal.FormScalePercent : 100;
  const int h = MaterialsWindowHeight(LastMaterialRow(), gTabMat.StringGrid1.DefaultRowHeight, RichEdit1->height(),
                                      scale, screenHeight, height());
  // The window is resized only when the computed height differs from the current one.
  if (h != height()) resize(width(), h);
}

// --- Closing

void TFormTabMat::Close(bool choice, bool all) {
  // The cell being typed is taken first, so it counts as an edit for the question and the save.
  TakeTypedCell();
  // Asked while the window still shows the edits: cancelled, they stay to be
  // looked at; keeping the other copy's table shows that table instead.
  if (!choice && gTabMatWin.MatEditMode && MaterialsTableEdited()) {
    // As the main window's files: without confirmations the edits are saved.
    int answer = ui::kYes;
    if (!gMessages.ConfirmationsOff)
      answer = AskQuestion("", Translate("Vuoi salvare le modifiche fatte alla tabella dei Materiali?"), false, true);
    if (answer == ui::kCancel) return;
    // Yes saves and closes; No closes without saving.
    choice = answer == ui::kYes;
  }
  if (choice && gTabMatWin.MatEditMode) {
    // The file keeps no row without a material: the person completes it first.
    if (const int row = FirstRowWithoutMaterial(); row > 0) {
      ShowError(RowWithoutMaterialMessage(row));
      // The grid moves to column 1 of that row, and the window stays open.
      gTabMat.StringGrid1.SetCurrent(1, row);
      StringGrid1Click();
      StringGrid1->setFocus();
      return;
    }
    switch (AskSaveConflict({gTabMat.MaterialsTablePath})) {
      case TSaveConflict::kKeepTheirs:
        // The other copy's table replaces this one in the window, and the window stays open.
        ReloadMaterialsWindow({});
        NoteMaterialsTableRead();
        MoveToRow(1);
        RefreshMaterialPhoto();
        return;
      case TSaveConflict::kCancel:
        return;
      default:
        break;
    }
    // A table that could not be written (reported) stays in the window with
    // every edit, to be saved again or elsewhere.
    if (!SaveMaterialsTable()) {
      StringGrid1->Refresh();
      return;
    }
  }
  // An edit-mode close without saving also reaches here, with choice false, and Open then drops
  // the edits.
  gTabMatWin.MatChoiceOk = choice;
  gTabMatWin.MatChoiceAll = all;
  if (choice)
    accept();
  else
    QDialog::reject();
}

// Escape and the title-bar close go through Close, so they ask about unsaved edits too.
void TFormTabMat::reject() { Close(false, false); }

void TFormTabMat::SelezionaMateriale1_OkClick() {
  // In edit mode OK does nothing; Enter in the search box comes here as well.
  if (!gTabMatWin.MatEditMode) Close(true, false);
}

void TFormTabMat::Button_OkTuttiClick() { Close(true, true); }

// Closing with choice true saves the table in edit mode, and Open then stores the choice.
void TFormTabMat::Salva1Click() { Close(true, false); }

void TFormTabMat::Esci2_EsciClick() { Close(false, false); }

void TFormTabMat::AttivaModificaDatiTabella1Click() {
  // Needs the table right from the opening and a browse view with full rows.
  if (!tableRight_ || gTabMatWin.MatEditMode) return;
  // The grid shows the whole table again, prices and all.
  if (!gTabMatWin.MatFullRows) return;
  SetMaterialsEditMode(true);
  ShowCommands();
  StringGrid1Click();
}

void TFormTabMat::Visualizzatutti1Click() {
  SetItemShown("Visualizzatutti1", false);
  SetItemShown("ToolButton_VisTutti", false);
  // With the filter empty, the reload brings back the whole table.
  gTabMat.MatTableFilter.clear();
  ReloadMaterialsWindow({});
  RefreshMaterialPhoto();
}

void TFormTabMat::ParametriAnalisideiCosti1Click() {
  const GridData& g = gTabMat.StringGrid1;
  // The material is column 1 of the current row, trimmed; a blank one does nothing.
  const std::string material = TrimText(g.Cell(1, g.Row()));
  if (material.empty()) return;
  ShowCostAnalysis(material, true);
}

// --- Print, export, import

void TFormTabMat::Stampa3_StClick() {
  const TgTabMatState& m = gTabMat;
  TColumnSet left, right, centred;
  for (int c = 0; c < m.MatColCount; ++c) {
    // Column 0 and the centred columns are centred, numeric columns are aligned right and the rest
    // left, as DrawCell aligns them.
    if (c == 0 || IsCentredColumn(c))
      centred.set(static_cast<std::size_t>(c));
    else if (IsMaterialNumericColumn(c))
      right.set(static_cast<std::size_t>(c));
    else
      left.set(static_cast<std::size_t>(c));
  }
  PrintGridForMode(gTabMat.StringGrid1, true, FromQ(windowTitle()), "", gGlinou.PrintTitleMaterialsR,
                   gGlinou.PrintTitleMaterialsL, 1, 1, 0, left, right, centred);
}

void TFormTabMat::EsportaTabella1Click() {
  const std::string ext = GetMaterialsTableExt();
  // A cancelled dialog writes nothing; otherwise the whole grid goes to the chosen file.
  if (!ChooseFileDialog("Nome tabella Materiali su cui Esportare", "", gTabMat.MaterialsTablePath, true, "",
                        Translate("File tabella Materiali") + "|*." + ext, ext, gFolders.ArchiveFolder))
    return;
  SaveGridFile(gTabMat.StringGrid1, ChosenPath(gSceltaFile.LastChosenFile), 1);
}

void TFormTabMat::ImportaTabella1Click() {
  const std::string ext = GetMaterialsTableExt();
  // The backup pattern depends on the mode, for example Materiali.Sm? in panel mode. The list also
  // offers the current extension and the older Materiali.dat.
  const std::string backups = std::string("Materiali.") + (gGlobal.LinearMode ? "Sb?" : "Sm?");
  const std::string filter = Translate("File tabella Materiali") + "|*." + ext + "|" +
                             Translate("Salvataggi della Tabella Materiali") + "|" + backups + "|" +
                             Translate("Tabella Materiali versione precedente") + "|Materiali.dat";
  if (!ChooseFileDialog("File tabella Materiali da Importare", "", gTabMat.MaterialsTablePath, false, "", filter,
                        ext, gFolders.ArchiveFolder))
    return;
  // The table is reloaded from the chosen file and the grid is then marked changed.
  ReloadMaterialsWindow(ChosenPath(gSceltaFile.LastChosenFile));
  AfterGridChange();
}

// --- Search

void TFormTabMat::ComboBox_RicChange() {
  // Any change to the search text clears the found cell and its highlight.
  gTabMatWin.FoundCol = gTabMatWin.FoundRow = -1;
  QLineEdit* edit = ComboBox_Ric->lineEdit();
  const QString upper = edit->text().toUpper();
  // The text is upper-cased with signals blocked, so setting it does not run this handler again,
  // and the cursor position is kept.
  if (upper != edit->text()) {
    const int pos = edit->cursorPosition();
    QSignalBlocker block(ComboBox_Ric);
    edit->setText(upper);
    edit->setCursorPosition(pos);
  }
  edit->setPalette(QPalette());
  const std::string text = FromQ(upper);
  if (text.empty()) {
    JvXPButton_Ric->setEnabled(false);
    return;
  }
  // The search starts at row 1; continue stays enabled only after a hit.
  const bool found = SearchMaterials(text, 1, true);
  JvXPButton_Ric->setEnabled(found);
  if (!found) {
    QPalette p = edit->palette();
    // The search box turns red when nothing is found.
    p.setColor(QPalette::Base, QColor(255, 128, 128));
    edit->setPalette(p);
  } else {
    StringGrid1Click();
  }
}

void TFormTabMat::JvXPButton_RicClick() {
  const std::string text = FromQ(ComboBox_Ric->currentText());
  if (text.empty()) return;
  QLineEdit* edit = ComboBox_Ric->lineEdit();
  edit->setPalette(QPalette());
  // Continues from the row after the current one. The last argument is true only when SearchCol is
  // 1.
  const bool found = SearchMaterials(text, gTabMat.StringGrid1.Row() + 1, gTabMatWin.SearchCol == 1);
  JvXPButton_Ric->setEnabled(found);
  if (!found) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, QColor(255, 128, 128));
    edit->setPalette(p);
  } else {
    StringGrid1Click();
  }
  // The text is added to the history with signals blocked, and it is put back because sorting can
  // change the current item.
  if (ComboBox_Ric->findText(ComboBox_Ric->currentText()) < 0) {
    QSignalBlocker block(ComboBox_Ric);
    const QString current = ComboBox_Ric->currentText();
    ComboBox_Ric->addItem(current);
    ComboBox_Ric->model()->sort(0);
    ComboBox_Ric->setEditText(current);
  }
}

void TFormTabMat::Find(bool askNew) {
  GridData& g = gTabMat.StringGrid1;
  TgTabMatWinState& w = gTabMatWin;
  w.FoundCol = w.FoundRow = -1;
  // The cell found is recorded so DrawCell highlights it; a miss leaves −1, which clears the
  // highlight.
  if (FindGridPhraseByRow(g, askNew)) {
    w.FoundCol = g.Col();
    w.FoundRow = g.Row();
  }
  StringGrid1->Refresh();
  StringGrid1Click();
}

// --- Drawing

void TFormTabMat::DrawCell(Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
  const GridData& g = gTabMat.StringGrid1;
  const TgTabMatWinState& w = gTabMatWin;
  // Column 1 is drawn in red and column 2 in maroon; all others in black.
  const TColor text = col == 1 ? clRed : col == 2 ? kMaroon : clBlack;
  TColor back;
  // The found row gets the light green and its found cell the bright green. Otherwise odd rows are
  // white and even rows take the mode's colour, so row 3 is white and row 4 tinted.
  if (row == w.FoundRow && w.FoundRow > 0)
    back = col == w.FoundCol ? kFoundCellColour : kFoundRowColour;
  else
    back = row % 2 == 1 ? clWhite : (w.MatEditMode ? kEditColour : kBrowseColour);
  const bool centre = row == 0 || col == 0 || IsCentredColumn(col);
  // Right alignment applies only to data rows of numeric columns that are not centred.
  const bool right = !centre && row >= 1 && IsMaterialNumericColumn(col);
  DrawGridCell(canvas, g, col, row, centre, right, rect, back, text, -1);
}

// --- Window events

void TFormTabMat::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The columns are fitted again to the new width.
  FitMaterialsColumns();
}

void TFormTabMat::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The grid style and the stored widths are applied each time the window is shown.
  ApplyGridStyle(*StringGrid1);
  LoadGridColumnWidths(gTabMat.StringGrid1, MaterialsWidthsKey());
  FitMaterialsColumns();
  UpdateMaterialsMenuCaptions();
  StringGrid1->setFocus();
}

bool TFormTabMat::eventFilter(QObject* watched, QEvent* event) {
  // A double-click on the help box is swallowed even when no help file is known.
  if (watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    if (!gTabMatWin.MaterialsHelpPath.empty()) ShowHelpFile(gTabMatWin.MaterialsHelpPath);
    return true;
  }
  if (watched == ComboBox_Ric->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      SelezionaMateriale1_OkClick();
      return true;
    }
  }
  // Hovering any watched widget whose Tag is positive shows that help page.
  if (event->type() == QEvent::Enter) {
    const QVariant tag = watched->property("Tag");
    if (tag.isValid() && tag.toInt() > 0) MaterialsHelpBox(tag.toInt());
  }
  return QDialog::eventFilter(watched, event);
}

// --- Photos

std::string TFormTabMat::CurrentMaterial() const {
  const GridData& g = gTabMat.StringGrid1;
  // The material is identified by column 1 of the current row, trimmed.
  return TrimText(g.Cell(1, g.Row()));
}

void TFormTabMat::RefreshMaterialPhoto() {
  // The photo is read again only when the panel is shown and the row's material differs from the
  // one last shown.
  if (!Panel3_Foto->isHidden() && CurrentMaterial() != gTabMatWin.LastPhotoMaterial) ShowCurrentMaterialPhoto();
  // Delete, zoom and copy need a material with its picture shown.
  const bool shown = !gTabMatWin.LastPhotoMaterial.empty() && !FrameVsFt1->Image_Foto->isHidden();
  Button2_Canc_Foto->setEnabled(shown);
  Button1_Zoom_Foto->setEnabled(shown);
  Button1_Copia_Foto->setEnabled(shown);
}

void TFormTabMat::ShowCurrentMaterialPhoto() {
  TgTabMatWinState& w = gTabMatWin;
  // The material is recorded even when it has no photo, so RefreshMaterialPhoto does not read
  // again until the row changes.
  w.LastPhotoMaterial = CurrentMaterial();
  if (w.LastPhotoMaterial.empty()) {
    FrameVsFt1->Image_Foto->hide();
    return;
  }
  const std::string file = FindMaterialPhotoFile(w.LastPhotoMaterial);
  // PhotoReads counts only the reads that can show a picture: the box is ticked and the file
  // exists.
  if (FrameVsFt1->CheckBox_VisFoto->isChecked() && fs::FileExists(file)) ++w.PhotoReads;
  FrameVsFt1->LeggiFoto(file, true);
}

void TFormTabMat::SaveMaterialPhoto(const QImage& picture, const FilePath& sourceFile) {
  const std::string material = CurrentMaterial();
  if (material.empty()) {
    FrameVsFt1->Image_Foto->hide();
    return;
  }
  // The program names the photo after the material, in the pictures folder
  // it makes: the program's own file, never written through a link.
  const std::string target = FindMaterialPhotoFile(material);
  // Nothing is written when MayWriteChosenFile refuses the target.
  if (!MayWriteChosenFile(target, false)) return;
  bool written = false;
  if (!sourceFile.Path().empty()) {
    // A chosen JPEG file is stored as it is.
    written = fs::SameFile(sourceFile.Path(), target) || fs::CopyFile(sourceFile, target);
  } else {
    // A picture with no source file is encoded as JPEG at the target.
    written = SaveImageFile(picture, target, "JPEG");
  }
  if (!written) {
    ShowErrorTrDetail("Nella copia sul file: ", target + LinkRefusalNote());
    return;
  }
  // On success the new photo is read and shown, and the buttons are refreshed.
  gTabMatWin.LastPhotoMaterial = material;
  FrameVsFt1->LeggiFoto(target, true);
  RefreshMaterialPhoto();
}

void TFormTabMat::InsertMaterialPhotoFile(const std::string& file) {
  // The file is remembered first, so the next dialog opens in its folder even if the read fails.
  gTabMatWin.LastPhotoFile = file;
  // Read as every file a person picks is: the access files never reach a
  // photo (their refusal names them).
  const QImage picture = LoadImageFile(ChosenPath(file));
  // An access-file refusal returns quietly; any other failed read is reported.
  if (picture.isNull() && LastReadRefusedAsAccessFile()) return;
  if (picture.isNull()) {
    ShowErrorTrDetail("Nell'apertura del file: ", file);
    return;
  }
  SaveMaterialPhoto(picture, ChosenPath(file));
}

// The photos belong to the table: choosing from it gives no right to change
// them, which is asked as the window's editing asks it.
bool TFormTabMat::PhotoChangeAllowed() { return tableRight_ || CheckMaterialsTableRight(); }

void TFormTabMat::PasteMaterialPhoto() {
  if (!PhotoChangeAllowed()) return;
  const QClipboard* clipboard = QApplication::clipboard();
  const QImage image = clipboard ? clipboard->image() : QImage();
  if (image.isNull()) {
    ShowWarningTr("L\x92immagine contenuta negli appunti non \xE8 compatibile");
    return;
  }
  // The clipboard image goes to the hidden paste label.
  Image_Incolla->setPixmap(QPixmap::fromImage(image));
  // The clipboard image is written as a BMP data file, read back and written again as a JPEG data
  // file. The JPEG is then stored through its path, so it is copied as it is.
  const std::string bmp = GetDataFilePath("Image.bmp");
  const std::string jpg = GetDataFilePath("Image.jpg");
  if (!SaveImageFile(image, bmp, "BMP")) {
    ShowErrorTrDetail("Nella copia sul file: ", bmp);
    return;
  }
  const QImage bitmap = LoadImageFile(bmp, "BMP");
  if (bitmap.isNull() || !SaveImageFile(bitmap, jpg, "JPEG")) {
    ShowErrorTrDetail("Nella copia sul file: ", jpg);
    return;
  }
  SaveMaterialPhoto(LoadImageFile(jpg, "JPEG"), FilePath(jpg));
}

void TFormTabMat::CopyMaterialPhoto() {
  // Copies only when a picture is shown and is not null; the busy cursor lasts while the clipboard
  // is set.
  if (FrameVsFt1->Image_Foto->isHidden() || FrameVsFt1->Picture().isNull()) return;
  ui::Current().SetBusyCursor(true);
  if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setImage(FrameVsFt1->Picture());
  ui::Current().SetBusyCursor(false);
}

void TFormTabMat::DeleteMaterialPhoto() {
  if (!PhotoChangeAllowed()) return;
  const std::string material = CurrentMaterial();
  // Nothing is deleted unless the person confirms for this material.
  if (!ConfirmYesTrDetail("Confermi la cancellazione della foto associata al materiale: ", material + "?")) return;
  const std::string file = FindMaterialPhotoFile(material);
  // Deleted in the picture folder as itself: one that is a link is refused
  // and named, and nothing where it leads is touched.
  if (!fs::DeleteFile(file) && LastFileErrno() != ENOENT) {
    ShowErrorTrDetail("Cancellazione:", " " + file + LinkRefusalNote());
    return;
  }
  FrameVsFt1->Image_Foto->hide();
  RefreshMaterialPhoto();
}

// --- The service

bool ShowMaterialsTable(const std::string& title, bool editMode, bool fullRows) {
  // The form made at start-up is reused when it still exists.
  if (TFormTabMat* form = TFormTabMat::Instance()) return form->Open(title, editMode, fullRows);
  // No window made at start-up (a caller outside the program's main window):
  // one for this opening only.
  TFormTabMat form(QApplication::activeWindow());
  return form.Open(title, editMode, fullRows);
}

}  // namespace talvem
