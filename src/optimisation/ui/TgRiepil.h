#pragma once
// The window "Disponibilita' dei Materiali" (TFormRiepil): the availability
// summary of the materials with a bar of headings above the grid and a bar
// of totals below it. It is created once and shown again on every use.
#include <QDialog>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace talvem {

class TStringGrid;

// A bar of captioned sections side by side, each as wide as it is told.
class THeaderControl : public QWidget {
 public:
  THeaderControl(QWidget* parent, const char* name);
  void SetSections(const std::vector<std::string>& texts);
  void SetSectionWidths(const std::vector<int>& widths);
  int SectionCount() const { return static_cast<int>(texts_.size()); }
  std::string SectionText(int index) const;
  int SectionWidth(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::string> texts_;
  std::vector<int> widths_;
};

class TFormRiepil : public QDialog {
  Q_OBJECT
 public:
  explicit TFormRiepil(QWidget* parent = nullptr);

  // Shows the summary of gRiepil modally.
  void ShowSummary();

  THeaderControl* HeaderControl1;
  TStringGrid* StringGrid1;
  THeaderControl* HeaderControl2;
  QWidget* Panel1;
  QLabel* Label1;
  QPushButton* BitBtn1;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TranslateRiepilForm();
  void FormShow();
  void FitRiepilColumns();
  void AlignHeaderSections();
  void StringGrid1Click();
  void BitBtn1Click();
};

// The window kept for the whole run (nullptr before CreateFormRiepil).
TFormRiepil* FormRiepil();
// Creates the window and makes it the one ShowRiepil opens.
TFormRiepil* CreateFormRiepil(QWidget* parent);
// Frees it at program end.
void FreeFormRiepil();

}  // namespace talvem
