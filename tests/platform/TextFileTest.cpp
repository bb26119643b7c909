#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

TEST(Cp1252, RoundTripsEveryByteThroughUtf8) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, LiteralAndCaseCountCharacters) {
  const std::string citta = "Città"_cp;
  EXPECT_EQ(citta, "Citt\xE0");
  EXPECT_EQ(citta.size(), 5u);
  EXPECT_EQ(UpperText(citta), "CITT\xC0");
  EXPECT_EQ(LowerText("\xC8\x8A\x9F"), "\xE8\x9A\xFF");  // È Š Ÿ
  EXPECT_EQ(Utf8ToCp1252("€ ✓"), "\x80 ?");               // the tick is not in the code page
  EXPECT_TRUE(SameTextCI("citt\xE0", "CITT\xC0"));
}

TEST(Cp1252, ExternalTextIsUtf8OnlyWhenValid) {
  EXPECT_EQ(DecodeExternalText("Citt\xC3\xA0"), "Citt\xE0");  // valid UTF-8
  EXPECT_EQ(DecodeExternalText("Citt\xE0"), "Citt\xE0");      // not UTF-8: already 1252
  EXPECT_EQ(DecodeExternalText("plain"), "plain");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
}

TEST(TextFile, WritesWindows1252WithCrLf) {
  test::TempFolder dir;
  ASSERT_TRUE(WriteTextLines(dir.File("a.txt"), {"Città"_cp}));
  EXPECT_EQ(test::ReadBytes(dir.File("a.txt")), std::string("\x43\x69\x74\x74\xE0\x0D\x0A"));
}

TEST(TextFile, ReadsLfUtf8AndCrLfAlike) {
  test::TempFolder dir;
  test::WriteBytes(dir.File("lf.txt"), "Citt\xC3\xA0\nB\n\nC");
  test::WriteBytes(dir.File("crlf.txt"), "Citt\xE0\r\nB\r\n\r\nC\r\n");
  const std::vector<std::string> want = {"Citt\xE0", "B", "", "C"};
  EXPECT_EQ(ReadTextLines(dir.File("lf.txt")).value(), want);
  EXPECT_EQ(ReadTextLines(dir.File("crlf.txt")).value(), want);
  EXPECT_FALSE(ReadTextLines(dir.File("missing.txt")).has_value());
}

