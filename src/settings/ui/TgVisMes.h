#pragma once
// The information viewer TFormVisMes: one information document of the help
// folder with, on request, the links to the maker's updates and video courses.
#include "settings/ui/TgVisMan.h"

class QLabel;

namespace talvem {

class TFormVisMes : public TDocumentViewer {
  Q_OBJECT
 public:
  explicit TFormVisMes(QWidget* parent = nullptr);

  QWidget* Panel_Link;
  QLabel* Label_Info;
  QPushButton* BitBtn_Aggiornamenti;
  QPushButton* BitBtn_Videocorsi;
};

}  // namespace talvem
