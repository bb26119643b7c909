/*
 * Shows an RTF document read-only, with zoom, print and clickable links. LoadDocument parses the
 * file into original_, which stays unchanged; each zoom change clones it, scales its font sizes,
 * puts the copy in RichEdit1, deletes the copy shown before and marks web and mail addresses as
 * anchors. The browser does not follow links itself: anchorClicked goes to LinkClicked, which
 * opens only the kinds ClassifyLink allows. The bottom panel has no layout, so PlaceZoomButtons
 * places its buttons on every resize. ShowDocument and ShowHelpFile run the manual window
 * TFormVisMan modally.
 */
#include "settings/ui/TgVisMan.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Rtf.h"
#include "settings/SettingsServices.h"
#include "settings/TgAcqPgm.h"
#include "settings/ui/HelpHtml.h"

namespace talvem {
namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setMinimumWidth(90);
  return b;
}

// Fixed at 28 by 26 pixels; PlaceZoomButtons centres the buttons vertically by this height.
QToolButton* MakeZoomButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QString::fromLatin1(text));
  b->setToolTip(ToQ(Translate(hint)));
  b->setFixedSize(28, 26);
  return b;
}

}  // namespace

TDocumentViewer::TDocumentViewer(QWidget* parent, const char* formName)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QString::fromLatin1(formName));
  resize(720, 560);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  RichEdit1 = new QTextBrowser(this);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  // With both off, clicking an anchor only emits anchorClicked, which LinkClicked handles.
  RichEdit1->setOpenLinks(false);
  RichEdit1->setOpenExternalLinks(false);
  // This text stays in the box when no document is loaded.
  RichEdit1->setPlainText(ToQ(Translate("Manuale Programma non trovato.")));
  layout->addWidget(RichEdit1, 1);

  Panel_Bottom = new QWidget(this);
  Panel_Bottom->setObjectName("Panel_Bottom");
  // This panel has no layout: its four buttons are placed by PlaceZoomButtons.
  Panel_Bottom->setFixedHeight(34);
  layout->addWidget(Panel_Bottom);
  BitBtn_Stampa = MakeButton(Panel_Bottom, "BitBtn_Stampa", "Stampa");
  BitBtn_Chiudi = MakeButton(Panel_Bottom, "BitBtn_Chiudi", "Chiudi");
  SpeedButton_ZoomMeno = MakeZoomButton(Panel_Bottom, "SpeedButton_ZoomMeno", "-", "Zoom -");
  SpeedButton_ZoomPiu = MakeZoomButton(Panel_Bottom, "SpeedButton_ZoomPiu", "+", "Zoom +");

  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { PrintDocument(); });
  connect(SpeedButton_ZoomPiu, &QToolButton::clicked, this, [this] { ZoomIn(); });
  connect(SpeedButton_ZoomMeno, &QToolButton::clicked, this, [this] { ZoomOut(); });
  connect(RichEdit1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
}

TDocumentViewer::~TDocumentViewer() = default;

bool TDocumentViewer::LoadDocument(const std::string& path) {
  auto doc = std::make_unique<QTextDocument>();
  // On failure the loaded document, the folder and the shown copy stay as they were.
  if (!LoadRtfFile(path, *doc)) return false;
  original_ = std::move(doc);
  // Backslashes become slashes first, so the folder is found for paths written either way.
  folder_ = GetFileDir(ReplaceChar(path, '\\', '/'));
  ApplyZoom();
  return true;
}

void TDocumentViewer::ZoomIn() {
  // No upper limit: each click adds 20 percent.
  zoom_ += 20;
  ApplyZoom();
}

void TDocumentViewer::ZoomOut() {
  // The zoom never drops below 40: from 100 it goes 80, 60, 40 and then stays at 40.
  if (zoom_ > 40) zoom_ -= 20;
  ApplyZoom();
}

