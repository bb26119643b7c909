#include "mainwindow/Tg_pgm_Checks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "optimisation/TgRiepil.h"

namespace talvem {
namespace {

// ---- Edge codes of split pieces

bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool HasLetter(const std::string& code, char letter) { return code.find(letter) != std::string::npos; }

std::string WithoutLetter(std::string code, char letter) {
  code.erase(std::remove(code.begin(), code.end(), letter), code.end());
  return code;
}

// The banding that is left on a part whose two ends along the split are both
// cut: only the sides that run along the split.
std::string ReducedEdgeCode(const std::string& code, bool alongFirst) {
  const char a = alongFirst ? 'L' : 'H';
  const char b = alongFirst ? 'l' : 'h';
  std::string reduced;
  if (HasLetter(code, a)) reduced += a;
  if (HasLetter(code, b)) reduced += b;
  return reduced.empty() ? "N" : reduced;
}

// The "#" word of a reference: its position, and the code after the "#".
bool FindHashWord(const std::string& reference, std::size_t& hash, std::string& code) {
  hash = reference.find('#');
  if (hash == std::string::npos) return false;
  std::size_t end = hash + 1;
  while (end < reference.size() && !IsBlankChar(reference[end])) ++end;
  code = reference.substr(hash + 1, end - hash - 1);
  return true;
}

// The cut side of each part loses its band: the split row keeps the end
// where the piece starts, the new row the end where it finishes.
void SplitEdgeCode(std::string& splitRef, std::string& newRef, const std::string& codeFirst,
                   const std::string& codeSecond, char letterA, char letterB, bool alongFirst) {
  const std::string reference = splitRef;
  std::size_t hash = 0;
  std::string code;
  if (!FindHashWord(reference, hash, code)) {
    // No code: every side is banded.
    splitRef = reference + codeFirst;
    newRef = reference + codeSecond;
    return;
  }
  if (code.empty() || code == "N" || code == "n") return;
  std::string codeSplit = code;
  std::string codeNew = code;
  const bool hasA = HasLetter(code, letterA);
  const bool hasB = HasLetter(code, letterB);
  if (hasA && hasB) {
    codeSplit = WithoutLetter(code, letterB);
    codeNew = WithoutLetter(code, letterA);
  } else if (hasA) {
    codeNew = ReducedEdgeCode(code, alongFirst);
  } else if (hasB) {
    codeSplit = ReducedEdgeCode(code, alongFirst);
  }
  const std::string before = reference.substr(0, hash);
  const std::string after = reference.substr(hash + 1 + code.size());
  splitRef = before + "#" + codeSplit + after;
  newRef = before + "#" + codeNew + after;
}

// Bar pieces: the 45-degree cut at the left end ("S") stays with the first
// part, the one at the right end ("D") goes with the second.
void SplitCutCode(std::string& splitRef, std::string& newRef) {
  std::size_t hash = 0;
  std::string code;
  if (!FindHashWord(splitRef, hash, code)) return;
  const std::string upper = UpperText(code);
  const bool left = HasLetter(upper, 'S');
  const bool right = HasLetter(upper, 'D');
  const std::string before = splitRef.substr(0, hash);
  const std::string after = splitRef.substr(hash + 1 + code.size());
  if (left && right) {
    splitRef = before + "#" + WithoutLetter(WithoutLetter(code, 'D'), 'd') + after;
    newRef = before + "#" + WithoutLetter(WithoutLetter(code, 'S'), 's') + after;
  } else if (left) {
    newRef = before + after;
  } else if (right) {
    splitRef = before + after;
  }
}

// A sentence about an order row that names the stock: translated as a whole,
// the Italian stock word in it and "#" in place of the row number, so that a
// translation never shows the word of one language inside a sentence of the
// other. Without a translation that keeps the "#" it stays Italian.
std::string RowSentence(const std::string& sentence, int row) {
  std::string text = Translate(sentence);
  std::size_t at = text.find('#');
  if (at == std::string::npos) {
    text = sentence;
    at = text.find('#');
  }
  return text.replace(at, 1, std::to_string(row));
}

// ---- The check of the grids

class OrderCheck {
 public:
  OrderCheck(GridData& stock, GridData& order) : stock_(stock), order_(order) {}

