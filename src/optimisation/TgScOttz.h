#pragma once
// The optimisation-kind dialog "Tipo ottimizzazione": the working values it
// edits (coverage, minutes, trials) with the rules of its track bars and of
// its halve and double buttons, the summary of the last choice, and the
// configuration files in which the user keeps named sets of its controls
// (extension "~02" in the data folder).
//
// The dialog itself is installed by the windows library (SetScOttzDialog);
// without it ShowScOttzForm answers as if the user had cancelled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TgLibrer_Format.h"
#include "platform/base/FilePath.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr const char* kOtzKindConfigExt = "~02";
inline constexpr const char* kOtzKindConfigMarker = "ScNfilVx9Ukj";
inline constexpr int kOtzKindConfigLines = 28;

// Ranges of the three track bars and the format codes of their edits.
inline constexpr int kMinutesBarMax = 30;   // TrackBar1: 1 .. 30
inline constexpr int kCoverageBarMin = 70;  // TrackBar2: 70 .. 100
inline constexpr int kCoverageBarMax = 100;
inline constexpr int kTrialsBarMax = 60;    // TrackBar3: 1 .. 60
inline constexpr TNumFormatCode kCoverageFormat = 26;
inline constexpr TNumFormatCode kMinutesFormat = 20;
inline constexpr TNumFormatCode kTrialsFormat = 3;

struct TgScOttzState {
  // Copies of Coverage, MaxMinutes and MaxTrials while the dialog is open;
  // written back only when a kind is chosen.
  double ScOttzWorkCoverage = 0;
  double ScOttzWorkMinutes = 0;
  double ScOttzWorkTrials = 0;
  // The value of one step of the minutes and of the trials bar.
  double ScOttzMinutesStep = 0;
  double ScOttzTrialsStep = 0;
  // False while the dialog sets its own controls: the bars and the halve
  // and double buttons then do nothing.
  bool ScOttzTrackBarSync = false;
  bool ScOttzChosen = false;  // a kind button was pressed
  // The help page shown last in the dialog's help box.
  std::int64_t ScOttzLastHelpTag = -1;
  std::string ScOttzHelpPath;
  // The summary of the last choice, shown at the next opening.
  std::string PrevOtzChoiceText;
  // "Mettere in pausa a fine ottimizzazione": lock the program after the run
  // (with the access-control policy 2).
  bool PauseAfterRun = false;
};
TALVEM_UNIT_STATE(TgScOttzState, gScOttz);

// --- Track bars and buttons on the working values

struct TScOttzBarPositions {
  int Minutes = 1;   // TrackBar1
  int Coverage = 70; // TrackBar2
  int Trials = 1;    // TrackBar3
};
// Sets the two steps from the working values and gives the positions that
// show them: the minutes bar in its middle, the coverage bar at the rounded
// coverage, the trials bar at trials / step; each within its range.
TScOttzBarPositions ComputeScOttzBars();
// The working values after a bar was moved to the position.
void MinutesBarMoved(int position);
void CoverageBarMoved(int position);
void TrialsBarMoved(int position);
// The halve and double buttons.
void HalveScOttzTrials();
void DoubleScOttzTrials();
void HalveScOttzMinutes();
void DoubleScOttzMinutes();
void LowerScOttzCoverage();
void RaiseScOttzCoverage();

// The summary of a choice: "Scelta precedente:  " and the kind's name, then
// " - " and "Min", "Med" or "Max" with the simple parameters, else
// " - T=" minutes " C=" coverage "% - N=" trials (the texts of the edits).
std::string BuildPrevOtzChoiceText(std::int64_t kind, bool simpleParams, std::int64_t coverageLevel,
                                   const std::string& minutesText, const std::string& coverageText,
                                   const std::string& trialsText);

// --- Configuration files

// The controls that a configuration file keeps.
struct TOtzKindConfig {
  bool FixMaxTrials = false;        // CheckBox1
  bool EqualPlansPriority = false;  // CheckBox11
  bool RandomPieceOrder = false;    // CheckBox2
  bool PanelsNeededMode = false;    // CheckBox20
  bool MinimiseWhileRunning = false;  // CheckBox5
  bool RandomPanelUse = false;      // CheckBox6
  bool PauseAfterRun = false;       // CheckBox7
  std::string CoverageText;         // Edit10
  std::string MinutesText;          // Edit11
  std::string TrialsText;           // Edit12
  std::int64_t MinutesBar = 0;      // TrackBar1
  std::int64_t CoverageBar = 0;     // TrackBar2
  std::int64_t TrialsBar = 0;       // TrackBar3
  bool SimpleParams = false;        // RadioButton2_ParOpt
  std::int64_t CoverageLevel = 0;   // item of RadioGroup1_Cop
  friend bool operator==(const TOtzKindConfig&, const TOtzKindConfig&) = default;
};
std::vector<std::string> WriteOtzKindConfigLines(const TOtzKindConfig& config);
// Missing lines read as false, empty or 0; bad is set when a number line
// did not read as a number. Reading stops after line 17.
TOtzKindConfig ReadOtzKindConfigLines(const std::vector<std::string>& lines, bool& bad);
// Writes the file (nothing for a blank name); a failure is reported and
// gives false.
bool SaveOtzKindConfigFile(const FilePath& fileName, const TOtzKindConfig& config);
// Reads the file into config; false (config unchanged, no message) for a
// blank name or a file that cannot be read. Bad numbers are reported once.
bool LoadOtzKindConfigFile(const FilePath& fileName, TOtzKindConfig& config);

// --- The dialog

// Opens the dialog; true when a kind was chosen, which is then in RunOtzKind
// with the run parameters stored.
bool ShowScOttzForm();
using ScOttzDialog = std::function<bool()>;
void SetScOttzDialog(ScOttzDialog dialog);

}  // namespace talvem
