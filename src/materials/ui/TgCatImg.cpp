/*
 * Shows one material photo in a modal dialog with scrolling. ShowMaterialPhoto builds the dialog,
 * loads the file into picture_, fits it and shows it modally. The fit is redone on every resize
 * and when the dialog is shown. The fit toggle, reached from SpeedButton1 or the context menu,
 * flips the shared gGlinou.PhotoFitWindow flag before refitting, so the choice carries over to
 * later photos. A left click on the picture, the viewport or the dialog closes the dialog, as do
 * the menu's close entry and SpeedButton2, which starts hidden.
 */
#include "materials/ui/TgCatImg.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/ui/TgPosiz.h"
#include "materials/TgFrVsFt.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtImageFile.h"
#include "platform/qt/QtText.h"

namespace talvem {

// CustomizeWindowHint with these hints gives a title bar, a system menu, a maximize button and a
// close button.
TFormCatImg::TFormCatImg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormCatImg");
  setWindowTitle(ToQ(Translate("Visualizza Foto")));
  resize(800, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  // Not resizable, so the label keeps the size FitPhoto gives it, and the area scrolls when the
  // label is larger.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  Image1 = new QLabel();
  Image1->setObjectName("Image1");
  Image1->setCursor(Qt::PointingHandCursor);
  ScrollBox1->setWidget(Image1);
  layout->addWidget(ScrollBox1);

  // The buttons are placed by fixed geometry over the scroll area rather than in the layout;
  // raise() keeps SpeedButton1 on top.
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText(QString(QChar(0x21D4)));  // a double arrow
  SpeedButton1->setToolTip(ToQ(Translate("Ingrandisci/Riduci")));
  SpeedButton1->setGeometry(4, 4, 28, 26);
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setText(QStringLiteral("X"));
  SpeedButton2->setToolTip(ToQ(Translate("Chiudi")));
  SpeedButton2->setGeometry(36, 4, 28, 26);
  SpeedButton2->hide();

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QAction* fit = PopupMenu1->addAction(ToQ(Translate("Ingrandisci/Riduci")));
  fit->setObjectName("Adatta1");
  QAction* close = PopupMenu1->addAction(ToQ(Translate("Chiudi")));
  close->setObjectName("Chiudi1");
  // A right click on the picture opens PopupMenu1 at the global position of the click.
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Image1->mapToGlobal(at)); });
  connect(fit, &QAction::triggered, this, [this] { Adatta1Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { Adatta1Click(); });
  connect(close, &QAction::triggered, this, &QDialog::reject);
  connect(SpeedButton2, &QToolButton::clicked, this, &QDialog::reject);
  // Clicks on the label or the viewport reach those widgets rather than the dialog, so both are
  // filtered here.
  Image1->installEventFilter(this);
  ScrollBox1->viewport()->installEventFilter(this);
  SpeedButton1->raise();
}

void TFormCatImg::LoadPhoto(const std::string& path) {
  // Both are cleared first, so a missing or unreadable file leaves an empty dialog and FitPhoto
  // does nothing.
  picture_ = QImage();
  Image1->clear();
  // The enlarged copy the program made of the photo shown.
  if (fs::FileExists(path)) picture_ = LoadImageFile(path);
  if (picture_.isNull()) return;
  // The photo is shown at its own size until FitPhoto changes it.
  Image1->setScaledContents(false);
  Image1->setPixmap(QPixmap::fromImage(picture_));
  Image1->resize(picture_.size());
}

void TFormCatImg::FitPhoto() {
  if (picture_.isNull()) return;
  const QSize area = ScrollBox1->viewport()->size();
  // FitPhotoInWindow chooses the size, the position and whether to stretch, from the viewport
  // size, the picture size and the fit flag.
  const TPhotoPlace place =
      FitPhotoInWindow(area.width(), area.height(), picture_.width(), picture_.height(), gGlinou.PhotoFitWindow);
  Image1->setScaledContents(place.Stretched);
  Image1->resize(place.Width, place.Height);
  // Negative offsets are raised to 0, so a picture larger than the viewport starts at the top-left
  // and scrolls.
  Image1->move(std::max(0, place.Left), std::max(0, place.Top));
}

void TFormCatImg::Adatta1Click() {
  // The flag is global state, so the choice lasts beyond this dialog.
  gGlinou.PhotoFitWindow = !gGlinou.PhotoFitWindow;
  FitPhoto();
}

void TFormCatImg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitPhoto();
}

// Fitted again once shown: only then has the scroll box its size in the window.
void TFormCatImg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitPhoto();
}

bool TFormCatImg::eventFilter(QObject* watched, QEvent* event) {
  // A left-button release on the picture or the viewport closes the dialog and is consumed.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      (watched == Image1 || watched == ScrollBox1->viewport())) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormCatImg::mouseReleaseEvent(QMouseEvent* event) {
  // This handles clicks on the dialog outside its children; the base handler still runs after
  // reject().
  if (event->button() == Qt::LeftButton) reject();
  QDialog::mouseReleaseEvent(event);
}

void ShowMaterialPhoto(const std::string& photoFile) {
  // The dialog lives on the stack, parented to the active window.
  TFormCatImg form(QApplication::activeWindow());
  form.LoadPhoto(photoFile);
  // This first fit uses the viewport's size before the dialog is shown; showEvent fits again once
  // the size is final.
  form.FitPhoto();
  ShowFormModal(form, "FormCatImg");
}

}  // namespace talvem
