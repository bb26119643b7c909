#include "optimisation/TgSoluz.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgPrezzo_Quote.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// Reserved empty lines before the marker of each kind of block.
constexpr int kNodePadding = 16;
constexpr int kMaterialPadding = 14;
constexpr int kItemPadding = 15;
// A reader looks this far for the marker that closes a block.
constexpr int kMarkerSearchLines = 301;

// A length written as a text that reads back as one written the same.
bool IsWritableLength(TDim value) {
  const std::string text = FormatDimUngrouped(value);
  bool bad = false;
  const TDim back = ParseDimFlag(text, bad);
  return !bad && FormatDimUngrouped(back) == text;
}

std::string FormatRealOrBlank(double value) {
  std::string text = FormatNumUngrouped(26, true, value);
  return text == "0" ? std::string() : text;
}

// One pass over the layout serves both directions: reading takes each line by
// its encoding into the variable, writing puts the variable's line.
class SolutionIo {
 public:
  explicit SolutionIo(TextFileWriter& out) : out_(&out) {}
  // Reading: the lines of the text, split as ReadTextLines splits them. A
  // solution runs to hundreds of thousands of lines, mostly the reserved empty
  // ones: the lines are views into the one text, not a string each.
  explicit SolutionIo(std::string text) : text_(std::move(text)) {
    const std::string_view t = text_;
    lines_.reserve(static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < t.size()) {
      std::size_t end = t.find('\n', start);
      if (end == std::string_view::npos) end = t.size();
      std::size_t stop = end;
      if (stop > start && t[stop - 1] == '\r') --stop;
      lines_.push_back(t.substr(start, stop - start));
      start = end + 1;
    }
  }

  bool Reading() const { return out_ == nullptr; }
  // Some number line did not read as a number.
  bool Bad() const { return bad_; }
  // A value or a block end was wanted past the end of the file, or a block
  // went on without its marker.
  bool Failed() const { return ranOut_ || broken_; }
  bool AtEnd() const { return next_ >= lines_.size(); }
  // The next line, not taken; empty at the end.
  std::string_view Peek() const { return AtEnd() ? std::string_view() : lines_[next_]; }
  void Skip() {
    if (!AtEnd()) ++next_;
  }

  void Text(std::string& value) {
    // Read as it will be written: a line of blanks is an empty text at once.
    if (Reading())
      value = CleanLine(Next());
    else
      Put(CleanLine(value));
  }
  void Int(std::int64_t& value) {
    if (Reading())
      value = ParseIntFlag(Next(), bad_);
    else
      Put(std::to_string(value));
  }
  void Int(std::int32_t& value) {
    if (Reading())
      ReadCheckedInt32(Next(), value, bad_);
    else
      Put(std::to_string(value));
  }
  void Length(TDim& value) {
    if (!Reading()) {
      Put(FormatDimUngrouped(value));
      return;
    }
    bool bad = false;
    const TDim v = ParseDimFlag(Next(), bad);
    if (bad) {
      bad_ = true;
      value = v;
    } else if (!IsWritableLength(v)) {
      bad_ = true;  // the writer cannot write it back: the one held stays
    } else {
      value = v;
    }
  }
  void Real(double& value) {
    if (Reading())
      ReadCheckedReal(Next(), value, bad_);
    else
      Put(FormatRealOrBlank(value));
  }
  void OneZero(bool& value) {
    if (Reading())
      value = ParseIntFlag(Next(), bad_) > 0;
    else
      Put(value ? "1" : "0");
  }
  void Inverted(bool& value) {
    if (Reading())
      value = ParseIntFlag(Next(), bad_) == 0;
    else
      Put(value ? "0" : "1");
  }
  // 0 stored as 999; a stored 0 gives the default.
  void OptionalInt(std::int32_t& value, int defaultValue) {
    std::int64_t v = Reading() ? 0 : EncodeOptionalInt(value);
    Int(v);
    if (Reading()) value = static_cast<std::int32_t>(DecodeOptionalInt(v, defaultValue));
  }
  // Three "|"-closed fields on one line.
  void PipeRecord(std::string& a, std::string& b, std::string& c) {
    if (Reading()) {
      std::string record = Next();
      a = TakeField(record);
      b = TakeField(record);
      c = TakeField(record);
    } else {
      // A line break inside a field would shift every line after it.
      Put(DropControlChars(MakeField(a) + MakeField(b) + MakeField(c)));
    }
  }
  // Writing: the reserved empty lines and the marker. Reading: on up to and
  // including the marker.
  void BlockEnd(int padding) {
    if (!Reading()) {
      for (int i = 0; i < padding; ++i) Put("");
      Put(kSolutionsBlockMarker);
      return;
    }
    for (int i = 0; i < kMarkerSearchLines; ++i) {
      if (AtEnd()) {
        ranOut_ = true;
        return;
      }
      if (lines_[next_++] == kSolutionsBlockMarker) return;
    }
    broken_ = true;
  }
  void ListEnd() { Put(kSolutionsListEnd); }
  // Reading: the next line closes the list. A material named like the list
  // end is told from it by its block: the name, its number, the reserved
  // empty lines and the block marker.
  bool AtListEnd(int blockLines, int padding) const {
    if (AtEnd()) return true;
    if (lines_[next_] != kSolutionsListEnd) return false;
    const std::size_t marker = next_ + static_cast<std::size_t>(blockLines + padding);
    if (marker >= lines_.size() || lines_[marker] != kSolutionsBlockMarker) return true;
    for (std::size_t i = marker - static_cast<std::size_t>(padding); i < marker; ++i)
      if (!lines_[i].empty()) return true;
    return false;
  }

