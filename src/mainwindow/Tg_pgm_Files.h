#pragma once
// The stock-list and order files of the main window: the current names and
// the labels that show them, the menu of recent plans, opening a list into
// its grid (replacing or appending; an opened order brings its order data,
// an appended one does not), the unattended import, merging equal rows, saving
// under the current name or a chosen one, the questions before unsaved work is
// replaced, and the automatic colours of the order's materials.
//
// The file choice and the refreshes of the window come through the hooks
// below, so the commands run without windows; the main form sets them. An
// unset file choice counts as cancelled, an unset refresh is skipped.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The shared file choice: true when a file was chosen, which is then in
// LastChosenFile (the arguments are those of ChooseFileDialog).
using FileChoiceFn = std::function<bool(const std::string& title, const std::string& buttonCaption,
                                        const std::string& defaultName, bool saveMode,
                                        const std::string& companionExts, const std::string& filter,
                                        const std::string& extension, const std::string& folder)>;

struct TgPgmFilesHooks {
  FileChoiceFn ChooseFile;
  // Column count and headers of the stock grid, before a list is read into it.
  std::function<void()> SetStockGridHeaders;
  // The totals footer and the photo of a grid whose rows were replaced.
  std::function<void()> RefreshStockTotalsAndPhoto;
  std::function<void()> RefreshOrderTotalsAndPhoto;
  std::function<void()> FitStockGridColumns;
  std::function<void()> FitOrderGridColumns;
  // The order grid's widths fitted and "Colori" ticked without its click handler.
  std::function<void()> FitOrderGridAndShowColours;
  // The file labels and the result group-box captions from gCurrentFiles.
  std::function<void()> ShowCurrentFiles;
  // RCN1 to RCN12 and "Recenti ..." from gCurrentFiles.
  std::function<void()> ShowRecentPlansMenu;
  // The keys go to an input grid, on its current cell, its tab shown: a
  // question sent the user back to a row there.
  std::function<void(GridData& grid)> FocusGrid;
};
TALVEM_UNIT_STATE(TgPgmFilesHooks, gPgmFilesHooks);

// --- Current names

// The name with the stock-list extension of the mode, or empty for a blank name.
void SetStockFileName(const std::string& name);
// The same with the order extension; the order labels show the new name and
// the result group boxes the name as given.
void SetOrderFileName(const std::string& name);
// The order labels show the text; the result group boxes get " [" + tag + "] ",
// or " " without a tag.
void SetOrderFileLabel(const std::string& text, const std::string& tag);
// After a plan was opened or saved: the plan becomes the current plan of the
// mode and the first recent one, the stock list and the order take its shown
// name with their extensions, and the labels read "Piano di Taglio: " + that
// name. A blank name clears the current plan, stock list and order.
void SetCurrentPlanName(const std::string& name);
// RCN1 to RCN12 take the first twelve recent plans of the mode; an item is
// shown when its file exists, "Recenti ..." when any item is.
void UpdateRecentPlansMenu();

// --- Reading

// Reads a stock list into the stock grid (appended after its last row with a
// quantity when asked) and makes it the current stock list; no order data.
// The totals and the photo are refreshed unless the caller does it later.
// A file that does not read whole is named and refused (false): the grid,
// the current name and the materials table stay as they were.
bool LoadStockFile(const FilePath& fileName, bool append, bool refresh = true);
// "Apri" (append false) and "Apri ed aggiungi" of the stock: asks for the file
// and reads it; the list counts as changed after an append. False when no file
// was read.
bool ChooseAndLoadStockFile(bool append);
// Reads an order into the order grid and makes it the current order; a
// replaced order brings the order data of its file, an appended one keeps
// the current order data. A file that does not read whole is refused as a
// stock list is, the order data staying too.
bool LoadOrderFile(const FilePath& fileName, bool append, bool refresh = true);
// "Apri" (append false) and "Apri ed aggiungi" of the order.
bool ChooseAndLoadOrder(bool append);
// The two TAB-separated files of the unattended import into the grids;
// false when the file was not named or could not be read (the grid is empty).
// With addNewMaterials the stock's materials the table lacks are added to it.
bool LoadAutoImportStock(bool addNewMaterials = true);
bool LoadAutoImportOrder();

// --- Rows

// "Accorpa Pannelli uguali" / "Accorpa Pezzi uguali": rows equal in every
// column but the quantity become one row with the quantities added.
void MergeEqualStockRows();
void MergeEqualOrderRows();
// Before a run: with "Differenziare con colori diversi i materiali in modo
// automatico", an order of several materials whose rows do not all carry a
// colour gets one colour per material.
void AutoColourMaterials();

// --- Rows without a quantity, which the list files do not keep

// The rows (1 ..) that hold a reference, a material or a size but no
// quantity, in order.
std::vector<int> RowsWithoutQuantity(const GridData& grid, int secondSizeCol);
// Before a save of the grid: such rows are named ("what" names the grid) and
// the person chooses between saving without them and going back to the grid,
// whose current cell becomes the quantity of the first of them. True when the
// save may go ahead (no such row, or "Si").
bool ConfirmRowsWithoutQuantity(GridData& grid, int secondSizeCol, const std::string& what);
// The same for the stock grid and for the order grid of the main window.
bool ConfirmStockRowsWithoutQuantity();
bool ConfirmOrderRowsWithoutQuantity();

// --- Saving. Each is true when the file was written; only then is the
// list's change flag cleared. A cancelled choice or a refused overwrite
// changes nothing.

// "Salva con nome": the chosen name becomes the current one.
bool SaveStockFileAs();
bool SaveOrderFileAs();
// "Salva": under the current name, or as "Salva con nome" without one.
bool SaveStockList();
bool SaveOrderList();
// "Salva come" of a result view: views 0, 2 and 4 (remaining and used panels,
// offcuts) as a stock list, the others as an order. The current names stay.
bool SaveResultViewAs(const GridData& grid, int view);

// --- Before the work of a list is replaced

// The save question before unsaved work is replaced (translated here):
// 1 "Si", 2 "No", 0 "Annulla" or the question closed, which must stop the
// command; "Si" at once while confirmations are off. "Annulla" is always
// shown, so that a person can keep the work without saving it now.
int AskSaveChangesQuestion(const std::string& text);

// With unsaved changes, asks whether to save them. True when the command may
// go ahead: "No" (the changes are given up once the command replaces the
// list: the flag is the command's to clear), or "Si" and the list was
// saved. "Si" without a save (choice cancelled, write failed) and a closed
// question keep the changes and the flag, and the command must stop.
bool AskSaveStockList();
bool AskSaveOrderList();

// --- The commands of the menus and tool buttons

// Leggi_pan1Click: the question, then "Apri" of the stock.
void OpenStockFile();
// Aggiungi_pan1Click.
void AppendStockFile();
// Leggi_ord1Click: the question, then "Apri" of the order.
void OpenOrderFile();
// LeggiAgg_ord1Click.
void AppendOrderFile();

}  // namespace talvem