  bool Run() {
    const auto& p = gSysParams;
    DefaultStockQuantities(stock_);
    lastStock_ = GetGridLastActiveRow(stock_, 3);
    lastOrder_ = GetGridLastActiveRow(order_, 3);
    trimL_ = p.StockTrimLeft + p.StockTrimRight;
    trimH_ = p.StockTrimTop + p.StockTrimBottom;
    NormalizeGridColumnTo(stock_, 2, lastStock_);
    NormalizeGridColumnTo(order_, 2, lastOrder_);

    for (int r = 1; r <= lastOrder_; ++r) {
      if (!AsksForPieces(r) || IsNotBlank(Material(r))) continue;
      ShowError(Translate("Il pezzo della commessa alla riga ") + std::to_string(r) +
                Translate(" non ha il codice materiale."));
      return false;
    }
    for (int r = 1; r <= lastOrder_; ++r) {
      if (!AsksForPieces(r) || StockHasMaterial(Material(r))) continue;
      ShowError(RowSentence("Non esiste un " + gColumns.PanelWordSg +
                                " con lo stesso codice Materiale del pezzo contenuto nella riga # della commessa.",
                            r));
      return false;
    }

    // The pieces without an area are named by their rows, all of them;
    // going on, the run leaves them out and cuts the others.
    std::vector<int> noArea;
    for (int r = 1; r <= lastOrder_; ++r)
      if (AsksForPieces(r) && !HasArea(r)) noArea.push_back(r);
    if (noArea.size() == 1) {
      ShowError(Translate("Il pezzo della commessa alla riga ") + std::to_string(noArea.front()) +
                Translate(" ha dimensioni nulle o negative."));
      return false;
    }
    if (!noArea.empty()) {
      std::string rows;
      for (const int r : noArea) rows += (rows.empty() ? "" : ", ") + std::to_string(r);
      ShowError(Translate("I pezzi della commessa alle righe ") + rows +
                Translate(" hanno dimensioni nulle o negative."));
      return false;
    }

    for (;;) {
      failedRow_ = 0;
      for (int r = 1; r <= lastOrder_ && failedRow_ == 0; ++r) {
        if (AsksForPieces(r) && !PieceFitsStock(r)) failedRow_ = r;
      }
      if (failedRow_ == 0 || p.SplitBigPieces <= 0 || !SplitPieceRow(failedRow_)) break;
      lastOrder_ = GetGridLastActiveRow(order_, 3);
    }
    gDataChecks.OrderRowsSplit = split_;

    // After a split the run goes on: a piece that still fits no stock is
    // left out by the engines and listed among the pieces not produced.
    if (failedRow_ > 0 && !split_) {
      ShowError(RowSentence("Non esiste un " + gColumns.PanelWordSg +
                                " di grandezza sufficiente a produrre il pezzo a riga # della commessa.",
                            failedRow_));
      return false;
    }
    // Each cell is named, grid and row and column, so that it can be found.
    const std::string badText = BadNumberCellsText(order_, stock_);
    gDataChecks.BadNumberReported = badText;
    if (!badText.empty()) {
      ShowError(badText);
      return false;
    }
    ReportBadNumbers(bad_);
    return !bad_;
  }

 private:
  static bool IsActive(const GridData& grid, int row) { return !IsStarred(grid.Cell(0, row)); }
  // An active order row, unless its quantity of 0 makes it a row of no
  // pieces, which needs neither a material nor stock nor a size.
  bool AsksForPieces(int row) const { return IsActive(order_, row) && !IsZeroQuantity(order_.Cell(3, row)); }
  const std::string& Material(int row) const { return order_.Cell(2, row); }
  // A stock row of no panels (a quantity of 0 or none) is no stock.
  bool IsStockOf(int row, const std::string& material) const {
    return IsActive(stock_, row) && stock_.Cell(2, row) == material && !IsZeroOrEmptyInt(stock_.Cell(3, row));
  }

  bool StockHasMaterial(const std::string& material) const {
    for (int s = 1; s <= lastStock_; ++s)
      if (IsStockOf(s, material)) return true;
    return false;
  }

  TDim NeedL(int row) { return ParseDimFlag(order_.Cell(4, row), bad_) + GetEdgeReductionL(order_.Cell(1, row)); }
  TDim NeedH(int row) {
    if (gGlobal.LinearMode) return 0;
    return ParseDimFlag(order_.Cell(gColumns.OrdColH, row), bad_) + GetEdgeReductionH(order_.Cell(1, row));
  }
  TDim AvailL(int stockRow) { return RollLengthOrDefault(ParseDimFlag(stock_.Cell(4, stockRow), bad_)) - trimL_; }
  TDim AvailH(int stockRow) { return ParseDimFlag(stock_.Cell(gColumns.PanColH, stockRow), bad_) - trimH_; }

  // Unreadable sizes are the business of the number check. A blank size is
  // no size when the row asks for pieces (a 0 typed in a size cell shows
  // blank); on a row without a count the number check names the count.
  bool HasArea(int row) const {
    bool badQty = false;
    const std::string& qty = order_.Cell(3, row);
    const bool asks = IsNotBlank(qty) && ParseIntFlag(qty, badQty) != 0 && !badQty;
    const auto sizeHasArea = [asks](const std::string& text) {
      if (IsBlank(text)) return !asks;
      bool bad = false;
      const TDim size = ParseDimFlag(text, bad);
      return bad || size > 0;
    };
    if (!sizeHasArea(order_.Cell(4, row))) return false;
    return gGlobal.LinearMode || sizeHasArea(order_.Cell(gColumns.OrdColH, row));
  }

