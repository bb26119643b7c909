/*
 * Tests for the cost-analysis window, driven through ShowCostAnalysis in quote mode or, with a
 * material name and perMaterial set, in the material-parameters mode. The fixture builds a small
 * plan, and Open registers a handler for the next dialog that receives the TFormPrezzo and acts on
 * it in place of the user. Each test then checks shown and hidden controls, files written or
 * deleted, the messages and questions recorded by the scripted UI, and globals such as
 * gQuote.QuoteState and gPrezzo.StringGrid_Pez. Answers to questions must be queued before the
 * action that asks them.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgPrezzo_Quote.h"
#include "materials/PrezzoTestSupport.h"
#include "materials/ui/TgPrezzo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

class PrezzoWindow : public test::QuotePlan {
 protected:
  // After the base plan setup, Qt draw targets are installed and the program folder is pointed at
  // the source tree's share folder, from which the form reads resources such as the help text
  // checked in the last test.
  void SetUp() override {
    QuotePlan::SetUp();
    InstallQtDrawTargets();
    gFolders.ProgramFolder = test::SourceDir() + "/share/";
  }
  // Handlers registered with OnNextDialog but never used are cleared here so they cannot fire in a
  // later test; the draw targets installed in SetUp are dropped.
  void TearDown() override {
    ui::ClearModalHandlers();
    SetDrawTargets(nullptr);
  }

  // A small panel plan of MDF.
  void PanelPlan() {
    // One MDF table row, one stock panel and two pieces; "Anta" becomes row 1 of the pieces grid,
    // as the mode test reads back.
    SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
    AddPanel(50, "MDF", 2000, 1000, 1);
    AddPiece(1, "Anta", "MDF", 600, 400, 2, 1);
    AddPiece(2, "Fianco", "MDF", 700, 300, 1, 1);
  }

  // Opens the window; fn acts in it in place of the user.
  bool Open(const std::function<void(TFormPrezzo&)>& fn, const std::string& material = "", bool perMaterial = false) {
    // Reset on each call so a test can tell whether this particular call reached the dialog.
    opened_ = false;
    // fn is captured by copy and the fixture by reference; the ASSERT_NE returns from the lambda
    // only, so fn is skipped when the dialog is not a TFormPrezzo and opened_ stays false.
    test::OnNextDialog([&, fn](QDialog& d) {
      auto* form = dynamic_cast<TFormPrezzo*>(&d);
      ASSERT_NE(form, nullptr);
      opened_ = true;
      fn(*form);
    });
    // The defaults, an empty material and perMaterial false, open the quote mode; the return value
    // is what ShowCostAnalysis reports, e.g. whether a material file was saved.
    return ShowCostAnalysis(material, perMaterial);
  }

  // The assertion returns from Click only, so the calling test goes on after a failure is
  // recorded.
  static void Click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    b->click();
  }
  // setText alone does not emit editingFinished, so it is emitted by hand to make the form take
  // the value as if the user had left the field.
  static void Type(QLineEdit* e, const std::string& text) {
    e->setText(ToQ(text));
    emit e->editingFinished();
  }

  // Set by Open's handler; tests read it after Open returns.
  bool opened_ = false;
};

// ---- Visibility rules

TEST_F(PrezzoWindow, PerMetreCutAndCutAreaNeverShowInBarModeWhereTheCutCostTicksTheFixedPart) {
  // The same checks run once with a panel plan and once with a bar plan, where only the expected
  // states flip.
  for (bool bar : {false, true}) {
    SCOPED_TRACE(bar ? "bars" : "panels");
    if (bar) {
      UseBarMode();
      SetTableRows({{"ALU", "Profilo", "5", "6.000", "3", "", "", "", "", "", "", ""}});
      AddPanel(50, "ALU", 6000, 0, 1);
      AddPiece(1, "Profilo", "ALU", 2000, 0, 1, 1);
    } else {
      PanelPlan();
    }
    // The clicks first force a known state: material cost ticked, then Tgl_pfs and Tgl unticked so
    // the click at the next step ticks Tgl and the form's own reaction shows: with bars Tgl_pfs is
    // ticked and disabled and its edit shown, with panels the reverse.
    Open([bar](TFormPrezzo& f) {
      if (!f.CheckBox_Mat->isChecked()) Click(f.CheckBox_Mat);
      Click(f.RadioButton_Mat_sca);
      EXPECT_EQ(f.CheckBox_Tgl_sfr->isHidden(), bar);
      if (f.CheckBox_Tgl_pfs->isChecked()) Click(f.CheckBox_Tgl_pfs);
      if (f.CheckBox_Tgl->isChecked()) Click(f.CheckBox_Tgl);
      Click(f.CheckBox_Tgl);
      EXPECT_EQ(f.CheckBox_Tgl_pam->isHidden(), bar);
      EXPECT_FALSE(f.CheckBox_Tgl_pfs->isHidden());
      EXPECT_EQ(f.CheckBox_Tgl_pfs->isChecked(), bar);
      EXPECT_EQ(f.CheckBox_Tgl_pfs->isEnabled(), !bar);
      EXPECT_EQ(f.Edit_tgl_pfs->isHidden(), !bar);
      // "intero" hides the waste group and the cut area with it.
      Click(f.CheckBox_Mat_InP);
      EXPECT_TRUE(f.GroupBox_Sfr->isHidden());
      EXPECT_TRUE(f.CheckBox_Tgl_sfr->isHidden());
      Click(f.CheckBox_Mat_InP);
      EXPECT_FALSE(f.GroupBox_Sfr->isHidden());
      // Without the material cost neither the group nor the box shows.
      Click(f.CheckBox_Mat);
      EXPECT_TRUE(f.GroupBox_Sfr->isHidden());
      EXPECT_TRUE(f.CheckBox_Mat_InP->isHidden());
    });
    EXPECT_TRUE(opened_);
    // The plan is freed so the next pass builds its own from scratch.
    FreeSolutionLists(true);
  }
}

// The VAT box is unticked first so the later click always ticks it, whatever its saved state.
TEST_F(PrezzoWindow, TheVatBoxShowsTheRateAndTheTaxBoxesOfTheTotals) {
  PanelPlan();
  Open([](TFormPrezzo& f) {
    if (f.CheckBox_Iva->isChecked()) Click(f.CheckBox_Iva);
    for (QWidget* w : std::initializer_list<QWidget*>{f.Edit_Iva, f.Edit_Imp, f.Edit_Tax}) EXPECT_TRUE(w->isHidden());
    Click(f.CheckBox_Iva);
    for (QWidget* w : std::initializer_list<QWidget*>{f.Edit_Iva, f.Edit_Imp, f.Edit_Tax}) EXPECT_FALSE(w->isHidden());
  });
}

// ---- Modes

TEST_F(PrezzoWindow, QuoteModeShowsThePrintsAndMaterialModeOnlyTheParameters) {
  // A parameter file for the nameless material is written and a Yes queued, so that a delete with
  // a confirmation would succeed; the test then checks that the file survives.
  PanelPlan();
  const std::string nameless = GetMaterialCostParamsPath("");
  test::WriteBytes(nameless, "1\r\n");
  ui::Scripted().QueueAnswer(ui::kYes);
  Open([&](TFormPrezzo& f) {
    EXPECT_EQ(FromQ(f.windowTitle()), "Analisi dei Costi e sviluppo del Preventivo");
    EXPECT_TRUE(f.ToolButton3_PDF->isVisible());
    EXPECT_FALSE(f.ToolButton_Canc->isVisible());
    EXPECT_TRUE(f.PageControl1->isTabVisible(4));
    EXPECT_FALSE(f.StringGrid_Pez->isHidden());
    // The pieces grid deletes no parameter file, not even that of the
    // nameless material, and does not close the window.
    EXPECT_FALSE(f.CancellaRiga_Pez->isVisible());
    // The hidden action is triggered directly to prove it does nothing harmful, not only that it
    // is hidden.
    f.CancellaRiga_Pez->trigger();
    EXPECT_TRUE(fs::FileExists(nameless));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(gPrezzo.StringGrid_Pez.Cell(1, 1), "Anta");
  });
  // Second opening in material mode: the title names the material and the print controls give way
  // to the parameter buttons.
  Open(
      [](TFormPrezzo& f) {
        EXPECT_EQ(FromQ(f.windowTitle()), "Parametri del Materiale \"MDF\"");
        EXPECT_FALSE(f.ToolButton3_PDF->isVisible());
        EXPECT_TRUE(f.ToolButton_Canc->isVisible());
        EXPECT_TRUE(f.ToolButton_ImpPar->isVisible());
        EXPECT_FALSE(f.PageControl1->isTabVisible(2));
        EXPECT_TRUE(f.StringGrid_Pez->isHidden());
        EXPECT_TRUE(f.Panel5->isHidden());
      },
      "MDF", true);
}

TEST_F(PrezzoWindow, TheClientDataOfThePrintTabAreWholeAtTheDefaultSize) {
  PanelPlan();
  Open([](TFormPrezzo& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet5);
    test::PumpEvents();
    // Only when that environment variable is set is a picture of the tab saved; the test does not
    // depend on it.
    if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"))
      f.grab().save(QString::fromUtf8(dir) + "/cost_print_tab.png");
    QGroupBox* group = f.GroupBox_Cliente;
    const QFontMetrics metrics(group->font());
    // The 20 pixels allow for the frame around the title text.
    EXPECT_GE(group->width(), metrics.horizontalAdvance(group->title()) + 20) << "the title is whole";
    const auto labels = group->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    for (QLabel* l : labels)
      EXPECT_GE(l->width(), l->sizeHint().width()) << FromQ(l->text()) << " is cut";
    for (QLineEdit* e : {f.Edit_ClNom, f.Edit_ClInd, f.Edit_ClCit}) {
      EXPECT_GE(e->width(), 180) << e->objectName().toStdString();
      EXPECT_TRUE(e->isVisible());
    }
    EXPECT_GE(f.Edit_Rif->width(), 180) << "the reference beside them";
    EXPECT_EQ(FromQ(group->title()), " Dati Cliente ");
    EXPECT_EQ(FromQ(f.GroupBox_Altri->title()), " Altri Dati ");
    EXPECT_EQ(FromQ(f.findChild<QGroupBox*>("GroupBox_Mod")->title()), " Modulo di Stampa ");
    // About 45 % of the panel, beside the other data.
    const int panel = f.Panel_Stampa->width();
    // E.g. a panel 800 wide accepts a group width between 280 and 440.
    EXPECT_NEAR(group->width(), panel * 0.45, panel * 0.1);
  });
  EXPECT_TRUE(opened_);
}

TEST_F(PrezzoWindow, MaterialModeSavesItsFileAndCancellaAsksAndDeletesIt) {
  // The material "MDF 18/2" is expected under the file name "MDF 182.~04", without the slash.
  const std::string file = tmp_.File("MDF 182.~04");
  const bool saved = Open(
      [](TFormPrezzo& f) {
        if (f.CheckBox_Min->isChecked()) Click(f.CheckBox_Min);
        Click(f.CheckBox_Min);
        // Typed with a comma as decimal separator; it comes back as "4,5" when reopened.
        Type(f.Edit_Min, "4,50");
        f.ToolButton_SalvaPdT->trigger();
      },
      "MDF 18/2", true);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(fs::FileExists(file));
  // A successful save leaves the quote in state 2; the failed save in a later test leaves 1.
  EXPECT_EQ(gQuote.QuoteState, 2);

  // Reopened: the file's parameters; "Cancella" answered no keeps the file.
  ui::Scripted().QueueAnswer(ui::kNo);
  ui::Scripted().QueueAnswer(ui::kYes);
  std::string minimum;
  bool ticked = false;
  const bool again = Open(
      [&](TFormPrezzo& f) {
        ticked = f.CheckBox_Min->isChecked();
        minimum = FromQ(f.Edit_Min->text());
        f.ToolButton_Canc->trigger();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(fs::FileExists(tmp_.File("MDF 182.~04")));
        f.ToolButton_Canc->trigger();
      },
      "MDF 18/2", true);
  EXPECT_FALSE(again);
  EXPECT_TRUE(ticked);
  EXPECT_EQ(minimum, "4,5");  // shown again in the format of the price boxes
  EXPECT_FALSE(fs::FileExists(file));
  const auto questions = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "Confermi la cancellazione dei parametri del materiale \"MDF 18/2\"?");
}

TEST_F(PrezzoWindow, AMaterialWithoutANameIsRefusedAtOnce) {
  bool handled = false;
  test::OnNextDialog([&](QDialog&) { handled = true; });
  // A name of blanks only is rejected before any dialog, so the handler never runs.
  EXPECT_FALSE(ShowCostAnalysis("  ", true));
  EXPECT_FALSE(handled);
  // The unused handler is removed here, as TearDown would otherwise meet it.
  ui::ClearModalHandlers();
}

TEST_F(PrezzoWindow, AMaterialFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  // A folder in the file's place.
  fs::CreateDirectory(tmp_.File("MDF.~04"));
  bool stillOpen = false;
  const bool saved = Open(
      [&](TFormPrezzo& f) {
        f.ToolButton_SalvaPdT->trigger();
        stillOpen = f.isVisible() && f.result() != QDialog::Accepted;
      },
      "MDF", true);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(saved);
  EXPECT_EQ(gQuote.QuoteState, 1);
  EXPECT_FALSE(test::ShownMessages().empty());
}

// The file named after the material is judged as a chosen file is: a link
// (symbolic or hard) planted at that name to the users file is neither
// written by "Salva" nor deleted by "Cancella", which asks nothing then.
TEST_F(PrezzoWindow, AMaterialFileAtALinkToAProgramsFileIsNeitherSavedNorDeleted) {
  const std::string users = tmp_.File("QelPkey.dat");
  const std::string file = GetMaterialCostParamsPath("MDF");
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    test::WriteBytes(users, "utenti");
    // The link is made at the material's own path, pointing at the users file in the temporary
    // folder.
    ASSERT_EQ(hard ? ::link(users.c_str(), file.c_str()) : ::symlink(users.c_str(), file.c_str()), 0);
    for (bool deleting : {false, true}) {
      SCOPED_TRACE(deleting ? "Cancella" : "Salva");
      // Recorded texts and the error flag are reset so each pass sees only its own messages; the
      // Yes queued after is there so that a question, if one were asked, would be answered, while
      // the test expects none.
      ui::Scripted().Clear();
      gMessages.HasLastError = false;
      ui::Scripted().QueueAnswer(ui::kYes);
      bool stillOpen = false;
      Open(
          [&](TFormPrezzo& f) {
            (deleting ? f.ToolButton_Canc : f.ToolButton_SalvaPdT)->trigger();
            stillOpen = f.isVisible();
          },
          "MDF", true);
      EXPECT_TRUE(stillOpen);
      const std::string refusal = std::string("ERRORE: File riservato al programma, ") +
                                  (deleting ? "non cancellato: " : "non scritto: ") + file;
      const auto shown = test::ShownMessages();
      EXPECT_NE(std::find(shown.begin(), shown.end(), refusal), shown.end()) << ::testing::PrintToString(shown);
      EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
      EXPECT_EQ(test::ReadBytes(users), "utenti");
      EXPECT_TRUE(fs::FileExists(file));
    }
    ::unlink(file.c_str());
  }
}

// The cost file under a material's name is the program's own: a symbolic
// link there, even to an ordinary file, is neither read when the window
// opens nor written by "Salva", and each is refused with the link named.
TEST_F(PrezzoWindow, AMaterialFileAtALinkToAnOrdinaryFileIsNeitherReadNorWritten) {
  const test::TempFolder elsewhere;
  const std::string outside = elsewhere.File("costi.txt");
  const std::string file = GetMaterialCostParamsPath("MDF");
  test::WriteBytes(outside, "vecchio\r\n");
  // The link points outside the temporary folder, at a file with known content.
  ASSERT_EQ(::symlink(outside.c_str(), file.c_str()), 0);
  ui::Scripted().Clear();
  bool stillOpen = false;
  const bool saved = Open(
      [&](TFormPrezzo& f) {
        f.ToolButton_SalvaPdT->trigger();
        stillOpen = f.isVisible();
      },
      "MDF", true);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(stillOpen);
  const auto shown = test::ShownMessages();
  const auto naming = std::count_if(shown.begin(), shown.end(), [&file](const std::string& m) {
    return m.find(file) != std::string::npos && m.find("collegamento") != std::string::npos;
  });
  // Two messages name the link: one when the window opens and refuses to read it, one when Salva
  // refuses to write it.
  EXPECT_EQ(naming, 2) << ::testing::PrintToString(shown);
  EXPECT_EQ(test::ReadBytes(outside), "vecchio\r\n");
  struct stat st;
  // lstat, unlike stat, reports the link itself, proving it was not replaced by a regular file.
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// ---- Quote

TEST_F(PrezzoWindow, ANewQuoteTakesTheParametersSavedForItsFirstMaterial) {
  PanelPlan();
  // The controls are reset, set, saved to the MDF file and reset again, so the values seen
  // afterwards can only come from that file.
  Cost() = TCostControls{};
  Cost().CheckBox_Mat = false;
  Cost().CheckBox_Min = true;
  Cost().Edit_Min = "99,00";
  ASSERT_TRUE(SaveCostFile(GetMaterialCostParamsPath("MDF"), false));
  Cost() = TCostControls{};
  std::string price;
  Open([&](TFormPrezzo& f) {
    EXPECT_TRUE(f.CheckBox_Min->isChecked());
    price = gPrezzo.StringGrid_Pez.Cell(gPrezzo.Col.Price, 1);
  });
  EXPECT_EQ(price, "99,00");
  // A saved quote keeps its own.
  gQuote.QuoteState = 2;
  // With the session default off too, a ticked box could only come from the file, which a saved
  // quote must not read.
  gSysParams.CostUseMinimum = false;
  Open([&](TFormPrezzo& f) { EXPECT_FALSE(f.CheckBox_Min->isChecked()); });
}

TEST_F(PrezzoWindow, ShownColumnIsClampedAndKeptInTheSession) {
  PanelPlan();
  Open([](TFormPrezzo& f) {
    // A request below the minimum is raised to 3, and one above the grid is lowered to the last
    // column index.
    f.SetShownColumn(1);
    EXPECT_EQ(gGlinou.CostFormShownCols, 3);
    f.SetShownColumnCaption(1);
    EXPECT_EQ(FromQ(f.Visualizzafinoa1->text()), "Visualizza fino a \"Numero\"");
    f.SetShownColumn(99);
    EXPECT_EQ(gGlinou.CostFormShownCols, gPrezzo.Col.Count - 1);
  });
}

TEST_F(PrezzoWindow, EditModeLetsTheGridBeTypedIn) {
  PanelPlan();
  Open([](TFormPrezzo& f) {
    EXPECT_FALSE(gPrezzo.StringGrid_Pez.Editable);
    EXPECT_FALSE(f.ToolButton_Inc->isEnabled());
    f.AttivaModifica1->trigger();
    EXPECT_TRUE(f.CheckBox2_Mod->isChecked());
    EXPECT_TRUE(gPrezzo.StringGrid_Pez.Editable);
    EXPECT_EQ(FromQ(f.AttivaModifica_Pez->text()), "Disattiva Modifica dati Tabella");
    EXPECT_TRUE(f.ToolButton_Inc->isEnabled());
    EXPECT_FALSE(f.IncollaPreventivoda1->isVisible());
  });
}

// The printed notes are read from their temporary file inside the handler of the print dialog,
// which is then rejected so the window returns.
TEST_F(PrezzoWindow, ParameterSummaryGoesToTheTabularPrint) {
  PanelPlan();
  std::vector<std::string> notes;
  Open([&](TFormPrezzo& f) {
    if (!f.CheckBox1_StPar->isChecked()) Click(f.CheckBox1_StPar);
    if (!f.CheckBox_Mat->isChecked()) Click(f.CheckBox_Mat);
    Click(f.RadioButton_Mat_spa);
    Type(f.Edit_Mat_sfr, "10");
    if (!f.CheckBox_Iva->isChecked()) Click(f.CheckBox_Iva);
    Type(f.Edit_Iva, "22");
    test::OnNextDialog([&](QDialog& d) {
      notes = ReadTextLines(GetPrintNotesTempPath('2')).value_or(std::vector<std::string>{});
      d.reject();
    });
    f.ToolButton_StTab->trigger();
  });
  // One blank line, the group caption, then one line per parameter set: here the waste percentage
  // and the VAT rate.
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0], "");
  EXPECT_EQ(notes[1], "- Parametri per l'analisi dei Costi -") << "the group's caption, one blank each side";
  EXPECT_EQ(notes[2], "Costo del Materiale (sfrido: pari al 10%)");
  EXPECT_EQ(notes[3], "Aliquota IVA 22%");
}

TEST_F(PrezzoWindow, HelpOfTheComponentUnderTheMouse) {
  PanelPlan();
  Open([](TFormPrezzo& f) {
    // An Enter event stands for the mouse entering the box; the form loads that component's help
    // text into RichEdit1.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(f.CheckBox_Mat, &enter);
    EXPECT_TRUE(FromQ(f.RichEdit1->toPlainText()).find("Costo del Materiale") != std::string::npos)
        << gPrezzoForm.CostHelpPath;
    EXPECT_NE(gPrezzoForm.CostHelpPath.find("FormPrezzo01.rtf"), std::string::npos);
  });
}

}  // namespace
}  // namespace talvem
