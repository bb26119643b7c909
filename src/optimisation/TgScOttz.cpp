/*
 * Keeps the optimisation-kind dialog's working values in gScOttz and converts them to and from its
 * three track-bar positions, while the halve, double and step buttons change them within fixed
 * floors and ranges. ComputeScOttzBars must run before the bar-moved handlers, because it sets the
 * steps those handlers multiply by. A single layout routine drives both writing and reading of
 * configuration lines, so the line order of the files is defined in one place. The dialog is a
 * stored callable, run only when messages are not going to the error log.
 */
#include "optimisation/TgScOttz.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/TgComuni.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe_Query.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// The one instance shared by SetScOttzDialog and ShowScOttzForm; it stays empty until a dialog is
// set.
ScOttzDialog& Dialog() {
  static ScOttzDialog dialog;
  return dialog;
}

// A zero step gives 0 instead of dividing by zero, and BarPosition then lifts that to the bar's
// low end of 1.
double SafeStep(double value, double step) { return step == 0 ? 0.0 : value / step; }

int BarPosition(double x, int low, int high) {
  const double r = std::nearbyint(x);
  return static_cast<int>(std::clamp(r, static_cast<double>(low), static_cast<double>(high)));
}

// One pass over the layout serves the reader and the writer.
void OtzKindConfigLayout(SettingsLines& s, TOtzKindConfig& c) {
  s.OneZero(c.FixMaxTrials);
  s.OneZero(c.EqualPlansPriority);
  s.OneZero(c.RandomPieceOrder);
  s.OneZero(c.PanelsNeededMode);
  // Two "0" lines are written here and their text is dropped on reading, which keeps every later
  // field on the same line.
  for (int i = 0; i < 2; ++i) {  // reserved, ignored when read
    std::string reserved = "0";
    s.Text(reserved);
  }
  s.OneZero(c.MinimiseWhileRunning);
  s.OneZero(c.RandomPanelUse);
  s.OneZero(c.PauseAfterRun);
  s.Text(c.CoverageText);
  s.Text(c.MinutesText);
  s.Text(c.TrialsText);
  s.Int(c.MinutesBar);
  s.Int(c.CoverageBar);
  s.Int(c.TrialsBar);
  s.OneZero(c.SimpleParams);
  s.Int(c.CoverageLevel);
}

}  // namespace

// --- Track bars and buttons

TScOttzBarPositions ComputeScOttzBars() {
  // kMinutesBarMax / 2 is the integer 15, so the minutes bar always lands at 15: for example, 6
  // minutes gives a step of 0.4 and 6 / 0.4 = 15.
  gScOttz.ScOttzMinutesStep = gScOttz.ScOttzWorkMinutes / (kMinutesBarMax / 2);
  // The trials step is never below 100: 6000 trials give a step of 200 and position 30, while 1200
  // trials give 100 and position 12.
  gScOttz.ScOttzTrialsStep = std::max(gScOttz.ScOttzWorkTrials / 30, 100.0);
  TScOttzBarPositions bars;
  bars.Minutes = BarPosition(SafeStep(gScOttz.ScOttzWorkMinutes, gScOttz.ScOttzMinutesStep), 1, kMinutesBarMax);
  bars.Coverage = BarPosition(gScOttz.ScOttzWorkCoverage, kCoverageBarMin, kCoverageBarMax);
  bars.Trials = BarPosition(SafeStep(gScOttz.ScOttzWorkTrials, gScOttz.ScOttzTrialsStep), 1, kTrialsBarMax);
  return bars;
}

void MinutesBarMoved(int position) {
  // The result is rounded to whole minutes: with step 0.4, position 20 gives 8.
  gScOttz.ScOttzWorkMinutes = std::nearbyint(position * gScOttz.ScOttzMinutesStep);
}

void CoverageBarMoved(int position) { gScOttz.ScOttzWorkCoverage = position; }

void TrialsBarMoved(int position) { gScOttz.ScOttzWorkTrials = std::nearbyint(position * gScOttz.ScOttzTrialsStep); }

