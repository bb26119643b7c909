/*
 * Shows one information document in a TDocumentViewer that has, above the text, a panel with
 * buttons for the updates page and the video courses. ShowInfoDocument finds the file with
 * InfoFilePath, warns and returns without showing anything when it is missing or unreadable, and
 * otherwise sets the title, the panel's visibility and the button texts before running the form
 * modally.
 */
#include "settings/ui/TgVisMes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgVisMes.h"

namespace talvem {

TFormVisMes::TFormVisMes(QWidget* parent) : TDocumentViewer(parent, "FormVisMes") {
  Panel_Link = new QWidget(this);
  Panel_Link->setObjectName("Panel_Link");
  auto* links = new QHBoxLayout(Panel_Link);
  links->setContentsMargins(4, 2, 4, 2);
  Label_Info = new QLabel(ToQ(Translate("Informazioni su:")), Panel_Link);
  Label_Info->setObjectName("Label_Info");
  BitBtn_Aggiornamenti = new QPushButton(ToQ(Translate("Aggiornamenti")), Panel_Link);
  BitBtn_Aggiornamenti->setObjectName("BitBtn_Aggiornamenti");
  BitBtn_Aggiornamenti->setAutoDefault(false);
  BitBtn_Videocorsi = new QPushButton(ToQ(Translate("Videocorsi")), Panel_Link);
  BitBtn_Videocorsi->setObjectName("BitBtn_Videocorsi");
  BitBtn_Videocorsi->setAutoDefault(false);
  BitBtn_Videocorsi->setToolTip(ToQ(Translate("Consente la visualizzazione di Video Corsi Su YouTube")));
  links->addWidget(Label_Info);
  links->addWidget(BitBtn_Aggiornamenti);
  links->addWidget(BitBtn_Videocorsi);
  links->addStretch(1);
  // The base constructor set a QVBoxLayout on this dialog; inserting at index 0 puts the panel
  // above the text box.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, Panel_Link);
  connect(BitBtn_Aggiornamenti, &QPushButton::clicked, this, [] { OpenUpdatesPage(); });
  connect(BitBtn_Videocorsi, &QPushButton::clicked, this, [] { OpenVideoCourses(); });
}

void ShowInfoDocument(int documentNumber, const std::string& notFoundMessage, const std::string& caption,
                      bool linksPanel, const std::string& text) {
  TFormVisMes form(QApplication::activeWindow());
  const std::string path = InfoFilePath(documentNumber);
  if (path.empty() || !fs::FileExists(path) || !form.LoadDocument(path)) {
    // The caller's message is translated; without one, the warning is the path followed by the
    // translated " non trovato", so an empty path gives that text alone.
    ShowWarning(!notFoundMessage.empty() ? Translate(notFoundMessage) : path + Translate(" non trovato"));
    return;
  }
  form.setWindowTitle(ToQ(!caption.empty() ? caption
                                           : Translate("Informazioni sulla versione del programma con licenza d'uso")));
  (void)text;
  form.Panel_Link->setVisible(linksPanel);
  // Stampa is always shown here, whereas in ShowDocument the caller chooses.
  form.BitBtn_Stampa->setVisible(true);
  // The viewer's buttons, which the manual's window translates with its other controls.
  form.BitBtn_Stampa->setText(ToQ(Translate("Stampa")));
  form.BitBtn_Chiudi->setText(ToQ(Translate("Chiudi")));
  form.RichEdit1->setFocus();
  ShowFormModal(form, "FormVisMes");
}

}  // namespace talvem
