// The question asked before a save replaces a file another copy of the
// program changed: in Italian and in English, with its question mark once.
#include <gtest/gtest.h>

#include <string>

#include "core/SaveConflict.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Each case writes the language number to Lingua.dat in a fresh home folder and loads it. It then
// rewrites Materiali.TdM after RememberFiles has recorded it, so AskSaveConflict finds a conflict
// and shows its question.
TEST(SaveConflictQuestion, AsksWhetherToReplaceTheFileWithItsQuestionMark) {
  struct Case {
    int language;
    std::string question;
  };
  for (const Case& c : {Case{kItalian, "\n\nVuoi sostituirlo con i dati di questa copia?\n"},
                        Case{kEnglish, "\n\nDo you want to replace it with the data of this copy?\n"}}) {
    SCOPED_TRACE(c.language);
    // Units and the scripted dialog are reset in every case, so each language sees exactly one
    // shown message of its own.
    ResetAllUnits();
    ui::Scripted().Clear();
    test::ScopedHome home;
    // The dictionary from the source tree's share folder is copied into the home folder before
    // LoadLanguageSetting runs, and the case stops if the copy fails.
    ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/" + kDictionaryFileName, home.File(kDictionaryFileName)));
    gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = home.Path();
    test::WriteBytes(home.File("Lingua.dat"), std::to_string(c.language) + "\r\n");
    LoadLanguageSetting();
    const std::string file = home.File("Materiali.TdM");
    test::WriteBytes(file, "as read\r\n");
    RememberFiles({file});
    test::WriteBytes(file, "as the other copy saved it\r\n");
    // The single queued Cancel answers the dialog, which is why kCancel comes back.
    ui::Scripted().QueueAnswer(ui::kCancel);

    EXPECT_EQ(AskSaveConflict({file}), TSaveConflict::kCancel);
    ASSERT_EQ(ui::Scripted().shown.size(), 1u);
    const std::string& text = ui::Scripted().shown[0].text;
    EXPECT_NE(text.find(c.question), std::string::npos) << text;
    EXPECT_EQ(text.find("??"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace talvem
