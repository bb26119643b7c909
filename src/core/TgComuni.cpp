/*
 * Shared routines that work on the global plan lists in gListe and on the run settings in gGlobal
 * and gSysParams. RepeatPlanOnSamePanels finds a free panel matching a used one. It books that
 * plan's placed pieces against the order pieces through their Work, Listed and Flag fields, then
 * copies the plan's pieces, scraps and cuts under a new key with CopyPlanNodes. It goes on until
 * no panel or no order quantity is left. The EAN helpers check digits of a double's decimal text,
 * and the rest format text and numbers, wait, read file errors and append developer logs.
 */
#include "core/TgComuni.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// The first free panel of u's material and size still in play.
TPlanNode* FindSamePanel(const TPlanNode* u) {
  // Panels with a negative SortKey or no quantity left are passed over, so once the repeat loop
  // has used up one panel the next matching one is found.
  for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    if (n->MatId == u->MatId && n->L == u->L && n->W == u->W && n->SortKey >= 0 && n->Qty > 0) return n;
  }
  return nullptr;
}

// Books the pieces of plan key against the order in Work, Listed and Flag;
// false when some piece is not asked for any more.
bool BookPlanPieces(const TPlanNode* u, std::int64_t key) {
  for (TPlanNode* o = gListe.OrderPieceList; o; o = o->Next) {
    // Work starts as the open quantity of each order piece of the plan's material; every other
    // piece gets 0, so it can never take a placed piece. Listed and Flag start clear, so they show
    // this booking only.
    o->Work = o->MatId == u->MatId && o->SortKey >= 0 && o->Qty > 0 ? o->Qty : 0;
    o->Listed = 0;
    o->Flag = false;
  }
  for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
    if (p->PlanKey != key) continue;
    TPlanNode* o = gListe.OrderPieceList;
    while (o && !(o->ItemId == p->ItemId && o->L == p->L && o->W == p->W && o->Work >= p->Qty)) o = o->Next;
    // One placed piece with no row to take it ends the booking with false, and the caller stops
    // repeating.
    if (!o) return false;
    o->Work -= p->Qty;
    o->Listed += p->Qty;
    o->Flag = true;
  }
  return true;
}

// Swaps positions, sizes, net sizes and the Aux pair of each node, so a second call gives back the
// original values.
void TransposeList(TPlanNode* list) {
  for (TPlanNode* n = list; n; n = n->Next) {
    std::swap(n->X, n->Y);
    std::swap(n->L, n->W);
    std::swap(n->NetL, n->NetW);
    std::swap(n->Aux1, n->Aux2);
  }
}

// Accepts 8-digit values from 10000000 and 13-digit values from 1e12, each short of the last block
// of ten, so the next valid number is found in that block at latest and keeps the same digit
// count.
bool InEanRange(double x) {
  return (x >= 10000000.0 && x < 99999990.0) || (x >= 1e12 && x < 9999999999990.0);
}

}  // namespace

// ---- Plans and runs

void RepeatPlanOnSamePanels(TPlanNode* u) {
  if (!u) return;
  const std::int64_t key = u->PlanKey;
  // A plan without placed pieces has nothing to repeat.
  if (!FindPlanNode(gListe.PlacedPieceList, key)) return;
  TPlanNode* panel = nullptr;
  for (;;) {
    // The same free panel serves again until its quantity runs out; then the next match in the
    // free list is looked up.
    if (!panel || panel->Qty <= 0) panel = FindSamePanel(u);
    if (!panel) return;
    // Stops as soon as the order cannot take one more full set of the plan's pieces.
    if (!BookPlanPieces(u, key)) return;

    // The panel's stock drops by one, and a copy of it with quantity 1 joins the used panels under
    // a newly drawn key, which the copied plan nodes then share.
    panel->Qty -= 1;
    TPlanNode* used = CopyNode(gListe.UsedPanelList, panel, kSortNone);
    used->Qty = 1;
    const std::int64_t newKey = NextPlanKey();
    used->PlanKey = newKey;
    // Only order rows booked in this round are lowered, by their Listed count; a twin of a row
    // with TwinState above 0 is lowered by the same amount, so both rows of a pair stay in step.
    for (TPlanNode* o = gListe.OrderPieceList; o; o = o->Next) {
      if (!o->Flag) continue;
      o->Qty -= o->Listed;
      if (o->TwinState > 0 && o->Twin) o->Twin->Qty -= o->Listed;
    }
    CopyPlanNodes(gListe.PlacedPieceList, newKey, key);
    CopyPlanNodes(gListe.ScrapList, newKey, key);
    CopyPlanNodes(gListe.CutList, newKey, key);
  }
}

