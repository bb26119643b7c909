/*
 * Tests the table sort routines: the plain row sort, the question asked before a long sort, and
 * the sort dialog's helpers that set the range, choose the kind and direction, and report
 * progress. Each test builds a grid with KeyGrid or LongGrid, sorts it, and reads columns back
 * with Column. The shared gTabOrd record is read after each call. The scripted user interface
 * supplies queued yes/no answers and records every message, question and the busy cursor's depth.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/TgMessag.h"
#include "core/TgOrdina.h"
#include "core/TgTabOrd.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "support/RecordingWaitView.h"

namespace talvem {
namespace {

// Row 0 captions; column 0 the row codes, column 1 the sort keys, column 2 a
// label that tells the rows apart; the key column of the range is column 1.
GridData KeyGrid(const std::vector<std::string>& keys) {
  // The grid has three columns, and one row more than the caption row plus the keys, so it ends
  // with a blank row. With three keys that spare row is row 4, which the second grid of
  // MovesFromTheFirstMovedColumnOverTheKeyRowsOnly fills in.
  GridData g(3, static_cast<int>(keys.size()) + 2);
  g.SetRowTexts(0, {"N.", "Chiave", "Etichetta"});
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    // The label "r" plus the starting row number travels with the row, so a test can see where
    // each row ended up; column 0 holds the same number as a code.
    g.SetRowTexts(row, {std::to_string(row), keys[i], "r" + std::to_string(row)});
  }
  return g;
}

// Reads rows 1 to lastRow and skips the caption row, so index 0 of the result is row 1.
std::vector<std::string> Column(const GridData& g, int col, int lastRow) {
  std::vector<std::string> cells;
  for (int row = 1; row <= lastRow; ++row) cells.push_back(g.Cell(col, row));
  return cells;
}

using Texts = std::vector<std::string>;

// --- SortGridRows

TEST(SortGridRows, SortsNumbersAndTextsBothWays) {
  struct Case {
    Texts keys;
    bool ascending, numeric;
    Texts labels;  // the rows' labels after the sort
  };
  // Labels list the rows in their sorted order: keys 3,1,2 ascending give r2 (1), r3 (2), r1 (3).
  // The numeric case expects -2, then "1,5", then "1.000", which holds only if the comma reads as
  // a decimal point and the dot as a thousands mark, making 1.5 and 1000.
  const Case cases[] = {
      {{"3", "1", "2"}, true, true, {"r2", "r3", "r1"}},
      {{"3", "1", "2"}, false, true, {"r1", "r3", "r2"}},
      {{"10", "9"}, true, false, {"r1", "r2"}},  // as texts "10" comes before "9"
      {{"10", "9"}, true, true, {"r2", "r1"}},
      {{"1,5", "1.000", "-2"}, true, true, {"r3", "r1", "r2"}},
      {{"b", "A", "c"}, true, false, {"r2", "r1", "r3"}},  // upper case compared
      {{"b", "A", "c"}, false, false, {"r3", "r1", "r2"}},
      // A numeric sort compares as texts a pair that is not two numbers.
      {{"rovere", "2", "10"}, true, true, {"r2", "r3", "r1"}},
  };
  for (const Case& c : cases) {
    GridData g = KeyGrid(c.keys);
    // Key column 1 and first moved column 1; the sixth and seventh arguments are 1 and 1 in every
    // call except the one in MovesFromTheFirstMovedColumnOverTheKeyRowsOnly.
    SortGridRows(g, 1, 1, c.ascending, c.numeric, 1, 1);
    const int last = static_cast<int>(c.keys.size());
    EXPECT_EQ(Column(g, 2, last), c.labels) << c.keys[0] << " asc " << c.ascending << " num " << c.numeric;
    // Column 0 lies before the first moved column, so row 1 keeps code "1" whatever order the
    // labels take.
    EXPECT_EQ(Column(g, 0, last)[0], "1") << "the row codes stay";
  }
}

TEST(SortGridRows, EqualKeysKeepTheirOrder) {
  // Three rows share each key; the expected labels keep their first order within each key in both
  // directions, so the sort must be stable.
  GridData g = KeyGrid({"2", "1", "2", "1", "2", "1"});
  SortGridRows(g, 1, 1, true, true, 1, 1);
  EXPECT_EQ(Column(g, 2, 6), (Texts{"r2", "r4", "r6", "r1", "r3", "r5"}));
  SortGridRows(g, 1, 1, false, true, 1, 1);
  EXPECT_EQ(Column(g, 2, 6), (Texts{"r1", "r3", "r5", "r2", "r4", "r6"}));
}

TEST(SortGridRows, MovesFromTheFirstMovedColumnOverTheKeyRowsOnly) {
  GridData g = KeyGrid({"3", "1", "2"});
  // With moving starting at column 0, the codes follow their rows: keys 3,1,2 sort to rows
  // r2,r3,r1, so the codes read 2,3,1.
  SortGridRows(g, 1, 0, true, true, 1, 1);
  EXPECT_EQ(Column(g, 0, 3), (Texts{"2", "3", "1"})) << "from column 0 the row codes move too";

  // The key column 2 ends at row 3: row 4 is not sorted.
  GridData h = KeyGrid({"3", "1", "2"});
  h.SetRowTexts(4, {"4", "0", ""});
  // Here the sixth argument is 2; row 4's column 2 is empty, so the range stops at row 3 and row
  // 4's key "0" stays last although it is the smallest.
  SortGridRows(h, 1, 1, true, true, 2, 1);
  EXPECT_EQ(Column(h, 1, 4), (Texts{"1", "2", "3", "0"}));
}

TEST(SortGridRows, DoesNothingOnAColumnThatWouldNotMoveOrIsOutside) {
  for (int col : {-1, 0, 3}) {
    GridData g = KeyGrid({"3", "1", "2"});
    // Row 1's key becomes 9, so any real sort would change the label order; unchanged labels show
    // that nothing moved.
    g.SetRowTexts(1, {"9", "3", "r1"});
    SortGridRows(g, col, 1, true, true, 1, 1);
    EXPECT_EQ(Column(g, 2, 3), (Texts{"r1", "r2", "r3"})) << col;
  }
  GridData empty = KeyGrid({"", ""});
  SortGridRows(empty, 1, 1, true, true, 1, 1);
  // A zero busy depth shows the busy cursor was released even when only blank keys were sorted.
  EXPECT_EQ(ui::Scripted().busyDepth, 0);
}

// Many rows with many equal keys, numbers, texts that differ only in case, a
// mix of the two and blanks: every row ends where the passes of swaps put it,
// its cells whole, the columns before the first moved one left in place.
TEST(SortGridRows, ManyRowsEndWhereThePassesPutThem) {
  const std::vector<Texts> pools = {
      {"1", "2", "3", "10", "1,5", "-2", "1.000"},
      {"rovere", "ROVERE", "noce", "Noce", "bianco", "10", "9"},
      {"3", "rovere", "1", "", "NOCE", "2"},
  };
  std::uint32_t seed = 7;
  // A linear congruential generator with a fixed seed, so the 300 keys are the same on every run
  // and a failure can be reproduced.
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (const Texts& pool : pools)
    for (const bool numeric : {true, false})
      for (const bool ascending : {true, false})
        for (const int firstMoved : {0, 1}) {
          SCOPED_TRACE(pool[0] + (numeric ? " numeric" : " text") + (ascending ? " up" : " down") +
                       " from column " + std::to_string(firstMoved));
          Texts keys;
          for (int i = 0; i < 300; ++i) keys.push_back(pool[next(static_cast<std::uint32_t>(pool.size()))]);
          keys.back() = pool[0];  // the key column ends on the last row
          GridData sorted = KeyGrid(keys), passes = KeyGrid(keys);
          // Two extra columns, 3 and 4, carry a distinct text per row, so a row whose cells were
          // split apart during the move would show.
          for (GridData* g : {&sorted, &passes}) g->SetColCount(5);
          for (int r = 1; r <= 300; ++r)
            for (int c = 3; c < 5; ++c) {
              const std::string text = "c" + std::to_string(c) + "r" + std::to_string(r);
              sorted.SetCell(c, r, text);
              passes.SetCell(c, r, text);
            }
          SortGridRows(sorted, 1, firstMoved, ascending, numeric, 1, 1);
          std::vector<TSortKey> passKeys;
          for (int r = 1; r <= 300; ++r) passKeys.push_back(MakeSortKey(passes.Cell(1, r), numeric));
          // The reference grid is sorted by SortRowsByKeys, using keys made with MakeSortKey;
          // SortGridRows must produce the same result.
          SortRowsByKeys(passes, passKeys, 1, 300, firstMoved, numeric, ascending);
          // Rows 0 and 301 are compared too: the caption row and the blank row after the keys must
          // not move.
          for (int r = 0; r <= 301; ++r) ASSERT_EQ(sorted.RowTexts(r), passes.RowTexts(r)) << "row " << r;
        }
}

TEST(SortGridRows, FirstMovedColumnBelowZeroCountsAsZero) {
  GridData g = KeyGrid({"2", "1"});
  // Moving from column 0, keys 2,1 swap and carry their codes, so codes "2","1" end up in that
  // order.
  SortGridRows(g, 1, -3, true, true, 1, 1);
  EXPECT_EQ(Column(g, 0, 2), (Texts{"2", "1"}));
  EXPECT_EQ(ui::Scripted().busyDepth, 0) << "the hourglass is given back";
}

TEST(IsLongSortCancelled, AsksFromFifteenHundredRows) {
  EXPECT_FALSE(IsLongSortCancelled(1499));
  EXPECT_TRUE(ui::Scripted().shown.empty());

  // The answer is queued before the call that asks it; yes lets the sort go on and no cancels it.
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_FALSE(IsLongSortCancelled(1500));
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_TRUE(IsLongSortCancelled(4000));
  const auto asked = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "L'ordinamento pu\xF2 richiedere alcuni minuti. Continuo?");
}

// --- The sort dialog's work

TEST(SortDialogLogic, RangeAndKindItems) {
  GridData g(4, 10);
  // Asking to move from column 7 in a four-column grid gives column 3, and first row 0 gives row
  // 1, so rows 1 to 5 make five rows.
  PrepareSortRange(g, 7, 0, 5, false);
  EXPECT_EQ(gTabOrd.SortFirstMovedCol, 3);
  EXPECT_EQ(gTabOrd.SortFirstRow, 1);
  EXPECT_EQ(gTabOrd.SortLastRow, 5);
  EXPECT_EQ(gTabOrd.SortRowCount, 5);
  // The last row 2 is above the first row 3, so the range runs to row 9, the grid's last, which
  // makes 9 - 3 + 1 = 7 rows.
  PrepareSortRange(g, -2, 3, 2, true);
  EXPECT_EQ(gTabOrd.SortFirstMovedCol, 0);
  EXPECT_EQ(gTabOrd.SortLastRow, 9) << "a last row above the first: the grid's last";
  EXPECT_EQ(gTabOrd.SortRowCount, 7);
  EXPECT_TRUE(gTabOrd.SortAtOnce);

  struct Case {
    int date, number, item;
  };
  // A flag of 2 means automatic. An explicit number flag wins over an automatic date, and an
  // explicit date wins over an explicit number.
  for (const Case& c : {Case{0, 0, kSortText}, Case{0, 1, kSortNumber}, Case{1, 1, kSortDate},
                        Case{1, 0, kSortDate}, Case{2, 0, kSortAutoType}, Case{0, 2, kSortAutoType},
                        Case{2, 1, kSortNumber}}) {
    EXPECT_EQ(SortTypeItemOf(c.date, c.number), c.item) << c.date << c.number;
  }
  // Every list item 0 to 3 must survive the round trip through the flags it stands for.
  for (int item = 0; item < 4; ++item) {
    int date = -1, number = -1;
    SortKindsOfTypeItem(item, date, number);
    EXPECT_EQ(SortTypeItemOf(date, number), item);
  }
}

TEST(SortDialogLogic, ColumnContentTests) {
  struct Case {
    Texts cells;
    bool numeric, date;
  };
  const Case cases[] = {
      {{"1", "2,5", " 1.000 ", "-3"}, true, false},
      {{"1", "", "  ", "7"}, true, false},
      {{"", "  "}, false, false},
      {{"1", "A"}, false, false},
      {{"1/2", "3"}, false, false},
      {{"31/12/2023", "1/1/2024", ""}, false, true},
      {{"31/12/2023", "oggi"}, false, false},
      {{"31-12-2023"}, true, false},
      {{"12/2023"}, false, false},
  };
  for (const Case& c : cases) {
    GridData g = KeyGrid(c.cells);
    const int last = static_cast<int>(c.cells.size());
    EXPECT_EQ(IsColumnNumericText(g, 1, 1, last), c.numeric) << c.cells[0];
    EXPECT_EQ(IsColumnDateText(g, 1, 1, last), c.date) << c.cells[0];
  }
}

// Records the row count given at start, the top row reported after each pass, and whether the sort
// finished.
class RecordingProgress : public SortProgressView {
 public:
  void Start(int rowCount) override { started = rowCount; }
  void Pass(int top) override { tops.push_back(top); }
  void Finish() override { finished = true; }
  int started = 0;
  std::vector<int> tops;
  bool finished = false;
};

TEST(SortDialogLogic, KindsAndDirections) {
  struct Case {
    Texts keys;
    int dateKind, numberKind, direction;
    Texts labels;
  };
  // With both flags automatic, keys 2,10,9 are found numeric and sorted descending: 10 (r2), 9
  // (r3), 2 (r1).
  const Case cases[] = {
      // "Auto": numbers descending, texts ascending.
      {{"2", "10", "9"}, 2, 2, kSortAutoDirection, {"r2", "r3", "r1"}},
      {{"B", "C", "A"}, 2, 2, kSortAutoDirection, {"r3", "r1", "r2"}},
      {{"2", "10", "9"}, 0, 0, kSortAscending, {"r2", "r1", "r3"}},
      {{"2", "10", "9"}, 0, 1, kSortAscending, {"r1", "r3", "r2"}},
      // Dates by day, not by text; "Auto" finds them and sorts them descending.
      {{"1/1/2024", "31/12/2023", "15/06/2023"}, 1, 0, kSortAscending, {"r3", "r2", "r1"}},
      {{"15/06/2023", "1/1/2024", "31/12/2023"}, 2, 2, kSortAutoDirection, {"r2", "r3", "r1"}},
      // As texts "/" comes before the digits.
      {{"15/06/2023", "1/1/2024", "31/12/2023"}, 0, 0, kSortAscending, {"r2", "r1", "r3"}},
  };
  for (const Case& c : cases) {
    GridData g = KeyGrid(c.keys);
    const int last = static_cast<int>(c.keys.size());
    RecordingProgress view;
    EXPECT_TRUE(SortGridColumnRows(g, 1, 1, &view, c.dateKind, c.numberKind, c.direction, last, 1));
    EXPECT_EQ(Column(g, 2, last), c.labels) << c.keys[0] << " " << c.dateKind << c.numberKind << c.direction;
    EXPECT_TRUE(gTabOrd.SortDone);
    EXPECT_EQ(view.started, last);
    EXPECT_TRUE(view.finished);
    EXPECT_FALSE(view.tops.empty());
  }
}

TEST(SortDialogLogic, DatesKeepTheirOwnTexts) {
  // Texts a date number would not give back: no leading zeros, an impossible day, a blank.
  GridData g = KeyGrid({"1/1/2024", "", "31/02/2023", "5/3/2023"});
  ASSERT_TRUE(SortGridColumnRows(g, 1, 1, nullptr, 1, 0, kSortAscending, 4, 1));
  // The blank cell sorts first, and every cell keeps its exact text after the date sort.
  EXPECT_EQ(Column(g, 1, 4), (Texts{"", "31/02/2023", "5/3/2023", "1/1/2024"}));
  EXPECT_EQ(Column(g, 2, 4), (Texts{"r2", "r3", "r4", "r1"}));
}

TEST(SortDialogLogic, NothingToDo) {
  struct Case {
    int col, firstMoved, lastRow, firstRow;
  };
  // Cases: first moved column 2 beyond key column 1; key column 3 outside the grid; last row 0;
  // first and last row the same.
  for (const Case& c : {Case{1, 2, 3, 1}, Case{3, 1, 3, 1}, Case{1, 1, 0, 1}, Case{1, 1, 2, 2}}) {
    GridData g = KeyGrid({"3", "2", "1"});
    gTabOrd.SortDone = false;
    EXPECT_FALSE(SortGridColumnRows(g, c.col, c.firstMoved, nullptr, 0, 1, kSortAscending, c.lastRow, c.firstRow));
    EXPECT_EQ(Column(g, 2, 3), (Texts{"r1", "r2", "r3"}));
    EXPECT_FALSE(gTabOrd.SortDone);
  }
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// The last row holds the smallest key: one pass brings it to the top.
GridData LongGrid(int rows) {
  // Keys run 1 to rows, but the last key is 0, so one ascending sort brings it to the top and
  // moves every other row down by one.
  GridData g(3, rows + 1);
  for (int row = 1; row <= rows; ++row) g.SetRowTexts(row, {std::to_string(row), std::to_string(row), ""});
  g.SetCell(1, rows, "0");
  return g;
}

TEST(SortDialogLogic, ALongSortAsksFirst) {
  GridData g = LongGrid(1500);
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(SortGridColumnRows(g, 1, 1, nullptr, 0, 1, kSortAscending, 1500, 1));
  EXPECT_EQ(g.Cell(1, 1), "1");
  EXPECT_EQ(g.Cell(1, 1500), "0");
  EXPECT_FALSE(gTabOrd.SortDone);

  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(SortGridColumnRows(g, 1, 1, nullptr, 0, 1, kSortAscending, 1500, 1));
  EXPECT_EQ(g.Cell(1, 1), "0");
  EXPECT_EQ(g.Cell(1, 2), "1");
  EXPECT_EQ(g.Cell(1, 1500), "1499");
  EXPECT_EQ(g.Cell(0, 1), "1") << "column 0 stays";
  // The question log is not cleared between the two calls, so it holds both questions.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 2u);
}

TEST(SortDialogLogic, WithoutTheDialogALargeSortShowsTheWaitWindow) {
  test::RecordingWaitView window;
  SetWaitWindowView(&window);
  GridData small = LongGrid(299);
  // With no progress view, 299 rows show no wait window and 300 rows show it once.
  EXPECT_TRUE(SortGridColumnRows(small, 1, 1, nullptr, 0, 1, kSortAscending, 299, 1));
  EXPECT_EQ(window.shows, 0);

  GridData g = LongGrid(300);
  EXPECT_TRUE(SortGridColumnRows(g, 1, 1, nullptr, 0, 1, kSortAscending, 300, 1));
  // The view is unset before the checks, so an ASSERT that returns early never leaves the global
  // pointing at the destroyed local window.
  SetWaitWindowView(nullptr);
  EXPECT_EQ(window.shows, 1);
  EXPECT_EQ(window.hides, 1);
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages[0], "Ordino Tabella");
  EXPECT_FALSE(window.positions.empty());
  EXPECT_EQ(g.Cell(1, 1), "0");
  EXPECT_EQ(ui::Scripted().busyDepth, 0);
}

}  // namespace
}  // namespace talvem
