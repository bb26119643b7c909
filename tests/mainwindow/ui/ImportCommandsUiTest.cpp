// The import commands of the main form: "Importa" and "Importa ed aggiungi"
// of stock and order through the text import window, the unattended import
// of the start-up, and the import of an earlier version's data.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgDatPwo_Users.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgTabMat.h"
#include "exchange/TgImpTxt.h"
#include "exchange/ui/TgImpTxt.h"
#include "exchange/ui/TgImpVpr.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Import.h"
#include "mainwindow/ui/Tg_pgm_Params.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtUi.h"
#include "settings/TgDatPwo.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

class ImportCommandsUi : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
    gTabMat.MatTableInGrid = true;
    gGlinou.AutoFindStock = false;
    gSysParams.EdgeBanding = false;
    Make(false);
    ResetInputGrids(false);
    for (GridData* g : {&Stock(), &Order()}) {
      g->SetRowCount(10);
      RenumberGridRows(*g, true);
    }
    BindImportCommands(Form());
    Form().UpdateStockCommands(true);
    Form().UpdateOrderCommands(true);
  }

  // A ";" set named name reading fields 1..fields of the file.
  void SaveSet(const std::string& name, bool stock, const std::string& file, int fields) {
    gImpTxt.ImportIntoStock = stock;
    TImportParams p = DefaultImportParams(stock);
    p.Delimiter = 3;
    p.TextFile = file;
    p.AutoLoad = true;  // "Carica i parametri in modo automatico": the set is remembered
    for (int r = 1; r <= fields; ++r) p.Fields.SetCell(kImpColPos, r, std::to_string(r));
    ASSERT_TRUE(SaveImportParams(ImportParamsPath(name), p));
  }

  // The window opens, shows the set and "Importa" is pressed.
  void PressImportaInTheWindow(std::string* caption = nullptr, std::string* setName = nullptr) {
    test::OnNextDialog([caption, setName](QDialog& d) {
      auto* form = dynamic_cast<TFormImpTxt*>(&d);
      ASSERT_NE(form, nullptr);
      if (caption) *caption = FromQ(form->windowTitle());
      if (setName) *setName = FromQ(form->Edit2->text());
      ASSERT_TRUE(form->BitBtn2->isVisibleTo(form)) << "a text file is named";
      form->BitBtn2->click();
    });
  }

  void Trigger(const std::string& item) {
    // As the grids' own changes do: the "ed aggiungi" items need a filled list.
    Form().UpdateStockCommands(true);
    Form().UpdateOrderCommands(true);
    MainFormTest::Trigger(item);
    test::PumpEvents(1);
  }
};

TEST_F(ImportCommandsUi, ImportaOfTheOrderBringsThreePieces) {
  test::WriteBytes(tmp_.File("ord.csv"),
                   test::CrLf({"Anta;mdf;2;600;400", "Fianco;Truciolare ;4;700;500", "Ripiano;MDF;1;800;300"}));
  SaveSet("ImpOrd", false, "ord.csv", 5);
  gGlinou.ImportParamsOrder = "ImpOrd";
  Order().SetRowTexts(1, {"1", "Vecchio", "MDF", "1", "100", "100"});
  std::string caption, setName;
  PressImportaInTheWindow(&caption, &setName);
  Trigger("Importa_ord1");
  EXPECT_EQ(caption, "Importa dati commessa");
  EXPECT_EQ(setName, "ImpOrd");
  EXPECT_EQ(Order().RowTexts(1), (Texts{"1", "Anta", "MDF", "2", "600", "400", "", "", ""}));
  EXPECT_EQ(Order().RowTexts(2), (Texts{"2", "Fianco", "TRUCIOLARE", "4", "700", "500", "", "", ""}));
  EXPECT_EQ(Order().RowTexts(3), (Texts{"3", "Ripiano", "MDF", "1", "800", "300", "", "", ""}));
  EXPECT_EQ(Order().Cell(1, 4), "");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (Texts{"Operazione Terminata. Importati 3 articoli"}));
  EXPECT_EQ(gGlinou.ImportParamsOrder, "ImpOrd") << "the set loaded is remembered";
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

