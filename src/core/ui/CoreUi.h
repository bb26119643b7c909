#pragma once
// The user-interface backend of the program: the platform's message boxes,
// with the program's own question dialog for questions and notices.
#include <string>

#include "platform/qt/QtUi.h"

namespace talvem {

class CoreUiBackend : public ui::QtBackend {
 public:
  // A yes/no confirmation in the question dialog: "Si" and "No", translated.
  bool ConfirmOk(const std::string& text) override;
  int Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) override;
  void Notice(const std::string& caption, const std::string& text) override;
};

// Makes CoreUiBackend the backend of the running program, TFormMessaggio
// its wait window, TFormLeggiStr the question of AskText, TFormModCol the
// dialog of QuickEditGridColumn, Qt the picture reader and TFormInterprete
// the language window.
void InstallCoreUi();

}  // namespace talvem
