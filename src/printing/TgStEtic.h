#pragma once
// Adhesive labels: the label layout in memory and its files, the label data
// table built from a result grid and the actions that prepare it, the drawing
// of one label (texts, placeholders, images, pictograms, own Code 128 and EAN
// barcodes, barcodes of the external generator) and the print run onto the
// printer or the preview picture. The window "Stampa Etichette" edits the
// layout and the options held here.
//
// All positions and lengths of a layout are millimetres; a label position is
// measured from the top left corner of the label's print area, a text's y is
// the centre line of the text.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TgComuni.h"
#include "platform/base/Canvas.h"
#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/Process.h"
#include "platform/base/UnitState.h"

namespace talvem {

class TabularPreviewPages;

inline constexpr int kLabelSlotCount = 90;
inline constexpr int kLabelImageCount = 4;
// The number of lines of a layout file, and the first line of one.
inline constexpr int kLabelLayoutLineCount = 2866;
inline constexpr const char* kLabelLayoutHeader = "File etichette per Ruv win";
// The window configuration: its extension, line count and closing marker.
inline constexpr const char* kLabelWindowConfigExt = "~01";
inline constexpr int kLabelWindowConfigLineCount = 29;
inline constexpr const char* kLabelWindowConfigMarker = "ScNfilVx9Ukj";
inline constexpr const char* kDefaultLabelLayoutName = "Articoli";
// The widest values a layout holds: a length or position in mm (10 m), a font
// size, the labels across or down a sheet, and the copies of one label. A
// value read beyond them is a bad number and is not taken.
inline constexpr double kLabelMaxLength = 10000;
inline constexpr int kLabelMaxFontSize = 1000;
inline constexpr int kLabelMaxPerSide = 1000;
inline constexpr int kLabelMaxCopies = 99999;
// The sheets a preview shows at most (the print has them all).
inline constexpr int kLabelMaxPreviewPages = 5000;

// One slot of the layout: how a field or a constant is printed.
struct RecParEtc2 {
  std::string Cart1;  // font name
  int Lung1 = 0;      // length of the text box; below 1: no text
  int Styl1 = 0;      // 0 regular, 1 bold, 2 italic, 3 bold italic, 4 underlined
  int Size1 = 0;      // points
  int Colr1 = 0;      // colour; negative prints black
  double x1 = 0;      // left end of the text box
  double y1 = 0;      // centre line of the text box
  int Alln1 = 0;      // 0 default (left), 1 left, 2 centred, 3 right
  double xCodBar = 0;
  double yCodBar = 0;
  double hCodBar = 0;  // 0 or less: no barcode
  double sCodBar = 0;  // module; at most 0.01: the layout's LabelModule
  bool DisCodBarOk = false;  // the slot's barcode is not printed
  bool DisParamOk = false;   // the slot's text is not printed
  std::string Prefisso;      // field slots only
  std::string Suffisso;
  friend bool operator==(const RecParEtc2&, const RecParEtc2&) = default;
};

// One image of the label, in label millimetres.
struct TLabelImage {
  int X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;  // Y2 0: height from the picture's proportions
  std::string FileName;
  bool Insert = false;
  // Source of images 1 to 3; none set: FileName.
  bool FromPhoto = false;
  bool FromEdgeCode = false;  // edge pictogram (panels) or cut pictogram (bars)
  bool FromNote = false;
  friend bool operator==(const TLabelImage&, const TLabelImage&) = default;
};

// The one label layout in memory; the member initialisers are the defaults
// that ResetLabelLayout sets.
struct TLabelLayout {
  double PageHeight = 288;  // at most 1: A4 proportion of PageWidth
  double PageWidth = 200;
  double PageTopOffset = 0;
  double PageLeftOffset = 0;
  int LabelColumns = 3;
  int LabelRows = 8;
  double LabelWidth = 70;
  double LabelHeight = 37;
  double FirstTopMargin = 4;
  double NextTopMargin = 3;
  double FirstLeftMargin = 4;
  double NextLeftMargin = 3;
  int CopyCount = 1;
  TBarcodeKind BarcodeKind = 0;
  int BarcodeBoxWidth = 0;
  bool BarcodeOn = false;
  bool BarcodeFromFormula = false;
  bool CopiesPerPiece = false;
  std::string BarcodeFormula;
  int BarcodeBoxX = 3;
  int BarcodeBoxY = 3;
  int BarcodeBoxHeight = 12;
  double LabelModule = 0.3;
  int LabelInkReduction = 0;
  std::array<RecParEtc2, kLabelSlotCount> FieldSlots{};
  std::array<RecParEtc2, kLabelSlotCount> ConstantSlots{};
  std::array<std::string, kLabelSlotCount> ConstantTexts{};
  std::array<TLabelImage, kLabelImageCount> Images{};
  bool BarcodeDigits = true;
  int BarcodeMaxChars = 0;
  bool SkipDuplicates = false;
  bool ActionsStored = false;
  bool ActGroupSizes = false;
  bool ActGroupCodes = false;
  bool ActFilter = false;
  bool ActDeleteNull = false;
  bool FilterDelete = false;
  std::string FilterText;
  bool DivideCopies = false;
  double CopyDivisor = 0;
  bool DivideRoundUp = false;
  bool DivideOnlyIfGreater = false;
  bool BarcodeOther = false;
  friend bool operator==(const TLabelLayout&, const TLabelLayout&) = default;
};

// The print options of the label window that are not part of the layout
// (the copies and the divide options are in the layout). Saved in the window
// configuration files.
struct TLabelPrintOptions {
  std::string LayoutName = kDefaultLabelLayoutName;
  bool FirstSheetPartUsed = false;  // "Primo foglio etichette utilizzato in parte"
  bool ShowDataSpace = false;       // "Lo spazio dei dati"
  bool ShowLabelCuts = true;        // "Il taglio delle etichette"
  bool ShowPageSize = true;         // "Dimensione utile pagina"
  bool PauseOn = false;             // "Effettuare una pausa durante la stampa"
  bool GuidesOnPrinter = false;     // "anche in stampa"
  bool CloseAfterPrint = false;     // "Chiudi finestra dopo la stampa"
  int UsedLabels = 0;               // "Numero di etichette già utilizzate"
  int PauseSheets = 10;             // "ogni" n "fogli"
  bool TruncateData = false;        // "Tronca dati"
};

// Columns of the label data table for the result-grid layout; the note
// columns and the picture column depend on the source (LabelNoteCol,
// LabelImageCol).
inline constexpr int kLabelColNumber = 0;
inline constexpr int kLabelColCode = 1;
inline constexpr int kLabelColReference = 2;
inline constexpr int kLabelColMaterial = 3;
inline constexpr int kLabelColPieces = 4;
inline constexpr int kLabelColSize1 = 5;
inline constexpr int kLabelColSize2 = 6;

// The computed label fields.
inline constexpr int kLabelFieldSizes = 15;          // "Larghezza x Altezza"
inline constexpr int kLabelFieldOrderWidth = 16;     // "Larghezza da commessa"
inline constexpr int kLabelFieldOrderHeight = 17;    // "Altezza da commessa"
inline constexpr int kLabelFieldOrderSizes = 18;     // "L x A da commessa"
inline constexpr int kLabelFieldMaterialDesc = 19;   // "Descrizione del Materiale"
inline constexpr int kLabelFieldNetWidth = 20;       // "Larghezza senza margini"
inline constexpr int kLabelFieldNetHeight = 21;      // "Altezza senza margini"
inline constexpr int kLabelFieldNetSizes = 22;       // "L x A senza margini"

// The label window's font: the font of the print run and of the EAN digits.
inline constexpr const char* kLabelWindowFontName = "Arial";
inline constexpr int kLabelWindowFontSize = 8;

// How the external generator is started: the program, its arguments, the
// working folder of the child; what became of the run (started, ended, exit
// status). Tests replace it; the default runs the program and waits for it
// to end (at most the given seconds).
using TLabelProgramRunner = std::function<ProcessResult(
    const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
    double timeoutSeconds)>;

struct TgStEticState {
  TLabelLayout Layout;
  TLabelPrintOptions Options;

