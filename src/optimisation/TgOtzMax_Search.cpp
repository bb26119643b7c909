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
//
// Most rectangles are small, and they take shorter ways: a pair of
// sub-rectangles too small for any candidate is counted without being
// written (its pattern, the piece and two leaves, is written only if it is
// chosen); a rectangle with one candidate searches its subtree with that
// piece alone, its uses counted on the way; and such a rectangle whose
// sub-rectangles are all leaves has a short path of its own. They count,
// draw and note exactly what the generic steps would.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "optimisation/TgOtzMax.h"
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

// std::nearbyint in the default rounding mode (half to even), without a
// library call: once 2^52 is added a double holds no fraction.
std::int64_t RoundToInt(double x) {
  constexpr double kNoFraction = 4503599627370496.0;  // 2^52
  const double ax = std::fabs(x);
  if (!(ax < kNoFraction)) return static_cast<std::int64_t>(x);
  const double r = (ax + kNoFraction) - kNoFraction;
  return static_cast<std::int64_t>(x < 0 ? -r : r);
}

// cross ? a : b by arithmetic: the cut order drawn at random costs no
// branch.
TDim Pick(int cross, TDim a, TDim b) { return b + ((a - b) & -static_cast<TDim>(cross)); }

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

// Smallest sizes a rectangle needs for a piece to be searched in it. A
// rectangle admitted that no piece fits ends as a leaf in the node all the
// same: the test only spares the node, and two compares without a branch
// are what it pays best to spend on it.
struct TMinSizes {
  TDim L = 0;
  TDim W = 0;
  bool Admit(TDim l, TDim w) const { return (l >= L) & (w >= W); }
};

// What the search reads of a piece, the fields of the fit and quantity tests
// first.
struct TPieceRef {
  TDim L = 0;
  TDim W = 0;
  std::int64_t Qty = 0;
  std::int32_t Slot = 0;
  // Where the uses of the slot and of the negated id's slot (for a piece with
  // a rotated copy, else a count that stays 0) are counted in used_.
  std::int32_t Use = 0;
  std::int32_t TwinUse = 0;
  std::int64_t Area = 0;  // net
  std::int64_t Gross = 0;  // L x W
  // The smallest sizes of the sub-rectangles of a rectangle where this is
  // the only piece to try.
  TMinSizes SubMins;
  std::int64_t ItemId = 0;
  bool HasTwin = false;
  // Its copies left may run out in the search (see TElbSearch::MarkPiecesThatMayRunOut).
  bool MayRunOut = true;
};

// Where a node's candidate pattern for its rectangle lies: it is still the
// node's own history, it is on the path after it, it was saved aside, or it
// is a piece with two leaves that was never written.
enum class TWhere : std::uint8_t { kInput, kPath, kSaved, kTwoLeaves };

// What the search of a rectangle gives: the area at the end of the pattern
// chosen for it, and whether it was filled well enough. A rectangle at most
// one kerf long or less than one kerf wide is reported as well: the caller
// looks at its sizes only when it needs to know.
struct TRectResult {
  std::int64_t Area = 0;
  bool Report = false;
  // In a subtree with one piece to try: the uses of that piece in the
  // pattern chosen for the rectangle.
  std::int32_t Uses = 0;
};

// A material with at most this many pieces keeps the candidates of a node
// as the bits of one word, in list order, instead of a segment of indexes.
using TMask = std::uint64_t;
constexpr std::size_t kMaskPieces = 64;

// Random(30) >= 15: the draw maps to 0 .. 29 by the high half of draw x 30,
// which is 15 or more exactly when the draw's top bit is set.
bool CoinDraw() { return (Rng().Next() >> 63) != 0; }

// Nodes handed to PumpEventsIfDue at once (a power of two). A node takes a
// few nanoseconds and a look at the clock far more: a batch this size still
// comes every few microseconds.
constexpr std::int64_t kPumpBatch = 1024;

// A stack of path entries whose storage only grows: once warm, pushing and
// cutting back cost a store and a compare.
class TEntryStack {
 public:
  std::size_t size() const { return size_; }
  const std::int32_t* begin() const { return data_; }
  const std::int32_t* end() const { return data_ + size_; }
  std::int32_t operator[](std::size_t i) const { return data_[i]; }
  void clear() { size_ = 0; }
  void resize(std::size_t n) { size_ = n; }  // only ever to cut back
  void push_back(std::int32_t e) {
    if (size_ == cap_) Grow(size_ + 1);
    data_[size_++] = e;
  }
  // Appends [first, last), which must not lie in this stack.
  [[gnu::always_inline]] void append(const std::int32_t* first, const std::int32_t* last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (size_ + n > cap_) Grow(size_ + n);
    Copy(first, n, data_ + size_);
    size_ += n;
  }

