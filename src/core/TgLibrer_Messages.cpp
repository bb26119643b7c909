/*
 * Sends messages, errors, warnings and questions either to dialogs or, when gMessages.ToErrorLog
 * is set, to the error log with a fixed answer. ShowError skips an error that repeats itself
 * within three seconds. It can also hold logged errors in gMessages.HeldErrors for ShowHeldErrors
 * to show later. OpenMark flags a question or notice as open, and a second one raised meanwhile is
 * cancelled or dropped. The last file error, or a link refusal recorded by the file layer, becomes
 * a reason text, and that refusal is then marked as said. SayRefusedLinks and ReportRefusedRead
 * raise an error for a link only the first time it is named in the session.
 */
#include "core/TgLibrer_Messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgSceltaFile.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Window in milliseconds within which the same error text is not raised again.
constexpr std::int64_t kErrorRepeatMs = 3000;

// Clears the open mark however the dialog ends.
class OpenMark {
 public:
  // AskQuestion and ShowNotice check this mark before making one, so no dialog of theirs opens
  // over another.
  OpenMark() { gMessages.QuestionOpen = true; }
  ~OpenMark() { gMessages.QuestionOpen = false; }
  OpenMark(const OpenMark&) = delete;
  OpenMark& operator=(const OpenMark&) = delete;
};

// Nobody watches the run: the text goes to the error log with the answer
// taken, if any.
bool LoggedInstead(const std::string& text, const std::string& answer = std::string()) {
  if (!gMessages.ToErrorLog) return false;
  AppendErrorLog(answer.empty() ? text : text + " - " + answer);
  return true;
}

std::string DateTimeStamp(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Day, t.Month, t.Year, t.Hour, t.Minute,
                t.Second);
  return buf;
}

}  // namespace

void ShowMsg(const std::string& text) {
  if (LoggedInstead(text)) return;
  ui::Current().MessageBox(text);
}
void ShowMsgTr(const std::string& text) { ShowMsg(Translate(text)); }
void ShowMsgTrDetail(const std::string& text, const std::string& detail) { ShowMsg(Translate(text) + detail); }
void ShowMsgTrWrap(const std::string& a, const std::string& b, const std::string& c) {
  ShowMsg(Translate(a) + b + Translate(c));
}

void ShowError(const std::string& text) {
  const std::int64_t now = GetClock().MonotonicMs();
  // A repeat is skipped outright: it is neither shown nor logged, and the time is not refreshed.
  // Errors at 0, 1, 2 and 3.5 seconds show only at 0 and 3.5.
  if (gMessages.HasLastError && text == gMessages.LastErrorText && now - gMessages.LastErrorMs < kErrorRepeatMs)
    return;
  // Every error that is not skipped goes into the log. Only with HoldLoggedErrors is a logged
  // error also kept for ShowHeldErrors.
  if (!gMessages.ToErrorLog) {
    ui::Current().Beep();
    ui::Current().MessageBox(Translate("ERRORE") + ": " + text);
  } else if (gMessages.HoldLoggedErrors) {
    gMessages.HeldErrors.push_back(text);
  }
  AppendErrorLog(text);
  gMessages.LastErrorText = text;
  gMessages.LastErrorMs = now;
  gMessages.HasLastError = true;
}

void ShowErrorTr(const std::string& text) { ShowError(Translate(text)); }
void ShowErrorTrDetail(const std::string& text, const std::string& detail) { ShowError(Translate(text) + detail); }
void ShowErrorTrWrap(const std::string& a, const std::string& b, const std::string& c) {
  ShowError(Translate(a) + b + Translate(c));
}

namespace {

std::string LinkRefusalText(const std::string& link, bool severalNames) {
  return link + " " + Translate(severalNames ? kSeveralNamesRefused : kLinkRefused);
}

}  // namespace

