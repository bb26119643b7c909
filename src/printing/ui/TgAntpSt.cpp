/*
 * Shows a picture in a modal preview window: either a cut plan, drawn by RenderCutPlan at the
 * scales held in gGlobal, or the stacked pages held by PrintPreviewBitmap. ShowImagePreview writes
 * its arguments into gAntpSt, where Redraw, SetPlanMode and the position hint of TPreviewImage
 * read them, and ticks the view items before the window opens. Toolbar buttons trigger the same
 * actions as the popup menu, and each zoom or font change rescales the globals and then calls
 * Redraw. The popup menu also copies the picture to the clipboard or saves it as a bitmap of 1, 8,
 * 16 or 32 bits.
 */
#include "printing/ui/TgAntpSt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgPrintPreview.h"
#include "core/ui/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "platform/base/FileSystem.h"
#include "platform/base/FileWrite.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtImageFile.h"
#include "platform/qt/QtText.h"
#include "printing/PrintingServices.h"
#include "printing/TgAntpSt.h"
#include "printing/TgGrafic.h"
#include "printing/ui/TgGraficUi.h"

namespace talvem {
namespace {

// One item of a percentage submenu: the action's object name, its caption, and the percentage that
// its handler divides by 100 to get the scale.
struct ZoomTag {
  const char* name;
  const char* caption;
  int tag;
};

// Each item sets gGlobal.PreviewZoom to tag / 100, so "150%" gives a zoom of 1.5 before Redraw
// clamps it.
constexpr ZoomTag kZoomItems[] = {{"N1001", "100%", 100},  {"N1501", "150%", 150},  {"N2001", "200%", 200},
                                  {"N3001", "300%", 300},  {"N4001", "400%", 400},  {"N5001", "500%", 500},
                                  {"N8001", "800%", 800},  {"N8002", "1000%", 1000}};
// Each item sets gGlobal.PreviewFontScale the same way, for example "25%" gives 0.25.
constexpr ZoomTag kFontItems[] = {{"N101", "10%", 10},     {"N251", "25%", 25},     {"N501", "50%", 50},
                                  {"N751", "75%", 75},     {"N1002", "100%", 100},  {"N1251", "125%", 125},
                                  {"N1502", "150%", 150},  {"N2002", "200%", 200},  {"N3002", "300%", 300},
                                  {"N4002", "400%", 400},  {"N4004", "600%", 600}};

// A checkable view item: Redraw and ShowImagePreview look the action up by this name, so the names
// here must match those lookups.
struct ViewItem {
  const char* name;
  const char* caption;
};
// In the order of the check items of the menu.
constexpr ViewItem kViewItems[] = {{"VisualizzaPezzi1", "Visualizza Pezzi"},   {"VisualizzaResti1", "Visualizza Resti"},
                                   {"VisualizzaTagli1", "Visualizza Tagli"},   {"VisualizzaScritte1", "Visualizza Scritte"},
                                   {"VisualizzaColori1", "Visualizza Colori"}, {"VisualizzaFoto1", "Visualizza Foto"}};

// All toolbar buttons share a 34 x 28 size; the constructor places them 36 pixels apart, so this
// size and that step must change together.
QToolButton* MakeTool(QWidget* parent, const char* name, const char* text, const std::string& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromUtf8(text));
  b->setToolTip(ToQ(hint));
  b->setFixedSize(34, 28);
  return b;
}

// False also when no action has the name, so a renamed item reads as unticked instead of failing.
bool Checked(const QDialog& form, const char* name) {
  auto* a = form.findChild<QAction*>(QString::fromLatin1(name));
  return a && a->isChecked();
}

// The saved zoom, font scale and font size come back when the window closes.
struct KeepMainView {
  // Every member is copied from the globals when the object is built, so the values saved are
  // those in force before ShowImagePreview changes anything.
  std::int64_t fontSize = gSysParams.PlanFontSize;
  double zoom = gGlobal.PreviewZoom;
  double fontScale = gGlobal.PreviewFontScale;
  // Runs on every way out of ShowImagePreview, early returns included, so zoom and font changes
  // made in the window never outlive it.
  ~KeepMainView() {
    gSysParams.PlanFontSize = fontSize;
    gGlobal.PreviewZoom = zoom;
    gGlobal.PreviewFontScale = fontScale;
  }
};

// Busy cursor for the life of the object, given back also after a failure.
struct BusyCursor {
  // The destructor clears the cursor also when the scope is left through an early return or an
  // exception.
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
};

// Appends the low n bytes of v, least significant first, as the bitmap header needs: PutLe(b, 54,
// 2) appends 0x36 then 0x00.
void PutLe(QByteArray& b, quint32 v, int n) {
  for (int i = 0; i < n; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit (5 bits per channel) or 32-bit bitmap file, which Qt's writer
// does not make.
bool WriteBmpDirect(const QImage& picture, const FilePath& path, int bits) {
  // Only 16 and 32 are passed in, giving 2 or 4 bytes per pixel.
  const int bytesPerPixel = bits / 8;
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  // Each row is padded to a multiple of four bytes: a row 3 pixels wide at 16 bits is 6 bytes, and
  // (6 + 3) / 4 * 4 gives 8, so 2 bytes of padding.
  const qint64 rowBytes = (static_cast<qint64>(w) * bytesPerPixel + 3) / 4 * 4;
  const qint64 dataBytes = rowBytes * h;
  // An empty picture, or a size that would not fit a signed 32-bit count once the 54 header bytes
  // are added, writes nothing; the same limit keeps the reserve below from overflowing.
  if (w <= 0 || h <= 0 || dataBytes > 0x7FFFFFFF - 54) return false;
  QByteArray b;
  b.reserve(static_cast<int>(54 + dataBytes));
  // The 14-byte file header, then a 40-byte info header: 14 + 40 = 54, which is the pixel data
  // offset written two fields later.
  b.append("BM");
  PutLe(b, static_cast<quint32>(54 + dataBytes), 4);
  PutLe(b, 0, 4);
  PutLe(b, 54, 4);
  PutLe(b, 40, 4);
  PutLe(b, static_cast<quint32>(w), 4);
  // A positive height marks the rows as stored bottom-up, which is why the loop below starts at
  // the last scan line.
  PutLe(b, static_cast<quint32>(h), 4);
  PutLe(b, 1, 2);
  PutLe(b, static_cast<quint32>(bits), 2);
  // No compression, so the pixel size field that follows is the padded data size itself.
  PutLe(b, 0, 4);
  PutLe(b, static_cast<quint32>(dataBytes), 4);
  PutLe(b, 3780, 4);
  PutLe(b, 3780, 4);
  PutLe(b, 0, 4);
  PutLe(b, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      if (bits == 16)
        PutLe(b, ((qRed(row[x]) >> 3) << 10) | ((qGreen(row[x]) >> 3) << 5) | (qBlue(row[x]) >> 3), 2);
      else
        PutLe(b, row[x] & 0xFFFFFFu, 4);
    }
    // Pads from the end of the pixel bytes up to rowBytes, the zero to three bytes worked out
    // above.
    for (qint64 pad = static_cast<qint64>(w) * bytesPerPixel; pad < rowBytes; ++pad) b.append('\0');
  }
  return WriteFileAtomic(path, std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
}

}  // namespace

// ---- The picture

TPreviewImage::TPreviewImage(QWidget* parent) : QWidget(parent) {
  setObjectName("Image1");
  setMouseTracking(true);
  setAutoFillBackground(false);
}

void TPreviewImage::SetImage(const QImage& image) {
  // An image set here replaces stacked mode, and the widget takes its exact size so the scroll
  // area can scroll it.
  stacked_ = false;
  image_ = image;
  resize(image_.size());
  update();
}

void TPreviewImage::ShowStackedPages() {
  stacked_ = true;
  // The stacked pages are not copied: painting and Picture read them from PrintPreviewBitmap each
  // time, so that data must live as long as this widget shows it.
  image_ = QImage();
  const auto& pages = PrintPreviewBitmap();
  // The stacked height can exceed what a widget may be, so it is capped at QWIDGETSIZE_MAX;
  // anything beyond that cap cannot be scrolled to.
  resize(pages.Width(), static_cast<int>(std::min<long long>(pages.Height(), QWIDGETSIZE_MAX)));
  update();
}

bool TPreviewImage::HasPicture() const { return stacked_ ? !PrintPreviewBitmap().Empty() : !image_.isNull(); }

// In stacked mode the pages are joined into one image on each call, which can be large for a long
// stack.
QImage TPreviewImage::Picture() const { return stacked_ ? PrintPreviewBitmap().Joined() : image_; }

QSize TPreviewImage::sizeHint() const { return size(); }

void TPreviewImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  painter.fillRect(r, Qt::white);
  if (stacked_) {
    // Only the exposed band is painted: the painter is shifted to its top and PaintPart draws just
    // those rows at scale 1.0, so a tall stack is never drawn in full.
    painter.translate(0, r.top());
    PrintPreviewBitmap().PaintPart(painter, r.top(), r.height(), 1.0);
  } else if (!image_.isNull()) {
    painter.drawImage(r.topLeft(), image_, r);
  }
}

void TPreviewImage::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  if (!gAntpSt.PreviewShowPosition) return;
  const QPoint p = event->position().toPoint();
  // The hint for the pixel under the mouse is shown at once instead of waiting for the tooltip
  // delay, and only while the widget is visible.
  const QString hint = ToQ(PreviewPositionHint(p.x(), p.y()));
  setToolTip(hint);
  if (isVisible()) QToolTip::showText(event->globalPosition().toPoint(), hint, this);
}

