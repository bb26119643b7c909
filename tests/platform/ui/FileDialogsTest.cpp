// The program's file and folder dialogs change nothing on disk: every mode is
// Qt's own dialog, read-only, whose list offers no delete, rename or new
// folder and takes no Delete key; the print dialog's "..." names its output
// file through such a dialog, not through Qt's own browser.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Converts a program path to the operating system's form through fs::OsPath and reads its bytes as
// UTF-8.
QString OsQ(const std::string& path) { return QString::fromUtf8(fs::OsPath(path).c_str()); }

// Each test gets a fresh temporary folder holding two files and one subfolder, so every dialog has
// entries it could delete or rename.
class FileDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(tmp_.File("QelLog.dat"), "accessi");
    test::WriteBytes(tmp_.File("Materiali.TdM"), "tabella");
    ASSERT_TRUE(fs::CreateDirectory(tmp_.File("Sys")));
  }
  // Folders get a trailing "/", so an entry turned from a file into a folder, or back, still shows
  // up as a difference when two snapshots are compared.
  std::vector<std::string> Entries() const {
    std::vector<std::string> all = fs::ListFiles(tmp_.Path());
    for (const std::string& f : fs::ListFolders(tmp_.Path())) all.push_back(f + "/");
    return all;
  }
  test::TempFolder tmp_;
};

TEST_F(FileDialogs, EveryModeIsReadOnlyAndItsListDeletesRenamesAndMakesNothing) {
  using M = ui::FileDialogMode;
  struct Case {
    M mode;
    QFileDialog::FileMode fileMode;
    QFileDialog::AcceptMode acceptMode;
  };
  // Each program mode is paired with the Qt file mode and accept mode that NewFileDialog must give
  // it.
  const Case cases[] = {{M::kOpenFile, QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
                        {M::kOpenFiles, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen},
                        {M::kSaveFile, QFileDialog::AnyFile, QFileDialog::AcceptSave},
                        {M::kFolder, QFileDialog::Directory, QFileDialog::AcceptOpen}};
  const std::vector<std::string> before = Entries();
  for (const Case& c : cases) {
    // The mode is printed as an integer, so a failure names its case.
    SCOPED_TRACE(static_cast<int>(c.mode));
    const auto dialog = ui::NewFileDialog(nullptr, QStringLiteral("Scegli"), OsQ(tmp_.Path()), {}, c.mode);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->fileMode(), c.fileMode);
    EXPECT_EQ(dialog->acceptMode(), c.acceptMode);
    EXPECT_EQ(dialog->testOption(QFileDialog::ShowDirsOnly), c.mode == M::kFolder);
    dialog->show();
    QTest::qWait(50);  // the list is filled from another thread
    // These are Qt's internal object names; an action the dialog lacks has nothing to check.
    for (const char* name : {"qt_rename_action", "qt_delete_action"}) {
      auto* action = dialog->findChild<QAction*>(QString::fromLatin1(name));
      if (action) EXPECT_FALSE(action->isEnabled()) << name;
    }
    if (auto* newFolder = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton")))
      EXPECT_FALSE(newFolder->isEnabled());
    // The Delete key and the rename key on an entry of the list.
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    // A folder dialog lists only folders, so it selects "Sys"; every other mode selects the data
    // file.
    dialog->selectFile(OsQ(c.mode == M::kFolder ? tmp_.File("Sys") : tmp_.File("QelLog.dat")));
    QTest::qWait(50);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::qWait(50);
    // No name opens for editing in place.
    const auto edits = dialog->findChildren<QLineEdit*>().size();
    QTest::keyClick(list, Qt::Key_F2);
    // Fires the rename action directly as well as through F2, so both routes to renaming are
    // covered.
    QMetaObject::invokeMethod(dialog->findChild<QAction*>(QStringLiteral("qt_rename_action")), "trigger");
    EXPECT_EQ(dialog->findChildren<QLineEdit*>().size(), edits);
    dialog->reject();
    // After the dialog closes, the folder listing and the file's bytes must match what they were
    // before the dialog opened.
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(test::ReadBytes(tmp_.File("QelLog.dat")), "accessi");
  }
}

TEST_F(FileDialogs, ThePrintDialogNamesItsFileThroughTheProgramsReadOnlyDialog) {
  QPrinter& printer = ProgramPrinter().Printer();
  const std::string chosen = tmp_.File("Stampa.pdf");
  bool readOnly = false, dialogOfOurs = false;
  std::string box;
  // The handler runs on the print dialog and installs a second handler for the file dialog that
  // the "..." button opens.
  test::OnNextDialog([&](QDialog& d) {
    ASSERT_NE(dynamic_cast<QPrintDialog*>(&d), nullptr);
    auto* browse = test::Child<QToolButton>(&d, "fileBrowser");
    ASSERT_NE(browse, nullptr) << "the dialog's \"...\"";
    // The output to a file: the last entry of the printers.
    auto* printers = test::Child<QComboBox>(&d, "printers");
    ASSERT_NE(printers, nullptr);
    // Selecting the last printer entry switches the dialog to output to a file, the mode the "..."
    // button serves.
    printers->setCurrentIndex(printers->count() - 1);
    test::OnNextDialog([&](QDialog& files) {
      auto* fd = qobject_cast<QFileDialog*>(&files);
      ASSERT_NE(fd, nullptr);
      dialogOfOurs = true;
      readOnly = fd->testOption(QFileDialog::ReadOnly) && fd->testOption(QFileDialog::DontUseNativeDialog);
      fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(OsQ(chosen));
      files.accept();
    });
    // The click runs the nested handler. The filename box then shows the path typed into the file
    // dialog.
    QTest::mouseClick(browse, Qt::LeftButton);
    box = FromQ(test::Child<QLineEdit>(&d, "filename")->text());
    // The print dialog is rejected, so nothing is printed and the chosen file must not exist.
    d.reject();
  });
  ChoosePrinter(nullptr);
  EXPECT_TRUE(dialogOfOurs) << "Qt's own browser was shown";
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(box, chosen);
  EXPECT_FALSE(fs::FileExists(chosen));
  // The program printer is shared, so its output name is cleared for the tests that follow.
  printer.setOutputFileName(QString());
}

}  // namespace
}  // namespace talvem
