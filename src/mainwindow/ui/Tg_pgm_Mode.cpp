/*
 * Builds a modal dialog in which the user picks bar (linear) or panel (rectangular) optimisation,
 * and shows it. The constructor creates two large flat mode buttons, a drawn picture for each
 * mode, a two-page stack of description labels and a bottom OK/Cancel strip; resizeEvent places
 * every widget by hand. A mode button calls SelectMode, which writes gGlobal.ModeChoice at once
 * and switches the page, colours, picture and OK caption. OK sets confirmed_ before accept(), and
 * ChooseWorkMode preselects the current mode, runs the dialog and hands Confirmed() to
 * IsModeChangeConfirmed.
 */
#include "mainwindow/ui/Tg_pgm_Mode.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/ui/TgPosiz.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "platform/qt/GradientPanel.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

// Height of the bottom button strip: resizeEvent pins the strip to the window's bottom edge and
// shrinks the group box by this height plus 12 px of margin.
constexpr int kPanelHeight = 41;

// Bars of several lengths, some cut into pieces.
QPixmap BarsPicture() {
  QPixmap pm(120, 90);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(60, 60, 60));
  const int lengths[] = {112, 96, 112, 80, 104};
  for (int i = 0; i < 5; ++i) {
    // Rows are 17 px apart from y = 6, so y = 6, 23, 40, 57, 74, and the last 10-px bar ends at
    // 84, inside the 90-px pixmap.
    const int y = 6 + i * 17;
    p.setBrush(QColor(200, 170, 110));
    p.drawRect(4, y, lengths[i], 10);
    // Cut marks fall every 34 px from 34 + 3i. For example, bar 0 (length 112) gets x = 34, 68,
    // 102, and bar 3 (length 80) gets x = 43, 77.
    for (int x = 4 + 30 + i * 3; x < 4 + lengths[i]; x += 34) p.drawLine(x, y, x, y + 10);
  }
  return pm;
}

// A sheet cut into rectangles by guillotine cuts.
QPixmap PanelPicture() {
  QPixmap pm(120, 90);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(200, 170, 110));
  p.drawRect(4, 4, 112, 82);
  p.drawLine(64, 4, 64, 86);
  p.drawLine(4, 46, 64, 46);
  p.drawLine(64, 34, 116, 34);
  p.drawLine(90, 34, 90, 86);
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(90, 60, 26, 26);
  return pm;
}

// The untranslated text stays in the "tgText" property so that SetFormTexts can translate it again
// later. Labels are named <name>_Label1, _Label2 and so on.
QWidget* ModePage(QWidget* parent, const char* name, const std::vector<const char*>& lines) {
  auto* page = new QWidget(parent);
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 6, 6, 6);
  layout->setSpacing(2);
  int n = 1;
  for (const char* line : lines) {
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(name) + "_Label" + QString::number(n++));
    label->setProperty("tgText", QByteArray(line));
    // n is already incremented in the object name above, so n == 2 here means the first line, the
    // page title.
    if (n == 2) {
      QFont f = label->font();
      f.setBold(true);
      label->setFont(f);
    }
    layout->addWidget(label);
  }
  layout->addStretch();
  return page;
}

QPushButton* ModeButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setFlat(true);
  b->setAutoDefault(false);
  b->setAttribute(Qt::WA_Hover);
  QFont f = b->font();
  f.setPointSize(f.pointSize() + 6);
  b->setFont(f);
  return b;
}

}  // namespace

TFormLinRct::TFormLinRct(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormLinRct");
  resize(470, 330);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  Tasto_Lin = ModeButton(GroupBox1, "Tasto_Lin");
  Tasto_Rct = ModeButton(GroupBox1, "Tasto_Rct");
  Image_Lin = new QLabel(GroupBox1);
  Image_Lin->setObjectName("Image_Lin");
  Image_Lin->setPixmap(BarsPicture());
  Image_Rct = new QLabel(GroupBox1);
  Image_Rct->setObjectName("Image_Rct");
  Image_Rct->setPixmap(PanelPicture());

  // Page 0 is bars and page 1 is panels, because SelectMode uses ModeChoice directly as the page
  // index, so the order of addWidget matters.
  PageControl1 = new QStackedWidget(GroupBox1);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addWidget(ModePage(PageControl1, "TabSheet_Lin",
                                   {"Ottimizzazione Lineare", "per : - profili", "- barre", "- travi", "- tubi",
                                    "- ecc. ..."}));
  PageControl1->addWidget(ModePage(PageControl1, "TabSheet_Rct",
                                   {"Ottimizzazione Rettangolare", "per : - pannelli ", "- lamiere", "- fogli",
                                    "- grate", "- ecc. ..."}));

  Panel1 = new VerticalGradient(this);
  Panel1->setObjectName("Panel1");
  Button1_si = new QPushButton(Panel1);
  Button1_si->setObjectName("Button1_si");
  Button1_si->setAutoDefault(false);
  Button4_annulla = new QPushButton(Panel1);
  Button4_annulla->setObjectName("Button4_annulla");
  Button4_annulla->setAutoDefault(false);

  // The mode buttons only select a mode; the dialog stays open until OK, Cancel or the close
  // button.
  connect(Tasto_Lin, &QPushButton::clicked, this, [this] { SelectMode(0); });
  connect(Tasto_Rct, &QPushButton::clicked, this, [this] { SelectMode(1); });
  connect(Button1_si, &QPushButton::clicked, this, [this] {
    // The flag is set before accept() so that Confirmed() reads true once the modal call returns;
    // Cancel and the close button leave it false.
    confirmed_ = true;
    accept();
  });
  connect(Button4_annulla, &QPushButton::clicked, this, &QDialog::reject);
  // The filter only toggles bold on hover, starting from italic, not bold.
  for (QPushButton* b : {Tasto_Lin, Tasto_Rct}) {
    b->installEventFilter(this);
    SetButtonFont(b, false);
  }
  SetFormTexts();
}

