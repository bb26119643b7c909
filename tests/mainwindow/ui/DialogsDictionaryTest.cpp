// The program built in English with the collect mode on, its windows opened
// as a user opens them: each main-window command that opens a window is run
// through its bound handler, so the texts the window's showing code sets are
// read too, and every window it shows (its message boxes and the windows
// opened from it included) is read while it is up. Covered, in panel and in
// bar mode: on an empty job the parameters (every page kind), work folders,
// materials table, calculator, order data, bulk edit, find, import of the
// previous version and of text files, access control with the
// administrator's login, about box, help index and documents, mode choice,
// exports of the totals and for XSmart, grid print and availability; with a
// job the edge codes, material choice, optimisation kind and a run; after it
// the labels of every kind (with the barcode kinds shown), summary, plan
// catalogue, cost analysis, find in the totals and the prints of plans,
// totals and cuts. The language window is only built: it captions itself in
// the language being chosen. Not yet covered: the sort dialogs and the
// CURSAL export.
// Every text they translate is found in the shipped dictionary, none is
// collected; and no text they show (captions, hints, tab and group titles,
// tree items, list and combo items, grid headings and the cells of read-only
// grids, menu items) is an Italian text the dictionary translates, looked up
// as the program looks it up (accelerators and repeated blanks dropped, the
// leading and trailing non-letters set aside, the exact text, else the same
// letters regardless of case and accents); nor repeats a word right after
// itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QPrintDialog>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <functional>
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
#include "core/TgDatPwo_Users.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterp.h"
#include "exchange/ui/TgExpCursal.h"
#include "exchange/ui/TgExpTot.h"
#include "exchange/ui/TgExpXSmart.h"
#include "exchange/ExchangeServices.h"
#include "exchange/ui/TgImpVpr.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "materials/ui/TgPrezzo.h"
#include "materials/ui/TgTabMat.h"
#include "platform/base/Cp1252.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgAStGrf.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "printing/ui/TgAnteprimaSt.h"
#include "printing/ui/TgCatMulUi.h"
#include "printing/ui/TgLeggiPdp.h"
#include "printing/ui/TgStEtic.h"
#include "printing/ui/TgStRiepUi.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "settings/ui/TgDatSys.h"
#include "settings/ui/TgPasswo.h"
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
        // The headings; all the cells of a grid the user cannot type in,
        // which are the program's own texts.
        const GridData& d = g->Data();
        const int rows = d.Editable ? std::min(d.FixedRows, d.RowCount()) : d.RowCount();
        for (int r = 0; r < rows; ++r)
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

// The text a window shows as Translate reads it: the accelerator marks and
// repeated blanks dropped, then the leading and trailing non-letters set aside.
std::string CoreOf(const std::string& text) {
  std::string s = ReplaceRepeatedly(text, " & ", " ");
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  std::string prefix, core, suffix;
  SplitTextCore(CollapseBlanks(s), prefix, core, suffix);
  return core;
}