 private:
  // The runs copied are short: four entries at a time and the rest one by
  // one, inline, beat a call of memmove.
  static void Copy(const std::int32_t* from, std::size_t n, std::int32_t* to) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) std::memcpy(to + i, from + i, 4 * sizeof(std::int32_t));
    switch (n - i) {
      case 3:
        to[i + 2] = from[i + 2];
        [[fallthrough]];
      case 2:
        to[i + 1] = from[i + 1];
        [[fallthrough]];
      case 1:
        to[i] = from[i];
        break;
      default:
        break;
    }
  }

  [[gnu::noinline]] void Grow(std::size_t n) {
    buf_.resize(std::max<std::size_t>({n, buf_.size() * 2, 64}));
    data_ = buf_.data();
    cap_ = buf_.size();
  }
  std::vector<std::int32_t> buf_;
  std::int32_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

class TElbSearch {
 public:
  std::int64_t Run(std::string& out, const std::string& history, bool& report, std::int64_t matId, TDim l, TDim w,
                   std::int64_t area);

 private:
  void Prepare(const std::string& history, std::int64_t matId, TDim l, TDim w);
  std::int32_t SlotOf(std::int64_t id) const;
  // The stop flags change only where a best pattern is noted and where the
  // progress is reported or window events are handled: they are read there.
  bool Stopped() const { return stopped_; }
  void ReadStopFlags() { stopped_ = gOtzMax.StopPanel || gOtzVal.StopRequested; }
  bool KerfSized(TDim l, TDim w) const { return (kerf_ >= l) | (kerf_ > w); }
  // The cut order searched first for the next piece (0: long cut first, 1:
  // cross cut first): the cut priority's, else drawn when the pieces are big,
  // else the last one.
  [[gnu::always_inline]] int FirstCutOrder() {
    TgOtzMaxState& st = gOtzMax;
    if (cutPriority_ >= 1) {
      st.ElbLengthCutFirst = cutPriority_ == 1;
    } else if (st.ElbBigPieces) {
      st.ElbLengthCutFirst = CoinDraw();
      gOtzVal.ElbSingleIterFlag = false;
    }
    return st.ElbLengthCutFirst ? 0 : 1;
  }
  // Used up counts the rotated copy's uses as well (the unused slot adds 0).
  bool IsLeft(const TPieceRef& p) const { return p.Qty > std::int64_t{used_[p.Use]} + used_[p.TwinUse]; }
  // The count of a path entry: a piece's slot, or for a leaf the first
  // count, which nothing reads.
  static std::size_t UseOf(std::int32_t e) { return static_cast<std::size_t>((e >> 1) + 1); }
  void Push(std::int32_t e) { path_.push_back(e); }
  // Makes the uses count the first n entries of the path.
  [[gnu::always_inline]] void SyncCounts(std::size_t n);
  [[gnu::always_inline]] void TruncatePath(std::size_t n);
  // from and to bound the caller's candidates in cand_; the callee's own
  // candidates go after to. A rectangle that the smallest sizes do not admit
  // is a leaf without a look at the pieces.
  // kFixTrials is FixMaxTrials: a rectangle then has a budget of units.
  // With kMask the candidates are the bits of from instead (to is unused).
  template <bool kFixTrials, bool kMask>
  [[gnu::always_inline]] TRectResult Child(TDim l, TDim w, std::int64_t a, std::size_t from, std::size_t to,
                                           bool admitted);
  template <bool kFixTrials>
  [[gnu::always_inline]] TRectResult Child1(TDim l, TDim w, std::int64_t a, const TPieceRef& q, std::int64_t uses,
                                            bool admitted);
  // Report is set only when the rectangle was filled well enough.
  template <bool kFixTrials, bool kMask>
  TRectResult Node(TDim l, TDim w, std::int64_t a, std::size_t from, std::size_t to);
  template <bool kFixTrials>
  TRectResult Node1(TDim l, TDim w, std::int64_t a, const TPieceRef& q, std::int64_t uses) {
    const std::int64_t entry = ++gOtzVal.IterationCounter;
    if (!kFixTrials && LastNodeFits(l, w, a, q)) return LastNode(l, w, a, q);
    return Single<kFixTrials>(l, w, a, entry, q, uses);
  }
  // The node counted at entry whose only candidate is q: Node1, and Node
  // when one candidate is found, share it.
  template <bool kFixTrials>
  TRectResult Single(TDim l, TDim w, std::int64_t a, std::int64_t entry, const TPieceRef& q, std::int64_t uses);
  [[gnu::noinline]] TRectResult LastNode(TDim l, TDim w, std::int64_t a, const TPieceRef& q);
  // LastNode may search the rectangle of a counted node whose one piece is
  // q: the sub-rectangles of the piece's two cut orders, which lie inside
  // the two tested, are leaves, and neither a best pattern nor a check can
  // come in its four units.
  bool LastNodeFits(TDim l, TDim w, std::int64_t a, const TPieceRef& q) const {
    return !q.SubMins.Admit(l, w - q.W) && !q.SubMins.Admit(l - q.L, w) && a + q.Area <= gOtzMax.ElbBestArea &&
           gOtzVal.IterationCounter + 4 < checkAt_;
  }
  template <bool kFixTrials, bool kSingle, bool kMask>
  [[gnu::always_inline]] TRectResult Body(TDim l, TDim w, std::int64_t a, std::int64_t entry, std::size_t n,
                                          std::size_t fitFrom, std::size_t fitTo, TMinSizes subMins,
                                          const TPieceRef* q, std::int64_t qUses);
  // The end of a node where no piece was cut: the rectangle is scrap.
  [[gnu::always_inline]] void Leaf(std::int64_t a) {
    Push(kLeaf);
    if (a > gOtzMax.ElbBestArea) NoteBest(a);
  }
  [[gnu::noinline]] void NoteBest(std::int64_t a);
  // Progress, time limit and window events after each node.
  [[gnu::always_inline]] void AfterNode() {
    if (gOtzVal.IterationCounter >= checkAt_) CheckDue();
  }
  [[gnu::noinline]] void CheckDue();
  // The next count at which a node has something to do after it: the
  // progress report or a batch for the window events.
  void SetCheckAt() {
    checkAt_ = std::min(gOtzVal.NextProgressAt, (gOtzVal.IterationCounter | (kPumpBatch - 1)) + 1);
  }
  void AppendText(std::string& s, const TEntryStack& entries) const;
  // Sets MayRunOut of the pieces for the search of the rectangle l x w, and
  // their mask.
  void MarkPiecesThatMayRunOut(TDim l, TDim w);

