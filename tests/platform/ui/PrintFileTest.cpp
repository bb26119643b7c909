// A print to a file passes the check of gPrintFileHooks before anything is
// drawn: the print dialog confirmed with a refused file stays open and the
// printer keeps its earlier output; a job to a refused file (or to any file
// while there is no check) draws and writes nothing; a document printed to
// an ordinary file is a whole PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class PrintFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gPrintFileHooks;
    // Refuses every file whose name holds "Riservato".
    gPrintFileHooks.RefusesFile = [this](const std::string& path) {
      checked_.push_back(path);
      return path.find("Riservato") != std::string::npos;
    };
  }
  void TearDown() override {
    gPrintFileHooks = saved_;
    ProgramPrinter().Printer().setOutputFileName(QString());
  }

  TgPrintFileHooks saved_;
  std::vector<std::string> checked_;
  test::TempFolder tmp_;
};

// The dialog's own "print to file": the name typed in its file box, then OK.
void ConfirmPrintToFile(QDialog& d, const std::string& path) {
  auto* box = d.findChild<QLineEdit*>(QStringLiteral("filename"));
  ASSERT_NE(box, nullptr) << "the dialog's file box";
  box->setText(ToQ(path));
  d.accept();
}

TEST_F(PrintFile, TheDialogConfirmedWithARefusedFileStaysOpenAndThePrinterKeepsItsEarlierOutput) {
  QPrinter& printer = ProgramPrinter().Printer();
  const std::string earlier = tmp_.File("Prima.pdf");
  const std::string refused = tmp_.File("Riservato.dat");
  const std::string ordinary = tmp_.File("Seconda.pdf");
  printer.setOutputFileName(ToQ(earlier));

  bool stillOpen = false;
  test::OnNextDialog([&](QDialog& d) {
    ASSERT_NE(dynamic_cast<QPrintDialog*>(&d), nullptr);
    ConfirmPrintToFile(d, refused);
    stillOpen = d.isVisible();
  });
  EXPECT_FALSE(ChoosePrinter(nullptr));
  EXPECT_TRUE(stillOpen) << "the dialog asks again";
  EXPECT_EQ(checked_, std::vector<std::string>{refused});
  EXPECT_EQ(FromQ(printer.outputFileName()), earlier);
  EXPECT_FALSE(fs::FileExists(refused));

  test::OnNextDialog([&](QDialog& d) { ConfirmPrintToFile(d, ordinary); });
  EXPECT_TRUE(ChoosePrinter(nullptr));
  EXPECT_EQ(FromQ(printer.outputFileName()), ordinary);
}

TEST_F(PrintFile, AJobToARefusedFileDrawsAndWritesNothing) {
  const std::string refused = tmp_.File("Riservato.dat");
  const std::string other = tmp_.File("Altro.pdf");
  test::WriteBytes(refused, "utenti");
  test::WriteBytes(other, "vecchio");
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  QtPrinterDevice printer(qprinter);
  QTextDocument document(QStringLiteral("Pagina della guida"));
  const std::function<bool()> beginDoc = [&] { return printer.BeginDoc("Stampa"); };
  const std::function<bool()> printDocument = [&] { return printer.PrintDocument(document, "Stampa"); };
  const struct {
    const char* what;
    const std::function<bool()>& job;
    bool withCheck;
    std::string file;
  } cases[] = {{"BeginDoc, refused", beginDoc, true, refused},
               {"PrintDocument, refused", printDocument, true, refused},
               // Without a check no print goes to a file at all.
               {"BeginDoc, no check", beginDoc, false, other},
               {"PrintDocument, no check", printDocument, false, other}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.withCheck) gPrintFileHooks = {};
    qprinter.setOutputFileName(ToQ(c.file));
    EXPECT_FALSE(c.job());
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.GetCanvas(), nullptr);
    EXPECT_EQ(printer.Failure(), c.file);
    EXPECT_EQ(test::ReadBytes(refused), "utenti");
    EXPECT_EQ(test::ReadBytes(other), "vecchio");
    EXPECT_EQ(fs::ListFiles(tmp_.Path()), (std::vector<std::string>{"Altro.pdf", "Riservato.dat"}));
  }
}