 private:
  std::string Next() {
    if (AtEnd()) {
      ranOut_ = true;
      return {};
    }
    return std::string(lines_[next_++]);
  }
  void Put(const std::string& text) { out_->Line(text); }

  TextFileWriter* out_ = nullptr;
  std::string text_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
  bool bad_ = false;
  bool ranOut_ = false;
  bool broken_ = false;
};

// Lines 2 to 152 (from line 3 without the decimals), with what a reading
// derives on the way.
void TransferRunParams(SolutionIo& io, bool withDecimals) {
  auto& p = gSysParams;
  auto& u = gUnits;
  auto& v = gOtzVal;
  auto& g = gGlinou;
  const bool reading = io.Reading();

  if (withDecimals) {
    // Every length after this line is read at the file's scale.
    std::int64_t decimals = u.Decimals;
    io.Int(decimals);
    if (reading) SetDecimals(decimals);
  }
  io.Int(v.IterationCounter);
  io.Int(p.SelectedOtzKind);
  io.Int(v.RunOtzKind);
  io.Real(v.RunStartTime);
  io.Length(p.Kerf);
  io.Text(v.OtzKindList);
  io.OneZero(p.ShowFieldHelp);
  // The field help is always offered after a reading, whatever the file says.
  if (reading) p.ShowFieldHelp = true;
  io.Text(p.DefaultMaterial);  // line 10
  io.Length(p.StockTrimRight);
  io.Length(p.StockTrimBottom);
  io.Length(p.ProductMarginL);
  io.Length(p.ProductMarginH);
  io.Length(p.RemnantMinW);
  io.Length(p.RemnantMinH);
  io.Length(p.MaxCutHeight);
  io.Length(p.MaxCutWidth);
  io.Int(p.DescMaxChars);
  io.OneZero(p.MarkRemnantsPrint);  // line 20
  io.Real(p.Coverage);
  io.Real(p.MaxMinutes);
  io.OneZero(p.DefaultRotation);
  io.Real(p.MaxTrials);
  io.OneZero(p.FixMaxTrials);
  io.OneZero(p.RandomPieceOrder);
  io.Int(p.SumMinPlans);
  io.Int(p.SumMultiple);
  io.OneZero(p.GroupEqualPlansPrint);
  io.Int(p.PrintSheetOrientation);  // line 30
  io.OneZero(p.GroupByPosition);
  io.Int(p.PlansPerSheet);
  io.Real(p.ParamLine28);
  io.Int(p.PlanFontSize);
  io.OneZero(p.RandomPanelUse);
  io.OneZero(p.EqualPlansPriority);
  io.OneZero(p.PlanPrtOnlyPlanAll);
  io.Inverted(p.PlanPrtSeparatorAll);
  io.Inverted(p.CostUseMaterial);
  io.OneZero(p.CostUseMinimum);  // line 40
  io.OneZero(p.CostUseMarkup);
  io.OneZero(p.CostUseCutPerM);
  io.OneZero(p.CostUseCutFixed);
  io.OneZero(p.CostAddCutArea);
  io.OneZero(p.CostUseCutCost);
  io.OneZero(p.CostWasteAll);
  io.OneZero(p.CostWasteEqual);
  io.Text(p.CostWastePct);
  io.Text(p.CostCutFixed);
  io.Text(p.CostCutPerM);  // line 50
  io.Text(p.CostMarkup1);
  io.Text(p.CostMinimum);
  io.OptionalInt(p.PriceFormat, 24);
  io.OneZero(p.GroupByReference);
  io.Int(u.MeasureUnit);
  io.OneZero(p.QuoteVatIncluded);
  io.Int(p.CutPriority);
  io.Inverted(p.PrintSizesOnSides);
  io.OneZero(p.CostWasteWholePanel);
  io.Inverted(p.StandardIfManyPieces);  // line 60
  io.OneZero(p.RemnantPriority);
  io.OneZero(p.GrainOnWidth);
  io.Text(v.OtzKindShort);
  io.OneZero(p.CostUseEdging);
  io.Text(p.CostEdgingPerM);
  io.OneZero(p.MarkRemnantsPdf);
  io.OneZero(p.MarkPiecesPrint);
  io.OneZero(p.MarkPiecesPdf);
  io.OneZero(p.MarkColoursPrint);
  io.OneZero(p.MarkColoursPdf);  // line 70
  io.OneZero(p.PlanPrtCodesAll);
  io.Inverted(p.EdgeBanding);
  io.Text(p.CostOtherLines1);
  io.Inverted(p.DxfPanel);
  io.OneZero(p.DxfPieces);
  io.Inverted(p.DxfCutAxes);
  io.OneZero(p.DxfCutEdges);
  io.Inverted(p.DxfReferences);
  io.Inverted(p.DxfMeasures);
  io.Inverted(p.DxfLayers);  // line 80
  io.OneZero(p.DxfRemnants);
  io.OneZero(p.DxfHatch);
  io.OneZero(p.PanelsNeededMode);
  io.OneZero(p.MarginOnCarryBack);
  io.OneZero(p.PrintSwapLH);
  io.OneZero(p.DrawVertical);
  io.Real(p.RemnantWeightPct);
  io.OneZero(p.CostUseVat);
  io.Text(p.CostVatPct);
  io.OneZero(p.RemnantAreaRule);  // line 90
  io.Length(p.RemnantMinArea);
  io.Length(p.RemnantMinSide);
  io.OneZero(p.FourSideTrims);
  io.Length(p.StockTrimLeft);
  io.Length(p.StockTrimTop);
  if (reading) SyncTrimSettings();
  io.OneZero(p.RotatedOriginalSizes);
  io.Text(p.CostOtherLines2);
  io.OneZero(p.SubtractEdgeThick);
  io.Length(p.EdgeThickL1);
  io.Length(p.EdgeThickH1);  // line 100
  io.Length(p.EdgeThickL2);
  io.Length(p.EdgeThickH2);
  io.Text(gQuote.QuoteClientData);
  io.OneZero(p.SimpleParams);
  io.Int(p.CoverageLevel);
  io.Inverted(p.PrintPieceSummary);
  io.Inverted(p.SummaryNewPage);
  io.Int(gQuote.QuoteState);
  io.OptionalInt(p.Qty2Format, 10);
  io.OptionalInt(p.WeightFormat, 15);  // line 110
  io.OptionalInt(u.AreaFormat, 15);
  io.OptionalInt(u.LengthFormat, 15);
  io.OneZero(g.DrawPhoto);
  io.Inverted(g.DrawColours);
  io.Inverted(g.DrawPieces);
  io.Inverted(g.DrawRemnants);
  io.Inverted(g.DrawTexts);
  io.Inverted(g.DrawCuts);
  io.Text(p.CostMarkup2);
  io.Length(p.LastRemnantMinW);  // line 120
  io.Length(p.LastRemnantMinH);
  io.Text(p.PanelWordUserSg);
  io.Text(p.PanelWordUserPl);
  io.OneZero(p.PanelWordFeminine);
  io.Inverted(p.GroupEqualPlansDxf);
  io.Int(p.PieceSizesShown);
  io.Int(gFormat.ThousandsSeparator);
  io.Inverted(p.SummaryCompact);
  io.OneZero(p.PlanPrtNotesAll);
  io.Inverted(p.PlanPrtRefsAll);  // line 130
  io.OneZero(p.PlanPrtBarcodeAll);
  io.OneZero(p.DxfAxesCorner);
  io.Text(u.UnitNameArea);
  io.Text(u.UnitNameLength);
  io.Text(u.UnitNameCustom);
  io.Real(u.UnitsPerMetreCustom);
  io.Inverted(p.PlanPrtSeparatorOne);
  io.OneZero(p.PlanPrtBarcodeOne);
  io.OneZero(p.PlanPrtCodesOne);
  io.OneZero(p.PlanPrtNotesOne);  // line 140
  io.Inverted(p.PlanPrtRefsOne);
  io.OneZero(p.PlanPrtOnlyPlanOne);
  io.Int(p.SplitBigPieces);
  io.Int(p.SplitOverlap);
  io.OneZero(p.CalcRollLength);
  io.OneZero(p.UseRolls);
  io.Int(p.DxfTextSize);
  io.OneZero(p.TolEnabled);
  io.Int(p.TolPercent);
  io.Int(p.SumMinPlansDefault);  // line 150
  io.Int(p.SumMultipleDefault);
  io.Int(p.SumRounding);
}

