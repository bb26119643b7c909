/*
 * Turns the cutting plans into programs for a profile saw and follows the saw's progress on them.
 * BuildCursalPrograms merges plans with the same bar and pieces into one row of the programs grid
 * and copies the rows into the UDF table. BuildCursalStepLists then fills each row's lengths,
 * repeats, totals and file name. WriteCursalFiles first checks the possibly edited UDF table with
 * CheckCursalCells, then writes order files of up to kCursalGroupSize programs, each with its
 * program folder, all together, and lists the program files in the monitor grid.
 * MonitorCursalPrograms polls those files until every row's to-do cell is empty. Row 0 of each
 * grid holds headings; data rows start at 1.
 */
#include "exchange/TgExpCursal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <unordered_map>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "exchange/ExportFiles.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Every value line of the saw's files starts with a blank; text values are also wrapped in quotes.
std::string Value(const std::string& v) { return " " + v; }
std::string Quoted(const std::string& v) { return " \"" + v + "\""; }

// Plain digits with no grouping, unlike FormatNum.
std::string Plain(std::int64_t n) { return std::to_string(n); }

// The text between the first `open` and the next `close` after `from`.
std::string Between(const std::string& text, std::size_t& from, char open, char close) {
  // A zero open character starts the text at from itself. For example, for "[18X22]" with '[' and
  // 'X', the call returns "18" and leaves from at 3, the X. From 4 with 0 and ']', it returns
  // "22".
  const std::size_t a = open ? text.find(open, from) : from;
  if (a == std::string::npos) {
    from = std::string::npos;
    return {};
  }
  const std::size_t start = open ? a + 1 : a;
  const std::size_t b = text.find(close, start);
  // from is left on the closing character, or npos when there is none, so the caller can continue
  // after it.
  from = b;
  return text.substr(start, b == std::string::npos ? std::string::npos : b - start);
}

std::vector<std::string> SplitFields(std::string record) {
  std::vector<std::string> fields;
  while (!record.empty()) fields.push_back(TakeField(record));
  return fields;
}

// Plan i (1 .. count) is node count - i + 1 of UsedPanelList, the newest first.
std::vector<TPlanNode*> PlansInOrder() {
  std::vector<TPlanNode*> nodes;
  for (TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) nodes.push_back(n);
  // A negative PlanCount counts as 0; list nodes beyond the count are dropped. For example, a list
  // n5..n1 with count 3 keeps n5, n4, n3 and reverses them to n3, n4, n5.
  const std::size_t count = std::min<std::size_t>(nodes.size(), static_cast<std::size_t>(std::max<std::int64_t>(gOtzVal.PlanCount, 0)));
  nodes.resize(count);
  std::reverse(nodes.begin(), nodes.end());
  return nodes;
}

std::string PieceReference(const TPlanNode& piece) {
  // The item is looked up by the absolute ItemId; a missing item gives an empty reference.
  const rProdIniz* item = FindItemRecord(gListe.PieceItemList, AbsItemId(piece.ItemId));
  return item ? item->sRif3 : std::string();
}

void SetRow(GridData& grid, int row, const std::vector<std::string>& cells) {
  // Only columns 0 .. size - 1 are written; other cells of the row keep their text.
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) grid.SetCell(c, row, cells[static_cast<std::size_t>(c)]);
}

// The headings are for the user only: no file for the saw carries them.
void SetHeadings(GridData& grid, const std::vector<std::string>& headings) {
  for (int c = 0; c < static_cast<int>(headings.size()); ++c)
    grid.SetCell(c, 0, Translate(headings[static_cast<std::size_t>(c)]));
}

std::string UdfName(const std::string& name) {
  // Any dot counts as an extension: "P1-6000" becomes "P1-6000.UDF", while "A.B" stays as it is.
  return name.find('.') == std::string::npos ? name + ".UDF" : name;
}

// Digits only, at least one.
bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A count as the tables write it: digits, maybe grouped by the thousands
// separator.
bool IsCountText(const std::string& text) {
  // Blanks are removed and only the first character of the separator is dropped. For example,
  // "1.250" with separator "." reads as "1250".
  std::string digits = RemoveBlanks(text);
  const std::string separator = ThousandsSeparatorText();
  if (!separator.empty()) std::erase(digits, separator[0]);
  return AllDigits(digits);
}

// "Dati numerici errati: riga 2, colonna "Duplicati" = "abc"".
std::string BadCell(const std::string& what, const GridData& udf, int col, int row) {
  // The row is the UDF table's own row, where data rows start at 1.
  return Translate(what) + ": " + Translate("riga") + " " + std::to_string(row) + ", " + Translate("colonna") + " \"" +
         TrimText(udf.Cell(col, 0)) + "\" = \"" + udf.Cell(col, row) + "\"";
}

