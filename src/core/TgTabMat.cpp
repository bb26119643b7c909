/*
 * Keeps the materials table in StringGrid1. It sets the column layout of the current mode, loads
 * the file with headers and normalises each row, and backs up the file before each save; a save
 * first checks whether another copy of the program has written the file. The column variables must
 * be set before the headers and the normalisation, which read them. EnsureMaterialsTableLoaded is
 * the gate for look-ups: it reads the file only when MatTableInGrid is false. MaterialLookupBatch
 * marks a span of look-ups in which that check is done once.
 */
#include "core/TgTabMat.h"

#include <optional>
#include <string>

#include "core/SaveConflict.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// Only the exact one-letter cells "N" and "S" count; "n" or " N" are not moved out of an earlier
// layout's column.
bool IsRotationLetter(const std::string& cell) { return cell == "N" || cell == "S"; }

void SetMaterialsHeaders(GridData& grid) {
  const TgTabMatState& m = gTabMat;
  grid.SetCell(0, 0, "N.");
  grid.SetCell(1, 0, Translate("Materiale"));
  grid.SetCell(2, 0, Translate("Descrizione"));
  grid.SetCell(3, 0, Translate("Numero"));
  grid.SetCell(4, 0, GetFirstDimCaptionTr());
  // In bar mode MatColH is the first-size column 4 and MatColRot is the price column, so headers
  // for them would overwrite those two.
  if (gGlobal.LinearMode) {
    grid.SetCell(m.MatColLimits, 0, Translate("L min"));
    grid.SetCell(m.MatColColour, 0, Translate("C"));
  } else {
    grid.SetCell(m.MatColH, 0, GetSecondDimCaptionTr());
    grid.SetCell(m.MatColRot, 0, Translate("Rotazione"));
    grid.SetCell(m.MatColLimits, 0, Translate("L H"));
    grid.SetCell(m.MatColColour, 0, Translate("C/V"));
  }
  grid.SetCell(m.MatColPrice, 0, Translate("Prezzo a ") + GetAreaUnitName());
  grid.SetCell(m.MatColFactor, 0, Translate("Fattore"));
  grid.SetCell(m.MatColPrice2, 0, Translate("Prezzo 2"));
  grid.SetCell(m.MatColUnit2, 0, Translate("UM 2"));
  grid.SetCell(m.MatColNote, 0, Translate("Note"));
  grid.SetCell(m.MatColPr, 0, Translate("Pr"));
}

// One row as the table keeps it. Tables of an earlier layout held the
// rotation letter in "Numero" or in the price column.
void NormaliseMaterialRow(GridData& grid, int row) {
  const TgTabMatState& m = gTabMat;
  const auto dimFormat = static_cast<TNumFormatCode>(gUnits.DimFormat);
  const auto priceFormat = static_cast<TNumFormatCode>(gSysParams.PriceFormat);
  auto cell = [&](int col) -> std::string& { return grid.CellRef(col, row); };

  // Column 0 is renumbered from the row index, so row 3 shows "3" whatever the file held.
  cell(0) = std::to_string(row);
  cell(1) = UpperTrim(cell(1));
  if (!gGlobal.LinearMode) {
    std::string& rot = cell(m.MatColRot);
    // "Numero" is tried before the price column, and each only while the rotation cell is blank,
    // so a letter already in place is never replaced. The emptied cell then meets the number
    // reformatting below without a letter in it.
    if (IsBlank(rot) && IsRotationLetter(cell(3))) {
      rot = cell(3);
      cell(3).clear();
    }
    if (IsBlank(rot) && IsRotationLetter(cell(m.MatColPrice))) {
      rot = cell(m.MatColPrice);
      cell(m.MatColPrice).clear();
    }
    rot = UpperTrim(rot);
    cell(m.MatColH) = ReformatNumTextQuoted(cell(m.MatColH), dimFormat);
  }
  cell(m.MatColColour) = UpperTrim(cell(m.MatColColour));
  cell(3) = ReformatMaterialQuantity(cell(3));
  cell(m.MatColPr) = ReformatNumTextQuoted(cell(m.MatColPr), 1);
  cell(m.MatColPrice) = ReformatNumTextQuoted(cell(m.MatColPrice), priceFormat);
  cell(m.MatColPrice2) = ReformatNumTextQuoted(cell(m.MatColPrice2), priceFormat);
  cell(m.MatColFactor) = ReformatNumTextQuoted(cell(m.MatColFactor), 26);
  cell(4) = ReformatNumTextQuoted(cell(4), dimFormat);
}

