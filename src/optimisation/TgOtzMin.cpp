#include "optimisation/TgOtzMin.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr std::int64_t kWorkPerStep = 3;
constexpr double kSecondsPerDay = 86400;
// With the random choice a better strip is refused when the draw from 0..99
// is 30 or below.
constexpr std::int64_t kBestPieceDraw = 100;
constexpr std::int64_t kBestPieceRefused = 30;
constexpr double kExcluded = -1.0;

// A cut limit of the run that is not above the kerf limits nothing.
bool LimitApplies(TDim limit) { return limit > gSysParams.Kerf; }
TDim CapAtLimit(TDim size, TDim limit) { return LimitApplies(limit) && size > limit ? limit : size; }

// A piece of no size would divide by zero and place nothing: it fits nowhere.
bool HasSize(const TPlanNode& piece) { return piece.L > 0 && piece.W > 0 && piece.NetL > 0 && piece.NetW > 0; }

// One piece of OrderPieceList with a size, as the steps of a run read it.
// Sizes, material and tolerance stay fixed during a run; the quantity is
// kept here and on the node alike. The work fields of the step (the strip
// values) are kept with the step's offers and go to the nodes when the run
// ends.
struct PieceRow {
  TDim L = 0;
  TDim W = 0;
  std::int64_t MatId = 0;
  std::int64_t Qty = 0;
  std::int64_t ExtraQty = 0;
  TPlanNode* Node = nullptr;  // none once the piece is finished and deleted
  std::int64_t TwinRow = -1;  // row of the rotated twin, -1 when none
};

constexpr TDim kNeverFits = INT64_MAX;

// What the offer pass tests of each row (sizes, material, quantity), kept
// with the rows. The rows that fit a panel are picked four at a time from
// 32-bit copies of the tests when every size and material fits in 32 bits
// (as they always do in practice), else one by one.
class FitTable {
 public:
  void Clear() {
    wide_.clear();
    narrow_ = true;
    l_.clear();
    w_.clear();
    mat_.clear();
    live_.clear();
  }
  // A table of n rows, each then set once with Set.
  void Reset(std::size_t n) {
    wide_.resize(n);
    narrow_ = true;
    Pad(n);
  }
  void Set(std::size_t row, TDim l, TDim w, std::int64_t matId, std::int64_t qty) {
    wide_[row] = {l, w, matId, qty};
    narrow_ = narrow_ && IsNarrow(l) && IsNarrow(w) && matId >= INT32_MIN && matId <= INT32_MAX;
    l_[row] = static_cast<std::int32_t>(l);
    w_[row] = static_cast<std::int32_t>(w);
    mat_[row] = static_cast<std::int32_t>(matId);
    live_[row] = qty > 0 ? 1 : 0;
  }
  // Sizes (0, 1), material (2) and quantity (3) of a row.
  const std::array<std::int64_t, 4>& operator[](std::size_t row) const { return wide_[row]; }
  std::size_t size() const { return wide_.size(); }
  void SetQty(std::size_t row, std::int64_t qty) {
    wide_[row][3] = qty;
    live_[row] = qty > 0 ? 1 : 0;
  }
  // A finished row: it fits nothing any more.
  void Forget(std::size_t row) {
    wide_[row] = {kNeverFits, kNeverFits, wide_[row][2], 0};
    SetNarrow(row);
  }
  // Keeps rows[from] as rows[to] (to <= from), for dropping rows in order.
  void Move(std::size_t from, std::size_t to) {
    wide_[to] = wide_[from];
    l_[to] = l_[from];
    w_[to] = w_[from];
    mat_[to] = mat_[from];
    live_[to] = live_[from];
  }
  void Resize(std::size_t n) {
    wide_.resize(n);
    Pad(n);
  }

