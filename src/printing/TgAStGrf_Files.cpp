// The two settings files of the tabular print: the defaults of one print kind
// ("Ds_NN.Dst") and the named configurations ("~16"). Each layout is one pass
// that reads or writes, so that reader and writer follow the same lines.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/TgGlinou_Lines.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"
#include "printing/TgAStGrf.h"

namespace talvem {
namespace {

// Blank lines are written before the memo marker, and reading skips lines until it finds the
// marker.
constexpr int kPaddingLines = 120;

// Serves both directions: given lines, it reads each value from the next line, and without them it
// appends each value as a line, so each pass function defines the file's layout once. A missing
// line leaves its value as it is, and a bad number sets Bad without stopping the pass.
class TabLines {
 public:
  // sciReals: reals of another program's writing may come in exponent form.
  TabLines(std::optional<std::vector<std::string>> lines, bool sciReals)
      : reading_(lines.has_value()), sci_(sciReals), lines_(lines ? std::move(*lines) : std::vector<std::string>{}) {}

  bool Reading() const { return reading_; }
  bool Bad() const { return bad_; }
  std::vector<std::string>& Lines() { return lines_; }

  // Reading: the next line; false past the end of the file, whose lines keep
  // the values the dialog holds.
  bool Next(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  void Put(const std::string& text) { lines_.push_back(text); }

  void Text(std::string& value) {
    // Written text goes through CleanLine before it is stored.
    if (!reading_) return Put(CleanLine(value));
    std::string line;
    if (Next(line)) value = line;
  }
  void Int(int& value) {
    if (!reading_) return Put(std::to_string(value));
    std::string line;
    // The value is clamped to the int range, and ParseIntFlag is given bad_ to flag a line that
    // isn't a number.
    if (Next(line)) value = static_cast<int>(std::clamp<std::int64_t>(ParseIntFlag(line, bad_), INT32_MIN, INT32_MAX));
  }
  void Real(double& value) {
    if (!reading_) return Put(FormatRealForFile(value));
    std::string line;
    if (Next(line)) value = sci_ ? ParseNumSciFlag(line, bad_) : ParseNumFlag(line, bad_, 26);
  }
  // A whole number kept on a real line.
  void RealInt(int& value) {
    // Stored as a real; on reading it is rounded to an int, and a value outside the int range sets
    // bad_ and keeps the old value.
    double v = value;
    Real(v);
    if (!reading_) return;
    std::int64_t n = 0;
    if (TryRoundToInt64(v, n, INT32_MIN, INT32_MAX))
      value = static_cast<int>(n);
    else
      bad_ = true;
  }
  // A count, size or position: a value read outside lo .. hi is a bad number
  // and the value held stays.
  void IntIn(int& value, int lo, int hi) {
    int v = value;
    Int(v);
    Keep(value, v, lo, hi);
  }
  void RealIntIn(int& value, int lo, int hi) {
    int v = value;
    RealInt(v);
    Keep(value, v, lo, hi);
  }
  void RealIntOrIn(int& value, int first, int lo, int hi) {
    int v = value;
    RealIntOr(v, first);
    Keep(value, v, lo, hi);
  }
  void Length(int& value) { IntIn(value, -kTabularMaxLength, kTabularMaxLength); }
  void FontSize(int& value) { IntIn(value, -kTabularMaxFontSize, kTabularMaxFontSize); }
  void Copies(int& value) { IntIn(value, -kTabularMaxCopies, kTabularMaxCopies); }

  // A line of the repeated values: a 0 read takes the first value instead.
  void RealIntOr(int& value, int first) {
    RealInt(value);
    // For example, a copies line that reads 0 takes the print state's copies passed as first.
    if (reading_ && value == 0) value = first;
  }
  void IntOr(int& value, int first) {
    Int(value);
    if (reading_ && value == 0) value = first;
  }
  // "1" when set, an empty line when not; read set only by "1".
  void Flag(bool& value) {
    if (!reading_) return Put(value ? "1" : "");
    std::string line;
    if (Next(line)) value = TrimText(line) == "1";
  }
  void Inverted(bool& value) {
    // The reverse of Flag: written as "1" when false, and read as true unless the line is "1".
    if (!reading_) return Put(value ? "" : "1");
    std::string line;
    if (Next(line)) value = TrimText(line) != "1";
  }
  void Reserved() {
    // Keeps a line in the layout that holds no value: written empty and skipped when reading.
    if (!reading_) return Put("");
    std::string line;
    Next(line);
  }
  void Font(TTabularFont& f) {
    Text(f.Name);
    // A blank font name that is read falls back to Arial.
    if (reading_ && TrimText(f.Name).empty()) f.Name = "Arial";
    Int(f.Style);
    FontSize(f.Size);
    Int(f.Colour);
  }

  // The padding and the marker, or reading up to the marker (at most 1000 lines).
  bool Marker() {
    // When reading, the result is false if the marker isn't found within 1000 lines, and
    // MemoBlocks then leaves every memo as it is.
    if (!reading_) {
      for (int i = 0; i < kPaddingLines; ++i) Put("");
      Put(kTabularMemoMarker);
      return true;
    }
    std::string line;
    for (int i = 0; i < 1000 && Next(line); ++i)
      if (line == kTabularMemoMarker) return true;
    return false;
  }
  // One memo block: read into the memo when keep, else skipped.
  void Memo(std::vector<std::string>& memo, bool keep) {
    if (!reading_) {
      for (const auto& l : memo) Put(CleanLine(l));
      Put(kTabularMemoMarker);
      return;
    }
    std::string line;
    if (!keep) {
      // A block that isn't kept is skipped up to its marker, or at most 300 lines.
      for (int i = 0; i < 300 && Next(line) && line != kTabularMemoMarker; ++i) {
      }
      return;
    }
    memo.clear();
    bool allBlank = true;
    for (int i = 0; i < 1000 && Next(line) && line != kTabularMemoMarker; ++i) {
      memo.push_back(line);
      if (!IsBlank(line)) allBlank = false;
    }
    // A memo of only blank lines reads as empty.
    if (allBlank) memo.clear();
  }

 private:
  void Keep(int& value, int read, int lo, int hi) {
    // Writing leaves the value alone, and reading takes it only within lo and hi.
    if (!reading_) return;
    if (read < lo || read > hi)
      bad_ = true;
    else
      value = read;
  }

  bool reading_;
  bool sci_;
  bool bad_ = false;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// The numbers in row 0 of the dialog grid, or the kept text when it has no columns.
std::string ColumnOrderText(const TTabularDialog& d) {
  if (d.Grid.ColCount() == 0) return d.ColumnOrder;
  std::string record;
  for (int k = 0; k < d.Grid.ColCount(); ++k) record += MakeField(TrimText(d.Grid.Cell(k, 0)));
  return record;
}

void ColumnOrderLine(TabLines& L, TTabularDialog& d) {
  // Reading starts from the saved order so that a missing line keeps it, while writing builds the
  // order from the grid.
  std::string order = L.Reading() ? d.ColumnOrder : ColumnOrderText(d);
  L.Text(order);
  if (L.Reading()) d.ColumnOrder = order;
}

void MemoBlocks(TabLines& L, TTabularDialog& d) {
  if (L.Reading() && !L.Marker()) return;
  if (!L.Reading()) L.Marker();
  // On reading, heading and notes lines are taken only when their save flags, read earlier in the
  // same pass, are set; otherwise the block is skipped. Writing puts out all four blocks.
  L.Memo(d.HeadingLines, d.SaveHeading);
  L.Memo(d.NotesLines, d.SaveNotes);
  L.Memo(d.HeadingData, true);
  L.Memo(d.NotesData, true);
}

void SettingsPass(TabLines& L, TTabularDialog& d) {
  auto& p = gAStGrf;
  // Written as this text; on reading, the file's first line replaces it and is not checked.
  std::string version = "Versione171210";
  L.Text(version);
  L.Length(p.LeftMargin);
  L.Length(p.RightMargin);
  L.Length(p.TopMargin);
  L.Length(p.BottomMargin);
  L.Copies(p.Copies);
  L.Int(p.LineColour);
  L.Real(p.LineSpacing);
  L.Length(p.BlockSpacing);
  L.FontSize(p.FontDelta);
  L.Int(p.Orientation);
  L.Font(d.TableFont);
  L.Font(d.HeadingFont);
  L.Font(d.NotesFont);
  L.Flag(d.PrintNotes);
  L.Flag(d.PrintHeading);
  L.Flag(d.HeadingEveryPage);
  L.Flag(d.HeadingBorder);
  L.Flag(d.NotesBorder);
  L.Flag(d.PrintGridLines);
  L.Flag(d.MeanColumns);
  L.Int(d.PreviewZoom);
  // The zoom that is read is clamped to between 0 and 10.
  if (L.Reading()) d.PreviewZoom = std::clamp(d.PreviewZoom, 0, 10);
  L.IntIn(d.MaxChars, -100000, 100000);
  L.Flag(d.TruncateData);
  L.Reserved();
  L.Flag(d.SaveHeading);
  L.Flag(d.SaveNotes);
  L.Flag(d.Cut);
  L.Flag(d.KeepColumnOrder);
  ColumnOrderLine(L, d);
  L.Text(d.TotalsFlags);
  L.Text(d.RoundingCodes);
  L.Flag(d.PrintTotals);
  L.Text(d.TotalsLabel);
  L.RealInt(d.TotalsColumn);
  // From here on, the dialog's own values are stored as reals, and a 0 that is read takes the
  // matching print-state value read above.
  L.RealIntOrIn(d.Copies, p.Copies, -kTabularMaxCopies, kTabularMaxCopies);
  L.RealIntOrIn(d.LeftMargin, p.LeftMargin, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntOrIn(d.RightMargin, p.RightMargin, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntOrIn(d.TopMargin, p.TopMargin, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntOrIn(d.BottomMargin, p.BottomMargin, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntOrIn(d.BlockSpacing, p.BlockSpacing, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntOrIn(d.FontDelta, p.FontDelta, -kTabularMaxFontSize, kTabularMaxFontSize);
  L.IntOr(d.Orientation, p.Orientation);
  L.IntOr(d.LineColour, p.LineColour);
  L.Text(d.LineSpacingText);
  if (L.Reading() && IsBlank(d.LineSpacingText)) d.LineSpacingText = FormatNum(12, false, p.LineSpacing);
  L.Flag(d.SaveSelection);
  // The selection line is always there: it is written empty and skipped on reading unless
  // SaveSelection is set.
  if (L.Reading()) {
    std::string line;
    if (d.SaveSelection)
      L.Text(d.Selection);
    else
      L.Next(line);
  } else {
    std::string selection = d.SaveSelection ? d.Selection : std::string();
    L.Text(selection);
  }
  L.Flag(d.SaveTitle);
  // Reading fills KeptTitle, which LoadTabularPrintSettings copies to Title only when SaveTitle is
  // set.
  if (L.Reading())
    L.Text(d.KeptTitle);
  else
    L.Text(d.Title);
  // SpaceAsTable is stored inverted in this file but as a plain flag in ConfigPass.
  L.Inverted(d.SpaceAsTable);
  L.Flag(d.AutoPreview);
  L.Reserved();
  L.Text(d.BoldFlags);
  L.Text(d.RedFlags);
  L.Text(d.BlueFlags);
  L.Flag(d.LogoInsert);
  L.Flag(d.LogoCentreX);
  L.Flag(d.LogoCentreY);
  L.RealIntIn(d.LogoX1, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntIn(d.LogoX2, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntIn(d.LogoY1, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntIn(d.LogoY2, -kTabularMaxLength, kTabularMaxLength);
  L.Text(d.LogoFile);
  MemoBlocks(L, d);
}

void ConfigPass(TabLines& L, TTabularDialog& d) {
  // The named-configuration layout holds only the dialog's values, in an order of its own, with no
  // first text line and no print-state values.
  L.Flag(d.EditFirstRowCol);
  L.Flag(d.PrintNotes);
  L.Flag(d.PrintHeading);
  L.Flag(d.HeadingEveryPage);
  L.Flag(d.HeadingBorder);
  L.Flag(d.NotesBorder);
  L.Flag(d.PrintGridLines);
  L.Flag(d.MeanColumns);
  L.Text(d.Selection);
  // An empty selection stands for every column.
  if (L.Reading() && IsBlank(d.Selection)) d.Selection = RepeatYesLetter(d.Grid.ColCount());
  L.Text(d.LineSpacingText);
  L.Text(d.Title);
  L.Int(d.LineColour);
  L.Int(d.NextPrint);
  L.Int(d.Orientation);
  L.IntIn(d.MaxChars, -100000, 100000);
  L.Copies(d.Copies);
  L.Length(d.LeftMargin);
  L.Length(d.RightMargin);
  L.Length(d.TopMargin);
  L.Length(d.BottomMargin);
  L.Length(d.BlockSpacing);
  L.FontSize(d.FontDelta);
  L.Int(d.PreviewZoom);
  if (L.Reading()) d.PreviewZoom = std::clamp(d.PreviewZoom, 0, 10);
  L.Font(d.TableFont);
  L.Font(d.HeadingFont);
  L.Font(d.NotesFont);
  L.Flag(d.TruncateData);
  L.Reserved();
  L.Flag(d.SaveHeading);
  L.Flag(d.SaveNotes);
  L.Flag(d.Cut);
  L.Flag(d.KeepColumnOrder);
  ColumnOrderLine(L, d);
  L.Flag(d.PrintTotals);
  L.Text(d.TotalsLabel);
  L.RealInt(d.TotalsColumn);
  L.Text(d.TotalsFlags);
  L.Text(d.RoundingCodes);
  L.Flag(d.SaveTitle);
  L.Flag(d.SpaceAsTable);
  L.Flag(d.AutoPreview);
  L.Reserved();
  L.Text(d.BoldFlags);
  L.Text(d.RedFlags);
  L.Text(d.BlueFlags);
  L.Flag(d.LogoInsert);
  L.Flag(d.LogoCentreX);
  L.Flag(d.LogoCentreY);
  L.RealIntIn(d.LogoX1, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntIn(d.LogoX2, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntIn(d.LogoY1, -kTabularMaxLength, kTabularMaxLength);
  L.RealIntIn(d.LogoY2, -kTabularMaxLength, kTabularMaxLength);
  L.Text(d.LogoFile);
  MemoBlocks(L, d);
}

}  // namespace

std::string TabularSettingsName(int printKind) {
  // For example, kind 7 gives "Ds_07", kind 12 gives "Ds_12", and 0 or less gives "Default".
  if (printKind <= 0) return "Default";
  std::string n = std::to_string(printKind);
  if (n.size() < 2) n = "0" + n;
  return "Ds_" + n;
}

std::string TabularSettingsPath(const std::string& settingsName) {
  return GetDataFilePath((IsBlank(settingsName) ? std::string("Default") : settingsName) + ".Dst");
}

std::vector<std::string> TabularPrintSettingsLines(const TTabularDialog& dialog) {
  TabLines L(std::nullopt, false);
  // The pass is run on a copy because it takes the dialog by non-const reference.
  TTabularDialog d = dialog;
  SettingsPass(L, d);
  return L.Lines();
}

std::vector<std::string> TabularPrintConfigLines(const TTabularDialog& dialog) {
  // The configuration is written with sciReals set, the same way LoadTabularPrintConfig reads it.
  TabLines L(std::nullopt, true);
  TTabularDialog d = dialog;
  ConfigPass(L, d);
  return L.Lines();
}

void LoadTabularPrintSettings(const std::string& path, TTabularDialog& dialog) {
  // The print state is shown in the dialog first, so values the file lacks keep the print state's
  // values.
  ShowTabularPrintParams(dialog);
  auto lines = ReadTextLines(path);
  if (!lines) {
    ReportRefusedRead(path);
    return;
  }
  TabLines L(std::move(lines), false);
  SettingsPass(L, dialog);
  if (dialog.SaveTitle) dialog.Title = dialog.KeptTitle;
  ReportBadNumbersIn(L.Bad(), path);
  // A blank totals label gets the translated default.
  if (IsBlank(dialog.TotalsLabel)) dialog.TotalsLabel = Translate("Totali");
}

bool SaveTabularPrintSettings(const std::string& path, TTabularDialog& dialog) {
  // A blank path writes nothing and returns false.
  if (IsBlank(path)) return false;
  return WriteSettingsFile(path, TabularPrintSettingsLines(dialog));
}

void LoadTabularPrintConfig(const FilePath& path, TTabularDialog& dialog) {
  auto lines = ReadTextLines(path);
  // Unlike the settings file, an unreadable configuration returns without any report.
  if (!lines) return;
  TabLines L(std::move(lines), true);
  ConfigPass(L, dialog);
  ReportBadNumbers(L.Bad());
  if (IsBlank(dialog.TotalsLabel)) dialog.TotalsLabel = Translate("Totali");
}

bool SaveTabularPrintConfig(const FilePath& path, TTabularDialog& dialog) {
  if (IsBlank(path.Path())) return false;
  return WriteSettingsFile(path, TabularPrintConfigLines(dialog));
}

}  // namespace talvem