  // Values that stay fixed during a search.
  TDim kerf_ = 0;
  double factor_ = 0;
  std::int64_t targetArea_ = 0;
  double trialLimit_ = 0;
  bool fixTrials_ = false;
  TDim usableMaxX_ = 0;
  TDim usableMaxY_ = 0;
  std::int32_t cutPriority_ = 0;  // 0 outside panel mode
  // The smallest sizes of the material's pieces left: rectangles below them
  // are not searched.
  TMinSizes mins_;

  std::vector<TPieceRef> pieces_;        // the material's pieces in list order
  // The pieces that fit each node's rectangle and are left after its
  // history, as indexes into pieces_, in list order, one segment per node on
  // the stack. A child's rectangle is never larger than its parent's and its
  // history only adds uses, so it looks only at its parent's segment. The
  // vector's size is only room: the segments end where the caller says.
  std::vector<std::int32_t> cand_;
  // The sizes of the pieces, by index, for the filter of the bits.
  TDim fitL_[kMaskPieces] = {};
  TDim fitW_[kMaskPieces] = {};
  std::vector<std::int64_t> slotIds_;    // the ids that are counted, sorted
  // Uses of each slot (at slot + 1) in the root's history and
  // path_[0, counted_).
  std::vector<std::int32_t> used_;
  TEntryStack path_;                     // history after the root's own
  std::size_t counted_ = 0;
  // With the bits: the pieces whose uses are counted at all.
  TMask mayRunOut_ = 0;
  std::vector<std::int64_t> mostUses_[2];
  TEntryStack saved_;                    // candidates put aside, one segment per node at most
  TEntryStack best_;                     // path of the best leaf
  bool bestChanged_ = false;
  bool stopped_ = false;
  std::int64_t checkAt_ = 0;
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
  mins_ = {st.ElbMinL, st.ElbMinW};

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
    p.Gross = n->L * n->W;
    p.SubMins = {std::max(p.L, mins_.L), std::max(p.W, mins_.W)};
    p.Qty = n->Qty;
    p.ItemId = n->ItemId;
    p.HasTwin = n->TwinState > 0;
    pieces_.push_back(p);
    slotIds_.push_back(n->ItemId);
    if (p.HasTwin) slotIds_.push_back(-n->ItemId);
  }
  std::sort(slotIds_.begin(), slotIds_.end());
  slotIds_.erase(std::unique(slotIds_.begin(), slotIds_.end()), slotIds_.end());
  const auto unused = static_cast<std::int32_t>(slotIds_.size() + 1);
  for (TPieceRef& p : pieces_) {
    p.Slot = SlotOf(p.ItemId);
    p.Use = p.Slot + 1;
    p.TwinUse = p.HasTwin ? SlotOf(-p.ItemId) + 1 : unused;
  }
  used_.assign(slotIds_.size() + 2, 0);

  // The uses already in the given history: every token between two "|".
  const std::string_view h(history);
  std::size_t start = h.find('|');
  while (start != std::string_view::npos) {
    const std::size_t end = h.find('|', start + 1);
    if (end == std::string_view::npos) break;
    std::int64_t id = 0;
    if (ReadIdToken(h.substr(start + 1, end - start - 1), id)) {
      const std::int32_t slot = SlotOf(id);
      if (slot >= 0) ++used_[static_cast<std::size_t>(slot) + 1];
    }
    start = end;
  }

  path_.clear();
  counted_ = 0;
  saved_.clear();
  bestChanged_ = false;
}