  bool PieceFitsStock(int row) {
    const TDim needL = NeedL(row);
    const TDim needH = NeedH(row);
    const bool rotates = !gGlobal.LinearMode && IsYes(order_.Cell(gColumns.OrdColRot, row));
    for (int s = 1; s <= lastStock_; ++s) {
      if (!IsStockOf(s, Material(row))) continue;
      const TDim availL = AvailL(s);
      if (gGlobal.LinearMode) {
        if (availL >= needL) return true;
        continue;
      }
      const TDim availH = AvailH(s);
      if (availL >= needL && availH >= needH) return true;
      if (rotates && availL >= needH && availH >= needL) return true;
    }
    return false;
  }

  // A part must keep a positive size and be longer than the overlap that
  // the rest takes on, so that every split leaves a shorter rest; the band
  // a cut side loses can only lengthen a part, so the reduction without
  // bands is the one that counts.
  static bool CanSplit(TDim avail, TDim edge, TDim edgeWithoutBands) {
    const TDim usable = avail - std::max(edge, edgeWithoutBands);
    return usable > 0 && usable > gSysParams.SplitOverlap;
  }

  bool AskSplit() {
    if (gSysParams.SplitBigPieces == 2) return true;
    if (gSysParams.SplitBigPieces != 1) return false;
    if (answer_ == 0) answer_ = ConfirmYesTr("Vi sono pezzi da produrre troppo grandi posso suddividerli?") ? 2 : 1;
    return answer_ == 2;
  }

  bool SplitPieceRow(int row) {
    if (splits_ >= kMaxSplitsPerCheck) return false;
    const bool panelMode = !gGlobal.LinearMode;
    const int colH = gColumns.OrdColH;
    TDim needL = NeedL(row);
    TDim needH = NeedH(row);
    const std::string reference = order_.Cell(1, row);
    const TDim edgeL = GetEdgeReductionL(reference);
    const TDim edgeH = GetEdgeReductionH(reference);
    const TDim bareL = GetEdgeReductionL("#N");
    const TDim bareH = GetEdgeReductionH("#N");
    const TDim overlap = gSysParams.SplitOverlap;
    for (int s = 1; s <= lastStock_; ++s) {
      if (!IsStockOf(s, Material(row))) continue;
      bool made = false;
      const TDim availL = AvailL(s);
      if (availL < needL && CanSplit(availL, edgeL, bareL) && AskSplit()) {
        const std::string oldSize = order_.Cell(4, row);
        order_.SetCell(4, row, FormatDimOrBlank(availL - edgeL));
        AddSplitRow(row, oldSize, true, needL - availL + overlap);
        needL = availL;
        made = true;
      }
      if (panelMode) {
        const TDim availH = AvailH(s);
        if (availH < needH && CanSplit(availH, edgeH, bareH) && AskSplit()) {
          const std::string oldSize = order_.Cell(colH, row);
          order_.SetCell(colH, row, FormatDimOrBlank(availH - edgeH));
          AddSplitRow(row, oldSize, false, needH - availH + overlap);
          needH = availH;
          made = true;
        }
      }
      if (made) {
        ++splits_;
        split_ = true;
        return true;
      }
    }
    return false;
  }

  void AddSplitRow(int row, const std::string& oldSize, bool alongFirst, TDim remainder) {
    const auto& col = gColumns;
    // Right after the pieces; a row typed there without a quantity moves down
    // rather than be overwritten, and the grid grows when it is full.
    const int newRow = GetGridLastFilledRowCol3(order_) + 1;
    if (newRow >= order_.RowCount() || !IsGridRowEmpty(order_, newRow)) InsertGridRow(order_, newRow);
    for (int c = 1; c < order_.ColCount(); ++c) order_.SetCell(c, newRow, order_.Cell(c, row));
    // An unnamed or deactivated code would leave the new part out of the run.
    const std::string& newCode = order_.Cell(0, newRow);
    if (IsBlank(newCode) || IsStarred(newCode)) order_.SetCell(0, newRow, std::to_string(newRow));

    const std::string tag = (alongFirst ? " L=" : " H=") + oldSize;
    const std::string mark = alongFirst ? " [UL" : " [UH";
    order_.SetCell(alongFirst ? 4 : col.OrdColH, newRow, FormatDimOrBlank(remainder));
    const int note = col.OrdColNote;
    order_.SetCell(note, newRow, order_.Cell(note, newRow) + mark + order_.Cell(0, row) + tag + "]");
    order_.SetCell(note, row, order_.Cell(note, row) + mark + order_.Cell(0, newRow) + tag + "]");

    if (!gSysParams.EdgeBanding) return;
    std::string splitRef = order_.Cell(1, row);
    std::string newRef = order_.Cell(1, newRow);
    if (gGlobal.LinearMode) {
      SplitCutCode(splitRef, newRef);
    } else if (alongFirst) {
      SplitEdgeCode(splitRef, newRef, "#Llh", "#LHl", 'h', 'H', true);
    } else {
      SplitEdgeCode(splitRef, newRef, "#LHh", "#Hlh", 'L', 'l', false);
    }
    order_.SetCell(1, row, splitRef);
    order_.SetCell(1, newRow, newRef);
  }

