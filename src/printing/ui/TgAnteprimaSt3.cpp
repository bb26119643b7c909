/*
 * Lays out a rich-text document as pages sized from the program printer's paper, then shows those
 * pages in a scrollable preview or sends them to a printer. TTextPages holds a private copy of the
 * document, laid out on a fixed 600 dpi device, and can draw any page into any rectangle.
 * TJvPreviewDoc arranges the pages in a grid according to its scale mode and reports each change
 * through OnChange. TFormAnteprimaSt3 loads an RTF file into its text tab and rebuilds the preview
 * whenever that tab is shown. Its toolbar boxes and the preview control mirror each other, guarded
 * by updating_. PrintTextPages sends a page range to the printer.
 */
#include "printing/ui/TgAnteprimaSt3.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/DrawTargets.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Rtf.h"
#include "printing/TgOutputRun.h"

namespace talvem {

namespace {

QString Tr(const std::string& text) { return ToQ(Translate(text)); }

// The pages are laid out on a device of this resolution, so that the lines
// fall alike on the screen and on any printer.
constexpr double kLayoutDpi = 600;
// Layout units per point: 600 / 72 ≈ 8.33, so a 500-point text width becomes a page about 4167
// units wide.
constexpr double kUnitsPerPoint = kLayoutDpi / 72;
// The smallest margin on any side, in points.
constexpr double kHalfInch = 36;
// The resolution of the page pictures sent to a printer that cannot draw text.
constexpr double kPictureDpi = 100;

}  // namespace

// ---- Page geometry

QSizeF TTextPageGeometry::TextArea() const {
  // Each side is kept at least 1 point, so the page size stays positive even when the margins
  // exceed the paper. For example, 595-point paper with 36-point side margins leaves 523.
  return {std::max(1.0, Paper.width() - Margins.left() - Margins.right()),
          std::max(1.0, Paper.height() - Margins.top() - Margins.bottom())};
}

// Each device margin is raised to at least half an inch: a 12-point margin becomes 36, while a
// 50-point margin stays 50.
QMarginsF TextPageMargins(const QMarginsF& device) {
  return {std::max(kHalfInch, device.left()), std::max(kHalfInch, device.top()), std::max(kHalfInch, device.right()),
          std::max(kHalfInch, device.bottom())};
}

// Paper and printable area are read in points. The paper size is taken only when it is larger than
// 1×1. Device margins are taken only when the printable rectangle lies inside the paper; otherwise
// the struct's own values stay.
TTextPageGeometry PrinterPageGeometry() {
  QPrinter& printer = ProgramPrinter().Printer();
  const QRectF paper = printer.paperRect(QPrinter::Point);
  const QRectF page = printer.pageRect(QPrinter::Point);
  TTextPageGeometry g;
  if (paper.width() > 1 && paper.height() > 1) g.Paper = paper.size();
  if (page.isValid() && paper.contains(page))
    g.Device = QMarginsF(page.left() - paper.left(), page.top() - paper.top(), paper.right() - page.right(),
                         paper.bottom() - page.bottom());
  g.Margins = TextPageMargins(g.Device);
  return g;
}

// ---- Pages

TTextPages::TTextPages() : layoutDevice_(1, 1, QImage::Format_RGB32) {
  // QImage stores resolution in dots per metre: 600 / 0.0254 ≈ 23622. With it, the layout device
  // reports 600 dpi, and fonts are measured at that resolution.
  const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDpi / 0.0254));
  layoutDevice_.setDotsPerMeterX(dotsPerMetre);
  layoutDevice_.setDotsPerMeterY(dotsPerMetre);
}

TTextPages::~TTextPages() = default;

// The document is cloned, so later edits to the source do not alter built pages. Margins pass
// through TextPageMargins again, so geometry from any caller keeps the half-inch minimum. Design
// metrics, a zero document margin and a page size in layout units make QTextDocument split the
// text into pages; PageCount then reads that split.
void TTextPages::Build(const QTextDocument& source, const TTextPageGeometry& geometry) {
  geometry_ = geometry;
  geometry_.Margins = TextPageMargins(geometry.Margins);
  doc_.reset(source.clone());
  doc_->setDefaultFont(source.defaultFont());
  doc_->documentLayout()->setPaintDevice(&layoutDevice_);
  doc_->setUseDesignMetrics(true);
  doc_->setDocumentMargin(0);
  const QSizeF area = geometry_.TextArea();
  doc_->setPageSize(QSizeF(area.width() * kUnitsPerPoint, area.height() * kUnitsPerPoint));
}

