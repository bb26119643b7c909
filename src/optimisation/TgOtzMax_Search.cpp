// The search of one panel.
//
// A node's history is the pattern of the whole path so far; the search keeps
// it as one stack of entries (the path) instead of copying texts, with the
// uses of every piece id on the path counted alongside, so that testing
// whether a piece is left costs nothing. A node chooses between two candidate
// patterns of its rectangle (long cut first, cross cut first), and the one
// not on the path any more is saved aside until the choice is made. Every
// observable result (areas, counters, random draws, best history, returned
// history) is the one of the plain text form.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgMessag.h"
#include "optimisation/TgListe_Query.h"
#include "optimisation/TgOtzMax.h"
#include "optimisation/TgOtzVal.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// With fixed trials a rectangle may spend this share of the panel's budget in
// proportion to its target.
constexpr double kTrialShare = 1.22;
// The material left covers more than this share of the panel: its cut orders
// are drawn at random.
constexpr double kBigPiecesShare = 0.8;
constexpr double kSecondsPerDay = 24.0 * 60 * 60;
constexpr double kMaxRate = 1e15;

// A path entry: the slot of a piece id times two, plus one when the cross cut
// comes first; or a leaf.
constexpr std::int32_t kLeaf = -1;

std::int64_t RoundToInt(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

bool HasPositiveSize(const TPlanNode& n) { return n.L > 0 && n.W > 0 && n.NetL > 0 && n.NetW > 0; }

// Ids are written as plain decimal digits (exactly what TakeHistoryInt reads).
void AppendId(std::string& s, std::int64_t id) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, id);
  s.append(buf, r.ptr);
}

// The token as an id written by AppendId; false for any other text.
bool ReadIdToken(std::string_view token, std::int64_t& id) {
  if (token.empty()) return false;
  const std::size_t digits = token[0] == '-' ? 1 : 0;
  if (token.size() == digits || (token[digits] == '0' && token.size() > digits + 1) || token == "-0") return false;
  const auto r = std::from_chars(token.data(), token.data() + token.size(), id);
  return r.ec == std::errc() && r.ptr == token.data() + token.size();
}

struct TPieceRef {
  TDim L = 0;
  TDim W = 0;
  std::int64_t Area = 0;  // net
  std::int64_t Qty = 0;
  std::int64_t ItemId = 0;
  bool HasTwin = false;
  std::int32_t Slot = 0;
  std::int32_t TwinSlot = -1;  // the negated id, for a piece with a rotated copy
};

// Where a node's candidate pattern for its rectangle lies: it is still the
// node's own history, it is on the path after it, or it was saved aside.
enum class TWhere : std::uint8_t { kInput, kPath, kSaved };

class TElbSearch {
 public:
  std::int64_t Run(std::string& out, const std::string& history, bool& report, std::int64_t matId, TDim l, TDim w,
                   std::int64_t area);

 private:
  void Prepare(const std::string& history, std::int64_t matId, TDim l, TDim w);
  std::int32_t SlotOf(std::int64_t id) const;
  bool Stopped() const { return gOtzMax.StopPanel || gOtzVal.StopRequested; }
  bool KerfSized(TDim l, TDim w) const { return kerf_ >= l || kerf_ > w; }
  bool IsLeft(const TPieceRef& p) const;
  void Push(std::int32_t e) { path_.push_back(e); }
  // Makes the uses count the first n entries of the path.
  void SyncCounts(std::size_t n);
  void TruncatePath(std::size_t n);
  // from and to bound the caller's candidates in cand_.
  std::int64_t Child(TDim l, TDim w, std::int64_t a, bool& report, std::size_t from, std::size_t to);
  std::int64_t Node(TDim l, TDim w, std::int64_t a, bool& report, std::size_t from, std::size_t to);
  void AppendText(std::string& s, const std::vector<std::int32_t>& entries) const;

