/*
 * Tests the grid look helpers on a real TStringGrid and on plain Qt controls. They cover the
 * colours painted for the current cell and row, the areas repainted when the current row moves,
 * the style and column widths taken from gGlobal, and the helpers that turn check lists, check
 * boxes and radio groups into text. The painting tests show the widget, pump events, then grab the
 * viewport and read pixels from it. Settings written into gGlobal and gText here stay set for the
 * later tests of the same process.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPaintEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgGriglie_Look.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

TEST(GridLookWidget, CurrentCellAndRowArePaintedInTheirColours) {
  gGlobal.GridCurCellColour = 0x00FF00;  // green
  gGlobal.GridCurRowColour = 0xFF0000;   // blue (Windows colour value)
  TStringGrid grid(nullptr, "StringGrid_prova");
  grid.Data().SetSize(4, 4);
  grid.resize(400, 200);
  SetStandardGridPainter(grid, 0x0000FF);  // red for the other cells
  grid.show();
  // The current cell is set after show(), so the change goes through a repaint of the shown
  // widget.
  grid.Data().SetCurrent(1, 1);
  test::PumpEvents();

  const QImage image = grid.viewport()->grab().toImage();
  // Samples a pixel two in from the cell's top-left corner, inside the cell's rectangle.
  auto colourAt = [&](int col, int row) {
    const QRect r = grid.CellRect(col, row);
    return image.pixelColor(r.left() + 2, r.top() + 2);
  };
  // The current cell is green, the rest of its row is blue, and other rows are red. The 0x00BBGGRR
  // values read with red in the low byte, so 0xFF0000 shows as QColor(0, 0, 255).
  EXPECT_EQ(colourAt(1, 1), QColor(0, 255, 0));
  EXPECT_EQ(colourAt(2, 1), QColor(0, 0, 255));
  EXPECT_EQ(colourAt(2, 2), QColor(255, 0, 0));

  // Moving down repaints both rows.
  grid.Data().SetCurrent(1, 2);
  test::PumpEvents();
  const QImage moved = grid.viewport()->grab().toImage();
  auto movedAt = [&](int col, int row) {
    const QRect r = grid.CellRect(col, row);
    return moved.pixelColor(r.left() + 2, r.top() + 2);
  };
  // Row 1 has gone back to the other-cells red, and row 2 now has the current row's blue.
  EXPECT_EQ(movedAt(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(movedAt(2, 2), QColor(0, 0, 255));
}

// Collects the areas of the viewport that get repainted.
class PaintSpy : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    // Adds up every paint region and returns false, so the viewport still paints normally.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

TEST(GridLookWidget, ChangingRowRepaintsBothRows) {
  TStringGrid grid(nullptr, "g");
  grid.Data().SetSize(5, 5);
  grid.resize(400, 200);
  SetStandardGridPainter(grid);
  grid.show();
  grid.Data().SetCurrent(1, 1);
  test::PumpEvents();
  PaintSpy spy;
  grid.viewport()->installEventFilter(&spy);
  grid.Data().SetCurrent(1, 2);
  test::PumpEvents();
  // Column 4 lies away from the current cell in column 1, so these checks need whole rows
  // repainted, not just the two cells.
  EXPECT_TRUE(spy.painted.contains(grid.CellRect(4, 1)));
  EXPECT_TRUE(spy.painted.contains(grid.CellRect(4, 2)));
  // spy is declared after grid and so is destroyed first; the filter is removed before that.
  grid.viewport()->removeEventFilter(&spy);
}

TEST(GridLookWidget, StyleReachesTheWidget) {
  gGlobal.GridRowHeight = 20;
  gGlobal.GridFontDelta = 4;
  TStringGrid grid(nullptr, "g");
  ApplyGridStyle(grid);
  EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), 20);
  // The point size expected is 12 with a delta of 4, so the test takes the base font to be 8
  // points.
  EXPECT_EQ(grid.font().pointSize(), 12);
}

TEST(GridLookWidget, SizingFillsTheWidgetsClientWidth) {
  TStringGrid grid(nullptr, "g");
  auto& d = grid.Data();
  d.SetSize(3, 3);
  d.SetRowTexts(0, {"", "Descrizione", "Qta"});
  d.SetRowTexts(1, {"1", "Tavolo", "2"});
  grid.resize(500, 200);
  grid.show();
  test::PumpEvents();
  // ClientWidth counts the vertical header together with the viewport.
  EXPECT_EQ(d.ClientWidth, grid.viewport()->width() + grid.verticalHeader()->width());

  const int clientWidth = d.ClientWidth;
  AutoSizeGridColumns(grid, 0, 2, false, 0, 2, -1, 1);
  test::PumpEvents();
  // Sizing keeps the client width, and the widths plus one each add up to it. For example, a
  // ClientWidth of 480 leaves 477 for the three columns.
  EXPECT_EQ(d.ClientWidth, clientWidth);
  EXPECT_EQ(d.ClientWidth, grid.viewport()->width() + grid.verticalHeader()->width());
  int total = 0;
  for (int c = 0; c < 3; ++c) total += d.ColWidth(c) + 1;
  EXPECT_EQ(total, d.ClientWidth);
  // The widget's column 0 shows data column 1, so widget columns sit one behind the data's.
  EXPECT_EQ(grid.columnWidth(0), d.ColWidth(1));
  // Measured in the grid's font: the longer text makes the wider column
  // before the spreading, and the spreading keeps the order.
  EXPECT_GT(d.ColWidth(1), d.ColWidth(2));
}

QListWidget* CheckList(QWidget& parent, int items) {
  auto* list = new QListWidget(&parent);
  for (int i = 0; i < items; ++i) {
    auto* item = new QListWidgetItem(QString::number(i), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

TEST(SettingControls, CheckListsAndYesNoFlags) {
  QWidget parent;
  QListWidget* list = CheckList(parent, 4);
  // Letters apply to the items in order and 'S' checks one. Items past the end of the string are
  // left unchecked, while an empty string checks every item.
  SetCheckListFromFlags(*list, "SNS");
  EXPECT_EQ(GetCheckListFlags(*list), "SNSN");  // past the end unchecked
  SetCheckListFromFlags(*list, "");
  EXPECT_EQ(GetCheckListFlags(*list), "SSSS");
  // In the strict form an empty string unchecks every item, and a lower-case 's' does not check.
  SetCheckListFromFlagsStrict(*list, "");
  EXPECT_EQ(GetCheckListFlags(*list), "NNNN");
  SetCheckListFromFlagsStrict(*list, "NsN");
  EXPECT_EQ(GetCheckListFlags(*list), "NSNN");
  // GetCheckListFlags writes gText.YesLetter for each checked item, so after this change it writes
  // Y instead of S.
  gText.YesLetter = "Y";
  SetCheckListAll(*list, true);
  EXPECT_EQ(GetCheckListFlags(*list), "YYYY");
  SetCheckListAll(*list, false);
  EXPECT_EQ(GetCheckListFlags(*list), "NNNN");
}

TEST(SettingControls, HiddenCheckBoxCountsAsOff) {
  QWidget parent;
  auto* box = new QCheckBox("Opzione", &parent);
  box->setChecked(true);
  // True while checked and visible.
  EXPECT_TRUE(IsCheckBoxOn(*box));  // the window need not be shown
  box->hide();
  // Hiding the box makes it read as off even though it is still checked.
  EXPECT_FALSE(IsCheckBoxOn(*box));
  box->show();
  box->setChecked(false);
  EXPECT_FALSE(IsCheckBoxOn(*box));
}

TEST(SettingControls, RadioGroupTextForSearching) {
  QGroupBox group(ToQ("Apertura delle finestre"));
  auto* layout = new QVBoxLayout(&group);
  for (const char* item : {"libera", "no", "nel 1\xB0 e/o 2\xB0 schermo"})
    layout->addWidget(new QRadioButton(ToQ(item), &group));
  // The group title and the radio texts are joined with " > "; the expected text leaves out the
  // radio labelled "no".
  EXPECT_EQ(GetRadioGroupText(group), "Apertura delle finestre > libera > nel 1\xB0 e/o 2\xB0 schermo");
}

}  // namespace
}  // namespace talvem