void TDocumentViewer::ApplyZoom() {
  // Before any load only zoom_ changes; the box keeps its placeholder text.
  if (!original_) return;
  QTextDocument* shown = original_->clone(this);
  // At zoom 120 the factor is 1.2, so a 10-point run becomes 12 points.
  const double factor = zoom_ / 100.0;
  QFont base = shown->defaultFont();
  // A default font given in pixels has no point size and is left unscaled.
  if (base.pointSizeF() > 0) base.setPointSizeF(base.pointSizeF() * factor);
  shown->setDefaultFont(base);
  for (QTextBlock b = shown->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      QTextCharFormat format = f.charFormat();
      const double size = format.fontPointSize();
      // Runs without an explicit point size follow the scaled default font.
      if (size <= 0) continue;
      QTextCursor c(shown);
      c.setPosition(f.position());
      c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
      QTextCharFormat scaled;
      scaled.setFontPointSize(size * factor);
      // Only the size is merged, so each run keeps its other formatting.
      c.mergeCharFormat(scaled);
    }
  }
  // The box's own first document goes with setDocument; the zoomed copies are ours.
  QTextDocument* previous = shown_;
  // The new copy is set before the old one is deleted, so the box never holds a deleted document;
  // on the first call previous is null.
  RichEdit1->setDocument(shown);
  shown_ = shown;
  delete previous;
  // Marked again on every copy, since each copy comes from original_, which holds no marks.
  MarkAddressLinks();
}

void TDocumentViewer::MarkAddressLinks() {
  QTextDocument* doc = RichEdit1->document();
  static const QRegularExpression address(QStringLiteral(R"((https://|www\.)[^\s<>"]+|mailto:[^\s<>"]+)"));
  QTextCursor c(doc);
  while (true) {
    c = doc->find(address, c);
    if (c.isNull()) break;
    QString link = c.selectedText();
    while (!link.isEmpty() && QStringLiteral(".,;:)").contains(link.back())) {
      link.chop(1);
      c.setPosition(c.selectionStart());
      c.setPosition(c.selectionStart() + static_cast<int>(link.size()), QTextCursor::KeepAnchor);
    }
    if (link.isEmpty()) break;
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(link);
    format.setForeground(QColor(0, 0, 200));
    format.setFontUnderline(true);
    c.mergeCharFormat(format);
    // The search goes on after the marked link, so the same text is not found again.
    c.setPosition(c.selectionEnd());
  }
}

void TDocumentViewer::LinkClicked(const QUrl& url) {
  std::string target;
  // ClassifyLink resolves the URL against folder_ into target; a refused link does nothing.
  switch (ClassifyLink(FromQ(url.toString()), folder_, target)) {
    case TLinkKind::kWebPage:
      OpenWebPageOrSay(target);
      break;
    case TLinkKind::kMail:
      OpenMailOrSay(target);
      break;
    case TLinkKind::kLocal:
      // An existing folder is opened as a folder, any other path as a document.
      if (fs::DirectoryExists(target))
        OpenFolderOrSay(target);
      else
        OpenDocumentOrSay(target);
      break;
    case TLinkKind::kRefused:
      break;
  }
}

// Prints the zoomed copy shown in the box, not original_.
void TDocumentViewer::PrintDocument() { PrintViewerDocument(*this, *RichEdit1->document()); }

void TDocumentViewer::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceZoomButtons();
}

void TDocumentViewer::PlaceZoomButtons() {
  const int w = Panel_Bottom->width();
  // With the panel 600 wide and 34 high: plus at x 303, minus at 271, both at y 4; Stampa at x 4
  // and Chiudi at x 496.
  const int top = (Panel_Bottom->height() - SpeedButton_ZoomPiu->height()) / 2;
  SpeedButton_ZoomPiu->move(w / 2 + 3, top);
  SpeedButton_ZoomMeno->move(w / 2 + 3 - 32, top);
  const int bt = (Panel_Bottom->height() - 26) / 2;
  BitBtn_Stampa->setGeometry(4, bt, 100, 26);
  BitBtn_Chiudi->setGeometry(w - 104, bt, 100, 26);
}

TFormVisMan::TFormVisMan(QWidget* parent) : TDocumentViewer(parent, "FormVisMan") {}

// ---- Services

void ShowDocument(const std::string& caption, const std::string& fileName, bool print) {
  TFormVisMan form(QApplication::activeWindow());
  TranslateFormControls(&form);
  form.setWindowTitle(IsBlank(caption) ? QStringLiteral("-") : ToQ(caption));
  const std::string path = ReplaceChar(fileName, '\\', '/');
  // A missing or unreadable file gets an error, yet the window still opens, showing the
  // placeholder text.
  if (!fs::FileExists(path) || !form.LoadDocument(path)) ShowError(fileName + " " + Translate("non trovato"));
  form.BitBtn_Stampa->setVisible(print);
  form.RichEdit1->setFocus();
  ShowFormModal(form, "FormVisMan");
}

void ShowHelpFile(const std::string& fileName) {
  // An empty name shows nothing.
  if (fileName.empty()) return;
  ShowDocument("Help", fileName, true);
}

}  // namespace talvem