// 0 until Build has run.
int TTextPages::PageCount() const { return doc_ ? doc_->pageCount() : 0; }

// s converts points to target pixels; 612-pixel-wide paperRect for 612-point paper gives s = 1. f
// = s / 8.33 scales layout units to those pixels. The translation by -page × page height, together
// with ctx.clip, brings only that page's slice of the long document into the text rectangle. Text
// is forced black, so the widget palette cannot recolour it. Pages out of range draw nothing.
void TTextPages::DrawPage(QPainter& painter, int page, const QRectF& paperRect, bool margins) const {
  if (!doc_ || page < 0 || page >= PageCount()) return;
  const double s = paperRect.width() / geometry_.Paper.width();
  const QSizeF area = geometry_.TextArea();
  const QRectF text(paperRect.left() + geometry_.Margins.left() * s, paperRect.top() + geometry_.Margins.top() * s,
                    area.width() * s, area.height() * s);
  if (margins) {
    painter.save();
    painter.setPen(QPen(QColor(160, 160, 160), 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(text);
    painter.restore();
  }
  painter.save();
  painter.setClipRect(text, Qt::IntersectClip);
  painter.translate(text.topLeft());
  const double f = s / kUnitsPerPoint;
  painter.scale(f, f);
  const QSizeF size = doc_->pageSize();
  painter.translate(0, -page * size.height());
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(0, page * size.height(), size.width(), size.height());
  ctx.palette.setColor(QPalette::Text, Qt::black);
  doc_->documentLayout()->draw(&painter, ctx);
  painter.restore();
}

// Height follows the paper's aspect: width 850 on 595×842-point paper gives 1203. The image is
// filled white first, because the page drawing paints only text.
QImage TTextPages::PageImage(int page, int width) const {
  width = std::max(width, 1);
  const int height = std::max(1, static_cast<int>(std::lround(width * geometry_.Paper.height() /
                                                              geometry_.Paper.width())));
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  DrawPage(painter, page, QRectF(0, 0, width, height), false);
  painter.end();
  return image;
}

// Pages are numbered from 1. A first below 1 becomes 1, and a last outside 1..count becomes count.
// An empty range returns true without opening a job. Progress is stepped from the second page on,
// so a stop abandons the job only after at least one page.
bool PrintTextPages(const TTextPages& pages, PrinterDevice& printer, const std::string& title, int first, int last) {
  const int count = pages.PageCount();
  first = std::max(first, 1);
  if (last < 1 || last > count) last = count;
  if (first > last) return true;
  if (!printer.BeginDoc(title)) return false;
  const TTextPageGeometry& g = pages.Geometry();
  OutputRun run("Stampa", "Pag.", last - first + 1);
  for (int p = first; p <= last; ++p) {
    if (p > first && !run.Step()) {
      // Stopped: the job is abandoned, which is not a failure of the printer.
      printer.Abort();
      run.Close();
      ReportOutputStopped(TOutputKind::Print);
      return true;
    }
    if (p > first && !printer.NewPage()) {
      printer.Abort();
      return false;
    }
    Canvas* canvas = printer.GetCanvas();
    if (!canvas) {
      printer.Abort();
      return false;
    }
    // The printer's page begins inside its own margins.
    const double printable = g.Paper.width() - g.Device.left() - g.Device.right();
    const double s = printer.PageWidth() / std::max(printable, 1.0);
    const QRectF paper(-g.Device.left() * s, -g.Device.top() * s, g.Paper.width() * s, g.Paper.height() * s);
    // A Qt canvas receives vector text. Any other canvas receives a 100 dpi picture instead;
    // 612-point paper gives an image 850 pixels wide.
    if (auto* qt = dynamic_cast<QtCanvas*>(canvas)) {
      pages.DrawPage(qt->Painter(), p - 1, paper, false);
    } else {
      const QImage image = pages.PageImage(p - 1, static_cast<int>(std::lround(g.Paper.width() * kPictureDpi / 72)));
      const QRect r = paper.toAlignedRect();
      canvas->DrawBitmap(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, FromQImage(image));
    }
  }
  return printer.EndDoc();
}

// ---- The preview control

class TPreviewPagesWidget : public QWidget {
 public:
  explicit TPreviewPagesWidget(TJvPreviewDoc& owner) : QWidget(&owner), owner_(owner) {}

  // Where page i lies in this widget.
  QRect PageRect(int i) const {
    const QSize size = owner_.ShownPageSize();
    const int cols = owner_.ShownColumns();
    const int sp = TJvPreviewDoc::kPageSpacing, sh = TJvPreviewDoc::kShadowOffset;
    const int contentWidth = cols * (size.width() + sh) + (cols + 1) * sp;
    const int left = std::max(0, (width() - contentWidth) / 2);
    const int col = i % cols, row = i / cols;
    return {left + sp + col * (size.width() + sh + sp), sp + row * (size.height() + sh + sp), size.width(),
            size.height()};
  }

 protected:
  // Pages whose rectangle plus shadow misses the dirty region are skipped. The shadow is painted
  // before the white page, so only its offset edge shows.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const int sh = TJvPreviewDoc::kShadowOffset;
    for (int i = 0; i < owner_.PageCount(); ++i) {
      const QRect r = PageRect(i);
      if (!r.adjusted(0, 0, sh, sh).intersects(event->rect())) continue;
      painter.fillRect(r.translated(sh, sh), QColor(64, 64, 64));
      painter.fillRect(r, Qt::white);
      painter.setPen(Qt::black);
      painter.drawRect(r.adjusted(0, 0, -1, -1));
      owner_.pages_.DrawPage(painter, i, QRectF(r), owner_.margins_);
    }
  }

 private:
  TJvPreviewDoc& owner_;
};

// The inner widget is not resized by the scroll area, because Relayout sets its size from the page
// grid.
TJvPreviewDoc::TJvPreviewDoc(QWidget* parent) : QScrollArea(parent) {
  setObjectName("JvPreviewDoc1");
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  canvas_ = new TPreviewPagesWidget(*this);
  canvas_->setObjectName("PreviewPages");
  setWidget(canvas_);
  setWidgetResizable(false);
}

// The page count may change here, so the grid is relaid before listeners are told.
void TJvPreviewDoc::Build(const QTextDocument& source, const TTextPageGeometry& geometry) {
  pages_.Build(source, geometry);
  Relayout();
  Changed();
}

// Screen pixels per point, from a logical DPI of at least 1.
double TJvPreviewDoc::ScreenPixelsPerPoint() const { return std::max(1, logicalDpiX()) / 72.0; }

// Full page fits one page's height in the viewport, and page width fits its width. Scale applies
// zoom to the natural size: 595 points at 96 dpi and 100% gives about 793 pixels. Columns-and-rows
// takes the smaller of the width fit and the height fit. The width is never under 10 pixels, and
// the height follows the paper's aspect.
QSize TJvPreviewDoc::ShownPageSize() const {
  const QSizeF paper = pages_.Geometry().Paper;
  const double aspect = paper.height() / paper.width();
  const QSize v = viewport()->size();
  const int sp = kPageSpacing, sh = kShadowOffset;
  double w = 0;
  switch (mode_) {
    case smFullPage: w = (v.height() - 2 * sp - sh) / aspect; break;
    case smPageWidth: w = v.width() - 2 * sp - sh; break;
    case smScale: w = paper.width() * ScreenPixelsPerPoint() * zoom_ / 100.0; break;
    case smColsRows: {
      const double byWidth = static_cast<double>(v.width() - (cols_ + 1) * sp - cols_ * sh) / cols_;
      const double byHeight = static_cast<double>(v.height() - (rows_ + 1) * sp - rows_ * sh) / rows_ / aspect;
      w = std::min(byWidth, byHeight);
      break;
    }
  }
  w = std::max(w, 10.0);
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(w * aspect))};
}

