/*
 * Builds the help dialog, a tree filled from the manual's index beside a QTextBrowser that shows
 * local HTML pages. Each tree item carries a topic number, which HelpTopicPage turns into a page
 * when the item is clicked; LoadIndex also fills that topic table, so it must run before any
 * click. Links inside a page either stay in the browser or are passed to the shell according to
 * ClassifyLink. gHelpHtml.CurrentHelpPage is the shared state: LinkClicked sets it, and "Esplora"
 * and link classification read it. ShowHelpViewer fixes the order: translate, load the index, set
 * the title, show the page, then run the dialog modally.
 */
#include "settings/ui/HelpHtml.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "settings/HelpHtml.h"
#include "settings/SettingsServices.h"
#include "settings/TgAcqPgm.h"

namespace talvem {
namespace {

// The item data slot that holds each tree node's topic number; LoadIndex writes it and
// TreeNodeClicked reads it.
constexpr int kTopicRole = Qt::UserRole + 1;

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Without auto-default, Enter in the dialog does not press one of these buttons.
  b->setAutoDefault(false);
  if (hint) b->setToolTip(ToQ(hint));
  return b;
}

QUrl LocalUrl(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromUtf8(fs::OsPath(path).c_str()));
}

}  // namespace

void PrintViewerDocument(QWidget& window, QTextDocument& document) {
  // A cancelled print dialog prints nothing and reports nothing.
  if (!ChoosePrinter(&window)) return;
  QtPrinterDevice& printer = ProgramPrinter();
  if (printer.PrintDocument(document, FromQ(window.windowTitle()))) return;
  const std::string failure = printer.Failure();
  // When the printer gives no failure text, the error is shown without a detail.
  ShowErrorTrDetail("Errore durante la stampa", failure.empty() ? std::string() : ": " + failure);
}

TFormHelpHtml::TFormHelpHtml(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormHelpHtml");
  resize(980, 640);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* bar = new QHBoxLayout();
  BitBtn_Ind = MakeButton(this, "BitBtn_Ind", "Indietro");
  BitBtn_Av = MakeButton(this, "BitBtn_Av", "Avanti");
  JvXPButton_ex = MakeButton(this, "JvXPButton_ex", "Esplora", "Richiama il browser visualizzando l'argomento selezionato");
  JvXPButton_st = MakeButton(this, "JvXPButton_st", "Stampa", "Stampa l'argomento visualizzato");
  for (QPushButton* b : {BitBtn_Ind, BitBtn_Av}) bar->addWidget(b);
  bar->addStretch(1);
  for (QPushButton* b : {JvXPButton_ex, JvXPButton_st}) bar->addWidget(b);
  layout->addLayout(bar);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName("Splitter1");
  TreeView1 = new QTreeWidget(Splitter1);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  WebBrowser1 = new QTextBrowser(Splitter1);
  WebBrowser1->setObjectName("WebBrowser1");
  // With both link options off, every click reaches anchorClicked and LinkClicked. The browser's
  // history then changes only through the setSource calls made here.
  WebBrowser1->setOpenLinks(false);
  WebBrowser1->setOpenExternalLinks(false);
  Splitter1->addWidget(TreeView1);
  Splitter1->addWidget(WebBrowser1);
  // The browser takes any extra width; the tree keeps its share.
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({260, 700});
  Splitter1->setStyleSheet("QSplitter::handle { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                           "stop:0 #dfe7f2, stop:1 #9fb4d2); }");
  layout->addWidget(Splitter1, 1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QAction* expand = PopupMenu1->addAction(QStringLiteral("Espandi"));
  expand->setObjectName("Espandi1");
  QAction* collapse = PopupMenu1->addAction(QStringLiteral("Raggruppa"));
  collapse->setObjectName("Raggruppa1");
  connect(expand, &QAction::triggered, this, [this] { ExpandAll(true); });
  connect(collapse, &QAction::triggered, this, [this] { ExpandAll(false); });
  connect(TreeView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at)); });

  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { TreeNodeClicked(item); });
  // Back and forward use the browser's own history; historyChanged keeps the two buttons' enabled
  // state in step.
  connect(BitBtn_Ind, &QPushButton::clicked, WebBrowser1, &QTextBrowser::backward);
  connect(BitBtn_Av, &QPushButton::clicked, WebBrowser1, &QTextBrowser::forward);
  connect(WebBrowser1, &QTextBrowser::historyChanged, this, [this] { UpdateHistoryButtons(); });
  connect(WebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
  connect(JvXPButton_ex, &QPushButton::clicked, this, [] {
    const std::string& page = gHelpHtml.CurrentHelpPage;
    if (IsBlank(page)) return;
    // A program is never started: it is a file that cannot be opened.
    if (MayOpenLocalTarget(page) || !fs::FileExists(page))
      OpenDocumentOrSay(page);
    else
      ShowErrorTrDetail("Impossibile aprire il file: ", page);
  });
  connect(JvXPButton_st, &QPushButton::clicked, this,
          [this] { PrintViewerDocument(*this, *WebBrowser1->document()); });
  // There is no history yet, so both history buttons start disabled.
  UpdateHistoryButtons();
}

