#pragma once
// The window "Esporta i dati per la macchina automatica XSMART"
// (TFormExpXSmart): the produced pieces per stock bar and the files of the
// bar saw (exchange/TgExpXSmart.h).
#include <QDialog>
#include <string>

#include "exchange/TgExpXSmart.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvem {

class TStringGrid;

class TFormExpXSmart : public QDialog {
  Q_OBJECT
 public:
  explicit TFormExpXSmart(QWidget* parent = nullptr);

  // The settings into the controls, the grid copied and its rows merged.
  void Load(const GridData& grid);
  // The values shown; the folder as typed (or chosen).
  TXSmartOptions Options() const;
  // The values to keep when the window closes: the folder only once an
  // export to it confirmed it.
  TXSmartOptions OptionsToStore() const;

  TStringGrid* StringGrid1;
  QCheckBox* CheckBox1;
  QLabel* Label1;
  QDoubleSpinBox* JvSpinEdit_Carro;
  QLabel* Label2;
  QDoubleSpinBox* JvSpinEdit_Lama;
  QLabel* Label3;
  QLineEdit* Edit2_Dir;
  QPushButton* Button2;
  QPushButton* BitBtn_exp;
  QPushButton* BitBtn1;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FitColumns();
  bool FolderMayBeKept(const std::string& folder) const;
  // The folder as the settings hold it, so a field left as shown keeps it.
  std::string folderBefore_;
  // The folder to store: the stored one until an export confirms another.
  std::string storedFolder_;
};

}  // namespace talvem