void HalveScOttzTrials() {
  double& trials = gScOttz.ScOttzWorkTrials;
  trials /= 2;
  // Below 100 the value drops to 0, so 150 becomes 75 and then 0.
  if (trials < 100) trials = 0;
}

void DoubleScOttzTrials() {
  double& trials = gScOttz.ScOttzWorkTrials;
  trials *= 2;
  // Doubling 0 still gives 0, so the floor brings it back to 100.
  if (trials < 100) trials = 100;
}

void HalveScOttzMinutes() {
  double& minutes = gScOttz.ScOttzWorkMinutes;
  minutes /= 2;
  // The 0.1 floor keeps the value positive, so doubling can raise it again.
  if (minutes < 0.1) minutes = 0.1;
}

void DoubleScOttzMinutes() { gScOttz.ScOttzWorkMinutes *= 2; }

void LowerScOttzCoverage() {
  if (gScOttz.ScOttzWorkCoverage > kCoverageBarMin) gScOttz.ScOttzWorkCoverage -= 1;
}

void RaiseScOttzCoverage() {
  if (gScOttz.ScOttzWorkCoverage < kCoverageBarMax) gScOttz.ScOttzWorkCoverage += 1;
}

std::string BuildPrevOtzChoiceText(std::int64_t kind, bool simpleParams, std::int64_t coverageLevel,
                                   const std::string& minutesText, const std::string& coverageText,
                                   const std::string& trialsText) {
  std::string text = GetOtzKindName(kind);
  if (simpleParams)
    text += " - " + GetMinMedMax(coverageLevel);
  else
    text += " - T=" + minutesText + " C=" + coverageText + "% - N=" + trialsText;
  return Translate("Scelta precedente") + ":  " + text;
}

// --- Configuration files

std::vector<std::string> WriteOtzKindConfigLines(const TOtzKindConfig& config) {
  SettingsLines s = SettingsLines::Writer();
  TOtzKindConfig c = config;
  OtzKindConfigLayout(s, c);
  std::vector<std::string> lines = s.Lines();
  lines.resize(kOtzKindConfigLines - 1);
  lines.push_back(kOtzKindConfigMarker);
  return lines;
}

TOtzKindConfig ReadOtzKindConfigLines(const std::vector<std::string>& lines, bool& bad) {
  SettingsLines s = SettingsLines::Reader(lines);
  TOtzKindConfig c;
  OtzKindConfigLayout(s, c);
  // The flag is only ever set here, never cleared, so one flag can gather the result of several
  // reads.
  if (s.Bad()) bad = true;
  return c;
}

bool SaveOtzKindConfigFile(const FilePath& fileName, const TOtzKindConfig& config) {
  if (IsBlank(fileName.Path())) return false;
  return WriteSettingsFile(fileName, WriteOtzKindConfigLines(config));
}

bool LoadOtzKindConfigFile(const FilePath& fileName, TOtzKindConfig& config) {
  if (IsBlank(fileName.Path())) return false;
  const std::optional<std::vector<std::string>> lines = ReadTextLines(fileName);
  if (!lines) return false;
  bool bad = false;
  config = ReadOtzKindConfigLines(*lines, bad);
  // The config has already been replaced, including any fields that read as 0 because a number was
  // bad.
  ReportBadNumbers(bad);
  return true;
}

// --- The dialog

bool ShowScOttzForm() {
  // Nobody is in front to choose (the messages go to the error log): the run
  // is given up as when the window is cancelled, and the log says so.
  if (gMessages.ToErrorLog) {
    AppendErrorLog(Translate("Tipo ottimizzazione") + " - " + Translate("Annulla"));
    return false;
  }
  // With no dialog installed, the answer is false, the same as a cancel.
  return Dialog() ? Dialog()() : false;
}

void SetScOttzDialog(ScOttzDialog dialog) { Dialog() = std::move(dialog); }

}  // namespace talvem
