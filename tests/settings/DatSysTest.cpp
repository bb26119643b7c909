#include <gtest/gtest.h>

#include <string>

#include "core/TgGlobal_Units.h"
#include "settings/TgDatSys.h"

namespace talvem {
namespace {

TEST(ParamsConversions, TheDefaultKindIsShownAndStoredByItsChoice) {
  const std::pair<std::int64_t, int> shown[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 4}};
  for (const auto& [kind, choice] : shown) EXPECT_EQ(OtzKindToChoice(kind), choice) << kind;
  const std::int64_t stored[] = {0, 2, 3, 4, 5};
  for (int choice = 0; choice < 5; ++choice) EXPECT_EQ(OtzKindFromChoice(choice), stored[choice]);
}

TEST(ParamsConversions, ScaleTextsReadAsTheirFirstWord) {
  EXPECT_EQ(ParseScalePercentText("120 %"), 120);
  EXPECT_EQ(ParseScalePercentText("100%  (scelta consigliata)"), 100);
  EXPECT_EQ(ParseScalePercentText("85%"), 85);
  EXPECT_EQ(ParseScalePercentText("molto"), 0);
  EXPECT_EQ(ScalePercentText(0), "100%  (scelta consigliata)");
  EXPECT_EQ(ScalePercentText(125), "125%");
}

TEST(ParamsConversions, RowHeightFollowsTheFontIncreaseWhenZero) {
  EXPECT_EQ(StoredGridRowHeight(0, 3), 24);
  EXPECT_EQ(StoredGridRowHeight(0, 1), 0);
  EXPECT_EQ(StoredGridRowHeight(20, 3), 20);
  EXPECT_EQ(StoredGridRowHeight(70, 0), 50);
}

TEST(ParamsConversions, TheKerfIsLimitedTo300InTheUnit) {
  SetDecimals(0);
  EXPECT_EQ(ClampKerf(500), 300);
  EXPECT_EQ(ClampKerf(-1), 0);
  SetDecimals(1);
  EXPECT_EQ(ClampKerf(3500), 3000);
  SetDecimals(0);
  EXPECT_FALSE(IsValidUnitFactor(0));
  EXPECT_FALSE(IsValidUnitFactor(-1));
  EXPECT_TRUE(IsValidUnitFactor(0.5));
}

TEST(ParamsPages, ChildPagesAreTitledWithTheirParent) {
  EXPECT_EQ(ParamsPageTitle(71, 1), "Ottimizzazione -> Parametri");
  EXPECT_EQ(ParamsPageTitle(31, 2), "Personalizza -> Interfaccia");
  EXPECT_EQ(ParamsPageTitle(40, 1), "Vari");
  EXPECT_EQ(ParamsPageTitle(40, 4), "Misure");
  EXPECT_EQ(ParamsPageTitle(10, 3), "Dati Utente");
  EXPECT_EQ(CompanyHeaderLine(0), "");
  EXPECT_EQ(CompanyHeaderLine(9), "");
}

}  // namespace
}  // namespace talvem
