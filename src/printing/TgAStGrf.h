#pragma once
// The tabular print of a grid: pages laid out in millimetres on an A4 sheet,
// drawn through a few operations on one of four targets (the preview pages,
// a dry run that only measures, the printer, the current page of a PDF
// document), the engine that turns the dialog's grid into blocks and pages,
// and the two settings files of the dialog.
//
// The dialog fills a TTabularDialog; everything here works on that plain
// record, so the engine runs without any window. The preview pages are an
// interface: the Qt layer draws them into PrintPreviewBitmap, tests record them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "platform/base/Canvas.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"
#include "printing/PrintingServices.h"

namespace talvem {

// Targets of a pass.
inline constexpr int kTabPreview = 1, kTabDryRun = 2, kTabPrinter = 6, kTabPdf = 8;
// The marker that closes the line part and each text block of the settings files.
inline constexpr const char* kTabularMemoMarker = "ScNfilVx9Ukj";
// The largest values the settings hold: the copies of one print, a margin,
// spacing or logo position in mm, a font size (or its change) in points. A
// value read beyond them is a bad number and is not taken; more copies than
// kTabularMaxCopies are never printed.
inline constexpr int kTabularMaxCopies = 999;
inline constexpr int kTabularMaxLength = 10000;
inline constexpr int kTabularMaxFontSize = 1000;

enum class TTabularAction { None, Preview, Print, Pdf };

// A font of the dialog: style bits 1 bold, 2 italic, 4 underline, 8 strike-out.
struct TTabularFont {
  std::string Name = "Arial";
  int Style = 0;
  int Size = 8;
  int Colour = 0;
  friend bool operator==(const TTabularFont&, const TTabularFont&) = default;
};

// What the tabular print dialog holds: its grid, its boxes, lists and memos.
struct TTabularDialog {
  // The dialog grid: row 0 the grid column shown in each displayed column,
  // row 1 the headings, rows 2 and on the data (grid row r is row r + 1).
  // Its column widths serve "Spaziare le colonne come in tabella".
  GridData Grid{0, 0};
  TTabularFont TableFont;    // the font of the dialog grid
  TTabularFont HeadingFont;  // heading memo and its custom-data memo
  TTabularFont NotesFont;    // final notes memo and its custom-data memo

  std::string Title;        // the title box
  std::string CallerTitle;  // the title the caller gave
  std::string KeptTitle;    // the title read from the settings file

  // "Parametri": the boxes as the user left them.
  int LeftMargin = 7, RightMargin = 7, TopMargin = 7, BottomMargin = 9;
  int Copies = 1;
  int LineColour = 0x008000;
  std::string LineSpacingText = "1,5";
  int BlockSpacing = 2;
  int FontDelta = 0;
  int Orientation = 0;  // 0 "Verticale", 1 "Orizzontale"
  int PreviewZoom = 0;  // "Ingrandimento anteprima", 0..10
  int NextPrint = 1;    // "Prossima stampa": 0 text, 1 tabular
  bool EditFirstRowCol = false;  // "Modifica dati prima riga/colonna"
  bool AutoPreview = false;      // "Anteprima automatica"

  // Heading, final notes and logo.
  std::vector<std::string> HeadingLines, HeadingData, NotesLines, NotesData;
  bool PrintHeading = false;      // "Stampare " of the heading
  bool HeadingEveryPage = false;  // "su ogni inizio pag."
  bool HeadingBorder = false;     // "con bordo" of the heading
  bool PrintNotes = false;        // "Stampare" of the final notes
  bool NotesBorder = false;       // "con bordo" of the final notes
  bool SaveHeading = false;       // "Salva Intestazione"
  bool SaveNotes = false;         // "Salva Note finali"
  bool SaveTitle = false;         // "Salva" of the title
  bool LogoInsert = false;        // "Inserire" of "Immagine / Logo"
  bool LogoCentreX = false, LogoCentreY = false;  // the two "Centra"
  int LogoX1 = 0, LogoX2 = 0, LogoY1 = 0, LogoY2 = 0;  // mm; X2 and Y2 of 0 mean automatic
  std::string LogoFile;

