// The commands of the label window and its opening (ShowLabelPrinting).
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/TgGlinou.h"
#include "core/TgGriglie.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgComuni.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgScFile.h"
#include "core/ui/TgSceltaFile.h"
#include "core/ui/TgTabell2.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgAStGrfUi.h"
#include "printing/ui/TgStEtic.h"
#include "printing/ui/TgStEticSort.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// Caption and pattern pairs separated by "|", one pair for all images and one pair per kind.
constexpr const char* kPictureFilter = "File|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;*.jpeg|File PNG|*.png|File BitMap|*.bmp";
constexpr const char* kBarcodeValueTable = "Tab_CodBar_Etc.tab";
constexpr const char* kHelpFile = "FormStEtic_Opt.rtf";

// Both Return and the keypad's Enter count. Shift+Tab reaches Qt as Key_Backtab and does not.
bool IsEnterOrTab(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab; }

}  // namespace

void TFormStEtic::ConnectCommands() {
  connect(BitBtn_Anteprima, &QPushButton::clicked, this, [this] { Preview(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { Print(); });
  connect(BitBtn_Salva, &QPushButton::clicked, this, [this] {
    // In edit mode a good store closes the window. In print mode the window stays, and a failed
    // store keeps it open in either mode.
    if (StoreAndNote() && !printMode_) accept();
  });
  // Going through reject means the question about saving an edited layout is asked here too.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] { reject(); });
  connect(Button_Cambia, &QPushButton::clicked, this, [this] { ChangeLayout(); });
  connect(Button_Importa, &QPushButton::clicked, this, [this] { ImportLayout(); });
  connect(BitBtn_MemConf, &QPushButton::clicked, this, [this] { SaveConfig(); });
  connect(BitBtn_CarConf, &QPushButton::clicked, this, [this] { LoadConfig(); });
  connect(Button_Calc, &QPushButton::clicked, this, [] { ShowCalculator("", false); });

  connect(Button_Carattere, &QPushButton::clicked, this, [this] { ChooseSlotFont(); });
  connect(Button_CancRiga, &QPushButton::clicked, this, [this] { ClearSlotRow(); });
  connect(Button_Allinea, &QPushButton::clicked, this, [this] { ChooseSlotAlignment(); });
  connect(Button_Copia, &QPushButton::clicked, this, [this] { CopySlotRow(); });
  connect(Button_Incolla, &QPushButton::clicked, this, [this] { PasteSlotRow(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    // The return value is ignored: the table is refreshed whether or not it was sorted.
    ShowLabelSortDialog(FromQ(windowTitle()));
    RefreshDataGrid();
  });
  connect(Button_SelImg, &QPushButton::clicked, this, [this] { ChooseRowPicture(); });
  for (auto& c : Img) {
    QLineEdit* target = c.Name;
    // Each Browse button writes into its own image's name field, because target is captured by
    // value.
    connect(c.Browse, &QPushButton::clicked, this, [this, target] { ChoosePicture(target); });
  }
  connect(Button_TabFormula, &QPushButton::clicked, this, [this] {
    Edit_Formula->setText(ToQ(PickFromValueTable(Translate("Chiavi e Valori per la creazione del Codice a Barre"),
                                                 kBarcodeValueTable, FromQ(Edit_Formula->text()), true, true)));
  });
  connect(Button_HelpCodBar, &QPushButton::clicked, this,
          [] { ShowDocument("Help", GetHelpFilePath(kHelpFile), true); });

  // The data-table actions, on the options as the window shows them.
  const auto action = [this](QPushButton* b, void (*run)()) {
    connect(b, &QPushButton::clicked, this, [this, run] {
      TakeControls();
      run();
      RefreshDataGrid();
      RefreshTotals();
    });
  };
  action(Button_Ripristina, &RestoreLabelData);
  action(Button_RaggrCod, &GroupEqualCodes);
  action(Button_RaggrMis, &GroupEqualSizes);
  // A lambda with no captures converts to the function pointer; only this action also recomputes
  // the totals before the refresh.
  action(Button_ElimNulle, [] {
    DeleteNullLabelRows();
    UpdateLabelTotals();
  });
  action(Button_Applica, &FilterLabelRows);
  action(Button_Prova, &TryLabelActions);
  connect(CheckBox_Ordina, &QCheckBox::clicked, this, [this](bool on) {
    // Only checking the box sorts; unchecking it leaves the order as it is.
    if (!on) return;
    SortLabelsByPanel();
    RefreshDataGrid();
  });

  // What changes the visibility.
  const auto visibility = [this] {
    // While loading_ is set the hook does nothing; the loaders call ApplyVisibility once at their
    // end.
    if (!loading_) ApplyVisibility();
  };
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           RadioButton_Esatt, RadioButton_NPz, CheckBox_PrimoFoglio, CheckBox_Dividi, CheckBox_ActNulle,
           CheckBox_CodBar, RadioButton_Ean, RadioButton_Altro, RadioButton_Rif, RadioButton_Formula})
    connect(b, &QAbstractButton::toggled, this, visibility);
  for (auto& c : Img) {
    connect(c.Insert, &QCheckBox::toggled, this, visibility);
    for (QRadioButton* r : {c.FromPhoto, c.FromEdge, c.FromNote, c.FromFile})
      if (r) connect(r, &QRadioButton::toggled, this, visibility);
  }
  // Columns and rows also feed the counter below; Qt calls the slots in connection order, so
  // visibility runs before the counter.
  connect(ComboBox_Tipo, &QComboBox::currentIndexChanged, this, visibility);
  connect(SpinEdit_Col, &QSpinBox::valueChanged, this, visibility);
  connect(SpinEdit_Righe, &QSpinBox::valueChanged, this, visibility);

  // What sets the changed mark, and what the counter follows.
  const auto changed = [this] { MarkChanged(); };
  const auto counter = [this] {
    // The mark is set even while loading, but the counter is only recomputed outside loading.
    MarkChanged();
    if (!loading_) RefreshCounter();
  };
  // A renamed layout counts as changed, so the next store writes the file under the new name.
  connect(Edit_NomeFile, &QLineEdit::textChanged, this, changed);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioButton_Esatt, RadioButton_NPz,
                                                                    CheckBox_NoDupl, CheckBox_Dividi})
    connect(b, &QAbstractButton::toggled, this, counter);
  connect(CheckBox_PrimoFoglio, &QCheckBox::toggled, this, changed);
  connect(SpinEdit_Copie, &QSpinBox::valueChanged, this, counter);
  connect(SpinEdit_Col, &QSpinBox::valueChanged, this, counter);
  connect(SpinEdit_Righe, &QSpinBox::valueChanged, this, counter);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{CheckBox_Eccesso, CheckBox_SoloMagg})
    connect(b, &QAbstractButton::toggled, this, [this] {
      if (!loading_) RefreshCounter();
    });
  // editingFinished fires on Enter or when the field loses focus.
  connect(Edit_Divisore, &QLineEdit::editingFinished, this, [this] {
    ReformatDimension(Edit_Divisore);
    RefreshCounter();
  });

  // The number fields of the "Dimensioni" tab and the module.
  for (QLineEdit* e : {Edit_AltPag, Edit_LarPag, Edit_SpazioIniz, Edit_SpazioSin, Edit_LarEtic, Edit_AltEtic,
                       Edit_MargSup1, Edit_MargSupN, Edit_MargSin1, Edit_MargSinN, Edit_Modulo})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { ReformatDimension(e); });

  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    UpdateSlotButtons();
    // Coming back to the "Stampa" tab recomputes the counter, so it reflects changes made on the
    // other tabs.
    if (!loading_ && PageControl1->currentWidget() == TabSheet_Stampa) RefreshCounter();
  });
  for (TStringGrid* g : {StringGrid_Campi, StringGrid_Cost}) {
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateSlotButtons(); });
    // The key is passed by reference, so the handler can see and change it.
    g->OnKeyDown = [this, g](int& key, Qt::KeyboardModifiers) { CopyPlusCell(g, key); };
    // A cell left by a click, another tab or window is taken as Enter takes it.
    g->OnEditorClosed = [this, g](int col, int row) { TakeSlotCell(g, col, row); };
    // Any text typed into a slot cell sets the changed mark.
    g->OnSetEditText = [this](int, int, const std::string&) { MarkChanged(); };
  }
  StringGrid3->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (!IsEnterOrTab(key)) return;
    // The editor is closed first, so the typed text is in the grid's data before the cell is
    // taken.
    if (StringGrid3->EditorMode()) StringGrid3->SetEditorMode(false);
    const GridData& d = gStEtic.StringGrid3;
    TakeDataCell(d.Col(), d.Row());
  };
  StringGrid3->OnEditorClosed = [this](int col, int row) { TakeDataCell(col, row); };
  connect(StringGrid3->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateSlotButtons(); });
  StringGrid3->OnCellDblClick = [this](int, int row) {
    // Row 0 holds captions; a row's picture is chosen only while image 4 is set to be inserted.
    if (row >= 1 && Img[3].Insert->isChecked()) ChooseRowPicture();
  };
}