// Page-width mode shows one column. The fit-based modes show as many columns as fit, at least 1
// and at most the page count.
int TJvPreviewDoc::ShownColumns() const {
  if (mode_ == smColsRows) return cols_;
  if (mode_ == smPageWidth) return 1;
  const int w = ShownPageSize().width() + kShadowOffset + kPageSpacing;
  const int fit = std::max(1, (viewport()->width() - kPageSpacing) / std::max(w, 1));
  return std::clamp(fit, 1, std::max(1, PageCount()));
}

// Outside scale mode, the zoom is derived from the shown size and clamped to 1..500 so it fits the
// spin box.
int TJvPreviewDoc::Zoom() const {
  if (mode_ == smScale) return zoom_;
  const double natural = pages_.Geometry().Paper.width() * ScreenPixelsPerPoint();
  return std::clamp(static_cast<int>(std::lround(ShownPageSize().width() * 100.0 / natural)), 1, 500);
}

void TJvPreviewDoc::SetMode(ScaleMode mode) {
  mode_ = mode;
  Relayout();
  Changed();
}

// Each setter clamps to the same range as its spin box, relays the grid and notifies listeners.
void TJvPreviewDoc::SetZoom(int percent) {
  zoom_ = std::clamp(percent, 1, 500);
  Relayout();
  Changed();
}

