#pragma once
// The dialog "Scelta dei materiali da ottimizzare" (TFormAttMat): one of the
// order's materials, or all of them, to optimise.
#include <QDialog>
#include <string>

#include "platform/base/GridData.h"

class QPushButton;
class QScrollArea;
class QWidget;

namespace talvem {

class TRadioGroup;

class TFormAttMat : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAttMat(QWidget* parent = nullptr);

  void FillMaterialChoices(const GridData& orderGrid);
  void FitAttMatHeight();
  // The chosen entry, or empty for the first one.
  std::string ChosenEntry() const;

  QScrollArea* ScrollBox2;
  TRadioGroup* RadioGroup_Mat;
  QWidget* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BitBtn1Click();
  void BitBtn2Click();
};

// True when the user pressed OK; choice is then the chosen entry (material
// + " -> " + description), empty for all materials, and empty after
// "Annulla" too.
bool ChooseMaterialToOptimize(const GridData& orderGrid, std::string& choice);

}  // namespace talvem
