/*
 * Checks the main window's geometry in panel and bar modes. CheckLayout walks the visible widget
 * tree and records a message for each named widget that leaves its parent's rectangle or overlaps
 * a named sibling; its own test pins those messages and their order on a known two-widget case.
 * The parameterised fixture builds the form for the mode, shows it at a fixed size and pumps
 * events so layouts settle. Each test then switches tabs, pumps events again and runs the checks.
 * The totals test also fills the summary figures and measures each label against the width of its
 * text.
 */
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QGroupBox>
#include <QSplitterHandle>
#include <QTabWidget>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "core/MainWindowState.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"

namespace talvem {
namespace {

// Our own widgets: those the form names (Qt's inner widgets are named "qt_...").
bool IsOurs(const QWidget* w) {
  // Unnamed widgets count as not ours either, so layout helpers the form creates without a name
  // are never checked themselves.
  const QString name = w->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Every visible widget of ours lies inside its parent, and no two visible
// siblings of ours overlap.
void CheckLayout(QWidget* parent, std::vector<std::string>& faults) {
  // The recursion visits every visible child, unnamed or Qt-internal ones too, so named widgets
  // nested inside them are still checked; only the checks are limited to our widgets. Top-level
  // windows are skipped because their geometry is not in this parent's coordinates.
  const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<QWidget*> shown;
  for (QWidget* c : children) {
    if (!c->isVisible() || c->isWindow()) continue;
    CheckLayout(c, faults);
    if (!IsOurs(c)) continue;
    // Setting this environment variable prints each checked widget's geometry and height limits,
    // to see why a check failed.
    if (std::getenv("TALVEM_DUMP_LAYOUT"))
      std::printf("%s in %s: %d,%d %dx%d max %d min %d\n", qPrintable(c->objectName()), qPrintable(parent->objectName()),
                  c->x(), c->y(), c->width(), c->height(), c->maximumHeight(), c->minimumHeight());
    // geometry() is in parent coordinates and rect() starts at 0,0, so this tests containment
    // within the parent's own area.
    if (!parent->rect().contains(c->geometry()))
      faults.push_back(c->objectName().toStdString() + " outside " + parent->objectName().toStdString());
    shown.push_back(c);
  }
  // Each pair of shown siblings is tested once, and the earlier child in findChildren order is
  // named first in the message.
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        faults.push_back(shown[i]->objectName().toStdString() + " overlaps " + shown[j]->objectName().toStdString());
}

// B spans x 50..110 in a 100-wide parent, so it sticks out; A (0..60, 0..20) and B (50..110,
// 10..30) share 50..60 by 10..20. The outside message comes first because it is recorded in the
// child loop, before the pairwise loop runs.
TEST(LayoutCheck, FindsOverlapsAndWidgetsOutsideTheirParent) {
  QWidget parent;
  parent.setObjectName("Parent");
  parent.resize(100, 100);
  auto* a = new QWidget(&parent);
  a->setObjectName("A");
  a->setGeometry(0, 0, 60, 20);
  auto* b = new QWidget(&parent);
  b->setObjectName("B");
  b->setGeometry(50, 10, 60, 20);
  parent.show();
  std::vector<std::string> faults;
  CheckLayout(&parent, faults);
  EXPECT_EQ(faults, (std::vector<std::string>{"B outside Parent", "A overlaps B"}));
}

class MainFormLayout : public test::MainFormTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The main window of this test's mode, shown at the given size.
  TForm1& Shown(int width, int height) {
    // The size is set both before and after show(), and events are pumped, so the checks run on
    // the window at the requested size.
    TForm1& form = Make(GetParam());
    form.resize(width, height);
    form.show();
    form.resize(width, height);
    test::PumpEvents(5);
    return form;
  }
};

TEST_P(MainFormLayout, NothingOverlapsOrSticksOutAt1366x768OnAnyTab) {
  TForm1& form = Shown(1366, 768);
  QTabWidget* tabs = form.PageControl1;
  // Both tabs are made visible first so the loop below visits every page of the tab widget.
  for (QWidget* page : {form.TabSheet2_Tagl, form.TabSheet3_Tot}) tabs->setTabVisible(tabs->indexOf(page), true);
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    test::PumpEvents(5);
    std::vector<std::string> faults;
    CheckLayout(&form, faults);
    EXPECT_TRUE(tabs->currentWidget()->isVisible());
    // The failure message names the tab and lists every fault found on it.
    EXPECT_TRUE(faults.empty()) << FromQ(tabs->tabText(i)) << ": " << ::testing::PrintToString(faults);
  }
}

// The figures of a large job, in a window of 1600 x 1000: every figure of the
// summary box shows whole, also when they came while another tab was shown
// (a run ends on the plans' tab) and the totals' tab is opened after.
TEST_P(MainFormLayout, TheTotalsFiguresOfALargeJobShowWhole) {
  // Once with the figures pushed while the totals' tab is current, once while the plans' tab is
  // current and the totals' tab opened afterwards.
  for (const bool totalsShown : {true, false}) {
    SCOPED_TRACE(totalsShown ? "figures set on the totals' tab" : "figures set on the plans' tab");
    TForm1& form = Shown(1600, 1000);
    QTabWidget* tabs = form.PageControl1;
    for (QWidget* page : {form.TabSheet2_Tagl, form.TabSheet3_Tot}) tabs->setTabVisible(tabs->indexOf(page), true);
    tabs->setCurrentWidget(totalsShown ? form.TabSheet3_Tot : form.TabSheet2_Tagl);
    test::PumpEvents(5);
    auto& s = gSummary;
    // The summary is reset so no figure from an earlier run stays, then filled with wide strings
    // that use thousands separators.
    s = TgSummaryState{};
    gTotalsTexts.UsedStockCountCaption = "Profili utilizzati (1 053)";
    s.UsedStock = "12 636,000 m";
    s.PiecesQty = "12 373,323 m";
    s.PiecesArea = "4 625,208 mq";
    s.CutsA = "4 211";
    s.CutsB = "1 234 567,890 m";
    s.RemnantsA = "1 203 (123 456,000 m)";
    s.RemnantsB = "98 765,432 m";
    s.ScrapA = "262,677 m";
    s.ScrapB = "2,08 %";
    s.TrimsA = "41 225,000 mq";
    s.TrimsB = "1,67%";
    s.TrimsVisible = true;
    s.TotalA = "123 456,789 m";
    s.TotalB = "97,92 %";
    s.NoLastVisible = true;
    gTotalsTexts.Label12_Prec = "(24,91%)";
    // The figures reach the widgets while whichever tab was chosen above is current; the switch to
    // the totals' tab only follows.
    ShowTotalsWidgets(form);
    test::PumpEvents(5);
    tabs->setCurrentWidget(form.TabSheet3_Tot);
    test::PumpEvents(5);
    for (QLabel* label : {form.Label4, form.Label5, form.Label8, form.Label9, form.Label17t, form.Label18t,
                          form.Label14, form.Label15, form.Label17, form.Label18, form.Label17r, form.Label18r,
                          form.Label11, form.Label12, form.Label12_Prec}) {
      // The width the text needs in the label's own font is compared with the contents rectangle,
      // which excludes frame and margins.
      const int needed = label->fontMetrics().horizontalAdvance(label->text());
      EXPECT_GE(label->contentsRect().width(), needed) << FromQ(label->objectName()) << " " << FromQ(label->text());
    }
    // Nor are they out of sight beside the column.
    EXPECT_FALSE(form.ScrollBox2->horizontalScrollBar()->isVisible());
  }
}

// false builds the panel form and true the bar form; the lambda names the instances "Panels" and
// "Bars".
INSTANTIATE_TEST_SUITE_P(Modes, MainFormLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Bars") : std::string("Panels"); });

}  // namespace
}  // namespace talvem
