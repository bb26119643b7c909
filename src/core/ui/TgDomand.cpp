/*
 * Builds in code the program's question and notice dialog, at a fixed 328 by 139 client size. It
 * holds a word-wrapped Label1 for the text, a hidden single-line Label2 used only to measure the
 * text's width, a question icon, and a gradient panel at the bottom with four buttons.
 * PrepareQuestion or PrepareNotice must run before the dialog is shown: each sets the texts,
 * arranges the buttons, grows the form for long text and resets the answer. FollowWidth keeps
 * Label1 and the panel matched to the form's width after every size change, and a button press
 * stores its number in answer_ and closes the dialog.
 */
#include "core/ui/TgDomand.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "core/TgInterp.h"
#include "platform/qt/GradientPanel.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

constexpr int kClientWidth = 328;
constexpr int kClientHeight = 139;
constexpr int kPanelHeight = 41;
constexpr int kLabelHeight = 73;
constexpr int kImageLeft = 291;
// The widest a long question makes the form.
constexpr int kMaxClientWidth = 760;
// Label1 keeps its distance from the right edge when the form widens.
constexpr int kLabelRightMargin = kClientWidth - 16 - 277;
// Room left on the screen for the window's frame and title bar.
constexpr int kFrameAllowance = 64;

// Buttons are 75 wide and placed 78 apart at 11, 89, 167 and 245, so the last one ends 8 pixels
// from the right edge of a 328-wide form.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, 8, 75, 25);
  return b;
}

}  // namespace

TFormDomand::TFormDomand(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormDomand");
  setFixedSize(kClientWidth, kClientHeight);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry(16, 24, 277, kLabelHeight);

  // Label2 is never shown: without word wrap its size hint gives the width of the text's longest
  // line, which the fitting code compares with Label1's width.
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setTextFormat(Qt::PlainText);
  Label2->move(16, 8);
  Label2->hide();

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(kImageLeft, 5, 32, 32);
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

  Panel1n = new QWidget(this);
  Panel1n->setObjectName("Panel1n");
  JvGradient1 = new VerticalGradient(Panel1n);
  JvGradient1->setObjectName("JvGradient1");

  Button1_si = MakeButton(Panel1n, "Button1_si", "&Si", 11);
  Button2_no = MakeButton(Panel1n, "Button2_no", "&No", 89);
  Button3_tutti = MakeButton(Panel1n, "Button3_tutti", "&Tutti", 167);
  Button4_annulla = MakeButton(Panel1n, "Button4_annulla", "&Annulla", 245);
  connect(Button1_si, &QPushButton::clicked, this, &TFormDomand::Button1Click);
  connect(Button2_no, &QPushButton::clicked, this, &TFormDomand::Button2Click);
  connect(Button3_tutti, &QPushButton::clicked, this, &TFormDomand::Button3Click);
  connect(Button4_annulla, &QPushButton::clicked, this, &TFormDomand::Button4Click);

  FollowWidth();
}

void TFormDomand::SetCaptionAndText(const std::string& caption, const std::string& text) {
  QString title = ToQ(caption);
  if (caption.empty()) {
    // An empty caption shows the application's name, or a fixed name when that is empty too.
    title = QCoreApplication::applicationName();
    if (title.isEmpty()) title = QStringLiteral("Talvem");
  }
  setWindowTitle(title);
  Label1->setText(ToQ(text));
  Label2->setText(ToQ(text));
  Label2->ensurePolished();
  Label2->resize(Label2->sizeHint());
}

void TFormDomand::SetClientWidth(int width) {
  setFixedSize(width, kClientHeight);
  FollowWidth();
}

// Label1 is anchored left and right, the panel spans the bottom.
void TFormDomand::FollowWidth() {
  // Once Label1 sits inside the scroll area its size is set there, not here; at a width of 328
  // this gives 328 - 16 - 35 = 277.
  if (!ScrollBox1) Label1->resize(width() - Label1->x() - kLabelRightMargin, Label1->height());
  Panel1n->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
  JvGradient1->setGeometry(0, 0, width(), kPanelHeight);
}

void TFormDomand::PrepareQuestion(const std::string& caption, const std::string& text, bool showAll,
                                  bool showCancel) {
  SetCaptionAndText(caption, text);
  Button3_tutti->setVisible(showAll);
  Button4_annulla->setVisible(showCancel);
  // With the starting layout this is 167 - 38 = 129.
  const int noLeftOfTutti = Button3_tutti->x() - 38;
  // With only Si and No, No moves to the right end at 245; when just one of Tutti or Annulla
  // shows, No goes to 129 and the remaining button sits at 245.
  if (!showAll && !showCancel) {
    Button2_no->move(Button4_annulla->x(), Button2_no->y());
  } else if (!showAll) {
    Button2_no->move(noLeftOfTutti, Button2_no->y());
  } else if (!showCancel) {
    Button2_no->move(noLeftOfTutti, Button2_no->y());
    Button3_tutti->move(Button4_annulla->x(), Button3_tutti->y());
  }
  // A one-line text gets the picture just after it.
  if (Label2->width() < Label1->width())
    Image1->move(Label2->x() + Label2->width() + static_cast<int>(std::lround(0.4 * Image1->width())), Image1->y());
  FitLongText();
  // Closing the window without pressing a button leaves this at 0, the same answer as Annulla.
  answer_ = 0;
  TranslateDomandButtons();
}

