/*
 * The administrator's access-control window is built in code as two pages: the users grid beside
 * the selected user's module states, and a page with the administrator's password, the access
 * policies and the access log. Prepare loads a working copy of the tables into values_ and the
 * grids. Selecting a user spreads the letters of his rights cell over the module grid, and the
 * radio group or "Tutti" writes the module states back into that one rights cell. Cell delegates
 * route keys through the grid's hook and note refused texts in refusedField_, which is said later.
 * "Ok" closes any editor, says a pending refusal, then stores through the free StoreAccessDialog.
 */
#include "settings/ui/TgDatPwo.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "settings/ui/TgPasswo.h"
#include "settings/ui/TgVisAgg.h"

namespace talvem {
namespace {

constexpr int kFormWidth = 900;
constexpr int kFormHeight = 560;
constexpr int kAccessiWidth = 310;

// The states of the radio group " Stato ", in its order.
constexpr const char* kStateItems[] = {"Libero", "Protetto", "Bloccato"};

// The module grid shows the state names translated; a user's rights keep
// the first letter of the Italian name, whatever the language.
std::string ShownState(const std::string& state) { return Translate(state); }
// Turns a module-grid text back into the Italian state name, matching either the Italian or the
// translated form, so the grid reads the same in any language. An empty text stays empty, and
// anything else goes through RightStateName, as a single rights letter does.
std::string StateOfShown(const std::string& shown) {
  if (shown.empty()) return shown;
  for (const char* state : {"Libero", "Protetto", "No modifica", "Bloccato"})
    if (shown == state || shown == Translate(state)) return state;
  return RightStateName(shown);
}

// Translated line by line into ListBox_Note by Prepare.
constexpr const char* kNotes[] = {
    "Controllo accessi",
    "",
    "Tramite la tabella a lato \xE8 possibile regolare gli",
    "accessi dell'utente ad alcune funzioni del programma.",
    "N.B. Per poter accedere alla \"Tabella dei Materiali\"",
    "bisogna aver accesso anche ai \"Prezzi e Analisi Costi\"",
};

// autoDefault is off, so a focused button does not become the dialog's default and take Enter,
// which the users grid handles itself through UsersGridEnter.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QLineEdit* MakePasswordEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  SetCapitalsEdit(e, true);
  return e;
}

std::string EditText(const QLineEdit* edit) { return FromQ(edit->text()); }

// The width the columns share, the row-number column included.
int GridClientWidth(TStringGrid* grid) {
  const QHeaderView* numbers = grid->verticalHeader();
  return grid->viewport()->width() + (numbers->isHidden() ? 0 : numbers->width());
}

// A cell editor of the users grid: Enter, Tab and the other keys in it go
// through the grid's key hook, as in every other cell.
class UserCellDelegate : public QStyledItemDelegate {
 public:
  UserCellDelegate(TFormDatiPassword& form, TStringGrid& grid)
      : QStyledItemDelegate(&grid), form_(form), grid_(grid) {}

 protected:
  // The hook gets the key code by reference. If it zeroes the code, the key counts as handled and
  // the editor never sees it. Otherwise the delegate's default handling runs, and that is where
  // Enter or Tab commits the editor.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && grid_.OnKeyDown) {
      const auto* key = static_cast<QKeyEvent*>(event);
      int code = key->key();
      grid_.OnKeyDown(code, key->modifiers());
      if (code == 0) return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

  TFormDatiPassword& form_;
  TStringGrid& grid_;
};

// The password column: its editor starts empty and hides what is typed, and
// only a typed text reaches the window, never the grid's cell.
class PasswordCellDelegate : public UserCellDelegate {
 public:
  using UserCellDelegate::UserCellDelegate;

  // A new editor is made for each edit. It shows nothing of the stored password, because
  // setEditorData clears it.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName("PasswordCellEditor");
    SetCapitalsEdit(edit, true);
    return edit;
  }
  void setEditorData(QWidget* editor, const QModelIndex&) const override {
    static_cast<QLineEdit*>(editor)->clear();
  }
  // The model is never written here. A kept text goes to PasswordTyped, which decides what the
  // cell shows.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    const auto* edit = static_cast<QLineEdit*>(editor);
    // An editor opened and left untouched keeps the password.
    if (!edit->isModified()) return;
    // The heading cell (row 0) of the password column names the field. The message waits until the
    // editor is gone.
    if (!FitsCp1252(edit->text())) {
      form_.TextRefused(grid_.Data().Cell(kUserColPassword, 0));
      return;
    }
    // DataRow converts the view row to the grid's data row, which is the one PasswordTyped and
    // values_ are indexed by.
    form_.PasswordTyped(grid_.DataRow(index.row()), FromQ(edit->text()));
  }
};