void TJvPreviewDoc::SetCols(int cols) {
  cols_ = std::clamp(cols, 1, 20);
  Relayout();
  Changed();
}

void TJvPreviewDoc::SetRows(int rows) {
  rows_ = std::clamp(rows, 1, 20);
  Relayout();
  Changed();
}

// Margins do not change sizes, so a repaint is enough.
void TJvPreviewDoc::SetShowMargins(bool on) {
  margins_ = on;
  canvas_->update();
  Changed();
}

// Rows are the page count divided by columns, rounded up: 5 pages in 2 columns make 3. There is at
// least one row even with no pages. The canvas is never smaller than the viewport, so the grey
// background fills it.
void TJvPreviewDoc::Relayout() {
  const QSize page = ShownPageSize();
  const int cols = ShownColumns();
  const int lines = std::max(1, (PageCount() + cols - 1) / cols);
  const int w = cols * (page.width() + kShadowOffset) + (cols + 1) * kPageSpacing;
  const int h = lines * (page.height() + kShadowOffset) + (lines + 1) * kPageSpacing;
  canvas_->resize(std::max(w, viewport()->width()), std::max(h, viewport()->height()));
  canvas_->update();
}

void TJvPreviewDoc::Changed() {
  if (OnChange) OnChange();
}

// Fit-based sizes depend on the viewport, so every resize relays the grid.
void TJvPreviewDoc::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Relayout();
  Changed();
}

// ---- The window