void TransferNode(SolutionIo& io, TPlanNode& n) {
  io.Length(n.L);
  io.Length(n.W);
  io.Int(n.ItemId);
  io.Int(n.Qty);
  io.Real(n.SortKey);
  io.Int(n.PlanKey);
  io.Int(n.X);
  io.Int(n.Y);
  io.Int(n.MatId);
  io.Int(n.TwinState);
  io.Length(n.Aux2);
  io.Length(n.Aux1);
  io.Int(n.Colour);
}

void TransferMaterial(SolutionIo& io, TMaterialEntry& e) {
  io.Text(e.Name);
  io.Int(e.Id);
}

void TransferItem(SolutionIo& io, rProdIniz& r) {
  io.PipeRecord(r.sRif3, r.sNote3, r.sRotPr);
  io.Int(r.idP);
  io.Int(r.nPez3i);
  io.Length(r.Larg);
  io.Length(r.Altz);
  io.Text(r.sMat);
  io.Length(r.rmLarg);
  io.Length(r.rmAltz);
  io.Length(r.rmArea);
  io.Length(r.rmMinD);
  io.Int(r.nPez4t);
  io.Int(r.nPez5p);
}

// The seven node lists in the order of the file.
constexpr std::array<TPlanNode* TgListeState::*, 7> kNodeLists = {
    &TgListeState::OrderPieceList, &TgListeState::FreePanelList, &TgListeState::LoadedPanelList,
    &TgListeState::PlacedPieceList, &TgListeState::UsedPanelList, &TgListeState::ScrapList,
    &TgListeState::CutList,
};

