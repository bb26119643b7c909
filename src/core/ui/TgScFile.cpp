/*
 * Builds and runs the program's file chooser. It lists the entries of one folder and extension
 * from ListChooserEntries, refills the list as the search text changes, offers a name box in save
 * mode, and has buttons to jump, delete, resize the text or switch to the standard dialog.
 * ChooseFileInList makes the form, calls Prepare, runs it through ShowFormModal and turns the
 * result code into a path. kConfirmed reads ChosenPath, kStandardDialog asks AskStandardFileName,
 * and any other code gives false. entries_ stays in step with ListBox1's rows, so a row number
 * indexes entries_, and picked_ keeps the entry last put into the name box. A chosen path goes to
 * gSceltaFile.LastChosenFile, which ChooseFileName returns.
 */
#include "core/ui/TgScFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

constexpr int kFormWidth = 430;
constexpr int kFormHeight = 400;
constexpr int kPanelHeight = 100;
// Row height assumed while the list is empty and no row can be measured.
constexpr int kItemHeight = 14;

// The hints are kept as constants so that Prepare can translate the same source text the
// constructor sets.
constexpr const char* kCheckBox1Hint = "Indica se chiedere conferma ad ogni cancellazione";
constexpr const char* kCheckBox2Hint =
    "Indica se cancellare, oltre alla riga evidenziata, anche tutte le righe precedenti";
