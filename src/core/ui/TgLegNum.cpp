/*
 * Holds a radio group widget and two small modal dialogs. TRadioGroup lays its items out as radio
 * buttons that are not auto-exclusive and keeps them exclusive itself, reporting each click
 * through OnClick. TFormLeggiNumero asks for a single number: Prepare fills the field and places
 * the question, and AskNumber runs the dialog and parses the text. TFormArroSc edits a number
 * format code: InitArroScForm spreads Code over the pages and groups while initialising_ holds
 * back the example. After that, every change recomputes the example through
 * GetChosenNumFormatCode, and OK writes the chosen code back to Code, which ChooseNumFormatCode
 * returns.
 */
#include "core/ui/TgLegNum.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/WindowHooks.h"
#include "core/ui/TgInterpForm.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/GradientPanel.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"

namespace talvem {
namespace {

// Height of the bottom button panel of TFormLeggiNumero; the panel sits at y = 145 - 41 = 104.
constexpr int kPanelHeight = 41;
// Row height of a TRadioGroup item. TFormArroSc sizes each group as 20 + n * 22 + 8, so six items
// give 160.
constexpr int kItemHeight = 22;

QPushButton* MakeButton(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, top, width, 25);
  // Enter is handled explicitly (returnPressed, the event filter), so buttons must not take it as
  // the default button.
  b->setAutoDefault(false);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  // Plain text keeps translated captions from being read as rich text. adjustSize gives the width
  // that Prepare's centring relies on.
  l->setTextFormat(Qt::PlainText);
  l->move(left, top);
  l->adjustSize();
  return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(left, top, width, 22);
  return e;
}

// Accepts both the main Return key and the keypad Enter.
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// --- TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent, const char* name, const std::string& caption)
    : QGroupBox(ToQ(caption), parent) {
  setObjectName(QString::fromLatin1(name));
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  // The items are replaced. Deleting the old buttons also drops their click connections.
  for (QRadioButton* item : items_) delete item;
  items_.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(ToQ(items[i]), this);
    item->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
    // Item i sits at y = 20 + i * 22, so item 2 is at 64. Its width is taken from the group at
    // this moment, so the group must be sized before SetItems.
    item->setGeometry(10, 20 + static_cast<int>(i) * kItemHeight, width() - 20, kItemHeight);
    // With auto-exclusivity off, a click toggles the button, and a click on the checked item would
    // uncheck it. The handler below checks it again through SetItemIndex.
    item->setAutoExclusive(false);
    item->show();
    const int index = static_cast<int>(i);
    // Clicking a chosen item keeps it chosen, as a radio group does.
    connect(item, &QRadioButton::clicked, this, [this, index] {
      SetItemIndex(index);
      // OnClick runs after the checks are set, so it reads the new ItemIndex.
      if (OnClick) OnClick();
    });
    items_.push_back(item);
  }
}

// The first checked item wins; the result is -1 when there are no items or none is checked.
int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // An index outside the items, such as -1, leaves every item unchecked.
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setChecked(static_cast<int>(i) == index);
}

QRadioButton* TRadioGroup::Item(int index) const {
  // Returns null for any index outside 0..Count()-1.
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

// --- TFormLeggiNumero

TFormLeggiNumero::TFormLeggiNumero(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormLeggiNumero");
  setFixedSize(395, 145);

  Label1 = MakeLabel(this, "Label1", "", 14, 43);
  Edit1 = MakeEdit(this, "Edit1", 272, 40, 57);

  Panel1 = new VerticalGradient(this);
  Panel1->setObjectName("Panel1");
  // The gradient panel spans the full width along the bottom; the buttons are its children and are
  // placed relative to it.
  Panel1->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
  BitBtn1 = MakeButton(Panel1, "BitBtn1", "OK", 40, 8, 90);
  Button1_Calc = MakeButton(Panel1, "Button1_Calc", "Calcolatrice", 152, 8, 90);
  BitBtn2 = MakeButton(Panel1, "BitBtn2", "Annulla", 264, 8, 90);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormLeggiNumero::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormLeggiNumero::BitBtn2Click);
  connect(Button1_Calc, &QPushButton::clicked, this, &TFormLeggiNumero::Button1_CalcClick);
  // Enter in the field confirms.
  connect(Edit1, &QLineEdit::returnPressed, this, &TFormLeggiNumero::BitBtn1Click);
}

