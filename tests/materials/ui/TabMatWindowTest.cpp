// The materials table's window: opened from the main window to edit the
// table or to choose from it, its editing commands, its photos and its print.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie_Look.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Materials.h"
#include "materials/TgTabMat_Edit.h"
#include "materials/ui/TgFrVsFt.h"
#include "materials/ui/TgTabMat.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"

namespace talvem {
namespace {

// Panel-mode columns of the table.
enum Col { kMat = 1, kDesc, kQty, kL, kH, kPrice, kRot, kPrice2, kUnit2, kFactor, kNote, kPr, kLimits, kColour };

// A table file: one line per cell of rows 0 .. 14 columns, after the head.
std::string TableFile(const std::vector<std::vector<std::string>>& rows) {
  // The head is seven lines: "21", the row count, "15" and four empty lines. Each row then adds
  // its number and fourteen cells. For example, TableFile({{"MDF"}}) gives the seven head lines,
  // then "1", "MDF" and thirteen empty lines, joined with CR LF.
  std::vector<std::string> lines = {"21", std::to_string(rows.size()), "15", "", "", "", ""};
  int n = 0;
  for (const auto& row : rows) {
    lines.push_back(std::to_string(++n));
    // Column c takes row[c - 1] while the row has that many entries, and an empty cell after that.
    // So {"MDF", "Mdf"} fills cells 1 and 2 and leaves cells 3 to 14 empty. Entries past the
    // fourteenth are never written.
    for (int c = 1; c < 15; ++c) lines.push_back(c - 1 < static_cast<int>(row.size()) ? row[c - 1] : "");
  }
  return test::CrLf(lines);
}

// Saves a picture of the window under docs/screenshots when asked to.
void Shot(QWidget& w, const char* name) {
  // The folder comes from TALVEM_SCREENSHOTS. When it is unset the function returns before pumping
  // events, so ordinary runs grab nothing.
  const char* dir = std::getenv("TALVEM_SCREENSHOTS");
  if (!dir) return;
  // Pending events are processed first so that the grab shows the window after layout and
  // painting.
  test::PumpEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + name);
}

// The dialog handed to a modal handler is taken as the materials window. A dynamic_cast on a
// reference throws std::bad_cast for any other dialog, which fails the test.
TFormTabMat& Window(QDialog& d) { return dynamic_cast<TFormTabMat&>(d); }

// The cell becomes current as a click makes it.
void Select(int col, int row) {
  // SetCurrent alone does not run the window's click handler. Calling StringGrid1Click afterwards
  // gives what a click gives, and later checks depend on it: the radio buttons, the captions and
  // the photo follow the row.
  gTabMat.StringGrid1.SetCurrent(col, row);
  TFormTabMat::Instance()->StringGrid1Click();
}
// A read-only view of the window's grid, used by the assertions.
const GridData& G() { return gTabMat.StringGrid1; }

// The fixture builds the main window, gives it archive and image folders under the temporary
// folder, and binds the materials commands.
class MaterialsWindow : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    // The trailing slash lets a file name be appended directly, as in "Img/" + "MDF.jpg".
    gFolders.ImageFolder = tmp_.File("Img/");
    // Both folders must exist before a table is written or a photo copied into them; otherwise
    // ASSERT stops SetUp.
    ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
    ASSERT_TRUE(fs::CreateDirectories(gFolders.ImageFolder));
    // Photos are turned on so that the window's photo frame and photo commands take part in the
    // tests.
    gGlobal.MaterialPhotos = true;
    // The form is made before the commands are bound to it; the first test checks the binding
    // through Form().Item.
    Make(false);
    BindMaterialsCommands(Form());
    // The grids' commands are offered once a grid holds something.
    gMainGrids.StringGrid_pan.SetCell(1, 2, "riga");
    gMainGrids.StringGrid_ord.SetCell(1, 2, "riga");
    // Each update runs after its grid has a cell filled, so the stock and order choice items end
    // up enabled, as the first test expects.
    Form().UpdateStockCommands(true);
    Form().UpdateOrderCommands(true);
  }
  void TearDown() override {
    // Modal handlers still queued by a test whose dialog never opened are dropped, so they cannot
    // answer a dialog of the next test.
    ui::ClearModalHandlers();
    MainFormTest::TearDown();
  }
  // This is the file that the window loads and saves; each test writes it with WriteTable before
  // opening the window.
  std::string TablePath() const { return gFolders.ArchiveFolder + "Materiali.TdM"; }
  void WriteTable(const std::vector<std::vector<std::string>>& rows) { test::WriteBytes(TablePath(), TableFile(rows)); }
  // Returns the texts that the scripted UI showed for one kind, in the order they were shown.
  std::vector<std::string> Shown(ui::Shown::Kind kind) { return ui::Scripted().Texts(kind); }
};

// After SetUp the window already exists, belongs to the main form, and every command that opens it
// is enabled.
TEST_F(MaterialsWindow, TheMainWindowMakesTheWindowAndBindsItsCommands) {
  ASSERT_NE(TFormTabMat::Instance(), nullptr);
  EXPECT_EQ(TFormTabMat::Instance()->parent(), &Form());
  for (const char* item : {"Materiali1", "Seleziona_pan1", "ToolButton_pm", "Seleziona_ord2", "ToolButton_om"})
    EXPECT_TRUE(Form().Item(item)->isEnabled()) << item;
}

