// otzbench: runs a cutting engine on instances read from CSV files, the way
// the optimisation driver does (the lists built anew for every iteration, the
// engine's random choices switched on stage by stage), until a time limit per
// instance, and prints one line per instance with the best iteration.
//
//   otzbench [options] INSTANCE...
//
// The Elaborata engine gets from otzbench what the driver gives it before a
// pass: the run prepared with the panels the order needs (as the material
// summary counts them), the single-iteration flag set, and the trial budget
// of each call. A kind-1 pass ends after one iteration unless the search drew
// a cut order at random, as in the program.
//
// With --engine driver the program's own optimisation driver runs instead:
// the instance goes into the stock and order grids of the main form (one
// material) and one request of the kind given (0 "Standard", 1 "Elaborata",
// 2 "Elaborata" with every panel, 3 "Automatica", 4 "Combinata") runs with
// the engines' time limit set to --time, headless, without after-run files.
//
// An instance is a folder holding stock.csv and pieces.csv. Each file starts
// with a header line naming the columns WIDTH, HEIGHT and COPIES (any order,
// any case; other columns are ignored), then one row per line. Sizes are
// whole internal units (millimetres). In bar mode the length is WIDTH and
// HEIGHT is ignored (it may be left out): bars and pieces count one metre wide.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "optimisation/TgOtzMax.h"
#include "optimisation/TgOtzMin.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"

