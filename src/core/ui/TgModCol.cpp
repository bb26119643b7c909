/*
 * Runs the column quick-edit dialog and stores the user's request in gModCol. On the left, a radio
 * list offers the kinds of edit; on the right, one panel per kind holds its fields, and
 * UpdateFieldVisibility shows only the panel of the chosen kind. A bar below sets the row range.
 * Prepare must run before ShowModalForm: it hides the kinds the column does not offer, closes the
 * gaps in the list and loads the fields from gModCol and the cell value. "OK" calls ReadRequest,
 * which writes the request into gModCol and closes the dialog only when the request is accepted;
 * AskColumnQuickEditForm reports that as Confirmed.
 */
#include "core/ui/TgModCol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgModCol.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

// This is the row pitch of radio items. MakeRadioGroup sizes a group as 20 + n·22 + 8, and Prepare
// moves the visible items to y = 20 + slot·22 to match.
constexpr int kItemHeight = 22;
// This caps the row spin boxes; Prepare clamps lastRow to it.
constexpr int kMaxRow = 9999999;
// The start and step spin boxes accept values between -999999999 and 999999999, which fits in an
// int.
constexpr int kMaxProgressive = 999999999;

// The operator of each entry of the arithmetic list and its text.
struct OperationEntry {
  // The operator is placed in front of the translated text in the combo item, and ReadRequest
  // passes the whole item text to SetQuickEditArithmetic.
  const char* op;
  const char* text;
};
// The entry order is the combo index stored in gModCol.QuickEditOperation and restored by Prepare.
constexpr OperationEntry kOperations[] = {
    {"% ", "applicando la percentuale del"},
    {"/  ", "dividendo per il numero"},
    {"*  ", "moltiplicando per il numero"},
    {"+ ", "addizionando il numero"},
    {"-  ", "sottraendo il numero"},
};

