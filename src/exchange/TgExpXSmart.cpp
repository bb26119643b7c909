#include "exchange/TgExpXSmart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "exchange/ExportFiles.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

constexpr int kMaterialCol = 2;
constexpr int kQtyCol = 3;
constexpr int kLengthCol = 4;
// The list of the files the last export wrote, kept in its folder.
constexpr const char* kXSmartListName = "Talvem XSMART.lst";
// Items a message lists before it sums the rest up.
constexpr std::size_t kListedItems = 6;

int LastActiveRow(const GridData& grid) { return GetGridLastActiveRow(grid, gColumns.RisColPanel); }

std::int64_t Rounded(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// A number of the table, checked before: blank or no number counts as 0.
double CellNumber(const std::string& text, TNumFormatCode code) { return ParseNumQuiet(TrimText(text), code); }

// The rows of each bar (those of one stock cell), in the order of their
// first row; only rows up to the last active one.
std::vector<std::vector<int>> BarsOfTable(const GridData& grid) {
  const int stock = gColumns.RisColPanel;
  const int n = LastActiveRow(grid);
  std::vector<std::vector<int>> bars;
  std::map<std::string, std::size_t> index;
  for (int r = 1; r <= n; ++r) {
    const std::string& bar = grid.Cell(stock, r);
    if (IsBlank(bar)) continue;
    const auto [it, added] = index.emplace(bar, bars.size());
    if (added) bars.emplace_back();
    bars[it->second].push_back(r);
  }
  return bars;
}

// At most 40 characters, so that a box stays inside the screen; the end of
// a file name (its number) is kept.
std::string Short(const std::string& text) {
  if (text.size() <= 40) return text;
  return text.substr(0, 18) + "..." + text.substr(text.size() - 19);
}

// "a, b, c" for a few, "a, b, c ... z (40)" for more.
std::string ShortList(const std::vector<std::string>& items) {
  std::string list;
  const std::size_t shown = items.size() <= kListedItems ? items.size() : kListedItems - 1;
  for (std::size_t i = 0; i < shown; ++i) list += (i ? ", " : "") + items[i];
  if (shown < items.size()) list += " ... " + items.back() + " (" + std::to_string(items.size()) + ")";
  return list;
}

// The lines of a list of problems, the last summing up those not listed.
std::string ListedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kListedItems; ++i) text += "\n" + lines[i];
  if (lines.size() > kListedItems) text += "\n... (+" + std::to_string(lines.size() - kListedItems) + ")";
  return text;
}