// UTF-16 with its byte-order mark (a spreadsheet's "Unicode text") is read
// into the code page, "?" for what the code page lacks.
TEST(TextFile, ReadsUtf16AfterItsMark) {
  test::TempFolder dir;
  // "Città €", then a tick (U+2713) and a clef (U+1D11E, a surrogate pair).
  const char32_t text[] = {U'C', U't', 0xE0, U' ', 0x20AC, U'\r', U'\n', 0x2713, 0x1D11E, U'x'};
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  const auto put = [&](char16_t u) {
    le += static_cast<char>(u & 0xFF);
    le += static_cast<char>(u >> 8);
    be += static_cast<char>(u >> 8);
    be += static_cast<char>(u & 0xFF);
  };
  for (const char32_t u : text) {
    if (u > 0xFFFF) {
      put(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
      put(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
    } else {
      put(static_cast<char16_t>(u));
    }
  }
  test::WriteBytes(dir.File("le.txt"), le);
  test::WriteBytes(dir.File("be.txt"), be);
  const std::vector<std::string> want = {"Ct\xE0 \x80", "??x"};
  EXPECT_EQ(ReadTextLines(dir.File("le.txt")).value(), want);
  EXPECT_EQ(ReadTextLines(dir.File("be.txt")).value(), want);
  EXPECT_EQ(ReadForeignTextLines(dir.File("le.txt")).value(), want);
  test::WriteBytes(dir.File("odd.txt"), std::string("\xFF\xFE" "A\0\x3D\xD8" "B", 7));  // a lone half, then an odd byte
  EXPECT_EQ(ReadTextFile(dir.File("odd.txt")).value(), "A??");
}

// A folder is no file to read, and a file holding a NUL byte (a program, a
// picture, UTF-16 without its mark) is no text written by another program.
TEST(TextFile, AFolderIsNotReadAndAForeignTextHoldsNoNul) {
  test::TempFolder dir;
  ASSERT_TRUE(fs::CreateDirectories(dir.File("cartella")));
  EXPECT_FALSE(ReadBinaryFile(dir.File("cartella")).has_value());
  EXPECT_FALSE(ReadTextLines(dir.File("cartella")).has_value());
  EXPECT_FALSE(ReadForeignTextLines(dir.File("cartella")).has_value());
  EXPECT_NE(LastFileErrno(), 0);
  test::WriteBytes(dir.File("prog"), std::string("\x7F" "ELF\x02\x01", 6) + std::string(8, '\0') + "Anta;2\r\n");
  test::WriteBytes(dir.File("utf16"), std::string("A\0;\0" "2\0", 6));
  for (const char* name : {"prog", "utf16"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadForeignTextLines(dir.File(name)).has_value());
    EXPECT_NE(LastFileErrno(), 0);
    EXPECT_TRUE(ReadTextLines(dir.File(name)).has_value()) << "the program's own files as before";
  }
  test::WriteBytes(dir.File("testo.csv"), "Anta;MDF;2\r\nFianco;MDF;4");
  EXPECT_EQ(ReadForeignTextLines(dir.File("testo.csv")).value(),
            (std::vector<std::string>{"Anta;MDF;2", "Fianco;MDF;4"}));
  EXPECT_EQ(LastFileErrno(), 0);
}

TEST(TextFile, FailedWriteKeepsTheOldFile) {
  test::TempFolder dir;
  ASSERT_TRUE(WriteTextLines(dir.File("keep.txt"), {"old"}));
  // A writer dropped before Commit leaves the old contents.
  {
    TextFileWriter w(dir.File("keep.txt"));
    w.Line("new");
  }
  EXPECT_EQ(test::ReadBytes(dir.File("keep.txt")), "old\r\n");
  // A target in a missing folder fails and leaves nothing behind.
  EXPECT_FALSE(WriteTextLines(dir.File("nofolder/x.txt"), {"x"}));
  EXPECT_FALSE(LastFileError().empty());
  EXPECT_EQ(fs::ListFiles(dir.Path()), std::vector<std::string>{"keep.txt"});
}

// The folder's entries other than the given ones (temporary files left behind).
std::vector<std::string> Others(const test::TempFolder& dir, std::vector<std::string> expected) {
  std::vector<std::string> out;
  for (const std::string& f : fs::ListFiles(dir.Path()))
    if (std::find(expected.begin(), expected.end(), f) == expected.end()) out.push_back(f);
  return out;
}

TEST(TextFile, AFailedRenameLeavesNoTemporaryFile) {
  test::TempFolder dir;
  ASSERT_TRUE(fs::CreateDirectory(dir.File("cartella")));
  EXPECT_FALSE(WriteTextLines(dir.File("cartella"), {"x"}));  // a folder is not replaced by a file
  EXPECT_TRUE(fs::DirectoryExists(dir.File("cartella")));
  EXPECT_TRUE(Others(dir, {}).empty());
}

// A link placed where the temporary file used to go is never written through,
// and the target's permissions stay.
TEST(TextFile, TheTemporaryFileIsNewAndPrivateToTheSave) {
  test::TempFolder dir;
  test::WriteBytes(dir.File("vittima.txt"), "intatto");
  ASSERT_EQ(::symlink(dir.File("vittima.txt").c_str(), dir.File("a.txt.tmp~").c_str()), 0);
  test::WriteBytes(dir.File("a.txt"), "old");
  ASSERT_EQ(::chmod(dir.File("a.txt").c_str(), 0640), 0);
  ASSERT_TRUE(WriteTextLines(dir.File("a.txt"), {"new"}));
  EXPECT_EQ(test::ReadBytes(dir.File("vittima.txt")), "intatto");
  EXPECT_EQ(test::ReadBytes(dir.File("a.txt")), "new\r\n");
  struct stat st;
  ASSERT_EQ(::stat(dir.File("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Others(dir, {"a.txt", "vittima.txt"}), std::vector<std::string>{"a.txt.tmp~"});
}

// A target that is a link keeps the link: the file it names gets the text.
// A name a person chose.
TEST(TextFile, ASaveThroughALinkWritesTheFileItNames) {
  test::TempFolder dir;
  ASSERT_TRUE(fs::CreateDirectory(dir.File("vero")));
  test::WriteBytes(dir.File("vero/dati.txt"), "old");
  ASSERT_EQ(::symlink("vero/dati.txt", dir.File("link.txt").c_str()), 0);
  ASSERT_TRUE(WriteTextLines(ChosenPath(dir.File("link.txt")), {"new"}));
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(test::ReadBytes(dir.File("vero/dati.txt")), "new\r\n");
  // A link to a file not there yet creates that file.
  ASSERT_EQ(::symlink(dir.File("vero/nuovo.txt").c_str(), dir.File("nuovo.txt").c_str()), 0);
  ASSERT_TRUE(WriteTextLines(ChosenPath(dir.File("nuovo.txt")), {"primo"}));
  EXPECT_EQ(test::ReadBytes(dir.File("vero/nuovo.txt")), "primo\r\n");
  EXPECT_TRUE(Others(dir, {"link.txt", "nuovo.txt"}).empty());
}

// A writer killed anywhere in a save leaves the old file or the new one,
// whole; what a killed save leaves behind goes with the next save.
TEST(TextFile, AWriterKilledInTheMiddleOfASaveLeavesTheOldOrTheNewFileWhole) {
  test::TempFolder dir;
  const std::string target = dir.File("dati.txt");
  const std::string a(300000, 'a'), b(200000, 'b');
  ASSERT_TRUE(WriteFileAtomic(target, a));
  int killedMidway = 0;
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) WriteFileAtomic(target, i % 2 ? a : b);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 1500));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string now = test::ReadBytes(target);
    EXPECT_TRUE(now == a || now == b) << "a torn file of " << now.size() << " bytes";
    killedMidway += Others(dir, {"dati.txt"}).empty() ? 0 : 1;
    ASSERT_TRUE(WriteFileAtomic(target, a));
    EXPECT_TRUE(Others(dir, {"dati.txt"}).empty()) << "a killed save's temporary file stays";
  }
  RecordProperty("KilledWithATemporaryFile", killedMidway);
}

TEST(TextFile, AppendCreatesAndAppends) {
  test::TempFolder dir;
  ASSERT_TRUE(AppendTextLine(dir.File("log.txt"), "one"));
  ASSERT_TRUE(AppendTextLine(dir.File("log.txt"), "two"));
  EXPECT_EQ(test::ReadBytes(dir.File("log.txt")), "one\r\ntwo\r\n");
}

// A log that the copies of every user sharing the folder append to: a new
// one is made as the program's other files are (the umask decides), and can
// then be written by each class of users that can write in the folder. A log
// that is there keeps its permissions.
TEST(TextFile, ANewLogCanBeWrittenByWhoeverCanWriteTheFolder) {
  struct Case {
    mode_t umask, folder, file;
  };
  const Case cases[] = {
      {022, 0755, 0644}, {022, 0775, 0664}, {022, 0777, 0666}, {077, 0770, 0660}, {022, 0766, 0644},
  };
  for (const Case& c : cases) {
    test::TempFolder dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), c.folder), 0);
    const mode_t old = umask(c.umask);
    const bool appended = AppendTextLine(dir.File("ErrorNumGlobal.tmp"), "one");
    umask(old);
    ASSERT_TRUE(appended);
    struct stat st {};
    ASSERT_EQ(stat(dir.File("ErrorNumGlobal.tmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << "umask " << c.umask << ", folder " << c.folder;
    ASSERT_EQ(chmod(dir.File("ErrorNumGlobal.tmp").c_str(), 0640), 0);
    ASSERT_TRUE(AppendTextLine(dir.File("ErrorNumGlobal.tmp"), "two"));
    ASSERT_EQ(stat(dir.File("ErrorNumGlobal.tmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(chmod(dir.Path().c_str(), 0700), 0);
  }
}

TEST(FileSystem, BackslashPathsAndCaseInsensitiveNames) {
  test::TempFolder dir;
  ASSERT_TRUE(fs::CreateDirectory(dir.Path() + "Dati"));
  ASSERT_TRUE(WriteTextLines(dir.Path() + "Dati/Materiali.TdM", {"x"}));
  EXPECT_TRUE(fs::DirectoryExists(dir.Path() + "Dati\\"));
  EXPECT_TRUE(fs::FileExists(dir.Path() + "Dati\\Materiali.TdM"));
  EXPECT_TRUE(fs::FileExists(dir.Path() + "DATI\\materiali.tdm"));
  EXPECT_EQ(fs::OsPath(dir.Path() + "dati\\MATERIALI.tdm"), dir.Path() + "Dati/Materiali.TdM");
  EXPECT_TRUE(fs::IsAbsolutePath("C:\\P\\Dati"));
  EXPECT_TRUE(fs::IsAbsolutePath("/tmp"));
  EXPECT_FALSE(fs::IsAbsolutePath("Archivi\\a.pnl"));
}

TEST(FileSystem, CopyRefusesToCopyAFileOntoItself) {
  test::TempFolder dir;
  ASSERT_TRUE(fs::CreateDirectory(dir.Path() + "Sub"));
  ASSERT_TRUE(WriteTextLines(dir.File("Sub/a.txt"), {"data"}));
  EXPECT_FALSE(fs::CopyFile(dir.File("Sub/a.txt"), dir.Path() + "SUB\\A.TXT"));
  EXPECT_EQ(test::ReadBytes(dir.File("Sub/a.txt")), "data\r\n");
  EXPECT_TRUE(fs::CopyFile(dir.File("Sub/a.txt"), dir.File("b.txt")));
  EXPECT_EQ(test::ReadBytes(dir.File("b.txt")), "data\r\n");
}

TEST(FileSystem, WildcardMasks) {
  EXPECT_TRUE(fs::MatchesMask("Slz_123_Tmp.pdt", "slz_*.PDT"));
  EXPECT_TRUE(fs::MatchesMask("a.b", "?.?"));
  EXPECT_FALSE(fs::MatchesMask("ab.c", "?.c"));
  EXPECT_TRUE(fs::MatchesMask("anything", "*"));
}

}  // namespace
}  // namespace talvem