// The height follows the item count: three items give 20 + 66 + 8 = 94 pixels. The width is given
// by the caller.
TRadioGroup* MakeRadioGroup(QWidget* parent, const char* name, const char* caption,
                            const std::vector<std::string>& items, int width) {
  auto* g = new TRadioGroup(parent, name, caption);
  g->setFixedSize(width, 20 + static_cast<int>(items.size()) * kItemHeight + 8);
  g->SetItems(items);
  return g;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(QString::fromLatin1(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(low, high);
  return s;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption) {
  auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

// autoDefault is off so that Enter goes only to BitBtn1, which the constructor makes the default.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  b->setMinimumWidth(90);
  return b;
}

}  // namespace

TFormModCol::TFormModCol(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormModCol");
  setWindowTitle(QStringLiteral("Modifica rapida dei dati"));

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  // Item i stands for kind i + 1 in ReadRequest and in Panel_Op[i], so the order of these captions
  // matches the kind numbers.
  RadioGroup1 = MakeRadioGroup(GroupBox1, "RadioGroup1", "",
                               {"Modifica da .. a", "Modifica", "Sostituisci ...", "Aggiungi un prefisso ...",
                                "Aggiungi un suffisso ...", "Progressivo", "Assegna il valore  ...", "Codice a Barre"},
                               210);
  RadioGroup1->setObjectName("RadioGroup1");

  // One field panel is made per kind, named Panel_Op1 onward. UpdateFieldVisibility and Prepare
  // walk the items and panels together by index.
  for (int i = 0; i < kQuickEditKindCount; ++i) {
    Panel_Op[i] = new QWidget(GroupBox1);
    Panel_Op[i]->setObjectName(QStringLiteral("Panel_Op%1").arg(i + 1));
  }

  // 1
  {
    auto* grid = new QGridLayout(Panel_Op[0]);
    Label_Da = MakeLabel(Panel_Op[0], "Label_Da", "da");
    Edit_Da = MakeEdit(Panel_Op[0], "Edit_Da");
    Label_A = MakeLabel(Panel_Op[0], "Label_A", "a");
    Edit_A = MakeEdit(Panel_Op[0], "Edit_A");
    CheckBox_Qualsiasi = MakeCheck(Panel_Op[0], "CheckBox_Qualsiasi", "qualsiasi");
    grid->addWidget(Label_Da, 0, 0);
    grid->addWidget(Edit_Da, 0, 1);
    grid->addWidget(CheckBox_Qualsiasi, 0, 2);
    grid->addWidget(Label_A, 1, 0);
    grid->addWidget(Edit_A, 1, 1);
  }
  // 2
  {
    auto* box = new QVBoxLayout(Panel_Op[1]);
    ComboBox_Oper = new QComboBox(Panel_Op[1]);
    ComboBox_Oper->setObjectName("ComboBox_Oper");
    // Each item is the operator plus the translated text, for example "+ " followed by the
    // translation of "addizionando il numero".
    for (const OperationEntry& e : kOperations) ComboBox_Oper->addItem(ToQ(std::string(e.op) + Translate(e.text)));
    Edit_Numero = MakeEdit(Panel_Op[1], "Edit_Numero");
    RadioGroup_Arr = MakeRadioGroup(Panel_Op[1], "RadioGroup_Arr", " Arrotondamento ... ",
                                    {"normale", "per eccesso", "per difetto"}, 200);
    box->addWidget(ComboBox_Oper);
    box->addWidget(Edit_Numero);
    box->addWidget(RadioGroup_Arr);
  }
  // 3
  {
    auto* box = new QVBoxLayout(Panel_Op[2]);
    Edit_Trova = MakeEdit(Panel_Op[2], "Edit_Trova");
    Label_Con = MakeLabel(Panel_Op[2], "Label_Con", "con");
    Edit_Sostituisci = MakeEdit(Panel_Op[2], "Edit_Sostituisci");
    box->addWidget(Edit_Trova);
    box->addWidget(Label_Con);
    box->addWidget(Edit_Sostituisci);
  }
  // 4, 5, 7
  Edit_Prefisso = MakeEdit(Panel_Op[3], "Edit_Prefisso");
  Edit_Suffisso = MakeEdit(Panel_Op[4], "Edit_Suffisso");
  Edit_Valore = MakeEdit(Panel_Op[6], "Edit_Valore");
  // The prefix, suffix and assign kinds share the same panel shape: one edit box in a vertical
  // layout.
  for (auto [panel, edit] : {std::pair{Panel_Op[3], Edit_Prefisso}, std::pair{Panel_Op[4], Edit_Suffisso},
                             std::pair{Panel_Op[6], Edit_Valore}}) {
    auto* box = new QVBoxLayout(panel);
    box->addWidget(edit);
  }
  // 6
  {
    auto* grid = new QGridLayout(Panel_Op[5]);
    Label_Ini = MakeLabel(Panel_Op[5], "Label_Ini", "N. iniziale");
    SpinEdit_Ini = MakeSpin(Panel_Op[5], "SpinEdit_Ini", -kMaxProgressive, kMaxProgressive);
    Label_Inc = MakeLabel(Panel_Op[5], "Label_Inc", "Incremento");
    SpinEdit_Inc = MakeSpin(Panel_Op[5], "SpinEdit_Inc", -kMaxProgressive, kMaxProgressive);
    Label_Lun = MakeLabel(Panel_Op[5], "Label_Lun", "Lunghezza min.");
    // The minimum length can be set from 0 to 30.
    SpinEdit_Lun = MakeSpin(Panel_Op[5], "SpinEdit_Lun", 0, 30);
    CheckBox_Sost = MakeCheck(Panel_Op[5], "CheckBox_Sost", "Sostituisci");
    Label_Sep = MakeLabel(Panel_Op[5], "Label_Sep", "Separatore");
    Edit_Sep = MakeEdit(Panel_Op[5], "Edit_Sep");
    CheckBox_Pref = MakeCheck(Panel_Op[5], "CheckBox_Pref", "Prefisso");
    grid->addWidget(Label_Ini, 0, 0);
    grid->addWidget(SpinEdit_Ini, 0, 1);
    grid->addWidget(Label_Inc, 1, 0);
    grid->addWidget(SpinEdit_Inc, 1, 1);
    grid->addWidget(Label_Lun, 2, 0);
    grid->addWidget(SpinEdit_Lun, 2, 1);
    grid->addWidget(CheckBox_Sost, 3, 0, 1, 2);
    grid->addWidget(Label_Sep, 4, 0);
    grid->addWidget(Edit_Sep, 4, 1);
    grid->addWidget(CheckBox_Pref, 5, 0, 1, 2);
  }
  // 8
  {
    auto* box = new QVBoxLayout(Panel_Op[7]);
    RadioGroup_Ean = MakeRadioGroup(Panel_Op[7], "RadioGroup_Ean", " Inserire come ... ",
                                    {"Sostituire", "Prefisso", "Suffisso"}, 200);
    box->addWidget(RadioGroup_Ean);
  }

  // All panels share one column, with only one shown at a time; the stretch keeps the shown panel
  // at the top.
  auto* fields = new QVBoxLayout;
  for (QWidget* panel : Panel_Op) fields->addWidget(panel);
  fields->addStretch(1);
  auto* groupLayout = new QHBoxLayout(GroupBox1);
  groupLayout->addWidget(RadioGroup1, 0, Qt::AlignTop);
  groupLayout->addLayout(fields, 1);

  CheckBox_Tutte = MakeCheck(this, "CheckBox_Tutte", "Tutte le righe");
  Label_DaRiga = MakeLabel(this, "Label_DaRiga", "da riga");
  SpinEdit_DaRiga = MakeSpin(this, "SpinEdit_DaRiga", 0, kMaxRow);
  Label_ARiga = MakeLabel(this, "Label_ARiga", "a riga");
  SpinEdit_ARiga = MakeSpin(this, "SpinEdit_ARiga", 0, kMaxRow);
  auto* rows = new QHBoxLayout;
  rows->addWidget(CheckBox_Tutte);
  rows->addWidget(Label_DaRiga);
  rows->addWidget(SpinEdit_DaRiga);
  rows->addWidget(Label_ARiga);
  rows->addWidget(SpinEdit_ARiga);
  rows->addStretch(1);

  BitBtn1 = MakeButton(this, "BitBtn1", "OK");
  BitBtn2 = MakeButton(this, "BitBtn2", "Annulla");
  BitBtn1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);

  auto* main = new QVBoxLayout(this);
  main->addWidget(GroupBox1, 1);
  main->addLayout(rows);
  main->addLayout(buttons);

  // OnClick runs only on a user click, so Prepare calls UpdateFieldVisibility itself after setting
  // the item.
  RadioGroup1->OnClick = [this] { UpdateFieldVisibility(); };
  connect(CheckBox_Qualsiasi, &QCheckBox::toggled, this, [this] { UpdateFieldVisibility(); });
  connect(CheckBox_Sost, &QCheckBox::toggled, this, [this] { UpdateFieldVisibility(); });
  connect(CheckBox_Tutte, &QCheckBox::toggled, this, [this] { UpdateFieldVisibility(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormModCol::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormModCol::BitBtn2Click);
}

// The cell value seeds both the "da" field and the search field. The other fields come back from
// gModCol, or get fixed defaults such as 1 for the start, step and length, and all rows.
void TFormModCol::Prepare(const std::string& caption, const std::string& value, int columnKind, int lastRow) {
  const auto& g = gModCol;
  caption_ = caption;
  columnKind_ = columnKind;
  confirmed_ = false;

  // The operations not offered leave no gap in the list.
  int slot = 0;
  for (int i = 0; i < kQuickEditKindCount; ++i) {
    QRadioButton* item = RadioGroup1->Item(i);
    const bool offered = IsQuickEditKindOffered(i + 1, columnKind);
    item->setVisible(offered);
    // When kind 2 is not offered, for example, item 3 moves up to y = 42, where item 2 was. The
    // group keeps the height set in the constructor.
    if (offered) item->move(item->x(), 20 + slot++ * kItemHeight);
  }
  RadioGroup1->SetItemIndex(PreselectedQuickEditKind(columnKind) - 1);

  Edit_Da->setText(ToQ(value));
  Edit_A->setText(ToQ(g.QuickEditNewValue));
  CheckBox_Qualsiasi->setChecked(g.QuickEditAnyValue);
  // A stored index outside the list is pulled into range, so 7 becomes 4 with five operations.
  ComboBox_Oper->setCurrentIndex(std::clamp(g.QuickEditOperation, 0, ComboBox_Oper->count() - 1));
  Edit_Numero->setText(ToQ(g.QuickEditNumberText));
  RadioGroup_Arr->SetItemIndex(0);
  Edit_Trova->setText(ToQ(value));
  SpinEdit_Ini->setValue(1);
  SpinEdit_Inc->setValue(1);
  SpinEdit_Lun->setValue(1);
  RadioGroup_Ean->SetItemIndex(0);
  CheckBox_Tutte->setChecked(true);
  SpinEdit_DaRiga->setValue(1);
  // A negative lastRow becomes 0.
  SpinEdit_ARiga->setValue(std::clamp(lastRow, 0, kMaxRow));
  // The panels and row fields must match the restored choices, because setting the radio item here
  // does not fire OnClick.
  UpdateFieldVisibility();
}

int TFormModCol::ShowModalForm() {
  TranslateFormControls(this);
  // Set after the controls are translated: it holds the user's column caption.
  GroupBox1->setTitle(ToQ(TranslatePadded("Modifica della colonna") + caption_ + " "));
  setWindowTitle(ToQ(Translate("Modifica rapida dei dati")));
  return ShowFormModal(*this);
}

void TFormModCol::UpdateFieldVisibility() {
  // With no item chosen, kind is below 1 and every panel is hidden.
  const int kind = RadioGroup1->ItemIndex() + 1;
  for (int i = 0; i < kQuickEditKindCount; ++i) Panel_Op[i]->setVisible(i + 1 == kind);
  // With "qualsiasi" ticked, the "da" field is only hidden; ReadRequest still stores its text.
  const bool any = CheckBox_Qualsiasi->isChecked();
  Label_Da->setVisible(!any);
  Edit_Da->setVisible(!any);
  const bool replace = CheckBox_Sost->isChecked();
  Label_Sep->setVisible(!replace);
  Edit_Sep->setVisible(!replace);
  CheckBox_Pref->setVisible(!replace);
  // Ticking "Tutte le righe" hides the row range, but ReadRequest still stores both values.
  const bool all = CheckBox_Tutte->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label_DaRiga), static_cast<QWidget*>(SpinEdit_DaRiga),
                     static_cast<QWidget*>(Label_ARiga), static_cast<QWidget*>(SpinEdit_ARiga)})
    w->setVisible(!all);
}

