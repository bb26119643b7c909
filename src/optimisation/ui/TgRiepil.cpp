/*
 * Shows the materials availability summary in one window that is kept for the whole run. A
 * function-local static pointer holds that window. CreateFormRiepil creates it once and registers
 * with SetRiepilWindow a callback that calls ShowSummary. FreeFormRiepil unregisters the callback
 * before deleting the window. Each ShowSummary resets the texts and translates them, then copies
 * gRiepil's grid cells and the two lists of section captions into the controls. It then fits the
 * columns and shows the window modally. The two THeaderControl bars take their section widths from
 * the grid's columns. Those widths are recomputed on every resize and every click in the grid.
 */
#include "optimisation/ui/TgRiepil.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "optimisation/TgRiepil.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

constexpr int kBarHeight = 20;
constexpr int kPanelHeight = 44;

TFormRiepil*& TheForm() {
  static TFormRiepil* form = nullptr;
  return form;
}

// The window's grid takes the summary's cells; its own listeners stay.
void CopyCells(const GridData& source, GridData& target) {
  // The size is set before the copy so that every CellRef lies inside the grid. Changed is
  // signalled once, after all cells are in place.
  target.SetSize(source.ColCount(), source.RowCount());
  for (int r = 0; r < source.RowCount(); ++r)
    for (int c = 0; c < source.ColCount(); ++c) target.CellRef(c, r) = source.Cell(c, r);
  target.Changed();
}

}  // namespace

// --- THeaderControl

THeaderControl::THeaderControl(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
}

void THeaderControl::SetSections(const std::vector<std::string>& texts) {
  texts_ = texts;
  // resize keeps the widths of sections that already exist. New sections start at width 0, and
  // surplus widths are dropped when the list gets shorter.
  widths_.resize(texts_.size(), 0);
  update();
}

void THeaderControl::SetSectionWidths(const std::vector<int>& widths) {
  // Only the overlapping count is taken. Extra widths are ignored, and sections without a new
  // width keep their old one.
  for (std::size_t i = 0; i < widths_.size() && i < widths.size(); ++i) widths_[i] = widths[i];
  update();
}

std::string THeaderControl::SectionText(int index) const {
  // An index out of range gives an empty text, as SectionWidth gives 0.
  return index >= 0 && index < SectionCount() ? texts_[static_cast<std::size_t>(index)] : std::string();
}

int THeaderControl::SectionWidth(int index) const {
  return index >= 0 && index < SectionCount() ? widths_[static_cast<std::size_t>(index)] : 0;
}

void THeaderControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  int left = 0;
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    // Each section starts where the previous one ended, so widths 100 and 50 put the second
    // section at x 100.
    const QRect section(left, 0, widths_[i], height());
    p.setPen(palette().color(QPalette::Mid));
    // The frame is shrunk by one pixel so its right and bottom edges fall inside the section.
    p.drawRect(section.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(section, Qt::AlignCenter, ToQ(texts_[i]));
    left += widths_[i];
  }
}

// --- TFormRiepil