  // The rows, in order, that fit inside usableL x usableW, are of the
  // material and have pieces left: into out (room for size() + 3 rows).
  std::int32_t Select(TDim usableL, TDim usableW, std::int64_t matId, std::int32_t* out) const {
    const auto rowCount = static_cast<std::int32_t>(wide_.size());
    std::int32_t count = 0;
    if (!narrow_) {
      for (std::int32_t i = 0; i < rowCount; ++i) {
        // Without branches: most rows fit on a stock panel, few on an offcut.
        const std::array<std::int64_t, 4>& f = wide_[static_cast<std::size_t>(i)];
        out[count] = i;
        count += static_cast<std::int32_t>((f[0] <= usableL) & (f[1] <= usableW) & (f[2] == matId) & (f[3] > 0));
      }
      return count;
    }
    // Every row has sizes of at most kNarrowMax: a larger usable size is as
    // good as kNarrowMax; and a material beyond 32 bits is no row's.
    if (matId < INT32_MIN || matId > INT32_MAX) return 0;
    const auto uL = static_cast<std::int32_t>(std::clamp<TDim>(usableL, INT32_MIN, kNarrowMax));
    const auto uW = static_cast<std::int32_t>(std::clamp<TDim>(usableW, INT32_MIN, kNarrowMax));
    const auto mat = static_cast<std::int32_t>(matId);
#if defined(__SSE2__)
    const __m128i vL = _mm_set1_epi32(uL);
    const __m128i vW = _mm_set1_epi32(uW);
    const __m128i vMat = _mm_set1_epi32(mat);
    const __m128i zero = _mm_setzero_si128();
    for (std::int32_t i = 0; i < rowCount; i += 4) {
      const auto at = static_cast<std::size_t>(i);
      const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l_.data() + at));
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w_.data() + at));
      const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mat_.data() + at));
      const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(live_.data() + at));
      const __m128i tooBig = _mm_or_si128(_mm_cmpgt_epi32(l, vL), _mm_cmpgt_epi32(w, vW));
      const __m128i ok = _mm_andnot_si128(tooBig, _mm_and_si128(_mm_cmpeq_epi32(m, vMat), _mm_cmpgt_epi32(q, zero)));
      // Without branches: each lane's row is written and kept when it fits.
      const auto bits = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(ok)));
      for (std::int32_t lane = 0; lane < 4; ++lane) {
        out[count] = i + lane;
        count += static_cast<std::int32_t>((bits >> lane) & 1U);
      }
    }
#else
    for (std::int32_t i = 0; i < rowCount; ++i) {
      const auto at = static_cast<std::size_t>(i);
      out[count] = i;
      count += static_cast<std::int32_t>((l_[at] <= uL) & (w_[at] <= uW) & (mat_[at] == mat) & (live_[at] > 0));
    }
#endif
    return count;
  }

 private:
  static constexpr TDim kNarrowMax = INT32_MAX - 1;
  static constexpr std::int32_t kNarrowNever = INT32_MAX;  // above every usable size
  static bool IsNarrow(TDim v) { return v >= INT32_MIN && v <= kNarrowMax; }

  void SetNarrow(std::size_t row) {
    const std::array<std::int64_t, 4>& f = wide_[row];
    const bool never = f[0] == kNeverFits;
    l_[row] = never ? kNarrowNever : static_cast<std::int32_t>(f[0]);
    w_[row] = never ? kNarrowNever : static_cast<std::int32_t>(f[1]);
    mat_[row] = static_cast<std::int32_t>(f[2]);
    live_[row] = f[3] > 0 ? 1 : 0;
  }
  // The 32-bit copies run to a whole group of four; the rows past the end
  // fit nothing.
  void Pad(std::size_t n) {
    const std::size_t padded = (n + 3) / 4 * 4;
    l_.resize(padded);
    w_.resize(padded);
    mat_.resize(padded);
    live_.resize(padded);
    for (std::size_t i = n; i < padded; ++i) {
      l_[i] = kNarrowNever;
      w_[i] = kNarrowNever;
      live_[i] = 0;
    }
  }

  std::vector<std::array<std::int64_t, 4>> wide_;
  bool narrow_ = true;
  std::vector<std::int32_t> l_, w_, mat_, live_;
};

