// The quote of a panel job from the main window's command to the PDF and the
// saved plan.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgPrezzo_Quote.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Costs.h"
#include "materials/PrezzoTestSupport.h"
#include "materials/ui/TgPrezzo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/DocFixture.h"
#include "support/QtTestSupport.h"
#include "support/RecordingWaitView.h"

namespace talvem {
namespace {

class PrezzoQuoteFlow : public test::QuotePlan {
 protected:
  void SetUp() override {
    QuotePlan::SetUp();
    auto& f = gFolders;
    f.ProgramFolder = f.RootFolder = f.AltriFolder = f.TmpFolder = f.PdfFolder = tmp_.Path();
    gInterp.DictNeedsLoading = false;
    gGlobal.OpenPdfAfterCreate = false;
    InstallQtDrawTargets();
    gGlobal.LinearMode = false;
    gGlobal.PanelMode = true;
    SetPanelWords();
    SetGridColumnLayout();
    form_ = std::make_unique<TForm1>();
    BindCostCommands(*form_);
  }
  void TearDown() override {
    form_.reset();
    ui::ClearModalHandlers();
    FreeSolutionLists(true);
    SetDrawTargets(nullptr);
  }

  // Twelve pieces of different sizes on two MDF panels.
  void PanelJob() {
    SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
    AddPanel(50, "MDF", 2000, 1000, 1);
    AddPanel(50, "MDF", 2000, 1000, 2);
    for (int i = 1; i <= 12; ++i) {
      char ref[8];
      std::snprintf(ref, sizeof ref, "Art%02d", i);
      AddPiece(i, ref, "MDF", 300 + 10 * i, 200 + 5 * i, 1, i <= 6 ? 1 : 2);
    }
    gOtzVal.PlanCount = 2;
    gOtzVal.ShownPlanIndex = 1;
    gOtzVal.ShownPlanKey = 1;
    form_->EnableResultCommands(true);
  }

  // The default template of the quote: client name, total and a band of
  // twenty detail rows with the code and the reference.
  static void QuoteTemplateFile() {
    TDocTemplate t = test::QuoteTemplate();
    t.DetailBottom = 285;
    t.DataFields[13] = RecParDoc2{};
    t.DataFields[34] = RecParDoc2{};
    t.DataFields[23] = test::TextField(120, 40, 60);  // quote total
    test::SaveTemplateAs(t, "Mod_001");
  }

  void Costs(const std::function<void(TFormPrezzo&)>& fn) {
    opened_ = false;
    test::OnNextDialog([&, fn](QDialog& d) {
      auto* f = dynamic_cast<TFormPrezzo*>(&d);
      ASSERT_NE(f, nullptr);
      opened_ = true;
      fn(*f);
    });
    QAction* item = form_->Item("AnalisideiCosti1");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(opened_);
  }

  static void TypeFileName(const std::string& path) {
    test::OnNextDialog([path](QDialog& d) {
      auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromStdString(path));
      d.accept();
    });
  }

  static void AddOtherCost(TFormPrezzo& f, int i, const char* desc, const char* qty, const char* price) {
    const auto n = static_cast<std::size_t>(i);
    f.OtherTick[n]->setChecked(true);
    f.OtherDesc[n]->setText(desc);
    f.OtherQty[n]->setText(qty);
    f.OtherPrice[n]->setText(price);
  }