// The order files of an export: a group of up to 15 programs each, its
// programs in a folder of the order file's name beside it.
struct TCursalGroup {
  // Both bounds are inclusive; the last group may end before First + kCursalGroupSize - 1, and
  // with no programs Last is below First.
  int First = 0, Last = 0;  // rows of the UDF table
  std::string OrderPath, ProgramFolder;
};

// The letters after the order name of group g: "A" to "Z", then "AA", "AB"
// and on, so that every group of a large export has a name of its own made
// of letters only.
std::string CursalGroupLetters(int g) {
  std::string letters;
  // This numbers in base 26 without a zero digit. For example, g 0 gives "A" and g 25 gives "Z"; g
  // 26 has n 27, giving 'A' and then n 1, 'A', so "AA"; g 27 gives "AB".
  for (int n = g + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::vector<TCursalGroup> CursalGroups(const GridData& udf, const TCursalSettings& s) {
  const int programs = udf.RowCount() - 1;
  // groups is the index of the last group, so the loop below runs groups + 1 times. No programs
  // still gives one group, whose order file names no program.
  const int groups = programs <= 0 ? 0 : (programs - 1) / kCursalGroupSize;
  std::vector<TCursalGroup> result;
  for (int g = 0; g <= groups; ++g) {
    // The suffix appears only with more than one group. For example, with a group size of 15, 31
    // programs give 2: rows 1-15, 16-30 and 31, named after the order name with "_A", "_B" and
    // "_C".
    const std::string suffix = groups == 0 ? "" : "_" + CursalGroupLetters(g);
    const std::string base = s.OrderName + suffix;
    const int first = g * kCursalGroupSize + 1;
    result.push_back({first, std::min(first + kCursalGroupSize - 1, programs), JoinPath(s.Folder, UdfName(base)),
                      JoinPath(s.Folder, base)});
  }
  return result;
}

std::string ProgramPath(const TCursalGroup& group, const std::string& name) {
  return JoinPath(group.ProgramFolder, UdfName(name));
}

}  // namespace

bool IsCursalFileName(const std::string& name) {
  // Only ASCII letters, digits, blanks, '-', '_' and '.' are allowed, with no leading dot and no
  // leading or trailing blank.
  if (IsBlank(name) || name.front() == '.' || name.front() == ' ' || name.back() == ' ') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.';
  });
}

std::int64_t CursalMm(double internalUnits) {
  const double factor = static_cast<double>(std::max<std::int64_t>(gUnits.UnitsFactor, 1));
  // Lengths come from the plan, already whole numbers; only a unit of a few
  // units per metre could carry one past the 64-bit range.
  return ClampToInt64(SafeDiv(internalUnits / factor * 1000.0, GetUnitsPerMetre()), INT64_MIN, INT64_MAX);
}

bool CursalTotalCycles(const std::string& duplicates, double profilesAtOnce, std::int64_t& cycles) {
  // Unreadable duplicates count as 0, and a zero ProfilesAtOnce gives 0 cycles.
  const double dup = ParseNumQuiet(duplicates, 0);
  const double perCycle = profilesAtOnce == 0 ? 0 : dup / profilesAtOnce;
  // Adding 0.499 rounds any fraction above 0.001 upwards. For example, 7 duplicates at 2 at once
  // give 3.5 + 0.499, rounded to 4, while 6 give 3.499, rounded to 3.
  return TryRoundToInt64(perCycle + 0.499, cycles);
}

