// outputbench: builds the large jobs (LargeJobs.h) and times the outputs of
// their solutions, each in processor seconds, with the plans done per second
// and the peak memory of the step.
//
//   outputbench [--job panel|bar|all] [--what NAME[,NAME...]|all] [--repeat N] [--save FOLDER]
//
// --save writes each job as a cut plan into FOLDER ("Grande pannelli.pdt",
// "Grande barre.Ldt" with their stock and order files), to open in the
// program (talvem "FOLDER/Grande pannelli.pdt").
//
// Each output is one entry of kOutputs: its name, what it does with the job
// in memory, and the plans it goes through. Add an entry to time another.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LargeJobs.h"
#include "core/TgGlinou.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "printing/TgStRiep.h"

namespace {

using namespace talvem;

struct Output {
  const char* name;
  const char* what;
  // Runs once; false when it failed.
  std::function<bool()> run;
  // Runs before, untimed (what the user has on screen before the command).
  std::function<void()> prepare = {};
};

std::string gFolder;
// The summary table on screen, for the commands that make it again.
GridData gShown;

bool MakeSummary(GridData& grid, bool grouping) {
  gStRiep.Options = LoadSummaryOptions();
  gStRiep.Grouping = grouping;
  return BuildPlanSummary(grid, false);
}

const std::vector<Output> kOutputs = {
    {"job", "nothing: the job's counts and memory", [] { return true; }},
    {"summary", "\"Riepilogo\": the summary table with the stored options",
     [] {
       gStRiep.Options = LoadSummaryOptions();
       gStRiep.Grouping = gStRiep.Options.AutoGroup;
       GridData grid;
       BuildPlanSummary(grid, false);
       return grid.RowCount() > gOtzVal.PlanCount;
     }},
    {"export", "\"Riepilogo Piano di Taglio.txt\" of \"Esporta tutti i Risultati\"",
     [] {
       const bool ok = ExportPlanSummaryFile();
       return ok && std::filesystem::exists(std::filesystem::path(gFolder) / "Riepilogo Piano di Taglio.txt");
     }},
    {"group", "\"Raggruppa\" with the summary on screen (the table made again, grouped)",
     [] {
       const bool ok = MakeSummary(gShown, true);
       gShown = GridData();
       return ok;
     },
     [] { MakeSummary(gShown, false); }},
};

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Resident and peak resident memory in MB, from /proc.
double StatusMb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
  return 0;
}

// Starts a new peak from what is resident now (Linux 4.0 and later).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Usage() {
  std::fprintf(stderr,
               "usage: outputbench [--job panel|bar|all] [--what NAME[,NAME...]|all] [--repeat N] [--save FOLDER]\n");
  for (const Output& o : kOutputs) std::fprintf(stderr, "  %-10s %s\n", o.name, o.what);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(',', start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string jobs = "all", what = "all";
  int repeat = 1;
  std::string save;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--job" && i + 1 < argc) {
      jobs = argv[++i];
    } else if (a == "--what" && i + 1 < argc) {
      what = argv[++i];
    } else if (a == "--save" && i + 1 < argc) {
      save = argv[++i];
    } else if (a == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else {
      Usage();
      return 2;
    }
  }
  std::vector<const Output*> outputs;
  for (const std::string& name : Split(what))
    for (const Output& o : kOutputs)
      if ((name == "all" && std::string(o.name) != "job") || name == o.name) outputs.push_back(&o);
  if (outputs.empty() || (jobs != "all" && jobs != "panel" && jobs != "bar")) {
    Usage();
    return 2;
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "outputbench";
  std::filesystem::create_directories(folder);
  gFolder = folder.string();
  std::printf("%-6s %-8s %6s %7s %6s %6s %8s %9s %8s %8s %8s\n", "job", "output", "plans", "pieces", "scraps",
              "remn.", "cpu s", "plans/s", "rss MB", "peak MB", "after MB");
  int failures = 0;
  for (const bool bars : {false, true}) {
    if (jobs != "all" && (jobs == "bar") != bars) continue;
    if (!save.empty()) {
      ResetAllUnits();
      ui::Scripted().Clear();
      gFolders.ArchiveFolder = save;
      bars ? bench::BuildLargeBarJob() : bench::BuildLargePanelJob();
      const std::string base = (std::filesystem::path(save) / (bars ? "Grande barre" : "Grande pannelli")).string();
      if (!SaveCutPlanUnderName(base)) {
        std::fprintf(stderr, "cannot write %s\n", base.c_str());
        ++failures;
      }
      FreeSolutionLists(true);
    }
    for (const Output* o : outputs) {
      for (int r = 0; r < repeat; ++r) {
        ResetAllUnits();
        ui::Scripted().Clear();
        auto& f = gFolders;
        f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = gFolder;
        f.ExportFolder = gFolder;
        const bench::LargeJobInfo info = bars ? bench::BuildLargeBarJob() : bench::BuildLargePanelJob();
        if (o->prepare) o->prepare();
        const double before = StatusMb("VmRSS");
        ResetPeak();
        const double start = ProcessSeconds();
        const bool ok = o->run();
        const double seconds = ProcessSeconds() - start;
        const double peak = StatusMb("VmHWM");
        const double after = StatusMb("VmRSS");
        if (!ok) ++failures;
        std::printf("%-6s %-8s %6lld %7lld %6lld %6lld %8.2f %9.1f %8.1f %8.1f %8.1f%s\n", bars ? "bar" : "panel",
                    o->name, static_cast<long long>(info.Plans), static_cast<long long>(info.Pieces),
                    static_cast<long long>(info.Scraps), static_cast<long long>(info.Remnants), seconds,
                    seconds > 0 ? static_cast<double>(info.Plans) / seconds : 0.0, before, peak, after,
                    ok ? "" : "  FAILED");
        std::fflush(stdout);
        FreeSolutionLists(true);
      }
    }
  }
  std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
