#pragma once
// A quote template for the renderer tests: an A4 sheet in millimetres with a
// detail band of ten rows of 10 mm, the client name, "SEGUE" and the page
// count, and a detail grid of n article rows.
#include <string>

#include "core/TgLibrer_Folders.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"

namespace talvem::test {

inline RecParDoc2 TextField(double x, double y, double width, int size = 10) {
  RecParDoc2 f;
  f.Lung1 = width;
  f.Cart1 = "Arial";
  f.Size1 = size;
  f.x1 = x;
  f.y1 = y;
  return f;
}

inline TDocTemplate QuoteTemplate() {
  TDocTemplate t;
  t.TemplateNotes = "base";
  t.SheetWidth = 210;
  t.SheetHeight = 297;
  t.DetailTop = 80;
  t.DetailBottom = 185;  // rows at 83, 93, ..., 173: ten per page
  t.DetailPitch = 10;
  t.DataFields[0] = TextField(10, 20, 90);      // client name
  t.DataFields[13] = TextField(60, 195, 90);    // "* * * SEGUE * * *"
  t.DataFields[34] = TextField(180, 280, 20);   // page count
  t.DataFields[34].Prefisso = "Pagine";
  t.DetailFields[0] = TextField(10, 0, 40);     // article
  t.DetailFields[1] = TextField(55, 0, 100);    // description
  return t;
}

// Rows 1..n: "A<k>", "Riga <k>", "M<k>".
inline void SetQuoteRows(int n) {
  GridData g(4, n + 2);
  for (int k = 1; k <= n; ++k) {
    g.SetCell(0, k, "A" + std::to_string(k));
    g.SetCell(1, k, "Riga " + std::to_string(k));
    g.SetCell(2, k, "M" + std::to_string(k));
  }
  g.SetCell(1, n + 1, "Totale");  // the caller's closing line, left out
  SetDocumentDetailRows(g);
}

inline void SaveTemplateAs(const TDocTemplate& t, const std::string& name) {
  gModPdp.Template = t;
  SaveDocTemplate(DocTemplateFile(name));
}

}  // namespace talvem::test