// "BARRA.CSV" and "BARRA_<n>.CSV" (n from 2, as the export numbers them) are
// the files of the name "BARRA"; no other file is. Names are told apart
// without regard to case, as the program and the machine open them.
bool IsFileOfName(const std::string& name, const std::string& base) {
  const std::string file = UpperText(name);
  const std::string ext = ".CSV";
  if (file.size() < base.size() + ext.size() || file.compare(0, base.size(), base) != 0 ||
      file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
    return false;
  const std::string rest = file.substr(base.size(), file.size() - base.size() - ext.size());
  if (rest.empty()) return true;
  if (rest.size() < 2 || rest.size() > 10 || rest[0] != '_' || rest[1] == '0') return false;
  if (!std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return std::stoll(rest.substr(1)) >= 2;
}

// The file of each bar, in the order of BarsOfTable. Bars of one description
// are numbered as a matter of course; a bar whose description gives the name
// of another description's file is numbered too, and listed in renamed.
// bases gets each name once, without its extension. A bar whose description
// gives no name gets none.
struct TXSmartNames {
  std::vector<std::string> Files;
  std::vector<std::string> Bases;
  std::vector<std::string> Renamed;
};

TXSmartNames NamesOfBars(const GridData& grid, const std::vector<std::vector<int>>& bars) {
  TXSmartNames names;
  std::set<std::string> taken;                  // upper case
  std::map<std::string, std::string> firstDesc;  // name -> the description that gave it first
  std::map<std::string, int> nextNumber;         // name -> the number to try next: thousands of bars share a name
  for (const std::vector<int>& rows : bars) {
    const std::string description = TrimText(grid.Cell(gColumns.RisColPanelDesc, rows.front()));
    const std::string name = XSmartFileName(description);
    if (name.empty()) {
      names.Files.emplace_back();
      continue;
    }
    std::string file = name;
    int& k = nextNumber.try_emplace(name, 2).first->second;
    for (; taken.count(UpperTrim(file)) > 0; ++k) file = StripFileExt(name) + "_" + std::to_string(k) + ".CSV";
    taken.insert(UpperTrim(file));
    const auto [first, added] = firstDesc.emplace(name, description);
    if (added) names.Bases.push_back(StripFileExt(name));
    if (first->second != description) names.Renamed.push_back(Short(file));
    names.Files.push_back(file);
  }
  return names;
}

// The files an earlier export wrote, as its list names them: only plain
// ".CSV" files of the folder, by their names there. The list is read as any
// file of the folder: a name with a folder in it, or one that is no plain
// file (a folder, a link), is not taken.
std::vector<std::string> EarlierExportFiles(const std::string& dir, const std::vector<std::string>& inFolder) {
  std::vector<std::string> earlier;
  const std::string list = JoinPath(dir, kXSmartListName);
  if (fs::IsSymbolicLink(list) || !fs::FileExists(list)) return earlier;
  const std::optional<std::vector<std::string>> lines = ReadTextLines(list);
  if (!lines) return earlier;
  for (const std::string& line : *lines) {
    const std::string name = TrimText(line);
    const std::string upper = UpperText(name);
    if (upper.size() <= 4 || upper.compare(upper.size() - 4, 4, ".CSV") != 0) continue;
    if (std::any_of(name.begin(), name.end(), [](char c) { return fs::IsSeparator(c) || c == ':'; })) continue;
    const auto it = std::find_if(inFolder.begin(), inFolder.end(),
                                 [&](const std::string& file) { return UpperText(file) == upper; });
    if (it == inFolder.end()) continue;
    const std::string path = JoinPath(dir, *it);
    if (fs::IsSymbolicLink(path) || !fs::FileExists(path)) continue;
    if (std::find(earlier.begin(), earlier.end(), *it) == earlier.end()) earlier.push_back(*it);
  }
  return earlier;
}

// "_3" before "_10".
void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
}

struct TXSmartLeftovers {
  std::vector<std::string> Removed;  // shortened, for the message
  std::vector<std::string> Left;     // shortened, for the message
  std::vector<std::string> Listed;   // the list for the next export
};

// Once this export's files are in place: the files that the earlier export's
// list names under this export's names, and this one did not write again,
// are removed (a saw fed from the folder would cut them as this job's).
// Nothing else is removed, as the program cannot tell that it is an
// export's: the listed files of other names (the earlier export's other
// bars) and the unlisted ones of this export's names are left and named.
TXSmartLeftovers TidyEarlierExports(const std::string& dir, const std::vector<std::string>& written,
                                    const std::vector<std::string>& bases) {
  TXSmartLeftovers result;
  std::set<std::string> ours;  // upper case
  for (const std::string& file : written)
    if (!file.empty() && ours.insert(UpperText(file)).second) result.Listed.push_back(file);
  const std::vector<std::string> inFolder = fs::ListFiles(dir);
  const std::vector<std::string> earlier = EarlierExportFiles(dir, inFolder);
  const auto ofTheseNames = [&bases](const std::string& file) {
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& base) { return IsFileOfName(file, base); });
  };
  for (const std::string& file : inFolder) {
    if (ours.count(UpperText(file)) > 0) continue;
    const bool listed = std::find(earlier.begin(), earlier.end(), file) != earlier.end();
    if (!listed && !ofTheseNames(file)) continue;
    const std::string path = JoinPath(dir, file);
    if (listed && ofTheseNames(file) && MayDeleteChosenFile(path) && fs::DeleteFile(path)) {
      result.Removed.push_back(Short(file));
      continue;
    }
    if (fs::IsSymbolicLink(path) || !fs::FileExists(path)) continue;
    result.Left.push_back(Short(file));
    if (listed) result.Listed.push_back(file);
  }
  SortNames(result.Removed);
  SortNames(result.Left);
  return result;
}