// A piece offered strips in the current step. Its draws are made in the
// offer pass, in list order as always (into the step's Draws, from DrawAt),
// but its values are worked out only when something reads them: most pieces
// of a step can be passed over by the choice on an upper bound of their value.
struct StripOffer {
  PieceRow* Row = nullptr;     // rows stay in place during a step
  bool Exact = false;          // X, Y and Count are worked out
  std::int64_t Qty = 0;        // the quantity when offered
  std::int64_t Bound = 0;      // no strip of the piece is worth more (ValueBound)
  std::size_t DrawAt = 0;      // its first draw in the step's Draws
  // The strip's values once Exact (X: its area along the length, Y: along the
  // width, 0 when not offered that way; Count: its pieces). They go to the
  // node's X, Y and PlanKey when the run ends.
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t Count = 0;
};

// What the step's offers depend on besides the piece.
struct StepSettings {
  TDim UsableL = 0;
  TDim UsableW = 0;
  bool RandomCounts = false;
  std::int32_t Along = -1;  // 1 along the length, 0 along the width, -1 the side with more pieces
};

// Kept for one run of steps. The run alone changes OrderPieceList while it
// lasts, and only by deleting finished pieces, so the table stays in list
// order. Only the pieces offered strips in the last step carry strip values.
struct TgOtzMinState {
  bool RunActive = false;
  bool StepTaken = false;  // the first step cleared the work fields of every piece
  std::vector<PieceRow> Pieces;
  FitTable Fits;
  std::vector<std::int32_t> Fitting;  // scratch of the offer pass
  std::vector<std::int64_t> SavedWork;  // scratch of the table set-up
  // The offers of the step, in list order: the first OfferCount entries
  // (the storage only grows, so that a step writes its offers without
  // clearing them first).
  std::vector<StripOffer> Offered;
  std::size_t OfferCount = 0;
  std::span<StripOffer> Offers() { return {Offered.data(), OfferCount}; }
  // The generator's outputs of the step for the counts, in the offers' order
  // (each offer's count along the length first).
  std::vector<std::uint64_t> Draws;
  std::size_t DeadRows = 0;           // rows of finished pieces, still in the table
  std::vector<std::int64_t> NewRow;   // scratch of CompactRows
  StepSettings Step;
};
TALVEM_UNIT_STATE(TgOtzMinState, gOtzMin);

// Sets the run's table up from OrderPieceList; at the end (also by an
// exception) gives the work fields back to the nodes.
class StdRunScope {
 public:
  StdRunScope() {
    auto& s = gOtzMin;
    s.RunActive = true;
    s.StepTaken = false;
    s.OfferCount = 0;
    std::size_t count = 0;
    for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) count += HasSize(*n) ? 1 : 0;
    s.Pieces.resize(count);
    s.Fits.Reset(count);
    // Each node of a row carries its row number in Work while the twins are
    // looked up; Work gets its value back afterwards.
    auto& saved = s.SavedWork;
    saved.resize(count);
    std::size_t row = 0;
    for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
      if (!HasSize(*n)) continue;
      s.Pieces[row] =
          PieceRow{.L = n->L, .W = n->W, .MatId = n->MatId, .Qty = n->Qty, .ExtraQty = n->ExtraQty, .Node = n};
      s.Fits.Set(row, n->L, n->W, n->MatId, n->Qty);
      saved[row] = n->Work;
      n->Work = static_cast<std::int64_t>(row);
      ++row;
    }
    const auto rows = static_cast<std::int64_t>(count);
    for (PieceRow& r : s.Pieces) {
      const TPlanNode* twin = r.Node->TwinState > 0 ? r.Node->Twin : nullptr;
      if (!twin) continue;
      // A twin outside the table may hold anything in Work.
      const std::int64_t w = twin->Work;
      if (w >= 0 && w < rows && s.Pieces[static_cast<std::size_t>(w)].Node == twin) r.TwinRow = w;
    }
    for (std::size_t i = 0; i < s.Pieces.size(); ++i) s.Pieces[i].Node->Work = saved[i];
  }
  ~StdRunScope();
  StdRunScope(const StdRunScope&) = delete;
  StdRunScope& operator=(const StdRunScope&) = delete;
};

