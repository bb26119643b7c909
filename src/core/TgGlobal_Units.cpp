#include "core/TgGlobal_Units.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

std::string ByMode(const char* panel, const char* bar) { return gGlobal.LinearMode ? bar : panel; }

double ToUnits(TDim value) {
  return gUnits.UnitsFactor == 0 ? 0.0 : static_cast<double>(value) / static_cast<double>(gUnits.UnitsFactor);
}

// Divisions by zero give 0.
double SafeQuotient(long double dividend, long double divisor) {
  return divisor == 0 ? 0.0 : static_cast<double>(dividend / divisor);
}

std::int64_t ClampToLimit(std::int64_t value, std::int64_t limit) {
  return limit > gSysParams.Kerf && value > limit ? limit : value;
}

}  // namespace

// --- Scale and unit

void SetDecimals(std::int64_t decimals) {
  gUnits.Decimals = decimals;
  switch (decimals) {
    case 1:
      gUnits.UnitsFactor = 10;
      gUnits.DimFormat = 21;
      break;
    case 2:
      gUnits.UnitsFactor = 100;
      gUnits.DimFormat = 10;
      break;
    default:
      gUnits.UnitsFactor = 1;
      gUnits.DimFormat = 0;
      break;
  }
}

std::int64_t GetKerfLimit() { return 300 * gUnits.UnitsFactor; }

double GetUnitsPerMetre() {
  switch (gUnits.MeasureUnit) {
    case 1: return 100;
    case 2: return 10000;
    case 3: return gUnits.UnitsPerMetreCustom;
    default: return 1000;
  }
}

std::string GetUnitName() {
  switch (gUnits.MeasureUnit) {
    case 1: return "cm";
    case 2: return "mm/10";
    case 3: return IsBlank(gUnits.UnitNameCustom) ? "in/100" : gUnits.UnitNameCustom;
    default: return "mm";
  }
}

std::string GetUnitSuffix() { return "   (" + GetUnitName() + ")"; }

std::string GetSquareUnitName() { return gUnits.MeasureUnit == 3 ? gUnits.UnitNameArea : Translate("mq"); }

std::string GetLengthUnitName() { return gUnits.MeasureUnit == 3 ? gUnits.UnitNameLength : "m"; }

std::string GetAreaUnitName() { return gGlobal.LinearMode ? GetLengthUnitName() : GetSquareUnitName(); }

std::string GetLengthUnitSuffix() {
  const std::string name = GetLengthUnitName();
  return " " + (IsBlank(name) ? std::string("m") : name);
}

TNumFormatCode GetAreaFormatCode() { return gGlobal.LinearMode ? gUnits.LengthFormat : gUnits.AreaFormat; }

void EnsureCustomUnits() {
  if (!gUnits.UnitNameArea.empty()) return;
  gUnits.UnitNameArea = "mq";
  gUnits.UnitNameLength = "m";
  gUnits.UnitNameCustom = "in/100";
  gUnits.UnitsPerMetreCustom = kDefaultUnitsPerMetreCustom;
}

// --- Dimensions

TDim ParseDimFlag(const std::string& text, bool& bad) {
  bool failed = false;
  const double value = ParseNumFlag(text, failed, static_cast<TNumFormatCode>(gUnits.DimFormat));
  const double scaled = std::nearbyint(value * static_cast<double>(gUnits.UnitsFactor));
  // An expression may give a value no length can hold.
  if (failed || !(std::fabs(scaled) < 9.2e18)) {
    bad = true;
    return 0;
  }
  return static_cast<TDim>(scaled);
}

TDim ParseDimQuiet(const std::string& text) {
  bool bad = false;
  return ParseDimFlag(text, bad);
}

std::string FormatDim(TDim value) {
  return FormatNum(static_cast<TNumFormatCode>(gUnits.DimFormat), false, ToUnits(value));
}

std::string FormatDimUngrouped(TDim value) {
  return FormatNumUngrouped(static_cast<TNumFormatCode>(gUnits.DimFormat), false, ToUnits(value));
}

std::string FormatDimB(TDim value) { return FormatDim(value); }

std::string FormatDimOrBlank(TDim value) {
  return FormatNum(static_cast<TNumFormatCode>(gUnits.DimFormat), true, ToUnits(value));
}

std::string FormatSize(TDim first, TDim second) {
  if (gGlobal.LinearMode) return FormatDim(first);
  return FormatDim(first) + "x" + FormatDim(second);
}

