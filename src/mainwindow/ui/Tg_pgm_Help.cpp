/*
 * Connects the main form's help-related commands to their actions and gives the start-up an about
 * box and a news document shown once per change. BindHelpCommands registers each command under its
 * handler name on the form, mostly as lambdas that open a document, a file, a web page or a
 * viewer. InstallHelpStartHooks fills only the gStartHooks slots that are still empty.
 * ShowNewsOnce does the news slot's work: NewsDue decides whether the news is due and where it is,
 * ShowDocument shows it, and NewsShown records the date afterwards.
 */
#include "mainwindow/ui/Tg_pgm_Help.h"

#include <QCheckBox>
#include <QLabel>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "printing/PrintingServices.h"
#include "settings/SettingsServices.h"
#include "settings/TgVersio.h"

namespace talvem {

void ShowNewsOnce() {
  std::string date, path;
  // NewsDue fills both date and path; when it returns false, nothing is shown and no date is
  // recorded.
  if (!NewsDue(date, path)) return;
  ShowDocument(Translate("Ultimi aggiornamenti"), path, true);
  NewsShown(date);
}

void InstallHelpStartHooks() {
  auto& h = gStartHooks;
  // Each slot is set only while empty, so a hook installed earlier is kept, and calling this twice
  // changes nothing.
  if (!h.ShowAbout) h.ShowAbout = [] { return ShowAboutBox(); };
  if (!h.ShowNews) h.ShowNews = [] { ShowNewsOnce(); };
}

void BindHelpCommands(TForm1& form) {
  form.BindHandler("Manuale1Click", [] { ShowHelpIndex(); });
  // The lambda holds form by reference, so the form must outlive the handlers bound to it.
  form.BindHandler("Versione1Click", [&form] {
    // "Test" in the about box starts the automatic test as its own command does.
    if (ShowAboutBox()) form.RunHandler("TestAutomatico1Click");
  });
  form.BindHandler("Info1Click", [] {
    ShowInfoDocument(3, "File \"Assistenza Telefonica\" non trovato", Translate("Assistenza Telefonica"), true, "");
  });
  form.BindHandler("ComeutilizzarlosuunachiavettaUSB1Click", [] {
    ShowInfoDocument(8, "File \"Come utilizzarlo su una chiavetta USB\" non trovato",
                     Translate("Come utilizzarlo su una chiavetta USB"), false, "");
  });
  form.BindHandler("ComedisinstallareilProgramma1Click", [] {
    ShowInfoDocument(7, "File \"Come disinstallare\" non trovato", Translate("Come disinstallare il Programma"),
                     false, "");
  });
  form.BindHandler("Aggiornamenti1Click", [] {
    ShowDocument(Translate("Aggiornamenti"), NewsDocumentPath(), true);
  });
  form.BindHandler("ListaErrori1Click", [] {
    // A folder where nothing went wrong yet has no log: that is no error.
    const std::string log = GetErrorLogPath();
    // value_or(0) treats a log that is missing or whose size cannot be read like an empty one, so
    // both cases show the message and never reach ShowDocument.
    if (fs::FileSize(log).value_or(0) == 0) {
      ShowMsgTr("Nessun errore registrato.");
      return;
    }
    ShowDocument(Translate("Lista Errori"), log, true);
  });
  form.BindHandler("VideoCorsisuYouTube1Click", [] { OpenVideoCourses(); });
  form.BindHandler("Caratteristichedelprogramma1Click",
                   [] { ShellOpenFile(GetHelpFilePath("CaratteristicheTalvem.pdf")); });
  form.BindHandler("ToolButton71Click", [&form] {
    ShowImagePreview(true, false, FromQ(form.Label3->text()), 1, 1, 1, 1, gOtzVal.ShownPlanKey,
                     form.CheckBox_VisRes->isChecked(), form.CheckBox_VisPez->isChecked(),
                     form.CheckBox_VisTgl->isChecked(), form.CheckBox_VisScr->isChecked(),
                     form.CheckBox_VisCol->isChecked(), form.CheckBox_VisFto->isChecked());
  });
}

}  // namespace talvem
