/*
 * Shows the cutting plans as pages of thumbnails drawn into an off-screen image surface, which
 * TCataloguePicture paints inside a scroll area. A press on the picture is hit-tested, and when it
 * lands on a plan the plan is stored in gPrintingServices and the dialog is accepted. Page state
 * lives in the shared gCatMul: the first plan shown, the total, the screen layout and the hits.
 * ShowPlanCatalogue resets that state before the modal run and clears the hits afterwards.
 * PaintPage is the only drawing path; it runs on first show, on return to the first tab, on page
 * steps and after a settled resize. Options are read from a settings file before the window opens
 * and written back after it closes.
 */
#include "printing/ui/TgCatMulUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgScFile.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "platform/qt/GradientPanel.h"
#include "platform/qt/Named.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/PrintingServices.h"
#include "printing/TgGrafic.h"

namespace talvem {
namespace {

// Object name of the window, also passed to ShowFormModal and ReportBadNumbersIn.
constexpr const char* kFormName = "FormCatMulti";
// The same font is used to measure the screen caption line, to draw the page and to print, so
// screen and paper captions match.
constexpr const char* kCaptionFont = "Arial";

// The range is set before any value arrives, so LoadOptions values outside it are clamped by
// QSpinBox.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
  auto* s = Named(new QSpinBox(parent), name);
  s->setRange(low, high);
  s->setMaximumWidth(80);
  return s;
}

// For one view option: the object names of its screen and paper check boxes, and the caption
// before translation.
struct ViewBox {
  const char* screen;
  const char* paper;
  const char* caption;
};
// Entry i names View[i] and Paper[i], which LoadOptions and Options map to element i of the option
// arrays, so the order must follow those arrays.
constexpr ViewBox kViewBoxes[kCatViewCount] = {
    {"CheckBox_NumV", "CheckBox_NumS", "Numero"},  {"CheckBox_MatV", "CheckBox_MatS", "Materiale"},
    {"CheckBox_MisV", "CheckBox_MisS", "Misure"},  {"CheckBox_PezV", "CheckBox_PezS", "Pezzi"},
    {"CheckBox_ResV", "CheckBox_ResS", "Resti"},   {"CheckBox_TagV", "CheckBox_TagS", "Tagli"},
    {"CheckBox_ScrV", "CheckBox_ScrS", "Scritte"}, {"CheckBox_ClrV", "CheckBox_ClrS", "Colori"},
    {"CheckBox_FtoV", "CheckBox_FtoS", "Foto"}};

// Sets the busy cursor for one scope and clears it in the destructor, so it is also cleared when
// PaintPage leaves through its catch block.
struct BusyCursor {
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
};

// The font is first reset to defaults so that no property of an earlier font carries over. The
// size goes through CatalogueFontSize, as the spin box values do in LoadOptions.
void SetCaptionFont(Canvas& canvas, int size) {
  canvas.Font = FontSpec{};
  canvas.Font.Name = kCaptionFont;
  canvas.Font.Size = CatalogueFontSize(size);
  canvas.Font.Color = clBlack;
}

// The main window's plan font size comes back when the window closes.
struct KeepPlanFontSize {
  // Captures the size when the struct is built, which is at the start of ShowPlanCatalogue, before
  // PaintPage overwrites it with thumbnail sizes.
  std::int64_t size = gSysParams.PlanFontSize;
  ~KeepPlanFontSize() { gSysParams.PlanFontSize = size; }
};

}  // namespace

// ---- The picture

TCataloguePicture::TCataloguePicture(QWidget* parent) : QWidget(parent) { setObjectName("Image1"); }

// Both size and minimum size are set because the scroll area does not resize its widget. A page
// larger than the viewport therefore scrolls instead of being squeezed.
void TCataloguePicture::SetImage(const QImage& image, int width, int height) {
  image_ = image;
  resize(width, height);
  setMinimumSize(width, height);
  update();
}

// The white fill covers the widget before the first page arrives and whenever the image is null.
void TCataloguePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
}

// The point is in widget coordinates. Because the image is drawn at 0,0, these are also page-image
// coordinates for CatalogueHitTest.
void TCataloguePicture::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  emit Pressed(p.x(), p.y());
}