TFormAnteprimaSt3::TFormAnteprimaSt3(QWidget* parent) : QDialog(parent) {
  setObjectName("FormAnteprimaSt3");
  setWindowTitle(Tr("Anteprima di stampa") + " - ");
  auto* v = new QVBoxLayout(this);
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* tools = new QHBoxLayout(Panel1);
  tools->setContentsMargins(0, 0, 0, 0);
  auto label = [this](const char* name, const std::string& caption) {
    auto* l = new QLabel(Tr(caption), Panel1);
    l->setObjectName(name);
    return l;
  };
  auto spin = [this](const char* name, int low, int high, int value) {
    auto* s = new QSpinBox(Panel1);
    s->setObjectName(name);
    s->setRange(low, high);
    s->setValue(value);
    return s;
  };
  Label_Vis = label("Label_Vis", "Visualizzare: ");
  ComboBox_Vis = new QComboBox(Panel1);
  ComboBox_Vis->setObjectName("ComboBox_Vis");
  // ScaleModeChosen maps indexes 0 to 3 to the modes in this order, and UpdateBoxes selects the
  // item by the mode's enum value.
  for (const char* mode : {"Altezza", "Larghezza", "Zoom", "Pi\xF9 pagine"}) ComboBox_Vis->addItem(Tr(mode));
  Label_Zoom = label("Label_Zoom", "Zoom");
  SpinEdit_Zoom = spin("SpinEdit_Zoom", 1, 500, 100);
  SpinEdit_Zoom->setSuffix(" %");
  Label_Col = label("Label_Col", "Colonne");
  SpinEdit_Col = spin("SpinEdit_Col", 1, 20, 1);
  Label_Righe = label("Label_Righe", "Righe");
  SpinEdit_Righe = spin("SpinEdit_Righe", 1, 20, 1);
  CheckBox_Margini = new QCheckBox(Tr("Margini"), Panel1);
  CheckBox_Margini->setObjectName("CheckBox_Margini");
  CheckBox_Margini->setChecked(true);
  Label_Pag = label("Label_Pag", "Pag.");
  BitBtn_Stampante = new QPushButton(Tr("Imposta stampante"), Panel1);
  BitBtn_Stampante->setObjectName("BitBtn_Stampante");
  BitBtn_Stampa = new QPushButton(Tr("Stampa"), Panel1);
  BitBtn_Stampa->setObjectName("BitBtn_Stampa");
  BitBtn_Esci = new QPushButton(Tr("Esci"), Panel1);
  BitBtn_Esci->setObjectName("BitBtn_Esci");
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Vis, ComboBox_Vis, Label_Zoom, SpinEdit_Zoom, Label_Col,
                                                    SpinEdit_Col, Label_Righe, SpinEdit_Righe, CheckBox_Margini})
    tools->addWidget(w);
  tools->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Pag, BitBtn_Stampante, BitBtn_Stampa, BitBtn_Esci})
    tools->addWidget(w);
  v->addWidget(Panel1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  RichEdit1 = new QTextEdit(PageControl1);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setAcceptRichText(true);
  RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
  // Text without its own font is shown in Courier New 10.
  RichEdit1->document()->setDefaultFont(QFont(MapFontFamily("Courier New"), 10));
  JvPreviewDoc1 = new TJvPreviewDoc(PageControl1);
  PageControl1->addTab(RichEdit1, Tr("Testo"));
  PageControl1->addTab(JvPreviewDoc1, Tr("Anteprima"));
  v->addWidget(PageControl1, 1);

  // Every change in the control, including resizes, writes back into the boxes.
  JvPreviewDoc1->OnChange = [this] { UpdateBoxes(); };
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    // The preview is rebuilt each time its tab is shown, so edits made in the text tab appear in
    // it.
    if (index == 1) BuildPreview();
    UpdateBoxes();
  });
  connect(ComboBox_Vis, &QComboBox::activated, this, [this](int index) { ScaleModeChosen(index); });
  // The control takes what it accepts; the boxes then show it back.
  connect(SpinEdit_Zoom, &QSpinBox::valueChanged, this, [this](int value) {
    // UpdateBoxes sets these values itself. Without the guard, those settings would call the
    // setters again and trigger further notifications.
    if (!updating_) JvPreviewDoc1->SetZoom(value);
  });
  connect(SpinEdit_Col, &QSpinBox::valueChanged, this, [this](int value) {
    if (!updating_) JvPreviewDoc1->SetCols(value);
  });
  connect(SpinEdit_Righe, &QSpinBox::valueChanged, this, [this](int value) {
    if (!updating_) JvPreviewDoc1->SetRows(value);
  });
  connect(CheckBox_Margini, &QCheckBox::toggled, this, [this](bool on) {
    if (!updating_) JvPreviewDoc1->SetShowMargins(on);
  });
  connect(BitBtn_Stampante, &QPushButton::clicked, this, [this] {
    ChoosePrinter(this);
    // A different printer may have different paper and margins, so the pages are laid out again.
    BuildPreview();
  });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { PrintPreview(); });
  connect(BitBtn_Esci, &QPushButton::clicked, this, [this] { reject(); });
  resize(900, 680);
  UpdateBoxes();
}

// On failure an error is shown and the window keeps its empty content. On success the caption
// gains the file name and the modified flag is cleared.
bool TFormAnteprimaSt3::LoadFile(const std::string& path) {
  if (!LoadRtfFile(path, *RichEdit1->document())) {
    ShowError(Translate("Impossibile aprire il file") + " " + path + LinkRefusalNote());
    return false;
  }
  setWindowTitle(Tr("Anteprima di stampa") + " - " + ToQ(GetFileNamePart(path)));
  RichEdit1->moveCursor(QTextCursor::Start);
  RichEdit1->document()->setModified(false);
  return true;
}

