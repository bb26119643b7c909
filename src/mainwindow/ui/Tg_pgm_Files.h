#pragma once
// The windows side of the stock-list and order file commands.

namespace talvem {

// The file commands ask through the shared file choice (ChooseFileDialog).
void InstallFileChoiceDialog();

}  // namespace talvem