// ---- The window

QAction* TFormAntpSt::AddItem(QMenu* menu, const char* name, const std::string& caption) {
  QAction* a = menu->addAction(ToQ(caption));
  // The object name is what Checked, SetPlanMode and ShowImagePreview use to find the action
  // later.
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

TFormAntpSt::TFormAntpSt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormAntpSt");
  setWindowTitle(ToQ(Translate("Anteprima di Stampa")));
  resize(1000, 680);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  // Room for six buttons 34 pixels wide at a 36-pixel step, plus the two 4-pixel gaps added below.
  Panel1->setFixedSize(6 * 36 + 14, 32);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(34);
  // The panel sits in a bar of fixed height that the layout stretches across the window;
  // CentrePanel centres the panel inside it, and SetPlanMode hides the whole bar.
  Panel1->setParent(bar);
  layout->addWidget(bar);
  SpeedButton1_zoomMeno = MakeTool(Panel1, "SpeedButton1_zoomMeno", "\xE2\x88\x92", Translate("Riduci"));
  SpeedButton2_zoomPiu = MakeTool(Panel1, "SpeedButton2_zoomPiu", "+", Translate("Ingrandisci"));
  SpeedButton3 = MakeTool(Panel1, "SpeedButton3", "1:1", Translate("Dimensioni normali"));
  SpeedButton5_CarMeno = MakeTool(Panel1, "SpeedButton5_CarMeno", "a", Translate("Riduci Carattere"));
  SpeedButton6_CarPiu = MakeTool(Panel1, "SpeedButton6_CarPiu", "A", Translate("Ingrandisci Carattere"));
  SpeedButton4_Esci = MakeTool(Panel1, "SpeedButton4_Esci", "X", "");
  // Buttons land at x = 2, 38, 74, 114, 150 and 190; the extra 4 after "1:1" and after the font
  // enlarger split the buttons into three groups.
  int x = 2;
  for (QToolButton* b : {SpeedButton1_zoomMeno, SpeedButton2_zoomPiu, SpeedButton3, SpeedButton5_CarMeno,
                         SpeedButton6_CarPiu, SpeedButton4_Esci}) {
    b->move(x, 2);
    x += 36 + (b == SpeedButton3 || b == SpeedButton6_CarPiu ? 4 : 0);
  }

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  // Not resizable, so the picture keeps its own size and the scroll bars appear when it is bigger
  // than the view.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  ScrollBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  Image1 = new TPreviewImage(ScrollBox1);
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  ScrollBox1->setWidget(Image1);
  layout->addWidget(ScrollBox1, 1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QMenu* m = PopupMenu1;
  QAction* copy = AddItem(m, "Copiainappunti1", Translate("Copia in appunti"));
  QAction* save1 = AddItem(m, "Salvaimmagine1", Translate("Salva immagine monocromatica"));
  const std::string colour = Translate("Salva immagine a colori");
  QAction* save2 = AddItem(m, "Salvaimmagineacolori1", colour + " (8 bit)");
  QAction* save3 = AddItem(m, "Salvaimmagineacolori16bit1", colour + " (16 bit)");
  QAction* save4 = AddItem(m, "Salvaimmagineacolori32bit1", colour + " (32 bit)");
  m->addSeparator()->setObjectName("N1");
  zoomMenu_ = m->addMenu(ToQ(Translate("Zoom ...")));
  zoomMenu_->menuAction()->setObjectName("Zoom1");
  for (const ZoomTag& z : kZoomItems) {
    QAction* a = AddItem(zoomMenu_, z.name, z.caption);
    const int tag = z.tag;
    // The tag is captured by value because the loop variable is gone by the time the item is
    // triggered.
    connect(a, &QAction::triggered, this, [this, tag] {
      gGlobal.PreviewZoom = tag / 100.0;
      Redraw();
    });
  }
  QAction* reduce = AddItem(m, "Riduci1", Translate("Zoom -"));
  QAction* enlarge = AddItem(m, "Ingrandisci1", Translate("Zoom +"));
  QAction* normal = AddItem(m, "Normale1", Translate("Dimensioni Normali   (100%)"));
  m->addSeparator()->setObjectName("N2");
  QAction* fontLess = AddItem(m, "RiduciCarattere1", Translate("Riduci Carattere"));
  QAction* fontMore = AddItem(m, "IngrandisciCarattere1", Translate("Ingrandisci Carattere"));
  fontMenu_ = m->addMenu(ToQ(Translate("Carattere ...")));
  fontMenu_->menuAction()->setObjectName("Carattere1");
  for (const ZoomTag& z : kFontItems) {
    QAction* a = AddItem(fontMenu_, z.name, z.caption);
    const int tag = z.tag;
    connect(a, &QAction::triggered, this, [this, tag] {
      gGlobal.PreviewFontScale = tag / 100.0;
      Redraw();
    });
  }
  m->addSeparator()->setObjectName("N3");
  for (const ViewItem& v : kViewItems) {
    QAction* a = AddItem(m, v.name, Translate(v.caption));
    a->setCheckable(true);
    // "Visualizza Foto" starts from the caller's setting and toggles like the others.
    connect(a, &QAction::triggered, this, [this] { Redraw(); });
  }
  m->addSeparator()->setObjectName("N4");
  QAction* close = AddItem(m, "Chiudi1", Translate("Chiudi"));
  // These first tooltips repeat the menu texts; UpdateScaleTexts replaces the zoom and font ones
  // with texts that show the current percentage.
  SpeedButton4_Esci->setToolTip(close->text());
  SpeedButton1_zoomMeno->setToolTip(reduce->text());
  SpeedButton2_zoomPiu->setToolTip(enlarge->text());
  SpeedButton3->setToolTip(normal->text());

  connect(copy, &QAction::triggered, this, [this] { CopyToClipboard(); });
  connect(save1, &QAction::triggered, this, [this] { SavePicture(1); });
  connect(save2, &QAction::triggered, this, [this] { SavePicture(2); });
  connect(save3, &QAction::triggered, this, [this] { SavePicture(3); });
  connect(save4, &QAction::triggered, this, [this] { SavePicture(4); });
  connect(reduce, &QAction::triggered, this, [this] {
    // Each step is a factor of 1.5 and can go past the limits; Redraw clamps the result through
    // ClampPreviewScales before drawing.
    gGlobal.PreviewZoom /= 1.5;
    Redraw();
  });
  connect(enlarge, &QAction::triggered, this, [this] {
    gGlobal.PreviewZoom *= 1.5;
    Redraw();
  });
  connect(normal, &QAction::triggered, this, [this] {
    gGlobal.PreviewZoom = 1;
    gGlobal.PreviewFontScale = 1;
    Redraw();
  });
  connect(fontLess, &QAction::triggered, this, [this] {
    gGlobal.PreviewFontScale /= 1.5;
    Redraw();
  });
  connect(fontMore, &QAction::triggered, this, [this] {
    gGlobal.PreviewFontScale *= 1.5;
    Redraw();
  });
  connect(close, &QAction::triggered, this, &QDialog::reject);
  // The buttons trigger the menu actions, so each change is handled in one place.
  connect(SpeedButton1_zoomMeno, &QToolButton::clicked, reduce, &QAction::trigger);
  connect(SpeedButton2_zoomPiu, &QToolButton::clicked, enlarge, &QAction::trigger);
  connect(SpeedButton3, &QToolButton::clicked, normal, &QAction::trigger);
  connect(SpeedButton5_CarMeno, &QToolButton::clicked, fontLess, &QAction::trigger);
  connect(SpeedButton6_CarPiu, &QToolButton::clicked, fontMore, &QAction::trigger);
  connect(SpeedButton4_Esci, &QToolButton::clicked, this, &QDialog::reject);
  // Both the scroll area and the picture open the menu: the point is mapped through the widget
  // that received the click, since it comes in that widget's coordinates.
  for (QWidget* w : {static_cast<QWidget*>(ScrollBox1), static_cast<QWidget*>(Image1)})
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& at) { PopupMenu1->popup(w->mapToGlobal(at)); });
}

