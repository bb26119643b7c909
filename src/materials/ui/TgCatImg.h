#pragma once
// The photo window TFormCatImg "Visualizza Foto": a material's photo large,
// fitted to the window or at its own size ("Ingrandisci/Riduci").
#include <QDialog>
#include <QImage>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace talvem {

class TFormCatImg : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCatImg(QWidget* parent = nullptr);

  // Loads the file at its own size (an invalid picture leaves none).
  void LoadPhoto(const std::string& path);
  // Fits or unfits the picture as PhotoFitWindow says, and centres it.
  void FitPhoto();
  void Adatta1Click();

  QScrollArea* ScrollBox1;
  QLabel* Image1;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QMenu* PopupMenu1;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

// The modal photo window on the file.
void ShowMaterialPhoto(const std::string& photoFile);

}  // namespace talvem
