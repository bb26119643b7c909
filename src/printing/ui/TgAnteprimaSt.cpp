/*
 * Shows the text print in an editor window and runs the settings dialog of the text print. It also
 * holds the single entry point for printing a grid, which switches between the tabular and the
 * text print. PrintGrid picks the kind from the kind's letter in gGlinou.PrintModeChars and
 * repeats the tabular or text run while a run changes gPrintGrid.PrintKindTabular, then writes the
 * final choice back. RunTextPrint builds the text, shows it in the single editor window, and
 * rebuilds it after new settings for as long as the user chooses "Parametri". The editor keeps the
 * path of the open document in gAnteprimaSt.TextPrintDocument, and its done() asks to save edits
 * before any close.
 */
#include "printing/ui/TgAnteprimaSt.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDialog>
#include <QMimeData>
#include <QPointer>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgPosiz.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Rtf.h"
#include "printing/TgAStGrfDialog.h"
#include "printing/TgOutputRun.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "printing/ui/TgAnteprimaSt3.h"

namespace talvem {

namespace {

QString Tr(const std::string& text) { return ToQ(Translate(text)); }

// Adds an action with a translated caption and the given object name; the menu owns the new
// action.
QAction* Act(QMenu* menu, const char* name, const std::string& caption) {
  QAction* a = menu->addAction(Tr(caption));
  a->setObjectName(name);
  return a;
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(low, high);
  return s;
}

// Builds a row with the caption, the box and a trailing stretch. UpdateControls hides
// SpinEdit_Righe->parentWidget(), which is this row, so the caption hides together with its box.
QWidget* Labelled(QWidget* parent, const std::string& caption, QWidget* box) {
  auto* w = new QWidget(parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(new QLabel(Tr(caption), w));
  h->addWidget(box);
  h->addStretch();
  return w;
}

}  // namespace

std::string TextPrintPreviewPath() { return GetDataFilePath(kTextPrintPreviewFile); }

// ---- The editor

TFormAnteprimaSt::TFormAnteprimaSt(QWidget* parent) : QDialog(parent) {
  setObjectName("FormAnteprimaSt");
  // This is overwritten at the end of the constructor by ShowPathName, which adds the document
  // name.
  setWindowTitle(Tr("Anteprima di stampa") + " - ");
  auto* v = new QVBoxLayout(this);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  v->setMenuBar(MainMenu1);
  QMenu* file = MainMenu1->addMenu(Tr("File"));
  Open1 = Act(file, "Open1", "Apri");
  Save1 = Act(file, "Save1", "Salva");
  Saveas1 = Act(file, "Saveas1", "Salva con nome");
  file->addSeparator();
  Print1 = Act(file, "Print1", "Stampa");
  Printersetup1 = Act(file, "Printersetup1", "Imposta stampante");
  file->addSeparator();
  Exit1 = Act(file, "Exit1", "Esci");
  Edit1 = MainMenu1->addMenu(Tr("Modifica"));
  Edit1->setObjectName("Edit1");
  Cut1 = Act(Edit1, "Cut1", "Taglia");
  Copy1 = Act(Edit1, "Copy1", "Copia");
  Paste1 = Act(Edit1, "Paste1", "Incolla");
  Delete1 = Act(Edit1, "Delete1", "Cancella");
  Edit1->addSeparator();
  Selectall1 = Act(Edit1, "Selectall1", "Seleziona tutto");
  QMenu* tools = MainMenu1->addMenu(Tr("Utilit\xE0"));
  tools->setObjectName("Utilita1");
  Parametri1 = Act(tools, "Parametri1", "Parametri");
  QMenu* chars = MainMenu1->addMenu(Tr("Caratteri"));
  chars->setObjectName("Caratteri1");
  Font1 = Act(chars, "Font1", "Font...");

  // No wrapping, so each line of the built print stays one line in the editor.
  Editor = new QTextEdit(this);
  Editor->setObjectName("Editor");
  Editor->setAcceptRichText(true);
  Editor->setLineWrapMode(QTextEdit::NoWrap);
  v->addWidget(Editor);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Cut2 = Act(PopupMenu1, "Cut2", "Taglia");
  Copy2 = Act(PopupMenu1, "Copy2", "Copia");
  Paste2 = Act(PopupMenu1, "Paste2", "Incolla");
  // The default context menu is replaced by PopupMenu1, placed by mapping the viewport position to
  // screen coordinates.
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Editor, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Editor->viewport()->mapToGlobal(at)); });
  // This label is never shown; its Courier New font is the base that SetLines sizes for the text
  // print.
  FontStampa = new QLabel(this);
  FontStampa->setObjectName("FontStampa");
  FontStampa->setFont(QFont("Courier New"));
  FontStampa->hide();
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->hide();
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Label1, 1);
  // Buttons go right of Label1, which takes the spare width through stretch factor 1.
  auto button = [this, buttons](const char* name, const std::string& caption) {
    auto* b = new QPushButton(Tr(caption), this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  BitBtn_Anteprima = button("BitBtn_Anteprima", "Anteprima");
  BitBtn_Stampa = button("BitBtn_Stampa", "Stampa");
  BitBtn_Parametri = button("BitBtn_Parametri", "Parametri");
  BitBtn_Esci = button("BitBtn_Esci", "Esci");
  v->addLayout(buttons);

  // The path is recorded only after the RTF loads. Clearing the modified flag keeps a freshly
  // opened file from raising the save question on close.
  connect(Open1, &QAction::triggered, this, [this] {
    if (!ChooseFileDialog(Translate("Apri"), "", "", false, "", "", "rtf", "")) return;
    const std::string path = gSceltaFile.LastChosenFile;
    if (RefusedToRead(path)) return;
    if (!LoadRtfFile(ChosenPath(path), *Editor->document())) {
      ShowError(Translate("Impossibile aprire il file") + " " + path);
      return;
    }
    gAnteprimaSt.TextPrintDocument = path;
    ShowPathName();
    Editor->moveCursor(QTextCursor::Start);
    Editor->document()->setModified(false);
  });
  connect(Save1, &QAction::triggered, this, [this] { Save(); });
  connect(Saveas1, &QAction::triggered, this, [this] { SaveAs(); });
  connect(Print1, &QAction::triggered, this, [this] { PrintDocument(); });
  // The chosen orientation is kept in gSysParams.TextPrintLandscape, which the parameters dialog
  // also reads.
  connect(Printersetup1, &QAction::triggered, this, [this] {
    if (ChoosePrinter(this)) gSysParams.TextPrintLandscape = ProgramPrinter().Landscape();
  });
  // reject() ends in done(), so leaving through Esci still asks about unsaved edits.
  connect(Exit1, &QAction::triggered, this, [this] { reject(); });
  connect(Cut1, &QAction::triggered, Editor, &QTextEdit::cut);
  connect(Copy1, &QAction::triggered, Editor, &QTextEdit::copy);
  connect(Paste1, &QAction::triggered, Editor, &QTextEdit::paste);
  connect(Delete1, &QAction::triggered, Editor, [this] { Editor->textCursor().removeSelectedText(); });
  connect(Selectall1, &QAction::triggered, Editor, &QTextEdit::selectAll);
  connect(Cut2, &QAction::triggered, Editor, &QTextEdit::cut);
  connect(Copy2, &QAction::triggered, Editor, &QTextEdit::copy);
  connect(Paste2, &QAction::triggered, Editor, &QTextEdit::paste);
  // Cut, copy, paste and delete are enabled again each time either menu opens.
  connect(Edit1, &QMenu::aboutToShow, this, [this] { UpdateEditCommands(); });
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { UpdateEditCommands(); });
  // With a selection, only the selected text gets the font; otherwise the document's default font
  // changes.
  connect(Font1, &QAction::triggered, this, [this] {
    QFontDialog dialog(Editor->currentFont(), this);
    if (ui::ExecModal(dialog) != QDialog::Accepted) return;
    if (Editor->textCursor().hasSelection())
      Editor->setCurrentFont(dialog.selectedFont());
    else
      Editor->document()->setDefaultFont(dialog.selectedFont());
  });
  // RunTextPrint reads ParamsChosen after the window closes to open the settings and rebuild.
  // done() clears the flag again if the close is cancelled.
  connect(Parametri1, &QAction::triggered, this, [this] {
    ParamsChosen = true;
    accept();
  });
  // The buttons trigger the menu actions, so both share one code path.
  connect(BitBtn_Stampa, &QPushButton::clicked, Print1, &QAction::trigger);
  connect(BitBtn_Parametri, &QPushButton::clicked, Parametri1, &QAction::trigger);
  connect(BitBtn_Esci, &QPushButton::clicked, Exit1, &QAction::trigger);
  connect(BitBtn_Anteprima, &QPushButton::clicked, this, [this] { ShowPreview(); });
  ShowPathName();
  resize(900, 640);
}

