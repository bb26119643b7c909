/*
 * Tests that drive the template editing window through EditDocTemplate. Each one queues a callback
 * with test::OnNextDialog before the call that opens the modal window, and inside it works the
 * grids and controls of TFormModPdP, then clicks BitBtn1 ("OK") or BitBtn2 ("Annulla"). The
 * fixture saves a quote template to OFFERTA.MsR in a temporary folder and keeps its bytes, so a
 * test can prove a cancel left the file untouched. After the call, the file is read back with
 * LoadDocTemplate and the global gModPdp.Template is checked. Answers to the window's questions
 * are queued on ui::Scripted() before the click that asks, and the messages it showed are read
 * back from it afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "core/TgGlobal_Params.h"
#include "core/TgGriglie_Look.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/DocFixture.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Edit.h"
#include "printing/TgModPdp_Render.h"
#include "printing/ui/TgLeggiPdp.h"
#include "printing/ui/TgModPdpForm.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Shared setup: a saved template with one constant text, one constant field and one shape, the Qt
// draw targets installed, and a scripted UI with an empty record.
class ModPdpEditor : public ::testing::Test {
 protected:
  // Order matters here: the template is placed in gModPdp before SaveDocTemplate writes it, and
  // the scripted record is cleared last so nothing logged during setup counts in a test.
  void SetUp() override {
    InstallQtDrawTargets();
    auto& f = gFolders;
    // Every folder points at the same temporary path, so any file the editor opens or writes ends
    // up in tmp_.
    f.ArchiveFolder = f.ProgramFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    TDocTemplate t = test::QuoteTemplate();
    // Constant field at x 60, the value the cancel test expects to find still in the file.
    t.ConstantFields[0] = test::TextField(60, 10, 90, 16);
    t.ConstantTexts[0] = "PREVENTIVO";
    t.Shapes[0] = TSchemaShape{1, 0, 0, 1, 5, 205, 70, 190};
    gModPdp.Template = t;
    // An ASSERT failing in SetUp stops the test before its body runs.
    ASSERT_TRUE(SaveDocTemplate(tmp_.File("OFFERTA.MsR")));
    // Bytes of the file as saved, compared byte for byte after a declined close.
    original_ = test::ReadBytes(tmp_.File("OFFERTA.MsR"));
    // Client name and three quote rows give the preview test something to print.
    gModPdpRender.DocHeaderValues.DocHdrClientName = "Rossi Srl";
    test::SetQuoteRows(3);
    ui::Scripted().Clear();
  }
  void TearDown() override {
    // Units are reset while the Qt draw targets are still installed; only then are the targets
    // removed.
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }
  // Casts the dialog handed to a callback to the editor window; any other dialog fails the
  // expectation.
  static TFormModPdP& Form(QDialog& d) {
    auto* f = dynamic_cast<TFormModPdP*>(&d);
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // Saves a picture of the widget only when TALVEM_SCREENSHOT_DIR is set and not empty, so runs
  // without it write nothing.
  static void Shot(QWidget& w, const char* name) {
    const char* folder = std::getenv("TALVEM_SCREENSHOT_DIR");
    if (folder && *folder) w.grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name));
  }
  // Temporary folder that every gFolders entry points to.
  test::TempFolder tmp_;
  // Bytes of OFFERTA.MsR right after SetUp saved it.
  std::string original_;
};

// The window opens on the first tab with each grid filled from the file; edits made on several
// tabs are all written by OK, and the parts left alone (the shape, the first data field) come back
// unchanged.
TEST_F(ModPdpEditor, OkSavesTheEditsAndFillsEveryTab) {
  bool seen = false;
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    seen = true;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Modifica File Parametri Offerta"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
    EXPECT_EQ(f.SpinEdit2->value(), 210);
    EXPECT_EQ(f.StringGrid6->Data().Cell(kFcName, 1), "PREVENTIVO");
    EXPECT_EQ(f.StringGrid1->Data().Cell(kFcX1, 1), "10");
    EXPECT_EQ(f.StringGrid7->Data().Cell(kScKind, 1), "1-Rettangolo");
    EXPECT_TRUE(f.Label_SchemaX->text().contains(QStringLiteral("Min 5   Max 205")));
    EXPECT_TRUE(f.Label_SchemaY->text().endsWith(QStringLiteral("Min 0   Max 280")));
    EXPECT_TRUE(f.Button_Pdf->isHidden());  // no image 1 yet
    f.StringGrid6->Data().SetCell(kFcName, 1, "OFFERTA");
    f.SpinEdit7->setValue(12);
    f.CheckBox_sep->setChecked(true);
    // Typed with a decimal comma; the file stores 1.5.
    f.Edit_sepSp->setText("1,5");
    f.Edit1->setText("note nuove");
    Shot(f, "modifica-modello.png");
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    Shot(f, "modifica-modello-dati.png");
    // OK saves and closes, so EditDocTemplate returns true.
    f.BitBtn1->click();
  });
  // The two -1 arguments pass no click position, so no grid row is picked on opening.
  EXPECT_TRUE(EditDocTemplate("Offerta", "MsR", -1, -1));
  EXPECT_TRUE(seen);
  // Clearing the template first means the checks below read what the file holds, not what stayed
  // in memory.
  ResetDocTemplate();
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("OFFERTA.MsR")));
  EXPECT_EQ(gModPdp.Template.ConstantTexts[0], "OFFERTA");
  EXPECT_EQ(gModPdp.Template.DetailPitch, 12);
  EXPECT_TRUE(gModPdp.Template.SeparatorOn);
  EXPECT_DOUBLE_EQ(gModPdp.Template.SeparatorSpace, 1.5);
  EXPECT_EQ(gModPdp.Template.TemplateNotes, "note nuove");
  EXPECT_EQ(gModPdp.Template.Shapes[0], (TSchemaShape{1, 0, 0, 1, 5, 205, 70, 190}));
  EXPECT_EQ(gModPdp.Template.DataFields[0], test::QuoteTemplate().DataFields[0]);
}

// The options read as the template's own captions, each box of an image with its caption.
TEST_F(ModPdpEditor, PreferencesAndImagesCarryTheirCaptions) {
  // One widget name and its expected text; the lookup tries buttons first, then labels.
  struct Caption {
    const char* object;
    const char* text;
  };
  const Caption expected[] = {
      {"CheckBox_DivDesc", "Dividere le descrizioni lunghe del dettaglio"},
      {"CheckBox8", "Ridurre i caratteri in modo automatico"},
      {"CheckBox_Retro", "Consente di stampare una pagina aggiuntiva finale"},
      {"CheckBox_sep", "Inserire una Riga separatrice nel dettaglio"},
      {"CheckBox_PrzDiv", "solo su righe con Importi <> 0"},
      {"CheckBox_Dopo", "dopo"},
      {"Label_RdCb", "Riduzione modulo codice a barre in %"},
      {"Label_SpCb2", "Spessore modulo codice a barre"},
      {"Label_CaCb", "Lunghezza max in caratteri del codice a barre"},
      {"Label_SpinEdit14", "Aumento/Riduzione del carattere utilizzato nella stampa"},
      {"Label_sepX1", "da X1"},
      {"Label_sepX2", "a X2"},
      {"Label_sepSp", "spazio sotto"},
      {"Label_SpinEditIm1x1", "da X1"},
      {"Label_SpinEditIm1x2", "a X2 (=0 auto)"},
      {"Label_SpinEditIm1y1", "da Y1"},
      {"Label_SpinEditIm1y2", "a Y2 (=0 auto)"},
      {"Label_SpinEditIm4y2", "a Y2 (=0 auto)"},
      {"CheckBox_CtrX1", "Centra"},
      {"CheckBox_CtrY3", "Centra"},
  };
  bool seen = false;
  test::OnNextDialog([&](QDialog& d) {
    seen = true;
    for (const Caption& c : expected) {
      // Stays "<missing>" when neither a button nor a label has that name, so the failure names
      // the absent widget.
      QString text = QStringLiteral("<missing>");
      if (auto* b = d.findChild<QAbstractButton*>(c.object)) text = b->text();
      if (auto* l = d.findChild<QLabel*>(c.object)) text = l->text();
      // The widget's name is streamed into the failure message.
      EXPECT_EQ(text.toStdString(), c.text) << c.object;
    }
    // An image's coordinates are the box beside each caption.
    Form(d).PageControl1->setCurrentWidget(Form(d).TabSheet7);
    Shot(d, "modifica-modello-preferenze.png");
    Form(d).PageControl1->setCurrentWidget(Form(d).TabSheet6);
    Form(d).CheckBoxIm[0]->setChecked(true);
    Shot(d, "modifica-modello-immagini.png");
    // The caption must exist before its buddy is compared, since the comparison dereferences it.
    auto* caption = d.findChild<QLabel*>("Label_SpinEditIm2x2");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->buddy(), d.findChild<QSpinBox*>("SpinEditIm2x2"));
    // Ticking the image box counts as an edit, so closing asks a question, answered here with No.
    ui::Scripted().QueueAnswer(ui::kNo);  // the image ticked, not saved
    Form(d).BitBtn2->click();
  });
  EditDocTemplate("Offerta", "MsR", -1, -1);
  EXPECT_TRUE(seen);
}

// The grids take the look set in the parameters window, and a wide window
// shares out its width among the tabs.
TEST_F(ModPdpEditor, GridLookAndTabWidthFollowTheSettingsAndTheWindow) {
  // Set before the window opens; the grids must show a row height of 27 and a font of the base
  // size plus 3.
  gGlobal.GridRowHeight = 27;
  gGlobal.GridFontDelta = 3;
  bool seen = false;
  test::OnNextDialog([&](QDialog& d) {
    seen = true;
    TFormModPdP& f = Form(d);
    // The same look is checked on each of the four grids, named in any failure.
    for (TStringGrid* g : {f.StringGrid1, f.StringGrid3, f.StringGrid6, f.StringGrid7}) {
      EXPECT_EQ(g->Data().DefaultRowHeight, 27) << g->objectName().toStdString();
      EXPECT_EQ(g->Data().FontSize, kGridBaseFontSize + 3) << g->objectName().toStdString();
    }
    QTabBar* bar = f.PageControl1->tabBar();
    // Two widths, to show the tab widths follow the window: 1300 gives tabs of 1300 / 8 - 1 = 161,
    // and 1200 gives 149.
    for (const int width : {1300, 1200}) {
      f.resize(width, 700);
      // Lets the resize be laid out before the width and tab rectangles are measured.
      test::PumpEvents();
      ASSERT_EQ(f.width(), width);
      for (int i = 0; i < bar->count(); ++i) EXPECT_EQ(bar->tabRect(i).width(), width / 8 - 1) << width << " " << i;
    }
    f.BitBtn2->click();
  });
  EditDocTemplate("Offerta", "MsR", -1, -1);
  EXPECT_TRUE(seen);

  // A look changed between two uses reaches the grids of the window kept for the run.
  gGlobal.GridRowHeight = 22;
  gGlobal.GridFontDelta = 1;
  // Opened a second time, the grids must show 22 and base plus 1, not the values from the first
  // use.
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(Form(d).StringGrid7->Data().DefaultRowHeight, 22);
    EXPECT_EQ(Form(d).StringGrid1->Data().FontSize, kGridBaseFontSize + 1);
    Form(d).BitBtn2->click();
  });
  EditDocTemplate("Offerta", "MsR", -1, -1);
}

// Two non-numeric cells in one row still give a single error message, and the bad value is saved
// as 0.
TEST_F(ModPdpEditor, BadNumberStoresZeroAndIsReportedOnce) {
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.StringGrid1->Data().SetCell(kFcX1, 1, "dieci");
    f.StringGrid1->Data().SetCell(kFcY1, 1, "venti");
    f.BitBtn1->click();
  });
  EXPECT_TRUE(EditDocTemplate("Offerta", "MsR", -1, -1));
  int reports = 0;
  // Counts every message that contains the error text, so a second report would raise the count to
  // 2.
  for (const auto& t : ui::Scripted().Texts(ui::Shown::kMessage))
    if (t.find("Dati numerici errati") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("OFFERTA.MsR")));
  EXPECT_EQ(gModPdp.Template.DataFields[0].x1, 0);
}

// The coordinate tool works on the edits not yet confirmed, and "Annulla"
// still leaves the file as it was.
TEST_F(ModPdpEditor, CoordinateToolTakesUnconfirmedEditsAndCancelKeepsTheFile) {
  // The translate tool moves every item inside x 1..100 and y 1..50 by 5 in X: the constant typed
  // at 30 becomes 35 and the data field at 10 becomes 15. The pitch typed into SpinEdit7 survives
  // the tool.
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    // Typed but not confirmed: the constant moves to x 30.
    f.StringGrid6->Data().SetCell(kFcX1, 1, "30");
    f.SpinEdit7->setValue(11);
    f.RadioButton_Trasla->setChecked(true);
    f.Edit_daX->setText("1");
    f.Edit_aX->setText("100");
    f.Edit_daY->setText("1");
    f.Edit_aY->setText("50");
    f.CheckBox_X->setChecked(true);
    f.Edit_TrX->setText("5");
    ASSERT_TRUE(f.Button_Trasla->isEnabled());
    f.Button_Trasla->click();
    EXPECT_EQ(f.StringGrid6->Data().Cell(kFcX1, 1), "35");
    EXPECT_EQ(f.StringGrid1->Data().Cell(kFcX1, 1), "15");
    EXPECT_EQ(f.SpinEdit7->value(), 11);  // kept too
    ui::Scripted().QueueAnswer(ui::kNo);  // the edits not saved
    f.BitBtn2->click();
  });
  // Answering No returns false from EditDocTemplate.
  EXPECT_FALSE(EditDocTemplate("Offerta", "MsR", -1, -1));
  // The file is still byte for byte what SetUp saved.
  EXPECT_EQ(test::ReadBytes(tmp_.File("OFFERTA.MsR")), original_);
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("OFFERTA.MsR")));
  // The constant is back at 60, not 30 or 35.
  EXPECT_DOUBLE_EQ(gModPdp.Template.ConstantFields[0].x1, 60);
}

// Reducing by 10 percent on both axes over the region 0..999 shrinks sizes and coordinates: the
// data field goes 10 to 9 and SpinEdit2 goes 210 to 189.
TEST_F(ModPdpEditor, ScaleByTenPercentInTheWindow) {
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.CheckBox_X->setChecked(false);  // the window keeps the tool's choices of its last use
    f.CheckBox_Y->setChecked(false);
    f.RadioButton_Riduci->setChecked(true);
    EXPECT_EQ(f.Button_Trasla->text(), QStringLiteral("Riduci"));
    EXPECT_EQ(f.Label_TrX->text(), QStringLiteral("riduci in % di"));
    // With the mode set to reduce, the Y box is not shown, and with no axis ticked the button is
    // disabled.
    EXPECT_FALSE(f.Edit_TrY->isVisibleTo(&f));
    EXPECT_FALSE(f.Button_Trasla->isEnabled());
    f.Edit_daX->setText("0");
    f.Edit_aX->setText("999");
    f.Edit_daY->setText("0");
    f.Edit_aY->setText("999");
    f.CheckBox_X->setChecked(true);
    f.CheckBox_Y->setChecked(true);
    f.Edit_TrX->setText("10");
    // Applies the reduction to the grids of the open window; the file changes only when OK is
    // clicked.
    f.Button_Trasla->click();
    EXPECT_EQ(f.StringGrid1->Data().Cell(kFcSize1, 1), "9");
    EXPECT_EQ(f.StringGrid1->Data().Cell(kFcX1, 1), "9");
    EXPECT_EQ(f.SpinEdit2->value(), 189);
    EXPECT_EQ(f.SpinEdit1->value(), 267);
    f.BitBtn1->click();
  });
  EXPECT_TRUE(EditDocTemplate("Offerta", "MsR", -1, -1));
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("OFFERTA.MsR")));
  EXPECT_EQ(gModPdp.Template.DataFields[0].Size1, 9);
  // The constant field's size goes 16 to 15, unlike the data field's 10 to 9.
  EXPECT_EQ(gModPdp.Template.ConstantFields[0].Size1, 15);  // Round(16 * 0.949)
}

// Row buttons of the data grid: the buttons are disabled until a cell is picked. After BitBtn13 on
// row 1, BitBtn14 on row 14 and BitBtn15 on row 5, rows 5 and 6 hold the values checked and row 5
// is current in both the grid and gModPdpEdit.
TEST_F(ModPdpEditor, PastedLinesAndRowButtons) {
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    EXPECT_FALSE(f.BitBtn13->isEnabled());  // no cell clicked yet
    // Picks column 3, row 1 of the data grid, which enables the row buttons.
    f.SetCurrentCell(kEdDataGrid, 3, 1);
    EXPECT_TRUE(f.BitBtn13->isEnabled());
    EXPECT_TRUE(f.BitBtn4_car->isEnabled());
    EXPECT_FALSE(f.BitBtn6_dis->isEnabled());
    f.BitBtn13->click();
    f.SetCurrentCell(kEdDataGrid, 3, 14);
    f.BitBtn14->click();
    f.SetCurrentCell(kEdDataGrid, 3, 5);
    f.BitBtn15->click();
    const GridData& g = f.StringGrid1->Data();
    EXPECT_EQ(g.Cell(kFcX1, 5), "10");
    EXPECT_EQ(g.Cell(kFcY1, 5), "20");
    EXPECT_EQ(g.Cell(kFcY1, 6), "195");
    EXPECT_EQ(gModPdpEdit.CurrentRow, 5);
    EXPECT_EQ(g.Row(), 5);
    // "Disattiva" and "Attiva" follow the row.
    EXPECT_TRUE(f.Button_Dis->isVisibleTo(&f));
    // Marks row 5 off with "S" in its off column, which swaps the visible button to "Attiva".
    f.Button_Dis->click();
    EXPECT_EQ(g.Cell(kFcOff, 5), "S");
    EXPECT_TRUE(f.Button_Att->isVisibleTo(&f));
    EXPECT_FALSE(f.Button_Dis->isVisibleTo(&f));
    ui::Scripted().QueueAnswer(ui::kNo);  // the edits not saved
    f.BitBtn2->click();
  });
  EXPECT_FALSE(EditDocTemplate("Offerta", "MsR", -1, -1));
}

// The last constant (index 119, grid row 120) is filled, so duplicating row 11 is refused: row 12
// stays empty and a notice mentioning the last row is shown.
TEST_F(ModPdpEditor, DuplicateInTheWindowRefusesWhenTheLastConstantIsFilled) {
  gModPdp.Template.ConstantTexts[119] = "ultima";
  gModPdp.Template.ConstantTexts[10] = "undici";
  // Saved again so the window opens on these two constants.
  ASSERT_TRUE(SaveDocTemplate(tmp_.File("OFFERTA.MsR")));
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.PageControl1->setCurrentWidget(f.TabSheet4);
    f.SetCurrentCell(kEdConstGrid, 1, 11);
    f.BitBtn5_dupl->click();
    EXPECT_EQ(f.StringGrid6->Data().Cell(kFcName, 12), "");
    EXPECT_EQ(f.StringGrid6->Data().Cell(kFcName, 120), "ultima");
    f.BitBtn2->click();
  });
  // The refused duplicate changes nothing, so Annulla closes without a question and the call
  // returns false.
  EXPECT_FALSE(EditDocTemplate("Offerta", "MsR", -1, -1));
  const auto msgs = ui::Scripted().Texts(ui::Shown::kNotice);
  ASSERT_FALSE(msgs.empty());
  EXPECT_NE(msgs.back().find("ultima riga"), std::string::npos);
}

// The twin button shows only for a template that has a twin; clicking it makes OK save into
// Offerta_PDF.MsR, so the pitch 7 lands in the twin while OFFERTA.MsR keeps 10.
TEST_F(ModPdpEditor, TwinButtonOnlyForATemplateThatIsNoTwin) {
  // Image 1 is set and both files are saved with it, so the button is no longer hidden as it is in
  // the first test.
  gModPdp.Template.Images[0] = TTemplateImage{true, "Logo1.bmp", 10, 100, 1, 42, true, false};
  ASSERT_TRUE(SaveDocTemplate(tmp_.File("OFFERTA.MsR")));
  ASSERT_TRUE(SaveDocTemplate(tmp_.File("Offerta_PDF.MsR")));
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    EXPECT_FALSE(f.Button_Pdf->isHidden());
    f.Button_Pdf->click();  // "OK" now saves the twin
    f.SpinEdit7->setValue(7);
    f.BitBtn1->click();
  });
  EXPECT_TRUE(EditDocTemplate("Offerta", "MsR", -1, -1));
  EXPECT_EQ(gModPdpEdit.TwinPath, tmp_.File("Offerta_Pdf.MsR"));  // the existing Offerta_PDF.MsR
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("Offerta_PDF.MsR")));
  EXPECT_EQ(gModPdp.Template.DetailPitch, 7);
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("OFFERTA.MsR")));
  EXPECT_EQ(gModPdp.Template.DetailPitch, 10);
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    EXPECT_TRUE(f.Button_Pdf->isHidden());
    f.BitBtn2->click();
  });
  // Opened on the twin itself, the button stays hidden and the twin path is the template's own
  // path.
  EditDocTemplate("Offerta_PDF", "MsR", -1, -1);
  EXPECT_EQ(gModPdpEdit.TwinPath, gModPdpEdit.TemplatePath);
}

// A release on the client name in the print preview opens the editor on the data tab with row 1
// current.
TEST_F(ModPdpEditor, PreviewClickOnTheClientNameOpensDataRowOne) {
  // Prints into the preview so gModPdpRender holds the origin, offsets and scales used below.
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  const auto& r = gModPdpRender;
  const int origin = r.DocOriginOffset, top = gModPdp.DocTopOffset, left = gModPdp.DocLeftOffset;
  const double sx = r.DocScaleX, sy = r.DocScaleY;
  // An origin above 1 is taken 2 less: an origin of 5 gives 3, while 0 or 1 stays as it is.
  const int o = origin > 1 ? origin - 2 : origin;
  // The client name: from x 10 to 100 on the line y 20.
  const int px = static_cast<int>(std::lround((40 + left + o) * sx));
  const int py = static_cast<int>(std::lround((20 + top + o) * sy));
  test::OnNextDialog([&](QDialog& d) {
    auto* preview = dynamic_cast<TFormAntpStDoc*>(&d);
    ASSERT_NE(preview, nullptr);
    preview->ReleasedAt(px, py);
    QAction* edit = preview->PopupMenu1->findChild<QAction*>("Modificamodulo1");
    // findChild only sees children of the menu, so an action added without that parent is looked
    // for among the menu's actions.
    if (!edit) {
      for (QAction* a : preview->PopupMenu1->actions())
        if (a->objectName() == QStringLiteral("Modificamodulo1")) edit = a;
    }
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    edit->trigger();
  });
  // The action asks for an edit; the preview hands back the click in template units, 40 and 20.
  ShowDocTemplatePreview(true, "", origin, top, left, sy, sx);
  ASSERT_TRUE(r.DocPreviewEditRequest);
  EXPECT_EQ(r.DocPreviewClickX, 40);
  EXPECT_EQ(r.DocPreviewClickY, 20);
  bool seen = false;
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    seen = true;
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    EXPECT_EQ(gModPdpEdit.CurrentGrid, kEdDataGrid);
    EXPECT_EQ(gModPdpEdit.CurrentRow, 1);
    EXPECT_EQ(f.StringGrid1->Data().Row(), 1);
    f.BitBtn2->click();
  });
  // The click position opens the editor with the data grid and the field under the click current.
  EditDocTemplate("Offerta", "MsR", r.DocPreviewClickX, r.DocPreviewClickY);
  EXPECT_TRUE(seen);
}

// The list window's modify button opens the editor on "Offerta"; after OK the list shows the saved
// file, so the global template carries the new text.
TEST_F(ModPdpEditor, ListModifyOpensTheEditorOnTheShownTemplate) {
  TFormLeggiPdp list("Offerta");
  EXPECT_FALSE(list.Button_Mod->isHidden());
  bool seen = false;
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    seen = true;
    f.StringGrid6->Data().SetCell(kFcName, 1, "ORDINE");
    f.BitBtn1->click();
  });
  list.Button_Mod->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(gModPdp.Template.ConstantTexts[0], "ORDINE");  // previewed again from the saved file
}

// Enter cleans a typed cell: "12.5" is stored with a decimal comma, and "+" copies the cell above.
TEST_F(ModPdpEditor, TypedCellsAreCleanedOnEnter) {
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    // Lets the tab switch settle before typing into the grid.
    test::PumpEvents();
    TStringGrid* g = f.StringGrid1;
    g->Data().SetCurrent(kFcX1, 2);
    test::TypeInCell(g, "12.5", Qt::Key_Return);
    EXPECT_EQ(g->Data().Cell(kFcX1, 2), "12,5");
    g->Data().SetCurrent(kFcX1, 3);
    test::TypeInCell(g, "+", Qt::Key_Return);
    EXPECT_EQ(g->Data().Cell(kFcX1, 3), "12,5");
    f.BitBtn2->click();
  });
  EditDocTemplate("Offerta", "MsR", -1, -1);
}

// A cell left by a click is taken as Enter takes it, in each of the four
// grids: "+" copies the cell above (a number column here), and "OK" saves the
// copy; Esc drops the typing.
TEST_F(ModPdpEditor, ACellLeftByAClickIsTakenAsEnterTakesIt) {
  // The window is widened before cells are clicked by position.
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.resize(1220, 720);
    const struct {
      QWidget* tab;
      TStringGrid* grid;
      int col;
    } grids[] = {{f.TabSheet2, f.StringGrid1, kFcX1},
                 {f.TabSheet3, f.StringGrid3, kFcX1},
                 {f.TabSheet4, f.StringGrid6, kFcX1},
                 {f.TabSheet5, f.StringGrid7, kScX1}};
    for (const auto& g : grids) {
      SCOPED_TRACE(FromQ(g.grid->objectName()));
      f.PageControl1->setCurrentWidget(g.tab);
      test::PumpEvents();
      GridData& data = g.grid->Data();
      // Rows 1 and 3 hold 15 and 7, so a "+" on row 2 resolves to the 15 above it.
      data.SetCell(g.col, 1, "15");
      data.SetCell(g.col, 3, "7");
      if (g.grid == f.StringGrid1) data.SetCell(kFcL1, 2, "80");  // a field in use is saved whole
      // First pass: Esc drops the "+" before the click. Second pass: a click on row 4 commits it
      // as Enter would.
      for (const bool escape : {true, false}) {
        data.SetCurrent(g.col, 2);
        test::PumpEvents();
        g.grid->setFocus();
        QTest::keyClicks(g.grid, "+");
        // The keystroke must have opened the cell editor, or the click below would test nothing.
        ASSERT_TRUE(g.grid->EditorMode());
        if (escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Row 4 is clicked, away from the edited row, so the cell editor loses focus.
        const QRect other = g.grid->CellRect(g.col, 4);
        ASSERT_TRUE(other.isValid());
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, other.center());
        test::PumpEvents();
        EXPECT_FALSE(g.grid->EditorMode());
        if (escape) EXPECT_NE(data.Cell(g.col, 2), "+");
      }
      // After both passes row 2 holds the copy of row 1.
      EXPECT_EQ(data.Cell(g.col, 2), "15");
    }
    f.BitBtn1->click();
  });
  EXPECT_TRUE(EditDocTemplate("Offerta", "MsR", -1, -1));
  ResetDocTemplate();
  ASSERT_TRUE(LoadDocTemplate(tmp_.File("OFFERTA.MsR")));
  // Row 2 of the data grid is data field index 1, saved with x 15.
  EXPECT_DOUBLE_EQ(gModPdp.Template.DataFields[1].x1, 15);
}

// The font reduction of 10 percent takes data sizes from 10 to 9 and constant sizes from 16 to 14.
// Assigning a font writes it into row 2 of StringGrid3 but not row 3. Each operation reports once,
// in the order run.
TEST_F(ModPdpEditor, FontButtonsWriteTheGrids) {
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    f.SpinEdit_RidCar->setValue(10);
    f.RadioButton_RidCar->setChecked(true);
    f.Button_RidCar->click();
    EXPECT_EQ(f.StringGrid1->Data().Cell(kFcSize1, 1), "9");
    EXPECT_EQ(f.StringGrid6->Data().Cell(kFcSize1, 1), "14");  // Round(14.4)
    f.Edit_Car->setText("Verdana");
    f.Button_AssCar->click();
    EXPECT_EQ(f.StringGrid3->Data().Cell(kFcFont1, 2), "Verdana");
    EXPECT_EQ(f.StringGrid3->Data().Cell(kFcFont1, 3), "");
    f.BitBtn2->click();
  });
  EditDocTemplate("Offerta", "MsR", -1, -1);
  const auto msgs = ui::Scripted().Texts(ui::Shown::kMessage);
  // Exactly two messages: one for each button, with nothing from the close.
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0], "Riduzione dei caratteri effettuata");
  EXPECT_EQ(msgs[1], "Operazione (Assegna caratteri) terminata");
}

// "OK" saves before the window closes: a template that cannot be written is
// reported and the window stays with the edit, to be saved once it can.
TEST_F(ModPdpEditor, AFailedSaveKeepsTheWindowAndTheEdit) {
  // Path of the template, replaced by a folder inside the callback and restored before the second
  // OK.
  const std::string file = tmp_.File("OFFERTA.MsR");
  bool stayed = false;
  int kept = 0;
  test::OnNextDialog([&](QDialog& d) {
    TFormModPdP& f = Form(d);
    // The template's name taken by a folder: no file can be written there.
    ASSERT_TRUE(fs::DeleteFile(file));
    // A folder holding a child takes the file's name, so the save cannot write there.
    ASSERT_TRUE(fs::CreateDirectories(file + "/x"));
    f.SpinEdit7->setValue(12);
    // This first OK fails; the window stays open with the edit.
    f.BitBtn1->click();
    stayed = f.isVisible();
    kept = f.SpinEdit7->value();
    fs::RemoveDirectory(file + "/x");
    fs::RemoveDirectory(file);
    // With the folder gone, this second OK saves and closes, so the call returns true.
    f.BitBtn1->click();
  });
  EXPECT_TRUE(EditDocTemplate("Offerta", "MsR", -1, -1));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(kept, 12);
  const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  // rfind from position 0 is a prefix test: the message must begin with "ERRORE: Salvataggio".
  EXPECT_EQ(messages[0].rfind("ERRORE: Salvataggio", 0), 0u) << messages[0];
  ASSERT_TRUE(LoadDocTemplate(file));
  EXPECT_EQ(gModPdp.Template.DetailPitch, 12);
}

// "Annulla" (or Esc) with edits asks: Annulla keeps the window, No leaves the
// file as it was, Si saves; a window left as it opened closes without a word.
TEST_F(ModPdpEditor, ClosingWithEditsAsks) {
  // How the second question is answered, and whether EditDocTemplate then returns true and
  // rewrites the file.
  struct Case {
    const char* how;
    int answer;
    bool confirmed;
  };
  for (const Case& c : {Case{"No", ui::kNo, false}, Case{"Si", ui::kYes, true}}) {
    SCOPED_TRACE(c.how);
    // A fresh template and file on each pass, since the Si pass rewrites the file.
    gModPdp.Template = test::QuoteTemplate();
    ASSERT_TRUE(SaveDocTemplate(tmp_.File("OFFERTA.MsR")));
    const std::string before = test::ReadBytes(tmp_.File("OFFERTA.MsR"));
    ui::Scripted().Clear();
    bool stayed = false;
    test::OnNextDialog([&](QDialog& d) {
      TFormModPdP& f = Form(d);
      f.StringGrid6->Data().SetCell(kFcName, 1, "OFFERTA");
      // The first question, raised by Annulla, is answered Annulla, so the window stays open.
      ui::Scripted().QueueAnswer(ui::kCancel);
      f.BitBtn2->click();
      stayed = f.isVisible();
      ui::Scripted().QueueAnswer(c.answer);
      // Esc raises the same question a second time, now answered with this case's choice.
      QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(EditDocTemplate("Offerta", "MsR", -1, -1), c.confirmed);
    EXPECT_TRUE(stayed);
    const std::vector<std::string> questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    // One question per close attempt: the first one names the template path.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Salvare le modifiche " + gModPdpEdit.TemplatePath + "?");
    // The file changes only when the answer saved it.
    EXPECT_EQ(test::ReadBytes(tmp_.File("OFFERTA.MsR")) != before, c.confirmed);
  }
  ui::Scripted().Clear();
  // With no edit, Annulla closes without asking and returns false.
  test::OnNextDialog([](QDialog& d) { Form(d).BitBtn2->click(); });
  EXPECT_FALSE(EditDocTemplate("Offerta", "MsR", -1, -1));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
}

}  // namespace
}  // namespace talvem
