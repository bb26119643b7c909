/*
 * Tests message boxes, warnings, questions and the error log against the scripted UI backend and a
 * fake clock. Each test points gFolders.DataFolder at a temporary folder, so ErrorNumGlobal.tmp is
 * written there, and installs the clock, whose time stamps the log lines and drives the
 * three-second repeat rule for errors. Errors get the "ERRORE: " prefix, a beep and a log line,
 * while plain messages and warnings are never logged. Questions take their answers from a queue,
 * and a question asked while another is open is answered without reaching the backend.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    SetClock(&clock_);
  }
  // clock_ dies with the fixture, so it is uninstalled before the next test reads the time.
  void TearDown() override { SetClock(nullptr); }

  // Only boxes of the message kind are returned, in the order they were shown.
  std::vector<std::string> Boxes() const { return ui::Scripted().Texts(ui::Shown::kMessage); }
  std::vector<std::string> LogLines() const {
    // A log that was never created reads as no lines, so a test that expects nothing logged does
    // not depend on the file being there.
    return ReadTextLines(tmp_.File("ErrorNumGlobal.tmp")).value_or(std::vector<std::string>{});
  }

  test::TempFolder tmp_;
  FakeClock clock_;  // 15/01/2026 10:30:00
};

TEST_F(Messages, AnErrorRepeatedWithinThreeSecondsIsShownAndLoggedOnce) {
  ShowErrorTr("Dati numerici errati");
  // One second later the same error is within three seconds of its last showing: no box, no beep,
  // no log line.
  clock_.Advance(1000);
  ShowErrorTr("Dati numerici errati");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
  EXPECT_EQ(ui::Scripted().beeps, 1);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"15/01/2026 10:30:00 - Dati numerici errati"});

  // The repeat rule compares against the last time the text was shown, here at 0 s, so at 4 s it
  // is shown and logged again.
  clock_.Advance(3000);  // 4 s after the first showing
  ShowErrorTr("Dati numerici errati");
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(ui::Scripted().beeps, 2);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"15/01/2026 10:30:00 - Dati numerici errati",
                                                  "15/01/2026 10:30:04 - Dati numerici errati"}));
  // Written in Windows-1252 with CR LF.
  EXPECT_EQ(test::ReadBytes(tmp_.File("ErrorNumGlobal.tmp")),
            test::CrLf({"15/01/2026 10:30:00 - Dati numerici errati", "15/01/2026 10:30:04 - Dati numerici errati"}));
}

// The window counts from the last showing, not from the last attempt: shown at 0 ms, suppressed at
// 2999, shown at 3000, suppressed again at 5999, which is 2999 ms after 3000.
TEST_F(Messages, TheThreeSecondsCountFromTheLastShowing) {
  ShowError("x");
  clock_.Advance(2999);
  ShowError("x");  // suppressed: does not restart the three seconds
  EXPECT_EQ(Boxes().size(), 1u);
  clock_.Advance(1);
  ShowError("x");
  EXPECT_EQ(Boxes().size(), 2u);
  clock_.Advance(2999);
  ShowError("x");
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(Messages, DifferentErrorsAreAllShownAndLogged) {
  ShowError("a");
  ShowErrorTrDetail("Nella lettura del file: ", "Città.pnl"_cp);
  // The same time as its first showing, yet shown again: an error in between means this text is no
  // longer the last error, so the repeat rule does not hold it back.
  ShowError("a");
  ShowErrorTrWrap("Numero \"", "1,2,3", "\" errato");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERRORE: a", "ERRORE: Nella lettura del file: Città.pnl"_cp,
                                               "ERRORE: a", "ERRORE: Numero \"1,2,3\" errato"}));
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "15/01/2026 10:30:00 - Nella lettura del file: Città.pnl"_cp);
  // The log holds the accented letter as its single Windows-1252 byte, not in UTF-8.
  EXPECT_NE(test::ReadBytes(tmp_.File("ErrorNumGlobal.tmp")).find("Citt\xE0.pnl"), std::string::npos);
}

// The If variants show only when the condition is true and return that condition; the Wrap form
// joins its three parts.
TEST_F(Messages, ConditionalErrors) {
  EXPECT_FALSE(ShowErrorTrIf(false, "a"));
  ShowErrorTrWrapIf(false, "a", "b", "c");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(ShowErrorTrIf(true, "a"));
  ShowErrorTrWrapIf(true, "a", "b", "c");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERRORE: a", "ERRORE: abc"}));
}

// The log folder is missing, so the log write fails, but the box still appears.
TEST_F(Messages, AnUnwritableLogIsSkippedAndTheBoxStillShown) {
  gFolders.DataFolder = tmp_.Path() + "missing/";
  ShowError("x");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERRORE: x"});
}

// A job nobody watches must say why it ended somewhere: a line the error log
// cannot take (a log another user keeps to himself, a folder that cannot be
// written or is not there) goes to standard error, in UTF-8, after why the
// log took none. A log that can be written keeps standard error quiet.
TEST_F(Messages, ALineTheErrorLogCannotTakeGoesToStandardError) {
  // Each case breaks the log in its own way through spoil, and the loop then checks what reaches
  // standard error.
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"the folder is not there", [this] { gFolders.DataFolder = tmp_.Path() + "missing/"; }},
      // A folder under the log's name stops even root.
      {"the log cannot be opened", [this] { ASSERT_TRUE(fs::CreateDirectories(tmp_.File("ErrorNumGlobal.tmp"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With ToErrorLog set, errors go to the log only: no box appears, which the check below
    // confirms.
    gMessages.ToErrorLog = true;
    c.spoil();
    ::testing::internal::CaptureStderr();
    // The text is passed in Windows-1252; on standard error the same letter must appear as two
    // UTF-8 bytes.
    ShowError("Lavoro automatico non eseguito: cartella gi\xE0 in uso");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(GetErrorLogPath()), std::string::npos) << said;
    EXPECT_NE(said.find(" - Lavoro automatico non eseguito: cartella gi\xC3\xA0 in uso\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(ui::Scripted().shown.empty());
    // The folder is restored and any directory standing at the log's path is removed, so the next
    // case starts with a log that can be written.
    gFolders.DataFolder = tmp_.Path();
    fs::RemoveTree(tmp_.File("ErrorNumGlobal.tmp"));
    // The next case shows the same text, so five seconds pass first; otherwise the three-second
    // rule would suppress it and nothing would be printed.
    clock_.Advance(5000);
  }
  ::testing::internal::CaptureStderr();
  // ToErrorLog is still set and the log is writable again, so the line goes to the file and
  // nothing is printed.
  ShowError("scritto");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(LogLines().size(), 1u);
}

// Plain messages have no prefix and no beep, and the same "a" twice is shown twice.
TEST_F(Messages, PlainMessagesAreNeitherLoggedNorSuppressed) {
  ShowMsg("a");
  ShowMsgTr("a");
  ShowMsgTrDetail("b", "1");
  ShowMsgTrWrap("c", "2", "d");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"a", "a", "b1", "c2d"}));
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(ui::Scripted().beeps, 0);
}

// Warnings appear as notices with an "Attenzione: " prefix and an empty caption, with one beep
// each.
TEST_F(Messages, WarningsAreNoticesWithABeep) {
  ShowWarning("x");
  ShowWarningTr("x");
  ShowWarningTrDetail("y", "1");
  ShowWarningTrWrap("z", "2", "w");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            (std::vector<std::string>{"Attenzione: x", "Attenzione: x", "Attenzione: y1", "Attenzione: z2w"}));
  EXPECT_EQ(ui::Scripted().shown[0].caption, "");
  EXPECT_EQ(ui::Scripted().beeps, 4);
  EXPECT_TRUE(LogLines().empty());
}

// The answers queued as yes, no, all and cancel come back as 1, 2, 3 and 0; the flags choose which
// buttons the box offers.
TEST_F(Messages, AskQuestionGivesTheScriptedAnswers) {
  for (int answer : {ui::kYes, ui::kNo, ui::kAll, ui::kCancel}) ui::Scripted().QueueAnswer(answer);
  EXPECT_EQ(AskQuestion("Titolo", "Salvare?", true, true), 1);
  EXPECT_EQ(AskQuestion("", "Salvare?", true, true), 2);
  EXPECT_EQ(AskQuestion("", "Salvare?", true, false), 3);
  EXPECT_EQ(AskQuestion("", "Salvare?", false, true), 0);
  // An empty caption on the other calls leaves only the first question with a caption to check;
  // unanswered at 0 shows every queued answer was used.
  EXPECT_EQ(ui::Scripted().shown[0].caption, "Titolo");
  EXPECT_EQ(ui::Scripted().unanswered, 0);
  EXPECT_FALSE(gMessages.QuestionOpen);
}

// A backend that asks again while its question is on screen, as an event
// handled inside a modal dialog would.
class NestingBackend : public ui::ScriptedBackend {
 public:
  // The override calls back into the public functions while the outer question is still open, as a
  // nested event would.
  int Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) override {
    ++questions;
    innerAnswer = AskQuestion("", "dentro", true, true);
    innerConfirm = ConfirmYes("dentro");
    ShowNotice("", "dentro");
    return ui::kNo;
  }
  void Notice(const std::string&, const std::string&) override { ++notices; }
  int questions = 0, notices = 0, innerAnswer = -1;
  bool innerConfirm = true;
};

// Inside the open question, AskQuestion returns 0 without reaching the backend (questions stays at
// 1), ConfirmYes returns false and the notice is dropped.
TEST_F(Messages, AQuestionAskedWhileAnotherIsOpenIsAnsweredCancel) {
  NestingBackend backend;
  ui::SetBackend(&backend);
  EXPECT_EQ(AskQuestion("", "fuori", false, false), ui::kNo);
  // The local backend is detached before it goes out of scope.
  ui::SetBackend(nullptr);
  EXPECT_EQ(backend.questions, 1);
  EXPECT_EQ(backend.innerAnswer, 0);
  EXPECT_FALSE(backend.innerConfirm);
  EXPECT_EQ(backend.notices, 0);
  EXPECT_FALSE(gMessages.QuestionOpen);
}

// ConfirmYes is true only for yes; no and cancel both give false.
TEST_F(Messages, Confirmations) {
  ui::Scripted().QueueAnswer(ui::kYes);
  ui::Scripted().QueueAnswer(ui::kNo);
  ui::Scripted().QueueAnswer(ui::kCancel);
  EXPECT_TRUE(ConfirmYesTr("Confermi?"));
  EXPECT_FALSE(ConfirmYesTrDetail("Cancello ", "a.pnl"));
  EXPECT_FALSE(ConfirmYesTrWrap("a", "b", "c"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            (std::vector<std::string>{"Confermi?", "Cancello a.pnl", "abc"}));

  // With confirmations off, ConfirmYes returns true and no box is added.
  gMessages.ConfirmationsOff = true;
  EXPECT_TRUE(ConfirmYes("x"));
  EXPECT_EQ(ui::Scripted().shown.size(), 3u);
  // The OK/No box is asked all the same.
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(ConfirmOkTr("Procedo?"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm), std::vector<std::string>{"Procedo?"});
  // No answer is left in the queue, and the box returns false.
  EXPECT_FALSE(ConfirmOkTr("Procedo?"));
}

// A path with no file returns true without asking.
TEST_F(Messages, ConfirmOverwriteAsksOnlyForAnExistingFile) {
  EXPECT_TRUE(ConfirmOverwrite(tmp_.File("nuovo.pnl")));
  EXPECT_TRUE(ui::Scripted().shown.empty());
  test::WriteBytes(tmp_.File("Vecchio.pnl"), "x");
  ui::Scripted().QueueAnswer(ui::kNo);
  // The file was written as "Vecchio.pnl" but is found through a name differing only in case; the
  // question quotes the path as it was passed.
  EXPECT_FALSE(ConfirmOverwrite(tmp_.File("vecchio.pnl")));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            std::vector<std::string>{"Confermi riscrittura " + tmp_.File("vecchio.pnl") + "?"});
}

// The error log path is the data folder plus ErrorNumGlobal.tmp.
TEST_F(Messages, LogLines) {
  EXPECT_EQ(GetErrorLogPath(), tmp_.File("ErrorNumGlobal.tmp"));
  AppendLogLine("senza ora", tmp_.File("log.txt"), false);
  // 61 s after 10:30:00, the stamped lines read 10:31:01; the first line was written without a
  // stamp because its flag was false.
  clock_.Advance(61000);
  AppendLogLine("con ora", tmp_.File("log.txt"), true);
  AppendErrorLog("errore");
  EXPECT_EQ(ReadTextLines(tmp_.File("log.txt")).value(),
            (std::vector<std::string>{"senza ora", "15/01/2026 10:31:01 - con ora"}));
  EXPECT_EQ(LogLines(), std::vector<std::string>{"15/01/2026 10:31:01 - errore"});
  // A line for a missing folder is dropped without any box.
  AppendLogLine("x", tmp_.Path() + "missing/log.txt", true);  // skipped silently
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

}  // namespace
}  // namespace talvem