TFormRiepil::TFormRiepil(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint) {
  setObjectName("FormRiepil");
  resize(780, 420);
  setSizeGripEnabled(true);

  HeaderControl1 = new THeaderControl(this, "HeaderControl1");
  StringGrid1 = new TStringGrid(this, "StringGrid1");
  // The summary is read-only and selects whole rows.
  StringGrid1->Data().Editable = false;
  StringGrid1->Data().RowSelect = true;
  HeaderControl2 = new THeaderControl(this, "HeaderControl2");

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  Label1->setTextFormat(Qt::PlainText);
  QPalette warning = Label1->palette();
  warning.setColor(QPalette::WindowText, Qt::red);
  Label1->setPalette(warning);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  BitBtn1 = new QPushButton(QStringLiteral("Chiudi"), Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setAutoDefault(false);

  // Each cell's alignment and colours come from GetRiepilCellLook for its column and row.
  StringGrid1->OnDrawCell = [this](Canvas& canvas, int col, int row, const TRect& r, GridCellState) {
    const TRiepilCellLook look = GetRiepilCellLook(col, row);
    DrawGridCell(canvas, StringGrid1->Data(), col, row, look.Centre, look.Right, r, look.Background,
                 look.FontColour, -1);
  };
  StringGrid1->OnCellClick = [this](int, int) { StringGrid1Click(); };
  connect(BitBtn1, &QPushButton::clicked, this, &TFormRiepil::BitBtn1Click);
}

void TFormRiepil::TranslateRiepilForm() {
  // The window stays for the whole run: its texts are set again from the
  // Italian ones before every translation.
  BitBtn1->setText(QStringLiteral("Chiudi"));
  // The warning and the cells are emptied before TranslateFormControls. FormShow refills the cells
  // from gRiepil afterwards.
  Label1->clear();
  StringGrid1->Data().SetSize(1, 1);
  TranslateFormControls(this);
  // Caption and warning are set after the translation, from RiepilCaption and RiepilWarningText.
  setWindowTitle(ToQ(RiepilCaption()));
  Label1->setText(ToQ(RiepilWarningText()));
}

void TFormRiepil::FormShow() {
  ApplyGridStyle(*StringGrid1);
  CopyCells(gRiepil.Grid, StringGrid1->Data());
  HeaderControl1->SetSections({gRiepil.HeadSections.begin(), gRiepil.HeadSections.end()});
  HeaderControl2->SetSections({gRiepil.TotalSections.begin(), gRiepil.TotalSections.end()});
  // The red warning appears only when gRiepil.WarningVisible is set.
  Label1->setVisible(gRiepil.WarningVisible);
  FitRiepilColumns();
}

void TFormRiepil::ShowSummary() {
  TranslateRiepilForm();
  FormShow();
  ShowFormModal(*this);
}

void TFormRiepil::FitRiepilColumns() {
  GridData& data = StringGrid1->Data();
  // The fit covers every summary column, and rows up to the last filled one found by
  // GetGridLastFilledRow.
  FitGridColumnsToText(*StringGrid1, 0, kRiepilColCount - 1, 0, GetGridLastFilledRow(data, 1), 0);
  AlignHeaderSections();
}

void TFormRiepil::AlignHeaderSections() {
  const GridData& data = StringGrid1->Data();
  // Section widths are spread over the larger of the window width and the grid's ClientWidth.
  const int total = std::max(width(), data.ClientWidth);
  const auto head = RiepilHeadSectionWidths(data, total);
  const auto totals = RiepilTotalSectionWidths(data, total);
  HeaderControl1->SetSectionWidths({head.begin(), head.end()});
  HeaderControl2->SetSectionWidths({totals.begin(), totals.end()});
}

void TFormRiepil::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width();
  const int h = height();
  HeaderControl1->setGeometry(0, 0, w, kBarHeight);
  // The grid fills the space between the two bars and the panel. A 420-high window gives 420-40-44
  // = 336, and max keeps a very short window from giving a negative height.
  StringGrid1->setGeometry(0, kBarHeight, w, std::max(0, h - 2 * kBarHeight - kPanelHeight));
  HeaderControl2->setGeometry(0, h - kBarHeight - kPanelHeight, w, kBarHeight);
  Panel1->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
  Label1->setGeometry(10, 12, std::max(0, w - 140), 20);
  BitBtn1->setGeometry(w - 110, 9, 96, 26);
  // FormResize: the columns follow the new width.
  FitRiepilColumns();
}

void TFormRiepil::StringGrid1Click() {
  AlignHeaderSections();
  StringGrid1->viewport()->update();
}

void TFormRiepil::BitBtn1Click() { accept(); }

// This is nullptr until CreateFormRiepil runs and again after FreeFormRiepil.
TFormRiepil* FormRiepil() { return TheForm(); }

TFormRiepil* CreateFormRiepil(QWidget* parent) {
  // Later calls reuse the existing window and ignore parent, but they register the callback again.
  if (!TheForm()) TheForm() = new TFormRiepil(parent);
  SetRiepilWindow([] {
    if (TFormRiepil* form = TheForm()) form->ShowSummary();
  });
  return TheForm();
}

void FreeFormRiepil() {
  // The callback is removed before the delete, so ShowRiepil cannot reach a freed window.
  SetRiepilWindow(nullptr);
  delete TheForm();
  TheForm() = nullptr;
}

}  // namespace talvem
