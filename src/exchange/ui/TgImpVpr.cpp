/*
 * Dialog that brings data from an earlier version of the program into a target folder. Prepare
 * fills the target folder, the list of file groups and the info text, then lists the plans found
 * in the source folder. Choosing a version, leaving the source field or picking a source folder
 * all rebuild the plan list through ListPreviousVersionPlans. In both check lists row 0 is "<
 * Tutti >" and ItemTicked keeps it exclusive with the other rows, while ticking_ keeps
 * programmatic tick changes from re-entering it. Importa gathers the choices in ChosenCopy, runs
 * the copy with callbacks for log, progress and shown folders, then reports the counts.
 */
#include "exchange/ui/TgImpVpr.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>

#include "core/TgGlobal_Columns.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "exchange/ExchangeServices.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Rtf.h"
#include "settings/SettingsServices.h"
#include "settings/TgVersio.h"

namespace talvem {
namespace {

constexpr int kProgressMax = 100;
// Step moves the bar only when the new position is more than this above the shown one: with the
// bar at 31, a position of 35 is drawn, but with the bar at 32 it is not, which limits the
// repaints during the copy.
constexpr int kProgressStep = 3;

// Converts a program path to its operating-system form and returns it as a UTF-8 QString for Qt
// widgets.
QString OsQ(const std::string& path) { return QString::fromUtf8(fs::OsPath(path).c_str()); }

// A folder chosen in the standard dialog; empty when cancelled.
std::string ChooseFolder(QWidget* parent, const std::string& title, const std::string& start) {
  const auto dialog = ui::NewFileDialog(parent, ToQ(Translate(title)), OsQ(start), {}, ui::FileDialogMode::kFolder);
  if (ui::ExecModal(*dialog) != QDialog::Accepted) return {};
  const QStringList files = dialog->selectedFiles();
  // An accepted dialog with no folder, or with an empty one, counts as cancelled.
  if (files.isEmpty() || files.front().isEmpty()) return {};
  return AddTrailingBackslash(fs::FromOsPath(files.front().toUtf8().toStdString()));
}

// The item is created with the list as its parent, so the list owns it. Setting its check state
// emits itemChanged, so callers raise ticking_ first.
QListWidgetItem* AddCheckItem(QListWidget* list, const std::string& text, bool checked) {
  auto* item = new QListWidgetItem(ToQ(text), list);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A row that does not exist gives a null item and counts as unticked, so an empty list has nothing
// ticked.
bool IsTicked(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  return item && item->checkState() == Qt::Checked;
}

bool AnyTicked(const QListWidget* list) {
  for (int i = 0; i < list->count(); ++i)
    if (IsTicked(list, i)) return true;
  return false;
}

}  // namespace

// Builds the fixed layout and its connections only; Prepare must run before the dialog is shown to
// translate it and fill the lists and the target folder.
TForm_ImpVersPr::TForm_ImpVersPr(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("Form_ImpVersPr");
  setWindowTitle(QStringLiteral("Importazione dati Talvem dalle Versioni precedenti"));
  setFixedSize(820, 560);

  RadioGroup1 = new TRadioGroup(this, "RadioGroup1", " Importa dati da ");
  RadioGroup1->setGeometry(10, 10, 160, 20 + 4 * 22 + 8);
  RadioGroup1->SetItems({"Talvem 1", "Talvem 2", "Talvem 3", "Talvem 4"});
  // Index 3 is version 4, which matches the initial title of GroupBox1.
  RadioGroup1->SetItemIndex(3);

  GroupBox1 = new QGroupBox(QStringLiteral(" Cartella da dove leggere i dati della versione 4 "), this);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->setGeometry(180, 10, 630, 56);
  Edit_Orig = new QLineEdit(GroupBox1);
  Edit_Orig->setObjectName("Edit_Orig");
  Edit_Orig->setGeometry(10, 24, 500, 22);
  Button_Sel1 = new QPushButton(QStringLiteral("Seleziona ..."), GroupBox1);
  Button_Sel1->setObjectName("Button_Sel1");
  Button_Sel1->setGeometry(516, 22, 104, 26);
  // Not auto-default, so focusing this button does not make it the button that Enter presses.
  Button_Sel1->setAutoDefault(false);

  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName("GroupBox2");
  GroupBox2->setGeometry(180, 70, 630, 56);
  Edit_Dest = new QLineEdit(GroupBox2);
  Edit_Dest->setObjectName("Edit_Dest");
  Edit_Dest->setGeometry(10, 24, 500, 22);
  Button_Sel2 = new QPushButton(QStringLiteral("Seleziona ..."), GroupBox2);
  Button_Sel2->setObjectName("Button_Sel2");
  Button_Sel2->setGeometry(516, 22, 104, 26);
  Button_Sel2->setAutoDefault(false);

  auto* l1 = new QLabel(QStringLiteral(" Piani di Taglio da importare "), this);
  l1->setObjectName("Label_PdT");
  l1->setGeometry(10, 136, 260, 20);
  CheckListBox1_PdT = new QListWidget(this);
  CheckListBox1_PdT->setObjectName("CheckListBox1_PdT");
  CheckListBox1_PdT->setGeometry(10, 158, 260, 300);
  auto* l2 = new QLabel(QStringLiteral(" Altri dati da importare "), this);
  l2->setObjectName("Label_Altri");
  l2->setGeometry(280, 136, 200, 20);
  CheckListBox2_Altri = new QListWidget(this);
  CheckListBox2_Altri->setObjectName("CheckListBox2_Altri");
  CheckListBox2_Altri->setGeometry(280, 158, 200, 140);

  auto* info = new QGroupBox(QStringLiteral(" Info "), this);
  info->setObjectName("GroupBox_Info");
  info->setGeometry(490, 136, 320, 322);
  RichEdit1 = new QTextEdit(info);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setGeometry(8, 22, 304, 292);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(10, 470, 800, 20);
  ProgressBar1->setRange(0, kProgressMax);
  BitBtn2 = new QPushButton(QStringLiteral("Importa"), this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(580, 510, 110, 32);
  BitBtn2->setAutoDefault(false);
  BitBtn3 = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn3->setGeometry(700, 510, 110, 32);
  BitBtn3->setAutoDefault(false);

  connect(Button_Sel1, &QPushButton::clicked, this, &TForm_ImpVersPr::Button_Sel1Click);
  connect(Button_Sel2, &QPushButton::clicked, this, &TForm_ImpVersPr::Button_Sel2Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm_ImpVersPr::CopyPreviousVersionFiles);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  // The radio group reports clicks through its OnClick callback rather than through a Qt signal.
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  connect(Edit_Orig, &QLineEdit::editingFinished, this, &TForm_ImpVersPr::Edit_OrigExit);
  // Typing only re-evaluates the Importa button; the plan list is rebuilt on editingFinished, not
  // on each keystroke.
  connect(Edit_Orig, &QLineEdit::textChanged, this, [this] { UpdateImportButton(); });
  connect(Edit_Dest, &QLineEdit::textChanged, this, [this] { UpdateImportButton(); });
  // Each list is captured with its own connection, so ItemTicked knows which list's row 0 to
  // manage.
  for (QListWidget* list : {CheckListBox1_PdT, CheckListBox2_Altri})
    connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) { ItemTicked(list, item); });
}

// ItemIndex -1 (nothing chosen) is clamped to 0 and reads as version 1; index 3 gives 4.
int TForm_ImpVersPr::Version() const { return std::max(0, RadioGroup1->ItemIndex()) + 1; }

void TForm_ImpVersPr::Prepare() {
  // Before the captions set here, which are translated already.
  TranslateFormControls(this);
  Edit_Dest->setText(ToQ(GetArchiveFolder()));
  ProgressBar1->hide();
  // Adding checkable items emits itemChanged; ticking_ keeps ItemTicked from acting on these rows.
  ticking_ = true;
  CheckListBox2_Altri->clear();
  AddCheckItem(CheckListBox2_Altri, Translate("< Tutti >"), true);
  // The row order fixes the meaning: row g+1 becomes Groups[g] in ChosenCopy. The empty name takes
  // the plural panel word from the column settings instead of a translation.
  for (const char* group : {"Tabella Materiali", "", "Commesse", "Etichette", "Altri"})
    AddCheckItem(CheckListBox2_Altri, *group ? Translate(group) : gColumns.PanelWordPlural, false);
  ticking_ = false;
  // No drive letters here: the user picks the earlier installation's folder.
  Edit_Orig->clear();
  // Sets the source title for the chosen version and lists the plans of the source, which is empty
  // at this point.
  RadioGroup1Click();
  RichEdit1->clear();
  const std::string infoPath = GetHelpFilePath("ImpVersPrec.rtf");
  if (fs::FileExists(infoPath)) LoadRtfFile(infoPath, *RichEdit1->document());
  setWindowTitle(ToQ(Translate("Importazione dati Talvem dalle Versioni precedenti")));
  // Built at run time because it carries the current program version.
  GroupBox2->setTitle(ToQ(" " + Translate("Cartella dove salvare i dati per") + " Talvem " + kProgramVersion + " "));
  UpdateImportButton();
}

void TForm_ImpVersPr::ListPreviousVersionPlans() {
  ticking_ = true;
  // Clearing discards earlier ticks: after each relisting, only "< Tutti >" is ticked.
  CheckListBox1_PdT->clear();
  AddCheckItem(CheckListBox1_PdT, Translate("< Tutti >"), true);
  for (const std::string& plan : talvem::ListPreviousVersionPlans(TrimText(FromQ(Edit_Orig->text()))))
    AddCheckItem(CheckListBox1_PdT, plan, false);
  ticking_ = false;
  // The ticks changed while ticking_ was raised, so no itemChanged reached the button; it is
  // re-evaluated here.
  UpdateImportButton();
}

void TForm_ImpVersPr::UpdateImportButton() {
  // Importa needs both folders non-blank and at least one tick in either list. After Prepare both
  // "< Tutti >" rows are ticked, so the button depends on the folders alone.
  const bool folders = IsNotBlank(FromQ(Edit_Orig->text())) && IsNotBlank(FromQ(Edit_Dest->text()));
  BitBtn2->setEnabled(folders && (AnyTicked(CheckListBox1_PdT) || AnyTicked(CheckListBox2_Altri)));
}

void TForm_ImpVersPr::ItemTicked(QListWidget* list, QListWidgetItem* item) {
  // Unticking any row only re-evaluates the button. Changes made while ticking_ is raised are
  // ignored entirely.
  if (ticking_ || item->checkState() != Qt::Checked) {
    if (!ticking_) UpdateImportButton();
    return;
  }
  // The setCheckState calls below emit itemChanged again; ticking_ makes those nested calls return
  // at once.
  ticking_ = true;
  const int row = list->row(item);
  // Ticking "< Tutti >" clears every other row. Ticking a row such as 2 while "< Tutti >" is
  // ticked clears row 0, so only row 2 is chosen.
  if (row == 0) {
    for (int i = 1; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
  } else if (IsTicked(list, 0)) {
    list->item(0)->setCheckState(Qt::Unchecked);
  }
  ticking_ = false;
  UpdateImportButton();
}

void TForm_ImpVersPr::RadioGroup1Click() {
  // The folder the user chose stays: there is no default folder to go back to.
  GroupBox1->setTitle(ToQ(" " + Translate("Cartella da dove leggere i dati della versione") + " " +
                          std::to_string(Version()) + " "));
  // The plans are listed again from the same folder, because the source field keeps its text.
  ListPreviousVersionPlans();
}

void TForm_ImpVersPr::Edit_OrigExit() { ListPreviousVersionPlans(); }

void TForm_ImpVersPr::Button_Sel1Click() {
  const std::string current = TrimText(FromQ(Edit_Orig->text()));
  const std::string folder =
      ChooseFolder(this, "Cartella che contiene i dati da importare", current.empty() ? fs::HomeDirectory() : current);
  if (folder.empty()) return;
  Edit_Orig->setText(ToQ(folder));
  ListPreviousVersionPlans();
}

void TForm_ImpVersPr::Button_Sel2Click() {
  const std::string folder =
      ChooseFolder(this, "Cartella dove salvare i dati importati", TrimText(FromQ(Edit_Dest->text())));
  if (folder.empty()) return;
  // textChanged re-evaluates the button; the plan list does not depend on the target folder.
  Edit_Dest->setText(ToQ(folder));
}

TPrevVersionCopy TForm_ImpVersPr::ChosenCopy() const {
  TPrevVersionCopy copy;
  copy.Version = Version();
  copy.Source = TrimText(FromQ(Edit_Orig->text()));
  copy.Target = TrimText(FromQ(Edit_Dest->text()));
  copy.DataFolder = gFolders.DataFolder;
  copy.SystemParamsFile = PreviousVersionParamsTarget();
  // Asked before the window opened.
  copy.ParametersRightAsked = true;
  // With row 0 ticked every plan row is taken; otherwise only the ticked rows from 1 on are taken,
  // each by its shown text.
  const bool allPlans = IsTicked(CheckListBox1_PdT, 0);
  for (int i = 1; i < CheckListBox1_PdT->count(); ++i)
    if (allPlans || IsTicked(CheckListBox1_PdT, i)) copy.Plans.push_back(FromQ(CheckListBox1_PdT->item(i)->text()));
  const bool allGroups = IsTicked(CheckListBox2_Altri, 0);
  // Example: row 0 unticked and rows 2 and 4 ticked sets Groups[1] and Groups[3].
  for (int g = 0; g < kPrevGroupCount; ++g) copy.Groups[g] = allGroups || IsTicked(CheckListBox2_Altri, g + 1);
  return copy;
}

void TForm_ImpVersPr::CopyPreviousVersionFiles() {
  const TPrevVersionCopy copy = ChosenCopy();
  // Importa is hidden during the copy, because Step processes events and the button could
  // otherwise be pressed again.
  BitBtn2->hide();
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  RichEdit1->clear();
  // The texts from before the copy are kept so that ShowFolders can put them back when it is given
  // an empty folder.
  const QString source = Edit_Orig->text();
  const QString target = Edit_Dest->text();
  TPrevVersionView view;
  view.Log = [this](const std::string& line) { RichEdit1->append(ToQ(line)); };
  view.Step = [this](int done, int total) {
    const int position =
        total > 0 ? static_cast<int>(std::nearbyint(static_cast<double>(done) / total * kProgressMax)) : 0;
    if (position > ProgressBar1->value() + kProgressStep) {
      ProgressBar1->setValue(position);
      // The copy runs on this thread; repainting and processing events let the bar and the log
      // appear while it runs.
      repaint();
      ui::ProcessEvents();
    }
  };
  view.ShowFolders = [this, source, target](const std::string& from, const std::string& to) {
    // Signals are blocked so that showing the folders being copied neither rebuilds the plan list
    // nor re-evaluates the button.
    Edit_Orig->blockSignals(true);
    Edit_Dest->blockSignals(true);
    Edit_Orig->setText(from.empty() ? source : ToQ(from));
    Edit_Dest->setText(to.empty() ? target : ToQ(to));
    Edit_Orig->blockSignals(false);
    Edit_Dest->blockSignals(false);
  };
  const TPrevVersionResult result = talvem::CopyPreviousVersionFiles(copy, view);
  // The parameters and the materials table replaced are in force at once.
  ReadImportedSettingsAgain(result);
  // Nothing is said to be imported unless something was; the bar reaches its
  // end only when files were gone through.
  const bool goneThrough = result.Imported + result.NotImported > 0;
  ProgressBar1->setValue(goneThrough ? kProgressMax : 0);
  const std::string counts = Translate("File importati:") + " " + std::to_string(result.Imported) + "\n" +
                             Translate("File non importati:") + " " + std::to_string(result.NotImported);
  // Checked in this order: missing source, failed target creation, nothing found, nothing
  // imported, then success with the counts.
  if (result.SourceMissing) {
    ShowErrorTrDetail("Cartella non trovata: ", copy.Source);
  } else if (result.TargetMissing) {
    ShowErrorTrDetail("Nella creazione della directory: ", copy.Target);
  } else if (result.Imported + result.NotImported == 0) {
    ShowWarningTrDetail("Nella cartella non ci sono dati da importare: ", copy.Source);
  } else if (result.Imported == 0) {
    ShowWarning(Translate("Nessun file importato.") + "\n" + counts);
  } else {
    ShowMsg(Translate("Importazione terminata.") + "\n" + counts);
  }
  // Runs only after the message box closes, so the bar stays visible at its final value until
  // then.
  ProgressBar1->hide();
  BitBtn2->show();
}

void ImportPreviousVersionData() {
  // It copies the parameters of the earlier version over the present ones:
  // the right to the parameters is asked first. The copy asks the right of
  // each other kind of file it replaces.
  if (!CheckModuleAccess(2, true, true)) return;
  // The form lives on the stack for the modal session only; Prepare must come before it is shown.
  TForm_ImpVersPr form;
  form.Prepare();
  ShowFormModal(form);
}

}  // namespace talvem
