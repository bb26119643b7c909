/*
 * Tests the quick column-edit dialog that QuickEditGridColumn opens for the grid's current column.
 * The fixture points the data, system and other folders at a temporary folder, applies the grid
 * column layout and installs the dialog, then removes the dialog after each test. Each test
 * scripts the dialog through named widgets, then checks the return value (true only when an edit
 * was applied) and the four data cells of the column. The choices made are kept for the next call,
 * and control texts go through the dictionary selected by the language setting, but the column
 * caption does not.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgModCol.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgModCol.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

// A stock grid in panel mode with three rows of data.
GridData SmallGrid() {
  // Eight columns and five rows. Row 4 is left blank, and it stays blank in every expected column
  // below.
  GridData g(8, 5);
  g.Tag = 1;
  g.SetRowTexts(0, {"N.", "Descrizione", "Materiale", "Numero", "Lunghezza", "Altezza", "Pr.", "Note"});
  g.SetRowTexts(1, {"1", "Anta", "MDF", "2", "500", "300", "", "A"});
  g.SetRowTexts(2, {"2", "Fianco", "MDF", "5", "800", "300", "", "B"});
  g.SetRowTexts(3, {"3", "Ripiano", "Noce", "10,6", "600", "250", "", "C"});
  return g;
}

// Rows 1 to 4 of one column, including the blank row 4.
Texts Column(const GridData& g, int col) { return {g.Cell(col, 1), g.Cell(col, 2), g.Cell(col, 3), g.Cell(col, 4)}; }

// Uses EXPECT rather than ASSERT because the function returns a value; callers check the pointer
// for null.
template <typename T>
T* Find(QDialog& d, const char* name) {
  T* w = test::Child<T>(&d, name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Radio items are named group + "_" + zero-based index.
QRadioButton* Item(QDialog& d, const char* group, int index) {
  return Find<QRadioButton>(d, (std::string(group) + "_" + std::to_string(index)).c_str());
}

void ClickItem(QDialog& d, const char* group, int index) {
  QRadioButton* item = Item(d, group, index);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isVisible()) << group << " " << index;
  // Clicks at x 6, on the round mark, not in the middle of the item's box.
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}

// Picks operation kind (1 .. 8).
void Pick(QDialog& d, int kind) { ClickItem(d, "RadioGroup1", kind - 1); }

void Type(QDialog& d, const char* edit, const char* text) {
  QLineEdit* e = Find<QLineEdit>(d, edit);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->isVisible()) << edit;
  e->setText(ToQ(text));
}

void Spin(QDialog& d, const char* name, int value) {
  QSpinBox* s = Find<QSpinBox>(d, name);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->isVisible()) << name;
  s->setValue(value);
}

void Tick(QDialog& d, const char* name, bool on) {
  QCheckBox* c = Find<QCheckBox>(d, name);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->isVisible()) << name;
  // Clicks only when the state differs, because each click toggles the box; the state is then
  // checked.
  if (c->isChecked() != on) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  EXPECT_EQ(c->isChecked(), on) << name;
}

void Click(QDialog& d, const char* name) {
  auto* b = Find<QPushButton>(d, name);
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton);
}

class ModColForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The chained assignment points all three folders at the same temporary path.
    gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = tmp_.Path();
    SetGridColumnLayout();
    InstallQuickEditDialog();
  }
  void TearDown() override { SetQuickEditDialog(nullptr); }
  Texts Messages() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

TEST_F(ModColForm, ShowsTheColumnTheCurrentValueAndTheOperationsOffered) {
  GridData g = SmallGrid();
  // Column 3, row 2: its value 5 prefills both Edit_Trova and Edit_Da, and the row range defaults
  // to 1 to 3, the data rows.
  g.SetCurrent(3, 2);
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Modifica rapida dei dati");
    EXPECT_EQ(FromQ(Find<QGroupBox>(d, "GroupBox1")->title()), " Modifica della colonna Numero ");
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit_Trova")->text()), "5");
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit_Da")->text()), "5");
    EXPECT_EQ(Find<QSpinBox>(d, "SpinEdit_DaRiga")->value(), 1);
    EXPECT_EQ(Find<QSpinBox>(d, "SpinEdit_ARiga")->value(), 3);
    // Nothing used yet: "Sostituisci ..." with its fields only.
    EXPECT_TRUE(Item(d, "RadioGroup1", 2)->isChecked());
    // Of Panel_Op1 to Panel_Op8, only the panel of operation 3 is shown.
    for (int i = 1; i <= 8; ++i)
      EXPECT_EQ(Find<QWidget>(d, ("Panel_Op" + std::to_string(i)).c_str())->isVisible(), i == 3) << i;
    EXPECT_TRUE(Item(d, "RadioGroup1", 1)->isVisible()) << "arithmetic on a number column";
    EXPECT_TRUE(Item(d, "RadioGroup1", 7)->isVisible()) << "the counter can give EAN numbers";
    // The row fields only without "Tutte le righe".
    EXPECT_FALSE(Find<QSpinBox>(d, "SpinEdit_DaRiga")->isVisible());
    Tick(d, "CheckBox_Tutte", false);
    EXPECT_TRUE(Find<QSpinBox>(d, "SpinEdit_DaRiga")->isVisible());
    EXPECT_TRUE(Find<QSpinBox>(d, "SpinEdit_ARiga")->isVisible());
    // Each operation shows its own fields.
    Pick(d, 1);
    EXPECT_TRUE(Find<QLineEdit>(d, "Edit_Da")->isVisible());
    Tick(d, "CheckBox_Qualsiasi", true);
    EXPECT_FALSE(Find<QLineEdit>(d, "Edit_Da")->isVisible());
    EXPECT_TRUE(Find<QLineEdit>(d, "Edit_A")->isVisible());
    Pick(d, 6);
    EXPECT_TRUE(Find<QLineEdit>(d, "Edit_Sep")->isVisible());
    Tick(d, "CheckBox_Sost", true);
    EXPECT_FALSE(Find<QLineEdit>(d, "Edit_Sep")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>(d, "CheckBox_Pref")->isVisible());
    Click(d, "BitBtn2");
  });
  // Cancel returns false and leaves the column as it was.
  EXPECT_FALSE(QuickEditGridColumn(g, 0));
  EXPECT_EQ(Column(g, 3), (Texts{"2", "5", "10,6", ""}));

  // A text column has no arithmetic; a counter out of the EAN range no barcodes.
  gGlinou.BarcodeCounter = 0;
  g.SetCurrent(1, 1);
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(Find<QGroupBox>(d, "GroupBox1")->title()), " Modifica della colonna Descrizione ");
    EXPECT_FALSE(Item(d, "RadioGroup1", 1)->isVisible());
    EXPECT_FALSE(Item(d, "RadioGroup1", 7)->isVisible());
    // The items left close up.
    EXPECT_EQ(Item(d, "RadioGroup1", 2)->y(), Item(d, "RadioGroup1", 0)->y() + 22);
    d.close();
  });
  EXPECT_FALSE(QuickEditGridColumn(g, 0));
  EXPECT_TRUE(Messages().empty());
}

// One operation: the column to edit, how to fill the dialog, and the expected rows 1 to 4.
struct OperationCase {
  const char* name;
  int col;
  std::function<void(QDialog&)> fill;
  Texts expected;
};

TEST_F(ModColForm, EveryOperationAppliesToTheSmallGrid) {
  // Worked numbers: adding 10% turns 2, 5 and 10,6 into 2,2, 5,5 and 11,66, shown as 2, 6 and 12.
  // Times one with item 2 gives 10 from 10,6. The progressive case (start 1, step 2, width 3,
  // separator "-", number in front) gives 001-A, 003-B and 005-C.
  const OperationCase cases[] = {
      {"from 5 to 7", 3,
       [](QDialog& d) {
         Pick(d, 1);
         Type(d, "Edit_Da", "5");
         Type(d, "Edit_A", "7");
       },
       {"2", "7", "10,6", ""}},
      {"any value", 1,
       [](QDialog& d) {
         Pick(d, 1);
         Tick(d, "CheckBox_Qualsiasi", true);
         Type(d, "Edit_A", "Antina");
       },
       {"Antina", "Antina", "Antina", ""}},
      {"percentage", 3,
       [](QDialog& d) {
         Pick(d, 2);
         Find<QComboBox>(d, "ComboBox_Oper")->setCurrentIndex(0);
         Type(d, "Edit_Numero", "10");
         ClickItem(d, "RadioGroup_Arr", 0);
       },
       {"2", "6", "12", ""}},
      {"times one rounded down", 3,
       [](QDialog& d) {
         Pick(d, 2);
         Find<QComboBox>(d, "ComboBox_Oper")->setCurrentIndex(2);
         Type(d, "Edit_Numero", "1");
         ClickItem(d, "RadioGroup_Arr", 2);
       },
       {"2", "5", "10", ""}},
      {"replace", 1,
       [](QDialog& d) {
         Pick(d, 3);
         Type(d, "Edit_Trova", "a");
         Type(d, "Edit_Sostituisci", "A");
       },
       {"AntA", "FiAnco", "RipiAno", ""}},
      {"prefix", 7,
       [](QDialog& d) {
         Pick(d, 4);
         Type(d, "Edit_Prefisso", "N-");
       },
       {"N-A", "N-B", "N-C", ""}},
      {"suffix", 7,
       [](QDialog& d) {
         Pick(d, 5);
         Type(d, "Edit_Suffisso", "!");
       },
       {"A!", "B!", "C!", ""}},
      {"progressive", 7,
       [](QDialog& d) {
         Pick(d, 6);
         Spin(d, "SpinEdit_Ini", 1);
         Spin(d, "SpinEdit_Inc", 2);
         Spin(d, "SpinEdit_Lun", 3);
         Tick(d, "CheckBox_Sost", false);
         Type(d, "Edit_Sep", "-");
         Tick(d, "CheckBox_Pref", true);
       },
       {"001-A", "003-B", "005-C", ""}},
      {"value on rows 2 to 3", 2,
       [](QDialog& d) {
         Pick(d, 7);
         Type(d, "Edit_Valore", "Rovere");
         Tick(d, "CheckBox_Tutte", false);
         Spin(d, "SpinEdit_DaRiga", 2);
         Spin(d, "SpinEdit_ARiga", 3);
       },
       {"MDF", "Rovere", "Rovere", ""}},
      {"barcodes after the text", 1,
       [](QDialog& d) {
         Pick(d, 8);
         ClickItem(d, "RadioGroup_Ean", 2);
       },
       {"Anta 40000008", "Fianco 40000015", "Ripiano 40000022", ""}},
  };
  for (const OperationCase& c : cases) {
    // Resetting the counter before each case makes the barcode numbers repeatable.
    gGlinou.BarcodeCounter = 40000000;
    GridData g = SmallGrid();
    g.SetCurrent(c.col, 1);
    test::OnNextDialog([&c](QDialog& d) {
      c.fill(d);
      Click(d, "BitBtn1");
      EXPECT_FALSE(d.isVisible()) << c.name;
    });
    EXPECT_TRUE(QuickEditGridColumn(g, 0)) << c.name;
    EXPECT_EQ(Column(g, c.col), c.expected) << c.name;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ModColForm, RefusedRequestsAreReportedAndTheDialogStaysOpen) {
  GridData g = SmallGrid();
  g.SetCurrent(3, 1);
  test::OnNextDialog([this](QDialog& d) {
    // Unchecking every item leaves no operation selected, which OK refuses.
    for (int i = 0; i < 8; ++i) Item(d, "RadioGroup1", i)->setChecked(false);
    Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Non \xE8 stato selezionato nessun tipo di modifica"), std::string::npos);

    Pick(d, 2);
    Type(d, "Edit_Numero", "dieci");
    Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    Find<QComboBox>(d, "ComboBox_Oper")->setCurrentIndex(1);  // divide
    Type(d, "Edit_Numero", "0");
    Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    // "dieci" is refused as a bad value, and dividing by 0 is refused too, each with its own
    // message. The dialog stays open after both.
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_NE(Messages()[1].find("Valore % errato"), std::string::npos);
    EXPECT_NE(Messages()[2].find("Divisione per zero"), std::string::npos);

    // A zero multiplier goes on only when confirmed.
    Find<QComboBox>(d, "ComboBox_Oper")->setCurrentIndex(2);
    // The queued No keeps the dialog open, and the queued Yes lets the zero multiplier go through.
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "BitBtn1");
    EXPECT_TRUE(d.isVisible());
    ui::Scripted().QueueAnswer(ui::kYes);
    Click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(QuickEditGridColumn(g, 0));
  // Quantities multiplied by zero are rows of no pieces; a blank one stays blank.
  EXPECT_EQ(Column(g, 3), (Texts{"0", "0", "0", ""}));
  // One confirmation was asked for each of the two OK clicks.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm).size(), 2u);
}

TEST_F(ModColForm, TheNextUseShowsTheLastChoicesAgain) {
  GridData g = SmallGrid();
  g.SetCurrent(3, 1);
  test::OnNextDialog([](QDialog& d) {
    Pick(d, 1);
    Tick(d, "CheckBox_Qualsiasi", true);
    Type(d, "Edit_A", "4");
    Click(d, "BitBtn1");
  });
  ASSERT_TRUE(QuickEditGridColumn(g, 0));
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(Item(d, "RadioGroup1", 0)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(d, "CheckBox_Qualsiasi")->isChecked());
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit_A")->text()), "4");
    Pick(d, 2);
    Find<QComboBox>(d, "ComboBox_Oper")->setCurrentIndex(3);
    Type(d, "Edit_Numero", "1,5");
    Click(d, "BitBtn1");
  });
  ASSERT_TRUE(QuickEditGridColumn(g, 0));
  EXPECT_EQ(Column(g, 3), (Texts{"6", "6", "6", ""}));  // 4 + 1,5 rounded to units
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(Item(d, "RadioGroup1", 1)->isChecked());
    EXPECT_EQ(Find<QComboBox>(d, "ComboBox_Oper")->currentIndex(), 3);
    EXPECT_EQ(FromQ(Find<QLineEdit>(d, "Edit_Numero")->text()), "1,5");
    // "Tutte le righe" keeps its ticked state between uses.
    EXPECT_EQ(Find<QCheckBox>(d, "CheckBox_Tutte")->isChecked(), true);
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(QuickEditGridColumn(g, 0));
}

TEST_F(ModColForm, ControlsAreTranslatedWhenShownAndTheColumnCaptionIsNot) {
  // Each dictionary line is "source|translation|". LoadLanguageSetting reads Lingua.dat, so the
  // translated texts are used.
  test::WriteBytes(tmp_.File("Dizionario.dat"),
                   test::CrLf({"Modifica della colonna|Change of column|", "Annulla|Cancel|",
                               "Sostituisci|Replace|", "Tutte le righe|All rows|",
                               "Modifica rapida dei dati|Quick edit|"}));
  test::WriteBytes(tmp_.File("Lingua.dat"), test::CrLf({"2"}));
  LoadLanguageSetting();
  GridData g = SmallGrid();
  g.SetCurrent(1, 1);
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Quick edit");
    // Only the fixed words are translated; the grid caption "Descrizione" is kept as it is.
    EXPECT_EQ(FromQ(Find<QGroupBox>(d, "GroupBox1")->title()), " Change of column Descrizione ");
    // The " ..." after the item text stays in place once "Sostituisci" is translated.
    EXPECT_EQ(FromQ(Item(d, "RadioGroup1", 2)->text()), "Replace ...");
    EXPECT_EQ(FromQ(Find<QCheckBox>(d, "CheckBox_Tutte")->text()), "All rows");
    EXPECT_EQ(FromQ(Find<QPushButton>(d, "BitBtn2")->text()), "Cancel");
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(QuickEditGridColumn(g, 0));
}

}  // namespace
}  // namespace talvem
