/*
 * Backs the parameters window with everything beside its controls: the eight company heading
 * lines, the tree of pages for each mode and their titles, the conversions between stored and
 * shown values, the move of the system lengths from one measuring scale to another, the search
 * index over captions, and a backup kept while the defaults are tried. The unit helpers share
 * gUnits: ConvertDimText and ClampParamLength make a scale current, do their work, then put the
 * held scale back before returning. LoadParamsDefaultsWithBackup writes the backup that
 * EndParamsBackup later reads back or just deletes.
 */
#include "settings/TgDatSys.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {

// --- Company heading lines

std::string GetCompanyHeaderPath() { return GetDataFilePath(kCompanyHeaderFileName); }

// Every line is emptied first, so a missing or short file leaves the remaining lines blank; file
// lines beyond the eighth are ignored.
void ReadCompanyHeaderLines() {
  auto& lines = gCompanyHeader.CompanyHeaderLines;
  lines.fill({});
  const auto file = ReadTextLines(GetCompanyHeaderPath());
  if (!file) return;
  for (std::size_t i = 0; i < lines.size() && i < file->size(); ++i) lines[i] = (*file)[i];
}

// All eight lines are written, the empty ones included, so line n of the file stays line n when
// read back.
bool WriteCompanyHeaderLines() {
  const auto& lines = gCompanyHeader.CompanyHeaderLines;
  return WriteSettingsFile(GetCompanyHeaderPath(), std::vector<std::string>(lines.begin(), lines.end()));
}

// n counts from 1: n = 3 gives array element 2.
std::string CompanyHeaderLine(int n) {
  if (n < 1 || n > kCompanyHeaderLineCount) return {};
  return gCompanyHeader.CompanyHeaderLines[static_cast<std::size_t>(n - 1)];
}

// --- Modes, pages and the tree of groups

std::string ParamsWindowCaption(int mode) {
  switch (mode) {
    case 2: return Translate("Parametri Generali");
    case 3: return Translate("Parametri Utente");
    case 4: return Translate("Parametri Misure");
    default: return Translate("Parametri Programma");
  }
}

// Within mode 1 the children keep their display order, not their number order: page 52 "DXF" comes
// before 51.
std::vector<TParamsNode> ParamsTreeOfMode(int mode) {
  switch (mode) {
    case 2: return {{20, "Generali", {}}, {30, "Personalizza", {{31, "Interfaccia", {}}}}};
    case 3: return {{10, "Dati Utente", {}}};
    case 4: return {{40, "Misure", {}}};
    default:
      return {{70, "Ottimizzazione", {{71, "Parametri", {}}}},
              {50, "Personalizza", {{52, "DXF", {}}, {51, "Interfaccia", {}}}},
              {60, "Stampa", {{61, "Riportare", {}}, {62, "Singola", {}}, {63, "Completa", {}}}},
              {80, "Taglio", {{81, "Margini", {}}, {82, "Resti", {}}}},
              {40, "Vari", {{41, "Arrotondamenti", {}}}}};
  }
}

// Page 40 is taken first because it sits in mode 1 as "Vari" and in mode 4 as "Misure". Every
// other page is looked up in the trees of modes 1 to 3, so its title does not depend on the mode.
// Page 62, for example, gives "Stampa -> Singola", and an unknown page gives an empty text.
std::string ParamsPageTitle(int page, int mode) {
  if (page == 40) return Translate(mode == 4 ? "Misure" : "Vari");
  for (int m = 1; m <= 3; ++m)
    for (const TParamsNode& node : ParamsTreeOfMode(m)) {
      if (node.Page == page) return Translate(node.Text);
      for (const TParamsNode& child : node.Children)
        if (child.Page == page) return Translate(node.Text) + " -> " + Translate(child.Text);
    }
  return {};
}

const std::vector<int>& ParamsPageNumbers() {
  static const std::vector<int> pages = {10, 20, 30, 31, 40, 41, 50, 51, 52, 60, 61, 62, 63, 70, 71, 80, 81, 82};
  return pages;
}

// --- Conversions of the pages

int OtzKindToChoice(std::int64_t kind) {
  // Kinds 1 and 2 both give choice 1. Going there and back therefore turns kind 1 into 2, and any
  // kind above 4 becomes choice 4.
  if (kind <= 0) return 0;
  if (kind <= 2) return 1;
  if (kind == 3) return 2;
  if (kind == 4) return 3;
  return 4;
}

