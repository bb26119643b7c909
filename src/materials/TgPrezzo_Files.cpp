// The cost parameters: their defaults in the system parameters, and the one
// writer and reader of the parameter configurations, of the parameters of
// one material and of whole quotes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgPrezzo_Quote.h"
#include "materials/TgPrezzo.h"
#include "platform/base/Clock.h"
#include "platform/base/TextFile.h"

namespace talvem {

namespace {

// Moves the cost controls in gPrezzo.Cost to and from cost files, the in-memory copy of a quote, a
// work snapshot and the packed fields of the system parameters. A single CostLines walk serves
// both directions. TransferParamBlock comes first, and for a quote it is followed by the pieces
// grid, the materials grid and TransferClientBlock, so writing and reading depend on calling the
// same steps in the same order. Each block ends in empty lines and kCostFileMarker, so a reader
// that meets a longer block skips to the marker and finds its place again. LoadCostDefaults and
// StoreCostParamsInSystem map the same controls onto gSysParams, gGlinou and gQuote, packing
// fields with MakeField and taking them back in the same order with TakeField.
constexpr int kParamBlockLines = 295;
constexpr int kGridRowTrailer = 18;
constexpr int kGridBlockTrailer = 50;
constexpr int kClientBlockTrailer = 60;
constexpr int kMaxSkippedLines = 1001;
constexpr int kMaxGridRows = 9999;

// Today's date as the day number given by DaysFromCivil, in the double form that the date control
// keeps. No time of day is added.
double TodayDayNumber() {
  const DateTime now = GetClock().Now();
  return static_cast<double>(DaysFromCivil(now.Year, now.Month, now.Day));
}

// The lines of a file in the order of the parameter block: one walk writes
// them, the same walk reads them back. Past the end of a short file every
// line reads empty, so a missing Boolean reads as ticked.
class CostLines {
 public:
  // A default-built walk writes and appends to lines_, while one built from lines reads them from
  // the start.
  CostLines() = default;
  explicit CostLines(std::vector<std::string> lines) : lines_(std::move(lines)), reading_(true) {}

  bool Reading() const { return reading_; }
  bool Bad() const { return bad_; }
  std::vector<std::string>& Lines() { return lines_; }

  // Past the end pos_ still moves on, so AtEnd stays true and every later read is an empty string
  // instead of an out-of-range access.
  std::string Next() {
    if (pos_ >= lines_.size()) {
      ++pos_;
      return {};
    }
    return lines_[pos_++];
  }
  bool AtEnd() const { return pos_ >= lines_.size(); }
  void Put(const std::string& text) { lines_.push_back(CleanLine(text)); }

  // Any text other than "0" reads as true, including the empty line returned past the end.
  void Bool(bool& value) {
    if (reading_) {
      value = Next() != "0";
    } else {
      Put(value ? "1" : "0");
    }
  }
  void Text(std::string& value) {
    if (reading_) {
      value = Next();
    } else {
      Put(value);
    }
  }
  void Int(std::int32_t& value) {
    if (reading_) {
      // A parse failure sets bad_. The value is clamped to 0..2147483647, so "-5" reads as 0.
      const std::int64_t n = ParseIntFlag(Next(), bad_);
      value = static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, 2147483647));
    } else {
      Put(std::to_string(value));
    }
  }
  void Empty(int count) {
    for (int i = 0; i < count; ++i) {
      if (reading_) {
        Next();
      } else {
        Put({});
      }
    }
  }
  // Writing: empty lines and the marker. Reading: up to and including the
  // next marker, at most 1001 lines, so blocks with more lines or more
  // columns than this program writes are passed over.
  void Trailer(int emptyLines) {
    if (!reading_) {
      Empty(emptyLines);
      Put(kCostFileMarker);
      return;
    }
    // If no marker turns up within 1001 lines or before the end of the file, reading carries on
    // from wherever the skip stopped.
    for (int i = 0; i < kMaxSkippedLines && !AtEnd(); ++i)
      if (Next() == kCostFileMarker) return;
  }
  void Number(double& value, TNumFormatCode code) {
    if (reading_) {
      // On reading the format code is ignored: the line is parsed as a plain or scientific number.
      value = ParseNumSciFlag(Next(), bad_);
    } else {
      Put(FormatNum(code, false, value));
    }
  }
  // Lets a step that parses a line on its own mark the whole read as bad.
  void Flag() { bad_ = true; }

