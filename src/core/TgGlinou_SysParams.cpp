// The system parameters file ("Tg_Sys.dat", "Tg_SysL.dat") and the parameter
// sets that share its layout.
#include <map>
#include <utility>

#include "core/SaveConflict.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgPrezzo_Quote.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/UnitState.h"

namespace talvem {
namespace {

// What this copy knows of each mode's parameters file, by its name: see
// SettingsFileBase. Empty before the first reading: every line is this copy's.
struct TgSysParamsBaseState {
  std::map<std::string, SettingsFileBase> Files;
};
TALVEM_UNIT_STATE(TgSysParamsBaseState, gSysParamsBase);

// The 149 lines in their order, with what a reading derives on the way.
void TransferSystemParams(SettingsLines& io) {
  auto& p = gSysParams;
  auto& u = gUnits;
  const bool reading = io.Reading();

  io.OneZero(p.ShowFieldHelp);
  io.Text(p.DefaultMaterial);
  io.Int(p.StockTrimRight);
  io.Int(p.StockTrimBottom);
  io.Int(p.ProductMarginL);
  io.Int(p.ProductMarginH);
  io.Int(p.RemnantMinW);
  io.Int(p.RemnantMinH);
  io.Int(p.Kerf);
  io.Int(p.MaxCutHeight);
  io.Int(p.MaxCutWidth);  // line 11
  io.Int(p.DescMaxChars);
  io.Int(p.SelectedOtzKind);
  io.OneZero(p.MarkRemnantsPrint);
  io.Real(p.Coverage);
  io.Real(p.MaxMinutes);
  io.OneZero(p.DefaultRotation);
  io.Real(p.MaxTrials);
  io.OneZero(p.FixMaxTrials);
  io.OneZero(p.RandomPieceOrder);
  io.OneZero(p.AutoUpdateMaterials);  // line 21
  io.Int(p.PrinterFontDelta);
  std::int64_t decimals = u.Decimals;
  io.Int(decimals);
  if (reading) SetDecimals(decimals);
  io.OneZero(p.GroupEqualPlansPrint);
  io.Int(p.PrintSheetOrientation);
  io.OneZero(p.GroupByPosition);
  io.Int(p.PlansPerSheet);
  io.Real(p.ParamLine28);
  io.Int(p.PlanFontSize);
  std::int64_t unusedInt = 0;  // line 30, written as "0"
  io.Int(unusedInt);
  io.OneZero(p.RandomPanelUse);  // line 31
  io.OneZero(p.EqualPlansPriority);
  io.OneZero(p.PlanPrtOnlyPlanAll);
  io.Inverted(p.PlanPrtSeparatorAll);
  io.Inverted(p.CostUseMaterial);
  io.OneZero(p.CostUseMinimum);
  io.OneZero(p.CostUseMarkup);
  io.OneZero(p.CostUseCutPerM);
  io.OneZero(p.CostUseCutFixed);
  io.OneZero(p.CostAddCutArea);
  io.OneZero(p.CostUseCutCost);  // line 41
  io.OneZero(p.CostWasteAll);
  io.OneZero(p.CostWasteEqual);
  io.Text(p.CostWastePct);
  io.Text(p.CostCutFixed);
  io.Text(p.CostCutPerM);
  io.Text(p.CostMarkup1);
  io.Text(p.CostMinimum);
  io.OptionalInt(p.PriceFormat, 24);
  io.OneZero(p.GroupByReference);
  io.Inverted(p.BarcodeInReference);  // line 51
  double unusedReal = 0;              // line 52, written as "0"
  io.Real(unusedReal);
  io.OneZero(p.HeadOrderTitle);
  io.OneZero(p.HeadOrderDate);
  io.OneZero(p.HeadOperator);
  io.OneZero(p.HeadNotes);
  io.Int(u.MeasureUnit);
  io.OneZero(p.MinimiseWhileRunning);
  io.OneZero(p.PanelsNeededMode);
  io.OneZero(p.CalcRollLength);
  io.Int(p.CutPriority);  // line 61
  io.Inverted(p.PrintSizesOnSides);
  io.Inverted(p.AutoMaterialColours);
  io.Inverted(p.StandardIfManyPieces);
  io.OneZero(p.RemnantPriority);
  io.OneZero(p.GrainOnWidth);
  io.OneZero(p.CostUseEdging);
  io.Text(p.CostEdgingPerM);
  io.OneZero(p.MarkRemnantsPdf);
  io.OneZero(p.MarkPiecesPrint);
  io.OneZero(p.MarkPiecesPdf);  // line 71
  io.OneZero(p.MarkColoursPrint);
  io.OneZero(p.MarkColoursPdf);
  io.OneZero(p.PlanPrtCodesAll);
  io.Inverted(p.EdgeBanding);
  io.Text(p.CostOtherLines1);
  io.Inverted(p.DxfPanel);
  io.OneZero(p.DxfPieces);
  io.Inverted(p.DxfCutAxes);
  io.OneZero(p.DxfCutEdges);
  io.Inverted(p.DxfReferences);  // line 81
  io.Inverted(p.DxfMeasures);
  io.Inverted(p.DxfLayers);
  io.OneZero(p.DxfRemnants);
  io.OneZero(p.DxfHatch);
  io.OneZero(p.MarginOnCarryBack);
  io.OneZero(p.PrintSwapLH);
  io.OneZero(p.DrawVertical);
  io.Real(p.RemnantWeightPct);
  io.OneZero(p.CostUseVat);
  io.Text(p.CostVatPct);  // line 91
  io.Real(p.ParamLine92);
  io.OneZero(p.RemnantAreaRule);
  io.Int(p.RemnantMinArea);
  io.Int(p.RemnantMinSide);
  io.OneZero(p.FourSideTrims);
  io.Int(p.StockTrimLeft);
  io.Int(p.StockTrimTop);
  if (reading) SyncTrimSettings();
  io.OneZero(p.RotatedOriginalSizes);
  io.Text(p.CostOtherLines2);
  io.OneZero(p.SubtractEdgeThick);  // line 101
  io.Int(p.EdgeThickL1);
  io.Int(p.EdgeThickH1);
  io.Int(p.EdgeThickL2);
  io.Int(p.EdgeThickH2);
  io.OneZero(p.CostWasteWholePanel);
  io.OneZero(p.SimpleParams);
  io.Int(p.CoverageLevel);
  io.Inverted(p.PrintPieceSummary);
  io.Inverted(p.SummaryNewPage);
  io.OptionalInt(p.Qty2Format, 10);  // line 111
  io.OptionalInt(p.WeightFormat, 15);
  io.OptionalInt(u.AreaFormat, 15);
  io.OptionalInt(u.LengthFormat, 15);
  io.OneZero(p.QuoteVatIncluded);
  io.Text(p.CostMarkup2);
  io.Int(p.LastRemnantMinW);
  io.Int(p.LastRemnantMinH);
  io.Text(p.PanelWordUserSg);
  io.Text(p.PanelWordUserPl);
  io.OneZero(p.PanelWordFeminine);  // line 121
  io.Inverted(p.GroupEqualPlansDxf);
  io.Int(p.PieceSizesShown);
  io.Int(gFormat.ThousandsSeparator);
  io.Inverted(p.SummaryCompact);
  io.OneZero(p.PlanPrtNotesAll);
  io.Inverted(p.PlanPrtRefsAll);
  io.OneZero(p.PlanPrtBarcodeAll);
  io.OneZero(p.DxfAxesCorner);
  io.Text(u.UnitNameArea);
  io.Text(u.UnitNameLength);  // line 131
  io.Text(u.UnitNameCustom);
  io.Real(u.UnitsPerMetreCustom);
  io.OneZero(p.PlanPrtBarcodeOne);
  io.OneZero(p.PlanPrtCodesOne);
  io.OneZero(p.PlanPrtNotesOne);
  io.Inverted(p.PlanPrtRefsOne);
  io.OneZero(p.PlanPrtOnlyPlanOne);
  io.Inverted(p.PlanPrtSeparatorOne);
  io.Int(p.SplitBigPieces);
  io.Int(p.SplitOverlap);  // line 141
  io.OneZero(p.UseRolls);
  io.Int(p.DxfTextSize);
  io.OneZero(p.TolEnabled);
  io.Int(p.TolPercent);
  io.Int(p.SumMinPlansDefault);
  if (reading) p.SumMinPlans = p.SumMinPlansDefault;
  io.OneZero(p.TolProduceMin);
  io.Int(p.SumMultipleDefault);
  if (reading) p.SumMultiple = p.SumMultipleDefault;
  io.Int(p.SumRounding);  // line 149
}

// The limits the parameters window keeps, on the values a reading gave: the
// lengths from 0 to the longest its fields take, the blade up to 300 of the
// unit (in the file's own decimals), each choice within its items. A value
// outside them is none the window could have saved: its line counts as one
// that did not read, and the value takes its default. Values the window takes
// as typed are not judged, nor in bar mode those it gives fixed values there.
void KeepWindowLimits(SettingsLines& io) {
  auto& p = gSysParams;
  auto& u = gUnits;
  const bool panel = !gGlobal.LinearMode;
  TgSysParamsState d{};
  d.SelectedOtzKind = panel ? 4 : 2;
  // The decimals first: the blade's limit counts in them.
  if (u.Decimals < 0 || u.Decimals > 2) {
    io.MarkLineBad(22);
    SetDecimals(0);
  }
  const auto limit = [&io](std::size_t line, auto& value, auto byDefault, std::int64_t low, std::int64_t high) {
    if (value >= low && value <= high) return;
    io.MarkLineBad(line - 1);
    value = byDefault;
  };
  const auto length = [&](std::size_t line, TDim& value, TDim byDefault) {
    limit(line, value, byDefault, 0, kLongestParamLength);
  };
  // Fixed in bar mode: the window shows them for panels only.
  const auto panelLength = [&](std::size_t line, TDim& value, TDim byDefault) {
    if (panel) length(line, value, byDefault);
  };
  length(3, p.StockTrimRight, d.StockTrimRight);
  panelLength(4, p.StockTrimBottom, d.StockTrimBottom);
  length(5, p.ProductMarginL, d.ProductMarginL);
  panelLength(6, p.ProductMarginH, d.ProductMarginH);
  length(7, p.RemnantMinW, d.RemnantMinW);
  panelLength(8, p.RemnantMinH, d.RemnantMinH);
  limit(9, p.Kerf, d.Kerf, 0, GetKerfLimit());
  panelLength(10, p.MaxCutHeight, d.MaxCutHeight);
  length(11, p.MaxCutWidth, d.MaxCutWidth);
  // Kept as the file's layout names them: "Elaborata" is 1 or 2.
  limit(13, p.SelectedOtzKind, d.SelectedOtzKind, 0, 5);
  limit(25, p.PrintSheetOrientation, d.PrintSheetOrientation, 0, 2);
  limit(27, p.PlansPerSheet, d.PlansPerSheet, 0, 9);
  limit(57, u.MeasureUnit, 0, 0, 3);
  if (panel) limit(61, p.CutPriority, d.CutPriority, 0, 2);
  panelLength(94, p.RemnantMinArea, d.RemnantMinArea);
  panelLength(95, p.RemnantMinSide, d.RemnantMinSide);
  // Without four sides these two are copies of lines 3 and 4.
  if (p.FourSideTrims) {
    length(97, p.StockTrimLeft, d.StockTrimLeft);
    panelLength(98, p.StockTrimTop, d.StockTrimTop);
  }
  panelLength(102, p.EdgeThickL1, d.EdgeThickL1);
  panelLength(103, p.EdgeThickH1, d.EdgeThickH1);
  panelLength(104, p.EdgeThickL2, d.EdgeThickL2);
  panelLength(105, p.EdgeThickH2, d.EdgeThickH2);
  limit(108, p.CoverageLevel, d.CoverageLevel, 0, 2);
  length(117, p.LastRemnantMinW, d.LastRemnantMinW);
  panelLength(118, p.LastRemnantMinH, d.LastRemnantMinH);
  limit(123, p.PieceSizesShown, d.PieceSizesShown, 0, 2);
  limit(124, gFormat.ThousandsSeparator, 0, 0, 2);
  limit(140, p.SplitBigPieces, d.SplitBigPieces, 0, 2);
  length(141, p.SplitOverlap, d.SplitOverlap);
}

// The 149 lines; a reading takes them as the parameters window keeps them,
// within its limits and with the values it gives in bar mode. Every reader of
// a set passes here: the session's, the check of a set and the reading back
// of the file a write merges over, so a line the window would not keep is
// one the file does not hold, and a write puts the session's value there.
void TransferSet(SettingsLines& io) {
  TransferSystemParams(io);
  if (!io.Reading()) return;
  KeepWindowLimits(io);
  if (gGlobal.LinearMode) ApplyBarModeFixedValues();
  SyncTrimSettings();
}

// What a reading or writing of the parameters changes besides the
// parameters, kept around work on a file that is not the session's.
class SessionKept {
 public:
  SessionKept() : sysParams_(gSysParams), units_(gUnits), format_(gFormat), global_(gGlobal) {}
  ~SessionKept() {
    gSysParams = sysParams_;
    gUnits = units_;
    gFormat = format_;
    gGlobal = global_;
  }
  SessionKept(const SessionKept&) = delete;
  SessionKept& operator=(const SessionKept&) = delete;