  std::unique_ptr<TForm1> form_;
  bool opened_ = false;
};

TEST_F(PrezzoQuoteFlow, PdfOfTheQuoteThenSaveKeepsTheQuoteWithThePlan) {
  PanelJob();
  QuoteTemplateFile();
  const std::string plan = tmp_.File("Cucina.pdt");
  SetCurrentCutPlanFile(plan);
  gPlanFiles.SessionPlanFile = plan;  // the plan was opened in this run
  const std::string pdf = tmp_.File("Preventivo Rossi.pdf");
  std::string total;
  int questionsAfterPdf = -1;
  Costs([&](TFormPrezzo& f) {
    f.Edit_ClNom->setText("Rossi Srl");
    if (!f.CheckBox_Iva->isChecked()) f.CheckBox_Iva->click();
    f.Edit_Iva->setText("22");
    AddOtherCost(f, 0, "Trasporto", "1", "50");
    AddOtherCost(f, 1, "Montaggio", "2", "35");
    f.ToolButton_Calcola->trigger();
    total = FromQ(f.Edit_Prv->text());
    if (const char* dir = std::getenv("TALVEM_SCREENSHOTS")) {
      f.resize(1240, 780);
      test::PumpEvents();
      f.grab().save(QString::fromUtf8(dir) + "/analisi-costi.png");
    }

    TypeFileName(pdf);
    f.ToolButton3_PDF->trigger();
    questionsAfterPdf = static_cast<int>(ui::Scripted().Texts(ui::Shown::kQuestion).size());

    // A cancelled name writes nothing and offers nothing.
    test::OnNextDialog([](QDialog& d) { d.reject(); });
    const auto before = fs::ListFiles(tmp_.Path());
    f.ToolButton3_PDF->trigger();
    EXPECT_EQ(fs::ListFiles(tmp_.Path()), before);
    EXPECT_EQ(static_cast<int>(ui::Scripted().Texts(ui::Shown::kQuestion).size()), questionsAfterPdf);

    f.ToolButton_SalvaPdT->trigger();
  });

  ASSERT_TRUE(fs::FileExists(pdf));
  // The offer to open the new document was made once.
  EXPECT_EQ(questionsAfterPdf, 1);
  const test::ToolRun text = test::RunTool("pdftotext", {"-raw", QString::fromStdString(pdf), "-"});
  ASSERT_EQ(text.exitCode, 0) << "pdftotext missing?";
  const std::string out = text.out.toStdString();
  EXPECT_NE(out.find("Rossi Srl"), std::string::npos) << out;
  EXPECT_EQ(text.out.count(QRegularExpression("Art\\d\\d")), 12) << out;
  EXPECT_NE(out.find("Trasporto"), std::string::npos);
  EXPECT_NE(out.find("Montaggio"), std::string::npos);
  EXPECT_EQ(out.find("T O T A L E"), std::string::npos);
  ASSERT_FALSE(total.empty());
  EXPECT_NE(out.find(total), std::string::npos) << total << "\n" << out;

  // "Salva": the plan went to disk with the quote.
  EXPECT_EQ(gQuote.QuoteState, 2);
  ASSERT_TRUE(fs::FileExists(plan));
  EXPECT_NE(test::ReadBytes(plan).find("Rossi Srl"), std::string::npos);

  // Reopened, the quote shows what was saved.
  Costs([](TFormPrezzo& f) {
    EXPECT_EQ(FromQ(f.Edit_ClNom->text()), "Rossi Srl");
    EXPECT_TRUE(f.CheckBox_Iva->isChecked());
    EXPECT_EQ(FromQ(f.OtherDesc[1]->text()), "Montaggio");
    EXPECT_EQ(gPrezzo.StringGrid_Pez.Cell(1, 14), "Montaggio");
    f.ToolButton_Esci->trigger();
  });
}

TEST_F(PrezzoQuoteFlow, LeavingWithEsciAndNoSavesNothing) {
  PanelJob();
  const std::string plan = tmp_.File("Cucina.pdt");
  SetCurrentCutPlanFile(plan);
  Costs([](TFormPrezzo& f) {
    f.Edit_ClNom->setText("Bianchi");
    ui::Scripted().QueueAnswer(ui::kNo);
    f.ToolButton_Esci->trigger();
  });
  EXPECT_FALSE(fs::FileExists(plan));
  EXPECT_EQ(gQuote.QuoteState, 1);
  EXPECT_EQ(gQuote.QuoteClientData.find("Bianchi"), std::string::npos);
}

// The whole work of the window (both grids, every cell) is taken once when
// it opens and once at each close that leaves without "Salva", whatever is
// done meanwhile: a quote of many thousands of pieces opens and closes at
// once.
TEST_F(PrezzoQuoteFlow, TheWholeWorkIsTakenOnceAtTheOpeningAndOnceAtEachClose) {
  PanelJob();
  const struct {
    const char* name;
    std::function<void(TFormPrezzo&)> use;
    std::int64_t taken;
  } cases[] = {
      {"Esci", [](TFormPrezzo& f) { f.ToolButton_Esci->trigger(); }, 2},
      {"Calcola, then Esci",
       [](TFormPrezzo& f) {
         f.ToolButton_Calcola->trigger();
         f.Button_Calcola->click();
         ui::Scripted().QueueAnswer(ui::kNo);  // should it ask
         f.ToolButton_Esci->trigger();
         EXPECT_FALSE(f.isVisible());
       },
       2},
      {"typed, Esci, Annulla, Esci, No",
       [](TFormPrezzo& f) {
         f.Edit_ClNom->setText("Bianchi");
         ui::Scripted().QueueAnswer(ui::kCancel);
         f.ToolButton_Esci->trigger();
         ui::Scripted().QueueAnswer(ui::kNo);
         f.ToolButton_Esci->trigger();
       },
       3},
      {"Salva", [](TFormPrezzo& f) { f.ToolButton_SalvaPdT->trigger(); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    gPrezzo.CostWorkTaken = 0;
    Costs(c.use);
    EXPECT_EQ(gPrezzo.CostWorkTaken, c.taken);
  }
}

// A large plan's quote shows the wait window while it is priced, gone before
// the window shows; a small one opens without it.
TEST_F(PrezzoQuoteFlow, ALargeQuoteShowsTheWaitWindowUntilTheWindowOpens) {
  PanelJob();
  for (const int pieces : {10, 3001}) {
    SCOPED_TRACE(pieces);
    FreeNodeList(gListe.PlacedPieceList);
    for (int i = 1; i <= pieces; ++i)
      AddNode(gListe.PlacedPieceList, kSortNone, 100, 100, 1, 1, 1, 0, 0, GetMaterialId("MDF"), 0, 0, 0);
    test::RecordingWaitView view;
    SetWaitWindowView(&view);
    bool waitShownWithTheWindow = true;
    Costs([&](TFormPrezzo& f) {
      waitShownWithTheWindow = view.shown;
      f.ToolButton_Esci->trigger();
    });
    SetWaitWindowView(nullptr);
    EXPECT_FALSE(waitShownWithTheWindow);
    EXPECT_EQ(view.messages, (pieces > 3000 ? std::vector<std::string>{"Elaboro ... Analisi dei Costi"}
                                            : std::vector<std::string>{}));
  }
}

// Closing with anything typed since the last "Salva" asks, as the materials
// window does: "Annulla" stays with the work, "No" drops it, "Si" saves as
// "Salva" does. Closing what was not changed asks nothing.
TEST_F(PrezzoQuoteFlow, ClosingWithTypedWorkAsksFirst) {
  PanelJob();
  QuoteTemplateFile();
  const std::string plan = tmp_.File("Cucina.pdt");
  SetCurrentCutPlanFile(plan);
  gPlanFiles.SessionPlanFile = plan;
  const std::string question = "Vuoi salvare le modifiche fatte al preventivo?";
  const auto type = [](TFormPrezzo& f, const char* client) {
    for (QCheckBox* box : {f.CheckBox_Tgl, f.CheckBox_Brd})
      if (!box->isChecked()) box->click();
    f.Edit_Brd->setText("2");
    AddOtherCost(f, 0, "Trasporto", "1", "50");
    AddOtherCost(f, 1, "Montaggio", "2", "35");
    f.Edit_ClNom->setText(client);
    f.Edit_ClInd->setText("Via Roma 1");
    f.Edit_Ann1->setText("Consegna in settimana");
    f.Edit_ScP->setText("10");
    f.ToolButton_Calcola->trigger();
  };
  const struct {
    const char* name;
    std::function<void(TFormPrezzo&)> close;
  } closes[] = {{"Esci", [](TFormPrezzo& f) { f.ToolButton_Esci->trigger(); }},
                {"the title bar", [](TFormPrezzo& f) { f.close(); }}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    Costs([&](TFormPrezzo& f) {
      ui::Scripted().Clear();
      c.close(f);
      EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty()) << "nothing typed yet";
      EXPECT_FALSE(f.isVisible());
      f.show();
      type(f, c.name);
      ui::Scripted().QueueAnswer(ui::kCancel);
      c.close(f);
      EXPECT_TRUE(f.isVisible()) << "Annulla: the window stays";
      EXPECT_EQ(FromQ(f.Edit_ClNom->text()), c.name);
      ui::Scripted().QueueAnswer(ui::kNo);
      c.close(f);
      EXPECT_FALSE(f.isVisible());
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), (std::vector<std::string>{question, question}));
    });
    EXPECT_EQ(gQuote.QuoteState, 1);
    EXPECT_FALSE(fs::FileExists(plan));
  }
  Costs([&](TFormPrezzo& f) {
    type(f, "Rossi Srl");
    ui::Scripted().QueueAnswer(ui::kYes);
    f.ToolButton_Esci->trigger();
  });
  EXPECT_EQ(gQuote.QuoteState, 2);
  ASSERT_TRUE(fs::FileExists(plan));
  EXPECT_NE(test::ReadBytes(plan).find("Via Roma 1"), std::string::npos);
  Costs([](TFormPrezzo& f) {
    EXPECT_EQ(FromQ(f.Edit_ClNom->text()), "Rossi Srl");
    EXPECT_EQ(FromQ(f.Edit_Ann1->text()), "Consegna in settimana");
    EXPECT_EQ(FromQ(f.OtherDesc[1]->text()), "Montaggio");
    EXPECT_TRUE(f.CheckBox_Brd->isChecked());
    ui::Scripted().Clear();
    f.ToolButton_Esci->trigger();
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty()) << "nothing changed since the save";
  });
}