// Drops the rows of finished pieces, keeping the order of the others; only
// between steps (no offer refers to a row).
void CompactRows() {
  auto& s = gOtzMin;
  s.NewRow.assign(s.Pieces.size(), -1);
  std::size_t k = 0;
  for (std::size_t i = 0; i < s.Pieces.size(); ++i) {
    // Without branches: a finished row is copied too and then overwritten.
    const bool live = s.Pieces[i].Node != nullptr;
    s.NewRow[i] = live ? static_cast<std::int64_t>(k) : -1;
    s.Pieces[k] = s.Pieces[i];
    s.Fits.Move(i, k);
    k += live ? 1 : 0;
  }
  s.Pieces.resize(k);
  s.Fits.Resize(k);
  for (PieceRow& r : s.Pieces) {
    if (r.TwinRow >= 0) r.TwinRow = s.NewRow[static_cast<std::size_t>(r.TwinRow)];
  }
  s.DeadRows = 0;
}

void SetStripValues(StripOffer& o, std::int64_t alongLength, std::int64_t alongWidth, std::int64_t count) {
  o.X = alongLength;
  o.Y = alongWidth;
  o.Count = count;
}

// 1.5 n rounded half to even, as the default rounding of nearbyint does, for
// 2 <= n < 2^52.
inline std::int64_t OneAndHalf(std::int64_t n) {
  const auto u = static_cast<std::uint64_t>(n);
  const std::uint64_t k = u + (u >> 1);
  return static_cast<std::int64_t>(k + (u & k & 1));
}

inline std::int64_t RandomizeCountInline(std::int64_t n, RandomGenerator& rng) {
  if (n < 2) return n;
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  const std::int64_t draw =
      rng.Below(n < kExact ? OneAndHalf(n) : static_cast<std::int64_t>(std::nearbyint(1.5 * static_cast<double>(n))));
  if (draw < 1) return 1;
  return draw > n ? n : draw;
}

// RandomizeCount of n >= 2 with the generator's output already drawn.
inline std::int64_t RandomizedCount(std::int64_t n, std::uint64_t raw) {
  constexpr std::int64_t kExact = std::int64_t{1} << 52;
  const std::int64_t draw = RandomGenerator::BelowFrom(
      raw, n < kExact ? OneAndHalf(n) : static_cast<std::int64_t>(std::nearbyint(1.5 * static_cast<double>(n))));
  return std::min(std::max<std::int64_t>(draw, 1), n);
}

// The strips a piece that fits the usable area offers on this panel: the
// counts of the step's offer and its values, into the row.
[[gnu::always_inline]] inline void EvaluateOffer(StripOffer& o) {
  if (o.Exact) return;
  o.Exact = true;
  auto& s = gOtzMin;
  const PieceRow& p = *o.Row;
  if (!p.Node) {
    SetStripValues(o, 0, 0, 0);
    return;
  }
  const std::int64_t a = p.L * p.W;
  const std::int64_t q = o.Qty;
  if (q == 1) {
    SetStripValues(o, a, a, 1);
    return;
  }
  std::int64_t nL = s.Step.UsableL / p.L;
  std::int64_t nW = s.Step.UsableW / p.W;
  if (s.Step.RandomCounts) {
    const std::uint64_t* draws = s.Draws.data() + o.DrawAt;
    if (nL >= 2) nL = RandomizedCount(nL, *draws++);
    if (nW >= 2) nW = RandomizedCount(nW, *draws);
  }
  const bool alongLength = s.Step.Along >= 0 ? s.Step.Along == 1 : nL >= nW;
  if (alongLength) {
    if (q >= nL) {
      SetStripValues(o, nL * a, 0, nL);
    } else if (q > nW) {
      SetStripValues(o, q * a, 0, q);
    } else {
      SetStripValues(o, q * a, q * a, q);
    }
  } else {
    if (q >= nW) {
      SetStripValues(o, 0, nW * a, nW);
    } else if (q > nL) {
      SetStripValues(o, 0, q * a, q);
    } else {
      SetStripValues(o, q * a, q * a, q);
    }
  }
}

