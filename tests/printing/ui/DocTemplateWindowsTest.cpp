#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/DocFixture.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "printing/ui/TgLeggiPdp.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class DocTemplateWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtDrawTargets();
    gFolders.ArchiveFolder = tmp_.Path();
    TDocTemplate t = test::QuoteTemplate();
    t.ConstantFields[0] = test::TextField(60, 10, 90, 16);
    t.ConstantTexts[0] = "PREVENTIVO";
    t.Shapes[0] = TSchemaShape{1, 0, 0, 1, 5, 205, 70, 190};
    gModPdp.Template = t;
    ASSERT_TRUE(SaveDocTemplate(tmp_.File("OFFERTA.MsR")));
    t.ConstantTexts[0] = "ORDINE";
    gModPdp.Template = t;
    ASSERT_TRUE(SaveDocTemplate(tmp_.File("offerta2.MsR")));
    gModPdpRender.DocHeaderValues.DocHdrClientName = "Rossi Srl";
    test::SetQuoteRows(12);
  }
  void TearDown() override {
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }
  static void Shot(QWidget& w, const char* name) {
    const char* folder = std::getenv("TALVEM_SCREENSHOT_DIR");
    if (folder && *folder) w.grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name));
  }
  test::TempFolder tmp_;
};

TEST_F(DocTemplateWindows, ListShowsCapitalisedNamesAndRendersFromAnyCase) {
  EXPECT_EQ(ListDocTemplates(), (std::vector<std::string>{"Offerta", "Offerta2"}));
  TFormLeggiPdp form("Offerta");
  ASSERT_EQ(form.ListBox1->count(), 2);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("Offerta"));
  EXPECT_EQ(form.Shown(), "Offerta");
  EXPECT_FALSE(form.Image1->pixmap().isNull());
  EXPECT_EQ(gModPdp.Template.ConstantTexts[0], "PREVENTIVO");  // read from OFFERTA.MsR
  EXPECT_TRUE(form.GroupBox_Ant->title().contains(QStringLiteral("Offerta")));
  EXPECT_FALSE(form.Button_Mod->isHidden());  // the editor is offered
  EXPECT_TRUE(form.BitBtn5->isEnabled());
  form.show();
  test::PumpEvents();
  Shot(form, "document-templates.png");
}

TEST_F(DocTemplateWindows, OkReturnsTheShownNameAndCancelTheNamePassed) {
  test::OnNextDialog([](QDialog& d) {
    auto* list = test::Child<QListWidget>(&d, "ListBox1");
    list->setCurrentRow(1);
    test::Child<QPushButton>(&d, "Button_Ok")->click();
  });
  EXPECT_EQ(ChooseDocTemplate("Offerta"), "Offerta2");
  EXPECT_EQ(gModPdp.Template.ConstantTexts[0], "ORDINE");
  EXPECT_FALSE(gModPdpRender.DocWideLines);
  test::OnNextDialog([](QDialog& d) {
    test::Child<QListWidget>(&d, "ListBox1")->setCurrentRow(1);
    test::Child<QPushButton>(&d, "Button_Annulla")->click();
  });
  EXPECT_EQ(ChooseDocTemplate("Vecchio"), "Vecchio");
}

TEST_F(DocTemplateWindows, DeleteAsksAndRemovesTheFile) {
  TFormLeggiPdp form("Offerta2");
  ui::Scripted().QueueAnswer(ui::kYes);
  ui::Scripted().QueueAnswer(1);
  form.Button_Canc->click();
  EXPECT_FALSE(fs::FileExists(tmp_.File("offerta2.MsR")));
  EXPECT_EQ(form.ListBox1->count(), 1);
}

TEST_F(DocTemplateWindows, ClickedPixelBecomesTemplatePoint) {
  const double scale = 0.98 * 1000 / 210;
  EXPECT_EQ(DocPreviewPointX(470, 3, 0, scale), 100);
  EXPECT_EQ(DocPreviewPointY(235, 3, 0, scale), 49);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  bool shown = false;
  test::OnNextDialog([&](QDialog& d) {
    auto* form = dynamic_cast<TFormAntpStDoc*>(&d);
    ASSERT_NE(form, nullptr);
    shown = true;
    form->ReleasedAt(470, 235);
    EXPECT_EQ(form->Image1->toolTip(), QStringLiteral("100,49"));
    Shot(d, "document-preview.png");
  });
  ShowDocTemplatePreview(false, "", 3, 0, 0, scale, scale);
  EXPECT_TRUE(shown);
  EXPECT_EQ(gModPdpRender.DocPreviewClickX, 100);
  EXPECT_EQ(gModPdpRender.DocPreviewClickY, 49);
  EXPECT_FALSE(gModPdpRender.DocPreviewEditRequest);
}

TEST_F(DocTemplateWindows, NoPreviewWithoutBitmap) {
  gModPdpRender.DocPreviewBitmap.reset();
  ShowDocTemplatePreview(true, "", 3, 0, 0, 1, 1);  // no handler queued: a dialog would be counted
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(DocTemplateWindows, AlignmentPickerOpensOnRightForOneHundredTwo) {
  int a = 102;
  test::OnNextDialog([](QDialog& d) {
    auto* r = test::Child<QRadioButton>(&d, "Radio3");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isChecked());
    EXPECT_EQ(r->text(), QStringLiteral("a destra"));
    test::Child<QPushButton>(&d, "BitBtn_Ok")->click();
  });
  EXPECT_TRUE(ChooseAlignment(a));
  EXPECT_EQ(a, 3);
  test::OnNextDialog([](QDialog& d) { test::Child<QPushButton>(&d, "BitBtn_Annulla")->click(); });
  EXPECT_FALSE(ChooseAlignment(a));
  EXPECT_EQ(a, 3);
}

TEST_F(DocTemplateWindows, ShapeKindPicker) {
  int kind = 0;
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(test::Child<QRadioButton>(&d, "Radio0")->isChecked());
    test::Child<QRadioButton>(&d, "Radio4")->click();
    test::Child<QPushButton>(&d, "BitBtn_Ok")->click();
  });
  EXPECT_TRUE(ChooseShapeKind(kind));
  EXPECT_EQ(kind, 5);
}

}  // namespace
}  // namespace talvem