void TFormAntpSt::SetPlanMode(bool planMode) {
  // Outside plan mode the toolbar and the plan-only items are hidden, leaving the copy and save
  // items.
  Panel1->parentWidget()->setVisible(planMode);
  for (const char* name : {"N2", "N3", "Riduci1", "Ingrandisci1", "Normale1", "RiduciCarattere1",
                           "IngrandisciCarattere1", "VisualizzaPezzi1", "VisualizzaResti1", "VisualizzaTagli1",
                           "VisualizzaScritte1", "VisualizzaColori1"})
    if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) a->setVisible(planMode);
  // The photo item needs plan mode and gGlobal.MaterialPhotos as well.
  if (auto* a = findChild<QAction*>("VisualizzaFoto1")) a->setVisible(planMode && gGlobal.MaterialPhotos);
}

void TFormAntpSt::UpdateScaleTexts() {
  // Both texts come from the current globals, so this must run after ClampPreviewScales to show
  // the scales actually used.
  const std::string zoom = PreviewPercentText(gGlobal.PreviewZoom);
  const std::string font = PreviewPercentText(gGlobal.PreviewFontScale);
  SpeedButton1_zoomMeno->setToolTip(ToQ(Translate("Zoom -") + zoom));
  SpeedButton2_zoomPiu->setToolTip(ToQ(Translate("Zoom +") + zoom));
  zoomMenu_->setTitle(ToQ(Translate("Zoom ...   ") + zoom));
  SpeedButton5_CarMeno->setToolTip(ToQ(Translate("Diminuisce il carattere delle scritte") + font));
  SpeedButton6_CarPiu->setToolTip(ToQ(Translate("Aumenta il carattere delle scritte") + font));
  fontMenu_->setTitle(ToQ(Translate("Carattere ...   ") + font));
}

