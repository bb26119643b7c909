#pragma once
// The import of stock rows or order pieces from a text file written by
// another program: the parameter set that describes the file (kept in an
// ".fpi" / ".fpL" file of the data folder), the reading of its records, the
// taking apart of each record into the fields of the target grid and the
// rows appended to the grid. The window that edits a set is in
// exchange/ui/TgImpTxt.h; everything here runs without it, so the unattended
// import at start-up needs no window at all.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// Columns of the field table.
inline constexpr int kImpColName = 1;
inline constexpr int kImpColPos = 2;
inline constexpr int kImpColLen = 3;
inline constexpr int kImpColRead = 4;
inline constexpr int kImpColInit = 5;
inline constexpr int kImpColValue = 6;
inline constexpr int kImpFieldCols = 7;

// Rows of the field table (each is also the target grid's column).
inline constexpr int kImpRowFirst = 1;  // "Riferimento" / "Descrizione"
inline constexpr int kImpRowMaterial = 2;
inline constexpr int kImpRowCount = 3;  // "Numero"
inline constexpr int kImpRowFirstSize = 4;

// The "Delimitatore di campo" items.
inline constexpr int kDelimNone = 0;
inline constexpr int kDelimTab = 2;
inline constexpr int kDelimEnter = 11;  // "invio": one field per line
inline constexpr int kDelimiterItems = 12;
inline constexpr int kQualifierItems = 4;
inline constexpr int kLayoutItems = 2;

inline constexpr const char* kImportParamsVersion = "VersQEL_27.09_2013";
inline constexpr const char* kImportParamsEnd = "##FineDatiParImp##";
inline constexpr int kImportReservedLines = 30;

// One parameter set, as the import window's controls hold it.
struct TImportParams {
  std::string TextFile;           // Edit1
  int Qualifier = 1;              // RadioGroup1: 0 none, 1 apostrophe, 2 double quote, 3 both
  int Layout = 0;                 // RadioGroup3: 0 delimited, 1 fixed width
  int Delimiter = kDelimTab;      // RadioGroup4
  int SkipLines = 0;              // SpinEdit1
  int LinesPerRecord = 1;         // SpinEdit2 (with "invio")
  bool ConfirmEach = false;       // CheckBox2
  bool SkipFirst = false;         // CheckBox3
  bool Preview = true;            // CheckBox4
  bool NamesOnFirstLine = false;  // CheckBox5
  bool AutoLoad = false;          // CheckBox8
  std::string RtzText;            // Edit4
  bool NonZeroOnly = false;       // CheckBox7
  std::string DimFactor;          // Edit5
  bool ThousandsDot = false;      // CheckBox11
  bool NumbersOnly = false;       // CheckBox12
  std::string BandingText;        // Edit_Bordi
  // The field table: kImpFieldCols columns, one row per field row.
  GridData Fields{kImpFieldCols, 2};

  // Options of one run, not kept in the file.
  bool Monitor = false;  // CheckBox1 "Monitorare il risultato"
  bool RangeOn = false;  // CheckBox9
  int RangeFrom = 1;     // SpinEdit3
  int RangeTo = 1;       // SpinEdit4
};

// The state of the run.
struct TgImpTxtState {
  bool ImportIntoStock = false;
  bool ImportUnattended = false;
  bool ImportRunRequested = false;
  bool ImportStop = false;
  bool ImportBadNumber = false;
  std::string ImportRecord;
  std::string ImportDelimiter;
  double ImportDimFactor = 0;
  bool ImportDimFactorOn = false;
  bool ImportDimFactorBad = false;
  bool ImportBanding = false;
  bool ImportNumbersBad = false;  // a size that is no number, for the final report
  int ImportLinesRead = 0;
  int ImportRecordsTaken = 0;
  std::vector<bool> FieldRead;
  std::vector<bool> FieldDefault;
};
TALVEM_UNIT_STATE(TgImpTxtState, gImpTxt);

// What the window shows while a run goes on; every member may be empty.
struct TImportRunView {
  std::function<void()> BeginResults;                // the text box emptied and captioned " Risultati "
  std::function<void(const std::string&)> Log;       // one line of the results box
  std::function<void(const std::string& record, int linesRead)> Monitor;
  std::function<void()> EndResults;                  // the "Campi" tab shown
  std::string Caption;                               // the window caption for "Inizio" and "Fine"
};

// --- Field rows

// The rows of the field table of a target in the current mode.
int ImportFieldCount(bool stock);
// Edge-banding rows may be imported: an order in panel mode with EdgeBanding.
bool ImportBandingPossible(bool stock);
// The translated name of a field row.
std::string ImportFieldName(bool stock, int row);
// "Importa dati" + " " + the stock word in the plural or "commessa".
std::string ImportWindowCaption(bool stock);
// A new parameter set with the field table of the target: numbers, names,
// length "100" and the yes letter in "Leggi S/N".
TImportParams DefaultImportParams(bool stock);
// The field names written again into column 1 (the count of rows is kept).
void SetImportFieldNames(GridData& fields, bool stock);

// --- Parameter files

