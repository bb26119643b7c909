/*
 * Builds the "Cartella di Lavoro" dialog and runs it through ShowWorkFolders. The dialog holds two
 * labels for the program and data folders, then four rows for the archive, PDF, DXF and export
 * folders, each with a caption, an edit, a "Seleziona" button and a "Default" button. Prepare
 * fills the edits and keeps the given texts in before_. Texts and the PDF, DXF and export defaults
 * pass each edit through FolderTextStored together with before_, so Prepare must run before the
 * dialog is shown. OK closes the dialog only when WorkFolderChangeAllowed and
 * MakeMissingWorkFolders both succeed, and the caller stores the result only after an accept.
 */
#include "settings/ui/TgDirLav.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// Turns a program path into the platform's form and reads it as UTF-8, for use as the folder
// dialog's starting folder.
QString OsQ(const std::string& path) { return QString::fromUtf8(fs::OsPath(path).c_str()); }

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QToolButton* MakeXPButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(ToQ(caption));
  b->setToolTip(ToQ(hint));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setPlaceholderText(ToQ("Cartella corrente"));
  // Keeps each path edit at least 520 pixels wide, so long paths are not squeezed by the grid.
  e->setMinimumWidth(520);
  return e;
}

}  // namespace

TFormDirLav::TFormDirLav(QWidget* parent) : QDialog(parent) {
  setObjectName("FormDirLav");
  setWindowTitle(ToQ("Cartella di Lavoro"));
  auto* top = new QVBoxLayout(this);
  Label_Programma = MakeLabel(this, "Label_Programma", "");
  Label_Dati = MakeLabel(this, "Label_Dati", "");
  top->addWidget(Label_Programma);
  top->addWidget(Label_Dati);

  auto* grid = new QGridLayout;
  int row = 0;
  // Each call uses two grid rows and advances the shared row counter by two. The caption spans all
  // three columns of the first row, and the edit, choose and default buttons sit in the second.
  // The first call therefore fills rows 0 and 1, and the fourth fills rows 6 and 7. The widgets
  // are written back through the reference parameters into the members.
  auto addRow = [&](QLabel*& label, const char* labelName, const char* caption, QLineEdit*& edit,
                    const char* editName, QToolButton*& choose, const char* chooseName, const char* chooseHint,
                    QToolButton*& def, const char* defName) {
    label = MakeLabel(this, labelName, caption);
    edit = MakeEdit(this, editName);
    choose = MakeXPButton(this, chooseName, "Seleziona", chooseHint);
    def = MakeXPButton(this, defName, "Default", "Riporta il percorso di Default");
    grid->addWidget(label, row++, 0, 1, 3);
    grid->addWidget(edit, row, 0);
    grid->addWidget(choose, row, 1);
    grid->addWidget(def, row++, 2);
  };
  addRow(Label2, "Label2", "Cartella di lavoro del programma", Edit_DirServer, "Edit_DirServer", JvXPButton1,
         "JvXPButton1", "Consente di selezionare una diversa cartella di lavoro", JvXPButton5, "JvXPButton5");
  addRow(Label3, "Label3", "Cartella dove salvare i documenti in PDF creati dal programma", Edit_DirPdf,
         "Edit_DirPdf", JvXPButton2, "JvXPButton2", "Consente di selezionare una diversa cartella per i documenti in Pdf",
         JvXPButton9, "JvXPButton9");
  addRow(Label4, "Label4", "Cartella dove esportare i disegni in DXF", Edit_Dxf, "Edit_Dxf", JvXPButton3,
         "JvXPButton3", "Consente di selezionare una diversa cartella per i disegni in DXF", JvXPButton4,
         "JvXPButton4");
  addRow(Label5, "Label5", "Cartella dove esportare i file di testo relativi ai risultati del piano di taglio",
         Edit_Exp, "Edit_Exp", JvXPButton6, "JvXPButton6",
         "Consente di selezionare una diversa cartella per i file di testo esportati", JvXPButton7, "JvXPButton7");
  top->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Button1_si = new QPushButton(ToQ("OK"), this);
  Button1_si->setObjectName("Button1_si");
  Button4_annulla = new QPushButton(ToQ("Annulla"), this);
  Button4_annulla->setObjectName("Button4_annulla");
  // Without this, Annulla would become the dialog's default button whenever it has focus, and
  // Enter would cancel.
  Button4_annulla->setAutoDefault(false);
  buttons->addWidget(Button1_si);
  buttons->addWidget(Button4_annulla);
  top->addLayout(buttons);

  // A work folder that would take the users file away from access control
  // is refused, and a folder that is not there is made first, or the dialog
  // stays open.
  connect(Button1_si, &QPushButton::clicked, this, [this] {
    // The && makes MakeMissingWorkFolders run only after the change is allowed. Texts() is read
    // again for each call, so both calls see the same field contents.
    if (WorkFolderChangeAllowed(Texts()) && MakeMissingWorkFolders(Texts())) accept();
  });
  connect(Button4_annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(JvXPButton1, &QToolButton::clicked, this, [this] { ChooseFolder(Edit_DirServer, "Cartella di Lavoro"); });
  connect(JvXPButton2, &QToolButton::clicked, this,
          [this] { ChooseFolder(Edit_DirPdf, "Cartella documenti in PDF"); });
  connect(JvXPButton3, &QToolButton::clicked, this,
          [this] { ChooseFolder(Edit_Dxf, "Cartella dove esportare i disegni in DXF"); });
  connect(JvXPButton6, &QToolButton::clicked, this, [this] {
    ChooseFolder(Edit_Exp, "Cartella dove esportare i file di testo dei risultati del piano di taglio");
  });
  // The archive default is this literal text, set as it is. The other three defaults are computed
  // from the archive field.
  connect(JvXPButton5, &QToolButton::clicked, this, [this] { Edit_DirServer->setText(ToQ(".Archivi")); });
  // The PDF, DXF and export defaults follow the archive field as it currently reads, converted to
  // stored form with before_.Archive. Changing the archive field first therefore moves where these
  // Default buttons point.
  auto defaultOf = [this](QLineEdit* edit, const char* sub) {
    const std::string archive = FolderTextStored(FromQ(Edit_DirServer->text()), before_.Archive);
    edit->setText(ToQ(FolderTextShown(DefaultWorkSubfolder(archive, sub))));
  };
  // Each connection keeps its own copy of defaultOf, which carries only the this pointer. The
  // lambda is therefore still usable after the constructor returns.
  connect(JvXPButton9, &QToolButton::clicked, this, [this, defaultOf] { defaultOf(Edit_DirPdf, "Pdf"); });
  connect(JvXPButton4, &QToolButton::clicked, this, [this, defaultOf] { defaultOf(Edit_Dxf, "Dxf"); });
  connect(JvXPButton7, &QToolButton::clicked, this, [this, defaultOf] { defaultOf(Edit_Exp, "Export"); });
}

void TFormDirLav::Prepare(const TWorkFolderTexts& texts) {
  Label_Programma->setText(ToQ(Translate("Cartella programma") + ": " + FolderTextShown(gFolders.ProgramFolder)));
  Label_Dati->setText(ToQ(Translate("Cartella Dati") + ": " + FolderTextShown(gFolders.DataFolder)));
  // Must be set before the fields, because Texts() and the default buttons read before_ to turn
  // each field back into its stored form.
  before_ = texts;
  Edit_DirServer->setText(ToQ(FolderTextShown(texts.Archive)));
  Edit_DirPdf->setText(ToQ(FolderTextShown(texts.Pdf)));
  Edit_Dxf->setText(ToQ(FolderTextShown(texts.Dxf)));
  Edit_Exp->setText(ToQ(FolderTextShown(texts.Export)));
  setWindowTitle(ToQ(Translate("Cartella di Lavoro")));
  TranslateLabel(Label2);
  TranslateLabel(Label3);
  TranslateLabel(Label4);
  TranslateLabel(Label5);
  // Translates the edits and every button, including OK and Annulla, on each Prepare. A reused
  // dialog therefore follows the current language.
  for (QLineEdit* e : {Edit_DirServer, Edit_DirPdf, Edit_Dxf, Edit_Exp}) TranslateEdit(e);
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(JvXPButton1), static_cast<QAbstractButton*>(JvXPButton2),
                             static_cast<QAbstractButton*>(JvXPButton3), static_cast<QAbstractButton*>(JvXPButton4),
                             static_cast<QAbstractButton*>(JvXPButton5), static_cast<QAbstractButton*>(JvXPButton6),
                             static_cast<QAbstractButton*>(JvXPButton7), static_cast<QAbstractButton*>(JvXPButton9),
                             static_cast<QAbstractButton*>(Button1_si), static_cast<QAbstractButton*>(Button4_annulla)})
    TranslateXPButton(b);
}

