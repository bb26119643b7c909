// The tabs of the main form and its status bar.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/MainWindowState.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "materials/ui/TgFrVsFt.h"
#include "platform/qt/Named.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// Design texts are kept with the widget; the text pass translates them.
void Design(QObject* o, const std::string& text, bool padded = false) {
  // Each widget keeps its untranslated design text in the "tgText" property. A group's caption is
  // padded with spaces on screen, so "tgPadded" marks that the pass must pad its translation as
  // well.
  o->setProperty("tgText", QByteArray::fromStdString(text));
  // Only padded widgets get the property. For any other widget, "tgPadded" is absent.
  if (padded) o->setProperty("tgPadded", true);
}
// The hint's design text is kept in "tgHint", apart from "tgText", so that a widget can carry both
// a text and a hint.
void DesignHint(QObject* o, const std::string& hint) { o->setProperty("tgHint", QByteArray::fromStdString(hint)); }

// A label made without text gets no "tgText". Only a non-empty design text is recorded for it.
QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& text = {}) {
  auto* label = Named(new QLabel(ToQ(text), parent), name);
  if (!text.empty()) Design(label, text);
  return label;
}

// Unlike MakeLabel, a check box always records its text, even an empty one.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const std::string& text, bool checked = false) {
  auto* box = Named(new QCheckBox(ToQ(text), parent), name);
  Design(box, text);
  box->setChecked(checked);
  return box;
}

// The title shows the text with one space on each side. The design text is stored without the
// spaces and flagged as padded.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const std::string& text) {
  auto* box = Named(new QGroupBox(ToQ(" " + text + " "), parent), name);
  Design(box, text, true);
  return box;
}

// A group of radio buttons (the form's radio groups): items named
// <group>_<index>, laid out in the given number of columns.
QGroupBox* MakeRadioGroup(QWidget* parent, const char* name, const std::string& text,
                          const std::vector<std::string>& items, int columns, int checked) {
  // Each radio button is named <group>_<index>. RadioGroupItems depends on that naming to find
  // them again.
  QGroupBox* group = MakeGroup(parent, name, text);
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(2);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const std::string itemName = std::string(name) + "_" + std::to_string(i);
    auto* button = Named(new QRadioButton(ToQ(items[i]), group), itemName.c_str());
    Design(button, items[i]);
    // At most one button starts checked. A `checked` of -1, or any index past the end, leaves none
    // checked.
    button->setChecked(i == checked);
    // Items fill the rows from left to right. Example: with 6 items in 3 columns, item 4 goes to
    // row 1, column 1.
    grid->addWidget(button, i / columns, i % columns);
  }
  return group;
}

// The grid is tied to its model in gMainGrids. Its context menu policy is custom, so a right click
// sends customContextMenuRequested instead of showing Qt's default menu.
TStringGrid* MakeGrid(QWidget* parent, const char* name, GridData& model) {
  auto* grid = new TStringGrid(parent, QString::fromLatin1(name));
  grid->SetData(model);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  return grid;
}

// Children cannot be dragged down to nothing. Every pane keeps at least its minimum size.
QSplitter* MakeSplitter(Qt::Orientation orientation, QWidget* parent, const char* name) {
  auto* splitter = Named(new QSplitter(orientation, parent), name);
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(5);
  return splitter;
}

// The side caption of an input grid: its letters one under the other.
class TSideCaption : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Draws the label's text top to bottom, one character per line and centred across the width. It
  // starts at y = 8 and steps one font height less 1 each line. Example: with a font height of 15
  // the step is 14, so "AB C" puts A at 8, B at 22 and C at 36. Spaces are skipped and take no
  // line.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const int step = fontMetrics().height() - 1;
    int y = 8;
    for (const QChar ch : text()) {
      if (ch.isSpace()) continue;
      p.drawText(QRect(0, y, width(), step), Qt::AlignHCenter | Qt::AlignVCenter, QString(ch));
      y += step;
    }
  }
};

// The six result views shared by RadioGroup1 and RadioGroup2. Each group's checked index refers to
// this order.
const std::vector<std::string> kResultViews = {"{Pl} Rimanenti", "Pezzi Prodotti",   "{Pl} Utilizzati",
                                               "Pezzi NON Prodotti", "Sfridi", "Tagli"};

}  // namespace

