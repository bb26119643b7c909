/*
 * Tests the dialog that picks which material to optimise. Each test builds an order grid, writes a
 * one-row materials table in a temporary folder, and registers a handler that runs on the next
 * modal dialog. The handler checks the listed entries and the sizes, then clicks an entry and a
 * button. Afterwards the test checks the bool that ChooseMaterialToOptimize returns and the choice
 * string it writes. A last test calls the two sizing functions directly.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgGrFile.h"
#include "core/TgLibrer_Folders.h"
#include "core/ui/TgLegNum.h"
#include "optimisation/TgAttMat.h"
#include "optimisation/ui/TgAttMat.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

struct OrderRow {
  const char* code;
  const char* material;
  const char* quantity;
};

// Row 0 stays empty and the data starts at row 1. Column 0 holds the code, 1 a reference, 2 the
// material, 3 the quantity, and 4 and 5 a fixed 500 x 400 size; the two rows after the data stay
// empty.
GridData OrderGrid(const std::vector<OrderRow>& rows) {
  GridData grid(9, static_cast<int>(rows.size()) + 3);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid.SetCell(0, r, rows[i].code);
    grid.SetCell(1, r, "Rif " + std::to_string(r));
    grid.SetCell(2, r, rows[i].material);
    grid.SetCell(3, r, rows[i].quantity);
    grid.SetCell(4, r, "500");
    grid.SetCell(5, r, "400");
  }
  return grid;
}

// On the radio button's circle: the rest of its width does not take clicks.
void ClickItem(QRadioButton* item) { QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2)); }

// Reads the entry texts of the dialog's radio group in display order, including the leading "all
// materials" entry.
std::vector<std::string> Entries(QDialog& d) {
  std::vector<std::string> texts;
  auto* group = test::Child<TRadioGroup>(&d, "RadioGroup_Mat");
  for (int i = 0; i < group->Count(); ++i) texts.push_back(FromQ(group->Item(i)->text()));
  return texts;
}

class MaterialChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both folders point at the temporary folder, so the dialog finds Materiali.TdM there.
    gFolders.DataFolder = gFolders.ArchiveFolder = tmp_.Path();
    // The materials table: ROVERE has a description, NOCE is missing.
    GridData table(15, 3);
    const std::vector<std::string> row = {"1", "ROVERE", "Rovere naturale", "4", "2800", "2070", "", "", "",
                                          "",  "",       "",                "",  "",     ""};
    table.SetRowTexts(1, row);
    ASSERT_TRUE(SaveGridFile(table, tmp_.File("Materiali.TdM"), 1));
  }
  test::TempFolder tmp_;
};

TEST_F(MaterialChoice, EachMaterialOnceWithItsDescription) {
  // "Rovere" and "ROVERE" give one entry, with the table's description. "*3" still lists Noce,
  // with an empty description. Row 4 has neither material nor quantity and adds nothing.
  const GridData order = OrderGrid({{"1", "Rovere", "2"}, {"2", "ROVERE", "5"}, {"*3", "Noce", "1"}, {"4", "", ""}});
  std::string choice = "vecchia";
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Scelta dei materiali da ottimizzare");
    EXPECT_EQ(FromQ(test::Child<TRadioGroup>(&d, "RadioGroup_Mat")->title()), " Ottimizzare ... ");
    // The first spelling met stands for the others; starred rows count.
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"  - Tutti i materiali -", "Rovere -> Rovere naturale",
                                                    "Noce -> "}));
    auto* group = test::Child<TRadioGroup>(&d, "RadioGroup_Mat");
    EXPECT_EQ(group->ItemIndex(), 0);
    // Three entries: 3 x 21 + 17 = 80, with the buttons and margins 161.
    EXPECT_EQ(group->height(), 80);
    EXPECT_EQ(d.height(), 161);
    // Item 2 is "Noce -> ". BitBtn1 confirms, so the call returns true with that text as the
    // choice.
    ClickItem(group->Item(2));
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn1"), Qt::LeftButton);
  });
  EXPECT_TRUE(ChooseMaterialToOptimize(order, choice));
  EXPECT_EQ(choice, "Noce -> ");
}

TEST_F(MaterialChoice, AllMaterialsGiveAnEmptyChoice) {
  const GridData order = OrderGrid({{"1", "Rovere", "2"}});
  std::string choice = "vecchia";
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(d.height(), 150);  // 2 x 21 + 17 + 41 + 40 = 140, raised to 150
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn1"), Qt::LeftButton);
  });
  // Confirming the default "all materials" entry (item 0) returns true and empties the earlier
  // "vecchia".
  EXPECT_TRUE(ChooseMaterialToOptimize(order, choice));
  EXPECT_EQ(choice, "");
}

TEST_F(MaterialChoice, CancelGivesNothing) {
  const GridData order = OrderGrid({{"1", "Rovere", "2"}, {"2", "Noce", "2"}});
  std::string choice = "vecchia";
  test::OnNextDialog([](QDialog& d) {
    auto* group = test::Child<TRadioGroup>(&d, "RadioGroup_Mat");
    ClickItem(group->Item(1));
    // Cancel returns false and empties the choice, even after an entry has been picked.
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn2"), Qt::LeftButton);
  });
  EXPECT_FALSE(ChooseMaterialToOptimize(order, choice));
  EXPECT_EQ(choice, "");
}

TEST_F(MaterialChoice, RowsAfterTheLastQuantityAndEmptyMaterials) {
  // Row 2 has no material; row 4 comes after the last row with a quantity.
  const GridData order = OrderGrid({{"1", "Rovere", "2"}, {"2", "", "1"}, {"3", " ", "3"}, {"4", "Faggio", ""}});
  test::OnNextDialog([](QDialog& d) {
    // A material that is empty or a single space is still listed when the row has a quantity.
    // Faggio, after the last quantity, is not.
    EXPECT_EQ(Entries(d), (std::vector<std::string>{"  - Tutti i materiali -", "Rovere -> Rovere naturale", " -> ",
                                                    "  -> "}));
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn2"), Qt::LeftButton);
  });
  std::string choice;
  EXPECT_FALSE(ChooseMaterialToOptimize(order, choice));
}

TEST_F(MaterialChoice, FiftyMaterialsScroll) {
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) names.push_back("MAT" + std::to_string(i));
  std::vector<OrderRow> rows;
  for (const std::string& n : names) rows.push_back({"1", n.c_str(), "1"});
  const GridData order = OrderGrid(rows);
  test::OnNextDialog([](QDialog& d) {
    auto* group = test::Child<TRadioGroup>(&d, "RadioGroup_Mat");
    EXPECT_EQ(group->Count(), 51);
    // 51 x 21 + 17 = 1088, past the 819 that fits. The window stops at 900 and the scroll area
    // takes the rest.
    EXPECT_EQ(group->height(), 51 * 21 + 17);
    EXPECT_EQ(d.height(), 900);
    EXPECT_EQ(group->width(), d.width() - 30);
    auto* scroll = test::Child<QScrollArea>(&d, "ScrollBox2");
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn2"), Qt::LeftButton);
  });
  std::string choice;
  EXPECT_FALSE(ChooseMaterialToOptimize(order, choice));
}

TEST(MaterialChoiceSizes, WindowHeightStaysWithinItsLimits) {
  struct Case {
    int group, height;
    bool scrolls;
  };
  // The window height is the group height plus 81. For 80 that gives 161. Below 150 it is raised
  // to 150: 38 and 69 give 119 and 150. Above 900 it is cut to 900 and scrolls, so 820 would give
  // 901.
  const Case cases[] = {{38, 150, false}, {69, 150, false}, {80, 161, false}, {819, 900, false}, {820, 900, true}};
  for (const Case& c : cases) {
    // Starts at the opposite of the expected value, so the check shows the function writes it in
    // both directions.
    bool scrolls = !c.scrolls;
    EXPECT_EQ(AttMatWindowHeight(c.group, 41, scrolls), c.height) << c.group;
    EXPECT_EQ(scrolls, c.scrolls) << c.group;
  }
  // One entry gives 1 x 21 + 17.
  EXPECT_EQ(AttMatGroupHeight(1), 38);
}

}  // namespace
}  // namespace talvem