// The shown texts that the dictionary translates, found as Translate finds
// them (the exact Italian text, else the same letters regardless of case and
// accents), into a text of other letters, and that are no entry's English:
// texts shown without translation. Each is given with the English the entry has.
std::vector<std::string> ItalianAmong(const std::map<std::string, std::string>& shown, std::size_t entries) {
  std::map<std::string, std::size_t> exact, byKey;
  std::set<std::string> englishKeys;
  for (std::size_t i = 0; i < entries; ++i) {
    exact.emplace(gInterp.DictItalian[i], i);
    byKey.emplace(MakeDictionaryKey(gInterp.DictItalian[i]), i);
    englishKeys.insert(MakeDictionaryKey(gInterp.DictText[i]));
  }
  // The English of the entry Translate takes for a text, when it changes the text.
  auto english = [&](const std::string& core) -> const std::string* {
    std::size_t entry = entries;
    if (const auto it = exact.find(core); it != exact.end())
      entry = it->second;
    else if (const auto k = byKey.find(MakeDictionaryKey(core)); k != byKey.end())
      entry = k->second;
    if (entry == entries) return nullptr;
    const std::string& en = gInterp.DictText[entry];
    return en.empty() || MakeDictionaryKey(en) == MakeDictionaryKey(core) ? nullptr : &en;
  };
  std::vector<std::string> italian;
  for (const auto& [text, control] : shown) {
    const std::string core = CoreOf(text);
    if (core.empty() || englishKeys.count(MakeDictionaryKey(core))) continue;
    if (const std::string* en = english(core)) {
      italian.push_back("\"" + text + "\" (" + control + "; English \"" + *en + "\")");
      continue;
    }
    // A sentence of the dictionary with a name or a number put after it
    // ("... sul file \"ParamAuto.dat\"") and the whole looked up as one.
    for (std::size_t i = 0; i < entries; ++i) {
      const std::string& it_ = gInterp.DictItalian[i];
      if (std::count(it_.begin(), it_.end(), ' ') < 2 || core.size() <= it_.size() + 1) continue;
      const unsigned char next = static_cast<unsigned char>(core[it_.size() + 1]);
      if (core[it_.size()] != ' ' || next >= 0x80 || std::isalpha(next)) continue;
      if (MakeDictionaryKey(core.substr(0, it_.size())) != gInterp.DictKey[i]) continue;
      if (const std::string* en = english(it_)) {
        italian.push_back("\"" + text + "\" (" + control + "; English \"" + *en + "\" ...)");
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

// A window a command shows, and what the user does in it once its texts are
// read (nothing: it is closed).
struct Step {
  std::string window;
  std::function<void(QDialog&)> act;
};
// A command of the main window and the windows it shows, in order.
struct Command {
  std::string handler;
  std::vector<Step> windows;
};

void Click(QDialog& d, const char* name) {
  if (auto* b = test::Child<QAbstractButton>(&d, name)) b->click();
}

class DialogsDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SeedProgramFolder(kShipped, home.Path()));
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "2\r\n");
    gInterp.DeveloperSwitch = true;
    gDatPwo.LowHashLimits = true;
    InstallQtDrawTargets();
    // The login prompt, as the program installs it.
    InstallAskLoginDialog();
    gStartHooks.ShowAbout = [] { return false; };
    form = CreateMainForm({});
    form->resize(1366, 768);
    form->show();
    test::PumpEvents(5);
    ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
    ASSERT_TRUE(gInterp.CollectMode);
    const auto lines = ReadTextLines(kShipped + kDictionaryFileName);
    ASSERT_TRUE(lines);
    shipped = lines->size();
  }
  void TearDown() override {
    ui::ClearModalHandlers();
    SetAskLoginDialog(nullptr);
    form.reset();
    SetDrawTargets(nullptr);
    gInterp.DeveloperSwitch = false;
    gInterp.CollectMode = false;
    gDatPwo.LowHashLimits = false;
  }
  // The texts translated since the start and missing from the dictionary.
  std::vector<std::string> Collected() const {
    return {gInterp.DictItalian.begin() + static_cast<std::ptrdiff_t>(shipped), gInterp.DictItalian.end()};
  }

  // Reads the texts of a window as it is shown.
  void Check(const std::string& name, QWidget* window) {
    ShownTexts shown;
    shown.Of(window);
    for (const std::string& text : ItalianAmong(shown.Texts(), shipped)) italian.push_back(name + ": " + text);
    for (const std::string& text : DoubledAmong(shown.Texts())) italian.push_back(name + ": " + text);
  }

  // Runs a command as its menu item or button does. Every window it shows
  // is read while it is up (Qt's own file, colour, font and print dialogs
  // apart); each window of the command's steps gets the step's act, any
  // other is closed. A step's window that does not show is reported.
  void Run(const Command& command) {
    std::vector<std::string> seen;
    std::size_t next = 0;
    const std::function<void(QDialog&)> handler = [&](QDialog& d) {
      const std::string name = d.objectName().isEmpty() ? d.metaObject()->className() : FromQ(d.objectName());
      seen.push_back(name);
      if (!qobject_cast<QFileDialog*>(&d) && !qobject_cast<QColorDialog*>(&d) && !qobject_cast<QFontDialog*>(&d) &&
          !qobject_cast<QPrintDialog*>(&d))
        Check(command.handler + " > " + name, &d);
      if (next < command.windows.size() && command.windows[next].window == name) {
        const Step& step = command.windows[next++];
        if (step.act) step.act(d);
      }
      // A window still open is closed when the handler returns.
    };
    for (int i = 0; i < 12; ++i) test::OnNextDialog(handler);
    EXPECT_TRUE(form->RunHandler(command.handler)) << command.handler;
    ui::ClearModalHandlers();
    std::string shown;
    for (const std::string& w : seen) shown += " " + w;
    EXPECT_EQ(next, command.windows.size()) << command.handler << " showed:" << shown;
  }

  // A job of two stock sizes and three pieces of one material, without words
  // of the dictionary, so that the results hold only the program's texts.
  static void TypeJob() {
    struct Row {
      const char* code;
      const char* qty;
      const char* l;
      const char* w;
    };
    const Row stock[] = {{"1", "5", "2000", "1000"}, {"2", "3", "1000", "500"}};
    const Row order[] = {{"1", "2", "998", "1000"}, {"2", "2", "800", "496"}, {"3", "1", "1000", "500"}};
    for (int r = 1; r <= 2; ++r) {
      const Row& x = stock[r - 1];
      for (const auto& [c, v] : {std::pair{0, x.code}, {1, "PX"}, {2, "MX"}, {3, x.qty}, {4, x.l}})
        gMainGrids.StringGrid_pan.SetCell(c, r, v);
      if (gGlobal.PanelMode) gMainGrids.StringGrid_pan.SetCell(gColumns.PanColH, r, x.w);
    }
    for (int r = 1; r <= 3; ++r) {
      const Row& x = order[r - 1];
      for (const auto& [c, v] : {std::pair{0, x.code}, {1, "QX"}, {2, "MX"}, {3, x.qty}, {4, x.l}})
        gMainGrids.StringGrid_ord.SetCell(c, r, v);
      if (gGlobal.PanelMode) gMainGrids.StringGrid_ord.SetCell(gColumns.OrdColH, r, x.w);
    }
    RefreshGridTotals();
  }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
  std::size_t shipped = 0;
  // The texts shown in Italian (or with a word twice), in either mode.
  std::vector<std::string> italian;
};