  // ---- Data table
  GridData StringGrid3{1, 1};      // the table the labels are printed from
  GridData StringGrid_Iniz{1, 1};  // the table as it was built
  int LabelNoteCol = 0;            // first of the four note columns
  int LabelImageCol = 0;           // "Immagine 4"
  std::int64_t LabelTotalPieces = 0;
  std::int64_t LabelDistinctRows = 0;
  bool LabelDataGrouped = false;
  std::string TotalsText;   // "Totale Pezzi ..." of the "Azioni" tab
  std::string CounterText;  // "Pagine ..." of the "Stampa" tab

  // ---- Drawing
  bool LabelPreviewMode = false;
  Canvas* Target = nullptr;  // the canvas being drawn on
  double LabelScaleX = 0, LabelScaleY = 0;
  int LabelPixelOffset = 0;
  double LabelOriginX = 0, LabelOriginY = 0;
  // The edges of the current label from its origin (mm): the left and top
  // ones lie its margins before it.
  double LabelRightEdge = 0, LabelBottomEdge = 0, LabelLeftEdge = 0, LabelTopEdge = 0;
  // Font cache: what was last set on the target.
  std::string CacheFontName;
  int CacheFontSize = 0;
  std::int64_t CacheFontColour = 0;
  int CacheFontStyle = 0;
  int LabelCurrentRow = 0;
  int LabelCopyNumber = 0;
  int LabelRowCopies = 0;
  bool DrawErrorMark = false;  // a picture error may still be shown