namespace {

// A QPointer becomes null by itself if the window is deleted elsewhere.
QPointer<TFormAnteprimaSt> gEditorWindow;

// Deleting a null pointer does nothing, so calling this twice does no harm.
void DeleteEditorWindow() {
  delete gEditorWindow.data();
  gEditorWindow = nullptr;
}

// A test starts from a program that has not made the editor yet.
const UnitResetRegistrar gEditorWindowReset{[] { DeleteEditorWindow(); }};

}  // namespace

// Creates the window on first use and afterwards returns the same one. The static initializer
// registers the post routine once, however many times the window is rebuilt after a reset.
TFormAnteprimaSt& TFormAnteprimaSt::Instance() {
  if (!gEditorWindow) {
    static const bool cleanupAtExit = [] {
      // Freed while the application still exists, before the window system goes.
      qAddPostRoutine(DeleteEditorWindow);
      return true;
    }();
    (void)cleanupAtExit;
    gEditorWindow = new TFormAnteprimaSt;
  }
  return *gEditorWindow;
}

// Returns null when no window has been made, and makes none.
TFormAnteprimaSt* TFormAnteprimaSt::ExistingInstance() { return gEditorWindow.data(); }

// Paste needs text on the clipboard; cut, copy and delete need a selection. Select all is never
// disabled.
void TFormAnteprimaSt::UpdateEditCommands() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  const bool text = data && data->hasText();
  const bool selected = Editor->textCursor().hasSelection();
  Paste1->setEnabled(text);
  Paste2->setEnabled(text);
  for (QAction* a : {Cut1, Copy1, Delete1, Cut2, Copy2}) a->setEnabled(selected);
}

