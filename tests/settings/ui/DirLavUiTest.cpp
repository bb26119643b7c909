#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgDatPwo_Users.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "settings/TgDirLav.h"
#include "settings/ui/TgDirLav.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

QLineEdit* Edit(QDialog& d, const char* name) { return test::Child<QLineEdit>(&d, name); }

void Click(QDialog& d, const char* name) {
  auto* b = test::Child<QAbstractButton>(&d, name);
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

void SetText(QDialog& d, const char* name, const std::string& text) { Edit(d, name)->setText(ToQ(text)); }

class WorkFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.SysFolder = tmp_.Path();
    for (const char* folder : {"Archivi", "Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      fs::CreateDirectory(tmp_.File(folder));
    gFolders.ArchiveFolder = ".Archivi";
    gFolders.PdfFolder = ".Archivi\\Pdf";
    gFolders.DxfFolder = ".Archivi\\Dxf";
    ASSERT_TRUE(WriteDirLavoro());
    gFolders.ExportFolder = ".Archivi\\Export";
  }
  std::string SettingsBytes() const { return test::ReadBytes(tmp_.File(kWorkFolderSettingsName)); }
  // Access control on, and MARIO (password ROSSO, rights "LLBB") logged in:
  // a worker who is not the administrator.
  void LogInAWorkerWithTheParametersRight() {
    gDatPwo.LowHashLimits = true;
    TAccessUser& user = gDatPwo.Users[0];
    user.UserName = "MARIO";
    user.Password = *MakeStoredPassword("ROSSO");
    user.Rights = "LLBB";
    gAccess.AccessStartPolicy = true;
    ASSERT_TRUE(SaveAccessUsers());
    gAccess.CurrentUserName = "MARIO";
  }
  test::TempFolder tmp_;
};

// The work folder holds the users file: a user without the right to the
// parameters is refused the window as he is refused the parameters, and
// nothing is stored; with the right it opens.
TEST_F(WorkFolders, AUserWithoutTheParametersRightIsRefusedTheWindow) {
  TAccessUser& user = gDatPwo.Users[0];
  user.UserName = "MARIO";
  user.Active = true;
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  const std::string before = SettingsBytes();
  for (const char* rights : {"LBBB", "LNLL", ""}) {
    SCOPED_TRACE(rights);
    ui::Scripted().Clear();
    gMessages = {};
    user.Rights = rights;
    bool opened = false;
    test::OnNextDialog([&opened](QDialog& d) {
      opened = true;
      SetText(d, "Edit_DirServer", "/tmp/vuota");
      Click(d, "Button1_si");
    });
    EXPECT_FALSE(ShowWorkFolders());
    EXPECT_FALSE(opened);
    ui::ClearModalHandlers();
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              (std::vector<std::string>{"Utente non autorizzato all'utilizzo del modulo \"Parametri del Programma\""}));
    EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
    EXPECT_EQ(SettingsBytes(), before);
  }
  user.Rights = "BLBB";
  bool opened = false;
  test::OnNextDialog([&opened](QDialog& d) {
    opened = true;
    Click(d, "Button4_annulla");
  });
  EXPECT_FALSE(ShowWorkFolders());
  EXPECT_TRUE(opened);
}

// While access control is on the users file goes with the work folder: a
// worker with the parameters right who points it to an empty folder of his
// is refused (the administrator's login), and so is the administrator until
// the new folder holds a users file that reads whole (named); the dialog
// stays open and nothing is stored meanwhile. Other folders need no login.
TEST_F(WorkFolders, WhileAccessControlIsOnOnlyTheAdministratorMovesTheWorkFolderAndOnlyToAUsersFile) {
  ASSERT_NO_FATAL_FAILURE(LogInAWorkerWithTheParametersRight());
  const std::string users = test::ReadBytes(tmp_.File("Archivi/QelPkey.dat"));
  const std::string before = SettingsBytes();
  test::TempFolder mine;
  const std::string target = mine.File("QelPkey.dat");
  std::vector<std::string> passwords = {"", "ROSSO", "TORV PEL", "TORV PEL", "TORV PEL"};
  int asked = 0;
  SetAskLoginDialog([&](std::string& name, std::string& password) {
    ++asked;
    name = "AMMINISTRATORE";
    password = passwords.front();
    passwords.erase(passwords.begin());
    return !password.empty();
  });
  std::vector<bool> open;
  test::OnNextDialog([&](QDialog& d) {
    SetText(d, "Edit_DirServer", mine.Path());
    for (int i = 0; i < 3; ++i) {
      ui::Scripted().Clear();
      gMessages = {};
      Click(d, "Button1_si");
      open.push_back(d.isVisible());
      EXPECT_EQ(SettingsBytes(), before);
    }
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              (std::vector<std::string>{"ERRORE: File degli utenti non trovato: " + target +
                                        "\nCopiare il file degli utenti nella nuova cartella di lavoro, o disattivare "
                                        "il controllo accessi, prima di cambiarla"}));
    test::WriteBytes(target, users.substr(0, 500));
    ui::Scripted().Clear();
    gMessages = {};
    Click(d, "Button1_si");
    open.push_back(d.isVisible());
    EXPECT_NE(ui::Scripted().Texts(ui::Shown::kMessage).at(0).find("File degli utenti danneggiato: " + target),
              std::string::npos);
    test::WriteBytes(target, users);
    Click(d, "Button1_si");
  });
  EXPECT_TRUE(ShowWorkFolders());
  ui::ClearModalHandlers();
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(gFolders.ArchiveFolder, mine.Path());
  // The PDF folder alone asks nothing.
  test::OnNextDialog([&](QDialog& d) {
    SetText(d, "Edit_DirPdf", mine.Path());
    Click(d, "Button1_si");
  });
  EXPECT_TRUE(ShowWorkFolders());
  EXPECT_EQ(asked, 5);
  SetAskLoginDialog(nullptr);
}

