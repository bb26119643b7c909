/*
 * Shows a text file in a memo for viewing or editing. ShowTextFileEditor creates TFormAgg, calls
 * Prepare to fill the memo, set its font and show or hide OK and Stampa, then runs it modally;
 * only when OK closed it are the memo's lines passed to SaveEditedTextLines. Prepare also clears
 * saveRequested_ and records fontName_, which StampaClick hands to PrintTextLines together with
 * the window title.
 */
#include "settings/ui/TgVisAgg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <optional>

#include "core/TgInterp.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "settings/TgVisAgg.h"

namespace talvem {
namespace {

constexpr const char* kFixedFont = "Courier";
constexpr int kFixedFontPixels = 13;

// No button is auto-default, and each is at least 90 pixels wide.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setMinimumWidth(90);
  return b;
}

}  // namespace

TFormAgg::TFormAgg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormAgg");
  resize(640, 480);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  // Without wrapping, each file line stays on one row of the memo, which keeps columns aligned in
  // the fixed font.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout();
  BitBtn_Chiudi = MakeButton(this, "BitBtn_Chiudi", "Chiudi");
  BitBtn_OK = MakeButton(this, "BitBtn_OK", "OK");
  BitBtn_Stampa = MakeButton(this, "BitBtn_Stampa", "Stampa");
  buttons->addWidget(BitBtn_OK);
  buttons->addWidget(BitBtn_Chiudi);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn_Stampa);
  layout->addLayout(buttons);

  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // OK sets saveRequested_ before accept; Chiudi and the title-bar close leave it false, so
  // nothing is saved.
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    saveRequested_ = true;
    accept();
  });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
}

void TFormAgg::Prepare(const std::string& caption, const std::string& fileName, bool editable, bool keepFixedFont,
                       bool printable) {
  TranslateFormControls(this);
  setWindowTitle(ToQ(caption));
  Memo1->clear();
  // When the file cannot be read the memo holds the caption as its only line; a readable empty
  // file gives an empty memo.
  const std::optional<std::vector<std::string>> lines = ReadTextLines(fileName);
  QStringList text;
  if (lines) {
    for (const std::string& line : *lines) text << ToQ(line);
  } else {
    text << ToQ(caption);
  }
  Memo1->setPlainText(text.join(QLatin1Char('\n')));
  if (keepFixedFont) {
    QFont font(MapFontFamily(kFixedFont));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kFixedFontPixels);
    Memo1->setFont(font);
    // The font's name is kept because printing is given this name rather than the memo's QFont.
    fontName_ = kFixedFont;
  } else {
    Memo1->setFont(BitBtn_Chiudi->font());
    fontName_ = FromQ(BitBtn_Chiudi->font().family());
  }
  Memo1->setReadOnly(!editable);
  setProperty("HelpContext", editable ? 23 : 11);
  BitBtn_OK->setVisible(editable);
  BitBtn_Stampa->setVisible(printable);
  // Reset here so that a form prepared again does not keep an earlier OK.
  saveRequested_ = false;
}

std::vector<std::string> TFormAgg::Lines() const {
  std::vector<std::string> lines;
  // An empty document still has one block, so without this check an empty memo would give one
  // empty line instead of none.
  if (Memo1->document()->isEmpty()) return lines;
  // Each text block is one line; text ending in a line break yields a last empty line.
  for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next()) lines.push_back(FromQ(b.text()));
  return lines;
}

void TFormAgg::StampaClick() {
  // Nothing is printed when the printer choice is cancelled.
  if (!ChoosePrinter(this)) return;
  PrintTextLines(FromQ(windowTitle()), Lines(), fontName_);
}

int TFormAgg::ShowModalForm() { return ShowFormModal(*this); }

void ShowTextFileEditor(const std::string& caption, const std::string& fileName, bool editable, bool keepFixedFont,
                        bool printable) {
  TFormAgg form(QApplication::activeWindow());
  form.Prepare(caption, fileName, editable, keepFixedFont, printable);
  form.ShowModalForm();
  if (form.SaveRequested()) SaveEditedTextLines(fileName, form.Lines());
}

}  // namespace talvem