 private:
  std::vector<std::string> lines_;
  // Index of the next line to read. It can pass the size of lines_ (see Next).
  std::size_t pos_ = 0;
  bool reading_ = false;
  // Set by any failed number parse and never cleared, so one bad line makes the whole read report
  // bad numbers.
  bool bad_ = false;
};

void TransferParamBlock(CostLines& io) {
  TCostControls& k = gPrezzo.Cost;
  auto& o = k.OtherCosts;
  io.Bool(k.CheckBox_Brd);
  io.Bool(k.CheckBox_Mat);
  io.Bool(k.CheckBox_Min);
  io.Bool(k.CheckBox_Ric);
  io.Bool(k.CheckBox_Tgl_pam);
  io.Bool(k.CheckBox_Tgl_pfs);
  io.Bool(k.CheckBox_Tgl_sfr);
  io.Bool(k.CheckBox_Tgl);
  io.Bool(k.CheckBox1_StPar);
  io.Text(k.Edit_Brd);
  io.Text(k.Edit_Mat_sfr);
  io.Text(k.Edit_Min);
  io.Text(k.Edit_Ric1);
  io.Text(k.Edit_Tgl_pam);
  io.Text(k.Edit_tgl_pfs);
  io.Bool(k.CheckBox_Mat_InP);
  io.Bool(k.RadioButton_Mat_sca);
  io.Bool(k.RadioButton_Mat_sno);
  io.Bool(k.RadioButton_Mat_spa);
  for (int i = 0; i < 3; ++i) {  // lines 20 to 31
    io.Bool(o[i].Ticked);
    io.Text(o[i].Desc);
    io.Text(o[i].Qty);
    io.Text(o[i].Price);
  }
  io.Bool(k.CheckBox_Iva);
  io.Text(k.Edit_Iva);
  for (int i = 0; i < 3; ++i) io.Text(o[i].Unit);  // lines 34 to 36
  for (int i = 3; i < kOtherCostLineCount; ++i) {  // lines 37 to 120
    io.Text(o[i].Desc);
    io.Text(o[i].Unit);
    io.Text(o[i].Qty);
    io.Text(o[i].Price);
  }
  for (int i = 3; i < kOtherCostLineCount; ++i) io.Bool(o[i].Ticked);  // lines 121 to 141
  io.Text(k.Edit_Ric2);
  io.Bool(k.CheckBox_IvaCompr);
  io.Int(k.SpinEdit1);
  // Only on reading: a copy count below 1, such as an empty line parsed as 0, is raised to 1.
  if (io.Reading() && k.SpinEdit1 < 1) k.SpinEdit1 = 1;
  // The 144 value lines, 150 empty lines and the marker make up a block of exactly
  // kParamBlockLines, 295 lines.
  io.Trailer(kParamBlockLines - 145);
}

// The rows of the grid with a code, a reference or a material.
void WriteGridBlock(CostLines& io, const GridData& grid) {
  std::vector<int> rows;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (!IsBlank(grid.Cell(0, r)) || !IsBlank(grid.Cell(1, r)) || !IsBlank(grid.Cell(2, r))) rows.push_back(r);
  io.Put(std::to_string(rows.size()));
  for (int r : rows) {
    for (int col = 0; col < grid.ColCount(); ++col) io.Put(grid.Cell(col, r));
    io.Trailer(kGridRowTrailer);
  }
  io.Trailer(kGridBlockTrailer);
}