void TFormAnteprimaSt::SetLines(const std::vector<std::string>& lines, int fontSize) {
  // A new text print is a new document: the file the editor last opened or
  // saved is not its target, and its Salva asks for a name.
  gAnteprimaSt.TextPrintDocument.clear();
  ShowPathName();
  QFont font = FontStampa->font();
  // A size of zero or less becomes 1, since a point size must be positive; for example, 0 gives 1.
  font.setPointSize(std::max(fontSize, 1));
  // The monospace hint picks a fixed-pitch fallback when Courier New is missing, which keeps the
  // columns aligned.
  font.setStyleHint(QFont::Monospace);
  Editor->document()->setDefaultFont(font);
  Memo1->clear();
  QStringList q;
  for (const auto& l : lines) q << ToQ(l);
  // The lines are joined with '\n' into plain text. Clearing the modified flag keeps an unedited
  // print from asking to be saved.
  Editor->setPlainText(q.join('\n'));
  Editor->document()->setModified(false);
}

void TFormAnteprimaSt::SetStatus(const std::string& text, bool red) {
  Label1->setText(ToQ(text));
  Label1->setStyleSheet(red ? "color: red" : "color: blue");
}

void TFormAnteprimaSt::ShowPathName() {
  const std::string& path = gAnteprimaSt.TextPrintDocument;
  setWindowTitle(Tr("Anteprima di stampa") + " - " + ToQ(path.empty() ? std::string("SenzaNome") : path));
}

// Splits the document into pages using the printer's page geometry. The page range option is
// offered only when there is at least one page.
void TFormAnteprimaSt::PrintDocument() {
  TTextPages pages;
  pages.Build(*Editor->document(), PrinterPageGeometry());
  QPrinter& printer = ProgramPrinter().Printer();
  printer.setPrintRange(QPrinter::AllPages);
  ProgramPrintDialog dialog(this);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages.PageCount() > 0);
  if (pages.PageCount() > 0) dialog.setMinMax(1, pages.PageCount());
  if (ui::ExecModal(dialog) != QDialog::Accepted) return;
  int first = 1, last = pages.PageCount();
  // When a range is chosen, a "to" page below the "from" page is raised; from 3 to 0 prints page 3
  // only. With all pages, printing runs from 1 to PageCount.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = std::max(printer.toPage(), first);
  }
  const std::string& path = gAnteprimaSt.TextPrintDocument;
  if (!PrintTextPages(pages, CurrentDrawTargets().Printer(), path.empty() ? "SenzaNome" : path, first, last))
    ReportOutputFailed("Errore durante la stampa", &CurrentDrawTargets().Printer());
}

