/*
 * Checks how help pages, the help index, information documents, links handed to the shell and
 * material photos are found or placed. The fixture points the program and data folders at a
 * temporary folder with an Altri subfolder and selects language 1. It installs a fixed clock so
 * the missing-page log has known times, and TearDown removes the clock so later tests do not see
 * it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "materials/TgFrVsFt.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "settings/HelpHtml.h"
#include "settings/TgAcqPgm.h"
#include "settings/TgVisMes.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class HelpFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.ProgramFolder = f.DataFolder = tmp_.Path();
    f.AltriFolder = tmp_.Path() + "Altri/";
    gInterp.LanguageIndex = 1;
    clock_.SetNow(DateTime{2026, 3, 7, 9, 5, 4});
    SetClock(&clock_);
  }
  void TearDown() override { SetClock(nullptr); }
  void Write(const std::string& name, const std::string& bytes) {
    // The file's folder is created first, as names such as Altri/Manuale/x.html need nested
    // folders.
    ASSERT_TRUE(fs::CreateDirectories(GetFileDir(tmp_.File(name))));
    test::WriteBytes(tmp_.File(name), bytes);
  }

  test::TempFolder tmp_;
  FakeClock clock_;
};

TEST_F(HelpFiles, TheManualFolderFollowsModeAndLanguage) {
  // The folder is Manuale, with _L in linear mode and _en for languages other than 1, where 2 and
  // 3 behave alike. Backslashes in a page name become path separators.
  struct Case {
    bool bars;
    int language;
    const char* folder;
  } cases[] = {{false, 1, "Manuale"}, {true, 1, "Manuale_L"}, {false, 2, "Manuale_en"}, {true, 3, "Manuale_L_en"}};
  for (const Case& c : cases) {
    gGlobal.LinearMode = c.bars;
    gInterp.LanguageIndex = c.language;
    EXPECT_EQ(HelpManualFolder(), c.folder);
    EXPECT_EQ(HelpPagePath("a\\b.html"), tmp_.Path() + c.folder + "/a/b.html");
  }
  gGlobal.LinearMode = true;
  // The introduction page takes the same _L suffix in linear mode.
  EXPECT_EQ(HelpIntroPage(), "Introduzione_L.html");
}

TEST_F(HelpFiles, APageOfTheOtherFolderIsPreferred) {
  Write("Altri/Manuale/x.html", "altri");
  Write("Manuale/x.html", "programma");
  // A page present under Altri wins over the program's copy, and a page found nowhere still
  // resolves to the program's folder.
  EXPECT_EQ(HelpPagePath("x.html"), tmp_.Path() + "Altri/Manuale/x.html");
  EXPECT_EQ(HelpPagePath("y.html"), tmp_.Path() + "Manuale/y.html");
}

TEST_F(HelpFiles, TheIndexGivesDepthsTopicsAndPages) {
  // Each line is a number, a caption and a page separated by bars, with either line ending. The
  // blank line is skipped, leaving seven nodes.
  Write("Manuale/IndiceHelp.txt",
        "1|Introduzione|Introduzione.html\r\n"
        "2|Vendite|  ...  \r\n"
        "\t3|Calcolatrice|vendite/calcolatrice.html\r\n"
        "    4|Sconto|vendite/sconto.html|note\r\n"
        "\r\n"
        "0|Zero|zero.html\r\n"
        "501|Troppo|troppo.html\n"
        "3|Calcolatrice nuova|vendite/calc2.html\n");
  const auto nodes = ReadHelpIndex(HelpPagePath(kHelpIndexName));
  ASSERT_EQ(nodes.size(), 7u);
  // Depth comes from the leading whitespace, not the number: one tab gives 1 and four spaces give
  // 4.
  EXPECT_EQ(nodes[2].Depth, 1);
  EXPECT_EQ(nodes[2].Caption, "Calcolatrice");
  EXPECT_EQ(nodes[3].Depth, 4);
  EXPECT_EQ(nodes[3].Page, "vendite/sconto.html|note") << "the page is all that follows the caption";
  // A page of dots and blanks marks a heading and is given the heading page.
  EXPECT_EQ(nodes[1].Page, kHelpHeadingPage);
  // Topics are keyed by the leading number. Numbers outside the accepted range, such as 0 and 501,
  // resolve to an error text carrying the number.
  FillHelpTopics(nodes);
  EXPECT_EQ(HelpTopicPage(1), "Introduzione.html");
  EXPECT_EQ(HelpTopicPage(3), "vendite/calc2.html") << "a later node replaces the topic";
  EXPECT_EQ(HelpTopicPage(0), ">>Err:0");
  EXPECT_EQ(HelpTopicPage(501), ">>Err:501");
  // Error texts, the heading topic 2 and topic 77, which the index lacks, are not openable. Topic
  // 4, with its extra bar part, is openable.
  for (std::int64_t topic : {0, 501, 2, 77}) EXPECT_FALSE(IsOpenableHelpPage(HelpTopicPage(topic))) << topic;
  EXPECT_TRUE(IsOpenableHelpPage(HelpTopicPage(4)));

  // A missing index gives no nodes, and filling from them empties the topics the previous fill
  // set.
  FillHelpTopics(ReadHelpIndex(tmp_.File("nessuno.txt")));
  EXPECT_EQ(HelpTopicPage(1), "") << "no index, no topics";
}

TEST_F(HelpFiles, AMissingPageIsLoggedAndTheIntroductionShown) {
  Write("Manuale/Introduzione.html", "<html></html>");
  Write("Manuale/a.html", "<html></html>");
  EXPECT_EQ(ResolveHelpPage("a.html"), tmp_.Path() + "Manuale/a.html");
  EXPECT_FALSE(fs::FileExists(tmp_.File(kMissingHelpLogName)));
  // A missing page falls back to the introduction, which also becomes the current page, and its
  // name is logged as asked, backslash included.
  EXPECT_EQ(ResolveHelpPage("vendite\\manca.html"), tmp_.Path() + "Manuale/Introduzione.html");
  EXPECT_EQ(gHelpHtml.CurrentHelpPage, tmp_.Path() + "Manuale/Introduzione.html");
  ResolveHelpPage("altra.html");
  // Each missing page adds a line with date and time from the fake clock, an arrow, the name and
  // CRLF. The first lookup found its page and logged nothing.
  EXPECT_EQ(test::ReadBytes(tmp_.File(kMissingHelpLogName)),
            "07/03/2026 09:05:04 -> vendite\\manca.html\r\n07/03/2026 09:05:04 -> altra.html\r\n");
}

TEST_F(HelpFiles, ATopicWithoutADotGetsHtml) {
  // Only a name without a dot gets .html; .htm names are kept.
  EXPECT_EQ(HelpTopicFileName("x"), "x.html");
  EXPECT_EQ(HelpTopicFileName("vendite\\calcolatrice.html"), "vendite\\calcolatrice.html");
  EXPECT_EQ(HelpTopicFileName("guida.htm"), "guida.htm");
}

TEST_F(HelpFiles, InformationDocumentsByKind) {
  // Kinds 3, 7 and 8 have documents in the Help folder and kind 4 has none; another language
  // switches to Help_en.
  EXPECT_EQ(InfoFilePath(3), tmp_.Path() + "Help/InfoTalvem_Asst.rtf");
  EXPECT_EQ(InfoFilePath(7), tmp_.Path() + "Help/InfoDisinstallaSoftware.rtf");
  EXPECT_EQ(InfoFilePath(8), tmp_.Path() + "Help/InfoTalvem_Portable.rtf");
  EXPECT_EQ(InfoFilePath(4), "");
  gInterp.LanguageIndex = 2;
  EXPECT_EQ(InfoFilePath(3), tmp_.Path() + "Help_en/InfoTalvem_Asst.rtf");
}

// Links and shell names: documents, folders, https and mailto only; never a program.
TEST_F(HelpFiles, OnlyDocumentsFoldersAndWebAddressesAreOpened) {
  Write("doc/guida.pdf", "%PDF");
  Write("doc/avvia.sh", "#!/bin/sh\n");
  Write("doc/setup.exe", "MZ");
  Write("doc/senza", "#!/bin/sh\n");
  // The file without an extension is made executable, so it is refused like the script and the
  // .exe.
  ASSERT_EQ(::chmod(fs::OsPath(tmp_.File("doc/senza")).c_str(), 0755), 0);
  const std::string base = tmp_.Path() + "doc/";
  // Web pages need https, and a bare www name gets https added. Mail needs an address after
  // mailto:. Local names, file URLs, . and .. resolve against base and must name an existing
  // document or folder. A refused link leaves the target empty, and a mail target is not compared.
  struct Case {
    std::string link;
    TLinkKind kind;
    std::string target;
  } cases[] = {
      {"https://www.talvem.it/a", TLinkKind::kWebPage, "https://www.talvem.it/a"},
      {"www.talvem.it", TLinkKind::kWebPage, "https://www.talvem.it"},
      {"mailto:info@talvem.it", TLinkKind::kMail, "mailto:info@talvem.it"},
      {"guida.pdf", TLinkKind::kLocal, base + "guida.pdf"},
      {"file://" + base + "guida.pdf", TLinkKind::kLocal, base + "guida.pdf"},
      {".", TLinkKind::kLocal, tmp_.Path() + "doc"},
      {"../doc/guida.pdf", TLinkKind::kLocal, base + "guida.pdf"},
      {"avvia.sh", TLinkKind::kRefused, ""},
      {"setup.exe", TLinkKind::kRefused, ""},
      {"senza", TLinkKind::kRefused, ""},
      {"manca.pdf", TLinkKind::kRefused, ""},
      {"http://www.talvem.it", TLinkKind::kRefused, ""},
      {"javascript:alert(1)", TLinkKind::kRefused, ""},
      {"mailto:", TLinkKind::kRefused, ""},
  };
  for (const Case& c : cases) {
    std::string target;
    EXPECT_EQ(ClassifyLink(c.link, base, target), c.kind) << c.link;
    if (c.kind != TLinkKind::kMail) EXPECT_EQ(target, c.target) << c.link;
  }
  // Shell names are taken relative to the program folder with backslashes turned into separators,
  // and an .exe there is not opened.
  EXPECT_EQ(ShellTargetPath("doc\\guida.pdf"), tmp_.Path() + "doc/guida.pdf");
  EXPECT_TRUE(MayOpenLocalTarget(ShellTargetPath("doc\\guida.pdf")));
  EXPECT_FALSE(MayOpenLocalTarget(ShellTargetPath("doc/setup.exe")));
}

TEST(MaterialPhoto, TheFileNameKeepsOnlyFileNameCharacters) {
  gFolders.ImageFolder = "/tmp/archivi/Img/";
  // The slash is dropped from the name, while spaces, underscores and hyphens stay.
  EXPECT_EQ(MaterialPhotoPath("MDF 18/2"), "/tmp/archivi/Img/MDF 182.jpg");
  EXPECT_EQ(MaterialPhotoPath("Rovere_sbiancato-3"), "/tmp/archivi/Img/Rovere_sbiancato-3.jpg");
}

TEST(MaterialPhoto, APhotoIsFittedOnlyWhenLargerThanThePanel) {
  struct Case {
    int w, h;
    TPhotoPlace place;
  } cases[] = {
      {266, 200, {2, 17, 133, 100, true}},  // the width decides: scale 0.5
      {100, 300, {47, 2, 43, 130, true}},   // the height decides: 130 / 300
      {80, 60, {28, 37, 80, 60, false}},    // smaller: kept and centred
  };
  // The panel keeps a 2-pixel margin, leaving 133 by 130. 266x200 halves to 133x100 at (2, 2+15),
  // and 100x300 scales by 130/300 to 43x130 at (2+45, 2). 80x60 is not enlarged and sits at (2+26,
  // 2+35).
  for (const Case& c : cases) EXPECT_EQ(FitPhotoInPanel(137, 134, c.w, c.h), c.place) << c.w << "x" << c.h;
  // The window works the same inside 400 by 300. Fitted, 800x400 halves to 400x200 at y 2+50. Not
  // fitted, it keeps its size and goes to -198 and -48 to stay centred.
  EXPECT_EQ(FitPhotoInWindow(404, 304, 800, 400, true), (TPhotoPlace{2, 52, 400, 200, true}));
  EXPECT_EQ(FitPhotoInWindow(404, 304, 800, 400, false), (TPhotoPlace{-198, -48, 800, 400, false}));
}

}  // namespace
}  // namespace talvem
