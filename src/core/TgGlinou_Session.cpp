// The state file of the last use, "TgUltima.dat".
#include "core/TgDatPwo_Users.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// Lines 133 to 144: the export layouts 2 and 3, six texts each.
void TransferExportSlot(SettingsLines& io, int slot) {
  auto& s = gGlinou;
  io.Text(s.ExpCheckedR[slot]);
  io.Text(s.ExpCheckedL[slot]);
  io.Text(s.ExpWidthsR[slot]);
  io.Text(s.ExpWidthsL[slot]);
  io.Text(s.ExpOrderR[slot]);
  io.Text(s.ExpOrderL[slot]);
}

// A file written before the bar saw had lines of its own (147 to 150) kept
// one set of saw values for both saw windows, lines 97 to 101, in the
// meaning of the window that stored last. The profile saw stores its
// ejector-3 length there (never 0 unless typed so); while that line is 0 the
// set is the bar saw's: it becomes the bar saw's, and the profile saw starts
// from its own defaults. Otherwise the values may be the profile saw's, and
// the bar saw takes the folder alone: no speed line, no speeds.
void TakeSharedSawLines() {
  auto& s = gGlinou;
  s.XSmartFolder = s.SawExportFolder;
  if (s.SawExportValue2 != 0) return;
  s.XSmartSpeedLine = s.SawExportOption != 0;
  s.XSmartCarriageSpeed = s.SawExportValue1;
  s.XSmartBladeSpeed = s.SawExportValue3;
  s.SawExportOption = 0;
  s.SawExportValue1 = 0;
  s.SawExportValue3 = 0;
}