namespace {

using namespace talvem;

constexpr TDim kBarWidth = 1000;  // a bar counts one metre wide
constexpr int kBadInput = 2;
// Work units between two checks of the engines in a deterministic run, about
// a second of work on a desktop of today.
constexpr std::int64_t kDefaultCheckUnits = 200000;

enum class Engine { kStandard, kElaborata, kDriver };

struct Options {
  bool bar = false;
  Engine engine = Engine::kStandard;
  std::optional<std::int64_t> kind;
  TDim kerf = 5;
  TDim trimLeft = 0, trimRight = 0, trimTop = 0, trimBottom = 0;
  bool rotate = true;
  bool random = true;  // random piece order and panel use, as the program's defaults
  double seconds = 2;
  std::int64_t maxIterations = 0;  // 0: only the time limit
  std::optional<std::uint64_t> seed;
  bool simple = false;  // driver: the simple parameters (their own time limit)
  bool deterministic = false;  // the engines' checks every checkUnits work units, not every second
  std::int64_t checkUnits = kDefaultCheckUnits;
  std::vector<std::string> instances;
};

struct Row {
  TDim width = 0;
  TDim height = 0;
  std::int64_t copies = 0;
};

struct Instance {
  std::string name;
  std::vector<Row> stock;
  std::vector<Row> pieces;
};

// What one iteration left: the better of two is the one with fewer pieces
// open, then fewer stock units, then the higher yield.
struct Outcome {
  std::int64_t open = 0;
  std::int64_t used = 0;
  double yield = 0;
  std::uint64_t plans = 0;  // fingerprint of the solution lists
  bool BetterThan(const Outcome& o) const {
    if (open != o.open) return open < o.open;
    if (used != o.used) return used < o.used;
    return yield > o.yield;
  }
};

void Usage(std::FILE* to) {
  std::fputs(
      "usage: otzbench [options] INSTANCE...\n"
      "  INSTANCE            a folder with stock.csv and pieces.csv (header WIDTH,HEIGHT,COPIES)\n"
      "  --mode panel|bar    panel mode (default) or bar mode (length = WIDTH, HEIGHT ignored)\n"
      "  --engine NAME       standard (default), elaborata, or driver (the program's optimisation run)\n"
      "  --kind N            run kind handed to the engine: 0 for standard; 1 or 2 for elaborata\n"
      "                      (elaborata: 2 when the instance has several stock rows, else 1);\n"
      "                      driver: 0 to 4 (default 4, \"Combinata\")\n"
      "  --kerf N            blade thickness (default 5)\n"
      "  --trims L,R,T,B     stock trims left, right, top, bottom (bar mode: head and tail only)\n"
      "  --rotate yes|no     pieces may turn in panel mode (default yes)\n"
      "  --random yes|no     random piece order and panel use (default yes)\n"
      "  --time SECONDS      time limit per instance (default 2; driver: the engines' time limit)\n"
      "  --iterations N      stop an instance after N iterations if the time limit is not reached first\n"
      "  --seed N            fixed seed of the random generator (default: from the clock)\n"
      "  --simple yes|no     driver: the simple parameters at level \"Media\" (default no; they bring\n"
      "                      their own time limit, so --time does not apply)\n"
      "  --deterministic     the engines' once-a-second checks come every --check-units work units and\n"
      "                      the run's clock counts one second per check: with --seed the same plans on\n"
      "                      every run and machine; --time is then in such seconds. The line adds a\n"
      "                      fingerprint of the plans of the best iteration.\n"
      "  --check-units N     work units per check in a deterministic run (default 200000)\n",
      to);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseInt(std::string_view text, std::int64_t& value) {
  text = Trim(text);
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

bool ParseSeconds(std::string_view text, double& value) {
  const std::string s(Trim(text));
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(value) && value > 0;
}

bool ParseYesNo(std::string_view text, bool& value) {
  if (text == "yes") {
    value = true;
  } else if (text == "no") {
    value = false;
  } else {
    return false;
  }
  return true;
}

std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(Trim(line.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

std::string Upper(std::string_view s) {
  std::string u;
  for (const char c : s) {
    if (c >= 'a' && c <= 'z') {
      u += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || c == '_') {
      u += c;  // anything else (a byte-order mark, blanks) is dropped
    }
  }
  return u;
}

// The rows of one CSV file; on failure error says where and why.
bool ReadRows(const std::string& path, bool bar, std::vector<Row>& rows, std::string& error) {
  const auto lines = ReadTextLines(path);
  if (!lines) {
    error = path + ": cannot be read (" + LastFileError() + ")";
    return false;
  }
  int colWidth = -1, colHeight = -1, colCopies = -1;
  std::size_t first = 0;
  while (first < lines->size() && Trim((*lines)[first]).empty()) ++first;
  if (first == lines->size()) {
    error = path + ": no header line";
    return false;
  }
  const std::vector<std::string_view> header = SplitCommas((*lines)[first]);
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = Upper(header[i]);
    if (name == "WIDTH") colWidth = static_cast<int>(i);
    if (name == "HEIGHT") colHeight = static_cast<int>(i);
    if (name == "COPIES") colCopies = static_cast<int>(i);
  }
  if (colWidth < 0 || colCopies < 0 || (!bar && colHeight < 0)) {
    error = path + ": the header must name WIDTH, " + (bar ? "" : "HEIGHT, ") + "and COPIES";
    return false;
  }
  for (std::size_t n = first + 1; n < lines->size(); ++n) {
    if (Trim((*lines)[n]).empty()) continue;
    const std::vector<std::string_view> f = SplitCommas((*lines)[n]);
    const auto field = [&](int col) { return col >= 0 && static_cast<std::size_t>(col) < f.size() ? f[col] : ""; };
    Row r;
    const bool ok = ParseInt(field(colWidth), r.width) && ParseInt(field(colCopies), r.copies) &&
                    (bar || ParseInt(field(colHeight), r.height));
    if (!ok || r.width <= 0 || r.copies <= 0 || (!bar && r.height <= 0)) {
      error = path + ":" + std::to_string(n + 1) + ": sizes and copies must be whole numbers above 0";
      return false;
    }
    if (bar) r.height = kBarWidth;
    rows.push_back(r);
  }
  return true;
}

bool ReadInstance(const std::string& folder, bool bar, Instance& in, std::string& error) {
  std::string base = folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::size_t slash = base.rfind('/');
  in.name = slash == std::string::npos ? base : base.substr(slash + 1);
  return ReadRows(base + "/stock.csv", bar, in.stock, error) && ReadRows(base + "/pieces.csv", bar, in.pieces, error);
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-h" || a == "--help") {
      Usage(stdout);
      std::exit(0);
    }
    if (a.size() < 2 || a.substr(0, 2) != "--") {
      o.instances.emplace_back(a);
      continue;
    }
    if (a == "--deterministic") {
      o.deterministic = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "otzbench: %s needs a value\n", argv[i]);
      return false;
    }
    const std::string_view v = argv[++i];
    bool ok = true;
    std::int64_t n = 0;
    if (a == "--mode") {
      ok = v == "panel" || v == "bar";
      o.bar = v == "bar";
    } else if (a == "--engine") {
      ok = v == "standard" || v == "elaborata" || v == "driver";
      o.engine = v == "elaborata" ? Engine::kElaborata : v == "driver" ? Engine::kDriver : Engine::kStandard;
    } else if (a == "--kind") {
      ok = ParseInt(v, n);
      o.kind = n;
    } else if (a == "--kerf") {
      ok = ParseInt(v, o.kerf) && o.kerf >= 0;
    } else if (a == "--trims") {
      const std::vector<std::string_view> t = SplitCommas(v);
      ok = t.size() == 4 && ParseInt(t[0], o.trimLeft) && ParseInt(t[1], o.trimRight) && ParseInt(t[2], o.trimTop) &&
           ParseInt(t[3], o.trimBottom) && o.trimLeft >= 0 && o.trimRight >= 0 && o.trimTop >= 0 && o.trimBottom >= 0;
    } else if (a == "--rotate") {
      ok = ParseYesNo(v, o.rotate);
    } else if (a == "--simple") {
      ok = ParseYesNo(v, o.simple);
    } else if (a == "--random") {
      ok = ParseYesNo(v, o.random);
    } else if (a == "--time") {
      ok = ParseSeconds(v, o.seconds);
    } else if (a == "--iterations") {
      ok = ParseInt(v, o.maxIterations) && o.maxIterations > 0;
    } else if (a == "--check-units") {
      ok = ParseInt(v, o.checkUnits) && o.checkUnits > 0;
    } else if (a == "--seed") {
      ok = ParseInt(v, n) && n >= 0;
      o.seed = static_cast<std::uint64_t>(n);
    } else {
      std::fprintf(stderr, "otzbench: unknown option %s\n", argv[i - 1]);
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "otzbench: bad value for %s: %s\n", argv[i - 1], argv[i]);
      return false;
    }
  }
  if (o.instances.empty()) {
    Usage(stderr);
    return false;
  }
  return true;
}