void TFormStEtic::CopyPlusCell(TStringGrid* grid, int& key) {
  if (!IsEnterOrTab(key)) return;
  // Closing the editor commits the typed text, so TakeSlotCell sees the "+".
  if (grid->EditorMode()) grid->SetEditorMode(false);
  TakeSlotCell(grid, grid->Data().Col(), grid->Data().Row());
}

void TFormStEtic::TakeSlotCell(TStringGrid* grid, int col, int row) {
  GridData& d = grid->Data();
  // Row 1 has no slot row above it, because row 0 holds the captions, so a "+" there stays. For
  // example, "+" in row 5 takes row 4's value in the same column.
  if (row < 2 || row >= d.RowCount() || col < 0 || col >= d.ColCount()) return;
  // The cell is trimmed, so " + " also counts.
  if (TrimText(d.Cell(col, row)) != "+") return;
  d.SetCell(col, row, d.Cell(col, row - 1));
  MarkChanged();
}

void TFormStEtic::TakeDataCell(int col, int row) {
  // The table is redrawn only when CopyLabelCellAbove reports that it copied something.
  if (CopyLabelCellAbove(col, row)) StringGrid3->Refresh();
  if (col == kLabelColPieces) {
    UpdateLabelTotals();
    RefreshTotals();
  }
}