// Types into the current cell of the grid and leaves its editor open, as a
// click elsewhere would find it.
void TypeLeavingTheCellOpen(TStringGrid* grid, const std::string& text) {
  grid->setFocus();
  QTest::keyClicks(grid, QString::fromStdString(text.substr(0, 1)));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid);
  QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
  ASSERT_TRUE(grid->EditorMode());
}

// A price typed in the materials grid ("Prezzo a mq") and calculated is part
// of the quote: "Salva", or "Si" to the question when leaving, keeps it, and
// the next opening on the same plan shows it with its total. A cell still
// open when "Calcola" of the tool bar is clicked is taken as Enter takes it.
TEST_F(PrezzoQuoteFlow, APriceTypedInTheMaterialsGridIsThereAtTheNextOpening) {
  const struct {
    const char* name;
    std::function<void(TFormPrezzo&)> save;
  } saves[] = {{"Salva", [](TFormPrezzo& f) { f.ToolButton_SalvaPdT->trigger(); }},
               {"Si when leaving", [](TFormPrezzo& f) {
                  ui::Scripted().QueueAnswer(ui::kYes);
                  f.ToolButton_Esci->trigger();
                }}};
  for (const auto& c : saves) {
    SCOPED_TRACE(c.name);
    FreeSolutionLists(true);
    gQuote.QuoteState = 1;
    PanelJob();
    const std::string plan = tmp_.File("Cucina.pdt");
    SetCurrentCutPlanFile(plan);
    gPlanFiles.SessionPlanFile = plan;
    std::string total, tablePrice;
    Costs([&](TFormPrezzo& f) {
      f.PageControl1->setCurrentWidget(f.TabSheet3);
      test::PumpEvents();
      const std::string before = FromQ(f.Edit_Prv->text());
      tablePrice = Mat().Cell(quote_mat::kPrice, 1);
      f.StringGrid_Mat->Data().SetCurrent(quote_mat::kPrice, 1);
      TypeLeavingTheCellOpen(f.StringGrid_Mat, "25");
      f.ToolButton_Calcola->trigger();
      EXPECT_EQ(Mat().Cell(quote_mat::kPrice, 1), "25");
      total = FromQ(f.Edit_Prv->text());
      EXPECT_NE(total, before) << "the typed price is calculated";
      c.save(f);
    });
    EXPECT_EQ(gQuote.QuoteState, 2);
    Costs([&](TFormPrezzo& f) {
      EXPECT_NE(tablePrice, "25");
      EXPECT_EQ(Mat().Cell(quote_mat::kPrice, 1), "25");
      EXPECT_EQ(FromQ(f.Edit_Prv->text()), total);
      ui::Scripted().Clear();
      f.ToolButton_Esci->trigger();
      EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty()) << "nothing changed since the save";
    });
  }
}

