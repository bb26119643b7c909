// The order's summary beside the order grid, shown when the mouse comes over
// the order's totals line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTextEdit>
#include <string>
#include <tuple>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class OrderSummaryHelp : public test::MainFormTest {
 protected:
  // Sends an Enter event straight to the totals label, the event Qt delivers when the pointer
  // comes over a widget, so no real mouse is needed.
  void Hover() {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Form().Label_RpOrd, &enter);
  }
  // Reads the side panel as plain text, so the checks compare words and not formatting.
  std::string Panel() { return FromQ(Form().RichEdit_ord->toPlainText()); }
};

TEST_F(OrderSummaryHelp, TheMouseOverTheTotalsShowsAndKeepsTheSummary) {
  Make(false);
  // Field help must be on for the hover to fill the panel.
  gSysParams.ShowFieldHelp = true;
  gSysParams.EdgeBanding = false;
  GridData& order = gMainGrids.StringGrid_ord;
  order.SetRowCount(4);
  // Rows 1 and 2 get name, material, quantity, length and height: 4 pieces of 600 x 400 and 1
  // piece of 1000 x 500.
  for (const auto& [r, qty, l, h] : {std::tuple{1, "4", "600", "400"}, std::tuple{2, "1", "1000", "500"}}) {
    order.SetCell(1, r, "Anta");
    order.SetCell(2, r, "MDF");
    order.SetCell(3, r, qty);
    order.SetCell(4, r, l);
    order.SetCell(gColumns.OrdColH, r, h);
  }
  // The totals line is refreshed from the grid before the hover.
  RefreshOrderTotals();

  Hover();
  const std::string panel = Panel();
  EXPECT_NE(panel.find("Riepilogo:"), std::string::npos) << panel;
  EXPECT_NE(panel.find("- Pezzi totali 5"), std::string::npos) << panel;
  // (4 x 600 x 400 + 1 x 1000 x 500) / 1,000,000 = 1.46, written with a decimal comma.
  EXPECT_NE(panel.find("- Superficie totale 1,460"), std::string::npos) << panel;
  // The summary passes through a file in the data folder, and the look state remembers which help
  // file the panel shows.
  const std::string file = GetDataFilePath(kOrderSummaryFileName);
  EXPECT_TRUE(fs::FileExists(file));
  EXPECT_EQ(gMainLook.OrderHelpShownFile, file);

  // Shown already: the panel is left as it is until another help file
  // takes its place.
  Form().RichEdit_ord->setPlainText("nota");
  Hover();
  EXPECT_EQ(Panel(), "nota");
  // Naming another help file as the one shown makes the next hover load the summary again.
  gMainLook.OrderHelpShownFile = "Form_ord3.rtf";
  Hover();
  EXPECT_NE(Panel().find("- Pezzi totali 5"), std::string::npos);
}

// The summary's file is the program's scratch file: a link planted at its
// name leads it nowhere; the summary is shown all the same, and the link is
// named once the start or the close says what was refused.
TEST_F(OrderSummaryHelp, TheSummarysScratchFileIsNeverWrittenThroughALink) {
  Make(false);
  gSysParams.ShowFieldHelp = true;
  gMainGrids.StringGrid_ord.SetCell(1, 1, "Anta");
  gMainGrids.StringGrid_ord.SetCell(3, 1, "2");
  RefreshOrderTotals();
  test::TempFolder elsewhere;
  const std::string victim = elsewhere.File("segreto");
  test::WriteBytes(victim, "testo di qualcun altro");
  const std::string file = GetDataFilePath(kOrderSummaryFileName);
  ::unlink(file.c_str());
  ASSERT_EQ(::symlink(victim.c_str(), file.c_str()), 0);
  Hover();
  EXPECT_NE(Panel().find("- Pezzi totali 2"), std::string::npos) << Panel();
  // The link's target keeps its text, so nothing was written through the link.
  EXPECT_EQ(test::ReadBytes(victim), "testo di qualcun altro");
  // The refused write is recorded under the summary file's own path, to be named in a later
  // message.
  EXPECT_EQ(SayRefusedLinks().Writes, std::vector<std::string>{file});
  ::unlink(file.c_str());
}

TEST_F(OrderSummaryHelp, ADoubleClickOpensTheSummaryInTheViewer) {
  Make(false);
  gSysParams.ShowFieldHelp = true;
  gMainGrids.StringGrid_ord.SetCell(1, 1, "Anta");
  gMainGrids.StringGrid_ord.SetCell(3, 1, "2");
  RefreshOrderTotals();
  QString title, text;
  // The handler copies the title and the browser's text, then rejects the dialog so the modal call
  // returns.
  test::OnNextDialog([&](QDialog& d) {
    title = d.windowTitle();
    text = test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText();
    d.reject();
  });
  // A double-click event built by hand at (2, 2) inside the label and sent straight to it.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Form().Label_RpOrd, &click);
  EXPECT_EQ(title, QStringLiteral("Help"));
  EXPECT_TRUE(text.contains(QStringLiteral("Riepilogo:"))) << text.toStdString();
}

TEST_F(OrderSummaryHelp, WithoutFieldHelpThePanelIsLeftAlone) {
  Make(false);
  gSysParams.ShowFieldHelp = false;
  Form().RichEdit_ord->setPlainText("nota");
  Hover();
  EXPECT_EQ(Panel(), "nota");
  // With field help off, the summary's file is not even made.
  EXPECT_FALSE(fs::FileExists(GetDataFilePath(kOrderSummaryFileName)));
}

}  // namespace
}  // namespace talvem