void TFormStEtic::ReformatDimension(QLineEdit* edit) {
  // The text is rewritten in the layout's number format (code 11, the same as kLabelNumCode).
  edit->setText(ToQ(ReformatNumText(FromQ(edit->text()), true, 11)));
  // Only the page and label sizes feed the automatic label pitch.
  if (edit != Edit_AltPag && edit != Edit_LarPag && edit != Edit_LarEtic && edit != Edit_AltEtic) return;
  // An empty label pitch is the usable page shared by the columns or rows.
  bool bad = false;
  const auto value = [&](QLineEdit* e) { return ParseNumFlag(FromQ(e->text()), bad, 11); };
  const double width = value(Edit_LarPag);
  const double height = value(Edit_AltPag);
  const int cols = SpinEdit_Col->value();
  const int rows = SpinEdit_Righe->value();
  // Both pitches are checked on each call. For example, a page width of 200 with 4 columns and a
  // label width that reads 0 gives a label width of 50.
  if (value(Edit_LarEtic) == 0 && width > 0 && cols > 0)
    Edit_LarEtic->setText(ToQ(FormatNum(11, true, width / cols)));
  if (value(Edit_AltEtic) == 0 && height > 0 && rows > 0)
    Edit_AltEtic->setText(ToQ(FormatNum(11, true, height / rows)));
}

void TFormStEtic::NoteLayoutShown() {
  // The controls are written into the layout first, so the snapshot holds what the window shows.
  // LayoutEdited compares in the same way, so any difference in a written line or in the name
  // counts as an edit.
  ControlsToLayout();
  layoutShown_ = LabelLayoutLines(gStEtic.Layout);
  nameShown_ = LayoutName();
}