// The dialog starts from the folders in force. A settings file changed on
// disk while the program runs (the work folder set by hand on its first
// line, another copy's PDF folder) waits for the next start, and keeps what
// the dialog did not change: OK of another folder writes that one alone.
TEST_F(WorkFolders, TheDialogStartsFromTheFoldersInForceAndKeepsWhatItDidNotChangeOnDisk) {
  constexpr std::size_t kFolder = 0, kPdf = 3;
  std::vector<std::string> lines = ReadTextLines(tmp_.File(kWorkFolderSettingsName)).value();
  lines[kFolder] = ".Altro";
  lines[kPdf] = ".Altro\\Pdf";
  test::WriteBytes(tmp_.File(kWorkFolderSettingsName), test::CrLf(lines));
  test::OnNextDialog([this](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Cartella di Lavoro");
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirServer")->text()), ".Archivi");
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirPdf")->text()), ".Archivi/Pdf");
    EXPECT_EQ(FromQ(Edit(d, "Edit_Dxf")->text()), ".Archivi/Dxf");
    EXPECT_EQ(FromQ(Edit(d, "Edit_Exp")->text()), ".Archivi/Export");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label_Dati")->text()), "Cartella Dati: " + tmp_.Path());
    EXPECT_EQ(FromQ(Edit(d, "Edit_Exp")->placeholderText()), "Cartella corrente");
    SetText(d, "Edit_Dxf", ".Archivi/Export");
    Click(d, "Button1_si");
  });
  EXPECT_TRUE(ShowWorkFolders());
  EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  EXPECT_EQ(gFolders.PdfFolder, ".Archivi\\Pdf");
  ReadDirLavoro();
  EXPECT_EQ(gFolders.ArchiveFolder, ".Altro");
  EXPECT_EQ(gFolders.PdfFolder, ".Altro\\Pdf");
  EXPECT_EQ(gFolders.DxfFolder, ".Archivi\\Export");
}

// While access control is on, a work folder written into the settings file
// on disk does not move the users file: the folder in force stays, and the
// move is asked of the administrator as any other.
TEST_F(WorkFolders, AWorkFolderChangedOnDiskDoesNotGetPastTheAdministrator) {
  ASSERT_NO_FATAL_FAILURE(LogInAWorkerWithTheParametersRight());
  test::TempFolder mine;
  gFolders.ArchiveFolder = mine.Path();
  ASSERT_TRUE(WriteDirLavoro());
  gFolders.ArchiveFolder = ".Archivi";
  int asked = 0;
  SetAskLoginDialog([&asked](std::string&, std::string&) {
    ++asked;
    return false;
  });
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirServer")->text()), ".Archivi");
    Click(d, "Button1_si");
  });
  EXPECT_FALSE(ShowWorkFolders());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  test::OnNextDialog([&mine](QDialog& d) {
    SetText(d, "Edit_DirServer", mine.Path());
    Click(d, "Button1_si");
    EXPECT_TRUE(d.isVisible());
    Click(d, "Button4_annulla");
  });
  EXPECT_FALSE(ShowWorkFolders());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  SetAskLoginDialog(nullptr);
}

