/*
 * Builds the two modal editors of a piece code: one where four clickable strips around a centre
 * label switch the edge banding of each side, and one where a drawn bar with two swappable
 * pictures per end chooses which ends are cut at 45 degrees. Neither dialog keeps the choice
 * itself. Prepare decodes the reference into the shared gScegliBordo flags, each click changes
 * those flags and repaints, and the reference label shows the code encoded again from them.
 * EditEdgeBanding and EditCutCode clear EditorOk, run a dialog modally and return the encoded
 * reference only after OK. Prepare must run before the dialog is shown, since only it stores
 * reference_ and loads the flags the pictures show.
 */
#include "mainwindow/ui/TgScegliBordo.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TgInterp.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "mainwindow/TgScegliBordo.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

// Fixed height of the top and bottom side strips and fixed width of the left and right ones, in
// pixels.
constexpr int kSideThickness = 18;
// Size of the drawn bar; each end picture is kEndWidth wide and as tall as the bar, so the ends
// line up with it.
constexpr int kBarWidth = 260;
constexpr int kBarHeight = 36;
constexpr int kEndWidth = 24;
// A banded side is painted in this colour and a free side in kFree; PaintSide picks between them.
const QColor kBanded(255, 0, 0);     // clRed
const QColor kFree(255, 251, 240);   // clCream
const QColor kWood(214, 184, 132);

// With auto-default off, a button that takes the focus does not become the one that Enter presses.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& caption) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Sets the Window role, which shows only because the constructor turns on autoFillBackground; a
// banded side is drawn sunken and a free one raised.
void PaintSide(TClickPanel* panel, bool banded) {
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, banded ? kBanded : kFree);
  panel->setPalette(p);
  panel->setFrameShadow(banded ? QFrame::Sunken : QFrame::Raised);
}

// The bar and its ends, drawn rather than loaded: a straight end is a plain
// block, a 45-degree end a block cut on the diagonal.
QPixmap BarPicture() {
  QPixmap pm(kBarWidth, kBarHeight);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(kWood);
  // Width and height are one less than the pixmap because the 1-pixel outline covers one more
  // pixel than the size given: drawRect(0,0,259,35) fills columns 0 to 259 exactly.
  p.drawRect(0, 0, kBarWidth - 1, kBarHeight - 1);
  return pm;
}

QPixmap EndPicture(bool left, bool cut) {
  QPixmap pm(kEndWidth, kBarHeight);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(kWood);
  const int w = kEndWidth - 1, h = kBarHeight - 1;
  // With w=23 and h=35 a left cut keeps the full-height edge at x=23, where it meets the bar, and
  // the diagonal runs from the top right to the bottom left; a right cut mirrors this with the
  // vertical edge at x=0. The transparent fill leaves the cut-off triangle empty.
  if (!cut)
    p.drawRect(0, 0, w, h);
  else if (left)
    p.drawPolygon(QPolygon({QPoint(w, 0), QPoint(w, h), QPoint(0, h)}));
  else
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(0, h), QPoint(w, h)}));
  return pm;
}

// The label's fixed size equals the picture's size.
TClickPanel* MakeEnd(QWidget* parent, const char* name, bool left, bool cut) {
  auto* end = new TClickPanel(parent, name);
  end->setPixmap(EndPicture(left, cut));
  end->setFixedSize(kEndWidth, kBarHeight);
  end->setScaledContents(true);
  return end;
}

// CustomizeWindowHint drops the default title-bar buttons, so only the title, system menu and
// close button listed here appear.
const Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

TClickPanel::TClickPanel(QWidget* parent, const char* name) : QLabel(parent) {
  setObjectName(QString::fromLatin1(name));
}

void TClickPanel::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first, and OnClick fires only for the left button and only when it has
  // been set.
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && OnClick) OnClick();
}

// ---- edge banding ----------------------------------------------------------

