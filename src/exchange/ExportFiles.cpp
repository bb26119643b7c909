/*
 * Writes every export file's lines into its own TextFileWriter first. It then hands the whole
 * group to CommitTogether under a busy cursor, passing the progress Step as its go-on callback.
 * Done runs before any message. A negative result means every file was put in place; otherwise a
 * Stop is reported, or the failing file's path with the system's reason.
 */
#include "exchange/ExportFiles.h"

#include <memory>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

TExportWrite WriteExportFilesTogether(const std::vector<TExportFile>& files, const TExportProgress& progress) {
  std::vector<std::unique_ptr<TextFileWriter>> writers;
  std::vector<TextFileWriter*> group;
  for (const TExportFile& file : files) {
    writers.push_back(std::make_unique<TextFileWriter>(file.Path));
    for (const std::string& line : file.Lines) writers.back()->Line(line);
    group.push_back(writers.back().get());
  }
  bool stopped = false;
  const auto goOn = [&] {
    // A missing Step never stops the commit; stopped becomes true only once Step has returned
    // false.
    stopped = progress.Step && !progress.Step();
    return !stopped;
  };
  ui::Current().SetBusyCursor(true);
  // An empty list commits nothing and counts as written.
  const int failed = group.empty() ? -1 : CommitTogether(group, goOn);
  ui::Current().SetBusyCursor(false);
  if (progress.Done) progress.Done();
  if (failed < 0) return TExportWrite::kWritten;
  if (stopped) {
    ShowMsgTr("Esportazione dati interrotta: nessun file scritto");
    return TExportWrite::kStopped;
  }
  std::string text = Translate("Impossibile scrivere il file") + ": " + group[static_cast<std::size_t>(failed)]->Path();
  if (const std::string why = FileFailureReason(); !why.empty()) text += " (" + why + ")";
  ShowError(text + "\n" + Translate("Esportazione dati non eseguita, nessun file scritto"));
  return TExportWrite::kFailed;
}

}  // namespace talvem