// A job of bars started by another program under settings that say panels:
// the window leaves the session in bars, and the folders it stores go with
// the mode the file holds.
TEST_F(WorkFolders, AJobOfTheOtherModeKeepsItsModeAndTheFileItsOwn) {
  gGlobal.LinearMode = false;
  gGlobal.PanelMode = true;
  ASSERT_TRUE(WriteDirLavoro());
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  for (const char* button : {"Button4_annulla", "Button1_si"}) {
    SCOPED_TRACE(button);
    test::OnNextDialog([button](QDialog& d) {
      SetText(d, "Edit_DirPdf", ".Archivi/Dxf");
      Click(d, button);
    });
    ShowWorkFolders();
    EXPECT_TRUE(gGlobal.LinearMode);
    EXPECT_FALSE(gGlobal.PanelMode);
    EXPECT_FALSE(ReadStoredLinearMode());
  }
  ReadDirLavoro();
  EXPECT_EQ(gFolders.PdfFolder, ".Archivi\\Dxf");
  EXPECT_FALSE(gGlobal.LinearMode);
}

TEST_F(WorkFolders, OnlyTheExportFolderChangedIsSavedAndGivesFalse) {
  test::TempFolder elsewhere;
  test::OnNextDialog([&](QDialog& d) {
    SetText(d, "Edit_Exp", elsewhere.Path());
    Click(d, "Button1_si");
  });
  EXPECT_FALSE(ShowWorkFolders());
  EXPECT_EQ(gFolders.ExportFolder, elsewhere.Path());
}

TEST_F(WorkFolders, OkWithoutChangesWritesTheFileAgainAndGivesFalse) {
  fs::DeleteFile(tmp_.File(kWorkFolderSettingsName));
  gFolders.ArchiveFolder = ".Archivi";  // what the reader's defaults give as well
  test::OnNextDialog([](QDialog& d) { Click(d, "Button1_si"); });
  EXPECT_FALSE(ShowWorkFolders());
  EXPECT_FALSE(SettingsBytes().empty());
}