std::string GetMaterialsTableFilePath() { return GetArchiveFilePath("Materiali." + GetMaterialsTableExt()); }

}  // namespace

// --- Colour and grain codes

int ParseColourGrainCode(const std::string& text) {
  // Only two characters count: " 12abc" reads from "12". "V" and "O" alone give 16 and 15, while
  // "VE" matches neither and is left to ParseIntQuiet.
  const std::string code = UpperTrim(text).substr(0, 2);
  if (code == "V") return 16;
  if (code == "O") return 15;
  const std::int64_t n = ParseIntQuiet(code);
  return n < 0 ? 0 : static_cast<int>(n);
}

int GrainIndexFromCell(const std::string& text) {
  // Only the first character counts here, so "VE" and "VERT" both give 1, unlike in
  // ParseColourGrainCode.
  const std::string code = UpperTrim(text).substr(0, 1);
  if (code == "V") return 1;
  if (code == "O") return 2;
  return 0;
}

std::string GrainCellFromIndex(int index) {
  if (index == 1) return "V";
  if (index == 2) return "O";
  return {};
}

// --- Columns, file, load and save

void SetMaterialsTableColumns() {
  TgTabMatState& m = gTabMat;
  // Bar mode has no second-size or rotation column of its own. Every column from the price on
  // moves one place to the left, and MatColRot shares column 5 with the price, giving 13 columns
  // instead of 15.
  if (gGlobal.LinearMode) {
    m.MatColH = 4;
    m.MatColPrice = 5;
    m.MatColRot = 5;
    m.MatColPrice2 = 6;
    m.MatColUnit2 = 7;
    m.MatColFactor = 8;
    m.MatColNote = 9;
    m.MatColPr = 10;
    m.MatColLimits = 11;
    m.MatColColour = 12;
    m.MatColCount = 13;
  } else {
    m.MatColH = 5;
    m.MatColPrice = 6;
    m.MatColRot = 7;
    m.MatColPrice2 = 8;
    m.MatColUnit2 = 9;
    m.MatColFactor = 10;
    m.MatColNote = 11;
    m.MatColPr = 12;
    m.MatColLimits = 13;
    m.MatColColour = 14;
    m.MatColCount = 15;
  }
}

void LoadMaterialsTable(const FilePath& fileName) {
  GridData& grid = gTabMat.StringGrid1;
  SetMaterialsTableColumns();
  grid.SetColCount(gTabMat.MatColCount);
  SetMaterialsHeaders(grid);
  // The path is taken at every load because it depends on the mode.
  gTabMat.MaterialsTablePath = GetMaterialsTableFilePath();

  // The table in force is the program's own file; another is one a person chose.
  const FilePath file = IsBlank(fileName.Path())
                            ? FilePath(gTabMat.MaterialsTablePath)
                            : fileName.With(AddExtIfMissing(fileName.Path(), GetMaterialsTableExt()));
  LoadGridFile(grid, file, false, 1, false);
  // The table as read: a save checks that nobody has written it since.
  if (file.Path() == gTabMat.MaterialsTablePath) RememberFiles({file.Path()});
  // Row 0 holds the headers, so normalisation starts at row 1.
  for (int r = 1; r < grid.RowCount(); ++r) NormaliseMaterialRow(grid, r);
  grid.Changed();
}

std::string ReformatMaterialQuantity(const std::string& text) { return ReformatQuantityText(text); }