void TFormLeggiNumero::Prepare(const std::string& caption, TNumFormatCode code, double initial) {
  // Cleared here so that a cancelled run never reports the confirmation of an earlier one.
  confirmed_ = false;
  Edit1->setText(ToQ(FormatNum(code, true, initial)));
  Label1->setText(ToQ(caption));
  Label1->adjustSize();

  // The question and the field centred together; a question too long for
  // that goes above the field.
  const int free = width() - (Label1->width() + Edit1->width() + 12);
  const int left = free / 2;
  if (left < 2) {
    Label1->move(16, 20);
  } else {
    Label1->move(left, Label1->y());
    Edit1->move(left + Label1->width() + 8, Edit1->y());
  }

  // The buttons are translated at each Prepare, from their Italian keys.
  BitBtn1->setText(ToQ(Translate("OK")));
  BitBtn2->setText(ToQ(Translate("Annulla")));
  Button1_Calc->setText(ToQ(Translate("Calcolatrice")));
  Button1_Calc->setToolTip(ToQ(Translate("Visualizza la calcolatrice interna al programma")));
  Edit1->setFocus();
}

int TFormLeggiNumero::ShowModalForm() { return ui::ExecModal(*this); }

void TFormLeggiNumero::BitBtn1Click() {
  confirmed_ = true;
  accept();
}

void TFormLeggiNumero::BitBtn2Click() { reject(); }

void TFormLeggiNumero::Button1_CalcClick() {
  // The calculator starts from the field's current text, and what it returns replaces that text.
  Edit1->setText(ToQ(gWindowHooks.ShowCalculator(FromQ(Edit1->text()), true)));
  Edit1->setFocus();
}

double AskNumber(const std::string& caption, TNumFormatCode code, double initial) {
  TFormLeggiNumero form(QApplication::activeWindow());
  form.Prepare(caption, code, initial);
  form.ShowModalForm();
  // Cancel, Esc or the close box leave the caller's initial value; otherwise the text is parsed
  // with the format code.
  if (!form.Confirmed()) return initial;
  return ParseNumMsg(FromQ(form.Edit1->text()), code);
}

// --- TFormArroSc