// ---- The window

TFormCatMulti::TFormCatMulti(QWidget* parent) : QDialog(parent) {
  setObjectName(kFormName);
  setWindowTitle(ToQ(Translate("Elenco Piani di Taglio")));
  resize(900, 640);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(4, 4, 4, 4);
  // Index 0 must stay the picture tab, because the relayout timer, the tab change handler and
  // showEvent only paint when index 0 is current.
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  main->addWidget(PageControl1, 1);

  // ---- "Visualizza"
  TabSheet1 = Named(new QWidget, "TabSheet1");
  PageControl1->addTab(TabSheet1, ToQ(Translate("Visualizza")));
  auto* v = new QVBoxLayout(TabSheet1);
  v->setContentsMargins(0, 0, 0, 0);
  ScrollBox1 = Named(new QScrollArea(TabSheet1), "ScrollBox1");
  // Off, so the picture keeps the size SetImage gives it.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setBackgroundRole(QPalette::Base);
  Image1 = new TCataloguePicture(ScrollBox1);
  ScrollBox1->setWidget(Image1);
  v->addWidget(ScrollBox1, 1);
  FontVis = Named(new QLabel(TabSheet1), "FontVis");
  FontVis->setFont(QFont(QString::fromLatin1(kCaptionFont)));
  FontVis->hide();

  // ---- "Parametri"
  TabSheet2 = Named(new QWidget, "TabSheet2");
  PageControl1->addTab(TabSheet2, ToQ(Translate("Parametri")));
  auto* p = new QVBoxLayout(TabSheet2);
  auto* groups = new QHBoxLayout;
  GroupBox1 = Named(new QGroupBox(ToQ(TranslatePadded("Nella Visualizzazione")), TabSheet2), "GroupBox1");
  GroupBox2 = Named(new QGroupBox(ToQ(TranslatePadded("Nella Stampa")), TabSheet2), "GroupBox2");
  // Screen columns are 1–20, maximum rows 0–99 and font size 4–30. The paper group repeats the
  // columns and font ranges but has no row limit.
  SpinEdit1 = Spin(GroupBox1, "SpinEdit1", 1, 20);
  SpinEdit3 = Spin(GroupBox1, "SpinEdit3", 0, 99);
  SpinEdit2 = Spin(GroupBox1, "SpinEdit2", 4, 30);
  SpinEdit1_St = Spin(GroupBox2, "SpinEdit1_St", 1, 20);
  SpinEdit2_St = Spin(GroupBox2, "SpinEdit2_St", 4, 30);
  // Fills a group box: one row per label and spin pair, then a heading row, then the check boxes
  // in two columns at row + i/2 and column i%2. With three spin pairs the heading takes row 3, so
  // box 5 lands at row 4 + 2 = 6, column 1.
  const auto fillGroup = [](QGroupBox* box, const char* what, QCheckBox** boxes, bool screen,
                            std::initializer_list<std::pair<const char*, QSpinBox*>> spins) {
    auto* g = new QGridLayout(box);
    int row = 0;
    for (const auto& [caption, spin] : spins) {
      g->addWidget(new QLabel(ToQ(Translate(caption)), box), row, 0);
      g->addWidget(spin, row, 1);
      ++row;
    }
    g->addWidget(new QLabel(ToQ(Translate(what) + ":"), box), row++, 0, 1, 2);
    for (int i = 0; i < kCatViewCount; ++i) {
      const ViewBox& b = kViewBoxes[i];
      boxes[i] = Named(new QCheckBox(ToQ(Translate(b.caption)), box), screen ? b.screen : b.paper);
      g->addWidget(boxes[i], row + i / 2, i % 2);
    }
    // row + kCatViewCount/2 + 1 is always below the last box row, whether the count is odd or
    // even, so the stretch keeps the boxes packed at the top.
    g->setRowStretch(row + kCatViewCount / 2 + 1, 1);
  };
  // View and Paper are filled through the pointer argument, one box per option index.
  fillGroup(GroupBox1, "Visualizzare", View, true,
            {{"Colonne", SpinEdit1}, {"Max Righe", SpinEdit3}, {"Dim. Carattere", SpinEdit2}});
  fillGroup(GroupBox2, "Stampare", Paper, false, {{"Colonne", SpinEdit1_St}, {"Dim. Carattere", SpinEdit2_St}});
  // The printed "Colori" and "Foto" read as their screen twins.
  Paper[kCatColours]->setText(View[kCatColours]->text());
  Paper[kCatPhoto]->setText(View[kCatPhoto]->text());
  // The photo boxes are only hidden when gGlobal.MaterialPhotos is off; their checked state still
  // goes into Options.
  View[kCatPhoto]->setVisible(gGlobal.MaterialPhotos);
  Paper[kCatPhoto]->setVisible(gGlobal.MaterialPhotos);
  groups->addWidget(GroupBox1);
  groups->addWidget(GroupBox2);
  p->addLayout(groups);
  auto* configs = new QHBoxLayout;
  Button_Salva = Named(new QPushButton(ToQ(Translate("Salva")), TabSheet2), "Button_Salva");
  Button_Carica = Named(new QPushButton(ToQ(Translate("Carica")), TabSheet2), "Button_Carica");
  Button_Salva->setToolTip(ToQ(Translate("Memorizza la configurazione dei parametri utilizzati nella finestra")));
  Button_Carica->setToolTip(ToQ(Translate("Carica una configurazione precedentemente memorizzata")));
  configs->addWidget(Button_Salva);
  configs->addWidget(Button_Carica);
  configs->addStretch();
  p->addLayout(configs);
  p->addStretch();

  // ---- The buttons under the tabs
  // The buttons sit on the gradient panel.
  auto* bar = Named(new VerticalGradient(this), "JvGradient1");
  bar->setFixedHeight(40);
  JvGradient1 = bar;
  auto* b = new QHBoxLayout(bar);
  b->setContentsMargins(6, 4, 6, 4);
  SpeedButton1 = Named(new QToolButton(bar), "SpeedButton1");
  SpeedButton2 = Named(new QToolButton(bar), "SpeedButton2");
  SpeedButton1->setArrowType(Qt::LeftArrow);
  SpeedButton2->setArrowType(Qt::RightArrow);
  SpeedButton1->setToolTip(ToQ(Translate("Pagina precedente")));
  SpeedButton2->setToolTip(ToQ(Translate("Pagina successiva")));
  Label4 = Named(new QLabel(bar), "Label4");
  Label4->setMinimumWidth(120);
  BitBtn2 = Named(new QPushButton(ToQ(Translate("Stampa")), bar), "BitBtn2");
  BitBtn1 = Named(new QPushButton(ToQ(Translate("Chiudi")), bar), "BitBtn1");
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  b->addWidget(SpeedButton1);
  b->addWidget(SpeedButton2);
  b->addSpacing(8);
  b->addWidget(Label4);
  b->addStretch();
  b->addWidget(BitBtn2);
  b->addWidget(BitBtn1);
  main->addWidget(bar);
  // A new width lays the page out again, once the resizing has settled.
  relayout_ = new QTimer(this);
  // The single-shot timer restarts on every resize, so only the last resize within 150 ms leads to
  // a repaint.
  relayout_->setSingleShot(true);
  relayout_->setInterval(150);
  connect(relayout_, &QTimer::timeout, this, [this] {
    // Repaints only when the window is visible, on the first tab, and gCatMul.Screen.Width differs
    // from width() - 45 (at least 1). A change of height alone therefore draws nothing.
    if (isVisible() && PageControl1->currentIndex() == 0 && gCatMul.Screen.Width != std::max(1, width() - 45))
      PaintPage();
  });

  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PreviousPage(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { NextPage(); });
  // Closing through Chiudi rejects the dialog, so Picked stays false.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Print(); });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { SaveConfiguration(); });
  connect(Button_Carica, &QPushButton::clicked, this, [this] { LoadConfiguration(); });
  connect(Image1, &TCataloguePicture::Pressed, this, [this](int x, int y) { PictureClicked(x, y); });
  // Returning to the first tab redraws, so edits made on Parametri take effect. shownOnce_ blocks
  // painting before showEvent has done the first paint.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 0 && shownOnce_) PaintPage();
  });
}

