#pragma once
// The image preview "Anteprima di Stampa" TFormAntpSt: one cutting plan drawn
// large with its own zoom, font scale and view options (plan mode), or the
// stacked pages of the program's preview picture (page-image mode). Either
// picture can be copied or saved as a bitmap.
#include <QDialog>
#include <QImage>
#include <QWidget>

class QAction;
class QMenu;
class QScrollArea;
class QToolButton;

namespace talvem {

// The picture of the window: a plan image, or the stacked preview pages of
// which only the visible part is drawn.
class TPreviewImage : public QWidget {
  Q_OBJECT
 public:
  explicit TPreviewImage(QWidget* parent);
  void SetImage(const QImage& image);
  void ShowStackedPages();
  bool HasPicture() const;
  // The whole picture as one image (for copying and saving).
  QImage Picture() const;
  bool StackedPages() const { return stacked_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  bool stacked_ = false;
};

class TFormAntpSt : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAntpSt(QWidget* parent = nullptr);

  // Draws the plan again at the current zoom and font scale (plan mode).
  void Redraw();
  void CopyToClipboard();
  // Kind 1 monochrome, 2 8-bit, 3 16-bit, 4 as it is.
  void SavePicture(int kind);
  void SetPlanMode(bool planMode);

  QScrollArea* ScrollBox1;
  TPreviewImage* Image1;
  QWidget* Panel1;
  QToolButton* SpeedButton1_zoomMeno;
  QToolButton* SpeedButton2_zoomPiu;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton5_CarMeno;
  QToolButton* SpeedButton6_CarPiu;
  QToolButton* SpeedButton4_Esci;
  QMenu* PopupMenu1;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QAction* AddItem(QMenu* menu, const char* name, const std::string& caption);
  void CentrePanel();
  void UpdateScaleTexts();
  void PlacePicture();

  QMenu* zoomMenu_ = nullptr;
  QMenu* fontMenu_ = nullptr;
  bool shownOnce_ = false;
};

}  // namespace talvem
