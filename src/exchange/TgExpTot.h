#pragma once
// Export of a table to a text file that other programs read: delimited
// records (a field delimiter and a text qualifier) or fixed-width records,
// with the fields chosen, ordered and sized by the user, an optional header
// record, an optional running number, constant fields and an extra field.
//
// The layouts (fields checked, widths, positions and, for the grids, the
// constants) are kept per use and per mode in three slots: 0 the main
// window's result grid, 1 the tabular print's grid, 2 the plan summary. The
// other options are shared by all uses (gGlinou, gGlobal.ExpExtension).
#include <array>
#include <string>
#include <vector>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kExpConstCount = 15;
// The separator of the parts of a layout's order text ("#L" and the section sign).
inline constexpr const char* kExpOrderPartSep = "#L\xA7";
inline constexpr int kExpDelimiterCount = 12;
inline constexpr int kExpDelimiterNewLine = 11;  // "invio"
inline constexpr int kExpMaxPositions = 1000;

// Captions of the delimiter choices, in the order of their index.
extern const std::array<const char*, kExpDelimiterCount> kExpDelimiterItems;
// What each delimiter choice writes after a field ("invio" writes a line end).
std::string ExpDelimiterText(int choice);
std::string ExpQualifierText(int choice);

// The options of one export, as the window's controls hold them.
struct TTextExportOptions {
  bool FixedWidth = false;
  bool FieldNames = false;   // header record
  bool Progressive = false;  // running number
  bool DecimalPoint = false; // "Decimali con il punto"
  int Delimiter = 2;
  int Qualifier = 0;
  bool ExtraColumn = false;
  std::string ExtraText;
};

// One constant field: the columns 1..15 of the constants table.
struct TExpConstant {
  std::string Name, Position, Value, Length;
};

// Everything a writer reads: the copied table (row 0 the headers), the
// columns checked, the width and position cells of each column, the
// constants and the options.
struct TTextExportJob {
  GridData Data;
  std::vector<bool> Checked;
  std::vector<std::string> Widths;
  std::vector<std::string> Positions;
  std::array<TExpConstant, kExpConstCount + 1> Constants;  // 1..15 used
  TTextExportOptions Options;
  int TableKind = 0;  // the grid's Tag: 1 stock, 2 order, 3 and 4 results
  bool Summary = false;  // the summary's writer: no constants, positions by column
  std::string FileName;
  std::string Folder;
};

// The options as stored in the settings.
TTextExportOptions StoredExportOptions();
void StoreExportOptions(const TTextExportOptions& options);

// The layout texts of a slot (0..2) of the current mode, checked texts
// normalised (a text without a yes letter checks columns 0 to 10).
struct TExpLayoutTexts {
  std::string Checked, Widths, Order;
};
TExpLayoutTexts LoadExportLayout(int slot);
void StoreExportLayout(int slot, const TExpLayoutTexts& layout);

// The job's columns and constants from layout texts, for a table of colCount
// columns (positions 1, 2, 3 ... when the layout has none).
void ApplyExportLayout(TTextExportJob& job, const TExpLayoutTexts& layout, int colCount);
// The layout texts of the job's columns and constants.
TExpLayoutTexts MakeExportLayout(const TTextExportJob& job);

// Whether a column of a table kind holds numbers (the decimal conversion).
bool IsExportNumericColumn(int tableKind, int col);
// A numeric cell as written: with decimalPoint "." dropped and "," made ".";
// then without any blank.
std::string ConvertExportNumber(const std::string& text, bool decimalPoint);
// A cell of the summary, numbers among words, with the decimal point: each
// number loses the point or blank before its groups of three digits and
// takes "." for its decimal comma; every other character stays, so that the
// blanks between the measures keep them apart.
std::string ConvertExportTextNumbers(const std::string& text);

// The widths of the job's columns: checked columns from their width cells,
// or from their longest text when all those cells are blank; badNumber is
// set when a cell is not a number.
std::vector<int> ComputeExportWidths(const TTextExportJob& job, bool& badNumber);

// The whole file as bytes (CR LF line ends). Reports "Dati numerici errati"
// once and "Max Posizione troppo grande " + p (then 10 positions).
std::string BuildTextExport(const TTextExportJob& job);

// Writes the job's file (file name with "txt" or "csv" when it has no
// extension, in the folder). With showMessage (the person's own export) a
// file that cannot be written is reported, with the system's reason, and a
// good write ends with its message; without it (one of the files of an
// automatic export) the failure is kept in gExpTot.Failure instead, for the
// export to end there and report it once. True when written.
bool WriteTextExportFile(const TTextExportJob& job, bool showMessage);

struct TgExpTotState {
  // The files that WriteTextExportFile did not write, each as it was named
  // in its error, since the caller cleared the list: a command that writes
  // several files names those missing at its end.
  std::vector<std::string> FilesNotWritten;
  // The file of an automatic export that could not be written, with the
  // system's reason ("" when none): the export that writes several files
  // clears it when it starts, stops at it and reports it once.
  std::string Failure;
};
TALVEM_UNIT_STATE(TgExpTotState, gExpTot);

// The path the job writes ("" when the name is blank).
std::string TextExportPath(const TTextExportJob& job);

// The default file name of a table: the title reduced to file-name
// characters, "." and the extension text.
std::string ExportFileNameOfTitle(const std::string& title);
// "txt", "csv" or "" ("altro") for the extension choice.
std::string ExportExtensionText(std::int64_t choice);

}  // namespace talvem
