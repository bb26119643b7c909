/*
 * Drives the value-table picker from end to end. Each test registers a handler with
 * test::OnNextDialog and then calls PickFromValueTable, which blocks while its dialog is up; the
 * handler works the widgets by object name until a button or key ends the dialog. The fixture
 * gives every test a temporary data folder holding one table of four value/comment pairs. The
 * returned string, the gTabell2 globals and the file's bytes read back afterwards show what a pick
 * or an edit did. Save questions take their reply from ui::Scripted().QueueAnswer, queued before
 * the click that asks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgTabell2.h"
#include "core/ui/TgTabell2.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Each helper finds a child of the dialog through test::Child by the object name the picker gives
// it, and the tests reach widgets only this way.
TStringGrid* Grid(QDialog& d) { return test::Child<TStringGrid>(&d, "StringGrid1"); }
QPushButton* Button(QDialog& d, const char* name) { return test::Child<QPushButton>(&d, name); }
QComboBox* Search(QDialog& d) { return test::Child<QComboBox>(&d, "ComboBox1"); }

// The asserts return from Click alone, not from the test, so a missing, hidden or disabled button
// is reported under its name while the handler goes on.
void Click(QDialog& d, const char* name) {
  QPushButton* b = Button(d, name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

void TypeInCell(QDialog& d, const std::string& text) { test::TypeInCell(Grid(d), text); }

// SetUp writes the same table file before each test, so nothing one test saves is seen by the
// next.
class ValueTablePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pointing the data folder at the temporary folder keeps every read and write inside it; the
    // picker finds TabNomeOp.tab in the Archivi subfolder made here, as the first test's reading
    // of Bianchi shows.
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    test::WriteBytes(Table(), kTable);
  }
  std::string Table() const { return tmp_.File("Archivi/TabNomeOp.tab"); }
  // Lines alternate value and comment, giving four grid rows: Rossi, Bianchi, a row with no value
  // and only a comment, and Verdi; CrLf joins them with CR/LF line ends.
  const std::string kTable =
      test::CrLf({"Rossi", "capo", "Bianchi", "turno 2", "", "solo commento", "Verdi", "turno 3"});
  test::TempFolder tmp_;
};

TEST_F(ValueTablePicker, ShowsTheTableForAPick) {
  test::OnNextDialog([](QDialog& d) {
    // The title is "Tabella" followed by the first argument, whose leading space gives the gap.
    EXPECT_EQ(FromQ(d.windowTitle()), "Tabella Operatori");
    const GridData& g = Grid(d)->Data();
    EXPECT_EQ(g.RowTexts(0), (std::vector<std::string>{"Valore", "Commento"}));
    EXPECT_EQ(g.RowTexts(2), (std::vector<std::string>{"Bianchi", "turno 2"}));
    // The header row, the four rows read and thirty blank rows to type into: 1 + 4 + 30 = 35.
    EXPECT_EQ(g.RowCount(), 4 + 31);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_FALSE(g.Editable);
    EXPECT_TRUE(Button(d, "BitBtn_Modifica")->isVisible());
    EXPECT_FALSE(Button(d, "BitBtn_Importa")->isVisible());
    EXPECT_FALSE(Button(d, "SpeedButton_Su")->isVisible());
    EXPECT_TRUE(Button(d, "BitBtn_Stampa")->isEnabled());
    EXPECT_EQ(d.focusWidget(), Search(d));
    // Row 2 is Bianchi, so OK returns its value and leaves its comment in LastPickedComment.
    Grid(d)->Data().SetRow(2);
    Click(d, "BitBtn_OK");
  });
  EXPECT_EQ(PickFromValueTable(" Operatori", "TabNomeOp.tab", "Neri", true, true), "Bianchi");
  EXPECT_TRUE(gTabell2.TablePickOk);
  EXPECT_EQ(gTabell2.LastPickedComment, "turno 2");
  // A pick without edits leaves the table's bytes as they were.
  EXPECT_EQ(test::ReadBytes(Table()), kTable);
}

TEST_F(ValueTablePicker, EditedSortedAndCancelledLeavesTheFile) {
  test::OnNextDialog([](QDialog& d) {
    // Modifica makes the grid editable and swaps the buttons: Importa and the move arrows appear,
    // and Modifica hides.
    Click(d, "BitBtn_Modifica");
    EXPECT_TRUE(Grid(d)->Data().Editable);
    EXPECT_TRUE(Button(d, "BitBtn_Importa")->isVisible());
    EXPECT_FALSE(Button(d, "BitBtn_Modifica")->isVisible());
    EXPECT_TRUE(Button(d, "SpeedButton_Su")->isVisible());
    // The down arrow sits 28 pixels to the right of the up arrow.
    EXPECT_EQ(Button(d, "SpeedButton_Giu")->x(), Button(d, "SpeedButton_Su")->x() + 28);
    Grid(d)->Data().SetCurrent(0, 1);
    TypeInCell(d, "Gialli");
    EXPECT_EQ(Grid(d)->Data().Cell(0, 1), "Gialli");
    Grid(d)->Data().SetCol(0);  // sorted by the values
    Click(d, "BitBtn_Ordina");
    EXPECT_EQ(Grid(d)->Data().RowTexts(2), (std::vector<std::string>{"Bianchi", "turno 2"}));
    // This No answers the save question that Annulla asks, so Gialli and the sort are dropped.
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "BitBtn_Annulla");
  });
  // Cancelling returns the value passed in, "Neri", and clears TablePickOk.
  EXPECT_EQ(PickFromValueTable(" Operatori", "TabNomeOp.tab", "Neri", true, true), "Neri");
  EXPECT_FALSE(gTabell2.TablePickOk);
  EXPECT_EQ(test::ReadBytes(Table()), kTable);

  // The close box with "No" discards the edits too.
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    Grid(d)->Data().SetCell(0, 1, "Gialli");
    ui::Scripted().QueueAnswer(ui::kNo);
    d.close();
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "Neri", true, true), "Neri");
  EXPECT_EQ(test::ReadBytes(Table()), kTable);
  // One question per dialog, the same text both times, and no other question.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            (std::vector<std::string>(2, "Vuoi salvare le modifiche fatte alla tabella?")));
}

// Annulla, Esc or the close box with typed changes asks: Annulla keeps the
// window and the typing, Si writes the table (and chooses nothing); a table
// only looked at closes without a word.
TEST_F(ValueTablePicker, ClosingWithTypedChangesAsks) {
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    Grid(d)->Data().SetCurrent(0, 1);
    TypeInCell(d, "Gialli");
    // Cancel on the question keeps the dialog and the typed cell, so a later exit can still save.
    ui::Scripted().QueueAnswer(ui::kCancel);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Grid(d)->Data().Cell(0, 1), "Gialli");
    ui::Scripted().QueueAnswer(ui::kYes);
    Click(d, "BitBtn_Annulla");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "Neri", true, true), "Neri");
  EXPECT_FALSE(gTabell2.TablePickOk);
  EXPECT_EQ(test::ReadBytes(Table()),
            test::CrLf({"Gialli", "capo", "Bianchi", "turno 2", "", "solo commento", "Verdi", "turno 3"}));
  // Two questions: one for Escape and one for Annulla.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 2u);

  // Clearing the record lets the empty check below see only the second run's questions.
  ui::Scripted().Clear();
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    Click(d, "BitBtn_Annulla");
  });
  PickFromValueTable("", "TabNomeOp.tab", "Neri", true, true);
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
}

// A cell left by a click, not by Enter, is taken as Enter takes it: "+"
// takes the cell above, and what is saved is that text, not "+".
TEST_F(ValueTablePicker, APlusLeftByAClickTakesTheCellAbove) {
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    TStringGrid* grid = Grid(d);
    GridData& g = grid->Data();
    // Row 5 is the first blank row, below Verdi at row 4, so the cell above (1,5) is Verdi's
    // comment.
    g.SetCurrent(1, 5);
    // Pending events run before the grid takes focus and the key goes in.
    test::PumpEvents();
    grid->setFocus();
    QTest::keyClicks(grid, "+");
    // The "+" opened the cell editor, which the click on another cell must close.
    ASSERT_TRUE(grid->EditorMode());
    // Clicking row 2's value cell leaves the edited cell without an Enter.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 2).center());
    test::PumpEvents();
    EXPECT_FALSE(grid->EditorMode());
    // Once the editor closes, the cell holds "turno 3", copied from Verdi's comment.
    EXPECT_EQ(g.Cell(1, 5), "turno 3");
    g.SetCell(0, 5, "Neri");
    g.SetCurrent(0, 5);
    Click(d, "BitBtn_OK");
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "", true, true), "Neri");
  // The new row is appended after Verdi as a value/comment pair, with the copied text as its
  // comment.
  EXPECT_EQ(test::ReadBytes(Table()), test::CrLf({"Rossi", "capo", "Bianchi", "turno 2", "", "solo commento", "Verdi",
                                                  "turno 3", "Neri", "turno 3"}));
}

TEST_F(ValueTablePicker, EditedAndPickedSavesTheTableWithoutItsBlankRows) {
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    GridData& g = Grid(d)->Data();
    g.SetCurrent(0, 5);
    TypeInCell(d, "Neri");
    // Enter in the value column moves to the comment column of the same row.
    EXPECT_EQ(g.Col(), 1) << "Enter goes on to the comment";
    TypeInCell(d, "nuovo");
    // Enter in the comment column moves to the value column of the next row, here (0,6).
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 0);
    g.SetCell(0, 1, "");  // Rossi's row emptied
    // A comment of one space still counts as blank: the emptied row is left out of the saved file.
    g.SetCell(1, 1, " ");
    g.SetCurrent(0, 3);
    Click(d, "SpeedButton_Giu");  // the comment-only row goes below Verdi
    // The comment-only row moved from 3 to 4, trading places with Verdi, and the current row
    // follows it.
    EXPECT_EQ(g.Row(), 4);
    Click(d, "BitBtn_OK");
  });
  // The row picked has no value: its comment is the result.
  EXPECT_EQ(PickFromValueTable(" Operatori", "TabNomeOp.tab", "", true, true), "solo commento");
  EXPECT_TRUE(gTabell2.TablePickOk);
  // The emptied row and the blank rows after Neri are left out; the remaining rows keep the grid's
  // order.
  EXPECT_EQ(test::ReadBytes(Table()),
            test::CrLf({"Bianchi", "turno 2", "Verdi", "turno 3", "", "solo commento", "Neri", "nuovo"}));
}

TEST_F(ValueTablePicker, AMissingTableIsEmptyAndAPickOfNothingIsEmpty) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(Grid(d)->Data().Cell(0, 1), "");
    Click(d, "BitBtn_OK");
  });
  // With no file the grid starts empty, so OK on row 1 returns an empty string and still sets
  // TablePickOk.
  EXPECT_EQ(PickFromValueTable("", "Manca.tab", "Neri", true, true), "");
  EXPECT_TRUE(gTabell2.TablePickOk);
  // A pick without edits creates no file.
  EXPECT_FALSE(fs::FileExists(tmp_.File("Archivi/Manca.tab")));
}

TEST_F(ValueTablePicker, TheCommentCanBeReturnedInsteadOfTheValue) {
  test::OnNextDialog([](QDialog& d) {
    // Clicking the label ticks CheckBox1, and the pick then returns the current row's comment; row
    // 1's comment is "capo".
    auto* label = test::Child<QLabel>(&d, "Label2");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(test::Child<QCheckBox>(&d, "CheckBox1")->isChecked());
    QTest::keyClick(Search(d)->lineEdit(), Qt::Key_Return);  // Enter in the search box chooses
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "Neri", true, true), "capo");
}

TEST_F(ValueTablePicker, ADoubleClickChoosesOnlyOutsideEditing) {
  test::OnNextDialog([](QDialog& d) {
    TStringGrid* g = Grid(d);
    // Row 4 is Verdi; a double click outside edit mode chooses it and closes the dialog.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(0, 4).center());
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "Neri", true, true), "Verdi");

  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    TStringGrid* g = Grid(d);
    // In edit mode a double click chooses nothing and the dialog stays open; Annulla with nothing
    // typed then closes without a question.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(0, 4).center());
    EXPECT_TRUE(d.isVisible());
    Click(d, "BitBtn_Annulla");
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "Neri", true, true), "Neri");
}

TEST_F(ValueTablePicker, ASearchGoesOnInTheCommentsWhenTheValuesLackTheText) {
  test::OnNextDialog([](QDialog& d) {
    QLineEdit* box = Search(d)->lineEdit();
    // Succ stays disabled while the search box is empty.
    EXPECT_FALSE(Button(d, "Button_Succ")->isEnabled());
    // "turno" is in no value, so the search moves to the comments and lands on Bianchi's "turno 2"
    // in row 2, clearing LastSearchInValues.
    QTest::keyClicks(box, "turno");
    EXPECT_EQ(Grid(d)->Data().Row(), 2);
    EXPECT_FALSE(gTabell2.LastSearchInValues);
    // Succ goes on from there to Verdi's "turno 3" in row 4.
    Click(d, "Button_Succ");
    EXPECT_EQ(Grid(d)->Data().Row(), 4);
    EXPECT_EQ(Search(d)->count(), 1) << "the search is kept in the list";
    EXPECT_NE(box->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
    // No later row matches, so the box now takes the background that was absent after the earlier
    // find.
    Click(d, "Button_Succ");  // nothing more
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x80));
    box->clear();
    EXPECT_FALSE(Button(d, "Button_Succ")->isEnabled());
    // "ver" matches the value "Verdi" whatever the case of its letters, so the search stays in the
    // values and sets LastSearchInValues.
    QTest::keyClicks(box, "ver");
    EXPECT_EQ(Grid(d)->Data().Row(), 4);
    EXPECT_TRUE(gTabell2.LastSearchInValues);
    Click(d, "BitBtn_OK");
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "", true, true), "Verdi");
}

TEST_F(ValueTablePicker, APlusTakesTheCellAbove) {
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    GridData& g = Grid(d)->Data();
    g.SetCurrent(1, 5);
    // Typed with Enter, "+" becomes the cell above, Verdi's comment, and Enter from the comment
    // column moves on to (0,6).
    TypeInCell(d, "+");
    EXPECT_EQ(g.Cell(1, 5), "turno 3");
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 0);
    // This No answers the save question, so the file keeps its bytes.
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "BitBtn_Annulla");
  });
  PickFromValueTable("", "TabNomeOp.tab", "", true, true);
}

TEST_F(ValueTablePicker, ImportReplacesTheContentFromAnotherTable) {
  // Altra.tab goes next to TabNomeOp.tab, so the chooser lists two files.
  test::WriteBytes(tmp_.File("Archivi/Altra.tab"), test::CrLf({"Gialli", "da altra"}));
  test::OnNextDialog([](QDialog& d) {
    Click(d, "BitBtn_Modifica");
    test::OnNextDialog([](QDialog& chooser) {
      EXPECT_EQ(FromQ(chooser.windowTitle()), "File tabella da copiare");
      auto* list = test::Child<QListWidget>(&chooser, "ListBox1");
      ASSERT_EQ(list->count(), 2);
      // The handler takes entry 0; the grid after the import shows that this entry is Altra.tab
      // here.
      list->setCurrentRow(0);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
      QTest::mouseClick(test::Child<QPushButton>(&chooser, "BitBtn1"), Qt::LeftButton);
    });
    Click(d, "BitBtn_Importa");
    // The import replaces the rows rather than merging them: row 1 is Altra's only row, and row 2,
    // once Bianchi, is empty.
    EXPECT_EQ(Grid(d)->Data().RowTexts(1), (std::vector<std::string>{"Gialli", "da altra"}));
    EXPECT_EQ(Grid(d)->Data().Cell(0, 2), "");
    Click(d, "BitBtn_OK");
  });
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "", true, true), "Gialli");
  // OK after an import writes the imported rows as the table.
  EXPECT_EQ(test::ReadBytes(Table()), test::CrLf({"Gialli", "da altra"}));
}

// "Importa" aimed at the users file or the access log, typed by name or as
// a link to either (symbolic, or another name of it): refused with its word,
// the table keeps its rows, and "OK" writes the table as it was, with none of
// the users' lines.
TEST_F(ValueTablePicker, ImportOfTheUsersFileOrTheLogIsRefusedAndTheTableStays) {
  const std::string users = tmp_.File("Archivi/QelPkey.dat");
  const std::string accessLog = tmp_.File("Archivi/QelLog.dat");
  test::WriteBytes(users, test::CrLf({"MARIO", "hash di MARIO"}));
  test::WriteBytes(accessLog, test::CrLf({"Inizio: MARIO", "Fine: MARIO"}));
  // A folder outside the data folder, where the links are made.
  const test::TempFolder elsewhere;
  // With this setting the chooser is a QFileDialog, whose name field takes a full path in any
  // folder.
  gGlobal.UseWindowsFileDialogs = true;
  // Each case types a path; the last two first make a link at that path, symbolic or hard, to the
  // users file or the access log.
  const struct {
    std::string typed;   // in the chooser
    std::string link;    // made beforehand, leading to `to`; empty for none
    std::string to;
    bool hard;
  } cases[] = {{users, "", "", false},
               {accessLog, "", "", false},
               {elsewhere.File("Operatori.tab"), elsewhere.File("Operatori.tab"), users, false},
               {elsewhere.File("Turni.tab"), elsewhere.File("Turni.tab"), accessLog, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // ::link gives the file a second name and ::symlink makes a symbolic link; both return 0 on
    // success.
    if (!c.link.empty())
      ASSERT_EQ(c.hard ? ::link(c.to.c_str(), c.link.c_str()) : ::symlink(c.to.c_str(), c.link.c_str()), 0);
    ui::Scripted().Clear();
    // Clearing HasLastError lets the same error be shown again in every case.
    gMessages.HasLastError = false;
    test::OnNextDialog([&c](QDialog& d) {
      Click(d, "BitBtn_Modifica");
      // Typed in the file window, as a name of any folder.
      test::OnNextDialog([&c](QDialog& chooser) {
        auto* files = qobject_cast<QFileDialog*>(&chooser);
        ASSERT_NE(files, nullptr);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(ToQ(c.typed));
        chooser.accept();
      });
      Click(d, "BitBtn_Importa");
      // The refused import leaves rows 1 and 4 as they were read from the table.
      EXPECT_EQ(Grid(d)->Data().RowTexts(1), (std::vector<std::string>{"Rossi", "capo"}));
      EXPECT_EQ(Grid(d)->Data().RowTexts(4), (std::vector<std::string>{"Verdi", "turno 3"}));
      Click(d, "BitBtn_OK");
    });
    // OK then picks row 1, Rossi, and the message names the path as typed, not the file it leads
    // to.
    EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "", true, true), "Rossi");
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"ERRORE: File riservato al programma, non aperto: " + c.typed});
    EXPECT_EQ(test::ReadBytes(Table()), kTable);
    // Removing the link after each case leaves the users file and the log as written.
    if (!c.link.empty()) ::unlink(c.link.c_str());
  }
}

TEST_F(ValueTablePicker, NothingIsShownForADotNameOrWithoutInteraction) {
  // A name that is only ".tab", a blank name, or false as the fourth argument returns the value
  // passed in without a dialog.
  EXPECT_EQ(PickFromValueTable("", ".tab", "Neri", true, true), "Neri");
  EXPECT_FALSE(gTabell2.TablePickOk);
  EXPECT_EQ(PickFromValueTable("", "  ", "Neri", true, true), "Neri");
  EXPECT_EQ(PickFromValueTable("", "TabNomeOp.tab", "Neri", false, true), "Neri");
  EXPECT_FALSE(gTabell2.TablePickOk);
}

TEST_F(ValueTablePicker, RowHeightFollowsTheSizeOfTheTable) {
  std::vector<std::string> lines;
  // Forty rows, each a value with an empty comment.
  for (int i = 0; i < 40; ++i) lines.insert(lines.end(), {"V" + std::to_string(i), ""});
  test::WriteBytes(tmp_.File("Archivi/Lunga.tab"), test::CrLf(lines));
  int rowHeight = 0;
  const auto seeRows = [&rowHeight](QDialog& d) { rowHeight = Grid(d)->Data().DefaultRowHeight; };
  test::OnNextDialog(seeRows);
  PickFromValueTable("", "Lunga.tab", "", true, true);
  // Forty rows give a row height of 16, and the four-row table gives 18.
  EXPECT_EQ(rowHeight, 16);
  test::OnNextDialog(seeRows);
  PickFromValueTable("", "TabNomeOp.tab", "", true, true);
  EXPECT_EQ(rowHeight, 18);
}

}  // namespace
}  // namespace talvem