// The lines of one bar's file from its rows.
std::vector<std::string> BarLines(const GridData& grid, const std::vector<int>& rows, const TXSmartOptions& o) {
  std::vector<std::string> lines;
  if (o.SpeedLine) lines.push_back(std::to_string(Rounded(o.CarriageSpeed)) + ";" + std::to_string(Rounded(o.BladeSpeed)) + ";");
  for (int r : rows) {
    const std::int64_t length = XSmartLengthMm(grid.Cell(kLengthCol, r));
    const std::int64_t qty = Rounded(CellNumber(grid.Cell(kQtyCol, r), 0));
    lines.push_back(std::to_string(length) + ".00;" + std::to_string(qty) + ";");
  }
  return lines;
}

}  // namespace

TXSmartOptions StoredXSmartOptions() {
  const auto& s = gGlinou;
  return {s.XSmartFolder, s.XSmartSpeedLine, s.XSmartCarriageSpeed, s.XSmartBladeSpeed};
}

void StoreXSmartOptions(const TXSmartOptions& o) {
  auto& s = gGlinou;
  s.XSmartFolder = o.Folder;
  s.XSmartSpeedLine = o.SpeedLine;
  s.XSmartCarriageSpeed = o.CarriageSpeed;
  s.XSmartBladeSpeed = o.BladeSpeed;
}

void MergeXSmartRows(GridData& grid) {
  const int stock = gColumns.RisColPanel;
  const int desc = gColumns.RisColPanelDesc;
  const int n = LastActiveRow(grid);
  // Each row of a bar, material and length joins the first such row: one
  // look-up a row, as a large job has thousands of bars.
  std::map<std::vector<std::string>, int> firstRow;
  for (int r = 1; r <= n; ++r) {
    if (IsBlank(grid.Cell(stock, r))) continue;
    const auto [it, added] = firstRow.emplace(
        std::vector<std::string>{grid.Cell(kMaterialCol, r), grid.Cell(kLengthCol, r), grid.Cell(stock, r),
                                 grid.Cell(desc, r)},
        r);
    if (added) continue;
    const int into = it->second;
    const std::int64_t sum = ParseIntQuiet(grid.Cell(kQtyCol, into)) + ParseIntQuiet(grid.Cell(kQtyCol, r));
    grid.SetCell(kQtyCol, into, FormatNum(0, true, static_cast<double>(sum)));
    grid.SetCell(kQtyCol, r, "");
    grid.SetCell(stock, r, "");
  }
}

std::int64_t XSmartLengthMm(const std::string& text) {
  const double units = CellNumber(text, gUnits.DimFormat);
  return Rounded(units * 1000.0 / GetUnitsPerMetre());
}

std::string XSmartFileName(const std::string& description) {
  const std::string name = TrimText(KeepFileNameChars(UpperTrim(description)));
  return name.empty() ? std::string() : name + ".CSV";
}

std::string XSmartFolder(const TXSmartOptions& o) { return IsBlank(o.Folder) ? gFolders.ExportFolder : o.Folder; }

std::vector<std::string> BuildXSmartBarLines(const GridData& grid, int first, int last, const TXSmartOptions& o) {
  const std::string& bar = grid.Cell(gColumns.RisColPanel, first);
  std::vector<int> rows;
  for (int r = first; r <= last; ++r)
    if (grid.Cell(gColumns.RisColPanel, r) == bar) rows.push_back(r);
  return BarLines(grid, rows, o);
}

std::size_t XSmartFileCount(const GridData& grid) { return BarsOfTable(grid).size(); }

