/*
 * Translates the texts of Qt controls through the program's dictionary. Each public translator
 * returns at once for a null control or when no translation is active, and otherwise replaces
 * captions, hints, placeholders, tab texts or grid headings with what Translate returns. The
 * helpers in the unnamed namespace hold the caption and hint work that several translators share.
 * TranslateFormControls walks every descendant widget of a form and picks one translator by the
 * widget's class. It also walks the actions of the form and of each widget with one shared set, so
 * an action reached through several widgets or menus is translated once.
 */
#include "core/ui/TgInterpForm.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <string>

#include "core/TgInterp.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// Empty texts come back unchanged, so Translate is never asked for an empty key.
QString Tr(const QString& text) { return text.isEmpty() ? text : ToQ(Translate(FromQ(text))); }

void TranslateHint(QWidget* w) { w->setToolTip(Tr(w->toolTip())); }

void TranslateCaptionAndHint(QAbstractButton* b) {
  b->setText(Tr(b->text()));
  TranslateHint(b);
}

void TranslateGroupBoxTexts(QGroupBox* box) {
  // Group box captions go through TranslatePadded rather than Tr, unlike every other caption here.
  box->setTitle(ToQ(TranslatePadded(FromQ(box->title()))));
  TranslateHint(box);
}

// The shared set stops an action, or a submenu reached by more than one path, from being
// translated twice. A second pass would feed an already translated text back to the dictionary as
// a key.
void TranslateActionsOf(QWidget* w, QSet<QAction*>& done) {
  for (QAction* a : w->actions()) {
    if (done.contains(a)) continue;
    done.insert(a);
    TranslateMenuItem(a);
    if (QMenu* sub = a->menu()) TranslateActionsOf(sub, done);
  }
}

}  // namespace

void TranslateTabSheet(QTabWidget* tabs, int index) {
  if (!tabs || !IsTranslationActive()) return;
  tabs->setTabText(index, Tr(tabs->tabText(index)));
}

void TranslateMenuItem(QAction* item) {
  // Separators carry no caption to translate.
  if (!item || item->isSeparator() || !IsTranslationActive()) return;
  item->setText(Tr(item->text()));
}

void TranslateSpinEdit(QAbstractSpinBox* edit) {
  if (!edit || !IsTranslationActive()) return;
  TranslateHint(edit);
}

void TranslateEdit(QLineEdit* edit) {
  if (!edit || !IsTranslationActive()) return;
  edit->setPlaceholderText(Tr(edit->placeholderText()));
  TranslateHint(edit);
}

void TranslateLabel(QLabel* label) {
  if (!label || !IsTranslationActive()) return;
  label->setText(Tr(label->text()));
  TranslateHint(label);
}

void TranslateRadioButton(QRadioButton* button) {
  if (!button || !IsTranslationActive()) return;
  TranslateCaptionAndHint(button);
}

void TranslateCheckBox(QCheckBox* box) {
  if (!box || !IsTranslationActive()) return;
  TranslateCaptionAndHint(box);
}

void TranslateXPButton(QAbstractButton* button) {
  if (!button || !IsTranslationActive()) return;
  TranslateCaptionAndHint(button);
}

void TranslateGroupBox(QGroupBox* box) {
  if (!box || !IsTranslationActive()) return;
  TranslateGroupBoxTexts(box);
}

void TranslateRadioGroup(QGroupBox* group) {
  if (!group || !IsTranslationActive()) return;
  TranslateGroupBoxTexts(group);
  // findChildren is recursive, so nested radio buttons are included too; only their captions
  // change, and their hints stay as they are.
  for (QRadioButton* item : group->findChildren<QRadioButton*>()) item->setText(Tr(item->text()));
}

void TranslateGridHeader(TStringGrid* grid) {
  if (!grid || !IsTranslationActive()) return;
  TranslateHint(grid);
  GridData& data = grid->Data();
  // A grid with no rows has no heading row to translate; empty heading cells are left empty.
  if (data.RowCount() < 1) return;
  for (int col = 0; col < data.ColCount(); ++col) {
    const std::string& caption = data.Cell(col, 0);
    if (!caption.empty()) data.SetCell(col, 0, Translate(caption));
  }
  // The cells were changed directly in the data, so the grid must be repainted to show them.
  grid->Refresh();
}

void TranslateFormControls(QWidget* form) {
  if (!form || !IsTranslationActive()) return;
  QSet<QAction*> actions;
  TranslateActionsOf(form, actions);
  // The order of the tests matters: QRadioButton and QCheckBox are QAbstractButtons, so they must
  // be caught before the generic button branch. QAbstractSpinBox is tested before QLineEdit.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (auto* grid = qobject_cast<TStringGrid*>(w)) {
      // Headings of grids marked with kHeadingsTranslated arrive already translated, and
      // translating them again would treat them as keys.
      if (!grid->property(kHeadingsTranslated).toBool()) TranslateGridHeader(grid);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) TranslateTabSheet(tabs, i);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      TranslateLabel(label);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      TranslateRadioButton(radio);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      TranslateCheckBox(check);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      // A tool button that shows an action takes its texts from the action.
      auto* tool = qobject_cast<QToolButton*>(w);
      if (!tool || !tool->defaultAction()) TranslateXPButton(button);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      TranslateGroupBox(box);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      TranslateSpinEdit(spin);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // The editor inside a spin edit belongs to it.
      if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) TranslateEdit(edit);
    }
    // Actions are collected for every widget, whatever branch it took, so tool bars and popup
    // menus are covered as well.
    TranslateActionsOf(w, actions);
  }
}

}  // namespace talvem