 private:
  TgSysParamsState sysParams_;
  TgUnitsState units_;
  TgFormatState format_;
  TgGlobalState global_;
};

// The lengths' scale: internal units per metre.
double LengthScale() { return GetUnitsPerMetre() * static_cast<double>(gUnits.UnitsFactor); }

// File lines as the program reads and writes them, with the scale of their
// lengths; the session is left as it was.
std::pair<DiskSettingsLines, double> ReadBackSystemParams(std::vector<std::string> lines) {
  const SessionKept kept;
  DiskSettingsLines disk = ReadBackSettingsLines(std::move(lines), TransferSet);
  return {std::move(disk), LengthScale()};
}

// The name of the parameters file of a mode that path is, else nullptr.
const char* SystemParamsFileOf(const std::string& path) {
  const std::string canonical = fs::CanonicalPath(path);
  for (const char* name : {kSystemParamsName, kSystemParamsNameL})
    for (const std::string& candidate : {GetSysFilePath(name), GetDataFilePath(name)})
      if (canonical == fs::CanonicalPath(candidate)) return name;
  return nullptr;
}

const char* SystemParamsNameInForce() { return gGlobal.PanelMode ? kSystemParamsName : kSystemParamsNameL; }

// this copy's lines merged over the file in force, what changedHere says of
// this copy's own, written and known.
bool WriteMergedSystemParams(const std::vector<std::string>& mine, const std::optional<DiskSettingsLines>& disk,
                             const std::function<bool(std::size_t)>& changedHere) {
  SettingsFileBase& known = gSysParamsBase.Files[SystemParamsNameInForce()];
  const MergedSettingsLines merged = MergeSettingsLines(mine, disk, changedHere);
  const std::string path = GetSystemParamsPath(true);
  if (!WriteSettingsFile(path, merged.Lines)) return false;
  TakeWrittenLines(known, mine, merged);
  return true;
}

}  // namespace

std::string GetSystemParamsPath(bool forWriting) {
  const char* name = gGlobal.PanelMode ? kSystemParamsName : kSystemParamsNameL;
  return ChooseFileToOpen(forWriting, GetSysFilePath(name), GetDataFilePath(name));
}

std::string GetParamSetExt() { return gGlobal.PanelMode ? "poc" : "poL"; }

void SetSystemParamsDefaults() {
  auto& p = gSysParams;
  // Only these two formats keep their values through a reset.
  const std::int32_t qty2Format = p.Qty2Format;
  const std::int32_t weightFormat = p.WeightFormat;
  p = TgSysParamsState{};
  p.Qty2Format = qty2Format;
  p.WeightFormat = weightFormat;
  p.SelectedOtzKind = gGlobal.PanelMode ? 4 : 2;

  auto& u = gUnits;
  SetDecimals(0);
  u.MeasureUnit = 0;
  u.UnitNameArea = "mq";
  u.UnitNameLength = "m";
  u.UnitNameCustom = "in/100";
  u.UnitsPerMetreCustom = kDefaultUnitsPerMetreCustom;
  gFormat.ThousandsSeparator = 0;
  SyncTrimSettings();
  ResetRemnantLimits();

  // Every new set of parameters starts a new quote.
  gQuote.QuoteClientData.clear();
  gQuote.QuoteState = 1;
}

void ApplyBarModeFixedValues() {
  auto& p = gSysParams;
  p.MaxCutHeight = 100000000;
  p.RemnantMinH = 1;
  p.RemnantMinArea = 1;
  p.RemnantMinSide = 1;
  p.StockTrimTop = 0;
  p.StockTrimBottom = 0;
  p.LastRemnantMinH = 0;
  p.ProductMarginH = 0;
  p.EdgeThickL1 = 0;
  p.EdgeThickH1 = 0;
  p.EdgeThickL2 = 0;
  p.EdgeThickH2 = 0;
  p.CutPriority = 0;
  p.CalcRollLength = false;
  p.UseRolls = false;
}

void ReadSystemParamsLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source) {
  SetSystemParamsDefaults();
  if (lines) {
    auto io = SettingsLines::Reader(std::move(*lines));
    TransferSet(io);
    // The field help is always offered after a reading, whatever the file says.
    gSysParams.ShowFieldHelp = true;
    ReportSettingsDamage(io, source, kSystemParamsOldestLines);
  }
  ResetRemnantLimits();
  EnsureCustomUnits();
}