// Writes only the fields of the chosen kind, then the kind and the row range; fields of other
// kinds keep their earlier values in gModCol. When it returns false for arithmetic,
// QuickEditNumberText may already hold the new text, but the kind and rows are not written.
bool TFormModCol::ReadRequest() {
  auto& g = gModCol;
  const int kind = RadioGroup1->ItemIndex() + 1;
  // A preselected kind that the column does not offer is refused here as well.
  if (kind < 1 || !IsQuickEditKindOffered(kind, columnKind_)) {
    ShowErrorTr("Non \xE8 stato selezionato nessun tipo di modifica");
    return false;
  }
  switch (kind) {
    case kQuickEditFromTo:
      g.QuickEditFromText = FromQ(Edit_Da->text());
      // QuickEditNewValue also gets the text, because Prepare puts it back into the "a" field next
      // time.
      g.QuickEditToText = g.QuickEditNewValue = FromQ(Edit_A->text());
      g.QuickEditAnyValue = CheckBox_Qualsiasi->isChecked();
      break;
    case kQuickEditArithmetic:
      g.QuickEditNumberText = FromQ(Edit_Numero->text());
      if (!SetQuickEditArithmetic(g.QuickEditNumberText, FromQ(ComboBox_Oper->currentText()))) return false;
      // Having no choice counts as index 0, "normale".
      g.QuickEditRounding = std::max(RadioGroup_Arr->ItemIndex(), 0);
      break;
    case kQuickEditReplace:
      g.QuickEditFromText = FromQ(Edit_Trova->text());
      g.QuickEditToText = FromQ(Edit_Sostituisci->text());
      break;
    case kQuickEditPrefix: g.QuickEditToText = FromQ(Edit_Prefisso->text()); break;
    case kQuickEditSuffix: g.QuickEditToText = FromQ(Edit_Suffisso->text()); break;
    case kQuickEditAssign: g.QuickEditToText = FromQ(Edit_Valore->text()); break;
    case kQuickEditProgressive:
      g.QuickEditStart = SpinEdit_Ini->value();
      g.QuickEditStep = SpinEdit_Inc->value();
      g.QuickEditMinLength = SpinEdit_Lun->value();
      g.QuickEditReplace = CheckBox_Sost->isChecked();
      // For the progressive kind, the separator is stored in QuickEditFromText.
      g.QuickEditFromText = FromQ(Edit_Sep->text());
      g.QuickEditPrefix = CheckBox_Pref->isChecked();
      break;
    case kQuickEditBarcode:
      // "Sostituire" (0), or no choice, sets replace; "Prefisso" (1) sets prefix; "Suffisso" (2)
      // leaves both flags false.
      g.QuickEditReplace = RadioGroup_Ean->ItemIndex() <= 0;
      g.QuickEditPrefix = RadioGroup_Ean->ItemIndex() == 1;
      break;
    default: break;
  }
  // The kind and rows are stored only after the kind's own fields passed their checks.
  g.QuickEditKind = kind;
  g.QuickEditAllRows = CheckBox_Tutte->isChecked();
  g.QuickEditFromRow = SpinEdit_DaRiga->value();
  g.QuickEditToRow = SpinEdit_ARiga->value();
  return true;
}

// When the request is refused, the dialog stays open so the user can correct it.
void TFormModCol::BitBtn1Click() {
  if (!ReadRequest()) return;
  confirmed_ = true;
  accept();
}

void TFormModCol::BitBtn2Click() { reject(); }

// The modal result is ignored; Confirmed is true only after a successful "OK", since Prepare
// clears it, so closing the window returns false.
bool AskColumnQuickEditForm(const std::string& caption, const std::string& value, int columnKind, int lastRow) {
  TFormModCol form(QApplication::activeWindow());
  form.Prepare(caption, value, columnKind, lastRow);
  form.ShowModalForm();
  return form.Confirmed();
}

// From then on, quick-edit requests open this form.
void InstallQuickEditDialog() { SetQuickEditDialog(&AskColumnQuickEditForm); }

}  // namespace talvem
