#pragma once
// The help viewer TFormHelpHtml "Help": the tree of topics of the manual's
// index beside a browser of its HTML pages.
#include <QDialog>
#include <string>

class QMenu;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QTextDocument;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace talvem {

// "Stampa" of a viewer (the help, the news): the print dialog, then the
// document on the printer as one job with the window's title; a job that
// failed is reported with its file or printer.
void PrintViewerDocument(QWidget& window, QTextDocument& document);

class TFormHelpHtml : public QDialog {
  Q_OBJECT
 public:
  explicit TFormHelpHtml(QWidget* parent = nullptr);

  // Fills the tree from the index file (none when missing) and the topic table.
  void LoadIndex(const std::string& indexPath);
  // Shows the page (the introduction when missing, noted in the log).
  void ShowHelpPage(const std::string& page);
  // A click on a node: its topic's page, unless a heading or out of range.
  void TreeNodeClicked(QTreeWidgetItem* item);
  void ExpandAll(bool expand);

  QTreeWidget* TreeView1;
  QSplitter* Splitter1;
  QTextBrowser* WebBrowser1;
  QPushButton* BitBtn_Ind;
  QPushButton* BitBtn_Av;
  QPushButton* JvXPButton_ex;
  QPushButton* JvXPButton_st;
  QMenu* PopupMenu1;

 private:
  void Navigate(const std::string& path);
  void LinkClicked(const QUrl& url);
  void UpdateHistoryButtons();
};

}  // namespace talvem