// DataFolder + name + ".fpi" (panel mode) or ".fpL" (bar mode); a name with
// a folder keeps it.
std::string ImportParamsPath(const std::string& name);
// The set as the lines of its file.
std::vector<std::string> ImportParamsLines(const TImportParams& params);
// Writes the set; a failed write is reported and the old file kept. True
// when written.
bool SaveImportParams(const FilePath& path, const TImportParams& params);
// Reads the set over params (lines missing leave their values); false, with
// "Attenzione! Parametri d'importazione non trovati (" + path + ")", when the
// file cannot be opened. Unattended runs log the messages instead of showing them.
bool LoadImportParams(const FilePath& path, TImportParams& params);
// The same from lines already read; bad is set when a number line is no number.
void ReadImportParamsLines(const std::vector<std::string>& lines, TImportParams& params, bool& bad);

// The import sets a new program folder receives (the ".fpi" / ".fpL" files
// of shippedFolder, copied into the data folder of programFolder,
// ProgramDataFolder) are written with the Italian
// yes letter "S". In a language whose yes letter differs, each copy that is
// still exactly as delivered takes that letter in its "Rtz" text and in its
// read and default columns; any other set is left as it says. False when a
// rewrite failed.
bool LocaliseSeededImportSets(const std::string& shippedFolder, const std::string& programFolder);

// --- Records

// The delimiter of a "Delimitatore di campo" item ("" for "niente").
std::string ImportDelimiterOf(int index);
// Apostrophes and / or double quotes removed as the qualifier says.
std::string RemoveImportQualifiers(const std::string& record, int qualifier);
// Field k (from 1) of a delimited record; empty when missing.
std::string DelimitedField(const std::string& record, const std::string& delimiter, int k);
// The same with the text separators of the qualifier, as spreadsheets write
// them: a field that opens with a separator runs to the one that closes it,
// delimiters within included, and a doubled separator within it is one
// separator of the text; a separator elsewhere in a field is text.
std::string QuotedField(const std::string& record, const std::string& delimiter, int qualifier, int k);
// Every field of a delimited record so (at most maxFields).
std::vector<std::string> SplitQuotedFields(const std::string& record, const std::string& delimiter, int qualifier,
                                           int maxFields);
// ImportRecord of a record read from the file: as read for a delimited
// layout, whose fields are taken apart by their separators; for fixed width
// with the separators removed.
std::string ImportRecordOf(const std::string& text, const TImportParams& params);
// The lines a record takes: one, or the lines per record with "invio" (at least one).
int ImportLinesPerRecord(const TImportParams& params);
// "Pezzi da leggere " + r, or empty when r is not above 0.
std::string RecordsToReadText(int lineCount, const TImportParams& params);
// The fields of a line of the text by the delimiter and the text separators
// of the set, at most maxFields.
std::vector<std::string> SplitImportLine(const std::string& line, const TImportParams& params, int maxFields);

// --- The run

// The read and default flags, the delimiter, the factor and the banding.
void PrepareImportRun(const TImportParams& params);
// One field of ImportRecord; asks "Errore nei dati numerici, continuo" on a
// bad position or length (unattended: logged and answered No).
std::string ExtractImportField(const TImportParams& params, int row, bool join);
// The rotation field of an order in panel mode reads as yes when it holds
// the set's "Rtz" text, or when it is a yes letter alone (the interface
// language's, or "S", which reads yes in every language).
bool IsImportRotationYes(const std::string& rtzText, const std::string& value);
// The value that goes into the grid before the numbers are cleaned.
std::string GetImportFieldValue(const TImportParams& params, int row);
// The reference with the edge-banding code of the four sides.
std::string MakeBandingReference(const std::string& reference, const std::string& top, const std::string& bottom,
                                 const std::string& bandingText, const std::string& left, const std::string& right);
// Quantity and sizes: thousands dots, numbers only, the dimension factor;
// a size that is a number is then written as the grid writes a typed size.
std::string CleanImportNumber(const TImportParams& params, int row, const std::string& text);
// With "Importare solo le quantità diverse da zero": a row whose quantity
// times its sizes is zero is blanked; true when it was.
bool DropZeroImportRow(const TImportParams& params, GridData& grid, int row);
// Appends ImportRecord after row (which grows); false when the run must stop.
void AppendImportRecord(const TImportParams& params, GridData& grid, int& row, const TImportRunView* view);
// The whole run into the grid; the count of rows added.
int ImportTextRecords(GridData& grid, const TImportParams& params, const TImportRunView* view);

// --- Window helpers that need no window

// "Ricava pos.": the position of each field whose name a header field matches.
void MapImportFieldsByName(GridData& fields, bool stock, const std::vector<std::string>& headerNames);
// Field name with the header names of its positions (" - <name>").
std::string ImportFieldNameWithPositions(const GridData& fields, bool stock, int row,
                                         const std::vector<std::string>& headerNames);
// The preview table of the lines as they would be imported.
void BuildImportPreviewGrid(const std::vector<std::string>& lines, const TImportParams& params, bool stock,
                            GridData& out);

}  // namespace talvem
