#pragma once
// Routines shared across the program that belong to no one window: the
// repetition of a finished cutting plan on further identical panels, the
// transposition of a solution for vertical drawing, run titles and warnings,
// the plan print options, the EAN check-digit arithmetic of the barcode
// counter, the pictures and exchange files of the barcode program, the check
// of the work folders, and small text, number and file helpers.
#include <cstdint>
#include <string>

#include "core/TgListe.h"
#include "platform/base/Canvas.h"
#include "platform/base/FileStamp.h"
#include "platform/base/FileWrite.h"
#include "platform/base/UnitState.h"

namespace talvem {

// Symbology of a label barcode drawn by the external barcode program.
using TBarcodeKind = int;

struct TgComuniState {
  // Whether the store installation marker exists, looked up once per run.
  bool StoreEditionKnown = false;
  bool StoreEdition = false;
  // The picture file last converted by PrepareImageFile and the bitmap made
  // of it, as they were on disk: while neither has changed, the bitmap serves
  // again (a run of labels or pages draws the same picture on each).
  std::string PreparedSource;
  FileStamp PreparedSourceStamp;
  FileStamp PreparedBitmapStamp;
};
TALVEM_UNIT_STATE(TgComuniState, gComuni);

// Name of the store installation marker in AltriFolder.
inline constexpr const char* kStoreInstallMarker = "VersStore.txt";

// ---- Plans and runs

// Repeats the plan of the used panel u on further free panels of the same
// material and size while the order still asks for every one of its pieces;
// each repetition is an identical plan under a new plan key.
void RepeatPlanOnSamePanels(TPlanNode* u);
// Adds a copy under newKey of every node of the list that has oldKey, in the
// same place.
void CopyPlanNodes(TPlanNode*& list, std::int64_t newKey, std::int64_t oldKey);
// With DrawVertical in panel mode, every plan list turned over its diagonal
// (X with Y and each pair of sizes); a second call restores them.
void TransposePlans();
// With the unlimited-stock mode, a warning when the plans need more panels
// than there are.
void WarnStockShortage();
// "Ottimizzazione" and the chosen kind, with the kind that ran after "A scelta".
std::string GetOtzTitle();
// At most one such error per run.
void ShowErrorOncePerRun(const std::string& text);
// Plan print options before one plan (Reset) or all plans (Load) are printed
// or written.
void ResetRunOptions();
void LoadRunOptions();

// ---- EAN numbers (EAN-8 and EAN-13 check digits)

bool IsEanNumberValid(double x);
// Adds 1 until x is valid, at most 100 times.
void NextValidEan(double& x);
// The next valid EAN number after x (never x itself) when x lies in the range
// of 8 or 13 digits; false with x unchanged outside it.
bool AdvanceToValidEan(double& x);
bool CanBeEanNumber(double x);

// ---- Pictures and external files

// Decodes the bytes of a picture file of the given format ("JPEG", "PNG");
// the windows library installs the reader. Without one nothing can be decoded.
using TImageReader = bool (*)(const std::string& bytes, const char* format, Bitmap& picture);
void SetImageReader(TImageReader reader);
// The picture of a file, read as its form says (FilePath.h) and decoded.
bool ReadImageFile(const FilePath& path, const char* format, Bitmap& picture);
// A 24-bit Windows bitmap file; transparent pixels over white.
bool WriteBitmapFile(const FilePath& path, const Bitmap& picture);
// A JPEG or PNG file converted to the bitmap "Tmp.bmp" in TmpFolder (the
// program's own), whose path is returned; any other file as it is. A picture
// that cannot be read is reported and gives an empty path. The same file,
// unchanged, is not decoded and written again while the bitmap made of it is
// still there as written.
FilePath PrepareImageFile(const FilePath& imageFile);
// Where a picture goes in a rectangle: filling it without centring, else as
// large as fits with its proportions, centred as asked.
void FitRectKeepAspect(int& outLeft, int& outRight, int& outTop, int& outBottom, int left, int right, int top,
                       int bottom, int pictureWidth, int pictureHeight, bool centreH, bool centreV);
std::string GetTempPhotoPath();
// The program of the external barcode generator, found on the PATH (empty
// when missing).
std::string GetBarcodeExePath();
std::string GetBarcodeSymbology(TBarcodeKind kind);
std::string GetBarcodeKindName(TBarcodeKind kind);
std::string GetPrintNotesTempPath(char c);

// ---- Folders and installation

// Archive, PDF, DXF and export folders in this order; for a missing one the
// user is asked whether to go on. False at the first No, and, while messages
// go to the error log, at the first missing folder (logged by name).
bool CheckWorkFolders();
// ImageFolder and HistoryFolder inside the archive folder, made when asked.
void SetImageAndHistoryFolders(bool create);
bool IsStoreEdition();
bool IsNotStoreEdition();

// ---- Text, number and file helpers

std::string AddStar(const std::string& text);
std::string RemoveStar(const std::string& text);
// The full path when ShowFullPaths, else the name without folder and extension.
std::string GetDisplayFileName(const std::string& path);
// The text before the first " -> ", trimmed.
std::string StripArrowSuffix(const std::string& text);
std::string JoinIfFirstNotBlank(const std::string& a, const std::string& b);
std::string JoinIfSecondNotBlank(const std::string& a, const std::string& b);
void SwapTexts(std::string& a, std::string& b);
void SwapInt64(std::int64_t& a, std::int64_t& b);
// Code 26, empty for zero.
std::string FormatNum26(double x);
// Digits without separators, empty for 0.
std::string FormatPlainIntOrBlank(std::int64_t n);
// Optional integers of the settings files: 0 is stored as 999, and a stored
// 0 (or a missing line) takes the default.
std::int64_t EncodeOptionalInt(std::int64_t n);
std::int64_t DecodeOptionalInt(std::int64_t stored, std::int64_t defaultValue);
std::string GetMinMedMax(std::int64_t n);
// The difference from the reference in percent of it (code 21, no blanks).
std::string FormatPercentDiff(bool withPercent, double value, double reference);
// The item added to the "|"-closed list unless it is there already.
std::string AddToPipeList(const std::string& list, const std::string& item);
// Greatest common divisor of the numbers of a "|"-closed list.
std::string ComputeListGcd(const std::string& list);
double Hypotenuse(double a, double b);
// Waits (window events are not processed) until the clock has moved on.
void WaitSeconds(double seconds);
// The last text-file read or write succeeded (or failed only because the
// file does not exist).
bool IsIoOk();
bool IsIoOkOrNotFound();

// ---- Developer logs, written only with the developer switch

void WriteDebugLog(const std::string& record);
void WriteTestLog(const std::string& text);

}  // namespace talvem