std::string FormatKerf() { return " (S=" + FormatDim(gSysParams.Kerf) + ") "; }

std::string GetSecondDimText(const std::string& cellText) {
  if (!gGlobal.LinearMode) return cellText;
  return FormatNum(0, true, GetUnitsPerMetre());
}

std::int64_t ClampToMaxWidth(std::int64_t value) { return ClampToLimit(value, gOtzVal.UsableMaxX); }

std::int64_t ClampToMaxHeight(std::int64_t value) { return ClampToLimit(value, gOtzVal.UsableMaxY); }

// --- Areas and lengths

namespace {

// The step of the last digit an area shows, in internal units (square units
// of the scale, or lengths times one metre in bar mode), for the codes that
// round to a step. A whole number of internal units for the units of the
// metre (the step of 0,001 mq is 1000 square millimetres); a fraction only
// for a unit of the user's own. Not rounding when each internal unit is
// shown exactly, or for a code that rounds otherwise.
struct TAreaStep {
  bool Rounds = false;
  bool Whole = false;      // the step is Units internal units exactly
  std::int64_t Units = 0;  // with Whole
  long double Value = 0;   // without it
  // A value of the format as a count of steps: the count times Shown, or
  // divided by Per when the step of the format is below 1.
  double Shown = 1;
  double Per = 1;
};

TAreaStep AreaStep() {
  TAreaStep step;
  const TNumFormatCode code = GetAreaFormatCode();
  // Hours and minutes round to minutes, not to a step.
  if (code == 20) return step;
  const double formatStep = RoundingStepOf(code);
  if (!(formatStep > 0)) return step;
  const long double u = GetUnitsPerMetre();
  const long double f = static_cast<long double>(gUnits.UnitsFactor);
  const long double square = u * u * f * f;  // internal units in one square metre
  if (formatStep < 1) {
    step.Per = std::round(1 / formatStep);
    step.Shown = 0;
  } else {
    step.Shown = formatStep;
  }
  const long double value = formatStep < 1 ? square / static_cast<long double>(step.Per) : square * formatStep;
  if (!(value > 1)) return step;  // every internal unit is shown
  step.Rounds = true;
  // A square of whole units, and a divisor that goes into it exactly.
  const bool wholeSquare = square == std::floor(square) && square < 9.0e18L;
  if (wholeSquare) {
    const auto sq = static_cast<std::int64_t>(square);
    if (formatStep < 1) {
      const auto per = static_cast<std::int64_t>(step.Per);
      if (sq % per == 0) {
        step.Whole = true;
        step.Units = sq / per;
      }
    } else if (formatStep == std::floor(formatStep)) {
      step.Whole = true;
      step.Units = sq * static_cast<std::int64_t>(formatStep);
    }
  }
  step.Value = value;
  return step;
}

// The number of steps an area shows: the nearest, halves away from zero as
// the formatter rounds them. In whole numbers when the step is one.
std::int64_t StepsShown(const TAreaStep& step, std::int64_t area) {
  const bool negative = area < 0;
  const std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(area) : static_cast<std::uint64_t>(area);
  std::uint64_t steps = 0;
  if (step.Whole) {
    const auto unit = static_cast<std::uint64_t>(step.Units);
    steps = a / unit;
    if (2 * (a % unit) >= unit) ++steps;
  } else {
    steps = static_cast<std::uint64_t>(std::floor(static_cast<long double>(a) / step.Value + 0.5L));
  }
  return negative ? -static_cast<std::int64_t>(steps) : static_cast<std::int64_t>(steps);
}

// The area of a count of steps, in internal units.
std::int64_t AreaOfSteps(const TAreaStep& step, std::int64_t steps) {
  if (step.Whole) return steps * step.Units;
  return static_cast<std::int64_t>(std::llround(static_cast<long double>(steps) * step.Value));
}

}  // namespace

std::string FormatArea(std::int64_t area) {
  if (area == 0) return "0";
  const TAreaStep step = AreaStep();
  if (step.Rounds) {
    // The figure of the steps counted, which the formatter shows as it is:
    // an area and its parts counted alike show figures that add up.
    const auto steps = static_cast<double>(StepsShown(step, area));
    return FormatNum(GetAreaFormatCode(), false, step.Shown > 0 ? steps * step.Shown : steps / step.Per);
  }
  const long double u = GetUnitsPerMetre();
  const long double f = static_cast<long double>(gUnits.UnitsFactor);
  return FormatNum(GetAreaFormatCode(), false, SafeQuotient(static_cast<long double>(area), u * u * f * f));
}