// The run kinds each engine takes.
bool KindFits(Engine e, std::int64_t kind) {
  switch (e) {
    case Engine::kStandard:
      return kind == 0;
    case Engine::kElaborata:
      return kind == 1 || kind == 2;
    case Engine::kDriver:
      return kind >= 0 && kind <= 4;
  }
  return false;
}

// The kind the driver decides for an Elaborata pass: every candidate panel
// searched when the material is stocked in more than one row.
std::int64_t KindOf(const Instance& in, const Options& o) {
  if (o.kind) return *o.kind;
  if (o.engine == Engine::kStandard) return 0;
  if (o.engine == Engine::kDriver) return 4;
  return in.stock.size() > 1 ? 2 : 1;
}

// Stock units the order needs by area, as the material summary counts them:
// the order's area over the stock's mean area per unit, any fraction one
// more, at least 1. Sizes as entered.
double PanelsNeeded(const Instance& in) {
  double stockArea = 0, stockUnits = 0, pieceArea = 0;
  for (const Row& s : in.stock) {
    stockArea += static_cast<double>(s.width) * static_cast<double>(s.height) * static_cast<double>(s.copies);
    stockUnits += static_cast<double>(s.copies);
  }
  for (const Row& p : in.pieces) {
    pieceArea += static_cast<double>(p.width) * static_cast<double>(p.height) * static_cast<double>(p.copies);
  }
  const double perUnit = stockUnits > 0 ? stockArea / stockUnits : 0;
  const double needed = perUnit > 0 ? std::nearbyint(pieceArea / perUnit + 0.49999) : 0;
  return std::max(needed, 1.0);
}

// One engine call; panelsNeeded gives the Elaborata call its share of the
// run's trial budget.
void RunEngine(Engine e, double panelsNeeded) {
  switch (e) {
    case Engine::kStandard:
      RunStandardOtz();
      break;
    case Engine::kElaborata:
      RunElaborataOtz(gOtzVal.EngineTrialLimit / (1.3 * panelsNeeded));
      break;
    case Engine::kDriver:
      break;
  }
}

// A fingerprint of the solution in the lists: every field the plans show, in
// list order (FNV-1a over the values).
std::uint64_t PlansFingerprint() {
  std::uint64_t h = 1469598103934665603ULL;
  const auto mix = [&h](std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xFF;
      h *= 1099511628211ULL;
    }
  };
  for (const TPlanNode* list : {gListe.UsedPanelList, gListe.PlacedPieceList, gListe.CutList, gListe.FreePanelList,
                                gListe.ScrapList, gListe.OrderPieceList}) {
    for (const TPlanNode* n = list; n; n = n->Next) {
      mix(n->MatId), mix(n->L), mix(n->W), mix(n->ItemId), mix(n->X), mix(n->Y), mix(n->PlanKey), mix(n->Qty);
      mix(n->Aux1), mix(n->Aux2), mix(n->Colour);
    }
    mix(-1);
  }
  return h;
}

