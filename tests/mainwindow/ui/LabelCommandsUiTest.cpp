// The label commands of the main window on a small panel solution: which
// rows reach the label window, the preview and the print of the labels.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgMessag.h"
#include "core/ui/TgPrintPreview.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_CmdOtz.h"
#include "mainwindow/ui/Tg_pgm_Labels.h"
#include "mainwindow/ui/Tg_pgm_OtzWindow.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgStEtic.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

// A scripted backend that notes how many pages the printer had at every
// message (the pause of the print run is a message).
class PauseRecorder : public ui::ScriptedBackend {
 public:
  void MessageBox(const std::string& text) override {
    auto& printer = static_cast<RecordingPrinter&>(CurrentDrawTargets().Printer());
    pagesAtMessage.push_back(static_cast<int>(printer.pages.size()));
    ScriptedBackend::MessageBox(text);
  }
  std::vector<int> pagesAtMessage;
};

// The main form with the label commands bound over a hand-made solution
// (kerf 5): plan 1 LAMINATO with piece "Anta" 600 x 400 and an offcut
// 2800 x 1600, plan 2 LAMINATO with "Fianco" 700 x 500, plan 3 MDF with
// "Ripiano" 900 x 300. The label layout "Articoli" prints the reference
// (field 3) 40 mm wide at x 3, y 8 of each label.
class LabelCommandsUi : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fs::CreateDirectory(gFolders.ArchiveFolder);
    gSysParams.Kerf = 5;
    gFormat.ThousandsSeparator = 2;
    ResetLabelLayout();
    RecParEtc2& ref = gStEtic.Layout.FieldSlots[2];
    ref.Lung1 = 40;
    ref.x1 = 3;
    ref.y1 = 8;
    ref.Size1 = 10;
    ref.Cart1 = "Arial";
    ASSERT_TRUE(SaveLabelLayout("Articoli"));
    ResetLabelLayout();
    ResetPrintPreviewBitmap();
  }
  void TearDown() override {
    MainFormTest::TearDown();
    FreeSolutionLists(true);
    ui::SetBackend(nullptr);
  }

  static void Node(TPlanNode*& list, TDim netL, TDim netW, std::int64_t item, std::int64_t qty, std::int64_t key,
                   TDim x, TDim y, std::int64_t mat) {
    AddNode(list, kSortNone, netL + 5, netW + 5, item, qty, key, x, y, mat, 0, 0, 0);
  }

  void BuildSolution() {
    auto& l = gListe;
    const std::int64_t lam = GetMaterialId("LAMINATO");
    const std::int64_t mdf = GetMaterialId("MDF");
    AddItemRecord(l.PanelItemList, "Truciolare", "LAMINATO", "", "", "", 2075, 2805, 4, 4, 1);
    AddItemRecord(l.PanelItemList, "Fibra", "MDF", "", "", "", 1005, 2005, 1, 1, 2);
    AddItemRecord(l.PieceItemList, "Anta", "LAMINATO", "", "", "", 405, 605, 1, 1, 1);
    AddItemRecord(l.PieceItemList, "Fianco", "LAMINATO", "", "", "", 505, 705, 1, 1, 2);
    AddItemRecord(l.PieceItemList, "Ripiano", "MDF", "", "", "", 305, 905, 1, 1, 3);
    Node(l.UsedPanelList, 2800, 2070, 1, 1, 1, 0, 0, lam);
    Node(l.UsedPanelList, 2800, 2070, 1, 1, 2, 0, 0, lam);
    Node(l.UsedPanelList, 2000, 1000, 2, 1, 3, 0, 0, mdf);
    Node(l.PlacedPieceList, 600, 400, 1, 1, 1, 0, 0, lam);
    Node(l.PlacedPieceList, 700, 500, 2, 1, 2, 0, 0, lam);
    Node(l.PlacedPieceList, 900, 300, 3, 1, 3, 0, 0, mdf);
    Node(l.FreePanelList, 2800, 2070, 1, 2, 0, 0, 0, lam);
    Node(l.FreePanelList, 2800, 1600, 1, 1, 1, 0, 470, lam);
    auto& v = gOtzVal;
    v.PlanCount = 3;
    v.ShownPlanIndex = 1;
    v.ShownPlanKey = 1;
  }

  TForm1& Ready() {
    TForm1& form = Make(false);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 10);
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 10);
    BuildSolution();
    ConnectResultWindow(form);
    BindTagliCommands(form);
    BindOtzCommands(form);
    BindLabelCommands(form);
    form.resize(1100, 760);
    form.show();
    test::PumpEvents(5);
    form.EnableResultCommands(true);
    return form;
  }


  // Runs the command with the handler in the label window; the references
  // of the table's rows come back.
  std::vector<std::string> Labels(const std::string& item, const std::function<void(TFormStEtic&)>& handler = {}) {
    std::vector<std::string> refs;
    bool shown = false;
    test::OnNextDialog([&](QDialog& d) {
      auto* f = dynamic_cast<TFormStEtic*>(&d);
      ASSERT_NE(f, nullptr);
      shown = true;
      const GridData& g = f->StringGrid3->Data();
      for (int r = 1; r < g.RowCount(); ++r)
        if (!g.Cell(kLabelColPieces, r).empty()) refs.push_back(g.Cell(kLabelColReference, r));
      if (handler) handler(*f);
    });
    Trigger(item);
    EXPECT_TRUE(shown) << item;
    return refs;
  }

  static RecordingPrinter& Printer() { return static_cast<RecordingPrinter&>(CurrentDrawTargets().Printer()); }
  // The "TextRect" operations of a printed page.
  static std::vector<const RecordingCanvas::Op*> Texts(int page) {
    return Printer().pages[static_cast<size_t>(page)]->OfKind("TextRect");
  }
};

