/*
 * Builds the order heading printed with plans from the global order data, joining only the parts
 * that the system parameters switch on, each part after the first led by its translated prefix.
 */
#include "mainwindow/MainWindowState.h"

#include <cmath>

#include "core/TgGlobal_Params.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Clock.h"

namespace talvem {
namespace {

std::string OrderDateText() {
  // NaN fails the comparison, and a date of 1000 or less counts as no date; both give an empty
  // text.
  if (!(gDatiCommessa.OrderDate > 1000) || !std::isfinite(gDatiCommessa.OrderDate)) return {};
  int year = 0, month = 0, day = 0;
  CivilFromDays(static_cast<std::int64_t>(std::floor(gDatiCommessa.OrderDate)), year, month, day);
  return DateToTextChecked(day, month, year);
}

// Blank or switched-off parts are skipped. The prefix goes only between parts, so a heading whose
// title is off starts with the date and no "del".
void AddPart(std::string& heading, bool on, const std::string& prefix, const std::string& value) {
  if (!on || IsBlank(value)) return;
  if (!heading.empty()) heading += " " + Translate(prefix) + " ";
  heading += value;
}

}  // namespace

std::string OrderTitleOrFileBase() {
  if (!IsBlank(gDatiCommessa.OrderTitle)) return gDatiCommessa.OrderTitle;
  return GetFileBaseName(gCurrentFiles.OrderFileName);
}

std::string BuildOrderHeading() {
  std::string heading;
  AddPart(heading, gSysParams.HeadOrderTitle, "", OrderTitleOrFileBase());
  AddPart(heading, gSysParams.HeadOrderDate, "del", OrderDateText());
  AddPart(heading, gSysParams.HeadOperator, "Op.", gDatiCommessa.OrderOperator);
  AddPart(heading, gSysParams.HeadNotes, "*", GetJobNotesText());
  // With no parts the heading stays empty instead of becoming " Commessa: ".
  if (IsBlank(heading)) return {};
  return " " + Translate("Commessa") + ": " + heading;
}

}  // namespace talvem