bool TFormStEtic::LayoutEdited() {
  // This also writes the controls into gStEtic.Layout and may report bad lengths.
  ControlsToLayout();
  return LabelLayoutLines(gStEtic.Layout) != layoutShown_ || LayoutName() != nameShown_;
}

bool TFormStEtic::StoreAndNote() {
  if (!StoreLabelLayoutFromEditor()) return false;
  // The snapshot is taken only after a successful store, so a failed save still counts as edited
  // on closing.
  NoteLayoutShown();
  return true;
}

void TFormStEtic::reject() {
  if (LayoutEdited()) {
    // With confirmations turned off, the answer is yes and the layout is saved without asking.
    const int answer =
        gMessages.ConfirmationsOff
            ? ui::kYes
            : AskQuestion("", Translate("Salvare le modifiche") + " " + LabelLayoutPath(LayoutName()) + "?", false, true);
    if (answer == ui::kCancel) return;
    if (answer == ui::kYes) {
      // Saved under its name, the layout is the mode's last one.
      MarkChanged();
      // A failed write keeps the window open.
      if (!StoreAndNote()) return;
      // In print mode the save is followed by the ordinary close below; in edit mode the window is
      // accepted.
      if (!printMode_) {
        accept();
        return;
      }
    }
  }
  // A "no" answer also reaches this close, without saving.
  QDialog::reject();
}

void TFormStEtic::KeepLayoutThatRemains() {
  // A reference, so the assignment at the end updates the setting itself.
  std::string& last = gGlobal.LinearMode ? gGlinou.LabelLayoutL : gGlinou.LabelLayoutR;
  // When the shown file is gone, the window shows the default layout if its file exists. Otherwise
  // it shows the first file in that folder with the layout extension (compared
  // case-insensitively), or keeps the default name when the folder has none.
  if (!fs::FileExists(LabelLayoutPath(LayoutName()))) {
    std::string name = kDefaultLabelLayoutName;
    if (!fs::FileExists(LabelLayoutPath(name))) {
      const std::string folder = GetFileDir(LabelLayoutPath(name));
      for (const std::string& file : fs::ListFiles(folder))
        if (SameTextCI(GetExtNoDot(file), GetLabelLayoutExt())) {
          name = StripFileExt(file);
          break;
        }
    }
    Edit_NomeFile->setText(ToQ(name));
    ShowLabelLayoutInEditor(name);
    NoteLayoutShown();
  }
  // A blank last layout stays blank; one whose file is gone takes the name shown now.
  if (!IsBlank(last) && !fs::FileExists(LabelLayoutPath(last))) last = LayoutName();
}

void TFormStEtic::Preview() {
  // A failed store does not stop the preview; it only skips the snapshot.
  if (StoreLabelLayoutFromEditor()) NoteLayoutShown();
  PrintPreviewPages pages;
  // The pages live on this stack frame, so the pointer is cleared as soon as the run ends.
  gStEtic.Preview = &pages;
  const bool drawn = PrintLabels(true);
  gStEtic.Preview = nullptr;
  // When nothing was drawn, no preview window opens.
  if (!drawn) return;
  const TLabelLayout& L = gStEtic.Layout;
  ShowImagePreview(false, true, FromQ(windowTitle()), gStEtic.LabelScaleX, gStEtic.LabelScaleY, L.PageLeftOffset,
                   L.PageTopOffset, 0, false, false, false, false, false, false);
}

void TFormStEtic::Print() {
  if (StoreLabelLayoutFromEditor()) NoteLayoutShown();
  // The printer choice opens with this window as its parent, and only during this run.
  gStEtic.ChoosePrinter = [this] { return talvem::ChoosePrinter(this); };
  const bool printed = PrintLabels(false);
  gStEtic.ChoosePrinter = nullptr;
  // A run refused (a layout that leaves labels out) keeps the window to mend it.
  if (printed && CheckBox_Chiudi->isChecked()) accept();
}