  // Values that stay fixed during a search.
  TDim kerf_ = 0;
  double factor_ = 0;
  std::int64_t targetArea_ = 0;
  double trialLimit_ = 0;
  bool fixTrials_ = false;
  TDim usableMaxX_ = 0;
  TDim usableMaxY_ = 0;
  std::int32_t cutPriority_ = 0;  // 0 outside panel mode
  TDim minL_ = 0;
  TDim minW_ = 0;
  std::int64_t minArea_ = 0;

  std::vector<TPieceRef> pieces_;        // the material's pieces in list order
  // The pieces that fit each node's rectangle, as indexes into pieces_, one
  // segment per node on the stack: a child's rectangle is never larger than
  // its parent's, so it looks only at its parent's segment.
  std::vector<std::int32_t> cand_;
  std::vector<std::int64_t> slotIds_;    // the ids that are counted, sorted
  std::vector<std::int32_t> used_;       // uses of each slot in the root's history and path_[0, counted_)
  std::vector<std::int32_t> path_;       // history after the root's own
  std::size_t counted_ = 0;
  std::vector<std::int32_t> saved_;      // candidates put aside, one segment per node at most
  std::vector<std::int32_t> best_;       // path of the best leaf
  bool bestChanged_ = false;
  std::string text_;
};

// The search is not re-entered: the run lock keeps every command that could
// start one disabled while a run pumps window messages.
TElbSearch theSearch;

std::int32_t TElbSearch::SlotOf(std::int64_t id) const {
  const auto it = std::lower_bound(slotIds_.begin(), slotIds_.end(), id);
  return it != slotIds_.end() && *it == id ? static_cast<std::int32_t>(it - slotIds_.begin()) : -1;
}

void TElbSearch::Prepare(const std::string& history, std::int64_t matId, TDim l, TDim w) {
  const TgOtzMaxState& st = gOtzMax;
  const TgOtzValState& ov = gOtzVal;
  kerf_ = gSysParams.Kerf;
  factor_ = st.ElbCoverageFactor;
  targetArea_ = st.ElbTargetArea;
  trialLimit_ = ov.EngineTrialLimit;
  fixTrials_ = gSysParams.FixMaxTrials;
  usableMaxX_ = ov.UsableMaxX;
  usableMaxY_ = ov.UsableMaxY;
  cutPriority_ = gGlobal.PanelMode ? gSysParams.CutPriority : 0;
  minL_ = st.ElbMinL;
  minW_ = st.ElbMinW;
  minArea_ = st.ElbMinArea;

  // Only what can fit takes part: the rectangles only get smaller. A piece
  // without a positive size never fits.
  pieces_.clear();
  slotIds_.clear();
  for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    if (n->MatId != matId || !(n->SortKey >= 0) || !IsPieceStillNeeded(n) || !HasPositiveSize(*n) || n->L > l ||
        n->W > w)
      continue;
    TPieceRef p;
    p.L = n->L;
    p.W = n->W;
    p.Area = n->NetL * n->NetW;
    p.Qty = n->Qty;
    p.ItemId = n->ItemId;
    p.HasTwin = n->TwinState > 0;
    pieces_.push_back(p);
    slotIds_.push_back(n->ItemId);
    if (p.HasTwin) slotIds_.push_back(-n->ItemId);
  }
  std::sort(slotIds_.begin(), slotIds_.end());
  slotIds_.erase(std::unique(slotIds_.begin(), slotIds_.end()), slotIds_.end());
  for (TPieceRef& p : pieces_) {
    p.Slot = SlotOf(p.ItemId);
    p.TwinSlot = p.HasTwin ? SlotOf(-p.ItemId) : -1;
  }
  used_.assign(slotIds_.size(), 0);

  // The uses already in the given history: every token between two "|".
  const std::string_view h(history);
  std::size_t start = h.find('|');
  while (start != std::string_view::npos) {
    const std::size_t end = h.find('|', start + 1);
    if (end == std::string_view::npos) break;
    std::int64_t id = 0;
    if (ReadIdToken(h.substr(start + 1, end - start - 1), id)) {
      const std::int32_t slot = SlotOf(id);
      if (slot >= 0) ++used_[slot];
    }
    start = end;
  }

  path_.clear();
  counted_ = 0;
  saved_.clear();
  bestChanged_ = false;
}

