#pragma once
// The two editors of an order piece's code: "Bordatura del pezzo" (which
// sides of a panel piece are edge-banded) and "Taglio a 45° del pezzo" (which
// ends of a bar piece are cut at 45 degrees). The user clicks on a drawing of
// the piece; the reference shows the code as it will be.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <functional>
#include <string>

class QGroupBox;
class QPushButton;

namespace talvem {

// A panel or picture that reports a click.
class TClickPanel : public QLabel {
 public:
  explicit TClickPanel(QWidget* parent, const char* name);
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TFormScegliBordo : public QDialog {
 public:
  explicit TFormScegliBordo(QWidget* parent = nullptr);
  // Texts, the sizes, and the side flags from the reference.
  void Prepare(const std::string& reference, const std::string& firstSize, const std::string& secondSize);

  QLabel* Label1;
  TClickPanel* Panel_L1;
  TClickPanel* Panel_H1;
  TClickPanel* Panel_L2;
  TClickPanel* Panel_H2;
  QLabel* Panel_Rif;
  QLabel* Label_L;
  QLabel* Label_H;
  QPushButton* Button_OK;
  QPushButton* Button_Annulla;
  QPushButton* Button_TuttoBordato;
  QPushButton* Button_SenzaBordatura;

 private:
  void ShowSides();
  std::string reference_;
};

class TFormScegliTagl45 : public QDialog {
 public:
  explicit TFormScegliTagl45(QWidget* parent = nullptr);
  void Prepare(const std::string& reference, const std::string& length);

  QLabel* Label1;
  QLabel* Label_Rif;
  QLabel* Image_Br;
  QLabel* Label_L;
  TClickPanel* Image_SxBr;
  TClickPanel* Image_SxTg;
  TClickPanel* Image_DxBr;
  TClickPanel* Image_DxTg;
  QGroupBox* GroupBox1;
  QPushButton* Button_Sinistra;
  QPushButton* Button_DestraSinistra;
  QPushButton* Button_Destra;
  QPushButton* Button_Nessuno;
  QPushButton* Button_Annulla;
  QPushButton* Button_OK;

 private:
  void SetEnds(bool left, bool right);
  void ShowEnds();
  std::string reference_;
};

// The editors, modal. The result is the reference with the new code after OK
// (gScegliBordo.EditorOk set), else the reference unchanged.
std::string EditEdgeBanding(const std::string& reference, const std::string& firstSize,
                            const std::string& secondSize);
std::string EditCutCode(const std::string& reference, const std::string& length);

}  // namespace talvem