TEST_F(DialogsDictionary, EveryWindowFindsEveryTextInBothModes) {
  const auto close = [](const char* window) { return Step{window, nullptr}; };
  // The administrator's login, then the access window with all modules free
  // and then all blocked, read each time.
  const auto login = Step{"FormPassWord", [](QDialog& d) {
                            QTest::keyClicks(test::Child<QLineEdit>(&d, "Edit_Password"), "TORV PEL");
                            Click(d, "BitBtn_OK");
                          }};
  const auto access = Step{"FormDatiPassword", [this](QDialog& d) {
                             for (int i = 0; i < 2; ++i) {
                               Click(d, "Button_Tutti");
                               Check("ControlloAccessi1Click > FormDatiPassword", &d);
                             }
                           }};
  // The labels window read again with the barcode of another kind chosen,
  // which shows the kinds of the barcode generator when it is installed.
  const auto labels = Step{"FormStEtic", [this](QDialog& d) {
                             test::Child<QCheckBox>(&d, "CheckBox_CodBar")->setChecked(true);
                             test::Child<QRadioButton>(&d, "RadioButton_Altro")->setChecked(true);
                             Check("FormStEtic, barcode", &d);
                           }};
  for (const bool bar : {false, true}) {
    SCOPED_TRACE(bar ? "bars" : "panels");
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
    SetGridColumnLayout();
    ResetInputGrids(true);
    form->ApplyMainFormTexts();
    // The parameters window reads the mode from the work-folder settings.
    ASSERT_TRUE(WriteDirLavoro());
    const std::vector<Command> before = {
        {"DatiSistema1Click", {close("FormDatSys")}},
        {"Generali1Click", {close("FormDatSys")}},
        {"Utente1Click", {close("FormDatSys")}},
        {"CartelladiLavoro1Click", {close("FormDirLav")}},
        {"Materiali1Click", {close("FormTabMat")}},
        {"Calcolatrice1Click", {close("FormCalc")}},
        {"DatiCommessa_ord1Click", {close("FormDatCom")}},
        {"Modificarapidadeidati_pan1Click", {}},
        {"Trova_pan1Click", {}},
        {"ImportaDatidallaVersionePrecedente1Click", {close("Form_ImpVersPr")}},
        {"ControlloAccessi1Click", {login, access}},
        {"Versione1Click", {close("AboutBox")}},
        {"Manuale1Click", {close("FormHelpHtml")}},
        {"Aggiornamenti1Click", {}},
        {"ListaErrori1Click", {}},
        {"Info1Click", {}},
        {"OttLineareRettangolare1Click", {close("FormLinRct")}},
        {"ParametriEsporta1Click", {close("FormExpTot")}},
        {"EsportaperXSMART1Click", {close("FormExpXSmart")}},
        {"Stampa_pan1Click", {close("FormAntStGrf")}},
        {"Disponibilit1Click", {}},
    };
    for (const Command& c : before) Run(c);
    // The language window captions itself in the language being chosen.
    { TFormInterprete w; w.Prepare(false); }
    // The text import of both grids, with its automatic-import options shown.
    for (const bool stock : {true, false}) {
      gGlinou.AutoImportStock = gGlinou.AutoImportOrder = true;
      gGlinou.AutoOptimise = true;
      test::OnNextDialog([this](QDialog& d) {
        Check("ImpTxt", &d);
        d.reject();
      });
      std::string set = stock ? gGlinou.ImportParamsStock : gGlinou.ImportParamsOrder;
      ImportFromTextFile(stock ? gMainGrids.StringGrid_pan : gMainGrids.StringGrid_ord, set, false);
    }
    // The parameters window of every mode, as it is shown.
    for (int mode = 1; mode <= 4; ++mode) {
      test::OnNextDialog([this](QDialog& d) {
        Check("DatSys", &d);
        d.reject();
      });
      ShowParametersWindow(mode);
    }

    // A job, its choices and its run; then the windows of the results.
    TypeJob();
    const std::vector<Command> job = {
        {"Bordatura1Click", {}},
        {"Scegli1Click", {}},
        {"Ascelta1Click", {}},
        {"Standard1Click", {}},
        {"ToolButton51Click", {labels}},
        {"ToolButton53Click", {labels}},
        {"ToolButton52Click", {labels}},
        {"ToolButton63Click", {labels}},
        {"EtichetteperiResti1Click", {}},
        {"StampaRiepilogo1Click", {close("FormStRiep")}},
        {"ToolButton77Click", {close("FormCatMulti")}},
        {"ToolButton15Click", {close("FormPrezzo")}},
        {"ToolButton75Click", {}},
        {"ToolButton26Click", {}},
        {"ToolButton27Click", {}},
        {"ToolButton16Click", {}},
        {"ToolButton33Click", {}},
    };
    for (const Command& c : job) Run(c);
    form->ApplyMainFormTexts();
    // The figures of the "Totali" tab as a run leaves them.
    ShowTotalsWidgets(*form);
    Check("Main", form.get());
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