// Writes the document to the fixed preview file and shows that file; nothing is shown if the write
// fails.
void TFormAnteprimaSt::ShowPreview() {
  const std::string path = TextPrintPreviewPath();
  if (!SaveRtfFile(path, *Editor->document())) {
    ShowError(Translate("Impossibile salvare il file") + " " + path + LinkRefusalNote());
    return;
  }
  ShowRtfPreview(path);
}

// The dialog starts from the current path. The new path is stored before Save so that Save writes
// there instead of asking again.
bool TFormAnteprimaSt::SaveAs() {
  if (!ChooseFileDialog(Translate("Salva con nome"), "", gAnteprimaSt.TextPrintDocument, true, "", "", "rtf", ""))
    return false;
  gAnteprimaSt.TextPrintDocument = gSceltaFile.LastChosenFile;
  ShowPathName();
  return Save();
}

// With no path, the name is asked through SaveAs. Returns false on any failure so that done()
// keeps the window open.
bool TFormAnteprimaSt::Save() {
  if (gAnteprimaSt.TextPrintDocument.empty()) return SaveAs();
  // A file of the program's own that was opened is not written over: the
  // next Salva asks for a name.
  if (RefusedAsProgramFile(gAnteprimaSt.TextPrintDocument)) {
    gAnteprimaSt.TextPrintDocument.clear();
    ShowPathName();
    return false;
  }
  // The document the person opened or named.
  if (!SaveRtfFile(ChosenPath(gAnteprimaSt.TextPrintDocument), *Editor->document())) {
    ShowError(Translate("Impossibile salvare il file") + " " + gAnteprimaSt.TextPrintDocument);
    return false;
  }
  Editor->document()->setModified(false);
  return true;
}

// Every close passes here, including Esci, Esc and Parametri. When confirmations are on and the
// text is modified, Cancel or a failed save keeps the window open with ParamsChosen cleared, so a
// pending Parametri is dropped. No closes without saving.
void TFormAnteprimaSt::done(int result) {
  if (!gMessages.ConfirmationsOff && Editor->document()->isModified()) {
    const std::string& path = gAnteprimaSt.TextPrintDocument;
    const int answer = ui::Current().Question(
        Translate("Attenzione"),
        Translate("Salvare le modifiche") + " " + (path.empty() ? std::string("SenzaNome") : path) + "?", false, true);
    if (answer == ui::kCancel) {
      ParamsChosen = false;
      return;
    }
    // A save that did not happen keeps the window and the edits.
    if (answer == ui::kYes && !Save()) {
      ParamsChosen = false;
      return;
    }
  }
  QDialog::done(result);
  // The window is kept for the next print; its text is not.
  Editor->clear();
  Editor->document()->setModified(false);
}

// ---- The parameters window