// Every problem is collected before anything is shown, so the user sees them together. The message
// lists the first six and the number of the rest, and the result is false.
bool CheckCursalCells(const GridData& udf, const TCursalSettings& s) {
  std::vector<std::string> problems;
  std::int64_t n = 0;
  if (!TryRoundToInt64(s.ProfilesAtOnce, n))
    problems.push_back(Translate("Dati numerici errati") + " in: " + Translate("N. Max Profili tagliati contemporaneamente"));
  if (!IsCursalFileName(s.OrderName))
    problems.push_back(Translate("Nome di file non valido") + ": " + Translate("Nome Ordine") + " = \"" + s.OrderName + "\"");
  for (int r = 1; r < udf.RowCount(); ++r) {
    // A row with a blank name is never written, so its other cells are not checked.
    if (IsBlank(udf.Cell(kCuName, r))) continue;
    if (!IsCursalFileName(udf.Cell(kCuName, r))) problems.push_back(BadCell("Nome di file non valido", udf, kCuName, r));
    const auto bad = [&](int col) { problems.push_back(BadCell("Dati numerici errati", udf, col, r)); };
    if (!IsCountText(udf.Cell(kCuDuplicates, r)) || !CursalTotalCycles(udf.Cell(kCuDuplicates, r), s.ProfilesAtOnce, n))
      bad(kCuDuplicates);
    // Each length a whole number of millimetres from 1, with its count of
    // pieces and its total (empty for none).
    const std::vector<std::string> lengths = SplitFields(udf.Cell(kCuLengths, r));
    const std::vector<std::string> repeats = SplitFields(udf.Cell(kCuRepeats, r));
    const std::vector<std::string> totals = SplitFields(udf.Cell(kCuTotals, r));
    const bool lengthsOk = !lengths.empty() && std::all_of(lengths.begin(), lengths.end(), [](const std::string& l) {
      // Each length must be digits only, after blanks are removed, and at least 1.
      return AllDigits(RemoveBlanks(l)) && ParseNumQuiet(RemoveBlanks(l), 0) >= 1;
    });
    if (!lengthsOk) bad(kCuLengths);
    // Counted against the lengths only when those read.
    const auto countsDiffer = [&](const std::vector<std::string>& v) { return lengthsOk && v.size() != lengths.size(); };
    if (countsDiffer(repeats) || !std::all_of(repeats.begin(), repeats.end(), IsCountText)) bad(kCuRepeats);
    if (countsDiffer(totals) ||
        !std::all_of(totals.begin(), totals.end(), [](const std::string& t) { return IsBlank(t) || IsCountText(t); }))
      bad(kCuTotals);
    // Width and thickness may be empty, which the program writes as 0, or digits only.
    for (int col : {kCuWidth, kCuThickness}) {
      const std::string size = RemoveBlanks(udf.Cell(col, r));
      if (!size.empty() && !AllDigits(size)) bad(col);
    }
    // Written between quotes.
    for (int col : {kCuCode, kCuDesc}) {
      const std::string& text = udf.Cell(col, r);
      // Code and description are written inside quotes on one line, so a quote or control
      // character would break the record.
      if (std::any_of(text.begin(), text.end(), [](char c) { return c == '"' || static_cast<unsigned char>(c) < 32; }))
        problems.push_back(BadCell("Testo non valido", udf, col, r));
    }
  }
  // Programs of one order file share its folder: two names that give one
  // file there would leave one program written over the other. Names are
  // compared with their extension and without regard to case, as the saw's
  // Windows folder (or a share) opens them.
  std::map<std::pair<int, std::string>, std::vector<int>> sameFile;
  std::vector<std::pair<int, std::string>> order;
  for (int r = 1; r < udf.RowCount(); ++r) {
    const std::string& name = udf.Cell(kCuName, r);
    if (IsBlank(name) || !IsCursalFileName(name)) continue;
    // The group index is part of the key because each group has its own program folder. For
    // example, "p1" and "P1.UDF" in one group clash, while the same names in different groups do
    // not.
    const std::pair<int, std::string> key{(r - 1) / kCursalGroupSize, UpperText(UdfName(name))};
    std::vector<int>& rows = sameFile[key];
    // order keeps the first appearance of each key, so the repeats are reported in table order.
    if (rows.empty()) order.push_back(key);
    rows.push_back(r);
  }
  for (const auto& key : order) {
    const std::vector<int>& rows = sameFile[key];
    if (rows.size() < 2) continue;
    std::string numbers, names;
    for (int r : rows) {
      numbers += (numbers.empty() ? "" : ", ") + std::to_string(r);
      const std::string quoted = "\"" + udf.Cell(kCuName, r) + "\"";
      // Rows are all listed, while each distinct spelling of the name is shown once.
      if (names.find(quoted) == std::string::npos) names += (names.empty() ? "" : ", ") + quoted;
    }
    problems.push_back(Translate("Nome di file ripetuto") + ": " + Translate("righe") + " " + numbers + ", " +
                       Translate("colonna") + " \"" + TrimText(udf.Cell(kCuName, 0)) + "\" = " + names);
  }
  // Every file the export will write is judged before the first is written.
  if (IsCursalFileName(s.OrderName)) {
    const auto judge = [&](const std::string& path) {
      if (IsProgramOwnFile(path))
        problems.push_back(Translate("File riservato al programma, non scritto") + ": " + path);
    };
    for (const TCursalGroup& group : CursalGroups(udf, s)) {
      judge(group.OrderPath);
      for (int r = group.First; r <= group.Last; ++r) {
        const std::string& name = udf.Cell(kCuName, r);
        if (!IsBlank(name) && IsCursalFileName(name)) judge(ProgramPath(group, name));
      }
    }
  }
  if (problems.empty()) return true;
  std::string text = Translate("Esportazione dati non eseguita, nessun file scritto") + ":";
  constexpr std::size_t kListed = 6;
  for (std::size_t i = 0; i < problems.size() && i < kListed; ++i) text += "\n" + problems[i];
  if (problems.size() > kListed) text += "\n... (+" + std::to_string(problems.size() - kListed) + ")";
  ShowError(text);
  return false;
}

