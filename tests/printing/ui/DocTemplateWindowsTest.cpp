/*
 * Drives the template windows on the Qt devices: the list of saved templates with its preview, the
 * chooser dialog, deletion, the preview window's click and picture saving, and the small alignment
 * and shape pickers. SetUp saves one quote template twice, as OFFERTA.MsR with the constant text
 * PREVENTIVO and as offerta2.MsR with ORDINE, so each test can tell by that text which file was
 * read; it also leaves 12 detail rows and the client name ready. Modal dialogs are answered by
 * handlers queued with test::OnNextDialog before the call that opens them, and prompts by answers
 * queued on ui::Scripted(). The picture tests point the PDF folder at the same temporary folder
 * and check names, depths and bytes after each save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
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
    // SaveDocTemplate writes whatever gModPdp.Template holds, so the template is assigned before
    // each save.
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
    // Screenshots are written only when TALVEM_SCREENSHOT_DIR names a non-empty folder; otherwise
    // the grab is skipped.
    if (folder && *folder) w.grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromLatin1(name));
  }
  test::TempFolder tmp_;
};

TEST_F(DocTemplateWindows, ListShowsCapitalisedNamesAndRendersFromAnyCase) {
  // File names come back with only the first letter upper case, so OFFERTA and offerta2 list as
  // Offerta and Offerta2.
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
  // Picking row 1 and pressing OK returns that row's name and loads its file, so the constant text
  // turns to ORDINE.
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
  // Cancel returns the name passed in unchanged, even one that is not among the saved templates.
  EXPECT_EQ(ChooseDocTemplate("Vecchio"), "Vecchio");
}

TEST_F(DocTemplateWindows, DeleteAsksAndRemovesTheFile) {
  TFormLeggiPdp form("Offerta2");
  // Two answers are queued for the prompts the delete raises, the first a yes; the file then
  // leaves the disk and the list keeps one entry.
  ui::Scripted().QueueAnswer(ui::kYes);
  ui::Scripted().QueueAnswer(1);
  form.Button_Canc->click();
  EXPECT_FALSE(fs::FileExists(tmp_.File("offerta2.MsR")));
  EXPECT_EQ(form.ListBox1->count(), 1);
}

TEST_F(DocTemplateWindows, ClickedPixelBecomesTemplatePoint) {
  // About 4.667 pixels per millimetre for 210 mm drawn across 98% of 1000 pixels; with offsets 3
  // and 0, clicks at 470 and 235 pixels are expected at 100 and 49.
  const double scale = 0.98 * 1000 / 210;
  EXPECT_EQ(DocPreviewPointX(470, 3, 0, scale), 100);
  EXPECT_EQ(DocPreviewPointY(235, 3, 0, scale), 49);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  bool shown = false;
  test::OnNextDialog([&](QDialog& d) {
    auto* form = dynamic_cast<TFormAntpStDoc*>(&d);
    ASSERT_NE(form, nullptr);
    shown = true;
    // Releasing the mouse there shows the point as the tooltip and leaves it in DocPreviewClickX
    // and DocPreviewClickY for the caller, with no edit requested.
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

// Answers the next picture-save dialog with the path; returns what it proposed.
void AnswerSaveDialog(const std::string& path, QString* proposed) {
  // The lambda copies path and the pointer because it runs later, when the dialog opens; whatever
  // proposed points at must still exist then.
  test::OnNextDialog([path, proposed](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
    auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    if (proposed) *proposed = edit->text();
    // Typing the whole path makes the folder the dialog opened in irrelevant.
    edit->setText(QString::fromUtf8(fs::OsPath(path).c_str()));  // typed in full
    d.accept();
  });
}

TEST_F(DocTemplateWindows, PreviewPictureSavesAsBitmapsThatReadBack) {
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  gFolders.PdfFolder = tmp_.Path();
  gModPdpRender.DocPreviewImageName = "Preventivo AntSt";
  // Built directly rather than through ShowDocTemplatePreview, so the test can trigger its menu
  // actions; the picture comes from the preview printed just above.
  TFormAntpStDoc form(false, "", 3, 0, 0, 1, 1);
  const QSize size = form.Image1->pixmap().size();
  ASSERT_FALSE(size.isEmpty());
  const struct {
    const char* item;
    const char* chosen;  // any extension becomes "bmp"
    int depth;           // 0: any colour depth
  } cases[] = {{"Salvamono1", "mono.jpg", 1}, {"Salva8bit1", "otto", 8}, {"Salva16bit1", "sedici.bmp", 0},
               {"Salva32bit1", "trentadue.JPG", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    QString proposed;
    const std::string before = gModPdpRender.DocPreviewImageName;
    AnswerSaveDialog(tmp_.File(c.chosen), &proposed);
    auto* action = form.findChild<QAction*>(QString::fromLatin1(c.item));
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(ui::UnhandledModalCount(), 0);
    // The dialog proposes the last path part of the previous name. The first time, Preventivo
    // AntSt has no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is
    // expected.
    EXPECT_EQ(FromQ(proposed), before.substr(before.find_last_of("/\\") + 1));  // the last name chosen
    std::string stem = c.chosen;
    // Cuts at the first dot: mono.jpg gives mono, trentadue.JPG gives trentadue, otto stays otto;
    // each then gets .bmp.
    if (const auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
    const std::string saved = tmp_.File(stem + ".bmp");
    EXPECT_EQ(gModPdpRender.DocPreviewImageName, saved);
    QImageReader reader(QString::fromUtf8(fs::OsPath(saved).c_str()));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << FromQ(reader.errorString());
    EXPECT_EQ(back.size(), size);
    if (c.depth) EXPECT_EQ(back.depth(), c.depth);
    // No temporary file may remain beside the saved picture.
    EXPECT_FALSE(fs::FileExists(saved + ".tmp"));
  }
  // The name typed with .jpg is never written under that name.
  EXPECT_FALSE(fs::FileExists(tmp_.File("mono.jpg")));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
}

// The preview's picture goes by the one way: a link planted at the name the
// save once wrote first ("<name>.tmp") leads nowhere and the file outside
// keeps its bytes; a name that is a link to an ordinary file writes that
// file, the link kept.
TEST_F(DocTemplateWindows, PreviewPictureOpensNoPlantedNameAndGoesThroughALinkToAnOrdinaryFile) {
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  gFolders.PdfFolder = tmp_.Path();
  test::TempFolder outside;
  const std::string users = outside.File("QelPkey.dat");
  const std::string ordinary = outside.File("Preventivo vero.bmp");
  test::WriteBytes(users, "utenti");
  test::WriteBytes(ordinary, "vecchia");
  // pic.bmp.tmp links to a file outside the temporary folder, and saving pic.bmp must leave that
  // file's bytes as they were; link.bmp links to an ordinary file the save is expected to
  // overwrite.
  ASSERT_EQ(::symlink(users.c_str(), tmp_.File("pic.bmp.tmp").c_str()), 0);
  ASSERT_EQ(::symlink(ordinary.c_str(), tmp_.File("link.bmp").c_str()), 0);
  TFormAntpStDoc form(false, "", 3, 0, 0, 1, 1);
  const struct {
    const char* chosen;
    std::string written;
  } cases[] = {{"pic.bmp", tmp_.File("pic.bmp")}, {"link.bmp", ordinary}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    AnswerSaveDialog(tmp_.File(c.chosen), nullptr);
    // The file the link reaches is there: its replacement is asked.
    if (c.written == ordinary) ui::Scripted().QueueAnswer(ui::kYes);
    form.findChild<QAction*>("Salva32bit1")->trigger();
    EXPECT_EQ(test::ReadBytes(users), "utenti");
    EXPECT_EQ(test::ReadBytes(c.written).substr(0, 2), "BM");
    EXPECT_EQ(gModPdpRender.DocPreviewImageName, tmp_.File(c.chosen));
  }
  struct stat st;
  // lstat does not follow the link, so this checks that link.bmp itself is still a link after the
  // save wrote through it.
  ASSERT_EQ(::lstat(tmp_.File("link.bmp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
}

TEST_F(DocTemplateWindows, PreviewPictureThatCannotBeWrittenIsReported) {
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  gFolders.PdfFolder = tmp_.Path();
  gModPdpRender.DocPreviewImageName = "Preventivo AntSt";
  // A folder stands where the picture would go.
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Bloccato.bmp")));
  TFormAntpStDoc form(false, "", 3, 0, 0, 1, 1);
  // Bloccato.jpg becomes Bloccato.bmp, the folder's name, so the write fails.
  AnswerSaveDialog(tmp_.File("Bloccato.jpg"), nullptr);
  form.findChild<QAction*>("Salva32bit1")->trigger();
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Bloccato.bmp"), std::string::npos) << messages[0];
  // After the failure the last name stays as it was and nothing else appears; the expected listing
  // leaves the folder out, so only the two template files count.
  EXPECT_EQ(gModPdpRender.DocPreviewImageName, "Preventivo AntSt");
  EXPECT_FALSE(fs::FileExists(tmp_.File("Bloccato.bmp.tmp")));
  auto files = fs::ListFiles(tmp_.Path());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"OFFERTA.MsR", "offerta2.MsR"}));

  // Cancelling the dialog saves nothing and says nothing.
  test::OnNextDialog([](QDialog& d) { d.reject(); });
  form.findChild<QAction*>("Salva8bit1")->trigger();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
  EXPECT_EQ(gModPdpRender.DocPreviewImageName, "Preventivo AntSt");
}

TEST_F(DocTemplateWindows, NoPreviewWithoutBitmap) {
  gModPdpRender.DocPreviewBitmap.reset();
  ShowDocTemplatePreview(true, "", 3, 0, 0, 1, 1);  // no handler queued: a dialog would be counted
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(DocTemplateWindows, AlignmentPickerOpensOnRightForOneHundredTwo) {
  // For 102 the picker opens with Radio3, a destra, checked, and OK hands 3 back in a.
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
  // Cancel returns false and leaves a at 3.
  EXPECT_FALSE(ChooseAlignment(a));
  EXPECT_EQ(a, 3);
}

TEST_F(DocTemplateWindows, ShapeKindPicker) {
  int kind = 0;
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(test::Child<QRadioButton>(&d, "Radio0")->isChecked());
    // Kind 0 opens with Radio0 checked; choosing Radio4 hands back kind 5.
    test::Child<QRadioButton>(&d, "Radio4")->click();
    test::Child<QPushButton>(&d, "BitBtn_Ok")->click();
  });
  EXPECT_TRUE(ChooseShapeKind(kind));
  EXPECT_EQ(kind, 5);
}

}  // namespace
}  // namespace talvem