TFormAnStParametri::TFormAnStParametri(const GridData& grid, int firstCol, int lastCol, bool showKind,
                                       const std::string& selection, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FormAnStParametri");
  setWindowTitle(Tr("Parametri di Stampa"));
  auto* v = new QVBoxLayout(this);
  // Widths in millimetres go up to 100000. The Righe range of 0 to 99 matches the clamp used when
  // the value is shown.
  SpinEdit_LargV = Spin(this, "SpinEdit_LargV", 0, 100000);
  SpinEdit_LargO = Spin(this, "SpinEdit_LargO", 0, 100000);
  SpinEdit_Car = Spin(this, "SpinEdit_Car", 0, 1000);
  SpinEdit_Interl = Spin(this, "SpinEdit_Interl", 0, 1000);
  SpinEdit_Righe = Spin(this, "SpinEdit_Righe", 0, 99);
  Button_Orient = new QPushButton(this);
  Button_Orient->setObjectName("Button_Orient");
  auto* widths = new QWidget(this);
  auto* wl = new QHBoxLayout(widths);
  wl->setContentsMargins(0, 0, 0, 0);
  wl->addWidget(new QLabel(Tr("Larghezza foglio mm"), widths));
  wl->addWidget(SpinEdit_LargV);
  wl->addWidget(SpinEdit_LargO);
  wl->addWidget(Button_Orient);
  wl->addStretch();
  v->addWidget(widths);
  v->addWidget(Labelled(this, "Dimensione carattere", SpinEdit_Car));
  v->addWidget(Labelled(this, "Interlinea", SpinEdit_Interl));
  auto chk = [this, v](const char* name, const std::string& caption) {
    auto* c = new QCheckBox(Tr(caption), this);
    c->setObjectName(name);
    v->addWidget(c);
    return c;
  };
  CheckBox_SepOriz = chk("CheckBox_SepOriz", "Riga separatrice orizzontale");
  CheckBox_Dividi = chk("CheckBox_Dividi", "Dividere i dati lunghi su pi\xF9 righe");
  v->addWidget(Labelled(this, "Righe aggiuntive", SpinEdit_Righe));
  CheckBox_Tronca = chk("CheckBox_Tronca", "Troncare le parole");
  CheckBox_SepVert = chk("CheckBox_SepVert", "Riga separatrice verticale");
  CheckBox_MinLarg = chk("CheckBox_MinLarg", "Minimizza Larghezza");
  RadioGroup_TpSt = new QGroupBox(Tr(" Prossima stampa "), this);
  RadioGroup_TpSt->setObjectName("RadioGroup_TpSt");
  auto* tl = new QHBoxLayout(RadioGroup_TpSt);
  RadioButton_Testo = new QRadioButton(Tr("Testo -> Word"), RadioGroup_TpSt);
  RadioButton_Testo->setObjectName("RadioButton_Testo");
  RadioButton_Tab = new QRadioButton(Tr("Tabellare"), RadioGroup_TpSt);
  RadioButton_Tab->setObjectName("RadioButton_Tab");
  tl->addWidget(RadioButton_Testo);
  tl->addWidget(RadioButton_Tab);
  v->addWidget(RadioGroup_TpSt);
  v->addWidget(new QLabel(Tr("Scegliere i dati da stampare : "), this));
  CheckListBox1 = new QListWidget(this);
  CheckListBox1->setObjectName("CheckListBox1");
  v->addWidget(CheckListBox1);
  Button_Stampante = new QPushButton(Tr("Imposta stampante"), this);
  Button_Stampante->setObjectName("Button_Stampante");
  BitBtn_OK = new QPushButton(Tr("OK"), this);
  BitBtn_OK->setObjectName("BitBtn_OK");
  BitBtn_Annulla = new QPushButton(Tr("Annulla"), this);
  BitBtn_Annulla->setObjectName("BitBtn_Annulla");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button_Stampante);
  buttons->addStretch();
  buttons->addWidget(BitBtn_OK);
  buttons->addWidget(BitBtn_Annulla);
  v->addLayout(buttons);

  CheckTextPrintSettings();
  const auto& g = gGlinou;
  SpinEdit_LargV->setValue(static_cast<int>(g.TxtPrintWidthPortrait));
  SpinEdit_LargO->setValue(static_cast<int>(g.TxtPrintWidthLandscape));
  SpinEdit_Car->setValue(static_cast<int>(g.TxtPrintFontSize));
  SpinEdit_Interl->setValue(static_cast<int>(g.TxtPrintLineSpacing));
  // The stored count is clamped into the box's range; 150 shows as 99, and a negative count shows
  // as 0.
  SpinEdit_Righe->setValue(static_cast<int>(std::clamp<std::int64_t>(g.TxtPrintExtraLines, 0, 99)));
  CheckBox_SepOriz->setChecked(g.TxtPrintHSeparator);
  // Dividi has no setting of its own: it is on when the extra lines count is above zero, and Store
  // writes 0 when it is off.
  CheckBox_Dividi->setChecked(g.TxtPrintExtraLines > 0);
  CheckBox_Tronca->setChecked(g.TxtPrintTruncate);
  CheckBox_SepVert->setChecked(g.TxtPrintVSeparator);
  CheckBox_MinLarg->setChecked(g.TxtPrintMinWidth);
  // The kind group is shown only when the caller asks for it.
  RadioGroup_TpSt->setVisible(showKind);
  (gPrintGrid.PrintKindTabular ? RadioButton_Tab : RadioButton_Testo)->setChecked(true);
  // Adds one item per grid column, captioned with the trimmed row 0 cell, or empty if the grid has
  // no rows. A column covered by the selection is checked only if its character equals
  // gText.YesLetter; other columns are checked when inside firstCol..lastCol. For example, with a
  // selection of length 2, range 0..3 and 5 columns, columns 0 and 1 follow the selection, 2 and 3
  // are checked, and 4 is not.
  for (int c = 0; c < grid.ColCount(); ++c) {
    auto* it = new QListWidgetItem(ToQ(TrimText(grid.RowCount() > 0 ? grid.Cell(c, 0) : std::string())),
                                   CheckListBox1);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    const bool on = c < static_cast<int>(selection.size())
                        ? std::string(1, selection[static_cast<size_t>(c)]) == gText.YesLetter
                        : (c >= firstCol && c <= lastCol);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }

  // Turning Dividi on with 0 extra lines raises the count to 1. Otherwise Store would write 0 and
  // the option would come back off next time.
  connect(CheckBox_Dividi, &QCheckBox::clicked, this, [this](bool on) {
    if (on && SpinEdit_Righe->value() < 1) SpinEdit_Righe->setValue(1);
    UpdateControls();
  });
  // Both buttons open the printer choice. The orientation shown by the width box and the button
  // caption then follows the printer's.
  auto setup = [this] {
    if (ChoosePrinter(this)) gSysParams.TextPrintLandscape = ProgramPrinter().Landscape();
    UpdateControls();
  };
  connect(Button_Stampante, &QPushButton::clicked, this, setup);
  connect(Button_Orient, &QPushButton::clicked, this, setup);
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] { accept(); });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, [this] { reject(); });
  // Clicking either kind closes the dialog without storing. AskTextPrintParams then reads the
  // radio buttons, and PrintGrid's loop sees whether the kind changed.
  connect(RadioButton_Testo, &QRadioButton::clicked, this, [this] { reject(); });
  connect(RadioButton_Tab, &QRadioButton::clicked, this, [this] { reject(); });
  UpdateControls();
  double wf = 1, hf = 1;
  ScaleForm(*this, wf, hf);
}