StdRunScope::~StdRunScope() {
  auto& s = gOtzMin;
  if (s.StepTaken) {
    for (const PieceRow& r : s.Pieces) {
      if (!r.Node) continue;
      r.Node->X = 0;
      r.Node->Y = 0;
      r.Node->PlanKey = 0;
    }
    for (StripOffer& o : s.Offers()) {
      EvaluateOffer(o);
      TPlanNode* n = o.Row->Node;
      if (!n) continue;
      n->X = o.X;
      n->Y = o.Y;
      n->PlanKey = o.Count;
    }
  }
  // The vectors keep their storage for the next run.
  s.RunActive = false;
  s.StepTaken = false;
  s.Pieces.clear();
  s.Fits.Clear();
  s.OfferCount = 0;
  s.DeadRows = 0;
}

// How many draws a piece's offer makes: one for each count that is made
// random (a count below 2 draws nothing); counted without branches, as the
// pieces come in no order.
[[gnu::always_inline]] inline std::size_t OfferDraws(std::int64_t qty, TDim l, TDim w, const StepSettings& step) {
  const auto counts = static_cast<std::size_t>(step.UsableL >= 2 * l) + static_cast<std::size_t>(step.UsableW >= 2 * w);
  return counts * static_cast<std::size_t>((qty != 1) & step.RandomCounts);
}

// No strip of the piece is worth more: a count along the length is at most
// usableL / L, one along the width usableW / W, and never above the quantity.
std::int64_t ValueBound(std::int64_t qty, TDim l, TDim w, const StepSettings& step) {
  return std::min(qty * l * w, std::max(step.UsableL * w, step.UsableW * l));
}

struct StripChoice {
  StripOffer* best = nullptr;
  std::int64_t value = 0;
  void SetBestPiece(StripOffer* offer, std::int64_t v) {
    best = offer;
    value = v;
  }
};

// The piece whose strip places the most area; ties go to the shorter strip
// along the length and to the shorter piece along the width. With the random
// choice a better value is taken only 69 times in 100 (always the first one)
// and ties are never taken. Only the pieces offered strips can win: every
// other piece has no value.
StripOffer* ChooseBestPiece() {
  StripChoice c;
  auto& s = gOtzMin;
  if (gOtzVal.StopRequested) return nullptr;
  const bool random = gOtzVal.RunRandomBestPiece;
  // The settings stay as they are while the choice draws.
  const bool tolProduceMin = IsTolProduceMin();
  for (StripOffer& o : s.Offers()) {
    // A piece whose best strip stays below the value in hand changes nothing
    // and draws nothing.
    if (c.value > 0 && o.Bound < c.value) continue;
    // Every piece offered has pieces left: it is no longer needed only when
    // what is left is within its tolerance.
    if (tolProduceMin && o.Qty <= o.Row->ExtraQty) continue;
    EvaluateOffer(o);
    if (random) {
      if (o.X > c.value) {
        const std::int64_t draw = Random(kBestPieceDraw);
        if (draw > kBestPieceRefused || c.value == 0) c.SetBestPiece(&o, o.X);
      }
      if (o.Y > c.value) {
        const std::int64_t draw = Random(kBestPieceDraw);
        if (draw > kBestPieceRefused || c.value == 0) c.SetBestPiece(&o, o.Y);
      }
    } else {
      if (o.X > c.value) {
        c.SetBestPiece(&o, o.X);
      } else if (o.X == c.value && c.best && o.Count < c.best->Count) {
        c.SetBestPiece(&o, o.X);
      }
      if (o.Y > c.value) {
        c.SetBestPiece(&o, o.Y);
      } else if (o.Y == c.value && c.best && o.Row->L < c.best->Row->L) {
        c.SetBestPiece(&o, o.Y);
      }
    }
  }
  return c.best;
}