void CopyPlanNodes(TPlanNode*& list, std::int64_t newKey, std::int64_t oldKey) {
  // The copies go into the same list, so the originals are picked first.
  std::vector<const TPlanNode*> marked;
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (n->PlanKey == oldKey) marked.push_back(n);
  }
  // Cuts keep the cut list's ordering; every other plan list has mode 0.
  const std::int64_t mode = &list == &gListe.CutList ? kSortCut : kSortNone;
  for (const TPlanNode* n : marked) {
    TPlanNode* c = CopyNode(list, n, mode);
    c->PlanKey = newKey;
    // AddNode moves a cut back by a kerf, as for a cut an engine places; the
    // copy is already where it belongs.
    c->X = n->X;
    c->Y = n->Y;
  }
}

void TransposePlans() {
  // The settings are read at each call, so a restoring call must see the same DrawVertical and
  // LinearMode as the first.
  if (!gSysParams.DrawVertical || gGlobal.LinearMode) return;
  TransposeList(gListe.FreePanelList);
  TransposeList(gListe.LoadedPanelList);
  TransposeList(gListe.PlacedPieceList);
  TransposeList(gListe.UsedPanelList);
  TransposeList(gListe.ScrapList);
  TransposeList(gListe.CutList);
}

void WarnStockShortage() {
  if (!gSysParams.PanelsNeededMode) return;
  bool shortage = false;
  // A negative Qty on any free panel means more were taken than were stocked; the scan stops at
  // the first one.
  for (const TPlanNode* n = gListe.FreePanelList; n && !shortage; n = n->Next) shortage = n->Qty < 0;
  if (!shortage) return;
  const std::string& plural = gColumns.PanelWordPlural;
  ShowWarning(Translate("L’ottimizzazione selezionata calcola il numero di "_cp) + plural +
              Translate(" occorrenti per evadere la commessa.") + "\n\n" +
              Translate("Il risultato prevede un numero di ") + plural +
              Translate(" occorrenti MAGGIORE di quelli disponibili."));
}

std::string GetOtzTitle() {
  const std::int64_t selected = gSysParams.SelectedOtzKind;
  std::string title = Translate("Ottimizzazione") + " " + GetOtzKindName(selected);
  const std::int64_t running = gOtzVal.RunOtzKind;
  // For selected kind 5 the kind actually run is appended when RunOtzKind is 0 to 3: selected 5
  // and running 2 give the kind-5 name, an arrow and the kind-2 name.
  if (selected == 5 && running >= 0 && running <= 3) title += " --> " + GetOtzKindName(running);
  return title;
}

void ShowErrorOncePerRun(const std::string& text) {
  // The flag stays set after the first call, so later texts are dropped until it is cleared.
  if (!gOtzVal.NoResultFlag) ShowError(text);
  gOtzVal.NoResultFlag = true;
}

void ResetRunOptions() {
  auto& g = gGlobal;
  const auto& s = gSysParams;
  // The One settings of the plan print become the current options, and the page, layout and
  // sequence counters go to 0, with grouping and piece summary off.
  g.PlanPrtBarcode = s.PlanPrtBarcodeOne;
  g.PlanPrtCodes = s.PlanPrtCodesOne;
  g.PlanPrtNotes = s.PlanPrtNotesOne;
  g.PlanPrtRefs = s.PlanPrtRefsOne;
  g.PlanPrtOnlyPlan = s.PlanPrtOnlyPlanOne;
  g.PlanPrtSeparator = s.PlanPrtSeparatorOne;
  g.PlanPrintPageNo = 0;
  g.PlansPerSheetNow = 0;
  g.PlanPageOffsetY = 0;
  g.PlansOnPage = 0;
  g.PlanPageTopMargin = 0;
  g.PlanPrintSeq = 0;
  g.GroupEqualPlansNow = false;
  g.PrintPieceSummaryNow = false;
}