// Shows only the width box of the current orientation. The extra lines row and Tronca are shown
// only while Dividi is checked.
void TFormAnStParametri::UpdateControls() {
  const bool landscape = gSysParams.TextPrintLandscape;
  SpinEdit_LargV->setVisible(!landscape);
  SpinEdit_LargO->setVisible(landscape);
  Button_Orient->setText(Tr(landscape ? "Foglio Orizzontale" : "Foglio Verticale"));
  const bool wrap = CheckBox_Dividi->isChecked();
  SpinEdit_Righe->parentWidget()->setVisible(wrap);
  CheckBox_Tronca->setVisible(wrap);
}

void TFormAnStParametri::Store(std::string& selection) {
  auto& g = gGlinou;
  g.TxtPrintWidthPortrait = SpinEdit_LargV->value();
  g.TxtPrintWidthLandscape = SpinEdit_LargO->value();
  g.TxtPrintFontSize = SpinEdit_Car->value();
  g.TxtPrintLineSpacing = SpinEdit_Interl->value();
  // When Dividi is off, 0 extra lines is written; this is what the constructor reads as "off".
  g.TxtPrintExtraLines = CheckBox_Dividi->isChecked() ? SpinEdit_Righe->value() : 0;
  g.TxtPrintHSeparator = CheckBox_SepOriz->isChecked();
  g.TxtPrintTruncate = CheckBox_Tronca->isChecked();
  g.TxtPrintVSeparator = CheckBox_SepVert->isChecked();
  g.TxtPrintMinWidth = CheckBox_MinLarg->isChecked();
  CheckTextPrintSettings();
  // The selection is rebuilt from the check states of the column list.
  selection = GetCheckListFlags(*CheckListBox1);
}

// The kind is taken from the radio buttons even when the dialog is cancelled, because a kind click
// closes it that way. The settings and selection are stored only on OK.
bool AskTextPrintParams(const GridData& grid, int firstCol, int lastCol, bool showKind, std::string& selection) {
  TFormAnStParametri form(grid, firstCol, lastCol, showKind, selection);
  const bool ok = ui::ExecModal(form) == QDialog::Accepted;
  gPrintGrid.PrintKindTabular = !form.RadioButton_Testo->isChecked();
  if (ok) form.Store(selection);
  return ok;
}