TFormScegliBordo::TFormScegliBordo(QWidget* parent) : QDialog(parent, kDialogFlags) {
  // Captions are given in Italian here; Prepare replaces them with their translations before the
  // dialog is shown.
  setObjectName("FormScegliBordo");
  setWindowTitle(ToQ("Bordatura del pezzo"));

  Label1 = MakeLabel(this, "Label1", "Definire su quali lati va fatta la bordatura");
  Panel_H1 = new TClickPanel(this, "Panel_H1");
  Panel_L1 = new TClickPanel(this, "Panel_L1");
  Panel_L2 = new TClickPanel(this, "Panel_L2");
  Panel_H2 = new TClickPanel(this, "Panel_H2");
  // Top and bottom sides become thin horizontal strips, and left and right sides thin vertical
  // ones.
  for (TClickPanel* side : {Panel_H1, Panel_H2}) side->setFixedHeight(kSideThickness);
  for (TClickPanel* side : {Panel_L1, Panel_L2}) side->setFixedWidth(kSideThickness);
  for (TClickPanel* side : {Panel_L1, Panel_H1, Panel_L2, Panel_H2}) {
    side->setFrameShape(QFrame::Panel);
    side->setLineWidth(2);
    side->setAutoFillBackground(true);
    side->setCursor(Qt::PointingHandCursor);
  }

  // Centre of the piece drawing. It shows the reference text, and its own grid holds the two size
  // labels.
  Panel_Rif = MakeLabel(this, "Panel_Rif", "");
  Panel_Rif->setFrameShape(QFrame::Panel);
  Panel_Rif->setFrameShadow(QFrame::Sunken);
  Panel_Rif->setAlignment(Qt::AlignCenter);
  Panel_Rif->setWordWrap(true);
  Panel_Rif->setMinimumSize(240, 120);
  Label_L = MakeLabel(Panel_Rif, "Label_L", "");
  Label_H = MakeLabel(Panel_Rif, "Label_H", "");
  // Row 1 and column 1 stretch, so Label_H sits centred along the top edge and Label_L centred
  // down the left edge, like dimensions on the drawing.
  auto* inner = new QGridLayout(Panel_Rif);
  inner->addWidget(Label_H, 0, 1, Qt::AlignTop | Qt::AlignHCenter);
  inner->addWidget(Label_L, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
  inner->setRowStretch(1, 1);
  inner->setColumnStretch(1, 1);

  // A 3x3 grid with empty corners: H1 above, H2 below, L1 left and L2 right of the centre,
  // matching the sides of the panel.
  auto* piece = new QGridLayout;
  piece->setSpacing(2);
  piece->addWidget(Panel_H1, 0, 1);
  piece->addWidget(Panel_L1, 1, 0);
  piece->addWidget(Panel_Rif, 1, 1);
  piece->addWidget(Panel_L2, 1, 2);
  piece->addWidget(Panel_H2, 2, 1);

  Button_TuttoBordato = MakeButton(this, "Button_TuttoBordato", "Tutto Bordato");
  Button_SenzaBordatura = MakeButton(this, "Button_SenzaBordatura", "Senza Bordatura");
  Button_OK = MakeButton(this, "Button_OK", "OK");
  Button_Annulla = MakeButton(this, "Button_Annulla", "Annulla");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button_TuttoBordato);
  buttons->addWidget(Button_SenzaBordatura);
  buttons->addStretch(1);
  buttons->addWidget(Button_OK);
  buttons->addWidget(Button_Annulla);

  auto* form = new QVBoxLayout(this);
  form->addWidget(Label1);
  form->addLayout(piece, 1);
  form->addLayout(buttons);

  // The member pointer picks which flag of gScegliBordo is flipped. For example, clicking Panel_L1
  // while L1 is false sets it true, and ShowSides paints that strip red and sunken and shows the
  // newly encoded reference.
  auto toggle = [this](bool TgScegliBordoState::*side) {
    gScegliBordo.*side = !(gScegliBordo.*side);
    ShowSides();
  };
  Panel_L1->OnClick = [toggle] { toggle(&TgScegliBordoState::L1); };
  Panel_H1->OnClick = [toggle] { toggle(&TgScegliBordoState::H1); };
  Panel_L2->OnClick = [toggle] { toggle(&TgScegliBordoState::L2); };
  Panel_H2->OnClick = [toggle] { toggle(&TgScegliBordoState::H2); };
  // SetAllEdgeSides changes the shared flags, and ShowSides then repaints all four strips and the
  // code.
  connect(Button_TuttoBordato, &QPushButton::clicked, this, [this] {
    SetAllEdgeSides(true);
    ShowSides();
  });
  connect(Button_SenzaBordatura, &QPushButton::clicked, this, [this] {
    SetAllEdgeSides(false);
    ShowSides();
  });
  // The flags change as the user clicks, so after Annulla gScegliBordo still holds the last
  // choice; only the dialog result decides whether the caller uses it.
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormScegliBordo::Prepare(const std::string& reference, const std::string& firstSize,
                               const std::string& secondSize) {
  // Translates the controls in general, then sets each fixed caption again explicitly.
  TranslateFormControls(this);
  setWindowTitle(ToQ(Translate("Bordatura del pezzo")));
  Label1->setText(ToQ(Translate("Definire su quali lati va fatta la bordatura")));
  Button_Annulla->setText(ToQ(Translate("Annulla")));
  Button_TuttoBordato->setText(ToQ(Translate("Tutto Bordato")));
  Button_SenzaBordatura->setText(ToQ(Translate("Senza Bordatura")));
  reference_ = reference;
  // The centre first shows the reference as given. Prepare paints the strips directly instead of
  // calling ShowSides, so the encoded code appears only after the first click or button.
  Panel_Rif->setText(ToQ(reference));
  Label_L->setText(ToQ(firstSize));
  Label_H->setText(ToQ(secondSize));
  // The flags read just below come from decoding this reference.
  DecodeEdgeBanding(reference);
  const auto& s = gScegliBordo;
  PaintSide(Panel_L1, s.L1);
  PaintSide(Panel_H1, s.H1);
  PaintSide(Panel_L2, s.L2);
  PaintSide(Panel_H2, s.H2);
}

void TFormScegliBordo::ShowSides() {
  const auto& s = gScegliBordo;
  PaintSide(Panel_L1, s.L1);
  PaintSide(Panel_H1, s.H1);
  PaintSide(Panel_L2, s.L2);
  PaintSide(Panel_H2, s.H2);
  Panel_Rif->setText(ToQ(EncodeEdgeBanding(reference_)));
}

std::string EditEdgeBanding(const std::string& reference, const std::string& firstSize,
                            const std::string& secondSize) {
  // Cleared first so that EditorOk stays false unless this run ends with OK.
  gScegliBordo.EditorOk = false;
  TFormScegliBordo form(QApplication::activeWindow());
  form.Prepare(reference, firstSize, secondSize);
  gScegliBordo.EditorOk = ShowFormModal(form) == QDialog::Accepted;
  // The new code is encoded from the flags left in gScegliBordo by the dialog, applied to the
  // reference that was passed in.
  return gScegliBordo.EditorOk ? EncodeEdgeBanding(reference) : reference;
}

// ---- 45-degree ends --------------------------------------------------------

TFormScegliTagl45::TFormScegliTagl45(QWidget* parent) : QDialog(parent, kDialogFlags) {
  setObjectName("FormScegliTagl45");
  setWindowTitle(ToQ("Taglio a 45\xB0 del pezzo"));

  Label1 = MakeLabel(this, "Label1", "Definire su quali lati vanno fatti i Tagli");
  Label_Rif = MakeLabel(this, "Label_Rif", "");
  Label_Rif->setAlignment(Qt::AlignCenter);

  Image_Br = MakeLabel(this, "Image_Br", "");
  Image_Br->setPixmap(BarPicture());
  Image_Br->setFixedSize(kBarWidth, kBarHeight);
  Image_Br->setScaledContents(true);
  // The length over the bar, centred on it and 2 pixels higher.
  Label_L = MakeLabel(Image_Br, "Label_L", "");
  Label_L->setAlignment(Qt::AlignCenter);
  auto* onBar = new QVBoxLayout(Image_Br);
  onBar->setContentsMargins(0, 0, 0, 4);
  onBar->addWidget(Label_L);

  // Each end has a straight picture (Br) and a cut picture (Tg); ShowEnds keeps exactly one of
  // each pair visible.
  Image_SxBr = MakeEnd(this, "Image_SxBr", true, false);
  Image_SxTg = MakeEnd(this, "Image_SxTg", true, true);
  Image_DxBr = MakeEnd(this, "Image_DxBr", false, false);
  Image_DxTg = MakeEnd(this, "Image_DxTg", false, true);
  // Each end's two pictures share one place, aligned with the top of the bar.
  auto* bar = new QGridLayout;
  bar->setSpacing(0);
  bar->addWidget(Image_SxBr, 0, 1, Qt::AlignTop);
  bar->addWidget(Image_SxTg, 0, 1, Qt::AlignTop);
  bar->addWidget(Image_Br, 0, 2, Qt::AlignTop);
  bar->addWidget(Image_DxBr, 0, 3, Qt::AlignTop);
  bar->addWidget(Image_DxTg, 0, 3, Qt::AlignTop);
  // Equal stretch on the outer empty columns keeps the bar centred, and zero spacing keeps the
  // ends touching it.
  bar->setColumnStretch(0, 1);
  bar->setColumnStretch(4, 1);

  GroupBox1 = new QGroupBox(ToQ(" Taglio ... "), this);
  GroupBox1->setObjectName("GroupBox1");
  Button_Sinistra = MakeButton(GroupBox1, "Button_Sinistra", "solo a Sinistra");
  Button_DestraSinistra = MakeButton(GroupBox1, "Button_DestraSinistra", "a Destra e a Sinistra");
  Button_Destra = MakeButton(GroupBox1, "Button_Destra", "solo a Destra");
  Button_Nessuno = MakeButton(GroupBox1, "Button_Nessuno", "Nessuno");
  auto* choices = new QHBoxLayout(GroupBox1);
  for (QPushButton* b : {Button_Sinistra, Button_DestraSinistra, Button_Destra, Button_Nessuno})
    choices->addWidget(b);

  Button_OK = MakeButton(this, "Button_OK", "OK");
  Button_Annulla = MakeButton(this, "Button_Annulla", "Annulla");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button_OK);
  buttons->addWidget(Button_Annulla);

  auto* form = new QVBoxLayout(this);
  form->addWidget(Label1);
  form->addWidget(Label_Rif);
  form->addLayout(bar);
  form->addWidget(GroupBox1);
  form->addLayout(buttons);

  // Clicking an end swaps it and leaves the other end as it is. For example, with both ends
  // straight, clicking Image_SxBr calls SetEnds(true, false) and the left cut picture appears.
  Image_SxBr->OnClick = [this] { SetEnds(true, gScegliBordo.CutRight); };
  Image_SxTg->OnClick = [this] { SetEnds(false, gScegliBordo.CutRight); };
  Image_DxBr->OnClick = [this] { SetEnds(gScegliBordo.CutLeft, true); };
  Image_DxTg->OnClick = [this] { SetEnds(gScegliBordo.CutLeft, false); };
  // The group's buttons set both ends at once.
  connect(Button_Sinistra, &QPushButton::clicked, this, [this] { SetEnds(true, false); });
  connect(Button_DestraSinistra, &QPushButton::clicked, this, [this] { SetEnds(true, true); });
  connect(Button_Destra, &QPushButton::clicked, this, [this] { SetEnds(false, true); });
  connect(Button_Nessuno, &QPushButton::clicked, this, [this] { SetEnds(false, false); });
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormScegliTagl45::Prepare(const std::string& reference, const std::string& length) {
  TranslateFormControls(this);
  setWindowTitle(ToQ(Translate("Taglio a 45\xB0 del pezzo")));
  Label1->setText(ToQ(Translate("Definire su quali lati vanno fatti i Tagli")));
  GroupBox1->setTitle(ToQ(TranslatePadded("Taglio") + "... "));
  Button_Sinistra->setText(ToQ(Translate("solo a Sinistra")));
  Button_DestraSinistra->setText(ToQ(Translate("a Destra e a Sinistra")));
  Button_Destra->setText(ToQ(Translate("solo a Destra")));
  Button_Nessuno->setText(ToQ(Translate("Nessuno")));
  Button_Annulla->setText(ToQ(Translate("Annulla")));
  reference_ = reference;
  Label_Rif->setText(ToQ(reference));
  Label_L->setText(ToQ(length));
  DecodeCutEnds(reference);
  ShowEnds();
  Label_Rif->setText(ToQ(reference));
}

// The shared flags are changed first, then the pictures and the code are redrawn from them.
void TFormScegliTagl45::SetEnds(bool left, bool right) {
  gScegliBordo.CutLeft = left;
  gScegliBordo.CutRight = right;
  ShowEnds();
}

void TFormScegliTagl45::ShowEnds() {
  const auto& s = gScegliBordo;
  // The two pictures of an end share one grid cell, so swapping their visibility replaces one with
  // the other in place.
  Image_SxTg->setVisible(s.CutLeft);
  Image_SxBr->setVisible(!s.CutLeft);
  Image_DxTg->setVisible(s.CutRight);
  Image_DxBr->setVisible(!s.CutRight);
  Label_Rif->setText(ToQ(EncodeCutCode(reference_)));
}

std::string EditCutCode(const std::string& reference, const std::string& length) {
  // Same pattern as EditEdgeBanding: EditorOk stays false unless the dialog ends with OK, and the
  // reference is returned unchanged otherwise.
  gScegliBordo.EditorOk = false;
  TFormScegliTagl45 form(QApplication::activeWindow());
  form.Prepare(reference, length);
  gScegliBordo.EditorOk = ShowFormModal(form) == QDialog::Accepted;
  return gScegliBordo.EditorOk ? EncodeCutCode(reference) : reference;
}

}  // namespace talvem