void LoadRunOptions() {
  auto& g = gGlobal;
  const auto& s = gSysParams;
  // The All settings are copied; only the page number is reset here, and the page offset, top
  // margin, plans on page and print sequence keep their values.
  g.PlanPrtBarcode = s.PlanPrtBarcodeAll;
  g.PlanPrtCodes = s.PlanPrtCodesAll;
  g.PlanPrtNotes = s.PlanPrtNotesAll;
  g.PlanPrtRefs = s.PlanPrtRefsAll;
  g.PlanPrtOnlyPlan = s.PlanPrtOnlyPlanAll;
  g.PlanPrtSeparator = s.PlanPrtSeparatorAll;
  g.PlanPrintPageNo = 0;
  g.PlansPerSheetNow = s.PlansPerSheet;
  g.GroupEqualPlansNow = s.GroupEqualPlansPrint;
  g.PrintPieceSummaryNow = s.PrintPieceSummary;
}

// ---- EAN numbers

bool IsEanNumberValid(double x) {
  // Rounds to the nearest integer first, so a value slightly off from arithmetic still checks;
  // negatives, values from 1e13 up and NaN fail the comparison.
  const double r = std::nearbyint(x);
  if (!(r >= 0 && r < 1e13)) return false;
  const std::string d = std::to_string(static_cast<std::int64_t>(r));
  // The length is that of the number without leading zeros, so an EAN-13 beginning with 0 has 12
  // digits here and fails.
  if (d.size() != 8 && d.size() != 13) return false;
  // Weight 3 on the odd positions of EAN-8 and the even ones of EAN-13,
  // counted from 1 at the left.
  const std::size_t tripled = d.size() == 8 ? 0 : 1;
  int s = 0;
  // Every digit but the last is weighted, and the check digit is what brings the sum to a multiple
  // of 10. For 96385074, weights 3,1,3,1,3,1,3 on 9,6,3,8,5,0,7 give 86, and (10 - 6) % 10 = 4
  // matches the last digit.
  for (std::size_t i = 0; i + 1 < d.size(); ++i) {
    const int v = d[i] - '0';
    s += i % 2 == tripled ? 3 * v : v;
  }
  return (10 - s % 10) % 10 == d.back() - '0';
}

void NextValidEan(double& x) {
  int n = 0;
  // Always advances at least once, so x itself is never kept; after 100 failed steps x is left 100
  // higher and not valid.
  do {
    x += 1;
    ++n;
  } while (!IsEanNumberValid(x) && n < 100);
}

bool AdvanceToValidEan(double& x) {
  if (!InEanRange(x)) return false;
  NextValidEan(x);
  // Past the range check x has always moved, so a false return here still leaves x advanced.
  return IsEanNumberValid(x);
}

// x is a copy here, so the caller's number is left as it was and only the answer is kept.
bool CanBeEanNumber(double x) { return AdvanceToValidEan(x); }

// ---- Text, number and file helpers

std::string AddStar(const std::string& text) { return IsStarred(text) ? text : "*" + text; }

std::string RemoveStar(const std::string& text) { return IsStarred(text) ? text.substr(1) : text; }

std::string GetDisplayFileName(const std::string& path) {
  return gGlobal.ShowFullPaths ? path : GetFileBaseName(path);
}

std::string StripArrowSuffix(const std::string& text) {
  const std::size_t p = text.find(" -> ");
  // Without an arrow the text comes back untrimmed; with one, only the part before it is trimmed.
  return p == std::string::npos ? text : TrimText(text.substr(0, p));
}

std::string JoinIfFirstNotBlank(const std::string& a, const std::string& b) {
  // Empty, not b alone, when a is blank: ("", "mm") gives "" and ("12", "mm") gives "12 mm".
  return IsNotBlank(a) ? a + " " + b : std::string();
}

std::string JoinIfSecondNotBlank(const std::string& a, const std::string& b) {
  return IsNotBlank(b) ? a + " " + b : std::string();
}

void SwapTexts(std::string& a, std::string& b) { std::swap(a, b); }
void SwapInt64(std::int64_t& a, std::int64_t& b) { std::swap(a, b); }

