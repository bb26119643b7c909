/*
 * Tests the grid sort dialog: ShowGridSortDialog shows it over a GridData whose row 0 holds the
 * headers, and OpenSortDialog sorts without showing it. Each handler queued with
 * test::OnNextDialog picks the column in ComboBox1 and the kind and direction among radio buttons
 * named group_index. It then presses BitBtn1 to sort, or BitBtn2 or the window's close to leave.
 * Afterwards the grid's columns are read back. The tests expect whole rows to move, equal keys to
 * keep their order and column 0 to keep its numbers. A 1500-row sort runs only after a question
 * answered through ui::Scripted().
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabOrd.h"
#include "core/ui/TgTabOrd.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

// Four rows keyed by their material (column 2); two rows share a quantity.
GridData OrderGrid() {
  // Six columns by six rows: headers in row 0, data in rows 1 to 4, and row 5 empty, which is why
  // every column read below ends with an empty text.
  GridData g(6, 6);
  g.SetRowTexts(0, {"N.", "Riferimento", "Materiale", "Numero", "Consegna", "Note"});
  g.SetRowTexts(1, {"1", "Anta", "MDF", "10", "1/1/2024", "a"});
  g.SetRowTexts(2, {"2", "Fianco", "MDF", "9", "31/12/2023", "b"});
  g.SetRowTexts(3, {"3", "Ripiano", "Noce", "2", "15/06/2023", "c"});
  g.SetRowTexts(4, {"4", "Zoccolo", "MDF", "9", "02/02/2022", "d"});
  return g;
}

// Reads rows 1 to lastRow of one column; Cell takes the column first, then the row.
Texts Column(const GridData& g, int col, int lastRow = 5) {
  Texts cells;
  for (int row = 1; row <= lastRow; ++row) cells.push_back(g.Cell(col, row));
  return cells;
}

template <typename T>
T* Find(QDialog& d, const char* name) {
  // A missing widget is reported by name but still returned as null, so callers assert before
  // using it.
  T* w = test::Child<T>(&d, name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

QRadioButton* Item(QDialog& d, const char* group, int index) {
  // Radio buttons are named by group and index, as in RadioGroup_Tp_1 for the second sort kind.
  return Find<QRadioButton>(d, (std::string(group) + "_" + std::to_string(index)).c_str());
}

void ClickItem(QDialog& d, const char* group, int index) {
  QRadioButton* item = Item(d, group, index);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isVisible()) << group << " " << index;
  // Clicks near the left edge at mid-height, inside the button, then checks that it became
  // checked.
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
  EXPECT_TRUE(item->isChecked());
}

void Click(QDialog& d, const char* name) {
  auto* b = Find<QPushButton>(d, name);
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton);
}

std::string Text(QDialog& d, const char* label) { return FromQ(Find<QLabel>(d, label)->text()); }

class TabOrdForm : public ::testing::Test {
 protected:
  // All three folders point to one temporary folder, so files a test writes there are found
  // whichever of these folders the code reads.
  void SetUp() override { gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = tmp_.Path(); }
  test::TempFolder tmp_;
};

TEST_F(TabOrdForm, OpensOnTheCallersChoiceAndSortsANumberColumn) {
  GridData g = OrderGrid();
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Ordina Commessa");
    EXPECT_EQ(Text(d, "Label1"), "Commessa");
    EXPECT_EQ(Text(d, "Label4"), "4 elementi da ordinare");
    auto* columns = Find<QComboBox>(d, "ComboBox1");
    ASSERT_EQ(columns->count(), 6);
    EXPECT_EQ(FromQ(columns->itemText(4)), "Consegna");
    EXPECT_EQ(columns->currentIndex(), 3);
    EXPECT_TRUE(Item(d, "RadioGroup_Tp", 1)->isChecked()) << "Numerica";
    EXPECT_TRUE(Item(d, "RadioGroup_Cre", 1)->isChecked()) << "Crescente";
    EXPECT_FALSE(Find<QProgressBar>(d, "ProgressBar1")->isVisible());
    EXPECT_FALSE(Find<TStringGrid>(d, "StringGrid1")->isVisible());
    Click(d, "BitBtn1");
    // Sorting closes the dialog.
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(ShowGridSortDialog(g, "Ordina Commessa", "Commessa", 3, 1, 1, 2, true, true));
  // Numeric ascending gives 2, 9, 9, 10; in text order 10 would come before 2.
  EXPECT_EQ(Column(g, 3), (Texts{"2", "9", "9", "10", ""}));
  EXPECT_EQ(Column(g, 1), (Texts{"Ripiano", "Fianco", "Zoccolo", "Anta", ""})) << "equal keys keep their order";
  EXPECT_EQ(Column(g, 0), (Texts{"1", "2", "3", "4", ""})) << "the row numbers stay";
  // Nothing is asked or shown for a four-row sort.
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(TabOrdForm, SortsByTheColumnKindAndDirectionChosen) {
  struct Case {
    const char* name;
    int col, type, direction;
    Texts references;
  };
  // Type and direction index the radio buttons. Type 3 with direction 2 puts dates and numbers
  // largest first (2024 down to 2022, 10 down to 2) but the MDF rows before Noce. The last case
  // sorts numbers as text, "10" < "2" < "9", hence Anta, Ripiano, Fianco, Zoccolo.
  const Case cases[] = {
      {"text descending", 1, 0, 0, {"Zoccolo", "Ripiano", "Fianco", "Anta", ""}},
      {"dates ascending", 4, 2, 1, {"Zoccolo", "Ripiano", "Fianco", "Anta", ""}},
      {"dates auto", 4, 3, 2, {"Anta", "Fianco", "Ripiano", "Zoccolo", ""}},
      {"numbers auto", 3, 3, 2, {"Anta", "Fianco", "Zoccolo", "Ripiano", ""}},
      {"text auto", 2, 3, 2, {"Anta", "Fianco", "Zoccolo", "Ripiano", ""}},
      {"numbers as text", 3, 0, 1, {"Anta", "Ripiano", "Fianco", "Zoccolo", ""}},
  };
  for (const Case& c : cases) {
    GridData g = OrderGrid();
    test::OnNextDialog([&c](QDialog& d) {
      Find<QComboBox>(d, "ComboBox1")->setCurrentIndex(c.col);
      ClickItem(d, "RadioGroup_Tp", c.type);
      ClickItem(d, "RadioGroup_Cre", c.direction);
      Click(d, "BitBtn1");
    });
    EXPECT_TRUE(ShowGridSortDialog(g, "Ordina", "", 3, 1, 1, 2, true, true)) << c.name;
    EXPECT_EQ(Column(g, 1), c.references) << c.name;
  }
}

TEST_F(TabOrdForm, DatesKeepTheirTexts) {
  GridData g = OrderGrid();
  test::OnNextDialog([](QDialog& d) {
    Find<QComboBox>(d, "ComboBox1")->setCurrentIndex(4);
    ClickItem(d, "RadioGroup_Tp", 2);
    ClickItem(d, "RadioGroup_Cre", 1);
    Click(d, "BitBtn1");
  });
  EXPECT_TRUE(ShowGridSortDialog(g, "", "", 3, 1, 1, 2, true, true));
  // Dates compare as day/month/year, 02/02/2022 first and 1/1/2024 last, and each keeps its
  // written form.
  EXPECT_EQ(Column(g, 4), (Texts{"02/02/2022", "15/06/2023", "31/12/2023", "1/1/2024", ""}));
  // The notes column moves with its rows.
  EXPECT_EQ(Column(g, 5), (Texts{"d", "c", "b", "a", ""}));
}

TEST_F(TabOrdForm, CloseLeavesTheGridAsItWas) {
  GridData g = OrderGrid();
  test::OnNextDialog([](QDialog& d) {
    ClickItem(d, "RadioGroup_Cre", 0);
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ShowGridSortDialog(g, "Ordina", "", 3, 1, 1, 2, true, true));
  test::OnNextDialog([](QDialog& d) { d.close(); });
  EXPECT_FALSE(ShowGridSortDialog(g, "Ordina", "", 3, 1, 1, 2, true, true));
  // Both ways of leaving return false and leave the quantities 10, 9, 2, 9 as they were, even
  // after the direction was changed.
  EXPECT_EQ(Column(g, 3), (Texts{"10", "9", "2", "9", ""}));
}

TEST_F(TabOrdForm, DefaultCaptionAndAShortenedSubtitle) {
  GridData g = OrderGrid();
  const std::string subtitle = "Commessa numero 12 del cliente Falegnameria Rossi e figli, consegna a marzo";
  test::OnNextDialog([](QDialog& d) {
    // An empty caption falls back to "Ordinamento Dati".
    EXPECT_EQ(FromQ(d.windowTitle()), "Ordinamento Dati");
    const std::string shown = Text(d, "Label1");
    // Cut at a blank within 60 characters, the cut marked.
    EXPECT_EQ(shown, "Commessa numero 12 del cliente Falegnameria Rossi e figli, ...");
    EXPECT_TRUE(Item(d, "RadioGroup_Tp", 0)->isChecked()) << "Alfanumerica";
    EXPECT_TRUE(Item(d, "RadioGroup_Cre", 0)->isChecked()) << "Decrescente";
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ShowGridSortDialog(g, "", subtitle, 1, 1, 1, 2, false, false));
}

// 1500 rows in order but for the last, which holds the smallest key.
GridData LongGrid() {
  GridData g(3, 1502);
  g.SetRowTexts(0, {"N.", "Chiave", "Nome"});
  for (int row = 1; row <= 1500; ++row)
    g.SetRowTexts(row, {std::to_string(row), std::to_string(row), "r" + std::to_string(row)});
  // With key 0, row 1500 comes first in an ascending sort, so r1500 moves to the top and every
  // other row moves down by one.
  g.SetCell(1, 1500, "0");
  return g;
}

TEST_F(TabOrdForm, ALargeSortAsksFirstAndNoLeavesTheGrid) {
  for (const int answer : {ui::kNo, ui::kYes}) {
    ui::Scripted().Clear();
    GridData g = LongGrid();
    test::OnNextDialog([answer](QDialog& d) {
      // The count is written with a dot as the thousands separator.
      EXPECT_EQ(Text(d, "Label4"), "1.500 elementi da ordinare");
      ui::Scripted().QueueAnswer(answer);
      Click(d, "BitBtn1");
      auto* bar = Find<QProgressBar>(d, "ProgressBar1");
      // The progress bar shows only when the sort goes ahead, and it ends full at 1500.
      EXPECT_EQ(bar->isVisibleTo(&d), answer == ui::kYes);
      if (answer == ui::kYes) {
        EXPECT_EQ(bar->maximum(), 1500);
        EXPECT_EQ(bar->value(), 1500);
      }
    });
    EXPECT_EQ(ShowGridSortDialog(g, "Ordina", "", 1, 1, 1, 1, true, true), answer == ui::kYes);
    const auto asked = ui::Scripted().Texts(ui::Shown::kQuestion);
    // Exactly one question is asked, whatever the answer.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "L'ordinamento pu\xF2 richiedere alcuni minuti. Continuo?");
    if (answer == ui::kNo) {
      EXPECT_EQ(g.Cell(2, 1), "r1");
      EXPECT_EQ(g.Cell(2, 1500), "r1500");
    } else {
      EXPECT_EQ(g.Cell(2, 1), "r1500");
      EXPECT_EQ(g.Cell(2, 2), "r1");
      EXPECT_EQ(g.Cell(2, 1500), "r1499");
      // Column 0 keeps "1" in row 1 although the row's other cells changed.
      EXPECT_EQ(g.Cell(0, 1), "1");
    }
  }
}

TEST_F(TabOrdForm, ASortAtOnceNeedsNoDialog) {
  GridData g = OrderGrid();
  // kSortDescending sorts at once with no dialog, so no handler is queued; the quantities come out
  // 10, 9, 9, 2 with Fianco still before Zoccolo.
  EXPECT_TRUE(OpenSortDialog(g, "", "", 3, 1, 1, 4, kSortDescending, 1, 0, true));
  EXPECT_EQ(Column(g, 3), (Texts{"10", "9", "9", "2", ""}));
  EXPECT_EQ(Column(g, 1), (Texts{"Anta", "Fianco", "Zoccolo", "Ripiano", ""}));
}

TEST_F(TabOrdForm, ControlsAreTranslatedWhenShown) {
  // Each dictionary line is a source text and its translation, each ended by a pipe, in CR-LF
  // lines; Lingua.dat selects language 2 before LoadLanguageSetting reads it.
  test::WriteBytes(tmp_.File("Dizionario.dat"),
                   test::CrLf({"Ordina|Sort|", "Chiudi|Close|", "Ordinamento Dati|Data sorting|",
                               "Tipo colonna|Column type|", "Numerica|Numeric|",
                               "elementi da ordinare|items to sort|"}));
  test::WriteBytes(tmp_.File("Lingua.dat"), test::CrLf({"2"}));
  LoadLanguageSetting();
  GridData g = OrderGrid();
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Data sorting");
    EXPECT_EQ(FromQ(Find<QPushButton>(d, "BitBtn1")->text()), "Sort");
    EXPECT_EQ(FromQ(Find<QPushButton>(d, "BitBtn2")->text()), "Close");
    EXPECT_EQ(FromQ(Item(d, "RadioGroup_Tp", 1)->text()), "Numeric");
    EXPECT_EQ(Text(d, "Label1"), "Ordina") << "the caller's subtitle as given";
    // Only the fixed words of the count line are translated; the number stays in front.
    EXPECT_EQ(Text(d, "Label4"), "4 items to sort");
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ShowGridSortDialog(g, "", "Ordina", 3, 1, 1, 2, true, true));
}

}  // namespace
}  // namespace talvem
