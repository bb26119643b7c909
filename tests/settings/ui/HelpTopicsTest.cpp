// The help delivered with the program (share/) answers every window, in
// Italian and in English: the manual pages the windows open by name, the pages
// and topic numbers of the manual's index, and the field-help pages named by
// the help numbers the controls carry. The names and numbers are gathered from
// the sources and from the windows' own controls, never from a list kept here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "materials/TgPrezzo.h"
#include "materials/TgTabMat_Edit.h"
#include "materials/ui/TgPrezzo.h"
#include "materials/ui/TgTabMat.h"
#include "optimisation/ui/TgScOttz.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "settings/HelpHtml.h"
#include "settings/TgDatSys.h"
#include "settings/TgVisMes.h"
#include "settings/ui/TgDatSys.h"
#include "settings/ui/TgVisAgg.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

namespace stdfs = std::filesystem;

std::string ShareFolder() { return test::SourceDir() + "/share/"; }

std::string ReadAll(const stdfs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program's sources, file by file.
const std::vector<std::pair<std::string, std::string>>& Sources() {
  static const std::vector<std::pair<std::string, std::string>> files = [] {
    std::vector<std::pair<std::string, std::string>> v;
    for (const auto& e : stdfs::recursive_directory_iterator(test::SourceDir() + "/src")) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
        v.emplace_back(e.path().generic_string(), ReadAll(e.path()));
    }
    return v;
  }();
  return files;
}

// Every match of the pattern's first group in the sources whose path matches `where`.
std::vector<std::string> Captures(const std::regex& pattern, const std::string& where = "") {
  std::vector<std::string> found;
  for (const auto& [path, text] : Sources()) {
    if (!where.empty() && !std::regex_search(path, std::regex(where))) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
      found.push_back((*it)[1].str());
  }
  return found;
}

// The numbers written as literals in the argument of the calls of `call`
// (its first argument, or the whole of a one-argument call): "f(31)" or
// "f(mode_ == 2 ? 104 : 103)" give 31, 104 and 103.
std::set<int> LiteralArguments(const std::string& call, const std::string& where, bool firstOfTwo = false) {
  std::set<int> numbers;
  const std::regex callPattern(call + (firstOfTwo ? R"(\(\s*"\w+",\s*([^,;]*),)" : R"(\(([^;]*)\);)"));
  const std::regex literal(R"((?:^|[(?:])\s*(\d+)\b)");
  for (const std::string& args : Captures(callPattern, where))
    for (std::sregex_iterator it(args.begin(), args.end(), literal), end; it != end; ++it)
      numbers.insert(std::stoi((*it)[1].str()));
  return numbers;
}

struct Lookup {
  bool bar;
  int language;
};
constexpr Lookup kLookups[] = {{false, 1}, {true, 1}, {false, 2}, {true, 2}};

std::string Describe(const Lookup& l) {
  return std::string(l.bar ? "bar" : "panel") + (l.language == 1 ? ", Italian" : ", English");
}

class HelpTopics : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gFolders;
    gFolders.ProgramFolder = ShareFolder();
    gFolders.AltriFolder = gFolders.DataFolder = gFolders.SysFolder = gFolders.TmpFolder = tmp_.Path();
    gInterp.DictNeedsLoading = false;
    Use({false, 1});
  }
  void TearDown() override {
    gFolders = saved_;
    Use({false, 1});
  }
  static void Use(const Lookup& l) {
    gGlobal.LinearMode = l.bar;
    gGlobal.PanelMode = !l.bar;
    gInterp.LanguageIndex = l.language;
    SetGridColumnLayout();
    SetPanelWords();
  }
  // The field-help page of a prefix and number in both languages.
  static void ExpectFieldHelp(const std::string& prefix, std::int64_t n, const std::string& from) {
    for (int language : {1, 2}) {
      gInterp.LanguageIndex = language;
      const std::string path = GetHelpRtfPath(prefix, n);
      EXPECT_TRUE(fs::FileExists(path)) << path << " (" << from << ")";
    }
    gInterp.LanguageIndex = 1;
  }
  // The help numbers that the controls of a window carry in `property`,
  // raised by 1000 in bar mode when `barProperty` is set.
  static std::set<int> ControlNumbers(QWidget& window, const char* property, const char* barProperty) {
    std::set<int> numbers;
    std::vector<QObject*> all{&window};
    for (QObject* o : window.findChildren<QObject*>()) all.push_back(o);
    for (QObject* o : all) {
      const QVariant v = o->property(property);
      if (!v.isValid() || v.toInt() < 0) continue;
      int n = v.toInt();
      if (barProperty && gGlobal.LinearMode && o->property(barProperty).toBool()) n += 1000;
      numbers.insert(n);
    }
    return numbers;
  }

  TgFoldersState saved_;
  test::TempFolder tmp_;
};

