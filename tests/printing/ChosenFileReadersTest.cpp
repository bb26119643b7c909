// Every window that reads a file a person names or picks reads it through the
// one read of a chosen name, which keeps the users file and the access log
// for access control alone: aimed at either (by its name, through a symbolic
// link, as another name of it), each reader gets nothing of it, says only
// "File riservato al programma, non aperto: " and the file, and keeps what
// it held. The readers of the windows above printing are all here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "core/TgDatPwo_Users.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgTabell2.h"
#include "exchange/TgImpTxt.h"
#include "materials/TgPrezzo.h"
#include "optimisation/TgScOttz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "printing/TgAStGrf.h"
#include "printing/TgCatMul.h"
#include "printing/TgModPdp.h"
#include "printing/TgStEtic.h"
#include "support/ProgramFolders.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A reader of a window: the extension its names take (empty: any name as
// typed), and whether it read nothing and kept what it held.
struct ChosenReader {
  const char* window;
  std::string ext;
  std::function<bool(const std::string& path)> readsNothing;
};

std::vector<ChosenReader> Readers() {
  return {
      {"value table, Importa", "",
       [](const std::string& path) {
         GridData grid(2, kValueTableSpareRows + 1);
         grid.SetCell(0, 1, "ROSSI");
         return LoadValueTable(grid, ChosenPath(path), false) == 0 && grid.Cell(0, 1) == "ROSSI" &&
                grid.Cell(0, 2).empty();
       }},
      {"labels, Importa and the name field", "etc",
       [](const std::string& path) { return !LoadLabelLayout(ChosenPath(path)); }},
      {"labels, Carica configurazione", "",
       [](const std::string& path) {
         gStEtic.Options.LayoutName = "Articoli";
         return !LoadLabelWindowConfig(ChosenPath(path)) && gStEtic.Options.LayoutName == "Articoli";
       }},
      {"template editor, Importa, and the documents", "MsR",
       [](const std::string& path) { return !LoadDocTemplate(ChosenPath(path)); }},
      {"tabular print, Carica", "",
       [](const std::string& path) {
         TTabularDialog dialog;
         dialog.Title = "Elenco";
         LoadTabularPrintConfig(ChosenPath(path), dialog);
         return dialog.Title == "Elenco";
       }},
      {"plan catalogue, Carica", "",
       [](const std::string& path) {
         TCatalogueOptions options = DefaultCatalogueOptions(false);
         const TCatalogueOptions before = options;
         bool bad = false;
         ReadCatalogueOptions(ChosenPath(path), options, bad);
         return !bad && options == before;
       }},
      {"optimisation kind, Carica", "",
       [](const std::string& path) {
         TOtzKindConfig config;
         return !LoadOtzKindConfigFile(ChosenPath(path), config);
       }},
      {"costs, Carica Configurazione and Preventivo da Caricare", "",
       [](const std::string& path) { return !LoadCostFile(ChosenPath(path), true); }},
      {"import window, Leggi, and the unattended import", "fpi",
       [](const std::string& path) {
         TImportParams params = DefaultImportParams(false);
         params.TextFile = "ordine.csv";
         return !LoadImportParams(ChosenPath(path), params) && params.TextFile == "ordine.csv";
       }},
      // A set that cannot be read leaves the defaults, as a missing one does.
      {"parameters window, Carica", "",
       [](const std::string& path) {
         ReadSystemParams(ChosenPath(path + ".manca"));
         const TDim kerf = gSysParams.Kerf;
         gSysParams.Kerf = kerf + 44;
         ReadSystemParams(ChosenPath(path));
         return gSysParams.Kerf == kerf;
       }},
  };
}

class ChosenFileReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    test::LayOutProgramFolder(tmp_.Path(), true);
    gFolders.ArchiveFolder = ".Archivi";
    ASSERT_TRUE(fs::CreateDirectories(GetArchiveFolder()));
    test::WriteBytes(GetArchiveFilePath("QelPkey.dat"), "hash di ogni utente\r\n");
    test::WriteBytes(GetArchiveFilePath("QelLog.dat"), "Inizio: MARIO\r\n");
    // Access control on, and MARIO at work with no right at all.
    gAccess.AccessStartPolicy = true;
    gDatPwo.Users[0].UserName = "MARIO";
    gDatPwo.Users[0].Rights = "BBBB";
    gAccess.CurrentUserName = "MARIO";
  }
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_, elsewhere_;
};

TEST_F(ChosenFileReaders, EachRefusesTheAccessFilesHoweverNamedAndKeepsWhatItHeld) {
  for (const char* own : {"QelPkey.dat", "QelLog.dat"}) {
    const std::string live = GetArchiveFilePath(own);
    for (const ChosenReader& reader : Readers()) {
      const std::string ext = reader.ext.empty() ? "txt" : reader.ext;
      const std::string soft = elsewhere_.File("nota." + ext);
      const std::string hard = elsewhere_.File("copia." + ext);
      std::vector<std::string> names = {soft, hard};
      if (reader.ext.empty()) names.push_back(live);
      for (const std::string& name : names) {
        SCOPED_TRACE(std::string(reader.window) + ": " + name + " -> " + own);
        if (name == soft) ASSERT_EQ(::symlink(live.c_str(), soft.c_str()), 0);
        if (name == hard) ASSERT_EQ(::link(live.c_str(), hard.c_str()), 0);
        ui::Scripted().Clear();
        gMessages.HasLastError = false;
        EXPECT_TRUE(reader.readsNothing(name));
        EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: File riservato al programma, non aperto: " + name});
        EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kNotice).empty()) << "no other word, such as not found";
        ::unlink(soft.c_str());
        ::unlink(hard.c_str());
      }
    }
  }
  EXPECT_EQ(test::ReadBytes(GetArchiveFilePath("QelPkey.dat")), "hash di ogni utente\r\n");
}

}  // namespace
}  // namespace talvem