  // ---- Generator cache (kept for the whole program run)
  std::string LastBarcodeValue;
  TBarcodeKind LastBarcodeType = -1;
  bool LastBarcodeRefused = false;  // the generator refused LastBarcodeValue
  std::string LastBarcodeFile;      // its picture among a run's; empty: read when it was made
  Bitmap LastBarcodePicture;        // the picture of LastBarcodeValue, once read
  TLabelProgramRunner RunProgram;   // empty: the platform's runner
  // The pictures the generator made for a whole run in one call: the data
  // of each value to its file in BatchFolder, of the kind BatchKind.
  std::map<std::string, std::string> BatchBarcodes;
  TBarcodeKind BatchKind = -1;
  std::string BatchFolder;

  // ---- Print run
  // The preview picture's pages (the window installs the program-wide one);
  // none: the preview draws nowhere.
  TabularPreviewPages* Preview = nullptr;
  // The print dialog; empty: the printer is used as it is set.
  std::function<bool()> ChoosePrinter;
  // Shows the loaded layout in the window (a configuration file loads its
  // layout before applying its options).
  std::function<void()> ShowLayoutInWindow;
  bool PreviewStopped = false;
  int PrintedSheets = 0;  // sheets since the last pause
  // The labels of this run whose barcode value could not be coded, one line
  // each (row, reference, value), in the order they were drawn.
  std::vector<std::string> UncodedLabels;
  int LastUncodedRow = 0;
  std::size_t UncodedRowStart = 0;  // the first line of LastUncodedRow
};
TALVEM_UNIT_STATE(TgStEticState, gStEtic);

// ---- Layout and files

void ResetLabelLayout();
// The file of the layout of the name, with the layout extension: a name with
// ":" or a folder separator is used as it is, any other is taken in the
// archive folder. The load and the save both use it.
std::string LabelLayoutPath(const std::string& name);
// Resets, then reads the layout file of the name (blank: the defaults stay).
// False when the file is missing (noted: no fault, a new work folder holds
// no layout) or cannot be read or is wrong (an error).
bool LoadLabelLayout(const FilePath& name);
// The notice of a layout file that is not there, naming it; with
// defaultsUsed it says that the defaults take its place.
void NoteLabelLayoutMissing(const std::string& path, bool defaultsUsed);
// Writes the layout to the file of the name (LabelLayoutPath), where the
// load finds it again, unless that is one of the program's own files;
// ActionsStored becomes true. False (reported) when it cannot be written.
bool SaveLabelLayout(const FilePath& name);
// The layout as the lines of its file, and the reading of such lines into a
// layout (after the header); bad is set by a number that cannot be read.
std::vector<std::string> LabelLayoutLines(const TLabelLayout& layout);
void ReadLabelLayoutLines(const std::vector<std::string>& lines, TLabelLayout& layout, bool& bad);
// Whether the file reads as a label layout: its header, and every number one
// the reading takes. Nothing of the layout in memory changes, nothing is shown.
bool IsReadableLabelLayoutFile(const FilePath& path);
// The window configuration files ("~01"). Saving an empty name writes nothing.
bool SaveLabelWindowConfig(const FilePath& file);
bool LoadLabelWindowConfig(const FilePath& file);

// ---- Data table

void FillLabelDataGrid(const GridData& source);
void UpdateLabelTotals();
void DeleteNullLabelRows();
void GroupEqualSizes();
void GroupEqualCodes();
void FilterLabelRows();
// The automatic sequence: filter, group sizes, group codes, delete null rows.
void ApplyLabelActions();
// "Prova": the initial values again (totals not recomputed), then the sequence.
void TryLabelActions();
void RestoreLabelData();
void SortLabelsByPanel();
// A cell holding just "+" (from row 2 on) takes the text of the cell above;
// true when it did.
bool CopyLabelCellAbove(int col, int row);

// ---- Drawing

void SetLabelScale();
void SetLabelOrigin(int k);
int LabelX(double mm);
int LabelY(double mm);
int LabelLengthX(double mm);
int LabelLengthY(double mm);
void DrawLabelText(const std::string& text, int alignment, const std::string& fontName, std::int64_t colour, int size,
                   int style, double length, double y, double x);
std::string GetLabelFieldValue(int n);
std::string ExpandLabelPlaceholders(const std::string& text);
std::string ComposeLabelText(const std::string& value, const std::string& prefix, const std::string& suffix);
void DrawLabelSlot(const RecParEtc2& slot, const std::string& text);
// The picture file of image i (1..4) for a data-table row; empty when its
// source gives none. The material's photo and the edge pictograms are the
// program's own files, read as themselves; a picture a cell or the layout
// names is a person's choice, unless the program's own names it.
FilePath LabelImageFile(int i, int row);
void DrawLabelImage(int i, int row);
void DrawLabel(int row, int copy);
void ReportLabelDrawError(const std::string& text);
// The pictogram file of a reference, "Help\Bordo-xx.jpg" or "Help\Taglio-xx.jpg"
// (folder not resolved); empty when the code has no pictogram.
std::string LabelPictogramName(const std::string& reference);
// Empties the font cache so that the next text sets every attribute.
void ClearLabelFontCache();

// ---- Barcodes

// A slot text that Code 128 cannot carry, longer than the layout's barcode
// length or whose symbol does not fit on its label is named (NoteUncodedLabel),
// not drawn.
void DrawSlotCode128(const RecParEtc2& slot, const std::string& text);
// False, drawing nothing, when the text cannot be coded.
bool DrawLabelCode128(const std::string& text, double reductionPct, double module, double height, double y, double x);
std::string GetLabelBarcodeValue(int row);
// The modules of the EAN symbol of a value ("" when it is not one).
std::string LabelEanModules(const std::string& value);
void DrawLabelEanBarcode(const std::string& value);
void DrawGeneratedBarcode(const std::string& value);
// The external generator is there (the window forces EAN when it is not).
bool LabelGeneratorPresent();
// Before a run of labels (copies as in "esattamente:" after the division, at
// most labels of them): the generator makes the pictures of the run's values
// in one call (each row's value as its first copy gives it, when it is one
// line of ASCII), instead of one call per value. A value it refuses, or one
// it was not given, takes the usual way when its label is drawn.
void PrepareGeneratedBarcodes(int copies, long long labels);
// After the run: the pictures made for it are deleted.
void FreeGeneratedBarcodes();
// The arguments of the generator for a kind and the data it is given (in
// the program's code page): the data file is written in UTF-8, and a kind
// that can say so is told when the data hold other than ASCII.
std::vector<std::string> LabelGeneratorArgs(TBarcodeKind kind, const std::string& data);
// The current label's barcode value could not be coded: noted once per row
// and value of the run for the message at its end, with why when it is not
// that the symbology cannot carry it.
void NoteUncodedLabel(const std::string& value, const std::string& why = {});
// One warning naming the labels of the run whose values could not be coded;
// nothing when there were none.
void ReportUncodedLabels();

// ---- Print run

// Preview: onto the preview picture, a page for every sheet of the run (at
// most kLabelMaxPreviewPages, the others named in a warning); else
// onto the printer after the print dialog. A layout that places no label, or
// places labels off the page, is named and nothing is drawn. False when
// nothing was printed or the job failed (reported).
bool PrintLabels(bool preview);
void PrepareLabelPreviewBitmap();
// The run on the current target; false when drawing failed.
bool PrintLabelPages();
int DivideLabelCopies(int n);
void DrawLabelGuides();
void UpdateLabelCounter();
// The copies a row gets (row of the data table), copies being those of
// "esattamente:" after the division.
int LabelCopiesOfRow(int row, int copies);

}  // namespace talvem
