/*
 * Drives the export windows through Qt: each test registers a handler with test::OnNextDialog
 * before calling the entry point that opens a window (ExportGridDialog, ExportCursal,
 * ExportXSmart). The handler then works the dialog's widgets, found by object name, and clicks a
 * button. Afterwards the test checks the files written, the texts recorded by ui::Scripted(), and
 * the settings left in gGlinou and gFolders. Three fixtures supply the data: ExportWindows a
 * 14-column result table, CursalWindow two identical cutting plans for the profile saw, and
 * XSmartWindow a three-row bar table. The handler runs while the window is open, so checks made
 * between two clicks see the window in its intermediate state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/TgDatPwo_Users.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgMessag.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgExpCursal.h"
#include "exchange/ui/TgExpCursal.h"
#include "exchange/ui/TgExpTot.h"
#include "exchange/ui/TgExpXSmart.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/RecordingWaitView.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Looks up a child widget by object name. A missing widget records a non-fatal failure that names
// it and yields nullptr, so callers that chain a call on the result need the name to exist.
template <typename T>
T* Find(QDialog& d, const char* name) {
  // The search starts at the dialog itself, so widgets on every tab page are reachable whichever
  // tab is current.
  T* w = test::Child<T>(&d, name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Clicks a push button only after checking that it exists and is enabled.
void Click(QDialog& d, const char* name) {
  auto* b = Find<QPushButton>(d, name);
  ASSERT_NE(b, nullptr);
  // QAbstractButton::click does nothing on a disabled button, so this check turns a greyed-out
  // button into a named failure instead of a click that is silently lost.
  ASSERT_TRUE(b->isEnabled()) << name;
  b->click();
}

// Saves a picture of the window when TALVEM_SCREENSHOTS names a folder.
void Screenshot(QDialog& d, const char* name) {
  // Unset or empty leaves the test without side effects, so screenshots are taken only on request.
  const char* folder = std::getenv("TALVEM_SCREENSHOTS");
  if (!folder || !*folder) return;
  // The dialog is shown and events are pumped before grab(), so the picture has a laid-out window.
  d.show();
  test::PumpEvents(5);
  d.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Only texts of kind kMessage are returned, so questions and notices recorded in the same run do
// not appear in the compared vectors.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

class ExportWindows : public ::testing::Test {
 protected:
  // Every export without a chosen folder lands in the per-test temporary folder.
  void SetUp() override {
    gFolders.ExportFolder = tmp_.Path();
    gColumns.RisColH = 2;
  }
  // A result table of 14 columns, rows 1 and 2 filled.
  GridData Results() {
    // Fourteen columns by six rows: row 0 holds the headers "C0" to "C13", rows 1 and 2 are
    // filled, and rows 3 to 5 stay empty. The expected files below show that the empty rows
    // produce no lines.
    GridData g(14, 6);
    g.Tag = 3;
    for (int c = 0; c < 14; ++c) g.SetCell(c, 0, "C" + std::to_string(c));
    // "1.234,5" is written as "1234.5" in the first test, so the export drops the thousands dot
    // and writes the decimal comma as a point.
    g.SetRowTexts(1, {"1", "Anta", "1.234,5", "2"});
    g.SetRowTexts(2, {"2", "Fianco", "800", "1"});
    return g;
  }
  test::TempFolder tmp_;
};

// On first use columns 0 to 10 are ticked (eleven of fourteen). The test unticks 4 to 13 and
// exports, so the file carries only columns 0 to 3, each value followed by ";" and each line ended
// by CRLF.
TEST_F(ExportWindows, FirstUseChecksElevenColumnsAndExportWithoutSaveStoresNothing) {
  GridData grid = Results();
  bool seen = false;
  test::OnNextDialog([&](QDialog& d) {
    seen = true;
    auto* list = Find<QListWidget>(d, "CheckListBox1");
    ASSERT_EQ(list->count(), 14);
    // The check c <= 10 is true for exactly eleven columns, 0 to 10.
    for (int c = 0; c < 14; ++c) EXPECT_EQ(list->item(c)->checkState() == Qt::Checked, c <= 10) << c;
    EXPECT_EQ(FromQ(d.windowTitle()), "Esporta dati \"Pezzi Prodotti\"");
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit1")->text()), "Pezzi Prodotti.txt");
    EXPECT_TRUE(Find<QWidget>(d, "GroupBox_Lung")->isHidden());
    // Choosing fixed width shows the field-length box and hides RadioGroup2. Clicking
    // RadioGroup1_0 again restores the delimited layout before export.
    Find<QRadioButton>(d, "RadioGroup1_1")->click();  // fixed width
    EXPECT_FALSE(Find<QWidget>(d, "GroupBox_Lung")->isHidden());
    EXPECT_TRUE(Find<QWidget>(d, "RadioGroup2")->isHidden());
    Find<QRadioButton>(d, "RadioGroup1_0")->click();
    Find<QRadioButton>(d, "RadioGroup3_3")->click();  // ";"
    for (int c = 4; c < 14; ++c) list->item(c)->setCheckState(Qt::Unchecked);
    Find<QCheckBox>(d, "CheckBox3")->setChecked(true);
    Screenshot(d, "TFormExpTot");
    Find<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
    Screenshot(d, "TFormExpTot_Campi");
    Click(d, "BitBtn_exp");
  });
  ExportGridDialog(grid, 14, 2, true, 0, false, "Pezzi Prodotti", 0);
  EXPECT_TRUE(seen);
  EXPECT_EQ(test::ReadBytes(tmp_.File("Pezzi Prodotti.txt")), "1;Anta;1234.5;2;\r\n2;Fianco;800;1;\r\n");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
  // Stored values after an export without "Salva": ExpCheckedR[0] still holds eleven 'S', the
  // first-use layout, although ten columns were unticked in the window.
  EXPECT_EQ(gGlinou.ExpDelimiter, 2);
  EXPECT_FALSE(gGlinou.ExpDecimalPoint);
  EXPECT_EQ(gGlinou.ExpCheckedR[0], std::string(11, 'S'));
}

// "Salva" in the settings-only form stores the layout. A later call that differs only in its sixth
// argument (true) writes with that layout without opening a window.
TEST_F(ExportWindows, SaveStoresTheLayoutThatTheAutomaticExportUses) {
  GridData grid = Results();
  test::OnNextDialog([&](QDialog& d) {
    // The call at the end of this test passes 5 and false where the other tests pass 2 and true,
    // and that opens the window without its export button.
    EXPECT_TRUE(Find<QWidget>(d, "BitBtn_exp")->isHidden());  // settings only
    auto* list = Find<QListWidget>(d, "CheckListBox1");
    for (int c = 2; c < 14; ++c) list->item(c)->setCheckState(Qt::Unchecked);
    Find<QRadioButton>(d, "RadioGroup3_9")->click();  // "|"
    Find<QCheckBox>(d, "CheckBox2")->setChecked(true);
    auto* order = Find<TStringGrid>(d, "StringGrid3_OrdCampi");
    // Order cells: row 1 gives column 0 position 2 and column 1 position 1, so the automatic
    // export writes column 1 first. This gives "C1|C0|" as the header, then "Anta|1|".
    order->Data().SetCell(0, 1, "2");
    order->Data().SetCell(1, 1, "1");
    Click(d, "BitBtn_Salva");
    // After "Salva" the dialog is already hidden, so the save also closes the window.
    EXPECT_FALSE(d.isVisible());
  });
  ExportGridDialog(grid, 14, 5, false, 0, false, "Pezzi", 0);
  EXPECT_EQ(gGlinou.ExpDelimiter, 9);
  EXPECT_TRUE(gGlinou.ExpFieldNames);
  ui::Scripted().Clear();
  // The sixth argument is true here, and no window opens. The "|" delimiter, the field-name line
  // (CheckBox2, stored as ExpFieldNames) and the order are all read back from the stored values.
  ExportGridDialog(grid, 14, 2, true, 0, true, "Pezzi", 0);  // automatic: no window, no message
  EXPECT_EQ(test::ReadBytes(tmp_.File("Pezzi.txt")), "C1|C0|\r\nAnta|1|\r\nFianco|2|\r\n");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// A fifth argument of 1 uses the second layout slot: the stored flags go to ExpCheckedR[1], and
// the automatic-export box CheckBox6 is hidden.
TEST_F(ExportWindows, TabularPrintUsesTheSecondLayoutAndHidesTheAutomaticOption) {
  GridData grid = Results();
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_TRUE(Find<QCheckBox>(d, "CheckBox6")->isHidden());
    Find<QListWidget>(d, "CheckListBox1")->item(0)->setCheckState(Qt::Unchecked);
    Click(d, "BitBtn_Salva");
    Click(d, "BitBtn_Chiudi");
  });
  ExportGridDialog(grid, 14, 2, true, 1, false, "Stampa", 0);
  // Unticking column 0 stores 'N' in the first place of slot 1 and 'S' for the ticked ones after
  // it. Slot 0 stays empty, which shows that this save touched only slot 1.
  EXPECT_EQ(gGlinou.ExpCheckedR[1].substr(0, 3), "NSS");
  EXPECT_EQ(gGlinou.ExpCheckedR[0], "");
}

// The inner handler is registered inside the outer one, before SpeedButton_Dir is clicked. The
// folder chooser that button opens is therefore the next dialog and gets the inner handler.
TEST_F(ExportWindows, FolderButtonTakesTheChosenFolder) {
  GridData grid = Results();
  const std::string chosen = tmp_.Path() + "sub";
  fs::CreateDirectory(chosen);
  test::OnNextDialog([&](QDialog& d) {
    test::OnNextDialog([&](QDialog& folder) {
      auto* dialog = qobject_cast<QFileDialog*>(&folder);
      ASSERT_NE(dialog, nullptr);
      // The chooser is set to pick folders, not files.
      EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
      dialog->setDirectory(QString::fromStdString(chosen));
      folder.accept();
    });
    Click(d, "SpeedButton_Dir");
    // Accepting the chooser copies its directory into Edit2 at once, before any export or save.
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit2")->text()), chosen);
  });
  ExportGridDialog(grid, 14, 2, true, 0, false, "Pezzi", 0);
}

TEST_F(ExportWindows, TheFolderIsShownWithSlashesAndKeptInItsStoredForm) {
  GridData grid = Results();
  gFolders.DataFolder = tmp_.Path();
  fs::CreateDirectories(tmp_.File("Archivi/Export"));
  // The stored form starts with "." and uses backslashes; the written file shows that the leading
  // "." stands for a path under gFolders.DataFolder.
  gFolders.ExportFolder = ".Archivi\\Export";
  test::OnNextDialog([&](QDialog& d) {
    // The box shows the stored form with "/" in place of "\\" and the leading "." kept.
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit2")->text()), ".Archivi/Export");
    Click(d, "BitBtn_exp");
  });
  ExportGridDialog(grid, 14, 2, true, 0, false, "Pezzi", 0);
  EXPECT_TRUE(fs::FileExists(tmp_.File("Archivi/Export/Pezzi.txt")));
  // An export alone leaves the stored folder byte for byte as it was.
  EXPECT_EQ(gFolders.ExportFolder, ".Archivi\\Export");

  fs::CreateDirectories(tmp_.File("Archivi/Testi"));
  test::OnNextDialog([&](QDialog& d) {
    Find<QLineEdit>(d, "Edit2")->setText(".Archivi/Testi");
    Click(d, "BitBtn_Salva");
  });
  ExportGridDialog(grid, 14, 5, false, 0, false, "Pezzi", 0);
  // A folder typed with "/" and saved goes back to the backslash form.
  EXPECT_EQ(gFolders.ExportFolder, ".Archivi\\Testi") << "typed with \"/\", kept in the file form";
}

// The tabular print's "Esporta" writes the name typed in its box: never over
// the program's own files, and over an existing file only when the person
// says so.
TEST_F(ExportWindows, TheTabularPrintsExportLeavesTheProgramsFilesAndAsksBeforeReplacing) {
  GridData grid = Results();
  gFolders.DataFolder = tmp_.Path();
  fs::CreateDirectories(tmp_.File("Archivi"));
  const auto exportAs = [&](const std::string& name) {
    test::OnNextDialog([&](QDialog& d) {
      Find<QLineEdit>(d, "Edit2")->setText(".Archivi");
      Find<QLineEdit>(d, "Edit1")->setText(ToQ(name));
      Click(d, "BitBtn_exp");
    });
    ExportGridDialog(grid, 14, 2, true, 1, false, "Stampa", 0);
  };
  // Each program file holds "own\r\n" before the export. Afterwards it must still hold it, and one
  // error must name its full path.
  for (const char* name : {"QelPkey.dat", "Materiali.TdM", "TgUltima.dat"}) {
    test::WriteBytes(tmp_.File("Archivi/") + name, "own\r\n");
    ui::Scripted().Clear();
    exportAs(name);
    EXPECT_EQ(test::ReadBytes(tmp_.File("Archivi/") + name), "own\r\n") << name;
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " +
                                                   tmp_.File("Archivi/") + name});
  }

  test::WriteBytes(tmp_.File("Archivi/Stampa.txt"), "old\r\n");
  ui::Scripted().Clear();
  // The answer is queued before the export because the question is asked during it. kNo must leave
  // the old bytes and record exactly one question.
  ui::Scripted().QueueAnswer(ui::kNo);
  exportAs("Stampa.txt");
  EXPECT_EQ(test::ReadBytes(tmp_.File("Archivi/Stampa.txt")), "old\r\n");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  // With kYes the same export replaces the old content.
  ui::Scripted().QueueAnswer(ui::kYes);
  exportAs("Stampa.txt");
  EXPECT_NE(test::ReadBytes(tmp_.File("Archivi/Stampa.txt")), "old\r\n");
}

// The export folder and the export at every run are the folder's settings:
// "Salva" changes them only for a user with the parameters right, as the
// work folders window does; the layout is anybody's.
TEST_F(ExportWindows, ExportParametersAskTheParametersRightForTheFolderAndTheExportAtEveryRun) {
  GridData grid = Results();
  gAccess.AccessStartPolicy = true;
  gDatPwo.Users[0].UserName = "LUCA";
  gDatPwo.Users[0].Rights = "LBBB";
  gDatPwo.Users[1].UserName = "MARIO";
  gDatPwo.Users[1].Rights = "LLBB";
  const std::string before = gFolders.ExportFolder;
  fs::CreateDirectories(tmp_.File("altrove"));
  const auto save = [&] {
    test::OnNextDialog([&](QDialog& d) {
      Find<QLineEdit>(d, "Edit2")->setText(ToQ(tmp_.File("altrove")));
      Find<QCheckBox>(d, "CheckBox6")->setChecked(true);
      Find<QRadioButton>(d, "RadioGroup3_9")->click();  // "|"
      Click(d, "BitBtn_Salva");
    });
    ExportGridDialog(grid, 14, 5, false, 0, false, "Pezzi", 0);
  };
  gAccess.CurrentUserName = "LUCA";
  save();
  EXPECT_EQ(gFolders.ExportFolder, before);
  EXPECT_FALSE(gGlinou.ExportEveryRun);
  // The delimiter is stored even for LUCA, so the layout is saved without the right and only the
  // folder and CheckBox6 need it.
  EXPECT_EQ(gGlinou.ExpDelimiter, 9) << "the layout is saved";
  ASSERT_EQ(Messages().size(), 1u);
  // The single message for LUCA mentions "Parametri del Programma". The save still goes on and
  // stores the layout.
  EXPECT_NE(Messages()[0].find("Parametri del Programma"), std::string::npos) << Messages()[0];

  ui::Scripted().Clear();
  gAccess.CurrentUserName = "MARIO";
  save();
  EXPECT_EQ(gFolders.ExportFolder, tmp_.File("altrove"));
  EXPECT_TRUE(gGlinou.ExportEveryRun);
  // With the right, nothing is shown at all.
  EXPECT_TRUE(Messages().empty());
}

// Worked example: typing "2,6" in a position cell and pressing Return stores "3" (2.6 rounded) and
// moves the current column from 1 to 2.
TEST_F(ExportWindows, PositionsAndWidthsAreRewrittenAsWholeNumbersAndEnterMovesOn) {
  GridData grid = Results();
  test::OnNextDialog([&](QDialog& d) {
    Find<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
    auto* order = Find<TStringGrid>(d, "StringGrid3_OrdCampi");
    order->Data().SetCurrent(1, 1);
    test::TypeInCell(order, "2,6", Qt::Key_Return);
    test::PumpEvents();
    EXPECT_EQ(order->Data().Cell(1, 1), "3");
    EXPECT_EQ(order->Data().Col(), 2);
    auto* constants = Find<TStringGrid>(d, "StringGrid4_ValCost");
    // Column 2, row 3 of the constants grid is "Valore": "7,5" is kept as typed, not rounded.
    constants->Data().SetCurrent(2, 3);  // "Valore" keeps its text
    test::TypeInCell(constants, "7,5", Qt::Key_Return);
    test::PumpEvents();
    EXPECT_EQ(constants->Data().Cell(2, 3), "7,5");
    // Column 2, row 2 is "Posizione": "4,4" becomes "4", rounded like the order positions.
    constants->Data().SetCurrent(2, 2);  // "Posizione"
    test::TypeInCell(constants, "4,4", Qt::Key_Return);
    test::PumpEvents();
    EXPECT_EQ(constants->Data().Cell(2, 2), "4");
  });
  ExportGridDialog(grid, 14, 2, true, 0, false, "Pezzi", 0);
}

// Positions and constants typed and left by a click on another cell are
// rewritten as Enter rewrites them.
TEST_F(ExportWindows, CellsLeftByAClickAreRewrittenAsEnterDoes) {
  GridData grid = Results();
  test::OnNextDialog([&](QDialog& d) {
    Find<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
    test::PumpEvents();
    // Types into a cell and leaves it by clicking the cell to its right. The editor must be open
    // before the click and closed after it, so the rewrite runs when the editor is left.
    const auto typeAndLeave = [](TStringGrid* g, int col, int row, const char* text) {
      g->Data().SetCurrent(col, row);
      g->setFocus();
      // Only the first character goes to the grid; it opens the editor and takes focus. The rest
      // is typed into whatever widget then has focus.
      QTest::keyClicks(g, QString::fromLatin1(text, 1));  // opens the editor, which takes the rest
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text + 1));
      ASSERT_TRUE(g->EditorMode());
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(col + 1, row).center());
      test::PumpEvents();
      EXPECT_FALSE(g->EditorMode());
    };
    auto* order = Find<TStringGrid>(d, "StringGrid3_OrdCampi");
    typeAndLeave(order, 1, 1, "2,6");
    EXPECT_EQ(order->Data().Cell(1, 1), "3");
    auto* constants = Find<TStringGrid>(d, "StringGrid4_ValCost");
    typeAndLeave(constants, 2, 2, "4,4");  // "Posizione"
    EXPECT_EQ(constants->Data().Cell(2, 2), "4");
  });
  ExportGridDialog(grid, 14, 2, true, 0, false, "Pezzi", 0);
}

// ---- The profile saw

class CursalWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Linear mode with no kerf keeps the plan names to plain lengths: "P1-6000 1x800 2x1200" for a
    // 6000 bar cut into 1200, 800 and 1200.
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    gSysParams.Kerf = 0;
    gFolders.ExportFolder = tmp_.Path();
    const std::int64_t mat = GetMaterialId("ALU");
    AddItemRecord(gListe.PanelItemList, "Profilo [40x20]", "ALU", "", "", "", 0, 6000, 9, 9, 1);
    // Two plans with the same bar and the same three pieces. The window shows them as one row
    // (header plus one) with duplicates "2".
    for (int plan = 1; plan <= 2; ++plan) {
      AddNode(gListe.UsedPanelList, kSortNone, 6000, 0, 1, 1, plan, 0, 0, mat, 0, 0, 0);
      for (TDim l : {1200, 800, 1200}) AddNode(gListe.PlacedPieceList, kSortNone, l, 0, 10, 1, plan, 0, 0, mat, 0, 0, 0);
    }
    gOtzVal.PlanCount = 2;
  }
  // Releases the solution lists filled in SetUp.
  void TearDown() override { FreeSolutionLists(true); }
  test::TempFolder tmp_;
};

// Worked example: the job name " Commessa 12!" is shown as "Commessa 12", without the leading
// space and the "!". The job writes "Commessa 12.UDF" and a folder "Commessa 12" holding one
// program per row.
TEST_F(CursalWindow, ExportWritesTheProgramsAndStoresTheSettings) {
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit1")->text()), "Commessa 12");
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit2_Dir")->text()), tmp_.Path());
    // The values 7 and 2000 are on screen at first open, before anything is typed.
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit1")->value(), 7);
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit3e")->value(), 2000);
    EXPECT_TRUE(Find<QWidget>(d, "Button_Stop")->isHidden());
    const GridData& udf = Find<TStringGrid>(d, "StringGrid1")->Data();
    ASSERT_EQ(udf.RowCount(), 2);
    EXPECT_EQ(udf.Cell(kCuName, 1), "P1-6000 1x800 2x1200");
    EXPECT_EQ(udf.Cell(kCuDuplicates, 1), "2");
    // The value typed in JvSpinEdit2e (1000) is stored as SawExportValue3. In the program, lines
    // longer than it (1200 > 1000) get " 2" where shorter ones get " 1".
    Find<QDoubleSpinBox>(d, "JvSpinEdit2e")->setValue(1000);
    Screenshot(d, "TFormExpCursal");
    Click(d, "BitBtn_exp");
  });
  ExportCursal(" Commessa 12!");
  EXPECT_TRUE(fs::FileExists(tmp_.File("Commessa 12.UDF")));
  const auto lines = ReadTextLines(tmp_.File("Commessa 12/P1-6000 1x800 2x1200.UDF"));
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ((*lines)[27], " 1");
  EXPECT_EQ((*lines)[55 + 20 + 8], " 2");  // 1200 > 1000
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
  EXPECT_EQ(gGlinou.SawExportFolder, tmp_.Path());
  EXPECT_EQ(gGlinou.SawExportValue1, 7);
  EXPECT_EQ(gGlinou.SawExportValue3, 1000);
}

// Same folder round trip as the table export: the backslash form is shown with slashes, files go
// under DataFolder, and the stored form comes back unchanged.
TEST_F(CursalWindow, TheFolderIsShownWithSlashesAndKeptInItsStoredForm) {
  gFolders.DataFolder = tmp_.Path();
  fs::CreateDirectories(tmp_.File("Archivi/Export"));
  gFolders.ExportFolder = ".Archivi\\Export";
  // An empty saw folder makes the window fall back to gFolders.ExportFolder.
  gGlinou.SawExportFolder = "";
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit2_Dir")->text()), ".Archivi/Export");
    Click(d, "BitBtn_exp");
  });
  ExportCursal("Commessa 12");
  EXPECT_TRUE(fs::FileExists(tmp_.File("Archivi/Export/Commessa 12.UDF")));
  EXPECT_EQ(gGlinou.SawExportFolder, ".Archivi\\Export");
}

// As the XSMART folder: a folder typed and then "Chiudi" is not kept; one an
// export is made to is kept only for a user with the right of the
// parameters. The export itself goes where it was told.
TEST_F(CursalWindow, TheFolderIsKeptOnlyWhenAnExportConfirmsItWithTheRight) {
  gAccess.AccessStartPolicy = true;
  gDatPwo.Users[0].UserName = "LUCA";
  gDatPwo.Users[0].Rights = "LBBB";
  gDatPwo.Users[1].UserName = "MARIO";
  gDatPwo.Users[1].Rights = "LLBB";
  gGlinou.SawExportFolder = tmp_.Path();
  test::TempFolder other;
  const auto run = [&](const char* button) {
    test::OnNextDialog([&](QDialog& d) {
      Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(other.Path()));
      Find<QDoubleSpinBox>(d, "JvSpinEdit2e")->setValue(1000);
      Click(d, button);
    });
    ExportCursal("Commessa 12");
  };
  for (const char* user : {"LUCA", "MARIO"}) {
    SCOPED_TRACE(user);
    gAccess.CurrentUserName = user;
    ui::Scripted().Clear();
    run("BitBtn1");
    EXPECT_EQ(gGlinou.SawExportFolder, tmp_.Path());
    EXPECT_EQ(gGlinou.SawExportValue3, 1000) << "the saw's values are anybody's";
    EXPECT_TRUE(Messages().empty());
    // Closing writes nothing in the typed folder.
    EXPECT_TRUE(fs::ListFiles(other.Path()).empty());
  }

  gAccess.CurrentUserName = "LUCA";
  ui::Scripted().Clear();
  run("BitBtn_exp");
  EXPECT_EQ(gGlinou.SawExportFolder, tmp_.Path());
  // LUCA gets two messages in this order: the missing-right note first, then the usual end
  // message.
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[0].find("Parametri del Programma"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Messages()[1], "Esportazione dati terminata");
  EXPECT_TRUE(fs::FileExists(other.File("Commessa 12.UDF")));

  gAccess.CurrentUserName = "MARIO";
  ui::Scripted().Clear();
  run("BitBtn_exp");
  EXPECT_EQ(gGlinou.SawExportFolder, other.Path());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
}

// A program name typed to leave the export folder is named and the window
// stays, "Esporta" ready, nothing written; mended, the export goes on.
TEST_F(CursalWindow, ANameThatWouldLeaveTheFolderKeepsTheWindowForItToBeMended) {
  bool stayed = false;
  test::OnNextDialog([&](QDialog& d) {
    GridData& udf = Find<TStringGrid>(d, "StringGrid1")->Data();
    udf.SetCell(kCuName, 1, "../../../../ESCAPED.txt");
    Click(d, "BitBtn_exp");
    // Computed between the two clicks, while the handler still runs inside the open window, so it
    // reflects the state after the refused export.
    stayed = d.isVisible() && d.result() != QDialog::Accepted && Find<QPushButton>(d, "BitBtn_exp")->isEnabled();
    udf.SetCell(kCuName, 1, "Taglio 1");
    Click(d, "BitBtn_exp");
  });
  ExportCursal("Commessa 12");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                            "Nome di file non valido: riga 1, colonna \"Programmi\" = \"../../../../ESCAPED.txt\"",
                            "Esportazione dati terminata"}));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Commessa 12/Taglio 1.UDF")));
}

// A folder that does not exist: the export says so and writes nothing, the
// window stays with "Esporta" ready, and the folder stored before is kept.
TEST_F(CursalWindow, AFailedExportKeepsTheWindowAndTheFolderStoredBefore) {
  gGlinou.SawExportFolder = tmp_.Path();
  const std::string missing = tmp_.File("nessuna/cartella/");
  bool stayed = false;
  test::OnNextDialog([&](QDialog& d) {
    Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(missing));
    Click(d, "BitBtn_exp");
    stayed = d.isVisible() && d.result() != QDialog::Accepted && Find<QPushButton>(d, "BitBtn_exp")->isEnabled();
    Click(d, "BitBtn1");
  });
  ExportCursal("Commessa 12");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(gGlinou.SawExportFolder, tmp_.Path());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Nella creazione della directory"), std::string::npos) << Messages()[0];
  EXPECT_FALSE(fs::DirectoryExists(tmp_.File("nessuna")));
}

// The files are counted on the wait window as they are written; its Stop
// leaves the earlier export whole and says, after the window, that no file
// was written; the window stays for another try.
TEST_F(CursalWindow, TheWaitWindowCountsTheFilesAndItsStopLeavesTheEarlierExport) {
  test::RecordingWaitView view;
  SetWaitWindowView(&view);
  test::OnNextDialog([&](QDialog& d) { Click(d, "BitBtn_exp"); });
  ExportCursal("Ordine");
  EXPECT_FALSE(view.shown);
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages.front().find("Esporta dati per CURSAL"), std::string::npos) << view.messages.front();
  EXPECT_NE(view.messages.front().find("File 0 / 2"), std::string::npos) << view.messages.front();
  EXPECT_NE(view.messages.back().find("File 2 / 2"), std::string::npos) << view.messages.back();
  const std::string program = tmp_.File("Ordine/P1-6000 1x800 2x1200.UDF");
  const std::string first = test::ReadBytes(program);
  ASSERT_FALSE(first.empty());

  ui::Scripted().Clear();
  // StopAtUpdate = 1 answers Stop at the first progress update. JvSpinEdit1 is changed so that a
  // rewritten program would differ, so equal bytes afterwards prove it was not rewritten.
  gMessag.StopAtUpdate = 1;
  bool stayed = false;
  test::OnNextDialog([&](QDialog& d) {
    Find<QDoubleSpinBox>(d, "JvSpinEdit1")->setValue(1);  // other cycles in the program
    Click(d, "BitBtn_exp");
    stayed = d.isVisible() && d.result() != QDialog::Accepted && Find<QPushButton>(d, "BitBtn_exp")->isEnabled();
    Click(d, "BitBtn1");
  });
  ExportCursal("Ordine");
  // Reset right after the call, so later exports in the process run to the end and no longer write
  // to this view.
  gMessag.StopAtUpdate = 0;
  SetWaitWindowView(nullptr);
  EXPECT_FALSE(view.shown);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati interrotta: nessun file scritto"});
  EXPECT_EQ(test::ReadBytes(program), first);
}

TEST_F(CursalWindow, MonitorShowsTheCyclesUntilTheSawHasFinished) {
  gGlinou.SawMonitorOn = true;
  FakeClock clock;
  SetClock(&clock);
  int pumps = 0;
  ui::Scripted().onProcessEvents = [&] {
    clock.Advance(700);
    if (++pumps != 3) return;
    const std::string path = tmp_.File("Ordine/P1-6000 1x800 2x1200.UDF");
    auto lines = *ReadTextLines(path);
    lines[27] = "3";
    lines[28] = "3";
    WriteTextLines(path, lines);
  };
  test::OnNextDialog([&](QDialog& d) {
    Click(d, "BitBtn_exp");
    // After "Esporta" the same window turns into the monitor: new title, tab 2 visible, and the
    // export button disabled while it watches.
    EXPECT_EQ(FromQ(d.windowTitle()), "Monitoraggio lavorazioni");
    auto* tabs = Find<QTabWidget>(d, "PageControl1");
    EXPECT_TRUE(tabs->isTabVisible(2));
    const GridData& mon = Find<TStringGrid>(d, "StringGrid3_Mon")->Data();
    ASSERT_EQ(mon.RowCount(), 2);
    EXPECT_EQ(mon.Cell(kCmTotal, 1), "3");
    EXPECT_EQ(mon.Cell(kCmDone, 1), "3");
    EXPECT_EQ(mon.Cell(kCmToDo, 1), "");
    EXPECT_FALSE(Find<QPushButton>(d, "BitBtn_exp")->isEnabled());
    Click(d, "BitBtn1");
  });
  ExportCursal("Ordine");
  // The real clock is restored so later tests do not keep the fake one.
  SetClock(nullptr);
  // Two messages in order: the export end, then "Lavorazione terminata" once the cycles are all
  // done.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Esportazione dati terminata", "Lavorazione terminata"}));
}

// ---- The bar saw

class XSmartWindow : public ::testing::Test {
 protected:
  // Columns 5 and 6 are the bar number and its description. Three rows on bar 1 with lengths 1200,
  // 800 and 1200, each of quantity 2; row 4 is left empty for the wait-window test.
  void SetUp() override {
    gColumns.RisColPanel = 5;
    gColumns.RisColPanelDesc = 6;
    gGlinou.XSmartFolder = tmp_.Path();
    grid_.SetSize(7, 5);
    grid_.SetRowTexts(0, {"N.", "Rif", "Materiale", "Numero", "Lungh", "Barra", "Descrizione"});
    grid_.SetRowTexts(1, {"1", "a", "ALU", "2", "1200", "1", "Barra 6000 alu"});
    grid_.SetRowTexts(2, {"2", "b", "ALU", "2", "800", "1", "Barra 6000 alu"});
    grid_.SetRowTexts(3, {"3", "c", "ALU", "2", "1200", "1", "Barra 6000 alu"});
  }
  test::TempFolder tmp_;
  GridData grid_;
};

// Worked example: the window's table merges the two 1200 rows into row 1 with quantity 4 and
// empties row 3's bar. The file is then "2;65;" (speed line) followed by "1200.00;4;" and
// "800.00;2;".
TEST_F(XSmartWindow, ExportWritesOneFilePerBarAndKeepsTheSettings) {
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Esporta i dati per la macchina automatica XSMART");
    const GridData& table = Find<TStringGrid>(d, "StringGrid1")->Data();
    EXPECT_EQ(table.Cell(3, 1), "4");
    EXPECT_EQ(table.Cell(5, 3), "");
    Find<QCheckBox>(d, "CheckBox1")->setChecked(true);
    Find<QDoubleSpinBox>(d, "JvSpinEdit_Carro")->setValue(2);
    Find<QDoubleSpinBox>(d, "JvSpinEdit_Lama")->setValue(65);
    Screenshot(d, "TFormExpXSmart");
    Click(d, "BitBtn_exp");
  });
  ExportXSmart(grid_, false);
  EXPECT_EQ(test::ReadBytes(tmp_.File("BARRA 6000 ALU.CSV")), "2;65;\r\n1200.00;4;\r\n800.00;2;\r\n");
  // The caller's grid is unchanged, so the window merges and consumes its own copy of the rows.
  EXPECT_EQ(grid_.Cell(5, 1), "1");  // the caller's grid is left alone
  EXPECT_TRUE(gGlinou.XSmartSpeedLine);
  EXPECT_EQ(gGlinou.XSmartCarriageSpeed, 2);
  EXPECT_EQ(gGlinou.XSmartBladeSpeed, 65);
}

// The profile saw's window and then the bar saw's, and the profile saw's
// again: each shows and sends only what was typed in it.
TEST_F(XSmartWindow, TheTwoSawWindowsOneAfterTheOtherKeepTheirOwnValues) {
  test::TempFolder profiles;
  QString shownFirst;
  test::OnNextDialog([&](QDialog& d) {
    shownFirst = Find<QLineEdit>(d, "Edit2_Dir")->text();
    Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(profiles.Path()));
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit1")->value(), 7);
    Find<QDoubleSpinBox>(d, "JvSpinEdit2e")->setValue(1500);
    Click(d, "BitBtn1");
  });
  ExportCursal("Commessa 3");
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit2_Dir")->text()), tmp_.Path());
    EXPECT_FALSE(Find<QCheckBox>(d, "CheckBox1")->isChecked());
    // Both bar spin boxes open at 0 although the profile window was just showing 7 and 2000.
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit_Carro")->value(), 0) << "not the profiles cut at once";
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit_Lama")->value(), 0) << "not the ejector-2 length";
    Find<QCheckBox>(d, "CheckBox1")->setChecked(true);
    Find<QDoubleSpinBox>(d, "JvSpinEdit_Carro")->setValue(2);
    Find<QDoubleSpinBox>(d, "JvSpinEdit_Lama")->setValue(65);
    Click(d, "BitBtn_exp");
  });
  ExportXSmart(grid_, false);
  EXPECT_EQ(test::ReadBytes(tmp_.File("BARRA 6000 ALU.CSV")), "2;65;\r\n1200.00;4;\r\n800.00;2;\r\n");
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(Find<QLineEdit>(d, "Edit2_Dir")->text(), shownFirst) << "a folder closed with \"Chiudi\" is not kept";
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit1")->value(), 7);
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit3e")->value(), 2000);
    EXPECT_EQ(Find<QDoubleSpinBox>(d, "JvSpinEdit2e")->value(), 1500);
    Click(d, "BitBtn1");
  });
  ExportCursal("Commessa 3");
}

// With no folder of its own the window shows the export folder and writes
// there. A quantity the machine cannot take is named and the window stays,
// nothing written, until it is mended.
TEST_F(XSmartWindow, ACellTheFilesCannotTakeKeepsTheWindowForItToBeMended) {
  gFolders.DataFolder = tmp_.Path();
  fs::CreateDirectories(tmp_.File("Archivi/Export"));
  gFolders.ExportFolder = ".Archivi\\Export";
  gGlinou.XSmartFolder = "";
  grid_.SetCell(3, 2, "tre");
  bool stayed = false;
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit2_Dir")->text()), ".Archivi/Export");
    Click(d, "BitBtn_exp");
    stayed = d.isVisible() && d.result() != QDialog::Accepted;
    // Exactly one text is shown before the mend, so the refusal is a single message.
    EXPECT_TRUE(ui::Scripted().shown.size() == 1u);
    Find<TStringGrid>(d, "StringGrid1")->Data().SetCell(3, 2, "3");
    Click(d, "BitBtn_exp");
  });
  ExportXSmart(grid_, false);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                            "Dati numerici errati: riga 2, colonna \"Numero\" = \"tre\"",
                            "Esportazione dati terminata"}));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Archivi/Export/BARRA 6000 ALU.CSV")), "1200.00;4;\r\n800.00;3;\r\n");
  // After a successful export the fallback folder is stored as the bar saw's own folder, in its
  // backslash form.
  EXPECT_EQ(gGlinou.XSmartFolder, ".Archivi\\Export");
}

// The folder is the program folder's setting, as the export folder is: a
// folder typed and then "Chiudi" is not kept; one an export is made to is
// kept only for a user with the right of the parameters. The export itself
// goes where it was told.
TEST_F(XSmartWindow, TheFolderIsKeptOnlyWhenAnExportConfirmsItWithTheRight) {
  gAccess.AccessStartPolicy = true;
  gDatPwo.Users[0].UserName = "LUCA";
  gDatPwo.Users[0].Rights = "LBBB";
  gDatPwo.Users[1].UserName = "MARIO";
  gDatPwo.Users[1].Rights = "LLBB";
  gGlinou.XSmartSpeedLine = false;
  test::TempFolder other;
  const std::string stored = gGlinou.XSmartFolder;
  const auto run = [&](const char* button) {
    test::OnNextDialog([&](QDialog& d) {
      Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(other.Path()));
      Find<QCheckBox>(d, "CheckBox1")->setChecked(true);
      Click(d, button);
    });
    ExportXSmart(grid_, false);
  };
  for (const char* user : {"LUCA", "MARIO"}) {
    SCOPED_TRACE(user);
    gAccess.CurrentUserName = user;
    ui::Scripted().Clear();
    run("BitBtn1");
    EXPECT_EQ(gGlinou.XSmartFolder, stored);
    EXPECT_TRUE(gGlinou.XSmartSpeedLine) << "the machine's values are anybody's";
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(fs::ListFiles(other.Path()).empty());
  }

  gAccess.CurrentUserName = "LUCA";
  ui::Scripted().Clear();
  run("BitBtn_exp");
  EXPECT_EQ(gGlinou.XSmartFolder, stored);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[0].find("Parametri del Programma"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Messages()[1], "Esportazione dati terminata");
  EXPECT_TRUE(fs::FileExists(other.File("BARRA 6000 ALU.CSV")));

  gAccess.CurrentUserName = "MARIO";
  ui::Scripted().Clear();
  run("BitBtn_exp");
  EXPECT_EQ(gGlinou.XSmartFolder, other.Path());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
}

// A folder that does not exist: the export names the file it could not
// write and writes nothing, the window stays, and the folder stored before
// is kept.
TEST_F(XSmartWindow, AFailedExportKeepsTheWindowAndTheFolderStoredBefore) {
  const std::string stored = gGlinou.XSmartFolder;
  const std::string missing = tmp_.File("nessuna/cartella/");
  bool stayed = false;
  test::OnNextDialog([&](QDialog& d) {
    Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(missing));
    Click(d, "BitBtn_exp");
    stayed = d.isVisible() && d.result() != QDialog::Accepted;
    Click(d, "BitBtn1");
  });
  ExportXSmart(grid_, false);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(gGlinou.XSmartFolder, stored);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(missing), std::string::npos) << Messages()[0];
  EXPECT_FALSE(fs::DirectoryExists(tmp_.File("nessuna")));
}

// The program's settings folder typed as the folder: named before any file
// is written, and the window stays for the folder to be mended.
TEST_F(XSmartWindow, TheSettingsFolderKeepsTheWindowForItToBeMended) {
  gFolders.DataFolder = tmp_.Path();
  gFolders.SysFolder = tmp_.File("Sys/");
  fs::CreateDirectories(gFolders.SysFolder);
  bool stayed = false;
  test::OnNextDialog([&](QDialog& d) {
    Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(gFolders.SysFolder));
    Click(d, "BitBtn_exp");
    stayed = d.isVisible() && d.result() != QDialog::Accepted;
    Find<QLineEdit>(d, "Edit2_Dir")->setText(ToQ(tmp_.Path()));
    Click(d, "BitBtn_exp");
  });
  ExportXSmart(grid_, false);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                                                  "File riservato al programma, non scritto: " +
                                                      tmp_.File("Sys/BARRA 6000 ALU.CSV"),
                                                  "Esportazione dati terminata"}));
  EXPECT_TRUE(fs::ListFiles(gFolders.SysFolder).empty());
  EXPECT_TRUE(fs::FileExists(tmp_.File("BARRA 6000 ALU.CSV")));
}

// The files are counted on the wait window as they are written; its Stop
// leaves the earlier export whole and says, after the window, that no file
// was written. The batch of a run shows the same window.
TEST_F(XSmartWindow, TheWaitWindowCountsTheFilesAndItsStopLeavesTheEarlierExport) {
  grid_.SetRowTexts(4, {"4", "d", "ALU", "1", "500", "2", "Barra 6000 alu"});
  test::RecordingWaitView view;
  SetWaitWindowView(&view);
  ExportXSmart(grid_, true);
  EXPECT_FALSE(view.shown);
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages.front().find("Esporta i dati per la macchina automatica XSMART"), std::string::npos)
      << view.messages.front();
  EXPECT_NE(view.messages.front().find("File 0 / 2"), std::string::npos) << view.messages.front();
  EXPECT_NE(view.messages.back().find("File 2 / 2"), std::string::npos) << view.messages.back();
  const std::string first = test::ReadBytes(tmp_.File("BARRA 6000 ALU.CSV"));
  const std::string second = test::ReadBytes(tmp_.File("BARRA 6000 ALU_2.CSV"));
  ASSERT_EQ(second, "500.00;1;\r\n");

  // Changing bar 2's length to 400 makes the stopped job differ from the files on disk. Unchanged
  // bytes and the unchanged listing, list file included, show that nothing of it was written.
  grid_.SetCell(4, 4, "400");
  gMessag.StopAtUpdate = 1;
  test::OnNextDialog([&](QDialog& d) { Click(d, "BitBtn_exp"); });
  ExportXSmart(grid_, false);
  gMessag.StopAtUpdate = 0;
  SetWaitWindowView(nullptr);
  EXPECT_FALSE(view.shown);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati interrotta: nessun file scritto"});
  EXPECT_EQ(test::ReadBytes(tmp_.File("BARRA 6000 ALU.CSV")), first);
  EXPECT_EQ(test::ReadBytes(tmp_.File("BARRA 6000 ALU_2.CSV")), second);
  EXPECT_EQ(fs::ListFiles(tmp_.Path()),
            (std::vector<std::string>{"BARRA 6000 ALU.CSV", "BARRA 6000 ALU_2.CSV", "Talvem XSMART.lst"}));
}

// The table is checked while the wait window shows, not before it (the
// check judges every file of a large job): a cell the machine cannot take is
// named once the window is gone, and nothing is written.
TEST_F(XSmartWindow, TheTableIsCheckedWhileTheWaitWindowShows) {
  grid_.SetCell(3, 2, "tre");
  test::RecordingWaitView view;
  SetWaitWindowView(&view);
  test::OnNextDialog([&](QDialog& d) {
    Click(d, "BitBtn_exp");
    Click(d, "BitBtn1");
  });
  ExportXSmart(grid_, false);
  SetWaitWindowView(nullptr);
  ASSERT_FALSE(view.messages.empty()) << "checked before the wait window";
  EXPECT_NE(view.messages.front().find("Esporta i dati per la macchina automatica XSMART"), std::string::npos);
  EXPECT_FALSE(view.shown);
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                                                 "Dati numerici errati: riga 2, colonna \"Numero\" = \"tre\""});
  EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());
}

// A batch run opens no dialog (UnhandledModalCount stays 0) and shows no text. The file has no
// speed line although a carriage speed of 5 is set in gGlinou.
TEST_F(XSmartWindow, BatchWritesWithoutWindowOrMessageAndStoresNothing) {
  gGlinou.XSmartCarriageSpeed = 5;
  ExportXSmart(grid_, true);
  EXPECT_EQ(test::ReadBytes(tmp_.File("BARRA 6000 ALU.CSV")), "1200.00;4;\r\n800.00;2;\r\n");
  EXPECT_TRUE(ui::Scripted().shown.empty());
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

}  // namespace
}  // namespace talvem