namespace {

// What CheckXSmartTable names, empty when the table may be written.
std::string XSmartTableProblems(const GridData& grid, const TXSmartOptions& o) {
  const int stock = gColumns.RisColPanel;
  const std::vector<std::vector<int>> bars = BarsOfTable(grid);
  std::vector<std::string> problems;
  const auto bad = [&](int col, int row) {
    problems.push_back(Translate("Dati numerici errati") + ": " + Translate("riga") + " " + std::to_string(row) + ", " +
                       Translate("colonna") + " \"" + TrimText(grid.Cell(col, 0)) + "\" = \"" + grid.Cell(col, row) +
                       "\"");
  };
  for (const std::vector<int>& rows : bars) {
    const int first = rows.front();
    const std::string& description = grid.Cell(gColumns.RisColPanelDesc, first);
    if (XSmartFileName(description).empty())
      problems.push_back(Translate("Nome file non valido per la barra") + ": " +
                         TrimText(grid.Cell(stock, first) + " " + description));
    for (int r : rows) {
      // What the machine takes: a whole number of pieces from 1, a length
      // from 1 mm, each written as digits.
      double qty = 0;
      if (!TryParseNum(TrimText(grid.Cell(kQtyCol, r)), qty, 26) || !(qty >= 1 && qty < 1e12) || qty != std::trunc(qty))
        bad(kQtyCol, r);
      double length = 0;
      if (!TryParseNum(TrimText(grid.Cell(kLengthCol, r)), length, gUnits.DimFormat) || !(length > 0 && length < 1e12) ||
          XSmartLengthMm(grid.Cell(kLengthCol, r)) < 1)
        bad(kLengthCol, r);
    }
  }
  // Every file the export will write is judged before the first is written;
  // its list of them too, when no file has named the folder already.
  const std::string folder = XSmartFolder(o);
  bool refused = false;
  const auto judge = [&](const std::string& file) {
    const std::string path = JoinPath(folder, file);
    if (!IsProgramOwnFile(path)) return;
    problems.push_back(Translate("File riservato al programma, non scritto") + ": " + path);
    refused = true;
  };
  for (const std::string& file : NamesOfBars(grid, bars).Files)
    if (!file.empty()) judge(file);  // a file without a name is named above
  if (!refused) judge(kXSmartListName);
  if (problems.empty()) return {};
  return Translate("Esportazione dati non eseguita, nessun file scritto") + ":" + ListedLines(problems);
}

}  // namespace

bool CheckXSmartTable(const GridData& grid, const TXSmartOptions& o) {
  const std::string problems = XSmartTableProblems(grid, o);
  if (problems.empty()) return true;
  ShowError(problems);
  return false;
}

bool WriteXSmartFiles(GridData& grid, const TXSmartOptions& o, bool batch, const TExportProgress& progress) {
  // The table is checked here, once, while the caller's progress shows; its
  // errors come once that is over.
  if (const std::string problems = XSmartTableProblems(grid, o); !problems.empty()) {
    if (progress.Done) progress.Done();
    ShowError(problems);
    return false;
  }
  const int stock = gColumns.RisColPanel;
  const std::string folder = XSmartFolder(o);
  const std::vector<std::vector<int>> bars = BarsOfTable(grid);
  const TXSmartNames names = NamesOfBars(grid, bars);
  const std::vector<std::string>& files = names.Files;
  const std::vector<std::string>& renamed = names.Renamed;

  // Every file is written beside its target first and only then are they all
  // put in place: a file that cannot be written, or a Stop, leaves the folder
  // as it was, the files of an earlier export included, so the saw keeps a
  // whole job.
  std::vector<TExportFile> exported;
  for (std::size_t b = 0; b < bars.size(); ++b) exported.push_back({JoinPath(folder, files[b]), BarLines(grid, bars[b], o)});
  if (WriteExportFilesTogether(exported, progress) != TExportWrite::kWritten) return false;
  for (const std::vector<int>& rows : bars)
    for (int r : rows) grid.SetCell(stock, r, "");

  const std::string dir = ResolveFolder(folder);
  const TXSmartLeftovers left = TidyEarlierExports(dir, files, names.Bases);
  // The list tells the next export which files are of an export: this one's,
  // and those of the earlier ones still there.
  const std::string list = JoinPath(dir, kXSmartListName);
  if (!WriteTextLines(list, left.Listed)) {
    ShowNotSaved(list, "Impossibile scrivere il file");
    return false;
  }
  const std::string leftNote =
      left.Left.empty() ? "" : Translate("Restano i file di un'esportazione precedente") + ": " + ShortList(left.Left);
  if (batch) {
    // Nobody may read a note after a run's export: it goes with the run's
    // messages (the log of an unattended one) only when a saw could cut
    // files of another job.
    if (!leftNote.empty()) ShowMsg(leftNote);
    return true;
  }
  std::string text = Translate("Esportazione dati terminata");
  if (!renamed.empty()) text += "\n" + Translate("Barre con lo stesso nome di file, scritte come") + ": " + ShortList(renamed);
  if (!left.Removed.empty())
    text += "\n" + Translate("Tolti i file di un'esportazione precedente") + ": " + ShortList(left.Removed);
  if (!leftNote.empty()) text += "\n" + leftNote;
  ShowMsg(text);
  return true;
}

}  // namespace talvem
