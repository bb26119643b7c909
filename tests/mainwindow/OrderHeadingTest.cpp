#include <gtest/gtest.h>

#include <string>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Params.h"
#include "platform/base/Clock.h"

namespace talvem {
namespace {

TEST(OrderHeading, PartsByTheirOptionsEachAfterTheFirstWithItsWord) {
  const double date = static_cast<double>(DaysFromCivil(2026, 1, 15));
  const struct {
    bool title, dateOn, op, notes;
    std::string expected;
  } cases[] = {
      // The note lines one after the other on the heading's single line.
      {true, true, true, true, " Commessa: Cucina Rossi del 15/01/2026 Op. Mario * prima - seconda"},
      {false, true, true, false, " Commessa: 15/01/2026 Op. Mario"},  // the date first: no "del"
      {true, false, false, false, " Commessa: Cucina Rossi"},
      {false, false, false, false, ""},
  };
  for (const auto& k : cases) {
    gDatiCommessa.OrderTitle = "Cucina Rossi";
    gDatiCommessa.OrderOperator = "Mario";
    gDatiCommessa.OrderDate = date;
    gDatiCommessa.OrderNotes = "prima|seconda|";
    gSysParams.HeadOrderTitle = k.title;
    gSysParams.HeadOrderDate = k.dateOn;
    gSysParams.HeadOperator = k.op;
    gSysParams.HeadNotes = k.notes;
    EXPECT_EQ(BuildOrderHeading(), k.expected);
  }
}

TEST(OrderHeading, WithoutTitleTheOrderFileNamesTheOrderAndNoDateBelow1000) {
  gCurrentFiles.OrderFileName = "/lavori/Armadio.ord";
  gDatiCommessa.OrderDate = 1000;
  gSysParams.HeadNotes = false;
  EXPECT_EQ(BuildOrderHeading(), " Commessa: Armadio");
  gCurrentFiles.OrderFileName.clear();
  EXPECT_EQ(BuildOrderHeading(), "");
}

// A date value no calendar day has (a spoiled .dtc file or grid file) shows no date.
TEST(OrderHeading, ADateBeyondTheCalendarShowsNoDate) {
  gCurrentFiles.OrderFileName = "/lavori/Armadio.ord";
  gDatiCommessa.OrderTitle.clear();
  gSysParams.HeadOrderTitle = true;
  gSysParams.HeadOrderDate = true;
  gSysParams.HeadOperator = false;
  gSysParams.HeadNotes = false;
  for (double date : {1e50, 9223372036854775000.0, 2958466.0, -1e300}) {
    gDatiCommessa.OrderDate = date;
    EXPECT_EQ(BuildOrderHeading(), " Commessa: Armadio") << date;
  }
  gDatiCommessa.OrderDate = 2958465.5;  // 31/12/9999, the last day shown
  EXPECT_EQ(BuildOrderHeading(), " Commessa: Armadio del 31/12/9999");
}

}  // namespace
}  // namespace talvem