std::string MakeCursalOrderName() {
  const DateTime now = GetClock().Now();
  // Builds "Ordine " with the day and month padded to two digits and the year, then the time of
  // day scaled by 9000 and clamped to 0..9000.
  return "Ordine " + FormatIntPad2(now.Day) + "-" + FormatIntPad2(now.Month) + "-" + std::to_string(now.Year) + " " +
         Plain(ClampToInt64(now.TimeOfDay() * 9000, 0, 9000));
}

void SetCursalHeaders(GridData& programs, GridData& udf, GridData& monitor) {
  programs.SetColCount(kCursalProgramCols);
  SetHeadings(programs,
              {"N.", "Duplicati", "Pezzi", "Profilo", "Cod-Tav", "Descriz-Tav", "Lung-Tav", "Larg-Tav", "Spes-Tav"});
  udf.SetColCount(kCursalUdfCols);
  SetHeadings(udf, {"N.", "Programmi", "Duplicati", "Pezzi", "Pz-Lungh", "Pz-Ripet", "Pz-TotQta", "Profilo",
                    "Cod-Tav", "Descriz-Tav", "Lung-Tav", "Larg-Tav", "Spes-Tav"});
  monitor.SetColCount(kCursalMonitorCols);
  SetHeadings(monitor, {"N.", "Percorso", "Programma", "Cicli Totali", "Cicli Fatti", "Cicli da Fare"});
}

bool PlansHaveSamePieces(std::int64_t a, std::int64_t b) {
  // A plan never counts as a duplicate of itself.
  if (a == b) return false;
  // Flag is scratch state on every placed piece: pieces of other plans start flagged so that both
  // loops skip them, and the flags stay changed after the call.
  for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) n->Flag = n->PlanKey != a && n->PlanKey != b;
  const bool cutCodes = gGlobal.LinearMode && gSysParams.EdgeBanding;
  for (TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
    if (p->Flag || p->PlanKey != a) continue;
    TPlanNode* partner = nullptr;
    // Each piece of a takes the first unflagged piece of b with the same net size and material,
    // and cut codes when they apply. Because this match is an equivalence, taking the first free
    // partner never loses a pairing.
    for (TPlanNode* q = gListe.PlacedPieceList; q && !partner; q = q->Next) {
      if (q->Flag || q->PlanKey != b) continue;
      if (q->NetL != p->NetL || q->NetW != p->NetW || q->MatId != p->MatId) continue;
      if (cutCodes && GetCutCodeBits(PieceReference(*p)) != GetCutCodeBits(PieceReference(*q))) continue;
      partner = q;
    }
    if (!partner) return false;
    p->Flag = true;
    partner->Flag = true;
  }
  // Any piece of b left unmatched means b has extra pieces.
  for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next)
    if (!n->Flag) return false;
  return true;
}

namespace {

// What makes two plans one program: the bar (in panel mode its width too) and
// the pieces as a set with their repeats, each by its net length, net width,
// material and, in bar mode with edge banding, its 45-degree cuts.
struct TPlanPieces {
  TDim BarL = 0, BarW = 0;
  // Sorted so that the order of pieces in the list does not matter; repeated pieces appear as
  // repeated entries.
  std::vector<std::array<std::int64_t, 4>> Pieces;  // sorted
  // The defaulted equality compares the bar sizes and then the sorted pieces element by element.
  bool operator==(const TPlanPieces&) const = default;
};

struct TPlanPiecesHash {
  std::size_t operator()(const TPlanPieces& k) const {
    std::uint64_t h = 1469598103934665603ULL;
    // Every field is mixed into the 64-bit state by xor and then multiply, so equal keys, as the
    // equality above defines them, hash alike.
    const auto mix = [&h](std::int64_t v) { h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ULL; };
    mix(k.BarL);
    mix(k.BarW);
    for (const auto& p : k.Pieces)
      for (std::int64_t v : p) mix(v);
    return static_cast<std::size_t>(h);
  }
};

}  // namespace