void TFormStEtic::ChangeLayout() {
  const std::string ext = GetLabelLayoutExt();
  const std::string caption = FromQ(Label_NomeFile->text());
  // The dialog lists and chooses layout files in the archive folder.
  const bool chosen = ChooseFileDialog(caption, "", LayoutName(), false, "", Translate("File etichette") + "|*." + ext,
                                      ext, ResolveFolder(gFolders.ArchiveFolder));
  if (chosen) {
    Edit_NomeFile->setText(ToQ(GetDisplayFileName(gSceltaFile.LastChosenFile)));
    ShowLabelLayoutInEditor(LayoutName());
    NoteLayoutShown();
    // The mark is set so that the next store writes the chosen layout and records it as the mode's
    // last one.
    MarkChanged();
  }
  // The list of the choice deletes files too.
  KeepLayoutThatRemains();
}

void TFormStEtic::ImportLayout() {
  const std::string ext = GetLabelLayoutExt();
  if (!ChooseFileDialog(Translate("File da copiare"), "", "", false, "", Translate("File parametri") + "|*." + ext, ext,
                        ResolveFolder(gFolders.ArchiveFolder)))
    return;
  // The content comes from the chosen file; the name field stays, so the
  // next store writes it under the current name. A file that gives nothing
  // (refused, not a layout) leaves the layout in the window as it was.
  const std::string name = LayoutName();
  // The controls are taken before the copy, so a failed import restores the layout including its
  // unsaved edits.
  TakeControls();
  const TLabelLayout shown = gStEtic.Layout;
  if (!LoadLabelLayout(ChosenPath(gSceltaFile.LastChosenFile))) {
    gStEtic.Layout = shown;
    return;
  }
  ShowLoadedLayoutInEditor();
  Edit_NomeFile->setText(ToQ(name));
  // The mark makes the next store write the imported content.
  MarkChanged();
}

void TFormStEtic::SaveConfig() {
  const std::string file = ChooseFileName("", "", "", true, true, "", "", kLabelWindowConfigExt);
  // An empty name means the choice was cancelled.
  if (file.empty()) return;
  // The controls are taken so the configuration holds what the window shows.
  TakeControls();
  SaveLabelWindowConfig(ChosenPath(file));
}

void TFormStEtic::LoadConfig() {
  const std::string file = ChooseFileName("", "", "", true, false, "", "", kLabelWindowConfigExt);
  if (file.empty()) return;
  TakeControls();
  // The configuration's layout, loaded by it (once: one that is not there
  // is noted once).
  gStEtic.ShowLayoutInWindow = [this] {
    // The callback exists only during the load and is cleared after it, success or not.
    Edit_NomeFile->setText(ToQ(gStEtic.Options.LayoutName));
    ShowLoadedLayoutInEditor();
  };
  const bool loaded = LoadLabelWindowConfig(ChosenPath(file));
  gStEtic.ShowLayoutInWindow = nullptr;
  if (!loaded) return;
  // The options of the configuration over those of its layout.
  loading_ = true;
  OptionsToControls();
  const TLabelLayout& L = gStEtic.Layout;
  (L.CopiesPerPiece ? RadioButton_NPz : RadioButton_Esatt)->setChecked(true);
  SpinEdit_Copie->setValue(L.CopyCount);
  CheckBox_Dividi->setChecked(L.DivideCopies);
  Edit_Divisore->setText(ToQ(FormatNum(11, true, L.CopyDivisor)));
  CheckBox_Eccesso->setChecked(L.DivideRoundUp);
  CheckBox_SoloMagg->setChecked(L.DivideOnlyIfGreater);
  loading_ = false;
  ApplyVisibility();
  RefreshCounter();
}

void TFormStEtic::ChoosePicture(QLineEdit* target) {
  std::string file = ChooseFileName(Translate("File Immagine da inserire"), FromQ(target->text()), "", true, false,
                                    "", kPictureFilter, "");
  if (file.empty()) return;
  // A name without an extension gets ".bmp".
  file = AddExtIfMissing(file, "bmp");
  // Without "Percorso" only the file name is kept; with it, the full path.
  if (!CheckBox_Percorso->isChecked()) file = GetFileNamePart(file);
  target->setText(ToQ(file));
}