// Defined here because page_ is a unique_ptr to a type that the header only declares.
TFormCatMulti::~TFormCatMulti() = default;

// The spin boxes get font sizes after CatalogueFontSize; Options reads the spin values back
// unchanged.
void TFormCatMulti::LoadOptions(const TCatalogueOptions& o) {
  SpinEdit1->setValue(o.ScreenColumns);
  SpinEdit2->setValue(CatalogueFontSize(o.ScreenFontSize));
  SpinEdit3->setValue(o.ScreenMaxRows);
  SpinEdit1_St->setValue(o.PaperColumns);
  SpinEdit2_St->setValue(CatalogueFontSize(o.PaperFontSize));
  for (int i = 0; i < kCatViewCount; ++i) {
    View[i]->setChecked(o.Screen[static_cast<size_t>(i)]);
    Paper[i]->setChecked(o.Paper[static_cast<size_t>(i)]);
  }
}

TCatalogueOptions TFormCatMulti::Options() const {
  TCatalogueOptions o;
  o.ScreenColumns = SpinEdit1->value();
  o.ScreenFontSize = SpinEdit2->value();
  o.ScreenMaxRows = SpinEdit3->value();
  o.PaperColumns = SpinEdit1_St->value();
  o.PaperFontSize = SpinEdit2_St->value();
  for (int i = 0; i < kCatViewCount; ++i) {
    o.Screen[static_cast<size_t>(i)] = View[i]->isChecked();
    o.Paper[static_cast<size_t>(i)] = Paper[i]->isChecked();
  }
  return o;
}

