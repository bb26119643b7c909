/*
 * Tests translating the captions of a whole form through the dictionary. Each test points every
 * data folder at a temporary folder holding a small dictionary, writes the language number,
 * reloads the setting, and only then builds and translates the sample form. TranslateFormControls
 * changes captions, titles, tooltips, placeholders, menu texts and grid header cells. It leaves
 * typed text, data cells and a numeric tab caption as they are. An empty column falls back to
 * Italian, Italian leaves the form untouched, and each single-control translator changes only the
 * control it is given.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/ui/TgInterpForm.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Each line reads Italian|English|Spanish|, split on '|'. Entries with no Spanish column fall back
// to Italian.
const std::vector<std::string> kDictionary = {
    "Larghezza|Width|Anchura|",
    "Salva|Save|Guardar|",
    "Salva il file|Save the file|",
    "Opzioni|Options|",
    "Prima scelta|First choice|",
    "Seconda scelta|Second choice|",
    "Mostra le note|Show the notes|",
    "File|File|Archivo|",
    "Apri|Open|Abrir|",
    "Esci|Exit|Salir|",
    "Recenti|Recent|",
    "Dati|Data|",
    "Cerca|Search|",
    "Numero di copie|Number of copies|",
    "Materiale|Material|",
    "Stampa|Print|",
    "Ultimo|Last|",
};

// A small form with one control of every kind the translators know.
struct SampleForm {
  SampleForm() {
    auto* layout = new QVBoxLayout(&dialog);
    auto* bar = new QMenuBar(&dialog);
    layout->setMenuBar(bar);
    QMenu* file = bar->addMenu("&File");
    open = file->addAction("&Apri ...");
    file->addSeparator();
    recent = file->addMenu("Recenti");
    last = recent->addAction("Ultimo");
    exit = file->addAction("Esci");
    popup = new QMenu(&dialog);
    popup->addAction(open);  // shared with the main menu
    popupOnly = popup->addAction("Stampa");

    label = new QLabel("Larghezza:", &dialog);
    label->setToolTip("Salva il file");
    button = new QPushButton("&Salva", &dialog);
    button->setToolTip("Salva il file");
    tool = new QToolButton(&dialog);
    tool->setDefaultAction(exit);
    check = new QCheckBox("Mostra le note", &dialog);
    group = new QGroupBox("Opzioni", &dialog);
    auto* groupLayout = new QVBoxLayout(group);
    first = new QRadioButton("Prima scelta", group);
    second = new QRadioButton("Seconda scelta", group);
    groupLayout->addWidget(first);
    groupLayout->addWidget(second);
    edit = new QLineEdit(&dialog);
    edit->setPlaceholderText("Cerca ...");
    edit->setText("Salva");  // the user's text, not a caption
    spin = new QSpinBox(&dialog);
    spin->setToolTip("Numero di copie");
    tabs = new QTabWidget(&dialog);
    tabs->addTab(new QWidget, "Dati");
    // A caption of digits has no dictionary entry and stays as it is.
    tabs->addTab(new QWidget, "12");
    grid = new TStringGrid(&dialog, "StringGrid1");
    grid->Data().SetColCount(3);
    grid->Data().SetRowCount(2);
    grid->Data().SetCell(1, 0, "Materiale");
    grid->Data().SetCell(2, 0, "Larghezza");
    grid->Data().SetCell(1, 1, "Salva");  // a data cell stays
    grid->setToolTip("Salva il file");
    // Refresh pushes the data cells into the widget, so the header row also reaches the model's
    // header data.
    grid->Refresh();
    for (QWidget* w : std::initializer_list<QWidget*>{label, button, tool, check, group, edit, spin, tabs, grid})
      layout->addWidget(w);
  }

  QDialog dialog;
  QAction *open, *last, *exit, *popupOnly;
  QMenu *popup, *recent;
  QLabel* label;
  QPushButton* button;
  QToolButton* tool;
  QCheckBox* check;
  QGroupBox* group;
  QRadioButton *first, *second;
  QLineEdit* edit;
  QSpinBox* spin;
  QTabWidget* tabs;
  TStringGrid* grid;
};

class InterpForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // One temporary folder serves as the data, system and other folders alike, so both files below
    // are found there.
    gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = tmp_.Path();
    test::WriteBytes(tmp_.File("Dizionario.dat"), test::CrLf(kDictionary));
  }
  void UseLanguage(int language) {
    // The language number goes in as a single CRLF-ended line. Call this before translating, since
    // the translators use the loaded language.
    test::WriteBytes(tmp_.File("Lingua.dat"), test::CrLf({std::to_string(language)}));
    LoadLanguageSetting();
  }
  static std::string Text(const QString& s) { return FromQ(s); }

  test::TempFolder tmp_;
};

TEST_F(InterpForm, EnglishFormShowsTheDictionaryCaptions) {
  UseLanguage(kEnglish);
  SampleForm f;
  TranslateFormControls(&f.dialog);

  // Lookup ignores the '&' and the " ..." ending, and the ending is kept: "&Apri ..." becomes
  // "Open ...", without the ampersand.
  EXPECT_EQ(Text(f.open->text()), "Open ...");
  EXPECT_EQ(Text(f.last->text()), "Last");
  EXPECT_EQ(Text(f.exit->text()), "Exit");
  EXPECT_EQ(Text(f.popupOnly->text()), "Print");
  QMenuBar* bar = f.dialog.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Text(bar->actions().at(0)->text()), "File");
  EXPECT_EQ(Text(f.recent->title()), "Recent");

  EXPECT_EQ(Text(f.label->text()), "Width:");
  EXPECT_EQ(Text(f.label->toolTip()), "Save the file");
  EXPECT_EQ(Text(f.button->text()), "Save");
  EXPECT_EQ(Text(f.button->toolTip()), "Save the file");
  EXPECT_EQ(Text(f.tool->text()), "Exit");
  EXPECT_EQ(Text(f.check->text()), "Show the notes");
  // A translated group title gains one space at each end.
  EXPECT_EQ(Text(f.group->title()), " Options ");
  EXPECT_EQ(Text(f.first->text()), "First choice");
  EXPECT_EQ(Text(f.second->text()), "Second choice");
  EXPECT_EQ(Text(f.edit->placeholderText()), "Search ...");
  // The typed text stays, even though it matches a dictionary key.
  EXPECT_EQ(Text(f.edit->text()), "Salva");
  EXPECT_EQ(Text(f.spin->toolTip()), "Number of copies");
  EXPECT_EQ(Text(f.tabs->tabText(0)), "Data");
  EXPECT_EQ(Text(f.tabs->tabText(1)), "12");
  EXPECT_EQ(f.grid->Data().Cell(1, 0), "Material");
  EXPECT_EQ(f.grid->Data().Cell(2, 0), "Width");
  EXPECT_EQ(f.grid->Data().Cell(1, 1), "Salva");
  EXPECT_EQ(Text(f.grid->toolTip()), "Save the file");
  // The model's header for widget column 0 comes from data row 0, column 1.
  EXPECT_EQ(Text(f.grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString()), "Material");
}

TEST_F(InterpForm, SpanishFallsBackToItalianWhereTheColumnIsEmpty) {
  UseLanguage(kSpanish);
  SampleForm f;
  TranslateFormControls(&f.dialog);
  EXPECT_EQ(Text(f.open->text()), "Abrir ...");
  EXPECT_EQ(Text(f.label->text()), "Anchura:");
  // This entry has no Spanish column, so the Italian caption stays.
  EXPECT_EQ(Text(f.check->text()), "Mostra le note");
  EXPECT_EQ(Text(f.button->toolTip()), "Salva il file");
  // The Italian fallback still gets the title padding.
  EXPECT_EQ(Text(f.group->title()), " Opzioni ");
}

TEST_F(InterpForm, ItalianLeavesTheFormUnchanged) {
  UseLanguage(kItalian);
  SampleForm f;
  TranslateFormControls(&f.dialog);
  // In Italian even TranslateRadioGroup adds no padding.
  TranslateRadioGroup(f.group);
  EXPECT_EQ(Text(f.open->text()), "&Apri ...");
  EXPECT_EQ(Text(f.button->text()), "&Salva");
  EXPECT_EQ(Text(f.group->title()), "Opzioni");
  EXPECT_EQ(Text(f.label->text()), "Larghezza:");
  EXPECT_EQ(f.grid->Data().Cell(1, 0), "Materiale");
}

TEST_F(InterpForm, SingleControlTranslators) {
  UseLanguage(kEnglish);
  SampleForm f;
  // The group's title and the radio buttons inside it are translated together.
  TranslateRadioGroup(f.group);
  EXPECT_EQ(Text(f.group->title()), " Options ");
  EXPECT_EQ(Text(f.first->text()), "First choice");
  TranslateTabSheet(f.tabs, 0);
  EXPECT_EQ(Text(f.tabs->tabText(0)), "Data");
  TranslateMenuItem(f.open);
  EXPECT_EQ(Text(f.open->text()), "Open ...");
  // Only the grid's row 0 is translated.
  TranslateGridHeader(f.grid);
  EXPECT_EQ(f.grid->Data().Cell(2, 0), "Width");
  // The label is left alone by the others.
  EXPECT_EQ(Text(f.label->text()), "Larghezza:");
}

}  // namespace
}  // namespace talvem
