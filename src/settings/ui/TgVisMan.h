#pragma once
// The document viewers: TFormVisMan shows an RTF or text file read-only with
// zoom and print; TFormVisMes (TgVisMes.h) adds the links to the maker's
// updates and video courses. Both share the rich-text box and the bottom
// panel of TDocumentViewer.
#include <QDialog>
#include <memory>
#include <string>

class QPushButton;
class QTextBrowser;
class QTextDocument;
class QToolButton;
class QUrl;
class QWidget;

namespace talvem {

class TDocumentViewer : public QDialog {
  Q_OBJECT
 public:
  explicit TDocumentViewer(QWidget* parent, const char* formName);
  ~TDocumentViewer() override;

  // Loads the file (RTF, or plain text) into the box; false when it cannot be read.
  bool LoadDocument(const std::string& path);
  // The zoom of the box in percent (100 at the start).
  int Zoom() const { return zoom_; }
  void ZoomIn();
  void ZoomOut();
  void PrintDocument();

  QTextBrowser* RichEdit1;
  QWidget* Panel_Bottom;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_Stampa;
  QToolButton* SpeedButton_ZoomMeno;
  QToolButton* SpeedButton_ZoomPiu;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Places the zoom buttons in the middle of the bottom panel.
  void PlaceZoomButtons();
  void ApplyZoom();
  // A link clicked in the document: opened when it is a web page, a mail
  // address or an existing local document or folder; never a program.
  void LinkClicked(const QUrl& url);
  // Makes the web and mail addresses written in the text clickable.
  void MarkAddressLinks();

  std::unique_ptr<QTextDocument> original_;
  QTextDocument* shown_ = nullptr;  // the zoomed copy in the box
  int zoom_ = 100;
  std::string folder_;  // the document's folder, for relative links
};

class TFormVisMan : public TDocumentViewer {
  Q_OBJECT
 public:
  explicit TFormVisMan(QWidget* parent = nullptr);
};

}  // namespace talvem