// Each pass builds the text with the current settings and shows it. The loop ends when the editor
// closes without Parametri, or when the settings dialog is cancelled or closed by a kind click.
void RunTextPrint(const TTextPrintJob& job) {
  for (;;) {
    ui::Current().SetBusyCursor(true);
    BuildTextPrint(job);
    ui::Current().SetBusyCursor(false);
    TFormAnteprimaSt& editor = TFormAnteprimaSt::Instance();
    editor.ParamsChosen = false;
    editor.ShowPathName();
    editor.SetLines(gAnStParametri.EditorLines, static_cast<int>(gGlinou.TxtPrintFontSize));
    editor.SetStatus(gAnStParametri.StatusText, gAnStParametri.StatusRed);
    // Shown where the user left it last time, and its new place kept.
    ShowFormModal(editor, kTextEditorFormName);
    if (!editor.ParamsChosen) return;
    // With no caller selection, the working copy starts empty, so the checks come only from the
    // column range.
    std::string selection = job.Selection ? *job.Selection : std::string();
    const bool ok = AskTextPrintParams(*job.Grid, job.FirstCol, job.LastCol, true, selection);
    // The caller's selection changes only on OK; the next pass rebuilds with it through
    // job.Selection.
    if (job.Selection && ok) *job.Selection = selection;
    if (!ok) return;
  }
}

// ---- The one entry of every grid printout

void PrintGrid(GridData& grid, int printKind, int firstCol, int lastCol, int firstRow, int lastRow, int separatorRow,
               const TColumnSet& leftCols, const TColumnSet& rightCols, const TColumnSet& centredCols,
               bool alignSwitch, std::string& columnChoice, const std::string& title, const std::string& notes) {
  // The notes record is split field by field into lines of a temporary file. At least one empty
  // line is written, so the file is never empty; it is deleted on return.
  const std::string notesPath = GetPrintNotesTempPath('2');
  std::vector<std::string> noteLines;
  std::string record = notes;
  while (!record.empty()) noteLines.push_back(TakeField(record));
  if (noteLines.empty()) noteLines.emplace_back();
  WriteTextLines(notesPath, noteLines);

  DefaultYesFlags(columnChoice, 9);
  auto& p = gPrintGrid;
  p.CurrentPrintKind = printKind;
  std::string& modes = gGlinou.PrintModeChars;
  // The kind's character sits at position printKind - 1 of PrintModeChars. A kind outside the
  // string gives an empty letter, which IsYesOrBlank judges; for example, kind 3 with a
  // 2-character string passes the empty letter.
  const std::string letter =
      printKind >= 1 && printKind <= static_cast<int>(modes.size()) ? modes.substr(printKind - 1, 1) : std::string();
  p.PrintKindTabular = IsYesOrBlank(letter);
  const bool notesGiven = !IsBlank(notes);

  // Each pass records the kind it ran and repeats if that run switched it. For example, a tabular
  // run that picks Testo leads to a text run, and if that run keeps the kind the loop ends.
  bool style = p.PrintKindTabular;
  do {
    style = p.PrintKindTabular;
    if (style) {
      ShowTabularPrint(grid, lastRow, separatorRow, title, TabularSettingsName(printKind), columnChoice, alignSwitch,
                       leftCols, rightCols, centredCols, -1, notesGiven);
    } else {
      TTextPrintJob job;
      job.Grid = &grid;
      job.PrintKind = printKind;
      job.FirstCol = firstCol;
      job.LastCol = lastCol;
      job.FirstRow = firstRow;
      job.LastRow = lastRow;
      job.SeparatorRow = separatorRow;
      job.LeftCols = leftCols;
      job.RightCols = rightCols;
      job.CentredCols = centredCols;
      job.AlignSwitch = alignSwitch;
      // Pointing at columnChoice lets an accepted settings dialog update the caller's column
      // choice.
      job.Selection = &columnChoice;
      job.Title = title;
      job.Notes = notes;
      RunTextPrint(job);
    }
  } while (p.PrintKindTabular != style);

  // Pads PrintModeChars with the yes letter up to the kind's position, then writes the final
  // choice there. With length 1 and kind 3, the string grows to 3 and index 2 is set. A kind below
  // 1 leaves the string unchanged.
  if (printKind >= 1) {
    while (static_cast<int>(modes.size()) < printKind) modes += gText.YesLetter;
    modes.replace(static_cast<size_t>(printKind - 1), 1, BoolToYesNo(p.PrintKindTabular));
  }
  DeleteFileIfExists(notesPath);
}

}  // namespace talvem