// The stored row count is believed only as far as the file goes and the
// grid reaches; rows beyond the grid are passed over and counted.
int ReadGridBlock(CostLines& io, GridData& grid) {
  bool bad = false;
  // A negative count reads as 0. An unparsable count flags the whole read as bad.
  const std::int64_t count = std::max<std::int64_t>(0, ParseIntFlag(io.Next(), bad));
  if (bad) io.Flag();
  // Leaves 100 spare rows and keeps between 101 and 9999 rows. A count of 50 gives 150 rows. A
  // count of 20000 gives 9999 rows, so rows 1 to 9998 fit and 10002 are skipped.
  grid.SetRowCount(static_cast<int>(std::clamp<std::int64_t>(count + 100, 101, kMaxGridRows)));
  ClearGridFrom(grid, 1, 0);
  int skipped = 0;
  for (std::int64_t r = 1; r <= count && !io.AtEnd(); ++r) {
    const bool fits = r < grid.RowCount();
    // The cells of a row that does not fit are still read, so the walk stays in line with the
    // file. Extra columns written by a wider grid are passed over by the row trailer.
    for (int col = 0; col < grid.ColCount(); ++col) {
      std::string cell = io.Next();
      if (fits) grid.SetCell(col, static_cast<int>(r), std::move(cell));
    }
    if (!fits) ++skipped;
    io.Trailer(kGridRowTrailer);
  }
  io.Trailer(kGridBlockTrailer);
  grid.Changed();
  return skipped;
}

// The client and totals fields of a quote: fourteen texts, the date, then weight, volume and area.
void TransferClientBlock(CostLines& io) {
  TCostControls& k = gPrezzo.Cost;
  for (std::string* t : {&k.Edit_ClNom, &k.Edit_ClInd, &k.Edit_ClCit, &k.Edit_Rif, &k.Edit_Ann1, &k.Edit_Ann2,
                         &k.Edit_Ann3, &k.Edit_Pez, &k.Edit_Imp, &k.Edit_Tax, &k.Edit_Prv, &k.Edit_ScP, &k.Edit_ScV,
                         &k.Edit_Ntt})
    io.Text(*t);
  // The date goes out as a number rather than as text, so reading it parses it back as a day
  // number.
  io.Number(k.DateTimePicker1, 26);
  io.Text(k.Edit_Kg);
  io.Text(k.Edit_Mc);
  io.Text(k.Edit_Mq);
  io.Trailer(kClientBlockTrailer);
}

}  // namespace

// The quote file extension depends on whether the program is in linear mode.
std::string GetQuoteFileExt() { return gGlobal.LinearMode ? "PvL" : "PvR"; }

std::string GetMaterialCostParamsPath(const std::string& material) {
  // Only the file-name characters kept by KeepFileNameChars remain in the material name. The file
  // lives in the archive folder.
  return JoinPath(gFolders.ArchiveFolder, KeepFileNameChars(material) + "." + kMaterialCostParamsExt);
}

namespace {

std::vector<std::string> CostFileLines(bool withQuote) {
  CostLines io;
  TransferParamBlock(io);
  // A parameters-only file stops after the parameter block.
  if (withQuote) {
    WriteGridBlock(io, gPrezzo.StringGrid_Pez);
    WriteGridBlock(io, gPrezzo.StringGrid_Mat);
    TransferClientBlock(io);
  }
  return std::move(io.Lines());
}

// The lines of a cost file into the controls and, with the quote, both grids;
// the rows the grids could not take are counted in skipped.
bool ReadCostFileLines(std::vector<std::string> lines, bool withQuote, int& skipped) {
  CostLines io(std::move(lines));
  TransferParamBlock(io);
  if (withQuote) {
    skipped += ReadGridBlock(io, gPrezzo.StringGrid_Pez);
    skipped += ReadGridBlock(io, gPrezzo.StringGrid_Mat);
    TransferClientBlock(io);
  }
  // False when any number failed to parse. The controls are still filled with whatever was read.
  return !io.Bad();
}

}  // namespace

bool SaveCostFile(const FilePath& path, bool withQuote) {
  // A blank path is refused before anything is written.
  if (IsBlank(path.Path())) return false;
  return WriteSettingsFile(path, CostFileLines(withQuote));
}

// Keeps a full quote in memory together with the key of the solution it belongs to.
// RestoreSavedQuote takes it back only while that key still matches.
void KeepSavedQuote() {
  TgPrezzoState& s = gPrezzo;
  s.SavedQuoteLines = CostFileLines(true);
  s.SavedQuoteSolution = QuoteSolutionKey();
}

