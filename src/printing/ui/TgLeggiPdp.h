#pragma once
// The windows around the document templates: the template list with its
// preview, the document preview with the clicked point and picture saves,
// the shape kind and alignment pickers.
#include <QDialog>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

class QButtonGroup;
class QResizeEvent;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;

namespace talvem {

class TFormLeggiPdp : public QDialog {
 public:
  explicit TFormLeggiPdp(const std::string& current, QWidget* parent = nullptr);
  // The shown name of the template whose preview is shown.
  const std::string& Shown() const { return shown_; }
  void PreviewTemplate(const std::string& name);
  void FillList();
  void SetEnlarged(bool on);

  QGroupBox* GroupBox_Ant;   // " Anteprima "
  QScrollArea* ScrollBox1;
  QLabel* Image1;
  QGroupBox* GroupBox_Mod;  // " Modelli "
  QListWidget* ListBox1;
  QWidget* Panel_Nav;
  QPushButton* Button_Prec;
  QPushButton* Button_Succ;
  QPushButton* Button_OkNav;
  QPushButton* Button_Ok;
  QPushButton* Button_Annulla;
  QPushButton* Button_Ingr;
  QPushButton* Button_Rid;
  QPushButton* Button_Mod;
  QPushButton* Button_Canc;
  QPushButton* BitBtn5;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The small view fits the whole page in the group; the enlarged one shows
  // it at its own size.
  void ApplyPixmap();
  void UpdateNav();
  void DeleteClick();
  void Step(int delta);
  std::string shown_;
  bool enlarged_ = false;
  QPixmap full_;
};

class TFormAntpStDoc : public QDialog {
 public:
  TFormAntpStDoc(bool allowEdit, const std::string& caption, int origin, int topOffset, int leftOffset, double scaleY,
                 double scaleX, QWidget* parent = nullptr);
  // A mouse button released over the picture at this pixel.
  void ReleasedAt(int px, int py);
  // Saves the picture with 1, 8, 16 or 32 bits a pixel after asking the name.
  void SavePicture(int bits);

  QScrollArea* ScrollBox1;
  QLabel* Image1;
  QMenu* PopupMenu1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int origin_, top_, left_;
  double scaleY_, scaleX_;
  bool allowEdit_;
};

class TFormScTipo : public QDialog {
 public:
  explicit TFormScTipo(int kind, QWidget* parent = nullptr);
  int Chosen() const;
  QGroupBox* RadioGroup1;
  QButtonGroup* Buttons;
};

class TFormScAllineam : public QDialog {
 public:
  explicit TFormScAllineam(int alignment, QWidget* parent = nullptr);
  int Chosen() const;
  QGroupBox* RadioGroup1;
  QButtonGroup* Buttons;
};

// The list window; OK gives the shown template's name, cancel the current one.
std::string ChooseDocTemplate(const std::string& current);
// With the list, ChooseDocTemplate; else the open-file dialog of the templates.
std::string SelectDocTemplate(bool useList, const std::string& current, const std::string& captionSuffix);
// Shows DocPreviewBitmap (nothing without one); see DocPreviewClickX/Y and
// DocPreviewEditRequest afterwards.
void ShowDocTemplatePreview(bool allowEdit, const std::string& caption, int origin, int topOffset, int leftOffset,
                            double scaleY, double scaleX);
bool ChooseShapeKind(int& kind);
bool ChooseAlignment(int& alignment);

}  // namespace talvem
