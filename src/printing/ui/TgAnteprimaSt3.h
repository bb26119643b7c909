#pragma once
// The page preview of a rich-text document: the text laid out in pages of the
// printer's sheet (margins of at least half an inch), shown page by page in
// four scale modes, and printed page by page on the program's printer. The
// window TFormAnteprimaSt3 holds an editor tab with the document and the
// preview tab; the text print's editor opens it on its own content.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMarginsF>
#include <QPushButton>
#include <QScrollArea>
#include <QSizeF>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>

namespace talvem {

class PrinterDevice;

// Where the text of a page lies on the sheet, in points.
struct TTextPageGeometry {
  QSizeF Paper{595.276, 841.89};
  // What the printer cannot print on: its page starts inside these.
  QMarginsF Device;
  // Each at least half an inch, and never below the printer's own.
  QMarginsF Margins{36, 36, 36, 36};
  QSizeF TextArea() const;
};
// The sheet of the program's printer as it is set up now.
TTextPageGeometry PrinterPageGeometry();
// Half an inch on every side, or the device's margin where it is larger.
QMarginsF TextPageMargins(const QMarginsF& device);

// A copy of a document laid out in pages of a geometry.
class TTextPages {
 public:
  TTextPages();
  ~TTextPages();
  void Build(const QTextDocument& source, const TTextPageGeometry& geometry);
  int PageCount() const;
  const TTextPageGeometry& Geometry() const { return geometry_; }
  // Draws page (0-based) on the sheet that covers paperRect (painter units),
  // the sheet itself left to the caller; with margins the text area is framed.
  void DrawPage(QPainter& painter, int page, const QRectF& paperRect, bool margins) const;
  // The sheet as a white picture of the given width in pixels.
  QImage PageImage(int page, int width) const;

 private:
  TTextPageGeometry geometry_;
  QImage layoutDevice_;
  std::unique_ptr<QTextDocument> doc_;
};

// Prints pages first..last (1-based, clipped to the document) on the device as
// one job, counting them on the wait window; false, with the job abandoned,
// when the printer refused it. A Stop abandons the job too (and says so), and
// is no failure.
bool PrintTextPages(const TTextPages& pages, PrinterDevice& printer, const std::string& title, int first, int last);

// The preview control: the pages one below the other (side by side in "Più
// pagine"), each on a shadowed sheet.
class TJvPreviewDoc : public QScrollArea {
 public:
  enum ScaleMode { smFullPage, smPageWidth, smScale, smColsRows };

  explicit TJvPreviewDoc(QWidget* parent = nullptr);

  void Build(const QTextDocument& source, const TTextPageGeometry& geometry);
  const TTextPages& Pages() const { return pages_; }
  int PageCount() const { return pages_.PageCount(); }

  ScaleMode Mode() const { return mode_; }
  void SetMode(ScaleMode mode);
  // 1 to 500 %; the zoom of smScale, otherwise the one the mode works out.
  int Zoom() const;
  void SetZoom(int percent);
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  void SetCols(int cols);
  void SetRows(int rows);
  bool ShowMargins() const { return margins_; }
  void SetShowMargins(bool on);

  // The size of one sheet on the screen, and the columns of sheets side by side.
  QSize ShownPageSize() const;
  int ShownColumns() const;
  static constexpr int kPageSpacing = 30;
  static constexpr int kShadowOffset = 9;

  // Called after every change of mode, zoom, columns, rows, margins or pages.
  std::function<void()> OnChange;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TPreviewPagesWidget;
  void Relayout();
  void Changed();
  double ScreenPixelsPerPoint() const;

  TTextPages pages_;
  ScaleMode mode_ = smPageWidth;
  int zoom_ = 100, cols_ = 1, rows_ = 1;
  bool margins_ = true;
  QWidget* canvas_;
};

class TFormAnteprimaSt3 : public QDialog {
 public:
  explicit TFormAnteprimaSt3(QWidget* parent = nullptr);

  // The file into the editor tab; false (after an error message) when it cannot be read.
  bool LoadFile(const std::string& path);
  // Lays the editor's document out again in pages of the printer's sheet.
  void BuildPreview();
  // The boxes from the preview control.
  void UpdateBoxes();
  // "Stampa": the print dialog with the page range, then the pages on the printer.
  void PrintPreview();

  QTabWidget* PageControl1;
  QTextEdit* RichEdit1;
  TJvPreviewDoc* JvPreviewDoc1;
  QWidget* Panel1;
  QLabel *Label_Vis, *Label_Zoom, *Label_Col, *Label_Righe, *Label_Pag;
  QComboBox* ComboBox_Vis;
  QSpinBox *SpinEdit_Zoom, *SpinEdit_Col, *SpinEdit_Righe;
  QCheckBox* CheckBox_Margini;
  QPushButton *BitBtn_Stampante, *BitBtn_Stampa, *BitBtn_Esci;

 protected:
  void done(int result) override;

 private:
  void ScaleModeChosen(int index);
  bool updating_ = false;
};

// The page preview window of an RTF file, shown modally.
void ShowRtfPreview(const std::string& path);

}  // namespace talvem