bool TElbSearch::IsLeft(const TPieceRef& p) const {
  std::int64_t remaining = p.Qty - used_[p.Slot];
  if (p.TwinSlot >= 0 && remaining > 0) remaining -= used_[p.TwinSlot];
  return remaining > 0;
}

// The counts follow the path lazily: entries are counted when a node needs
// them for its history and uncounted when the node looks at its pieces again.
void TElbSearch::SyncCounts(std::size_t n) {
  for (; counted_ > n; --counted_) {
    if (path_[counted_ - 1] >= 0) --used_[path_[counted_ - 1] >> 1];
  }
  for (; counted_ < n; ++counted_) {
    if (path_[counted_] >= 0) ++used_[path_[counted_] >> 1];
  }
}

void TElbSearch::TruncatePath(std::size_t n) {
  if (counted_ > n) SyncCounts(n);
  path_.resize(n);
}

void TElbSearch::AppendText(std::string& s, const std::vector<std::int32_t>& entries) const {
  for (const std::int32_t e : entries) {
    if (e == kLeaf) {
      s += "f|";
    } else {
      AppendId(s, slotIds_[e >> 1]);
      s += (e & 1) ? "|v|" : "|o|";
    }
  }
}

// A call on a sub-rectangle: a stopped search returns the area as it came and
// leaves the path alone.
std::int64_t TElbSearch::Child(TDim l, TDim w, std::int64_t a, bool& report, std::size_t from, std::size_t to) {
  report = KerfSized(l, w);
  if (Stopped()) return a;
  return Node(l, w, a, report, from, to);
}