void BuildCursalPrograms(GridData& programs, GridData& udf, bool longestFirst) {
  const std::vector<TPlanNode*> plans = PlansInOrder();
  const int count = static_cast<int>(plans.size());
  // The pieces of each plan, in the order of the list.
  std::unordered_map<std::int64_t, std::vector<const TPlanNode*>> piecesOf;
  // One walk of the list groups the pieces by plan instead of one walk for each plan.
  for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) piecesOf[p->PlanKey].push_back(p);
  const auto piecesOfPlan = [&piecesOf](std::int64_t key) -> const std::vector<const TPlanNode*>& {
    // Plans with no pieces get this shared empty vector.
    static const std::vector<const TPlanNode*> none;
    const auto it = piecesOf.find(key);
    return it == piecesOf.end() ? none : it->second;
  };
  // The cut codes read once for each order row.
  const bool cutCodes = gGlobal.LinearMode && gSysParams.EdgeBanding;
  std::unordered_map<std::int64_t, int> cutBits;
  const auto cutBitsOf = [&cutBits](const TPlanNode& piece) {
    const auto [it, added] = cutBits.try_emplace(AbsItemId(piece.ItemId), 0);
    if (added) it->second = GetCutCodeBits(PieceReference(piece));
    return it->second;
  };
  // Each plan once: equal to an earlier one, it counts on the first of them
  // (as PlansHaveSamePieces tells, a plan never being its own duplicate).
  std::vector<int> entries(static_cast<std::size_t>(count), 1);
  std::unordered_map<TPlanPieces, int, TPlanPiecesHash> firstOf;
  for (int i = 0; i < count; ++i) {
    const TPlanNode& plan = *plans[static_cast<std::size_t>(i)];
    // In bar mode the width is left out of the key.
    TPlanPieces key{plan.NetL, gGlobal.LinearMode ? 0 : plan.NetW, {}};
    for (const TPlanNode* p : piecesOfPlan(plan.PlanKey))
      key.Pieces.push_back({p->NetL, p->NetW, p->MatId, cutCodes ? cutBitsOf(*p) : 0});
    std::sort(key.Pieces.begin(), key.Pieces.end());
    const auto [it, first] = firstOf.try_emplace(std::move(key), i);
    if (first) continue;
    const int f = it->second;
    // The same plan key reaching this point again is ignored rather than counted as a duplicate.
    if (plans[static_cast<std::size_t>(f)]->PlanKey == plan.PlanKey) continue;
    ++entries[static_cast<std::size_t>(f)];
    // For example, plans 1, 2 and 3 where 3 equals 1 end with entries {2, 1, 0}: plan 1 stands for
    // both, and plan 3 gets no row.
    entries[static_cast<std::size_t>(i)] = 0;
  }
  programs.SetRowCount(1);
  int row = 0;
  for (int i = 0; i < count; ++i) {
    const int dup = entries[static_cast<std::size_t>(i)];
    if (dup <= 0) continue;
    const TPlanNode& plan = *plans[static_cast<std::size_t>(i)];
    std::string pieces;
    for (const TPlanNode* p : piecesOfPlan(plan.PlanKey))
      pieces += " " + Plain(CursalMm(static_cast<double>(p->NetL))) + " |";
    const std::string matRef = GetItemMaterialRef(gListe.PanelItemList, plan.ItemId);
    const std::size_t arrow = matRef.find(" -> ");
    // The material reference splits at " -> " into code and description; without the arrow it is
    // all code.
    const std::string code = arrow == std::string::npos ? matRef : matRef.substr(0, arrow);
    const std::string desc = arrow == std::string::npos ? std::string() : matRef.substr(arrow + 4);
    const std::string squeezed = UpperTrim(RemoveBlanks(matRef));
    std::size_t at = 0;
    // Width and thickness are read from "[WxT]" in the blank-free, upper-cased reference, so a
    // lower-case x also separates them.
    const std::string width = Between(squeezed, at, '[', 'X');
    std::string thickness;
    if (at != std::string::npos) {
      ++at;
      thickness = Between(squeezed, at, 0, ']');
    }
    ++row;
    programs.SetRowCount(row + 1);
    SetRow(programs, row, {Plain(row), Plain(dup), pieces, Plain(plan.PlanKey), code, desc,
                           Plain(CursalMm(static_cast<double>(plan.NetL))), width, thickness});
  }

  udf.SetRowCount(1);
  int n = 0;
  for (int r = 1; r < programs.RowCount(); ++r) {
    // A plan without pieces has no program; the UDF rows are renumbered without gaps.
    if (IsBlank(programs.Cell(kCpPieces, r))) continue;
    ++n;
    udf.SetRowCount(n + 1);
    // The name and the three step columns stay empty here; BuildCursalStepLists fills them just
    // below.
    SetRow(udf, n, {Plain(n), "", programs.Cell(kCpDuplicates, r), programs.Cell(kCpPieces, r), "", "", "",
                    programs.Cell(kCpProfile, r), programs.Cell(kCpCode, r), programs.Cell(kCpDesc, r),
                    programs.Cell(kCpLength, r), programs.Cell(kCpWidth, r), programs.Cell(kCpThickness, r)});
  }
  BuildCursalStepLists(udf, longestFirst);
}

