#pragma once
// The scale of every length (the decimals of the dimensions), the measuring
// unit with its names, the conversions of lengths, areas and metres to and
// from text, the names chosen by the work mode alone, and the current and
// recent cutting plans of each mode. Nothing else multiplies or divides by
// the scale.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/TgGlobal_Types.h"
#include "core/TgLibrer_Format.h"
#include "platform/base/UnitState.h"

namespace talvem {

// 0 "mm", 1 "cm", 2 "mm/10", 3 custom ("Personalizzata"); any other value
// counts as "mm".
using TMeasureUnit = int;

inline constexpr double kDefaultUnitsPerMetreCustom = 3937.0078740157483;  // 100000 / 25.4

struct TgUnitsState {
  std::int64_t Decimals = 0;     // "N. decimali nelle misure"
  std::int64_t UnitsFactor = 1;  // internal units per unit of measure
  std::int64_t DimFormat = 0;    // format code of dimensions
  TMeasureUnit MeasureUnit = 0;
  std::string UnitNameArea = "mq";
  std::string UnitNameLength = "m";
  std::string UnitNameCustom = "in/100";
  double UnitsPerMetreCustom = kDefaultUnitsPerMetreCustom;
  TNumFormatCode AreaFormat = 15;    // areas in panel mode
  TNumFormatCode LengthFormat = 15;  // lengths in metres, and "areas" in bar mode

  // Current cutting plan and recent plans (a "|"-closed list, newest first)
  // of panel mode (R) and of bar mode (L).
  std::string LastPlanFileR;
  std::string LastPlanFileL;
  std::string RecentPlansR;
  std::string RecentPlansL;
};
TALVEM_UNIT_STATE(TgUnitsState, gUnits);

inline constexpr int kMaxRecentPlans = 15;

// --- Scale and unit

// Keeps the value given; 1 gives factor 10 and code 21, 2 gives 100 and 10,
// any other value 1 and 0.
void SetDecimals(std::int64_t decimals);
double GetUnitsPerMetre();
// The thickest blade the parameters take: 300 of the measuring unit, in
// internal units.
std::int64_t GetKerfLimit();
std::string GetUnitName();
// "   (" + unit name + ")".
std::string GetUnitSuffix();
std::string GetSquareUnitName();
std::string GetLengthUnitName();
// The square unit in panel mode, the length unit in bar mode.
std::string GetAreaUnitName();
std::string GetLengthUnitSuffix();
TNumFormatCode GetAreaFormatCode();
// Files written before the custom unit existed get its defaults.
void EnsureCustomUnits();

// --- Dimensions

// The text read under DimFormat, scaled and rounded (halves to even); 0 with
// bad set (never cleared) when it is not a number or does not fit.
TDim ParseDimFlag(const std::string& text, bool& bad);
TDim ParseDimQuiet(const std::string& text);
std::string FormatDim(TDim value);
// A length as files hold it: FormatDim without thousands grouping.
std::string FormatDimUngrouped(TDim value);
std::string FormatDimB(TDim value);
std::string FormatDimOrBlank(TDim value);
// "1200x600" in panel mode, the first size alone in bar mode.
std::string FormatSize(TDim first, TDim second);
// " (S=" + kerf + ") ".
std::string FormatKerf();
// A bar row's second size is one metre.
std::string GetSecondDimText(const std::string& cellText);
// Capped at the run's cut limit when it has one.
std::int64_t ClampToMaxWidth(std::int64_t value);
std::int64_t ClampToMaxHeight(std::int64_t value);

// --- Areas and lengths in (square) metres

// area is the product of two dimensions. Zero shows as "0" whatever the code.
std::string FormatArea(std::int64_t area);
std::string FormatAreaWithUnit(std::int64_t area);
// The areas of the parts of a whole as FormatArea shows them. The parts are
// what is left of whole once known is taken off (the waste of the stock
// used, once the pieces are taken off): each is rounded to the last digit
// shown, and those that lose most by rounding down take the digits left over
// (largest remainder), so that the figures shown of known and of the parts
// add up to the figure shown of whole. Parts that do not add up to whole
// less known are left as they are.
void RoundAreaPartsAsShown(std::int64_t whole, std::int64_t known, std::initializer_list<std::int64_t*> parts);
std::string FormatLength(std::int64_t length);

// --- Names chosen by the mode (extensions without the dot)

std::string GetStockListExt();
std::string GetOrderListExt();
std::string GetCutPlanExt();
std::string GetCutPlanStockExt();
std::string GetCutPlanOrderExt();
std::string GetMaterialsTableExt();
std::string GetLabelLayoutExt();
std::string GetDocTemplateExt();
std::string GetExportTextExt();
std::string GetManualPdfPath();

// --- Current and recent cutting plans of the current mode

std::string GetCurrentCutPlanFile();
void SetCurrentCutPlanFile(const std::string& name);
// The name goes to the head of the recent list, any other spelling of it
// leaves; at most 15 names are kept.
void AddRecentCutPlan(const std::string& name);

}  // namespace talvem