std::string FileFailureReason(int error) {
  const int e = error < 0 ? LastFileErrno() : error;
  if (e == 0) return {};
  // Taken before the translation, which may read the dictionary.
  const std::string link = LastRefusedLink();
  // Gives the plain system text, converted to Cp1252, unless this error is the one the last link
  // refusal set.
  if (e != LastFileErrno() || link.empty()) return Utf8ToCp1252(std::strerror(e));
  std::vector<LinkRefusal>& refusals = LinkRefusals();
  // Only the latest record of the link is marked, so SayRefusedLinks raises it no more. EMLINK
  // selects the text about several names.
  for (auto r = refusals.rbegin(); r != refusals.rend(); ++r)
    if (r->Link == link) {
      r->Said = true;
      break;
    }
  return LinkRefusalText(link, e == EMLINK);
}

std::string LinkRefusalNote() { return LastRefusedLink().empty() ? std::string() : " (" + FileFailureReason() + ")"; }

std::string RefusedLinkNote(const std::string& link, bool severalNames) {
  if (link.empty()) return {};
  // Every record of this link is marked, unlike the latest one only in FileFailureReason.
  for (LinkRefusal& r : LinkRefusals())
    if (r.Link == link) r.Said = true;
  return " (" + LinkRefusalText(link, severalNames) + ")";
}

namespace {

// True the first time the link is named on its own in this session.
bool FirstNaming(const std::string& link) {
  std::vector<std::string>& named = gMessages.LinksNamed;
  if (std::find(named.begin(), named.end(), link) != named.end()) return false;
  named.push_back(link);
  return true;
}

}  // namespace

void ReportRefusedRead(const std::string& path) {
  if (LastRefusedLink().empty()) return;
  const std::string note = LinkRefusalNote();  // says it, named or not
  if (FirstNaming(LastRefusedLink())) ShowErrorTrDetail("Nell'apertura del file: ", path + note);
}

TRefusedLinks SayRefusedLinks() {
  TRefusedLinks found;
  std::vector<std::string> said;
  // A link is listed once under Reads or Writes, as its Read flag says; a link both read and
  // written appears in both.
  for (const LinkRefusal& r : TakeLinkRefusals()) {
    std::vector<std::string>& links = r.Read ? found.Reads : found.Writes;
    if (std::find(links.begin(), links.end(), r.Link) == links.end()) links.push_back(r.Link);
    // An error is raised only for a refusal no reason text has given yet, once per call, and only
    // if no earlier call named the link.
    if (r.Said || std::find(said.begin(), said.end(), r.Link) != said.end()) continue;
    said.push_back(r.Link);
    if (FirstNaming(r.Link)) ShowError(LinkRefusalText(r.Link, r.SeveralNames));
  }
  return found;
}

void ShowNotSaved(const std::string& path, const std::string& heading, const std::string& reason) {
  std::string text = Translate(heading) + " " + path;
  // The explicit reason wins over the last file failure; the parentheses appear only when there is
  // a reason.
  if (const std::string why = reason.empty() ? FileFailureReason() : reason; !why.empty()) text += " (" + why + ")";
  ShowError(text);
}

// Returns the flag, so a caller can test and report in one step.
bool ShowErrorTrIf(bool flag, const std::string& text) {
  if (flag) ShowErrorTr(text);
  return flag;
}

void ShowErrorTrWrapIf(bool flag, const std::string& a, const std::string& b, const std::string& c) {
  if (flag) ShowErrorTrWrap(a, b, c);
}

void ShowWarning(const std::string& text) {
  if (!gMessages.ToErrorLog) ui::Current().Beep();
  // Going through ShowNotice means a warning is logged when logging, and dropped while a question
  // is open.
  ShowNotice("", Translate("Attenzione: ") + text);
}

void ShowWarningTr(const std::string& text) { ShowWarning(Translate(text)); }
void ShowWarningTrDetail(const std::string& text, const std::string& detail) {
  ShowWarning(Translate(text) + detail);
}
void ShowWarningTrWrap(const std::string& a, const std::string& b, const std::string& c) {
  ShowWarning(Translate(a) + b + Translate(c));
}

