#pragma once
// The commands of the "Help" and "Assistenza" menus and of the "Help" tab
// that open the viewers, the about box and the maker's pages; the plan image
// preview "Anteprima singola"; the about box and the news document of the
// start-up.
namespace talvem {

class TForm1;

void BindHelpCommands(TForm1& form);
// The start-up's about box and news document (gStartHooks), unless already set.
void InstallHelpStartHooks();
// The news document of the interface language (NewsDocumentPath) when the
// program file changed since it was last shown.
void ShowNewsOnce();

}  // namespace talvem
