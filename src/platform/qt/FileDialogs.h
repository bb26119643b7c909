#pragma once
// The program's standard file and folder dialogs, made in one place. Every
// one is Qt's own dialog (a desktop's dialog would offer its own delete and
// rename) with a list that changes nothing on disk: no "Delete", no
// "Rename", no name edited in place, no Delete key, no new folder. Files are
// deleted only by the program's own commands, behind the guard of its files.
#include <QString>
#include <memory>

class QFileDialog;
class QPrintDialog;
class QWidget;

namespace talvem::ui {

enum class FileDialogMode {
  kOpenFile,   // one existing file
  kOpenFiles,  // one or more existing files
  kSaveFile,   // a name to write, existing or not (asked about by the caller)
  kFolder,     // an existing folder; only folders are shown
};

// A dialog of the mode, starting in the folder, with the filter in Qt's form
// ("File pnl (*.pnl);;Tutti (*.*)", empty for every file).
std::unique_ptr<QFileDialog> NewFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                           const QString& filter, FileDialogMode mode);

// The print dialog's "..." names the output file through NewFileDialog in
// place of Qt's own browser: the name chosen goes into the dialog's file box
// and the output becomes the file. Nothing happens to a dialog without them.
void UseProgramFileDialogForPrintFile(QPrintDialog& dialog);

}  // namespace talvem::ui
