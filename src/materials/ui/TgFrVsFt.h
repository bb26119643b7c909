#pragma once
// The photo frame TFrameVsFt: a material's photo in a small white panel
// beside a grid, with the check box that shows or hides it. A click on the
// photo shows it large (TgCatImg).
#include <QFrame>
#include <QImage>
#include <string>

class QCheckBox;
class QLabel;

namespace talvem {

class TFrameVsFt : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameVsFt(QWidget* parent = nullptr);

  // Shows the photo of the file, fitted and centred with centraOk.
  void LeggiFoto(const std::string& nfFoto, bool centraOk);
  // Loads the file at its own size when the box is ticked and the file exists.
  void LeggiFotoDaFile(const std::string& nfFoto);
  // Fits the loaded picture into the panel (never enlarged) and centres it.
  void CentraFoto();
  void TraduciComp();
  // The picture loaded (null when none).
  const QImage& Picture() const { return picture_; }

  QFrame* Panel_Foto;
  QLabel* Image_Foto;
  QCheckBox* CheckBox_VisFoto;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CheckBox_VisFotoClick();
  void Image_FotoClick();

  QImage picture_;
  bool fitted_ = false;
};

}  // namespace talvem