// Only the first show paints; later shows keep the page as it is.
void TFormCatMulti::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (PageControl1->currentIndex() == 0) PaintPage();
}

// A resize before the first show starts no timer.
void TFormCatMulti::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (shownOnce_) relayout_->start();
}

void TFormCatMulti::PaintPage() {
  BusyCursor busy;
  auto& s = gCatMul;
  const TCatalogueOptions o = Options();
  try {
    // The caption line is measured with the caption font of the screen.
    auto probe = CurrentDrawTargets().NewImage(1, 1);
    SetCaptionFont(probe->GetCanvas(), o.ScreenFontSize);
    const int lineHeight = CatalogueLineHeight(probe->GetCanvas());
    // The layout is stored in gCatMul.Screen, which NextPage, PreviousPage, Print and the relayout
    // timer read later.
    s.Screen = ScreenCatalogueLayout(width(), o.ScreenColumns, o.ScreenMaxRows, s.Total, lineHeight,
                                     gGlobal.LinearMode);
    const int w = CataloguePageWidth(s.Screen), h = CataloguePageHeight(s.Screen);
    page_ = CurrentDrawTargets().NewImage(w, h);
    Canvas& canvas = page_->GetCanvas();
    // Default brush over the whole page clears it before drawing.
    canvas.Brush = BrushSpec{};
    canvas.FillRect({0, 0, w, h});
    SetCaptionFont(canvas, o.ScreenFontSize);
    // Overwrites the global plan font size for thumbnail drawing; KeepPlanFontSize in
    // ShowPlanCatalogue restores it.
    gSysParams.PlanFontSize = CatalogueThumbnailFontSize(s.Screen, s.ReferenceDiagonal, s.SavedPlanFontSize);
    bool previous = false, next = false;
    // Reports whether earlier and later pages exist; the arrow buttons follow these flags.
    PaintCataloguePage(canvas, o.Screen, previous, next);
    SpeedButton1->setEnabled(previous);
    SpeedButton2->setEnabled(next);
    Label4->setText(ToQ(s.Counter));
    Image1->SetImage(SurfaceImage(*page_), w, h);
  } catch (const std::exception&) {
    ShowErrorTr("Errore durante la visualizzazione");
  }
}

void TFormCatMulti::NextPage() {
  // The next first index is derived from the current layout and the total, then the page is
  // redrawn from it.
  gCatMul.FirstShown = NextCataloguePage(gCatMul.FirstShown, gCatMul.Screen, gCatMul.Total);
  PaintPage();
}

