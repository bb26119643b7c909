// The windows of the program built in English with the collect mode on: every
// text they translate is found in the shipped dictionary, none is collected;
// and no text they show (captions, hints, tab and group titles, tree items,
// list and combo items, grid headings, menu items) is an Italian text the
// dictionary translates, which would mean it reached the screen without
// passing through Translate, nor repeats a word right after itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterp.h"
#include "exchange/ui/TgExpCursal.h"
#include "exchange/ui/TgExpTot.h"
#include "exchange/ui/TgExpXSmart.h"
#include "exchange/ExchangeServices.h"
#include "exchange/ui/TgImpVpr.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "materials/ui/TgPrezzo.h"
#include "materials/ui/TgTabMat.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgAStGrf.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "printing/ui/TgAnteprimaSt.h"
#include "printing/ui/TgCatMulUi.h"
#include "printing/ui/TgLeggiPdp.h"
#include "printing/ui/TgStEtic.h"
#include "printing/ui/TgStRiepUi.h"
#include "settings/SettingsServices.h"
#include "settings/ui/TgDatSys.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

const std::string kShipped = test::SourceDir() + "/share/";

// The widget belongs to the window (its popup menus included), not to another
// window kept inside it, which is shown (and translated) on its own.
bool InWindow(const QWidget* w, const QWidget* window) {
  for (; w; w = w->parentWidget()) {
    if (w == window) return true;
    if (w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
  }
  return false;
}

// The texts a window shows, wherever a control keeps them.
class ShownTexts {
 public:
  void Of(QWidget* window) {
    at_ = window;
    Add(window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // A control hidden by the window is not shown.
      if (!InWindow(w, window) || w->isHidden()) continue;
      at_ = w;
      Add(w->toolTip());
      if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(b->text());
      if (auto* l = qobject_cast<QLabel*>(w)) Add(l->text());
      if (auto* g = qobject_cast<QGroupBox*>(w)) Add(g->title());
      if (auto* e = qobject_cast<QLineEdit*>(w)) Add(e->placeholderText());
      if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) Add(t->tabText(i)), Add(t->tabToolTip(i));
      if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) Add(c->itemText(i));
      if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i) Add(l->item(i)->text());
      if (auto* t = qobject_cast<QTreeWidget*>(w)) {
        for (int c = 0; c < t->columnCount(); ++c) Add(t->headerItem()->text(c));
        for (QTreeWidgetItemIterator it(t); *it; ++it)
          for (int c = 0; c < t->columnCount(); ++c) Add((*it)->text(c)), Add((*it)->toolTip(c));
      }
      if (auto* g = qobject_cast<TStringGrid*>(w)) {
        const GridData& d = g->Data();
        for (int r = 0; r < d.FixedRows && r < d.RowCount(); ++r)
          for (int c = 0; c < d.ColCount(); ++c) Add(ToQ(d.Cell(c, r)));
      } else if (auto* v = qobject_cast<QTableView*>(w)) {
        if (QAbstractItemModel* m = v->model())
          for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            const QHeaderView* h = o == Qt::Horizontal ? v->horizontalHeader() : v->verticalHeader();
            const int n = o == Qt::Horizontal ? m->columnCount() : m->rowCount();
            if (h && !h->isHidden())
              for (int i = 0; i < n; ++i) Add(m->headerData(i, o, Qt::DisplayRole).toString());
          }
      }
    }
    for (QAction* a : window->findChildren<QAction*>()) {
      const auto* owner = qobject_cast<const QWidget*>(a->parent());
      if (owner && !InWindow(owner, window)) continue;
      at_ = a;
      Add(a->text()), Add(a->toolTip());
    }
  }
  // Each text with the name of a control that shows it.
  const std::map<std::string, std::string>& Texts() const { return texts_; }

 private:
  void Add(const QString& text) {
    if (!text.isEmpty()) texts_.emplace(FromQ(text), FromQ(at_->objectName()));
  }
  const QObject* at_ = nullptr;
  std::map<std::string, std::string> texts_;
};

// The shown texts that are the Italian text of a dictionary entry whose
// English differs (and that are no entry's English): texts shown without
// translation. Each is given with the English the entry has.
std::vector<std::string> ItalianAmong(const std::map<std::string, std::string>& shown, std::size_t entries) {
  std::map<std::string, std::string> english;
  std::set<std::string> englishTexts;
  for (std::size_t i = 0; i < entries; ++i) {
    englishTexts.insert(gInterp.DictText[i]);
    if (!gInterp.DictText[i].empty() && UpperText(gInterp.DictText[i]) != UpperText(gInterp.DictItalian[i]))
      english.emplace(gInterp.DictItalian[i], gInterp.DictText[i]);
  }
  std::vector<std::string> italian;
  for (const auto& [text, control] : shown) {
    std::string s = text;
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    std::string prefix, core, suffix;
    SplitTextCore(CollapseBlanks(s), prefix, core, suffix);
    const auto it = english.find(core);
    if (it != english.end() && !englishTexts.count(core)) {
      italian.push_back("\"" + text + "\" (" + control + "; English \"" + it->second + "\")");
      continue;
    }
    // A sentence of the dictionary with a name or a number put after it
    // ("... sul file \"ParamAuto.dat\"") and the whole looked up as one.
    for (const auto& [it_, en] : english) {
      if (std::count(it_.begin(), it_.end(), ' ') < 2 || core.size() <= it_.size() + 1) continue;
      const unsigned char next = static_cast<unsigned char>(core[it_.size() + 1]);
      if (core.compare(0, it_.size(), it_) == 0 && core[it_.size()] == ' ' && next < 0x80 && !std::isalpha(next)) {
        italian.push_back("\"" + text + "\" (" + control + "; English \"" + en + "\" ...)");
        break;
      }
    }
  }
  return italian;
}