TEST_F(MaterialsWindow, EditsTypedAndSavedReachTheFileWithItsBackups) {
  WriteTable({{"MDF 18", "Mdf grezzo", "2", "2800", "2070", "12,5"}, {"TRU", "Truciolare", "", "2800", "2070"}});
  // okShown starts true, and the other two start false. If the handler never runs, all three
  // expectations after the trigger fail.
  bool editable = false, saveShown = false, okShown = true;
  // The handler runs when the modal window opens, inside its loop. The trigger at the bottom
  // returns only after the handler clicks Save.
  test::OnNextDialog([&](QDialog& d) {
    TFormTabMat& w = Window(d);
    editable = G().Editable;
    saveShown = w.BitBtn1_Sav->isVisibleTo(&w);
    okShown = w.BitBtn1_Ok->isVisibleTo(&w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Modifica tabella Materiali"));
    // Rotation of the second row; then "Prezzo 2" and "Fattore" typed.
    Select(kDesc, 2);
    w.RadioGroup2_si->click();
    gTabMat.StringGrid1.SetCurrent(kPrice2, 2);
    // Enter in "Prezzo 2" moves to the next column, kUnit2.
    test::TypeInCell(w.StringGrid1, "2,5", Qt::Key_Return);
    EXPECT_EQ(G().Col(), kUnit2);
    gTabMat.StringGrid1.SetCurrent(kFactor, 2);
    // With "Prezzo 2" at 2,5 and a factor of 4, the price must read 10,00, which is 2,5 × 4 shown
    // with two decimals.
    test::TypeInCell(w.StringGrid1, "4", Qt::Key_Return);
    EXPECT_EQ(G().Cell(kPrice, 2), "10,00");
    EXPECT_EQ(G().Col(), 1) << "from the factor Enter goes to the next row";
    EXPECT_EQ(G().Row(), 3);
    // Row 3 is a new row that gets the material "lam". The stored file that the saved table is
    // compared with holds the result.
    test::TypeInCell(w.StringGrid1, "lam", Qt::Key_Return);
    // The window is shown only so that the screenshot has something drawn.
    w.show();
    Shot(w, "materiali.png");
    // Save closes the window, which ends the modal call started by the trigger.
    w.BitBtn1_Sav->click();
  });
  Form().Item("Materiali1")->trigger();
  EXPECT_TRUE(editable);
  EXPECT_TRUE(saveShown);
  EXPECT_FALSE(okShown);
  // The saved table must match the stored expected file byte for byte.
  EXPECT_EQ(test::ReadBytes(TablePath()), test::ReadBytes(test::DataDir() + "materials/edited-saved.TdM"));
  // Materiali.O_M must hold the table as it was before the save, that is, the rows written at the
  // start of the test.
  EXPECT_EQ(test::ReadBytes(gFolders.ArchiveFolder + "Materiali.O_M"),
            TableFile({{"MDF 18", "Mdf grezzo", "2", "2800", "2070", "12,5"},
                       {"TRU", "Truciolare", "", "2800", "2070"}}));
  bool randomBackup = false;
  // One of Materiali.Sm0 to Materiali.Sm9 must exist. The digit is not fixed, so all ten names are
  // probed.
  for (int d = 0; d <= 9; ++d) randomBackup |= fs::FileExists(gFolders.ArchiveFolder + "Materiali.Sm" + std::to_string(d));
  EXPECT_TRUE(randomBackup);
  // Every modal dialog that the window opened was answered by a queued handler.
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

// A new folder has no table file yet: the window still offers rows to type
// in, and three materials typed before the first save reach the file.
TEST_F(MaterialsWindow, ANewFolderTakesSeveralMaterialsBeforeItsFirstSave) {
  ASSERT_FALSE(fs::FileExists(TablePath()));
  int rows = 0;
  test::OnNextDialog([&](QDialog& d) {
    TFormTabMat& w = Window(d);
    // The row count is taken while the window is open: even without a file the grid offers blank
    // rows.
    rows = G().RowCount();
    for (int r = 1; r <= 3; ++r) {
      gTabMat.StringGrid1.SetCurrent(kMat, r);
      // Enter finishes each typed cell before the next row is made current.
      test::TypeInCell(w.StringGrid1, "MAT" + std::to_string(r), Qt::Key_Return);
    }
    w.BitBtn1_Sav->click();
  });
  Form().Item("Materiali1")->trigger();
  // There must be more than three rows, so that the three typed materials fit.
  EXPECT_GT(rows, 3);
  // Reloading from disk shows what the save actually wrote.
  LoadMaterialsTable("");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(G().Cell(kMat, r), "MAT" + std::to_string(r));
  // As a saved table of one material gives, less its row.
  WriteTable({{"MDF"}});
  LoadMaterialsTable("");
  // If a folder without a file gives N rows, a file with one material gives N + 1. Deleting the
  // file brings the count back to N.
  EXPECT_EQ(G().RowCount(), rows + 1);
  fs::DeleteFile(TablePath());
  LoadMaterialsTable("");
  EXPECT_EQ(G().RowCount(), rows);
}

TEST_F(MaterialsWindow, ChoosingForAStockRowFillsItFromTheChoiceLists) {
  // In the second row, TRU has quantity 5, size 3000 by 1500, and "1" in column kPr.
  WriteTable({{"MDF", "Mdf", "3", "2800", "2070", "12", "S", "", "", "", "nota", "2"},
              {"TRU", "Truciolare", "5", "3000", "1500", "", "", "", "", "", "", "1"}});
  GridData& stock = gMainGrids.StringGrid_pan;
  // The chosen material goes into the current stock row, row 1.
  stock.SetCurrent(2, 1);
  test::OnNextDialog([](QDialog& d) {
    TFormTabMat& w = Window(d);
    // Opened for choosing, the grid is read-only and "OkTutti" is offered.
    EXPECT_FALSE(G().Editable);
    EXPECT_TRUE(w.Button_OkTutti->isVisibleTo(&w));
    // Selecting row 2 (TRU) and pressing OK copies it to the stock row.
    Select(1, 2);
    w.BitBtn1_Ok->click();
  });
  Form().Item("Seleziona_pan1")->trigger();
  const auto& c = gColumns;
  EXPECT_EQ(stock.Cell(2, 1), "TRU");
  EXPECT_EQ(stock.Cell(1, 1), "Truciolare");
  EXPECT_EQ(stock.Cell(3, 1), "5");
  // Dimensions come back with a dot between thousands: 3000 becomes "3.000" and 1500 becomes
  // "1.500".
  EXPECT_EQ(stock.Cell(4, 1), "3.000");
  EXPECT_EQ(stock.Cell(c.PanColH, 1), "1.500");
  EXPECT_EQ(stock.Cell(c.PanColPr, 1), "1");
  // Each chosen name is followed by a bar.
  EXPECT_EQ(gTabMat.ChosenMatNames, "TRU|");
  EXPECT_TRUE(gCurrentFiles.StockModified);
}

// The order choice filters the table to the materials present in the stock grid.
TEST_F(MaterialsWindow, TheOrderChoiceOffersOneRowOfEachStockMaterial) {
  // Material A is in five rows; B and C are in one row each.
  WriteTable({{"A", "a1"}, {"A", "a2"}, {"B", "b1"}, {"A", "a3"}, {"C", "c"}, {"A", "a4"}, {"A", "a5"}});
  GridData& stock = gMainGrids.StringGrid_pan;
  // The stock holds only A and B, each 1000 long, so C must not be offered.
  stock.SetCell(2, 1, "A");
  stock.SetCell(4, 1, "1000");
  stock.SetCell(2, 2, "B");
  stock.SetCell(4, 2, "1000");
  GridData& order = gMainGrids.StringGrid_ord;
  order.SetCurrent(2, 1);
  std::vector<std::string> offered;
  bool allShown = false, okTuttiShown = true;
  test::OnNextDialog([&](QDialog& d) {
    TFormTabMat& w = Window(d);
    // LastMaterialRow bounds the rows that the filtered grid shows; each entry is the material and
    // its description.
    for (int r = 1; r <= LastMaterialRow(); ++r) offered.push_back(G().Cell(1, r) + " " + G().Cell(2, r));
    allShown = w.Item("Visualizzatutti1")->isVisible();
    okTuttiShown = w.Button_OkTutti->isVisibleTo(&w);
    Select(1, 2);
    w.BitBtn1_Ok->click();
  });
  Form().Item("Seleziona_ord2")->trigger();
  // The filter lists each stock material between bars.
  EXPECT_EQ(gTabMat.MatTableFilter, "|A|B|");
  // Only the first row of each material is offered: of A's five rows only a1 appears, and C is
  // left out.
  EXPECT_EQ(offered, (std::vector<std::string>{"A a1", "B b1"}));
  EXPECT_TRUE(allShown);
  EXPECT_FALSE(okTuttiShown);
  // Row 2 of the filtered grid is B, and B goes into the current order cell.
  EXPECT_EQ(order.Cell(2, 1), "B");
  EXPECT_FALSE(gTabMat.MatTableInGrid) << "the filtered grid is not the table";
}

TEST_F(MaterialsWindow, WithoutThePriceRightPricesAreHiddenAndTheFileKeepsThem) {
  WriteTable({{"MDF", "Mdf", "2", "2800", "2070", "12,5", "", "3"}});
  // Access checks are turned on, and the rights below belong to the current user.
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  TAccessUser& user = gDatPwo.Users[0];
  user.UserName = "MARIO";
  user.Rights = "LLLB";  // the table free, prices blocked
  // The "?" values and canEdit = true make the expectations fail if the handler never runs.
  std::string price = "?", price2 = "?";
  bool canEdit = true;
  test::OnNextDialog([&](QDialog& d) {
    TFormTabMat& w = Window(d);
    price = G().Cell(kPrice, 1);
    price2 = G().Cell(kPrice2, 1);
    canEdit = w.Item("AttivaModificaDatiTabella1")->isVisible();
    // Triggering the hidden edit command must not turn edit mode on.
    w.Item("AttivaModificaDatiTabella1")->trigger();
    EXPECT_FALSE(gTabMatWin.MatEditMode);
    w.Item("Esci2_Esci")->trigger();
  });
  // The window is opened for choosing (second argument false). Leaving it with Esci makes the call
  // return false.
  EXPECT_FALSE(ShowMaterialsTable("Materiale di cui \xE8 composto", false, true));
  EXPECT_EQ(price, "");
  EXPECT_EQ(price2, "");
  EXPECT_FALSE(canEdit);
  // Adding a missing material writes one row. The reload that follows shows that MDF's hidden
  // prices were still kept in the file, shown as 12,50 and 3,00.
  EXPECT_EQ(AddMaterialIfMissing({{"TRU", "Truciolare", "1", "2000", "1000"}}), 1);
  LoadMaterialsTable({});
  EXPECT_EQ(G().Cell(kPrice, 1), "12,50");
  EXPECT_EQ(G().Cell(kPrice2, 1), "3,00");

  // Opening for editing is refused with the message.
  ui::Scripted().Clear();
  // For editing, the blocked price right refuses the window: the call returns false and one
  // message is shown.
  EXPECT_FALSE(ShowMaterialsTable("Modifica tabella Materiali", true, true));
  const std::vector<std::string> messages = Shown(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "ERRORE: Accesso \"Prezzi e Analisi Costi\" non autorizzato e quindi non \xE8 possibile visualizzare la "
            "\"Tabella dei Materiali\"");
  EXPECT_EQ(ui::UnhandledModalCount(), 0) << "the window did not open";
}

// Choosing a material from the table gives no right to its photos: a user
// whose table is locked inserts, pastes or deletes none, each refused with
// the message of the table's editing.
TEST_F(MaterialsWindow, TheChoiceWindowChangesNoPhotoOfALockedTable) {
  WriteTable({{"MDF18", "Mdf"}, {"TRU", "Truciolare"}});
  // A red JPEG is stored as TRU's photo, so that a delete would have a file to remove.
  QImage red(40, 30, QImage::Format_RGB32);
  red.fill(Qt::red);
  const std::string chosen = tmp_.File("scelta.jpg");
  ASSERT_TRUE(red.save(ToQ(chosen), "JPEG"));
  ASSERT_TRUE(fs::CopyFile(chosen, MaterialPhotoPath("TRU")));
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  gDatPwo.Users[0].UserName = "MARIO";
  gDatPwo.Users[0].Rights = "LLBL";
  test::OnNextDialog([&](QDialog& d) {
    TFormTabMat& w = Window(d);
    Select(1, 1);
    // Insert, paste and delete are each tried once. The clipboard holds a picture, so the paste
    // has something to paste.
    w.Item("Inserisci1")->trigger();
    QApplication::clipboard()->setImage(red);
    w.Item("Incolla1")->trigger();
    Select(1, 2);
    ui::Scripted().QueueAnswer(ui::kYes);
    w.Item("Cancella1")->trigger();
    w.Item("Esci2_Esci")->trigger();
  });
  ShowMaterialsTable("Materiale di cui \xE8 composto", false, true);
  // No file dialog was opened for the insert.
  EXPECT_EQ(ui::UnhandledModalCount(), 0) << "no file was asked for";
  // No question is asked, so the Yes queued for the delete is never used.
  EXPECT_TRUE(Shown(ui::Shown::kQuestion).empty());
  const std::string refusal = "Utente non autorizzato all'utilizzo del modulo \"Tabella dei Materiali\"";
  // Each of the three commands gives exactly one refusal.
  EXPECT_EQ(Shown(ui::Shown::kMessage), (std::vector<std::string>{refusal, refusal, refusal}));
  EXPECT_FALSE(fs::FileExists(MaterialPhotoPath("MDF18")));
  EXPECT_TRUE(fs::FileExists(MaterialPhotoPath("TRU")));
  // The image folder still holds only TRU's photo.
  EXPECT_EQ(fs::ListFiles(gFolders.ImageFolder).size(), 1u);
}

TEST_F(MaterialsWindow, EditsLeftWithEsciAreNotReadByLookUps) {
  WriteTable({{"MDF", "Mdf"}});
  test::OnNextDialog([](QDialog& d) {
    // The edit is made in the grid and then left unsaved through the No answer.
    gTabMat.StringGrid1.SetCell(kDesc, 1, "cambiato");
    ui::Scripted().QueueAnswer(ui::kNo);  // not saved
    Window(d).Item("Esci2_Esci")->trigger();
  });
  EXPECT_FALSE(ShowMaterialsTable("Modifica tabella Materiali", true, true));
  // Look-ups still read the file's description, and the file itself is unchanged.
  EXPECT_EQ(GetMaterialDescription("MDF"), "Mdf");
  EXPECT_EQ(test::ReadBytes(TablePath()), TableFile({{"MDF", "Mdf"}}));
}

TEST_F(MaterialsWindow, EditingCommandsOfTheWindow) {
  // MDF has rotation "S" and colour "V", LAM has colour "5", and ZZ has no description.
  WriteTable({{"MDF", "Medio", "", "", "", "", "S", "", "", "", "", "", "", "V"},
              {"LAM", "Laminato", "", "", "", "", "", "", "", "", "", "", "", "5"},
              {"TRU", "Truciolare"},
              {"ZZ", ""}});
  test::OnNextDialog([](QDialog& d) {
    TFormTabMat& w = Window(d);
    // Showing the rows writes nothing into them.
    Select(1, 1);
    // Selecting row 1 sets the rotation and colour controls from that row's "S" and "V".
    EXPECT_TRUE(w.RadioGroup2_si->isChecked());
    EXPECT_TRUE(w.RadioGroup_V_items[1]->isChecked());
    Select(1, 2);
    // Selecting row 2 only shows the row: its colour stays "5" and its rotation stays empty.
    EXPECT_EQ(G().Cell(kColour, 2), "5");
    EXPECT_EQ(G().Cell(kRot, 2), "");
    // The search box: material, then description, then light red.
    w.ComboBox_Ric->setEditText("lam");
    EXPECT_EQ(G().Row(), 2);
    // The search text is replaced by the matching material as the table writes it, "LAM".
    EXPECT_EQ(w.ComboBox_Ric->currentText(), QStringLiteral("LAM"));
    w.ComboBox_Ric->setEditText("TRUC");
    // "TRUC" matches no material but matches the description "Truciolare" in row 3.
    EXPECT_EQ(G().Row(), 3);
    w.ComboBox_Ric->setEditText("ROVERE");
    // With no match at all, the box turns light red and its search button is disabled.
    EXPECT_EQ(w.ComboBox_Ric->lineEdit()->palette().color(QPalette::Base), QColor(255, 128, 128));
    EXPECT_FALSE(w.JvXPButton_Ric->isEnabled());
    // The last description, above the last material.
    w.Button_Fine->click();
    // Row 3 is the last row with a description, because ZZ in row 4 has none; the next command
    // goes to the last row itself.
    EXPECT_EQ(G().Row(), 3);
    w.Item("Vaiallultimariga1")->trigger();
    EXPECT_EQ(G().Row(), 4);
    // Colours from the popup menu.
    w.findChild<QAction*>("Colore7")->trigger();
    EXPECT_EQ(G().Cell(kColour, 4), "7");
    // Captions follow the current cell.
    Select(kPrice, 2);
    // The captions take the header of the current column and the material of the current row.
    EXPECT_EQ(w.Item("Visualizzafinoa1")->text().toStdString(), "Visualizza fino a \"Prezzo a mq\"");
    EXPECT_EQ(w.Item("di1")->text().toStdString(), "di (LAM)");
    w.Item("Visualizzafinoa1")->trigger();
    // The stored limit is the column index, kPrice, which is 6.
    EXPECT_EQ(gGlinou.MatFormShownCols, kPrice);
    ui::Scripted().QueueAnswer(ui::kNo);  // the colour not saved
    w.Item("Esci2_Esci")->trigger();
  });
  EXPECT_FALSE(ShowMaterialsTable("Modifica tabella Materiali", true, true));
}

TEST_F(MaterialsWindow, FixedColumnWidthsAreKeptUntilAutomatic) {
  WriteTable({{"MDF", "Medio"}});
  test::OnNextDialog([](QDialog& d) {
    TFormTabMat& w = Window(d);
    // The window is shown and events are processed so that the column widths are real before they
    // are changed.
    w.show();
    test::PumpEvents();
    gTabMat.StringGrid1.SetColWidth(2, 333);
    // Column 2 at 333 is fixed and stored.
    w.Item("BloccaeMemorizza1")->trigger();
    EXPECT_TRUE(GridWidthsFixed(G()));
    // A resize by 40 pixels would refit automatic widths; fixed widths must stay as they are.
    w.resize(w.width() + 40, w.height());
    test::PumpEvents();
    EXPECT_EQ(G().ColWidth(2), 333) << "fixed widths are not fitted again";
    // Automatica1 clears the fixed state again.
    w.Item("Automatica1")->trigger();
    EXPECT_FALSE(GridWidthsFixed(G()));
    w.Item("Esci2_Esci")->trigger();
  });
  ShowMaterialsTable("Materiali", false, true);
}

TEST_F(MaterialsWindow, PrintingGoesToTheTabularPrintOfKindOne) {
  WriteTable({{"MDF", "Medio", "2", "2800", "2070", "12,5"}, {"LAM", "Laminato"}});
  // The printed pages are read afterwards from RecordingTargets().
  SetDrawTargets(nullptr);
  QString title;
  test::OnNextDialog([&title](QDialog& d) {
    // The print form's handler queues the printer dialog's handler before clicking BitBtn2,
    // because that dialog opens modally from the click.
    ui::QueueModalHandler([&title](QDialog& print) {
      title = dynamic_cast<TFormAntStGrf&>(print).Edit_Titolo->text();
      ui::QueueModalHandler([](QDialog& printer) { printer.accept(); });
      auto* b = print.findChild<QPushButton*>("BitBtn2");
      ASSERT_NE(b, nullptr);
      b->click();
    });
    Window(d).Item("Stampa3_St")->trigger();
    Window(d).Item("Esci2_Esci")->trigger();
  });
  ShowMaterialsTable("Materiali", false, true);
  const RecordingPrinter& printer = RecordingTargets().printer;
  ASSERT_GE(printer.pages.size(), 1u);
  std::vector<std::string> texts;
  // The text of every drawing operation on page 1 is collected, so the test can search it for the
  // table's contents.
  for (const RecordingCanvas::Op& op : printer.pages[0]->ops) texts.push_back(op.Text);
  auto has = [&texts](const std::string& t) {
    for (const std::string& s : texts)
      if (s.find(t) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("Laminato"));
  EXPECT_TRUE(has("MDF"));
  EXPECT_EQ(title, QStringLiteral("Materiali")) << "the window caption is the title";
  EXPECT_FALSE(gGlinou.PrintTitleMaterialsR.empty()) << "the column selection is kept for the panel mode";
}

// Queues a handler that writes the path into the file dialog's fileNameEdit and accepts. The
// ASSERT fails if the dialog has no such field.
void TypeFileName(const std::string& path) {
  test::OnNextDialog([path](QDialog& d) {
    auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(ToQ(path));
    d.accept();
  });
}

TEST_F(MaterialsWindow, ExportWritesTheGridAndImportReachesTheFileOnlyThroughSalva) {
  WriteTable({{"MDF", "Medio"}});
  // The backup Sm3 holds a different table, so an import from it can be told apart from the
  // current one.
  test::WriteBytes(gFolders.ArchiveFolder + "Materiali.Sm3", TableFile({{"OLD", "Vecchio"}}));
  gGlobal.UseWindowsFileDialogs = true;
  const std::string exported = gFolders.ArchiveFolder + "Copia.TdM";
  std::string imported;
  test::OnNextDialog([&](QDialog& d) {
    // Each file name is queued before its command, because the file dialog opens modally during
    // the trigger.
    TypeFileName(exported);
    Window(d).Item("EsportaTabella1")->trigger();
    TypeFileName(gFolders.ArchiveFolder + "Materiali.Sm3");
    Window(d).Item("ImportaTabella1")->trigger();
    imported = G().Cell(1, 1);
    ui::Scripted().QueueAnswer(ui::kNo);  // the import not saved
    Window(d).Item("Esci2_Esci")->trigger();
  });
  EXPECT_FALSE(ShowMaterialsTable("Modifica tabella Materiali", true, true));
  const std::string copy = test::ReadBytes(exported);
  // The exported file must start with the head "21", "1" (one row), "15".
  EXPECT_EQ(copy.rfind("21\r\n1\r\n15\r\n", 0), 0u) << copy;
  // Row 1 appears as its number followed by MDF and Medio.
  EXPECT_NE(copy.find("\r\n1\r\nMDF\r\nMedio\r\n"), std::string::npos) << copy;
  // The import replaced the grid with the backup's row.
  EXPECT_EQ(imported, "OLD");
  EXPECT_EQ(test::ReadBytes(TablePath()), TableFile({{"MDF", "Medio"}})) << "left with Esci";
  EXPECT_EQ(GetMaterialDescription("MDF"), "Medio");
}

// Two copies of the program have the window open on one table. The other one
// added a row and saved; here a number is changed and "Salva" pressed: the
// window asks before it closes. "Annulla" leaves the edit on screen; "No"
// shows the other copy's table, where the change is made again and saved
// without a second question.
TEST_F(MaterialsWindow, SalvaOverATableAnotherCopySavedAsksBeforeTheWindowCloses) {
  WriteTable({{"MDF", "Medio", "3", "2800", "2070"}});
  const std::string theirs = TableFile({{"MDF", "Medio", "3", "2800", "2070"}, {"TRU", "Truciolare", "1", "2800", "2070"}});
  test::OnNextDialog([&](QDialog& d) {
    TFormTabMat& w = Window(d);
    // The file is rewritten while the window is open, as another copy of the program would do.
    test::WriteBytes(TablePath(), theirs);
    gTabMat.StringGrid1.SetCell(kQty, 1, "7");

    // Cancel leaves the window open, keeps the typed 7 and writes nothing.
    ui::Scripted().QueueAnswer(ui::kCancel);
    w.BitBtn1_Sav->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(G().Cell(kQty, 1), "7");
    EXPECT_EQ(test::ReadBytes(TablePath()), theirs);

    // No reloads the table from disk: the quantity is back to 3 and TRU's row appears.
    ui::Scripted().QueueAnswer(ui::kNo);
    w.BitBtn1_Sav->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(G().Cell(kQty, 1), "3");
    EXPECT_EQ(G().Cell(kMat, 2), "TRU");

    // The same edit is made again; this time the save asks nothing and closes the window.
    gTabMat.StringGrid1.SetCell(kQty, 1, "7");
    w.BitBtn1_Sav->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(ShowMaterialsTable("Modifica tabella Materiali", true, true));
  // One question was asked for Cancel and one for No.
  EXPECT_EQ(Shown(ui::Shown::kQuestion).size(), 2u);
  // A separate grid of 15 columns reads the file directly, so the check does not depend on the
  // window's grid.
  GridData onDisk(15, 2);
  LoadGridFile(onDisk, TablePath(), false, 1, false);
  EXPECT_EQ(onDisk.Cell(kQty, 1), "7");
  EXPECT_EQ(onDisk.Cell(kMat, 2), "TRU");
}

// --- Photos

class MaterialPhotos : public MaterialsWindow {
 protected:
  // Writes a 40 by 30 JPEG of one colour into the temporary folder and returns its path.
  std::string Jpeg(const std::string& name, QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const std::string path = tmp_.File(name);
    EXPECT_TRUE(image.save(ToQ(path), "JPEG"));
    return path;
  }
  // The window with a table, shown in edit mode without blocking.
  TFormTabMat& Open(const std::vector<std::vector<std::string>>& rows) {
    WriteTable(rows);
    TFormTabMat& w = *TFormTabMat::Instance();
    gTabMatWin.MatPriceRight = true;
    w.SetMaterialsEditMode(true);
    w.ReloadMaterialsWindow({});
    w.show();
    test::PumpEvents();
    return w;
  }
};

TEST_F(MaterialPhotos, AnInsertedPhotoIsStoredUnderTheMaterialsFileName) {
  // The slash in "MDF 18/2" is left out of the photo's name, which becomes "MDF 182.jpg".
  TFormTabMat& w = Open({{"MDF 18/2"}});
  Select(1, 1);
  const std::string source = Jpeg("scelta.jpg", Qt::red);
  w.InsertMaterialPhotoFile(source);
  const std::string stored = gFolders.ImageFolder + "MDF 182.jpg";
  ASSERT_TRUE(fs::FileExists(stored));
  EXPECT_EQ(test::ReadBytes(stored), test::ReadBytes(source)) << "the chosen JPEG is stored unchanged";
  EXPECT_FALSE(w.FrameVsFt1->Image_Foto->isHidden());
  EXPECT_TRUE(w.Button2_Canc_Foto->isEnabled());
}

// A picture is picked as any file a person names: the users file and the
// access log never become a photo, whatever the name they are reached by.
TEST_F(MaterialPhotos, ThePhotoOfTheUsersFileOrTheLogUnderAnotherNameIsRefused) {
  TFormTabMat& w = Open({{"MDF"}});
  Select(1, 1);
  const std::string picture = test::ReadBytes(Jpeg("vera.jpg", Qt::red));
  // These are the names of files that the program keeps in its archive folder.
  for (const char* own : {"QelPkey.dat", "QelLog.dat"}) {
    // Bytes that make a picture: only the refusal keeps them out.
    const std::string live = gFolders.ArchiveFolder + own;
    // The files are given a real picture's bytes, so only the refusal keeps them out of the photo.
    test::WriteBytes(live, picture);
    const std::string soft = tmp_.File("link.jpg");
    const std::string hard = tmp_.File("nome.jpg");
    // Each file is reached both through a symbolic link and through a hard link in the temporary
    // folder.
    ASSERT_EQ(::symlink(live.c_str(), soft.c_str()), 0);
    ASSERT_EQ(::link(live.c_str(), hard.c_str()), 0);
    for (const std::string& name : {soft, hard}) {
      SCOPED_TRACE(std::string(own) + " as " + name);
      ui::Scripted().Clear();
      w.InsertMaterialPhotoFile(name);
      EXPECT_FALSE(fs::FileExists(MaterialPhotoPath("MDF")));
      // Exactly one error is shown, and it names the path as the user gave it.
      EXPECT_EQ(Shown(ui::Shown::kMessage),
                std::vector<std::string>{"ERRORE: File riservato al programma, non aperto: " + name});
    }
    ::unlink(soft.c_str());
    ::unlink(hard.c_str());
  }
}

TEST_F(MaterialPhotos, APhotoInsertedWithTheBoxOffIsShownOnceTicked) {
  TFormTabMat& w = Open({{"MDF"}});
  Select(1, 1);
  // With the box off, the photo is stored but the image stays hidden.
  w.FrameVsFt1->CheckBox_VisFoto->setChecked(false);
  w.InsertMaterialPhotoFile(Jpeg("a.jpg", Qt::blue));
  EXPECT_TRUE(fs::FileExists(gFolders.ImageFolder + "MDF.jpg"));
  EXPECT_TRUE(w.FrameVsFt1->Image_Foto->isHidden());
  // Ticking the box shows the stored photo and loads a picture that is not null.
  w.FrameVsFt1->CheckBox_VisFoto->setChecked(true);
  EXPECT_FALSE(w.FrameVsFt1->Image_Foto->isHidden());
  EXPECT_FALSE(w.FrameVsFt1->Picture().isNull());
}

TEST_F(MaterialPhotos, RowsOfOneMaterialReadItsPhotoOnce) {
  // Rows 1 and 2 share material A, and row 3 is B; both materials get a photo.
  TFormTabMat& w = Open({{"A"}, {"A"}, {"B"}});
  for (const char* m : {"A", "B"}) fs::CopyFile(Jpeg("x.jpg", Qt::green), MaterialPhotoPath(m));
  // Both counters are reset so that only the reads made below are counted.
  gTabMatWin.LastPhotoMaterial.clear();
  gTabMatWin.PhotoReads = 0;
  // Row 1, then row 2 (also A), then row 1 again: all three are the same material, so the photo is
  // read once.
  Select(1, 1);
  Select(2, 2);
  Select(1, 1);
  EXPECT_EQ(gTabMatWin.PhotoReads, 1);
  // Moving to B reads its photo, which makes two reads.
  Select(1, 3);
  EXPECT_EQ(gTabMatWin.PhotoReads, 2);
  EXPECT_FALSE(w.FrameVsFt1->Image_Foto->isHidden());
}

TEST_F(MaterialPhotos, DeletingAMissingPhotoAsksAndChangesNothing) {
  TFormTabMat& w = Open({{"A"}, {"B"}});
  fs::CopyFile(Jpeg("x.jpg", Qt::green), MaterialPhotoPath("B"));
  // A has no photo. The question is still asked and answered Yes, yet nothing is deleted: B's
  // photo is the only file left.
  Select(1, 1);
  ui::Scripted().QueueAnswer(ui::kYes);
  w.Item("Cancella1")->trigger();
  const std::vector<std::string> asked = Shown(ui::Shown::kQuestion);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Confermi la cancellazione della foto associata al materiale: A?");
  EXPECT_TRUE(fs::FileExists(MaterialPhotoPath("B")));
  EXPECT_EQ(fs::ListFiles(gFolders.ImageFolder).size(), 1u);
  // With a photo, "No" keeps it and "Si" deletes it.
  Select(1, 2);
  ui::Scripted().QueueAnswer(ui::kNo);
  w.Button2_Canc_Foto->click();
  EXPECT_TRUE(fs::FileExists(MaterialPhotoPath("B")));
  ui::Scripted().QueueAnswer(ui::kYes);
  w.Button2_Canc_Foto->click();
  EXPECT_FALSE(fs::FileExists(MaterialPhotoPath("B")));
  EXPECT_TRUE(w.FrameVsFt1->Image_Foto->isHidden());
}

// A photo is deleted in the picture folder as itself: with the folder
// swapped for a link to another user's folder, "Cancella" is refused with the
// link named, and the file of that name where the link leads stays.
TEST_F(MaterialPhotos, APhotoIsNeverDeletedThroughAPictureFolderThatIsALink) {
  TFormTabMat& w = Open({{"MDF"}});
  const std::string photo = MaterialPhotoPath("MDF");
  ASSERT_TRUE(fs::CopyFile(Jpeg("x.jpg", Qt::green), photo));
  Select(1, 1);
  std::string folder = gFolders.ImageFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  test::TempFolder outside;
  // A file with the photo's name is placed in the outside folder.
  const std::string theirs = outside.File(photo.substr(photo.rfind('/') + 1));
  test::WriteBytes(theirs, "dell'utente");
  // The real folder is moved aside and a link to the outside folder takes its place.
  ASSERT_EQ(::rename(folder.c_str(), (folder + ".spostata").c_str()), 0);
  ASSERT_EQ(::symlink(outside.Path().c_str(), folder.c_str()), 0);
  ui::Scripted().shown.clear();
  ui::Scripted().QueueAnswer(ui::kYes);
  w.Button2_Canc_Foto->click();
  EXPECT_EQ(test::ReadBytes(theirs), "dell'utente");
  const std::vector<std::string> said = Shown(ui::Shown::kMessage);
  // Some message must contain "Cancellazione" and name the folder.
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& m) {
    return m.find("Cancellazione") != std::string::npos && m.find(folder) != std::string::npos;
  })) << ::testing::PrintToString(said);
  ::unlink(folder.c_str());
  ASSERT_EQ(::rename((folder + ".spostata").c_str(), folder.c_str()), 0);
  EXPECT_TRUE(fs::FileExists(photo)) << "the photo in the picture folder is not deleted either";
}

// A photo is written by the one way: links planted at the names the window
// once used for its temporaries, or at the pasted picture's files, lead
// nowhere, and the file outside keeps its bytes. The photo's name is the
// program's own: a link there, to a program's file or to an ordinary picture,
// is refused with a word, and the file it leads to keeps its bytes.
TEST_F(MaterialPhotos, NoPhotoIsWrittenThroughAPlantedLink) {
  test::TempFolder outside;
  const std::string users = outside.File("QelPkey.dat");
  const std::string ordinary = outside.File("Pino vero.jpg");
  test::WriteBytes(users, "utenti");
  test::WriteBytes(ordinary, "vecchia");
  TFormTabMat& w = Open({{"MDF"}, {"NOCE"}, {"PINO"}});
  const std::string source = Jpeg("scelta.jpg", Qt::red);
  // Each case names a link, its target, and the file that should receive the photo.
  const struct {
    const char* what;
    int row;
    std::string link, to;
    std::string written;  // the file that gets the photo; empty: none, refused
  } cases[] = {
      {"a link at the old temporary's name", 1, MaterialPhotoPath("MDF") + ".tmp", users, MaterialPhotoPath("MDF")},
      {"the photo's name a link to the users file", 2, MaterialPhotoPath("NOCE"), users, ""},
      {"the photo's name a link to an ordinary picture", 3, MaterialPhotoPath("PINO"), ordinary, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::symlink(c.to.c_str(), c.link.c_str()), 0);
    ui::Scripted().shown.clear();
    Select(1, c.row);
    w.InsertMaterialPhotoFile(source);
    // After each case, both outside files keep their original bytes.
    EXPECT_EQ(test::ReadBytes(users), "utenti");
    EXPECT_EQ(test::ReadBytes(ordinary), "vecchia");
    // A refused case shows exactly one message, and it names the link.
    if (c.written.empty()) {
      ASSERT_EQ(ui::Scripted().shown.size(), 1u);
      EXPECT_NE(ui::Scripted().shown.back().text.find(c.link), std::string::npos) << ui::Scripted().shown.back().text;
    } else {
      EXPECT_EQ(test::ReadBytes(c.written), test::ReadBytes(source));
    }
  }
  struct stat st;
  // lstat, unlike stat, looks at the link itself: PINO's name must still be a link after the
  // refusal.
  ASSERT_EQ(::lstat(MaterialPhotoPath("PINO").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
  // Nor is a photo read through a link: the picture it leads to is not shown.
  fs::DeleteFile(ordinary);
  ASSERT_TRUE(fs::CopyFile(ChosenPath(source), ChosenPath(ordinary)));
  // Clearing the last material forces the photo to be read again when the row changes.
  gTabMatWin.LastPhotoMaterial.clear();
  // Moving from row 1 to row 3 reads PINO's photo through the link, and the photo must stay hidden
  // and empty.
  Select(1, 1);
  Select(1, 3);
  EXPECT_TRUE(w.FrameVsFt1->Image_Foto->isHidden());
  EXPECT_TRUE(w.FrameVsFt1->Picture().isNull());

  // The pasted picture's files are the program's own: never written through a link.
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  QApplication::clipboard()->setImage(picture);
  // On platforms without a picture clipboard the rest is skipped; everything before this point has
  // already been checked.
  if (QApplication::clipboard()->image().isNull()) GTEST_SKIP() << "no picture clipboard on this platform";
  for (const char* name : {"Image.bmp", "Image.jpg"}) {
    SCOPED_TRACE(name);
    // The paste writes Image.bmp and Image.jpg in the data folder, as the last test confirms. Here
    // each name is a link to the users file.
    const std::string planted = gFolders.DataFolder + name;
    ::unlink(planted.c_str());
    ASSERT_EQ(::symlink(users.c_str(), planted.c_str()), 0);
    ui::Scripted().shown.clear();
    Select(1, 1);
    w.Button_Carica_Foto->click();
    EXPECT_EQ(test::ReadBytes(users), "utenti");
    ASSERT_FALSE(ui::Scripted().shown.empty());
    // The last message names the planted file.
    EXPECT_NE(ui::Scripted().shown.back().text.find(name), std::string::npos) << ui::Scripted().shown.back().text;
    ::unlink(planted.c_str());
  }
}

TEST_F(MaterialPhotos, PastingNeedsAPictureOnTheClipboard) {
  TFormTabMat& w = Open({{"MDF"}});
  Select(1, 1);
  // With only text on the clipboard, one notice is shown and no photo is made.
  QApplication::clipboard()->setText("testo");
  w.Item("Incolla1")->trigger();
  const std::vector<std::string> notices = Shown(ui::Shown::kNotice);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "Attenzione: L\x92immagine contenuta negli appunti non \xE8 compatibile");
  EXPECT_FALSE(fs::FileExists(MaterialPhotoPath("MDF")));

  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  QApplication::clipboard()->setImage(picture);
  if (QApplication::clipboard()->image().isNull()) GTEST_SKIP() << "no picture clipboard on this platform";
  // A picture on the clipboard produces both intermediate files and a JPEG photo of the picture's
  // 30 by 20 size.
  w.Button_Carica_Foto->click();
  EXPECT_TRUE(fs::FileExists(gFolders.DataFolder + "Image.bmp"));
  EXPECT_TRUE(fs::FileExists(gFolders.DataFolder + "Image.jpg"));
  const QImage stored(ToQ(MaterialPhotoPath("MDF")), "JPEG");
  EXPECT_EQ(stored.size(), QSize(30, 20));
}

}  // namespace
}  // namespace talvem
