/*
 * Builds the fixed-size "Leggi" dialog, which asks for one line of text and can instead return the
 * hidden-field marker. Prepare fills the window title and label, translates the other texts, and
 * sets the field and check box from the given value. AskTextForm then runs the form modally and
 * reads Answer only after "OK". Typing in the field unticks the check box, and the paste buttons
 * copy the clipboard into the field. InstallAskTextDialog registers AskTextForm as the dialog for
 * text questions.
 */
#include "core/ui/TgLegTxt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "core/TgInterp.h"
#include "core/TgLegTxt.h"
#include "platform/qt/GradientPanel.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"

namespace talvem {
namespace {

// The constructor places every widget by absolute coordinates taken from these sizes, so the
// button panel runs from y = 140 - 41 = 99 to the bottom edge.
constexpr int kClientWidth = 430;
constexpr int kClientHeight = 140;
constexpr int kPanelHeight = 41;
// The hints stay in Italian because Prepare passes them to Translate; the constructor shows them
// untranslated until then.
constexpr const char* kIncHint = "Incolla il contenuto degli appunti";
constexpr const char* kIncVaiHint =
    "\"Incolla e vai\" - Incolla il contenuto degli appunti e conferma con \"OK\"";

// All buttons sit on one row at y = 8 inside the panel; autoDefault is off so that Enter reaches
// only the default button.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int width) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, 8, width, 25);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFormLeggiStr::TFormLeggiStr(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormLeggiStr");
  setWindowTitle(QStringLiteral("Leggi"));
  setFixedSize(kClientWidth, kClientHeight);

  LabeledEdit1Label = new QLabel(this);
  LabeledEdit1Label->setObjectName("LabeledEdit1Label");
  LabeledEdit1Label->setTextFormat(Qt::PlainText);
  // kClientWidth - 32 = 398 leaves a 16-pixel margin on each side; the edit box and check box
  // below use the same width.
  LabeledEdit1Label->setGeometry(16, 12, kClientWidth - 32, 16);

  LabeledEdit1 = new QLineEdit(this);
  LabeledEdit1->setObjectName("LabeledEdit1");
  LabeledEdit1->setGeometry(16, 30, kClientWidth - 32, 22);
  // With the buddy set, the label's mnemonic moves focus into the edit box.
  LabeledEdit1Label->setBuddy(LabeledEdit1);

  CheckBox1 = new QCheckBox(ToQ("Non visualizzare il campo"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(16, 62, kClientWidth - 32, 20);

  Panel1 = new VerticalGradient(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);
  BitBtn1 = MakeButton(Panel1, "BitBtn1", "OK", 11, 75);
  BitBtn2 = MakeButton(Panel1, "BitBtn2", "Annulla", 92, 75);
  Button_Inc = MakeButton(Panel1, "Button_Inc", "Incolla", 222, 90);
  Button_Inc->setToolTip(ToQ(kIncHint));
  Button_IncVai = MakeButton(Panel1, "Button_IncVai", "Incolla e vai", 318, 100);
  Button_IncVai->setToolTip(ToQ(kIncVaiHint));
  // Enter in the edit box confirms.
  BitBtn1->setDefault(true);

  // OK and Annulla only close the dialog; the caller reads Answer afterwards.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Inc, &QPushButton::clicked, this, &TFormLeggiStr::Button_IncClick);
  connect(Button_IncVai, &QPushButton::clicked, this, &TFormLeggiStr::Button_IncVaiClick);
  connect(LabeledEdit1, &QLineEdit::textChanged, this, &TFormLeggiStr::LabeledEdit1Change);
}

void TFormLeggiStr::Prepare(const std::string& caption, const std::string& label, const std::string& value,
                            bool allowHide) {
  setWindowTitle(ToQ(caption));
  LabeledEdit1Label->setText(ToQ(label));
  BitBtn1->setText(ToQ(Translate("OK")));
  BitBtn2->setText(ToQ(Translate("Annulla")));
  CheckBox1->setText(ToQ(Translate("Non visualizzare il campo")));
  Button_Inc->setText(ToQ(Translate("Incolla")));
  Button_Inc->setToolTip(ToQ(Translate(kIncHint)));
  Button_IncVai->setText(ToQ(Translate("Incolla e vai")));
  Button_IncVai->setToolTip(ToQ(Translate(kIncVaiHint)));

  // The box is ticked from value even when it is hidden, so a marker value comes back as the
  // marker unless the user types something.
  CheckBox1->setVisible(allowHide);
  const bool hidden = value == kHiddenValueMarker;
  CheckBox1->setChecked(hidden);
  LabeledEdit1->setText(hidden ? QString() : ToQ(value));
  LabeledEdit1->setFocus();
}

std::string TFormLeggiStr::Answer() const {
  // An empty field also gives the marker, so clearing the text has the same effect as ticking the
  // box.
  if (CheckBox1->isChecked() || LabeledEdit1->text().isEmpty()) return kHiddenValueMarker;
  return FromQ(LabeledEdit1->text());
}

int TFormLeggiStr::ShowModalForm() { return ui::ExecModal(*this); }

void TFormLeggiStr::LabeledEdit1Change(const QString& text) {
  // Typed text takes precedence over a ticked box. Empty text leaves the box alone, which is why
  // the empty field that Prepare sets for the marker keeps it ticked.
  if (CheckBox1->isChecked() && !text.isEmpty()) CheckBox1->setChecked(false);
}

// setText fires textChanged, so pasting non-empty clipboard text also unticks the box.
void TFormLeggiStr::Button_IncClick() { LabeledEdit1->setText(ToQ(shell::ClipboardText())); }

void TFormLeggiStr::Button_IncVaiClick() {
  Button_IncClick();
  // After the paste the form closes as accepted; an empty clipboard therefore gives the marker as
  // the answer.
  accept();
}

std::string AskTextForm(const std::string& caption, const std::string& label, const std::string& value,
                        bool allowHide) {
  TFormLeggiStr form(QApplication::activeWindow());
  form.Prepare(caption, label, value, allowHide);
  // Any result other than Accepted, including closing the window, returns the caller's value
  // untouched.
  if (form.ShowModalForm() != QDialog::Accepted) return value;
  return form.Answer();
}

void InstallAskTextDialog() { SetAskTextDialog(&AskTextForm); }

}  // namespace talvem