TEST_F(ImportCommandsUi, TheToolButtonAndTheAddItemsAppend) {
  test::WriteBytes(tmp_.File("ord.csv"), test::CrLf({"Anta;MDF;2;600;400"}));
  SaveSet("ImpOrd", false, "ord.csv", 5);
  gGlinou.ImportParamsOrder = "ImpOrd";
  PressImportaInTheWindow();
  Trigger("ToolButton_ImpOrd");
  PressImportaInTheWindow();
  Trigger("Importaedaggiungi_ord1");
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  EXPECT_EQ(Order().Cell(1, 2), "Anta");
  EXPECT_EQ(Order().Cell(1, 3), "");

  test::WriteBytes(tmp_.File("pan.csv"), test::CrLf({"Truciolare;tru;5;2800;2070"}));
  SaveSet("ImpPan", true, "pan.csv", 5);
  gGlinou.ImportParamsStock = "ImpPan";
  Stock().SetRowTexts(1, {"1", "Mdf", "MDF", "1", "3000", "1500"});
  std::string caption;
  PressImportaInTheWindow(&caption);
  Trigger("Importaeaggiungi_pan1");
  EXPECT_EQ(caption, "Importa dati Pannelli");
  EXPECT_EQ(Stock().Cell(1, 1), "Mdf") << "added after the rows there";
  // The sizes as Enter shows them, grouped as the setting says.
  EXPECT_EQ(Stock().RowTexts(2), (Texts{"2", "Truciolare", "TRU", "5", FormatDim(2800), FormatDim(2070), "", ""}));
  gCurrentFiles.StockModified = false;  // no question about saving the list first
  PressImportaInTheWindow();
  Trigger("Importa_pan1");
  EXPECT_EQ(Stock().Cell(1, 1), "Truciolare") << "Importa starts the list anew";
  EXPECT_EQ(Stock().Cell(1, 2), "");
}

TEST_F(ImportCommandsUi, ClosingTheWindowGivesTheOrderBack) {
  Order().SetRowTexts(1, {"1", "Vecchio", "MDF", "1", "100", "100"});
  test::OnNextDialog([](QDialog& d) { dynamic_cast<TFormImpTxt&>(d).BitBtn1->click(); });
  Trigger("Importa_ord1");
  EXPECT_EQ(Order().Cell(1, 1), "Vecchio");
}

// While "Importa" runs the grid shows the rows it had, and its totals: in
// the window and under the import's closing message ("Operazione
// Terminata"); the imported rows come in once the message is answered.
TEST_F(ImportCommandsUi, TheOrderKeepsItsRowsWhileTheImportsMessageIsUp) {
  struct MessageWatch : ui::ScriptedBackend {
    std::function<void()> onMessage;
    void MessageBox(const std::string& text) override {
      if (onMessage) onMessage();
      ScriptedBackend::MessageBox(text);
    }
  };
  test::WriteBytes(tmp_.File("ord.csv"), test::CrLf({"Anta;MDF;2;600;400", "Fianco;MDF;4;700;500"}));
  SaveSet("ImpOrd", false, "ord.csv", 5);
  gGlinou.ImportParamsOrder = "ImpOrd";
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "Importa ed aggiungi" : "Importa");
    ClearGrid(Order(), 1);
    Order().SetRowTexts(1, {"1", "Vecchio", "MDF", "1", "100", "100"});
    RefreshOrderTotals();
    const std::string totals = gGridTotals.PlanPrintOrderText;
    gCurrentFiles.OrderModified = false;  // no question about saving the list first
    std::vector<std::string> underTheMessage;
    MessageWatch watch;
    watch.onMessage = [&] {
      underTheMessage = {Order().Cell(1, 1), Order().Cell(1, 2), gGridTotals.PlanPrintOrderText};
    };
    ui::SetBackend(&watch);
    PressImportaInTheWindow();
    Trigger(append ? "Importaedaggiungi_ord1" : "Importa_ord1");
    ui::SetBackend(nullptr);
    EXPECT_EQ(watch.Texts(ui::Shown::kMessage), (Texts{"Operazione Terminata. Importati 2 articoli"}));
    EXPECT_EQ(underTheMessage, (Texts{"Vecchio", "", totals}));
    EXPECT_EQ(Order().Cell(1, 1), append ? "Vecchio" : "Anta");
    EXPECT_EQ(Order().Cell(1, 2), append ? "Anta" : "Fianco");
    EXPECT_NE(gGridTotals.PlanPrintOrderText, totals);
  }
}

