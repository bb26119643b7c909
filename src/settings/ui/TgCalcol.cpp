/*
 * Builds and runs the calculator dialog. It has an editable expression combo, a read-only result
 * field, a keypad laid out either simply or scientifically, memory keys, and a tape of past
 * calculations kept between sessions. Keys only edit the expression text. Calculate evaluates it
 * with EvalCalcExpression, shows the result, appends tape lines and adds the expression to the
 * combo's list. Handlers share lastResult_, memory_ and error_, plus the flags FormClose uses to
 * decide whether to save the tape. ShowCalculator fixes the order: Prepare, the modal run,
 * FormClose, then ResultText when the result was handed back.
 */
#include "settings/ui/TgCalcol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterpForm.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"
#include "settings/SettingsServices.h"
#include "settings/TgCalcol.h"

namespace talvem {
namespace {

// Every control is placed by hand for this width; setFixedSize in LayoutKeypad uses it.
constexpr int kFormWidth = 430;
// This is the first keypad row's y, just below the options row, which ends at 72 + 24 = 96.
constexpr int kKeypadTop = 104;
constexpr const char* kCopyHint = "Copia il risultato negli \"Appunti di windows\"";

// The object name finds the key in Keys; text is both its caption and what it appends.
struct KeyDef {
  const char* name;
  const char* text;
};

// The keys that append their text, in the order of the scientific keypad
// (four to a row); the simple keypad shows the first sixteen.
constexpr KeyDef kAppendKeys[] = {
    {"Button_7", "7"},           {"Button_8", "8"},           {"Button_9", "9"},          {"Button_Diviso", "/"},
    {"Button_4", "4"},           {"Button_5", "5"},           {"Button_6", "6"},          {"Button_Per", "*"},
    {"Button_1", "1"},           {"Button_2", "2"},           {"Button_3", "3"},          {"Button_Meno", "-"},
    {"Button_0", "0"},           {"Button_Virgola", ","},     {"Button_Percento", "%"},   {"Button_Piu", "+"},
    {"Button_ParAperta", "("},   {"Button_ParChiusa", ")"},   {"Button_QuadAperta", "["}, {"Button_QuadChiusa", "]"},
    {"Button_GraffAperta", "{"}, {"Button_GraffChiusa", "}"}, {"Button_Potenza", "^"},    {"Button_PI", "PI"},
};
// The first sixteen keys are the four rows of digits, comma, percent and the four operations.
constexpr int kSimpleKeys = 16;

// Two to a row.
constexpr const char* kFunctionKeys[] = {"SIN", "COS",  "SSIN", "SCOS", "ARCTAN", "ABS",
                                         "SQR", "SQRT", "LOG",  "LN",   "EXP",    "FATT"};

QPushButton* MakeButton(QWidget* parent, const std::string& name, const std::string& caption) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(ToQ(name));
  b->setAutoDefault(false);
  return b;
}

// A key of the keypad leaves the focus in the expression.
QPushButton* MakeKey(QWidget* parent, const std::string& name, const std::string& caption) {
  QPushButton* b = MakeButton(parent, name, caption);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// Joining with "\n" gives one line per element after setPlainText. An empty tape gives empty text,
// which FormClose reads back as no lines.
QString JoinLines(const std::vector<std::string>& lines) {
  QStringList q;
  for (const std::string& line : lines) q << ToQ(line);
  return q.join(QLatin1Char('\n'));
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption) {
  auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

void FillCombo(QComboBox* combo, const std::vector<std::string>& items) {
  // Clearing first lets Prepare refill the combo without duplicates.
  combo->clear();
  for (const std::string& item : items) combo->addItem(ToQ(item));
}

}  // namespace

TFormCalc::TFormCalc(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormCalc");
  setWindowTitle(QStringLiteral("Calcolatrice"));

  ComboBox_Espr = new QComboBox(this);
  ComboBox_Espr->setObjectName("ComboBox_Espr");
  ComboBox_Espr->setEditable(true);
  // The list takes only what was calculated.
  ComboBox_Espr->setInsertPolicy(QComboBox::NoInsert);
  ComboBox_Espr->setGeometry(8, 8, 352, 26);
  Button_CancEspr = MakeKey(this, "Button_CancEspr", "CE");
  Button_CancEspr->setToolTip(QStringLiteral("Cancella l'espressione"));
  Button_CancEspr->setGeometry(364, 8, 60, 26);

  Edit_Ris = new QLineEdit(this);
  Edit_Ris->setObjectName("Edit_Ris");
  Edit_Ris->setReadOnly(true);
  Edit_Ris->setAlignment(Qt::AlignRight);
  Edit_Ris->setGeometry(8, 40, 280, 26);
  Button_CopiaRis = MakeKey(this, "Button_CopiaRis", "Copia");
  Button_CopiaRis->setToolTip(ToQ(kCopyHint));
  Button_CopiaRis->setGeometry(292, 40, 64, 26);
  Button_RiportaRis = MakeKey(this, "Button_RiportaRis", "Ris");
  Button_RiportaRis->setToolTip(QStringLiteral("Riporta il risultato nell'espressione"));
  Button_RiportaRis->setGeometry(360, 40, 64, 26);

  CheckBox_Decimali = MakeCheckBox(this, "CheckBox_Decimali", "decimali");
  CheckBox_Decimali->setGeometry(8, 72, 80, 24);
  ComboBox_Decimali = new QComboBox(this);
  ComboBox_Decimali->setObjectName("ComboBox_Decimali");
  ComboBox_Decimali->setGeometry(90, 72, 110, 24);
  CheckBox_Scientifica = MakeCheckBox(this, "CheckBox_Scientifica", "scientifica");
  CheckBox_Scientifica->setGeometry(304, 72, 120, 24);

  for (const KeyDef& k : kAppendKeys) {
    QPushButton* b = MakeKey(this, k.name, k.text);
    const std::string text = k.text;
    // The text is captured as its own string, and each click appends exactly that text.
    connect(b, &QPushButton::clicked, this, [this, text] { AppendToExpression(text); });
    // Keys are kept by object name so LayoutKeypad can find and place them.
    Keys[k.name] = b;
  }
  for (const char* f : kFunctionKeys) {
    const std::string name = f;
    QPushButton* b = MakeKey(this, "Button_" + name, name);
    // A function key appends its name and an opening bracket, for example "SIN(".
    connect(b, &QPushButton::clicked, this, [this, name] { AppendToExpression(name + "("); });
    Keys["Button_" + name] = b;
  }
  Button_MPiu = MakeKey(this, "Button_MPiu", "M+");
  Button_MMeno = MakeKey(this, "Button_MMeno", "M-");
  Button_Mc = MakeKey(this, "Button_Mc", "Mc");
  Button_Rm = MakeKey(this, "Button_Rm", "Rm");
  Button_Uguale = MakeKey(this, "Button_Uguale", "=");

  ComboBox_Funzioni = new QComboBox(this);
  ComboBox_Funzioni->setObjectName("ComboBox_Funzioni");
  ComboBox_Funzioni->setToolTip(QStringLiteral("Funzioni"));
  Button_Funzione = MakeKey(this, "Button_Funzione", "<<");
  Button_Funzione->setToolTip(QStringLiteral("Riporta nell'espressione la funzione"));
  Button_Calcola = MakeKey(this, "Button_Calcola", "C a l c o l a");

  Button_CancRotolo = MakeButton(this, "Button_CancRotolo", "Cancella");
  Memo_Rotolo = new QPlainTextEdit(this);
  Memo_Rotolo->setObjectName("Memo_Rotolo");
  Memo_Rotolo->setLineWrapMode(QPlainTextEdit::NoWrap);

  BitBtn_Copia = MakeButton(this, "BitBtn_Copia", "Copia");
  BitBtn_Copia->setToolTip(ToQ(kCopyHint));
  BitBtn_Riporta = MakeButton(this, "BitBtn_Riporta", "Riporta");
  BitBtn_Chiudi = MakeButton(this, "BitBtn_Chiudi", "Chiudi");
  // The calculator's page of the manual.
  BitBtn_Help = MakeButton(this, "BitBtn_Help", "Help");
  BitBtn_Help->setToolTip(QStringLiteral("Help"));
  connect(BitBtn_Help, &QPushButton::clicked, this, [] { ShowHelpTopic("vendite\\calcolatrice.html"); });

  // Enter calculates; the combo box must not see it as well.
  // The key reaches the combo box, which hands it to its line edit itself.
  ComboBox_Espr->installEventFilter(this);
  ComboBox_Espr->lineEdit()->installEventFilter(this);
  connect(Button_Calcola, &QPushButton::clicked, this, [this] { Calculate(); });
  connect(Button_Uguale, &QPushButton::clicked, this, [this] { Calculate(); });
  connect(Button_CancEspr, &QPushButton::clicked, this, [this] {
    SetExpression("");
    Done();
  });
  // This inserts the shown result text, already rounded to the chosen decimals, and
  // InsertCalcValue decides where it goes.
  connect(Button_RiportaRis, &QPushButton::clicked, this, [this] { InsertValue(FromQ(Edit_Ris->text())); });
  connect(Button_CopiaRis, &QPushButton::clicked, this, [this] {
    shell::SetClipboardText(FromQ(Edit_Ris->text()));
    Done();
  });
  connect(Button_Funzione, &QPushButton::clicked, this, [this] {
    const std::string entry = FromQ(ComboBox_Funzioni->currentText());
    // Only the entry's first word is used, so an entry starting with "LOG" appends "LOG(".
    if (!IsBlank(entry)) AppendToExpression(GetFirstWord(TrimText(entry)) + "(");
  });
  connect(Button_MPiu, &QPushButton::clicked, this, [this] {
    // M+ and M- work on the full-precision lastResult_, not on the rounded text shown.
    memory_ += lastResult_;
    UpdateMemoryButtons();
    Done();
  });
  connect(Button_MMeno, &QPushButton::clicked, this, [this] {
    memory_ -= lastResult_;
    UpdateMemoryButtons();
    Done();
  });
  connect(Button_Mc, &QPushButton::clicked, this, [this] {
    memory_ = 0;
    UpdateMemoryButtons();
    Done();
  });
  // The memory is inserted formatted with the current number of decimals.
  connect(Button_Rm, &QPushButton::clicked, this, [this] { InsertValue(FormatCalcValue(memory_, DecimalsIndex())); });
  connect(CheckBox_Decimali, &QCheckBox::toggled, this, [this] {
    // With the box unticked, DecimalsIndex gives 0, so the result is shown again with index 0.
    ComboBox_Decimali->setVisible(CheckBox_Decimali->isChecked());
    ShowResult();
    Done();
  });
  // This also fires while Prepare fills and sets the combo; ShowResult then only reformats
  // lastResult_.
  connect(ComboBox_Decimali, &QComboBox::currentIndexChanged, this, [this] {
    ShowResult();
    Done();
  });
  connect(CheckBox_Scientifica, &QCheckBox::toggled, this, [this] {
    LayoutKeypad();
    Done();
  });
  connect(Button_CancRotolo, &QPushButton::clicked, this, [this] { CancRotoloClick(); });
  connect(Memo_Rotolo, &QPlainTextEdit::textChanged, this, [this] {
    // fillingTape_ separates the program's own tape changes from edits the user types.
    if (!fillingTape_) tapeEdited_ = true;
  });
  connect(BitBtn_Copia, &QPushButton::clicked, this, [this] { CopiaClick(); });
  connect(BitBtn_Riporta, &QPushButton::clicked, this, [this] { RiportaClick(); });
  // Chiudi leaves handedBack_ false, so ShowCalculator returns the start text.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCalc::Prepare(const std::string& startText, bool returnResult) {
  // The state is reset, so the memory and result do not carry over from an earlier run of the same
  // form.
  lastResult_ = 0;
  error_ = 0;
  memory_ = 0;
  handedBack_ = false;
  calculated_ = false;
  tapeEdited_ = false;

  setWindowTitle(ToQ(Translate("Calcolatrice")));
  TranslateFormControls(this);
  FillCombo(ComboBox_Decimali, CalcDecimalsItems());
  FillCombo(ComboBox_Funzioni, CalcFunctionListItems());

  const std::vector<std::string> tape = LoadCalcTape();
  // The loaded line count is kept so that FormClose can tell when lines were removed.
  loadedTapeLines_ = static_cast<int>(tape.size());
  // fillingTape_ is set around the load so the text-changed handler does not count it as a user
  // edit.
  fillingTape_ = true;
  Memo_Rotolo->setPlainText(JoinLines(tape));
  fillingTape_ = false;
  ShowTape(!tape.empty());

  const int decimals = gCalcol.CalcDecimalsIndex;
  // Only an index from 1 to kCalcDecimalsCount - 1 ticks the box. 0 or an index outside that range
  // gives an unticked box and the combo at 0.
  const bool decimalsOn = decimals > 0 && decimals < kCalcDecimalsCount;
  ComboBox_Decimali->setCurrentIndex(decimalsOn ? decimals : 0);
  {
    // The signal is blocked so toggled does not run ShowResult and Done before the form is ready;
    // the visibility is set by hand just below.
    const QSignalBlocker block(CheckBox_Decimali);
    CheckBox_Decimali->setChecked(decimalsOn);
  }
  ComboBox_Decimali->setVisible(decimalsOn);
  {
    const QSignalBlocker block(CheckBox_Scientifica);
    CheckBox_Scientifica->setChecked(gCalcol.CalcScientific);
  }
  // LayoutKeypad is called directly because the scientific toggle's signal was blocked.
  LayoutKeypad();
  UpdateMemoryButtons();

  BitBtn_Riporta->setVisible(returnResult);
  SetExpression(returnResult ? startText : std::string());
  // When handing a result back, the start text is evaluated at once so its value shows. Otherwise
  // the expression is blank and the result shows 0 formatted.
  if (returnResult)
    Evaluate();
  else
    ShowResult();
  ComboBox_Espr->setFocus();
}

void TFormCalc::FormClose() {
  std::vector<std::string> lines;
  const QString text = Memo_Rotolo->toPlainText();
  // An empty text gives no lines, rather than the one empty line split would return.
  if (!text.isEmpty())
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(FromQ(line));
  // The tape is saved when something was calculated, the user edited it, or the line count
  // changed. For example, 5 lines loaded and then "Cancella" gives 0 ≠ 5, so the now-empty tape is
  // written, even though that clearing did not set tapeEdited_.
  if (calculated_ || tapeEdited_ || static_cast<int>(lines.size()) != loadedTapeLines_) SaveCalcTape(lines);
  // The scientific and decimals choices are stored however the dialog was closed.
  gCalcol.CalcScientific = CheckBox_Scientifica->isChecked();
  gCalcol.CalcDecimalsIndex = DecimalsIndex();
}

bool TFormCalc::eventFilter(QObject* watched, QEvent* event) {
  const bool expression = watched == ComboBox_Espr || watched == ComboBox_Espr->lineEdit();
  if (expression && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Calculate();
      return true;
    }
  }
  // Other keys and events, and those of other objects, go on to QDialog as usual.
  return QDialog::eventFilter(watched, event);
}

std::string TFormCalc::ResultText() const { return FromQ(Edit_Ris->text()); }

int TFormCalc::ShowModalForm() { return ui::ExecModal(*this); }

std::string TFormCalc::Expression() const { return FromQ(ComboBox_Espr->currentText()); }

void TFormCalc::SetExpression(const std::string& text) { ComboBox_Espr->setEditText(ToQ(text)); }

int TFormCalc::DecimalsIndex() const {
  // The max with 0 covers an empty decimals combo, whose current index is -1.
  return CheckBox_Decimali->isChecked() ? std::max(ComboBox_Decimali->currentIndex(), 0) : 0;
}

void TFormCalc::ShowResult() { Edit_Ris->setText(ToQ(FormatCalcValue(lastResult_, DecimalsIndex()))); }

void TFormCalc::Evaluate() {
  // position is scratch for the parser. error_ is reset so an earlier error does not linger.
  // lastResult_ takes whatever the parser returns, even on error.
  int position = 0;
  error_ = 0;
  lastResult_ = EvalCalcExpression(Expression(), position, error_);
  ShowResult();
}

void TFormCalc::Calculate() {
  Evaluate();
  // A formula error is reported, but the expression still goes on the tape, with error_ passed to
  // CalcTapeLines.
  if (error_ > 0) ShowErrorTrDetail("Formula.", "\n" + GetExprErrorText(error_));
  const std::string expression = Expression();
  if (!IsBlank(expression)) {
    fillingTape_ = true;
    for (const std::string& line : CalcTapeLines(expression, ResultText(), error_))
      Memo_Rotolo->appendPlainText(ToQ(line));
    fillingTape_ = false;
    ShowTape(true);
    // The search is exact and case-sensitive, so "2+2" and "2 + 2" both become entries, but a
    // repeat of the same text does not.
    if (ComboBox_Espr->findText(ToQ(expression), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
      // Adding to the list must not change what the field shows.
      const QString shown = ComboBox_Espr->currentText();
      ComboBox_Espr->addItem(shown);
      ComboBox_Espr->setEditText(shown);
    }
    calculated_ = true;
  }
  Done();
}

void TFormCalc::InsertValue(const std::string& valueText) {
  SetExpression(InsertCalcValue(Expression(), valueText));
  Done();
}

void TFormCalc::AppendToExpression(const std::string& text) {
  SetExpression(Expression() + text);
  Done();
}

void TFormCalc::ShowTape(bool visible) {
  Memo_Rotolo->setVisible(visible);
  Button_CancRotolo->setVisible(visible);
}

void TFormCalc::UpdateMemoryButtons() {
  // Magnitudes up to 0.00005 count as an empty memory. Leftovers such as 0.1 + 0.2 - 0.3 after M+
  // and M- therefore disable Mc and Rm.
  const bool any = std::fabs(memory_) > 0.00005;
  Button_Mc->setEnabled(any);
  Button_Rm->setEnabled(any);
}

void TFormCalc::Done() {
  ComboBox_Espr->setFocus();
  // The caret goes to the end without selecting, so the next key appends after what is there.
  ComboBox_Espr->lineEdit()->end(false);
}

// The scientific keypad: four keys to a row with the brackets, the power and
// PI under the digits, the memory keys and "=" beside them, the function keys
// in two columns, the function list and "C a l c o l a" below. The simple one
// has the digits and the four operations only, on wider keys.
void TFormCalc::LayoutKeypad() {
  // Scientific pitch example: key i = 5 sits at x = 8 + 1·52 = 60 and y = 104 + 1·30 = 134, and is
  // 48×26. The memory column is at 8 + 4·52 = 216.
  const bool sci = CheckBox_Scientifica->isChecked();
  const int pitchX = sci ? 52 : 84;
  const int pitchY = sci ? 30 : 34;
  const int keyW = pitchX - 4;
  const int keyH = pitchY - 4;
  int i = 0;
  for (const KeyDef& k : kAppendKeys) {
    QPushButton* b = Keys[k.name];
    const bool shown = sci || i < kSimpleKeys;
    b->setVisible(shown);
    if (shown) b->setGeometry(8 + (i % 4) * pitchX, kKeypadTop + (i / 4) * pitchY, keyW, keyH);
    ++i;
  }
  const int memX = 8 + 4 * pitchX;
  QPushButton* memory[] = {Button_MPiu, Button_MMeno, Button_Mc, Button_Rm};
  // The memory keys fill the fifth column in both layouts, one per row for the first four rows.
  for (int r = 0; r < 4; ++r) memory[r]->setGeometry(memX, kKeypadTop + r * pitchY, keyW, keyH);
  if (sci)
    Button_Uguale->setGeometry(memX, kKeypadTop + 4 * pitchY, keyW, 2 * pitchY - 4);
  else
    Button_Uguale->setGeometry(8, kKeypadTop + 4 * pitchY, 5 * pitchX - 4, keyH);

  i = 0;
  for (const char* f : kFunctionKeys) {
    QPushButton* b = Keys[std::string("Button_") + f];
    b->setVisible(sci);
    // The twelve function keys make six rows at x 276 and 350. They are placed even while hidden,
    // so ticking the box only has to show them.
    b->setGeometry(276 + (i % 2) * 74, kKeypadTop + (i / 2) * pitchY, 70, keyH);
    ++i;
  }
  const int listTop = kKeypadTop + 6 * pitchY;
  ComboBox_Funzioni->setGeometry(8, listTop, 336, keyH);
  Button_Funzione->setGeometry(348, listTop, 76, keyH);
  Button_Calcola->setGeometry(8, listTop + pitchY, 416, keyH);
  for (QWidget* w : {static_cast<QWidget*>(ComboBox_Funzioni), static_cast<QWidget*>(Button_Funzione),
                     static_cast<QWidget*>(Button_Calcola)})
    w->setVisible(sci);

  // The tape starts at 284 + 60 + 4 = 348 in the scientific layout and at 104 + 170 + 4 = 278 in
  // the simple one.
  const int tapeTop = sci ? listTop + 2 * pitchY + 4 : kKeypadTop + 5 * pitchY + 4;
  Button_CancRotolo->setGeometry(344, tapeTop, 80, 24);
  Memo_Rotolo->setGeometry(8, tapeTop + 28, 416, 110);
  const int buttonsTop = tapeTop + 28 + 110 + 8;
  QPushButton* bottom[] = {BitBtn_Copia, BitBtn_Riporta, BitBtn_Chiudi, BitBtn_Help};
  for (int b = 0; b < 4; ++b) bottom[b]->setGeometry(8 + b * 104, buttonsTop, 100, 26);
  // The height follows the layout (528 scientific, 458 simple), so toggling the box resizes the
  // window.
  setFixedSize(kFormWidth, buttonsTop + 26 + 8);
}

void TFormCalc::RiportaClick() {
  // The expression is evaluated again, so the result handed back matches it even if it was edited
  // after the last Calculate. "No" on the error question keeps the dialog open.
  Evaluate();
  if (error_ > 0 &&
      !ConfirmYes(Translate("Errore formula") + ": " + GetExprErrorText(error_) + Translate(" Confermi uscita?"))) {
    Done();
    return;
  }
  // This flag is what makes ShowCalculator return the result instead of the start text.
  handedBack_ = true;
  accept();
}

void TFormCalc::CopiaClick() {
  shell::SetClipboardText(ResultText());
  // Copying closes with reject, so no result is handed back to the caller.
  reject();
}

void TFormCalc::CancRotoloClick() {
  // The flag keeps this clearing from counting as an edit; FormClose notices the changed line
  // count instead.
  fillingTape_ = true;
  Memo_Rotolo->clear();
  fillingTape_ = false;
  ShowTape(false);
  Done();
}

std::string ShowCalculator(const std::string& startText, bool returnResult) {
  TFormCalc form(QApplication::activeWindow());
  form.Prepare(startText, returnResult);
  form.ShowModalForm();
  // FormClose runs after the modal loop, however it ended, so the tape and the settings are stored
  // every time.
  form.FormClose();
  // What is returned is the result field's text, already formatted with the chosen decimals.
  if (returnResult && form.HandedBack()) return form.ResultText();
  return startText;
}

}  // namespace talvem
