#pragma once
// The window side of the program's start and end: the application's forms,
// the main form's first showing, first activation and close tied to the
// start-up sequence (mainwindow/Tg_pgm_Start.h), and the automatic test's
// commands.
#include <memory>
#include <string>
#include <vector>

namespace talvem {

class TForm1;

// The whole program: the user-interface services, the start-up settings,
// the main form and the forms kept for the run, then the event loop. The
// QApplication must exist.
int RunTalvem(const std::vector<std::string>& arguments);

// The steps of the start-up sequence (gStartHooks) tied to the units that do
// them, and the new-plan step of the mode switch and of the lists; a hook
// already set is kept.
void InstallStartHooks();
// The windows that lower units open through gWindowHooks (core/WindowHooks.h):
// the grid printout, the calculator and the materials table; and the check of
// a print's output file (gPrintFileHooks, platform/qt/QtDrawTargets.h).
void InstallGlobalWindowHooks();
// Every unit's commands bound on the main form (the default BindCommands).
void BindAllCommands(TForm1& form);

// The start-up settings read for the arguments, then the main form built,
// the units' hooks connected, its commands bound and its events tied to the
// start-up sequence.
std::unique_ptr<TForm1> CreateMainForm(const std::vector<std::string>& arguments);
// Ties the form's first showing, first activation and close to the sequence
// and sets the form's steps of it; the language and mode questions default
// to the form's "Lingua" and "Ott. Lineare/Rettangolare" commands.
void ConnectStartSequence(TForm1& form);
// "Test Automatico" and the two "Test" tool buttons, when a run can be made.
void BindAutoTestCommands(TForm1& form);

}  // namespace talvem