  // " Dati ": the table options.
  bool PrintGridLines = false;  // "Stampa griglia"
  bool MeanColumns = false;     // "Media colonne" (shown only while SpaceAsTable is off)
  bool SpaceAsTable = false;    // "Spaziare le colonne come in tabella"
  bool TruncateData = false;    // "Tronca dati": texts are cut, not shrunk
  bool Cut = false;             // "Taglia": cells shortened to MaxChars
  int MaxChars = 75;            // "Max car. colonna"
  bool KeepColumnOrder = false; // "Mantieni ordine colonne"
  std::string ColumnOrder;      // kept column order (a "|"-closed record)
  bool SaveSelection = false;   // "Salva" of "Dati da stampare"

  // Per grid column, one letter each (yes letter or "N").
  std::string Selection;  // "Dati da stampare"
  std::string TotalsFlags, BoldFlags, RedFlags, BlueFlags;
  // One rounding code per grid column, a "|"-closed record.
  std::string RoundingCodes;
  bool PrintTotals = false;          // "Stampare i Totali"
  std::string TotalsLabel = Translate("Totali");  // "Scritta"
  int TotalsColumn = 1;              // "sulla colonna"

  // From the caller.
  int LastRow = 0;       // L: the last grid row to print
  int SeparatorRow = 0;  // 0 none, -3 none and the heading follows "Stampa griglia"
  TColumnSet LeftCols, RightCols, CentredCols;
  bool AlignSwitch = false;
};

// The preview pages a pass draws on, one picture per page.
class TabularPreviewPages {
 public:
  virtual ~TabularPreviewPages() = default;
  // Drops the pages and makes pageCount white pages of width x pageHeight.
  virtual void Create(int width, int pageHeight, int pageCount) = 0;
  virtual int PageCount() const = 0;
  virtual int Width() const = 0;
  virtual int PageHeight() const = 0;
  // The canvas of a page; none outside the pages.
  virtual Canvas* PageCanvas(int index) = 0;
  // Ends drawing (the pictures are then complete).
  virtual void Finish() = 0;
  // Width of the screen, at most 1024: the preview scales to it.
  virtual int ScreenWidth() const = 0;
};

// Recording pages for tests: fixed text metrics, every operation kept.
class RecordingPreviewPages : public TabularPreviewPages {
 public:
  void Create(int width, int pageHeight, int pageCount) override;
  int PageCount() const override { return static_cast<int>(pages.size()); }
  int Width() const override { return width_; }
  int PageHeight() const override { return pageHeight_; }
  Canvas* PageCanvas(int index) override;
  void Finish() override {}
  int ScreenWidth() const override { return screenWidth; }

  int screenWidth = 1024;
  int creates = 0;
  std::vector<std::unique_ptr<RecordingCanvas>> pages;

 private:
  int width_ = 0, pageHeight_ = 0;
};

// The page model and the state of one output.
struct TgAStGrfState {
  int Target = kTabPreview;
  int SheetWidth = 210, SheetHeight = 297;
  int LeftMargin = 7, RightMargin = 7, TopMargin = 7, BottomMargin = 9;
  int Copies = 1;
  int LineColour = 0x008000;
  double LineSpacing = 1.5;
  int BlockSpacing = 2;
  int FontDelta = 0;
  int Orientation = 0;
  int PreviewPageOffset = 0;  // mm: where the current page lies in the stacked preview
  double CurrentLine = 0;     // mm below the top margin
  int UsableWidth = 190;
  int UsableHeight = 277;
  int PageNumber = 1;
  int PageCount = 1;
  int DeviceWidth = 0, DeviceHeight = 0;
  double UnitsPerMmX = 0, UnitsPerMmY = 0;
  // The font last set on the target (nominal size, without the font delta).
  std::string FontName;
  int FontColour = 0, FontStyle = 0, FontSize = 0;
  bool SecondHeadingRule = true;

  // The devices of the output.
  TabularPreviewPages* Preview = nullptr;
  std::unique_ptr<PdfDocument> PdfDoc;
  PdfPage* PdfPageNow = nullptr;
  bool PdfFailed = false;