// The name columns: a text the users file cannot hold is refused, and the
// cell keeps what it held, rather than store "?" in place of what was typed.
class NameCellDelegate : public UserCellDelegate {
 public:
  using UserCellDelegate::UserCellDelegate;

  // qobject_cast lets an editor that is not a line edit pass unchecked to the default storing.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const auto* edit = qobject_cast<QLineEdit*>(editor);
    if (edit && !FitsCp1252(edit->text())) {
      form_.TextRefused(grid_.Data().Cell(grid_.DataCol(index.column()), 0));
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }
};

}  // namespace

// The widgets are laid out with fixed geometry inside the tabs and the group box. The layouts only
// share the space between the tab widget and the button row.
TFormDatiPassword::TFormDatiPassword(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormDatiPassword");
  setWindowTitle(QStringLiteral("Controlli accessi al programma"));
  resize(kFormWidth, kFormHeight);
  auto* layout = new QVBoxLayout(this);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1, 1);

  // --- Page "Utenti"
  TabSheet_Utenti = new QWidget(PageControl1);
  TabSheet_Utenti->setObjectName("TabSheet_Utenti");
  PageControl1->addTab(TabSheet_Utenti, QStringLiteral("Utenti"));
  auto* users = new QHBoxLayout(TabSheet_Utenti);
  StringGridUtente = new TStringGrid(TabSheet_Utenti, "StringGridUtente");
  GridData& u = StringGridUtente->Data();
  u.FixedRows = 1;
  u.FixedCols = 1;
  // Row 0 holds the headings and rows 1 to kAccessUserCount hold the users, which is why the row
  // checks elsewhere use 1..kAccessUserCount.
  u.SetSize(kAccessUserColCount, kAccessUserCount + 1);
  // A delegate's view column is the data column less one, since the fixed column 0 is shown as the
  // row-number header and not as a view column.
  StringGridUtente->setItemDelegateForColumn(kUserColPassword - 1,
                                             new PasswordCellDelegate(*this, *StringGridUtente));
  for (const int col : {kUserColFullName, kUserColUserName})
    StringGridUtente->setItemDelegateForColumn(col - 1, new NameCellDelegate(*this, *StringGridUtente));
  // Resize events of both viewports reach eventFilter, which refits the column widths.
  StringGridUtente->viewport()->installEventFilter(this);
  users->addWidget(StringGridUtente, 1);

  GroupBox_Accessi = new QGroupBox(QStringLiteral(" Accessi "), TabSheet_Utenti);
  GroupBox_Accessi->setObjectName("GroupBox_Accessi");
  GroupBox_Accessi->setFixedWidth(kAccessiWidth);
  users->addWidget(GroupBox_Accessi);
  // Leaves a 10-pixel margin on each side inside the group box.
  const int inner = kAccessiWidth - 20;
  Label_Nome = MakeLabel(GroupBox_Accessi, "Label_Nome", "Nome Utente: ");
  Label_Nome->setGeometry(10, 24, 90, 18);
  LabelNomeUtente = MakeLabel(GroupBox_Accessi, "LabelNomeUtente", "");
  LabelNomeUtente->setGeometry(100, 24, inner - 90, 18);
  QFont bold = LabelNomeUtente->font();
  bold.setBold(true);
  LabelNomeUtente->setFont(bold);
  QPalette red = LabelNomeUtente->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  LabelNomeUtente->setPalette(red);
  RadioGroup_Stato = new TRadioGroup(GroupBox_Accessi, "RadioGroup_Stato", " Stato ");
  // The height is a 20-pixel title plus 22 pixels for each of the three items plus an 8-pixel
  // margin. The other radio groups follow the same sum.
  RadioGroup_Stato->setGeometry(10, 48, inner, 20 + 3 * 22 + 8);
  RadioGroup_Stato->SetItems({kStateItems[0], kStateItems[1], kStateItems[2]});
  Button_Tutti = MakeButton(GroupBox_Accessi, "Button_Tutti", "Tutti Liberi");
  Button_Tutti->setGeometry(10, 148, 140, 26);
  StringGridStato = new TStringGrid(GroupBox_Accessi, "StringGridStato");
  GridData& s = StringGridStato->Data();
  s.FixedRows = 1;
  s.FixedCols = 0;
  s.Editable = false;
  // The grid has two columns, the module name and its state, and a heading row plus one row per
  // module. It is read-only, so states change only through RadioGroup_Stato and Button_Tutti.
  s.SetSize(2, kAccessModuleCount + 1);
  StringGridStato->setGeometry(10, 180, inner, 26 + kAccessModuleCount * 24);
  StringGridStato->viewport()->installEventFilter(this);
  ListBox_Note = new QListWidget(GroupBox_Accessi);
  ListBox_Note->setObjectName("ListBox_Note");
  ListBox_Note->setGeometry(10, 312, inner, 130);

  // --- Page " Vari "
  TabSheet_Vari = new QWidget(PageControl1);
  TabSheet_Vari->setObjectName("TabSheet_Vari");
  PageControl1->addTab(TabSheet_Vari, QStringLiteral(" Vari "));
  CheckBox_ModPassword = new QCheckBox(QStringLiteral("Modifica password amministratore"), TabSheet_Vari);
  CheckBox_ModPassword->setObjectName("CheckBox_ModPassword");
  CheckBox_ModPassword->setGeometry(16, 16, 320, 20);
  Label_Vecchia = MakeLabel(TabSheet_Vari, "Label_Vecchia", "Inserire vecchia password");
  Label_Vecchia->setGeometry(36, 46, 300, 18);
  Edit_Vecchia = MakePasswordEdit(TabSheet_Vari, "Edit_Vecchia");
  Edit_Vecchia->setGeometry(36, 66, 200, 22);
  Label_Nuova = MakeLabel(TabSheet_Vari, "Label_Nuova", "Inserire nuova password 2 volte");
  Label_Nuova->setGeometry(36, 98, 300, 18);
  Edit_Nuova1 = MakePasswordEdit(TabSheet_Vari, "Edit_Nuova1");
  Edit_Nuova1->setGeometry(36, 118, 200, 22);
  Edit_Nuova2 = MakePasswordEdit(TabSheet_Vari, "Edit_Nuova2");
  Edit_Nuova2->setGeometry(36, 146, 200, 22);
  RadioGroup_Iniziale = new TRadioGroup(TabSheet_Vari, "RadioGroup_Iniziale", " Accesso iniziale al programma ");
  RadioGroup_Iniziale->setGeometry(380, 16, 440, 20 + 2 * 22 + 8);
  RadioGroup_Iniziale->SetItems({"Libero", "Controllato con nome utente e password"});
  RadioGroup_FineOtz = new TRadioGroup(TabSheet_Vari, "RadioGroup_FineOtz",
                                       " A fine ottimizzazione chiedere l'accesso con password ");
  RadioGroup_FineOtz->setGeometry(380, 100, 440, 20 + 3 * 22 + 8);
  RadioGroup_FineOtz->SetItems({"no", "si sempre", "a scelta"});
  Button_Visualizza = MakeButton(TabSheet_Vari, "Button_Visualizza", "Visualizza Accessi");
  Button_Visualizza->setGeometry(16, 220, 180, 27);
  CheckBox_Cancella = new QCheckBox(QStringLiteral("Cancella Archivio Accessi"), TabSheet_Vari);
  CheckBox_Cancella->setObjectName("CheckBox_Cancella");
  CheckBox_Cancella->setGeometry(16, 262, 240, 20);
  Button_Cancella = MakeButton(TabSheet_Vari, "Button_Cancella", "Cancella");
  Button_Cancella->setGeometry(260, 258, 100, 27);

  // --- Buttons
  auto* buttons = new QHBoxLayout();
  BitBtn_Ok = MakeButton(this, "BitBtn_Ok", "Ok");
  BitBtn_Annulla = MakeButton(this, "BitBtn_Annulla", "Annulla");
  buttons->addWidget(BitBtn_Ok);
  buttons->addWidget(BitBtn_Annulla);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  // The module grid is refilled only when the user row changes. Moving across the columns of the
  // same user keeps the selected module.
  StringGridUtente->OnSelectCell = [this](int, int row, bool&) {
    if (row != StringGridUtente->Data().Row()) UserRowSelected(row);
  };
  // Return, Enter and Tab are zeroed here so the delegate swallows them, and UsersGridEnter does
  // the commit and the move instead.
  StringGridUtente->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return;
    const bool tab = key == Qt::Key_Tab;
    key = 0;
    UsersGridEnter(tab);
  };
  // A cell left by a click, another page or the window's buttons is taken as
  // Enter takes it.
  StringGridUtente->OnEditorClosed = [this](int col, int row) {
    // A refusal met as the focus left the cell is said once the click that
    // moved it is over: a click on "Ok" says it there and stores nothing.
    if (!refusedField_.empty()) {
      // Deferred to the event loop, so the message shows after the click that moved the focus has
      // finished.
      QTimer::singleShot(0, this, [this] { SayRefusedText(); });
      return;
    }
    TakeUserCell(col, row);
  };
  // A user renamed in the grid shows under his new name beside his rights.
  StringGridUtente->OnSetEditText = [this](int col, int row, const std::string&) {
    // Keeps the bold name label in step with each keystroke in the current row's user-name cell.
    if (col == kUserColUserName && row == StringGridUtente->Data().Row()) ShowSelectedUserName();
  };
  StringGridStato->OnSelectCell = [this](int, int row, bool&) { ModuleRowSelected(row); };
  RadioGroup_Stato->OnClick = [this] { RadioStatoClick(); };
  connect(Button_Tutti, &QPushButton::clicked, this, [this] { TuttiClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
  connect(CheckBox_ModPassword, &QCheckBox::toggled, this, [this] { ModPasswordClick(); });
  connect(Button_Visualizza, &QPushButton::clicked, this, [] {
    ShowTextFileEditor(Translate("File Accessi"), AccessLogFilePath(), true, true, true);
  });
  connect(CheckBox_Cancella, &QCheckBox::toggled, this,
          [this](bool on) { Button_Cancella->setVisible(on); });
  connect(Button_Cancella, &QPushButton::clicked, this, [] {
    // The log file is deleted only after confirmation. Button_Cancella is shown only while
    // CheckBox_Cancella is checked.
    if (ConfirmOkTr("Confermi cancellazione archivio Accessi?")) fs::DeleteFile(AccessLogFilePath());
  });
  // A table that cannot be stored keeps the window open with what was typed.
  connect(BitBtn_Ok, &QPushButton::clicked, this, [this] {
    // Closing the editor commits the cell through its delegate, and that may be what notes a
    // refusal, so this must come before SayRefusedText.
    StringGridUtente->SetEditorMode(false);
    // A text refused on the way to "Ok" keeps the window open: the person
    // reads why and types it again.
    if (SayRefusedText()) return;
    if (StoreAccessDialog()) accept();
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Prepare is also run again by StoreAccessDialog after a reread, so it must reset every control
// rather than assume a fresh window. values_ is loaded before the grid fill and the row selection
// that read it.
void TFormDatiPassword::Prepare() {
  TranslateFormControls(this);
  setWindowTitle(ToQ(Translate("Controlli accessi al programma")));

  values_ = MakeAccessDialogValues();
  GridData& users = StringGridUtente->Data();
  FillAccessUsersGrid(users);
  GridData& states = StringGridStato->Data();
  states.SetCell(0, 0, Translate("Accesso al modulo"));
  states.SetCell(1, 0, Translate("Stato"));
  for (int m = 1; m <= kAccessModuleCount; ++m) states.SetCell(0, m, AccessModuleName(m));
  ListBox_Note->clear();
  for (const char* line : kNotes) ListBox_Note->addItem(ToQ(Translate(line)));

  // With the flag set, the first "Tutti" click makes every module free, which matches the caption
  // set next.
  gDatPwo.AllRightsToggle = true;
  Button_Tutti->setText(ToQ(Translate("Tutti Liberi")));
  CheckBox_ModPassword->setChecked(false);
  // setChecked does not emit toggled when the state is unchanged, so the password fields'
  // visibility is set by an explicit call. Button_Cancella is hidden explicitly for the same
  // reason.
  ModPasswordClick();
  CheckBox_Cancella->setChecked(false);
  Button_Cancella->setVisible(false);
  RadioGroup_Iniziale->SetItemIndex(values_.StartControlled ? 1 : 0);
  // The index is read back by StoreAccessDialog as AfterOptItem.
  RadioGroup_FineOtz->SetItemIndex(gAccess.AccessAfterOptPolicy);

  // UserRowSelected is called directly because the OnSelectCell hook only reacts to a change of
  // row.
  users.SetCurrent(1, 1);
  UserRowSelected(1);
  PageControl1->setCurrentIndex(0);
  lastPage_ = 0;
  StringGridUtente->setFocus();
  LayoutColumns();
}

void TFormDatiPassword::ShowSelectedUserName() {
  const GridData& users = StringGridUtente->Data();
  LabelNomeUtente->setText(ToQ(users.Cell(kUserColUserName, users.Row())));
}

// Module m takes the m-th letter of the rights cell. For m = 2 that is rights.substr(1, 1). A
// rights text shorter than m passes "" to RightStateName. Module row 1 is selected afterwards.
void TFormDatiPassword::UserRowSelected(int row) {
  GridData& states = StringGridStato->Data();
  for (int m = 1; m <= kAccessModuleCount; ++m) states.SetCell(1, m, "");
  const GridData& users = StringGridUtente->Data();
  LabelNomeUtente->setText(ToQ(users.Cell(kUserColUserName, row)));
  const std::string& rights = users.Cell(kUserColRights, row);
  for (int m = 1; m <= kAccessModuleCount; ++m)
    states.SetCell(1, m,
                   ShownState(RightStateName(m <= static_cast<int>(rights.size()) ? rights.substr(m - 1, 1) : "")));
  states.SetCurrent(0, 1);
  ModuleRowSelected(1);
}

void TFormDatiPassword::ModuleRowSelected(int row) {
  // The heading row or any row outside the modules leaves the radio group with no item.
  if (row < 1 || row > kAccessModuleCount) {
    RadioGroup_Stato->SetItemIndex(-1);
    return;
  }
  GridData& states = StringGridStato->Data();
  // The cell is normalised: it is read back to its Italian name, passed through RightStateName and
  // written again translated. An empty state has state[0] equal to '\0' and falls to the default
  // case, showing "Bloccato".
  const std::string state = RightStateName(StateOfShown(states.Cell(1, row)));
  states.SetCell(1, row, ShownState(state));
  // "No modifica" has no item: none is shown, so the letter stays until
  // somebody chooses a state for the module.
  switch (state[0]) {
    case 'L': RadioGroup_Stato->SetItemIndex(0); break;
    case 'P': RadioGroup_Stato->SetItemIndex(1); break;
    case 'N': RadioGroup_Stato->SetItemIndex(-1); break;
    default: RadioGroup_Stato->SetItemIndex(2); break;
  }
}

void TFormDatiPassword::RadioStatoClick() {
  GridData& states = StringGridStato->Data();
  const int row = states.Row();
  const int item = RadioGroup_Stato->ItemIndex();
  // A click with no module row or no item changes nothing.
  if (row < 1 || row > kAccessModuleCount || item < 0) return;
  states.SetCell(1, row, ShownState(kStateItems[item]));
  // Only the selected user's rights cell is rebuilt.
  RebuildRights();
}

// The flag alternates between two actions. While it is true, every module becomes "Libero", and
// the flag and caption then switch so that the next click blocks every module.
void TFormDatiPassword::TuttiClick() {
  const bool allFree = gDatPwo.AllRightsToggle;
  GridData& states = StringGridStato->Data();
  for (int m = 1; m <= kAccessModuleCount; ++m) states.SetCell(1, m, ShownState(allFree ? "Libero" : "Bloccato"));
  gDatPwo.AllRightsToggle = !allFree;
  Button_Tutti->setText(ToQ(Translate(allFree ? "Tutti Bloccati" : "Tutti Liberi")));
  RadioGroup_Stato->SetItemIndex(allFree ? 0 : 2);
  RebuildRights();
}

// The Italian state names are collected in module order, and RightsFromStates turns them into the
// current users row's rights cell.
void TFormDatiPassword::RebuildRights() {
  const GridData& states = StringGridStato->Data();
  std::vector<std::string> texts;
  for (int m = 1; m <= kAccessModuleCount; ++m) texts.push_back(StateOfShown(states.Cell(1, m)));
  GridData& users = StringGridUtente->Data();
  users.SetCell(kUserColRights, users.Row(), RightsFromStates(texts));
}

// values_ password arrays are indexed by grid row, 1 to kAccessUserCount. On rows after the first,
// "+" copies both the stored and the new password and the cell mark from the row above. On row 1
// it is taken as a typed password.
void TFormDatiPassword::PasswordTyped(int row, const std::string& text) {
  if (row < 1 || row > kAccessUserCount) return;
  GridData& users = StringGridUtente->Data();
  const auto r = static_cast<std::size_t>(row);
  if (text == "+" && row > 1) {
    values_.StoredPasswords[r] = values_.StoredPasswords[r - 1];
    values_.NewPasswords[r] = values_.NewPasswords[r - 1];
    users.SetCell(kUserColPassword, row, users.Cell(kUserColPassword, row - 1));
    return;
  }
  values_.NewPasswords[r] = text;
  // The cell shows kPasswordSetMark for any text that does not normalise to empty, and never the
  // password itself.
  users.SetCell(kUserColPassword, row, NormalisePassword(text).empty() ? "" : kPasswordSetMark);
}

void TFormDatiPassword::TextRefused(const std::string& field) { refusedField_ = field; }

// The field is cleared before the message, so anything run while the message shows finds nothing
// left to say again.
bool TFormDatiPassword::SayRefusedText() {
  if (refusedField_.empty()) return false;
  const std::string field = refusedField_;
  refusedField_.clear();
  SayUnstorableAccessText(field);
  return true;
}

void TFormDatiPassword::TakeUserCell(int col, int row) {
  // A refused text leaves the cell as it was, so it is not processed.
  if (SayRefusedText()) return;
  // The password column takes care of its own text.
  if (col == kUserColPassword) return;
  GridData& users = StringGridUtente->Data();
  // On rows after the first, "+" copies the cell above. Every column from kUserColUserName on is
  // stored uppercased, which relies on the column order.
  if (row > 1 && users.Cell(col, row) == "+") users.SetCell(col, row, users.Cell(col, row - 1));
  if (col >= kUserColUserName) users.SetCell(col, row, UpperText(users.Cell(col, row)));
  if (col == kUserColUserName && row == users.Row()) ShowSelectedUserName();
}

// Enter commits and stays on the cell. Tab moves to the next column, or from the last column to
// column 1 of the next row. On the last cell of the last row it stays.
void TFormDatiPassword::UsersGridEnter(bool tab) {
  StringGridUtente->SetEditorMode(false);
  GridData& users = StringGridUtente->Data();
  const int col = users.Col(), row = users.Row();
  TakeUserCell(col, row);
  if (!tab) return;
  if (col + 1 < users.ColCount())
    users.SetCol(col + 1);
  else if (row + 1 < users.RowCount())
    users.SetCurrent(1, row + 1);
}

bool TFormDatiPassword::RefuseUnstorablePasswords() {
  // The fields are checked in order, and both new-password fields are named by Label_Nuova. The
  // first refusal stops the check with its message.
  for (const auto& [label, edit] : {std::pair{Label_Vecchia, Edit_Vecchia}, std::pair{Label_Nuova, Edit_Nuova1},
                                    std::pair{Label_Nuova, Edit_Nuova2}})
    if (RefuseUnstorableAccessText(edit->text(), FromQ(label->text()))) return true;
  return false;
}

// The check runs only when leaving the " Vari " page with the password change ticked. It only
// warns, and the page still changes. Unstorable text is refused first, then a wrong old password,
// then a mismatch, then an empty new password.
void TFormDatiPassword::PageChanged(int index) {
  const int left = lastPage_;
  lastPage_ = index;
  if (left != PageControl1->indexOf(TabSheet_Vari) || !CheckBox_ModPassword->isChecked()) return;
  if (RefuseUnstorablePasswords()) return;
  if (!IsAdminPassword(NormalisePassword(EditText(Edit_Vecchia))))
    ShowErrorTr("Password non riconosciuta");
  else if (NormalisePassword(EditText(Edit_Nuova1)) != NormalisePassword(EditText(Edit_Nuova2)))
    ShowErrorTr("Le nuove password non coincidono");
  else if (NormalisePassword(EditText(Edit_Nuova1)).empty())
    ShowErrorTr("La nuova password non pu\xF2 essere vuota");
}

void TFormDatiPassword::ModPasswordClick() {
  const bool on = CheckBox_ModPassword->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Vecchia, Edit_Vecchia, Label_Nuova, Edit_Nuova1, Edit_Nuova2})
    w->setVisible(on);
}

// The free function is named with talvem:: because this member has the same name. It works on a
// copy of values_, so a failed store leaves values_ untouched.
bool TFormDatiPassword::StoreAccessDialog() {
  StringGridUtente->SetEditorMode(false);
  TAccessDialogValues values = values_;
  values.StartControlled = RadioGroup_Iniziale->ItemIndex() > 0;
  values.AfterOptItem = RadioGroup_FineOtz->ItemIndex();
  values.ChangeAdminPassword = CheckBox_ModPassword->isChecked();
  // An unstorable password stops the store before any password is read from the fields.
  if (values.ChangeAdminPassword && RefuseUnstorablePasswords()) return false;
  values.OldAdminPassword = EditText(Edit_Vecchia);
  values.NewAdminPassword1 = EditText(Edit_Nuova1);
  values.NewAdminPassword2 = EditText(Edit_Nuova2);
  bool reread = false;
  if (talvem::StoreAccessDialog(StringGridUtente->Data(), values, &reread)) return true;
  // The other copy's file kept: the window shows it, with its setting.
  if (reread) {
    KeepStoredAccessPolicy();
    Prepare();
  }
  return false;
}

void TFormDatiPassword::LayoutColumns() {
  GridData& users = StringGridUtente->Data();
  if (const int w = GridClientWidth(StringGridUtente); w > 0) {
    // For w = 1000 the first columns get 50, 350, 240 and 240 pixels, and the remainder, 120, goes
    // to each of the last two entries. widths has six entries, so kAccessUserColCount must not
    // exceed six.
    const int c0 = w * 5 / 100, c1 = w * 35 / 100, c2 = w * 24 / 100, c3 = w * 24 / 100;
    const int c4 = std::max(w - c0 - c1 - c2 - c3, 0);
    const int widths[] = {c0, c1, c2, c3, c4, c4};
    bool changed = false;
    // Widths are only set when one differs, so repeated resize events at the same width change
    // nothing.
    for (int c = 0; c < kAccessUserColCount; ++c) changed = changed || users.ColWidth(c) != widths[c];
    if (changed)
      for (int c = 0; c < kAccessUserColCount; ++c) users.SetColWidth(c, widths[c]);
  }
  GridData& states = StringGridStato->Data();
  if (const int w = GridClientWidth(StringGridStato); w > 0) {
    // The module names get 70 percent and the states the rest. For w = 290 that is 203 and 87
    // pixels.
    const int c0 = w * 70 / 100;
    if (states.ColWidth(0) != c0 || states.ColWidth(1) != w - c0) {
      states.SetColWidth(0, c0);
      states.SetColWidth(1, w - c0);
    }
  }
}

bool TFormDatiPassword::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize &&
      (watched == StringGridUtente->viewport() || watched == StringGridStato->viewport()))
    LayoutColumns();
  return QDialog::eventFilter(watched, event);
}

int TFormDatiPassword::ShowModalForm() { return ShowFormModal(*this); }

// The order matters: the policy on disk is kept, the users are loaded, and the administrator is
// asked. A refusal ends here with no window shown.
void EditAccessControl() {
  // The setting as the folder holds it now, another copy's included.
  KeepStoredAccessPolicy();
  LoadAccessUsers();
  if (!AskAdministrator()) return;
  TFormDatiPassword form(QApplication::activeWindow());
  form.Prepare();
  form.ShowModalForm();
}

}  // namespace talvem