void TFormAntpSt::Redraw() {
  // Only plan mode draws here; the stacked pages are painted straight from their bitmap and need
  // no redraw.
  if (!gAntpSt.PreviewPlanMode) return;
  TPlanNode* stock = nullptr;
  if (!FindStockOfPlan(stock, gAntpSt.PreviewPlanKey) || !stock) return;
  // The wait message appears only when the plans average more than 300 pieces: 1200 pieces over 3
  // plans gives 400, so it shows; the check on PlanCount keeps the division from being by zero.
  const bool busy = gOtzVal.PlanCount > 0 && gGrids.Totals.OrderTotalPieces / gOtzVal.PlanCount > 300;
  if (busy) ShowWaitMessage(Translate("Elaboro Disegno"));
  ClampPreviewScales();
  UpdateScaleTexts();
  // The print sequence is reset before each drawing.
  gGlobal.PlanPrintSeq = 0;
  const QSize area = ScrollBox1->size();
  // The target size is the scroll area less 6 pixels, times the zoom: a window 1006 pixels wide at
  // zoom 1.5 asks for 1500 pixels.
  const auto w = static_cast<std::int64_t>(std::nearbyint((area.width() - 6) * gGlobal.PreviewZoom));
  const auto h = static_cast<std::int64_t>(std::nearbyint((area.height() - 6) * gGlobal.PreviewZoom));
  RenderCutPlan(gAntpSt.PreviewTitle, stock, true, w, h, false, Checked(*this, "VisualizzaResti1"),
                Checked(*this, "VisualizzaPezzi1"), Checked(*this, "VisualizzaTagli1"),
                Checked(*this, "VisualizzaScritte1"), Checked(*this, "VisualizzaColori1"),
                Checked(*this, "VisualizzaFoto1"), 0);
  if (busy) CloseWaitWindow();
  // The picture drawn by RenderCutPlan is taken from PlanBitmapImage and replaces whatever the
  // widget showed.
  Image1->SetImage(PlanBitmapImage());
  PlacePicture();
}