  GridData& stock_;
  GridData& order_;
  int lastStock_ = 0;
  int lastOrder_ = 0;
  TDim trimL_ = 0;  // stock margins along the first size
  TDim trimH_ = 0;  // and along the second
  int failedRow_ = 0;
  bool split_ = false;
  int answer_ = 0;  // to the split question: 0 not asked, 1 no, 2 yes
  int splits_ = 0;
  bool bad_ = false;
};

// ---- The check of the lists

class InputCheck {
 public:
  bool ok = true;

  void Fail(const std::string& text) {
    if (!ok) return;
    CloseWaitWindow();
    ShowErrorTr(text);
    ok = false;
  }
  void Confirm(const std::string& text) {
    if (!ok || Answered(text)) return;
    Answer(text, ConfirmOkTr(text));
  }
  // A question of three parts: the first and the last translated, the one
  // between (a name) as it stands; it begins with a capital.
  void Confirm(const std::string& before, const std::string& name, const std::string& after) {
    if (!ok) return;
    const std::string first = Translate(before);
    const std::string text = UpperText(first.substr(0, 1)) + first.substr(std::min<std::size_t>(1, first.size())) +
                             name + Translate(after);
    if (Answered(text)) return;
    Answer(text, ConfirmOkTrWrap("", text, ""));
  }

 private:
  // Asked in this run and answered Yes: not asked again.
  static bool Answered(const std::string& text) {
    const auto& confirmed = gDataChecks.ConfirmedInRun;
    return std::find(confirmed.begin(), confirmed.end(), text) != confirmed.end();
  }
  void Answer(const std::string& text, bool yes) {
    if (!yes) {
      CloseWaitWindow();
      ok = false;
      return;
    }
    gDataChecks.ConfirmedInRun.push_back(text);
  }
};

// No limit when it is not above one kerf.
bool FitsCutLimit(TDim limit, TDim size) { return limit <= gSysParams.Kerf || size <= limit; }

void CheckCutLimits(InputCheck& check) {
  const TDim maxX = gOtzVal.UsableMaxX;
  const TDim maxY = gOtzVal.UsableMaxY;
  bool usable = false;
  for (const TPlanNode* n = gListe.FreePanelList; n && !usable; n = n->Next)
    usable = n->NetW <= maxY || n->NetL <= maxX;
  if (!usable)
    check.Fail("Non esistono " + gColumns.PanelWordPl + " compatibili con la max larghezza/altezza del taglio");

  for (const TPlanNode* n = gListe.OrderPieceList; n && check.ok; n = n->Next) {
    if (!FitsCutLimit(maxY, n->NetW) && (n->TwinState == 0 || !FitsCutLimit(maxX, n->NetW)))
      check.Fail("Si vogliono produrre pezzi incompatibili con la max altezza del taglio");
  }
  for (const TPlanNode* n = gListe.OrderPieceList; n && check.ok; n = n->Next) {
    if (!FitsCutLimit(maxX, n->NetL) && (n->TwinState == 0 || !FitsCutLimit(maxY, n->NetL)))
      check.Fail("Si vogliono produrre pezzi incompatibili con la max larghezza del taglio");
  }
}

double GrossArea(const TPlanNode& n) {
  return static_cast<double>(n.Qty) * static_cast<double>(n.L) * static_cast<double>(n.W) / 10000;
}

// Each material of the order against its own stock, in the order of the
// first row that asks for it: a piece goes only on a panel of its material,
// so the stock of another counts for nothing. A material with no stock at all
// was named by the check of the grids, which the user chose to go on after.
void CheckStockArea(InputCheck& check) {
  struct MaterialArea {
    std::int64_t matId = 0;
    std::int64_t firstRow = 0;
    double order = 0;
    double stock = 0;
    bool stocked = false;
  };
  std::vector<MaterialArea> materials;
  const auto of = [&materials](std::int64_t matId) -> MaterialArea* {
    for (MaterialArea& m : materials)
      if (m.matId == matId) return &m;
    return nullptr;
  };
  for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    if (n->TwinState >= 2) continue;
    MaterialArea* m = of(n->MatId);
    if (!m) {
      materials.push_back({n->MatId, AbsItemId(n->ItemId)});
      m = &materials.back();
    }
    m->firstRow = std::min(m->firstRow, AbsItemId(n->ItemId));
    m->order += GrossArea(*n);
  }
  for (const TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    if (MaterialArea* m = of(n->MatId)) {
      m->stock += GrossArea(*n);
      m->stocked = true;
    }
  }
  std::sort(materials.begin(), materials.end(),
            [](const MaterialArea& a, const MaterialArea& b) { return a.firstRow < b.firstRow; });
  for (const MaterialArea& m : materials) {
    if (!m.stocked || m.order <= m.stock) continue;
    check.Confirm(gColumns.PanelWordPlArt + " a disposizione non sono sufficienti per evadere la commessa del materiale",
                  " " + GetMaterialName(m.matId) + ". ", "Continuo?");
  }
}

// The engines cannot place or cut a node without an area.
void CheckNodeSizes(InputCheck& check, const TPlanNode* list, const std::string& word) {
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (n->L > 0 && n->W > 0) continue;
    check.Fail(Translate("Attenzione. Vi \xE8 un ") + Translate(word) + Translate(" con dimensioni nulle o negative"));
    return;
  }
}