// The lists as the driver builds them from the grids: one kerf added to
// every size, the stock trimmed, a turned twin for every piece that may turn.
void BuildLists(const Instance& in, const Options& o) {
  const TDim k = gSysParams.Kerf;
  std::int64_t id = 0;
  const TSortedInsertScope orderIndex(gListe.OrderPieceList);
  for (const Row& p : in.pieces) {
    ++id;
    const TDim l = p.width + k;
    const TDim w = p.height + k;
    TPlanNode* n = AddNode(gListe.OrderPieceList, kSortPieces, l, w, id, p.copies, 0, 0, 0, 1, 0, 0, 0);
    if (!o.bar && o.rotate && l != w) {
      TPlanNode* t = AddNode(gListe.OrderPieceList, kSortPieces, w, l, -id, p.copies, 0, 0, 0, 1, 0, 0, 0);
      n->TwinState = 1;
      n->Twin = t;
      t->TwinState = 2;
      t->Twin = n;
    }
  }
  id = 0;
  for (const Row& s : in.stock) {
    ++id;
    const TDim l = s.width - o.trimLeft - o.trimRight + k;
    const TDim w = (o.bar ? s.height : s.height - o.trimTop - o.trimBottom) + k;
    AddNode(gListe.FreePanelList, kSortPanels, l, w, id, s.copies, 0, 0, 0, 1, 0, 0, 0);
  }
}

// Fewest stock units that could hold the pieces' area, sizes with their kerf
// as the engines pack them; -1 without stock.
std::int64_t AreaLowerBound(const Instance& in, const Options& o) {
  const TDim k = gSysParams.Kerf;
  double pieces = 0;
  for (const Row& p : in.pieces)
    pieces += static_cast<double>(p.width + k) * static_cast<double>(p.height + k) * p.copies;
  double largest = 0;
  for (const Row& s : in.stock) {
    const TDim l = s.width - o.trimLeft - o.trimRight + k;
    const TDim w = (o.bar ? s.height : s.height - o.trimTop - o.trimBottom) + k;
    if (l > 0 && w > 0) largest = std::max(largest, static_cast<double>(l) * static_cast<double>(w));
  }
  return largest > 0 ? static_cast<std::int64_t>(std::ceil(pieces / largest)) : -1;
}

void PrintLine(const Instance& in, const Options& o, std::int64_t kind, const Outcome& best, std::int64_t iterations,
               double seconds, double work) {
  const std::int64_t bound = AreaLowerBound(in, o);
  std::printf("%-22s %-5s %4lld %6lld %6s %7.2f %6lld %10lld %9.0f %12.0f", in.name.c_str(), o.bar ? "bar" : "panel",
              static_cast<long long>(kind), static_cast<long long>(best.used),
              bound < 0 ? "-" : std::to_string(bound).c_str(), best.yield * 100, static_cast<long long>(best.open),
              static_cast<long long>(iterations), iterations / seconds, work / seconds);
}

void PrintPlans(const Options& o, const Outcome& best) {
  if (o.deterministic) std::printf(" %016llx", static_cast<unsigned long long>(best.plans));
  std::printf("\n");
}

// The instance in the grids of the main form, one material, every piece
// allowed to turn when rotation is on.
void FillGrids(const Instance& in, const Options& o) {
  SetGridColumnLayout();
  SetPanelWords();
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  stock.SetSize(gColumns.PanColCount, static_cast<int>(in.stock.size()) + 2);
  order.SetSize(gColumns.OrdColCount, static_cast<int>(in.pieces.size()) + 2);
  const std::string material = "BENCH";
  int r = 0;
  for (const Row& s : in.stock) {
    ++r;
    stock.SetCell(0, r, std::to_string(r));
    stock.SetCell(2, r, material);
    stock.SetCell(3, r, std::to_string(s.copies));
    stock.SetCell(4, r, std::to_string(s.width));
    if (!o.bar) stock.SetCell(gColumns.PanColH, r, std::to_string(s.height));
  }
  r = 0;
  for (const Row& p : in.pieces) {
    ++r;
    order.SetCell(0, r, std::to_string(r));
    order.SetCell(2, r, material);
    order.SetCell(3, r, std::to_string(p.copies));
    order.SetCell(4, r, std::to_string(p.width));
    if (!o.bar) {
      order.SetCell(gColumns.OrdColH, r, std::to_string(p.height));
      order.SetCell(gColumns.OrdColRot, r, o.rotate ? "S" : "N");
    }
  }
  RefreshGridTotals();
}

