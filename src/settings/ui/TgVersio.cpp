/*
 * Builds and runs the program's about dialog. The constructor lays out the icon, the name, version
 * and date labels, the contact lines (the web and mail ones made clickable through MakeLink), the
 * updates and video buttons, the start-up check box and the Test and Close buttons. ShowAboutBox
 * gives the dialog an owner from AboutBoxOwner, loads the check box from gGlinou.ShowAboutAtStart,
 * shows the dialog modally and stores the check box back however it was closed. Its result is true
 * only when Test closed the dialog, since only that button sets testChosen_ before accept.
 */
#include "settings/ui/TgVersio.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgPosiz.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgAcqPgm.h"
#include "settings/TgVersio.h"

namespace talvem {
namespace {

// Creates the label as a child of parent, so the dialog deletes it, and gives it the object name
// passed, as every other control here has.
QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& text) {
  auto* l = new QLabel(ToQ(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// A label that opens its target when clicked.
QLabel* MakeLink(QWidget* parent, const char* name, const std::string& text, std::function<void()> open) {
  // The plain text set by MakeLabel is replaced just below by an anchor; the anchor's href is
  // never read, because the connected lambda ignores the URL and calls open instead.
  QLabel* l = MakeLabel(parent, name, text);
  l->setStyleSheet("QLabel { color: #1a4fa0; text-decoration: underline; }");
  l->setCursor(Qt::PointingHandCursor);
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // The text is HTML-escaped so that characters such as & or < in an address show as written
  // rather than as markup.
  l->setText(QStringLiteral("<a href=\"x\" style=\"color:#1a4fa0\">%1</a>").arg(ToQ(text).toHtmlEscaped()));
  // The label is the connection's context, so the captured open goes away together with the label.
  QObject::connect(l, &QLabel::linkActivated, l, [open](const QString&) { open(); });
  return l;
}

// At the start the box comes before the window manager has made the main
// window active: it still belongs to it, so that it stays in front of it.
QWidget* AboutBoxOwner() {
  // Falls back to the first visible QMainWindow among the top-level widgets; with neither, the
  // dialog has no owner.
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
  return nullptr;
}

}  // namespace

// CustomizeWindowHint with only the title and close hints leaves the dialog without minimize or
// maximize buttons.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("AboutBox");
  setWindowTitle(ToQ(Translate("Versione")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 10);

  auto* top = new QHBoxLayout();
  auto* logo = MakeLabel(this, "ProgramIcon", "");
  logo->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  top->addWidget(logo, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  ProductName = MakeLabel(this, "ProductName", kProgramName);
  QFont big = ProductName->font();
  // The product name is drawn 8 points larger than the label's default font, and bold.
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  ProductName->setFont(big);
  Version = MakeLabel(this, "Version", Translate("Versione ") + kProgramVersion);
  Label_Data = MakeLabel(this, "Label_Data", Translate("Aggiornata al") + " " + ExeFileDate());
  texts->addWidget(ProductName);
  texts->addWidget(Version);
  texts->addWidget(Label_Data);
  top->addLayout(texts, 1);
  layout->addLayout(top);
  layout->addSpacing(8);

  Label_Sito = MakeLabel(this, "Label_Sito", Translate("Aggiornamenti successivi sul sito:"));
  Label_Sito->setToolTip(ToQ(Translate("Collegamento al sito web della Vexo srl")));
  layout->addWidget(Label_Sito);
  // The web address goes to OpenWebPageOrSay as it is, while the mail address gets a "mailto:"
  // prefix first.
  Label_Web = MakeLink(this, "Label_Web", kMakerWebSite, [] { OpenWebPageOrSay(kMakerWebSite); });
  Label_Mail = MakeLink(this, "Label_Mail", kMakerMail,
                        [] { OpenMailOrSay(std::string("mailto:") + kMakerMail); });
  Label_Tel = MakeLabel(this, "Label_Tel", kMakerPhone);
  layout->addWidget(Label_Web);
  layout->addWidget(Label_Mail);
  layout->addWidget(Label_Tel);
  layout->addSpacing(6);

  auto* online = new QHBoxLayout();
  BitBtn_AggOnline = new QPushButton(ToQ(Translate("Aggiornamenti online")), this);
  BitBtn_AggOnline->setObjectName("BitBtn_AggOnline");
  // Not auto-default, so Enter falls to OKButton, the default button, which closes the dialog
  // through reject.
  BitBtn_AggOnline->setAutoDefault(false);
  BitBtn_AggOnline->setToolTip(
      ToQ(Translate("Visualizza la pagina del sito della Vexo srl relativi agli aggiornamenti del programma")));
  SpeedButton_Video = new QToolButton(this);
  SpeedButton_Video->setObjectName("SpeedButton_Video");
  SpeedButton_Video->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  SpeedButton_Video->setToolTip(ToQ(Translate("Consente di visualizzare i video corsi pubblicati su YouTube")));
  online->addWidget(BitBtn_AggOnline);
  online->addWidget(SpeedButton_Video);
  online->addStretch(1);
  layout->addLayout(online);

  CheckBox_Avvio = new QCheckBox(ToQ(Translate("Mostra questa finestra all'avvio del programma")), this);
  CheckBox_Avvio->setObjectName("CheckBox_Avvio");
  layout->addWidget(CheckBox_Avvio);

  auto* buttons = new QHBoxLayout();
  BitBtn_Test = new QPushButton(ToQ(Translate("Test")), this);
  BitBtn_Test->setObjectName("BitBtn_Test");
  BitBtn_Test->setAutoDefault(false);
  BitBtn_Test->setToolTip(ToQ(Translate("Consente di effettuare un Test automatico del programma. Viene creata una "
                                        "commessa e il relativo Piano di Taglio.")));
  OKButton = new QPushButton(ToQ(Translate("Chiudi")), this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  buttons->addWidget(BitBtn_Test);
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  layout->addLayout(buttons);

  // Close rejects and leaves testChosen_ false, so ShowAboutBox returns false.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::reject);
  // The flag is set before accept so that it is already true when ShowFormModal returns inside
  // ShowAboutBox.
  connect(BitBtn_Test, &QPushButton::clicked, this, [this] {
    testChosen_ = true;
    accept();
  });
  connect(BitBtn_AggOnline, &QPushButton::clicked, this, [] { OpenUpdatesPage(); });
  connect(SpeedButton_Video, &QToolButton::clicked, this, [] { OpenVideoCourses(); });
  setMinimumWidth(400);
}

bool ShowAboutBox() {
  TAboutBox box(AboutBoxOwner());
  box.CheckBox_Avvio->setChecked(gGlinou.ShowAboutAtStart);
  ShowFormModal(box);
  // Written back after any close, the title-bar close included, so toggling the box takes effect
  // without pressing Close.
  gGlinou.ShowAboutAtStart = box.CheckBox_Avvio->isChecked();
  return box.TestChosen();
}

}  // namespace talvem
