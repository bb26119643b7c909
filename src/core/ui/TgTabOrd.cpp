/*
 * Builds and drives a sort dialog that works on a hidden copy of a grid. OpenSortDialog copies the
 * caller's cells into StringGrid1, and PrepareSortDialog fixes the row range in the shared gTabOrd
 * state and fills the controls from it. Then either RunGridSort runs straight away, or the form is
 * shown and its "Ordina" button runs it. The form also serves as the SortProgressView, so the
 * sorting code moves ProgressBar1 through Start, Pass and Finish. Cells go back to the caller only
 * when gTabOrd.SortDone is set after the run.
 */
#include "core/ui/TgTabOrd.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// Height per radio item used to size a group: four items give 20 + 4*22 + 8 = 116 pixels.
constexpr int kItemHeight = 22;
// Longest subtitle kept before Ellipsize shortens it.
constexpr int kSubtitleLength = 60;

TRadioGroup* MakeRadioGroup(QWidget* parent, const char* name, const char* caption,
                            const std::vector<std::string>& items, const std::string& hint) {
  auto* g = new TRadioGroup(parent, name, caption);
  // Width fixed at 330; the height grows with the number of items.
  g->setFixedSize(330, 20 + static_cast<int>(items.size()) * kItemHeight + 8);
  g->SetItems(items);
  g->setToolTip(ToQ(hint));
  return g;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(QString::fromLatin1(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  // Plain text, so a caption is never read as rich-text markup.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Auto-default is off, so these buttons are not made the dialog's default button.
  b->setAutoDefault(false);
  b->setMinimumWidth(100);
  return b;
}

// Cells only: the copy is a working grid, not a second view of the caller's.
void CopyCells(const GridData& from, GridData& to) {
  // Sized first so every CellRef below is in range; Changed is called once, after all cells are
  // written.
  to.SetSize(from.ColCount(), from.RowCount());
  for (int row = 0; row < from.RowCount(); ++row)
    for (int col = 0; col < from.ColCount(); ++col) to.CellRef(col, row) = from.Cell(col, row);
  to.Changed();
}

}  // namespace

TFormTabOrd::TFormTabOrd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormTabOrd");
  // Default title, replaced in ShowModalForm once the controls are translated.
  setWindowTitle(QStringLiteral("Ordinamento Dati"));

  Label1 = MakeLabel(this, "Label1", "");
  Label2 = MakeLabel(this, "Label2", "Colonna rispetto a cui ordinare:");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  // The item index is turned into the date and number kinds by SortTypeItemOf and
  // SortKindsOfTypeItem, so these items keep the order those functions expect.
  RadioGroup_Tp = MakeRadioGroup(this, "RadioGroup_Tp", " Tipo colonna ...",
                                 {"Alfanumerica", "Numerica", "Data (gg/mm/aaaa)", "Auto"},
                                 "Indica il tipo di dati che sono contenuti nella colonna ordinare");
  // The item index is passed to the sort as the direction, so the order of these items must match
  // the direction values.
  RadioGroup_Cre = MakeRadioGroup(
      this, "RadioGroup_Cre", " Ordinamento della colonna ...",
      {"Decrescente  (9 - 1;   Z - A)", "Crescente  (1 - 9;   A - Z)", "Auto"},
      "Indica se ordinare con valore crescente (1, 2, 3, \x85 A, B, C, \x85), decrescente o auto (decrescente se "
      "numerico, crescente altrimenti)");
  Label4 = MakeLabel(this, "Label4", "");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setTextVisible(false);
  // Hidden until Start shows it for a sort that reports progress.
  ProgressBar1->hide();
  StringGrid1 = new TStringGrid(this, QStringLiteral("StringGrid1"));
  // The working copy is never shown: the person sees only the controls.
  StringGrid1->hide();
  BitBtn1 = MakeButton(this, "BitBtn1", "Ordina");
  BitBtn2 = MakeButton(this, "BitBtn2", "Chiudi");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addStretch(1);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addWidget(Label2);
  main->addWidget(ComboBox1);
  main->addWidget(RadioGroup_Tp);
  main->addWidget(RadioGroup_Cre);
  main->addWidget(Label4);
  main->addWidget(ProgressBar1);
  main->addWidget(StringGrid1);
  main->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormTabOrd::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormTabOrd::BitBtn2Click);
}