constexpr const char* kLoadHint = "Passa a \"Esplora Risorse\" di Windows";
constexpr const char* kClearHint = "Azzera casella \"Cerca\"";
constexpr const char* kSearchHint = "Consente di ricercare un testo all'interno dell'elenco";

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, top, width, 25);
  // No button becomes the dialog's default on focus; Enter in the name box is handled by its own
  // returnPressed connection.
  b->setAutoDefault(false);
  return b;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, const char* hint, int left, int top,
                        int width) {
  auto* c = new QCheckBox(ToQ(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setToolTip(ToQ(hint));
  c->setGeometry(left, top, width, 20);
  return c;
}

}  // namespace

TFormScNfil::TFormScNfil(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormScNfil");
  setWindowTitle(ToQ("Gestione configurazioni"));
  resize(kFormWidth, kFormHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setSpacing(2);

  GroupBox1 = new QGroupBox(ToQ(" Elenco "), this);
  GroupBox1->setObjectName("GroupBox1");
  auto* listLayout = new QVBoxLayout(GroupBox1);
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  listLayout->addWidget(ListBox1);
  // Stretch 1: the list takes all the height the fixed parts leave.
  layout->addWidget(GroupBox1, 1);

  GroupBox2 = new QGroupBox(ToQ(" Nome "), this);
  GroupBox2->setObjectName("GroupBox2");
  // As high as its title and the name box in the chosen font need.
  GroupBox2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* nameLayout = new QHBoxLayout(GroupBox2);
  Edit1 = new QLineEdit(GroupBox2);
  Edit1->setObjectName("Edit1");
  nameLayout->addWidget(Edit1);
  layout->addWidget(GroupBox2);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  // Fixed height, because its children are placed by absolute geometry, not by a layout.
  Panel1->setFixedHeight(kPanelHeight);
  layout->addWidget(Panel1);

  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  // Plain text, so a file name is never read as markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setGeometry(8, 4, kFormWidth - 16, 18);

  Edit2 = new QLineEdit(Panel1);
  Edit2->setObjectName("Edit2");
  Edit2->setPlaceholderText(ToQ("Cerca ..."));
  Edit2->setToolTip(ToQ(kSearchHint));
  Edit2->setGeometry(8, 26, 200, 24);
  Button_AzzeraCerca = MakeButton(Panel1, "Button_AzzeraCerca", "X", 210, 26, 24);
  Button_AzzeraCerca->setToolTip(ToQ(kClearHint));
  Button_Inizio = MakeButton(Panel1, "Button_Inizio", "|<", 250, 26, 28);
  Button_Inizio->setToolTip(ToQ("Si posiziona all'inizio della lista"));
  Button_Fine = MakeButton(Panel1, "Button_Fine", ">|", 280, 26, 28);
  Button_Fine->setToolTip(ToQ("Si posiziona alla fine della lista"));
  Button_Piu = MakeButton(Panel1, "Button_Piu", "+", 340, 26, 28);
  Button_Meno = MakeButton(Panel1, "Button_Meno", "-", 370, 26, 28);

  BitBtn1 = MakeButton(Panel1, "BitBtn1", "Memorizza", 8, 60, 90);
  BitBtn2 = MakeButton(Panel1, "BitBtn2", "Annulla", 102, 60, 80);
  BitBtn_Canc = MakeButton(Panel1, "BitBtn_Canc", "Cancella", 186, 60, 80);
  CheckBox1 = MakeCheckBox(Panel1, "CheckBox1", "Conferma", kCheckBox1Hint, 272, 52, 110);
  // Confirmation on each delete is on by default.
  CheckBox1->setChecked(true);
  CheckBox2 = MakeCheckBox(Panel1, "CheckBox2", "Precedenti", kCheckBox2Hint, 272, 74, 110);
  Button_Load = MakeButton(Panel1, "Button_Load", "...", 390, 60, 32);
  Button_Load->setToolTip(ToQ(kLoadHint));

  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PickEntry(ListBox1->row(item)); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    PickEntry(ListBox1->row(item));
    // Confirms only when the confirm button is visible, that is when UpdateButtons judged the
    // choice valid.
    if (!BitBtn1->isHidden()) Confirm();
  });
  // Moving through the list with the keys picks as a click does.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    // Rows changed by code while the list lacks focus are ignored, so they do not overwrite the
    // name box.
    if (ListBox1->hasFocus() && row >= 0) PickEntry(row);
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  // Enter confirms even with a blank name; ChosenPath then returns empty, which ChooseFileInList
  // turns into false.
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { Confirm(); });
  // Each keystroke in the search box lists the folder again.
  connect(Edit2, &QLineEdit::textChanged, this, [this] { FillList(); });
  connect(Button_AzzeraCerca, &QPushButton::clicked, this, [this] { Edit2->clear(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { UpdateButtons(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { UpdateButtons(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Confirm(); });
  // The codes given to done become ShowFormModal's result.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(kCancelled); });
  connect(Button_Load, &QPushButton::clicked, this, [this] { done(kStandardDialog); });
  connect(BitBtn_Canc, &QPushButton::clicked, this, [this] { DeleteClick(); });
  // Steps the stored size by one; ApplyFontSize leaves everything unchanged when
  // SetChooserFontSize refuses the size.
  connect(Button_Piu, &QPushButton::clicked, this, [this] { ApplyFontSize(gGlinou.FileChooserFontSize + 1); });
  connect(Button_Meno, &QPushButton::clicked, this, [this] { ApplyFontSize(gGlinou.FileChooserFontSize - 1); });
  connect(Button_Inizio, &QPushButton::clicked, this, [this] { SelectEntry(0); });
  // For an empty list this passes -1, which SelectEntry ignores.
  connect(Button_Fine, &QPushButton::clicked, this, [this] { SelectEntry(ListBox1->count() - 1); });
}

void TFormScNfil::Prepare(const std::string& title, const std::string& buttonCaption, const std::string& defaultName,
                          bool allowStandardDialog, bool saveMode, const std::string& companionExts,
                          const std::string& extension, const std::string& folder) {
  saveMode_ = saveMode;
  extension_ = extension;
  companions_ = companionExts;
  folder_ = ChooserFolder(folder);
  // Cleared so a pick from an earlier use cannot decide this path.
  picked_ = {};

  TranslateFormControls(this);
  // Texts are set again from their untranslated constants through Translate.
  setWindowTitle(ToQ(Translate("Gestione configurazioni")));
  BitBtn_Canc->setText(ToQ(Translate("Cancella")));
  BitBtn2->setText(ToQ(Translate("Annulla")));
  Button_Load->setToolTip(ToQ(Translate(kLoadHint)));
  Button_AzzeraCerca->setToolTip(ToQ(Translate(kClearHint)));
  CheckBox1->setToolTip(ToQ(Translate(kCheckBox1Hint)));
  Edit2->setPlaceholderText(ToQ(Translate("Cerca ...")));
  Edit2->setToolTip(ToQ(Translate(kSearchHint)));
  GroupBox2->setTitle(ToQ(TranslatePadded("Nome")));
  // Filled before the selection logic below, which looks at entries_.
  FillList();
  if (!title.empty()) setWindowTitle(ToQ(Translate(title)));

  // Save mode shows the editable name box; open mode shows the picked name only as a label.
  GroupBox2->setVisible(saveMode);
  Label1->setVisible(!saveMode);
  // An explicit caption wins; otherwise "Memorizza" in save mode and "Seleziona" in open mode.
  const std::string okCaption = !buttonCaption.empty() ? buttonCaption
                                : saveMode             ? std::string("Memorizza")
                                                       : std::string("Seleziona");
  BitBtn1->setText(ToQ(Translate(okCaption)));
  const QString shown = ToQ(TitleCaseFileBase(defaultName));
  Edit1->setText(shown);
  Label1->setText(shown);
  UpdateButtons();
  // The standard-dialog button appears only in open mode, and only when the caller allows it.
  Button_Load->setVisible(allowStandardDialog && !saveMode);

  QPalette colours = ListBox1->palette();
  // In save mode, the list and both boxes take the tooltip background colour as their base.
  colours.setColor(QPalette::Base, saveMode ? palette().color(QPalette::ToolTipBase) : palette().color(QPalette::Base));
  ListBox1->setPalette(colours);
  Edit1->setPalette(colours);
  Edit2->setPalette(colours);
  if (saveMode) {
    Edit1->setFocus();
  } else if (entries_.size() == 1) {
    SelectEntry(0);
    if (!BitBtn1->isHidden()) BitBtn1->setFocus();
  } else if (!Edit2->isHidden()) {
    Edit2->setFocus();
  }

  // The stored size is normalised before use and written back.
  gGlinou.FileChooserFontSize = ChooserFontSizeOrDefault(gGlinou.FileChooserFontSize);
  ApplyFontSize(gGlinou.FileChooserFontSize);
}

std::string TFormScNfil::ChosenPath() const {
  // In open mode the box is hidden but still holds the name of the picked entry.
  std::string name = FromQ(Edit1->text());
  if (IsBlank(name)) return {};
  if (!saveMode_) {
    // Only an entry of the list can be opened: the selected one is the file.
    const int i = SelectedIndex();
    // The selected entry's name on disk is used; with no selection, the path falls through to the
    // name.
    if (i >= 0) return JoinPath(folder_, entries_[static_cast<std::size_t>(i)].FileName);
  } else {
    name = ChooserSaveName(name, extension_);
    // A name made only of characters a file name cannot hold names no file.
    if (IsBlank(name)) return {};
  }
  // A typed name equal to the picked entry's name takes that entry's file name on disk; any other
  // name is built by ChooserFilePath.
  if (!picked_.FileName.empty() && name == picked_.Name) return JoinPath(folder_, picked_.FileName);
  return ChooserFilePath(folder_, name, extension_);
}

// No form name, so the window is only scaled and no placement is kept.
int TFormScNfil::ShowModalForm() { return ShowFormModal(*this); }

void TFormScNfil::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QScreen* screen = this->screen();
  if (!screen) return;
  // Height of the first row in the current font, at least 1.
  const int itemHeight = ListBox1->count() > 0 ? std::max(ListBox1->sizeHintForRow(0), 1) : kItemHeight;
  // ChooserWindowHeight receives the entry count, the row height, the heights of the name box, the
  // panel and the window, the window's distance below the work area's top, and the work area's
  // height.
  const int h =
      ChooserWindowHeight(static_cast<int>(entries_.size()), itemHeight, GroupBox2->height(), Panel1->height(),
                          height(), y() - screen->availableGeometry().top(), screen->availableGeometry().height());
  if (h != height()) resize(width(), h);
}

void TFormScNfil::FillList() {
  // The search is upper-cased and ignored while the box is hidden.
  const std::string search = Edit2->isHidden() ? std::string() : UpperText(FromQ(Edit2->text()));
  entries_ = ListChooserEntries(folder_, extension_, search);
  {
    // Signals are blocked so clearing and refilling cannot fire currentRowChanged and pick an
    // entry.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    for (const TChooserEntry& e : entries_) ListBox1->addItem(ToQ(e.Name));
  }
  // A search in progress keeps the box shown even when it matches one entry or none, so the user
  // can still change it.
  const bool searchShown = !search.empty() || entries_.size() > 1;
  Edit2->setVisible(searchShown);
  Button_AzzeraCerca->setVisible(searchShown);
  GroupBox1->setTitle(ToQ(TranslatePadded("Elenco") + " (" + std::to_string(entries_.size()) + ") "));
  // The jump buttons appear only with more than five entries.
  Button_Inizio->setVisible(entries_.size() > 5);
  Button_Fine->setVisible(entries_.size() > 5);
  UpdateButtons();
}

int TFormScNfil::SelectedIndex() const {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return -1;
  // currentRow can be set without a selection; only a selected current row counts, and -1 means
  // none.
  return ListBox1->item(row)->isSelected() ? row : -1;
}

void TFormScNfil::UpdateButtons() {
  const int selected = SelectedIndex();
  // Save mode needs a non-blank name; open mode needs a selected entry.
  BitBtn1->setVisible(saveMode_ ? IsNotBlank(FromQ(Edit1->text())) : selected >= 0);
  BitBtn_Canc->setVisible(selected >= 0);
  CheckBox1->setVisible(selected >= 0);
  // "Precedenti" is offered only for a row after the first while per-delete confirmation is off:
  // row 3 with Conferma unchecked shows it.
  const bool several = selected > 0 && !CheckBox1->isChecked();
  CheckBox2->setVisible(several);
  BitBtn_Canc->setToolTip(ToQ(Translate(
      several && CheckBox2->isChecked() ? "Cancella la riga evidenziata e tutte le righe che la precedono nella lista"
                                        : "Cancella la riga evidenziata")));
}

void TFormScNfil::ApplyFontSize(int size) {
  if (!SetChooserFontSize(size)) return;
  QFont f = ListBox1->font();
  f.setPointSize(size);
  ListBox1->setFont(f);
  Edit1->setFont(f);
  // The tooltips show the size now in use.
  const std::string n = " (" + std::to_string(size) + ")";
  Button_Piu->setToolTip(ToQ(Translate("Ingrandisce le scritte") + n));
  Button_Meno->setToolTip(ToQ(Translate("Riduce le scritte") + n));
}

void TFormScNfil::SelectEntry(int index) {
  if (index < 0 || index >= ListBox1->count()) return;
  {
    // Blocked so currentRowChanged does not also run PickEntry; the mode check below decides
    // instead.
    const QSignalBlocker block(ListBox1);
    ListBox1->setCurrentRow(index);
  }
  // In open mode the entry is the choice, so the status line follows it; in
  // save mode the name typed stays.
  if (saveMode_)
    UpdateButtons();
  else
    PickEntry(index);
}

void TFormScNfil::PickEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  // A copy, so the pick survives FillList replacing entries_.
  picked_ = entries_[static_cast<std::size_t>(index)];
  Edit1->setText(ToQ(picked_.Name));
  Label1->setText(ToQ(picked_.Name));
  UpdateButtons();
}

void TFormScNfil::Confirm() { done(kConfirmed); }

void TFormScNfil::DeleteClick() {
  const int selected = SelectedIndex();
  if (selected < 0) return;
  // Indexes refer to this copy of the rows as shown while files are deleted.
  const std::vector<TChooserEntry> entries = entries_;
  // A file of the program is refused before anything is asked.
  if (!MayDeleteChooserEntry(folder_, entries[static_cast<std::size_t>(selected)], extension_, companions_)) return;
  if (CheckBox1->isChecked() &&
      !ConfirmYesTrDetail("Confermi cancellazione", " \"" + entries[static_cast<std::size_t>(selected)].Name + "\"?"))
    return;
  int restore = selected;
  // A bulk delete only when "Precedenti" is shown and checked. Selected row 4 asks about the first
  // 5 entries and then deletes rows 4 down to 0.
  if (!CheckBox2->isHidden() && CheckBox2->isChecked()) {
    if (ConfirmYesTrWrap("Confermi la cancellazione dei primi ", std::to_string(selected + 1), " elementi?"))
      for (int i = selected; i >= 0; --i)
        DeleteChooserEntry(folder_, entries[static_cast<std::size_t>(i)], extension_, companions_);
    // Selection goes back to the top even when the second question was declined.
    restore = 0;
  } else {
    DeleteChooserEntry(folder_, entries[static_cast<std::size_t>(selected)], extension_, companions_);
  }
  // The list is read from disk again, and the old row is reselected, clamped to the new count.
  FillList();
  if (ListBox1->count() > 0) {
    SelectEntry(std::clamp(restore, 0, ListBox1->count() - 1));
    ListBox1->setFocus();
  }
}

bool ChooseFileInList(const std::string& title, const std::string& buttonCaption, const std::string& defaultName,
                      bool allowStandardDialog, bool saveMode, const std::string& companionExts,
                      const std::string& filter, const std::string& extension, const std::string& folder) {
  // Both outputs are emptied first, so any path that returns false leaves them empty.
  gSceltaFile.LastChosenFile.clear();
  gSceltaFile.ReplaceConfirmed.clear();
  int result = TFormScNfil::kCancelled;
  std::string path;
  {
    QWidget* parent = MainFormWidget();
    // The parent is the main window or, before the main window exists, the active window.
    TFormScNfil form(parent ? parent : QApplication::activeWindow());
    form.Prepare(title, buttonCaption, defaultName, allowStandardDialog, saveMode, companionExts, extension, folder);
    result = form.ShowModalForm();
    if (result == TFormScNfil::kConfirmed) path = form.ChosenPath();
  }
  if (result == TFormScNfil::kStandardDialog) {
    // The standard dialog gets the filter, built with the extension, and the resolved folder.
    const std::string name =
        AskStandardFileName(title, defaultName, saveMode, FileDialogFilter(filter, extension), ChooserFolder(folder));
    if (name.empty()) return false;
    path = ChosenFileName(name, extension, saveMode);
  } else if (result != TFormScNfil::kConfirmed) {
    return false;
  }
  if (path.empty()) return false;
  // In save mode, declining to replace an existing file cancels the choice.
  if (saveMode && !ConfirmChosenFileReplaced(path, extension, companionExts)) return false;
  gSceltaFile.LastChosenFile = path;
  return true;
}

std::string ChooseFileName(const std::string& title, const std::string& defaultName, const std::string& folder,
                           bool allowStandardDialog, bool saveMode, const std::string& companionExts,
                           const std::string& filter, const std::string& extension) {
  // The boolean is not needed: LastChosenFile was emptied at the start and is set only on success.
  ChooseFileInList(title, "", defaultName, allowStandardDialog, saveMode, companionExts, filter, extension, folder);
  return gSceltaFile.LastChosenFile;
}

}  // namespace talvem