// The 150 lines in their order, with what a reading repairs on the way.
void TransferSessionState(SettingsLines& io) {
  auto& s = gGlinou;
  auto& u = gUnits;
  const bool reading = io.Reading();

  io.Int(s.TxtPrintLineSpacing);
  io.Int(s.TxtPrintFontSize);
  io.Int(s.TxtPrintWidthPortrait);
  io.Int(s.TxtPrintWidthLandscape);
  io.Int(s.TxtPrintExtraLines);
  io.OneZero(s.TxtPrintHSeparator);
  io.OneZero(s.TxtPrintTruncate);
  io.OneZero(s.TxtPrintVSeparator);
  io.OneZero(s.TxtPrintMinWidth);
  io.Text(s.StockFileName);
  io.Text(s.OrderFileName);  // line 11
  io.Int(s.LastPlanView);
  io.Int(s.LastResultView);
  io.Text(s.LabelLayoutR);
  io.Text(u.LastPlanFileR);
  io.OneZero(s.DrawColours);
  io.Inverted(s.DrawPieces);
  io.Inverted(s.DrawRemnants);
  io.Inverted(s.DrawTexts);
  io.Inverted(s.DrawCuts);
  io.Inverted(s.TotalsWithoutLast);  // line 21
  io.Int(s.DrawPanelHeight);
  io.Text(s.UltimaLine23);
  io.OneZero(s.CalcScientific);
  io.Inverted(s.ShowAboutAtStart);
  io.Text(s.ImportParamsStock);
  io.Text(s.ImportParamsOrder);
  io.Text(s.LastNewsVersion);
  io.Text(s.ExpCheckedR[0]);
  io.OneZero(s.ExpFixedWidth);
  io.OneZero(s.ExpFieldNames);  // line 31
  io.Int(s.ExpDelimiter);
  io.Int(s.ExpQualifier);
  io.OneZero(s.AutoImportStock);
  io.OneZero(s.AutoImportOrder);
  io.OneZero(s.ExportEveryRun);
  io.Text(gFolders.ExportFolder);
  io.Text(s.PrintModeChars);
  io.Text(gAccess.CurrentUserName);
  io.OneZero(s.AccessPolicyCopy);
  io.Int(s.UltimaLine41);  // line 41
  io.Text(s.ExpWidthsR[0]);
  io.Text(u.LastPlanFileL);
  io.Int(s.RemainingFilter);
  io.Text(u.RecentPlansR);
  io.Text(u.RecentPlansL);
  io.Int(s.FileChooserFontSize);
  io.Text(s.LabelLayoutL);
  if (reading && IsBlank(s.LabelLayoutL)) s.LabelLayoutL = "Articoli";
  io.Int(s.CalcDecimalsIndex);
  io.OneZero(s.AutoFindStock);
  io.Text(s.PrintTitleMaterialsL);  // line 51
  io.Text(s.PrintTitleMaterialsR);
  io.Text(s.PrintTitleQuoteL);
  io.Text(s.PrintTitleQuoteR);
  io.Text(s.PrintTitleStockL);
  io.Text(s.PrintTitleStockR);
  io.Text(s.PrintTitleOrderL);
  io.Text(s.PrintTitleOrderR);
  io.Text(s.PrintTitleResultsL);
  io.Text(s.PrintTitleResultsR);
  io.Text(s.PrintTitleTotalsL);  // line 61
  io.Text(s.PrintTitleTotalsR);
  io.Text(s.PrintTitleSummaryL);
  io.Text(s.PrintTitleSummaryR);
  io.OneZero(s.ExportExtraColumn);
  io.Text(s.ExpOrderR[0]);
  io.Text(s.ExpCheckedL[0]);
  io.Text(s.ExpWidthsL[0]);
  // A bar-mode layout that was never set starts as a copy of the panel-mode
  // one (not its field order).
  if (reading && s.ExpCheckedL[0].empty()) {
    s.ExpCheckedL[0] = s.ExpCheckedR[0];
    s.ExpWidthsL[0] = s.ExpWidthsR[0];
  }
  io.Text(s.ExpOrderL[0]);
  io.OneZero(s.ExpProgressive);
  io.OneZero(s.ExpDecimalPoint);  // line 71
  io.OneZero(s.PhotoFitWindow);
  io.Int(s.MatFormShownCols);
  io.Int(s.QuoteCopies);
  io.Text(s.QuoteModelPanel);
  io.Text(s.QuoteModelLinear);
  io.Text(s.ExportExtraText);
  io.Int(s.CostFormShownCols);
  io.Int(s.PhotoPanelWidthPan);
  io.Int(s.PhotoPanelWidthOrd);
  io.OneZero(s.DrawPhoto);  // line 81
  io.OneZero(s.WastePctByProduced);
  io.OneZero(s.SumPiecesR);
  io.OneZero(s.SumScrapsR);
  io.OneZero(s.SumRemnantsR);
  io.OneZero(s.SumPiecesL);
  io.OneZero(s.SumScrapsL);
  io.OneZero(s.SumRemnantsL);
  io.Text(s.UltimaLine89);
  io.Int(s.SumPanelSizesR);
  io.Int(s.SumPieceSizesR);  // line 91
  io.Int(s.SumPanelSizesL);
  io.Int(s.SumPieceSizesL);
  io.Int(s.WindowPlacementMode);
  io.Int(s.StockTableUpdate);
  io.OneZero(s.QuotePrintSummary);
  io.Text(s.SawExportFolder);
  io.Int(s.SawExportOption);
  io.Real(s.SawExportValue1);
  io.Real(s.SawExportValue2);
  io.Real(s.SawExportValue3);  // line 101
  io.OneZero(s.SawMonitorOn);
  io.Inverted(s.UltimaLine103);
  io.Int(s.UltimaLine104);
  io.OneZero(s.LabelAutoSort);
  io.Text(s.PrintTitleCostMatL);
  io.Text(s.PrintTitleCostMatR);
  io.Int(s.UltimaLine108);
  io.OneZero(s.AutoOptimise);
  io.Real(s.BarcodeCounter);
  if (reading && s.BarcodeCounter < 1) s.BarcodeCounter = 21000001;
  io.OneZero(s.AutoCloseAfterRun);  // line 111
  io.OneZero(s.AutoReadParamAuto);
  io.OneZero(s.SumKeepOrderR);
  io.OneZero(s.SumKeepOrderL);
  io.Inverted(s.SumGroupPiecesR);
  io.Inverted(s.SumGroupPiecesL);
  io.OneZero(s.SumShowDescR);
  io.OneZero(s.SumShowDescL);
  io.Inverted(s.SumSortPiecesR);
  io.Inverted(s.SumSortPiecesL);
  io.Text(s.PrintTitleSumOrderL);  // line 121
  io.Text(s.PrintTitleSumOrderR);
  io.Inverted(s.SumSortDiffR);
  io.Inverted(s.SumSortDiffL);
  io.Inverted(s.SumSortNumR);
  io.Inverted(s.SumSortNumL);
  io.OneZero(s.SumAutoGroupR);
  io.OneZero(s.SumAutoGroupL);
  io.Int(s.SumSeparatorR);
  io.Int(s.SumSeparatorL);
  io.Int(s.UltimaLine131);  // line 131
  io.Int(gGlobal.ExpExtension);
  TransferExportSlot(io, 1);
  TransferExportSlot(io, 2);
  io.OneZero(s.LabelAutoActions);  // line 145
  io.OneZero(s.LabelLastTab);
  if (reading && io.AtEnd()) TakeSharedSawLines();
  io.Text(s.XSmartFolder);  // line 147
  io.OneZero(s.XSmartSpeedLine);
  io.Real(s.XSmartCarriageSpeed);
  io.Real(s.XSmartBladeSpeed);
}