// One half of the "Dati" tab: the vertical caption, the file name and the
// tool bar, the grid, its totals and, below, the field help and the photo.
static QWidget* BuildInputHalf(QWidget* parent, const char* panelName, QLabel*& side, const char* sideName,
                               const char* sideColour, QToolBar* bar, QLabel*& fileLabel, const char* fileName,
                               TStringGrid*& grid, const char* gridName, GridData& model, QLabel*& totals,
                               const char* totalsName, QSplitter*& help, const char* helpName, QTextEdit*& richEdit,
                               const char* richName, QFrame*& photo, const char* photoName, QFrame*& frame,
                               const char* frameName, const char* handleName) {
  // The pointer parameters are references to the form's members. The half assigns the widgets it
  // creates to them, so the caller's fields are set when it returns.
  auto* panel = Named(new QWidget(parent), panelName);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  // The side caption is 18 wide. Its background is the given colour and its letters are bold
  // white.
  side = Named(new TSideCaption(panel), sideName);
  side->setFixedWidth(18);
  side->setAutoFillBackground(true);
  QPalette colours = side->palette();
  colours.setColor(QPalette::Window, QColor(QString::fromLatin1(sideColour)));
  colours.setColor(QPalette::WindowText, Qt::white);
  side->setPalette(colours);
  QFont bold = side->font();
  bold.setBold(true);
  side->setFont(bold);
  row->addWidget(side);

  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  row->addLayout(column, 1);
  auto* top = new QHBoxLayout();
  top->setSpacing(4);
  // The tool bar is made elsewhere and only reparented and placed here.
  bar->setParent(panel);
  top->addWidget(bar);
  // The Ignored policy keeps a long file name from widening the half.
  fileLabel = MakeLabel(panel, fileName);
  fileLabel->setMinimumWidth(40);
  fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  fileLabel->setStyleSheet("QLabel { color: #1f4f8f; font-weight: bold; }");
  fileLabel->setMouseTracking(true);
  top->addWidget(fileLabel, 1);
  column->addLayout(top);

  // The grid takes all the spare height of the column.
  grid = MakeGrid(panel, gridName, model);
  column->addWidget(grid, 1);
  // The totals line keeps its height, and its width follows the column and not its text.
  totals = MakeLabel(panel, totalsName);
  totals->setMinimumHeight(20);
  totals->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  totals->setStyleSheet("QLabel { background: #f4f1e6; border: 1px solid #d8d2bd; padding: 1px 4px; }");
  totals->setMouseTracking(true);
  column->addWidget(totals);

  // A splitter sets its own size limits from its children: the fixed height
  // is kept by a plain panel around it.
  auto* below = new QWidget(panel);
  // The panel is named after the help splitter with "_Sotto" added, so it can be found by name.
  below->setObjectName(QString::fromLatin1(helpName) + QStringLiteral("_Sotto"));
  below->setFixedHeight(104);
  auto* belowLayout = new QVBoxLayout(below);
  belowLayout->setContentsMargins(0, 0, 0, 0);
  // The help splitter holds the read-only help text on the left and the photo frame on the right.
  help = MakeSplitter(Qt::Horizontal, below, helpName);
  belowLayout->addWidget(help);
  richEdit = Named(new QTextEdit(help), richName);
  richEdit->setReadOnly(true);
  richEdit->setFrameShape(QFrame::StyledPanel);
  richEdit->setStyleSheet("QTextEdit { background: #fbfbf4; }");
  help->addWidget(richEdit);
  photo = Named(new QFrame(help), photoName);
  photo->setFrameShape(QFrame::StyledPanel);
  auto* photoLayout = new QVBoxLayout(photo);
  photoLayout->setContentsMargins(2, 2, 2, 2);
  // The material's photo in the photo frame of the materials.
  frame = Named(new TFrameVsFt(photo), frameName);
  // The frame's hint is translated with the form's other texts.
  DesignHint(frame->findChild<QCheckBox*>("CheckBox_VisFoto"), "Visualizza/Nasconde Foto");
  photoLayout->addWidget(frame);
  help->addWidget(photo);
  // Only the help text has a stretch factor, so extra width goes to it and the photo keeps its
  // width.
  help->setStretchFactor(0, 1);
  // Handle 1 is the one between the help text and the photo. Handle 0 of a QSplitter is never
  // shown.
  help->handle(1)->setObjectName(QString::fromLatin1(handleName));
  column->addWidget(below);
  return panel;
}

