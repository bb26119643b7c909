/*
 * Binds the export commands of the "Totali" tab and of the export menu to the form's handler
 * names. ExportTotals sends the "Totali" grid to ExportGridDialog: normally up to the last result
 * row, or up to the grid's last row for the settings command. ExportAllResultsCommand clears
 * gExpTot.FilesNotWritten, runs the export through OtzHooks and reads gExpTot back to choose its
 * closing message.
 */
#include "mainwindow/ui/Tg_pgm_Export.h"

#include <QGroupBox>

#include "core/MainWindowState.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgExpTot.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

GridData& Totals() { return gMainGrids.StringGrid_RisTot; }

// "Esporta tutti i Risultati": its end says whether every file was written,
// and names those that were not; a file that could not be written ended the
// export, which said so.
void ExportAllResultsCommand() {
  // Cleared first so that only this run's unwritten files are listed.
  gExpTot.FilesNotWritten.clear();
  const bool written = OtzHooks().ExportAllResults();
  // A non-empty Failure means the export already reported itself and stopped, so no second message
  // is shown.
  if (!gExpTot.Failure.empty()) return;
  std::string missing;
  // The names are joined with ", ", so files a and b give "a, b".
  for (const std::string& file : gExpTot.FilesNotWritten) missing += (missing.empty() ? "" : ", ") + file;
  // Success needs both a true result and an empty list; a false result with no names still shows
  // the error, with an empty list.
  if (written && missing.empty())
    ShowMsgTr("Esportazione dati terminata");
  else
    ShowErrorTrDetail("Esportazione dati incompleta, file non scritti: ", missing);
}

std::string TotalsTitle(TForm1& form) { return TrimText(FromQ(form.GroupBox4->title())); }

void ExportTotals(TForm1& form, bool settingsOnly) {
  GridData& grid = Totals();
  // For the settings command the row count less one is used in place of the last result row.
  const int lastRow = settingsOnly ? grid.RowCount() - 1 : ResultGridLastRow(grid);
  ExportGridDialog(grid, grid.ColCount(), lastRow, !settingsOnly, 0, false, TotalsTitle(form), 0);
}

}  // namespace

void BindExportCommands(TForm1& form) {
  form.BindHandler("ToolButton67Click", [&form] { ExportTotals(form, false); });
  form.BindHandler("ParametriEsporta1Click", [&form] { ExportTotals(form, true); });
  form.BindHandler("ToolButton68Click", [] { ExportAllResultsCommand(); });
  form.BindHandler("EsportaperCURSAL1Click",
                   [] { ExportCursal(GetFileBaseName(gCurrentFiles.OrderFileName)); });
  form.BindHandler("EsportaperXSMART1Click", [] {
    OtzHooks().ExportXSmartFromResults(false);
  });
}

}  // namespace talvem
