/*
 * Drives the parameters window page by page and checks where each control's value lands. Each test
 * queues a handler with test::OnNextDialog, and ShowParametersWindow(mode) then opens the window
 * modally. The handler works the named child controls and closes the window with a button. The
 * checks that follow read the session globals (gSysParams, gGlobal, gFormat, gGlinou) or the files
 * written under a temporary folder. ui::Scripted records each message and question the window
 * shows and hands out queued answers, so tests compare exact lists of texts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLegNum.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgLegNum.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatSys.h"
#include "settings/ui/TgDatSys.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Texts shown as messages since the last ui::Scripted().Clear(). Tests compare whole lists, so any
// extra message fails them.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// Finds a child control by object name and type. A name that is not found records a non-fatal
// failure carrying that name, so a renamed control is reported by its name.
template <typename T = QWidget>
T* W(QDialog& d, const char* name) {
  T* w = test::Child<T>(&d, name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}
void Click(QDialog& d, const char* name) { W<QAbstractButton>(d, name)->click(); }
// Sets the state directly rather than by a click, so it works on a box whether or not it is
// visible. Qt emits no toggle signal when the box already has the requested state.
void Tick(QDialog& d, const char* name, bool on) { W<QCheckBox>(d, name)->setChecked(on); }
void SetText(QDialog& d, const char* name, const std::string& text) { W<QLineEdit>(d, name)->setText(ToQ(text)); }
void SetSpin(QDialog& d, const char* name, int value) { W<QSpinBox>(d, name)->setValue(value); }
// Clicks the button at the given index of the radio group, so the group's click handling runs as
// it would for a user.
void Choose(QDialog& d, const char* group, int index) { W<TRadioGroup>(d, group)->Item(index)->click(); }
// Uses isHidden rather than isVisible. A control on a page that is not on view still counts as
// shown, unless the window's own rules hid it.
bool Shown(QDialog& d, const char* name) { return !W(d, name)->isHidden(); }
// The mouse reaching a control.
void Hover(QWidget* w) {
  // The Enter event is sent straight to the widget, with no cursor movement. sendEvent delivers it
  // before returning, so the help pane can be checked on the next line.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(w, &enter);
}

class ParamsPages : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    // Every folder is the same temporary path, so settings, parameter files and the Help folder
    // all land in one place the test owns. The archive folder is a subfolder with a trailing
    // slash, created here because the per-material sets are written into it.
    f.DataFolder = f.SysFolder = f.TmpFolder = f.AltriFolder = f.ProgramFolder = tmp_.Path();
    f.ArchiveFolder = tmp_.File("Archivi/");
    fs::CreateDirectory(f.ArchiveFolder);
    gInterp.LanguageIndex = 1;
    // With the dictionary marked as loaded, no dictionary file is read before the window opens.
    gInterp.DictNeedsLoading = false;
    SetMode(false);
  }
  // Keeps LinearMode and PanelMode opposite and refreshes the stock words for the mode. It then
  // writes the work-folder settings, so the window opens on settings that match the session.
  void SetMode(bool bar) {
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
    ASSERT_TRUE(WriteDirLavoro());
  }
  void Open(int mode, std::function<void(QDialog&)> handler) {
    // The handler must be queued before ShowParametersWindow, which shows the window modally.
    // While that call is still running, the handler is what drives the window and closes it.
    test::OnNextDialog(std::move(handler));
    ShowParametersWindow(mode);
  }
  // The help pages of the window in the help folder of the program.
  void CopyHelpPages() {
    // Copies the listed help pages from the source tree's share/Help into the temporary Help
    // folder. Tests that need another page copy that page themselves.
    fs::CreateDirectory(tmp_.File("Help"));
    for (const char* n : {"FormDatSys10.rtf", "FormDatSys33.rtf", "FormDatSys1011.rtf", "FormDatSys11.rtf",
                          "FormDatSys103.rtf", "FormDatSys04.rtf", "FormDatSys00.rtf"})
      ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/" + n, tmp_.File(std::string("Help/") + n)))
          << n;
  }
  // A fresh temporary folder for each test, the root that every folder in SetUp points at.
  test::TempFolder tmp_;
};

// --- Each page's controls to their settings, with a limit or a conversion

TEST_F(ParamsPages, EveryPageStoresItsControlsWithItsLimits) {
  // One case per page change. "what" names the case, with its page number first. "edit" runs
  // inside the open window. "check" runs after the window has been closed with the storing button.
  struct Case {
    const char* what;
    std::function<void(QDialog&)> edit;
    std::function<void()> check;
  } cases[] = {
      {"41: thousands separator",
       [](QDialog& d) { Choose(d, "RadioGroup_Migl", 2); },
       [] { EXPECT_EQ(gFormat.ThousandsSeparator, 2); }},
      {"50: tolerance, plans, default material and rotation",
       [](QDialog& d) {
         Tick(d, "CheckBox_Glob_Toll", true);
         // The typed -5 must end as 0, whether the spin box's minimum or the window's own limit
         // stops it.
         SetSpin(d, "SpinEdit_Glob_Toll", -5);
         Tick(d, "CheckBox_Glob_TollMin", true);
         // The minimum number of plans goes to both the default field and the current field. So -3
         // gives 0 in both, and the multiple 4 gives 4 in both.
         SetSpin(d, "SpinEdit_MinPdT", -3);
         SetSpin(d, "SpinEdit_MultPdT", 4);
         SetText(d, "Edit13", "MDF 18");
         Choose(d, "RadioGroup2", 1);
         Tick(d, "CheckBox21", false);
       },
       [] {
         const auto& s = gSysParams;
         EXPECT_TRUE(s.TolEnabled);
         EXPECT_EQ(s.TolPercent, 0) << "at least 0";
         EXPECT_TRUE(s.TolProduceMin);
         EXPECT_EQ(s.SumMinPlansDefault, 0);
         EXPECT_EQ(s.SumMinPlans, 0);
         EXPECT_EQ(s.SumMultipleDefault, 4);
         EXPECT_EQ(s.SumMultiple, 4);
         EXPECT_EQ(s.DefaultMaterial, "MDF 18");
         EXPECT_TRUE(s.DefaultRotation);
         EXPECT_FALSE(s.EdgeBanding);
       }},
      {"50: the tolerance's own boxes are stored off while it is off",
       [](QDialog& d) {
         // The sub-box is ticked first, then hidden by unticking the tolerance. This proves that a
         // hidden box is stored off, not as it stood.
         Tick(d, "CheckBox_Glob_TollMin", true);
         Tick(d, "CheckBox_Glob_Toll", false);
         EXPECT_FALSE(Shown(d, "CheckBox_Glob_TollMin"));
         EXPECT_FALSE(Shown(d, "SpinEdit_MinPdT"));
       },
       [] {
         EXPECT_FALSE(gSysParams.TolEnabled);
         EXPECT_FALSE(gSysParams.TolProduceMin) << "stored ticked and visible";
       }},
      {"51: one stock word only",
       [](QDialog& d) {
         SetText(d, "Edit1", "Lastra");
         // An empty plural hides the gender choice, even though the singular is filled.
         SetText(d, "Edit2", "");
         EXPECT_FALSE(Shown(d, "RadioGroup1")) << "the gender needs both words";
       },
       [] {
         EXPECT_EQ(gSysParams.PanelWordUserSg, "Lastra");
         EXPECT_EQ(gSysParams.PanelWordUserPl, "");
       }},
      {"51: both words, feminine",
       [](QDialog& d) {
         SetText(d, "Edit1", "Lastra");
         SetText(d, "Edit2", "Lastre");
         EXPECT_TRUE(Shown(d, "RadioGroup1"));
         Choose(d, "RadioGroup1", 1);
         Tick(d, "CheckBox_DisVt", true);
       },
       [] {
         EXPECT_EQ(gSysParams.PanelWordUserPl, "Lastre");
         EXPECT_TRUE(gSysParams.PanelWordFeminine);
         EXPECT_TRUE(gSysParams.DrawVertical);
       }},
      {"51: blank words clear the gender",
       [](QDialog& d) {
         // A singular made only of spaces counts as blank. It is stored empty and the gender is
         // cleared.
         SetText(d, "Edit1", "  ");
         SetText(d, "Edit2", "");
       },
       [] {
         EXPECT_EQ(gSysParams.PanelWordUserSg, "");
         EXPECT_FALSE(gSysParams.PanelWordFeminine);
       }},
      {"52: the DXF choices and their rules",
       [](QDialog& d) {
         Tick(d, "CheckBox_Dpan", true);
         // Ticking the outline hides the corner option. The hatch option appears only while pieces
         // are ticked, as the next three steps show.
         EXPECT_FALSE(Shown(d, "CheckBox_Dang")) << "the corner only without the outline";
         Tick(d, "CheckBox_Dres", false);
         Tick(d, "CheckBox_Dpez", false);
         EXPECT_FALSE(Shown(d, "CheckBox_Dtra"));
         Tick(d, "CheckBox_Dpez", true);
         EXPECT_TRUE(Shown(d, "CheckBox_Dtra"));
         Tick(d, "CheckBox_Dtra", true);
         // Unlike the tolerance, the DXF text size is stored as set: -3 comes back as -3.
         SetSpin(d, "SpinEdit_SizeCarDxf", -3);
       },
       [] {
         EXPECT_TRUE(gSysParams.DxfPieces);
         EXPECT_TRUE(gSysParams.DxfHatch);
         EXPECT_EQ(gSysParams.DxfTextSize, -3);
       }},
      {"60: print characters and sheet",
       [](QDialog& d) {
         SetSpin(d, "SpinEdit3", 9);
         // The printer font delta keeps its sign: -1 is stored as -1.
         SetSpin(d, "SpinEdit2", -1);
         SetSpin(d, "SpinEdit1", 20);
         // The sheet choice is stored as the combo's index, 2 here.
         W<QComboBox>(d, "ComboBox_St")->setCurrentIndex(2);
         Tick(d, "CheckBox28", true);
       },
       [] {
         EXPECT_EQ(gSysParams.PlanFontSize, 9);
         EXPECT_EQ(gSysParams.PrinterFontDelta, -1);
         EXPECT_EQ(gSysParams.DescMaxChars, 20);
         EXPECT_EQ(gSysParams.PrintSheetOrientation, 2);
         EXPECT_TRUE(gSysParams.PrintSwapLH);
       }},
      {"61: highlights and headings",
       [](QDialog& d) {
         Tick(d, "CheckBox_PezPdf", true);
         Tick(d, "CheckBox_ColSt", true);
         Tick(d, "CheckBox17", false);
       },
       [] {
         EXPECT_TRUE(gSysParams.MarkPiecesPdf);
         EXPECT_FALSE(gSysParams.MarkPiecesPrint);
         EXPECT_TRUE(gSysParams.MarkColoursPrint);
         EXPECT_FALSE(gSysParams.HeadOperator);
       }},
      {"62: the single plan",
       [](QDialog& d) {
         Tick(d, "CheckBox12s", true);
         // Printing the plan alone hides both the separator box and CheckBox2s.
         EXPECT_FALSE(Shown(d, "CheckBox13s")) << "no separator under the plan alone";
         EXPECT_FALSE(Shown(d, "CheckBox2s"));
         Tick(d, "CheckBox2_Nots", true);
       },
       [] {
         EXPECT_TRUE(gSysParams.PlanPrtOnlyPlanOne);
         EXPECT_TRUE(gSysParams.PlanPrtNotesOne);
       }},
      {"63: plans per sheet and the summary on a new page",
       [](QDialog& d) {
         // Index 3 is stored as 3 plans per sheet. It also hides the plan-alone box, which needs
         // one plan per sheet.
         W<QComboBox>(d, "ComboBox4")->setCurrentIndex(3);
         EXPECT_FALSE(Shown(d, "CheckBox12a")) << "the plan alone only with one plan per sheet";
         Tick(d, "CheckBox33", true);
         Tick(d, "CheckBox34", false);
         // Unticking CheckBox8 hides CheckBox9 and stores equal plans as not grouped.
         Tick(d, "CheckBox8", false);
         EXPECT_FALSE(Shown(d, "CheckBox9"));
       },
       [] {
         EXPECT_EQ(gSysParams.PlansPerSheet, 3);
         EXPECT_FALSE(gSysParams.SummaryNewPage);
         EXPECT_FALSE(gSysParams.GroupEqualPlansPrint);
       }},
      {"63: a plan with its tables forces the new page",
       [](QDialog& d) {
         // Index 0 with the plan alone unticked hides CheckBox34 while CheckBox33 is ticked. The
         // summary is then stored on a new page.
         W<QComboBox>(d, "ComboBox4")->setCurrentIndex(0);
         Tick(d, "CheckBox12a", false);
         Tick(d, "CheckBox33", true);
         EXPECT_FALSE(Shown(d, "CheckBox34"));
       },
       [] {
         EXPECT_EQ(gSysParams.PlansPerSheet, 0);
         EXPECT_TRUE(gSysParams.SummaryNewPage);
       }},
      {"81: the edge thicknesses follow the edge banding",
       [](QDialog& d) {
         // CheckBox32 is ticked while shown, then hidden by unticking the edge banding. Unlike the
         // tolerance's sub-box, it is still stored true. Its thickness fields keep their typed
         // values within the limit: 2 stays 2, and -4 becomes 0.
         Tick(d, "CheckBox21", true);
         Tick(d, "CheckBox32", true);
         EXPECT_TRUE(Shown(d, "Edit_H1dx"));
         SetText(d, "Edit_H1dx", "2");
         SetText(d, "Edit_l2gi", "-4");
         Tick(d, "CheckBox21", false);
         EXPECT_FALSE(Shown(d, "CheckBox32"));
         EXPECT_FALSE(Shown(d, "Edit_H1dx"));
       },
       [] {
         EXPECT_TRUE(gSysParams.SubtractEdgeThick);
         EXPECT_EQ(gSysParams.EdgeThickH1, 2);
         EXPECT_EQ(gSysParams.EdgeThickL2, 0) << "at least 0";
       }},
  };
  // Whole units, so the thickness text "2" reads as the integer 2.
  SetDecimals(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parameters are value-initialised and the separator set to 1 before each case. Each check
    // therefore sees only its own case's edits, never those of the case before.
    gSysParams = {};
    gFormat.ThousandsSeparator = 1;
    Open(1, [&](QDialog& d) {
      c.edit(d);
      // BitBtn4_Pt stores the window's values into the session globals that check reads.
      Click(d, "BitBtn4_Pt");
    });
    c.check();
  }
}

TEST_F(ParamsPages, PlansPerSheetShowsModuloTenAndTheBarcodeNeedsAModule) {
  // Ten plans per sheet shows in the combo as 1, ten modulo ten, with the padding the combo's
  // texts carry. With the plan alone off, its box stays shown.
  gSysParams.PlansPerSheet = 10;
  gSysParams.PlanPrtOnlyPlanAll = false;
  gGlobal.BarcodeHeight = 30;
  gGlobal.BarcodeModule = 0.6;
  // Written before each opening, so the settings file holds the barcode height and module under
  // test.
  ASSERT_TRUE(WriteDirLavoro());
  Open(1, [](QDialog& d) {
    EXPECT_EQ(FromQ(W<QComboBox>(d, "ComboBox4")->currentText()), "  1");
    EXPECT_TRUE(Shown(d, "CheckBox12a"));
    EXPECT_TRUE(Shown(d, "CheckBox2a"));
    // BitBtn2 closes without storing, so the second opening starts from the same parameters.
    Click(d, "BitBtn2");
  });
  gGlobal.BarcodeModule = 0.01;
  ASSERT_TRUE(WriteDirLavoro());
  Open(1, [](QDialog& d) {
    EXPECT_FALSE(Shown(d, "CheckBox2a")) << "a module of 0,01 prints no barcode";
    Click(d, "BitBtn2");
  });
}

TEST_F(ParamsPages, TheRoundingCodesAreChosenAndStoredFromTheirWorkingCopies) {
  gSysParams.Qty2Format = 10;
  gSysParams.WeightFormat = 15;
  Open(1, [](QDialog& d) {
    // The kg field starts with the description of code 10. The button opens a chooser as a second
    // dialog, which a nested OnNextDialog handles by setting its Code and rejecting it.
    auto* kg = W<QLineEdit>(d, "Edit_ArrKg");
    EXPECT_EQ(FromQ(kg->text()), DescribeNumFormatCode(10));
    test::OnNextDialog([](QDialog& choice) {
      static_cast<TFormArroSc&>(choice).Code = 3;
      choice.reject();
    });
    Click(d, "Button_ArrKg");
    // Code 3 is taken even though the chooser was rejected: the window reads the chooser's Code
    // whatever its result.
    EXPECT_EQ(FromQ(kg->text()), DescribeNumFormatCode(3));
    EXPECT_EQ(gSysParams.Qty2Format, 10) << "only the working copy until stored";
    // A click in the field offers the same choice.
    test::OnNextDialog([](QDialog& choice) {
      static_cast<TFormArroSc&>(choice).Code = 21;
      choice.reject();
    });
    // The click goes to Edit_ArrMc, whose code ends up in WeightFormat, as the checks after
    // closing show.
    QTest::mouseClick(W<QLineEdit>(d, "Edit_ArrMc"), Qt::LeftButton);
    Click(d, "BitBtn4_Pt");
  });
  // Both codes reach the globals only when BitBtn4_Pt stores them.
  EXPECT_EQ(gSysParams.Qty2Format, 3);
  EXPECT_EQ(gSysParams.WeightFormat, 21);
}

// --- Page 30 of the general options

TEST_F(ParamsPages, GeneralOptionsOfPage30AreSaved) {
  // factor is typed into the PDF factor box, stored is what the settings file gives back, and
  // messages are the exact texts expected. "1,5" is kept as 1.5. "0,005" is not kept, and the file
  // gives 1.332 with no message. Text that is no number also gives 1.332, plus the numeric error.
  struct Case {
    std::string factor;
    double stored;
    std::vector<std::string> messages;
  } cases[] = {{"1,5", 1.5, {}}, {"0,005", 1.332, {}}, {"xyz", 1.332, {"ERRORE: Valore numerico errato"}}};
  gSysParams.BarcodeInReference = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    ui::Scripted().Clear();
    // Cleared so that each case's error is shown, rather than treated as already reported.
    gMessages.HasLastError = false;
    Open(2, [&](QDialog& d) {
      EXPECT_FALSE(Shown(d, "Edit_Glob_FtPdf")) << "the factor box starts unticked";
      Tick(d, "CheckBox_Glob_FtPdf", true);
      EXPECT_TRUE(Shown(d, "Edit_Glob_FtPdf"));
      SetText(d, "Edit_Glob_FtPdf", c.factor);
      // The module is typed with a decimal comma: "0,45" reads as 0.45.
      SetText(d, "Edit_SpCb2", "0,45");
      SetSpin(d, "SpinEdit_Altz", 25);
      // Index 2 of ComboBox1 is stored as LabelPrintMode 2.
      W<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
      Tick(d, "CheckBox_Glob_Pdf", true);
      Click(d, "Button_Sav");
    });
    EXPECT_EQ(Messages(), c.messages);
    // Zeroed so that the values checked next come from the file ReadDirLavoro reads, not from what
    // the window left in memory.
    gGlobal.PdfScaleFactor = gGlobal.BarcodeModule = 0;
    ReadDirLavoro();
    EXPECT_DOUBLE_EQ(gGlobal.PdfScaleFactor, c.stored);
    EXPECT_DOUBLE_EQ(gGlobal.BarcodeModule, 0.45);
    EXPECT_EQ(gGlobal.BarcodeHeight, 25);
    EXPECT_EQ(gGlobal.LabelPrintMode, 2);
    EXPECT_TRUE(gGlobal.OpenPdfAfterCreate);
  }
}

TEST_F(ParamsPages, TheBarcodeCounterAndTheVatChoiceOfPage30) {
  gSysParams.BarcodeInReference = true;
  gSysParams.Kerf = 7;
  // The file holds a kerf of 7 while the session holds 9. After Save, memory still has 9, and the
  // file still has 7 next to the new VAT choice. So the window writes into the file only what it
  // changed.
  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
  gSysParams.Kerf = 9;  // for this plan only: the file keeps 7
  gGlinou.BarcodeCounter = 21000450;
  Open(2, [](QDialog& d) {
    EXPECT_TRUE(Shown(d, "Edit17"));
    // The reset button turns the counter 21000450 into 21000001 in the field. Save then stores
    // that value in gGlinou.
    Click(d, "Button_InizCB");
    EXPECT_EQ(FromQ(W<QLineEdit>(d, "Edit17")->text()), "21000001");
    Tick(d, "CheckBox_IvaCompr", true);
    Click(d, "Button_Sav");
  });
  EXPECT_EQ(gGlinou.BarcodeCounter, 21000001);
  EXPECT_TRUE(gSysParams.QuoteVatIncluded);
  EXPECT_EQ(gSysParams.Kerf, 9);
  ReadSystemParams(GetSystemParamsPath(false));
  EXPECT_TRUE(gSysParams.QuoteVatIncluded) << "written into the parameters file";
  EXPECT_EQ(gSysParams.Kerf, 7) << "the other parameters of the file are kept";

  // With no barcodes in the references, both the counter and its reset button are hidden.
  gSysParams.BarcodeInReference = false;
  Open(2, [](QDialog& d) {
    EXPECT_FALSE(Shown(d, "Edit17")) << "no counter without barcodes in the references";
    EXPECT_FALSE(Shown(d, "Button_InizCB"));
    Click(d, "BitBtn2");
  });
}

// --- Colours, the help pane and the field help

TEST_F(ParamsPages, ASampleTakesTheChosenColourAndTheDefaultsComeBack) {
  // A distinct row colour, so the check can show that a cancelled choice leaves it unchanged.
  gGlobal.GridCurRowColour = 0x123456;
  Open(2, [](QDialog& d) {
    test::OnNextDialog([](QDialog& dialog) {
      static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(10, 20, 30));
      dialog.accept();
    });
    // A click on Panel6 opens a colour dialog, which the nested handler sets to (10, 20, 30) and
    // accepts. Panel6f's dialog is rejected.
    QTest::mouseClick(W(d, "Panel6"), Qt::LeftButton);
    test::OnNextDialog([](QDialog& dialog) { dialog.reject(); });
    QTest::mouseClick(W(d, "Panel6f"), Qt::LeftButton);
    Click(d, "Button_Sav");
  });
  // Worked value: 10 + 20·256 + 30·65536 = 1971210.
  EXPECT_EQ(gGlobal.GridCurCellColour, 10 | (20 << 8) | (30 << 16)) << "red in the low byte";
  EXPECT_EQ(gGlobal.GridCurRowColour, 0x123456) << "a cancelled choice keeps the colour";
  Open(2, [](QDialog& d) {
    // Button_ColDef puts back the three grid colours checked next, and Save stores them.
    Click(d, "Button_ColDef");
    Click(d, "Button_Sav");
  });
  EXPECT_EQ(gGlobal.GridCurCellColour, 0xB0FFFF);
  EXPECT_EQ(gGlobal.GridCurRowColour, 0xD6E3FE);
  EXPECT_EQ(gGlobal.GridHeaderColour, 0xFFFFFF);
}

// The help pane's text, without its formatting.
std::string HelpText(QDialog& d) { return FromQ(W<QTextEdit>(d, "RichEdit_Otz")->toPlainText()); }

TEST_F(ParamsPages, TheFieldUnderTheMouseShowsItsHelpAndADoubleClickEnlargesIt) {
  CopyHelpPages();
  Open(1, [](QDialog& d) {
    EXPECT_NE(HelpText(d).find("Parametri Programma"), std::string::npos) << "help 103 on opening";
    // Hovering the kerf field switches the pane to that field's help.
    Hover(W(d, "Edit5"));
    EXPECT_NE(HelpText(d).find("Spessore della lama"), std::string::npos);
    // A long hint naming a help page shows it.
    auto* sample = W(d, "Edit8");
    // The hint is 70 dashes, a space, the escaped byte and "33". The pane shows help page 33, one
    // of the pages CopyHelpPages copied.
    sample->setToolTip(ToQ(std::string(70, '-') + " \xA7" "33"));
    Hover(sample);
    EXPECT_NE(HelpText(d).find("Dati utente"), std::string::npos);
    std::string viewed;
    test::OnNextDialog([&](QDialog& viewer) {
      viewed = FromQ(viewer.windowTitle());
      viewer.reject();
    });
    // A double click on the pane's viewport opens a viewer dialog. The nested handler records its
    // title and rejects it.
    QTest::mouseDClick(W<QTextEdit>(d, "RichEdit_Otz")->viewport(), Qt::LeftButton);
    EXPECT_EQ(viewed, "Help");
    EXPECT_NE(HelpText(d).find("Dati utente"), std::string::npos) << "the same help again";
    // A change of the kind leaves the kind's help, as does a choice of page 80
    // after its own.
    Click(d, "RadioButton3_Comb");
    EXPECT_NE(HelpText(d).find("Ottimizzazione Combinata"), std::string::npos);
    // The hover first moves the pane to the kerf's help. The check after the page-80 choice then
    // shows that the choice itself brought the kind's help back.
    Hover(W(d, "Edit5"));
    Choose(d, "RadioGroup8", 1);
    EXPECT_NE(HelpText(d).find("Ottimizzazione Combinata"), std::string::npos);
    Click(d, "BitBtn2");
  });
}

// The unit and its decimals keep their own help, under the mouse and after a
// choice, whatever the default kind.
TEST_F(ParamsPages, TheUnitAndDecimalsShowTheirOwnHelp) {
  CopyHelpPages();
  // Page 23 holds the units help, and CopyHelpPages does not copy it.
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/FormDatSys23.rtf", tmp_.File("Help/FormDatSys23.rtf")));
  Open(1, [](QDialog& d) {
    Click(d, "RadioButton3_Comb");
    ASSERT_NE(HelpText(d).find("Ottimizzazione Combinata"), std::string::npos);
    // Before each check the combined kind is clicked, so the pane holds the kind's help. The units
    // help must then replace it, first on hovering item 1 of the group, then again on choosing it.
    for (const char* group : {"RadioGroup7", "RadioGroup3"}) {
      SCOPED_TRACE(group);
      Click(d, "RadioButton3_Comb");
      Hover(W<TRadioGroup>(d, group)->Item(1));
      EXPECT_NE(HelpText(d).find("Unit\xE0 di misura e decimali"), std::string::npos) << HelpText(d);
      Click(d, "RadioButton3_Comb");
      Choose(d, group, 1);
      EXPECT_NE(HelpText(d).find("Unit\xE0 di misura e decimali"), std::string::npos) << HelpText(d);
    }
    Click(d, "BitBtn2");
  });
}

TEST_F(ParamsPages, InBarModeTheStockFieldsShowTheirBarHelp) {
  CopyHelpPages();
  // Bar mode, written to the settings, with the advanced parameters on.
  SetMode(true);
  gSysParams.SimpleParams = false;
  Open(1, [](QDialog& d) {
    // Hovering CheckBox6 shows the bar wording of its help.
    Hover(W(d, "CheckBox6"));
    EXPECT_NE(HelpText(d).find("barre disponibili"), std::string::npos);
    Click(d, "BitBtn2");
  });
}

// --- The per-material parameter set

TEST_F(ParamsPages, ThePerMaterialSetIsSavedAndDeleted) {
  // Reading the material parameters is turned on and written to the settings. With no material
  // file named in the order, the save button stays hidden.
  gGlobal.ReadMatParams = true;
  ASSERT_TRUE(WriteDirLavoro());
  gOtzDriver.MatParamsFile = "";
  Open(1, [](QDialog& d) {
    EXPECT_FALSE(Shown(d, "Button_SavMat")) << "no material in the order";
    Click(d, "BitBtn2");
  });
  gOtzDriver.MatParamsFile = "MDF 18";
  // The set's path is the material name plus ".poc" in the archive folder, the folder SetUp
  // created.
  const std::string path = MaterialParamSetPath("MDF 18");
  EXPECT_EQ(path, tmp_.File("Archivi/MDF 18.poc"));
  Open(1, [](QDialog& d) {
    EXPECT_TRUE(Shown(d, "Button_SavMat"));
    EXPECT_EQ(FromQ(W<QAbstractButton>(d, "Button_SavMat")->text()), "Salva parametri materiale \"MDF 18\"");
    // A kerf of 12 is typed and saved into the set. BitBtn2 then cancels the window, yet the set
    // stays written and gDatSys remembers its path.
    SetText(d, "Edit5", "12");
    Click(d, "Button_SavMat");
    Click(d, "BitBtn2");
  });
  ASSERT_TRUE(fs::FileExists(path));
  EXPECT_EQ(gDatSys.LastParamSetPath, path);
  ReadSystemParams(path);
  EXPECT_EQ(gSysParams.Kerf, 12);
  // Clear also drops any queued answers, so the No queued next is the one that answers the delete
  // question.
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kNo);
  Open(1, [](QDialog& d) {
    Click(d, "Button_DelMat");
    Click(d, "BitBtn2");
  });
  EXPECT_TRUE(fs::FileExists(path)) << "kept on no";
  // Yes to the same question deletes the set.
  ui::Scripted().QueueAnswer(ui::kYes);
  Open(1, [](QDialog& d) {
    Click(d, "Button_DelMat");
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(fs::FileExists(path));
  // The material and the reading flag are reset, because these globals outlive the test.
  gOtzDriver.MatParamsFile.clear();
  gGlobal.ReadMatParams = false;
}

// A material's name is anybody's text: its set, named after it, is judged as
// a chosen file is. A link (symbolic or hard) planted at that name to the
// users file is neither written nor deleted, nothing being asked first; the
// ".poc" of the window stays its own.
TEST_F(ParamsPages, ThePerMaterialSetAtALinkToAProgramsFileIsNeitherSavedNorDeleted) {
  gGlobal.ReadMatParams = true;
  ASSERT_TRUE(WriteDirLavoro());
  gOtzDriver.MatParamsFile = "MDF 18";
  const std::string path = MaterialParamSetPath("MDF 18");
  // The link target, a file in the archive folder. Its content "utenti" is checked after each
  // button.
  const std::string users = tmp_.File("Archivi/QelPkey.dat");
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    // Rewritten on each pass. A hard link shares this content with the target.
    test::WriteBytes(users, "utenti");
    // Both calls return 0 on success. The hard link is a second name for users; the symbolic link
    // holds its path. After each pass, unlink removes only the link's name, so users stays and the
    // other kind of link can be planted.
    ASSERT_EQ(hard ? ::link(users.c_str(), path.c_str()) : ::symlink(users.c_str(), path.c_str()), 0);
    for (const char* button : {"Button_SavMat", "Button_DelMat"}) {
      SCOPED_TRACE(button);
      ui::Scripted().Clear();
      gMessages.HasLastError = false;
      // Yes is queued, so any question would be answered with consent. The checks then prove that
      // no question was asked.
      ui::Scripted().QueueAnswer(ui::kYes);
      Open(1, [button](QDialog& d) {
        Click(d, button);
        Click(d, "BitBtn2");
      });
      EXPECT_EQ(Messages(), std::vector<std::string>{std::string("ERRORE: File riservato al programma, ") +
                                                     (button[7] == 'S' ? "non scritto: " : "non cancellato: ") + path});
      EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
      EXPECT_TRUE(fs::FileExists(path));
      EXPECT_EQ(test::ReadBytes(users), "utenti");
    }
    ::unlink(path.c_str());
  }
  // Reset because these globals outlive the test.
  gOtzDriver.MatParamsFile.clear();
  gGlobal.ReadMatParams = false;
}

// The set under a material's name is the program's own: a symbolic link
// there to an ordinary file is not written through, and the link is named.
TEST_F(ParamsPages, ThePerMaterialSetAtALinkToAnOrdinaryFileIsRefusedAndNamed) {
  gGlobal.ReadMatParams = true;
  ASSERT_TRUE(WriteDirLavoro());
  gOtzDriver.MatParamsFile = "MDF";
  const std::string path = MaterialParamSetPath("MDF");
  // A second temporary folder, outside the program's folders, holds the link's target.
  const test::TempFolder elsewhere;
  const std::string outside = elsewhere.File("parametri.txt");
  test::WriteBytes(outside, "vecchi");
  ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kYes);
  Open(1, [](QDialog& d) {
    Click(d, "Button_SavMat");
    Click(d, "BitBtn2");
  });
  const std::vector<std::string> shown = Messages();
  // There must be exactly one message. It must name the set's path and speak of the link, and the
  // target's content must be unchanged.
  ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
  EXPECT_NE(shown[0].find(path), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("collegamento"), std::string::npos) << shown[0];
  EXPECT_EQ(test::ReadBytes(outside), "vecchi");
  gOtzDriver.MatParamsFile.clear();
  gGlobal.ReadMatParams = false;
}

// --- Leaving a field writes its number again

TEST_F(ParamsPages, LeavingAFieldReformatsItsNumber) {
  // One decimal in unit 0.
  SetDecimals(1);
  gUnits.MeasureUnit = 0;
  Open(1, [](QDialog& d) {
    auto* kerf = W<QLineEdit>(d, "Edit5");
    // Set inside the handler, after the window opened: the reformatting reads the separator at the
    // moment the field is left.
    gFormat.ThousandsSeparator = 1;
    kerf->setText("1200,50");
    // editingFinished is emitted directly, since nothing moves the focus in the test. With
    // separator 1 and one decimal, "1200,50" is written back as "1.200,5".
    emit kerf->editingFinished();
    EXPECT_EQ(FromQ(kerf->text()), "1.200,5");
    ui::Scripted().Clear();
    kerf->setText("abc");
    emit kerf->editingFinished();
    EXPECT_EQ(FromQ(kerf->text()), "abc") << "a bad number stays as typed";
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
    auto* time = W<QLineEdit>(d, "Edit11");
    time->setText("90");
    emit time->editingFinished();
    // The expected time text comes from the same FormatNum call, so the test follows that format
    // rather than fixing one.
    EXPECT_EQ(FromQ(time->text()), FromQ(ToQ(FormatNum(20, true, 90))));
    Click(d, "BitBtn2");
  });
  // Back to whole units, since the globals outlive the test.
  SetDecimals(0);
}

// --- The new pages in the search

std::vector<std::string> Found(QDialog& d, const std::string& text) {
  // Cleared first, because setText with the text already present changes nothing, and the search
  // must run each time. The results are the visible list's texts, each with its trailing spaces.
  W<QLineEdit>(d, "Edit_Cerca")->clear();
  W<QLineEdit>(d, "Edit_Cerca")->setText(ToQ(text));
  std::vector<std::string> found;
  auto* list = W<QListWidget>(d, "ListBox_Cerca");
  for (int i = 0; i < list->count(); ++i) found.push_back(FromQ(list->item(i)->text()));
  return found;
}

TEST_F(ParamsPages, TheSearchFindsThePrintAndDxfPages) {
  // Neither remnants nor pieces go to DXF, which hides the hatch option and keeps it out of the
  // search.
  gSysParams.DxfRemnants = false;
  gSysParams.DxfPieces = false;
  Open(1, [](QDialog& d) {
    auto& form = static_cast<TFormDatSys&>(d);
    EXPECT_TRUE(Found(d, "Tratteggio").empty()) << "hidden without remnants or pieces";
    // Ticking the remnants shows the hatch option, and the search then finds it.
    Tick(d, "CheckBox_Dres", true);
    EXPECT_EQ(Found(d, "Tratteggio"), std::vector<std::string>{"Tratteggio  "});
    ASSERT_EQ(Found(d, "riepilogo dei pezzi").size(), 1u);
    // Result 0 of the summary search opens page 63 and shows its path in Label_cf.
    W<QListWidget>(d, "ListBox_Cerca")->setCurrentRow(0);
    form.OpenSearchResult();
    EXPECT_EQ(form.CurrentPage(), 63);
    EXPECT_EQ(FromQ(W<QLabel>(d, "Label_cf")->text()), "Stampa -> Completa");
    // A "|" followed by a page number finds that page's lines, here page 41's.
    EXPECT_FALSE(Found(d, "|41").empty());
    Click(d, "BitBtn2");
  });
  // Mode 2 searches its own pages, such as the PDF scale factor of page 30.
  Open(2, [](QDialog& d) {
    EXPECT_EQ(Found(d, "Fattore di scala"), std::vector<std::string>{"Fattore di scala per i PDF  "});
    Click(d, "BitBtn2");
  });
}

TEST_F(ParamsPages, EveryGroupOfTheTreeCanBeChosen) {
  Open(1, [](QDialog& d) {
    auto* tree = W<QTreeWidget>(d, "TreeView1");
    // Each item must be enabled, and making it current must show the page whose number the item
    // keeps under Qt::UserRole.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      EXPECT_TRUE((*it)->flags() & Qt::ItemIsEnabled) << FromQ((*it)->text(0));
      tree->setCurrentItem(*it);
      EXPECT_EQ(static_cast<TFormDatSys&>(d).CurrentPage(), (*it)->data(0, Qt::UserRole).toInt());
    }
    Click(d, "BitBtn2");
  });
}

// With TALVEM_SCREENSHOT_DIR set, the window on the page of the print of all
// plans is saved there as parametri-programma.png.
TEST_F(ParamsPages, Screenshot) {
  const char* folder = std::getenv("TALVEM_SCREENSHOT_DIR");
  // Skipped unless the variable is set and not empty.
  if (!folder || !*folder) GTEST_SKIP() << "TALVEM_SCREENSHOT_DIR not set";
  CopyHelpPages();
  // Page 64's help, which CopyHelpPages does not copy.
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/FormDatSys64.rtf", tmp_.File("Help/FormDatSys64.rtf")));
  const std::string file = std::string(folder) + "/parametri-programma.png";
  Open(1, [&](QDialog& d) {
    d.resize(980, 640);
    // The item carrying page 63 is made current. The hover then fills the help pane, and
    // processEvents lets the window paint before grab captures it.
    auto* tree = W<QTreeWidget>(d, "TreeView1");
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() == 63) tree->setCurrentItem(*it);
    Hover(W(d, "CheckBox33"));
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QString::fromStdString(file)));
    Click(d, "BitBtn2");
  });
}

}  // namespace
}  // namespace talvem