void TFormAntpSt::PlacePicture() {
  // A picture smaller than the window sits a quarter of the free room from
  // the top and the left.
  const QSize view = ScrollBox1->viewport()->size();
  const QSize pic = Image1->size();
  // The 12-pixel allowance keeps a picture that nearly fills the view at the edge: with a view 900
  // wide and a picture 500 wide, 512 < 900, so left is (900 - 500) / 4 = 100.
  const int top = pic.height() + 12 < view.height() ? (view.height() - pic.height()) / 4 : 0;
  const int left = pic.width() + 12 < view.width() ? (view.width() - pic.width()) / 4 : 0;
  Image1->move(left, top);
}

void TFormAntpSt::CentrePanel() {
  QWidget* bar = Panel1->parentWidget();
  // The panel is 230 wide, so a bar 1000 wide puts it at x = 385; a bar narrower than the panel
  // puts it at 0.
  Panel1->move(std::max(0, (bar->width() - Panel1->width()) / 2), 1);
}

void TFormAntpSt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show draws, when the scroll area already has its real size for Redraw to use;
  // later shows keep the picture.
  if (shownOnce_) return;
  shownOnce_ = true;
  if (gAntpSt.PreviewPlanMode) {
    Redraw();
    CentrePanel();
  }
}

void TFormAntpSt::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A resize only moves the panel; the plan is redrawn at the new size only when a zoom or view
  // action calls Redraw.
  if (gAntpSt.PreviewPlanMode) CentrePanel();
}