TEST_F(PrintFile, ADocumentPrintedToAnOrdinaryFileReplacesItWithAWholePdf) {
  const std::string pdf = tmp_.File("Guida.pdf");
  test::WriteBytes(pdf, "%PDF-1.4 vecchio");
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  qprinter.setOutputFileName(ToQ(pdf));
  QtPrinterDevice printer(qprinter);
  QTextDocument document;
  document.setHtml(QStringLiteral("<p>Pagina della guida</p>"));
  ASSERT_TRUE(printer.PrintDocument(document, "Guida"));
  EXPECT_EQ(printer.Failure(), "");
  EXPECT_EQ(checked_, std::vector<std::string>{pdf});
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), std::vector<std::string>{"Guida.pdf"});
  EXPECT_EQ(FromQ(qprinter.outputFileName()), pdf) << "the printer keeps the name the user gave";
  const test::ToolRun text = test::RunTool(QStringLiteral("pdftotext"), {ToQ(pdf), QStringLiteral("-")});
  ASSERT_TRUE(text.started) << "pdftotext missing";
  EXPECT_TRUE(text.out.contains(QStringLiteral("Pagina della guida"))) << text.out.toStdString();

  // A folder that is not there: the job fails, says which file, and leaves nothing.
  const std::string missing = tmp_.File("manca") + "/Guida.pdf";
  qprinter.setOutputFileName(ToQ(missing));
  EXPECT_FALSE(printer.PrintDocument(document, "Guida"));
  EXPECT_EQ(printer.Failure().rfind(missing, 0), 0u) << printer.Failure();
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), std::vector<std::string>{"Guida.pdf"});
}

// The job's temporary is made new beside the file by the platform, never
// under a name of the printer's own: links put at the names a job once used
// ("<name>.<process>.tmp~") lead nowhere, and the file outside they point at
// keeps its bytes. A print through a link to an ordinary file writes the file
// the link reaches and keeps the link, as every save does.
TEST_F(PrintFile, AJobOpensNoPlantedNameAndWritesThroughALinkToTheFileItReaches) {
  test::TempFolder outside;
  const std::string users = outside.File("QelPkey.dat");
  const std::string reached = outside.File("Stampa vera.pdf");
  test::WriteBytes(users, "utenti");
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  QtPrinterDevice printer(qprinter);
  QTextDocument document(QStringLiteral("Pagina della guida"));
  const struct {
    const char* what;
    bool throughLink;
  } cases[] = {{"an ordinary name", false}, {"a link to an ordinary file", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = tmp_.File(c.throughLink ? "Collegata.pdf" : "Stampa.pdf");
    if (c.throughLink) ASSERT_EQ(::symlink(reached.c_str(), pdf.c_str()), 0);
    const std::string pid = std::to_string(::getpid());
    for (const std::string& old : {pdf + "." + pid + ".tmp~", pdf + ".tmp", reached + "." + pid + ".tmp~"}) {
      ::unlink(old.c_str());
      ASSERT_EQ(::symlink(users.c_str(), old.c_str()), 0);
    }
    qprinter.setOutputFileName(ToQ(pdf));
    ASSERT_TRUE(printer.BeginDoc("Stampa")) << printer.Failure();
    printer.GetCanvas()->TextOut(100, 100, "Pagina");
    ASSERT_TRUE(printer.EndDoc()) << printer.Failure();
    EXPECT_EQ(test::ReadBytes(users), "utenti");
    const std::string written = test::ReadBytes(c.throughLink ? reached : pdf);
    EXPECT_EQ(written.rfind("%PDF", 0), 0u);
    if (c.throughLink) {
      struct stat st;
      ASSERT_EQ(::lstat(pdf.c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
    }
    EXPECT_EQ(FromQ(qprinter.outputFileName()), pdf);
  }
}

}  // namespace
}  // namespace talvem
