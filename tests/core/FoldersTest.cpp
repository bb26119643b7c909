/*
 * Checks the folder and file-name helpers against a program folder that test::LayOutProgramFolder
 * builds inside a temporary folder, with or without a "Dati" subfolder. The Folders fixture lays
 * the folder out and then fills the archive, image and history folders of the global gFolders. As
 * a result, a name that starts with a point expands under the data folder. Messages the helpers
 * show go to the scripted UI and are read back through Errors(). gFolders and gInterp are globals,
 * so a value a test sets stays until something writes it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/ProgramFolders.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A program folder in a temporary folder, laid out with or without "Dati".
class Folders : public ::testing::Test {
 protected:
  // Order matters here. The layout comes first so that GetSubfolder can expand ".Archivi" under
  // the data folder. The archive folder is set before the image and history folders are derived
  // from it. Those two are stored already expanded, e.g. <data>Archivi/Img, as the first test
  // checks.
  void LayOut(bool withDati) {
    test::LayOutProgramFolder(tmp_.Path(), withDati);
    gFolders.ArchiveFolder = ".Archivi";
    gFolders.ImageFolder = GetSubfolder(gFolders.ArchiveFolder, "Img");
    gFolders.HistoryFolder = GetSubfolder(gFolders.ArchiveFolder, "Storico");
  }
  std::string Data() const { return gFolders.DataFolder; }
  // Texts of the message boxes shown through the scripted UI; the tests expect either none or
  // exactly one, naming the bad path.
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  // Path() ends with a separator, so names are appended to it directly.
  test::TempFolder tmp_;
};

TEST_F(Folders, DotFoldersLieInTheDataFolderWithAndWithoutDati) {
  for (bool withDati : {true, false}) {
    LayOut(withDati);
    // With "Dati" the data folder is that subfolder; without it, the program folder itself.
    const std::string data = withDati ? tmp_.Path() + "Dati/" : tmp_.Path();
    EXPECT_EQ(Data(), data);
    EXPECT_EQ(ExpandDotFolder(".Archivi"), data + "Archivi");
    EXPECT_EQ(JoinPath(".Archivi", "a.pnl"), data + "Archivi/a.pnl");
    EXPECT_EQ(JoinPath("", "a.pnl"), data + "a.pnl");
    EXPECT_EQ(GetSubfolder(".Archivi", "Pdf"), data + "Archivi/Pdf");
    EXPECT_EQ(GetPdfSubfolder(".Archivi\\"), data + "Archivi/Pdf");
    EXPECT_EQ(GetArchiveFolder(), data + "Archivi");
    EXPECT_EQ(gFolders.ImageFolder, data + "Archivi/Img");
    EXPECT_EQ(GetHistoryFilePath("PT_1.pdt"), data + "Archivi/Storico/PT_1.pdt");
    // System files go to a Sys folder only in the Dati layout. Temporary files then go under the
    // program folder's Altri/Tmp, outside the data folder.
    EXPECT_EQ(GetSysFilePath("Tg_Sys.dat"), (withDati ? data + "Sys/" : data) + "Tg_Sys.dat");
    EXPECT_EQ(GetTmpFilePath("x.tmp"), (withDati ? tmp_.Path() + "Altri/Tmp/" : data) + "x.tmp");
    // A blank folder name stands for the data folder.
    EXPECT_EQ(ResolveFolder(" "), data);
    // The reverse direction writes the Windows form, with a leading point and a backslash.
    EXPECT_EQ(MakeDataRelativeOn(data + "Archivi/Pdf"), ".Archivi\\Pdf");
    // "." alone is the data folder: no blank file name to report.
    EXPECT_EQ(ExpandDotFolder("."), data);
    EXPECT_EQ(ExpandDotFolder(". "), data);
    EXPECT_EQ(JoinPath(".", "a.pnl"), data + "a.pnl");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
  }
}

TEST_F(Folders, PathsWrittenWithBackslashesResolveOnDisk) {
  LayOut(true);
  // The file on disk is Piano.PDF, while the lookups below spell it in other cases.
  ASSERT_TRUE(fs::CreateDirectories(Data() + "Archivi/Pdf"));
  test::WriteBytes(Data() + "Archivi/Pdf/Piano.PDF", "x");

  const std::string path = JoinPath(".Archivi\\Pdf", "piano.pdf");
  EXPECT_EQ(path, Data() + "Archivi/Pdf/piano.pdf");
  EXPECT_TRUE(fs::FileExists(path));  // found without regard to case
  // The returned path keeps the spelling given, not the one on disk, and the folder's trailing
  // backslash is not doubled.
  EXPECT_EQ(ChooseExistingFile(JoinPath(".ARCHIVI\\pdf\\", "PIANO.pdf"), "alt"),
            Data() + "ARCHIVI/pdf/PIANO.pdf");
  // An existing folder comes back as written, in its dot form; a missing one gives the
  // alternative.
  EXPECT_EQ(ChooseExistingFolder(".Archivi\\Pdf", "alt"), ".Archivi\\Pdf");
  EXPECT_EQ(ChooseExistingFolder(".Archivi\\Dxf", "alt"), "alt");
  EXPECT_EQ(ChooseExistingFile(Data() + "none", "alt"), "alt");
  // With true the first name is returned even when the file is missing; with false a missing file
  // falls back to the alternative.
  EXPECT_EQ(ChooseFileToOpen(true, Data() + "none", "alt"), Data() + "none");
  EXPECT_EQ(ChooseFileToOpen(false, Data() + "none", "alt"), "alt");
}

TEST_F(Folders, BareFileNamesGoToTheArchiveFolder) {
  LayOut(true);
  // Only a bare name goes into the archive folder. A name with any separator, a leading '/' or a
  // drive colon is returned untouched.
  EXPECT_EQ(GetArchiveFilePath("a.pnl"), Data() + "Archivi/a.pnl");
  EXPECT_EQ(ResolveArchiveFilePath("a.pnl"), Data() + "Archivi/a.pnl");
  EXPECT_EQ(ResolveArchiveFilePath("sub\\a.pnl"), "sub\\a.pnl");
  EXPECT_EQ(ResolveArchiveFilePath("sub/a.pnl"), "sub/a.pnl");
  EXPECT_EQ(ResolveArchiveFilePath("/x/a.pnl"), "/x/a.pnl");
  EXPECT_EQ(ResolveArchiveFilePath("C:a.pnl"), "C:a.pnl");

  // A work folder outside the data folder is a path as it stands.
  gFolders.ArchiveFolder = tmp_.Path() + "Lavori";
  EXPECT_EQ(GetArchiveFilePath("a.pnl"), tmp_.Path() + "Lavori/a.pnl");
  EXPECT_EQ(GetArchiveFolder(), tmp_.Path() + "Lavori");
  // An empty archive folder means the data folder itself.
  gFolders.ArchiveFolder = "";
  EXPECT_EQ(GetArchiveFolder(), Data());
  EXPECT_EQ(GetArchiveFilePath("a.pnl"), Data() + "a.pnl");
}

TEST_F(Folders, AbsoluteNamesStayAsTheyAre) {
  LayOut(true);
  // A leading '/', '\' or drive letter keeps a name as it stands. A relative name with a backslash
  // is still joined under the data folder, while JoinPathKeepAbs keeps it too.
  EXPECT_EQ(JoinPath("", "/x/a.pnl"), "/x/a.pnl");
  EXPECT_EQ(JoinPath("", "D:\\x\\a.pnl"), "D:\\x\\a.pnl");
  EXPECT_EQ(JoinPath("", "\\x\\a.pnl"), "\\x\\a.pnl");
  EXPECT_EQ(JoinPath("", "sub\\a.pnl"), Data() + "sub/a.pnl");
  EXPECT_EQ(JoinPathKeepAbs(".Archivi", "sub\\a.pnl"), "sub\\a.pnl");
  EXPECT_EQ(JoinPathKeepAbs(".Archivi", "a.pnl"), Data() + "Archivi/a.pnl");
  // A trailing separator of either kind is not doubled, and JoinPathPlain adds no data folder to
  // an empty folder.
  EXPECT_EQ(JoinPath("/w/", "a"), "/w/a");
  EXPECT_EQ(JoinPath("/w\\", "a"), "/w/a");
  EXPECT_EQ(JoinPathPlain("", "a"), "a");
  EXPECT_EQ(JoinPathPlain("/w", "a"), "/w/a");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Folders, ABlankFileNameIsReportedAndReplaced) {
  LayOut(true);
  // A blank name becomes "Temp", and one message names the folder it was meant for.
  EXPECT_EQ(JoinPath("/w", " "), "/w/Temp");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "ERRORE: Nome File Vuoto \"/w\"");
  // With folder and name both empty, the data folder takes the place of the folder.
  EXPECT_EQ(JoinPathKeepAbs("", ""), Data() + "Temp");
}

TEST_F(Folders, DataRelativeTextsKeepTheWindowsForm) {
  LayOut(true);
  EXPECT_EQ(MakeDataRelativeOn(Data() + "Archivi/Pdf"), ".Archivi\\Pdf");
  // The data-folder prefix matches without regard to case. Below, it also matches with backslashes
  // and a trailing blank.
  EXPECT_EQ(MakeDataRelativeOn(UpperText(Data()) + "Archivi/Pdf"), ".Archivi\\Pdf");
  std::string backslashed = Data();
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  EXPECT_EQ(MakeDataRelativeOn(backslashed + "Archivi\\Pdf "), ".Archivi\\Pdf");
  // The data folder itself gives an empty text; a path outside it stays as it is.
  EXPECT_EQ(MakeDataRelativeOn(Data()), "");
  EXPECT_EQ(MakeDataRelativeOn("/other/Pdf"), "/other/Pdf");
  EXPECT_EQ(MakeDataRelativeIf(Data() + "x", false), Data() + "x");
  // The flag chooses between the full path and the dot form.
  EXPECT_EQ(MakeDataRelativeIf(Data() + "x", true), ".x");
  // Back and forth.
  const std::string folder = Data() + "Archivi/Città"_cp;
  // Expanding the dot form gives back the same folder, accented letter included.
  EXPECT_EQ(ExpandDotFolder(MakeDataRelativeOn(folder)), folder);
  // With no data folder set, nothing is made relative.
  gFolders.DataFolder = "";
  EXPECT_EQ(MakeDataRelativeOn("/x/y"), "/x/y");
}

TEST_F(Folders, ParentAndTrailingSeparators) {
  // The parent keeps a trailing separator whether or not the input had one. Blanks around the path
  // are dropped, and a name with no separator has no parent.
  EXPECT_EQ(GetParentFolder("C:\\a\\b\\"), "C:\\a\\");
  EXPECT_EQ(GetParentFolder("C:\\a\\b"), "C:\\a\\");
  EXPECT_EQ(GetParentFolder(" /a/b/ "), "/a/");
  EXPECT_EQ(GetParentFolder("abc"), "");
  // A '/' is added when missing, an existing '/' or '\' is kept, and an empty text stays empty.
  EXPECT_EQ(AddTrailingBackslash("/a"), "/a/");
  EXPECT_EQ(AddTrailingBackslash("/a/"), "/a/");
  EXPECT_EQ(AddTrailingBackslash("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(AddTrailingBackslash(""), "");
  EXPECT_EQ(ResolveFolderOfFile("x", "/a/b/c.pnl"), "/a/b");
}

TEST(FileNames, Extensions) {
  // Only the last point counts. A seven-character suffix is replaced as an extension. An
  // eleven-character one is kept and the new extension appended, though GetExtOrDefault still
  // returns it.
  EXPECT_EQ(SetFileExt("plan.old.pdt", "pdo"), "plan.old.pdo");
  EXPECT_EQ(SetFileExt("name.verylongext", "txt"), "name.verylongext.txt");
  EXPECT_EQ(SetFileExt("name.sevench", "txt"), "name.txt");
  EXPECT_EQ(SetFileExt(" ", "txt"), "");
  EXPECT_EQ(AddExtIfMissing("a.b", "txt"), "a.b");
  EXPECT_EQ(AddExtIfMissing("ab", "txt"), "ab.txt");
  EXPECT_EQ(AddExtIfMissing("", "txt"), "");
  // FindExtDot gives the 1-based position of the point, or 0 when there is none.
  EXPECT_EQ(FindExtDot("a.b"), 2);
  EXPECT_EQ(FindExtDot("abc"), 0);
  EXPECT_EQ(StripFileExt("C:\\P\\plan.old.pdt"), "C:\\P\\plan.old");
  EXPECT_EQ(GetExtNoDot("a.Lnl"), "Lnl");
  EXPECT_EQ(GetExtNoDot("a"), "");
  EXPECT_EQ(GetExtOrDefault("a", "dat"), "dat");
  EXPECT_EQ(GetExtOrDefault("a.verylongext", "dat"), "verylongext");
  EXPECT_EQ(ChangeFileExtTo("a.b.c", "d"), "a.b.d");
  EXPECT_EQ(ChangeFileExtTo("/x.d/file", "txt"), "/x.d/file.txt");
  EXPECT_EQ(GetFileBaseName("C:\\a\\plan.old.pdt"), "plan.old");
  EXPECT_EQ(GetFileBaseName("/a/b/Città.pnl"_cp), "Città"_cp);
  EXPECT_EQ(GetFileNamePart("x\\y.z"), "y.z");
  EXPECT_EQ(GetFileDir("/a/b/c.txt"), "/a/b");
  // A root folder keeps its separator; a bare name has no folder.
  EXPECT_EQ(GetFileDir("C:\\b.txt"), "C:\\");
  EXPECT_EQ(GetFileDir("/c.txt"), "/");
  EXPECT_EQ(GetFileDir("c.txt"), "");
  // The accented letter, '/' and '.' are dropped here, while blanks, digits, '-' and '_' stay.
  EXPECT_EQ(KeepFileNameChars("Città 1/2"_cp), "Citt 12");
  EXPECT_EQ(KeepFileNameChars("a-b_c.d"), "a-b_cd");
}

// Linux program folders usually sit under a hidden folder ("~/.local"): its
// point is no extension of the file.
TEST(FileNames, PointsInFolderNamesAreNoExtension) {
  // Each helper looks for the point only in the last part of the path.
  EXPECT_EQ(FindExtDot("/h/.cfg/ab"), 0);
  EXPECT_EQ(SetFileExt("/h/.cfg/ab", "txt"), "/h/.cfg/ab.txt");
  EXPECT_EQ(StripFileExt("/h/.x/ab"), "/h/.x/ab");
  EXPECT_EQ(GetFileBaseName("/h/.x/ab"), "ab");
  EXPECT_EQ(AddExtIfMissing("/home/u/.local/share/talvem/Dati/ab", "txt"),
            "/home/u/.local/share/talvem/Dati/ab.txt");
  EXPECT_EQ(SetFileExt("/h/.x/ab.pnl", "pno"), "/h/.x/ab.pno");
}

TEST_F(Folders, HelpFilesByLanguage) {
  LayOut(true);
  // With the language index as the fixture leaves it, help comes from Help_en; index 1 uses Help.
  // The number is padded to two digits, and longer numbers stay as they are.
  EXPECT_EQ(GetHelpRtfPath("X", 3), tmp_.Path() + "Help_en/X03.rtf");
  gInterp.LanguageIndex = 1;
  EXPECT_EQ(GetHelpRtfPath("X", 12), tmp_.Path() + "Help/X12.rtf");
  EXPECT_EQ(GetHelpRtfPath("X", 1031), tmp_.Path() + "Help/X1031.rtf");
  // Once a copy exists under Altri/Help, it is chosen over the program folder's Help.
  ASSERT_TRUE(fs::CreateDirectories(gFolders.AltriFolder + "Help"));
  test::WriteBytes(gFolders.AltriFolder + "Help/X12.rtf", "{\\rtf1}");
  EXPECT_EQ(GetHelpRtfPath("X", 12), gFolders.AltriFolder + "Help/X12.rtf");
  EXPECT_EQ(GetHelpFilePath("X03.rtf"), tmp_.Path() + "Help/X03.rtf");
  EXPECT_EQ(GetAltriHelpFilePath("a.rtf"), gFolders.AltriFolder + "Help/a.rtf");
}

TEST_F(Folders, FoldersAndFilesOnDisk) {
  LayOut(true);
  // A blank name is refused with no message.
  EXPECT_FALSE(EnsureFolder(" "));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(EnsureFolder(Data() + "Nuova"));
  EXPECT_TRUE(fs::DirectoryExists(Data() + "Nuova"));
  // An existing folder, trailing separator and all, counts as success.
  EXPECT_TRUE(EnsureFolder(Data() + "Nuova/"));
  // One level only.
  EXPECT_FALSE(EnsureFolder(Data() + "a/b"));
  // A missing parent is not created: the call fails and reports the full path once.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "ERRORE: Nella creazione della directory: " + Data() + "a/b");

  test::WriteBytes(Data() + "VisDebug.dat", "x");
  DeleteVisDebugFile();
  EXPECT_FALSE(fs::FileExists(Data() + "VisDebug.dat"));
  // A missing file is no error.
  DeleteFileIfExists(Data() + "none");

  const std::string before = fs::CurrentDirectory();
  ChangeToDataFolder();
  EXPECT_TRUE(fs::SameFile(fs::CurrentDirectory(), Data()));
  // The working directory is process-wide, so it is put back for later tests.
  fs::SetCurrentDirectory(before);
}

TEST_F(Folders, FileInFolder) {
  LayOut(true);
  // Only the base name of the source path is kept, with the new extension, inside the expanded
  // folder.
  EXPECT_EQ(BuildFileInFolder(".Archivi", "/x/y/Piano 1.pdt", "pdo"), Data() + "Archivi/Piano 1.pdo");
  EXPECT_EQ(GetImageFilePath("Legno.jpg"), Data() + "Archivi/Img/Legno.jpg");
  EXPECT_EQ(GetDataFilePath("a"), Data() + "a");
  EXPECT_EQ(GetProgramFilePath("a"), tmp_.Path() + "a");
  EXPECT_EQ(GetAltriFilePath("a"), tmp_.Path() + "Altri/a");
  // With an empty base the Dxf subfolder stays relative; the Export one is joined to the given
  // folder.
  EXPECT_EQ(GetDxfSubfolder(""), "Dxf");
  EXPECT_EQ(GetExportSubfolder("/w/"), "/w/Export");
}

}  // namespace
}  // namespace talvem
