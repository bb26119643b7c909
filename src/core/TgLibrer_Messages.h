#pragma once
// All that the program tells the user in a box and all that it asks: plain
// messages, errors (logged to the error file, a repeat of the same text within
// 3 seconds not shown again), warnings, confirmations and the four-answer
// question. The entry points whose names hold Tr translate their Italian
// texts; a detail beside them is shown as given.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgMessagesState {
  // The last error shown and when (monotonic clock).
  std::string LastErrorText;
  std::int64_t LastErrorMs = 0;
  bool HasLastError = false;
  // Set while a question or notice is on screen.
  bool QuestionOpen = false;
  // While set every confirmation answers yes without asking.
  bool ConfirmationsOff = false;
  // Set for the whole of a run that nobody watches (the unattended optimise-
  // and-close): nothing is shown; every message, error, warning and question
  // goes to the error log instead, a yes/no question answers yes and an
  // OK/No box No, as the unattended import answers its own.
  bool ToErrorLog = false;
  // While set, an error that goes to the log instead of a box is also kept
  // in HeldErrors, for the person who may turn out to be there after all.
  bool HoldLoggedErrors = false;
  std::vector<std::string> HeldErrors;
  // The links of the program's files that a message has named on their own
  // (not as the reason of a save that failed): named once in a session.
  std::vector<std::string> LinksNamed;
};
TALVEM_UNIT_STATE(TgMessagesState, gMessages);

// Name of the error log in DataFolder.
inline constexpr const char* kErrorLogName = "ErrorNumGlobal.tmp";

void ShowMsg(const std::string& text);
void ShowMsgTr(const std::string& text);
void ShowMsgTrDetail(const std::string& text, const std::string& detail);
void ShowMsgTrWrap(const std::string& a, const std::string& b, const std::string& c);

// Beeps, shows "ERRORE: " + text and appends the text to the error log,
// unless the same text was shown less than 3 seconds ago.
void ShowError(const std::string& text);
void ShowErrorTr(const std::string& text);
void ShowErrorTrDetail(const std::string& text, const std::string& detail);
void ShowErrorTrWrap(const std::string& a, const std::string& b, const std::string& c);
bool ShowErrorTrIf(bool flag, const std::string& text);
void ShowErrorTrWrapIf(bool flag, const std::string& a, const std::string& b, const std::string& c);
// The error of a file that could not be written: the heading ("Salvataggio:"
// unless given), the file's name and the reason of the failed write (the one
// given, as FileFailureReason() gave it then, or else that of the last write).
void ShowNotSaved(const std::string& path, const std::string& heading = "Salvataggio:",
                  const std::string& reason = {});
// The reason of a failed read or write of a file for a message (error, or
// else LastFileErrno()): the system's, or, for the program's own file refused
// at a link by the last read or write, the link named and why (that refusal
// then counts as said). Empty for no error.
std::string FileFailureReason(int error = -1);
// " (" + FileFailureReason() + ")" when the last read or write was refused at
// a link, else empty: the note that a message about a file adds.
std::string LinkRefusalNote();
// The same note for a read whose refusal was kept apart (a file read with
// others): empty when no link was refused; that refusal then counts as said.
std::string RefusedLinkNote(const std::string& link, bool severalNames);
// After a read that failed of a file whose absence is no error: names the
// file and the link when the read was refused at a link, unless a message
// has named that link already.
void ReportRefusedRead(const std::string& path);
// What SayRefusedLinks() found refused: the links, each once.
struct TRefusedLinks {
  std::vector<std::string> Reads;
  std::vector<std::string> Writes;
};
// Names in an error each of the program's files refused at a link since the
// last call that no message has named yet (in this session), and forgets
// them all.
TRefusedLinks SayRefusedLinks();

// Beeps and shows the notice "Attenzione: " + text; neither logged nor suppressed.
void ShowWarning(const std::string& text);
void ShowWarningTr(const std::string& text);
void ShowWarningTrDetail(const std::string& text, const std::string& detail);
void ShowWarningTrWrap(const std::string& a, const std::string& b, const std::string& c);

// Yes/no question; true for "Si", and true at once while ConfirmationsOff or
// ToErrorLog.
bool ConfirmYes(const std::string& text);
bool ConfirmYesTr(const std::string& text);
bool ConfirmYesTrDetail(const std::string& text, const std::string& detail);
bool ConfirmYesTrWrap(const std::string& a, const std::string& b, const std::string& c);
// True when the file does not exist, else asks "Confermi riscrittura".
bool ConfirmOverwrite(const std::string& fileName);
// The yes/no box; true for "Si" (asked even while ConfirmationsOff;
// false, logged, while ToErrorLog).
bool ConfirmOkTr(const std::string& text);
// The same with a detail shown as given between two translated texts.
bool ConfirmOkTrWrap(const std::string& a, const std::string& b, const std::string& c);

// 1 "Si", 2 "No", 3 "Tutti", 0 "Annulla" or the window closed; 0 at once,
// without a dialog, while another question or notice is open. An empty
// caption shows the program's name.
int AskQuestion(const std::string& caption, const std::string& text, bool showAll, bool showCancel);
// The same form with one "Ok" button; nothing while a question is open.
void ShowNotice(const std::string& caption, const std::string& text);

// The held errors shown, each in its box as ShowError shows it (they are
// in the log already), and forgotten.
void ShowHeldErrors();

std::string GetErrorLogPath();
// Appends one line, with withTime prefixed by "dd/MM/yyyy HH:mm:ss - ";
// false when the file can be neither appended to nor created.
bool AppendLogLine(const std::string& text, const std::string& fileName, bool withTime);
// One line of the error log. A line the log cannot take goes to standard
// error instead (in UTF-8), after the reason the log could not be written.
void AppendErrorLog(const std::string& text);

}  // namespace talvem
