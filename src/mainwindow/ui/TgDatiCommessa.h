#pragma once
// The dialog "Dati Commessa": title, operator, date and notes of the order.
#include <QDialog>
#include <string>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvem {

class TFormDatCom : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDatCom(QWidget* parent = nullptr);

  // Fills the fields from the order data and sets the texts.
  void Prepare();
  // Stores the fields back into the order data.
  void StoreOrderData() const;
  int ShowModalForm();

  QGroupBox* GroupBox1;  // " Dati "
  QLabel* Label1;        // "Titolo"
  QLineEdit* Edit1;
  QLabel* Label2;  // "Nome operatore"
  QLineEdit* Edit2;
  QPushButton* SpeedButton_Op;
  QLabel* Label3;  // "Data"
  QDateEdit* DateTimePicker1;
  QGroupBox* GroupBox2;  // " Annotazioni "
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void OperatorListClick();
};

// The "Dati Commessa" command: true when the user confirmed the dialog, whose
// fields are then the order data.
bool EditOrderData();

}  // namespace talvem