void TFormStEtic::ChooseRowPicture() {
  GridData& d = gStEtic.StringGrid3;
  const int row = d.Row();
  const int col = gStEtic.LabelImageCol;
  // Nothing happens when there is no current data row or the table has no image column.
  if (row < 1 || col <= 0) return;
  std::string file = ChooseFileName(Translate("File Immagine da inserire"), d.Cell(col, row), "", true, false, "",
                                    kPictureFilter, "");
  if (file.empty()) return;
  file = AddExtIfMissing(file, "bmp");
  if (!CheckBox_Percorso->isChecked()) file = GetFileNamePart(file);
  d.SetCell(col, row, file);
  StringGrid3->Refresh();
}

void ShowLabelPrinting(GridData& grid, bool fromResults) {
  auto& st = gStEtic;
  // The grouped mark starts clear at each opening.
  st.LabelDataGrouped = false;
  TFormStEtic form;
  // In edit mode the changed mark starts set; opened from the results, it starts clear.
  form.LayoutChanged = !fromResults;
  form.GeneratorPresent = LabelGeneratorPresent();
  form.LoadHelpTab();

  FillLabelDataGrid(grid);
  // A copy of the freshly filled table is kept in StringGrid_Iniz before any action changes the
  // table.
  CopyGridCells(st.StringGrid3, st.StringGrid_Iniz);
  form.StringGrid3->SetData(st.StringGrid3);
  form.SetPrintMode(fromResults);

  // The window's own defaults for the print options.
  form.ControlsToOptions();
  std::string name = TrimText(gGlobal.LinearMode ? gGlinou.LabelLayoutL : gGlinou.LabelLayoutR);
  if (name.empty()) name = kDefaultLabelLayoutName;
  // A layout last used whose file is not there (another work folder) is
  // named; the window opens on "Articoli", or on the defaults when that is
  // not there either, which its own notice says.
  if (name != kDefaultLabelLayoutName && !fs::FileExists(LabelLayoutPath(name))) {
    if (fs::FileExists(LabelLayoutPath(kDefaultLabelLayoutName))) NoteLabelLayoutMissing(LabelLayoutPath(name), false);
    name = kDefaultLabelLayoutName;
  }
  form.Edit_NomeFile->setText(ToQ(name));
  form.ShowLabelLayoutInEditor(name);

  form.CheckBox_Ordina->setChecked(gGlinou.LabelAutoSort);
  form.CheckBox_Auto->setChecked(gGlinou.LabelAutoActions);
  form.ApplyVisibility();
  // The controls are taken before the automatic sort and actions, so these run on the loaded
  // layout's options.
  form.TakeControls();
  if (form.CheckBox_Ordina->isChecked()) SortLabelsByPanel();
  // The automatic sort and actions run once, at opening.
  if (form.CheckBox_Auto->isChecked()) ApplyLabelActions();
  form.RefreshCounter();
  // The tab open on the last close is remembered: the data tab or "Stampa".
  form.PageControl1->setCurrentWidget(gGlinou.LabelLastTab ? form.TabSheet_Dati : form.TabSheet_Stampa);
  form.PageControl_Dati->setCurrentWidget(form.TabSheet_Azioni);
  form.UpdateSlotButtons();
  // The snapshot comes after all the setup, so the opening steps are not counted as edits on
  // closing.
  form.NoteLayoutShown();

  ShowFormModal(form, "FormStEtic");

  // These are saved whatever way the window was closed.
  gGlinou.LabelAutoSort = form.CheckBox_Ordina->isChecked();
  gGlinou.LabelAutoActions = form.CheckBox_Auto->isChecked();
  gGlinou.LabelLastTab = form.PageControl1->currentWidget() == form.TabSheet_Dati;
}

}  // namespace talvem
