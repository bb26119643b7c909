/*
 * Opens the plan summary window through ShowPlanSummary on two panel plans, with a queued modal
 * handler acting for the user. SetUp points every folder at one temporary folder, so exports,
 * stored layouts and column-width files are written there and read back. Show asserts that the
 * modal really is a TFormStRiep and that the handler ran. The tests cover the batch export without
 * a window, which tabs and buttons show, grouping and stopping, the export tab and its width
 * cells, printing to the tabular dialog, search, and column widths.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <string>

#include "../PlanFixture.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgMessag.h"
#include "exchange/TgExpTot.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "printing/TgStRiep.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "printing/ui/TgStRiepUi.h"
#include "core/TgGriglie_Look.h"
#include "core/TgLegTxt.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgLegNum.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Saves a picture of the window when TALVEM_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget& w, const char* name) {
  // Grabs the picture even when no folder is named, so each screenshot call also checks that the
  // window renders.
  const QImage image = w.grab().toImage();
  EXPECT_FALSE(image.isNull());
  if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"))
    image.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromLatin1(name)));
}

class SummaryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    test::PlanFixture::Prepare();
    auto& f = gFolders;
    // Every folder is the same temporary path, so files the window stores are found again by later
    // calls in the same test.
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    f.ExportFolder = tmp_.Path();
    // Plans 1 and 2 are built as two plans of the same panel, which is what lets grouping merge
    // them into one row.
    fx_.BuildPanelPlan(1);
    fx_.BuildPanelPlan(2);
  }

  // Runs the window with the handler in place of the user.
  void Show(const std::function<void(TFormStRiep&)>& handler) {
    // Tells a window that never opened apart from one whose handler finished.
    bool ran = false;
    ui::QueueModalHandler([&](QDialog& d) {
      auto* form = dynamic_cast<TFormStRiep*>(&d);
      // An ASSERT here only leaves the handler; the ran flag then stays false and the EXPECT after
      // ShowPlanSummary reports it.
      ASSERT_NE(form, nullptr);
      ran = true;
      handler(*form);
    });
    ShowPlanSummary("Commessa 12", false);
    EXPECT_TRUE(ran);
  }

  test::TempFolder tmp_;
  test::PlanFixture fx_;
};

TEST_F(SummaryWindow, BatchWritesTheStoredLayoutWithoutAWindow) {
  TTextExportJob layout;
  // Eleven flags, one per export column. Only the checked ones appear in the file.
  layout.Checked = {false, true, true, true, false, true, false, false, false, false, true};
  layout.Widths.assign(11, "");
  layout.Positions.assign(11, "");
  StoreExportLayout(kSummaryExportSlot, MakeExportLayout(layout));
  TTextExportOptions options;
  options.Delimiter = 3;
  options.FieldNames = true;
  StoreExportOptions(options);
  gGlobal.ExpExtension = 1;
  gGlinou.SumAutoGroupR = true;
  // Batch mode opens no modal, so no handler is queued and none may be consumed. With these
  // options the expected bytes show a .csv name, semicolons, a header line and the two plans
  // merged into one row listing panels "-1-2-".
  ShowPlanSummary("", true);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  EXPECT_EQ(test::ReadBytes(tmp_.File("Riepilogo Piano di Taglio.csv")),
            "Materiale;Numero;Pannello;Pezzi;Pannelli;\r\n"
            "LAMINATO;2;3.000x1.500;2=1.000x600   ;-1-2-;\r\n");
}

TEST_F(SummaryWindow, WithoutToleranceOnlyTheTableAndTheExportShow) {
  // Tolerance off hides the order and totals tabs and the delete button. The summary table and the
  // export tab show in both cases.
  for (bool tolerance : {false, true}) {
    SCOPED_TRACE(tolerance);
    gSysParams.TolEnabled = tolerance;
    Show([&](TFormStRiep& f) {
      QTabWidget* p = f.PageControl1;
      EXPECT_TRUE(p->isTabVisible(p->indexOf(f.TabSheet1_PdT)));
      EXPECT_TRUE(p->isTabVisible(p->indexOf(f.TabSheet_Exp)));
      EXPECT_EQ(p->isTabVisible(p->indexOf(f.TabSheet2_Ord)), tolerance);
      EXPECT_EQ(p->isTabVisible(p->indexOf(f.TabSheet_Tot)), tolerance);
      EXPECT_EQ(f.Button_DelPdT->isHidden(), !tolerance);
      EXPECT_TRUE(f.Button_St1->isEnabled());
      EXPECT_EQ(f.StringGrid1_Riep->Data().Cell(kSumColMaterial, 1), "LAMINATO");
      if (tolerance) {
        EXPECT_EQ(f.StringGrid2_Ord->Data().Cell(kOrdColRef, 1).empty(), false);
        f.resize(1100, 660);
        f.PageControl1->setCurrentWidget(f.TabSheet2_Ord);
        test::PumpEvents(3);
        Screenshot(f, "riepilogo_commessa.png");
      } else {
        f.resize(1100, 660);
        test::PumpEvents(3);
        Screenshot(f, "riepilogo.png");
      }
    });
  }
}

TEST_F(SummaryWindow, SavingTheOptionsInBarModeKeepsThePanelSet) {
  // Bar mode: the two check boxes write the L settings. The R settings must keep pieces on and
  // scraps off.
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  Show([](TFormStRiep& f) {
    f.CheckBox1_Pz->setChecked(false);
    f.CheckBox2_Sc->setChecked(true);
    f.Button_SavPar->click();
  });
  EXPECT_FALSE(gGlinou.SumPiecesL);
  EXPECT_TRUE(gGlinou.SumScrapsL);
  EXPECT_TRUE(gGlinou.SumPiecesR);
  EXPECT_FALSE(gGlinou.SumScrapsR);
}

TEST_F(SummaryWindow, GroupAndSeparateSwitchTheButtons) {
  Show([](TFormStRiep& f) {
    EXPECT_FALSE(f.Button_Rag->isHidden());
    // Grouping merges the two plans into one row with count "2" and hides Raggruppa. Separating
    // splits them again, so row 2 counts "1".
    f.Button_Rag->click();
    EXPECT_TRUE(f.Button_Rag->isHidden());
    EXPECT_EQ(f.StringGrid1_Riep->Data().Cell(kSumColCount, 1), "2");
    f.Button_Sep->click();
    EXPECT_EQ(f.StringGrid1_Riep->Data().Cell(kSumColCount, 2), "1");
  });
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
}

// Stop while "Raggruppa" or "Rivisualizza" remakes the table: the table, the
// buttons and the grouping stay as they were. Stop before the first table:
// no window.
TEST_F(SummaryWindow, StopKeepsTheTableAndTheButtons) {
  Show([](TFormStRiep& f) {
    GridData& g = f.StringGrid1_Riep->Data();
    const std::vector<std::string> row1 = g.RowTexts(1), row2 = g.RowTexts(2);
    for (QPushButton* button : {f.Button_Rag, f.Button_Rivis}) {
      SCOPED_TRACE(FromQ(button->objectName()));
      // Stops at the first, third and fourth progress update. After each stop the rows, the
      // buttons and gStRiep.Grouping must match the state before the click, and no message window
      // may stay shown.
      for (const int update : {1, 3, 4}) {
        gMessag.StopAtUpdate = update;
        button->click();
        EXPECT_EQ(g.RowTexts(1), row1);
        EXPECT_EQ(g.RowTexts(2), row2);
        EXPECT_FALSE(f.Button_Rag->isHidden());
        EXPECT_TRUE(f.Button_Sep->isHidden());
        EXPECT_FALSE(gStRiep.Grouping);
        EXPECT_FALSE(gMessag.Shown);
      }
    }
    // Zero switches stopping off, so this click groups normally.
    gMessag.StopAtUpdate = 0;
    f.Button_Rag->click();
    EXPECT_EQ(g.Cell(kSumColCount, 1), "2");
  });
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
  // Stopping at the first update, before the first table exists, makes ShowPlanSummary return
  // false without opening the window.
  gMessag.StopAtUpdate = 1;
  EXPECT_FALSE(ShowPlanSummary("Commessa 12", false));
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  EXPECT_FALSE(gMessag.Shown);
}

TEST_F(SummaryWindow, ExportTabWritesTheFile) {
  Show([&](TFormStRiep& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Exp);
    // The export name defaults to the summary's title with .txt.
    EXPECT_EQ(FromQ(f.Edit1->text()), "Riepilogo Piano di Taglio.txt");
    EXPECT_TRUE(f.BitBtn_exp->isEnabled());
    f.BitBtn_exp->click();
  });
  EXPECT_TRUE(fs::FileExists(tmp_.File("Riepilogo Piano di Taglio.txt")));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Esportazione dati terminata"});
}

TEST_F(SummaryWindow, WidthsAndOrderAreRewrittenAsWholeNumbersOnEnterAndTab) {
  // Each case types a value and ends it with a key. Comma decimals round to whole numbers: "12,6"
  // becomes "13" and "4,4" becomes "4". Enter moves on to column 2, and text that is no number is
  // reported once and kept as typed.
  const struct {
    const char* grid;
    const char* typed;
    Qt::Key key;
    const char* cell;  // what the cell holds afterwards
    int col;           // the current column afterwards (-1: not checked)
    std::size_t messages;
  } cases[] = {
      {"StringGrid2_Exp", "12,6", Qt::Key_Return, "13", 2, 0},  // Enter moves on
      {"StringGrid3_Exp", "4,4", Qt::Key_Tab, "4", -1, 0},
      {"StringGrid3_Exp", "5)", Qt::Key_Return, "5)", 2, 1},  // no number: reported, kept as typed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
    ui::Scripted().Clear();
    Show([&](TFormStRiep& f) {
      f.PageControl1->setCurrentWidget(f.TabSheet_Exp);
      f.RadioGroup1->SetItemIndex(1);  // fixed width: the widths show
      f.UpdateExportButtons();
      test::PumpEvents();
      auto* grid = f.findChild<TStringGrid*>(QString::fromLatin1(c.grid));
      ASSERT_NE(grid, nullptr);
      ASSERT_TRUE(grid->isVisible());
      GridData& d = grid->Data();
      const std::string header = d.Cell(1, 0);
      d.SetCurrent(1, 1);
      test::TypeInCell(grid, c.typed, c.key);
      test::PumpEvents();
      EXPECT_EQ(d.Cell(1, 1), c.cell);
      if (c.col >= 0) EXPECT_EQ(d.Col(), c.col);
      // The header row must not be touched by editing row 1.
      EXPECT_EQ(d.Cell(1, 0), header);
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), c.messages);
    });
  }
}

// A width typed and left by a click on another cell is rewritten as Enter
// rewrites it.
TEST_F(SummaryWindow, AWidthLeftByAClickIsRewrittenAsEnterDoes) {
  Show([&](TFormStRiep& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Exp);
    f.RadioGroup1->SetItemIndex(1);  // fixed width: the widths show
    f.UpdateExportButtons();
    test::PumpEvents();
    TStringGrid* grid = f.StringGrid2_Exp;
    ASSERT_TRUE(grid->isVisible());
    GridData& d = grid->Data();
    d.SetCurrent(1, 1);
    grid->setFocus();
    // The first key opens the cell editor, so the remaining keys go to whatever widget then holds
    // focus.
    QTest::keyClicks(grid, "1");  // opens the editor, which takes the rest
    QTest::keyClicks(QApplication::focusWidget(), "2,6");
    ASSERT_TRUE(grid->EditorMode());
    // Clicking cell (2, 1) leaves the editor, and "12,6" must be rewritten to "13" just as Enter
    // would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center());
    test::PumpEvents();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(d.Cell(1, 1), "13");
  });
}

TEST_F(SummaryWindow, TheRoundingChoicesShowTheirWholeCaptions) {
  gSysParams.TolEnabled = true;
  Show([&](TFormStRiep& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet2_Ord);
    // A multiple of 5 makes the rounding choices appear. Each item must be at least as wide as its
    // size hint and lie inside the group's contents.
    f.SpinEdit_MultPdT->setValue(5);
    test::PumpEvents();
    ASSERT_TRUE(f.RadioGroup_ArrMultp->isVisible());
    for (int i = 0; i < f.RadioGroup_ArrMultp->Count(); ++i) {
      const QRadioButton* item = f.RadioGroup_ArrMultp->Item(i);
      EXPECT_GE(item->width(), item->sizeHint().width()) << FromQ(item->text());
      EXPECT_LE(item->geometry().right(), f.RadioGroup_ArrMultp->contentsRect().right()) << i;
      EXPECT_LE(item->geometry().bottom(), f.RadioGroup_ArrMultp->contentsRect().bottom()) << i;
    }
    Screenshot(f, "summary_order.png");
  });
}

TEST_F(SummaryWindow, ThePrintOfTheTableCarriesTheScrapsAndRemnantsAsNotes) {
  std::string title, notes;
  Show([&](TFormStRiep& f) {
    test::OnNextDialog([&](QDialog& d) {
      auto& tabular = dynamic_cast<TFormAntStGrf&>(d);
      title = FromQ(tabular.Edit_Titolo->text());
      notes = FromQ(tabular.Memo_Note->toPlainText());
      // The tabular dialog is read and closed from inside its own modal loop, before Button_St1's
      // click returns.
      d.findChild<QPushButton*>("BitBtn_Chiudi")->click();
    });
    f.Button_St1->click();
  });
  EXPECT_EQ(title, "Riepilogo del Piano di Taglio");
  // Scraps appear in parentheses and remnants in brackets, one size per panel, followed by the job
  // name.
  EXPECT_EQ(notes, "(Scarti) 990x600 990x600\n[Resti] 3.000x895 3.000x895\nCommessa 12");
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(SummaryWindow, ThePrintOfTheOrderTableIsKindNine) {
  gSysParams.TolEnabled = true;
  std::string title;
  int rows = 0;
  Show([&](TFormStRiep& f) {
    test::OnNextDialog([&](QDialog& d) {
      auto& tabular = dynamic_cast<TFormAntStGrf&>(d);
      title = FromQ(tabular.Edit_Titolo->text());
      // LastRow of the dialog's data equals the number of order items, here 2, and the order print
      // carries no notes.
      rows = tabular.D.LastRow;
      EXPECT_TRUE(tabular.Memo_Note->toPlainText().isEmpty());
      d.findChild<QPushButton*>("BitBtn_Chiudi")->click();
    });
    f.PageControl1->setCurrentWidget(f.TabSheet2_Ord);
    f.Button_St2->click();
  });
  EXPECT_EQ(title, "Riepilogo del Piano di Taglio");
  EXPECT_EQ(rows, 2);  // the two order items
}

TEST_F(SummaryWindow, SearchHighlightsTheFoundCellAndGoesOn) {
  // The search prompt always answers "laminato". It matches the cell "LAMINATO", so the search
  // ignores case. It is cleared at the end so later tests ask normally.
  SetAskTextDialog([](const std::string&, const std::string&, const std::string&, bool) { return "laminato"; });
  Show([](TFormStRiep& f) {
    EXPECT_TRUE(f.Search(true, true));
    EXPECT_EQ(std::make_pair(f.FoundCol1, f.FoundRow1), std::make_pair(int{kSumColMaterial}, 1));
    EXPECT_TRUE(f.Button_succ1->isEnabled());
    const TSummaryCellLook found = SummaryCellLook(f.StringGrid1_Riep->Data(), kSumColMaterial, 1, f.FoundCol1,
                                                   f.FoundRow1);
    // 0x00F200 is the highlight the found cell must get.
    EXPECT_EQ(found.Background, 0x00F200u);
    f.Button_succ1->click();
    // The next search finds row 2. After that FoundRow1 becomes -1 and the "next" button is
    // disabled.
    EXPECT_EQ(f.FoundRow1, 2);
    f.Button_succ1->click();
    EXPECT_EQ(f.FoundRow1, -1);
    EXPECT_FALSE(f.Button_succ1->isEnabled());
  });
  SetAskTextDialog({});
}

TEST_F(SummaryWindow, ColumnsAreWideEnoughToReadAndKeptWidthsSurviveARebuild) {
  Show([&](TFormStRiep& f) {
    EXPECT_GE(f.width(), 640);
    const GridData& g = f.StringGrid1_Riep->Data();
    const TextWidthFn width = GridTextWidth(*f.StringGrid1_Riep);
    // Checks only the first three rows, headings and both data rows, against the grid's own text
    // measure.
    for (int c = 0; c < g.ColCount(); ++c)
      for (int r = 0; r <= 2; ++r) EXPECT_GE(g.ColWidth(c), width(g.Cell(c, r))) << c << " " << g.Cell(c, r);

    f.StringGrid1_Riep->Data().SetColWidth(kSumColSize, 150);
    // Storing the widths writes a file keyed by SummaryWidthsKey. Rivisualizza rebuilds the table
    // and must keep width 150, while Automatica deletes the file and lets the width be computed
    // again.
    f.findChild<QAction*>("BloccaeMemorizza1")->trigger();
    EXPECT_TRUE(fs::FileExists(ColumnWidthsFile(SummaryWidthsKey())));
    f.Button_Rivis->click();
    EXPECT_EQ(f.StringGrid1_Riep->Data().ColWidth(kSumColSize), 150);
    f.findChild<QAction*>("Automatica1")->trigger();
    EXPECT_FALSE(fs::FileExists(ColumnWidthsFile(SummaryWidthsKey())));
    EXPECT_NE(f.StringGrid1_Riep->Data().ColWidth(kSumColSize), 150);
  });
  // Opened again, the window keeps its stored widths.
  Show([](TFormStRiep& f) { f.findChild<QAction*>("BloccaeMemorizza1")->trigger(); });
  // Widths stored by the previous window are fixed in this new one.
  Show([](TFormStRiep& f) { EXPECT_TRUE(GridWidthsFixed(f.StringGrid1_Riep->Data())); });
}

}  // namespace
}  // namespace talvem
