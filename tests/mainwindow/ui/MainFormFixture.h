#pragma once
// The main form over a temporary program folder, in Italian, in panel or in
// bar mode, with the stock words and grid columns of the mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>
#include <memory>
#include <string>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem::test {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    f.ArchiveFolder = tmp_.Path() + "Archivi/";
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
  }
  void TearDown() override { form_.reset(); }

  // A new form in the mode; bar = bars ("Profili"), else panels.
  TForm1& Make(bool bar) {
    form_.reset();
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetPanelWords();
    SetGridColumnLayout();
    form_ = std::make_unique<TForm1>();
    return *form_;
  }
  TForm1& Form() { return *form_; }

  std::string Text(const std::string& item) {
    QAction* a = form_->Item(item);
    EXPECT_NE(a, nullptr) << item;
    return a ? FromQ(a->text()) : std::string();
  }
  std::string Hint(const std::string& item) {
    QAction* a = form_->Item(item);
    EXPECT_NE(a, nullptr) << item;
    return a ? FromQ(a->toolTip()) : std::string();
  }
  bool Shown(const std::string& item) {
    QAction* a = form_->Item(item);
    EXPECT_NE(a, nullptr) << item;
    return a && a->isVisible();
  }
  bool Enabled(const std::string& item) {
    QAction* a = form_->Item(item);
    EXPECT_NE(a, nullptr) << item;
    return a && a->isEnabled();
  }
  // Runs an item as a click does; the test fails when it is missing or disabled.
  void Trigger(const std::string& item) {
    QAction* a = form_->Item(item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
  }
  // Every handler bound to a no-op, so that items show the state rules.
  void BindAll() {
    for (const std::string& h : form_->HandlerNames())
      if (!form_->IsHandlerBound(h)) form_->BindHandler(h, [] {});
  }

  TempFolder tmp_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace talvem::test