// ---- Writing

void WriteAll(SolutionIo& io) {
  TransferRunParams(io, true);
  io.BlockEnd(kSolutionsParamPadding);
  for (auto list : kNodeLists) {
    for (TPlanNode* n = gListe.*list; n; n = n->Next) {
      TransferNode(io, *n);
      io.BlockEnd(kNodePadding);
    }
    io.ListEnd();
  }
  for (TMaterialEntry* e = gListe.MaterialList; e; e = e->Next) {
    TransferMaterial(io, *e);
    io.BlockEnd(kMaterialPadding);
  }
  io.ListEnd();
  for (rProdIniz* items : {gListe.PanelItemList, gListe.PieceItemList}) {
    for (rProdIniz* r = items; r; r = r->pSucc) {
      TransferItem(io, *r);
      io.BlockEnd(kItemPadding);
    }
    io.ListEnd();
  }
}

// ---- Reading

// The lists of a file being read. They replace the lists in memory only once
// the whole file has been read; until then they are freed with the reader.
struct StagedSolution {
  std::array<TPlanNode*, 7> nodes{};
  TMaterialEntry* materials = nullptr;
  rProdIniz* panelItems = nullptr;
  rProdIniz* pieceItems = nullptr;

  StagedSolution() = default;
  StagedSolution(const StagedSolution&) = delete;
  StagedSolution& operator=(const StagedSolution&) = delete;
  ~StagedSolution() {
    for (TPlanNode*& list : nodes) FreeNodeList(list);
    std::swap(materials, gListe.MaterialList);
    FreeMaterialList();
    std::swap(materials, gListe.MaterialList);
    FreeItemList(panelItems);
    FreeItemList(pieceItems);
  }