std::vector<std::string> WriteSystemParamsLines() {
  auto io = SettingsLines::Writer();
  TransferSystemParams(io);
  return io.Lines();
}

void ReadSystemParams(const FilePath& fileName) {
  SettingsSource source;
  auto lines = ReadSettingsFile(fileName, source);
  const char* paramsFile = SystemParamsFileOf(fileName.Path());
  std::vector<std::string> fileLines;
  if (paramsFile && lines) {
    const DiskSettingsLines disk = ReadBackSystemParams(*lines).first;
    for (std::size_t i = 0; i < disk.Lines.size(); ++i)
      fileLines.push_back(disk.Held[i] ? disk.Lines[i] : kUnknownSettingsLine);
  }
  ReadSystemParamsLines(std::move(lines), source);
  if (paramsFile) gSysParamsBase.Files[paramsFile] = {WriteSystemParamsLines(), std::move(fileLines)};
}

bool WriteSystemParams(const FilePath& fileName) { return WriteSettingsFile(fileName, WriteSystemParamsLines()); }

TSysParamsWrite WriteSystemParamsInForce() {
  const std::string readPath = GetSystemParamsPath(false);
  const SettingsFileBase known = gSysParamsBase.Files[SystemParamsNameInForce()];
  const std::vector<std::string> mine = WriteSystemParamsLines();
  std::optional<DiskSettingsLines> disk;
  SettingsSource source;
  if (auto lines = ReadSettingsFile(readPath, source)) {
    auto [read, scale] = ReadBackSystemParams(std::move(*lines));
    // Lengths of two scales must not meet in one file.
    if (scale != LengthScale() && ChangedOnDisk(read, known.File)) {
      switch (AskReplaceChangedFiles({readPath})) {
        case TSaveConflict::kNone:
        case TSaveConflict::kReplace:
          break;  // the whole file from this copy
        case TSaveConflict::kKeepTheirs:
          ReadSystemParams(readPath);
          return TSysParamsWrite::kKeptTheirs;
        case TSaveConflict::kCancel:
          return TSysParamsWrite::kCancelled;
      }
    } else {
      disk = std::move(read);
    }
  }
  const bool written = WriteMergedSystemParams(
      mine, disk, [&](std::size_t i) { return ChangedSince(known.Session, mine, i); });
  return written ? TSysParamsWrite::kWritten : TSysParamsWrite::kFailed;
}

