// The files the first start delivers are read and written as themselves by
// the windows and jobs that use them, even under the name a person typed or
// the settings keep: a link another user planted at a delivered name (to his
// own file, leading nowhere, or another name of his file) is named, nothing
// of his file is read, and a save writes nothing through it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgTabell2.h"
#include "exchange/TgImpTxt.h"
#include "platform/base/FileSystem.h"
#include "platform/base/FileWrite.h"
#include "platform/base/Ui.h"
#include "printing/TgModPdp.h"
#include "printing/TgStEtic.h"
#include "support/ProgramFolders.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A delivered file by the way its window names it: the file, a read and a
// save through the window's own reader and writer (true when they succeed).
struct Delivered {
  const char* what;
  std::function<std::string()> file;
  std::function<bool()> read;
  std::function<bool()> save;
};

std::vector<Delivered> DeliveredKinds() {
  return {
      {"import set ImpDtOrd (Commessa > Importa, the unattended import)",
       [] { return ImportParamsPath("ImpDtOrd"); },
       [] {
         TImportParams params = DefaultImportParams(false);
         return LoadImportParams(ChosenPath(ImportParamsPath("ImpDtOrd")), params);
       },
       [] { return SaveImportParams(ChosenPath(ImportParamsPath("ImpDtOrd")), DefaultImportParams(false)); }},
      {"label layout Articoli", [] { return LabelLayoutPath("Articoli"); },
       [] { return LoadLabelLayout(ChosenPath("Articoli")); }, [] { return SaveLabelLayout(ChosenPath("Articoli")); }},
      {"template Mod_001", [] { return DocTemplateFile("Mod_001"); },
       [] { return LoadDocTemplate(ChosenPath(DocTemplateFile("Mod_001"))); },
       [] { return SaveDocTemplate(ChosenPath(DocTemplateFile("Mod_001"))); }},
      {"pick list DescPdP", [] { return ValueTablePath("DescPdP.tab"); },
       [] {
         GridData grid(2, kValueTableSpareRows + 1);
         return LoadValueTable(grid, ValueTablePath("DescPdP.tab"), false) > 0 && !grid.Cell(0, 1).empty();
       },
       [] {
         gTabell2.ValueTableFilePath = ValueTablePath("DescPdP.tab");
         GridData grid(2, kValueTableSpareRows + 1);
         grid.SetCell(0, 1, "NUOVO");
         return SaveValueTable(grid);
       }},
  };
}

enum class Plant { kLink, kDanglingLink, kHardLink };

class DeliveredFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LayOutProgramFolder(tmp_.Path(), true);
    gFolders.ArchiveFolder = ".Archivi";
    ASSERT_TRUE(fs::CreateDirectories(GetArchiveFolder()));
  }
  std::string Outside() const { return outside_.File("suo.txt"); }
  void PlantAt(const std::string& name, Plant p) {
    ::unlink(Outside().c_str());
    if (p != Plant::kDanglingLink) test::WriteBytes(Outside(), "NON DEL PROGRAMMA\r\n");
    if (p == Plant::kHardLink)
      ASSERT_EQ(::link(Outside().c_str(), name.c_str()), 0);
    else
      ASSERT_EQ(::symlink(Outside().c_str(), name.c_str()), 0);
  }

  test::TempFolder tmp_, outside_;
};

TEST_F(DeliveredFiles, ALinkAtADeliveredNameIsNamedAndNothingGoesThroughIt) {
  for (const Delivered& d : DeliveredKinds()) {
    for (const Plant p : {Plant::kLink, Plant::kDanglingLink, Plant::kHardLink}) {
      const std::string file = d.file();
      SCOPED_TRACE(std::string(d.what) + (p == Plant::kLink           ? ", link"
                                          : p == Plant::kDanglingLink ? ", dangling link"
                                                                      : ", hard link"));
      PlantAt(file, p);
      ui::Scripted().Clear();
      gMessages.HasLastError = false;
      gMessages.LinksNamed.clear();
      EXPECT_FALSE(d.read());
      const std::vector<std::string> said = ui::Scripted().Texts(ui::Shown::kMessage);
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find(file), std::string::npos) << said[0];
      EXPECT_NE(said[0].find(p == Plant::kHardLink ? kSeveralNamesRefused : kLinkRefused), std::string::npos)
          << said[0];
      gMessages.HasLastError = false;
      EXPECT_FALSE(d.save());
      if (p == Plant::kDanglingLink)
        EXPECT_FALSE(fs::FileExists(Outside())) << "made through the dangling link";
      else
        EXPECT_EQ(test::ReadBytes(Outside()), "NON DEL PROGRAMMA\r\n");
      struct stat st;
      ASSERT_EQ(::lstat(file.c_str(), &st), 0);
      EXPECT_EQ(S_ISLNK(st.st_mode), p != Plant::kHardLink) << "the name stays as it was planted";
      ::unlink(file.c_str());
      TakeLinkRefusals();
    }
    // The file itself, as delivered: read and saved as before.
    EXPECT_TRUE(d.save()) << d.what;
    EXPECT_TRUE(d.read()) << d.what;
  }
}

}  // namespace
}  // namespace talvem
