/*
 * Carries out the materials window's work on the grid reached through Grid(), taking column
 * numbers from gTabMat so the same code serves the panel layout and the bar (LinearMode) layout.
 * An opening reloads the table and then hides prices and applies the filter. Every step that
 * changes what the grid holds clears MatTableInGrid, so the grid stops counting as the table.
 * Editing commands rewrite cells in place and call Changed() after bulk edits. GridText snapshots
 * let the window compare the grid with the table as read, and StoreMaterialChoice copies the
 * chosen rows into gTabMat's parallel choice lists.
 */
#include "materials/TgTabMat_Edit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgModCol.h"
#include "core/TgTabMat.h"
#include "platform/base/FileSystem.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"

namespace talvem {
namespace {

// Every function here works on this one shared grid; row 0 holds the column captions.
GridData& Grid() { return gTabMat.StringGrid1; }

// The price number format from the system parameters, used both to parse and to format prices.
TNumFormatCode PriceCode() { return static_cast<TNumFormatCode>(gSysParams.PriceFormat); }

// The number of colours the colour commands go round.
constexpr int kMaterialColours = 14;

// Starts at column 1, so the fixed column 0 is never emptied.
void ClearRow(GridData& g, int row) {
  for (int c = 1; c < g.ColCount(); ++c) g.CellRef(c, row).clear();
}

std::string Header(int col) { return TrimText(Grid().Cell(col, 0)); }

}  // namespace

// Column 1 is the material and column 2 the description; rows after these are treated as empty.
int LastMaterialRow() { return GetGridLastFilledRow(Grid(), 1); }
int LastMaterialDescriptionRow() { return GetGridLastFilledRow(Grid(), 2); }

// --- Opening

void HidePricesWithoutRight() {
  // With the right, the grid is left as read and MatTableInGrid keeps its value.
  if (gTabMatWin.MatPriceRight) return;
  GridData& g = Grid();
  for (int r = 1; r < g.RowCount(); ++r) {
    g.CellRef(gTabMat.MatColPrice, r).clear();
    g.CellRef(gTabMat.MatColPrice2, r).clear();
  }
  g.Changed();
  gTabMat.MatTableInGrid = false;
}

void ApplyMaterialsFilter() {
  const std::string& filter = gTabMat.MatTableFilter;
  // A filter of two characters or fewer counts as none. Names are matched as whole "|"-bounded
  // fields: with filter "|MDF|PINE|" a row "MDF" stays and a row "MD" is blanked.
  if (gTabMatWin.MatFullRows || filter.size() <= 2) return;
  GridData& g = Grid();
  const int n = LastMaterialRow();
  bool blanked = false;
  for (int r = n; r >= 1; --r) {
    if (IsBlank(g.Cell(1, r))) continue;
    if (filter.find("|" + g.Cell(1, r) + "|") == std::string::npos) {
      ClearRow(g, r);
      blanked = true;
    }
  }
  // The second pass keeps the first row of each material and blanks its later copies. With "MDF"
  // in rows 2 and 5, row 5 is blanked; rows already blanked have no name and are skipped.
  for (int r = 1; r <= n; ++r) {
    const std::string name = g.Cell(1, r);
    if (IsBlank(name)) continue;
    for (int k = n; k > r; --k)
      if (g.Cell(1, k) == name) {
        ClearRow(g, k);
        blanked = true;
      }
  }
  // When nothing was blanked the grid still holds the table, so the flag is not touched.
  if (!blanked) return;
  CompactGridRows(g);
  g.Changed();
  gTabMat.MatTableInGrid = false;
}

std::string MaterialsAccessRefusal() {
  return Translate("Accesso") + " \"" + AccessModuleName(4) + "\" " + Translate("non autorizzato") + " " +
         Translate("e quindi non \xE8 possibile visualizzare la") + " \"" + AccessModuleName(3) + "\"";
}

bool CheckMaterialsTableRight() {
  // Module 4 is asked first, and only its refusal gets the window's own message.
  if (!CheckModuleAccess(4, true, false)) {
    ShowError(MaterialsAccessRefusal());
    return false;
  }
  return CheckModuleAccess(3, true, true);
}

bool MaterialsTableFree() { return ModuleFree(4) && ModuleFree(3); }

void ReloadMaterialsTable(const FilePath& fileName) {
  LoadMaterialsTable(fileName);
  // What the grid holds now is the file it was read from; a look-up trusts it
  // only as the table file itself, unchanged.
  gTabMat.MatTableInGrid = IsBlank(fileName.Path());
  // These run after the flag is set because each of them clears it when it alters the grid.
  HidePricesWithoutRight();
  ApplyMaterialsFilter();
}

void StoreMaterialChoice(bool all, int row) {
  TgTabMatState& m = gTabMat;
  // All thirteen lists are cleared and filled together, and each kept row adds one field to every
  // list. Field k of every list therefore belongs to the same row.
  std::string* lists[] = {&m.ChosenMatNames,  &m.ChosenMatDescs,   &m.ChosenMatRot,    &m.ChosenMatColours,
                          &m.ChosenMatH,      &m.ChosenMatL,       &m.ChosenMatQty,    &m.ChosenMatUnit2,
                          &m.ChosenMatPrice2, &m.ChosenMatFactor,  &m.ChosenMatLimits, &m.ChosenMatNotes,
                          &m.ChosenMatPr};
  for (std::string* list : lists) list->clear();
  const GridData& g = Grid();
  // Rotation exists only in panel mode. In bar mode an empty field is still added so the lists
  // stay aligned.
  const bool panel = !gGlobal.LinearMode;
  const int first = all ? 1 : row;
  const int last = all ? g.RowCount() - 1 : row;
  // Row 0 is never taken. For example, with all false and row 0, first and last are both 0, the
  // loop starts at 1, and every list stays empty.
  for (int r = std::max(first, 1); r <= last; ++r) {
    if (IsBlank(g.Cell(1, r))) continue;
    m.ChosenMatNames += MakeField(g.Cell(1, r));
    m.ChosenMatDescs += MakeField(g.Cell(2, r));
    m.ChosenMatRot += MakeField(panel ? g.Cell(m.MatColRot, r) : std::string());
    m.ChosenMatColours += MakeField(g.Cell(m.MatColColour, r));
    m.ChosenMatH += MakeField(g.Cell(m.MatColH, r));
    // The first size (column 4) and the quantity (column 3) have fixed columns in both layouts.
    m.ChosenMatL += MakeField(g.Cell(4, r));
    m.ChosenMatQty += MakeField(g.Cell(3, r));
    m.ChosenMatUnit2 += MakeField(g.Cell(m.MatColUnit2, r));
    m.ChosenMatPrice2 += MakeField(g.Cell(m.MatColPrice2, r));
    m.ChosenMatFactor += MakeField(g.Cell(m.MatColFactor, r));
    m.ChosenMatLimits += MakeField(g.Cell(m.MatColLimits, r));
    m.ChosenMatNotes += MakeField(g.Cell(m.MatColNote, r));
    m.ChosenMatPr += MakeField(g.Cell(m.MatColPr, r));
  }
}

void DropUnsavedMaterialEdits() { gTabMat.MatTableInGrid = false; }

namespace {

// The rows with something in them, blanks trimmed: a " " left by the row
// flags or blank rows added at the end are no edit.
std::string GridText(const GridData& g) {
  // Each cell is trimmed, ended by \x1F, and each row is ended by \n; column 0 is left out. filled
  // marks the end of the last row with a non-blank cell, so trailing blank rows are cut off the
  // text.
  std::string text;
  std::size_t filled = 0;
  for (int r = 1; r < g.RowCount(); ++r) {
    std::string row;
    bool any = false;
    for (int c = 1; c < g.ColCount(); ++c) {
      const std::string cell = TrimText(g.Cell(c, r));
      any = any || !cell.empty();
      row += cell;
      row += '\x1F';
    }
    text += row;
    text += '\n';
    if (any) filled = text.size();
  }
  text.resize(filled);
  return text;
}

}  // namespace

void NoteMaterialsTableRead() { gTabMatWin.TableAsRead = GridText(Grid()); }

bool MaterialsTableEdited() { return GridText(Grid()) != gTabMatWin.TableAsRead; }

// --- Row flags

TMaterialRowFlags ReadMaterialRowFlags(int row) {
  TMaterialRowFlags flags;
  // Row 0 and bar mode give the default flags: no rotation and grain 0.
  if (row < 1 || gGlobal.LinearMode) return flags;
  flags.Rotation = IsYes(Grid().Cell(gTabMat.MatColRot, row));
  flags.Grain = GrainIndexFromCell(Grid().Cell(gTabMat.MatColColour, row));
  return flags;
}

void WriteMaterialRowFlags(int row, const TMaterialRowFlags& flags) {
  if (row < 1 || gGlobal.LinearMode) return;
  GridData& g = Grid();
  // No rotation is written as " ", which GridText trims away so it does not count as an edit.
  g.SetCell(gTabMat.MatColRot, row, flags.Rotation ? gText.YesLetter : " ");
  g.SetCell(gTabMat.MatColColour, row, GrainCellFromIndex(flags.Grain));
}

// --- Keys

void FinishMaterialCell(int col, int row) {
  GridData& g = Grid();
  const TgTabMatState& m = gTabMat;
  if (row < 1 || col < 1) return;
  // The "+" shortcut works from row 2 on, because row 1's cell above is the caption row.
  if (row >= 2 && g.Cell(col, row) == "+") g.SetCell(col, row, g.Cell(col, row - 1));
  const bool panel = !gGlobal.LinearMode;
  // The material column is upper-cased and trimmed, and so are the rotation and colour codes in
  // panel mode.
  if (col == 1 || (panel && (col == m.MatColRot || col == m.MatColColour)))
    g.SetCell(col, row, UpperTrim(g.Cell(col, row)));
  if (col == 3) {
    g.SetCell(col, row, ReformatMaterialQuantity(g.Cell(col, row)));
  } else if (col == 4 || (panel && col == m.MatColH) || col == m.MatColPrice || col == m.MatColPrice2 ||
             col == m.MatColFactor) {
    // GetMatGridColumnFormat reads the grid's current column, so the cursor column is moved to col
    // and then restored.
    const int saved = g.Col();
    g.SetCol(col);
    const TNumFormatCode code = GetMatGridColumnFormat(g);
    g.SetCol(saved);
    g.SetCell(col, row, ReformatNumTextQuoted(g.Cell(col, row), code));
  }
  // The price is recomputed whenever any of its three inputs is finished.
  if (col == m.MatColPrice || col == m.MatColPrice2 || col == m.MatColFactor) ComputePriceFromPrice2(row);
}

bool ComputePriceFromPrice2(int row) {
  GridData& g = Grid();
  const TgTabMatState& m = gTabMat;
  bool bad = false;
  // Both parses share the same bad flag, so a failure in either one stops the computation. The
  // factor is parsed with its own format code.
  const double price2 = ParseNumFlag(g.Cell(m.MatColPrice2, row), bad, PriceCode());
  double factor = ParseNumFlag(g.Cell(m.MatColFactor, row), bad, 26);
  if (bad) {
    ShowErrorTr("Dati numerici errati");
    return false;
  }
  // For example, Prezzo 2 = 12.5 with Fattore 0 gives a price of 12.5, and with Fattore 2 gives
  // 25. A zero Prezzo 2 leaves the typed price alone.
  if (price2 == 0) return true;
  if (factor == 0) factor = 1;
  g.SetCell(m.MatColPrice, row, FormatNum(PriceCode(), true, price2 * factor));
  return true;
}

void NextMaterialEntryCell(int& col, int& row) {
  // With full rows on, Enter runs up to the Fattore column; with full rows off it uses only
  // columns 1 and 2. For example, from column 2 of row 3 with full rows off it goes to column 1 of
  // row 4. On the last row, col and row are left unchanged.
  const int last = gTabMatWin.MatFullRows ? gTabMat.MatColFactor : 2;
  if (col < last) {
    ++col;
  } else if (row + 1 < Grid().RowCount()) {
    col = 1;
    ++row;
  }
}

void NextMaterialTabCell(int& col, int& row) {
  const GridData& g = Grid();
  for (int c = col + 1; c < g.ColCount(); ++c)
    if (g.ColWidth(c) > 0) {
      col = c;
      return;
    }
  if (row + 1 >= g.RowCount()) return;
  // The wrap starts at the first non-fixed column, and never before column 1.
  for (int c = std::max(g.FixedCols, 1); c < g.ColCount(); ++c)
    if (g.ColWidth(c) > 0) {
      col = c;
      ++row;
      return;
    }
}

// --- Saving

int FirstRowWithoutMaterial() {
  const GridData& g = Grid();
  for (int r = 1; r < g.RowCount(); ++r) {
    // Column 0 is not checked, so only cells from column 2 on count as content.
    if (IsNotBlank(g.Cell(1, r))) continue;
    for (int c = 2; c < g.ColCount(); ++c)
      if (IsNotBlank(g.Cell(c, r))) return r;
  }
  return 0;
}

std::string RowWithoutMaterialMessage(int row) {
  return Translate("Riga") + " " + std::to_string(row) + " " + Translate("non ha il codice materiale") + ".";
}

// --- Search, priorities, colours, copies

bool SearchMaterials(const std::string& text, int startRow, bool materialCol) {
  // Both the text and each cell are upper-cased, so the match ignores case. Blank text finds
  // nothing.
  const std::string wanted = UpperText(text);
  if (IsBlank(wanted)) return false;
  GridData& g = Grid();
  auto scan = [&](int from, int col) {
    for (int r = std::max(from, 1); r < g.RowCount(); ++r)
      if (UpperText(g.Cell(col, r)).find(wanted) != std::string::npos) return r;
    return -1;
  };
  int col = materialCol ? 1 : 2;
  int found = scan(startRow, col);
  // Only a material search falls back to descriptions, and that scan starts at row 1 whatever
  // startRow was.
  if (found < 0 && materialCol) {
    col = 2;
    found = scan(1, col);
  }
  if (found < 0) return false;
  gTabMatWin.SearchCol = col;
  // The clamp keeps the row being set within the grid's rows.
  g.SetRow(std::clamp(found, g.FixedRows, g.RowCount() - 1));
  return true;
}

void AssignMaterialPriorities() {
  GridData& g = Grid();
  const int pr = gTabMat.MatColPr;
  const int price = gTabMat.MatColPrice;
  const int n = LastMaterialRow();
  for (int r = 1; r <= n; ++r) {
    // Names are normalised first so rows of one material compare equal in the second pass.
    g.CellRef(pr, r).clear();
    g.CellRef(1, r) = UpperTrim(g.Cell(1, r));
  }
  for (int r = 1; r <= n; ++r) {
    if (!g.Cell(pr, r).empty()) continue;
    const std::string name = g.Cell(1, r);
    // Each unnumbered row starts numbering its material. Each round gives the next number to the
    // cheapest unnumbered row of that name, and ties go to the earlier row. Example: MDF in rows
    // 1, 3 and 4 priced 10, 8 and 10 gets Pr 2, 1 and 3.
    for (int k = 1;; ++k) {
      int best = -1;
      double bestPrice = 0;
      for (int i = r; i <= n; ++i) {
        if (g.Cell(1, i) != name || !g.Cell(pr, i).empty()) continue;
        const double p = ParseNumQuiet(g.Cell(price, i), PriceCode());
        if (best < 0 || p < bestPrice) {
          best = i;
          bestPrice = p;
        }
      }
      if (best < 0) break;
      g.CellRef(pr, best) = std::to_string(k);
    }
  }
  g.Changed();
}

bool HasTwoPricedRows() {
  const GridData& g = Grid();
  int count = 0;
  // Counting stops at two, so the scan ends early.
  for (int r = 1; r < g.RowCount() && count < 2; ++r)
    if (IsNotBlank(g.Cell(gTabMat.MatColPrice, r))) ++count;
  return count >= 2;
}

void SetMaterialColourCell(int row, const std::string& code) {
  // Row 0 is the caption row and is never written; the code is not checked here.
  if (row < 1) return;
  Grid().SetCell(gTabMat.MatColColour, row, code);
}

void ClearMaterialColours() {
  GridData& g = Grid();
  const int n = LastMaterialRow();
  for (int r = 1; r <= n; ++r) g.CellRef(gTabMat.MatColColour, r).clear();
  g.Changed();
}

void DifferentiateMaterialColours() {
  ClearMaterialColours();
  GridData& g = Grid();
  const int col = gTabMat.MatColColour;
  const int n = LastMaterialRow();
  int colour = 0;
  for (int r = 1; r <= n; ++r) {
    if (!g.Cell(col, r).empty() || IsBlank(g.Cell(1, r))) continue;
    // Codes run 1 to 14 and then start again: the 15th distinct material gets "1" again.
    colour = colour % kMaterialColours + 1;
    const std::string code = std::to_string(colour);
    g.CellRef(col, r) = code;
    // Later rows with exactly the same name take the same code, so each of them is skipped when
    // the outer loop reaches it.
    for (int k = r + 1; k <= n; ++k)
      if (g.Cell(col, k).empty() && g.Cell(1, k) == g.Cell(1, r)) g.CellRef(col, k) = code;
  }
  g.Changed();
}

namespace {

void RemoveAllMarks(GridData& g) {
  for (int r = 1; r < g.RowCount(); ++r)
    if (g.Cell(1, r).find('*') != std::string::npos) {
      std::string& cell = g.CellRef(1, r);
      cell.erase(std::remove(cell.begin(), cell.end(), '*'), cell.end());
    }
}

// The source row is stripped of '*' and then marked "*name". Each later row with exactly that name
// gets a copy of every cell from the price column to the last column and is marked too. Marked
// rows no longer match the name, and CopyOtherDataToAllMaterials skips them as sources. Example:
// MDF in rows 1, 2 and 4 is copied from row 1 only.
void CopyOtherDataFrom(GridData& g, int row, int n) {
  std::string& own = g.CellRef(1, row);
  own.erase(std::remove(own.begin(), own.end(), '*'), own.end());
  const std::string name = own;
  own = "*" + name;
  for (int r = row + 1; r <= n; ++r) {
    if (g.Cell(1, r) != name) continue;  // a marked row no longer matches
    for (int c = gTabMat.MatColPrice; c < g.ColCount(); ++c) g.CellRef(c, r) = g.Cell(c, row);
    g.CellRef(1, r) = "*" + name;
  }
}

}  // namespace

void CopyOtherDataToSameMaterial(int row) {
  GridData& g = Grid();
  if (row < 1 || IsBlank(g.Cell(1, row))) return;
  CopyOtherDataFrom(g, row, LastMaterialRow());
  // The marks are only working state, so names get their plain text back afterwards.
  RemoveAllMarks(g);
  g.Changed();
}

void CopyOtherDataToAllMaterials() {
  GridData& g = Grid();
  RemoveAllMarks(g);
  const int n = LastMaterialRow();
  for (int r = 1; r <= n; ++r)
    if (IsNotBlank(g.Cell(1, r)) && g.Cell(1, r)[0] != '*') CopyOtherDataFrom(g, r, n);
  RemoveAllMarks(g);
  g.Changed();
}

// --- Rows and columns

bool MoveMaterialRow(int row, int delta) {
  GridData& g = Grid();
  const int other = row + delta;
  // Returns false for row 0, or when the target is the caption row or lies past the last row; for
  // example, row 1 with delta -1 gives other 0 and returns false. Column 0 is never swapped.
  if (row < 1 || other < 1 || other >= g.RowCount()) return false;
  for (int c = 1; c < g.ColCount(); ++c) std::swap(g.CellRef(c, row), g.CellRef(c, other));
  g.Changed();
  g.SetRow(other);
  return true;
}

// With the panel layout, where MatColCount is 15, the result lies in 2 .. 14.
int ClampShownColumn(int col) { return std::clamp(col, 2, gTabMat.MatColCount - 1); }

int MaterialsStretchColumn() {
  // With full rows off the description column stretches. A saved value of 0 or less falls back to
  // the price column.
  if (!gTabMatWin.MatFullRows) return 2;
  const auto shown = static_cast<int>(gGlinou.MatFormShownCols);
  return shown <= 0 ? gTabMat.MatColPrice : ClampShownColumn(shown);
}

std::string ShownColumnsCaption(int col) {
  return Translate("Visualizza fino a ") + "\"" + Header(ClampShownColumn(col)) + "\"";
}

std::string QuickEditCaption(int col) { return Translate("Modifica rapida") + " (" + Header(col) + ")"; }

std::string CopyDataCaption(int row) {
  // Negative rows are raised to 0, which reads the caption row.
  return Translate("di") + " (" + TrimText(Grid().Cell(1, std::max(row, 0))) + ")";
}

int MaterialsWindowHeight(int materialRows, int rowHeight, int helpHeight, int scalePercent, int screenHeight,
                          int currentHeight) {
  // Example: 10 rows, row height 20, help 100: 13 * 21 + 100 + 74 = 447. At 125% this becomes
  // nearbyint(558.75) = 559, and with a 1000-pixel screen it is then capped at 900.
  double h = static_cast<double>(materialRows + 3) * (rowHeight + 1) + helpHeight + 74;
  if (scalePercent > 100) h = std::nearbyint(h * scalePercent / 100.0);
  h = std::min(h, std::nearbyint(0.9 * screenHeight));
  const int height = static_cast<int>(h);
  // A height that equals the current one is returned before the clamp.
  if (height == currentHeight) return currentHeight;
  // The floor of 330 wins over the 90% cap on small screens: a 300-pixel screen caps the height at
  // 270, and the clamp then lifts it to 330.
  return std::clamp(height, 330, std::max(330, screenHeight - 50));
}

std::string MaterialsHelpPrefix() { return gGlobal.LinearMode ? "Form_TabL" : "Form_Tab"; }

// The "_L" suffix keeps bar-mode widths apart from panel-mode widths.
std::string MaterialsWidthsKey() { return std::string("FormTabMat_StringGrid1") + (gGlobal.LinearMode ? "_L" : ""); }

// --- Photos

std::string FindMaterialPhotoFile(const std::string& material) {
  // The file layer finds each part of a path whatever its case.
  return MaterialPhotoPath(material);
}

}  // namespace talvem