// The rows of the list's nodes that pass, in order, "3, 5" (a node's id is
// the number of its grid row; the turned twin of a piece is the same row).
template <class Pred>
std::string RowsOfNodes(const TPlanNode* list, Pred passes, int& count) {
  std::vector<std::int64_t> ids;
  for (const TPlanNode* n = list; n; n = n->Next)
    if (passes(*n)) ids.push_back(AbsItemId(n->ItemId));
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::string rows;
  for (const std::int64_t id : ids) rows += (rows.empty() ? "" : ", ") + std::to_string(id);
  count = static_cast<int>(ids.size());
  return rows;
}

std::string NegativeQuantityRows(const TPlanNode* list, int& count) {
  return RowsOfNodes(list, [](const TPlanNode& n) { return n.Qty < 0; }, count);
}

// A blade wider than a piece takes more at each cut than the piece is long:
// the plans are still made, with a warning naming the rows, given once a run.
void WarnBladeWiderThanPieces(const TPlanNode* list) {
  const TDim kerf = gSysParams.Kerf;
  int count = 0;
  const std::string rows = RowsOfNodes(
      list,
      [kerf](const TPlanNode& n) {
        return n.Qty != 0 && (n.NetL < kerf || (!gGlobal.LinearMode && n.NetW < kerf));
      },
      count);
  if (count == 0) return;
  const std::string text = Translate("La lama \xE8 pi\xF9 larga di un ") + Translate("pezzo della commessa") +
                           " (" + Translate(count > 1 ? "righe" : "riga") + " " + rows + ")";
  auto& warned = gDataChecks.WarnedInRun;
  if (std::find(warned.begin(), warned.end(), text) != warned.end()) return;
  warned.push_back(text);
  ShowWarning(text);
}

void CheckZeroQuantities(InputCheck& check, const TPlanNode* list, const std::string& word) {
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (n->L > 0 && n->W > 0 && n->Qty > 0) continue;
    const std::string start = Translate("Attenzione. Vi \xE8 un ") + Translate(word);
    int count = 0;
    const std::string rows = NegativeQuantityRows(list, count);
    if (n->Qty < 0 && count > 0) {
      check.Confirm(start + Translate(" con quantit\xE0 negativa") + " (" + Translate(count > 1 ? "righe" : "riga") +
                    " " + rows + ")" + Translate(". Continuo?"));
    } else {
      check.Confirm(start + (n->Qty < 0 ? Translate(" con quantit\xE0 negativa. Continuo?")
                                        : Translate(" con quantit\xE0 nulla. Continuo?")));
    }
    return;
  }
}

}  // namespace