TFormArroSc::TFormArroSc(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormArroSc");
  setWindowTitle(QStringLiteral("Arrotondamento"));
  setFixedSize(430, 330);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setGeometry(8, 8, 414, 210);
  PageControl1->setDocumentMode(true);
  // The pages are created without a parent; addTab makes the tab control their owner.
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet1, QStringLiteral("Interi"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Decimali"));

  RadioGroup1 = new TRadioGroup(TabSheet1, "RadioGroup1", "");
  // Each group is sized before SetItems, because the items take their width from the group when
  // they are made.
  RadioGroup1->setGeometry(8, 8, 180, 20 + 6 * kItemHeight + 8);
  RadioGroup1->SetItems({"Senza punti migliaia", "Unit\xE0", "Decine", "Centinaia", "Migliaia", "Altro"});
  RadioGroup4 = new TRadioGroup(TabSheet1, "RadioGroup4", "");
  RadioGroup4->setGeometry(198, 8, 200, 20 + 2 * kItemHeight + 8);
  RadioGroup4->SetItems({"Senza cifre decimali", "Con due zeri (...,00)"});
  Label2 = MakeLabel(TabSheet1, "Label2", "Arrotondare esattamente di", 198, 94);
  Edit1 = MakeEdit(TabSheet1, "Edit1", 198, 114, 80);

  RadioGroup2 = new TRadioGroup(TabSheet2, "RadioGroup2", " Cifre ");
  RadioGroup2->setGeometry(8, 8, 120, 20 + 6 * kItemHeight + 8);
  RadioGroup2->SetItems({"uno", "due ", "tre  ", "quattro", "sei", "otto"});
  RadioGroup3 = new TRadioGroup(TabSheet2, "RadioGroup3", " Visualizzare le cifre decimali ");
  // RadioGroup3 gets its items only through FillDecimalModeItems, since they depend on the chosen
  // number of digits.
  RadioGroup3->setGeometry(138, 8, 260, 20 + 4 * kItemHeight + 8);

  CheckBox1 = new QCheckBox(QStringLiteral("Utilizza i decimali"), this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(8, 222, 200, 20);
  // Hidden; it follows the current page through PageControl1Changing and supplies
  // Choice().Decimals.
  CheckBox1->hide();

  Label1 = MakeLabel(this, "Label1", "Esempio:", 8, 236);
  Edit2 = MakeEdit(this, "Edit2", 70, 232, 90);
  Label3 = MakeLabel(this, "Label3", "risulter\xE0", 168, 236);
  Label4 = MakeLabel(this, "Label4", "il numero", 230, 236);
  Edit3 = MakeEdit(this, "Edit3", 300, 232, 122);
  // Shows the example's result only.
  Edit3->setReadOnly(true);

  BitBtn1 = MakeButton(this, "BitBtn1", "Ok", 100, 290, 90);
  BitBtn2 = MakeButton(this, "BitBtn2", "&Annulla", 210, 290, 90);
  BitBtn3 = MakeButton(this, "BitBtn3", "Help", 320, 290, 90);
  BitBtn3->hide();

  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
  RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
  // RadioGroup4 shares RadioGroup3's handler, because both only refresh the example.
  RadioGroup4->OnClick = [this] { RadioGroup3Click(); };
  connect(BitBtn1, &QPushButton::clicked, this, &TFormArroSc::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormArroSc::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormArroSc::BitBtn3Click);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormArroSc::PageControl1Changing);
  connect(Edit2, &QLineEdit::textChanged, this, &TFormArroSc::Edit2Change);
  // The filter handles Enter and focus-out on Edit1, refresh keys on Edit2, and clicks on Edit3.
  Edit1->installEventFilter(this);
  Edit2->installEventFilter(this);
  Edit3->installEventFilter(this);
}

// Collects the raw state of the controls; an index is -1 when its group has nothing checked.
TArroScChoice TFormArroSc::Choice() const {
  TArroScChoice c;
  c.Decimals = CheckBox1->isChecked();
  c.IntegerIndex = RadioGroup1->ItemIndex();
  c.TwoZeros = RadioGroup4->ItemIndex() == 1;
  c.Multiple = FromQ(Edit1->text());
  c.DigitsIndex = RadioGroup2->ItemIndex();
  c.ModeIndex = RadioGroup3->ItemIndex();
  return c;
}

void TFormArroSc::InitArroScForm() {
  // setCurrentIndex emits currentChanged and setText on Edit2 emits textChanged. The flag keeps
  // both from computing the example while the controls are only partly set.
  initialising_ = true;
  const TArroScChoice c = ArroScChoiceOfCode(Code);
  CheckBox1->setChecked(c.Decimals);
  // The page in use follows the Decimals part of the code.
  PageControl1->setCurrentIndex(c.Decimals ? 1 : 0);
  Edit2->setText(QString::fromLatin1(kArroScExample));
  Edit1->setText(ToQ(c.Multiple));
  RadioGroup1->SetItemIndex(c.IntegerIndex);
  RadioGroup4->SetItemIndex(c.TwoZeros ? 1 : 0);
  // The digits are set first because refilling the mode items resets the mode to 0; the mode is
  // set last.
  SetDecimalChoice(c.DigitsIndex, c.ModeIndex);
  initialising_ = false;
  // Once everything is set, visibility and the example are updated a single time.
  UpdateMultipleFieldVisibility();
  UpdateRoundingExample();
}

TNumFormatCode TFormArroSc::GetChosenNumFormatCode() const { return NumFormatCodeOfChoice(Choice()); }

void TFormArroSc::UpdateRoundingExample() {
  if (initialising_) return;
  bool bad = false;
  // Runs at every change of Edit2's text. A number that does not parse shows an error and empties
  // the result.
  const double x = ParseNumFlag(FromQ(Edit2->text()), bad, 16);
  if (bad) {
    ShowErrorTr("Il numero dell'esempio \xE8 errato");
    Edit3->clear();
    return;
  }
  Edit3->setText(ToQ(FormatNum(GetChosenNumFormatCode(), false, x)));
}

void TFormArroSc::UpdateMultipleFieldVisibility() {
  const int i = RadioGroup1->ItemIndex();
  // The exact-multiple field and its label appear only for kArroOther. The two-zeros choice
  // appears only for the units to thousands items, and with no item checked all three are hidden.
  Edit1->setVisible(i == kArroOther);
  Label2->setVisible(i == kArroOther);
  RadioGroup4->setVisible(i >= kArroUnits && i <= kArroThousands);
}

void TFormArroSc::FillDecimalModeItems() {
  // The modes depend on the digits index, and the first mode is checked after each refill.
  RadioGroup3->SetItems(DecimalModeItems(RadioGroup2->ItemIndex()));
  RadioGroup3->SetItemIndex(0);
}

void TFormArroSc::SetDecimalChoice(int digitsIndex, int modeIndex) {
  RadioGroup2->SetItemIndex(digitsIndex);
  FillDecimalModeItems();
  RadioGroup3->SetItemIndex(modeIndex);
}

// The display modes are translated when they are filled in.
void TFormArroSc::TranslateArroScForm() {
  // Run once per form from ShowModalForm, while every text is still an Italian key.
  TranslateTabSheet(PageControl1, 0);
  TranslateTabSheet(PageControl1, 1);
  TranslateRadioGroup(RadioGroup1);
  TranslateRadioGroup(RadioGroup4);
  TranslateRadioGroup(RadioGroup2);
  TranslateGroupBox(RadioGroup3);
  for (QLabel* label : {Label1, Label2, Label3, Label4}) TranslateLabel(label);
  TranslateCheckBox(CheckBox1);
  for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) TranslateXPButton(button);
}

