#pragma once
// The small builders the pages of the parameters window share: every control
// named, with its caption as the program writes it.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/ui/TgLegNum.h"
#include "platform/qt/Named.h"
#include "platform/qt/QtText.h"

namespace talvem::datsys {

using talvem::Named;

inline QLabel* Label(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QLabel(ToQ(caption), parent), name);
}
inline QCheckBox* Check(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QCheckBox(ToQ(caption), parent), name);
}
inline QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setMaximumWidth(140);
  return e;
}
inline QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
  auto* s = Named(new QSpinBox(parent), name);
  s->setRange(low, high);
  return s;
}
inline QComboBox* Combo(QWidget* parent, const char* name, const std::vector<std::string>& items) {
  auto* c = Named(new QComboBox(parent), name);
  // The window's translation leaves the items of a combo box to it.
  for (const std::string& i : items) c->addItem(ToQ(Translate(i)));
  return c;
}
inline QGroupBox* Group(QWidget* parent, const char* name, const std::string& caption) {
  return Named(new QGroupBox(ToQ(caption), parent), name);
}
inline TRadioGroup* Radios(QWidget* parent, const char* name, const std::string& caption,
                           const std::vector<std::string>& items) {
  auto* g = new TRadioGroup(parent, name, caption);
  g->SetItems(items);
  // The items in a layout, so that the group takes the room they need.
  auto* layout = new QVBoxLayout(g);
  for (int i = 0; i < g->Count(); ++i) layout->addWidget(g->Item(i));
  return g;
}
inline std::string Text(const QLineEdit* e) { return FromQ(e->text()); }
inline int Mod(std::int64_t value, int n) { return static_cast<int>(((value % n) + n) % n); }

// The help number a control shows when the mouse reaches it; raised by 1000
// in bar mode when barShift is set.
inline void Tag(QWidget* w, int help, bool barShift = false) {
  w->setProperty("helpTag", help);
  if (barShift) w->setProperty("helpBarShift", true);
}

inline QString ColourStyle(int colour) {
  return QString("background-color: rgb(%1,%2,%3); border: 1px solid gray;")
      .arg(colour & 0xFF)
      .arg((colour >> 8) & 0xFF)
      .arg((colour >> 16) & 0xFF);
}

}  // namespace talvem::datsys