namespace {

// The number columns of an input grid: quantity, first size and, for panels,
// the second size; whether each is read as a size.
std::vector<std::pair<int, bool>> NumberColumns(bool order) {
  std::vector<std::pair<int, bool>> cols{{3, false}, {4, true}};
  if (!gGlobal.LinearMode) cols.emplace_back(order ? gColumns.OrdColH : gColumns.PanColH, true);
  return cols;
}

bool IsUnreadable(const std::string& text, bool size) {
  if (IsBlank(text)) return false;
  bool bad = false;
  if (size)
    ParseDimFlag(text, bad);
  else
    ParseIntFlag(text, bad);
  return bad;
}

// The cells that make an order row the row of a piece: its reference, its
// material or a size. A row with only its code is a row not yet typed.
bool HasPieceData(const GridData& grid, int row) {
  for (const int col : {1, 2, 4, gGlobal.LinearMode ? 4 : gColumns.OrdColH})
    if (col < grid.ColCount() && IsNotBlank(grid.Cell(col, row))) return true;
  return false;
}

// An order row of a piece whose quantity was left empty: a count that nobody
// gave, not a 0.
bool QuantityMissing(const GridData& grid, bool order, int row) {
  return order && grid.ColCount() > 3 && IsBlank(grid.Cell(3, row)) && HasPieceData(grid, row);
}

int FirstUnreadableColumn(const GridData& grid, bool order, int row) {
  if (QuantityMissing(grid, order, row)) return 3;
  for (const auto& [col, size] : NumberColumns(order))
    if (col < grid.ColCount() && IsUnreadable(grid.Cell(col, row), size)) return col;
  return -1;
}

}  // namespace

int CheckedRowCount(const GridData& grid, bool order) {
  int last = GetGridLastActiveRow(grid, 3);
  if (!order) return last;
  const int sizeH = gGlobal.LinearMode ? 4 : gColumns.OrdColH;
  for (int r = grid.RowCount() - 1; r > last; --r) {
    if (IsStarred(grid.Cell(0, r))) continue;
    for (const int col : {2, 4, sizeH})
      if (col < grid.ColCount() && IsNotBlank(grid.Cell(col, r))) return r;
  }
  return last;
}

bool FindBadNumberCell(const GridData& grid, bool order, int& col, int& row) {
  const int last = CheckedRowCount(grid, order);
  for (int r = 1; r <= last; ++r) {
    if (IsStarred(grid.Cell(0, r))) continue;
    const int c = FirstUnreadableColumn(grid, order, r);
    if (c < 0) continue;
    col = c;
    row = r;
    return true;
  }
  return false;
}

std::string BadNumberCellsText(const GridData& order, const GridData& stock) {
  // Enough to find them all in a grid typed by hand; a file gone wrong
  // shows its first ones.
  constexpr int kMaxLines = 20;
  std::string text;
  int lines = 0;
  for (const bool isOrder : {true, false}) {
    const GridData& grid = isOrder ? order : stock;
    const int last = CheckedRowCount(grid, isOrder);
    for (int r = 1; r <= last; ++r) {
      if (IsStarred(grid.Cell(0, r))) continue;
      const int c = FirstUnreadableColumn(grid, isOrder, r);
      if (c < 0) continue;
      if (++lines > kMaxLines) return text + "\n...";
      text += (text.empty() ? "" : "\n") + BadNumberCellText(grid, isOrder, c, r);
    }
  }
  return text;
}

std::string BadNumberCellText(const GridData& grid, bool order, int col, int row) {
  const std::string where = order ? Translate("Commessa") : gColumns.PanelWordPlural;
  return Translate("Dati numerici errati") + ": " + where + ", " + Translate("riga") + " " + std::to_string(row) +
         ", " + Translate("colonna") + " \"" + TrimText(grid.Cell(col, 0)) + "\" = \"" + grid.Cell(col, row) + "\"";
}

namespace {

// An active order row that asks for pieces no engine can make: a number that
// does not read, no quantity on the row of a piece, or a quantity whose sizes
// give no area (zero, less, or none), which the check before the run names
// and the engine input leaves out. A quantity of 0 asks for nothing.
bool MakesNoPieceAsked(const GridData& order, int row) {
  const std::string& qty = order.Cell(3, row);
  if (QuantityMissing(order, true, row) || IsUnreadable(qty, false)) return true;
  const std::int64_t count = ParseIntQuiet(qty);
  if (count == 0) return false;
  if (FirstUnreadableColumn(order, true, row) >= 0) return true;
  if (count < 0) return false;
  bool bad = false;
  if (ParseDimFlag(order.Cell(4, row), bad) <= 0) return true;
  return !gGlobal.LinearMode && ParseDimFlag(order.Cell(gColumns.OrdColH, row), bad) <= 0;
}

}  // namespace

std::vector<std::vector<std::string>> CollectUnreadableOrderRows(const GridData& order) {
  std::vector<std::vector<std::string>> rows;
  const int last = CheckedRowCount(order, true);
  for (int r = 1; r <= last; ++r) {
    if (IsStarred(order.Cell(0, r)) || !MakesNoPieceAsked(order, r)) continue;
    std::vector<std::string> cells;
    for (int c = 0; c < order.ColCount(); ++c) cells.push_back(order.Cell(c, r));
    rows.push_back(std::move(cells));
  }
  return rows;
}