bool RestoreSavedQuote() {
  const TgPrezzoState& s = gPrezzo;
  // Refused when QuoteState is below 2, when nothing was kept, or when the solution has changed.
  // Parse errors and skipped rows are ignored, and it returns true once the lines are read back.
  if (gQuote.QuoteState < 2 || s.SavedQuoteLines.empty() || s.SavedQuoteSolution != QuoteSolutionKey()) return false;
  int skipped = 0;
  ReadCostFileLines(s.SavedQuoteLines, true, skipped);
  return true;
}

namespace {

// The rows of the grid that a quote file keeps (WriteGridBlock), cell by
// cell, each cell after its length: one string for the whole grid, as a
// large quote has hundreds of thousands of cells.
void AddKeptGridCells(std::string& cells, const GridData& grid) {
  const auto add = [&cells](const std::string& text) {
    // Each length is four raw bytes in the machine's own byte order. The column count goes first,
    // as text, so the cells can be split back into rows.
    const auto size = static_cast<std::uint32_t>(text.size());
    cells.append(reinterpret_cast<const char*>(&size), sizeof size);
    cells += text;
  };
  add(std::to_string(grid.ColCount()));
  for (int r = 1; r < grid.RowCount(); ++r) {
    // The same rows that WriteGridBlock keeps: any non-blank cell among the first three columns.
    if (IsBlank(grid.Cell(0, r)) && IsBlank(grid.Cell(1, r)) && IsBlank(grid.Cell(2, r))) continue;
    for (int col = 0; col < grid.ColCount(); ++col) add(grid.Cell(col, r));
  }
}

}  // namespace

// Counts each call in CostWorkTaken. Unlike a cost file, the client block follows the parameter
// block directly, then come the two grouping flags and Edit12. Both grids go into Cells, pieces
// first and then materials, instead of into Lines.
TCostWork CostWindowWork() {
  ++gPrezzo.CostWorkTaken;
  TCostWork work;
  CostLines io;
  TransferParamBlock(io);
  TransferClientBlock(io);
  const TCostControls& k = gPrezzo.Cost;
  io.Put(k.CheckBox_RgPz ? "1" : "0");
  io.Put(k.CheckBox_RgMt ? "1" : "0");
  io.Put(k.Edit12);
  work.Lines = std::move(io.Lines());
  AddKeptGridCells(work.Cells, gPrezzo.StringGrid_Pez);
  AddKeptGridCells(work.Cells, gPrezzo.StringGrid_Mat);
  return work;
}

bool LoadCostFile(const FilePath& path, bool withQuote) {
  if (IsBlank(path.Path())) return false;
  std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) {
    // Missing, nothing is read; refused at a link, the link is named.
    ReportRefusedRead(path.Path());
    return false;
  }
  int skipped = 0;
  // Bad numbers are reported once for the whole file, and the load still returns true.
  ReportBadNumbers(!ReadCostFileLines(std::move(*lines), withQuote, skipped));
  // Rows the grids could not hold are reported by count, together with the path.
  if (skipped > 0)
    ShowWarning(Translate("Righe non caricate, oltre il limite della tabella:") + " " + FormatInt(skipped) + " (" +
                path.Path() + ")");
  return true;
}

// --- The defaults in the system parameters

void PackOtherCosts() {
  const auto& o = gPrezzo.Cost.OtherCosts;
  std::string first;
  for (int i = 0; i < 10; ++i)
    first += MakeField(BoolToYesNo(o[i].Ticked)) + MakeField(o[i].Desc) + MakeField(o[i].Qty) + MakeField(o[i].Price);
  for (int i = 0; i < 10; ++i) first += MakeField(o[i].Unit);
  std::string second;
  for (int i = 10; i < kOtherCostLineCount; ++i)
    second += MakeField(BoolToYesNo(o[i].Ticked)) + MakeField(o[i].Desc) + MakeField(o[i].Qty) +
              MakeField(o[i].Price) + MakeField(o[i].Unit);
  gSysParams.CostOtherLines1 = first;
  gSysParams.CostOtherLines2 = second;
}

