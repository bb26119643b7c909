/*
 * A modal dialog for choosing which material of an order to optimise. ChooseMaterialToOptimize
 * drives it. It clears gAttMat.AttMatOk and the caller's choice, then builds and translates the
 * form. After translation it fills the radio group with the entries of MaterialChoiceEntries and
 * sizes the window to them. The OK button is the only thing that sets AttMatOk. The chosen entry
 * is read back only in that case. The first entry is reported as an empty choice.
 */
#include "optimisation/ui/TgAttMat.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <vector>

#include "core/TgInterp.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "optimisation/TgAttMat.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

constexpr int kPanelHeight = 41;
constexpr int kItemHeight = 21;
constexpr int kGroupLeft = 8;

}  // namespace

TFormAttMat::TFormAttMat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormAttMat");
  setWindowTitle(QStringLiteral("Scelta dei materiali da ottimizzare"));
  resize(430, 300);

  ScrollBox2 = new QScrollArea(this);
  ScrollBox2->setObjectName("ScrollBox2");
  ScrollBox2->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setObjectName("ScrollBox2Content");
  RadioGroup_Mat = new TRadioGroup(content, "RadioGroup_Mat", "");
  RadioGroup_Mat->move(kGroupLeft, 4);
  ScrollBox2->setWidget(content);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setAutoDefault(false);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), Panel1);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setAutoDefault(false);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormAttMat::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormAttMat::BitBtn2Click);
}

void TFormAttMat::FillMaterialChoices(const GridData& orderGrid) {
  const std::vector<std::string> entries = MaterialChoiceEntries(orderGrid);
  // The group is as wide as the window less kGroupLeft on each side and 4 more, so a 430-wide
  // window gives 410. Its height comes from the number of entries.
  RadioGroup_Mat->resize(width() - 2 * kGroupLeft - 4, AttMatGroupHeight(static_cast<int>(entries.size())));
  RadioGroup_Mat->SetItems(entries);
  // Items are stacked kItemHeight apart below a 14-pixel top, so item 2 sits at y 56.
  for (int i = 0; i < RadioGroup_Mat->Count(); ++i)
    RadioGroup_Mat->Item(i)->setGeometry(10, 14 + i * kItemHeight, RadioGroup_Mat->width() - 20, kItemHeight);
  // The first entry is preselected, and ChosenEntry maps it to an empty string.
  RadioGroup_Mat->SetItemIndex(0);
  FitAttMatHeight();
}

void TFormAttMat::FitAttMatHeight() {
  bool scrolls = false;
  // AttMatWindowHeight reports through scrolls whether the group outgrows the window. In that case
  // the group is made 30 pixels narrower than the window, instead of the width set in
  // FillMaterialChoices.
  const int h = AttMatWindowHeight(RadioGroup_Mat->height(), kPanelHeight, scrolls);
  if (scrolls) RadioGroup_Mat->resize(width() - 30, RadioGroup_Mat->height());
  resize(width(), h);
}

std::string TFormAttMat::ChosenEntry() const {
  const int index = RadioGroup_Mat->ItemIndex();
  // Index 0 (the first entry), no selection and an index past the end all give an empty string.
  if (index <= 0 || index >= RadioGroup_Mat->Count()) return {};
  return FromQ(RadioGroup_Mat->Item(index)->text());
}

void TFormAttMat::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ScrollBox2->setGeometry(0, 0, width(), height() - kPanelHeight);
  // The scroll content is kept as large as the group plus 4 pixels, so scrolling reaches the
  // group's bottom edge.
  if (QWidget* content = ScrollBox2->widget())
    content->resize(RadioGroup_Mat->x() + RadioGroup_Mat->width(), RadioGroup_Mat->y() + RadioGroup_Mat->height() + 4);
  Panel1->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
  BitBtn1->setGeometry(width() / 2 - 110, 8, 100, 26);
  BitBtn2->setGeometry(width() / 2 + 10, 8, 100, 26);
}

void TFormAttMat::BitBtn1Click() {
  gAttMat.AttMatOk = true;
  accept();
}

void TFormAttMat::BitBtn2Click() { reject(); }

bool ChooseMaterialToOptimize(const GridData& orderGrid, std::string& choice) {
  // The flag is cleared first, so closing the window or pressing Annulla leaves it false.
  gAttMat.AttMatOk = false;
  choice.clear();
  TFormAttMat form(QApplication::activeWindow());
  TranslateFormControls(&form);
  form.setWindowTitle(ToQ(Translate("Scelta dei materiali da ottimizzare")));
  // The entries are material names: they are put in after the translation.
  SetAllMaterialsItem();
  form.RadioGroup_Mat->setTitle(ToQ(" " + Translate("Ottimizzare ...") + " "));
  form.FillMaterialChoices(orderGrid);
  ShowFormModal(form);
  // The choice is read only after OK; otherwise it stays empty.
  if (gAttMat.AttMatOk) choice = form.ChosenEntry();
  return gAttMat.AttMatOk;
}

}  // namespace talvem