void DefaultStockQuantities(GridData& grid) {
  if (!gSysParams.CalcRollLength && !gSysParams.PanelsNeededMode) return;
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (IsNotBlank(grid.Cell(2, r)) && IsZeroOrEmptyInt(grid.Cell(3, r))) grid.SetCell(3, r, "1");
  }
}

bool CheckOrderMaterials(GridData& stockGrid, GridData& orderGrid) {
  gDataChecks.OrderRowsSplit = false;
  return OrderCheck(stockGrid, orderGrid).Run();
}

void CheckStockAvailability(bool show) {
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  if (show && !CheckOrderMaterials(stock, order)) return;
  const auto& col = gColumns;
  InitRiepilGrid(stock.RowCount() + order.RowCount());
  bool bad = false;
  const int lastStock = GetGridLastFilledRowCol3(stock);
  for (int r = 1; r <= lastStock; ++r) {
    if (IsStarred(stock.Cell(0, r))) continue;
    AddRiepilRow(stock.Cell(2, r), stock.Cell(1, r), stock.Cell(3, r), bad, true, stock.Cell(4, r),
                 stock.Cell(col.PanColH, r));
  }
  const int lastOrder = GetGridLastFilledRowCol3(order);
  for (int r = 1; r <= lastOrder; ++r) {
    if (IsStarred(order.Cell(0, r)) || IsZeroQuantity(order.Cell(3, r))) continue;
    AddRiepilRow(order.Cell(2, r), "", order.Cell(3, r), bad, false, order.Cell(4, r), order.Cell(col.OrdColH, r));
  }
  if (show) {
    ShowRiepil();
  } else {
    gOtzDriver.OtzPanelsNeeded = CalcPanelsNeeded();
  }
  if (!bad) return;
  const std::string badText = BadNumberCellsText(order, stock);
  if (badText.empty()) {
    ReportBadNumbers(true);
  } else if (badText != gDataChecks.BadNumberReported) {
    ShowError(badText);
  }
}

bool CheckOtzInput() {
  InputCheck check;
  const std::string pieceWord = "pezzo della commessa";
  if (!gListe.OrderPieceList) check.Fail("Non esistono pezzi da produrre");
  if (!gListe.FreePanelList) check.Fail("Non esistono " + gColumns.PanelWordPl + " da utilizzare per la produzione");
  // The Italian stock word: the whole sentence is translated.
  CheckNodeSizes(check, gListe.FreePanelList, gColumns.PanelWordSg);
  CheckNodeSizes(check, gListe.OrderPieceList, pieceWord);
  if (check.ok) CheckCutLimits(check);
  if (check.ok && !gSysParams.PanelsNeededMode) CheckStockArea(check);
  if (check.ok) CheckZeroQuantities(check, gListe.FreePanelList, gColumns.PanelWordSg);
  if (check.ok) CheckZeroQuantities(check, gListe.OrderPieceList, pieceWord);
  if (check.ok) WarnBladeWiderThanPieces(gListe.OrderPieceList);
  return check.ok;
}

void ForgetRunAnswers() {
  gDataChecks.ConfirmedInRun.clear();
  gDataChecks.WarnedInRun.clear();
}

namespace {

// The target's rows without the active rows of the material, closed up and
// renumbered (a deactivated row keeps its star), with count empty rows where
// the material's first row was, or after the last row when it had none. The
// first of those rows.
int MakeRoomForMaterialRows(GridData& target, const std::string& material, int count) {
  const std::string name = UpperTrim(material);
  const int cols = target.ColCount();
  int last = target.RowCount() - 1;
  while (last > 0 && IsGridRowEmpty(target, last)) --last;
  std::vector<std::vector<std::string>> kept;
  std::size_t at = std::string::npos;
  for (int r = 1; r <= last; ++r) {
    if (IsGridRowEmpty(target, r)) continue;
    if (UpperTrim(target.Cell(2, r)) == name && !IsStarred(target.Cell(0, r))) {
      if (at == std::string::npos) at = kept.size();
      continue;
    }
    kept.push_back(target.RowTexts(r));
  }
  if (at == std::string::npos) at = kept.size();
  const int rows = static_cast<int>(kept.size()) + count;
  if (rows >= target.RowCount()) target.SetRowCount(rows + 1);
  ClearGrid(target, 1);
  for (int r = rows + 1; r <= last; ++r) target.SetCell(0, r, std::to_string(r));
  int r = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i == at) r += count;
    ++r;
    const std::vector<std::string>& cells = kept[i];
    for (int c = 1; c < cols && c < static_cast<int>(cells.size()); ++c) target.SetCell(c, r, cells[c]);
    target.SetCell(0, r, IsStarred(cells[0]) ? "*" + std::to_string(r) : std::to_string(r));
  }
  return static_cast<int>(at) + 1;
}

}  // namespace