// A text the label cannot hold is not cut: the form widens to its widest line
// (a file's full name, say), up to a limit, and grows downwards for the rest;
// the picture keeps to the right-hand corner.
void TFormDomand::FitLongText() {
  // Nothing to do when the wrapped text fits the label's 73 pixels.
  if (Label1->heightForWidth(Label1->width()) <= Label1->height()) return;
  // Example: a 600-pixel line gives 600 + 16 + 35 = 651; the width always stays within 328 .. 760.
  const int width = std::clamp(Label2->width() + Label1->x() + kLabelRightMargin, kClientWidth, kMaxClientWidth);
  setFixedSize(width, kClientHeight);
  // Label1 must take the new width before its wrapped height is measured.
  FollowWidth();
  const int needed = Label1->heightForWidth(Label1->width());
  const int extra = std::max(0, needed - kLabelHeight);
  setFixedSize(width, kClientHeight + extra);
  Label1->resize(Label1->width(), kLabelHeight + extra);
  // The icon keeps 37 pixels from the right edge, the same gap as at the starting width.
  Image1->move(width - (kClientWidth - kImageLeft), Image1->y());
  FollowWidth();
}

// A notice of many lines (a list of rows, say) is not cut: the form grows
// downwards as far as the screen allows, and the text scrolls in its place
// beyond that.
void TFormDomand::FitLongNotice() {
  const int needed = Label1->heightForWidth(Label1->width());
  if (needed <= Label1->height()) return;
  const QScreen* shown = screen();
  // The room leaves 64 pixels for the frame; without a screen, the room is large enough for the
  // whole text.
  const int room = shown ? shown->availableGeometry().height() - kFrameAllowance : kClientHeight + needed;
  // Example: an available height of 1040 gives a room of 976, so the form grows by at most 837
  // pixels.
  const int extra = std::max(0, std::min(needed - kLabelHeight, room - kClientHeight));
  setFixedSize(width(), kClientHeight + extra);
  const QRect box(Label1->x(), Label1->y(), Label1->width(), kLabelHeight + extra);
  if (needed <= box.height()) {
    Label1->resize(box.size());
  } else {
    // The text still does not fit, so Label1 moves into a scroll area with its bar always on. It
    // is sized to the width left beside the bar, so it wraps to what is visible and takes its full
    // height.
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setGeometry(box);
    const int inner = box.width() - ScrollBox1->verticalScrollBar()->sizeHint().width();
    Label1->resize(inner, Label1->heightForWidth(inner));
    ScrollBox1->setWidget(Label1);
    ScrollBox1->show();
  }
  FollowWidth();
}

void TFormDomand::PrepareNotice(const std::string& caption, const std::string& text) {
  SetCaptionAndText(caption, text);
  // The new width scales 390 by the ratio of the two widths: a 554-pixel line against 277 gives
  // 780.
  if (Label2->width() > Label1->width())
    SetClientWidth(static_cast<int>(std::lround(390.0 * Label2->width() / Label1->width())));
  FitLongNotice();
  TranslateDomandButtons();
  // This is set after TranslateDomandButtons, which would otherwise put back the translated "Si".
  Button1_si->setText(QStringLiteral("&Ok"));
  // The button is centred on the panel, which already spans the form's final width.
  Button1_si->move((Panel1n->width() - Button1_si->width()) / 2, Button1_si->y());
  Button2_no->hide();
  Button3_tutti->hide();
  Button4_annulla->hide();
  Image1->hide();
  answer_ = 0;
}

void TFormDomand::TranslateDomandButtons() {
  Button1_si->setText(ToQ(Translate("Si")));
  Button2_no->setText(ToQ(Translate("No")));
  Button3_tutti->setText(ToQ(Translate("Tutti")));
  Button4_annulla->setText(ToQ(Translate("Annulla")));
}

void TFormDomand::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Keeps the panel and the label in line with every resize, including those caused by
  // setFixedSize.
  FollowWidth();
}

void TFormDomand::Finish(int answer) {
  answer_ = answer;
  // Answer 0 rejects the dialog and any other number accepts it; Annulla gives 0, just like
  // closing the window.
  done(answer == 0 ? QDialog::Rejected : QDialog::Accepted);
}

void TFormDomand::Button1Click() { Finish(1); }
void TFormDomand::Button2Click() { Finish(2); }
void TFormDomand::Button3Click() { Finish(3); }
void TFormDomand::Button4Click() { Finish(0); }

}  // namespace talvem