// Most pieces of a material are ordered many times over what one panel holds:
// whether they are left needs no counting in its search. A piece may run out
// only if the path can hold as many uses as it has copies left. The path
// holds no more uses of a count than the rectangle holds of the smallest
// piece counted there, the pieces being cut apart from it; and no more than
// the copies left of those pieces, a piece being cut only while left.
void TElbSearch::MarkPiecesThatMayRunOut(TDim l, TDim w) {
  const std::int64_t rectArea = l * w;
  std::vector<std::int64_t>& byArea = mostUses_[0];
  std::vector<std::int64_t>& byCopies = mostUses_[1];
  byArea.assign(used_.size(), 0);
  byCopies.assign(used_.size(), 0);
  const auto copiesLeft = [&](const TPieceRef& p) {
    return p.Qty - std::int64_t{used_[static_cast<std::size_t>(p.Use)]} - used_[static_cast<std::size_t>(p.TwinUse)];
  };
  for (const TPieceRef& p : pieces_) {
    const auto u = static_cast<std::size_t>(p.Use);
    byArea[u] = std::max(byArea[u], rectArea / p.Gross);
    byCopies[u] = std::max(byCopies[u], std::max<std::int64_t>(copiesLeft(p), 0));
  }
  const auto most = [&](std::int32_t use) {
    const auto u = static_cast<std::size_t>(use);
    return std::min(byArea[u], byCopies[u]);
  };
  mayRunOut_ = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    TPieceRef& p = pieces_[i];
    p.MayRunOut = copiesLeft(p) <= most(p.Use) + (p.HasTwin ? most(p.TwinUse) : 0);
    if (p.MayRunOut) mayRunOut_ |= TMask{1} << i;
  }
}

// The counts follow the path lazily: entries are counted when a node needs
// them for its history and uncounted when the path is cut back below them.
inline void TElbSearch::SyncCounts(std::size_t n) {
  std::int32_t* const used = used_.data();
  for (; counted_ > n; --counted_) --used[UseOf(path_[counted_ - 1])];
  for (; counted_ < n; ++counted_) ++used[UseOf(path_[counted_])];
}

inline void TElbSearch::TruncatePath(std::size_t n) {
  if (counted_ > n) SyncCounts(n);
  path_.resize(n);
}

void TElbSearch::AppendText(std::string& s, const TEntryStack& entries) const {
  for (const std::int32_t e : entries) {
    if (e == kLeaf) {
      s += "f|";
    } else {
      AppendId(s, slotIds_[e >> 1]);
      s += (e & 1) ? "|v|" : "|o|";
    }
  }
}