// The "Dati" tab holds two input halves side by side in one splitter: the stock on the left and
// the order on the right, each with its own colour, tool bar, grid model and widgets.
void TForm1::BuildDataTab() {
  TabSheet1_Dat = Named(new QWidget(PageControl1), "TabSheet1_Dat");
  PageControl1->addTab(TabSheet1_Dat, ToQ("Dati"));
  Design(TabSheet1_Dat, "Dati");
  auto* layout = new QHBoxLayout(TabSheet1_Dat);
  layout->setContentsMargins(3, 3, 3, 3);
  PanelDati = MakeSplitter(Qt::Horizontal, TabSheet1_Dat, "PanelDati");
  layout->addWidget(PanelDati);
  Panel1 = BuildInputHalf(PanelDati, "Panel1", Label1, "Label1", "#3d6fa8", ToolBar2, StaticText_nf_pan,
                          "StaticText_nf_pan", StringGrid_pan, "StringGrid_pan", gMainGrids.StringGrid_pan, Label_RpPan,
                          "Label_RpPan", Panel_HlpPan, "Panel_HlpPan", RichEdit_pan, "RichEdit_pan", Panel_FotoPan,
                          "Panel_FotoPan", FrameVsFt1_Pan, "FrameVsFt1_Pan", "Splitter_Pan");
  Panel2 = BuildInputHalf(PanelDati, "Panel2", Label2, "Label2", "#3d8f52", ToolBar3, StaticText_nf_ord,
                          "StaticText_nf_ord", StringGrid_ord, "StringGrid_ord", gMainGrids.StringGrid_ord, Label_RpOrd,
                          "Label_RpOrd", Panel_HlpOrd, "Panel_HlpOrd", RichEdit_ord, "RichEdit_ord", Panel_FotoOrd,
                          "Panel_FotoOrd", FrameVsFt1_Ord, "FrameVsFt1_Ord", "Splitter_Ord");
  PanelDati->addWidget(Panel1);
  PanelDati->addWidget(Panel2);
  // The handle between the two halves is named "Splitter1".
  PanelDati->handle(1)->setObjectName("Splitter1");
}