void BuildCursalStepLists(GridData& udf, bool longestFirst) {
  for (int r = 1; r < udf.RowCount(); ++r) {
    // Count each length (as text), in order of first appearance.
    std::vector<std::pair<std::int64_t, std::string>> counted;  // count, length
    // Lengths are compared as text, so "6000" and "6000.0" count separately.
    for (std::string field : SplitFields(udf.Cell(kCuPieces, r))) {
      field = TrimText(field);
      if (field.empty()) continue;
      auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& e) { return e.second == field; });
      if (it == counted.end())
        counted.emplace_back(1, field);
      else
        ++it->first;
    }
    // The stable sort keeps lengths of equal value in their order of first appearance.
    std::stable_sort(counted.begin(), counted.end(), [&](const auto& x, const auto& y) {
      const double a = ParseNumQuiet(x.second, 0);
      const double b = ParseNumQuiet(y.second, 0);
      return longestFirst ? a > b : a < b;
    });
    const double dup = ParseNumQuiet(udf.Cell(kCuDuplicates, r), 0);
    std::string lengths, repeats, totals;
    for (const auto& [count, length] : counted) {
      lengths += MakeField(length);
      repeats += MakeField(FormatNum(0, false, static_cast<double>(count)));
      // The totals are the count times the row's duplicates.
      totals += MakeField(FormatNum(0, true, static_cast<double>(count) * dup));
    }
    udf.SetCell(kCuLengths, r, lengths);
    udf.SetCell(kCuRepeats, r, repeats);
    udf.SetCell(kCuTotals, r, totals);

    // For example, a row with bar 6000 and pieces 1500, 1500 and 2000, sorted longest first, gets
    // a name ending in " 1x2000 2x1500".
    std::string name = "P" + FormatNum(1, false, r) + "-" + udf.Cell(kCuLength, r);
    for (const auto& [count, length] : counted) {
      // No step is added once the name reaches 84 characters; after filtering and trimming, the
      // name is cut to 96.
      if (name.size() >= 84) break;
      name += " " + Plain(count) + "x" + length;
    }
    name = TrimText(KeepFileNameChars(name));
    if (name.size() > 96) name.resize(96);
    udf.SetCell(kCuName, r, name);
  }
}

std::vector<std::string> CursalOrderFileLines(const std::vector<std::string>& programNames) {
  std::vector<std::string> l = {"[StartUdf]", "", "BaseMatrixId = 5", "", "[StartStepVal]"};
  // Exactly kCursalGroupSize names are written, blanks for missing ones, so the fixed values after
  // them always fall at the same positions.
  for (int i = 0; i < kCursalGroupSize; ++i)
    l.push_back(Quoted(i < static_cast<int>(programNames.size()) ? programNames[static_cast<std::size_t>(i)] : ""));
  // The step of 20 applies only after 0, so the values are 0, 20, 30, ..., 160: sixteen in all.
  for (int v = 0; v <= 160; v += (v == 0 ? 20 : 10)) l.push_back(Value(Plain(v) + ".000"));
  for (int i = 0; i < 44; ++i) l.push_back(Value("0.000"));
  for (const char* s : {"[EndStepVal]", "", "[EndUdf]", ""}) l.emplace_back(s);
  return l;
}

