#pragma once
// The start and the end of a run of the program: what the main form does
// when it is created (command line, settings), when it is first shown (the
// last job back, the unattended work, the first-start questions, the login)
// and when it closes (the last plan, the state of the session, the access
// log, the temporary solution files).
//
// The steps that belong to other units come through gStartHooks, the steps
// the main form does on its widgets through gStartForm; an empty hook is
// skipped, except the login, which fails while access control is on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

class GridData;
class TForm1;

struct TgStartState {
  // The command-line arguments after the program's name.
  std::vector<std::string> Arguments;
  // Set when the main window closes; a resize then does not redraw the plan.
  bool MainFormClosing = false;
  // The start's reading of the language file found no language.
  bool FirstStart = false;
  // The current plan of each mode (panels, bars) that the state of the last
  // use named when the start read it.
  std::string LastPlanFileRRead;
  std::string LastPlanFileLRead;
  // The last job was reopened: only then may the close keep it as "Ultimo".
  bool JobLoaded = false;
  // The last job's plan that the start could not open (its error shown).
  std::string LastPlanRefused;
  // The login failed, or another copy holds the program folder and this one
  // did not go on: the close writes nothing.
  bool LoginFailed = false;
  // The about box of the start has had its turn.
  bool StartAboutDone = false;
  // Its "Test Automatico" was pressed: the test runs once the window is up.
  bool StartTestAsked = false;
  // The unattended optimise-and-close is going to run: started with
  // "AUTOIMPORT", nobody answers from the loading of the job to the close.
  bool UnattendedClose = false;
  // Started by hand with the boxes of the optimise-and-close: the person is
  // asked and shown everything, and the program closes after the run only
  // when it placed every piece (and the close saved what it must).
  bool CloseWhenDone = false;
  // The folder of the delivered files; empty: the one beside the program
  // file (ShippedFilesFolder).
  std::string ShippedFolder;
  // Started by another program with "AUTOIMPORT" for the unattended
  // optimise-and-close: nobody at all is there, from the login on. Such a
  // start ends by itself whatever happens, with ExitStatus saying why it did
  // not run the job.
  bool UnattendedJob = false;
  // A file of the job (AutoImport.dat or a data file it names) could not be read.
  bool JobUnreadable = false;
  // The rows of the job's order file that could not be read, as the grid
  // holds them (the code is the row of the file): the run leaves them out and
  // its outcome names them among the rows not produced.
  std::vector<std::vector<std::string>> UnreadOrderRows;
  // The same for the job's stock file: the run goes on without them, and its
  // outcome names them.
  std::vector<std::vector<std::string>> UnreadStockRows;
  // A start nobody watches found its settings damaged (or no language
  // chosen): it ends at once, and its close writes nothing.
  bool SettingsUnreadable = false;
  // A new plan of the start was refused (Cancel on its save question, or the
  // save failed): the grids stay as they were, and the start replaces and
  // optimises nothing.
  bool JobKept = false;
  // The program's exit status (TExitStatus).
  int ExitStatus = 0;
  // The person already answered the question of the close (a pause's login
  // given up): the close asks nothing more.
  bool CloseConfirmed = false;
};
TALVEM_UNIT_STATE(TgStartState, gStart);

// How the program ends, for the program that started it. Anything but 0 comes
// only from a start that closes by itself: a job that could not run, did not
// produce the whole order, or whose files were not all written; the reason is
// in the error log.
enum TExitStatus : int {
  kExitNormal = 0,
  // AutoImport.dat, or a stock or order file it names, missing or unreadable.
  kExitJobUnreadable = 2,
  // A work folder (archive, PDF, DXF, export) is missing.
  kExitWorkFolderMissing = 3,
  // Access control is on: the job does not run without a login.
  kExitLoginNeeded = 4,
  // The stock or the order grid has no row with a quantity.
  kExitJobEmpty = 5,
  // A settings file read at the start is damaged, or no language was ever
  // chosen: the job does not run on settings nobody chose.
  kExitSettingsUnreadable = 6,
  // The checks before the run stopped it: nothing was optimised.
  kExitJobNotOptimised = 7,
  // The run left pieces of the order out (or produced none).
  kExitPiecesNotProduced = 8,
  // A file the settings ask for could not be written: a file of the run (the
  // history plan, the PDF, the exports, the bar-saw files, the materials
  // table written back) or, with "Salvare i dati all'uscita", "Ultimo".
  kExitOutputNotWritten = 9,
  // Another copy of the program is at work on the program folder.
  kExitFolderInUse = 10,
};