// The quote saved ("Salva", or "Si" when leaving) goes to disk with its plan.
// A plan whose grids changed after its solution was made (an order pasted
// over it, a stock row typed, not optimised again) is saved with the grids
// its solution was made from: the plan on disk never holds grids and a
// solution that disagree; the changed grids stay on screen, still unsaved,
// and the user is told. With the grids unchanged the plan is saved whole.
TEST_F(PrezzoQuoteFlow, TheQuoteNeverSavesGridsItsSolutionWasNotMadeFrom) {
  PanelJob();
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  stock.SetSize(gColumns.PanColCount, 10);
  order.SetSize(gColumns.OrdColCount, 10);
  stock.SetRowTexts(1, {"1", "Stock 50", "MDF", "2", "2000", "1000", "", ""});
  for (int i = 1; i <= 3; ++i)
    order.SetRowTexts(i, {std::to_string(i), "Art0" + std::to_string(i), "MDF", "4", "310", "205", "", "", ""});
  const std::string plan = tmp_.File("Cucina.pdt");
  ASSERT_TRUE(SaveCutPlan(plan));
  ASSERT_TRUE(LoadCutPlan(plan));
  const auto fileCell = [this](const std::string& ext, int col, int row) {
    GridData g(ext == "pdp" ? gColumns.PanColCount : gColumns.OrdColCount, 2);
    LoadGridFile(g, tmp_.File("Cucina." + ext), false, 3, false);
    return g.Cell(col, row);
  };

  // An order pasted and a stock row typed, not optimised.
  for (int i = 1; i <= 3; ++i)
    order.SetRowTexts(i, {std::to_string(i), "A" + std::to_string(i), "MDF", "1", "500", "300", "", "", ""});
  stock.SetRowTexts(2, {"2", "MioPannello", "MDF", "2", "3000", "2000", "", ""});
  gCurrentFiles.StockModified = gCurrentFiles.OrderModified = true;
  ui::Scripted().Clear();
  Costs([](TFormPrezzo& f) {
    f.Edit_ClNom->setText("Rossi Srl");
    ui::Scripted().QueueAnswer(ui::kYes);
    f.ToolButton_Esci->trigger();
  });
  EXPECT_NE(test::ReadBytes(plan).find("Rossi Srl"), std::string::npos) << "the quote is saved";
  EXPECT_EQ(fileCell("pdo", 1, 1), "Art01") << "the order the solution was made from";
  EXPECT_EQ(fileCell("pdp", 1, 2), "") << "no stock row the solution did not use";
  const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("non sono salvate nel piano"), std::string::npos) << messages[0];
  EXPECT_EQ(order.Cell(1, 1), "A1") << "the grids on screen stay";
  EXPECT_EQ(stock.Cell(1, 2), "MioPannello");
  EXPECT_TRUE(gCurrentFiles.OrderModified);
  EXPECT_TRUE(gCurrentFiles.StockModified);

  // Reopened, the plan is the one its solution and quote belong to.
  ui::Scripted().QueueAnswer(ui::kNo);
  ASSERT_TRUE(LoadCutPlan(plan));
  EXPECT_EQ(order.Cell(1, 1), "Art01");
  EXPECT_EQ(stock.Cell(1, 2), "");
  EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 12);

  // Grids as the solution's: saved as they are, nothing said.
  ui::Scripted().Clear();
  Costs([](TFormPrezzo& f) {
    f.Edit_ClNom->setText("Bianchi");
    f.ToolButton_SalvaPdT->trigger();
  });
  EXPECT_NE(test::ReadBytes(plan).find("Bianchi"), std::string::npos);
  EXPECT_EQ(fileCell("pdo", 1, 3), "Art03");
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
  EXPECT_FALSE(gCurrentFiles.OrderModified);
}

}  // namespace
}  // namespace talvem