std::optional<std::vector<std::string>> CursalProgramFileLines(const std::string& duplicates, const std::string& width,
                                                               const std::string& thickness, const std::string& code,
                                                               const std::string& description,
                                                               const std::vector<TCursalStep>& steps,
                                                               const TCursalSettings& s) {
  const auto dimension = [](const std::string& text) {
    const std::string t = RemoveBlanks(text);
    // An empty size is written as "0.000" and "18" as "18.000".
    return (t.empty() ? std::string("0") : t) + ".000";
  };
  const auto repeat = [](std::vector<std::string>& l, int n, const std::string& v) {
    for (int i = 0; i < n; ++i) l.push_back(Value(v));
  };
  std::int64_t cycles = 0;
  std::int64_t atOnce = 0;
  // Either count failing to round gives no lines at all, and the caller writes no file.
  if (!CursalTotalCycles(duplicates, s.ProfilesAtOnce, cycles) || !TryRoundToInt64(s.ProfilesAtOnce, atOnce))
    return std::nullopt;
  std::vector<std::string> l = {"[StartUdf]", "", "BaseMatrixId = 3", "HeadMatrixId = 4", "", "[StartHeadVal]"};
  l.push_back(Value("100.000"));
  repeat(l, 6, "0.000");
  l.push_back(Value("11"));
  repeat(l, 13, "0");
  // The header so far holds 6 opening lines, then 1, 6 and 1 values, then 13 more, so this is the
  // 28th line. ReadCursalProgress reads it back at index 27, and cycles done at index 28.
  l.push_back(Value(Plain(cycles)));  // line 28: total cycles
  l.push_back(Value("0"));            // line 29: cycles done
  l.push_back(Value(Plain(atOnce)));
  l.push_back(Value("2"));
  l.push_back(Value("1"));
  repeat(l, 6, "0");
  l.push_back(Value(dimension(width)));
  l.push_back(Value(dimension(thickness)));
  l.push_back(Value("0.000"));
  l.push_back(Value(Plain(CursalMm(static_cast<double>(gSysParams.StockTrimLeft))) + ".000"));
  l.push_back(Value("90.000"));
  l.push_back(Value(Plain(CursalMm(static_cast<double>(gSysParams.RemnantMinW))) + ".000"));
  repeat(l, 7, "0.000");
  l.push_back(Quoted(code));
  l.push_back(Quoted(description));
  l.emplace_back("[EndHeadVal]");
  l.emplace_back("");
  for (const TCursalStep& step : steps) {
    const double length = ParseNumQuiet(RemoveBlanks(step.Length), 0);
    // For example, with Ejector3Above 2000 and Ejector2Above 1000, a length of 1500 gives "2" and
    // one of 2500 gives "3".
    const char* ejector = length > s.Ejector3Above ? "3" : length > s.Ejector2Above ? "2" : "1";
    // KeepDigits drops separators, so "1.250" is written as 1250.
    const std::string repeats = KeepDigits(step.Repeats);
    const std::string total = KeepDigits(step.Total);
    l.emplace_back("[StartStepVal]");
    l.push_back(Value(dimension(step.Length)));
    l.push_back(Value("0.000"));
    repeat(l, 3, "1");
    l.push_back(Value("0"));
    l.push_back(Value(repeats.empty() ? std::string("0") : repeats));
    l.push_back(Value(ejector));
    l.push_back(Value("1"));
    repeat(l, 3, "0");
    l.push_back(Value((total.empty() ? std::string("0") : total) + ".000"));
    l.push_back(Value("0.000"));
    l.push_back(Value("90.000"));
    l.push_back(Value("0"));
    l.push_back(Quoted(""));
    l.emplace_back("[EndStepVal]");
    l.emplace_back("");
  }
  l.emplace_back("[EndUdf]");
  l.emplace_back("");
  return l;
}

std::size_t CursalFileCount(const GridData& udf) {
  const int programs = udf.RowCount() - 1;
  // Every group's order file is counted, plus each named program. For example, 31 named programs
  // with a group size of 15 give 3 + 31 = 34.
  std::size_t files = programs <= 0 ? 1 : static_cast<std::size_t>((programs - 1) / kCursalGroupSize + 1);
  for (int r = 1; r <= programs; ++r)
    if (!IsBlank(udf.Cell(kCuName, r))) ++files;
  return files;
}