// The geometry is read from the printer each time, so printer changes take effect.
void TFormAnteprimaSt3::BuildPreview() { JvPreviewDoc1->Build(*RichEdit1->document(), PrinterPageGeometry()); }

// Visibility follows the current tab and mode: the zoom box shows only in scale mode, and columns
// and rows only in columns-and-rows mode.
void TFormAnteprimaSt3::UpdateBoxes() {
  updating_ = true;
  const TJvPreviewDoc& p = *JvPreviewDoc1;
  ComboBox_Vis->setCurrentIndex(static_cast<int>(p.Mode()));
  SpinEdit_Zoom->setValue(p.Zoom());
  SpinEdit_Col->setValue(p.Cols());
  SpinEdit_Righe->setValue(p.Rows());
  CheckBox_Margini->setChecked(p.ShowMargins());
  Label_Pag->setText(Tr("Pag.") + " " + QString::number(p.PageCount()));
  const bool preview = PageControl1->currentIndex() == 1;
  Label_Vis->setVisible(preview);
  ComboBox_Vis->setVisible(preview);
  CheckBox_Margini->setVisible(preview);
  Label_Zoom->setVisible(preview && p.Mode() == TJvPreviewDoc::smScale);
  SpinEdit_Zoom->setVisible(preview && p.Mode() == TJvPreviewDoc::smScale);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Col, SpinEdit_Col, Label_Righe, SpinEdit_Righe})
    w->setVisible(preview && p.Mode() == TJvPreviewDoc::smColsRows);
  updating_ = false;
}

void TFormAnteprimaSt3::ScaleModeChosen(int index) {
  switch (index) {
    case 0: JvPreviewDoc1->SetMode(TJvPreviewDoc::smFullPage); break;
    case 1: JvPreviewDoc1->SetMode(TJvPreviewDoc::smPageWidth); break;
    case 2:
      // The box values are passed before the mode, so the layout in the new mode uses what the
      // boxes show.
      JvPreviewDoc1->SetZoom(SpinEdit_Zoom->value());
      JvPreviewDoc1->SetMode(TJvPreviewDoc::smScale);
      break;
    default:
      JvPreviewDoc1->SetCols(SpinEdit_Col->value());
      JvPreviewDoc1->SetRows(SpinEdit_Righe->value());
      JvPreviewDoc1->SetMode(TJvPreviewDoc::smColsRows);
      break;
  }
}

// Pages are rebuilt first, so the dialog's page limits match the current document. A page range is
// offered only when there are pages. A to-page below the from-page is raised to it.
void TFormAnteprimaSt3::PrintPreview() {
  BuildPreview();
  const int count = JvPreviewDoc1->PageCount();
  QPrinter& printer = ProgramPrinter().Printer();
  printer.setPrintRange(QPrinter::AllPages);
  ProgramPrintDialog dialog(this);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, count > 0);
  if (count > 0) {
    dialog.setMinMax(1, count);
    dialog.setFromTo(1, count);
  }
  if (ui::ExecModal(dialog) != QDialog::Accepted) return;
  int first = 1, last = count;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = std::max(printer.toPage(), first);
  }
  const std::string title = FromQ(windowTitle());
  if (!PrintTextPages(JvPreviewDoc1->Pages(), CurrentDrawTargets().Printer(), title, first, last))
    ReportOutputFailed("Errore durante la stampa", &CurrentDrawTargets().Printer());
}

// The text is dropped when the window closes, whatever the result.
void TFormAnteprimaSt3::done(int result) {
  RichEdit1->clear();
  QDialog::done(result);
}

// Nothing is shown if the file cannot be loaded. The printer button is hidden in this window.
// Switching to tab 1 fires currentChanged, which builds the preview.
void ShowRtfPreview(const std::string& path) {
  TFormAnteprimaSt3 form;
  if (!form.LoadFile(path)) return;
  form.BitBtn_Stampante->hide();
  form.PageControl1->setCurrentIndex(1);  // builds the pages
  ShowFormModal(form, "FormAnteprimaSt3");
}

}  // namespace talvem
