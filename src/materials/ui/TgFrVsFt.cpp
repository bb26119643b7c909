/*
 * Shows a material's photo inside a white panel that always fills the frame, with a ticked check
 * box at its top-left corner that hides or shows it. LeggiFoto and LeggiFotoDaFile load the file
 * at its own size into picture_ and the label, placed at the panel's origin. CentraFoto then fits
 * that picture into the panel and sets fitted_, so that later resizes refit it. A left-button
 * release on the photo or on the panel writes picture_ as a JPEG to a temporary path and opens the
 * large photo window on that file.
 */
#include "materials/ui/TgFrVsFt.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include "core/TgComuni.h"
#include "core/TgInterp.h"
#include "core/ui/TgInterpForm.h"
#include "materials/TgFrVsFt.h"
#include "materials/ui/TgCatImg.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtImageFile.h"
#include "platform/qt/QtText.h"

namespace talvem {

TFrameVsFt::TFrameVsFt(QWidget* parent) : QFrame(parent) {
  setObjectName("FrameVsFt");
  Panel_Foto = new QFrame(this);
  Panel_Foto->setObjectName("Panel_Foto");
  Panel_Foto->setAutoFillBackground(true);
  QPalette p = Panel_Foto->palette();
  p.setColor(QPalette::Window, Qt::white);
  Panel_Foto->setPalette(p);
  Image_Foto = new QLabel(Panel_Foto);
  Image_Foto->setObjectName("Image_Foto");
  Image_Foto->setCursor(Qt::PointingHandCursor);
  Image_Foto->hide();
  CheckBox_VisFoto = new QCheckBox(Panel_Foto);
  CheckBox_VisFoto->setObjectName("CheckBox_VisFoto");
  CheckBox_VisFoto->setToolTip(QStringLiteral("Visualizza/Nasconde Foto"));
  CheckBox_VisFoto->setChecked(true);
  CheckBox_VisFoto->move(2, 2);
  CheckBox_VisFoto->raise();
  // The toggle only changes the label's visibility and does not reload the file, so ticking the
  // box again shows the picture already held in picture_.
  connect(CheckBox_VisFoto, &QCheckBox::toggled, this, [this] { CheckBox_VisFotoClick(); });
  Image_Foto->installEventFilter(this);
  // The panel is filtered as well as the label, so a click on the white margin around a shrunk
  // photo also opens the large view.
  Panel_Foto->installEventFilter(this);
  setMinimumSize(40, 40);
}

void TFrameVsFt::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Panel_Foto->setGeometry(rect());
  // After a fresh load fitted_ is false, so a resize leaves the picture at its own size at 0,0
  // until CentraFoto has run once.
  if (fitted_) CentraFoto();
}

bool TFrameVsFt::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Image_Foto || watched == Panel_Foto) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Image_FotoClick();
    // The release is consumed here and does not reach the label or the panel.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void TFrameVsFt::LeggiFoto(const std::string& nfFoto, bool centraOk) {
  // An empty file name or an unticked box hides the label and reads nothing.
  const bool show = CheckBox_VisFoto->isChecked() && !nfFoto.empty();
  Image_Foto->setVisible(show);
  if (!show) return;
  LeggiFotoDaFile(nfFoto);
  if (centraOk) CentraFoto();
}

void TFrameVsFt::LeggiFotoDaFile(const std::string& nfFoto) {
  if (!CheckBox_VisFoto->isChecked() || !fs::FileExists(nfFoto)) {
    // Nothing to show for a missing file.
    Image_Foto->hide();
    return;
  }
  // A material's photo is the program's own file: read as itself, the
  // format taken from its bytes.
  QImage image = LoadImageFile(nfFoto);
  // This is reset before the null check, so a picture that failed to load never leaves resizes
  // refitting the previous one.
  fitted_ = false;
  if (image.isNull()) {
    // Not a picture: cleared and hidden.
    picture_ = QImage();
    Image_Foto->clear();
    Image_Foto->hide();
    return;
  }
  picture_ = image;
  Image_Foto->setScaledContents(false);
  Image_Foto->setPixmap(QPixmap::fromImage(picture_));
  // The label takes the picture's own size, so a picture larger than the panel is clipped by it
  // until CentraFoto fits it.
  Image_Foto->resize(picture_.size());
  Image_Foto->move(0, 0);
  Image_Foto->show();
  // The check box is raised again because the label shown last would otherwise cover it.
  CheckBox_VisFoto->raise();
}

void TFrameVsFt::CentraFoto() {
  if (picture_.isNull()) return;
  Panel_Foto->setGeometry(rect());  // a hidden frame gets its resize event only when shown
  const TPhotoPlace place = FitPhotoInPanel(Panel_Foto->width(), Panel_Foto->height(), picture_.width(),
                                            picture_.height());
  // Stretched chooses between scaling the pixmap to the label's rectangle and drawing it at its
  // own size within that rectangle.
  if (place.Stretched) {
    Image_Foto->setScaledContents(true);
  } else {
    Image_Foto->setScaledContents(false);
  }
  Image_Foto->setGeometry(place.Left, place.Top, place.Width, place.Height);
  fitted_ = true;
  CheckBox_VisFoto->raise();
}

void TFrameVsFt::TraduciComp() {
  if (!IsTranslationActive()) return;
  CheckBox_VisFoto->setText(ToQ(Translate(FromQ(CheckBox_VisFoto->text()))));
  CheckBox_VisFoto->setToolTip(ToQ(Translate("Visualizza/Nasconde Foto")));
}

void TFrameVsFt::CheckBox_VisFotoClick() {
  Image_Foto->setVisible(CheckBox_VisFoto->isChecked() && !picture_.isNull());
}

void TFrameVsFt::Image_FotoClick() {
  if (!Image_Foto->isVisible() || !CheckBox_VisFoto->isChecked() || picture_.isNull()) return;
  const std::string temp = GetTempPhotoPath();
  // If the temporary JPEG cannot be written, no window opens.
  if (!SaveImageFile(picture_, temp, "JPEG")) return;
  ShowMaterialPhoto(temp);
}

}  // namespace talvem