void TFormAntpSt::CopyToClipboard() {
  BusyCursor busy;
  // In stacked mode this joins all the pages into one image before copying.
  const QImage picture = Image1->Picture();
  if (!picture.isNull()) QApplication::clipboard()->setImage(picture);
}

void TFormAntpSt::SavePicture(int kind) {
  // The starting folder is the last saved picture's one, then the PDF folder, then the archive
  // folder, each used when the one before is empty.
  std::string folder = GetFileDir(LastPictureFile());
  if (folder.empty()) folder = ResolveFolder(gFolders.PdfFolder);
  if (folder.empty()) folder = GetArchiveFolder();
  const std::string chosen = AskStandardFileName(
      Translate("Salva immagine"), GetFileNamePart(LastPictureFile()), true,
      "All|*.jpg;*.bmp|JPEG Image File|*.jpg|Bitmaps|*.bmp", folder);
  if (chosen.empty()) return;
  QImage picture = Image1->Picture();
  // A cancelled dialog or a missing picture ends here, before the busy cursor is set.
  if (picture.isNull()) return;
  // The file is a bitmap whatever extension the dialog gave.
  const std::string target = SetFileExt(chosen, "bmp");
  // The overwrite check uses the name after it was forced to .bmp, which is the file actually
  // written.
  if (!MayWriteChosenFile(target, true)) return;
  BusyCursor busy;
  switch (kind) {
    case 1:
      picture = picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
      break;
    case 2:
      picture = picture.convertToFormat(QImage::Format_Indexed8);
      break;
    case 3:
      break;  // written by WriteBmpDirect
    default:
      break;  // as it is, 32 bits per pixel
  }
  const ChosenPath file(target);
  // Kinds 3 and 4 go through WriteBmpDirect as 16 or 32 bits, kinds 1 and 2 through SaveImageFile
  // after the conversion above.
  const bool written = kind >= 3 ? WriteBmpDirect(picture, file, kind == 3 ? 16 : 32)
                                  : SaveImageFile(picture, file, "BMP");
  // The remembered file changes only after a successful write, so a failed save leaves the next
  // dialog where the last good one was.
  if (written)
    LastPictureFile() = target;
  else
    ShowErrorTr("Salvataggio immagine non riuscito");
}