// "Importa" of a file that gives nothing, after "No" to the save question:
// the typed list is there again, row numbers and all, and still unsaved.
TEST_F(ImportCommandsUi, ImportaOfAnEmptyFileKeepsTheTypedList) {
  test::WriteBytes(tmp_.File("vuoto.csv"), "");
  for (const bool stock : {false, true}) {
    SCOPED_TRACE(stock ? "stock" : "order");
    SaveSet("Vuoto", stock, "vuoto.csv", 5);
    (stock ? gGlinou.ImportParamsStock : gGlinou.ImportParamsOrder) = "Vuoto";
    GridData& list = stock ? Stock() : Order();
    list.SetRowTexts(1, {"1", "Anta", "MDF", "2", "600", "400"});
    list.SetRowTexts(2, {"2", "Fianco", "MDF", "4", "700", "500"});
    std::vector<Texts> before;
    for (int r = 0; r < list.RowCount(); ++r) before.push_back(list.RowTexts(r));
    (stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified) = true;
    ui::Scripted().QueueAnswer(ui::kNo);
    PressImportaInTheWindow();
    Trigger(stock ? "Importa_pan1" : "Importa_ord1");
    std::vector<Texts> after;
    for (int r = 0; r < list.RowCount(); ++r) after.push_back(list.RowTexts(r));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified);
  }
}

// With the other list empty the plan's question is asked; cancelling it
// stops the import before the window opens.
TEST_F(ImportCommandsUi, CancelOnThePlanQuestionStopsTheImport) {
  InstallStartHooks();
  for (const bool stock : {false, true}) {
    SCOPED_TRACE(stock ? "stock" : "order");
    ClearGrid(stock ? Order() : Stock(), 1);
    GridData& list = stock ? Stock() : Order();
    list.SetRowTexts(1, {"1", "Anta", "MDF", "2", "600", "400"});
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = true;
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kCancel);
    Trigger(stock ? "Importa_pan1" : "Importa_ord1");
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1U);
    EXPECT_EQ(ui::UnhandledModalCount(), 0) << "no import window";
    EXPECT_EQ(list.Cell(1, 1), "Anta");
    EXPECT_TRUE(gCurrentFiles.StockModified && gCurrentFiles.OrderModified);
  }
}

TEST_F(ImportCommandsUi, TheStartUpImportWithASavedSetOpensNoWindow) {
  test::WriteBytes(tmp_.File("ord.csv"), test::CrLf({"Anta;MDF;2;600;400", "Top;MDF;x;900;600"}));
  SaveSet("ImpOrd", false, "ord.csv", 5);
  InstallStartHooks();
  ASSERT_TRUE(gStartHooks.ImportGrid);
  std::string name = "ImpOrd";
  ui::Scripted().Clear();
  gStartHooks.ImportGrid(Order(), name);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "nothing is asked or shown";
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  // A quantity "x" is no number (it was once read as 0): that row is left out.
  EXPECT_EQ(Order().Cell(1, 2), "");
  EXPECT_EQ(name, "ImpOrd");
  // A set that is missing is written to the error log, not shown.
  name = "Manca";
  gStartHooks.ImportGrid(Order(), name);
  EXPECT_TRUE(ui::Scripted().shown.empty());
  EXPECT_NE(test::ReadBytes(GetErrorLogPath()).find("Parametri d'importazione non trovati"), std::string::npos);
}

TEST_F(ImportCommandsUi, ThePreviousVersionCommandOpensItsWindow) {
  ASSERT_TRUE(Form().IsHandlerBound("ImportaDatidallaVersionePrecedente1Click"));
  bool opened = false;
  test::OnNextDialog([&opened](QDialog& d) {
    auto* form = dynamic_cast<TForm_ImpVersPr*>(&d);
    ASSERT_NE(form, nullptr);
    opened = true;
    EXPECT_FALSE(form->BitBtn2->isEnabled()) << "no source folder chosen yet";
    form->BitBtn3->click();
  });
  Trigger("ImportaDatidallaVersionePrecedente1");
  EXPECT_TRUE(opened);
}

