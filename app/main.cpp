// Program entry: the application object, then the program with its
// command-line arguments (a mode word, "AUTOIMPORT" or a file to open).
#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/ProgramHome.h"
#include "platform/qt/QtText.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(talvem::FromQ(all[i]));
  // A new program folder gets the delivered documents; the user's own copies stay.
  talvem::SeedProgramFolder(talvem::ShippedFilesFolder(), talvem::ResolveProgramFolder());
  return talvem::RunTalvem(arguments);
}
