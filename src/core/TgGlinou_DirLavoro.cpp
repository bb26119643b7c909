// The work-folder settings file "DirLavoro.DAT".
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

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

}  // namespace

void ReadDirLavoroLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source) {
  SetDirLavoroDefaults();
  if (lines) {
    auto io = SettingsLines::Reader(std::move(*lines));
    TransferDirLavoro(io, gGlobal.LinearMode);
    auto& g = gGlobal;
    // A colour below 10 is a line that was lost or never written.
    if (g.GridHeaderColour < 10) g.GridHeaderColour = 16777215;
    if (g.GridCurCellColour < 10) g.GridCurCellColour = 11599871;
    if (g.GridCurRowColour < 10) g.GridCurRowColour = 14083070;
    ReportSettingsDamage(io, source, kDirLavoroOldestLines);
  }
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

bool WriteDirLavoro() { return WriteSettingsFile(GetSysFilePath(kWorkFolderSettingsName), WriteDirLavoroLines()); }

bool ReadStoredLinearMode() {
  SettingsSource source;
  return StoredLinearModeOfLines(ReadDirLavoroFile(source));
}

bool WriteDirLavoroKeepingMode() {
  return WriteSettingsFile(GetSysFilePath(kWorkFolderSettingsName), WriteDirLavoroLines(ReadStoredLinearMode()));
}

}  // namespace talvem