void TElbSearch::CheckDue() {
  const TgOtzValState& ov = gOtzVal;
  if (ov.IterationCounter >= ov.NextProgressAt && !ov.StopRequested) {
    ReportElbProgress();
  } else if (ov.IterationCounter >= ov.NextProgressAt || (ov.IterationCounter & (kPumpBatch - 1)) == 0) {
    PumpEventsIfDue(kPumpBatch);
  }
  SetCheckAt();
  ReadStopFlags();
}

void TElbSearch::NoteBest(std::int64_t a) {
  TgOtzMaxState& st = gOtzMax;
  st.ElbBestArea = a;
  best_.clear();
  best_.append(path_.begin(), path_.end());
  bestChanged_ = true;
  if (a >= st.ElbTargetArea || a >= st.ElbRemainingArea) st.StopPanel = true;
  st.ElbLastImproveCount = static_cast<double>(gOtzVal.IterationCounter);
  ReadStopFlags();
}

// A call on a sub-rectangle: a stopped search returns the area as it came and
// leaves the path alone. Most sub-rectangles are too small for any piece:
// they are counted and ended here.
template <bool kFixTrials, bool kMask>
inline TRectResult TElbSearch::Child(TDim l, TDim w, std::int64_t a, std::size_t from, std::size_t to,
                                     bool admitted) {
  if (Stopped()) return {a, false, 0};
  if (admitted) return Node<kFixTrials, kMask>(l, w, a, from, to);
  ++gOtzVal.IterationCounter;
  Leaf(a);
  AfterNode();
  return {a, false, 0};
}

template <bool kFixTrials>
inline TRectResult TElbSearch::Child1(TDim l, TDim w, std::int64_t a, const TPieceRef& q, std::int64_t uses,
                                      bool admitted) {
  if (Stopped()) return {a, false, 0};
  // A rectangle that admits the piece fits it; when the piece is used up
  // the node is a leaf, counted and ended here as well.
  if (admitted && q.Qty > uses) return Node1<kFixTrials>(l, w, a, q, uses);
  ++gOtzVal.IterationCounter;
  Leaf(a);
  AfterNode();
  return {a, false, 0};
}

// One search node. On entry the path is the node's history; on return it is
// the pattern chosen for the rectangle (the history with the rectangle's
// part after it). The caller has checked the rectangle against the smallest
// sizes.
template <bool kFixTrials, bool kMask>
TRectResult TElbSearch::Node(TDim l, TDim w, std::int64_t a, std::size_t from, std::size_t to) {
  const std::int64_t entry = ++gOtzVal.IterationCounter;
  const std::size_t n = path_.size();
  // The candidates of this rectangle. The path below n does not change while
  // the node runs, so whether a piece is left is known here once. The path
  // is never cut back below what is counted without the counts following.
  std::int32_t* const used = used_.data();
  if constexpr (!kMask) {
    for (; counted_ < n; ++counted_) ++used[UseOf(path_[counted_])];
  }
  // The sub-rectangles need the sizes of one of these pieces at least: the
  // smallest of them, where they are above the material's.
  TMinSizes subMins{std::numeric_limits<TDim>::max(), std::numeric_limits<TDim>::max()};
  const TPieceRef* const pieces = pieces_.data();
  std::size_t fitFrom = 0;
  std::size_t fitTo = 0;
  const TPieceRef* single = nullptr;
  bool none = false;
  bool one = false;
  if constexpr (kMask) {
    // The sizes first, without a branch; then whether the few that fit are
    // left.
    TMask sized = 0;
    for (TMask m = from; m != 0; m &= m - 1) {
      const int i = __builtin_ctzll(m);
      sized |= static_cast<TMask>((fitL_[i] <= l) & (fitW_[i] <= w)) << i;
    }
    // Only the pieces that may run out need the counts, and only then are
    // they brought up to the node's history.
    TMask fit = sized;
    const TMask mayRunOut = sized & mayRunOut_;
    if (mayRunOut != 0) {
      for (; counted_ < n; ++counted_) ++used[UseOf(path_[counted_])];
      for (TMask m = mayRunOut; m != 0; m &= m - 1) {
        if (!IsLeft(pieces[__builtin_ctzll(m)])) fit &= ~(m & -m);
      }
    }
    none = fit == 0;
    one = (fit & (fit - 1)) == 0;
    if (!none && one) single = &pieces[__builtin_ctzll(fit)];
    if (!one) {
      for (TMask m = fit; m != 0; m &= m - 1) {
        const TPieceRef& p = pieces[__builtin_ctzll(m)];
        subMins.L = std::min(subMins.L, p.L);
        subMins.W = std::min(subMins.W, p.W);
      }
    }
    fitFrom = fit;
  } else {
    fitFrom = to;
    if (cand_.size() < to + (to - from)) cand_.resize(std::max(cand_.size() * 2, to + (to - from)));
    fitTo = fitFrom;
    std::int32_t* const c = cand_.data();
    for (std::size_t i = from; i < to; ++i) {
      const std::int32_t idx = c[i];
      const TPieceRef& p = pieces[idx];
      if (p.L <= l && p.W <= w && IsLeft(p)) {
        c[fitTo++] = idx;
        subMins.L = std::min(subMins.L, p.L);
        subMins.W = std::min(subMins.W, p.W);
      }
    }
    none = fitTo == fitFrom;
    one = fitTo == fitFrom + 1;
    if (one) single = &pieces[static_cast<std::size_t>(c[fitFrom])];
  }
  // A rectangle where no piece fits is a leaf.
  if (none) {
    Leaf(a);
    AfterNode();
    return {a, false, 0};
  }
  // With one piece the whole subtree has only that piece to try: its uses
  // are counted as the search goes, without a look at the path.
  if (one) {
    const TPieceRef& q = *single;
    if (!kFixTrials && LastNodeFits(l, w, a, q)) return LastNode(l, w, a, q);
    // A piece that cannot run out is searched as if unused: its uses in the
    // subtree stay below its copies left either way.
    const std::int64_t uses =
        kMask && !q.MayRunOut ? 0 : std::int64_t{used[q.Use]} + used[q.TwinUse];
    return Single<kFixTrials>(l, w, a, entry, q, uses);
  }
  subMins.L = std::max(subMins.L, mins_.L);
  subMins.W = std::max(subMins.W, mins_.W);
  return Body<kFixTrials, false, kMask>(l, w, a, entry, n, fitFrom, fitTo, subMins, nullptr, 0);
}

