/*
 * Builds the program's Qt file dialogs and points a print dialog's file browser at them.
 * NewFileDialog returns an owned, non-native dialog that is set up according to its mode.
 * UseProgramFileDialogForPrintFile finds the print dialog's child widgets by object name and
 * rewires the browse button. Each click then opens a save-mode NewFileDialog and writes the chosen
 * name back into the file box.
 */
#include "platform/qt/FileDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QToolButton>

#include "platform/qt/QtUi.h"

namespace talvem::ui {

std::unique_ptr<QFileDialog> NewFileDialog(QWidget* parent, const QString& title, const QString& folder,
                                           const QString& filter, FileDialogMode mode) {
  auto dialog = std::make_unique<QFileDialog>(parent, title, folder, filter);
  // Qt's own dialog, where ReadOnly holds: a desktop's dialog ignores it.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::ReadOnly);
  switch (mode) {
    case FileDialogMode::kOpenFile:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogMode::kOpenFiles:
      dialog->setAcceptMode(QFileDialog::AcceptOpen);
      dialog->setFileMode(QFileDialog::ExistingFiles);
      break;
    case FileDialogMode::kSaveFile:
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setFileMode(QFileDialog::AnyFile);
      // The caller asks, once the name has its final extension.
      dialog->setOption(QFileDialog::DontConfirmOverwrite);
      break;
    // No accept mode is set here, so a folder dialog keeps Qt's default of AcceptOpen.
    case FileDialogMode::kFolder:
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  return dialog;
}

void UseProgramFileDialogForPrintFile(QPrintDialog& dialog) {
  auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  // Both children are found by object name; if either is missing, the print dialog keeps its own
  // browser unchanged.
  if (!browse || !box) return;
  // Qt's browser is a dialog of its own that deletes and renames.
  QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
  // The connection's context object is the print dialog, which also holds the line edit, so both
  // captures live as long as the connection.
  QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, box] {
    const QFileInfo current(box->text());
    auto chooser = NewFileDialog(&dialog, QCoreApplication::translate("QPrintDialog", "Print To File ..."),
                                 current.absolutePath(), QString(), FileDialogMode::kSaveFile);
    // The current name is preselected only when the box holds one.
    if (!box->text().isEmpty()) chooser->selectFile(current.fileName());
    if (ExecModal(*chooser) != QDialog::Accepted) return;
    const QStringList files = chooser->selectedFiles();
    // A cancelled or empty choice leaves both the box and the printer selection untouched.
    if (files.isEmpty() || files.front().isEmpty()) return;
    box->setText(files.front());
    // As Qt's browser does: the output is the file (the last printer entry).
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")); printers && printers->count() > 0)
      printers->setCurrentIndex(printers->count() - 1);
  });
}

}  // namespace talvem::ui