  // The lists in memory are freed and these take their place.
  void Install() {
    FreeSolutionLists(true);
    for (std::size_t i = 0; i < nodes.size(); ++i) gListe.*kNodeLists[i] = std::exchange(nodes[i], nullptr);
    gListe.MaterialList = std::exchange(materials, nullptr);
    gListe.PanelItemList = std::exchange(panelItems, nullptr);
    gListe.PieceItemList = std::exchange(pieceItems, nullptr);
  }
};

// Everything a reading assigns, kept to be put back when the file turns out
// to be broken.
struct SavedRunParams {
  TgSysParamsState sysParams = gSysParams;
  TgUnitsState units = gUnits;
  TgFormatState format = gFormat;
  TgOtzValState otzVal = gOtzVal;
  TgPrezzoQuoteState quote = gQuote;
  TgGlinouState glinou = gGlinou;

  void Restore() const {
    gSysParams = sysParams;
    gUnits = units;
    gFormat = format;
    gOtzVal = otzVal;
    gQuote = quote;
    gGlinou = glinou;
  }
};

// Each list reader takes entries up to the list end, linked in file order;
// false when the file ends first or a block has no marker.
bool ReadNodeList(SolutionIo& io, TPlanNode*& head) {
  TPlanNode* last = nullptr;
  while (!io.AtEnd() && io.Peek() != kSolutionsListEnd) {
    TPlanNode* n = AppendBlankNode(head, last);
    last = n;
    TransferNode(io, *n);
    n->NetL = n->L;
    n->NetW = n->W;
    n->QtyAsked = n->Qty;
    n->QtyTotal = n->Qty;
    io.BlockEnd(kNodePadding);
    if (io.Failed()) return false;
  }
  if (io.AtEnd()) return false;
  io.Skip();
  return true;
}

bool ReadMaterialList(SolutionIo& io, TMaterialEntry*& head) {
  TMaterialEntry* last = nullptr;
  while (!io.AtListEnd(2, kMaterialPadding)) {
    TMaterialEntry* e = NewMaterialEntry();
    (last ? last->Next : head) = e;
    last = e;
    TransferMaterial(io, *e);
    if (e->Name.size() > kMaterialNameMax) e->Name.resize(kMaterialNameMax);
    io.BlockEnd(kMaterialPadding);
    if (io.Failed()) return false;
  }
  if (io.AtEnd()) return false;
  io.Skip();
  return true;
}

bool ReadItemList(SolutionIo& io, rProdIniz*& head) {
  rProdIniz* last = nullptr;
  while (!io.AtEnd() && io.Peek() != kSolutionsListEnd) {
    rProdIniz* r = NewItemRecord();
    (last ? last->pSucc : head) = r;
    last = r;
    TransferItem(io, *r);
    if (r->nPez4t == 0) {
      r->nPez4t = r->nPez3i;
      r->nPez5p = r->nPez3i;
    }
    io.BlockEnd(kItemPadding);
    if (io.Failed()) return false;
  }
  if (io.AtEnd()) return false;
  io.Skip();
  return true;
}