// One search node. On entry the path is the node's history; on return it is
// the pattern chosen for the rectangle (the history with the rectangle's
// part after it). Whatever a pair left on the path is not part of the
// history against which the node's later pieces are tested.
std::int64_t TElbSearch::Node(TDim l, TDim w, std::int64_t a, bool& report, std::size_t from, std::size_t to) {
  TgOtzMaxState& st = gOtzMax;
  TgOtzValState& ov = gOtzVal;
  const std::int64_t entry = ++ov.IterationCounter;
  const std::size_t n = path_.size();
  const std::size_t sideBase = saved_.size();
  bool anyPiece = false;
  bool anyPair = false;
  bool chooseV = false;
  std::int64_t result = a;
  std::int64_t oArea = 0;
  std::int64_t vArea = 0;
  TWhere oAt = TWhere::kInput;
  TWhere vAt = TWhere::kInput;

  if (l >= minL_ && w >= minW_ && l * w >= minArea_) {
    const std::int64_t rectTarget = RoundToInt(static_cast<double>((l - kerf_) * (w - kerf_)) * factor_);
    double budget = 0;
    if (fixTrials_) {
      const double ratio = targetArea_ != 0 ? static_cast<double>(rectTarget) / static_cast<double>(targetArea_) : 0.0;
      budget = std::nearbyint(ratio * kTrialShare * trialLimit_);
    }
    const auto trialLimitHit = [&] {
      return fixTrials_ && static_cast<double>(ov.IterationCounter - entry) >= budget;
    };
    const bool oAllowed = usableMaxX_ >= l - kerf_;
    const bool vAllowed = usableMaxY_ >= w - kerf_;
    bool done = false;
    bool flag1 = false;
    bool flag2 = false;

    const std::size_t fitFrom = cand_.size();
    for (std::size_t i = from; i < to; ++i) {
      const TPieceRef& p = pieces_[static_cast<std::size_t>(cand_[i])];
      if (p.L <= l && p.W <= w) cand_.push_back(cand_[i]);
    }
    const std::size_t fitTo = cand_.size();

    for (std::size_t ci = fitFrom; ci < fitTo; ++ci) {
      if (done) break;
      const TPieceRef& p = pieces_[static_cast<std::size_t>(cand_[ci])];
      if (counted_ != n) SyncCounts(n);
      if (!IsLeft(p)) continue;
      const std::int64_t pa = p.Area;
      done = pa >= rectTarget || trialLimitHit();
      anyPiece = true;
      if (cutPriority_ >= 1) {
        st.ElbLengthCutFirst = cutPriority_ == 1;
      } else if (st.ElbBigPieces) {
        st.ElbLengthCutFirst = Random(30) >= 15;
        ov.ElbSingleIterFlag = false;
      }
      const bool lengthFirst = st.ElbLengthCutFirst;

      // The two sub-rectangles of one cut order, searched one after the other.
      const auto runPair = [&](bool cross) {
        const TDim l1 = cross ? p.L : l - p.L;
        const TDim w1 = cross ? w - p.W : p.W;
        const TDim l2 = cross ? l - p.L : l;
        const TDim w2 = cross ? w : w - p.W;
        std::int64_t& area = cross ? vArea : oArea;
        TWhere& mine = cross ? vAt : oAt;
        TWhere& other = cross ? oAt : vAt;
        anyPair = true;
        if (Stopped()) {
          // Both calls return at once: the candidate keeps its pattern.
          flag1 = KerfSized(l1, w1);
          flag2 = KerfSized(l2, w2);
          area = a + pa;
        } else {
          if (other == TWhere::kPath) {
            saved_.resize(sideBase);
            saved_.insert(saved_.end(), path_.begin() + static_cast<std::ptrdiff_t>(n), path_.end());
            other = TWhere::kSaved;
          } else if (other != TWhere::kSaved) {
            saved_.resize(sideBase);
          }
          TruncatePath(n);
          Push(p.Slot * 2 + (cross ? 1 : 0));
          area = Child(l1, w1, a + pa, flag1, fitFrom, fitTo);
          area = Child(l2, w2, area, flag2, fitFrom, fitTo);
          mine = TWhere::kPath;
        }
        if (area - a >= rectTarget || (flag1 && flag2) || trialLimitHit()) done = true;
      };

      if (lengthFirst) {
        if (oAllowed) runPair(false);
        if (vAllowed && (!done || !oAllowed) && p.L < l && p.W < w) runPair(true);
      } else {
        if (vAllowed) runPair(true);
        if (oAllowed && (!done || !vAllowed) && p.W < w && p.L < l) runPair(false);
      }
      if (done) report = true;
      chooseV = !(oArea >= vArea);
      result = chooseV ? vArea : oArea;
    }
    cand_.resize(fitFrom);
  }

  // A rectangle where no piece could be cut (no cut order allowed or possible
  // for any of them) is a leaf as well: its pattern must not be left out of
  // the history, or the rectangles after it would be read in its place.
  if (!anyPiece || !anyPair) {
    result = a;
    Push(kLeaf);
    if (a > st.ElbBestArea) {
      st.ElbBestArea = a;
      best_.assign(path_.begin(), path_.end());
      bestChanged_ = true;
      if (a >= st.ElbTargetArea || a >= st.ElbRemainingArea) st.StopPanel = true;
      st.ElbLastImproveCount = static_cast<double>(ov.IterationCounter);
    }
  } else {
    const TWhere at = chooseV ? vAt : oAt;
    if (at != TWhere::kPath) TruncatePath(n);
    if (at == TWhere::kSaved) {
      for (std::size_t i = sideBase; i < saved_.size(); ++i) Push(saved_[i]);
    }
  }
  saved_.resize(sideBase);

  if (ov.IterationCounter >= ov.NextProgressAt && !ov.StopRequested) {
    ReportElbProgress();
  } else {
    PumpEventsIfDue(1);
  }
  return result;
}

std::int64_t TElbSearch::Run(std::string& out, const std::string& history, bool& report, std::int64_t matId, TDim l,
                             TDim w, std::int64_t area) {
  Prepare(history, matId, l, w);
  report = KerfSized(l, w);
  if (Stopped()) return area;
  cand_.clear();
  for (std::size_t i = 0; i < pieces_.size(); ++i) cand_.push_back(static_cast<std::int32_t>(i));
  const std::int64_t result = Node(l, w, area, report, 0, cand_.size());
  // out may be the history itself: the best pattern is written first.
  if (bestChanged_) {
    text_.assign(history);
    AppendText(text_, best_);
    gOtzMax.ElbBestHistory.assign(text_);
  }
  text_.assign(history);
  AppendText(text_, path_);
  out.assign(text_);
  return result;
}

