#pragma once
// What the parameters window works with besides its controls: its modes,
// pages and tree of groups, the conversions its pages apply when a setting
// is shown and read back, the backup kept while the defaults are on trial,
// and the company heading lines that mode 3 edits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "platform/base/UnitState.h"

namespace talvem {

// --- Company heading lines

inline constexpr int kCompanyHeaderLineCount = 8;
// Kept in the data folder, one line each, Windows-1252 with CR LF.
inline constexpr const char* kCompanyHeaderFileName = "RigheInd.dat";

struct TgCompanyHeaderState {
  // The lines documents print for "[RigaInd1]" .. "[RigaInd8]".
  std::array<std::string, kCompanyHeaderLineCount> CompanyHeaderLines;
};
TALVEM_UNIT_STATE(TgCompanyHeaderState, gCompanyHeader);

std::string GetCompanyHeaderPath();
// Empty lines, then the file (a missing file leaves them empty).
void ReadCompanyHeaderLines();
// True when the file was written; a failure is reported.
bool WriteCompanyHeaderLines();
// Line n (1..8), empty for any other number.
std::string CompanyHeaderLine(int n);

// --- Modes, pages and the tree of groups

// 1 "Programma", 2 "Generali", 3 "Utente", 4 "Misure".
struct TgDatSysState {
  int ParamsWindowMode = 1;
  // The last parameter-set file loaded or saved in this run.
  std::string LastParamSetPath;
  // The search index file is rewritten only when it existed at the first
  // close of the window in this run.
  bool IndexFileFirstWrite = true;
};
TALVEM_UNIT_STATE(TgDatSysState, gDatSys);

// "Parametri Programma", "Parametri Generali", "Parametri Utente", "Parametri Misure".
std::string ParamsWindowCaption(int mode);

struct TParamsNode {
  int Page = 0;
  std::string Text;  // Italian, translated when shown
  std::vector<TParamsNode> Children;
};
// The groups of the mode, in their order; the first is selected on opening.
std::vector<TParamsNode> ParamsTreeOfMode(int mode);
// The page's title: the node's word, a child's joined to its parent's by
// " -> " (translated); page 40 reads "Misure" in mode 4.
std::string ParamsPageTitle(int page, int mode);
// Every page number, in the order of the page control.
const std::vector<int>& ParamsPageNumbers();

// --- Conversions of the pages

// The default-kind choice: shown item 0 "Standard", 1 "Elaborata",
// 2 "Automatica", 3 "Combinata", 4 "A scelta".
int OtzKindToChoice(std::int64_t kind);
std::int64_t OtzKindFromChoice(int choice);
// "120 %" or "100%  (scelta consigliata)" read as 120 and 100.
int ParseScalePercentText(const std::string& text);
// The item text of a scale percentage (0 counts as 100).
std::string ScalePercentText(int percent);
// The scale a text of the box stores: the one held when the text shows it
// (0 shows as 100 and stays 0).
int StoredScalePercent(const std::string& text, int held);
// At most 50; 0 with a font increase above 1 becomes 2 x increase + 18.
int StoredGridRowHeight(int rowHeight, int fontDelta);
// 0 .. 300 in the measuring unit.
TDim ClampKerf(TDim kerf);
// A custom unit factor must be above 0: every length conversion divides by it.
bool IsValidUnitFactor(double factor);
// --- The measuring unit of the lengths

// What a length means: its decimals, its unit and the internal units a
// metre holds.
struct TUnitScale {
  std::int64_t Decimals = 0;
  int MeasureUnit = 0;
  double UnitsPerMetreCustom = 0;
  double UnitsPerMetre = 1000;  // of the unit itself
  double PerMetre = 1000;       // internal units: UnitsPerMetre times UnitsFactor
  std::string UnitName;
  bool operator==(const TUnitScale& other) const {
    return Decimals == other.Decimals && MeasureUnit == other.MeasureUnit && PerMetre == other.PerMetre &&
           UnitsPerMetre == other.UnitsPerMetre;
  }
};
TUnitScale CurrentUnitScale();
// The decimals, the unit and the custom factor of the scale made current.
void ApplyUnitScale(const TUnitScale& scale);
// A value of one scale in the other with its physical size (power 2 for an
// area), to the nearest internal unit, halves away from zero as numbers are
// shown.
TDim ConvertDimScale(TDim value, const TUnitScale& from, const TUnitScale& to, int power = 1);
// Whether the other scale holds the value as it is (no rounding).
bool ConvertsExactly(TDim value, const TUnitScale& from, const TUnitScale& to, int power = 1);
// The value in the other scale's unit with the digits it needs (up to six):
// what a length is, beside what the other scale can show of it.
std::string ExactDimText(TDim value, const TUnitScale& from, const TUnitScale& to, int power = 1);
// A dimension text of one scale as the other shows it; nullopt when it is
// not a number. The current scale is left as it was.
std::optional<std::string> ConvertDimText(const std::string& text, const TUnitScale& from, const TUnitScale& to,
                                          int power = 1);
// Every length of the system parameters (and the remnant's smallest area),
// with the power its conversion takes.
struct TParamLength {
  TDim* Value;
  int Power;
};
std::vector<TParamLength> SystemParamLengths();
// The power of a length of the system parameters (1 for any other value).
int SystemParamPower(const TDim* value);
// A length of the system parameters (value names which) within the limits
// the parameters window keeps in the scale given, as a typed one is: the
// blade from 0 to 300 of the unit (ClampKerf), every other from 0 to the
// longest.
TDim ClampParamLength(const TDim* value, TDim length, const TUnitScale& scale);
// Every length from one scale into the other, within the window's limits
// there (ClampParamLength).
void ConvertSystemParamLengths(const TUnitScale& from, const TUnitScale& to);
// The stock or the order grid of the open plan holds rows: their sizes are
// texts read in whatever unit is current.
bool OpenPlanGridsHoldRows();

// A PDF page factor below 0.01 becomes 1.332.
double StoredPdfScaleFactor(double factor);
// The user's stock words: both blank clear them and the feminine gender.
void StorePanelWords(const std::string& singular, const std::string& plural, bool feminine);
// "su una nuova pagina" of the print of all plans: on with the piece summary
// when it is ticked and shown, or when "solo il piano di taglio" is shown and
// not ticked.
bool StoredSummaryNewPage(bool summary, bool newPageTicked, bool newPageShown, bool onlyPlanShown,
                          bool onlyPlanTicked);
// The help number a hint names: a hint longer than 70 characters holding
// "\xA7" names the number written after it (at most 10 characters); -1 when
// it names none or a number not above 0.
int HintHelpNumber(const std::string& hint);
// QuoteVatIncluded set and written into the system parameters file of the
// work mode in its line alone (WriteSystemParamsLineInForce).
bool WriteQuoteVatIncluded(bool included);

// --- Per-material parameter sets

// The set of the material: its name with the parameter-set extension in the
// archive folder.
std::string MaterialParamSetPath(const std::string& material);

// --- Search over the captions

inline constexpr const char* kParamsSearchIndexName = "Memo_Cerca_DatSyS.txt";
std::string GetParamsSearchIndexPath();
// One line of the index: the caption trimmed with two blanks, closed by "|"
// (a "|" inside becomes a blank), then the page number.
std::string SearchIndexLine(const std::string& caption, int page);
// The caption of an index line.
std::string SearchIndexCaption(const std::string& line);
// The page number of an index line; 0 when there is none.
int SearchIndexPage(const std::string& line);
// The lines whose upper-cased text holds the trimmed, upper-cased text.
std::vector<std::string> SearchIndexMatches(const std::vector<std::string>& index, const std::string& text);
// The index as its file keeps it: caption, "   |   ", page title, "   |   3".
std::vector<std::string> SearchIndexFileLines(const std::vector<std::string>& index, int mode);
// Writes the file unless it was missing at the first write of this run.
void WriteParamsSearchIndex(const std::vector<std::string>& index, int mode);

// --- Defaults on trial

// "dati.tmp" in the temporary folder.
std::string GetParamsBackupPath();
// The settings in memory written to the backup, then the defaults. Nothing
// changes (false) when the backup could not be written: a later "Annulla"
// would otherwise bring back an older backup.
bool LoadParamsDefaultsWithBackup();
// The choice made on the defaults: the settings in memory read back from the
// backup when restore, and the backup removed either way.
void EndParamsBackup(bool restore);

}  // namespace talvem