TEST_F(LabelCommandsUi, EveryLabelCommandIsBoundAndEnabledWithAResult) {
  TForm1& form = Ready();
  for (const char* handler : {"ToolButton63Click", "ToolButton50Click", "ToolButton51Click", "ToolButton52Click",
                              "ToolButton53Click", "EtichetteperiResti1Click",
                              "Singolaetichettarelativaallarigaattiva1Click"}) {
    SCOPED_TRACE(handler);
    EXPECT_TRUE(form.IsHandlerBound(handler));
    const auto items = form.ItemsOfHandler(handler);
    EXPECT_FALSE(items.empty());
    for (const std::string& item : items) EXPECT_TRUE(form.Item(item)->isEnabled()) << item;
  }
}

TEST_F(LabelCommandsUi, TheCommandsHandTheirRowsToTheWindow) {
  TForm1& form = Ready();
  const int view = gResultViews.RadioGroup2Index;
  form.CheckBox1_Raggr->setChecked(true);
  EXPECT_EQ(Labels("Etichette1"), (std::vector<std::string>{"Anta", "Fianco", "Ripiano"}));
  // The view and its options come back.
  EXPECT_EQ(gResultViews.RadioGroup2Index, view);
  EXPECT_TRUE(form.CheckBox1_Raggr->isChecked());
  // The remnants: the offcuts only, not the untouched stock.
  const auto remnants = Labels("EtichetteperiResti1");
  EXPECT_EQ(remnants.size(), 1u);
  // The pieces of the plan shown, and the current row of the plan's table.
  EXPECT_EQ(Labels("ToolButton52"), std::vector<std::string>{"Anta"});
  GridData& table = gMainGrids.StringGrid_TgRis;
  ShowPlanTableView(form, false, false, kViewProducedPieces);
  table.SetRow(1);
  EXPECT_EQ(Labels("Singolaetichettarelativaallarigaattiva1"), std::vector<std::string>{table.Cell(1, 1)});
  // A piece clicked on the plan in label mode opens the window through the
  // driver's window.
  bool shown = false;
  test::OnNextDialog([&](QDialog& d) { shown = dynamic_cast<TFormStEtic*>(&d) != nullptr; });
  OtzHooks().ShowLabelPrinting(table, true);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(LabelCommandsUi, PreviewOfTheProducedPiecesFillsThePreviewPicture) {
  Ready();
  bool previewShown = false;
  Labels("Etichette1", [&](TFormStEtic& f) {
    test::OnNextDialog([&](QDialog& d) {
      previewShown = true;
      d.accept();
    });
    f.BitBtn_Anteprima->click();
  });
  EXPECT_TRUE(previewShown);
  const TPrintPreviewPicture& picture = PrintPreviewBitmap();
  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.PageCount(), 1);
  // Something was drawn: the page outline, the cut lines and the texts.
  const QImage& page = picture.Page(0);
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2)
      if (qGray(page.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 100);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(LabelCommandsUi, PrintStartsAfterTheUsedLabelsAndPausesEveryTenSheets) {
  Ready();
  PauseRecorder backend;
  ui::SetBackend(&backend);
  SetDrawTargets(nullptr);
  bool closed = false;
  Labels("Etichette1", [&](TFormStEtic& f) {
    f.SpinEdit_Copie->setValue(200);
    f.CheckBox_PrimoFoglio->setChecked(true);
    f.SpinEdit_Usate->setValue(5);
    f.CheckBox_Pausa->setChecked(true);
    EXPECT_EQ(f.SpinEdit_Fogli->value(), 10);
    test::OnNextDialog([](QDialog& d) { d.accept(); });  // the print dialog
    f.BitBtn_Stampa->click();
    closed = !f.isVisible() || f.result() == QDialog::Accepted;
  });
  EXPECT_TRUE(closed);
  RecordingPrinter& p = Printer();
  // 3 rows x 200 copies after 5 used cells: 19 on the first sheet, 24 on the
  // next 24 sheets, 5 on the last.
  ASSERT_EQ(p.pages.size(), 26u);
  EXPECT_EQ(p.events.front(), "BeginDoc:Stampa Etichetta");
  EXPECT_EQ(p.events.back(), "EndDoc");
  EXPECT_EQ(Texts(0).size(), 19u);
  EXPECT_EQ(Texts(1).size(), 24u);
  EXPECT_EQ(Texts(25).size(), 5u);
  // The pause comes when the 11th and the 21st sheet start.
  EXPECT_EQ(backend.pagesAtMessage, (std::vector<int>{11, 21}));
  EXPECT_EQ(backend.Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Pausa inserimento fogli", "Pausa inserimento fogli"}));

  // 200 mm on 4960 pixels, 288 mm on 7016: cell 6 is the third label of the
  // second row, at x 2 x 70 + 3 and y 37 + 3 mm.
  const double sx = 4960.0 / 200, sy = 7016.0 / 288;
  const RecordingCanvas::Op* first = Texts(0).front();
  EXPECT_EQ(first->Text, "Anta");
  EXPECT_EQ(first->Rect.Left, std::lround((143 + 3) * sx));
  EXPECT_NEAR((first->Rect.Top + first->Rect.Bottom) / 2.0, (40 + 8) * sy, 1.5);
  // The label after cell 24 starts the next sheet at cell 1.
  const RecordingCanvas::Op* next = Texts(1).front();
  EXPECT_EQ(next->Rect.Left, std::lround((4 + 3) * sx));
  EXPECT_NEAR((next->Rect.Top + next->Rect.Bottom) / 2.0, (4 + 8) * sy, 1.5);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

// The pause of a print started from the label window, a window itself shown
// modally: the box is in front of the wait window, and Stop pressed while it
// waits ends the print there, with no page more.
TEST_F(LabelCommandsUi, StopDuringTheSheetPauseEndsThePrint) {
  Ready();
  ui::QtBackend boxes;
  ui::SetBackend(&boxes);
  InstallWaitWindow();
  SetDrawTargets(nullptr);
  int pauses = 0;
  std::size_t pagesAtPause = 0;
  std::string ended;
  Labels("Etichette1", [&](TFormStEtic& f) {
    f.SpinEdit_Copie->setValue(200);
    f.CheckBox_Pausa->setChecked(true);
    test::OnNextDialog([](QDialog& d) { d.accept(); });  // the print dialog
    test::OnNextDialog([&](QDialog& box) {
      ++pauses;
      pagesAtPause = Printer().pages.size();
      TFormMessaggio* wait = WaitWindowForm();
      ASSERT_NE(wait, nullptr);
      EXPECT_EQ(box.parentWidget(), wait) << "in front of the wait window";
      QTest::mouseClick(wait->ButtonStop, Qt::LeftButton);
      EXPECT_TRUE(WaitStopRequested());
      box.accept();
    });
    // A second pause would take this handler in place of the end's message.
    test::OnNextDialog([&](QDialog& d) {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) ended = FromQ(box->text());
    });
    f.BitBtn_Stampa->click();
  });
  FreeWaitWindow();
  SetWaitWindowView(nullptr);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(pagesAtPause, 11u);  // the 11th sheet started
  EXPECT_EQ(Printer().pages.size(), pagesAtPause) << "nothing after the pause";
  EXPECT_EQ(Printer().events.back(), "Abort") << "the job is abandoned";
  EXPECT_EQ(ended, "Stampa interrotta");
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

}  // namespace
}  // namespace talvem