// The "Tagli" tab is a vertical splitter with the plan's drawing above and its table with the view
// options below.
void TForm1::BuildCutsTab() {
  TabSheet2_Tagl = Named(new QWidget(PageControl1), "TabSheet2_Tagl");
  PageControl1->addTab(TabSheet2_Tagl, ToQ("Tagli"));
  Design(TabSheet2_Tagl, "Tagli");
  auto* layout = new QVBoxLayout(TabSheet2_Tagl);
  layout->setContentsMargins(3, 3, 3, 3);
  Panel_TgDis = MakeSplitter(Qt::Vertical, TabSheet2_Tagl, "Panel_TgDis");
  layout->addWidget(Panel_TgDis);

  // The drawing of the plan shown and its status texts.
  auto* drawing = Named(new QWidget(Panel_TgDis), "Panel6");
  auto* drawingLayout = new QVBoxLayout(drawing);
  drawingLayout->setContentsMargins(0, 0, 0, 0);
  drawingLayout->setSpacing(0);
  ScrollBox1 = Named(new QScrollArea(drawing), "ScrollBox1");
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setStyleSheet("QScrollArea { background: #e9ecef; }");
  // Panel7 is made without a parent because setWidget reparents it into the scroll box.
  Panel7 = Named(new QWidget(), "Panel7");
  Panel7->setStyleSheet("QWidget#Panel7 { background: #e9ecef; }");
  auto* imageLayout = new QVBoxLayout(Panel7);
  // The drawing is made for the scroll box's size: no room is lost around it.
  imageLayout->setContentsMargins(0, 0, 0, 0);
  // The label that shows the drawing has its own context menu policy, so a right click on the
  // drawing can open a popup.
  Image1 = MakeLabel(Panel7, "Image1");
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  imageLayout->addWidget(Image1, 1);
  ScrollBox1->setWidget(Panel7);
  drawingLayout->addWidget(ScrollBox1, 1);
  StatusBar2 = Named(new QStatusBar(drawing), "StatusBar2");
  StatusBar2->setSizeGripEnabled(false);
  // Two panels named StatusBar2_0 and StatusBar2_1. The loop index doubles as the stretch, so
  // panel 0 keeps its size and panel 1 takes the rest.
  for (int i = 0; i < 2; ++i) {
    const std::string name = "StatusBar2_" + std::to_string(i);
    StatusBar2Panel[i] = MakeLabel(StatusBar2, name.c_str());
    StatusBar2->addWidget(StatusBar2Panel[i], i);
  }
  drawingLayout->addWidget(StatusBar2);
  Panel_TgDis->addWidget(drawing);

  // The plan's table with its tool bar, views and drawing options.
  Panel_Tg = Named(new QWidget(Panel_TgDis), "Panel_Tg");
  auto* tgLayout = new QVBoxLayout(Panel_Tg);
  tgLayout->setContentsMargins(0, 0, 0, 0);
  tgLayout->setSpacing(2);
  ToolBar4->setParent(Panel_Tg);
  tgLayout->addWidget(ToolBar4);
  Panel9 = Named(new QWidget(Panel_Tg), "Panel9");
  auto* results = new QHBoxLayout(Panel9);
  results->setContentsMargins(0, 0, 0, 0);
  // "{W}" is a design text like the others. It is recorded and translated by the same pass.
  GroupBox_TgRis = MakeGroup(Panel9, "GroupBox_TgRis", "{W}");
  auto* tableLayout = new QVBoxLayout(GroupBox_TgRis);
  tableLayout->setContentsMargins(4, 2, 4, 4);
  StringGrid_TgRis = MakeGrid(GroupBox_TgRis, "StringGrid_TgRis", gMainGrids.StringGrid_TgRis);
  tableLayout->addWidget(StringGrid_TgRis);
  results->addWidget(GroupBox_TgRis, 1);

  auto* side = new QVBoxLayout();
  side->setSpacing(3);
  // Two columns of the six views. Index 4 of kResultViews, "Sfridi", starts checked.
  RadioGroup1 = MakeRadioGroup(Panel9, "RadioGroup1", "Tipologia", kResultViews, 2, 4);
  side->addWidget(RadioGroup1);
  auto* options = new QHBoxLayout();
  CheckBox1_TgRis = MakeCheck(Panel9, "CheckBox1_TgRis", "Raggruppa", true);
  CheckBox_VisSing = MakeCheck(Panel9, "CheckBox_VisSing", "{Sg}", true);
  // The two view check boxes carry the "tag" values 1 and 2.
  CheckBox_VisSing->setProperty("tag", 1);
  CheckBox_VisPdT = MakeCheck(Panel9, "CheckBox_VisPdT", "Piano di Taglio");
  CheckBox_VisPdT->setProperty("tag", 2);
  options->addWidget(CheckBox1_TgRis);
  options->addWidget(CheckBox_VisSing);
  options->addWidget(CheckBox_VisPdT);
  options->addStretch();
  side->addLayout(options);
  GroupBox_Dis = MakeGroup(Panel9, "GroupBox_Dis", "Disegna");
  auto* draw = new QGridLayout(GroupBox_Dis);
  draw->setContentsMargins(6, 2, 6, 2);
  draw->setVerticalSpacing(1);
  CheckBox_VisPez = MakeCheck(GroupBox_Dis, "CheckBox_VisPez", "Pezzi", true);
  CheckBox_VisTgl = MakeCheck(GroupBox_Dis, "CheckBox_VisTgl", "Tagli", true);
  CheckBox_VisScr = MakeCheck(GroupBox_Dis, "CheckBox_VisScr", "Scritte", true);
  CheckBox_VisRes = MakeCheck(GroupBox_Dis, "CheckBox_VisRes", "Resti", true);
  CheckBox_VisCol = MakeCheck(GroupBox_Dis, "CheckBox_VisCol", "Colori", true);
  CheckBox_VisFto = MakeCheck(GroupBox_Dis, "CheckBox_VisFto", "Foto", true);
  CheckBox_NumVisTgl = MakeCheck(GroupBox_Dis, "CheckBox_NumVisTgl", "N.", true);
  // The seven drawing options are laid out in two rows, four on the first and three on the second.
  draw->addWidget(CheckBox_VisPez, 0, 0);
  draw->addWidget(CheckBox_VisTgl, 0, 1);
  draw->addWidget(CheckBox_NumVisTgl, 0, 2);
  draw->addWidget(CheckBox_VisScr, 0, 3);
  draw->addWidget(CheckBox_VisRes, 1, 0);
  draw->addWidget(CheckBox_VisCol, 1, 1);
  draw->addWidget(CheckBox_VisFto, 1, 2);
  side->addWidget(GroupBox_Dis);
  side->addStretch();
  results->addLayout(side);
  tgLayout->addWidget(Panel9, 1);
  Panel_TgDis->addWidget(Panel_Tg);
  // Only the drawing has a stretch factor, so extra height goes to it and not to the table.
  Panel_TgDis->setStretchFactor(0, 1);
  Panel_TgDis->handle(1)->setObjectName("Splitter2");
}