// part 0 fills everything, 1 the switches and rates, 2 the other-cost lines and 3 the first seven
// client fields. With reset the texts come out blank, material is ticked and copies is 1.
// CostControlsReady stays false while filling and is set again before the optional
// UpdateCostControls callback.
void LoadCostDefaults(bool reset, int part) {
  TgPrezzoState& s = gPrezzo;
  TCostControls& k = s.Cost;
  const TgSysParamsState& p = gSysParams;
  const TgGlinouState& session = gGlinou;
  s.CostControlsReady = false;
  if (part == 0 || part == 1) {
    k.CheckBox_Mat = reset || p.CostUseMaterial;
    k.CheckBox_Min = !reset && p.CostUseMinimum;
    k.CheckBox_Ric = !reset && p.CostUseMarkup;
    k.CheckBox_Iva = !reset && p.CostUseVat;
    k.CheckBox_Tgl_pam = !reset && p.CostUseCutPerM;
    k.CheckBox_Tgl_pfs = !reset && p.CostUseCutFixed;
    k.CheckBox_Tgl_sfr = !reset && p.CostAddCutArea;
    k.CheckBox_Tgl = !reset && p.CostUseCutCost;
    k.CheckBox_Brd = !reset && p.CostUseEdging;
    // The print summary and the VAT-included flag are kept even on reset.
    k.CheckBox1_StPar = session.QuotePrintSummary;
    k.CheckBox_IvaCompr = p.QuoteVatIncluded;
    k.SpinEdit1 = reset ? 1 : session.QuoteCopies;
    k.RadioButton_Mat_sca = !reset && p.CostWasteAll;
    k.RadioButton_Mat_spa = !reset && p.CostWasteEqual;
    k.CheckBox_Mat_InP = !reset && p.CostWasteWholePanel;
    k.RadioButton_Mat_sno = !p.CostWasteAll && !p.CostWasteEqual && !p.CostWasteWholePanel;
    auto text = [reset](const std::string& setting) { return reset ? std::string() : setting; };
    k.Edit_Mat_sfr = text(p.CostWastePct);
    k.Edit_Min = text(p.CostMinimum);
    k.Edit_Ric1 = text(p.CostMarkup1);
    k.Edit_Ric2 = text(p.CostMarkup2);
    k.Edit_Tgl_pam = text(p.CostCutPerM);
    k.Edit_tgl_pfs = text(p.CostCutFixed);
    k.Edit_Brd = text(p.CostEdgingPerM);
    k.Edit_Iva = text(p.CostVatPct);
  }
  // Set for every part, from the model of the current mode. A blank model falls back to "Mod_001".
  k.Edit12 = reset ? std::string() : (gGlobal.LinearMode ? session.QuoteModelLinear : session.QuoteModelPanel);
  if (k.Edit12.empty()) k.Edit12 = "Mod_001";
  if (part == 0 || part == 2) {
    std::string first = reset ? std::string() : p.CostOtherLines1;
    std::string second = reset ? std::string() : p.CostOtherLines2;
    auto& o = k.OtherCosts;
    for (int i = 0; i < 10; ++i) {
      o[i].Ticked = IsYes(TakeField(first));
      o[i].Desc = TakeField(first);
      o[i].Qty = TakeField(first);
      o[i].Price = TakeField(first);
    }
    for (int i = 0; i < 10; ++i) o[i].Unit = TakeField(first);
    for (int i = 10; i < kOtherCostLineCount; ++i) {
      o[i].Ticked = IsYes(TakeField(second));
      o[i].Desc = TakeField(second);
      o[i].Qty = TakeField(second);
      o[i].Price = TakeField(second);
      o[i].Unit = TakeField(second);
    }
  }
  // Fields are taken from the front of the client data. Part 3 stops after seven of them, while
  // part 0 goes on to the seven totals, the date and the three measures.
  std::string client = reset ? std::string() : gQuote.QuoteClientData;
  if (part == 0 || part == 3) {
    for (std::string* t : {&k.Edit_ClNom, &k.Edit_ClInd, &k.Edit_ClCit, &k.Edit_Rif, &k.Edit_Ann1, &k.Edit_Ann2,
                           &k.Edit_Ann3})
      *t = TakeField(client);
  }
  if (part == 0) {
    for (std::string* t :
         {&k.Edit_Pez, &k.Edit_Imp, &k.Edit_Tax, &k.Edit_Prv, &k.Edit_ScP, &k.Edit_ScV, &k.Edit_Ntt})
      *t = TakeField(client);
    const std::int64_t date = ParseIntQuiet(TakeField(client));
    // A day number below 1000, such as an empty field parsed as 0, becomes today.
    k.DateTimePicker1 = date < 1000 ? TodayDayNumber() : static_cast<double>(date);
    k.Edit_Kg = TakeField(client);
    k.Edit_Mc = TakeField(client);
    k.Edit_Mq = TakeField(client);
  }
  if (part == 0 || part == 2) {
    // Amounts and the total are cleared so that SumOtherCosts works them out from the lines just
    // loaded.
    for (TOtherCostLine& line : k.OtherCosts) line.Amount.clear();
    k.Edit_Tot.clear();
    SumOtherCosts();
  }
  s.CostControlsReady = true;
  if (s.UpdateCostControls) s.UpdateCostControls();
}

