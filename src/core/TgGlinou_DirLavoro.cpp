// The work-folder settings file "DirLavoro.DAT".
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "platform/base/TextFile.h"
#include "platform/base/UnitState.h"

namespace talvem {
namespace {

// The settings as this copy last read or wrote them, in the lines its
// session would write then: a line the session still writes the same is one
// this copy did not change, and the file keeps it as it is on disk now
// (another copy's work folders window, the administrator's repair of the
// first line). Empty before the first read: everything is this copy's.
struct TgDirLavoroBaseState {
  std::vector<std::string> Lines;
};
TALVEM_UNIT_STATE(TgDirLavoroBaseState, gDirLavoroBase);

constexpr std::size_t kModeLine = 2;  // the third line, from 0

void SetDirLavoroDefaults() {
  auto& g = gGlobal;
  auto& f = gFolders;
  // UseWindowsFileDialogs keeps its value: a file without its line leaves it alone.
  const bool fileDialogs = g.UseWindowsFileDialogs;
  f.ArchiveFolder = ".Archivi";
  f.PdfFolder = ".Archivi\\Pdf";
  f.DxfFolder = ".Archivi\\Dxf";
  g.ShowFullPaths = false;
  g.LinearMode = false;
  g.OpenPdfAfterCreate = false;
  g.SwapLHColumns = false;
  g.ReadMatParams = false;
  g.PdfScaleFactor = 1.332;
  g.MaterialPhotos = true;
  g.WasteByProduced = false;
  g.AutoHistory = true;
  g.GlobalOption14 = true;
  g.ShowExtraColumns = false;
  g.RemnantsToMaterials = false;
  g.SaveOnExit = false;
  g.PrintLeftMargin = 0;
  g.BarcodeHeight = 30;
  g.BarcodeInkReduction = 0;
  g.BarcodeModule = 0.6;
  g.GridRowHighlight = true;
  g.GridBoldHeaders = false;
  g.GridRowHeight = 0;
  g.GridMarginLeft = 0;
  g.GridMarginRight = 0;
  g.GridFontDelta = 0;
  g.GridCurCellColour = 11599871;
  g.GridCurRowColour = 14083070;
  g.GridHeaderColour = 16777215;
  g.CutSequenceMode = 0;
  g.FormScalePercent = 0;
  g.FormScaleOn = false;
  g.AutoPdf = false;
  g.PdfNameWithDate = false;
  g.AutoPdfName.clear();
  g.GroupEqualRows = true;
  g.LabelPrintMode = 0;
  g.UseWindowsFileDialogs = fileDialogs;
  g.PanelMode = !g.LinearMode;
}

// The 38 lines in their order, the mode line from or into linearMode.
// Reading, a file that ends after line 3 takes the PDF folder from the
// archive folder, one that ends after line 6 the DXF folder from the PDF
// folder.
void TransferDirLavoro(SettingsLines& io, bool& linearMode) {
  auto& g = gGlobal;
  auto& f = gFolders;
  io.Text(f.ArchiveFolder);
  io.YesNo(g.ShowFullPaths);
  io.YesNo(linearMode);
  if (io.Reading()) g.PanelMode = !g.LinearMode;
  if (io.AtEnd()) {
    f.PdfFolder = f.ArchiveFolder;
  } else {
    io.Text(f.PdfFolder);
    io.YesNo(g.OpenPdfAfterCreate);
    io.YesNo(g.UseWindowsFileDialogs);
  }
  if (io.AtEnd())
    f.DxfFolder = f.PdfFolder;
  else
    io.Text(f.DxfFolder);
  io.YesNo(g.SwapLHColumns);
  io.YesNo(g.ReadMatParams);
  if (io.Reading() && !g.UseWindowsFileDialogs) g.ShowFullPaths = false;
  io.Real(g.PdfScaleFactor);
  if (io.Reading() && g.PdfScaleFactor < 0.01) g.PdfScaleFactor = 1.332;
  io.YesNo(g.MaterialPhotos);
  io.YesNo(g.WasteByProduced);
  io.Inverted(g.AutoHistory);
  io.Inverted(g.GlobalOption14);
  io.YesNo(g.ShowExtraColumns);
  io.YesNo(g.RemnantsToMaterials);
  io.YesNo(g.SaveOnExit);
  io.Int(g.PrintLeftMargin);
  io.Int(g.BarcodeHeight);
  io.Int(g.BarcodeInkReduction);
  io.Real(g.BarcodeModule);
  io.Inverted(g.GridRowHighlight);
  io.YesNo(g.GridBoldHeaders);
  io.Int(g.GridRowHeight);
  io.Int(g.GridMarginLeft);
  io.Int(g.GridMarginRight);
  io.Int(g.GridFontDelta);
  io.Int(g.GridCurCellColour);
  io.Int(g.GridCurRowColour);
  io.Int(g.GridHeaderColour);
  io.Int(g.CutSequenceMode);
  io.Int(g.FormScalePercent);
  io.YesNo(g.FormScaleOn);
  io.YesNo(g.AutoPdf);
  io.YesNo(g.PdfNameWithDate);
  io.Text(g.AutoPdfName);
  io.Inverted(g.GroupEqualRows);
  io.Int(g.LabelPrintMode);
}

// A colour below 10 is a line that was lost or never written.
void RestoreLostColours() {
  auto& g = gGlobal;
  if (g.GridHeaderColour < 10) g.GridHeaderColour = 16777215;
  if (g.GridCurCellColour < 10) g.GridCurCellColour = 11599871;
  if (g.GridCurRowColour < 10) g.GridCurRowColour = 14083070;
}

// The file in SysFolder, else the one in DataFolder.
std::optional<std::vector<std::string>> ReadDirLavoroFile(SettingsSource& source) {
  return ReadSettingsFile(
      ChooseExistingFile(GetSysFilePath(kWorkFolderSettingsName), GetDataFilePath(kWorkFolderSettingsName)), source);
}

// The mode the lines hold, read as ReadDirLavoroLines reads it (panels when
// they do not tell), without a message and without touching the session.
bool StoredLinearModeOfLines(std::optional<std::vector<std::string>> lines) {
  bool linearMode = false;
  if (!lines) return linearMode;
  auto io = SettingsLines::Reader(std::move(*lines));
  std::string folder;
  bool fullPaths = false;
  io.Text(folder);
  io.YesNo(fullPaths);
  io.YesNo(linearMode);
  return linearMode;
}

// The file on disk in the lines this program would write of it, and which of
// them it holds; nullopt when there is no file. The session is left as it was.
std::optional<DiskSettingsLines> DiskDirLavoroLines() {
  SettingsSource source;
  auto lines = ReadDirLavoroFile(source);
  if (!lines) return std::nullopt;
  const TgGlobalState global = gGlobal;
  const TgFoldersState folders = gFolders;
  SetDirLavoroDefaults();
  DiskSettingsLines disk = ReadBackSettingsLines(std::move(*lines), [](SettingsLines& io) {
    TransferDirLavoro(io, gGlobal.LinearMode);
    if (io.Reading()) RestoreLostColours();
  });
  gGlobal = global;
  gFolders = folders;
  return disk;
}

// The session's lines written over the file on disk: each line this copy
// changed since it last read or wrote the file, the mode line as given, and
// each line the file does not hold; every other line as the file holds it now.
bool WriteChangedDirLavoroLines(std::optional<bool> linearMode) {
  const std::vector<std::string> mine = WriteDirLavoroLines(linearMode);
  const std::vector<std::string>& base = gDirLavoroBase.Lines;
  const MergedSettingsLines lines = MergeSettingsLines(
      mine, DiskDirLavoroLines(), [&](std::size_t i) { return i == kModeLine || ChangedSince(base, mine, i); });
  if (!WriteSettingsFile(GetSysFilePath(kWorkFolderSettingsName), lines.Lines))
    return false;
  gDirLavoroBase.Lines = mine;
  return true;
}

}  // namespace

void ReadDirLavoroLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source) {
  SetDirLavoroDefaults();
  if (lines) {
    auto io = SettingsLines::Reader(std::move(*lines));
    TransferDirLavoro(io, gGlobal.LinearMode);
    RestoreLostColours();
    ReportSettingsDamage(io, source, kDirLavoroOldestLines);
  }
  gDirLavoroBase.Lines = WriteDirLavoroLines();
  SetImageAndHistoryFolders(true);
}

std::vector<std::string> WriteDirLavoroLines(std::optional<bool> linearMode) {
  if (!gGlobal.UseWindowsFileDialogs) gGlobal.ShowFullPaths = false;
  bool mode = linearMode.value_or(gGlobal.LinearMode);
  auto io = SettingsLines::Writer();
  TransferDirLavoro(io, mode);
  return io.Lines();
}

void ReadDirLavoro() {
  SettingsSource source;
  auto lines = ReadDirLavoroFile(source);
  ReadDirLavoroLines(std::move(lines), source);
}

bool WriteDirLavoro() { return WriteChangedDirLavoroLines(std::nullopt); }

bool ReadStoredLinearMode() {
  SettingsSource source;
  return StoredLinearModeOfLines(ReadDirLavoroFile(source));
}

bool WriteDirLavoroKeepingMode() { return WriteChangedDirLavoroLines(ReadStoredLinearMode()); }

}  // namespace talvem