void TFormCatMulti::PreviousPage() {
  gCatMul.FirstShown = PreviousCataloguePage(gCatMul.FirstShown, gCatMul.Screen);
  PaintPage();
}

void TFormCatMulti::PictureClicked(int x, int y) {
  const std::int64_t plan = CatalogueHitTest(x, y);
  // A result of zero or less means no plan under the point, so the click is ignored and the window
  // stays open.
  if (plan <= 0) return;
  gPrintingServices.CataloguePickedPlan = plan;
  // picked_ is set before accept so that ShowPlanCatalogue sees it through Picked.
  picked_ = true;
  accept();
}

void TFormCatMulti::Print() {
  // Nothing is printed when no printer is chosen.
  if (!ChoosePrinter(this)) return;
  BusyCursor busy;
  auto& s = gCatMul;
  const TCatalogueOptions o = Options();
  // The thumbnails are drawn at the size of the screen's cells.
  TCatalogueLayout screen = s.Screen;
  // When no screen page has been laid out yet, the cell size comes from a layout computed here
  // with line height 0. This temporary layout is not stored in gCatMul.Screen.
  if (screen.CellWidth <= 0)
    screen = ScreenCatalogueLayout(width(), o.ScreenColumns, o.ScreenMaxRows, s.Total, 0, gGlobal.LinearMode);
  PrintCatalogue(PlanPrinter(), Translate("Stampa ") + FromQ(windowTitle()), o, kCaptionFont, screen.CellWidth,
                 screen.CellHeight);
  // Shows gCatMul.Counter as it stands after printing.
  Label4->setText(ToQ(s.Counter));
}

void TFormCatMulti::SaveConfiguration() {
  const std::string path = ChooseFileName("", "", "", true, true, "", "", kCatalogueConfigExt);
  // An empty path means the file dialog was cancelled.
  if (path.empty()) return;
  WriteCatalogueOptions(ChosenPath(path), Options());
}

void TFormCatMulti::LoadConfiguration() {
  const std::string path = ChooseFileName("", "", "", true, false, "", "", kCatalogueConfigExt);
  if (path.empty()) return;
  // Loading starts from the defaults for the current mode, so entries the file does not supply
  // keep their defaults. Bad numbers are reported only after the widgets are filled.
  TCatalogueOptions o = DefaultCatalogueOptions(gGlobal.LinearMode);
  bool bad = false;
  ReadCatalogueOptions(ChosenPath(path), o, bad);
  LoadOptions(o);
  ReportBadNumbersIn(bad, kFormName);
}

// ---- Service

bool ShowPlanCatalogue(double scale) {
  // Declared before the form, so it is destroyed after the form and restores the font size last.
  KeepPlanFontSize keep;
  auto& s = gCatMul;
  // SavedPlanFontSize and ReferenceDiagonal feed CatalogueThumbnailFontSize in every PaintPage.
  s.SavedPlanFontSize = gSysParams.PlanFontSize;
  s.ReferenceDiagonal = scale;
  // Every run starts at the first plan with no hits and an empty layout. Print relies on the empty
  // layout having cell width 0.
  s.FirstShown = 0;
  s.Total = gOtzVal.PlanCount;
  s.Hits.clear();
  s.Screen = TCatalogueLayout{};
  // The mode selects both the default options and the settings file.
  const bool bar = gGlobal.LinearMode;
  TCatalogueOptions options = DefaultCatalogueOptions(bar);
  bool bad = false;
  ReadCatalogueOptions(CatalogueSettingsFile(bar), options, bad);

  TFormCatMulti form(QApplication::activeWindow());
  form.LoadOptions(options);
  // The first tab is selected before showing, so showEvent paints the first page.
  form.PageControl1->setCurrentIndex(0);
  ShowFormModal(form, kFormName);
  // Options are saved however the window closed, accepted or rejected.
  WriteCatalogueOptions(CatalogueSettingsFile(bar), form.Options());
  ReportBadNumbersIn(bad, kFormName);
  s.Hits.clear();
  // True only when a press landed on a plan.
  return form.Picked();
}

}  // namespace talvem