std::string FormatNum26(double x) { return FormatNum(26, true, x); }

std::string FormatPlainIntOrBlank(std::int64_t n) { return n == 0 ? std::string() : std::to_string(n); }

std::int64_t EncodeOptionalInt(std::int64_t n) { return n == 0 ? 999 : n; }

std::int64_t DecodeOptionalInt(std::int64_t stored, std::int64_t defaultValue) {
  if (stored == 999) return 0;
  return stored == 0 ? defaultValue : stored;
}

std::string GetMinMedMax(std::int64_t n) {
  switch (n) {
    case 0: return "Min";
    case 1: return "Med";
    case 2: return "Max";
    // Any value outside 0 to 2 gives an empty text.
    default: return {};
  }
}

std::string FormatPercentDiff(bool withPercent, double value, double reference) {
  // Dividing by the size of the reference keeps the sign of value minus reference: value 90 and
  // reference -100 give 190. A zero reference gives 0 instead of a division by zero.
  const double pct = reference != 0 ? (value - reference) * 100 / std::fabs(reference) : 0.0;
  std::string text = RemoveBlanks(FormatNum(21, false, pct));
  // The percent sign is added only when formatting produced some text.
  if (withPercent && !text.empty()) text += " %";
  return text;
}

std::string AddToPipeList(const std::string& list, const std::string& item) {
  const std::string it = TrimText(item);
  // An empty list becomes "|item|"; otherwise the item and a closing bar are appended. The search
  // includes both bars, so "ab" is not taken as present in "|xab|".
  if (list.empty()) return "|" + it + "|";
  if (list.find("|" + it + "|") != std::string::npos) return list;
  return list + it + "|";
}

std::string ComputeListGcd(const std::string& list) {
  std::string rest = list;
  std::string field;
  // Empty fields are skipped up to the first number; a list with none gives an empty text.
  do {
    if (rest.empty()) return {};
    field = TakeFieldTrim(rest);
  } while (field.empty());
  std::int64_t value = ParseIntQuiet(field);
  // Ends early once the divisor is 1, since no later number can change it.
  while (value != 1 && !rest.empty()) {
    field = TakeFieldTrim(rest);
    if (field.empty()) continue;
    const std::int64_t b = ParseIntQuiet(field);
    // Any number at or below zero makes the result 0, which then stays 0 to the end; "|12|18|8|"
    // gives 6 and then 2.
    if (value <= 0 || b <= 0) {
      value = 0;
    } else if (value < 2 || b <= 1) {
      value = 1;
    } else {
      value = std::gcd(value, b);
    }
  }
  return FormatNum(0, false, static_cast<double>(value));
}

double Hypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

void WaitSeconds(double seconds) {
  Clock& clock = GetClock();
  // The end time is fixed once, so slow wakeups do not lengthen the wait; each sleep is at most 10
  // ms and never past the end, and a zero or negative duration returns at once.
  const std::int64_t end = clock.MonotonicMs() + std::llround(seconds * 1000);
  for (std::int64_t now = clock.MonotonicMs(); now < end; now = clock.MonotonicMs()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(end - now, 10)));
  }
}

bool IsIoOk() { return LastFileErrno() == 0; }

bool IsIoOkOrNotFound() { return LastFileErrno() == 0 || LastFileErrno() == ENOENT; }

// ---- Developer logs

void WriteDebugLog(const std::string& record) {
  if (!gInterp.DeveloperSwitch) return;
  const std::string path = GetDataFilePath("MssDebug.dat");
  std::string rest = record;
  // The first field of the record gets the time and an arrow in front; each further field goes on
  // a line of its own until the record is used up.
  AppendTextLine(path, NowText() + " -> " + TakeField(rest));
  while (!rest.empty()) AppendTextLine(path, TakeField(rest));
}

void WriteTestLog(const std::string& text) {
  if (!gInterp.DeveloperSwitch) return;
  // Panel and linear modes write to separate files; each line is the text, a bar and the time.
  const char* name = gGlobal.LinearMode ? "Mss_Test_L.txt" : "Mss_Test.txt";
  AppendTextLine(GetDataFilePath(name), text + "|" + NowText());
}

}  // namespace talvem