// What Body does with the one piece q, where every sub-rectangle is a leaf,
// no best pattern is noted, no check comes and no trial budget is kept (the
// caller has made sure): the pairs are counted and the pattern chosen is
// written, without the generic steps.
TRectResult TElbSearch::LastNode(TDim l, TDim w, std::int64_t a, const TPieceRef& q) {
  TgOtzValState& ov = gOtzVal;
  const std::int64_t rectTarget = RoundToInt(static_cast<double>((l - kerf_) * (w - kerf_)) * factor_);
  const bool allowed[2] = {usableMaxX_ >= l - kerf_, usableMaxY_ >= w - kerf_};
  const std::int64_t pa = q.Area;
  bool done = pa >= rectTarget;
  const int first = FirstCutOrder();
  std::int64_t areas[2] = {0, 0};
  bool ran[2] = {false, false};
  const auto runPair = [&](int cross) __attribute__((always_inline)) {
    const TDim l1 = Pick(cross, q.L, l - q.L);
    const TDim w1 = Pick(cross, w - q.W, q.W);
    const TDim l2 = Pick(cross, l - q.L, l);
    const TDim w2 = Pick(cross, w, w - q.W);
    ov.IterationCounter += 2;
    areas[cross] = a + pa;
    ran[cross] = true;
    if (KerfSized(l1, w1) && KerfSized(l2, w2)) done = true;
  };
  if (allowed[first]) runPair(first);
  if (allowed[first ^ 1] && (!done || !allowed[first]) && q.L < l && q.W < w) runPair(first ^ 1);
  std::int64_t result = a;
  std::int32_t uses = 0;
  if (!(ran[0] | ran[1])) {
    Leaf(a);
  } else {
    const int c = !(areas[0] >= areas[1]) ? 1 : 0;
    result = areas[c];
    if (ran[c]) {
      Push(q.Slot * 2 + c);
      Push(kLeaf);
      Push(kLeaf);
      uses = 1;
    }
  }
  AfterNode();
  return {result, done, uses};
}

// A node whose only candidate is q, used uses times in its history, which
// fits the rectangle and is left.
template <bool kFixTrials>
TRectResult TElbSearch::Single(TDim l, TDim w, std::int64_t a, std::int64_t entry, const TPieceRef& q,
                               std::int64_t uses) {
  return Body<kFixTrials, true, false>(l, w, a, entry, path_.size(), 0, 0, q.SubMins, &q, uses);
}

