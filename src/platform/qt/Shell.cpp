/*
 * Checks each open request and hands it to QDesktopServices, and reads and writes the clipboard
 * text through QGuiApplication. A local path must name an existing file or folder, a web address
 * must use https, and a mail address must use mailto with a non-empty path. Each request that
 * passes is stored in gLastOpened before anything starts, so in record-only mode a test reads the
 * request back and gets gRecordedAnswer instead of a launched program.
 */
#include "platform/qt/Shell.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"

namespace talvem::shell {
namespace {
bool gRecordOnly = false;
bool gRecordedAnswer = true;
std::string gLastOpened;
}  // namespace

void SetRecordOnly(bool on) {
  gRecordOnly = on;
  // Switching record-only mode on or off puts the answer back to true, so one test's false answer
  // does not carry into the next.
  gRecordedAnswer = true;
}
void SetRecordedAnswer(bool opened) { gRecordedAnswer = opened; }
const std::string& LastOpened() { return gLastOpened; }
void ClearLastOpened() { gLastOpened.clear(); }

bool OpenDocument(const std::string& path) {
  // A refused request returns before gLastOpened changes, so LastOpened still shows the previous
  // accepted request.
  if (!fs::FileExists(path) && !fs::DirectoryExists(path)) return false;
  const std::string os = fs::OsPath(path);
  gLastOpened = path;
  if (gRecordOnly) return gRecordedAnswer;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(os.c_str())));
}

bool OpenWebPage(const std::string& url) {
  const QUrl u(ToQ(url));
  if (!u.isValid() || u.scheme() != QLatin1String("https")) return false;
  gLastOpened = url;
  if (gRecordOnly) return gRecordedAnswer;
  return QDesktopServices::openUrl(u);
}

bool OpenMailAddress(const std::string& mailto) {
  const QUrl u(ToQ(mailto));
  if (!u.isValid() || u.scheme() != QLatin1String("mailto") || u.path().isEmpty()) return false;
  gLastOpened = mailto;
  if (gRecordOnly) return gRecordedAnswer;
  return QDesktopServices::openUrl(u);
}

std::string ClipboardText() {
  if (auto* cb = QGuiApplication::clipboard()) return FromQ(cb->text());
  return {};
}

void SetClipboardText(const std::string& text) {
  if (auto* cb = QGuiApplication::clipboard()) cb->setText(ToQ(text));
}

}  // namespace talvem::shell
