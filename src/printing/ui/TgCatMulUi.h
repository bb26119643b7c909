#pragma once
// The window "Elenco Piani di Taglio" (TFormCatMulti): the cutting plans as
// thumbnails page by page; a click on one closes the window and names the
// plan to show. The layout, the files and the drawing are printing/TgCatMul.h.
#include <QDialog>
#include <QImage>
#include <QWidget>
#include <memory>

#include "printing/TgCatMul.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

namespace talvem {

class ImageSurface;

// The page picture; a press reports the point.
class TCataloguePicture : public QWidget {
  Q_OBJECT
 public:
  explicit TCataloguePicture(QWidget* parent);
  void SetImage(const QImage& image, int width, int height);
  const QImage& Image() const { return image_; }

 signals:
  void Pressed(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

class TFormCatMulti : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCatMulti(QWidget* parent = nullptr);
  ~TFormCatMulti() override;

  void LoadOptions(const TCatalogueOptions& options);
  TCatalogueOptions Options() const;
  // Lays out and draws the screen page from the first plan shown.
  void PaintPage();
  void NextPage();
  void PreviousPage();
  void Print();
  // The plan under the point of the picture: picked and the window closed.
  void PictureClicked(int x, int y);
  bool Picked() const { return picked_; }
  // The canvas the last page was drawn on (tests read it back).
  ImageSurface* PageSurface() const { return page_.get(); }

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QScrollArea* ScrollBox1;
  TCataloguePicture* Image1;
  QLabel* Label4;
  QLabel* FontVis;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* Button_Salva;
  QPushButton* Button_Carica;
  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit1_St;
  QSpinBox* SpinEdit2_St;
  QCheckBox* View[kCatViewCount];
  QCheckBox* Paper[kCatViewCount];
  QWidget* JvGradient1;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SaveConfiguration();
  void LoadConfiguration();
  std::unique_ptr<ImageSurface> page_;
  bool picked_ = false;
  bool shownOnce_ = false;
  QTimer* relayout_ = nullptr;
};

}  // namespace talvem
