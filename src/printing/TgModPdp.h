#pragma once
// Document templates: one printed document (a quote, for example) laid out on
// a sheet, with its page frame (data fields, constants, schema shapes,
// images), a band of detail rows and the totals. This header holds the
// template in memory and its file; the renderer is in TgModPdp_Render.
#include <array>
#include <string>

#include "platform/base/FilePath.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kDocShapeCount = 90;
inline constexpr int kDocDetailFieldCount = 30;
inline constexpr int kDocDataFieldCount = 120;
inline constexpr int kDocConstantCount = 120;
inline constexpr int kDocImageCount = 4;
inline constexpr const char* kDocTemplateMagic = "File parametri documento per Talvem";
// The widest values a template holds (millimetres or tenths of millimetres, so
// 10 m at least): a value read beyond them is a bad number and is not taken.
inline constexpr int kDocMaxLength = 100000;
inline constexpr int kDocMaxFontSize = 1000;
inline constexpr int kDocMaxColumns = 1000;
// The most copies of a document one print makes.
inline constexpr int kDocMaxCopies = 999;

// One field: two text parts and a barcode part.
struct RecParDoc2 {
  std::string Cart1, Cart2;  // font names
  int Alln1 = 0, Alln2 = 0;  // alignment: mod 100 0 default, 1 left, 2 centred, 3 right; >= 100 puts the name first
  int Styl1t = 0, Styl2t = 0;
  int Size1 = 0, Size2 = 0;
  int Colr1 = 0, Colr2 = 0;
  double Lung1 = 0, Lung2 = 0;  // box widths; 0: part not used
  double x1 = 0, x2 = 0;
  double y1 = 0, y2 = 0;  // centre lines
  double xCodBar = 0, yCodBar = 0, hCodBar = 0, sCodBar = 0;
  bool DisCodBarOk = false;  // barcode part switched off
  bool DisParamOk = false;   // text parts switched off
  std::string Prefisso, Suffisso;

  bool operator==(const RecParDoc2&) const = default;
};

struct TSchemaShape {
  int Kind = 0;  // 0 none, 1 rectangle, 2 line, 3 rounded, 4 ellipse, 5 filled rectangle, 6 filled rounded
  int LineColour = 0;
  int FillColour = 0;
  int Thickness = 1;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

  bool operator==(const TSchemaShape&) const = default;
};

struct TTemplateImage {
  bool Insert = false;
  std::string FileName;
  int X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
  bool CentreX = true, CentreY = true;

  bool operator==(const TTemplateImage&) const = default;
};

struct TDocTemplate {
  std::string TemplateNotes;
  int SheetHeight = 0;
  int SheetWidth = 0;
  int DetailTop = 0;
  int DetailBottom = 0;
  int DetailPitch = 0;
  bool DoubleVertical = false;
  bool StretchDraw = false;
  bool DoubleHorizontal = false;
  bool SeparatorOn = false;
  double SeparatorX1 = 0, SeparatorX2 = 0, SeparatorSpace = 0;
  int SeparatorColour = 0;
  int FontSizeDelta = 0;
  bool DetailBarcodeOn = false;
  bool DetailBarcodeDigits = false;
  double DetailBarcodeX = 0, DetailBarcodeAbove = 0, DetailBarcodeHeight = 0, DetailBarcodeModule = 0;
  int BarcodeReductionPct = 0;
  bool AutoShrink = true;
  double DefaultModule = 0;
  int BarcodeMaxChars = 0;
  bool MultiColumn = false;
  int ColumnCount = 0;
  double ColumnWidth = 0;
  bool SplitLongDescriptions = true;
  std::array<TSchemaShape, kDocShapeCount> Shapes{};
  std::array<std::string, kDocShapeCount> ShapeNotes{};
  std::array<RecParDoc2, kDocDetailFieldCount> DetailFields{};
  std::array<RecParDoc2, kDocDataFieldCount> DataFields{};
  std::array<RecParDoc2, kDocConstantCount> ConstantFields{};
  std::array<std::string, kDocConstantCount> ConstantTexts{};
  std::array<TTemplateImage, kDocImageCount> Images{};
  bool SeparatorOnlyWithAmount = false;
  bool SeparatorAfter = false;
  bool FinalPage = false;

  bool operator==(const TDocTemplate&) const = default;
};

struct TModPdpState {
  TDocTemplate Template;
  // The template's offsets; the renderer moves DocLeftOffset for the columns
  // of a multi-column detail.
  int DocTopOffset = 0;
  int DocLeftOffset = 0;
};
TALVEM_UNIT_STATE(TModPdpState, gModPdp);

// Every field of the template in memory (and the offsets) to its default.
void ResetDocTemplate();
// Resets the template and reads the file into it; false when it cannot be opened.
bool LoadDocTemplate(const FilePath& path);
// Whether the file reads as a template: its first line, and every number one
// the reading takes. The template in memory stays as it is, nothing is shown.
bool IsReadableDocTemplateFile(const FilePath& path);
// Writes the template in memory; a file that cannot be written is reported
// and gives false.
bool SaveDocTemplate(const FilePath& path);

// The file lines of the template in memory, as SaveDocTemplate writes them.
std::vector<std::string> DocTemplateLines();

// The template file of a name: name + "." + GetDocTemplateExt() in the archive
// folder (a name with a folder is kept as it stands).
std::string DocTemplateFile(const std::string& name);

// Opens the template editor on the template `name` with extension `ext`
// ("MsR"/"MsL"); a click point of (-1, -1) means none, otherwise the field
// under the point is selected. True when the user confirmed with "OK" and the
// template has been saved. Defined with the editor window.
bool EditDocTemplate(const std::string& name, const std::string& ext, int clickX, int clickY);

}  // namespace talvem