bool WriteSystemParamsLineInForce(std::size_t index) {
  SettingsSource source;
  std::optional<DiskSettingsLines> disk;
  if (auto lines = ReadSettingsFile(GetSystemParamsPath(false), source))
    disk = ReadBackSystemParams(std::move(*lines)).first;
  return WriteMergedSystemParams(WriteSystemParamsLines(), disk, [index](std::size_t i) { return i == index; });
}

TSystemParamsCheck CheckSystemParamsFile(const FilePath& fileName, bool linearMode) {
  // The reading fills the program's parameters: they are put back after it.
  const SessionKept kept;
  gGlobal.LinearMode = linearMode;
  gGlobal.PanelMode = !linearMode;
  SetDecimals(0);
  TSystemParamsCheck check;
  SettingsSource source;
  if (auto lines = ReadSettingsFile(fileName, source)) {
    auto io = SettingsLines::Reader(std::move(*lines));
    TransferSet(io);
    check.Whole = !(io.RanPastEnd() && (source.CutInsideLine || io.Lines().size() < kSystemParamsOldestLines));
    if (const auto line = io.FirstBadLine()) check.BadLine = *line + 1;
  }
  check.KerfLimit = GetKerfLimit();
  return check;
}

bool IsReadableSystemParamsFile(const FilePath& fileName) {
  return CheckSystemParamsFile(fileName, ParamSetIsForBars(fileName.Path()).value_or(gGlobal.LinearMode)).Readable();
}

std::optional<bool> ParamSetIsForBars(const std::string& path) {
  const std::string name = UpperText(GetFileNamePart(path));
  if (name == UpperText(kSystemParamsNameL)) return true;
  if (name == UpperText(kSystemParamsName)) return false;
  const std::string ext = UpperText(GetExtNoDot(GetFileNamePart(path)));
  if (ext == "POL") return true;
  if (ext == "POC") return false;
  return std::nullopt;
}

std::string SystemParamsPathOfMode(bool linearMode) {
  const char* name = linearMode ? kSystemParamsNameL : kSystemParamsName;
  return ChooseFileToOpen(false, GetSysFilePath(name), GetDataFilePath(name));
}

}  // namespace talvem