bool ConfirmYes(const std::string& text) {
  // Unattended runs answer yes, and so does ConfirmationsOff, without asking. A question already
  // open makes AskQuestion return kCancel, which counts as no.
  if (LoggedInstead(text, Translate("Si"))) return true;
  if (gMessages.ConfirmationsOff) return true;
  return AskQuestion("", text, false, false) == ui::kYes;
}

bool ConfirmYesTr(const std::string& text) { return ConfirmYes(Translate(text)); }
bool ConfirmYesTrDetail(const std::string& text, const std::string& detail) {
  return ConfirmYes(Translate(text) + detail);
}
bool ConfirmYesTrWrap(const std::string& a, const std::string& b, const std::string& c) {
  return ConfirmYes(Translate(a) + b + Translate(c));
}

bool ConfirmOverwrite(const std::string& fileName) {
  if (!fs::FileExists(fileName)) return true;
  // Asked already by the file choice that named it, perhaps spelt otherwise.
  const std::string& asked = gSceltaFile.ReplaceConfirmed;
  // The earlier confirmation is used up by the first match, so a later overwrite of the same file
  // asks again.
  if (!asked.empty() && (asked == fileName || fs::SameFile(asked, fileName))) {
    gSceltaFile.ReplaceConfirmed.clear();
    return true;
  }
  return ConfirmYes(Translate("Confermi riscrittura") + " " + fileName + "?");
}

bool ConfirmOkTr(const std::string& text) {
  // Unattended runs decline here, whereas ConfirmYes accepts.
  if (LoggedInstead(Translate(text), Translate("No"))) return false;
  return ui::Current().ConfirmOk(Translate(text));
}

bool ConfirmOkTrWrap(const std::string& a, const std::string& b, const std::string& c) {
  const std::string text = Translate(a) + b + Translate(c);
  if (LoggedInstead(text, Translate("No"))) return false;
  return ui::Current().ConfirmOk(text);
}

int AskQuestion(const std::string& caption, const std::string& text, bool showAll, bool showCancel) {
  if (LoggedInstead(text, Translate("Si"))) return ui::kYes;
  if (gMessages.QuestionOpen) return ui::kCancel;
  OpenMark mark;
  return ui::Current().Question(caption, text, showAll, showCancel);
}

void ShowNotice(const std::string& caption, const std::string& text) {
  if (LoggedInstead(text)) return;
  if (gMessages.QuestionOpen) return;
  OpenMark mark;
  ui::Current().Notice(caption, text);
}

void ShowHeldErrors() {
  std::vector<std::string> held;
  // The swap empties the list first. While logging is still on, held errors are dropped; they are
  // already in the log.
  held.swap(gMessages.HeldErrors);
  if (held.empty() || gMessages.ToErrorLog) return;
  ui::Current().Beep();
  for (const std::string& text : held) ui::Current().MessageBox(Translate("ERRORE") + ": " + text);
}

std::string GetErrorLogPath() { return GetDataFilePath(kErrorLogName); }

bool AppendLogLine(const std::string& text, const std::string& fileName, bool withTime) {
  // With withTime the line reads "dd/mm/yyyy hh:mm:ss - text".
  const std::string line = withTime ? DateTimeStamp(GetClock().Now()) + " - " + text : text;
  return AppendTextLine(fileName, line);
}

void AppendErrorLog(const std::string& text) {
  // An error met while the log itself is written (its path, its folder) is
  // not logged again through the same way: it goes to standard error.
  thread_local bool appending = false;
  if (appending) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
    return;
  }
  appending = true;
  struct Done {
    // Clears the guard on every way out of the function, an exception included.
    ~Done() { appending = false; }
  } done;
  // A job nobody watches would end without a word anywhere: a line the log
  // does not take goes to standard error (AppendTextLine).
  AppendLogLine(text, GetErrorLogPath(), true);
}

}  // namespace talvem