void TFormLinRct::SetFormTexts() {
  setWindowTitle(ToQ(Translate("Ottimizzazione Lineare o Rettangolare")));
  GroupBox1->setTitle(ToQ(" " + Translate("Selezionare il tipo di ottimizzazione") + " "));
  Tasto_Lin->setText(ToQ(" " + Translate("Lineare")));
  Tasto_Rct->setText(ToQ(" " + Translate("Rettangolare")));
  Tasto_Lin->setToolTip(ToQ(Translate("Per scegliere l'ottimizzazione Lineare")));
  Tasto_Rct->setToolTip(ToQ(Translate("Per scegliere l'ottimizzazione Rettangolare")));
  // Translates from the stored source text rather than the shown one, so a later call never
  // translates an already translated text.
  for (QLabel* label : PageControl1->findChildren<QLabel*>())
    label->setText(ToQ(Translate(label->property("tgText").toByteArray().toStdString())));
  Button4_annulla->setText(ToQ(Translate("Annulla")));
  Button1_si->setText(ToQ(Translate("OK")));
}

void TFormLinRct::SelectMode(int mode) {
  const bool bars = mode == 0;
  // Any mode other than 0 counts as panels. The global is written here, so it is already changed
  // even if the dialog is then cancelled.
  gGlobal.ModeChoice = bars ? 0 : 1;
  PageControl1->setCurrentIndex(gGlobal.ModeChoice);
  // Replaces the plain "OK" set by SetFormTexts; calling SetFormTexts afterwards would bring back
  // the plain caption.
  Button1_si->setText(ToQ(Translate("OK") + " -> " + Translate(bars ? "Lineare" : "Rettangolare")));
  Tasto_Lin->setStyleSheet(bars ? "color: red" : "color: navy");
  Tasto_Rct->setStyleSheet(bars ? "color: navy" : "color: red");
  Image_Lin->setVisible(bars);
  Image_Rct->setVisible(!bars);
}

void TFormLinRct::SetButtonFont(QPushButton* button, bool hovered) {
  QFont f = button->font();
  f.setItalic(true);
  f.setBold(hovered);
  button->setFont(f);
}

bool TFormLinRct::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Tasto_Lin || watched == Tasto_Rct) {
    auto* button = static_cast<QPushButton*>(watched);
    if (event->type() == QEvent::Enter) SetButtonFont(button, true);
    if (event->type() == QEvent::Leave) SetButtonFont(button, false);
  }
  // The filter only watches and never consumes, so the buttons still get their Enter and Leave
  // events.
  return QDialog::eventFilter(watched, event);
}

void TFormLinRct::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width();
  // With the default 470x330, the box is 454x277 and half is (454 − 24) / 2 = 215, so Tasto_Rct
  // starts at 231. The page gets 294x197, and OK sits at x = 65.
  GroupBox1->setGeometry(8, 6, w - 16, height() - kPanelHeight - 12);
  const int half = (GroupBox1->width() - 24) / 2;
  Tasto_Lin->setGeometry(8, 24, half, 40);
  Tasto_Rct->setGeometry(16 + half, 24, half, 40);
  Image_Lin->setGeometry(12, 76, 124, 94);
  // Both pictures share one spot; SelectMode keeps exactly one of them visible.
  Image_Rct->setGeometry(12, 76, 124, 94);
  PageControl1->setGeometry(150, 72, GroupBox1->width() - 160, GroupBox1->height() - 80);
  Panel1->setGeometry(0, height() - kPanelHeight, w, kPanelHeight);
  Button1_si->setGeometry(w / 2 - 170, 8, 160, 26);
  Button4_annulla->setGeometry(w / 2 + 10, 8, 110, 26);
}

// The session's mode is preselected: a job of the other mode started by
// another program keeps its own until the user switches.
bool ChooseWorkMode() {
  TFormLinRct form(QApplication::activeWindow());
  // Runs before showing, so the page, picture and OK caption already match the current mode.
  form.SelectMode(CurrentModeChoice());
  ShowFormModal(form);
  return IsModeChangeConfirmed(form.Confirmed());
}

}  // namespace talvem