std::int64_t OtzKindFromChoice(int choice) {
  // An unknown choice, 0 included, stores kind 0.
  switch (choice) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    default: return 0;
  }
}

// Only the first word after the leading blanks is read. "100%  (scelta consigliata)" yields "100".
// In "120 %" the sign follows a blank, so it is never read. More than nine characters, or any
// non-digit, gives 0, which keeps std::stoi inside an int.
int ParseScalePercentText(const std::string& text) {
  std::string word;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // The first word, with every "%" removed; "120 %" has its sign after a blank.
  for (; i < text.size() && text[i] != ' '; ++i)
    if (text[i] != '%') word += text[i];
  if (word.empty() || word.size() > 9) return 0;
  for (char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(word);
}

std::string ScalePercentText(int percent) {
  // 0 and 100 share the recommended item, so both read back as 100.
  if (percent == 0 || percent == 100) return "100%  (scelta consigliata)";
  return std::to_string(percent) + "%";
}

// With held 0 the box shows the recommended item. The text parses to 100, and so does the held
// value's own text, so 0 is kept rather than becoming 100.
int StoredScalePercent(const std::string& text, int held) {
  const int chosen = ParseScalePercentText(text);
  return chosen == ParseScalePercentText(ScalePercentText(held)) ? held : chosen;
}

int StoredGridRowHeight(int rowHeight, int fontDelta) {
  // rowHeight 0 with fontDelta 3 gives 24; rowHeight 70 gives 50; a fontDelta of 1 leaves 0 as it
  // is.
  int h = rowHeight > 50 ? 50 : rowHeight;
  if (h == 0 && fontDelta > 1) h = 2 * fontDelta + 18;
  return h;
}

TDim ClampKerf(TDim kerf) {
  // The limit comes from GetKerfLimit, so it is read in whatever unit is current.
  const TDim limit = GetKerfLimit();
  if (kerf < 0) return 0;
  return kerf > limit ? limit : kerf;
}

bool IsValidUnitFactor(double factor) { return factor > 0; }

// --- The measuring unit of the lengths

TUnitScale CurrentUnitScale() {
  const auto& u = gUnits;
  TUnitScale scale;
  scale.Decimals = u.Decimals;
  scale.MeasureUnit = u.MeasureUnit;
  scale.UnitsPerMetreCustom = u.UnitsPerMetreCustom;
  scale.UnitsPerMetre = GetUnitsPerMetre();
  // PerMetre folds in UnitsFactor, so the ratio of two scales covers both the unit and the factor.
  scale.PerMetre = scale.UnitsPerMetre * static_cast<double>(u.UnitsFactor);
  scale.UnitName = GetUnitName();
  return scale;
}

void ApplyUnitScale(const TUnitScale& scale) {
  SetDecimals(scale.Decimals);
  gUnits.MeasureUnit = scale.MeasureUnit;
  gUnits.UnitsPerMetreCustom = scale.UnitsPerMetreCustom;
}

namespace {

// The value in the internal units of the other scale, not rounded.
long double ScaledDim(TDim value, const TUnitScale& from, const TUnitScale& to, int power) {
  // A scale without a positive PerMetre leaves the value as it is instead of dividing by zero or
  // by a NaN.
  if (!(from.PerMetre > 0) || !(to.PerMetre > 0)) return static_cast<long double>(value);
  long double ratio = 1;
  // The ratio is raised to the power: from 1000 to 10000 per metre with power 2 the ratio is 100,
  // so 5 becomes 500.
  for (int i = 0; i < power; ++i) ratio *= static_cast<long double>(to.PerMetre) / from.PerMetre;
  return static_cast<long double>(value) * ratio;
}

}  // namespace

TDim ConvertDimScale(TDim value, const TUnitScale& from, const TUnitScale& to, int power) {
  // std::round takes halves away from zero; the result is then held within ±9e18 before the cast
  // to TDim.
  const long double converted = std::round(ScaledDim(value, from, to, power));
  constexpr long double kMost = 9.0e18L;
  return static_cast<TDim>(std::clamp(converted, -kMost, kMost));
}

bool ConvertsExactly(TDim value, const TUnitScale& from, const TUnitScale& to, int power) {
  const long double scaled = ScaledDim(value, from, to, power);
  // The ratio of two scales is seldom held exactly (a tenth is not).
  return std::fabs(scaled - std::round(scaled)) <= 1e-9L * std::max(1.0L, std::fabs(scaled));
}

std::string ExactDimText(TDim value, const TUnitScale& from, const TUnitScale& to, int power) {
  // Internal units per unit of the other scale, to the power of the value.
  const long double perUnit = to.UnitsPerMetre > 0 ? to.PerMetre / to.UnitsPerMetre : 1;
  long double divisor = 1;
  for (int i = 0; i < power; ++i) divisor *= perUnit;
  return FormatNum(26, false, static_cast<double>(ScaledDim(value, from, to, power) / divisor));
}

std::optional<std::string> ConvertDimText(const std::string& text, const TUnitScale& from, const TUnitScale& to,
                                          int power) {
  // ParseDimFlag reads in the current scale and FormatDim writes in it, so from is applied for the
  // parse and to for the format. The held scale is put back before the bad text returns nullopt.
  const TUnitScale keep = CurrentUnitScale();
  ApplyUnitScale(from);
  bool bad = false;
  const TDim value = ParseDimFlag(text, bad);
  ApplyUnitScale(to);
  const std::string shown = FormatDim(ConvertDimScale(value, from, to, power));
  ApplyUnitScale(keep);
  if (bad) return std::nullopt;
  return shown;
}

std::vector<TParamLength> SystemParamLengths() {
  auto& s = gSysParams;
  std::vector<TParamLength> lengths;
  // Each of these is a plain length, power 1.
  for (TDim* value : {&s.Kerf, &s.MaxCutWidth, &s.MaxCutHeight, &s.StockTrimLeft, &s.StockTrimRight, &s.StockTrimTop,
                      &s.StockTrimBottom, &s.ProductMarginL, &s.ProductMarginH, &s.EdgeThickL1, &s.EdgeThickH1,
                      &s.EdgeThickL2, &s.EdgeThickH2, &s.RemnantMinW, &s.RemnantMinH, &s.RemnantMinSide,
                      &s.LastRemnantMinW, &s.LastRemnantMinH, &s.SplitOverlap})
    lengths.push_back({value, 1});
  // Compared with the product of two sizes.
  lengths.push_back({&s.RemnantMinArea, 2});
  return lengths;
}

int SystemParamPower(const TDim* value) {
  // Found by address: a copy of a parameter's value is never found and gets power 1.
  for (const TParamLength& length : SystemParamLengths())
    if (length.Value == value) return length.Power;
  return 1;
}

TDim ClampParamLength(const TDim* value, TDim length, const TUnitScale& scale) {
  // Only the kerf's limit depends on the unit, so the target scale is made current just for
  // ClampKerf and then restored.
  if (value != &gSysParams.Kerf) return std::clamp<TDim>(length, 0, kLongestParamLength);
  const TUnitScale keep = CurrentUnitScale();
  ApplyUnitScale(scale);
  const TDim kerf = ClampKerf(length);
  ApplyUnitScale(keep);
  return kerf;
}

void ConvertSystemParamLengths(const TUnitScale& from, const TUnitScale& to) {
  // Each length is converted, then clamped to the window's limits in the target scale.
  for (const TParamLength& length : SystemParamLengths())
    *length.Value = ClampParamLength(length.Value, ConvertDimScale(*length.Value, from, to, length.Power), to);
}

bool OpenPlanGridsHoldRows() {
  // A grid counts as filled when its column 3 has a filled row at 1 or beyond.
  return GetGridLastFilledRowCol3(gMainGrids.StringGrid_pan) >= 1 ||
         GetGridLastFilledRowCol3(gMainGrids.StringGrid_ord) >= 1;
}

double StoredPdfScaleFactor(double factor) { return factor < 0.01 ? 1.332 : factor; }

void StorePanelWords(const std::string& singular, const std::string& plural, bool feminine) {
  auto& p = gSysParams;
  // Both blank is tested on the two texts joined, then trimmed.
  if (TrimText(singular + plural).empty()) {
    p.PanelWordUserSg.clear();
    p.PanelWordUserPl.clear();
    p.PanelWordFeminine = false;
    return;
  }
  p.PanelWordUserSg = singular;
  p.PanelWordUserPl = plural;
  p.PanelWordFeminine = feminine;
}

bool StoredSummaryNewPage(bool summary, bool newPageTicked, bool newPageShown, bool onlyPlanShown,
                          bool onlyPlanTicked) {
  // With the summary on, an unticked "solo il piano" that is shown gives true even when "nuova
  // pagina" is not ticked.
  return summary && ((newPageTicked && newPageShown) || (onlyPlanShown && !onlyPlanTicked));
}

int HintHelpNumber(const std::string& hint) {
  // The digits are taken from up to ten characters after the \xA7 mark and stop at the first
  // non-digit: "...\xA7123x" gives 123. The upper bound keeps the cast inside an int.
  if (hint.size() <= 70) return -1;
  const std::size_t mark = hint.find('\xA7');
  if (mark == std::string::npos) return -1;
  std::string digits = hint.substr(mark + 1, 10);
  std::size_t end = 0;
  while (end < digits.size() && std::isdigit(static_cast<unsigned char>(digits[end]))) ++end;
  digits.resize(end);
  const std::int64_t n = ParseIntQuiet(digits);
  return n > 0 && n <= 2147483647 ? static_cast<int>(n) : -1;
}

bool WriteQuoteVatIncluded(bool included) {
  auto& p = gSysParams;
  // The line of the setting: the one that differs between its two values.
  p.QuoteVatIncluded = false;
  const std::vector<std::string> off = WriteSystemParamsLines();
  p.QuoteVatIncluded = true;
  const std::vector<std::string> on = WriteSystemParamsLines();
  p.QuoteVatIncluded = included;
  std::size_t line = 0;
  while (line < off.size() && line < on.size() && off[line] == on[line]) ++line;
  // When no line differs, nothing is written and false is returned.
  if (line >= on.size()) return false;
  return WriteSystemParamsLineInForce(line);
}

std::string MaterialParamSetPath(const std::string& material) {
  return GetArchiveFilePath(material + "." + GetParamSetExt());
}

// --- Search over the captions

std::string GetParamsSearchIndexPath() { return GetHelpFilePath(kParamsSearchIndexName); }

std::string SearchIndexLine(const std::string& caption, int page) {
  // "Kerf" on page 71 becomes "Kerf  |71"; turning each "|" in the caption into a blank makes the
  // first bar always the separator.
  std::string field = TrimText(caption) + "  ";
  for (char& c : field)
    if (c == '|') c = ' ';
  return field + "|" + std::to_string(page);
}

// A line without a bar gives back the whole line.
std::string SearchIndexCaption(const std::string& line) { return line.substr(0, line.find('|')); }

int SearchIndexPage(const std::string& line) {
  const std::size_t bar = line.find('|');
  if (bar == std::string::npos) return 0;
  return static_cast<int>(ParseIntQuiet(line.substr(bar + 1)));
}

std::vector<std::string> SearchIndexMatches(const std::vector<std::string>& index, const std::string& text) {
  // A text that is blank after trimming matches every line.
  const std::string wanted = UpperText(TrimText(text));
  std::vector<std::string> found;
  for (const std::string& line : index)
    if (UpperText(line).find(wanted) != std::string::npos) found.push_back(line);
  return found;
}

std::vector<std::string> SearchIndexFileLines(const std::vector<std::string>& index, int mode) {
  std::vector<std::string> lines;
  for (const std::string& line : index)
    lines.push_back(TrimText(SearchIndexCaption(line)) + "   |   " + ParamsPageTitle(SearchIndexPage(line), mode) +
                    "   |   3");
  return lines;
}

void WriteParamsSearchIndex(const std::vector<std::string>& index, int mode) {
  const std::string path = GetParamsSearchIndexPath();
  const bool first = gDatSys.IndexFileFirstWrite;
  // When the file is missing at the first write, the flag stays set, so every later call this run
  // also returns without writing.
  if (first && !fs::FileExists(path)) return;
  if (WriteSettingsFile(path, SearchIndexFileLines(index, mode))) gDatSys.IndexFileFirstWrite = false;
}

// --- Defaults on trial

std::string GetParamsBackupPath() { return GetTmpFilePath("dati.tmp"); }

bool LoadParamsDefaultsWithBackup() {
  // A scratch file of the program: never written through a link at its name.
  const std::string backup = GetParamsBackupPath();
  // The backup is written before the defaults load, so that EndParamsBackup(true) has something to
  // restore; on failure the settings stay untouched.
  if (!WriteTextLines(backup, WriteSystemParamsLines())) {
    ShowNotSaved(backup);
    return false;
  }
  SetSystemParamsDefaults();
  return true;
}

void EndParamsBackup(bool restore) {
  const std::string backup = GetParamsBackupPath();
  if (restore) ReadSystemParams(backup);
  // The backup is deleted whether or not it was read back.
  fs::DeleteFile(backup);
}

}  // namespace talvem
