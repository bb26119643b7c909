#pragma once
// The catalogue of the cutting plans: every plan of the solution as a small
// picture in a grid of cells, page by page on the screen, or on paper with
// its own columns and options. The window (ui/TgCatMulUi) holds the controls;
// here are its options and their files, the layout of the cells, the page
// that is shown with its clickable cells, and the drawing of the pages on
// any canvas (the screen picture or the printer's pages).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TgGlinou_Lines.h"
#include "platform/base/Canvas.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;

// The most cells across a page, and the most rows of the screen page, that
// the options hold; a value read beyond them is a bad number.
inline constexpr int kCatMaxColumns = 1000;
inline constexpr int kCatMaxRows = 1000000;

// The view options of one group, in the order of their check boxes.
enum TCatalogueView : int {
  kCatNumber = 0,   // "Numero"
  kCatMaterial,     // "Materiale"
  kCatSizes,        // "Misure"
  kCatPieces,       // "Pezzi"
  kCatRemnants,     // "Resti"
  kCatCuts,         // "Tagli"
  kCatTexts,        // "Scritte"
  kCatColours,      // "Colori"
  kCatPhoto,        // "Foto"
  kCatViewCount
};
using TCatalogueViews = std::array<bool, kCatViewCount>;

struct TCatalogueOptions {
  std::int32_t ScreenColumns = 3;  // "Colonne" on the screen
  std::int32_t ScreenFontSize = 6;  // "Dim. Carattere"
  std::int32_t ScreenMaxRows = 2;  // "Max Righe", 0 = as many as the plans need
  TCatalogueViews Screen{true, true, true, true, true, true, false, true, true};
  std::int32_t PaperColumns = 3;
  std::int32_t PaperFontSize = 6;
  TCatalogueViews Paper{true, true, true, true, true, true, true, true, true};
  friend bool operator==(const TCatalogueOptions&, const TCatalogueOptions&) = default;
};

// The options of a first use: 3 columns and 2 rows on panels, 1 column and 4
// rows on bars.
TCatalogueOptions DefaultCatalogueOptions(bool barMode);

// The whole layout of the options file, one pass for reading and writing:
// 23 value lines, 20 reserved lines of one blank and "#FineDati#". Lines
// missing at the end of a file keep the values held.
void CatalogueOptionLines(SettingsLines& lines, TCatalogueOptions& options);
// "FormCatMulti.dat" (panels) or "FormCatMultiL.dat" (bars) in the data folder.
std::string CatalogueSettingsFile(bool barMode);
inline constexpr const char* kCatalogueConfigExt = "~05";
// Reads a file of the layout over the options (a missing file leaves them);
// bad is set when a number did not read.
void ReadCatalogueOptions(const FilePath& path, TCatalogueOptions& options, bool& bad);
// Writes the file through a temporary file; a failure is reported.
bool WriteCatalogueOptions(const FilePath& path, const TCatalogueOptions& options);

// Where the cells of a page go, in device units of the target.
struct TCatalogueLayout {
  int OriginX = 1, OriginY = 1;
  int Width = 0;       // usable width
  int Columns = 1;
  int Rows = 1;
  int CellWidth = 0;
  int CellHeight = 0;
  int StepX = 0;
  int StepY = 0;
  int LineHeight = 0;  // one caption line
  std::int64_t PageCells() const { return static_cast<std::int64_t>(Columns) * Rows; }
};

// The screen page: clientWidth is the window's client width, lineHeight the
// height of a caption line, maxRows 0 for as many rows as the plans need.
TCatalogueLayout ScreenCatalogueLayout(int clientWidth, int columns, int maxRows, std::int64_t plans,
                                       int lineHeight, bool barMode);
// The paper page of the given size; at least one row of cells.
TCatalogueLayout PaperCatalogueLayout(int pageWidth, int pageHeight, int columns, int lineHeight, bool barMode);
// The top-left corner of cell i (1 = the first) of the page.
void CatalogueCellPosition(const TCatalogueLayout& layout, std::int64_t cell, int& x, int& y);
// The caption line height on the canvas for the font: Round(height of "W" x 1.1).
int CatalogueLineHeight(Canvas& canvas);
// The caption font size kept within 4 .. 30.
int CatalogueFontSize(int size);

// The first plan shown (0 .. total) after "Pagina successiva" or "Pagina precedente".
std::int64_t NextCataloguePage(std::int64_t firstShown, const TCatalogueLayout& layout, std::int64_t total);
std::int64_t PreviousCataloguePage(std::int64_t firstShown, const TCatalogueLayout& layout);

// A clickable cell of the screen page.
struct TCatalogueHit {
  int X = 0, Y = 0;
  std::int64_t Plan = 0;
};

struct TgCatMulState {
  // The screen page: its layout, the first plan shown (0 = from plan 1),
  // its cells and the plan font size of the thumbnails.
  TCatalogueLayout Screen;
  std::int64_t FirstShown = 0;
  std::int64_t Total = 0;
  std::vector<TCatalogueHit> Hits;
  std::int64_t SavedPlanFontSize = 0;  // the main window's, put back when the window closes
  double ReferenceDiagonal = 0;        // the diagonal of the main window's plan picture
  std::string Counter;                 // what "Label4" shows
  std::int64_t PrintedPages = 0;
};
TALVEM_UNIT_STATE(TgCatMulState, gCatMul);

// The plan key of plan j (1 = the first plan of the solution); 0 when none.
std::int64_t CataloguePlanKey(std::int64_t plan);
// The second caption line of a plan: the panel word, its reference and
// material with "Materiale", its size with its trims with "Misure".
std::string CataloguePanelCaption(const TPlanNode& stock, bool material, bool sizes);
// The plan font size of the thumbnails: the saved one scaled by the cell's
// diagonal against the reference diagonal, within 3 .. 72.
std::int64_t CatalogueThumbnailFontSize(const TCatalogueLayout& layout, double referenceDiagonal,
                                        std::int64_t savedSize);

// The first cell under the point: its plan, 0 when the point is in no cell.
std::int64_t CatalogueHitTest(int x, int y);
// The size of the screen picture: W + 3 wide, rows x (3 lines + cell) high.
int CataloguePageWidth(const TCatalogueLayout& layout);
int CataloguePageHeight(const TCatalogueLayout& layout);

// Draws the screen page from plan FirstShown + 1 on the canvas (white
// first), fills the cells table and the counter; "previous" and "next" tell
// which page buttons may be used. The canvas's font is the caption font.
void PaintCataloguePage(Canvas& canvas, const TCatalogueViews& views, bool& previous, bool& next);

// Prints every plan on the printer, the job titled title: false when the
// printer refused the job or drawing failed (then aborted). screenCell is the
// cell size the thumbnails are drawn at before they are stretched.
bool PrintCatalogue(PrinterDevice& printer, const std::string& title, const TCatalogueOptions& options,
                    const std::string& fontName, int screenCellWidth, int screenCellHeight);

}  // namespace talvem