// The work of other units at its place in the sequence.
struct TgStartHooks {
  // Opens a plan (its solution file name), as "Apri" of the plans does;
  // false when it was not opened (the opening said why).
  std::function<bool(const std::string& fileName)> OpenPlan;
  // Saves the current plan under the name (base "Ultimo" with the plan
  // extension); false when it was not saved (the save reported why).
  std::function<bool(const std::string& fileName)> SavePlan;
  // "Nuovo" of the plans (its own save question included); false when that
  // question was cancelled or its save failed: nothing was replaced.
  std::function<bool()> NewPlan;
  // The save question before a plan is replaced or the program closes;
  // clears the three change flags. False when the user cancelled: the plan
  // must stay, and the program stays open.
  std::function<bool()> AskSavePlan;
  // PlanModified := false.
  std::function<void()> ClearPlanModified;
  // The unattended import of a grid with the named import parameters.
  std::function<bool(GridData& grid, std::string& importParams)> ImportGrid;
  // The optimisation request, and whether one is under way.
  std::function<void(bool quick, std::int64_t kind)> RunOptimise;
  std::function<bool()> RunInProgress;
  // The stop of a running request asked by the close.
  std::function<void()> StopForClose;
  // Access control: the login at start (true when the user may go on), the
  // access log.
  std::function<bool()> Login;
  std::function<void(const std::string& text)> AppendAccessLog;
  // The about box; true when its "Test Automatico" was pressed.
  std::function<bool()> ShowAbout;
  std::function<void(int page)> ShowParameters;
  // The language command and the panel/bar mode command.
  std::function<void()> AskLanguage;
  std::function<void()> AskMode;
  // The news document, once per program version.
  std::function<void()> ShowNews;
  // The previous-result text of "Totali" emptied.
  std::function<void()> ClearPreviousResult;
  // The test's tool buttons and menu item enabled or disabled.
  std::function<void(bool enabled)> EnableTestControls;
  // The command bindings of the units, run once the main form exists.
  std::function<void(TForm1& form)> BindCommands;
};
TALVEM_UNIT_STATE(TgStartHooks, gStartHooks);

// What the main form does on its own widgets; the window side sets them.
struct TgStartFormSteps {
  // Placement, tabs, panels and grid layout before the job is loaded.
  std::function<void()> ShowLayout;
  std::function<void(bool enabled)> EnableMainMenus;
  // Result commands, status bar and the option check boxes from the settings.
  std::function<void()> ShowOptions;
  // Logo, splitter, totals, recent plans, mode label, column widths.
  std::function<void()> ShowFinish;
  // Close: the options and panel sizes back into the settings, the placement written.
  std::function<void()> KeepFormState;
  // Closes the main window (its close then runs RunFormClose).
  std::function<void()> Close;
  // The form's own language and mode commands and test controls, used where
  // gStartHooks sets none.
  std::function<void()> AskLanguage;
  std::function<void()> AskMode;
  std::function<void(bool enabled)> EnableTestControls;
};
TALVEM_UNIT_STATE(TgStartFormSteps, gStartForm);

// Before the main form is built: the arguments, the placement switches, the
// session tag of the run's temporary solution files (MakeSessionTag) and the
// start-up settings.
void StartFormCreate(const std::vector<std::string>& arguments);
std::string FirstArgument();

// The first showing of the main form, in order. False when the start ended
// in a close (login failed, a missing folder not accepted); the window has
// then been asked to close.
bool RunFormShow();
// The unattended optimise-and-close, after the showing; true when it closed
// the window (also when an unattended job could not run).
bool RunUnattendedOptimise();
// Right after the showing, before anything can be typed into the grids: the
// about box, once, when the setting asks and the window stays (a start with
// windows of its own has shown it among them, before the news), then the
// automatic test when its button in the about box was pressed.
void RunStartAbout();

// The close of the main window. False while a request runs: the close must
// wait for its end and be asked again.
bool RequestFormClose();
// After RequestFormClose: unsaved work of a person at the screen is offered
// for saving ("Salvare i dati all'uscita del programma" keeps it as "Ultimo"
// instead). False when the program must stay open (cancelled, or not saved).
bool ConfirmFormClose();
// The close steps themselves. False when the program must stay open: a
// person's "Ultimo" could not be saved (nothing else was done).
bool RunFormClose();

}  // namespace talvem