// One request of the driver, as "Ottimizza" runs it, with the engine calls
// counted.
void RunDriverInstance(const Instance& in, const Options& o, const std::string& dataFolder) {
  ResetAllUnits();
  ui::Scripted().Clear();
  gFolders.DataFolder = dataFolder;
  gFolders.ArchiveFolder = dataFolder;
  gFolders.HistoryFolder = dataFolder;
  gGlobal.LinearMode = o.bar;
  gGlobal.PanelMode = !o.bar;
  gGlobal.AutoHistory = false;
  gGlobal.AutoPdf = false;
  gGlinou.ExportEveryRun = false;
  gSysParams.Kerf = o.kerf;
  gSysParams.StockTrimLeft = o.trimLeft;
  gSysParams.StockTrimRight = o.trimRight;
  gSysParams.StockTrimTop = o.bar ? 0 : o.trimTop;
  gSysParams.StockTrimBottom = o.bar ? 0 : o.trimBottom;
  gSysParams.RandomPieceOrder = o.random;
  gSysParams.RandomPanelUse = o.random;
  gSysParams.MaxMinutes = o.seconds / 60;
  gSysParams.SimpleParams = o.simple;
  gSysParams.CoverageLevel = 1;
  if (o.seed) SetFixedRandomSeed(*o.seed);
  if (o.deterministic) SetDeterministicRun(true, o.checkUnits);
  FillGrids(in, o);
  const std::int64_t kind = KindOf(in, o);

  std::int64_t calls = 0;
  gOtzDriver.Engine = [&calls](std::int64_t k, double trialLimit) {
    ++calls;
    if (k == 0) {
      RunStandardOtz();
    } else {
      RunElaborataOtz(trialLimit);
    }
  };
  const std::int64_t startMs = GetClock().MonotonicMs();
  RunOtzRequest(false, kind);
  const double seconds = std::max(1, static_cast<int>(GetClock().MonotonicMs() - startMs)) / 1000.0;

  Outcome best;
  best.open = SumQuantityExceptTwins(gListe.OrderPieceList);
  best.used = CountNodes(gListe.UsedPanelList);
  const std::int64_t usedArea = SumNetArea(gListe.UsedPanelList);
  best.yield = usedArea > 0 ? static_cast<double>(SumNetArea(gListe.PlacedPieceList)) / usedArea : 0;
  best.plans = PlansFingerprint();
  const double work = static_cast<double>(gOtzVal.IterationsTotal + gOtzVal.IterationCounter);
  PrintLine(in, o, kind, best, calls, seconds, work);
  std::printf(" %7.2f %s", seconds, gOtzVal.OtzKindShort.c_str());
  PrintPlans(o, best);
  std::fflush(stdout);
  FreeSolutionLists(true);
}