std::string FormatAreaWithUnit(std::int64_t area) { return FormatArea(area) + " " + GetAreaUnitName(); }

void RoundAreaPartsAsShown(std::int64_t whole, std::int64_t known, std::initializer_list<std::int64_t*> parts) {
  std::int64_t sum = 0;
  for (const std::int64_t* p : parts) sum += *p;
  if (sum != whole - known) return;
  const TAreaStep step = AreaStep();
  if (!step.Rounds) return;  // every internal unit is shown
  // The steps the parts must show between them, counted as the whole and
  // the known part are shown.
  std::int64_t left = StepsShown(step, whole) - StepsShown(step, known);
  struct Part {
    std::int64_t* area;
    std::int64_t steps;  // rounded down
    long double lost;    // what rounding down took, in steps
  };
  std::vector<Part> rounded;
  for (std::int64_t* p : parts) {
    std::int64_t down = 0;
    long double lost = 0;
    if (step.Whole) {
      // Rounded down towards minus infinity, what is taken in whole units.
      down = *p / step.Units;
      std::int64_t rest = *p % step.Units;
      if (rest < 0) {
        --down;
        rest += step.Units;
      }
      lost = static_cast<long double>(rest) / static_cast<long double>(step.Units);
    } else {
      const long double exact = static_cast<long double>(*p) / step.Value;
      down = static_cast<std::int64_t>(std::floor(exact));
      lost = exact - static_cast<long double>(down);
    }
    rounded.push_back({p, down, lost});
    left -= down;
  }
  // The parts that lose most take one step more, the first on a tie.
  std::stable_sort(rounded.begin(), rounded.end(), [](const Part& a, const Part& b) { return a.lost > b.lost; });
  for (Part& r : rounded) {
    if (left < 1) break;
    if (r.lost <= 0) continue;
    r.steps += 1;
    left -= 1;
  }
  for (const Part& r : rounded) *r.area = AreaOfSteps(step, r.steps);
}

std::string FormatLength(std::int64_t length) {
  if (length == 0) return "0";
  const long double u = GetUnitsPerMetre();
  const long double f = static_cast<long double>(gUnits.UnitsFactor);
  return FormatNum(gUnits.LengthFormat, false, SafeQuotient(static_cast<long double>(length), u * f));
}

// --- Names chosen by the mode

std::string GetStockListExt() { return ByMode("pnl", "Lnl"); }
std::string GetOrderListExt() { return ByMode("ord", "Lrd"); }
std::string GetCutPlanExt() { return ByMode("pdt", "Ldt"); }
std::string GetCutPlanStockExt() { return ByMode("pdp", "Ldp"); }
std::string GetCutPlanOrderExt() { return ByMode("pdo", "Ldo"); }
std::string GetMaterialsTableExt() { return ByMode("TdM", "TdB"); }
std::string GetLabelLayoutExt() { return ByMode("etc", "etL"); }
std::string GetDocTemplateExt() { return ByMode("MsR", "MsL"); }

std::string GetExportTextExt() { return gGlobal.ExpExtension == 1 ? "csv" : "txt"; }

std::string GetManualPdfPath() {
  if (gInterp.LanguageIndex == 1) return GetHelpFilePath(ByMode("Manuale.pdf", "Manuale_L.pdf"));
  return GetHelpFilePath(ByMode("Manuale_en.pdf", "Manuale_en_L.pdf"));
}

// --- Current and recent cutting plans

std::string GetCurrentCutPlanFile() { return gGlobal.LinearMode ? gUnits.LastPlanFileL : gUnits.LastPlanFileR; }

void SetCurrentCutPlanFile(const std::string& name) {
  (gGlobal.LinearMode ? gUnits.LastPlanFileL : gUnits.LastPlanFileR) = name;
}

void AddRecentCutPlan(const std::string& name) {
  std::string& list = gGlobal.LinearMode ? gUnits.RecentPlansL : gUnits.RecentPlansR;
  const std::string key = UpperText(name);
  std::string rebuilt = MakeField(name);
  int count = 1;
  std::string old = list;
  while (count < kMaxRecentPlans && !old.empty()) {
    const std::string entry = TakeField(old);
    if (UpperText(entry) == key) continue;
    rebuilt += MakeField(entry);
    ++count;
  }
  list = rebuilt;
}

}  // namespace talvem