// The search of a node's candidates: cand_[fitFrom, fitTo) (with kMask the
// bits of fitFrom), or the one
// piece q with kSingle. Whatever a pair left on the path is not part of the
// history against which the node's pieces were chosen.
template <bool kFixTrials, bool kSingle, bool kMask>
inline TRectResult TElbSearch::Body(TDim l, TDim w, std::int64_t a, std::int64_t entry, std::size_t n,
                                    std::size_t fitFrom, std::size_t fitTo, const TMinSizes subMins,
                                    const TPieceRef* q, std::int64_t qUses) {
  TgOtzMaxState& st = gOtzMax;
  TgOtzValState& ov = gOtzVal;
  const std::size_t sideBase = saved_.size();
  bool anyPiece = false;
  bool anyPair = false;
  bool chooseV = false;
  std::int64_t result = a;
  // Per cut order, indexed by "cross cut first": the area of its pattern
  // and where that pattern lies. The cut order drawn at random decides which
  // one runs first, so the code reads both by index rather than branching.
  std::int64_t areas[2] = {0, 0};
  TWhere where[2] = {TWhere::kInput, TWhere::kInput};
  // The piece entry of a pattern kept as kTwoLeaves.
  std::int32_t twoLeaves[2] = {0, 0};
  // With kSingle, the uses of q in the pattern.
  std::int32_t patternUses[2] = {0, 0};

  const std::int64_t rectTarget = RoundToInt(static_cast<double>((l - kerf_) * (w - kerf_)) * factor_);
  double budget = 0;
  if (kFixTrials) {
    const double ratio = targetArea_ != 0 ? static_cast<double>(rectTarget) / static_cast<double>(targetArea_) : 0.0;
    budget = std::nearbyint(ratio * kTrialShare * trialLimit_);
  }
  const auto trialLimitHit = [&] { return kFixTrials && static_cast<double>(ov.IterationCounter - entry) >= budget; };
  const bool allowed[2] = {usableMaxX_ >= l - kerf_, usableMaxY_ >= w - kerf_};
  bool done = false;
  bool report = false;

  // With kMask ci holds the bits not tried yet.
  const std::size_t candEnd = kSingle ? 1 : kMask ? 0 : fitTo;
  for (std::size_t ci = kSingle ? 0 : fitFrom; (kMask ? ci != candEnd : ci < candEnd) && !done;
       kMask ? ci &= ci - 1 : ++ci) {
    // Children may move cand_: it is read by index.
    const TPieceRef& p = kSingle ? *q
                         : kMask ? pieces_[static_cast<std::size_t>(__builtin_ctzll(ci))]
                                 : pieces_[static_cast<std::size_t>(cand_[ci])];
    const std::int64_t pa = p.Area;
    done = pa >= rectTarget || trialLimitHit();
    anyPiece = true;
    // The first cut order is searched when allowed; the other one as well
    // unless the first did well enough, and only when the piece is smaller
    // than the rectangle both ways.
    const int first = FirstCutOrder();
    // The two sub-rectangles of one cut order, searched one after the other:
    // long cut first, the rest of the piece's row, then the part above it;
    // cross cut first, the rest of the piece's column, then the part beside
    // it.
    const auto runPairC = [&](auto crossC) __attribute__((always_inline)) {
      constexpr int cross = decltype(crossC)::value;
      const TDim l1 = Pick(cross, p.L, l - p.L);
      const TDim w1 = Pick(cross, w - p.W, p.W);
      const TDim l2 = Pick(cross, l - p.L, l);
      const TDim w2 = Pick(cross, w, w - p.W);
      const bool in1 = subMins.Admit(l1, w1);
      const bool in2 = subMins.Admit(l2, w2);
      anyPair = true;
      std::int64_t area = 0;
      bool filled1 = false;
      bool filled2 = false;
      if (Stopped()) {
        // Both calls return at once: the candidate keeps its pattern.
        area = a + pa;
      } else if (!(in1 | in2) && a + pa <= st.ElbBestArea && ov.IterationCounter + 2 < checkAt_) {
        // Both sub-rectangles are leaves that note no best pattern and come
        // before the next check: they are counted and their pattern is kept
        // as the piece alone, written only if it is chosen.
        ov.IterationCounter += 2;
        area = a + pa;
        where[cross] = TWhere::kTwoLeaves;
        twoLeaves[cross] = p.Slot * 2 + cross;
        patternUses[cross] = 1;
      } else {
        // The other order's pattern is put aside while this one runs.
        TWhere& other = where[cross ^ 1];
        if (other == TWhere::kPath) {
          saved_.resize(sideBase);
          saved_.append(path_.begin() + n, path_.end());
          other = TWhere::kSaved;
        }
        TruncatePath(n);
        Push(p.Slot * 2 + cross);
        TRectResult r1;
        TRectResult r2;
        if constexpr (kSingle) {
          r1 = Child1<kFixTrials>(l1, w1, a + pa, p, qUses + 1, in1);
          r2 = Child1<kFixTrials>(l2, w2, r1.Area, p, qUses + 1 + r1.Uses, in2);
          patternUses[cross] = 1 + r1.Uses + r2.Uses;
        } else {
          r1 = Child<kFixTrials, kMask>(l1, w1, a + pa, fitFrom, fitTo, in1);
          r2 = Child<kFixTrials, kMask>(l2, w2, r1.Area, fitFrom, fitTo, in2);
        }
        area = r2.Area;
        filled1 = r1.Report;
        filled2 = r2.Report;
        where[cross] = TWhere::kPath;
      }
      areas[cross] = area;
      if (area - a >= rectTarget || ((filled1 || KerfSized(l1, w1)) && (filled2 || KerfSized(l2, w2))) ||
          trialLimitHit())
        done = true;
    };
    const auto runPair = [&](int cross) __attribute__((always_inline)) {
      if (cross) {
        runPairC(std::integral_constant<int, 1>{});
      } else {
        runPairC(std::integral_constant<int, 0>{});
      }
    };
    if (allowed[first]) runPair(first);
    if (allowed[first ^ 1] && (!done || !allowed[first]) && p.L < l && p.W < w) runPair(first ^ 1);
    if (done) report = true;
    chooseV = !(areas[0] >= areas[1]);
    result = areas[chooseV ? 1 : 0];
  }

  // A rectangle where no piece could be cut (no cut order allowed or possible
  // for any of them) is a leaf as well: its pattern must not be left out of
  // the history, or the rectangles after it would be read in its place.
  std::int32_t uses = 0;
  if (!anyPiece || !anyPair) {
    result = a;
    Leaf(a);
  } else {
    const int c = chooseV ? 1 : 0;
    const TWhere at = where[c];
    if (at != TWhere::kPath) TruncatePath(n);
    if (at == TWhere::kSaved) path_.append(saved_.begin() + sideBase, saved_.end());
    if (at == TWhere::kTwoLeaves) {
      Push(twoLeaves[c]);
      Push(kLeaf);
      Push(kLeaf);
    }
    if (at != TWhere::kInput) uses = patternUses[c];
  }
  saved_.resize(sideBase);
  AfterNode();
  return {result, report, uses};
}

