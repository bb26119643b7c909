#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <vector>

#include "platform/qt/QtText.h"

namespace talvem::ui {
namespace {
std::deque<ModalHandler> gHandlers;
bool gTestMode = false;
int gUnhandled = 0;
std::vector<QDialog*> gOpen;

QString AppTitle() {
  const QString n = QCoreApplication::applicationName();
  return n.isEmpty() ? QStringLiteral("Talvem") : n;
}
}  // namespace

void QueueModalHandler(ModalHandler handler) { gHandlers.push_back(std::move(handler)); }
void SetModalTestMode(bool on) { gTestMode = on; }
bool ModalTestMode() { return gTestMode; }
int UnhandledModalCount() { return gUnhandled; }
void ClearModalHandlers() {
  gHandlers.clear();
  gUnhandled = 0;
}
QDialog* CurrentModal() { return gOpen.empty() ? nullptr : gOpen.back(); }

int ExecModal(QDialog& dialog) {
  gOpen.push_back(&dialog);
  struct Pop {
    ~Pop() { gOpen.pop_back(); }
  } pop;
  if (!gTestMode) return dialog.exec();
  if (gHandlers.empty()) {
    ++gUnhandled;
    dialog.setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  ModalHandler handler = std::move(gHandlers.front());
  gHandlers.pop_front();
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  QCoreApplication::processEvents();
  handler(dialog);
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

void QtBackend::MessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, AppTitle(), ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  ExecModal(box);
}

bool QtBackend::ConfirmOk(const std::string& text) {
  QMessageBox box(QMessageBox::Question, AppTitle(), ToQ(text), QMessageBox::Ok | QMessageBox::No,
                  QApplication::activeWindow());
  return ExecModal(box) == QMessageBox::Ok;
}

int QtBackend::Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) {
  QMessageBox box(QMessageBox::Question, caption.empty() ? AppTitle() : ToQ(caption), ToQ(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  auto* yes = box.addButton(QStringLiteral("Si"), QMessageBox::YesRole);
  auto* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
  QPushButton* all = showAll ? box.addButton(QStringLiteral("Tutti"), QMessageBox::YesRole) : nullptr;
  if (showCancel) box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
  ExecModal(box);
  auto* clicked = box.clickedButton();
  if (clicked == yes) return kYes;
  if (clicked == no) return kNo;
  if (all && clicked == all) return kAll;
  return kCancel;
}

void QtBackend::Notice(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, caption.empty() ? AppTitle() : ToQ(caption), ToQ(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  ExecModal(box);
}

void QtBackend::Beep() { QApplication::beep(); }

void QtBackend::ProcessEvents() { QCoreApplication::processEvents(); }

void QtBackend::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace talvem::ui