// Column choices that hold no yes letter mean every column.
void NormalizePrintTitles() {
  auto& s = gGlinou;
  DefaultYesFlags(s.PrintTitleMaterialsL, 5);
  DefaultYesFlags(s.PrintTitleMaterialsR, 6);
  DefaultYesFlags(s.PrintTitleQuoteL, 8);
  DefaultYesFlags(s.PrintTitleQuoteR, 9);
  DefaultYesFlags(s.PrintTitleStockL, 5);
  DefaultYesFlags(s.PrintTitleStockR, 6);  // with the height column
  DefaultYesFlags(s.PrintTitleOrderL, 5);
  DefaultYesFlags(s.PrintTitleOrderR, 6);
  DefaultYesFlags(s.PrintTitleResultsL, 5);
  DefaultYesFlags(s.PrintTitleResultsR, 6);
  DefaultYesFlags(s.PrintTitleTotalsL, 5);
  DefaultYesFlags(s.PrintTitleTotalsR, 6);
}

}  // namespace

void SetSessionStateDefaults() {
  gGlinou = TgGlinouState{};
  // In bar mode neither mode's last plan takes the sample name. The sample
  // name speaks the language of the folder; a name already stored is kept.
  SetCurrentCutPlanFile(Translate("Esempio") + ".pdt");
  gUnits.LastPlanFileL.clear();
  gUnits.RecentPlansR.clear();
  gUnits.RecentPlansL.clear();
  gFolders.ExportFolder = ".Archivi\\Export";
  gAccess.CurrentUserName.clear();
  gGlobal.ExpExtension = 0;
}

void ReadSessionStateLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source) {
  SetSessionStateDefaults();
  gAutoImport.SessionStateDamaged = false;
  if (lines) {
    auto io = SettingsLines::Reader(std::move(*lines));
    TransferSessionState(io);
    gAutoImport.SessionStateDamaged = ReportSettingsDamage(io, source, kSessionStateOldestLines);
  }
  gGlinou.AccessPolicyRead = gGlinou.AccessPolicyCopy;
  NormalizePrintTitles();
}

std::vector<std::string> WriteSessionStateLines() {
  auto io = SettingsLines::Writer();
  TransferSessionState(io);
  return io.Lines();
}

void ReadSessionState() {
  SettingsSource source;
  auto lines =
      ReadSettingsFile(ChooseExistingFile(GetSysFilePath(kSessionStateName), GetDataFilePath(kSessionStateName)), source);
  gAutoImport.SessionStateMissing = !lines;
  ReadSessionStateLines(std::move(lines), source);
}

namespace {

constexpr std::size_t kAccessPolicyLine = 40;

std::string SessionStateFileRead() {
  return ChooseExistingFile(GetSysFilePath(kSessionStateName), GetDataFilePath(kSessionStateName));
}

}  // namespace

void KeepStoredAccessPolicy() {
  auto& s = gGlinou;
  SettingsSource source;
  const auto lines = ReadSettingsFile(SessionStateFileRead(), source);
  // Without the line nobody else stored a setting: this copy's is written.
  if (!lines || lines->size() < kAccessPolicyLine) return;
  bool stored = false;
  auto io = SettingsLines::Reader({(*lines)[kAccessPolicyLine - 1]});
  io.OneZero(stored);
  // This copy's own change, over the file as it read it, is what it writes.
  if (s.AccessPolicyCopy != s.AccessPolicyRead && stored == s.AccessPolicyRead) return;
  s.AccessPolicyCopy = s.AccessPolicyRead = stored;
}

bool StoreAccessPolicy(bool on) {
  auto& s = gGlinou;
  s.AccessPolicyCopy = on;
  SettingsSource source;
  auto lines = ReadSettingsFile(SessionStateFileRead(), source);
  // A file without the line, or cut inside one, gets it with the rest of the
  // state at the close.
  if (!lines || lines->size() < kAccessPolicyLine || source.CutInsideLine) return false;
  auto io = SettingsLines::Writer();
  io.OneZero(on);
  (*lines)[kAccessPolicyLine - 1] = io.Lines().front();
  if (!WriteSettingsFile(GetSysFilePath(kSessionStateName), *lines)) return false;
  s.AccessPolicyRead = on;
  return true;
}

bool WriteSessionState() {
  return WriteSettingsFile(GetSysFilePath(kSessionStateName), WriteSessionStateLines());
}

}  // namespace talvem