std::string BackupMaterialsTable(std::string* reason) {
  const std::string& path = gTabMat.MaterialsTablePath;
  const bool bars = gGlobal.LinearMode;
  // For example, a panel-mode "Materiali.TdM" is copied to "Materiali.O_M" and to "Materiali.Sm"
  // followed by the number from Random(10).
  const std::string copies[] = {SetFileExt(path, bars ? "O_B" : "O_M"),
                                SetFileExt(path, (bars ? "Sb" : "Sm") + std::to_string(Random(10)))};
  if (!fs::FileExists(path)) return {};
  // The table in force and its copies are the program's own: the table is
  // read as itself, so that no copy brings another file's bytes here.
  const std::optional<std::string> bytes = ReadBinaryFile(path);
  for (const std::string& copy : copies) {
    // The first failure ends the loop. It returns the table path when the read failed, otherwise
    // the copy that failed. A failed "O_M" copy therefore leaves the "Sm" copy unwritten.
    if (bytes && WriteFileAtomic(copy, *bytes, WriteDurability::kDurable)) continue;
    if (reason) *reason = FileFailureReason();
    return bytes ? copy : path;
  }
  return {};
}

bool SaveMaterialsTable() {
  // Saving before any load still goes to the table of the mode.
  if (IsBlank(gTabMat.MaterialsTablePath)) gTabMat.MaterialsTablePath = GetMaterialsTableFilePath();
  const std::string path = gTabMat.MaterialsTablePath;
  switch (AskSaveConflict({path})) {
    case TSaveConflict::kKeepTheirs:
      // Their table replaces what this copy held; the next look-up reads it.
      LoadMaterialsTable({});
      gTabMat.MatTableInGrid = false;
      return false;
    case TSaveConflict::kCancel:
      return false;
    default:
      break;
  }
  // The backups are taken before the grid is merged and written, so they hold the file as it was
  // before this save.
  GridData& grid = gTabMat.StringGrid1;
  std::string backupReason;
  const std::string backupFailed = BackupMaterialsTable(&backupReason);
  NormalizeGridColumn(grid, 1);
  // Rows are merged with column 3, "Numero", as the one column allowed to differ.
  MergeEqualGridRows(grid, 3, 1);
  // One message for one failure: a full disk fails the backups and the save
  // alike, and the save names the table and why.
  const bool saved = SaveGridFile(grid, path, 1);
  // Remembering the written file means the next save does not take this write for another copy's.
  if (saved) RememberFiles({path});
  // A backup failure is told only when the save itself worked. The heading tells a table that
  // could not be read (backupFailed equals path) from a copy that could not be written.
  if (saved && !backupFailed.empty())
    ShowNotSaved(backupFailed, backupFailed == path ? "Nell'apertura del file:" : "Nella copia sul file:", backupReason);
  // The flag is cleared whether the save worked or not, so the next look-up reads the file again.
  gTabMat.MatTableInGrid = false;
  return saved;
}

void EnsureMaterialsTableLoaded() {
  TgTabMatState& m = gTabMat;
  // Inside a batch, once the table has been checked and is still in the grid, nothing is read or
  // counted again. Outside a batch, every call takes MatTableRowCount again.
  if (m.LookupBatchDepth > 0 && m.LookupBatchLoaded && m.MatTableInGrid) return;
  if (!m.MatTableInGrid) LoadMaterialsTable({});
  m.MatTableInGrid = true;
  m.MatTableRowCount = GetGridLastFilledRow(m.StringGrid1, 1);
  if (m.LookupBatchDepth > 0) {
    m.LookupBatchLoaded = true;
    m.LookupIndexBuilt = false;  // the table may have been read again
  }
}

MaterialLookupBatch::MaterialLookupBatch() {
  // Only the outermost batch resets the flags; a nested batch leaves the outer batch's loaded
  // state and index in place.
  if (gTabMat.LookupBatchDepth++ == 0) {
    gTabMat.LookupBatchLoaded = false;
    gTabMat.LookupIndexBuilt = false;
  }
}

MaterialLookupBatch::~MaterialLookupBatch() {
  // Only the last batch to close drops the index, so look-ups after it return to the full check on
  // each call.
  if (--gTabMat.LookupBatchDepth == 0) {
    gTabMat.LookupBatchLoaded = false;
    gTabMat.LookupIndexBuilt = false;
    gTabMat.LookupIndex.clear();
  }
}

}  // namespace talvem