// The shown texts that repeat a word or number right after itself, as a
// translation that already holds what the code adds to it gives
// ("Rotate the Panel by 90 90\xB0").
std::vector<std::string> DoubledAmong(const std::map<std::string, std::string>& shown) {
  static const std::regex doubled(R"((^|[^A-Za-z0-9])([A-Za-z0-9]{2,}) +\2([^A-Za-z0-9]|$))", std::regex::icase);
  std::vector<std::string> found;
  for (const auto& [text, control] : shown)
    if (std::regex_search(text, doubled)) found.push_back("\"" + text + "\" (" + control + "; a word twice)");
  return found;
}

class DialogsDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SeedProgramFolder(kShipped, home.Path()));
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "2\r\n");
    gInterp.DeveloperSwitch = true;
    form = CreateMainForm({});
    ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
    ASSERT_TRUE(gInterp.CollectMode);
    const auto lines = ReadTextLines(kShipped + kDictionaryFileName);
    ASSERT_TRUE(lines);
    shipped = lines->size();
  }
  void TearDown() override {
    form.reset();
    gInterp.DeveloperSwitch = false;
    gInterp.CollectMode = false;
  }
  // The texts translated since the start and missing from the dictionary.
  std::vector<std::string> Collected() const {
    return {gInterp.DictItalian.begin() + static_cast<std::ptrdiff_t>(shipped), gInterp.DictItalian.end()};
  }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
  std::size_t shipped = 0;
  // The texts shown in Italian (or with a word twice), in either mode.
  std::vector<std::string> italian;
};

TEST_F(DialogsDictionary, EveryWindowFindsEveryTextInBothModes) {
  for (const bool bar : {false, true}) {
    SCOPED_TRACE(bar ? "bars" : "panels");
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
    SetGridColumnLayout();
    // The parameters window reads the mode from the work-folder settings.
    ASSERT_TRUE(WriteDirLavoro());
    // Each window as it is shown: its texts in Italian, by window.
    auto check = [this](const char* name, QWidget* window) {
      ShownTexts shown;
      shown.Of(window);
      for (const std::string& text : ItalianAmong(shown.Texts(), shipped))
        italian.push_back(std::string(name) + ": " + text);
      for (const std::string& text : DoubledAmong(shown.Texts())) italian.push_back(std::string(name) + ": " + text);
    };
    { TFormStEtic w; check("StEtic", &w); }
    { TFormPrezzo w; check("Prezzo", &w); }
    { TFormAnteprimaSt w; check("AnteprimaSt", &w); }
    test::OnNextDialog([&check](QDialog& d) {
      check("TabMat", &d);
      d.reject();
    });
    ShowMaterialsTable("Modifica tabella Materiali", true, true);
    { TFormStRiep w; check("StRiep", &w); }
    { TFormExpTot w; check("ExpTot", &w); }
    { TFormExpCursal w; check("ExpCursal", &w); }
    { TFormExpXSmart w; check("ExpXSmart", &w); }
    { TForm_ImpVersPr w; w.Prepare(); check("ImpVersPr", &w); }
    // The text import of both grids, with its automatic-import options shown.
    for (const bool stock : {true, false}) {
      gGlinou.AutoImportStock = gGlinou.AutoImportOrder = true;
      gGlinou.AutoOptimise = true;
      test::OnNextDialog([&check](QDialog& d) {
        check("ImpTxt", &d);
        d.reject();
      });
      std::string set = stock ? gGlinou.ImportParamsStock : gGlinou.ImportParamsOrder;
      ImportFromTextFile(stock ? gMainGrids.StringGrid_pan : gMainGrids.StringGrid_ord, set, false);
    }
    { TFormCatMulti w; check("CatMulti", &w); }
    { TFormLeggiPdp w(""); check("LeggiPdp", &w); }
    // The language window captions itself in the language being chosen.
    { TFormInterprete w; w.Prepare(false); }
    // The parameters window of every mode, as it is shown.
    for (int mode = 1; mode <= 4; ++mode) {
      test::OnNextDialog([&check](QDialog& d) {
        check("DatSys", &d);
        d.reject();
      });
      ShowParametersWindow(mode);
    }
    { TTabularDialog d; TFormAntStGrf w(d); check("AntStGrf", &w); }
    form->ApplyMainFormTexts();
    // The figures of the "Totali" tab as a run leaves them.
    ShowTotalsWidgets(*form);
    check("Main", form.get());
  }
  std::string missing;
  for (const std::string& text : Collected()) missing += text + "\n";
  EXPECT_EQ(missing, "");
  std::string untranslated;
  for (const std::string& text : italian) untranslated += text + "\n";
  EXPECT_EQ(untranslated, "");
}

}  // namespace
}  // namespace talvem
