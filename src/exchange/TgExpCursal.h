#pragma once
// The programs of the automatic profile saw (the CURSAL saw): one order file
// that lists up to 15 cutting programs, and one program file per distinct
// cutting plan (equal plans become one program with a repetition count). All
// are ".UDF" text files. After writing, a monitor re-reads the cycle counters
// that the saw updates in every program file (lines 28 and 29).
//
// Lengths reach the saw in millimetres whatever the unit of measure and the
// decimals of the dimensions; counts are plain digits.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/ExportFiles.h"
#include "platform/base/GridData.h"

namespace talvem {

// Columns of the programs table (StringGrid2).
enum TCursalProgramCol : int {
  kCpNum = 0, kCpDuplicates, kCpPieces, kCpProfile, kCpCode, kCpDesc, kCpLength, kCpWidth, kCpThickness,
  kCursalProgramCols
};
// Columns of the UDF table (StringGrid1).
enum TCursalUdfCol : int {
  kCuNum = 0, kCuName, kCuDuplicates, kCuPieces, kCuLengths, kCuRepeats, kCuTotals, kCuProfile, kCuCode, kCuDesc,
  kCuLength, kCuWidth, kCuThickness, kCursalUdfCols
};
// Columns of the monitor table (StringGrid3_Mon).
enum TCursalMonitorCol : int { kCmNum = 0, kCmPath, kCmName, kCmTotal, kCmDone, kCmToDo, kCursalMonitorCols };

inline constexpr int kCursalGroupSize = 15;
inline constexpr std::int64_t kCursalMonitorWaitMs = 1800;

// The values the writer takes from the window.
struct TCursalSettings {
  std::string Folder;
  std::string OrderName;
  double ProfilesAtOnce = 7;
  double Ejector3Above = 2000;  // millimetres
  double Ejector2Above = 0;
  bool LongestFirst = false;    // "grandi" first
};

// A length in internal units as whole millimetres.
std::int64_t CursalMm(double internalUnits);

// "Ordine DD-MM-YYYY N", N the part of the day elapsed in 9000ths.
std::string MakeCursalOrderName();

void SetCursalHeaders(GridData& programs, GridData& udf, GridData& monitor);

// The programs table from the solution's plans, the UDF table from it and
// its step lists.
void BuildCursalPrograms(GridData& programs, GridData& udf, bool longestFirst);
// Whether the two plans hold the same pieces (in any order).
bool PlansHaveSamePieces(std::int64_t planA, std::int64_t planB);
// The lengths, repetitions, totals and the program name of every UDF row.
void BuildCursalStepLists(GridData& udf, bool longestFirst);

std::vector<std::string> CursalOrderFileLines(const std::vector<std::string>& programNames);
struct TCursalStep {
  std::string Length, Repeats, Total;
};
// The lines of one program file; nullopt when the total cycles (line 28) or
// the profiles cut at once give no 64-bit whole number.
std::optional<std::vector<std::string>> CursalProgramFileLines(const std::string& duplicates, const std::string& width,
                                                               const std::string& thickness, const std::string& code,
                                                               const std::string& description,
                                                               const std::vector<TCursalStep>& steps,
                                                               const TCursalSettings& settings);
// Round(duplicates / profiles at once + 0.499), the duplicates read as a
// number (0 when they are none) and 0 per cycle with no profiles at once;
// false when that is no 64-bit whole number.
bool CursalTotalCycles(const std::string& duplicates, double profilesAtOnce, std::int64_t& cycles);
// A name of a file of the saw: letters, digits, blanks, "-", "_" and ".",
// not starting with "." or a blank: a file in the export folder, never a
// path out of it.
bool IsCursalFileName(const std::string& name);
// Every cell the files take from the table and the settings, before anything
// is written: a program or order name that is no file name, a count or a
// length that is no whole number the saw takes, a quote in a text written
// between quotes, two programs of one order file whose names give one file
// (compared with ".UDF" added and without regard to case). All are named in
// one error ("Esportazione dati non eseguita, nessun file scritto") and false
// returned.
bool CheckCursalCells(const GridData& udf, const TCursalSettings& settings);

// Writes the order files (groups of 15: no suffix, or "_A", "_B" ...) and
// the program files of the UDF table, when CheckCursalCells passes (else
// nothing); the monitor table gets a row per program file written. The
// first file or folder that cannot be written is reported and stops the
// export; the end message only when every file was written. True when all
// were written. progress counts the files as they are written; its Stop
// leaves the earlier export whole (and says that no file was written).
bool WriteCursalFiles(const GridData& udf, const TCursalSettings& settings, GridData& monitor,
                      const TExportProgress& progress = {});
// The files WriteCursalFiles writes: the order files and the programs.
std::size_t CursalFileCount(const GridData& udf);

// Reads one monitor row's counters from its program file.
void ReadCursalProgress(GridData& monitor, int row);
bool CursalMonitorFinished(const GridData& monitor);
// The monitor loop: reads the rows, waits 1.8 s on the program's clock
// pumping events, until keepGoing() says no or every row is finished (then
// "Lavorazione terminata"). True when finished.
bool MonitorCursalPrograms(GridData& monitor, const std::function<bool()>& keepGoing);

}  // namespace talvem