bool ReadAllLists(SolutionIo& io, StagedSolution& staged) {
  for (TPlanNode*& list : staged.nodes) {
    if (!ReadNodeList(io, list)) return false;
  }
  return ReadMaterialList(io, staged.materials) && ReadItemList(io, staged.panelItems) &&
         ReadItemList(io, staged.pieceItems);
}

// The whole file into the staged lists and the run parameters; on a broken
// file the parameters are put back and false comes back.
bool ParseSolution(SolutionIo& io, StagedSolution& staged, const SavedRunParams& saved) {
  const bool currentLayout = io.Peek() == kSolutionsHead;
  if (currentLayout) {
    io.Skip();
    TransferRunParams(io, true);
    io.BlockEnd(kSolutionsParamPadding);
  } else {
    // The older layout has no decimals line; its lengths are whole units.
    SetDecimals(0);
  }
  bool ok = !io.Failed() && ReadAllLists(io, staged);
  // Older files end with the parameters; those of still older versions are
  // shorter, and the missing lines read as empty ones.
  if (ok && !currentLayout) TransferRunParams(io, false);
  if (!ok) saved.Restore();
  return ok;
}

// The whole file into the lists and parameters; on a broken file nothing
// changes and false comes back.
bool LoadSolution(std::string text) {
  const SavedRunParams saved;
  StagedSolution staged;
  SolutionIo io(std::move(text));
  if (!ParseSolution(io, staged, saved)) return false;

  ReportBadNumbers(io.Bad());
  const TDim kerf = gSysParams.Kerf;
  for (TPlanNode* list : staged.nodes) {
    for (TPlanNode* n = list; n; n = n->Next) {
      n->NetL = n->L - kerf;
      n->NetW = n->W - kerf;
    }
  }
  staged.Install();
  PurgeZeroSizeNodes(gListe.CutList, true);
  return true;
}

}  // namespace

void WriteSolutionsTo(TextFileWriter& out) {
  SolutionIo io(out);
  out.Line(kSolutionsHead);
  WriteAll(io);
}

void ReportSolutionsNotSaved(const std::string& fileName) {
  ShowNotSaved(fileName, "Salvataggio Soluzioni:");
}

bool WriteSolutions(const FilePath& fileName, bool scratch) {
  TextFileWriter out(fileName.With(ResolveArchiveFilePath(fileName.Path())),
                     scratch ? WriteDurability::kScratch : WriteDurability::kDurable);
  WriteSolutionsTo(out);
  if (out.Commit()) return true;
  ReportSolutionsNotSaved(fileName.Path());
  return false;
}

bool IsReadableSolutionsFile(const FilePath& path) {
  auto text = ReadTextFile(path);
  if (!text) return false;
  const SavedRunParams saved;
  StagedSolution staged;
  SolutionIo io(std::move(*text));
  const bool whole = ParseSolution(io, staged, saved) && !io.Bad();
  saved.Restore();
  return whole;
}

bool ReadSolutions(const FilePath& fileName) {
  auto text = ReadTextFile(fileName.With(ResolveArchiveFilePath(fileName.Path())));
  const std::string note = text ? std::string() : LinkRefusalNote();
  return ReadSolutionsText(fileName.Path(), std::move(text), note);
}

bool ReadSolutionsText(const std::string& fileName, std::optional<std::string> text, const std::string& note) {
  gSysParams.SumMinPlans = 0;
  gSysParams.SumMultiple = 0;
  const bool ok = text && LoadSolution(std::move(*text));
  if (!ok) ShowErrorTrDetail("Lettura Soluzioni:", " " + fileName + note);
  // Also after a failure: the limits in force and the unit names are those
  // of the parameters now held.
  ResetRemnantLimits();
  EnsureCustomUnits();
  return ok;
}

}  // namespace talvem
