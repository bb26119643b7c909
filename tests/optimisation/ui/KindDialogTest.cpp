/*
 * Drives the optimisation kind dialog through Qt and checks what it stores in the global
 * parameters. Each test registers a callback with test::OnNextDialog, which runs on the next modal
 * dialog to inspect its controls and press a button. The test then calls ShowScOttzForm, which
 * returns true when a kind button closes the dialog and false on cancel. The fixture installs the
 * dialog and sets known parameters before each test (95 % coverage, 12 minutes, 300000 trials) and
 * clears it afterwards. Nested OnNextDialog calls answer the configuration file chooser that the
 * dialog opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgLegNum.h"
#include "optimisation/TgScOttz.h"
#include "optimisation/ui/TgScOttz.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// dynamic_cast to a reference throws std::bad_cast when the dialog is of another type, such as the
// file chooser.
TFormScOttz& Form(QDialog& d) { return dynamic_cast<TFormScOttz&>(d); }
std::string Text(const QLineEdit* e) { return FromQ(e->text()); }
std::string Text(const QAbstractButton* b) { return FromQ(b->text()); }
std::string Text(const QLabel* l) { return FromQ(l->text()); }

// A failed ASSERT returns only from Click, not from the test, though the failure is recorded; the
// visibility check stops a test clicking a control a user could not see.
void Click(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible()) << FromQ(b->objectName());
  QTest::mouseClick(b, Qt::LeftButton);
}

// Types a text into an edit and leaves it, as the user does.
void TypeAndLeave(TFormScOttz& f, QLineEdit* edit, const char* text) {
  // setText fires no focus-out, so the matching exit handler is called directly; only the three
  // number edits have one.
  edit->setText(QString::fromLatin1(text));
  if (edit == f.Edit10) f.Edit10Exit();
  if (edit == f.Edit11) f.Edit11Exit();
  if (edit == f.Edit12) f.Edit12Exit();
}

class KindDialog : public ::testing::Test {
 protected:
  // Known parameters so opening values can be checked: 12 minutes, 300000 trials and 95 % place
  // the three bars at 15, 30 and 95.
  void SetUp() override {
    // Configuration files and help pages are looked up under these folders, so both point at the
    // temporary folder.
    gFolders.DataFolder = gFolders.ProgramFolder = tmp_.Path();
    SetPanelWords();
    InstallScOttzDialog();
    TgSysParamsState& p = gSysParams;
    p.Coverage = 95;
    p.MaxMinutes = 12;
    p.MaxTrials = 300000;
    p.FixMaxTrials = true;
    p.RandomPieceOrder = false;
    p.RandomPanelUse = false;
    p.SimpleParams = false;
    p.CoverageLevel = 1;
    p.ShowFieldHelp = false;
  }
  void TearDown() override { SetScOttzDialog(nullptr); }

  void UseBarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    SetPanelWords();
  }
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

TEST_F(KindDialog, OpensOnTheRunParametersAndCombinataStoresThem) {
  gSysParams.CutPriority = 1;
  gScOttz.PrevOtzChoiceText = "Scelta precedente:  Standard - Med";
  test::OnNextDialog([](QDialog& d) {
    TFormScOttz& f = Form(d);
    EXPECT_EQ(FromQ(d.windowTitle()), "Tipo ottimizzazione");
    // The edits show coverage, minutes as mm:ss and trials grouped with a dot.
    EXPECT_EQ(Text(f.Edit10), "95");
    EXPECT_EQ(Text(f.Edit11), "12:00");
    EXPECT_EQ(Text(f.Edit12), "300.000");
    EXPECT_EQ(f.TrackBar1->value(), 15);
    EXPECT_EQ(f.TrackBar2->value(), 95);
    EXPECT_EQ(f.TrackBar3->value(), 30);
    EXPECT_EQ(Text(f.Label_Prec), "Scelta precedente:  Standard - Med");
    EXPECT_EQ(Text(f.Label8), "Priorità al taglio Orizzontale"_cp);
    EXPECT_EQ(Text(f.Label_Cop), "Copertura ottimale del Pannello");
    EXPECT_EQ(Text(f.CheckBox6), "Utilizzo casuale Pannelli disponibili");
    EXPECT_EQ(Text(f.CheckBox11), "Dare priorità ai piani di taglio uguali per Pannello"_cp);
    EXPECT_EQ(Text(f.CheckBox20), "Calcolo Pannelli occorrenti");
    EXPECT_EQ(FromQ(f.RadioGroup1_Cop->title()), " Copertura ");
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.RadioButton1_ParOpt->isChecked());
    f.CheckBox11->setChecked(true);
    Click(f.BitBtn3_Comb);
  });
  EXPECT_TRUE(ShowScOttzForm());
  // Combinata is kind 4; the summary then shows time, coverage and trials as they stood in the
  // dialog.
  EXPECT_EQ(gOtzVal.RunOtzKind, 4);
  EXPECT_DOUBLE_EQ(gSysParams.Coverage, 95);
  EXPECT_DOUBLE_EQ(gSysParams.MaxMinutes, 12);
  EXPECT_DOUBLE_EQ(gSysParams.MaxTrials, 300000);
  EXPECT_TRUE(gSysParams.EqualPlansPriority);
  EXPECT_FALSE(gSysParams.SimpleParams);
  EXPECT_EQ(gScOttz.PrevOtzChoiceText, "Scelta precedente:  Combinata - T=12:00 C=95% - N=300.000");
}

TEST_F(KindDialog, CancellingChangesNothing) {
  gScOttz.PrevOtzChoiceText = "Scelta precedente:  Standard - Med";
  gOtzVal.RunOtzKind = 5;
  test::OnNextDialog([](QDialog& d) {
    TFormScOttz& f = Form(d);
    Click(f.SpeedButton4);  // 24 minutes
    Click(f.JvXPButton2);   // 96 %
    f.CheckBox2->setChecked(true);
    f.RadioButton2_ParOpt->setChecked(true);
    Click(f.BitBtn4);
  });
  // Cancel returns false and leaves kind, parameters and summary as they were, whatever was
  // changed in the dialog.
  EXPECT_FALSE(ShowScOttzForm());
  EXPECT_EQ(gOtzVal.RunOtzKind, 5);
  EXPECT_DOUBLE_EQ(gSysParams.MaxMinutes, 12);
  EXPECT_DOUBLE_EQ(gSysParams.Coverage, 95);
  EXPECT_FALSE(gSysParams.RandomPieceOrder);
  EXPECT_FALSE(gSysParams.SimpleParams);
  EXPECT_EQ(gScOttz.PrevOtzChoiceText, "Scelta precedente:  Standard - Med");
}

TEST_F(KindDialog, QuickKeysChooseSimpleParametersALevelAndAKind) {
  struct Case {
    bool barMode;
    int key;
    std::int64_t kind;
    std::int32_t level;
    const char* summary;
  };
  // In panel mode keys 1 and 2 give Automatica (3), in bar mode Elaborata + Profili (2); keys 3 to
  // 5 give Combinata (4); the level 0, 1 or 2 is written Min, Med or Max.
  const Case cases[] = {
      {false, 1, 3, 0, "Scelta precedente:  Automatica - Min"},
      {false, 2, 3, 1, "Scelta precedente:  Automatica - Med"},
      {false, 3, 4, 0, "Scelta precedente:  Combinata - Min"},
      {false, 4, 4, 1, "Scelta precedente:  Combinata - Med"},
      {false, 5, 4, 2, "Scelta precedente:  Combinata - Max"},
      {true, 1, 2, 0, "Scelta precedente:  Elaborata + Profili - Min"},
      {true, 2, 2, 1, "Scelta precedente:  Elaborata + Profili - Med"},
      {true, 5, 4, 2, "Scelta precedente:  Combinata - Max"},
  };
  for (const Case& c : cases) {
    gGlobal.LinearMode = c.barMode;
    gGlobal.PanelMode = !c.barMode;
    SetPanelWords();
    gSysParams.SimpleParams = false;
    gSysParams.CoverageLevel = 1;
    // Copied into the lambda because the callback runs later, inside ShowScOttzForm.
    const int key = c.key;
    test::OnNextDialog([key](QDialog& d) {
      const std::string name = "Button_Tr" + std::to_string(key);
      Click(test::Child<QPushButton>(&d, name.c_str()));
    });
    EXPECT_TRUE(ShowScOttzForm()) << c.key;
    EXPECT_EQ(gOtzVal.RunOtzKind, c.kind) << c.barMode << " " << c.key;
    EXPECT_EQ(gSysParams.CoverageLevel, c.level) << c.barMode << " " << c.key;
    EXPECT_TRUE(gSysParams.SimpleParams) << c.key;
    EXPECT_EQ(gScOttz.PrevOtzChoiceText, c.summary);
  }
}

// Automatica turns on random stock use and random piece order only in bar mode.
TEST_F(KindDialog, AutomaticaInBarModeUsesStockAndPiecesAtRandom) {
  UseBarMode();
  test::OnNextDialog([](QDialog& d) { Click(Form(d).BitBtn5_Auto); });
  EXPECT_TRUE(ShowScOttzForm());
  EXPECT_EQ(gOtzVal.RunOtzKind, 3);
  EXPECT_TRUE(gSysParams.RandomPanelUse);
  EXPECT_TRUE(gSysParams.RandomPieceOrder);

  // In panel mode the two options stay as they were.
  gGlobal.LinearMode = false;
  gGlobal.PanelMode = true;
  gSysParams.RandomPanelUse = gSysParams.RandomPieceOrder = false;
  test::OnNextDialog([](QDialog& d) { Click(Form(d).BitBtn5_Auto); });
  EXPECT_TRUE(ShowScOttzForm());
  EXPECT_FALSE(gSysParams.RandomPanelUse);
  EXPECT_FALSE(gSysParams.RandomPieceOrder);
}

TEST_F(KindDialog, TrackBarsAndTheirButtons) {
  gSysParams.MaxTrials = 1000;
  test::OnNextDialog([](QDialog& d) {
    TFormScOttz& f = Form(d);
    // 12 minutes: the bar in its middle with steps of 0,8 minutes.
    EXPECT_EQ(f.TrackBar1->value(), 15);
    // With the minutes bar centred at 15 on 12 minutes, each step is 12 / 15 = 0,8 minutes, so 30
    // gives 24:00.
    f.TrackBar1->setValue(30);
    EXPECT_EQ(Text(f.Edit11), "24:00");
    // Moving a bar does not move the others, nor itself.
    EXPECT_EQ(f.TrackBar1->value(), 30);

    // 1000 trials: steps of 100, the bar at 10.
    EXPECT_EQ(f.TrackBar3->value(), 10);
    // 1000 trials at bar 10 means 100 a step: the button gives 2000 with the bar at 20, and moving
    // the bar to 25 gives 2500.
    Click(f.SpeedButton2);
    EXPECT_EQ(Text(f.Edit12), "2.000");
    EXPECT_EQ(f.TrackBar3->value(), 20);
    f.TrackBar3->setValue(25);
    EXPECT_EQ(Text(f.Edit12), "2.500");

    // Raises coverage from 95 to 96, moving edit and bar together.
    Click(f.JvXPButton2);
    EXPECT_EQ(Text(f.Edit10), "96");
    EXPECT_EQ(f.TrackBar2->value(), 96);
    f.TrackBar2->setValue(80);
    EXPECT_EQ(Text(f.Edit10), "80");

    // Halving re-centres the minutes bar.
    Click(f.SpeedButton3);
    EXPECT_EQ(Text(f.Edit11), "12:00");
    EXPECT_EQ(f.TrackBar1->value(), 15);
    // BitBtn1 chooses kind 0, Standard, storing the halved 12 minutes, 2500 trials and 80 %.
    Click(f.BitBtn1);
  });
  EXPECT_TRUE(ShowScOttzForm());
  EXPECT_EQ(gOtzVal.RunOtzKind, 0);
  EXPECT_DOUBLE_EQ(gSysParams.MaxMinutes, 12);
  EXPECT_DOUBLE_EQ(gSysParams.MaxTrials, 2500);
  EXPECT_DOUBLE_EQ(gSysParams.Coverage, 80);
  EXPECT_EQ(gScOttz.PrevOtzChoiceText, "Scelta precedente:  Standard - T=12:00 C=80% - N=2.500");
}

TEST_F(KindDialog, LeavingAnEditReadsItsNumber) {
  test::OnNextDialog([this](QDialog& d) {
    TFormScOttz& f = Form(d);
    // Each exit handler reads its edit and moves the matching bar: 90 % puts the coverage bar at
    // 90.
    TypeAndLeave(f, f.Edit10, "90");
    EXPECT_EQ(f.TrackBar2->value(), 90);
    TypeAndLeave(f, f.Edit11, "1:30");  // one minute and a half
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkMinutes, 1.5);
    EXPECT_EQ(f.TrackBar1->value(), 15);
    // 12.000 reads as 12000, the dot being grouping, and the trials bar is placed at 30.
    TypeAndLeave(f, f.Edit12, "12.000");
    EXPECT_EQ(f.TrackBar3->value(), 30);
    // A text that is not a number is reported once and counts as 0 %, so the coverage bar sits at
    // its lowest, 70.
    TypeAndLeave(f, f.Edit10, "tanto");
    EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: Valore numerico errato"});
    EXPECT_EQ(f.TrackBar2->value(), 70);  // 0 %, the bar at its lowest
    // Leaving the edit for a kind button reads it first.
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    f.Edit10->setFocus();
    ASSERT_TRUE(f.Edit10->hasFocus());
    f.Edit10->setText("88");
    Click(f.BitBtn2);
  });
  EXPECT_TRUE(ShowScOttzForm());
  EXPECT_EQ(gOtzVal.RunOtzKind, 2);
  EXPECT_DOUBLE_EQ(gSysParams.Coverage, 88);
  EXPECT_DOUBLE_EQ(gSysParams.MaxMinutes, 1.5);
  EXPECT_DOUBLE_EQ(gSysParams.MaxTrials, 12000);
}

TEST_F(KindDialog, WhatIsShownFollowsTheParameterKind) {
  gSysParams.FixMaxTrials = false;
  gSysParams.TolEnabled = true;
  gSysParams.TolPercent = 5;
  // Policy 2 shows the pause box CheckBox7; policy 1 hides it, as the second dialog below checks.
  gAccess.AccessAfterOptPolicy = 2;
  test::OnNextDialog([](QDialog& d) {
    TFormScOttz& f = Form(d);
    // Advanced, trials not fixed.
    EXPECT_TRUE(f.Edit10->isVisible());
    EXPECT_TRUE(f.Edit11->isVisible());
    EXPECT_TRUE(f.CheckBox2->isVisible());
    EXPECT_FALSE(f.Edit12->isVisible());
    EXPECT_FALSE(f.TrackBar3->isVisible());
    EXPECT_FALSE(f.RadioGroup1_Cop->isVisible());
    EXPECT_TRUE(f.CheckBox7->isVisible());
    EXPECT_TRUE(f.CheckBox_Toll->isVisible());
    EXPECT_TRUE(f.CheckBox_Toll->isChecked());
    EXPECT_TRUE(f.SpinEdit_Glob_Toll->isVisible());
    EXPECT_EQ(f.SpinEdit_Glob_Toll->value(), 5);

    // Ticking CheckBox1 fixes the trials and shows their edit; RadioButton2_ParOpt then switches
    // to simple parameters, hiding the edits and showing the coverage group.
    Click(f.CheckBox1);
    EXPECT_TRUE(f.Edit12->isVisible());
    EXPECT_TRUE(f.SpeedButton1->isVisible());
    Click(f.RadioButton2_ParOpt);
    EXPECT_FALSE(f.Edit12->isVisible());
    EXPECT_FALSE(f.Edit10->isVisible());
    EXPECT_FALSE(f.CheckBox6->isVisible());
    EXPECT_TRUE(f.RadioGroup1_Cop->isVisible());
    // The group fills its panel but for a margin on each side.
    EXPECT_EQ(f.RadioGroup1_Cop->width(), f.Panel_Cop->width() - 2 * f.RadioGroup1_Cop->x());
    // Unticking tolerance hides its spin box and stores tolerance 0.
    Click(f.CheckBox_Toll);
    EXPECT_FALSE(f.SpinEdit_Glob_Toll->isVisible());
    Click(f.CheckBox7);
    Click(f.BitBtn3_Comb);
  });
  EXPECT_TRUE(ShowScOttzForm());
  EXPECT_EQ(gSysParams.TolPercent, 0);
  EXPECT_TRUE(gSysParams.FixMaxTrials);
  EXPECT_TRUE(gScOttz.PauseAfterRun);

  gAccess.AccessAfterOptPolicy = 1;
  gSysParams.TolEnabled = false;
  test::OnNextDialog([](QDialog& d) {
    TFormScOttz& f = Form(d);
    EXPECT_FALSE(f.CheckBox7->isVisible());
    EXPECT_FALSE(f.CheckBox_Toll->isVisible());
    EXPECT_FALSE(f.SpinEdit_Glob_Toll->isVisible());
    Click(f.BitBtn4);
  });
  EXPECT_FALSE(ShowScOttzForm());
}

TEST_F(KindDialog, ConfigurationWrittenAndReadBackThroughTheControls) {
  // The name carries the .~02 ending that configuration files use here.
  const std::string path = tmp_.File("Notte.~02");
  test::OnNextDialog([&path](QDialog& d) {
    TFormScOttz& f = Form(d);
    f.CheckBox20->setChecked(true);
    f.CheckBox5->setChecked(true);
    Click(f.SpeedButton4);  // 24 minutes, the bar re-centred
    f.SaveScOttzConfig(path);
    // 28 CR LF lines: nine box and button states, the three edit texts, the three bar positions,
    // two more values, ten empty lines and a closing text.
    EXPECT_EQ(test::ReadBytes(path),
              test::CrLf({"1", "0", "0", "1", "0", "0", "1", "0", "0", "95", "24:00", "300.000", "15", "95", "30",
                          "0", "1", "", "", "", "", "", "", "", "", "", "", "ScNfilVx9Ukj"}));

    // Other settings, then the configuration again.
    f.CheckBox20->setChecked(false);
    f.CheckBox1->setChecked(false);
    f.TrackBar1->setValue(3);  // 5 minutes (round 4,8)
    Click(f.JvXPButton1);       // 94 %
    f.RadioButton2_ParOpt->setChecked(true);
    f.RadioGroup1_Cop->SetItemIndex(2);
    f.LoadScOttzConfig(path);
    EXPECT_TRUE(f.CheckBox20->isChecked());
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.CheckBox5->isChecked());
    EXPECT_TRUE(f.RadioButton1_ParOpt->isChecked());
    EXPECT_EQ(f.RadioGroup1_Cop->ItemIndex(), 1);
    EXPECT_EQ(Text(f.Edit10), "95");
    EXPECT_EQ(Text(f.Edit11), "24:00");
    EXPECT_EQ(f.TrackBar1->value(), 15);
    EXPECT_EQ(f.TrackBar2->value(), 95);
    // The loaded texts count only once an edit is left: the working values
    // are still those before the load.
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkMinutes, 5);
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkCoverage, 94);
    Click(f.BitBtn2);
  });
  EXPECT_TRUE(ShowScOttzForm());
  // The stored parameters take the working values 5 and 94, while the summary is built from the
  // loaded texts 24:00 and 95 %.
  EXPECT_DOUBLE_EQ(gSysParams.MaxMinutes, 5);
  EXPECT_DOUBLE_EQ(gSysParams.Coverage, 94);
  EXPECT_TRUE(gSysParams.PanelsNeededMode);
  EXPECT_EQ(gScOttz.PrevOtzChoiceText, "Scelta precedente:  Elaborata + Pannelli - T=24:00 C=95% - N=300.000");
}

// Names in the folder ending .~02; the length test skips a name that is only the ending.
std::vector<std::string> ConfigFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : fs::ListFiles(folder))
    if (name.size() > 4 && name.substr(name.size() - 4) == ".~02") names.push_back(name);
  return names;
}

TEST_F(KindDialog, SaveAndLoadThroughTheFileChooser) {
  test::OnNextDialog([this](QDialog& d) {
    TFormScOttz& f = Form(d);
    f.CheckBox2->setChecked(true);
    // The chooser is the next modal dialog, so its callback is registered before the click that
    // opens it; typing notte and pressing BitBtn1 confirms the save.
    test::OnNextDialog([](QDialog& chooser) {
      EXPECT_EQ(FromQ(chooser.windowTitle()), "Gestione configurazioni");
      QTest::keyClicks(test::Child<QLineEdit>(&chooser, "Edit1"), "notte");
      Click(test::Child<QPushButton>(&chooser, "BitBtn1"));
    });
    Click(f.Button_Salva);
    // The saved file is found by listing, as only one configuration is in the folder.
    const std::vector<std::string> files = ConfigFiles(tmp_.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(test::ReadBytes(tmp_.File(files[0])),
              test::CrLf({"1", "0", "1", "0", "0", "0", "0", "0", "0", "95", "12:00", "300.000", "15", "95", "30",
                          "0", "1", "", "", "", "", "", "", "", "", "", "", "ScNfilVx9Ukj"}));

    f.CheckBox2->setChecked(false);
    f.RadioButton2_ParOpt->setChecked(true);
    test::OnNextDialog([](QDialog& chooser) {
      // The one configuration there is offered at once.
      Click(test::Child<QPushButton>(&chooser, "BitBtn1"));
    });
    Click(f.Button_Carica);
    EXPECT_TRUE(f.CheckBox2->isChecked());
    EXPECT_TRUE(f.RadioButton1_ParOpt->isChecked());
    // The bars answer the user again after the load.
    f.TrackBar1->setValue(30);
    EXPECT_EQ(Text(f.Edit11), "24:00");

    // Nothing chosen: nothing read, nothing written.
    test::OnNextDialog([](QDialog& chooser) { Click(test::Child<QPushButton>(&chooser, "BitBtn2")); });
    Click(f.Button_Carica);
    EXPECT_EQ(Text(f.Edit11), "24:00");
    Click(f.BitBtn4);
  });
  EXPECT_FALSE(ShowScOttzForm());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KindDialog, AConfigurationThatCannotBeSavedIsReported) {
  // This folder does not exist, so saving Sera fails; the report names the file with the .~02
  // ending added.
  gFolders.DataFolder = tmp_.File("Manca/");
  test::OnNextDialog([](QDialog& d) {
    test::OnNextDialog([](QDialog& chooser) {
      QTest::keyClicks(test::Child<QLineEdit>(&chooser, "Edit1"), "Sera");
      Click(test::Child<QPushButton>(&chooser, "BitBtn1"));
    });
    Click(Form(d).Button_Salva);
    Click(Form(d).BitBtn4);
  });
  ShowScOttzForm();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].rfind("ERRORE: Salvataggio:", 0), 0u) << Errors()[0];
  EXPECT_NE(Errors()[0].find("Sera.~02"), std::string::npos) << Errors()[0];
}

TEST_F(KindDialog, ShortConfigurationClearsTheMissingControls) {
  const std::string path = tmp_.File("Corta.~02");
  // Only two values: the first unticks CheckBox1 and the second ticks CheckBox11; every missing
  // line reads as empty, clearing the edits and setting the bars to 1 and 70.
  test::WriteBytes(path, test::CrLf({"0", "1"}));
  gSysParams.RandomPieceOrder = true;
  gSysParams.CoverageLevel = 2;
  test::OnNextDialog([&path](QDialog& d) {
    TFormScOttz& f = Form(d);
    f.LoadScOttzConfig(path);
    EXPECT_FALSE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.CheckBox11->isChecked());
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_EQ(Text(f.Edit10), "");
    EXPECT_EQ(Text(f.Edit12), "");
    EXPECT_EQ(f.TrackBar1->value(), 1);
    EXPECT_EQ(f.TrackBar2->value(), 70);
    EXPECT_EQ(f.RadioGroup1_Cop->ItemIndex(), 0);
    EXPECT_TRUE(f.RadioButton1_ParOpt->isChecked());
    Click(f.BitBtn4);
  });
  EXPECT_FALSE(ShowScOttzForm());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KindDialog, FieldHelpFollowsTheMouse) {
  gSysParams.ShowFieldHelp = true;
  gInterp.LanguageIndex = kItalian;  // the help pages of the Italian interface
  fs::CreateDirectories(tmp_.File("Help"));
  test::WriteBytes(tmp_.File("Help/FormDatSys31.rtf"), "{\\rtf1 Copertura pannelli\\par}");
  test::WriteBytes(tmp_.File("Help/FormDatSys1031.rtf"), "{\\rtf1 Copertura profili\\par}");
  test::WriteBytes(tmp_.File("Help/FormDatSys32.rtf"), "{\\rtf1 Tempo\\par}");
  // Sends the Enter event a mouse makes on moving onto a control; the dialog answers it by loading
  // that control's help page into RichEdit_Otz.
  auto hover = [](QWidget* w) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w, &enter);
  };
  test::OnNextDialog([&](QDialog& d) {
    TFormScOttz& f = Form(d);
    hover(f.Edit10);
    EXPECT_EQ(FromQ(f.RichEdit_Otz->toPlainText()).find("Copertura pannelli"), 0u);
    // The help page is taken from the Help folder under the temporary folder.
    EXPECT_EQ(gScOttz.ScOttzHelpPath, tmp_.File("Help/FormDatSys31.rtf"));
    hover(f.TrackBar1);
    EXPECT_EQ(FromQ(f.RichEdit_Otz->toPlainText()).find("Tempo"), 0u);
    hover(f.BitBtn5_Auto);  // no page: the box is emptied
    EXPECT_TRUE(f.RichEdit_Otz->toPlainText().isEmpty());
    Click(f.BitBtn4);
  });
  ShowScOttzForm();

  UseBarMode();
  test::OnNextDialog([&](QDialog& d) {
    TFormScOttz& f = Form(d);
    // In bar mode the coverage page is FormDatSys1031.rtf instead of FormDatSys31.rtf.
    hover(f.TrackBar2);
    EXPECT_EQ(FromQ(f.RichEdit_Otz->toPlainText()).find("Copertura profili"), 0u);
    hover(f.Edit11);  // the time has one page for both modes
    EXPECT_EQ(FromQ(f.RichEdit_Otz->toPlainText()).find("Tempo"), 0u);
    Click(f.BitBtn4);
  });
  ShowScOttzForm();

  // With field help off, hovering leaves the box empty.
  gSysParams.ShowFieldHelp = false;
  test::OnNextDialog([&](QDialog& d) {
    TFormScOttz& f = Form(d);
    hover(f.Edit10);
    EXPECT_TRUE(f.RichEdit_Otz->toPlainText().isEmpty());
    Click(f.BitBtn4);
  });
  ShowScOttzForm();
}

}  // namespace
}  // namespace talvem