bool WriteCursalFiles(const GridData& udf, const TCursalSettings& s, GridData& monitor,
                      const TExportProgress& progress) {
  // A cell the saw could not take, or a file that is the program's own, stops
  // the export before any file is written.
  if (!CheckCursalCells(udf, s)) return false;
  monitor.SetRowCount(1);
  const std::vector<TCursalGroup> groups = CursalGroups(udf, s);
  // The programs' folders first; those made here go again when the files
  // are not written, so that the export folder is left as it was.
  std::vector<std::string> made;
  const auto removeMade = [&made] {
    for (auto it = made.rbegin(); it != made.rend(); ++it) fs::RemoveDirectory(*it);
  };
  for (const TCursalGroup& group : groups) {
    if (fs::DirectoryExists(group.ProgramFolder)) continue;
    // A folder that cannot be made stops the export before any file content is built.
    if (!EnsureFolder(group.ProgramFolder)) {
      removeMade();
      return false;
    }
    made.push_back(group.ProgramFolder);
  }
  // The order files and their programs are put in place together: the saw
  // never finds an order naming a program that was not written.
  std::vector<TExportFile> files;
  std::vector<std::string> programPaths;
  for (const TCursalGroup& group : groups) {
    std::vector<std::string> names;
    for (int r = group.First; r < group.First + kCursalGroupSize; ++r) names.push_back(udf.Cell(kCuName, r));
    files.push_back({group.OrderPath, CursalOrderFileLines(names)});
    for (int r = group.First; r <= group.Last; ++r) {
      const std::string name = udf.Cell(kCuName, r);
      if (IsBlank(name)) continue;
      const std::vector<std::string> lengths = SplitFields(udf.Cell(kCuLengths, r));
      const std::vector<std::string> repeats = SplitFields(udf.Cell(kCuRepeats, r));
      const std::vector<std::string> totals = SplitFields(udf.Cell(kCuTotals, r));
      std::vector<TCursalStep> steps;
      for (std::size_t i = 0; i < lengths.size(); ++i)
        steps.push_back({lengths[i], i < repeats.size() ? repeats[i] : "", i < totals.size() ? totals[i] : ""});
      // The check has read every count already.
      auto lines = CursalProgramFileLines(udf.Cell(kCuDuplicates, r), udf.Cell(kCuWidth, r), udf.Cell(kCuThickness, r),
                                          udf.Cell(kCuCode, r), udf.Cell(kCuDesc, r), steps, s);
      // CheckCursalCells has already parsed these counts, so this branch runs only if a value
      // still fails to round.
      if (!lines) {
        removeMade();
        ShowError(Translate("Esportazione dati non eseguita, nessun file scritto") + ":\n" +
                  BadCell("Dati numerici errati", udf, kCuDuplicates, r));
        return false;
      }
      programPaths.push_back(ProgramPath(group, name));
      files.push_back({programPaths.back(), std::move(*lines)});
    }
  }
  // A failure or Stop leaves every target as it was, so only the new folders need removing.
  if (WriteExportFilesTogether(files, progress) != TExportWrite::kWritten) {
    removeMade();
    return false;
  }
  for (const std::string& path : programPaths) {
    const int row = monitor.RowCount();
    monitor.SetRowCount(row + 1);
    // Each written program gets a monitor row, with "-" as its to-do value so that
    // MonitorCursalPrograms polls it.
    SetRow(monitor, row, {Plain(row), path, StripFileExt(GetFileNamePart(path)), "", "", "-"});
  }
  ShowMsgTr("Esportazione dati terminata");
  return true;
}

void ReadCursalProgress(GridData& monitor, int row) {
  const auto lines = ReadTextLines(monitor.Cell(kCmPath, row));
  // An unreadable file leaves the row unchanged, so it is read again on the next round.
  if (!lines) return;
  if (lines->size() < 29) {
    // A file too short to hold the cycle lines has its three cells cleared, which makes the row
    // count as finished.
    monitor.SetCell(kCmTotal, row, "");
    monitor.SetCell(kCmDone, row, "");
    monitor.SetCell(kCmToDo, row, "");
    return;
  }
  const std::string& total = (*lines)[27];
  const std::string& done = (*lines)[28];
  monitor.SetCell(kCmTotal, row, total);
  monitor.SetCell(kCmDone, row, done);
  // Cycles left are total minus done, with an unreadable value taken as 0.
  const double left = ParseNumQuiet(TrimText(total), 0) - ParseNumQuiet(TrimText(done), 0);
  monitor.SetCell(kCmToDo, row, FormatNum(0, true, left));
}

bool CursalMonitorFinished(const GridData& monitor) {
  // A monitor with no program rows counts as finished.
  for (int r = 1; r < monitor.RowCount(); ++r)
    if (!monitor.Cell(kCmToDo, r).empty()) return false;
  return true;
}

bool MonitorCursalPrograms(GridData& monitor, const std::function<bool()>& keepGoing) {
  for (;;) {
    // Only rows still to do are read again.
    for (int r = 1; r < monitor.RowCount(); ++r)
      if (!monitor.Cell(kCmToDo, r).empty()) ReadCursalProgress(monitor, r);
    if (CursalMonitorFinished(monitor)) break;
    const std::int64_t start = GetClock().MonotonicMs();
    // Waiting on the monotonic clock, processing events every 20 ms, keeps the window responsive,
    // and changes to the system clock do not shorten or lengthen the wait.
    while (GetClock().MonotonicMs() - start < kCursalMonitorWaitMs) {
      ui::ProcessEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A stop from keepGoing returns false without the end message.
    if (!keepGoing()) return false;
  }
  ShowMsgTr("Lavorazione terminata");
  return true;
}

}  // namespace talvem