TEST_F(WorkFolders, AChangeOfTheWorkPdfOrDxfFolderGivesTrueCaseIncluded) {
  for (const char* field : {"Edit_DirServer", "Edit_DirPdf", "Edit_Dxf"}) {
    ASSERT_TRUE(WriteDirLavoro());
    const std::string old = field == std::string("Edit_DirServer") ? gFolders.ArchiveFolder
                            : field == std::string("Edit_DirPdf")  ? gFolders.PdfFolder
                                                                    : gFolders.DxfFolder;
    std::string changed = old;
    for (char& c : changed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    test::OnNextDialog([&](QDialog& d) {
      SetText(d, field, changed);
      Click(d, "Button1_si");
    });
    EXPECT_TRUE(ShowWorkFolders()) << field;
    ReadDirLavoro();
    EXPECT_NE(SettingsBytes().find(changed), std::string::npos) << field;
  }
}

// The pictures and the history copies go with the work folder from the
// moment it is moved (their folders made there); a change of another folder,
// or Cancel, leaves them where they were.
TEST_F(WorkFolders, PicturesAndHistoryFollowTheWorkFolderAtOnce) {
  SetImageAndHistoryFolders(true);
  test::TempFolder moved;
  const std::string before = tmp_.File("Archivi/");
  struct Case {
    const char* field;
    const char* button;
    std::string archive;  // where they go afterwards
  } cases[] = {
      {"Edit_DirPdf", "Button1_si", before},
      {"Edit_DirServer", "Button4_annulla", before},
      {"Edit_DirServer", "Button1_si", moved.Path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.button);
    test::OnNextDialog([&](QDialog& d) {
      SetText(d, c.field, moved.Path());
      Click(d, c.button);
    });
    ShowWorkFolders();
    EXPECT_EQ(ResolveFolder(GetHistoryFilePath("Storico.pdt")), c.archive + "Storico/Storico.pdt");
    EXPECT_EQ(ResolveFolder(GetImageFilePath("ALU.jpg")), c.archive + "Img/ALU.jpg");
    EXPECT_TRUE(fs::DirectoryExists(c.archive + "Storico"));
    EXPECT_TRUE(fs::DirectoryExists(c.archive + "Img"));
  }
}

TEST_F(WorkFolders, CancelStoresNothing) {
  const std::string before = SettingsBytes();
  test::OnNextDialog([](QDialog& d) {
    SetText(d, "Edit_DirServer", "/x/");
    SetText(d, "Edit_Exp", "/y/");
    Click(d, "Button4_annulla");
  });
  EXPECT_FALSE(ShowWorkFolders());
  EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  EXPECT_EQ(gFolders.ExportFolder, ".Archivi\\Export");
  EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(WorkFolders, TheDefaultButtonsTakeTheSubfolderWhenItExists) {
  fs::RemoveDirectory(tmp_.File("Archivi/Dxf"));
  test::OnNextDialog([](QDialog& d) {
    SetText(d, "Edit_DirPdf", "/a/");
    SetText(d, "Edit_Dxf", "/b/");
    Click(d, "JvXPButton9");
    Click(d, "JvXPButton4");
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirPdf")->text()), ".Archivi/Pdf");
    EXPECT_EQ(FromQ(Edit(d, "Edit_Dxf")->text()), ".Archivi") << "no Dxf sub-folder";
    SetText(d, "Edit_DirServer", "/z/");
    Click(d, "JvXPButton5");
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirServer")->text()), ".Archivi");
    Click(d, "Button4_annulla");
  });
  ShowWorkFolders();
}

TEST_F(WorkFolders, FoldersAreShownWithSlashesAndStoredInTheirFileForm) {
  fs::CreateDirectories(tmp_.File("Archivi/Disegni/Dxf"));
  test::TempFolder exported;
  test::OnNextDialog([&](QDialog& d) {
    // Typed with "/" as shown; the default button of a typed archive.
    SetText(d, "Edit_DirServer", ".Archivi/");
    Click(d, "JvXPButton9");
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirPdf")->text()), ".Archivi/Pdf");
    SetText(d, "Edit_DirServer", ".Archivi");
    SetText(d, "Edit_Dxf", ".Archivi/Disegni/Dxf");
    SetText(d, "Edit_Exp", exported.Path());
    Click(d, "Button1_si");
  });
  EXPECT_TRUE(ShowWorkFolders());
  EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  EXPECT_EQ(gFolders.PdfFolder, ".Archivi\\Pdf") << "left as shown: the text it came from";
  EXPECT_EQ(gFolders.DxfFolder, ".Archivi\\Disegni\\Dxf");
  EXPECT_EQ(gFolders.ExportFolder, exported.Path()) << "a full path from the root stays as typed";
  EXPECT_NE(SettingsBytes().find(".Archivi\\Disegni\\Dxf"), std::string::npos);

  // A Windows drive path and a stored folder with "/" itself.
  EXPECT_EQ(FolderTextStored("C:/Lavori/Pdf", ""), "C:\\Lavori\\Pdf");
  EXPECT_EQ(FolderTextShown("C:\\Lavori\\Pdf"), "C:/Lavori/Pdf");
  EXPECT_EQ(FolderTextStored(".Archivi/Pdf", ".Archivi/Pdf"), ".Archivi/Pdf") << "untouched";
}

// "OK" with a folder that is not there names it and offers to make it: "No"
// goes back to the dialog with nothing stored, "Si" makes it (with the
// folders above it) and stores.
TEST_F(WorkFolders, OkOnAMissingFolderOffersToMakeItOrToGoBack) {
  const std::string before = SettingsBytes();
  const std::string missing = tmp_.File("Nuovo/Lavori");
  test::OnNextDialog([&](QDialog& d) {
    SetText(d, "Edit_DirServer", missing);
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "Button1_si");
    EXPECT_TRUE(d.isVisible()) << "back in the dialog";
    EXPECT_FALSE(fs::DirectoryExists(missing));
    EXPECT_EQ(SettingsBytes(), before);
    EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
    ui::Scripted().QueueAnswer(ui::kYes);
    Click(d, "Button1_si");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(ShowWorkFolders());
  const auto asked = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].rfind("Cartella non trovata: " + missing + "\n", 0), 0u) << asked[0];
  EXPECT_TRUE(fs::DirectoryExists(missing));
  EXPECT_EQ(gFolders.ArchiveFolder, missing);
  EXPECT_NE(SettingsBytes().find(missing), std::string::npos);
}

TEST_F(WorkFolders, DefaultSubfolderOutsideTheDataFolderStaysAFullPath) {
  test::TempFolder other;
  fs::CreateDirectory(other.File("Export"));
  EXPECT_EQ(DefaultWorkSubfolder(other.Path(), "Export"), other.File("Export"));
  EXPECT_EQ(DefaultWorkSubfolder(other.Path(), "Dxf"), other.Path());
}

TEST_F(WorkFolders, ACancelledFolderChoiceKeepsTheText) {
  test::OnNextDialog([](QDialog& d) {
    test::OnNextDialog([](QDialog& chooser) { chooser.reject(); });
    Click(d, "JvXPButton2");
    EXPECT_EQ(FromQ(Edit(d, "Edit_DirPdf")->text()), ".Archivi/Pdf");
    Click(d, "Button4_annulla");
  });
  ShowWorkFolders();
}

}  // namespace
}  // namespace talvem