int TFormArroSc::ShowModalForm() {
  TranslateArroScForm();
  return ui::ExecModal(*this);
}

bool TFormArroSc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter in Edit1 reformats its text and is consumed, so the dialog never sees it.
    if (watched == Edit1 && IsEnter(key)) {
      Edit1->setText(ToQ(ReformatNumText(FromQ(Edit1->text()), true, 1)));
      return true;
    }
    // These keys refresh the example but still pass on, so Tab keeps moving the focus.
    if (watched == Edit2 && (IsEnter(key) || key == Qt::Key_Space || key == Qt::Key_Tab)) UpdateRoundingExample();
  } else if (event->type() == QEvent::FocusOut && watched == Edit1) {
    // Leaving Edit1 reformats its text with a different third argument than Enter does.
    Edit1->setText(ToQ(ReformatNumText(FromQ(Edit1->text()), true, 26)));
  } else if (event->type() == QEvent::MouseButtonPress && watched == Edit3) {
    // A click on the result recomputes it from the current choice.
    UpdateRoundingExample();
  }
  return QDialog::eventFilter(watched, event);
}

void TFormArroSc::BitBtn1Click() {
  // Code changes only on OK; a cancel leaves the value the caller set, so ChooseNumFormatCode
  // returns the input code.
  Code = GetChosenNumFormatCode();
  accept();
}

void TFormArroSc::BitBtn2Click() { reject(); }

void TFormArroSc::BitBtn3Click() {}

// CheckBox1 tells which page is in use.
void TFormArroSc::PageControl1Changing(int index) {
  // Page switches caused by InitArroScForm are ignored.
  if (initialising_) return;
  CheckBox1->setChecked(index == 1);
  UpdateRoundingExample();
}

void TFormArroSc::Edit2Change() { UpdateRoundingExample(); }

void TFormArroSc::RadioGroup1Click() {
  UpdateRoundingExample();
  UpdateMultipleFieldVisibility();
}

void TFormArroSc::RadioGroup2Click() {
  FillDecimalModeItems();
  UpdateRoundingExample();
}

void TFormArroSc::RadioGroup3Click() { UpdateRoundingExample(); }

TNumFormatCode ChooseNumFormatCode(const std::string& label, TNumFormatCode code) {
  TFormArroSc form(QApplication::activeWindow());
  // Code must be set before InitArroScForm, which reads it.
  form.Code = code;
  form.InitArroScForm();
  form.setWindowTitle(ToQ(Translate("Arrotondamento: ") + label));
  form.ShowModalForm();
  return form.Code;
}

}  // namespace talvem