void TFormTabOrd::PrepareSortDialog(const std::string& title, const std::string& subtitle, int sortCol,
                                    int firstMovedCol, int firstRow, int lastRow, int direction, int numberKind,
                                    int dateKind, bool atOnce) {
  // The grid read here is the copy OpenSortDialog has already filled.
  const GridData& grid = StringGrid1->Data();
  title_ = title;
  subtitle_ = Ellipsize(subtitle, kSubtitleLength);
  // Fills gTabOrd's range fields, which the combo box and RunGridSort read afterwards, so it must
  // come first.
  PrepareSortRange(grid, firstMovedCol, firstRow, lastRow, atOnce);
  const auto& g = gTabOrd;

  ComboBox1->clear();
  // Column captions come from the row just above the first sorted row: with SortFirstRow 2 they
  // are the texts of row 1.
  for (int col = 0; col < grid.ColCount(); ++col) ComboBox1->addItem(ToQ(grid.Cell(col, g.SortFirstRow - 1)));
  ComboBox1->setCurrentIndex(sortCol);
  RadioGroup_Cre->SetItemIndex(direction);
  // The two kinds are merged into one item of the type group.
  RadioGroup_Tp->SetItemIndex(SortTypeItemOf(dateKind, numberKind));
  ProgressBar1->hide();
}

void TFormTabOrd::RunGridSort() {
  const auto& g = gTabOrd;
  int dateKind = 0, numberKind = 0;
  // The reverse mapping splits the chosen type item back into dateKind and numberKind.
  SortKindsOfTypeItem(RadioGroup_Tp->ItemIndex(), dateKind, numberKind);
  // With SortAtOnce no progress view is passed, since the form is never shown; otherwise this form
  // reports progress. The combo box index is the sort column and the direction group's index is
  // the direction.
  SortGridColumnRows(StringGrid1->Data(), ComboBox1->currentIndex(), g.SortFirstMovedCol,
                     g.SortAtOnce ? nullptr : this, dateKind, numberKind, RadioGroup_Cre->ItemIndex(), g.SortLastRow,
                     g.SortFirstRow);
  StringGrid1->Refresh();
}

int TFormTabOrd::ShowModalForm() {
  TranslateFormControls(this);
  // The caller's texts and the count are set once the controls are translated.
  setWindowTitle(ToQ(Translate(title_.empty() ? std::string("Ordinamento Dati") : title_)));
  Label1->setText(ToQ(subtitle_));
  Label4->setText(ToQ(FormatInt(gTabOrd.SortRowCount) + Translate(" elementi da ordinare")));
  // The dialog's result is passed back, but OpenSortDialog goes by gTabOrd.SortDone instead.
  return ShowFormModal(*this);
}

void TFormTabOrd::Start(int rowCount) {
  // The maximum is at least 1, so a sort of no rows still has a usable range.
  ProgressBar1->setRange(0, std::max(rowCount, 1));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
}

void TFormTabOrd::Pass(int top) {
  // The top row reached is counted from the first sorted row and clamped to the bar: with
  // SortFirstRow 2 and top 11 the value is 10. Processing events lets the bar repaint during a
  // long sort.
  ProgressBar1->setValue(std::clamp(top - gTabOrd.SortFirstRow + 1, 0, ProgressBar1->maximum()));
  ui::ProcessEvents();
}

// Fills the bar whatever the last Pass reported.
void TFormTabOrd::Finish() { ProgressBar1->setValue(ProgressBar1->maximum()); }

void TFormTabOrd::BitBtn1Click() {
  // Sorts the copy, then closes the dialog; SortDone decides whether the rows go back.
  RunGridSort();
  accept();
}

// Closes without sorting, so the caller's grid keeps its rows.
void TFormTabOrd::BitBtn2Click() { reject(); }

bool OpenSortDialog(GridData& grid, const std::string& title, const std::string& subtitle, int sortCol,
                    int firstMovedCol, int firstRow, int lastRow, int direction, int numberKind, int dateKind,
                    bool atOnce) {
  TFormTabOrd form(QApplication::activeWindow());
  // The copy must be filled before PrepareSortDialog, which reads its column captions.
  CopyCells(grid, form.StringGrid1->Data());
  form.PrepareSortDialog(title, subtitle, sortCol, firstMovedCol, firstRow, lastRow, direction, numberKind, dateKind,
                         atOnce);
  // With atOnce the sort runs without the form ever appearing.
  if (atOnce)
    form.RunGridSort();
  else
    form.ShowModalForm();
  // Without a completed sort nothing is copied back and the caller's grid is untouched.
  if (!gTabOrd.SortDone) return false;
  CopyCells(form.StringGrid1->Data(), grid);
  return true;
}

bool ShowGridSortDialog(GridData& grid, const std::string& title, const std::string& subtitle, int sortCol,
                        int firstMovedCol, int firstRow, int keyCol, bool numeric, bool ascending) {
  // The last row is the last filled one in keyCol. numeric forces the number kind (1) and the date
  // kind is left off (0), and the dialog is always shown.
  return OpenSortDialog(grid, title, subtitle, sortCol, firstMovedCol, firstRow, GetGridLastFilledRow(grid, keyCol),
                        ascending ? kSortAscending : kSortDescending, numeric ? 1 : 0, 0, false);
}

}  // namespace talvem