std::int64_t TElbSearch::Run(std::string& out, const std::string& history, bool& report, std::int64_t matId, TDim l,
                             TDim w, std::int64_t area) {
  Prepare(history, matId, l, w);
  report = KerfSized(l, w);
  ReadStopFlags();
  if (Stopped()) return area;
  SetCheckAt();
  const bool admitted = mins_.Admit(l, w);
  TRectResult root;
  if (pieces_.size() <= kMaskPieces) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      fitL_[i] = pieces_[i].L;
      fitW_[i] = pieces_[i].W;
    }
    const TMask all = pieces_.size() == kMaskPieces ? ~TMask{0} : (TMask{1} << pieces_.size()) - 1;
    MarkPiecesThatMayRunOut(l, w);
    root = fixTrials_ ? Child<true, true>(l, w, area, all, 0, admitted) : Child<false, true>(l, w, area, all, 0, admitted);
  } else {
    if (cand_.size() < pieces_.size()) cand_.resize(pieces_.size());
    for (std::size_t i = 0; i < pieces_.size(); ++i) cand_[i] = static_cast<std::int32_t>(i);
    root = fixTrials_ ? Child<true, false>(l, w, area, 0, pieces_.size(), admitted)
                      : Child<false, false>(l, w, area, 0, pieces_.size(), admitted);
  }
  report = root.Report || KerfSized(l, w);
  const std::int64_t result = root.Area;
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
  std::string s = Translate("Elb") + ": " + ov.OtzKindText + gColumns.PanelWord + "=" + FormatInt(gOtzMax.ElbPanelCount) + "   " +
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