// ---- Service

void ShowImagePreview(bool planMode, bool showPosition, const std::string& title, double scaleX, double scaleY,
                      double originX, double originY, std::int64_t planKey, bool remnants, bool pieces, bool cuts,
                      bool texts, bool colours, bool photo) {
  // Declared first so its destructor restores the scales after the form is gone, on every return.
  KeepMainView keep;
  auto& s = gAntpSt;
  // Everything below is read by the form while it is open: Redraw uses the plan key and title, and
  // the picture's mouse hint uses the position flag.
  s.PreviewPlanMode = planMode;
  s.PreviewShowPosition = showPosition;
  s.PreviewTitle = title;
  s.PreviewScaleX = scaleX;
  s.PreviewScaleY = scaleY;
  s.PreviewOriginX = originX;
  s.PreviewOriginY = originY;
  s.PreviewPlanKey = planKey;

  TFormAntpSt form(QApplication::activeWindow());
  // Must come before the view items are set and before the form is shown, so hidden items are
  // already hidden at first display.
  form.SetPlanMode(planMode);
  if (planMode) {
    const std::pair<const char*, bool> views[] = {{"VisualizzaResti1", remnants}, {"VisualizzaPezzi1", pieces},
                                                  {"VisualizzaTagli1", cuts},     {"VisualizzaScritte1", texts},
                                                  {"VisualizzaColori1", colours}, {"VisualizzaFoto1", photo}};
    // The ticks are set before the form is shown, so the first Redraw, run from showEvent, already
    // uses them.
    for (const auto& [name, on] : views) form.findChild<QAction*>(QString::fromLatin1(name))->setChecked(on);
    ShowFormModal(form, "FormAntpSt");
    return;
  }
  // Outside plan mode nothing opens when there are no stacked pages.
  if (PrintPreviewBitmap().Empty()) return;
  form.Image1->ShowStackedPages();
  ShowFormModal(form, "FormAntpSt");
}

}  // namespace talvem