// The parameters of an earlier version replace the working ones where the
// program reads them and are in force at once: the status line shows them
// and a parameters save afterwards writes them, not the old ones.
TEST_F(ImportCommandsUi, ThePreviousVersionsParametersAreInForceAtOnce) {
  gFolders.SysFolder = tmp_.File("Sys/");
  ASSERT_TRUE(fs::CreateDirectories(gFolders.SysFolder));
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Old/Archivi")));
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
  gSysParams.Coverage = 94;
  ASSERT_TRUE(WriteSystemParams(tmp_.File("Old/Tg_Sys.Dat")));
  gSysParams.Coverage = 95;
  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
  Form().ShowCutParamsStatus();
  ASSERT_NE(FromQ(Form().StatusPanel[2]->text()).find("C=95%"), std::string::npos);

  test::OnNextDialog([this](QDialog& d) {
    auto& form = dynamic_cast<TForm_ImpVersPr&>(d);
    form.Edit_Orig->setText(QString::fromStdString(tmp_.File("Old/Archivi/")));
    form.Edit_OrigExit();
    form.BitBtn2->click();
    form.BitBtn3->click();
  });
  Trigger("ImportaDatidallaVersionePrecedente1");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (Texts{"Importazione terminata.\nFile importati: 1\nFile non importati: 0"}));
  EXPECT_NE(FromQ(Form().StatusPanel[2]->text()).find("C=94%"), std::string::npos)
      << FromQ(Form().StatusPanel[2]->text());
  EXPECT_EQ(gSysParams.Coverage, 94);
  // "OK anche per i nuovi P.T." of the parameters window writes what is in force.
  BindParamsCommands(Form());
  bool saved = false;
  test::OnNextDialog([&saved](QDialog& d) {
    auto* ok = d.findChild<QPushButton*>("Button_def");
    ASSERT_NE(ok, nullptr);
    ok->click();
    saved = true;
  });
  Trigger("DatiSistema1");
  ASSERT_TRUE(saved);
  EXPECT_NE(FromQ(Form().StatusPanel[2]->text()).find("C=94%"), std::string::npos);
  gSysParams.Coverage = 0;
  ReadSystemParams(GetSystemParamsPath(false));
  EXPECT_EQ(gSysParams.Coverage, 94);
}

// A worker with the parameters right imports an old folder into the program
// folder itself: its work folders file, its session file (access control
// off) and its "StopAuto.txt" stay out, each named in the window's log, and
// the program's own files stay as they were.
TEST_F(ImportCommandsUi, ThePreviousVersionsSettingsStayOutWithoutTheAdministrator) {
  gAccess.AccessStartPolicy = true;
  gDatPwo.Users[0].UserName = "MARIO";
  gDatPwo.Users[0].Rights = "LLBB";
  gAccess.CurrentUserName = "MARIO";
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Old/Archivi")));
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
  test::WriteBytes(tmp_.File("Old/Archivi/DirLavoro.DAT"), "/altrove/\r\n");
  test::WriteBytes(tmp_.File("Old/Archivi/TgUltima.dat"), std::string(39 * 3, ' ') + "0\r\n");
  test::WriteBytes(tmp_.File("Old/StopAuto.txt"), "stop\r\n");
  test::WriteBytes(tmp_.File("DirLavoro.DAT"), "mine\r\n");
  test::WriteBytes(tmp_.File("TgUltima.dat"), "mine too\r\n");
  int asked = 0;
  SetAskLoginDialog([&asked](std::string&, std::string&) {
    ++asked;
    return false;  // nobody gives the administrator's password
  });
  std::string log;
  test::OnNextDialog([this, &log](QDialog& d) {
    auto& form = dynamic_cast<TForm_ImpVersPr&>(d);
    form.Edit_Orig->setText(QString::fromStdString(tmp_.File("Old/Archivi/")));
    form.Edit_OrigExit();
    form.Edit_Dest->setText(QString::fromStdString(tmp_.Path()));
    form.BitBtn2->click();
    log = FromQ(form.RichEdit1->toPlainText());
    form.BitBtn3->click();
  });
  Trigger("ImportaDatidallaVersionePrecedente1");
  SetAskLoginDialog(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(test::ReadBytes(tmp_.File("DirLavoro.DAT")), "mine\r\n");
  EXPECT_EQ(test::ReadBytes(tmp_.File("TgUltima.dat")), "mine too\r\n");
  EXPECT_FALSE(fs::FileExists(tmp_.File("StopAuto.txt")));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            Texts{"Attenzione: Nessun file importato.\nFile importati: 0\nFile non importati: 3"});
  for (const std::string& line : {"Utente non autorizzato, non importato: " + tmp_.File("Old/Archivi/DirLavoro.DAT"),
                                  "Utente non autorizzato, non importato: " + tmp_.File("Old/Archivi/TgUltima.dat"),
                                  "File del programma, non importato: " + tmp_.File("Old/StopAuto.txt")})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

}  // namespace
}  // namespace talvem
