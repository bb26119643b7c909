#include "exchange/TgExpXSmart.h"

#include <cmath>
#include <set>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr int kMaterialCol = 2;
constexpr int kQtyCol = 3;
constexpr int kLengthCol = 4;

int LastActiveRow(const GridData& grid) { return GetGridLastActiveRow(grid, gColumns.RisColPanel); }

std::int64_t Rounded(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// A number of the table; a text that is no number is reported and counts as 0.
double CellNumber(const std::string& text, TNumFormatCode code) {
  if (IsBlank(text)) return 0;
  return ParseNumMsg(TrimText(text), code);
}

}  // namespace

TXSmartOptions StoredXSmartOptions() {
  const auto& s = gGlinou;
  return {s.XSmartFolder, s.XSmartSpeedLine, s.XSmartCarriageSpeed, s.XSmartBladeSpeed};
}

void StoreXSmartOptions(const TXSmartOptions& o) {
  auto& s = gGlinou;
  s.XSmartFolder = o.Folder;
  s.XSmartSpeedLine = o.SpeedLine;
  s.XSmartCarriageSpeed = o.CarriageSpeed;
  s.XSmartBladeSpeed = o.BladeSpeed;
}

void MergeXSmartRows(GridData& grid) {
  const int stock = gColumns.RisColPanel;
  const int desc = gColumns.RisColPanelDesc;
  const int n = LastActiveRow(grid);
  for (int r = 1; r < n; ++r) {
    if (IsBlank(grid.Cell(stock, r))) continue;
    for (int r2 = r + 1; r2 <= n; ++r2) {
      if (IsBlank(grid.Cell(stock, r2))) continue;
      if (grid.Cell(kMaterialCol, r) != grid.Cell(kMaterialCol, r2) ||
          grid.Cell(kLengthCol, r) != grid.Cell(kLengthCol, r2) || grid.Cell(stock, r) != grid.Cell(stock, r2) ||
          grid.Cell(desc, r) != grid.Cell(desc, r2))
        continue;
      const std::int64_t sum = ParseIntQuiet(grid.Cell(kQtyCol, r)) + ParseIntQuiet(grid.Cell(kQtyCol, r2));
      grid.SetCell(kQtyCol, r, FormatNum(0, true, static_cast<double>(sum)));
      grid.SetCell(kQtyCol, r2, "");
      grid.SetCell(stock, r2, "");
    }
  }
}

std::int64_t XSmartLengthMm(const std::string& text) {
  const double units = CellNumber(text, gUnits.DimFormat);
  return Rounded(units * 1000.0 / GetUnitsPerMetre());
}

std::string XSmartFileName(const std::string& description) {
  const std::string name = TrimText(KeepFileNameChars(UpperTrim(description)));
  return name.empty() ? std::string() : name + ".CSV";
}

std::vector<std::string> BuildXSmartBarLines(GridData& grid, int first, int last, const TXSmartOptions& o) {
  const int stock = gColumns.RisColPanel;
  std::vector<std::string> lines;
  if (o.SpeedLine) lines.push_back(std::to_string(Rounded(o.CarriageSpeed)) + ";" + std::to_string(Rounded(o.BladeSpeed)) + ";");
  const std::string bar = grid.Cell(stock, first);
  for (int r = first; r <= last; ++r) {
    if (grid.Cell(stock, r) != bar) continue;
    const std::int64_t length = XSmartLengthMm(grid.Cell(kLengthCol, r));
    const std::int64_t qty = Rounded(CellNumber(grid.Cell(kQtyCol, r), 0));
    lines.push_back(std::to_string(length) + ".00;" + std::to_string(qty) + ";");
    grid.SetCell(stock, r, "");
  }
  return lines;
}

bool WriteXSmartFiles(GridData& grid, const TXSmartOptions& o, bool batch) {
  const int stock = gColumns.RisColPanel;
  const int n = LastActiveRow(grid);
  bool allWritten = true;
  std::set<std::string> used;  // upper-case names written by this export
  std::set<std::string> unnamed;  // bars left out for want of a name
  std::string renamed;            // files numbered to keep an earlier bar's file
  for (int i = 1; i <= n; ++i) {
    if (IsBlank(grid.Cell(stock, i))) continue;
    const std::string description = grid.Cell(gColumns.RisColPanelDesc, i);
    const std::string name = XSmartFileName(description);
    if (name.empty()) {
      // Its rows stay as they are; the bar is reported once.
      if (unnamed.insert(grid.Cell(stock, i)).second) {
        ShowErrorTrDetail("Nome file non valido per la barra: ", TrimText(grid.Cell(stock, i) + " " + description));
        allWritten = false;
      }
      continue;
    }
    std::string fileName = name;
    for (int k = 2; used.count(UpperTrim(fileName)) > 0; ++k) fileName = StripFileExt(name) + "_" + std::to_string(k) + ".CSV";
    if (fileName != name) renamed += (renamed.empty() ? "" : ", ") + fileName;
    used.insert(UpperTrim(fileName));
    const std::vector<std::string> lines = BuildXSmartBarLines(grid, i, n, o);
    const std::string path = JoinPath(o.Folder, fileName);
    ui::Current().SetBusyCursor(true);
    const bool ok = WriteTextLines(path, lines);
    ui::Current().SetBusyCursor(false);
    if (!ok) {
      ShowErrorTrDetail("Impossibile scrivere il file: ", path);
      allWritten = false;
    }
  }
  if (!renamed.empty()) ShowWarningTrDetail("Barre con lo stesso nome di file, scritte come: ", renamed);
  if (allWritten && !batch) ShowMsgTr("Esportazione dati terminata");
  return allWritten;
}

}  // namespace talvem