std::string ProgressText(double elapsed) {
  const auto& v = gOtzVal;
  return "Std: " + v.OtzKindText + Translate("Iterazione") + "=" + FormatIterations() + FormatIterationLimit() + "   " +
         Translate("Tempo") + "=" + TimeOfDayText(elapsed) + "\r" + v.OtzImproveMsg + "\r" + v.OtzStatusLine +
         v.OtzStatusExtra + "\r" + v.OtzStatusKind + v.OtzStatusDebug;
}

// About once a second of work (the rate is measured each time): keeps the
// window alive, shows the progress and applies the time limit.
void ReportProgress() {
  auto& v = gOtzVal;
  PumpEventsNow();
  const double elapsed = RunClockDays() - v.RunStartTime;
  const double seconds = elapsed * kSecondsPerDay;
  v.IterationsPerSecond =
      UnitsToNextCheck(seconds != 0 ? std::nearbyint(std::fabs(v.IterationCounter / seconds)) : 0);
  v.NextProgressAt = v.IterationCounter + v.IterationsPerSecond;
  if (!gSysParams.MinimiseWhileRunning)
    UpdateWaitProgress(ProgressText(elapsed), v.IterationCounter, v.OtzProgressTotal);
  NoteEventsHandled();
  if (elapsed >= v.MaxRunTime) {
    v.StopRequested = true;
    v.TimeLimitReached = true;
    v.RunStartTime = elapsed;  // from here on the elapsed time, which the driver keeps
  }
}

// A cut of the plan, carrying the values of the piece it frees. x and y give
// where its blade begins along the axis it crosses (across: a cut that runs
// along Y); the cut starts one kerf before. Set here by the axis, since a cut
// no longer than one kerf is thin both ways.
[[gnu::always_inline]] inline void AddCut(const TPlanNode& panel, const TPlanNode& piece, TDim x, TDim y, TDim l,
                                          TDim w, bool across) {
  const TDim kerf = gSysParams.Kerf;
  TPlanNode* c = AddNodeNewestFirst(gListe.CutList, kSortCut, kerf, l, w, panel.ItemId, 1, panel.PlanKey, x, y,
                                    panel.MatId, piece.Aux2, piece.Aux1, piece.Colour);
  c->X = across ? x - kerf : x;
  c->Y = across ? y : y - kerf;
}

void AddRemnant(const TPlanNode& panel, TDim x, TDim y, TDim l, TDim w) {
  AddPanelNode(false, l, w, panel.ItemId, panel.PlanKey, x, y, panel.MatId, panel.Aux2, panel.Aux1);
}