void TFormHelpHtml::LoadIndex(const std::string& indexPath) {
  // The tree is cleared first, so loading again does not add a second copy.
  TreeView1->clear();
  const std::vector<THelpIndexNode> nodes = ReadHelpIndex(indexPath);
  FillHelpTopics(nodes);
  // Each line hangs under the nearest line above it that is less deep.
  std::vector<std::pair<int, QTreeWidgetItem*>> parents;
  for (const THelpIndexNode& node : nodes) {
    while (!parents.empty() && parents.back().first >= node.Depth) parents.pop_back();
    QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(TreeView1)
                                            : new QTreeWidgetItem(parents.back().second);
    item->setText(0, ToQ(node.Caption));
    item->setData(0, kTopicRole, QVariant::fromValue<qlonglong>(node.Topic));
    parents.emplace_back(node.Depth, item);
  }
}

void TFormHelpHtml::Navigate(const std::string& path) {
  WebBrowser1->setSource(LocalUrl(path));
  // setSource can add to the history, so the buttons are refreshed here as well.
  UpdateHistoryButtons();
}

void TFormHelpHtml::ShowHelpPage(const std::string& page) {
  Navigate(ResolveHelpPage(page));
  // "Esplora" is enabled only while there is a current page to hand to the shell.
  JvXPButton_ex->setEnabled(!IsBlank(gHelpHtml.CurrentHelpPage));
}

void TFormHelpHtml::TreeNodeClicked(QTreeWidgetItem* item) {
  if (!item) return;
  const std::string page = HelpTopicPage(item->data(0, kTopicRole).toLongLong());
  if (IsOpenableHelpPage(page)) ShowHelpPage(page);
}

void TFormHelpHtml::ExpandAll(bool expand) {
  if (expand)
    TreeView1->expandAll();
  else
    TreeView1->collapseAll();
}

void TFormHelpHtml::UpdateHistoryButtons() {
  BitBtn_Ind->setEnabled(WebBrowser1->isBackwardAvailable());
  BitBtn_Av->setEnabled(WebBrowser1->isForwardAvailable());
}

void TFormHelpHtml::LinkClicked(const QUrl& url) {
  // Pages of the manual and anchors inside them stay in the viewer.
  if (url.scheme().isEmpty() || url.isLocalFile()) {
    // The link is resolved against the page shown, so "capitolo2.html#x" reads from the same
    // folder as the current page.
    const QUrl resolved = WebBrowser1->source().resolved(url);
    const std::string path = fs::FromOsPath(resolved.toLocalFile().toUtf8().toStdString());
    const std::string ext = GetExtNoDot(path);
    // Only these four spellings of the extension stay in the viewer; "Html", for one, falls
    // through to ClassifyLink.
    if ((ext == "html" || ext == "htm" || ext == "HTML" || ext == "HTM") && fs::FileExists(path)) {
      WebBrowser1->setSource(resolved);
      // The new page becomes the current one, so "Esplora" and later links work from its folder.
      gHelpHtml.CurrentHelpPage = path;
      UpdateHistoryButtons();
      return;
    }
    // This is reached when the link resolves to no file path but has a fragment; the browser
    // scrolls within what it already shows.
    if (path.empty() && url.hasFragment()) {
      WebBrowser1->scrollToAnchor(url.fragment());
      return;
    }
  }
  std::string target;
  const std::string folder = GetFileDir(gHelpHtml.CurrentHelpPage);
  // ClassifyLink receives the whole link text and the current page's folder, and fills target with
  // what is to be opened.
  switch (ClassifyLink(FromQ(url.toString()), folder, target)) {
    case TLinkKind::kWebPage:
      OpenWebPageOrSay(target);
      break;
    case TLinkKind::kMail:
      OpenMailOrSay(target);
      break;
    case TLinkKind::kLocal:
      // A local target that is a folder opens as a folder; any other target opens as a document.
      if (fs::DirectoryExists(target))
        OpenFolderOrSay(target);
      else
        OpenDocumentOrSay(target);
      break;
    case TLinkKind::kRefused:
      // A refused link opens nothing, and nothing is reported here.
      break;
  }
}

// ---- Services

void ShowHelpViewer(const std::string& caption, const std::string& indexName, const std::string& page) {
  const std::string indexPath = HelpPagePath(indexName);
  TFormHelpHtml form(QApplication::activeWindow());
  // Translation runs before the index and page are loaded, so it reaches only the fixed controls.
  TranslateFormControls(&form);
  form.LoadIndex(indexPath);
  form.setWindowTitle(ToQ(caption));
  form.ShowHelpPage(page);
  // This comes after ShowHelpPage, which would otherwise enable the button again. "Esplora" stays
  // off until a tree node is clicked.
  form.JvXPButton_ex->setEnabled(false);
  ShowFormModal(form, "FormHelpHtml");
}

void ShowHelpIndex() { ShowHelpViewer("Help", kHelpIndexName, HelpIntroPage()); }

void ShowHelpTopic(const std::string& topic) {
  // A blank topic opens the index at its introduction instead.
  if (IsBlank(topic)) {
    ShowHelpIndex();
    return;
  }
  // HelpTopicFileName turns the topic into the page file that is shown.
  ShowHelpViewer("Help", kHelpIndexName, HelpTopicFileName(topic));
}

}  // namespace talvem