// The "Totali" tab is a horizontal splitter with the solution's figures in a scroll box on the
// left and the table of the chosen view on the right.
void TForm1::BuildTotalsTab() {
  TabSheet3_Tot = Named(new QWidget(PageControl1), "TabSheet3_Tot");
  PageControl1->addTab(TabSheet3_Tot, ToQ("Totali"));
  Design(TabSheet3_Tot, "Totali");
  auto* layout = new QVBoxLayout(TabSheet3_Tot);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(2);
  ToolBar5->setParent(TabSheet3_Tot);
  layout->addWidget(ToolBar5);
  Panel_TotDiv = MakeSplitter(Qt::Horizontal, TabSheet3_Tot, "Panel_TotDiv");
  layout->addWidget(Panel_TotDiv, 1);

  // The figures of the solution.
  ScrollBox2 = Named(new QScrollArea(Panel_TotDiv), "ScrollBox2");
  ScrollBox2->setWidgetResizable(true);
  ScrollBox2->setMinimumWidth(313);
  auto* figures = Named(new QWidget(), "Panel_Fig");
  auto* fig = new QVBoxLayout(figures);
  fig->setContentsMargins(4, 4, 4, 4);
  GroupBox2 = MakeGroup(figures, "GroupBox2", "Riepilogo");
  auto* rows = new QGridLayout(GroupBox2);
  rows->setHorizontalSpacing(10);
  rows->setVerticalSpacing(4);
  // A figure's column is at least 60 wide, and as wide as its longest figure.
  auto value = [&](const char* name) {
    QLabel* l = MakeLabel(GroupBox2, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  auto caption = [&](const char* name, const std::string& text) { return MakeLabel(GroupBox2, name, text); };
  Label4 = caption("Label4", "{W} utilizzati");
  Label5 = value("Label5");
  Label7 = caption("Label7", "Pezzi prodotti");
  Label8 = value("Label8");
  Label9 = value("Label9");
  Label16t = caption("Label16t", "Tagli");
  Label17t = value("Label17t");
  Label18t = value("Label18t");
  Label13 = caption("Label13", "Resti utilizzabili");
  Label14 = value("Label14");
  Label15 = value("Label15");
  Label16 = caption("Label16", "Sfridi");
  Label17 = value("Label17");
  Label18 = value("Label18");
  // The stock trims, shown when the stock has trims.
  Label16r = caption("Label16r", "Rifili");
  Label17r = value("Label17r");
  Label18r = value("Label18r");
  // The trim row starts hidden. The summary grid keeps a place for it all the same.
  for (QLabel* label : {Label16r, Label17r, Label18r}) label->hide();
  Label10 = caption("Label10", "Totale");
  Label11 = value("Label11");
  Label12 = value("Label12");
  // Each row holds a caption and up to two values. Only the used-stock row has no second value.
  QLabel* grid[7][3] = {{Label4, Label5, nullptr},    {Label7, Label8, Label9},    {Label16t, Label17t, Label18t},
                        {Label13, Label14, Label15}, {Label16, Label17, Label18}, {Label16r, Label17r, Label18r},
                        {Label10, Label11, Label12}};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c)
      if (grid[r][c]) rows->addWidget(grid[r][c], r + (r >= 2 ? 1 : 0), c);
  Label10->setStyleSheet("QLabel { font-weight: bold; }");
  Label12->setStyleSheet("QLabel { font-weight: bold; color: #b02a20; }");
  Label12_Prec = MakeLabel(GroupBox2, "Label12_Prec");
  Label12_Prec->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The previous total sits below the total and spans both value columns.
  rows->addWidget(Label12_Prec, 8, 1, 1, 2);
  Button1 = Named(new QPushButton(ToQ("Stampa"), GroupBox2), "Button1");
  Design(Button1, "Stampa");
  rows->addWidget(Button1, 9, 0);
  rows->setColumnStretch(0, 1);
  rows->setColumnMinimumWidth(1, 60);
  rows->setColumnMinimumWidth(2, 60);
  fig->addWidget(GroupBox2);
  // The three calculation check boxes are shown and hidden elsewhere, from
  // UpdateMenusFromSettings, and only CheckBox_NoRst starts checked.
  CheckBox_NoUltm = MakeCheck(figures, "CheckBox_NoUltm", "Non considerare l'ultimo {sg}");
  CheckBox_ppp = MakeCheck(figures, "CheckBox_ppp", "Calcolo % sui pezzi prodotti");
  CheckBox_NoRst = MakeCheck(figures, "CheckBox_NoRst", "Non considerare l\x92ultimo resto", true);
  fig->addWidget(CheckBox_NoUltm);
  fig->addWidget(CheckBox_ppp);
  fig->addWidget(CheckBox_NoRst);
  GroupBox3 = MakeGroup(figures, "GroupBox3", "Ottimizzazione");
  auto* run = new QGridLayout(GroupBox3);
  run->setVerticalSpacing(3);
  Label29 = MakeLabel(GroupBox3, "Label29");
  run->addWidget(Label29, 0, 0, 1, 2);
  Label20 = MakeLabel(GroupBox3, "Label20", "Iterazioni");
  Label21 = MakeLabel(GroupBox3, "Label21");
  Label22 = MakeLabel(GroupBox3, "Label22", "Tempo impiegato");
  Label23 = MakeLabel(GroupBox3, "Label23");
  run->addWidget(Label20, 1, 0);
  run->addWidget(Label21, 1, 1);
  run->addWidget(Label22, 2, 0);
  run->addWidget(Label23, 2, 1);
  Label27 = MakeLabel(GroupBox3, "Label27");
  // Label27 starts hidden.
  Label27->hide();
  run->addWidget(Label27, 3, 0, 1, 2);
  ComboBox_Opt = Named(new QComboBox(GroupBox3), "ComboBox_Opt");
  ComboBox_Opt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboBox_Opt->setMinimumContentsLength(20);
  run->addWidget(ComboBox_Opt, 4, 0, 1, 2);
  fig->addWidget(GroupBox3);
  // The material group starts with a single checked item and stays hidden.
  RadioGroup_Mat = MakeRadioGroup(figures, "RadioGroup_Mat", "Visualizza/Stampa ...", {"  - Tutti -"}, 1, 0);
  RadioGroup_Mat->hide();
  fig->addWidget(RadioGroup_Mat);
  fig->addStretch();
  ScrollBox2->setWidget(figures);
  Panel_TotDiv->addWidget(ScrollBox2);

  // The table of the view chosen.
  GroupBox4 = MakeGroup(Panel_TotDiv, "GroupBox4", "{W}");
  auto* table = new QVBoxLayout(GroupBox4);
  table->setContentsMargins(4, 2, 4, 4);
  table->setSpacing(3);
  auto* choose = new QHBoxLayout();
  // Three columns of the same views. Index 1, "Pezzi Prodotti", starts checked.
  RadioGroup2 = MakeRadioGroup(GroupBox4, "RadioGroup2", "Tipologia da visualizzare in tabella", kResultViews, 3, 1);
  choose->addWidget(RadioGroup2, 1);
  auto* viewOptions = new QVBoxLayout();
  CheckBox1_Raggr = MakeCheck(GroupBox4, "CheckBox1_Raggr", "Raggruppa", true);
  DesignHint(CheckBox1_Raggr, "Raggruppa le voci con dimensioni uguali");
  CheckBox_RgxPan = MakeCheck(GroupBox4, "CheckBox_RgxPan", "x {Sg}");
  CheckBox_RgxPan->hide();
  ComboBox2 = Named(new QComboBox(GroupBox4), "ComboBox2");
  for (const char* item : {"   tutti", "solo i Resti", "solo i {Pl}"}) ComboBox2->addItem(ToQ(item));
  // "tgItems" holds the same three items joined by '|', with a trailing '|'. It has to be changed
  // together with the list added above.
  ComboBox2->setProperty("tgItems", QByteArray("   tutti|solo i Resti|solo i {Pl}|"));
  // Index 2 is current, although the combo starts hidden.
  ComboBox2->setCurrentIndex(2);
  ComboBox2->hide();
  viewOptions->addWidget(CheckBox1_Raggr);
  viewOptions->addWidget(CheckBox_RgxPan);
  viewOptions->addWidget(ComboBox2);
  viewOptions->addStretch();
  choose->addLayout(viewOptions);
  table->addLayout(choose);
  StringGrid_RisTot = MakeGrid(GroupBox4, "StringGrid_RisTot", gMainGrids.StringGrid_RisTot);
  table->addWidget(StringGrid_RisTot, 1);
  auto* bottom = new QHBoxLayout();
  Label26 = MakeLabel(GroupBox4, "Label26");
  Label26->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Label_nf_Ord = MakeLabel(GroupBox4, "Label_nf_Ord");
  Label_nf_Ord->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Label_nf_Ord->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bottom->addWidget(Label26, 2);
  bottom->addWidget(Label_nf_Ord, 1);
  table->addLayout(bottom);
  Panel_TotDiv->addWidget(GroupBox4);
  // Only the table has a stretch factor, so extra width goes to it. The figures keep at least 313.
  Panel_TotDiv->setStretchFactor(1, 1);
  Panel_TotDiv->handle(1)->setObjectName("Splitter3");

  // Source of the summary printout only.
  StringGrid_Riep = new TStringGrid(TabSheet3_Tot, "StringGrid_Riep");
  // The grid is sized to 3 by 12 and hidden. It is never shown on the tab.
  StringGrid_Riep->Data().SetSize(3, 12);
  StringGrid_Riep->hide();
}

void TForm1::BuildHelpTab() {
  TabSheet4_Help = Named(new QWidget(PageControl1), "TabSheet4_Help");
  PageControl1->addTab(TabSheet4_Help, ToQ("Help"));
  Design(TabSheet4_Help, "Help");
  auto* layout = new QVBoxLayout(TabSheet4_Help);
  layout->setContentsMargins(0, 0, 0, 0);
  Panel16 = Named(new QWidget(TabSheet4_Help), "Panel16");
  Panel16->setStyleSheet("QWidget#Panel16 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                         "stop:0 #f7f9fc, stop:1 #dfe7f1); }");
  layout->addWidget(Panel16);
  Label_Help = MakeLabel(Panel16, "Label_Help");
  Label_Help->setAlignment(Qt::AlignCenter);
  // The help tab shows the program logo at 64.
  Label_Help->setPixmap(ProgramLogo(64));
  Image3 = MakeLabel(Panel16, "Image3");
  Image3->setAlignment(Qt::AlignCenter);
  Image3->hide();
  BitBtn_Tele = Named(new QPushButton(MainIcon(TMainIcon::Remote), ToQ("Avvia Teleassistenza"), Panel16),
                      "BitBtn_Tele");
  Design(BitBtn_Tele, "Avvia Teleassistenza");
  BitBtn_Man = Named(new QPushButton(MainIcon(TMainIcon::Manual), ToQ("Visualizza Manuale"), Panel16), "BitBtn_Man");
  Design(BitBtn_Man, "Visualizza Manuale");
  // Both buttons get 24-pixel icons and the same fixed size, 190 by 38.
  for (QPushButton* button : {BitBtn_Tele, BitBtn_Man}) {
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(190, 38);
  }
}

// Three panels named StatusBar1_0 to StatusBar1_2. The first two are fixed at 96 and 120. A width
// of 0 marks the third, which ignores its text's width and, with stretch 1, takes the rest of the
// bar.
void TForm1::BuildStatusBar() {
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  setStatusBar(StatusBar1);
  StatusBar1->setSizeGripEnabled(false);
  const int widths[3] = {96, 120, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string name = "StatusBar1_" + std::to_string(i);
    StatusPanel[i] = MakeLabel(StatusBar1, name.c_str());
    if (widths[i] > 0)
      StatusPanel[i]->setFixedWidth(widths[i]);
    else
      StatusPanel[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(StatusPanel[i], i == 2 ? 1 : 0);
  }
}

// Looks up <group>_0, <group>_1 and so on, as MakeRadioGroup names them, and stops at the first
// name that is not found. A gap in the numbering ends the list early, and a group without items
// gives an empty list.
std::vector<QRadioButton*> RadioGroupItems(const QGroupBox* group) {
  std::vector<QRadioButton*> items;
  for (int i = 0;; ++i) {
    auto* b = group->findChild<QRadioButton*>(group->objectName() + "_" + QString::number(i));
    if (!b) return items;
    items.push_back(b);
  }
}

// Returns the position of the first checked item, or -1 when none is checked or the group has no
// items.
int RadioGroupIndex(const QGroupBox* group) {
  const auto items = RadioGroupItems(group);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

}  // namespace talvem
