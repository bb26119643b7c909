#pragma once
// The dialog "Cartella di Lavoro": the work archive, the PDF, DXF and export
// folders as the user sees their texts.
#include <QDialog>
#include <string>

#include "settings/TgDirLav.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace talvem {

class TFormDirLav : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDirLav(QWidget* parent = nullptr);

  // Program and data folders shown, the four fields filled from the texts
  // (shown with "/"), every text translated.
  void Prepare(const TWorkFolderTexts& texts);
  // The four fields in their stored form.
  TWorkFolderTexts Texts() const;

  QLabel* Label_Programma;
  QLabel* Label_Dati;
  QLabel* Label2;
  QLineEdit* Edit_DirServer;
  QToolButton* JvXPButton1;
  QToolButton* JvXPButton5;
  QLabel* Label3;
  QLineEdit* Edit_DirPdf;
  QToolButton* JvXPButton2;
  QToolButton* JvXPButton9;
  QLabel* Label4;
  QLineEdit* Edit_Dxf;
  QToolButton* JvXPButton3;
  QToolButton* JvXPButton4;
  QLabel* Label5;
  QLineEdit* Edit_Exp;
  QToolButton* JvXPButton6;
  QToolButton* JvXPButton7;
  QPushButton* Button1_si;
  QPushButton* Button4_annulla;

 private:
  // The folder choice titled title into the field; a cancel keeps its text.
  void ChooseFolder(QLineEdit* edit, const char* title);

  // The texts the fields were filled from.
  TWorkFolderTexts before_;
};

}  // namespace talvem