// Builds the result positionally in the order archive, PDF, DXF, export. Each edit is paired with
// its own previous text from before_.
TWorkFolderTexts TFormDirLav::Texts() const {
  return {FolderTextStored(FromQ(Edit_DirServer->text()), before_.Archive),
          FolderTextStored(FromQ(Edit_DirPdf->text()), before_.Pdf),
          FolderTextStored(FromQ(Edit_Dxf->text()), before_.Dxf),
          FolderTextStored(FromQ(Edit_Exp->text()), before_.Export)};
}

// The picker always opens at the current archive folder, whichever field it fills.
void TFormDirLav::ChooseFolder(QLineEdit* edit, const char* title) {
  const auto dialog =
      ui::NewFileDialog(this, ToQ(Translate(title)), OsQ(GetArchiveFolder()), {}, ui::FileDialogMode::kFolder);
  // Cancelling or closing the picker leaves the edit unchanged.
  if (ui::ExecModal(*dialog) != QDialog::Accepted) return;
  const QStringList files = dialog->selectedFiles();
  // A selection that is empty, or whose first entry is empty, also leaves the edit as it was.
  if (files.isEmpty() || files.front().isEmpty()) return;
  // Only the first selected path is used. It is converted back from the platform form and given a
  // trailing backslash.
  edit->setText(ToQ(AddTrailingBackslash(fs::FromOsPath(files.front().toUtf8().toStdString()))));
}

// Returns false when module access is refused or the dialog is cancelled. Otherwise it returns
// whatever StoreWorkFolderTexts reports.
bool ShowWorkFolders() {
  if (!CheckModuleAccess(2, true, true)) return false;
  // The folders in force, which only this window changes (the file on disk
  // may have been changed since the start: it waits for the next one).
  TFormDirLav form(QApplication::activeWindow());
  form.Prepare(CurrentWorkFolderTexts());
  if (ShowFormModal(form) != QDialog::Accepted) return false;
  return StoreWorkFolderTexts(form.Texts());
}

}  // namespace talvem