// Writes back what LoadCostDefaults reads for parts 1 to 3, in the same field order. Copies,
// model, summary and VAT-included are stored by StoreQuotePrintSettings.
void StoreCostParamsInSystem() {
  const TCostControls& k = gPrezzo.Cost;
  TgSysParamsState& p = gSysParams;
  p.CostUseMaterial = k.CheckBox_Mat;
  p.CostUseMinimum = k.CheckBox_Min;
  p.CostUseMarkup = k.CheckBox_Ric;
  p.CostUseVat = k.CheckBox_Iva;
  p.CostUseCutPerM = k.CheckBox_Tgl_pam;
  p.CostUseCutFixed = k.CheckBox_Tgl_pfs;
  p.CostAddCutArea = k.CheckBox_Tgl_sfr;
  p.CostUseCutCost = k.CheckBox_Tgl;
  p.CostUseEdging = k.CheckBox_Brd;
  p.CostWasteAll = k.RadioButton_Mat_sca;
  p.CostWasteEqual = k.RadioButton_Mat_spa;
  p.CostWasteWholePanel = k.CheckBox_Mat_InP;
  p.CostWastePct = k.Edit_Mat_sfr;
  p.CostMinimum = k.Edit_Min;
  p.CostMarkup1 = k.Edit_Ric1;
  p.CostMarkup2 = k.Edit_Ric2;
  p.CostCutPerM = k.Edit_Tgl_pam;
  p.CostCutFixed = k.Edit_tgl_pfs;
  p.CostEdgingPerM = k.Edit_Brd;
  p.CostVatPct = k.Edit_Iva;
  PackOtherCosts();
  std::string client;
  for (const std::string* t : {&k.Edit_ClNom, &k.Edit_ClInd, &k.Edit_ClCit, &k.Edit_Rif, &k.Edit_Ann1, &k.Edit_Ann2,
                               &k.Edit_Ann3, &k.Edit_Pez, &k.Edit_Imp, &k.Edit_Tax, &k.Edit_Prv, &k.Edit_ScP,
                               &k.Edit_ScV, &k.Edit_Ntt})
    client += MakeField(*t);
  // The day alone: the time of day must not round the date up.
  client += MakeField(FormatNum(0, false, std::floor(k.DateTimePicker1)));
  client += MakeField(k.Edit_Kg) + MakeField(k.Edit_Mc) + MakeField(k.Edit_Mq);
  gQuote.QuoteClientData = client;
}

void StoreQuotePrintSettings() {
  const TCostControls& k = gPrezzo.Cost;
  TgGlinouState& session = gGlinou;
  (gGlobal.LinearMode ? session.QuoteModelLinear : session.QuoteModelPanel) = k.Edit12;
  session.QuoteCopies = k.SpinEdit1;
  session.QuotePrintSummary = k.CheckBox1_StPar;
  gSysParams.QuoteVatIncluded = k.CheckBox_IvaCompr;
}

bool SaveOtherCostsAsDefaults() {
  // The system parameters are read from GetSystemParamsPath(false) first and the other-cost lines
  // are packed over them. It returns true only when the write reports kWritten.
  ReadSystemParams(GetSystemParamsPath(false));
  PackOtherCosts();
  return WriteSystemParamsInForce() == TSysParamsWrite::kWritten;
}

}  // namespace talvem