void RunInstance(const Instance& in, const Options& o, const std::string& dataFolder) {
  if (o.engine == Engine::kDriver) {
    RunDriverInstance(in, o, dataFolder);
    return;
  }
  ResetAllUnits();
  ui::Scripted().Clear();
  gFolders.DataFolder = dataFolder;  // the Elaborata engine deletes its trace file there
  gGlobal.LinearMode = o.bar;
  gGlobal.PanelMode = !o.bar;
  gSysParams.Kerf = o.kerf;
  gSysParams.RandomPieceOrder = o.random;
  gSysParams.RandomPanelUse = o.random;
  gSysParams.MaxMinutes = o.seconds / 60;
  if (o.seed) SetFixedRandomSeed(*o.seed);
  if (o.deterministic) SetDeterministicRun(true, o.checkUnits);
  const std::int64_t kind = KindOf(in, o);
  gOtzVal.RunOtzKind = kind;
  const double panelsNeeded = PanelsNeeded(in);

  const std::int64_t startMs = GetClock().MonotonicMs();
  const auto limitMs = static_cast<std::int64_t>(std::llround(o.seconds * 1000));
  // Seeds the generator; sets the cut limits, the trial budget and the
  // engines' own time limit.
  PrepareOtzRun(panelsNeeded);
  AccumulateIterations();
  gOtzVal.RunStartTime = RunClockDays();
  // In a deterministic run the time limit is on the run's clock, which counts
  // the engines' checks.
  const double startDays = RunClockDays();
  const auto timeLeft = [&] {
    if (o.deterministic) return (RunClockDays() - startDays) * 86400 < o.seconds;
    return GetClock().MonotonicMs() - startMs < limitMs;
  };
  gOtzVal.ElbSingleIterFlag = true;

  Outcome best;
  bool any = false;
  std::int64_t iterations = 0;
  int stage = 1;
  do {
    ResetSolutions(true);
    BuildLists(in, o);
    if (o.engine == Engine::kStandard) SetStandardFlags(stage);
    RunEngine(o.engine, panelsNeeded);
    PurgeZeroSizeOrQtyNodes(gListe.OrderPieceList);
    PurgeRotatedTwins(gListe.OrderPieceList);

    Outcome now;
    now.open = SumQuantityExceptTwins(gListe.OrderPieceList);
    now.used = CountNodes(gListe.UsedPanelList);
    const std::int64_t usedArea = SumNetArea(gListe.UsedPanelList);
    now.yield = usedArea > 0 ? static_cast<double>(SumNetArea(gListe.PlacedPieceList)) / usedArea : 0;
    if (!any || now.BetterThan(best)) {
      // Only a new best is printed, so only its plans are fingerprinted.
      if (o.deterministic) now.plans = PlansFingerprint();
      best = now;
    }
    any = true;
    ++iterations;
    if (stage < 5) ++stage;
  } while (timeLeft() && !gOtzVal.StopRequested &&
           (o.maxIterations == 0 || iterations < o.maxIterations) &&
           !(kind == 1 && gOtzVal.ElbSingleIterFlag));

  const double seconds = std::max(1, static_cast<int>(GetClock().MonotonicMs() - startMs)) / 1000.0;
  PrintLine(in, o, kind, best, iterations, seconds, static_cast<double>(gOtzVal.IterationCounter));
  PrintPlans(o, best);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return kBadInput;
  if (o.kind && !KindFits(o.engine, *o.kind)) {
    std::fprintf(stderr, "otzbench: kind %lld does not run on this engine\n", static_cast<long long>(*o.kind));
    return kBadInput;
  }

  std::vector<Instance> instances;
  for (const std::string& folder : o.instances) {
    Instance in;
    std::string error;
    if (!ReadInstance(folder, o.bar, in, error)) {
      std::fprintf(stderr, "otzbench: %s\n", error.c_str());
      return kBadInput;
    }
    for (std::size_t i = 0; i < in.stock.size(); ++i) {
      const Row& s = in.stock[i];
      if (s.width <= o.trimLeft + o.trimRight || (!o.bar && s.height <= o.trimTop + o.trimBottom)) {
        std::fprintf(stderr, "otzbench: %s: stock row %zu is no larger than its trims\n", in.name.c_str(), i + 1);
        return kBadInput;
      }
    }
    instances.push_back(std::move(in));
  }

  const char* engineName = o.engine == Engine::kStandard ? "standard"
                           : o.engine == Engine::kElaborata ? "elaborata"
                                                             : "driver";
  std::printf("engine %s, kerf %lld, trims %lld,%lld,%lld,%lld, rotate %s, random %s, %.1f s per instance",
              engineName, static_cast<long long>(o.kerf),
              static_cast<long long>(o.trimLeft), static_cast<long long>(o.trimRight),
              static_cast<long long>(o.trimTop), static_cast<long long>(o.trimBottom), o.rotate ? "yes" : "no",
              o.random ? "yes" : "no", o.seconds);
  if (o.seed) std::printf(", seed %llu", static_cast<unsigned long long>(*o.seed));
  if (o.deterministic) std::printf(", deterministic (%lld units per check)", static_cast<long long>(o.checkUnits));
  std::printf("\n%-22s %-5s %4s %6s %6s %7s %6s %10s %9s %12s%s%s\n", "instance", "mode", "kind", "used", "bound",
              "yield%", "open", "iterations", "iter/s", "work/s", o.engine == Engine::kDriver ? " seconds code" : "", o.deterministic ? " plans" : "");
  const std::string dataFolder = fs::MakeTempDirectory("otzbench");
  if (dataFolder.empty()) {
    std::fprintf(stderr, "otzbench: cannot make a temporary folder\n");
    return 1;
  }
  for (const Instance& in : instances) RunInstance(in, o, dataFolder);
  fs::RemoveTree(dataFolder);
  return 0;
}
