// RTF documents (help pages, notes): read, written and read again.
#include <QGuiApplication>
#include <QTextDocument>

#include "FuzzHarness.h"
#include "platform/qt/Rtf.h"

namespace talvem::fuzz {

int Rtf(const std::uint8_t* data, std::size_t size) {
  if (size > 100000) return 0;
#ifdef TALVEM_LIBFUZZER
  // Under libFuzzer one offscreen QGuiApplication is made for the whole process; argc and argv are
  // static because the application keeps references to them.
  static int argc = 1;
  static char arg0[] = "fuzz_rtf";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
#endif
  QTextDocument doc;
  RtfToDocument(AsText(data, size), doc);
  // The document is written back to RTF and read again, so the writer's output is parsed too;
  // nothing is compared.
  const std::string again = DocumentToRtf(doc);
  QTextDocument back;
  RtfToDocument(again, back);
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Rtf)
