#pragma once
// Translation of the controls of a form: each translator reads the control's
// Italian design texts, passes them through Translate and stores the results.
// With the Italian interface they leave the control unchanged. A control is
// translated once: its texts are the dictionary's keys only while they are
// still Italian.
class QAbstractButton;
class QAbstractSpinBox;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace talvem {

class TStringGrid;

// The caption of page index of the tab control.
void TranslateTabSheet(QTabWidget* tabs, int index);
// A menu item or a menu (its caption); the items of a menu are items of their own.
void TranslateMenuItem(QAction* item);
void TranslateSpinEdit(QAbstractSpinBox* edit);  // hint
void TranslateEdit(QLineEdit* edit);             // text shown when empty, hint
void TranslateLabel(QLabel* label);              // caption, hint
void TranslateRadioButton(QRadioButton* button);
void TranslateCheckBox(QCheckBox* box);
// A push or tool button: caption and hint.
void TranslateXPButton(QAbstractButton* button);
// The caption with a blank on each side (TranslatePadded), and the hint.
void TranslateGroupBox(QGroupBox* box);
// A group box of radio buttons: as a group box, and the caption of every item.
void TranslateRadioGroup(QGroupBox* group);
// The hint and every caption of row 0.
void TranslateGridHeader(TStringGrid* grid);

// Every control inside the form, each by its own translator: labels, buttons,
// check and radio buttons, group boxes, edits and spin edits, tab captions,
// grid headers, and the items of its menus, tool bars and popup menus (an
// action shared by several of them is translated once). The form's own
// caption is left to the form, and so are the headings of a grid whose
// property kHeadingsTranslated is set (they come translated with its data).
inline constexpr const char* kHeadingsTranslated = "headingsTranslated";
void TranslateFormControls(QWidget* form);

}  // namespace talvem
