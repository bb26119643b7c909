#pragma once
// The Elaborata engine: it takes the pieces of OrderPieceList one after
// another, chooses a stock panel for each and fills that panel by a
// depth-first search over guillotine patterns: which piece goes into the
// corner of a free rectangle, and which of the two cuts around it comes
// first. Each explored pattern is a history text, in prefix order, every
// token closed by "|":
//   "f|"                 an empty rectangle (scrap);
//   id "|" "o|" A B      the piece id (negative for a rotated copy) in the
//                        corner, the long cut first: A is the rest of the
//                        piece's row, B the part above it;
//   id "|" "v|" A B      the cross cut first: A is the rest of the piece's
//                        column, B the part beside it.
// A history that stops early is valid; the missing rectangles are scrap. The
// best history of a panel is replayed into placed pieces, cuts and scrap.
//
// The search only reads the lists. It counts one IterationCounter unit per
// node and reports progress about once a second (ReportElbProgress), where it
// also tests the time limit and the no-improvement limit.
#include <cstdint>
#include <string>

#include "core/TgComuni.h"
#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgOtzMaxState {
  double ElbCoverageFactor = 0;        // Coverage / 100
  std::int64_t ElbPanelCount = 0;      // panels searched in this engine call
  std::int64_t ElbUsableArea = 0;      // net area of the panel searched
  std::int64_t ElbTargetArea = 0;      // its share to reach, by the coverage
  std::int64_t ElbRemainingArea = 0;   // net area of the material's pieces left
  std::int64_t ElbBestArea = 0;        // most area placed by any pattern so far
  std::string ElbBestHistory = "|";    // that pattern
  double ElbLastImproveCount = 0;      // IterationCounter at the last improvement
  // Smallest L, W and L x W of the material's pieces left, set by the caller
  // before a search; rectangles shorter or narrower than them are not
  // searched.
  TDim ElbMinL = 2147483647;
  TDim ElbMinW = 2147483647;
  std::int64_t ElbMinArea = 2147483647;
  bool ElbLengthCutFirst = false;      // the long cut "o" is tried first
  bool ElbBigPieces = false;           // cut orders are drawn at random on this panel
  bool StopPanel = false;              // ends the search of the panel
};
TALVEM_UNIT_STATE(TgOtzMaxState, gOtzMax);

// ---- Search of one panel

// Sets the search state for the panel; returns ElbBigPieces.
bool InitPanelSearch(const TPlanNode* panel);
// Searches the rectangle l x w (one kerf included) for the material, history
// being the pattern of the path so far and area the net area it placed.
// Returns the area at the end of the pattern chosen for this rectangle and
// that pattern in outHistory, which is left alone when the search is stopped
// already. report is set when the rectangle is at most one kerf long or less
// than one kerf wide, or when it was filled well enough.
std::int64_t FillRectElb(std::string& outHistory, const std::string& history, bool& report, std::int64_t matId,
                         TDim l, TDim w, std::int64_t area);
// The piece still has quantity after the uses that the history records (its
// rotated copy's uses included).
bool IsPieceLeftInHistory(const TPlanNode* piece, const std::string& history);
// Progress text, time limit and no-improvement stop.
void ReportElbProgress();

// ---- Engine loop

void InitElaborataOtz();
// One engine call; trialLimit is its trial budget (EngineTrialLimit for the
// call). Shows "Raggiunto il tempo massimo di elaborazione " when the time
// limit ended it.
void RunElaborataOtz(double trialLimit);
// One stock unit for a piece of the material and sizes, or none. With kind 2
// every candidate entry is searched and the least waste wins; history is then
// the winner's best pattern (else empty).
TPlanNode* ChoosePanelElb(std::string& history, std::int64_t matId, TDim l, TDim w);
// Searches the panel (unless a history is given), replays the pattern into
// the plan lists and books the plan; true when a pattern was decoded from a
// search that placed something or from the given history.
bool CutPanelElb(TPlanNode* panel, const std::string& history);
// Replays the history (without its leading "|") on the rectangle l x w at
// (x, y) of the panel; the history keeps what was not read.
void DecodeHistory(TPlanNode* panel, std::string& history, TDim l, TDim w, TDim x, TDim y);
// Cuts the first token off the history and reads it as an id; 0 when it is
// not one (the tokens "f", "o", "v").
std::int64_t TakeHistoryInt(std::string& history);

}  // namespace talvem