// Lays the chosen strip in the panel's corner, closes it with the two
// guillotine cuts and gives the two remnants back to FreePanelList.
void PlaceStrip(TPlanNode& panel, const StripOffer& offer, bool freshPlan) {
  auto& rows = gOtzMin.Pieces;
  PieceRow& row = *offer.Row;
  TPlanNode& best = *row.Node;
  const std::int64_t count = offer.Count;
  TPlanNode* twin = best.TwinState > 0 ? best.Twin : nullptr;
  PieceRow* twinRow = twin && row.TwinRow >= 0 ? &rows[static_cast<std::size_t>(row.TwinRow)] : nullptr;
  auto& fits = gOtzMin.Fits;
  const auto setQty = [&](PieceRow* r, std::int64_t qty) {
    r->Qty = qty;
    fits.SetQty(static_cast<std::size_t>(r - rows.data()), qty);
  };
  best.Qty -= count;
  setQty(&row, best.Qty);
  if (twin) {
    twin->Qty -= count;
    if (twinRow) setQty(twinRow, twin->Qty);
  }

  const TDim kerf = gSysParams.Kerf;
  const TDim kerf2 = GetDoubleKerf();
  const TDim pL = best.L;
  const TDim pW = best.W;
  const bool alongWidth = offer.X < offer.Y;
  const TDim sL = alongWidth ? pL : count * pL;
  const TDim sW = alongWidth ? count * pW : pW;
  const TDim x0 = panel.X;
  const TDim y0 = panel.Y;

  const std::int64_t itemId = AbsItemId(best.ItemId);
  for (std::int64_t i = 0; i < count; ++i) {
    const TDim x = alongWidth ? x0 : x0 + i * pL;
    const TDim y = alongWidth ? y0 + i * pW : y0;
    AddNodeNewestFirst(gListe.PlacedPieceList, kSortNone, kerf, pL, pW, itemId, 1, panel.PlanKey, x, y, panel.MatId,
                       best.Aux2, best.Aux1, best.Colour);
  }
  for (std::int64_t i = 1; i < count; ++i) {
    if (alongWidth) {
      AddCut(panel, best, x0, y0 + i * pW, pL, kerf2, false);
    } else {
      AddCut(panel, best, x0 + i * pL, y0, kerf2, pW, true);
    }
  }

  bool crossFirst;
  if (gGlobal.PanelMode && gSysParams.CutPriority >= 1) {
    crossFirst = gSysParams.CutPriority == 2;
  } else {
    crossFirst = panel.W - sW <= panel.L - sL || (LimitApplies(gOtzVal.UsableMaxX) && panel.L > gOtzVal.UsableMaxX);
  }

  // A closing cut inside the panel is a whole cut wide; near the far edge it
  // is only what is left of the panel. A strip that reaches the far end needs
  // no cross cut, while one that fills the width exactly still gets a long
  // cut one kerf thick at the edge.
  TDim crossThick = 0;
  bool crossCut = false;
  if (panel.NetL >= sL) {
    crossThick = kerf2;
    crossCut = true;
  } else if (panel.L > sL) {
    crossThick = panel.L + kerf - sL;
    crossCut = crossThick > 0;
  }
  TDim longThick = 0;
  bool longCut = false;
  if (panel.NetW >= sW) {
    longThick = kerf2;
    longCut = true;
  } else if (panel.W >= sW) {
    longThick = panel.W + kerf - sW;
    longCut = longThick > 0;
  }

  if (crossFirst) {
    if (crossCut) AddCut(panel, best, x0 + sL, y0, crossThick, panel.W, true);
    if (longCut) AddCut(panel, best, x0, y0 + sW, sL, longThick, false);
    AddRemnant(panel, x0 + sL, y0, panel.L - sL, panel.W);
    AddRemnant(panel, x0, y0 + sW, sL, panel.W - sW);
  } else {
    if (longCut) AddCut(panel, best, x0, y0 + sW, panel.L, longThick, false);
    if (crossCut) AddCut(panel, best, x0 + sL, y0, crossThick, sW, true);
    AddRemnant(panel, x0 + sL, y0, panel.L - sL, sW);
    AddRemnant(panel, x0, y0 + sW, panel.L, panel.W - sW);
  }

  if (freshPlan) CopyNode(gListe.UsedPanelList, &panel, kSortNone);
  --panel.Qty;
  if (best.Qty <= 0) {
    // The finished piece and its twin leave the list and the table; their
    // last work fields go to nowhere.
    const auto forget = [&](PieceRow* r) {
      if (!r || !r->Node) return;
      ++gOtzMin.DeadRows;
      r->Node = nullptr;
      r->L = r->W = kNeverFits;
      r->Qty = 0;
      fits.Forget(static_cast<std::size_t>(r - rows.data()));
    };
    TPlanNode* done = &best;
    if (twin) {
      forget(twinRow);
      DeleteNode(gListe.OrderPieceList, twin);
    }
    forget(&row);
    DeleteNode(gListe.OrderPieceList, done);
  }
}

}  // namespace

std::int64_t RandomizeCount(std::int64_t n) { return RandomizeCountInline(n, Rng()); }

