#pragma once
// Drawing a document from the template in memory and the print data of its
// caller (header values and detail rows) on the preview bitmap, the printer
// (one job per copy) or a PDF document; and the barcodes of the document.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DrawTargets.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"
#include "printing/TgModPdp.h"

namespace talvem {

// The document header, formatted as it is to be printed. The second unit
// label is gPrezzo.DocHdrUnit2.
struct TDocHeaderValues {
  std::string DocHdrClientName, DocHdrAddress, DocHdrCity, DocHdrNote1, DocHdrNote2, DocHdrNote3, DocHdrReference,
      DocHdrTotalPieces, DocHdrTaxable, DocHdrTax, DocHdrQuoteTotal, DocHdrVatRate, DocHdrDiscountPct, DocHdrDiscount,
      DocHdrNet, DocHdrEdgeCostM, DocHdrCutCostM, DocHdrCutFixed, DocHdrAreaLength, DocHdrWeight, DocHdrVolume;
  double DocHdrDate = 0;  // date-time serial; 1000 or less: no date
};

enum TDocTarget { kDocPreview = 0, kDocPrinter = 1, kDocPdf = 2 };

struct TModPdpRenderState {
  TDocHeaderValues DocHeaderValues;
  // The detail rows (the hidden grid StringGrid_DatiDett): row 0 ignored.
  GridData DetailGrid{0, 0};
  bool DocWideLines = false;
  bool DocShowFieldBoxes = false;
  // Screen width used for the preview size (the window layer sets it, at most 1024).
  int PreviewScreenWidth = 1024;
  std::unique_ptr<ImageSurface> DocPreviewBitmap;

  // During and after one rendering.
  int Target = kDocPreview;
  double DocScaleX = 0, DocScaleY = 0;
  int DocOriginOffset = 0;
  int UsedHeight = 0, HalfHeight = 0, HalfWidth = 0;
  int PageNumber = 0;
  int DocPreviewPages = 0;
  int CurrentRow = 0;
  std::string FontName;
  int FontSize = -1, FontStyle = -1;
  int FontColour = 0;
  std::unique_ptr<PdfDocument> Pdf;
  PdfPage* PdfPageNow = nullptr;

  // The document preview window: the template point last clicked, the wish to
  // edit the template, and the name offered when its picture is saved.
  int DocPreviewClickX = 0, DocPreviewClickY = 0;
  bool DocPreviewEditRequest = false;
  std::string DocPreviewImageName;

  // The barcode values of this document that could not be coded, one line
  // each, in the order they were met.
  std::vector<std::string> UncodedValues;
};
TALVEM_UNIT_STATE(TModPdpRenderState, gModPdpRender);


// Copies the columns and rows 0 .. L - 1 of the source, L being the last row
// whose column 1 or 2 is not blank (the caller's totals line is left out).
void SetDocumentDetailRows(const GridData& source);

// Renders the document of the template name to the preview bitmap, the PDF
// file LastPdfFile or the printer; false when nothing was rendered or it failed.
bool PrintDocTemplate(const std::string& templateName, bool preview, bool pdf, bool messages);
void CreateDocPreviewBitmap();
void SetupDocumentScale();
bool RenderDocument();
// "Anteprima di Stampa (Totale Pagine n)" when the last preview counted 2 or more pages.
std::string GetPreviewPagesCaption();
// The PDF file of a document name in the archive folder.
std::string DocumentPdfFile(const std::string& name);

// The template point of a preview pixel: Round(p / scale - offset - origin),
// the origin being the rendering's origin less 2 when above 1.
int DocPreviewPointX(int px, int origin, int leftOffset, double scaleX);
int DocPreviewPointY(int py, int origin, int topOffset, double scaleY);
// The shown name of a template file: base name, lower case, first letter upper.
std::string DocTemplateShownName(const std::string& fileName);
// Shown names of the templates of the current mode in the archive folder, sorted.
std::vector<std::string> ListDocTemplates();

// Pieces used by the renderer and its tests.
std::string DocDataFieldValue(int n);
std::string DocDataFieldName(int n);
std::string DocDetailFieldValue(int field, int row);
std::string DocDetailFieldName(int field);
// TS (tag "TS") and DT (tag "DT") placeholders replaced.
std::string ReplaceDocPlaceholders(const std::string& text);
std::string ReplaceCompanyHeaderTags(const std::string& text);
void DrawTextBox(const std::string& text, int alignment, const std::string& fontName, int colour, int size, int style,
                 double boxWidth, double y, double x);
void DrawTemplateField(const RecParDoc2& field, const std::string& value, const std::string& name,
                       int defaultAlignment);
// Template units to device units.
int DocX(double x);
int DocY(double y);
int DocW(double w);
int DocH(double h);

// Barcodes.
std::string EanModules(const std::string& digits);
// One run of dark modules of a module string: its first module (from 0), its
// length, and whether it ends inside a guard of an EAN-13 (ean13) or EAN-8.
struct TBarRun {
  std::size_t First = 0;
  std::size_t Count = 0;
  bool Guard = false;
};
std::vector<TBarRun> BarRuns(const std::string& modules, bool ean13);
// The digits of the EAN symbol of a code: 7 digits (an EAN-8 without its
// check digit) and 12 (an EAN-13 without it) get their check digit; 8 and 13
// digits are taken when their last digit is the right check digit. Empty for
// anything else: a code that would be drawn otherwise reads as another number
// or not at all.
std::string EanDigits(const std::string& code);
// Nothing is drawn when the height or the module is not positive or the text
// or code is blank; a value the symbol cannot hold is named in UncodedValues
// (the detail rows with their row) and not drawn.
void DrawDocCode128(const std::string& text, int reductionPct, double module, double height, double top, double left);
void DrawDocEanBarcode(const std::string& code, bool withDigits, int reductionPct, double module, double height,
                       double top, double left);
void NoteUncodedDocValue(const std::string& line);
// One warning naming the values not coded, which it then forgets.
void ReportUncodedDocValues();
void DrawDetailEanBarcode(int row, double xOffset, double yOffset, double baseY);

}  // namespace talvem

namespace talvem {
// The canvas of the current target (none outside a rendering) and the font
// and measuring operations the barcodes share with the renderer.
Canvas* DocCanvas();
void DocSetFont(const std::string& name, int size, int colour, int style);
void DocForgetFont();
int DocTextWidth(const std::string& text);
int DocTextHeight(const std::string& text);
}  // namespace talvem
