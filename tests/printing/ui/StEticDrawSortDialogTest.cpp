/*
 * Checks the sort dialog that ShowLabelSortDialog opens over the label data grid
 * gStEtic.StringGrid3. SetUp points the folders at a temporary folder and fills that grid from a
 * header row and three pieces through FillLabelDataGrid. Each test puts the grid's current cell on
 * a column and queues a handler with test::OnNextDialog. Only then does it call
 * ShowLabelSortDialog, because that call returns only once the modal dialog closes. The handler
 * checks the proposed sort kind and closes the dialog, and the return value tells whether the rows
 * were sorted.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "core/TgLibrer_Folders.h"
#include "platform/qt/QtText.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgStEticSort.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class LabelSortDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = tmp_.Path();
    // Eight columns by four rows: the header in row 0 and one piece in each following row.
    GridData source(8, 4);
    source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
    source.SetRowTexts(1, {"1", "Anta", "MDF", "10", "100", "50", "1", ""});
    source.SetRowTexts(2, {"2", "Fianco", "MDF", "9", "100", "50", "1", ""});
    source.SetRowTexts(3, {"3", "Ripiano", "MDF", "2", "100", "50", "1", ""});
    FillLabelDataGrid(source);
  }
  test::TempFolder tmp_;
};

TEST_F(LabelSortDialog, CountColumnIsProposedAsNumbers) {
  gStEtic.StringGrid3.SetCurrent(kLabelColPieces, 1);
  bool shown = false;
  test::OnNextDialog([&shown](QDialog& d) {
    shown = true;
    EXPECT_EQ(FromQ(d.windowTitle()), "Ordina Stampa Etichette");
    auto* numeric = test::Child<QRadioButton>(&d, "RadioGroup_Tp_1");
    ASSERT_NE(numeric, nullptr);
    EXPECT_TRUE(numeric->isChecked());
    auto* ok = test::Child<QPushButton>(&d, "BitBtn1");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  // Sorted as numbers, the counts 10, 9 and 2 give the order Ripiano (2), Fianco (9), Anta (10);
  // sorted as text, "10" would have come first.
  EXPECT_TRUE(ShowLabelSortDialog("Stampa Etichette"));
  EXPECT_TRUE(shown);
  const GridData& g = gStEtic.StringGrid3;
  EXPECT_EQ(g.Cell(kLabelColReference, 1), "Ripiano");
  EXPECT_EQ(g.Cell(kLabelColReference, 2), "Fianco");
  EXPECT_EQ(g.Cell(kLabelColReference, 3), "Anta");
  EXPECT_EQ(g.Cell(kLabelColNumber, 1), "1");
}

TEST_F(LabelSortDialog, NoteColumnsAreProposedAsText) {
  gStEtic.StringGrid3.SetCurrent(gStEtic.LabelNoteCol, 1);
  test::OnNextDialog([](QDialog& d) {
    auto* text = test::Child<QRadioButton>(&d, "RadioGroup_Tp_0");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isChecked());
    // Rejecting the dialog cancels the sort, so ShowLabelSortDialog must return false and leave
    // the source order.
    d.reject();
  });
  EXPECT_FALSE(ShowLabelSortDialog("Stampa Etichette"));
  EXPECT_EQ(gStEtic.StringGrid3.Cell(kLabelColReference, 1), "Anta");
}

}  // namespace
}  // namespace talvem