std::string ProgressText(double elapsed) {
  const TgOtzValState& ov = gOtzVal;
  std::string s = "Elb: " + ov.OtzKindText + gColumns.PanelWord + "=" + FormatInt(gOtzMax.ElbPanelCount) + "   " +
                  Translate("Iterazione") + "=" + FormatIterations() + FormatIterationLimit() + "   " +
                  Translate("Tempo") + "=" + TimeOfDayText(elapsed);
  s += "\r" + ov.OtzImproveMsg + "\r" + ov.OtzStatusLine + ov.OtzStatusExtra + "\r" + ov.OtzStatusKind +
       ov.OtzStatusDebug;
  return s;
}

}  // namespace

bool InitPanelSearch(const TPlanNode* panel) {
  TgOtzMaxState& st = gOtzMax;
  ++st.ElbPanelCount;
  st.ElbUsableArea = panel ? panel->NetL * panel->NetW : 0;
  st.ElbTargetArea = RoundToInt(static_cast<double>(st.ElbUsableArea) * st.ElbCoverageFactor);
  st.ElbRemainingArea = panel ? SumMaterialArea(gListe.OrderPieceList, panel->MatId) : 0;
  st.ElbBestArea = 0;
  st.ElbBestHistory = "|";
  st.StopPanel = false;
  st.ElbLastImproveCount = static_cast<double>(gOtzVal.IterationCounter);
  st.ElbLengthCutFirst = false;
  st.ElbBigPieces = gGlobal.PanelMode && st.ElbUsableArea != 0 &&
                    static_cast<double>(st.ElbRemainingArea) / static_cast<double>(st.ElbUsableArea) > kBigPiecesShare;
  return st.ElbBigPieces;
}

std::int64_t FillRectElb(std::string& outHistory, const std::string& history, bool& report, std::int64_t matId,
                         TDim l, TDim w, std::int64_t area) {
  return theSearch.Run(outHistory, history, report, matId, l, w, area);
}

bool IsPieceLeftInHistory(const TPlanNode* piece, const std::string& history) {
  if (!piece) return false;
  std::int64_t remaining = piece->Qty;
  // Each use found is spoiled in a copy of the history, so it counts once.
  const auto markUsed = [&](std::int64_t id) {
    std::string h = history;
    std::string token = "|";
    AppendId(token, id);
    token += '|';
    while (remaining > 0) {
      const std::size_t at = h.find(token);
      if (at == std::string::npos) break;
      --remaining;
      h[at + 1] = 'X';
    }
  };
  markUsed(piece->ItemId);
  if (piece->TwinState > 0 && remaining > 0) markUsed(-piece->ItemId);
  return remaining > 0;
}

void ReportElbProgress() {
  TgOtzValState& ov = gOtzVal;
  TgOtzMaxState& st = gOtzMax;
  PumpEventsNow();
  const double elapsed = RunClockDays() - ov.RunStartTime;
  const double seconds = elapsed * kSecondsPerDay;
  const double rate = seconds != 0 ? std::nearbyint(std::fabs(static_cast<double>(ov.IterationCounter)) / seconds) : 0;
  ov.IterationsPerSecond = UnitsToNextCheck(std::clamp(rate, -kMaxRate, kMaxRate));
  ov.NextProgressAt = ov.IterationCounter + ov.IterationsPerSecond;
  if (!gSysParams.MinimiseWhileRunning) {
    UpdateWaitProgress(ProgressText(elapsed), ov.IterationCounter, ov.OtzProgressTotal);
  }
  NoteEventsHandled();
  if (elapsed >= ov.MaxRunTime) {
    st.StopPanel = true;
    ov.StopRequested = true;
    ov.TimeLimitReached = true;
    ov.RunStartTime = elapsed;
  } else if (static_cast<double>(ov.IterationCounter) - st.ElbLastImproveCount >= ov.EngineTrialLimit) {
    st.StopPanel = true;
  }
}

}  // namespace talvem