  // The dialog of the output and what the engine built from it.
  TTabularDialog* Dialog = nullptr;
  GridData PrintTable{0, 0};       // row 0 headings, rows 1.. data, cells with their style tags
  std::vector<int> PrintedCols;    // dialog columns printed, in display order
  std::vector<int> Align;          // per printed column: 0 left, 1 right, 2 centred
  std::vector<double> ColumnEdges; // D[0..n] mm
  int LastRow = 0;                 // L of this output
  int MaxChars = 75;               // M
  double RowHeight = 0;            // h, mm
  bool PageHoldsOnlyItsStart = false;  // nothing drawn yet on the page but its heading
};
TALVEM_UNIT_STATE(TgAStGrfState, gAStGrf);

// ---- Page model and primitives

void SetTabularPageMetrics();
int TabularPreviewWidth();
// Makes the preview pages anew at the preview geometry; on the printer or a
// PDF target it first reports "Anteprima su video".
void CreatePrintPreviewBitmap(int pageCount);
void StartTabularPass();
double TabularPxToMm(double units);
int TabularDevX(double xMm);
int TabularDevY(double yMm);
// The canvas of the current target; none when there is nothing to draw on.
Canvas* TabularCanvas();
void SetTabularPenColour(int colour);
void DrawTabularBox(double x1, double y1, double x2, double y2);
void DrawTabularLine(double x1, double y1, double x2, double y2);
void DrawPreviewPageSheet();
double TabularTextHeightMm(const std::string& text);
int TabularTextWidth(const std::string& text);
void SetTabularFontName(const std::string& name);
void SetTabularFontSize(int size);
void SetTabularFontColour(int colour);
void SetTabularFontStyle(int style);
void SetTabularFont(const TTabularFont& font);
// Forgets the font last set, so that the next setters all apply.
void ClearTabularFontState();
// One text in a box: alignment 0 left, 1 right, 2 centred; y is the centre line.
void DrawTaggedText(const std::string& text, int alignment, const std::string& fontName, int colour, int size,
                    int style, double boxWidthMm, double yMm, double xMm);
// The lines a text takes in a box of the width: the text itself when it fits,
// also shrunk as DrawTaggedText shrinks it (to half its size at most), and
// when the dialog cuts texts ("Tronca dati"); otherwise its words on as many
// lines as they need at the text's size, each line with the text's tags.
std::vector<std::string> TaggedTextLines(const std::string& text, const std::string& fontName, int size, int style,
                                         double boxWidthMm);
void DrawTabularLogo(double xOffsetMm, double yOffsetMm);

// ---- Engine

// Dialog boxes to the print state (gAStGrf) and back; false (after
// "interlinea errata") when the line spacing is not a number.
bool ReadTabularPrintParams(const TTabularDialog& dialog);
void ShowTabularPrintParams(TTabularDialog& dialog);
void PrepareTabularPrintTable(TTabularDialog& dialog);
void LayoutTabularColumns();
bool RenderTabularPrint(int target);
void AdvanceTabularLine(double y);
void DrawTabularHeading();
// The title with a blank after each character, or as typed when that is longer than 120.
std::string SpacedTabularTitle(const std::string& title);
std::string TabularPageLabel();
// The style tags of a grid column: "<ColRed>" or "<ColBlue>", then "<Bold>".
std::string TabularStyleTags(const TTabularDialog& dialog, int gridCol);
// Preview, print or PDF of the dialog's grid. For a PDF the document is
// written to LastPdfFile; false when any pass or the save failed.
bool RunTabularPrint(TTabularDialog& dialog, TTabularAction action, TabularPreviewPages& preview);
// The PDF file name, the document and the offer to open it; the caller gives
// the chooser and the offer (the Qt layer's dialogs).
using TChoosePdfName = std::string (*)(const std::string& defaultName);
using TOfferToOpen = void (*)(const std::string& message);
bool PrintTabularToPdf(TTabularDialog& dialog, TabularPreviewPages& preview, TChoosePdfName choose,
                       TOfferToOpen offer);

// ---- Settings files

// "Ds_" + kind with at least two digits, or "Default"; + ".Dst" in DataFolder.
std::string TabularSettingsName(int printKind);
std::string TabularSettingsPath(const std::string& settingsName);
void LoadTabularPrintSettings(const std::string& path, TTabularDialog& dialog);
// False when the file could not be written (reported; the old file stays).
bool SaveTabularPrintSettings(const std::string& path, TTabularDialog& dialog);
void LoadTabularPrintConfig(const FilePath& path, TTabularDialog& dialog);
bool SaveTabularPrintConfig(const FilePath& path, TTabularDialog& dialog);
std::vector<std::string> TabularPrintSettingsLines(const TTabularDialog& dialog);
std::vector<std::string> TabularPrintConfigLines(const TTabularDialog& dialog);

}  // namespace talvem