int ReturnResultsToInput(const GridData& results, GridData& target, TDim addL1, TDim addH1, TDim addL2,
                         TDim addH2, const std::string& material) {
  const bool panelMode = !gGlobal.LinearMode;
  const auto& col = gColumns;
  const int n = GetGridLastFilledRow(results, 3);
  // With a material only its rows give way; every other row stays.
  int first = 1;
  if (IsBlank(material))
    ClearGrid(target, 1);
  else
    first = MakeRoomForMaterialRows(target, material, n);
  const int end = first + n;
  // Every result row goes back: the grid grows rather than drop rows.
  if (end > target.RowCount()) target.SetRowCount(end);
  if (!panelMode) {
    addH1 = 0;
    addH2 = 0;
  }
  for (int i = 1; i <= n; ++i) {
    const int r = first + i - 1;
    for (int c = 1; c <= 4; ++c) target.SetCell(c, r, results.Cell(c, i));
    if (panelMode) target.SetCell(col.PanColH, r, results.Cell(col.RisColH, i));
    const std::string number = std::to_string(r);
    target.SetCell(0, r, IsStarred(results.Cell(0, i)) ? "*" + number : number);
  }
  if (!gSysParams.MarginOnCarryBack) return first;
  // The margins are lengths in internal units, like the sizes once read.
  const auto addTo = [&](int c, TDim add) {
    for (int r = first; r < end; ++r) target.SetCell(c, r, FormatDimOrBlank(ParseDimQuiet(target.Cell(c, r)) + add));
  };
  if (addL1 + addL2 != 0) addTo(4, addL1 + addL2);
  if (panelMode && addH1 + addH2 != 0) addTo(col.PanColH, addH1 + addH2);
  return first;
}

namespace {

// The cells of an order row that the result views leave out: rotation (panels
// only; in bar mode that column is the colour's), notes and colour or grain.
struct OrderRowRest {
  std::string rotation, note, colour;
};

// What the order row of a result row held, found by the row's code: the run's
// record of the row and the colour its pieces carried, or, for a row the run
// could not read, its cells as they were. False when the code names no order
// row of the run.
bool FindOrderRowRest(const std::string& code, const std::string& material, OrderRowRest& rest) {
  const auto& col = gColumns;
  bool bad = false;
  const std::int64_t id = ParseIntFlag(KeepDigits(code), bad);
  if (bad || id <= 0) return false;
  if (const rProdIniz* item = FindItemRecord(gListe.PieceItemList, id);
      item && UpperTrim(item->sMat) == UpperTrim(material)) {
    if (gGlobal.PanelMode) rest.rotation = item->sRotPr;
    rest.note = item->sNote3;
    for (const TPlanNode* list : {gListe.OrderPieceList, gListe.PlacedPieceList})
      for (const TPlanNode* n = list; n; n = n->Next)
        if (AbsItemId(n->ItemId) == id) {
          rest.colour = n->Colour == 0 ? std::string() : FormatNum(0, true, static_cast<double>(n->Colour));
          return true;
        }
    return true;
  }
  for (const std::vector<std::string>& cells : gOtzDriver.UnreadableOrderRows) {
    const auto cell = [&cells](int c) {
      return c >= 0 && c < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(c)] : std::string();
    };
    bool badCode = false;
    if (ParseIntFlag(KeepDigits(cell(0)), badCode) != id || badCode || UpperTrim(cell(2)) != UpperTrim(material))
      continue;
    if (gGlobal.PanelMode) rest.rotation = cell(col.OrdColRot);
    rest.note = cell(col.OrdColNote);
    rest.colour = cell(col.OrdColColour);
    return true;
  }
  return false;
}

}  // namespace

void ReturnUnproducedPiecesToOrder(const GridData& results, GridData& order, const std::string& material) {
  const auto& col = gColumns;
  const int first = ReturnResultsToInput(results, order, 0, 0, 0, 0, material);
  const int n = GetGridLastFilledRow(results, 3);
  for (int i = 1; i <= n; ++i) {
    OrderRowRest rest;
    if (!FindOrderRowRest(results.Cell(0, i), results.Cell(2, i), rest)) continue;
    const int r = first + i - 1;
    if (gGlobal.PanelMode) order.SetCell(col.OrdColRot, r, rest.rotation);
    order.SetCell(col.OrdColNote, r, rest.note);
    order.SetCell(col.OrdColColour, r, rest.colour);
  }
}

void UnstarRowsFrom(GridData& grid, int row) {
  const int last = GetGridLastFilledRowCol3(grid);
  if (row > last + 1) return;
  for (int r = std::max(row, 1); r <= last + 1; ++r) grid.SetCell(0, r, RemoveStar(grid.Cell(0, r)));
}

}  // namespace talvem