// --- The manual

TEST_F(HelpTopics, ThePagesTheWindowsOpenByNameAreInEveryManual) {
  std::vector<std::string> topics;
  // "vendite\\calcolatrice.html" in the source is the topic "vendite\calcolatrice.html".
  for (const std::string& literal : Captures(std::regex(R"re(ShowHelpTopic\("([^"]+)"\))re")))
    topics.push_back(std::regex_replace(literal, std::regex(R"(\\\\)"), "\\"));
  ASSERT_FALSE(topics.empty());
  for (const Lookup& l : kLookups) {
    Use(l);
    EXPECT_TRUE(fs::FileExists(HelpPagePath(HelpIntroPage()))) << Describe(l);
    EXPECT_TRUE(fs::FileExists(HelpPagePath(kHelpIndexName))) << Describe(l);
    for (const std::string& topic : topics)
      EXPECT_TRUE(fs::FileExists(HelpPagePath(HelpTopicFileName(topic)))) << topic << " in " << Describe(l);
  }
}

TEST_F(HelpTopics, EveryIndexNodeOpensAPageAndTheLanguagesShareTheTopics) {
  // The topic numbers the windows carry: the text viewer and editor.
  std::set<int> windowTopics;
  for (bool editable : {false, true}) {
    TFormAgg form;
    form.Prepare("x", tmp_.File("none.txt"), editable, false, false);
    for (int n : ControlNumbers(form, "HelpContext", nullptr)) windowTopics.insert(n);
  }
  ASSERT_FALSE(windowTopics.empty());

  std::map<bool, std::set<std::int64_t>> topicsOfMode;
  for (const Lookup& l : kLookups) {
    Use(l);
    const std::vector<THelpIndexNode> nodes = ReadHelpIndex(HelpPagePath(kHelpIndexName));
    ASSERT_GT(nodes.size(), 10u) << Describe(l);
    FillHelpTopics(nodes);
    std::set<std::int64_t> numbers;
    for (const THelpIndexNode& node : nodes) {
      EXPECT_TRUE(node.Topic >= 1 && node.Topic <= kHelpTopicCount) << node.Caption << " in " << Describe(l);
      EXPECT_TRUE(numbers.insert(node.Topic).second) << "topic " << node.Topic << " twice in " << Describe(l);
      EXPECT_FALSE(IsBlank(node.Caption)) << node.Topic;
      const std::string page = HelpTopicPage(node.Topic);
      if (page == kHelpHeadingPage) continue;
      ASSERT_TRUE(IsOpenableHelpPage(page)) << node.Topic << " in " << Describe(l);
      EXPECT_TRUE(fs::FileExists(HelpPagePath(page))) << page << " in " << Describe(l);
    }
    for (int n : windowTopics) {
      EXPECT_TRUE(IsOpenableHelpPage(HelpTopicPage(n))) << "topic " << n << " in " << Describe(l);
      EXPECT_TRUE(fs::FileExists(HelpPagePath(HelpTopicPage(n)))) << "topic " << n << " in " << Describe(l);
    }
    // The English index numbers its topics as the Italian one of the same mode.
    if (l.language == 1)
      topicsOfMode[l.bar] = numbers;
    else
      EXPECT_EQ(numbers, topicsOfMode[l.bar]) << Describe(l);
  }
}

// Every link between the pages of a manual leads to a page or an image of that manual.
TEST_F(HelpTopics, LinksAndImagesOfThePagesAreDelivered) {
  const std::regex ref(R"re((?:href|src)="([^"#:]+)(?:#[^"]*)?")re");
  for (const Lookup& l : kLookups) {
    Use(l);
    const stdfs::path root = GetFileDir(HelpPagePath(kHelpIndexName));
    ASSERT_TRUE(stdfs::is_directory(root)) << Describe(l);
    int pages = 0;
    for (const auto& e : stdfs::recursive_directory_iterator(root)) {
      if (e.path().extension() != ".html") continue;
      ++pages;
      const std::string text = ReadAll(e.path());
      // The viewer reads the pages as Windows-1252: the text is kept in ASCII with entities.
      for (unsigned char c : text) ASSERT_LT(c, 0x80) << e.path();
      for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
        const std::string target = (*it)[1].str();
        if (target.empty()) continue;
        EXPECT_TRUE(stdfs::exists(e.path().parent_path() / target)) << target << " in " << e.path();
      }
    }
    EXPECT_GT(pages, 10) << Describe(l);
  }
}

// --- The field help and the documents of the help folder

TEST_F(HelpTopics, DocumentsNamedInTheSourcesAreInBothHelpFolders) {
  std::set<std::string> names;
  for (const std::string& n : Captures(std::regex(R"re(GetHelpFilePath\(\s*"([^"]+\.rtf)"\s*\))re"))) names.insert(n);
  // A help file named by a constant: kName = "x.rtf" used as GetHelpFilePath(kName).
  for (const auto& [path, text] : Sources()) {
    const std::regex named(R"(GetHelpFilePath\((k\w+)\))");
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
      std::smatch value;
      const std::regex definition((*it)[1].str() + R"re(\s*=\s*"([^"]+)")re");
      if (std::regex_search(text, value, definition) && GetExtNoDot(value[1].str()) == "rtf")
        names.insert(value[1].str());
    }
  }
  ASSERT_GE(names.size(), 3u);
  for (int language : {1, 2}) {
    gInterp.LanguageIndex = language;
    for (const std::string& n : names) EXPECT_TRUE(fs::FileExists(GetHelpFilePath(n))) << n << " " << language;
    for (int kind : {3, 7, 8}) EXPECT_TRUE(fs::FileExists(InfoFilePath(kind))) << kind << " " << language;
  }
  // Help pages loaded by a fixed number: "LoadHelpRtf("FormImpTxt", stock_ ? 1 : 2, ...)".
  const std::regex fixedCall(R"re(LoadHelpRtf(?:Ex)?\(\s*"(\w+)",\s*([^,;]*),)re");
  int fixed = 0;
  for (const auto& [path, text] : Sources())
    for (std::sregex_iterator it(text.begin(), text.end(), fixedCall), end; it != end; ++it) {
      const std::string prefix = (*it)[1].str(), args = (*it)[2].str();
      const std::regex literal(R"((?:^|[(?:])\s*(\d+)\b)");
      for (std::sregex_iterator n(args.begin(), args.end(), literal), e; n != e; ++n, ++fixed)
        ExpectFieldHelp(prefix, std::stoi((*n)[1].str()), path);
    }
  EXPECT_GE(fixed, 3);
}

TEST_F(HelpTopics, TheMainGridsHaveTheHelpOfEveryColumn) {
  for (const Lookup& l : kLookups) {
    if (l.language != 1) continue;
    Use(l);
    for (bool grain : {false, true})
      for (bool edges : {false, true}) {
        gSysParams.GrainOnWidth = grain;
        gSysParams.EdgeBanding = edges;
        for (int col = 0; col < gColumns.PanColCount; ++col) ExpectFieldHelp(StockFieldHelpPrefix(col), col, "stock");
        for (int col = 0; col < gColumns.OrdColCount; ++col) ExpectFieldHelp(OrderFieldHelpPrefix(col), col, "order");
      }
  }
  gSysParams.GrainOnWidth = false;
  gSysParams.EdgeBanding = false;
}

TEST_F(HelpTopics, TheParametersWindowsControlsHaveTheirHelp) {
  const std::set<int> literal = LiteralArguments("ShowFieldHelp", "settings/ui/TgDatSys");
  ASSERT_FALSE(literal.empty());
  for (bool bar : {false, true}) {
    Use({bar, 1});
    for (int mode : {1, 2, 3}) {
      TFormDatSys form(mode);
      std::set<int> numbers = ControlNumbers(form, "helpTag", "helpBarShift");
      ASSERT_GT(numbers.size(), 20u);
      for (QWidget* w : form.findChildren<QWidget*>()) {
        const int hinted = HintHelpNumber(FromQ(w->toolTip()));
        if (hinted > 0) numbers.insert(hinted);
      }
      numbers.insert(literal.begin(), literal.end());
      // The kind "Elaborata" (2) has a page of its own in bar mode.
      if (bar && numbers.count(2)) numbers.insert(1002);
      for (int n : numbers) ExpectFieldHelp("FormDatSys", n, "parameters window " + std::to_string(mode));
    }
  }
}

TEST_F(HelpTopics, TheKindDialogsControlsHaveTheirHelp) {
  for (bool bar : {false, true}) {
    Use({bar, 1});
    TFormScOttz form;
    const std::set<int> numbers = ControlNumbers(form, "helpNumber", "helpBarMode");
    ASSERT_GE(numbers.size(), 5u);
    for (int n : numbers) ExpectFieldHelp("FormDatSys", n, "optimisation kind");
  }
}

TEST_F(HelpTopics, TheCostAndMaterialsWindowsControlsHaveTheirHelp) {
  const std::set<int> materialsLiteral = LiteralArguments("MaterialsHelpBox", "materials/ui/TgTabMat");
  ASSERT_FALSE(materialsLiteral.empty());
  for (bool bar : {false, true}) {
    Use({bar, 1});
    {
      // The columns of the mode, as the window lays them out when it opens.
      SetQuoteColumns();
      TFormPrezzo form;
      std::set<int> numbers = ControlNumbers(form, "helpTag", "helpBar");
      numbers.erase(0);
      ASSERT_GE(numbers.size(), 5u);
      for (int n : numbers) ExpectFieldHelp("FormPrezzo", n, "costs");
      // A click on a column of the pieces grid shows that column's page.
      ASSERT_TRUE(form.StringGrid_Pez->OnCellClick);
      ASSERT_GT(gPrezzo.Col.Count, 20);
      for (int col = 0; col < gPrezzo.Col.Count; ++col)
        for (int language : {1, 2}) {
          gInterp.LanguageIndex = language;
          gPrezzoForm.CostHelpPath.clear();
          form.StringGrid_Pez->OnCellClick(col, 1);
          EXPECT_TRUE(fs::FileExists(gPrezzoForm.CostHelpPath))
              << "column " << col << ": " << gPrezzoForm.CostHelpPath << (bar ? " (bars)" : "");
        }
      gInterp.LanguageIndex = 1;
    }
    {
      TFormTabMat form;
      std::set<int> numbers = ControlNumbers(form, "Tag", nullptr);
      numbers.erase(0);
      numbers.insert(materialsLiteral.begin(), materialsLiteral.end());
      ASSERT_GE(numbers.size(), 5u);
      for (int n : numbers) ExpectFieldHelp(MaterialsHelpPrefix(), n, "materials");
    }
  }
}

}  // namespace
}  // namespace talvem