namespace {

// One step inside a run (the table is set up).
bool CutPanelStep(TPlanNode* panel) {
  gOtzVal.IterationCounter += kWorkPerStep;
  if (!panel) return false;

  const bool freshPlan = panel->PlanKey <= 0;
  if (freshPlan) panel->PlanKey = NextPlanKey();

  const TDim usableL = CapAtLimit(panel->L, gOtzVal.UsableMaxX);
  const TDim usableW = CapAtLimit(panel->W, gOtzVal.UsableMaxY);
  const std::int64_t matId = panel->MatId;

  // The values of the last step go, then every piece of the material that
  // still has pieces and fits offers its strips, in list order.
  auto& s = gOtzMin;
  if (!s.StepTaken) {
    for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
      n->X = 0;
      n->Y = 0;
      n->PlanKey = 0;
    }
    s.StepTaken = true;
  }
  s.OfferCount = 0;
  if (s.DeadRows * 4 > s.Pieces.size()) CompactRows();
  StepSettings& step = s.Step;
  step.UsableL = usableL;
  step.UsableW = usableW;
  step.RandomCounts = gOtzVal.RunRandomStripCounts;
  step.Along = gGlobal.PanelMode && gSysParams.CutPriority >= 1 ? (gSysParams.CutPriority == 1 ? 1 : 0) : -1;
  s.Fitting.resize(s.Pieces.size() + 3);
  std::int32_t* fitting = s.Fitting.data();
  const FitTable& fits = s.Fits;
  const std::int32_t fitCount = fits.Select(usableL, usableW, matId, fitting);
  // Every field that is read is set here: the offers need no clearing.
  if (s.Offered.size() < static_cast<std::size_t>(fitCount)) s.Offered.resize(static_cast<std::size_t>(fitCount));
  s.OfferCount = static_cast<std::size_t>(fitCount);
  StripOffer* offers = s.Offered.data();
  PieceRow* rows = s.Pieces.data();
  std::size_t drawCount = 0;
  for (std::int32_t k = 0; k < fitCount; ++k) {
    const std::int32_t i = fitting[k];
    const std::array<std::int64_t, 4>& f = fits[static_cast<std::size_t>(i)];
    StripOffer& o = offers[k];
    o.Row = rows + i;
    o.Exact = false;
    o.Qty = f[3];
    o.Bound = ValueBound(f[3], f[0], f[1], step);
    o.DrawAt = drawCount;
    drawCount += OfferDraws(f[3], f[0], f[1], step);
  }
  if (s.Draws.size() < drawCount) s.Draws.resize(std::max(drawCount, 2 * s.Draws.size()));
  std::uint64_t* draws = s.Draws.data();
  // The draws run on a local copy of the generator, kept in registers.
  RandomGenerator rng = Rng();
  for (std::size_t k = 0; k < drawCount; ++k) draws[k] = rng.Next();
  Rng() = rng;

  const StripOffer* best = ChooseBestPiece();

  if (gOtzVal.IterationCounter >= gOtzVal.NextProgressAt && !gOtzVal.StopRequested) {
    ReportProgress();
  } else {
    PumpEventsIfDue(kWorkPerStep);
  }

  if (!best || best->Count <= 0) return false;
  PlaceStrip(*panel, *best, freshPlan);
  return true;
}

}  // namespace

bool CutPanelStd(TPlanNode* panel) {
  if (gOtzMin.RunActive) return CutPanelStep(panel);
  const StdRunScope scope;
  return CutPanelStep(panel);
}

void RunStandardOtz() {
  gOtzVal.StopRequested = false;
  const StdRunScope scope;
  const TSortedInsertScope panelIndex(gListe.FreePanelList);
  TPlanNode* piece = GetNextPieceToPlace();
  while (piece) {
    TPlanNode* panel = HasSize(*piece) ? TakeStockPanel(piece->MatId, piece->L, piece->W) : nullptr;
    if (!panel) {
      piece->SortKey = kExcluded;
    } else if (!CutPanelStd(panel)) {
      ExcludeNode(gListe.FreePanelList, panel);
    }
    if (gOtzVal.StopRequested) break;
    piece = GetNextPieceToPlace();
  }
  if (gOtzVal.TimeLimitReached) {
    ShowMsgTrDetail("Raggiunto il tempo massimo di elaborazione ", TimeOfDayText(gOtzVal.MaxRunTime));
  }
}

}  // namespace talvem
